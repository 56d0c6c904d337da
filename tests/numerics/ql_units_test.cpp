// ql_units_test.cpp - QL on classes of random problems, each solved as
// given and after exact changes of its units (unknowns, rows and objective
// times powers of two), against its exact reference: known minimisers of
// mixed scales; exactly degenerate vertices; equality rows whose small
// coefficients (1e-12 .. 1e-5) place unknowns the other rows leave free;
// singular C with a minimum and without one; infeasible problems that
// miss by 1e-13 .. 1e-3 of their terms.  What is judged, and the rule for
// a wrong point, are in ql_units_judge.h; the references in
// ql_exact_reference.h.
//
// Each test prints its counts per unit system and names its refusals with
// QL's message (ql_units_judge.h says how many).  The DISABLED_ variants run
// four times as many problems of the same sequences: run them with
// --gtest_also_run_disabled_tests --gtest_filter='QlUnits.*'.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "numerics/ql_built_problems.h"
#include "numerics/ql_units_judge.h"

namespace {

using namespace ql_judge;
using ql_exact::Quad;

// The seeds of the classes.
constexpr std::uint64_t kMixedScales = 71, kDegenerateVertices = 72, kSmall12 = 73, kSmall9 = 74, kSingularMinimum = 75,
                        kSingularNoMinimum = 76, kInfeasible = 77;

// ---------------------------------------------------------------------------
// Known minimisers of mixed scales
// ---------------------------------------------------------------------------

// N = 2 .. 16 unknowns of sizes s(i) = 10^U(-4, 4).  In the unknowns
// x(i)/s(i) the problem is of order one: C = G scaled, G = B B' + mu I with
// B half filled and mu = 10^U(-9, 0) (condition up to ~1e10); rows of
// coefficients of order one times 10^U(-4, 4) per row.  Up to N
// constraints hold the minimiser (a third bounds, a fifth of the rest
// equalities), each with a multiplier of 0.1 .. 2 in those units; up to N
// rows clear of it by 5 .. 100 % of their terms at unknowns of their size;
// the other bounds a little beyond the point, at +-1e10 or infinite.
Built mixed_scales(Random& rnd) {
  const int n = 2 + rnd.below(15);
  ProblemBuilder pb(n);
  std::vector<double> s(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    s[static_cast<std::size_t>(i)] = decades(rnd, -4, 4);
    pb.x[static_cast<std::size_t>(i)] = s[static_cast<std::size_t>(i)] * rnd.uniform(-1, 1);
    pb.size[static_cast<std::size_t>(i)] = s[static_cast<std::size_t>(i)];
  }
  std::vector<double> bm(static_cast<std::size_t>(n * n), 0.0);
  for (double& v : bm)
    if (rnd.chance(0.5)) v = rnd.uniform(-1, 1);
  const double mu = decades(rnd, -9, 0);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      double g = i == j ? mu : 0.0;
      for (int k = 0; k < n; ++k)
        g += bm[static_cast<std::size_t>(i + k * n)] * bm[static_cast<std::size_t>(j + k * n)];
      pb.cc(i, j) = g / (s[static_cast<std::size_t>(i)] * s[static_cast<std::size_t>(j)]);
    }
  const auto row = [&](double rscale) {
    std::vector<double> a(static_cast<std::size_t>(n), 0.0);
    for (int i = 0; i < n; ++i)
      if (rnd.chance(0.6))
        a[static_cast<std::size_t>(i)] = rnd.uniform(-1, 1) * rscale / s[static_cast<std::size_t>(i)];
    const int i = rnd.below(n);
    a[static_cast<std::size_t>(i)] = sign_of(rnd) * rnd.uniform(0.5, 1) * rscale / s[static_cast<std::size_t>(i)];
    return a;
  };
  const int held = rnd.below(n + 1);
  for (int q = 0; q < held; ++q) {
    const int i = rnd.below(n);
    if (rnd.chance(0.35) && pb.held[static_cast<std::size_t>(i)] == 0) {
      pb.hold(i, rnd.chance(0.5) ? 1 : -1, rnd.uniform(0.1, 2) / s[static_cast<std::size_t>(i)]);
      continue;
    }
    const double rscale = decades(rnd, -4, 4);
    const bool eq = rnd.chance(0.2);
    pb.row_through(row(rscale), eq, (eq ? sign_of(rnd) : 1.0) * rnd.uniform(0.1, 2) / rscale, false);
  }
  const int clear = rnd.below(n + 1);
  for (int q = 0; q < clear; ++q) {
    const std::vector<double> a = row(decades(rnd, -4, 4));
    double terms = 0;  // the row's terms at unknowns of their own size
    for (int i = 0; i < n; ++i) terms += std::fabs(a[static_cast<std::size_t>(i)]) * s[static_cast<std::size_t>(i)];
    pb.row_clear(a, terms * rnd.uniform(0.05, 1));
  }
  for (int i = 0; i < n; ++i) {
    const std::size_t iz = static_cast<std::size_t>(i);
    if (pb.held[iz] != 0) continue;
    const auto far = [&](double sign) {
      const double t = rnd.uniform(0, 1);
      return t < 0.4 ? pb.x[iz] + sign * s[iz] * rnd.uniform(0.05, 2) : (t < 0.7 ? sign * 1e10 : sign * kInf);
    };
    pb.xl[iz] = far(-1);
    pb.xu[iz] = far(1);
  }
  return pb.finish();
}

