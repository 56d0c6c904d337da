// stress_series.h - small routines on one single-precision series of equally
// spaced samples (a stress series): up-crossings of a level and the spans and
// segments between them, peaks, turning points, the removal of repeated and
// nearly repeated samples, standardisation and guarded reciprocals.
//
// A series is X(1..N), 1-based, in time order.  Every routine accepts any N
// (a count below the short cases gives the empty result stated below; a
// count larger than the array is cut to the array's size).  Output arrays
// are the caller's: room for N values (the segment routines N - 1).
//
// Definitions shared by the family:
//   up-crossing of LEVEL between i and i+1: X(i) < LEVEL < X(i+1), both
//     strict (a sample on the level hides the crossing); its index is i+1.
//   peak: a maximum inside the series, one sample or a flat top of equal
//     samples X(i..j), 2 <= i <= j <= N-1, with X(i-1) < X(i) and
//     X(j+1) < X(j); a flat top counts once, so there is at least one
//     peak between two up-crossings of any level.
//   turning point: 2 <= i <= N-1 with (X(i) - X(i-1)) * (X(i+1) - X(i)) < 0,
//     the product in single precision (a zero slope makes none).
#pragma once

#include <span>

// Number of up-crossings of LEVEL; 0 for N < 2.
int COUNT_UPCROSSINGS(std::span<const float> X, int N, float LEVEL);

// sqrt(1 - (A/B)^2) when the radicand is above 0, else 0 (also for B = 0).
float SQRT_ONE_MINUS_RATIO2(float A, float B);

// IDX(1..NIDX) = the indices of all up-crossings of LEVEL, increasing.
void CROSSING_INDICES(std::span<const float> X, int N, float LEVEL, std::span<int> IDX, int& NIDX);

// Index of the first (FIRST) and last (LAST) up-crossing and their number
// NCROSS; without any up-crossing (always for N < 2) NCROSS = 0, FIRST = 2
// and LAST = N.
void CROSSING_SPAN(std::span<const float> X, int N, float LEVEL, int& FIRST, int& LAST, int& NCROSS);

// The segments X(k(j)..k(j+1)), j = 1..m-1, between successive up-crossing
// indices k(1) < ... < k(m) (both ends included): NSEG = m - 1 (0 for
// m <= 1), SMAX(j) the segment's maximum, SR(j) its maximum minus minimum.
void SEGMENT_MAXIMA(std::span<const float> X, int N, float LEVEL, int& NSEG, std::span<float> SMAX);
void SEGMENT_RANGES(std::span<const float> X, int N, float LEVEL, int& NSEG, std::span<float> SR);

// X(i) = (X(i) - XMEAN) / XSTD, i = 1..N; nothing for N <= 0.  A zero
// XSTD (a constant series) only subtracts XMEAN, so no value becomes
// infinite or NaN.
void STANDARDISE(std::span<float> X, int N, float XMEAN, float XSTD);

// P(1..NP) = the peak values in order; NP = 0 for N < 3.
void PEAK_VALUES(std::span<const float> X, int N, int& NP, std::span<float> P);
// The number of peaks (0 for N < 3).
int COUNT_PEAKS(std::span<const float> X, int N);

// Thins X in place: keeps X(1), then every sample that differs from the
// last kept one by more than |max - min| * 1e-6; N becomes the number kept
// (X and N untouched when nothing is dropped, and for N <= 2).
void REMOVE_NEAR_DUPLICATES(std::span<float> X, int& N);
// The same; KEPT(k) receives the index in the series as passed of the k-th
// value kept (KEPT needs room for N values; KEPT(i) = i when nothing is
// dropped).
void REMOVE_NEAR_DUPLICATES(std::span<float> X, int& N, std::span<int> KEPT);

// 1/x for x above the single-precision value just below 1e-32, else 1e32
// (so zero and negative values give 1e32).
void RECIPROCAL_ARRAY(std::span<float> X, int N);
float SAFE_RECIPROCAL(float X);

// TP(1..NTP) = the interior turning points X(i), i = 2..N-1, in order;
// NTP = 0 for N < 3.
void TURNING_POINTS_INNER(std::span<const float> X, int N, std::span<float> TP, int& NTP);
// X(1), the interior turning points, X(N); NTP = 0 for N < 3.  TP needs
// room for N values.
void TURNING_POINTS_ENDS(std::span<const float> X, int N, std::span<float> TP, int& NTP);
// Turning points of the series about its single-precision mean, after
// exactly equal neighbours (a plateau) have been merged into one point;
// the values are about the mean.  NTP = 0 for N <= 2 or when fewer than
// three distinct points remain.
void TURNING_POINTS(std::span<const float> X, int N, std::span<float> TP, int& NTP);
// The same in the series' own values (no mean removed).
void TURNING_POINTS_RAW(std::span<const float> X, int N, std::span<float> TP, int& NTP);
