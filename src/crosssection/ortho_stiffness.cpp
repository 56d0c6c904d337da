// ortho_stiffness.cpp - orthotropic ply stiffness, the strain field through
// the wall of an orthotropic cylinder and its layer stiffness (see
// ortho_stiffness.h).
#include "crosssection/ortho_stiffness.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "crosssection/kernel_math.h"
#include "numerics/gauss_legendre.h"
#include "numerics/pi_constants.h"
#include "runtime/runtime.h"

namespace {

using Mat4 = std::array<double, 16>;

// P = A * B for 4 by 4 matrices by columns; sums in ascending index order.
void mul4(const rt::Mat<const double>& a, const rt::Mat<const double>& b, rt::Mat<double>& p) {
  for (int j = 1; j <= 4; ++j)
    for (int i = 1; i <= 4; ++i) {
      double s = 0.0;
      for (int l = 1; l <= 4; ++l) s += a(i, l) * b(l, j);
      p(i, j) = s;
    }
}

// P = A^T * B.
void mul4_tn(const rt::Mat<const double>& a, const rt::Mat<const double>& b, rt::Mat<double>& p) {
  for (int j = 1; j <= 4; ++j)
    for (int i = 1; i <= 4; ++i) {
      double s = 0.0;
      for (int l = 1; l <= 4; ++l) s += a(l, i) * b(l, j);
      p(i, j) = s;
    }
}

rt::Mat<const double> cview(const Mat4& m) { return rt::Mat<const double>(m.data(), 4, 4); }
rt::Mat<double> view(Mat4& m) { return rt::Mat<double>(m.data(), 4, 4); }

// Rows 3 and 4 of B, the same in both field forms: eps_z = eps,
// gamma = R * theta; rows 1 and 2 are cleared for the caller to fill.
void clear_field(double R, rt::Mat<double>& b) {
  for (int j = 1; j <= 4; ++j)
    for (int i = 1; i <= 4; ++i) b(i, j) = 0.0;
  b(3, 3) = 1.0;
  b(4, 4) = R;
}

// The relative band around k = 2 in which the twist column is evaluated
// from the logarithmic form. Outside it the closed form loses at most about
// 3e-12 (relative) to the cancellation of (4 Q11 - Q22) against its
// numerator; inside it the logarithmic form is exact to rounding.
constexpr double K_TWO_BAND = 1e-3;

// (expm1((k - 2) L)) / (k - 2), whose limit at k = 2 is L.
double log_kernel(double k, double L) {
  const double d = k - 2.0;
  if (d == 0.0) return L;
  return std::expm1(d * L) / d;
}

}  // namespace

void ORTHO_MATERIAL_STIFFNESS(double E1, double E2, double E3, double G, double P12, double P13, double P23,
                              std::span<double> C) {
  rt::check_extent("ORTHO_MATERIAL_STIFFNESS C", C.size(), 16);
  rt::Mat<double> c(C, 4);
  const double s11 = 1.0 / E1;
  const double s12 = -P12 / E1;
  const double s13 = -P13 / E1;
  const double s22 = 1.0 / E2;
  const double s23 = -P23 / E2;
  const double s33 = 1.0 / E3;
  const double det = s11 * (s22 * s33 - s23 * s23) - s12 * s12 * s33 + 2.0 * s12 * s23 * s13 - s22 * s13 * s13;
  for (int j = 1; j <= 4; ++j)
    for (int i = 1; i <= 4; ++i) c(i, j) = 0.0;
  c(1, 1) = (s22 * s33 - s23 * s23) / det;
  c(2, 2) = (s11 * s33 - s13 * s13) / det;
  c(3, 3) = (s11 * s22 - s12 * s12) / det;
  c(1, 2) = (s13 * s23 - s12 * s33) / det;
  c(2, 1) = c(1, 2);
  c(1, 3) = (s12 * s23 - s13 * s22) / det;
  c(3, 1) = c(1, 3);
  c(2, 3) = (s12 * s13 - s11 * s23) / det;
  c(3, 2) = c(2, 3);
  c(4, 4) = G;
}

