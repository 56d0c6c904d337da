// ql_certify.h - the check that certifies a point of QL as the minimiser
// of the caller's problem, and the message line that names the condition
// a refused point misses most.
//
// A point is accepted only when its backward error against the caller's
// data is of the order of the rounding of those data, condition by
// condition and component by component, each against the magnitude of its
// own terms and nothing the point sets elsewhere (ql_tolerances.h,
// namespace ql_tol::certify):
// - stationarity, unknown by unknown: |C x + D - sum u n| against
//   |C| |x| + |D| + sum |u| |n| (C without the shift: the equilibrated
//   problem, which is the caller's scaled by powers of two, so that every
//   relative miss is the caller's to the last bit);
// - each general row: its violation (an equality either way) against
//   |a| |x| + |b|;
// - each bound: the unknown against the limit to the rounding of the limit;
// - multiplier signs: a negative multiplier of an inequality or a bound is
//   taken as zero where stationarity still holds without it (a degenerate
//   constraint), and named where it does not;
// - complementarity: an active inequality with a multiplier is met as an
//   equality to the row's tolerance.
// The residuals are formed in extended precision (ql_residuals.h).  For a
// convex problem these conditions are sufficient: a point that meets them
// is the minimiser of a problem within those tolerances of the caller's.
//
// A point along a direction in which C has no stiffness is refused apart,
// before the polish: C is singular along the point's free part x_f (the
// part the active constraints leave free), and the point lies where the
// diagonal shift or the rounding of C happens to stop it; the objective has
// no minimum there.
#pragma once

#include <span>

#include "numerics/ql_active_set.h"
#include "numerics/ql_problem.h"

// The conditions a point is judged by.
enum class QlCondition { Stationarity, Feasibility, Complementarity, MultiplierSign, NoMinimum };

// How far a point misses one condition: the miss divided by the scale it
// is measured against, and the tolerance of that relative miss.
struct QlMiss {
  QlCondition condition = QlCondition::Stationarity;
  int index = 0;          // the variable (stationarity) or the constraint, numbered as U of QL
  double relative = 0.0;  // NaN when a term of the check is not a number
  double tolerance = 1.0;

  // The relative miss in tolerances; NaN counts as infinitely many.
  double excess() const;
  // Whether the point meets the condition.
  bool met() const { return excess() <= 1.0; }
};

// The curvature of C along the free part x_f = -Z2 Z2'D of the point of
// QL's iteration (the part the loads drive in the null space of the active
// normals, in the metric of C plus the shift the iteration worked with),
// |x_f' C x_f|, relative to |x_f|' |C| |x_f|, with the unknown where those
// terms are largest: condition NoMinimum.  At or below its tolerance
// (ql_tol::certify::kFlat) the point lies along a direction in which C has
// no stiffness beyond the rounding of its terms: the objective has no
// minimum there, or none that double precision can place, where the
// objective falls along it (ql_objective_falls).  P the problem
// (its C without the shift, or R with C = R'R when FACTORISE is false), F
// and NACT the iteration's factors.  Y, XF and W: N values each of work
// space; XF receives x_f.
QlMiss ql_flatness(const QlProblem& P, const QlFactors& F, int NACT, std::span<double> Y, std::span<double> XF,
                   std::span<double> W);

// Whether the loads of P make the objective fall along the direction XF
// (N values) beyond the rounding that XF carries, -D'XF against
// ql_tol::certify::descent times |D|_1 |XF|_max.  Where the active
// constraints fix an unknown, a direction x_f of ql_flatness holds there
// the rounding of the factors alone, of the order of eps times its largest
// component; a load on such an unknown then makes a direction along which
// the objective does not fall (the minimisers run along it) look like one
// along which it falls without end.
bool ql_objective_falls(const QlProblem& P, std::span<const double> XF);

// Whether D loads an unknown without stiffness of its own (DIAGONAL the
// diagonal of C).
bool ql_loads_untouched(const QlProblem& P, std::span<const double> DIAGONAL);

// The condition the polished point X with the multipliers U(1 .. NACT) of
// the active constraints IACT(1 .. NACT) misses most, in tolerances, for
// the problem P (its C without the shift).  Where the point is met, a
// negative multiplier of an inequality or a bound that stationarity does
// not need is set to zero in U; a point refused keeps U as it came.  G, H
// and SAVED: N values each of work space, and EXTRA N more in the
// supplied-factor mode.
QlMiss ql_certify(const QlProblem& P, std::span<const double> X, int NACT, std::span<const int> IACT,
                  std::span<double> U, std::span<double> G, std::span<double> H, std::span<double> SAVED,
                  std::span<double> EXTRA);

// The line after QL's message of a refused point on unit IOUT: which
// condition, where, by how much and the tolerance.
void ql_write_miss(int IOUT, const QlMiss& MISS);
