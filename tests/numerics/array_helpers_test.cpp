// array_helpers_test.cpp - extremes with their first positions, stable
// insertion sorts, index sorts, partial index sort, companion sorts,
// copies and conversions, and element access of the array helpers.
#include "numerics/array_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// ---- extremes ---------------------------------------------------------------

TEST(ArrayExtremes, FirstPositionsOfMinimumAndMaximum) {
  // Positions are 1-based, so an expected imin or imax of 1 means the first element; n is the
  // count handed to the helpers and may be below or above the vector's size.
  struct Case {
    std::vector<float> x;
    int n;
    float xmin;
    int imin;
    float xmax;
    int imax;
  };
  // In the first case the minimum 1 sits at positions 2 and 4 and the maximum 5 at 5 and 6;
  // expecting 2 and 5 shows ties keep the first position.
  const Case cases[] = {
      {{3, 1, 4, 1, 5, 5}, 6, 1, 2, 5, 5},   // repeated extremes: first positions
      {{7}, 1, 7, 1, 7, 1},                   // one value: both at position 1
      {{9, 1, 2}, 3, 1, 2, 9, 1},             // first value is the maximum
      {{-2, -8, -3}, 3, -8, 2, -2, 1},        // first value is the maximum, all negative
      {{3, 1, 4, 1, 5, 5}, 3, 1, 2, 4, 3},    // only the first N values
      {{3, 1, 4}, 10, 1, 2, 4, 3},            // a count beyond the array is cut
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    float xmin = 0, xmax = 0;
    // Every expected position is at least 1, so starting the outputs at 0 exposes a call that
    // writes no position.
    int imin = 0, imax = 0;
    ARRAY_MIN_MAX_INDEX(c.x, c.n, xmin, imin, xmax, imax);
    EXPECT_EQ(xmin, c.xmin);
    EXPECT_EQ(imin, c.imin);
    EXPECT_EQ(xmax, c.xmax);
    EXPECT_EQ(imax, c.imax);
    // The same scan without positions, and in double precision.
    float amin = 0, amax = 0, only_max = 0;
    ARRAY_MIN_MAX(c.x, c.n, amin, amax);
    ARRAY_MAX(c.x, c.n, only_max);
    EXPECT_EQ(amin, c.xmin);
    EXPECT_EQ(amax, c.xmax);
    EXPECT_EQ(only_max, c.xmax);
    // The values are small integers, so widening to double is exact and the float expectations can
    // be compared with EXPECT_EQ.
    const std::vector<double> xd(c.x.begin(), c.x.end());
    double dmin = 0, dmax = 0, dmax_only = 0;
    int jmin = 0, jmax = 0;
    // Only the positions are checked from this call, because dmin and dmax are overwritten by
    // ARRAY_MIN_MAX_R8 next.
    ARRAY_MIN_MAX_INDEX_R8(xd, c.n, dmin, jmin, dmax, jmax);
    EXPECT_EQ(jmin, c.imin);
    EXPECT_EQ(jmax, c.imax);
    ARRAY_MIN_MAX_R8(xd, c.n, dmin, dmax);
    ARRAY_MAX_R8(xd, c.n, dmax_only);
    EXPECT_EQ(dmin, c.xmin);
    EXPECT_EQ(dmax, c.xmax);
    EXPECT_EQ(dmax_only, c.xmax);
  }
}

