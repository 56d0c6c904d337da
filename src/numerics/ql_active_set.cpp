// ql_active_set.cpp - the dual active-set iteration behind QL.
//
// The working space W is laid out as follows (1-based, NMAX the declared
// size, N the number of variables):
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
//   W(IWA+1 .. IWA+M+N)      constraint flags: 1/|A(j,.)| for a general row,
//                            0 for an ignored zero row, 1 for the bound pair
//                            of a variable; negative while active
//   W(IWA+M+N+1 .. +N+1)     the scales of the unknowns in which rounding is
//                            judged and the scaled norm of C
//                            (ql_unknown_scales); LW leaves at least
//                            3 NMAX - 1 entries behind the flags
//
// Every inner product and sum runs in ascending index order, so that the
// result does not depend on the compiler.
//
// Rows that depend on the active rows are common (equal or scaled copies,
// interface rows that close a cycle of pairs of unknowns), and rounding
// must never make them look independent:
// - a residual within the rounding of the row's own terms, or within one
//   unit in the last place of the rounding of the point, measured in the
//   scaled unknowns (|c| + |a|_1 max |y(i)|, and at least the row's norm
//   times the size of a scaled displacement of the problem), is no
//   violation, also when the row's own unknowns are zero to rounding (a
//   row between layers that touch where nothing moves, a load held by
//   reactions), except through unknowns that sit exactly on an active
//   bound; a bound, whose residual is one subtraction, is judged against
//   the rounding of its own two terms only;
// - a new normal whose part outside the span of the active normals is
//   negligible against the whole of it is dependent, whatever the
//   significance tests say of that noise; a general row that depends on
//   the active rows and whose residual is negligible against its rounding
//   is left out, never exchanged for an active constraint; where nothing
//   can be dropped, a bound within that rounding is left out too, and a
//   row whose residual is not and which has a coefficient on an unknown no
//   active constraint holds (a coefficient of 1e-12 on the one unknown the
//   active rows leave free) is stepped to;
// - after the refinement pass of a solved point a row may miss by the
//   error of the point the pass measured, and by no more than a hundred
//   times the change of its own residual in that pass;
// - further refinement passes, a few at most, follow while an active
//   constraint is unmet or the multipliers leave the stationarity of an
//   unknown unmet against its own terms, on an active set holding a row
//   whose scaled coefficients span more than 1e3 (rows whose small
//   coefficients place free unknowns have multipliers of up to 1e16, which
//   one pass leaves wrong by 2 %).
// A new normal that depends on the active normals is met by dropping an
// active inequality whose coefficient in the dependence has the right sign.
// Coefficients that are rounding noise of exact zeros never count there,
// and a step whose denominator is zero to rounding (or whose length is not
// finite) sends the constraint back to that treatment; when nothing can be
// dropped the constraint is reported as inconsistent.  Without these
// guards noise in a dependence drops a constraint the normal does not
// depend on, and the next step divides by noise: the multipliers grow to
// 1e16 and the active set loses rank.
#include "numerics/ql_active_set.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "runtime/runtime.h"

namespace {

// Constants of the method.
constexpr double kShiftFactor = 2.0;    // the diagonal shift is doubled
constexpr double kRounding = 1.5;       // the objective increase must stand out from rounding
constexpr double kEps = std::numeric_limits<double>::epsilon();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kSignificant1 = 0.1;   // significance test, first fraction
constexpr double kSignificant2 = 0.2;   // significance test, second fraction
constexpr double kRestartRatio = 0.01;  // restart from x = 0 when |x| collapses
constexpr double kScaleThreshold = 1e-30;
constexpr double kScale = 1e-10;
constexpr int kCheckEvery = 3;          // objective check interval
constexpr int kFurtherPasses = 3;       // refinement passes beyond the first, at most
constexpr double kLeverageSpan = 1e3;    // a row whose scaled coefficients span more places with leverage

// a is significant against t: it still changes t in floating point.
bool significant(double a, double t) {
  const double t1 = t + kSignificant1 * std::fabs(a);
  const double t2 = t + kSignificant2 * std::fabs(a);
  return t1 > t && t2 > t1;
}

// A residual a stands out from the rounding of terms of magnitude t: it
// changes t, and by more than its own half.
bool stands_out(double a, double t) {
  const double with = t + std::fabs(a);
  return with > t && t + kRounding * std::fabs(a) > with;
}

// A row's residual a of rounding scale t, at a point of scaled size ynorm
// and of scaled coefficients summing to sum, stands out from every rounding
// the search judges it against: t bounds the magnitude of the row's terms
// (|c| + sum ynorm), and a residual of more than 1e-8 of it exceeds the
// few units in the last place stands_out asks for, and one unit of t.  The
// sizes are bounded so that no product of an unknown and a coefficient
// underflows to a term the bound leaves out; outside them, or when a or t
// is not finite, the row's terms are formed.
bool clearly_violated(double a, double t, double ynorm, double sum) {
  const auto within = [](double v) { return v >= 1e-150 && v <= 1e150; };
  return within(ynorm) && within(sum) && std::fabs(a) > 1e-8 * t && t < kInfinity;
}

// a is zero to rounding against the magnitude t of its terms.
bool negligible(double a, double t) { return !(std::fabs(a) > QL_CORE_NEGLIGIBLE * t); }

struct Rotation {
  double h, gamma, sigma;
};

// The rotation that turns (a, b) into (h, 0), formed without overflow.
Rotation make_rotation(double a, double b) {
  const double t = std::max(std::fabs(a), std::fabs(b));
  if (t == 0.0) return {0.0, 1.0, 0.0};
  const double h = t * std::sqrt((a / t) * (a / t) + (b / t) * (b / t));
  return {h, a / h, b / h};
}

class ActiveSetSolver {
 public:
  ActiveSetSolver(int n, int m, int me, int mmax, int mn, int nmax, bool lql, std::span<const double> a,
                  std::span<const double> cb, std::span<const double> d, std::span<const double> c,
                  std::span<double> c_out,
                  std::span<const double> xl, std::span<const double> xu, std::span<double> x, int& nact,
                  std::span<int> iact, int maxit, double vsmall, int& info, double& diag, std::span<double> w)
      : n_(n), m_(m), me_(me), mn_(mn), lql_(lql), maxit_(maxit), eps_(vsmall),
        A_(a, static_cast<std::size_t>(mmax)), cb_(cb), D_(d), C_(c, static_cast<std::size_t>(nmax)),
        Cw_(c_out, static_cast<std::size_t>(nmax)), XL_(xl),
        XU_(xu), X_(x), W_(w), iact_(iact), nact_(nact), info_(info), diag_(diag) {
    iwz_ = nmax;
    iwr_ = iwz_ + nmax * nmax;
    iww_ = iwr_ + (nmax * (nmax + 3)) / 2;
    iwd_ = iww_ + nmax;
    iwx_ = iwd_ + nmax;
    iwa_ = iwx_ + nmax;
    iwscale_ = ql_core_scales_at(nmax, m, n);
  }

  // prepare() and iterate(); the norms of the rows of A in the scaled
  // unknowns are formed once into ROWS when it has room for them all, and
  // kept there for the caller.
  void run(std::span<QlScaledNorms> rows);
  // The steps of run() before the iteration (constraint flags, the factor
  // of C and its inverse, the scales of the unknowns): false when a zero
  // row cannot be met (INFO set).  C is left as the iteration works with
  // it, the shift on its diagonal.
  bool prepare();
  // The iteration from the unconstrained minimiser, W holding what
  // prepare() left in it.  RESTORE: the caller's diagonal of C is written
  // back afterwards.
  void iterate(bool restore);
  // Row norms of A in the scaled unknowns kept by the caller, or empty.
  std::span<const QlScaledNorms> row_norms_;
  // ql_scaled_row_norms of every row of A with the scales prepare() left,
  // into ROWS (at least M entries).
  void form_row_norms(std::span<QlScaledNorms> rows) const {
    for (int k = 1; k <= m_; ++k) rows[static_cast<std::size_t>(k - 1)] = form_row_norms(k);
  }

 private:
  enum class Next { Start, Residuals, SolveActive, SolveFree, Search, Dependent, Step, Refine, Return };

  // Storage accessors.
  double& u(int p) const { return W_(p); }
  double& Z(int i, int j) const { return W_(iwz_ + i + (j - 1) * n_); }
  double& R(int i, int j) const { return W_(iwr_ + i + (j * (j - 1)) / 2); }
  double& S(int i) const { return W_(iws_ + i); }
  double& wv(int i) const { return W_(iww_ + i); }  // r, the new normal, or v
  double& flag(int k) const { return W_(iwa_ + k); }
  double& scale(int i) const { return W_(iwscale_ + i); }  // sqrt(C(i,i))
  std::span<double> scales() const {
    return W_.span().subspan(static_cast<std::size_t>(iwscale_), static_cast<std::size_t>(n_));
  }
  QlScaledNorms form_row_norms(int k) const {
    return ql_scaled_row_norms(A_.span(), static_cast<int>(A_.rows()), k, n_, scales());
  }
  // The norms of general row k in the scaled unknowns: kept, or formed.
  QlScaledNorms row_norms(int k) const {
    return row_norms_.empty() ? form_row_norms(k) : row_norms_[static_cast<std::size_t>(k - 1)];
  }
  // The flag of constraint k (both bounds of a variable share one).
  double& flag_of(int k) const { return flag(k > mn_ ? k - n_ : k); }
  // The constant term of constraint k in the form n'x >= c.
  double constant_of(int k) const {
    if (k <= m_) return cb_(k);
    if (k <= mn_) return XL_(k - m_);
    return -XU_(k - mn_);
  }

