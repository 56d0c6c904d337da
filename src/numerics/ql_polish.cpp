// ql_polish.cpp - the polish of QL's point on its final active set
// (ql_polish.h).
#include "numerics/ql_polish.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "numerics/ql_residuals.h"
#include "numerics/ql_tolerances.h"
#include "runtime/runtime.h"

namespace {

constexpr rt::IndexCheck kOff = rt::IndexCheck::Off;

// A residual R against the magnitude T of its terms.
double backward(double r, double t) {
  if (r == 0.0) return 0.0;
  return t > 0.0 ? std::fabs(r) / t : std::numeric_limits<double>::infinity();
}

// An active row's residual summed in extended precision, ROW (N the
// unknowns of the problem), lies so far within GOAL relative to its terms
// that the residual summed as if in twice the working precision does too:
// the two differ by at most the rounding of the extended sum, (N + 2)
// 2^-64 of the terms, and half a unit in the last place of each, which a
// margin of four times the first and the factor 1 - 8 eps cover with room
// (terms of 2^-900 or more, so that the rounding of products beyond the
// range of normal numbers is nothing beside them).
bool clearly_within(const QlRowResidual& row, double goal, int n) {
  if (!(row.terms >= 0x1p-900) || !std::isfinite(row.terms)) return false;
  const double margin = 4.0 * (n + 2.0) * 0x1p-64;
  const double eps = std::numeric_limits<double>::epsilon();
  return std::fabs(row.value) <= (goal - margin) * row.terms * (1.0 - 8.0 * eps);
}

// The steps of one polish, over the work space of ql_polish.
class Polish {
 public:
  Polish(const QlProblem& P, const QlFactors& F, int NACT, std::span<const int> IACT, std::span<double> X,
         std::span<double> U, std::span<double> RDX, std::span<double> T, std::span<double> SDY,
         std::span<double> EXTRA, std::span<double> BEST)
      : P_(P), F_(F), N(P.N), M(P.M), NACT(NACT), IACT_(IACT), X_(X), U_(U), T_(T), EXTRA_(EXTRA), iact(IACT), x(X),
        u(U), r(RDX), t(T), sdy(SDY), best(BEST) {}

  QlPolished run(bool from_data);

 private:
  void pin();
  void place_multipliers();
  double evaluate(double goal);
  bool correct();
  bool zero_remainders();
  // Only where the check would refuse the point: kept out of line, so that
  // the polish of every other point costs what it did.
  [[gnu::cold, gnu::noinline]] void place_missed_rows();
  QlPolished clip();
  double target() const;
  void keep();
  void restore();
  double normal(int p, int i) const;

