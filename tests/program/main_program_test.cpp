// Tests of the whole program as its users start it: tavrin run in a scratch
// folder on small main input files, with its listing, status file, message
// log and console output compared with the expected texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/captured_output.h"
#include "frame/scratch_folder.h"
#include "frame/tavrin_process.h"

namespace fs = std::filesystem;

namespace {

const std::string kStatus = "Tavrin_Manager_status.txt";
const std::string kResult = "Tavrin_Manager_result_interface.txt";

std::string listing(const ScratchFolder& f) { return mask_run_date(read_file(f.file("tavrin.log"))); }
std::string status(const ScratchFolder& f) { return read_file(f.file(kStatus)); }

// --- Runs that read their main input --------------------------------------

TEST(TavrinRun, ShippedExampleRunsNormally) {
  for (const std::string example : {"minimal.inp", "run_control.inp"}) {
    SCOPED_TRACE(example);
    ScratchFolder f;
    fs::copy_file(std::string(TAVRIN_SOURCE_DIR) + "/examples/" + example, f.file(example));
    const TavrinRun run = run_tavrin(f, "-b " + example);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(status(f), "NORMAL  :   Read main input file\n");
    EXPECT_EQ(listing(f), golden("listing_banner.log"));
    EXPECT_EQ(mask_run_date(read_file(f.file(kResult))), golden("listing_banner.log"));
    EXPECT_TRUE(fs::exists(f.file("tavrin.plo")));
    EXPECT_EQ(mask_header_page(read_file(f.file("TAVRIN.MLG"))), golden("header_page.MLG"));
  }
}

TEST(TavrinRun, SecondRunKeepsThePreviousMessageLogAsBackup) {
  ScratchFolder f;
  write_file(f.file("run.inp"), "CROSS SECTION DATA\nNONE\nEND\n");
  write_file(f.file("TAVRIN.MLG.bak"), "an older backup\n");
  write_file(f.file("TAVRIN.MLG"), "the previous log\n");
  ASSERT_EQ(run_tavrin(f, "-b run.inp").exit_status, 0);
  EXPECT_EQ(read_file(f.file("TAVRIN.MLG.bak")), "the previous log\n");
  const std::string first = read_file(f.file("TAVRIN.MLG"));
  EXPECT_EQ(mask_header_page(first), golden("header_page.MLG"));
  ASSERT_EQ(run_tavrin(f, "-b run.inp").exit_status, 0);
  EXPECT_EQ(read_file(f.file("TAVRIN.MLG.bak")), first);
}

TEST(TavrinRun, MessageLogThatCannotBeOpenedEndsWithStatusOne) {
  ScratchFolder f;
  write_file(f.file("run.inp"), "CROSS SECTION DATA\nNONE\nEND\n");
  // The log exists and its backup name is taken by a folder that cannot be
  // removed: the log can be neither moved aside nor created anew.  The
  // reason is that of the refused move.
  write_file(f.file("TAVRIN.MLG"), "old\n");
  fs::create_directories(f.file("TAVRIN.MLG.bak/keep"));
  const TavrinRun run = run_tavrin(f, "-b run.inp");
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.err, "Error: Error opening TAVRIN.MLG\nReason: Is a directory\n");
  EXPECT_EQ(read_file(f.file("TAVRIN.MLG")), "old\n");
  EXPECT_FALSE(fs::exists(f.file("tavrin.log")));
  EXPECT_EQ(status(f), "");
}

TEST(TavrinRun, UnrecognisedIdentifiersAreWarnedAndCounted) {
  ScratchFolder f;
  write_file(f.file("run.inp"),
             "** unknown identifiers, a blank line and an identifier with two blanks inside\n"
             "CROSS SECTION DATA\nNONE\nfoo bar\n\n   cross  section data\nEND\n");
  const TavrinRun run = run_tavrin(f, "-b run.inp");
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(status(f), "WARNING :   Read main input file\n");
  EXPECT_EQ(listing(f), golden("listing_warnings.log"));
}

