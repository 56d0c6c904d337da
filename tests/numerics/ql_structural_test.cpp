// ql_structural_test.cpp - QL on random problems shaped like the program's
// own: a banded stiffness of springs between neighbouring unknowns (some
// down to 1e-8 of the mean), rigid ties between unknowns (equalities),
// contacts between layers that touch with a force or without one
// (inequalities active with multiplier 0), the same contact given twice or
// nearly parallel to itself, pins (XL = XU) and bounds, the other unknowns
// under the program's +-1e10 "no bound".  Each problem is solved as given
// and with its unknowns, rows and objective in other units (powers of two)
// and judged against its exact minimiser, as ql_units_judge.h says: no
// wrong point, at most 1 % of the well-posed problems refused, the same
// verdict and point in every unit system.
//
// The DISABLED_ variant runs four times as many problems of the same
// sequence: run it with --gtest_also_run_disabled_tests
// --gtest_filter='QlStructural.*'.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "numerics/ql_built_problems.h"
#include "numerics/ql_units_judge.h"

namespace {

using namespace ql_judge;

// The components of a forest over the ground (0) and the unknowns (1 .. N):
// a constraint joining two components keeps the active normals
// independent; one within a component depends on them.
class Forest {
 public:
  explicit Forest(int n) : parent_(static_cast<std::size_t>(n + 1)) { std::iota(parent_.begin(), parent_.end(), 0); }
  int root(int v) {
    while (parent_[static_cast<std::size_t>(v)] != v)
      v = parent_[static_cast<std::size_t>(v)] =
          parent_[static_cast<std::size_t>(parent_[static_cast<std::size_t>(v)])];
    return v;
  }
  bool join(int a, int b) {
    a = root(a);
    b = root(b);
    if (a == b) return false;
    if (a == 0) std::swap(a, b);  // the ground stays a root
    parent_[static_cast<std::size_t>(a)] = b;
    return true;
  }

