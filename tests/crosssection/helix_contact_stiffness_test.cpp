// helix_contact_stiffness_test.cpp - helix contact element stiffness: an
// isotropic material equals the orthotropic kernel with the same constants;
// the rod-axis strain row reproduces the tendon element of the same helix;
// the strain and curvature matrices at lay angle 0; the element-count
// scaling; the force between neighbouring elements; the coupled form.
#include "crosssection/helix_contact_stiffness.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "crosssection/helix_stiffness.h"
#include "crosssection/kernel_test_support.h"

namespace {

constexpr double PI4 = 0.7853981852531433;   // single-precision pi/4, widened
constexpr double PI64 = 0.04908738657832146;  // single-precision pi/64, widened

struct Case {
  double rin, d, e, nu, alpha_deg;
};
const Case CASES[] = {{0.10, 0.010, 210e9, 0.3, 0.0},   {0.10, 0.012, 210e9, 0.3, 35.0},
                      {0.25, 0.008, 70e9, 0.33, -55.0}, {0.05, 0.004, 3e9, 0.45, 80.0},
                      {0.30, 0.020, 1e6, 0.0, 15.0}};

// An isotropic rod given to the orthotropic kernel (E1 = E23 = E,
// NU12 = NU23 = nu, GJ = EI/(1 + nu)) gives the isotropic kernel's matrix.
TEST(HelixContactElement, IsotropicEqualsOrthotropic) {
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << "alpha=" << c.alpha_deg << " nu=" << c.nu);
    const double a = c.alpha_deg * kt::DEG;
    const double area = PI4 * c.d * c.d, inertia = PI64 * (c.d * c.d) * (c.d * c.d);
    const double ea = area * c.e, ei = inertia * c.e;
    std::vector<double> kiso(25), kortho(25);
    HELIX_CONTACT_ELEMENT_ISO(c.rin, c.rin + c.d, ea, ei, c.nu, a, kiso);
    HELIX_CONTACT_ELEMENT_ORTHO(c.rin, c.rin + c.d, c.d, c.e, c.e, c.nu, c.nu, ei / (1 + c.nu), a, kortho);
    kt::expect_matrix_near(kortho, kiso, 1e-13, "iso vs ortho");
    for (int i = 1; i <= 5; ++i)
      for (int j = 1; j <= 5; ++j) EXPECT_NEAR(kt::at(kiso, 5, i, j), kt::at(kiso, 5, j, i), 1e-15 * kt::max_abs(kiso));
    // The slot's own dof sees only the normal-strain part: K(5,5) =
    // EA (1 - nu)/((1 + nu)(1 - 2 nu)) cos^4 / cos.
    const double cs = std::cos(a);
    const double k55 = ea * (1 - c.nu) / ((1 + c.nu) * (1 - 2 * c.nu)) * std::pow(cs, 3);
    EXPECT_NEAR(kt::at(kiso, 5, 5, 5), k55, 1e-14 * k55);
  }
}

// With nu = 0 and no bending stiffness, a uniform radial displacement u of
// both sides, axial strain and twist strain the rod only along its axis,
// exactly as the tendon element of the same helix (radius (RIN + ROUT)/2):
// x^T K x equals (u, eps, theta) K_tendon (u, eps, theta).
TEST(HelixContactElement, RodStrainMatchesTendonElement) {
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << "alpha=" << c.alpha_deg);
    const double a = c.alpha_deg * kt::DEG;
    const double rout = c.rin + c.d, r = 0.5 * (c.rin + rout), ea = 5e6;
    std::vector<double> kc(25), kh(9);
    HELIX_CONTACT_ELEMENT_ISO(c.rin, rout, ea, 0.0, 0.0, a, kc);
    HELIX_ELEMENT_MATRIX(r, a, ea, 0.0, 0.0, 0, kh);
    const double v3[3][3] = {{1e-4, 0, 0}, {0, 1e-3, 0}, {2e-5, -3e-4, 4e-3 / r}};
    for (const auto& v : v3) {
      const double x[5] = {v[0], v[0], v[1], v[2], 0.0};
      // The through-thickness terms cancel in the quadratic form; the
      // tolerance follows the size of the terms that cancel.
      double ec = 0, eh = 0, terms = 0;
      for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
          ec += x[i] * kt::at(kc, 5, i + 1, j + 1) * x[j];
          terms += std::fabs(x[i] * kt::at(kc, 5, i + 1, j + 1) * x[j]);
        }
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) eh += v[i] * kt::at(kh, 3, i + 1, j + 1) * v[j];
      EXPECT_NEAR(ec, eh, 1e-14 * terms);
    }
  }
}

