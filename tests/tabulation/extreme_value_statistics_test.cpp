// Tests of the extreme-value statistics library: the Weibull distribution
// and its moments, the largest of N Weibull variables (with the moments of
// its tabulated density against quadrature), the Gumbel distribution and its
// estimators (least squares on probability levels, maximum likelihood,
// plotting positions, Lieblein's estimate with its coefficients), the
// standard error of an extreme estimate, and the empirical distributions.
// Reference values: scipy in double precision
// (oracle/extreme_statistics_oracle.py) or closed forms worked by hand.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "runtime/runtime.h"
#include "tabulation/empirical_distribution.h"
#include "tabulation/gumbel_distribution.h"
#include "tabulation/weibull_distribution.h"
#include "tabulation_test_support.h"

namespace {

using test_support::unit_lines;

// Relative closeness for single-precision results.
void expect_rel(double got, double want, double rel) { EXPECT_NEAR(got, want, rel * std::fabs(want)) << want; }

// ---- Weibull distribution ---------------------------------------------------------

TEST(WeibullDistribution, FunctionsAgainstScipy) {
  const float a = 1.0f, b = 2.0f, c = 1.8f;
  struct Case {
    float x;
    double cdf, sf, pdf;
  };
  const Case cases[] = {{2.5f, 0.44888589854669214, 0.5511141014533079, 0.3940334068933378},
                        {6.0f, 0.9945024764196675, 0.005497523580332466, 0.010298207001539753}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.x);
    expect_rel(WEIBULL_CDF(a, b, c, k.x), k.cdf, 1e-6);
    expect_rel(WEIBULL_EXCEEDANCE(a, b, c, k.x), k.sf, 1e-5);
    expect_rel(WEIBULL_PDF(a, b, c, k.x), k.pdf, 1e-5);
    expect_rel(WEIBULL_CDF_R8(1.0, 2.0, 1.8, k.x), k.cdf, 1e-14);
    expect_rel(WEIBULL_EXCEEDANCE_R8(1.0, 2.0, 1.8, k.x), k.sf, 1e-13);
    expect_rel(WEIBULL_PDF_R8(1.0, 2.0, 1.8, k.x), k.pdf, 1e-13);
  }
  // At and below the location.
  for (float x : {1.0f, 0.5f}) {
    EXPECT_EQ(WEIBULL_CDF(a, b, c, x), 0.0f);
    EXPECT_EQ(WEIBULL_EXCEEDANCE(a, b, c, x), 1.0f);
    EXPECT_EQ(WEIBULL_PDF(a, b, c, x), 0.0f);
    EXPECT_EQ(WEIBULL_CDF_R8(1.0, 2.0, 1.8, x), 0.0);
    EXPECT_EQ(WEIBULL_EXCEEDANCE_R8(1.0, 2.0, 1.8, x), 1.0);
    EXPECT_EQ(WEIBULL_PDF_R8(1.0, 2.0, 1.8, x), 0.0);
  }
  // Quantiles: inside (0, 1), and 0 at the ends.
  expect_rel(WEIBULL_QUANTILE(a, b, c, 0.5f), 2.631547402773643, 1e-6);
  expect_rel(WEIBULL_QUANTILE(a, b, c, 0.9f), 4.178783381109025, 1e-6);
  expect_rel(WEIBULL_QUANTILE_R8(1.0, 2.0, 1.8, 0.9), 4.178783381109025, 1e-14);
  expect_rel(WEIBULL_EXCEEDANCE_QUANTILE_R8(1.0, 2.0, 1.8, 0.1), 4.178783381109025, 1e-14);
  EXPECT_EQ(WEIBULL_QUANTILE(a, b, c, 0.0f), 0.0f);
  EXPECT_EQ(WEIBULL_QUANTILE(a, b, c, 1.0f), 0.0f);
  EXPECT_EQ(WEIBULL_QUANTILE_R8(1.0, 2.0, 1.8, 1.0), 0.0);
  EXPECT_EQ(WEIBULL_EXCEEDANCE_QUANTILE_R8(1.0, 2.0, 1.8, 0.0), 0.0);
  // Parameters without a distribution give the values outside the domain.
  EXPECT_EQ(WEIBULL_CDF(a, 0.0f, c, 3.0f), 0.0f);
  EXPECT_EQ(WEIBULL_PDF(a, b, -1.0f, 3.0f), 0.0f);
}

