// helix_contact_stiffness.cpp - helix contact element stiffness, its
// element-count scaling and the contact-layer element force (see
// helix_contact_stiffness.h).
#include "crosssection/helix_contact_stiffness.h"

#include <array>
#include <cmath>

#include "crosssection/kernel_math.h"
#include "numerics/pi_constants.h"
#include "runtime/runtime.h"

namespace {

using Mat3 = std::array<double, 9>;
using Mat35 = std::array<double, 15>;

// K(5x5) += B1^T (D B2) with B1, B2 3 by 5 and D 3 by 3 (D^T when
// transpose_d is set). Sums run in ascending index order.
void add_btdb(const rt::Mat<const double>& b1, const rt::Mat<const double>& d, const rt::Mat<const double>& b2,
              bool transpose_d, rt::Mat<double>& k) {
  // D B2 is formed once into db (3 by 5, by columns). The second loop then builds B1^T (D B2)
  // without a 5 by 5 temporary.
  std::array<double, 15> db{};  // D * B2, 3 by 5
  rt::Mat<double> dbv(db.data(), 3, 5);
  for (int j = 1; j <= 5; ++j)
    for (int i = 1; i <= 3; ++i) {
      double s = 0.0;
      // With transpose_d set, d(l, i) is read instead of d(i, l), which gives D^T B2 without
      // copying D. The coupled element's B2^T D3^T B1 term uses this.
      for (int l = 1; l <= 3; ++l) s += (transpose_d ? d(l, i) : d(i, l)) * b2(l, j);
      dbv(i, j) = s;
    }
  for (int j = 1; j <= 5; ++j)
    for (int i = 1; i <= 5; ++i) {
      double s = 0.0;
      for (int l = 1; l <= 3; ++l) s += b1(l, i) * dbv(l, j);
      // The product is added to k, not stored, so k must be zeroed before the first term (zero5
      // does this).
      k(i, j) = k(i, j) + s;
    }
}

rt::Mat<const double> view3(std::span<const double> m) {
  rt::check_extent("view3 m", m.size(), 9);
  return rt::Mat<const double>(m.data(), 3, 3);
}

void zero5(rt::Mat<double>& k) {
  for (int j = 1; j <= 5; ++j)
    for (int i = 1; i <= 5; ++i) k(i, j) = 0.0;
}

// Every entry times 1/cos ALPHA.
void scale_by_secant(double alpha, rt::Mat<double>& k) {
  double s = 0, c = 0;
  kernel::sin_cos(alpha, s, c);
  const double sec = 1.0 / c;
  for (int j = 1; j <= 5; ++j)
    for (int i = 1; i <= 5; ++i) k(i, j) = k(i, j) * sec;
}

// K = (B1^T D1 B1 + B2^T D2 B2 [+ B1^T D3 B2 + B2^T D3^T B1 when COUPLED]) / cos
// ALPHA, with B1 and B2 the strain and curvature matrices of unit length.
template <bool coupled>
void contact_element(double RIN, double ROUT, double ALPHA, std::span<const double> D1, std::span<const double> D2,
                     std::span<const double> D3, std::span<double> K) {
  rt::check_extent("contact_element K", K.size(), 25);
  Mat35 b1{}, b2{};
  // Both matrices are built for unit length, so K is per unit pipe length before the secant
  // scaling.
  HELIX_CONTACT_STRAIN_MATRIX(1.0, RIN, ROUT, ALPHA, b1);
  HELIX_CONTACT_CURVATURE_MATRIX(1.0, RIN, ROUT, ALPHA, b2);
  const rt::Mat<const double> b1v(b1.data(), 3, 5), b2v(b2.data(), 3, 5);
  rt::Mat<double> k(K.data(), 5, 5);
  // This zeroing is needed because add_btdb only accumulates into K.
  zero5(k);
  add_btdb(b1v, view3(D1), b1v, false, k);
  add_btdb(b2v, view3(D2), b2v, false, k);
  // The coupled terms exist only in the coupled instantiation. The uncoupled one is passed an
  // empty D3 that is never viewed, and view3 would stop on its extent check if it were.
  if constexpr (coupled) {
    add_btdb(b1v, view3(D3), b2v, false, k);
    add_btdb(b2v, view3(D3), b1v, true, k);
  }
  scale_by_secant(ALPHA, k);
}

}  // namespace

