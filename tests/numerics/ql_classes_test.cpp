// ql_classes_test.cpp - QL on classes of random problems whose minimiser is
// known exactly, and on small problems of the same kinds: degenerate
// vertices (active constraints with zero multipliers, rows through the
// point that are not needed) up to 100 unknowns, and degenerate minimisers
// at every scale; bounds only, unknowns of mixed scales and C of condition
// up to 1e10; equality rows whose coefficients of 1e-12 .. 1e-6 place the
// free unknowns; singular C under infinite bounds, with and without a
// minimum; infeasible problems whose constraints miss by 1e-3 .. 1e-13 of
// their terms.
//
// Each generator builds a problem together with the active set of its
// minimiser (or a guess of it).  The reference is the point of the
// optimality conditions of that active set, solved in quadruple precision
// (long double above 40 equations) with residuals refined in quadruple
// precision, and corrected by adding the most violated constraint or
// dropping the most negative multiplier until it meets every condition to
// 1e-13 of its terms.  A problem whose reference moves by more than 1e-6
// of its size when every datum moves by one unit in its last place has no
// answer double precision can be held to: it is counted apart as
// ill-posed.  Every other problem of a feasible class must be solved, and
// a point reported solved must be the reference to 1e-5 of the size of a
// displacement of the problem, max(|x*|, |D| / |C|).
//
// Each test prints its counts.  The DISABLED_ variants run four times as
// many problems of the same sequences: run them with
// --gtest_also_run_disabled_tests --gtest_filter='QlClasses.*'.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "frame/case_printing.h"
#include "numerics/ql_solver.h"
#include "numerics/ql_test_support.h"

namespace {

using test_cases::PrintTo;
using namespace ql_test;
using Quad = __float128;

Quad quad_abs(Quad v) { return v < 0 ? -v : v; }

// ---------------------------------------------------------------------------
// The exact reference
// ---------------------------------------------------------------------------

// A constraint a'x >= c (= c for an equality), K its number in U.
struct Constraint {
  std::vector<double> a;
  double c;
  bool equality;
  int k;
};

std::vector<Constraint> all_constraints(const Qp& p) {
  std::vector<Constraint> v;
  for (int j = 1; j <= p.m; ++j) {
    Constraint c{std::vector<double>(p.n), -p.B[j - 1], j <= p.me, j};
    for (int i = 1; i <= p.n; ++i) c.a[i - 1] = p.a(j, i);
    v.push_back(c);
  }
  for (int i = 1; i <= p.n; ++i) {
    if (std::isfinite(p.XL[i - 1])) {
      Constraint c{std::vector<double>(p.n, 0.0), p.XL[i - 1], false, p.m + i};
      c.a[i - 1] = 1.0;
      v.push_back(c);
    }
    if (std::isfinite(p.XU[i - 1])) {
      Constraint c{std::vector<double>(p.n, 0.0), -p.XU[i - 1], false, p.m + p.n + i};
      c.a[i - 1] = -1.0;
      v.push_back(c);
    }
  }
  return v;
}

// The unknown whose bound constraint K is (0 for a general row).
int bound_variable(const Qp& p, int k) { return k > p.m ? (k > p.m + p.n ? k - p.m - p.n : k - p.m) : 0; }

// The point and the multipliers (over every index of U) of a reference.
struct Reference {
  bool ok = false;
  std::vector<long double> x, u;
};

// The optimality conditions with every constraint of W an equality,
// [C -W'; W 0] (x; u) = (-D; c), factorised in T with partial pivoting;
// the residuals formed in quadruple precision and the solution refined
// until a correction no longer changes it.  False where the system is
// singular.
template <class T>
bool kkt_solve(const Qp& p, const std::vector<Constraint>& w, std::vector<Quad>& z) {
  const int n = p.n, k = static_cast<int>(w.size()), t = n + k;
  std::vector<T> mat(static_cast<std::size_t>(t) * t, T(0));
  const auto at = [&](int r, int c) -> T& { return mat[static_cast<std::size_t>(r) * t + c]; };
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) at(i, j) = p.c(i + 1, j + 1);
  for (int q = 0; q < k; ++q)
    for (int i = 0; i < n; ++i) {
      at(i, n + q) = -static_cast<T>(w[q].a[i]);
      at(n + q, i) = w[q].a[i];
    }
  const auto magnitude = [](T v) { return v < 0 ? -v : v; };
  std::vector<int> piv(t);
  for (int c = 0; c < t; ++c) {
    int pr = c;
    for (int r = c + 1; r < t; ++r)
      if (magnitude(at(r, c)) > magnitude(at(pr, c))) pr = r;
    if (at(pr, c) == T(0)) return false;
    piv[c] = pr;
    if (pr != c)
      for (int q = 0; q < t; ++q) std::swap(at(c, q), at(pr, q));
    for (int r = c + 1; r < t; ++r) {
      const T f = at(r, c) / at(c, c);
      at(r, c) = f;
      if (f != T(0))
        for (int q = c + 1; q < t; ++q) at(r, q) -= f * at(c, q);
    }
  }
  z.assign(t, 0);
  for (int it = 0; it < 40; ++it) {
    std::vector<Quad> res(t);
    for (int i = 0; i < n; ++i) {
      Quad s = -static_cast<Quad>(p.D[i]);
      for (int j = 0; j < n; ++j) s -= static_cast<Quad>(p.c(i + 1, j + 1)) * z[j];
      for (int q = 0; q < k; ++q) s += static_cast<Quad>(w[q].a[i]) * z[n + q];
      res[i] = s;
    }
    for (int q = 0; q < k; ++q) {
      Quad s = w[q].c;
      for (int i = 0; i < n; ++i) s -= static_cast<Quad>(w[q].a[i]) * z[i];
      res[n + q] = s;
    }
    std::vector<T> b(t);
    for (int i = 0; i < t; ++i) b[i] = static_cast<T>(res[i]);
    for (int c = 0; c < t; ++c) std::swap(b[c], b[piv[c]]);
    for (int c = 0; c < t; ++c)
      for (int r = c + 1; r < t; ++r) b[r] -= at(r, c) * b[c];
    for (int c = t - 1; c >= 0; --c) {
      T s = b[c];
      for (int q = c + 1; q < t; ++q) s -= at(c, q) * b[q];
      b[c] = s / at(c, c);
    }
    Quad dmax = 0, zmax = 0;
    for (int i = 0; i < t; ++i) {
      z[i] += static_cast<Quad>(b[i]);
      dmax = std::max(dmax, quad_abs(static_cast<Quad>(b[i])));
      zmax = std::max(zmax, quad_abs(z[i]));
    }
    if (it > 0 && dmax <= static_cast<Quad>(1e-30) * zmax) break;
  }
  return true;
}