  void factorise();
  void inverse_factor();
  Next start();
  Next residuals();
  Next solve_active();
  Next solve_free();
  Next search();
  Next dependent();
  Next step();
  Next refine();
  bool active_constraints_met() const;
  bool stationary();
  // A residual A is zero against the rounding scale T of its row.
  bool row_negligible(double a, double t) const { return !(std::fabs(a) > row_fraction_ * t); }
  void measure_noise();
  void pick_violated();
  void back_substitute();
  double magnitude();
  bool objective_increases();
  void form_new_normal();
  int choose_drop(double& ratio, bool significant_only) const;
  bool coefficient_significant(int p) const;
  double new_normal(int i) const;
  double product_scale(int column) const;
  bool in_active_span() const;
  bool independent_by_significance();
  bool independent_by_components(bool free_only);
  bool row_within_rounding(int k, double residual) const;
  double rounding_off_pins(int k, double ynorm) const;
  double allowance(int k, double rounding) const;
  void revise_multipliers(double mu);
  void drop(int p, int last_column);
  void drop_during_step(int p);
  void rotate_s(int nu);

  // Problem.
  const int n_, m_, me_, mn_;
  const bool lql_;
  const int maxit_;
  const double eps_;
  // The views of the iteration leave their indices unchecked: every index
  // comes from the sizes checked by QL on entry and from the layout of W
  // above, and the checks made a solve of 30 to 400 unknowns 1.5 to 1.8
  // times as slow (bench/ql_solve, checked against unchecked views).
  static constexpr rt::IndexCheck kOff = rt::IndexCheck::Off;
  const rt::Mat<const double, kOff> A_;
  const rt::Vec<const double, kOff> cb_, D_;
  const rt::Mat<const double, kOff> C_;
  // C_ to write its diagonal through (the caller's C; unset when the
  // caller keeps C shifted for the iteration).
  const rt::Mat<double, kOff> Cw_;
  const rt::Vec<const double, kOff> XL_, XU_;
  const rt::Vec<double, kOff> X_, W_;
  const rt::Vec<int, kOff> iact_;
  int& nact_;
  int& info_;
  double& diag_;
  // Partition of W.
  int iwz_ = 0, iwr_ = 0, iww_ = 0, iwd_ = 0, iwx_ = 0, iwa_ = 0, iwscale_ = 0;
  int iws_ = 0;  // the s vector is S(i) = W(iws_ + i)
  // Iteration state.
  bool factorised_ = false;
  int iterc_ = 1;       // iteration counter
  int itref_ = 0;       // refinement counter
  int jfinc_ = 0;       // objective-check counter
  int iflag_ = 1;       // residual mode: 1 after a start from x = 0, 2 at a general x
  double xmag_ = 0.0;   // magnitude estimate
  double vfact_ = 1.0;  // its scale factor (supplied-factor mode)
  int knext_ = 0;       // constraint being added
  double res_ = 0.0;    // its residual
  double parnew_ = 0.0; // its accumulated multiplier
  double ysize_ = 0.0;  // the size of a scaled displacement of the problem
  double dnorm_ = 0.0;  // the largest scaled load |D(i)| / s(i)
  int further_ = 0;     // refinement passes made beyond the first
  // The error of the point, measured by the first refinement pass (the
  // move it makes, against the point it started from, kept in the X
  // partition, in the scaled unknowns) where a decision needs it, and the
  // fraction of its rounding scale by which a row may then miss.
  // Judging: the rows are judged against their moves in the refinement pass
  // just measured (the point it started from is still kept).
  enum class Measure { None, Pending, Saved, Judging };
  Measure measure_ = Measure::None;
  double noise_ = 0.0;
  double row_fraction_ = QL_CORE_NEGLIGIBLE;
  // The fraction of its rounding scale by which a row may miss in the
  // search: none until the refinement pass measured the error of the
  // point, then a hundred times that error (at most 1e-6).
  double search_fraction_ = 0.0;
  bool after_dependent_drop_ = false;
  bool span_dependent_ = false;  // the new normal was found dependent by its part outside the active span
  // The miss allowed the row being added where it was judged against its
  // move in the refinement pass (allowance), else infinite.
  double allowed_ = kInfinity;
};

void ActiveSetSolver::run(std::span<QlScaledNorms> rows) {
  if (!prepare()) return;
  if (m_ > 0 && rows.size() >= static_cast<std::size_t>(m_)) {
    form_row_norms(rows);
    row_norms_ = rows.first(static_cast<std::size_t>(m_));
  }
  iterate(true);
}

bool ActiveSetSolver::prepare() {
  // Constraint norms; an impossible zero row ends the call before anything
  // else is touched.
  nact_ = 0;
  for (int j = 1; j <= m_; ++j) {
    double q = 0.0;
    for (int i = 1; i <= n_; ++i) q += A_(j, i) * A_(j, i);
    double f = 0.0;
    if (q > 0.0) {
      f = 1.0 / std::sqrt(q);
    } else if (cb_(j) != 0.0 && (j <= me_ || cb_(j) > 0.0)) {
      info_ = -j;
      return false;
    }
    flag(j) = f;
  }
  for (int i = 1; i <= n_; ++i) flag(m_ + i) = 1.0;

  if (lql_) {
    factorise();
    factorised_ = true;
  } else {
    diag_ = 0.0;
    for (int j = 1; j <= n_; ++j)
      for (int i = 1; i <= j; ++i) R(i, j) = C_(i, j);
  }
  inverse_factor();
  // The scales of the unknowns, from the caller's diagonal of C, kept in
  // the D partition, and C as the iteration works with it.
  const double cnorm =
      ql_unknown_scales(n_, m_, static_cast<int>(A_.rows()), static_cast<int>(C_.rows()), lql_,
                        lql_ ? W_.span().subspan(static_cast<std::size_t>(iwd_), static_cast<std::size_t>(n_))
                             : std::span<const double>(),
                        C_.span(), A_.span(), scales());
  W_(iwscale_ + n_ + 1) = cnorm;
  return true;
}

void ActiveSetSolver::iterate(bool restore) {
  nact_ = 0;
  factorised_ = lql_;
  const double cnorm = W_(iwscale_ + n_ + 1);
  double dnorm = 0.0;
  for (int i = 1; i <= n_; ++i) dnorm = std::max(dnorm, std::fabs(D_(i)) / scale(i));
  ysize_ = cnorm > 0.0 ? dnorm / cnorm : 0.0;
  dnorm_ = dnorm;

  iterc_ = 1;
  itref_ = 0;
  jfinc_ = -std::max(10, n_);
  measure_ = Measure::None;
  noise_ = 0.0;
  row_fraction_ = QL_CORE_NEGLIGIBLE;
  search_fraction_ = 0.0;

  Next next = Next::Start;
  while (next != Next::Return) {
    switch (next) {
      case Next::Start: next = start(); break;
      case Next::Residuals: next = residuals(); break;
      case Next::SolveActive: next = solve_active(); break;
      case Next::SolveFree: next = solve_free(); break;
      case Next::Search: next = search(); break;
      case Next::Dependent: next = dependent(); break;
      case Next::Step: next = step(); break;
      case Next::Refine: next = refine(); break;
      case Next::Return: break;
    }
  }
  if (factorised_ && restore)
    for (int i = 1; i <= n_; ++i) Cw_(i, i) = W_(iwd_ + i);
  W_(iwscale_ + n_ + 2) = noise_;
}

// Cholesky factorisation of C into the R partition, with the diagonal of
// C raised wherever C is not safely positive definite.  An unknown with
// stiffness of its own (a positive diagonal element) is raised by a
// multiple of that stiffness, the same multiple for all of them; an
// unknown without (a diagonal element of zero or less) by an amount of its
// own units, the same for all of those.  So neither kind of raise acts as
// a spring of a fixed size on the other kind: a layer of wires laid almost
// straight that lifts off carries nothing, and a fixed raise, of the size
// of the one an unknown without stiffness needs, would in N and mm be of
// the order of its radial stiffness and make it carry load.
void ActiveSetSolver::factorise() {
  for (int i = 1; i <= n_; ++i) W_(iwd_ + i) = C_(i, i);
  const auto own = [this](int i) { return W_(iwd_ + i) > 0.0; };
  // The estimate: each 2 x 2 principal minor made safely positive definite,
  // the ones of two stiff unknowns on the unit diagonal of their scaled
  // pair, the others by raising the unknown without stiffness.
  double rel = 0.0, abs = 0.0;
  for (int i = 1; i <= n_; ++i) {
    const double cii = W_(iwd_ + i);
    if (!own(i)) abs = std::max(abs, eps_ - cii);
    for (int j = i + 1; j <= n_; ++j) {
      const double cjj = W_(iwd_ + j), cij = C_(i, j);
      if (own(i) && own(j)) {
        // Only a minor that is not positive definite raises the estimate.
        if (cij * cij > cii * cjj) rel = std::max(rel, std::fabs(cij) / std::sqrt(cii * cjj) - 1.0);
      } else if (own(i) || own(j)) {
        const double stiff = own(i) ? cii : cjj, soft = own(i) ? cjj : cii;
        abs = std::max(abs, cij * cij / stiff - soft);
      } else {
        double g = -std::min(cii, cjj);
        const double h = std::fabs(cii - cjj) + std::fabs(cij);
        if (h > 0.0) g += cij * cij / h;
        abs = std::max(abs, g);
      }
    }
  }
  bool shift = rel > 0.0 || abs > 0.0;
  for (;;) {
    if (shift) {
      rel = kShiftFactor * rel;
      abs = kShiftFactor * abs;
      for (int i = 1; i <= n_; ++i) Cw_(i, i) = W_(iwd_ + i) + (own(i) ? rel * W_(iwd_ + i) : abs);
    }
    int failed = 0;
    double pivot = 0.0;
    for (int j = 1; j <= n_ && failed == 0; ++j) {
      double t = 0.0;
      for (int i = 1; i <= j; ++i) {
        t = C_(i, j);
        for (int k = 1; k < i; ++k) t -= R(k, i) * R(k, j);
        if (i < j) R(i, j) = t / R(i, i);
      }
      // A pivot is judged against its unknown's own stiffness where that
      // is below 1: a layer of almost no stiffness has pivots of its own
      // size, which are no rounding.  A stiffer unknown's positive pivot
      // of the size of its rounding serves as well as a shift would.
      if (t < eps_ * (own(j) ? std::min(1.0, W_(iwd_ + j)) : 1.0)) {
        failed = j;
        pivot = t;
      } else {
        R(j, j) = std::sqrt(t);
      }
    }
    if (failed == 0) break;
    // Raise the shift of the failed column's kind by what its pivot needs:
    // w solves the leading triangle with w(j) = 1, and the pivot grows by
    // the raise times the sum of w(k)^2, each times its unknown's weight,
    // over the unknowns of that kind.
    const int j = failed;
    W_(j) = 1.0;
    for (int k = j - 1; k >= 1; --k) {
      double sum = 0.0;
      for (int mm = k + 1; mm <= j; ++mm) sum += R(k, mm) * W_(mm);
      W_(k) = -sum / R(k, k);
    }
    double sumx = 0.0;
    for (int k = 1; k <= j; ++k)
      if (own(k) == own(j)) sumx += (own(k) ? W_(iwd_ + k) : 1.0) * W_(k) * W_(k);
    (own(j) ? rel : abs) += eps_ - pivot / sumx;
    shift = true;
  }
  diag_ = std::max(rel, abs);
}

// Z = R^-1 (upper triangular): Z(i,i) = 1/R(i,i) and, for j > i,
// Z(i,j) = -(sum over k = i .. j-1 of Z(i,k) R(k,j)) / R(j,j).  The entries
// are formed a column at a time, so that Z (stored by columns) is walked
// down its columns; each sum still runs over ascending k from zero, so
// every entry is the one the row-by-row recursion gives.
void ActiveSetSolver::inverse_factor() {
  for (int j = 1; j <= n_; ++j) {
    for (int i = 1; i <= n_; ++i) Z(i, j) = 0.0;
    for (int k = 1; k < j; ++k) {
      const double rkj = R(k, j);
      for (int i = 1; i <= k; ++i) Z(i, j) += Z(i, k) * rkj;
    }
    for (int i = 1; i < j; ++i) Z(i, j) = -Z(i, j) / R(j, j);
    Z(j, j) = 1.0 / R(j, j);
  }
}

// Start (or restart) from x = 0 with the current active set.
ActiveSetSolver::Next ActiveSetSolver::start() {
  iflag_ = 1;
  // A restart during the refinement pass: measure from the pass after it.
  if (measure_ == Measure::Saved) measure_ = Measure::Pending;
  iws_ = iww_ - n_;
  for (int i = 1; i <= n_; ++i) {
    X_(i) = 0.0;
    wv(i) = D_(i);
  }
  for (int p = 1; p <= nact_; ++p) {
    u(p) = 0.0;
    S(p) = constant_of(iact_(p));
  }
  xmag_ = 0.0;
  vfact_ = 1.0;
  return nact_ > 0 ? Next::SolveActive : Next::SolveFree;
}

// Residuals of the optimality conditions at a general x:
// r = D + C x - sum u(p) n(p), s(p) = c(p) - n(p)'x.
ActiveSetSolver::Next ActiveSetSolver::residuals() {
  iflag_ = 2;
  iws_ = iww_ - n_;
  if (measure_ == Measure::Pending) {
    std::copy_n(&X_(1), n_, &W_(iwx_ + 1));
    measure_ = Measure::Saved;
  }
  if (lql_) {
    for (int i = 1; i <= n_; ++i) wv(i) = D_(i);
    for (int j = 1; j <= n_; ++j) {
      const double xj = X_(j);
      for (int i = 1; i <= n_; ++i) wv(i) += C_(i, j) * xj;
    }
  } else {
    // C = R'R with R in the upper triangle of C.
    for (int i = 1; i <= n_; ++i) {
      double t = 0.0;
      for (int j = i; j <= n_; ++j) t += C_(i, j) * X_(j);
      W_(iwd_ + i) = t;
    }
    for (int i = 1; i <= n_; ++i) {
      double t = D_(i);
      for (int j = 1; j <= i; ++j) t += C_(j, i) * W_(iwd_ + j);
      wv(i) = t;
    }
  }
  for (int p = 1; p <= nact_; ++p) {
    const int k = iact_(p);
    if (k <= m_) {
      double s = cb_(k);
      for (int i = 1; i <= n_; ++i) {
        wv(i) -= u(p) * A_(k, i);
        s -= X_(i) * A_(k, i);
      }
      S(p) = s;
    } else if (k <= mn_) {
      const int i = k - m_;
      wv(i) -= u(p);
      S(p) = XL_(i) - X_(i);
    } else {
      const int i = k - mn_;
      wv(i) += u(p);
      S(p) = X_(i) - XU_(i);
    }
  }
  return nact_ > 0 ? Next::SolveActive : Next::SolveFree;
}

// Move x onto the active constraints: s = R^-T s, x = x + Z(:,1..NACT) s,
// and the same change applied to the gradient residual.
ActiveSetSolver::Next ActiveSetSolver::solve_active() {
  for (int i = 1; i <= nact_; ++i) {
    double sum = 0.0;
    for (int j = 1; j < i; ++j) sum += R(j, i) * S(j);
    S(i) = (S(i) - sum) / R(i, i);
  }
  if (lql_) {
    for (int i = 1; i <= n_; ++i) {
      double delta = 0.0;
      for (int p = 1; p <= nact_; ++p) delta += Z(i, p) * S(p);
      X_(i) += delta;
      for (int j = 1; j <= n_; ++j) wv(j) += C_(j, i) * delta;
    }
  } else {
    for (int i = 1; i <= n_; ++i) {
      double delta = 0.0;
      for (int p = 1; p <= nact_; ++p) delta += Z(i, p) * S(p);
      X_(i) += delta;
      W_(iwd_ + i) = delta;
    }
    // R delta in place (row i needs delta(i..N) only), then r += R' (R delta).
    for (int i = 1; i <= n_; ++i) {
      double t = 0.0;
      for (int j = i; j <= n_; ++j) t += C_(i, j) * W_(iwd_ + j);
      W_(iwd_ + i) = t;
    }
    for (int i = 1; i <= n_; ++i) {
      double t = 0.0;
      for (int j = 1; j <= i; ++j) t += C_(j, i) * W_(iwd_ + j);
      wv(i) += t;
    }
  }
  return Next::SolveFree;
}

// Remove the remaining gradient residual in the free directions, update the
// multipliers, and drop an inequality whose multiplier became negative.
ActiveSetSolver::Next ActiveSetSolver::solve_free() {
  for (int p = 1; p <= n_; ++p) {
    double sum = 0.0;
    for (int i = 1; i <= n_; ++i) sum += Z(i, p) * wv(i);
    S(p) = sum;
  }
  if (nact_ < n_) {
    // The residual r is no longer needed: its place collects the step.
    for (int i = 1; i <= n_; ++i) wv(i) = 0.0;
    for (int p = nact_ + 1; p <= n_; ++p) {
      const double sp = S(p);
      for (int i = 1; i <= n_; ++i) wv(i) += Z(i, p) * sp;
    }
    for (int i = 1; i <= n_; ++i) X_(i) -= wv(i);
  }
  if (nact_ > 0) {
    back_substitute();
    for (int p = 1; p <= nact_; ++p) u(p) += wv(p);
  }
  magnitude();
  if (iflag_ == itref_) return Next::Residuals;
  for (int p = 1; p <= nact_; ++p) {
    if (iact_(p) > me_ && u(p) < 0.0) {
      drop(p, nact_);
      return Next::Residuals;
    }
  }
  return Next::Search;
}

// v = R^-1 s(1..NACT) into the v partition.
void ActiveSetSolver::back_substitute() {
  for (int i = nact_; i >= 1; --i) {
    double sum = 0.0;
    for (int j = i + 1; j <= nact_; ++j) sum += R(i, j) * wv(j);
    wv(i) = (S(i) - sum) / R(i, i);
  }
}

// The magnitude of the current x, kept as a running estimate; returns the
// value of this pass.
double ActiveSetSolver::magnitude() {
  double sum = 0.0;
  if (lql_) {
    // vfact_ stays 1 when C is factorised here: the same sums without it.
    for (int i = 1; i <= n_; ++i) sum += std::fabs(X_(i)) * (std::fabs(D_(i)) + std::fabs(C_(i, i) * X_(i)));
    xmag_ = std::max(xmag_, sum);
    return sum;
  }
  for (int i = 1; i <= n_; ++i) {
    sum += std::fabs(X_(i)) * vfact_ * (std::fabs(D_(i)) + std::fabs(C_(i, i) * X_(i)));
    if (sum >= kScaleThreshold) {
      vfact_ = kScale * vfact_;
      sum = kScale * sum;
      xmag_ = kScale * xmag_;
    }
  }
  xmag_ = std::max(xmag_, sum);
  return sum;
}

// Twice the increase of the objective since the saved point must stand out
// from its rounding error.
bool ActiveSetSolver::objective_increases() {
  double fdiff = 0.0, fdiffa = 0.0;
  if (!lql_) {
    for (int i = 1; i <= n_; ++i) {
      double t = 0.0;
      for (int j = i; j <= n_; ++j) t += C_(i, j) * (W_(iwx_ + j) + X_(j));
      W_(iwd_ + i) = t;
    }
  }
  for (int i = 1; i <= n_; ++i) {
    double sum = 2.0 * D_(i);
    double sumx = std::fabs(sum);
    if (lql_) {
      for (int j = 1; j <= n_; ++j) {
        const double t = C_(i, j) * (W_(iwx_ + j) + X_(j));
        sum += t;
        sumx += std::fabs(t);
      }
    } else {
      for (int j = 1; j <= i; ++j) {
        const double t = C_(j, i) * W_(iwd_ + j);
        sum += t;
        sumx += std::fabs(t);
      }
    }
    const double dx = X_(i) - W_(iwx_ + i);
    fdiff += sum * dx;
    fdiffa += sumx * std::fabs(dx);
  }
  const double sum = fdiffa + fdiff;
  if (sum <= fdiffa) return false;
  const double temp = fdiffa + kRounding * fdiff;
  return temp > sum;
}

// The most violated constraint: knext_ (0 when none stands out from
// rounding) and its residual res_.
void ActiveSetSolver::pick_violated() {
  double cvmax = 0.0;
  knext_ = 0;
  allowed_ = kInfinity;
  // The scaled size of the point, formed at the first candidate row.
  double ynorm = -1.0;
  for (int k = 1; k <= m_; ++k) {
    const double f = flag(k);
    if (f <= 0.0) continue;
    double sum = -cb_(k);
    for (int i = 1; i <= n_; ++i) sum += X_(i) * A_(k, i);
    double sumx = -sum * f;
    if (k <= me_) sumx = std::fabs(sumx);
    if (!(sumx > cvmax)) continue;
    // A residual within rounding of the row's terms is no violation: a row
    // through a point where other constraints meet keeps such a residual,
    // and taking it in would treat that noise as a constraint to meet.  It
    // must stand out from the rounding of the row's own terms (it changes
    // their sum, and by more than its own half) and exceed one unit in the
    // last place of the rounding of the whole point: the unknowns of a row
    // that are zero to rounding carry the noise of the others, and a point
    // that is zero to rounding (a load held by reactions) the noise of the
    // load, both measured in the scaled unknowns, so that the units of the
    // unknowns do not change what is rounding.  Anything above both is a
    // violation, however small: a row with small coefficients on the
    // unknowns it leaves free places them by a residual of 1e-13 of its
    // terms, and a pin row unmet by ten units in the last place moves them
    // by 1e-5.
    if (ynorm < 0.0) {
      ynorm = 0.0;
      for (int i = 1; i <= n_; ++i) ynorm = std::max(ynorm, std::fabs(X_(i)) * scale(i));
    }
    const QlScaledNorms norms = row_norms(k);
    const double rounding = ql_rounding_scale(cb_(k), norms.sum, norms.length, ynorm, ysize_);
    const double allowed = allowance(k, rounding);
    if (!(std::fabs(sum) > allowed)) continue;
    if (!clearly_violated(sum, rounding, ynorm, norms.sum)) {
      // The magnitude of the row's terms (the same products as the
      // residual's).
      double terms = std::fabs(cb_(k));
      for (int i = 1; i <= n_; ++i) terms += std::fabs(X_(i) * A_(k, i));
      if (!stands_out(sum, terms)) continue;
      if (!(std::fabs(sum) > kEps * rounding) && !(std::fabs(sum) > kEps * rounding_off_pins(k, ynorm))) continue;
    }
    cvmax = sumx;
    res_ = sum;
    knext_ = k;
    allowed_ = measure_ == Measure::Judging ? allowed : kInfinity;
  }
  for (int i = 1; i <= n_; ++i) {
    if (flag(m_ + i) <= 0.0) continue;
    double sum = XL_(i) - X_(i);
    if (sum == 0.0) continue;
    bool lower = true;
    if (sum < 0.0) {
      sum = X_(i) - XU_(i);
      lower = false;
    }
    if (!(sum > cvmax)) continue;
    // A bound's residual is one subtraction of the limit and the unknown:
    // whatever stands out from the rounding of those two is a violation.
    // Neither the rounding of the whole point nor the error the refinement
    // pass measured excuses it: an unknown pinned by XL = XU among unknowns
    // forty times larger, left off its pin by eighty units in the last
    // place as rounding of the point, moved the unknowns that rows with
    // coefficients of 1e-9 place by 3e-5; and a pin whose lower bound the
    // refinement pass dropped for its multiplier's sign, left off its upper
    // bound as within that error, was a point that missed stationarity.
    const double limit = lower ? XL_(i) : XU_(i);
    if (!stands_out(sum, std::fabs(limit) + std::fabs(X_(i)))) continue;
    cvmax = sum;
    res_ = -sum;
    knext_ = lower ? m_ + i : mn_ + i;
    allowed_ = kInfinity;
  }
}

// The rounding scale of general row K at a point of scaled size YNORM, its
// unknowns that sit exactly on an active bound left out: such an unknown
// is one subtraction from its limit, and carries none of the rounding of
// the point.  A row with a coefficient of 0.6 on a pinned unknown and one
// of 3e-10 on the free unknown it places, beside an unknown of thirty
// times the size that it does not hold, misses by 7e-17 of the rounding
// of the whole point and by 7e-15 of its own terms; left out as rounding,
// it left the free unknown 1.4e-5 of the point from its place.
double ActiveSetSolver::rounding_off_pins(int k, double ynorm) const {
  double sum = 0.0, squares = 0.0;
  for (int i = 1; i <= n_; ++i) {
    const double a = A_(k, i);
    if (a == 0.0) continue;
    if (flag(m_ + i) < 0.0 && (X_(i) == XL_(i) || X_(i) == XU_(i))) continue;
    const double t = std::fabs(a) / scale(i);
    sum += t;
    squares += t * t;
  }
  return ql_rounding_scale(cb_(k), sum, std::min(std::sqrt(squares), sum), ynorm, ysize_);
}

// The residual by which general row K, of rounding scale ROUNDING, may miss
// in the search: the fraction of that scale the error of the point allows,
// and, right after the error was measured, no more than the margin of the
// check times the change of the row's own residual in the refinement pass.
// The error of the point is the largest of its unknowns; a row through the
// others alone (an unknown pinned exactly, the rows that place an unknown
// by a small coefficient moving it by 1e-6) never moved that much, and a
// miss of 1e-10 of its terms is no error of the point but a row the
// active rows cannot meet.
double ActiveSetSolver::allowance(int k, double rounding) const {
  const double fraction = search_fraction_ * rounding;
  if (measure_ != Measure::Judging) return fraction;
  double move = 0.0;
  for (int i = 1; i <= n_; ++i) move += std::fabs(A_(k, i) * (X_(i) - W_(iwx_ + i)));
  return std::min(fraction, QL_CHECK_ROW_MARGIN * move);
}

// Row K with residual RESIDUAL at the current point is met to the rounding
// of the point (its rounding scale in the scaled unknowns).
bool ActiveSetSolver::row_within_rounding(int k, double residual) const {
  double ynorm = 0.0;
  for (int i = 1; i <= n_; ++i) ynorm = std::max(ynorm, std::fabs(X_(i)) * scale(i));
  if (k > m_) {
    const int i = k <= mn_ ? k - m_ : k - mn_;
    const double norm = 1.0 / scale(i);
    return row_negligible(residual, ql_rounding_scale(constant_of(k), norm, norm, ynorm, ysize_));
  }
  const QlScaledNorms norms = row_norms(k);
  double terms = std::fabs(cb_(k));
  for (int i = 1; i <= n_; ++i) terms += std::fabs(A_(k, i) * X_(i));
  return row_negligible(residual, std::min(terms, ql_rounding_scale(cb_(k), norms.sum, norms.length, ynorm, ysize_))) &&
         !(std::fabs(residual) > allowed_);
}

// The most violated constraint, the objective check, and the test whether
// the new normal depends on the active ones.
ActiveSetSolver::Next ActiveSetSolver::search() {
  pick_violated();
  // After the refinement pass a row that stands out from the rounding of
  // one evaluation may still be within the error the pass measured: the
  // error is measured now, before the point the pass started from is
  // overwritten, and the rows judged once more.
  if (knext_ != 0 && measure_ == Measure::Saved) {
    measure_noise();
    measure_ = Measure::Judging;
    if (search_fraction_ > 0.0) pick_violated();
    measure_ = Measure::None;
  }

  // Whatever stands out from rounding is a violation, however small the
  // problem: a fixed floor would leave the rows of a problem whose point is
  // small (a twist of 1e-6 holding an axial strain of 1e-17 at 0) violated
  // by many times their rounding.
  info_ = QL_CORE_SOLVED;
  if (knext_ == 0) return Next::Refine;

  ++jfinc_;
  if (jfinc_ == kCheckEvery) {
    if (!objective_increases()) {
      info_ = QL_CORE_ACCURACY;
      return Next::Refine;
    }
    jfinc_ = 0;
  }
  if (jfinc_ == 0)
    for (int i = 1; i <= n_; ++i) W_(iwx_ + i) = X_(i);

  ++iterc_;
  if (iterc_ > maxit_) {
    info_ = QL_CORE_TOO_MANY_ITERATIONS;
    return Next::Return;
  }

  form_new_normal();
  parnew_ = 0.0;
  if (nact_ < n_) rotate_s(n_);

  // Dependence tests.
  if (nact_ == n_) return Next::Dependent;
  if (nact_ == 0) return Next::Step;
  span_dependent_ = in_active_span();
  if (span_dependent_) return Next::Dependent;
  return independent_by_significance() ? Next::Step : Next::Dependent;
}

// The significance tests of a new normal against the active normals: its
// part along the next column of Z, and then each of its components after
// the active normals' share, must stand out from the rounding of their
// terms.  Overwrites the v partition with the coefficients of the normal
// in terms of the active normals.
bool ActiveSetSolver::independent_by_significance() {
  double suma = 0.0, sumb = 0.0, sumc = 0.0;
  for (int i = 1; i <= n_; ++i) {
    const double zi = Z(i, nact_ + 1);
    const double ni = new_normal(i);
    suma += ni * zi;
    sumb += std::fabs(ni * zi);
    sumc += zi * zi;
  }
  if (!significant(suma, sumb) || !(sumb > eps_)) return false;
  sumc = std::sqrt(sumc);
  if (knext_ <= m_) sumc = sumc / std::fabs(flag(knext_));
  if (significant(suma, sumc)) return true;
  return independent_by_components(false);
}

// Component test: the part of the new normal that the active normals do
// not explain (the normal less the active normals times its coefficients
// in their terms) must stand out from the rounding of its terms in some
// component.  For a general row that part counts where it exceeds the
// tolerance of the core with its sign; with FREE_ONLY, only in an unknown
// no active constraint holds, where it is the row's own coefficient, in
// magnitude.  Overwrites the v partition with those coefficients.
bool ActiveSetSolver::independent_by_components(bool free_only) {
  back_substitute();
  const bool general = knext_ <= m_;
  int bound_var = 0;
  double bound_sign = 1.0;
  if (!general) {
    bound_var = knext_ - m_;
    if (bound_var > n_) {
      bound_var -= n_;
      bound_sign = -1.0;
    }
  }
  for (int i = 1; i <= n_; ++i) {
    double e = general ? A_(knext_, i) : (i == bound_var ? bound_sign : 0.0);
    double ebar = std::fabs(e);
    bool held = false;
    for (int p = 1; p <= nact_; ++p) {
      const int kk = iact_(p);
      double t = 0.0;
      if (kk <= m_) {
        t = wv(p) * A_(kk, i);
        held = held || A_(kk, i) != 0.0;
      } else if (kk <= mn_) {
        if (kk - m_ == i) t = wv(p);
        held = held || kk - m_ == i;
      } else {
        if (kk - mn_ == i) t = -wv(p);
        held = held || kk - mn_ == i;
      }
      e -= t;
      ebar += std::fabs(t);
    }
    if (free_only && (!general || held || !(std::fabs(e) > eps_))) continue;
    if (!free_only && general && !(e > eps_)) continue;
    if (significant(e, ebar)) return true;
  }
  return false;
}

// Place the normal of constraint knext_ in the v partition and form
// s = Z' n behind the active columns of R.
void ActiveSetSolver::form_new_normal() {
  iws_ = iwr_ + (nact_ + nact_ * nact_) / 2;
  if (knext_ <= m_) {
    int nonzero = 0;
    for (int i = 1; i <= n_; ++i) {
      wv(i) = A_(knext_, i);
      if (wv(i) != 0.0) ++nonzero;
    }
    if (2 * nonzero <= n_) {
      // A sparse row (the interface rows have two entries): only the rows
      // of Z at its non-zero entries contribute; with half of its entries
      // zero or more, that saves more than the sums by columns gain.  Each s(p) still sums its
      // terms over ascending i from zero; the terms left out are zeros
      // (Z is finite), which do not change a sum that starts at +0.
      for (int p = 1; p <= n_; ++p) S(p) = 0.0;
      for (int i = 1; i <= n_; ++i) {
        const double ai = wv(i);
        if (ai == 0.0) continue;
        for (int p = 1; p <= n_; ++p) S(p) += Z(i, p) * ai;
      }
      return;
    }
    for (int p = 1; p <= n_; ++p) {
      double sum = 0.0;
      for (int i = 1; i <= n_; ++i) sum += Z(i, p) * wv(i);
      S(p) = sum;
    }
    return;
  }
  for (int i = 1; i <= n_; ++i) wv(i) = 0.0;
  if (knext_ <= mn_) {
    const int i = knext_ - m_;
    wv(i) = 1.0;
    for (int p = 1; p <= n_; ++p) S(p) = Z(i, p);
  } else {
    const int i = knext_ - mn_;
    wv(i) = -1.0;
    for (int p = 1; p <= n_; ++p) S(p) = -Z(i, p);
  }
}

// Rotations that zero s(nu), s(nu-1), ..., s(NACT+2) into s(NACT+1),
// applied to the neighbouring columns of Z.
void ActiveSetSolver::rotate_s(int nu) {
  for (int p = nu; p >= nact_ + 2; --p) {
    if (S(p) == 0.0) continue;
    const Rotation rot = make_rotation(S(p - 1), S(p));
    S(p - 1) = rot.h;
    S(p) = 0.0;
    for (int i = 1; i <= n_; ++i) {
      const double za = Z(i, p - 1);
      const double zb = Z(i, p);
      Z(i, p - 1) = rot.gamma * za + rot.sigma * zb;
      Z(i, p) = rot.gamma * zb - rot.sigma * za;
    }
  }
}

// The active inequality (or bound) that limits the step: among positions
// whose multiplier would decrease, the smallest |u/v|, the first on a tie.
// Returns its position (0 when there is none) and sets ratio = u/v.  With
// significant_only, a coefficient v(p) that is rounding noise of the back
// substitution does not count: a normal that depends on the active normals
// leaves exact zeros there, and their noise would drop a constraint the new
// normal does not depend on, with a ratio of the order of 1e16.
int ActiveSetSolver::choose_drop(double& ratio, bool significant_only) const {
  int kdrop = 0;
  for (int p = 1; p <= nact_; ++p) {
    if (iact_(p) <= me_) continue;
    if (!(res_ * wv(p) < 0.0)) continue;
    if (significant_only && !coefficient_significant(p)) continue;
    const double temp = u(p) / wv(p);
    if (kdrop == 0 || std::fabs(temp) < std::fabs(ratio)) {
      kdrop = p;
      ratio = temp;
    }
  }
  return kdrop;
}

// Component i of the normal of the constraint being added.
double ActiveSetSolver::new_normal(int i) const {
  if (knext_ <= m_) return A_(knext_, i);
  if (knext_ <= mn_) return i == knext_ - m_ ? 1.0 : 0.0;
  return i == knext_ - mn_ ? -1.0 : 0.0;
}

// The rounding scale of z'n for a column z of Z: every entry of a column
// carries rounding of the order of the whole column after the rotations,
// so the reference is sum |z(i)| times max |n(i)|.
double ActiveSetSolver::product_scale(int column) const {
  double zsum = 0.0, nmax = 0.0;
  for (int i = 1; i <= n_; ++i) {
    zsum += std::fabs(Z(i, column));
    nmax = std::max(nmax, std::fabs(new_normal(i)));
  }
  return zsum * nmax;
}

// v(p) = (s(p) - sum R(p,j) v(j)) / R(p,p) is more than rounding noise of
// its numerator, s(p) being Z(.,p)'n.
bool ActiveSetSolver::coefficient_significant(int p) const {
  double scale = product_scale(p);
  double sum = 0.0;
  for (int j = p + 1; j <= nact_; ++j) {
    const double t = R(p, j) * wv(j);
    sum += t;
    scale += std::fabs(t);
  }
  return !negligible(S(p) - sum, scale);
}

// The new normal lies in the span of the active normals to rounding: its
// part s(NACT+1) outside that span is negligible against the whole of
// s = Z'n (the rotations keep its length), or against the length of the
// normal in the scaled unknowns if that is less.  The significance tests
// alone take noise of a few units in the last place of the terms for a
// genuine part, and the step would then divide by that noise.  The length
// of s is that in the metric of C with the diagonal shift: an unknown held
// by nothing but the shift (a wire laid straight between two contacts)
// makes every normal through it longer by the inverse square root of the
// shift, in units in which the shift is tiny, and a genuine part of the
// size of the contacts' own scale would look like rounding of that length.
bool ActiveSetSolver::in_active_span() const {
  double norm2 = 0.0;
  for (int p = 1; p <= nact_ + 1; ++p) norm2 += S(p) * S(p);
  double scaled = 0.0;
  if (knext_ <= m_) {
    scaled = row_norms(knext_).length;
  } else {
    scaled = 1.0 / scale(knext_ <= mn_ ? knext_ - m_ : knext_ - mn_);
  }
  return negligible(S(nact_ + 1), std::min(std::sqrt(norm2), scaled));
}

void ActiveSetSolver::revise_multipliers(double mu) {
  for (int p = 1; p <= nact_; ++p) {
    u(p) -= mu * wv(p);
    if (iact_(p) > me_) u(p) = std::max(0.0, u(p));
  }
}

// The new normal depends on the active normals: drop the active constraint
// that limits the multipliers, or give up when none can be dropped.
ActiveSetSolver::Next ActiveSetSolver::dependent() {
  // A general row that depends on the active rows and misses by no more
  // than the rounding of the point is met as far as the point can meet it:
  // it is left out for the rest of the solve (the check judges it), never
  // exchanged for an active constraint nor reported as inconsistent for its
  // noise.  At a vertex where a fourth row passes through the point of
  // three (met there to 1e-17), the solve leaves that row missed by 5e-15
  // of its terms; exchanged for an active row it nearly parallels, it made
  // the multipliers 1e11 and left the row it replaced violated by 1e-7.
  if (knext_ <= m_ && row_within_rounding(knext_, res_)) {
    flag_of(knext_) = 0.0;
    return Next::Search;
  }
  back_substitute();
  double ratio = 0.0;
  const int kdrop = choose_drop(ratio, true);
  if (kdrop == 0) {
    // The same for a bound that misses by no more than the rounding of the
    // point and cannot be met by dropping an active constraint.
    if (knext_ > m_ && row_within_rounding(knext_, res_)) {
      flag_of(knext_) = 0.0;
      return Next::Search;
    }
    // A normal whose part outside the active span is small against its
    // length but stands out from the rounding of its own terms (a row with
    // a coefficient of 1e-12 on the one unknown the active rows leave
    // free) is independent: stepping to it places that unknown.  Only a
    // coefficient on an unknown no active constraint holds counts, never
    // the product of the normal with the next column of Z nor a component
    // left over by the back substitution: where the active rows hold every
    // unknown the row holds, both are the rounding of the rotations and of
    // the coefficients (1e-14 of the column, 6e-11 of the terms with
    // coefficients of 1e-8), and the step would divide by it (an unknown
    // no row holds moved to 5e4, multipliers of 1e23).
    if (span_dependent_ && independent_by_components(true)) {
      span_dependent_ = false;
      return Next::Step;
    }
    info_ = -knext_;
    return Next::Refine;
  }
  parnew_ = ratio;
  revise_multipliers(ratio);
  drop_during_step(kdrop);
  after_dependent_drop_ = true;
  return Next::Step;
}

// Step towards the new constraint; add it, or drop the constraint that
// blocks the step and try again.
ActiveSetSolver::Next ActiveSetSolver::step() {
  // A zero denominator means the normal lies in the span of the active
  // normals after all; right after a drop for a dependent normal, zero to
  // rounding counts (the drop may not have removed the dependence).
  const double sy = S(nact_ + 1);
  const bool after_dependent_drop = after_dependent_drop_;
  after_dependent_drop_ = false;
  if (sy == 0.0 || (after_dependent_drop && in_active_span())) return Next::Dependent;
  double stp = -res_ / sy;
  double parinc = stp / sy;
  if (!std::isfinite(stp) || !std::isfinite(parinc)) return Next::Dependent;
  int kdrop = 0;
  double ratio = 0.0;
  if (nact_ > 0) {
    back_substitute();
    kdrop = choose_drop(ratio, false);
    if (kdrop != 0) {
      const double theta = 1.0 - ratio / parinc;
      if (theta <= 0.0) {
        kdrop = 0;
      } else {
        stp = ratio * sy;
        parinc = ratio;
        res_ = theta * res_;
      }
    }
  }
  for (int i = 1; i <= n_; ++i) X_(i) += stp * Z(i, nact_ + 1);
  parnew_ += parinc;
  if (nact_ >= 1) revise_multipliers(parinc);
  if (kdrop != 0) {
    drop_during_step(kdrop);
    return Next::Step;
  }

  ++nact_;
  u(nact_) = parnew_;
  iact_(nact_) = knext_;
  flag_of(knext_) = -flag_of(knext_);

  const double sum = magnitude();
  if (sum < kRestartRatio * xmag_) return Next::Start;
  return itref_ > 0 ? Next::Residuals : Next::Search;
}

// Drop active position p; columns p+1 .. last_column of R are kept
// consistent (last_column = NACT + 1 carries the s vector along).
void ActiveSetSolver::drop(int p, int last_column) {
  flag_of(iact_(p)) = -flag_of(iact_(p));
  for (int q = p; q < nact_; ++q) {
    const Rotation rot = make_rotation(R(q, q + 1), R(q + 1, q + 1));
    for (int i = 1; i < q; ++i) R(i, q) = R(i, q + 1);
    R(q, q) = rot.h;
    for (int j = q + 2; j <= last_column; ++j) {
      const double ra = R(q, j);
      const double rb = R(q + 1, j);
      R(q, j) = rot.gamma * ra + rot.sigma * rb;
      R(q + 1, j) = rot.gamma * rb - rot.sigma * ra;
    }
    for (int i = 1; i <= n_; ++i) {
      const double za = Z(i, q);
      const double zb = Z(i, q + 1);
      Z(i, q) = rot.gamma * za + rot.sigma * zb;
      Z(i, q + 1) = rot.gamma * zb - rot.sigma * za;
    }
    iact_(q) = iact_(q + 1);
    u(q) = u(q + 1);
  }
  --nact_;
}

// Drop during a step: the s vector behind R moves down with the columns and
// its surplus component is rotated away.
void ActiveSetSolver::drop_during_step(int p) {
  const int old_nact = nact_;
  drop(p, old_nact + 1);
  const int nu = std::min(n_, old_nact + 1);
  const int old_iws = iws_;
  iws_ = iwr_ + (nact_ + nact_ * nact_) / 2;
  for (int i = 1; i <= nu; ++i) W_(iws_ + i) = W_(old_iws + i);
  rotate_s(nu);
}

// The move of the first refinement pass against the point it started from
// (kept in the X partition), both in the scaled unknowns: the error of the
// solve, relative to the point.
void ActiveSetSolver::measure_noise() {
  const double* x = &X_(1);
  const double* before = &W_(iwx_ + 1);
  const double* s = &scale(1);
  double move = 0.0, size = 0.0;
  for (int i = 0; i < n_; ++i) {
    move = std::max(move, std::fabs(x[i] - before[i]) * s[i]);
    size = std::max(size, std::fabs(x[i]) * s[i]);
  }
  noise_ = size > 0.0 && std::isfinite(move) ? move / size : 0.0;
  row_fraction_ = ql_row_fraction(noise_);
  search_fraction_ = std::min(1e-6, QL_CHECK_ROW_MARGIN * noise_);
  measure_ = Measure::None;
}

// One pass of iterative refinement on the final active set, then return;
// a further pass (a few at most) while the check of the point would refuse
// an active constraint as unmet, or while the multipliers leave an
// unknown's stationarity unmet against its own terms (stationary).  A
// pass reduces the error of the point by
// the relative accuracy of the solve, which is that of the conditioning of
// the reduced system: an unknown whose own stiffness is a tiny fraction of
// the contacts that hold it (a wire laid almost straight) leaves its rows
// unmet by many times their rounding after one pass, in units in which the
// diagonal shift does not stiffen it.
ActiveSetSolver::Next ActiveSetSolver::refine() {
  ++itref_;
  jfinc_ = -1;
  if (itref_ == 1) {
    // The error of the point is measured on a solved point only: a row
    // found inconsistent with the active rows stays so after the pass
    // unless it is met, never excused by the move the pass makes on an
    // active set that cannot meet it (a row left missed by 6e-10 of its
    // terms, three rows on two free unknowns).
    if (info_ == QL_CORE_SOLVED) measure_ = Measure::Pending;
    return Next::Residuals;
  }
  const bool met = info_ != QL_CORE_SOLVED || (active_constraints_met() && stationary());
  if (!met && further_ < kFurtherPasses) {
    ++further_;
    itref_ = 1;
    return Next::Residuals;
  }
  // Active constraints left unmet by the rounding of one evaluation are
  // judged by the check against the error of the point.
  if (!met && measure_ == Measure::Saved) measure_noise();
  return Next::Return;
}

// Every unknown's stationarity, D(i) + (C x)(i) less the multipliers
// times the active normals' components i, is met to the tolerance of the
// check against that unknown's own terms.  One pass leaves the
// multipliers of rows whose small coefficients place free unknowns (1e9 ..
// 1e16, on unknowns pinned by other rows) wrong by up to 2 % of
// themselves: the pass solves for them in the metric of the whole point,
// whose rounding is that of the pinned unknowns' terms of 1e10, and a free
// unknown with terms of 10 then misses stationarity by 4e-8 .. 1e-5 of
// them.  Each further pass, its residuals formed unknown by unknown,
// reduces that miss by the relative accuracy of the solve.  Without active
// constraints there are no multipliers to correct, and the unconstrained
// minimiser keeps its one pass.  The residual and its terms are formed in
// the v partition and the s vector, which the next pass forms anew.
bool ActiveSetSolver::stationary() {
  if (nact_ == 0) return true;
  // Only a row that places an unknown with leverage, a coefficient of less
  // than 1e-3 of its largest in the scaled unknowns, has multipliers that
  // dwarf the forces at that unknown; an active set without one keeps the
  // one pass, and the residual is not formed again.
  bool lever = false;
  for (int p = 1; p <= nact_ && !lever; ++p) {
    const int k = iact_(p);
    if (k > m_) continue;
    const QlScaledNorms norms = row_norms(k);
    lever = norms.largest > kLeverageSpan * norms.smallest;
  }
  if (!lever) return true;
  const double tol = ql_optimality_tolerances(n_, 0.0).stationarity;
  iws_ = iww_ - n_;
  for (int i = 1; i <= n_; ++i) {
    wv(i) = D_(i);
    S(i) = std::fabs(D_(i));
  }
  if (lql_) {
    for (int j = 1; j <= n_; ++j) {
      const double xj = X_(j);
      for (int i = 1; i <= n_; ++i) {
        const double t = C_(i, j) * xj;
        wv(i) += t;
        S(i) += std::fabs(t);
      }
    }
  } else {
    // C = R'R with R in the upper triangle of C: the terms of R'(R x).
    for (int i = 1; i <= n_; ++i) {
      double t = 0.0;
      for (int j = i; j <= n_; ++j) t += C_(i, j) * X_(j);
      W_(iwd_ + i) = t;
    }
    for (int i = 1; i <= n_; ++i)
      for (int j = 1; j <= i; ++j) {
        const double t = C_(j, i) * W_(iwd_ + j);
        wv(i) += t;
        S(i) += std::fabs(t);
      }
  }
  for (int p = 1; p <= nact_; ++p) {
    const int k = iact_(p);
    if (k <= m_) {
      for (int i = 1; i <= n_; ++i) {
        const double t = u(p) * A_(k, i);
        wv(i) -= t;
        S(i) += std::fabs(t);
      }
    } else {
      const int i = k <= mn_ ? k - m_ : k - mn_;
      wv(i) += k <= mn_ ? -u(p) : u(p);
      S(i) += std::fabs(u(p));
    }
  }
  for (int i = 1; i <= n_; ++i)
    if (std::fabs(wv(i)) > tol * S(i)) return false;
  return true;
}

// The active constraints at the current point as the check of QL judges
// them (ql_optimality_miss): an equality met to its rounding scale, an
// inequality with a multiplier either met or with a force that is rounding
// of the forces of the check.
bool ActiveSetSolver::active_constraints_met() const {
  // Held to the fraction of its rounding scale by which a row outside the
  // active set may miss, whatever error the first pass measured: each
  // further pass also reduces what is left of stationarity.
  QlTolerances tol = ql_optimality_tolerances(n_, 0.0);
  tol.row = std::max(tol.stationarity, QL_CORE_NEGLIGIBLE * (1.0 + 1e-6));
  double ynorm = 0.0;
  for (int i = 1; i <= n_; ++i) ynorm = std::max(ynorm, std::fabs(X_(i)) * scale(i));
  const auto unknown = [&](int k) { return k <= mn_ ? k - m_ : k - mn_; };
  const auto force_norm = [&](int k) {
    return k <= m_ ? row_norms(k).largest : 1.0 / scale(unknown(k));
  };
  double usum = 0.0;
  for (int p = 1; p <= nact_; ++p) usum += std::fabs(u(p)) * force_norm(iact_(p));
  const double cnorm = W_(iwscale_ + n_ + 1);
  const double forces = cnorm * ynorm + dnorm_ + usum;
  const double size = cnorm > 0.0 ? (dnorm_ + usum) / cnorm : 0.0;
  if (!std::isfinite(forces)) return true;
  for (int p = 1; p <= nact_; ++p) {
    const int k = iact_(p);
    if (k > me_ && u(p) == 0.0) continue;
    double r = 0.0, scale_k = 0.0;
    if (k <= m_) {
      r = -cb_(k);
      for (int i = 1; i <= n_; ++i) r += A_(k, i) * X_(i);
      const QlScaledNorms norms = row_norms(k);
      scale_k = ql_rounding_scale(cb_(k), norms.sum, norms.length, ynorm, size);
    } else {
      const int i = unknown(k);
      const double limit = k <= mn_ ? XL_(i) : XU_(i);
      r = X_(i) - limit;
      scale_k = ql_rounding_scale(limit, 1.0 / scale(i), 1.0 / scale(i), ynorm, size);
    }
    if (!(std::fabs(r) > tol.row * scale_k)) continue;
    if (k <= me_ || std::fabs(u(p)) * force_norm(k) > tol.stationarity * forces) return false;
  }
  return true;
}

}  // namespace

