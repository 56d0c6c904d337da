// stress_series.cpp - level crossings, segments, peaks, turning points,
// near-duplicate removal, standardisation and guarded reciprocals of one
// single-precision series (see stress_series.h).
#include "fatigue/stress_series.h"

#include <cmath>
#include <cstddef>
#include <vector>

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

// The up-crossing indices of LEVEL in X(1..n) into K(1..m).
int collect_upcrossings(const rt::Vec<const float>& x, int n, float level, std::vector<int>& k) {
  int m = 0;
  for (int i = 1; i <= n - 1; ++i) {
    if (is_upcrossing(x(i), x(i + 1), level)) k[static_cast<std::size_t>(m++)] = i + 1;
  }
  return m;
}

// The segments between successive up-crossings; per segment
// `store(j, segment, count)` with the segment X(k(j)..k(j+1)).
template <class Store>
void for_each_segment(std::span<const float> x_, int n, float level, int& nseg, Store store) {
  nseg = 0;
  n = usable(n, x_.size());
  if (n <= 1) return;
  const rt::Vec<const float> x(x_);
  std::vector<int> k(static_cast<std::size_t>(n));
  const int m = collect_upcrossings(x, n, level, k);
  if (m <= 1) return;
  nseg = m - 1;
  for (int j = 1; j <= nseg; ++j) {
    const int first = k[static_cast<std::size_t>(j - 1)];
    const int last = k[static_cast<std::size_t>(j)];
    store(j, x_.subspan(static_cast<std::size_t>(first - 1)), last - first + 1);
  }
}

// The turning points of v(1..n) after exact repeats are merged: the first
// value and every value that differs from the last kept one are kept (in
// `kept`, room for n values); TP receives the interior turning points.
void turning_points_of_distinct(const rt::Vec<const float>& v, int n, std::vector<float>& kept, std::span<float> tp_,
                                int& ntp) {
  ntp = 0;
  int nk = 1;
  kept[0] = v(1);
  for (int i = 2; i <= n; ++i) {
    if (v(i) != kept[static_cast<std::size_t>(nk - 1)]) kept[static_cast<std::size_t>(nk++)] = v(i);
  }
  if (nk < 3) return;
  const rt::Vec<const float> k(kept.data(), static_cast<std::size_t>(nk));
  const rt::Vec<float> tp(tp_);
  for (int i = 2; i <= nk - 1; ++i) {
    if (is_turning_point(k, i)) tp(++ntp) = k(i);
  }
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

void PEAK_VALUES(std::span<const float> X, int N, int& NP, std::span<float> P) {
  NP = 0;
  N = usable(N, X.size());
  if (N < 3) return;
  const rt::Vec<const float> x(X);
  const rt::Vec<float> p(P);
  for (int i = 2; i <= N - 1; ++i) {
    if (x(i) > x(i - 1) && x(i) > x(i + 1)) p(++NP) = x(i);
  }
}

int COUNT_PEAKS(std::span<const float> X, int N) {
  N = usable(N, X.size());
  if (N < 3) return 0;
  const rt::Vec<const float> x(X);
  int count = 0;
  for (int i = 2; i <= N - 1; ++i) {
    if (x(i) > x(i - 1) && x(i) > x(i + 1)) ++count;
  }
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
  const rt::Vec<const float> x(X);
  const float mean = ARRAY_MEAN(X, N);
  std::vector<float> centred(static_cast<std::size_t>(N));
  for (int i = 1; i <= N; ++i) centred[static_cast<std::size_t>(i - 1)] = x(i) - mean;
  std::vector<float> kept(static_cast<std::size_t>(N));
  turning_points_of_distinct(rt::Vec<const float>(centred.data(), centred.size()), N, kept, TP, NTP);
}

void TURNING_POINTS_RAW(std::span<const float> X, int N, std::span<float> TP, int& NTP) {
  NTP = 0;
  N = usable(N, X.size());
  if (N <= 2) return;
  std::vector<float> kept(static_cast<std::size_t>(N));
  turning_points_of_distinct(rt::Vec<const float>(X), N, kept, TP, NTP);
}