// The point of the optimality conditions on W.  An unknown with XL = XU is
// pinned by an equality; its multiplier goes to the bound whose sign it
// has.
Reference kkt_on(const Qp& p, std::vector<Constraint> w) {
  for (Constraint& c : w) {
    const int i = bound_variable(p, c.k);
    if (i > 0 && p.XL[i - 1] == p.XU[i - 1]) {
      c.equality = true;
      c.a.assign(p.n, 0.0);
      c.a[i - 1] = 1.0;
      c.c = p.XL[i - 1];
      c.k = p.m + i;
    }
  }
  const int n = p.n, t = n + static_cast<int>(w.size());
  std::vector<Quad> z;
  const bool ok = t <= 40 ? kkt_solve<Quad>(p, w, z) : kkt_solve<long double>(p, w, z);
  if (!ok) return {};
  Reference ref;
  ref.ok = true;
  ref.x.resize(n);
  ref.u.assign(p.m + 2 * n, 0.0L);
  for (int i = 0; i < n; ++i) ref.x[i] = static_cast<long double>(z[i]);
  for (std::size_t q = 0; q < w.size(); ++q) {
    long double u = static_cast<long double>(z[n + q]);
    int k = w[q].k;
    if (k > p.m && k <= p.m + p.n && w[q].equality && u < 0) {
      k += p.n;
      u = -u;
    }
    ref.u[k - 1] = u;
  }
  return ref;
}

// The minimiser from a guess W of its active set: the most violated
// constraint added, or else the most negative inequality multiplier
// dropped, until neither remains.  The final active set in W_OUT.
Reference minimiser_from(const Qp& p, std::vector<Constraint> w, std::vector<Constraint>* w_out = nullptr) {
  const std::vector<Constraint> cons = all_constraints(p);
  const auto in_w = [&w](int k) { return std::any_of(w.begin(), w.end(), [k](const Constraint& c) { return c.k == k; }); };
  for (int round = 0; round < 50; ++round) {
    const Reference r = kkt_on(p, w);
    if (!r.ok) return {};
    long double worst = 0;
    int wk = -1;
    for (std::size_t q = 0; q < cons.size(); ++q) {
      const Constraint& c = cons[q];
      if (in_w(c.k)) continue;
      const int i = bound_variable(p, c.k);
      if (i > 0 && p.XL[i - 1] == p.XU[i - 1] && (in_w(p.m + i) || in_w(p.m + p.n + i))) continue;
      long double s = -static_cast<long double>(c.c), terms = std::fabs(static_cast<long double>(c.c));
      for (int j = 0; j < p.n; ++j) {
        s += c.a[j] * r.x[j];
        terms += std::fabs(c.a[j] * r.x[j]);
      }
      const long double v = (c.equality ? std::fabs(s) : -s) / (terms + 1e-300L);
      if (v > 1e-14L && v > worst) {
        worst = v;
        wk = static_cast<int>(q);
      }
    }
    if (wk >= 0) {
      w.push_back(cons[wk]);
      continue;
    }
    long double umax = 0;
    for (long double v : r.u) umax = std::max(umax, std::fabs(v));
    long double neg = 0;
    int nk = -1;
    for (std::size_t q = 0; q < w.size(); ++q) {
      if (w[q].equality) continue;
      const int i = bound_variable(p, w[q].k);
      if (i > 0 && p.XL[i - 1] == p.XU[i - 1]) continue;
      const long double u = r.u[w[q].k - 1];
      if (u < neg) {
        neg = u;
        nk = static_cast<int>(q);
      }
    }
    if (nk >= 0 && neg < -1e-14L * umax) {
      w.erase(w.begin() + nk);
      continue;
    }
    if (w_out) *w_out = w;
    return r;
  }
  return {};
}

// Whether REF is the minimiser: every constraint met to 1e-13 of its
// terms, every inequality multiplier above -1e-12 of the largest, and
// stationarity met to 1e-13 of its terms in quadruple precision.
bool is_kkt(const Qp& p, const Reference& r) {
  const std::vector<Constraint> cons = all_constraints(p);
  long double umax = 0;
  for (long double v : r.u) umax = std::max(umax, std::fabs(v));
  for (const Constraint& c : cons) {
    long double s = -static_cast<long double>(c.c), terms = std::fabs(static_cast<long double>(c.c));
    for (int i = 0; i < p.n; ++i) {
      s += c.a[i] * r.x[i];
      terms += std::fabs(c.a[i] * r.x[i]);
    }
    if (c.equality ? std::fabs(s) > 1e-13L * terms : s < -1e-13L * terms) return false;
    if (!c.equality && r.u[c.k - 1] < -1e-12L * umax) return false;
  }
  for (int i = 0; i < p.n; ++i) {
    Quad g = p.D[i], terms = quad_abs(static_cast<Quad>(p.D[i]));
    for (int j = 0; j < p.n; ++j) {
      g += static_cast<Quad>(p.c(i + 1, j + 1)) * static_cast<Quad>(r.x[j]);
      terms += quad_abs(static_cast<Quad>(p.c(i + 1, j + 1)) * static_cast<Quad>(r.x[j]));
    }
    for (const Constraint& c : cons) {
      const Quad v = static_cast<Quad>(r.u[c.k - 1]) * static_cast<Quad>(c.a[i]);
      g -= v;
      terms += quad_abs(v);
    }
    if (quad_abs(g) > static_cast<Quad>(1e-13) * terms) return false;
  }
  return true;
}

// The same problem with every datum moved by one unit in its last place,
// up or down at random (C kept symmetric, a pin XL = XU kept a pin).
Qp moved_by_one_ulp(const Qp& p, Random& rnd) {
  Qp q = p;
  const auto moved = [&rnd](double v) { return v * (1.0 + (rnd.chance(0.5) ? -1 : 1) * 0x1.0p-52); };
  for (int i = 0; i < p.n; ++i)
    for (int j = 0; j <= i; ++j) {
      const double v = moved(p.C[i + j * p.n]);
      q.C[i + j * p.n] = v;
      q.C[j + i * p.n] = v;
    }
  for (double& v : q.D) v = moved(v);
  for (double& v : q.A) v = moved(v);
  for (double& v : q.B) v = moved(v);
  for (int i = 0; i < p.n; ++i) {
    if (std::isfinite(q.XL[i])) q.XL[i] = moved(q.XL[i]);
    if (std::isfinite(q.XU[i])) q.XU[i] = q.XL[i] == p.XL[i] && p.XU[i] == p.XL[i] ? q.XL[i] : moved(q.XU[i]);
  }
  return q;
}

