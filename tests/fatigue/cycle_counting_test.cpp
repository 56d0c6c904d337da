// cycle_counting_test.cpp - the cycle-counting drivers and the damage-rate
// routines on hand-worked series: the zero stress criterion (a constant
// series, a standard deviation equal to the criterion, and random short
// series against criteria about their standard deviation), too short series,
// removal of equal stresses (which leaves the duration of the record),
// truncation to the mean crossings (one crossing, none), narrow-band
// counting, the means in stress values, a triangle wave whose cycles,
// ranges, crossings and damage follow in closed form, and random series
// whose rainflow ranges an independent ASTM E1049 count gives
// (golden/rainflow_astm.txt, oracle/rainflow_astm_oracle.py).
#include "fatigue/cycle_counting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "fatigue_test_support.h"
#include "numerics/statistics.h"

namespace {

using Series = std::vector<float>;

constexpr float kUnwritten = -777.0f;  // DUR as the caller had it

// A triangle wave of period 10 samples, amplitude 50: 10, 30, 50, 30, 10,
// -10, -30, -50, -30, -10, repeated; the mean is exactly 0, the peaks and
// valleys are single samples, and the series crosses its mean upward
// between the last sample of a period and the first of the next.
Series triangle(int periods, float offset = 0.0f) {
  const std::array<float, 10> period = {10, 30, 50, 30, 10, -10, -30, -50, -30, -10};
  Series x;
  for (int k = 0; k < periods; ++k)
    for (float v : period) x.push_back(v + offset);
  return x;
}

struct Counted {
  int ncyc = -1;
  int n = -1;
  float dur = kUnwritten;
  Series x, sr, sm;
};

Counted count_ranges(Series x, int method, int remove, int trunc, float zsc, float dt) {
  Counted c;
  c.n = static_cast<int>(x.size());
  Series sr(x.size() + 1, -1.0f);
  COUNT_RANGE_CYCLES(x, c.n, dt, method, remove, trunc, zsc, c.ncyc, sr, c.dur);
  c.x = Series(x.begin(), x.begin() + std::max(c.n, 0));
  c.sr = Series(sr.begin(), sr.begin() + std::max(c.ncyc, 0));
  return c;
}

Counted count_ranges_means(Series x, int remove, int trunc, float zsc, float dt) {
  Counted c;
  c.n = static_cast<int>(x.size());
  Series sr(x.size() + 1, -1.0f), sm(x.size() + 1, -1.0f);
  COUNT_RANGE_MEAN_CYCLES(x, c.n, dt, remove, trunc, zsc, c.ncyc, sr, sm, c.dur);
  c.x = Series(x.begin(), x.begin() + std::max(c.n, 0));
  c.sr = Series(sr.begin(), sr.begin() + std::max(c.ncyc, 0));
  c.sm = Series(sm.begin(), sm.begin() + std::max(c.ncyc, 0));
  return c;
}

void expect_near(const Series& got, const Series& expected, float tol) {
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], tol) << "entry " << i + 1;
}

// ---- the range driver -----------------------------------------------------------

