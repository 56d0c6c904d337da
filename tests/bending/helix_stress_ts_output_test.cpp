// helix_stress_ts_output_test.cpp - the written forms of one helix element
// stress history: plot blocks, minimum/maximum table and column file in the
// layouts gfortran writes from their edit lists, and the switches that turn
// each form off.
#include "bending/helix_stress_ts_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bending/helix_analyses_test_support.h"
#include "bending/helix_stress_series.h"
#include "frame/scratch_folder.h"
#include "runtime/runtime.h"

namespace {

// A history of three steps with positive, negative and zero values of
// every series (the same numbers as the gfortran layout program).
const std::vector<double> kTime{0.0, 0.5, 1.0}, kAxf{1.0e6, 1.25e6, 0.8e6};
const std::vector<double> kCurv2{0.0, 2.5e-3, -1.0e-3}, kCurv3{0.0, -1.5e-3, 4.0e-3};

void fill_series(int n = 3) {
  int istat = -5;
  HELIX_STRESS_SERIES_ALLOCATE(n, istat);
  ASSERT_EQ(istat, 0);
  HelixStressSeries& h = HELIX_STRESS_SERIES;
  const double sax[] = {9.7e7, 1.2e8, 8.1e7}, sba[] = {-1.18e6, -1.4e6, -9.5e5}, sb[] = {0.0, 5.5e5, -2.2e6};
  const double sf[] = {0.0, -1.87e7, 3.3e7}, fric[] = {2449.4, 2800.1, 2100.25};
  const double kr[] = {0.0, 2.9e-3, -4.12e-3}, kdir[] = {0.0, -0.54, 1.3};
  for (int i = 1; i <= n; ++i) {
    h.SAX(i) = sax[i - 1];
    h.SBA(i) = sba[i - 1];
    h.SB(i) = sb[i - 1];
    h.SF(i) = sf[i - 1];
    h.FRIC(i) = fric[i - 1];
    h.KR(i) = kr[i - 1];
    h.KDIR(i) = kdir[i - 1];
  }
}

// What the calls of BODY write to the plot (81), listing (82) and column
// file (83) units.
struct Written {
  std::string plot, listing, data;
};

template <class Body>
Written write_forms(Body&& body) {
  ScratchFolder dir;
  rt::OpenOptions replace;
  replace.status = rt::OpenStatus::Replace;
  EXPECT_EQ(rt::open(81, dir.file("p"), replace), 0);
  EXPECT_EQ(rt::open(82, dir.file("l"), replace), 0);
  EXPECT_EQ(rt::open(83, dir.file("d"), replace), 0);
  body();
  rt::close(81);
  rt::close(82);
  rt::close(83);
  return {read_file(dir.file("p")), read_file(dir.file("l")), read_file(dir.file("d"))};
}

class HelixStressTsOutput : public ::testing::Test {
 protected:
  void TearDown() override { HELIX_STRESS_SERIES_FREE(); }
};

// The first position of a plot file (axisymmetric and curvature blocks,
// seven position blocks, table, column file) and a later one (plot
// switches 2: position blocks and table only, no column file), against the
// files gfortran writes from the same edit lists and records.
TEST_F(HelixStressTsOutput, LayoutsOfEveryFormMatchGfortran) {
  fill_series();
  const Written w = write_forms([] {
    HELIX_STRESS_TS_OUTPUT(3, 81, 1, 0.5, 1, kCurv2, kCurv3, kTime, kAxf, 82, 83);
    HELIX_STRESS_TS_OUTPUT(3, 81, 2, 0.5, 2, kCurv2, kCurv3, kTime, kAxf, 82, 0);
  });
  EXPECT_EQ(w.plot, hat::golden("helix_ts_output_layout.plo"));
  EXPECT_EQ(w.listing, hat::golden("helix_ts_output_layout.lis"));
  EXPECT_EQ(w.data, hat::golden("helix_ts_output_layout.dat"));
  // 3 + 3 + 7 blocks, then 7.
  const std::vector<hat::Block> blocks = hat::read_blocks(w.plot);
  ASSERT_EQ(blocks.size(), 20u);
  EXPECT_EQ(blocks[13].title, "   28.6478882      *.");
  // The curvature axis in degrees, double precision: -0.54 rad.
  ASSERT_EQ(blocks[7].curves[0].y.size(), 3u);
  EXPECT_DOUBLE_EQ(blocks[7].curves[0].y[1], -0.54 * 57.29577791868205);
}

// A unit below 1 switches its form off: the second call of the analyses
// (plot unit 0, the result-interface file as listing, no column file)
// writes the table alone.
TEST_F(HelixStressTsOutput, UnitsBelowOneSwitchFormsOff) {
  fill_series();
  const Written w = write_forms([] { HELIX_STRESS_TS_OUTPUT(3, 0, 1, 0.5, 1, kCurv2, kCurv3, kTime, kAxf, 82, 0); });
  EXPECT_EQ(w.plot, "");
  EXPECT_EQ(w.data, "");
  const std::vector<std::string> table = hat::lines_of(hat::golden("helix_ts_output_layout.lis"));
  EXPECT_EQ(hat::lines_of(w.listing), std::vector<std::string>(table.begin(), table.begin() + 8));
  const Written none =
      write_forms([] { HELIX_STRESS_TS_OUTPUT(3, -1, 1, 0.5, 1, kCurv2, kCurv3, kTime, kAxf, 0, -2); });
  EXPECT_EQ(none.plot + none.listing + none.data, "");
}

// One step: one point per curve, minimum and maximum alike, 13 lines of
// column file; a count of 0 writes nothing.
TEST_F(HelixStressTsOutput, SingleStepAndEmptyHistory) {
  fill_series(1);
  const Written w = write_forms([] { HELIX_STRESS_TS_OUTPUT(1, 81, 1, 0.5, 1, kCurv2, kCurv3, kTime, kAxf, 82, 83); });
  for (const hat::Block& b : hat::read_blocks(w.plot))
    for (const hat::Curve& c : b.curves) {
      EXPECT_EQ(c.n, 1);
      EXPECT_EQ(c.x.size(), 1u);
      EXPECT_EQ(c.y.size(), 1u);
    }
  const std::vector<std::string> listing = hat::lines_of(w.listing);
  ASSERT_EQ(listing.size(), 8u);
  EXPECT_EQ(listing[2], "       tsa       0.9700E+08  0.9700E+08");
  EXPECT_EQ(listing[7], "       total     0.9582E+08  0.9582E+08");
  EXPECT_EQ(hat::lines_of(w.data).size(), 13u);
  const Written none =
      write_forms([] { HELIX_STRESS_TS_OUTPUT(0, 81, 1, 0.5, 1, kCurv2, kCurv3, kTime, kAxf, 82, 83); });
  EXPECT_EQ(none.plot + none.listing + none.data, "");
}

}  // namespace
