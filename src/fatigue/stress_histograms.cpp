// stress_histograms.cpp - class counts of a list of values in equal classes
// between its extremes or in given class limits (see stress_histograms.h).
#include "fatigue/stress_histograms.h"

#include <cmath>
#include <cstddef>

#include "frame/shared_helpers.h"
#include "numerics/array_helpers.h"
#include "runtime/runtime.h"

namespace {

// A count cut to the size of the array it describes.
int usable(int n, std::size_t size) {
  if (n <= 0) return n;
  return static_cast<std::size_t>(n) > size ? static_cast<int>(size) : n;
}

}  // namespace

void HISTOGRAM_AUTO(std::span<const float> X, int N, int NCLASS, std::span<float> LIMITS, std::span<int> COUNTS) {
  if (NCLASS < 1) return;
  N = usable(N, X.size());
  const rt::Vec<const float> x(X);
  const rt::Vec<float> limits(LIMITS);
  const rt::Vec<int> counts(COUNTS);

  float xmin = X.empty() ? 0.0f : x(1);
  float xmax = xmin;
  if (N >= 2) {
    int imin = 0;
    int imax = 0;
    ARRAY_MIN_MAX_INDEX(X, N, xmin, imin, xmax, imax);
  }
  // Equal (non-zero) values: a span of 20 % around them.
  if (std::fabs(xmax) * 1.0e-6f > std::fabs(xmax - xmin)) {
    xmax = xmax * 1.1f;
    xmin = xmin * 0.9f;
  }
  const float width = (xmax - xmin) / static_cast<float>(NCLASS);
  for (int j = 1; j <= NCLASS; ++j) {
    counts(j) = 0;
    limits(j) = static_cast<float>(j - 1) * width + xmin;
  }
  limits(NCLASS + 1) = xmax;

  for (int i = 1; i <= N; ++i) {
    const float q = (x(i) - xmin) / width;
    int j = 1;
    // A quotient that is not a number (all values zero, so the span is
    // empty) or below 0 counts in the first class; one at or above NCLASS
    // in the last.
    if (q >= static_cast<float>(NCLASS)) {
      j = NCLASS;
    } else if (q >= 0.0f) {
      j = static_cast<int>(q) + 1;
    }
    counts(j) = counts(j) + 1;
  }
}

void HISTOGRAM_COUNT(std::span<const float> X, int N, int NCLASS, std::span<const float> LIMITS,
                     std::span<int> COUNTS) {
  if (NCLASS < 1) return;
  N = usable(N, X.size());
  const rt::Vec<const float> x(X);
  const rt::Vec<const float> limits(LIMITS);
  const rt::Vec<int> counts(COUNTS);
  for (int j = 1; j <= NCLASS; ++j) counts(j) = 0;
  for (int i = 1; i <= N; ++i) {
    int j = 0;
    if (x(i) <= limits(1)) {
      j = 1;
    } else if (x(i) >= limits(NCLASS + 1)) {
      j = NCLASS;
    } else {
      TABLE_LOCATE(LIMITS, NCLASS + 1, x(i), j);
      // Only limits that are not ascending can put j outside the classes.
      if (j < 1) j = 1;
      if (j > NCLASS) j = NCLASS;
    }
    counts(j) = counts(j) + 1;
  }
}
