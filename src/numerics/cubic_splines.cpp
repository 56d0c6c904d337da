// cubic_splines.cpp - cubic spline set-up and evaluation in single
// precision, and slope and curvature of sampled curves.
#include "numerics/cubic_splines.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "frame/shared_helpers.h"
#include "numerics/interpolation.h"
#include "runtime/runtime.h"

namespace {

// End slopes above this single-precision value select a natural end.
constexpr float NATURAL_END = 9.9e29f;

// Non-positive counts come back unchanged, so each caller's n < 1 test still sees them. A positive
// count is cut to the size, e.g. n = 10 with 7 elements gives 7.
int usable(int n, std::size_t size) {
  if (n <= 0) return n;
  return static_cast<std::size_t>(n) > size ? static_cast<int>(size) : n;
}

// The spline value on the interval lo..hi at the weights a and b.
float cubic_value(float a, float b, float h, float ylo, float yhi, float y2lo, float y2hi) {
  // a and b are the weights of the ends, a = (x_hi - x) / h and b = 1 - a. At x = x_lo, a = 1 and
  // b = 0 make both cubic terms vanish, so the value is ylo exactly.
  return (a * ylo + b * yhi) + (h * h * ((a * a * a - a) * y2lo + (b * b * b - b) * y2hi)) / 6.0f;
}

// The spline slope on the interval lo..hi at the weights a and b.
float cubic_slope(float a, float b, float h, float ylo, float yhi, float y2lo, float y2hi) {
  // This is the derivative of cubic_value in x, using da/dx = -1/h and db/dx = 1/h.
  return (yhi - ylo) / h + h * ((3.0f * a * a - 1.0f) * (-y2lo) + (3.0f * b * b - 1.0f) * y2hi) / 6.0f;
}

}  // namespace

void SPLINE_SETUP(std::span<const float> x_, std::span<const float> y_, int n, float yp1, float ypn,
                  std::span<float> y2_) {
  // Cutting by each array in turn leaves n no larger than the shortest of x, y and y2.
  n = usable(usable(usable(n, x_.size()), y_.size()), y2_.size());
  if (n < 1) return;
  const rt::Vec<const float> x(x_), y(y_);
  const rt::Vec<float> y2(y2_);
  if (n == 1) {
    y2(1) = 0.0f;
    return;
  }
  // u holds the right-hand sides of the forward elimination of the tridiagonal system, while y2
  // holds its multipliers until the back substitution overwrites them.
  std::vector<float> u_(static_cast<std::size_t>(n));
  const rt::Vec<float> u(u_);

  // A natural start sets the first row to y2(1) = 0. Otherwise the first row enforces the slope
  // yp1 at x(1).
  if (yp1 > NATURAL_END) {
    y2(1) = 0.0f;
    u(1) = 0.0f;
  } else {
    y2(1) = -0.5f;
    u(1) = (3.0f / (x(2) - x(1))) * ((y(2) - y(1)) / (x(2) - x(1)) - yp1);
  }
  for (int i = 2; i <= n - 1; ++i) {
    // sig is the share of x(i-1)..x(i+1) taken by the left interval. With equal spacing sig = 0.5,
    // so p = 0.5 * y2(i-1) + 2.
    const float sig = (x(i) - x(i - 1)) / (x(i + 1) - x(i - 1));
    const float p = sig * y2(i - 1) + 2.0f;
    y2(i) = (sig - 1.0f) / p;
    u(i) = ((((y(i + 1) - y(i)) / (x(i + 1) - x(i)) - (y(i) - y(i - 1)) / (x(i) - x(i - 1))) * 6.0f) /
                (x(i + 1) - x(i - 1)) -
            sig * u(i - 1)) /
           p;
  }
  // Leaving qn and un at 0 gives y2(n) = 0 / 1 = 0, the natural end.
  float qn = 0.0f;
  float un = 0.0f;
  if (!(ypn > NATURAL_END)) {
    qn = 0.5f;
    un = (3.0f / (x(n) - x(n - 1))) * (ypn - (y(n) - y(n - 1)) / (x(n) - x(n - 1)));
  }
  y2(n) = (un - qn * u(n - 1)) / (qn * y2(n - 1) + 1.0f);
  // The back substitution must run downward, because each y2(k) needs the finished y2(k+1).
  for (int k = n - 1; k >= 1; --k) y2(k) = y2(k) * y2(k + 1) + u(k);
}

void SPLINE_EVAL(std::span<const float> xa_, std::span<const float> ya_, std::span<const float> y2a_, int n, float x,
                 float& y) {
  n = usable(usable(usable(n, xa_.size()), ya_.size()), y2a_.size());
  if (n < 2) {
    y = 0.0f;
    return;
  }
  const rt::Vec<const float> xa(xa_), ya(ya_), y2a(y2a_);
  // Bisection keeps xa(lo) <= x < xa(hi). For xa = 1, 2, 3, 4 and x = 2.5: m = 2 gives lo = 2,
  // then m = 3 gives hi = 3. Below xa(1) lo stays 1, and above xa(n) hi stays n, so the end cubic
  // extrapolates.
  int lo = 1;
  int hi = n;
  if (n >= 3) {
    while (hi - lo > 1) {
      const int m = (hi + lo) / 2;
      if (xa(m) > x) {
        hi = m;
      } else {
        lo = m;
      }
    }
  }
  const float h = xa(hi) - xa(lo);
  const float a = (xa(hi) - x) / h;
  const float b = (x - xa(lo)) / h;
  y = cubic_value(a, b, h, ya(lo), ya(hi), y2a(lo), y2a(hi));
}

