// Tests of READ_EXTREME_ANALYSIS_INPUT: every data group with the values it
// sets, the rules for unrecognised identifiers in a separate file and in the
// shared main input file, the limits of the load-case and condition tables,
// every error report with its status, the capacity-curve check, the
// listing it writes (compared with the layout gfortran prints), and a run
// of the shipped example.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frame/analysis_entries.h"
#include "frame/run_control.h"
#include "frame/tavrin_process.h"
#include "runtime/runtime.h"
#include "tabulation/capacity_curve_files.h"
#include "tabulation/capacity_curves.h"
#include "tabulation/extreme_input.h"
#include "tabulation_test_support.h"

namespace {

namespace fs = std::filesystem;
using test_support::split_lines;
using test_support::unit_lines;

constexpr int kInputUnit = 12;

const std::string kCases = "EXTREME LOAD CASES\nCurv_Y\nCurv_Z\nTension\nEND EXTREME LOAD CASES\n";
const std::string kConditions = "EXTREME CONDITIONS\nsea_state_01\nEND EXTREME CONDITIONS\n";
const std::string kMinimal = kCases + kConditions + "END\n";

std::string line80(const std::string& s) { return rt::fit(s, 80); }
std::string line200(const std::string& s) { return rt::fit(s, 200); }
std::string i5(int n) {
  std::string d = std::to_string(n);
  return std::string(d.size() < 5 ? 5 - d.size() : 0, ' ') + d;
}
std::string read_error_line(int line) { return "     Read error in line " + i5(line) + " on input file"; }

// The input file is read from the FOLDER of the run, a scratch folder that
// also holds the test capacity curve "curve.dat".  Before each reading the
// cross-section curve is the one the stress tabulation of the run would
// have left (the test curve).
class ExtremeInputReader : public testing::Test {
 protected:
  void SetUp() override {
    RUN_CONTROL.FOLDER = line200(folder_.path());
    fs::copy_file(std::string(TAVRIN_SOURCE_DIR) + "/tests/tabulation/golden/capacity_curve_ellipse.dat",
                  folder_.file("curve.dat"));
    tabulation_curve();
  }
  void TearDown() override { RUN_CONTROL.FOLDER = line200(""); }

  // The curve of a stress tabulation of the run (read here from a file).
  void tabulation_curve() {
    int st = 0;
    unit_lines([&](int unit) { READ_CC_CAPACITY_CURVE_DATAFILE(folder_.file("curve.dat"), 0, unit, st); });
    ASSERT_EQ(st, 0);
  }

  struct Reading {
    int istat = 99;
    std::vector<std::string> listing;
    // The listing after the banner (its first 7 lines).
    std::vector<std::string> after_banner() const {
      return listing.size() < 7 ? std::vector<std::string>() : std::vector<std::string>(listing.begin() + 7, listing.end());
    }
  };

  Reading read(const std::string& text, int isep = 1, const std::string& name = "extreme.inp") {
    write_file(folder_.file("extreme.inp"), text);
    Reading r;
    r.listing = unit_lines(
        [&](int unit) { READ_EXTREME_ANALYSIS_INPUT(kInputUnit, unit, isep, line200(name), 16, r.istat); });
    EXPECT_FALSE(rt::is_open(kInputUnit));
    return r;
  }

