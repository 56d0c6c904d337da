// sn_curve_listing.h - PRINT_SN_CURVE writes the listing block of one SN
// curve: its identifier and type, and per segment a, log10(a) and m with the
// change of slope (number of cycles and stress range) and the cut-off.
#pragma once

#include <span>
#include <string>

// P the curve's 30 parameters, ICUT its cut-off flag, KSN its segment count,
// ID its identifier (80 characters; the first 40 are printed), IPRINT the
// listing unit.  Nothing is written for KSN <= 0.  A number of cycles is
// printed as a whole number (64-bit) in 12 columns, 13 for one just past
// 1e12; the reader bounds the segment ends by 1e12 cycles.  The cut-off of
// a curve with ICUT = 1 is the range below which no damage is done: the end
// of segment KSN - 1 (of segment 1 for a one-segment curve), with its
// number of cycles; a one-segment curve whose own segment marks the cut-off
// ends at the range 0 and has no number of cycles there (no line).
void PRINT_SN_CURVE(std::span<const float> P, int ICUT, int KSN, const std::string& ID, int IPRINT);

// The segment of the curve whose end PRINT_SN_CURVE cannot show as a
// number of cycles: the first i whose count a_i S_i^(-m_i) at its end S_i
// > 0 is not finite or has more than 13 digits (a slope so steep that S_i
// rounds towards 1 in single precision, which moves the end far beyond the
// cycles given); 0 when every count the block prints can be shown.
int SN_UNLISTED_SEGMENT_END(std::span<const float> P, int ICUT, int KSN);
