// special_functions_test.cpp - log-gamma against the exact function, the
// Pegasus root finder on x^2 - 2 (its trial points against the exact
// Pegasus steps), its start, swap, iteration-limit and failure paths with
// their listing lines, the moments of tabulated and functional density
// curves, and the least-squares line against scipy.
#include "numerics/special_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame/captured_output.h"

namespace {

using test_support::unit_lines;

TEST(LogGamma, MatchesTheExactFunction) {
  struct Case {
    float x;
    double lgamma;  // math.lgamma
  };
  const Case cases[] = {
      {0.5f, 0.57236494292470042}, {1.0f, 0.0},  {1.5f, -0.12078223763524543}, {2.0f, 0.0},
      {2.5f, 0.28468287047291962}, {3.0f, 0.69314718055994495}, {4.5f, 2.4537365708424428},
      {7.25f, 7.0521854507385395}, {10.0f, 12.801827480081467}, {33.0f, 81.557959456115029},
      {120.5f, 455.41760044623453},
  };
  for (const Case& c : cases) {
    const double tolerance = std::max(1e-7, 3e-7 * std::fabs(c.lgamma));
    EXPECT_NEAR(LOG_GAMMA(c.x), c.lgamma, tolerance) << "X = " << c.x;
  }
  // Gamma(1 + k/c) as the Weibull fit forms it: Gamma(1.5) = sqrt(pi)/2.
  EXPECT_NEAR(std::exp(LOG_GAMMA(1.5f)), std::sqrt(M_PI) / 2.0, 2e-7);
}

// One Pegasus search for f driven as the callers drive it.
struct Search {
  std::vector<float> trials;
  float root = 0.0f;
  int iflag = 0;
  int calls = 0;
};

template <class F>
Search run_search(F f, float xa, float xb, int mi, int iprint = 0, int iprt = 0, float xtol = 1e-7f,
                  float xbtol = 1e-7f, float ftol = 1e-7f) {
  Search s;
  float fa = f(xa), fb = f(xb), x = 0.0f, fx = 0.0f;
  int iter = 1;
  for (;;) {
    PEGAS(iter, mi, xa, xb, fa, fb, x, fx, xtol, xbtol, ftol, iprt, iprint, s.iflag);
    ++s.calls;
    if (s.iflag != 0 || s.calls > 100) break;
    s.trials.push_back(x);
    fx = f(x);
    ++iter;
  }
  s.root = x;
  return s;
}

float square_minus_two(float x) { return x * x - 2.0f; }

TEST(Pegasus, RootOfXSquaredMinusTwo) {
  const Search s = run_search(square_minus_two, 1.0f, 2.0f, 50);
  EXPECT_EQ(s.iflag, 1);
  EXPECT_NEAR(s.root, 1.41421356f, 2e-7f);
  // The exact Pegasus steps from (1, -1) and (2, 2): the chord gives 4/3,
  // then 1.4 and the scaled-end steps.
  const double exact[] = {1.3333333333333333, 1.3999999999999999, 1.4138335287221571, 1.4142149579335772};
  ASSERT_GE(s.trials.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(s.trials[i], exact[i], 3e-7) << "trial " << i + 1;
  EXPECT_LE(s.calls, 8);
}

TEST(Pegasus, StartValueWithinToleranceIsTheRoot) {
  float xa = 1.5f, xb = 3.0f, fa = 1e-8f, fb = 4.0f, x = -1.0f;
  int iflag = -9;
  PEGAS(1, 10, xa, xb, fa, fb, x, 0.0f, 1e-6f, 1e-6f, 1e-6f, 0, 0, iflag);
  EXPECT_EQ(iflag, 1);
  EXPECT_EQ(x, 1.5f);
  fa = 3.0f;
  fb = -1e-7f;
  PEGAS(1, 10, xa, xb, fa, fb, x, 0.0f, 1e-6f, 1e-6f, 1e-6f, 0, 0, iflag);
  EXPECT_EQ(iflag, 1);
  EXPECT_EQ(x, 3.0f);
}

TEST(Pegasus, SameSignStartPutsTheSmallerValueInBAndTakesSecantSteps) {
  // f(2) = 2 and f(3) = 7: B becomes 2, A 3; the secant through them gives 1.6.
  float xa = 2.0f, xb = 3.0f, fa = 2.0f, fb = 7.0f, x = 0.0f;
  int iflag = -9;
  PEGAS(1, 50, xa, xb, fa, fb, x, 0.0f, 1e-7f, 1e-7f, 1e-7f, 0, 0, iflag);
  EXPECT_EQ(iflag, 0);
  EXPECT_EQ(xa, 3.0f);
  EXPECT_EQ(xb, 2.0f);
  EXPECT_FLOAT_EQ(x, 1.6f);
  // Then 1.6 is below the root: A takes B's values, B the trial point.
  PEGAS(2, 50, xa, xb, fa, fb, x, square_minus_two(x), 1e-7f, 1e-7f, 1e-7f, 0, 0, iflag);
  EXPECT_EQ(iflag, 0);
  EXPECT_EQ(xa, 2.0f);
  EXPECT_FLOAT_EQ(xb, 1.6f);
  const Search s = run_search(square_minus_two, 2.0f, 3.0f, 50);
  EXPECT_EQ(s.iflag, 1);
  EXPECT_NEAR(s.root, 1.41421356f, 2e-7f);
}

TEST(Pegasus, IterationLimitOneReportsFailureAfterTheFirstTrialPoint) {
  Search s;
  const auto lines = unit_lines([&](int unit) { s = run_search(square_minus_two, 1.0f, 2.0f, 1, unit, 0, 1e-6f, 1e-5f); });
  EXPECT_EQ(s.iflag, -1);
  EXPECT_EQ(s.calls, 1);
  EXPECT_FLOAT_EQ(s.root, 4.0f / 3.0f);  // the trial point was computed
  const std::vector<std::string> expected = {
      "",
      "     ** Error in routine PEGAS **",
      "",
      "",
      "     No solution obtained within specified error limits",
      "",
      "     Maximum number of iterations ... MI    =        1",
      "     Specified tolerance limit....... XTOL  =   0.10000000E-05",
      "     Boundary tolerance limit.......  XBTOL =   0.99999997E-05",
      "     Last solution................... XB    =   0.20000000E+01",
  };
  EXPECT_EQ(lines, expected);
  // Without a listing unit the failure is silent.
  s = run_search(square_minus_two, 1.0f, 2.0f, 1, 0);
  EXPECT_EQ(s.iflag, -1);
}

TEST(Pegasus, NoRootAndEqualValuesFail) {
  // x^2 + 1 has no root: the secant steps stop shrinking and the search fails.
  const Search none = run_search([](float x) { return x * x + 1.0f; }, 1.0f, 2.0f, 100);
  EXPECT_EQ(none.iflag, -1);
  EXPECT_LT(none.calls, 100);
  // Equal values at the two start points leave no secant: failure, no NaN.
  const Search flat = run_search(square_minus_two, -2.0f, 2.0f, 100);
  EXPECT_EQ(flat.iflag, -1);
  EXPECT_EQ(flat.calls, 1);
  EXPECT_FALSE(std::isnan(flat.root));
}

TEST(Pegasus, TraceLines) {
  const auto lines = unit_lines([](int unit) { run_search(square_minus_two, 1.0f, 2.0f, 2, unit, 1); });
  ASSERT_GE(lines.size(), 10u);
  const std::vector<std::string> head = {
      "",
      "",
      "     Start solutions :",
      "     ----------------",
      "",
      "      XA =   0.10000000E+01 FA =  -0.10000000E+01 XB =   0.20000000E+01 FB =   0.20000000E+01",
      "",
      "",
      "     Iteration test print :",
      "     ---------------------",
      "",
      // ITER 2, before the tests: the trial 4/3, its value, the first DX and XB.
      "   X=   0.13333334E+01 FX=  -0.22222209E+00 DX=   0.10000000E+01 XB=   0.20000000E+01",
  };
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 12), head);

