// ql_solver.cpp - QL: checks the caller's arrays, hands the problem to the
// dual active-set core QL_CORE and turns its completion code into IFAIL and
// the multiplier vector U, writing a message for every abnormal outcome.
#include "numerics/ql_solver.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "numerics/ql_active_set.h"
#include "numerics/ql_certify.h"
#include "numerics/ql_polish.h"
#include "numerics/ql_residuals.h"
#include "numerics/ql_tolerances.h"
#include "runtime/runtime.h"

namespace {

void message(int iout, const char* text) { rt::write(iout, "(/8X,A)", text); }

// The sizes of the problem and its arrays (C, A, B, XL, XU) are consistent.
bool system_consistent(int M, int ME, int MMAX, int N, int NMAX, std::span<const double> C,
                       std::span<const double> A, std::span<const double> B, std::span<const double> XL,
                       std::span<const double> XU) {
  if (N < 1 || M < 0 || ME < 0 || ME > M || MMAX < M || NMAX < N) return false;
  const auto n = static_cast<std::size_t>(N);
  const auto nmax = static_cast<std::size_t>(NMAX);
  const auto mmax = static_cast<std::size_t>(MMAX);
  if (C.size() < nmax * nmax || XL.size() < n || XU.size() < n) return false;
  if (M > 0 && A.size() < mmax * n) return false;
  return B.size() >= static_cast<std::size_t>(M);
}

// The arrays of one solve (D, X, U and the work space) are as long as stated.
bool step_consistent(int N, int MNN, std::span<const double> D, std::span<double> X, std::span<double> U,
                     std::span<double> WAR, int LWAR, std::span<int> IWAR, int LIWAR) {
  const auto n = static_cast<std::size_t>(N);
  if (D.size() < n || X.size() < n) return false;
  if (MNN > 0 && U.size() < static_cast<std::size_t>(MNN)) return false;
  if (LWAR > 0 && WAR.size() < static_cast<std::size_t>(LWAR)) return false;
  return !(LIWAR > 0 && IWAR.size() < static_cast<std::size_t>(LIWAR));
}

// A last diagonal element of the declared array without stiffness of its
// own (zero, or negative by less than the tolerance) is raised to the
// tolerance; the caller's array keeps the change.  A positive element is
// its unknown's own stiffness, however small, and stays: a fixed floor
// would add a spring of its size to an unknown of stiffness 1e-20 and move
// its solution by a factor of 1e5.
void raise_vanishing_last_diagonal(const rt::Mat<double>& c, int NMAX) {
  double& last = c(NMAX, NMAX);
  if (!(last > 0.0) && last > -ql_tol::find::kTolerance) last = ql_tol::find::kTolerance;
}

// The core's working space after the first MMAX + 1 entries of WAR.
std::int64_t core_space(int M, int NMAX) {
  const std::int64_t nmax = NMAX;
  return (3 * nmax * nmax) / 2 + 10 * nmax + M;
}

// What ends a call before the iteration: IFAIL and its message, or, for
// crossed bounds, the upper bound CONSTRAINT and the lower bound CONFLICT.
struct Refusal {
  int ifail = QL_SOLVED;
  const char* text = nullptr;
  int constraint = 0, conflict = 0;
};

void refuse(const Refusal& r, int iout, int& ifail, int iprint) {
  ifail = r.ifail;
  if (iprint <= 0) return;
  if (r.text != nullptr) {
    message(iout, r.text);
  } else if (r.constraint > 0) {
    rt::write(iout, "(/8X,A,I5,A)", "***QL: CONSTRAINT ", r.constraint, " NOT CONSISTENT TO ");
    rt::write(iout, "(10X,10I5)", r.conflict);
  }
}

Refusal work_space(int M, int MMAX, int N, int NMAX, int MNN, int LWAR, int LIWAR) {
  if (LWAR < MMAX + 1 + core_space(M, NMAX)) return {QL_WORK_TOO_SMALL, "***QL: LWAR TOO SMALL"};
  if (LIWAR < N) return {QL_WORK_TOO_SMALL, "***QL: LIWAR TOO SMALL"};
  if (MNN < M + N + N) return {QL_WORK_TOO_SMALL, "***QL: MNN TOO SMALL"};
  return {};
}

const Refusal kNotFinite{QL_NOT_FINITE, "***QL: NAN OR INFINITY IN PROBLEM DATA"};

// The sum of V(i) * 0 over the values of V, without a branch per value:
// v * 0 is zero for a finite v and NaN for an infinity or a NaN, so the
// sum is NaN exactly when one value is not finite.  Four sums, so that the
// additions do not wait on each other.
double finite_probe(std::span<const double> v) {
  const double* p = v.data();
  const std::size_t n = v.size();
  double p0 = 0.0, p1 = 0.0, p2 = 0.0, p3 = 0.0;
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    p0 += p[i] * 0.0;
    p1 += p[i + 1] * 0.0;
    p2 += p[i + 2] * 0.0;
    p3 += p[i + 3] * 0.0;
  }
  for (; i < n; ++i) p0 += p[i] * 0.0;
  return (p0 + p1) + (p2 + p3);
}

