// stress_histograms_test.cpp - class counts against hand-counted values:
// equal classes between the extremes (the largest value in the last class,
// equal values widened by 10 % either side, one value, no value, all values
// zero) and given class limits (values on a limit, below the first and
// above the last limit).
#include "fatigue/stress_histograms.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(HistogramAuto, EqualClassesBetweenTheExtremes) {
  struct Case {
    const char* what;
    std::vector<float> x;
    int n, nclass;
    std::vector<float> limits;
    std::vector<int> counts;
  };
  const Case cases[] = {
      // W = 1: the value 4 goes to the last class.
      {"four values, three classes", {1, 2, 3, 4}, 4, 3, {1, 2, 3, 4}, {1, 1, 2}},
      // Span 9 .. 11: (10 - 9) / 1 is exactly 1, so class 2.
      {"one value", {10}, 1, 2, {9, 10, 11}, {0, 1}},
      // No value: limits from X(1) as for one value, no counts.
      {"no value, X(1) present", {10}, 0, 2, {9, 10, 11}, {0, 0}},
      {"no value, empty array", {}, 0, 2, {0, 0, 0}, {0, 0}},
      // 5 widened to 4.5 .. 5.5 (the single-precision factors round to
      // those exactly): W = 0.25, the values at 5 fall in class 3.
      {"equal values", {5, 5, 5}, 3, 4, {4.5f, 4.75f, 5, 5.25f, 5.5f}, {0, 0, 3, 0}},
      {"one cycle, one class", {8}, 1, 1, {7.2f, 8.8f}, {1}},
      // A value on an inner limit starts its class.
      {"inner limit", {0, 2.5f, 10}, 3, 4, {0, 2.5f, 5, 7.5f, 10}, {1, 1, 0, 1}},
      // All values zero: no span to divide; every value in class 1.
      {"all zero", {0, 0, 0}, 3, 2, {0, 0, 0}, {3, 0}},
      {"only the first N values", {1, 2, 3, 100}, 3, 2, {1, 2, 3}, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<float> limits(static_cast<std::size_t>(c.nclass) + 1, -1.0f);
    std::vector<int> counts(static_cast<std::size_t>(c.nclass), -1);
    HISTOGRAM_AUTO(c.x, c.n, c.nclass, limits, counts);
    EXPECT_EQ(counts, c.counts);
    ASSERT_EQ(limits.size(), c.limits.size());
    for (std::size_t j = 0; j < limits.size(); ++j) EXPECT_FLOAT_EQ(limits[j], c.limits[j]) << "limit " << j + 1;
  }
}

TEST(HistogramAuto, LastLimitIsTheLargestValueExactly) {
  // W = 0.1 / 3 is inexact; the top limit is still the largest value, and
  // the largest value is counted in the last class.
  const std::vector<float> x = {0.1f, 0.15f, 0.2f};
  std::vector<float> limits(4);
  std::vector<int> counts(3);
  HISTOGRAM_AUTO(x, 3, 3, limits, counts);
  EXPECT_EQ(limits[0], 0.1f);
  EXPECT_EQ(limits[3], 0.2f);
  EXPECT_EQ(counts, (std::vector<int>{1, 1, 1}));
}

TEST(HistogramCount, GivenLimits) {
  struct Case {
    const char* what;
    std::vector<float> x;
    std::vector<float> limits;
    std::vector<int> counts;
  };
  const Case cases[] = {
      // -5 and 0 in class 1, 10 (on the inner limit) and 25 (above) in class 2.
      {"below, on and above limits", {-5, 0, 10, 25}, {0, 10, 20}, {2, 2}},
      {"inner limits start their class", {5, 15, 25, 30, 10, 20}, {0, 10, 20, 30}, {1, 2, 3}},
      {"just below an inner limit", {9.999f}, {0, 10, 20}, {1, 0}},
      {"one class takes everything", {-1, 5, 15}, {0, 10}, {3}},
      {"no value", {}, {0, 10, 20}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int nclass = static_cast<int>(c.limits.size()) - 1;
    std::vector<int> counts(static_cast<std::size_t>(nclass), -1);
    HISTOGRAM_COUNT(c.x, static_cast<int>(c.x.size()), nclass, c.limits, counts);
    EXPECT_EQ(counts, c.counts);
  }
}

TEST(Histograms, NoClassesWritesNothing) {
  const std::vector<float> x = {1, 2};
  std::vector<float> limits = {-1};
  std::vector<int> counts = {-1};
  HISTOGRAM_AUTO(x, 2, 0, limits, counts);
  HISTOGRAM_COUNT(x, 2, 0, limits, counts);
  EXPECT_EQ(limits[0], -1.0f);
  EXPECT_EQ(counts[0], -1);
}

}  // namespace