void PLY_ROTATION_MATRIX(double THETA, std::span<double> T) {
  rt::check_extent("PLY_ROTATION_MATRIX T", T.size(), 16);
  rt::Mat<double> t(T, 4);
  double s = 0, c = 0, s2 = 0, c2 = 0;
  kernel::sin_cos(THETA, s, c);
  kernel::sin_cos(2.0 * THETA, s2, c2);
  for (int j = 1; j <= 4; ++j)
    for (int i = 1; i <= 4; ++i) t(i, j) = 0.0;
  t(1, 1) = 1.0;
  t(2, 2) = c * c;
  t(2, 3) = s * s;
  t(2, 4) = -s2;
  t(3, 2) = s * s;
  t(3, 3) = c * c;
  t(3, 4) = s2;
  t(4, 2) = s * c;
  t(4, 3) = -s * c;
  t(4, 4) = c2;
}

void ORTHO_PLY_STIFFNESS(double E11, double E22, double E33, double G23, double P12, double P13, double P23,
                         double THETA, std::span<double> Q) {
  rt::check_extent("ORTHO_PLY_STIFFNESS Q", Q.size(), 16);
  Mat4 c{}, t{}, tt{}, ctt{};
  ORTHO_MATERIAL_STIFFNESS(E11, E22, E33, G23, P12, P13, P23, c);
  PLY_ROTATION_MATRIX(THETA, t);
  auto tv = view(t);
  auto ttv = view(tt);
  for (int j = 1; j <= 4; ++j)
    for (int i = 1; i <= 4; ++i) ttv(i, j) = tv(j, i);
  auto cttv = view(ctt);
  mul4(cview(c), cview(tt), cttv);
  rt::Mat<double> q(Q.data(), 4, 4);
  mul4(cview(t), cview(ctt), q);
}

void CYLINDER_STRAIN_FIELD(double R, double RI, double RO, std::span<const double> Q, std::span<double> B) {
  rt::check_extent("CYLINDER_STRAIN_FIELD Q", Q.size(), 16);
  const rt::Mat<const double> q(Q.data(), 4, 4);
  const double tol = static_cast<double>(1e-10f);
  if (std::fabs(q(2, 2) - q(1, 1)) / (std::fabs(q(1, 1)) + std::fabs(q(2, 2))) < tol) {
    ISO_CYLINDER_FIELD(R, RI, RO, Q, B);
  } else {
    ORTHO_CYLINDER_FIELD(R, RI, RO, Q, B);
  }
}

void ISO_CYLINDER_FIELD(double R, double RI, double RO, std::span<const double> Q, std::span<double> B) {
  rt::check_extent("ISO_CYLINDER_FIELD Q", Q.size(), 16);
  rt::check_extent("ISO_CYLINDER_FIELD B", B.size(), 16);
  const rt::Mat<const double> q(Q.data(), 4, 4);
  rt::Mat<double> b(B.data(), 4, 4);
  clear_field(R, b);
  const double g = (RI * RI - RO * RO) * (R * R);
  const double m = 3.0 * q(1, 1) * (R * R) * (RI + RO);
  const double s4 = 2.0 * q(1, 4) - q(2, 4);
  b(1, 1) = (R * R + RO * RO) * RI / g;
  b(1, 2) = -(R * R + RI * RI) * RO / g;
  b(1, 4) = -(2.0 * (R * R * R) * (RI + RO) - RI * RI * (RO * RO) - (RI * RI + RO * RO + RI * RO) * (R * R)) * s4 / m;
  b(2, 1) = (R * R - RO * RO) * RI / g;
  b(2, 2) = (RI * RI - R * R) * RO / g;
  b(2, 4) = -s4 * (R - RI) * (R - RO) * (RI * RO + (RI + RO) * R) / m;
}

