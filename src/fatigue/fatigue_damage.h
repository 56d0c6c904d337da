// fatigue_damage.h - Miner damage of stress ranges against one SN curve of
// SN_LIBRARY: the damage of one cycle, the damage sum of a list of ranges,
// and the damage sum after a mean-stress correction of each range.
//
// A curve is passed as its cut-off flag ICUT, its segment count KSN (1 ..
// 10) and its 30 parameters P (SN_CURVE_PARAMETERS(j)): P(3i-2) = a_i,
// P(3i-1) = m_i, P(3i) = S_i.  The segment of a range S: the lower bound L
// is S_(KSN-1) for KSN >= 2, S_1 with ICUT = 1 or 0 otherwise for KSN = 1;
// below L the range does no damage with ICUT = 1 and belongs to the last
// segment otherwise; at or above L it belongs to the first segment i (1 ..
// KSN-1, or 1 for KSN = 1) with S >= S_i, and does no damage when there is
// none.  A range equal to a limit S_i belongs to segment i.  A negative
// range, a KSN outside 1 .. 10 or a P too short for KSN segments does no
// damage.  Ranges, means and results are single precision.
#pragma once

#include <span>

// The damage S^m_i / a_i of one cycle of range S (0 for a range without
// damage); the power is taken in single precision.
float SN_CYCLE_DAMAGE(int ICUT, int KSN, std::span<const float> P, float S);

// D = the damage sum of the ranges SR(1 .. NR): per segment the powers
// SR(j)^m_i (single precision, widened) are summed in double precision and
// divided by a_i; the last segment's sum counts only when KSN >= 2 and the
// curve is not cut off.  D = 0 for NR <= 0.  NR beyond SR.size() stops at
// its end.
void MINER_SUM(int ICUT, int KSN, std::span<const float> P, int NR, std::span<const float> SR, float& D);

// D = the sum of SN_CYCLE_DAMAGE(SR(j) / c_j) over the cycles j = 1 .. NR,
// summed in double precision, where c_j = 1 - r (METHOD 1 Goodman and 3
// Soderberg), 1 - r*r (METHOD 2 Gerber) or 1 (any other METHOD), r =
// SM(j) / SU, raised to at least 1e-6.  D = 0 for NR <= 0.  NR beyond the
// size of SR or SM stops at the shorter one.
void DAMAGE_SUM_MEAN_CORRECTED(int ICUT, int KSN, std::span<const float> P, int METHOD, float SU, int NR,
                               std::span<const float> SR, std::span<const float> SM, float& D);
