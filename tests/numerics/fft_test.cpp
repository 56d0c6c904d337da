// fft_test.cpp - FOUR2 against numpy's transforms (complex and real data,
// both signs, one to three dimensions, lengths that take a radix-2 pass and
// lengths that take radix-4 passes only), closed-form transforms, round
// trips, the small cases, the argument errors on standard output with DATA
// left unchanged, and the powers of two enclosing a length.
#include "numerics/fft.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "frame/captured_output.h"
#include "numerics/fft_reference.h"

namespace {

using test_support::stdout_lines;

struct ReferenceCase {
  const char* name;
  std::vector<int> nn;
  int isign, iform;
  std::span<const float> in, out;
};

const ReferenceCase kReferenceCases[] = {
    {"complex 8 (radix 2, then radix 4), sign -1", {8}, -1, 1, C8_MINUS_IN, C8_MINUS_OUT},
    {"complex 16 (radix 4 only), sign +1", {16}, 1, 1, C16_PLUS_IN, C16_PLUS_OUT},
    {"complex 32, sign -1", {32}, -1, 1, C32_MINUS_IN, C32_MINUS_OUT},
    {"complex 4x8, sign +1", {4, 8}, 1, 1, C4X8_PLUS_IN, C4X8_PLUS_OUT},
    {"complex 2x1x4, sign -1", {2, 1, 4}, -1, 1, C2X1X4_MINUS_IN, C2X1X4_MINUS_OUT},
    {"real 16 forward, sign +1", {16}, 1, 0, R16_PLUS_IN, R16_PLUS_OUT},
    {"real 32 forward, sign -1", {32}, -1, 0, R32_MINUS_IN, R32_MINUS_OUT},
    {"real 4 forward, sign +1", {4}, 1, 0, R4_PLUS_IN, R4_PLUS_OUT},
    {"real 8x4 forward, sign +1", {8, 4}, 1, 0, R8X4_PLUS_IN, R8X4_PLUS_OUT},
    {"half spectrum 16 back to real, sign -1", {16}, -1, -1, H16_MINUS_IN, H16_MINUS_OUT},
    {"half spectrum 8 back to real, sign +1", {8}, 1, -1, H8_PLUS_IN, H8_PLUS_OUT},
    {"half spectrum 8x4 back to real, sign -1", {8, 4}, -1, -1, H8X4_MINUS_IN, H8X4_MINUS_OUT},
};

TEST(Four2, MatchesNumpyTransforms) {
  for (const ReferenceCase& c : kReferenceCases) {
    SCOPED_TRACE(c.name);
    // DATA holds the larger of the two layouts.
    std::vector<float> data(std::max(c.in.size(), c.out.size()), 0.0f);
    std::copy(c.in.begin(), c.in.end(), data.begin());
    FOUR2(data, c.nn, static_cast<int>(c.nn.size()), c.isign, c.iform);
    for (std::size_t i = 0; i < c.out.size(); ++i) EXPECT_NEAR(data[i], c.out[i], 4e-6f) << "DATA(" << i + 1 << ")";
  }
}

// The single-precision steps fix the result to the last bit: factors from
// the sine recurrence (not from a cosine and sine of their own), the
// division by sqrt N in the bit reversal, the real-data pass.
TEST(Four2, SinglePrecisionStepsBitForBit) {
  const auto fixture = [](std::size_t count, std::size_t size) {
    std::vector<float> v(size, 0.0f);
    for (std::size_t i = 0; i < count; ++i) v[i] = static_cast<float>(static_cast<int>(i * 37 % 23) - 11) / 7.0f;
    return v;
  };
  const auto expect_bits = [](const std::vector<float>& got, std::span<const float> expected, const char* what) {
    for (std::size_t i = 0; i < expected.size(); ++i)
      EXPECT_EQ(got[i], expected[i]) << what << ", DATA(" << i + 1 << ")";
  };
  std::vector<float> c = fixture(128, 128);
  FOUR2(c, std::vector<int>{64}, 1, -1, 1);
  expect_bits(c, EXACT_C64_MINUS_OUT, "complex 64, sign -1");

  std::vector<float> r = fixture(64, 66);
  FOUR2(r, std::vector<int>{64}, 1, 1, 0);
  expect_bits(r, EXACT_R64_PLUS_OUT, "real 64, sign +1");
  FOUR2(r, std::vector<int>{64}, 1, -1, -1);
  expect_bits(r, EXACT_R64_BACK_OUT, "half spectrum 64 back, sign -1");
}

// 1024 = 4^5 takes radix-4 passes only; the real transform of 1024 values
// runs 512 = 2 * 4^4 complex points, with a radix-2 pass.
TEST(Four2, CosineSeriesHasTwoSpectralLines) {
  const int n = 1024;
  std::vector<float> data(n + 2);
  for (int j = 0; j < n; ++j)
    data[j] = 0.5f + static_cast<float>(std::cos(2.0 * M_PI * 5.0 * j / n));
  FOUR2(data, std::vector<int>{n}, 1, 1, 0);
  const double root = std::sqrt(static_cast<double>(n));
  for (int k = 0; k <= n / 2; ++k) {
    const double re = k == 0 ? 0.5 * root : (k == 5 ? 0.5 * root : 0.0);
    ASSERT_NEAR(data[2 * k], re, 2e-4) << "bin " << k;
    ASSERT_NEAR(data[2 * k + 1], 0.0, 2e-4) << "bin " << k;
  }
  EXPECT_EQ(data[1], 0.0f);  // imaginary parts of bins 0 and N/2
  EXPECT_EQ(data[n + 1], 0.0f);

  // Complex exponential exp(+2 pi i 3 j / N) with the sign -1: one line at bin 3.
  std::vector<float> z(2 * n);
  for (int j = 0; j < n; ++j) {
    z[2 * j] = static_cast<float>(std::cos(2.0 * M_PI * 3.0 * j / n));
    z[2 * j + 1] = static_cast<float>(std::sin(2.0 * M_PI * 3.0 * j / n));
  }
  FOUR2(z, std::vector<int>{n}, 1, -1, 1);
  for (int k = 0; k < n; ++k) {
    ASSERT_NEAR(z[2 * k], k == 3 ? root : 0.0, 2e-4) << "bin " << k;
    ASSERT_NEAR(z[2 * k + 1], 0.0, 2e-4) << "bin " << k;
  }
}

std::vector<float> random_values(std::size_t count, unsigned seed) {
  std::mt19937 gen(seed);
  std::vector<float> v(count);
  for (float& x : v) x = static_cast<float>(gen() % 20001) / 10000.0f - 1.0f;
  return v;
}

TEST(Four2, TransformThenOppositeSignReturnsTheData) {
  struct Case {
    std::vector<int> nn;
    int iform;
  };
  const Case cases[] = {
      {{1024}, 1}, {{2048}, 1}, {{16, 32}, 1}, {{8, 1, 4}, 1},
      {{1024}, 0}, {{2048}, 0}, {{2}, 0},      {{16, 8}, 0}, {{4, 2, 8}, 0},
  };
  for (const Case& c : cases) {
    const int points = std::accumulate(c.nn.begin(), c.nn.end(), 1, std::multiplies<int>());
    const std::size_t reals = c.iform == 1 ? 2u * points : static_cast<std::size_t>(points / c.nn[0] * (c.nn[0] + 2));
    const std::vector<float> original = random_values(c.iform == 1 ? reals : static_cast<std::size_t>(points), 11);
    for (int sign : {1, -1}) {
      std::vector<float> data(reals, 0.0f);
      std::copy(original.begin(), original.end(), data.begin());
      const int ndim = static_cast<int>(c.nn.size());
      FOUR2(data, c.nn, ndim, sign, c.iform);
      FOUR2(data, c.nn, ndim, -sign, c.iform == 1 ? 1 : -1);
      for (std::size_t i = 0; i < original.size(); ++i)
        ASSERT_NEAR(data[i], original[i], 2e-6f) << "lengths " << c.nn[0] << ", sign " << sign << ", value " << i;
    }
  }
}

TEST(Four2, SmallCases) {
  // One point is returned unchanged.
  std::vector<float> one = {1.5f, -2.0f};
  FOUR2(one, std::vector<int>{1}, 1, 1, 1);
  EXPECT_EQ(one, (std::vector<float>{1.5f, -2.0f}));

  // Two complex points (a, b) become ((a + b)/sqrt 2, (a - b)/sqrt 2) for either sign.
  for (int sign : {1, -1}) {
    std::vector<float> two = {1.0f, 2.0f, 3.0f, -4.0f};
    FOUR2(two, std::vector<int>{2}, 1, sign, 1);
    const float r = std::sqrt(2.0f);
    EXPECT_FLOAT_EQ(two[0], 4.0f / r);
    EXPECT_FLOAT_EQ(two[1], -2.0f / r);
    EXPECT_FLOAT_EQ(two[2], -2.0f / r);
    EXPECT_FLOAT_EQ(two[3], 6.0f / r);
  }

  // Two real points fill four reals.
  std::vector<float> real2 = {3.0f, 1.0f, 9.0f, 9.0f};
  FOUR2(real2, std::vector<int>{2}, 1, 1, 0);
  EXPECT_FLOAT_EQ(real2[0], 4.0f / std::sqrt(2.0f));
  EXPECT_EQ(real2[1], 0.0f);
  EXPECT_FLOAT_EQ(real2[2], 2.0f / std::sqrt(2.0f));
  EXPECT_EQ(real2[3], 0.0f);

  // A constant real series c of N values: c sqrt(N) at bin 0, zero elsewhere.
  std::vector<float> constant(18, 2.0f);
  FOUR2(constant, std::vector<int>{16}, 1, -1, 0);
  EXPECT_FLOAT_EQ(constant[0], 8.0f);
  for (std::size_t i = 1; i < constant.size(); ++i) EXPECT_NEAR(constant[i], 0.0f, 1e-6f) << "DATA(" << i + 1 << ")";

  // A length of 1 leaves its dimension alone: 1 x 4 is the 4-point transform.
  std::vector<float> a = {1, 0, 2, 0, 3, 0, 4, 0}, b = a;
  FOUR2(a, std::vector<int>{1, 4}, 2, 1, 1);
  FOUR2(b, std::vector<int>{4}, 1, 1, 1);
  EXPECT_EQ(a, b);
}

TEST(Four2, ArgumentErrorsLeaveTheDataUnchanged) {
  struct Case {
    std::vector<int> nn;
    int ndim, isign, iform;
    std::string line;
  };
  const Case cases[] = {
      {{8}, 1, 0, 1,
       "0ERROR IN FOUR2.  EITHER NDIM =         1 OR ISIGN =         0 OR IFORM =         1 HAS AN ILLEGAL VALUE."},
      {{8}, 1, 2, 1,
       "0ERROR IN FOUR2.  EITHER NDIM =         1 OR ISIGN =         2 OR IFORM =         1 HAS AN ILLEGAL VALUE."},
      {{8}, 1, 1, 2,
       "0ERROR IN FOUR2.  EITHER NDIM =         1 OR ISIGN =         1 OR IFORM =         2 HAS AN ILLEGAL VALUE."},
      {{8}, 0, 1, 1,
       "0ERROR IN FOUR2.  EITHER NDIM =         0 OR ISIGN =         1 OR IFORM =         1 HAS AN ILLEGAL VALUE."},
      {{8}, 2, 1, 1,  // more dimensions than lengths given
       "0ERROR IN FOUR2.  EITHER NDIM =         2 OR ISIGN =         1 OR IFORM =         1 HAS AN ILLEGAL VALUE."},
      {{12}, 1, 1, 1, "0ERROR IN FOUR2.  N( 1) =         12 IS NOT A POWER OF TWO."},
      {{0}, 1, 1, 0, "0ERROR IN FOUR2.  N( 1) =          0 IS NOT A POWER OF TWO."},
      {{4, -4}, 2, -1, 1, "0ERROR IN FOUR2.  N( 2) =         -4 IS NOT A POWER OF TWO."},
      {{2, 4, 6, 12}, 4, 1, 1, "0ERROR IN FOUR2.  N( 3) =          6 IS NOT A POWER OF TWO."},  // the first one
      // Real data needs N(1) >= 2.
      {{1, 4}, 2, 1, 0, "0ERROR IN FOUR2.  N( 1) =          1 IS TOO SHORT FOR REAL DATA."},
      {{1}, 1, -1, -1, "0ERROR IN FOUR2.  N( 1) =          1 IS TOO SHORT FOR REAL DATA."},
      // DATA shorter than the transform needs.
      {{64}, 1, 1, 1, "0ERROR IN FOUR2.  DATA HOLDS          40 REALS, THE TRANSFORM NEEDS         128."},
      {{64}, 1, 1, 0, "0ERROR IN FOUR2.  DATA HOLDS          40 REALS, THE TRANSFORM NEEDS          66."},
      {{32, 2}, 2, 1, 0, "0ERROR IN FOUR2.  DATA HOLDS          40 REALS, THE TRANSFORM NEEDS          68."},
  };
  for (const Case& c : cases) {
    std::vector<float> data(40);
    std::iota(data.begin(), data.end(), 1.0f);
    const std::vector<float> before = data;
    const auto lines = stdout_lines([&] { FOUR2(data, c.nn, c.ndim, c.isign, c.iform); });
    EXPECT_EQ(lines, std::vector<std::string>{c.line});
    EXPECT_EQ(data, before);
  }
  // Within its size the same data transforms without a word.
  std::vector<float> data(36, 1.0f);
  const auto lines = stdout_lines([&] { FOUR2(data, std::vector<int>{16, 2}, 2, 1, 0); });
  EXPECT_TRUE(lines.empty());
}

TEST(PowerOfTwoBounds, EnclosingPowers) {
  struct Case {
    int n, k1, k2;
  };
  const Case cases[] = {
      {1, 0, 0},           {0, 0, 0},           {-5, 0, 0},         {2, 1, 1},
      {3, 1, 2},           {8, 3, 3},           {9, 3, 4},          {1000, 9, 10},
      {1024, 10, 10},      {1 << 30, 30, 30},   {(1 << 30) + 1, 30, 31}, {INT_MAX, 30, 31},
  };
  for (const Case& c : cases) {
    int k1 = -1, k2 = -1;
    POWER_OF_TWO_BOUNDS(c.n, k1, k2);
    EXPECT_EQ(k1, c.k1) << "N = " << c.n;
    EXPECT_EQ(k2, c.k2) << "N = " << c.n;
  }
}

}  // namespace
