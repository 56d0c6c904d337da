// special_functions.cpp - log-gamma, the Pegasus root finder, moments of
// density curves and the least-squares line.
#include "numerics/special_functions.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "numerics/statistics.h"
#include "runtime/runtime.h"

namespace {

// Clamps a requested count to the elements a span really holds, e.g. N = 10 with 7 elements gives
// 7. A zero or negative N is returned unchanged, so each caller's own N < 2 or N <= 0 test still
// catches it.
int usable(int n, std::size_t size) {
  if (n <= 0) return n;
  return static_cast<std::size_t>(n) > size ? static_cast<int>(size) : n;
}

// The state of the Pegasus search in progress.
struct PegasusSearch {
  float DX = 0.0f;     // current step measure
  float DXOLD = 0.0f;  // step measure of the previous call
  // BRACKET: whether A and B lie on opposite sides of the root.
  enum : int { SAME_SIDE = 0, BRACKETED = 1 };
  int BRACKET = SAME_SIDE;
};
// One instance for the whole run: iteration 1 of PEGAS sets DX, DXOLD and BRACKET, and every later
// call reads them, so two searches stepped in turn would mix their states.
PegasusSearch pegasus_search;

// The failure report of PEGAS.
void write_pegasus_failure(int iprint, int mi, float xtol, float xbtol, float xb) {
  // IPRINT <= 0 silences the report only; the caller still receives IFLAG -1 from PEGAS.
  if (iprint <= 0) return;
  rt::write(iprint, "(/,5X,'** Error in routine PEGAS **',/)");
  rt::write(iprint, "(/,5X,'No solution obtained within',' specified error limits',/)");
  rt::write(iprint,
            "(5X,'Maximum number of iterations ... MI    = ',I8,/,"
            "5X,'Specified tolerance limit....... XTOL  = ',E16.8,/,"
            "5X,'Boundary tolerance limit.......  XBTOL = ',E16.8,/,"
            "5X,'Last solution................... XB    = ',E16.8)",
            mi, xtol, xbtol, xb);
}

// Trapezoid weight of point i of the table X(1..N), N >= 2.
float trapezoid_weight(const rt::Vec<const float>& x, int n, int i) {
  // Each point gets half the width of the interval or intervals touching it. For X = 0, 1, 3 the
  // weights are 0.5, 1.5 and 1.0, which add up to X(N) - X(1) = 3.
  if (i == 1) return (x(2) - x(1)) / 2.0f;
  if (i == n) return (x(n) - x(n - 1)) / 2.0f;
  return (x(i + 1) - x(i - 1)) / 2.0f;
}

}  // namespace

float LOG_GAMMA(float xx) {
  // The argument is shifted down by one and widened to double, so each series term divides by x +
  // k = XX + k - 1.
  const double x = static_cast<double>(xx) - 1.0;
  double ser = 1.0;
  ser = ser + 76.18009173 / (x + 1.0);
  ser = ser - 86.50532033 / (x + 2.0);
  ser = ser + 24.01409822 / (x + 3.0);
  ser = ser - 1.231739516 / (x + 4.0);
  ser = ser + 0.00120858003 / (x + 5.0);
  ser = ser - 5.36382e-6 / (x + 6.0);
  const double t = x + 5.5;
  return static_cast<float>(std::log(2.50662827465 * ser) + ((x + 0.5) * std::log(t) - t));
}

