// array_helpers.cpp - extremes, insertion sorts, copies and element access
// of the numerical library (see array_helpers.h).
#include "numerics/array_helpers.h"

#include <cmath>
#include <cstddef>
#include <limits>

#include "runtime/runtime.h"

namespace {

// A count cut to the size of the array it describes.
int usable(int n, std::size_t size) {
  // A count above the size is cut to it (10 for a size of 6 gives 6); a count of zero or less is
  // returned as it is, so the callers' loops do not run.
  if (n <= 0) return n;
  return static_cast<std::size_t>(n) > size ? static_cast<int>(size) : n;
}

template <class T>
T value_of(T x) {
  return x;
}
template <class T>
T magnitude_of(T x) {
  return std::fabs(x);
}

// Minimum and maximum of f(X(i)) with their first positions: the minimum
// moves on a strictly smaller value, otherwise the maximum on a strictly
// larger one.
template <class T, T (*F)(T)>
void scan_min_max(std::span<const T> x, int n, T& xmin, int& imin, T& xmax, int& imax) {
  n = usable(n, x.size());
  // An empty or negative count gives NaN extremes at position 0.
  if (n < 1) {
    xmin = xmax = std::numeric_limits<T>::quiet_NaN();
    imin = imax = 0;
    return;
  }
  const rt::Vec<const T> v(x);
  // A NaN first value stays as both extremes, because every comparison against it is false; a
  // later NaN never replaces either extreme.
  xmin = xmax = F(v(1));
  imin = imax = 1;
  for (int i = 2; i <= n; ++i) {
    const T t = F(v(i));
    if (xmin > t) {
      xmin = t;
      imin = i;
    } else if (t > xmax) {
      xmax = t;
      imax = i;
    }
  }
}

// Maximum of f(X(i)) and its first position.
template <class T, T (*F)(T)>
void scan_max(std::span<const T> x, int n, T& xmax, int& imax) {
  // Same rule as scan_min_max: NaN and position 0 for no values, and ties keep the earlier
  // position.
  n = usable(n, x.size());
  if (n < 1) {
    xmax = std::numeric_limits<T>::quiet_NaN();
    imax = 0;
    return;
  }
  const rt::Vec<const T> v(x);
  xmax = F(v(1));
  imax = 1;
  for (int i = 2; i <= n; ++i) {
    const T t = F(v(i));
    if (t > xmax) {
      xmax = t;
      imax = i;
    }
  }
}

template <class T>
void columns_min_max(std::span<const T> x, int ld, int ncol, std::span<const int> nrow, T& xmin, T& xmax) {
  // With no columns, or with every column having no rows, XMIN and XMAX are left exactly as the
  // caller passed them, since started never turns true.
  if (ld < 1 || ncol < 1) return;
  ncol = usable(ncol, nrow.size());
  // The column count is cut both to the entries of NROW and to the whole columns of LD values that
  // X holds.
  ncol = usable(ncol, x.size() / static_cast<std::size_t>(ld));
  const rt::Mat<const T> a(x, static_cast<std::size_t>(ld));
  const rt::Vec<const int> rows(nrow);
  bool started = false;
  for (int j = 1; j <= ncol; ++j) {
    // Each column's row count is cut to LD, so a(i, j) never reaches into the next column.
    const int nr = usable(rows(j), static_cast<std::size_t>(ld));
    for (int i = 1; i <= nr; ++i) {
      const T t = a(i, j);
      if (!started) {
        xmin = xmax = t;
        started = true;
      } else if (xmin > t) {
        xmin = t;
      } else if (t > xmax) {
        xmax = t;
      }
    }
  }
}

template <class T>
void row_min_max(std::span<const T> x, int ld, int ncol, int irow, T& xmin, T& xmax) {
  // The cut is made only when both counts are positive, which keeps the division by LD from being
  // a division by zero.
  if (ncol >= 1 && ld >= 1) ncol = usable(ncol, x.size() / static_cast<std::size_t>(ld));
  // A row outside 1..LD or an empty row gives both extremes 0.
  if (ncol < 1 || ld < 1 || irow < 1 || irow > ld) {
    xmin = xmax = T(0);
    return;
  }
  const rt::Mat<const T> a(x, static_cast<std::size_t>(ld));
  xmin = xmax = a(irow, 1);
  for (int j = 2; j <= ncol; ++j) {
    const T t = a(irow, j);
    if (xmin > t) {
      xmin = t;
    } else if (t > xmax) {
      xmax = t;
    }
  }
}

template <class T>
void indices_in_band(std::span<const T> x, int n, T lo, T hi, std::span<int> idx, int& m) {
  n = usable(n, x.size());
  m = 0;
  const rt::Vec<const T> v(x);
  for (int i = 1; i <= n; ++i) {
    // The band includes both ends; a NaN value is never in it.
    if (lo <= v(i) && v(i) <= hi) {
      // The scan stops at the first in-band value with no room, so M counts only the indices
      // stored, at most IDX.size().
      if (static_cast<std::size_t>(m) >= idx.size()) return;
      idx[static_cast<std::size_t>(m)] = i;
      ++m;
    }
  }
}

template <class T>
void point_bounds(std::span<const T> p, int n, float& xmin, float& xmax, float& ymin, float& ymax, float& zmin,
                  float& zmax) {
  // P holds N points of three coordinates each, point j in column j; N is cut to the whole points
  // in P, and no points leave the outputs unchanged.
  n = usable(n, p.size() / 3);
  if (n < 1) return;
  const rt::Mat<const T> pts(p, 3);
  T lo[3], hi[3];
  for (int c = 0; c < 3; ++c) lo[c] = hi[c] = pts(c + 1, 1);
  for (int j = 2; j <= n; ++j) {
    for (int c = 0; c < 3; ++c) {
      const T t = pts(c + 1, j);
      if (lo[c] > t) {
        lo[c] = t;
      } else if (t > hi[c]) {
        hi[c] = t;
      }
    }
  }
  // The extremes are found in the element type and rounded to single precision only at the end.
  xmin = static_cast<float>(lo[0]);
  xmax = static_cast<float>(hi[0]);
  ymin = static_cast<float>(lo[1]);
  ymax = static_cast<float>(hi[1]);
  zmin = static_cast<float>(lo[2]);
  zmax = static_cast<float>(hi[2]);
}

// Straight insertion: a value moves only past larger values.
template <class T>
void insertion_sort(int n, std::span<T> x) {
  n = usable(n, x.size());
  const rt::Vec<T> v(x);
  for (int i = 2; i <= n; ++i) {
    const T t = v(i);
    int j = i - 1;
    // The strict comparison keeps equal values in their input order: 3, 1, 2 becomes 1, 3, 2 and
    // then 1, 2, 3.
    while (j >= 1 && t < v(j)) {
      v(j + 1) = v(j);
      --j;
    }
    v(j + 1) = t;
  }
}

template <class T>
void copy_values(std::span<const T> x, std::span<T> y, int n) {
  // The count is cut to both arrays; a count of zero or less copies nothing.
  n = usable(usable(n, x.size()), y.size());
  for (int i = 0; i < n; ++i) y[static_cast<std::size_t>(i)] = x[static_cast<std::size_t>(i)];
}

template <class T>
void permute(std::span<const T> x, std::span<T> y, int n, std::span<const int> idx) {
  n = usable(usable(n, y.size()), idx.size());
  const rt::Vec<const T> from(x);
  // Y(i) = X(IDX(i)) with 1-based entries of IDX; X is not cut by N because the entries of IDX
  // choose its elements.
  for (int i = 0; i < n; ++i) y[static_cast<std::size_t>(i)] = from(idx[static_cast<std::size_t>(i)]);
}

template <class T>
void fill(std::span<T> x, int n, T value) {
  n = usable(n, x.size());
  for (int i = 0; i < n; ++i) x[static_cast<std::size_t>(i)] = value;
}

// Reorder y by the permutation idx through the work array w.
void reorder(int n, std::span<float> y, std::span<const int> idx, std::span<float> w) {
  // Permuting Y in place would read values it had already overwritten, so the result goes through
  // W, which must hold N values, and is copied back.
  PERMUTE_R4(y, w, n, idx);
  COPY_R4(w, y, n);
}

}  // namespace

