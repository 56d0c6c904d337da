// ortho_stiffness_test.cpp - orthotropic ply stiffness, the strain field
// through an orthotropic wall and the orthotropic layer stiffness: the
// material stiffness inverts the compliance, ply rotation at 0 and 90
// degrees, an isotropic material given as orthotropic against the thick
// cylinder, the strain field against radial equilibrium and its boundary
// values, and the field at k = 2 against an independent solution.
#include "crosssection/ortho_stiffness.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "crosssection/cylinder_stiffness.h"
#include "crosssection/kernel_test_support.h"

namespace {

using M4 = std::array<double, 16>;
double at4(const M4& m, int i, int j) { return m[static_cast<std::size_t>((i - 1) + 4 * (j - 1))]; }
double& at4(M4& m, int i, int j) { return m[static_cast<std::size_t>((i - 1) + 4 * (j - 1))]; }

struct Material {
  double e11, e22, e33, g23, p12, p13, p23;
};

// Carbon-like ply (fibre along material direction 3), a glass-like ply and a
// mildly orthotropic polymer.
const Material MATERIALS[] = {
    {9e9, 9e9, 140e9, 5e9, 0.45, 0.02, 0.02},
    {12e9, 15e9, 45e9, 5.5e9, 0.4, 0.1, 0.08},
    {2.0e9, 2.6e9, 3.1e9, 1.0e9, 0.35, 0.3, 0.32},
};

// C inverts the compliance of the normal block; C(4,4) = G; no shear coupling.
TEST(OrthoMaterialStiffness, InvertsCompliance) {
  for (const Material& m : MATERIALS) {
    M4 c{};
    ORTHO_MATERIAL_STIFFNESS(m.e11, m.e22, m.e33, m.g23, m.p12, m.p13, m.p23, c);
    const double s[3][3] = {{1 / m.e11, -m.p12 / m.e11, -m.p13 / m.e11},
                            {-m.p12 / m.e11, 1 / m.e22, -m.p23 / m.e22},
                            {-m.p13 / m.e11, -m.p23 / m.e22, 1 / m.e33}};
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) {
        double p = 0;
        for (int l = 1; l <= 3; ++l) p += at4(c, i, l) * s[l - 1][j - 1];
        EXPECT_NEAR(p, i == j ? 1.0 : 0.0, 1e-13);
        EXPECT_EQ(at4(c, i, j), at4(c, j, i));
      }
    EXPECT_EQ(at4(c, 4, 4), m.g23);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(at4(c, 4, i), 0.0);
  }
}

TEST(PlyRotation, ZeroAndNinetyDegrees) {
  for (const Material& m : MATERIALS) {
    M4 c{}, q{}, t{};
    ORTHO_MATERIAL_STIFFNESS(m.e11, m.e22, m.e33, m.g23, m.p12, m.p13, m.p23, c);
    PLY_ROTATION_MATRIX(0.0, t);
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= 4; ++j) EXPECT_EQ(at4(t, i, j), i == j ? 1.0 : 0.0);
    ORTHO_PLY_STIFFNESS(m.e11, m.e22, m.e33, m.g23, m.p12, m.p13, m.p23, 0.0, q);
    EXPECT_EQ(q, c);
    // 90 degrees: directions 2 and 3 exchange.
    ORTHO_PLY_STIFFNESS(m.e11, m.e22, m.e33, m.g23, m.p12, m.p13, m.p23, 90.0 * kt::DEG, q);
    const double scale = at4(c, 3, 3);
    EXPECT_NEAR(at4(q, 2, 2), at4(c, 3, 3), 1e-14 * scale);
    EXPECT_NEAR(at4(q, 3, 3), at4(c, 2, 2), 1e-14 * scale);
    EXPECT_NEAR(at4(q, 1, 2), at4(c, 1, 3), 1e-14 * scale);
    EXPECT_NEAR(at4(q, 1, 3), at4(c, 1, 2), 1e-14 * scale);
    EXPECT_NEAR(at4(q, 4, 4), at4(c, 4, 4), 1e-14 * scale);
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(at4(q, i, 4), 0.0, 1e-14 * scale);
  }
}