TEST(WeibullDistribution, MomentsAgainstScipy) {
  struct Case {
    float c;
    double mean, std_dev, skew, kurt;
  };
  const Case cases[] = {
      {0.7f, 3.531647012114567, 3.7023428007968975, 3.4983702570910915, 23.542015496607373},
      {1.8f, 2.778573464904426, 1.0224535752311885, 0.7787352606893571, 3.5568797749582854},
      {3.6f, 2.8022113665645794, 0.5560405740899518, 0.0005629389015923423, 2.7167451836971033},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.c);
    expect_rel(WEIBULL_MEAN(1.0f, 2.0f, k.c), k.mean, 1e-6);
    expect_rel(WEIBULL_STD(2.0f, k.c), k.std_dev, 2e-6);
    // The skewness and kurtosis lose digits to cancellation in single
    // precision, most near shape 3.6 where the skewness crosses 0.
    EXPECT_NEAR(WEIBULL_SKEWNESS(k.c), k.skew, 2e-5 * (1.0 + std::fabs(k.skew)));
    EXPECT_NEAR(WEIBULL_KURTOSIS(k.c), k.kurt, 2e-4 * k.kurt);
  }
}

// ---- largest of N -----------------------------------------------------------------------

TEST(LargestOfN, DistributionOfTheMaximum) {
  const float a = 1.0f, b = 2.0f, c = 1.8f;
  expect_rel(WEIBULL_MAX_CDF(a, b, c, 10, 4.0f), 0.2613108791738928, 1e-5);
  expect_rel(WEIBULL_MAX_PDF(a, b, c, 10, 4.0f), 0.46720545935228386, 1e-5);
  expect_rel(WEIBULL_MAX_QUANTILE(a, b, c, 10, 0.9f), 5.645443191585764, 1e-5);
  expect_rel(WEIBULL_CHARACTERISTIC_LARGEST(a, b, c, 100), 5.671967578688385, 1e-5);
  for (float x : {1.5f, 2.5f, 6.0f}) EXPECT_EQ(WEIBULL_MAX_PDF(a, b, c, 1, x), WEIBULL_PDF(a, b, c, x));
  EXPECT_EQ(WEIBULL_MAX_CDF(a, b, c, 1, 2.5f), WEIBULL_CDF(a, b, c, 2.5f));
  EXPECT_EQ(WEIBULL_MAX_CDF(a, b, c, 10, 1.0f), 0.0f);
  EXPECT_EQ(WEIBULL_MAX_PDF(a, b, c, 0, 2.5f), 0.0f);
  EXPECT_EQ(WEIBULL_MAX_PDF(a, b, c, 10, 0.5f), 0.0f);
  EXPECT_EQ(WEIBULL_MAX_QUANTILE(a, b, c, 10, 1.0f), 0.0f);
  EXPECT_EQ(WEIBULL_CHARACTERISTIC_LARGEST(a, b, c, 1), 0.0f);  // P = 0
}

