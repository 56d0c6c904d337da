// sn_curve_listing.cpp - PRINT_SN_CURVE: the listing block of one SN curve.
#include "fatigue/sn_curve_listing.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <string_view>

#include "fatigue/sn_library.h"
#include "runtime/runtime.h"

namespace {

constexpr std::string_view LABEL_A = "a ......................................: ";
constexpr std::string_view LABEL_LOG_A = "Log(a) .................................: ";
constexpr std::string_view LABEL_M = "m ......................................: ";

float par(std::span<const float> p, int k) {
  return static_cast<std::size_t>(k) <= p.size() ? p[static_cast<std::size_t>(k - 1)] : 0.0f;
}

void value_line(int iprint, std::string_view label, float v) { rt::write(iprint, "(5X,A,E12.6)", label, v); }

// The number of cycles a * S^(-m) at the end S of a segment, single
// precision, and whether the listing can show it.
float cycles_at(float a, float s, float m) { return a * std::pow(s, -m); }
bool listable(float n) { return std::isfinite(n) && std::fabs(n) < 9.9999999e12f; }

// A number of cycles a * S^(-m), single precision, rounded to the nearest
// whole number (halves away from zero), as a 64-bit integer: the segment
// ends of a curve reach 1e12 cycles (the reader's bound), beyond 2^31.  The
// field is 12 columns, grown to 13 for a count that the single-precision
// rounding carries just past 1e12.
void cycles_line(int iprint, std::string_view label, float a, float s, float m) {
  const float n = cycles_at(a, s, m);
  if (listable(n)) {
    const long long v = std::llround(n);
    rt::write(iprint, v > 999999999999LL ? "(5X,A,I13)" : "(5X,A,I12)", label, v);
  } else {
    // No integer form: the field of a number too large for it (asterisks,
    // which the runtime counts as a number it could not write).
    rt::write(iprint, "(5X,A,I12)", label, std::numeric_limits<long long>::min());
  }
}

// a, log10(a) and m of one segment, after the labels LA, LLOG, LM.
void segment_lines(int iprint, std::string_view la, std::string_view llog, std::string_view lm, float a, float m) {
  value_line(iprint, la, a);
  value_line(iprint, llog, std::log10(a));
  value_line(iprint, lm, m);
}

void change_of_slope(int iprint, float a, float m, float s) {
  cycles_line(iprint, "N  - No of cycles at change in slope....: ", a, s, m);
  value_line(iprint, "Sn - Stress range at change in slope....: ", s);
}

}  // namespace

void PRINT_SN_CURVE(std::span<const float> P, int ICUT, int KSN, const std::string& ID, int IPRINT) {
  if (KSN <= 0) return;
  std::string type = KSN == SnLibrary::LINEAR_CURVE      ? "Linear"
                     : KSN == SnLibrary::BILINEAR_CURVE ? "Bi-linear"
                                                        : "Pice-wise linear";
  if (ICUT == SnLibrary::CUT_OFF_APPLIED) type += " with cut off";

  rt::write(IPRINT, "(A)", "");
  rt::write(IPRINT, "(A)", "");
  rt::write(IPRINT, "(5X,A)", "Fatigue capacity data");
  rt::write(IPRINT, "(5X,A)", "---------------------");
  rt::write(IPRINT, "(A)", "");
  rt::write(IPRINT, "(5X,A,A)", "SN curve identifier.....................: ", rt::fit(ID, 40));
  rt::write(IPRINT, "(5X,A,A)", "SN curve type...........................: ", type);

  if (KSN == SnLibrary::LINEAR_CURVE) {
    segment_lines(IPRINT, LABEL_A, LABEL_LOG_A, LABEL_M, par(P, 1), par(P, 2));
  } else if (KSN == SnLibrary::BILINEAR_CURVE) {
    segment_lines(IPRINT, "a1 .....................................: ", "Log(a1).................................: ",
                  "m1......................................: ", par(P, 1), par(P, 2));
    change_of_slope(IPRINT, par(P, 1), par(P, 2), par(P, 3));
    segment_lines(IPRINT, "a2 .....................................: ", "Log(a2).................................: ",
                  "m2......................................: ", par(P, 4), par(P, 5));
  } else {
    for (int i = 1; i <= KSN; ++i) {
      rt::write(IPRINT, "(A)", "");
      rt::write(IPRINT, "(5X,A,I3)", "SN curve line segment no ...............: ", i);
      segment_lines(IPRINT, LABEL_A, LABEL_LOG_A, LABEL_M, par(P, 3 * i - 2), par(P, 3 * i - 1));
      if (i < KSN) change_of_slope(IPRINT, par(P, 3 * i - 2), par(P, 3 * i - 1), par(P, 3 * i));
    }
  }
  if (ICUT == SnLibrary::CUT_OFF_APPLIED) {
    // Ranges below the end of the last damaging segment do no damage: the
    // cut-off is the end of segment KSN - 1 (of segment 1 for one segment).
    // A single segment that marks the cut-off itself ends at no range
    // (S = 0): nothing is cut off and no number of cycles ends it.
    const int i = KSN > SnLibrary::LINEAR_CURVE ? KSN - 1 : 1;
    const float a = par(P, 3 * i - 2), m = par(P, 3 * i - 1), s = par(P, 3 * i);
    if (s > 0.0f) cycles_line(IPRINT, "N  - No of cycles at cut-off............: ", a, s, m);
    value_line(IPRINT, "Sc - Stress range cut-off...............: ", s);
  }
}

int SN_UNLISTED_SEGMENT_END(std::span<const float> P, int ICUT, int KSN) {
  // The ends the block prints: those of segments 1 .. KSN - 1 (a change of
  // slope, the last of them also a cut-off), or of the one segment of a
  // linear curve cut off at its end.
  const int last = KSN > SnLibrary::LINEAR_CURVE ? KSN - 1 : (ICUT == SnLibrary::CUT_OFF_APPLIED ? 1 : 0);
  for (int i = 1; i <= last; ++i) {
    const float s = par(P, 3 * i);
    if (s > 0.0f && !listable(cycles_at(par(P, 3 * i - 2), s, par(P, 3 * i - 1)))) return i;
  }
  return 0;
}