void PEGAS(int iter, int mi, float& xa, float& xb, float& fa, float& fb, float& x, float fx, float xtol, float xbtol,
           float ftol, int iprt, int iprint, int& iflag) {
  PegasusSearch& st = pegasus_search;
  const bool trace = iprint > 0;

  if (iter == 1) {
    if (trace && iprt >= 1) {
      rt::write(iprint, "(/,/,5X,'Start solutions :',/,5X,'----------------',/)");
      rt::write(iprint, "(5X,' XA = ',E16.8,' FA = ',E16.8,' XB = ',E16.8,' FB = ',E16.8)", xa, fa, xb, fb);
      rt::write(iprint, "(/,/,5X,'Iteration test print :',/,5X,'---------------------',/)");
    }
    // A start value already within FTOL ends the search at once with IFLAG 1, before any bracket
    // test or trial point. XA is tested before XB.
    if (ftol >= std::fabs(fa)) {
      x = xa;
      iflag = 1;
      return;
    }
    if (ftol >= std::fabs(fb)) {
      x = xb;
      iflag = 1;
      return;
    }
    if (fa * fb < 0.0f) {
      st.BRACKET = PegasusSearch::BRACKETED;
    } else {
      st.BRACKET = PegasusSearch::SAME_SIDE;
      // Without a bracket the secant extrapolates, and X is later measured against B. The swap
      // makes B the start point with the smaller |f|.
      if (std::fabs(fb) > std::fabs(fa)) {
        std::swap(xa, xb);
        std::swap(fa, fb);
      }
    }
    // DX starts as the width between the two start points. Iteration 2 moves it into DXOLD before
    // either value is tested.
    st.DX = std::fabs(xa - xb);
    st.DXOLD = st.DX;
  } else {
    if (trace && iprt == 1) {
      rt::write(iprint, "(2X,' X= ',E16.8,' FX= ',E16.8,' DX= ',E16.8,' XB= ',E16.8)", x, fx, st.DX, xb);
    }
    if (trace && iprt == 2) {
      rt::write(iprint, "(5X,' XA = ',E16.8,' FA = ',E16.8,' XB = ',E16.8,' FB = ',E16.8,' X = ',E16.8)", xa, fa,
                xb, fb, x);
    }
    st.DXOLD = st.DX;
    // DX is the distance from the new trial X to the previous trial XB, taken before XB is
    // replaced at the end of this call.
    st.DX = std::fabs(x - xb);
    if (ftol >= std::fabs(fx)) {
      iflag = 1;
      return;
    }
    if (xtol >= st.DX) {
      iflag = 1;
      return;
    }
    // Stall tests wait for iteration 3, because only then do both DX and DXOLD measure steps
    // between trial points.
    if (iter >= 3) {
      const bool not_shrinking = st.DX >= st.DXOLD;
      if (not_shrinking && xbtol >= st.DX) {
        x = xb;
        iflag = 1;
        return;
      }
      // A trial value equal to the previous one cannot drive a secant step. The search accepts XB
      // when the step is already within XBTOL, and otherwise fails.
      if (fx == fb) {
        if (xbtol >= st.DX) {
          x = xb;
          iflag = 1;
        } else {
          iflag = -1;
          write_pegasus_failure(iprint, mi, xtol, xbtol, xb);
        }
        return;
      }
      const bool bracketed = st.BRACKET == PegasusSearch::BRACKETED;
      // A search whose step no longer shrinks is given up after 5 iterations without a bracket, or
      // after 20 with one.
      if (not_shrinking && ((!bracketed && iter >= 5) || (bracketed && iter >= 20))) {
        iflag = -1;
        write_pegasus_failure(iprint, mi, xtol, xbtol, xb);
        return;
      }
    }
    if (st.BRACKET == PegasusSearch::SAME_SIDE) {
      // Secant step; the bracket is found when the trial value changes sign.
      if (fx * fb < 0.0f) st.BRACKET = PegasusSearch::BRACKETED;
      xa = xb;
      fa = fb;
    } else {
      // Pegasus step: keep A (with its value scaled down) while the trial
      // point falls on B's side of the root.
      if (fx * fa < 0.0f) {
        // In this branch FX has FB's sign, so the factor FB/(FX+FB) lies between 0 and 1. For
        // example, FB = 1 and FX = 3 scale FA by 0.25, which pulls the next secant point toward
        // the retained end A.
        fa = (fb / (fx + fb)) * fa;
      } else {
        xa = xb;
        fa = fb;
      }
    }
    // The trial point always becomes the new B. A is either the old B or the retained end.
    xb = x;
    fb = fx;
  }

  // New trial point.  Equal values at the two points leave the secant
  // undefined: the search cannot go on.
  if (fb == fa) {
    iflag = -1;
    write_pegasus_failure(iprint, mi, xtol, xbtol, xb);
    return;
  }
  // The point where the line through (XA, FA) and (XB, FB) crosses zero. For XA = 0, FA = -1, XB =
  // 2, FB = 1 this gives (0 + 2)/2 = 1.
  x = (xa * fb - xb * fa) / (fb - fa);
  if (trace && iprt >= 2) rt::write(iprint, "(5X,' X  = ',E16.8)", x);
  // At iteration MI the new X is still computed but never evaluated. The call reports failure
  // instead, so a search makes at most MI calls.
  if (iter == mi) {
    iflag = -1;
    write_pegasus_failure(iprint, mi, xtol, xbtol, xb);
    return;
  }
  iflag = 0;
}

