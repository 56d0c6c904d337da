// cycle_counting.h - the cycle-counting drivers: a stress series of one hot
// spot is tested for cycles (zero stress criterion), prepared as the fatigue
// input asks (removal of equal stresses, truncation to the span between the
// first and last up-crossing of the mean) and counted into stress ranges
// (and cycle means) with the duration of the counted part; and the damage
// rate of a series straight from its counted ranges.
//
// Settings, all from the fatigue input:
//   METHOD  cycle counting method: 10 narrow-band counting (one cycle per
//           segment between successive up-crossings of the mean), any other
//           code goes to RAINFLOW_COUNT (1, 2, 3).
//   REMOVE  1: REMOVE_NEAR_DUPLICATES first.
//   TRUNC   1: cut the series to the span from its first to its last
//           up-crossing of the mean of the series as passed in.
//   ZSC     zero stress criterion: a series whose standard deviation
//           (divisor N - 1) does not exceed ZSC has no cycles.
//
// The drivers change X and N in place when REMOVE or TRUNC (or METHOD = 10)
// applies; callers pass a copy of their length.  They change X only by
// taking samples out and by moving the span of the truncation to the
// front, both of which shorten N: a series whose N comes back as it was
// passed is X as passed.  SR and SM need room for N values.  DUR is the
// duration of the counted part of the record as passed
// in: (N - 1) * DT, or with the truncation the time from the first to the
// last sample of the span, the samples that REMOVE took out included.  It
// is written only when the series was counted: a series that is too short (N <= 2),
// free of cycles by the zero stress criterion, or truncated to a single
// point returns NCYC = 0 and leaves DUR as it was, so the caller must not
// use DUR when NCYC = 0.
#pragma once

#include <span>

void COUNT_RANGE_CYCLES(std::span<float> X, int& N, float DT, int METHOD, int REMOVE, int TRUNC, float ZSC, int& NCYC,
                        std::span<float> SR, float& DUR);

// The same preparation (truncation only with TRUNC = 1), then the turning
// points in the series' own values counted by the four-point method with
// the cycle means SM in stress values (not about the mean).
void COUNT_RANGE_MEAN_CYCLES(std::span<float> X, int& N, float DT, int REMOVE, int TRUNC, float ZSC, int& NCYC,
                             std::span<float> SR, std::span<float> SM, float& DUR);

// D = the Miner damage per second of the series against the SN curve
// (ICUT, KSN, P as MINER_SUM takes them), the ranges multiplied by SCALE;
// NR the number of cycles and SRC(1..NR) their ranges before scaling.  The
// preparation of COUNT_RANGE_CYCLES, truncation only with TRUNC = 1.  D = 0
// and NR = 0 for a series without cycles.  DT must be positive.
void SERIES_DAMAGE_RATE(std::span<float> X, int& N, float DT, float SCALE, int ICUT, int KSN, std::span<const float> P,
                        int METHOD, int REMOVE, int TRUNC, float ZSC, float& D, int& NR, std::span<float> SRC);

// Rainflow worker: the turning points about the mean counted with METHOD
// (one, two or three turning points give their own ranges: twice the
// distance of a single point from the mean, or the differences of
// neighbours); D the damage sum divided by (N - 1) * DT.  COPY = 1 stores
// the unscaled ranges in SRC.
void RAINFLOW_DAMAGE_RATE(std::span<const float> X, int N, float DT, int ICUT, int KSN, std::span<const float> P,
                          float SCALE, int METHOD, float& D, int& NR, int COPY, std::span<float> SRC);

// Narrow-band worker: the segment ranges about the mean; D the damage sum
// divided by the time from the first to the last up-crossing of the mean.
void CROSSING_DAMAGE_RATE(std::span<const float> X, int N, float DT, int ICUT, int KSN, std::span<const float> P,
                          float SCALE, float& D, int& NR, int COPY, std::span<float> SRC);
