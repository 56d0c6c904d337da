// gumbel_distribution.cpp - the Gumbel distribution, the largest of N, and
// its estimators (moments, plotting positions, least squares on probability
// levels, maximum likelihood, Lieblein's best linear unbiased estimate) with
// the standard error of an extreme estimate.  Single precision.
#include "tabulation/gumbel_distribution.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "numerics/array_helpers.h"
#include "numerics/special_functions.h"
#include "numerics/statistics.h"
#include "runtime/runtime.h"

namespace {

constexpr float EULER_GUMBEL = 0.577216f;  // mean of the reduced variate
constexpr float EULER_SHORT = 0.57722f;    // the same, as some estimators round it
constexpr float GUMBEL_SD = 1.28255f;      // standard deviation of the reduced variate
constexpr float GUMBEL_SKEW = 1.13955f;
constexpr float GUMBEL_KURT = 5.4f;

// Lieblein's coefficients for the ascending sub-sample of 2 .. 6 values:
// location (LOC) and scale (SCL) weights.
constexpr std::array<std::array<float, 6>, 5> LIEBLEIN_LOC = {{
    {0.91637f, 0.08363f, 0.0f, 0.0f, 0.0f, 0.0f},
    {0.65632f, 0.25571f, 0.08797f, 0.0f, 0.0f, 0.0f},
    {0.51100f, 0.26394f, 0.15368f, 0.07138f, 0.0f, 0.0f},
    {0.41893f, 0.24628f, 0.16761f, 0.10882f, 0.05835f, 0.0f},
    {0.35545f, 0.22549f, 0.16562f, 0.12105f, 0.08352f, 0.04887f},
}};
constexpr std::array<std::array<float, 6>, 5> LIEBLEIN_SCL = {{
    {-0.72135f, 0.72135f, 0.0f, 0.0f, 0.0f, 0.0f},
    {-0.63054f, 0.25582f, 0.37473f, 0.0f, 0.0f, 0.0f},
    {-0.55862f, 0.08590f, 0.22392f, 0.24880f, 0.0f, 0.0f},
    {-0.50313f, 0.00653f, 0.13045f, 0.18166f, 0.18448f, 0.0f},
    {-0.45927f, -0.03599f, 0.07320f, 0.12672f, 0.14953f, 0.14581f},
}};

// The sorted sub-sample and the coefficients of its size.
std::array<float, 6> lieblein_sample{};
std::array<float, 6> lieblein_aw{};
std::array<float, 6> lieblein_bw{};

// The sizes of the consecutive sub-samples of N >= 2 values.
std::vector<int> sub_sample_sizes(int n) {
  std::vector<int> sizes;
  if (n <= 6) {
    sizes.push_back(n);
    return sizes;
  }
  const int r6 = n % 6, r5 = n % 5;
  if (r6 == 0) {
    sizes.assign(static_cast<std::size_t>(n / 6), 6);
  } else if (r6 < r5 || r6 == 1) {
    if (r5 == 1) {
      sizes.assign(static_cast<std::size_t>(n / 6 - 1), 6);
      sizes.push_back(5);
      sizes.push_back(2);
    } else {
      sizes.assign(static_cast<std::size_t>(n / 5), 5);
      if (r5 != 0) sizes.push_back(r5);
    }
  } else {
    sizes.assign(static_cast<std::size_t>(n / 6), 6);
    sizes.push_back(r6);
  }
  return sizes;
}

void write_gliest_error(int imsg, const char* text) {
  if (imsg <= 0) return;
  rt::write(imsg, "(A)", "");
  rt::write(imsg, "(5X,A)", "** Error in routine GLIEST **");
  rt::write(imsg, "(5X,A)", text);
}

}  // namespace

float GUMBEL_PDF(float ALPHA, float U, float X) {
  const float e = std::exp(-ALPHA * (X - U));
  if (!std::isfinite(e)) return 0.0f;
  return ALPHA * e * std::exp(-e);
}

float GUMBEL_CDF(float ALPHA, float U, float X) { return std::exp(-std::exp(-ALPHA * (X - U))); }

float GUMBEL_REDUCED_VARIATE(float P) {
  if (!(P > 0.0f && P < 1.0f)) return 0.0f;
  return -std::log(-std::log(P));
}

float GUMBEL_STD(float ALPHA) { return ALPHA > 0.0f ? GUMBEL_SD / ALPHA : 0.0f; }

