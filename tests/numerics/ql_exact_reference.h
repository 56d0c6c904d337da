// ql_exact_reference.h - the exact minimiser of a quadratic program in QL's
// terms, computed without QL, for the tests that judge QL from outside.
//
// The problem is the one QL solves: its C with a vanishing last diagonal
// element raised to 1e-15 as QL raises it.  Given a guess of the active
// set (the constraints a generator built the minimiser on), the optimality
// conditions of that set are solved with every active bound's unknown
// fixed at its bound and the active rows as equalities:
//
//   [ C_FF  -A_F' ] [ x_F ]   [ -D_F - C_FB x_B ]
//   [ A_F    0    ] [ u   ] = [  c   - A_B  x_B ]
//
// (F the free unknowns, B those on a bound, A the active rows, c = -B),
// factorised in long double, or in quadruple precision (__float128) up to
// 40 equations where the long double factors refine too slowly, and
// refined with residuals formed in quadruple precision from the double
// data until a correction no longer changes the point; a bound's
// multiplier is then the stationarity residual of its unknown.  The set is
// corrected, the most violated constraint added or the most negative
// inequality multiplier dropped, until the point meets every constraint
// and every sign to 1e-24 of its terms: the optimality conditions of a
// convex problem, met to quadruple precision.  Where the point is unique
// (C positive definite on the free unknowns) it is the minimiser.
//
// The sensitivity of the point is its first-order worst case under a change
// of every datum by one unit in its last place (a relative eps = 2^-52 of
// C, D, A, B and the bounds, zeros staying zero): for unknown i,
//
//   sens(i) = eps * sum_k |K^-1|(i,k) g(k),
//
// K the matrix above and g the magnitudes of its equations' terms,
// |C||x| + |D| + sum |u||a| for stationarity and |a||x| + |c| for a row
// (terms of the fixed unknowns counted twice: their bound moves too).
// These are the magnitudes QL's own check measures its backward error
// against, so a point whose backward error is k units in the last place
// lies within k sens(i) of the exact point, to first order.  A change of
// the data may also change the active set: it may release an inequality
// whose multiplier is 0, and it may bring in one that the point meets
// exactly and whose normal lies nearly in the span of the active ones (a
// row nearly parallel to an active one: its kink with that one moves by
// eps over their angle, and may hold the point).  The sensitivity is the
// largest over those sets too.  At a degenerate point an inequality row
// through it without a force may hold the point in place of another: a
// unit in the last place of its terms, carried to its unknowns by their
// coefficients, is taken in as well.  Not taken in: a row through the
// point that depends exactly on active ones and is turned against them by
// the change (a copy of a constraint that carries a force meets it in a
// kink that can hold a soft structure far off; the data given make the
// two one constraint, and the structural class makes no such copies).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

#include "numerics/ql_test_support.h"

namespace ql_exact {

using ql_test::Qp;
using Quad = __float128;

inline constexpr double kEps = 0x1.0p-52;

inline Quad qabs(Quad v) { return v < 0 ? -v : v; }

// C(i,j) (1-based) of the problem QL solves: the last diagonal element
// raised to 1e-15 where it is smaller in magnitude.
inline double solved_c(const Qp& p, int i, int j) {
  const double v = p.c(i, j);
  return i == p.n && j == p.n && std::fabs(v) < 1e-15 ? 1e-15 : v;
}

// One constraint a'x >= c (= c for an equality), numbered as U (K).  A
// bound has VAR > 0 and the normal SIGN e_VAR; a pin (XL = XU) is one
// equality on its unknown, numbered as its lower bound.
struct Constraint {
  int k = 0;
  int var = 0;
  double sign = 0.0;
  bool equality = false;
  double c = 0.0;
  std::vector<int> at;  // a row's non-zero coefficients (0-based unknowns)
  std::vector<double> coef;
};

inline std::vector<Constraint> constraints_of(const Qp& p) {
  std::vector<Constraint> v;
  for (int j = 1; j <= p.m; ++j) {
    Constraint c;
    c.k = j;
    c.equality = j <= p.me;
    c.c = -p.B[static_cast<std::size_t>(j - 1)];
    for (int i = 1; i <= p.n; ++i)
      if (p.a(j, i) != 0.0) {
        c.at.push_back(i - 1);
        c.coef.push_back(p.a(j, i));
      }
    v.push_back(c);
  }
  for (int i = 1; i <= p.n; ++i) {
    const double xl = p.XL[static_cast<std::size_t>(i - 1)], xu = p.XU[static_cast<std::size_t>(i - 1)];
    if (std::isfinite(xl) && xl == xu) {
      v.push_back({p.m + i, i, 1.0, true, xl, {}, {}});
      continue;
    }
    if (std::isfinite(xl)) v.push_back({p.m + i, i, 1.0, false, xl, {}, {}});
    if (std::isfinite(xu)) v.push_back({p.m + p.n + i, i, -1.0, false, -xu, {}, {}});
  }
  return v;
}

// a'x - c and the magnitude of its terms, in quadruple precision.
inline void residual_of(const Constraint& c, const std::vector<Quad>& x, Quad& r, Quad& terms) {
  if (c.var > 0) {
    r = c.sign * x[static_cast<std::size_t>(c.var - 1)] - c.c;
    terms = qabs(x[static_cast<std::size_t>(c.var - 1)]) + std::fabs(c.c);
    return;
  }
  r = -static_cast<Quad>(c.c);
  terms = std::fabs(c.c);
  for (std::size_t q = 0; q < c.at.size(); ++q) {
    const Quad t = static_cast<Quad>(c.coef[q]) * x[static_cast<std::size_t>(c.at[q])];
    r += t;
    terms += qabs(t);
  }
}

// LU factors with partial pivoting of a square matrix (by rows) in T.  Each
// row keeps the range of its non-zero entries (the first one; the last one,
// grown by the fill), so that a matrix of narrow band costs what its band
// does.
template <class T>
struct Lu {
  int t = 0;
  std::vector<T> a;
  std::vector<int> piv, first, last;

