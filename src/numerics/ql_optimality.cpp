// ql_optimality.cpp - the check of a point found by QL against the
// optimality conditions of its problem (ql_optimality.h).
#include "numerics/ql_optimality.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

#include "numerics/ql_active_set.h"
#include "runtime/runtime.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// The most rows whose norms the check keeps on the stack.
constexpr int kKeptRows = 128;
// An unknown whose square scale is below this fraction of what a row ties
// it to with leverage takes that tie in the multiplier size.
constexpr double kLeverage = 1e-6;
// The span of a row's scaled coefficients below which it raises none.
constexpr double kLeverageSpan = 1e3 * (1.0 - 1e-9);

double ratio(double amount, double scale) { return amount == 0.0 ? 0.0 : amount / scale; }

// The largest miss so far, kept with its excess so that each miss is
// divided by its tolerance once.
struct Worst {
  QlMiss miss;
  double excess;
};

// Keeps in WORST the larger miss of WORST and MISS.  A miss of zero never
// is: the excess kept starts at zero and only grows.
void note(Worst& worst, const QlMiss& miss) {
  if (miss.relative == 0.0) return;
  const double excess = miss.excess();
  if (!(excess <= worst.excess)) worst = {miss, excess};
}

// The smaller of two misses: a condition that may be met either way.
QlMiss smaller(const QlMiss& one, const QlMiss& other) { return other.excess() < one.excess() ? other : one; }

// A row a with a small coefficient a(i) ties its other unknowns j with
// leverage: held by the row, x(j) moves a(i) / a(j) times as far as x(i),
// so that an active set of such a row and a bound of j (nearly parallel
// normals, a genuine small angle) balances the forces with multipliers as
// many times larger.  Measured in the scales of the unknowns alone those
// multipliers would look like an active set that lost rank.  LEV(j) is
// s(j) raised, where s(j)^2 is below 1e-6 of it, to a(j) times the largest
// s(i) / |a(i)| of the rows through j (one pass, each from the scales S
// alone, so that no raise feeds another); true when one was raised.
bool leverage_scales(int M, int MMAX, int N, std::span<const double> A, std::span<const double> S,
                     std::span<double> LEV) {
  const rt::Mat<const double> a(A, static_cast<std::size_t>(MMAX));
  const rt::Vec<const double> s(S);
  const rt::Vec<double> lev(LEV);
  bool raised = false;
  for (int j = 1; j <= N; ++j) lev(j) = s(j);
  for (int k = 1; k <= M; ++k) {
    double tie = 0.0;
    for (int i = 1; i <= N; ++i)
      if (a(k, i) != 0.0) tie = std::max(tie, s(i) / std::fabs(a(k, i)));
    for (int j = 1; j <= N; ++j) {
      const double t = std::fabs(a(k, j)) * tie;
      if (a(k, j) == 0.0 || !(s(j) * s(j) < kLeverage * t * t) || !(t < kInfinity)) continue;
      lev(j) = std::max(lev(j), t);
      raised = true;
    }
  }
  return raised;
}

// The largest multiplier force of the active constraints against the
// forces of the problem itself, both in the scales LEV: the forces of C at
// the point, H = |C| |x| unknown by unknown, and the loads.  A bound of
// them by the norm of C times the largest scaled unknown would take the
// force of an unknown whose scale a row raised (a pinned unknown of size 1
// tied with leverage 1e9) for one of C, and pass multipliers 1e13 times
// too large.
struct Leverage {
  double largest = 0.0, own = 0.0;
  int largest_at = 0;
};
Leverage leverage_multipliers(int M, int MMAX, int N, std::span<const double> D, std::span<const double> A,
                              std::span<const double> H, int NACT, std::span<const int> IACT,
                              std::span<const double> U, std::span<const double> LEV) {
  const rt::Mat<const double> a(A, static_cast<std::size_t>(MMAX));
  const rt::Vec<const double> lev(LEV), h(H), d(D), u(U);
  const rt::Vec<const int> iact(IACT);
  double internal = 0.0, dnorm = 0.0;
  for (int i = 1; i <= N; ++i) {
    internal = std::max(internal, h(i) / lev(i));
    dnorm = std::max(dnorm, std::fabs(d(i)) / lev(i));
  }
  Leverage out;
  out.own = internal + dnorm;
  for (int p = 1; p <= NACT; ++p) {
    const int k = iact(p);
    double norm = 0.0;
    if (k <= M) {
      for (int i = 1; i <= N; ++i) norm = std::max(norm, std::fabs(a(k, i)) / lev(i));
    } else {
      norm = 1.0 / lev(k <= M + N ? k - M : k - M - N);
    }
    const double force = std::fabs(u(p)) * norm;
    if (!(force <= out.largest)) {
      out.largest = force;
      out.largest_at = k;
    }
  }
  return out;
}

}  // namespace