// ---------------------------------------------------------------------------
// Exactly degenerate vertices
// ---------------------------------------------------------------------------

// N = 2 .. 12 (and, in three problems of ten, 13 .. 40) unknowns of sizes
// 2^p, p = -6 .. 6, x* = 2^p k/64 (k = -64 .. 64; every x* 0 for a fifth of
// the problems, the rows' constants then 0); in the unknowns x/2^p,
// C = B B' + diag(1 .. 3) with B of integers -2 .. 2 and rows of integers
// -3 .. 3 times 2^r (r = -6 .. 6).  N constraints through x* (a vertex) or
// fewer, of independent normals, each a bound or a row (15 % equalities)
// with a multiplier of 0 (45 %) or 1/8 .. 2 in those units; then up to
// N/2 + 3 rows through x* that add nothing: a copy of an active inequality
// or bound times a power of two, or its sum with another active normal;
// rows and bounds clear of x*.  Every datum
// is a dyadic number and every sum of the construction is exact, so x* is
// the minimiser exactly, with multipliers exactly 0 on active constraints
// and rows exactly through it.
Built degenerate_vertex(Random& rnd) {
  const int n = rnd.chance(0.7) ? 2 + rnd.below(11) : 13 + rnd.below(28);
  ProblemBuilder pb(n);
  std::vector<int> p(static_cast<std::size_t>(n));
  const bool zero = rnd.chance(0.2);
  for (int i = 0; i < n; ++i) {
    p[static_cast<std::size_t>(i)] = rnd.below(13) - 6;
    pb.size[static_cast<std::size_t>(i)] = std::ldexp(1.0, p[static_cast<std::size_t>(i)]);
    pb.x[static_cast<std::size_t>(i)] =
        zero ? 0.0 : std::ldexp(rnd.below(129) - 64, p[static_cast<std::size_t>(i)] - 6);
  }
  const auto unit = [&](int i, int e) { return std::ldexp(1.0, e - p[static_cast<std::size_t>(i)]); };
  std::vector<int> bm(static_cast<std::size_t>(n * n), 0), diag(static_cast<std::size_t>(n));
  for (int& v : bm)
    if (rnd.chance(0.5)) v = rnd.below(5) - 2;
  for (int& v : diag) v = 1 + rnd.below(3);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      int g = i == j ? diag[static_cast<std::size_t>(i)] : 0;
      for (int k = 0; k < n; ++k)
        g += bm[static_cast<std::size_t>(i + k * n)] * bm[static_cast<std::size_t>(j + k * n)];
      pb.cc(i, j) = g * unit(i, 0) * unit(j, 0);
    }
  // The normals in the unknowns x/2^p (integers), independent.
  IndependentSet normals;
  struct Active {
    std::vector<int> alpha;  // a row's integers, or empty for a bound
    int var, side, rexp;
    bool equality;
  };
  std::vector<Active> held;
  const int count = rnd.chance(0.6) ? n : 1 + rnd.below(n);
  const auto multiplier = [&](int e) { return rnd.chance(0.45) ? 0.0 : std::ldexp(1 + rnd.below(16), -e - 3); };
  for (int tries = 0; static_cast<int>(held.size()) < count && tries < 4 * n; ++tries) {
    std::vector<double> normal(static_cast<std::size_t>(n), 0.0);
    Active act{{}, -1, 0, 0, false};
    if (rnd.chance(0.35)) {
      act.var = rnd.below(n);
      if (pb.held[static_cast<std::size_t>(act.var)] != 0) continue;
      act.side = rnd.chance(0.5) ? 1 : -1;
      normal[static_cast<std::size_t>(act.var)] = act.side;
    } else {
      act.alpha.assign(static_cast<std::size_t>(n), 0);
      for (int& v : act.alpha)
        if (rnd.chance(0.65)) v = rnd.below(7) - 3;
      act.alpha[static_cast<std::size_t>(rnd.below(n))] = 1 + rnd.below(3);
      for (int i = 0; i < n; ++i) normal[static_cast<std::size_t>(i)] = act.alpha[static_cast<std::size_t>(i)];
      act.rexp = rnd.below(13) - 6;
      act.equality = rnd.chance(0.15);
    }
    if (!normals.add(normal)) continue;
    held.push_back(act);
    if (act.var >= 0) {
      pb.hold(act.var, act.side, multiplier(p[static_cast<std::size_t>(act.var)]));
    } else {
      std::vector<double> a(static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i)
        a[static_cast<std::size_t>(i)] = act.alpha[static_cast<std::size_t>(i)] * unit(i, act.rexp);
      double u = multiplier(act.rexp);
      if (act.equality && rnd.chance(0.5)) u = -u;
      pb.row_through(a, act.equality, u, true);
    }
  }
  const auto row_of = [&](const Active& act, int rexp) {
    std::vector<double> a(static_cast<std::size_t>(n), 0.0);
    if (act.var >= 0)
      a[static_cast<std::size_t>(act.var)] = act.side * unit(act.var, rexp);
    else
      for (int i = 0; i < n; ++i)
        a[static_cast<std::size_t>(i)] = act.alpha[static_cast<std::size_t>(i)] * unit(i, rexp);
    return a;
  };
  // Each of them made from an active inequality (a row or a bound): one
  // that the equalities alone would fix makes the point jump under a
  // change of a unit in the last place of the data, which this class does
  // not mean to judge.
  std::vector<int> inequalities;
  for (std::size_t q = 0; q < held.size(); ++q)
    if (!held[q].equality) inequalities.push_back(static_cast<int>(q));
  const int extra = inequalities.empty() ? 0 : rnd.below(n / 2 + 4);
  for (int q = 0; q < extra; ++q) {
    const Active& one = held[static_cast<std::size_t>(
        inequalities[static_cast<std::size_t>(rnd.below(static_cast<int>(inequalities.size())))])];
    const Active& two = held[static_cast<std::size_t>(rnd.below(static_cast<int>(held.size())))];
    std::vector<double> a = row_of(one, one.rexp + rnd.below(5) - 2);
    if (rnd.chance(0.5)) {
      const std::vector<double> b = row_of(two, one.rexp);
      for (int i = 0; i < n; ++i) a[static_cast<std::size_t>(i)] += b[static_cast<std::size_t>(i)];
    }
    pb.row_through(a, false, 0.0, false);
  }
  const int clear = rnd.below(n + 1);
  for (int q = 0; q < clear; ++q) {
    Active act{std::vector<int>(static_cast<std::size_t>(n), 0), -1, 0, rnd.below(13) - 6, false};
    for (int& v : act.alpha) v = rnd.below(7) - 3;
    pb.row_clear(row_of(act, act.rexp), std::ldexp(1 + rnd.below(16), act.rexp - 3));
  }
  for (int i = 0; i < n; ++i) {
    const std::size_t iz = static_cast<std::size_t>(i);
    const auto far = [&](double sign) {
      const double t = rnd.uniform(0, 1);
      return t < 0.4 ? pb.x[iz] + sign * std::ldexp(1 + rnd.below(16), p[iz] - 3)
                     : (t < 0.7 ? sign * 1e10 : sign * kInf);
    };
    if (pb.held[iz] != 1) pb.xl[iz] = far(-1);
    if (pb.held[iz] != -1) pb.xu[iz] = far(1);
  }
  return pb.finish();
}

