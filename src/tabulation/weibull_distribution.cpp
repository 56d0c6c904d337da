// weibull_distribution.cpp - the 3-parameter Weibull distribution and the
// distribution of the largest of N Weibull variables, in single precision
// (the _R8 twins in double precision).
#include "tabulation/weibull_distribution.h"

#include <array>
#include <cmath>

#include "numerics/interpolation.h"
#include "numerics/special_functions.h"
#include "tabulation/extreme_value_estimation.h"

namespace {

// Mean of the Gumbel asymptote is UN + EULER_GUMBEL / AN, as used in LARGEST_MEAN_STD and
// LARGEST_DISTRIBUTION.
constexpr float EULER_GUMBEL = 0.577216f;
constexpr float GUMBEL_SD = 1.28255f;  // standard deviation times the Gumbel scale parameter
// Size of the two tables below; LARGEST_DISTRIBUTION fills every entry of both on each call.
constexpr int TABLE_POINTS = 1500;

// The tabulated density of the largest (kept to the end of the run).
std::array<float, TABLE_POINTS> largest_x{};
// Densities at the points of largest_x; each call of LARGEST_DISTRIBUTION overwrites both tables,
// so they hold only the last tabulated case.
std::array<float, TABLE_POINTS> largest_y{};

// A NaN scale or shape fails both comparisons and so counts as invalid.
bool valid(float b, float c) { return b > 0.0f && c > 0.0f; }
bool valid_r8(double b, double c) { return b > 0.0 && c > 0.0; }

// exp(ln Gamma(1 + K/C)) with the argument formed as the library forms it:
// 1 + 1/C, 1 + 1/C + 1/C, 1/C * 3 + 1, 1/C * 4 + 1.
float gk(int k, float c) {
  const float m = 1.0f / c;
  float arg = 0.0f;
  switch (k) {
    case 1: arg = 1.0f + m; break;
    case 2: arg = 1.0f + m + m; break;
    // For k = 3 the argument is 3/C + 1, for k = 4 it is 4/C + 1; any other k takes the same form.
    default: arg = m * static_cast<float>(k) + 1.0f; break;
  }
  return std::exp(LOG_GAMMA(arg));
}

// X^N for N >= 0 by repeated squaring in single precision.
float power(float x, int n) {
  float result = 1.0f;
  float base = x;
  // Example x^5: result = x with base x^2, then no multiply with base x^4, then result = x * x^4
  // and the loop ends.
  while (n > 0) {
    if (n & 1) result = result * base;
    n >>= 1;
    // The base is squared only while bits remain, so no needless last squaring is done that could
    // overflow.
    if (n > 0) base = base * base;
  }
  return result;
}

float variance_factor(float c) {
  const float g1 = gk(1, c);
  const float v = gk(2, c) - g1 * g1;
  // Clamps a small negative difference from rounding to 0 so that the square root in WEIBULL_STD
  // stays real; for C = 1, G2 = 2 and G1 = 1 give 1.
  return v > 0.0f ? v : 0.0f;
}

// Quantile of F at P (0 < P < 1, C > 0, else 0).
float quantile(float a, float b, float c, float p) {
  // The negated tests also send a NaN P or C to 0.
  if (!(p > 0.0f && p < 1.0f) || !(c > 0.0f)) return 0.0f;
  return a + b * std::pow(-std::log(1.0f - p), 1.0f / c);
}

}  // namespace

float WEIBULL_CDF(float A, float B, float C, float X) {
  // Returning before the pow call keeps a negative base from reaching std::pow.
  if (!valid(B, C) || X <= A) return 0.0f;
  return 1.0f - std::exp(-std::pow((X - A) / B, C));
}

double WEIBULL_CDF_R8(double A, double B, double C, double X) {
  if (!valid_r8(B, C) || X <= A) return 0.0;
  return 1.0 - std::exp(-std::pow((X - A) / B, C));
}

float WEIBULL_EXCEEDANCE(float A, float B, float C, float X) {
  if (!valid(B, C) || X <= A) return 1.0f;
  return std::exp(-std::pow((X - A) / B, C));
}

double WEIBULL_EXCEEDANCE_R8(double A, double B, double C, double X) {
  if (!valid_r8(B, C) || X <= A) return 1.0;
  return std::exp(-std::pow((X - A) / B, C));
}

float WEIBULL_PDF(float A, float B, float C, float X) {
  if (!valid(B, C) || X <= A) return 0.0f;
  const float z = (X - A) / B;
  // For C < 1 the factor z^(C-1) grows without bound as X approaches A from above.
  return C / B * std::pow(z, C - 1.0f) * std::exp(-std::pow(z, C));
}

double WEIBULL_PDF_R8(double A, double B, double C, double X) {
  if (!valid_r8(B, C) || X <= A) return 0.0;
  const double z = (X - A) / B;
  return C / B * std::pow(z, C - 1.0) * std::exp(-std::pow(z, C));
}

float WEIBULL_MEAN(float A, float B, float C) {
  if (!(C > 0.0f)) return 0.0f;
  return A + B * gk(1, C);
}

float WEIBULL_STD(float B, float C) {
  if (!(C > 0.0f)) return 0.0f;
  return B * std::sqrt(variance_factor(C));
}

