// sn_library_fuzzer.cpp - the SN-curve library file: READ_SN_LIBRARY into
// the empty library of the start of a run.
#include <cstdint>

#include "fatigue/sn_library.h"
#include "frame/analysis_entries.h"
#include "fuzz_support.h"

namespace {
fuzz::Tables tables;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::start(argc, argv);
  tables.add(SN_LIBRARY);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::Run run;
  tables.restore();
  const std::string file = fuzz::write_scratch("sn_curves.dat", data, size);
  int istat = 0;
  READ_SN_LIBRARY(fuzz::MAIN_INPUT, fuzz::LISTING, 1, fuzz::name200(file), 0, istat);
  if (istat != 0 && istat != -1) fuzz::fail("status other than 0 and -1");
  return 0;
}
