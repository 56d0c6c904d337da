// ql_built_problems.h - random problems built around their minimiser, for
// the tests that judge QL against exact references: the intended point,
// the rows through it or clear of it, the bounds that hold it, and the
// multipliers whose forces D balances, summed in quadruple precision.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "numerics/ql_exact_reference.h"
#include "numerics/ql_test_support.h"
#include "numerics/ql_units_judge.h"

namespace ql_judge {

using ql_exact::Quad;
using ql_test::kInf;

inline double sign_of(Random& rnd) { return rnd.chance(0.5) ? -1.0 : 1.0; }

// 10^U(lo, hi).
inline double decades(Random& rnd, double lo, double hi) { return std::pow(10.0, rnd.uniform(lo, hi)); }

// A random permutation of 0 .. N-1.
inline std::vector<int> permutation(Random& rnd, int n) {
  std::vector<int> v(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = i;
  for (int i = n - 1; i > 0; --i)
    std::swap(v[static_cast<std::size_t>(i)], v[static_cast<std::size_t>(rnd.below(i + 1))]);
  return v;
}

// A set of linearly independent vectors, grown one at a time: a vector is
// taken only when its remainder after Gram-Schmidt (twice, in quadruple
// precision) against the set keeps more than 1e-20 of its length.  For
// normals of small integers, whose dependence is exact.
class IndependentSet {
 public:
  bool add(const std::vector<double>& v) {
    std::vector<Quad> w(v.begin(), v.end());
    Quad norm0 = 0;
    for (const Quad t : w) norm0 += t * t;
    for (int pass = 0; pass < 2; ++pass)
      for (const auto& b : basis_) {
        Quad s = 0;
        for (std::size_t i = 0; i < w.size(); ++i) s += b[i] * w[i];
        for (std::size_t i = 0; i < w.size(); ++i) w[i] -= s * b[i];
      }
    Quad norm = 0;
    for (const Quad t : w) norm += t * t;
    if (!(norm > static_cast<Quad>(1e-40) * norm0)) return false;
    // The square root of a quad from its long double start, refined.
    Quad r = std::sqrt(static_cast<long double>(norm));
    r = (r + norm / r) / 2;
    r = (r + norm / r) / 2;
    for (Quad& t : w) t /= r;
    basis_.push_back(w);
    return true;
  }

 private:
  std::vector<std::vector<Quad>> basis_;
};

// A problem built around its minimiser X: rows through it or clear of it,
// bounds that hold it or leave it free, each constraint through it with
// its multiplier; FINISH sets D = sum of the multipliers times the normals
// - C X (in quadruple precision, rounded once) and lists the constraints
// with a multiplier (or marked active) as the guess of the active set.
struct ProblemBuilder {
  struct BuiltRow {
    std::vector<double> a;
    double b;
    bool equality, active;
  };

  int n;
  std::vector<double> c, x, xl, xu, size;
  std::vector<Quad> force;
  std::vector<BuiltRow> rows;
  std::vector<int> held;  // per unknown: 1 lower bound, -1 upper, 2 pinned, 0 free

  explicit ProblemBuilder(int unknowns)
      : n(unknowns),
        c(static_cast<std::size_t>(unknowns * unknowns), 0.0),
        x(static_cast<std::size_t>(unknowns), 0.0),
        xl(static_cast<std::size_t>(unknowns), -kInf),
        xu(static_cast<std::size_t>(unknowns), kInf),
        size(static_cast<std::size_t>(unknowns), 1.0),
        force(static_cast<std::size_t>(unknowns), 0),
        held(static_cast<std::size_t>(unknowns), 0) {}

  double& cc(int i, int j) { return c[static_cast<std::size_t>(i + j * n)]; }

  Quad at_x(const std::vector<double>& a) const {
    Quad s = 0;
    for (int i = 0; i < n; ++i) s += static_cast<Quad>(a[static_cast<std::size_t>(i)]) * x[static_cast<std::size_t>(i)];
    return s;
  }

  // A row a'x + b (= 0, or >= 0) through X with multiplier U; ACTIVE marks
  // it as one of the guess even with U = 0.
  void row_through(const std::vector<double>& a, bool equality, double u, bool active) {
    rows.push_back({a, static_cast<double>(-at_x(a)), equality, active || equality || u != 0.0});
    for (int i = 0; i < n; ++i)
      force[static_cast<std::size_t>(i)] += static_cast<Quad>(u) * a[static_cast<std::size_t>(i)];
  }

  // An inequality row that X meets with SLACK (>= 0) to spare.
  void row_clear(const std::vector<double>& a, double slack) {
    rows.push_back({a, static_cast<double>(slack - at_x(a)), false, false});
  }

  // X(i) held by its lower bound (SIDE 1), its upper bound (-1) or a pin
  // XL = XU (2), with multiplier U (of either sign for a pin).
  void hold(int i, int side, double u) {
    const std::size_t iz = static_cast<std::size_t>(i);
    held[iz] = side;
    if (side == 1 || side == 2) xl[iz] = x[iz];
    if (side == -1 || side == 2) xu[iz] = x[iz];
    force[iz] += side == -1 ? -static_cast<Quad>(u) : static_cast<Quad>(u);
  }

  Built finish(Expect expect = Expect::Point) const {
    std::vector<ql_test::Row> sorted;
    std::vector<bool> active;
    for (const bool eq : {true, false})
      for (const BuiltRow& r : rows)
        if (r.equality == eq) {
          sorted.push_back({r.a, r.b, r.equality});
          active.push_back(r.active);
        }
    std::vector<double> d(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      Quad s = force[static_cast<std::size_t>(i)];
      for (int j = 0; j < n; ++j)
        s -= static_cast<Quad>(c[static_cast<std::size_t>(i + j * n)]) * x[static_cast<std::size_t>(j)];
      d[static_cast<std::size_t>(i)] = static_cast<double>(s);
    }
    Built b;
    b.p = ql_test::assemble(n, c, d, sorted, xl, xu);
    b.expect = expect;
    b.size = size;
    for (int j = 0; j < b.p.m; ++j)
      if (active[static_cast<std::size_t>(j)]) b.active.push_back(j + 1);
    for (int i = 0; i < n; ++i) {
      const int h = held[static_cast<std::size_t>(i)];
      if (h == 1 || h == 2) b.active.push_back(b.p.m + i + 1);
      if (h == -1) b.active.push_back(b.p.m + n + i + 1);
    }
    return b;
  }
};

}  // namespace ql_judge