  T& at(int r, int c) {
    return a[static_cast<std::size_t>(r) * static_cast<std::size_t>(t) + static_cast<std::size_t>(c)];
  }
  const T& at(int r, int c) const {
    return a[static_cast<std::size_t>(r) * static_cast<std::size_t>(t) + static_cast<std::size_t>(c)];
  }
  static T mag(T v) { return v < 0 ? -v : v; }
  int lo(int r) const { return first[static_cast<std::size_t>(r)]; }
  int hi(int r) const { return last[static_cast<std::size_t>(r)]; }

  // False when a pivot vanishes against its column (to 1e-28): the
  // equations are dependent.
  bool factor() {
    piv.assign(static_cast<std::size_t>(t), 0);
    first.assign(static_cast<std::size_t>(t), t);
    last.assign(static_cast<std::size_t>(t), -1);
    std::vector<T> colmax(static_cast<std::size_t>(t), T(0));
    for (int r = 0; r < t; ++r)
      for (int c = 0; c < t; ++c)
        if (at(r, c) != T(0)) {
          colmax[static_cast<std::size_t>(c)] = std::max(colmax[static_cast<std::size_t>(c)], mag(at(r, c)));
          first[static_cast<std::size_t>(r)] = std::min(first[static_cast<std::size_t>(r)], c);
          last[static_cast<std::size_t>(r)] = c;
        }
    for (int c = 0; c < t; ++c) {
      int pr = c;
      for (int r = c + 1; r < t; ++r)
        if (lo(r) <= c && mag(at(r, c)) > mag(at(pr, c))) pr = r;
      if (mag(at(pr, c)) <= static_cast<T>(1e-28L) * colmax[static_cast<std::size_t>(c)] || at(pr, c) == T(0))
        return false;
      piv[static_cast<std::size_t>(c)] = pr;
      if (pr != c) {
        for (int q = std::min(lo(c), lo(pr)); q <= std::max(hi(c), hi(pr)); ++q) std::swap(at(c, q), at(pr, q));
        std::swap(first[static_cast<std::size_t>(c)], first[static_cast<std::size_t>(pr)]);
        std::swap(last[static_cast<std::size_t>(c)], last[static_cast<std::size_t>(pr)]);
      }
      const T d = at(c, c);
      const T* prow = &at(c, 0);
      for (int r = c + 1; r < t; ++r) {
        if (lo(r) > c) continue;
        T& f = at(r, c);
        if (f == T(0)) continue;
        f /= d;
        const T fr = f;
        T* row = &at(r, 0);
        for (int q = c + 1; q <= hi(c); ++q) row[q] -= fr * prow[q];
        last[static_cast<std::size_t>(r)] = std::max(hi(r), hi(c));
      }
    }
    return true;
  }

  void solve(std::vector<T>& b) const {
    for (int c = 0; c < t; ++c)
      std::swap(b[static_cast<std::size_t>(c)], b[static_cast<std::size_t>(piv[static_cast<std::size_t>(c)])]);
    for (int r = 0; r < t; ++r) {
      T s = b[static_cast<std::size_t>(r)];
      for (int c = lo(r); c < r; ++c) s -= at(r, c) * b[static_cast<std::size_t>(c)];
      b[static_cast<std::size_t>(r)] = s;
    }
    for (int r = t - 1; r >= 0; --r) {
      T s = b[static_cast<std::size_t>(r)];
      for (int c = r + 1; c <= hi(r); ++c) s -= at(r, c) * b[static_cast<std::size_t>(c)];
      b[static_cast<std::size_t>(r)] = s / at(r, r);
    }
  }