TEST(CountRangeCycles, PreparationAndCountingOfHandWorkedSeries) {
  struct Case {
    const char* what;
    Series x;
    int method, remove, trunc;
    float zsc;
    int ncyc;
    Series ranges;
    Series x_after;  // X(1..N) after the call
    float dur;       // with DT = 0.5; kUnwritten: not written
  };
  const Case cases[] = {
      {"two samples: nothing done", {0, 5}, 3, 1, 1, 0.0f, 0, {}, {0, 5}, kUnwritten},
      {"empty", {}, 3, 0, 0, 0.0f, 0, {}, {}, kUnwritten},
      {"constant series, criterion 0", {4, 4, 4, 4}, 3, 1, 1, 0.0f, 0, {}, {4, 4, 4, 4}, kUnwritten},
      // Standard deviation exactly 10 (mean 10, squares 100, 0, 100 over 2).
      {"standard deviation equal to the criterion", {0, 10, 20}, 3, 0, 0, 10.0f, 0, {}, {0, 10, 20}, kUnwritten},
      // Just above the criterion the series is counted: no turning point,
      // no cycle, but the duration is written.
      {"standard deviation above the criterion", {0, 10, 20}, 3, 0, 0, 9.99f, 0, {}, {0, 10, 20}, 1.0f},
      // Mean 0.5; the one up-crossing is at 3: N becomes 1, X stays.
      {"one up-crossing: truncated to one point", {1, -1, 1, 1}, 3, 0, 1, 0.0f, 0, {}, {1}, kUnwritten},
      // Mean 27/8: nothing after the first sample reaches it, so the span
      // is X(2..8); about its own mean 1 the turning points 1, 0, 2, -1, 0
      // give 1 and, from the doubled residue, 3.
      {"no up-crossing: first sample cut", {20, 0, 2, 1, 3, 0, 1, 0}, 3, 0, 1, 0.0f, 2, {1, 3},
       {0, 2, 1, 3, 0, 1, 0}, 3.0f},
      {"the same by method 1", {20, 0, 2, 1, 3, 0, 1, 0}, 1, 0, 1, 0.0f, 2, {1, 3}, {0, 2, 1, 3, 0, 1, 0}, 3.0f},
      // Up-crossings of the mean 0 at 2, 4, 6, 8 (m = 4): the span X(2..8),
      // then the segments between its own crossings at 3, 5, 7: m - 2 = 2.
      {"narrow band", {-1, 1, -2, 2, -3, 3, -1, 1, 0}, 10, 0, 0, 0.0f, 2, {6, 4}, {1, -2, 2, -3, 3, -1, 1}, 3.0f},
      // Equal stresses removed: 0, 4, 1, 3, 2, 5, 0 (N = 7) are counted, but
      // the record as read still spans 12 steps: DUR = 12 DT.
      {"equal stresses removed", {0, 0, 4, 4, 1, 1, 3, 3, 2, 2, 5, 5, 0}, 3, 1, 0, 0.0f, 2, {1, 4},
       {0, 4, 1, 3, 2, 5, 0}, 6.0f},
      // Both: mean 30/13; the thinned series 0, 4, 1, 3, 2, 5, 0 crosses it
      // upward at its samples 2, 4 and 6, the first and the last being
      // samples 3 and 11 of the record as read: the span 4, 1, 3, 2, 5 (too
      // few turning points for a cycle) lasts 8 steps (4 DT), not 4.
      {"equal stresses removed and truncated", {0, 0, 4, 4, 1, 1, 3, 3, 2, 2, 5, 5, 0}, 3, 1, 1, 0.0f, 0, {},
       {4, 1, 3, 2, 5}, 4.0f},
      {"equal stresses kept", {0, 0, 4, 4, 1, 1, 3, 3, 2, 2, 5, 5, 0}, 3, 0, 0, 0.0f, 2, {1, 4},
       {0, 0, 4, 4, 1, 1, 3, 3, 2, 2, 5, 5, 0}, 6.0f},
      // Three turning points: no cycle, yet the duration is set.
      {"fewer than four turning points", {0, 1, 0, 1, 0}, 3, 0, 0, 0.0f, 0, {}, {0, 1, 0, 1, 0}, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Counted got = count_ranges(c.x, c.method, c.remove, c.trunc, c.zsc, 0.5f);
    EXPECT_EQ(got.ncyc, c.ncyc);
    expect_near(got.sr, c.ranges, 2e-6f);
    EXPECT_EQ(got.x, c.x_after);
    EXPECT_EQ(got.dur, c.dur);
  }
}

// The drivers change a series only by taking samples out and by moving the
// span between mean crossings to the front, so a series that comes back
// with its length is the one passed, sample for sample (the fatigue
// analysis takes the statistics of a series without a cycle from it then):
// random series with runs of equal samples and spikes, by every method,
// with and without the removal and the truncation.
TEST(CountRangeCycles, SeriesThatKeepsItsLengthIsLeftAsPassed) {
  std::mt19937 gen(51);
  std::uniform_real_distribution<float> value(-100.0f, 100.0f);
  std::uniform_int_distribution<int> level(0, 2), run(1, 3);
  int kept = 0, shortened = 0;
  for (int trial = 0; trial < 300; ++trial) {
    const int n = 3 + trial % 12;
    const bool levels = trial % 5 == 0;  // the values 0, 1 and 2 only: ties, constant series
    const bool runs = trial % 2 == 0;    // each value one to three times
    Series x;
    while (static_cast<int>(x.size()) < n) {
      const float v = levels ? static_cast<float>(level(gen)) : value(gen);
      for (int r = runs ? run(gen) : 1; r > 0 && static_cast<int>(x.size()) < n; --r) x.push_back(v);
    }
    if (trial % 7 == 0) x[x.size() / 2] = 1.0e4f;
    for (const int method : {1, 3, 10}) {
      for (const int remove : {0, 1}) {
        for (const int trunc : {0, 1}) {
          SCOPED_TRACE(::testing::Message() << ::testing::PrintToString(x) << " method " << method << " remove "
                                            << remove << " trunc " << trunc);
          const Counted ranges = count_ranges(x, method, remove, trunc, 0.0f, 1.0f);
          if (ranges.n == n) {
            EXPECT_EQ(ranges.x, x);
            ++kept;
          } else {
            ++shortened;
          }
          if (method != 1) continue;
          const Counted means = count_ranges_means(x, remove, trunc, 0.0f, 1.0f);
          if (means.n == n) {
            EXPECT_EQ(means.x, x);
          }
        }
      }
    }
    if (::testing::Test::HasFailure()) return;
  }
  // Both kinds occur.
  EXPECT_GT(kept, 100);
  EXPECT_GT(shortened, 100);
}

// The criterion passes a series exactly when its standard deviation as
// MEAN_AND_STD gives it is above ZSC, also for criteria a few ulps either
// side of the deviation and for series of a few samples, where the
// deviation lies closest to what the spread of the series alone shows;
// without truncation the duration is written exactly for a series that
// passes.
TEST(CountRangeCycles, ZeroStressCriterionDecidesByTheStandardDeviation) {
  std::mt19937 gen(2024);
  std::uniform_real_distribution<float> value(-50.0f, 150.0f);
  for (int trial = 0; trial < 400; ++trial) {
    const int n = 3 + trial % 10;
    Series x(static_cast<std::size_t>(n));
    for (float& v : x) v = value(gen);
    if (trial % 4 == 1) {  // two values only: the spread and the deviation nearest to each other
      for (std::size_t i = 0; i < x.size(); ++i) x[i] = i % 2 == 0 ? -10.0f : 30.0f;
    }
    float std_dev = 0.0f, mean = 0.0f;
    MEAN_AND_STD(x, n, std_dev, mean);
    for (const float f : {0.0f, 0.3f, 0.5f, 0.7f, 0.72f, 0.9f, 1.0f}) {
      const float at = f * std_dev;
      for (const float zsc : {std::nextafter(at, -1e30f), at, std::nextafter(at, 1e30f)}) {
        SCOPED_TRACE(::testing::Message() << ::testing::PrintToString(x) << ", criterion " << zsc);
        const bool passes = !(zsc >= std_dev);
        EXPECT_EQ(count_ranges(x, 3, 0, 0, zsc, 1.0f).dur != kUnwritten, passes);
        EXPECT_EQ(count_ranges_means(x, 0, 0, zsc, 1.0f).dur != kUnwritten, passes);
      }
    }
    if (::testing::Test::HasFailure()) return;
  }
}

// Series whose deviation is 0 (constant) or NaN (a NaN or an infinity
// among finite samples) against negative, zero, positive, infinite and NaN
// criteria, without truncation: a constant series passes a negative or NaN
// criterion only, the others pass every criterion, since no criterion is
// at or above a NaN deviation.
TEST(CountRangeCycles, ZeroStressCriterionOfConstantAndNonFiniteSeries) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    Series x;
    bool constant;
  };
  const Case cases[] = {
      {{5.0f, 5.0f, 5.0f, 5.0f}, true},      {{-1.0f, -1.0f, -1.0f}, true},
      {{1.0f, kInf, 2.0f, 0.0f}, false},     {{kNaN, 1.0f, 2.0f, 0.5f}, false},
      {{1.0f, 2.0f, 0.5f, kNaN}, false},     {{-kInf, 3.0f, 1.0f, kInf}, false},
  };
  for (const Case& c : cases) {
    for (const float zsc : {-1.0f, -0.0f, 0.0f, 1.0f, 1e30f, kInf, kNaN}) {
      SCOPED_TRACE(::testing::Message() << ::testing::PrintToString(c.x) << ", criterion " << zsc);
      const bool passes = c.constant ? !(zsc >= 0.0f) : true;
      EXPECT_EQ(count_ranges(c.x, 3, 0, 0, zsc, 1.0f).dur != kUnwritten, passes);
      EXPECT_EQ(count_ranges_means(c.x, 0, 0, zsc, 1.0f).dur != kUnwritten, passes);
    }
  }
}