// Every value the core computes with is a number: C (only its upper
// triangle in the supplied-factor mode), A and B are finite; the bounds may
// be infinite (no bound) but not NaN.  Columns are taken whole, as they
// are stored.
bool system_finite(int M, int MMAX, int N, int NMAX, bool factorise, std::span<const double> C,
                   std::span<const double> A, std::span<const double> B, std::span<const double> XL,
                   std::span<const double> XU) {
  const auto m = static_cast<std::size_t>(M);
  const auto nmax = static_cast<std::size_t>(NMAX);
  const auto mmax = static_cast<std::size_t>(MMAX);
  const auto n = static_cast<std::size_t>(N);
  double probe = finite_probe(B.first(m));
  // Where the declared rows are all used, the columns follow each other
  // and the array is one run.
  if (factorise && nmax == n) {
    probe += finite_probe(C.first(n * n));
  } else {
    for (std::size_t j = 0; j < n; ++j) probe += finite_probe(C.subspan(j * nmax, factorise ? n : j + 1));
  }
  if (mmax == m) {
    probe += finite_probe(A.first(m * n));
  } else {
    for (std::size_t j = 0; j < n; ++j) probe += finite_probe(A.subspan(j * mmax, m));
  }
  bool nan_bound = false;
  for (int i = 0; i < N; ++i) nan_bound |= std::isnan(XL[i]) | std::isnan(XU[i]);
  return !std::isnan(probe) && !nan_bound;
}

bool d_finite(int N, std::span<const double> D) {
  for (int i = 0; i < N; ++i)
    if (!std::isfinite(D[i])) return false;
  return true;
}

// The core never examines both bounds of a variable at once, so crossed
// bounds would pass unnoticed: the upper bound conflicts with the lower.
Refusal crossed_bounds(int M, int N, std::span<const double> XL, std::span<const double> XU) {
  for (int i = 1; i <= N; ++i)
    if (XL[i - 1] > XU[i - 1]) return {QL_INCONSISTENT_CONSTRAINT + M + N + i, nullptr, M + N + i, M + i};
  return {};
}


void enlarged_message(double diag, int IOUT, int IPRINT) {
  if (!(diag > 0.0 && diag < 1000.0)) return;
  const int times = static_cast<int>(diag);
  if (times >= 1 && IPRINT > 0)
    rt::write(IOUT, "(/8X,A,I3,A)", "***QL: MATRIX G WAS ENLARGED", times, "-TIMES BY UNITMATRIX");
}

// How the rounds after the iteration end.
enum class Outcome { Certified, Refused, NoMinimum, NotFinite, TooManyIterations };

struct Verdict {
  Outcome outcome = Outcome::Refused;
  QlMiss miss;
  // The point was moved past a constraint that stops a direction along
  // which C has no stiffness: the problem has a minimum.
  bool stopped = false;
};

// The rounds after the iteration: its point polished on the final active
// set and checked against the equilibrated problem P (C without the
// shift); the iteration sent on from a polished point that shows a
// constraint it left violated or a multiplier of the wrong sign, and from
// a point it left on a run-away direction of C that a constraint stops.
class Rounds {
 public:
  Rounds(const QlProblem& P, bool stiff, bool all_stiff, bool shifted, QlFind& find, const int& info, int& nact,
         std::span<double> X, std::span<double> WAR, std::span<int> IWAR, std::span<double> core)
      : P_(P),
        stiff_(stiff),
        all_stiff_(all_stiff),
        shifted_(shifted),
        find_(find),
        info_(info),
        nact_(nact),
        X_(X),
        WAR_(WAR),
        IWAR_(IWAR),
        core_(core) {}

  Verdict run();

 private:
  // The spaces of the work space, found once for each size of the active
  // set (they move only with it).
  const QlFindSpaces& spaces() const {
    if (spaces_nact_ != nact_) {
      spaces_ = ql_find_spaces(P_.N, P_.NMAX, P_.M, nact_, core_);
      spaces_nact_ = nact_;
    }
    return spaces_;
  }
  QlFactors factors() const { return ql_find_factors(P_.N, P_.NMAX, nact_, core_); }
  std::span<double> multipliers() const { return core_.first(static_cast<std::size_t>(nact_)); }
  bool finite() const;
  QlMiss certify() const;
  QlPolished polish(bool from_data);
  bool polished_to_rounding(const QlPolished& polished) const;
  bool active(int k) const;
  void run_away(std::span<double> xf, std::span<double> y) const;
  int blocker(std::span<const double> xf, double& step, bool& slow) const;
  bool past_blocker(std::span<double> xf, std::span<double> y, int& stopped);
  bool held_by_the_shift(int& stopped);
  bool resume();

