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

#include <algorithm>
#include <cmath>
#include <limits>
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
// A row that depends on the active rows and cannot be met by dropping one
// of them is left out when it misses by no more than this fraction of its
// rounding scale (ql_rounding_scale below), never reported as
// inconsistent for that noise.  The search itself takes in every row whose
// residual stands out from the rounding of its own terms and of the point.
inline constexpr double QL_CORE_NEGLIGIBLE = 1e-12;

// Rounding is judged in the scaled unknowns y(i) = s(i) x(i) with
// s(i) = sqrt(C(i,i)), C the matrix the core works with.  The unknowns of
// one problem have different units (displacements, a strain, a twist per
// length), and a change of the unit of one of them (a twist per mm instead
// of per m) scales its row and column of C and its coefficients in the
// rows: y, the rows in the scaled unknowns a(i) / s(i) and the scaled
// matrix S^-1 C S^-1 (S = diag(s), unit diagonal) do not change, and
// neither does a decision taken in them.  A Cholesky solve makes errors of
// the same relative size in every y(i), whatever the units.
//
// An unknown without stiffness of its own (the radial displacement of a
// layer of wires laid straight: C(i,i) = 0, positive definite only through
// the diagonal shift) is placed by the rows alone, and sqrt(C(i,i)) would
// make any residual of its rows look like rounding; the shift is no
// measure either.  Such an unknown takes the scale of what its rows tie it
// to: in a row a, an unknown j whose C(j,j) is below 1e-6 of
// t = a(j)^2 max over the row's unknowns i of s(i)^2 / a(i)^2 takes t (a
// change of units scales both sides alike), but never more than the
// largest s(i)^2 of the row's unknowns, in passes over the rows forwards
// and backwards until none raises a scale, so that a chain of such
// unknowns between interface rows takes the scale of its stiff ends.  The
// cap keeps every scale within those the diagonal of C gives: without it
// a row with a small coefficient would raise its other unknowns by the
// square of the ratio, the next row through them raise the first again,
// and scales grown without bound would make every residual look like
// rounding of a huge point.  One that nothing ties is held by the shift
// alone and takes sqrt of its shifted diagonal element.
//
// The scales s(1 .. N) into SCALE, from CDIAG, the diagonal of C as the
// caller gave it, and C, the matrix the core works with (leading dimension
// NMAX; its diagonal shifted), or from C = R'R with R in the upper
// triangle when FACTORISE is false (CDIAG is not read), and the M rows of
// A (leading dimension MMAX); returns the maximum norm of the scaled
// matrix the core works with (in the supplied-factor mode the bound
// |S^-1 R'|_inf |R S^-1|_inf of it).
double ql_unknown_scales(int N, int M, int MMAX, int NMAX, bool FACTORISE, std::span<const double> CDIAG,
                         std::span<const double> C, std::span<const double> A, std::span<double> SCALE);

// A bound of the maximum norm of S^-1 R'R S^-1 (S = diag(SCALE)) for R upper
// triangular in the upper triangle of R (leading dimension NMAX): the
// largest column sum times the largest row sum of |R(k,j)| / s(j).
double ql_factor_scaled_norm(int N, int NMAX, std::span<const double> R, std::span<const double> SCALE);

// The norms of row K of A (leading dimension MMAX) in the scaled unknowns,
// a(i) / s(i).
struct QlScaledNorms {
  double sum;       // of the magnitudes
  double length;    // Euclidean
  double largest;   // the largest magnitude
  double smallest;  // the smallest magnitude of a non-zero coefficient (0 for an empty row)
};
QlScaledNorms ql_scaled_row_norms(std::span<const double> A, int MMAX, int K, int N, std::span<const double> SCALE);

// The magnitude against which the residual of a row is rounding, at a
// point of scaled size YNORM = max |y(i)|: the larger of the rounding of the
// row's own evaluation, |constant| + SUM YNORM (its unknowns that are zero
// to rounding carry the noise of the others), and LENGTH (YNORM + SIZE),
// the noise of a point that is zero to rounding (a load held by
// reactions), SIZE being max |D(i) / s(i)| over the scaled norm of C, the
// size of a scaled displacement of the problem.  A bound of unknown i is
// the row e_i, SUM = LENGTH = 1 / s(i).
inline double ql_rounding_scale(double constant, double sum, double length, double ynorm, double size) {
  return std::max(std::fabs(constant) + sum * ynorm, length * (ynorm + size));
}