TEST(TavrinRun, DeactivatedWarningsAreNotCounted) {
  ScratchFolder f;
  write_file(f.file("run.inp"), "DEACTIVATE WARNINGS\nCROSS SECTION DATA\nNONE\nfoo bar\n\nEND\n");
  ASSERT_EQ(run_tavrin(f, "-b run.inp").exit_status, 0);
  EXPECT_EQ(status(f), "NORMAL  :   Read main input file\n");
  EXPECT_EQ(listing(f), golden("listing_banner.log"));
}

TEST(TavrinRun, UnreadableMainInputTakesTheReadErrorPath) {
  struct Case {
    std::string file, text, golden, status;
  };
  const Case cases[] = {
      {"bad_value.inp", "CROSS SECTION DATA\nNONE\nAXIS-SYMMETRICAL SOLVER\nthree\nEND\n",
       "listing_unreadable_value.log", "ERROR       Read main input file\n"},
      {"no_end.inp", "CROSS SECTION DATA\nNONE\n** no end line\nTEST PRINT\n", "listing_missing_end.log",
       "ERROR       Read main input file\n"},
      {"global.inp", "CROSS SECTION DATA\nNONE\nFATIGUE ANALYSIS\nfatigue.inp\nsn.lib\nGlobal Response File  response\nEND\n",
       "listing_global_response.log", "ERROR       Read main input file\n"},
      {"cylinders.inp", "CROSS SECTION DATA\nNONE\nCYLINDER STRESS COMPONENTS\n21\nEND\n", "listing_cylinder_limit.log",
       "ERROR       Read main input file\n"},
  };
  // The lines reported: 4 (the value), 5 (one beyond the end), 6 (the
  // conditions line) and 4 (the count).
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ScratchFolder f;
    write_file(f.file(c.file), c.text);
    const TavrinRun run = run_tavrin(f, "-b " + c.file);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(status(f), c.status);
    EXPECT_EQ(listing(f), golden(c.golden));
  }
}

