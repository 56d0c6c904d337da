// ql_work_space_test.cpp - QL's result is a function of its problem alone:
// whatever its work arrays WAR and IWAR (beyond IWAR(1)) and its outputs X
// and U hold when it is called (zeros, the leftovers of other problems,
// NaN, huge values), the same problem gives the same X, U, IFAIL and active
// set, bit for bit.  The re-solution of a fatigue load case relies on it
// when it writes a level solved before from its memory instead of solving
// it again.
//
// The problems: a layered system like the program's (a radial unknown per
// layer and the shared axial and twist unknowns, one interface row per
// pair of layers, some pressed shut by the loads), under loads that close
// different sets of interfaces; the same with a held unknown (an equality
// row); and a semi-definite objective that QL shifts, with a bound that
// holds.
#include "numerics/ql_solver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double kBig = 1e10;  // the "no bound" of the program's callers

struct Qp {
  int n = 0, m = 0, me = 0;
  std::vector<double> C, A, B, XL, XU;  // C n x n, A m x n, by columns
};

// NL layers: unknowns 1 .. NL radial, NL + 1 axial, NL + 2 twist; interface
// rows u(l+1) - u(l) >= 0, behind ME equality rows that hold the twist.
Qp layered(int nl, int me) {
  Qp p;
  p.n = nl + 2;
  p.me = me;
  p.m = me + nl - 1;
  const auto n = static_cast<std::size_t>(p.n), m = static_cast<std::size_t>(p.m);
  p.C.assign(n * n, 0.0);
  const auto c = [&](int i, int j) -> double& { return p.C[static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(j - 1) * n]; };
  const int ax = nl + 1, tw = nl + 2;
  for (int l = 1; l <= nl; ++l) {
    c(l, l) += 2.0 + 0.5 * (l % 3);
    c(ax, ax) += 1.0 + 0.1 * l;
    c(tw, tw) += 0.7;
    c(l, ax) += 0.3;
    c(ax, l) += 0.3;
    c(l, tw) += 0.1;
    c(tw, l) += 0.1;
  }
  p.A.assign(m * n, 0.0);
  p.B.assign(m, 0.0);
  const auto a = [&](int j, int i) -> double& { return p.A[static_cast<std::size_t>(j - 1) + static_cast<std::size_t>(i - 1) * m]; };
  if (me == 1) a(1, tw) = 1.0;
  for (int k = 1; k <= nl - 1; ++k) {
    a(me + k, k) = -1.0;
    a(me + k, k + 1) = 1.0;
  }
  p.XL.assign(n, -kBig);
  p.XU.assign(n, kBig);
  return p;
}

// Two unknowns, C = [1 1; 1 1] (semi-definite: QL adds a diagonal shift),
// no rows, x(2) <= 0.5.  Under D = (-1, -2) the objective falls along
// (-1, 1) until the bound holds it: x = (0.5, 0.5), the bound's multiplier
// 1.
Qp semi_definite() {
  Qp p;
  p.n = 2;
  p.C = {1.0, 1.0, 1.0, 1.0};
  p.XL = {-kBig, -kBig};
  p.XU = {kBig, 0.5};
  return p;
}

// Loads: the inner layers pushed outward with a load falling with the
// layer (so that they press on each other), the outer ones with a rising
// one, scaled by S, and an axial load T.
std::vector<double> loads(const Qp& p, double s, double t) {
  std::vector<double> d(static_cast<std::size_t>(p.n), 0.0);
  const int nl = p.n - 2;
  for (int l = 1; l <= nl; ++l) d[static_cast<std::size_t>(l - 1)] = -s * (l <= nl / 2 ? nl - l : 2 * l);
  d[static_cast<std::size_t>(nl)] = -t;
  d[static_cast<std::size_t>(nl + 1)] = -0.3 * t;
  return d;
}

struct Work {
  std::vector<double> x, u, war;
  std::vector<int> iwar;
};

Work work_for(const Qp& p, double fill_double, int fill_int) {
  const int lwar = p.m + 1 + (3 * p.n * p.n) / 2 + 10 * p.n + p.m;
  Work w;
  w.x.assign(static_cast<std::size_t>(p.n), fill_double);
  w.u.assign(static_cast<std::size_t>(p.m + 2 * p.n), fill_double);
  w.war.assign(static_cast<std::size_t>(lwar), fill_double);
  w.iwar.assign(static_cast<std::size_t>(p.n), fill_int);
  return w;
}

// What one solve gives: the completion code, X and U.
struct Result {
  int ifail = -99;
  std::vector<double> x, u;
};

Result solve(const Qp& p, const std::vector<double>& d, Work& w) {
  std::vector<double> c = p.C;
  Result r;
  w.iwar[0] = 1;
  QL(p.m, p.me, p.m, p.n, p.n, p.m + 2 * p.n, c, d, p.A, p.B, p.XL, p.XU, w.x, w.u, 0, r.ifail, 0, w.war,
     static_cast<int>(w.war.size()), w.iwar, p.n);
  r.x = w.x;
  r.u = w.u;
  return r;
}

bool same_bits(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

struct Case {
  const char* name;
  Qp problem;
  std::vector<std::vector<double>> loads;  // the first is the one compared
};

TEST(QlWorkSpace, SameProblemSameResultWhateverTheWorkArraysHeld) {
  const Qp plain = layered(8, 0), held = layered(8, 1), shifted = semi_definite();
  const Case cases[] = {
      {"layered", plain, {loads(plain, 1.0, 10.0), loads(plain, -0.5, 3.0), loads(plain, 2.0, -40.0)}},
      {"layered, twist held", held, {loads(held, 1.0, 10.0), loads(held, 0.2, 0.0), loads(held, -1.0, 5.0)}},
      {"semi-definite, bound active", shifted, {{-1.0, -2.0}, {1.0, -3.0}, {0.0, 2.0}}},
  };
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Work fresh = work_for(c.problem, 0.0, 0);
    const Result reference = solve(c.problem, c.loads[0], fresh);
    ASSERT_EQ(reference.ifail, 0);
    // Some row or bound holds with a multiplier: the active-set steps run.
    int held_rows = 0;
    for (double v : reference.u) held_rows += v != 0.0 ? 1 : 0;
    EXPECT_GT(held_rows, 0);
    // The first load after each of the others, in the same work arrays.
    Work reused = work_for(c.problem, 0.0, 0);
    for (std::size_t k = 1; k < c.loads.size(); ++k) {
      ASSERT_EQ(solve(c.problem, c.loads[k], reused).ifail, 0) << "load " << k;
      const Result again = solve(c.problem, c.loads[0], reused);
      EXPECT_EQ(again.ifail, reference.ifail);
      EXPECT_TRUE(same_bits(again.x, reference.x)) << "after load " << k;
      EXPECT_TRUE(same_bits(again.u, reference.u)) << "after load " << k;
    }
    // Work arrays filled with values no solve leaves there.
    for (const double fill : {kNaN, -1e300, 7.5}) {
      Work odd = work_for(c.problem, fill, 12345);
      const Result again = solve(c.problem, c.loads[0], odd);
      EXPECT_EQ(again.ifail, reference.ifail);
      EXPECT_TRUE(same_bits(again.x, reference.x)) << "filled with " << fill;
      EXPECT_TRUE(same_bits(again.u, reference.u)) << "filled with " << fill;
    }
  }
}

}  // namespace