// The largest difference of X from Y against the largest of Y.
double relative_difference(const std::vector<long double>& x, const std::vector<long double>& y) {
  long double d = 0, size = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    d = std::max(d, std::fabs(x[i] - y[i]));
    size = std::max(size, std::fabs(y[i]));
  }
  return static_cast<double>(d / (1e-300L + size));
}

// The largest difference of X from the reference REF, against the size of
// a displacement of the problem: max |x*| or max |D| / max row sum |C|.
double error_against(const Qp& p, const std::vector<double>& x, const std::vector<long double>& ref) {
  long double xm = 0, dm = 0, cm = 0, d = 0;
  for (int i = 0; i < p.n; ++i) {
    xm = std::max(xm, std::fabs(ref[i]));
    dm = std::max(dm, std::fabs(static_cast<long double>(p.D[i])));
    long double row = 0;
    for (int j = 0; j < p.n; ++j) row += std::fabs(static_cast<long double>(p.c(i + 1, j + 1)));
    cm = std::max(cm, row);
    d = std::max(d, std::fabs(x[i] - ref[i]));
  }
  const long double size = std::max(xm, cm > 0 ? dm / cm : 0.0L);
  return size > 0 ? static_cast<double>(d / size) : (d > 0 ? 1.0 : 0.0);
}

// ---------------------------------------------------------------------------
// The classes
// ---------------------------------------------------------------------------

// A problem and the active set from which its minimiser is found.
struct Built {
  Qp p;
  std::vector<Constraint> w;
};

// A random orthogonal matrix (Gram-Schmidt, twice, of uniform columns).
std::vector<double> orthogonal(Random& rnd, int n) {
  std::vector<double> q(n * n);
  for (double& v : q) v = rnd.uniform(-1, 1);
  for (int j = 0; j < n; ++j) {
    for (int pass = 0; pass < 2; ++pass)
      for (int k = 0; k < j; ++k) {
        double s = 0;
        for (int i = 0; i < n; ++i) s += q[i + k * n] * q[i + j * n];
        for (int i = 0; i < n; ++i) q[i + j * n] -= s * q[i + k * n];
      }
    double s = 0;
    for (int i = 0; i < n; ++i) s += q[i + j * n] * q[i + j * n];
    s = std::sqrt(s);
    for (int i = 0; i < n; ++i) q[i + j * n] /= s;
  }
  return q;
}

// C = S Q diag(lambda) Q' S, lambda geometric over 1 .. KAPPA.
std::vector<double> spd(Random& rnd, int n, double kappa, const std::vector<double>& s) {
  const std::vector<double> q = orthogonal(rnd, n);
  std::vector<double> lam(n), c(n * n);
  for (int k = 0; k < n; ++k) lam[k] = n == 1 ? 1.0 : std::pow(kappa, static_cast<double>(k) / (n - 1));
  for (int i = 0; i < n; ++i)
    for (int j = 0; j <= i; ++j) {
      double t = 0;
      for (int k = 0; k < n; ++k) t += q[i + k * n] * lam[k] * q[j + k * n];
      t *= s[i] * s[j];
      c[i + j * n] = t;
      c[j + i * n] = t;
    }
  return c;
}

std::vector<double> times(const std::vector<double>& c, const std::vector<double>& x) {
  const int n = static_cast<int>(x.size());
  std::vector<double> r(n, 0.0);
  for (int i = 0; i < n; ++i) {
    double s = 0;
    for (int j = 0; j < n; ++j) s += c[i + j * n] * x[j];
    r[i] = s;
  }
  return r;
}

// The bounds of a problem built around its minimiser x*, and the forces
// of those on which x* sits: SIDE(i) 1 where x(i) is on its lower bound,
// -1 on its upper, with the multiplier U(i) in GRAD, the sum of the
// multipliers times the normals that D must balance.
struct BoundsAtMinimiser {
  std::vector<double> xl, xu, grad, u;
  std::vector<int> side;

  BoundsAtMinimiser(int n, double lower, double upper)
      : xl(n, lower), xu(n, upper), grad(n, 0.0), u(n, 0.0), side(n, 0) {}

  void hold(int i, bool lower, double multiplier, double xi) {
    side[i] = lower ? 1 : -1;
    u[i] = multiplier;
    if (lower) {
      xl[i] = xi;
      grad[i] += multiplier;
    } else {
      xu[i] = xi;
      grad[i] -= multiplier;
    }
  }

  // The bounds with a multiplier, as constraints of P.
  void add_active(const Qp& p, std::vector<Constraint>& w) const {
    for (int i = 0; i < p.n; ++i) {
      if (side[i] == 0 || u[i] == 0.0) continue;
      Constraint c{std::vector<double>(p.n, 0.0), side[i] > 0 ? xl[i] : -xu[i], false,
                   side[i] > 0 ? p.m + i + 1 : p.m + p.n + i + 1};
      c.a[i] = side[i];
      w.push_back(c);
    }
  }
};