  const auto lines2 = unit_lines([](int unit) { run_search(square_minus_two, 1.0f, 2.0f, 50, unit, 2); });
  ASSERT_GE(lines2.size(), 13u);
  EXPECT_EQ(lines2[11], "      X  =   0.13333334E+01");
  EXPECT_EQ(lines2[12],
            "      XA =   0.10000000E+01 FA =  -0.10000000E+01 XB =   0.20000000E+01 FB =   0.20000000E+01 X =   "
            "0.13333334E+01");
}

TEST(CurveMomentsTable, TrapezoidWeightsAgainstNumpy) {
  const std::vector<float> x = {0.0f, 0.5f, 1.0f, 2.0f, 2.5f, 4.0f};
  const std::vector<float> y = {0.0f, 0.2f, 0.35f, 0.25f, 0.1f, 0.0f};
  float area, mean, m2, m3, m4;
  CURVE_MOMENTS_TABLE(x, y, 6, area, mean, m2, m3, m4);
  EXPECT_NEAR(area, 0.64999999850988388, 1e-7);  // numpy.trapz gives the same area
  EXPECT_NEAR(mean, 0.9375, 1e-7);
  EXPECT_NEAR(m2, 0.47597656640573405, 1e-7);
  EXPECT_NEAR(m3, 0.59805908758971782, 1e-7);
  EXPECT_NEAR(m4, 0.83866959511794903, 1e-7);
  float a, r1, r2, r3, r4;
  CURVE_MOMENTS_TABLE_B(x, y, 6, a, r1, r2, r3, r4);
  EXPECT_EQ(a, area);
  EXPECT_NEAR(r1, 0.9375, 1e-7);
  EXPECT_NEAR(r2, 1.6625000052154064, 2e-7);
  EXPECT_NEAR(r3, 3.3375000189989805, 4e-7);
  EXPECT_NEAR(r4, 7.1750000538304448, 8e-7);
  float s, sk, ku;
  CURVE_MOMENTS_TABLE_C(x, y, 6, a, mean, s, sk, ku);
  EXPECT_NEAR(s, 0.68991054956837272, 1e-7);
  EXPECT_NEAR(sk, 1.8212339449185186, 4e-7);
  EXPECT_NEAR(ku, 3.7018579947884067, 8e-7);
  // Fewer than two points: zeros.
  CURVE_MOMENTS_TABLE(x, y, 1, area, mean, m2, m3, m4);
  EXPECT_EQ(area + mean + m2 + m3 + m4, 0.0f);
}

