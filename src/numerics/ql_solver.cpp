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
#include "runtime/runtime.h"

namespace {

constexpr double kTolerance = 1e-15;  // tolerance of the core, and floor of C(NMAX,NMAX)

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
  if (!(last > 0.0) && last > -kTolerance) last = kTolerance;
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

// The most times the iteration goes on from a polished point that shows a
// constraint it left violated or a multiplier of the wrong sign.  Each
// time takes in what the polish revealed: the rounding of the iteration's
// own point hid it (a constraint through a degenerate vertex violated by
// the error of the point, a degenerate bound's multiplier of the wrong
// sign).  One more time never changed an outcome of the tests' classes.
constexpr int kResumes = 3;

// The problem as polish and check read it: C the caller's matrix with the
// last diagonal element as it was on entry.
struct Problem {
  int M, ME, MMAX, N, NMAX, MNN;
  bool factorise;
  std::span<const double> C, D, A, B, XL, XU;
  // A vanishing last diagonal element was raised: the iteration's C
  // differs from the caller's there, as by a shift.
  bool floored;
  // C is stiff along every direction (ql_stiff): no point can be flat.
  bool stiff = false;
};

void enlarged_message(double diag, int IOUT, int IPRINT) {
  if (!(diag > 0.0 && diag < 1000.0)) return;
  const int times = static_cast<int>(diag);
  if (times >= 1 && IPRINT > 0)
    rt::write(IOUT, "(/8X,A,I3,A)", "***QL: MATRIX G WAS ENLARGED", times, "-TIMES BY UNITMATRIX");
}

// The iteration has ended (INFO, DIAG; NACT and IWAR its active list; its
// work space CORE behind the first MMAX entries of WAR): polish, certify,
// go on from the polished point where that shows what the iteration
// missed, and turn the outcome into IFAIL and U with the messages.
// RAISE and LOWER put the iteration's C in place for a resumed iteration
// and the caller's back.
template <class Raise, class Lower>
void settle(const Problem& p, QlFind& find, int& info, double diag, int& nact, int maxit, std::span<double> X,
            std::span<double> U, int IOUT, int& IFAIL, int IPRINT, std::span<double> WAR, std::span<int> IWAR,
            std::span<double> core, Raise raise, Lower lower) {
  const int M = p.M, N = p.N;
  const auto mmax = static_cast<std::size_t>(p.MMAX);
  const bool shifted = p.factorise && (diag > 0.0 || p.floored);
  const auto finite = [&] {
    bool ok = std::isfinite(diag);
    for (int i = 0; i < N && ok; ++i) ok = std::isfinite(X[static_cast<std::size_t>(i)]);
    for (int q = 0; q < nact && ok; ++q) ok = std::isfinite(WAR[mmax + static_cast<std::size_t>(q)]);
    return ok;
  };
  // The polish keeps its best point in the free part of the work space,
  // which holds it for two unknowns or more; one unknown (where that part
  // is empty) and its multiplier fit here.
  std::array<double, 2> one{};
  const auto best = [&](const QlFindSpaces& spaces) {
    const auto need = static_cast<std::size_t>(N + nact);
    if (spaces.FREE.size() >= need) return spaces.FREE.first(need);
    assert(need <= one.size());
    return std::span<double>(one).first(need);
  };
  enum class Outcome { Certified, Refused, NoMinimum, NotFinite };
  Outcome outcome = Outcome::Refused;
  QlMiss miss;
  if (info == QL_CORE_TOO_MANY_ITERATIONS) {
    IFAIL = QL_TOO_MANY_ITERATIONS;
    if (IPRINT > 0) rt::write(IOUT, "(/8X,A,I6,A)", "***QL: TOO MANY ITERATIONS (MORE THAN", maxit, ")");
    return;
  }
  for (int round = 0;; ++round) {
    const QlFindSpaces spaces = ql_find_spaces(N, p.NMAX, M, nact, core);
    const QlFactors factors = ql_find_factors(N, p.NMAX, nact, core);
    const std::span<double> mult = core.first(static_cast<std::size_t>(nact));
    if (!finite()) {
      outcome = Outcome::NotFinite;
      break;
    }
    // C with a direction of negative curvature: the iteration solved the
    // problem of C raised by the shift, which is not the caller's, and no
    // point of it is the caller's minimiser.  Its point is judged as it
    // stands, for the line that says what it misses.
    if (find.indefinite()) {
      miss = ql_certify(M, p.ME, p.MMAX, N, p.NMAX, p.factorise, p.C, p.D, p.A, p.B, p.XL, p.XU, X, nact, IWAR,
                        mult, spaces.RESIDUAL, spaces.SAVED, spaces.BEHIND_R, spaces.DIAGONAL);
      break;
    }
    if (!p.stiff) miss = ql_flatness(N, p.NMAX, p.factorise, p.C, p.D, factors, nact, spaces.RESIDUAL,
                                     spaces.BEHIND_R, spaces.SAVED);
    if (!p.stiff && miss.relative <= miss.tolerance) {
      outcome = Outcome::NoMinimum;
      break;
    }
    // The iteration's point as it stands: where it meets every condition
    // to the rounding of its terms, the polish has nothing to add.
    const auto certify = [&] {
      return ql_certify(M, p.ME, p.MMAX, N, p.NMAX, p.factorise, p.C, p.D, p.A, p.B, p.XL, p.XU, X, nact, IWAR, mult,
                        spaces.RESIDUAL, spaces.SAVED, spaces.BEHIND_R, spaces.DIAGONAL);
    };
    const auto polish = [&](bool from_data) {
      return ql_polish(M, p.ME, p.MMAX, N, p.NMAX, p.factorise, from_data, p.C, p.D, p.A, p.B, p.XL, p.XU, factors,
                       nact, IWAR, X, mult, spaces.RESIDUAL, spaces.SAVED, spaces.BEHIND_R, spaces.DIAGONAL,
                       best(spaces));
    };
    if (certify().met()) {
      outcome = Outcome::Certified;
      break;
    }
    const QlClipped clipped = polish(false);
    if (!finite()) {
      outcome = Outcome::NotFinite;
      break;
    }
    miss = certify();
    if (std::isnan(miss.relative)) {
      // The forces the point is judged against overflow.
      outcome = Outcome::NotFinite;
      break;
    }
    if (miss.met()) {
      outcome = Outcome::Certified;
      break;
    }
    // A bound the point had to be set onto, where the point so set misses:
    // the iteration left that bound violated.
    if (clipped.index != 0) miss = {QlCondition::Feasibility, clipped.index, clipped.relative, miss.tolerance};
    // A constraint outside the active set that the polished point violates,
    // or a multiplier of the wrong sign: the iteration goes on from there,
    // unless it found that very constraint inconsistent with the others.
    bool outside = miss.condition == QlCondition::Feasibility;
    for (int q = 0; q < nact && outside; ++q) outside = IWAR[static_cast<std::size_t>(q)] != miss.index;
    if (round == kResumes || miss.index == -info || !(outside || miss.condition == QlCondition::MultiplierSign)) {
      // Nothing left to resume: the last try is the active set's point
      // formed from the data alone, which carries none of the rounding of
      // the iteration's path (a point that is exactly zero where only
      // reactions hold the loads, rows through it met exactly).  The miss
      // reported, if it fails too, stays that of the iteration's point.
      polish(true);
      if (finite() && certify().met()) outcome = Outcome::Certified;
      break;
    }
    // The iteration sees the bound the point was set onto as the polish
    // left it.
    if (clipped.index != 0 && miss.index == clipped.index) {
      const int k = clipped.index;
      X[static_cast<std::size_t>((k <= M + N ? k - M : k - M - N) - 1)] = clipped.value;
    }
    raise();
    find.resume(miss.condition == QlCondition::MultiplierSign);
    lower();
    if (info == QL_CORE_TOO_MANY_ITERATIONS) {
      IFAIL = QL_TOO_MANY_ITERATIONS;
      if (IPRINT > 0) rt::write(IOUT, "(/8X,A,I6,A)", "***QL: TOO MANY ITERATIONS (MORE THAN", maxit, ")");
      return;
    }
  }

  if (outcome == Outcome::Refused && info == QL_CORE_ACCURACY) {
    IFAIL = QL_ACCURACY_INSUFFICIENT;
    if (IPRINT > 0) message(IOUT, "***QL: ACCURACY INSUFFICIENT TO ATTAIN CONVERGENCE");
    return;
  }
  enlarged_message(diag, IOUT, IPRINT);
  // A constraint the iteration left violated and could not take in: no
  // point it reached meets every constraint.
  bool outside = outcome == Outcome::Refused && miss.condition == QlCondition::Feasibility;
  for (int q = 0; q < nact && outside; ++q) outside = IWAR[static_cast<std::size_t>(q)] != miss.index;
  if (outcome != Outcome::Certified && (info < 0 || outside)) {
    const int k = info < 0 ? -info : miss.index;
    IFAIL = QL_INCONSISTENT_CONSTRAINT + k;
    if (IPRINT > 0 && nact > 0) {
      rt::write(IOUT, "(/8X,A,I5,A)", "***QL: CONSTRAINT ", k, " NOT CONSISTENT TO ");
      rt::write(IOUT, "(10X,10I5)", std::span<const int>(IWAR.data(), static_cast<std::size_t>(nact)));
    }
    return;
  }
  switch (outcome) {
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
      // negative curvature (then the point is not the caller's either).
      const bool no_stiffness = shifted && !find.indefinite() && miss.condition == QlCondition::Stationarity;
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
  IFAIL = QL_SOLVED;
  for (int k = 0; k < p.MNN; ++k) U[static_cast<std::size_t>(k)] = 0.0;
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
  QlFind find(N, M, ME, MMAX, NMAX, factorise, A, WAR.first(static_cast<std::size_t>(M)), D, C, C, XL, XU, X, nact,
              IWAR, maxit, kTolerance, info, diag, core);
  if (!find.prepare()) {
    // A zero row that cannot be met: nothing else was touched.
    IFAIL = QL_INCONSISTENT_CONSTRAINT - info;
    return;
  }
  find.iterate();
  find.restore();
  // Polish and check judge the caller's C; a resumed iteration works with
  // its own.
  c(NMAX, NMAX) = last;
  const auto raise = [&] {
    c(NMAX, NMAX) = floored;
    find.raise();
  };
  const auto lower = [&] {
    find.restore();
    c(NMAX, NMAX) = last;
  };
  settle({M, ME, MMAX, N, NMAX, MNN, factorise, C, D, A, B, XL, XU, floored != last}, find, info, diag, nact, maxit,
         X, U, IOUT, IFAIL, IPRINT, WAR, IWAR, core, raise, lower);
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
  p.FLOORED = false;
  p.STIFF = false;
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
  p.CSHIFTED.assign(C.begin(), C.begin() + static_cast<std::ptrdiff_t>(cwords));
  p.C = p.CSHIFTED;
  if (NMAX == N) {
    p.FLOORED = p.C.back() != last;
    p.C.back() = last;
  }
  p.A.assign(A.begin(), A.begin() + static_cast<std::ptrdiff_t>(M > 0 ? static_cast<std::size_t>(MMAX) * n : 0));
  p.B.assign(B.begin(), B.begin() + static_cast<std::ptrdiff_t>(m));
  p.CB.resize(m);
  for (std::size_t j = 0; j < m; ++j) p.CB[j] = -p.B[j];
  p.XL.assign(XL.begin(), XL.begin() + static_cast<std::ptrdiff_t>(n));
  p.XU.assign(XU.begin(), XU.begin() + static_cast<std::ptrdiff_t>(n));
  p.CORE.assign(static_cast<std::size_t>(core_space(M, NMAX)), 0.0);
  int nact = 0;
  // The steps before the iteration read neither D, the bounds nor X.
  QlFind find(N, M, ME, MMAX, NMAX, FACTORISE, p.A, p.CB, {}, p.CSHIFTED, p.CSHIFTED, {}, {}, {}, nact, {}, 0,
              kTolerance, p.INFO, p.DIAG, p.CORE);
  find.prepare();
  p.CORE.resize(static_cast<std::size_t>(ql_find_prepared_length(NMAX, M, N)));
  // Every solve tests its point for flatness unless C is stiff beyond
  // doubt, which the inverse factor shows once here.
  p.STIFF = FACTORISE && p.INFO >= 0 && p.DIAG == 0.0 && !p.FLOORED && ql_stiff(N, NMAX, p.C, ql_find_factors(N, NMAX, 0, p.CORE));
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
  // The iteration starts from what the preparation left, with C raised as
  // it was then; polish and check judge the caller's C.
  QlFind find(N, M, p.ME, p.MMAX, p.NMAX, p.FACTORISE, p.A, p.CB, D, p.CSHIFTED, {}, p.XL, p.XU, X, nact, IWAR,
              maxit, kTolerance, info, diag, core);
  find.iterate();
  const auto nothing = [] {};
  settle({M, p.ME, p.MMAX, N, p.NMAX, p.MNN, p.FACTORISE, p.C, D, p.A, p.B, p.XL, p.XU, p.FLOORED, p.STIFF}, find, info,
         p.DIAG, nact, maxit, X, U, IOUT, IFAIL, IPRINT, WAR, IWAR, core, nothing, nothing);
}