  const QlProblem& P_;
  // C stiff where it touches an unknown (ql_stiff).
  const bool stiff_;
  // Every unknown has stiffness of its own (QlUnitScales::all_stiff): no
  // load falls on an unknown that C does not touch.
  const bool all_stiff_;
  // The iteration worked with C raised by a diagonal shift.
  const bool shifted_;
  QlFind& find_;
  const int& info_;
  int& nact_;
  std::span<double> X_, WAR_;
  std::span<int> IWAR_;
  std::span<double> core_;
  // The polish keeps its best point in the free part of the work space,
  // which holds it for three unknowns or more; two or fewer (where that
  // part is too short) and their multipliers fit here.
  std::array<double, 4> few_{};
  // A direction that nothing stops at a rate beyond the flatness limit
  // met a constraint more slowly, beyond the rounding of the direction.
  bool slowly_stopped_ = false;
  mutable QlFindSpaces spaces_;
  mutable int spaces_nact_ = -1;
};

bool Rounds::finite() const {
  for (int i = 0; i < P_.N; ++i)
    if (!std::isfinite(X_[static_cast<std::size_t>(i)])) return false;
  for (const double u : multipliers())
    if (!std::isfinite(u)) return false;
  return true;
}

QlMiss Rounds::certify() const {
  const QlFindSpaces& s = spaces();
  return ql_certify(P_, X_, nact_, IWAR_, multipliers(), s.RESIDUAL, s.SAVED, s.BEHIND_R, s.DIAGONAL);
}

QlPolished Rounds::polish(bool from_data) {
  const QlFindSpaces& s = spaces();
  const auto need = static_cast<std::size_t>(P_.N + nact_);
  const std::span<double> best = s.FREE.size() >= need ? s.FREE.first(need) : std::span<double>(few_).first(need);
  return ql_polish(P_, from_data, factors(), nact_, IWAR_, X_, multipliers(), s.RESIDUAL, s.SAVED, s.BEHIND_R,
                   s.DIAGONAL, best);
}

// The polish left every condition met to the backward error it aimed at
// (at most ql_tol::polish::kPolished, far within the check's tolerances): every
// unknown within its bounds as it stood, and no multiplier of an
// inequality or a bound negative.  The check would certify the point.
bool Rounds::polished_to_rounding(const QlPolished& polished) const {
  if (!(polished.backward <= polished.goal) || polished.index != 0) return false;
  for (int q = 0; q < nact_; ++q)
    if (IWAR_[static_cast<std::size_t>(q)] > P_.ME && multipliers()[static_cast<std::size_t>(q)] < 0.0) return false;
  return true;
}

bool Rounds::active(int k) const {
  for (int q = 0; q < nact_; ++q)
    if (IWAR_[static_cast<std::size_t>(q)] == k) return true;
  return false;
}

// The direction along which the objective falls without end, from the free
// part XF of the point (ql_flatness), into XF: XF holds that direction and,
// far smaller, the part of the point that the loads drive where C has
// stiffness, which is no part of the run-away and would take a constraint
// it meets for one that stops it.  One step of inverse iteration in the
// free space, XF = Z2 Z2' XF (Y: N values of work space), shrinks that part
// by the ratio of the smallest stiffness of C along the run-away (or the
// shift that stands for it) to its stiffness elsewhere.
void Rounds::run_away(std::span<double> xf, std::span<double> y) const {
  const QlFactors f = factors();
  const int n = P_.N;
  for (int q = nact_ + 1; q <= n; ++q) {
    double sum = 0.0;
    for (int i = 1; i <= n; ++i) sum += f.Z(i, q) * xf[static_cast<std::size_t>(i - 1)];
    y[static_cast<std::size_t>(q - 1)] = sum;
  }
  for (int i = 1; i <= n; ++i) {
    double sum = 0.0;
    for (int q = nact_ + 1; q <= n; ++q) sum += f.Z(i, q) * y[static_cast<std::size_t>(q - 1)];
    xf[static_cast<std::size_t>(i - 1)] = sum;
  }
}

// The first constraint outside the active set that the point meets when it
// moves along the run-away direction XF (the active constraints leave it
// free, and C has no stiffness along it): a row whose value the move
// lowers, an equality row it changes, a finite bound it approaches, each
// by a rate beyond the flatness limit (ql_tol::certify::kFlat) of the
// length of the row times the largest component of the direction.  A
// constraint met more slowly is no blocker: the point moved past it would
// lie some 1e12 times its slack out.  Where only such constraints stop
// the direction, at rates beyond its rounding (ql_tol::certify::slow_stop;
// a part of 1e-15 of it on an unknown with a bound, say, is none), SLOW
// is set: the objective does not fall without end along it.  Returns the
// blocker's number (0 when none) and the move that reaches it in STEP (0
// for a constraint met at the point).
int Rounds::blocker(std::span<const double> xf, double& step, bool& slow) const {
  const rt::Vec<const double> f(xf);
  const rt::Vec<double> x(X_);
  double largest = 0.0;
  for (int i = 1; i <= P_.N; ++i) largest = std::max(largest, std::fabs(f(i)));
  int first = 0;
  slow = false;
  const auto consider = [&](int k, double rate, double slack, double terms) {
    if (!(rate < -ql_tol::certify::kFlat * terms)) {
      slow = slow || rate < -ql_tol::certify::slow_stop(P_.N) * terms;
      return;
    }
    const double t = std::max(slack, 0.0) / -rate;
    if (first == 0 || t < step) {
      first = k;
      step = t;
    }
  };
  for (int k = 1; k <= P_.M; ++k) {
    if (active(k)) continue;
    double rate = 0.0, slack = -P_.cb(k), length = 0.0;
    for (int i = 1; i <= P_.N; ++i) {
      const double a = P_.a(k, i);
      rate += a * f(i);
      slack += a * x(i);
      length += std::fabs(a);
    }
    if (length == 0.0) continue;
    // An equality row is met at the point: either way of changing it stops
    // the move.
    if (k <= P_.ME) {
      rate = -std::fabs(rate);
      slack = 0.0;
    }
    consider(k, rate, slack, length * largest);
  }
  for (int i = 1; i <= P_.N; ++i) {
    if (active(P_.M + i) || active(P_.M + P_.N + i)) continue;
    if (std::isfinite(P_.xl(i))) consider(P_.M + i, f(i), x(i) - P_.xl(i), largest);
    if (std::isfinite(P_.xu(i))) consider(P_.M + P_.N + i, -f(i), P_.xu(i) - x(i), largest);
  }
  return first;
}

