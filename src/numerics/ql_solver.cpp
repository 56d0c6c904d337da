// ql_solver.cpp - QL: checks the caller's arrays, hands the problem to the
// dual active-set core QL_CORE and turns its completion code into IFAIL and
// the multiplier vector U, writing a message for every abnormal outcome.
#include "numerics/ql_solver.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "numerics/ql_active_set.h"
#include "numerics/ql_optimality.h"
#include "runtime/runtime.h"

namespace {

constexpr double kTolerance = 1e-15;  // tolerance of the core, and floor of C(NMAX,NMAX)

void message(int iout, const char* text) { rt::write(iout, "(/8X,A)", text); }

bool dimensions_consistent(int M, int ME, int MMAX, int N, int NMAX, int MNN, std::span<double> C,
                           std::span<const double> D, std::span<const double> A, std::span<const double> B,
                           std::span<const double> XL, std::span<const double> XU, std::span<double> X,
                           std::span<double> U, std::span<double> WAR, int LWAR, std::span<int> IWAR,
                           int LIWAR) {
  if (N < 1 || M < 0 || ME < 0 || ME > M || MMAX < M || NMAX < N) return false;
  const auto n = static_cast<std::size_t>(N);
  const auto nmax = static_cast<std::size_t>(NMAX);
  const auto mmax = static_cast<std::size_t>(MMAX);
  if (C.size() < nmax * nmax || D.size() < n || XL.size() < n || XU.size() < n || X.size() < n) return false;
  if (M > 0 && A.size() < mmax * n) return false;
  if (B.size() < static_cast<std::size_t>(M)) return false;
  if (MNN > 0 && U.size() < static_cast<std::size_t>(MNN)) return false;
  if (LWAR > 0 && WAR.size() < static_cast<std::size_t>(LWAR)) return false;
  if (LIWAR > 0 && IWAR.size() < static_cast<std::size_t>(LIWAR)) return false;
  return true;
}

// Every value the core computes with must be a number; bounds may be
// infinite (no bound) but not NaN.  In the supplied-factor mode only the
// upper triangle of C is read.
bool data_finite(int M, int N, bool factorise, const rt::Mat<double>& c, std::span<const double> D,
                 const rt::Mat<const double>& a, std::span<const double> B, std::span<const double> XL,
                 std::span<const double> XU) {
  for (int j = 1; j <= N; ++j)
    for (int i = 1; i <= (factorise ? N : j); ++i)
      if (!std::isfinite(c(i, j))) return false;
  for (int i = 0; i < N; ++i) {
    if (!std::isfinite(D[i]) || std::isnan(XL[i]) || std::isnan(XU[i])) return false;
  }
  for (int j = 1; j <= M; ++j) {
    if (!std::isfinite(B[j - 1])) return false;
    for (int i = 1; i <= N; ++i)
      if (!std::isfinite(a(j, i))) return false;
  }
  return true;
}

}  // namespace

