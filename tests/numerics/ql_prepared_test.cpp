// ql_prepared_test.cpp - QL's prepared solves against its cold ones: the
// same solution, multipliers, failure code and message lines, bit for bit,
// for a stiff objective (whose prepared solves leave the flatness test
// out), an ill-conditioned one that still has a minimum, objectives
// without a minimum, with and without the diagonal shift (the flat ones
// must be refused by both), and sparse ones, whose prepared solves sum C
// over its coefficients that are not zero.
#include "numerics/ql_solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "frame/captured_output.h"
#include "numerics/ql_test_support.h"

namespace {

using test_support::unit_lines;

using ql_test::kBig;
using ql_test::kInf;
using ql_test::make_qp;
using ql_test::Qp;

struct PreparedCase {
  std::string name;
  Qp problem;
  int ifail = 0;  // the outcome of both solves
};

void PrintTo(const PreparedCase& c, std::ostream* out) { *out << c.name; }

struct Outcome {
  int ifail = -1;
  std::vector<std::uint64_t> x, u;
  std::vector<std::string> lines;
  std::vector<double> xv;
};

std::vector<std::uint64_t> bits(const std::vector<double>& v) {
  std::vector<std::uint64_t> b(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) std::memcpy(&b[i], &v[i], sizeof(double));
  return b;
}

// The problem of C solved by QL (COLD) or by QL_PREPARE and
// QL_SOLVE_PREPARED, with the message lines of level 10.
Outcome solve(const PreparedCase& c, bool cold) {
  const Qp& q = c.problem;
  const int mnn = q.m + 2 * q.n, lwar = ql_test::minimum_lwar(q.m, q.n, q.m);
  std::vector<double> C = q.C, x(static_cast<std::size_t>(q.n), -7.0), u(static_cast<std::size_t>(mnn), -7.0),
                      war(static_cast<std::size_t>(lwar));
  std::vector<int> iwar(static_cast<std::size_t>(q.n));
  QlPrepared p;
  if (!cold) QL_PREPARE(q.m, q.me, q.m, q.n, q.n, mnn, C, q.A, q.B, q.XL, q.XU, true, lwar, q.n, p);
  Outcome o;
  o.lines = unit_lines([&](int unit) {
    iwar[0] = 1;
    if (cold)
      QL(q.m, q.me, q.m, q.n, q.n, mnn, C, q.D, q.A, q.B, q.XL, q.XU, x, u, unit, o.ifail, 10, war, lwar, iwar, q.n);
    else
      QL_SOLVE_PREPARED(p, q.D, x, u, unit, o.ifail, 10, war, iwar);
  });
  o.x = bits(x);
  o.u = bits(u);
  o.xv = x;
  return o;
}
Outcome cold(const PreparedCase& c) { return solve(c, true); }
Outcome prepared(const PreparedCase& c) { return solve(c, false); }

// 1 + 1e-14 and 1 + 1e-6 as stored: C = [1 1; 1 1 + d] has the single
// small eigenvalue of about d / 2 along (1, -1).
const double kTiny = (1.0 + 1e-14) - 1.0;
const double kSmall = (1.0 + 1e-6) - 1.0;

std::vector<PreparedCase> prepared_cases() {
  const std::vector<double> free2{-kBig, -kBig}, free2u{kBig, kBig}, open2{-kInf, -kInf}, open2u{kInf, kInf};
  // Six layers pressed onto each other (rows x(l+1) - x(l) >= 0) and an
  // axial unknown coupled to each: 19 of C's 49 coefficients are not zero,
  // so that the prepared solves sum C over its pattern alone.
  std::vector<double> layers(49, 0.0), layers_d(7), rows(5 * 7, 0.0);
  for (int l = 0; l < 6; ++l) {
    layers[static_cast<std::size_t>(l * 7 + l)] = 2.0 + 0.5 * l;
    layers[static_cast<std::size_t>(l * 7 + 6)] = layers[static_cast<std::size_t>(6 * 7 + l)] = 0.3;
    layers_d[static_cast<std::size_t>(l)] = l < 3 ? -(3.0 - l) : -2.0 * l;
  }
  layers[48] = 6.0;
  layers_d[6] = 1.0;
  for (int l = 0; l < 5; ++l) {
    rows[static_cast<std::size_t>(l * 7 + l)] = -1.0;
    rows[static_cast<std::size_t>(l * 7 + l + 1)] = 1.0;
  }
  const std::vector<double> free7(7, -kBig), free7u(7, kBig), zero5(5, 0.0);
  // The same layers with an unknown that C does not touch (a row of the
  // pattern without a coefficient), loaded towards its lower bound and
  // held there.
  std::vector<double> untouched = layers;
  for (int l = 0; l < 6; ++l)
    untouched[static_cast<std::size_t>(l * 7 + 6)] = untouched[static_cast<std::size_t>(6 * 7 + l)] = 0.0;
  untouched[48] = 0.0;
  std::vector<double> held_l = free7, held_u = free7u;
  held_l[6] = -2.0;
  held_u[6] = 3.0;
  return {
      // Stiff: the row x1 + x2 - 1 >= 0 active at the minimiser.
      {"StiffWithAnActiveRow", make_qp(2, 0, {4, 1, 1, 3}, {-1, -2}, {1, 1}, {-1}, free2, free2u), QL_SOLVED},
      {"StiffBoundsOnly",
       make_qp(3, 0, {2, 0.5, 0, 0.5, 2, 0.5, 0, 0.5, 2}, {4, -4, 1}, {}, {}, {-1, -1, -1}, {1, 1, 1}), QL_SOLVED},
      // Condition 4e6: a minimum at x2 = 2 / d, found by both.
      {"IllConditionedWithAMinimum", make_qp(2, 0, {1, 1, 1, 1 + kSmall}, {1, -1}, {}, {}, free2, free2u),
       QL_SOLVED},
      // Condition 4e14 without a shift (its last pivot, 1e-14, is above
      // the factorisation's limit) and without bounds: the point along
      // (1, -1) is flat.
      {"FlatWithoutAShift", make_qp(2, 0, {1, 1, 1, 1 + kTiny}, {1, -1}, {}, {}, open2, open2u), QL_NO_MINIMUM},
      // An unknown without stiffness, pushed by its load without a bound:
      // shifted, flat.
      {"FlatWithAShift",
       make_qp(2, 0, {0, 0, 0, 997}, {-199.88424003244185, -234.1242893544231}, {}, {}, open2, open2u),
       QL_NO_MINIMUM},
      {"SparseLayersPressedTogether", make_qp(7, 0, layers, layers_d, rows, zero5, free7, free7u), QL_SOLVED},
      {"SparseWithAnUntouchedUnknownOnItsBound", make_qp(7, 0, untouched, layers_d, rows, zero5, held_l, held_u),
       QL_SOLVED},
  };
}

class QlPrepared_ : public testing::TestWithParam<PreparedCase> {};

TEST_P(QlPrepared_, SameAsColdSolve) {
  const PreparedCase& c = GetParam();
  const Outcome a = cold(c), b = prepared(c);
  EXPECT_EQ(a.ifail, c.ifail);
  EXPECT_EQ(b.ifail, a.ifail);
  EXPECT_EQ(b.x, a.x);
  EXPECT_EQ(b.u, a.u);
  EXPECT_EQ(b.lines, a.lines);
}

INSTANTIATE_TEST_SUITE_P(QlPrepared, QlPrepared_, testing::ValuesIn(prepared_cases()),
                         [](const testing::TestParamInfo<PreparedCase>& info) { return info.param.name; });

// The solutions of the solved cases, worked by hand.
TEST(QlPrepared, SolutionsOfTheSolvedCases) {
  const std::vector<PreparedCase> cases = prepared_cases();
  // Stiff with a row: the unconstrained minimiser (1, 7) / 11 has
  // x1 + x2 = 8/11 < 1, so the row is active.  On x1 + x2 = 1 both
  // components of C x + D equal the multiplier: 4 x1 + x2 - 1 =
  // x1 + 3 x2 - 2, so 3 x1 - 2 x2 + 1 = 0: x1 = 1/5, x2 = 4/5 (multiplier
  // 3/5 > 0).
  const Outcome s = prepared(cases[0]);
  ASSERT_EQ(s.ifail, QL_SOLVED);
  EXPECT_NEAR(s.xv[0], 0.2, 1e-15);
  EXPECT_NEAR(s.xv[1], 0.8, 1e-15);
  // Bounds only: x1 on its lower bound, x2 on its upper, x3 free from
  // 0.5 x2 + 2 x3 + 1 = 0: x3 = -0.75.  The gradient C x + D there is
  // (2.5, -2.875, 0): each bound pushes the right way.
  const Outcome b = prepared(cases[1]);
  ASSERT_EQ(b.ifail, QL_SOLVED);
  EXPECT_EQ(b.xv[0], -1.0);
  EXPECT_EQ(b.xv[1], 1.0);
  EXPECT_NEAR(b.xv[2], -0.75, 1e-15);
  // Ill-conditioned: x1 + x2 = -1 and x1 + (1 + d) x2 = 1, so x2 = 2 / d,
  // x1 = -1 - x2, to the condition (4e6) times the rounding.
  const Outcome i = prepared(cases[2]);
  ASSERT_EQ(i.ifail, QL_SOLVED);
  const double x2 = 2.0 / kSmall;
  EXPECT_NEAR(i.xv[1], x2, 1e-8 * x2);
  EXPECT_NEAR(i.xv[0], -1.0 - x2, 1e-8 * x2);
}

}  // namespace
