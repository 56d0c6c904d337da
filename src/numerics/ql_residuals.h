// ql_residuals.h - the residuals of the optimality conditions of QL's
// problem at a point, each formed by one routine: the iteration's
// refinement, the polish and the check all call them.
//
// The problem (ql_problem.h, equilibrated): minimise 1/2 x'Cx + D'x
// subject to n_k'x >= c_k (equality for k <= ME), the general rows
// n_k = A(k,.)' with c_k = -B(k), the lower bounds e_i with XL(i) and the
// upper bounds -e_i with -XU(i), numbered as U of QL (k = M + i,
// k = M + N + i).
#pragma once

#include <span>

#include "numerics/ql_problem.h"

// The residual of stationarity at X for the active constraints
// IACT(1 .. NACT) with the multipliers U(1 .. NACT) (in that order):
//   G(i) = (C X)(i) + D(i) - sum over p of U(p) n_IACT(p)(i),
// each component summed in double precision as the iteration forms it,
// or, EXTENDED, as if in twice that precision and rounded once (the
// polish and the check).  When H is not empty, the magnitude of those terms,
//   H(i) = (|C| |X|)(i) + |D(i)| + sum over p of |U(p) n_IACT(p)(i)|,
// in which the supplied-factor mode (FACTORISE false: C = R'R, R in the
// upper triangle of C) counts |R'| (|R| |X|).  WORK: N values in the
// supplied-factor mode, none otherwise.
// Returns, EXTENDED, the largest |G(i)| / H(i) (infinite for a residual
// against no terms), the backward error of the point in stationarity; 0
// otherwise.
double ql_stationarity(const QlProblem& P, std::span<const double> X, int NACT, std::span<const int> IACT,
                       std::span<const double> U, std::span<double> G, std::span<double> H, std::span<double> WORK,
                       bool EXTENDED);

// The residual of general row K at X, A(K,.) X + B(K), and the magnitude
// of its terms |A(K,.)| |X| + |B(K)|.  Summed in extended precision, as
// ql_stationarity sums: enough to judge the row against its terms; or,
// COMPENSATED, as if in twice the working precision and rounded once,
// which the polish needs to correct the point by the row: where small
// coefficients (1e-12) place an unknown that the other terms hold at 1,
// the row's residual is the difference of terms that agree to 25 digits,
// beyond long double.
struct QlRowResidual {
  double value, terms;
};
QlRowResidual ql_row_residual(const QlProblem& P, int K, std::span<const double> X, bool COMPENSATED = false);

// The residual of stationarity at unknown I without the active position
// SKIP, (C X)(I) + D(I) - sum over p /= SKIP of U(p) n_IACT(p)(I), summed
// as if in twice the working precision and rounded once, and the magnitude
// of its terms (C held whole: FACTORISE).
QlRowResidual ql_stationarity_at(const QlProblem& P, int I, std::span<const double> X, int NACT,
                                 std::span<const int> IACT, std::span<const double> U, int SKIP);

// The value of unknown I (A(K,I) not zero) at which general row K is met
// with the other unknowns at X: -(B(K) + sum over i /= I of A(K,i) X(i)) /
// A(K,I), the sum as if in twice the working precision and rounded once.
double ql_row_placement(const QlProblem& P, int K, int I, std::span<const double> X);
