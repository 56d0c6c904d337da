// matrix_helpers_test.cpp - matrix products with their empty cases, the
// quadratic and bilinear forms (products in single, sums in double
// precision), and the element-wise matrix and vector operations.
#include "numerics/matrix_helpers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

TEST(MatrixProduct, ShapesAndEmptyDimensions) {
  // A = [1 2 3; 4 5 6] by columns, B = (1, 1, 1): C = (6, 15).
  const std::vector<double> a = {1, 4, 2, 5, 3, 6};
  std::vector<double> c = {-1, -1};
  MATRIX_PRODUCT_R8(a, std::vector<double>{1, 1, 1}, c, 2, 3, 1);
  EXPECT_EQ(c, (std::vector<double>{6, 15}));
  // [1 2; 3 4] [1 0 2; 0 1 -1] = [1 2 0; 3 4 2]
  std::vector<double> c23(6, -1);
  MATRIX_PRODUCT_R8(std::vector<double>{1, 3, 2, 4}, std::vector<double>{1, 0, 0, 1, 2, -1}, c23, 2, 2, 3);
  EXPECT_EQ(c23, (std::vector<double>{1, 3, 2, 4, 0, 2}));

  struct Empty {
    int l, m, n;
    std::vector<double> after;
  };
  const Empty cases[] = {
      {2, 0, 1, {0, 0}},    // M = 0: C becomes zero
      {0, 3, 1, {-1, -1}},  // L = 0: C untouched
      {2, 3, 0, {-1, -1}},  // N = 0: C untouched
  };
  for (const Empty& e : cases) {
    SCOPED_TRACE(testing::Message() << e.l << " " << e.m << " " << e.n);
    std::vector<double> out = {-1, -1};
    MATRIX_PRODUCT_R8(a, std::vector<double>{1, 1, 1}, out, e.l, e.m, e.n);
    EXPECT_EQ(out, e.after);
  }

  std::vector<float> cf = {-1, -1};
  MATRIX_PRODUCT(std::vector<float>{1, 4, 2, 5, 3, 6}, std::vector<float>{1, 1, 1}, cf, 2, 3, 1);
  EXPECT_EQ(cf, (std::vector<float>{6, 15}));
}

TEST(MatrixProduct, SinglePrecisionAccumulation) {
  // (2^24, 1, 1) . (1, 1, 1): a float sum loses both ones.
  std::vector<float> c(1);
  MATRIX_PRODUCT(std::vector<float>{16777216.0f, 1, 1}, std::vector<float>{1, 1, 1}, c, 1, 3, 1);
  EXPECT_EQ(c[0], 16777216.0f);
  std::vector<double> cd(1);
  MATRIX_PRODUCT_R8(std::vector<double>{16777216.0, 1, 1}, std::vector<double>{1, 1, 1}, cd, 1, 3, 1);
  EXPECT_EQ(cd[0], 16777218.0);
}

TEST(MatrixForms, QuadraticAndBilinear) {
  const std::vector<float> identity2 = {1, 0, 0, 1};
  EXPECT_EQ(QUADRATIC_FORM(identity2, std::vector<float>{3, 4}, 2), 25.0f);
  EXPECT_EQ(QUADRATIC_FORM(identity2, std::vector<float>{3, 4}, 0), 0.0f);
  EXPECT_EQ(BILINEAR_FORM(std::vector<float>{2, 1, 1, 2}, std::vector<float>{1, 0}, std::vector<float>{0, 1}, 2),
            1.0f);
  EXPECT_EQ(BILINEAR_FORM(std::vector<float>{2, 1, 1, 2}, std::vector<float>{1, 2}, std::vector<float>{3, 4}, 2),
            32.0f);  // (1 2) [10; 11]

  // The sum is double: 2^24 + 1 + 1 survives (a float sum gives 2^24).
  const std::vector<float> identity3 = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  EXPECT_EQ(QUADRATIC_FORM(identity3, std::vector<float>{4096, 1, 1}, 3), 16777218.0f);
  // The products C(i,j) G(j) are single: with c = g = 1 + 2^-12 the inner
  // product rounds to 1 + 2^-11, and g (1 + 2^-11) = 1 + 2^-11 + 2^-12 + 2^-23
  // exactly (a double product would round up to ... + 2^-22).
  const float g = 1.0f + 0x1.0p-12f;
  EXPECT_EQ(QUADRATIC_FORM(std::vector<float>{g}, std::vector<float>{g}, 1),
            1.0f + 0x1.0p-11f + 0x1.0p-12f + 0x1.0p-23f);
}

