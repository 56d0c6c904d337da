// cubic_splines_test.cpp - the spline set-up, value and slope against the
// natural and clamped cubic splines of scipy (CubicSpline, computed offline
// in double precision for the same single-precision table), the natural-end
// threshold, short tables, straight lines, the equally spaced set-up, the
// one-interval forms, and the three-point curvature.
#include "numerics/cubic_splines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The table: x and sin(x) + x^2/4 rounded to single precision.
const std::vector<float> kX = {0.0f, 0.5f, 1.25f, 2.0f, 3.125f, 4.0f};
const std::vector<float> kY = {0.0f, 0.54192555f, 1.33960962f, 1.90929747f, 2.45799804f, 3.24319744f};
// Evaluation points: before, at and inside the table, at its end, beyond.
const std::vector<float> kPoints = {-0.5f, 0.0f, 0.300000012f, 1.25f, 1.70000005f, 2.5999999f, 3.9000001f, 4.0f, 4.5f};

struct Reference {
  const char* name;
  float yp1, ypn;
  std::vector<double> y2, value, slope;  // slope: scipy's derivative, 0 outside the table
};

const Reference kReferences[] = {
    {"natural",
     1e30f,
     1e30f,
     {0.0, 0.098430160761151228, -0.49027921120415857, -0.56927310394907193, 0.77456341980836085, 0.0},
     {-0.54192554950714089, 0, 0.32358046006044078, 1.3396096229553223, 1.7173599902728069, 2.1834194035993191,
      3.1423122816662139, 3.2431974411010742, 3.7299194111882739},
     {0.0, 1.0756485856175197, 1.0845073007900505, 0.95331273189167887, 0.72202288569087614, 0.42943058108002236,
      1.0059018443036731, 1.0103279125462252, 0.0}},
    {"clamped",
     1.0f,
     -0.5f,
     {0.52958950650820391, -0.052965824845018147, -0.33868559685572774, -1.0242515757366251, 2.1900959162012512,
      -5.8860333769263598},
     {-0.40952817288009014, 0, 0.31858854300056472, 1.3396096229553223, 1.728964016658088, 2.1045023865000756,
      3.2653055886066991, 3.2431974411010747, 2.0651544762917649},
     {0.0, 1.0, 1.1064468742771094, 0.97228663727801545, 0.72732667578002785, 0.36092978501405509,
      0.042453554133088822, -0.5, 0.0}},
};

TEST(CubicSpline, MatchesScipyNaturalAndClampedSplines) {
  const int n = static_cast<int>(kX.size());
  for (const Reference& r : kReferences) {
    SCOPED_TRACE(r.name);
    std::vector<float> y2(kX.size(), -99.0f);
    SPLINE_SETUP(kX, kY, n, r.yp1, r.ypn, y2);
    for (int i = 0; i < n; ++i) EXPECT_NEAR(y2[i], r.y2[i], 2e-5) << "Y2(" << i + 1 << ")";
    for (std::size_t k = 0; k < kPoints.size(); ++k) {
      float y = -99.0f, dydx = -99.0f;
      SPLINE_EVAL(kX, kY, y2, n, kPoints[k], y);
      SPLINE_SLOPE(kX, kY, y2, n, kPoints[k], dydx);
      EXPECT_NEAR(y, r.value[k], 2e-6 * (1.0 + std::fabs(r.value[k]))) << "value at " << kPoints[k];
      EXPECT_NEAR(dydx, r.slope[k], 5e-6 * (1.0 + std::fabs(r.slope[k]))) << "slope at " << kPoints[k];
    }
  }
}