// The point moved along the run-away direction XF (the active constraints
// leave it free, and C has no stiffness along it) past the first
// constraint that stops it (blocker), so that the iteration, sent on from
// there, takes that constraint in: false where nothing stops the direction
// (the objective has no minimum, unless a constraint stops it slowly:
// then slowly_stopped_ is set), or where the point has been moved so once
// for every unknown.  Y: N values of work space.
bool Rounds::past_blocker(std::span<double> xf, std::span<double> y, int& stopped) {
  if (stopped == P_.N) return false;
  run_away(xf, y);
  double step = 0.0;
  bool slow = false;
  if (blocker(xf, step, slow) == 0) {
    slowly_stopped_ = slowly_stopped_ || slow;
    return false;
  }
  ++stopped;
  const double move = step > 0.0 ? 2.0 * step : 1.0;
  for (int i = 0; i < P_.N; ++i) X_[static_cast<std::size_t>(i)] += move * xf[static_cast<std::size_t>(i)];
  return true;
}

// A polished point that misses stationarity where the iteration raised
// C's diagonal: the shift held it on a direction along which C has no
// stiffness, short of the constraint that stops that direction (a linear
// objective on an unknown whose row lies far out: the shifted minimum
// falls inside).  The direction is that in which the point's residual
// g = C x + D - sum u n drives it in the metric of the shifted C, -Z2 Z2' g;
// the loads on the stiff unknowns, which the polish has balanced, leave
// nothing in it.  Where a constraint stops it, the point is moved past
// that constraint (past_blocker).
bool Rounds::held_by_the_shift(int& stopped) {
  if (!shifted_ || find_.indefinite() || !P_.FACTORISE) return false;
  const QlFindSpaces& s = spaces();
  ql_stationarity(P_, X_, nact_, IWAR_, multipliers(), s.RESIDUAL, {}, {}, true);
  for (int i = 0; i < P_.N; ++i) s.BEHIND_R[static_cast<std::size_t>(i)] = -s.RESIDUAL[static_cast<std::size_t>(i)];
  return past_blocker(s.BEHIND_R, s.RESIDUAL, stopped);
}

// The iteration sent on with C raised as it works with it.
bool Rounds::resume() {
  find_.raise();
  find_.resume();
  find_.restore();
  return info_ != QL_CORE_TOO_MANY_ITERATIONS;
}

