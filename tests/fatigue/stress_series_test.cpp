// stress_series_test.cpp - the stress-series primitives on hand-worked
// series: up-crossings (a sample on the level hides a crossing), the span
// and the segments between crossings, peaks and the four kinds of turning
// points (plateaus, flat tops, monotone and short series), the removal of
// near duplicates (tolerance, comparison with the last kept value, constant
// series), standardisation and the guarded reciprocals.
#include "fatigue/stress_series.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Series = std::vector<float>;

// ---- crossings ----------------------------------------------------------------

TEST(StressSeriesCrossings, CountsIndicesAndSpan) {
  struct Case {
    const char* what;
    Series x;
    int n;
    float level;
    std::vector<int> indices;
    int first, last;  // of CROSSING_SPAN
  };
  const Case cases[] = {
      {"sample on the level", {-1, 0, 1}, 3, 0.0f, {}, 2, 3},
      {"two crossings", {-1, 1, -1, 1}, 4, 0.0f, {2, 4}, 2, 4},
      {"never crosses upward", {3, 2, 1}, 3, 2.0f, {}, 2, 3},
      {"one crossing: FIRST = LAST", {0, 2}, 2, 1.0f, {2}, 2, 2},
      {"plateau above the level", {0, 1, 1, 0, 2}, 5, 0.5f, {2, 5}, 2, 5},
      {"one sample", {5}, 1, 0.0f, {}, 2, 1},
      {"empty", {}, 0, 0.0f, {}, 2, 0},
      {"only the first N samples", {-1, 1, -1, 1}, 3, 0.0f, {2}, 2, 2},
      {"a count beyond the array is cut", {-1, 1, -1, 1}, 9, 0.0f, {2, 4}, 2, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(COUNT_UPCROSSINGS(c.x, c.n, c.level), static_cast<int>(c.indices.size()));
    std::vector<int> idx(c.x.size() + 1, -1);
    int nidx = -1;
    CROSSING_INDICES(c.x, c.n, c.level, idx, nidx);
    EXPECT_EQ(std::vector<int>(idx.begin(), idx.begin() + std::max(nidx, 0)), c.indices);
    int first = -1, last = -1, ncross = -1;
    CROSSING_SPAN(c.x, c.n, c.level, first, last, ncross);
    EXPECT_EQ(ncross, static_cast<int>(c.indices.size()));
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
  }
}

TEST(StressSeriesCrossings, SegmentMaximaAndRanges) {
  struct Case {
    const char* what;
    Series x;
    float level;
    std::vector<float> maxima, ranges;
  };
  const Case cases[] = {
      // Up-crossings at 2 and 4: the one segment X(2..4) = 1, -2, 2.
      {"one segment", {-1, 1, -2, 2, -1}, 0.0f, {2}, {4}},
      // Segments X(2..4) and X(4..6) share the point X(4).
      {"two segments", {-1, 1, -2, 2, -1, 3}, 0.0f, {2, 3}, {4, 4}},
      {"one crossing: no segment", {-1, 1, -2}, 0.0f, {}, {}},
      // The sample 0 on the level hides the crossing after it, so the one
      // segment X(2..7) spans two swings.
      {"hidden crossing", {-1, 1, -1, 0, 1, -1, 1}, 0.0f, {1}, {2}},
      {"level above the series", {-1, 1, -2, 2}, 5.0f, {}, {}},
      {"one sample", {3}, 0.0f, {}, {}},
      {"empty", {}, 0.0f, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int n = static_cast<int>(c.x.size());
    std::vector<float> out(c.x.size() + 1, -9.0f);
    int nseg = -1;
    SEGMENT_MAXIMA(c.x, n, c.level, nseg, out);
    EXPECT_EQ(std::vector<float>(out.begin(), out.begin() + std::max(nseg, 0)), c.maxima);
    nseg = -1;
    SEGMENT_RANGES(c.x, n, c.level, nseg, out);
    EXPECT_EQ(std::vector<float>(out.begin(), out.begin() + std::max(nseg, 0)), c.ranges);
  }
}

// ---- peaks and turning points ----------------------------------------------------

std::vector<float> turning(void (*routine)(std::span<const float>, int, std::span<float>, int&), const Series& x) {
  std::vector<float> tp(x.size() + 1, -99.0f);
  int ntp = -1;
  routine(x, static_cast<int>(x.size()), tp, ntp);
  return std::vector<float>(tp.begin(), tp.begin() + std::max(ntp, 0));
}

TEST(StressSeriesTurningPoints, PeaksAndTurningPointsOfHandWorkedSeries) {
  struct Case {
    const char* what;
    Series x;
    std::vector<float> peaks, inner, ends, about_mean, raw;
  };
  const Case cases[] = {
      // A flat top is one peak (so a saturating series keeps as many peaks
      // as cycles) and no interior turning point, but merged into one point
      // it is a turning point of TURNING_POINTS(_RAW).
      {"flat top", {0, 1, 1, 0}, {1}, {}, {0, 0}, {0.5f}, {1}},
      // A level step on the way up is no peak; a flat top that the series
      // ends on is none either.
      {"step on the way up", {0, 1, 1, 2, 0}, {2}, {2}, {0, 2, 0}, {1.2f}, {2}},
      {"flat top at the end", {0, 1, 1}, {}, {}, {0, 1}, {}, {}},
      // Mean 0.4 removed in single precision.
      {"alternating", {0, 1, 0, 1, 0}, {1, 1}, {1, 0, 1}, {0, 1, 0, 1, 0}, {0.6f, -0.4f, 0.6f}, {1, 0, 1}},
      {"monotone", {1, 2, 3}, {}, {}, {1, 3}, {}, {}},
      {"plateau valley", {3, 1, 1, 1, 4, 2}, {4}, {4}, {3, 4, 2}, {-1, 2}, {1, 4}},
      {"two values", {1, 2}, {}, {}, {}, {}, {}},
      {"empty", {}, {}, {}, {}, {}, {}},
      // Only exactly equal neighbours are merged: 1 and 1 + 2^-20 both stay
      // (the mean is 0.50000023842 in single precision).
      {"near but not equal", {0, 1, 1.00000095f, 0}, {1.00000095f}, {1.00000095f}, {0, 1.00000095f, 0},
       {0.50000071525f}, {1.00000095f}},
      {"constant", {2, 2, 2, 2}, {}, {}, {2, 2}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int n = static_cast<int>(c.x.size());
    std::vector<float> p(c.x.size() + 1, -99.0f);
    int np = -1;
    PEAK_VALUES(c.x, n, np, p);
    EXPECT_EQ(std::vector<float>(p.begin(), p.begin() + std::max(np, 0)), c.peaks);
    EXPECT_EQ(COUNT_PEAKS(c.x, n), static_cast<int>(c.peaks.size()));
    EXPECT_EQ(turning(TURNING_POINTS_INNER, c.x), c.inner);
    EXPECT_EQ(turning(TURNING_POINTS_ENDS, c.x), c.ends);
    EXPECT_EQ(turning(TURNING_POINTS_RAW, c.x), c.raw);
    const std::vector<float> about_mean = turning(TURNING_POINTS, c.x);
    ASSERT_EQ(about_mean.size(), c.about_mean.size());
    for (std::size_t i = 0; i < about_mean.size(); ++i) EXPECT_FLOAT_EQ(about_mean[i], c.about_mean[i]);
  }
}

// ---- near duplicates ----------------------------------------------------------------

TEST(StressSeriesNearDuplicates, KeepsSamplesBeyondTheTolerance) {
  struct Case {
    const char* what;
    Series x;
    Series kept;
    int n_after;
  };
  const Case cases[] = {
      {"repeats", {0, 0, 5, 5, 10}, {0, 5, 10}, 3},
      // Tolerance 1e-5 of the span 10: a sample 1e-6 from the last kept one goes.
      {"within the tolerance", {0, 5, 5.000001f, 10}, {0, 5, 10}, 3},
      // Compared with the last kept value (0), not with the previous sample:
      // the drift is thinned to its first step beyond 1e-5.
      {"slow drift", {0, 4e-6f, 8e-6f, 1.2e-5f, 10}, {0, 1.2e-5f, 10}, 3},
      // Span 1e6: tolerance exactly 1 (1e6 * 1e-6 rounds to 1 in single
      // precision), and a step of exactly the tolerance is dropped.
      {"step equal to the tolerance", {0, 1, 1000000}, {0, 1000000}, 2},
      {"constant series", {3, 3, 3, 3}, {3}, 1},
      {"nothing to drop", {1, 2, 3}, {1, 2, 3}, 3},
      {"two values are never changed", {1, 1}, {1, 1}, 2},
      {"one value", {7}, {7}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Series x = c.x;
    int n = static_cast<int>(x.size());
    REMOVE_NEAR_DUPLICATES(x, n);
    EXPECT_EQ(n, c.n_after);
    EXPECT_EQ(Series(x.begin(), x.begin() + n), c.kept);
  }
}

// ---- standardisation and reciprocals ------------------------------------------------

TEST(StressSeriesScaling, StandardiseAndRatios) {
  Series x = {1, 2, 3, 9};
  STANDARDISE(x, 3, 2.0f, 0.5f);
  EXPECT_EQ(x, (Series{-2, 0, 2, 9}));
  STANDARDISE(x, 0, 1.0f, 1.0f);
  EXPECT_EQ(x, (Series{-2, 0, 2, 9}));
  // A constant series (standard deviation 0) becomes zeros, not NaN.
  Series c = {5, 5, 5};
  STANDARDISE(c, 3, 5.0f, 0.0f);
  EXPECT_EQ(c, (Series{0, 0, 0}));

  struct Ratio {
    float a, b, expected;
  };
  for (const Ratio& r : {Ratio{3, 5, 0.8f}, Ratio{-3, 5, 0.8f}, Ratio{5, 5, 0}, Ratio{6, 5, 0}, Ratio{0, 5, 1},
                         Ratio{1, 0, 0}, Ratio{0, 0, 0}}) {
    SCOPED_TRACE(r.a);
    EXPECT_FLOAT_EQ(SQRT_ONE_MINUS_RATIO2(r.a, r.b), r.expected);
  }
}

TEST(StressSeriesScaling, GuardedReciprocals) {
  struct Case {
    float x, expected;
  };
  const float below = 9.99999950273831e-33f;  // the largest float below 1e-32
  const Case cases[] = {
      {0.0f, 1.0e32f}, {-2.0f, 1.0e32f}, {1.0e-33f, 1.0e32f}, {below, 1.0e32f},
      {4.0f, 0.25f},   {1.0e-32f, 1.0f / 1.0e-32f},           {1.0e32f, 1.0f / 1.0e32f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(SAFE_RECIPROCAL(c.x), c.expected);
  }
  Series x = {0, 2, -1, 0.5f};
  RECIPROCAL_ARRAY(x, 3);
  EXPECT_EQ(x, (Series{1.0e32f, 0.5f, 1.0e32f, 0.5f}));
  RECIPROCAL_ARRAY(x, 0);
  EXPECT_EQ(x, (Series{1.0e32f, 0.5f, 1.0e32f, 0.5f}));
}

}  // namespace
