// histogram_fuzzer.cpp - the histogram input of the histogram converter:
// HISTOGRAM_TO_TIMESERIES, which writes its series pairs and conditions
// file into the scratch folder.
#include <cstdint>

#include "frame/analysis_entries.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::start(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::Run run;
  const std::string file = fuzz::write_scratch("histogram.dat", data, size);
  int istat = 0;
  HISTOGRAM_TO_TIMESERIES(fuzz::MAIN_INPUT, fuzz::LISTING, 1, fuzz::name200(file), fuzz::CONSOLE, istat);
  fuzz::check_status(istat);
  return 0;
}
