// statistics_test.cpp - means, standard deviations, central and raw
// moments, skewness and kurtosis against numpy/scipy (computed offline for a
// twelve-value series), the closed-form cases, empty and one-value series,
// the moment-order limit, moment conversions, covariances of moment
// estimators (against the general large-sample formula), sample
// covariances, and the printed series summary.
#include "numerics/statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame/captured_output.h"

namespace {

using test_support::stdout_lines;
using test_support::unit_lines;

// The series of the reference values (all exact in single precision).
const std::vector<float> kX = {2.5f, -1.25f, 3.75f, 0.5f, 7.0f, 1.0f, -0.75f, 4.25f, 2.0f, 9.5f, 0.25f, 3.0f};
const std::vector<float> kY = {1.0f, 0.5f, -2.0f, 3.5f, 2.0f, 0.0f, 1.5f, -1.0f, 4.0f, 2.5f, 0.75f, -0.5f};
// numpy / scipy.stats of kX: mean, sample standard deviation (ddof 1),
// central moments m2..m8 (divisor N), raw moments r1..r6, skewness and
// kurtosis (not the excess).
constexpr double kMean = 2.6458333333333335;
constexpr double kStd = 3.1631010627757901;
const double kCentral[] = {9.1714409722222214, 23.618507667824058, 249.97006508156099, 1268.2825549247327,
                           9654.7995841086904, 60072.576332631397, 422732.60536038829};
const double kRaw[] = {2.6458333333333335, 16.171875,         114.93880208333333,
                       934.1630859375,     8056.970784505208, 71871.409606933594};
constexpr double kSkew = 0.85034681699207393;
constexpr double kKurt = 2.9717539781008409;

// "m" 3 -> "m3" (built by appending, which keeps gcc 12's -Wrestrict quiet).
std::string label(const char* prefix, int k) {
  std::string s(prefix);
  s += std::to_string(k);
  return s;
}

// |a - b| within rel * |b| (and a small absolute floor).
void expect_close(double a, double b, double rel, const std::string& what) {
  EXPECT_NEAR(a, b, rel * std::fabs(b) + 1e-6) << what;
}

TEST(MeanAndStd, ClosedFormsAndReference) {
  struct Case {
    std::vector<float> x;
    float mean, std_dev;
  };
  const Case cases[] = {
      {{1, 2, 3, 4}, 2.5f, 1.29099445f},  // sqrt(5/3)
      {{-7.5f}, -7.5f, 0.0f},
      {{}, 0.0f, 0.0f},
      {{3, 3, 3}, 3.0f, 0.0f},
  };
  for (const Case& c : cases) {
    float s = -1, m = -1;
    MEAN_AND_STD(c.x, static_cast<int>(c.x.size()), s, m);
    EXPECT_FLOAT_EQ(m, c.mean);
    EXPECT_FLOAT_EQ(s, c.std_dev);
  }
  // The deviations from the stored single-precision mean and their squares
  // are summed in double precision: 6.29583216 (a single-precision square
  // would give 6.29583168); offline numpy model.
  float s = -1, m = -1;
  MEAN_AND_STD(std::vector<float>{7.75f, 9.75f, 7.75f, 10.5f, 22.75f}, 5, s, m);
  EXPECT_EQ(m, 11.6999998f);
  EXPECT_EQ(s, 6.29583216f);
  // Values whose single-precision square overflows keep a finite deviation:
  // {1e30, 0, 0, 0} has mean 2.5e29 and deviation 5e29 (both as rounded from
  // the single-precision value 1e30).
  MEAN_AND_STD(std::vector<float>{1e30f, 0.0f, 0.0f, 0.0f}, 4, s, m);
  EXPECT_EQ(m, 2.50000004e29f);
  EXPECT_EQ(s, 5.00000008e29f);
  MEAN_AND_STD(kX, 12, s, m);
  expect_close(m, kMean, 1e-7, "mean");
  expect_close(s, kStd, 1e-7, "standard deviation");
  MEAN_AND_STD(kX, -3, s, m);
  EXPECT_EQ(s, 0.0f);
  EXPECT_EQ(m, 0.0f);
}

TEST(ArrayMean, EmptyOneAndMany) {
  EXPECT_EQ(ARRAY_MEAN({}, 0), 0.0f);
  EXPECT_EQ(ARRAY_MEAN(std::vector<float>{4.25f}, 1), 4.25f);
  EXPECT_EQ(ARRAY_MEAN(std::vector<float>{1, 2, 3, 4}, 4), 2.5f);
  EXPECT_NEAR(ARRAY_MEAN(kX, 12), kMean, 1e-6);
  EXPECT_EQ(ARRAY_MEAN_B(kX, 12), ARRAY_MEAN(kX, 12));
}

TEST(CentralMoments, DivisorNAndReference) {
  std::vector<float> cm(4, -1.0f);
  CENTRAL_MOMENTS(std::vector<float>{1, 2, 3, 4}, 4, 4, cm);
  EXPECT_EQ(cm, (std::vector<float>{2.5f, 1.25f, 0.0f, 2.5625f}));

  std::vector<float> c6(6);
  CENTRAL_MOMENTS(kX, 12, 6, c6);
  expect_close(c6[0], kMean, 1e-7, "mean");
  for (int j = 2; j <= 6; ++j) expect_close(c6[j - 1], kCentral[j - 2], 2e-7, label("m", j));

  for (int k = 2; k <= 6; ++k) expect_close(CENTRAL_MOMENT_K(kX, 12, k), kCentral[k - 2], 2e-7, "mK");
  EXPECT_EQ(CENTRAL_MOMENT_K(kX, 12, 1), 0.0f);
  EXPECT_EQ(CENTRAL_MOMENT_K(kX, 0, 3), 0.0f);
}

TEST(CentralMoments, EmptySeriesOrderZeroAndOrderAboveTwenty) {
  std::vector<float> cm(3, -1.0f);
  CENTRAL_MOMENTS({}, 0, 3, cm);
  EXPECT_EQ(cm, (std::vector<float>{0.0f, 0.0f, 0.0f}));
  std::vector<float> untouched(2, -1.0f);
  CENTRAL_MOMENTS(kX, 12, 0, untouched);
  EXPECT_EQ(untouched, (std::vector<float>{-1.0f, -1.0f}));

  // K = 20 is the limit; K = 21 is rejected with a report, its outputs cleared.
  std::vector<float> c20(20, -1.0f);
  auto lines = stdout_lines([&] { CENTRAL_MOMENTS(kX, 12, 20, c20); });
  EXPECT_TRUE(lines.empty());
  expect_close(c20[1], kCentral[0], 2e-7, "m2 with K = 20");
  std::vector<float> c21(22, -1.0f);
  lines = stdout_lines([&] { CENTRAL_MOMENTS(kX, 12, 21, c21); });
  const std::vector<std::string> expected = {"", "     ** Error in routine CENTRAL_MOMENTS **",
                                             "     Moment order K =         21 is above 20"};
  EXPECT_EQ(lines, expected);
  for (int j = 0; j < 21; ++j) EXPECT_EQ(c21[j], 0.0f);
  EXPECT_EQ(c21[21], -1.0f);
}

TEST(RawMoments, ReferenceEmptyAndOrderLimit) {
  std::vector<float> rm(6);
  RAW_MOMENTS(kX, 12, 6, rm);
  for (int j = 1; j <= 6; ++j) expect_close(rm[j - 1], kRaw[j - 1], 2e-7, label("r", j));
  std::vector<float> empty(2, -1.0f);
  RAW_MOMENTS({}, 0, 2, empty);
  EXPECT_EQ(empty, (std::vector<float>{0.0f, 0.0f}));
  std::vector<float> big(25, -1.0f);
  const auto lines = stdout_lines([&] { RAW_MOMENTS(kX, 12, 25, big); });
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "     ** Error in routine RAW_MOMENTS **");
  for (float v : big) EXPECT_EQ(v, 0.0f);
}