// The analyses named here are not part of this build yet: their entries
// fail with a report of their own, and the run ends at them.
TEST(TavrinRun, StepWithoutItsAnalysisEndsTheRunWithError) {
  struct Case {
    std::string text, golden, status;
  };
  const Case cases[] = {
      {"CROSS SECTION DATA\nNONE\nFATIGUE ANALYSIS\nfatigue.inp\nsn.inp\nconditions.inp\n"
       "MODAL DAMPING\nmodes.dat\n1\n0 0\n0\n\n\n1 1 1\nEND\n",
       "listing_step_not_built.log",
       "NORMAL  :   Read main input file\nERROR       Read SN curve from file\nERROR       Tavrin program execution\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ScratchFolder f;
    write_file(f.file("run.inp"), c.text);
    const TavrinRun run = run_tavrin(f, "-b run.inp");
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(status(f), c.status);
    EXPECT_EQ(listing(f), golden(c.golden));
  }
}

// The extreme analysis input is read (with its capacity-curve file); the
// extreme analysis then runs and fails on the missing global response pair
// of its condition, which ends the run.
TEST(TavrinRun, ExtremeInputIsReadThenAMissingResponseFileEndsTheRun) {
  ScratchFolder f;
  write_file(f.file("run.inp"), "CROSS SECTION DATA\nNONE\nEXTREME ANALYSIS\nextreme.inp\nEND\n");
  write_file(f.file("extreme.inp"),
             "EXTREME LOAD CASES\nCurvature_Y\nCurvature_Z\nTension\nEND EXTREME LOAD CASES\n"
             "EXTREME CONDITIONS\nsea_state_01\nEND EXTREME CONDITIONS\n"
             "CROSS SECTION CAPACITY CURVE\ncurve.dat\nEND\n");
  write_file(f.file("curve.dat"), " 2\n 2\n 0.5 1.0\n 0.0 100.0 0.01 0.02\n 1000.0 1100.0 0.0 0.01\n");
  const TavrinRun run = run_tavrin(f, "-b run.inp");
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(status(f),
            "NORMAL  :   Read main input file\nNORMAL  :   Read extreme analysis data from file\n"
            "ERROR       Extreme analysis\nERROR       Tavrin program execution\n");
  EXPECT_EQ(listing(f), golden("listing_extreme_missing_response.log"));
}

TEST(TavrinRun, DataCheckStopsAfterTheCrossSectionStep) {
  struct Case {
    std::string text, status;
  };
  const Case cases[] = {
      {"DATA CHECK\nCROSS SECTION DATA\nNONE\nFATIGUE ANALYSIS\nf\ns\nc\nEND\n",
       "NORMAL  :   Read main input file\n"},
      // With a cross section: its step and nothing after it (neither the
      // axisymmetric analysis nor the requested fatigue readers).
      {"CROSS SECTION DATA\ncomposite_pipe.csd\nNO CALCULATION\nFATIGUE ANALYSIS\nf\ns\nc\nEND\n",
       "NORMAL  :   Read main input file\nNORMAL  :   Read cross-section data from file\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ScratchFolder f;
    fs::copy_file(std::string(TAVRIN_SOURCE_DIR) + "/examples/composite_pipe.csd", f.file("composite_pipe.csd"));
    write_file(f.file("run.inp"), c.text);
    ASSERT_EQ(run_tavrin(f, "-b run.inp").exit_status, 0);
    EXPECT_EQ(status(f), c.status);
  }
}

// The cylinder and the composite pipe stress components share their screen
// title and differ in their status title; the steps before them run in
// order with their screen titles in an interactive run.
TEST(TavrinRun, CylinderStepTitlesInAnInteractiveRun) {
  struct Case {
    std::string group, status_title;
  };
  const Case cases[] = {
      {"CYLINDER STRESS COMPONENTS", "Cylinder stress components"},
      {"COMPOSITE PIPE STRESS COMPONENTS", "Composite pipe stress components"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    ScratchFolder f;
    fs::copy_file(std::string(TAVRIN_SOURCE_DIR) + "/examples/composite_pipe.csd", f.file("composite_pipe.csd"));
    write_file(f.file("run.inp"), "CROSS SECTION DATA\ncomposite_pipe.csd\nAXI-SYMMETRICAL SOLVER\n2\n"
                                  "AXI-SYMMETRICAL LOADS\n0.2E6 0\n" + c.group + "\n1\n1.0E5 0 0.01 90\nEND\n");
    const TavrinRun run = run_tavrin(f, "", "run.inp\n");
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_NE(run.out.find("  Give name of input file (default: tavrin.inp) : \n"
                           "     Axis-symmetrical analysis\n\n     Cylinder stress components\n"),
              std::string::npos)
        << run.out;
    // Each status line: a 9-character prefix, three blanks, the title.
    const std::vector<std::string> lines = test_support::split_lines(status(f));
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "NORMAL  :   Read main input file");
    EXPECT_EQ(lines[1], "NORMAL  :   Read cross-section data from file");
    EXPECT_EQ(lines[2], "NORMAL  :   Axis-symmetrical analysis");
    EXPECT_EQ(lines[3].substr(9), "   " + c.status_title);
  }
}

// A run that reads a main input empties both manager files first; one
// whose main input cannot be opened says so in its one status line.
TEST(TavrinRun, ManagerFilesAreEmptiedBeforeTheRunCanEnd) {
  ScratchFolder f;
  write_file(f.file(kStatus), "NORMAL  :   Read main input file\n");
  write_file(f.file(kResult), "an earlier run's results\n");
  EXPECT_EQ(run_tavrin(f, "-b missing.inp").exit_status, 0);
  EXPECT_EQ(status(f), "ERROR       Read main input file\n");
  EXPECT_EQ(mask_run_date(read_file(f.file(kResult))), "");
}

// --- Command line ---------------------------------------------------------

// The options that show a text, and an invalid argument, write to the
// console only: no file appears in the folder (not the listing, the lock,
// the message log or the manager files).
TEST(TavrinCommandLine, OptionsThatShowATextEndTheRun) {
  // An invalid argument is a usage error: exit status 2.
  struct Case {
    std::string args, out;
    int exit_status;
  };
  const Case cases[] = {
      {"-x", "stdout_invalid_option.txt", 2},
      {"run.inp", "stdout_invalid_option.txt", 2},
      {"-b run.inp -x", "stdout_invalid_option.txt", 2},
      {"-h", "stdout_help.txt", 0},
      {"-help", "stdout_help.txt", 0},
      {"-H -x", "stdout_help.txt", 0},
      {"-v", "stdout_revision.txt", 0},
      {"-b -v", "stdout_revision.txt", 0},
      {"-b run.inp -v", "stdout_revision.txt", 0},
      {"-d", "stdout_input_help.txt", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    ScratchFolder f;
    write_file(f.file("run.inp"), "CROSS SECTION DATA\nNONE\nEND\n");
    const TavrinRun run = run_tavrin(f, c.args);
    EXPECT_EQ(run.exit_status, c.exit_status);
    EXPECT_EQ(mask_run_date(run.out), golden(c.out));
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(f.path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".stderr", ".stdin", ".stdout", "run.inp"}));
  }
}

TEST(TavrinCommandLine, MissingInputFileInABatchRunIsReportedInTheListingOnly) {
  ScratchFolder f;
  const TavrinRun run = run_tavrin(f, "-b missing.inp");
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(listing(f), golden("listing_banner.log").text() +
                           "Failed to open file missing.inp for reading.\n"
                           "Open error on file missing.inp: No such file or directory\n");
  EXPECT_EQ(status(f), "ERROR       Read main input file\n");
}

TEST(TavrinCommandLine, BatchWithoutNameOpensTheDefaultInput) {
  ScratchFolder f;
  write_file(f.file("tavrin.inp"), "CROSS SECTION DATA\nNONE\nEND\n");
  const TavrinRun run = run_tavrin(f, "-B");
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(status(f), "NORMAL  :   Read main input file\n");
}

// A name on the command line is used whole: a name of 50 characters opens
// that file, not the file named by its first 40 characters; a name that
// cannot be opened is reported whole.
TEST(TavrinCommandLine, NameIsTakenWhole) {
  ScratchFolder f;
  const std::string name50 = std::string(40, 'a') + "bbbbbbbbbb";
  write_file(f.file(std::string(40, 'a')), "CROSS SECTION DATA\nNONE\nNO SUCH GROUP\nEND\n");
  write_file(f.file(name50), "CROSS SECTION DATA\nNONE\nEND\n");
  EXPECT_EQ(run_tavrin(f, "-b " + name50).exit_status, 0);
  EXPECT_EQ(status(f), "NORMAL  :   Read main input file\n");
  // The same name as the answer at the prompt.
  EXPECT_EQ(run_tavrin(f, "", name50 + "\n").exit_status, 0);
  EXPECT_EQ(status(f), "NORMAL  :   Read main input file\n");

  ScratchFolder g;
  const std::string missing = "projects/riser-a/runs/" + std::string(210, 'r') + "/missing.inp";
  fs::create_directories(g.file("projects/riser-a/runs/" + std::string(210, 'r')));
  EXPECT_EQ(run_tavrin(g, "-b " + missing).exit_status, 0);
  EXPECT_EQ(listing(g), golden("listing_banner.log").text() + "Failed to open file " + missing + " for reading.\n" +
                           "Open error on file " + missing + ": No such file or directory\n");
}

// A main input opened through a path of more than 200 characters runs: its
// FOLDER (longer than 200 characters as well) joined with the name of the
// cross-section file opens that file, and the standard solver's results
// on the tendon pipe are those of the example (golden file of the
// cross-section tests).
TEST(TavrinCommandLine, MainInputThroughAPathOfMoreThan200CharactersRuns) {
  ScratchFolder f;
  std::string dir = "projects/riser-a/runs";
  for (const char* part : {"tendon_pipe_solver2_case_with_a_long_descriptive_name_part_one",
                           "tendon_pipe_solver2_case_with_a_long_descriptive_name_part_two",
                           "tendon_pipe_solver2_case_with_a_long_descriptive_name_part_three"})
    dir += std::string("/") + part;
  const std::string input = dir + "/tendon_pipe_solver2.inp";
  ASSERT_GT(input.size(), 200u);
  ASSERT_GT(f.file(dir).size(), 200u);
  fs::create_directories(f.file(dir));
  fs::copy_file(std::string(TAVRIN_SOURCE_DIR) + "/examples/tendon_pipe.csd", f.file(dir + "/tendon_pipe.csd"));
  write_file(f.file(input), "FOLDER\n" + f.file(dir) +
                                "\nCROSS SECTION DATA\ntendon_pipe.csd\nAXI-SYMMETRICAL SOLVER\n2\n"
                                "AXI-SYMMETRICAL LOADS\n 1.0E6  2.0E3\nTEST PRINT\nPRINT LAYER STIFFNESS\nEND\n");
  const TavrinRun run = run_tavrin(f, "-b " + input);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(status(f),
            "NORMAL  :   Read main input file\nNORMAL  :   Read cross-section data from file\n"
            "NORMAL  :   Axis-symmetrical analysis\n");
  EXPECT_EQ(mask_run_date(read_file(f.file(kResult))),
            test_support::golden_file("crosssection", "torvex2_tendon_pipe_result_interface.txt"));
}

TEST(TavrinCommandLine, InputGivenWithAFolderIsNamedWithoutIt) {
  // The main input name without its folder is what a blank topic name
  // stands for; the read error report shows it.
  ScratchFolder f;
  fs::create_directories(f.file("sub"));
  write_file(f.file("sub/bad_value.inp"), "CROSS SECTION DATA\nNONE\nAXIS-SYMMETRICAL SOLVER\nthree\nEND\n");
  ASSERT_EQ(run_tavrin(f, "-b sub/bad_value.inp").exit_status, 0);
  EXPECT_EQ(listing(f), golden("listing_unreadable_value.log"));
}

TEST(TavrinCommandLine, InteractiveRunAsksForTheInputFile) {
  struct Case {
    std::string answer, out, status;
  };
  const Case cases[] = {
      {"run.inp\n", "stdout_prompt.txt", "NORMAL  :   Read main input file\n"},
      {"\n", "stdout_prompt.txt", "NORMAL  :   Read main input file\n"},  // the default tavrin.inp
      {"", "stdout_prompt.txt", "NORMAL  :   Read main input file\n"},    // end of input: the default
      {"hist.inp\n", "stdout_interactive_histogram.txt",
       "NORMAL  :   Read main input file\nERROR       Time series generation from histogram\n"
       "ERROR       Tavrin program execution\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    ScratchFolder f;
    write_file(f.file("run.inp"), "CROSS SECTION DATA\nNONE\nEND\n");
    write_file(f.file("tavrin.inp"), "CROSS SECTION DATA\nNONE\nEND\n");
    write_file(f.file("hist.inp"), "CROSS SECTION DATA\nNONE\nHISTOGRAM TIME SERIES CONVERTER\nhistogram.inp\nEND\n");
    const TavrinRun run = run_tavrin(f, "", c.answer);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(mask_run_date(run.out), golden(c.out));
    EXPECT_EQ(status(f), c.status);
  }
}

TEST(TavrinCommandLine, InteractiveRunWithoutTheInputFile) {
  ScratchFolder f;
  const TavrinRun run = run_tavrin(f, "", "\n");
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(mask_run_date(run.out), golden("stdout_prompt_missing.txt"));
  EXPECT_EQ(listing(f), golden("listing_banner.log").text() +
                           "Failed to open file tavrin.inp for reading.\n"
                           "Open error on file tavrin.inp: No such file or directory\n");
}

TEST(TavrinCommandLine, InteractiveWarningsAndReadErrorsAlsoGoToTheConsole) {
  ScratchFolder f;
  write_file(f.file("run.inp"), "CROSS SECTION DATA\nNONE\nfoo bar\nAXIS-SYMMETRICAL SOLVER\nthree\nEND\n");
  const TavrinRun run = run_tavrin(f, "", "run.inp\n");
  EXPECT_EQ(run.exit_status, 0);
  // The console shows the warning before the listing does, then the error
  // lines; the listing holds the same blocks.
  const std::string warn = "     ** Warning in program TAVRIN **\n";
  const std::string err = "     ** Error in program TAVRIN **\n";
  EXPECT_NE(run.out.find(warn), std::string::npos);
  EXPECT_NE(run.out.find(err), std::string::npos);
  EXPECT_NE(listing(f).find(warn), std::string::npos);
  EXPECT_EQ(status(f), "ERROR       Read main input file\n");
}

}  // namespace