// A degenerate vertex: N = NMIN .. NMAX, C of condition 1 .. 1e4, x* uniform
// in -1 .. 1; N or 1 .. N constraints through x*, 15 % of them equalities,
// the others rows or bounds with a multiplier of 0.1 .. 2 or, half of
// them, 0; up to three more rows through x* (half of them combinations of
// two active normals) with no multiplier; 0 .. N rows and some bounds that
// x* leaves slack.  D = -C x* + the multipliers times the normals.
Built vertex_problem(Random& rnd, int nmin, int nmax) {
  const int n = nmin + rnd.below(nmax - nmin + 1);
  std::vector<double> s(n, 1.0);
  const std::vector<double> c = spd(rnd, n, std::pow(10.0, rnd.uniform(0, 4)), s);
  std::vector<double> x(n);
  for (double& v : x) v = rnd.uniform(-1, 1);
  BoundsAtMinimiser bounds(n, -1e10, 1e10);
  std::vector<double>& grad = bounds.grad;
  std::vector<Row> rows;
  std::vector<double> rowu;
  const int p = rnd.chance(0.5) ? n : 1 + rnd.below(n);
  std::vector<std::vector<double>> normals;
  for (int q = 0; q < p; ++q) {
    const bool eq = rnd.chance(0.15);
    const double u = eq ? rnd.uniform(-2, 2) : (rnd.chance(0.5) ? rnd.uniform(0.1, 2) : 0.0);
    if (!eq && rnd.chance(0.3)) {
      int i = rnd.below(n);
      int tries = 0;
      while (bounds.side[i] != 0 && tries++ < 3 * n) i = rnd.below(n);
      if (bounds.side[i] == 0) {
        const bool lower = rnd.chance(0.5);
        bounds.hold(i, lower, u, x[i]);
        std::vector<double> e(n, 0.0);
        e[i] = lower ? 1 : -1;
        normals.push_back(e);
        continue;
      }
    }
    Row r{std::vector<double>(n), 0.0, eq};
    for (double& v : r.a) v = rnd.chance(0.3) ? 0.0 : rnd.uniform(-1, 1);
    r.a[rnd.below(n)] = rnd.uniform(0.5, 1);
    r.b = -dot(r.a, x);
    for (int i = 0; i < n; ++i) grad[i] += u * r.a[i];
    rows.push_back(r);
    rowu.push_back(u);
    normals.push_back(r.a);
  }
  const int extra = rnd.below(4);
  for (int q = 0; q < extra; ++q) {
    Row r{std::vector<double>(n, 0.0), 0.0, false};
    if (rnd.chance(0.5) && !normals.empty()) {
      for (int t = 0; t < 2; ++t) {
        const std::vector<double>& a = normals[rnd.below(static_cast<int>(normals.size()))];
        const double w = rnd.uniform(0.2, 2);
        for (int i = 0; i < n; ++i) r.a[i] += w * a[i];
      }
    } else {
      for (double& v : r.a) v = rnd.uniform(-1, 1);
    }
    r.b = -dot(r.a, x);
    rows.push_back(r);
    rowu.push_back(0.0);
  }
  const int inactive = rnd.below(n + 1);
  for (int q = 0; q < inactive; ++q) {
    Row r{std::vector<double>(n), 0.0, false};
    for (double& v : r.a) v = rnd.uniform(-1, 1);
    r.b = -dot(r.a, x) + rnd.uniform(0.05, 1);
    rows.push_back(r);
    rowu.push_back(0);
  }
  for (int i = 0; i < n; ++i) {
    if (bounds.side[i] != 1 && rnd.chance(0.2)) bounds.xl[i] = x[i] - rnd.uniform(0.05, 1);
    if (bounds.side[i] != -1 && rnd.chance(0.2)) bounds.xu[i] = x[i] + rnd.uniform(0.05, 1);
  }
  const std::vector<double> cxx = times(c, x);
  std::vector<double> d(n);
  for (int i = 0; i < n; ++i) d[i] = grad[i] - cxx[i];
  // The rows shuffled, then the equalities first, each with its multiplier.
  std::vector<int> ord(rows.size());
  for (std::size_t i = 0; i < ord.size(); ++i) ord[i] = static_cast<int>(i);
  for (int i = static_cast<int>(ord.size()) - 1; i > 0; --i) std::swap(ord[i], ord[rnd.below(i + 1)]);
  std::vector<Row> sorted;
  std::vector<double> sorted_u;
  for (const bool eq : {true, false})
    for (const int o : ord)
      if (rows[o].equality == eq) {
        sorted.push_back(rows[o]);
        sorted_u.push_back(rowu[o]);
      }
  Built b{assemble(n, c, d, sorted, bounds.xl, bounds.xu), {}};
  for (int j = 1; j <= b.p.m; ++j)
    if (sorted[j - 1].equality || sorted_u[j - 1] != 0.0)
      b.w.push_back({sorted[j - 1].a, -b.p.B[j - 1], sorted[j - 1].equality, j});
  bounds.add_active(b.p, b.w);
  return b;
}

// Bounds only: N = 2 .. 30, unknowns of scales 10^(+-s/2), s up to 3, and
// C of condition up to 10^(10 - 2s) in the scaled unknowns; a fifth of
// the bounds infinite, half the unknowns on a bound at x*, with a
// multiplier or, a third of them, none.
Built bounds_problem(Random& rnd) {
  const int n = 2 + rnd.below(29);
  std::vector<double> s(n);
  const double spread = rnd.uniform(0, 3);
  for (double& v : s) v = std::pow(10.0, rnd.uniform(-spread, spread) / 2);
  const std::vector<double> c = spd(rnd, n, std::pow(10.0, rnd.uniform(0, 10 - 2 * spread)), s);
  std::vector<double> x(n);
  BoundsAtMinimiser bounds(n, 0.0, 0.0);
  for (int i = 0; i < n; ++i) {
    x[i] = rnd.uniform(-1, 1) / s[i];
    bounds.xl[i] = rnd.chance(0.2) ? -kInf : x[i] - rnd.uniform(0.01, 1) / s[i];
    bounds.xu[i] = rnd.chance(0.2) ? kInf : x[i] + rnd.uniform(0.01, 1) / s[i];
    if (rnd.chance(0.5)) {
      const bool lower = rnd.chance(0.5);
      const double u = rnd.chance(0.3) ? 0.0 : rnd.uniform(0.01, 2) * s[i];
      bounds.hold(i, lower, u, x[i]);
    }
  }
  const std::vector<double> cxx = times(c, x);
  std::vector<double> d(n);
  for (int i = 0; i < n; ++i) d[i] = bounds.grad[i] - cxx[i];
  Built b{assemble(n, c, d, {}, bounds.xl, bounds.xu), {}};
  bounds.add_active(b.p, b.w);
  return b;
}