// ---------------------------------------------------------------------------
// Small coefficients placing free unknowns
// ---------------------------------------------------------------------------

// N = 2 .. 8; C a network of springs 10^U(-1, 1) between random pairs and
// to the ground (10^U(-2, 0) each); D uniform in -5 .. 5.  1 .. N - 1
// unknowns pinned at values in -2 .. 2: by XL = XU, by an equality row of
// one coefficient, or by a row over it and a pin before it.  Most of the
// other (free) unknowns are placed by an equality row of coefficients of
// order one on one to three pins and a coefficient of 10^U(LO, HI) on the
// free unknown (and, in a third of them, on a second free one), whose
// constant leaves the free terms a part 10^U(-9.5, -4.5) of the pins'
// terms: what the small coefficients must carry.  The free unknowns under
// bounds of +-1e10 or none.
Built small_coefficients(Random& rnd, double lo, double hi) {
  const int n = 2 + rnd.below(7);
  ProblemBuilder pb(n);
  for (int i = 0; i < n; ++i) pb.cc(i, i) = decades(rnd, -2, 0);
  const int springs = 1 + rnd.below(2 * n);
  for (int s = 0; s < springs; ++s) {
    const int i = rnd.below(n), j = rnd.below(n);
    if (i == j) continue;
    const double k = decades(rnd, -1, 1);
    pb.cc(i, i) += k;
    pb.cc(j, j) += k;
    pb.cc(i, j) -= k;
    pb.cc(j, i) -= k;
  }
  std::vector<double> d(static_cast<std::size_t>(n));
  for (double& v : d) v = rnd.uniform(-5, 5);
  const std::vector<int> order = permutation(rnd, n);
  const int pinned = 1 + rnd.below(n - 1);
  std::vector<ql_test::Row> rows;
  std::vector<double> xl(static_cast<std::size_t>(n), -kInf), xu(static_cast<std::size_t>(n), kInf),
      pin(static_cast<std::size_t>(n), 0.0), size(static_cast<std::size_t>(n), 2.0);
  for (int q = 0; q < pinned; ++q) {
    const std::size_t i = static_cast<std::size_t>(order[static_cast<std::size_t>(q)]);
    pin[i] = rnd.uniform(-2, 2);
    const double t = rnd.uniform(0, 1);
    if (t < 0.4) {
      xl[i] = xu[i] = pin[i];
      continue;
    }
    ql_test::Row r{std::vector<double>(static_cast<std::size_t>(n), 0.0), 0.0, true};
    r.a[i] = sign_of(rnd) * rnd.uniform(0.5, 2);
    Quad at = static_cast<Quad>(r.a[i]) * pin[i];
    if (t > 0.8 && q > 0) {
      const std::size_t k = static_cast<std::size_t>(order[static_cast<std::size_t>(rnd.below(q))]);
      r.a[k] = rnd.uniform(-2, 2);
      at += static_cast<Quad>(r.a[k]) * pin[k];
    }
    r.b = static_cast<double>(-at);
    rows.push_back(r);
  }
  for (int q = pinned; q < n; ++q) {
    const std::size_t f = static_cast<std::size_t>(order[static_cast<std::size_t>(q)]);
    if (rnd.chance(0.5)) {
      xl[f] = -1e10;
      xu[f] = 1e10;
    }
    if (rnd.chance(0.2)) continue;  // left to the objective
    ql_test::Row r{std::vector<double>(static_cast<std::size_t>(n), 0.0), 0.0, true};
    Quad at = 0, terms = 0;
    const int on = 1 + rnd.below(std::min(3, pinned));
    for (int e = 0; e < on; ++e) {
      const std::size_t i = static_cast<std::size_t>(order[static_cast<std::size_t>(rnd.below(pinned))]);
      if (r.a[i] != 0.0) continue;
      r.a[i] = rnd.uniform(-2, 2);
      at += static_cast<Quad>(r.a[i]) * pin[i];
      terms += ql_exact::qabs(static_cast<Quad>(r.a[i]) * pin[i]);
    }
    const double t = sign_of(rnd) * decades(rnd, lo, hi);
    r.a[f] = t;
    if (rnd.chance(1.0 / 3.0) && q + 1 < n) {
      const std::size_t g = static_cast<std::size_t>(order[static_cast<std::size_t>(q + 1 + rnd.below(n - q - 1))]);
      r.a[g] = sign_of(rnd) * decades(rnd, lo, hi);
    }
    const double target = sign_of(rnd) * decades(rnd, -9.5, -4.5) * static_cast<double>(terms + 1e-3) / std::fabs(t);
    size[f] = std::max(1.0, std::fabs(target));
    r.b = static_cast<double>(-(at + static_cast<Quad>(t) * target));
    rows.push_back(r);
  }
  for (std::size_t j = rows.size(); j > 1; --j)
    std::swap(rows[j - 1], rows[static_cast<std::size_t>(rnd.below(static_cast<int>(j)))]);
  Built b;
  b.p = ql_test::assemble(n, pb.c, d, rows, xl, xu);
  b.size = size;
  for (int j = 1; j <= b.p.m; ++j) b.active.push_back(j);
  for (int i = 0; i < n; ++i)
    if (xl[static_cast<std::size_t>(i)] == xu[static_cast<std::size_t>(i)]) b.active.push_back(b.p.m + i + 1);
  return b;
}

