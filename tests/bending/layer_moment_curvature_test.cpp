// layer_moment_curvature_test.cpp - the stick/slip moment-curvature of the
// helix entries and of the cross section: the critical slip curvature and
// the stiffness law against closed forms, the entry curve against the
// exact integral of the law (scipy quad) and its trapezoidal values, and
// the cross-section curve on its grid against values evaluated offline
// (oracle/moment_curvature_oracle.py) and the closed forms of full stick
// (STIFF0 plus every S0) and full slip (STIFF0 and the sum of the slip
// moments).
#include "bending/layer_moment_curvature.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "bending/bending_test_support.h"

namespace {

using bkt::near;

constexpr double Q = 1.5707963705062866;
const double INF = std::numeric_limits<double>::infinity();
// The slip moment of an entry over S0 KS: 1 + the integral of the law from
// KS to Q KS over KS (scipy quad: 1267.0111699853971 / (2.5e5 * 0.004)).
constexpr double SLIP_MOMENT_RATIO = 1.2670111699853971;

TEST(CriticalSlipCurvature, ClosedFormAndStraightElements) {
  struct Case {
    double alpha, q, ea, ks;
  };
  const double c35 = std::cos(0.6108652381980153), s35 = std::sin(0.6108652381980153);
  const Case cases[] = {
      {0.6108652381980153, 4.0e4, 5.85e6, 4.0e4 / (5.85e6 * s35 * c35 * c35)},
      {-0.6108652381980153, 4.0e4, 5.85e6, 4.0e4 / (5.85e6 * s35 * c35 * c35)},  // sign of the angle
      {0.3, 0.0, 5.85e6, 0.0},                                                     // no friction: slips at once
      {0.0, 4.0e4, 5.85e6, INF},  // straight element held by friction: never slips
      {0.0, 0.0, 5.85e6, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ALPHA " << c.alpha << " Q " << c.q);
    const double ks = CRITICAL_SLIP_CURVATURE(c.alpha, c.q, c.ea);
    if (std::isinf(c.ks)) {
      EXPECT_EQ(ks, c.ks);
    } else {
      EXPECT_TRUE(near(ks, c.ks, 1e-14));
    }
  }
}

TEST(LayerSlipStiffness, StickLawAndSlip) {
  struct Case {
    double ks, k, out;
  };
  const double s0 = 2.5e5;
  const Case cases[] = {
      {0.004, 0.001, s0},                    // stick
      {0.004, 0.004, s0},                    // at KS
      {0.004, 0.0045, 193850.89150758318},   // the arc-cosine law (offline)
      {0.004, 0.0055, 69388.58249895425},
      {0.004, 0.006, 22456.68917510696},
      {0.004, 0.0063, 0.0},                  // beyond pi/2 KS
      {0.0, 0.001, 0.0},                     // no usable slip curvature
      {1e-31, 0.0, 0.0},
      {INF, 10.0, s0},                       // never slips
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "KS " << c.ks << " K " << c.k);
    double out = -1.0;
    LAYER_SLIP_STIFFNESS(s0, c.ks, c.k, out);
    EXPECT_TRUE(near(out, c.out, 1e-13));
  }
}

TEST(LayerSlipMoment, EntryCurve) {
  const double s0 = 2.5e5, ks = 0.004;
  std::vector<double> k(100), s(100), m(100);
  LAYER_SLIP_MOMENT(s0, ks, 100, k, s, m);
  EXPECT_EQ(k[0], 0.0);
  EXPECT_EQ(k[1], ks);
  EXPECT_EQ(s[0], s0);
  EXPECT_EQ(s[1], s0);
  EXPECT_EQ(m[0], 0.0);
  EXPECT_EQ(m[1], ks * s0);
  EXPECT_TRUE(near(k[98], Q * ks, 1e-13));  // a running sum of equal steps
  EXPECT_TRUE(near(k[99], 5.0 * Q * ks, 1e-15));
  EXPECT_EQ(s[98], 0.0);
  EXPECT_EQ(s[99], 0.0);
  EXPECT_EQ(m[99], m[98]);
  // Trapezoidal values (offline), and the exact slip moment of the law.
  struct Point {
    int j;
    double k, s, m;
  };
  const Point points[] = {{3, 0.004023537994660053, 249242.63270437016, 1005.875585211333},
                          {10, 0.0041883039572804225, 234502.86916618806, 1045.8650543794388},
                          {50, 0.005129823743682534, 110923.04287689055, 1208.156667479807},
                          {98, 0.006259647487365069, 1764.61755091481, 1266.9874214660908}};
  for (const Point& p : points) {
    const auto i = static_cast<std::size_t>(p.j - 1);
    EXPECT_TRUE(near(k[i], p.k, 1e-13)) << p.j;
    EXPECT_TRUE(near(s[i], p.s, 1e-10)) << p.j;
    EXPECT_TRUE(near(m[i], p.m, 1e-12)) << p.j;
  }
  EXPECT_TRUE(near(m[99], 1267.0081892453359, 1e-12));
  EXPECT_TRUE(near(m[99], SLIP_MOMENT_RATIO * s0 * ks, 1e-5));  // the exact integral
  // Moment rises monotonically, stiffness falls monotonically.
  for (std::size_t j = 1; j < 100; ++j) {
    EXPECT_GE(m[j], m[j - 1]);
    EXPECT_LE(s[j], s[j - 1]);
  }

  // KS 1: the full slip curvature Q at point 99, 5 Q at point 100.
  LAYER_SLIP_MOMENT(1.0, 1.0, 100, k, s, m);
  EXPECT_TRUE(near(k[98], Q, 1e-13));
  EXPECT_TRUE(near(k[99], 5 * Q, 1e-15));
}

TEST(LayerSlipMoment, SlipCurvaturesWithoutALaw) {
  std::vector<double> k(10, 7.0), s(10, 7.0), m(10, 7.0);
  // No usable KS: the entry adds nothing.
  LAYER_SLIP_MOMENT(2.5e5, 0.0, 10, k, s, m);
  for (std::size_t j = 0; j < 10; ++j) {
    EXPECT_NEAR(k[j], j / 9.0, 1e-15);
    EXPECT_EQ(s[j], 0.0);
    EXPECT_EQ(m[j], 0.0);
  }
  // Never slips: the stick line.
  LAYER_SLIP_MOMENT(2.5e5, INF, 10, k, s, m);
  for (std::size_t j = 0; j < 10; ++j) {
    EXPECT_EQ(s[j], 2.5e5);
    EXPECT_TRUE(near(m[j], 2.5e5 * k[j], 1e-15));
  }
  // Fewer than 4 points: nothing written.
  std::vector<double> k3(3, 7.0), s3(3, 7.0), m3(3, 7.0);
  LAYER_SLIP_MOMENT(2.5e5, 0.004, 3, k3, s3, m3);
  for (std::size_t j = 0; j < 3; ++j) EXPECT_EQ(k3[j] + s3[j] + m3[j], 21.0);
}

// ---- Cross-section curve -------------------------------------------------------

const std::vector<double> S0S = {3.0e5, 1.0e5, 2.0e5};
const std::vector<double> KSS = {0.0002, 0.0001, 0.0003};
constexpr double STIFF0 = 4.0e4;

struct GridPoint {
  int j;
  double k, s, m;
};

void expect_curve(double kmax, const std::vector<GridPoint>& points) {
  std::vector<double> k(300), s(300), m(300);
  LAYER_MOMENT_CURVATURE(3, S0S, KSS, STIFF0, kmax, 300, k, s, m);
  for (const GridPoint& p : points) {
    SCOPED_TRACE(testing::Message() << "point " << p.j);
    const auto i = static_cast<std::size_t>(p.j - 1);
    EXPECT_TRUE(near(k[i], p.k, 1e-13, 1e-20));
    EXPECT_TRUE(near(s[i], p.s, 1e-10));
    EXPECT_TRUE(near(m[i], p.m, 1e-10, 1e-12));
  }
}

TEST(LayerMomentCurvature, ThreeBreakpointsWithinRange) {
  // Three segments of 100 points; the second breakpoint Q 0.0002 occurs at
  // points 199 and 200; the last point is KMAX.
  expect_curve(0.001, {{1, 0.0, 640000.0, 0.0},
                       {2, 1.5866630005114006e-06, 640000.0, 1.0154643203272964},
                       {50, 7.774648702505863e-05, 640000.0, 49.757751696037516},
                       {99, 0.00015549297405011725, 541920.3133341568, 96.6347261399053},
                       {100, 0.00015707963705062866, 540000.0, 97.49308589979283},
                       {101, 0.00015866630005114006, 540000.0, 98.34988392006898},
                       {150, 0.00023641278707619868, 435007.14311376936, 138.61670250916265},
                       {199, 0.0003141592741012573, 227557.03208452297, 164.01565074744929},
                       {200, 0.0003141592741012573, 227557.03208452297, 164.01565074744929},
                       {201, 0.0003157459371017687, 225588.20458702542, 164.37504105386844},
                       {250, 0.00039349242412682736, 117737.93825710333, 177.6480621223596},
                       {299, 0.00047123891115188595, 40000.00000000186, 183.5606210479691},
                       {300, 0.001, 40000.0, 204.71106460189367}});
  // Closed forms: full stick at zero curvature, full slip at KMAX with the
  // slip moment of every entry.
  std::vector<double> k(300), s(300), m(300);
  LAYER_MOMENT_CURVATURE(3, S0S, KSS, STIFF0, 0.001, 300, k, s, m);
  EXPECT_EQ(s[0], STIFF0 + 6.0e5);
  EXPECT_TRUE(near(s[299], STIFF0, 1e-12));
  const double slip = SLIP_MOMENT_RATIO * (3.0e5 * 0.0002 + 1.0e5 * 0.0001 + 2.0e5 * 0.0003);
  EXPECT_TRUE(near(m[299], STIFF0 * 0.001 + slip, 1e-5));
}

TEST(LayerMomentCurvature, FewBreakpointsWithinRange) {
  // KMAX 0.00015 reaches the smallest KS only: one segment of 299 points
  // up to Q 0.0001, and the last point 1.01 KMAX lies below it.
  expect_curve(0.00015, {{1, 0.0, 640000.0, 0.0},
                         {2, 5.27112876008821e-07, 640000.0, 0.3373522406456454},
                         {150, 7.853981852531433e-05, 640000.0, 50.26548385620117},
                         {200, 0.00010489546232575539, 633451.4792599591, 67.1197191204765},
                         {299, 0.00015707963705062866, 540000.0, 97.49308589979283},
                         {300, 0.00015149999856948853, 546988.3720935413, 94.46083773670748}});
  // KMAX below every KS: one breakpoint all the same.
  expect_curve(0.00005, {{250, 0.00013125110612619643, 578709.0442266832, 83.08191780483479},
                         {299, 0.00015707963705062866, 540000.0, 97.49308589979283},
                         {300, 5.0499999523162844e-05, 640000.0, 32.31999969482422}});
}

// Stiffness and moment at curvatures of one's choosing, also beyond where a
// grid would end: full stick below every slip curvature, and full slip with
// every entry's slip moment beyond every full slip curvature (closed
// forms).
TEST(SectionStiffnessMoment, AnyCurvatureFromTheEntryCurves) {
  const double slip = SLIP_MOMENT_RATIO * (3.0e5 * 0.0002 + 1.0e5 * 0.0001 + 2.0e5 * 0.0003);
  const std::vector<double> k = {0.0, 0.00005, 1.2 * Q * 0.0003, 0.01};
  std::vector<double> s(4), m(4);
  SECTION_STIFFNESS_MOMENT(3, S0S, KSS, STIFF0, 4, k, s, m);
  EXPECT_EQ(s[0], STIFF0 + 6.0e5);
  EXPECT_EQ(m[0], 0.0);
  EXPECT_TRUE(near(s[1], STIFF0 + 6.0e5, 1e-15));
  EXPECT_TRUE(near(m[1], 0.00005 * (STIFF0 + 6.0e5), 1e-14));
  for (std::size_t j = 2; j < 4; ++j) {
    SCOPED_TRACE(j);
    EXPECT_TRUE(near(s[j], STIFF0, 1e-12));
    EXPECT_TRUE(near(m[j], STIFF0 * k[j] + slip, 1e-5));
  }
  // Nothing asked: nothing written.
  std::vector<double> s7(4, 7.0), m7(4, 7.0);
  SECTION_STIFFNESS_MOMENT(3, S0S, KSS, STIFF0, 0, k, s7, m7);
  EXPECT_EQ(s7, std::vector<double>(4, 7.0));
  EXPECT_EQ(m7, std::vector<double>(4, 7.0));
}

// How far the interpolation in an entry's 100-point curve moves the
// stiffness from the arc-cosine law (the closed form, its scale fixed so
// that T = pi/2 at the full slip curvature): the law bends most just past
// the initial slip curvature, where the chord of the first step of the
// slip lies up to 4.414e-4 S0 from it (a dense sweep of the law offline);
// the error falls to 2.1e-4 in the second step and to some 1e-5 halfway.
TEST(SectionStiffnessMoment, InterpolatedLawIsWithinItsBound) {
  const double ks = 0.001, kf = Q * ks, step = (kf - ks) / 97.0, pi = 3.14159265358979323846;
  const double scale = 0.5 * pi / std::acos(1.0 / Q);
  const int n = 40001;
  std::vector<double> k(n), s(n), m(n);
  for (int j = 0; j < n; ++j) k[static_cast<std::size_t>(j)] = ks + (kf - ks) * j / (n - 1);
  SECTION_STIFFNESS_MOMENT(1, std::vector<double>{1.0}, std::vector<double>{ks}, 0.0, n, k, s, m);
  double worst = 0.0, at = 0.0, beyond_third = 0.0;
  for (std::size_t j = 0; j < k.size(); ++j) {
    const double t = scale * std::acos(ks / k[j]);
    const double law = 1.0 - (2.0 / pi) * (t - 0.5 * std::sin(2.0 * t));
    const double e = std::fabs(s[j] - law);
    if (e > worst) {
      worst = e;
      at = k[j];
    }
    if (k[j] > ks + 3.0 * step) beyond_third = std::max(beyond_third, e);
  }
  EXPECT_GT(worst, 4.35e-4);
  EXPECT_LT(worst, 4.45e-4);
  EXPECT_GT(at, ks);
  EXPECT_LT(at, ks + step);
  EXPECT_LT(beyond_third, 1.2e-4);
}

TEST(LayerMomentCurvature, GridsOfTwoEntries) {
  std::vector<double> k(200), s(200), m(200);
  // KS 0.002 and 0.004 beyond KMAX 0.001.
  LAYER_MOMENT_CURVATURE(2, std::vector<double>{1e5, 1e5}, std::vector<double>{0.002, 0.004}, 0.0, 0.001, 200, k, s,
                         m);
  EXPECT_EQ(k[0], 0.0);
  EXPECT_TRUE(near(k[197], Q * 0.002 * 197.0 / 198.0, 1e-14));
  EXPECT_TRUE(near(k[198], Q * 0.002, 1e-15));
  EXPECT_EQ(k[199], 1.0099999904632568 * 0.001);
  // KS 0.0001 and 0.0002 within KMAX 0.001: two segments of 100 points.
  LAYER_MOMENT_CURVATURE(2, std::vector<double>{1e5, 1e5}, std::vector<double>{0.0001, 0.0002}, 0.0, 0.001, 200, k, s,
                         m);
  EXPECT_TRUE(near(k[98], Q * 0.0001 * 98.0 / 99.0, 1e-14));
  EXPECT_TRUE(near(k[99], Q * 0.0001, 1e-15));
  EXPECT_TRUE(near(k[100], Q * 0.0001 + Q * 0.0001 / 99.0, 1e-13));
  EXPECT_TRUE(near(k[198], Q * 0.0002, 1e-15));
  EXPECT_EQ(k[199], 0.001);
}

TEST(LayerMomentCurvature, EntriesThatNeverOrAlwaysSlip) {
  std::vector<double> k(200), s(200), m(200);
  // An entry with KS 0 (no friction) keeps its stick stiffness out of the
  // curve, also at zero curvature; one held at lay angle 0 (KS infinite)
  // keeps it everywhere.
  LAYER_MOMENT_CURVATURE(3, std::vector<double>{1e5, 7e4, 3e4}, std::vector<double>{0.0002, 0.0, INF}, 5e4, 0.001,
                         200, k, s, m);
  EXPECT_EQ(s[0], 5e4 + 1e5 + 3e4);
  EXPECT_TRUE(near(s[199], 5e4 + 3e4, 1e-12));
  EXPECT_TRUE(near(m[199], (5e4 + 3e4) * 0.001 + SLIP_MOMENT_RATIO * 1e5 * 0.0002, 1e-5));
  for (std::size_t j = 0; j < 200; ++j) EXPECT_TRUE(std::isfinite(s[j]) && std::isfinite(m[j])) << j;

  // No entry slips within reach: the straight curve from 0 to KMAX of the
  // stiffness that does not slip plus the entries that never slip.
  std::fill(k.begin(), k.end(), 7.0);
  LAYER_MOMENT_CURVATURE(2, std::vector<double>{1e5, 3e4}, std::vector<double>{0.0, INF}, 5e4, 0.002, 200, k, s, m);
  for (std::size_t j = 0; j < 200; ++j) {
    EXPECT_TRUE(near(k[j], 0.002 * j / 199.0, 1e-13, 1e-20)) << j;
    EXPECT_TRUE(near(s[j], 8e4, 1e-12)) << j;
    EXPECT_TRUE(near(m[j], 8e4 * k[j], 1e-12, 1e-15)) << j;
  }

  // Nothing asked: nothing written.
  std::fill(k.begin(), k.end(), 7.0);
  LAYER_MOMENT_CURVATURE(0, S0S, KSS, STIFF0, 0.001, 200, k, s, m);
  EXPECT_EQ(k[0], 7.0);
}

}  // namespace
