// ql_active_set.cpp - the dual active-set iteration behind QL: it finds the
// active set.
//
// The iteration is that of Goldfarb and Idnani as QL has always run it
// (rounding-aware tests of every decision, a diagonal shift where C is not
// safely positive definite, a periodic check that the objective still
// increases, a restart from x = 0 when the point collapses, one refinement
// pass), with these changes, each where the method's own tests gave a
// wrong active set or made the outcome depend on the units of the
// unknowns:
// - the shift that makes C safely positive definite raises the unknowns
//   with stiffness of their own by one amount and those without by
//   another, and a C with negative curvature beyond rounding is marked
//   indefinite (factorise);
// - the search ends when no constraint is violated beyond the rounding of
//   its own terms, instead of when the largest violation is below the
//   absolute tolerance, and a bound's violation is judged against the
//   rounding of the limit and the unknown as a row's against its terms
//   (pick_violated);
// - a new normal whose part outside the span of the active normals is
//   within the rounding of the rotations is dependent, the part leaves out
//   the components on unknowns that active bounds hold, and its size is
//   not compared with the absolute tolerance (independent);
// - the constraint dropped for a dependent normal is chosen among those
//   whose coefficient is no rounding (choose_drop), and a dependent row
//   that the active constraints imply, to the rounding with which the
//   point meets them, is set aside instead of dropping any (dependent);
// - QL may resume the iteration from a polished point that shows a
//   constraint left violated or a multiplier of the wrong sign, without a
//   further refinement pass (resume).
// The constants of these tests are in ql_tolerances.h.
//
// Every inner product and sum runs in ascending index order, so that the
// result does not depend on the compiler.  Its point carries the errors of
// its path; QL polishes it on the final active set and checks it against
// the caller's data (ql_solver.cpp).
#include "numerics/ql_active_set.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cmath>
#include <cstddef>
#include <limits>

#include "numerics/ql_residuals.h"
#include "numerics/ql_tolerances.h"

namespace {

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

bool significant(double a, double t) { return ql_significant(a, t); }

// Y(i) += X(i) A over N entries of two arrays apart: each entry alone, as
// the loops of the method form it, so that the compiler may take them in
// pairs.
void add_multiple(double* __restrict y, const double* __restrict x, int n, double a) {
  for (int i = 0; i < n; ++i) y[i] += x[i] * a;
}

// Y(i) = 0 + X(i) A: the first term of a sum that starts from +0.
void first_multiple(double* __restrict y, const double* __restrict x, int n, double a) {
  for (int i = 0; i < n; ++i) y[i] = 0.0 + x[i] * a;
}

// Y(i) = X(i) |P(i)| over N entries of arrays apart.
void scaled_copy(double* __restrict y, const double* __restrict x, const double* __restrict p, int n) {
  for (int i = 0; i < n; ++i) y[i] = x[i] * std::fabs(p[i]);
}

// The start from x = 0: X(i) = 0 and R(i) = D(i) (W |P(i)|), the loads of
// the equilibrated problem (QlProblem::d), over N entries of arrays apart.
void start_point(double* __restrict x, double* __restrict r, const double* __restrict d,
                 const double* __restrict p, double w, int n) {
  for (int i = 0; i < n; ++i) {
    x[i] = 0.0;
    r[i] = d[i] * (w * std::fabs(p[i]));
  }
}

// Y(i) = (Y(i) + X0(i) A0) + X1(i) A1, or with Y(i) = 0 before (FIRST):
// two terms of each sum at once, in their order.
void add_two_multiples(double* __restrict y, const double* __restrict x0, const double* __restrict x1, int n,
                       double a0, double a1, bool first) {
  if (first) {
    for (int i = 0; i < n; ++i) y[i] = (0.0 + x0[i] * a0) + x1[i] * a1;
  } else {
    for (int i = 0; i < n; ++i) y[i] = (y[i] + x0[i] * a0) + x1[i] * a1;
  }
}

// The rotation (gamma, sigma) applied to the pair of columns X, Y of N
// entries: X := gamma X + sigma Y, Y := gamma Y - sigma X.
void rotate_columns(double* __restrict x, double* __restrict y, int n, double gamma, double sigma) {
  for (int i = 0; i < n; ++i) {
    const double a = x[i], b = y[i];
    const double xi = gamma * a + sigma * b, yi = gamma * b - sigma * a;
    x[i] = xi;
    y[i] = yi;
  }
}

// A residual a stands out from the rounding of terms of magnitude t: it
// changes t, and by more than its own half.
bool stands_out(double a, double t) {
  const double with = t + std::fabs(a);
  return with > t && t + ql_tol::find::kRounding * std::fabs(a) > with;
}

// Whether the search takes a violation V of constraint K: after the
// constraints set aside, in the order of the search (a smaller violation,
// or an equal one of a later constraint).
bool comes_after(double v, int k, double vcap, int kcap) {
  return kcap == 0 || v < vcap || (v == vcap && k > kcap);
}

}  // namespace

bool ql_stiff(const QlProblem& P, std::span<const double> ZZ, std::span<const double> DIAGONAL) {
  const int N = P.N;
  const rt::Vec<const double, rt::IndexCheck::Off> zz(ZZ), diagonal(DIAGONAL);
  double s = 0.0;
  for (int i = 1; i <= N; ++i) {
    if (!(diagonal(i) > 0.0)) {
      // An unknown without stiffness of its own that C couples to others:
      // C is not positive semi-definite, or no bound of this kind holds.
      for (int j = 1; j <= N; ++j)
        if (P.c(i, j) != 0.0 && i != j) return false;
      continue;
    }
    s += diagonal(i) * zz(i);
  }
  return s > 0.0 && 1.0 / (N * s) >= ql_tol::certify::kStiff;
}

bool ql_significant(double a, double t) {
  const double t1 = t + ql_tol::find::kSignificantFirst * std::fabs(a);
  const double t2 = t + ql_tol::find::kSignificantSecond * std::fabs(a);
  return t1 > t && t2 > t1;
}