// N >= 2: the Gumbel asymptote (mean UN + 0.577216/AN, standard deviation
// 1.28255/AN); N = 1: the Weibull moments; N < 1: 0.  The tabulated density
// of the maximum integrates to 1 and its moments approach the exact ones
// (quadrature with scipy).
TEST(LargestOfN, MeanStandardDeviationAndTabulatedDensity) {
  const float a = 1.0f, b = 2.0f, c = 1.8f;
  struct Case {
    int n;
    double mean, std_dev, skew, kurt;
    double asym_mean, asym_std;
  };
  const Case cases[] = {
      {1, 2.7785734649046363, 1.0224535752311978, 0.7787352606888706, 3.5568797749579475, 2.7785734649046363,
       1.0224535752311978},
      {50, 5.569552816800689, 0.6991213284886213, 0.7221503904983337, 3.9279117352436956, 5.616978211773591,
       0.777216987670132},
      {1000, 7.098525708938837, 0.5655376182669344, 0.8557374304909242, 4.299731281806493, 7.124002847490082,
       0.6036610489759175},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.n);
    float mean = 0, std_dev = 0;
    LARGEST_MEAN_STD(a, b, c, k.n, mean, std_dev);
    expect_rel(mean, k.asym_mean, 2e-6);
    expect_rel(std_dev, k.asym_std, 2e-6);
    EXPECT_EQ(EXPECTED_LARGEST(a, b, c, k.n), mean);
    float area = 0, tmean = 0, tstd = 0, skew = 0, kurt = 0;
    LARGEST_DISTRIBUTION(k.n, a, b, c, area, tmean, tstd, skew, kurt);
    EXPECT_NEAR(area, 1.0, 5e-5);
    expect_rel(tmean, k.mean, 1e-5);
    expect_rel(tstd, k.std_dev, 1e-4);
    EXPECT_NEAR(skew, k.skew, 1e-3);
    EXPECT_NEAR(kurt, k.kurt, 1e-3);
  }
  float mean = -1, std_dev = -1;
  LARGEST_MEAN_STD(a, b, c, 0, mean, std_dev);
  EXPECT_EQ(mean, 0.0f);
  EXPECT_EQ(std_dev, 0.0f);
  EXPECT_EQ(EXPECTED_LARGEST(a, b, c, 0), 0.0f);
}

// ---- Gumbel distribution ---------------------------------------------------------------

TEST(GumbelDistribution, FunctionsAndMoments) {
  const float alpha = 0.8f, u = 3.0f;
  struct Case {
    float x;
    double pdf, cdf;
  };
  const Case cases[] = {{3.0f, 0.29430355293715393, 0.3678794411714424},
                        {7.5f, 0.021269795298685577, 0.9730461936379186}};
  for (const Case& k : cases) {
    expect_rel(GUMBEL_PDF(alpha, u, k.x), k.pdf, 2e-6);
    expect_rel(GUMBEL_CDF(alpha, u, k.x), k.cdf, 2e-6);
  }
  // Far below the location the density underflows to 0, never NaN.
  EXPECT_EQ(GUMBEL_PDF(alpha, u, -200.0f), 0.0f);
  EXPECT_EQ(GUMBEL_CDF(alpha, u, -200.0f), 0.0f);
  EXPECT_NEAR(GUMBEL_REDUCED_VARIATE(0.3678794411714424f), 0.0, 1e-6);
  EXPECT_EQ(GUMBEL_REDUCED_VARIATE(0.0f), 0.0f);
  EXPECT_EQ(GUMBEL_REDUCED_VARIATE(1.0f), 0.0f);

  // The constants of the design, bit for bit.
  float mean = 0, std_dev = 0, skew = 0, kurt = 0;
  GUMBEL_STATS(alpha, u, mean, std_dev, skew, kurt);
  EXPECT_EQ(mean, 0.577216f / alpha + u);
  EXPECT_EQ(std_dev, 1.28255f / alpha);
  EXPECT_EQ(static_cast<double>(skew), 1.139549970626831);
  EXPECT_EQ(static_cast<double>(kurt), 5.400000095367432);
  EXPECT_EQ(GUMBEL_STD(alpha), std_dev);
  EXPECT_EQ(GUMBEL_STD(0.0f), 0.0f);

  float un = 0, alphan = 0;
  GUMBEL_FOR_N(u, alpha, 100, un, alphan);
  EXPECT_EQ(un, std::log(100.0f) / alpha + u);
  EXPECT_EQ(alphan, alpha);

  // Estimators from moments: the moments of Gumbel(0.8, 3) give it back.
  float a2 = 0, u2 = 0;
  GUMBEL_FROM_MOMENTS(mean, std_dev, a2, u2);
  EXPECT_FLOAT_EQ(a2, alpha);
  EXPECT_NEAR(u2, u, 1e-4);  // 0.57722 in place of 0.577216
  GUMBEL_FROM_MOMENTS(5.0f, 0.0f, a2, u2);
  EXPECT_EQ(a2, 0.0f);
  EXPECT_EQ(u2, 5.0f);
}