// The fraction of its rounding scale by which a row or bound may miss at a
// point whose measured error is NOISE times the scaled size of the point
// (the move of the first refinement pass): 1e-12, or a hundred times that
// error where it is larger, never above 1e-6.  The hundredfold margin
// keeps a right answer far inside the tolerance; a solve whose error
// reaches 1e-8 of its point is not accurate enough to judge its rows, and
// its rows are held to 1e-6.
inline double ql_row_fraction(double NOISE) {
  return std::min(1e-6, std::max(QL_CORE_NEGLIGIBLE, 100.0 * NOISE));
}

struct QlTolerances {
  double stationarity, row, multiplier_size;
};
// The relative tolerances of the check of a point of N unknowns
// (ql_optimality.h), which the core's refinement uses as well: of
// stationarity, of a row or bound, and of the multiplier forces against
// the forces of the problem itself.
// - Stationarity: the refinement pass of the core ends with x and the
//   multipliers corrected by the residual of stationarity, evaluated as a
//   sum of at most 2N + 1 terms (D, the N terms of C x, up to N multipliers
//   times their normals); what is left of it is the rounding of that sum,
//   at most (2N + 1) eps / 2 of the forces F of the check, and the check
//   evaluates the same sum once more: together (2N + 1) eps.  The factor 8
//   leaves room for the rounding of the correction itself and for the part
//   of the earlier errors that one refinement pass does not remove (the
//   relative accuracy of the solve times those errors).
// - Rows and bounds: the same, or a hundred times the fraction of its
//   rounding scale by which the core leaves a row outside the active set
//   violated, if larger (below).
// - Multiplier size: the right answers of every class measured (random
//   problems with dependent rows, degenerate vertices, badly conditioned
//   pair rows, scaled copies of equalities, solutions exactly zero, the
//   program's sections of every layer kind and its examples) have
//   multiplier forces below 6e2 times the forces of their problem; points
//   built on an active set that lost rank (the core's rounding guards
//   switched off) have them above 9e11, the inverse of the rounding by
//   which their normals differ.  The tolerance lies four orders above the
//   one and five below the other.  Layers of wires laid almost straight
//   under an outside pressure carry contact forces that, measured in the
//   wires' own tiny radial stiffness, grow as the square of the inverse
//   lay angle; their unknowns take the scale of the contacts that tie them
//   once their own stiffness is below 1e-6 of that tie, well before the
//   forces come near the tolerance.  A genuine active set whose normals
//   are so nearly parallel in the scaled unknowns that its multipliers
//   exceed the tolerance is refused with them.
//
// A point is as accurate as the solve that found it, and a badly
// conditioned system (plies of very different stiffness, whose soft plies
// are held in place by contacts) leaves its unknowns wrong by far more
// than the rounding of one evaluation.  The core measures that error: the
// first refinement pass on the final active set moves the point by the
// error of the solve, in the scaled unknowns NOISE times the size of the
// point (ql_row_fraction).  A row outside the active set that such an
// error leaves violated is no violation to take in, nor one the check
// refuses.
//
// The check allows a row a hundred times the fraction by which the core
// leaves a row outside the active set violated, and the core's
// refinement meets its active rows to that fraction: a right answer stays
// two orders of magnitude inside the check's tolerance, while a row a
// wrong answer leaves out is violated by many orders more.
inline constexpr double QL_CHECK_ROW_MARGIN = 100.0;
inline QlTolerances ql_optimality_tolerances(int N, double NOISE) {
  const double stationarity = 8.0 * (2.0 * N + 1.0) * std::numeric_limits<double>::epsilon();
  return {stationarity, std::max(stationarity, QL_CHECK_ROW_MARGIN * ql_row_fraction(NOISE)), 1e7};
}