TEST(ArrayExtremes, Magnitudes) {
  float amax = 0;
  // The result is the magnitude 7 taken from -7, not the signed value.
  ARRAY_ABS_MAX(std::vector<float>{-7, 3}, 2, amax);
  EXPECT_EQ(amax, 7.0f);
  const std::vector<float> x = {-7, 3, 0.5f, -0.5f, 7};
  float amin = 0;
  int imin = 0, imax = 0;
  // Magnitudes are 7, 3, 0.5, 0.5, 7: both the smallest (positions 3 and 4) and the largest (1 and
  // 5) tie, and the first of each is expected.
  ABS_MIN_MAX_INDEX(x, 5, amin, imin, amax, imax);
  EXPECT_EQ(amin, 0.5f);
  EXPECT_EQ(imin, 3);
  EXPECT_EQ(amax, 7.0f);
  EXPECT_EQ(imax, 1);  // |-7| = |7|: the first
  ABS_MAX_INDEX(x, 5, amax, imax);
  EXPECT_EQ(amax, 7.0f);
  EXPECT_EQ(imax, 1);
  const std::vector<double> xd = {0.25, -3, 3};
  double dmin = 0, dmax = 0;
  // |-3| and 3 tie; the expected imax 2 is the first of them.
  ABS_MIN_MAX_INDEX_R8(xd, 3, dmin, imin, dmax, imax);
  EXPECT_EQ(dmin, 0.25);
  EXPECT_EQ(imax, 2);
  ABS_MAX_INDEX_R8(xd, 3, dmax, imax);
  EXPECT_EQ(dmax, 3.0);
  EXPECT_EQ(imax, 2);
}

TEST(ArrayExtremes, EmptySeriesGiveNaNAndPositionZero) {
  const std::vector<float> x = {1, 2};
  // Outputs start at 5 so the checks see NaN and 0 written for an empty scan rather than left
  // alone.
  float xmin = 5, xmax = 5;
  int imin = 5, imax = 5;
  ARRAY_MIN_MAX_INDEX(x, 0, xmin, imin, xmax, imax);
  EXPECT_TRUE(std::isnan(xmin));
  EXPECT_TRUE(std::isnan(xmax));
  EXPECT_EQ(imin, 0);
  EXPECT_EQ(imax, 0);
  double dmax = 5;
  // The count 3 is cut to the empty vector's size 0, which again gives NaN.
  ARRAY_MAX_R8(std::vector<double>{}, 3, dmax);
  EXPECT_TRUE(std::isnan(dmax));
}

