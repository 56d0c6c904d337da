// stress_series.cpp - level crossings, segments, peaks, turning points,
// near-duplicate removal, standardisation and guarded reciprocals of one
// single-precision series (see stress_series.h).
#include "fatigue/stress_series.h"

#include <cmath>
#include <cstddef>

#include "numerics/array_helpers.h"
#include "numerics/statistics.h"
#include "runtime/runtime.h"

namespace {

// A count cut to the size of the array it describes.
int usable(int n, std::size_t size) {
  if (n <= 0) return n;
  return static_cast<std::size_t>(n) > size ? static_cast<int>(size) : n;
}

bool is_upcrossing(float a, float b, float level) { return a < level && level < b; }

// Interior point i of v is a turning point: the slopes on its two sides,
// multiplied in single precision, have opposite signs.
bool is_turning_point(const rt::Vec<const float>& v, int i) {
  const float before = v(i) - v(i - 1);
  const float after = v(i + 1) - v(i);
  return before * after < 0.0f;
}

// The segments between successive up-crossings, found in one scan as the
// crossings come; per segment `store(j, segment, count)` with the segment
// X(k(j)..k(j+1)), k(j) the index of the j-th up-crossing.
template <class Store>
void for_each_segment(std::span<const float> x_, int n, float level, int& nseg, Store store) {
  nseg = 0;
  n = usable(n, x_.size());
  if (n <= 1) return;
  const rt::Vec<const float> x(x_);
  int first = 0;  // index of the last up-crossing, 0 before the first
  for (int i = 1; i <= n - 1; ++i) {
    if (!is_upcrossing(x(i), x(i + 1), level)) continue;
    const int last = i + 1;
    if (first > 0) {
      ++nseg;
      store(nseg, x_.subspan(static_cast<std::size_t>(first - 1)), last - first + 1);
    }
    first = last;
  }
}

// The turning points of v(1), ..., v(n) (n >= 3, v(i) the value of sample
// i) after exact repeats are merged, in one pass: a value is kept when it
// differs from the last kept one, and each kept value but the first and
// the last is a turning point when the slopes on its two sides, multiplied
// in single precision, are of opposite signs.  TP(1..NTP) receives them in
// order (at most TP.size() of them).
template <class Value>
void turning_points_of_distinct(int n, Value v, std::span<float> tp, int& ntp) {
  ntp = 0;
  const float first = v(1);
  int i = 2;
  while (i <= n && v(i) == first) ++i;
  if (i > n) return;
  float last = v(i);            // the last kept value
  float before = last - first;  // the slope into it
  const std::size_t room = tp.size();
  std::size_t count = 0;
  for (++i; i <= n; ++i) {
    const float value = v(i);
    if (value == last) continue;  // a repeat of the last kept value
    const float after = value - last;
    if (count < room) tp[count] = last;  // kept as a turning point when the count moves on
    count += before * after < 0.0f ? 1 : 0;
    last = value;
    before = after;
  }
  ntp = static_cast<int>(count < room ? count : room);
}

// The single-precision limit below which a reciprocal is replaced by 1e32:
// the largest float below 1e-32 (9.99999950273831e-33).
constexpr float RECIPROCAL_FLOOR = 9.99999950273831e-33f;
constexpr float RECIPROCAL_CEILING = 1.0e32f;

}  // namespace

int COUNT_UPCROSSINGS(std::span<const float> X, int N, float LEVEL) {
  N = usable(N, X.size());
  if (N < 2) return 0;
  const rt::Vec<const float> x(X);
  int count = 0;
  for (int i = 1; i <= N - 1; ++i) {
    if (is_upcrossing(x(i), x(i + 1), LEVEL)) ++count;
  }
  return count;
}

float SQRT_ONE_MINUS_RATIO2(float A, float B) {
  if (B == 0.0f) return 0.0f;
  const float r = A / B;
  const float v = 1.0f - r * r;
  return v > 0.0f ? std::sqrt(v) : 0.0f;
}

void CROSSING_INDICES(std::span<const float> X, int N, float LEVEL, std::span<int> IDX, int& NIDX) {
  NIDX = 0;
  N = usable(N, X.size());
  if (N < 2) return;
  const rt::Vec<const float> x(X);
  const rt::Vec<int> idx(IDX);
  for (int i = 1; i <= N - 1; ++i) {
    if (is_upcrossing(x(i), x(i + 1), LEVEL)) idx(++NIDX) = i + 1;
  }
}

void CROSSING_SPAN(std::span<const float> X, int N, float LEVEL, int& FIRST, int& LAST, int& NCROSS) {
  const int n = usable(N, X.size());
  NCROSS = 0;
  FIRST = 2;
  LAST = n;
  if (n < 2) return;
  const rt::Vec<const float> x(X);
  for (int i = 1; i <= n - 1; ++i) {
    if (!is_upcrossing(x(i), x(i + 1), LEVEL)) continue;
    if (NCROSS == 0) FIRST = i + 1;
    LAST = i + 1;
    ++NCROSS;
  }
}

void SEGMENT_MAXIMA(std::span<const float> X, int N, float LEVEL, int& NSEG, std::span<float> SMAX) {
  const rt::Vec<float> smax(SMAX);
  for_each_segment(X, N, LEVEL, NSEG, [&](int j, std::span<const float> seg, int count) {
    float xmax = 0.0f;
    ARRAY_MAX(seg, count, xmax);
    smax(j) = xmax;
  });
}