TEST(HelixContactElement, StrainAndCurvatureMatricesAtZeroLayAngle) {
  const double rin = 0.2, rout = 0.21;
  std::vector<double> b1(15, 9.0), b2(15, 9.0);
  HELIX_CONTACT_STRAIN_MATRIX(1.0, rin, rout, 0.0, b1);
  HELIX_CONTACT_CURVATURE_MATRIX(1.0, rin, rout, 0.0, b2);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 5; ++j) {
      double want1 = 0;
      if (i == 1 && j == 3) want1 = 1.0;
      if (i == 2 && j == 1) want1 = -1.0 / (rout - rin);
      if (i == 2 && j == 2) want1 = 1.0 / (rout - rin);
      if (i == 3 && j == 5) want1 = 1.0;
      EXPECT_EQ(kt::at(b1, 3, i, j), want1) << i << "," << j;
      EXPECT_EQ(kt::at(b2, 3, i, j), (i == 1 && j == 4) ? -1.0 : 0.0) << i << "," << j;
    }
  // At lay angle 0, K(4,4) = GJ.
  const double d = 0.01, e = 210e9, nu = 0.3;
  const double ei = PI64 * d * d * d * d * e;
  std::vector<double> k(25);
  HELIX_CONTACT_ELEMENT_ISO(rin, rin + d, PI4 * d * d * e, ei, nu, 0.0, k);
  EXPECT_NEAR(kt::at(k, 5, 4, 4), ei / (1 + nu), 1e-14 * ei);
  // The curvature part never touches the slot's own dof.
  for (double deg : {20.0, 50.0}) {
    HELIX_CONTACT_CURVATURE_MATRIX(1.0, rin, rout, deg * kt::DEG, b2);
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(kt::at(b2, 3, i, 5), 0.0);
      EXPECT_EQ(kt::at(b2, 3, 2, i), 0.0);
    }
  }
}

// At lay angle 30 degrees (sin = 1/2, cos = sqrt(3)/2) every entry of the
// two matrices, in closed form, with Rs = RIN + ROUT and a piece of length 2.
TEST(HelixContactElement, StrainAndCurvatureMatricesAtThirtyDegrees) {
  const double rin = 0.2, rout = 0.21, rs = rin + rout, len = 2.0, r3 = std::sqrt(3.0);
  std::vector<double> b1(15, 9.0), b2(15, 9.0);
  HELIX_CONTACT_STRAIN_MATRIX(len, rin, rout, 30.0 * kt::DEG, b1);
  HELIX_CONTACT_CURVATURE_MATRIX(len, rin, rout, 30.0 * kt::DEG, b2);
  // Rows by columns 1 .. 5.
  const double want1[3][5] = {{0.25 / rs, 0.25 / rs, 0.75 / len, rs * r3 / (8.0 * len), 0.0},
                              {-1.0 / (rout - rin), 1.0 / (rout - rin), 0.0, 0.0, 0.0},
                              {0.0, 0.0, 0.0, 0.0, 0.75}};
  const double want2[3][5] = {{r3 / (8.0 * rs * rs), r3 / (8.0 * rs * rs), -r3 / (8.0 * rs * len), -9.0 / (16.0 * len), 0.0},
                              {0.0, 0.0, 0.0, 0.0, 0.0},
                              {3.0 / (8.0 * rs * rs), 3.0 / (8.0 * rs * rs), -3.0 / (8.0 * rs * len), 7.0 * r3 / (16.0 * len), 0.0}};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 5; ++j) {
      const double w1 = want1[i - 1][j - 1], w2 = want2[i - 1][j - 1];
      EXPECT_NEAR(kt::at(b1, 3, i, j), w1, 1e-14 * std::fabs(w1)) << "B1 " << i << "," << j;
      EXPECT_NEAR(kt::at(b2, 3, i, j), w2, 1e-14 * std::fabs(w2)) << "B2 " << i << "," << j;
    }
}

// N elements of a slot share all five unknowns, their own strain across
// the rod included: the slot stores N times one element's energy at any
// unknowns, so every entry grows N times, those of q5 too.
TEST(HelixContactElement, ScaleByElementCount) {
  std::vector<double> k(25);
  for (int i = 0; i < 25; ++i) k[static_cast<std::size_t>(i)] = 1.0 + i;
  for (int n : {1, 0, -2}) {
    std::vector<double> s = k;
    SCALE_BY_ELEMENT_COUNT(n, s);
    EXPECT_EQ(s, k) << n;
  }
  std::vector<double> s = k;
  SCALE_BY_ELEMENT_COUNT(3, s);
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 5; ++j)
      EXPECT_EQ(kt::at(s, 5, i, j), 3.0 * kt::at(k, 5, i, j)) << i << "," << j;
}

