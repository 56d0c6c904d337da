// extreme_value_estimation.cpp - WEIPEX and its parts: global maxima of a
// series, the moment fit of a 3-parameter Weibull distribution with the
// covariance of its parameters, and the Gumbel asymptote of the largest of
// N maxima.  Single precision throughout.
#include "tabulation/extreme_value_estimation.h"

#include <array>
#include <cmath>
#include <string_view>

#include "frame/shared_helpers.h"
#include "numerics/array_helpers.h"
#include "numerics/matrix_helpers.h"
#include "numerics/special_functions.h"
#include "numerics/statistics.h"
#include "runtime/runtime.h"

namespace {

// Shapes C and the skewness of the Weibull distribution of each shape: the
// bracket table of the moment fit (skewness descending).
constexpr std::array<float, 27> SHAPE = {0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 1.5f,
                                         2.0f, 2.5f, 3.0f, 3.5f, 4.0f, 4.5f, 5.0f, 5.5f, 6.0f,
                                         6.5f, 7.0f, 7.5f, 8.0f, 9.0f, 10.0f, 25.0f, 50.0f, 75.0f};
// Entry j is the skewness of shape SHAPE[j]; the two tables must keep the same length and order,
// because W3M brackets a skewness between neighbouring entries and takes the shapes at the same
// positions.
constexpr std::array<float, 27> SKEWNESS = {
    28.33385f,   11.35274f,    6.618762f,   4.593414f,   3.498368f,   2.814647f,   2.344965f,
    2.0f,        1.071984f,    0.6311094f,  0.3586344f,  0.1681012f,  0.02511247f, -0.08723464f,
    -0.1783814f, -0.2541191f,  -0.3181935f, -0.3732548f, -0.4211259f, -0.4632037f, -0.5004646f,
    -0.5337009f, -0.5906506f,  -0.6376269f, -0.9189317f, -1.02004f,   -1.065091f};

constexpr float EULER_GUMBEL = 0.577216f;   // mean of the Gumbel distribution
constexpr float EULER_ERROR = 0.57722f;     // the constant of the standard error
// Used by moment_derivative, which makes a moment 1 % larger to difference the fit.
constexpr float PERTURBATION = 1.01f;       // relative step of the moment derivatives

// exp(ln Gamma(X)).
float gamma_of(float x) { return std::exp(LOG_GAMMA(x)); }

// Skewness of the Weibull distribution of shape C.
float weibull_skew(float c) {
  // Uses Gamma(1 + k/c) for k = 1, 2, 3; the result does not depend on location or scale, so W3M
  // can find the shape from the skewness alone.
  const float m = 1.0f / c;
  const float g1 = gamma_of(1.0f + m);
  const float g2 = gamma_of((1.0f + m) + m);
  const float g3 = gamma_of(m * 3.0f + 1.0f);
  return (g3 - 3.0f * g1 * g2 + 2.0f * (g1 * g1 * g1)) / std::pow(g2 - g1 * g1, 1.5f);
}

// Header lines: an empty line, the header after 5 blanks, an empty line.
void header(int unit, std::string_view text) {
  rt::write(unit, "(A)", "");
  rt::write(unit, "(5X,A)", text);
  rt::write(unit, "(A)", "");
}

constexpr std::string_view WEIPEX_ERROR = "** Error in routine   WEIPEX **";
constexpr std::string_view WEIPEX_WARNING = "** Warning in routine WEIPEX **";

// par and maxs view the caller's PAR and MAXS, so detail_block_1 prints whatever they hold when it
// is written: in the short-duration report the maxima moments are still 0.
struct Detail {
  int n;
  float dt;
  int nmax;
  float tm;
  std::span<const float> par, maxs;
  float dur;
  int next;
};

// The lines of detail block 1 (the caller writes any header before them).
void detail_block_1(int unit, const Detail& d) {
  rt::write(unit, "(5X,A," + rt::int_edit(6, d.n) + ")", "Parent sample size ..............................: ", d.n);
  rt::write(unit, "(5X,A,E10.4)", "Sampling interval ...............................: ", d.dt);
  rt::write(unit, "(5X,A," + rt::int_edit(6, d.nmax) + ")", "Global maxima sample size .......................: ", d.nmax);
  rt::write(unit, "(5X,A,E10.4)", "Average maxima period............................: ", d.tm);
  rt::write(unit, "(5X,A,E15.6)", "Parent sample        : Mean value ...............: ", d.par[0]);
  rt::write(unit, "(5X,A,E15.6)", "Parent sample        : Standard deviation .......: ", d.par[1]);
  rt::write(unit, "(5X,A,A,E15.6)", "Global maxima sample : ", "Mean value ...............: ", d.maxs[0]);
  rt::write(unit, "(5X,A,A,E15.6)", "Global maxima sample : ", "Standard deviation .......: ", d.maxs[1]);
  rt::write(unit, "(5X,A,A,E15.6)", "Global maxima sample : ", "Skewness .................: ", d.maxs[2]);
  rt::write(unit, "(5X,A,A,E15.6)", "Global maxima sample : ", "Kurtosis .................: ", d.maxs[3]);
  rt::write(unit, "(5X,A,E10.4)", "Time interval for extreme value estimation.......: ", d.dur);
  rt::write(unit, "(5X,A," + rt::int_edit(6, d.next) + ")", "Number of maxima in time interval ...............: ", d.next);
}

// The number of maxima in DUR: DUR / TM rounded to the nearest integer,
// halves away from zero; a quotient beyond the integers (or not a number)
// counts as the largest integer.
int maxima_in_duration(float dur, float tm) {
  // Example: a duration of 3600 and a maxima period of 9.5 give 378.95, counted as 379.
  const float q = dur / tm;
  // Written as a negated comparison so that a NaN quotient also lands here instead of reaching
  // lround.
  if (!(std::fabs(q) < 2147483520.0f)) return q < 0.0f ? -2147483647 : 2147483647;
  return static_cast<int>(std::lround(q));
}

// The derivatives (DA, DB, DC) of the fit with respect to one moment: the
// moment M perturbed to M' = 1.01 M (or by 0.01 SCALE when that leaves it
// unchanged, as for a zero mean or third moment).
bool moment_derivative(int which, std::span<const float> cm, float a, float b, float c, float scale, int imsg,
                       float& da, float& db, float& dc) {
  std::array<float, 3> m = {cm[0], cm[1], cm[2]};
  const float m0 = m[static_cast<std::size_t>(which)];
  float mp = PERTURBATION * m0;
  // Example: a mean of 0 gives 1.01 * 0 = 0, so the step becomes 0.01 * SCALE and the division by
  // h below cannot be by zero.
  if (mp - m0 == 0.0f) mp = m0 + 0.01f * scale;
  m[static_cast<std::size_t>(which)] = mp;
  float ap = 0.0f, bp = 0.0f, cp = 0.0f;
  int st = 0;
  W3M(m[0], m[1], m[2], ap, bp, cp, imsg, st);
  if (st != 0) return false;
  // Forward differences of the refitted parameters over the actual step h.
  const float h = mp - m0;
  da = (ap - a) / h;
  db = (bp - b) / h;
  dc = (cp - c) / h;
  return true;
}

}  // namespace

