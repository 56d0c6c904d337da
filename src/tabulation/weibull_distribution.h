// weibull_distribution.h - the 3-parameter Weibull distribution (location
// A, scale B, shape C) and the distribution of the largest of N Weibull
// variables: distribution, exceedance and density functions, quantiles,
// moments, the expected and characteristic largest values, and the moments
// of the tabulated density of the largest.
//
// F(x) = 1 - exp(-((x - A)/B)^C) and f(x) = (C/B) ((x - A)/B)^(C-1)
// exp(-((x - A)/B)^C) for x > A; F = f = 0 for x <= A.  Gk stands for
// exp(LOG_GAMMA(1 + k/C)).  Single precision unless the name ends in _R8.
// Outside their domain (x <= A, a probability outside (0, 1), B <= 0,
// C <= 0, N < 1) the functions return 0 (1 for an exceedance probability).
#pragma once

float WEIBULL_CDF(float A, float B, float C, float X);
double WEIBULL_CDF_R8(double A, double B, double C, double X);
// 1 - F(X) = exp(-((X - A)/B)^C); 1 for X <= A.
float WEIBULL_EXCEEDANCE(float A, float B, float C, float X);
double WEIBULL_EXCEEDANCE_R8(double A, double B, double C, double X);
float WEIBULL_PDF(float A, float B, float C, float X);
double WEIBULL_PDF_R8(double A, double B, double C, double X);
// A + B G1.
float WEIBULL_MEAN(float A, float B, float C);
// B sqrt(G2 - G1^2).
float WEIBULL_STD(float B, float C);
// (G3 - 3 G1 G2 + 2 G1^3) / (G2 - G1^2)^(3/2).
float WEIBULL_SKEWNESS(float C);
// (G4 - 4 G1 G3 + 6 G1^2 G2 - 3 G1^4) / (G2 - G1^2)^2.
float WEIBULL_KURTOSIS(float C);
// A + B (-ln(1 - P))^(1/C) for 0 < P < 1.
float WEIBULL_QUANTILE(float A, float B, float C, float P);
double WEIBULL_QUANTILE_R8(double A, double B, double C, double P);
// A + B (-ln Q)^(1/C) for the exceedance probability 0 < Q < 1.
double WEIBULL_EXCEEDANCE_QUANTILE_R8(double A, double B, double C, double Q);

// ---- largest of N ------------------------------------------------------------
// F(X)^N.
float WEIBULL_MAX_CDF(float A, float B, float C, int N, float X);
// The quantile of F at P^(1/N).
float WEIBULL_MAX_QUANTILE(float A, float B, float C, int N, float P);
// f(X) for N = 1, N f(X) F(X)^(N-1) for N >= 2.
float WEIBULL_MAX_PDF(float A, float B, float C, int N, float X);
// The quantile of F at 1 - 1/N.
float WEIBULL_CHARACTERISTIC_LARGEST(float A, float B, float C, int N);
// UN + 0.577216/AN (WEIBULL_LARGEST_OF_N) for N >= 2; A + B G1 for N = 1.
float EXPECTED_LARGEST(float A, float B, float C, int N);
// N >= 2: MEAN = UN + 0.577216/AN, STD = 1.28255/AN; N = 1: the Weibull
// mean and standard deviation; N < 1: both 0.
void LARGEST_MEAN_STD(float A, float B, float C, int N, float& MEAN, float& STD);
// The density of the largest of N tabulated on 1500 equidistant points from
// A to the mean plus 15 standard deviations (of the Gumbel asymptote for
// N >= 2, of the Weibull distribution for N <= 1), and the area and moments
// of the table (CURVE_MOMENTS_TABLE_C).
void LARGEST_DISTRIBUTION(int N, float A, float B, float C, float& AREA, float& MEAN, float& STD, float& SKEW,
                          float& KURT);
