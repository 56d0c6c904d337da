// Tests of the histogram-to-time-series converter: the listing and the
// generated conditions file against the gfortran oracle (golden
// long_term_layouts.txt), the series pairs read back (each bin's series
// holds ten cycles of the bin's curvature range about its axis; weighted by
// the bin's probability over a year they give the bin's cycles), the
// generated conditions read by the conditions reader, and the failures.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "fatigue/fatigue_conditions.h"
#include "fatigue/histogram_conversion.h"
#include "fatigue/long_term_test_support.h"
#include "fatigue/rainflow.h"
#include "fatigue/stress_series.h"
#include "frame/captured_output.h"
#include "frame/record_files.h"
#include "frame/run_control.h"
#include "frame/scratch_folder.h"

namespace {

// Fixture that runs the converter inside a scratch folder set as the run folder. SetUp and
// TearDown both reset the progress level and the global fatigue conditions, so no test sees
// another's state. TearDown also blanks the folder again.
class HistogramConverter : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is fitted to 200 characters, the same width used for every file name handed to
    // the converter and the reader.
    RUN_CONTROL.FOLDER = rt::fit(dir.path(), 200);
    RUN_CONTROL.PROGRESS_LEVEL = 0;
    FATIGUE_CONDITIONS = FatigueConditions{};
  }
  void TearDown() override {
    RUN_CONTROL.FOLDER = std::string(200, ' ');
    RUN_CONTROL.PROGRESS_LEVEL = 0;
    FATIGUE_CONDITIONS = FatigueConditions{};
  }
  // istat starts at 99 so that a call which never sets it cannot pass for success (0) or failure
  // (-1); lines holds the listing unit's output and screen holds standard output.
  struct Run {
    int istat = 99;
    std::vector<std::string> lines, screen;
  };
  // Writes the text to histogram.dat, then runs the converter on the listing unit supplied by
  // unit_lines while capturing the screen. The name is passed without a folder, and the open-error
  // case shows the converter prefixes the run folder. isep is passed through: with 1 an
  // unrecognised identifier draws a warning first, with 0 it does not.
  Run convert(const std::string& text, int isep = 1) {
    write_file(dir.file("histogram.dat"), text);
    Run r;
    r.screen = test_support::stdout_lines([&] {
      r.lines = test_support::unit_lines(
          [&](int u) { HISTOGRAM_TO_TIMESERIES(12, u, isep, rt::fit("histogram.dat", 200), 6, r.istat); });
    });
    // Every call must leave the input, series and listing units closed, on failure as well as on
    // success.
    EXPECT_FALSE(rt::is_open(12) || rt::is_open(36) || rt::is_open(24) || rt::is_open(48));
    return r;
  }
  std::vector<std::string> file_lines(const std::string& name) const {
    return test_support::split_lines(read_file(dir.file(name)));
  }
  ScratchFolder dir;
};

// Bin lines hold cycles per year, minimum and maximum curvature, tension and direction in degrees,
// separated by blanks or commas. Lines starting with ** are skipped.
const char* const kTwoBins =
    "** two bins\n"
    "HISTOGRAM CONDITIONS\n"
    "2\n"
    "1000  -0.01  0.03  5.0E5  90.0\n"
    "3000, -0.02, 0.02, 6.0E5, 30.0\n"
    "END HISTOGRAM CONDITIONS\n"
    "END\n";

TEST_F(HistogramConverter, ListingAndConditionsFile) {
  const Run r = convert(kTwoBins);
  ASSERT_EQ(r.istat, 0);
  // C = 4000, Tp = 7884 s, dt = 78.84 s, ten periods; probabilities 0.25, 0.75.
  EXPECT_EQ(r.lines, ltt::oracle_section("histogram_listing"));
  EXPECT_EQ(file_lines("fatigue_condition.inp"), ltt::oracle_section("histogram_conditions_file"));
  // The key file names the four channels stored in each series, between the time and end markers.
  EXPECT_EQ(file_lines("Cycle_Class2.key"), (std::vector<std::string>{"time", "te", "cy", "cz", "end"}));
}