double QlMiss::excess() const { return std::isnan(relative) ? kInfinity : relative / tolerance; }

bool QlMiss::overflowed() const { return index == 0 && std::isnan(relative); }

// C is the caller's matrix; the core worked with it plus the diagonal
// shift, or R'R from the upper triangle in the supplied-factor mode.  The
// scales, the norm of the scaled matrix and the rows' norms are the check's
// own, formed here from the caller's data, so that no measurement of the
// core loosens the judge of its point.
double ql_check_scales(int M, int MMAX, int N, int NMAX, bool FACTORISE, std::span<const double> C,
                       std::span<const double> A, std::span<double> SCALE) {
  // The diagonal of C is read into SCALE before the scales overwrite it,
  // one unknown at a time.
  const rt::Mat<const double> c(C, static_cast<std::size_t>(NMAX));
  for (int i = 1; i <= N; ++i) SCALE[static_cast<std::size_t>(i - 1)] = FACTORISE ? c(i, i) : 0.0;
  return ql_unknown_scales(N, M, MMAX, NMAX, FACTORISE, SCALE, C, A, SCALE);
}

QlMiss ql_optimality_miss(int M, int ME, int MMAX, int N, int NMAX, bool FACTORISE, std::span<const double> C,
                          std::span<const double> D, std::span<const double> A, std::span<const double> B,
                          std::span<const double> XL, std::span<const double> XU, std::span<const double> X,
                          int NACT, std::span<const int> IACT, std::span<const double> U, std::span<double> WORK) {
  const std::span<double> scale = WORK.subspan(static_cast<std::size_t>(M) + 2 * static_cast<std::size_t>(N),
                                               static_cast<std::size_t>(N));
  const double cnorm = ql_check_scales(M, MMAX, N, NMAX, FACTORISE, C, A, scale);
  return ql_optimality_miss(M, ME, MMAX, N, NMAX, FACTORISE, C, D, A, B, XL, XU, scale, cnorm, {}, X, NACT, IACT,
                            U, WORK);
}