Verdict Rounds::run() {
  if (info_ == QL_CORE_TOO_MANY_ITERATIONS) return {Outcome::TooManyIterations, {}};
  int resumed = 0, stopped = 0;
  for (;;) {
    if (!finite()) return {Outcome::NotFinite, {}};
    // C with a direction of negative curvature: the iteration solved the
    // problem of C raised by the shift, which is not the caller's, and no
    // point of it is the caller's minimiser.  Its point is judged as it
    // stands, for the line that says what it misses.
    if (find_.indefinite()) return {Outcome::Refused, certify()};
    // A point on a direction along which C has no stiffness and the loads
    // make the objective fall: it falls without end unless a constraint
    // stops it (where it does not fall, the minimisers run along the
    // direction, and the point is judged as any other).  Where one
    // does, the point moves beyond it along the direction, and the
    // iteration goes on from there: its shift now holds the point beyond
    // the constraint, which it takes in.
    if (!stiff_ || (!all_stiff_ && ql_loads_untouched(P_, spaces().DIAGONAL))) {
      const QlFindSpaces& s = spaces();
      const QlMiss flat = ql_flatness(P_, factors(), nact_, s.RESIDUAL, s.BEHIND_R, s.SAVED);
      if (flat.relative <= flat.tolerance && ql_objective_falls(P_, s.BEHIND_R)) {
        if (!past_blocker(s.BEHIND_R, s.RESIDUAL, stopped)) return {Outcome::NoMinimum, flat};
        if (!resume()) return {Outcome::TooManyIterations, {}};
        continue;
      }
    }
    // The iteration's point as it stands, where it meets every condition
    // and stationarity also against its forces taken whole: the polish
    // would add nothing but its own rounding.  A point whose stationarity
    // holds only against the terms of multipliers that cancel each other
    // (rows given twice, or nearly; rows whose small coefficients place
    // unknowns) may lie far from the minimiser while its backward error is
    // small: it is polished.
    const QlPolished clipped = polish(false);
    if (!finite()) return {Outcome::NotFinite, {}};
    if (polished_to_rounding(clipped)) return {Outcome::Certified, {}};
    QlMiss miss = certify();
    // Forces the point is judged against that overflow judge nothing.
    if (std::isnan(miss.relative)) return {Outcome::NotFinite, {}};
    if (miss.met()) return {Outcome::Certified, miss};
    if (miss.condition == QlCondition::Stationarity && held_by_the_shift(stopped)) {
      if (!resume()) return {Outcome::TooManyIterations, {}};
      continue;
    }
    // A bound the point had to be set onto, where the point so set misses:
    // the iteration left that bound violated.
    if (clipped.index != 0) miss = {QlCondition::Feasibility, clipped.index, clipped.relative, miss.tolerance};
    // A constraint outside the active set that the polished point violates,
    // or a multiplier of the wrong sign: the iteration goes on from there,
    // unless it found that very constraint inconsistent with the others.
    const bool outside = miss.condition == QlCondition::Feasibility && !active(miss.index);
    if (resumed == ql_tol::polish::kResumes || miss.index == -info_ ||
        !(outside || miss.condition == QlCondition::MultiplierSign)) {
      // Nothing left to resume: the last try is the active set's point
      // formed from the data alone, which carries none of the rounding of
      // the iteration's path (a point that is exactly zero where only
      // reactions hold the loads, rows through it met exactly).  The miss
      // reported, if it fails too, stays that of the iteration's point.
      polish(true);
      if (finite() && certify().met()) return {Outcome::Certified, miss};
      return {Outcome::Refused, miss, stopped > 0 || slowly_stopped_};
    }
    ++resumed;
    // The iteration sees the bound the point was set onto as the polish
    // left it.
    if (clipped.index != 0 && miss.index == clipped.index)
      X_[static_cast<std::size_t>(P_.bound_unknown(clipped.index) - 1)] = clipped.value;
    if (!resume()) return {Outcome::TooManyIterations, {}};
  }
}