// Equality rows with small coefficients on the free unknowns: N = 2 .. 8,
// C = L L' + delta I; 1 .. N - 1 unknowns pinned (XL = XU, or a row with
// one coefficient, a power of two), 1 .. (free unknowns) rows with
// coefficients of order 1 on some pins and of 10^LO .. 10^HI on free
// unknowns, which miss at the pins by 10^GLO .. 10^GHI of their terms.
Built tiny_problem(Random& rnd, double lo_exp, double hi_exp, double glo = -15.5, double ghi = -11.0) {
  PinnedStart start = pinned_start(rnd);
  const int n = start.n, pinned = start.pinned;
  const std::vector<double>&c = start.c, &d = start.d, &pin = start.pin;
  const std::vector<int>& order = start.order;
  std::vector<double>&xl = start.xl, &xu = start.xu;
  std::vector<Row>& rows = start.rows;
  const int nfree = n - pinned;
  const int mixed = 1 + rnd.below(nfree);
  for (int j = 0; j < mixed; ++j) {
    Row r{std::vector<double>(n, 0.0), 0.0, true};
    double at_pins = 0.0;
    for (int q = 0; q < pinned; ++q) {
      const int i = order[q];
      if (q > 0 && rnd.chance(0.4)) continue;
      r.a[i] = rnd.uniform(-2, 2);
      at_pins += r.a[i] * pin[i];
    }
    for (int q = pinned; q < n; ++q) {
      if (q != pinned + j && rnd.chance(0.3)) continue;
      const int i = order[q];
      r.a[i] = (rnd.chance(0.5) ? -1.0 : 1.0) * std::pow(10.0, rnd.uniform(lo_exp, hi_exp));
    }
    const double gap =
        (rnd.chance(0.5) ? -1.0 : 1.0) * (std::fabs(at_pins) + 1e-3) * std::pow(10.0, rnd.uniform(glo, ghi));
    r.b = -(at_pins + gap);
    rows.push_back(r);
  }
  for (int j = static_cast<int>(rows.size()) - 1; j > 0; --j) std::swap(rows[j], rows[rnd.below(j + 1)]);
  Built b{assemble(n, c, d, rows, xl, xu), {}};
  for (int j = 1; j <= b.p.m; ++j) {
    Constraint cc{std::vector<double>(n), -b.p.B[j - 1], true, j};
    for (int i = 0; i < n; ++i) cc.a[i] = b.p.a(j, i + 1);
    b.w.push_back(cc);
  }
  for (int i = 0; i < n; ++i)
    if (xl[i] == xu[i]) {
      Constraint cc{std::vector<double>(n, 0.0), xl[i], false, b.p.m + i + 1};
      cc.a[i] = 1.0;
      b.w.push_back(cc);
    }
  return b;
}

// Singular C = S L L' S, L of N = 2 .. 20 rows and 1 .. N - 1 columns,
// unknowns of scales 10^(+-s/2), s up to 3 for half the problems; every
// bound infinite.  With a minimum D = -C x0 lies in the range of C;
// without, D is uniform and leaves it.
Qp singular_problem(Random& rnd, bool with_minimum) {
  const int n = 2 + rnd.below(19);
  const int r = 1 + rnd.below(n - 1);
  std::vector<double> s(n);
  const double spread = rnd.chance(0.5) ? rnd.uniform(0, 3) : 0.0;
  for (double& v : s) v = std::pow(10.0, rnd.uniform(-spread, spread) / 2);
  std::vector<double> l(n * r), c(n * n);
  for (double& v : l) v = rnd.uniform(-1, 1);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j <= i; ++j) {
      double t = 0;
      for (int k = 0; k < r; ++k) t += l[i + k * n] * l[j + k * n];
      t *= s[i] * s[j];
      c[i + j * n] = t;
      c[j + i * n] = t;
    }
  std::vector<double> d(n);
  if (with_minimum) {
    std::vector<double> x0(n);
    for (int i = 0; i < n; ++i) x0[i] = rnd.uniform(-1, 1) / s[i];
    const std::vector<double> t = times(c, x0);
    for (int i = 0; i < n; ++i) d[i] = -t[i];
  } else {
    for (int i = 0; i < n; ++i) d[i] = rnd.uniform(-1, 1) * s[i];
  }
  return assemble(n, c, d, {}, std::vector<double>(n, -kInf), std::vector<double>(n, kInf));
}

// Infeasible by a relative gap of 1e-13 .. 1e-3: N = 2 .. 10, C of
// condition up to 1e3; a row that the box cannot meet, two opposite rows
// (the gap against the rows' terms at the minimiser on one of them), or a
// row against a bound.
Qp infeasible_problem(Random& rnd) {
  const int n = 2 + rnd.below(9);
  std::vector<double> s(n, 1.0);
  const std::vector<double> c = spd(rnd, n, std::pow(10.0, rnd.uniform(0, 3)), s);
  std::vector<double> d(n);
  for (double& v : d) v = rnd.uniform(-3, 3);
  std::vector<double> xl(n, -1e10), xu(n, 1e10);
  const double gap = std::pow(10.0, rnd.uniform(-13, -3));
  std::vector<Row> rows;
  std::vector<double> a(n);
  for (double& v : a) v = rnd.uniform(-1, 1) * std::pow(10.0, rnd.uniform(0, 3));
  switch (rnd.below(3)) {
    case 0: {  // a'x + b >= 0 needs a'x >= its largest value on the box + gap terms
      for (int i = 0; i < n; ++i) {
        xl[i] = rnd.uniform(-10, 0);
        xu[i] = xl[i] + rnd.uniform(0.1, 20);
      }
      long double mx = 0, sc = 0;
      for (int i = 0; i < n; ++i) {
        const long double v = a[i] > 0 ? static_cast<long double>(a[i]) * xu[i] : static_cast<long double>(a[i]) * xl[i];
        mx += v;
        sc += std::fabs(v);
      }
      const double b = -static_cast<double>(mx + gap * sc);
      rows.push_back({a, b, rnd.chance(0.3)});
      break;
    }
    case 1: {
      const double t = rnd.uniform(-5, 5);
      const Qp eqp = assemble(n, c, d, {{a, -t, true}}, xl, xu);
      const Reference r0 = kkt_on(eqp, {all_constraints(eqp)[0]});
      long double sc = std::fabs(static_cast<long double>(t));
      for (int i = 0; i < n; ++i) sc += std::fabs(a[i] * r0.x[i]);
      std::vector<double> ma(n);
      for (int i = 0; i < n; ++i) ma[i] = -a[i];
      rows.push_back({a, -static_cast<double>(t + gap * sc), false});
      rows.push_back({ma, t, rnd.chance(0.5)});
      break;
    }
    default: {
      const int i = rnd.below(n);
      xu[i] = rnd.uniform(-5, 5);
      std::vector<double> e(n, 0.0);
      const double sc = rnd.uniform(0.5, 2);
      e[i] = sc;
      rows.push_back({e, -sc * (xu[i] + gap * (std::fabs(xu[i]) + 1)), rnd.chance(0.3)});
      break;
    }
  }
  return assemble(n, c, d, rows, xl, xu);
}

// Degenerate minimisers at every scale (ql_test_support.h), with the rows
// of the held unknowns and the rows with a multiplier as the active set.
Built degenerate_scale_problem(Random& rnd) {
  DegenerateQp dq = degenerate_qp(rnd);
  Built b{dq.qp, {}};
  for (const int j : dq.active_rows) {
    Constraint cc{std::vector<double>(b.p.n), 0.0, j <= b.p.me, j};
    for (int i = 0; i < b.p.n; ++i) cc.a[i] = b.p.a(j, i + 1);
    b.w.push_back(cc);
  }
  return b;
}

