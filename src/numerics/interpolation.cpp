// interpolation.cpp - straight-line and table interpolation, table search,
// the running trapezoidal integral and equidistant grids.
#include "numerics/interpolation.h"

#include <algorithm>
#include <cstddef>

#include "frame/shared_helpers.h"
#include "runtime/runtime.h"

namespace {

// The count a routine may use: N cut to the size of the smallest array.
int usable(int n, std::size_t size) {
  // A count of zero or below is passed back unchanged, so each caller's own test (n < 1, n < 2)
  // still sees it; a positive count is cut to the array size, e.g. n = 10 with 4 entries gives 4.
  if (n <= 0) return n;
  return static_cast<std::size_t>(n) > size ? static_cast<int>(size) : n;
}

// Error report of EDPAR and EDMPAR: empty line, header, empty line, detail.
void write_dimension_error(int iprint, const char* routine, int np) {
  rt::write(iprint, "(/,5X,'** Error in routine ',A,' **',/,/,5X,'Impossible array dimension , NP = ',I5)", routine,
            np);
}

}  // namespace

// Weighted form: with x1 = 0, y1 = 1, x2 = 2, y2 = 5, x = 1 gives (1 + 5)/2 = 3, and x = 3 gives
// (-1 + 15)/2 = 7 by extrapolation.
float LINEAR_INTERPOLATE(float x1, float y1, float x2, float y2, float x) {
  return ((x2 - x) * y1 + (x - x1) * y2) / (x2 - x1);
}

double LINEAR_INTERPOLATE_R8(double x1, double y1, double x2, double y2, double x) {
  return ((x2 - x) * y1 + (x - x1) * y2) / (x2 - x1);
}

float LINE_SLOPE(float x1, float y1, float x2, float y2) { return (y2 - y1) / (x2 - x1); }

double LINE_SLOPE_R8(double x1, double y1, double x2, double y2) { return (y2 - y1) / (x2 - x1); }

void TABLE_LOCATE_R8(std::span<const double> xx, int n, double x, int& j) { j = table_locate(xx, n, x); }

void TABLE_LOCATE_INT(std::span<const int> ia, int n, int k, int& j) { j = table_locate(ia, n, k); }

void TABLE_INTERPOLATE_R8(std::span<const double> xt_, std::span<const double> yt_, int n, double x, double& y) {
  // Cut to the shorter of XT and YT before any test, so a short YT shrinks the table instead of
  // being read past its end.
  n = usable(usable(n, xt_.size()), yt_.size());
  if (n < 1) {
    y = 0.0;
    return;
  }
  const rt::Vec<const double> xt(xt_), yt(yt_);
  if (n == 1) {
    y = yt(1);
    return;
  }
  int j = 0;
  TABLE_LOCATE_R8(xt_, n, x, j);
  // The search gives 0 below the first entry and n at or beyond the last; both are pulled onto the
  // end segments so j + 1 stays within 1..n, e.g. n = 4, j = 4 uses entries 3 and 4.
  if (j == 0) {
    j = 1;
  } else if (j == n) {
    j = n - 1;
  }
  y = LINEAR_INTERPOLATE_R8(xt(j), yt(j), xt(j + 1), yt(j + 1), x);
}

void TABLE_INTERPOLATE(std::span<const float> xt_, std::span<const float> yt_, int n, float x, float& y) {
  n = usable(usable(n, xt_.size()), yt_.size());
  if (n < 1) {
    y = 0.0f;
    return;
  }
  const rt::Vec<const float> xt(xt_), yt(yt_);
  if (n == 1) {
    y = yt(1);
    return;
  }
  int j = 1;
  // With two entries j stays 1, the only segment.
  if (n > 2) {
    TABLE_LOCATE(xt_, n, x, j);
    if (j == 0) {
      j = 1;
    } else if (j == n) {
      j = n - 1;
    }
  }
  y = LINEAR_INTERPOLATE(xt(j), yt(j), xt(j + 1), yt(j + 1), x);
}