  ScratchFolder folder_;
};

// ---- data groups ---------------------------------------------------------------

TEST_F(ExtremeInputReader, MinimalFileTakesTheDefaults) {
  EXTREME_INPUT.WINDOW_FLAG = 1;  // left from an earlier reading: reset at entry
  EXTREME_INPUT.ESTIMATION_MODE = ExtremeInput::STATISTICAL;
  EXTREME_INPUT.OUTPUT_CASE_COUNT = 3;
  for (int i = 0; i < 2; ++i) {  // entries of an earlier reading: the tables start empty
    EXTREME_INPUT.CASE_Y_CURVATURE.push_back(line80("old"));
    EXTREME_INPUT.CASE_Z_CURVATURE.push_back(line80("old"));
    EXTREME_INPUT.CASE_TENSION.push_back(line80("old"));
    EXTREME_INPUT.CONDITION_NAME.push_back(line200("old"));
  }
  const Reading r = read(kMinimal);
  ASSERT_EQ(r.istat, 0);
  const ExtremeInput& e = EXTREME_INPUT;
  EXPECT_EQ(e.WINDOW_FLAG, 0);
  EXPECT_EQ(e.ESTIMATION_MODE, ExtremeInput::DETERMINISTIC);
  EXPECT_EQ(e.UTILISATION_EXPORT, ExtremeInput::OFF);
  EXPECT_EQ(e.EXTENDED_PRINT, ExtremeInput::OFF);
  EXPECT_EQ(e.OUTPUT_CASE_COUNT, 20);
  EXPECT_EQ(e.WINDOW_START, 0.0f);
  EXPECT_EQ(static_cast<double>(e.WINDOW_END), 999999995904.0);
  EXPECT_EQ(static_cast<double>(e.ZERO_CRITERION), 0.009999999776482582);
  EXPECT_EQ(e.NCASE, 1);
  EXPECT_EQ(e.CASE_Y_CURVATURE(1), line80("Curv_Y"));
  EXPECT_EQ(e.CASE_Z_CURVATURE(1), line80("Curv_Z"));
  EXPECT_EQ(e.CASE_TENSION(1), line80("Tension"));
  EXPECT_EQ(e.NCONDITION, 1);
  EXPECT_EQ(e.CONDITION_NAME(1), line200("sea_state_01"));
  // The tables hold exactly the entries read.
  EXPECT_EQ((std::vector<std::size_t>{e.CASE_Y_CURVATURE.size(), e.CASE_Z_CURVATURE.size(), e.CASE_TENSION.size(),
                                      e.CONDITION_NAME.size()}),
            (std::vector<std::size_t>{1, 1, 1, 1}));
  for (const std::string& line : r.listing) EXPECT_EQ(line.find("Error"), std::string::npos) << line;
}

// Each group on its own before the minimal file: the values it sets.
TEST_F(ExtremeInputReader, EveryDataGroupSetsItsValues) {
  const ExtremeInput& e = EXTREME_INPUT;
  struct Case {
    std::string name, groups;
    std::function<void()> check;
  };
  const std::string long_name(150, 'c');
  const Case cases[] = {
      {"time window", "ANALYSIS TIME WINDOW\n100.5 3600\n",
       [&] {
         EXPECT_EQ(e.WINDOW_FLAG, 1);
         EXPECT_EQ(e.WINDOW_START, 100.5f);
         EXPECT_EQ(e.WINDOW_END, 3600.0f);
       }},
      {"time window, lower value only", "ANALYSIS TIME WINDOW\n50\n",
       [&] {
         EXPECT_EQ(e.WINDOW_FLAG, 1);
         EXPECT_EQ(e.WINDOW_START, 50.0f);
         EXPECT_EQ(static_cast<double>(e.WINDOW_END), 999999995904.0);
       }},
      {"conversion factors", "CURVATURE CONVERSION FACTOR\n0.5\nTENSION CONVERSION FACTOR\n1.0E3\n",
       [&] {
         EXPECT_EQ(e.CURVATURE_FACTOR, 0.5f);
         EXPECT_EQ(e.TENSION_FACTOR, 1000.0f);
       }},
      {"zero criterion", "ZERO UTILISATION CRITERION\n0.02\n", [&] { EXPECT_EQ(e.ZERO_CRITERION, 0.02f); }},
      {"output case count", "OUTPUT OF EXTREME LOAD CASES\n5\n", [&] { EXPECT_EQ(e.OUTPUT_CASE_COUNT, 5); }},
      {"statistical estimation", "STATISTICAL EXTREME RESPONSE ESTIMATION\n10800 0.9\n",
       [&] {
         EXPECT_EQ(e.ESTIMATION_MODE, ExtremeInput::STATISTICAL);
         EXPECT_EQ(e.DURATION, 10800.0f);
         EXPECT_EQ(e.PERCENTILE, 0.9f);
       }},
      {"deterministic estimation given after the statistical one",
       "STATISTICAL EXTREME RESPONSE ESTIMATION\n3600 0.57\nDETERMINISTIC EXTREME RESPONSE ESTIMATION\n",
       [&] {
         EXPECT_EQ(e.ESTIMATION_MODE, ExtremeInput::DETERMINISTIC);
         EXPECT_EQ(e.DURATION, 3600.0f);
       }},
      {"output switches", "EXTENDED RESULT PRINT\nUTILISATION TIMESERIES EXPORT\n",
       [&] {
         EXPECT_EQ(e.EXTENDED_PRINT, ExtremeInput::ON);
         EXPECT_EQ(e.UTILISATION_EXPORT, ExtremeInput::ON);
       }},
      {"generic output file line is consumed", "GENERIC OUTPUT FILE\nEXTENDED RESULT PRINT\n"
                                               "GENERIC EXTREME OUTPUT FILE\nUTILISATION TIMESERIES EXPORT\n",
       [&] {
         EXPECT_EQ(e.EXTENDED_PRINT, ExtremeInput::OFF);
         EXPECT_EQ(e.UTILISATION_EXPORT, ExtremeInput::OFF);
       }},
      {"repeated group overwrites", "ZERO UTILISATION CRITERION\n0.5\nZERO UTILISATION CRITERION\n0.25\n",
       [&] { EXPECT_EQ(e.ZERO_CRITERION, 0.25f); }},
      {"identifiers in any case with leading blanks", "   analysis time window\n1 2\n  Extended Result Print\n",
       [&] {
         EXPECT_EQ(e.WINDOW_END, 2.0f);
         EXPECT_EQ(e.EXTENDED_PRINT, ExtremeInput::ON);
       }},
      {"blocks and CASE groups accumulate in order, lines as typed",
       "CASE\n  ZERO\ncurv z 2\nTENSION_2\nEXTREME LOAD CASES\ny3\nz3\nt3\n  end Extreme load cases\n"
       "EXTREME CONDITIONS\n   cond_A\n" + long_name + "\n  end extreme conditions\n",
       [&] {
         ASSERT_EQ(e.NCASE, 3);
         EXPECT_EQ(e.CASE_Y_CURVATURE(1), line80("ZERO"));
         EXPECT_EQ(e.CASE_Z_CURVATURE(1), line80("curv z 2"));
         EXPECT_EQ(e.CASE_TENSION(2), line80("t3"));
         EXPECT_EQ(e.CASE_Y_CURVATURE(3), line80("Curv_Y"));
         ASSERT_EQ(e.NCONDITION, 3);
         EXPECT_EQ(e.CONDITION_NAME(1), line200("cond_A"));
         EXPECT_EQ(e.CONDITION_NAME(2), line200(long_name));  // stored whole
         EXPECT_EQ(e.CONDITION_NAME(3), line200("sea_state_01"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Reading r = read(c.groups + kMinimal);
    ASSERT_EQ(r.istat, 0);
    c.check();
  }
}

// The curve file replaces the tabulation's curve; its name takes the FOLDER
// prefix; PRINT POLAR CAPACITY CURVE adds the polar form to the listing.
TEST_F(ExtremeInputReader, CapacityCurveFileReplacesTheTabulationCurve) {
  tabtest::Curve c = tabtest::ellipse_curve(0.0);
  c.usage = {0.4, 0.8, 1.2};
  write_file(folder_.file("other_curve.dat"), tabtest::curve_file_text(c));
  const Reading r = read("CROSS SECTION CAPACITY CURVE\nother_curve.dat\nPRINT POLAR CAPACITY CURVE\n" + kMinimal);
  ASSERT_EQ(r.istat, 0);
  EXPECT_EQ(CROSS_SECTION_CURVE.USAGE_FACTOR(3), 1.2);
  const std::string shown = "     Capacity curve input file.: " + folder_.file("other_curve.dat");
  EXPECT_NE(std::find(r.listing.begin(), r.listing.end(), shown), r.listing.end());
  const std::vector<std::string> tail(r.listing.end() - 5, r.listing.end());
  EXPECT_EQ(tail[2], "     Tension normalisation factor....: 0.100000E-02");
  EXPECT_EQ(tail[3], "     Curvature normalisation factor..: 0.100000E+02");
  EXPECT_NE(std::find(r.listing.begin(), r.listing.end(),
                      "     Normalised polar capacity curve - allowable polar radius "),
            r.listing.end());
}

// Factors not given keep their values: 1 at the start of the run, or what
// an earlier reading set.
TEST_F(ExtremeInputReader, ConversionFactorsKeepTheirValues) {
  ASSERT_EQ(read("TENSION CONVERSION FACTOR\n250.0\n" + kMinimal).istat, 0);
  ASSERT_EQ(read(kMinimal).istat, 0);
  EXPECT_EQ(EXTREME_INPUT.TENSION_FACTOR, 250.0f);
  const ExtremeInput fresh;
  EXPECT_EQ(fresh.TENSION_FACTOR, 1.0f);
  EXPECT_EQ(fresh.CURVATURE_FACTOR, 1.0f);
}

// ---- unrecognised identifiers ------------------------------------------------------

// Each line that names no group is warned about with its line number; at
// END the read fails, naming their number and the file.
TEST_F(ExtremeInputReader, SeparateFileWarnsEveryUnknownLineAndFailsAtEnd) {
  const Reading r = read("FOO\n\nzero utilisation criterion\n0.3\nCASE 1\n" + kMinimal);
  EXPECT_EQ(r.istat, -1);
  const std::string warning = "     ** Warning in _EXTREME_ANALYSIS_INPUT **";
  const std::string label = "     Unknown data group identifier : ";
  const std::vector<std::string> expected = {"", warning, label + line80("FOO"), "     Line number...:     1",
                                             "", warning, label + line80(""), "     Line number...:     2",
                                             "", warning, label + line80("CASE 1"), "     Line number...:     5",
                                             "", "     ** Error in READ_EXTREME_ANALYSIS_INPUT **",
                                             "     Lines that name no data group:     3",
                                             "     File name.....: " + folder_.file("extreme.inp")};
  EXPECT_EQ(r.after_banner(), expected);
  EXPECT_EQ(EXTREME_INPUT.ZERO_CRITERION, 0.3f);  // the known groups between them were read
}

// A negative number of load cases to draw draws none: it is read, warned
// about at the end with the file and its line, and the status is a
// warning (1), not a failure; 0 draws none without a word.  The last of
// two groups counts.
TEST_F(ExtremeInputReader, NegativeCountOfLoadCasesToDrawIsWarnedAtEnd) {
  Reading r = read("OUTPUT OF EXTREME LOAD CASES\n3\n** the second counts\nOUTPUT OF EXTREME LOAD CASES\n-2\n" + kMinimal);
  EXPECT_EQ(r.istat, 1);
  EXPECT_EQ(EXTREME_INPUT.OUTPUT_CASE_COUNT, -2);
  const std::vector<std::string> warning = {
      "", "     ** Warning in _EXTREME_ANALYSIS_INPUT **",
      "     OUTPUT OF EXTREME LOAD CASES below 0: no load case is drawn in extreme_loading.plo",
      "     File name.....: " + folder_.file("extreme.inp"), "     Line number...:     5",
      "     Value not used: number of load cases to draw -2 (value 1 of the line); it may be 0 (none drawn) to 10000"};
  ASSERT_GE(r.listing.size(), warning.size());
  EXPECT_EQ(std::vector<std::string>(r.listing.end() - static_cast<std::ptrdiff_t>(warning.size()), r.listing.end()),
            warning);
  for (const char* count : {"0", "-2\nOUTPUT OF EXTREME LOAD CASES\n0"}) {
    SCOPED_TRACE(count);
    r = read("OUTPUT OF EXTREME LOAD CASES\n" + std::string(count) + "\n" + kMinimal);
    EXPECT_EQ(r.istat, 0);
    for (const std::string& line : r.listing) EXPECT_EQ(line.find("Warning"), std::string::npos) << line;
  }
}

// In the main input file the main program's groups and value lines are
// skipped without a word; the extreme groups stand before its "END".
TEST_F(ExtremeInputReader, SharedMainInputSkipsOtherGroupsSilently) {
  const std::string main_input =
      "** main input with the extreme analysis data\nCROSS SECTION DATA\nNONE\nEXTREME ANALYSIS\n\n"
      "AXI-SYMMETRICAL LOADS\n1.0E6 0.0\nZERO UTILISATION CRITERION\n0.05\n" + kMinimal;
  const Reading r = read(main_input, 0);
  EXPECT_EQ(r.istat, 0);
  EXPECT_EQ(EXTREME_INPUT.ZERO_CRITERION, 0.05f);
  for (const std::string& line : r.listing) EXPECT_EQ(line.find("Warning"), std::string::npos) << line;
}

// ---- errors ---------------------------------------------------------------------------

// Every failure: the lines after the banner (or the whole listing tail) and
// the status -1.
TEST_F(ExtremeInputReader, ErrorReports) {
  const std::string header = "     ** Error in READ_EXTREME_ANALYSIS_INPUT **";
  const std::string file = "     File name.....: " + folder_.file("extreme.inp");
  const std::vector<std::string> end_of_file = {"", "     ** Error in routine RECOLINE **", "     End of file detected",
                                                "     File unit.....:    12", "     Line number...:     4",
                                                file};
  struct Case {
    std::string name, text;
    std::vector<std::string> expected;  // the listing after the banner
  };
  const Case cases[] = {
      {"value that cannot be read", "ANALYSIS TIME WINDOW\n100 abc\n" + kMinimal,
       {"", header, read_error_line(2), file, "     Value not accepted: abc (value 2 of the line) is not a number"}},
      {"empty value line", "** comment\nTENSION CONVERSION FACTOR\n\n" + kMinimal,
       {"", header, read_error_line(3), file, "     Value not accepted: 1 value expected, 0 found"}},
      // A blank line where the criterion belongs is reported, not read as
      // the default 0.01 kept.
      {"blank criterion line", "ZERO UTILISATION CRITERION\n\nOUTPUT OF EXTREME LOAD CASES\n7\n" + kMinimal,
       {"", header, read_error_line(2), file, "     Value not accepted: 1 value expected, 0 found"}},
      {"integer expected", "OUTPUT OF EXTREME LOAD CASES\n2.5\n" + kMinimal,
       {"", header, read_error_line(2), file, "     Value not accepted: 2.5 (value 1 of the line) is not an integer"}},
      {"more load cases to draw than the input may hold", "OUTPUT OF EXTREME LOAD CASES\n10001\n" + kMinimal,
       {"", header, read_error_line(2), file, "     Limit exceeded: at most 10000 load cases to draw"}},
      // Reals beyond single precision are named.
      {"infinite value", "CURVATURE CONVERSION FACTOR\ninf\n" + kMinimal,
       {"", header, read_error_line(2), file, "     Value not accepted: inf is not a finite number"}},
      {"window end beyond single precision", "ANALYSIS TIME WINDOW\n100.0 1.0E39\n" + kMinimal,
       {"", header, read_error_line(2), file, "     Value not accepted: 1.0E39 is beyond single precision"}},
      {"statistical estimation without its percentile", "STATISTICAL EXTREME RESPONSE ESTIMATION\n10800\n",
       {"", header, read_error_line(2), file, "     Value not accepted: 2 values expected, 1 found"}},
      {"percentile of 1", "STATISTICAL EXTREME RESPONSE ESTIMATION\n10800 1.0\n",
       {"", header, read_error_line(2), file,
        "     Value not accepted: extreme value percentile must lie between 0 and 1 (both excluded)"}},
      {"percentile of 0", "STATISTICAL EXTREME RESPONSE ESTIMATION\n10800 0\n",
       {"", header, read_error_line(2), file,
        "     Value not accepted: extreme value percentile must lie between 0 and 1 (both excluded)"}},
      {"duration of 0", "STATISTICAL EXTREME RESPONSE ESTIMATION\n0 0.9\n",
       {"", header, read_error_line(2), file, "     Value not accepted: extreme duration must be greater than 0"}},
      {"file ends before END", "** no end\nEXTENDED RESULT PRINT\nDETERMINISTIC EXTREME RESPONSE ESTIMATION\n", {}},
      {"no load case", kConditions + "END\n", {"", header, "     No/incufficient extreme load case data", file}},
      {"no condition", kCases + "END\n", {"", header, "     No/incufficient extreme load condition data", file}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Reading r = read(c.text);
    EXPECT_EQ(r.istat, -1);
    std::vector<std::string> expected = c.expected;
    if (expected.empty()) {
      expected = end_of_file;
      expected.insert(expected.end(), {"", header, read_error_line(4), file});
    }
    EXPECT_EQ(r.after_banner(), expected);
  }
}

TEST_F(ExtremeInputReader, OpenFailure) {
  const Reading r = read(kMinimal, 1, "missing.inp");
  EXPECT_EQ(r.istat, -1);
  const std::vector<std::string> expected = {"", "     ** Error in READ_EXTREME_ANALYSIS_INPUT **",
                                             "     Open error of input extreme analysis input file",
                                             "     File name.....: " + folder_.file("missing.inp"), "     Reason........: No such file or directory"};
  EXPECT_EQ(r.after_banner(), expected);
}

// A block without its end line runs into the following groups and ends at
// the end of the file, where the line reader reports; the reader then
// names the block, and the line END inside it (a series identifier there)
// with what to write in its place.  The same for the block of conditions.
TEST_F(ExtremeInputReader, BlockWithoutItsEndLine) {
  const std::string file = "     File name.....: " + folder_.file("extreme.inp");
  const Reading r = read("EXTREME LOAD CASES\na\nb\nc\nEXTREME CONDITIONS\nx\nEND\n");
  EXPECT_EQ(r.istat, -1);
  const std::vector<std::string> expected = {
      "",
      "     ** Error in routine RECOLINE **",
      "     End of file detected",
      "     File unit.....:    12",
      "     Line number...:     8",
      file,
      "",
      "     ** Error in READ_EXTREME_ANALYSIS_INPUT **",
      read_error_line(8),
      file,
      "     End of file inside the block EXTREME LOAD CASES of line 1: only a line END EXTREME LOAD CASES ends the "
      "block",
      "     Line number...:     7",
      "     The line END there is a line of data inside the block: write END EXTREME LOAD CASES in its place"};
  EXPECT_EQ(r.after_banner(), expected);
  EXPECT_EQ(EXTREME_INPUT.NCASE, 2);  // (a, b, c) and (EXTREME CONDITIONS, x, END)

  const Reading conditions = read("EXTREME CONDITIONS\nx\ny\n");
  EXPECT_EQ(conditions.istat, -1);
  const std::vector<std::string> lines = conditions.after_banner();
  ASSERT_GE(lines.size(), 1u);
  EXPECT_EQ(lines.back(),
            "     End of file inside the block EXTREME CONDITIONS of line 1: only a line END EXTREME CONDITIONS ends the "
            "block");
}

// The tables hold 10000 entries: the 10001st fails before it is stored,
// also as the last one.
TEST_F(ExtremeInputReader, TableLimits) {
  std::string cases = "EXTREME LOAD CASES\n";
  for (int i = 1; i <= 10000; ++i) cases += "y\nz\nt\n";
  std::string conditions = "EXTREME CONDITIONS\n";
  for (int i = 1; i <= 10000; ++i) {
    conditions += 'c';
    conditions += std::to_string(i);
    conditions += '\n';
  }
  const std::string full_cases = cases + "END EXTREME LOAD CASES\n";
  const std::string full_conditions = conditions + "END EXTREME CONDITIONS\n";

  const Reading full = read(full_cases + full_conditions + "END\n");
  EXPECT_EQ(full.istat, 0);
  EXPECT_EQ(EXTREME_INPUT.NCASE, 10000);
  EXPECT_EQ(EXTREME_INPUT.NCONDITION, 10000);
  EXPECT_EQ(EXTREME_INPUT.CONDITION_NAME(10000), line200("c10000"));
  // The print-out numbers the last load case and condition whole.
  EXPECT_NE(std::find(full.listing.begin(), full.listing.end(), "     Extreme load case number.....: 10000"),
            full.listing.end());
  EXPECT_NE(std::find(full.listing.begin(), full.listing.end(), "     10000       c10000"), full.listing.end());

  // The limit and where the entry beyond it stands.
  const auto limit = [&](const std::string& what, int line) {
    return std::vector<std::string>{"", "     ** Error in READ_EXTREME_ANALYSIS_INPUT **",
                                    "     Maximum number of extreme load " + what + " exceeded", "     Maximum : 10000",
                                    "     File name.....: " + folder_.file("extreme.inp"),
                                    "     Line number...: " + rt::format("(I5)", line), ""};
  };
  struct Case {
    std::string name, text;
    std::vector<std::string> expected;
  };
  const Case limits[] = {
      // The block's identifier, 30000 lines of cases, then the 10001st.
      {"10001st case in the block", cases + "y\nz\nt\nEND EXTREME LOAD CASES\n" + kConditions + "END\n",
       limit("cases", 30002)},
      {"10001st case as a CASE group", full_cases + "CASE\ny\nz\nt\n" + kConditions + "END\n", limit("cases", 30003)},
      // Five lines of kCases, the block's identifier, 10000 conditions.
      {"10001st condition", kCases + conditions + "c10001\nEND EXTREME CONDITIONS\nEND\n", limit("conditions", 10007)},
  };
  for (const Case& c : limits) {
    SCOPED_TRACE(c.name);
    const Reading r = read(c.text);
    EXPECT_EQ(r.istat, -1);
    EXPECT_EQ(r.after_banner(), c.expected);
    EXPECT_LE(EXTREME_INPUT.NCASE, 10000);
    EXPECT_LE(EXTREME_INPUT.NCONDITION, 10000);
  }
}

// The capacity-curve check at END comes after the print-out.
TEST_F(ExtremeInputReader, CapacityCurveMustBeAvailable) {
  const std::string insufficient = "     No/incufficient capacity curve data";
  const std::string header = "     ** Error in READ_EXTREME_ANALYSIS_INPUT **";

  // No curve in the run.
  CLEAR_CAPACITY_CURVE(CROSS_SECTION_CURVE);
  Reading r = read(kMinimal);
  EXPECT_EQ(r.istat, -1);
  ASSERT_GE(r.listing.size(), 3u);
  EXPECT_NE(std::find(r.listing.begin(), r.listing.end(), "     Extreme load conditions"), r.listing.end());
  EXPECT_EQ(std::vector<std::string>(r.listing.end() - 3, r.listing.end()),
            (std::vector<std::string>{"", header, insufficient}));

  // A tabulation curve of one usage factor.
  tabtest::Curve one = tabtest::ellipse_curve(0.0);
  one.usage = {1.0};
  one.allowable.resize(5);
  CapacityCurves& c = CROSS_SECTION_CURVE;
  c.NTENSION = 5;
  c.NUSAGE = 1;
  c.NANGLE = 100;
  c.EFFECTIVE_TENSION.resize(5);
  c.TRUE_TENSION.resize(5);
  c.USAGE_FACTOR.resize(1);
  c.ALLOWABLE_CURVATURE.resize(5, 1);
  c.POLAR_RADIUS.resize(2, 100);
  c.POLAR_USAGE.resize(2);
  c.POLAR_ANGLE.resize(100);
  for (int i = 1; i <= 5; ++i) {
    c.EFFECTIVE_TENSION(i) = one.effective[static_cast<std::size_t>(i - 1)];
    c.ALLOWABLE_CURVATURE(i, 1) = one.allowable[static_cast<std::size_t>(i - 1)];
  }
  c.USAGE_FACTOR(1) = 1.0;
  CAPACITY_CURVE(1, 5, c.EFFECTIVE_TENSION.span(), c.ALLOWABLE_CURVATURE.span(), c.USAGE_FACTOR.span(), 100,
                 c.POLAR_RADIUS.span(), c.POLAR_ANGLE.span(), c.POLAR_USAGE.span(), c.TENSION_NORMALISATION,
                 c.CURVATURE_NORMALISATION);
  r = read(kMinimal);
  EXPECT_EQ(r.istat, -1);
  EXPECT_EQ(r.listing.back(), insufficient);

  // A tabulation curve without a scale (all allowable curvatures 0).
  tabulation_curve();
  for (int k = 1; k <= c.NUSAGE; ++k)
    for (int i = 1; i <= c.NTENSION; ++i) c.ALLOWABLE_CURVATURE(i, k) = 0.0;
  CAPACITY_CURVE(c.NUSAGE, c.NTENSION, c.EFFECTIVE_TENSION.span(), c.ALLOWABLE_CURVATURE.span(),
                 c.USAGE_FACTOR.span(), c.NANGLE, c.POLAR_RADIUS.span(), c.POLAR_ANGLE.span(), c.POLAR_USAGE.span(),
                 c.TENSION_NORMALISATION, c.CURVATURE_NORMALISATION);
  EXPECT_EQ(c.CURVATURE_NORMALISATION, 0.0);
  r = read(kMinimal);
  EXPECT_EQ(r.istat, -1);
  EXPECT_EQ(r.listing.back(), insufficient);

  // A curve file that cannot be read: the curve reader's lines, then the
  // header alone.
  write_file(folder_.file("bad_curve.dat"), " 1\n");
  r = read("CROSS SECTION CAPACITY CURVE\nbad_curve.dat\n" + kMinimal);
  EXPECT_EQ(r.istat, -1);
  const std::vector<std::string> tail = {"",
                                         "     ** Error in routine READ_CC_CAPACITY_CURVE_DATAFILE **",
                                         "     File name.....: " + folder_.file("bad_curve.dat"),
                                         "     Read error in line     1 on cross section capacity file",
                                         "     Value not accepted: number of tension levels must be at least 2",
                                         "",
                                         header};
  EXPECT_EQ(std::vector<std::string>(r.listing.end() - 7, r.listing.end()), tail);
}

// ---- listing -----------------------------------------------------------------------------

TEST_F(ExtremeInputReader, ListingIsTheFortranLayout) {
  const std::string long_name = "a_condition_name_that_is_longer_than_eighty_characters_and_is_cut_in_the_print_out_here";
  const std::string text =
      "** extreme analysis input\nGENERIC EXTREME OUTPUT FILE\nresults\nANALYSIS TIME WINDOW\n100.5 3600.0\n"
      "TENSION CONVERSION FACTOR\n1000.0\ncurvature conversion factor\n0.5\nZERO UTILISATION CRITERION\n0.02\n"
      "STATISTICAL EXTREME RESPONSE ESTIMATION\n10800.0 0.9\nEXTREME LOAD CASES\nCurv_Y_1\ncurv z 1\nTension_1\n"
      "end extreme load cases\nCASE\nZERO\n\nTENSION_2\nEXTREME CONDITIONS\nsea_state_01\n" + long_name +
      "\nEND EXTREME CONDITIONS\nCROSS SECTION CAPACITY CURVE\ncurve.dat\nEND\n";
  const Reading r = read(text);
  ASSERT_EQ(r.istat, 0);
  std::string expected = tabtest::golden_text("extreme_input_listing.log");
  const std::string placeholder = "<folder>";
  expected.replace(expected.find(placeholder), placeholder.size(), folder_.path());
  EXPECT_EQ(r.listing, split_lines(expected));

  // The print-out alone, as other steps write it.
  const std::vector<std::string> printout = unit_lines([](int unit) { PRINT_EXTREME_ANALYSIS_INPUT(unit); });
  const std::vector<std::string> lines = split_lines(expected);
  EXPECT_EQ(printout, std::vector<std::string>(lines.begin() + 7, lines.begin() + 7 + 38));
}

// ---- the shipped example ---------------------------------------------------------------

TEST(ExtremeInputExample, ShippedExampleIsReadWithItsCapacityCurve) {
  ScratchFolder f;
  for (const char* name : {"extreme_analysis.inp", "riser_extreme_input.dat", "riser_capacity_curve.dat"})
    fs::copy_file(std::string(TAVRIN_SOURCE_DIR) + "/examples/" + name, f.file(name));
  const TavrinRun run = run_tavrin(f, "-b extreme_analysis.inp");
  EXPECT_EQ(run.exit_status, 0);
  const std::vector<std::string> status = split_lines(read_file(f.file("Tavrin_Manager_status.txt")));
  ASSERT_GE(status.size(), 2u);
  EXPECT_EQ(status[0], "NORMAL  :   Read main input file");
  EXPECT_EQ(status[1], "NORMAL  :   Read extreme analysis data from file");
  const std::string listing = read_file(f.file("tavrin.log"));
  EXPECT_NE(listing.find("     Extreme value estimation.....: Statistical\n"), std::string::npos);
  EXPECT_NE(listing.find("     Capacity curve input file.: riser_capacity_curve.dat\n"), std::string::npos);
}

}  // namespace