// ---------------------------------------------------------------------------
// Counting
// ---------------------------------------------------------------------------

struct Counts {
  const char* name = "";
  int problems = 0, ill_posed = 0, solved = 0, refused = 0, wrong = 0, rejected = 0;
  double worst_right = 0.0;
  std::vector<int> by_ifail = std::vector<int>(32, 0);  // 31: 31 and above
  void note(int ifail) { ++by_ifail[std::clamp(ifail, 0, 31)]; }
};

void print_counts(const char* name, const Counts& c) {
  std::string ifails;
  for (int k = 0; k < 32; ++k)
    if (c.by_ifail[k] != 0) {
      char item[32];
      std::snprintf(item, sizeof item, " %d:%d", k, c.by_ifail[k]);
      ifails += item;
    }
  std::printf("%-28s %6d problems (%d ill-posed apart) %6d solved %5d refused %3d wrong; worst right %.2g; ifail:%s\n",
              name, c.problems, c.ill_posed, c.solved, c.refused, c.wrong, c.worst_right, ifails.c_str());
  if (c.rejected != 0) std::printf("   (%d built problems whose reference failed, drawn again)\n", c.rejected);
}

// Solves COUNT problems that MAKE draws (ill-posed ones counted among
// them) against their references.  A point reported solved that misses
// the reference by more than 1e-5 is a failure; refusals are counted for
// the test to judge, the first few shown.
template <class Make>
Counts solve_class(const char* name, std::uint64_t seed, int count, Make make) {
  Random rnd(seed);
  Counts counts;
  counts.name = name;
  int shown = 0;
  while (counts.problems < count) {
    const Built b = make(rnd);
    std::vector<Constraint> final_set;
    const Reference ref = minimiser_from(b.p, b.w, &final_set);
    if (!ref.ok || !is_kkt(b.p, ref)) {
      ++counts.rejected;
      continue;
    }
    const Qp q = moved_by_one_ulp(b.p, rnd);
    std::vector<Constraint> moved_set = final_set;
    const std::vector<Constraint> moved_cons = all_constraints(q);
    for (Constraint& w : moved_set)
      for (const Constraint& a : moved_cons)
        if (a.k == w.k) {
          w = a;
          break;
        }
    const Reference near = minimiser_from(q, moved_set);
    ++counts.problems;
    if (!near.ok || relative_difference(near.x, ref.x) > 1e-6) {
      ++counts.ill_posed;
      continue;
    }
    const QlRun r = run_ql(b.p);
    counts.note(r.ifail);
    if (r.ifail != 0) {
      ++counts.refused;
      if (shown++ < 3) std::printf("%s: refused with IFAIL %d\n%s\n", name, r.ifail, describe(b.p).c_str());
      continue;
    }
    ++counts.solved;
    const double error = error_against(b.p, r.x, ref.x);
    if (error > 1e-5) {
      ++counts.wrong;
      if (counts.wrong <= 3)
        ADD_FAILURE() << name << ": a point wrong by " << error << " reported as solved\n" << describe(b.p);
    } else {
      counts.worst_right = std::max(counts.worst_right, error);
    }
  }
  print_counts(name, counts);
  return counts;
}


// ---------------------------------------------------------------------------
// The classes solved
// ---------------------------------------------------------------------------

// Degenerate vertices of up to 10, 11 .. 40 and 41 .. 100 unknowns, and
// degenerate minimisers at every scale: every well-posed problem solved,
// to its reference.
void expect_degenerate_vertices_solved(int small, int medium, int large, int every_scale) {
  const Counts classes[] = {
      solve_class("vertex n<=10", 1001, small, [](Random& r) { return vertex_problem(r, 2, 10); }),
      solve_class("vertex n 11..40", 1002, medium, [](Random& r) { return vertex_problem(r, 11, 40); }),
      solve_class("vertex n 41..100", 1003, large, [](Random& r) { return vertex_problem(r, 41, 100); }),
      solve_class("degenerate every scale", 6001, every_scale, degenerate_scale_problem)};
  for (const Counts& c : classes) {
    EXPECT_EQ(c.wrong, 0) << c.name;
    EXPECT_EQ(c.refused, 0) << c.name;
  }
}

TEST(QlClasses, DegenerateVerticesAreSolved) { expect_degenerate_vertices_solved(250, 100, 30, 1000); }

TEST(QlClasses, DISABLED_DegenerateVerticesAreSolvedLongRun) {
  expect_degenerate_vertices_solved(2000, 800, 240, 12000);
}

void expect_bounds_of_mixed_scales_solved(int count) {
  const Counts c = solve_class("bounds mixed scales", 2001, count, bounds_problem);
  EXPECT_EQ(c.wrong, 0);
  EXPECT_EQ(c.refused, 0);
}

TEST(QlClasses, BoundsOfMixedScalesAreSolved) { expect_bounds_of_mixed_scales_solved(250); }

TEST(QlClasses, DISABLED_BoundsOfMixedScalesAreSolvedLongRun) { expect_bounds_of_mixed_scales_solved(2000); }

// Equality rows whose coefficients of 1e-12 (the rows missing at the pins
// by 1e-10 .. 1e-7 of their terms), or of 1e-10 .. 1e-6, place the free
// unknowns: never a wrong point, and fewer than 1 % of the well-posed
// problems refused.
void expect_equality_rows_with_tiny_coefficients_solved(int count) {
  const Counts classes[] = {
      solve_class("eq rows 1e-12 coefs", 3001, count,
                  [](Random& r) { return tiny_problem(r, -12.5, -11.5, -10.0, -7.0); }),
      solve_class("eq rows 1e-10..1e-6", 3002, count, [](Random& r) { return tiny_problem(r, -10, -6); })};
  for (const Counts& c : classes) {
    EXPECT_EQ(c.wrong, 0) << c.name;
    EXPECT_LT(100 * c.refused, c.problems - c.ill_posed) << c.name;
  }
}

TEST(QlClasses, EqualityRowsWithTinyCoefficientsAreSolved) { expect_equality_rows_with_tiny_coefficients_solved(500); }

TEST(QlClasses, DISABLED_EqualityRowsWithTinyCoefficientsAreSolvedLongRun) {
  expect_equality_rows_with_tiny_coefficients_solved(2000);
}