void SPLINE_SLOPE(std::span<const float> xa_, std::span<const float> ya_, std::span<const float> y2a_, int n, float x,
                  float& dydx) {
  dydx = 0.0f;
  n = usable(usable(usable(n, xa_.size()), ya_.size()), y2a_.size());
  if (n < 2) return;
  const rt::Vec<const float> xa(xa_), ya(ya_), y2a(y2a_);
  // Beyond the table the slope stays 0, unlike SPLINE_EVAL, which extrapolates.
  if (x < xa(1) || x > xa(n)) return;
  int j = 0;
  TABLE_LOCATE(xa_, n, x, j);
  // Clamping j to 1 .. n-1 makes j and j+1 always name an interval of the table.
  if (j == 0) j = 1;
  if (j == n) j = n - 1;
  const float h = xa(j + 1) - xa(j);
  const float a = (xa(j + 1) - x) / h;
  const float b = 1.0f - a;
  dydx = cubic_slope(a, b, h, ya(j), ya(j + 1), y2a(j), y2a(j + 1));
}

void SPLINE_SETUP_UNIFORM(float h, std::span<const float> y_, int n, std::span<float> y2_) {
  n = usable(usable(n, y_.size()), y2_.size());
  if (n < 1) return;
  const rt::Vec<const float> y(y_);
  const rt::Vec<float> y2(y2_);
  // This is the general set-up with sig = 0.5 and x(i+1) - x(i-1) = 2h, and natural at both ends.
  y2(1) = 0.0f;
  if (n == 1) return;
  std::vector<float> u_(static_cast<std::size_t>(n));
  const rt::Vec<float> u(u_);
  u(1) = 0.0f;
  for (int i = 2; i <= n - 1; ++i) {
    const float p = 0.5f * y2(i - 1) + 2.0f;
    y2(i) = -0.5f / p;
    u(i) = ((((y(i + 1) - y(i)) / h - (y(i) - y(i - 1)) / h) * 6.0f) / (2.0f * h) - 0.5f * u(i - 1)) / p;
  }
  y2(n) = 0.0f;
  for (int k = n - 1; k >= 1; --k) y2(k) = y2(k) * y2(k + 1) + u(k);
}

float SPLINE_EVAL_BRACKET(std::span<const float> xa_, std::span<const float> ya_, std::span<const float> y2a_,
                          float x) {
  const rt::Vec<const float> xa(xa_), ya(ya_), y2a(y2a_);
  // Only the first two entries are read, so the caller passes spans that start at the wanted
  // interval.
  const float h = xa(2) - xa(1);
  const float a = (xa(2) - x) / h;
  const float b = 1.0f - a;
  return cubic_value(a, b, h, ya(1), ya(2), y2a(1), y2a(2));
}

float SPLINE_SLOPE_BRACKET(std::span<const float> xa_, std::span<const float> ya_, std::span<const float> y2a_,
                           float x) {
  const rt::Vec<const float> xa(xa_), ya(ya_), y2a(y2a_);
  const float h = xa(2) - xa(1);
  const float a = (xa(2) - x) / h;
  const float b = 1.0f - a;
  return cubic_slope(a, b, h, ya(1), ya(2), y2a(1), y2a(2));
}

void CURVE_SLOPE_CURVATURE(std::span<const float> x_, std::span<const float> y_, int n, std::span<float> slope_,
                           std::span<float> curv_) {
  n = usable(usable(usable(usable(n, x_.size()), y_.size()), slope_.size()), curv_.size());
  if (n < 1) return;
  const rt::Vec<const float> x(x_), y(y_);
  const rt::Vec<float> slope(slope_), curv(curv_);
  // One or two points carry no interior chord or curvature.
  if (n < 3) {
    for (int i = 1; i <= n; ++i) {
      slope(i) = 0.0f;
      curv(i) = 0.0f;
    }
    return;
  }
  for (int i = 2; i <= n - 1; ++i) {
    slope(i) = LINE_SLOPE(x(i - 1), y(i - 1), x(i + 1), y(i + 1));
    curv(i) = THREE_POINT_CURVATURE(x(i - 1), y(i - 1), x(i), y(i), x(i + 1), y(i + 1));
  }
  slope(1) = LINE_SLOPE(x(1), y(1), x(2), y(2));
  slope(n) = LINE_SLOPE(x(n - 1), y(n - 1), x(n), y(n));
  // The ends copy the curvature of their inner neighbour; n >= 3 here guarantees that entries 2
  // and n-1 exist.
  curv(1) = curv(2);
  curv(n) = curv(n - 1);
}

float THREE_POINT_CURVATURE(float x1, float y1, float x2, float y2, float x3, float y3) {
  // c and s are the cosine and sine of the chord from point 1 to point 3. u and t are the
  // coordinates of point 2 along the chord and across it.
  const float el = std::sqrt((x3 - x1) * (x3 - x1) + (y3 - y1) * (y3 - y1));
  const float c = (x3 - x1) / el;
  const float s = (y3 - y1) / el;
  const float u = c * (x2 - x1) + (y2 - y1) * s;
  const float t = c * (y2 - y1) - (x2 - x1) * s;
  // The parabola t(v) = a v (v - el) passes through all three points, and g is its slope at v = u.
  // For (0,0), (1,1), (2,0): el = 2, u = 1, t = 1, a = -1, g = 0, and the result is -2.
  const float a = t / ((u - el) * u);
  const float g = u * (2.0f * a) - a * el;
  return 2.0f * a / std::pow(1.0f + g * g, 1.5f);
}