TEST(GumbelEstimators, PlottingPositions) {
  float sy = 0, ybar = 0;
  REDUCED_VARIATE_STATS(10, sy, ybar);
  expect_rel(sy, 0.9496251722776914, 2e-6);
  expect_rel(ybar, 0.49520655342307107, 2e-6);
  float alpha = 0, u = 0;
  GUMBEL_FROM_PLOTTING_POSITIONS(4.0f, 2.0f, 10, alpha, u);
  expect_rel(alpha, 0.9496251722776914 / 2.0, 2e-6);
  expect_rel(u, 4.0 - 0.49520655342307107 / (0.9496251722776914 / 2.0), 2e-6);
  // One position has no spread.
  GUMBEL_FROM_PLOTTING_POSITIONS(4.0f, 2.0f, 1, alpha, u);
  EXPECT_EQ(alpha, 0.0f);
  EXPECT_EQ(u, 4.0f);
}

TEST(GumbelEstimators, LeastSquaresOnProbabilityLevels) {
  // Exact quantiles of Gumbel(0.8, 3) at their levels: the line is exact.
  const std::vector<float> x = {1.9574594434400554f, 2.767966551422043f, 3.4581411507270805f, 4.874924983449395f,
                                6.712744061302704f};
  std::vector<float> p = {0.1f, 0.3f, 0.5f, 0.8f, 0.95f};
  float alpha = 0, u = 0;
  int st = 99;
  GLIEST(x, p, 5, alpha, u, 0, st);
  ASSERT_EQ(st, 0);
  expect_rel(alpha, 0.8, 1e-5);
  expect_rel(u, 3.0, 1e-5);
  EXPECT_NEAR(p[2], -std::log(-std::log(0.5)), 1e-6);  // levels replaced by their reduced variates

  struct Case {
    std::string name;
    std::vector<float> x, p;
    std::string message;
  };
  const Case cases[] = {
      {"level 1", {1, 2, 3}, {0.2f, 1.0f, 0.5f}, "     Probabilty levels greater or equal to 1.0"},
      {"level 0", {1, 2, 3}, {0.2f, 0.5f, 0.0f}, "     Probabilty levels less or equal to 0.0"},
      {"no spread in the sample", {2, 2, 2}, {0.2f, 0.5f, 0.7f}, "     No slope of the reduced variate over the sample values"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<float> levels = c.p;
    const std::vector<std::string> lines = unit_lines([&](int unit) { GLIEST(c.x, levels, 3, alpha, u, unit, st); });
    EXPECT_EQ(st, -1);
    const std::vector<std::string> expected = {"", "     ** Error in routine GLIEST **", c.message};
    EXPECT_EQ(lines, expected);
    if (c.name != "no spread in the sample") {
      EXPECT_EQ(levels, c.p);
    }
  }
}

TEST(GumbelEstimators, MaximumLikelihood) {
  // A Gumbel sample far from 0 (scipy gumbel_r, loc 2, scale 0.5, shifted by
  // 50): exp(-alpha x) of its values underflows in single precision, the
  // sums are taken about the sample minimum.
  std::vector<float> far = {2.965f, 2.928f, 2.782f, 1.853f, 1.530f, 3.450f, 2.359f, 1.109f, 3.183f, 4.090f,
                            1.888f, 2.789f, 1.543f, 2.096f, 2.802f, 2.056f, 2.209f, 1.618f, 2.790f, 2.180f};
  for (float& v : far) v = v + 50.0f;
  // ALPHA against the maximum-likelihood fit (scipy.stats.gumbel_r.fit);
  // U against the routine's steps in double precision, without the shift,
  // from each start value (oracle/extreme_statistics_oracle.py): its last
  // sum is taken with the ALPHA before the one returned, which moves U by
  // up to 1e-5 of the location of a sample far from 0 (scipy: 3.0349718
  // and 52.061250).
  struct Case {
    std::string name;
    std::vector<float> x;
    double alpha;
    double u[3];  // from the start values 0.5, 1 and 3
  };
  const Case cases[] = {
      {"sample near 0",
       {2.1f, 3.4f, 2.9f, 4.8f, 3.1f, 2.5f, 6.2f, 3.9f, 2.8f, 3.3f, 4.1f, 5.0f, 2.2f, 3.6f, 3.0f},
       1.2174898114883068,
       {3.0349528093374114, 3.0349971064497976, 3.0349448693777172}},
      {"sample shifted by 50", far, 1.565688808414549, {52.06171651857254, 52.06164793241808, 52.06076090558766}},
  };
  for (const Case& c : cases) {
    const float starts[] = {0.5f, 1.0f, 3.0f};
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE(c.name + ", start " + std::to_string(starts[k]));
      float alpha = starts[k], u = 0;
      GUMBEL_ML_FIT(c.x, static_cast<int>(c.x.size()), alpha, u);
      expect_rel(alpha, c.alpha, 1e-4);
      expect_rel(u, c.u[k], 1e-6);
    }
  }
  // From the start value 1 the iteration on this sample swings about its
  // root and stops after 50 steps, not converged: U is -ln(S0/N)/ALPHA with
  // the last sum S0, taken with the ALPHA before the one returned (the
  // routine's steps in double precision: ALPHA 0.7602086, U 1.3542802).
  // Summed about the sample minimum -0.325 and taken back with that
  // minimum alone, U was 1.3282735.
  {
    const std::vector<float> swinging = {-0.3249629f, 1.954671f, 2.182413f, 2.357733f, 2.689475f, 3.782616f};
    float alpha = 1.0f, u = 0;
    GUMBEL_ML_FIT(swinging, 6, alpha, u);
    expect_rel(alpha, 0.7602085806016639, 1e-6);
    expect_rel(u, 1.3542801550962875, 1e-6);
  }
  // A sample without spread has no maximum-likelihood scale: the iteration
  // stops with a finite ALPHA and U is the common value.
  const std::vector<float> same(5, 2.5f);
  float alpha = 1.0f, u = 0;
  GUMBEL_ML_FIT(same, 5, alpha, u);
  EXPECT_TRUE(std::isfinite(alpha));
  EXPECT_NEAR(u, 2.5, 1e-5);
}

