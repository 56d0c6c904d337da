// ql_solver_test.cpp - the quadratic programming solver QL: reference
// problems with known solutions, failure codes and their message lines,
// the work-array checks, the diagonal shift of an indefinite objective, the
// supplied-factor mode, a chain of interface rows with a closed-form
// solution, a randomised comparison with a brute-force solution of the
// optimality conditions over every candidate active set, larger random
// problems checked against the optimality conditions themselves, and rows
// that depend on others only to rounding: cut-down cases with exact
// solutions, random badly conditioned problems with interface-like rows
// that close cycles, scaled copies of an equality, random degenerate
// problems at every scale of C and D (solutions exactly 0, active
// constraints with zero multipliers), held unknowns whose units make them
// small against the others and unknowns without stiffness of their own,
// and the failure code and message of a point that misses the optimality
// conditions, with the check of those conditions also applied alone to
// supplied points.
//
// Every successful solve is also checked without an oracle, against the
// size of the whole problem: feasibility, stationarity, sign of the
// inequality multipliers and complementarity.
#include "frame/case_printing.h"
#include "numerics/ql_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "frame/captured_output.h"
#include "numerics/ql_active_set.h"
#include "numerics/ql_certify.h"
#include "numerics/ql_test_support.h"

namespace {

using test_cases::PrintTo;
using namespace ql_test;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kEps = std::numeric_limits<double>::epsilon();

// The check of QL applied alone to the point X with the constraints
// ACTIVE (numbered as U) and their MULTIPLIERS, for the problem P as given
// (every scale 1).
QlMiss certify_point(const Qp& p, const std::vector<double>& x, const std::vector<int>& active,
                     std::vector<double> multipliers) {
  std::vector<double> g(static_cast<std::size_t>(p.n), -7.0), h(g), saved(g);
  std::vector<double> cb(p.B), scales(static_cast<std::size_t>(p.n) + 1, 1.0);
  for (double& v : cb) v = -v;
  const QlProblem problem(p.m, p.me, p.m, p.n, p.n, true, p.C, p.A, cb, p.D, p.XL, p.XU, scales.data(), 1.0);
  return ql_certify(problem, x, static_cast<int>(active.size()), active, multipliers, g, h, saved, {});
}

// The optimality conditions of a solution, checked without an oracle, each
// against the size of the whole problem and with no absolute floor, so
// that TOL means the same at every scale of C and D:
// - stationarity: |C x + D - sum U(j) A(j,.) - U(M+i) e_i + U(M+N+i) e_i|
//   against S = |C| |x| + |D| + sum |U(j)| |A(j,.)| + sum of the bound
//   multipliers (maximum norms, |C| the largest row sum of magnitudes);
// - feasibility of a row or bound against |a|_1 X + |b|, where
//   X = |x| + S / |C| is the size of a displacement of the problem;
// - every inequality and bound multiplier not negative;
// - complementarity: each inequality and bound either met as an equality
//   against its scale, or its multiplier times its normal zero against S.
testing::AssertionResult satisfies_kkt(const Qp& p, const std::vector<double>& x, const std::vector<double>& u,
                                       double tol) {
  const int n = p.n, m = p.m;
  const auto at = [](int k) { return static_cast<std::size_t>(k - 1); };
  double xnorm = 0.0, cnorm = 0.0, dnorm = 0.0, unorm = 0.0;
  std::vector<double> amax(at(m + 1), 0.0);
  for (int i = 1; i <= n; ++i) {
    xnorm = std::max(xnorm, std::fabs(x[at(i)]));
    dnorm = std::max(dnorm, std::fabs(p.D[at(i)]));
    double row = 0.0;
    for (int k = 1; k <= n; ++k) row += std::fabs(p.c(i, k));
    cnorm = std::max(cnorm, row);
    unorm += std::fabs(u[at(m + i)]) + std::fabs(u[at(m + n + i)]);
  }
  for (int j = 1; j <= m; ++j) {
    for (int i = 1; i <= n; ++i) amax[at(j)] = std::max(amax[at(j)], std::fabs(p.a(j, i)));
    unorm += std::fabs(u[at(j)]) * amax[at(j)];
  }
  const double s = cnorm * xnorm + dnorm + unorm;
  const double size_x = xnorm + s / cnorm;
  // Met as an equality to TOL, or a multiplier of U times a normal of
  // largest entry NORM that is zero to TOL.
  const auto complementary = [&](double slack, double scale, double multiplier, double norm) {
    return std::fabs(slack) <= tol * scale || std::fabs(multiplier) * norm <= tol * s;
  };
  for (int j = 1; j <= m; ++j) {
    double r = p.B[at(j)], norm = 0.0;
    for (int i = 1; i <= n; ++i) {
      r += p.a(j, i) * x[at(i)];
      norm += std::fabs(p.a(j, i));
    }
    const double scale = norm * size_x + std::fabs(p.B[at(j)]);
    const double uj = u[at(j)];
    if (j <= p.me && !(std::fabs(r) <= tol * scale))
      return testing::AssertionFailure() << "equality " << j << " violated by " << r;
    if (j > p.me) {
      if (!(r >= -tol * scale)) return testing::AssertionFailure() << "inequality " << j << " violated by " << r;
      if (!(uj >= 0.0)) return testing::AssertionFailure() << "inequality " << j << " has multiplier " << uj;
      if (!complementary(r, scale, uj, amax[at(j)]))
        return testing::AssertionFailure() << "inequality " << j << ": multiplier " << uj << " with slack " << r;
    }
  }
  for (int i = 1; i <= n; ++i) {
    const double xi = x[at(i)];
    const double xl = p.XL[at(i)], xu = p.XU[at(i)];
    const double ul = u[at(m + i)], uu = u[at(m + n + i)];
    const double sl = size_x + std::fabs(xl), su = size_x + std::fabs(xu);
    if (!(xi >= xl - tol * sl) || !(xi <= xu + tol * su))
      return testing::AssertionFailure() << "x(" << i << ") = " << xi << " outside " << xl << " .. " << xu;
    if (!(ul >= 0.0) || !(uu >= 0.0))
      return testing::AssertionFailure() << "bound multipliers of x(" << i << "): " << ul << ", " << uu;
    if (!complementary(xi - xl, sl, ul, 1.0) || !complementary(xu - xi, su, uu, 1.0))
      return testing::AssertionFailure() << "bound of x(" << i << ") not complementary";
  }
  // Stationarity: C x + D = sum U(j) A(j,.) + U(M+i) e_i - U(M+N+i) e_i.
  for (int i = 1; i <= n; ++i) {
    double g = p.D[at(i)];
    for (int k = 1; k <= n; ++k) g += p.c(i, k) * x[at(k)];
    for (int j = 1; j <= m; ++j) g -= u[at(j)] * p.a(j, i);
    g -= u[at(m + i)];
    g += u[at(m + n + i)];
    if (!(std::fabs(g) <= tol * s))
      return testing::AssertionFailure() << "stationarity residual " << g << " in component " << i << " of "
                                         << s;
  }
  return testing::AssertionSuccess();
}

// ---------------------------------------------------------------------------
// Reference problems
// ---------------------------------------------------------------------------

struct Reference {
  const char* name;
  Qp problem;
  std::vector<double> x;
  std::vector<double> u;  // all M + 2N multipliers; empty: not unique, not compared
};

std::vector<Reference> reference_problems() {
  const double b = kBig;
  std::vector<Reference> refs;
  // Nocedal and Wright, Numerical Optimization, example 16.4:
  // (x1 - 1)^2 + (x2 - 2.5)^2, three general inequalities and x >= 0.
  refs.push_back({"NocedalWright16_4",
                  make_qp(2, 0, {2, 0, 0, 2}, {-2, -5}, {1, -2, -1, -2, -1, 2}, {2, 6, 2}, {0, 0}, {b, b}),
                  {1.4, 1.7},
                  {0.8, 0, 0, 0, 0, 0, 0}});
  // Hock-Schittkowski 21: 0.01 x1^2 + x2^2 - 100, 10 x1 - x2 >= 10, bounds;
  // the lower bound of x1 is active.
  refs.push_back({"HockSchittkowski21",
                  make_qp(2, 0, {0.02, 0, 0, 2}, {0, 0}, {10, -1}, {-10}, {2, -50}, {50, 50}),
                  {2, 0},
                  {0, 0.04, 0, 0, 0}});
  // Hock-Schittkowski 35.
  refs.push_back({"HockSchittkowski35",
                  make_qp(3, 0, {4, 2, 2, 2, 4, 0, 2, 0, 2}, {-8, -6, -4}, {-1, -1, -2}, {3}, {0, 0, 0}, {b, b, b}),
                  {4.0 / 3.0, 7.0 / 9.0, 4.0 / 9.0},
                  {2.0 / 9.0, 0, 0, 0, 0, 0, 0}});
  // Hock-Schittkowski 76: the first constraint and the lower bound of x3
  // are active.
  refs.push_back({"HockSchittkowski76",
                  make_qp(4, 0, {2, 0, -1, 0, 0, 1, 0, 0, -1, 0, 2, 1, 0, 0, 1, 1}, {-1, -3, 1, -1},
                          {-1, -2, -1, -1, -3, -1, -2, 1, 0, 1, 4, 0}, {5, 4, -1.5}, {0, 0, 0, 0}, {b, b, b, b}),
                  {3.0 / 11.0, 23.0 / 11.0, 0, 6.0 / 11.0},
                  {5.0 / 11.0, 0, 0, 0, 0, 19.0 / 11.0, 0, 0, 0, 0, 0}});
  // |x|^2 with x1 + x2 + x3 = 3 and x1 - x2 = -1: x = A'(AA')^-1 b; the
  // second equality has a negative multiplier.
  refs.push_back({"TwoEqualities",
                  make_qp(3, 2, {2, 0, 0, 0, 2, 0, 0, 0, 2}, {0, 0, 0}, {1, 1, 1, 1, -1, 0}, {-3, 1}, {-b, -b, -b},
                          {b, b, b}),
                  {0.5, 1.5, 1.0},
                  {2, -1, 0, 0, 0, 0, 0, 0}});
  // An equality, an inequality and an upper bound together: |x|^2/2 with
  // x1 - x2 = 1, x1 + x3 >= 2 and x3 <= 0.25, all active.  With e, t, v the
  // multipliers, x = e (1,-1,0) + t (1,0,1) - v (0,0,1); the three active
  // constraints give 2e + t = 1, e + 2t - v = 2, t - v = 0.25, so
  // e = -0.75, t = 2.5, v = 2.25 and x = (1.75, 0.75, 0.25).
  refs.push_back({"EqualityInequalityBound",
                  make_qp(3, 1, {1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0}, {1, -1, 0, 1, 0, 1}, {-1, -2}, {-b, -b, -b},
                          {b, b, 0.25}),
                  {1.75, 0.75, 0.25},
                  {-0.75, 2.5, 0, 0, 0, 0, 0, 2.25}});
  // Two bodies on springs 3 and 1; the outer one (u2) is pushed inwards by
  // 8 onto the inner one: common displacement -8/4, contact force 8*3/4.
  refs.push_back({"TwoBodyContact",
                  make_qp(2, 0, {3, 0, 0, 1}, {0, 8}, {-1, 1}, {0}, {-b, -b}, {b, b}),
                  {-2, -2},
                  {6, 0, 0, 0, 0}});
  // The same bodies pulled apart: no contact, no contact force.
  refs.push_back({"TwoBodySeparated",
                  make_qp(2, 0, {3, 0, 0, 1}, {0, -8}, {-1, 1}, {0}, {-b, -b}, {b, b}),
                  {0, 8},
                  {0, 0, 0, 0, 0}});
  // A zero row with B >= 0 is always satisfied and ignored.
  refs.push_back({"ZeroRowIgnored",
                  make_qp(2, 0, {1, 0, 0, 1}, {-1, -1}, {0, 0}, {0.5}, {-b, -b}, {b, b}),
                  {1, 1},
                  {0, 0, 0, 0, 0}});
  // Row 1 of example 16.4 given twice: the earlier row takes the multiplier.
  refs.push_back({"DuplicatedInequality",
                  make_qp(2, 0, {2, 0, 0, 2}, {-2, -5}, {1, -2, 1, -2, -1, -2, -1, 2}, {2, 2, 6, 2}, {0, 0}, {b, b}),
                  {1.4, 1.7},
                  {0.8, 0, 0, 0, 0, 0, 0, 0}});
  // x1 + x2 = 1 given twice.
  refs.push_back({"DuplicatedEquality",
                  make_qp(2, 2, {1, 0, 0, 1}, {0, 0}, {1, 1, 1, 1}, {-1, -1}, {-b, -b}, {b, b}),
                  {0.5, 0.5},
                  {0.5, 0, 0, 0, 0, 0}});
  // Three constraints through the minimiser (1, 1) of |x|^2/2 over
  // x1 >= 1, x2 >= 1, x1 + x2 >= 2: the multipliers are not unique.
  refs.push_back({"DegenerateVertex",
                  make_qp(2, 0, {1, 0, 0, 1}, {0, 0}, {1, 0, 0, 1, 1, 1}, {-1, -1, -2}, {-b, -b}, {b, b}),
                  {1, 1},
                  {}});
  // The same vertex once more with the lower bounds x >= 1 as well.
  refs.push_back({"DegenerateVertexWithBounds",
                  make_qp(2, 0, {1, 0, 0, 1}, {0, 0}, {1, 0, 0, 1, 1, 1}, {-1, -1, -2}, {1, 1}, {b, b}),
                  {1, 1},
                  {}});
  // No constraints: x solves C x = -D, all multipliers 0.
  refs.push_back({"Unconstrained",
                  make_qp(2, 0, {4, 1, 1, 3}, {-1, -2}, {}, {}, {-b, -b}, {b, b}),
                  {1.0 / 11.0, 7.0 / 11.0},
                  {0, 0, 0, 0}});
  return refs;
}

class QlReference : public testing::TestWithParam<Reference> {};

TEST_P(QlReference, SolutionMultipliersAndStatus) {
  const Reference& ref = GetParam();
  const QlRun r = run_ql(ref.problem);
  ASSERT_EQ(r.ifail, 0);
  for (std::size_t i = 0; i < ref.x.size(); ++i) EXPECT_NEAR(r.x[i], ref.x[i], 1e-12) << "x(" << i + 1 << ")";
  for (std::size_t k = 0; k < ref.u.size(); ++k) EXPECT_NEAR(r.u[k], ref.u[k], 1e-12) << "U(" << k + 1 << ")";
  EXPECT_TRUE(satisfies_kkt(ref.problem, r.x, r.u, 1e-12));
  EXPECT_EQ(r.c_after, ref.problem.C);  // a positive definite C comes back unchanged
}

INSTANTIATE_TEST_SUITE_P(Table, QlReference, testing::ValuesIn(reference_problems()),
                         [](const testing::TestParamInfo<Reference>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Infeasible problems and their messages
// ---------------------------------------------------------------------------

TEST(QlInconsistent, ContradictoryRowsListTheActiveConstraint) {
  // x1 >= 1 and -x1 >= 0: row 2 conflicts with the active row 1.
  const Qp p = make_qp(2, 0, {1, 0, 0, 1}, {0, 0}, {1, 0, -1, 0}, {-1, 0}, {-kBig, -kBig}, {kBig, kBig});
  QlRun r;
  const auto lines = test_support::unit_lines([&](int unit) { r = run_ql(p, unit, 10); });
  EXPECT_EQ(r.ifail, 12);
  EXPECT_EQ(lines, (std::vector<std::string>{"", "        ***QL: CONSTRAINT     2 NOT CONSISTENT TO ",
                                             std::string(14, ' ') + "1"}));
  EXPECT_EQ(r.iwar[0], 1);
  EXPECT_EQ(r.u, filled(6, -7.0));  // U is not written
}

TEST(QlInconsistent, ActiveListTenIndicesPerLine) {
  // x(i) = 0 for i = 1 .. 12 (equalities 1 .. 12, taken in index order
  // from x = 1) leave no room for row 13, sum x >= 1.
  const int n = 12;
  std::vector<double> c(static_cast<std::size_t>(n * n), 0.0), a, b(static_cast<std::size_t>(n), 0.0);
  for (int i = 0; i < n; ++i) c[static_cast<std::size_t>(i * n + i)] = 1.0;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) a.push_back(i == j ? 1.0 : 0.0);
  for (int i = 0; i < n; ++i) a.push_back(1.0);
  b.push_back(-1.0);
  const Qp p = make_qp(n, n, c, filled(n, -1.0), a, b, filled(n, -kBig), filled(n, kBig));
  QlRun r;
  const auto lines = test_support::unit_lines([&](int unit) { r = run_ql(p, unit, 10); });
  EXPECT_EQ(r.ifail, 23);
  EXPECT_EQ(lines, (std::vector<std::string>{"", "        ***QL: CONSTRAINT    13 NOT CONSISTENT TO ",
                                             "              1    2    3    4    5    6    7    8    9   10",
                                             "             11   12"}));
}

TEST(QlInconsistent, ZeroRows) {
  struct Case {
    const char* name;
    int me;
    double b;
    int ifail;
  };
  const Case cases[] = {
      {"inequality with B < 0", 0, -0.5, 11},
      {"equality with B > 0", 1, 0.5, 11},
      {"equality with B < 0", 1, -0.5, 11},
      {"equality with B = 0", 1, 0.0, 0},
      {"inequality with B = 0", 0, 0.0, 0},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    const Qp p = make_qp(2, cs.me, {1, 0, 0, 1}, {-1, -1}, {0, 0}, {cs.b}, {-kBig, -kBig}, {kBig, kBig});
    QlRun r;
    const auto lines = test_support::unit_lines([&](int unit) { r = run_ql(p, unit, 10, 3.5); });
    EXPECT_EQ(r.ifail, cs.ifail);
    if (cs.ifail != 0) {
      EXPECT_EQ(r.x, filled(2, 3.5));  // X untouched
      EXPECT_TRUE(lines.empty());      // nothing active: no message
    } else {
      EXPECT_EQ(r.x, (std::vector<double>{1, 1}));
    }
  }
}

TEST(QlInconsistent, CrossedBoundsAreNotASolution) {
  // XL(2) > XU(2): the upper bound M+N+2 = 5 conflicts with the lower M+2 = 3.
  const Qp p = make_qp(2, 0, {1, 0, 0, 1}, {-1, -1}, {1, 1}, {0}, {-kBig, 2}, {kBig, 1});
  QlRun r;
  const auto lines = test_support::unit_lines([&](int unit) { r = run_ql(p, unit, 10); });
  EXPECT_EQ(r.ifail, 15);
  EXPECT_EQ(lines, (std::vector<std::string>{"", "        ***QL: CONSTRAINT     5 NOT CONSISTENT TO ",
                                             std::string(14, ' ') + "3"}));
}

// ---------------------------------------------------------------------------
// Dependent constraints (problems found by the randomised test below)
// ---------------------------------------------------------------------------

// Rows 5 and 6 are exact opposites, a'x >= 0.175 and a'x <= -0.411.  When
// row 5 arrives, rows 3 and 6 are active; row 5 depends on row 6 alone, and
// the rounding noise in its coefficient on row 3 must not let row 3 be
// dropped (that drop left a denominator of 5e-17 and multipliers of 1e32).
TEST(QlDependentConstraints, OppositeRowsAreInconsistent) {
  Qp p;
  p.n = 3;
  p.m = 6;
  p.me = 1;
  p.C = {1.7381971438377808, 1.3059045097160047, 0.29105181980243239, 1.3059045097160047, 2.0421679885147372,
         -0.03572624844789779, 0.29105181980243239, -0.03572624844789779, 1.6045384361461332};
  p.D = {-2.5978826944331561, -2.4341222994404106, -0.42442464866338003};
  p.A = {0.33092528379707442, -0.88974161334402435, -0.84835736038849174, -0.020673294807866505,
         0.74631081092198648, -0.74631081092198648, 0.075921095684864381, 0.76125699718896978,
         -0.14729274068957166, -0.16199125325360142, 0.64443706956496105, -0.64443706956496105,
         -0.61074672116171835, -0.95516145464335422, -0.017510531209208979, 0.43195253633258246,
         -0.80575544935868582, 0.80575544935868582};
  p.B = {0.36236850119362141, 0.29468258696740884, -0.36123768717357385, -0.055889068484726745,
         -0.17527104169208108, -0.41141779184690797};
  p.XL = {-0.82846464168307388, -kBig, 0.067434559899795632};
  p.XU = {kBig, kBig, 0.72498795610473155};
  QlRun r;
  const auto lines = test_support::unit_lines([&](int unit) { r = run_ql(p, unit, 10); });
  EXPECT_EQ(r.ifail, 15);
  EXPECT_EQ(lines, (std::vector<std::string>{"", "        ***QL: CONSTRAINT     5 NOT CONSISTENT TO ",
                                             "              3    6"}));
}

// Equality rows 2 and 3 are the same row.  Row 3 is selected with a
// violation of 1.2e-15; it depends on row 2 alone, and noise coefficients
// on the active bound must not drop that bound (which gave x off by 6 and
// multipliers of 1e17 as a solution).  The refinement pass then finds
// nothing violated.  Expected x from the brute force of the KKT conditions.
TEST(QlDependentConstraints, DuplicatedEqualityRows) {
  Qp p;
  p.n = 5;
  p.m = 3;
  p.me = 3;
  p.C = {1.7889275580773392,  1.3614863477142085,   -0.16360517030855204, 0.38073325436681621,  0.80962270933880698,
         1.3614863477142085,  2.300208893923811,    -0.45213736822754086, 0.73548919264156953,  1.0367639556776098,
         -0.16360517030855204, -0.45213736822754086, 1.9528965181963396,   0.0073800812929237028, -0.6440009355274382,
         0.38073325436681621, 0.73548919264156953,  0.0073800812929237028, 1.6613701148078228,  0.51628160944039125,
         0.80962270933880698, 1.0367639556776098,   -0.6440009355274382,  0.51628160944039125,  2.6429657178167565};
  p.D = {-2.9349915490553773, -0.070880679831021531, -2.5831177317443226, 0.35892314187706775, -1.4683291595235646};
  p.A = {0.80768959360155201,  0.85479447804914321,  0.85479447804914321,  -0.70471277582418179, -0.13764735953308249,
         -0.13764735953308249, -0.69958628547104063, -0.35313058900959282, -0.35313058900959282, -0.37165166455035314,
         -0.52404795575064633, -0.52404795575064633, 0.17239515635990954,  -0.066560520711952842, -0.066560520711952842};
  p.B = {1.1574576421580305, 0.87348789849406105, 0.87348789849406105};
  p.XL = {-kBig, 0.42356288892501337, -kBig, -kBig, -0.30342524722776087};
  p.XU = {kBig, kBig, 0.537888797259508, kBig, kBig};
  const QlRun r = run_ql(p);
  ASSERT_EQ(r.ifail, 0);
  const std::vector<double> expected = {-0.45811313871951742, 0.5260404927832345, 0.537888797259508,
                                        0.35227075704690208, 0.52486780576546932};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(r.x[i], expected[i], 1e-12) << "x(" << i + 1 << ")";
  EXPECT_TRUE(satisfies_kkt(p, r.x, r.u, 1e-12));
}

// An equality row given again at another scale (as an equality or as an
// inequality): its copy is met wherever the row is, to the rounding of the
// point.  C = v v' with v = (3, -2, -2, 3) (rank 1), rows 3 .. 6 closing a
// vertex in the box: the minimiser is x = (0, 1, -1, 2) with rows 3 and 6
// active (multipliers 2 and 2), objective -34.  Taking the copy in as a
// violated row and dropping an active one for it, on its coefficient of
// rounding noise, gave multipliers of 1e16 that cancel in stationarity and
// x off by up to 0.64 (objective -28.1) with IFAIL 0.
TEST(QlDependentConstraints, RowGivenAgainAtAnotherScale) {
  for (const int me : {1, 2}) {
    for (const double k : {10.0, 3.0, 0.1, 7.0, 1000.0, 0.001}) {
      SCOPED_TRACE(testing::Message() << "ME " << me << ", copy times " << k);
      const std::vector<double> v = {3, -2, -2, 3};
      std::vector<double> c;
      for (const double vi : v)
        for (const double vj : v) c.push_back(vi * vj);
      const Qp p = make_qp(4, me, c, {-14, 10, 10, -26},
                           {1, 2, -2, 2, k * 1, k * 2, k * -2, k * 2, 3, 2, -3, -1, -3, -1, 2, 1, 2, 2, 1, -2, -1, -3, 2, -3},
                           {-8, k * -8, -3, 1, 3, 11}, filled(4, -8), filled(4, 8));
      const QlRun r = run_ql(p);
      ASSERT_EQ(r.ifail, 0);
      const std::vector<double> x = {0, 1, -1, 2};
      for (std::size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(r.x[i], x[i], 1e-14) << "x(" << i + 1 << ")";
      const std::vector<double> u = {0, 0, 2, 0, 0, 2};
      for (std::size_t j = 0; j < u.size(); ++j) EXPECT_NEAR(r.u[j], u[j], 1e-13) << "U(" << j + 1 << ")";
    }
  }
}

// A tie x4 = x6 given three times (as it stands, negated and times 10)
// beside two contact rows, x4 and x6 without a load and x6 on a spring:
// the minimiser has x4 = x6 = 0 (exact rational solution).  The point met
// the tie times 10 only to 4e-11 of its terms, so the tie itself showed a
// residual beyond rounding; taken in against the other's noise, it left
// x4 = x6 = 7.9e-5 with multipliers of 1e15 (IFAIL 0).
TEST(QlDependentConstraints, TieGivenThreeTimes) {
  Qp p;
  p.n = 6;
  p.m = 5;
  p.me = 3;
  p.C = {0.60931396484375, -0.00384521484375, 0.0, 0.0, 0.0, 0.0, -0.00384521484375, 0.00384521484375, 0.0,
         0.0, 0.0, 0.0, 0.0, 0.0, 1.043081283569336e-05, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
         0.0, 0.0, 0.0, 0.0, 13184.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 28.0};
  p.D = {-0.01425, 0.07335, 4.281, 0.0, 0.01937, 0.0};
  p.A = {0.0, -0.0, 0.0, -1.0, 0.0, 0.0, -0.0, 0.0, 1.0, 1.0, 0.0, -0.0, 0.0, 0.0, 0.0,
         1.0, -1.0, 10.0, 0.0, -1.0, 0.0, -0.0, 0.0, 0.0, 0.0, -1.0, 1.0, -10.0, 0.0, 0.0};
  p.B = {0.0, -0.0, 0.0, 1.02e-05, 0.000108};
  p.XL = {0.0, -kBig, -kBig, -kBig, -kBig, -kBig};
  p.XU = {0.0, kBig, kBig, kBig, kBig, kBig};
  const QlRun r = run_ql(p);
  ASSERT_EQ(r.ifail, 0);
  const std::vector<double> x = {0.0, -1.02e-05, -410418.6382628571, 0.0, -1.4692050970873785e-06, 0.0};
  for (std::size_t i = 0; i < x.size(); ++i)
    EXPECT_NEAR(r.x[i], x[i], 1e-14 * std::max(1.0, std::fabs(x[i]))) << "x(" << i + 1 << ")";
}

// A genuine but small coefficient is not rounding noise.  |x|^2/2 + x1 + x2
// with x >= 0 and -x1 + e x2 >= e: both bounds are active when the row
// arrives (N of them), the row depends on them with the coefficient e on
// the bound of x2, and that bound must be dropped: x = (0, 1),
// U(1) = 2/e, U(2) = 1 + 2/e from C x + D = (1, 2).
TEST(QlDependentConstraints, SmallGenuineCoefficientStillDropsItsBound) {
  const double e = 1e-10;
  const Qp p = make_qp(2, 0, {1, 0, 0, 1}, {1, 1}, {-1, e}, {-e}, {0, 0}, {kBig, kBig});
  const QlRun r = run_ql(p);
  ASSERT_EQ(r.ifail, 0);
  EXPECT_NEAR(r.x[0], 0.0, 1e-12);
  EXPECT_NEAR(r.x[1], 1.0, 1e-12);
  EXPECT_NEAR(r.u[0], 2.0 / e, 1e-6 * (2.0 / e));
  EXPECT_NEAR(r.u[1], 1.0 + 2.0 / e, 1e-6 * (2.0 / e));
  for (int k = 2; k < 5; ++k) EXPECT_EQ(r.u[static_cast<std::size_t>(k)], 0.0) << "U(" << k + 1 << ")";
}

// Rows that depend on others only to rounding: cases cut down from the
// randomised problems below on which a residual of rounding noise was taken
// for a violation or a dependent row for an independent one, giving
// multipliers of 1e17 to 1e19 with x far from the minimiser (IFAIL 0) or a
// feasible problem reported as inconsistent (IFAIL 12); and cases found
// among random problems of equality rows that place unknowns at exact
// values, each on the edge of one decision of the iteration: a row that is
// an exact multiple of the sum of two nearly opposite rows, whose part
// outside the span of the active rows is rounding beyond (N + 1) eps of its
// length but within twice that, and a bound at the value the rows place its
// unknown at, which the iteration's point passes by one unit in the last
// place.  Expected x from an exact rational solution of the optimality
// conditions over every candidate active set, computed offline
// (oracle/ql_exact_kkt.py with the problems in oracle/).
struct RoundingCase {
  const char* name;
  Qp qp;
  std::vector<double> x;
};

std::vector<RoundingCase> rounding_cases() {
  std::vector<RoundingCase> cases;
  // Nine unknowns, C of condition 276, six interface-like rows: the equality
  // x5 - x1 = 0.3747... and x1 - x8 >= 0.4122..., x8 - x5 >= -0.0374...
  // close a cycle whose constants add up to zero to rounding, and
  // x5 - x8 >= -0.6998... is the opposite of the last.  The minimiser has
  // rows 1, 3, 4 active (multipliers 18.36, 12.43, 15.08) and objective
  // -4.98887; the faulty solve reported objective 90.65.
  cases.push_back(
      {"CycleOfPairRows",
       make_qp(9, 1,
               {67.56018551699043,     2.9058494302127382,  -8.6041542229024355,  -38.589208656448477,
                29.099188332279965,    47.911113623802386,  -69.461128808988676,  -0.097774314246212413,
                32.534780228987465,    2.9058494302127382,  21.608923336063906,   8.6429301251297286,
                7.7015954975518603,    -5.0586474837354487, -18.145429955832359,  -2.9783725849553537,
                20.037296838760334,    -30.569427468376183, -8.6041542229024355,  8.6429301251297286,
                52.540556811505489,    41.045158854797009,  10.022230671685939,   -1.1411826980190725,
                -10.496554496555966,   9.9679306500056786,  -40.637559817025497,  -38.589208656448477,
                7.7015954975518603,    41.045158854797009,  69.614452156900001,   -16.327008812341425,
                -32.730192010124043,   24.16699470527001,   19.634918135196862,   -50.584776594390711,
                29.099188332279965,    -5.0586474837354487, 10.022230671685939,   -16.327008812341425,
                32.75781497418356,     38.741152814508531,  -25.040714576519328,  -13.295424279520283,
                20.69140200325846,     47.911113623802386,  -18.145429955832359,  -1.1411826980190725,
                -32.730192010124043,   38.741152814508531,  68.442548285441063,   -46.149995794799196,
                -23.85200957475643,    49.491490631968027,  -69.461128808988676,  -2.9783725849553537,
                -10.496554496555966,   24.16699470527001,   -25.040714576519328,  -46.149995794799196,
                113.44370527120267,    -6.0117038021249734, -23.981171733562476,  -0.097774314246212413,
                20.037296838760334,    9.9679306500056786,  19.634918135196862,   -13.295424279520283,
                -23.85200957475643,    -6.0117038021249734, 29.238323989801298,   -29.996651233035511,
                32.534780228987465,    -30.569427468376183, -40.637559817025497,  -50.584776594390711,
                20.69140200325846,     49.491490631968027,  -23.981171733562476,  -29.996651233035511,
                91.043033594098461},
               {13.533030649869783, 5.9136813926514833, -16.315594978240952, -15.952326150701914,
                9.7657169655093234, -9.195586151652325, -2.583676792344515, -0.04501054519310442,
                -16.292318508981296},
               {-1, 0, 0, 0, 1, 0, 0, 0, 0,    //
                0, -1, 0, 0, 0, 0, 0, 1, 0,    //
                0, -1, 0, 0, 0, 0, 1, 0, 0,    //
                1, 0, 0, 0, 0, 0, 0, -1, 0,    //
                0, 0, 0, 0, -1, 0, 0, 1, 0,    //
                0, 0, 0, 0, 1, 0, 0, -1, 0},
               {0.37472380944534889, -0.71230791226452872, -1.1211227607439198, -0.41215569837862032,
                0.037431888933271429, 0.69984852573485146},
               filled(9, -kBig), filled(9, kBig)),
       {0.34007621288659956, -0.7977650258760248, 1.0807168257535507, -0.04158892321964064,
        -0.03464759655874934, -0.5513057410416655, 0.323357734867895, -0.07207948549202077,
        0.6178279002637469}});
  // Six unknowns, C of condition 3.2e5: the row x1 - x2 + 0.7574 once as an
  // equality and once as an inequality.  Rows 1 and 2 are active
  // (multipliers 537.9 and 74.53), objective -1116.327; the faulty solve
  // reported 31042 with multipliers of 9e18.
  cases.push_back(
      {"EqualityRepeatedAsInequality",
       make_qp(6, 1,
               {43039.678114580936,  -44913.46055823905,  20078.620627552846,  52403.010652288605,
                77932.68900527776,   4857.3832392183549,  -44913.46055823905,  53994.488425042648,
                -22075.527132373776, -59790.191929157656, -88526.271222140378, 3040.0990854715446,
                20078.620627552846,  -22075.527132373776, 9581.3031838515362,  25302.956587491601,
                37569.954942592711,  536.90325264395824,  52403.010652288605,  -59790.191929157656,
                25302.956587491601,  67603.262215250026,  100453.17434946733,  -1207.3686986634709,
                77932.68900527776,   -88526.271222140378, 37569.954942592711,  100453.17434946733,
                149875.82493703571,  -3476.3263778047722, 4857.3832392183549,  3040.0990854715446,
                536.90325264395824,  -1207.3686986634709, -3476.3263778047722, 23539.292446467109},
               {-86.401485593566733, -173.27673155722877, -485.79630113222873, -557.23594186194873,
                -279.7315809525299, -177.01868714855112},
               {1, -1, 0, 0, 0, 0,   //
                0, 1, -1, 0, 0, 0,   //
                1, -1, 0, 0, 0, 0},
               {0.75737870669028706, -0.56926079676009089, 0.75737870669028706}, filled(6, -kBig),
               filled(6, kBig)),
       {0.21665129741789785, 0.9740300041081849, 0.404769207348094, 3.889129954076566, -2.250666779217852,
        -0.30511740569015405}});
  // Three unknowns: equality row 2 is row 1 divided by 4 (exactly), and a
  // bound on x3.  Row 1 alone is active (multiplier 0.6696), objective
  // -14.2018; row 2 keeps a residual of rounding noise once row 1 is
  // active, and the faulty solve reported it as inconsistent although its
  // x was the minimiser.
  cases.push_back(
      {"EqualityAndItsQuarter",
       make_qp(3, 2,
               {0.58967460984690012, -0.11558087342822705, 0.18496241762256616, -0.11558087342822705,
                1.6647088421526419, -0.72107427766194954, 0.18496241762256616, -0.72107427766194954,
                1.1199611214128373},
               {1.2493041657201136, -2.908645820517048, -2.6371747869663826},
               {-0.77977931996933747, 0.28715221728014861, -0.85005738205556058,  //
                -0.19494482999233437, 0.071788054320037153, -0.21251434551389015},
               {0.10192114753327508, 0.02548028688331877}, {-kBig, -kBig, -0.38190641899648559},
               filled(3, kBig)),
       {-3.8022375259759293, 3.703350608431055, 4.858792789364293}});
  // Equality rows 1 and 2 nearly cancel; inequality row 3 is minus half
  // their sum, exactly, so it holds with equality wherever they hold.  The
  // rotations leave 1.6 (N + 1) eps of its normal outside the span of rows
  // 1 and 2.  Taken as independent, the step divided by that rounding, and
  // x was returned with unknowns of -275 and -261 where the minimiser's lie
  // near 1, with IFAIL 0.
  cases.push_back(
      {"HalfTheSumOfTwoOpposingRows",
       make_qp(3, 2,
               {0.915615669800694, 0.2539033634380087, -0.09798956439262889, 0.2539033634380087, 2.499420037408203,
                -0.22118343707026783, -0.09798956439262889, -0.22118343707026783, 0.5293027723970589},
               {-1.738946411698235, -0.16838742214255387, 2.475155293242584},
               {0.0, 0.0056858062744140625, 0.6849327087402344,                         //
                -0.0005474090576171875, -0.0051116943359375, -0.6846208572387695,       //
                0.00027370452880859375, -0.00028705596923828125, -0.00015592575073242188},
               {-0.801124632358551, 0.7993879839777946, 0.0008683241903781891}, filled(3, -kBig),
               filled(3, kBig)),
       {-1.1025209780445038, 1.34441520372067, 1.1584795671639498}});
  // Rows 1 and 2 place x1 and x2; row 3 is twice their sum, 1.5 (N + 1) eps
  // of its normal left outside their span.  Taken as independent, it left
  // a point that misses the optimality conditions (IFAIL 6).
  cases.push_back(
      {"TwiceTheSumOfTwoOpposingRows",
       make_qp(3, 2,
               {1.031183893958295, -0.3517832189813893, 0.5751611955208852, -0.3517832189813893, 1.4429765555508887,
                0.6797101842971113, 0.5751611955208852, 0.6797101842971113, 2.1732523363688676},
               {0.6173193023299977, 1.5766147984475154, -2.5948040469172025},
               {0.0, -0.04898262023925781, 0.0,                     //
                0.0005207061767578125, 0.04856681823730469, 0.0,    //
                0.001041412353515625, -0.00083160400390625, 0.0},
               {0.08725029230117798, -0.08599300682544708, 0.002514570951461792}, filled(3, -kBig),
               filled(3, kBig)),
       {-0.9921875, 1.78125, 0.8994528601703398}});
  // The equality rows place x1 at -1.75 (and x2 at -0.59375), exactly where
  // its upper bound lies: the bound holds with equality at the minimiser
  // with a multiplier of zero.  The iteration's point passes the bound by
  // one unit in the last place, the rounding of x(1) - XU(1); taken in as
  // a violation, the bound left a point refused as not optimal (IFAIL 6).
  // The same with a lower bound.
  cases.push_back(
      {"UpperBoundWhereTheRowsPlaceTheUnknown",
       make_qp(3, 2,
               {1.603925727480638, 0.17025383963885524, 0.5846843209448183, 0.17025383963885524, 0.2725497304414772,
                0.22683848000419243, 0.5846843209448183, 0.22683848000419243, 1.429554870835334},
               {2.2785165213816665, 2.746565904344556, -2.571852002771728},
               {0.19245243072509766, 0.9785680770874023, 0.0,  //
                0.09799766540527344, 0.6556320190429688, 0.0},
               {0.917816549539566, 0.5607774257659912}, filled(3, -kBig), {-1.75, kBig, kBig}),
       {-1.75, -0.59375, 2.609018365100073}});
  cases.push_back(
      {"LowerBoundWhereTheRowsPlaceTheUnknown",
       make_qp(3, 2,
               {0.9872203318152625, 0.18001785519838004, -0.2648991099747841, 0.18001785519838004, 1.3852235008903682,
                0.9238638088615919, -0.2648991099747841, 0.9238638088615919, 1.9671094095792774},
               {-0.8693354917287928, -0.7242879812050544, 1.4094987811929895},
               {-0.15286540985107422, -0.4066438674926758, 0.0,  //
                -0.27123069763183594, -0.6172552108764648, 0.0},
               {-0.2520591914653778, -0.45456185191869736}, {-1.8359375, -kBig, -kBig}, filled(3, kBig)),
       {-1.8359375, 0.0703125, -0.9967905981357045}});
  return cases;
}

void PrintTo(const RoundingCase& rc, std::ostream* out) { *out << rc.name; }

class QlRoundingDependence : public testing::TestWithParam<RoundingCase> {};

TEST_P(QlRoundingDependence, SolvedAsTheMinimiser) {
  const RoundingCase& rc = GetParam();
  const QlRun r = run_ql(rc.qp);
  ASSERT_EQ(r.ifail, 0);
  for (std::size_t i = 0; i < rc.x.size(); ++i)
    EXPECT_NEAR(r.x[i], rc.x[i], 1e-9 * (1.0 + std::fabs(rc.x[i]))) << "x(" << i + 1 << ")";
  EXPECT_TRUE(satisfies_kkt(rc.qp, r.x, r.u, 1e-9));
}

INSTANTIATE_TEST_SUITE_P(Table, QlRoundingDependence, testing::ValuesIn(rounding_cases()),
                         [](const testing::TestParamInfo<RoundingCase>& info) { return info.param.name; });

// The check of the optimality conditions after the solve: a point that
// misses them is reported with the condition it misses most, by how much
// relative to its terms and the tolerance, not returned as the solution.
// C = [2 1; 0 2], whose lower triangle disagrees with its upper one, and
// D = (-1, -1): the factor comes from the upper triangle S = [2 1; 1 2],
// the residuals from the whole matrix, so that no correction of the
// polish makes C x + D vanish to rounding (each takes a third of what is
// left) and the point is refused on the stationarity of x(2).
TEST(QlOptimalityCheck, PointThatMissesIsAFailureNamingTheCondition) {
  const double b = kBig;
  const Qp p = make_qp(2, 0, {2, 1, 0, 2}, {-1, -1}, {}, {}, {-b, -b}, {b, b});
  QlRun r;
  const auto lines = test_support::unit_lines([&](int unit) { r = run_ql(p, unit, 10); });
  EXPECT_EQ(r.ifail, QL_NOT_OPTIMAL);
  ASSERT_EQ(lines.size(), 3U);
  EXPECT_EQ(lines[1], "        ***QL: SOLUTION DOES NOT MEET THE OPTIMALITY CONDITIONS");
  const std::string named = "        STATIONARITY OF VARIABLE    2 MISSED BY";
  EXPECT_EQ(lines[2].substr(0, named.size()), named);
  EXPECT_EQ(r.u, filled(p.m + 2 * p.n, -7.0));  // U is not written
}

// |x|^2/2 + (2, 1)'x with x1 + x2 >= 0 and -(1 + e) x1 - (1 - e) x2 >= 2e,
// e = 5e-9: a wedge whose normals point 2e apart, both rows active at its
// tip x = (-1, 1), where C x + D = (1, 2) takes U(2) = 1/(2e) = 1e8 and
// U(1) = U(2) (1 - e) + 2 = 1e8 + 1.5: multipliers 3e7 times the forces of
// the problem, which such rows require, and the solution.
TEST(QlOptimalityCheck, LargeMultipliersThatTheRowsRequireAreTheSolution) {
  const double b = kBig;
  const Qp p = make_qp(2, 0, {1, 0, 0, 1}, {2, 1}, {1, 1, -(1 + 5e-9), -(1 - 5e-9)}, {0, -1e-8}, {-b, -b}, {b, b});
  const QlRun r = run_ql(p);
  ASSERT_EQ(r.ifail, 0);
  EXPECT_NEAR(r.x[0], -1.0, 1e-7);
  EXPECT_NEAR(r.x[1], 1.0, 1e-7);
  EXPECT_NEAR(r.u[0], 1e8 + 1.5, 1e-7 * 1e8);
  EXPECT_NEAR(r.u[1], 1e8, 1e-7 * 1e8);
  EXPECT_TRUE(satisfies_kkt(p, r.x, r.u, 1e-9));
}

// The check alone, on a supplied point with its active set and
// multipliers: each condition missed by more than the rounding of its
// terms is refused with its line, a miss within that rounding passes, and
// the verdict does not depend on the units of an unknown.
struct PointCase {
  const char* name;
  Qp problem;
  std::vector<double> x;
  std::vector<int> active;          // numbered as U
  std::vector<double> multipliers;  // of the active constraints, in that order
  const char* line;                 // the line naming the miss; "" for a point that passes
};

// |x - x0|^2 / 2 with the row x1 + x2 >= 1 and x0 = (0.5, 0.5 - GAP), x2
// counted in a unit UNIT2 times smaller (1e3: mm instead of m): the point
// x0 is stationary and violates the row by GAP against its terms
// |a| |x| + |b| = 2 - GAP in every unit.  Tolerance 8 (N + 1) eps.
PointCase row_gap(const char* name, double gap, double unit2, const char* line) {
  const double b = kBig;
  const std::vector<double> x = {0.5, (0.5 - gap) * unit2};
  const double c2 = 1.0 / (unit2 * unit2);
  return {name,
          make_qp(2, 0, {1, 0, 0, c2}, {-x[0], -c2 * x[1]}, {1, 1.0 / unit2}, {-1}, {-b, -b}, {b, b}),
          x,
          {},
          {},
          line};
}

// A pipe wall (x1) and a sheath (x5) of stiffness 2e11, three layers of
// wires laid straight between them (x2, x3, x4: no stiffness of their
// own) and the interface rows x2 >= x1, x3 >= x2, x4 >= x3, x5 >= x4, each
// surface loaded to stay where the point puts it (D = -C x).  The point
// has the pipe and the inner wire at t = 1e-4 and the rest at t - 1e-13:
// the middle row, between two wires, is missed by 1e-13 of its terms
// |x2| + |x3| = 2t, whatever the stiffness of the unknowns it ties.
PointCase wire_chain() {
  const double b = kBig, k = 2e11, t = 1e-4, gap = 1e-13;
  const std::vector<double> x = {t, t, t - gap, t - gap, t - gap};
  std::vector<double> c(25, 0.0);
  c[0] = k;
  c[24] = k;
  return {"RowBetweenWiresLaidStraight",
          make_qp(5, 0, c, {-k * x[0], 0, 0, 0, -k * x[4]},
                  {-1, 1, 0, 0, 0,  //
                   0, -1, 1, 0, 0,  //
                   0, 0, -1, 1, 0,  //
                   0, 0, 0, -1, 1},
                  {0, 0, 0, 0}, filled(5, -b), filled(5, b)),
          x,
          {},
          {},
          "        FEASIBILITY OF CONSTRAINT    2 MISSED BY 0.500E-09 RELATIVE, TOLERANCE 0.107E-13"};
}

std::vector<PointCase> point_cases() {
  const double b = kBig;
  // x^2/2 - x1 with x1 held at 0 by two equal and opposite rows: the
  // multipliers must satisfy u1 - u2 = -1.
  const Qp held = make_qp(2, 2, {1, 0, 0, 1}, {-1, 0}, {1, 0, -1, 0}, {0, 0}, {-b, -b}, {b, b});
  return {
      row_gap("FeasibilityMissed", 1e-9, 1.0,
              "        FEASIBILITY OF CONSTRAINT    1 MISSED BY 0.500E-09 RELATIVE, TOLERANCE 0.533E-14"),
      // x2 in mm instead of m: C(2,2), D(2) and A(1,2) change, the verdict not.
      row_gap("FeasibilityMissedInOtherUnits", 1e-9, 1e3,
              "        FEASIBILITY OF CONSTRAINT    1 MISSED BY 0.500E-09 RELATIVE, TOLERANCE 0.533E-14"),
      // 1e-13 of a row's scale is a hundred units in the last place of its
      // terms: an infeasible problem with that gap is not excused.
      row_gap("FeasibilityMissedByAHundredUnits", 1e-13, 1.0,
              "        FEASIBILITY OF CONSTRAINT    1 MISSED BY 0.500E-13 RELATIVE, TOLERANCE 0.533E-14"),
      row_gap("FeasibilityWithinRounding", 4e-16, 1.0, ""),
      {"MultipliersBalanceTheForces", held, {0, 0}, {1, 2}, {1, 2}, ""},
      // min x^2/2 - 3x, one condition missed at a time.  x = 2 without
      // constraints: C x + D = -1 against |C| |x| + |D| = 5; tolerance
      // 4 (N + 1) eps.
      {"StationarityMissed", make_qp(1, 0, {1}, {-3}, {}, {}, {-b}, {b}), {2}, {}, {},
       "        STATIONARITY OF VARIABLE    1 MISSED BY 0.200E+00 RELATIVE, TOLERANCE 0.178E-14"},
      // min x^2/2 - x at x = 1 + 24 eps: C x + D = 24 eps against
      // |C| |x| + |D| = 2, a miss of 1.5 times the tolerance; at
      // x = 1 + 8 eps half of it.  A point is refused or accepted by its
      // own backward error, however its sums are formed.
      {"StationarityMissedByTwelveUnits",
       make_qp(1, 0, {1}, {-1}, {}, {}, {-b}, {b}), {1 + 24 * kEps}, {}, {},
       "        STATIONARITY OF VARIABLE    1 MISSED BY 0.266E-14 RELATIVE, TOLERANCE 0.178E-14"},
      {"StationarityWithinItsTolerance", make_qp(1, 0, {1}, {-1}, {}, {}, {-b}, {b}), {1 + 8 * kEps}, {}, {}, ""},
      // At x = 1 + 20 eps a miss of 1.25 tolerances: within what the sums
      // in double precision could hide by their rounding (3 gamma = 3 eps
      // here), so that only the sums in extended precision judge it.
      {"StationarityMissedByOneAndAQuarterTolerances", make_qp(1, 0, {1}, {-1}, {}, {}, {-b}, {b}), {1 + 20 * kEps},
       {}, {}, "        STATIONARITY OF VARIABLE    1 MISSED BY 0.222E-14 RELATIVE, TOLERANCE 0.178E-14"},
      // The equality x - 1 = 0 missed by 1e-6 at x = 1 + 1e-6, its
      // multiplier balancing C x + D: against |a| |x| + |b| = 2 + 1e-6.
      {"EqualityMissed", make_qp(1, 1, {1}, {-3}, {1}, {-1}, {-b}, {b}), {1 + 1e-6}, {1}, {-2 + 1e-6},
       "        FEASIBILITY OF CONSTRAINT    1 MISSED BY 0.500E-06 RELATIVE, TOLERANCE 0.355E-14"},
      // The bound x <= 1 missed at x = 1.1, stationary without it (D =
      // -1.1): against the limit, to its own rounding.
      {"BoundMissed", make_qp(1, 0, {1}, {-1.1}, {}, {}, {-b}, {1}), {1.1}, {}, {},
       "        FEASIBILITY OF CONSTRAINT    2 MISSED BY 0.100E+00 RELATIVE, TOLERANCE 0.444E-15"},
      // The same bound missed by 45 units in the last place of the limit,
      // and a point one unit beyond it: a bound holds to its own rounding.
      {"BoundMissedByFortyFiveUnits", make_qp(1, 0, {1}, {-(1 + 45 * kEps)}, {}, {}, {-b}, {1}), {1 + 45 * kEps}, {}, {},
       "        FEASIBILITY OF CONSTRAINT    2 MISSED BY 0.999E-14 RELATIVE, TOLERANCE 0.444E-15"},
      {"BoundWithinRounding", make_qp(1, 0, {1}, {-(1 + kEps)}, {}, {}, {-b}, {1}), {1 + kEps}, {}, {}, ""},
      // x - 1 >= 0 met as an equality at x = 1, balancing C x + D = -2 with
      // the multiplier -2: stationary, feasible, complementary, and the
      // wrong sign (without it, C x + D = -2 against |C| |x| + |D| = 4).
      {"InequalityMultiplierNegative", make_qp(1, 0, {1}, {-3}, {1}, {-1}, {-b}, {b}), {1}, {1}, {-2},
       "        MULTIPLIER SIGN OF CONSTRAINT    1 MISSED BY 0.500E+00 RELATIVE, TOLERANCE 0.178E-14"},
      // The same as the lower bound x >= 1.
      {"BoundMultiplierNegative", make_qp(1, 0, {1}, {-3}, {}, {}, {1}, {b}), {1}, {1}, {-2},
       "        MULTIPLIER SIGN OF CONSTRAINT    1 MISSED BY 0.500E+00 RELATIVE, TOLERANCE 0.178E-14"},
      // x - 1 >= 0 active at x = 3 with the multiplier 2 (D = -1): a slack
      // of 2 against |a| |x| + |b| = 4.
      {"InequalityNotComplementary", make_qp(1, 0, {1}, {-1}, {1}, {-1}, {-b}, {b}), {3}, {1}, {2},
       "        COMPLEMENTARITY OF CONSTRAINT    1 MISSED BY 0.500E+00 RELATIVE, TOLERANCE 0.355E-14"},
      // The same as the lower bound x >= 1: 2 away from the limit 1.
      {"BoundNotComplementary", make_qp(1, 0, {1}, {-1}, {}, {}, {1}, {b}), {3}, {1}, {2},
       "        COMPLEMENTARITY OF CONSTRAINT    1 MISSED BY 0.200E+01 RELATIVE, TOLERANCE 0.444E-15"},
      wire_chain(),
  };
}

class QlCheckOfAPoint : public testing::TestWithParam<PointCase> {};

TEST_P(QlCheckOfAPoint, VerdictAndLine) {
  const PointCase& c = GetParam();
  const Qp& p = c.problem;
  const QlMiss miss = certify_point(p, c.x, c.active, c.multipliers);
  if (std::string(c.line).empty()) {
    EXPECT_LE(miss.excess(), 1.0) << "condition " << static_cast<int>(miss.condition) << " of " << miss.index
                                  << " missed by " << miss.relative;
    return;
  }
  EXPECT_GT(miss.excess(), 1.0);
  EXPECT_EQ(test_support::unit_lines([&](int unit) { ql_write_miss(unit, miss); }),
            std::vector<std::string>{c.line});
}

INSTANTIATE_TEST_SUITE_P(Table, QlCheckOfAPoint, testing::ValuesIn(point_cases()),
                         [](const testing::TestParamInfo<PointCase>& info) { return std::string(info.param.name); });

// Problems whose point is far smaller than 1e-15, the method's tolerance
// of a violation: every constraint that stands out from the rounding of
// its terms is met, however small the problem.  Expected values from the
// optimality conditions solved in exact fractions (offline, numbers below).
struct SmallPointCase {
  const char* name;
  Qp problem;
  std::vector<double> x, u;  // u: all M + 2N multipliers
  double tolerance = 1e-12;  // of the largest of their kind
};

// A steel pipe (unknowns 1, 2: inner and outer radial displacement) under
// 10 MPa inside, two layers of wires laid straight (3, 4: no radial
// stiffness, C(i,i) = 0, raised only by the diagonal shift), a sheath (5,
// 6) and the axial strain (7) under 1 MN, the system of the program rounded
// to four digits; x2 <= x3 <= x4 <= x5 all close.  The wires are placed by
// the rows alone: their rounding is not that of the shift.  Expected values
// from the optimality conditions with the three rows active, solved in
// exact fractions (offline).
SmallPointCase straight_wires(const char* name) {
  const double b = kBig;
  const std::vector<double> c = {1.793e13,  -1.861e13, 0, 0, 0,         0,         -7.612e10,  //
                                 -1.861e13, 1.945e13,  0, 0, 0,         0,         8.374e10,   //
                                 0,         0,         0, 0, 0,         0,         0,          //
                                 0,         0,         0, 0, 0,         0,         0,          //
                                 0,         0,         0, 0, 3.533e11,  -3.720e11, -2.359e9,   //
                                 0,         0,         0, 0, -3.720e11, 3.923e11,  2.515e9,    //
                                 -7.612e10, 8.374e10,  0, 0, -2.359e9,  2.515e9,   2.631e9};
  const std::vector<double> d = {-6.283e6, 0, 0, 0, 0, 0, -1.320e6};
  const double u = 29985.23578800974;
  return {name,
          make_qp(7, 0, c, d,
                  {0, -1, 1, 0, 0, 0, 0,  //
                   0, 0, -1, 1, 0, 0, 0,  //
                   0, 0, 0, -1, 1, 0, 0},
                  {0, 0, 0}, filled(7, -b), filled(7, b)),
          {3.354074243470008e-05, 2.9827362450383665e-05, 2.9827362450383665e-05, 2.9827362450383665e-05,
           2.9827362450383665e-05, 2.4913780151518728e-05, 0.0005256870290663728},
          {u, u, u, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
}

SmallPointCase squeezed_wire(const char* name, double k) {
  const double b = kBig, p = 1e6, x = -p / (2.0 * k);
  return {name,
          make_qp(3, 0, {k, 0, 0, 0, 0, 0, 0, 0, k}, {0, 0, p}, {-1, 1, 0, 0, -1, 1}, {0, 0}, filled(3, -b),
                  filled(3, b)),
          {x, x, x},
          {p / 2, p / 2, 0, 0, 0, 0, 0, 0}};
}

SmallPointCase nearly_touching_wire(const char* name, double k) {
  const double b = kBig, x = 1e-4 - 5e-11, u = k * 5e-11;
  return {name,
          make_qp(3, 0, {k, 0, 0, 0, 0, 0, 0, 0, k}, {-k * 1e-4, 0, 0}, {-1, 1, 0, 0, -1, 1}, {0, 1e-4 - 1e-10},
                  filled(3, -b), filled(3, b)),
          {x, x, 5e-11},
          {u, u, 0, 0, 0, 0, 0, 0},
          1e-8};
}

std::vector<SmallPointCase> small_point_cases() {
  const double b = kBig;
  return {
      // x^2/2 - 1e-17 x with x <= 0, as a row (-x >= 0) and as the upper
      // bound: x = 0, the multiplier 1e-17.
      {"Row", make_qp(1, 0, {1}, {-1e-17}, {-1}, {0}, {-b}, {b}), {0.0}, {1e-17, 0, 0}},
      {"Bound", make_qp(1, 0, {1}, {-1e-17}, {}, {}, {-b}, {0}), {0.0}, {0, 1e-17}},
      // The matrix of one orthotropic cylinder layer given isotropic data
      // (E 2.1e11, nu 0.324, G = E / 2 (1 + nu), at 60 degrees), as the
      // program assembles it: the axial strain (unknown 3) and the twist
      // (unknown 4) are coupled only by the rounding of the orthotropic
      // formulas, 0.033 against a diagonal of 1.5e10 and 3.4e8, and the
      // lower triangle differs from the upper one by such rounding.  A
      // torque of 1000 with the axial end held (x3 = 0): the unconstrained
      // minimiser has x3 = -1.27e-17, below 1e-15 but 4e-12 of the twist,
      // and must not be left there.
      {"HeldEndOfAnOrthotropicLayer",
       make_qp(4, 1,
               {20120645908912.26, -20951679577054.973, -256934993711.83646, -0.055255671139036705,
                -20951679577054.973, 21957349372093.004, 281487676072.62354, -0.058723115620086586,
                -256934993711.83646, 281487676072.62354, 15007303844.69143, 0.033458802120781415,
                -0.05525594415440374, -0.058723405767914565, 0.033458967438964204, 336263272.4601342},
               {0, 0, 0, -1000}, {0, 0, 1, 0}, {0}, filled(4, -b), filled(4, b)),
       {2.5740428090883707e-18, 2.4641022729859068e-18, 0.0, 2.973860310951905e-06},
       {1.317545531399392e-07, 0, 0, 0, 0, 0, 0, 0, 0}},
      // A displacement (stiffness 1e10 N/m) coupled with a held twist per
      // length (stiffness 1e6 N m^2) by 1e-9 of the geometric mean of their
      // stiffnesses, under 1e4 N: x = (F / C(1,1), 0), the reaction
      // C(2,1) x1.  In mm the displacement is 1e-3 and the twist 1e-16 when
      // free, 1e-13 of the displacement: the units must not make it rounding.
      {"HeldTwistInMetres",
       make_qp(2, 1, {1e10, 0.1, 0.1, 1e6}, {-1e4, 0}, {0, 1}, {0}, filled(2, -b), filled(2, b)),
       {1e-6, 0.0},
       {1e-7, 0, 0, 0, 0}},
      {"HeldTwistInMillimetres",
       make_qp(2, 1, {1e7, 100, 100, 1e15}, {-1e4, 0}, {0, 1}, {0}, filled(2, -b), filled(2, b)),
       {1e-3, 0.0},
       {0.1, 0, 0, 0, 0}},
      straight_wires("StraightWiresBetweenPipeAndSheath"),
      // A pipe wall (x1) and a sheath (x3) of stiffness K, a straight wire
      // (x2, no stiffness) between them, the pipe's load pushing it out by
      // 1e-4 and the rows x2 >= x1, x3 >= x2 - (1e-4 - 1e-10): the pipe
      // must push the sheath out by 1e-10, which the two share.  K = 2e3
      // and, counted in a force unit 1e3 times larger, 2: then the shift
      // (2e-15) is no longer below 1e-16 of the stiff diagonal, and a
      // wire measured by the shift made the 1e-10 look like rounding.
      // The shift pulls the wire back by 2e-15 x2, 2e-9 of the multipliers.
      nearly_touching_wire("WireBetweenNearlyTouchingLayers", 2e3),
      nearly_touching_wire("WireBetweenNearlyTouchingLayersInALargeForceUnit", 2.0),
      // A pipe wall (x1) and a sheath (x3) of stiffness K and a straight
      // wire (x2, no stiffness) between them, the sheath pushed in by a
      // load P = 1e6: x2 >= x1 and x3 >= x2 both active, x = -P / (2K) for
      // all three and both multipliers P / 2.  With K = 2e11 (forces in N,
      // lengths in m) the wire, held by nothing but the tiny diagonal shift,
      // made the second row look dependent on the first in the metric of
      // the shifted C, and the row was reported inconsistent; with K = 2e5
      // it was not.
      squeezed_wire("WireSqueezedBetweenPipeAndSheath", 2e11),
      squeezed_wire("WireSqueezedBetweenPipeAndSheathInSmallerUnits", 2e5),
  };
}

class QlSmallPoint : public testing::TestWithParam<SmallPointCase> {};

// Each value to the case's tolerance of the largest of its kind.
TEST_P(QlSmallPoint, ConstraintsAreMet) {
  const SmallPointCase& c = GetParam();
  const QlRun r = run_ql(c.problem);
  ASSERT_EQ(r.ifail, 0);
  const auto largest = [](const std::vector<double>& v) {
    double m = 0.0;
    for (double e : v) m = std::max(m, std::fabs(e));
    return m;
  };
  for (std::size_t i = 0; i < c.x.size(); ++i)
    EXPECT_NEAR(r.x[i], c.x[i], c.tolerance * largest(c.x)) << "x(" << i + 1 << ")";
  for (std::size_t k = 0; k < c.u.size(); ++k)
    EXPECT_NEAR(r.u[k], c.u[k], c.tolerance * largest(c.u)) << "U(" << k + 1 << ")";
}

INSTANTIATE_TEST_SUITE_P(Table, QlSmallPoint, testing::ValuesIn(small_point_cases()),
                         [](const testing::TestParamInfo<SmallPointCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// A chain of interface rows, as in the layered cross section
// ---------------------------------------------------------------------------

// Weighted isotonic regression: minimise sum w(i) (x(i) - g(i))^2 / 2 over
// x(1) <= x(2) <= ... <= x(24), the rows x(i+1) - x(i) >= 0 having two
// non-zero entries each like the interface rows.  The minimiser pools
// adjacent violators into blocks at their weighted mean, and stationarity
// w(i) (x(i) - g(i)) = U(i-1) - U(i) gives U(i) = sum over k <= i of
// w(k) (g(k) - x(k)).  Values worked out offline in exact fractions.
TEST(QlChain, InterfaceRowsGiveTheIsotonicRegression) {
  const int n = 24;
  const std::vector<double> g = {3, 1, 2, 5, 4, 4, 0, 6, 7, 2, 8, 9, 9, 1, 10, 11, 12, 5, 13, 14, 3, 15, 16, 17};
  std::vector<double> c(static_cast<std::size_t>(n * n), 0.0), d, a, b(static_cast<std::size_t>(n - 1), 0.0);
  for (int i = 0; i < n; ++i) {
    const double w = 1 + (i + 1) % 3;
    c[static_cast<std::size_t>(i * n + i)] = w;
    d.push_back(-w * g[static_cast<std::size_t>(i)]);
  }
  for (int j = 0; j < n - 1; ++j)
    for (int i = 0; i < n; ++i) a.push_back(i == j ? -1.0 : i == j + 1 ? 1.0 : 0.0);
  const Qp p = make_qp(n, 0, c, d, a, b, filled(n, -kBig), filled(n, kBig));
  const std::vector<double> x = {9.0 / 5,  9.0 / 5,  2,        13.0 / 4, 13.0 / 4, 13.0 / 4, 13.0 / 4, 29.0 / 6,
                                 29.0 / 6, 29.0 / 6, 6,        6,        6,        6,        10,       21.0 / 2,
                                 21.0 / 2, 21.0 / 2, 71.0 / 6, 71.0 / 6, 71.0 / 6, 15,       16,       17};
  const std::vector<double> u = {12.0 / 5, 0, 0, 7.0 / 2, 23.0 / 4, 13.0 / 2, 0,        7.0 / 2,  17.0 / 3, 0, 6, 9,
                                 15,       0, 0, 1,       11.0 / 2, 0,        7.0 / 3, 53.0 / 6, 0,        0, 0};
  const QlRun r = run_ql(p);
  ASSERT_EQ(r.ifail, 0);
  for (int i = 0; i < n; ++i) EXPECT_NEAR(r.x[static_cast<std::size_t>(i)], x[static_cast<std::size_t>(i)], 1e-12);
  for (int j = 0; j < n - 1; ++j)
    EXPECT_NEAR(r.u[static_cast<std::size_t>(j)], u[static_cast<std::size_t>(j)], 1e-12) << "U(" << j + 1 << ")";
  for (int k = n - 1; k < 3 * n - 1; ++k) EXPECT_EQ(r.u[static_cast<std::size_t>(k)], 0.0) << "U(" << k + 1 << ")";
}

// ---------------------------------------------------------------------------
// Work-array checks
// ---------------------------------------------------------------------------

TEST(QlWorkArrays, SizeChecks) {
  // Example 16.4: M = 3, N = 2, minimum LWAR = 3 + 1 + 6 + 20 + 3 = 33.
  const Qp p = reference_problems()[0].problem;
  ASSERT_EQ(minimum_lwar(3, 2, 3), 33);
  struct Case {
    const char* name;
    int lwar, liwar, mnn;
    int ifail;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"minimum sizes", 33, 2, 7, 0, {}},
      {"LWAR one short", 32, 2, 7, 5, {"", "        ***QL: LWAR TOO SMALL"}},
      {"LWAR and LIWAR short", 32, 1, 7, 5, {"", "        ***QL: LWAR TOO SMALL"}},
      {"LIWAR = N - 1", 33, 1, 7, 5, {"", "        ***QL: LIWAR TOO SMALL"}},
      {"MNN = M + 2N - 1", 33, 2, 6, 5, {"", "        ***QL: MNN TOO SMALL"}},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    std::vector<double> c = p.C, x = {9, 9}, u(7, -7.0), war(static_cast<std::size_t>(cs.lwar), 0.0);
    std::vector<int> iwar(2, 0);
    iwar[0] = 1;
    int ifail = -1;
    const auto lines = test_support::unit_lines([&](int unit) {
      QL(3, 0, 3, 2, 2, cs.mnn, c, p.D, p.A, p.B, p.XL, p.XU, x, u, unit, ifail, 10, war, cs.lwar, iwar, cs.liwar);
    });
    EXPECT_EQ(ifail, cs.ifail);
    EXPECT_EQ(lines, cs.lines);
    if (cs.ifail == 5) {
      EXPECT_EQ(x, (std::vector<double>{9, 9}));
      EXPECT_EQ(u, std::vector<double>(7, -7.0));
      EXPECT_EQ(iwar[0], 1);
      // Silent with IPRINT <= 0, same status.
      const auto quiet = test_support::unit_lines([&](int unit) {
        QL(3, 0, 3, 2, 2, cs.mnn, c, p.D, p.A, p.B, p.XL, p.XU, x, u, unit, ifail, 0, war, cs.lwar, iwar,
           cs.liwar);
      });
      EXPECT_EQ(ifail, 5);
      EXPECT_TRUE(quiet.empty());
    } else {
      EXPECT_NEAR(x[0], 1.4, 1e-12);
      EXPECT_NEAR(x[1], 1.7, 1e-12);
    }
  }
}

TEST(QlWorkArrays, InconsistentDimensions) {
  const Qp p = reference_problems()[0].problem;
  struct Case {
    const char* name;
    int m, me, mmax, n, nmax;
    std::size_t war_size;
  };
  const Case cases[] = {
      {"N = 0", 3, 0, 3, 0, 2, 33},   {"ME > M", 3, 4, 3, 2, 2, 33},   {"ME < 0", 3, -1, 3, 2, 2, 33},
      {"MMAX < M", 3, 0, 2, 2, 2, 33}, {"NMAX < N", 3, 0, 3, 2, 1, 33}, {"WAR shorter than LWAR", 3, 0, 3, 2, 2, 32},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    std::vector<double> c = p.C, x = {9, 9}, u(7, 0.0), war(cs.war_size, 0.0);
    std::vector<int> iwar = {1, 0};
    int ifail = -1;
    const auto lines = test_support::unit_lines([&](int unit) {
      QL(cs.m, cs.me, cs.mmax, cs.n, cs.nmax, 7, c, p.D, p.A, p.B, p.XL, p.XU, x, u, unit, ifail, 10, war, 33,
         iwar, 2);
    });
    EXPECT_EQ(ifail, 4);
    EXPECT_EQ(lines, (std::vector<std::string>{"", "        ***QL: INCONSISTENT DIMENSIONS"}));
    EXPECT_EQ(x, (std::vector<double>{9, 9}));
    EXPECT_EQ(c, p.C);
  }
}

TEST(QlWorkArrays, DeclaredSizesLargerThanTheProblem) {
  // HS35 inside arrays declared with NMAX = 5 and MMAX = 4, and MNN, LWAR,
  // LIWAR above their minimum: same solution; the floor of the last
  // diagonal element of the declared C applies to C(5,5); U is zeroed
  // beyond M + 2N.
  const Reference ref = reference_problems()[2];
  const Qp& p = ref.problem;
  const int nmax = 5, mmax = 4, n = 3, m = 1, mnn = 9, lwar = minimum_lwar(mmax, nmax, m) + 3, liwar = 6;
  std::vector<double> c(static_cast<std::size_t>(nmax * nmax), 0.0), a(static_cast<std::size_t>(mmax * n), 0.0);
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i) c[static_cast<std::size_t>((i - 1) + (j - 1) * nmax)] = p.c(i, j);
  for (int i = 1; i <= n; ++i) a[static_cast<std::size_t>((i - 1) * mmax)] = p.a(1, i);
  std::vector<double> b = {p.B[0], 99, 99, 99}, x(3, 0.0), u(static_cast<std::size_t>(mnn), -7.0),
                      war(static_cast<std::size_t>(lwar), 0.0);
  std::vector<int> iwar(static_cast<std::size_t>(liwar), 0);
  iwar[0] = 1;
  int ifail = -1;
  QL(m, 0, mmax, n, nmax, mnn, c, p.D, a, b, p.XL, p.XU, x, u, rt::STDOUT_UNIT, ifail, 0, war, lwar, iwar, liwar);
  ASSERT_EQ(ifail, 0);
  for (int i = 0; i < n; ++i) EXPECT_NEAR(x[static_cast<std::size_t>(i)], ref.x[static_cast<std::size_t>(i)], 1e-12);
  EXPECT_NEAR(u[0], 2.0 / 9.0, 1e-12);
  for (int k = 1; k < mnn; ++k) EXPECT_EQ(u[static_cast<std::size_t>(k)], 0.0) << "U(" << k + 1 << ")";
  EXPECT_EQ(c[static_cast<std::size_t>(nmax * nmax - 1)], 1e-15);
  // The active list and its multipliers stay in the work arrays.
  EXPECT_EQ(iwar[0], 1);
  EXPECT_NEAR(war[static_cast<std::size_t>(mmax)], 2.0 / 9.0, 1e-12);
}

TEST(QlWorkArrays, LastDiagonalFloorStaysInTheCallersArray) {
  struct Case {
    const char* name;
    double c22;
    int lwar;
    double after;
  };
  // A 2 x 2 problem without constraints: LWAR minimum 0 + 1 + 6 + 20 = 27.
  const Case cases[] = {
      {"zero, solved", 0.0, 27, 1e-15},
      {"-1e-16, solved", -1e-16, 27, 1e-15},
      {"zero, LWAR too small", 0.0, 26, 1e-15},
      {"1e-15 kept", 1e-15, 27, 1e-15},
      {"-1e-15 kept", -1e-15, 26, -1e-15},
      {"1e-20 kept: its own stiffness", 1e-20, 27, 1e-20},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    std::vector<double> c = {1, 0, 0, cs.c22}, d = {-1, 0}, xl = {-kBig, -kBig}, xu = {kBig, kBig}, x(2), u(4),
                        war(static_cast<std::size_t>(cs.lwar));
    std::vector<double> none;
    std::vector<int> iwar = {1, 0};
    int ifail = -1;
    QL(0, 0, 0, 2, 2, 4, c, d, none, none, xl, xu, x, u, rt::STDOUT_UNIT, ifail, 0, war, cs.lwar, iwar, 2);
    EXPECT_EQ(c[3], cs.after);
  }
}

// Problems whose objective falls without bound on the feasible set are
// refused with IFAIL 7 and their reason, never returned as solved: C
// singular, D outside its range, and nothing holding the direction along
// which C has no stiffness (unbounded variables, rows and bounds that the
// direction leaves met).  A bound that does hold it gives a minimum.
struct NoMinimumCase {
  const char* name;
  Qp problem;
};

std::vector<NoMinimumCase> no_minimum_cases() {
  const double inf = kInf;
  return {
      // x1 + x2 = t with objective t^2/2 - x1 + x2: along (1, -1) it falls.
      {"SingularNoRows", make_qp(2, 0, {1, 1, 1, 1}, {-1, 1}, {}, {}, {-inf, -inf}, {inf, inf})},
      // C = v v' with v = (2, 1): along (1, -2) D'x = -1 per step.
      {"SingularOtherRatio", make_qp(2, 0, {4, 2, 2, 1}, {1, 1}, {}, {}, {-inf, -inf}, {inf, inf})},
      // The equality x1 + x2 = 0 is met all along (1, -1).
      {"EqualityAlongTheDirection", make_qp(2, 1, {1, 1, 1, 1}, {-1, 1}, {1, 1}, {0}, {-inf, -inf}, {inf, inf})},
      // C = [1 c; c 1], c = 1 - 1e-13, positive definite to 1e-13 of its
      // terms: its curvature along (1, -1), 5e-14 of them, lies within the
      // flatness limit, and the minimiser 1e13 out, which double precision
      // would place to three digits, is no minimum QL returns.
      {"CurvatureWithinTheFlatnessLimit",
       make_qp(2, 0, {1, 1 - 1e-13, 1 - 1e-13, 1}, {1, -1}, {}, {}, {-inf, -inf}, {inf, inf})},
      // x1 - x2 >= 3 only grows along (1, -1); x1 >= 0 and -1 <= x3 <= 1
      // hold nothing along it.
      {"InequalityAndBoundsOnSomeUnknowns",
       make_qp(3, 0, {1, 1, 0, 1, 1, 0, 0, 0, 1}, {-1, 1, 0.5}, {1, -1, 0}, {-3}, {0, -inf, -1}, {inf, inf, 1})},
  };
}

class QlNoMinimum : public testing::TestWithParam<NoMinimumCase> {};

TEST_P(QlNoMinimum, RefusedWithItsReason) {
  const NoMinimumCase& c = GetParam();
  QlRun r;
  const auto lines = test_support::unit_lines([&](int unit) { r = run_ql(c.problem, unit, 10); });
  EXPECT_EQ(r.ifail, QL_NO_MINIMUM);
  ASSERT_GE(lines.size(), 3U);
  EXPECT_EQ(lines[lines.size() - 2], "        ***QL: NO MINIMUM: THE OBJECTIVE IS NOT BOUNDED BELOW");
  EXPECT_EQ(lines.back().substr(0, 32), "        C IS FLAT ALONG VARIABLE");
  EXPECT_EQ(r.u, filled(c.problem.m + 2 * c.problem.n, -7.0));  // U is not written
}

INSTANTIATE_TEST_SUITE_P(Table, QlNoMinimum, testing::ValuesIn(no_minimum_cases()),
                         [](const testing::TestParamInfo<NoMinimumCase>& info) { return std::string(info.param.name); });

// C = [1 c; c 1] with c = 1 - 1e-11 (d = 1 - c as stored): positive
// definite, of condition 2e11, its curvature along (1, -1) d / 2 = 5e-12 of
// its terms, above the flatness limit.  The loads (1, -1) push along that
// direction: the minimiser x = (-1, 1) / d lies 1e11 out, and is found.
TEST(QlNoMinimum, NearlyFlatWithAMinimumIsSolved) {
  const double c = 1.0 - 1e-11, d = 1.0 - c;
  const Qp p = make_qp(2, 0, {1, c, c, 1}, {1, -1}, {}, {}, {-kInf, -kInf}, {kInf, kInf});
  const QlRun r = run_ql(p, 0, 0);
  ASSERT_EQ(r.ifail, QL_SOLVED);
  EXPECT_NEAR(r.x[1], 1.0 / d, 1e-9 / d);
  EXPECT_NEAR(r.x[0], -1.0 / d, 1e-9 / d);
}

// The same singular C with bounds that hold the falling direction: x1 <= 1
// and x2 >= -1 stop it at (1, -1), where the bounds' multipliers 1 and 1
// balance D (C x = 0).
TEST(QlNoMinimum, BoundsHoldingTheDirectionGiveTheMinimum) {
  const double inf = kInf;
  const QlRun r = run_ql(make_qp(2, 0, {1, 1, 1, 1}, {-1, 1}, {}, {}, {-inf, -1}, {1, inf}));
  ASSERT_EQ(r.ifail, 0);
  const std::vector<double> x = {1.0, -1.0}, u = {0.0, 1.0, 1.0, 0.0};
  for (std::size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(r.x[i], x[i], 1e-14) << "x(" << i + 1 << ")";
  for (std::size_t k = 0; k < u.size(); ++k) EXPECT_NEAR(r.u[k], u[k], 1e-14) << "U(" << k + 1 << ")";
}

// A degenerate vertex of eight unknowns whose minimiser has x(2) and x(8)
// on their lower bounds 0 with the multipliers 2 and 22 (every datum a
// dyadic number, the problem exact).  An unknown on an active bound is
// returned on it exactly: the polish sets it there, where the iteration
// leaves it within the rounding of its path (x(8) 9e-36 off 0, which no
// tolerance of a bound at 0 allows).
TEST(QlBounds, UnknownsOnActiveBoundsLieExactlyOnThem) {
  const double b = kBig, inf = kInf;
  const Qp p = make_qp(
      8, 1,
      {0.002685546875, -0.5,   -0.00390625, -0.0625, 0,      -0.75, 0.001953125, 1,     -0.5,       4608,
       -8,             -128,   256,         2048,    -6,     -512,  -0.00390625, -8,    0.5,        -3,
       -2,             -16,    0.09375,     12,      -0.0625, -128, -3,          112,   -32,        256,
       -0.5,           -320,   0,           256,     -2,     -32,   144,         128,   -2,         128,
       -0.75,          2048,   -16,         256,     128,    3584,  -7,          -1536, 0.001953125, -6,
       0.09375,        -0.5,   -2,          -7,      0.05859375, 4, 1,           -512,  12,         -320,
       128,            -1536,  4,           3072},
      {-0.001953125, 20, 0.25, -13, 8, -10, 0.5390625, 118},
      {-0.25,          0,     12,          0,       0,      768,   3,             0,
       0.00048828125,  0.75,  0.00390625,  0.125,   0,      0.5,   0,             0,
       0,              0,     -0.0078125,  -0.25,   0.125,  -1,    0.005859375,   1.5,
       -0.000732421875, 0,    0.0078125,   -0.125,  0.0625, 0.25,  -0.0029296875, 0,
       0,              8,     0,           0,       0,      0,     0,             0,
       -0.000244140625, -0.5, -0.01171875, -0.1875, -0.125, 0.25,  0.001953125,   0.75,
       -0.09375,       32,    1.5,         -8,      -8,     -32,   0.125,         -96,
       0.00048828125,  1,     0.0078125,   0,       0,      1,     0.005859375,   0.5,
       0.000732421875, 0.25,  -0.00390625, 0.1875,  -0.125, -0.25, -0.0009765625, 0.75,
       -0.00390625,    -8,    0.1875,      0,       -3,     12,    0.015625,      -8},
      {-0.0, -0.0, -0.0, -0.0, -0.0, 0.02734375, 1.5, 0.0390625, 0.01171875, 0.3125},
      {-inf, 0, -inf, -inf, -b, -0.0234375, -b, 0}, {inf, inf, inf, 0, b, 0, inf, inf});
  const QlRun r = run_ql(p);
  ASSERT_EQ(r.ifail, 0);
  int on_bounds = 0;
  for (int i = 1; i <= p.n; ++i) {
    const auto at = [](int k) { return static_cast<std::size_t>(k - 1); };
    if (r.u[at(p.m + i)] > 0.0) {
      ++on_bounds;
      EXPECT_EQ(r.x[at(i)], p.XL[at(i)]) << "x(" << i << ") on its lower bound";
    }
    if (r.u[at(p.m + p.n + i)] > 0.0) {
      ++on_bounds;
      EXPECT_EQ(r.x[at(i)], p.XU[at(i)]) << "x(" << i << ") on its upper bound";
    }
  }
  EXPECT_EQ(on_bounds, 2);
}

// A soft last unknown keeps its own stiffness: C = diag(1, 1e-20) and
// D = (1, 1e-20) give x = -C^-1 D = (-1, -1) exactly, whichever of the two
// unknowns comes last.
TEST(QlWorkArrays, SoftLastUnknownKeepsItsOwnStiffness) {
  const double b = kBig;
  for (const bool soft_last : {true, false}) {
    SCOPED_TRACE(soft_last ? "soft unknown last" : "soft unknown first");
    const double c1 = soft_last ? 1.0 : 1e-20, c2 = soft_last ? 1e-20 : 1.0;
    const QlRun r = run_ql(make_qp(2, 0, {c1, 0, 0, c2}, {c1, c2}, {}, {}, {-b, -b}, {b, b}));
    ASSERT_EQ(r.ifail, 0);
    EXPECT_EQ(r.x, (std::vector<double>{-1.0, -1.0}));
    EXPECT_EQ(r.c_after[3], c2);
  }
}

// ---------------------------------------------------------------------------
// Objective matrix: shift, restoration, supplied factor
// ---------------------------------------------------------------------------

// A C that is not positive definite is factorised with its diagonal
// raised, and the enlargement is reported; the point found solves the
// raised problem, not the caller's, so it is refused as one.
// C = [1 c; c 1] with c = 1 + 1e-7: an eigenvalue of -1e-7, beyond the
// rounding of C's terms.  The shifted problem is not the caller's: its
// point is refused as not optimal, with the shift named, not taken for a
// problem without a minimum.
TEST(QlObjective, SlightlyIndefiniteIsNotOptimal) {
  const double c = 1.0 + 1e-7;
  const Qp p = make_qp(2, 0, {1, c, c, 1}, {1, 1}, {}, {}, {-1, -1}, {1, 1});
  QlRun r;
  const auto lines = test_support::unit_lines([&](int unit) { r = run_ql(p, unit, 10); });
  EXPECT_EQ(r.ifail, QL_NOT_OPTIMAL);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "        G WAS ENLARGED FOR THE SOLUTION: IT IS NOT SAFELY POSITIVE DEFINITE");
}

TEST(QlObjective, DiagonalShiftMessage) {
  // For diag(1, c) with c < 0 the shift estimate of the unknown without
  // stiffness is 1e-15 - c, doubled: 2 (1e-15 - c), on that unknown alone.
  struct Case {
    double c22;
    std::vector<std::string> enlarged;
  };
  const Case cases[] = {
      {-2.0, {"", "        ***QL: MATRIX G WAS ENLARGED  4-TIMES BY UNITMATRIX"}},
      {-1.85, {"", "        ***QL: MATRIX G WAS ENLARGED  3-TIMES BY UNITMATRIX"}},
      {-0.25, {}},   // shift 0.5: below 1, no message
      {-600.0, {}},  // shift 1200: 1000 or more, no message
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.c22);
    const Qp p = make_qp(2, 0, {1, 0, 0, cs.c22}, {-1, -1}, {}, {}, {-10, -10}, {10, 10});
    QlRun r;
    const auto lines = test_support::unit_lines([&](int unit) { r = run_ql(p, unit, 10); });
    EXPECT_EQ(r.ifail, QL_NOT_OPTIMAL);
    std::vector<std::string> expected = cs.enlarged;
    expected.insert(expected.end(), {"", "        ***QL: SOLUTION DOES NOT MEET THE OPTIMALITY CONDITIONS"});
    ASSERT_EQ(lines.size(), expected.size() + 2);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(expected.size())),
              expected);
    EXPECT_EQ(lines[expected.size()].rfind("        STATIONARITY OF VARIABLE    2 MISSED BY", 0), 0u)
        << lines[expected.size()];
    EXPECT_EQ(lines.back(), "        G WAS ENLARGED FOR THE SOLUTION: IT IS NOT SAFELY POSITIVE DEFINITE");
    // The last iterate: the stiff unknown untouched, the other shifted.
    const double shift = 2.0 * (1e-15 - cs.c22);
    EXPECT_EQ(r.x[0], 1.0);
    EXPECT_NEAR(r.x[1], 1.0 / (cs.c22 + shift), 1e-12);
    EXPECT_EQ(r.c_after, p.C);  // the diagonal is written back
  }
}

TEST(QlObjective, FailedFactorisationRaisesTheShift) {
  // Every 2 x 2 principal minor of C is positive definite, so the estimate
  // adds nothing, but C itself is indefinite (eigenvalue -0.8): the
  // factorisation fails and is repeated with a shift d times the diagonal
  // (here 1). The last iterate solves (C + d I) x = -D for one d > 0 in
  // every component, which is no solution of the caller's problem.
  const Qp p = make_qp(3, 0, {1, 0.9, 0.9, 0.9, 1, -0.9, 0.9, -0.9, 1}, {-1, -2, -3}, {}, {}, filled(3, -kBig),
                       filled(3, kBig));
  const QlRun r = run_ql(p);
  ASSERT_EQ(r.ifail, QL_NOT_OPTIMAL);
  EXPECT_EQ(r.c_after, p.C);
  double d[3];
  for (int i = 1; i <= 3; ++i) {
    double cx = 0.0;
    for (int j = 1; j <= 3; ++j) cx += p.c(i, j) * r.x[static_cast<std::size_t>(j - 1)];
    d[i - 1] = (-p.D[static_cast<std::size_t>(i - 1)] - cx) / r.x[static_cast<std::size_t>(i - 1)];
  }
  EXPECT_GT(d[0], 0.8);  // enough to make C + d I positive definite
  EXPECT_NEAR(d[1], d[0], 1e-12 * d[0]);
  EXPECT_NEAR(d[2], d[0], 1e-12 * d[0]);
}

TEST(QlObjective, SecondCallGivesTheSameResult) {
  const Qp p = make_qp(2, 0, {1, 0.5, 0.5, -2}, {-1, -1}, {1, 1}, {-0.5}, {-10, -10}, {10, 10});
  const QlRun first = run_ql(p);
  Qp again = p;
  again.C = first.c_after;
  const QlRun second = run_ql(again);
  EXPECT_EQ(second.ifail, first.ifail);
  EXPECT_EQ(second.x, first.x);
  EXPECT_EQ(second.u, first.u);
  EXPECT_EQ(second.c_after, p.C);
}

// The shift is measured against each unknown's own stiffness.  Unknown 2
// is a layer of almost no radial stiffness (2^-52) tied to unknown 1 by a
// rank-one stiffness k g g', g = (1, 2^-34), k = 2^16: free to move, it
// carries nothing, and x(1) = F / K0 with K0 = 2^10 the rest of the
// stiffness of unknown 1.  Unknown 3 carries nothing at all (a zero row
// and column) and makes the factorisation raise its diagonal.  A raise of
// every diagonal element by the same 2e-15 would hold unknown 2 with a
// spring nine times its own stiffness and give x(1) = 1 / (K0 + 0.9 k).
TEST(QlObjective, ShiftLeavesASoftUnknownFree) {
  const double k = 65536.0, k0 = 1024.0, beta = std::ldexp(1.0, -34);
  const Qp p = make_qp(3, 0, {k0 + k, k * beta, 0, k * beta, k * beta * beta, 0, 0, 0, 0}, {-1, 0, 0}, {}, {},
                       filled(3, -kBig), filled(3, kBig));
  for (double unit : {1.0, 1e-3, 1e3}) {
    SCOPED_TRACE(unit);
    // The same problem with unknown 1 in another unit.
    Qp q = p;
    q.C[0] /= unit * unit;
    q.C[1] /= unit;
    q.C[3] /= unit;
    q.D[0] /= unit;
    const QlRun r = run_ql(q);
    ASSERT_EQ(r.ifail, 0);
    EXPECT_NEAR(r.x[0] / unit, 1.0 / k0, 1e-12 / k0);
    EXPECT_EQ(r.x[2], 0.0);
  }
}

// Each kind of unknown keeps its own shift.  C = [1 b 0; b 1 0; 0 0 -2]
// with b = 1 + 2^-20: unknowns 1 and 2 have stiffness of their own and an
// eigenvalue of -2^-20 between them, unknown 3 none (a negative diagonal
// element).  The estimate for the pair is -1 + b^2 / b = 2^-20, doubled:
// 2^-19 on C(1,1) and C(2,2), while C(3,3) is raised by twice 2 + 1e-15.
// The point is refused (C is indefinite), and the last iterate solves the
// raised problem: along (1, -1) the pair's eigenvalue is 2^-19 - 2^-20, so
// x = 2^20 (1, -1, 0) for D = (-1, 1, 0).  Unknown 3's shift given to the
// pair as well gives x = 0.25 (1, -1, 0) nearly.
TEST(QlObjective, EachKindOfUnknownKeepsItsOwnShift) {
  const double b = 1.0 + std::ldexp(1.0, -20), x1 = std::ldexp(1.0, 20);
  const Qp p = make_qp(3, 0, {1, b, 0, b, 1, 0, 0, 0, -2}, {-1, 1, 0}, {}, {}, filled(3, -kBig), filled(3, kBig));
  const QlRun r = run_ql(p);
  EXPECT_EQ(r.ifail, QL_NOT_OPTIMAL);
  EXPECT_NEAR(r.x[0], x1, 1e-9 * x1);
  EXPECT_NEAR(r.x[1], -x1, 1e-9 * x1);
  EXPECT_EQ(r.x[2], 0.0);
  EXPECT_EQ(r.c_after, p.C);
}

TEST(QlObjective, SuppliedFactor) {
  // HS35 with IWAR(1) = 0 and the upper triangle of C holding R, C = R'R:
  // R = [2 1 1; 0 sqrt(3) -1/sqrt(3); 0 0 sqrt(2/3)].  The lower triangle
  // is not read and C is not written.
  const Reference ref = reference_problems()[2];
  const Qp& p = ref.problem;
  const double s3 = std::sqrt(3.0);
  std::vector<double> c = {2, 99, 99, 1, s3, 99, 1, -1.0 / s3, std::sqrt(2.0 / 3.0)};
  const std::vector<double> c_before = c;
  std::vector<double> x(3), u(7), war(static_cast<std::size_t>(minimum_lwar(1, 3, 1)));
  std::vector<int> iwar = {0, 0, 0};
  int ifail = -1;
  QL(1, 0, 1, 3, 3, 7, c, p.D, p.A, p.B, p.XL, p.XU, x, u, rt::STDOUT_UNIT, ifail, 0, war,
     static_cast<int>(war.size()), iwar, 3);
  ASSERT_EQ(ifail, 0);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(x[static_cast<std::size_t>(i)], ref.x[static_cast<std::size_t>(i)], 1e-12);
  for (int k = 0; k < 7; ++k) EXPECT_NEAR(u[static_cast<std::size_t>(k)], ref.u[static_cast<std::size_t>(k)], 1e-12);
  EXPECT_EQ(c, c_before);
}

TEST(QlObjective, SuppliedFactorWithAnUnknownNothingLoads) {
  // C = R'R, R = [1 r12; 0 r22], D = (0, -d2), no rows, the bounds of the
  // program: unknown 1 has no load and no constraint, so its stationarity
  // is R(1,1) (R x)(1) = 0, a row of R x that cancels to rounding.  Judged
  // against those rounded terms instead of |R'| (|R| |x|) it missed by all
  // of them at every point, and 18 of these 20 problems were refused with
  // IFAIL 6.  x = C^-1 (-D): x1 = -r12 d2 / r22^2, x2 = d2 / r22^2.
  for (int t = 0; t < 20; ++t) {
    SCOPED_TRACE(t);
    const double r12 = 0.1 + 0.01 * t, r22 = 0.3 + 0.013 * t, d2 = 1.0 + 0.1 * t;
    std::vector<double> c = {1.0, 0.0, r12, r22}, d = {0.0, -d2}, a = {0.0}, b = {0.0};
    const std::vector<double> xl = {-1e10, -1e10}, xu = {1e10, 1e10};
    std::vector<double> x(2), u(4), war(static_cast<std::size_t>(minimum_lwar(1, 2, 0)));
    std::vector<int> iwar = {0, 0};
    int ifail = -1;
    QL(0, 0, 1, 2, 2, 4, c, d, a, b, xl, xu, x, u, rt::STDOUT_UNIT, ifail, 0, war, static_cast<int>(war.size()),
       iwar, 2);
    ASSERT_EQ(ifail, 0);
    const double x2 = d2 / (r22 * r22), x1 = -r12 * x2;
    EXPECT_NEAR(x[0], x1, 1e-13 * std::fabs(x1));
    EXPECT_NEAR(x[1], x2, 1e-13 * std::fabs(x2));
  }
}

// ---------------------------------------------------------------------------
// Values that are not numbers
// ---------------------------------------------------------------------------

TEST(QlNotFinite, DataAreRejectedBeforeTheSolve) {
  const Qp base = reference_problems()[0].problem;
  struct Case {
    const char* name;
    void (*spoil)(Qp&);
  };
  const Case cases[] = {
      {"NaN in C", [](Qp& p) { p.C[1] = kNaN; }},
      {"infinity in C", [](Qp& p) { p.C[3] = kInf; }},
      {"NaN in D", [](Qp& p) { p.D[0] = kNaN; }},
      {"infinity in A", [](Qp& p) { p.A[4] = -kInf; }},
      {"NaN in B", [](Qp& p) { p.B[2] = kNaN; }},
      {"NaN in XL", [](Qp& p) { p.XL[1] = kNaN; }},
      {"NaN in XU", [](Qp& p) { p.XU[0] = kNaN; }},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    Qp p = base;
    cs.spoil(p);
    QlRun r;
    const auto lines = test_support::unit_lines([&](int unit) { r = run_ql(p, unit, 10, 5.0); });
    EXPECT_EQ(r.ifail, 3);
    EXPECT_EQ(lines, (std::vector<std::string>{"", "        ***QL: NAN OR INFINITY IN PROBLEM DATA"}));
    EXPECT_EQ(r.x, filled(2, 5.0));
  }
}

TEST(QlNotFinite, OnlyTheEntriesOfTheProblemAreExamined) {
  // HS35 inside arrays declared with NMAX = 5 and MMAX = 4, and in the
  // supplied-factor mode: a value that is not a number is refused where
  // the core reads it, and left alone in the declared rows and columns
  // beyond the problem and in the lower triangle of a supplied factor.
  const Reference ref = reference_problems()[2];
  const Qp& p = ref.problem;
  const int nmax = 5, mmax = 4, n = 3, m = 1, mnn = 9;
  const double s3 = std::sqrt(3.0);
  struct Case {
    const char* name;
    bool factor;
    char array;  // 'C', 'A' or 'B'
    int i, j;    // the entry (i, j), 1-based, of the declared array
    int ifail;
  };
  const Case cases[] = {
      {"C(3,3), last of the problem", false, 'C', 3, 3, 3},
      {"C(1,2)", false, 'C', 1, 2, 3},
      {"C(4,1), declared row", false, 'C', 4, 1, 0},
      {"C(2,4), declared column", false, 'C', 2, 4, 0},
      {"A(1,3)", false, 'A', 1, 3, 3},
      {"A(2,1), declared row", false, 'A', 2, 1, 0},
      {"B(1)", false, 'B', 1, 1, 3},
      {"B(2), declared row", false, 'B', 2, 1, 0},
      {"factor R(1,3)", true, 'C', 1, 3, 3},
      {"factor R(3,3)", true, 'C', 3, 3, 3},
      {"factor, lower triangle (3,1)", true, 'C', 3, 1, 0},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    std::vector<double> c(static_cast<std::size_t>(nmax * nmax), 0.0), a(static_cast<std::size_t>(mmax * n), 0.0);
    const double r[3][3] = {{2, 1, 1}, {0, s3, -1.0 / s3}, {0, 0, std::sqrt(2.0 / 3.0)}};
    for (int j = 1; j <= n; ++j)
      for (int i = 1; i <= n; ++i)
        c[static_cast<std::size_t>((i - 1) + (j - 1) * nmax)] = cs.factor ? r[i - 1][j - 1] : p.c(i, j);
    for (int i = 1; i <= n; ++i) a[static_cast<std::size_t>((i - 1) * mmax)] = p.a(1, i);
    std::vector<double> b = {p.B[0], 99, 99, 99}, x(3, 0.0), u(static_cast<std::size_t>(mnn), 0.0),
                        war(static_cast<std::size_t>(minimum_lwar(mmax, nmax, m)), 0.0);
    std::vector<double>& spoilt = cs.array == 'C' ? c : cs.array == 'A' ? a : b;
    const int ld = cs.array == 'C' ? nmax : mmax;
    spoilt[static_cast<std::size_t>((cs.i - 1) + (cs.j - 1) * ld)] = kNaN;
    std::vector<int> iwar(static_cast<std::size_t>(n), 0);
    iwar[0] = cs.factor ? 0 : 1;
    int ifail = -1;
    QL(m, 0, mmax, n, nmax, mnn, c, p.D, a, b, p.XL, p.XU, x, u, rt::STDOUT_UNIT, ifail, 0, war,
       static_cast<int>(war.size()), iwar, n);
    EXPECT_EQ(ifail, cs.ifail);
    if (cs.ifail == 0) {
      for (int i = 0; i < n; ++i) EXPECT_NEAR(x[static_cast<std::size_t>(i)], ref.x[static_cast<std::size_t>(i)], 1e-12);
    }
  }
}

TEST(QlNotFinite, InfiniteBoundsAreNoBounds) {
  Qp p = reference_problems()[0].problem;
  p.XU = {kInf, kInf};
  const QlRun r = run_ql(p);
  EXPECT_EQ(r.ifail, 0);
  EXPECT_NEAR(r.x[0], 1.4, 1e-12);
  EXPECT_NEAR(r.x[1], 1.7, 1e-12);
}

TEST(QlNotFinite, OverflowingSolutionIsAFailure) {
  // x = -D/C overflows; x^2/2 + 1e308 x with x = 0 has the multiplier
  // 1e308, and the size of the forces the check weighs the point against,
  // |D| + |U|, overflows: nothing could be judged against it.  Reported,
  // not returned as a solution.
  const std::vector<Qp> problems = {make_qp(1, 0, {1e-10}, {1e300}, {}, {}, {-kInf}, {kInf}),
                                    make_qp(1, 1, {1}, {1e308}, {1}, {0}, {-kInf}, {kInf})};
  for (const Qp& p : problems) {
    QlRun r;
    const auto lines = test_support::unit_lines([&](int unit) { r = run_ql(p, unit, 10); });
    EXPECT_EQ(r.ifail, 3);
    EXPECT_EQ(lines, (std::vector<std::string>{"", "        ***QL: NAN OR INFINITY IN SOLUTION"}));
  }
}

// ---------------------------------------------------------------------------
// The core's iteration limit
// ---------------------------------------------------------------------------

TEST(QlCore, IterationLimit) {
  // Example 16.4 needs one added constraint: MAXIT = 1 stops at its
  // selection with x the unconstrained minimiser (1, 2.5); MAXIT = 2 solves.
  const Qp p = reference_problems()[0].problem;
  for (int maxit : {1, 2}) {
    SCOPED_TRACE(maxit);
    std::vector<double> c = p.C, x(2), w(static_cast<std::size_t>(minimum_lwar(3, 2, 3)));
    std::vector<double> cb = {-2, -6, -2};
    std::vector<int> iact(2, 0);
    int nact = -1, info = -1;
    double diag = -1;
    QL_CORE(2, 3, 0, 3, 5, 7, 2, true, p.A, cb, p.D, c, p.XL, p.XU, x, nact, iact, maxit, 1e-15, info, diag, w,
            static_cast<int>(w.size()));
    EXPECT_EQ(diag, 0.0);
    if (maxit == 1) {
      EXPECT_EQ(info, 1);
      EXPECT_EQ(nact, 0);
      EXPECT_NEAR(x[0], 1.0, 1e-15);
      EXPECT_NEAR(x[1], 2.5, 1e-15);
    } else {
      EXPECT_EQ(info, 0);
      EXPECT_EQ(nact, 1);
      EXPECT_EQ(iact[0], 1);
      EXPECT_NEAR(w[0], 0.8, 1e-12);
      EXPECT_NEAR(x[0], 1.4, 1e-12);
    }
  }
}

// ---------------------------------------------------------------------------
// Randomised comparison with a brute-force solution of the KKT conditions
// ---------------------------------------------------------------------------

enum class Kind { Generic, Infeasible, Dependent, Vertex, ScaledEquality };

struct RandomQp {
  Qp qp;
  Kind kind;
  std::vector<double> x_known;  // the minimiser when it is known by construction
};

// No row may be nearly zero and no two constraint normals (rows and finite
// bounds) nearly but not exactly parallel: such rows fix the solution only
// to the rounding error divided by their size or by the square of their
// angle, with huge multipliers, and the brute force could not judge them.
// Exact copies and multiples stay.
bool well_separated(const Qp& p) {
  std::vector<std::vector<double>> normals;
  for (int j = 1; j <= p.m; ++j) {
    std::vector<double> a(static_cast<std::size_t>(p.n));
    double norm2 = 0.0;
    for (int i = 1; i <= p.n; ++i) {
      a[static_cast<std::size_t>(i - 1)] = p.a(j, i);
      norm2 += p.a(j, i) * p.a(j, i);
    }
    if (norm2 < 0.05 * 0.05) return false;
    normals.push_back(a);
  }
  for (int i = 0; i < p.n; ++i) {
    if (p.XL[static_cast<std::size_t>(i)] > -kBig || p.XU[static_cast<std::size_t>(i)] < kBig) {
      std::vector<double> e(static_cast<std::size_t>(p.n), 0.0);
      e[static_cast<std::size_t>(i)] = 1.0;
      normals.push_back(e);
    }
  }
  for (std::size_t a = 0; a < normals.size(); ++a)
    for (std::size_t b = a + 1; b < normals.size(); ++b) {
      double ab = 0.0, aa = 0.0, bb = 0.0;
      for (std::size_t i = 0; i < normals[a].size(); ++i) {
        ab += normals[a][i] * normals[b][i];
        aa += normals[a][i] * normals[a][i];
        bb += normals[b][i] * normals[b][i];
      }
      const double cosine = std::fabs(ab) / std::sqrt(aa * bb);
      if (cosine > 0.999 && cosine < 1.0 - 1e-12) return false;
    }
  return true;
}

RandomQp random_qp_once(Random& rnd, Kind kind);

RandomQp random_qp(Random& rnd, Kind kind) {
  for (;;) {
    RandomQp rq = random_qp_once(rnd, kind);
    if (well_separated(rq.qp)) return rq;
  }
}

RandomQp random_qp_once(Random& rnd, Kind kind) {
  const int n = 1 + rnd.below(6);
  const auto nz = static_cast<std::size_t>(n);
  // C = L L' + I/2, well conditioned.
  std::vector<double> l(nz * nz), c(nz * nz, 0.0);
  for (double& v : l) v = rnd.uniform(-1.0, 1.0);
  for (std::size_t i = 0; i < nz; ++i)
    for (std::size_t j = 0; j < nz; ++j) {
      double s = i == j ? 0.5 : 0.0;
      for (std::size_t k = 0; k < nz; ++k) s += l[i + k * nz] * l[j + k * nz];
      c[i + j * nz] = s;
    }
  auto random_vector = [&](double lo, double hi) {
    std::vector<double> v(nz);
    for (double& e : v) e = rnd.uniform(lo, hi);
    return v;
  };
  std::vector<double> x0 = random_vector(-1.0, 1.0);  // a feasible point
  std::vector<double> d = random_vector(-3.0, 3.0);
  std::vector<double> xl(nz, -kBig), xu(nz, kBig);
  std::vector<Row> rows;

  if (kind == Kind::Vertex) {
    // n + 1 or n + 2 inequalities and some bounds through x*, only some of
    // them carrying a multiplier: x* is the minimiser and more constraints
    // are active there than the space has dimensions.
    const int k = n + 1 + rnd.below(2);
    std::vector<double> grad(nz, 0.0);  // sum of multiplier times normal
    for (int j = 0; j < k; ++j) {
      Row r{random_vector(-1.0, 1.0), 0.0, false};
      if (j > 0 && rnd.chance(0.3)) {
        // a positive combination of earlier rows, exactly through x*
        const Row& e = rows[static_cast<std::size_t>(rnd.below(static_cast<int>(rows.size())))];
        for (std::size_t i = 0; i < nz; ++i) r.a[i] = 2.0 * e.a[i];
      }
      r.b = -dot(r.a, x0);
      const double lambda = rnd.chance(0.5) ? rnd.uniform(0.1, 2.0) : 0.0;
      for (std::size_t i = 0; i < nz; ++i) grad[i] += lambda * r.a[i];
      rows.push_back(r);
    }
    for (std::size_t i = 0; i < nz; ++i) {
      if (rnd.chance(0.3)) {
        xl[i] = x0[i];
        if (rnd.chance(0.5)) grad[i] += rnd.uniform(0.1, 1.0);
      }
    }
    // D = -C x* + sum lambda a: the optimality conditions hold at x*.
    for (std::size_t i = 0; i < nz; ++i) {
      double cx = 0.0;
      for (std::size_t j = 0; j < nz; ++j) cx += c[i + j * nz] * x0[j];
      d[i] = grad[i] - cx;
    }
    return {assemble(n, c, d, rows, xl, xu), kind, x0};
  }

  const int meq = n > 1 ? rnd.below(std::min(n, 3)) : 0;
  const int mineq = rnd.below(4);
  for (int j = 0; j < meq + mineq; ++j) {
    Row r{random_vector(-1.0, 1.0), 0.0, j < meq};
    // Rows through x0 make x0 a degenerate vertex when it is the minimiser:
    // only for the deliberately degenerate problems.
    const bool through_x0 = r.equality || (kind == Kind::Dependent && rnd.chance(0.25));
    const double slack = through_x0 ? 0.0 : rnd.uniform(0.05, 1.0);
    r.b = -dot(r.a, x0) + slack;
    rows.push_back(r);
  }
  for (std::size_t i = 0; i < nz; ++i) {
    if (rnd.chance(0.3)) xl[i] = x0[i] - rnd.uniform(0.0, 1.0);
    if (rnd.chance(0.3)) xu[i] = x0[i] + rnd.uniform(0.0, 1.0);
  }

  if (kind == Kind::Infeasible) {
    const double gap = rnd.uniform(0.3, 1.5);
    const std::vector<double> a = random_vector(-1.0, 1.0);
    const double t = dot(a, x0) + rnd.uniform(-1.0, 1.0);
    std::vector<double> minus_a(nz);
    for (std::size_t i = 0; i < nz; ++i) minus_a[i] = -a[i];
    switch (rnd.below(4)) {
      case 0:  // a'x >= t + gap and a'x <= t
        rows.push_back({a, -(t + gap), false});
        rows.push_back({minus_a, t, false});
        break;
      case 1:  // a'x = t and a'x >= t + gap
        rows.push_back({a, -t, true});
        rows.push_back({a, -(t + gap), false});
        break;
      case 2:  // a'x = t and a'x = t + gap
        rows.push_back({a, -t, true});
        rows.push_back({a, -(t + gap), true});
        break;
      default: {  // x_i >= XU(i) + gap for a bounded variable
        const std::size_t i = static_cast<std::size_t>(rnd.below(n));
        xu[i] = x0[i] + rnd.uniform(0.0, 1.0);
        std::vector<double> e(nz, 0.0);
        const double s = rnd.uniform(0.5, 2.0);
        e[i] = s;
        rows.push_back({e, -s * (xu[i] + gap), false});
        break;
      }
    }
  } else if (kind == Kind::ScaledEquality) {
    // An equality through x0 and a copy of it scaled by a random factor,
    // before or after it: the copy holds only to rounding once the
    // original is active.
    Row r{random_vector(-1.0, 1.0), 0.0, true};
    r.b = -dot(r.a, x0);
    Row copy = r;
    const double scale = rnd.uniform(0.1, 10.0);
    for (double& v : copy.a) v *= scale;
    copy.b *= scale;
    if (rnd.chance(0.5)) std::swap(r, copy);
    rows.push_back(r);
    rows.push_back(copy);
  } else if (kind == Kind::Dependent && !rows.empty()) {
    // A row that depends on the others: a copy, a multiple, the sum of two
    // rows, or a bound written as a general row.
    const Row first = rows[static_cast<std::size_t>(rnd.below(static_cast<int>(rows.size())))];
    const Row second = rows[static_cast<std::size_t>(rnd.below(static_cast<int>(rows.size())))];
    switch (rnd.below(4)) {
      case 0:
        rows.push_back(first);
        break;
      case 1: {
        Row r = first;
        for (double& v : r.a) v *= 3.0;
        r.b *= 3.0;
        rows.push_back(r);
        break;
      }
      case 2: {
        Row r = first;
        for (std::size_t i = 0; i < nz; ++i) r.a[i] += second.a[i];
        r.b += second.b;
        r.equality = first.equality && second.equality;
        rows.push_back(r);
        break;
      }
      default: {
        const std::size_t i = static_cast<std::size_t>(rnd.below(n));
        if (xl[i] == -kBig) xl[i] = x0[i] - rnd.uniform(0.0, 1.0);
        std::vector<double> e(nz, 0.0);
        e[i] = 1.0;
        rows.push_back({e, -xl[i], false});
        break;
      }
    }
  }
  return {assemble(n, c, d, rows, xl, xu), kind, {}};
}

// Solves the square system M z = r (dimension t, M by rows) by Gaussian
// elimination with partial pivoting; false when M is singular.
bool solve_dense(int t, std::vector<double>& mat, std::vector<double>& rhs) {
  const auto tz = static_cast<std::size_t>(t);
  double scale = 0.0;
  for (double v : mat) scale = std::max(scale, std::fabs(v));
  for (std::size_t k = 0; k < tz; ++k) {
    std::size_t piv = k;
    for (std::size_t i = k + 1; i < tz; ++i)
      if (std::fabs(mat[i * tz + k]) > std::fabs(mat[piv * tz + k])) piv = i;
    if (std::fabs(mat[piv * tz + k]) <= 1e-9 * scale) return false;
    if (piv != k) {
      for (std::size_t j = 0; j < tz; ++j) std::swap(mat[k * tz + j], mat[piv * tz + j]);
      std::swap(rhs[k], rhs[piv]);
    }
    for (std::size_t i = k + 1; i < tz; ++i) {
      const double f = mat[i * tz + k] / mat[k * tz + k];
      for (std::size_t j = k; j < tz; ++j) mat[i * tz + j] -= f * mat[k * tz + j];
      rhs[i] -= f * rhs[k];
    }
  }
  for (std::size_t k = tz; k-- > 0;) {
    double s = rhs[k];
    for (std::size_t j = k + 1; j < tz; ++j) s -= mat[k * tz + j] * rhs[j];
    rhs[k] = s / mat[k * tz + k];
  }
  return true;
}

struct BruteForce {
  bool feasible = false;
  std::vector<double> x, u;
};

// Tries every set of at most N constraints with independent normals as the
// active set: the first whose KKT point is feasible with non-negative
// inequality multipliers is the solution (unique in x, as C is positive
// definite); when none is, the problem is infeasible.
BruteForce brute_force_kkt(const Qp& p) {
  struct Candidate {
    std::vector<double> a;  // normal, in the form a'x >= c (= c for an equality)
    double c;
    bool equality;
    int u_index;  // 0-based position in U
    int variable; // bound of this variable (0-based), -1 for a general row
  };
  const int n = p.n, m = p.m;
  const auto nz = static_cast<std::size_t>(n);
  std::vector<Candidate> cands;
  for (int j = 1; j <= m; ++j) {
    std::vector<double> a(nz);
    for (int i = 1; i <= n; ++i) a[static_cast<std::size_t>(i - 1)] = p.a(j, i);
    cands.push_back({a, -p.B[static_cast<std::size_t>(j - 1)], j <= p.me, j - 1, -1});
  }
  for (int i = 0; i < n; ++i) {
    std::vector<double> e(nz, 0.0);
    if (p.XL[static_cast<std::size_t>(i)] > -kBig) {
      e[static_cast<std::size_t>(i)] = 1.0;
      cands.push_back({e, p.XL[static_cast<std::size_t>(i)], false, m + i, i});
    }
    if (p.XU[static_cast<std::size_t>(i)] < kBig) {
      e[static_cast<std::size_t>(i)] = -1.0;
      cands.push_back({e, -p.XU[static_cast<std::size_t>(i)], false, m + n + i, i});
    }
  }
  const int k = static_cast<int>(cands.size());
  auto satisfied = [&](const Candidate& cd, const std::vector<double>& x) {
    double r = -cd.c, scale = 1.0 + std::fabs(cd.c);
    for (std::size_t i = 0; i < nz; ++i) {
      r += cd.a[i] * x[i];
      scale += std::fabs(cd.a[i] * x[i]);
    }
    return cd.equality ? std::fabs(r) <= 1e-9 * scale : r >= -1e-9 * scale;
  };
  std::vector<int> set;
  for (int size = 0; size <= std::min(n, k); ++size) {
    set.assign(static_cast<std::size_t>(size), 0);
    for (int i = 0; i < size; ++i) set[static_cast<std::size_t>(i)] = i;
    for (;;) {
      bool both_bounds = false;
      for (int a1 = 0; a1 < size; ++a1)
        for (int a2 = a1 + 1; a2 < size; ++a2) {
          const Candidate& c1 = cands[static_cast<std::size_t>(set[static_cast<std::size_t>(a1)])];
          const Candidate& c2 = cands[static_cast<std::size_t>(set[static_cast<std::size_t>(a2)])];
          both_bounds = both_bounds || (c1.variable >= 0 && c1.variable == c2.variable);
        }
      if (!both_bounds) {
        // [C  -A_S'; A_S  0] (x; lambda) = (-D; c_S)
        const int t = n + size;
        const auto tz = static_cast<std::size_t>(t);
        std::vector<double> mat(tz * tz, 0.0), rhs(tz, 0.0);
        for (int i = 0; i < n; ++i) {
          for (int j = 0; j < n; ++j) mat[static_cast<std::size_t>(i) * tz + static_cast<std::size_t>(j)] = p.c(i + 1, j + 1);
          rhs[static_cast<std::size_t>(i)] = -p.D[static_cast<std::size_t>(i)];
        }
        for (int s = 0; s < size; ++s) {
          const Candidate& cd = cands[static_cast<std::size_t>(set[static_cast<std::size_t>(s)])];
          const auto row = static_cast<std::size_t>(n + s);
          for (std::size_t i = 0; i < nz; ++i) {
            mat[i * tz + row] = -cd.a[i];
            mat[row * tz + i] = cd.a[i];
          }
          rhs[row] = cd.c;
        }
        if (solve_dense(t, mat, rhs)) {
          const std::vector<double> x(rhs.begin(), rhs.begin() + n);
          bool ok = true;
          for (int s = 0; s < size && ok; ++s)
            ok = cands[static_cast<std::size_t>(set[static_cast<std::size_t>(s)])].equality ||
                 rhs[static_cast<std::size_t>(n + s)] >= -1e-9;
          for (int q = 0; q < k && ok; ++q) ok = satisfied(cands[static_cast<std::size_t>(q)], x);
          if (ok) {
            BruteForce bf;
            bf.feasible = true;
            bf.x = x;
            bf.u.assign(static_cast<std::size_t>(m + 2 * n), 0.0);
            for (int s = 0; s < size; ++s)
              bf.u[static_cast<std::size_t>(cands[static_cast<std::size_t>(set[static_cast<std::size_t>(s)])].u_index)] =
                  rhs[static_cast<std::size_t>(n + s)];
            return bf;
          }
        }
      }
      // next combination of `size` out of k
      int pos = size - 1;
      while (pos >= 0 && set[static_cast<std::size_t>(pos)] == k - size + pos) --pos;
      if (pos < 0) break;
      ++set[static_cast<std::size_t>(pos)];
      for (int q = pos + 1; q < size; ++q) set[static_cast<std::size_t>(q)] = set[static_cast<std::size_t>(q - 1)] + 1;
    }
  }
  return {};
}

// Solves `count` problems of one kind.  Generic and infeasible problems
// must give the brute-force answer.  On deliberately degenerate problems a
// solution must be the right one, but a dependent constraint may also end
// the solve as inconsistent (IFAIL > 10); those reports are counted.
int compare_with_brute_force(Kind kind, std::uint64_t seed, int count) {
  Random rnd(seed);
  int failures = 0, reports = 0;
  const bool degenerate = kind == Kind::Dependent || kind == Kind::Vertex || kind == Kind::ScaledEquality;
  for (int t = 0; t < count && failures < 5; ++t) {
    const RandomQp rq = random_qp(rnd, kind);
    const Qp& p = rq.qp;
    SCOPED_TRACE(testing::Message() << "problem " << t << "\n" << describe(p));
    const int before = testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    const BruteForce bf = brute_force_kkt(p);
    // The construction decides feasibility; the brute force must agree.
    EXPECT_EQ(bf.feasible, kind != Kind::Infeasible);
    const QlRun r = run_ql(p);
    if (!bf.feasible) {
      EXPECT_GT(r.ifail, 10);
      EXPECT_LE(r.ifail, 10 + p.m + 2 * p.n);
    } else if (degenerate && r.ifail != 0) {
      EXPECT_GT(r.ifail, 10);
      ++reports;
    } else {
      EXPECT_EQ(r.ifail, 0);
      if (r.ifail == 0) {
        for (int i = 0; i < p.n; ++i) {
          const double xb = bf.x[static_cast<std::size_t>(i)];
          EXPECT_NEAR(r.x[static_cast<std::size_t>(i)], xb, 1e-7 * (1.0 + std::fabs(xb))) << "x(" << i + 1 << ")";
          if (!rq.x_known.empty()) {
            EXPECT_NEAR(r.x[static_cast<std::size_t>(i)], rq.x_known[static_cast<std::size_t>(i)], 1e-7);
          }
        }
        if (!degenerate) {  // unique multipliers
          for (std::size_t q = 0; q < bf.u.size(); ++q) {
            EXPECT_NEAR(r.u[q], bf.u[q], 1e-7 * (1.0 + std::fabs(bf.u[q]))) << "U(" << q + 1 << ")";
          }
        }
        EXPECT_TRUE(satisfies_kkt(p, r.x, r.u, 1e-9));
      }
    }
    if (testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() != before) ++failures;
  }
  return reports;
}

TEST(QlRandomised, GenericProblemsMatchBruteForce) { compare_with_brute_force(Kind::Generic, 20240101, 1500); }

TEST(QlRandomised, InfeasibleProblemsAreReported) { compare_with_brute_force(Kind::Infeasible, 20240202, 500); }

TEST(QlRandomised, DependentRowsNeverGiveAWrongSolution) {
  const int reports = compare_with_brute_force(Kind::Dependent, 20240303, 700);
  RecordProperty("inconsistency_reports", reports);
  EXPECT_LE(reports, 7);  // at most 1 %
}

TEST(QlRandomised, DegenerateVerticesNeverGiveAWrongSolution) {
  const int reports = compare_with_brute_force(Kind::Vertex, 20240404, 700);
  RecordProperty("inconsistency_reports", reports);
  EXPECT_LE(reports, 7);  // at most 1 %
}

// Two copies of one equality are one constraint: never reported as
// inconsistent with each other.
TEST(QlRandomised, ScaledCopiesOfAnEqualityAreOneConstraint) {
  EXPECT_EQ(compare_with_brute_force(Kind::ScaledEquality, 20240808, 5000), 0);
}

// Problems too large for the brute force: 8 to 12 variables, N to 3N
// inequality rows and up to two equalities, all satisfied at a known point,
// and many finite bounds.  They take enough iterations for the periodic
// objective check to run and for restarts from x = 0.  A point that meets
// the optimality conditions is the minimiser of a strictly convex problem,
// so the conditions are the oracle.  The same problems with C given by its
// Cholesky factor (computed here) must give the same point.
TEST(QlRandomised, LargerProblemsMeetTheOptimalityConditions) {
  Random rnd(20240505);
  int failures = 0;
  for (int t = 0; t < 1000 && failures < 5; ++t) {
    const int n = 8 + rnd.below(5);
    const auto nz = static_cast<std::size_t>(n);
    std::vector<double> l(nz * nz), c(nz * nz, 0.0);
    for (double& v : l) v = rnd.uniform(-1.0, 1.0);
    for (std::size_t i = 0; i < nz; ++i)
      for (std::size_t j = 0; j < nz; ++j) {
        double s = i == j ? 0.3 : 0.0;
        for (std::size_t k = 0; k < nz; ++k) s += l[i + k * nz] * l[j + k * nz];
        c[i + j * nz] = s;
      }
    std::vector<double> x0(nz), d(nz), xl(nz, -kBig), xu(nz, kBig);
    for (double& v : x0) v = rnd.uniform(-1.0, 1.0);
    for (double& v : d) v = rnd.uniform(-5.0, 5.0);
    std::vector<Row> rows;
    const int meq = rnd.below(3);
    const int mineq = n + rnd.below(2 * n + 1);
    for (int j = 0; j < meq + mineq; ++j) {
      Row r{std::vector<double>(nz), 0.0, j < meq};
      for (double& v : r.a) v = rnd.chance(0.3) ? 0.0 : rnd.uniform(-1.0, 1.0);
      r.b = -dot(r.a, x0) + (r.equality ? 0.0 : rnd.uniform(0.01, 0.5));
      rows.push_back(r);
    }
    for (std::size_t i = 0; i < nz; ++i) {
      if (rnd.chance(0.5)) xl[i] = x0[i] - rnd.uniform(0.01, 0.5);
      if (rnd.chance(0.5)) xu[i] = x0[i] + rnd.uniform(0.01, 0.5);
    }
    const Qp p = assemble(n, c, d, rows, xl, xu);
    SCOPED_TRACE(testing::Message() << "problem " << t << "\n" << describe(p));
    const int before = testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();

    const QlRun r = run_ql(p);
    EXPECT_EQ(r.ifail, 0);
    if (r.ifail == 0) {
      EXPECT_TRUE(satisfies_kkt(p, r.x, r.u, 1e-9));
    }

    // Supplied factor: C = R'R with R upper triangular by columns.
    std::vector<double> f(nz * nz, 0.0);
    for (std::size_t j = 0; j < nz; ++j)
      for (std::size_t i = 0; i <= j; ++i) {
        double s = c[i + j * nz];
        for (std::size_t k = 0; k < i; ++k) s -= f[k + i * nz] * f[k + j * nz];
        f[i + j * nz] = i < j ? s / f[i + i * nz] : std::sqrt(s);
      }
    const int m = p.m, mnn = m + 2 * n, lwar = minimum_lwar(m, n, m);
    std::vector<double> x(nz), u(static_cast<std::size_t>(mnn)), war(static_cast<std::size_t>(lwar));
    std::vector<int> iwar(nz, 0);
    int ifail = -1;
    QL(m, p.me, m, n, n, mnn, f, p.D, p.A, p.B, p.XL, p.XU, x, u, rt::STDOUT_UNIT, ifail, 0, war, lwar, iwar, n);
    EXPECT_EQ(ifail, 0);
    if (ifail == 0 && r.ifail == 0) {
      EXPECT_TRUE(satisfies_kkt(p, x, u, 1e-9));
      for (std::size_t i = 0; i < nz; ++i) EXPECT_NEAR(x[i], r.x[i], 1e-9 * (1.0 + std::fabs(r.x[i])));
    }
    if (testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() != before) ++failures;
  }
}


// ---------------------------------------------------------------------------
// Badly conditioned C with interface-like rows that close cycles
// ---------------------------------------------------------------------------

// C = Q diag(lambda) Q' with Q orthogonal (Gram-Schmidt of uniform vectors)
// and lambda spread geometrically over 1 .. kappa, kappa = 10^u with u
// uniform in 0 .. log10_kappa; D of the size sqrt(kappa).  M = N/2 .. 2N
// rows x(hi) - x(lo) + B >= 0 on random pairs of unknowns, the first up to
// three of them equalities, all of them through a random point or with a
// slack: pairs that repeat or close a cycle make rows depend on others,
// with constants that agree only to rounding.  Every unknown is bounded by
// -1e10 .. 1e10, as in the program.
Qp pair_row_qp(Random& rnd, int n_min, int n_max, double log10_kappa) {
  const int n = n_min + rnd.below(n_max - n_min + 1);
  const auto nz = static_cast<std::size_t>(n);
  std::vector<double> q(nz * nz);
  for (double& v : q) v = rnd.uniform(-1.0, 1.0);
  for (std::size_t j = 0; j < nz; ++j) {
    for (int pass = 0; pass < 2; ++pass)
      for (std::size_t k = 0; k < j; ++k) {
        double s = 0.0;
        for (std::size_t i = 0; i < nz; ++i) s += q[i + k * nz] * q[i + j * nz];
        for (std::size_t i = 0; i < nz; ++i) q[i + j * nz] -= s * q[i + k * nz];
      }
    double s = 0.0;
    for (std::size_t i = 0; i < nz; ++i) s += q[i + j * nz] * q[i + j * nz];
    s = std::sqrt(s);
    for (std::size_t i = 0; i < nz; ++i) q[i + j * nz] /= s;
  }
  const double kappa = std::pow(10.0, rnd.uniform(0.0, log10_kappa));
  std::vector<double> lambda(nz);
  for (std::size_t k = 0; k < nz; ++k) lambda[k] = std::pow(kappa, static_cast<double>(k) / (n - 1));
  std::vector<double> c(nz * nz);
  for (std::size_t i = 0; i < nz; ++i)
    for (std::size_t j = 0; j <= i; ++j) {
      double s = 0.0;
      for (std::size_t k = 0; k < nz; ++k) s += q[i + k * nz] * lambda[k] * q[j + k * nz];
      c[i + j * nz] = s;
      c[j + i * nz] = s;
    }
  std::vector<double> x0(nz), d(nz);
  for (double& v : x0) v = rnd.uniform(-1.0, 1.0);
  for (double& v : d) v = rnd.uniform(-1.0, 1.0) * std::sqrt(kappa);
  const int m = n / 2 + rnd.below(3 * n / 2 + 1);
  const int me = rnd.below(std::min(m, 3) + 1);
  std::vector<Row> rows;
  for (int j = 0; j < m; ++j) {
    const int lo = rnd.below(n);
    int hi = rnd.below(n - 1);
    if (hi >= lo) ++hi;
    Row r{std::vector<double>(nz, 0.0), 0.0, j < me};
    r.a[static_cast<std::size_t>(lo)] = -1.0;
    r.a[static_cast<std::size_t>(hi)] = 1.0;
    const double slack = (r.equality || rnd.chance(0.5)) ? 0.0 : rnd.uniform(0.0, 1.0);
    r.b = -(x0[static_cast<std::size_t>(hi)] - x0[static_cast<std::size_t>(lo)]) + slack;
    rows.push_back(r);
  }
  return assemble(n, c, d, rows, filled(n, -kBig), filled(n, kBig));
}

// The rows of an independent active set of pair rows form a forest over
// the unknowns, and stationarity makes the multiplier of each row the sum
// of C x + D over the unknowns on one side of it: no multiplier exceeds
// the sum of |C x + D|.  Multipliers beyond that come from an active set
// that lost rank; they may cancel in the stationarity residual.
testing::AssertionResult pair_multipliers_bounded(const Qp& p, const std::vector<double>& x,
                                                  const std::vector<double>& u) {
  double gsum = 0.0, terms = 0.0;
  for (int i = 1; i <= p.n; ++i) {
    double g = p.D[static_cast<std::size_t>(i - 1)];
    terms += std::fabs(g);
    for (int k = 1; k <= p.n; ++k) {
      g += p.c(i, k) * x[static_cast<std::size_t>(k - 1)];
      terms += std::fabs(p.c(i, k) * x[static_cast<std::size_t>(k - 1)]);
    }
    gsum += std::fabs(g);
  }
  for (int j = 1; j <= p.m; ++j) {
    const double uj = u[static_cast<std::size_t>(j - 1)];
    if (std::fabs(uj) > gsum + 1e-9 * terms)
      return testing::AssertionFailure() << "U(" << j << ") = " << uj << " exceeds sum |C x + D| = " << gsum;
  }
  return testing::AssertionSuccess();
}

struct PairRowCounts {
  int problems = 0, solved = 0, wrong = 0;
};

// Solves COUNT problems of the class; every success must meet the
// optimality conditions with bounded multipliers, every failure is
// counted.  All problems are feasible by construction.
PairRowCounts solve_pair_row_problems(std::uint64_t seed, int count, int n_min, int n_max, double log10_kappa) {
  Random rnd(seed);
  PairRowCounts counts;
  for (int t = 0; t < count && counts.wrong < 5; ++t) {
    const Qp p = pair_row_qp(rnd, n_min, n_max, log10_kappa);
    SCOPED_TRACE(testing::Message() << "problem " << t << "\n" << describe(p));
    const QlRun r = run_ql(p);
    ++counts.problems;
    if (r.ifail != 0) continue;
    ++counts.solved;
    const testing::AssertionResult kkt = satisfies_kkt(p, r.x, r.u, 1e-9);
    const testing::AssertionResult bounded = pair_multipliers_bounded(p, r.x, r.u);
    EXPECT_TRUE(kkt);
    EXPECT_TRUE(bounded);
    if (!kkt || !bounded) ++counts.wrong;
  }
  return counts;
}

TEST(QlRandomised, BadlyConditionedPairRowsNeverGiveAWrongSolution) {
  const PairRowCounts counts = solve_pair_row_problems(20240606, 3000, 6, 12, 6.0);
  RecordProperty("solved", counts.solved);
  EXPECT_EQ(counts.wrong, 0);
  EXPECT_GE(counts.solved, 0.995 * counts.problems) << counts.solved << " of " << counts.problems;
}

// ---------------------------------------------------------------------------
// Degenerate solutions at every scale
// ---------------------------------------------------------------------------

// Every problem is feasible, so every one must be solved: IFAIL 0, the
// point x* to 1e-9 of the size of a displacement of the problem
// (|x*| + |D| / |C|), and the optimality conditions met to 1e-9 against
// the size of the problem.
TEST(QlRandomised, DegenerateSolutionsAtEveryScaleAreSolved) {
  Random rnd(20241010);
  int failures = 0;
  for (int t = 0; t < 3000 && failures < 5; ++t) {
    const DegenerateQp dq = degenerate_qp(rnd);
    const Qp& p = dq.qp;
    SCOPED_TRACE(testing::Message() << "problem " << t << "\n" << describe(p));
    const int before = testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    const QlRun r = run_ql(p);
    EXPECT_EQ(r.ifail, 0);
    if (r.ifail == 0) {
      double xnorm = 0.0, dnorm = 0.0, cnorm = 0.0;
      for (int i = 1; i <= p.n; ++i) {
        xnorm = std::max(xnorm, std::fabs(dq.x_star[static_cast<std::size_t>(i - 1)]));
        dnorm = std::max(dnorm, std::fabs(p.D[static_cast<std::size_t>(i - 1)]));
        double row = 0.0;
        for (int k = 1; k <= p.n; ++k) row += std::fabs(p.c(i, k));
        cnorm = std::max(cnorm, row);
      }
      const double size = xnorm + dnorm / cnorm;
      for (std::size_t i = 0; i < dq.x_star.size(); ++i)
        EXPECT_NEAR(r.x[i], dq.x_star[i], 1e-9 * size) << "x(" << i + 1 << ")";
      EXPECT_TRUE(satisfies_kkt(p, r.x, r.u, 1e-9));
    }
    if (testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() != before) ++failures;
  }
}


// ---------------------------------------------------------------------------
// Rows that mix coefficient sizes
// ---------------------------------------------------------------------------

// A strictly convex problem of N = 3 .. 8 unknowns, C = L L' + delta I
// (L uniform in -1 .. 1 times 1 .. 10, delta 0.01 .. 10), D uniform in
// -50 .. 50, and 1 .. 4 rows, the first up to N - 1 of them equalities,
// all through or beside a feasible point x0: about 30 % of the
// coefficients lie between 1e-13 and 1e-3 (a small coefficient on an
// unknown a row barely touches), the others are of order 1, at least one
// per row.  Every unknown is bounded by -1e10 .. 1e10, as in the program.
Qp mixed_row_qp(Random& rnd) {
  const int n = 3 + rnd.below(6);
  const auto nz = static_cast<std::size_t>(n);
  std::vector<double> l(nz * nz);
  const double lscale = std::pow(10.0, rnd.uniform(0.0, 1.0));
  for (double& v : l) v = rnd.uniform(-1.0, 1.0) * lscale;
  const std::vector<double> c = gram_plus_diagonal(l, n, std::pow(10.0, rnd.uniform(-2.0, 1.0)));
  std::vector<double> x0(nz), d(nz);
  for (double& v : x0) v = rnd.uniform(-2.0, 2.0);
  for (double& v : d) v = rnd.uniform(-50.0, 50.0);
  const int m = 1 + rnd.below(4);
  const int me = rnd.below(std::min(m, n - 1) + 1);
  std::vector<Row> rows;
  for (int j = 0; j < m; ++j) {
    Row r{std::vector<double>(nz), 0.0, j < me};
    bool large = false;
    for (double& v : r.a) {
      if (rnd.chance(0.3)) {
        v = (rnd.chance(0.5) ? -1.0 : 1.0) * std::pow(10.0, rnd.uniform(-13.0, -3.0)) * rnd.uniform(0.5, 2.0);
      } else {
        v = rnd.uniform(-2.0, 2.0);
        large = true;
      }
    }
    if (!large) r.a[static_cast<std::size_t>(rnd.below(n))] = rnd.uniform(0.5, 2.0);
    const double slack = r.equality || rnd.chance(0.3) ? 0.0 : rnd.uniform(0.0, 1.0);
    r.b = -dot(r.a, x0) + slack;
    rows.push_back(r);
  }
  return assemble(n, c, d, rows, filled(n, -kBig), filled(n, kBig));
}

// The minimiser of a problem of general rows only (every bound infinite or
// beyond reach), over every candidate active set, in long double: the
// equalities and each subset of the inequalities of at most N - ME rows,
// the optimality conditions on that set solved by Gaussian elimination with
// partial pivoting, the first set whose point meets every row to 1e-14 of
// its terms with inequality multipliers not below -1e-14 of their size.
// Rows whose small coefficients alone fix the minimiser give optimality
// conditions far too badly conditioned for the brute force's tests in
// double precision, which then take a point that violates a row by 2e-9 for
// the minimiser.
struct LongReference {
  bool found = false;
  std::vector<long double> x;
  // Where the reference solves for them (pinned_minimiser), the
  // multipliers of the rows at the minimiser; a row that alone pins an
  // unknown carries what stationarity leaves at that unknown.
  std::vector<long double> u = {};
};

LongReference long_double_minimiser(const Qp& p) {
  using LD = long double;
  const int n = p.n, m = p.m;
  std::vector<int> inequalities;
  for (int j = p.me + 1; j <= m; ++j) inequalities.push_back(j);
  const int free_rows = std::min(n - p.me, static_cast<int>(inequalities.size()));
  for (int size = 0; size <= free_rows; ++size) {
    std::vector<int> pick(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) pick[static_cast<std::size_t>(i)] = i;
    for (;;) {
      std::vector<int> active;
      for (int j = 1; j <= p.me; ++j) active.push_back(j);
      for (int i : pick) active.push_back(inequalities[static_cast<std::size_t>(i)]);
      // [C  -A_S'; A_S  0] (x; u) = (-D; -B_S)
      const int t = n + static_cast<int>(active.size());
      const auto tz = static_cast<std::size_t>(t);
      std::vector<LD> mat(tz * (tz + 1), 0.0L);
      const auto at = [&](int r, int c) -> LD& { return mat[static_cast<std::size_t>(r) * (tz + 1) + static_cast<std::size_t>(c)]; };
      for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) at(i, j) = p.c(i + 1, j + 1);
        at(i, t) = -static_cast<LD>(p.D[static_cast<std::size_t>(i)]);
      }
      for (std::size_t a = 0; a < active.size(); ++a) {
        const int row = n + static_cast<int>(a);
        for (int i = 0; i < n; ++i) {
          at(i, row) = -static_cast<LD>(p.a(active[a], i + 1));
          at(row, i) = p.a(active[a], i + 1);
        }
        at(row, t) = -static_cast<LD>(p.B[static_cast<std::size_t>(active[a] - 1)]);
      }
      bool singular = false;
      for (int c = 0; c < t && !singular; ++c) {
        int piv = c;
        for (int r = c + 1; r < t; ++r)
          if (std::fabs(at(r, c)) > std::fabs(at(piv, c))) piv = r;
        if (at(piv, c) == 0.0L) {
          singular = true;
          break;
        }
        for (int k = 0; k <= t; ++k) std::swap(at(c, k), at(piv, k));
        for (int r = 0; r < t; ++r) {
          if (r == c || at(r, c) == 0.0L) continue;
          const LD f = at(r, c) / at(c, c);
          for (int k = c; k <= t; ++k) at(r, k) -= f * at(c, k);
        }
      }
      if (!singular) {
        std::vector<LD> z(tz);
        for (int r = 0; r < t; ++r) z[static_cast<std::size_t>(r)] = at(r, t) / at(r, r);
        bool ok = true;
        for (int j = 1; j <= m && ok; ++j) {
          LD r = p.B[static_cast<std::size_t>(j - 1)], terms = std::fabs(static_cast<LD>(p.B[static_cast<std::size_t>(j - 1)]));
          for (int i = 1; i <= n; ++i) {
            r += p.a(j, i) * z[static_cast<std::size_t>(i - 1)];
            terms += std::fabs(p.a(j, i) * z[static_cast<std::size_t>(i - 1)]);
          }
          ok = j <= p.me ? std::fabs(r) <= 1e-14L * terms : r >= -1e-14L * terms;
        }
        LD usize = 0.0L;
        for (std::size_t a = 0; a < active.size(); ++a) usize = std::max(usize, std::fabs(z[static_cast<std::size_t>(n) + a]));
        for (std::size_t a = 0; a < active.size() && ok; ++a)
          ok = active[a] <= p.me || z[static_cast<std::size_t>(n) + a] >= -1e-14L * usize;
        if (ok) return {true, std::vector<LD>(z.begin(), z.begin() + n)};
      }
      int pos = size - 1;
      const int k = static_cast<int>(inequalities.size());
      while (pos >= 0 && pick[static_cast<std::size_t>(pos)] == k - size + pos) --pos;
      if (pos < 0) break;
      ++pick[static_cast<std::size_t>(pos)];
      for (int q = pos + 1; q < size; ++q) pick[static_cast<std::size_t>(q)] = pick[static_cast<std::size_t>(q - 1)] + 1;
    }
  }
  return {};
}