// An isotropic material is the same in every ply direction; a rotated
// orthotropic ply has shear couplings and stays symmetric.
TEST(PlyRotation, IsotropicInvariantAndRotatedPlySymmetric) {
  const double e = 70e9, nu = 0.3, g = e / (2 * (1 + nu));
  M4 q0{}, q{};
  ORTHO_PLY_STIFFNESS(e, e, e, g, nu, nu, nu, 0.0, q0);
  for (double deg : {17.0, 45.0, -55.0, 90.0, 123.0}) {
    ORTHO_PLY_STIFFNESS(e, e, e, g, nu, nu, nu, deg * kt::DEG, q);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(q[static_cast<std::size_t>(i)], q0[static_cast<std::size_t>(i)], 1e-14 * at4(q0, 1, 1)) << deg;
  }
  const Material& m = MATERIALS[0];
  ORTHO_PLY_STIFFNESS(m.e11, m.e22, m.e33, m.g23, m.p12, m.p13, m.p23, 55.0 * kt::DEG, q);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) EXPECT_NEAR(at4(q, i, j), at4(q, j, i), 1e-15 * at4(q, 3, 3));
  EXPECT_GT(std::fabs(at4(q, 2, 4)), 1e-3 * at4(q, 3, 3));
}

// An isotropic material given as orthotropic takes the isotropic branch and
// its layer stiffness equals the thick cylinder's to within the error of the
// 5-point rule: about 2e-11 at RO/RI = 1.2, more for thicker walls.
TEST(OrthoCylinderMatrix, IsotropicEqualsThickCylinder) {
  struct Case {
    double ri, ro, nu, tol;
  };
  const Case cases[] = {{1.0, 1.2, 0.3, 3e-11}, {0.1, 0.12, 0.45, 3e-11}, {1.0, 2.0, 0.3, 2e-6}, {1.0, 1.05, 0.0, 5e-12}};
  const double e = 210e9;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "RO/RI=" << c.ro / c.ri << " nu=" << c.nu);
    const double g = e / (2 * (1 + c.nu));
    std::vector<double> ko(16), kt4(16);
    ORTHO_CYLINDER_MATRIX(0.7, e, e, e, g, c.nu, c.nu, c.nu, c.ri, c.ro, ko);
    THICK_CYLINDER_MATRIX(c.ri, c.ro, e, c.nu, kt4);
    double worst = 0;
    for (int i = 0; i < 16; ++i) {
      const double want = kt4[static_cast<std::size_t>(i)];
      if (want == 0.0) {
        EXPECT_NEAR(ko[static_cast<std::size_t>(i)], 0.0, 1e-12 * kt::max_abs(kt4));
      } else {
        worst = std::max(worst, std::fabs(ko[static_cast<std::size_t>(i)] - want) / std::fabs(want));
      }
    }
    EXPECT_LT(worst, c.tol);
  }
  // A material only slightly off isotropy takes the general branch and gives
  // nearly the same matrix.
  std::vector<double> ko(16), kt4(16);
  const double nu = 0.3, g = e / (2 * (1 + nu));
  ORTHO_CYLINDER_MATRIX(0.0, e, 1.0001 * e, e, g, nu, nu, nu, 1.0, 1.2, ko);
  THICK_CYLINDER_MATRIX(1.0, 1.2, e, nu, kt4);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(ko[static_cast<std::size_t>(i)], kt4[static_cast<std::size_t>(i)], 2e-4 * kt::max_abs(kt4));
}

// Radial stress and hoop stress of column j of the field at radius r.
void column_stresses(const M4& q, double r, double ri, double ro, int j, double& sr, double& st) {
  M4 b{};
  CYLINDER_STRAIN_FIELD(r, ri, ro, q, b);
  sr = 0;
  st = 0;
  for (int l = 1; l <= 4; ++l) {
    sr += at4(q, 1, l) * at4(b, l, j);
    st += at4(q, 2, l) * at4(b, l, j);
  }
}