TEST(GumbelEstimators, StandardErrorOfAnExtremeEstimate) {
  expect_rel(GUMBEL_STANDARD_ERROR(1.5f, 20, 100, GumbelErrorBasis::PLOTTING_POSITIONS), 1.747076976169207, 2e-6);
  expect_rel(GUMBEL_STANDARD_ERROR(1.5f, 20, 100, GumbelErrorBasis::DISTRIBUTION_MOMENTS), 1.4725096962235122, 2e-6);
  EXPECT_EQ(GUMBEL_STANDARD_ERROR(1.5f, 0, 100, GumbelErrorBasis::DISTRIBUTION_MOMENTS), 0.0f);
  // One position, no spread.
  EXPECT_EQ(GUMBEL_STANDARD_ERROR(1.5f, 1, 100, GumbelErrorBasis::PLOTTING_POSITIONS), 0.0f);
}

// The coefficients are unbiased for the location and the scale of the
// reduced variate: sum a = 1, sum a m = 0, sum b = 0, sum b m = 1 with the
// expected order statistics m (quadrature), to their five decimals.
TEST(GumbelEstimators, LiebleinCoefficientsAreUnbiased) {
  const std::vector<std::vector<double>> m = {
      {-0.11593151565841246, 1.2703628454614775},
      {-0.40361358811019343, 0.4594326292451493, 1.675827953569648},
      {-0.5735126249055909, 0.10608352227599901, 0.8127817362143219, 1.9635100260214229},
      {-0.6901671471821762, -0.10689453579925011, 0.4255506093888731, 1.0709358207645838, 2.186653577335633},
      {-0.7772936815572651, -0.2545344753067313, 0.18838534321571232, 0.6627158755620318, 1.27504579336586,
       2.3689751341295873}};
  for (int ns = 2; ns <= 6; ++ns) {
    SCOPED_TRACE(ns);
    std::vector<float> aw(6, -9.0f), bw(6, -9.0f);
    LIEBLEIN_COEFFICIENTS(ns, aw, bw);
    double sa = 0, sam = 0, sb = 0, sbm = 0;
    for (int i = 0; i < ns; ++i) {
      const double mi = m[static_cast<std::size_t>(ns - 2)][static_cast<std::size_t>(i)];
      sa += aw[static_cast<std::size_t>(i)];
      sam += aw[static_cast<std::size_t>(i)] * mi;
      sb += bw[static_cast<std::size_t>(i)];
      sbm += bw[static_cast<std::size_t>(i)] * mi;
    }
    EXPECT_NEAR(sa, 1.0, 3e-5);
    EXPECT_NEAR(sam, 0.0, 3e-5);
    EXPECT_NEAR(sb, 0.0, 3e-5);
    EXPECT_NEAR(sbm, 1.0, 3e-5);
    if (ns < 6) {
      EXPECT_EQ(aw[static_cast<std::size_t>(ns)], -9.0f);  // nothing beyond NS
    }
  }
  std::vector<float> aw(6, -9.0f), bw(6, -9.0f);
  LIEBLEIN_COEFFICIENTS(7, aw, bw);
  EXPECT_EQ(aw[0], 0.0f);
}