// ---- extremes ---------------------------------------------------------------

void ARRAY_MIN_MAX(std::span<const float> X, int N, float& XMIN, float& XMAX) {
  int imin = 0, imax = 0;
  scan_min_max<float, value_of<float>>(X, N, XMIN, imin, XMAX, imax);
}

void ARRAY_MIN_MAX_R8(std::span<const double> X, int N, double& XMIN, double& XMAX) {
  int imin = 0, imax = 0;
  scan_min_max<double, value_of<double>>(X, N, XMIN, imin, XMAX, imax);
}

void ARRAY_MAX(std::span<const float> X, int N, float& XMAX) {
  int imax = 0;
  scan_max<float, value_of<float>>(X, N, XMAX, imax);
}

void ARRAY_MAX_R8(std::span<const double> X, int N, double& XMAX) {
  int imax = 0;
  scan_max<double, value_of<double>>(X, N, XMAX, imax);
}

void ARRAY_ABS_MAX(std::span<const float> X, int N, float& AMAX) {
  int imax = 0;
  scan_max<float, magnitude_of<float>>(X, N, AMAX, imax);
}

void ARRAY_MIN_MAX_INDEX(std::span<const float> X, int N, float& XMIN, int& IMIN, float& XMAX, int& IMAX) {
  scan_min_max<float, value_of<float>>(X, N, XMIN, IMIN, XMAX, IMAX);
}

