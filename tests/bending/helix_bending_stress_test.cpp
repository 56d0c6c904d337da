// helix_bending_stress_test.cpp - the helix element stress kernels of the
// curvature method: the one-value formulas against values evaluated
// offline, the resultant of a curvature pair and the quarter-turn fold at
// their special cases, the three series kernels against the offline series
// of helix_series_cases.h, each step of the series kernels against the
// one-value formulas bit for bit, the worked stick/slip sequences with a
// constant slip limit, the wrap of the position angle, a zero lay angle, and the
// error blocks.
#include "bending/helix_bending_stress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "bending/bending_test_support.h"
#include "bending/helix_element_data.h"
#include "bending/helix_friction_history.h"
#include "bending/helix_series_cases.h"
#include "numerics/angles.h"

namespace {

using bkt::near;

constexpr double PI_F = 3.1415927410125732;
constexpr double HALF_PI_F = 1.5707963705062866;
constexpr double TWO_PI_F = 6.2831854820251465;

// ---- One-value formulas -------------------------------------------------------

struct LocalCase {
  double k, alpha, phi, e, x2, x3, sbn, sbt;
};
const LocalCase LOCAL_CASES[] = {
    {0.02, 0.6, 0.3, 210000000000.0, 0.003, 0.0025, 13102174.874113774, -1439788.915332651},
    {-0.05, -0.9, 4.0, 190000000000.0, -0.001, 0.004, -6228432.608822195, -4293762.642224737},
    {0.013, 1.2, 5.9, 200000000000.0, 0.0, -0.003, 0.0, -50277.445200194394},
    {0.0, 0.4, 1.0, 200000000000.0, 0.003, 0.003, 0.0, -0.0},
};

TEST(HelixLocalBendingStress, PartsAndSumAgainstOfflineValues) {
  for (const LocalCase& c : LOCAL_CASES) {
    SCOPED_TRACE(testing::Message() << "K=" << c.k << " ALPHA=" << c.alpha << " PHI=" << c.phi);
    double sbn = 1.0, sbt = 1.0, sb = 1.0;
    HELIX_LOCAL_BSTRESS_PARTS(c.k, c.alpha, c.phi, c.e, c.x2, c.x3, sbn, sbt);
    HELIX_LOCAL_BSTRESS(c.k, c.alpha, c.phi, c.e, c.x2, c.x3, sb);
    EXPECT_TRUE(near(sbn, c.sbn, 1e-13, 1e-9));
    EXPECT_TRUE(near(sbt, c.sbt, 1e-13, 1e-9));
    EXPECT_TRUE(near(sb, c.sbn + c.sbt, 1e-13, 1e-9));
  }
}

TEST(HelixFrictionStress, OfflineValues) {
  struct Case {
    double k, r, alpha, phi, e, sf;
  };
  const Case cases[] = {{0.02, 0.103, 0.6, 1.0, 2.07e11, -244420643.7906715},
                        {-0.01, 0.2, -0.9, 4.0, 2e11, -116971076.62100233}};
  for (const Case& c : cases) {
    double sf = 0.0;
    HELIX_FRICTION_STRESS(c.k, c.r, c.alpha, c.phi, c.e, sf);
    EXPECT_TRUE(near(sf, c.sf, 1e-13));
  }
}

TEST(FrictionStressFormula, FoldedPositionsAndZeroLayAngle) {
  struct Case {
    double phi, r, a, alpha, f, sf;
  };
  const Case cases[] = {
      {0.4, 0.103, 2.8e-05, 0.6, 40000.0, 104237895.00504898},
      {2.0, 0.103, 2.8e-05, -0.6, 40000.0, 297493060.6904867},
      {3.9, 0.2, 5e-05, 0.9, 1000.0, 3872749.676622715},
      {5.5, 0.2, 5e-05, 0.9, 1000.0, 3999277.810576409},
      {HALF_PI_F, 0.2, 5e-05, 0.9, 1000.0, 8021153.626668027},  // quadrant boundaries
      {PI_F, 0.2, 5e-05, 0.9, 1000.0, 0.0},
      {3.0 * HALF_PI_F, 0.2, 5e-05, 0.9, 1000.0, 8021153.626668027},
      {1.0, 0.2, 5e-05, 0.0, 0.0, 0.0},  // no friction on a straight element: 0, not 0/0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "PHI=" << c.phi);
    double sf = -1.0;
    FRICTION_STRESS_FORMULA(c.phi, c.r, c.a, c.alpha, c.f, sf);
    EXPECT_TRUE(near(sf, c.sf, 1e-13));
  }
  // A straight element holding friction has no cap.
  double sf = 0.0;
  FRICTION_STRESS_FORMULA(1.0, 0.2, 5e-5, 0.0, 1000.0, sf);
  EXPECT_EQ(sf, std::numeric_limits<double>::infinity());
}

TEST(HelixFoldAngle, QuarterTurns) {
  struct Case {
    double p, folded;
  };
  const Case cases[] = {{0.0, 0.0},
                        {0.3, 0.3},
                        {HALF_PI_F, HALF_PI_F},
                        {2.0, PI_F - 2.0},
                        {PI_F, 0.0},
                        {4.0, 4.0 - PI_F},
                        {3.0 * HALF_PI_F, HALF_PI_F},
                        {6.0, TWO_PI_F - 6.0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(HELIX_FOLD_ANGLE(c.p), c.folded) << "P=" << c.p;
}

TEST(CurvatureResultant, SpecialDirections) {
  struct Case {
    const char* what;
    double k1, k2, phi;
    double kdir, kr, phirel;
  };
  const Case cases[] = {
      // No curvature, no direction: 0, whatever the variable held.
      {"zero: direction 0, position kept unwrapped", 0.0, 0.0, 7.0, 0.0, 0.0, 7.0},
      {"along axis 3, negative", 0.0, -0.02, 1.0, HALF_PI_F, -0.02, 1.0 - HALF_PI_F + TWO_PI_F},
      {"along axis 3, positive", 1e-9, 0.03, 2.0, HALF_PI_F, 0.03, 2.0 - HALF_PI_F},
      {"negative axis 2", -0.03, 0.0, 1.0, 0.0, -0.03, 1.0},
      {"first quadrant", 0.03, 0.04, 0.5, 0.9272952180016123, 0.05, 5.855890264023534},
      {"second quadrant turned", -0.03, 0.04, 2.0, -0.9272952180016123, -0.05, 2.0 + 0.9272952180016123},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    double kdir = 42.0, kr = 1.0, phirel = 1.0;
    CURVATURE_RESULTANT(c.k1, c.k2, c.phi, kdir, kr, phirel);
    EXPECT_TRUE(near(kdir, c.kdir, 1e-15));
    EXPECT_TRUE(near(kr, c.kr, 1e-15));
    EXPECT_TRUE(near(phirel, c.phirel, 1e-15));
  }
}

// ---- Series kernels against the offline series -----------------------------

class HelixSeriesKernels : public testing::Test {
 protected:
  void SetUp() override { bkt::build_model(); }
};

TEST_F(HelixSeriesKernels, CurvatureMethodMatchesOfflineSeries) {
  for (const bkt::SeriesCase* c : bkt::SERIES_CASES) {
    SCOPED_TRACE(c->name);
    const int n = static_cast<int>(c->k1.size());
    std::vector<double> sb(n), sf(n), kr(n), kdir(n, bkt::KDIR_FILL);
    std::vector<double> sb1(n), sb2(n), sf1(n), kr1(n), kdir1(n, bkt::KDIR_FILL);
    std::vector<double> cb1(n), cb2(n);
    double phi = c->phi, phi1 = c->phi, phi2 = c->phi;
    int istat = 5, istat1 = 5, istat2 = 5;
    const std::vector<std::string> lines = bkt::listing([&](int u) {
      HELIX_BSTRESS(n, c->k1, c->k2, bkt::X2, bkt::X3, phi, c->layer, c->slot, 1, c->fric, sb, sf, kr, kdir, u,
                    istat);
      HELIX_BSTRESS_BSC1(n, c->k1, c->k2, bkt::X2, bkt::X3, phi1, c->layer, c->slot, 1, c->fric, sb1, sb2, sf1,
                         kr1, kdir1, u, istat1);
      HELIX_BSTRESS_COMPONENTS(n, c->k1, c->k2, bkt::X2, bkt::X3, phi2, c->layer, c->slot, cb1, cb2, u, istat2);
    });
    EXPECT_TRUE(lines.empty());
    ASSERT_EQ(istat, 0);
    ASSERT_EQ(istat1, 0);
    ASSERT_EQ(istat2, 0);
    EXPECT_EQ(phi, c->wrapped_phi);
    EXPECT_EQ(phi1, c->wrapped_phi);
    EXPECT_EQ(phi2, c->wrapped_phi);
    for (int i = 0; i < n; ++i) {
      SCOPED_TRACE(testing::Message() << "step " << i + 1);
      const bkt::CurvatureStep& x = c->curvature[static_cast<std::size_t>(i)];
      const auto k = static_cast<std::size_t>(i);
      EXPECT_TRUE(near(sb[k], x.sb, 1e-10, 1e-6));
      EXPECT_TRUE(near(sb1[k], x.sb1, 1e-10, 1e-6));
      EXPECT_TRUE(near(sb2[k], x.sb2, 1e-10, 1e-6));
      EXPECT_TRUE(near(cb1[k], x.sb1, 1e-10, 1e-6));
      EXPECT_TRUE(near(cb2[k], x.sb2, 1e-10, 1e-6));
      EXPECT_TRUE(near(sf[k], x.sf, 1e-10, 1e-6));
      EXPECT_TRUE(near(sf1[k], x.sf, 1e-10, 1e-6));
      EXPECT_TRUE(near(kr[k], x.kr, 1e-14));
      EXPECT_EQ(kr1[k], kr[k]);
      // Every step writes its direction, 0 at zero curvature.
      EXPECT_NEAR(kdir[k], x.kdir, 1e-14);
      EXPECT_EQ(kdir1[k], kdir[k]);
    }
    // A caller that reads neither the resultant nor the direction passes
    // them empty: the stresses are the same.
    std::vector<double> sb_only(n), sf_only(n);
    double phi3 = c->phi;
    HELIX_BSTRESS(n, c->k1, c->k2, bkt::X2, bkt::X3, phi3, c->layer, c->slot, 1, c->fric, sb_only, sf_only, {}, {}, 6,
                  istat);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(sb_only, sb);
    EXPECT_EQ(sf_only, sf);
  }
}

// The series kernels evaluate the element's lay-angle factors once and the
// sine and cosine of each step's relative angle once, for the bending and
// the friction stress alike; the stresses must still be those of the
// one-value formulas bit for bit (printed results depend on it).  With
// friction far beyond any slip limit the curvature method's effective
// curvature is the resultant itself.
TEST_F(HelixSeriesKernels, StepsGiveTheOneValueFormulasBitForBit) {
  for (const bkt::SeriesCase* c : bkt::SERIES_CASES) {
    SCOPED_TRACE(c->name);
    const int n = static_cast<int>(c->k1.size());
    const std::vector<double> stick(c->k1.size(), 1e30);
    std::vector<double> sb(n), sf(n), sb2(n), sf2(n);
    double phi = c->phi, phi2 = c->phi;
    int istat = 5, istat2 = 5;
    HELIX_BSTRESS(n, c->k1, c->k2, bkt::X2, bkt::X3, phi, c->layer, c->slot, 1, stick, sb, sf, {}, {}, 6, istat);
    HELIX_BSTRESS2(n, c->k1, c->k2, bkt::X2, bkt::X3, phi2, c->layer, c->slot, 0, {}, sb2, sf2, {}, {}, 6, istat2);
    ASSERT_EQ(istat, 0);
    ASSERT_EQ(istat2, 0);
    double alpha = 0.0, rin = 0.0, d = 0.0, a = 0.0, e = 0.0;
    HELIX_ELEMENT_PROPERTIES(c->layer, c->slot, alpha, rin, d, a, e);
    const double r = (2.0 * rin + d) * 0.5;
    for (std::size_t i = 0; i < c->k1.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "step " << i + 1);
      double kdir = 0.0, kr = 0.0, phirel = 0.0, want_sb = 0.0, want_sf = 0.0;
      CURVATURE_RESULTANT(c->k1[i], c->k2[i], phi, kdir, kr, phirel);
      HELIX_LOCAL_BSTRESS(kr, alpha, phirel, e, bkt::X2, bkt::X3, want_sb);
      HELIX_FRICTION_STRESS(kr, r, alpha, phirel, e, want_sf);
      EXPECT_EQ(sb[i], want_sb);
      EXPECT_EQ(sf[i], want_sf);
      // The force method takes the unsigned magnitude and the direction
      // over the full circle.
      const double k = std::sqrt(c->k1[i] * c->k1[i] + c->k2[i] * c->k2[i]);
      const double rel = k > 0.0 ? WRAP_ANGLE_2PI_R8(phi2 - WRAP_ANGLE_2PI_R8(std::atan2(c->k2[i] / k, c->k1[i] / k)))
                                 : phi2;
      HELIX_LOCAL_BSTRESS(k, alpha, rel, e, bkt::X2, bkt::X3, want_sb);
      EXPECT_EQ(sb2[i], std::fabs(want_sb) < 1.0e-8 ? 0.0 : want_sb);
    }
  }
}

TEST_F(HelixSeriesKernels, NoFrictionGivesZeroFrictionStress) {
  const bkt::SeriesCase& c = bkt::reversals_CASE;
  const int n = static_cast<int>(c.k1.size());
  std::vector<double> sb(n), sf(n, 7.0), kr(n), kdir(n);
  double phi = c.phi;
  int istat = 5;
  // The friction series is not read without friction: an empty one serves.
  HELIX_BSTRESS(n, c.k1, c.k2, bkt::X2, bkt::X3, phi, 1, 1, 0, {}, sb, sf, kr, kdir, 6, istat);
  ASSERT_EQ(istat, 0);
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(sf[static_cast<std::size_t>(i)], 0.0);
    EXPECT_TRUE(near(sb[static_cast<std::size_t>(i)], c.curvature[static_cast<std::size_t>(i)].sb, 1e-10, 1e-6));
  }
}

// ---- The stick/slip rule with a constant slip limit ------------------------

// Runs the curvature method on the beam layer with the curvature K(i) as
// one component at the position PHI (bkt::Bending; K1 at PHI = 1 unless
// given) and the friction per step that makes the slip limit 1 there, and
// returns the effective curvature of each step, SF / (-R E cos^2 ALPHA
// sin PHIREL), PHIREL the relative angle of the bending.
std::vector<double> effective_curvatures(const std::vector<double>& k, bkt::Bending b = {},
                                         std::vector<double>* kdir_out = nullptr) {
  const double ca = std::cos(bkt::BEAM_ALPHA), sa = std::sin(bkt::BEAM_ALPHA);
  const double c = 1.0 / (ca * ca * sa * bkt::WIRE_A * bkt::WIRE_E);
  const double g = b.folded() / std::sin(b.folded());
  const double r = (2.0 * 0.1 + bkt::WIRE_D) * 0.5;
  const int n = static_cast<int>(k.size());
  const std::vector<double> zero(n, 0.0);
  std::vector<double> fric(n, 1.0 / (c * g)), sb(n), sf(n), kr(n), kdir(n, bkt::KDIR_FILL);
  double phi = b.phi;
  int istat = 5;
  HELIX_BSTRESS(n, b.component == 1 ? k : zero, b.component == 1 ? zero : k, 0.0, 0.0, phi, 1, 1, 1, fric, sb, sf, kr,
                kdir, 6, istat);
  EXPECT_EQ(istat, 0);
  std::vector<double> keff(n);
  for (int i = 0; i < n; ++i) {
    const auto j = static_cast<std::size_t>(i);
    keff[j] = sf[j] / (-r * bkt::WIRE_E * ca * ca * std::sin(b.relative()));
    EXPECT_EQ(kr[j], k[j]);
    EXPECT_EQ(sb[j], 0.0);
  }
  if (kdir_out) *kdir_out = kdir;
  return keff;
}

TEST_F(HelixSeriesKernels, StickSlipRuleWithConstantLimit) {
  struct Case {
    const char* what;
    std::vector<double> k1, keff;
  };
  const Case cases[] = {
      // Reversals at steps 4 and 7 (reference 0, 0, 0, 1, 1, 1, -1.5); a
      // last step of zero curvature then sits 1.5 from the moved reference
      // and gives the full cap, not zero friction stress.
      {"worked sequence", {0.5, 1.5, 2.0, 1.0, -1.0, -2.5, -1.5, 0.0}, {0.5, 1, 1, 0, -1, -1, 0, 1}},
      // A reversal that crosses the reference within one step: the sign of
      // KR - KS (-0.05) sends the reference to 2.1, so the stress jumps to
      // the opposite cap.
      {"crossing reversal", {1.1, -0.05}, {1, -1}},
      // A curvature growing without end stays at the cap.
      {"monotone growth", {0.25, 0.5, 0.75, 1.0, 2.0, 4.0}, {0.25, 0.5, 0.75, 1.0, 1.0, 1.0}},
      // After the turning point the stress comes down from the cap with
      // the slope of full stick.
      {"rise past the limit and back", {0.6, 1.4, 1.2, 0.9, 0.5}, {0.6, 1.0, 0.8, 0.5, 0.1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<double> kdir;
    const std::vector<double> keff = effective_curvatures(c.k1, {}, &kdir);
    for (std::size_t i = 0; i < keff.size(); ++i) {
      EXPECT_NEAR(keff[i], c.keff[i], 1e-12) << "step " << i + 1;
      // Negative K1 along axis 2: direction 0 (atan2 of -0 and a positive
      // value); zero curvature: direction 0 too.
      EXPECT_EQ(kdir[i], 0.0);
    }
  }
}

TEST_F(HelixSeriesKernels, ZeroCurvatureKeepsTheLimitOfTheLastDirection) {
  // A step of zero curvature has no direction of its own: the element keeps
  // the relative angle of the last step, with its slip limit and its share
  // of the effective curvature. The same bending about either axis (the
  // pipe turned a quarter, or 60 degrees from the direction) gives the same
  // history. By hand, with the limit 1: the first 0 is 0 whatever the limit;
  // 0.5 sticks; 2.5 slips at the cap 1; back at 0 the curvature turns 2.5
  // from the reference 0, beyond the limit: the sign of 0 - 0 counts as +1,
  // so the reference moves to 2.5 - 1 = 1.5 and the effective curvature
  // 0 - 1.5 is held at the opposite cap -1 (with the
  // direction 0 of K1, position 0 would lie on the neutral axis under K2
  // and the friction stress drop to 0); a second 0 stays there; 2.5 turns
  // back, reference 0 - 1 = -1, at the cap 1; -0.5 turns again with the
  // sign of -0.5 + 1 > 0, reference 2.5 - 1 = 1.5, at -1; and the last 0
  // turns back from there, reference -0.5 + 1 = 0.5, effective -0.5.
  const std::vector<double> k = {0.0, 0.5, 2.5, 0.0, 0.0, 2.5, -0.5, 0.0};
  const std::vector<double> expected = {0.0, 0.5, 1.0, -1.0, -1.0, 1.0, -1.0, -0.5};
  for (const bkt::Bending& b : bkt::MIRRORED_BENDINGS) {
    SCOPED_TRACE(testing::Message() << "K" << b.component << ", PHI " << b.phi);
    std::vector<double> kdir;
    const std::vector<double> keff = effective_curvatures(k, b, &kdir);
    for (std::size_t i = 0; i < k.size(); ++i) {
      EXPECT_NEAR(keff[i], expected[i], 1e-6) << "step " << i + 1;
      // The direction written for a step of zero curvature stays 0.
      if (k[i] == 0.0) {
        EXPECT_EQ(kdir[i], 0.0) << "step " << i + 1;
      }
    }
  }
}

TEST_F(HelixSeriesKernels, PositionAngleIsWrappedAndHandedBack) {
  const std::vector<double> k1 = {0.01, 0.02}, k2 = {0.004, -0.003}, fric = {4e4, 4e4};
  struct Case {
    double phi, wrapped;
  };
  const Case cases[] = {{7.0, 7.0 - TWO_PI_F}, {-1.0, TWO_PI_F - 1.0}, {TWO_PI_F, 0.0}, {-20.0, 5.132741928100586}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "PHI=" << c.phi);
    std::vector<double> sb(2), sf(2), kr(2), kdir(2), sb_ref(2), sf_ref(2), kr_ref(2), kdir_ref(2);
    double phi = c.phi, phi_ref = c.wrapped;
    int istat = 5, istat_ref = 5;
    HELIX_BSTRESS(2, k1, k2, bkt::X2, bkt::X3, phi, 1, 1, 1, fric, sb, sf, kr, kdir, 6, istat);
    HELIX_BSTRESS(2, k1, k2, bkt::X2, bkt::X3, phi_ref, 1, 1, 1, fric, sb_ref, sf_ref, kr_ref, kdir_ref, 6,
                  istat_ref);
    ASSERT_EQ(istat, 0);
    EXPECT_NEAR(phi, c.wrapped, 1e-14);
    EXPECT_GE(phi, 0.0);
    EXPECT_LT(phi, TWO_PI_F);
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_TRUE(near(sb[i], sb_ref[i], 1e-12));
      EXPECT_TRUE(near(sf[i], sf_ref[i], 1e-12));
    }
  }
}

TEST_F(HelixSeriesKernels, ZeroLayAngleSticksWhereFrictionHoldsAndSlipsWithout) {
  // Layer 5 lies at angle 0: its slip limit is infinite where friction is
  // available (full stick, the plane-section stress) and 0 where it is not.
  const std::vector<double> k1 = {0.01, 0.05, -0.02}, k2 = {0.0, 0.0, 0.0}, fric = {5e4, 0.0, 5e4};
  std::vector<double> sb(3), sf(3), kr(3), kdir(3);
  double phi = 0.8;
  int istat = 5;
  HELIX_BSTRESS(3, k1, k2, 0.0, 0.0, phi, 5, 1, 1, fric, sb, sf, kr, kdir, 6, istat);
  ASSERT_EQ(istat, 0);
  const double r = (2.0 * 0.14 + bkt::WIRE_D) * 0.5;
  EXPECT_TRUE(near(sf[0], -0.01 * r * bkt::WIRE_E * std::sin(0.8), 1e-13));
  EXPECT_EQ(sf[1], 0.0);
  EXPECT_TRUE(near(sf[2], 0.02 * r * bkt::WIRE_E * std::sin(0.8), 1e-13));
}

// ---- Errors -------------------------------------------------------------------

TEST_F(HelixSeriesKernels, ImpossibleElementOrCountLeavesOutputsAlone) {
  struct Case {
    int layer, slot, n;
    std::vector<std::string> detail;
  };
  const std::vector<std::string> element = {"", "     Impossible Helix component specification ", ""};
  const Case cases[] = {
      {3, 1, 3,
       {"     Layer number.............:        3", "     Helix component number...:        1",
        "     Type of layer............: thick cylinder"}},
      {4, 1, 3,
       {"     Layer number.............:        4", "     Helix component number...:        1",
        "     Type of layer............: veduvil contact layer"}},
      {0, 1, 3,
       {"     Layer number.............:        0", "     Helix component number...:        1",
        "     Layers in cross section..:        5"}},
      {6, 1, 3,
       {"     Layer number.............:        6", "     Helix component number...:        1",
        "     Layers in cross section..:        5"}},
      {2, 0, 3,
       {"     Layer number.............:        2", "     Helix component number...:        0",
        "     Helix components in layer:        2"}},
      {2, 3, 3,
       {"     Layer number.............:        2", "     Helix component number...:        3",
        "     Helix components in layer:        2"}},
      {1, 1, 0, {"", "     Impossible load case specification ", "", "     Number of load cases ..............:        0"}},
  };
  const char* names[] = {"HELIX_BSTRESS", "HELIX_BSTRESS_BSC1", "HELIX_BSTRESS_COMPONENTS"};
  const std::vector<double> k(3, 0.01), fric(3, 1e4);
  for (const Case& c : cases) {
    for (int kernel = 0; kernel < 3; ++kernel) {
      SCOPED_TRACE(testing::Message() << names[kernel] << " layer " << c.layer << " slot " << c.slot);
      std::vector<double> a(3, 7.0), b(3, 7.0), sf(3, 7.0), kr(3, 7.0), kdir(3, 7.0);
      double phi = 9.0;
      int istat = 5;
      const std::vector<std::string> lines = bkt::listing([&](int u) {
        if (kernel == 0) HELIX_BSTRESS(c.n, k, k, 1.0, 1.0, phi, c.layer, c.slot, 1, fric, a, sf, kr, kdir, u, istat);
        if (kernel == 1)
          HELIX_BSTRESS_BSC1(c.n, k, k, 1.0, 1.0, phi, c.layer, c.slot, 1, fric, a, b, sf, kr, kdir, u, istat);
        if (kernel == 2) HELIX_BSTRESS_COMPONENTS(c.n, k, k, 1.0, 1.0, phi, c.layer, c.slot, a, b, u, istat);
      });
      EXPECT_EQ(istat, -1);
      std::vector<std::string> expected = {"", std::string("     ** Error in routine ") + names[kernel] + " **"};
      if (c.n >= 1) expected.insert(expected.end(), element.begin(), element.end());
      expected.insert(expected.end(), c.detail.begin(), c.detail.end());
      EXPECT_EQ(lines, expected);
      EXPECT_EQ(phi, 9.0);
      for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(a[i], 7.0);
        EXPECT_EQ(b[i], 7.0);
        EXPECT_EQ(sf[i], 7.0);
        EXPECT_EQ(kr[i], 7.0);
        EXPECT_EQ(kdir[i], 7.0);
      }
    }
  }
}