void ORTHO_CYLINDER_FIELD(double R, double RI, double RO, std::span<const double> Q, std::span<double> B) {
  rt::check_extent("ORTHO_CYLINDER_FIELD Q", Q.size(), 16);
  rt::check_extent("ORTHO_CYLINDER_FIELD B", B.size(), 16);
  const rt::Mat<const double> q(Q.data(), 4, 4);
  rt::Mat<double> b(B.data(), 4, 4);
  clear_field(R, b);
  const double k = std::sqrt(q(2, 2) / q(1, 1));
  const double p1 = std::pow(R / RO, 2.0 * k);
  const double p2 = std::pow(RI / RO, k);
  const double p3 = std::pow(R / RO, k);
  const double p4 = std::pow(RI / RO, 2.0 * k);
  const double p5 = std::pow(R / RI, 2.0 * k);
  const double p6 = std::pow(R / RI, k);
  const double t = p1 + 1.0;
  const double v = p4 - 1.0;
  const double n = p1 - 1.0;
  const double w = 1.0 + p5;
  const double o = p5 - 1.0;
  const double e = R * p6 * v;
  const double k1 = (q(1, 1) - q(2, 2)) * R * p6 * v * p3;
  const double s3 = q(1, 3) - q(2, 3);
  const double s4 = 2.0 * q(1, 4) - q(2, 4);

  b(1, 1) = k * t * p2 / (R * v * p3);
  b(1, 2) = -k * w * p2 / e;
  b(1, 3) = -((RO * w * p3 - RI * p6 * t) * k * p2 + p3 * e) * s3 / k1;
  b(2, 1) = p2 * n / (R * v * p3);
  b(2, 2) = -p2 * o / e;
  b(2, 3) = -s3 * (p3 * e + (RO * o * p3 - RI * p6 * n) * p2) / k1;

  if (std::fabs(k - 2.0) > 2.0 * K_TWO_BAND) {
    const double k2 = (4.0 * q(1, 1) - q(2, 2)) * R * p6 * v * p3;
    b(1, 4) = -(2.0 * (R * R) * p6 * v * p3 + k * p2 * (w * p3 * (RO * RO) - t * (RI * RI) * p6)) * s4 / k2;
    b(2, 4) = -s4 * ((R * R) * p6 * v * p3 + p2 * (o * p3 * (RO * RO) - (RI * RI) * p6 * n)) / k2;
  } else {
    // Near k = 2 the twist-driven particular solution d r^2 resonates with
    // the homogeneous r^k; the same solution written with the homogeneous
    // part r^k RO^(2-k) taken off is
    //   up(r) = -s4 r^2 E(r) / (Q11 (2 + k)),  E(r) = expm1((k-2) ln(r/RO))/(k-2),
    // finite at k = 2 (E = ln(r/RO), the logarithmic solution r^2 ln r) and
    // zero at RO. The column is then the strain of up minus the homogeneous
    // field that carries up(RI) at the inner surface (column 1 of B).
    const double den = q(1, 1) * (2.0 + k);
    const double lr = std::log(R / RO);
    const double li = std::log(RI / RO);
    const double up_r = -s4 * (R * R) * log_kernel(k, lr) / den;
    const double dup_r = -s4 * (2.0 * R * log_kernel(k, lr) + R * std::pow(R / RO, k - 2.0)) / den;
    const double up_i = -s4 * (RI * RI) * log_kernel(k, li) / den;
    b(1, 4) = dup_r - up_i * b(1, 1);
    b(2, 4) = up_r / R - up_i * b(2, 1);
  }
}

void ORTHO_CYLINDER_MATRIX(double THETA, double E11, double E22, double E33, double G23, double P12, double P13,
                           double P23, double RI, double RO, std::span<double> K) {
  rt::check_extent("ORTHO_CYLINDER_MATRIX K", K.size(), 16);
  Mat4 q{}, b{}, qb{}, bqb{};
  ORTHO_PLY_STIFFNESS(E11, E22, E33, G23, P12, P13, P23, THETA, q);
  rt::Mat<double> k(K.data(), 4, 4);
  for (int j = 1; j <= 4; ++j)
    for (int i = 1; i <= 4; ++i) k(i, j) = 0.0;
  const double h = 0.5 * (RO - RI);
  const double rc = 0.5 * (RO + RI);
  // A wall of zero thickness has no stiffness; its field would divide by zero.
  if (h == 0.0) return;
  std::array<double, 64> x{}, w{};
  int order = 5;
  GAUSS_LEGENDRE_TABLE(order, x, w);
  auto qbv = view(qb);
  auto bqbv = view(bqb);
  for (int i = 0; i < order; ++i) {
    const double ri = x[static_cast<std::size_t>(i)] * h + rc;
    CYLINDER_STRAIN_FIELD(ri, RI, RO, q, b);
    mul4(cview(q), cview(b), qbv);
    mul4_tn(cview(b), cview(qb), bqbv);
    const double wr = w[static_cast<std::size_t>(i)] * ri;
    for (int c = 1; c <= 4; ++c)
      for (int r = 1; r <= 4; ++r) k(r, c) = k(r, c) + wr * bqbv(r, c);
  }
  const double f = TWO_PI_R4 * h;
  for (int c = 1; c <= 4; ++c)
    for (int r = 1; r <= 4; ++r) k(r, c) = f * k(r, c);
}