int ql_core_scales_at(int NMAX, int M, int N) {
  return NMAX + NMAX * NMAX + (NMAX * (NMAX + 3)) / 2 + 3 * NMAX + M + N;
}

void QL_CORE(int N, int M, int ME, int MMAX, int MN, int MNN, int NMAX, bool LQL,
             std::span<const double> A, std::span<const double> CB, std::span<const double> D,
             std::span<double> C, std::span<const double> XL, std::span<const double> XU,
             std::span<double> X, int& NACT, std::span<int> IACT, int MAXIT, double VSMALL,
             int& INFO, double& DIAG, std::span<double> W, int LW) {
  QL_CORE(N, M, ME, MMAX, MN, MNN, NMAX, LQL, A, CB, D, C, XL, XU, X, NACT, IACT, MAXIT, VSMALL, INFO, DIAG, W, LW,
          {});
}

void QL_CORE(int N, int M, int ME, int MMAX, int MN, int MNN, int NMAX, bool LQL,
             std::span<const double> A, std::span<const double> CB, std::span<const double> D,
             std::span<double> C, std::span<const double> XL, std::span<const double> XU,
             std::span<double> X, int& NACT, std::span<int> IACT, int MAXIT, double VSMALL,
             int& INFO, double& DIAG, std::span<double> W, int LW, std::span<QlScaledNorms> ROWNORMS) {
  (void)MNN;
  INFO = QL_CORE_SOLVED;
  DIAG = 0.0;
  ActiveSetSolver solver(N, M, ME, MMAX, MN, NMAX, LQL, A, CB, D, C, C, XL, XU, X, NACT, IACT, MAXIT, VSMALL,
                         INFO, DIAG, W.first(static_cast<std::size_t>(LW)));
  solver.run(ROWNORMS);
}