// ---------------------------------------------------------------------------
// Singular C and infeasible problems
// ---------------------------------------------------------------------------

// |C x + D| against |D| (largest components), in long double: zero at
// every minimiser of a problem without constraints, however many there are.
double gradient_residual(const Qp& p, const std::vector<double>& x) {
  long double g = 0, d = 0;
  for (int i = 1; i <= p.n; ++i) {
    long double s = p.D[i - 1];
    for (int j = 1; j <= p.n; ++j) s += static_cast<long double>(p.c(i, j)) * x[j - 1];
    g = std::max(g, std::fabs(s));
    d = std::max(d, std::fabs(static_cast<long double>(p.D[i - 1])));
  }
  return static_cast<double>(g / d);
}

// Singular C with D in its range: a minimum, reached along a whole affine
// set; every problem solved with C x + D = 0 to 1e-8 of |D|.
void expect_singular_problems_with_a_minimum_solved(int count) {
  Random rnd(4001);
  Counts c;
  for (int t = 0; t < count; ++t) {
    const Qp p = singular_problem(rnd, true);
    const QlRun r = run_ql(p);
    ++c.problems;
    c.note(r.ifail);
    if (r.ifail != 0) {
      ++c.refused;
      if (c.refused <= 3) ADD_FAILURE() << "refused with IFAIL " << r.ifail << "\n" << describe(p);
      continue;
    }
    ++c.solved;
    const double e = gradient_residual(p, r.x);
    if (e > 1e-8) {
      ++c.wrong;
      if (c.wrong <= 3) ADD_FAILURE() << "C x + D = " << e << " of |D| at a point reported solved\n" << describe(p);
    } else {
      c.worst_right = std::max(c.worst_right, e);
    }
  }
  print_counts("singular C with minimum", c);
}

TEST(QlClasses, SingularProblemsWithAMinimumAreSolved) { expect_singular_problems_with_a_minimum_solved(300); }

TEST(QlClasses, DISABLED_SingularProblemsWithAMinimumAreSolvedLongRun) {
  expect_singular_problems_with_a_minimum_solved(1200);
}

// Refuses every one of COUNT problems that MAKE draws from the sequence
// SEED with a completion that ACCEPTABLE allows.
template <class Make, class Acceptable>
void expect_refused(const char* name, std::uint64_t seed, int count, Make make, Acceptable acceptable) {
  Random rnd(seed);
  Counts c;
  for (int t = 0; t < count; ++t) {
    const Qp p = make(rnd);
    const QlRun r = run_ql(p);
    ++c.problems;
    c.note(r.ifail);
    if (r.ifail == 0) ++c.solved;
    if (r.ifail != 0) ++c.refused;
    if (!acceptable(r.ifail)) {
      ++c.wrong;
      if (c.wrong <= 3) ADD_FAILURE() << name << ": IFAIL " << r.ifail << "\n" << describe(p);
    }
  }
  print_counts(name, c);
}

// Singular C with D outside its range under infinite bounds: the objective
// falls without bound, and every problem is refused as having no minimum.
void expect_singular_problems_without_a_minimum_refused(int count) {
  expect_refused(
      "singular C without minimum", 4002, count, [](Random& r) { return singular_problem(r, false); },
      [](int ifail) { return ifail == QL_NO_MINIMUM; });
}

TEST(QlClasses, SingularProblemsWithoutAMinimumAreRefused) { expect_singular_problems_without_a_minimum_refused(300); }

TEST(QlClasses, DISABLED_SingularProblemsWithoutAMinimumAreRefusedLongRun) {
  expect_singular_problems_without_a_minimum_refused(1200);
}

void expect_infeasible_problems_refused(int count) {
  expect_refused("infeasible", 5001, count, infeasible_problem, [](int ifail) { return ifail != 0; });
}

TEST(QlClasses, InfeasibleProblemsAreRefused) { expect_infeasible_problems_refused(1000); }

TEST(QlClasses, DISABLED_InfeasibleProblemsAreRefusedLongRun) { expect_infeasible_problems_refused(4000); }

// ---------------------------------------------------------------------------
// Small problems of the classes
// ---------------------------------------------------------------------------

enum class Verdict { Solved, NoMinimum, Refused };

struct ExampleCase {
  const char* name;
  Qp problem;
  Verdict verdict;
  std::vector<double> x;  // the minimiser, where there is one
  double accuracy = 1e-12;  // of each of its components, relative
};