TEST(MatrixElementwise, SumsAbsoluteSumsAndDiagonal) {
  std::vector<float> c(4, 0);
  MATRIX_ADD(2, 2, std::vector<float>{1, 2, 3, 4}, std::vector<float>{10, 20, 30, 40}, c);
  EXPECT_EQ(c, (std::vector<float>{11, 22, 33, 44}));
  c.assign(4, -1);
  MATRIX_ADD(0, 2, std::vector<float>{1, 2, 3, 4}, std::vector<float>{1, 2, 3, 4}, c);
  EXPECT_EQ(c, std::vector<float>(4, -1));

  // A = [1 -2 3; -4 5 -6; 7 -8 9] by columns.
  const std::vector<float> a = {1, -4, 7, -2, 5, -8, 3, -6, 9};
  std::vector<float> rs(3), cs(3), d(3);
  MATRIX_ABS_SUMS(a, 3, rs, cs);
  EXPECT_EQ(rs, (std::vector<float>{5, 10, 15}));
  EXPECT_EQ(cs, (std::vector<float>{11, 10, 9}));
  MATRIX_DIAGONAL(a, 3, d);
  EXPECT_EQ(d, (std::vector<float>{1, 5, 9}));
  // Copied bit for bit: a NaN keeps its payload, -0 its sign.
  const float nan_payload = std::bit_cast<float>(std::uint32_t{0x7fa00001u});
  MATRIX_DIAGONAL(std::vector<float>{nan_payload, 0, 0, -0.0f}, 2, d);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(d[0]), 0x7fa00001u);
  EXPECT_TRUE(std::signbit(d[1]));
}

TEST(VectorOperations, ElementWise) {
  struct Case {
    const char* name;
    void (*op)(std::vector<float>&);
    std::vector<float> expected;
  };
  // Each starts from X = (1, -2, 4).
  const Case cases[] = {
      {"scale", [](std::vector<float>& x) { VECTOR_SCALE(x, 3, 0.5f); }, {0.5f, -1, 2}},
      {"abs", [](std::vector<float>& x) { VECTOR_ABS(x, 3); }, {1, 2, 4}},
      {"axpy", [](std::vector<float>& x) { VECTOR_AXPY(3, x, std::vector<float>{1, 1, 1}, 2); }, {3, 0, 6}},
      {"add", [](std::vector<float>& x) { VECTOR_ADD(3, x, std::vector<float>{1, 2, 3}); }, {2, 0, 7}},
      {"sub", [](std::vector<float>& x) { VECTOR_SUB(3, x, std::vector<float>{1, 2, 3}); }, {0, -4, 1}},
      {"shift", [](std::vector<float>& x) { VECTOR_SHIFT(3, x, -1); }, {0, -3, 3}},
      {"affine", [](std::vector<float>& x) { VECTOR_AFFINE(x, 3, 2, 1); }, {3, -3, 9}},
      {"first two only", [](std::vector<float>& x) { VECTOR_SHIFT(2, x, 10); }, {11, 8, 4}},
      {"count 0", [](std::vector<float>& x) { VECTOR_SCALE(x, 0, 9); }, {1, -2, 4}},
      {"negative count", [](std::vector<float>& x) { VECTOR_AFFINE(x, -1, 9, 9); }, {1, -2, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<float> x = {1, -2, 4};
    c.op(x);
    EXPECT_EQ(x, c.expected);
  }
  std::vector<float> z(3, 0);
  VECTOR_AXPY_TO(3, std::vector<float>{1, -2, 4}, std::vector<float>{1, 1, 1}, -1, z);
  EXPECT_EQ(z, (std::vector<float>{0, -3, 3}));
  // The sign bit is cleared, also of -0 and of a negative NaN.
  std::vector<float> s = {-0.0f, -std::numeric_limits<float>::quiet_NaN()};
  VECTOR_ABS(s, 2);
  EXPECT_FALSE(std::signbit(s[0]));
  EXPECT_FALSE(std::signbit(s[1]));
}

TEST(VectorOperations, DotProductPrecision) {
  EXPECT_EQ(VECTOR_DOT(std::vector<float>{1, 2, 3}, std::vector<float>{4, -5, 6}, 3), 12.0f);
  EXPECT_EQ(VECTOR_DOT(std::vector<float>{1, 2}, std::vector<float>{4, 5}, 0), 0.0f);
  // The sum is double: 2^24 + 1 + 1.
  EXPECT_EQ(VECTOR_DOT(std::vector<float>{4096, 1, 1}, std::vector<float>{4096, 1, 1}, 3), 16777218.0f);
  // The products are single: (1 + 2^-12)^2 rounds to 1 + 2^-11, plus 2^-24
  // rounds back to 1 + 2^-11 (double products would give 1 + 2^-11 + 2^-23).
  const float g = 1.0f + 0x1.0p-12f;
  EXPECT_EQ(VECTOR_DOT(std::vector<float>{g, 1}, std::vector<float>{g, 0x1.0p-24f}, 2), 1.0f + 0x1.0p-11f);
}

}  // namespace
