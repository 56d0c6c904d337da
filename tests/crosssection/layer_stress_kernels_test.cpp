// layer_stress_kernels_test.cpp - layer strain and stress kernels: simple
// fields of the thick and thin cylinder, the ply strains and stresses in
// material axes against the material law C EPSM = SIGM, an isotropic ply
// against the thick cylinder, the bending term of a curvature on a ply, and the helix element's axial and bending
// stress against the exactly deformed helix. (The Lame solution through
// the thick cylinder kernel is in cylinder_stiffness_test.cpp.)
#include "crosssection/layer_stress_kernels.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>

#include "crosssection/kernel_test_support.h"
#include "crosssection/ortho_stiffness.h"

namespace {

using A4 = std::array<double, 4>;
using A3 = std::array<double, 3>;

TEST(ThickCylinderStress, SimpleFields) {
  const double ri = 0.1, ro = 0.15, e = 200e9, nu = 0.3;
  A4 sig{}, eps{};
  for (double r : {ri, 0.12, ro}) {
    THICK_CYLINDER_STRESS(ri, ro, r, e, nu, A4{0, 0, 0, 0}, sig, eps);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(sig[static_cast<std::size_t>(i)], 0.0);
      EXPECT_EQ(eps[static_cast<std::size_t>(i)], 0.0);
    }
    // u = k r: radial and hoop strain k everywhere.
    const double k = 1e-4;
    THICK_CYLINDER_STRESS(ri, ro, r, e, nu, A4{k * ri, k * ro, 0, 0}, sig, eps);
    const double d = e / ((1 + nu) * (1 - 2 * nu));
    EXPECT_NEAR(eps[0], k, 1e-15);
    EXPECT_NEAR(eps[1], k, 1e-15);
    EXPECT_NEAR(sig[0], e * k / ((1 + nu) * (1 - 2 * nu)), 1e-9 * d * k);
    EXPECT_NEAR(sig[1], e * k / ((1 + nu) * (1 - 2 * nu)), 1e-9 * d * k);
    EXPECT_NEAR(sig[2], 2 * nu * e * k / ((1 + nu) * (1 - 2 * nu)), 1e-9 * d * k);
    // Twist: shear strain R theta, shear stress G R theta.
    THICK_CYLINDER_STRESS(ri, ro, r, e, nu, A4{0, 0, 0, 2e-3}, sig, eps);
    EXPECT_DOUBLE_EQ(eps[3], r * 2e-3);
    EXPECT_NEAR(sig[3], e / (2 * (1 + nu)) * r * 2e-3, 1e-6);
  }
}

TEST(ThinCylinderStress, AxialStrainAndTwist) {
  const double ri = 0.2, ro = 0.21, e = 70e9, nu = 0.33, eps_z = 1e-3;
  A3 sig{}, eps{};
  THIN_CYLINDER_STRESS(ri, ro, e, nu, A3{0, eps_z, 0}, sig, eps);
  EXPECT_NEAR(sig[0], nu * e * eps_z / (1 - nu * nu), 1e-6);
  EXPECT_NEAR(sig[1], e * eps_z / (1 - nu * nu), 1e-6);
  EXPECT_EQ(sig[2], 0.0);
  // A free axial stretch (u = -nu eps rm): zero hoop stress, axial E eps.
  const double rm = 0.5 * (ri + ro);
  THIN_CYLINDER_STRESS(ri, ro, e, nu, A3{-nu * eps_z * rm, eps_z, 0}, sig, eps);
  EXPECT_NEAR(sig[0], 0.0, 1e-6);
  EXPECT_NEAR(sig[1], e * eps_z, 1e-6 * e * eps_z);
  THIN_CYLINDER_STRESS(ri, ro, e, nu, A3{0, 0, 0.01}, sig, eps);
  EXPECT_NEAR(eps[2], rm * 0.01, 1e-17);
  EXPECT_NEAR(sig[2], e / (2 * (1 + nu)) * rm * 0.01, 1e-6);
}

struct Ply {
  double e11, e22, e33, g23, p12, p13, p23;
};
const Ply CARBON = {9e9, 9e9, 140e9, 5e9, 0.45, 0.02, 0.02};