int ql_find_free_at(int NMAX, int M, int N) { return ql_find_layout(NMAX).iwa + M + N + 3; }

int ql_find_free_length(int NMAX, int M, int N) {
  return (3 * NMAX * NMAX) / 2 + 10 * NMAX + M - ql_find_free_at(NMAX, M, N);
}

double QlFind::new_normal(int i) const {
  if (knext_ <= m_) return P_.a(knext_, i);
  if (knext_ <= mn_) return i == knext_ - m_ ? 1.0 : 0.0;
  return i == knext_ - mn_ ? -1.0 : 0.0;
}

bool QlFind::prepare(QlUnitScales& UNITS) {
  nact_ = 0;
  // The scales of the unknowns into the flags of their bounds (the row
  // flags serve as work space meanwhile).
  const std::span<double> rows = W_.span().subspan(static_cast<std::size_t>(iwa_), static_cast<std::size_t>(m_));
  const std::span<double> scales = W_.span().subspan(static_cast<std::size_t>(iwa_ + m_), static_cast<std::size_t>(n_));
  UNITS = {};
  if (lql_) UNITS = ql_unit_scales(m_, n_, P_.MMAX, P_.NMAX, P_.matrix(), P_.a_raw(), P_.cb_raw(), P_.xl_raw(),
                                      P_.xu_raw(), scales, rows);
  if (!UNITS.equilibrated)
    for (int i = 1; i <= n_; ++i) flag(m_ + i) = 1.0;
  // Constraint norms of the equilibrated rows, negative for a row whose
  // unknowns are measured in their bounds (ql_objective_scale); an
  // impossible zero row ends the call before C is touched.
  for (int j = 1; j <= m_; ++j) {
    double q = 0.0;
    bool fixed = false;
    for (int i = 1; i <= n_; ++i) {
      const double aji = P_.a_raw(j, i);
      if (aji == 0.0) continue;
      const double v = aji * P_.scale(i);
      q += v * v;
      fixed = flag(m_ + i) < 0.0;
    }
    if (q == 0.0 && P_.cb(j) != 0.0 && (j <= me_ || P_.cb(j) > 0.0)) {
      info_ = -j;
      return false;
    }
    flag(j) = q > 0.0 ? (fixed ? -1.0 : 1.0) / std::sqrt(q) : 0.0;
  }
  // C equilibrated in place.
  if (UNITS.equilibrated && !ql_scale_matrix(n_, P_.NMAX, Cw_.span(), scales, UNITS.parity)) {
    // Unit scales: the norms again, of the rows as given.
    UNITS = {};
    for (int i = 1; i <= n_; ++i) flag(m_ + i) = 1.0;
    for (int j = 1; j <= m_; ++j) {
      double q = 0.0;
      for (int i = 1; i <= n_; ++i) q += P_.a_raw(j, i) * P_.a_raw(j, i);
      flag(j) = q > 0.0 ? 1.0 / std::sqrt(q) : 0.0;
    }
  }
  objective_factor() = 1.0;
  shift_stiff() = 0.0;
  shift_none() = 0.0;
  P_.set_objective(1.0);
  if (lql_) {
    factorise();
  } else {
    diag_ = 0.0;
    for (int j = 1; j <= n_; ++j)
      for (int i = 1; i <= j; ++i) R(i, j) = P_.c(i, j);
  }
  inverse_factor();
  return true;
}

void QlFind::scale_objective(const QlUnitScales& UNITS) {
  const std::span<double> rows = W_.span().subspan(static_cast<std::size_t>(iwa_), static_cast<std::size_t>(m_));
  const std::span<double> scales = W_.span().subspan(static_cast<std::size_t>(iwa_ + m_), static_cast<std::size_t>(n_));
  const std::span<const double> stiffness =
      W_.span().subspan(static_cast<std::size_t>(iwd_), static_cast<std::size_t>(n_));
  objective_factor() = ql_objective_scale(m_, n_, UNITS, stiffness, P_.d_raw(), scales, rows);
  P_.set_objective(objective_factor());
}

void QlFind::restore() const {
  if (!lql_ || Cw_.data() == nullptr) return;
  for (int i = 1; i <= n_; ++i) Cw_(i, i) = entry_diagonal(i);
}

void QlFind::raise() const {
  if (!lql_ || Cw_.data() == nullptr || diag_ == 0.0) return;
  for (int i = 1; i <= n_; ++i) Cw_(i, i) = entry_diagonal(i) + raise_of(i);
}

void QlFind::unscale_matrix() const {
  if (!lql_ || Cw_.data() == nullptr) return;
  ql_unscale_matrix(n_, P_.NMAX, Cw_.span(),
                    W_.span().subspan(static_cast<std::size_t>(iwa_ + m_), static_cast<std::size_t>(n_)),
                    objective_factor());
}

void QlFind::unscale() const {
  const double w = objective_factor();
  for (int i = 1; i <= n_; ++i) X_(i) = X_(i) * P_.scale(i);
  for (int p = 1; p <= nact_; ++p) {
    const int k = iact_(p);
    u(p) = k <= m_ ? u(p) / w : u(p) / (w * P_.scale(P_.bound_unknown(k)));
  }
}

bool QlFind::indefinite() const { return std::signbit(shift_stiff()); }


void ql_find_extents(int M, int N, int MMAX, std::span<const double> A, std::span<double> EXTENTS) {
  const rt::Mat<const double, rt::IndexCheck::Off> a(A, static_cast<std::size_t>(MMAX));
  for (int k = 1; k <= M; ++k) {
    // The first coefficient that is not zero from the front, the last from
    // the back (a row of zeros: first N + 1, last 0).
    int first = 1, last = N;
    while (first <= N && a(k, first) == 0.0) ++first;
    if (first > N) last = 0;
    while (last > first && a(k, last) == 0.0) --last;
    EXTENTS[static_cast<std::size_t>(k - 1)] =
        std::bit_cast<double>(static_cast<std::uint64_t>(first) | (static_cast<std::uint64_t>(last) << 32));
  }
}