// Density 3x^2/8 on 0..2 (unit area): mean 3/2, m2 3/20, m3 -1/20, m4 39/560.
float cubic_density(float x, void* p) {
  ++*static_cast<int*>(p);
  return 0.375f * x * x;
}

TEST(CurveMomentsFunction, GaussRuleOnAClosedFormDensity) {
  int calls = 0;
  float area, mean, m2, m3, m4;
  CURVE_MOMENTS_FUNCTION(cubic_density, &calls, 0.0f, 2.0f, 8, area, mean, m2, m3, m4);
  EXPECT_EQ(calls, 2 * 3 * 8);  // two passes of three nodes per sub-interval
  EXPECT_NEAR(area, 1.0, 1e-6);
  EXPECT_NEAR(mean, 1.5, 1e-6);
  EXPECT_NEAR(m2, 0.15, 1e-6);
  EXPECT_NEAR(m3, -0.05, 1e-6);
  EXPECT_NEAR(m4, 39.0 / 560.0, 1e-6);
  float s, sk, ku;
  CURVE_MOMENTS_FUNCTION_B(cubic_density, &calls, 0.0f, 2.0f, 8, area, mean, s, sk, ku);
  EXPECT_NEAR(s, 0.3872983346207417, 1e-6);
  EXPECT_NEAR(sk, -0.86066296582387047, 5e-6);
  EXPECT_NEAR(ku, 3.0952380952380953, 5e-6);
  // A uniform density of 1/2 on 0..2, one sub-interval: the rule is exact.
  const auto half = [](float, void*) { return 0.5f; };
  CURVE_MOMENTS_FUNCTION(half, nullptr, 0.0f, 2.0f, 1, area, mean, m2, m3, m4);
  EXPECT_NEAR(area, 1.0, 1e-7);
  EXPECT_NEAR(mean, 1.0, 1e-7);
  EXPECT_NEAR(m2, 1.0 / 3.0, 1e-7);
  EXPECT_NEAR(m3, 0.0, 1e-7);
  EXPECT_NEAR(m4, 0.2, 1e-7);
  calls = 0;
  CURVE_MOMENTS_FUNCTION(cubic_density, &calls, 0.0f, 2.0f, 0, area, mean, m2, m3, m4);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(area + mean + m2 + m3 + m4, 0.0f);
}

TEST(LineFit, AgainstScipyAndShortSeries) {
  const std::vector<float> x = {1, 2, 3, 4, 5, 6, 7};
  const std::vector<float> y = {2.1f, 3.9f, 6.2f, 7.8f, 10.1f, 12.2f, 13.8f};
  float slope, icept, varres, corr;
  LINE_FIT(7, x, y, slope, icept, varres, corr);
  // scipy.stats.linregress, residual variance with divisor N - 2.
  EXPECT_NEAR(slope, 1.9857143163681026, 2e-6);
  EXPECT_NEAR(icept, 0.07142850330897943, 1e-5);
  EXPECT_NEAR(varres, 0.036571377890503097, 2e-4);  // single-precision sums cancel here
  EXPECT_NEAR(corr, 0.99917291392614904, 1e-6);

  // Two points: the line through them, no residual.
  LINE_FIT(2, std::vector<float>{1, 3}, std::vector<float>{5, 1}, slope, icept, varres, corr);
  EXPECT_FLOAT_EQ(slope, -2.0f);
  EXPECT_FLOAT_EQ(icept, 7.0f);
  EXPECT_EQ(varres, 0.0f);
  EXPECT_FLOAT_EQ(corr, -1.0f);
  // Fewer: zeros.
  LINE_FIT(1, x, y, slope, icept, varres, corr);
  EXPECT_EQ(slope + icept + varres + corr, 0.0f);
}

}  // namespace