// Every step in single precision, in the order of the formulas: the exact
// results of an offline model that rounds each operation to single
// precision (a double-precision computation rounded at the end differs in
// the last bit for several of these).
TEST(CubicSpline, SinglePrecisionStepsBitForBit) {
  struct Exact {
    const char* name;
    float yp1, ypn;
    float y2[6];
    float value[6];  // at -0.5, 0.3, 1.7, 2.6, 3.9, 4.5
    float slope[4];  // at 0.3, 1.7, 2.6, 3.9
  };
  const Exact cases[] = {
      {"natural",
       1e30f,
       1e30f,
       {0.0f, 0.0984300449f, -0.490279138f, -0.569273055f, 0.774563372f, 0.0f},
       {-0.54192555f, 0.323580474f, 1.71736014f, 2.18341947f, 3.14231229f, 3.72991943f},
       {1.08450735f, 0.722022891f, 0.429430574f, 1.00590181f}},
      {"clamped",
       1.0f,
       -0.5f,
       {0.529589593f, -0.0529659837f, -0.338685483f, -1.0242517f, 2.19009614f, -5.88603354f},
       {-0.409528136f, 0.318588555f, 1.72896409f, 2.10450244f, 3.26530552f, 2.06515479f},
       {1.10644686f, 0.727326691f, 0.360929728f, 0.0424537063f}},
  };
  const float value_at[6] = {-0.5f, 0.3f, 1.7f, 2.6f, 3.9f, 4.5f};
  const float slope_at[4] = {0.3f, 1.7f, 2.6f, 3.9f};
  for (const Exact& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<float> y2(kX.size());
    SPLINE_SETUP(kX, kY, 6, c.yp1, c.ypn, y2);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(y2[i], c.y2[i]) << "Y2(" << i + 1 << ")";
    for (int k = 0; k < 6; ++k) {
      float v = 0.0f;
      SPLINE_EVAL(kX, kY, y2, 6, value_at[k], v);
      EXPECT_EQ(v, c.value[k]) << "value at " << value_at[k];
    }
    for (int k = 0; k < 4; ++k) {
      float s = 0.0f;
      SPLINE_SLOPE(kX, kY, y2, 6, slope_at[k], s);
      EXPECT_EQ(s, c.slope[k]) << "slope at " << slope_at[k];
    }
  }
}

TEST(CubicSpline, NaturalEndThresholdIsTheSinglePrecision9_9e29) {
  const int n = static_cast<int>(kX.size());
  const float threshold = 9.9e29f;
  EXPECT_EQ(static_cast<double>(threshold), 990000007341205185086489624576.0);
  struct Case {
    float slope;
    bool natural;
  };
  const Case cases[] = {
      {1e30f, true},
      {std::nextafter(threshold, 1e31f), true},
      {threshold, false},  // the threshold itself is a prescribed slope
      {0.0f, false},
  };
  for (const Case& c : cases) {
    std::vector<float> y2(kX.size());
    SPLINE_SETUP(kX, kY, n, c.slope, c.slope, y2);
    EXPECT_EQ(y2.front() == 0.0f, c.natural) << "YP1 = " << c.slope;
    EXPECT_EQ(y2.back() == 0.0f, c.natural) << "YPN = " << c.slope;
  }
}

TEST(CubicSpline, TwoPointsWithNaturalEndsAreAStraightLine) {
  const std::vector<float> x = {1.0f, 3.0f}, y = {2.0f, 6.0f};
  std::vector<float> y2(2, -1.0f);
  SPLINE_SETUP(x, y, 2, 1e30f, 1e30f, y2);
  EXPECT_EQ(y2, (std::vector<float>{0.0f, 0.0f}));
  struct Case {
    float x, y, slope;
  };
  const Case cases[] = {{1.0f, 2.0f, 2.0f}, {2.0f, 4.0f, 2.0f}, {3.0f, 6.0f, 2.0f},
                        {-1.0f, -2.0f, 0.0f}, {5.0f, 10.0f, 0.0f}};  // extrapolated values, no slope outside
  for (const Case& c : cases) {
    float v = 0.0f, s = 0.0f;
    SPLINE_EVAL(x, y, y2, 2, c.x, v);
    SPLINE_SLOPE(x, y, y2, 2, c.x, s);
    EXPECT_FLOAT_EQ(v, c.y) << "x = " << c.x;
    EXPECT_FLOAT_EQ(s, c.slope) << "x = " << c.x;
  }
}

TEST(CubicSpline, StraightLineHasZeroCurvatureAndItsSlopeInside) {
  const std::vector<float> x = {0.0f, 1.0f, 2.5f, 3.0f, 4.5f}, y = {1.0f, 0.5f, -0.25f, -0.5f, -1.25f};
  std::vector<float> y2(5);
  SPLINE_SETUP(x, y, 5, 1e30f, 1e30f, y2);
  for (float v : y2) EXPECT_NEAR(v, 0.0f, 1e-6f);
  for (float t : {0.0f, 0.3f, 1.0f, 2.7f, 4.5f}) {
    float s = 0.0f, v = 0.0f;
    SPLINE_SLOPE(x, y, y2, 5, t, s);
    SPLINE_EVAL(x, y, y2, 5, t, v);
    EXPECT_NEAR(s, -0.5f, 1e-6f) << "x = " << t;
    EXPECT_NEAR(v, 1.0f - 0.5f * t, 1e-6f) << "x = " << t;
  }
}

