// gumbel_distribution.h - the Gumbel (type I largest) distribution with
// location U and scale parameter ALPHA, F(x) = exp(-exp(-ALPHA (x - U))):
// density, distribution, reduced variate and moments, the largest of N, and
// its estimators from moments, plotting positions, a least-squares fit on
// probability levels (GLIEST), maximum likelihood and Lieblein's best linear
// unbiased estimate, with the standard error of an extreme estimate.
//
// Single precision.  Mean U + 0.577216/ALPHA, standard deviation
// 1.28255/ALPHA; some estimators use 0.57722 as their tables say.  Reduced
// variates of n plotting positions: y_i = -ln(-ln(i/(n+1))), with mean YBAR
// and SY = sqrt(sum(y_i^2)/n - YBAR^2).  Where a scale would be divided by
// zero (ALPHA, a standard deviation or SY not positive) the routines give
// 0 for the scale-dependent result instead, as stated per routine.
#pragma once

#include <span>

// ALPHA e exp(-e), e = exp(-ALPHA (X - U)); 0 where e overflows.
float GUMBEL_PDF(float ALPHA, float U, float X);
float GUMBEL_CDF(float ALPHA, float U, float X);
// -ln(-ln P); 0 outside 0 < P < 1.
float GUMBEL_REDUCED_VARIATE(float P);
// 1.28255/ALPHA; 0 for ALPHA <= 0.
float GUMBEL_STD(float ALPHA);
// MEAN = 0.577216/ALPHA + U, STD = 1.28255/ALPHA, SKEW = 1.13955,
// KURT = 5.4 (ALPHA <= 0: MEAN = U, STD = 0).
void GUMBEL_STATS(float ALPHA, float U, float& MEAN, float& STD, float& SKEW, float& KURT);
// The largest of N: UN = ln(N)/ALPHA + U, ALPHAN = ALPHA (N < 1 or
// ALPHA <= 0: UN = U).
void GUMBEL_FOR_N(float U, float ALPHA, int N, float& UN, float& ALPHAN);
// ALPHA = 1.28255/STD, U = MEAN - 0.57722/ALPHA (STD <= 0: ALPHA = 0,
// U = MEAN).
void GUMBEL_FROM_MOMENTS(float MEAN, float STD, float& ALPHA, float& U);
// SY and YBAR of the reduced variates of N plotting positions (0 for N < 1).
void REDUCED_VARIATE_STATS(int N, float& SY, float& YBAR);
// ALPHA = SY/STD, U = MEAN - YBAR/ALPHA (STD <= 0 or SY <= 0: ALPHA = 0,
// U = MEAN).
void GUMBEL_FROM_PLOTTING_POSITIONS(float MEAN, float STD, int N, float& ALPHA, float& U);
// Least-squares line of the reduced variates of the probability levels
// P(N) (replaced by their reduced variates) over X(N): ALPHA = slope,
// U = -intercept/slope.  ISTAT 0, or -1 with "** Error in routine GLIEST **"
// on IMSG (when IMSG > 0) for a level outside (0, 1) (P is then unchanged)
// or a line without slope.
void GLIEST(std::span<const float> X, std::span<float> P, int N, float& ALPHA, float& U, int IMSG, int& ISTAT);
// Maximum-likelihood fit from the start value ALPHA (> 0): the fixed-point
// iteration ALPHA' = S0/(XBAR S0 - S1), S0 = sum exp(-ALPHA x),
// S1 = sum x exp(-ALPHA x), up to a change of at most 1e-5 ALPHA', a growing
// change from the 11th iteration on, or 50 iterations; then
// U = -ln(S0/N)/ALPHA with S0 the last iteration's sum (taken with the
// ALPHA before the one returned).  The sums are taken with x - XM about the
// sample minimum XM (and XBAR - XM), so that they neither under- nor
// overflow for a sample far from 0; the shift returns in U as XM times the
// ratio of the two ALPHAs.  An iteration without a positive finite ALPHA'
// stops with the last ALPHA; N < 1 or a start value <= 0 leaves ALPHA and
// sets U = 0.
void GUMBEL_ML_FIT(std::span<const float> X, int N, float& ALPHA, float& U);
// MODE of GUMBEL_STANDARD_ERROR: K from the reduced variates of the
// plotting positions of N, or from the distribution's own moments.
struct GumbelErrorBasis {
  enum : int { PLOTTING_POSITIONS = 1, DISTRIBUTION_MOMENTS = 2 };
};
// STD sqrt((1 + 1.13955 K + 1.1 K^2)/N) with K = (ln NT + 0.57722 - YBAR)/SY
// (MODE PLOTTING_POSITIONS, YBAR and SY of the reduced variates of N
// plotting positions) or K = ln NT/1.28255 (any other MODE); 0 for N < 1,
// NT < 1 or SY <= 0.
float GUMBEL_STANDARD_ERROR(float STD, int N, int NT, int MODE);
// Lieblein's estimate of U and ALPHA from X(N), N >= 2, split in its order
// into sub-samples of 2 to 6 values (ALPHA = 0 when the sample has no
// spread; N < 2: U = X(1) or 0, ALPHA = 0).
void LIEBLEIN_FIT(std::span<const float> X, int N, float& U, float& ALPHA);
// Location and scale coefficients AW(NS), BW(NS) of Lieblein's estimator for
// an ascending sub-sample of NS = 2 .. 6 values (zeros for other NS).
void LIEBLEIN_COEFFICIENTS(int NS, std::span<float> AW, std::span<float> BW);
