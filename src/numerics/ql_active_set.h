// ql_active_set.h - QL_CORE, the dual active-set iteration of the quadratic
// programming solver QL (ql_solver.h): the part of QL that finds the
// active set.
//
// Minimises 1/2 x'Cx + D'x subject to n_k'x >= c_k for the constraints
// k = 1 .. M + 2N (equality for k <= ME): the general rows A(j,.) with the
// constant terms CB(j) (j <= M), the lower bounds x(i) >= XL(i) (k = M + i)
// and the upper bounds -x(i) >= -XU(i) (k = M + N + i).  The method starts
// from the unconstrained minimiser and adds the most violated constraint
// one at a time, keeping the inverse Cholesky factor Z and the factor R of
// the active normals up to date by plane rotations.  Its point is as
// accurate as the path of the iteration allows; QL polishes it on the
// final active set (ql_polish.h) and certifies it (ql_certify.h).
#pragma once

#include <cassert>
#include <cstddef>
#include <span>

#include "numerics/ql_equilibrate.h"
#include "numerics/ql_problem.h"
#include "runtime/runtime.h"

// Completion codes left in INFO.
inline constexpr int QL_CORE_SOLVED = 0;
inline constexpr int QL_CORE_TOO_MANY_ITERATIONS = 1;
inline constexpr int QL_CORE_ACCURACY = 2;
// A negative code -k: constraint k cannot be satisfied together with the
// constraints left active in IACT(1 .. NACT).

// N, M, ME, MMAX, MN (= M + N), MNN and NMAX as in QL; LQL true: factorise C
// (the diagonal of C may be raised while the core works and is written back
// before it returns), false: the upper triangle of C holds the factor R with
// C = R'R.  A(MMAX, N) the general rows, CB(M) their constant terms, D(N),
// C(NMAX, N), XL(N), XU(N); X(N) the solution or last iterate; NACT and
// IACT(1 .. NACT) the active constraints; MAXIT the iteration limit; VSMALL
// the tolerance; INFO the completion code; DIAG the shift added to the
// diagonal of the equilibrated C (0 when none); W(LW) the working space,
// LW >= 3*NMAX*NMAX/2 + 10*NMAX + M, whose first NACT entries hold the
// multipliers of the active constraints on return.  The iteration works on
// the equilibrated problem (ql_equilibrate.h): C is scaled in place while
// it runs and written back exactly; X and the multipliers are returned in
// the caller's units.  Allocates nothing.
void QL_CORE(int N, int M, int ME, int MMAX, int MN, int MNN, int NMAX, bool LQL, std::span<const double> A,
             std::span<const double> CB, std::span<const double> D, std::span<double> C, std::span<const double> XL,
             std::span<const double> XU, std::span<double> X, int& NACT, std::span<int> IACT, int MAXIT,
             double VSMALL, int& INFO, double& DIAG, std::span<double> W, int LW);


// The iteration behind QL_CORE, kept as an object by QL, which resumes it
// when the polished point shows a constraint the iteration left violated or
// a multiplier of the wrong sign.  The arguments are those of QL_CORE; C is
// the matrix the iteration works with, and CWRITE the same array to scale
// it and raise its diagonal through (LQL: the caller's C, equilibrated and
// raised by the shift while the iteration runs); a prepared solve passes C
// equilibrated and raised already and CWRITE empty.  The iteration's X is
// in the equilibrated unknowns until unscale() writes it in the caller's.
//
// The working space W (1-based):
//   W(1 .. NMAX)             multipliers u of the active constraints, in
//                            active-list order (the trial vector w while a
//                            failed Cholesky factorisation is repaired)
//   W(IWZ+1 .. IWR)          Z by columns of length N
//   W(IWR+1 .. IWW)          R packed by columns, R(i,j) at IWR + i + j(j-1)/2;
//                            the N entries behind the last active column are
//                            the vector s, so that a new column of R is built
//                            in place; while the residuals of the active set
//                            are solved, s lies at W(IWW-N+1 .. IWW)
//   W(IWW+1 .. IWW+N)        gradient residual r, or the normal of the
//                            constraint being added, or the coefficients v
//                            of a normal in terms of the active normals
//   W(IWD+1 .. IWD+N)        diagonal of C as found on entry (factorising
//                            mode), scratch otherwise
//   W(IWX+1 .. IWX+N)        point saved for the objective check
//   W(IWA+1 .. IWA+M+N)      constraint flags: 1/|A~(j,.)| for a general
//                            row, 0 for an ignored zero row, and for the
//                            bound pair of a variable its scale p(i) (1
//                            where the problem is not equilibrated);
//                            negative while active
//   W(IWA+M+N+1 .. +3)       the objective factor w of the equilibration;
//                            the shift added to the unknowns with stiffness
//                            of their own (negative where C was found
//                            indefinite), and the shift added to those
//                            without
//   behind them              free: QL's polish and check use it
//                            (ql_find_free_at)
class QlFind {
 public:
  QlFind(int N, int M, int ME, int MMAX, int NMAX, bool LQL, std::span<const double> A, std::span<const double> CB,
         std::span<const double> D, std::span<const double> C, std::span<double> CWRITE,
         std::span<const double> XL, std::span<const double> XU, std::span<double> X, int& NACT,
         std::span<int> IACT, int MAXIT, double VSMALL, int& INFO, double& DIAG, std::span<double> W);