void QL_CORE_PREPARE(int N, int M, int ME, int MMAX, int MN, int NMAX, bool LQL, std::span<const double> A,
                     std::span<const double> CB, std::span<double> C, double VSMALL, int& INFO, double& DIAG,
                     std::span<double> W, int LW) {
  INFO = QL_CORE_SOLVED;
  DIAG = 0.0;
  int nact = 0;
  // The steps before the iteration read neither D, the bounds, X nor the
  // active list.
  ActiveSetSolver solver(N, M, ME, MMAX, MN, NMAX, LQL, A, CB, {}, C, C, {}, {}, {}, nact, {}, 0, VSMALL,
                         INFO, DIAG, W.first(static_cast<std::size_t>(LW)));
  solver.prepare();
}

void QL_CORE_SOLVE_PREPARED(int N, int M, int ME, int MMAX, int MN, int NMAX, bool LQL, std::span<const double> A,
                            std::span<const double> CB, std::span<const double> D, std::span<const double> C,
                            std::span<const double> XL, std::span<const double> XU,
                            std::span<const QlScaledNorms> ROWNORMS, std::span<double> X, int& NACT,
                            std::span<int> IACT, int MAXIT, double VSMALL, int& INFO, double DIAG,
                            std::span<double> W, int LW) {
  INFO = QL_CORE_SOLVED;
  double diag = DIAG;
  // C already carries the shift: the iteration only reads it.
  ActiveSetSolver solver(N, M, ME, MMAX, MN, NMAX, LQL, A, CB, D, C, {}, XL, XU, X, NACT, IACT, MAXIT, VSMALL, INFO,
                         diag, W.first(static_cast<std::size_t>(LW)));
  solver.row_norms_ = ROWNORMS;
  solver.iterate(false);
}