// The triangle wave: 20 alternating turning points of +-50 give 10 cycles
// of range 100 by every rainflow method; it crosses its mean 9 times (at
// 11, 21, .., 91), so the truncation keeps X(11..91) (N = 81, 16 turning
// points, 8 cycles) and narrow-band counting gets 9 - 2 = 7 cycles.
TEST(CountRangeCycles, TriangleWaveByEveryMethod) {
  struct Case {
    int method, trunc;
    int ncyc, n;
  };
  const Case cases[] = {{1, 0, 10, 100}, {2, 0, 10, 100}, {3, 0, 10, 100}, {1, 1, 8, 81},
                        {2, 1, 8, 81},   {3, 1, 8, 81},   {10, 0, 7, 81},  {10, 1, 7, 81}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "method " << c.method << ", truncation " << c.trunc);
    const Counted got = count_ranges(triangle(10), c.method, 0, c.trunc, 0.0f, 0.25f);
    EXPECT_EQ(got.ncyc, c.ncyc);
    // About the mean 10/81 of the truncated series the ranges are 100 up to
    // the rounding of the two turning points.
    expect_near(got.sr, Series(static_cast<std::size_t>(c.ncyc), 100.0f), 2e-5f);
    EXPECT_EQ(got.n, c.n);
    EXPECT_EQ(got.dur, static_cast<float>(c.n - 1) * 0.25f);
    const Series whole = triangle(10);
    if (c.n == 81) {
      EXPECT_EQ(got.x, Series(whole.begin() + 10, whole.begin() + 91));
    }
  }
}