void ARRAY_MIN_MAX_INDEX_R8(std::span<const double> X, int N, double& XMIN, int& IMIN, double& XMAX, int& IMAX) {
  scan_min_max<double, value_of<double>>(X, N, XMIN, IMIN, XMAX, IMAX);
}

void ABS_MIN_MAX_INDEX(std::span<const float> X, int N, float& AMIN, int& IMIN, float& AMAX, int& IMAX) {
  scan_min_max<float, magnitude_of<float>>(X, N, AMIN, IMIN, AMAX, IMAX);
}

void ABS_MIN_MAX_INDEX_R8(std::span<const double> X, int N, double& AMIN, int& IMIN, double& AMAX, int& IMAX) {
  scan_min_max<double, magnitude_of<double>>(X, N, AMIN, IMIN, AMAX, IMAX);
}

void ABS_MAX_INDEX(std::span<const float> X, int N, float& AMAX, int& IMAX) {
  scan_max<float, magnitude_of<float>>(X, N, AMAX, IMAX);
}

void ABS_MAX_INDEX_R8(std::span<const double> X, int N, double& AMAX, int& IMAX) {
  scan_max<double, magnitude_of<double>>(X, N, AMAX, IMAX);
}

void COLUMNS_MIN_MAX(std::span<const float> X, int LD, int NCOL, std::span<const int> NROW, float& XMIN,
                     float& XMAX) {
  columns_min_max(X, LD, NCOL, NROW, XMIN, XMAX);
}

void COLUMNS_MIN_MAX_R8(std::span<const double> X, int LD, int NCOL, std::span<const int> NROW, double& XMIN,
                        double& XMAX) {
  columns_min_max(X, LD, NCOL, NROW, XMIN, XMAX);
}

void ROW_MIN_MAX(std::span<const float> A, int LD, int NCOL, int IROW, float& XMIN, float& XMAX) {
  row_min_max(A, LD, NCOL, IROW, XMIN, XMAX);
}

void ROW_MIN_MAX_R8(std::span<const double> A, int LD, int NCOL, int IROW, double& XMIN, double& XMAX) {
  row_min_max(A, LD, NCOL, IROW, XMIN, XMAX);
}

void INDICES_IN_BAND(std::span<const float> X, int N, float LO, float HI, std::span<int> IDX, int& M) {
  indices_in_band(X, N, LO, HI, IDX, M);
}

void INDICES_IN_BAND_R8(std::span<const double> X, int N, double LO, double HI, std::span<int> IDX, int& M) {
  indices_in_band(X, N, LO, HI, IDX, M);
}

void POINT_BOUNDS(std::span<const float> P, int N, float& XMIN, float& XMAX, float& YMIN, float& YMAX,
                  float& ZMIN, float& ZMAX) {
  point_bounds(P, N, XMIN, XMAX, YMIN, YMAX, ZMIN, ZMAX);
}