  // The constraint flags, the scales of the unknowns that do not depend on
  // D (into UNITS; LQL: C equilibrated in place), the factor of C (with the
  // shift) and its inverse: false when a zero row cannot be met (INFO =
  // -j, nothing else touched).  LQL: C is left raised by the shift.
  bool prepare(QlUnitScales& UNITS);
  // The unit of displacement and the objective factor for D (after
  // prepare(), with the UNITS it gave).
  void scale_objective(const QlUnitScales& UNITS);
  // The iteration from the unconstrained minimiser, with its refinement
  // pass, W holding what prepare() left; the extents of the rows formed
  // first into the free part of W, or EXTENTS (ql_find_extents) where the
  // caller kept them.
  void iterate(const double* EXTENTS = nullptr);
  // The iteration once more from the point X and the multipliers
  // W(1 .. NACT) of the active set in W, as QL's polish left them: the
  // drop test first (a multiplier of the wrong sign is dropped before any
  // constraint is taken in), then the search, without the refinement pass
  // (QL polishes the point again).  C must be raised as the iteration works
  // with it.
  void resume();
  // Writes the diagonal of C found on entry back (LQL, after prepare(),
  // through CWRITE).
  void restore() const;
  // Raises the diagonal of C by the shift again, for resume().
  void raise() const;
  // Writes C (LQL, CWRITE, after restore()) back from its equilibrated
  // values to the caller's, exactly.
  void unscale_matrix() const;
  // X and the multipliers W(1 .. NACT) in the caller's units.
  void unscale() const;
  // The factorisation found a direction of negative curvature in C beyond
  // rounding: the shift made the problem another one.
  bool indefinite() const;
  // The equilibrated problem the iteration works on (C with the shift).
  const QlProblem& problem() const { return P_; }
  // The pattern of the coefficients of C (QlProblem::set_pattern) that the
  // problem's residuals may walk instead of whole rows.
  void set_pattern(const int* PATTERN) { P_.set_pattern(PATTERN); }
  // C is stiff beyond doubt where it touches an unknown (ql_stiff), as the
  // factorisation found it (LQL).
  bool stiff() const { return stiff_; }

 private:
  enum class Next { Start, Residuals, SolveActive, SolveFree, DropTest, Search, Dependent, Step, Refine, Return };
  static constexpr rt::IndexCheck kOff = rt::IndexCheck::Off;

  void run(Next first);
  double& u(int p) const { return W_(p); }
  double& Z(int i, int j) const { return W_(iwz_ + i + (j - 1) * n_); }
  double& R(int i, int j) const { return W_(iwr_ + i + (j * (j - 1)) / 2); }
  double& S(int i) const { return W_(iws_ + i); }
  double& wv(int i) const { return W_(iww_ + i); }
  double& flag(int k) const { return W_(iwa_ + k); }
  double& flag_of(int k) const { return flag(k > mn_ ? k - n_ : k); }
  double& entry_diagonal(int i) const { return W_(iwd_ + i); }
  double& objective_factor() const { return W_(iwa_ + mn_ + 1); }
  // The shift of the unknowns with stiffness of their own, negative (or
  // -0) where C was found indefinite; the shift of those without.
  double& shift_stiff() const { return W_(iwa_ + mn_ + 2); }
  double& shift_none() const { return W_(iwa_ + mn_ + 3); }
  std::span<const double> entry_diagonal_span() const {
    return W_.span().subspan(static_cast<std::size_t>(iwd_), static_cast<std::size_t>(n_));
  }
  double raise_of(int i) const { return entry_diagonal(i) > 0.0 ? std::fabs(shift_stiff()) : shift_none(); }
  double new_normal(int i) const;
  double raw_a(int k, int i) const { return P_.a_raw(k, i); }

