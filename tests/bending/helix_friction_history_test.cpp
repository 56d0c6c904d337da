// helix_friction_history_test.cpp - the force method of the helix friction
// stress: the offline series of helix_series_cases.h, the worked sequence
// with a constant force limit (reversals with the previous step's limit, a
// zero-curvature step after a moved reference), steps of zero curvature
// under the same bending about either axis, positions where the limit
// vanishes, the small-value threshold, a zero lay angle, and the error
// blocks.
#include "bending/helix_friction_history.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "bending/bending_test_support.h"
#include "bending/helix_series_cases.h"

namespace {

using bkt::near;

class HelixForceMethod : public testing::Test {
 protected:
  void SetUp() override { bkt::build_model(); }
};

TEST_F(HelixForceMethod, MatchesOfflineSeries) {
  for (const bkt::SeriesCase* c : bkt::SERIES_CASES) {
    SCOPED_TRACE(c->name);
    const int n = static_cast<int>(c->k1.size());
    std::vector<double> sb(n), sf(n), kr(n), kdir(n, 7.0);
    double phi = c->phi;
    int istat = 5;
    const std::vector<std::string> lines = bkt::listing([&](int u) {
      HELIX_BSTRESS2(n, c->k1, c->k2, bkt::X2, bkt::X3, phi, c->layer, c->slot, 1, c->fric, sb, sf, kr, kdir, u,
                     istat);
    });
    EXPECT_TRUE(lines.empty());
    ASSERT_EQ(istat, 0);
    EXPECT_EQ(phi, c->wrapped_phi);
    for (int i = 0; i < n; ++i) {
      SCOPED_TRACE(testing::Message() << "step " << i + 1);
      const auto k = static_cast<std::size_t>(i);
      const bkt::ForceStep& x = c->force[k];
      EXPECT_TRUE(near(sb[k], x.sb, 1e-10, 1e-6));
      EXPECT_TRUE(near(sf[k], x.sf, 1e-10, 1e-6));
      EXPECT_TRUE(near(kr[k], x.kr, 1e-14));
      EXPECT_NEAR(kdir[k], x.kdir, 1e-14);  // written for every step, 0 at zero curvature
    }
    // A caller that reads neither the resultant nor the direction passes
    // them empty: the stresses are the same.
    std::vector<double> sb_only(n), sf_only(n);
    double phi_only = c->phi;
    HELIX_BSTRESS2(n, c->k1, c->k2, bkt::X2, bkt::X3, phi_only, c->layer, c->slot, 1, c->fric, sb_only, sf_only, {},
                   {}, 6, istat);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(sb_only, sb);
    EXPECT_EQ(sf_only, sf);
  }
}

// Runs the force method on the beam layer with one curvature component at
// the position PHI (bkt::Bending) and the friction that makes the force
// limit 1 there, the curvature chosen so that the stick force of step i is
// Q(i): Q = -A R E cos^2 ALPHA (K1 sin PHI - K2 cos PHI). Returns A SF per
// step.
std::vector<double> capped_forces(const std::vector<double>& q, bkt::Bending b = {},
                                  std::vector<double>* kr_out = nullptr, std::vector<double>* kdir_out = nullptr) {
  const double ca = std::cos(bkt::BEAM_ALPHA), sa = std::sin(bkt::BEAM_ALPHA);
  const double r = (2.0 * 0.1 + bkt::WIRE_D) * 0.5;
  const double per_curvature = -bkt::WIRE_A * r * bkt::WIRE_E * ca * ca * std::sin(b.relative());
  const int n = static_cast<int>(q.size());
  std::vector<double> k1(n, 0.0), k2(n, 0.0), fric(n, sa / (r * b.folded())), sb(n), sf(n), kr(n), kdir(n, 7.0);
  std::vector<double>& k = b.component == 1 ? k1 : k2;
  for (int i = 0; i < n; ++i) k[static_cast<std::size_t>(i)] = q[static_cast<std::size_t>(i)] / per_curvature;
  double phi = b.phi;
  int istat = 5;
  HELIX_BSTRESS2(n, k1, k2, 0.0, 0.0, phi, 1, 1, 1, fric, sb, sf, kr, kdir, 6, istat);
  EXPECT_EQ(istat, 0);
  std::vector<double> asf(n);
  for (int i = 0; i < n; ++i) {
    const auto j = static_cast<std::size_t>(i);
    asf[j] = bkt::WIRE_A * sf[j];
    if (k1[j] != 0.0) {
      EXPECT_TRUE(near(kr[j], k1[j], 1e-15));
    }
  }
  if (kr_out) *kr_out = kr;
  if (kdir_out) *kdir_out = kdir;
  return asf;
}

TEST_F(HelixForceMethod, StickSlipRuleWithConstantLimit) {
  struct Case {
    const char* what;
    std::vector<double> q, asf;
  };
  const Case cases[] = {
      // Reference 0, 0, 0, 1, 1, 1, -1.5; then zero curvature: the stick
      // force is 0, 1.5 from the reference, so the friction is at its cap.
      {"worked sequence", {0.5, 1.5, 2.0, 1.0, -1.0, -2.5, -1.5, 0.0}, {0.5, 1, 1, 0, -1, -1, 0, 1}},
      {"crossing reversal", {1.1, -0.05}, {1, -1}},
      {"first step clamped", {-3.0, -2.0}, {-1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<double> kr, kdir;
    const std::vector<double> asf = capped_forces(c.q, {}, &kr, &kdir);
    for (std::size_t i = 0; i < asf.size(); ++i) {
      // Negative K1 turns the direction by pi: the position of the element
      // from the direction then differs from 1 by pi minus single-precision
      // pi, 1e-7 of the limit.
      EXPECT_NEAR(asf[i], c.asf[i], 1e-6) << "step " << i + 1;
      EXPECT_EQ(kdir[i], 0.0);
      if (c.q[i] == 0.0) {
        EXPECT_EQ(kr[i], 0.0);
      }
    }
  }
}

TEST_F(HelixForceMethod, ZeroCurvatureKeepsTheLimitOfTheLastDirection) {
  // A step of zero curvature has no direction of its own: the element keeps
  // the friction limit of the last step's neutral axis. The same bending
  // as K2 (about axis 3) at position 0 and as K1 (about axis 2) at 3 pi/2
  // (the pipe turned a quarter), and as K2 at pi/3 and K1 at 11 pi/6 (60
  // degrees from the direction), give the same history. By hand, with the limit 1:
  // the first 0 is 0 whatever the limit; 0.5 sticks; 2.5 slips at the cap
  // 1; back at 0 the stick force has fallen 2.5 from where it slipped, 1.5
  // past the cap: the reference moves to 2.5 - 1 = 1.5 and the friction is
  // held at the opposite cap -1 (with the direction 0 of K1, position 0
  // would lie on the neutral axis and the friction drop to 0); a second 0
  // stays there; 2.5 slips at 1 again, -0.5 at -1 (reference 1.5); and the
  // last 0 turns back from there, reference -0.5 + 1 = 0.5, held at -0.5.
  const std::vector<double> q = {0.0, 0.5, 2.5, 0.0, 0.0, 2.5, -0.5, 0.0};
  const std::vector<double> expected = {0.0, 0.5, 1.0, -1.0, -1.0, 1.0, -1.0, -0.5};
  for (const bkt::Bending& b : bkt::MIRRORED_BENDINGS) {
    SCOPED_TRACE(testing::Message() << "K" << b.component << ", PHI " << b.phi);
    const std::vector<double> asf = capped_forces(q, b);
    for (std::size_t i = 0; i < q.size(); ++i) EXPECT_NEAR(asf[i], expected[i], 1e-6) << "step " << i + 1;
  }
}

TEST_F(HelixForceMethod, NoLimitWherePositionMeetsCurvatureDirection) {
  // The element lies in the plane of the curvature (position 0 or pi from
  // its direction): the folded angle is 0, so the limit is 0 and the
  // friction stress 0 whatever the history. (A negative K1 turns the
  // direction by the true pi, which leaves the element 1e-7 away from the
  // single-precision pi of the fold, so the curvature stays positive here.)
  const std::vector<double> k1 = {0.01, 0.03, 0.02, 0.04, 0.005}, k2(5, 0.0), fric(5, 5e4);
  const double pi_f = 3.1415927410125732;
  for (double phi0 : {0.0, pi_f}) {
    SCOPED_TRACE(testing::Message() << "PHI " << phi0);
    std::vector<double> sb(5), sf(5, 7.0), kr(5), kdir(5);
    double phi = phi0;
    int istat = 5;
    HELIX_BSTRESS2(5, k1, k2, bkt::X2, bkt::X3, phi, 1, 1, 1, fric, sb, sf, kr, kdir, 6, istat);
    ASSERT_EQ(istat, 0);
    for (double v : sf) EXPECT_EQ(v, 0.0);
  }
}

TEST_F(HelixForceMethod, NoFrictionAndSmallValues) {
  // IFRIC = 0: no friction stress. A curvature of 1e-20 gives stresses far
  // below 1e-8, which are set to exactly 0.
  const std::vector<double> k1 = {0.02, 1e-20}, k2 = {0.01, 0.0}, fric = {5e4, 5e4};
  for (int ifric : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "IFRIC " << ifric);
    std::vector<double> sb(2), sf(2, 7.0), kr(2), kdir(2);
    double phi = 1.3;
    int istat = 5;
    HELIX_BSTRESS2(2, k1, k2, bkt::X2, bkt::X3, phi, 1, 1, ifric, fric, sb, sf, kr, kdir, 6, istat);
    ASSERT_EQ(istat, 0);
    EXPECT_NE(sb[0], 0.0);
    EXPECT_EQ(sb[1], 0.0);
    if (ifric == 0) {
      EXPECT_EQ(sf[0], 0.0);
    } else {
      EXPECT_NE(sf[0], 0.0);
    }
    EXPECT_EQ(sf[1], 0.0);  // the stick force of 1e-20 gives about 1e-10
  }
}

TEST_F(HelixForceMethod, ZeroLayAngle) {
  // Layer 5 lies at angle 0: full stick where friction is available, no
  // friction stress where it is not; never 0/0.
  const std::vector<double> k1 = {0.01, 0.05, -0.02}, k2(3, 0.0), fric = {5e4, 0.0, 5e4};
  std::vector<double> sb(3), sf(3), kr(3), kdir(3);
  double phi = 0.8;
  int istat = 5;
  HELIX_BSTRESS2(3, k1, k2, 0.0, 0.0, phi, 5, 1, 1, fric, sb, sf, kr, kdir, 6, istat);
  ASSERT_EQ(istat, 0);
  const double r = (2.0 * 0.14 + bkt::WIRE_D) * 0.5;
  EXPECT_TRUE(near(sf[0], -0.01 * r * bkt::WIRE_E * std::sin(0.8), 1e-13));
  EXPECT_EQ(sf[1], 0.0);
  // Step 2 slips (limit 0) and step 3 turns back: the reference moved to
  // the stick force of step 2 with the previous limit 0, so step 3 sticks
  // from there, 0.07 of curvature.
  EXPECT_TRUE(near(sf[2], 0.07 * r * bkt::WIRE_E * std::sin(0.8), 1e-6));
}

TEST_F(HelixForceMethod, Errors) {
  struct Case {
    int layer, slot, n;
    std::vector<double> k1;
    std::vector<std::string> expected;
  };
  const std::string head = "     ** Error in routine HELIX_BSTRESS2 **";
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {3, 1, 2, {0.01, 0.01}, {"", head, "", "     Impossible Helix component specification ", "",
                                "     Layer number.............:        3", "     Helix component number...:        1",
                                "     Type of layer............: thick cylinder"}},
      {1, 2, 2, {0.01, 0.01}, {"", head, "", "     Impossible Helix component specification ", "",
                                "     Layer number.............:        1", "     Helix component number...:        2",
                                "     Helix components in layer:        1"}},
      {1, 1, -4, {0.01, 0.01}, {"", head, "", "     Impossible load case specification ", "",
                                 "     Number of load cases ..............:       -4"}},
      {1, 1, 2, {0.01, nan}, {"", head, "", "     Load case with a value that is not a finite number", "",
                              "     Load case number ..................:        2"}},
  };
  for (const Case& c : cases) {
    const std::vector<double> k2(2, 0.0), fric(2, 1e4);
    std::vector<double> sb(2, 7.0), sf(2, 7.0), kr(2, 7.0), kdir(2, 7.0);
    double phi = 9.0;
    int istat = 5;
    const std::vector<std::string> lines = bkt::listing([&](int u) {
      HELIX_BSTRESS2(c.n, c.k1, k2, 1.0, 1.0, phi, c.layer, c.slot, 1, fric, sb, sf, kr, kdir, u, istat);
    });
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(lines, c.expected);
    EXPECT_EQ(sb[1], 7.0);
    EXPECT_EQ(sf[1], 7.0);
    EXPECT_EQ(kr[1], 7.0);
    EXPECT_EQ(kdir[1], 7.0);
  }
}

}  // namespace
