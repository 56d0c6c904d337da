// frequency_filter_test.cpp - the frequency filter against numpy's FFT-based
// filtering computed offline: low, high and band pass of a series that is
// extended with zeros (1000 values to 1024, 100 to 128) and of one that is
// not (128), a cut-off exactly halfway between two bins, the in-place and
// the two-block variants; and the edge cases in closed form: a short
// series, a filter that does not apply (low pass up to the Nyquist bin, a
// high pass below the first bin, a band whose limits are swapped), a high
// pass at or above the Nyquist bin, unknown filter types, a length that
// the transform cannot take, the mean a high or band pass removes, and a
// low pass longer than the record.
#include "fatigue/frequency_filter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "fatigue/frequency_filter_reference.h"
#include "frame/captured_output.h"

namespace {

using Series = std::vector<float>;

// The input of the references: x(i) = ((7919 i) mod 1009 - 504) / 64 + 5.
Series input(int n) {
  Series x;
  for (int i = 1; i <= n; ++i) x.push_back(static_cast<float>((7919 * i) % 1009 - 504) / 64.0f + 5.0f);
  return x;
}

float series_mean(const Series& x) {
  double s = 0.0;
  for (float v : x) s += v;
  return static_cast<float>(s / static_cast<double>(x.size()));
}

void expect_series(const Series& got, std::span<const float> expected, float tol) {
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], tol) << "X(" << i + 1 << ")";
}

constexpr float kTol = 1e-4f;  // single-precision transforms of values of order 10

// ---- against numpy ------------------------------------------------------------------

