// statistics.cpp - means, standard deviations, moments, shape coefficients,
// moment conversions, covariances of moment estimators and the printed
// summary of a series.
#include "numerics/statistics.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "numerics/array_helpers.h"
#include "runtime/runtime.h"

namespace {

// Clamps a requested count to the span's size; a zero or negative count passes through unchanged
// for the caller to reject.
int usable(int n, std::size_t size) {
  if (n <= 0) return n;
  return static_cast<std::size_t>(n) > size ? static_cast<int>(size) : n;
}

// Highest moment order the accumulators hold.
constexpr int MAX_ORDER = 20;

// Rejects a moment order beyond the accumulators: error report on
// standard output, the K outputs cleared.
bool order_rejected(const char* routine, int k, std::span<float> out) {
  // The accumulator arrays hold 20 orders, so K up to 20 passes this check.
  if (k <= MAX_ORDER) return false;
  rt::write(rt::STDOUT_UNIT, "(/,5X,'** Error in routine ',A,' **',/,5X,'Moment order K = ',I10,' is above 20')",
            routine, k);
  // Only as many outputs are cleared as the span actually holds.
  const int m = usable(k, out.size());
  for (int j = 0; j < m; ++j) out[static_cast<std::size_t>(j)] = 0.0f;
  return true;
}

// Mean of the first N values in single precision (N >= 1).
float mean_r4(const rt::Vec<const float>& x, int n) {
  // Summed in single precision, unlike the double sums of MEAN_AND_STD and the moment routines.
  float sum = 0.0f;
  for (int i = 1; i <= n; ++i) sum = sum + x(i);
  return sum / static_cast<float>(n);
}

// The covariances of the first three estimators (mean, variance, third
// moment) from the central moments CM(1..5) = m2 .. m6, F = 1/N, into
// COV(1..3, 1..3).
void covariance_of_first_three(const rt::Vec<const float>& cm, double f, const rt::Mat<float>& cov) {
  const double m2 = cm(1), m3 = cm(2), m4 = cm(3), m5 = cm(4), m6 = cm(5);
  // The variance of the mean is m2/N; for example, m2 = 4 with N = 100 gives 0.04.
  cov(1, 1) = static_cast<float>(m2 * f);
  cov(1, 2) = cov(2, 1) = static_cast<float>(m3 * f);
  cov(1, 3) = cov(3, 1) = static_cast<float>((m4 - 3.0 * m2 * m2) * f);
  cov(2, 2) = static_cast<float>((m4 - m2 * m2) * f);
  cov(2, 3) = cov(3, 2) = static_cast<float>((m5 - 4.0 * m2 * m3) * f);
  // (9 m2^3 - 6 m2 m4 + m6 - m3^2)/N, with the terms grouped by m2.
  cov(3, 3) = static_cast<float>(((9.0 * m2 * m2 - 6.0 * m4) * m2 + (m6 - m3 * m3)) * f);
}

}  // namespace

float ARRAY_MEAN(std::span<const float> x_, int n) {
  n = usable(n, x_.size());
  // An empty or non-positive count gives 0, with no division by zero.
  if (n <= 0) return 0.0f;
  return mean_r4(rt::Vec<const float>(x_), n);
}

float ARRAY_MEAN_B(std::span<const float> x, int n) { return ARRAY_MEAN(x, n); }