// The same problem with every datum changed by a relative 1e-13 at random
// (C kept symmetric).
Qp perturbed(const Qp& p, Random& rnd) {
  Qp q = p;
  for (std::vector<double>* v : {&q.C, &q.D, &q.A, &q.B})
    for (double& e : *v) e *= 1.0 + 1e-13 * rnd.uniform(-1.0, 1.0);
  for (int i = 0; i < q.n; ++i)
    for (int j = 0; j < i; ++j) q.C[static_cast<std::size_t>(i + j * q.n)] = q.C[static_cast<std::size_t>(j + i * q.n)];
  return q;
}

template <class T, class U>
double max_relative_difference(const std::vector<T>& x, const std::vector<U>& y) {
  long double diff = 0.0L, size = 0.0L;
  for (std::size_t i = 0; i < x.size(); ++i) {
    diff = std::max(diff, std::fabs(static_cast<long double>(x[i]) - static_cast<long double>(y[i])));
    size = std::max(size, std::fabs(static_cast<long double>(y[i])));
  }
  return static_cast<double>(diff / (1.0L + size));
}

struct MixedRowCounts {
  int problems = 0, ill_posed = 0, solved = 0, refused = 0, wrong = 0;
  double worst_right = 0.0;
};

// One line of counts of a random class WHAT; ill-posed problems are those
// whose minimiser the data do not hold to double precision.
void print_counts(const char* what, const MixedRowCounts& c) {
  std::printf("%s: %d problems (%d ill-posed apart), %d solved, %d refused, %d wrong; largest error of a right point "
              "%.2g\n",
              what, c.problems, c.ill_posed, c.solved, c.refused, c.wrong, c.worst_right);
}

