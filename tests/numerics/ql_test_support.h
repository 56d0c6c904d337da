// ql_test_support.h - what the tests of the quadratic programming solver
// QL share: a problem in QL's terms and the call of QL as the program's
// callers make it, the random numbers and rows the random problems are
// built from, and the random problems with a degenerate minimiser at every
// scale.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "numerics/ql_solver.h"
#include "runtime/runtime.h"

namespace ql_test {

inline constexpr double kBig = 1e10;  // the "no bound" of the program's callers
inline constexpr double kInf = std::numeric_limits<double>::infinity();

// A problem in QL's terms, with MMAX = M and NMAX = N.
struct Qp {
  int n = 0, m = 0, me = 0;
  std::vector<double> C;  // n x n by columns
  std::vector<double> D;
  std::vector<double> A;  // m x n by columns
  std::vector<double> B;
  std::vector<double> XL, XU;

  double c(int i, int j) const { return C[static_cast<std::size_t>((i - 1) + (j - 1) * n)]; }
  double a(int j, int i) const { return A[static_cast<std::size_t>((j - 1) + (i - 1) * m)]; }
};

// Builds a problem from C and A written row by row.
inline Qp make_qp(int n, int me, const std::vector<double>& c_rows, const std::vector<double>& d,
           const std::vector<double>& a_rows, const std::vector<double>& b, const std::vector<double>& xl,
           const std::vector<double>& xu) {
  Qp p;
  p.n = n;
  p.m = static_cast<int>(b.size());
  p.me = me;
  p.C.assign(static_cast<std::size_t>(n * n), 0.0);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) p.C[static_cast<std::size_t>(i + j * n)] = c_rows[static_cast<std::size_t>(i * n + j)];
  p.A.assign(static_cast<std::size_t>(p.m * n), 0.0);
  for (int j = 0; j < p.m; ++j)
    for (int i = 0; i < n; ++i)
      p.A[static_cast<std::size_t>(j + i * p.m)] = a_rows[static_cast<std::size_t>(j * n + i)];
  p.D = d;
  p.B = b;
  p.XL = xl;
  p.XU = xu;
  return p;
}

inline std::vector<double> filled(int n, double v) { return std::vector<double>(static_cast<std::size_t>(n), v); }

inline int minimum_lwar(int mmax, int nmax, int m) { return mmax + 1 + (3 * nmax * nmax) / 2 + 10 * nmax + m; }

struct QlRun {
  int ifail = -99;
  std::vector<double> x, u, c_after, war;
  std::vector<int> iwar;
};

// Calls QL the way the program's callers do: IWAR(1) = 1, MNN = M + 2N,
// LWAR and LIWAR at their minimum.
inline QlRun run_ql(const Qp& p, int iout = rt::STDOUT_UNIT, int iprint = 0, double x_start = 0.0) {
  QlRun r;
  const int n = p.n, m = p.m;
  const int mnn = m + 2 * n;
  const int lwar = minimum_lwar(m, n, m);
  r.x = filled(n, x_start);
  r.u = filled(mnn, -7.0);
  r.war.assign(static_cast<std::size_t>(lwar), 0.0);
  r.iwar.assign(static_cast<std::size_t>(n), 0);
  r.iwar[0] = 1;
  r.c_after = p.C;
  QL(m, p.me, m, n, n, mnn, r.c_after, p.D, p.A, p.B, p.XL, p.XU, r.x, r.u, iout, r.ifail, iprint, r.war, lwar,
     r.iwar, n);
  return r;
}

// Uniform numbers from the standard 64-bit Mersenne twister, formed here so
// that the sequence is the same with every standard library.
class Random {
 public:
  explicit Random(std::uint64_t seed) : g_(seed) {}
  double uniform(double lo, double hi) { return lo + (hi - lo) * static_cast<double>(g_() >> 11) * 0x1.0p-53; }
  int below(int k) { return static_cast<int>(g_() % static_cast<std::uint64_t>(k)); }
  bool chance(double p) { return uniform(0.0, 1.0) < p; }

 private:
  std::mt19937_64 g_;
};

// One general row a'x + b (>= 0, or = 0 for an equality).
struct Row {
  std::vector<double> a;
  double b;
  bool equality;
};

inline double dot(const std::vector<double>& a, const std::vector<double>& x) {
  double s = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) s += a[i] * x[i];
  return s;
}