void GUMBEL_STATS(float ALPHA, float U, float& MEAN, float& STD, float& SKEW, float& KURT) {
  if (ALPHA > 0.0f) {
    MEAN = EULER_GUMBEL / ALPHA + U;
    STD = GUMBEL_SD / ALPHA;
  } else {
    MEAN = U;
    STD = 0.0f;
  }
  SKEW = GUMBEL_SKEW;
  KURT = GUMBEL_KURT;
}

void GUMBEL_FOR_N(float U, float ALPHA, int N, float& UN, float& ALPHAN) {
  UN = N >= 1 && ALPHA > 0.0f ? std::log(static_cast<float>(N)) / ALPHA + U : U;
  ALPHAN = ALPHA;
}

void GUMBEL_FROM_MOMENTS(float MEAN, float STD, float& ALPHA, float& U) {
  if (!(STD > 0.0f)) {
    ALPHA = 0.0f;
    U = MEAN;
    return;
  }
  ALPHA = GUMBEL_SD / STD;
  U = MEAN - EULER_SHORT / ALPHA;
}

void REDUCED_VARIATE_STATS(int N, float& SY, float& YBAR) {
  SY = 0.0f;
  YBAR = 0.0f;
  if (N < 1) return;
  const float n1 = static_cast<float>(N + 1);
  float sum = 0.0f, sum2 = 0.0f;
  for (int i = 1; i <= N; ++i) {
    const float y = -std::log(-std::log(static_cast<float>(i) / n1));
    sum = sum + y;
    sum2 = sum2 + y * y;
  }
  const float fn = static_cast<float>(N);
  YBAR = sum / fn;
  const float v = sum2 / fn - YBAR * YBAR;
  SY = v > 0.0f ? std::sqrt(v) : 0.0f;
}

void GUMBEL_FROM_PLOTTING_POSITIONS(float MEAN, float STD, int N, float& ALPHA, float& U) {
  float sy = 0.0f, ybar = 0.0f;
  REDUCED_VARIATE_STATS(N, sy, ybar);
  if (!(STD > 0.0f) || !(sy > 0.0f)) {
    ALPHA = 0.0f;
    U = MEAN;
    return;
  }
  ALPHA = sy / STD;
  U = MEAN - ybar / ALPHA;
}

void GLIEST(std::span<const float> X, std::span<float> P_, int N, float& ALPHA, float& U, int IMSG, int& ISTAT) {
  const rt::Vec<float> p(P_);
  for (int i = 1; i <= N; ++i) {
    if (p(i) >= 1.0f) {
      write_gliest_error(IMSG, "Probabilty levels greater or equal to 1.0");
      ISTAT = -1;
      return;
    }
    if (!(p(i) > 0.0f)) {
      write_gliest_error(IMSG, "Probabilty levels less or equal to 0.0");
      ISTAT = -1;
      return;
    }
  }
  for (int i = 1; i <= N; ++i) p(i) = -std::log(-std::log(p(i)));
  float slope = 0.0f, icept = 0.0f, varres = 0.0f, corr = 0.0f;
  LINE_FIT(N, X, P_, slope, icept, varres, corr);
  // Fewer than two distinct sample values give no line.
  if (!std::isfinite(slope) || slope == 0.0f || !std::isfinite(icept)) {
    write_gliest_error(IMSG, "No slope of the reduced variate over the sample values");
    ISTAT = -1;
    return;
  }
  ALPHA = slope;
  U = -icept / slope;
  ISTAT = 0;
}