bool ql_find_has_extents(int NMAX, int M, int N) {
  return M > 0 && ql_find_free_length(NMAX, M, N) >= M + 2 * N;
}

// The extents of the general rows (QlProblem::first, last) at the end of
// the free part of W, where it holds them beside the polish's best point
// (N + NACT values at its start): the search forms every row's residual at
// every step, and the program's rows have a few coefficients among many
// unknowns.
void QlFind::find_extents() {
  const int nmax = P_.NMAX;
  if (!ql_find_has_extents(nmax, m_, n_)) {
    P_.set_extents(nullptr);
    return;
  }
  const int at = ql_find_free_at(nmax, m_, n_);
  const int length = ql_find_free_length(nmax, m_, n_);
  const std::span<double> extents = W_.span().subspan(static_cast<std::size_t>(at + length - m_),
                                                      static_cast<std::size_t>(m_));
  ql_find_extents(m_, n_, P_.MMAX, P_.a_raw(), extents);
  P_.set_extents(extents.data());
}

void QlFind::iterate(const double* EXTENTS) {
  if (EXTENTS != nullptr) {
    P_.set_extents(EXTENTS);
  } else {
    find_extents();
  }
  nact_ = 0;
  refinement_ = true;
  iterc_ = 1;
  itref_ = 0;
  jfinc_ = -std::max(10, n_);
  run(Next::Start);
}

void QlFind::resume() {
  itref_ = 0;
  refinement_ = false;
  jfinc_ = -std::max(10, n_);
  xmag_ = 0.0;
  vfact_ = 1.0;
  iflag_ = 2;
  run(Next::DropTest);
}

void QlFind::run(Next next) {
  info_ = QL_CORE_SOLVED;
  while (next != Next::Return) {
    switch (next) {
      case Next::Start: next = start(); break;
      case Next::Residuals: next = residuals(); break;
      case Next::SolveActive: next = solve_active(); break;
      case Next::SolveFree: next = solve_free(); break;
      case Next::DropTest: next = drop_test(); break;
      case Next::Search: next = search(); break;
      case Next::Dependent: next = dependent(); break;
      case Next::Step: next = step(); break;
      case Next::Refine: next = refine(); break;
      case Next::Return: break;
    }
  }
}

// Cholesky factorisation of the equilibrated C into the R partition, with
// the diagonal raised wherever C is not safely positive definite: the
// unknowns with stiffness of their own (a positive diagonal element, in
// [1, 4) on the equilibrated C) by one amount, those without by another.
// A shift that an unknown without stiffness needs (a degree of freedom
// that carries nothing) then leaves the others as they are, where one
// shift of the whole diagonal would move every stiff unknown by the shift
// times the condition of C, and the iteration's point would miss the
// problem's by that much: the polish then needs further corrections (a
// quarter to a third more instructions for the standard solver's systems
// of the examples, whose axial or twist unknown may carry nothing).
void QlFind::factorise() {
  for (int i = 1; i <= n_; ++i) entry_diagonal(i) = P_.c(i, i);
  const auto own = [&](int i) { return entry_diagonal(i) > 0.0; };
  // The estimate: each 2 x 2 principal minor made safely positive
  // definite, by the shift of the stiff unknowns where both are, else by
  // that of the unknown without stiffness.
  double d = 0.0, none = 0.0;
  // C has a direction of negative curvature beyond the rounding of its
  // terms: a negative diagonal element, a 2 x 2 minor or a pivot negative
  // beyond rounding.  The shift then changes the problem, not the
  // rounding of a singular C.
  bool indefinite = false;
  for (int i = 1; i <= n_; ++i) {
    const double cii = entry_diagonal(i);
    const bool own_i = own(i);
    if (cii < 0.0) indefinite = true;
    if (!own_i) none = std::max(none, eps_ - cii);
    for (int j = i + 1; j <= n_; ++j) {
      const double cjj = entry_diagonal(j), cij = P_.c(i, j);
      double g = -std::min(cii, cjj);
      const double h = std::fabs(cii - cjj) + std::fabs(cij);
      if (h > 0.0) g += cij * cij / h;
      if (own_i && cjj > 0.0) {
        d = std::max(d, g);
        if (cij * cij > cii * cjj * (1.0 + ql_tol::find::kIndefinite)) indefinite = true;
      } else {
        none = std::max(none, g);
      }
    }
  }
  bool shift = d > 0.0 || none > 0.0;
  for (;;) {
    if (shift) {
      d = ql_tol::find::kShiftFactor * d;
      none = ql_tol::find::kShiftFactor * none;
      for (int i = 1; i <= n_; ++i) Cw_(i, i) = entry_diagonal(i) + (own(i) ? d : none);
    }
    int failed = 0;
    double pivot = 0.0;
    for (int j = 1; j <= n_ && failed == 0; ++j) {
      double t = 0.0;
      for (int i = 1; i <= j; ++i) {
        t = P_.c(i, j);
        for (int k = 1; k < i; ++k) t -= R(k, i) * R(k, j);
        if (i < j) R(i, j) = t / R(i, i);
      }
      if (t < eps_) {
        failed = j;
        pivot = t;
      } else {
        R(j, j) = std::sqrt(t);
      }
    }
    if (failed == 0) break;
    // Raise the shift of the failed column's kind by what its pivot needs:
    // w solves the leading triangle with w(j) = 1, and the pivot grows by
    // the raise times the sum of w(k)^2 over the unknowns of that kind.
    const int j = failed;
    W_(j) = 1.0;
    for (int k = j - 1; k >= 1; --k) {
      double sum = 0.0;
      for (int mm = k + 1; mm <= j; ++mm) sum += R(k, mm) * W_(mm);
      W_(k) = -sum / R(k, k);
    }
    if (pivot < -ql_tol::find::kIndefinite * std::max(entry_diagonal(j), 1.0) && pivot < -pivot_rounding(j))
      indefinite = true;
    double sumx = 0.0;
    for (int k = 1; k <= j; ++k)
      if (own(k) == own(j)) sumx += W_(k) * W_(k);
    (own(j) ? d : none) += eps_ - pivot / sumx;
    shift = true;
  }
  shift_stiff() = indefinite ? -d : d;
  shift_none() = none;
  diag_ = std::max(d, none);
}