 private:
  std::vector<int> parent_;
};

// N from NMIN to NMAX (log-uniform).  Springs of 5-bit mantissas times
// 2^e between each unknown and the next (and, for most, the one after):
// 70 % at the mean 2^E (E = -10 .. 20) times 1 .. 2, the others down to
// 2^-27 (7e-9) of it; ground springs on one unknown in ten (at least one).
// The constraints, in the unknowns' order: ties x(i) = x(j) (j up to four
// further on, each row times 2^r), contacts x(j) - x(i) + g >= 0, pins
// (XL = XU) and lower or upper bounds on the point.  Those that join two
// components of the forest above hold the minimiser (a tie with a
// multiplier of either sign, a contact with one of 0 in half the cases,
// a pin or a bound); the point is one dyadic value 2^F k/256 per
// component (the pinned one at its pin).  Others are added through the
// point without a multiplier: contacts that close a cycle, a contact that
// touches without a force again (times a power of two) or with one
// coefficient off by 2^-10 .. 2^-24 (nearly parallel); and contacts clear
// of the point.
// D = the multipliers' forces - C x*, summed in quadruple precision and
// rounded once.
Built structure(Random& rnd, int nmin, int nmax) {
  const int n = static_cast<int>(std::lround(nmin * std::pow(static_cast<double>(nmax) / nmin, rnd.uniform(0, 1))));
  ProblemBuilder pb(n);
  const int e = rnd.below(31) - 10;
  const auto spring = [&]() {
    const double k = std::ldexp(16 + rnd.below(16), e - 4);
    return rnd.chance(0.7) ? k : std::ldexp(k, -1 - rnd.below(27));
  };
  const auto connect = [&](int i, int j, double k) {
    pb.cc(i, i) += k;
    pb.cc(j, j) += k;
    pb.cc(i, j) -= k;
    pb.cc(j, i) -= k;
  };
  for (int i = 0; i + 1 < n; ++i) {
    connect(i, i + 1, spring());
    if (i + 2 < n && rnd.chance(0.6)) connect(i, i + 2, spring());
  }
  bool grounded = false;
  for (int i = 0; i < n; ++i)
    if (rnd.chance(0.1) || (!grounded && i == n - 1)) {
      pb.cc(i, i) += spring();
      grounded = true;
    }

  // The constraints that hold the point, as a forest.
  struct Edge {
    int kind;  // 0 tie, 1 contact, 2 pin, 3 lower bound, 4 upper bound
    int i, j;
  };
  Forest forest(n), rigid(n);  // every constraint that holds the point; the ties and pins alone
  std::vector<Edge> edges;
  const int tries = n / 3 + rnd.below(n / 3 + 1);
  for (int q = 0; q < tries; ++q) {
    const int kind = rnd.below(5) < 2 ? rnd.below(2) : 2 + rnd.below(3);
    const int i = rnd.below(n);
    const int j = std::min(n - 1, i + 1 + rnd.below(4));
    if (!(kind <= 1 ? (j != i && forest.join(i + 1, j + 1)) : forest.join(i + 1, 0))) continue;
    edges.push_back({kind, i, j});
    if (kind == 0) rigid.join(i + 1, j + 1);
    if (kind == 2) rigid.join(i + 1, 0);
  }
  // One value per component.
  const int f = rnd.below(9) - 4;
  std::vector<double> value(static_cast<std::size_t>(n + 1));
  for (double& v : value) v = std::ldexp(rnd.below(513) - 256, f - 8);
  for (int i = 0; i < n; ++i) pb.x[static_cast<std::size_t>(i)] = value[static_cast<std::size_t>(forest.root(i + 1))];
  for (double& s : pb.size) s = std::ldexp(1.0, f);

  const double force = std::ldexp(1.0, e + f);  // a spring's force at a displacement of the point's size
  const auto multiplier = [&](bool any_sign) {
    return (any_sign ? sign_of(rnd) : 1.0) * std::ldexp(1 + rnd.below(15), -3) * force;
  };
  const auto pair_row = [&](int i, int j, int rexp) {
    std::vector<double> a(static_cast<std::size_t>(n), 0.0);
    a[static_cast<std::size_t>(i)] = -std::ldexp(1.0, rexp);
    a[static_cast<std::size_t>(j)] = std::ldexp(1.0, rexp);
    return a;
  };
  std::vector<std::vector<double>> idle_contacts;  // touching without a force
  for (const Edge& g : edges) {
    switch (g.kind) {
      case 0:
      case 1: {
        const int rexp = rnd.below(9) - 4;
        const std::vector<double> a = pair_row(g.i, g.j, rexp);
        const double u = g.kind == 0 ? multiplier(true) : (rnd.chance(0.5) ? 0.0 : multiplier(false));
        pb.row_through(a, g.kind == 0, std::ldexp(u, -rexp), true);
        if (g.kind == 1 && u == 0.0) idle_contacts.push_back(a);
        break;
      }
      case 2:
        pb.hold(g.i, 2, multiplier(true));
        break;
      default:
        pb.hold(g.i, g.kind == 3 ? 1 : -1, rnd.chance(0.3) ? 0.0 : multiplier(false));
        break;
    }
  }
  // Rows through the point that add nothing, and contacts clear of it.
  // None through the point that the ties and pins alone fix (a copy of a
  // tie, a contact between rigidly joined unknowns): under a change of a
  // unit in the last place of the data such a row cuts the rigid set
  // anywhere, and the exact point jumps.  Copies only of contacts without
  // a force: a copy of one that carries a force, turned by that change,
  // meets it in a kink that can hold the point far off in a soft
  // structure.  The class does not mean to judge either.
  const int extra = rnd.below(n / 4 + 2);
  for (int q = 0; q < extra; ++q) {
    const double t = rnd.uniform(0, 1);
    if (t < 0.35 && !idle_contacts.empty()) {  // the same contact again, times a power of two
      std::vector<double> a =
          idle_contacts[static_cast<std::size_t>(rnd.below(static_cast<int>(idle_contacts.size())))];
      for (double& v : a) v = std::ldexp(v, rnd.below(5) - 2);
      pb.row_through(a, false, 0.0, false);
    } else if (t < 0.6 && !idle_contacts.empty()) {  // nearly parallel: one coefficient off by 2^-10 .. 2^-24
      std::vector<double> a =
          idle_contacts[static_cast<std::size_t>(rnd.below(static_cast<int>(idle_contacts.size())))];
      const double off = std::ldexp(1.0, -10 - rnd.below(15));
      for (double& v : a)
        if (v > 0) v *= 1 + off;
      pb.row_through(a, false, 0.0, false);
    } else {  // a contact between neighbours: touching (closing a cycle) or clear
      const int i = rnd.below(n), j = std::min(n - 1, i + 1 + rnd.below(3));
      if (i == j || rigid.root(i + 1) == rigid.root(j + 1)) continue;
      const int rexp = rnd.below(9) - 4;
      const std::vector<double> a = pair_row(i, j, rexp);
      if (forest.root(i + 1) == forest.root(j + 1))
        pb.row_through(a, false, 0.0, false);
      else
        pb.row_clear(a, std::ldexp(1 + rnd.below(64), f - 6 + rexp));
    }
  }
  for (int i = 0; i < n; ++i) {
    const std::size_t iz = static_cast<std::size_t>(i);
    if (pb.held[iz] != 1 && pb.held[iz] != 2) pb.xl[iz] = -1e10;
    if (pb.held[iz] != -1 && pb.held[iz] != 2) pb.xu[iz] = 1e10;
  }
  return pb.finish();
}

// Many problems of 20 .. 100 unknowns and a few of 100 .. 400.
void structural_classes(int small, int large) {
  judge({"structural n 20..100", 81, small, [](Random& r) { return structure(r, 20, 100); }, false});
  judge({"structural n 100..400", 82, large, [](Random& r) { return structure(r, 100, 400); }, false});
}

TEST(QlStructural, BandedStiffnessWithTiesContactsAndPins) { structural_classes(150, 8); }

TEST(QlStructural, DISABLED_BandedStiffnessWithTiesContactsAndPinsLongRun) { structural_classes(600, 32); }

}  // namespace