void MEAN_AND_STD(std::span<const float> x_, int n, float& xstd, float& xmean) {
  n = usable(n, x_.size());
  if (n <= 0) {
    xstd = 0.0f;
    xmean = 0.0f;
    return;
  }
  const rt::Vec<const float> x(x_);
  double sum = 0.0;
  for (int i = 1; i <= n; ++i) sum = sum + static_cast<double>(x(i));
  // The mean is rounded to single precision before the deviations are taken, so XMEAN itself is
  // the centre. For X = 1, 2, 3: mean 2, S = 2, XSTD = sqrt(2/2) = 1.
  xmean = static_cast<float>(sum / static_cast<double>(n));
  // The deviations and their squares in double precision: a single-precision
  // square overflows for values beyond about 1.8e19 and would report an
  // infinite deviation for a finite series.
  double s = 0.0;
  for (int i = 1; i <= n; ++i) {
    const double d = static_cast<double>(xmean) - static_cast<double>(x(i));
    s = s + d * d;
  }
  s = std::fabs(s);
  // The divisor is N - 1 from two values up. A single value has divisor 1, and its deviation from
  // its own mean is 0.
  if (n >= 2) {
    xstd = static_cast<float>(std::sqrt(s / static_cast<double>(n - 1)));
  } else {
    xstd = static_cast<float>(std::sqrt(s));
  }
}

void CENTRAL_MOMENTS(std::span<const float> x_, int n, int k, std::span<float> cm_) {
  if (k < 1) return;
  // An order above 20 clears the outputs and returns before K is clamped to CM's size.
  if (order_rejected("CENTRAL_MOMENTS", k, cm_)) return;
  k = usable(k, cm_.size());
  const rt::Vec<float> cm(cm_);
  std::array<double, MAX_ORDER> w_{};
  const rt::Vec<double> w(w_.data(), w_.size());
  // The outputs are cleared before the N test, so a call with no data leaves K zeros.
  for (int j = 1; j <= k; ++j) cm(j) = 0.0f;
  n = usable(n, x_.size());
  if (n < 1) return;
  const rt::Vec<const float> x(x_);
  // W(1) collects the plain sum of X, so CM(1) ends as the mean. The deviation powers start at
  // order 2. For X = 1, 3 this gives CM(1) = 2, CM(2) = 1 and CM(3) = 0.
  for (int i = 1; i <= n; ++i) w(1) = w(1) + static_cast<double>(x(i));
  const double mean = w(1) / static_cast<double>(n);
  for (int i = 1; i <= n; ++i) {
    const double e = static_cast<double>(x(i)) - mean;
    double power = e;
    for (int j = 2; j <= k; ++j) {
      power = power * e;
      w(j) = w(j) + power;
    }
  }
  for (int j = 1; j <= k; ++j) cm(j) = static_cast<float>(w(j) / static_cast<double>(n));
}

void MOMENTS_TO_SHAPE(float var, float m3, float m4, float& std_dev, float& skew, float& kurt) {
  // A zero or negative variance leaves nothing to scale by, so all three results are 0.
  if (var <= 0.0f) {
    std_dev = 0.0f;
    skew = 0.0f;
    kurt = 0.0f;
    return;
  }
  std_dev = std::sqrt(var);
  // SKEW = m3/var^1.5 and KURT = m4/var^2, with no 3 subtracted. For example, var = 4, m3 = 8 and
  // m4 = 48 give 1 and 3.
  skew = m3 / (std::sqrt(var) * var);
  kurt = m4 / (var * var);
}

void MOMENTS_TO_SHAPE_R8(double var, double m3, double m4, double& std_dev, double& skew, double& kurt) {
  if (var <= 0.0) {
    std_dev = 0.0;
    skew = 0.0;
    kurt = 0.0;
    return;
  }
  std_dev = std::sqrt(var);
  skew = m3 / (std::sqrt(var) * var);
  kurt = m4 / (var * var);
}

void MOMENT_COVARIANCE_3(std::span<const float> cm_, int n, std::span<float> cov_) {
  const rt::Vec<const float> cm(cm_);
  // F = 1/N is formed in double, and COV is viewed as a 3 by 3 matrix.
  covariance_of_first_three(cm, 1.0 / static_cast<double>(n), rt::Mat<float>(cov_, 3));
}