// Every column of the field (unit ui, uo, eps, theta) is an equilibrium
// state: d(sigma_r)/dr + (sigma_r - sigma_theta)/r = 0 through the wall;
// the hoop row gives ui/RI at RI and uo/RO at RO; the radial strain is
// d(r eps_theta)/dr; rows 3 and 4 are (0, 0, 1, 0) and (0, 0, 0, R).
void check_field(const M4& q, double ri, double ro) {
  const double h = 1e-4 * (ro - ri);
  for (int j = 1; j <= 4; ++j) {
    SCOPED_TRACE(testing::Message() << "column " << j);
    double scale = 0;
    for (double r : {ri, ro}) {
      double sr = 0, st = 0;
      column_stresses(q, r, ri, ro, j, sr, st);
      scale = std::max({scale, std::fabs(sr), std::fabs(st)});
    }
    for (double f : {0.1, 0.37, 0.5, 0.81, 0.9}) {
      const double r = ri + f * (ro - ri);
      double srp = 0, stp = 0, srm = 0, stm = 0, sr = 0, st = 0;
      column_stresses(q, r + h, ri, ro, j, srp, stp);
      column_stresses(q, r - h, ri, ro, j, srm, stm);
      column_stresses(q, r, ri, ro, j, sr, st);
      const double residual = (srp - srm) / (2 * h) + (sr - st) / r;
      EXPECT_NEAR(residual * (ro - ri), 0.0, 1e-6 * scale) << "r=" << r;
      M4 bp{}, bm{}, b{};
      CYLINDER_STRAIN_FIELD(r + h, ri, ro, q, bp);
      CYLINDER_STRAIN_FIELD(r - h, ri, ro, q, bm);
      CYLINDER_STRAIN_FIELD(r, ri, ro, q, b);
      const double compat = ((r + h) * at4(bp, 2, j) - (r - h) * at4(bm, 2, j)) / (2 * h);
      EXPECT_NEAR(at4(b, 1, j), compat, 1e-6 * (std::fabs(at4(b, 1, j)) + std::fabs(at4(b, 2, j))) + 1e-12);
      EXPECT_EQ(at4(b, 3, j), j == 3 ? 1.0 : 0.0);
      EXPECT_EQ(at4(b, 4, j), j == 4 ? r : 0.0);
    }
    M4 b{};
    CYLINDER_STRAIN_FIELD(ri, ri, ro, q, b);
    EXPECT_NEAR(at4(b, 2, j), j == 1 ? 1.0 / ri : 0.0, 1e-12 / ri);
    CYLINDER_STRAIN_FIELD(ro, ri, ro, q, b);
    EXPECT_NEAR(at4(b, 2, j), j == 2 ? 1.0 / ro : 0.0, 1e-12 / ro);
  }
}

TEST(CylinderStrainField, RadialEquilibriumAndBoundaryValues) {
  struct Case {
    int material;
    double theta_deg, ri, ro;
  };
  const Case cases[] = {{0, 0.0, 0.1, 0.12},  {0, 55.0, 0.1, 0.13}, {0, -30.0, 0.5, 0.9},
                        {1, 20.0, 0.2, 0.25}, {1, 90.0, 0.2, 0.3},  {2, 40.0, 1.0, 1.1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "material " << c.material << " theta " << c.theta_deg);
    const Material& m = MATERIALS[c.material];
    M4 q{};
    ORTHO_PLY_STIFFNESS(m.e11, m.e22, m.e33, m.g23, m.p12, m.p13, m.p23, c.theta_deg * kt::DEG, q);
    check_field(q, c.ri, c.ro);
  }
  // The isotropic branch, with a twist coupling in Q.
  M4 q{};
  at4(q, 1, 1) = at4(q, 2, 2) = 3.0;
  at4(q, 1, 2) = at4(q, 2, 1) = 1.0;
  at4(q, 1, 4) = at4(q, 4, 1) = 0.4;
  at4(q, 2, 4) = at4(q, 4, 2) = -0.3;
  at4(q, 3, 3) = 2.0;
  at4(q, 4, 4) = 1.0;
  check_field(q, 1.0, 1.3);
  M4 b{};
  ISO_CYLINDER_FIELD(1.1, 1.0, 1.3, q, b);
  EXPECT_EQ(at4(b, 1, 3), 0.0);
  EXPECT_EQ(at4(b, 2, 3), 0.0);
}

// Within the relative tolerance 1e-10 the isotropic branch is taken: the
// axial-strain column of rows 1 and 2 is zero even with Q(1,3) != Q(2,3).
TEST(CylinderStrainField, BranchChoice) {
  M4 q{};
  at4(q, 1, 1) = 5.0;
  at4(q, 2, 2) = 5.0 * (1 + 4e-11);
  at4(q, 1, 3) = at4(q, 3, 1) = 1.0;
  at4(q, 2, 3) = at4(q, 3, 2) = 2.0;
  at4(q, 3, 3) = 4.0;
  at4(q, 4, 4) = 1.0;
  M4 b{};
  CYLINDER_STRAIN_FIELD(1.1, 1.0, 1.2, q, b);
  EXPECT_EQ(at4(b, 1, 3), 0.0);
  EXPECT_EQ(at4(b, 2, 3), 0.0);
  at4(q, 2, 2) = 5.0 * (1 + 1e-6);
  CYLINDER_STRAIN_FIELD(1.1, 1.0, 1.2, q, b);
  EXPECT_NE(at4(b, 1, 3), 0.0);
  // No shear coupling: the twist column of rows 1 and 2 is zero.
  EXPECT_EQ(at4(b, 1, 4), 0.0);
  EXPECT_EQ(at4(b, 2, 4), 0.0);
}