inline Qp assemble(int n, const std::vector<double>& c, const std::vector<double>& d, std::vector<Row> rows,
            const std::vector<double>& xl, const std::vector<double>& xu) {
  std::stable_partition(rows.begin(), rows.end(), [](const Row& r) { return r.equality; });
  Qp p;
  p.n = n;
  p.m = static_cast<int>(rows.size());
  p.me = static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const Row& r) { return r.equality; }));
  p.C = c;
  p.D = d;
  p.A.assign(static_cast<std::size_t>(p.m * n), 0.0);
  for (int j = 0; j < p.m; ++j) {
    for (int i = 0; i < n; ++i) p.A[static_cast<std::size_t>(j + i * p.m)] = rows[static_cast<std::size_t>(j)].a[static_cast<std::size_t>(i)];
    p.B.push_back(rows[static_cast<std::size_t>(j)].b);
  }
  p.XL = xl;
  p.XU = xu;
  return p;
}

inline std::string describe(const Qp& p) {
  std::ostringstream out;
  out.precision(17);
  out << "N=" << p.n << " M=" << p.m << " ME=" << p.me << "\nC=";
  for (double v : p.C) out << v << ' ';
  out << "\nD=";
  for (double v : p.D) out << v << ' ';
  out << "\nA=";
  for (double v : p.A) out << v << ' ';
  out << "\nB=";
  for (double v : p.B) out << v << ' ';
  out << "\nXL=";
  for (double v : p.XL) out << v << ' ';
  out << "\nXU=";
  for (double v : p.XU) out << v << ' ';
  return out.str();
}

// L L' + DELTA I for the N x N matrix L (by columns), by columns: a
// positive definite C of the random problems.
inline std::vector<double> gram_plus_diagonal(const std::vector<double>& l, int n, double delta) {
  const auto nz = static_cast<std::size_t>(n);
  std::vector<double> c(nz * nz);
  for (std::size_t i = 0; i < nz; ++i)
    for (std::size_t j = 0; j < nz; ++j) {
      double sum = i == j ? delta : 0.0;
      for (std::size_t k = 0; k < nz; ++k) sum += l[i + k * nz] * l[j + k * nz];
      c[i + j * nz] = sum;
    }
  return c;
}

// The start of the problems whose equality rows place free unknowns by
// small coefficients: N = 2 .. 8, C = L L' + delta I (L of entries up to
// 10^(-1 .. 1), delta 10^(-2 .. 1)), D in (-5, 5), and 1 .. N - 1 of the
// unknowns (ORDER(0 .. PINNED - 1), ORDER a random permutation) pinned
// at values in (-2, 2), each by XL = XU or by a row of one coefficient, a
// power of two (the row's constant then exact).
struct PinnedStart {
  int n = 0, pinned = 0;
  std::vector<double> c, d, xl, xu, pin;
  std::vector<int> order;
  std::vector<Row> rows;
};

inline PinnedStart pinned_start(Random& rnd) {
  PinnedStart p;
  const int n = p.n = 2 + rnd.below(7);
  const auto nz = static_cast<std::size_t>(n);
  std::vector<double> l(nz * nz);
  const double lscale = std::pow(10.0, rnd.uniform(-1.0, 1.0));
  for (double& v : l) v = rnd.uniform(-1.0, 1.0) * lscale;
  p.c = gram_plus_diagonal(l, n, std::pow(10.0, rnd.uniform(-2.0, 1.0)));
  p.d.resize(nz);
  for (double& v : p.d) v = rnd.uniform(-5.0, 5.0);
  p.order.resize(nz);
  for (int i = 0; i < n; ++i) p.order[static_cast<std::size_t>(i)] = i;
  for (int i = n - 1; i > 0; --i)
    std::swap(p.order[static_cast<std::size_t>(i)], p.order[static_cast<std::size_t>(rnd.below(i + 1))]);
  p.pinned = 1 + rnd.below(n - 1);
  p.xl = filled(n, -kBig);
  p.xu = filled(n, kBig);
  p.pin.assign(nz, 0.0);
  for (int q = 0; q < p.pinned; ++q) {
    const auto i = static_cast<std::size_t>(p.order[static_cast<std::size_t>(q)]);
    p.pin[i] = rnd.uniform(-2.0, 2.0);
    if (rnd.chance(0.5)) {
      p.xl[i] = p.xu[i] = p.pin[i];
    } else {
      Row r{std::vector<double>(nz, 0.0), 0.0, true};
      r.a[i] = (rnd.chance(0.5) ? -1.0 : 1.0) * std::ldexp(1.0, rnd.below(3) - 1);
      r.b = -r.a[i] * p.pin[i];  // exact: the coefficient is a power of two
      p.rows.push_back(r);
    }
  }
  return p;
}