// This adds a fourth row and column to the 3 by 3 result, which needs CM(1..7) = m2..m8.
void MOMENT_COVARIANCE_4(std::span<const float> cm_, int n, std::span<float> cov_) {
  const rt::Vec<const float> cm(cm_);
  const rt::Mat<float> cov(cov_, 4);
  const double f = 1.0 / static_cast<double>(n);
  covariance_of_first_three(cm, f, cov);
  const double m2 = cm(1), m3 = cm(2), m4 = cm(3), m5 = cm(4), m6 = cm(5), m7 = cm(6), m8 = cm(7);
  cov(1, 4) = cov(4, 1) = static_cast<float>((m5 - 4.0 * m2 * m3) * f);
  cov(2, 4) = cov(4, 2) = static_cast<float>((m6 - 4.0 * m3 * m3 - m2 * m4) * f);
  cov(3, 4) = cov(4, 3) = static_cast<float>(((12.0 * m2 * m3 - 3.0 * m5) * m2 + (m7 - 5.0 * m3 * m4)) * f);
  cov(4, 4) = static_cast<float>(((16.0 * m2 * m3 - 8.0 * m5) * m3 + (m8 - m4 * m4)) * f);
}

void PRINT_SERIES_STATS(std::span<const float> x, int n, int iunit) {
  // With no usable values, four zeros are printed.
  n = usable(n, x.size());
  float xmean = 0.0f, xstd = 0.0f, xmin = 0.0f, xmax = 0.0f;
  if (n >= 1) {
    MEAN_AND_STD(x, n, xstd, xmean);
    int imin = 0, imax = 0;
    // Only the extreme values are printed; their indices are discarded.
    ARRAY_MIN_MAX_INDEX(x, n, xmin, imin, xmax, imax);
  }
  rt::write(iunit, "(5X,A32,E12.6,/,5X,A32,E12.6,/,5X,A32,E12.6,/,5X,A32,E12.6)",
            "Mean value....................: ", xmean, "Standard deviation............: ", xstd,
            "Min value.....................: ", xmin, "Max value.....................: ", xmax);
}

float ARRAY_VARIANCE(std::span<const float> x_, int n) {
  n = usable(n, x_.size());
  // A two-pass calculation in single precision with divisor N - 1. One value or none gives 0.
  if (n <= 1) return 0.0f;
  const rt::Vec<const float> x(x_);
  const float mean = mean_r4(x, n);
  float sum = 0.0f;
  for (int i = 1; i <= n; ++i) sum = sum + (x(i) - mean) * (x(i) - mean);
  return sum / static_cast<float>(n - 1);
}

float ARRAY_COVARIANCE(std::span<const float> x_, std::span<const float> y_, int n) {
  n = usable(usable(n, x_.size()), y_.size());
  // N is bounded by both spans. Fewer than two common values give 0.
  if (n <= 1) return 0.0f;
  const rt::Vec<const float> x(x_), y(y_);
  const float xm = mean_r4(x, n);
  const float ym = mean_r4(y, n);
  float sum = 0.0f;
  for (int i = 1; i <= n; ++i) sum = sum + (x(i) - xm) * (y(i) - ym);
  return sum / static_cast<float>(n - 1);
}

void COVARIANCE_MATRIX(std::span<const float> x, int ld, int n, int m, std::span<float> c_) {
  if (m < 1) return;
  const rt::Mat<float> c(c_, static_cast<std::size_t>(m));
  // A matrix view narrower than M columns leaves C unchanged.
  if (c.cols() < static_cast<std::size_t>(m)) return;
  // The rows of a column end at the leading dimension.
  if (ld < 1) {
    n = 0;
  } else if (n > ld) {
    n = ld;
  }
  const auto column = [&](int j) {
    const std::size_t start = static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(ld);
    // A column starting past the end of X becomes an empty span. ARRAY_COVARIANCE then sees no
    // values and returns 0 for every pair with that column.
    return start < x.size() ? x.subspan(start) : std::span<const float>();
  };
  for (int j = 1; j <= m; ++j) {
    // Only i <= j is computed, and the value is mirrored, so each pair is evaluated once.
    for (int i = 1; i <= j; ++i) {
      c(i, j) = ARRAY_COVARIANCE(column(i), column(j), n);
      c(j, i) = c(i, j);
    }
  }
}