// Random integer series (golden/rainflow_astm.txt): by every rainflow
// method the driver gives the ranges of the ASTM E1049 count of the series'
// turning points as a repeating history, up to the rounding of the series
// about its mean.  The first series, 3, 2, 5, 0, 6, 1, 4, has the ranges 4
// and 6.
TEST(CountRangeCycles, RandomSeriesGiveTheAstmRepeatingHistoryCount) {
  const std::vector<fatt::AstmHistory> histories = fatt::astm_histories();
  ASSERT_FALSE(histories.empty());
  EXPECT_EQ(histories[0].series, (Series{3, 2, 5, 0, 6, 1, 4}));
  EXPECT_EQ(histories[0].ranges, (Series{4, 6}));
  for (const fatt::AstmHistory& h : histories) {
    SCOPED_TRACE(::testing::PrintToString(h.series));
    for (int method : {1, 2, 3}) {
      SCOPED_TRACE(method);
      Counted got = count_ranges(h.series, method, 0, 0, 0.0f, 1.0f);
      std::sort(got.sr.begin(), got.sr.end());
      expect_near(got.sr, h.ranges, 1e-5f);
    }
    if (::testing::Test::HasFailure()) return;
  }
}

// ---- the range-and-mean driver ---------------------------------------------------

TEST(CountRangeMeanCycles, MeansInStressValues) {
  struct Case {
    const char* what;
    Series x;
    int remove, trunc;
    float zsc;
    int ncyc;
    Series ranges, means;
    int n_after;
    float dur;  // DT = 2
  };
  const Case cases[] = {
      // Turning points 10, 12, 11, 13: ranges 1 and 3, both about 11.5.
      {"stress values, not about the mean", {11, 10, 12, 11, 13, 12}, 0, 0, 0.0f, 2, {1, 3}, {11.5f, 11.5f}, 6, 10.0f},
      {"two samples", {11, 10}, 0, 0, 0.0f, 0, {}, {}, 2, kUnwritten},
      {"constant", {3, 3, 3}, 1, 1, 0.0f, 0, {}, {}, 3, kUnwritten},
      {"criterion not exceeded", {0, 10, 20}, 0, 0, 10.0f, 0, {}, {}, 3, kUnwritten},
      // The repeats go, the time they span stays: 7 steps of the record.
      {"equal stresses removed", {11, 11, 10, 12, 12, 11, 13, 12}, 1, 0, 0.0f, 2, {1, 3}, {11.5f, 11.5f}, 6, 14.0f},
      // Mean 0.5, one up-crossing: truncated to a single point.
      {"one up-crossing", {1, -1, 1, 1}, 0, 1, 0.0f, 0, {}, {}, 1, kUnwritten},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Counted got = count_ranges_means(c.x, c.remove, c.trunc, c.zsc, 2.0f);
    EXPECT_EQ(got.ncyc, c.ncyc);
    EXPECT_EQ(got.sr, c.ranges);
    EXPECT_EQ(got.sm, c.means);
    EXPECT_EQ(got.n, c.n_after);
    EXPECT_EQ(got.dur, c.dur);
  }

  // The triangle wave lifted by 100: every cycle has range 100 and mean 100;
  // with truncation X(11..91) and 8 cycles.
  Counted whole = count_ranges_means(triangle(10, 100.0f), 0, 0, 0.0f, 1.0f);
  EXPECT_EQ(whole.sr, Series(10, 100.0f));
  EXPECT_EQ(whole.sm, Series(10, 100.0f));
  EXPECT_EQ(whole.dur, 99.0f);
  Counted cut = count_ranges_means(triangle(10, 100.0f), 0, 1, 0.0f, 1.0f);
  EXPECT_EQ(cut.sr, Series(8, 100.0f));
  EXPECT_EQ(cut.dur, 80.0f);
}

