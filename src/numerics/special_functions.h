// special_functions.h - the logarithm of the gamma function (six-term
// Lanczos series), the Pegasus root finder driven by reverse communication,
// area and moments of a tabulated or functional density curve, and the
// least-squares straight line.
#pragma once

#include <span>

// ln Gamma(X) for X > 0, computed in double precision from the widened
// argument and rounded to single precision.
float LOG_GAMMA(float x);

// One step of the Pegasus method (modified regula falsi) for f(x) = 0.
// A search: set XA, XB, FA = f(XA), FB = f(XB), ITER = 1; call; IFLAG 1:
// X is the root; IFLAG -1: no root (error report on IPRINT when IPRINT > 0);
// IFLAG 0: set FX = f(X), ITER = ITER + 1 and call again with the same
// variables.  MI is the iteration limit, XTOL the tolerance on the step,
// XBTOL that on a stalled step, FTOL that on |f|.  IPRT 1 or 2 traces the
// search on IPRINT (when IPRINT > 0).  The step measures and the bracket
// flag of the search in progress are kept between calls: one search at a
// time.  Equal function values at the two points, where the next secant
// point would be undefined, end the search as a failure.
void PEGAS(int iter, int mi, float& xa, float& xb, float& fa, float& fb, float& x, float fx, float xtol, float xbtol,
           float ftol, int iprt, int iprint, int& iflag);

// Area and moments of the density Y(X) tabulated at N >= 2 points, with the
// trapezoid weights w(1) = (X(2) - X(1))/2, w(N) = (X(N) - X(N-1))/2 and
// w(i) = (X(i+1) - X(i-1))/2, sums in double precision:
// AREA = sum w Y, XMEAN = sum w Y X, Mk = sum w Y (X - XMEAN)^k (not divided
// by AREA).  All outputs 0 for N < 2.
void CURVE_MOMENTS_TABLE(std::span<const float> x, std::span<const float> y, int n, float& area, float& xmean,
                         float& m2, float& m3, float& m4);
// The same weights: AREA and the raw moments Mk = sum w Y X^k, k = 1..4.
void CURVE_MOMENTS_TABLE_B(std::span<const float> x, std::span<const float> y, int n, float& area, float& m1,
                           float& m2, float& m3, float& m4);
// CURVE_MOMENTS_TABLE, then MOMENTS_TO_SHAPE on M2, M3, M4.
void CURVE_MOMENTS_TABLE_C(std::span<const float> x, std::span<const float> y, int n, float& area, float& xmean,
                           float& std_dev, float& skew, float& kurt);

// A density F(x, P): P is handed to F unchanged.
using CurveDensity = float (*)(float x, void* p);

// The moments of CURVE_MOMENTS_TABLE for the density F on A..B, by the
// three-point Gauss-Legendre rule on each of N equal sub-intervals: a first
// pass for AREA and XMEAN, a second for the central moments.  All five 0
// for N < 1.
void CURVE_MOMENTS_FUNCTION(CurveDensity f, void* p, float a, float b, int n, float& area, float& xmean, float& m2,
                            float& m3, float& m4);
// CURVE_MOMENTS_FUNCTION, then MOMENTS_TO_SHAPE.
void CURVE_MOMENTS_FUNCTION_B(CurveDensity f, void* p, float a, float b, int n, float& area, float& xmean,
                              float& std_dev, float& skew, float& kurt);

// Least-squares line Y = ICEPT + SLOPE X in single precision, with the
// residual variance (divisor N - 2) and the correlation coefficient.  N < 2
// gives four zeros; N = 2 a residual variance of 0.
void LINE_FIT(int n, std::span<const float> x, std::span<const float> y, float& slope, float& icept, float& varres,
              float& corr);