// N, M, ME, MMAX, MN (= M + N), MNN and NMAX as in QL; LQL true: factorise C
// (the diagonal of C may be raised while the core works and is written back
// before it returns), false: the upper triangle of C holds the factor R with
// C = R'R.  A(MMAX, N) the general rows, CB(M) their constant terms, D(N),
// C(NMAX, N), XL(N), XU(N); X(N) the solution or last iterate; NACT and
// IACT(1 .. NACT) the active constraints; MAXIT the iteration limit; VSMALL
// the tolerance; INFO the completion code; DIAG the shift added to the
// diagonal of C, the larger of the multiple of their own diagonal element
// added to the unknowns with one and the amount added to those without (0
// when none); W(LW) the working space, LW >=
// 3*NMAX*NMAX/2 + 10*NMAX + M, whose first NACT entries hold the
// multipliers of the active constraints on return, and, once the
// factorisation is done, W(K+1 .. K+N) the scales of the unknowns and
// W(K+N+1) the scaled norm of C (ql_unknown_scales), K =
// ql_core_scales_at(NMAX, M, N), and W(K+N+2) the measured error of the
// point (ql_optimality_tolerances).  Allocates nothing.
void QL_CORE(int N, int M, int ME, int MMAX, int MN, int MNN, int NMAX, bool LQL,
             std::span<const double> A, std::span<const double> CB, std::span<const double> D,
             std::span<double> C, std::span<const double> XL, std::span<const double> XU,
             std::span<double> X, int& NACT, std::span<int> IACT, int MAXIT, double VSMALL,
             int& INFO, double& DIAG, std::span<double> W, int LW);

// The same, with ROWNORMS room for the norms of the rows of A in the
// scaled unknowns (ql_scaled_row_norms with the scales of the unknowns):
// when it holds M entries or more, they are formed once after the
// factorisation, used by the iteration in place of forming them for every
// row it looks at, and left in ROWNORMS(1 .. M) on return, unless a zero
// row cannot be met (INFO < 0 with NACT = 0); when it is shorter, they are
// formed where needed and ROWNORMS is not written.  X, NACT, IACT, INFO,
// DIAG and W are bit for bit the same either way.
void QL_CORE(int N, int M, int ME, int MMAX, int MN, int MNN, int NMAX, bool LQL,
             std::span<const double> A, std::span<const double> CB, std::span<const double> D,
             std::span<double> C, std::span<const double> XL, std::span<const double> XU,
             std::span<double> X, int& NACT, std::span<int> IACT, int MAXIT, double VSMALL,
             int& INFO, double& DIAG, std::span<double> W, int LW, std::span<QlScaledNorms> ROWNORMS);

// Where QL_CORE leaves the scales of the unknowns in its working space W.
int ql_core_scales_at(int NMAX, int M, int N);

// QL_CORE in two parts, for a problem solved for many D.  QL_CORE_PREPARE
// makes the steps that do not depend on D, the bounds or the start (the
// constraint flags, the factor of C with its shift and its inverse, the
// scales of the unknowns) in W(1 .. ql_core_prepared_size(NMAX, M, N)),
// and leaves C as the iteration works with it: DIAG added to its diagonal
// (LQL true).  INFO = -k: the zero row k cannot be met.
// QL_CORE_SOLVE_PREPARED is the rest of QL_CORE, W(1 .. that size) holding
// what QL_CORE_PREPARE left and C the matrix it left: the same iteration
// from the unconstrained minimiser, so X, NACT, IACT, INFO and W(1 .. NACT)
// are bit for bit those of QL_CORE.  ROWNORMS: ql_scaled_row_norms of every
// row of A with the prepared scales, or empty to form them when needed.
void QL_CORE_PREPARE(int N, int M, int ME, int MMAX, int MN, int NMAX, bool LQL, std::span<const double> A,
                     std::span<const double> CB, std::span<double> C, double VSMALL, int& INFO, double& DIAG,
                     std::span<double> W, int LW);
void QL_CORE_SOLVE_PREPARED(int N, int M, int ME, int MMAX, int MN, int NMAX, bool LQL, std::span<const double> A,
                            std::span<const double> CB, std::span<const double> D, std::span<const double> C,
                            std::span<const double> XL, std::span<const double> XU,
                            std::span<const QlScaledNorms> ROWNORMS, std::span<double> X, int& NACT,
                            std::span<int> IACT, int MAXIT, double VSMALL, int& INFO, double DIAG,
                            std::span<double> W, int LW);
int ql_core_prepared_size(int NMAX, int M, int N);