void CURVE_MOMENTS_TABLE(std::span<const float> x_, std::span<const float> y_, int n, float& area, float& xmean,
                         float& m2, float& m3, float& m4) {
  // N is bounded by both spans, so a short X or Y shortens the table.
  n = usable(usable(n, x_.size()), y_.size());
  if (n < 2) {
    area = xmean = m2 = m3 = m4 = 0.0f;
    return;
  }
  const rt::Vec<const float> x(x_), y(y_);
  // S1 is not divided by S0. It equals the mean abscissa only when the curve's area is 1, yet the
  // second pass still centres on it.
  double s0 = 0.0, s1 = 0.0;
  for (int i = 1; i <= n; ++i) {
    const double wy = static_cast<double>(trapezoid_weight(x, n, i)) * static_cast<double>(y(i));
    s0 = s0 + wy;
    s1 = s1 + wy * static_cast<double>(x(i));
  }
  double s2 = 0.0, s3 = 0.0, s4 = 0.0;
  for (int i = 1; i <= n; ++i) {
    const double wy = static_cast<double>(trapezoid_weight(x, n, i)) * static_cast<double>(y(i));
    const double e = static_cast<double>(x(i)) - s1;
    s2 = s2 + wy * e * e;
    s3 = s3 + wy * e * e * e;
    s4 = s4 + wy * e * e * e * e;
  }
  area = static_cast<float>(s0);
  xmean = static_cast<float>(s1);
  m2 = static_cast<float>(s2);
  m3 = static_cast<float>(s3);
  m4 = static_cast<float>(s4);
}

void CURVE_MOMENTS_TABLE_B(std::span<const float> x_, std::span<const float> y_, int n, float& area, float& m1,
                           float& m2, float& m3, float& m4) {
  n = usable(usable(n, x_.size()), y_.size());
  if (n < 2) {
    area = m1 = m2 = m3 = m4 = 0.0f;
    return;
  }
  const rt::Vec<const float> x(x_), y(y_);
  // A single pass is enough here, because raw moments need no centre.
  double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0, s4 = 0.0;
  for (int i = 1; i <= n; ++i) {
    const double wy = static_cast<double>(trapezoid_weight(x, n, i)) * static_cast<double>(y(i));
    const double v = static_cast<double>(x(i));
    s0 = s0 + wy;
    s1 = s1 + wy * v;
    s2 = s2 + wy * v * v;
    s3 = s3 + wy * v * v * v;
    s4 = s4 + wy * v * v * v * v;
  }
  area = static_cast<float>(s0);
  m1 = static_cast<float>(s1);
  m2 = static_cast<float>(s2);
  m3 = static_cast<float>(s3);
  m4 = static_cast<float>(s4);
}

void CURVE_MOMENTS_TABLE_C(std::span<const float> x, std::span<const float> y, int n, float& area, float& xmean,
                           float& std_dev, float& skew, float& kurt) {
  float m2 = 0.0f, m3 = 0.0f, m4 = 0.0f;
  // A table with N < 2 gives M2 = 0, and MOMENTS_TO_SHAPE then returns zeros for all three shape
  // values.
  CURVE_MOMENTS_TABLE(x, y, n, area, xmean, m2, m3, m4);
  MOMENTS_TO_SHAPE(m2, m3, m4, std_dev, skew, kurt);
}