  const QlProblem& P_;
  const QlFactors& F_;
  const int N, M, NACT;
  std::span<const int> IACT_;
  std::span<double> X_, U_, T_, EXTRA_;
  const rt::Vec<const int, kOff> iact;
  const rt::Vec<double, kOff> x, u, r, t, sdy, best;
  double least_ = std::numeric_limits<double>::infinity();
  // What the last pin() placed: how many unknowns, and how many of them
  // rows placed (the largest order in T).
  int pinned_ = 0, orders_ = 0;
};

// The coefficient of unknown I in the normal of active position P.
double Polish::normal(int p, int i) const {
  const int k = iact(p);
  if (k <= M) return P_.a(k, i);
  if (P_.bound_unknown(k) != i) return 0.0;
  return k <= M + P_.N ? 1.0 : -1.0;
}

// The unknowns the active constraints place alone are set from them
// directly: an unknown on an active bound at the bound, and an unknown
// that an active row holds with all its other unknowns so placed (a row
// with one coefficient, or a chain of rows from such unknowns) where the
// row puts it.  Their values are then exact to their own rounding, where a
// correction formed through the factors leaves the rounding of the whole
// point in them: a row x(i) = 0 met by 1e-17 of a point of size 1 is missed
// by all of its own terms.  T(i) records how unknown i was placed: 0 not,
// else (order) (NACT + 1) + p, p the active position that placed it, order
// 0 for a bound and 1, 2, ... in the order the rows placed their unknowns.
void Polish::pin() {
  for (int i = 1; i <= N; ++i) t(i) = 0.0;
  pinned_ = 0;
  for (int p = 1; p <= NACT; ++p)
    if (iact(p) > M) {
      const int i = P_.bound_unknown(iact(p));
      x(i) = P_.limit(iact(p));
      t(i) = p;
      ++pinned_;
    }
  int order = 0;
  for (bool placed = true; placed;) {
    placed = false;
    for (int p = 1; p <= NACT; ++p) {
      const int k = iact(p);
      if (k > M) continue;
      int open = 0;
      for (int i = P_.first(k); i <= P_.last(k) && open >= 0; ++i)
        if (P_.a(k, i) != 0.0 && t(i) == 0.0) open = open == 0 ? i : -1;
      if (open <= 0) continue;
      x(open) = ql_row_placement(P_, k, open, X_);
      t(open) = static_cast<double>(++order) * (NACT + 1) + p;
      placed = true;
    }
  }
  orders_ = order;
  pinned_ += order;
}

// The multipliers of the constraints that placed an unknown, placed by
// stationarity at that unknown, in the reverse order of the placing (a row
// placed later may reach an unknown placed before it, never the other
// way): each then meets stationarity there to its own rounding.  The
// corrections through the factors cannot: where small coefficients place
// unknowns, the multipliers that balance them are large, and the factors
// of such an active set are too ill-conditioned for a correction to gain a
// digit.  A multiplier within the rounding of the forces it balances is
// zero (a constraint the point does not need).
void Polish::place_multipliers() {
  if (!P_.FACTORISE || NACT == 0 || pinned_ == 0) return;
  const double floor = ql_tol::polish::noise(N);
  for (int order = orders_; order >= 0; --order)
    for (int i = 1; i <= N; ++i) {
      const int code = static_cast<int>(t(i));
      if (code == 0 || code / (NACT + 1) != order) continue;
      const int p = code % (NACT + 1);
      const QlRowResidual g = ql_stationarity_at(P_, i, X_, NACT, IACT_, U_, p);
      const double next = g.value / normal(p, i);
      u(p) = std::fabs(g.value) <= floor * g.terms ? 0.0 : next;
    }
}

// The residuals of stationarity and of the active rows at the point, each
// against the magnitude of its terms, the active rows' residuals c - n'x
// into SDY (zero for a pinned bound and for a row that placed an unknown:
// what is left of such a row is the rounding of its placement, which a
// correction through the factors would turn into a move of the unknown
// that the next placement takes back); and the rows outside the active set
// that the point violates: a row through the point that the active set
// does not hold (a degenerate vertex) is met by a point whose unknowns
// carry the rounding of a solve only where that rounding happens to agree.
// Returns the largest, the point's backward error.  Where GOAL > 0 and the
// point is within it, the value returned is only some value within GOAL:
// an active row whose residual in extended precision is clearly within
// GOAL (clearly_within) is left at that residual, since the compensated
// one that a correction needs is within GOAL too, and a point within its
// goal takes no correction.  Such rows are marked by a NaN in SDY until
// their residuals are formed, where the point misses GOAL after all.
double Polish::evaluate(double goal) {
  double worst = ql_stationarity(P_, X_, NACT, IACT_, U_, r.span(), {}, P_.FACTORISE ? std::span<double>() : EXTRA_,
                                 true);
  double within = 0.0;
  bool left = false;
  // The rows that placed an unknown marked first (their residual, the
  // rounding of the placing, is summed only for the backward error).
  for (int p = 1; p <= NACT; ++p) sdy(p) = 0.0;
  if (orders_ > 0)
    for (int i = 1; i <= N; ++i)
      if (t(i) > NACT) sdy(static_cast<int>(t(i)) % (NACT + 1)) = 1.0;
  int rows = 0;
  for (int p = 1; p <= NACT; ++p) {
    const int k = iact(p);
    const bool placing = sdy(p) != 0.0;
    sdy(p) = 0.0;
    if (k > M) continue;
    ++rows;
    if (!placing && goal > 0.0 && worst <= goal) {
      const QlRowResidual row = ql_row_residual(P_, k, X_);
      if (clearly_within(row, goal, N)) {
        sdy(p) = std::numeric_limits<double>::quiet_NaN();
        within = std::max(within, backward(row.value, row.terms));
        left = true;
        continue;
      }
    }
    const QlRowResidual row = ql_row_residual(P_, k, X_, !placing);
    if (!placing) sdy(p) = -row.value;
    worst = std::max(worst, backward(row.value, row.terms));
  }
  // The rows outside the active set, where there are any.
  const int last_row = rows < M ? M : 0;
  for (int j = 1; j <= last_row; ++j) {
    bool active = false;
    for (int p = 1; p <= NACT && !active; ++p) active = iact(p) == j;
    if (active) continue;
    const QlRowResidual row = ql_row_residual(P_, j, X_);
    if (j <= P_.ME || row.value < 0.0) worst = std::max(worst, backward(row.value, row.terms));
  }
  if (!left || std::max(worst, within) <= goal) return std::max(worst, within);
  for (int p = 1; p <= NACT; ++p) {
    if (!std::isnan(sdy(p))) continue;
    const QlRowResidual row = ql_row_residual(P_, iact(p), X_, true);
    sdy(p) = -row.value;
    worst = std::max(worst, backward(row.value, row.terms));
  }
  return worst;
}

// One correction by the optimality conditions of the active set with the
// residuals on the right, solved through the iteration's factors (T and
// the space behind R as work); true when it changed nothing beyond the
// point's own rounding.
bool Polish::correct() {
  // t = Z'r: its active part t1 in T, its free part as dy2 = -t2 behind
  // the active rows' residuals; dy1 = R^-T s in place; du = R^-1 (dy1 +
  // t1) into t1.  Every entry of Z carries rounding of the order of the
  // largest entry of its row after the rotations (the row of an unknown
  // holds that unknown per unit of each coordinate), so that a part of r
  // that the active rows take up in exact arithmetic leaves, in each free
  // coordinate, rounding of the size of sum |r(i)| max |Z(i,.)|: the same
  // for every coordinate, and in each unknown's own units.
  double spread = 0.0;
  for (int i = 1; i <= N; ++i) {
    if (r(i) == 0.0) continue;
    double row = 0.0;
    for (int q = 1; q <= N; ++q) row = std::max(row, std::fabs(F_.Z(i, q)));
    spread += row * std::fabs(r(i));
  }
  for (int q = 1; q <= N; ++q) {
    double sum = 0.0;
    for (int i = 1; i <= N; ++i) sum += F_.Z(i, q) * r(i);
    (q <= NACT ? t(q) : sdy(q)) = q <= NACT ? sum : -sum;
  }
  for (int q = 1; q <= NACT; ++q) {
    double sum = 0.0;
    for (int j = 1; j < q; ++j) sum += F_.R(j, q) * sdy(j);
    sdy(q) = (sdy(q) - sum) / F_.R(q, q);
  }
  for (int q = 1; q <= NACT; ++q) t(q) += sdy(q);
  for (int q = NACT; q >= 1; --q) {
    double sum = 0.0;
    for (int j = q + 1; j <= NACT; ++j) sum += F_.R(q, j) * t(j);
    t(q) = (t(q) - sum) / F_.R(q, q);
  }
  // dx = Z dy, a row of Z at a time, each component with the magnitude of
  // its terms: a correction within the rounding of its own terms is noise
  // and is not made, and a value within that rounding is zero.  A solution
  // that is exactly zero (a load held by reactions, an unknown nothing
  // loads) would otherwise take the rounding of the corrections of the
  // others at each pass, and every row and unknown through it would miss
  // by all of its own terms.
  bool settled = true;
  const double floor = ql_tol::polish::noise(N);
  for (int i = 1; i <= N; ++i) {
    double dx = 0.0, terms = 0.0;
    for (int q = 1; q <= N; ++q) {
      const double z = F_.Z(i, q);
      dx += z * sdy(q);
      terms += std::fabs(z) * (q > NACT ? spread : std::fabs(sdy(q)));
    }
    const double noise = floor * terms;
    if (std::fabs(x(i) + dx) <= noise) {
      settled = settled && x(i) == 0.0;
      x(i) = 0.0;
    } else if (x(i) != 0.0 || std::fabs(dx) > noise) {
      settled = settled && std::fabs(dx) <= ql_tol::polish::kSettled * std::fabs(x(i));
      x(i) += dx;
    }
  }
  // The multipliers likewise.  Their correction R^-1 (dy1 + t1) carries the
  // rounding of t1 = Z1'r, at most the spread in each component, over
  // R(p,p).  A multiplier within that rounding, or within its own, is zero:
  // the multiplier of a constraint the point does not need (a degenerate
  // vertex) comes out of the solve at that rounding, and at an unknown only
  // such constraints hold it would be all of the forces.
  for (int p = 1; p <= NACT; ++p) {
    settled = settled && std::fabs(t(p)) <= ql_tol::polish::kSettled * std::fabs(u(p));
    const double next = u(p) + t(p);
    const double noise = floor * std::max(spread / std::fabs(F_.R(p, p)), std::fabs(u(p)));
    u(p) = std::fabs(next) <= noise ? 0.0 : next;
  }
  return settled;
}

// The point of the least backward error so far, kept in BEST (x, then the
// multipliers): a correction formed from residuals that are already the
// rounding of their terms can move a point the other way, and the polish
// never hands back a point worse than one it has seen.
void Polish::keep() {
  for (int i = 1; i <= N; ++i) best(i) = x(i);
  for (int p = 1; p <= NACT; ++p) best(N + p) = u(p);
}

void Polish::restore() {
  for (int i = 1; i <= N; ++i) x(i) = best(i);
  for (int p = 1; p <= NACT; ++p) u(p) = best(N + p);
}

// Where the corrections left the point short of the rounding of its data,
// the values that are the remainder of a zero (ql_tol::polish::kZeroForce):
// an unknown that is exactly zero (one that no load reaches) never gets
// there, and the rows and unknowns through it miss by all of their terms.
// The point with those values zero is kept, as the best, where it is
// better (true); otherwise the best point is restored.
bool Polish::zero_remainders() {
  ql_stationarity(P_, X_, NACT, IACT_, U_, r.span(), T_, {}, true);
  double largest = 0.0;
  for (int i = 1; i <= N; ++i) largest = std::max(largest, t(i));
  const double rounding = ql_tol::polish::kZeroForce * largest;
  bool changed = false;
  double size = 0.0;
  for (int i = 1; i <= N; ++i) size = std::max(size, std::fabs(x(i)));
  for (int i = 1; i <= N; ++i) {
    if (x(i) == 0.0) continue;
    double column = 0.0;
    for (int k = 1; k <= N; ++k) column = std::max(column, std::fabs(P_.c(k, i)));
    // An unknown that C does not touch has no forces to judge it by: the
    // rows that tie it to others place it, and it is the remainder of a
    // zero only within the rounding of the point (the unknowns are
    // equilibrated: of one size where they are of one importance).
    if (column > 0.0 ? column * std::fabs(x(i)) <= rounding
                     : std::fabs(x(i)) <= ql_tol::polish::kZeroForce * size) {
      x(i) = 0.0;
      changed = true;
    }
  }
  for (int p = 1; p <= NACT; ++p) {
    double largest_coefficient = 0.0;
    for (int i = 1; i <= N; ++i) largest_coefficient = std::max(largest_coefficient, std::fabs(normal(p, i)));
    if (u(p) != 0.0 && std::fabs(u(p)) * largest_coefficient <= rounding) {
      u(p) = 0.0;
      changed = true;
    }
  }
  if (!changed) {
    restore();
    return false;
  }
  pin();
  place_multipliers();
  const double worst = evaluate(0.0);
  if (!(worst < least_)) {
    restore();
    return false;
  }
  least_ = worst;
  keep();
  return true;
}

// An active row that the corrections leave missed beyond the check's
// tolerance: where its unknowns lie at scales far apart (a tie between an
// unknown of stiffness 1e-15 and one of 1e3, both near zero), the
// correction through the factors is off by more than the row's own
// rounding, and no number of corrections meets the row.  Each of its
// unknowns that nothing has placed is tried, from the same point, at the
// value the row gives it (the others as they are), and the trial that
// leaves the point best is kept where it is better than the point: set
// from the row, the unknown of the tie that has no stiffness to speak of
// moves no force, the stiff one moves all of its own.  The point is the
// best so far on entry, and so on return.
void Polish::place_missed_rows() {
  const double tolerance = ql_tol::certify::row(N);
  pin();
  for (int p = 1; p <= NACT; ++p) {
    const int k = iact(p);
    if (k > M) continue;
    const QlRowResidual row = ql_row_residual(P_, k, X_, true);
    if (!(backward(row.value, row.terms) > tolerance)) continue;
    int chosen = 0;
    double value = 0.0, least = least_;
    for (int i = P_.first(k); i <= P_.last(k); ++i) {
      if (P_.a(k, i) == 0.0 || t(i) != 0.0) continue;
      const double placed = ql_row_placement(P_, k, i, X_);
      x(i) = placed;
      const double worst = evaluate(0.0);
      if (worst < least) {
        least = worst;
        chosen = i;
        value = placed;
      }
      restore();
    }
    if (chosen == 0) continue;
    x(chosen) = value;
    least_ = least;
    keep();
  }
}

// Unknowns outside their bounds set onto them; the bound (numbered as U)
// that the point violated most before, relative to the magnitude of the
// limit and the unknown.
QlPolished Polish::clip() {
  QlPolished worst;
  for (int i = 1; i <= N; ++i) {
    const double below = P_.xl(i) - x(i), above = x(i) - P_.xu(i);
    if (!(below > 0.0) && !(above > 0.0)) continue;
    const double limit = below > 0.0 ? P_.xl(i) : P_.xu(i);
    const double relative = std::fabs(x(i) - limit) / (std::fabs(limit) + std::fabs(x(i)));
    if (relative > worst.relative) worst = {below > 0.0 ? M + i : M + P_.N + i, relative, x(i)};
    x(i) = limit;
  }
  return worst;
}

// The backward error the polish aims at: the rounding of the data
// (ql_tol::polish::kPolished), times the sine of the smallest angle between
// an active row and the span of the normals before it in the metric of C,
// R(p,p) over the length of column p of R.  Where an active row nearly
// depends on the others (a row given again with a coefficient off by a
// small fraction, both through the point), the point lies on their kink,
// and a backward error moves it along their common direction by that error
// over the angle: a point of backward error 0.3 eps lay 2000 units of its
// sensitivity off (QlStructural.*).  The bounds are left out: no two are
// parallel, and the angles between them in the metric of an
// ill-conditioned C set a goal the corrections cannot reach, whose last
// ones only wander (4 of 2000 bounds-only problems of mixed scales
// refused, QlClasses.*BoundsOfMixedScales*).  Rows at an angle whose sine
// is ql_tol::polish::kAngle or more form no such kink: the goal is the
// rounding of the data alone.
double Polish::target() const {
  double sine = 1.0;
  for (int p = 1; p <= NACT; ++p) {
    if (iact(p) > M) continue;
    double length = 0.0;
    for (int q = 1; q <= p; ++q) length += F_.R(q, p) * F_.R(q, p);
    if (length > 0.0) sine = std::min(sine, std::fabs(F_.R(p, p)) / std::sqrt(length));
  }
  return ql_tol::polish::kPolished * (sine >= ql_tol::polish::kAngle ? 1.0 : sine);
}

QlPolished Polish::run(bool from_data) {
  // From the data alone, every unknown that the active constraints do not
  // place and every multiplier start at zero (see ql_polish.h).
  if (from_data) {
    for (int i = 1; i <= N; ++i) x(i) = 0.0;
    for (int p = 1; p <= NACT; ++p) u(p) = 0.0;
  }
  const double goal = target();
  bool settled = false, best_is_current = false;
  for (int correction = 0;; ++correction) {
    pin();
    place_multipliers();
    // The first point is judged against the goal at once (evaluate).
    const double worst = evaluate(correction == 0 ? goal : 0.0);
    best_is_current = worst < least_ || correction == 0;
    if (best_is_current) least_ = worst;
    // A point whose residuals are the rounding of their own terms is as
    // accurate as its data; a correction of it would only add the
    // rounding of the solve.  The polish ends with it (no copy of it is
    // needed: nothing after goes back to the best point).
    if (worst <= goal) break;
    if (best_is_current) keep();
    if (settled || correction == ql_tol::polish::kCorrections) break;
    settled = correct();
  }
  // The remainders of zeros are looked for in the last point first: where
  // the corrections take a multiplier that should be zero towards zero (by
  // the accuracy of the solve each time, never to zero), the stationarity
  // of an unknown that only it reaches misses by all of its terms at every
  // point, and the last point, no better than the first by that measure,
  // is the one whose remainders are smallest.
  const bool remainders = least_ > goal && P_.FACTORISE;
  if (!best_is_current && !(remainders && zero_remainders())) restore();
  if (remainders) zero_remainders();
  // A point the check would refuse for an active row it misses by more
  // than its rounding, though the point is near a minimiser (the goal is
  // below the check's tolerance: compared first, it alone costs a point
  // that meets it).
  if (least_ > goal && least_ > ql_tol::certify::row(N) && least_ <= ql_tol::polish::kPlaceable) place_missed_rows();
  QlPolished polished = clip();
  polished.backward = least_;
  polished.goal = goal;
  return polished;
}

}  // namespace

QlPolished ql_polish(const QlProblem& P, bool FROM_DATA, const QlFactors& F, int NACT, std::span<const int> IACT,
                    std::span<double> X, std::span<double> U, std::span<double> RDX, std::span<double> T,
                    std::span<double> SDY, std::span<double> EXTRA, std::span<double> BEST) {
  return Polish(P, F, NACT, IACT, X, U, RDX, T, SDY, EXTRA, BEST).run(FROM_DATA);
}