// Splits the series at crossings of LEVEL and keeps, for each excursion closed by a further
// crossing, its largest value when it lies above LEVEL. Samples before the first crossing and
// after the last are never used. Example: LEVEL 0 and x = -1, 2, 3, -1, 1 give an excursion 2, 3
// with maximum 3 (stored) and one of -1 (not stored), so NMAX = 1.
void GLOBAL_MAXIMA(std::span<const float> X, int N, float LEVEL, int& NMAX, std::span<float> Y_) {
  NMAX = 0;
  if (N < 2) return;
  const rt::Vec<const float> x(X);
  const rt::Vec<float> y(Y_);
  // A product of 0 or less means that samples i-1 and i lie on opposite sides of LEVEL, or one of
  // them is on it.
  const auto crossing = [&](int i) { return (x(i - 1) - LEVEL) * (x(i) - LEVEL) <= 0.0f; };
  int s = 0;
  for (int i = 2; i <= N && s == 0; ++i)
    if (crossing(i)) s = i;
  if (s == 0) return;
  // An excursion needs at least two samples from its start s to be closed by a later crossing.
  while (N - s + 1 >= 2) {
    float ext = x(s);
    int e = 0;
    for (int i = s + 1; i <= N; ++i) {
      if (crossing(i)) {
        e = i;
        break;
      }
      // Between crossings all samples lie on one side, so the running value tracks the least of an
      // excursion below LEVEL and the largest of one above it.
      ext = ext < LEVEL ? std::fmin(ext, x(i)) : std::fmax(ext, x(i));
    }
    if (e == 0) return;  // the last excursion is not closed
    if (ext > LEVEL) {
      NMAX = NMAX + 1;
      y(NMAX) = ext;
    }
    s = e;
  }
}

