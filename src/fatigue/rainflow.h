// rainflow.h - rainflow counting of a sequence of turning points into full
// stress cycles: the three methods that the fatigue input's CYCLE COUNTING
// METHOD chooses, the four-point variant that also records the cycle means,
// and the passes they are made of.
//
// Method codes: 1 the three-point rule on the sequence rearranged to start
// and end at its largest point; 2 the three-point rule with a moving start
// point, the points passed over at the start processed again after the end;
// 3 (and every other code) the four-point rule, then the residue doubled and
// counted again.  Every cycle is one full cycle: no half cycles are made;
// what a method leaves over is processed again or dropped.
//
// Ranges SR(1..NR) are absolute differences of two points, in the order of
// extraction; means SM(1..NR) are half the sum of the cycle's two points.
// NR never exceeds the number of points, so output arrays of that size
// suffice.  RAINFLOW_COUNT and RAINFLOW_4POINT give no cycle for three or
// fewer points.  A count larger than the array is cut to the array's size.
//
// Methods 1 and 2 keep their unresolved points on a stack, method 3 its
// live sequence and doubled residue in work arrays; these live for the run
// and grow as a call needs them (so the routines are not reentrant; the
// program calls them from one thread).  Methods 1 and 3 close the
// sequence on itself alike: where its last point meets its first again,
// two extremes of the same kind give way to the more extreme one (the
// last point when they are equal), and a peak and a valley that would not
// alternate are both dropped.  Method 1 then counts the closed sequence
// from its largest point (the first of equal ones) round to it again, so
// that for alternating turning points all three methods give the same
// cycles, in their own orders.
#pragma once

#include <span>

// Counts TP(1..NTP) with the method METHOD.
void RAINFLOW_COUNT(int METHOD, std::span<const float> TP, int NTP, std::span<float> SR, int& NR);
// Method 3 recording ranges and means.
void RAINFLOW_4POINT(std::span<const float> TP, int NTP, std::span<float> SR, std::span<float> SM, int& NR);

// The methods by themselves: 3 (NR = 0 for N <= 3), 2 (NR = 0 for N <= 2)
// and 1 (NR = 0 for N <= 2).
void RAINFLOW_COUNT_4POINT(std::span<const float> X, int N, std::span<float> SR, int& NR);
void RAINFLOW_RESIDUE(std::span<const float> X, int N, std::span<float> SR, int& NR);
void RAINFLOW_COUNT_FROM_MAX(std::span<const float> X, int N, std::span<float> SR, int& NR);

// The three-point stack pass on X in its own order; what stays on the stack
// is dropped.
void RANGE_PAIR_3POINT(std::span<const float> X, int N, std::span<float> SR, int& NR);
// One four-point pass on X in place: afterwards X(1..N) holds the residue in
// order and N its length.
void RANGE_PAIR_4POINT(std::span<float> X, int& N, std::span<float> SR, int& NR);
// The same recording ranges and means.
void RAINFLOW_4POINT_SIMPLE(std::span<float> X, int& N, std::span<float> SR, std::span<float> SM, int& NR);