void SEGMENT_RANGES(std::span<const float> X, int N, float LEVEL, int& NSEG, std::span<float> SR) {
  const rt::Vec<float> sr(SR);
  for_each_segment(X, N, LEVEL, NSEG, [&](int j, std::span<const float> seg, int count) {
    float xmin = 0.0f;
    float xmax = 0.0f;
    ARRAY_MIN_MAX(seg, count, xmin, xmax);
    sr(j) = xmax - xmin;
  });
}

void STANDARDISE(std::span<float> X, int N, float XMEAN, float XSTD) {
  N = usable(N, X.size());
  if (N <= 0) return;
  const rt::Vec<float> x(X);
  if (XSTD == 0.0f) {
    for (int i = 1; i <= N; ++i) x(i) = x(i) - XMEAN;
    return;
  }
  for (int i = 1; i <= N; ++i) x(i) = (x(i) - XMEAN) / XSTD;
}

namespace {

// The peaks of X(1..N) in order, `found(value)` for each: a run of equal
// samples X(i..j), 2 <= i <= j <= N-1, with X(i-1) below it and X(j+1)
// below it is one peak, a single sample (i = j) or a flat top alike.
template <class Found>
void for_each_peak(std::span<const float> X, int N, Found found) {
  N = usable(N, X.size());
  if (N < 3) return;
  const rt::Vec<const float> x(X);
  int i = 2;
  while (i <= N - 1) {
    if (!(x(i) > x(i - 1))) {
      ++i;
      continue;
    }
    int j = i;
    while (j < N && x(j + 1) == x(i)) ++j;
    if (j < N && x(j + 1) < x(i)) found(x(i));
    i = j + 1;
  }
}

}  // namespace

void PEAK_VALUES(std::span<const float> X, int N, int& NP, std::span<float> P) {
  NP = 0;
  const rt::Vec<float> p(P);
  for_each_peak(X, N, [&](float v) { p(++NP) = v; });
}

int COUNT_PEAKS(std::span<const float> X, int N) {
  int count = 0;
  for_each_peak(X, N, [&](float) { ++count; });
  return count;
}

void REMOVE_NEAR_DUPLICATES(std::span<float> X, int& N) { REMOVE_NEAR_DUPLICATES(X, N, {}); }

void REMOVE_NEAR_DUPLICATES(std::span<float> X, int& N, std::span<int> KEPT) {
  const int n = usable(N, X.size());
  const bool indices = !KEPT.empty();
  for (int i = 1; indices && i <= n && static_cast<std::size_t>(i) <= KEPT.size(); ++i) KEPT[static_cast<std::size_t>(i - 1)] = i;
  if (n <= 2) return;
  const rt::Vec<float> x(X);
  float xmin = 0.0f;
  float xmax = 0.0f;
  int imin = 0;
  int imax = 0;
  ARRAY_MIN_MAX_INDEX(X, n, xmin, imin, xmax, imax);
  const float tol = std::fabs(xmax - xmin) * 1.0e-6f;
  // Kept values are moved to the front as they are found; the write index
  // never passes the read index, so the scan reads original samples only.
  int kept = 1;
  for (int i = 2; i <= n; ++i) {
    if (std::fabs(x(i) - x(kept)) > tol) {
      ++kept;
      x(kept) = x(i);
      if (indices && static_cast<std::size_t>(kept) <= KEPT.size()) KEPT[static_cast<std::size_t>(kept - 1)] = i;
    }
  }
  if (kept < n) N = kept;
}

void RECIPROCAL_ARRAY(std::span<float> X, int N) {
  N = usable(N, X.size());
  const rt::Vec<float> x(X);
  for (int i = 1; i <= N; ++i) x(i) = SAFE_RECIPROCAL(x(i));
}

float SAFE_RECIPROCAL(float X) { return X > RECIPROCAL_FLOOR ? 1.0f / X : RECIPROCAL_CEILING; }

void TURNING_POINTS_INNER(std::span<const float> X, int N, std::span<float> TP, int& NTP) {
  NTP = 0;
  N = usable(N, X.size());
  if (N < 3) return;
  const rt::Vec<const float> x(X);
  const rt::Vec<float> tp(TP);
  for (int i = 2; i <= N - 1; ++i) {
    if (is_turning_point(x, i)) tp(++NTP) = x(i);
  }
}

void TURNING_POINTS_ENDS(std::span<const float> X, int N, std::span<float> TP, int& NTP) {
  NTP = 0;
  N = usable(N, X.size());
  if (N < 3) return;
  const rt::Vec<const float> x(X);
  const rt::Vec<float> tp(TP);
  tp(++NTP) = x(1);
  for (int i = 2; i <= N - 1; ++i) {
    if (is_turning_point(x, i)) tp(++NTP) = x(i);
  }
  tp(++NTP) = x(N);
}

void TURNING_POINTS(std::span<const float> X, int N, std::span<float> TP, int& NTP) {
  NTP = 0;
  N = usable(N, X.size());
  if (N <= 2) return;
  const float mean = ARRAY_MEAN(X, N);
  const float* x = X.data();
  turning_points_of_distinct(N, [x, mean](int i) { return x[i - 1] - mean; }, TP, NTP);
}

void TURNING_POINTS_RAW(std::span<const float> X, int N, std::span<float> TP, int& NTP) {
  NTP = 0;
  N = usable(N, X.size());
  if (N <= 2) return;
  const float* x = X.data();
  turning_points_of_distinct(N, [x](int i) { return x[i - 1]; }, TP, NTP);
}