  // Solves K' y = b, sweeping the factors by rows.
  void solve_transposed(std::vector<T>& b) const {
    for (int r = 0; r < t; ++r) {
      const T w = b[static_cast<std::size_t>(r)] / at(r, r);
      b[static_cast<std::size_t>(r)] = w;
      const T* row = &at(r, 0);
      for (int c = r + 1; c <= hi(r); ++c) b[static_cast<std::size_t>(c)] -= row[c] * w;
    }
    for (int r = t - 1; r > 0; --r) {
      const T v = b[static_cast<std::size_t>(r)];
      const T* row = &at(r, 0);
      for (int c = lo(r); c < r; ++c) b[static_cast<std::size_t>(c)] -= row[c] * v;
    }
    for (int c = t - 1; c >= 0; --c)
      std::swap(b[static_cast<std::size_t>(c)], b[static_cast<std::size_t>(piv[static_cast<std::size_t>(c)])]);
  }
};

// The exact minimiser: X, the multipliers U numbered as QL's U, the
// sensitivity SENS of each unknown, and the active set it stands on.
struct Reference {
  bool ok = false;
  std::vector<Quad> x, u;
  std::vector<double> sens;
  std::vector<int> active;  // positions in constraints_of(p)
  double floor = 0.0;       // the reference's own accuracy where a component is 0
};

namespace detail {

// The optimality conditions on the active set W (positions in CONS).
struct ActiveSystem {
  const Qp& p;
  const std::vector<Constraint>& cons;
  std::vector<int> rows;   // active general rows (positions in CONS)
  std::vector<int> fixed;  // per unknown: position of its active bound, or -1
  std::vector<int> free;   // the free unknowns (0-based)
  std::vector<int> slot;   // per unknown: its place among the free ones, or -1
  // The places of the free unknowns and of the rows among the equations:
  // each row right after the last free unknown it holds, so that a
  // structure of neighbours gives a matrix of narrow band.
  std::vector<int> px, pu;

