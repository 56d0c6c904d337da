// time_series_pair_fuzzer.cpp - a global response time-series pair (".key"
// identifier file and ".ts" direct-access series file) as the extreme
// analysis reads it: EXTREME_ANALYSIS of one condition "pair" with two
// load cases against the example's capacity curve, with the statistical
// estimation and the utilisation series export, so that the series read
// also go through the capacity check, the estimates and the load
// combination.  The analysis only reads the extreme input and the curve.
//
// Input: the key file, a line "@@@@", the series file (binary).
#include <cstdint>
#include <string_view>

#include "frame/analysis_entries.h"
#include "fuzz_support.h"

namespace {

constexpr std::string_view kSeparator = "\n@@@@\n";

std::string extreme_input() {
  return "CURVATURE CONVERSION FACTOR\n1.0\n"
         "TENSION CONVERSION FACTOR\n1000.0\n"
         "ZERO UTILISATION CRITERION\n0.01\n"
         "STATISTICAL EXTREME RESPONSE ESTIMATION\n10800.0  0.9\n"
         "EXTREME LOAD CASES\n"
         "Curvature_Y_top\nCurvature_Z_top\nTension_top\n"
         "Curvature_Y_sag\nCurvature_Z_sag\nTension_sag\n"
         "END EXTREME LOAD CASES\n"
         "OUTPUT OF EXTREME LOAD CASES\n2\n"
         "EXTREME CONDITIONS\npair\nEND EXTREME CONDITIONS\n"
         "CROSS SECTION CAPACITY CURVE\n" +
         fuzz::example("riser_capacity_curve.dat") +
         "\nEXTENDED RESULT PRINT\nUTILISATION TIMESERIES EXPORT\nEND\n";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::start(argc, argv);
  const std::string file = fuzz::write_scratch("extreme.dat", extreme_input());
  int istat = 0;
  READ_EXTREME_ANALYSIS_INPUT(fuzz::MAIN_INPUT, fuzz::LISTING, 1, fuzz::name200(file), fuzz::LISTING, istat);
  if (istat != 0) fuzz::fail("set-up: cannot read the extreme-analysis input");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::Run run;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzz::write_scratch("pair.key", fuzz::part(bytes, kSeparator, 0));
  fuzz::write_scratch("pair.ts", fuzz::tail(bytes, kSeparator, 1));
  int istat = 0;
  EXTREME_ANALYSIS(fuzz::LISTING, fuzz::CONSOLE, istat);
  fuzz::check_status(istat);
  return 0;
}
