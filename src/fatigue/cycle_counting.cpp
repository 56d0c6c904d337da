// cycle_counting.cpp - the cycle-counting drivers of a hot-spot stress
// series and the damage rate of a series from its counted ranges (see
// cycle_counting.h).
#include "fatigue/cycle_counting.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "fatigue/fatigue_damage.h"
#include "fatigue/fatigue_settings.h"
#include "fatigue/rainflow.h"
#include "fatigue/run_work_array.h"
#include "fatigue/stress_series.h"
#include "numerics/array_helpers.h"
#include "numerics/statistics.h"
#include "runtime/runtime.h"

namespace {

// A count cut to the size of the array it describes.
int usable(int n, std::size_t size) {
  if (n <= 0) return n;
  return static_cast<std::size_t>(n) > size ? static_cast<int>(size) : n;
}

// Work arrays that live for the run (see run_work_array.h): the index in
// the series as passed of each sample the removal of equal stresses keeps,
// the turning points, and the ranges of the damage-rate workers.
std::span<int> kept_index_work(int n) {
  static RunWorkArray<int> work;
  return work.span(static_cast<std::size_t>(n));
}
std::span<float> turning_point_work(int n) {
  static RunWorkArray<float> work;
  return work.span(static_cast<std::size_t>(n));
}
std::span<float> range_work(int n) {
  static RunWorkArray<float> work;
  return work.span(static_cast<std::size_t>(n));
}

// Outcome of the preparation of a series.
struct Prepared {
  bool count = false;  // false: no cycles, nothing more to do
  float mean = 0.0f;   // mean of the series as passed in (computed only for the truncation)
  int steps = 0;       // time steps from the first to the last counted sample, in the series as passed in
};

// A lower bound of the standard deviation that MEAN_AND_STD gives for a
// series of n >= 2 samples whose spread (largest minus smallest sample) is
// at least |A - B|, A and B two of its samples.  Whatever the mean, the
// smallest or the largest sample lies at least half the spread from it; the
// square of that deviation is one of the non-negative terms of the sum of
// squares, which the sum never falls below; and the steps after the sum
// (division by n - 1, square root, rounding to single precision) round
// monotonically.  So the deviation is at least what the same steps give for
// the square of half of |A - B|, taken a little short so that the rounding
// of the difference cannot lift it (that half is a double below the exact
// deviation of A or B from the mean, so the deviation rounded to double is
// not below it either).  NaN when A or B is NaN.  A series with a NaN or an
// infinity has a NaN deviation, which passes the criterion as well: a floor
// above the criterion never passes a series its deviation would stop.
float deviation_floor(float a, float b, int n) {
  const double half = std::fabs(static_cast<double>(a) - static_cast<double>(b)) * 0.5 * (1.0 - 0x1p-50);
  return static_cast<float>(std::sqrt(half * half / static_cast<double>(n - 1)));
}

// True when the series X(1..n), n >= 2, has a standard deviation above
// ZSC by a deviation floor: first from the first sample and the first one
// that differs from it, which decides at once for the criterion 0 of
// almost every series, then from the smallest and the largest sample.
// False says nothing.
bool deviation_above(std::span<const float> x, int n, float zsc) {
  int j = 1;
  while (j < n && x[static_cast<std::size_t>(j)] == x[0]) ++j;
  if (j < n && deviation_floor(x[0], x[static_cast<std::size_t>(j)], n) > zsc) return true;
  float xmin = 0.0f;
  float xmax = 0.0f;
  ARRAY_MIN_MAX(x, n, xmin, xmax);
  return deviation_floor(xmin, xmax, n) > zsc;
}

// Zero stress criterion, removal of equal stresses and truncation to the
// span between the first and the last up-crossing of the mean.  X and N
// change in place.  The removal takes samples out of the series but not
// time out of the record: the counted duration spans the samples as they
// were passed in.  The mean is computed only for the truncation: without
// it a deviation floor above the criterion passes the series as surely as
// the deviation itself, and the deviation is computed only when the floor
// does not decide.
Prepared prepare_series(std::span<float> x, int& n, int remove, bool truncate, float zsc) {
  Prepared p;
  if (truncate || !deviation_above(x, n, zsc)) {
    float std_dev = 0.0f;
    MEAN_AND_STD(x, n, std_dev, p.mean);
    if (zsc >= std_dev) return p;
  }
  const int n_passed = n;
  std::span<int> kept;  // index as passed of each sample left by the removal
  if (remove == FatigueParameters::EQUAL_STRESSES_REMOVED) {
    kept = kept_index_work(n);
    REMOVE_NEAR_DUPLICATES(x, n, kept);
  }
  int first = 1;
  int last = n;
  if (truncate) {
    int ncross = 0;
    CROSSING_SPAN(x, n, p.mean, first, last, ncross);
    n = last - first + 1;
    if (n <= 1) return p;
    // The span moves to the front; FIRST >= 2, so the copy runs forward
    // onto samples already read.
    std::copy(x.begin() + (first - 1), x.begin() + last, x.begin());
  }
  if (remove == FatigueParameters::EQUAL_STRESSES_REMOVED) {
    first = kept[static_cast<std::size_t>(first - 1)];
    last = truncate ? kept[static_cast<std::size_t>(last - 1)] : n_passed;
  }
  p.steps = last - first;
  p.count = true;
  return p;
}

float duration(int n, float dt) { return static_cast<float>(n - 1) * dt; }

// Ranges multiplied by SCALE (copied unscaled to SRC first when asked) and
// their Miner sum.
float scaled_damage_sum(std::span<float> ranges, int nr, float scale, int icut, int ksn, std::span<const float> p,
                        int copy, std::span<float> src) {
  const rt::Vec<float> r(ranges);
  if (copy == 1) {
    const rt::Vec<float> out(src);
    for (int j = 1; j <= nr; ++j) out(j) = r(j);
  }
  for (int j = 1; j <= nr; ++j) r(j) = r(j) * scale;
  float d = 0.0f;
  MINER_SUM(icut, ksn, p, nr, ranges, d);
  return d;
}

}  // namespace