// ---- damage rates -------------------------------------------------------------------

// A one-segment curve without cut-off: the damage of a range S is S^3 / a.
std::vector<float> curve(float a) {
  std::vector<float> p(30, 0.0f);
  p[0] = a;
  p[1] = 3.0f;
  p[2] = 0.0f;
  return p;
}

TEST(DamageRate, SeriesDamageRateOfTheTriangleWave) {
  struct Case {
    const char* what;
    int method, trunc;
    int nr;
    double damage;  // per second, closed form
  };
  // Ranges 100 scaled by 2 (damage 8 each against a = 1e6), DT = 0.5.
  const Case cases[] = {
      {"rainflow: 10 cycles over 99 steps", 3, 0, 10, 10 * 8.0 / (99 * 0.5)},
      {"rainflow, truncated: 8 cycles over 80 steps", 3, 1, 8, 8 * 8.0 / (80 * 0.5)},
      // Narrow band does not force the truncation here: 9 crossings, 8
      // segments, per second of the 80 steps from the first to the last.
      {"narrow band", 10, 0, 8, 8 * 8.0 / (80 * 0.5)},
      // Truncated first: the mean of X(11..91) is 10/81, its crossings are
      // at 11, .., 81: 7 segments over 70 steps.
      {"narrow band, truncated", 10, 1, 7, 7 * 8.0 / (70 * 0.5)},
  };
  const std::vector<float> p = curve(1.0e6f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Series x = triangle(10);
    int n = static_cast<int>(x.size());
    Series src(x.size(), -1.0f);
    float d = -1.0f;
    int nr = -1;
    SERIES_DAMAGE_RATE(x, n, 0.5f, 2.0f, 0, 1, p, c.method, 0, c.trunc, 0.0f, d, nr, src);
    EXPECT_EQ(nr, c.nr);
    EXPECT_NEAR(d, c.damage, 1e-6 * c.damage);
    expect_near(Series(src.begin(), src.begin() + std::max(nr, 0)), Series(static_cast<std::size_t>(c.nr), 100.0f),
                2e-5f);
  }
}