  void factorise();
  double pivot_rounding(int j) const;
  void inverse_factor();
  void find_extents();
  Next start();
  Next residuals();
  Next solve_active();
  Next solve_free();
  Next drop_test();
  Next search();
  Next dependent();
  Next step();
  Next refine();
  void pick_violated();
  Next consider();
  double residual(int k, double& terms) const;
  bool implied() const;
  void back_substitute();
  double magnitude();
  bool objective_increases();
  void form_new_normal();
  bool independent();
  int choose_drop(double& ratio, bool significant_only) const;
  bool coefficient_significant(int p) const;
  void revise_multipliers(double mu);
  void drop(int p, int last_column);
  void drop_during_step(int p);
  void rotate_s(int nu);

  const int n_, m_, me_, mn_;
  const bool lql_;
  const int maxit_;
  const double eps_;
  // The views of the iteration leave their indices unchecked: every index
  // comes from the sizes checked by QL on entry and from the layout of W
  // above, and the checks made a solve of 30 to 400 unknowns 1.5 to 1.8
  // times as slow (bench/ql_solve, checked against unchecked views).
  // The equilibrated problem, read through the caller's data (and C), and
  // C to write through.
  const rt::Mat<double, kOff> Cw_;
  const rt::Vec<double, kOff> X_, W_;
  QlProblem P_;
  const rt::Vec<int, kOff> iact_;
  int& nact_;
  int& info_;
  double& diag_;
  int iwz_ = 0, iwr_ = 0, iww_ = 0, iwd_ = 0, iwx_ = 0, iwa_ = 0;
  int iws_ = 0;  // the s vector is S(i) = W(iws_ + i)
  bool stiff_ = false;
  bool refinement_ = true;  // a refinement pass ends the iteration (not a resumed one: QL polishes)
  int iterc_ = 1;       // iteration counter
  int itref_ = 0;       // refinement counter
  int jfinc_ = 0;       // objective-check counter
  int iflag_ = 1;       // residual mode: 1 after a start from x = 0, 2 at a general x
  double xmag_ = 0.0;   // magnitude estimate
  double vfact_ = 1.0;  // its scale factor (supplied-factor mode)
  int knext_ = 0;       // constraint being added
  double res_ = 0.0;    // its residual
  double vnext_ = 0.0;  // its violation as the search compares them
  // The search passes over the constraints that come before (violation,
  // index) (vcap_, kcap_) in its order: those set aside as met already.
  double vcap_ = 0.0;
  int kcap_ = 0;
  double parnew_ = 0.0; // its accumulated multiplier
};

// Whether C (held whole) is so stiff along every direction of the unknowns
// it touches that no point can be flat there (ql_tol::certify::kStiff),
// from ZZ(i), the squared length of row i of the inverse factor Z
// (Z'CZ = I, C with its shift), and DIAGONAL, the diagonal of C.  The
// unknowns that C does not touch at all (a zero diagonal, row and column)
// are flat, and a point can run away along one only where D loads it
// (ql_loads_untouched); an unknown without stiffness of its own that C
// does touch makes C not stiff.
bool ql_stiff(const QlProblem& P, std::span<const double> ZZ, std::span<const double> DIAGONAL);

// A value a is significant against t >= 0 (the method's rounding test of
// its dependence decisions): it still changes t in floating point, by its
// first and second fraction.
bool ql_significant(double a, double t);

// Where the part of W that QlFind leaves free begins (W(that + 1) is its
// first entry) and how long it is.
int ql_find_free_at(int NMAX, int M, int N);
int ql_find_free_length(int NMAX, int M, int N);
// The extents of the general rows of A (leading dimension MMAX): for
// each row k, EXTENTS(k) holds the first unknown with a coefficient that is
// not zero in its low 32 bits and the last in its high ones, as the bits of
// a double (QlProblem::set_extents).  The iteration keeps them in the free
// part of W where it has room for them (ql_find_has_extents).
void ql_find_extents(int M, int N, int MMAX, std::span<const double> A, std::span<double> EXTENTS);
bool ql_find_has_extents(int NMAX, int M, int N);
// The length of W that prepare() fills (everything before the free part).
inline int ql_find_prepared_length(int NMAX, int M, int N) { return ql_find_free_at(NMAX, M, N); }