// The iteration has ended (INFO, DIAG; NACT and IWAR its active list; its
// work space CORE behind the first MMAX entries of WAR): the rounds of
// polish and check on P, then X and the multipliers in the caller's units,
// and the outcome as IFAIL and U with the messages.
void settle(const QlProblem& P, bool stiff, bool all_stiff, int MNN, QlFind& find, int& info, double diag, int& nact, int maxit,
            std::span<double> X, std::span<double> U, int IOUT, int& IFAIL, int IPRINT, std::span<double> WAR,
            std::span<int> IWAR, std::span<double> core) {
  const auto mmax = static_cast<std::size_t>(P.MMAX);
  const Verdict v = Rounds(P, stiff, all_stiff, P.FACTORISE && diag > 0.0, find, info, nact, X, WAR, IWAR, core).run();
  const QlMiss& miss = v.miss;
  find.unscale();
  if (v.outcome == Outcome::TooManyIterations) {
    IFAIL = QL_TOO_MANY_ITERATIONS;
    if (IPRINT > 0) rt::write(IOUT, "(/8X,A,I6,A)", "***QL: TOO MANY ITERATIONS (MORE THAN", maxit, ")");
    return;
  }
  if (v.outcome == Outcome::Refused && info == QL_CORE_ACCURACY) {
    IFAIL = QL_ACCURACY_INSUFFICIENT;
    if (IPRINT > 0) message(IOUT, "***QL: ACCURACY INSUFFICIENT TO ATTAIN CONVERGENCE");
    return;
  }
  enlarged_message(diag, IOUT, IPRINT);
  // A constraint the iteration left violated and could not take in: no
  // point it reached meets every constraint.
  bool outside = v.outcome == Outcome::Refused && miss.condition == QlCondition::Feasibility;
  for (int q = 0; q < nact && outside; ++q) outside = IWAR[static_cast<std::size_t>(q)] != miss.index;
  // A point that nothing stops on a direction along which the objective
  // falls is no minimum, whatever constraint the iteration could not take
  // in on its way out along it.
  if (v.outcome == Outcome::Refused && (info < 0 || outside)) {
    const int k = info < 0 ? -info : miss.index;
    IFAIL = QL_INCONSISTENT_CONSTRAINT + k;
    if (IPRINT > 0 && nact > 0) {
      rt::write(IOUT, "(/8X,A,I5,A)", "***QL: CONSTRAINT ", k, " NOT CONSISTENT TO ");
      rt::write(IOUT, "(10X,10I5)", std::span<const int>(IWAR.data(), static_cast<std::size_t>(nact)));
    }
    return;
  }
  const bool shifted = P.FACTORISE && diag > 0.0;
  switch (v.outcome) {
    case Outcome::TooManyIterations:  // reported above
      return;
    case Outcome::NotFinite:
      IFAIL = QL_NOT_FINITE;
      if (IPRINT > 0) message(IOUT, "***QL: NAN OR INFINITY IN SOLUTION");
      return;
    case Outcome::NoMinimum:
      IFAIL = QL_NO_MINIMUM;
      if (IPRINT > 0) {
        message(IOUT, "***QL: NO MINIMUM: THE OBJECTIVE IS NOT BOUNDED BELOW");
        ql_write_miss(IOUT, miss);
      }
      return;
    case Outcome::Refused: {
      // Where the diagonal was raised for the iteration and the polished
      // point misses stationarity against C itself, C has no stiffness
      // that holds the point: no minimum, unless C has a direction of
      // negative curvature (then the point is not the caller's either), a
      // constraint stops the direction, the active constraints fix every
      // unknown (no direction is left to run away along), or the point
      // misses by no more than one near a minimiser
      // (ql_tol::polish::kPlaceable; where the shift holds a point that
      // runs away, it balances loads that C does not, and the point misses
      // by a part of its terms): then the point is only not the minimiser.
      const bool no_stiffness = shifted && !find.indefinite() && !v.stopped && nact < P.N &&
                                miss.condition == QlCondition::Stationarity &&
                                miss.relative > ql_tol::polish::kPlaceable;
      IFAIL = no_stiffness ? QL_NO_MINIMUM : QL_NOT_OPTIMAL;
      if (IPRINT > 0) {
        message(IOUT, no_stiffness ? "***QL: NO MINIMUM: THE OBJECTIVE IS NOT BOUNDED BELOW"
                                   : "***QL: SOLUTION DOES NOT MEET THE OPTIMALITY CONDITIONS");
        if (!miss.met()) ql_write_miss(IOUT, miss);
        if (shifted && (find.indefinite() || miss.condition == QlCondition::Stationarity))
          rt::write(IOUT, "(8X,A)", "G WAS ENLARGED FOR THE SOLUTION: IT IS NOT SAFELY POSITIVE DEFINITE");
      }
      return;
    }
    case Outcome::Certified:
      break;
  }
  // The solution in the caller's units must still be numbers.
  bool numbers = true;
  for (int i = 0; i < P.N; ++i) numbers = numbers && std::isfinite(X[static_cast<std::size_t>(i)]);
  for (int q = 0; q < nact; ++q) numbers = numbers && std::isfinite(WAR[mmax + static_cast<std::size_t>(q)]);
  if (!numbers) {
    IFAIL = QL_NOT_FINITE;
    if (IPRINT > 0) message(IOUT, "***QL: NAN OR INFINITY IN SOLUTION");
    return;
  }
  IFAIL = QL_SOLVED;
  for (int k = 0; k < MNN; ++k) U[static_cast<std::size_t>(k)] = 0.0;
  for (int q = 0; q < nact; ++q)
    U[static_cast<std::size_t>(IWAR[static_cast<std::size_t>(q)] - 1)] = WAR[mmax + static_cast<std::size_t>(q)];
}

}  // namespace

void QL(int M, int ME, int MMAX, int N, int NMAX, int MNN, std::span<double> C, std::span<const double> D,
        std::span<const double> A, std::span<const double> B, std::span<const double> XL,
        std::span<const double> XU, std::span<double> X, std::span<double> U, int IOUT, int& IFAIL, int IPRINT,
        std::span<double> WAR, int LWAR, std::span<int> IWAR, int LIWAR) {
  if (!system_consistent(M, ME, MMAX, N, NMAX, C, A, B, XL, XU) ||
      !step_consistent(N, MNN, D, X, U, WAR, LWAR, IWAR, LIWAR)) {
    refuse({QL_INCONSISTENT_DIMENSIONS, "***QL: INCONSISTENT DIMENSIONS"}, IOUT, IFAIL, IPRINT);
    return;
  }
  const rt::Mat<double> c(C, static_cast<std::size_t>(NMAX));
  const double last = c(NMAX, NMAX);
  raise_vanishing_last_diagonal(c, NMAX);
  const double floored = c(NMAX, NMAX);

  if (const Refusal r = work_space(M, MMAX, N, NMAX, MNN, LWAR, LIWAR); r.ifail != QL_SOLVED) {
    refuse(r, IOUT, IFAIL, IPRINT);
    return;
  }
  const bool factorise = IWAR[0] == 1;

  // A NaN in the data would make every comparison of the method fail
  // silently and end in a "solution".
  if (!system_finite(M, MMAX, N, NMAX, factorise, C, A, B, XL, XU) || !d_finite(N, D)) {
    refuse(kNotFinite, IOUT, IFAIL, IPRINT);
    return;
  }
  if (const Refusal r = crossed_bounds(M, N, XL, XU); r.ifail != QL_SOLVED) {
    refuse(r, IOUT, IFAIL, IPRINT);
    return;
  }

  for (int j = 0; j < M; ++j) WAR[static_cast<std::size_t>(j)] = -B[static_cast<std::size_t>(j)];
  const auto mmax = static_cast<std::size_t>(MMAX);
  const std::int64_t lw = core_space(M, NMAX);
  const std::span<double> core = WAR.subspan(mmax, static_cast<std::size_t>(lw));
  const int maxit = 200 * (M + N);
  int nact = 0;
  int info = QL_CORE_SOLVED;
  double diag = 0.0;
  // The problem solved is the caller's as given: the raise of its last
  // diagonal element stays in the caller's array only.
  c(NMAX, NMAX) = last;
  QlFind find(N, M, ME, MMAX, NMAX, factorise, A, WAR.first(static_cast<std::size_t>(M)), D, C, C, XL, XU, X, nact,
              IWAR, maxit, ql_tol::find::kTolerance, info, diag, core);
  QlUnitScales units;
  if (!find.prepare(units)) {
    // A zero row that cannot be met: nothing else was touched.
    c(NMAX, NMAX) = floored;
    IFAIL = QL_INCONSISTENT_CONSTRAINT - info;
    return;
  }
  find.scale_objective(units);
  find.iterate();
  find.restore();
  // Polish and check judge the equilibrated C without the shift, which the
  // caller's array holds now; a resumed iteration raises it again.
  settle(find.problem(), find.stiff(), units.all_stiff, MNN, find, info, diag, nact, maxit, X, U, IOUT, IFAIL, IPRINT, WAR, IWAR, core);
  find.unscale_matrix();
  c(NMAX, NMAX) = floored;
}