// Q(2,2) = 4 Q(1,1) (k = 2): the twist column is finite, matches the
// logarithmic solution u = a r^2 + b r^-2 - s4 theta r^2 ln(r)/(4 Q11)
// computed independently (mpmath, 40 digits), and is continuous with the
// materials just off k = 2.
TEST(CylinderStrainField, KEqualTwo) {
  auto make_q = [](double q22) {
    M4 q{};
    at4(q, 1, 1) = 10.0;
    at4(q, 2, 2) = q22;
    at4(q, 1, 3) = at4(q, 3, 1) = 2.0;
    at4(q, 2, 3) = at4(q, 3, 2) = 3.0;
    at4(q, 1, 4) = at4(q, 4, 1) = 1.5;
    at4(q, 2, 4) = at4(q, 4, 2) = -0.5;
    at4(q, 3, 3) = 20.0;
    at4(q, 4, 4) = 5.0;
    return q;
  };
  const double ri = 0.2, ro = 0.3;
  struct Ref {
    double r, er[4], eh[4];
  };
  const Ref refs[] = {
      {0.2, {-14.923076923076923, 11.076923076923077, -0.022051282051282051, 0.017869033276512185}, {5.0, 0.0, 0.0, 0.0}},
      {0.23,
       {-11.024433050306314, 10.010859133469473, -0.0067209623340140312, 0.006214632705761324},
       {2.6814472943839263, 1.3638012024960328, -0.0018190060124801639, 0.001541959600513707}},
      {0.3, {-7.3846153846153846, 9.9487179487179487, 0.016923076923076923, -0.015770286436588982}, {0.0, 3.3333333333333333, 0.0, 0.0}},
  };
  const M4 q = make_q(40.0);
  for (const Ref& ref : refs) {
    SCOPED_TRACE(ref.r);
    M4 b{};
    ORTHO_CYLINDER_FIELD(ref.r, ri, ro, q, b);
    for (int j = 1; j <= 4; ++j) {
      EXPECT_NEAR(at4(b, 1, j), ref.er[j - 1], 1e-12 * std::fabs(ref.er[0])) << "radial, column " << j;
      EXPECT_NEAR(at4(b, 2, j), ref.eh[j - 1], 1e-12 * std::fabs(ref.eh[0]) + 1e-14) << "hoop, column " << j;
    }
  }
  check_field(q, ri, ro);
  // Continuity: the twist column changes smoothly through k = 2, across the
  // band in which the logarithmic form is used and its edges.
  for (double r : {0.21, 0.25, 0.29}) {
    SCOPED_TRACE(r);
    M4 b0{};
    ORTHO_CYLINDER_FIELD(r, ri, ro, q, b0);
    const double col_scale = std::fabs(at4(b0, 1, 4)) + std::fabs(at4(b0, 2, 4));
    for (double d : {-1e-2, -2.1e-3, -1.9e-3, -1e-8, 1e-8, 1.9e-3, 2.1e-3, 1e-2}) {
      M4 b{};
      ORTHO_CYLINDER_FIELD(r, ri, ro, make_q(40.0 * (1 + d)), b);
      const double diff = std::fabs(at4(b, 1, 4) - at4(b0, 1, 4)) + std::fabs(at4(b, 2, 4) - at4(b0, 2, 4));
      EXPECT_LT(diff, 0.15 * std::fabs(d) * col_scale + 1e-14 * col_scale) << "d=" << d;
    }
    // The two sides of the band edge (k = 2 (1 +- 1e-3)) agree closely.
    M4 bin{}, bout{};
    const double k_in = 2.0 * (1 + 0.9999e-3), k_out = 2.0 * (1 + 1.0001e-3);
    ORTHO_CYLINDER_FIELD(r, ri, ro, make_q(10.0 * k_in * k_in), bin);
    ORTHO_CYLINDER_FIELD(r, ri, ro, make_q(10.0 * k_out * k_out), bout);
    EXPECT_NEAR(at4(bin, 1, 4), at4(bout, 1, 4), 1e-7 * col_scale);
    EXPECT_NEAR(at4(bin, 2, 4), at4(bout, 2, 4), 1e-7 * col_scale);
  }
  // The layer matrix of such a material is finite and symmetric.
  std::vector<double> k(16);
  // E22/E11 chosen so that C(2,2) = 4 C(1,1) holds nearly: the matrix must
  // stay finite whichever side of k = 2 the rounding lands on.
  ORTHO_CYLINDER_MATRIX(0.0, 1e9, 4e9, 3e9, 1e9, 0.0, 0.0, 0.0, 0.2, 0.3, k);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) {
      EXPECT_TRUE(std::isfinite(kt::at(k, 4, i, j)));
      EXPECT_NEAR(kt::at(k, 4, i, j), kt::at(k, 4, j, i), 1e-13 * kt::max_abs(k));
    }
}