// How far below zero the rounding of the factorisation can take the pivot
// of column J where C is positive semidefinite, for the trial vector w of
// that column in W(1 .. J) (w(J) = 1).  The factor so far is exact for
// C + E with |E| <= (J + 1) eps |R'| |R|, and the pivot is w'(C + E) w:
// at least -(J + 1) eps || |R| |w| ||^2 where C is semidefinite, with
// C(J,J) standing for the pivot's own row of R.  For a chain of springs
// 3e7 apart that floats (C singular) that is 1.4e-7 of the diagonal, and
// the pivot -1.2e-8 of it.  A pivot is taken for negative curvature only
// beyond both this bound and the fixed fraction of the diagonal
// (ql_tol::find::kIndefinite), which is tested first: it is cheaper.
double QlFind::pivot_rounding(int j) const {
  double terms = std::fabs(P_.c(j, j));
  for (int i = 1; i < j; ++i) {
    double row = 0.0;
    for (int k = i; k <= j; ++k) row += std::fabs(R(i, k)) * std::fabs(W_(k));
    terms += row * row;
  }
  return (j + 1.0) * std::numeric_limits<double>::epsilon() * terms;
}

// Z = R^-1 (upper triangular): Z(i,i) = 1/R(i,i) and, for j > i,
// Z(i,j) = -(sum over k = i .. j-1 of Z(i,k) R(k,j)) / R(j,j).  The entries
// are formed a column at a time, so that Z (stored by columns) is walked
// down its columns; each sum still runs over ascending k from zero, so
// every entry is the one the row-by-row recursion gives.
// The lengths of the rows of Z, squared, are summed in W(1 .. N) (free
// before the iteration) for the stiffness bound of C (ql_stiff).
void QlFind::inverse_factor() {
  for (int i = 1; i <= n_; ++i) u(i) = 0.0;
  // The columns of Z follow each other: one run of zeros.
  std::fill_n(&Z(1, 1), static_cast<std::size_t>(n_) * static_cast<std::size_t>(n_), 0.0);
  for (int j = 1; j <= n_; ++j) {
    // Columns j of Z and of R (packed), walked by pointers.
    double* const zj = &Z(1, j);
    const double* const rj = &R(1, j);
    for (int k = 1; k < j; ++k) add_multiple(zj, &Z(1, k), k, rj[k - 1]);
    const double rjj = rj[j - 1];
    for (int i = 1; i < j; ++i) {
      zj[i - 1] = -zj[i - 1] / rjj;
      u(i) += zj[i - 1] * zj[i - 1];
    }
    zj[j - 1] = 1.0 / rjj;
    u(j) += zj[j - 1] * zj[j - 1];
  }
  stiff_ = lql_ && !indefinite() &&
           ql_stiff(P_, W_.span().first(static_cast<std::size_t>(n_)), entry_diagonal_span());
}

// Start (or restart) from x = 0 with the current active set.
QlFind::Next QlFind::start() {
  iflag_ = 1;
  iws_ = iww_ - n_;
  start_point(&X_(1), &wv(1), P_.d_raw().data(), &flag(m_ + 1), P_.objective(), n_);
  for (int p = 1; p <= nact_; ++p) {
    u(p) = 0.0;
    S(p) = P_.constant(iact_(p));
  }
  xmag_ = 0.0;
  vfact_ = 1.0;
  return nact_ > 0 ? solve_active() : solve_free();
}

// Residuals of the optimality conditions at a general x:
// r = D + C x - sum u(p) n(p), s(p) = c(p) - n(p)'x.
QlFind::Next QlFind::residuals() {
  iflag_ = 2;
  iws_ = iww_ - n_;
  const auto n = static_cast<std::size_t>(n_);
  ql_stationarity(P_, X_.span(), nact_, iact_.span(), W_.span().first(static_cast<std::size_t>(nact_)),
                  W_.span().subspan(static_cast<std::size_t>(iww_), n), {},
                  lql_ ? std::span<double>() : W_.span().subspan(static_cast<std::size_t>(iwd_), n), false);
  for (int p = 1; p <= nact_; ++p) {
    const int k = iact_(p);
    if (k <= m_) {
      double s = P_.cb(k);
      for (int i = P_.first(k); i <= P_.last(k); ++i) s -= X_(i) * P_.a(k, i);
      S(p) = s;
    } else if (k <= mn_) {
      S(p) = P_.xl(k - m_) - X_(k - m_);
    } else {
      S(p) = X_(k - mn_) - P_.xu(k - mn_);
    }
  }
  return nact_ > 0 ? solve_active() : solve_free();
}