TEST(ArrayExtremes, ColumnsRowsBandsAndPoints) {
  // X(3, 3) by columns; NROW = (2, 3, 1) leaves 99, -100 and 100 out.
  const std::vector<float> x = {1, 5, 99, -2, 0, 7, 4, -100, 100};
  float xmin = 0, xmax = 0;
  // Scanned values: column 1 rows 1 to 2 {1, 5}, column 2 all rows {-2, 0, 7}, column 3 row 1 {4},
  // giving -2 and 7.
  COLUMNS_MIN_MAX(x, 3, 3, std::vector<int>{2, 3, 1}, xmin, xmax);
  EXPECT_EQ(xmin, -2.0f);
  EXPECT_EQ(xmax, 7.0f);
  xmin = xmax = 42;
  COLUMNS_MIN_MAX(x, 3, 0, std::vector<int>{2, 3, 1}, xmin, xmax);
  EXPECT_EQ(xmin, 42.0f);  // nothing written for NCOL <= 0
  const std::vector<double> xd(x.begin(), x.end());
  double dmin = 0, dmax = 0;
  // With NCOL 2 and NROW (3, 1) the scan covers {1, 5, 99} and {-2}, giving -2 and 99.
  COLUMNS_MIN_MAX_R8(xd, 3, 2, std::vector<int>{3, 1}, dmin, dmax);
  EXPECT_EQ(dmin, -2.0);
  EXPECT_EQ(dmax, 99.0);

  // A(2, 3) = [1 5 -3; 2 8 0]
  const std::vector<float> a = {1, 2, 5, 8, -3, 0};
  struct RowCase {
    int ld, ncol, irow;
    float xmin, xmax;
  };
  // Row 1 holds 1, 5, -3; row 2 holds 2, 8, 0. A row past the leading dimension, NCOL 0 or LD 0
  // expect 0 for both, so after row 2 left 8 in xmax these cases show zeros are written.
  const RowCase rows[] = {{2, 3, 1, -3, 5}, {2, 3, 2, 0, 8}, {2, 3, 3, 0, 0}, {2, 0, 1, 0, 0}, {0, 3, 1, 0, 0}};
  for (const RowCase& r : rows) {
    SCOPED_TRACE(r.irow);
    ROW_MIN_MAX(a, r.ld, r.ncol, r.irow, xmin, xmax);
    EXPECT_EQ(xmin, r.xmin);
    EXPECT_EQ(xmax, r.xmax);
  }
  // Row 2 over the first two columns is {2, 8}.
  ROW_MIN_MAX_R8(std::vector<double>(a.begin(), a.end()), 2, 2, 2, dmin, dmax);
  EXPECT_EQ(dmin, 2.0);
  EXPECT_EQ(dmax, 8.0);

  // Inclusive band [0.5, 1.5].
  std::vector<int> idx(5, 0);
  int m = -1;
  // The band is inclusive at both ends, so 0.5 (position 1), 1 (position 4) and 1.5 (position 5)
  // are kept; entries of IDX past M stay 0.
  INDICES_IN_BAND(std::vector<float>{0.5f, 2, -1, 1, 1.5f}, 5, 0.5f, 1.5f, idx, m);
  EXPECT_EQ(m, 3);
  EXPECT_EQ(idx, (std::vector<int>{1, 4, 5, 0, 0}));
  INDICES_IN_BAND_R8(std::vector<double>{0.5, 2}, 0, 0.0, 9.0, idx, m);
  EXPECT_EQ(m, 0);

  // Points (1, 2, 3) and (-1, 5, 0).
  float b[6] = {9, 9, 9, 9, 9, 9};
  // Points are stored as consecutive x, y, z triples; the outputs are xmin, xmax, ymin, ymax,
  // zmin, zmax.
  POINT_BOUNDS(std::vector<float>{1, 2, 3, -1, 5, 0}, 2, b[0], b[1], b[2], b[3], b[4], b[5]);
  EXPECT_EQ(std::vector<float>(b, b + 6), (std::vector<float>{-1, 1, 2, 5, 0, 3}));
  POINT_BOUNDS_B(std::vector<double>{0.1, 0, 0}, 1, b[0], b[1], b[2], b[3], b[4], b[5]);
  EXPECT_EQ(b[0], 0.1f);  // rounded to single precision
  EXPECT_EQ(b[1], 0.1f);
  b[0] = 9;
  // With no point, b[0] keeps the 9 set just before.
  POINT_BOUNDS(std::vector<float>{1, 2, 3}, 0, b[0], b[1], b[2], b[3], b[4], b[5]);
  EXPECT_EQ(b[0], 9.0f);
}

// ---- sorting ----------------------------------------------------------------

TEST(ArraySort, InsertionSortsInPlace) {
  struct Case {
    std::vector<double> x;
    int n;
    std::vector<double> sorted;
  };
  // With n 3, {5, 4, 3, 2, 1} sorts only its first three values to {3, 4, 5} and leaves 2, 1 in
  // place.
  const Case cases[] = {
      {{3, -1, 2}, 3, {-1, 2, 3}},
      {{3, -1, 2}, 1, {3, -1, 2}},
      {{3, -1, 2}, 0, {3, -1, 2}},
      {{5, 4, 3, 2, 1}, 3, {3, 4, 5, 2, 1}},
      {{2, 1}, 7, {1, 2}},  // count cut to the array
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    std::vector<double> x = c.x;
    SORT_R8(c.n, x);
    EXPECT_EQ(x, c.sorted);
    std::vector<float> xf(c.x.begin(), c.x.end());
    SORT_R4(c.n, xf);
    EXPECT_EQ(std::vector<double>(xf.begin(), xf.end()), c.sorted);
    std::vector<float> xb(c.x.begin(), c.x.end());
    BUBBLE_SORT(c.n, xb);
    EXPECT_EQ(std::vector<double>(xb.begin(), xb.end()), c.sorted);
  }
}