int ql_core_prepared_size(int NMAX, int M, int N) { return ql_core_scales_at(NMAX, M, N) + N + 1; }

// The views below leave their indices unchecked for the reason given in
// the solver: the core calls them in its search for every candidate row.
namespace {

// An unknown whose square scale is below this fraction of what a row ties
// it to has no stiffness of its own (ql_active_set.h).
constexpr double kOwnStiffness = 1e-6;

// Raises the square scales SQ of the unknowns of row K of A that have no
// stiffness of their own to what the row ties them to; true when one was
// raised.
bool tie_to_row(const rt::Mat<const double, rt::IndexCheck::Off>& a, int K, int N,
                const rt::Vec<double, rt::IndexCheck::Off>& sq) {
  double tie = 0.0, stiffest = 0.0;
  for (int i = 1; i <= N; ++i) {
    const double aki = a(K, i);
    if (aki != 0.0) {
      tie = std::max(tie, sq(i) / (aki * aki));
      stiffest = std::max(stiffest, sq(i));
    }
  }
  bool raised = false;
  for (int j = 1; j <= N; ++j) {
    const double akj = a(K, j);
    if (akj == 0.0) continue;
    const double t = std::min(akj * akj * tie, stiffest);
    if (sq(j) < kOwnStiffness * t && t < std::numeric_limits<double>::infinity()) {
      sq(j) = t;
      raised = true;
    }
  }
  return raised;
}

}  // namespace