TEST(TimeSeriesFilter, ThousandValuesZeroFilledTo1024) {
  struct Case {
    const char* what;
    int type;
    float t, t1, t2;
    std::span<const float> expected;
  };
  const Case cases[] = {
      {"low pass T = 10 s: bins 0..9 kept", 1, 10.0f, 0, 0, N1000_LOW_T10},
      {"high pass T = 1000 s: below the first bin, the series minus its mean", 2, 1000.0f, 0, 0, N1000_HIGH_T1000},
      {"band pass 5 s .. 50 s: bins 3..19 kept", 3, 0, 5.0f, 50.0f, N1000_BAND_T5_T50},
      {"high pass T = 4 s: bins 0..26 removed", 2, 4.0f, 0, 0, N1000_HIGH_T4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Series x = input(1000);
    TIME_SERIES_FILTER(x, 1000, 0.1f, c.t, c.t1, c.t2, c.type);
    Series sampled;
    for (int i : N1000_SAMPLE_INDEX) sampled.push_back(x[static_cast<std::size_t>(i - 1)]);
    expect_series(sampled, c.expected, kTol);
  }
}

TEST(TimeSeriesFilter, PowerOfTwoLengthIsNotExtended) {
  // Low pass T = 4 s at DT = 0.5 s: F2 = 0.25 Hz, bin 16 of 128 and above removed.
  Series x = input(128);
  TIME_SERIES_FILTER(x, 128, 0.5f, 4.0f, 0, 0, 1);
  expect_series(x, N128_LOW_16, kTol);
}

TEST(FftFilter, HalfwayCutOffAndBandPassOfAZeroFilledSeries) {
  const Series x = input(100);
  ASSERT_EQ(x, Series(std::begin(N100_IN), std::end(N100_IN)));
  struct Case {
    const char* what;
    int type;
    float f1, f2;
    std::span<const float> expected;
  };
  const Case cases[] = {
      // F2 / df = 10.5 exactly: rounded away from zero to 11, so bin 10 stays.
      {"low pass halfway between bins 10 and 11", 1, 0, 0.1640625f, N100_LOW_HALFWAY},
      {"band pass bins 6..19", 3, 0.078125f, 0.3125f, N100_BAND_5_20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Series y(100, -1.0f);
    FFT_FILTER(x, 100, 0.5f, c.f1, c.f2, c.type, y);
    expect_series(y, c.expected, kTol);
  }
}

TEST(FftFilterInplace, PowerOfTwoBlockWithoutMeanRemoval) {
  struct Case {
    const char* what;
    int type;
    float f1, f2;
    std::span<const float> expected;
  };
  const Case cases[] = {
      {"low pass keeps bin 0 and so the mean", 1, 0, 0.125f, N64_INPLACE_LOW_8},
      {"high pass removes bins 0..4", 2, 0.0625f, 0, N64_INPLACE_HIGH_4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Series x = input(64);
    x.resize(66, 0.0f);
    FFT_FILTER_INPLACE(x, 64, 1.0f, c.f1, c.f2, c.type);
    expect_series(Series(x.begin(), x.begin() + 64), c.expected, kTol);
  }
}

TEST(FftFilterPow2, TwoOverlappingBlocks) {
  const Series x = input(100);
  Series y(102, -1.0f), w(102, -1.0f);
  FFT_FILTER_POW2(x, 100, 1.0f, 0, 0.125f, 1, y, w);
  expect_series(Series(y.begin(), y.begin() + 100), N100_POW2_LOW_8, kTol);

  // A power-of-two length is one block: the in-place filter.
  const Series x64 = input(64);
  Series y64(66), w64(66);
  FFT_FILTER_POW2(x64, 64, 1.0f, 0, 0.125f, 1, y64, w64);
  expect_series(Series(y64.begin(), y64.begin() + 64), N64_INPLACE_LOW_8, kTol);

  // One value cannot be transformed: copied.
  Series y1(3, -1.0f), w1(3);
  FFT_FILTER_POW2(Series{7}, 1, 1.0f, 0, 0.125f, 1, y1, w1);
  EXPECT_EQ(y1[0], 7.0f);
}

// ---- edge cases in closed form ------------------------------------------------------------

// N = 100, DT = 0.5: M = 128, df = 1/64 Hz, the Nyquist bin 64 (H = 65).
TEST(TimeSeriesFilter, FiltersThatDoNotApply) {
  const Series x = input(100);
  const float mean = series_mean(x);
  struct Case {
    const char* what;
    int type;
    float t, t1, t2;
    bool minus_mean;  // otherwise the series itself
  };
  const Case cases[] = {
      // F2 = 1 Hz: F2/df = 64, v = 65 = H.
      {"low pass up to the Nyquist bin", 1, 1.0f, 0, 0, false},
      // F1/df = 0.0064: J = 1.
      {"high pass below the first bin", 2, 10000.0f, 0, 0, true},
      // T1 longer than T2: J = 21 above v = 5.
      {"band pass with swapped periods", 3, 0, 50.0f / 3.0f, 3.2f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Series y = x;
    TIME_SERIES_FILTER(y, 100, 0.5f, c.t, c.t1, c.t2, c.type);
    for (std::size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(y[i], c.minus_mean ? x[i] - mean : x[i], 1e-5f);
  }
}

// The mean a filter takes out and does not add back, and the low pass that
// the analysis does not apply: one whose period exceeds the record, as
// T = 60 s on the 49.5 s of N = 100, DT = 0.5, where F2/df = 64/60 rounds
// to 1 and only bin 0, the mean, would be kept.
TEST(TimeSeriesFilter, RemovedMeanAndLowPassBeyondTheRecord) {
  const Series x = input(100);
  const float mean = series_mean(x);
  Series y = x;
  TIME_SERIES_FILTER(y, 100, 0.5f, 10000.0f, 0, 0, 2);  // no bin removed: the series minus its mean
  for (int type : {2, 3}) {
    const float removed = TIME_SERIES_FILTER_REMOVED_MEAN(x, 100, type);
    EXPECT_NEAR(removed, mean, 1e-6f) << type;
    for (std::size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(y[i] + removed, x[i], 1e-5f);
  }
  for (int type : {0, 1, 4}) EXPECT_EQ(TIME_SERIES_FILTER_REMOVED_MEAN(x, 100, type), 0.0f) << type;
  EXPECT_EQ(TIME_SERIES_FILTER_REMOVED_MEAN(x, 2, 2), 0.0f);  // too short to be filtered

  Series flat = x;
  TIME_SERIES_FILTER(flat, 100, 0.5f, 60.0f, 0, 0, 1);
  for (float v : flat) EXPECT_NEAR(v, mean, 1e-5f);
  EXPECT_TRUE(LOW_PASS_EXCEEDS_RECORD(1, 60.0f, 100, 0.5f));
  EXPECT_TRUE(LOW_PASS_EXCEEDS_RECORD(1, 49.6f, 100, 0.5f));
  EXPECT_FALSE(LOW_PASS_EXCEEDS_RECORD(1, 49.5f, 100, 0.5f));
  EXPECT_FALSE(LOW_PASS_EXCEEDS_RECORD(2, 60.0f, 100, 0.5f));
  EXPECT_FALSE(LOW_PASS_EXCEEDS_RECORD(3, 60.0f, 100, 0.5f));
}

TEST(TimeSeriesFilter, SeriesLeftUnchanged) {
  struct Case {
    const char* what;
    Series x;
    int type;
  };
  const Case cases[] = {
      {"two values", {1, 5}, 1},
      {"one value", {3}, 2},
      {"no value", {}, 3},
      {"filter type 0", input(16), 0},
      {"filter type 4", input(16), 4},
      {"filter type -1", input(16), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Series y = c.x;
    TIME_SERIES_FILTER(y, static_cast<int>(y.size()), 0.5f, 2.0f, 1.0f, 4.0f, c.type);
    EXPECT_EQ(y, c.x);
  }
}

// A high-pass cut-off at or beyond the Nyquist bin removes every bin: the
// zeroing stops at the end of the half spectrum.
TEST(TimeSeriesFilter, HighPassAboveTheNyquistBinRemovesEverything) {
  for (float period : {1.0f, 0.5f, 0.01f}) {  // F1 = 1, 2 and 100 Hz against a Nyquist frequency of 1 Hz
    SCOPED_TRACE(period);
    Series x = input(100);
    TIME_SERIES_FILTER(x, 100, 0.5f, period, 0, 0, 2);
    for (float v : x) EXPECT_NEAR(v, 0.0f, 2e-6f);
  }
}

TEST(FftFilterInplace, LengthTheTransformCannotTake) {
  // 100 is not a power of two: FOUR2 reports it, X is not touched.
  Series x = input(100);
  x.resize(102, 0.0f);
  const Series before = x;
  const std::vector<std::string> lines =
      test_support::stdout_lines([&] { FFT_FILTER_INPLACE(x, 100, 1.0f, 0, 0.125f, 1); });
  EXPECT_EQ(x, before);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("IS NOT A POWER OF TWO"), std::string::npos);

  // A power of two without the room for the half spectrum.
  Series short_store = input(64);
  const Series kept = short_store;
  const std::vector<std::string> more =
      test_support::stdout_lines([&] { FFT_FILTER_INPLACE(short_store, 64, 1.0f, 0, 0.125f, 1); });
  EXPECT_EQ(short_store, kept);
  EXPECT_EQ(more.size(), 1u);

  // A filter that does not apply leaves X as it is, without a transform.
  Series same = input(64);
  same.resize(66, 0.0f);
  const Series same_before = same;
  FFT_FILTER_INPLACE(same, 64, 1.0f, 0, 0.5f, 1);  // v = 33 = H
  EXPECT_EQ(same, same_before);
}

}  // namespace
