// ql_linear_objective_test.cpp - QL on objectives that are linear along
// some unknowns, held by bounds: C with zero rows and columns (C = 0 on
// those unknowns) and singular along combinations of the others, every
// direction without stiffness stopped by a bound.  Such a problem has a
// minimum, on its bounds, however small the linear coefficient (1e-12 ..
// 10) and however far the bound (up to the program's 1e10): it must be
// solved there (IFAIL 0), never called "no minimum".  Each problem is
// solved as given and in other units and judged against its exact
// minimiser, as ql_units_judge.h says.
//
// The DISABLED_ variant runs four times as many problems of the same
// sequence: run it with --gtest_also_run_disabled_tests
// --gtest_filter='QlLinearObjective.*'.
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

// N = 2 .. 12 unknowns of sizes 2^p (p = -5 .. 5), in random order.  A
// third of them (at least one, never all) without stiffness: their rows
// and columns of C are 0 and each is held at a bound by a linear
// coefficient 2^U(-40, 3) (1e-12 .. 8) of its sign; their boxes are 1 ..
// 1e10 wide in their size, or the program's +-1e10, on which the point
// then sits.  The others have C = B B' in the unknowns x/2^p, B of
// integers -2 .. 2 with R columns (R up to their number: singular where R
// is smaller); up to R of them free, their rows of B independent (C
// positive definite on them), the rest on a bound with a multiplier of
// 1/8 .. 2 in those units, which stops every direction C leaves flat.
// The last unknown is a stiff one (QL raises a vanishing C(N,N)).
Built linear_on_a_box(Random& rnd) {
  const int n = 2 + rnd.below(11);
  const int flat = std::max(1, std::min(n - 1, static_cast<int>(std::lround(n * rnd.uniform(0.1, 0.5)))));
  const int stiff = n - flat;
  const int r = 1 + rnd.below(stiff);
  // B for the stiff unknowns 0 .. STIFF-1; up to R of them free, their rows
  // independent.
  std::vector<std::vector<int>> b(static_cast<std::size_t>(stiff), std::vector<int>(static_cast<std::size_t>(r), 0));
  IndependentSet independent;
  std::vector<bool> is_free(static_cast<std::size_t>(stiff), false);
  int free_count = 0, last = 0;
  long largest = -1;
  for (int q = 0; q < stiff; ++q) {
    std::vector<double> row(static_cast<std::size_t>(r));
    long diagonal = 0;
    for (int k = 0; k < r; ++k) {
      const int v = rnd.below(5) - 2;
      b[static_cast<std::size_t>(q)][static_cast<std::size_t>(k)] = v;
      row[static_cast<std::size_t>(k)] = v;
      diagonal += v * v;
    }
    if (diagonal > largest) {
      largest = diagonal;
      last = q;
    }
    if (free_count < r && rnd.chance(0.7) && independent.add(row)) {
      is_free[static_cast<std::size_t>(q)] = true;
      ++free_count;
    }
  }
  if (largest == 0) b[static_cast<std::size_t>(last)][0] = 1;  // C never 0 alone (that row is then on a bound)
  if (largest == 0) is_free[static_cast<std::size_t>(last)] = false;
  // QL's unknown of each: a random order in which the stiff LAST is N.
  std::vector<int> ql = permutation(rnd, n);
  std::swap(ql[static_cast<std::size_t>(last)], *std::find(ql.begin(), ql.end(), n - 1));
  std::vector<int> p(static_cast<std::size_t>(n));
  for (int& v : p) v = rnd.below(11) - 5;
  const auto at = [&](int q) { return static_cast<std::size_t>(ql[static_cast<std::size_t>(q)]); };

  ProblemBuilder pb(n);
  for (int q = 0; q < stiff; ++q)
    for (int s = 0; s < stiff; ++s) {
      long g = 0;
      for (int k = 0; k < r; ++k)
        g += b[static_cast<std::size_t>(q)][static_cast<std::size_t>(k)] *
             b[static_cast<std::size_t>(s)][static_cast<std::size_t>(k)];
      pb.cc(ql[static_cast<std::size_t>(q)], ql[static_cast<std::size_t>(s)]) =
          std::ldexp(static_cast<double>(g), -p[at(q)] - p[at(s)]);
    }
  for (int q = 0; q < n; ++q) {
    const std::size_t i = at(q);
    pb.size[i] = std::ldexp(1.0, p[i]);
    pb.x[i] = std::ldexp(rnd.below(129) - 64, p[i] - 4);
    const int side = rnd.chance(0.5) ? 1 : -1;
    if (q < stiff && is_free[static_cast<std::size_t>(q)]) {
      const double t = rnd.uniform(0, 1);
      pb.xl[i] = t < 0.3 ? pb.x[i] - std::ldexp(1 + rnd.below(64), p[i] - 3) : (t < 0.7 ? -1e10 : -ql_test::kInf);
      pb.xu[i] = t < 0.3 ? pb.x[i] + std::ldexp(1 + rnd.below(64), p[i] - 3) : (t < 0.7 ? 1e10 : ql_test::kInf);
      continue;
    }
    double u;
    if (q < stiff) {
      u = std::ldexp(1 + rnd.below(16), -p[i] - 3);
    } else {
      u = std::ldexp(1.0 + rnd.below(8) / 8.0, rnd.below(44) - 40 - p[i]);
      if (rnd.chance(0.2)) pb.x[i] = side * -1e10;  // on the program's "no bound"
    }
    // The box: the point on its bound SIDE, the other bound 1 .. 1e10
    // sizes away, or the program's 1e10.
    const double other = std::fabs(pb.x[i]) == 1e10 || rnd.chance(0.2)
                             ? side * 1e10
                             : pb.x[i] + side * std::ldexp(1.0, p[i] + rnd.below(34));
    (side == 1 ? pb.xu[i] : pb.xl[i]) = other;
    pb.hold(static_cast<int>(i), side, u);
  }
  return pb.finish();
}

constexpr std::uint64_t kLinearOnABox = 91;  // the seed of the class

void linear_objective_class(int count) { judge({"linear objective on a box", kLinearOnABox, count, linear_on_a_box}); }

TEST(QlLinearObjective, HeldByBoundsIsSolvedThere) { linear_objective_class(400); }

TEST(QlLinearObjective, DISABLED_HeldByBoundsIsSolvedThereLongRun) { linear_objective_class(1600); }

// The exact references of the first small problems of the class (at most 6
// unknowns and 14 constraints: oracle/ql_generated_problems.txt) against
// their points found offline in rational arithmetic
// (oracle/ql_rational_minimiser.py).
TEST(QlLinearObjective, ReferenceMatchesRationalArithmetic) {
  struct RationalCase {
    int index;
    std::vector<double> x;
  };
  const RationalCase cases[] = {
      {2, {10000000000.0, -0.048828125, -64.0}},
      {4, {-0.0546875, -0.3828125, -0.060546875, 0.28125, -0.625, -0.18359375}},
      {10, {-0.2421875, -0.08984375, -102.0, 0.859375, -0.9375}},
      {12, {0.125, 1.0625, -4.0, -5.5, 21.5, 0.34375}},
  };
  for (const RationalCase& c : cases) {
    Random rnd(problem_seed(kLinearOnABox, c.index));
    expect_reference_is(linear_on_a_box(rnd), c.x, "linear " + std::to_string(c.index));
  }
}

}  // namespace
