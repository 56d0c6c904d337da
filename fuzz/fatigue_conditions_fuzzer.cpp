// fatigue_conditions_fuzzer.cpp - the short-term conditions file of a
// long-term fatigue analysis: READ_FATIGUE_CONDITIONS into the empty
// conditions record of the start of a run.
#include <cstdint>

#include "fatigue/fatigue_conditions.h"
#include "frame/analysis_entries.h"
#include "fuzz_support.h"

namespace {
fuzz::Tables tables;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::start(argc, argv);
  tables.add(FATIGUE_CONDITIONS);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::Run run;
  tables.restore();
  const std::string file = fuzz::write_scratch("conditions.dat", data, size);
  int istat = 0;
  READ_FATIGUE_CONDITIONS(fuzz::MAIN_INPUT, fuzz::LISTING, fuzz::name200(file), 1, fuzz::CONSOLE, istat);
  fuzz::check_status(istat);
  return 0;
}
