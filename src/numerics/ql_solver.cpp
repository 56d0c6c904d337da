// ql_solver.cpp - QL: checks the caller's arrays, hands the problem to the
// dual active-set core QL_CORE and turns its completion code into IFAIL and
// the multiplier vector U, writing a message for every abnormal outcome.
#include "numerics/ql_solver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "numerics/ql_active_set.h"
#include "numerics/ql_optimality.h"
#include "runtime/runtime.h"

namespace {

constexpr double kTolerance = 1e-15;  // tolerance of the core, and floor of C(NMAX,NMAX)
// The most rows whose scaled norms a call keeps on the stack (24 bytes each).
constexpr int kKeptRows = 128;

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

// The problem as the check after the core reads it.
struct Problem {
  int M, ME, MMAX, N, NMAX, MNN;
  bool factorise;
  std::span<const double> C, D, A, B, XL, XU;
  // The check's inverse scales and largest scaled stiffness formed once
  // for many D, or empty to form them.
  std::span<const double> inverse_scale = {};
  double stiffness = 0.0;
  std::span<const QlScaledNorms> rownorms = {};
};

// Turns the completion of the core (INFO, DIAG, NACT; its working space
// behind the first MMAX entries of WAR, the active list in IWAR) into
// IFAIL and U, with the messages, after the check of the point X.
void finish(const Problem& p, int info, double diag, int nact, int maxit, std::span<double> X, std::span<double> U,
            int IOUT, int& IFAIL, int IPRINT, std::span<double> WAR, std::span<int> IWAR) {
  const int M = p.M, N = p.N, MNN = p.MNN;
  const auto mmax = static_cast<std::size_t>(p.MMAX);
  if (info == QL_CORE_TOO_MANY_ITERATIONS) {
    IFAIL = QL_TOO_MANY_ITERATIONS;
    if (IPRINT > 0) rt::write(IOUT, "(/8X,A,I6,A)", "***QL: TOO MANY ITERATIONS (MORE THAN", maxit, ")");
    return;
  }
  if (info == QL_CORE_ACCURACY) {
    IFAIL = QL_ACCURACY_INSUFFICIENT;
    if (IPRINT > 0) message(IOUT, "***QL: ACCURACY INSUFFICIENT TO ATTAIN CONVERGENCE");
    return;
  }
  IFAIL = QL_SOLVED;
  if (diag > 0.0 && diag < 1000.0) {
    const int times = static_cast<int>(diag);
    if (times >= 1 && IPRINT > 0)
      rt::write(IOUT, "(/8X,A,I3,A)", "***QL: MATRIX G WAS ENLARGED", times, "-TIMES BY UNITMATRIX");
  }
  if (info < 0) {
    const int k = -info;
    IFAIL = QL_INCONSISTENT_CONSTRAINT + k;
    if (IPRINT > 0 && nact > 0) {
      rt::write(IOUT, "(/8X,A,I5,A)", "***QL: CONSTRAINT ", k, " NOT CONSISTENT TO ");
      rt::write(IOUT, "(10X,10I5)", std::span<const int>(IWAR.data(), static_cast<std::size_t>(nact)));
    }
    return;
  }

  // Overflow on the way is reported, never returned as a solution.
  bool finite = std::isfinite(diag);
  for (int i = 0; i < N && finite; ++i) finite = std::isfinite(X[i]);
  for (int q = 0; q < nact && finite; ++q) finite = std::isfinite(WAR[mmax + static_cast<std::size_t>(q)]);
  if (!finite) {
    IFAIL = QL_NOT_FINITE;
    if (IPRINT > 0) message(IOUT, "***QL: NAN OR INFINITY IN SOLUTION");
    return;
  }

  // A solution that misses its optimality conditions is not returned as
  // one.  The check forms its own scales from the caller's data; the
  // core's storage behind its multipliers, no longer needed, serves it as
  // work space.
  const auto nmax_z = static_cast<std::size_t>(p.NMAX);
  const auto n_z = static_cast<std::size_t>(N);
  const std::span<const double> mult = WAR.subspan(mmax, static_cast<std::size_t>(nact));
  const std::span<double> work = WAR.subspan(mmax + nmax_z, static_cast<std::size_t>(M) + 5 * n_z);
  const QlMiss miss =
      p.inverse_scale.empty()
          ? ql_optimality_miss(M, p.ME, p.MMAX, N, p.NMAX, p.factorise, p.C, p.D, p.A, p.B, p.XL, p.XU, X, nact, IWAR,
                               mult, work)
          : ql_optimality_miss(M, p.ME, p.MMAX, N, p.NMAX, p.factorise, p.C, p.D, p.A, p.B, p.XL, p.XU, p.inverse_scale,
                               p.stiffness, p.rownorms, X, nact, IWAR, mult, work);
  if (miss.overflowed()) {
    IFAIL = QL_NOT_FINITE;
    if (IPRINT > 0) message(IOUT, "***QL: NAN OR INFINITY IN SOLUTION");
    return;
  }
  if (miss.condition == QlCondition::NoMinimum) {
    IFAIL = QL_NO_MINIMUM;
    if (IPRINT > 0) {
      message(IOUT, "***QL: NO MINIMUM: THE OBJECTIVE IS NOT BOUNDED BELOW");
      ql_write_miss(IOUT, miss);
    }
    return;
  }
  if (!(miss.excess() <= 1.0)) {
    IFAIL = QL_NOT_OPTIMAL;
    if (IPRINT > 0) {
      message(IOUT, "***QL: SOLUTION DOES NOT MEET THE OPTIMALITY CONDITIONS");
      ql_write_miss(IOUT, miss);
      // The core solved C with its diagonal raised, and the point is
      // judged by the conditions of C itself: say so, as a raise that
      // changes the solution beyond rounding is the likely cause.
      if (diag > 0.0 && miss.condition == QlCondition::Stationarity)
        rt::write(IOUT, "(8X,A)", "G WAS ENLARGED FOR THE SOLUTION: IT IS NOT SAFELY POSITIVE DEFINITE");
    }
    return;
  }

  for (int k = 0; k < MNN; ++k) U[k] = 0.0;
  for (int q = 0; q < nact; ++q) U[IWAR[q] - 1] = WAR[mmax + static_cast<std::size_t>(q)];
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

  raise_vanishing_last_diagonal(c, NMAX);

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

  for (int j = 0; j < M; ++j) WAR[j] = -B[j];
  const auto mmax = static_cast<std::size_t>(MMAX);
  const std::int64_t lw = core_space(M, NMAX);
  const int maxit = 200 * (M + N);
  int nact = 0;
  int info = 0;
  double diag = 0.0;
  // The norms of the rows in the scaled unknowns, formed once by the core
  // for its search and kept for the check; WAR has no room for them, so a
  // problem of more rows forms them wherever they are needed.
  std::array<QlScaledNorms, kKeptRows> kept;
  const std::span<QlScaledNorms> rows =
      M <= kKeptRows ? std::span<QlScaledNorms>(kept).first(static_cast<std::size_t>(M)) : std::span<QlScaledNorms>();
  QL_CORE(N, M, ME, MMAX, M + N, MNN, NMAX, factorise, A, WAR.first(static_cast<std::size_t>(M)), D, C, XL,
          XU, X, nact, IWAR, maxit, kTolerance, info, diag, WAR.subspan(mmax, static_cast<std::size_t>(lw)),
          static_cast<int>(lw), rows);
  finish({M, ME, MMAX, N, NMAX, MNN, factorise, C, D, A, B, XL, XU}, info, diag, nact, maxit, X, U, IOUT,
         IFAIL, IPRINT, WAR, IWAR);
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
  p.C.assign(C.begin(), C.begin() + static_cast<std::ptrdiff_t>(cwords));
  p.CSHIFTED = p.C;
  p.A.assign(A.begin(), A.begin() + static_cast<std::ptrdiff_t>(M > 0 ? static_cast<std::size_t>(MMAX) * n : 0));
  p.B.assign(B.begin(), B.begin() + static_cast<std::ptrdiff_t>(m));
  p.CB.resize(m);
  for (std::size_t j = 0; j < m; ++j) p.CB[j] = -p.B[j];
  p.XL.assign(XL.begin(), XL.begin() + static_cast<std::ptrdiff_t>(n));
  p.XU.assign(XU.begin(), XU.begin() + static_cast<std::ptrdiff_t>(n));
  const std::int64_t lw = core_space(M, NMAX);
  p.CORE.assign(static_cast<std::size_t>(lw), 0.0);
  QL_CORE_PREPARE(N, M, ME, MMAX, M + N, NMAX, FACTORISE, p.A, p.CB, p.CSHIFTED, kTolerance, p.INFO, p.DIAG, p.CORE,
                  static_cast<int>(lw));
  p.CORE.resize(static_cast<std::size_t>(ql_core_prepared_size(NMAX, M, N)));
  p.ROWS.clear();
  p.CHECK_INVERSE_SCALE.clear();
  p.CHECK_ROWS.clear();
  if (p.INFO < 0) return;
  const std::span<const double> scale =
      std::span<const double>(p.CORE).subspan(static_cast<std::size_t>(ql_core_scales_at(NMAX, M, N)), n);
  for (int k = 1; k <= M; ++k) p.ROWS.push_back(ql_scaled_row_norms(p.A, MMAX, k, N, scale));
  p.CHECK_INVERSE_SCALE.assign(n, 0.0);
  p.CHECK_ROWS.resize(m);
  std::vector<double> work(n);
  p.CHECK_STIFFNESS =
      ql_check_scales(M, MMAX, N, NMAX, FACTORISE, p.C, p.A, p.CHECK_INVERSE_SCALE, p.CHECK_ROWS, work);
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
  const auto mmax = static_cast<std::size_t>(p.MMAX);
  const std::int64_t lw = core_space(M, p.NMAX);
  const std::span<double> core = WAR.subspan(mmax, static_cast<std::size_t>(lw));
  const int maxit = 200 * (M + N);
  int nact = 0;
  int info = p.INFO;
  // The core starts from what its preparation left, as a cold solve's
  // core would have it at this point.
  if (info == QL_CORE_SOLVED) {
    std::copy(p.CORE.begin(), p.CORE.end(), core.begin());
    QL_CORE_SOLVE_PREPARED(N, M, p.ME, p.MMAX, M + N, p.NMAX, p.FACTORISE, p.A, p.CB, D, p.CSHIFTED, p.XL, p.XU,
                           p.ROWS, X, nact, IWAR, maxit, kTolerance, info, p.DIAG, core, static_cast<int>(lw));
  }
  finish({M, p.ME, p.MMAX, N, p.NMAX, p.MNN, p.FACTORISE, p.C, D, p.A, p.B, p.XL, p.XU, p.CHECK_INVERSE_SCALE,
          p.CHECK_STIFFNESS, p.CHECK_ROWS},
         info, p.DIAG, nact, maxit, X, U, IOUT, IFAIL, IPRINT, WAR, IWAR);
}
