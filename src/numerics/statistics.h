// statistics.h - sample statistics of single-precision series: mean,
// standard deviation, variance and covariance, central and raw moments,
// shape coefficients (standard deviation, skewness, kurtosis) from moments,
// conversions between raw and central moments, the covariance of moment
// estimators, and the printed summary of a series.
//
// Central moments mk = (1/N) sum (x - mean)^k and raw moments
// rk = (1/N) sum x^k have the divisor N; the sample variance and covariance
// the divisor N - 1.  Where a routine accumulates in double precision each
// value is widened before it enters the sum and the result is rounded to
// single precision when stored.  The kurtosis is the fourth standardised
// moment (3 for a normal distribution), not the excess.  Counts larger
// than an array are cut to the array's size.
#pragma once

#include <span>

// Mean summed and divided in single precision; 0 for N <= 0.
float ARRAY_MEAN(std::span<const float> x, int n);
float ARRAY_MEAN_B(std::span<const float> x, int n);

// Mean (double-precision sum) and standard deviation (divisor N - 1, 0 for
// N = 1; deviations from the single-precision mean and their squares summed
// in double precision, so any finite series has a finite deviation); both 0
// for N <= 0.
void MEAN_AND_STD(std::span<const float> x, int n, float& xstd, float& xmean);

// Highest order K: CM(1) = mean, CM(j) = mj, j = 2..K, in double precision;
// CM all 0 for N < 1, nothing for K < 1.  K is at most 20: a larger K is
// rejected with an error report on standard output and CM(1..K) = 0.
void CENTRAL_MOMENTS(std::span<const float> x, int n, int k, std::span<float> cm);

// STD = sqrt(VAR), SKEW = M3 / (sqrt(VAR) VAR), KURT = M4 / VAR^2; all three
// 0 for VAR <= 0.
void MOMENTS_TO_SHAPE(float var, float m3, float m4, float& std_dev, float& skew, float& kurt);
void MOMENTS_TO_SHAPE_R8(double var, double m3, double m4, double& std_dev, double& skew, double& kurt);

// Covariance of the estimators of (mean, m2, m3) from CM = (m2, m3, m4, m5,
// m6) and the sample size N; COV(3, 3) by columns.
void MOMENT_COVARIANCE_3(std::span<const float> cm, int n, std::span<float> cov);
// Covariance of the estimators of (mean, m2, m3, m4) from CM = (m2 .. m8);
// COV(4, 4) by columns.
void MOMENT_COVARIANCE_4(std::span<const float> cm, int n, std::span<float> cov);

// Four lines on IUNIT: mean, standard deviation, minimum and maximum, each
// after five blanks and a 32-character label, as E12.6.  An empty series
// prints 0 for all four.
void PRINT_SERIES_STATS(std::span<const float> x, int n, int iunit);

// Sample variance (divisor N - 1) in single precision; 0 for N <= 1.
float ARRAY_VARIANCE(std::span<const float> x, int n);
// Sample covariance (divisor N - 1) in single precision; 0 for N <= 1.
float ARRAY_COVARIANCE(std::span<const float> x, std::span<const float> y, int n);
// C(M, M) = sample covariance of the M columns of X(LD, M) over their first
// N rows, in single precision; 0 for N <= 1, nothing for M < 1.
void COVARIANCE_MATRIX(std::span<const float> x, int ld, int n, int m, std::span<float> c);

// Mean and m2, m3, m4 accumulated in double precision; all 0 for N <= 0.
void CENTRAL_MOMENTS_4(std::span<const float> x, int n, float& xmean, float& m2, float& m3, float& m4);
// CENTRAL_MOMENTS_4, then the shape coefficients of MOMENTS_TO_SHAPE.
void MEAN_STD_SKEW_KURT(std::span<const float> x, int n, float& xmean, float& std_dev, float& skew, float& kurt);
// mK in double precision; 0 for N <= 0 or K <= 1.
float CENTRAL_MOMENT_K(std::span<const float> x, int n, int k);
// RM(j) = rj, j = 1..K, in double precision; RM all 0 for N <= 0.  K is at
// most 20, as for CENTRAL_MOMENTS.
void RAW_MOMENTS(std::span<const float> x, int n, int k, std::span<float> rm);

// Central moments from raw moments.
void RAW_TO_CENTRAL_4(float r1, float r2, float r3, float r4, float& var, float& m3, float& m4);
void RAW_TO_CENTRAL_4_R8(double r1, double r2, double r3, double r4, double& var, double& m3, double& m4);
void RAW_TO_CENTRAL_6(float r1, float r2, float r3, float r4, float r5, float r6, float& m2, float& m3, float& m4,
                      float& m5, float& m6);
void RAW_TO_CENTRAL_6_R8(double r1, double r2, double r3, double r4, double r5, double r6, double& m2, double& m3,
                         double& m4, double& m5, double& m6);
// Shape coefficients from raw moments; all three 0 when R2 - R1^2 <= 0.
void RAW_TO_SHAPE(float r1, float r2, float r3, float r4, float& std_dev, float& skew, float& kurt);
void RAW_TO_SHAPE_R8(double r1, double r2, double r3, double r4, double& std_dev, double& skew, double& kurt);
// R2 = M2 / S^2, R3 = M3 / S^3, R4 = M4 / S^4.
void NORMALISE_MOMENTS(float s, float m2, float m3, float m4, float& r2, float& r3, float& r4);