float WEIBULL_SKEWNESS(float C) {
  if (!(C > 0.0f)) return 0.0f;
  const float g1 = gk(1, C), g2 = gk(2, C), g3 = gk(3, C);
  const float v = g2 - g1 * g1;
  if (!(v > 0.0f)) return 0.0f;
  // Example C = 1: G1 = 1, G2 = 2, G3 = 6, so (6 - 6 + 2) / 1 = 2.
  return (g3 - 3.0f * g1 * g2 + 2.0f * (g1 * g1 * g1)) / std::pow(v, 1.5f);
}

float WEIBULL_KURTOSIS(float C) {
  if (!(C > 0.0f)) return 0.0f;
  const float g1 = gk(1, C), g2 = gk(2, C), g3 = gk(3, C), g4 = gk(4, C);
  const float v = g2 - g1 * g1;
  if (!(v > 0.0f)) return 0.0f;
  return (g4 - 4.0f * g1 * g3 + 6.0f * (g1 * g1) * g2 - 3.0f * ((g1 * g1) * (g1 * g1))) / (v * v);
}

float WEIBULL_QUANTILE(float A, float B, float C, float P) { return quantile(A, B, C, P); }

double WEIBULL_QUANTILE_R8(double A, double B, double C, double P) {
  if (!(P > 0.0 && P < 1.0) || !(C > 0.0)) return 0.0;
  return A + B * std::pow(-std::log(1.0 - P), 1.0 / C);
}

double WEIBULL_EXCEEDANCE_QUANTILE_R8(double A, double B, double C, double Q) {
  if (!(Q > 0.0 && Q < 1.0) || !(C > 0.0)) return 0.0;
  return A + B * std::pow(-std::log(Q), 1.0 / C);
}

float WEIBULL_MAX_CDF(float A, float B, float C, int N, float X) {
  if (N < 1) return 0.0f;
  // N = 0 gives 0 here rather than F^0 = 1.
  return power(WEIBULL_CDF(A, B, C, X), N);
}

float WEIBULL_MAX_QUANTILE(float A, float B, float C, int N, float P) {
  if (N < 1 || !(P > 0.0f)) return 0.0f;
  // Example N = 10, P = 0.5: the quantile of F is taken at 0.5^(0.1), about 0.933.
  return quantile(A, B, C, std::pow(P, 1.0f / static_cast<float>(N)));
}

float WEIBULL_MAX_PDF(float A, float B, float C, int N, float X) {
  if (N < 1 || X <= A) return 0.0f;
  const float f = WEIBULL_PDF(A, B, C, X);
  // The single-variable case skips the power and the factor N.
  if (N == 1) return f;
  return static_cast<float>(N) * f * power(WEIBULL_CDF(A, B, C, X), N - 1);
}

float WEIBULL_CHARACTERISTIC_LARGEST(float A, float B, float C, int N) {
  if (N < 1) return 0.0f;
  // N = 1 gives the probability 0, which quantile treats as outside (0, 1) and answers with 0.
  return quantile(A, B, C, 1.0f - 1.0f / static_cast<float>(N));
}

float EXPECTED_LARGEST(float A, float B, float C, int N) {
  float mean = 0.0f, std_dev = 0.0f;
  // The standard deviation is computed and discarded.
  LARGEST_MEAN_STD(A, B, C, N, mean, std_dev);
  return mean;
}

void LARGEST_MEAN_STD(float A, float B, float C, int N, float& MEAN, float& STD) {
  MEAN = 0.0f;
  STD = 0.0f;
  if (N < 1 || !valid(B, C)) return;
  // For one variable the exact Weibull moments are used, since the Gumbel asymptote is taken only
  // for N >= 2.
  if (N == 1) {
    MEAN = A + B * gk(1, C);
    STD = B * std::sqrt(variance_factor(C));
    return;
  }
  float un = 0.0f, an = 0.0f;
  WEIBULL_LARGEST_OF_N(A, B, C, N, un, an);
  // A non-positive AN leaves both results at 0.
  if (!(an > 0.0f)) return;
  MEAN = un + EULER_GUMBEL / an;
  STD = GUMBEL_SD / an;
}

void LARGEST_DISTRIBUTION(int N, float A, float B, float C, float& AREA, float& MEAN, float& STD, float& SKEW,
                          float& KURT) {
  AREA = MEAN = STD = SKEW = KURT = 0.0f;
  if (!valid(B, C)) return;
  float xu = 0.0f;
  if (N >= 2) {
    float un = 0.0f, an = 0.0f;
    WEIBULL_LARGEST_OF_N(A, B, C, N, un, an);
    if (!(an > 0.0f)) return;
    // The table ends 15 Gumbel standard deviations above the Gumbel mean.
    xu = un + EULER_GUMBEL / an + 15.0f * GUMBEL_SD / an;
  } else {
    // N <= 1, including N < 1, tabulates the plain Weibull density up to its mean plus 15 standard
    // deviations.
    xu = A + B * gk(1, C) + 15.0f * B * std::sqrt(variance_factor(C));
  }
  // The first point is A itself, where both densities return 0.
  LINSPACE(A, xu, TABLE_POINTS, largest_x);
  for (int i = 0; i < TABLE_POINTS; ++i) {
    const float x = largest_x[static_cast<std::size_t>(i)];
    largest_y[static_cast<std::size_t>(i)] = N >= 2 ? WEIBULL_MAX_PDF(A, B, C, N, x) : WEIBULL_PDF(A, B, C, x);
  }
  CURVE_MOMENTS_TABLE_C(largest_x, largest_y, TABLE_POINTS, AREA, MEAN, STD, SKEW, KURT);
}
