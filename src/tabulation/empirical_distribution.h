// empirical_distribution.h - empirical distributions of samples: distinct
// values with their counts, equal classes between the smallest and largest
// value, cumulative frequencies, densities of grouped entries, and the
// extreme before the first crossing of a level.  Single precision.
#pragma once

#include <span>

// V(1..NV): the distinct values of X(N) ascending, CNT their counts; V and
// CNT from NV + 1 to N are set to 0.  V and CNT hold N values.
void UNIQUE_WITH_COUNTS(std::span<const float> X, int N, std::span<float> V, std::span<int> CNT, int& NV);
// MODE of CUMULATIVE_FREQUENCY and EMPIRICAL_DISTRIBUTION: the divisor of
// the cumulative counts, the sample size N or N + 1.
struct FrequencyDivisor {
  enum : int { SAMPLE_SIZE = 1, SAMPLE_SIZE_PLUS_ONE = 2 };
};

// CF(k) = (CNT(1) + ... + CNT(k)) / N for MODE SAMPLE_SIZE, else / (N + 1),
// k = 1..K (0 when the divisor is not positive).
void CUMULATIVE_FREQUENCY(int N, int MODE, std::span<const int> CNT, int K, std::span<float> CF);
// NCL equal classes from XMIN to XMAX of X(N), class k holding the values
// above XMIN + (k-1) h up to XMIN + k h (the first class also XMIN);
// V(k) the largest value and CNT(k) the count of each class that is not
// empty, NV of them.  A sample without spread is one class.  V and CNT
// hold NCL values.
void GROUPED_DISTRIBUTION(std::span<const float> X, int N, int NCL, std::span<float> V, float& XMIN, float& XMAX,
                          std::span<int> CNT, int& NV);
// N <= NCL: UNIQUE_WITH_COUNTS (XMIN, XMAX the first and last value);
// otherwise GROUPED_DISTRIBUTION; then CF by CUMULATIVE_FREQUENCY over the
// NV entries.  V, CF and CNT hold max(N, NCL) values.
void EMPIRICAL_DISTRIBUTION(std::span<const float> X, int N, int NCL, int MODE, std::span<float> V, float& XMIN,
                            float& XMAX, std::span<float> CF, std::span<int> CNT, int& NV);
// Density per group of NG consecutive entries of V(NV) with counts CNT(NV)
// out of N values: the lower edge EDGE(1) is X0, or V(1) with the first
// entry's count added to the first group when X0 is not below V(1); group g
// sums its counts, ends at its last value V_h, DENS(g) = C_g / N /
// (V_h - EDGE(g)), EDGE(g+1) = V_h (DENS 0 for a group without width).
// NGR groups; DENS holds NGR and EDGE NGR + 1 values.
void GROUPED_DENSITY(int N, std::span<const float> V, float X0, std::span<const int> CNT, int NV, int NG, int& NGR,
                     std::span<float> DENS, std::span<float> EDGE);
// The extreme XE of X(1..K) before the first crossing of LEVEL (crossing as
// in GLOBAL_MAXIMA): the minimum when X(1) is below LEVEL, else the maximum;
// K the index of the sample before the crossing.  No crossing: K = 0 and XE
// the extreme of the whole series.  N <= 1: XE = X(1) (0 for N < 1), K = 0.
void FIRST_EXTREME(std::span<const float> X, int N, float LEVEL, float& XE, int& K);