TEST(CubicSpline, ValuesAtTheTableAbscissae) {
  std::vector<float> y2(kX.size());
  SPLINE_SETUP(kX, kY, static_cast<int>(kX.size()), 1e30f, 1e30f, y2);
  for (std::size_t m = 0; m < kX.size(); ++m) {
    float v = 0.0f;
    SPLINE_EVAL(kX, kY, y2, static_cast<int>(kX.size()), kX[m], v);
    EXPECT_NEAR(v, kY[m], 1e-6f) << "XA(" << m + 1 << ")";
  }
}

TEST(CubicSpline, ShortTables) {
  const std::vector<float> x = {2.0f}, y = {7.0f};
  for (float slope : {1e30f, 0.5f}) {  // one point: Y2 = 0 for either end condition
    std::vector<float> y2 = {-1.0f};
    SPLINE_SETUP(x, y, 1, slope, slope, y2);
    EXPECT_EQ(y2[0], 0.0f);
  }
  const std::vector<float> y2 = {0.0f};
  float v = -1.0f, s = -1.0f;
  SPLINE_EVAL(x, y, y2, 1, 2.0f, v);
  SPLINE_SLOPE(x, y, y2, 1, 2.0f, s);
  EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(s, 0.0f);
  // No point: nothing written by the set-up, 0 from the evaluations.
  std::vector<float> untouched = {-1.0f};
  SPLINE_SETUP({}, {}, 0, 1e30f, 1e30f, untouched);
  EXPECT_EQ(untouched[0], -1.0f);
  v = s = -1.0f;
  SPLINE_EVAL({}, {}, {}, 0, 1.0f, v);
  SPLINE_SLOPE({}, {}, {}, 0, 1.0f, s);
  EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(s, 0.0f);
}

TEST(CubicSpline, DescendingAbscissaeGiveNoSlope) {
  const std::vector<float> x = {3.0f, 2.0f, 1.0f}, y = {1.0f, 4.0f, 9.0f}, y2 = {0.0f, 0.0f, 0.0f};
  for (float t : {0.5f, 1.0f, 2.0f, 3.0f}) {
    float s = -1.0f;
    SPLINE_SLOPE(x, y, y2, 3, t, s);
    EXPECT_EQ(s, 0.0f) << "x = " << t;
  }
}

TEST(CubicSpline, EquallySpacedNaturalSetUp) {
  const std::vector<float> y = {1.0f, 0.25f, -0.5f, 0.75f, 2.0f, 1.5f, 0.0f};
  // scipy CubicSpline, natural ends, abscissae 0, 0.5, ..., 3.
  const double expected[] = {0.0, -3.2615384615384597, 13.046153846153846, -0.92307692307692157,
                             -9.3538461538461544, -3.6615384615384645, 0.0};
  std::vector<float> y2(7, -1.0f);
  SPLINE_SETUP_UNIFORM(0.5f, y, 7, y2);
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(y2[i], expected[i], 1e-5) << "Y2(" << i + 1 << ")";
  std::vector<float> two(2, -1.0f);
  SPLINE_SETUP_UNIFORM(1.0f, std::vector<float>{1.0f, 2.0f}, 2, two);
  EXPECT_EQ(two, (std::vector<float>{0.0f, 0.0f}));
}