TEST(MomentsToShape, ClosedFormsAndZeroVariance) {
  struct Case {
    double var, m3, m4, std_dev, skew, kurt;
  };
  const Case cases[] = {
      {4, 8, 48, 2, 1, 3},
      {0, 5, 7, 0, 0, 0},   // no variance: three zeros whatever M3 and M4
      {-1, 5, 7, 0, 0, 0},
      {1, 0, 3, 1, 0, 3},   // normal distribution
  };
  for (const Case& c : cases) {
    float s, sk, ku;
    MOMENTS_TO_SHAPE(static_cast<float>(c.var), static_cast<float>(c.m3), static_cast<float>(c.m4), s, sk, ku);
    EXPECT_FLOAT_EQ(s, static_cast<float>(c.std_dev));
    EXPECT_FLOAT_EQ(sk, static_cast<float>(c.skew));
    EXPECT_FLOAT_EQ(ku, static_cast<float>(c.kurt));
    double sd, skd, kud;
    MOMENTS_TO_SHAPE_R8(c.var, c.m3, c.m4, sd, skd, kud);
    EXPECT_DOUBLE_EQ(sd, c.std_dev);
    EXPECT_DOUBLE_EQ(skd, c.skew);
    EXPECT_DOUBLE_EQ(kud, c.kurt);
  }
}

