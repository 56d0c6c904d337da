// frequency_filter.h - low, high and band pass filtering of a series in the
// frequency domain with the FFT FOUR2: the mean is removed, the series is
// extended with zeros to a power-of-two length M, the bins outside the pass
// band are set to zero and the series is transformed back (the low pass
// adds the mean again).
//
// X(1..N) single precision with time step DT (seconds); TYPE 1 low pass,
// 2 high pass, 3 band pass; cut-off frequencies F1 (lower) and F2 (upper) in
// Hz.  Bin k (k = 0 .. M/2) lies at k * df, df = 1 / (M * DT).  With
// v = NINT(F2 / df) + 1 and J = NINT(F1 / df) + 1 (halves away from zero):
//   low pass  keeps the bins below v - 1 (only when 1 < v < M/2 + 1);
//   high pass removes the bins 0 .. J - 1 (only when J > 1), every bin when
//             the cut-off lies at or above the Nyquist bin;
//   band pass keeps the bins J .. v - 2 (v at most M/2 + 1, J at least 1,
//             only when v >= J).
// A filter that does not apply still returns the series without its mean
// for the high and band pass, and the series itself for the low pass.
#pragma once

#include <span>

// Filters X(1..N) in place (N unchanged) with the periods of the fatigue
// input: TYPE 1 low pass F2 = 1/T, TYPE 2 high pass F1 = 1/T, TYPE 3 band
// pass F1 = 1/T2, F2 = 1/T1 (T1 the shorter period).  Nothing for N <= 2 or
// any other TYPE.
void TIME_SERIES_FILTER(std::span<float> X, int N, float DT, float T, float T1, float T2, int TYPE);

// The mean that TIME_SERIES_FILTER takes out of X(1..N) and does not add
// back: the mean of the series (single-precision sum) for a high or band
// pass of N > 2 values, else 0.
float TIME_SERIES_FILTER_REMOVED_MEAN(std::span<const float> X, int N, int TYPE);

// True for a low pass (TYPE 1) whose period T exceeds the record of N
// samples of step DT, (N - 1) * DT: it would keep nothing of the record but
// its mean, and is not applied.
bool LOW_PASS_EXCEEDS_RECORD(int TYPE, float T, int N, float DT);

// Y(1..N) = X(1..N) filtered, with the mean removal and zero fill above.
void FFT_FILTER(std::span<const float> X, int N, float DT, float F1, float F2, int TYPE, std::span<float> Y);

// Filters X in place without mean removal or zero fill: N must be a power of
// two and X must hold N + 2 values (otherwise FOUR2 reports the length on
// standard output and X is unchanged).  The low pass keeps bin 0 and so the
// mean; the high and band pass remove it with bin 0.
void FFT_FILTER_INPLACE(std::span<float> X, int N, float DT, float F1, float F2, int TYPE);

// Filters a series of any length N >= 2 without zero fill: the leading block
// of K samples (K the largest power of two not above N) gives Y(1..K), the
// trailing block X(N-K+1..N), filtered likewise, gives Y(K+1..N).  Y and W
// hold N + 2 values each; W is work space.  For N < 2, Y = X.
void FFT_FILTER_POW2(std::span<const float> X, int N, float DT, float F1, float F2, int TYPE, std::span<float> Y,
                     std::span<float> W);