// A problem with a degenerate minimiser x* known by construction, shaped
// like the layered cross section with its loads held by reactions or its
// layers just touching: C = s (L L' + I/2) with L uniform in -1 .. 1 and
// s = 10^w, w uniform in -6 .. 12, N = 3 .. 10; up to two held unknowns
// x(i) = 0 (equality rows e_i, B = 0); N/2 .. 2N pair rows
// x(hi) - x(lo) >= 0 with zero constants; every unknown bounded by
// -1e10 .. 1e10.  Either x* = 0 (every row active: a load held by the
// reactions, a solution that is exactly 0) or x* of size t = 10^v, v
// uniform in -3 .. 3, its unknowns drawn from three values and 0 (held
// unknowns 0) so that the rows between tied unknowns are active and the
// others, oriented along x*, hold or touch.  D = -C x* + the sum of the
// multipliers times the normals of the active rows, the multipliers of
// size s t (or s when x* = 0), of either sign on the held unknowns and 0
// on about half of the active inequalities: active constraints with zero
// multipliers, and cycles of rows that depend on each other.  x* is the
// minimiser: it is feasible and meets the optimality conditions with those
// multipliers, and C is positive definite.
struct DegenerateQp {
  Qp qp;
  std::vector<double> x_star;
  std::vector<int> active_rows;  // the held unknowns' rows and the rows with a multiplier, 1-based
};

inline DegenerateQp degenerate_qp(Random& rnd) {
  const int n = 3 + rnd.below(8);
  const auto nz = static_cast<std::size_t>(n);
  const double s = std::pow(10.0, rnd.uniform(-6.0, 12.0));
  std::vector<double> l(nz * nz);
  for (double& v : l) v = rnd.uniform(-1.0, 1.0);
  std::vector<double> c = gram_plus_diagonal(l, n, 0.5);
  for (double& v : c) v *= s;
  const int held = rnd.below(3);
  const bool zero = rnd.chance(1.0 / 3.0);
  const double t = zero ? 1.0 : std::pow(10.0, rnd.uniform(-3.0, 3.0));
  const double values[] = {0.0, t * rnd.uniform(-1.0, 1.0), t * rnd.uniform(-1.0, 1.0), t * rnd.uniform(-1.0, 1.0)};
  std::vector<double> x(nz, 0.0);
  if (!zero)
    for (std::size_t i = static_cast<std::size_t>(held); i < nz; ++i) x[i] = values[rnd.below(4)];

  std::vector<Row> rows;
  std::vector<int> active;
  std::vector<double> grad(nz, 0.0);  // the multipliers times the normals
  for (int i = 0; i < held; ++i) {
    Row r{std::vector<double>(nz, 0.0), 0.0, true};
    r.a[static_cast<std::size_t>(i)] = 1.0;
    grad[static_cast<std::size_t>(i)] += s * t * rnd.uniform(-2.0, 2.0);
    rows.push_back(r);
    active.push_back(i + 1);
  }
  const int m = n / 2 + rnd.below(3 * n / 2 + 1);
  for (int j = 0; j < m; ++j) {
    auto lo = static_cast<std::size_t>(rnd.below(n));
    auto hi = static_cast<std::size_t>(rnd.below(n - 1));
    if (hi >= lo) ++hi;
    if (x[hi] < x[lo]) std::swap(hi, lo);
    Row r{std::vector<double>(nz, 0.0), 0.0, false};
    r.a[lo] = -1.0;
    r.a[hi] = 1.0;
    if (x[hi] == x[lo] && rnd.chance(0.5)) {
      const double lambda = s * t * rnd.uniform(0.1, 2.0);
      grad[lo] -= lambda;
      grad[hi] += lambda;
      active.push_back(static_cast<int>(rows.size()) + 1);
    }
    rows.push_back(r);
  }
  std::vector<double> d(nz);
  for (std::size_t i = 0; i < nz; ++i) {
    double cx = 0.0;
    for (std::size_t j = 0; j < nz; ++j) cx += c[i + j * nz] * x[j];
    d[i] = grad[i] - cx;
  }
  return {assemble(n, c, d, rows, filled(n, -kBig), filled(n, kBig)), x, active};
}

}  // namespace ql_test
