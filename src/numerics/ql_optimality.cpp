// ql_optimality.cpp - the check of a point found by QL against the
// optimality conditions of its problem (ql_optimality.h).
#include "numerics/ql_optimality.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "runtime/runtime.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// A row ties an unknown whose scaled coefficient exceeds this many times
// the smallest of the row's (its own stiffness below 1e-6 of the tie).
constexpr double kTie = 1e3;

// The check runs after every solve, and on the systems of the examples its
// index checks measured a third of its instructions: its views leave them
// out, every index running over 1 .. N or 1 .. M of arrays QL has sized.
constexpr rt::IndexCheck kOff = rt::IndexCheck::Off;
// The most unknowns whose C the check walks row by row, each row's sums
// held in registers; a larger C is walked by columns, as it is stored.
constexpr int kRowWise = 32;
using MatView = rt::Mat<const double, kOff>;
using VecView = rt::Vec<const double, kOff>;
using WorkView = rt::Vec<double, kOff>;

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

// The norms of row K of A in the scaled unknowns a(i) w(i), W the inverse
// scales.  The smallest is not used by the check.
QlScaledNorms scaled_row(const MatView& a, int K, int N, const VecView& w) {
  double sum = 0.0, length = 0.0, largest = 0.0;
  for (int i = 1; i <= N; ++i) {
    // Zero entries (most of those of an interface row) add nothing.
    const double aki = a(K, i);
    if (aki == 0.0) continue;
    const double t = std::fabs(aki) * w(i);
    sum += t;
    length += t * t;
    largest = std::max(largest, t);
  }
  // The sum of squares may overflow where the sum does not; the Euclidean
  // norm never exceeds the sum of the magnitudes.
  return {sum, std::min(std::sqrt(length), sum), largest, 0.0};
}

// The scales of the unknowns without stiffness that no row ties to a stiff
// one (the inner ones of a chain of them), W(j) infinite for each.
void tie_chains(int M, int MMAX, int N, std::span<const double> A, std::span<double> W) {
  const MatView a(A, static_cast<std::size_t>(MMAX));
  const WorkView w(W);
  // Pass by pass, the largest tie of their rows to unknowns that have a
  // scale (in index order, a scale set in the pass counting); a scale once
  // set is never changed, so at most N passes.  One that nothing ties to
  // anything is measured in its units.
  for (int pass = 1; pass <= N; ++pass) {
    bool set = false;
    for (int j = 1; j <= N; ++j) {
      if (w(j) < kInfinity) continue;
      for (int k = 1; k <= M; ++k) {
        const double akj = std::fabs(a(k, j));
        if (akj == 0.0) continue;
        double smallest = kInfinity;
        for (int i = 1; i <= N; ++i)
          if (a(k, i) != 0.0) smallest = std::min(smallest, std::fabs(a(k, i)) * w(i));
        if (smallest < kInfinity) w(j) = std::min(w(j), smallest / akj);
      }
      set = set || w(j) < kInfinity;
    }
    if (!set) break;
  }
  for (int j = 1; j <= N; ++j)
    if (w(j) == kInfinity) w(j) = 1.0;
}

// The rule of ql_optimality.h: the inverse scales into W; returns the
// largest stiffness of an unknown in them, C(j,j) w(j)^2.  W0 (N values)
// is work space.
double check_scales(int M, int MMAX, int N, int NMAX, bool FACTORISE, std::span<const double> C,
                  std::span<const double> A, std::span<double> W, std::span<double> W0) {
  const MatView c(C, static_cast<std::size_t>(NMAX)), a(A, static_cast<std::size_t>(MMAX));
  const WorkView w(W), w0(W0);
  // The stiffness of each unknown: the diagonal of C, or of R'R; an unknown
  // without one has the inverse scale infinity until a row ties it.
  bool open = false;
  for (int j = 1; j <= N; ++j) {
    double own = 0.0;
    if (FACTORISE) {
      own = c(j, j);
    } else {
      for (int k = 1; k <= j; ++k) own += c(k, j) * c(k, j);
    }
    const bool stiff = own > 0.0;
    w0(j) = stiff ? 1.0 / std::sqrt(own) : kInfinity;
    w(j) = w0(j);
    open = open || !stiff;
  }
  // One pass over the rows, each tie from the stiffness alone.
  for (int k = 1; k <= M; ++k) {
    double largest = 0.0, smallest = kInfinity;
    for (int i = 1; i <= N; ++i) {
      const double aki = a(k, i);
      if (aki == 0.0) continue;
      const double t = std::fabs(aki) * w0(i);
      largest = std::max(largest, t);
      smallest = std::min(smallest, t);
    }
    if (!(largest > kTie * smallest)) continue;
    for (int j = 1; j <= N; ++j) {
      const double akj = std::fabs(a(k, j));
      if (akj == 0.0 || !(akj * w0(j) > kTie * smallest)) continue;
      w(j) = std::min(w(j), smallest / akj);
    }
  }
  // An unknown whose scale is its own stiffness has the scaled stiffness 1.
  double stiffest = 0.0;
  for (int j = 1; j <= N; ++j) {
    if (w(j) == w0(j) && w0(j) < kInfinity) {
      stiffest = 1.0;
      break;
    }
  }
  if (stiffest == 0.0) {
    for (int j = 1; j <= N; ++j)
      if (w0(j) < kInfinity) stiffest = std::max(stiffest, (w(j) / w0(j)) * (w(j) / w0(j)));
  }
  // Unknowns without stiffness that no row ties to a stiff one.
  if (open) tie_chains(M, MMAX, N, A, W);
  return stiffest;
}