void CURVE_MOMENTS_FUNCTION(CurveDensity f, void* p, float a, float b, int n, float& area, float& xmean, float& m2,
                            float& m3, float& m4) {
  if (n < 1) {
    area = xmean = m2 = m3 = m4 = 0.0f;
    return;
  }
  // The two outer weights and the middle weight add up to exactly H. A constant density c
  // therefore gives AREA = c(B - A).
  const double h = (static_cast<double>(b) - static_cast<double>(a)) / static_cast<double>(n);
  const double offset = 0.3872983346207415 * h;
  const double w_middle = 0.4444444444444445 * h;
  const double w_outer = 0.277777777777778 * h;
  // The three nodes of sub-interval i (rounded to single precision, as F
  // takes them) and their weights.
  const auto nodes = [&](int i, float (&xs)[3]) {
    // Midpoint of sub-interval i. For A = 0, B = 1, N = 2 the midpoints are 0.25 and 0.75.
    const double m = static_cast<double>(a) + (static_cast<double>(i) - 0.5) * h;
    xs[0] = static_cast<float>(m - offset);
    xs[1] = static_cast<float>(m);
    xs[2] = static_cast<float>(m + offset);
  };
  const double ws[3] = {w_outer, w_middle, w_outer};
  // Both passes call F again at every node, so F is evaluated 6N times in all and must return the
  // same value each time.
  double s0 = 0.0, s1 = 0.0;
  for (int i = 1; i <= n; ++i) {
    float xs[3];
    nodes(i, xs);
    for (int q = 0; q < 3; ++q) {
      const double wf = ws[q] * static_cast<double>(f(xs[q], p));
      s0 = s0 + wf;
      s1 = s1 + wf * static_cast<double>(xs[q]);
    }
  }
  double s2 = 0.0, s3 = 0.0, s4 = 0.0;
  for (int i = 1; i <= n; ++i) {
    float xs[3];
    nodes(i, xs);
    for (int q = 0; q < 3; ++q) {
      const double wf = ws[q] * static_cast<double>(f(xs[q], p));
      // As in CURVE_MOMENTS_TABLE, the centre is the unnormalised first moment S1.
      const double e = static_cast<double>(xs[q]) - s1;
      s2 = s2 + wf * e * e;
      s3 = s3 + wf * e * e * e;
      s4 = s4 + wf * e * e * e * e;
    }
  }
  area = static_cast<float>(s0);
  xmean = static_cast<float>(s1);
  m2 = static_cast<float>(s2);
  m3 = static_cast<float>(s3);
  m4 = static_cast<float>(s4);
}

void CURVE_MOMENTS_FUNCTION_B(CurveDensity f, void* p, float a, float b, int n, float& area, float& xmean,
                              float& std_dev, float& skew, float& kurt) {
  float m2 = 0.0f, m3 = 0.0f, m4 = 0.0f;
  CURVE_MOMENTS_FUNCTION(f, p, a, b, n, area, xmean, m2, m3, m4);
  MOMENTS_TO_SHAPE(m2, m3, m4, std_dev, skew, kurt);
}

void LINE_FIT(int n, std::span<const float> x_, std::span<const float> y_, float& slope, float& icept, float& varres,
              float& corr) {
  // N is bounded by both spans. With fewer than two usable points, all four results are zero.
  n = usable(usable(n, x_.size()), y_.size());
  if (n < 2) {
    slope = icept = varres = corr = 0.0f;
    return;
  }
  const rt::Vec<const float> x(x_), y(y_);
  float sx = 0.0f, sy = 0.0f, sxx = 0.0f, sxy = 0.0f, syy = 0.0f;
  for (int i = 1; i <= n; ++i) {
    sx = sx + x(i);
    sy = sy + y(i);
    sxx = sxx + x(i) * x(i);
    sxy = sxy + x(i) * y(i);
    syy = syy + y(i) * y(i);
  }
  const float fn = static_cast<float>(n);
  // D is N times the sum of squared deviations of X, so it is zero when all X are equal. For X =
  // 1, 2, 3 and Y = 2, 4, 6: D = 42 - 36 = 6, ICEPT = (168 - 168)/6 = 0, SLOPE = (84 - 72)/6 = 2,
  // VARRES = 0 and CORR = 12/(sqrt 6 * sqrt 24) = 1.
  const float d = fn * sxx - sx * sx;
  icept = (sxx * sy - sx * sxy) / d;
  slope = (fn * sxy - sx * sy) / d;
  // Two points lie on the line: no residual and no degree of freedom.
  varres = n == 2 ? 0.0f : (syy - slope * sxy - icept * sy) / (fn - 2.0f);
  corr = (fn * sxy - sx * sy) / (std::sqrt(d) * std::sqrt(fn * syy - sy * sy));
}
