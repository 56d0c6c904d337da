// response_statistics.cpp - statistics of a response or stress series in
// double precision and their listing lines (see response_statistics.h).
#include "fatigue/response_statistics.h"

#include <cmath>
#include <cstddef>

#include "numerics/array_helpers.h"
#include "runtime/runtime.h"

// The mean is summed in double, and the standard deviation uses the N-1 divisor; for X = 1, 3 the
// mean is 2, the squares sum to 2 and the deviation is sqrt(2) = 1.414. A single value gives 0,
// and N <= 0 returns the default statistics.
ResponseStats RESPONSE_STATISTICS(std::span<const float> X, int N) {
  ResponseStats s;
  if (N > static_cast<int>(X.size())) N = static_cast<int>(X.size());
  if (N <= 0) return s;
  double sum = 0.0;
  for (int i = 0; i < N; ++i) sum = sum + static_cast<double>(X[static_cast<std::size_t>(i)]);
  s.mean = static_cast<float>(sum / static_cast<double>(N));
  double squares = 0.0;
  for (int i = 0; i < N; ++i) {
    // The deviations are taken from the mean already rounded to float, so they match the mean that
    // is reported.
    const double d = static_cast<double>(s.mean) - static_cast<double>(X[static_cast<std::size_t>(i)]);
    squares = squares + d * d;
  }
  s.std_dev = N >= 2 ? static_cast<float>(std::sqrt(squares / static_cast<double>(N - 1))) : 0.0f;
  int imin = 0, imax = 0;
  // Only the extreme values are kept; their indices are discarded.
  ARRAY_MIN_MAX_INDEX(X, N, s.min, imin, s.max, imax);
  return s;
}

void PRINT_RESPONSE_STATS(const ResponseStats& S, int IUNIT) {
  rt::write(IUNIT, "(5X,A,E12.6)", "Mean value....................: ", S.mean);
  rt::write(IUNIT, "(5X,A,E12.6)", "Standard deviation............: ", S.std_dev);
  rt::write(IUNIT, "(5X,A,E12.6)", "Min value.....................: ", S.min);
  rt::write(IUNIT, "(5X,A,E12.6)", "Max value.....................: ", S.max);
}