// Move x onto the active constraints: s = R^-T s, x = x + Z(:,1..NACT) s,
// and the same change applied to the gradient residual.
QlFind::Next QlFind::solve_active() {
  for (int i = 1; i <= nact_; ++i) {
    double sum = 0.0;
    for (int j = 1; j < i; ++j) sum += R(j, i) * S(j);
    S(i) = (S(i) - sum) / R(i, i);
  }
  if (lql_) {
    // Two unknowns at a time: their changes, then r += C(.,i) delta(i) for
    // both in one pass (each r(j) still takes the terms in order of i).
    int i = 1;
    for (; i < n_; i += 2) {
      double delta0 = 0.0, delta1 = 0.0;
      for (int p = 1; p <= nact_; ++p) {
        delta0 += Z(i, p) * S(p);
        delta1 += Z(i + 1, p) * S(p);
      }
      X_(i) += delta0;
      X_(i + 1) += delta1;
      add_two_multiples(&wv(1), P_.column(i), P_.column(i + 1), n_, delta0, delta1, false);
    }
    if (i == n_) {
      double delta = 0.0;
      for (int p = 1; p <= nact_; ++p) delta += Z(i, p) * S(p);
      X_(i) += delta;
      add_multiple(&wv(1), P_.column(i), n_, delta);
    }
  } else {
    for (int i = 1; i <= n_; ++i) {
      double delta = 0.0;
      for (int p = 1; p <= nact_; ++p) delta += Z(i, p) * S(p);
      X_(i) += delta;
      entry_diagonal(i) = delta;
    }
    // R delta in place (row i needs delta(i..N) only), then r += R' (R delta).
    for (int i = 1; i <= n_; ++i) {
      double t = 0.0;
      for (int j = i; j <= n_; ++j) t += P_.c(i, j) * entry_diagonal(j);
      entry_diagonal(i) = t;
    }
    for (int i = 1; i <= n_; ++i) {
      double t = 0.0;
      for (int j = 1; j <= i; ++j) t += P_.c(j, i) * entry_diagonal(j);
      wv(i) += t;
    }
  }
  // The steps that always follow each other are called in turn, not
  // dispatched by run(): the start or the residuals, moving x onto the
  // active constraints, the free step, the drop test, the search (they form
  // no cycle, so the calls nest six deep at most).
  return solve_free();
}

// Remove the remaining gradient residual in the free directions, update the
// multipliers, and drop an inequality whose multiplier became negative.
QlFind::Next QlFind::solve_free() {
  // s = Z'r, four or two columns of Z at a time so that each r(i) is
  // loaded once for them; each s(p) still sums its terms over ascending i
  // from zero.
  const double* const r = &wv(1);
  int p = 1;
  for (; p + 3 <= n_; p += 4) {
    const double* const z0 = &Z(1, p);
    const double* const z1 = &Z(1, p + 1);
    const double* const z2 = &Z(1, p + 2);
    const double* const z3 = &Z(1, p + 3);
    double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
    for (int i = 0; i < n_; ++i) {
      s0 += z0[i] * r[i];
      s1 += z1[i] * r[i];
      s2 += z2[i] * r[i];
      s3 += z3[i] * r[i];
    }
    S(p) = s0;
    S(p + 1) = s1;
    S(p + 2) = s2;
    S(p + 3) = s3;
  }
  for (; p < n_; p += 2) {
    const double* const z0 = &Z(1, p);
    const double* const z1 = &Z(1, p + 1);
    double s0 = 0.0, s1 = 0.0;
    for (int i = 0; i < n_; ++i) {
      s0 += z0[i] * r[i];
      s1 += z1[i] * r[i];
    }
    S(p) = s0;
    S(p + 1) = s1;
  }
  if (p == n_) {
    const double* const z0 = &Z(1, p);
    double s0 = 0.0;
    for (int i = 0; i < n_; ++i) s0 += z0[i] * r[i];
    S(p) = s0;
  }
  bool measured = false;
  if (nact_ < n_) {
    // The residual r is no longer needed: its place collects the step,
    // sum of Z(.,p) s(p) over the free columns from zero, which moves x;
    // where C is factorised here the magnitude of the new x is summed in
    // the same pass (as magnitude() sums it).
    int q = nact_ + 1;
    for (; q < n_; q += 2) add_two_multiples(&wv(1), &Z(1, q), &Z(1, q + 1), n_, S(q), S(q + 1), q == nact_ + 1);
    if (q == n_) {
      if (q == nact_ + 1) {
        first_multiple(&wv(1), &Z(1, q), n_, S(q));
      } else {
        add_multiple(&wv(1), &Z(1, q), n_, S(q));
      }
    }
    if (lql_) {
      double sum = 0.0;
      for (int i = 1; i <= n_; ++i) {
        const double x = X_(i) - wv(i);
        X_(i) = x;
        sum += std::fabs(x) * (std::fabs(P_.d(i)) + std::fabs(P_.c(i, i) * x));
      }
      xmag_ = std::max(xmag_, sum);
      measured = true;
    } else {
      for (int i = 1; i <= n_; ++i) X_(i) -= wv(i);
    }
  }
  if (nact_ > 0) {
    back_substitute();
    for (int q = 1; q <= nact_; ++q) u(q) += wv(q);
  }
  if (!measured) magnitude();
  if (iflag_ == itref_) return Next::Residuals;
  return drop_test();
}

// The first active inequality or bound whose multiplier is negative is
// dropped and the point solved again; otherwise the search follows.
QlFind::Next QlFind::drop_test() {
  for (int p = 1; p <= nact_; ++p) {
    if (iact_(p) > me_ && u(p) < 0.0) {
      drop(p, nact_);
      return Next::Residuals;
    }
  }
  return search();
}

// v = R^-1 s(1..NACT) into the v partition.
void QlFind::back_substitute() {
  for (int i = nact_; i >= 1; --i) {
    double sum = 0.0;
    for (int j = i + 1; j <= nact_; ++j) sum += R(i, j) * wv(j);
    wv(i) = (S(i) - sum) / R(i, i);
  }
}

// The magnitude of the current x, kept as a running estimate; returns the
// value of this pass.
double QlFind::magnitude() {
  double sum = 0.0;
  if (lql_) {
    // vfact_ stays 1 when C is factorised here: the same sums without it.
    for (int i = 1; i <= n_; ++i) sum += std::fabs(X_(i)) * (std::fabs(P_.d(i)) + std::fabs(P_.c(i, i) * X_(i)));
    xmag_ = std::max(xmag_, sum);
    return sum;
  }
  for (int i = 1; i <= n_; ++i) {
    sum += std::fabs(X_(i)) * vfact_ * (std::fabs(P_.d(i)) + std::fabs(P_.c(i, i) * X_(i)));
    if (sum >= ql_tol::find::kScaleThreshold) {
      vfact_ = ql_tol::find::kScale * vfact_;
      sum = ql_tol::find::kScale * sum;
      xmag_ = ql_tol::find::kScale * xmag_;
    }
  }
  xmag_ = std::max(xmag_, sum);
  return sum;
}

