// ql_solver.h - QL, the dense quadratic programming solver of the
// axisymmetric analysis.
//
//   minimise 1/2 x'Cx + D'x over x in R^N
//   subject to A(j,.)x + B(j)  = 0, j = 1 .. ME
//              A(j,.)x + B(j) >= 0, j = ME+1 .. M
//              XL(i) <= x(i) <= XU(i), i = 1 .. N
//
// C is NMAX x NMAX (leading dimension NMAX), A is MMAX x N (leading
// dimension MMAX), both stored by columns.  On success (IFAIL = 0) X holds
// the minimiser and U the multipliers: U(1 .. M) of the general
// constraints, U(M+i) of the lower and U(M+N+i) of the upper bound of
// variable i, so that C x + D = sum U(j) A(j,.)' + sum U(M+i) e_i
// - sum U(M+N+i) e_i.  Messages ("***QL: ...") go to unit IOUT when
// IPRINT > 0.  QL allocates nothing: WAR (LWAR >= MMAX + 1 + LW with
// LW = 3*NMAX*NMAX/2 + 10*NMAX + M in integer arithmetic) and IWAR
// (LIWAR >= N) are the caller's.  IWAR(1) = 1 on entry: QL factorises C;
// any other value: the upper triangle of C holds the factor R of C = R'R.
// On return IWAR(1 .. NACT) lists the active constraints and
// WAR(MMAX+1 .. MMAX+NACT) their multipliers.
//
// QL works in three parts:
// - find: the dual active-set iteration (ql_active_set.h) finds the
//   active set;
// - polish: the optimality conditions of that active set, with the
//   caller's C, A, B and bounds, solved to the accuracy of the data
//   (ql_polish.h);
// - certify: the polished point accepted only when its backward error
//   against the caller's data is of the order of their rounding, condition
//   by condition (ql_certify.h).
// A polished point that shows a constraint the iteration left violated,
// or a multiplier of the wrong sign, sends the iteration on from it (a few
// times at most).  Whatever the iteration ends with (solved, accuracy
// insufficient, a constraint found inconsistent), a point that the check
// certifies is the solution: the optimality conditions of a convex
// problem are sufficient.
//
// IFAIL:
//    0  solved: X and U meet the optimality conditions of the caller's
//       problem to its rounding
//    1  too many iterations (more than 200*(M+N))
//    2  accuracy insufficient to attain convergence, and the point the
//       iteration stopped at is not certified
//    3  a NaN or infinity in C, D, A or B, a NaN in XL or XU (an
//       infinite bound is no bound), or a NaN or infinity in the solution
//       or in its multipliers
//    4  inconsistent dimensions (N < 1, M < 0, ME outside 0 .. M,
//       MMAX < M, NMAX < N, or an array shorter than its stated size)
//    5  LWAR, LIWAR or MNN too small
//    6  the point found does not meet the optimality conditions
//       (ql_certify.h): message "***QL: SOLUTION DOES NOT MEET THE
//       OPTIMALITY CONDITIONS" and a line naming the condition missed most,
//       its variable or constraint (numbered as U), the relative miss and
//       its tolerance, and, where the diagonal of C was raised, "G WAS
//       ENLARGED FOR THE SOLUTION: IT IS NOT SAFELY POSITIVE DEFINITE"; X
//       is the iteration's point, U is not written
//    7  the objective has no minimum: the point runs away along a
//       direction in which C has no stiffness and which no bound or row
//       stops (ql_certify.h); message "***QL: NO MINIMUM: THE OBJECTIVE IS
//       NOT BOUNDED BELOW" and a line naming the variable where the point
//       runs away most: "C IS FLAT ALONG VARIABLE" with the curvature of C
//       along the direction, or, where the diagonal shift alone held the
//       point, the stationarity it misses there and "G WAS ENLARGED FOR
//       THE SOLUTION: IT IS NOT SAFELY POSITIVE DEFINITE"; X is the
//       iteration's point, U is not written
//   10+k  constraint k (numbered as U) cannot be satisfied together with
//       the constraints then active (listed in IWAR), and no point the
//       iteration reached meets every constraint; also an upper bound
//       below its lower bound
#pragma once

#include <span>
#include <vector>

#include "numerics/ql_active_set.h"