TEST_F(HelixSeriesKernels, ValueThatIsNotFiniteFailsAtItsStep) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    std::vector<double> k1, fric;
  };
  const Case cases[] = {{"curvature", {0.01, 0.02, nan, 0.01}, {1e4, 1e4, 1e4, 1e4}},
                        {"friction", {0.01, 0.02, 0.03, 0.01}, {1e4, 1e4, std::numeric_limits<double>::infinity(), 1e4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<double> k2(4, 0.0);
    std::vector<double> sb(4, 7.0), sf(4, 7.0), kr(4, 7.0), kdir(4, 7.0);
    double phi = 1.0;
    int istat = 5;
    const std::vector<std::string> lines = bkt::listing(
        [&](int u) { HELIX_BSTRESS(4, c.k1, k2, 1.0, 1.0, phi, 1, 1, 1, c.fric, sb, sf, kr, kdir, u, istat); });
    EXPECT_EQ(istat, -1);
    const std::vector<std::string> expected = {"",
                                               "     ** Error in routine HELIX_BSTRESS **",
                                               "",
                                               "     Load case with a value that is not a finite number",
                                               "",
                                               "     Load case number ..................:        3"};
    EXPECT_EQ(lines, expected);
    EXPECT_NE(sb[1], 7.0);  // the steps before are written
    EXPECT_EQ(sb[2], 7.0);
    EXPECT_EQ(sb[3], 7.0);
  }
}

}  // namespace
