// ql_margin_sections_test.cpp - how far the optimality check of QL stays
// below its tolerance on the systems of composite pipes of many plies:
// random pipes of 6 to 20 plies (fibre data, and soft plies of 1e6 to 1e9
// Pa among them) inside a liner and a sheath, read and solved in the
// process by both solvers; each stored system is solved once more by QL,
// as the solver solved it, and its solution judged by the check itself.
// Every run must end normally, and the worst condition of each solution
// must stay two orders of magnitude below its tolerance.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "crosssection/axsy_solution.h"
#include "crosssection/axsy_solver_test_support.h"
#include "crosssection/axsy_store.h"
#include "crosssection/cross_section_test_support.h"
#include "crosssection/run_comparison_test_support.h"
#include "numerics/ql_active_set.h"
#include "numerics/ql_certify.h"
#include "numerics/ql_solver.h"

namespace {

using rcmp::Random;

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6E", v);
  return text;
}

// A composite pipe of 6 .. 20 plies of 0.1 to 10 mm (fibre data, and soft
// plies of 1e6 .. 1e9 Pa at random), at random inside a liner and under a
// sheath, in m and Pa or in mm and MPa, with a pressure inside and, at
// random, outside.
std::string composite_section(Random& rnd, bool mm) {
  const double m = mm ? 1e3 : 1.0, pa = mm ? 1e-6 : 1.0;
  const auto len = [&](double v) { return number(v * m); };
  const auto mod = [&](double v) { return number(v * pa); };
  const double ri = rnd.uniform(0.05, 0.5), liner = rnd.chance(0.5) ? 0.005 : 0.0;
  std::string text = liner > 0.0 ? "THICK CYLINDER LAYER\nLiner\n " + len(ri) + " " + len(liner) + " " + mod(2.0e9) +
                                       " 0.4\n " + mod(rnd.uniform(0.0, 30e6)) + " 0.0\n"
                                 : "";
  double r = ri + liner;
  const int plies = rnd.between(6, 20);
  // At random, the outer plies soft and nothing pressing on them: their
  // contacts just touch, carrying nothing.
  const bool soft_outside = rnd.chance(0.3);
  int made = 0, specs = 0;
  std::string body;
  while (made < plies) {
    const bool soft = soft_outside ? made >= plies / 2 : rnd.chance(0.3);
    const double t = std::pow(10.0, rnd.uniform(-4.0, -2.0));
    const double angle = rnd.uniform(-89.0, 89.0);
    std::string data;
    if (soft) {
      const double e = std::pow(10.0, rnd.uniform(6.0, 9.0)), nu = rnd.uniform(0.2, 0.45);
      data = mod(e) + " " + mod(e) + " " + mod(e) + " " + mod(e / (2.0 * (1.0 + nu))) + " " + number(nu) + " " +
             number(nu) + " " + number(nu);
    } else {
      const double e1 = rnd.uniform(5e9, 2e10), e3 = rnd.uniform(5e10, 2e11);
      data = mod(e1) + " " + mod(e1) + " " + mod(e3) + " " + mod(rnd.uniform(2e9, 6e9)) + " " +
             number(rnd.uniform(0.3, 0.45)) + " " + number(rnd.uniform(0.01, 0.03)) + " " +
             number(rnd.uniform(0.01, 0.03));
    }
    if (plies - made >= 2 && rnd.chance(0.5)) {
      const int pairs = std::min(rnd.between(1, 3), (plies - made) / 2);
      body += "DOUBLE CROSSWOUND PLIES\n " + len(t) + " " + number(angle) + " " + data + "\n " +
              std::to_string(pairs) + "\n";
      made += 2 * pairs;
      r += 2 * pairs * t;
    } else {
      body += "SINGLE PLY\n " + len(t) + " " + number(angle) + " " + data + "\n";
      made += 1;
      r += t;
    }
    ++specs;
  }
  const bool sheath = !soft_outside && rnd.chance(0.5);
  const double outside = !soft_outside && rnd.chance(0.5) ? rnd.uniform(0.0, 20e6) : 0.0;
  text += "COMPOSITE PIPE\n " + len(ri + liner) + " " + std::to_string(specs) + "\n" + body + " " +
          mod(liner > 0.0 ? 0.0 : rnd.uniform(0.0, 30e6)) + " " + mod(sheath ? 0.0 : outside) + "\n";
  if (sheath)
    text += "THICK CYLINDER LAYER\nSheath\n " + len(r) + " " + len(0.008) + " " + mod(1.0e9) + " 0.45\n 0.0 " +
            mod(outside) + "\n";
  text += "END\n";
  return text;
}

struct Margins {
  std::vector<double> excess;
  int runs = 0, refused = 0;
};