TEST(ArraySort, EqualValuesKeepTheirOrder) {
  // +0 and -0 compare equal: a stable sort leaves them in input order.
  std::vector<double> x = {0.0, -0.0, -1.0};
  SORT_R8(3, x);
  EXPECT_EQ(x[0], -1.0);
  EXPECT_FALSE(std::signbit(x[1]));
  EXPECT_TRUE(std::signbit(x[2]));
  std::vector<float> b = {-0.0f, 0.0f, -1.0f};
  // After -1 moves to the front, -0 must stay ahead of +0 as in the input.
  BUBBLE_SORT(3, b);
  EXPECT_TRUE(std::signbit(b[1]));
  EXPECT_FALSE(std::signbit(b[2]));
}

TEST(ArraySort, IndexSorts) {
  std::vector<int> idx(4, 0);
  // IDX gets 1-based positions in ascending order of value: 0 at 4, 1 at 2, then the two 2s at 1
  // and 3.
  INDEX_SORT(4, std::vector<float>{2, 1, 2, 0}, idx);
  EXPECT_EQ(idx, (std::vector<int>{4, 2, 1, 3}));  // the two 2s keep their order

  struct Partial {
    std::vector<float> x;
    int m;
    std::vector<int> idx;
  };
  const Partial cases[] = {
      // Largest three by ascending value; the 4 at position 4 equals the
      // smallest kept (position 3) and enters, pushing it out.
      {{5, 1, 4, 4, 2, 9}, 3, {4, 1, 6}},
      {{5, 1, 4, 4, 2, 9}, 1, {6}},
      {{3, 1, 2}, 5, {2, 3, 1, 0, 0}},  // M > N: all of X, index-sorted
  };
  for (const Partial& c : cases) {
    SCOPED_TRACE(c.m);
    // Entries start at 0 so the M > N case shows the slots past N are left unwritten.
    std::vector<int> out(c.idx.size(), 0);
    PARTIAL_INDEX_SORT(static_cast<int>(c.x.size()), c.x, c.m, out);
    EXPECT_EQ(out, c.idx);
  }
}