std::vector<ExampleCase> example_cases() {
  const double inf = kInf;
  return {
      // min x over the real line.
      {"LinearObjectiveOfOneFreeUnknown", make_qp(1, 0, {0}, {1}, {}, {}, {-inf}, {inf}), Verdict::NoMinimum, {}},
      // x1 has no stiffness and D(1) drives it.
      {"UnknownWithoutStiffness",
       make_qp(2, 0, {0, 0, 0, 997}, {-199.88424003244185, -234.1242893544231}, {}, {}, {-inf, -inf}, {inf, inf}),
       Verdict::NoMinimum, {}},
      // -133 x1 + 557 x2 - 8102.9375076293945 >= 0 is largest on the box at
      // x1 = XL(1), x2 = XU(2), where it is exactly -2^-17 (9.4e-10 of its
      // terms): infeasible.
      {"RowMissingTheBoxByTwoToTheMinusSeventeen",
       make_qp(2, 0,
               {0.0002198312909737262, -0.0021301430296861708, -0.0021301430296861708, 0.1107818200226275},
               {-20.903840475751224, 2.7879793821984666}, {-133, 557}, {-8102.9375076293945},
               {-5.7568359375, -7.9521484375}, {5.8681640625, 13.1728515625}),
       Verdict::Refused, {}},
      // Bounds only, C of condition 4.3e8, unknowns of mixed scales: x2
      // and x5 free, the others on a bound (x1 and x4 with multipliers of
      // 1e-19, a degenerate vertex).  The minimiser solved in rational
      // arithmetic (python fractions) from these data.
      {"DegenerateVertexOfBoundsOfMixedScales",
       make_qp(7, 0,
               {5.994740491679772e-05, 1.7052718962307643e-05, -0.0002698651492904807, 4.434810405928394e-05,
                -0.07840191226394251, 0.0634570224659894, -0.42501465014421685, 1.7052718962307643e-05,
                0.0003994639052805604, 0.0014256930332306383, -0.0005882236138337921, -0.15758291132155988,
                -0.6591484462714098, 1.421199652144408, -0.0002698651492904807, 0.0014256930332306383,
                0.006954886736845139, -0.0024917824247990394, -0.17351163624626856, -2.8925512306840857,
                7.8003281194911995, 4.434810405928394e-05, -0.0005882236138337921, -0.0024917824247990394,
                0.0009488391789355202, 0.15089799603876064, 1.085325132969962, -2.6652580173458187,
                -0.07840191226394251, -0.15758291132155988, -0.17351163624626856, 0.15089799603876064,
                156.1944952675631, 167.19158876024025, 19.469868115107698, 0.0634570224659894, -0.6591484462714098,
                -2.8925512306840857, 1.085325132969962, 167.19158876024025, 1274.2912484705014, -3115.5411866893487,
                -0.42501465014421685, 1.421199652144408, 7.8003281194911995, -2.6652580173458187, 19.469868115107698,
                -3115.5411866893487, 9056.03546757576},
               {0.0007826673240719005, -0.004052515306820728, -0.019767227195958328, 0.00709699885225102,
                0.4645459291693873, 8.221318849139074, -22.29365687534601},
               {}, {},
               {0.9945549718612643, -0.5737096783869312, 0.9096155415423397, -10.015075141049056,
                -0.00570689464786478, 0.0005203790681291655, 0.0013806041463922893},
               {1.552693966674742, 0.6697256556540669, 3.576816004703166, -2.019533589398293, 0.0013725868388286665,
                0.0007276140691804229, 0.0062798558232921315}),
       Verdict::Solved,
       {0.9945549718612643, -0.44302977197194998, 0.9096155415423397, -2.019533589398293, -0.00068949657844943901,
        0.0005203790681291655, 0.0013806041463922893}},
      // Four equality rows and two fixed unknowns leave one point: x2, x3
      // and x5 are placed by coefficients of 1e-12 at 1e7, with multipliers
      // of 1e22.  Its optimality conditions are so ill-conditioned that the
      // polish gains less than a digit a correction and needs seven.  The
      // point solved in rational arithmetic (python fractions); a backward
      // error of a unit in the rows moves x2, x3 and x5 by 1e-9 of
      // themselves.
      {"EqualityRowsOfTinyCoefficientsPlacingUnknownsAt1e7",
       make_qp(6, 4,
               {2.2762516822720755, 0.078941656733743343, 0.53566514830258549, 0.21350568530211025,
                0.21833571856887637, -0.80903985290002733, 0.078941656733743343, 2.0118477737525891,
                0.47159423908574249, -0.41028815918609157, 0.25551920098516284, -0.1443952998341731,
                0.53566514830258549, 0.47159423908574249, 2.6565751838724725, -0.27677245539031414,
                0.46881463717892874, -0.5300367535471503, 0.21350568530211025, -0.41028815918609157,
                -0.27677245539031414, 2.2907419794044976, -0.37263804969588366, -0.37605521947099241,
                0.21833571856887637, 0.25551920098516284, 0.46881463717892874, -0.37263804969588366,
                3.4053039894983121, 0.23925186947674354, -0.80903985290002733, -0.1443952998341731,
                -0.5300367535471503, -0.37605521947099241, 0.23925186947674354, 3.1996259524519104},
               {0.75932858226823807, 3.3578469574899845, 3.3106455617740931, 4.3092414568007484, -4.6297864965013265,
                -0.047589377664657206},
               {-0.5, 0, 0, 0, 0, 0,
                0.823379781318061, 6.5166971840504118e-13, 5.6844793904787322e-13, 1.2759382982239842, 0,
                0.86905640024651021,
                -0.58593751419816353, -1.737807084304926e-12, -1.5256642255758637e-12, 1.4150614127574603, 0,
                0.75766331653218089,
                0.46301901749993934, 1.6487817066575213e-12, -6.0425155129858234e-13, 0.95130310394225459,
                -1.8178744129540528e-12, 0},
               {0.37076699574540162, 2.3913583168038115, 3.534093813327587, 1.1730382877128791},
               {-1e10, -1e10, -1e10, -1.5940057571083499, -1e10, -1.1139317059049043},
               {1e10, 1e10, 1e10, -1.5940057571083499, 1e10, -1.1139317059049043}),
       Verdict::Solved,
       {0.7415339914908032, 14078792.868020907, -16036195.302499231, -1.5940057571083499, 18101475.29937976,
        -1.1139317059049043},
       1e-8},
  };
}

class QlClassExamples : public testing::TestWithParam<ExampleCase> {};

TEST_P(QlClassExamples, SolvedOrRefusedAsTheirDataRequire) {
  const ExampleCase& c = GetParam();
  const QlRun r = run_ql(c.problem);
  switch (c.verdict) {
    case Verdict::NoMinimum:
      EXPECT_EQ(r.ifail, QL_NO_MINIMUM);
      break;
    case Verdict::Refused:
      EXPECT_NE(r.ifail, 0) << "x = (" << r.x[0] << ", " << r.x[1] << ")";
      break;
    case Verdict::Solved:
      ASSERT_EQ(r.ifail, 0);
      for (std::size_t i = 0; i < c.x.size(); ++i)
        EXPECT_NEAR(r.x[i], c.x[i], c.accuracy * std::fabs(c.x[i])) << "x(" << i + 1 << ")";
      break;
  }
}

// The same problems with the objective (C and D) times a power of two:
// the data scale exactly, the minimiser stays, its multipliers scale, and
// the verdict must not change.
TEST_P(QlClassExamples, VerdictAloneWithTheObjectiveScaled) {
  const ExampleCase& c = GetParam();
  for (const int k : {-40, -20, 20, 40}) {
    SCOPED_TRACE("objective times 2^" + std::to_string(k));
    Qp q = c.problem;
    for (double& v : q.C) v = std::ldexp(v, k);
    for (double& v : q.D) v = std::ldexp(v, k);
    const QlRun r = run_ql(q);
    switch (c.verdict) {
      case Verdict::NoMinimum:
        EXPECT_EQ(r.ifail, QL_NO_MINIMUM);
        break;
      case Verdict::Refused:
        EXPECT_NE(r.ifail, 0);
        break;
      case Verdict::Solved:
        ASSERT_EQ(r.ifail, 0);
        for (std::size_t i = 0; i < c.x.size(); ++i)
          EXPECT_NEAR(r.x[i], c.x[i], c.accuracy * std::fabs(c.x[i])) << "x(" << i + 1 << ")";
        break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, QlClassExamples, testing::ValuesIn(example_cases()),
                         [](const testing::TestParamInfo<ExampleCase>& info) { return std::string(info.param.name); });

}  // namespace