// The moments use divisor N, unlike MEAN_AND_STD and ARRAY_VARIANCE, which use N - 1.
void CENTRAL_MOMENTS_4(std::span<const float> x_, int n, float& xmean, float& m2, float& m3, float& m4) {
  n = usable(n, x_.size());
  if (n <= 0) {
    xmean = m2 = m3 = m4 = 0.0f;
    return;
  }
  const rt::Vec<const float> x(x_);
  double sum = 0.0;
  for (int i = 1; i <= n; ++i) sum = sum + static_cast<double>(x(i));
  const double mean = sum / static_cast<double>(n);
  double s2 = 0.0, s3 = 0.0, s4 = 0.0;
  for (int i = 1; i <= n; ++i) {
    const double e = static_cast<double>(x(i)) - mean;
    const double e2 = e * e;
    s2 = s2 + e2;
    s3 = s3 + e2 * e;
    s4 = s4 + e2 * e2;
  }
  xmean = static_cast<float>(mean);
  m2 = static_cast<float>(s2 / static_cast<double>(n));
  m3 = static_cast<float>(s3 / static_cast<double>(n));
  m4 = static_cast<float>(s4 / static_cast<double>(n));
}

void MEAN_STD_SKEW_KURT(std::span<const float> x, int n, float& xmean, float& std_dev, float& skew, float& kurt) {
  float m2 = 0.0f, m3 = 0.0f, m4 = 0.0f;
  CENTRAL_MOMENTS_4(x, n, xmean, m2, m3, m4);
  // STD_DEV here is sqrt(m2) with divisor N, so it is smaller than MEAN_AND_STD's result for the
  // same data.
  MOMENTS_TO_SHAPE(m2, m3, m4, std_dev, skew, kurt);
}

float CENTRAL_MOMENT_K(std::span<const float> x_, int n, int k) {
  n = usable(n, x_.size());
  // Orders 0 and 1 give 0, as do missing data.
  if (n <= 0 || k <= 1) return 0.0f;
  const rt::Vec<const float> x(x_);
  double sum = 0.0;
  for (int i = 1; i <= n; ++i) sum = sum + static_cast<double>(x(i));
  const double mean = sum / static_cast<double>(n);
  double s = 0.0;
  for (int i = 1; i <= n; ++i) {
    const double e = static_cast<double>(x(i)) - mean;
    double power = e;
    for (int j = 2; j <= k; ++j) power = power * e;
    s = s + power;
  }
  return static_cast<float>(s / static_cast<double>(n));
}

// RM(j) receives the mean of X^j. For X = 1, 2: RM(1) = 1.5 and RM(2) = 2.5.
void RAW_MOMENTS(std::span<const float> x_, int n, int k, std::span<float> rm_) {
  if (k < 1) return;
  if (order_rejected("RAW_MOMENTS", k, rm_)) return;
  k = usable(k, rm_.size());
  const rt::Vec<float> rm(rm_);
  for (int j = 1; j <= k; ++j) rm(j) = 0.0f;
  n = usable(n, x_.size());
  if (n <= 0) return;
  const rt::Vec<const float> x(x_);
  std::array<double, MAX_ORDER> w_{};
  const rt::Vec<double> w(w_.data(), w_.size());
  for (int i = 1; i <= n; ++i) {
    const double v = static_cast<double>(x(i));
    double power = 1.0;
    for (int j = 1; j <= k; ++j) {
      power = power * v;
      w(j) = w(j) + power;
    }
  }
  for (int j = 1; j <= k; ++j) rm(j) = static_cast<float>(w(j) / static_cast<double>(n));
}

void RAW_TO_CENTRAL_4(float r1, float r2, float r3, float r4, float& var, float& m3, float& m4) {
  var = r2 - r1 * r1;
  // The binomial expansions about r1 in nested form. For r1 = 1, r2 = 2, r3 = 5, r4 = 15: VAR = 1,
  // M3 = (2 - 6) + 5 = 1 and M4 = (9 - 20) + 15 = 4.
  m3 = (2.0f * (r1 * r1) - 3.0f * r2) * r1 + r3;
  m4 = r1 * ((6.0f * r2 - 3.0f * (r1 * r1)) * r1 - 4.0f * r3) + r4;
}