void W3M(float MEAN, float VAR, float M3, float& A, float& B, float& C, int IMSG, int& ISTAT) {
  // Also refuses a NaN variance, which every comparison fails.
  if (!(VAR > 0.0f)) {
    if (IMSG > 0) {
      header(IMSG, "** Error in routine W3M **");
      rt::write(IMSG, "(5X,A,E16.8)", "Input variance = ", VAR);
    }
    ISTAT = -1;
    return;
  }
  const float r = 1.0f / std::sqrt(VAR);
  // The standardised skewness: example: a variance of 4 and a third moment of 16 give g = 16 / 8 =
  // 2.
  const float g = M3 * (r * r * r);

  int j = 0;
  TABLE_LOCATE(SKEWNESS, 27, g, j);
  // The clamps keep j in 1..26, so that SHAPE[j-1] and SHAPE[j] always exist, even for a skewness
  // beyond either end of the table.
  if (j == 0) j = 1;
  if (j == 27) j = 26;
  float xa = SHAPE[static_cast<std::size_t>(j - 1)];
  float xb = SHAPE[static_cast<std::size_t>(j)];
  float fa = weibull_skew(xa) - g;
  float fb = weibull_skew(xb) - g;
  const float mid = 0.5f * (xa + xb);
  // The tolerances scale with the middle of the bracket, so the search behaves alike for small and
  // large shapes.
  const float xtol = 1.0e-8f * mid;
  const float xbtol = 0.001f * mid;
  const float ftol = 1.0e-10f;
  constexpr int MI = 30;

  int iter = 1, iflag = 0;
  float c = 0.0f, fx = 0.0f;
  for (;;) {
    // PEGAS is called again and again: each call leaves a trial shape in c, the loop evaluates fx
    // at it and hands it back on the next call, iflag 1 ending the search and a negative iflag
    // failing it.
    PEGAS(iter, MI, xa, xb, fa, fb, c, fx, xtol, xbtol, ftol, 0, IMSG, iflag);
    if (iflag == 1) break;
    if (iflag < 0) {
      if (IMSG > 0) {
        header(IMSG, "** Error in routine W3M **");
        rt::write(IMSG, "(5X,A,E16.8)", "Skewness        = ", g);
      }
      ISTAT = -1;
      return;
    }
    // A trial shape outside (0.3, 75], the range of SHAPE, is refused with the bracket and
    // iteration reached.
    if (c <= 0.3f || c > 75.0f) {
      if (IMSG > 0) {
        header(IMSG, "** Error in routine W3M **");
        rt::write(IMSG, "(5X,A,E16.8)", "Skewness        = ", g);
        rt::write(IMSG, "(5X,A,E16.8)", "Shape parameter = ", c);
        rt::write(IMSG, "(A)", "");
        rt::write(IMSG, "(5X,A,I2)", "IT = ", iter);
        rt::write(IMSG, "(5X,A,E16.8,A,E16.8)", "CA = ", xa, "  FA = ", fa);
        rt::write(IMSG, "(5X,A,E16.8,A,E16.8)", "CB = ", xb, "  FB = ", fb);
      }
      ISTAT = -1;
      return;
    }
    fx = weibull_skew(c) - g;
    iter = iter + 1;
    // After MI trials the last shape is kept as the fit.
    if (iter > MI) break;
  }

  const float m = 1.0f / c;
  const float g1 = gamma_of(1.0f + m);
  const float g2 = gamma_of(1.0f + m + m);
  // From the Weibull moments, variance = B^2 (g2 - g1^2) and mean = A + B g1. Example: c = 1 gives
  // g1 = 1, g2 = 2, so B = sqrt(VAR) and A = MEAN - B.
  B = std::sqrt(VAR / (g2 - g1 * g1));
  A = MEAN - g1 * B;
  C = c;
  ISTAT = 0;
}