// Solves COUNT problems that MAKE draws against their REFERENCE minimiser.
// A problem whose minimiser moves by more than ILL_POSED of its size when
// MOVE changes its data has no answer that double precision can be held
// to; it is counted apart.  Every other point reported with IFAIL 0 must be
// the minimiser to TOLERANCE; the refusals are counted.
template <class Make, class Reference, class Move>
MixedRowCounts solve_against_reference(std::uint64_t seed, int count, Make make, Reference reference, Move move,
                                       double ill_posed, double tolerance) {
  Random rnd(seed);
  MixedRowCounts counts;
  while (counts.problems + counts.ill_posed < count && counts.wrong < 5) {
    const Qp p = make(rnd);
    const LongReference ref = reference(p);
    if (!ref.found) continue;
    const LongReference near = reference(move(p, rnd));
    if (!near.found || max_relative_difference(near.x, ref.x) > ill_posed) {
      ++counts.ill_posed;
      continue;
    }
    ++counts.problems;
    SCOPED_TRACE(testing::Message() << "problem " << counts.problems << "\n" << describe(p));
    const QlRun r = run_ql(p);
    if (r.ifail != 0) {
      ++counts.refused;
      continue;
    }
    ++counts.solved;
    const double error = max_relative_difference(r.x, ref.x);
    EXPECT_LE(error, tolerance) << "a wrong point reported as solved";
    if (error > tolerance) ++counts.wrong;
    if (error <= tolerance) counts.worst_right = std::max(counts.worst_right, error);
  }
  return counts;
}