  ActiveSystem(const Qp& problem, const std::vector<Constraint>& all, const std::vector<int>& w)
      : p(problem),
        cons(all),
        fixed(static_cast<std::size_t>(problem.n), -1),
        slot(static_cast<std::size_t>(problem.n), -1) {
    for (const int q : w) {
      const Constraint& c = cons[static_cast<std::size_t>(q)];
      if (c.var > 0)
        fixed[static_cast<std::size_t>(c.var - 1)] = q;
      else
        rows.push_back(q);
    }
    for (int i = 0; i < p.n; ++i)
      if (fixed[static_cast<std::size_t>(i)] < 0) {
        slot[static_cast<std::size_t>(i)] = static_cast<int>(free.size());
        free.push_back(i);
      }
    std::vector<std::pair<int, int>> keys;  // (key, equation): unknown a -> 2a, row q -> 2 (last of its unknowns) + 1
    for (std::size_t a = 0; a < free.size(); ++a) keys.push_back({2 * static_cast<int>(a), static_cast<int>(a)});
    for (std::size_t q = 0; q < rows.size(); ++q) {
      int last = static_cast<int>(free.size());
      for (const int i : cons[static_cast<std::size_t>(rows[q])].at)
        if (slot[static_cast<std::size_t>(i)] >= 0)
          last = last == static_cast<int>(free.size()) ? slot[static_cast<std::size_t>(i)]
                                                       : std::max(last, slot[static_cast<std::size_t>(i)]);
      keys.push_back({2 * last + 1, static_cast<int>(free.size() + q)});
    }
    std::stable_sort(keys.begin(), keys.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    px.resize(free.size());
    pu.resize(rows.size());
    for (std::size_t k = 0; k < keys.size(); ++k) {
      const std::size_t e = static_cast<std::size_t>(keys[k].second);
      (e < free.size() ? px[e] : pu[e - free.size()]) = static_cast<int>(k);
    }
  }

  int at_x(int a) const { return px[static_cast<std::size_t>(a)]; }
  int at_u(std::size_t q) const { return pu[q]; }

  int size() const { return static_cast<int>(free.size() + rows.size()); }

  double bound_value(int i) const {
    const Constraint& c = cons[static_cast<std::size_t>(fixed[static_cast<std::size_t>(i)])];
    return c.sign > 0 ? c.c : -c.c;
  }

  template <class T>
  void fill(Lu<T>& lu) const {
    const int nf = static_cast<int>(free.size());
    lu.t = size();
    lu.a.assign(static_cast<std::size_t>(lu.t) * static_cast<std::size_t>(lu.t), T(0));
    for (int a = 0; a < nf; ++a)
      for (int b = 0; b < nf; ++b)
        lu.at(at_x(a), at_x(b)) =
            static_cast<T>(solved_c(p, free[static_cast<std::size_t>(a)] + 1, free[static_cast<std::size_t>(b)] + 1));
    for (std::size_t q = 0; q < rows.size(); ++q) {
      const Constraint& c = cons[static_cast<std::size_t>(rows[q])];
      for (std::size_t e = 0; e < c.at.size(); ++e) {
        const int s = slot[static_cast<std::size_t>(c.at[e])];
        if (s < 0) continue;
        lu.at(at_x(s), at_u(q)) = -static_cast<T>(c.coef[e]);
        lu.at(at_u(q), at_x(s)) = static_cast<T>(c.coef[e]);
      }
    }
  }

  // The residual of the equations at X (every unknown) and the row
  // multipliers U, in quadruple precision.
  std::vector<Quad> residual(const std::vector<Quad>& x, const std::vector<Quad>& u) const {
    const int nf = static_cast<int>(free.size());
    std::vector<Quad> r(static_cast<std::size_t>(size()));
    for (int a = 0; a < nf; ++a) {
      const int i = free[static_cast<std::size_t>(a)];
      Quad s = -static_cast<Quad>(p.D[static_cast<std::size_t>(i)]);
      for (int j = 0; j < p.n; ++j) {
        const double cij = solved_c(p, i + 1, j + 1);
        if (cij != 0.0) s -= static_cast<Quad>(cij) * x[static_cast<std::size_t>(j)];
      }
      r[static_cast<std::size_t>(at_x(a))] = s;
    }
    for (std::size_t q = 0; q < rows.size(); ++q) {
      const Constraint& c = cons[rows[q]];
      Quad s = c.c;
      for (std::size_t e = 0; e < c.at.size(); ++e) {
        const Quad t = static_cast<Quad>(c.coef[e]);
        s -= t * x[static_cast<std::size_t>(c.at[e])];
        const int sl = slot[static_cast<std::size_t>(c.at[e])];
        if (sl >= 0) r[static_cast<std::size_t>(at_x(sl))] += t * u[q];
      }
      r[static_cast<std::size_t>(at_u(q))] = s;
    }
    return r;
  }

  // The magnitudes g of the equations' terms at (X, U) (see the header).
  std::vector<Quad> magnitudes(const std::vector<Quad>& x, const std::vector<Quad>& u) const {
    const int nf = static_cast<int>(free.size());
    std::vector<Quad> g(static_cast<std::size_t>(size()), 0);
    for (int a = 0; a < nf; ++a) {
      const int i = free[static_cast<std::size_t>(a)];
      Quad s = std::fabs(p.D[static_cast<std::size_t>(i)]);
      for (int j = 0; j < p.n; ++j) {
        const Quad t = qabs(static_cast<Quad>(solved_c(p, i + 1, j + 1)) * x[static_cast<std::size_t>(j)]);
        s += fixed[static_cast<std::size_t>(j)] >= 0 ? 2 * t : t;
      }
      g[static_cast<std::size_t>(at_x(a))] = s;
    }
    for (std::size_t q = 0; q < rows.size(); ++q) {
      const Constraint& c = cons[rows[q]];
      Quad s = std::fabs(c.c);
      for (std::size_t e = 0; e < c.at.size(); ++e) {
        const int i = c.at[e];
        const Quad t = qabs(static_cast<Quad>(c.coef[e]) * x[static_cast<std::size_t>(i)]);
        s += fixed[static_cast<std::size_t>(i)] >= 0 ? 2 * t : t;
        const int sl = slot[static_cast<std::size_t>(i)];
        if (sl >= 0) g[static_cast<std::size_t>(at_x(sl))] += qabs(static_cast<Quad>(c.coef[e]) * u[q]);
      }
      g[static_cast<std::size_t>(at_u(q))] = s;
    }
    return g;
  }
};

// Solves the system of W in T; fills REF's point, multipliers and, where
// WITH_SENSITIVITY, the sensitivity.  False where W's normals depend on
// each other or the refinement does not settle; also, where QUICK, unless
// the first correction was below 1e-8 of the point (the factors then hold
// K^-1 to 1e-8, enough for the sensitivity).
template <class T>
bool solve_on(const ActiveSystem& sys, bool with_sensitivity, bool quick, Reference& ref) {
  const Qp& p = sys.p;
  const int nf = static_cast<int>(sys.free.size()), t = sys.size();
  Lu<T> lu;
  sys.fill(lu);
  if (t > 0 && !lu.factor()) return false;
  std::vector<Quad> x(static_cast<std::size_t>(p.n), 0), u(sys.rows.size(), 0);
  for (int i = 0; i < p.n; ++i)
    if (sys.fixed[static_cast<std::size_t>(i)] >= 0) x[static_cast<std::size_t>(i)] = sys.bound_value(i);
  // Refined until a correction is no longer needed or no longer shrinks.
  // The point holds only where the last correction was below 1e-20 of its
  // component, or, for a component that is 0 at the solution, of 1e-6 of
  // the largest of its kind: of the unknowns, at least the displacement
  // that the forces give (|D| + sum |u||a| over the row sum of |C|), or of
  // the multipliers, at least the largest force over the largest
  // coefficient of an active row.
  Quad change = 1, xs = 0, us = 0;
  for (int it = 0; it < 60 && t > 0; ++it) {
    const std::vector<Quad> r = sys.residual(x, u);
    std::vector<T> b(static_cast<std::size_t>(t));
    for (int k = 0; k < t; ++k) b[static_cast<std::size_t>(k)] = static_cast<T>(r[static_cast<std::size_t>(k)]);
    lu.solve(b);
    for (int a = 0; a < nf; ++a)
      x[static_cast<std::size_t>(sys.free[static_cast<std::size_t>(a)])] +=
          static_cast<Quad>(b[static_cast<std::size_t>(sys.at_x(a))]);
    for (std::size_t q = 0; q < u.size(); ++q) u[q] += static_cast<Quad>(b[static_cast<std::size_t>(sys.at_u(q))]);
    if (it == 0) {  // the scales, from the point of the first solve
      for (const Quad v : x) xs = std::max(xs, qabs(v));
      for (const Quad v : u) us = std::max(us, qabs(v));
      const std::vector<Quad> g = sys.magnitudes(x, u);
      Quad gmax = 0, amax = 0;
      for (int a = 0; a < nf; ++a) {
        Quad row = 0;
        for (int j = 1; j <= p.n; ++j) row += std::fabs(solved_c(p, sys.free[static_cast<std::size_t>(a)] + 1, j));
        if (row > 0) xs = std::max(xs, g[static_cast<std::size_t>(sys.at_x(a))] / row);
        gmax = std::max(gmax, g[static_cast<std::size_t>(sys.at_x(a))]);
      }
      for (const int q : sys.rows)
        for (const double v : sys.cons[static_cast<std::size_t>(q)].coef)
          amax = std::max(amax, static_cast<Quad>(std::fabs(v)));
      if (amax > 0) us = std::max(us, gmax / amax);
    }
    Quad now = 0;
    for (int a = 0; a < nf; ++a) {
      const Quad xi = qabs(x[static_cast<std::size_t>(sys.free[static_cast<std::size_t>(a)])]);
      now = std::max(now, qabs(static_cast<Quad>(b[static_cast<std::size_t>(sys.at_x(a))])) /
                              std::max(xi, static_cast<Quad>(1e-6) * xs + 1e-300));
    }
    for (std::size_t q = 0; q < u.size(); ++q)
      now = std::max(now, qabs(static_cast<Quad>(b[static_cast<std::size_t>(sys.at_u(q))])) /
                              std::max(qabs(u[q]), static_cast<Quad>(1e-6) * us + 1e-300));
    const bool stalled = it > 2 && now > change / 2;
    change = now;
    if (quick && it == 1 && change > static_cast<Quad>(1e-8)) return false;
    if (change <= static_cast<Quad>(1e-28) || stalled) break;
  }
  if (t > 0 && !(change <= static_cast<Quad>(1e-20))) return false;

  ref.x = x;
  ref.u.assign(static_cast<std::size_t>(p.m + 2 * p.n), 0);
  for (std::size_t q = 0; q < sys.rows.size(); ++q) ref.u[static_cast<std::size_t>(sys.cons[sys.rows[q]].k - 1)] = u[q];
  // A bound's multiplier: the stationarity residual of its unknown.
  for (int i = 0; i < p.n; ++i) {
    const int q = sys.fixed[static_cast<std::size_t>(i)];
    if (q < 0) continue;
    Quad g = p.D[static_cast<std::size_t>(i)];
    for (int j = 0; j < p.n; ++j) g += static_cast<Quad>(solved_c(p, i + 1, j + 1)) * x[static_cast<std::size_t>(j)];
    for (std::size_t r = 0; r < sys.rows.size(); ++r) {
      const Constraint& c = sys.cons[sys.rows[r]];
      for (std::size_t e = 0; e < c.at.size(); ++e)
        if (c.at[e] == i) g -= static_cast<Quad>(c.coef[e]) * u[r];
    }
    const Constraint& b = sys.cons[static_cast<std::size_t>(q)];
    // Lower bound (normal +e_i): u = g; upper (normal -e_i): u = -g; a
    // pin's multiplier goes to the bound whose sign it has.
    if (b.equality)
      ref.u[static_cast<std::size_t>(g >= 0 ? p.m + i : p.m + p.n + i)] = qabs(g);
    else
      ref.u[static_cast<std::size_t>(b.k - 1)] = b.sign > 0 ? g : -g;
  }

  ref.sens.assign(static_cast<std::size_t>(p.n), 0.0);
  if (!with_sensitivity) return true;
  for (int i = 0; i < p.n; ++i)
    if (sys.fixed[static_cast<std::size_t>(i)] >= 0)
      ref.sens[static_cast<std::size_t>(i)] = kEps * std::fabs(sys.bound_value(i));
  const std::vector<Quad> g = sys.magnitudes(x, u);
  for (int a = 0; a < nf; ++a) {
    std::vector<T> y(static_cast<std::size_t>(t), T(0));
    y[static_cast<std::size_t>(sys.at_x(a))] = T(1);
    lu.solve_transposed(y);  // the row of K^-1 of unknown a
    long double s = 0;
    for (int k = 0; k < t; ++k)
      s += std::fabs(static_cast<long double>(y[static_cast<std::size_t>(k)])) *
           static_cast<long double>(g[static_cast<std::size_t>(k)]);
    ref.sens[static_cast<std::size_t>(sys.free[static_cast<std::size_t>(a)])] =
        static_cast<double>(static_cast<long double>(kEps) * s);
  }
  return true;
}

// The span of constraint normals, kept as an orthonormal basis (Gram-
// Schmidt twice, in long double): how far a normal lies outside it.
class Span {
 public:
  explicit Span(int n) : n_(n) {}

