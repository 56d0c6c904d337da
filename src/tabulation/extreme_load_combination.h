// extreme_load_combination.h - the extreme load combination: for the
// selected extreme load cases, the smallest and largest resultant curvature
// reached in each of 100 tension classes over all extreme conditions
// (class envelope), drawn against the cross-section capacity curves in
// "extreme_loading.plo" (working directory, unit 83), one plot per load
// case: NU capacity curves (allowable curvature over effective tension)
// and the minimum and maximum curvature envelopes over the class centres.
#pragma once

#include <span>
#include "frame/unit_numbers.h"

inline constexpr int EXTREME_CLASS_COUNT = 100;       // tension classes per load case

// NSEL load cases SEL(1..NSEL) (numbers of EXTREME_INPUT's load cases), in
// plot order.  Reads every condition's pair twice (units 82 and 81): first
// for the tension range of each load case, then for the envelopes.  ISTAT
// 0, or -1 after "** Error in routine EXTREME_LOAD_COMBINATION **" and one
// message line on IPRINT; the plot file is then not written.  The resultant
// curvature is taken in single precision (RESULTANT_CURVATURE); one beyond
// the single-precision range fails with
// "Resultant curvature that is not a finite number" and the lines of
// NON_FINITE_SAMPLE_LINES.  NSEL < 1: nothing is done, ISTAT 0.
void EXTREME_LOAD_COMBINATION(int NSEL, std::span<const int> SEL, int IPRINT, int& ISTAT);

// Accumulates the N points (X(i), Y(i)) into NC classes of X with the
// ascending limits XLIM(1..NC+1): per class the smallest YMIN and largest
// YMAX ordinate and the count NCNT.  The class of x is the last limit at or
// below x, the top limit and values above it belonging to class NC, values
// below XLIM(1) to class 1.  Classes that a step from one point to the next
// jumps over receive the ordinate of the straight line between the two
// points at their centre (in single precision, or in double precision where
// the single-precision products overflow).  Nothing happens for N < 1 or
// NC < 1.
void CLASS_ENVELOPE(std::span<const float> X, std::span<const float> Y, int N, int NC, std::span<const float> XLIM,
                    std::span<float> YMIN, std::span<float> YMAX, std::span<int> NCNT);