// Completion states of QL.
inline constexpr int QL_SOLVED = 0;
inline constexpr int QL_TOO_MANY_ITERATIONS = 1;
inline constexpr int QL_ACCURACY_INSUFFICIENT = 2;
inline constexpr int QL_NOT_FINITE = 3;
inline constexpr int QL_INCONSISTENT_DIMENSIONS = 4;
inline constexpr int QL_WORK_TOO_SMALL = 5;
inline constexpr int QL_NOT_OPTIMAL = 6;
inline constexpr int QL_NO_MINIMUM = 7;
inline constexpr int QL_INCONSISTENT_CONSTRAINT = 10;  // 10 + k

void QL(int M, int ME, int MMAX, int N, int NMAX, int MNN, std::span<double> C, std::span<const double> D,
        std::span<const double> A, std::span<const double> B, std::span<const double> XL,
        std::span<const double> XU, std::span<double> X, std::span<double> U, int IOUT, int& IFAIL, int IPRINT,
        std::span<double> WAR, int LWAR, std::span<int> IWAR, int LIWAR);

// A problem solved for many D: C, A, B, XL and XU stay, D changes from
// solve to solve.  QL_PREPARE makes once what QL does before it looks at
// D (the checks of the dimensions, of the work-space sizes LWAR, LIWAR and
// MNN the solves will use, of the data for finite values and of crossed
// bounds; the factor of C with its diagonal shift, or the factor R given
// in C when FACTORISE is false, and its inverse) and keeps it with copies
// of the data in PREPARED; like QL it raises a vanishing C(NMAX,NMAX) in
// the caller's array.  QL_SOLVE_PREPARED then solves for one D: it checks
// D, starts the iteration from the unconstrained minimiser with the kept
// factor, polishes and certifies the point as QL does, so X, U, IFAIL, the
// active list in IWAR and every message on IOUT are bit for bit those of
// QL called with the same data (IWAR(1) = 1 for FACTORISE); WAR and IWAR
// are the work space as QL's, of the sizes given to QL_PREPARE.  Nothing
// is allocated by a solve; PREPARED is the caller's, and a refusal of the
// data is repeated by every solve as QL would make it.
struct QlPrepared {
  int M = 0, ME = 0, MMAX = 0, N = 0, NMAX = 0, MNN = 0, LWAR = 0, LIWAR = 0;
  bool FACTORISE = true;
  // A refusal of the data (its IFAIL, or 0) before D is looked at and
  // after; its message TEXT, or the crossed upper bound CONSTRAINT and the
  // lower bound CONFLICT.
  int REFUSED = 0, REFUSED_AFTER_D = 0, CONSTRAINT = 0, CONFLICT = 0;
  const char* TEXT = nullptr;
  // The completion of the preparation (-k: zero row k cannot be met) and
  // the diagonal shift.
  int INFO = 0;
  double DIAG = 0.0;
  // The rows and bounds as the caller gave them (CB = -B), and C
  // equilibrated (ql_equilibrate.h) as polish and check judge it and as the
  // iteration works with it (raised by the shift).
  std::vector<double> C, CSHIFTED, A, CB, XL, XU;
  // The scales of the unknowns that do not depend on D; whether C is stiff
  // beyond doubt along every direction of the unknowns it touches (its
  // solves test for flatness only where D loads an unknown it does not
  // touch).
  QlUnitScales UNITS;
  bool STIFF = false;
  // The extents of the rows (ql_find_extents), where the iteration keeps
  // them; empty otherwise.
  std::vector<double> EXTENTS;
  // The coefficients of C, raised or not, that are not zero, row by row
  // (QlProblem::set_pattern).
  std::vector<int> PATTERN;
  std::vector<double> CORE;  // the iteration's work space as prepared
};

void QL_PREPARE(int M, int ME, int MMAX, int N, int NMAX, int MNN, std::span<double> C, std::span<const double> A,
                std::span<const double> B, std::span<const double> XL, std::span<const double> XU, bool FACTORISE,
                int LWAR, int LIWAR, QlPrepared& PREPARED);

void QL_SOLVE_PREPARED(const QlPrepared& PREPARED, std::span<const double> D, std::span<double> X,
                       std::span<double> U, int IOUT, int& IFAIL, int IPRINT, std::span<double> WAR,
                       std::span<int> IWAR);