void COUNT_RANGE_CYCLES(std::span<float> X, int& N, float DT, int METHOD, int REMOVE, int TRUNC, float ZSC, int& NCYC,
                        std::span<float> SR, float& DUR) {
  NCYC = 0;
  if (N <= 2) return;
  N = usable(N, X.size());
  const Prepared p = prepare_series(X, N, REMOVE, TRUNC == FatigueParameters::MEAN_CROSSINGS_TRUNCATED || METHOD == FatigueParameters::NARROW_BAND, ZSC);
  if (!p.count) return;
  if (METHOD == FatigueParameters::NARROW_BAND) {
    SEGMENT_RANGES(X, N, p.mean, NCYC, SR);
  } else {
    const std::span<float> w = turning_point_work(N);
    int ntp = 0;
    TURNING_POINTS(X, N, w, ntp);
    RAINFLOW_COUNT(METHOD, w, ntp, SR, NCYC);
  }
  DUR = static_cast<float>(p.steps) * DT;
}

void COUNT_RANGE_MEAN_CYCLES(std::span<float> X, int& N, float DT, int REMOVE, int TRUNC, float ZSC, int& NCYC,
                             std::span<float> SR, std::span<float> SM, float& DUR) {
  NCYC = 0;
  if (N <= 2) return;
  N = usable(N, X.size());
  const Prepared p = prepare_series(X, N, REMOVE, TRUNC == FatigueParameters::MEAN_CROSSINGS_TRUNCATED, ZSC);
  if (!p.count) return;
  const std::span<float> w = turning_point_work(N);
  int ntp = 0;
  TURNING_POINTS_RAW(X, N, w, ntp);
  RAINFLOW_4POINT(w, ntp, SR, SM, NCYC);
  DUR = static_cast<float>(p.steps) * DT;
}

void SERIES_DAMAGE_RATE(std::span<float> X, int& N, float DT, float SCALE, int ICUT, int KSN, std::span<const float> P,
                        int METHOD, int REMOVE, int TRUNC, float ZSC, float& D, int& NR, std::span<float> SRC) {
  D = 0.0f;
  NR = 0;
  if (N <= 2) return;
  N = usable(N, X.size());
  const Prepared p = prepare_series(X, N, REMOVE, TRUNC == FatigueParameters::MEAN_CROSSINGS_TRUNCATED, ZSC);
  if (!p.count) return;
  if (METHOD == FatigueParameters::NARROW_BAND) {
    CROSSING_DAMAGE_RATE(X, N, DT, ICUT, KSN, P, SCALE, D, NR, 1, SRC);
  } else {
    RAINFLOW_DAMAGE_RATE(X, N, DT, ICUT, KSN, P, SCALE, METHOD, D, NR, 1, SRC);
  }
}

void RAINFLOW_DAMAGE_RATE(std::span<const float> X, int N, float DT, int ICUT, int KSN, std::span<const float> P,
                          float SCALE, int METHOD, float& D, int& NR, int COPY, std::span<float> SRC) {
  D = 0.0f;
  NR = 0;
  N = usable(N, X.size());
  if (N <= 0) return;
  const std::span<float> w = turning_point_work(N);
  int ntp = 0;
  TURNING_POINTS(X, N, w, ntp);
  const std::span<float> ranges = range_work(N);
  const rt::Vec<const float> tp(w);
  if (ntp == 1) {
    // The turning points are about the mean: one swing out and back.
    ranges[0] = 2.0f * std::fabs(tp(1));
    NR = 1;
  } else if (ntp == 2) {
    ranges[0] = std::fabs(tp(1) - tp(2));
    NR = 1;
  } else if (ntp == 3) {
    ranges[0] = std::fabs(tp(1) - tp(2));
    ranges[1] = std::fabs(tp(2) - tp(3));
    NR = 2;
  } else {
    RAINFLOW_COUNT(METHOD, w, ntp, ranges, NR);
    if (NR < 1) return;
  }
  D = scaled_damage_sum(ranges, NR, SCALE, ICUT, KSN, P, COPY, SRC);
  D = D / duration(N, DT);
}

void CROSSING_DAMAGE_RATE(std::span<const float> X, int N, float DT, int ICUT, int KSN, std::span<const float> P,
                          float SCALE, float& D, int& NR, int COPY, std::span<float> SRC) {
  D = 0.0f;
  NR = 0;
  N = usable(N, X.size());
  if (N <= 0) return;
  const float level = ARRAY_MEAN(X, N);
  const std::span<float> ranges = range_work(N);
  SEGMENT_RANGES(X, N, level, NR, ranges);
  if (NR < 1) return;
  D = scaled_damage_sum(ranges, NR, SCALE, ICUT, KSN, P, COPY, SRC);
  int first = 0;
  int last = 0;
  int ncross = 0;
  CROSSING_SPAN(X, N, level, first, last, ncross);
  D = D / (static_cast<float>(last - first) * DT);
}
