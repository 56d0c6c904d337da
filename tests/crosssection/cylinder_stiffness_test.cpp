// cylinder_stiffness_test.cpp - isotropic cylinder layer stiffness against
// closed-form mechanics: the Lame solution of a thick cylinder under
// internal and external pressure with closed ends, the thin-wall hoop and
// axial stresses, and the axial and torsional stiffness of a free tube from
// assembled layer matrices.
#include "crosssection/cylinder_stiffness.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "crosssection/assembly_helpers.h"
#include "crosssection/kernel_test_support.h"
#include "crosssection/layer_stress_kernels.h"
#include "crosssection/ortho_stiffness.h"

namespace {

using kt::PI_SP;

// Lame solution of a closed-end thick cylinder: sigma_r = A - B/r^2,
// sigma_theta = A + B/r^2, sigma_z = A, with
// A = (pi ri^2 - po ro^2)/(ro^2 - ri^2), B = (pi - po) ri^2 ro^2/(ro^2 - ri^2).
struct Lame {
  double ri, ro, e, nu, pi, po;
  double a() const { return (pi * ri * ri - po * ro * ro) / (ro * ro - ri * ri); }
  double b() const { return (pi - po) * ri * ri * ro * ro / (ro * ro - ri * ri); }
  double sr(double r) const { return a() - b() / (r * r); }
  double st(double r) const { return a() + b() / (r * r); }
  double sz() const { return a(); }
  double u(double r) const { return r * (st(r) - nu * (sr(r) + sz())) / e; }
  double ez() const { return (sz() - nu * (sr(1.0) + st(1.0))) / e; }  // sr + st = 2A everywhere
};

struct ThickCase {
  double ri, ro, e, nu, pi, po;
};

// The layer matrix with the pressure and end-cap load, solved for the
// displacements, reproduces the Lame displacements, axial strain and the
// stresses at the inner, mid and outer wall.
TEST(ThickCylinder, LameSolutionClosedEnds) {
  const ThickCase cases[] = {
      {0.10, 0.12, 210e9, 0.3, 20e6, 0.0},    // internal pressure, RO/RI = 1.2
      {0.10, 0.12, 210e9, 0.3, 0.0, 15e6},    // external pressure
      {0.10, 0.30, 70e9, 0.33, 30e6, 10e6},   // thick wall, both
      {0.25, 0.26, 3e9, 0.45, 5e6, 1e6},      // thin wall, nearly incompressible
      {1.0, 2.0, 1.0, 0.0, 1.0, 0.0},         // no Poisson effect
  };
  for (const ThickCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "ri=" << c.ri << " ro=" << c.ro << " nu=" << c.nu);
    std::vector<double> k(16);
    THICK_CYLINDER_MATRIX(c.ri, c.ro, c.e, c.nu, k);
    // Loads as the solvers build them: radial forces per unit length on the
    // two surfaces and the end-cap force on the axial dof.
    const std::vector<double> q = {2.0 * PI_SP * c.ri * c.pi, -2.0 * PI_SP * c.ro * c.po,
                                   PI_SP * (c.ri * c.ri * c.pi - c.ro * c.ro * c.po)};
    const std::vector<double> x = kt::solve(kt::sub(k, 4, {1, 2, 3}), q);
    const Lame l{c.ri, c.ro, c.e, c.nu, c.pi, c.po};
    const double uscale = std::fabs(l.u(c.ri)) + std::fabs(l.u(c.ro));
    EXPECT_NEAR(x[0], l.u(c.ri), 1e-11 * uscale);
    EXPECT_NEAR(x[1], l.u(c.ro), 1e-11 * uscale);
    EXPECT_NEAR(x[2], l.ez(), 1e-11 * std::fabs(l.ez()) + 1e-20);
    // Twist is uncoupled: row 4 holds only K(4,4).
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(kt::at(k, 4, i, 4), 0.0);

    const double pmax = std::max(std::fabs(c.pi), std::fabs(c.po));
    const std::array<double, 4> u = {x[0], x[1], x[2], 0.0};
    for (double r : {c.ri, 0.5 * (c.ri + c.ro), c.ro}) {
      SCOPED_TRACE(testing::Message() << "r=" << r);
      std::array<double, 4> sig{}, eps{};
      THICK_CYLINDER_STRESS(c.ri, c.ro, r, c.e, c.nu, u, sig, eps);
      EXPECT_NEAR(sig[0], l.sr(r), 1e-10 * pmax);
      EXPECT_NEAR(sig[1], l.st(r), 1e-10 * pmax);
      EXPECT_NEAR(sig[2], l.sz(), 1e-10 * pmax);
      EXPECT_EQ(sig[3], 0.0);
      EXPECT_NEAR(eps[1], l.u(r) / r, 1e-10 * uscale / c.ri);
    }
    // The pressures are the surface tractions.
    std::array<double, 4> sig{}, eps{};
    THICK_CYLINDER_STRESS(c.ri, c.ro, c.ri, c.e, c.nu, u, sig, eps);
    EXPECT_NEAR(sig[0], -c.pi, 1e-10 * pmax);
    THICK_CYLINDER_STRESS(c.ri, c.ro, c.ro, c.e, c.nu, u, sig, eps);
    EXPECT_NEAR(sig[0], -c.po, 1e-10 * pmax);
  }
}