// Solves the stored system once more with QL, as the solver solved it
// (its load Q, the artificial bounds, IWAR(1) = 1), and judges the
// solution by the check: the worst condition's excess.
double check_excess(const std::vector<double>& q) {
  const AxsySolution& s = AXSY_SOLUTION;
  const int n = s.NDOF, m = s.M, mnn = m + 2 * n;
  const int lwar = (3 * n * n) / 2 + 10 * n + 2 * m + 1;
  std::vector<double> c(s.KSYS.span().begin(), s.KSYS.span().end()), d(static_cast<std::size_t>(n)),
      xl(static_cast<std::size_t>(n)), xu(static_cast<std::size_t>(n)), x(static_cast<std::size_t>(n)),
      u(static_cast<std::size_t>(mnn)), war(static_cast<std::size_t>(lwar));
  std::vector<int> iwar(static_cast<std::size_t>(n), 0);
  for (int i = 0; i < n; ++i) d[static_cast<std::size_t>(i)] = -q[static_cast<std::size_t>(i)];
  AXSY_DOF_BOUNDS(q, xu);
  for (int i = 0; i < n; ++i) xl[static_cast<std::size_t>(i)] = -xu[static_cast<std::size_t>(i)];
  iwar[0] = 1;
  int ifail = -1;
  QL(m, s.ME, m, n, n, mnn, c, d, s.A.span(), s.B.span(), xl, xu, x, u, rt::STDOUT_UNIT, ifail, 0, war, lwar, iwar, n);
  EXPECT_EQ(ifail, 0);
  for (int i = 1; i <= n; ++i) EXPECT_EQ(x[static_cast<std::size_t>(i - 1)], s.X(i)) << "not the solver's problem";
  std::vector<int> active;
  std::vector<double> mult;
  for (int k = 1; k <= mnn; ++k)
    if (u[static_cast<std::size_t>(k - 1)] != 0.0) {
      active.push_back(k);
      mult.push_back(u[static_cast<std::size_t>(k - 1)]);
    }
  std::vector<double> g(static_cast<std::size_t>(n)), h(g), saved(static_cast<std::size_t>(mnn));
  // The check in the units of the stored system (every scale 1): its tests
  // are relative, so that the units do not change them.
  std::vector<double> cb(s.B.span().begin(), s.B.span().end()), scales(static_cast<std::size_t>(n) + 1, 1.0);
  for (double& v : cb) v = -v;
  const QlProblem problem(m, s.ME, m, n, n, true, s.KSYS.span(), s.A.span(), cb, d, xl, xu, scales.data(), 1.0);
  const QlMiss miss = ql_certify(problem, x, static_cast<int>(active.size()), active, mult, g, h, saved, {});
  return miss.excess();
}

// COUNT random pipes, each under a tension of 1e3 .. 1e8 N and a torque of
// 10 .. 1e5 N m of either sign, ends free, with both solvers, in m and in
// mm.
Margins composite_margins(std::uint64_t seed, int count) {
  Random rnd(seed);
  Margins m;
  for (int t = 0; t < count; ++t) {
    Random copy = rnd;
    const std::string texts[2] = {composite_section(copy, false), composite_section(rnd, true)};
    const double teff = (rnd.chance(0.5) ? -1.0 : 1.0) * std::pow(10.0, rnd.uniform(3.0, 8.0));
    const double torq = (rnd.chance(0.5) ? -1.0 : 1.0) * std::pow(10.0, rnd.uniform(1.0, 5.0));
    for (int u = 0; u < 2; ++u) {
      for (const axs::Solver& solver : axs::kSolvers) {
        const std::string& text = texts[u];
        const double torque = u == 1 ? 1e3 * torq : torq;
        SCOPED_TRACE(std::string(solver.name) + "\n" + text);
        const xst::Reading reading = xst::read_text(text);
        EXPECT_EQ(reading.istat, 0) << reading.listing;
        if (reading.istat != 0) continue;
        int istat = 0;
        const axt::Captured c = axs::solve(solver, 1, teff, torque, axs::kFree, istat);
        ++m.runs;
        if (istat != 0) {
          ++m.refused;
          ADD_FAILURE() << "refused:\n" << c.listing_text;
          continue;
        }
        const AxsySolution& s = AXSY_SOLUTION;
        std::vector<double> q(s.Q0.span().begin(), s.Q0.span().end());
        q[static_cast<std::size_t>(s.IAXIAL - 1)] += teff;
        q[static_cast<std::size_t>(s.ITORS - 1)] = torque;
        m.excess.push_back(check_excess(q));
      }
    }
  }
  std::sort(m.excess.begin(), m.excess.end());
  return m;
}

void report(const char* name, const Margins& m) {
  const auto above = [&](double t) {
    return static_cast<int>(m.excess.end() - std::upper_bound(m.excess.begin(), m.excess.end(), t));
  };
  std::printf("%s: %d runs, %d refused; worst excess of a solution: median %.2g, max %.2g; above 0.01: %d, above "
              "0.1: %d, above 0.5: %d\n",
              name, m.runs, m.refused, m.excess.empty() ? 0.0 : m.excess[m.excess.size() / 2],
              m.excess.empty() ? 0.0 : m.excess.back(), above(0.01), above(0.1), above(0.5));
}

// Composite pipes of many plies end normally with both solvers, and their
// solutions stay two orders of magnitude inside the check's tolerance.
TEST(QlMarginSections, CompositePipesOfManyPlies) {
  const Margins m = composite_margins(20261217, 20);
  report("composite pipes of 6 to 20 plies", m);
  EXPECT_EQ(m.refused, 0);
  ASSERT_FALSE(m.excess.empty());
  EXPECT_LE(m.excess.back(), 0.01);
}

// The same over 700 pipes (2,800 runs).  Run with --gtest_also_run_disabled_tests
// --gtest_filter='*QlMarginSections*'.
TEST(QlMarginSections, DISABLED_LongRun) {
  const Margins m = composite_margins(20261218, 700);
  report("composite pipes of 6 to 20 plies", m);
  EXPECT_EQ(m.refused, 0);
}

}  // namespace
