// ql_optimality.h - the check of a point found by QL against the
// optimality conditions of its problem, and the message line that names
// the condition a refused point misses most.
//
// Every condition is a backward error against the whole problem, measured
// in scaled unknowns y(i) = s(i) x(i) whose scales the check forms itself
// (below), so that the units of the unknowns do not change the verdict,
// and each is judged against a fixed tolerance of the rounding a right
// answer carries (ql_optimality_tolerances).  The forces of the problem
// are those at the point, unknown by unknown: the forces of C,
// H = |S^-1 C S^-1| |y| (the largest of H, "internal"), the loads |S^-1 D|
// and the multiplier forces sum |u(p)| |S^-1 n(p)| (maximum norms;
// S = diag(s)), together F, in which the forces of C count at least as
// much as the largest scaled unknown |y| (of unit stiffness in its own
// scale): the solve leaves each unknown wrong by the rounding of the
// point, and C carries that error into every unknown it couples with.
// - stationarity: each component of S^-1 (C x + D - sum u(p) n(p))
//   against F;
// - feasibility: the violation of a row or bound against its rounding
//   scale, the larger of |constant| + |S^-1 a|_1 internal and
//   |S^-1 a|_2 (internal + size), the size of a scaled displacement taken
//   as (|S^-1 D| + sum |u(p)| |S^-1 n(p)|) over the largest scaled
//   stiffness of an unknown, C(j,j) / s(j)^2 (1 for an unknown measured in
//   its own stiffness);
// - complementarity: an active inequality or bound met as an equality
//   against its rounding scale, unless its multiplier times its scaled
//   normal is zero to rounding against F (degenerate, not a miss);
// - multiplier sign: a negative multiplier of an inequality or bound, times
//   its scaled normal, against F;
// - multiplier size: the multiplier of each active constraint times its
//   scaled normal against the forces of the problem itself, internal plus
//   the loads.  Multipliers balance those forces; an active set that lost
//   rank balances them with multipliers many orders larger, which cancel
//   in the stationarity sum and pass the other tests.
// The condition a point misses, and its line, name the caller's C: the
// point of a problem the core had to shift (C not safely positive definite)
// is the caller's solution only where the shift changes nothing beyond
// rounding.
//
// A point without a minimum is refused apart: where the loads and the
// reactions are rounding against the forces of C at the point, stationarity
// holds only to the rounding of C x, and the point lies along a direction
// in which the objective has no stiffness (no minimum).
//
// The scales.  s(i) is the square root of the unknown's own stiffness,
// C(i,i) (of R'R in the supplied-factor mode), raised where a row ties the
// unknown: in one pass over the rows, a row whose scaled coefficients
// a(i) / s(i), taken with the stiffness alone, span more than 1e3 raises
// each unknown j whose scaled coefficient exceeds 1e3 times the row's
// smallest, sigma, to |a(j)| / sigma (its stiffness below 1e-6 of what the
// row ties it to), the largest raise of its rows.  An unknown without
// stiffness (C(j,j) = 0, a wire laid straight) that no row ties to a stiff
// one, the inner unknowns of a chain of them, then takes the same tie to
// an unknown that has a scale, pass by pass, a scale once set never
// changed; one tied to nothing at all is measured in its own units.
// - Sound: an unknown held by a row with leverage (a small coefficient on
//   a stiff unknown i, or no stiffness of its own) moves a(i) / a(j) times
//   as far as x(i); in the raised scale its move is that of y(i), so its
//   rows are judged at the size of the unknowns that place them and an
//   active set of such a row and a nearly parallel bound or row (a genuine
//   small angle) balances the forces with multipliers of their size.  In
//   the scale of its own stiffness alone those rows would look like
//   rounding of a huge move and those multipliers like a lost rank.  Each
//   raise comes from the stiffness alone, so that no raise feeds another
//   and the scales end in one pass without a bound of their growth; the
//   forces are those at the point, unknown by unknown (H, never the norm
//   of C times the largest scaled unknown), so that a raised unknown held
//   at a value by its bounds, whose scaled value is large, adds nothing
//   but its own forces to them.
// - Invariant: a change of the unit of unknown j scales s(j), a(j) and
//   x(j) alike, a change of a row's scale its coefficients and the
//   smallest of them alike; the scaled unknowns, the scaled rows and every
//   ratio above stay, and so does the verdict (but for the units of an
//   unknown tied to nothing).
// - Its own: the core keeps its unknowns within the scales their
//   stiffness gives (a tie capped by the stiffest unknown of the row) in
//   passes until none rises (ql_active_set.h); the check neither calls nor
//   repeats that rule, so a fault in it cannot loosen the judge of the
//   core's own point.
#pragma once