// The check with the inverse scales INVSCALE and the largest scaled
// stiffness STIFFNESS; FORM: the rows' norms are formed where they are
// needed, else ROWNORMS are those of ql_check_scales.
template <bool FORM>
QlMiss judge(int M, int ME, int MMAX, int N, int NMAX, bool FACTORISE, std::span<const double> C,
             std::span<const double> D, std::span<const double> A, std::span<const double> B,
             std::span<const double> XL, std::span<const double> XU, std::span<const double> INVSCALE, double STIFFNESS,
             std::span<const QlScaledNorms> ROWNORMS, std::span<const double> X, int NACT, std::span<const int> IACT,
             std::span<const double> U, std::span<double> WORK) {
  const auto n = static_cast<std::size_t>(N);
  const auto m = static_cast<std::size_t>(M);
  const MatView c(C, static_cast<std::size_t>(NMAX)), a(A, static_cast<std::size_t>(MMAX));
  const VecView x(X), d(D), b(B), xl(XL), xu(XU), u(U), w(INVSCALE);
  const rt::Vec<const int, kOff> iact(IACT);
  const WorkView urow(WORK.first(m)), g(WORK.subspan(m, n)), h(WORK.subspan(m + n, n)),
      rx(WORK.subspan(m + 3 * n, n)), ra(WORK.subspan(m + 4 * n, n));
  // The rows' norms: given, or formed for an active row once, when its
  // multiplier is taken, and kept at its position p in the active list
  // (sum, length, largest in rx(p), ra(p), h(p), free by then; urow(k) = p),
  // and for a row missed outside the active set where it is judged.
  const auto row_norms = [&](int k) {
    if constexpr (FORM) return scaled_row(a, k, N, w);
    return ROWNORMS[static_cast<std::size_t>(k - 1)];
  };
  const auto active_row_norms = [&](int k) {
    if constexpr (FORM) {
      const int p = static_cast<int>(urow(k));
      return QlScaledNorms{rx(p), ra(p), h(p), 0.0};
    }
    return ROWNORMS[static_cast<std::size_t>(k - 1)];
  };
  const QlTolerances tol = ql_optimality_tolerances(N, 0.0);

  // g = C x + D, with the caller's C: a point of the problem the core
  // shifted is the caller's solution only where the shift changes nothing
  // beyond rounding; the forces of C at the point before they cancel,
  // |C| |x| (in the supplied-factor mode the bound |R'| |R| |x|), and the
  // loads, each unknown in its scale: their largest, internal and dnorm.
  double internal = 0.0, dnorm = 0.0, ynorm = 0.0;
  int along = 0;
  const auto forces_of = [&](int i, double hi) {
    const double wi = w(i);
    dnorm = std::max(dnorm, std::fabs(d(i)) * wi);
    ynorm = std::max(ynorm, std::fabs(x(i)) / wi);
    const double t = hi * wi;
    if (t > internal) {
      internal = t;
      along = i;
    }
  };
  if (FACTORISE && N <= kRowWise) {
    for (int i = 1; i <= N; ++i) {
      double gi = d(i), hi = 0.0;
      for (int j = 1; j <= N; ++j) {
        const double t = c(i, j) * x(j);
        gi += t;
        hi += std::fabs(t);
      }
      g(i) = gi;
      forces_of(i, hi);
    }
  } else if (FACTORISE) {
    // Column by column through C, the sums of each row in g and h in the
    // same order.
    for (int i = 1; i <= N; ++i) {
      g(i) = d(i);
      h(i) = 0.0;
    }
    for (int j = 1; j <= N; ++j) {
      const double xj = x(j);
      for (int i = 1; i <= N; ++i) {
        const double t = c(i, j) * xj;
        g(i) += t;
        h(i) += std::fabs(t);
      }
    }
    for (int i = 1; i <= N; ++i) forces_of(i, h(i));
  } else {
    for (int i = 1; i <= N; ++i) {
      double t = 0.0, ta = 0.0;
      for (int j = i; j <= N; ++j) {
        t += c(i, j) * x(j);
        ta += std::fabs(c(i, j) * x(j));
      }
      rx(i) = t;
      ra(i) = ta;
      g(i) = d(i);
      h(i) = 0.0;
    }
    for (int j = 1; j <= N; ++j)
      for (int i = j; i <= N; ++i) {
        g(i) += c(j, i) * rx(j);
        h(i) += std::fabs(c(j, i)) * ra(j);
      }
    for (int i = 1; i <= N; ++i) forces_of(i, h(i));
  }

  // g minus the multipliers times their normals; the position of each
  // active general row; the multiplier forces: their sum, the largest, and
  // the largest of a wrong sign (an inequality or bound).
  double usum = 0.0, ulargest = 0.0, wrong = 0.0;
  int klargest = 0, kwrong = 0;
  for (int j = 1; j <= M; ++j) urow(j) = 0.0;
  for (int p = 1; p <= NACT; ++p) {
    const int k = iact(p);
    const double up = u(p);
    double norm = 0.0;
    if (k <= M) {
      for (int i = 1; i <= N; ++i) {
        const double aki = a(k, i);
        if (aki != 0.0) g(i) -= up * aki;
      }
      if constexpr (FORM) {
        const QlScaledNorms norms = scaled_row(a, k, N, w);
        rx(p) = norms.sum;
        ra(p) = norms.length;
        h(p) = norms.largest;
      }
      urow(k) = p;
      norm = active_row_norms(k).largest;
    } else {
      const int i = k <= M + N ? k - M : k - M - N;
      g(i) -= k <= M + N ? up : -up;
      norm = w(i);
    }
    const double force = std::fabs(up) * norm;
    usum += force;
    if (!(force <= ulargest)) {
      ulargest = force;
      klargest = k;
    }
    if (k > ME && up < 0.0 && !(force <= wrong)) {
      wrong = force;
      kwrong = k;
    }
  }
  // The forces of the problem itself, and those the check is judged by:
  // the forces of C at the point, never less than the largest scaled
  // unknown (of unit stiffness in its own scale), whose rounding the solve
  // carries into every unknown it couples with.
  const double own = internal + dnorm;
  const double forces = std::max(internal, ynorm) + dnorm + usum;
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
  if (internal > 0.0 && dnorm + usum < tol.stationarity * internal)
    return {QlCondition::NoMinimum, along, internal / (dnorm + usum), 1.0 / tol.stationarity};
  // The size of a scaled displacement of these forces, against the largest
  // scaled stiffness of an unknown.
  const double size = STIFFNESS > 0.0 ? (dnorm + usum) / STIFFNESS : 0.0;
  // The magnitude against which the residual of a row is rounding: the
  // larger of the rounding of its own evaluation, |constant| + SUM
  // internal (its unknowns that are zero to rounding carry the noise of
  // the others), and LENGTH (internal + size), the noise of a point that
  // is zero to rounding (a load held by reactions).  A bound of unknown i
  // is the row e_i, SUM = LENGTH = w(i).
  const auto rounding = [&](double constant, double sum, double length) {
    return std::max(std::fabs(constant) + sum * internal, length * (internal + size));
  };
  // The miss of an active inequality or bound k with residual R against its
  // rounding scale, and its multiplier force against the forces.
  const auto complementarity = [&](int k, double r, double scale, double force) {
    return smaller({QlCondition::Complementarity, k, ratio(std::fabs(r), scale), tol.row},
                   {QlCondition::Complementarity, k, ratio(force, forces), tol.stationarity});
  };

  // Stationarity, and the bounds' violations (outside the active list the
  // multipliers of the bounds are 0), unknown by unknown.
  double residual = 0.0, beyond = 0.0;
  int kresidual = 0, kbeyond = 0;
  for (int i = 1; i <= N; ++i) {
    const double wi = w(i);
    const double r = std::fabs(g(i)) * wi;
    if (!(r <= residual)) {
      residual = r;
      kresidual = i;
    }
    const double below = xl(i) - x(i), above = x(i) - xu(i);
    if (!(below > 0.0) && !(above > 0.0)) continue;
    if (below > 0.0) {
      const double t = below / rounding(xl(i), wi, wi);
      if (t > beyond) {
        beyond = t;
        kbeyond = M + i;
      }
    }
    if (above > 0.0) {
      const double t = above / rounding(xu(i), wi, wi);
      if (t > beyond) {
        beyond = t;
        kbeyond = M + N + i;
      }
    }
  }

  Worst worst{{QlCondition::Stationarity, 0, 0.0, tol.stationarity}, 0.0};
  note(worst, {QlCondition::Stationarity, kresidual, ratio(residual, forces), tol.stationarity});
  note(worst, {QlCondition::MultiplierSize, klargest, ratio(ulargest, own), tol.multiplier_size});
  note(worst, {QlCondition::MultiplierSign, kwrong, ratio(wrong, forces), tol.stationarity});

  for (int j = 1; j <= M; ++j) {
    double r = b(j);
    for (int i = 1; i <= N; ++i) r += a(j, i) * x(i);
    const double violation = j <= ME ? std::fabs(r) : std::max(0.0, -r);
    const int p = static_cast<int>(urow(j));
    const double multiplier = p > 0 ? u(p) : 0.0;
    if (violation == 0.0 && multiplier == 0.0) continue;
    const QlScaledNorms norms = p > 0 ? active_row_norms(j) : row_norms(j);
    const double scale = rounding(b(j), norms.sum, norms.length);
    note(worst, {QlCondition::Feasibility, j, ratio(violation, scale), tol.row});
    if (j > ME && multiplier != 0.0) note(worst, complementarity(j, r, scale, std::fabs(multiplier) * norms.largest));
  }
  note(worst, {QlCondition::Feasibility, kbeyond, beyond, tol.row});
  for (int p = 1; p <= NACT; ++p) {
    const int k = iact(p);
    if (k <= M || u(p) == 0.0) continue;
    const int i = k <= M + N ? k - M : k - M - N;
    const double limit = k <= M + N ? xl(i) : xu(i);
    const double wi = w(i);
    note(worst, complementarity(k, x(i) - limit, rounding(limit, wi, wi), std::fabs(u(p)) * wi));
  }
  return worst.miss;
}

}  // namespace

