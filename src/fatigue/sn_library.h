// sn_library.h - SN_LIBRARY, the fatigue capacity of the run: up to 100
// named SN curves, each a chain of up to 10 straight segments in log-log
// space, with an optional cut-off and thickness correction.
// READ_SN_LIBRARY fills it (appending to what it holds); afterwards it is
// read-only.
//
// Segment i of curve j is N = a_i / S^m_i (one cycle of range S does the
// damage S^m_i / a_i), stored in P(3i-2, j) = a_i, P(3i-1, j) = m_i,
// P(3i, j) = S_i, the range at which segment i ends and segment i+1 begins.
// The segments run from high ranges (1) to low ranges (KSN).  Values beyond
// 3 * KSN are not used.
#pragma once

#include <span>
#include <string>

#include "runtime/runtime.h"

inline constexpr int MAX_SN_CURVES = 100;
inline constexpr int MAX_SN_SEGMENTS = 10;
inline constexpr int SN_PARAMETERS = 30;  // 3 per segment
inline constexpr int SN_ID_LENGTH = 80;

struct SnLibrary {
  int CURVE_COUNT = 0;  // curves read
  // (j) the identifier line of curve j as read (left-adjusted, case kept), 80 characters
  rt::Array1<std::string> CURVE_ID = rt::Array1<std::string>(MAX_SN_CURVES, std::string(SN_ID_LENGTH, ' '));
  // KSN(j): the segments of curve j, 1 .. 10; one is a linear curve, two a
  // bi-linear one, more a piece-wise linear one.
  enum : int { LINEAR_CURVE = 1, BILINEAR_CURVE = 2 };
  rt::Array1<int> KSN = rt::Array1<int>(MAX_SN_CURVES);
  // CUT_OFF(j): whether ranges below the last segment's start do no damage.
  enum : int { NO_CUT_OFF = 0, CUT_OFF_APPLIED = 1 };
  rt::Array1<int> CUT_OFF = rt::Array1<int>(MAX_SN_CURVES);
  // THICKNESS_FLAG(j): whether the thickness correction applies.
  enum : int { NO_THICKNESS_CORRECTION = 0, THICKNESS_CORRECTED = 1 };
  rt::Array1<int> THICKNESS_FLAG = rt::Array1<int>(MAX_SN_CURVES);
  rt::Array2<float> TREF_K = rt::Array2<float>(2, MAX_SN_CURVES);   // (1, j) Tref, (2, j) k; 1 and 0 when not applied
  rt::Array2<float> P = rt::Array2<float>(SN_PARAMETERS, MAX_SN_CURVES);  // (1 .. 30, j) segment parameters
  // Where the curves were read, for the messages that refuse a damage
  // derived from a curve: the FOLDER-prefixed name of the library file and
  // (j) the line of curve j's log10(a), slopes and cycles.
  std::string INPUT_FILE;
  rt::Array1<int> VALUES_LINE = rt::Array1<int>(MAX_SN_CURVES);
};
extern SnLibrary SN_LIBRARY;

// The 30 parameters of curve J (1 .. MAX_SN_CURVES), as the damage kernels
// and PRINT_SN_CURVE take them.
std::span<const float> SN_CURVE_PARAMETERS(int J);
