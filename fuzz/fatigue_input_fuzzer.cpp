// fatigue_input_fuzzer.cpp - the fatigue input file: READ_FATIGUE_INPUT with
// its end-of-data checks, print-out, response-table generation and result
// allocation, after the cross section, axisymmetric analysis and SN curves
// of the flexible-pipe fatigue example.
#include <cstdint>

#include "crosssection/axsy_response_table.h"
#include "fatigue/fatigue_settings.h"
#include "frame/analysis_entries.h"
#include "fuzz_support.h"

namespace {
fuzz::Tables tables;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::start(argc, argv);
  fuzz::read_cross_section("flexible_pipe.csd");
  fuzz::solve_axisymmetric(0.5e6);
  fuzz::read_sn_library("flexible_pipe_sn_curves.dat");
  tables.add(FATIGUE_PARAMETERS);
  tables.add(FATIGUE_LOAD_CASES);
  tables.add(FATIGUE_RESULTS);
  tables.add(AXSY_RESPONSE_TABLE);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::Run run;
  tables.restore();
  const std::string file = fuzz::write_scratch("fatigue.dat", data, size);
  int istat = 0;
  READ_FATIGUE_INPUT(fuzz::MAIN_INPUT, fuzz::LISTING, 1, fuzz::name200(file), fuzz::CONSOLE, istat);
  fuzz::check_status(istat);
  return 0;
}