double ql_unknown_scales(int N, int M, int MMAX, int NMAX, bool FACTORISE, std::span<const double> CDIAG,
                         std::span<const double> C, std::span<const double> A, std::span<double> SCALE) {
  constexpr rt::IndexCheck kOff = rt::IndexCheck::Off;
  const rt::Mat<const double, kOff> c(C, static_cast<std::size_t>(NMAX)), a(A, static_cast<std::size_t>(MMAX));
  const rt::Vec<double, kOff> s(SCALE);
  // The squares of the scales first: the diagonal of C as the caller gave
  // it (never the shift, which is not a stiffness of the problem and does
  // not change with its units), or the sums of squares of the columns of
  // R; then what the rows tie unknowns to.
  for (int j = 1; j <= N; ++j) {
    if (FACTORISE) {
      s(j) = CDIAG[static_cast<std::size_t>(j - 1)];
    } else {
      double sum = 0.0;
      for (int k = 1; k <= j; ++k) sum += c(k, j) * c(k, j);
      s(j) = sum;
    }
  }
  // A row can tie an unknown only where the spread of the squares times the
  // square of the spread of its coefficients exceeds 1 / kOwnStiffness; the
  // passes are made only then.
  double lo = std::numeric_limits<double>::infinity(), hi = 0.0;
  for (int j = 1; j <= N; ++j) {
    lo = std::min(lo, s(j));
    hi = std::max(hi, s(j));
  }
  bool tied = false;
  for (int k = 1; k <= M && !tied; ++k) {
    double amin = std::numeric_limits<double>::infinity(), amax = 0.0;
    for (int i = 1; i <= N; ++i) {
      const double v = std::fabs(a(k, i));
      if (v == 0.0) continue;
      amin = std::min(amin, v);
      amax = std::max(amax, v);
    }
    tied = !(lo * amin * amin >= kOwnStiffness * hi * amax * amax);
  }
  // Passes over the rows, forwards and backwards in turn, until none raises
  // a scale: a chain of unknowns without stiffness, in any order of its
  // rows, takes the scale of its stiff ends.  Each pass but the last raises
  // at least one unknown to a scale of a stiff one times the coefficients
  // of the chain, so the passes end.
  for (int pass = 0; tied && pass <= M; ++pass) {
    bool raised = false;
    if (pass % 2 == 0) {
      for (int k = 1; k <= M; ++k) raised = tie_to_row(a, k, N, s) || raised;
    } else {
      for (int k = M; k >= 1; --k) raised = tie_to_row(a, k, N, s) || raised;
    }
    tied = raised;
  }
  // An unknown that neither has stiffness nor is tied to one is held by
  // nothing but the shift: that is all it has to be measured by.
  for (int j = 1; j <= N; ++j) {
    if (s(j) > 0.0) continue;
    s(j) = FACTORISE && c(j, j) > 0.0 ? c(j, j) : 1.0;
  }

  double norm = 0.0;
  if (FACTORISE) {
    // The inverse scales first, so that the norm takes products, not
    // quotients; then the scales themselves.
    for (int i = 1; i <= N; ++i) s(i) = 1.0 / std::sqrt(s(i));
    for (int i = 1; i <= N; ++i) {
      double sum = 0.0;
      for (int j = 1; j < i; ++j) sum += std::fabs(c(i, j)) * s(j);
      sum += std::fabs(c(i, i)) * s(i);
      for (int j = i + 1; j <= N; ++j) sum += std::fabs(c(i, j)) * s(j);
      norm = std::max(norm, sum * s(i));
    }
    for (int i = 1; i <= N; ++i) s(i) = 1.0 / s(i);
    return norm;
  }
  for (int j = 1; j <= N; ++j) s(j) = std::sqrt(s(j));
  return ql_factor_scaled_norm(N, NMAX, C, SCALE);
}

