// short_term_plot_test.cpp - the debug stress plot of one short-term
// fatigue location: the twelve blocks of three steps against the
// list-directed writes of tests/fatigue/oracle/short_term_oracle.f90
// (gfortran, section F), the switches of the first four blocks, and a plot
// of no steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bending/helix_stress_series.h"
#include "fatigue/short_term_plot_curves.h"
#include "fatigue_test_support.h"
#include "frame/captured_output.h"

namespace {

class DebugPlot : public ::testing::Test {
 protected:
  void SetUp() override {
    int istat = 99;
    HELIX_STRESS_SERIES_ALLOCATE(3, istat);
    ASSERT_EQ(istat, 0);
    const double kr[3] = {0.01, -0.0206, 0.0304}, kdir[3] = {0.0, 0.3, -0.2};
    for (int i = 1; i <= 3; ++i) {
      HELIX_STRESS_SERIES.KR(i) = kr[i - 1];
      HELIX_STRESS_SERIES.KDIR(i) = kdir[i - 1];
    }
  }
  void TearDown() override { HELIX_STRESS_SERIES_FREE(); }
  std::vector<std::string> plot(int n, int iaxi, int icurv) {
    return test_support::unit_lines(
        [&](int unit) { ST_FPROS_PLOT(n, time, unit, iaxi, 2, 0.7853982f, icurv, y, z, sax, sba, sb2, sf); });
  }
  std::vector<float> time{0.0f, 0.5f, 1.0f}, y{0.01f, -0.02f, 0.03f}, z{0.0f, 0.005f, -0.005f},
      sax{100.0f, 101.0f, 102.0f}, sba{1.0f, 2.0f, 3.0f}, sb2{-5.0f, 5.0f, -5.0f}, sf{0.5f, -0.5f, 0.25f};
};

TEST_F(DebugPlot, TwelveBlocksMatchTheLayout) {
  EXPECT_EQ(plot(3, 1, 1), test_support::split_lines(fatt::golden("short_term_F.txt")));
}

TEST_F(DebugPlot, SwitchesLeaveOutTheFirstBlocks) {
  const std::vector<std::string> all = test_support::split_lines(fatt::golden("short_term_F.txt"));
  // Block 1 has 1 + 1 + 3 * 3 + 7 lines, blocks 2 to 4 each 1 + 1 + 3 + 3.
  const std::vector<std::string> no_axi(all.begin() + 18, all.end());
  const std::vector<std::string> none(all.begin() + 18 + 24, all.end());
  EXPECT_EQ(plot(3, 0, 1), no_axi);
  EXPECT_EQ(plot(3, 0, 0), none);
  EXPECT_EQ(none[0], " curvature *.");
}

TEST_F(DebugPlot, NoStepsGiveEmptyValueRecords) {
  const std::vector<std::string> lines = plot(0, 1, 1);
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[2], "           0");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "");
  // Every record of the plot stays: one line per count and value record.
  EXPECT_EQ(lines.size(), test_support::split_lines(fatt::golden("short_term_F.txt")).size());
  EXPECT_EQ(lines.back(), " Total helix stress");
}

}  // namespace