void POINT_BOUNDS_B(std::span<const double> P, int N, float& XMIN, float& XMAX, float& YMIN, float& YMAX,
                    float& ZMIN, float& ZMAX) {
  point_bounds(P, N, XMIN, XMAX, YMIN, YMAX, ZMIN, ZMAX);
}

// ---- sorting ----------------------------------------------------------------

void SORT_R8(int N, std::span<double> X) { insertion_sort(N, X); }

void SORT_R4(int N, std::span<float> X) { insertion_sort(N, X); }

void BUBBLE_SORT(int N, std::span<float> X) {
  const int n = usable(N, X.size());
  const rt::Vec<float> v(X);
  int last = n;  // the pass compares the pairs (i, i+1) with i < last
  // Values past the last exchange are already in order: for 2, 1, 3, 4 the first pass swaps only
  // at 1, last becomes 1 and the sort ends.
  while (last > 1) {
    int exchanged = 0;
    for (int i = 1; i < last; ++i) {
      if (v(i) > v(i + 1)) {
        const float t = v(i);
        v(i) = v(i + 1);
        v(i + 1) = t;
        exchanged = i;
      }
    }
    last = exchanged;  // 0 after a pass without exchange
  }
}

void INDEX_SORT(int N, std::span<const float> X, std::span<int> IDX) {
  // IDX(1..n) becomes the order of X's positions that lists X ascending; X is not moved, and equal
  // values keep their input order.
  const int n = usable(usable(N, X.size()), IDX.size());
  if (n < 1) return;
  const rt::Vec<const float> v(X);
  const rt::Vec<int> idx(IDX);
  idx(1) = 1;
  for (int i = 2; i <= n; ++i) {
    const float t = v(i);
    int j = i - 1;
    while (j >= 1 && t < v(idx(j))) {
      idx(j + 1) = idx(j);
      --j;
    }
    idx(j + 1) = i;
  }
}

void PARTIAL_INDEX_SORT(int N, std::span<const float> X, int M, std::span<int> IDX) {
  const int n = usable(N, X.size());
  const int m = usable(M, IDX.size());
  if (n < 1 || m < 1) return;
  // IDX ends holding the indices of the kept largest values, smallest first; for X = 5, 1, 4, 2, 6
  // and M = 3 the first sort gives 2, 3, 1, then 2 replaces 1 giving 4, 3, 1, then 6 replaces 2
  // giving 3, 1, 5.
  const int kept = n < m ? n : m;
  INDEX_SORT(kept, X, IDX);
  const rt::Vec<const float> v(X);
  const rt::Vec<int> idx(IDX);
  for (int i = kept + 1; i <= n; ++i) {
    const float t = v(i);
    // A value equal to the smallest kept one is not skipped; it pushes out the earlier equal
    // value.
    if (t < v(idx(1))) continue;
    // Push the smallest out, then insert i past the values not above it.
    int j = kept - 1;
    for (int p = 1; p <= j; ++p) idx(p) = idx(p + 1);
    while (j >= 1 && t < v(idx(j))) {
      idx(j + 1) = idx(j);
      --j;
    }
    idx(j + 1) = i;
  }
}

void SORT_TWO_BY_FIRST(int N, std::span<float> X, std::span<float> Y, std::span<float> Z, std::span<int> IDX,
                       std::span<float> W) {
  // The index order is taken from X before X itself is reordered, and the same order is then
  // applied to every array, so their elements stay matched.
  INDEX_SORT(N, X, IDX);
  reorder(N, X, IDX, W);
  reorder(N, Y, IDX, W);
  reorder(N, Z, IDX, W);
}

void SORT_THREE_BY_FIRST(int N, std::span<float> X, std::span<float> Y, std::span<float> Z, std::span<float> U,
                         std::span<int> IDX, std::span<float> W) {
  INDEX_SORT(N, X, IDX);
  reorder(N, X, IDX, W);
  reorder(N, Y, IDX, W);
  reorder(N, Z, IDX, W);
  reorder(N, U, IDX, W);
}

// ---- copies, conversions, fills, permutations ------------------------------

void PERMUTE_R4(std::span<const float> X, std::span<float> Y, int N, std::span<const int> IDX) {
  permute(X, Y, N, IDX);
}