void QL(int M, int ME, int MMAX, int N, int NMAX, int MNN, std::span<double> C, std::span<const double> D,
        std::span<const double> A, std::span<const double> B, std::span<const double> XL,
        std::span<const double> XU, std::span<double> X, std::span<double> U, int IOUT, int& IFAIL, int IPRINT,
        std::span<double> WAR, int LWAR, std::span<int> IWAR, int LIWAR) {
  if (!dimensions_consistent(M, ME, MMAX, N, NMAX, MNN, C, D, A, B, XL, XU, X, U, WAR, LWAR, IWAR, LIWAR)) {
    IFAIL = QL_INCONSISTENT_DIMENSIONS;
    if (IPRINT > 0) message(IOUT, "***QL: INCONSISTENT DIMENSIONS");
    return;
  }
  const rt::Mat<double> c(C, static_cast<std::size_t>(NMAX));
  const rt::Mat<const double> a(A, static_cast<std::size_t>(MMAX));

  // A vanishing last diagonal element of the declared array is raised to
  // the tolerance; the caller's array keeps the change.
  if (std::fabs(c(NMAX, NMAX)) < kTolerance) c(NMAX, NMAX) = kTolerance;

  const int maxit = 200 * (M + N);
  const std::int64_t nmax = NMAX;
  const std::int64_t lw = (3 * nmax * nmax) / 2 + 10 * nmax + M;
  if (LWAR < MMAX + 1 + lw) {
    IFAIL = QL_WORK_TOO_SMALL;
    if (IPRINT > 0) message(IOUT, "***QL: LWAR TOO SMALL");
    return;
  }
  if (LIWAR < N) {
    IFAIL = QL_WORK_TOO_SMALL;
    if (IPRINT > 0) message(IOUT, "***QL: LIWAR TOO SMALL");
    return;
  }
  if (MNN < M + N + N) {
    IFAIL = QL_WORK_TOO_SMALL;
    if (IPRINT > 0) message(IOUT, "***QL: MNN TOO SMALL");
    return;
  }
  const bool factorise = IWAR[0] == 1;

  // A NaN in the data would make every comparison of the method fail
  // silently and end in a "solution".
  if (!data_finite(M, N, factorise, c, D, a, B, XL, XU)) {
    IFAIL = QL_NOT_FINITE;
    if (IPRINT > 0) message(IOUT, "***QL: NAN OR INFINITY IN PROBLEM DATA");
    return;
  }
  // The core never examines both bounds of a variable at once, so crossed
  // bounds would pass unnoticed: the upper bound conflicts with the lower.
  for (int i = 1; i <= N; ++i) {
    if (XL[i - 1] > XU[i - 1]) {
      const int k = M + N + i;
      IFAIL = QL_INCONSISTENT_CONSTRAINT + k;
      if (IPRINT > 0) {
        rt::write(IOUT, "(/8X,A,I5,A)", "***QL: CONSTRAINT ", k, " NOT CONSISTENT TO ");
        rt::write(IOUT, "(10X,10I5)", M + i);
      }
      return;
    }
  }

  for (int j = 0; j < M; ++j) WAR[j] = -B[j];
  const auto mmax = static_cast<std::size_t>(MMAX);
  int nact = 0;
  int info = 0;
  double diag = 0.0;
  QL_CORE(N, M, ME, MMAX, M + N, MNN, NMAX, factorise, A, WAR.first(static_cast<std::size_t>(M)), D, C, XL,
          XU, X, nact, IWAR, maxit, kTolerance, info, diag, WAR.subspan(mmax, static_cast<std::size_t>(lw)),
          static_cast<int>(lw));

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
  for (int p = 0; p < nact && finite; ++p) finite = std::isfinite(WAR[mmax + static_cast<std::size_t>(p)]);
  if (!finite) {
    IFAIL = QL_NOT_FINITE;
    if (IPRINT > 0) message(IOUT, "***QL: NAN OR INFINITY IN SOLUTION");
    return;
  }

  // A solution that misses its optimality conditions is not returned as
  // one.  The check takes the scales of the unknowns the core left behind
  // its working space; the core's storage of Z, no longer needed, serves it
  // as work space.
  const auto nmax_z = static_cast<std::size_t>(NMAX);
  const auto n_z = static_cast<std::size_t>(N);
  const std::span<const double> core = WAR.subspan(mmax, static_cast<std::size_t>(lw));
  const auto at = static_cast<std::size_t>(ql_core_scales_at(NMAX, M, N));
  const QlMiss miss = ql_optimality_miss(M, ME, MMAX, N, NMAX, factorise, diag, C, D, A, B, XL, XU,
                                         core.subspan(at, n_z), core[at + n_z], X, nact, IWAR,
                                         core.first(static_cast<std::size_t>(nact)),
                                         WAR.subspan(mmax + nmax_z, static_cast<std::size_t>(M) + 2 * n_z));
  if (miss.overflowed()) {
    IFAIL = QL_NOT_FINITE;
    if (IPRINT > 0) message(IOUT, "***QL: NAN OR INFINITY IN SOLUTION");
    return;
  }
  if (!(miss.excess() <= 1.0)) {
    IFAIL = QL_NOT_OPTIMAL;
    if (IPRINT > 0) {
      message(IOUT, "***QL: SOLUTION DOES NOT MEET THE OPTIMALITY CONDITIONS");
      ql_write_miss(IOUT, miss);
    }
    return;
  }

  for (int k = 0; k < MNN; ++k) U[k] = 0.0;
  for (int p = 0; p < nact; ++p) U[IWAR[p] - 1] = WAR[mmax + static_cast<std::size_t>(p)];
}