// The coefficients are Lieblein's best linear unbiased estimate at five
// decimals: each lies within half a unit of the fifth decimal of the BLUE
// weights computed from the order statistics of the reduced variate
// (oracle/lieblein_oracle.py).  The rounding leaves at most 4.93e-6; a
// wrong last digit at least 5.07e-6.
TEST(GumbelEstimators, LiebleinCoefficientsAreTheBestLinearUnbiasedEstimate) {
  const std::vector<std::vector<double>> location = {
      {0.916373089, 0.083626911},
      {0.656320061, 0.255713539, 0.087966400},
      {0.510997502, 0.263942588, 0.153679919, 0.071379991},
      {0.418934451, 0.246282363, 0.167609318, 0.108823714, 0.058350154},
      {0.355449605, 0.225488142, 0.165619837, 0.121053706, 0.083521747, 0.048866964}};
  const std::vector<std::vector<double>> scale = {
      {-0.721347520, 0.721347520},
      {-0.630541104, 0.255815983, 0.374725121},
      {-0.558619107, 0.085903258, 0.223919358, 0.248796491},
      {-0.503127139, 0.006533774, 0.130454920, 0.181655718, 0.184482728},
      {-0.459273216, -0.035991761, 0.073199319, 0.126724068, 0.149534271, 0.145807319}};
  for (int ns = 2; ns <= 6; ++ns) {
    SCOPED_TRACE(ns);
    std::vector<float> aw(6, 0.0f), bw(6, 0.0f);
    LIEBLEIN_COEFFICIENTS(ns, aw, bw);
    const std::size_t k = static_cast<std::size_t>(ns - 2);
    for (std::size_t i = 0; i < static_cast<std::size_t>(ns); ++i) {
      EXPECT_NEAR(aw[i], location[k][i], 5.0e-6) << "location weight " << i + 1;
      EXPECT_NEAR(bw[i], scale[k][i], 5.0e-6) << "scale weight " << i + 1;
    }
  }
}