// Rotated orthotropic plies (k = sqrt(Q22/Q11) above and below 2, shear
// couplings present) against a reference computed offline (mpmath, 40
// digits): Q = T C T^T built from the compliance, the field solved in
// closed form (r^k, r^-k, a r for the axial strain, c r^2 for the twist),
// integrated with the single-precision 5-point rule in the table's order
// and multiplied by the single-precision 2 pi times the half thickness.
TEST(OrthoCylinderMatrix, RotatedPlyAgainstReference) {
  struct Case {
    Material m;
    double theta, ri, ro;
    double k[16];  // by columns
  };
  const Case cases[] = {
      {MATERIALS[0], 0.96, 0.1, 0.115,
       {504048569445.25507, -505404547556.2886, -2049694086.7031271, -197687341.28383407,  //
        -505404547556.2886, 569747764172.90321, 5100250842.84304, -212928405.26359994,    //
        -2049694086.7031271, 5100250842.84304, 276332352.87881261, -22697885.096593299,   //
        -197687341.28383407, -212928405.26359994, -22697885.096593299, 3788802.9690542613}},
      {MATERIALS[1], -0.5, 0.2, 0.3,
       {216700288632.18705, -244725936343.12716, -8998931050.0726891, 273700692.18717263,  //
        -244725936343.12716, 326124737974.9057, 17593044311.025815, 139517818.34884067,    //
        -8998931050.0726891, 17593044311.025815, 5889905970.7294573, 394485878.68129464,   //
        273700692.18717263, 139517818.34884067, 394485878.68129464, 113650046.51839404}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "theta=" << c.theta << " ri=" << c.ri);
    std::vector<double> k(16, -1.0);
    ORTHO_CYLINDER_MATRIX(c.theta, c.m.e11, c.m.e22, c.m.e33, c.m.g23, c.m.p12, c.m.p13, c.m.p23, c.ri, c.ro, k);
    for (int i = 0; i < 16; ++i)
      EXPECT_NEAR(k[static_cast<std::size_t>(i)], c.k[i], 1e-11 * std::fabs(c.k[i])) << "entry " << i + 1 << " (by columns)";
  }
}

TEST(OrthoCylinderMatrix, SymmetricAndPositive) {
  const Material& m = MATERIALS[0];
  for (double deg : {0.0, 30.0, 55.0, 88.0}) {
    SCOPED_TRACE(deg);
    std::vector<double> k(16);
    ORTHO_CYLINDER_MATRIX(deg * kt::DEG, m.e11, m.e22, m.e33, m.g23, m.p12, m.p13, m.p23, 0.1, 0.115, k);
    for (int i = 1; i <= 4; ++i) {
      EXPECT_GT(kt::at(k, 4, i, i), 0.0);
      for (int j = 1; j <= 4; ++j) EXPECT_NEAR(kt::at(k, 4, i, j), kt::at(k, 4, j, i), 1e-14 * kt::max_abs(k));
    }
  }
  // RI = RO gives a zero matrix (h = 0).
  std::vector<double> k(16, 3.0);
  ORTHO_CYLINDER_MATRIX(0.0, m.e11, m.e22, m.e33, m.g23, m.p12, m.p13, m.p23, 0.1, 0.1, k);
  for (double v : k) EXPECT_EQ(v, 0.0);
}

}  // namespace