// The parts of W that QlFind does not need between an iteration and a
// resumed one, with NACT constraints active: N values each of the residual
// partition, the saved point, the space behind the active columns of R,
// and the kept diagonal of C, which is free in the supplied-factor mode
// only; and the free part behind everything (ql_find_free_length values,
// at least 2 N for N >= 2, none for N = NMAX = 1).
struct QlFindSpaces {
  std::span<double> RESIDUAL, SAVED, BEHIND_R, DIAGONAL, FREE;
};
// The offsets of the partitions of W (QlFind), for the leading dimension
// NMAX.
struct QlFindLayout {
  int iwz, iwr, iww, iwd, iwx, iwa;
};
inline QlFindLayout ql_find_layout(int NMAX) {
  QlFindLayout l{};
  l.iwz = NMAX;
  l.iwr = l.iwz + NMAX * NMAX;
  l.iww = l.iwr + (NMAX * (NMAX + 3)) / 2;
  l.iwd = l.iww + NMAX;
  l.iwx = l.iwd + NMAX;
  l.iwa = l.iwx + NMAX;
  return l;
}
// Inline, so that a solve hands its many arguments straight to the members.
inline QlFind::QlFind(int N, int M, int ME, int MMAX, int NMAX, bool LQL, std::span<const double> A,
                      std::span<const double> CB, std::span<const double> D, std::span<const double> C,
                      std::span<double> CWRITE, std::span<const double> XL, std::span<const double> XU,
                      std::span<double> X, int& NACT, std::span<int> IACT, int MAXIT, double VSMALL, int& INFO,
                      double& DIAG, std::span<double> W)
    : n_(N), m_(M), me_(ME), mn_(M + N), lql_(LQL), maxit_(MAXIT), eps_(VSMALL),
      Cw_(CWRITE.data(), static_cast<std::size_t>(NMAX), static_cast<std::size_t>(N)),
      X_(X), W_(W),
      P_(M, ME, MMAX, N, NMAX, LQL, C, A, CB, D, XL, XU, W.data() + ql_find_layout(NMAX).iwa + M - 1, 1.0),
      iact_(IACT), nact_(NACT), info_(INFO), diag_(DIAG) {
  const QlFindLayout l = ql_find_layout(NMAX);
  iwz_ = l.iwz;
  iwr_ = l.iwr;
  iww_ = l.iww;
  iwd_ = l.iwd;
  iwx_ = l.iwx;
  iwa_ = l.iwa;
}

// Inline: the polish and the check ask for the spaces several times a
// solve, most often for one or two of them.
inline QlFindSpaces ql_find_spaces(int N, int NMAX, int M, int NACT, std::span<double> W) {
  const QlFindLayout l = ql_find_layout(NMAX);
  double* const w = W.data();
  const auto n = static_cast<std::size_t>(N);
  const auto at = [&](int offset) { return std::span<double>(w + offset, n); };
  const int free_at = l.iwa + M + N + 3;
  const int free_length = (3 * NMAX * NMAX) / 2 + 10 * NMAX + M - free_at;
  assert(static_cast<std::size_t>(free_at + free_length) <= W.size());
  return {at(l.iww), at(l.iwx), at(l.iwr + (NACT + NACT * NACT) / 2), at(l.iwd),
          std::span<double>(w + free_at, static_cast<std::size_t>(free_length))};
}

// Views of the factors QlFind keeps in W, for QL's polish: Z(i,j) and the
// packed R(i,j), i <= j.
struct QlFactors {
  int N = 0, NACT = 0;
  const double* W = nullptr;  // W(1) is W[0]
  int IWZ = 0, IWR = 0;
  double Z(int i, int j) const { return W[IWZ + i + (j - 1) * N - 1]; }
  double R(int i, int j) const { return W[IWR + i + (j * (j - 1)) / 2 - 1]; }
};
inline QlFactors ql_find_factors(int N, int NMAX, int NACT, std::span<const double> W) {
  const QlFindLayout l = ql_find_layout(NMAX);
  return {N, NACT, W.data(), l.iwz, l.iwr};
}
