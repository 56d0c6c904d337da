// frequency_filter.cpp - low, high and band pass filters of a series through
// the FFT FOUR2: with mean removal and zero fill to a power of two, in place
// on a power-of-two block, and by two overlapping power-of-two blocks (see
// frequency_filter.h).
#include "fatigue/frequency_filter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "numerics/fft.h"
#include "numerics/statistics.h"
#include "runtime/runtime.h"

namespace {

constexpr int LOW_PASS = 1;
constexpr int HIGH_PASS = 2;
constexpr int BAND_PASS = 3;

// Powers of two above this are beyond the transform's reach.
constexpr int LARGEST_TRANSFORM = 1 << 30;

// A count cut to the size of the array it describes.
int usable(int n, std::size_t size) {
  if (n <= 0) return n;
  return static_cast<std::size_t>(n) > size ? static_cast<int>(size) : n;
}

// Nearest integer, halves away from zero.  A quotient beyond any bin is
// held at a billion bins (above every transform's last bin, so the rules
// below treat it as "beyond the Nyquist bin"); a quotient that is not a
// number (a zero period or time step) counts as bin 0.
int nearest_bin(float q) {
  if (std::isnan(q)) return 0;
  constexpr float limit = 1.0e9f;
  if (q > limit) return static_cast<int>(limit);
  if (q < -limit) return -static_cast<int>(limit);
  return static_cast<int>(std::lround(q));
}

bool is_power_of_two(int n) { return n >= 2 && (n & (n - 1)) == 0; }

// Steps of the filter on one block W(1..M+2) that holds M real values (M a
// power of two, checked by the caller): forward transform to the half
// spectrum, bins outside the pass band to zero, back to real values.  When
// the cut-off bins leave nothing to do, W is not touched.
void filter_block(std::span<float> w_, int m, float dt, float f1, float f2, int type) {
  const float df = 1.0f / (static_cast<float>(m) * dt);
  int v = nearest_bin(f2 / df) + 1;
  int j = nearest_bin(f1 / df) + 1;
  const int h = m / 2 + 1;  // bins 0 .. M/2
  bool filter = false;
  if (type == LOW_PASS) {
    filter = v > 1 && v < h;
  } else if (type == HIGH_PASS) {
    filter = j > 1 && v < h;
  } else if (type == BAND_PASS) {
    v = std::min(v, h);
    j = std::max(j, 1);
    filter = v >= j;
  }
  if (!filter) return;

  const int nn[1] = {m};
  FOUR2(w_, nn, 1, 1, 0);
  const rt::Vec<float> w(w_);
  // Bins lo .. hi (real and imaginary parts) to zero.
  const auto clear_bins = [&](int lo, int hi) {
    for (int k = lo; k <= hi; ++k) {
      w(2 * k + 1) = 0.0f;
      w(2 * k + 2) = 0.0f;
    }
  };
  // A high-pass cut-off at or beyond the Nyquist bin removes every bin (and
  // no more: the half spectrum ends there).
  if (type == HIGH_PASS || type == BAND_PASS) clear_bins(0, std::min(j - 1, m / 2));
  if (type == LOW_PASS || type == BAND_PASS) clear_bins(v - 1, m / 2);
  FOUR2(w_, nn, 1, -1, -1);
}

// The in-place filter of a block X(1..n) whose store holds x.size() values:
// a length that FOUR2 cannot take is left to FOUR2 to report, and the block
// is then left unchanged.
void filter_block_checked(std::span<float> x, int n, float dt, float f1, float f2, int type) {
  if (n <= 0) return;
  if (!is_power_of_two(n) || x.size() < static_cast<std::size_t>(n) + 2) {
    const int nn[1] = {n};
    FOUR2(x, nn, 1, 1, 0);  // reports the length and changes nothing
    return;
  }
  filter_block(x, n, dt, f1, f2, type);
}

}  // namespace