void QL_PREPARE(int M, int ME, int MMAX, int N, int NMAX, int MNN, std::span<double> C, std::span<const double> A,
                std::span<const double> B, std::span<const double> XL, std::span<const double> XU, bool FACTORISE,
                int LWAR, int LIWAR, QlPrepared& PREPARED) {
  QlPrepared& p = PREPARED;
  p.M = M;
  p.ME = ME;
  p.MMAX = MMAX;
  p.N = N;
  p.NMAX = NMAX;
  p.MNN = MNN;
  p.LWAR = LWAR;
  p.LIWAR = LIWAR;
  p.FACTORISE = FACTORISE;
  p.REFUSED = p.REFUSED_AFTER_D = p.CONSTRAINT = p.CONFLICT = 0;
  p.TEXT = nullptr;
  p.INFO = 0;
  p.DIAG = 0.0;
  p.STIFF = false;
  p.UNITS = {};
  p.EXTENTS.clear();
  p.PATTERN.clear();
  const auto refused = [&p](const Refusal& r, bool after_d) {
    (after_d ? p.REFUSED_AFTER_D : p.REFUSED) = r.ifail;
    p.TEXT = r.text;
    p.CONSTRAINT = r.constraint;
    p.CONFLICT = r.conflict;
  };
  if (!system_consistent(M, ME, MMAX, N, NMAX, C, A, B, XL, XU)) {
    refused({QL_INCONSISTENT_DIMENSIONS, "***QL: INCONSISTENT DIMENSIONS"}, false);
    return;
  }
  const rt::Mat<double> c(C, static_cast<std::size_t>(NMAX));
  const double last = c(NMAX, NMAX);
  raise_vanishing_last_diagonal(c, NMAX);
  if (const Refusal r = work_space(M, MMAX, N, NMAX, MNN, LWAR, LIWAR); r.ifail != QL_SOLVED) {
    refused(r, false);
    return;
  }
  if (!system_finite(M, MMAX, N, NMAX, FACTORISE, C, A, B, XL, XU)) {
    refused(kNotFinite, false);
    return;
  }
  if (const Refusal r = crossed_bounds(M, N, XL, XU); r.ifail != QL_SOLVED) {
    refused(r, true);
    return;
  }

  const auto n = static_cast<std::size_t>(N);
  const auto m = static_cast<std::size_t>(M);
  const auto cwords = static_cast<std::size_t>(NMAX) * n;
  // The problem as the caller gave it, before the raise of the last
  // diagonal element; equilibrated in place by the preparation.
  p.CSHIFTED.assign(C.begin(), C.begin() + static_cast<std::ptrdiff_t>(cwords));
  if (NMAX == N) p.CSHIFTED.back() = last;
  p.A.assign(A.begin(), A.begin() + static_cast<std::ptrdiff_t>(M > 0 ? static_cast<std::size_t>(MMAX) * n : 0));
  p.CB.resize(m);
  for (std::size_t j = 0; j < m; ++j) p.CB[j] = -B[j];
  p.XL.assign(XL.begin(), XL.begin() + static_cast<std::ptrdiff_t>(n));
  p.XU.assign(XU.begin(), XU.begin() + static_cast<std::ptrdiff_t>(n));
  p.CORE.assign(static_cast<std::size_t>(core_space(M, NMAX)), 0.0);
  int nact = 0;
  // The steps before the iteration read neither D nor X.
  QlFind find(N, M, ME, MMAX, NMAX, FACTORISE, p.A, p.CB, {}, p.CSHIFTED, p.CSHIFTED, p.XL, p.XU, {}, nact, {}, 0,
              ql_tol::find::kTolerance, p.INFO, p.DIAG, p.CORE);
  find.prepare(p.UNITS);
  // The equilibrated C without the shift, for polish and check.
  p.C = p.CSHIFTED;
  if (p.INFO >= 0 && FACTORISE) {
    const rt::Mat<double> scaled(std::span<double>(p.C), static_cast<std::size_t>(NMAX));
    const QlFindSpaces s = ql_find_spaces(N, NMAX, M, 0, p.CORE);
    for (int i = 1; i <= N; ++i) scaled(i, i) = s.DIAGONAL[static_cast<std::size_t>(i - 1)];
  }
  // The solves copy what the preparation filled, the part before the free
  // one (whose spaces ql_find_spaces finds only in the whole work space).
  p.CORE.resize(static_cast<std::size_t>(ql_find_prepared_length(NMAX, M, N)));
  // Every solve tests its point for flatness unless C is stiff beyond
  // doubt, which the inverse factor shows once here.
  p.STIFF = p.INFO >= 0 && find.stiff();
  // The extents of the rows depend on A alone.
  if (ql_find_has_extents(NMAX, M, N)) {
    p.EXTENTS.resize(m);
    ql_find_extents(M, N, MMAX, p.A, p.EXTENTS);
  }
  // So do the coefficients of C that are not zero: where they are at most
  // half of C, the residuals of every solve sum those alone (a term so
  // walked costs the load of its unknown's number beside its product).
  if (p.INFO >= 0 && FACTORISE) {
    const rt::Mat<const double> judged(std::span<const double>(p.C), static_cast<std::size_t>(NMAX));
    const rt::Mat<const double> raised(std::span<const double>(p.CSHIFTED), static_cast<std::size_t>(NMAX));
    p.PATTERN.assign(n + 1, 0);
    for (int i = 1; i <= N; ++i) {
      p.PATTERN[static_cast<std::size_t>(i)] = p.PATTERN[static_cast<std::size_t>(i - 1)];
      for (int j = 1; j <= N; ++j)
        if (judged(i, j) != 0.0 || raised(i, j) != 0.0) {
          p.PATTERN.push_back(j);
          ++p.PATTERN[static_cast<std::size_t>(i)];
        }
    }
    if (2 * static_cast<std::int64_t>(p.PATTERN[n]) > static_cast<std::int64_t>(N) * N) p.PATTERN.clear();
  }
}

