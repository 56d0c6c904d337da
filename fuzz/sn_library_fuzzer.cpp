// sn_library_fuzzer.cpp - the SN-curve library file: READ_SN_LIBRARY into
// the empty library of the start of a run.  A library the reader accepts
// holds finite segment parameters, thickness values and a segment count of
// 1 to 10 for every curve.
#include <cmath>
#include <cstdint>

#include "fatigue/sn_library.h"
#include "frame/analysis_entries.h"
#include "fuzz_support.h"

namespace {

fuzz::Tables tables;

void check_library() {
  const SnLibrary& lib = SN_LIBRARY;
  if (lib.CURVE_COUNT < 0 || lib.CURVE_COUNT > MAX_SN_CURVES) fuzz::fail("curve count outside the library");
  for (int j = 1; j <= lib.CURVE_COUNT; ++j) {
    const int ksn = lib.KSN(j);
    if (ksn < 1 || ksn > MAX_SN_SEGMENTS) fuzz::fail("segment count outside 1 .. 10");
    for (int i = 1; i <= 3 * ksn; ++i)
      if (!std::isfinite(lib.P(i, j))) fuzz::fail("accepted curve with a non-finite segment parameter");
    if (!std::isfinite(lib.TREF_K(1, j)) || !std::isfinite(lib.TREF_K(2, j)))
      fuzz::fail("accepted curve with a non-finite thickness correction");
  }
}

}  // namespace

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
  fuzz::check_status(istat);
  if (istat == 0) check_library();
  return 0;
}