// The sub-samples of the design: 5 values one of 5; 10 one of 6 and one of
// 4; 13 two of 5 and one of 3; 31 four of 6, one of 5 and one of 2.
TEST(GumbelEstimators, LiebleinFitSplitsTheSample) {
  struct Case {
    int n;
    double u, alpha;
  };
  const Case cases[] = {{5, 4.630258, 0.9849383231622038},
                        {10, 4.70089194, 0.9066480366210374},
                        {13, 4.556560438461539, 0.8677620021464161},
                        {31, 5.071878941935485, 0.8584448600665233}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    std::vector<float> x;
    for (int i = 1; i <= c.n; ++i) x.push_back(static_cast<float>(3.0 + 0.37 * ((7 * i) % 11) + 0.05 * i));
    float u = 0, alpha = 0;
    LIEBLEIN_FIT(x, c.n, u, alpha);
    expect_rel(u, c.u, 2e-6);
    expect_rel(alpha, c.alpha, 1e-5);
  }
  // No spread: no scale, whatever residue the rounded weights leave (the
  // scale weights of 3 values sum to 0.00001).
  for (int n : {3, 8}) {
    float u = 0, alpha = -1;
    LIEBLEIN_FIT(std::vector<float>(static_cast<std::size_t>(n), 2.0f), n, u, alpha);
    EXPECT_NEAR(u, 2.0, 1e-4);  // the location weights sum to 1 at five decimals
    EXPECT_EQ(alpha, 0.0f);
  }
}

// ---- empirical distributions ------------------------------------------------------------

TEST(EmpiricalDistribution, DistinctValuesAndCumulativeFrequencies) {
  const std::vector<float> x = {3, 1, 2, 3, 1, 3};
  std::vector<float> v(6, -1.0f);
  std::vector<int> cnt(6, -1);
  int nv = 0;
  UNIQUE_WITH_COUNTS(x, 6, v, cnt, nv);
  EXPECT_EQ(nv, 3);
  EXPECT_EQ(v, (std::vector<float>{1, 2, 3, 0, 0, 0}));
  EXPECT_EQ(cnt, (std::vector<int>{2, 1, 3, 0, 0, 0}));

  std::vector<float> cf(3);
  CUMULATIVE_FREQUENCY(4, FrequencyDivisor::SAMPLE_SIZE, std::vector<int>{1, 1, 2}, 3, cf);
  EXPECT_EQ(cf, (std::vector<float>{0.25f, 0.5f, 1.0f}));
  CUMULATIVE_FREQUENCY(4, FrequencyDivisor::SAMPLE_SIZE_PLUS_ONE, std::vector<int>{1, 1, 2}, 3, cf);
  EXPECT_EQ(cf, (std::vector<float>{0.2f, 0.4f, 0.8f}));
  CUMULATIVE_FREQUENCY(0, FrequencyDivisor::SAMPLE_SIZE, std::vector<int>{1, 1, 2}, 3, cf);
  EXPECT_EQ(cf, (std::vector<float>{0, 0, 0}));
}

