// Tests of the extreme load combination: the class envelope kernel against
// hand values (interpolated classes in both directions, the top and bottom
// limits, accumulation over calls, equal limits), the plot file of two
// load cases over two conditions in the layout gfortran prints from the
// same edit lists with an envelope found by its own class search
// (oracle/extreme_analysis_layouts.f90), a constant tension, and the error
// reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "extreme_analysis_test_support.h"
#include "frame/captured_output.h"
#include "runtime/runtime.h"
#include "tabulation/extreme_input.h"
#include "tabulation/extreme_load_combination.h"

namespace {

using test_support::split_lines;
using test_support::unit_lines;

// ---- class envelope -------------------------------------------------------------------

struct Envelope {
  std::vector<float> ymin, ymax;
  std::vector<int> count;
  explicit Envelope(int nc) : ymin(static_cast<std::size_t>(nc), 0.0f), ymax(ymin), count(ymin.size(), 0) {}
  void add(const std::vector<float>& x, const std::vector<float>& y, const std::vector<float>& lim) {
    CLASS_ENVELOPE(x, y, static_cast<int>(x.size()), static_cast<int>(ymin.size()), lim, ymin, ymax, count);
  }
};

// Ten classes of width 1 from 0 to 10.
std::vector<float> unit_limits() {
  std::vector<float> lim;
  for (int m = 0; m <= 10; ++m) lim.push_back(static_cast<float>(m));
  return lim;
}

TEST(ClassEnvelope, SamplesAndTheClassesTheyStepOver) {
  struct Entry {
    int cls;  // 1-based
    float ymin, ymax;
    int count;
  };
  struct Case {
    std::string name;
    std::vector<float> x, y;
    std::vector<Entry> filled;  // every other class stays empty
  };
  const Case cases[] = {
      // Class 1 to class 4: classes 2 and 3 get the line 1 + (x - 0.5) at
      // their centres 1.5 and 2.5.
      {"upwards over two classes", {0.5f, 3.5f}, {1, 4}, {{1, 1, 1, 1}, {2, 2, 2, 1}, {3, 3, 3, 1}, {4, 4, 4, 1}}},
      // Class 6 down to class 2: 5, 4, 3 at centres 4.5, 3.5, 2.5 on the
      // line 2 + 2 (x - 1.5).
      {"downwards over three classes",
       {5.5f, 1.5f},
       {10, 2},
       {{2, 2, 2, 1}, {3, 4, 4, 1}, {4, 6, 6, 1}, {5, 8, 8, 1}, {6, 10, 10, 1}}},
      {"neighbouring classes add nothing", {1.2f, 2.7f, 1.9f}, {5, -1, 3}, {{2, 3, 5, 2}, {3, -1, -1, 1}}},
      // A limit belongs to the class above it; the top limit and values
      // beyond it to the last class, values below the first limit to the
      // first class.
      {"limits and values outside them",
       {3.0f, 10.0f, 12.0f, -2.0f},
       {1, 2, 3, 4},
       {{4, 1, 1, 1}, {10, 2, 3, 2}, {1, 4, 4, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Envelope e(10);
    if (c.name == "limits and values outside them") {
      // Without interpolation between far classes: one sample per call.
      for (std::size_t i = 0; i < c.x.size(); ++i) e.add({c.x[i]}, {c.y[i]}, unit_limits());
    } else {
      e.add(c.x, c.y, unit_limits());
    }
    Envelope want(10);
    for (const Entry& f : c.filled) {
      want.ymin[static_cast<std::size_t>(f.cls - 1)] = f.ymin;
      want.ymax[static_cast<std::size_t>(f.cls - 1)] = f.ymax;
      want.count[static_cast<std::size_t>(f.cls - 1)] = f.count;
    }
    EXPECT_EQ(e.ymin, want.ymin);
    EXPECT_EQ(e.ymax, want.ymax);
    EXPECT_EQ(e.count, want.count);
  }
}

// A second series (another condition) only widens the classes the first
// filled, its first sample included; equal limits put every sample in the
// last class; no sample changes nothing.
TEST(ClassEnvelope, AccumulatesOverCallsAndEqualLimits) {
  Envelope e(10);
  e.add({0.5f, 2.5f}, {1, 3}, unit_limits());  // classes 1, 2 (2.0 interpolated), 3
  e.add({2.2f, 0.1f}, {7, -5}, unit_limits());  // class 3 first, then 2 (at 1.5: 7 - 12 * 0.7 / 2.1 = 3) and 1
  EXPECT_EQ(e.count, (std::vector<int>{2, 2, 2, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_FLOAT_EQ(e.ymin[0], -5.0f);
  EXPECT_FLOAT_EQ(e.ymax[0], 1.0f);
  EXPECT_FLOAT_EQ(e.ymin[1], 2.0f);
  EXPECT_FLOAT_EQ(e.ymax[1], 3.0f);
  EXPECT_FLOAT_EQ(e.ymin[2], 3.0f);
  EXPECT_FLOAT_EQ(e.ymax[2], 7.0f);

  Envelope flat(4);
  flat.add({5, 5, 5}, {2, -1, 4}, std::vector<float>(5, 5.0f));
  EXPECT_EQ(flat.count, (std::vector<int>{0, 0, 0, 3}));
  EXPECT_EQ(flat.ymin, (std::vector<float>{0, 0, 0, -1}));
  EXPECT_EQ(flat.ymax, (std::vector<float>{0, 0, 0, 4}));

  Envelope none(2);
  none.add({}, {}, {0, 1, 2});
  EXPECT_EQ(none.count, (std::vector<int>{0, 0}));
}

// ---- the plot file ------------------------------------------------------------------

class ExtremeLoadCombination : public xtest::ExtremeFolder {
 protected:
  void SetUp() override {
    xtest::ExtremeFolder::SetUp();
    xtest::Response c1;
    c1.t = xtest::times(4, 1.0f);
    c1.add("ky", {1, 2, 3, 4});
    c1.add("kz", {-1, 0.5f, 2, -3});
    c1.add("ten", {0, 2.5f, 7.5f, 10});
    xtest::write_response(file("c1"), c1);
    xtest::Response c2;
    c2.t = xtest::times(3, 1.0f);
    c2.add("ky", {5, 6, 7});
    c2.add("kz", {1, -1, 0.25f});
    c2.add("ten", {20, 30, 25});
    xtest::write_response(file("c2"), c2);
  }
  int run(const std::vector<int>& sel, std::vector<std::string>& listing) {
    int istat = 99;
    listing = unit_lines(
        [&](int unit) { EXTREME_LOAD_COMBINATION(static_cast<int>(sel.size()), sel, unit, istat); });
    return istat;
  }
};

TEST_F(ExtremeLoadCombination, PlotIsTheFortranLayout) {
  xtest::set_input({{"ky", "kz", "ten"}, {"ZERO", "kz", "ten"}}, {"c1", "c2"});
  std::vector<std::string> listing;
  ASSERT_EQ(run({2, 1}, listing), 0);
  EXPECT_TRUE(listing.empty());
  EXPECT_EQ(split_lines(read_file(file("extreme_loading.plo"))), tabtest::golden_lines("extreme_loading.plo"));
}

// Hand values of the plot: the classes of 0.3 from 0 to 30; class 1 holds
// the first sample of c1 (tension 0), the step from 0 to 2.5 fills classes
// 2 to 8, the classes between the two conditions' ranges (10 to 20) stay 0.
TEST_F(ExtremeLoadCombination, EnvelopeHandValues) {
  xtest::set_input({{"ky", "ZERO", "ten"}}, {"c1", "c2"});
  std::vector<std::string> listing;
  ASSERT_EQ(run({1}, listing), 0);
  const std::vector<std::string> plot = split_lines(read_file(file("extreme_loading.plo")));
  ASSERT_EQ(plot.size(), 26u);
  std::vector<float> centre(100), ymin(100), ymax(100);
  ASSERT_TRUE(rt::read_list(plot[12], centre).ok());
  ASSERT_TRUE(rt::read_list(plot[13], ymin).ok());
  ASSERT_TRUE(rt::read_list(plot[16], ymax).ok());
  EXPECT_FLOAT_EQ(centre[0], 0.15f);
  EXPECT_FLOAT_EQ(centre[99], 29.85f);
  EXPECT_EQ(ymin[0], 1.0f);
  EXPECT_FLOAT_EQ(ymin[1], 1.0f + 0.45f / 2.5f);  // the line 1 + x / 2.5 at 0.45
  for (int m = 35; m <= 66; ++m) EXPECT_EQ(ymax[static_cast<std::size_t>(m - 1)], 0.0f) << "class " << m;
  EXPECT_EQ(ymin[99], 6.0f);  // c2's tension 30 lies in the last class
  EXPECT_EQ(plot[0], "extreme loading/capacity curve, load case no    1");
  EXPECT_EQ(plot[1], "           5           5           9");
}

// A constant tension: 101 equal limits, every sample in class 100, all
// centres that tension.
TEST_F(ExtremeLoadCombination, ConstantTension) {
  xtest::Response r;
  r.t = xtest::times(3, 1.0f);
  r.add("ky", {1, 3, 2});
  r.add("ten", {40, 40, 40});
  xtest::write_response(file("flat"), r);
  xtest::set_input({{"ky", "ZERO", "ten"}}, {"flat", "flat"});
  std::vector<std::string> listing;
  ASSERT_EQ(run({1}, listing), 0);
  const std::vector<std::string> plot = split_lines(read_file(file("extreme_loading.plo")));
  ASSERT_EQ(plot.size(), 26u);
  std::vector<float> centre(100), ymin(100), ymax(100);
  ASSERT_TRUE(rt::read_list(plot[12], centre).ok());
  ASSERT_TRUE(rt::read_list(plot[13], ymin).ok());
  ASSERT_TRUE(rt::read_list(plot[16], ymax).ok());
  EXPECT_EQ(centre, std::vector<float>(100, 40.0f));
  std::vector<float> want_min(100, 0.0f), want_max(100, 0.0f);
  want_min[99] = 1.0f;
  want_max[99] = 3.0f;
  EXPECT_EQ(ymin, want_min);
  EXPECT_EQ(ymax, want_max);
}

// The resultant curvature is taken in single precision: components of
// 1e19 and 0 give 1e19 in the envelope; 1.5e19 in both, whose sum of
// squares lies beyond the single-precision range, give no resultant: the
// combination stops, naming condition, load case, sample and time.
TEST_F(ExtremeLoadCombination, ResultantCurvatureBeyondSinglePrecision) {
  xtest::Response r;
  r.t = xtest::times(3, 1.0f);
  r.add("ky", {1, 1.0e19f, 1.5e19f});
  r.add("kz", {0, 0, 1.5e19f});
  r.add("ten", {10, 20, 30});
  xtest::write_response(file("huge"), r);
  xtest::set_input({{"ky", "ZERO", "ten"}, {"ky", "kz", "ten"}}, {"huge"});
  std::vector<std::string> listing;
  ASSERT_EQ(run({1}, listing), 0);
  const std::vector<std::string> plot = split_lines(read_file(file("extreme_loading.plo")));
  ASSERT_EQ(plot.size(), 26u);
  std::vector<float> ymax(100);
  ASSERT_TRUE(rt::read_list(plot[16], ymax).ok()) << plot[16];
  EXPECT_NE(std::find(ymax.begin(), ymax.end(), 1.0e19f), ymax.end());
  EXPECT_EQ(ymax[99], 1.5e19f);

  EXPECT_EQ(run({2}, listing), -1);
  EXPECT_EQ(listing, (std::vector<std::string>{"", "     ** Error in routine EXTREME_LOAD_COMBINATION **",
                                               "     Resultant curvature that is not a finite number",
                                               "     Condition.....: huge", "     Load case.....:        2",
                                               "     Sample........:        3", "     Time..........: 0.200000E+01"}));
}

TEST_F(ExtremeLoadCombination, ErrorsWriteNoPlot) {
  const std::string header = "     ** Error in routine EXTREME_LOAD_COMBINATION **";
  write_file(file("empty.key"), "END\n");
  struct Fault {
    std::string name;
    std::vector<std::string> conditions;
    std::string y;
    std::vector<std::string> lines;
  };
  const Fault faults[] = {
      {"missing key file of the second condition",
       {"c1", "missing"},
       "ky",
       {"", header, "     Open error of global response key file", "     File name.....: " + file("missing.key"),
        "     Reason........: No such file or directory"}},
      {"key file without identifiers",
       {"empty"},
       "ky",
       {"", header, "     Empty global response data file", "     File name.....: " + file("empty.key"),
        "     Line number...:     1",
        "     The key file names no series: line 1 names the time record, each line after it the next series, up "
        "to a line END"}},
      {"unknown identifier in the second pass",
       {"c1"},
       "KY",
       {"", "     ** Error in routine RTSDAF **", "     Response identifier not found", "     File unit.....:    81",
        "     Identifier....: KY", "     File name.....: " + file("c1.ts"),
        "     Key file......: " + file("c1.key"), "", "     ** Error in routine ZRTSDAF **", "", header,
        "     Error reading global response timeseries file"}},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.name);
    xtest::set_input({{f.y, "ZERO", "ten"}}, f.conditions);
    std::vector<std::string> listing;
    EXPECT_EQ(run({1}, listing), -1);
    EXPECT_EQ(listing, f.lines);
    EXPECT_FALSE(std::filesystem::exists(file("extreme_loading.plo")));
  }
}

}  // namespace
