// extreme_value_estimation.h - the statistical extreme of a sampled response
// series (WEIPEX): the global maxima between crossings of the mean, a
// 3-parameter Weibull distribution fitted to them by the method of moments
// (W3M) with the covariance of its parameters (W3MCOV), and the Gumbel
// asymptote of the largest of the maxima expected in a duration, giving a
// percentile of the extreme or its expected value with a standard error.
//
// Everything is single precision.  Weibull: F(x) = 1 - exp(-((x - A)/B)^C)
// for x > A (location A, scale B, shape C).  Gumbel asymptote of the largest
// of N: location UN, inverse spread AN.  WCOV(3, 3) is column-major in the
// order (A, B, C).
#pragma once

#include <span>

// WEIPEX statuses.
inline constexpr int WEIPEX_DONE = 0;               // estimate made
inline constexpr int WEIPEX_IMPOSSIBLE = -11;       // N < 2, DT <= 0 (or a percentile outside (0, 1))
inline constexpr int WEIPEX_CONSTANT = 1;           // standard deviation below ZCRIT
inline constexpr int WEIPEX_FEW_MAXIMA = 2;         // fewer than 4 global maxima
inline constexpr int WEIPEX_SHORT_DURATION = -1;    // fewer than 2 maxima expected in DUR
inline constexpr int WEIPEX_FIT_FAILED = 3;         // moment fit or its covariance failed

// K of WEIPEX: the estimate of the extreme.
struct WeipexEstimate {
  enum : int { EXPECTED_EXTREME = 1, PERCENTILE = 2 };
};
// IPRT of WEIPEX: whether the detail blocks go with the messages.
struct WeipexDetail {
  enum : int { NO_DETAIL = 0, DETAIL_BLOCKS = 1 };
};

// The extreme XEXT of the series X(N) sampled at DT over the duration DUR.
// K EXPECTED_EXTREME: the expected extreme with its standard error SE; any
// other K (PERCENTILE): the percentile PERC (non-exceedance probability,
// 0 < PERC < 1) of the extreme and SE = 0.  Y(N) receives the global maxima
// (NMAX of them); PAR(4) and MAXS(4) the mean, standard deviation, skewness
// and kurtosis of X and of the maxima; WPAR(3) the Weibull parameters A, B,
// C.  IMSG > 0: messages to unit IMSG, and with IPRT DETAIL_BLOCKS (or more)
// the detail blocks too; IMSG < 0: only the messages of statuses -11, 1 and
// 3, to unit -IMSG; 0: silent.  Every status but 0 and -11 leaves XEXT at
// the sample maximum; -11 leaves it 0.
void WEIPEX(int N, std::span<const float> X, std::span<float> Y, int K, float PERC, float DT, float DUR, float& XEXT,
            float& SE, int& NMAX, std::span<float> PAR, std::span<float> MAXS, std::span<float> WPAR, int IPRT,
            float ZCRIT, int IMSG, int& ISTAT);

// Y(1..NMAX) = the largest value of every complete excursion of X(N) above
// LEVEL, in series order.  A crossing at i (2 <= i <= N) is
// (X(i-1) - LEVEL) (X(i) - LEVEL) <= 0; samples before the first crossing
// and the excursion that no crossing closes are ignored.
void GLOBAL_MAXIMA(std::span<const float> X, int N, float LEVEL, int& NMAX, std::span<float> Y);

// The Weibull parameters whose mean, variance and third central moment are
// MEAN, VAR and M3 (shape C in (0.3, 75]).  ISTAT 0, or -1 (messages to
// IMSG when IMSG > 0).
void W3M(float MEAN, float VAR, float M3, float& A, float& B, float& C, int IMSG, int& ISTAT);

// W3M on CM(1..3) = (mean, variance, third central moment) of a sample of
// N, and the covariance WCOV(3, 3) of A, B, C from the covariance of the
// moment estimators (CM(2..6) = m2 .. m6) and finite differences of W3M.
// ISTAT 0, or -1.
void W3MCOV(std::span<const float> CM, int N, float& A, float& B, float& C, std::span<float> WCOV, int IMSG,
            int& ISTAT);

// UN = A + B L^(1/C), AN = L^((C - 1)/C) C / B with L = ln N; N < 2 gives
// UN = A and AN = 0.
void WEIBULL_LARGEST_OF_N(float A, float B, float C, int N, float& UN, float& AN);

// Delta-method standard error of the expected extreme A + B L^(1/C)
// (1 + 0.57722/(C L)), L = ln N, with the parameter covariance WCOV(3, 3);
// 0 for N < 2 or a non-positive variance.
float EXTREME_STANDARD_ERROR(float B, float C, std::span<const float> WCOV, int N);

// UN - ln(-ln P)/AN; 0 outside 0 < P < 1 or for AN <= 0.
float GUMBEL_QUANTILE(float AN, float UN, float P);
// UN + 0.577216/AN; 0 for AN <= 0.
float GUMBEL_MEAN(float AN, float UN);