  void add(const Constraint& c) {
    std::vector<long double> v = remainder_of(c);
    long double norm = 0;
    for (const long double t : v) norm += t * t;
    if (norm <= 1e-24L) return;  // already in the span
    norm = std::sqrt(norm);
    for (long double& t : v) t /= norm;
    basis_.push_back(v);
  }

  // The length of the part of C's normal outside the span, relative to the
  // normal's length.
  long double remainder(const Constraint& c) const {
    const std::vector<long double> v = remainder_of(c);
    long double norm = 0;
    for (const long double t : v) norm += t * t;
    return std::sqrt(norm);
  }

 private:
  std::vector<long double> remainder_of(const Constraint& c) const {
    std::vector<long double> v(static_cast<std::size_t>(n_), 0.0L);
    if (c.var > 0) {
      v[static_cast<std::size_t>(c.var - 1)] = c.sign;
    } else {
      for (std::size_t e = 0; e < c.at.size(); ++e) v[static_cast<std::size_t>(c.at[e])] = c.coef[e];
    }
    long double norm = 0;
    for (const long double t : v) norm += t * t;
    norm = std::sqrt(norm);
    for (long double& t : v) t /= norm;
    for (int pass = 0; pass < 2; ++pass)
      for (const auto& b : basis_) {
        long double dot = 0;
        for (std::size_t i = 0; i < v.size(); ++i) dot += b[i] * v[i];
        for (std::size_t i = 0; i < v.size(); ++i) v[i] -= dot * b[i];
      }
    return v;
  }