TEST(CubicSpline, OneIntervalFormsMatchTheTableForms) {
  std::vector<float> y2(kX.size());
  const int n = static_cast<int>(kX.size());
  SPLINE_SETUP(kX, kY, n, 1e30f, 1e30f, y2);
  // Interval 3..4 (x 1.25 to 2.0) holds 1.7: scipy's natural spline there.
  const std::span<const float> xa(kX.data() + 2, 2), ya(kY.data() + 2, 2);
  const std::span<const float> y2a(y2.data() + 2, 2);
  EXPECT_NEAR(SPLINE_EVAL_BRACKET(xa, ya, y2a, 1.70000005f), 1.7173599902728069, 2e-6);
  EXPECT_NEAR(SPLINE_SLOPE_BRACKET(xa, ya, y2a, 1.70000005f), 0.72202288569087614, 5e-6);
  // No range test: outside the interval its cubic goes on.
  float v = 0.0f;
  SPLINE_EVAL(std::vector<float>(kX.begin() + 2, kX.begin() + 4), std::vector<float>(kY.begin() + 2, kY.begin() + 4),
              std::vector<float>(y2.begin() + 2, y2.begin() + 4), 2, 2.5f, v);
  EXPECT_FLOAT_EQ(SPLINE_EVAL_BRACKET(xa, ya, y2a, 2.5f), v);
}

TEST(ThreePointCurvature, ParabolaVertexAndStraightLine) {
  struct Case {
    float x1, y1, x2, y2, x3, y3, expected;
  };
  const Case cases[] = {
      {0, 0, 1, 1, 2, 0, -2.0f},
      {0, 0, 1, -1, 2, 0, 2.0f},
      {0, 0, 1, 2, 2, 4, 0.0f},          // straight line
      {-1, 0.75f, 0, 0, 1, 0.75f, 1.5f},  // y = 0.75 x^2 at its vertex: 2 * 0.75
      {-1, -0.75f, 0, 0, 1, -0.75f, -1.5f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(THREE_POINT_CURVATURE(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3), c.expected, 1e-5f)
        << "(" << c.x1 << "," << c.y1 << ") (" << c.x2 << "," << c.y2 << ") (" << c.x3 << "," << c.y3 << ")";
  }
  // The curvature does not depend on the orientation: y = 0.75 x^2 turned by 30 degrees.
  const float c30 = std::cos(0.5235988f), s30 = std::sin(0.5235988f);
  const auto turn = [&](float x, float y, float& u, float& v) {
    u = c30 * x - s30 * y;
    v = s30 * x + c30 * y;
  };
  float u1, v1, u2, v2, u3, v3;
  turn(-1.0f, 0.75f, u1, v1);
  turn(0.0f, 0.0f, u2, v2);
  turn(1.0f, 0.75f, u3, v3);
  EXPECT_NEAR(THREE_POINT_CURVATURE(u1, v1, u2, v2, u3, v3), 1.5f, 1e-5f);
}

TEST(CurveSlopeCurvature, SampledParabola) {
  // y = x^2 at -1, 0, 1: chord slope 0 and curvature 2 at the vertex, the
  // end segments' slopes -1 and 1, the curvature copied to the ends.
  std::vector<float> slope(3, -9.0f), curv(3, -9.0f);
  CURVE_SLOPE_CURVATURE(std::vector<float>{-1, 0, 1}, std::vector<float>{1, 0, 1}, 3, slope, curv);
  EXPECT_EQ(slope, (std::vector<float>{-1.0f, 0.0f, 1.0f}));
  for (float c : curv) EXPECT_NEAR(c, 2.0f, 1e-6f);

  // y = x^2 at 0..4: inner chord slopes 2x, exactly.
  std::vector<float> s5(5), c5(5);
  CURVE_SLOPE_CURVATURE(std::vector<float>{0, 1, 2, 3, 4}, std::vector<float>{0, 1, 4, 9, 16}, 5, s5, c5);
  EXPECT_EQ(s5, (std::vector<float>{1.0f, 2.0f, 4.0f, 6.0f, 7.0f}));
  EXPECT_EQ(c5[0], c5[1]);
  EXPECT_EQ(c5[4], c5[3]);

  // Two points: zeros; none: nothing written.
  std::vector<float> s2(2, -9.0f), c2(2, -9.0f);
  CURVE_SLOPE_CURVATURE(std::vector<float>{0, 1}, std::vector<float>{0, 1}, 2, s2, c2);
  EXPECT_EQ(s2, (std::vector<float>{0.0f, 0.0f}));
  EXPECT_EQ(c2, (std::vector<float>{0.0f, 0.0f}));
  std::vector<float> s0 = {-9.0f}, c0 = {-9.0f};
  CURVE_SLOPE_CURVATURE({}, {}, 0, s0, c0);
  EXPECT_EQ(s0[0], -9.0f);
  EXPECT_EQ(c0[0], -9.0f);
}

}  // namespace