TEST(EmpiricalDistribution, EqualClasses) {
  struct Case {
    std::string name;
    std::vector<float> x;
    int ncl;
    std::vector<float> v;
    std::vector<int> cnt;
    float xmin, xmax;
  };
  const Case cases[] = {
      {"three classes of 0..9", {9, 0, 1, 2, 3, 4, 5, 6, 7, 8}, 3, {3, 6, 9}, {4, 3, 3}, 0, 9},
      {"empty classes removed", {0, 0.5f, 9, 10}, 4, {0.5f, 10}, {2, 2}, 0, 10},
      {"no spread: one class", {2, 2, 2}, 5, {2}, {3}, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<float> v(static_cast<std::size_t>(c.ncl), -1.0f);
    std::vector<int> cnt(static_cast<std::size_t>(c.ncl), -1);
    float xmin = 0, xmax = 0;
    int nv = 0;
    GROUPED_DISTRIBUTION(c.x, static_cast<int>(c.x.size()), c.ncl, v, xmin, xmax, cnt, nv);
    ASSERT_EQ(nv, static_cast<int>(c.v.size()));
    EXPECT_EQ(std::vector<float>(v.begin(), v.begin() + nv), c.v);
    EXPECT_EQ(std::vector<int>(cnt.begin(), cnt.begin() + nv), c.cnt);
    EXPECT_EQ(xmin, c.xmin);
    EXPECT_EQ(xmax, c.xmax);
  }
}

TEST(EmpiricalDistribution, DistinctValuesOrClassesWithFrequencies) {
  // N <= NCL: the distinct values.
  std::vector<float> v(10), cf(10);
  std::vector<int> cnt(10);
  float xmin = 0, xmax = 0;
  int nv = 0;
  EMPIRICAL_DISTRIBUTION(std::vector<float>{4, 2, 4, 7}, 4, 5, FrequencyDivisor::SAMPLE_SIZE, v, xmin, xmax, cf, cnt,
                         nv);
  EXPECT_EQ(nv, 3);
  EXPECT_EQ(xmin, 2.0f);
  EXPECT_EQ(xmax, 7.0f);
  EXPECT_EQ(std::vector<float>(cf.begin(), cf.begin() + 3), (std::vector<float>{0.25f, 0.75f, 1.0f}));
  // N > NCL: equal classes; MODE 2 divides by N + 1.
  EMPIRICAL_DISTRIBUTION(std::vector<float>{9, 0, 1, 2, 3, 4, 5, 6, 7, 8}, 10, 3,
                         FrequencyDivisor::SAMPLE_SIZE_PLUS_ONE, v, xmin, xmax, cf, cnt, nv);
  EXPECT_EQ(nv, 3);
  EXPECT_EQ(std::vector<float>(v.begin(), v.begin() + 3), (std::vector<float>{3, 6, 9}));
  EXPECT_EQ(std::vector<float>(cf.begin(), cf.begin() + 3),
            (std::vector<float>{4.0f / 11.0f, 7.0f / 11.0f, 10.0f / 11.0f}));
}

TEST(EmpiricalDistribution, GroupedDensity) {
  const std::vector<float> v = {1, 2, 4, 5, 7};
  const std::vector<int> cnt = {1, 2, 3, 1, 3};
  std::vector<float> dens(5, -1.0f), edge(6, -1.0f);
  int ngr = 0;
  // Lower edge 0 below the first value: groups {1,2}, {4,5}, {7}.
  GROUPED_DENSITY(10, v, 0.0f, cnt, 5, 2, ngr, dens, edge);
  ASSERT_EQ(ngr, 3);
  EXPECT_FLOAT_EQ(dens[0], 3.0f / 10.0f / 2.0f);
  EXPECT_FLOAT_EQ(dens[1], 4.0f / 10.0f / 3.0f);
  EXPECT_FLOAT_EQ(dens[2], 3.0f / 10.0f / 2.0f);
  EXPECT_EQ(std::vector<float>(edge.begin(), edge.begin() + 4), (std::vector<float>{0, 2, 5, 7}));
  // Lower edge not below the first value: the edge is V(1) and its count
  // joins the first group {2, 4}; then {5, 7}.
  GROUPED_DENSITY(10, v, 1.0f, cnt, 5, 2, ngr, dens, edge);
  ASSERT_EQ(ngr, 2);
  EXPECT_FLOAT_EQ(dens[0], 6.0f / 10.0f / 3.0f);
  EXPECT_FLOAT_EQ(dens[1], 4.0f / 10.0f / 3.0f);
  EXPECT_EQ(std::vector<float>(edge.begin(), edge.begin() + 3), (std::vector<float>{1, 4, 7}));
  // Groups of at least one entry.
  GROUPED_DENSITY(10, v, 0.0f, cnt, 5, 0, ngr, dens, edge);
  EXPECT_EQ(ngr, 5);
}

TEST(EmpiricalDistribution, ExtremeBeforeTheFirstCrossing) {
  struct Case {
    std::string name;
    std::vector<float> x;
    float level, xe;
    int k;
  };
  const Case cases[] = {
      {"maximum above the level", {3, 5, 4, -1, 2}, 0.0f, 5.0f, 3},
      {"minimum below the level", {-1, -3, -2, 1}, 0.0f, -3.0f, 3},
      {"no crossing, above", {1, 2, 3}, 0.0f, 3.0f, 0},
      {"no crossing, below", {-1, -5, -2}, 0.0f, -5.0f, 0},
      {"one sample", {4}, 0.0f, 4.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float xe = -99;
    int k = -99;
    FIRST_EXTREME(c.x, static_cast<int>(c.x.size()), c.level, xe, k);
    EXPECT_EQ(xe, c.xe);
    EXPECT_EQ(k, c.k);
  }
}

}  // namespace