TEST(ThickCylinder, ElementMatrixStructure) {
  struct Case {
    double ri, ro, e, nu;
  };
  const Case cases[] = {{0.1, 0.12, 210e9, 0.3}, {0.5, 2.0, 1e6, 0.0}, {1.0, 1.5, 5.0, 0.45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ri=" << c.ri << " ro=" << c.ro);
    std::vector<double> k6(36), k4(16), k4d(16, -1.0);
    THICK_CYLINDER_6X6(c.ri, c.ro, c.e, c.nu, k6);
    THICK_CYLINDER_MATRIX(c.ri, c.ro, c.e, c.nu, k4);
    THICK_CYLINDER_MATRIX_4X4(c.ri, c.ro, c.e, c.nu, k4d);
    EXPECT_EQ(k4, k4d);  // bit for bit
    for (int i = 1; i <= 6; ++i) {
      // A rigid axial shift or rotation of the unit piece costs nothing.
      EXPECT_NEAR(kt::at(k6, 6, i, 3) + kt::at(k6, 6, i, 4), 0.0, 1e-15 * kt::max_abs(k6));
      EXPECT_NEAR(kt::at(k6, 6, i, 5) + kt::at(k6, 6, i, 6), 0.0, 1e-15 * kt::max_abs(k6));
      for (int j = 1; j <= 6; ++j) EXPECT_EQ(kt::at(k6, 6, i, j), kt::at(k6, 6, j, i));
    }
    const int pick[4] = {1, 2, 4, 6};
    for (int j = 1; j <= 4; ++j)
      for (int i = 1; i <= 4; ++i) EXPECT_EQ(kt::at(k4, 4, i, j), kt::at(k6, 6, pick[i - 1], pick[j - 1]));
  }
}

// A solid cylinder (RI = 0): K6(1,1) = 2 pi E/(1 + nu), no inner couplings.
TEST(ThickCylinder, SolidCylinder) {
  const double e = 200.0, nu = 0.25;
  std::vector<double> k6(36);
  THICK_CYLINDER_6X6(0.0, 1.5, e, nu, k6);
  EXPECT_NEAR(kt::at(k6, 6, 1, 1), 2.0 * PI_SP * e / (1.0 + nu), 1e-13 * e);
  EXPECT_EQ(kt::at(k6, 6, 1, 2), 0.0);
  EXPECT_EQ(kt::at(k6, 6, 1, 3), 0.0);
  EXPECT_EQ(kt::at(k6, 6, 1, 4), 0.0);
}

// Thin cylinder under internal pressure with closed ends: hoop stress
// p ri/t and axial stress p ri^2/(ro^2 - ri^2), exactly for the layer model.
TEST(ThinCylinder, HoopAndAxialStress) {
  struct Case {
    double ri, t, e, nu, p;
  };
  const Case cases[] = {{0.1, 0.005, 210e9, 0.3, 10e6},
                        {1.0, 0.2, 70e9, 0.33, 1e6},
                        {0.05, 0.0005, 3e9, 0.0, 2e5},
                        {2.0, 0.5, 1.0, 0.49, 1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ri=" << c.ri << " t=" << c.t << " nu=" << c.nu);
    const double ro = c.ri + c.t;
    std::vector<double> k(9);
    CYLINDER_LAYER_MATRIX(c.ri, ro, c.e, c.nu, k);
    const std::vector<double> q = {2.0 * PI_SP * c.ri * c.p, PI_SP * c.ri * c.ri * c.p};
    const std::vector<double> x = kt::solve(kt::sub(k, 3, {1, 2}), q);
    std::array<double, 3> sig{}, eps{};
    THIN_CYLINDER_STRESS(c.ri, ro, c.e, c.nu, std::array<double, 3>{x[0], x[1], 0.0}, sig, eps);
    const double hoop = c.p * c.ri / c.t;
    const double axial = c.p * c.ri * c.ri / (ro * ro - c.ri * c.ri);
    EXPECT_NEAR(sig[0], hoop, 1e-12 * hoop);
    EXPECT_NEAR(sig[1], axial, 1e-12 * hoop);
    EXPECT_EQ(sig[2], 0.0);
    EXPECT_EQ(kt::at(k, 3, 1, 3), 0.0);
    EXPECT_EQ(kt::at(k, 3, 2, 3), 0.0);
  }
}

TEST(ThinCylinder, BeamLayerAndSpecialCases) {
  const double ri = 0.3, ro = 0.32, e = 100e9;
  // PNU = 0: the thin layer matrix is diagonal and equals the beam layer's.
  std::vector<double> thin(9), beam(9);
  CYLINDER_LAYER_MATRIX(ri, ro, e, 0.0, thin);
  THIN_CYLINDER_BEAM_MATRIX(ri, ro, e, 0.0, beam);
  kt::expect_matrix_near(thin, beam, 1e-15, "PNU = 0");
  const double ea = PI_SP * (ro * ro - ri * ri) * e;
  const double rm = 0.5 * (ri + ro);
  EXPECT_NEAR(kt::at(beam, 3, 1, 1), ea / (rm * rm), 1e-14 * ea / (rm * rm));
  // With Poisson's ratio the beam layer keeps E*A axially and no coupling.
  const double nu = 0.3;
  THIN_CYLINDER_BEAM_MATRIX(ri, ro, e, nu, beam);
  EXPECT_NEAR(kt::at(beam, 3, 2, 2), ea, 1e-14 * ea);
  EXPECT_EQ(kt::at(beam, 3, 1, 2), 0.0);
  EXPECT_NEAR(kt::at(beam, 3, 1, 1), ea / ((1 - nu * nu) * rm * rm), 1e-14 * ea / (rm * rm));
  // The directly computed coupled form equals the thin layer matrix.
  std::vector<double> coupled(9);
  CYLINDER_LAYER_MATRIX(ri, ro, e, nu, thin);
  THIN_CYLINDER_BEAM_MATRIX_COUPLED(ri, ro, e, nu, coupled);
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(coupled[static_cast<std::size_t>(i)], thin[static_cast<std::size_t>(i)], 1e-14 * std::fabs(thin[static_cast<std::size_t>(i)]));
  // The 5-dof element (u, w1, w2, phi1, phi2): a rigid axial shift or
  // rotation of the unit piece costs nothing, so the end-1 entries are the
  // negatives of the end-2 entries that the layer matrix keeps; radial and
  // axial rows carry no twist.
  std::vector<double> k5(25, 7.0);
  CYLINDER_MATRIX_5(ri, ro, e, nu, k5);
  EXPECT_NEAR(kt::at(k5, 5, 1, 3), nu * ea / ((1 - nu * nu) * rm), 1e-14 * ea);
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(kt::at(k5, 5, i, 2), -kt::at(k5, 5, i, 3)) << i;
    EXPECT_EQ(kt::at(k5, 5, i, 4), -kt::at(k5, 5, i, 5)) << i;
    for (int j = 1; j <= 5; ++j) {
      EXPECT_EQ(kt::at(k5, 5, i, j), kt::at(k5, 5, j, i));
      if ((i <= 3) != (j <= 3)) {
        EXPECT_EQ(kt::at(k5, 5, i, j), 0.0) << i << "," << j;
      }
    }
  }
  // Zero thickness: every entry 0.
  std::vector<double> z(9, 7.0);
  CYLINDER_LAYER_MATRIX(0.4, 0.4, e, nu, z);
  EXPECT_EQ(kt::max_abs(z), 0.0);
  z.assign(9, 7.0);
  THIN_CYLINDER_BEAM_MATRIX(0.4, 0.4, e, nu, z);
  EXPECT_EQ(kt::max_abs(z), 0.0);
  // DIAGONAL_MATRIX_3 places its arguments (A, B, C) at (2,2), (3,3), (1,1).
  std::vector<double> d(9, 5.0);
  DIAGONAL_MATRIX_3(1.0, 2.0, 3.0, d);
  EXPECT_EQ(d, (std::vector<double>{3, 0, 0, 0, 1, 0, 0, 0, 2}));
}

// A free tube (no radial load) assembled from layer matrices: after the
// radial dofs are condensed out, the axial stiffness is E*A and the
// torsional stiffness G*J = E/(2(1 + nu)) * pi (ro^4 - ri^4)/2, with the
// program's pi.
TEST(FreeTube, AxialAndTorsionalStiffnessFromAssembly) {
  struct Layer {
    int type;
    double ri, ro, e, nu;
  };
  const Layer layers[] = {{12, 0.10, 0.12, 210e9, 0.3},
                          {11, 0.12, 0.125, 70e9, 0.33},
                          {13, 0.125, 0.13, 3e9, 0.4},
                          {14, 0.13, 0.156, 50e9, 0.25}};
  for (const Layer& l : layers) {
    SCOPED_TRACE(testing::Message() << "type " << l.type);
    // Numbering as the standard solver: radial dofs, a dof that carries
    // nothing, axial, twist.
    const int nrad = (l.type == 12 || l.type == 14) ? 2 : 1;
    const int ndof = nrad + 3;
    const int iax = nrad + 2, itor = nrad + 3;
    std::vector<int> dof;
    for (int i = 1; i <= nrad; ++i) dof.push_back(i);
    dof.push_back(iax);
    dof.push_back(itor);
    std::vector<double> ke(dof.size() * dof.size());
    const double g = l.e / (2.0 * (1.0 + l.nu));
    switch (l.type) {
      case 11: CYLINDER_LAYER_MATRIX(l.ri, l.ro, l.e, l.nu, ke); break;
      case 12: THICK_CYLINDER_MATRIX(l.ri, l.ro, l.e, l.nu, ke); break;
      case 13: THIN_CYLINDER_BEAM_MATRIX(l.ri, l.ro, l.e, l.nu, ke); break;
      default: ORTHO_CYLINDER_MATRIX(0.3, l.e, l.e, l.e, g, l.nu, l.nu, l.nu, l.ri, l.ro, ke); break;
    }
    std::vector<double> ksys(static_cast<std::size_t>(ndof * ndof));
    ASSEMBLE_ELEMENT(dof, static_cast<int>(dof.size()), ndof, ke, ksys);
    // The dof that carries nothing is left out; the radial dofs are condensed.
    std::vector<int> used = dof;
    const std::vector<double> kused = kt::sub(ksys, ndof, used);
    const int nused = static_cast<int>(used.size());
    const std::vector<double> kc = kt::condense(kused, nused, {nused - 1, nused});
    const double ea = l.e * PI_SP * (l.ro * l.ro - l.ri * l.ri);
    const double gj = g * PI_SP * (std::pow(l.ro, 4) - std::pow(l.ri, 4)) / 2.0;
    const double tol = l.type == 14 ? 1e-10 : 1e-12;  // 5-point rule through the wall
    EXPECT_NEAR(kc[0], ea, tol * ea);
    EXPECT_NEAR(kc[3], gj, tol * gj);
    EXPECT_NEAR(kc[1], 0.0, tol * std::sqrt(ea * gj));
  }
}

}  // namespace