double QlMiss::excess() const { return std::isnan(relative) ? kInfinity : relative / tolerance; }

bool QlMiss::overflowed() const { return index == 0 && std::isnan(relative); }

double ql_check_scales(int M, int MMAX, int N, int NMAX, bool FACTORISE, std::span<const double> C,
                       std::span<const double> A, std::span<double> INVSCALE, std::span<QlScaledNorms> ROWNORMS,
                       std::span<double> WORK) {
  const double stiffest = check_scales(M, MMAX, N, NMAX, FACTORISE, C, A, INVSCALE, WORK);
  const VecView w(INVSCALE);
  const MatView a(A, static_cast<std::size_t>(MMAX));
  for (int k = 1; k <= M && ROWNORMS.size() >= static_cast<std::size_t>(M); ++k)
    ROWNORMS[static_cast<std::size_t>(k - 1)] = scaled_row(a, k, N, w);
  return stiffest;
}

// C is the caller's matrix; the core worked with it plus the diagonal
// shift, or R'R from the upper triangle in the supplied-factor mode.  The
// inverse scales lie behind the space the check uses for g and h, the
// stiffness on the way behind them.
QlMiss ql_optimality_miss(int M, int ME, int MMAX, int N, int NMAX, bool FACTORISE, std::span<const double> C,
                          std::span<const double> D, std::span<const double> A, std::span<const double> B,
                          std::span<const double> XL, std::span<const double> XU, std::span<const double> X,
                          int NACT, std::span<const int> IACT, std::span<const double> U, std::span<double> WORK) {
  const auto n = static_cast<std::size_t>(N);
  const auto m = static_cast<std::size_t>(M);
  const std::span<double> w = WORK.subspan(m + 2 * n, n);
  const double stiffest = check_scales(M, MMAX, N, NMAX, FACTORISE, C, A, w, WORK.subspan(m + 3 * n, n));
  return judge<true>(M, ME, MMAX, N, NMAX, FACTORISE, C, D, A, B, XL, XU, w, stiffest, {}, X, NACT, IACT, U, WORK);
}

QlMiss ql_optimality_miss(int M, int ME, int MMAX, int N, int NMAX, bool FACTORISE, std::span<const double> C,
                          std::span<const double> D, std::span<const double> A, std::span<const double> B,
                          std::span<const double> XL, std::span<const double> XU, std::span<const double> INVSCALE,
                          double STIFFNESS, std::span<const QlScaledNorms> ROWNORMS, std::span<const double> X,
                          int NACT, std::span<const int> IACT, std::span<const double> U, std::span<double> WORK) {
  if (ROWNORMS.size() < static_cast<std::size_t>(M))
    return judge<true>(M, ME, MMAX, N, NMAX, FACTORISE, C, D, A, B, XL, XU, INVSCALE, STIFFNESS, {}, X, NACT, IACT, U,
                       WORK);
  return judge<false>(M, ME, MMAX, N, NMAX, FACTORISE, C, D, A, B, XL, XU, INVSCALE, STIFFNESS, ROWNORMS, X, NACT, IACT,
                      U, WORK);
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