void TIME_SERIES_FILTER(std::span<float> X, int N, float DT, float T, float T1, float T2, int TYPE) {
  N = usable(N, X.size());
  if (N <= 2) return;
  float f1 = 0.0f;
  float f2 = 0.0f;
  if (TYPE == LOW_PASS) {
    f2 = 1.0f / T;
  } else if (TYPE == HIGH_PASS) {
    f1 = 1.0f / T;
  } else if (TYPE == BAND_PASS) {
    f1 = 1.0f / T2;
    f2 = 1.0f / T1;
  } else {
    return;
  }
  std::vector<float> y(static_cast<std::size_t>(N));
  FFT_FILTER(X, N, DT, f1, f2, TYPE, y);
  std::copy(y.begin(), y.end(), X.begin());
}

float TIME_SERIES_FILTER_REMOVED_MEAN(std::span<const float> X, int N, int TYPE) {
  N = usable(N, X.size());
  if (N <= 2 || (TYPE != HIGH_PASS && TYPE != BAND_PASS)) return 0.0f;
  return ARRAY_MEAN(X, N);
}

bool LOW_PASS_EXCEEDS_RECORD(int TYPE, float T, int N, float DT) {
  return TYPE == LOW_PASS && T > static_cast<float>(N - 1) * DT;
}

void FFT_FILTER(std::span<const float> X, int N, float DT, float F1, float F2, int TYPE, std::span<float> Y) {
  N = usable(N, X.size());
  if (N <= 0) return;
  const rt::Vec<const float> x(X);
  const rt::Vec<float> y(Y);
  const float mean = ARRAY_MEAN(X, N);

  // The transform length: the smallest power of two not below N.  A single
  // value (or a length beyond the transform) cannot be filtered and is
  // returned as an unfiltered series would be.
  int m = 0;
  if (N >= 2 && N <= LARGEST_TRANSFORM) {
    int k1 = 0;
    int k2 = 0;
    POWER_OF_TWO_BOUNDS(N, k1, k2);
    m = 1 << k1;
    if (m < N) m = 1 << k2;
  }
  std::vector<float> work(static_cast<std::size_t>(std::max(m, N)) + 2, 0.0f);
  const rt::Vec<float> w(work);
  for (int i = 1; i <= N; ++i) w(i) = x(i) - mean;
  if (m >= 2) filter_block(work, m, DT, F1, F2, TYPE);

  if (TYPE == LOW_PASS) {
    for (int i = 1; i <= N; ++i) y(i) = w(i) + mean;
  } else {
    for (int i = 1; i <= N; ++i) y(i) = w(i);
  }
}

void FFT_FILTER_INPLACE(std::span<float> X, int N, float DT, float F1, float F2, int TYPE) {
  filter_block_checked(X, N, DT, F1, F2, TYPE);
}

void FFT_FILTER_POW2(std::span<const float> X, int N, float DT, float F1, float F2, int TYPE, std::span<float> Y,
                     std::span<float> W) {
  N = usable(N, X.size());
  if (N <= 0) return;
  const rt::Vec<const float> x(X);
  const rt::Vec<float> y(Y);
  if (N < 2 || N > LARGEST_TRANSFORM) {
    for (int i = 1; i <= N; ++i) y(i) = x(i);
    return;
  }
  int k1 = 0;
  int k2 = 0;
  POWER_OF_TWO_BOUNDS(N, k1, k2);
  const int k = 1 << k1;  // the largest power of two not above N

  for (int i = 1; i <= k; ++i) y(i) = x(i);
  filter_block_checked(Y, k, DT, F1, F2, TYPE);
  if (k == N) return;

  const rt::Vec<float> w(W);
  const int start = N - k + 1;
  for (int i = start; i <= N; ++i) w(i) = x(i);
  filter_block_checked(W.subspan(static_cast<std::size_t>(start - 1)), k, DT, F1, F2, TYPE);
  for (int i = k + 1; i <= N; ++i) y(i) = w(i);
}
