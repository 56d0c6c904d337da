// shared_helpers.h - small helpers that every part of the program calls: the
// FOLDER prefix of topic file names, the interval search in a monotone
// table (single precision, or any ordered type), the double-precision degree conversions (with the
// factors of the single-precision pi) and equally spaced values.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "frame/run_control.h"

// A file name in its name field: NAME without trailing blanks, blank-padded
// to WIDTH characters; a longer name is kept whole.  File names are never
// cut: a cut name would open, or create, another file than the one meant.
std::string NAME_FIELD(std::string_view name, std::size_t width = RUN_NAME_LENGTH);

// FILE (a name field, 200 characters) becomes the trimmed FOLDER path of
// RUN_CONTROL and the trimmed FILE joined by exactly one "/" (a "/" or "\"
// that ends the folder or begins the name is not doubled); the result is
// blank-padded to FILE's size, and a longer one is kept whole.  Unchanged
// when FOLDER or FILE is blank.
void ADD_FOLDER_PATH(std::string& file);

// Bisection in the table XX(1..N): J in 0..N with X between XX(J) and
// XX(J+1).  Ascending when XX(N) > XX(1): J = 0 below XX(1), N at or above
// XX(N), else the largest J with XX(J) <= X.  Otherwise (descending or
// constant): J = 0 above XX(1), N at or below XX(N), else the largest J with
// XX(J) >= X.  A NaN X gives N.  N < 1 gives 0; N beyond XX.size() stops at
// its end.
void TABLE_LOCATE(std::span<const float> xx, int n, float x, int& j);

// The search of TABLE_LOCATE on a table of any ordered type (the numerics
// search double-precision and integer tables with it): returns J.
template <class T>
int table_locate(std::span<const T> xx, int n, T x) {
  const int m = static_cast<int>(std::min<long long>(n, static_cast<long long>(xx.size())));
  if (m < 1) return 0;
  const bool ascending = xx[static_cast<std::size_t>(m - 1)] > xx[0];
  int lo = 0;
  int hi = m + 1;
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    const T v = xx[static_cast<std::size_t>(mid - 1)];
    if (ascending ? (v > x) : (x > v)) {
      hi = mid;
    } else {
      lo = mid;
    }
  }
  return lo;
}

// A * 0.017453293005625408 (pi of single precision over 180).
double DEG_TO_RAD_R8(double a);
// A * 57.29577791868205 (180 over pi of single precision).
double RAD_TO_DEG_R8(double a);

// X(i) = (i - 1) * H + A, H = (B - A) / (N - 1), i - 1 and N - 1 converted to
// single precision before use; X untouched when N < 2.  Values beyond
// X.size() are not written.
void LINSPACE_R8(double a, double b, int n, std::span<double> x);
