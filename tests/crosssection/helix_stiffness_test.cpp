// helix_stiffness_test.cpp - helix element stiffness against the exact
// helix: each rank-one part equals the outer product of the finite-
// difference gradient of the wire strain, the helix curvature sin^2/R and
// the helix torsion sin cos/R; the tendon layer's axial, torsional and
// coupling stiffness; the special angles; the ring stiffness kernels.
#include "crosssection/helix_stiffness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "crosssection/kernel_test_support.h"

namespace {

struct Geometry {
  double r, alpha_deg;
};
const Geometry GEOMETRIES[] = {{0.1, 10.0}, {0.15, 35.0}, {0.2, 55.0}, {0.12, -30.0}, {0.5, 80.0}, {1.0, 3.0}};

// (1/cos alpha) g g^T: the rank-one stiffness of unit modulus.
std::vector<double> outer(const std::vector<double>& g, double alpha) {
  std::vector<double> k(25);
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 5; ++i)
      k[static_cast<std::size_t>(i + 5 * j)] = g[static_cast<std::size_t>(i)] * g[static_cast<std::size_t>(j)] / std::cos(alpha);
  return k;
}

// The stretching, bending and twisting parts are (1/cos) g g^T with g the
// gradient of the wire strain, of the helix curvature and of the helix
// torsion of the exactly deformed helix, over (u, w1, w2, phi1, phi2).
TEST(HelixElement, PartsAreDerivativesOfTheExactHelix) {
  for (const Geometry& geo : GEOMETRIES) {
    SCOPED_TRACE(testing::Message() << "R=" << geo.r << " alpha=" << geo.alpha_deg);
    const double r = geo.r, a = geo.alpha_deg * kt::DEG;
    const double scale[5] = {r, 1.0, 1.0, 1.0 / r, 1.0 / r};
    const double h = 1e-5;
    auto strain = [&](const double x[5]) { return kt::wire_strain(r, a, x); };
    auto curv = [&](const double x[5]) { return kt::curvature(r, a, x); };
    auto tors = [&](const double x[5]) { return kt::torsion(r, a, x); };
    std::vector<double> k(25);
    TENDON_AXIAL_MATRIX(r, a, 1.0, k);
    kt::expect_matrix_near(k, outer(kt::gradient(strain, scale, h), a), 1e-8, "stretching");
    TENDON_BENDING_TERMS(r, a, 1.0, k);
    kt::expect_matrix_near(k, outer(kt::gradient(curv, scale, h), a), 1e-8, "bending");
    TENDON_TWIST_TERMS(r, a, 1.0, k);
    kt::expect_matrix_near(k, outer(kt::gradient(tors, scale, h), a), 1e-8, "twisting");
  }
}

// A tendon layer of n elements: axial stiffness n E A cos^3, torsional
// stiffness n E A R^2 sin^2 cos, coupling n E A R sin cos^2, radial
// stiffness n E A sin^4/(R^2 cos).
TEST(HelixElement, TendonLayerStiffness) {
  const int n = 40;
  const double ea = 2.1e11 * 3.0e-5;
  for (const Geometry& geo : GEOMETRIES) {
    SCOPED_TRACE(testing::Message() << "R=" << geo.r << " alpha=" << geo.alpha_deg);
    const double r = geo.r, a = geo.alpha_deg * kt::DEG;
    std::vector<double> k(9);
    HELIX_ELEMENT_MATRIX(r, a, ea, 123.0, 456.0, 0, k);
    for (double& v : k) v *= n;
    const double s = std::sin(a), c = std::cos(a);
    // By columns: (1,1), (2,1), (3,1), (1,2), ...
    const double want[9] = {n * ea * std::pow(s, 4) / (r * r * c), n * ea * c * s * s / r, n * ea * std::pow(s, 3),
                            n * ea * c * s * s / r,                n * ea * std::pow(c, 3), n * ea * r * s * c * c,
                            n * ea * std::pow(s, 3),               n * ea * r * s * c * c,  n * ea * r * r * s * s * c};
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(k[static_cast<std::size_t>(i)], want[i], 1e-13 * std::fabs(want[i]) + 1e-20) << "entry " << i + 1;
  }
}

TEST(HelixElement, SpecialAngles) {
  const double r = 0.2, ea = 5e6, gj = 30.0, ei = 25.0;
  // alpha = 0: an axial rod.
  std::vector<double> k(9);
  HELIX_ELEMENT_MATRIX(r, 0.0, ea, gj, ei, 0, k);
  EXPECT_EQ(k, (std::vector<double>{0, 0, 0, 0, ea, 0, 0, 0, 0}));
  for (int itype : {1, 2}) {
    HELIX_ELEMENT_MATRIX(r, 0.0, ea, gj, ei, itype, k);
    EXPECT_EQ(k, (std::vector<double>{0, 0, 0, 0, ea, 0, 0, 0, gj}));
  }
  // alpha = 45 degrees: cos 2a and sin 4a vanish to rounding; bending has no
  // radial row, twisting keeps only its (1,1) entry 4 GJ C S^6/R^4.
  const double a = 45.0 * kt::DEG;
  std::vector<double> w(25);
  TENDON_BENDING_TERMS(r, a, ei, w);
  for (int j = 1; j <= 5; ++j) EXPECT_NEAR(kt::at(w, 5, 1, j), 0.0, 1e-14 * kt::max_abs(w));
  TENDON_TWIST_TERMS(r, a, gj, w);
  const double s = std::sin(a), c = std::cos(a);
  EXPECT_NEAR(kt::at(w, 5, 1, 1), 4 * gj * c * std::pow(s, 6) / std::pow(r, 4), 1e-14 * kt::at(w, 5, 1, 1));
  for (int i = 2; i <= 25; ++i) EXPECT_NEAR(w[static_cast<std::size_t>(i - 1)], 0.0, 1e-14 * kt::at(w, 5, 1, 1));
}

// The one-piece form equals the matrix built from the three parts bit for
// bit; the full matrix has rank at most three (three strain measures).
TEST(HelixElement, OnePieceFormEqualsPartsForm) {
  for (const Geometry& geo : GEOMETRIES) {
    for (int itype : {0, 1, 2}) {
      SCOPED_TRACE(testing::Message() << "alpha=" << geo.alpha_deg << " itype=" << itype);
      const double a = geo.alpha_deg * kt::DEG;
      std::vector<double> k1(9), k2(9, -1.0);
      HELIX_ELEMENT_MATRIX(geo.r, a, 1e7, 12.0, 34.0, itype, k1);
      HELIX_ELEMENT_MATRIX_3X3(geo.r, a, 1e7, 12.0, 34.0, itype, k2);
      EXPECT_EQ(k1, k2);
    }
  }
}

TEST(RingKernels, RingStiffnessAndForce) {
  for (double kr : {0.0, 1.0, 2.5e6, -3.0}) {
    EXPECT_EQ(RING_RADIAL_STIFFNESS(kr), kr * (kt::TWO_PI_SP * kt::TWO_PI_SP));
    EXPECT_EQ(RING_RADIAL_STIFFNESS(kr), kr * 39.47841980153157);
  }
  EXPECT_EQ(RING_FORCE(2.0, 3.0), 6.2831854820251465 * 2.0 * 3.0);
  EXPECT_EQ(RING_FORCE(1.5e6, -0.01), kt::TWO_PI_SP * 1.5e6 * -0.01);
  EXPECT_EQ(SECANT(0.0), 1.0);
  EXPECT_NEAR(SECANT(60.0 * kt::DEG), 2.0, 1e-15);
}

}  // namespace
