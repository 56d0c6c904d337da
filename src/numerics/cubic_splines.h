// cubic_splines.h - interpolating cubic splines through a table of points
// in single precision: the second derivatives at the table points (set-up),
// the spline value and slope at any abscissa, the equally spaced natural
// set-up, value and slope on one given interval, and the slope and
// curvature of a sampled curve.
//
// Abscissae ascend strictly; this is not checked.  An end slope above the
// single-precision 9.9e29 (callers pass 1e30) makes that end natural (second
// derivative 0); any other value, 9.9e29 itself included, is the prescribed
// first derivative at that end.  Counts larger than an array are cut to the
// array's size.
#pragma once

#include <span>

// Second derivatives Y2(1..N) of the spline through (X(i), Y(i)) with the
// end slopes YP1 and YPN.  One point gives Y2(1) = 0 (also with a
// prescribed slope, which one point cannot carry); nothing for N < 1.
void SPLINE_SETUP(std::span<const float> x, std::span<const float> y, int n, float yp1, float ypn,
                  std::span<float> y2);

// Spline value at X, the interval found by bisection; outside the table
// the cubic of the first or last interval extrapolates.  Y = 0 for N < 2.
void SPLINE_EVAL(std::span<const float> xa, std::span<const float> ya, std::span<const float> y2a, int n, float x,
                 float& y);

// Spline slope at X; 0 for N < 2 and for X outside XA(1)..XA(N).
void SPLINE_SLOPE(std::span<const float> xa, std::span<const float> ya, std::span<const float> y2a, int n, float x,
                  float& dydx);

// Second derivatives of the natural spline through points spaced H apart.
void SPLINE_SETUP_UNIFORM(float h, std::span<const float> y, int n, std::span<float> y2);

// Value and slope of the spline on the one interval XA(1)..XA(2), without
// search or range test.
float SPLINE_EVAL_BRACKET(std::span<const float> xa, std::span<const float> ya, std::span<const float> y2a, float x);
float SPLINE_SLOPE_BRACKET(std::span<const float> xa, std::span<const float> ya, std::span<const float> y2a, float x);

// Slope (chord from the neighbours) and curvature (THREE_POINT_CURVATURE)
// at every point of a sampled curve; at the ends the slope of the end
// segment and the curvature of the neighbouring inner point.  N of 1 or 2
// gives zeros; nothing for N < 1.
void CURVE_SLOPE_CURVATURE(std::span<const float> x, std::span<const float> y, int n, std::span<float> slope,
                           std::span<float> curv);

// Signed curvature at the middle point of the parabola through the three
// points, in the frame of the chord from the first to the third point.
float THREE_POINT_CURVATURE(float x1, float y1, float x2, float y2, float x3, float y3);