#include <span>

#include "numerics/ql_active_set.h"

// The optimality conditions a point is judged by.
enum class QlCondition { Stationarity, Feasibility, Complementarity, MultiplierSign, MultiplierSize, NoMinimum };

// How far a point misses one condition: the miss divided by the scale it
// is measured against, and the tolerance of that relative miss.
struct QlMiss {
  QlCondition condition = QlCondition::Stationarity;
  int index = 0;          // the variable (stationarity) or the constraint, numbered as U of QL
  double relative = 0.0;  // NaN when a term of the check is not a number
  double tolerance = 1.0;

  // The relative miss in tolerances; NaN counts as infinitely many.
  double excess() const;
  // The forces the point is judged against overflow: nothing can be judged.
  bool overflowed() const;
};

// The condition a point misses most, in tolerances (excess() <= 1: the
// point meets every condition).  The problem as QL states it (M, ME, MMAX,
// N, NMAX, C, D, A, B, XL, XU); FACTORISE: C itself, or R'R with R in the
// upper triangle of C (the point is judged by the caller's matrix, never
// by the one the core shifted); X the point; IACT(1 .. NACT) the active
// constraints (numbered as U of QL) and U(1 .. NACT) their multipliers in
// that order.  The scales, the norm of the scaled matrix and the rows'
// norms are formed here from those data, and every tolerance is fixed:
// nothing the method measured enters the verdict.  WORK (M + 5 N values)
// is work space.
QlMiss ql_optimality_miss(int M, int ME, int MMAX, int N, int NMAX, bool FACTORISE, std::span<const double> C,
                          std::span<const double> D, std::span<const double> A, std::span<const double> B,
                          std::span<const double> XL, std::span<const double> XU, std::span<const double> X,
                          int NACT, std::span<const int> IACT, std::span<const double> U, std::span<double> WORK);

// The inverses of the scales the check judges in, into INVSCALE(1 .. N),
// and the norms of the rows of A in them (sum, length and largest of
// |a(i)| / s(i)) into ROWNORMS(1 .. M) when it holds M entries, from the
// caller's C (its diagonal, or the columns of R when FACTORISE is false)
// and the rows of A; returns the largest scaled stiffness of an unknown,
// C(j,j) / s(j)^2.  They depend
// on C and A only: a caller that solves for many D forms them once.
// WORK (N values) is work space.
double ql_check_scales(int M, int MMAX, int N, int NMAX, bool FACTORISE, std::span<const double> C,
                       std::span<const double> A, std::span<double> INVSCALE, std::span<QlScaledNorms> ROWNORMS,
                       std::span<double> WORK);
// The same check with INVSCALE, STIFFNESS and ROWNORMS as ql_check_scales
// gave them for C and A (ROWNORMS shorter than M: the rows' norms are
// formed where they are needed).
QlMiss ql_optimality_miss(int M, int ME, int MMAX, int N, int NMAX, bool FACTORISE, std::span<const double> C,
                          std::span<const double> D, std::span<const double> A, std::span<const double> B,
                          std::span<const double> XL, std::span<const double> XU, std::span<const double> INVSCALE,
                          double STIFFNESS, std::span<const QlScaledNorms> ROWNORMS, std::span<const double> X,
                          int NACT, std::span<const int> IACT, std::span<const double> U, std::span<double> WORK);

// The line after QL's message of a refused point on unit IOUT: which
// condition, where, by how much and the tolerance; for a point without a
// minimum, the variable whose forces of C exceed the loads and reactions
// most, by how many times, and the limit.
void ql_write_miss(int IOUT, const QlMiss& MISS);