void W3MCOV(std::span<const float> CM, int N, float& A, float& B, float& C, std::span<float> WCOV, int IMSG,
            int& ISTAT) {
  // Every failure writes the same header and ISTAT -1, after any lines that W3M has written.
  const auto failed = [&] {
    if (IMSG > 0) header(IMSG, "** Error in routine W3MCOV **");
    ISTAT = -1;
  };
  int st = 0;
  W3M(CM[0], CM[1], CM[2], A, B, C, IMSG, st);
  if (st != 0) return failed();

  // Columns: derivatives with respect to the mean, the variance and the
  // third central moment.  The fit does not depend on the mean but through
  // A, so DB(1) = DC(1) = 0.
  std::array<float, 3> da{}, db{}, dc{};
  // The fallback steps carry each moment's units: the standard deviation for the mean, the
  // variance for itself and variance times standard deviation for the third moment.
  const float sd = std::sqrt(CM[1]);
  float unused_b = 0.0f, unused_c = 0.0f;
  if (!moment_derivative(0, CM, A, B, C, sd, IMSG, da[0], unused_b, unused_c)) return failed();
  db[0] = 0.0f;
  dc[0] = 0.0f;
  if (!moment_derivative(1, CM, A, B, C, CM[1], IMSG, da[1], db[1], dc[1])) return failed();
  if (!moment_derivative(2, CM, A, B, C, CM[1] * sd, IMSG, da[2], db[2], dc[2])) return failed();

  std::array<float, 9> cov{};
  // The second to sixth entries of CM are passed, so CM must hold six central moments; WEIPEX
  // computes six before its call.
  MOMENT_COVARIANCE_3(CM.subspan(1, 5), N, cov);
  const rt::Mat<float> w(WCOV, 3);
  // Each entry pairs the moment covariance with the derivative columns of two parameters, giving
  // the covariance of A, B and C.
  w(1, 1) = QUADRATIC_FORM(cov, da, 3);
  w(2, 2) = QUADRATIC_FORM(cov, db, 3);
  w(3, 3) = QUADRATIC_FORM(cov, dc, 3);
  w(1, 2) = BILINEAR_FORM(cov, da, db, 3);
  w(1, 3) = BILINEAR_FORM(cov, da, dc, 3);
  w(2, 3) = BILINEAR_FORM(cov, db, dc, 3);
  // The matrix is symmetric; only the upper triangle is computed.
  w(2, 1) = w(1, 2);
  w(3, 1) = w(1, 3);
  w(3, 2) = w(2, 3);
  ISTAT = 0;
}

// Example: A = 0, B = 1, C = 2 and N = 100 give ln N = 4.605, UN = 4.605^0.5 = 2.146 and AN =
// 2.146 * 2 / 1 = 4.292.
void WEIBULL_LARGEST_OF_N(float A, float B, float C, int N, float& UN, float& AN) {
  // With fewer than two maxima AN is 0, so GUMBEL_MEAN and GUMBEL_QUANTILE then return 0.
  if (N < 2) {
    UN = A;
    AN = 0.0f;
    return;
  }
  const float l = std::log(static_cast<float>(N));
  UN = A + B * std::pow(l, 1.0f / C);
  AN = std::pow(l, (C - 1.0f) / C) * C / B;
}

float EXTREME_STANDARD_ERROR(float B, float C, std::span<const float> WCOV, int N) {
  if (N < 2) return 0.0f;
  const float l = std::log(static_cast<float>(N));
  const float t1 = EULER_ERROR / l;
  const float h = t1 / C + 1.0f;
  const float p = std::pow(l, 1.0f / C);
  // The three entries are the changes of the extreme with respect to A, B and C, combined with
  // WCOV below.
  const std::array<float, 3> g = {1.0f, h * p, -(B * p * (t1 + h * std::log(l))) / (C * C)};
  const float v = QUADRATIC_FORM(WCOV, g, 3);
  // A variance that is zero, negative or NaN gives a standard error of 0.
  return v > 0.0f ? std::sqrt(v) : 0.0f;
}

float GUMBEL_QUANTILE(float AN, float UN, float P) {
  // Example: P = 0.9 with UN = 2.146 and AN = 4.292 gives ln(-ln 0.9) = -2.250, so the quantile is
  // 2.146 + 2.250 / 4.292 = 2.670.
  if (!(P > 0.0f && P < 1.0f) || !(AN > 0.0f)) return 0.0f;
  return UN - std::log(-std::log(P)) / AN;
}

float GUMBEL_MEAN(float AN, float UN) {
  if (!(AN > 0.0f)) return 0.0f;
  // Example: UN = 2.146 and AN = 4.292 give 2.146 + 0.577 / 4.292 = 2.281.
  return UN + EULER_GUMBEL / AN;
}