// Solves COUNT problems of the class against the long-double minimiser over
// every candidate active set.  A problem whose minimiser moves by more than
// 1e-6 of its size under a relative change of 1e-13 in its data (rows
// nearly parallel, or a minimiser fixed by tiny coefficients) has no answer
// that double precision can be held to; it is counted apart.  Every other
// solution reported with IFAIL 0 must be the minimiser to 1e-6; the
// refusals are counted.
MixedRowCounts solve_mixed_row_problems(std::uint64_t seed, int count) {
  return solve_against_reference(
      seed, count, [](Random& rnd) { return mixed_row_qp(rnd); }, long_double_minimiser,
      [](const Qp& p, Random& rnd) { return perturbed(p, rnd); }, 1e-6, 1e-6);
}

// Rows with coefficients of very different sizes never give a wrong point
// with IFAIL 0 (the scales of the unknowns stay within those their own
// stiffness gives, so that no row looks like rounding of an inflated
// point); refusals are counted, and few.
TEST(QlRandomised, RowsMixingCoefficientSizesNeverGiveAWrongPoint) {
  const MixedRowCounts counts = solve_mixed_row_problems(20261215, 2000);
  RecordProperty("refused", counts.refused);
  RecordProperty("ill_posed", counts.ill_posed);
  EXPECT_EQ(counts.wrong, 0);
  EXPECT_LE(counts.refused, counts.problems / 200) << counts.refused << " of " << counts.problems;
}