// ---------------------------------------------------------------------------
// Singular C, exactly
// ---------------------------------------------------------------------------

// C = L L' of rank R < N, exactly: in the unknowns x(i)/2^p(i) (p = -5 ..
// 5, and the unknowns in random order), L' = [B | B K] with B = (unit
// lower) (unit upper) triangular matrices of integers -2 .. 2 (determinant
// 1) and K of integers -2 .. 2, so that v = (-K e_j; e_j) is an exact null
// vector of C for each of the N - R columns of K.
struct SingularC {
  int n = 0, r = 0;
  std::vector<int> p;
  std::vector<double> c;                 // by columns, in the unknowns x
  std::vector<std::vector<long>> lcols;  // the columns of L (integers, unknowns x/2^p)
  std::vector<std::vector<long>> nulls;  // null vectors (integers, unknowns x/2^p)
};

SingularC singular_c(Random& rnd, int n) {
  SingularC s;
  s.n = n;
  s.r = 1 + rnd.below(n - 1);
  const int r = s.r;
  std::vector<long> lo(static_cast<std::size_t>(r * r), 0), up(static_cast<std::size_t>(r * r), 0),
      b(static_cast<std::size_t>(r * r), 0);
  for (int i = 0; i < r; ++i)
    for (int j = 0; j < r; ++j) {
      if (i == j) lo[static_cast<std::size_t>(i + j * r)] = up[static_cast<std::size_t>(i + j * r)] = 1;
      if (i > j) lo[static_cast<std::size_t>(i + j * r)] = rnd.below(5) - 2;
      if (i < j) up[static_cast<std::size_t>(i + j * r)] = rnd.below(5) - 2;
    }
  for (int i = 0; i < r; ++i)
    for (int j = 0; j < r; ++j)
      for (int k = 0; k < r; ++k)
        b[static_cast<std::size_t>(i + j * r)] +=
            lo[static_cast<std::size_t>(i + k * r)] * up[static_cast<std::size_t>(k + j * r)];
  std::vector<long> kk(static_cast<std::size_t>(r * (n - r)));
  for (long& v : kk) v = rnd.below(5) - 2;
  // Lt = [B | B K] (r x n), natural order; then the unknowns permuted.
  std::vector<long> lt(static_cast<std::size_t>(r * n), 0);
  for (int i = 0; i < r; ++i) {
    for (int j = 0; j < r; ++j) lt[static_cast<std::size_t>(i + j * r)] = b[static_cast<std::size_t>(i + j * r)];
    for (int j = 0; j < n - r; ++j)
      for (int k = 0; k < r; ++k)
        lt[static_cast<std::size_t>(i + (r + j) * r)] +=
            b[static_cast<std::size_t>(i + k * r)] * kk[static_cast<std::size_t>(k + j * r)];
  }
  const std::vector<int> perm = permutation(rnd, n);  // natural unknown q is unknown perm[q]
  s.lcols.assign(static_cast<std::size_t>(r), std::vector<long>(static_cast<std::size_t>(n), 0));
  for (int k = 0; k < r; ++k)
    for (int q = 0; q < n; ++q)
      s.lcols[static_cast<std::size_t>(k)][static_cast<std::size_t>(perm[static_cast<std::size_t>(q)])] =
          lt[static_cast<std::size_t>(k + q * r)];
  for (int j = 0; j < n - r; ++j) {
    std::vector<long> v(static_cast<std::size_t>(n), 0);
    for (int k = 0; k < r; ++k)
      v[static_cast<std::size_t>(perm[static_cast<std::size_t>(k)])] = -kk[static_cast<std::size_t>(k + j * r)];
    v[static_cast<std::size_t>(perm[static_cast<std::size_t>(r + j)])] = 1;
    s.nulls.push_back(v);
  }
  s.p.resize(static_cast<std::size_t>(n));
  for (int& v : s.p) v = rnd.below(11) - 5;
  s.c.assign(static_cast<std::size_t>(n * n), 0.0);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      long g = 0;
      for (int k = 0; k < r; ++k)
        g += s.lcols[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)] *
             s.lcols[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)];
      s.c[static_cast<std::size_t>(i + j * n)] =
          std::ldexp(static_cast<double>(g), -s.p[static_cast<std::size_t>(i)] - s.p[static_cast<std::size_t>(j)]);
    }
  return s;
}