void TABLE2D_INTERPOLATE(int nx, int ny, std::span<const double> tab, std::span<const double> sy_,
                         std::span<const double> sx, int np, std::span<const double> px_,
                         std::span<const double> py_, std::span<double> v_) {
  np = usable(usable(usable(np, px_.size()), py_.size()), v_.size());
  if (np < 1) return;
  const rt::Vec<const double> px(px_), py(py_), sy(sy_);
  const rt::Vec<double> v(v_);
  // Columns that the table really holds.
  if (nx > 0) ny = usable(usable(ny, tab.size() / static_cast<std::size_t>(nx)), sy_.size());
  if (nx < 1 || ny < 1) {
    for (int i = 1; i <= np; ++i) v(i) = 0.0;
    return;
  }
  // Column k of TAB (stored by columns, NX rows) is the NX entries from (k - 1)*NX; NY was cut so
  // every column lies inside TAB.
  const auto column = [&](int k) { return tab.subspan(static_cast<std::size_t>(k - 1) * nx, nx); };
  for (int i = 1; i <= np; ++i) {
    if (ny == 1) {
      // The column's values serve as the table's x and SX as its y, so the result is the SX at
      // which the column reaches PX(i).
      TABLE_INTERPOLATE_R8(column(1), sx, nx, px(i), v(i));
      continue;
    }
    int j = 0;
    TABLE_LOCATE_R8(sy_, ny, py(i), j);
    int k1 = j;
    // Clamped as in the one-dimensional lookup: with NY = 5 and PY(i) beyond the last SY, j = 5
    // gives columns 4 and 5, and the line through them extrapolates.
    if (j == 0) {
      k1 = 1;
    } else if (j == ny) {
      k1 = ny - 1;
    }
    const int k2 = k1 + 1;
    double v1 = 0.0, v2 = 0.0;
    TABLE_INTERPOLATE_R8(column(k1), sx, nx, px(i), v1);
    TABLE_INTERPOLATE_R8(column(k2), sx, nx, px(i), v2);
    v(i) = LINEAR_INTERPOLATE_R8(sy(k1), v1, sy(k2), v2, py(i));
  }
}

void CUMULATIVE_TRAPEZOID_R8(std::span<const double> x_, std::span<const double> y_, int n, std::span<double> s_) {
  n = usable(usable(n, x_.size()), y_.size());
  // N points give N - 1 sums, so the count is cut to one more than S holds.
  n = std::min<long long>(n, static_cast<long long>(s_.size()) + 1);
  if (n < 2) return;
  const rt::Vec<const double> x(x_), y(y_);
  const rt::Vec<double> s(s_);
  double sum = 0.0;
  for (int k = 1; k <= n - 1; ++k) {
    // For x = 0, 1, 3 and y = 2, 4, 4 the doubled sum is 6 then 22, so S = 3, 11.
    sum = sum + (y(k) + y(k + 1)) * (x(k + 1) - x(k));
    s(k) = 0.5 * sum;
  }
}

void LINSPACE(float a, float b, int n, std::span<float> x_) {
  if (n < 2) return;
  // The step comes from the requested N before N is cut to the array, so a short X gets the first
  // points of the full grid: A = 0, B = 1, N = 5 with three entries gives 0, 0.25, 0.5.
  const float h = (b - a) / static_cast<float>(n - 1);
  n = usable(n, x_.size());
  const rt::Vec<float> x(x_);
  for (int i = 1; i <= n; ++i) x(i) = static_cast<float>(i - 1) * h + a;
}

void LINSPACE_STEP(float a, float h, int n, std::span<float> x_) {
  n = usable(n, x_.size());
  const rt::Vec<float> x(x_);
  for (int i = 1; i <= n; ++i) x(i) = a + static_cast<float>(i - 1) * h;
}

void LINSPACE_STEP_R8(double a, double h, int n, std::span<double> x_) {
  n = usable(n, x_.size());
  const rt::Vec<double> x(x_);
  for (int i = 1; i <= n; ++i) x(i) = a + static_cast<double>(i - 1) * h;
}

void CLASS_MIDPOINTS(float a, float b, int n, std::span<float> x_) {
  if (n < 1) return;
  // As in LINSPACE the width uses the requested N: A = 0, B = 1, N = 4 gives 0.125, 0.375, 0.625,
  // 0.875.
  const float h = (b - a) / static_cast<float>(n);
  n = usable(n, x_.size());
  const rt::Vec<float> x(x_);
  for (int i = 1; i <= n; ++i) x(i) = a + (static_cast<float>(i) - 0.5f) * h;
}

void CLASS_MIDPOINTS_R8(double a, double b, int n, std::span<double> x_) {
  if (n < 1) return;
  const double h = (b - a) / static_cast<double>(n);
  n = usable(n, x_.size());
  const rt::Vec<double> x(x_);
  for (int i = 1; i <= n; ++i) x(i) = a + (static_cast<double>(i) - 0.5) * h;
}

void EDPAR(float a, float b, int np, std::span<float> x, int iprint, int& istat) {
  // Checked here because LINSPACE would skip N < 2 without a report.
  if (np < 2) {
    write_dimension_error(iprint, "EDPAR", np);
    istat = -1;
    return;
  }
  LINSPACE(a, b, np, x);
  istat = 0;
}

void EDMPAR(float a, float b, int np, std::span<float> x, int iprint, int& istat) {
  if (np < 1) {
    write_dimension_error(iprint, "EDMPAR", np);
    istat = -1;
    return;
  }
  CLASS_MIDPOINTS(a, b, np, x);
  istat = 0;
}