double ql_factor_scaled_norm(int N, int NMAX, std::span<const double> R, std::span<const double> SCALE) {
  constexpr rt::IndexCheck kOff = rt::IndexCheck::Off;
  const rt::Mat<const double, kOff> r(R, static_cast<std::size_t>(NMAX));
  const rt::Vec<const double, kOff> s(SCALE);
  // The largest column sum times the largest row sum of |R(k,j)| / s(j).
  double column = 0.0, row = 0.0;
  for (int j = 1; j <= N; ++j) {
    double sum = 0.0;
    for (int k = 1; k <= j; ++k) sum += std::fabs(r(k, j));
    column = std::max(column, sum / s(j));
  }
  for (int k = 1; k <= N; ++k) {
    double sum = 0.0;
    for (int j = k; j <= N; ++j) sum += std::fabs(r(k, j)) / s(j);
    row = std::max(row, sum);
  }
  return column * row;
}

QlScaledNorms ql_scaled_row_norms(std::span<const double> A, int MMAX, int K, int N, std::span<const double> SCALE) {
  constexpr rt::IndexCheck kOff = rt::IndexCheck::Off;
  const rt::Mat<const double, kOff> a(A, static_cast<std::size_t>(MMAX));
  const rt::Vec<const double, kOff> s(SCALE);
  QlScaledNorms norms{0.0, 0.0, 0.0, std::numeric_limits<double>::infinity()};
  for (int i = 1; i <= N; ++i) {
    // Zero entries (most of those of an interface row) add nothing.
    if (a(K, i) == 0.0) continue;
    const double t = std::fabs(a(K, i)) / s(i);
    norms.sum += t;
    norms.length += t * t;
    norms.largest = std::max(norms.largest, t);
    norms.smallest = std::min(norms.smallest, t);
  }
  if (norms.largest == 0.0) norms.smallest = 0.0;
  // The sum of squares may overflow where the sum does not; the Euclidean
  // norm never exceeds the sum of the magnitudes.
  norms.length = std::min(std::sqrt(norms.length), norms.sum);
  return norms;
}