  int n_;
  std::vector<std::vector<long double>> basis_;
};

// In long double where its factors suffice, else in quadruple precision
// up to 40 equations.
inline bool solve_system(const ActiveSystem& sys, bool with_sensitivity, Reference& ref) {
  const bool small = sys.size() <= 40;
  if (solve_on<long double>(sys, with_sensitivity, small, ref)) return true;
  return small && solve_on<Quad>(sys, with_sensitivity, false, ref);
}

}  // namespace detail

// The positions in constraints_of(P) of the constraints numbered K (as U)
// in ACTIVE; an upper bound of a pinned unknown is its pin.
inline std::vector<int> positions_of(const Qp& p, const std::vector<Constraint>& cons, const std::vector<int>& active) {
  std::vector<int> w;
  for (int k : active) {
    if (k > p.m + p.n) {
      const int i = k - p.m - p.n;
      if (p.XL[static_cast<std::size_t>(i - 1)] == p.XU[static_cast<std::size_t>(i - 1)]) k = p.m + i;
    }
    for (std::size_t q = 0; q < cons.size(); ++q)
      if (cons[q].k == k && std::find(w.begin(), w.end(), static_cast<int>(q)) == w.end()) {
        w.push_back(static_cast<int>(q));
        break;
      }
  }
  return w;
}

// The scales against which a quantity that is 0 at the minimiser counts
// as 0: the unknowns' (the largest of the point, at least the displacement
// the forces give, |D| + |C x| over the row sum of |C|), and the forces'
// (the largest |D| + |C x|), of which a multiplier is a force per unit of
// its normal.
struct Scales {
  Quad unknowns = 0, forces = 0;
};

inline Scales scales_of(const Qp& p, const std::vector<Quad>& x) {
  Scales s;
  for (int i = 1; i <= p.n; ++i) {
    Quad f = std::fabs(p.D[static_cast<std::size_t>(i - 1)]), row = 0;
    for (int j = 1; j <= p.n; ++j) {
      f += qabs(static_cast<Quad>(solved_c(p, i, j)) * x[static_cast<std::size_t>(j - 1)]);
      row += std::fabs(solved_c(p, i, j));
    }
    s.forces = std::max(s.forces, f);
    s.unknowns = std::max(s.unknowns, qabs(x[static_cast<std::size_t>(i - 1)]));
    if (row > 0) s.unknowns = std::max(s.unknowns, f / row);
  }
  return s;
}

// The largest coefficient of constraint C (1 for a bound).
inline double largest_coefficient(const Constraint& c) {
  double a = c.var > 0 ? 1.0 : 0.0;
  for (const double v : c.coef) a = std::max(a, std::fabs(v));
  return a;
}

// The minimiser of P from the guess ACTIVE (constraints numbered as U): the
// set corrected until the point meets every optimality condition to 1e-24
// of its terms (a constraint's terms at least 1e-6 of its terms at the
// unknowns' scale, a multiplier against the largest or the forces' scale
// over its coefficients); not OK where the set's normals depend on each
// other or the correction does not end.  The sensitivity is the largest of
// the ones on the final set, on that set without its inequalities of
// multiplier 0 (to 1e-20 of their scale), and on that set with each
// inequality that the point meets exactly (to 1e-20 of its terms) and
// whose normal lies outside the active span by 1e-12 .. 1e-3 of its
// length (infinite where one of those sets cannot be solved), and at least
// the rounding of the terms of each inequality row through the point
// without a force, carried to its unknowns.
inline Reference exact_minimiser(const Qp& p, const std::vector<int>& active) {
  const std::vector<Constraint> cons = constraints_of(p);
  std::vector<int> w = positions_of(p, cons, active);
  for (int round = 0; round < 100; ++round) {
    const detail::ActiveSystem sys(p, cons, w);
    Reference ref;
    if (!detail::solve_system(sys, false, ref)) return {};
    const Scales sc = scales_of(p, ref.x);
    Quad umax = 0;
    for (const Quad v : ref.u) umax = std::max(umax, qabs(v));
    const auto u_scale = [&](const Constraint& c) { return std::max(umax, sc.forces / largest_coefficient(c)); };
    // The most negative inequality multiplier, against its scale.
    int drop = -1;
    Quad worst = -static_cast<Quad>(1e-24);
    for (std::size_t s = 0; s < w.size(); ++s) {
      const Constraint& c = cons[static_cast<std::size_t>(w[s])];
      if (c.equality) continue;
      const Quad v = ref.u[static_cast<std::size_t>(c.k - 1)] / u_scale(c);
      if (v < worst) {
        worst = v;
        drop = static_cast<int>(s);
      }
    }
    if (drop >= 0) {
      w.erase(w.begin() + drop);
      continue;
    }
    // The most violated constraint, against its terms.
    int add = -1;
    Quad most = static_cast<Quad>(1e-24);
    for (std::size_t q = 0; q < cons.size(); ++q) {
      if (std::find(w.begin(), w.end(), static_cast<int>(q)) != w.end()) continue;
      const Constraint& c = cons[q];
      Quad r, terms;
      residual_of(c, ref.x, r, terms);
      if (c.var > 0 && sys.fixed[static_cast<std::size_t>(c.var - 1)] >= 0) {
        if (r < 0) return {};  // the other bound of an unknown on a bound: crossed
        continue;
      }
      Quad floor = std::fabs(c.c);
      for (const double v : c.coef) floor += std::fabs(v) * sc.unknowns;
      if (c.var > 0) floor += sc.unknowns;
      const Quad v = (c.equality ? qabs(r) : -r) / std::max(terms, static_cast<Quad>(1e-6) * floor + 1e-300);
      if (v > most) {
        most = v;
        add = static_cast<int>(q);
      }
    }
    if (add >= 0) {
      w.push_back(add);
      continue;
    }
    Reference done;
    if (!detail::solve_system(sys, true, done)) return {};
    // The sensitivity widened to that on another set (infinite where that
    // set's system cannot be solved).
    const auto widen = [&done](const detail::ActiveSystem& other) {
      Reference r;
      if (!detail::solve_system(other, true, r)) {
        done.sens.assign(done.sens.size(), std::numeric_limits<double>::infinity());
        return;
      }
      for (std::size_t i = 0; i < done.sens.size(); ++i) done.sens[i] = std::max(done.sens[i], r.sens[i]);
    };
    // Released: the inequalities of multiplier 0 dropped.
    std::vector<int> kept;
    for (const int q : w) {
      const Constraint& c = cons[static_cast<std::size_t>(q)];
      if (c.equality || qabs(done.u[static_cast<std::size_t>(c.k - 1)]) > static_cast<Quad>(1e-20) * u_scale(c))
        kept.push_back(q);
    }
    if (kept.size() < w.size()) widen(detail::ActiveSystem(p, cons, kept));
    // Taken in: each inequality that the point meets exactly and whose
    // normal nearly, but not exactly, lies in the span of the active ones.
    detail::Span span(p.n);
    for (const int q : w) span.add(cons[static_cast<std::size_t>(q)]);
    for (std::size_t q = 0; q < cons.size(); ++q) {
      const Constraint& c = cons[q];
      if (c.equality || std::find(w.begin(), w.end(), static_cast<int>(q)) != w.end()) continue;
      if (c.var > 0 && sys.fixed[static_cast<std::size_t>(c.var - 1)] >= 0) continue;
      Quad r, terms;
      residual_of(c, done.x, r, terms);
      if (qabs(r) > static_cast<Quad>(1e-20) * terms) continue;
      const long double off = span.remainder(c);
      if (off <= 1e-12L || off > 1e-3L) continue;
      std::vector<int> with = w;
      with.push_back(static_cast<int>(q));
      widen(detail::ActiveSystem(p, cons, with));
    }
    // At a degenerate point an inequality row through it without a force
    // may hold the point in place of another: a unit in the last place of
    // its terms, carried to each of its unknowns by its coefficient.
    for (const Constraint& c : cons) {
      if (c.var > 0 || c.equality) continue;
      if (qabs(done.u[static_cast<std::size_t>(c.k - 1)]) > static_cast<Quad>(1e-20) * u_scale(c)) continue;
      Quad r, terms;
      residual_of(c, done.x, r, terms);
      if (qabs(r) > static_cast<Quad>(1e-20) * terms) continue;
      for (std::size_t e = 0; e < c.at.size(); ++e) {
        double& sens = done.sens[static_cast<std::size_t>(c.at[e])];
        sens = std::max(sens, static_cast<double>(kEps * terms / std::fabs(c.coef[e])));
      }
    }
    done.ok = true;
    done.active = w;
    done.floor = static_cast<double>(static_cast<Quad>(1e-24) * sc.unknowns);
    return done;
  }
  return {};
}

// The unit in the last place of |V| (of the smallest normal number for 0).
inline double ulp_of(double v) {
  v = std::fabs(v);
  if (!(v >= 0x1.0p-1022)) return 0x1.0p-1074;
  return std::ldexp(1.0, std::ilogb(v) - 52);
}

// How far X is from the reference, as a multiple of what the problem's
// condition allows: |x(i) - x*(i)| against FACTOR sens(i) + 2 units in the
// last place of x*(i) or, where it is smaller, of the unknown's SIZE(i)
// (no value is held closer than the rounding of its unknown's own size;
// SIZE empty: none), + the reference's own accuracy; the largest over the
// unknowns, and the unknown in WORST.
inline double error_ratio(const Reference& ref, const std::vector<double>& x, const std::vector<double>& size,
                          double factor, int* worst = nullptr) {
  double ratio = 0.0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double xs = static_cast<double>(ref.x[i]);
    const double e = static_cast<double>(qabs(static_cast<Quad>(x[i]) - ref.x[i]));
    const double own = size.empty() ? std::fabs(xs) : std::max(std::fabs(xs), size[i]);
    const double allowed = factor * ref.sens[i] + 2.0 * ulp_of(own) + ref.floor;
    const double r = e == 0.0 ? 0.0 : (allowed > 0.0 ? e / allowed : 1e300);
    if (r > ratio) {
      ratio = r;
      if (worst) *worst = static_cast<int>(i);
    }
  }
  return ratio;
}

// The backward error of stationarity without constraints, |C x + D|
// against |C||x| + |D| unknown by unknown, in units of eps: how many units
// in the last place of the data X misses being a minimiser of a problem
// whose objective falls nowhere (every multiplier 0).
inline double stationarity_units(const Qp& p, const std::vector<double>& x) {
  double worst = 0.0;
  for (int i = 1; i <= p.n; ++i) {
    Quad g = p.D[static_cast<std::size_t>(i - 1)], terms = std::fabs(p.D[static_cast<std::size_t>(i - 1)]);
    for (int j = 1; j <= p.n; ++j) {
      const Quad t = static_cast<Quad>(solved_c(p, i, j)) * x[static_cast<std::size_t>(j - 1)];
      g += t;
      terms += qabs(t);
    }
    if (g == 0) continue;
    worst = std::max(worst, terms > 0 ? static_cast<double>(qabs(g) / terms) / kEps : 1e300);
  }
  return worst;
}

}  // namespace ql_exact