// L w for integers w, as a vector of the unknowns x/2^p.
std::vector<long> range_vector(const SingularC& s, Random& rnd) {
  std::vector<long> v(static_cast<std::size_t>(s.n), 0);
  for (int k = 0; k < s.r; ++k) {
    const long w = rnd.below(7) - 3;
    for (int i = 0; i < s.n; ++i)
      v[static_cast<std::size_t>(i)] += w * s.lcols[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)];
  }
  return v;
}

// The unknowns' last one stiff: with C(N,N) = 0 QL would raise it and solve
// another problem.  Singular C built until that holds.
SingularC stiff_last(Random& rnd, int n) {
  for (;;) {
    SingularC s = singular_c(rnd, n);
    if (s.c[static_cast<std::size_t>(n * n - 1)] != 0.0) return s;
  }
}

// N = 2 .. 12, C singular of rank 1 .. N - 1 as above, D = -L w in its
// range: the minimisers fill an affine set.  Bounds infinite, or +-1e10
// (the program's "no bound"), which every minimiser near the origin
// meets.
Built singular_with_a_minimum(Random& rnd) {
  const int n = 2 + rnd.below(11);
  const SingularC s = stiff_last(rnd, n);
  const std::vector<long> g = range_vector(s, rnd);
  Built b;
  std::vector<double> d(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    d[static_cast<std::size_t>(i)] =
        std::ldexp(static_cast<double>(-g[static_cast<std::size_t>(i)]), -s.p[static_cast<std::size_t>(i)]);
  const double bound = rnd.chance(0.5) ? 1e10 : kInf;
  b.p = ql_test::assemble(n, s.c, d, {}, std::vector<double>(static_cast<std::size_t>(n), -bound),
                          std::vector<double>(static_cast<std::size_t>(n), bound));
  b.expect = Expect::Stationary;
  for (int i = 0; i < n; ++i) b.size.push_back(std::ldexp(1.0, s.p[static_cast<std::size_t>(i)]));
  return b;
}

// N = 2 .. 12, C singular as above, D = -L w + a v for a null vector v
// (a = +-1 .. 3): the objective falls without end along d = -sign(a) v.
// Rows that do not stop it, each met at an integer point x0: equalities
// of normals in the range of L (a'd = 0), inequalities of such normals
// plus 0 .. 2 d (a'd >= 0) with slack 0 .. 3; bounds of +-1e10, finite
// bounds around x0 or none on the unknowns d leaves alone, and on the
// others only on the side d leaves.  No minimum, exactly.
Built singular_without_a_minimum(Random& rnd) {
  const int n = 2 + rnd.below(11);
  const SingularC s = stiff_last(rnd, n);
  const std::vector<long>& v = s.nulls[static_cast<std::size_t>(rnd.below(n - s.r))];
  const long alpha = (rnd.chance(0.5) ? -1 : 1) * (1 + rnd.below(3));
  const std::vector<long> g = range_vector(s, rnd);
  std::vector<long> dir(static_cast<std::size_t>(n)), x0(static_cast<std::size_t>(n));
  std::vector<double> d(static_cast<std::size_t>(n)), xl(static_cast<std::size_t>(n)), xu(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const std::size_t iz = static_cast<std::size_t>(i);
    const int e = s.p[iz];
    dir[iz] = alpha > 0 ? -v[iz] : v[iz];
    x0[iz] = rnd.below(7) - 3;
    d[iz] = std::ldexp(static_cast<double>(-g[iz] + alpha * v[iz]), -e);
    const double t = rnd.uniform(0, 1);
    const double lo =
        t < 0.3 ? std::ldexp(static_cast<double>(x0[iz] - 1 - rnd.below(4)), e) : (t < 0.7 ? -1e10 : -kInf);
    const double hi = t < 0.3 ? std::ldexp(static_cast<double>(x0[iz] + 1 + rnd.below(4)), e) : (t < 0.7 ? 1e10 : kInf);
    xl[iz] = dir[iz] < 0 ? -kInf : lo;
    xu[iz] = dir[iz] > 0 ? kInf : hi;
  }
  std::vector<ql_test::Row> rows;
  const int m = rnd.below(n + 1);
  for (int j = 0; j < m; ++j) {
    std::vector<long> a = range_vector(s, rnd);
    const bool eq = rnd.chance(0.3);
    if (!eq) {
      const long beta = rnd.below(3);
      for (int i = 0; i < n; ++i) a[static_cast<std::size_t>(i)] += beta * dir[static_cast<std::size_t>(i)];
    }
    bool any = false;
    for (const long t : a) any = any || t != 0;
    if (!any) continue;
    const int rexp = rnd.below(9) - 4;
    long at = 0;
    ql_test::Row r{std::vector<double>(static_cast<std::size_t>(n)), 0.0, eq};
    for (int i = 0; i < n; ++i) {
      at += a[static_cast<std::size_t>(i)] * x0[static_cast<std::size_t>(i)];
      r.a[static_cast<std::size_t>(i)] =
          std::ldexp(static_cast<double>(a[static_cast<std::size_t>(i)]), rexp - s.p[static_cast<std::size_t>(i)]);
    }
    r.b = std::ldexp(static_cast<double>(-at + (eq ? 0 : rnd.below(4))), rexp);
    rows.push_back(r);
  }
  Built b;
  b.p = ql_test::assemble(n, s.c, d, rows, xl, xu);
  b.expect = Expect::NoMinimum;
  for (int i = 0; i < n; ++i) b.size.push_back(std::ldexp(1.0, s.p[static_cast<std::size_t>(i)]));
  return b;
}

// ---------------------------------------------------------------------------
// Infeasible by a relative gap of 1e-13 .. 1e-3
// ---------------------------------------------------------------------------

// N = 2 .. 10, C a network of springs (positive definite), D uniform.  The
// constraints contradict each other by a gap of 10^U(-13, -3) of their
// terms, checked in quadruple precision from the double data: two
// opposite rows (one an equality in a third, the second times a power of
// two); a row that the box cannot meet; three pair rows x(i) - x(j) >= g
// around a cycle whose constants add up to the gap (each row times a
// power of two); or an equality row whose unknowns are all pinned.
Built infeasible(Random& rnd) {
  const int n = 2 + rnd.below(9);
  std::vector<double> c(static_cast<std::size_t>(n * n), 0.0), d(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) c[static_cast<std::size_t>(i + i * n)] = decades(rnd, -1, 1);
  for (int i = 0; i + 1 < n; ++i) {
    const double k = decades(rnd, -1, 1);
    c[static_cast<std::size_t>(i + i * n)] += k;
    c[static_cast<std::size_t>(i + 1 + (i + 1) * n)] += k;
    c[static_cast<std::size_t>(i + (i + 1) * n)] -= k;
    c[static_cast<std::size_t>(i + 1 + i * n)] -= k;
  }
  for (double& v : d) v = rnd.uniform(-3, 3);
  std::vector<double> xl(static_cast<std::size_t>(n), -1e10), xu(static_cast<std::size_t>(n), 1e10);
  const double gap = decades(rnd, -13, -3);
  std::vector<ql_test::Row> rows;
  std::vector<double> a(static_cast<std::size_t>(n));
  for (double& v : a) v = rnd.chance(0.7) ? rnd.uniform(-1, 1) * decades(rnd, 0, 2) : 0.0;
  a[static_cast<std::size_t>(rnd.below(n))] = rnd.uniform(0.5, 1);
  Quad margin = 0;  // by how much the constraints contradict each other, exactly
  Quad terms = 0;
  switch (rnd.below(4)) {
    case 0: {  // a'x >= c1 and -2^q a'x >= -(c1 - g)
      const double c1 = rnd.uniform(-5, 5);
      terms = std::fabs(c1) + 1;
      for (int i = 0; i < n; ++i) terms += std::fabs(a[static_cast<std::size_t>(i)]);
      const double c2 = static_cast<double>(-(c1 - gap * terms));
      const double two = std::ldexp(1.0, rnd.below(9) - 4);
      std::vector<double> ma(static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i) ma[static_cast<std::size_t>(i)] = -two * a[static_cast<std::size_t>(i)];
      rows.push_back({a, -c1, rnd.chance(1.0 / 3.0)});
      rows.push_back({ma, -two * c2, false});
      margin = static_cast<Quad>(c1) + c2;
      break;
    }
    case 1: {  // a'x + b >= 0 beyond the box's largest a'x
      Quad most = 0;
      for (int i = 0; i < n; ++i) {
        const std::size_t iz = static_cast<std::size_t>(i);
        xl[iz] = rnd.uniform(-10, 0);
        xu[iz] = xl[iz] + rnd.uniform(0.1, 20);
        const Quad hi = static_cast<Quad>(a[iz]) * (a[iz] > 0 ? xu[iz] : xl[iz]);
        most += hi;
        terms += ql_exact::qabs(hi);
      }
      const double b = static_cast<double>(-(most + gap * terms));
      rows.push_back({a, b, rnd.chance(0.3)});
      margin = -(most + b);
      break;
    }
    case 2: {  // a cycle i -> j -> k -> i of pair rows
      if (n < 3) return infeasible(rnd);
      const std::vector<int> ord = permutation(rnd, n);
      const double g1 = rnd.uniform(-5, 5), g2 = rnd.uniform(-5, 5);
      terms = std::fabs(g1) + std::fabs(g2) + 1;
      const double g3 = static_cast<double>(gap * terms - static_cast<Quad>(g1) - g2);
      const double g[3] = {g1, g2, g3};
      for (int e = 0; e < 3; ++e) {
        std::vector<double> r(static_cast<std::size_t>(n), 0.0);
        const double two = std::ldexp(1.0, rnd.below(9) - 4);
        r[static_cast<std::size_t>(ord[static_cast<std::size_t>(e)])] = two;
        r[static_cast<std::size_t>(ord[static_cast<std::size_t>((e + 1) % 3)])] = -two;
        rows.push_back({r, -two * g[e], false});
      }
      margin = static_cast<Quad>(g1) + g2 + g3;
      break;
    }
    default: {  // a'x + b = 0 with every unknown of a pinned
      Quad at = 0;
      for (int i = 0; i < n; ++i) {
        const std::size_t iz = static_cast<std::size_t>(i);
        if (a[iz] == 0.0) continue;
        xl[iz] = xu[iz] = rnd.uniform(-2, 2);
        at += static_cast<Quad>(a[iz]) * xl[iz];
        terms += ql_exact::qabs(static_cast<Quad>(a[iz]) * xl[iz]);
      }
      terms += 1e-3;
      const double b = static_cast<double>(-at + sign_of(rnd) * gap * terms);
      rows.push_back({a, b, true});
      margin = ql_exact::qabs(at + b);
      break;
    }
  }
  if (!(margin > static_cast<Quad>(0.5 * gap) * terms)) return infeasible(rnd);
  Built b;
  b.p = ql_test::assemble(n, c, d, rows, xl, xu);
  b.expect = Expect::Infeasible;
  return b;
}

// ---------------------------------------------------------------------------
// The classes at every scale
// ---------------------------------------------------------------------------

TEST(QlUnits, KnownMinimisersOfMixedScales) { judge({"mixed scales", kMixedScales, 300, mixed_scales}); }

TEST(QlUnits, DISABLED_KnownMinimisersOfMixedScalesLongRun) {
  judge({"mixed scales", kMixedScales, 1200, mixed_scales});
}

TEST(QlUnits, DegenerateVertices) { judge({"degenerate vertices", kDegenerateVertices, 300, degenerate_vertex}); }

TEST(QlUnits, DISABLED_DegenerateVerticesLongRun) {
  judge({"degenerate vertices", kDegenerateVertices, 1200, degenerate_vertex});
}

void small_coefficient_classes(int count) {
  judge({"small coefficients 1e-12..1e-9", kSmall12, count, [](Random& r) { return small_coefficients(r, -12, -9); }});
  judge({"small coefficients 1e-9..1e-5", kSmall9, count, [](Random& r) { return small_coefficients(r, -9, -5); }});
}

TEST(QlUnits, SmallCoefficientsPlacingFreeUnknowns) { small_coefficient_classes(300); }

TEST(QlUnits, DISABLED_SmallCoefficientsPlacingFreeUnknownsLongRun) { small_coefficient_classes(1200); }

TEST(QlUnits, SingularWithAMinimum) {
  judge({"singular C with a minimum", kSingularMinimum, 200, singular_with_a_minimum});
}

TEST(QlUnits, DISABLED_SingularWithAMinimumLongRun) {
  judge({"singular C with a minimum", kSingularMinimum, 800, singular_with_a_minimum});
}

TEST(QlUnits, SingularWithoutAMinimum) {
  judge({"singular C without a minimum", kSingularNoMinimum, 200, singular_without_a_minimum});
}

TEST(QlUnits, DISABLED_SingularWithoutAMinimumLongRun) {
  judge({"singular C without a minimum", kSingularNoMinimum, 800, singular_without_a_minimum});
}

TEST(QlUnits, Infeasible) { judge({"infeasible", kInfeasible, 300, infeasible}); }

TEST(QlUnits, DISABLED_InfeasibleLongRun) { judge({"infeasible", kInfeasible, 1200, infeasible}); }

// ---------------------------------------------------------------------------
// The yardstick
// ---------------------------------------------------------------------------

// The exact references of the first small problems of the classes (at most
// 6 unknowns and 14 constraints: oracle/ql_generated_problems.txt) against
// their points found offline in rational arithmetic
// (oracle/ql_rational_minimiser.py): the reference the classes are judged
// by is itself right, and the generators still draw those problems.
TEST(QlUnits, ReferenceMatchesRationalArithmetic) {
  struct RationalCase {
    const char* name;
    int index;
    std::vector<double> x;
  };
  const RationalCase cases[] = {
      {"mixed", 2, {-0.002474144342121643, 51.57888686239756, -86.54654414803633}},
      {"mixed",
       4,
       {-0.6659614947086037, -0.0021326586886880553, 42.00469013404024, -7.96237997910992e-05, 332.7988408953451,
        -45.61138368790485}},
      {"mixed", 7, {6318.684844037095, 0.360234385374411, -1390.220317841592, 0.06299887235249614}},
      {"mixed", 8, {0.0017338874093323433, -0.002051756638966484, -0.18011538844415761, 240.8064794307022}},
      {"degenerate", 2, {-20.0, 14.5}},
      {"degenerate", 13, {0.0, 0.0, 0.0, 0.0}},
      {"degenerate", 17, {0.0, 0.0, 0.0, 0.0}},
      {"degenerate", 18, {-1.40625, -0.1953125}},
      {"small12", 0, {-0.9832270887224324, -547.8168244374473, -373180.6091688248, -10.81705600187346}},
      {"small12", 2, {23659.7097594602, -0.039463383985029576, -1.895860583913766}},
      {"small12", 3, {-12.385470233299275, -1.5575695953307713}},
      {"small12",
       4,
       {-0.2025646831682999, 5.473884358455935, -0.09750709897879872, -0.6968057816918818, -0.39944999237355727,
        0.7958697917455142}},
      {"small9",
       0,
       {0.41048196412233784, 1.7888040830329284, -3.326227871495014, 1.6546609050639858, -23.632308545831762,
        1.6456141132444793}},
      {"small9",
       1,
       {1.8124163138834208, -9.75046965186887, -1.1237004986582073, 1.9143335052698536, 0.1912473461889351,
        205.22175408476156}},
      {"small9", 3, {0.007474142512668985, 1.0790735748944946, -1.694000155441012}},
      {"small9", 4, {1.482153694486606, -0.7307683684391019, -477.69287944836657, 0.8251574966304234}},
  };
  for (const RationalCase& c : cases) {
    const std::string name = c.name;
    const std::uint64_t seed = name == "mixed"        ? kMixedScales
                               : name == "degenerate" ? kDegenerateVertices
                               : name == "small12"    ? kSmall12
                                                      : kSmall9;
    Random rnd(problem_seed(seed, c.index));
    const Built b = name == "mixed"        ? mixed_scales(rnd)
                    : name == "degenerate" ? degenerate_vertex(rnd)
                    : name == "small12"    ? small_coefficients(rnd, -12, -9)
                                           : small_coefficients(rnd, -9, -5);
    expect_reference_is(b, c.x, name + " " + std::to_string(c.index));
  }
}

}  // namespace
