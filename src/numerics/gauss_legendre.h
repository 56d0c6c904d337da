// gauss_legendre.h - points and weights of the Gauss-Legendre quadrature
// rules of order 2 to 64 on the interval -1 .. 1.
//
// Every point and weight is the exact value of the rule rounded to the
// nearest single-precision number and widened unchanged to double: the
// program integrates with these values, not with the double-precision rule.
// The points stand in a fixed array order (negative point of a pair first,
// by increasing magnitude, the centre point 0 first for an odd order; the
// orders 6, 7 and 9 have orders of their own, see gauss_legendre.cpp), and
// each weight stands beside its point.
#pragma once

#include <span>

// Clamps N into 2 .. 64 (stored back into N) and writes the points of that
// order into X(1..N) and their weights into W(1..N); elements behind them
// keep their contents. X and W must hold at least the clamped order.
void GAUSS_LEGENDRE_TABLE(int& N, std::span<double> X, std::span<double> W);