TEST(MeanStdSkewKurt, MatchesScipy) {
  float mean, s, sk, ku;
  MEAN_STD_SKEW_KURT(kX, 12, mean, s, sk, ku);
  expect_close(mean, kMean, 1e-7, "mean");
  expect_close(s, std::sqrt(kCentral[0]), 1e-7, "standard deviation (divisor N)");
  expect_close(sk, kSkew, 5e-7, "skewness");
  expect_close(ku, kKurt, 5e-7, "kurtosis");
  float m2, m3, m4;
  CENTRAL_MOMENTS_4(kX, 12, mean, m2, m3, m4);
  expect_close(m2, kCentral[0], 1e-7, "m2");
  expect_close(m3, kCentral[1], 1e-7, "m3");
  expect_close(m4, kCentral[2], 1e-7, "m4");
  CENTRAL_MOMENTS_4({}, 0, mean, m2, m3, m4);
  EXPECT_EQ(mean + m2 + m3 + m4, 0.0f);
}

TEST(RawToCentral, ConversionsOfTheReferenceMoments) {
  // Single precision loses digits to cancellation here (r4 = 934 for m4 = 250).
  float var, m3, m4, m5, m6;
  const float r[6] = {static_cast<float>(kRaw[0]), static_cast<float>(kRaw[1]), static_cast<float>(kRaw[2]),
                      static_cast<float>(kRaw[3]), static_cast<float>(kRaw[4]), static_cast<float>(kRaw[5])};
  RAW_TO_CENTRAL_4(r[0], r[1], r[2], r[3], var, m3, m4);
  expect_close(var, kCentral[0], 1e-6, "m2");
  expect_close(m3, kCentral[1], 1e-5, "m3");
  expect_close(m4, kCentral[2], 1e-5, "m4");
  RAW_TO_CENTRAL_6(r[0], r[1], r[2], r[3], r[4], r[5], var, m3, m4, m5, m6);
  expect_close(m5, kCentral[3], 1e-4, "m5");
  expect_close(m6, kCentral[4], 1e-4, "m6");
  double vd, m3d, m4d, m5d, m6d;
  RAW_TO_CENTRAL_4_R8(kRaw[0], kRaw[1], kRaw[2], kRaw[3], vd, m3d, m4d);
  expect_close(vd, kCentral[0], 1e-13, "m2");
  expect_close(m4d, kCentral[2], 1e-12, "m4");
  RAW_TO_CENTRAL_6_R8(kRaw[0], kRaw[1], kRaw[2], kRaw[3], kRaw[4], kRaw[5], vd, m3d, m4d, m5d, m6d);
  expect_close(m3d, kCentral[1], 1e-12, "m3");
  expect_close(m5d, kCentral[3], 1e-11, "m5");
  expect_close(m6d, kCentral[4], 1e-11, "m6");

  float s, sk, ku;
  RAW_TO_SHAPE(r[0], r[1], r[2], r[3], s, sk, ku);
  expect_close(sk, kSkew, 2e-5, "skewness");
  expect_close(ku, kKurt, 2e-5, "kurtosis");
  double sd, skd, kud;
  RAW_TO_SHAPE_R8(kRaw[0], kRaw[1], kRaw[2], kRaw[3], sd, skd, kud);
  expect_close(sd, std::sqrt(kCentral[0]), 1e-13, "standard deviation");
  expect_close(skd, kSkew, 1e-12, "skewness");
  expect_close(kud, kKurt, 1e-12, "kurtosis");
  // A constant has no variance: zeros.
  RAW_TO_SHAPE(2.0f, 4.0f, 8.0f, 16.0f, s, sk, ku);
  EXPECT_EQ(s + sk + ku, 0.0f);
  RAW_TO_SHAPE_R8(2.0, 4.0, 8.0, 16.0, sd, skd, kud);
  EXPECT_EQ(sd + skd + kud, 0.0);

  float n2, n3, n4;
  NORMALISE_MOMENTS(2.0f, 8.0f, 24.0f, 48.0f, n2, n3, n4);
  EXPECT_EQ(n2, 2.0f);
  EXPECT_EQ(n3, 3.0f);
  EXPECT_EQ(n4, 3.0f);
}

TEST(MomentCovariance, NormalDistributionClosedForm) {
  // m2..m8 of the standard normal distribution: 1, 0, 3, 0, 15, 0, 105.
  const std::vector<float> normal = {1, 0, 3, 0, 15, 0, 105};
  std::vector<float> c3(9, -1.0f);
  MOMENT_COVARIANCE_3(normal, 10, c3);
  EXPECT_EQ(c3, (std::vector<float>{0.1f, 0, 0, 0, 0.2f, 0, 0, 0, 0.6f}));
  std::vector<float> c4(16, -1.0f);
  MOMENT_COVARIANCE_4(normal, 10, c4);
  const std::vector<float> e4 = {0.1f, 0, 0, 0,  0, 0.2f, 0, 1.2f,  0, 0, 0.6f, 0,  0, 1.2f, 0, 9.6f};
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(c4[i], e4[i]) << "COV entry " << i + 1;
}