void HELIX_CONTACT_STRAIN_MATRIX(double L, double RIN, double ROUT, double ALPHA, std::span<double> B1) {
  rt::check_extent("HELIX_CONTACT_STRAIN_MATRIX B1", B1.size(), 15);
  rt::Mat<double> b(B1.data(), 3, 5);
  for (int j = 1; j <= 5; ++j)
    for (int i = 1; i <= 3; ++i) b(i, j) = 0.0;
  double s = 0, c = 0;
  kernel::sin_cos(ALPHA, s, c);
  // rs is twice the mean radius, so s*s/rs times (q1 + q2) is sin^2(alpha) times mean radial
  // displacement over mean radius. Example: RIN = 0.1, ROUT = 0.12, alpha = 30 degrees gives
  // 0.25/0.22 = 1.136 for both entries.
  const double rs = RIN + ROUT;
  b(1, 1) = s * s / rs;
  b(1, 2) = s * s / rs;
  b(1, 3) = c * c / L;
  // rs*c*s/(2L) is the mean radius times cos(alpha)*sin(alpha) per unit length, acting on the
  // twist q4.
  b(1, 4) = rs * c * s / (2.0 * L);
  // Row 2 is the thickness change over the thickness, (q2 - q1)/(ROUT - RIN). With the radii above
  // each entry is ±50.
  b(2, 1) = -1.0 / (ROUT - RIN);
  b(2, 2) = 1.0 / (ROUT - RIN);
  b(3, 5) = c * c;
}

void HELIX_CONTACT_CURVATURE_MATRIX(double L, double RIN, double ROUT, double ALPHA, std::span<double> B2) {
  rt::check_extent("HELIX_CONTACT_CURVATURE_MATRIX B2", B2.size(), 15);
  rt::Mat<double> b(B2.data(), 3, 5);
  for (int j = 1; j <= 5; ++j)
    for (int i = 1; i <= 3; ++i) b(i, j) = 0.0;
  double s = 0, c = 0, s2 = 0, c2 = 0;
  kernel::sin_cos(ALPHA, s, c);
  // The double-angle values are used only for b(3,4). Row 2 stays zero.
  kernel::sin_cos(2.0 * ALPHA, s2, c2);
  const double rs = RIN + ROUT;
  const double s3 = s * s * s;
  const double c4 = c * c * c * c;
  const double sc2 = s * s * (c * c);
  b(1, 1) = 2.0 * c * s3 / (rs * rs);
  b(1, 2) = b(1, 1);
  b(1, 3) = -2.0 * c * s3 / (rs * L);
  b(1, 4) = -c4 / L;
  b(3, 1) = 2.0 * sc2 / (rs * rs);
  b(3, 2) = b(3, 1);
  b(3, 3) = -2.0 * sc2 / (rs * L);
  b(3, 4) = (c2 + 3.0) * s2 / (4.0 * L);
}

void HELIX_CONTACT_ELEMENT_MATRIX(double RIN, double ROUT, double ALPHA, std::span<const double> D1,
                                  std::span<const double> D2, std::span<double> K) {
  contact_element<false>(RIN, ROUT, ALPHA, D1, D2, {}, K);
}

void HELIX_CONTACT_ELEMENT_MATRIX_COUPLED(double RIN, double ROUT, double ALPHA, std::span<const double> D1,
                                          std::span<const double> D2, std::span<const double> D3,
                                          std::span<double> K) {
  contact_element<true>(RIN, ROUT, ALPHA, D1, D2, D3, K);
}

void HELIX_CONTACT_ELEMENT_ISO(double RIN, double ROUT, double EA, double EI, double PNU, double ALPHA,
                               std::span<double> K) {
  // f1 and f2 carry the isotropic normal-stiffness factor 1/((1+ν)(1-2ν)). With ν = 0.3 the
  // divisor is 0.52, so the diagonal of d1 is 0.7/0.52 = 1.346 EA and the off-diagonal is 0.3/0.52
  // = 0.577 EA.
  const double f1 = EA / ((1.0 + PNU) * (1.0 - 2.0 * PNU));
  const double f2 = EI / ((1.0 + PNU) * (1.0 - 2.0 * PNU));
  Mat3 d1{}, d2{};
  rt::Mat<double> a(d1.data(), 3, 3), b(d2.data(), 3, 3);
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 3; ++i) a(i, j) = f1 * (i == j ? 1.0 - PNU : PNU);
  // f2(1 - 2ν) equals EI/(1+ν), which is 2GI, the torsional stiffness GJ of a solid circular
  // section with J = 2I.
  b(1, 1) = f2 * (1.0 - 2.0 * PNU);
  b(2, 2) = f2 * (1.0 - PNU);
  b(3, 3) = f2 * (1.0 - PNU);
  HELIX_CONTACT_ELEMENT_MATRIX(RIN, ROUT, ALPHA, d1, d2, K);
}