TEST(HelixContactElement, LayerContactGeometry) {
  EXPECT_EQ(LAYER_CONTACT_GEOMETRY(0.3, 1, 0.2, 1000.0), 0.0);
  EXPECT_EQ(LAYER_CONTACT_GEOMETRY(0.3, 2, 0.2, 1000.0), 0.0);
  // N = 4: F/(8 R cos(pi/4)).
  EXPECT_NEAR(LAYER_CONTACT_GEOMETRY(0.3, 4, 0.2, 1000.0), 1000.0 / (8 * 0.2 * std::cos(kt::PI_SP / 4)), 1e-12);
  // Many elements: F/(2 R N)/cos((N - 2) pi/(2N)), the angle nearly pi/2.
  const int n = 60;
  const double want = 50.0 / (2 * 0.5 * n) / std::cos((n - 2) * kt::PI_SP / (2.0 * n));
  EXPECT_NEAR(LAYER_CONTACT_GEOMETRY(-1.0, n, 0.5, 50.0), want, 1e-12 * want);
  // The lay angle is not used.
  EXPECT_EQ(LAYER_CONTACT_GEOMETRY(0.0, 7, 0.3, 2.0), LAYER_CONTACT_GEOMETRY(1.2, 7, 0.3, 2.0));
}

// The coupled form: with D3 = 0 it is the uncoupled matrix; with a coupling
// it is the energy of (strains, curvatures) under the block material matrix
// [[D1, D3], [D3^T, D2]], over cos alpha.
TEST(HelixContactElement, CoupledForm) {
  const double rin = 0.1, rout = 0.11, a = 25.0 * kt::DEG;
  const std::vector<double> d1 = {4, 1, 0.5, 1, 3, 0.2, 0.5, 0.2, 2};
  const std::vector<double> d2 = {0.7, 0, 0, 0, 0.9, 0, 0, 0, 0.9};
  std::vector<double> d3(9, 0.0), k0(25), kc(25);
  HELIX_CONTACT_ELEMENT_MATRIX(rin, rout, a, d1, d2, k0);
  HELIX_CONTACT_ELEMENT_MATRIX_COUPLED(rin, rout, a, d1, d2, d3, kc);
  EXPECT_EQ(kc, k0);
  d3 = {0.1, -0.2, 0.05, 0.3, 0.0, -0.1, 0.02, 0.04, 0.2};
  HELIX_CONTACT_ELEMENT_MATRIX_COUPLED(rin, rout, a, d1, d2, d3, kc);
  std::vector<double> b1(15), b2(15);
  HELIX_CONTACT_STRAIN_MATRIX(1.0, rin, rout, a, b1);
  HELIX_CONTACT_CURVATURE_MATRIX(1.0, rin, rout, a, b2);
  const double x[5] = {1e-3, 2e-3, -5e-4, 0.02, 3e-4};
  double e[3] = {0, 0, 0}, kk[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 5; ++j) {
      e[i] += kt::at(b1, 3, i + 1, j + 1) * x[j];
      kk[i] += kt::at(b2, 3, i + 1, j + 1) * x[j];
    }
  double energy = 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      energy += e[i] * kt::at(d1, 3, i + 1, j + 1) * e[j] + kk[i] * kt::at(d2, 3, i + 1, j + 1) * kk[j] +
                2.0 * e[i] * kt::at(d3, 3, i + 1, j + 1) * kk[j];
  energy /= std::cos(a);
  double xkx = 0;
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) xkx += x[i] * kt::at(kc, 5, i + 1, j + 1) * x[j];
  EXPECT_NEAR(xkx, energy, 1e-13 * std::fabs(energy));
}

TEST(HelixContactElement, Response) {
  // Lay angle 0, pure axial strain: the rod's axial force is EA eps.
  std::array<double, 5> f{};
  HELIX_CONTACT_ELEMENT_RESPONSE(0.1, 0.11, 0.0, std::array<double, 5>{0, 0, 1e-3, 0, 0}, 2e6, 5.0, f);
  EXPECT_EQ(f[0], 2e6 * 1e-3);
  EXPECT_EQ(f[1], 0.0);
  EXPECT_EQ(f[2], 0.0);
  // Radial squeeze: the through-thickness strain (q2 - q1)/(ROUT - RIN).
  HELIX_CONTACT_ELEMENT_RESPONSE(0.1, 0.11, 0.0, std::array<double, 5>{1e-4, -1e-4, 0, 0, 0}, 2e6, 5.0, f);
  EXPECT_NEAR(f[1], 2e6 * (-2e-4 / 0.01), 1e-9);
  // Twist at lay angle 0: rod torsion -theta, times EI.
  HELIX_CONTACT_ELEMENT_RESPONSE(0.1, 0.11, 0.0, std::array<double, 5>{0, 0, 0, 0.5, 0}, 2e6, 5.0, f);
  EXPECT_EQ(f[3], -2.5);
  EXPECT_EQ(f[4], 0.0);
}

}  // namespace
