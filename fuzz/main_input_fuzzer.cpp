// main_input_fuzzer.cpp - the main input file: the main loop of the main
// program over its data groups, from the defaults the start-up sets.
#include <cstdint>

#include "frame/run_control.h"
#include "fuzz_support.h"
#include "program/main_input.h"
#include "runtime/runtime.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::start(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::Run run;
  const std::string file = fuzz::write_scratch("tavrin.inp", data, size);
  rt::OpenOptions old;
  old.status = rt::OpenStatus::Old;
  if (rt::open(fuzz::MAIN_INPUT, file, old) != 0) fuzz::fail("cannot open the main input file");
  // The defaults of the run control (and an empty modal damping input), as
  // the main program sets them before its main loop.
  SET_RUN_CONTROL_DEFAULTS();
  int nline = 0, istat = 0;
  READ_MAIN_INPUT(fuzz::MAIN_INPUT, fuzz::LISTING, fuzz::CONSOLE, nline, istat);
  if (istat < -2) fuzz::fail("status below -2");
  if (nline < 0) fuzz::fail("negative line count");
  rt::close(fuzz::MAIN_INPUT);
  return 0;
}
