// stress_histograms.h - class counts of a list of values (the stress ranges
// counted for one hot spot): equal-width classes between the smallest and
// the largest value, or class limits that the caller gives.
//
// X(1..N) single precision; NCLASS >= 1 classes; LIMITS(1..NCLASS+1)
// ascending, class j from LIMITS(j) up to LIMITS(j+1); COUNTS(1..NCLASS).
// Neither routine allocates or keeps state.  NCLASS below 1 writes nothing.
#pragma once

#include <span>

// Equal classes of width W = (XMAX - XMIN) / NCLASS from XMIN (the limits
// LIMITS(j) = (j - 1) * W + XMIN, LIMITS(NCLASS+1) = XMAX exactly); value x
// goes to class trunc((x - XMIN) / W) + 1, at most NCLASS, so the largest
// value is in the last class.  When |XMAX| * 1e-6 > |XMAX - XMIN| (equal
// non-zero values) the span is widened to 0.9 XMIN .. 1.1 XMAX.  For N < 2
// both extremes are X(1) (0 when X is empty); N <= 0 leaves every count 0.
// When the span is still empty (all values 0) every limit is that value
// and every value is counted in class 1.
void HISTOGRAM_AUTO(std::span<const float> X, int N, int NCLASS, std::span<float> LIMITS, std::span<int> COUNTS);

// Counts into the given limits: x <= LIMITS(1) in class 1, x >= LIMITS(NCLASS+1)
// in class NCLASS, otherwise the class j with LIMITS(j) <= x < LIMITS(j+1)
// (a value on an inner limit LIMITS(m) goes to class m).  Nothing is lost.
void HISTOGRAM_COUNT(std::span<const float> X, int N, int NCLASS, std::span<const float> LIMITS,
                     std::span<int> COUNTS);