TEST_F(HistogramConverter, SeriesReadBackHoldTheBinsCycles) {
  ASSERT_EQ(convert(kTwoBins).istat, 0);
  struct Bin {
    int cycles;
    float kmin, kmax, tension, direction;
  };
  const Bin bins[] = {{1000, -0.01f, 0.03f, 5.0e5f, 90.0f}, {3000, -0.02f, 0.02f, 6.0e5f, 30.0f}};
  // The period is one 365-day year divided by all bins' cycles together, so it is the same for
  // both bins.
  const double tp = 3.1536e7 / 4000.0;
  for (int i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    const Bin& b = bins[i - 1];
    const std::string ts = dir.file("Cycle_Class" + std::to_string(i) + ".ts");
    int lrec = 0, st = 0;
    // The series file opens with 1000 samples per record, and records 2 to 5 hold time, tension
    // and the two curvature components.
    OPEN_EXDAF2(ts, 36, lrec, -1, st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(lrec, 1000);
    std::vector<float> t(1000), te(1000), cy(1000), cz(1000);
    RRAREC(2, 36, t, 1000, -1, st);
    RRAREC(3, 36, te, 1000, -1, st);
    RRAREC(4, 36, cy, 1000, -1, st);
    RRAREC(5, 36, cz, 1000, -1, st);
    rt::close(36);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(ltt::read_record_values(ts, 1000, 1, 0).size(), 0u);
    // Samples are a hundredth of a period apart, so 1000 samples span ten periods.
    EXPECT_FLOAT_EQ(t[1], static_cast<float>(tp / 100.0));
    EXPECT_NEAR(t[999], 999.0 * tp / 100.0, 1e-2);
    // The tension stays at the bin's value over the whole series.
    EXPECT_EQ(te[0], b.tension);
    EXPECT_EQ(te[999], b.tension);

    // The curvature along the bin's axis: starts at the mean, ranges from
    // the minimum to the maximum curvature; across it nothing moves.
    const double th = b.direction * M_PI / 180.0;
    std::vector<float> along(1000), across(1000);
    for (std::size_t k = 0; k < 1000; ++k) {
      // Rotating (cy, cz) by the bin direction splits the curvature into its part along and across
      // the axis. For bin 1 at 90 degrees, along is cz and across is -cy.
      along[k] = static_cast<float>(cy[k] * std::cos(th) + cz[k] * std::sin(th));
      across[k] = static_cast<float>(-cy[k] * std::sin(th) + cz[k] * std::cos(th));
    }
    EXPECT_NEAR(along[0], 0.5 * (b.kmin + b.kmax), 1e-7);
    for (float a : across) EXPECT_NEAR(a, 0.0, 1e-8);
    // Rainflow counting of the series along the axis: ten cycles of the
    // whole range, within the rounding of the sampled peaks.
    std::vector<float> tp_(1000), sr(1000);
    int ntp = 0, nr = 0;
    TURNING_POINTS(along, 1000, tp_, ntp);
    RAINFLOW_COUNT(3, tp_, ntp, sr, nr);
    int full = 0;
    for (int k = 0; k < nr; ++k)
      if (std::fabs(sr[static_cast<std::size_t>(k)] - (b.kmax - b.kmin)) < 1e-3 * (b.kmax - b.kmin)) ++full;
    EXPECT_GE(full, 9);
    EXPECT_LE(full, 10);
    // For bin 1: duration is 78840 s, and 10 / 78840 * 0.25 * 3.1536e7 = 1000 cycles per year.
    const double duration = 1000.0 * tp / 100.0;
    // Ten cycles per series duration, weighted by the probability over one
    // year, are the bin's cycles per year.
    EXPECT_NEAR(10.0 / duration * (b.cycles / 4000.0) * 3.1536e7, b.cycles, 1e-6 * b.cycles);
  }
}

TEST_F(HistogramConverter, GeneratedConditionsAreReadAsConditionsToAnalyse) {
  ASSERT_EQ(convert(kTwoBins).istat, 0);
  int st = 99;
  // Only the conditions read into FATIGUE_CONDITIONS matter here; the reader's listing is
  // discarded.
  test_support::unit_lines(
      [&](int u) { READ_FATIGUE_CONDITIONS(12, u, rt::fit("fatigue_condition.inp", 200), 1, 6, st); });
  ASSERT_EQ(st, 0);
  const FatigueConditions& fc = FATIGUE_CONDITIONS;
  ASSERT_EQ(fc.CONDITION_COUNT, 2);
  EXPECT_EQ(rt::trim(fc.GENERIC_NAME(1)), "Cycle_Class1");
  EXPECT_EQ(rt::trim(fc.GENERIC_NAME(2)), "Cycle_Class2");
  EXPECT_EQ(fc.ANALYSE_FLAG(2), 1);
  // Each probability is the bin's share of all cycles: 1000 / 4000 and 3000 / 4000.
  EXPECT_FLOAT_EQ(fc.PROBABILITY(1), 0.25f);
  EXPECT_FLOAT_EQ(fc.PROBABILITY(2), 0.75f);
}

TEST_F(HistogramConverter, ASecondBlockRewritesTheOutputs) {
  // The first block ends with its end line, while the second runs straight into END. The second
  // block has one bin, so its probability is 1.
  const Run r = convert(
      "HISTOGRAM CONDITIONS\n3\n1 0 1 1 0\n1 0 1 1 0\n2 0 1 1 0\nEND HISTOGRAM CONDITIONS\n"
      "HISTOGRAM CONDITIONS\n1\n5 0.0 0.01 1.0E5 0.0\nEND\n");
  ASSERT_EQ(r.istat, 0);
  const std::vector<std::string> cond = file_lines("fatigue_condition.inp");
  ASSERT_EQ(cond.size(), 20u);
  // The second block's single bin takes over the class 1 name, and its probability of 1 is written
  // in the file's fixed format.
  EXPECT_EQ(cond[14], "  1.000000000000");
  EXPECT_EQ(rt::trim(cond[15]), "Cycle_Class1");
  // The class 1 tension record now holds the second block's tension.
  const std::vector<float> te = ltt::read_record_values(dir.file("Cycle_Class1.ts"), 1000, 3, 1);
  EXPECT_EQ(te, std::vector<float>{1.0e5f});
  // The third bin's files of the first block stay as they were.
  EXPECT_TRUE(std::filesystem::exists(dir.file("Cycle_Class3.ts")));
}

TEST_F(HistogramConverter, OnlyEndWritesTheBannerAndSucceeds) {
  // With no block, only the seven-line banner reaches the listing and no conditions file is
  // written.
  const Run r = convert("END\n");
  EXPECT_EQ(r.istat, 0);
  EXPECT_EQ(r.lines.size(), 7u);
  EXPECT_FALSE(std::filesystem::exists(dir.file("fatigue_condition.inp")));
}

// Every case must fail with -1, end the listing with the expected lines and print nothing at
// progress level 0. All cases share one scratch folder.
TEST_F(HistogramConverter, Failures) {
  const std::string header = "     ** Error in routine HISTOGRAM TO TIMESERIES **";
  auto read_error = [&](int line) {
    return std::vector<std::string>{"", header, rt::format("(5X,A,I5,A)", "Read error in line ", line, " on input file"),
                                    "     File name.....: histogram.dat"};
  };
  struct Case {
    const char* name;
    std::string text;
    int isep;
    std::vector<std::string> tail;
  };
  std::vector<std::string> warned{"", "     ** Warning in routine HISTOGRAM TO TIMESERIES **",
                                  "     Unkown data group Identifier: ",
                                  "     Specified identifier: " + rt::fit("HISTOGRAM DATA", 80), ""};
  const std::vector<std::string> e2 = read_error(2);
  warned.insert(warned.end(), e2.begin(), e2.end());
  const std::string no_group = "     Line names no data group of the histogram input";
  warned.push_back(no_group);
  auto with = [](std::vector<std::string> v, const std::string& extra) {
    v.push_back(extra);
    return v;
  };
  const std::string kNoCycle =
      "     Value not accepted: no bin holds a cycle: give at least one bin a number of cycles per year above 0";
  const Case cases[] = {
      {"more bins than conditions", "HISTOGRAM CONDITIONS\n10001\n", 1,
       with(read_error(2), "     Limit exceeded: at most 10000 bins (one short-term condition each)")},
      {"more cycles than the listing shows", "HISTOGRAM CONDITIONS\n5\n"
       "2000000000 0 1 1 0\n2000000000 0 1 1 0\n2000000000 0 1 1 0\n2000000000 0 1 1 0\n2000000000 0 1 1 0\n", 1,
       with(read_error(7), "     Limit exceeded: at most 9999999999 cycles per year in all bins")},
      {"unrecognised line, separate file", "** x\nHistogram data\nEND\n", 1, warned},
      {"unrecognised line without warning", "** x\nHistogram data\nEND\n", 0, with(read_error(2), no_group)},
      {"blank line", "\nEND\n", 0, with(read_error(1), no_group)},
      // A bin line beyond the number of bins of its block: the line of that
      // number is named.
      {"bin beyond the number of bins", "HISTOGRAM CONDITIONS\n1\n1 0 1 1 0\n2 0 1 1 0\nEND\n", 0,
       with(with(read_error(4), no_group),
            "     It follows the last bin of the block of line 1, whose number of bins (1) is given on line 2")},
      {"end of file before END", "HISTOGRAM CONDITIONS\n1\n1 0 1 1 0\n", 1, read_error(4)},
      {"four values on a bin line", "HISTOGRAM CONDITIONS\n1\n1 0 1 1\nEND\n", 1,
       with(read_error(3), "     Value not accepted: 5 values expected, 4 found")},
      {"a count that is not whole", "HISTOGRAM CONDITIONS\n1\n1.5 0 1 1 0\nEND\n", 1,
       with(read_error(3), "     Value not accepted: 1.5 (value 1 of the line) is not an integer")},
      {"negative cycles", "HISTOGRAM CONDITIONS\n2\n5 0 1 1 0\n-1 0 1 1 0\n", 1,
       with(read_error(4),
            "     Value not accepted: -1 (value 1 of the line) is negative: a bin holds 0 or more cycles per year")},
      {"negative bins", "HISTOGRAM CONDITIONS\n-3\n", 1,
       with(read_error(2), "     Value not accepted: -3 (value 1 of the line) is negative: a block holds 0 or more bins")},
      {"no cycles", "HISTOGRAM CONDITIONS\n2\n0 0 1 1 0\n0 0 1 1 0\nEND\n", 1, with(read_error(4), kNoCycle)},
      {"no bins", "HISTOGRAM CONDITIONS\n0\nEND\n", 1, with(read_error(2), kNoCycle)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Run r = convert(c.text, c.isep);
    EXPECT_EQ(r.istat, -1);
    ASSERT_GE(r.lines.size(), c.tail.size());
    EXPECT_EQ(ltt::lines_from(r.lines, r.lines.size() - c.tail.size(), c.tail.size()), c.tail);
    EXPECT_TRUE(r.screen.empty());
    // A count beyond its limit is refused before the first file is written.
    if (c.tail.back().rfind("     Limit exceeded", 0) == 0) {
      EXPECT_FALSE(std::filesystem::exists(dir.file("Cycle_Class1.ts"))) << "no series file";
      EXPECT_FALSE(std::filesystem::exists(dir.file("fatigue_condition.inp"))) << "no conditions file";
    }
  }

  // A missing file; in an interactive run the lines also go to the screen,
  // and a read error shows the file name there.
  RUN_CONTROL.PROGRESS_LEVEL = 1;
  Run r;
  r.screen = test_support::stdout_lines([&] {
    r.lines = test_support::unit_lines(
        [&](int u) { HISTOGRAM_TO_TIMESERIES(12, u, 1, rt::fit("missing.dat", 200), 6, r.istat); });
  });
  EXPECT_EQ(r.istat, -1);
  const std::vector<std::string> open_error{"", header, "     Open error of input fatigue data file",
                                            "     File name.....: " + dir.file("missing.dat"),
                                            "     Reason........: No such file or directory"};
  // The open error takes the last five listing lines. The reason text comes from the system's
  // message for a missing file.
  EXPECT_EQ(ltt::lines_from(r.lines, r.lines.size() - 5, 5), open_error);
  EXPECT_EQ(r.screen, open_error);
  const Run bad = convert("HISTOGRAM CONDITIONS\nmany\n");
  // On the screen the file name comes before the read error line, the reverse of the listing's
  // order.
  EXPECT_EQ(bad.screen, (std::vector<std::string>{"", header, "     File name.....: histogram.dat",
                                                  "     Read error in line     2 on input file",
                                                  "     Value not accepted: many (value 1 of the line) is not an integer"}));
}

}  // namespace