TEST(DamageRate, SeriesWithoutCycles) {
  const std::vector<float> p = curve(1.0f);
  for (const Series& s : {Series{0, 5}, Series{4, 4, 4, 4}, Series{}}) {
    Series x = s;
    int n = static_cast<int>(x.size());
    float d = -1.0f;
    int nr = -1;
    Series src(4, -1.0f);
    SERIES_DAMAGE_RATE(x, n, 1.0f, 1.0f, 0, 1, p, 3, 1, 1, 0.0f, d, nr, src);
    EXPECT_EQ(d, 0.0f);
    EXPECT_EQ(nr, 0);
    EXPECT_EQ(n, static_cast<int>(s.size()));
  }
}

// Short series: one, two or three turning points give their own ranges.
TEST(DamageRate, RainflowWorkerOnFewTurningPoints) {
  struct Case {
    const char* what;
    Series x;
    Series ranges;
    double damage;  // a = 1, DT = 1: sum of range^3 over N - 1
  };
  const float swing = 2.0f * (2.0f - 2.0f / 3.0f);  // twice the peak above the mean 2/3
  const Case cases[] = {
      {"one turning point", {0, 2, 0}, {swing}, std::pow(static_cast<double>(swing), 3) / 2},
      {"two turning points", {0, 2, 0, 2}, {2}, 8.0 / 3},
      {"three turning points", {0, 2, 0, 2, 0}, {2, 2}, 16.0 / 4},
      {"three turning points, unequal", {0, 2, 1, 3, 0}, {1, 2}, 9.0 / 4},
      {"no turning point", {0, 1}, {}, 0.0},
      {"empty", {}, {}, 0.0},
  };
  const std::vector<float> p = curve(1.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Series src(c.x.size() + 1, -1.0f);
    float d = -1.0f;
    int nr = -1;
    RAINFLOW_DAMAGE_RATE(c.x, static_cast<int>(c.x.size()), 1.0f, 0, 1, p, 1.0f, 3, d, nr, 1, src);
    EXPECT_EQ(nr, static_cast<int>(c.ranges.size()));
    expect_near(Series(src.begin(), src.begin() + std::max(nr, 0)), c.ranges, 2e-6f);
    EXPECT_NEAR(d, c.damage, 1e-5 * (1 + c.damage));
  }
}

TEST(DamageRate, CrossingWorkerAndCopySwitch) {
  // Mean -0.2: crossings at 2 and 4, one segment 1, -2, 2 of range 4, over
  // the 2 steps between the crossings.
  const Series x = {-1, 1, -2, 2, -1};
  const std::vector<float> p = curve(1.0f);
  struct Case {
    float scale;
    int copy;
    double damage;
    float src;
  };
  for (const Case& c : {Case{1.0f, 1, 64.0 / 2, 4.0f}, Case{0.5f, 1, 8.0 / 2, 4.0f}, Case{0.5f, 0, 8.0 / 2, -1.0f}}) {
    SCOPED_TRACE(c.scale);
    Series src(5, -1.0f);
    float d = -1.0f;
    int nr = -1;
    CROSSING_DAMAGE_RATE(x, 5, 1.0f, 0, 1, p, c.scale, d, nr, c.copy, src);
    EXPECT_EQ(nr, 1);
    EXPECT_FLOAT_EQ(d, static_cast<float>(c.damage));
    EXPECT_EQ(src[0], c.src);
  }
  // One crossing only: no segment, no damage.
  Series src(3, -1.0f);
  float d = -1.0f;
  int nr = -1;
  CROSSING_DAMAGE_RATE(Series{-1, 1, -2}, 3, 1.0f, 0, 1, p, 1.0f, d, nr, 1, src);
  EXPECT_EQ(nr, 0);
  EXPECT_EQ(d, 0.0f);
}

}  // namespace
