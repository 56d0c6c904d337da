// fatigue_damage_test.cpp - SN_CYCLE_DAMAGE, MINER_SUM and
// DAMAGE_SUM_MEAN_CORRECTED against the closed form S^m / a of the segment
// each range falls in: one- and two-slope curves, cut-offs, ranges on the
// segment limits, and the Goodman, Gerber and Soderberg corrections.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "fatigue/fatigue_damage.h"

namespace {

// A curve: cut-off flag, segment count, 30 parameters.
struct Curve {
  int icut;
  int ksn;
  // There is room for ten segments of three values each: a, m and the segment's lower range limit,
  // in that order. Values past the last segment used stay zero, and a ksn of 11 is refused.
  std::array<float, 30> p{};
};

// N = 1e12 / S^3 down to S = 50, then the slope 5 through the same point:
// a2 = 1e12 * 50^2 = 2.5e15.
Curve bilinear(int icut) {
  Curve c{icut, 2, {}};
  c.p[0] = 1.0e12f;
  c.p[1] = 3.0f;
  c.p[2] = 50.0f;
  c.p[3] = 2.5e15f;
  c.p[4] = 5.0f;
  return c;
}

// One segment whose limit is s1. A range below a nonzero s1 does no damage whether or not icut is
// set, while s1 = 0 keeps every positive range on the segment.
Curve linear(int icut, float s1) {
  Curve c{icut, 1, {}};
  c.p[0] = 1.0e12f;
  c.p[1] = 3.0f;
  c.p[2] = s1;
  return c;
}

// Three segments: slopes 3, 5, 7 with limits 100 and 40; the last limit 0
// (a cut-off curve marks it so).
Curve three_segments(int icut) {
  Curve c{icut, 3, {}};
  // Each a continues the curve at the limit above it. N(100) = 1e12 / 100^3 = 1e6, so a2 = 1e6 ×
  // 100^5 = 1e16. N(40) = 1e16 / 40^5 = 9.765625e7, so a3 = 9.765625e7 × 40^7 = 1.6e19.
  const float a1 = 1.0e12f, a2 = 1.0e16f, a3 = 1.6e19f;
  const float v[9] = {a1, 3.0f, 100.0f, a2, 5.0f, 40.0f, a3, 7.0f, 0.0f};
  for (int i = 0; i < 9; ++i) c.p[static_cast<std::size_t>(i)] = v[i];
  return c;
}

// Closed-form damage of one cycle of range s on a segment with slope m and constant a, computed in
// double precision.
double cf(double s, double m, double a) { return std::pow(s, m) / a; }

TEST(CycleDamage, RangeFallsInItsSegment) {
  struct Case {
    const char* name;
    Curve c;
    float s;
    double expected;
  };
  // A range equal to a segment limit belongs to the segment above it. With icut set, ranges below
  // the last positive limit do no damage; without it, the last segment runs down to zero.
  const Case cases[] = {
      {"bi-linear, upper segment", bilinear(0), 100.0f, cf(100, 3, 1e12)},
      {"bi-linear, on the limit: upper segment", bilinear(0), 50.0f, cf(50, 3, 1e12)},
      {"bi-linear, lower segment", bilinear(0), 20.0f, cf(20, 5, 2.5e15)},
      {"bi-linear, lower segment down to zero", bilinear(0), 1.0e-3f, cf(1.0e-3, 5, 2.5e15)},
      {"bi-linear cut off, below the limit", bilinear(1), 20.0f, 0.0},
      {"bi-linear cut off, on the limit", bilinear(1), 50.0f, cf(50, 3, 1e12)},
      {"zero range", bilinear(0), 0.0f, 0.0},
      {"linear without cut-off (S1 = 0)", linear(0, 0.0f), 1.0f, cf(1, 3, 1e12)},
      {"linear cut off at S1, below", linear(1, 50.0f), 49.9f, 0.0},
      {"linear cut off at S1, on it", linear(1, 50.0f), 50.0f, cf(50, 3, 1e12)},
      {"one general segment with finite N, below S1", linear(0, 50.0f), 49.9f, 0.0},
      {"one general segment marked cut off (S1 = 0)", linear(1, 0.0f), 3.0f, cf(3, 3, 1e12)},
      {"three segments, first", three_segments(0), 150.0f, cf(150, 3, 1e12)},
      {"three segments, second", three_segments(0), 40.0f, cf(40, 5, 1e16)},
      {"three segments, last", three_segments(0), 39.0f, cf(39, 7, 1.6e19)},
      {"three segments cut off, below S2", three_segments(1), 39.0f, 0.0},
      {"three segments cut off, on S2", three_segments(1), 40.0f, cf(40, 5, 1e16)},
      // A range is a magnitude.
      {"negative range", bilinear(0), -100.0f, cf(100, 3, 1e12)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float d = SN_CYCLE_DAMAGE(c.c.icut, c.c.ksn, c.c.p, c.s);
    // Zero is checked exactly, and other values within a few single-precision units.
    if (c.expected == 0.0) {
      EXPECT_EQ(d, 0.0f);
    } else {
      EXPECT_FLOAT_EQ(d, static_cast<float>(c.expected));
    }
  }
}

TEST(CycleDamage, UnusableCurveDoesNoDamage) {
  const Curve c = bilinear(0);
  // Segment counts 0 and 11 lie outside 1 .. 10 and give no damage.
  EXPECT_EQ(SN_CYCLE_DAMAGE(0, 0, c.p, 100.0f), 0.0f);
  EXPECT_EQ(SN_CYCLE_DAMAGE(0, 11, c.p, 100.0f), 0.0f);
  // Two segments need six parameters, so a span of five gives no damage.
  EXPECT_EQ(SN_CYCLE_DAMAGE(0, 2, std::span<const float>(c.p).first(5), 100.0f), 0.0f);
  float d = -1.0f;
  // d starts at -1, so the check shows that MINER_SUM writes zero rather than leaving d unchanged.
  MINER_SUM(0, 0, c.p, 1, std::vector<float>{100.0f}, d);
  EXPECT_EQ(d, 0.0f);
}

TEST(MinerSum, SumsPerSegment) {
  const std::vector<float> sr = {100.0f, 50.0f, 20.0f, 10.0f, 0.0f, 75.0f};
  // The ranges 100, 50 and 75 lie on the slope-3 segment and 20 and 10 on the slope-5 one; the
  // zero range adds nothing.
  const double upper = (std::pow(100.0, 3) + std::pow(50.0, 3) + std::pow(75.0, 3)) / 1e12;
  const double lower = (std::pow(20.0, 5) + std::pow(10.0, 5)) / 2.5e15;
  struct Case {
    const char* name;
    Curve c;
    int nr;
    double expected;
  };
  // A count of 3 sums 100, 50 and 20. A count of 60 gives the same as the six ranges given, and
  // counts of 0 and -3 give zero.
  const Case cases[] = {
      {"bi-linear", bilinear(0), 6, upper + lower},
      {"bi-linear cut off", bilinear(1), 6, upper},
      {"first three ranges", bilinear(0), 3, (std::pow(100.0, 3) + std::pow(50.0, 3)) / 1e12 + std::pow(20.0, 5) / 2.5e15},
      {"count beyond the list", bilinear(0), 60, upper + lower},
      {"linear cut off at 50", linear(1, 50.0f), 6, upper},
      {"linear without cut-off", linear(0, 0.0f), 6,
       (std::pow(100.0, 3) + std::pow(50.0, 3) + std::pow(75.0, 3) + std::pow(20.0, 3) + std::pow(10.0, 3)) / 1e12},
      {"no ranges", bilinear(0), 0, 0.0},
      {"negative count", bilinear(0), -3, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float d = -1.0f;
    MINER_SUM(c.c.icut, c.c.ksn, c.c.p, c.nr, sr, d);
    if (c.expected == 0.0) {
      EXPECT_EQ(d, 0.0f);
    } else {
      EXPECT_FLOAT_EQ(d, static_cast<float>(c.expected));
    }
  }
}

TEST(MinerSum, AgreesWithTheCycleDamageOfEachRange) {
  const Curve c = three_segments(0);
  std::vector<float> sr;
  double sum = 0.0;
  for (int k = 1; k <= 400; ++k) {
    // The ranges 0.5 .. 200 cross both limits, 100 and 40, so all three segments are used. The
    // relative tolerance allows for single-precision summation.
    sr.push_back(0.5f * static_cast<float>(k));
    sum += static_cast<double>(SN_CYCLE_DAMAGE(c.icut, c.ksn, c.p, sr.back()));
  }
  float d = 0.0f;
  MINER_SUM(c.icut, c.ksn, c.p, static_cast<int>(sr.size()), sr, d);
  EXPECT_NEAR(d, sum, 1e-6 * sum);
}

TEST(MeanCorrectedDamage, CorrectionFactorOfEachMethod) {
  const Curve c = bilinear(0);
  // With su 600 and a mean of 300, Goodman gives 1 - 300 / 600 = 0.5, turning range 100 into 200,
  // and Gerber gives 1 - 0.5^2 = 0.75. Soderberg also gives 0.5 with these inputs. A mean of -300
  // gives Goodman 1.5, so 60 becomes 40, which is below 50 and falls on the slope-5 segment.
  // Gerber squares the ratio and keeps 0.75.
  const float su = 600.0f;
  struct Case {
    const char* name;
    int method;
    std::vector<float> sr, sm;
    double expected;
  };
  const Case cases[] = {
      {"Goodman", 1, {100.0f}, {300.0f}, cf(100 / 0.5, 3, 1e12)},
      {"Gerber", 2, {100.0f}, {300.0f}, cf(100 / 0.75, 3, 1e12)},
      {"Soderberg", 3, {100.0f}, {300.0f}, cf(100 / 0.5, 3, 1e12)},
      {"Goodman, compressive mean", 1, {60.0f}, {-300.0f}, cf(60 / 1.5, 5, 2.5e15)},
      {"Gerber, compressive mean", 2, {100.0f}, {-300.0f}, cf(100 / 0.75, 3, 1e12)},
      {"unrecognised method: no correction", 7, {100.0f, 20.0f}, {300.0f, 100.0f},
       cf(100, 3, 1e12) + cf(20, 5, 2.5e15)},
      {"method 0: no correction", 0, {100.0f}, {300.0f}, cf(100, 3, 1e12)},
      // A mean at the strength: the factor is raised to 1e-6.
      {"Goodman, mean at the strength", 1, {1.0f}, {600.0f}, cf(1.0 / static_cast<double>(1.0e-6f), 3, 1e12)},
      {"two cycles", 1, {100.0f, 20.0f}, {300.0f, 0.0f}, cf(200, 3, 1e12) + cf(20, 5, 2.5e15)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    float d = -1.0f;
    DAMAGE_SUM_MEAN_CORRECTED(c.icut, c.ksn, c.p, k.method, su, static_cast<int>(k.sr.size()), k.sr, k.sm, d);
    EXPECT_FLOAT_EQ(d, static_cast<float>(k.expected));
  }
  float d = -1.0f;
  // With no cycles, d is set to zero.
  DAMAGE_SUM_MEAN_CORRECTED(c.icut, c.ksn, c.p, 1, su, 0, std::vector<float>{}, std::vector<float>{}, d);
  EXPECT_EQ(d, 0.0f);
}

}  // namespace
