// empirical_distribution.cpp - distinct values with counts, equal classes,
// cumulative frequencies, grouped densities and the extreme before the
// first crossing of a level.  Single precision.
#include "tabulation/empirical_distribution.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "numerics/array_helpers.h"
#include "runtime/runtime.h"

void UNIQUE_WITH_COUNTS(std::span<const float> X, int N, std::span<float> V_, std::span<int> CNT_, int& NV) {
  NV = 0;
  if (N < 1) return;
  const rt::Vec<float> v(V_);
  const rt::Vec<int> cnt(CNT_);
  // Sorts a copy, so X keeps its order; for example, X = 3, 1, 3 gives V = 1, 3 and CNT = 1, 2
  // with NV = 2.
  std::vector<float> s(X.begin(), X.begin() + N);
  SORT_R4(N, s);
  for (int i = 1; i <= N; ++i) {
    const float x = s[static_cast<std::size_t>(i - 1)];
    // The NV > 0 test keeps the first sorted value from being compared with an entry that is not
    // yet set.
    if (NV > 0 && x == v(NV)) {
      cnt(NV) = cnt(NV) + 1;
    } else {
      NV = NV + 1;
      v(NV) = x;
      cnt(NV) = 1;
    }
  }
  for (int i = NV + 1; i <= N; ++i) {
    v(i) = 0.0f;
    cnt(i) = 0;
  }
}

void CUMULATIVE_FREQUENCY(int N, int MODE, std::span<const int> CNT_, int K, std::span<float> CF_) {
  const rt::Vec<const int> cnt(CNT_);
  const rt::Vec<float> cf(CF_);
  // Any MODE other than SAMPLE_SIZE divides by N + 1.
  const int divisor = MODE == FrequencyDivisor::SAMPLE_SIZE ? N : N + 1;
  long long sum = 0;
  for (int k = 1; k <= K; ++k) {
    sum = sum + cnt(k);
    // For example, CNT = 1, 2 and N = 3 give CF = 0.333, 1.0 for SAMPLE_SIZE and 0.25, 0.75 for N
    // + 1.
    cf(k) = divisor > 0 ? static_cast<float>(sum) / static_cast<float>(divisor) : 0.0f;
  }
}

void GROUPED_DISTRIBUTION(std::span<const float> X_, int N, int NCL, std::span<float> V_, float& XMIN, float& XMAX,
                          std::span<int> CNT_, int& NV) {
  NV = 0;
  XMIN = XMAX = 0.0f;
  if (N < 1 || NCL < 1) return;
  const rt::Vec<const float> x(X_);
  const rt::Vec<float> v(V_);
  const rt::Vec<int> cnt(CNT_);
  int imin = 0, imax = 0;
  ARRAY_MIN_MAX_INDEX(X_, N, XMIN, imin, XMAX, imax);
  // h is 0 when every value equals XMIN, and then every value lands in class 1.
  const float h = (XMAX - XMIN) / static_cast<float>(NCL);
  std::vector<float> top(static_cast<std::size_t>(NCL), 0.0f);
  std::vector<int> count(static_cast<std::size_t>(NCL), 0);
  for (int i = 1; i <= N; ++i) {
    int k = 1;
    if (h > 0.0f) {
      // Class k holds the values above XMIN + (k-1) h up to XMIN + k h.
      k = static_cast<int>(std::ceil((x(i) - XMIN) / h));
      k = std::clamp(k, 1, NCL);
    }
    const std::size_t c = static_cast<std::size_t>(k - 1);
    if (count[c] == 0 || x(i) > top[c]) top[c] = x(i);
    count[c] = count[c] + 1;
  }
  for (int k = 1; k <= NCL; ++k) {
    const std::size_t c = static_cast<std::size_t>(k - 1);
    // Empty classes are skipped, so V and CNT stay packed and NV can be below NCL.
    if (count[c] == 0) continue;
    NV = NV + 1;
    v(NV) = top[c];
    cnt(NV) = count[c];
  }
}

void EMPIRICAL_DISTRIBUTION(std::span<const float> X, int N, int NCL, int MODE, std::span<float> V, float& XMIN,
                            float& XMAX, std::span<float> CF, std::span<int> CNT, int& NV) {
  if (N <= NCL) {
    UNIQUE_WITH_COUNTS(X, N, V, CNT, NV);
    XMIN = NV > 0 ? V[0] : 0.0f;
    XMAX = NV > 0 ? V[static_cast<std::size_t>(NV - 1)] : 0.0f;
  } else {
    GROUPED_DISTRIBUTION(X, N, NCL, V, XMIN, XMAX, CNT, NV);
  }
  CUMULATIVE_FREQUENCY(N, MODE, CNT, NV, CF);
}

void GROUPED_DENSITY(int N, std::span<const float> V_, float X0, std::span<const int> CNT_, int NV, int NG, int& NGR,
                     std::span<float> DENS_, std::span<float> EDGE_) {
  NGR = 0;
  if (NV < 1) return;
  const rt::Vec<const float> v(V_);
  const rt::Vec<const int> cnt(CNT_);
  const rt::Vec<float> dens(DENS_), edge(EDGE_);
  // An NG below 1 is treated as groups of one entry.
  const int ng = std::max(NG, 1);
  int first = 1;
  int carried = 0;  // the count of an entry that serves as the lower edge
  // When X0 is not below V(1), the first group starts at entry 2. If NV is then 1, no group is
  // formed and NGR stays 0.
  if (X0 < v(1)) {
    edge(1) = X0;
  } else {
    edge(1) = v(1);
    carried = cnt(1);
    first = 2;
  }
  for (int start = first; start <= NV; start += ng) {
    const int last = std::min(start + ng - 1, NV);
    int c = carried;
    carried = 0;
    for (int h = start; h <= last; ++h) c = c + cnt(h);
    NGR = NGR + 1;
    // With V = 1, 2, 3, 4, unit counts, N = 4, NG = 2 and X0 = 1, group 1 takes entries 2 and 3
    // with the carried count, so c = 3 and DENS = 3/4/2 = 0.375. Group 2 takes entry 4, so DENS =
    // 1/4/1 = 0.25.
    const float width = v(last) - edge(NGR);
    dens(NGR) = N > 0 && width > 0.0f ? static_cast<float>(c) / static_cast<float>(N) / width : 0.0f;
    edge(NGR + 1) = v(last);
  }
}

void FIRST_EXTREME(std::span<const float> X_, int N, float LEVEL, float& XE, int& K) {
  K = 0;
  if (N <= 1) {
    XE = N == 1 ? X_[0] : 0.0f;
    return;
  }
  const rt::Vec<const float> x(X_);
  // A first sample exactly at LEVEL counts as not below, so the maximum is tracked.
  const bool below = x(1) < LEVEL;
  XE = x(1);
  for (int i = 2; i <= N; ++i) {
    // A product of 0 or less means a sample at LEVEL or a change of side. XE is updated only after
    // this test, so it covers x(1..K). For example, with LEVEL 0 and x = -1, -3, 2, the result is
    // K = 2 and XE = -3.
    if ((x(i - 1) - LEVEL) * (x(i) - LEVEL) <= 0.0f) {
      K = i - 1;
      return;
    }
    XE = below ? std::min(XE, x(i)) : std::max(XE, x(i));
  }
}
