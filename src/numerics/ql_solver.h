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
// IFAIL:
//    0  solved
//    1  too many iterations (more than 200*(M+N))
//    2  accuracy insufficient to attain convergence
//    3  a NaN or infinity in C, D, A, B, XL or XU, in the solution or in
//       its multipliers, or in the size of the forces the solution is
//       judged against
//    4  inconsistent dimensions (N < 1, M < 0, ME outside 0 .. M,
//       MMAX < M, NMAX < N, or an array shorter than its stated size)
//    5  LWAR, LIWAR or MNN too small
//    6  the point found does not meet the optimality conditions, judged
//       as a backward error against the whole system (the caller's C, not
//       the one the core shifted) in unknowns scaled by sqrt(C(i,i)), so
//       that the units of the unknowns do not matter (ql_optimality.h):
//       C x + D differs from the sum of the multipliers times their
//       normals (stationarity), a row or bound is violated (feasibility),
//       an active inequality or bound whose multiplier is not zero to
//       rounding is not met as an equality (complementarity), or an
//       inequality or bound multiplier is negative (multiplier sign), by
//       more than a tolerance of a few times N units in the last place (for
//       rows and bounds 1e-10 of their rounding scale); or a multiplier
//       times its normal exceeds 1e7 times the
//       forces of the problem (multiplier size: the multipliers of an
//       active set that lost rank); an active constraint with a zero
//       multiplier is degenerate, not a miss.  Message "***QL: SOLUTION
//       DOES NOT MEET THE OPTIMALITY CONDITIONS" and a line naming the
//       condition missed most, its variable or constraint (numbered as U),
//       the relative miss and its tolerance, and, after a shift of the
//       diagonal, "G WAS ENLARGED FOR THE SOLUTION: IT IS NOT SAFELY
//       POSITIVE DEFINITE"; X is that point, U is not written
//    7  the objective has no minimum: at the point found the loads and
//       the reactions (D and the multipliers times their normals, in the
//       scaled unknowns) are below the tolerance of stationarity times the
//       forces |C| |x| of C at the point, so that C x + D balances only to
//       the rounding of C x: the point lies along a direction in which C
//       has no stiffness to working precision and the objective falls
//       (a singular C with D outside its range and nothing holding that
//       direction).  Message "***QL: NO MINIMUM: THE OBJECTIVE IS NOT
//       BOUNDED BELOW" and a line naming the variable whose forces exceed
//       the loads most, by how many times, and the limit; X is that point,
//       U is not written
//   10+k  constraint k (numbered as U) cannot be satisfied together with
//       the constraints then active (listed in IWAR); also an upper bound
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
// in C when FACTORISE is false, its inverse and the scales of the
// unknowns) and keeps it with copies of the data in PREPARED; like QL it
// raises a vanishing C(NMAX,NMAX) in the caller's array.  QL_SOLVE_PREPARED
// then solves for one D: it checks D, starts the core from the
// unconstrained minimiser with the kept factor and checks the point
// against the optimality conditions as QL does, so X, U, IFAIL, the active
// list in IWAR and every message on IOUT are bit for bit those of QL
// called with the same data (IWAR(1) = 1 for FACTORISE); WAR and IWAR are
// the work space as QL's, of the sizes given to QL_PREPARE.  Nothing is
// allocated by a solve; PREPARED is the caller's, and a refusal of the
// data is repeated by every solve as QL would make it.
struct QlPrepared {
  int M = 0, ME = 0, MMAX = 0, N = 0, NMAX = 0, MNN = 0, LWAR = 0, LIWAR = 0;
  bool FACTORISE = true;
  // A refusal of the data (its IFAIL, or 0) before D is looked at and
  // after; its message TEXT, or the crossed upper bound CONSTRAINT and the
  // lower bound CONFLICT.
  int REFUSED = 0, REFUSED_AFTER_D = 0, CONSTRAINT = 0, CONFLICT = 0;
  const char* TEXT = nullptr;
  // The completion of the core's preparation (-k: zero row k cannot be
  // met) and its diagonal shift.
  int INFO = 0;
  double DIAG = 0.0;
  std::vector<double> C, CSHIFTED, A, B, CB, XL, XU;
  std::vector<double> CORE;         // the core's work space as prepared
  std::vector<QlScaledNorms> ROWS;  // the rows of A in the scaled unknowns
  // The inverses of the scales the check judges a point in, the largest
  // stiffness of an unknown in them and the rows of A in those scales
  // (ql_check_scales), formed from the caller's C and A.
  std::vector<double> CHECK_INVERSE_SCALE;
  double CHECK_STIFFNESS = 0.0;
  std::vector<QlScaledNorms> CHECK_ROWS;
};

void QL_PREPARE(int M, int ME, int MMAX, int N, int NMAX, int MNN, std::span<double> C, std::span<const double> A,
                std::span<const double> B, std::span<const double> XL, std::span<const double> XU, bool FACTORISE,
                int LWAR, int LIWAR, QlPrepared& PREPARED);

void QL_SOLVE_PREPARED(const QlPrepared& PREPARED, std::span<const double> D, std::span<double> X,
                       std::span<double> U, int IOUT, int& IFAIL, int IPRINT, std::span<double> WAR,
                       std::span<int> IWAR);
