// fatigue_readers_run_test.cpp - the fatigue readers inside a run of the
// program: the example SN library and fatigue input read after the
// axisymmetric analysis of the flexible riser, and a fatigue input that
// generates its axisymmetric response table from the solved system.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fatigue/fatigue_settings.h"
#include "fatigue/sn_library.h"
#include "fatigue_test_support.h"
#include "frame/tavrin_process.h"

namespace {

namespace fs = std::filesystem;

// Paths point into the source tree, so TAVRIN_SOURCE_DIR must be defined at build time.
std::string example(const std::string& name) { return std::string(TAVRIN_SOURCE_DIR) + "/examples/" + name; }

void copy_examples(const ScratchFolder& f) {
  // These are the six inputs a batch run of flexible_pipe_fatigue.inp reads; copying them lets the
  // run write its status file, listing and .sfd in the scratch folder.
  for (const char* name : {"flexible_pipe.csd", "flexible_pipe_sn_curves.dat", "flexible_pipe_fatigue.dat",
                           "flexible_pipe_fatigue.inp", "flexible_pipe_sea_state_1.key",
                           "flexible_pipe_sea_state_1.ts"}) {
    // std::filesystem::copy_file with default options throws if the target already exists, so each
    // folder must start empty.
    fs::copy_file(example(name), f.file(name));
  }
}

// The first N lines of TEXT.
std::string first_lines(const std::string& text, int n) {
  std::size_t p = 0;
  // Each pass moves p just past the next newline; with fewer than n lines p becomes npos and the
  // whole text is kept, e.g. "a\nb\nc" with n = 2 gives p = 4 and "a\nb\n".
  for (int i = 0; i < n && p != std::string::npos; ++i) {
    p = text.find('\n', p);
    if (p != std::string::npos) ++p;
  }
  return text.substr(0, p == std::string::npos ? text.size() : p);
}

// These are the status steps shared by both runs, ending with the two fatigue readers after the
// axisymmetric analysis.
const std::string kReaderSteps =
    "NORMAL  :   Read main input file\nNORMAL  :   Read cross-section data from file\n"
    "NORMAL  :   Axis-symmetrical analysis\nNORMAL  :   Read SN curve from file\n"
    "NORMAL  :   Read fatigue analysis data from file\n";

TEST(FatigueReadersRun, ExampleFilesAreReadAfterTheAxisymmetricAnalysis) {
  ScratchFolder f;
  copy_examples(f);
  const TavrinRun run = run_tavrin(f, "-b flexible_pipe_fatigue.inp");
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(first_lines(read_file(f.file("Tavrin_Manager_status.txt")), 6),
            kReaderSteps + "NORMAL  :   Helix fatigue analysis\n");
  // The sea-state .sfd file only appears if the run got past the readers into the helix fatigue
  // analysis.
  EXPECT_TRUE(fs::exists(f.file("flexible_pipe_sea_state_1.sfd")));
  const std::string listing = read_file(f.file("tavrin.log"));
  EXPECT_NE(listing.find("     SN curve identifier.....................: Tensile armour wire in annulus"),
            std::string::npos);
  EXPECT_NE(listing.find("     Tension identifier...........: tension_2\n"), std::string::npos);
}

TEST(FatigueReadersRun, GeneratedResponseTableFollowsTheLoadCases) {
  ScratchFolder f;
  copy_examples(f);
  std::string input = read_file(example("flexible_pipe_fatigue.dat"));
  const std::string table = "GENERATE AXI-SYMMETRIC RESPONSE TABLE\n0.0  2.0E6  5\n";
  // The table goes in just before the last "END\n"; the example input must contain that terminator
  // or replace throws std::out_of_range.
  input.replace(input.rfind("END\n"), 4, table + "END\n");
  write_file(f.file("flexible_pipe_fatigue.dat"), input);
  const TavrinRun run = run_tavrin(f, "-b flexible_pipe_fatigue.inp");
  EXPECT_EQ(run.exit_status, 0);
  // Only five lines are compared, since the steps after the readers differ from the first test.
  EXPECT_EQ(first_lines(read_file(f.file("Tavrin_Manager_status.txt")), 5), kReaderSteps);
  const std::string listing = read_file(f.file("tavrin.log"));
  const std::size_t cases = listing.find("     Fatigue load cases\n");
  const std::size_t tabulation = listing.find("Axis-Symmetrical Response Tabulation");
  ASSERT_NE(cases, std::string::npos);
  ASSERT_NE(tabulation, std::string::npos);
  // The tabulation must appear in the listing after the load cases, not merely appear.
  EXPECT_LT(cases, tabulation);
}

using ExampleFiles = fatt::FatigueRecords;

TEST_F(ExampleFiles, ReadWithTheirValues) {
  fatt::load_example_cross_section("flexible_pipe.csd");
  // The 99 sentinel makes the assertion fail if the reader never sets the status.
  int istat = 99;
  test_support::unit_lines([&](int unit) {
    READ_SN_LIBRARY(fatt::kInput, unit, 1, rt::fit(example("flexible_pipe_sn_curves.dat"), 200), 0, istat);
  });
  ASSERT_EQ(istat, 0);
  const SnLibrary& lib = SN_LIBRARY;
  // The expected values come from examples/flexible_pipe_sn_curves.dat, so editing that file
  // breaks these checks.
  ASSERT_EQ(lib.CURVE_COUNT, 3);
  EXPECT_EQ(lib.KSN(1), 2);
  EXPECT_EQ(lib.THICKNESS_FLAG(1), 0);
  EXPECT_EQ(lib.THICKNESS_FLAG(2), 1);
  EXPECT_EQ(lib.TREF_K(2, 2), 0.15f);
  EXPECT_EQ(lib.KSN(3), 3);
  EXPECT_EQ(lib.CUT_OFF(3), 1);
  // The first curve changes slope at 10^((15.117 - 7) / 4) = 106.97 MPa.
  EXPECT_NEAR(lib.P(3, 1), 106.97, 0.01);

  istat = 99;
  test_support::unit_lines([&](int unit) {
    READ_FATIGUE_INPUT(fatt::kInput, unit, 1, rt::fit(example("flexible_pipe_fatigue.dat"), 200), 6, istat);
  });
  ASSERT_EQ(istat, 0);
  // The library is read first, as in a run, so index 3 refers to the third curve checked above.
  EXPECT_EQ(FATIGUE_LOAD_CASES.SN_CURVE_INDEX, 3);
  EXPECT_EQ(FATIGUE_LOAD_CASES.LOAD_CASE_COUNT, 2);
  EXPECT_EQ(FATIGUE_PARAMETERS.POSITION_COUNT, 8);
  EXPECT_EQ(FATIGUE_PARAMETERS.HOTSPOT_COUNT, 4);
  EXPECT_EQ(FATIGUE_PARAMETERS.NUMBER_OF_CLASSES, 50);
}

}  // namespace
