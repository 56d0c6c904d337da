// curvature_series_fuzzer.cpp - the curvature time-series file of the helix
// element bending time-series analysis: HELIX_TS_BENDING on the tendon
// wire of layer 2 of the tendon-pipe example under 1 MN, as the example
// tendon_pipe_helix_ts_bending.inp runs it.  An input of odd length runs
// the curvature method, one of even length the force method (the default),
// so that both stick/slip kernels see the series.
#include <cstdint>

#include "frame/analysis_entries.h"
#include "fuzz_support.h"

namespace {
constexpr double kTension = 1.0e6;
constexpr double kPosition = 60.0 * 0.017453293005625408;  // 60 degrees
constexpr double kX2 = 0.0;
constexpr double kX3 = 0.0025;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::start(argc, argv);
  fuzz::read_cross_section("tendon_pipe.csd");
  fuzz::solve_axisymmetric(kTension);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::Run run;
  const std::string file = fuzz::write_scratch("curvature_series.txt", data, size);
  double phi = kPosition;
  const int method = size % 2 == 1 ? 1 : 2;
  int istat = 0;
  HELIX_TS_BENDING(fuzz::name200(file), kTension, kX2, kX3, phi, 2, 1, method, fuzz::LISTING, istat);
  fuzz::check_status(istat);
  return 0;
}