void GUMBEL_ML_FIT(std::span<const float> X_, int N, float& ALPHA, float& U) {
  if (N < 1 || !(ALPHA > 0.0f) || !std::isfinite(ALPHA)) {
    U = 0.0f;
    return;
  }
  const rt::Vec<const float> x(X_);
  float std_dev = 0.0f, xbar = 0.0f;
  MEAN_AND_STD(X_, N, std_dev, xbar);
  // The sums are taken about the sample minimum XM: exp(-ALPHA x) of a
  // sample far from 0 under- or overflows in single precision, while the
  // factor exp(-ALPHA XM) that the shift takes out cancels in ALPHA' and
  // returns in U as XM.
  float xm = x(1);
  for (int i = 2; i <= N; ++i) xm = std::min(xm, x(i));
  const float dbar = xbar - xm;
  float alpha = ALPHA;
  // The last sum and the ALPHA it was taken with.
  float s0 = 0.0f, alpha_sum = alpha;
  float change_old = 0.0f;
  for (int it = 1; it <= 50; ++it) {
    float t0 = 0.0f, t1 = 0.0f;
    for (int i = 1; i <= N; ++i) {
      const float d = x(i) - xm;
      const float e = std::exp(-alpha * d);
      t0 = t0 + e;
      t1 = t1 + d * e;
    }
    const float next = t0 / (dbar * t0 - t1);
    if (!(std::isfinite(next) && next > 0.0f && std::isfinite(t0) && t0 > 0.0f)) break;
    s0 = t0;
    alpha_sum = alpha;
    const float change = std::fabs(next - alpha);
    alpha = next;
    if (change <= 1.0e-5f * std::fabs(next)) break;
    if (it >= 11 && change > change_old) break;
    change_old = change;
  }
  if (!(s0 > 0.0f)) {
    // Not one iteration could be made: the sum at the start value.
    alpha_sum = alpha;
    for (int i = 1; i <= N; ++i) s0 = s0 + std::exp(-alpha * (x(i) - xm));
  }
  // U = -ln(S0/N) / ALPHA with S0 the last sum, taken with the ALPHA of
  // that iteration, and ALPHA the one returned.  The shifted sum is
  // S0 exp(ALPHA_SUM XM), so -ln(S0/N) = ALPHA_SUM XM - ln(shifted S0/N):
  // the shift returns as XM ALPHA_SUM / ALPHA, which is XM only when the
  // two ALPHAs agree (an iteration stopped before it converged leaves them
  // apart).
  ALPHA = alpha;
  U = std::isfinite(s0) && s0 > 0.0f ? xm * (alpha_sum / alpha) - std::log(s0 / static_cast<float>(N)) / alpha
                                     : xbar;
}

float GUMBEL_STANDARD_ERROR(float STD, int N, int NT, int MODE) {
  if (N < 1 || NT < 1) return 0.0f;
  float k = 0.0f;
  if (MODE == GumbelErrorBasis::PLOTTING_POSITIONS) {
    float sy = 0.0f, ybar = 0.0f;
    REDUCED_VARIATE_STATS(N, sy, ybar);
    if (!(sy > 0.0f)) return 0.0f;
    k = (std::log(static_cast<float>(NT)) + EULER_SHORT - ybar) / sy;
  } else {
    k = std::log(static_cast<float>(NT)) / GUMBEL_SD;
  }
  return STD * std::sqrt((1.0f + GUMBEL_SKEW * k + 1.1f * (k * k)) / static_cast<float>(N));
}

void LIEBLEIN_COEFFICIENTS(int NS, std::span<float> AW, std::span<float> BW) {
  const bool known = NS >= 2 && NS <= 6;
  const std::size_t n = std::min(std::min(AW.size(), BW.size()), static_cast<std::size_t>(std::max(NS, 0)));
  for (std::size_t i = 0; i < n; ++i) {
    AW[i] = known ? LIEBLEIN_LOC[static_cast<std::size_t>(NS - 2)][i] : 0.0f;
    BW[i] = known ? LIEBLEIN_SCL[static_cast<std::size_t>(NS - 2)][i] : 0.0f;
  }
}

void LIEBLEIN_FIT(std::span<const float> X, int N, float& U, float& ALPHA) {
  ALPHA = 0.0f;
  if (N < 2) {
    U = N == 1 ? X[0] : 0.0f;
    return;
  }
  float loc_sum = 0.0f, scale_sum = 0.0f;
  std::size_t start = 0;
  for (const int size : sub_sample_sizes(N)) {
    const std::size_t ns = static_cast<std::size_t>(size);
    for (std::size_t i = 0; i < ns; ++i) lieblein_sample[i] = X[start + i];
    start += ns;
    SORT_R4(size, lieblein_sample);
    LIEBLEIN_COEFFICIENTS(size, lieblein_aw, lieblein_bw);
    float loc = 0.0f, scale = 0.0f;
    for (std::size_t i = 0; i < ns; ++i) {
      loc = loc + lieblein_aw[i] * lieblein_sample[i];
      scale = scale + lieblein_bw[i] * lieblein_sample[i];
    }
    // The scale weights sum to 0 only at their five decimals: a sub-sample
    // of equal values has the scale 0, not the rounding residue.
    if (lieblein_sample[0] == lieblein_sample[ns - 1]) scale = 0.0f;
    loc_sum = loc_sum + static_cast<float>(size) * loc;
    scale_sum = scale_sum + static_cast<float>(size) * scale;
  }
  const float fn = static_cast<float>(N);
  U = loc_sum / fn;
  // A sample without spread has no scale estimate.
  ALPHA = scale_sum > 0.0f ? fn / scale_sum : 0.0f;
}
