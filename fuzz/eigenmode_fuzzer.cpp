// eigenmode_fuzzer.cpp - the eigenmode file of the modal damping
// assessment: MODAL_DAMPING with the MODAL DAMPING values of the example
// modal_damping.inp (slip-curvature table, amplitude levels, plot list and
// mode print-out), on the fuzzer's eigenmode file.
#include <cstdint>

#include "frame/analysis_entries.h"
#include "frame/run_control.h"
#include "fuzz_support.h"
#include "program/main_input.h"
#include "runtime/runtime.h"

namespace {
fuzz::Tables tables;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::start(argc, argv);
  // The modal damping values come from the example's main input.
  rt::OpenOptions old;
  old.status = rt::OpenStatus::Old;
  if (rt::open(fuzz::MAIN_INPUT, fuzz::example("modal_damping.inp"), old) != 0) fuzz::fail("set-up: no example");
  int nline = 0, istat = 0;
  READ_MAIN_INPUT(fuzz::MAIN_INPUT, fuzz::LISTING, fuzz::CONSOLE, nline, istat);
  rt::close(fuzz::MAIN_INPUT);
  if (istat != 0 || RUN_CONTROL.DO_MODAL != 1) fuzz::fail("set-up: cannot read modal_damping.inp");
  tables.add(MODAL_DAMPING_INPUT);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::Run run;
  tables.restore();
  std::string name = fuzz::name200(fuzz::write_scratch("modes.dat", data, size));
  int istat = 0;
  MODAL_DAMPING(name, fuzz::LISTING, istat);
  fuzz::check_status(istat);
  return 0;
}