// Clears every output, checks the input, takes the sample maximum and the parent moments, finds
// the global maxima above the mean, converts DUR into a count of maxima, fits a Weibull
// distribution to the maxima moments and turns it into a Gumbel mean or quantile. Every return
// after the sample maximum leaves that maximum in XEXT.
void WEIPEX(int N, std::span<const float> X, std::span<float> Y, int K, float PERC, float DT, float DUR, float& XEXT,
            float& SE, int& NMAX, std::span<float> PAR_, std::span<float> MAXS_, std::span<float> WPAR_, int IPRT,
            float ZCRIT, int IMSG, int& ISTAT) {
  const rt::Vec<float> par(PAR_), maxs(MAXS_), wpar(WPAR_);
  XEXT = 0.0f;
  SE = 0.0f;
  NMAX = 0;
  for (int i = 1; i <= 4; ++i) par(i) = maxs(i) = 0.0f;
  for (int i = 1; i <= 3; ++i) wpar(i) = 0.0f;
  // Errors and the constant and fit-failure warnings go to the unit of IMSG whatever its sign,
  // while the few-maxima warning, the short-duration report and the detail lines need a positive
  // IMSG.
  const int unit = IMSG < 0 ? -IMSG : IMSG;

  if (N < 2 || !(DT > 0.0f)) {
    if (unit != 0) {
      header(unit, WEIPEX_ERROR);
      rt::write(unit, "(5X,A)", "Impossible time series data");
      rt::write(unit, "(5X,A,I5)", "Number of time steps...: ", N);
      rt::write(unit, "(5X,A,E10.4)", "Time step .............: ", DT);
    }
    ISTAT = WEIPEX_IMPOSSIBLE;
    return;
  }
  // A percentile outside (0, 1) has no Gumbel quantile.
  if (K != WeipexEstimate::EXPECTED_EXTREME && !(PERC > 0.0f && PERC < 1.0f)) {
    if (unit != 0) {
      header(unit, WEIPEX_ERROR);
      rt::write(unit, "(5X,A)", "Impossible percentile level");
      rt::write(unit, "(5X,A,E10.4)", "Percentile ............: ", PERC);
    }
    ISTAT = WEIPEX_IMPOSSIBLE;
    return;
  }

  float xmin = 0.0f, xmax = 0.0f;
  int imin = 0, imax = 0;
  ARRAY_MIN_MAX_INDEX(X, N, xmin, imin, xmax, imax);
  XEXT = xmax;

  std::array<float, 6> cm{};
  CENTRAL_MOMENTS(X, N, 4, cm);
  par(1) = cm[0];
  // The absolute value keeps the square root real should the second moment come out negative.
  const float s = std::sqrt(std::fabs(cm[1]));
  par(2) = s;
  if (s < ZCRIT) {
    if (unit != 0) {
      header(unit, WEIPEX_WARNING);
      rt::write(unit, "(5X,A,E10.4)", "Constant time series, Standard deviation :", s);
      rt::write(unit, "(5X,A)", "No statistical processing performed");
      rt::write(unit, "(5X,A)", "Sample max reported");
    }
    ISTAT = WEIPEX_CONSTANT;
    return;
  }
  float sd = 0.0f;
  // Skewness and kurtosis of the parent go to PAR(3) and PAR(4); the standard deviation returned
  // here is not used, PAR(2) already holding it.
  MOMENTS_TO_SHAPE(cm[1], cm[2], cm[3], sd, par(3), par(4));

  // The maxima are taken about the parent mean; Y must have room for every maximum found.
  GLOBAL_MAXIMA(X, N, cm[0], NMAX, Y);
  if (NMAX < 4) {
    if (IMSG > 0) {
      header(IMSG, WEIPEX_WARNING);
      rt::write(IMSG, "(5X,A)", "Impossible time series data for statistical processing");
      rt::write(IMSG, "(5X,A,I5)", "Number of global max/min in time series..: ", NMAX);
      rt::write(IMSG, "(5X,A)", "Sample max reported");
    }
    ISTAT = WEIPEX_FEW_MAXIMA;
    return;
  }

  // Example: N = 3601 steps of 0.5 with 180 maxima give tm = 1800 / 180 = 10, so a duration of
  // 10800 holds 1080 maxima.
  const float tm = static_cast<float>(N - 1) * DT / static_cast<float>(NMAX);
  const int next = maxima_in_duration(DUR, tm);
  const Detail detail{N, DT, NMAX, tm, PAR_, MAXS_, DUR, next};
  if (next < 2) {
    if (IMSG > 0) {
      header(IMSG, WEIPEX_ERROR);
      detail_block_1(IMSG, detail);
    }
    ISTAT = WEIPEX_SHORT_DURATION;
    return;
  }

  // Six moments are needed here because W3MCOV also uses the fourth to sixth for the moment
  // covariance.
  CENTRAL_MOMENTS(Y, NMAX, 6, cm);
  MOMENTS_TO_SHAPE(cm[1], cm[2], cm[3], maxs(2), maxs(3), maxs(4));
  maxs(1) = cm[0];
  if (IPRT >= WeipexDetail::DETAIL_BLOCKS && IMSG > 0) detail_block_1(IMSG, detail);

  float a = 0.0f, b = 0.0f, c = 0.0f;
  std::array<float, 9> wcov{};
  int st = 0;
  W3MCOV(cm, NMAX, a, b, c, wcov, IMSG, st);
  if (st != 0) {
    if (unit != 0) {
      header(unit, WEIPEX_WARNING);
      rt::write(unit, "(5X,A)", "Weibull Fit failed");
      rt::write(unit, "(5X,A)", "No statistical processing performed");
      rt::write(unit, "(5X,A)", "Sample max reported");
    }
    ISTAT = WEIPEX_FIT_FAILED;
    return;
  }
  wpar(1) = a;
  wpar(2) = b;
  wpar(3) = c;
  float un = 0.0f, an = 0.0f;
  WEIBULL_LARGEST_OF_N(a, b, c, next, un, an);
  // K selects the expected extreme with its standard error, or the PERC quantile with no standard
  // error.
  if (K == WeipexEstimate::EXPECTED_EXTREME) {
    XEXT = GUMBEL_MEAN(an, un);
    SE = EXTREME_STANDARD_ERROR(b, c, wcov, next);
  } else {
    XEXT = GUMBEL_QUANTILE(an, un, PERC);
    SE = 0.0f;
  }
  if (IPRT >= WeipexDetail::DETAIL_BLOCKS && IMSG > 0) {
    rt::write(IMSG, "(5X,A,E15.6)", "Weibull location parameter (A) ..................: ", a);
    rt::write(IMSG, "(5X,A,E15.6)", "Weibull scale    parameter (B) ..................: ", b);
    rt::write(IMSG, "(5X,A,E15.6)", "Weibull shape    parameter (c) ..................: ", c);
    if (K == WeipexEstimate::EXPECTED_EXTREME) {
      const rt::Mat<const float> w(std::span<const float>(wcov), 3);
      rt::write(IMSG, "(5X,A,E15.6)", "WCOV(1,1)  - var(A)   ...........................: ", w(1, 1));
      rt::write(IMSG, "(5X,A,E15.6)", "WCOV(1,2)  - cov(A,B) ...........................: ", w(1, 2));
      rt::write(IMSG, "(5X,A,E15.6)", "WCOV(1,3)  - cov(A,C) ...........................: ", w(1, 3));
      rt::write(IMSG, "(5X,A,E15.6)", "WCOV(2,2)  - var(B)   ...........................: ", w(2, 2));
      rt::write(IMSG, "(5X,A,E15.6)", "WCOV(2,3)  - cov(B,C) ...........................: ", w(2, 3));
      rt::write(IMSG, "(5X,A,E15.6)", "WCOV(3,3)  - var(C)   ...........................: ", w(3, 3));
      rt::write(IMSG, "(5X,A,E15.6)", "Gumbel location parameter  (UN)..................: ", un);
      rt::write(IMSG, "(5X,A,E15.6)", "Gumbel scale    parameter  (AN)..................: ", an);
      rt::write(IMSG, "(5X,A,E15.6)", "Expected extreme value ..........................: ", XEXT);
      rt::write(IMSG, "(5X,A,E15.6)", "Standard error ..................................: ", SE);
    } else {
      rt::write(IMSG, "(5X,A,E15.6)", "Fractile level in Gumbel distribution ...........: ", PERC);
      rt::write(IMSG, "(5X,A,E15.6)", "Extreme value ...................................: ", XEXT);
      rt::write(IMSG, "(5X,A,E15.6)", "Gumbel location parameter  (UN)..................: ", un);
      rt::write(IMSG, "(5X,A,E15.6)", "Gumbel scale    parameter  (AN)..................: ", an);
    }
  }
  ISTAT = WEIPEX_DONE;
}