void PERMUTE_R8(std::span<const double> X, std::span<double> Y, int N, std::span<const int> IDX) {
  permute(X, Y, N, IDX);
}

void COPY_R4(std::span<const float> X, std::span<float> Y, int N) { copy_values(X, Y, N); }

void COPY_R8(std::span<const double> X, std::span<double> Y, int N) { copy_values(X, Y, N); }

void COPY_R8_B(std::span<const double> X, std::span<double> Y, int N) { copy_values(X, Y, N); }

void COPY_INT(std::span<const int> IX, std::span<int> IY, int N) { copy_values(IX, IY, N); }

void R4_TO_R8(std::span<const float> X, std::span<double> Y, int N) {
  const int n = usable(usable(N, X.size()), Y.size());
  for (int i = 0; i < n; ++i) Y[static_cast<std::size_t>(i)] = static_cast<double>(X[static_cast<std::size_t>(i)]);
}

void R8_TO_R4(std::span<const double> X, std::span<float> Y, int N) {
  const int n = usable(usable(N, X.size()), Y.size());
  for (int i = 0; i < n; ++i) Y[static_cast<std::size_t>(i)] = static_cast<float>(X[static_cast<std::size_t>(i)]);
}

void ZERO_R8(std::span<double> X, int N) { fill(X, N, 0.0); }

void ZERO_R8_B(std::span<double> X, int N) { fill(X, N, 0.0); }

void FILL_INT(std::span<int> IA, int N, int IV) { fill(IA, N, IV); }

void FILL_INT_B(std::span<int> IA, int N, int IV) { fill(IA, N, IV); }

void INDEX_VECTOR(int N, std::span<int> IDX) {
  const int n = usable(N, IDX.size());
  // IDX(i) = i for the first n entries: the identity order.
  for (int i = 1; i <= n; ++i) IDX[static_cast<std::size_t>(i - 1)] = i;
}

// ---- element access -----------------------------------------------------------

float GET_REAL_1D(std::span<const float> X, int I) { return rt::Vec<const float>(X)(I); }

float GET_REAL_2D(std::span<const float> X, int LD, int I, int J) {
  // Column-major offset: with LD = 4, element (2, 3) is entry 2 + 4 * 2 = 10.
  return rt::Vec<const float>(X)(I + static_cast<std::ptrdiff_t>(LD) * (J - 1));
}

float GET_REAL_3D(std::span<const float> X, int LD1, int LD2, int I, int J, int K) {
  const std::ptrdiff_t ld1 = LD1, ld2 = LD2;
  // With LD1 = 3 and LD2 = 4, element (1, 2, 2) is entry 1 + 3 * (1 + 4 * 1) = 16.
  return rt::Vec<const float>(X)(I + ld1 * ((J - 1) + ld2 * (K - 1)));
}

double GET_REAL8_1D(std::span<const double> X, int I) { return rt::Vec<const double>(X)(I); }

double GET_REAL8_2D(std::span<const double> X, int LD, int I, int J) {
  return rt::Vec<const double>(X)(I + static_cast<std::ptrdiff_t>(LD) * (J - 1));
}

int GET_INT_1D(std::span<const int> IA, int I) { return rt::Vec<const int>(IA)(I); }

int GET_INT_2D(std::span<const int> IA, int LD, int I, int J) {
  return rt::Vec<const int>(IA)(I + static_cast<std::ptrdiff_t>(LD) * (J - 1));
}

void SET_INT_1D(std::span<int> IA, int IV, int I) {
  const rt::Vec<int> ia(IA);
  ia(I) = IV;
}

void SET_INT_1D_B(std::span<int> IA, int IV, int I) { SET_INT_1D(IA, IV, I); }

void SET_INT_2D(std::span<int> IA, int LD, int IV, int I, int J) {
  const rt::Vec<int> ia(IA);
  // The value comes before the indices in the argument list; the offset is that of GET_INT_2D.
  ia(I + static_cast<std::ptrdiff_t>(LD) * (J - 1)) = IV;
}

bool all_finite(std::span<const float> x) {
  // An empty span gives true.
  for (float v : x)
    if (!std::isfinite(v)) return false;
  return true;
}

bool all_finite(std::span<const double> x) {
  for (double v : x)
    if (!std::isfinite(v)) return false;
  return true;
}