void QL_SOLVE_PREPARED(const QlPrepared& PREPARED, std::span<const double> D, std::span<double> X,
                       std::span<double> U, int IOUT, int& IFAIL, int IPRINT, std::span<double> WAR,
                       std::span<int> IWAR) {
  const QlPrepared& p = PREPARED;
  if (p.N < 1 || !step_consistent(p.N, p.MNN, D, X, U, WAR, p.LWAR, IWAR, p.LIWAR)) {
    refuse({QL_INCONSISTENT_DIMENSIONS, "***QL: INCONSISTENT DIMENSIONS"}, IOUT, IFAIL, IPRINT);
    return;
  }
  if (p.REFUSED != QL_SOLVED) {
    refuse({p.REFUSED, p.TEXT, p.CONSTRAINT, p.CONFLICT}, IOUT, IFAIL, IPRINT);
    return;
  }
  if (!d_finite(p.N, D)) {
    refuse(kNotFinite, IOUT, IFAIL, IPRINT);
    return;
  }
  if (p.REFUSED_AFTER_D != QL_SOLVED) {
    refuse({p.REFUSED_AFTER_D, p.TEXT, p.CONSTRAINT, p.CONFLICT}, IOUT, IFAIL, IPRINT);
    return;
  }
  const int M = p.M, N = p.N;
  if (p.INFO < 0) {
    IFAIL = QL_INCONSISTENT_CONSTRAINT - p.INFO;
    return;
  }
  const auto mmax = static_cast<std::size_t>(p.MMAX);
  const std::span<double> core = WAR.subspan(mmax, static_cast<std::size_t>(core_space(M, p.NMAX)));
  std::copy(p.CORE.begin(), p.CORE.end(), core.begin());
  const int maxit = 200 * (M + N);
  int nact = 0;
  int info = QL_CORE_SOLVED;
  double diag = p.DIAG;
  // The iteration starts from what the preparation left, with C
  // equilibrated and raised as it was then; polish and check judge the
  // equilibrated C without the shift.
  QlFind find(N, M, p.ME, p.MMAX, p.NMAX, p.FACTORISE, p.A, p.CB, D, p.CSHIFTED, {}, p.XL, p.XU, X, nact, IWAR,
              maxit, ql_tol::find::kTolerance, info, diag, core);
  find.scale_objective(p.UNITS);
  if (!p.PATTERN.empty()) find.set_pattern(p.PATTERN.data());
  find.iterate(p.EXTENTS.empty() ? nullptr : p.EXTENTS.data());
  settle(find.problem().with_matrix(p.C), p.STIFF, p.UNITS.all_stiff, p.MNN, find, info, p.DIAG, nact, maxit, X, U, IOUT, IFAIL,
         IPRINT, WAR, IWAR, core);
}
