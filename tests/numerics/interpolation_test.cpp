// interpolation_test.cpp - straight lines and chord slopes, the table
// searches (ascending, descending, constant, short tables), table
// interpolation with extrapolation along the end segments, the inverse
// interpolation in a two-dimensional table, the running trapezoidal
// integral, the grids and the dimension errors of EDPAR and EDMPAR.
#include "numerics/interpolation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "frame/captured_output.h"

namespace {

using test_support::unit_lines;

TEST(LinearInterpolate, InterpolatesAndExtrapolates) {
  EXPECT_FLOAT_EQ(LINEAR_INTERPOLATE(1.0f, 10.0f, 3.0f, 30.0f, 2.0f), 20.0f);
  EXPECT_FLOAT_EQ(LINEAR_INTERPOLATE(1.0f, 10.0f, 3.0f, 30.0f, 5.0f), 50.0f);
  EXPECT_FLOAT_EQ(LINEAR_INTERPOLATE(1.0f, 10.0f, 3.0f, 30.0f, 0.0f), 0.0f);
  EXPECT_DOUBLE_EQ(LINEAR_INTERPOLATE_R8(3.0, 30.0, 1.0, 10.0, 2.5), 25.0);
  EXPECT_DOUBLE_EQ(LINEAR_INTERPOLATE_R8(0.0, 1.0, 1.0, 3.0, -1.0), -1.0);
  EXPECT_FLOAT_EQ(LINE_SLOPE(1.0f, 2.0f, 3.0f, 8.0f), 3.0f);
  EXPECT_DOUBLE_EQ(LINE_SLOPE_R8(3.0, 8.0, 1.0, 2.0), 3.0);
  // Equal abscissae are not guarded: no finite result.
  EXPECT_FALSE(std::isfinite(LINEAR_INTERPOLATE(1.0f, 1.0f, 1.0f, 2.0f, 1.5f)));
}

TEST(TableLocate, AscendingDescendingAndConstantTables) {
  struct Case {
    std::vector<double> table;
    double x;
    int j;
  };
  const std::vector<double> up = {1, 2, 3}, down = {3, 2, 1}, flat = {2, 2, 2};
  const Case cases[] = {
      {up, 0.5, 0},   {up, 1.0, 1},   {up, 2.5, 2},   {up, 3.0, 3},   {up, 7.0, 3},
      {down, 3.5, 0}, {down, 3.0, 1}, {down, 1.5, 2}, {down, 1.0, 3}, {down, 0.0, 3},
      {flat, 2.5, 0}, {flat, 2.0, 3}, {flat, 1.0, 3},                       // searched as descending
      {{5.0}, 4.0, 1}, {{5.0}, 5.0, 1}, {{5.0}, 6.0, 0},                    // one entry
      {up, std::numeric_limits<double>::quiet_NaN(), 3},
  };
  for (const Case& c : cases) {
    int j = -9;
    TABLE_LOCATE_R8(c.table, static_cast<int>(c.table.size()), c.x, j);
    EXPECT_EQ(j, c.j) << "x = " << c.x;
    std::vector<int> itable(c.table.begin(), c.table.end());
    if (c.x == std::floor(c.x)) {
      j = -9;
      TABLE_LOCATE_INT(itable, static_cast<int>(itable.size()), static_cast<int>(c.x), j);
      EXPECT_EQ(j, c.j) << "k = " << c.x;
    }
  }
  int j = -9;
  TABLE_LOCATE_R8(up, 0, 2.0, j);
  EXPECT_EQ(j, 0);
}

TEST(TableInterpolate, ExtrapolatesAlongTheEndSegments) {
  struct Case {
    std::vector<double> xt, yt;
    double x, y;
  };
  const Case cases[] = {
      {{1, 2, 3}, {10, 20, 30}, 0.5, 5.0},
      {{1, 2, 3}, {10, 20, 30}, 4.0, 40.0},
      {{1, 2, 3}, {10, 20, 30}, 2.5, 25.0},
      {{1, 2, 3}, {10, 20, 30}, 3.0, 30.0},
      {{1, 2, 4}, {0, 10, 0}, 3.0, 5.0},
      {{1, 2, 4}, {0, 10, 0}, 6.0, -10.0},
      {{3, 2, 1}, {30, 20, 10}, 0.5, 5.0},   // descending table
      {{3, 2, 1}, {30, 20, 10}, 4.0, 40.0},
      {{3, 2, 1}, {30, 20, 10}, 1.5, 15.0},
      {{1, 3}, {1, 5}, -1.0, -3.0},          // two entries
      {{7}, {42}, -100.0, 42.0},             // one entry
  };
  for (const Case& c : cases) {
    const int n = static_cast<int>(c.xt.size());
    double y = -1;
    TABLE_INTERPOLATE_R8(c.xt, c.yt, n, c.x, y);
    EXPECT_DOUBLE_EQ(y, c.y) << "x = " << c.x;
    const std::vector<float> xf(c.xt.begin(), c.xt.end()), yf(c.yt.begin(), c.yt.end());
    float yr4 = -1;
    TABLE_INTERPOLATE(xf, yf, n, static_cast<float>(c.x), yr4);
    EXPECT_FLOAT_EQ(yr4, static_cast<float>(c.y)) << "x = " << c.x;
  }
  // An empty table gives 0 and reads nothing.
  double y = -1;
  TABLE_INTERPOLATE_R8({}, {}, 0, 1.0, y);
  EXPECT_EQ(y, 0.0);
  float yr4 = -1;
  TABLE_INTERPOLATE({}, {}, 0, 1.0f, yr4);
  EXPECT_EQ(yr4, 0.0f);
}

// TAB(i, k) = SX(i) * (1 + SY(k)): the SX at which column k reaches PX is
// PX / (1 + SY(k)), exactly, and the result is the straight line in SY
// between the two bracketing columns.
TEST(Table2dInterpolate, InverseInterpolationBetweenColumns) {
  const std::vector<double> sx = {0, 1, 2, 3}, sy = {0, 1, 3};
  std::vector<double> tab;
  for (double s : sy)
    for (double r : sx) tab.push_back(r * (1.0 + s));
  const std::vector<double> px = {2.0, 6.0, 2.0, 2.0, 3.0};
  const std::vector<double> py = {0.5, 2.0, 5.0, -1.0, 1.0};
  const std::vector<double> expected = {
      1.5,   // between columns 1 and 2: 2 and 1
      2.25,  // between columns 2 and 3: 3 and 1.5
      0.0,   // beyond the last column: 1 and 0.5 extended to SY = 5
      3.0,   // before the first column: 2 and 1 extended to SY = -1
      1.5,   // on column 2
  };
  std::vector<double> v(px.size(), -7.0);
  TABLE2D_INTERPOLATE(4, 3, tab, sy, sx, 5, px, py, v);
  for (std::size_t i = 0; i < v.size(); ++i) EXPECT_DOUBLE_EQ(v[i], expected[i]) << "point " << i + 1;

  // PX beyond the column values extrapolates along the column's last segment.
  std::vector<double> v1(1);
  TABLE2D_INTERPOLATE(4, 3, tab, sy, sx, 1, std::vector<double>{4.0}, std::vector<double>{0.0}, v1);
  EXPECT_DOUBLE_EQ(v1[0], 4.0);

  // NP = 0 writes nothing; one column gives its own value; no column gives 0.
  std::vector<double> untouched = {-7.0};
  TABLE2D_INTERPOLATE(4, 3, tab, sy, sx, 0, px, py, untouched);
  EXPECT_EQ(untouched[0], -7.0);
  TABLE2D_INTERPOLATE(4, 1, tab, sy, sx, 1, std::vector<double>{2.5}, std::vector<double>{9.0}, v1);
  EXPECT_DOUBLE_EQ(v1[0], 2.5);
  TABLE2D_INTERPOLATE(4, 0, tab, sy, sx, 1, std::vector<double>{2.5}, std::vector<double>{9.0}, v1);
  EXPECT_EQ(v1[0], 0.0);
}

TEST(CumulativeTrapezoid, RunningIntegral) {
  std::vector<double> s(2, -1.0);
  CUMULATIVE_TRAPEZOID_R8(std::vector<double>{0, 1, 3}, std::vector<double>{0, 2, 2}, 3, s);
  EXPECT_DOUBLE_EQ(s[0], 1.0);
  EXPECT_DOUBLE_EQ(s[1], 5.0);
  // The integral of x^2 over 0..1 by 4 trapezoids: 11/32.
  std::vector<double> s4(4);
  CUMULATIVE_TRAPEZOID_R8(std::vector<double>{0, 0.25, 0.5, 0.75, 1.0},
                          std::vector<double>{0, 0.0625, 0.25, 0.5625, 1.0}, 5, s4);
  EXPECT_DOUBLE_EQ(s4[3], 11.0 / 32.0);
  std::vector<double> one = {-1.0};
  CUMULATIVE_TRAPEZOID_R8(std::vector<double>{0}, std::vector<double>{1}, 1, one);
  EXPECT_EQ(one[0], -1.0);
}

TEST(Grids, EquidistantPointsAndClassMidpoints) {
  std::vector<float> x(5, -1.0f);
  LINSPACE(0.0f, 1.0f, 5, x);
  EXPECT_EQ(x, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
  std::vector<float> one = {-1.0f};
  LINSPACE(0.0f, 1.0f, 1, one);
  EXPECT_EQ(one[0], -1.0f);
  // X(1) is A exactly; X(N) is B up to the rounding of the step.
  std::vector<float> y(7);
  LINSPACE(0.1f, 0.7f, 7, y);
  EXPECT_EQ(y[0], 0.1f);
  EXPECT_NEAR(y[6], 0.7f, 1e-7f);

  std::vector<float> s(3);
  LINSPACE_STEP(2.0f, -0.5f, 3, s);
  EXPECT_EQ(s, (std::vector<float>{2.0f, 1.5f, 1.0f}));
  std::vector<double> sd(3);
  LINSPACE_STEP_R8(2.0, 0.25, 3, sd);
  EXPECT_EQ(sd, (std::vector<double>{2.0, 2.25, 2.5}));

  std::vector<float> m(4);
  CLASS_MIDPOINTS(1.0f, 3.0f, 4, m);
  EXPECT_EQ(m, (std::vector<float>{1.25f, 1.75f, 2.25f, 2.75f}));
  std::vector<double> md(2);
  CLASS_MIDPOINTS_R8(-1.0, 1.0, 2, md);
  EXPECT_EQ(md, (std::vector<double>{-0.5, 0.5}));
  std::vector<float> none = {-1.0f};
  CLASS_MIDPOINTS(0.0f, 1.0f, 0, none);
  LINSPACE_STEP(0.0f, 1.0f, 0, none);
  EXPECT_EQ(none[0], -1.0f);
}

TEST(Edpar, PointsOrDimensionError) {
  std::vector<float> x(3, -1.0f);
  int istat = -5;
  auto lines = unit_lines([&](int unit) { EDPAR(0.0f, 1.0f, 3, x, unit, istat); });
  EXPECT_EQ(istat, 0);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(x, (std::vector<float>{0.0f, 0.5f, 1.0f}));

  std::vector<float> one = {-1.0f};
  lines = unit_lines([&](int unit) { EDPAR(0.0f, 1.0f, 1, one, unit, istat); });
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(one[0], -1.0f);
  const std::vector<std::string> expected = {"", "     ** Error in routine EDPAR **", "",
                                             "     Impossible array dimension , NP =     1"};
  EXPECT_EQ(lines, expected);
}

TEST(Edmpar, MidpointsOrDimensionError) {
  std::vector<float> one = {-1.0f};
  int istat = -5;
  auto lines = unit_lines([&](int unit) { EDMPAR(2.0f, 5.0f, 1, one, unit, istat); });
  EXPECT_EQ(istat, 0);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(one[0], 3.5f);

  lines = unit_lines([&](int unit) { EDMPAR(2.0f, 5.0f, 0, one, unit, istat); });
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(one[0], 3.5f);
  const std::vector<std::string> expected = {"", "     ** Error in routine EDMPAR **", "",
                                             "     Impossible array dimension , NP =     0"};
  EXPECT_EQ(lines, expected);
}

}  // namespace