QlMiss ql_optimality_miss(int M, int ME, int MMAX, int N, int NMAX, bool FACTORISE, std::span<const double> C,
                          std::span<const double> D, std::span<const double> A, std::span<const double> B,
                          std::span<const double> XL, std::span<const double> XU, std::span<const double> SCALE,
                          double CNORM, std::span<const QlScaledNorms> ROWNORMS, std::span<const double> X, int NACT,
                          std::span<const int> IACT, std::span<const double> U, std::span<double> WORK) {
  const auto n = static_cast<std::size_t>(N);
  const auto m = static_cast<std::size_t>(M);
  // The rows' norms in these scales: those given, else formed once when
  // they fit on the stack (32 bytes each), else wherever they are needed.
  std::array<QlScaledNorms, kKeptRows> kept;
  const bool given = !ROWNORMS.empty();
  const bool keep = !given && M <= kKeptRows;
  for (int k = 1; keep && k <= M; ++k) kept[static_cast<std::size_t>(k - 1)] = ql_scaled_row_norms(A, MMAX, k, N, SCALE);
  const auto row_norms = [&](int k) {
    if (given) return ROWNORMS[static_cast<std::size_t>(k - 1)];
    return keep ? kept[static_cast<std::size_t>(k - 1)] : ql_scaled_row_norms(A, MMAX, k, N, SCALE);
  };
  const rt::Mat<const double> c(C, static_cast<std::size_t>(NMAX)), a(A, static_cast<std::size_t>(MMAX));
  const rt::Vec<const double> x(X), d(D), b(B), xl(XL), xu(XU), u(U);
  const rt::Vec<const int> iact(IACT);
  const rt::Vec<const double> s(SCALE);
  const rt::Vec<double> urow(WORK.first(m)), g(WORK.subspan(m, n)), rx(WORK.subspan(m + n, n)),
      h(WORK.subspan(m + 3 * n, n)), ra(WORK.subspan(m + 4 * n, n));
  const QlTolerances tol = ql_optimality_tolerances(N, 0.0);
  double ynorm = 0.0, dnorm = 0.0;
  for (int i = 1; i <= N; ++i) {
    ynorm = std::max(ynorm, std::fabs(x(i)) * s(i));
    dnorm = std::max(dnorm, std::fabs(d(i)) / s(i));
    g(i) = d(i);
    h(i) = 0.0;
  }

  // g = C x + D, with the caller's C: a point of the problem the core
  // shifted is the caller's solution only where the shift changes nothing
  // beyond rounding; h = |C| |x|, the forces of C at the point before they
  // cancel (in the supplied-factor mode the bound |R'| |R| |x|).
  if (FACTORISE) {
    for (int j = 1; j <= N; ++j) {
      const double xj = x(j);
      for (int i = 1; i <= N; ++i) {
        const double t = c(i, j) * xj;
        g(i) += t;
        h(i) += std::fabs(t);
      }
    }
  } else {
    for (int i = 1; i <= N; ++i) {
      double t = 0.0, ta = 0.0;
      for (int j = i; j <= N; ++j) {
        t += c(i, j) * x(j);
        ta += std::fabs(c(i, j) * x(j));
      }
      rx(i) = t;
      ra(i) = ta;
    }
    for (int j = 1; j <= N; ++j)
      for (int i = j; i <= N; ++i) {
        g(i) += c(j, i) * rx(j);
        h(i) += std::fabs(c(j, i)) * ra(j);
      }
  }

  // g minus the multipliers times their normals; the multiplier of each
  // general row; the largest multiplier force and the sum of them.
  double usum = 0.0, ulargest = 0.0;
  int klargest = 0;
  for (int j = 1; j <= M; ++j) urow(j) = 0.0;
  for (int p = 1; p <= NACT; ++p) {
    const int k = iact(p);
    double force = 0.0;
    if (k <= M) {
      const double up = u(p);
      for (int i = 1; i <= N; ++i) g(i) -= up * a(k, i);
      force = std::fabs(u(p)) * row_norms(k).largest;
      urow(k) = u(p);
    } else {
      const int i = k <= M + N ? k - M : k - M - N;
      g(i) -= k <= M + N ? u(p) : -u(p);
      force = std::fabs(u(p)) / s(i);
    }
    usum += force;
    if (!(force <= ulargest)) {
      ulargest = force;
      klargest = k;
    }
  }
  // The forces of the problem itself, and those the check is judged by.
  const double own = CNORM * ynorm + dnorm;
  const double forces = own + usum;
  if (!std::isfinite(forces)) return {QlCondition::Stationarity, 0, std::numeric_limits<double>::quiet_NaN(), 1.0};
  // A minimum: the loads and the reactions (D and the multipliers times
  // their normals) must stand out from the rounding of the forces of C at
  // the point, |C| |x|.  Where they do not, C x + D balances only to the
  // rounding of C x, whatever the point: it lies along a direction in which
  // C has no stiffness to rounding, found by the diagonal shift at a
  // distance of the load over the shift, and stationarity measured against
  // |C| |x| passes it as rounding.  The objective has no minimum there (it
  // falls without bound along that direction, or C is singular to working
  // precision along it).
  double internal = 0.0;
  int along = 0;
  for (int i = 1; i <= N; ++i) {
    const double t = h(i) / s(i);
    if (t > internal) {
      internal = t;
      along = i;
    }
  }
  if (internal > 0.0 && dnorm + usum < tol.stationarity * internal)
    return {QlCondition::NoMinimum, along, internal / (dnorm + usum), 1.0 / tol.stationarity};
  // The size of a scaled displacement of these forces.
  const double size = CNORM > 0.0 ? (dnorm + usum) / CNORM : 0.0;
  // The miss of an active inequality or bound k with residual R against its
  // rounding scale, and its multiplier force against the forces.
  const auto complementarity = [&](int k, double r, double scale, double force) {
    return smaller({QlCondition::Complementarity, k, ratio(std::fabs(r), scale), tol.row},
                   {QlCondition::Complementarity, k, ratio(force, forces), tol.stationarity});
  };

  Worst worst{{QlCondition::Stationarity, 0, 0.0, tol.stationarity}, 0.0};
  for (int i = 1; i <= N; ++i)
    note(worst, {QlCondition::Stationarity, i, ratio(std::fabs(g(i)) / s(i), forces), tol.stationarity});
  // The multiplier size, in the unknowns a row with a small coefficient
  // ties to its others (rx: free once g is formed).  Only a row whose
  // scaled coefficients span more than 1e3 can raise a scale.
  bool lever = false;
  for (int k = 1; k <= M && !lever; ++k) {
    const QlScaledNorms norms = row_norms(k);
    lever = norms.largest > kLeverageSpan * norms.smallest;
  }
  if (lever && leverage_scales(M, MMAX, N, A, SCALE, rx.span())) {
    const Leverage lev = leverage_multipliers(M, MMAX, N, D, A, h.span(), NACT, IACT, U, rx.span());
    note(worst, {QlCondition::MultiplierSize, lev.largest_at, ratio(lev.largest, lev.own), tol.multiplier_size});
  } else {
    note(worst, {QlCondition::MultiplierSize, klargest, ratio(ulargest, own), tol.multiplier_size});
  }

  for (int p = 1; p <= NACT; ++p) {
    const int k = iact(p);
    if (k <= ME || !(u(p) < 0.0)) continue;
    const double norm = k <= M ? row_norms(k).largest
                               : 1.0 / s(k <= M + N ? k - M : k - M - N);
    note(worst, {QlCondition::MultiplierSign, k, ratio(-u(p) * norm, forces), tol.stationarity});
  }

  for (int j = 1; j <= M; ++j) {
    double r = b(j);
    for (int i = 1; i <= N; ++i) r += a(j, i) * x(i);
    const QlScaledNorms norms = row_norms(j);
    const double scale = ql_rounding_scale(b(j), norms.sum, norms.length, ynorm, size);
    const double violation = j <= ME ? std::fabs(r) : std::max(0.0, -r);
    note(worst, {QlCondition::Feasibility, j, ratio(violation, scale), tol.row});
    if (j > ME && urow(j) != 0.0) note(worst, complementarity(j, r, scale, std::fabs(urow(j)) * norms.largest));
  }

  // Bounds; outside the active list the multipliers of the bounds are 0.
  for (int i = 1; i <= N; ++i) {
    const double norm = 1.0 / s(i);
    note(worst, {QlCondition::Feasibility, M + i,
                 ratio(std::max(0.0, xl(i) - x(i)), ql_rounding_scale(xl(i), norm, norm, ynorm, size)), tol.row});
    note(worst, {QlCondition::Feasibility, M + N + i,
                 ratio(std::max(0.0, x(i) - xu(i)), ql_rounding_scale(xu(i), norm, norm, ynorm, size)), tol.row});
  }
  for (int p = 1; p <= NACT; ++p) {
    const int k = iact(p);
    if (k <= M || u(p) == 0.0) continue;
    const int i = k <= M + N ? k - M : k - M - N;
    const double limit = k <= M + N ? xl(i) : xu(i);
    const double norm = 1.0 / s(i);
    note(worst, complementarity(k, x(i) - limit, ql_rounding_scale(limit, norm, norm, ynorm, size),
                                std::fabs(u(p)) * norm));
  }
  return worst.miss;
}

void ql_write_miss(int IOUT, const QlMiss& MISS) {
  const char* what = "STATIONARITY OF VARIABLE";
  switch (MISS.condition) {
    case QlCondition::Stationarity: break;
    case QlCondition::Feasibility: what = "FEASIBILITY OF CONSTRAINT"; break;
    case QlCondition::Complementarity: what = "COMPLEMENTARITY OF CONSTRAINT"; break;
    case QlCondition::MultiplierSign: what = "MULTIPLIER SIGN OF CONSTRAINT"; break;
    case QlCondition::MultiplierSize: what = "MULTIPLIER SIZE OF CONSTRAINT"; break;
    case QlCondition::NoMinimum:
      rt::write(IOUT, "(8X,A,I5,A,E10.3,A,E10.3)", "FORCES OF VARIABLE", MISS.index, " EXCEED THE LOADS",
                MISS.relative, " TIMES, LIMIT", MISS.tolerance);
      return;
  }
  rt::write(IOUT, "(8X,A,I5,A,E10.3,A,E10.3)", what, MISS.index, " MISSED BY", MISS.relative, " RELATIVE, TOLERANCE",
            MISS.tolerance);
}
