// fatigue_series_fuzzer.cpp - the global response time-series pair of a
// short-term helix fatigue analysis: HELIX_FATIGUE on the tensile armour
// wire of the flexible-pipe fatigue example (cross section, axisymmetric
// analysis under 0.5 MN, SN curves and fatigue input of
// flexible_pipe_fatigue.inp), with the fuzzer's ".key" and ".ts" files.
// An input of odd length runs the example as it is, re-solving the
// axisymmetric system at every time step; one of even length runs it with
// an axisymmetric response table generated at the end of the fatigue input
// (0 to 1 MN in 21 levels) and interpolated at every time step, and with 2
// helix positions in place of 8 (a quarter of the hot-spot series, so that
// the fuzzer spends its time on the series rather than on the output).
//
// Input: the key file, a line "@@@@", the series file (binary).
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string_view>

#include "crosssection/axsy_response_table.h"
#include "fatigue/fatigue_counts.h"
#include "fatigue/fatigue_settings.h"
#include "fatigue/short_term_output_files.h"
#include "frame/analysis_entries.h"
#include "fuzz_support.h"

namespace {

fuzz::Tables tables;
fuzz::Tables resolved;      // the fatigue input of the example
fuzz::Tables interpolated;  // with the generated response table
constexpr std::string_view kSeparator = "\n@@@@\n";

// The tables the fatigue input fills, as they stand.
void take(fuzz::Tables& t) {
  t.add(FATIGUE_PARAMETERS);
  t.add(FATIGUE_LOAD_CASES);
  t.add(AXSY_RESPONSE_TABLE);
}

// The example's fatigue input with the table generation before its END and
// 2 helix positions.
std::string with_table() {
  std::ifstream in(fuzz::example("flexible_pipe_fatigue.dat"));
  std::stringstream text;
  text << in.rdbuf();
  std::string s = text.str();
  const std::size_t end = s.rfind("\nEND");
  if (end == std::string::npos) fuzz::fail("set-up: no END in the fatigue input");
  s.insert(end + 1, "GENERATE AXI-SYMMETRIC RESPONSE TABLE\n0.0  1.0E6  21\n");
  const std::string positions = "HELIX ELEMENT POSITIONS\n8\n";
  const std::size_t p = s.find(positions);
  if (p == std::string::npos) fuzz::fail("set-up: no helix positions in the fatigue input");
  s.replace(p, positions.size(), "HELIX ELEMENT POSITIONS\n2\n");
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::start(argc, argv);
  fuzz::read_cross_section("flexible_pipe.csd");
  fuzz::solve_axisymmetric(0.5e6);
  fuzz::read_sn_library("flexible_pipe_sn_curves.dat");
  fuzz::Tables empty;
  take(empty);
  const std::string file = fuzz::write_scratch("fatigue_with_table.dat", with_table());
  int istat = 0;
  READ_FATIGUE_INPUT(fuzz::MAIN_INPUT, fuzz::LISTING, 1, fuzz::name200(file), fuzz::CONSOLE, istat);
  if (istat != 0) fuzz::fail("set-up: cannot read the fatigue input with the table");
  take(interpolated);
  empty.restore();
  fuzz::read_fatigue_input("flexible_pipe_fatigue.dat");
  take(resolved);
  tables.add(FATIGUE_RESULTS);
  tables.add(HELIX_FATIGUE_COUNTS);
  tables.add(SHORT_TERM_FILE_STATE);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::Run run;
  (size % 2 == 1 ? resolved : interpolated).restore();
  tables.restore();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzz::write_scratch("response.key", fuzz::part(bytes, kSeparator, 0));
  fuzz::write_scratch("response.ts", fuzz::tail(bytes, kSeparator, 1));
  const std::string resp = fuzz::name200("response");
  std::string name = resp;
  int istat = 0;
  HELIX_FATIGUE(resp, name, fuzz::LISTING, istat);
  // A series that varies without a counted cycle ends the analysis with a
  // warning (status 1).
  fuzz::check_status(istat, true);
  return 0;
}
