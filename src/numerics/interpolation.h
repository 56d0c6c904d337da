// interpolation.h - straight-line interpolation, chord slopes, interval
// search in monotone tables (double precision and integer), table
// interpolation with linear extrapolation, inverse interpolation in a
// two-dimensional table, a running trapezoidal integral, and equidistant
// points and class midpoints.
//
// Every real*4 routine rounds each operation to single precision, every
// real*8 routine computes in double precision.  A table is monotone; its
// direction is taken from its two end entries (ascending when the last
// entry is above the first, otherwise descending).  Counts larger than an
// array are cut to the array's size, so nothing outside an array is read or
// written.
#pragma once

#include <span>

// ((X2 - X) * Y1 + (X - X1) * Y2) / (X2 - X1); X outside X1..X2 extrapolates.
float LINEAR_INTERPOLATE(float x1, float y1, float x2, float y2, float x);
double LINEAR_INTERPOLATE_R8(double x1, double y1, double x2, double y2, double x);

// (Y2 - Y1) / (X2 - X1).
float LINE_SLOPE(float x1, float y1, float x2, float y2);
double LINE_SLOPE_R8(double x1, double y1, double x2, double y2);

// Bisection in XX(1..N): J in 0..N, the rules of TABLE_LOCATE (frame
// helpers) in double precision.  N < 1 gives J = 0.
void TABLE_LOCATE_R8(std::span<const double> xx, int n, double x, int& j);
// The same on integers; ascending when IA(1) < IA(N).
void TABLE_LOCATE_INT(std::span<const int> ia, int n, int k, int& j);

// Y = the table YT(XT) at X: one entry gives YT(1) for every X; otherwise
// the straight line of the segment that holds X, the first segment below
// the table and the last one at or beyond its end.  An empty table (N < 1)
// gives Y = 0.
void TABLE_INTERPOLATE_R8(std::span<const double> xt, std::span<const double> yt, int n, double x, double& y);
// Single-precision twin: N = 2 uses the one segment without a search.
void TABLE_INTERPOLATE(std::span<const float> xt, std::span<const float> yt, int n, float x, float& y);

// For each point i = 1..NP: the column pair of TAB(NX, NY) that brackets
// PY(i) in SY, in each of the two columns the SX value at which the column
// reaches PX(i), then the straight line between the two in SY at PY(i).
// With NY = 1 the one column gives the value; NY < 1 or NX < 1 give 0.
void TABLE2D_INTERPOLATE(int nx, int ny, std::span<const double> tab, std::span<const double> sy,
                         std::span<const double> sx, int np, std::span<const double> px,
                         std::span<const double> py, std::span<double> v);

// S(k) = trapezoidal integral of Y over X(1)..X(k+1), k = 1..N-1: the
// doubled running sum halved for each output.  Nothing for N < 2.
void CUMULATIVE_TRAPEZOID_R8(std::span<const double> x, std::span<const double> y, int n, std::span<double> s);

// N equidistant points from A: h = (B - A) / (N - 1), X(i) = (i - 1) * h + A.
// Nothing for N < 2.
void LINSPACE(float a, float b, int n, std::span<float> x);
// X(i) = A + (i - 1) * H; nothing for N < 1.
void LINSPACE_STEP(float a, float h, int n, std::span<float> x);
void LINSPACE_STEP_R8(double a, double h, int n, std::span<double> x);
// Midpoints of N equal classes from A to B: X(i) = A + (i - 0.5) * (B - A) / N.
void CLASS_MIDPOINTS(float a, float b, int n, std::span<float> x);
void CLASS_MIDPOINTS_R8(double a, double b, int n, std::span<double> x);

// LINSPACE with a status: ISTAT 0, or -1 and an error report on IPRINT for
// NP < 2 (X untouched).
void EDPAR(float a, float b, int np, std::span<float> x, int iprint, int& istat);
// CLASS_MIDPOINTS with a status: ISTAT 0, or -1 and an error report on
// IPRINT for NP < 1 (X untouched).
void EDMPAR(float a, float b, int np, std::span<float> x, int iprint, int& istat);