// Strains and stresses in material axes obey the material law,
// C EPSM = SIGM, at every ply angle; at 0 they equal the cylinder-axis
// values; the work SIG.EPS is the same in both axes.
TEST(OrthoPlyStress, MaterialAxesObeyMaterialLaw) {
  const double ri = 0.1, ro = 0.115;
  const A4 u = {2e-5, 1.5e-5, 4e-4, 3e-3};
  std::array<double, 16> c{};
  ORTHO_MATERIAL_STIFFNESS(CARBON.e11, CARBON.e22, CARBON.e33, CARBON.g23, CARBON.p12, CARBON.p13, CARBON.p23, c);
  for (double deg : {0.0, 30.0, 55.0, -40.0, 90.0, 135.0}) {
    for (double r : {ri, 0.107, ro}) {
      SCOPED_TRACE(testing::Message() << "theta=" << deg << " r=" << r);
      A4 sig{}, eps{}, sigm{}, epsm{};
      ORTHO_PLY_STRESS(ri, ro, r, deg * kt::DEG, CARBON.e11, CARBON.e22, CARBON.e33, CARBON.g23, CARBON.p12,
                       CARBON.p13, CARBON.p23, u, sig, eps, sigm, epsm);
      double smax = 0;
      for (double s : sigm) smax = std::max(smax, std::fabs(s));
      for (int i = 1; i <= 4; ++i) {
        double ce = 0;
        for (int j = 1; j <= 4; ++j) ce += c[static_cast<std::size_t>((i - 1) + 4 * (j - 1))] * epsm[static_cast<std::size_t>(j - 1)];
        EXPECT_NEAR(ce, sigm[static_cast<std::size_t>(i - 1)], 1e-12 * smax) << "component " << i;
      }
      double w = 0, wm = 0;
      for (int i = 0; i < 4; ++i) {
        w += sig[static_cast<std::size_t>(i)] * eps[static_cast<std::size_t>(i)];
        wm += sigm[static_cast<std::size_t>(i)] * epsm[static_cast<std::size_t>(i)];
      }
      EXPECT_NEAR(w, wm, 1e-12 * std::fabs(w));
      EXPECT_EQ(eps[2], u[2]);
      EXPECT_EQ(eps[3], r * u[3]);
      if (deg == 0.0) {
        EXPECT_EQ(sigm, sig);
        EXPECT_EQ(epsm, eps);
      }
    }
  }
}

// At 55 degrees the strains along the material directions are the strains
// of the rotated directions, the shear strain entering with the sense of the
// ply rotation: eps_3 = eps_z c^2 + eps_theta s^2 - gamma s c.
TEST(OrthoPlyStress, FibreStrainIsRotatedStrain) {
  const double ri = 0.1, ro = 0.115, th = 55.0 * kt::DEG;
  A4 sig{}, eps{}, sigm{}, epsm{};
  ORTHO_PLY_STRESS(ri, ro, 0.11, th, CARBON.e11, CARBON.e22, CARBON.e33, CARBON.g23, CARBON.p12, CARBON.p13,
                   CARBON.p23, A4{1e-5, 1e-5, 1e-4, 2e-3}, sig, eps, sigm, epsm);
  const double s = std::sin(th), c = std::cos(th);
  EXPECT_NEAR(epsm[2], eps[2] * c * c + eps[1] * s * s - eps[3] * s * c, 1e-18);
  EXPECT_NEAR(epsm[1], eps[1] * c * c + eps[2] * s * s + eps[3] * s * c, 1e-18);
  EXPECT_EQ(epsm[0], eps[0]);
}

// An isotropic ply: the cylinder-axis strains and stresses equal those of
// the thick cylinder kernel (both are the Lame field).
TEST(OrthoPlyStress, IsotropicPlyEqualsThickCylinder) {
  const double ri = 0.2, ro = 0.26, e = 50e9, nu = 0.28, g = e / (2 * (1 + nu));
  const A4 u = {3e-5, 1e-5, -2e-4, 1e-3};
  for (double r : {ri, 0.23, ro}) {
    A4 sig{}, eps{}, sigm{}, epsm{}, sig2{}, eps2{};
    ORTHO_PLY_STRESS(ri, ro, r, 0.4, e, e, e, g, nu, nu, nu, u, sig, eps, sigm, epsm);
    THICK_CYLINDER_STRESS(ri, ro, r, e, nu, u, sig2, eps2);
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(eps[static_cast<std::size_t>(i)], eps2[static_cast<std::size_t>(i)], 1e-13 * 1e-3) << i;
      EXPECT_NEAR(sig[static_cast<std::size_t>(i)], sig2[static_cast<std::size_t>(i)], 1e-12 * e * 1e-3) << i;
    }
  }
}

