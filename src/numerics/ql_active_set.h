// ql_active_set.h - QL_CORE, the dual active-set iteration of the quadratic
// programming solver QL (ql_solver.h).
//
// Minimises 1/2 x'Cx + D'x subject to n_k'x >= c_k for the constraints
// k = 1 .. M + 2N (equality for k <= ME): the general rows A(j,.) with the
// constant terms CB(j) (j <= M), the lower bounds x(i) >= XL(i) (k = M + i)
// and the upper bounds -x(i) >= -XU(i) (k = M + N + i).  The method starts
// from the unconstrained minimiser and adds the most violated constraint
// one at a time, keeping the inverse Cholesky factor Z and the factor R of
// the active normals up to date by plane rotations.
#pragma once

#include <span>

// Completion codes left in INFO.
inline constexpr int QL_CORE_SOLVED = 0;
inline constexpr int QL_CORE_TOO_MANY_ITERATIONS = 1;
inline constexpr int QL_CORE_ACCURACY = 2;
// A negative code -k: constraint k cannot be satisfied together with the
// constraints left active in IACT(1 .. NACT).

// A residual, or a part of a normal, below this fraction of the magnitude of
// its terms is taken as zero: rounding noise after a few rotations and
// steps (up to about 1e-13 of the terms on badly conditioned C) exceeds
// what the significance test filters, while genuine values stand far above.
// So a row outside the active set may be left violated by up to this
// fraction of the larger of |c| + |A(j,.)|_1 max |x(i)| and
// |A(j,.)|_2 (max |x(i)| + |D| / |C|) (maximum norms), a bound by this
// fraction of the larger of its value + max |x(i)| and max |x(i)| + |D| / |C|;
// anything larger is taken in, however small the problem.
inline constexpr double QL_CORE_NEGLIGIBLE = 1e-12;

// N, M, ME, MMAX, MN (= M + N), MNN and NMAX as in QL; LQL true: factorise C
// (the diagonal of C may be raised while the core works and is written back
// before it returns), false: the upper triangle of C holds the factor R with
// C = R'R.  A(MMAX, N) the general rows, CB(M) their constant terms, D(N),
// C(NMAX, N), XL(N), XU(N); X(N) the solution or last iterate; NACT and
// IACT(1 .. NACT) the active constraints; MAXIT the iteration limit; VSMALL
// the tolerance; INFO the completion code; DIAG the multiple of the identity
// added to C (0 when none); W(LW) the working space, LW >=
// 3*NMAX*NMAX/2 + 10*NMAX + M, whose first NACT entries hold the
// multipliers of the active constraints on return.  Allocates nothing.
void QL_CORE(int N, int M, int ME, int MMAX, int MN, int MNN, int NMAX, bool LQL,
             std::span<const double> A, std::span<const double> CB, std::span<const double> D,
             std::span<double> C, std::span<const double> XL, std::span<const double> XU,
             std::span<double> X, int& NACT, std::span<int> IACT, int MAXIT, double VSMALL,
             int& INFO, double& DIAG, std::span<double> W, int LW);
