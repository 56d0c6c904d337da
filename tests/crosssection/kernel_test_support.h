// kernel_test_support.h - small helpers of the layer kernel tests: a dense
// linear solver, matrix access by columns, relative comparisons, and the
// exact (nonlinear) geometry of a deformed helix against which the helix
// kernels are differentiated.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace kt {

// The single-precision pi the kernels use, widened; loads built with it
// cancel exactly against the kernels' matrices.
inline constexpr double PI_SP = static_cast<double>(3.14159265358979f);
inline constexpr double TWO_PI_SP = static_cast<double>(6.28318530717959f);
inline constexpr double DEG = 3.14159265358979323846 / 180.0;

// Entry (i, j), 1-based, of a matrix of leading dimension ld stored by columns.
inline double at(const std::vector<double>& m, int ld, int i, int j) {
  return m[static_cast<std::size_t>((i - 1) + (j - 1) * ld)];
}

// Solves A x = b (n by n, by columns) by Gaussian elimination with partial
// pivoting.
inline std::vector<double> solve(std::vector<double> a, std::vector<double> b) {
  const int n = static_cast<int>(b.size());
  auto A = [&](int i, int j) -> double& { return a[static_cast<std::size_t>(i + j * n)]; };
  for (int c = 0; c < n; ++c) {
    int p = c;
    for (int r = c + 1; r < n; ++r)
      if (std::fabs(A(r, c)) > std::fabs(A(p, c))) p = r;
    for (int j = 0; j < n; ++j) std::swap(A(c, j), A(p, j));
    std::swap(b[static_cast<std::size_t>(c)], b[static_cast<std::size_t>(p)]);
    for (int r = c + 1; r < n; ++r) {
      const double f = A(r, c) / A(c, c);
      for (int j = c; j < n; ++j) A(r, j) -= f * A(c, j);
      b[static_cast<std::size_t>(r)] -= f * b[static_cast<std::size_t>(c)];
    }
  }
  std::vector<double> x(static_cast<std::size_t>(n));
  for (int r = n - 1; r >= 0; --r) {
    double s = b[static_cast<std::size_t>(r)];
    for (int j = r + 1; j < n; ++j) s -= A(r, j) * x[static_cast<std::size_t>(j)];
    x[static_cast<std::size_t>(r)] = s / A(r, r);
  }
  return x;
}

// Sub-matrix of the rows and columns `keep` (1-based) of an n by n matrix.
inline std::vector<double> sub(const std::vector<double>& m, int n, const std::vector<int>& keep) {
  const int k = static_cast<int>(keep.size());
  std::vector<double> s(static_cast<std::size_t>(k * k));
  for (int j = 0; j < k; ++j)
    for (int i = 0; i < k; ++i)
      s[static_cast<std::size_t>(i + j * k)] = at(m, n, keep[static_cast<std::size_t>(i)], keep[static_cast<std::size_t>(j)]);
  return s;
}

// Stiffness on the dofs `kept` after the other dofs are condensed out
// (their generalised forces zero): K_kk - K_kc K_cc^-1 K_ck.
inline std::vector<double> condense(const std::vector<double>& m, int n, const std::vector<int>& kept) {
  std::vector<int> cond;
  for (int i = 1; i <= n; ++i)
    if (std::find(kept.begin(), kept.end(), i) == kept.end()) cond.push_back(i);
  const int k = static_cast<int>(kept.size());
  std::vector<double> out = sub(m, n, kept);
  const std::vector<double> kcc = sub(m, n, cond);
  for (int j = 0; j < k; ++j) {
    std::vector<double> rhs;
    for (int c : cond) rhs.push_back(at(m, n, c, kept[static_cast<std::size_t>(j)]));
    const std::vector<double> y = cond.empty() ? std::vector<double>{} : solve(kcc, rhs);
    for (int i = 0; i < k; ++i) {
      double s = 0;
      for (std::size_t c = 0; c < cond.size(); ++c) s += at(m, n, kept[static_cast<std::size_t>(i)], cond[c]) * y[c];
      out[static_cast<std::size_t>(i + j * k)] -= s;
    }
  }
  return out;
}

inline double max_abs(const std::vector<double>& v) {
  double m = 0;
  for (double x : v) m = std::max(m, std::fabs(x));
  return m;
}

// Expects every entry of `got` within rel * (largest entry of `want`) of `want`.
inline void expect_matrix_near(const std::vector<double>& got, const std::vector<double>& want, double rel,
                               const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  const double scale = max_abs(want);
  for (std::size_t i = 0; i < got.size(); ++i)
    EXPECT_NEAR(got[i], want[i], rel * scale) << what << ", entry " << i + 1 << " (by columns)";
}

// Exact geometry of a helix of radius R and lay angle alpha on a piece of
// pipe of unit length, deformed by the unknowns x = (u, w1, w2, phi1, phi2):
// radius R + u, axial length 1 + w2 - w1, turn angle tan(alpha)/R + phi2 - phi1.
struct DeformedHelix {
  double radius, tan_lay;  // deformed radius and tangent of the deformed lay angle
  double length_ratio;     // deformed wire length over the undeformed one
};

inline DeformedHelix deform(double R, double alpha, const double x[5]) {
  const double len = 1.0 + x[2] - x[1];
  const double turn = std::tan(alpha) / R + x[4] - x[3];
  const double r = R + x[0];
  const double wire = std::sqrt(len * len + r * r * turn * turn);
  return {r, r * turn / len, wire * std::cos(alpha)};
}

// Axial strain of the wire, helix curvature sin^2/R and helix torsion
// sin cos/R of the deformed helix.
inline double wire_strain(double R, double alpha, const double x[5]) { return deform(R, alpha, x).length_ratio - 1.0; }
inline double curvature(double R, double alpha, const double x[5]) {
  const DeformedHelix h = deform(R, alpha, x);
  const double a = std::atan(h.tan_lay);
  return std::sin(a) * std::sin(a) / h.radius;
}
inline double torsion(double R, double alpha, const double x[5]) {
  const DeformedHelix h = deform(R, alpha, x);
  const double a = std::atan(h.tan_lay);
  return std::sin(a) * std::cos(a) / h.radius;
}

// Central-difference gradient of f at x = 0 with steps h * scale(i).
template <class F>
std::vector<double> gradient(F f, const double scale[5], double h) {
  std::vector<double> g(5);
  for (int i = 0; i < 5; ++i) {
    double xp[5] = {0, 0, 0, 0, 0}, xm[5] = {0, 0, 0, 0, 0};
    xp[i] = h * scale[i];
    xm[i] = -h * scale[i];
    g[static_cast<std::size_t>(i)] = (f(xp) - f(xm)) / (2.0 * h * scale[i]);
  }
  return g;
}

}  // namespace kt