// A curvature adds sin(PHI) R K to the axial strain, and E times it to the
// axial stress of an isotropic ply (free radial and hoop stresses), before
// the rotation: in material axes the added values are those of the tensor
// rotation of a pure axial stress and strain onto the ply directions at
// THETA (normal s^2, fibre c^2, shear s c for the stress and 2 s c for the
// engineering strain).
TEST(OrthoPlyStress, BendingTermEntersBeforeTheRotation) {
  const double ri = 0.2, ro = 0.26, r = 0.23, e = 50e9, nu = 0.28, g = e / (2 * (1 + nu));
  const double th = 30.0 * kt::DEG, k = 0.02, phi = 40.0 * kt::DEG;
  const double s = std::sin(th), c = std::cos(th), eb = std::sin(phi) * r * k, sb = e * eb;
  const A4 u = {3e-5, 1e-5, -2e-4, 1e-3};
  A4 sig0{}, eps0{}, sigm0{}, epsm0{}, sig{}, eps{}, sigm{}, epsm{};
  ORTHO_PLY_STRESS(ri, ro, r, th, e, e, e, g, nu, nu, nu, u, sig0, eps0, sigm0, epsm0);
  ortho_ply_stress(ri, ro, r, th, e, e, e, g, nu, nu, nu, u, AxialBending{k, phi}, sig, eps, sigm, epsm);
  const A4 dsig = {0.0, 0.0, sb, 0.0}, deps = {0.0, 0.0, eb, 0.0};
  const A4 dsigm = {0.0, s * s * sb, c * c * sb, s * c * sb}, depsm = {0.0, s * s * eb, c * c * eb, 2 * s * c * eb};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(sig[i] - sig0[i], dsig[i], 1e-9 * sb) << i;
    EXPECT_NEAR(eps[i] - eps0[i], deps[i], 1e-9 * eb) << i;
    EXPECT_NEAR(sigm[i] - sigm0[i], dsigm[i], 1e-9 * sb) << i;
    EXPECT_NEAR(epsm[i] - epsm0[i], depsm[i], 1e-9 * eb) << i;
  }
}

// The helix kernel's axial stress is E times the wire strain of the exactly
// deformed helix, its bending stress E D times the change of the helix
// curvature, both to first order in the unknowns.
TEST(HelixAxialResponse, AgainstExactHelix) {
  struct Case {
    double r, alpha_deg, u, eps, theta;
  };
  const Case cases[] = {{0.1, 35.0, 1e-6, 2e-6, 3e-5}, {0.2, -20.0, -2e-6, 1e-6, 1e-5}, {0.15, 60.0, 0.0, 0.0, 2e-5},
                        {0.3, 10.0, 3e-6, 0.0, 0.0}};
  const double e = 2e11, d = 0.004;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "alpha=" << c.alpha_deg);
    const double a = c.alpha_deg * kt::DEG;
    // Unknowns of the unit piece with end 1 held: (u, 0, eps, 0, theta).
    const double x[5] = {c.u, 0.0, c.eps, 0.0, c.theta};
    const double xm[5] = {-c.u, 0.0, -c.eps, 0.0, -c.theta};
    // Central difference removes the second-order terms.
    const double strain = 0.5 * (kt::wire_strain(c.r, a, x) - kt::wire_strain(c.r, a, xm));
    const double dcurv = 0.5 * (kt::curvature(c.r, a, x) - kt::curvature(c.r, a, xm));
    double sax = 0, sbend = 0;
    HELIX_AXIAL_RESPONSE(A3{c.u, c.eps, c.theta}, c.r, a, e, d, sax, sbend);
    EXPECT_NEAR(sax, e * strain, 1e-7 * std::fabs(e * strain) + 1e-3);
    EXPECT_NEAR(sbend, e * d * dcurv, 1e-7 * std::fabs(e * d * dcurv) + 1e-3);
  }
  double sax = 0, sbend = 0;
  HELIX_AXIAL_RESPONSE(A3{1e-4, 1e-3, 1e-2}, 0.2, 0.0, e, d, sax, sbend);
  EXPECT_EQ(sax, e * 1e-3);
  EXPECT_EQ(sbend, 0.0);
  HELIX_AXIAL_RESPONSE(A3{1e-4, 1e-3, 1e-2}, 0.2, 0.5, e, 0.0, sax, sbend);
  EXPECT_EQ(sbend, 0.0);
}

}  // namespace