// Twice the increase of the objective since the saved point must stand out
// from its rounding error.
bool QlFind::objective_increases() {
  double fdiff = 0.0, fdiffa = 0.0;
  if (!lql_) {
    for (int i = 1; i <= n_; ++i) {
      double t = 0.0;
      for (int j = i; j <= n_; ++j) t += P_.c(i, j) * (W_(iwx_ + j) + X_(j));
      entry_diagonal(i) = t;
    }
  }
  for (int i = 1; i <= n_; ++i) {
    double sum = 2.0 * P_.d(i);
    double sumx = std::fabs(sum);
    if (lql_) {
      for (int j = 1; j <= n_; ++j) {
        const double t = P_.c(i, j) * (W_(iwx_ + j) + X_(j));
        sum += t;
        sumx += std::fabs(t);
      }
    } else {
      for (int j = 1; j <= i; ++j) {
        const double t = P_.c(j, i) * entry_diagonal(j);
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
  const double temp = fdiffa + ql_tol::find::kRounding * fdiff;
  return temp > sum;
}

// The most violated constraint: knext_ (0 when none stands out from the
// rounding of its own terms) and its residual res_.  A general row's
// violation is normalised by the length of the row; a bound's is its
// distance from the limit.  Ties go to the earlier constraint.
void QlFind::pick_violated() {
  double cvmax = 0.0;
  knext_ = 0;
  // The largest unknown, formed at the first candidate row: with it, a
  // row's terms are at most |c| + max|x| sqrt(N) |a| (|a| = 1/f, its
  // length), and a residual beyond 16 eps of that stands out from their
  // rounding whatever they are (stands_out holds for any terms below an
  // eighth of the residual over eps), so that only a residual near the
  // rounding costs the pass over the terms.
  double xmax = -1.0;
  // The point in the caller's unknowns, against the caller's rows: each
  // term is that of the equilibrated row exactly (a power of two moves
  // from the coefficient to the unknown).
  if (m_ > 0)
    scaled_copy(&wv(1), &X_(1), &flag(m_ + 1), n_);
  for (int k = 1; k <= m_; ++k) {
    const double f = flag(k);
    if (f <= 0.0) continue;
    double sum = -P_.cb(k);
    const int first = P_.first(k), last = P_.last(k);
    for (int i = first; i <= last; ++i) sum += wv(i) * raw_a(k, i);
    double sumx = -sum * f;
    if (k <= me_) sumx = std::fabs(sumx);
    if (!(sumx > cvmax) || !comes_after(sumx, k, vcap_, kcap_)) continue;
    if (xmax < 0.0) {
      xmax = 0.0;
      for (int i = 1; i <= n_; ++i) xmax = std::max(xmax, std::fabs(X_(i)));
    }
    const double bound = std::fabs(P_.cb(k)) + xmax * std::sqrt(static_cast<double>(n_)) / f;
    if (!(std::fabs(sum) > 16.0 * std::numeric_limits<double>::epsilon() * bound)) {
      double terms = std::fabs(P_.cb(k));
      for (int i = first; i <= last; ++i) terms += std::fabs(wv(i) * raw_a(k, i));
      if (!stands_out(sum, terms)) continue;
    }
    cvmax = sumx;
    vnext_ = sumx;
    res_ = sum;
    knext_ = k;
  }
  // The bounds: first the largest of each free unknown's two distances
  // past its limits, formed as below and without a branch per unknown, so
  // that the unknowns are searched only where one may beat cvmax.
  const double* const x = &X_(1);
  const double* const scales = &flag(m_ + 1);
  const double* const xl = P_.xl_raw().data();
  const double* const xu = P_.xu_raw().data();
  double most = -std::numeric_limits<double>::infinity();
  for (int i = 0; i < n_; ++i) {
    const double past = std::max(xl[i] / scales[i] - x[i], x[i] - xu[i] / scales[i]);
    most = scales[i] > 0.0 ? std::max(most, past) : most;
  }
  if (!(most > cvmax)) return;
  for (int i = 0; i < n_; ++i) {
    // The flag of a bound pair that is not active is the unknown's scale.
    const double scale = scales[i];
    if (scale <= 0.0) continue;
    const double lowest = xl[i] / scale;
    double sum = lowest - x[i];
    if (sum == 0.0) continue;
    bool lower = true;
    double limit = lowest;
    if (sum < 0.0) {
      limit = xu[i] / scale;
      sum = x[i] - limit;
      lower = false;
    }
    const int k = (lower ? m_ : mn_) + i + 1;
    if (!(sum > cvmax) || !comes_after(sum, k, vcap_, kcap_)) continue;
    if (!stands_out(sum, std::fabs(limit) + std::fabs(x[i]))) continue;
    cvmax = sum;
    vnext_ = sum;
    res_ = -sum;
    knext_ = k;
  }
}

// The most violated constraint, the objective check, and the test whether
// the new normal depends on the active ones.
QlFind::Next QlFind::search() {
  kcap_ = 0;
  pick_violated();
  info_ = QL_CORE_SOLVED;
  if (knext_ == 0) return Next::Refine;

  ++jfinc_;
  if (jfinc_ == ql_tol::find::kCheckEvery) {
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
  return consider();
}

// The new constraint's normal, and whether it depends on the active ones.
QlFind::Next QlFind::consider() {
  form_new_normal();
  parnew_ = 0.0;
  if (nact_ < n_) rotate_s(n_);

  if (nact_ == n_) return Next::Dependent;
  if (nact_ == 0) return Next::Step;
  return independent() ? Next::Step : Next::Dependent;
}

// The dependence tests of a new normal against the active normals: its
// part along the next column of Z must stand out from the rounding of its
// terms, and where that decides nothing, one of its components must after
// the active normals' share (their coefficients v = R^-1 s, left in the v
// partition).  Until then the v partition holds the new normal as
// form_new_normal() placed it, each component the value new_normal() forms.
bool QlFind::independent() {
  // The method's sums, and the part of the normal outside the span of the
  // active normals formed without the components on unknowns that an
  // active bound holds: their unit normals lie in the span, so those
  // components add nothing to the part but the rounding that the rotations
  // left in Z on those unknowns.
  double suma = 0.0, sumb = 0.0, sumc = 0.0, outside = 0.0;
  bool held = false;
  for (int i = 1; i <= n_; ++i) {
    const double zi = Z(i, nact_ + 1);
    const double ni = wv(i);
    suma += ni * zi;
    sumb += std::fabs(ni * zi);
    sumc += zi * zi;
    if (flag(m_ + i) > 0.0) {
      outside += ni * zi;
    } else if (ni != 0.0) {
      held = true;
    }
  }
  // That part against the whole of the normal so reduced, s = Z'n in the
  // metric of C, whose length the rotations keep: each rotation that
  // formed s rounds the components it touches by eps of their pair's
  // length, so at most N + 1 of them leave (N + 1) eps of the length in
  // the part outside the span.
  double length = 0.0;
  for (int p = 1; p <= (held ? n_ : nact_ + 1); ++p) {
    double sp = p <= nact_ + 1 ? S(p) : 0.0;
    if (held)
      for (int i = 1; i <= n_; ++i)
        if (flag(m_ + i) <= 0.0) sp -= wv(i) * Z(i, p);
    length += sp * sp;
  }
  if (!held) outside = S(nact_ + 1);
  length = std::sqrt(length);
  if (!(std::fabs(outside) > ql_tol::find::dependence(n_) * length) || !significant(suma, sumb)) return false;
  sumc = std::sqrt(sumc);
  if (knext_ <= m_) sumc = sumc / std::fabs(flag(knext_));
  if (significant(suma, sumc)) return true;

  back_substitute();
  const bool general = knext_ <= m_;
  for (int i = 1; i <= n_; ++i) {
    double e = new_normal(i);
    double ebar = std::fabs(e);
    for (int p = 1; p <= nact_; ++p) {
      const int kk = iact_(p);
      double t = 0.0;
      if (kk <= m_) {
        t = wv(p) * P_.a(kk, i);
      } else if (kk <= mn_) {
        if (kk - m_ == i) t = wv(p);
      } else if (kk - mn_ == i) {
        t = -wv(p);
      }
      e -= t;
      ebar += std::fabs(t);
    }
    // The method's absolute test of a component, on the row scaled to unit
    // length: the same for the row times any power of two.
    if (general && !(e * std::fabs(flag(knext_)) > eps_)) continue;
    if (significant(e, ebar)) return true;
  }
  return false;
}

// Place the normal of constraint knext_ in the v partition and form
// s = Z' n behind the active columns of R.
void QlFind::form_new_normal() {
  iws_ = iwr_ + (nact_ + nact_ * nact_) / 2;
  if (knext_ <= m_) {
    int nonzero = 0;
    for (int i = 1; i <= n_; ++i) {
      wv(i) = P_.a(knext_, i);
      if (wv(i) != 0.0) ++nonzero;
    }
    if (2 * nonzero <= n_) {
      // A sparse row (the interface rows have two entries): only the rows
      // of Z at its non-zero entries contribute.  Each s(p) still sums its
      // terms over ascending i from zero; the terms left out are zeros
      // (Z is finite), which do not change a sum that starts at +0.
      // The row's non-zero entries lie within its extents.
      for (int p = 1; p <= n_; ++p) S(p) = 0.0;
      for (int i = P_.first(knext_); i <= P_.last(knext_); ++i) {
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
void QlFind::rotate_s(int nu) {
  double* const s = &S(0);
  for (int p = nu; p >= nact_ + 2; --p) {
    if (s[p] == 0.0) continue;
    const Rotation rot = make_rotation(s[p - 1], s[p]);
    s[p - 1] = rot.h;
    s[p] = 0.0;
    double* const zp = &Z(1, p);
    rotate_columns(zp - n_, zp, n_, rot.gamma, rot.sigma);
  }
}

// The active inequality (or bound) that limits the step: among positions
// whose multiplier would decrease, the smallest |u/v|, the first on a tie.
// Returns its position (0 when there is none) and sets ratio = u/v.  With
// SIGNIFICANT_ONLY (a normal that depends on the active normals), a
// coefficient v(p) that does not stand out from the rounding of its back
// substitution does not count: a normal that depends on some of the active
// normals leaves exact zeros in the others' coefficients, and dropping one
// of those for its noise leaves the next step dividing by noise (a row
// given twice beside an active bound: the bound dropped, multipliers of
// 1e17 cancelling in stationarity and the point off by 6).

// v(p) = (s(p) - sum R(p,j) v(j)) / R(p,p) stands out from the rounding of
// its numerator, s(p) being Z(.,p)'n: every entry of a column of Z carries
// rounding of the order of the whole column after the rotations.
bool QlFind::coefficient_significant(int p) const {
  double zsum = 0.0, nmax = 0.0;
  for (int i = 1; i <= n_; ++i) {
    zsum += std::fabs(Z(i, p));
    nmax = std::max(nmax, std::fabs(new_normal(i)));
  }
  double scale = zsum * nmax, sum = 0.0;
  for (int j = p + 1; j <= nact_; ++j) {
    const double t = R(p, j) * wv(j);
    sum += t;
    scale += std::fabs(t);
  }
  const double v = S(p) - sum;
  return significant(v, scale) && std::fabs(v) > ql_tol::find::dependence(n_) * scale;
}

// The residual n'x - c of constraint K at the point (a row's as the check
// sums it, ql_row_residual), and in TERMS the size of the terms it is
// summed from.
double QlFind::residual(int k, double& terms) const {
  if (k <= m_) {
    const QlRowResidual r = ql_row_residual(P_, k, X_.span());
    terms = r.terms;
    return r.value;
  }
  const bool lower = k <= mn_;
  const int i = lower ? k - m_ : k - mn_;
  const double limit = (lower ? P_.xl_raw() : P_.xu_raw())[static_cast<std::size_t>(i - 1)] / std::fabs(flag(m_ + i));
  terms = std::fabs(limit) + std::fabs(X_(i));
  return lower ? X_(i) - limit : limit - X_(i);
}

// Whether the new constraint, whose normal is n = sum v(p) n(p) over the
// active normals (v in the v partition), is implied by them: its residual
// is that combination of theirs, r - sum v(p) r(p) = sum v(p) c(p) - c,
// within the rounding of the terms, and small enough against the size
// of the row's terms at the point to be what the rounding of the point on
// the active constraints leaves (ql_tol::find::kImpliedResidual), whatever
// the rounding of the coefficients v.
bool QlFind::implied() const {
  double terms = 0.0;
  double gap = residual(knext_, terms);
  // The size its terms can have at the point, as the search bounds them:
  // the constant and the largest unknown times the row's length.
  double xmax = 0.0;
  for (int i = 1; i <= n_; ++i) xmax = std::max(xmax, std::fabs(X_(i)));
  const double size =
      std::fabs(P_.cb(knext_)) + xmax * std::sqrt(static_cast<double>(n_)) / std::fabs(flag(knext_));
  if (!(std::fabs(gap) <= ql_tol::find::kImpliedResidual * size)) return false;
  for (int p = 1; p <= nact_; ++p) {
    if (wv(p) == 0.0) continue;
    double t = 0.0;
    gap -= wv(p) * residual(iact_(p), t);
    terms += std::fabs(wv(p)) * t;
  }
  return !(std::fabs(gap) > ql_tol::find::dependence(n_) * terms);
}

int QlFind::choose_drop(double& ratio, bool significant_only) const {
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

void QlFind::revise_multipliers(double mu) {
  for (int p = 1; p <= nact_; ++p) {
    u(p) -= mu * wv(p);
    if (iact_(p) > me_) u(p) = std::max(0.0, u(p));
  }
}

// The new normal depends on the active normals: drop the active constraint
// that limits the multipliers, or give up when none can be dropped.
QlFind::Next QlFind::dependent() {
  back_substitute();
  // A row that the active constraints imply is met wherever they are:
  // what violates it is the rounding with which the point meets them.
  // Dropping an active constraint for it would be chosen by the rounding
  // of its coefficients, and the multipliers, moved by its residual over
  // such a coefficient, would cancel each other (a row given again at
  // another scale: multipliers of 1e16 and a point far from the
  // minimiser), or, where none can be dropped, a feasible problem would be
  // called inconsistent.  It is set aside, and the search goes on among
  // the constraints after it.
  if (knext_ <= m_ && implied()) {
    vcap_ = vnext_;
    kcap_ = knext_;
    pick_violated();
    if (knext_ == 0) return Next::Refine;
    return consider();
  }
  double ratio = 0.0;
  const int kdrop = choose_drop(ratio, true);
  if (kdrop == 0) {
    info_ = -knext_;
    return Next::Refine;
  }
  parnew_ = ratio;
  revise_multipliers(ratio);
  drop_during_step(kdrop);
  return Next::Step;
}

// Step towards the new constraint; add it, or drop the constraint that
// blocks the step and try again.
QlFind::Next QlFind::step() {
  const double sy = S(nact_ + 1);
  double stp = -res_ / sy;
  double parinc = stp / sy;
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
  add_multiple(&X_(1), &Z(1, nact_ + 1), n_, stp);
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
  if (sum < ql_tol::find::kRestartRatio * xmag_) return Next::Start;
  return itref_ > 0 ? Next::Residuals : Next::Search;
}

// Drop active position p; columns p+1 .. last_column of R are kept
// consistent (last_column = NACT + 1 carries the s vector along).
void QlFind::drop(int p, int last_column) {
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
    rotate_columns(&Z(1, q), &Z(1, q + 1), n_, rot.gamma, rot.sigma);
    iact_(q) = iact_(q + 1);
    u(q) = u(q + 1);
  }
  --nact_;
}

// Drop during a step: the s vector behind R moves down with the columns and
// its surplus component is rotated away.
void QlFind::drop_during_step(int p) {
  const int old_nact = nact_;
  drop(p, old_nact + 1);
  const int nu = std::min(n_, old_nact + 1);
  const int old_iws = iws_;
  iws_ = iwr_ + (nact_ + nact_ * nact_) / 2;
  for (int i = 1; i <= nu; ++i) W_(iws_ + i) = W_(old_iws + i);
  rotate_s(nu);
}

// One pass of iterative refinement on the final active set, then return.
QlFind::Next QlFind::refine() {
  if (!refinement_) return Next::Return;
  ++itref_;
  jfinc_ = -1;
  return itref_ == 1 ? residuals() : Next::Return;
}

void QL_CORE(int N, int M, int ME, int MMAX, int MN, int MNN, int NMAX, bool LQL, std::span<const double> A,
             std::span<const double> CB, std::span<const double> D, std::span<double> C, std::span<const double> XL,
             std::span<const double> XU, std::span<double> X, int& NACT, std::span<int> IACT, int MAXIT,
             double VSMALL, int& INFO, double& DIAG, std::span<double> W, int LW) {
  (void)MN;
  (void)MNN;
  INFO = QL_CORE_SOLVED;
  DIAG = 0.0;
  QlFind find(N, M, ME, MMAX, NMAX, LQL, A, CB, D, C, C, XL, XU, X, NACT, IACT, MAXIT, VSMALL, INFO, DIAG,
              W.first(static_cast<std::size_t>(LW)));
  QlUnitScales units;
  if (!find.prepare(units)) return;
  find.scale_objective(units);
  find.iterate();
  find.restore();
  find.unscale_matrix();
  find.unscale();
}
