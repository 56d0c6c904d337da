// ql_optimality.h - the check of a point found by QL against the
// optimality conditions of its problem, and the message line that names
// the condition a refused point misses most.
//
// Every condition is a backward error against the whole problem, measured
// in the scaled unknowns y(i) = s(i) x(i) of the core (ql_active_set.h), so
// that the units of the unknowns do not change the verdict, and each is
// judged against a tolerance of the rounding a right answer carries:
// - stationarity: each component of S^-1 (C x + D - sum u(p) n(p)) against
//   F = |S^-1 C S^-1| |y| + |S^-1 D| + sum |u(p)| |S^-1 n(p)| (maximum
//   norms; S = diag(s));
// - feasibility: the violation of a row or bound against its rounding
//   scale (ql_rounding_scale), the size of a scaled displacement taken as
//   (|S^-1 D| + sum |u(p)| |S^-1 n(p)|) / |S^-1 C S^-1|, never less than
//   the core's, so that a row the core leaves alone as rounding always
//   passes;
// - complementarity: an active inequality or bound met as an equality
//   against its rounding scale, unless its multiplier times its scaled
//   normal is zero to rounding against F (degenerate, not a miss);
// - multiplier sign: a negative multiplier of an inequality or bound, times
//   its scaled normal, against F;
// - multiplier size: the multiplier of each active constraint times its
//   scaled normal against the forces of the problem itself,
//   |S^-1 C S^-1| |y| + |S^-1 D|.  Multipliers balance those forces; an
//   active set that lost rank balances them with multipliers many orders
//   larger, which cancel in the stationarity sum and pass the other tests.
//   A row with a small coefficient ties its other unknowns with leverage,
//   and a genuine active set of it and a nearly parallel bound or row
//   balances the forces with multipliers as much larger: this test alone
//   measures in scales that take that leverage (a row coefficient of 1e-10
//   raises its other unknowns' scales 1e10 times), each raise from the
//   scales S alone, so that no raise feeds another, and with the forces of
//   the problem taken as those of C at the point, |C| |x|, unknown by
//   unknown in those scales.
// The condition a point misses, and its line, name the caller's C: the
// point of a problem the core had to shift (C not safely positive definite)
// is the caller's solution only where the shift changes nothing beyond
// rounding.
//
// A point without a minimum is refused apart: where the loads and the
// reactions are rounding against the forces of C at the point, stationarity
// holds only to the rounding of C x, and the point lies along a direction
// in which the objective has no stiffness (no minimum).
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
// that order.  The scales of the unknowns (ql_unknown_scales), the norm of
// the scaled matrix and the rows' norms are formed here from those data,
// and every tolerance is fixed: nothing the method measured enters the
// verdict.  WORK (M + 5 N values) is work space.
QlMiss ql_optimality_miss(int M, int ME, int MMAX, int N, int NMAX, bool FACTORISE, std::span<const double> C,
                          std::span<const double> D, std::span<const double> A, std::span<const double> B,
                          std::span<const double> XL, std::span<const double> XU, std::span<const double> X,
                          int NACT, std::span<const int> IACT, std::span<const double> U, std::span<double> WORK);

// The scales of the unknowns the check judges in, into SCALE(1 .. N), from
// the caller's C (its diagonal, or the columns of R when FACTORISE is
// false) and the rows of A (ql_unknown_scales); returns the norm of the
// scaled matrix.  They depend on C and A only: a caller that solves for
// many D forms them once.
double ql_check_scales(int M, int MMAX, int N, int NMAX, bool FACTORISE, std::span<const double> C,
                       std::span<const double> A, std::span<double> SCALE);
// The same check with SCALE and CNORM as ql_check_scales gave them for C
// and A, and ROWNORMS(k) = ql_scaled_row_norms of row k of A with SCALE
// (empty: formed here).
QlMiss ql_optimality_miss(int M, int ME, int MMAX, int N, int NMAX, bool FACTORISE, std::span<const double> C,
                          std::span<const double> D, std::span<const double> A, std::span<const double> B,
                          std::span<const double> XL, std::span<const double> XU, std::span<const double> SCALE,
                          double CNORM, std::span<const QlScaledNorms> ROWNORMS, std::span<const double> X, int NACT,
                          std::span<const int> IACT, std::span<const double> U, std::span<double> WORK);

// The line after QL's message of a refused point on unit IOUT: which
// condition, where, by how much and the tolerance; for a point without a
// minimum, the variable whose forces of C exceed the loads and reactions
// most, by how many times, and the limit.
void ql_write_miss(int IOUT, const QlMiss& MISS);