TEST(ArraySort, CompanionArraysFollowTheFirst) {
  std::vector<float> x = {3, 1, 2}, y = {30, 10, 20}, z = {-3, -1, -2}, u = {0.3f, 0.1f, 0.2f}, w(3);
  std::vector<int> idx(3);
  // y and z are reordered with x, idx gets the original 1-based positions of the sorted values,
  // and w serves as work space.
  SORT_TWO_BY_FIRST(3, x, y, z, idx, w);
  EXPECT_EQ(x, (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(y, (std::vector<float>{10, 20, 30}));
  EXPECT_EQ(z, (std::vector<float>{-1, -2, -3}));
  EXPECT_EQ(idx, (std::vector<int>{2, 3, 1}));
  x = {2, 2, 1};
  y = {1, 2, 3};
  z = {4, 5, 6};
  // x {2, 2, 1} sorts as position 3, then the equal 2s in input order 1, 2; y and u are reordered
  // by the same {3, 1, 2}.
  SORT_THREE_BY_FIRST(3, x, y, z, u, idx, w);
  EXPECT_EQ(idx, (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(y, (std::vector<float>{3, 1, 2}));
  EXPECT_EQ(u, (std::vector<float>{0.2f, 0.3f, 0.1f}));
}

// ---- copies, conversions, fills ---------------------------------------------

TEST(ArrayCopies, CopiesConversionsAndFills) {
  std::vector<double> y = {7, 7, 7};
  COPY_R8(std::vector<double>{1, 2, 3}, y, 0);
  EXPECT_EQ(y, (std::vector<double>{7, 7, 7}));  // N = 0 leaves Y unchanged
  COPY_R8(std::vector<double>{1, 2, 3}, y, 2);
  EXPECT_EQ(y, (std::vector<double>{1, 2, 7}));
  // The requested count 5 is cut to the source's 2 elements, so y[2] keeps 7.
  COPY_R8_B(std::vector<double>{4, 5}, y, 5);  // count cut to the shorter array
  EXPECT_EQ(y, (std::vector<double>{4, 5, 7}));
  std::vector<float> yf(2);
  COPY_R4(std::vector<float>{1.5f, -2}, yf, 2);
  EXPECT_EQ(yf, (std::vector<float>{1.5f, -2}));
  std::vector<int> iy(3, 0);
  COPY_INT(std::vector<int>{4, 5, 6}, iy, 3);
  EXPECT_EQ(iy, (std::vector<int>{4, 5, 6}));

  std::vector<double> wide(1);
  R4_TO_R8(std::vector<float>{0.1f}, wide, 1);
  EXPECT_EQ(wide[0], static_cast<double>(0.1f));  // the single-precision value, not 0.1
  R8_TO_R4(std::vector<double>{0.1}, yf, 1);
  EXPECT_EQ(yf[0], 0.1f);

  std::vector<float> permuted(3);
  // Each output entry k takes the input entry at the 1-based index k: {3, 1, 2} picks 30, 10, 20.
  PERMUTE_R4(std::vector<float>{10, 20, 30}, permuted, 3, std::vector<int>{3, 1, 2});
  EXPECT_EQ(permuted, (std::vector<float>{30, 10, 20}));
  std::vector<double> permuted8(2);
  // A repeated index is accepted and copies the same entry twice.
  PERMUTE_R8(std::vector<double>{10, 20}, permuted8, 2, std::vector<int>{2, 2});
  EXPECT_EQ(permuted8, (std::vector<double>{20, 20}));

  ZERO_R8(y, 2);
  EXPECT_EQ(y, (std::vector<double>{0, 0, 7}));
  // A negative count writes nothing.
  ZERO_R8_B(y, -1);
  EXPECT_EQ(y[2], 7.0);
  FILL_INT(iy, 2, -4);
  EXPECT_EQ(iy, (std::vector<int>{-4, -4, 6}));
  FILL_INT_B(iy, 3, 1);
  EXPECT_EQ(iy, (std::vector<int>{1, 1, 1}));
  // INDEX_VECTOR writes 1 to N.
  INDEX_VECTOR(3, iy);
  EXPECT_EQ(iy, (std::vector<int>{1, 2, 3}));
}

// ---- element access ---------------------------------------------------------

TEST(ArrayAccess, ColumnMajorElements) {
  std::vector<float> x(12);
  for (int k = 0; k < 12; ++k) x[static_cast<std::size_t>(k)] = static_cast<float>(k + 1);
  EXPECT_EQ(GET_REAL_1D(x, 5), 5.0f);
  EXPECT_EQ(GET_REAL_2D(x, 3, 2, 2), 5.0f);        // entry 2 + 3*(2-1)
  EXPECT_EQ(GET_REAL_3D(x, 2, 3, 2, 3, 2), 12.0f);  // entry 2 + 2*((3-1) + 3*(2-1))
  const std::vector<double> xd = {1, 2, 3, 4};
  EXPECT_EQ(GET_REAL8_1D(xd, 4), 4.0);
  EXPECT_EQ(GET_REAL8_2D(xd, 2, 1, 2), 3.0);
  std::vector<int> ia(6, 0);
  SET_INT_1D(ia, 7, 2);  // the value before the index
  SET_INT_1D_B(ia, 8, 3);
  SET_INT_2D(ia, 2, 9, 2, 3);  // entry 2 + 2*(3-1) = 6
  EXPECT_EQ(ia, (std::vector<int>{0, 7, 8, 0, 0, 9}));
  EXPECT_EQ(GET_INT_1D(ia, 2), 7);
  EXPECT_EQ(GET_INT_2D(ia, 2, 2, 3), 9);
}

}  // namespace
