// Tests of the start-up and of the run sequence run inside the test
// process: the program identification, the name of the main input without
// its folder, the fatigue runtime statistics, and what the main program
// leaves in RUN_CONTROL after the main input (blank-name rule, switches that
// depend on the axisymmetric analysis, boundary flags).
#include "program/start_up.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fatigue/fatigue_counts.h"
#include "frame/golden_files.h"
#include "frame/run_control.h"
#include "frame/scratch_folder.h"
#include "frame/settings.h"
#include "program/command_line.h"
#include "program/main_program.h"
#include "runtime/runtime.h"

namespace {

TEST(ProgramIdentification, TextsCutToTheCallersFields) {
  std::string name(15, '#'), title(10, '#'), version(4, '#'), a(3, '#'), b(0, '#'), release(12, '#');
  PROGRAM_IDENTIFICATION(name, title, version, a, b, release);
  EXPECT_EQ(name, "TAVRIN         ");
  EXPECT_EQ(title, "Analysis o");
  EXPECT_EQ(version, "3.0-");
  EXPECT_EQ(a, "   ");
  EXPECT_EQ(release, "05-JUL-2018 ");
}

TEST(NameWithoutFolder, TextAfterTheLastSeparator) {
  struct Case {
    std::string full, name;
  };
  const Case cases[] = {
      {"/tmp/run/case.inp", "case.inp"},
      {"C:\\runs\\case.inp", "case.inp"},
      {"/mixed\\dir/sub\\case 1.inp", "case 1.inp"},
      {"case.inp", "case.inp"},
      {"/" + std::string(300, 'd') + "/long.inp", "long.inp"},
  };
  for (const Case& c : cases) {
    std::string fname(200, '#');
    NAME_WITHOUT_FOLDER(c.full, fname);
    EXPECT_EQ(fname, rt::fit(c.name, 200)) << c.full;
  }
}

TEST(FatigueStatistics, CountsAndTimesLaidOut) {
  ScratchFolder f;
  rt::OpenOptions replace;
  replace.status = rt::OpenStatus::Replace;
  ASSERT_EQ(rt::open(57, f.file("stats.txt"), replace), 0);
  FATIGUE_CONDITIONS.CONDITION_COUNT = 3;
  FATIGUE_LOAD_CASES.LOAD_CASE_COUNT = 2;
  FATIGUE_PARAMETERS.HOTSPOT_COUNT = 8;
  FATIGUE_PARAMETERS.POSITION_COUNT = 16;
  HELIX_FATIGUE_COUNTS.TIME_STEPS = 1000;
  WRITE_FATIGUE_STATISTICS(57, 12.5f, 0.0625f);
  // The largest tables: the product, 10000 x 10000 x 50 x 50, needs more
  // than 32 bits and widens its field; a run across midnight has a negative
  // run time.
  FATIGUE_CONDITIONS.CONDITION_COUNT = 10000;
  FATIGUE_LOAD_CASES.LOAD_CASE_COUNT = 10000;
  FATIGUE_PARAMETERS.HOTSPOT_COUNT = 50;
  FATIGUE_PARAMETERS.POSITION_COUNT = 50;
  HELIX_FATIGUE_COUNTS.TIME_STEPS = 0;
  WRITE_FATIGUE_STATISTICS(57, -86390.5f, 1.0e-3f);
  rt::close(57);
  FATIGUE_CONDITIONS = FatigueConditions{};
  FATIGUE_LOAD_CASES = FatigueLoadCases{};
  FATIGUE_PARAMETERS = FatigueParameters{};
  HELIX_FATIGUE_COUNTS = HelixFatigueCounts{};
  EXPECT_EQ(read_file(f.file("stats.txt")), test_support::golden_file("frame", "fatigue_statistics.txt"));
}

// Runs the main program in a scratch folder on the main input TEXT, given on
// the command line as NAME.
class RunSequence : public ::testing::Test {
 protected:
  void SetUp() override { old_dir_ = std::filesystem::current_path(); }
  void TearDown() override {
    rt::close_all();
    std::filesystem::current_path(old_dir_);
    RESET_SETTINGS();
  }
  void run(const std::string& text, const std::string& name = "run.inp") {
    std::filesystem::current_path(folder_.path());
    std::filesystem::create_directories(std::filesystem::path(name).parent_path().empty()
                                            ? std::filesystem::path(".")
                                            : std::filesystem::path(name).parent_path());
    write_file(name, text);
    const char* argv[] = {"tavrin", "-b", name.c_str()};
    SET_COMMAND_ARGUMENTS(3, argv);
    EXPECT_EQ(TAVRIN(), 0);
    rt::close_all();
    status_ = read_file("Tavrin_Manager_status.txt");
  }
  ScratchFolder folder_;
  std::filesystem::path old_dir_;
  std::string status_;
};

TEST_F(RunSequence, BlankCrossSectionNameStandsForTheMainInput) {
  run("END\n", "sub/case.inp");
  EXPECT_EQ(RUN_CONTROL.MAIN_INPUT_NAME, rt::fit("case.inp", 200));
  EXPECT_EQ(RUN_CONTROL.XSEC_NAME, rt::fit("case.inp", 200));
  EXPECT_EQ(RUN_CONTROL.ISEP, 0);
  EXPECT_EQ(RUN_CONTROL.PROGRESS_LEVEL, 0);
  // The reader's outcome is its own; the step follows the main input.
  EXPECT_EQ(status_.rfind("NORMAL  :   Read main input file\n", 0), 0u);
  EXPECT_EQ(status_.substr(45, 34), "Read cross-section data from file\n");
}

TEST_F(RunSequence, NamedCrossSectionFileIsSeparate) {
  run("CROSS SECTION DATA\nxsec.dat\nEND\n");
  EXPECT_EQ(RUN_CONTROL.XSEC_NAME, rt::fit("xsec.dat", 200));
  EXPECT_EQ(RUN_CONTROL.ISEP, 1);
}

TEST_F(RunSequence, WithoutCrossSectionTheResolvingStepsAreOff) {
  run("CROSS SECTION DATA\nNONE\nBENDING ANALYSIS\n0.1\nSTRESS TABULATION\n2 0 1\n2 0 1\n4\n0\n"
      "HELIX BENDING ANALYSIS\n1 1\n0 2 0 0 0 0\nHELIX BENDING TIMESERIES ANALYSIS\n1 1\n0 0 0\nc.ts\n"
      "HELIX BENDING BITUMEN ANALYSIS\n1 1\n0 2 0 0 0 0\n1 1 1 0 0\nCYLINDER STRESS COMPONENTS\n1\n1 2 3 4\n"
      "AXIS-SYMMETRICAL RESPONSE TABULATION\n1 1\n0 1 2\nEND\n");
  const RunControl& rc = RUN_CONTROL;
  EXPECT_EQ(rc.DO_AXSY, 0);
  EXPECT_EQ(rc.DO_BENDING + rc.DO_TABULATION + rc.DO_HELIX_BENDING + rc.DO_TS_BENDING + rc.DO_BITUMEN +
                rc.CYL_NCASE + rc.DO_RESPONSE_TAB,
            0);
  EXPECT_EQ(status_, "NORMAL  :   Read main input file\n");
}

TEST_F(RunSequence, BoundaryFlagsZeroTheLoads) {
  run("BOUNDARY CONDITIONS\n1 1\nAXI-SYMMETRICAL LOADS\n1e6 2e3\nNO AXI-SYMMETRICAL ANALYSIS\n"
      "CROSS SECTION DATA\nNONE\nEND\n");
  EXPECT_EQ(RUN_CONTROL.ILOAD, 1);
  EXPECT_EQ(RUN_CONTROL.TEFF, 0.0);
  EXPECT_EQ(RUN_CONTROL.TORQ, 0.0);
}

TEST_F(RunSequence, BlankFatigueNamesStandForTheMainInput) {
  run("CROSS SECTION DATA\nNONE\nFATIGUE ANALYSIS\nfatigue.inp\n\nconditions.inp\nEND\n");
  // The SN-curve reader was called with the main input file and skipped
  // its data groups in silence (flag 0): its step is normal.  The fatigue
  // input has its own name (flag 1), which does not exist.
  EXPECT_EQ(RUN_CONTROL.SN_LIBRARY_NAME, rt::fit("run.inp", 200));
  EXPECT_EQ(RUN_CONTROL.ISEP, 1);
  EXPECT_EQ(RUN_CONTROL.FATIGUE_INPUT_NAME, rt::fit("fatigue.inp", 200));
  EXPECT_EQ(status_,
            "NORMAL  :   Read main input file\nNORMAL  :   Read SN curve from file\n"
            "ERROR       Read fatigue analysis data from file\nERROR       Tavrin program execution\n");
}

}  // namespace