void HELIX_CONTACT_ELEMENT_ORTHO(double RIN, double ROUT, double D, double E1, double E23, double NU12, double NU23,
                                 double GJ, double ALPHA, std::span<double> K) {
  // Inverse of the transversely isotropic compliance, by cofactors.
  const double s11 = 1.0 / E1;
  const double s12 = -NU12 / E1;
  const double s22 = 1.0 / E23;
  const double s23 = -NU23 / E23;
  // This is the determinant of the symmetric compliance
  // [[s11,s12,s12],[s12,s22,s23],[s12,s23,s22]], expanded along its first row.
  const double det = (s22 * s22 - s23 * s23) * s11 - 2.0 * (s12 * s12) * s22 + 2.0 * (s12 * s12) * s23;
  Mat3 c{};
  rt::Mat<double> cv(c.data(), 3, 3);
  // Cofactors over the determinant. The compliance is symmetric, so the inverse is too, and the
  // mirrored entries are copied rather than computed.
  cv(1, 1) = (s22 * s22 - s23 * s23) / det;
  cv(1, 2) = (s12 * s23 - s12 * s22) / det;
  cv(1, 3) = cv(1, 2);
  cv(2, 1) = cv(1, 2);
  cv(3, 1) = cv(1, 2);
  cv(2, 2) = (s22 * s11 - s12 * s12) / det;
  cv(3, 3) = cv(2, 2);
  cv(2, 3) = (s12 * s12 - s23 * s11) / det;
  cv(3, 2) = cv(2, 3);

  // These are the area and second moment of a solid circular section of diameter D.
  const double area = PI_OVER_4_R4 * D * D;
  const double inertia = PI_OVER_64_R4 * (D * D) * (D * D);
  Mat3 d1{}, d2{};
  for (int i = 0; i < 9; ++i) d1[static_cast<std::size_t>(i)] = area * c[static_cast<std::size_t>(i)];
  rt::Mat<double> b(d2.data(), 3, 3);
  b(1, 1) = GJ;
  // Both bending terms use cv(1,1), the along-rod entry of the inverted compliance, rather than E1
  // itself.
  b(2, 2) = inertia * cv(1, 1);
  b(3, 3) = inertia * cv(1, 1);
  HELIX_CONTACT_ELEMENT_MATRIX(RIN, ROUT, ALPHA, d1, d2, K);
}

void SCALE_BY_ELEMENT_COUNT(int N, std::span<double> K) {
  // N of 0 or 1 returns before the extent check, leaving K untouched.
  if (N < 2) return;
  rt::check_extent("SCALE_BY_ELEMENT_COUNT K", K.size(), 25);
  rt::Mat<double> k(K.data(), 5, 5);
  const double n = static_cast<double>(N);
  for (int j = 1; j <= 5; ++j)
    for (int i = 1; i <= 5; ++i) k(i, j) = n * k(i, j);
}

double LAYER_CONTACT_GEOMETRY(double ALPHA, int N, double R, double F) {
  (void)ALPHA;
  // Fewer than three elements form no polygon, so no side force is returned.
  if (N < 3) return 0.0;
  const float two_n = 2.0f * static_cast<float>(N);  // formed in single precision
  const double angle = static_cast<double>(N - 2) * PI_R4 / static_cast<double>(two_n);
  // Example: N = 6, R = 0.05, F = 600 gives an angle of π/3 with cosine 0.5. The force is then
  // 600/0.6/0.5 = 2000.
  return F / (2.0 * R * static_cast<double>(N)) / std::cos(angle);
}

void HELIX_CONTACT_ELEMENT_RESPONSE(double RIN, double ROUT, double ALPHA, std::span<const double> U, double EA,
                                    double EI, std::span<double> F) {
  rt::check_extent("HELIX_CONTACT_ELEMENT_RESPONSE U", U.size(), 5);
  rt::check_extent("HELIX_CONTACT_ELEMENT_RESPONSE F", F.size(), 5);
  Mat35 b1{}, b2{};
  HELIX_CONTACT_STRAIN_MATRIX(1.0, RIN, ROUT, ALPHA, b1);
  HELIX_CONTACT_CURVATURE_MATRIX(1.0, RIN, ROUT, ALPHA, b2);
  const rt::Mat<const double> b1v(b1.data(), 3, 5), b2v(b2.data(), 3, 5);
  // e and k have four entries so that indices 1 to 3 match the matrix rows. Index 0 is never used.
  double e[4] = {0, 0, 0, 0}, k[4] = {0, 0, 0, 0};
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 5; ++j) {
      e[i] += b1v(i, j) * U[static_cast<std::size_t>(j - 1)];
      k[i] += b2v(i, j) * U[static_cast<std::size_t>(j - 1)];
    }
  }
  F[0] = EA * e[1];
  F[1] = EA * e[2];
  F[2] = EA * e[3];
  // Only k1 and k3 enter, since row 2 of the curvature matrix is zero.
  F[3] = EI * k[1];
  F[4] = EI * k[3];
}