// An equality row with a coefficient of 2.2e-6 and an inequality row with
// one of -1.8e-13: both rows are active at the minimiser (exact rational
// solution of the optimality conditions on that active set, computed
// offline; the inequality alone is violated by 2.04 at the minimiser of the
// equality alone).
TEST(QlRandomised, SmallCoefficientsOfTwoActiveRows) {
  const Qp p = make_qp(6, 1,
                       {31, .42, -8.9, -5, 25, -2.4, .42, 65, -140, 29, 100, 60, -8.9, -140, 410, -73, -270, -160,
                        -5, 29, -73, 48, 33, 40, 25, 100, -270, 33, 230, 84, -2.4, 60, -160, 40, 84, 82},
                       {7.2, -19, 44, 25, -25, -11},
                       {2.2e-6, -1.3, -1.2, -1.4, .87, -.23, .52, -1.4, -.47, 1.4, -1.8e-13, -1.0}, {-1.9, -.51},
                       filled(6, -kBig), filled(6, kBig));
  const std::vector<double> x = {0.07814303319376135, 0.48591476246090276, -1.5587494357482665,
                                 -0.9186856664094495, -1.1686262688603357, -1.7031939883558416};
  const QlRun r = run_ql(p);
  ASSERT_EQ(r.ifail, 0);
  for (std::size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(r.x[i], x[i], 1e-12) << "x(" << i + 1 << ")";
  EXPECT_NEAR(r.u[0], 4.871765375503037, 1e-10);
  EXPECT_NEAR(r.u[1], 6.086182061747694, 1e-10);
}

// ---------------------------------------------------------------------------
// Equality rows whose small coefficients alone place the free unknowns
// ---------------------------------------------------------------------------

// A strictly convex problem whose equality rows hold coefficients of one
// size only on unknowns pinned by other equalities (a row e_i) or by
// XL = XU, and small ones (1e-10 .. 1e-6) on the free unknowns, with
// constant terms that nearly meet the rows where the pins alone put the
// point: they miss there by 3e-16 .. 1e-11 of their terms, which the small
// coefficients times the free unknowns make up, far above the rounding of
// the rows' own terms where the miss is larger than a few units in the
// last place.
Qp pinned_row_qp(Random& rnd, bool shared) {
  PinnedStart start = pinned_start(rnd);
  const int n = start.n, pinned = start.pinned;
  const auto nz = static_cast<std::size_t>(n);
  const std::vector<double>&c = start.c, &d = start.d;
  std::vector<double>& pin = start.pin;
  const std::vector<int>& order = start.order;
  std::vector<double>&xl = start.xl, &xu = start.xu;
  std::vector<Row>& rows = start.rows;
  // The minimiser with the pins alone, where the rows nearly meet.
  const int nfree = n - pinned;
  std::vector<double> reduced(static_cast<std::size_t>(nfree * nfree)), at(static_cast<std::size_t>(nfree));
  for (int f = 0; f < nfree; ++f) {
    const auto i = static_cast<std::size_t>(order[static_cast<std::size_t>(pinned + f)]);
    double r = -d[i];
    for (int q = 0; q < pinned; ++q) {
      const auto k = static_cast<std::size_t>(order[static_cast<std::size_t>(q)]);
      r -= c[i + k * nz] * pin[k];
    }
    at[static_cast<std::size_t>(f)] = r;
    for (int g = 0; g < nfree; ++g)
      reduced[static_cast<std::size_t>(f * nfree + g)] = c[i + static_cast<std::size_t>(order[static_cast<std::size_t>(pinned + g)]) * nz];
  }
  solve_dense(nfree, reduced, at);
  for (int f = 0; f < nfree; ++f) pin[static_cast<std::size_t>(order[static_cast<std::size_t>(pinned + f)])] = at[static_cast<std::size_t>(f)];
  const int mixed = 1 + rnd.below(nfree);
  for (int j = 0; j < mixed; ++j) {
    Row r{std::vector<double>(nz, 0.0), 0.0, true};
    double at_pins = 0.0;
    for (int q = 0; q < pinned; ++q) {
      const auto i = static_cast<std::size_t>(order[static_cast<std::size_t>(q)]);
      if (q > 0 && rnd.chance(0.4)) continue;
      r.a[i] = rnd.uniform(-2.0, 2.0);
      at_pins += r.a[i] * pin[i];
    }
    // Row j holds free unknown j and some of the others, so that the rows
    // are independent on the free unknowns; or, SHARED, a free unknown and
    // some of the others, so that rows may share their free unknowns (more
    // rows than the free unknowns they hold: a system met only to the
    // rounding of the pins, or not at all).
    bool any = false;
    for (int q = pinned; q < n; ++q) {
      if (shared ? any && rnd.chance(0.3) : q != pinned + j && rnd.chance(0.3)) continue;
      any = true;
      const auto i = static_cast<std::size_t>(order[static_cast<std::size_t>(q)]);
      r.a[i] = (rnd.chance(0.5) ? -1.0 : 1.0) * std::pow(10.0, rnd.uniform(-10.0, -6.0));
      at_pins += r.a[i] * pin[i];
    }
    // The rows miss at the pins by 3e-16 .. 1e-11 of their terms.
    const double gap = (rnd.chance(0.5) ? -1.0 : 1.0) * (std::fabs(at_pins) + 1e-3) * std::pow(10.0, rnd.uniform(-15.5, -11.0));
    r.b = -(at_pins + gap);
    rows.push_back(r);
  }
  for (int j = static_cast<int>(rows.size()) - 1; j > 0; --j)
    std::swap(rows[static_cast<std::size_t>(j)], rows[static_cast<std::size_t>(rnd.below(j + 1))]);
  return assemble(n, c, d, rows, xl, xu);
}

// The exact sum of the products A(i) X(i) and the value C, rounded to long
// double: each product is split into its rounded value and its rounding
// error (fma), and the terms are accumulated as a nonoverlapping expansion
// of doubles (two-sum), whose components are summed from the smallest up.
long double exact_sum(double c, const std::vector<double>& a, const std::vector<double>& x) {
  std::vector<double> expansion;
  const auto add = [&expansion](double v) {
    std::vector<double> next;
    for (double e : expansion) {
      const double s = v + e, bv = s - v, err = (v - (s - bv)) + (e - bv);
      if (err != 0.0) next.push_back(err);
      v = s;
    }
    if (v != 0.0) next.push_back(v);
    expansion = next;
  };
  add(c);
  for (std::size_t i = 0; i < a.size(); ++i) {
    const double prod = a[i] * x[i];
    add(prod);
    add(std::fma(a[i], x[i], -prod));
  }
  long double sum = 0.0L;
  for (double e : expansion) sum += e;
  return sum;
}

// The minimiser of a problem of the class, from its structure: the pinned
// unknowns (XL = XU, or a row with one coefficient, a power of two, so that
// the pin is exact), the constant terms the other rows leave for the free
// unknowns formed exactly (they are the small differences of terms of size
// 1), and the optimality conditions of the free unknowns on those rows,
// each row scaled to a largest coefficient of 1, solved in long double by
// Gaussian elimination with partial pivoting.  The optimality conditions of
// the whole problem have multipliers of up to 1e10 and are too badly
// conditioned for long double.
LongReference pinned_minimiser(const Qp& p) {
  using LD = long double;
  const int n = p.n;
  const auto nz = static_cast<std::size_t>(n);
  std::vector<bool> pinned(nz, false);
  std::vector<double> x(nz, 0.0);
  std::vector<int> mixed;
  for (int i = 1; i <= n; ++i)
    if (p.XL[static_cast<std::size_t>(i - 1)] == p.XU[static_cast<std::size_t>(i - 1)]) {
      pinned[static_cast<std::size_t>(i - 1)] = true;
      x[static_cast<std::size_t>(i - 1)] = p.XL[static_cast<std::size_t>(i - 1)];
    }
  for (int j = 1; j <= p.m; ++j) {
    int count = 0, at = 0;
    for (int i = 1; i <= n; ++i)
      if (p.a(j, i) != 0.0) {
        ++count;
        at = i;
      }
    if (count != 1) {
      mixed.push_back(j);
      continue;
    }
    pinned[static_cast<std::size_t>(at - 1)] = true;
    x[static_cast<std::size_t>(at - 1)] = -p.B[static_cast<std::size_t>(j - 1)] / p.a(j, at);
  }
  std::vector<int> free_unknowns;
  for (int i = 1; i <= n; ++i)
    if (!pinned[static_cast<std::size_t>(i - 1)]) free_unknowns.push_back(i);
  const int nf = static_cast<int>(free_unknowns.size()), k = static_cast<int>(mixed.size());
  std::vector<double> mixed_largest;
  const int t = nf + k;
  const auto tz = static_cast<std::size_t>(t);
  // [C_ff S'; S 0] (x_f; -u) = (-D_f - C_fp x_p; g)
  std::vector<LD> mat(tz * (tz + 1), 0.0L);
  const auto at = [&](int r, int c) -> LD& {
    return mat[static_cast<std::size_t>(r) * (tz + 1) + static_cast<std::size_t>(c)];
  };
  for (int f = 0; f < nf; ++f) {
    const int i = free_unknowns[static_cast<std::size_t>(f)];
    LD rhs = -static_cast<LD>(p.D[static_cast<std::size_t>(i - 1)]);
    for (int q = 1; q <= n; ++q)
      if (pinned[static_cast<std::size_t>(q - 1)]) rhs -= static_cast<LD>(p.c(i, q)) * x[static_cast<std::size_t>(q - 1)];
    at(f, t) = rhs;
    for (int g = 0; g < nf; ++g) at(f, g) = p.c(i, free_unknowns[static_cast<std::size_t>(g)]);
  }
  for (int r = 0; r < k; ++r) {
    const int j = mixed[static_cast<std::size_t>(r)];
    std::vector<double> a, xp;
    double largest = 0.0;
    for (int i = 1; i <= n; ++i) {
      if (pinned[static_cast<std::size_t>(i - 1)]) {
        a.push_back(p.a(j, i));
        xp.push_back(x[static_cast<std::size_t>(i - 1)]);
      } else {
        largest = std::max(largest, std::fabs(p.a(j, i)));
      }
    }
    if (largest == 0.0) return {};
    mixed_largest.push_back(largest);
    const LD g = -exact_sum(p.B[static_cast<std::size_t>(j - 1)], a, xp) / largest;
    at(nf + r, t) = g;
    for (int f = 0; f < nf; ++f) {
      const LD s = p.a(j, free_unknowns[static_cast<std::size_t>(f)]) / static_cast<LD>(largest);
      at(nf + r, f) = s;
      at(f, nf + r) = s;
    }
  }
  for (int c = 0; c < t; ++c) {
    int piv = c;
    for (int r = c + 1; r < t; ++r)
      if (std::fabs(at(r, c)) > std::fabs(at(piv, c))) piv = r;
    if (at(piv, c) == 0.0L) return {};
    for (int q = 0; q <= t; ++q) std::swap(at(c, q), at(piv, q));
    for (int r = 0; r < t; ++r) {
      if (r == c || at(r, c) == 0.0L) continue;
      const LD f = at(r, c) / at(c, c);
      for (int q = c; q <= t; ++q) at(r, q) -= f * at(c, q);
    }
  }
  LongReference ref{true, std::vector<LD>(nz), std::vector<LD>(static_cast<std::size_t>(p.m), 0.0L)};
  for (int i = 0; i < n; ++i) ref.x[static_cast<std::size_t>(i)] = x[static_cast<std::size_t>(i)];
  for (int f = 0; f < nf; ++f)
    ref.x[static_cast<std::size_t>(free_unknowns[static_cast<std::size_t>(f)] - 1)] = at(f, t) / at(f, f);
  // The rows' multipliers: the solved ones of the mixed rows (scaled by
  // their largest coefficient on a free unknown), then for each row that
  // pins an unknown what the forces C x + D and the mixed rows' leave there.
  for (int r = 0; r < k; ++r)
    ref.u[static_cast<std::size_t>(mixed[static_cast<std::size_t>(r)] - 1)] =
        -at(nf + r, t) / at(nf + r, nf + r) / static_cast<LD>(mixed_largest[static_cast<std::size_t>(r)]);
  for (int j = 1; j <= p.m; ++j) {
    if (std::find(mixed.begin(), mixed.end(), j) != mixed.end()) continue;
    int i = 1;
    while (p.a(j, i) == 0.0) ++i;
    LD left = p.D[static_cast<std::size_t>(i - 1)];
    for (int q = 1; q <= n; ++q) left += static_cast<LD>(p.c(i, q)) * ref.x[static_cast<std::size_t>(q - 1)];
    for (const int jm : mixed) left -= ref.u[static_cast<std::size_t>(jm - 1)] * static_cast<LD>(p.a(jm, i));
    ref.u[static_cast<std::size_t>(j - 1)] = left / static_cast<LD>(p.a(j, i));
  }
  return ref;
}

// The same problem with each constant term and each coefficient of a row
// of more than one coefficient moved by up to one unit in its last place.
Qp moved_by_one_ulp(const Qp& p, Random& rnd) {
  Qp q = p;
  const auto moved = [&rnd](double v) { return v * (1.0 + (rnd.chance(0.5) ? -0x1.0p-52 : 0x1.0p-52)); };
  for (int j = 1; j <= p.m; ++j) {
    int count = 0;
    for (int i = 1; i <= p.n; ++i) count += p.a(j, i) != 0.0 ? 1 : 0;
    for (int i = 1; count > 1 && i <= p.n; ++i) {
      double& a = q.A[static_cast<std::size_t>((j - 1) + (i - 1) * p.m)];
      a = moved(a);
    }
  }
  for (double& e : q.B) e = moved(e);
  return q;
}

// Solves COUNT problems of the class against their minimiser (the
// equalities and the pins fix the active set).  A problem whose minimiser
// moves by more than 1e-7 of its size when its data move by one unit in
// the last place has no answer double precision can be held to and is
// counted apart.  Every point reported with IFAIL 0 must be the minimiser
// to 1e-5, the move of a change of the data by 100 units in the last place;
// refusals are counted.
MixedRowCounts solve_pinned_row_problems(std::uint64_t seed, int count) {
  return solve_against_reference(
      seed, count, [](Random& rnd) { return pinned_row_qp(rnd, false); }, pinned_minimiser, moved_by_one_ulp, 1e-7,
      1e-5);
}

// Why a point with IFAIL 0 of an equality-constrained problem is not its
// minimiser, judged in long double from the problem's data alone (empty:
// it is): a bound or a row missed by more than 1e-11 of its own terms
// |B(j)| + sum |A(j,i) x(i)| (the largest miss the random class puts at
// the pins: a point beyond it has not met the row at all); an unknown
// whose stationarity C x + D - sum U(j) A(j,.) - U(M+i) + U(M+N+i) misses
// by more than 1e-8 of its terms; a multiplier whose force
// |U(j)| max |A(j,.)| exceeds 1e13 times the forces of the problem
// max (|C| |x| + |D|), and where the reference gives the multipliers of
// the minimiser (REFERENCE_U), twice that row's force there.  C is positive
// definite, so a point that meets all three to rounding is the minimiser.
std::string equality_point_fault(const Qp& p, const QlRun& r, const std::vector<long double>& reference_u = {}) {
  using LD = long double;
  const int n = p.n, m = p.m;
  const auto at = [](int k) { return static_cast<std::size_t>(k - 1); };
  std::ostringstream fault;
  LD forces = 0.0L;
  std::vector<LD> g(static_cast<std::size_t>(n)), terms(static_cast<std::size_t>(n));
  for (int i = 1; i <= n; ++i) {
    LD sum = p.D[at(i)], mag = std::fabs(static_cast<LD>(p.D[at(i)]));
    for (int j = 1; j <= n; ++j) {
      sum += static_cast<LD>(p.c(i, j)) * r.x[at(j)];
      mag += std::fabs(static_cast<LD>(p.c(i, j)) * r.x[at(j)]);
    }
    forces = std::max(forces, mag);
    g[at(i)] = sum - r.u[at(m + i)] + r.u[at(m + n + i)];
    terms[at(i)] = mag + std::fabs(static_cast<LD>(r.u[at(m + i)])) + std::fabs(static_cast<LD>(r.u[at(m + n + i)]));
  }
  for (int j = 1; j <= m; ++j) {
    LD res = p.B[at(j)], mag = std::fabs(static_cast<LD>(p.B[at(j)])), largest = 0.0L;
    for (int i = 1; i <= n; ++i) {
      const LD a = p.a(j, i);
      res += a * r.x[at(i)];
      mag += std::fabs(a * r.x[at(i)]);
      largest = std::max(largest, std::fabs(a));
      g[at(i)] -= static_cast<LD>(r.u[at(j)]) * a;
      terms[at(i)] += std::fabs(static_cast<LD>(r.u[at(j)]) * a);
    }
    if (std::fabs(res) > 1e-11L * mag)
      fault << "row " << j << " missed by " << static_cast<double>(std::fabs(res) / mag) << " of its terms\n";
    const LD allowed = std::max(1e13L * forces, reference_u.empty() ? 0.0L : 2.0L * std::fabs(reference_u[at(j)]) * largest);
    if (std::fabs(r.u[at(j)]) * largest > allowed)
      fault << "multiplier " << j << " = " << r.u[at(j)] << " against forces " << static_cast<double>(forces) << "\n";
  }
  for (int i = 1; i <= n; ++i) {
    const LD x = r.x[at(i)], lo = p.XL[at(i)], hi = p.XU[at(i)];
    if (lo - x > 1e-11L * (std::fabs(lo) + std::fabs(x)) || x - hi > 1e-11L * (std::fabs(hi) + std::fabs(x)))
      fault << "bound of " << i << " missed\n";
  }
  for (int i = 1; i <= n; ++i)
    if (!(std::fabs(g[at(i)]) <= 1e-8L * terms[at(i)]))
      fault << "stationarity of " << i << " missed by " << static_cast<double>(std::fabs(g[at(i)]) / terms[at(i)])
            << " of its terms\n";
  return fault.str();
}

// Solves COUNT problems of the class whose rows may share their free
// unknowns: every point reported with IFAIL 0 must meet the optimality
// conditions (equality_point_fault), and, where the rows and the pins fix
// a minimiser that one unit in the last place of the data moves by no more
// than 1e-7, be that minimiser to 1e-5.  Refusals are counted.
MixedRowCounts solve_shared_row_problems(std::uint64_t seed, int count) {
  Random rnd(seed);
  MixedRowCounts counts;
  while (counts.problems < count && counts.wrong < 5) {
    const Qp p = pinned_row_qp(rnd, true);
    const LongReference ref = pinned_minimiser(p);
    const LongReference near = ref.found ? pinned_minimiser(moved_by_one_ulp(p, rnd)) : LongReference{};
    const bool well_posed = near.found && max_relative_difference(near.x, ref.x) <= 1e-7;
    ++counts.problems;
    if (!well_posed) ++counts.ill_posed;
    SCOPED_TRACE(testing::Message() << "problem " << counts.problems << "\n" << describe(p));
    const QlRun r = run_ql(p);
    if (r.ifail != 0) {
      ++counts.refused;
      continue;
    }
    ++counts.solved;
    const std::string fault = equality_point_fault(p, r, ref.u);
    const double error = well_posed ? max_relative_difference(r.x, ref.x) : 0.0;
    EXPECT_EQ(fault, "") << "a wrong point reported as solved";
    EXPECT_LE(error, 1e-5) << "a wrong point reported as solved";
    if (!fault.empty() || error > 1e-5) ++counts.wrong;
    if (error <= 1e-5) counts.worst_right = std::max(counts.worst_right, error);
  }
  return counts;
}

// Equality rows whose residual at the pins stands far above the rounding of
// their own terms, however small against the rows' size, are met: never a
// wrong point with IFAIL 0.
TEST(QlRandomised, EqualityRowsPlacingFreeUnknownsBySmallCoefficientsNeverGiveAWrongPoint) {
  const MixedRowCounts counts = solve_pinned_row_problems(20261217, 1000);
  RecordProperty("refused", counts.refused);
  RecordProperty("ill_posed", counts.ill_posed);
  print_counts("equality rows with small coefficients on free unknowns", counts);
  EXPECT_EQ(counts.wrong, 0);
}

// Rows sharing free unknowns, refused (as inconsistent, or as a point that
// misses the optimality conditions) or met as the optimality conditions
// require:
// - row 1 pins x1; rows 2 .. 4 hold the free x2 and x4 by coefficients of
//   1e-10 .. 1e-7 and are met at the pin only to its rounding (three rows
//   on two unknowns; x3 in no row).  A step to row 3 divided by the
//   rounding of the rotations and returned x3 = -52590 with multipliers of
//   1e23 as solved;
// - row 3 pins x3; rows 1, 2 and 4 hold x1 and x2 by coefficients of
//   1e-9 .. 1e-6 and cannot all be met (in rational arithmetic the four
//   rows are inconsistent; some row misses by at least 1e-13 of its
//   terms).  Found inconsistent, the refinement pass moved the point by
//   2e-7 of its size and that move excused row 1, returned as solved
//   though missed by 6e-10 of its terms;
// - rows 2 and 4 and XL = XU pin x4, x1 and x3; rows 1 and 3 hold x2 and x5
//   by coefficients of 1e-10 .. 1e-6 and fix them, with multipliers of
//   -5e11 .. 8e15 (rational arithmetic).  One refinement pass left them
//   wrong by 2e-5 of themselves and stationarity of x5 missed by 7e-8 of
//   its terms.
TEST(QlEqualityRows, RowsSharingFreeUnknownsAreRefusedOrMet) {
  const double b = kBig;
  Qp cycle;
  cycle.n = 4;
  cycle.m = 4;
  cycle.me = 4;
  cycle.C = {1.847727646078414,    0.29846275170685438, -0.16641353608612069, 1.3222812612258821,
             0.29846275170685438,  4.6180565932527351,  -4.2218774980776166,  -2.9922680275452986,
             -0.16641353608612069, -4.2218774980776166, 5.2038392446236532,   3.6602692076094154,
             1.3222812612258821,   -2.9922680275452986, 3.6602692076094154,   4.2179292347362738};
  cycle.D = {0.070466701424147793, 4.9926223666364251, -1.6695835925659832, 4.5489417819486793};
  cycle.A = {1, -0.81590651209920662, 0.45629037226317593, 0.25941579690537031, 0, 2.1877497018093621e-08,
             -1.0497913671053435e-09, -7.4236209428371621e-08, 0, 0, 0, 0, 0, 0, 2.6051346859997538e-07,
             -2.9266685856938896e-10};
  cycle.B = {-1.779293111379737, 1.4517369106839371, -0.81187299426663984, -0.46157699360495374};
  cycle.XL = filled(4, -b);
  cycle.XU = filled(4, b);
  const Qp inconsistent = make_qp(
      4, 4,
      {0.033990625676604658, -0.0085845324903926264, 0.0047362305122379397, 0.010600364347389106,
       -0.0085845324903926264, 0.033376883466455842, 0.00020741334799354635, -0.0023907018003387574,
       0.0047362305122379397, 0.00020741334799354635, 0.03654402645034599, 0.021321639963365717,
       0.010600364347389106, -0.0023907018003387574, 0.021321639963365717, 0.033729562733659443},
      {-1.9592365299878036, -3.8763278184877406, -1.7892445451790886, -2.1003501001173785},
      {5.4219939936101667e-08, -4.6080989328796234e-07, -0.65400189276876342, 0, -7.8448432376480464e-07,
       8.5620359235114535e-08, 1.3486900017267289, 0, 0, 0, -2, 0, -1.2464814983459788e-09, 0,
       -0.53419522425964239, 0},
      {-0.45202957545550498, 0.93235366116101448, -1.3825333024450677, -0.36927124653569726}, filled(4, -b),
      filled(4, b));
  const double pin = 0.013482983260592274;
  const Qp placed = make_qp(
      5, 4,
      {135.52314592386756, 68.633693912749877, -30.504112083437569, 52.323057684814934, -150.35015926131996,
       68.633693912749877, 123.41576042641633, -118.76019810521504, 19.287636093015497, -69.368483482213776,
       -30.504112083437569, -118.76019810521504, 224.97937329241608, -55.55017991543744, 52.376527529756238,
       52.323057684814934, 19.287636093015497, -55.55017991543744, 81.729425298851169, -75.592342375397934,
       -150.35015926131996, -69.368483482213776, 52.376527529756238, -75.592342375397934, 219.64017090631484},
      {-3.1767145395235943, 3.3033886495482641, -4.0829397466668294, -3.1508904389262025, -2.2588183578858856},
      {-1.5894907843089667, 1.0187313317662592e-10, -1.5225450557156921, 1.8918317023717499, 0, 0, 0, 0, 1, 0, 0,
       8.5374548432444137e-07, -1.8255886146211728, 1.1310261082369668, -4.0719943859680413e-09, -2, 0, 0, 0, 0},
      {-3.5615937199240513, -0.24000515355968588, -0.24683806777511627, -3.9359433121852136},
      {-b, -b, pin, -b, -b}, {b, b, pin, b, b});
  for (const Qp* p : std::vector<const Qp*>{&cycle, &inconsistent, &placed}) {
    SCOPED_TRACE(describe(*p));
    const QlRun r = run_ql(*p);
    if (r.ifail != 0) {
      EXPECT_TRUE(r.ifail == QL_NOT_OPTIMAL || r.ifail >= QL_INCONSISTENT_CONSTRAINT) << r.ifail;
      continue;
    }
    EXPECT_EQ(equality_point_fault(*p, r), "");
  }
}

// Two equality rows and an inequality, with a second inequality that pins
// the same unknown as equality row 2 (coefficients of 1e-12 .. 1e-9 on the
// others) and is met at the minimiser to 1e-17: the minimiser has rows 1,
// 2 and 3 active (rational arithmetic, from the decimal data below).  An
// active set of rows 1, 2 and 4 balances the forces with multipliers of
// 1e11 and leaves row 3 violated by 5e-8.  Row 4 misses the point the
// first three place by 5e-15 of its terms, the error of that solve: it is
// left out, never exchanged for row 3, and the minimiser is returned.
TEST(QlEqualityRows, RowPinningAnUnknownTwiceIsNoActiveConstraintInstead) {
  const double b = kBig;
  const Qp p = make_qp(
      3, 2,
      {4.4312487729756382, 5.1929888967452165, 3.1671598311850713, 5.1929888967452165, 11.461221102384025,
       1.5213015947904207, 3.1671598311850713, 1.5213015947904207, 4.680054874819163},
      {-19.28529293487259, -49.408901578430388, -36.872730416611809},
      {-0.67528393110057472, 0.19234715825156323, -0.49183665819403899, 1.6360373906854431, 3.45030004358261e-10,
       -4.4694541170857069e-09, -1.0514733254822799, -1.4966785453673874, 1.381507924955462, -0.18249418255732541,
       6.6668316683330603e-12, 1.5501839137734044e-12},
      {-0.95957215286895248, 2.6573083037124992, -0.33513903989086113, -0.29641333919022006}, filled(3, -b),
      filled(3, b));
  const QlRun r = run_ql(p);
  ASSERT_EQ(r.ifail, 0);
  const std::vector<double> x = {-1.6242344551630132, 1.838364595271636, 0.9979969418620712};
  for (std::size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(r.x[i], x[i], 1e-14) << "x(" << i + 1 << ")";
}

// The same with rows that share their free unknowns: three rows on two free
// unknowns met only to the rounding of the pins are an inconsistent system,
// refused, or met to the rounding of their terms; never a point with
// multipliers of 1e23 and an unknown no row holds moved, a pin left off by
// the rounding of larger unknowns, a row excused after it was found
// inconsistent, nor multipliers that one refinement pass leaves wrong by
// 2 % (1e9 .. 1e16 on rows with coefficients of 1e-10 on the free
// unknowns, stationarity of a free unknown missed by 4e-8 .. 1e-5 of its
// terms).
TEST(QlRandomised, EqualityRowsSharingFreeUnknownsNeverGiveAWrongPoint) {
  const MixedRowCounts counts = solve_shared_row_problems(20261219, 3000);
  RecordProperty("refused", counts.refused);
  print_counts("equality rows sharing free unknowns", counts);
  EXPECT_EQ(counts.wrong, 0);
}

// The same class, 20,000 problems.  Too long for every run: run with
// --gtest_also_run_disabled_tests --gtest_filter='*LongRunRowsSharing*'.
// Problems 1001 and 15760 have multipliers of 3.5e14 and 1.0e15 against
// forces of 29 and 12 at their minimiser (rational arithmetic): a point
// that carries them is judged against the reference's multipliers, not
// called wrong for their size.
TEST(QlRandomised, DISABLED_LongRunRowsSharingFreeUnknowns) {
  const MixedRowCounts counts = solve_shared_row_problems(20261220, 20000);
  print_counts("equality rows sharing free unknowns, N = 2 .. 8", counts);
  EXPECT_EQ(counts.wrong, 0);
}

// Cases of that class: the exact solutions are those of the rows alone
// (C = I, D = 0, both unknowns fixed by the two equalities: 1 - B(1) and
// the coefficient are powers of two), and for the other cases the
// optimality conditions solved in rational arithmetic (python fractions)
// from the decimal data below.
struct EqualityRowCase {
  const char* name;
  Qp problem;
  std::vector<double> x;
  double tolerance;  // of each coordinate: one unit in the last place of the data moves the 3 x 3 case by 2e-6
};

std::vector<EqualityRowCase> equality_row_cases() {
  const double b = kBig, pin = 0.02272121502299336;
  return {
      {"SmallCoefficientPlacesTheFreeUnknown",
       make_qp(2, 2, {1, 0, 0, 1}, {0, 0}, {1, 1.1641532182693481e-10, 1, 0}, {-0.9999999999995453, -1},
               {-b, -b}, {b, b}),
       {1.0, -0.00390625},
       0.0},
      {"TinyCoefficientIsNoDependence",
       make_qp(2, 2, {1, 0, 0, 1}, {0, 0}, {1, 9.094947017729282e-13, 1, 0}, {-0.9999999999417923, -1},
               {-b, -b}, {b, b}),
       {1.0, -64.0},
       0.0},
      {"RowOnAnUnknownPinnedByItsBounds",
       make_qp(3, 1,
               {112.14089518649529, -34.560003832044714, 17.593998001144296, -34.560003832044714, 67.45456016154479,
                -25.503955891809117, 17.593998001144296, -25.503955891809117, 15.239495382947807},
               {2.1592052680323257, 8.07464984050036, 10.012292381540028},
               {-3.352951543655976e-12, 0.0, 1.4226301260976086}, {-0.0323238849928408}, {-b, -b, pin},
               {b, b, pin}),
       {0.12261552423416613, -0.048292894943547306, pin},
       2e-6},
      // x1 pinned by XL = XU among unknowns forty times larger; rows with
      // coefficients of 1 on x1 and 1e-9 .. 1e-7 on the others place them,
      // so that x1 left off its pin by eighty units in the last place moves
      // x4 by 2.5e-3 (one unit in the last place of the data: 1.2e-4).
      {"PinAmongLargerUnknowns",
       make_qp(4, 3,
               {0.049634547960169549, -0.010431204329570955, 0.011071074172912084, -0.0098029077382546133,
                -0.010431204329570955, 0.054070486498667442, -0.012088370052433619, 0.024124254995085852,
                0.011071074172912084, -0.012088370052433619, 0.045773218137379314, -0.022770354829371137,
                -0.0098029077382546133, 0.024124254995085852, -0.022770354829371137, 0.075571728182545206},
               {-1.1187332579057974, -1.5699474430245863, -0.3337589269236485, 4.0021187603264679},
               {1.8914201645718136, 0, -6.9908135049797653e-10, 0, 1.2480169633320002, 3.3694317711785075e-07,
                6.6480720443347972e-09, 1.1272018270992446e-09, -0.83477353965774048, -4.9366773420185461e-07,
                -9.0721591785605094e-08, 0},
               {3.5450719461423845, 2.3391271753277123, -1.5645805144155254}, {-1.8742910870783045, -b, -b, -b},
               {-1.8742910870783045, b, b, b}),
       {-1.8742910870783045, 59.59247710296696, -14.640278412094066, -76.633086360128999},
       5e-4},
      // x2 pinned by XL = XU; row 1 holds it with 0.64 and places x3 by
      // 2.7e-10, beside x1 thirty times larger, which it does not hold:
      // left out as rounding of the whole point, it left x3 1.5e-3 off
      // (one unit in the last place of the data: 4e-5).
      {"RowOnAPinBesideALargerUnknown",
       make_qp(3, 2,
               {0.040109606418148626, -0.0016247579302980306, -0.0025182708438885731, -0.0016247579302980306,
                0.044885386336040813, 0.00607019281580782, -0.0025182708438885731, 0.00607019281580782,
                0.082685078279953264},
               {4.3854134408039709, -0.072909116375737604, 0.0099095005311253814},
               {0, 0.64356365096641888, 2.6535709787999783e-10, -1.877144039210627e-10, -1.4055853273071994,
                9.1440318102299718e-09},
               {0.63702668022638109, -1.3913081410710244}, {-b, -0.9898425406276421, -b},
               {b, -0.9898425406276421, b}),
       {-109.58680963659813, -0.9898425406276421, -3.3847971059000863},
       2e-4},
  };
}

class QlEqualityRows : public testing::TestWithParam<EqualityRowCase> {};

TEST_P(QlEqualityRows, SolvedToTheExactPoint) {
  const EqualityRowCase& c = GetParam();
  const QlRun r = run_ql(c.problem);
  ASSERT_EQ(r.ifail, 0);
  for (std::size_t i = 0; i < c.x.size(); ++i)
    EXPECT_NEAR(r.x[i], c.x[i], c.tolerance) << "x(" << i + 1 << ")";
}

INSTANTIATE_TEST_SUITE_P(Table, QlEqualityRows, testing::ValuesIn(equality_row_cases()),
                         [](const testing::TestParamInfo<EqualityRowCase>& info) { return std::string(info.param.name); });

// The same class up to 30 unknowns, small problems with two copies of one
// equality scaled by a random factor, and 200,000 problems of rows mixing
// coefficient sizes.  Too long for every run: run
// with --gtest_also_run_disabled_tests --gtest_filter='*Disabled*Long*'.
TEST(QlRandomised, DISABLED_LongRunPairRowsAndScaledEqualities) {
  const PairRowCounts pairs = solve_pair_row_problems(20240707, 3000, 6, 30, 6.0);
  std::printf("pair rows, N = 6 .. 30, condition up to 1e6: %d problems, %d solved, %d wrong solutions\n",
              pairs.problems, pairs.solved, pairs.wrong);
  EXPECT_EQ(pairs.wrong, 0);
  EXPECT_GE(pairs.solved, 0.995 * pairs.problems);
  const int reports = compare_with_brute_force(Kind::ScaledEquality, 20240909, 22000);
  std::printf("two scaled copies of an equality, N = 1 .. 6: 22000 problems, %d reported inconsistent\n", reports);
  EXPECT_EQ(reports, 0);
  const MixedRowCounts mixed = solve_mixed_row_problems(20261216, 200000);
  print_counts("rows mixing coefficient sizes, N = 3 .. 8", mixed);
  EXPECT_EQ(mixed.wrong, 0);
  const MixedRowCounts pinned = solve_pinned_row_problems(20261218, 20000);
  print_counts("equality rows with small coefficients on free unknowns, N = 2 .. 8", pinned);
  EXPECT_EQ(pinned.wrong, 0);
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------
// The margins of the check on right answers
// ---------------------------------------------------------------------------

// How far the check's worst condition stays below its tolerance (excess 1
// is the tolerance) on the solutions QL reports, class by class.
struct Margins {
  std::vector<double> excess;
  int problems = 0, refused = 0;
  int by_condition[5] = {0, 0, 0, 0, 0};
};

void note_margin(const Qp& p, const QlRun& r, Margins& m) {
  ++m.problems;
  if (r.ifail != 0) {
    ++m.refused;
    return;
  }
  // The active constraints: those with a multiplier (a zero multiplier
  // changes no condition of the check).
  std::vector<int> active;
  std::vector<double> u;
  for (int k = 1; k <= p.m + 2 * p.n; ++k) {
    if (r.u[static_cast<std::size_t>(k - 1)] == 0.0) continue;
    active.push_back(k);
    u.push_back(r.u[static_cast<std::size_t>(k - 1)]);
  }
  const QlMiss miss = certify_point(p, r.x, active, u);
  m.excess.push_back(miss.excess());
  ++m.by_condition[static_cast<int>(miss.condition)];
}

void print_margins(const char* name, Margins& m) {
  std::sort(m.excess.begin(), m.excess.end());
  const auto quantile = [&](double q) {
    return m.excess.empty() ? 0.0 : m.excess[static_cast<std::size_t>(q * static_cast<double>(m.excess.size() - 1))];
  };
  const auto above = [&](double t) {
    return static_cast<int>(m.excess.end() - std::upper_bound(m.excess.begin(), m.excess.end(), t));
  };
  std::printf("%-34s %6d problems %5d refused  worst excess: median %.2g  99.9%% %.2g  max %.2g  above 0.1: %d  above "
              "0.5: %d  (worst condition: stationarity %d, feasibility %d, complementarity %d, sign %d, size %d)\n",
              name, m.problems, m.refused, quantile(0.5), quantile(0.999), m.excess.empty() ? 0.0 : m.excess.back(),
              above(0.1), above(0.5), m.by_condition[0], m.by_condition[1], m.by_condition[2], m.by_condition[3],
              m.by_condition[4]);
}

// The classes of the randomised tests above, each solved and its solutions
// judged once more: how far below the check's tolerance right answers
// stay.  Run with --gtest_also_run_disabled_tests
// --gtest_filter='*CheckMargins*'.
TEST(QlRandomised, DISABLED_CheckMargins) {
  const struct {
    const char* name;
    Kind kind;
    std::uint64_t seed;
    int count;
  } kinds[] = {{"generic", Kind::Generic, 20240101, 1500},
               {"dependent rows", Kind::Dependent, 20240303, 700},
               {"degenerate vertices", Kind::Vertex, 20240404, 700},
               {"scaled copies of an equality", Kind::ScaledEquality, 20240909, 22000}};
  for (const auto& k : kinds) {
    Random rnd(k.seed);
    Margins m;
    for (int t = 0; t < k.count; ++t) {
      const Qp p = random_qp(rnd, k.kind).qp;
      note_margin(p, run_ql(p), m);
    }
    print_margins(k.name, m);
  }
  {
    Random rnd(20240707);
    Margins m;
    for (int t = 0; t < 3000; ++t) {
      const Qp p = pair_row_qp(rnd, 6, 30, 6.0);
      note_margin(p, run_ql(p), m);
    }
    print_margins("pair rows, N 6 .. 30, cond 1e6", m);
  }
  {
    Random rnd(20241010);
    Margins m;
    for (int t = 0; t < 3000; ++t) {
      const Qp p = degenerate_qp(rnd).qp;
      note_margin(p, run_ql(p), m);
    }
    print_margins("degenerate at every scale", m);
  }
  {
    Random rnd(20261216);
    Margins m;
    for (int t = 0; t < 20000; ++t) {
      const Qp p = mixed_row_qp(rnd);
      note_margin(p, run_ql(p), m);
    }
    print_margins("rows mixing coefficient sizes", m);
  }
}

}  // namespace
