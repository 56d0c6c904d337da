// Tests of the extreme value estimation: the global maxima of a series, the
// moment fit of the 3-parameter Weibull distribution (parameters of known
// distributions recovered from their moments) and the covariance of its
// parameters, the Gumbel asymptote of the largest of N, and WEIPEX with
// each of its statuses.  Reference values come from scipy in double
// precision (oracle/extreme_value_oracle.py); single-precision arithmetic
// that the design fixes is checked bit for bit against numpy float32.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "runtime/runtime.h"
#include "tabulation/extreme_value_estimation.h"
#include "tabulation_test_support.h"

namespace {

using test_support::unit_lines;

// ---- global maxima -------------------------------------------------------------

TEST(GlobalMaxima, OneMaximumPerClosedExcursionAboveTheLevel) {
  struct Case {
    std::string name;
    std::vector<float> x;
    float level;
    std::vector<float> maxima;
  };
  const Case cases[] = {
      {"two excursions", {0, 1, 0, 1, 0}, 0.5f, {1, 1}},
      {"every sample on the level", {1, 1, 1}, 1.0f, {}},
      {"samples before the first crossing ignored", {5, 3, -1, 2, -1, 4, -2}, 0.0f, {2, 4}},
      {"last excursion not closed", {-1, 2, 3, -1, 5, 6}, 0.0f, {3}},
      {"a sample on the level crosses on both sides", {-1, 0, 2, -1}, 0.0f, {2}},
      {"largest value of a longer excursion", {-1, 0.5f, 3, 2.5f, -2, -3, 1, 1.5f, 0.2f, -1}, 0.0f, {3, 1.5f}},
      {"no crossing", {1, 2, 3}, 0.0f, {}},
      {"one sample", {2}, 0.0f, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<float> y(c.x.size(), -99.0f);
    int nmax = -1;
    GLOBAL_MAXIMA(c.x, static_cast<int>(c.x.size()), c.level, nmax, y);
    ASSERT_EQ(nmax, static_cast<int>(c.maxima.size()));
    EXPECT_EQ(std::vector<float>(y.begin(), y.begin() + nmax), c.maxima);
  }
}

// ---- moment fit -----------------------------------------------------------------

// The moments (single precision) of known Weibull distributions give back
// their parameters; shapes from 0.7 to 60 cover both ends of the bracket
// table.
TEST(WeibullMomentFit, RecoversKnownDistributions) {
  struct Case {
    float mean, var, m3;
    double a, b, c;
  };
  const Case cases[] = {
      {2.778573513031006f, 1.0454113483428955f, 0.832378089427948f, 0.9999999884882751, 2.000000068867555,
       1.8000000335299564},
      {-0.12025294452905655f, 0.3084152042865753f, 0.59919673204422f, -0.5000000024356267, 0.3000000070070545,
       0.7000000053744496},
      {13.604422569274902f, 1.2367244958877563f, 0.0007742312736809254f, 9.999999813212963, 4.000000025450919,
       3.5999999999781114},
      {3.423875331878662f, 0.032327115535736084f, -0.003575845854356885f, 2.000000244509498, 1.499999865946727,
       9.49999882429771},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c);
    float a = 0, b = 0, shape = 0;
    int st = 99;
    W3M(c.mean, c.var, c.m3, a, b, shape, 0, st);
    ASSERT_EQ(st, 0);
    EXPECT_NEAR(shape, c.c, 2e-4 * c.c);
    EXPECT_NEAR(b, c.b, 2e-4 * c.b);
    EXPECT_NEAR(a, c.a, 2e-4 * (std::fabs(c.a) + c.b));
  }
  // Shape 25, near the flat end of the skewness: the single-precision
  // skewness loses digits to cancellation, so the shape is found to about a
  // per cent; the fitted distribution keeps the mean and variance.
  float a = 0, b = 0, shape = 0;
  int st = 99;
  const float mean = 0.9784381985664368f, var = 0.0023839976638555527f;
  W3M(mean, var, -0.00010690953058656305f, a, b, shape, 0, st);
  ASSERT_EQ(st, 0);
  EXPECT_NEAR(shape, 25.0, 0.03 * 25.0);
  const double g1 = std::tgamma(1.0 + 1.0 / shape), g2 = std::tgamma(1.0 + 2.0 / shape);
  EXPECT_NEAR(a + b * g1, mean, 1e-6);
  EXPECT_NEAR(b * b * (g2 - g1 * g1), var, 1e-3 * var);
}

// Skewness beyond what the shapes 0.3 .. 75 reach, and a variance that is
// not positive, fail.
TEST(WeibullMomentFit, FailsOutsideTheShapeRange) {
  struct Case {
    std::string name;
    float var, m3;
  };
  const Case cases[] = {
      {"skewness 30 (shape below 0.3)", 1.0f, 30.0f},
      {"skewness -1.2 (shape above 75)", 1.0f, -1.2f},
      {"zero variance", 0.0f, 0.0f},
      {"negative variance", -1.0f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float a = 0, b = 0, shape = 0;
    int st = 99;
    W3M(1.0f, c.var, c.m3, a, b, shape, 0, st);
    EXPECT_EQ(st, -1);
  }
  const std::vector<std::string> lines = unit_lines([](int unit) {
    float a = 0, b = 0, c = 0;
    int st = 0;
    W3M(1.0f, -2.0f, 0.0f, a, b, c, unit, st);
  });
  const std::vector<std::string> expected = {"", "     ** Error in routine W3M **", "",
                                             "     Input variance =  -0.20000000E+01"};
  EXPECT_EQ(lines, expected);
}

// ---- WEIPEX on the test series ---------------------------------------------------

// 50 maxima w_i = 1 + k_i^2/512 (k_i = 37 i mod 50), each between two
// samples of -1: 101 samples at DT = 0.5, average maxima period 1.
std::vector<float> test_series() {
  std::vector<float> x(101, -1.0f);
  for (int i = 1; i <= 50; ++i) {
    const int k = (37 * i) % 50;
    x[static_cast<std::size_t>(2 * i - 1)] = 1.0f + static_cast<float>(k * k) / 512.0f;
  }
  return x;
}

struct Estimate {
  float xext = -99, se = -99;
  int nmax = -99, istat = -99;
  std::array<float, 4> par{}, maxs{};
  std::array<float, 3> wpar{};
  std::vector<float> y;
};

Estimate weipex(const std::vector<float>& x, int k, float perc, float dt, float dur, float zcrit = 0.01f,
                int iprt = 0, int imsg = 0) {
  Estimate e;
  e.y.assign(x.size(), 0.0f);
  WEIPEX(static_cast<int>(x.size()), x, e.y, k, perc, dt, dur, e.xext, e.se, e.nmax, e.par, e.maxs, e.wpar, iprt,
         zcrit, imsg, e.istat);
  return e;
}

TEST(Weipex, PercentileAndExpectedExtremeOfTheTestSeries) {
  const std::vector<float> x = test_series();
  const Estimate p = weipex(x, 2, 0.9f, 0.5f, 1000.0f);
  ASSERT_EQ(p.istat, 0);
  EXPECT_EQ(p.nmax, 50);
  // Parent and maxima statistics: single-precision moments (numpy).
  EXPECT_EQ(p.par[0], 0.7718324661254883f);
  EXPECT_EQ(p.par[1], 2.05228328704834f);
  EXPECT_NEAR(p.par[2], 0.7546983361244202, 1e-6);
  EXPECT_NEAR(p.par[3], 2.3248677253723145, 1e-6);
  EXPECT_EQ(p.maxs[0], 2.5791015625f);
  EXPECT_EQ(p.maxs[1], std::sqrt(2.0395700931549072f));
  // Weibull fit and the 0.9 percentile of the largest of 1000 maxima
  // (scipy, double precision).
  EXPECT_NEAR(p.wpar[0], -0.12057176275853676, 1e-5);
  EXPECT_NEAR(p.wpar[1], 3.045449776094095, 1e-5 * 3.05);
  EXPECT_NEAR(p.wpar[2], 1.9736464824924231, 1e-5 * 1.97);
  EXPECT_NEAR(p.xext, 9.325965894064025, 1e-5 * 9.33);
  EXPECT_EQ(p.se, 0.0f);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(p.y[static_cast<std::size_t>(i)], x[static_cast<std::size_t>(2 * i + 1)]);

  const Estimate m = weipex(x, 1, 0.9f, 0.5f, 1000.0f);
  ASSERT_EQ(m.istat, 0);
  EXPECT_NEAR(m.xext, 8.330898406920321, 1e-5 * 8.33);
  EXPECT_NEAR(m.se, 0.4906747032164091, 2e-3 * 0.49);
}

TEST(Weipex, ParameterCovarianceByFiniteDifferences) {
  // Central moments m1 .. m6 of the test maxima (single precision).
  const std::array<float, 6> cm = {2.5791015625f,      2.0395700931549072f, 1.8902350664138794f,
                                   8.954446792602539f, 17.530031204223633f, 56.78664779663086f};
  float a = 0, b = 0, c = 0;
  std::array<float, 9> wcov{};
  int st = 99;
  W3MCOV(cm, 50, a, b, c, wcov, 0, st);
  ASSERT_EQ(st, 0);
  const double expected[9] = {0.1325407847064023,  -0.2208185627103436, -0.11213621937100501,
                              -0.22081856271034359, 0.3862020971958564,  0.19963096942366398,
                              -0.11213621937100499, 0.19963096942366398, 0.11634509635269175};
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(wcov[static_cast<std::size_t>(i)], expected[i], 2e-3 * std::fabs(expected[i])) << i;
  EXPECT_EQ(wcov[1], wcov[3]);
  EXPECT_EQ(wcov[2], wcov[6]);
  EXPECT_EQ(wcov[5], wcov[7]);
}

// A zero mean or a zero third moment leaves the 1 % step without length:
// the step is then 1 % of the standard deviation (of its cube), and the
// covariance stays finite.  The mean enters the fit only through A, so the
// covariance does not depend on it.
TEST(Weipex, ParameterCovarianceAtZeroMoments) {
  const std::array<float, 6> base = {2.5791015625f,      2.0395700931549072f, 1.8902350664138794f,
                                     8.954446792602539f, 17.530031204223633f, 56.78664779663086f};
  std::array<float, 6> zero_mean = base;
  zero_mean[0] = 0.0f;
  float a = 0, b = 0, c = 0, a0 = 0, b0 = 0, c0 = 0;
  std::array<float, 9> wcov{}, wcov0{};
  int st = 99, st0 = 99;
  W3MCOV(base, 50, a, b, c, wcov, 0, st);
  W3MCOV(zero_mean, 50, a0, b0, c0, wcov0, 0, st0);
  ASSERT_EQ(st, 0);
  ASSERT_EQ(st0, 0);
  EXPECT_EQ(b0, b);
  EXPECT_EQ(c0, c);
  for (std::size_t i = 0; i < 9; ++i) EXPECT_NEAR(wcov0[i], wcov[i], 1e-3 * std::fabs(wcov[i])) << i;

  std::array<float, 6> symmetric = base;
  symmetric[2] = 0.0f;  // skewness 0: shape about 3.6
  W3MCOV(symmetric, 50, a, b, c, wcov, 0, st);
  ASSERT_EQ(st, 0);
  EXPECT_NEAR(c, 3.6, 0.05);
  for (float v : wcov) EXPECT_TRUE(std::isfinite(v));
  EXPECT_GT(wcov[8], 0.0f);
}

// The number of maxima in the duration, DUR / TM with TM = 1 here, rounded
// half away from zero: 2.5 gives 3, 1.5 gives 2, 1.49 gives 1 (too few).
TEST(Weipex, MaximaInTheDurationAreRounded) {
  const std::vector<float> x = test_series();
  EXPECT_EQ(weipex(x, 2, 0.9f, 0.5f, 2.5f).istat, 0);
  EXPECT_EQ(weipex(x, 2, 0.9f, 0.5f, 1.5f).istat, 0);
  const Estimate e = weipex(x, 2, 0.9f, 0.5f, 1.49f);
  EXPECT_EQ(e.istat, -1);
  EXPECT_EQ(e.xext, 1.0f + 49.0f * 49.0f / 512.0f);  // the sample maximum (k = 49)
  EXPECT_EQ(e.nmax, 50);
  EXPECT_EQ(e.maxs[0], 0.0f);
  // The Gumbel percentile with NEXT = 3 differs from the one with NEXT = 2.
  EXPECT_NE(weipex(x, 2, 0.9f, 0.5f, 2.5f).xext, weipex(x, 2, 0.9f, 0.5f, 1.5f).xext);
}

// Every status but 0: the outputs it leaves.
TEST(Weipex, StatusesAndTheOutputsTheyLeave) {
  const std::vector<float> series = test_series();
  // Alternating +-1: mean 0, standard deviation exactly 1; its maxima are
  // all 1, whose variance 0 cannot be fitted.
  std::vector<float> alternating(20);
  for (std::size_t i = 0; i < alternating.size(); ++i) alternating[i] = i % 2 == 0 ? -1.0f : 1.0f;
  // Ten maxima, nine of 5 and one of 2: skewness -2.67, beyond every shape.
  std::vector<float> skewed;
  for (int i = 0; i < 10; ++i) {
    skewed.push_back(-1.0f);
    skewed.push_back(i == 4 ? 2.0f : 5.0f);
  }
  skewed.push_back(-1.0f);
  struct Case {
    std::string name;
    std::vector<float> x;
    int k;
    float perc, dt, dur, zcrit;
    int istat;
    float xext;
    int nmax;
  };
  const Case cases[] = {
      {"one sample", {3.0f}, 2, 0.9f, 0.5f, 100.0f, 0.01f, -11, 0.0f, 0},
      {"time step 0", series, 2, 0.9f, 0.0f, 100.0f, 0.01f, -11, 0.0f, 0},
      {"percentile 1", series, 2, 1.0f, 0.5f, 100.0f, 0.01f, -11, 0.0f, 0},
      {"percentile 0", series, 2, 0.0f, 0.5f, 100.0f, 0.01f, -11, 0.0f, 0},
      {"constant series", std::vector<float>(30, 2.5f), 2, 0.9f, 0.5f, 100.0f, 0.01f, 1, 2.5f, 0},
      {"standard deviation just below the criterion", alternating, 2, 0.9f, 0.5f, 100.0f, 1.0000001f, 1, 1.0f, 0},
      {"standard deviation at the criterion is processed", alternating, 2, 0.9f, 0.5f, 100.0f, 1.0f, 3, 1.0f, 9},
      {"three maxima", {-1, 2, -1, 3, -1, 4, -1}, 2, 0.9f, 0.5f, 100.0f, 0.01f, 2, 4.0f, 3},
      {"fit fails", skewed, 1, 0.9f, 0.5f, 100.0f, 0.01f, 3, 5.0f, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Estimate e = weipex(c.x, c.k, c.perc, c.dt, c.dur, c.zcrit);
    EXPECT_EQ(e.istat, c.istat);
    EXPECT_EQ(e.xext, c.xext);
    EXPECT_EQ(e.nmax, c.nmax);
    EXPECT_EQ(e.se, 0.0f);
    EXPECT_EQ(e.wpar, (std::array<float, 3>{0, 0, 0}));
  }
  const Estimate constant = weipex(std::vector<float>(30, 2.5f), 2, 0.9f, 0.5f, 100.0f);
  EXPECT_EQ(constant.par, (std::array<float, 4>{2.5f, 0, 0, 0}));
  const Estimate failed = weipex(skewed, 1, 0.9f, 0.5f, 100.0f);
  EXPECT_NE(failed.maxs[0], 0.0f);  // maxima statistics are set before the fit
}

TEST(Weipex, MessagesOnRequest) {
  const std::vector<std::string> impossible = unit_lines([](int unit) {
    weipex({3.0f}, 2, 0.9f, 0.25f, 100.0f, 0.01f, 0, -unit);
  });
  const std::vector<std::string> expected_impossible = {"",
                                                        "     ** Error in routine   WEIPEX **",
                                                        "",
                                                        "     Impossible time series data",
                                                        "     Number of time steps...:     1",
                                                        "     Time step .............: 0.2500E+00"};
  EXPECT_EQ(impossible, expected_impossible);

  const std::vector<std::string> constant = unit_lines([](int unit) {
    weipex(std::vector<float>(30, 2.5f), 2, 0.9f, 0.5f, 100.0f, 0.01f, 0, unit);
  });
  const std::vector<std::string> expected_constant = {"",
                                                      "     ** Warning in routine WEIPEX **",
                                                      "",
                                                      "     Constant time series, Standard deviation :0.0000E+00",
                                                      "     No statistical processing performed",
                                                      "     Sample max reported"};
  EXPECT_EQ(constant, expected_constant);

  // Status 2 is reported to a positive unit only.
  const std::vector<std::string> negative_unit = unit_lines([](int unit) {
    weipex({-1, 2, -1, 3, -1}, 2, 0.9f, 0.5f, 100.0f, 0.01f, 0, -unit);
  });
  EXPECT_TRUE(negative_unit.empty());
  const std::vector<std::string> few = unit_lines([](int unit) {
    weipex({-1, 2, -1, 3, -1}, 2, 0.9f, 0.5f, 100.0f, 0.01f, 0, unit);
  });
  const std::vector<std::string> expected_few = {"",
                                                 "     ** Warning in routine WEIPEX **",
                                                 "",
                                                 "     Impossible time series data for statistical processing",
                                                 "     Number of global max/min in time series..:     2",
                                                 "     Sample max reported"};
  EXPECT_EQ(few, expected_few);

  // Too few maxima in the duration (status -1): the error header and
  // detail block 1 with zero maxima statistics, no empty line between them
  // but the header's own.
  const std::vector<std::string> short_duration = unit_lines([](int unit) {
    weipex(test_series(), 2, 0.9f, 0.5f, 1.49f, 0.01f, 0, unit);
  });
  const std::vector<std::string> expected_short = {
      "",
      "     ** Error in routine   WEIPEX **",
      "",
      "     Parent sample size ..............................:    101",
      "     Sampling interval ...............................: 0.5000E+00",
      "     Global maxima sample size .......................:     50",
      "     Average maxima period............................: 0.1000E+01",
      "     Parent sample        : Mean value ...............:    0.771832E+00",
      "     Parent sample        : Standard deviation .......:    0.205228E+01",
      "     Global maxima sample : Mean value ...............:    0.000000E+00",
      "     Global maxima sample : Standard deviation .......:    0.000000E+00",
      "     Global maxima sample : Skewness .................:    0.000000E+00",
      "     Global maxima sample : Kurtosis .................:    0.000000E+00",
      "     Time interval for extreme value estimation.......: 0.1490E+01",
      "     Number of maxima in time interval ...............:      1"};
  EXPECT_EQ(short_duration, expected_short);

  // The detail blocks of an estimate: their labels in order, one line each
  // (the blocks hold no empty lines).
  const std::vector<std::string> detail = unit_lines([](int unit) {
    weipex(test_series(), 1, 0.9f, 0.5f, 1000.0f, 0.01f, 1, unit);
  });
  std::vector<std::string> labels;
  for (const std::string& line : detail) labels.push_back(line.substr(0, line.rfind(':') + 1));
  const std::vector<std::string> expected_labels = {
      "     Parent sample size ..............................:",
      "     Sampling interval ...............................:",
      "     Global maxima sample size .......................:",
      "     Average maxima period............................:",
      "     Parent sample        : Mean value ...............:",
      "     Parent sample        : Standard deviation .......:",
      "     Global maxima sample : Mean value ...............:",
      "     Global maxima sample : Standard deviation .......:",
      "     Global maxima sample : Skewness .................:",
      "     Global maxima sample : Kurtosis .................:",
      "     Time interval for extreme value estimation.......:",
      "     Number of maxima in time interval ...............:",
      "     Weibull location parameter (A) ..................:",
      "     Weibull scale    parameter (B) ..................:",
      "     Weibull shape    parameter (c) ..................:",
      "     WCOV(1,1)  - var(A)   ...........................:",
      "     WCOV(1,2)  - cov(A,B) ...........................:",
      "     WCOV(1,3)  - cov(A,C) ...........................:",
      "     WCOV(2,2)  - var(B)   ...........................:",
      "     WCOV(2,3)  - cov(B,C) ...........................:",
      "     WCOV(3,3)  - var(C)   ...........................:",
      "     Gumbel location parameter  (UN)..................:",
      "     Gumbel scale    parameter  (AN)..................:",
      "     Expected extreme value ..........................:",
      "     Standard error ..................................:"};
  EXPECT_EQ(labels, expected_labels);
  ASSERT_EQ(detail.size(), expected_labels.size());
  EXPECT_EQ(detail[2], "     Global maxima sample size .......................:     50");
  EXPECT_EQ(detail[3], "     Average maxima period............................: 0.1000E+01");
  EXPECT_EQ(detail[11], "     Number of maxima in time interval ...............:   1000");
}

// ---- Gumbel asymptote of the largest of N ----------------------------------------------

TEST(GumbelAsymptote, SinglePrecisionValues) {
  // Pure single-precision arithmetic: bit for bit (numpy float32).
  EXPECT_EQ(GUMBEL_MEAN(1.75f, 3.25f), 3.5798377990722656f);
  // With logarithms and powers: within an ulp or two.
  EXPECT_NEAR(GUMBEL_QUANTILE(1.75f, 3.25f, 0.9f), 4.535923957824707, 1e-6);
  EXPECT_NEAR(GUMBEL_QUANTILE(1.75f, 3.25f, 0.57f), 3.5791666507720947, 1e-6);
  float un = 0, an = 0;
  WEIBULL_LARGEST_OF_N(1.0f, 2.0f, 1.8f, 1000, un, an);
  EXPECT_NEAR(un, 6.852323532104492, 2e-6);
  EXPECT_NEAR(an, 2.1246190071105957, 2e-6);
  // A percentile of about 0.570 gives nearly the expected extreme.
  EXPECT_NEAR(GUMBEL_QUANTILE(an, un, 0.5704f), GUMBEL_MEAN(an, un), 1e-4);
}

TEST(GumbelAsymptote, OutsideTheDomainGivesZero) {
  EXPECT_EQ(GUMBEL_QUANTILE(1.0f, 3.0f, 0.0f), 0.0f);
  EXPECT_EQ(GUMBEL_QUANTILE(1.0f, 3.0f, 1.0f), 0.0f);
  EXPECT_EQ(GUMBEL_QUANTILE(0.0f, 3.0f, 0.5f), 0.0f);
  EXPECT_EQ(GUMBEL_MEAN(0.0f, 3.0f), 0.0f);
  float un = -1, an = -1;
  WEIBULL_LARGEST_OF_N(1.0f, 2.0f, 1.8f, 1, un, an);
  EXPECT_EQ(un, 1.0f);
  EXPECT_EQ(an, 0.0f);
  const std::array<float, 9> wcov = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  EXPECT_EQ(EXTREME_STANDARD_ERROR(2.0f, 1.8f, wcov, 1), 0.0f);
  EXPECT_GT(EXTREME_STANDARD_ERROR(2.0f, 1.8f, wcov, 100), 0.0f);
}

}  // namespace