TEST(MomentCovariance, GeneralMomentsAgainstTheLargeSampleFormula) {
  // cov(m_r, m_s) = (m_{r+s} - m_r m_s + r s m2 m_{r-1} m_{s-1}
  //                  - r m_{r-1} m_{s+1} - s m_{s-1} m_{r+1}) / N,
  // cov(mean, m_s) = (m_{s+1} - s m2 m_{s-1}) / N, evaluated offline for
  // the reference moments and N = 12; rows and columns mean, m2, m3, m4.
  const double expected[4][4] = {
      {0.76428674768518512, 1.9682089723186715, -0.1979936199423733, 33.484963267918971},
      {1.9682089723186715, 13.821227964550374, 33.484963267918971, 427.57318913086254},
      {-0.1979936199423733, 33.484963267918971, 190.38170951948223, 1624.7653109899857},
      {33.484963267918971, 427.57318913086254, 1624.7653109899857, 16872.191130672669},
  };
  std::vector<float> cm;
  for (double m : kCentral) cm.push_back(static_cast<float>(m));
  std::vector<float> c4(16), c3(9);
  MOMENT_COVARIANCE_4(cm, 12, c4);
  MOMENT_COVARIANCE_3(cm, 12, c3);
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      std::string at = label("COV(", i + 1);
      at += label(",", j + 1);
      at += ")";
      // (1,3) is a difference of nearly equal terms: an absolute bound.
      EXPECT_NEAR(c4[i + 4 * j], expected[i][j], 2e-6 * (std::fabs(expected[i][j]) + 300.0)) << at;
      if (i < 3 && j < 3) {
        EXPECT_EQ(c3[i + 3 * j], c4[i + 4 * j]) << at;
      }
    }
  }
}

TEST(SampleCovariance, VarianceCovarianceAndMatrix) {
  EXPECT_NEAR(ARRAY_VARIANCE(kX, 12), 10.005208333333332, 2e-6);
  EXPECT_NEAR(ARRAY_COVARIANCE(kX, kY, 12), 0.25236742424242414, 1e-6);
  EXPECT_EQ(ARRAY_VARIANCE(kX, 1), 0.0f);
  EXPECT_EQ(ARRAY_COVARIANCE(kX, kY, 0), 0.0f);

  // Columns x, y and x/2 + y of a 14-row array (two rows beyond N unused).
  const int ld = 14;
  std::vector<float> a(3 * ld, 1e6f);
  for (int i = 0; i < 12; ++i) {
    a[i] = kX[i];
    a[ld + i] = kY[i];
    a[2 * ld + i] = 0.5f * kX[i] + kY[i];
  }
  std::vector<float> c(9);
  COVARIANCE_MATRIX(a, ld, 12, 3, c);
  const double expected[9] = {10.005208333333332, 0.25236742424242414, 5.2549715909090908,
                              0.25236742424242414, 3.2097537878787876, 3.3359375,
                              5.2549715909090908, 3.3359375,           5.9634232954545459};
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(c[i], expected[i], 2e-6 * (1.0 + expected[i])) << "C entry " << i + 1;
  EXPECT_EQ(c[1], c[3]);
}

TEST(PrintSeriesStats, FourLines) {
  auto lines = unit_lines([](int unit) { PRINT_SERIES_STATS(std::vector<float>{1, 2, 3, 4}, 4, unit); });
  std::vector<std::string> expected = {
      "     Mean value....................: 0.250000E+01",
      "     Standard deviation............: 0.129099E+01",
      "     Min value.....................: 0.100000E+01",
      "     Max value.....................: 0.400000E+01",
  };
  EXPECT_EQ(lines, expected);
  lines = unit_lines([](int unit) { PRINT_SERIES_STATS(std::vector<float>{-1.0f}, 1, unit); });
  expected = {
      "     Mean value....................: -.100000E+01",
      "     Standard deviation............: 0.000000E+00",
      "     Min value.....................: -.100000E+01",
      "     Max value.....................: -.100000E+01",
  };
  EXPECT_EQ(lines, expected);
  // An empty series prints zeros.
  lines = unit_lines([](int unit) { PRINT_SERIES_STATS({}, 0, unit); });
  ASSERT_EQ(lines.size(), 4u);
  for (const std::string& line : lines) EXPECT_EQ(line.substr(37), "0.000000E+00");
}

}  // namespace