void RAW_TO_CENTRAL_4_R8(double r1, double r2, double r3, double r4, double& var, double& m3, double& m4) {
  var = r2 - r1 * r1;
  m3 = (2.0 * (r1 * r1) - 3.0 * r2) * r1 + r3;
  m4 = r1 * ((6.0 * r2 - 3.0 * (r1 * r1)) * r1 - 4.0 * r3) + r4;
}

void RAW_TO_CENTRAL_6(float r1, float r2, float r3, float r4, float r5, float r6, float& m2, float& m3, float& m4,
                      float& m5, float& m6) {
  RAW_TO_CENTRAL_4(r1, r2, r3, r4, m2, m3, m4);
  const float r1s = r1 * r1;
  // The nesting expands to r5 - 5 r1 r4 + 10 r1^2 r3 - 10 r1^3 r2 + 4 r1^5.
  m5 = (((4.0f * r1s - 10.0f * r2) * r1 + 10.0f * r3) * r1 - 5.0f * r4) * r1 + r5;
  m6 = r1 * ((((15.0f * r2 - 5.0f * r1s) * r1 - 20.0f * r3) * r1 + 15.0f * r4) * r1 - 6.0f * r5) + r6;
}

void RAW_TO_CENTRAL_6_R8(double r1, double r2, double r3, double r4, double r5, double r6, double& m2, double& m3,
                         double& m4, double& m5, double& m6) {
  RAW_TO_CENTRAL_4_R8(r1, r2, r3, r4, m2, m3, m4);
  const double r1s = r1 * r1;
  m5 = (((4.0 * r1s - 10.0 * r2) * r1 + 10.0 * r3) * r1 - 5.0 * r4) * r1 + r5;
  m6 = r1 * ((((15.0 * r2 - 5.0 * r1s) * r1 - 20.0 * r3) * r1 + 15.0 * r4) * r1 - 6.0 * r5) + r6;
}

void RAW_TO_SHAPE(float r1, float r2, float r3, float r4, float& std_dev, float& skew, float& kurt) {
  // This combines RAW_TO_CENTRAL_4 and MOMENTS_TO_SHAPE in one routine. A variance of zero or
  // below gives three zeros.
  const float var = r2 - r1 * r1;
  if (var <= 0.0f) {
    std_dev = skew = kurt = 0.0f;
    return;
  }
  const float r1s = r1 * r1;
  std_dev = std::sqrt(var);
  skew = ((2.0f * r1s - 3.0f * r2) * r1 + r3) / (std::sqrt(var) * var);
  kurt = (((6.0f * r2 - 3.0f * r1s) * r1 - 4.0f * r3) * r1 + r4) / (var * var);
}

void RAW_TO_SHAPE_R8(double r1, double r2, double r3, double r4, double& std_dev, double& skew, double& kurt) {
  const double var = r2 - r1 * r1;
  if (var <= 0.0) {
    std_dev = skew = kurt = 0.0;
    return;
  }
  const double r1s = r1 * r1;
  std_dev = std::sqrt(var);
  skew = ((2.0 * r1s - 3.0 * r2) * r1 + r3) / (std::sqrt(var) * var);
  kurt = (((6.0 * r2 - 3.0 * r1s) * r1 - 4.0 * r3) * r1 + r4) / (var * var);
}

void NORMALISE_MOMENTS(float s, float m2, float m3, float m4, float& r2, float& r3, float& r4) {
  // Each moment is divided by S to its own order. For S = 2, M2 = 4, M3 = 8 and M4 = 16, all three
  // results are 1.
  const float s2 = s * s;
  r2 = m2 / s2;
  r3 = m3 / (s2 * s);
  r4 = m4 / (s2 * s2);
}
