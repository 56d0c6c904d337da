// ql_solver.cpp - QL: checks the caller's arrays, hands the problem to the
// dual active-set core QL_CORE and turns its completion code into IFAIL and
// the multiplier vector U, writing a message for every abnormal outcome.
#include "numerics/ql_solver.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "numerics/ql_active_set.h"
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

// Relative tolerance of the check of a solution.  A solution of the method
// meets its optimality conditions to a few units in the last place of their
// terms; one that misses them by more than this fraction was built on an
// active set whose rows were dependent to rounding.
constexpr double kOptimalityTolerance = 1e-9;

// The optimality conditions of the core's solution, each measured against
// the magnitude of its own terms: every general row and bound holds (an
// equality to rounding), every inequality and bound multiplier is
// non-negative, every constraint with a multiplier is met as an equality,
// and C x + D equals the sum of the multipliers times their normals.  C is
// the matrix the core worked with: the caller's plus the diagonal shift, or
// R'R from the upper triangle in the supplied-factor mode.  The absolute
// tolerance of the core (a normalised violation of at most kTolerance)
// counts as met.  ROW_MULTIPLIER (M values) and SCRATCH (3 N values) are
// work space.
bool meets_optimality_conditions(int M, int ME, int N, bool factorise, double shift, const rt::Mat<double>& c,
                                 std::span<const double> D, const rt::Mat<const double>& a,
                                 std::span<const double> B, std::span<const double> XL,
                                 std::span<const double> XU, std::span<const double> X, int nact,
                                 std::span<const int> active, std::span<const double> multiplier,
                                 std::span<double> row_multiplier, std::span<double> scratch) {
  const auto n = static_cast<std::size_t>(N);
  const rt::Vec<const double> x(X), d(D), b(B), xl(XL), xu(XU), u(multiplier);
  const rt::Vec<const int> iact(active);
  const rt::Vec<double> urow(row_multiplier);
  const rt::Vec<double> g(scratch.first(n)), scale(scratch.subspan(n, n)), rx(scratch.subspan(2 * n, n));
  const double tol = kOptimalityTolerance;

  // Signs of the multipliers; the multiplier of each general row.
  for (int j = 1; j <= M; ++j) urow(j) = 0.0;
  for (int p = 1; p <= nact; ++p) {
    const int k = iact(p);
    if (k > ME && u(p) < 0.0) return false;
    if (k <= M) urow(k) = u(p);
  }

  // Feasibility of the general rows, and an inequality with a multiplier
  // met as an equality.
  for (int j = 1; j <= M; ++j) {
    double sum = b(j), terms = std::fabs(b(j)), norm = 0.0;
    for (int i = 1; i <= N; ++i) {
      const double t = a(j, i) * x(i);
      sum += t;
      terms += std::fabs(t);
      norm += std::fabs(a(j, i));
    }
    const double allowed = tol * terms + kTolerance * norm;
    if (j <= ME || urow(j) != 0.0 ? std::fabs(sum) > allowed : sum < -allowed) return false;
  }

  // Bounds, and a bound with a multiplier met as an equality.  Outside the
  // active list the multipliers of the bounds are 0.
  for (int i = 1; i <= N; ++i) {
    if (xl(i) - x(i) > tol * (std::fabs(xl(i)) + std::fabs(x(i))) + kTolerance) return false;
    if (x(i) - xu(i) > tol * (std::fabs(xu(i)) + std::fabs(x(i))) + kTolerance) return false;
  }
  for (int p = 1; p <= nact; ++p) {
    const int k = iact(p);
    if (k <= M || u(p) == 0.0) continue;
    const int i = k <= M + N ? k - M : k - M - N;
    const double limit = k <= M + N ? xl(i) : xu(i);
    if (std::fabs(x(i) - limit) > tol * (std::fabs(limit) + std::fabs(x(i))) + kTolerance) return false;
  }

  // Stationarity: g = C x + D - sum u(p) n(p) with the size of its terms.
  for (int i = 1; i <= N; ++i) {
    g(i) = d(i);
    scale(i) = std::fabs(d(i));
  }
  if (factorise) {
    for (int j = 1; j <= N; ++j) {
      const double xj = x(j);
      for (int i = 1; i <= N; ++i) {
        const double t = c(i, j) * xj;
        g(i) += t;
        scale(i) += std::fabs(t);
      }
    }
    for (int i = 1; i <= N; ++i) {
      const double t = shift * x(i);
      g(i) += t;
      scale(i) += std::fabs(t);
    }
  } else {
    for (int i = 1; i <= N; ++i) {
      double t = 0.0;
      for (int j = i; j <= N; ++j) t += c(i, j) * x(j);
      rx(i) = t;
    }
    for (int j = 1; j <= N; ++j)
      for (int i = j; i <= N; ++i) {
        const double t = c(j, i) * rx(j);
        g(i) += t;
        scale(i) += std::fabs(t);
      }
  }
  for (int p = 1; p <= nact; ++p) {
    const int k = iact(p);
    if (k <= M) {
      for (int i = 1; i <= N; ++i) {
        const double t = u(p) * a(k, i);
        g(i) -= t;
        scale(i) += std::fabs(t);
      }
    } else {
      const int i = k <= M + N ? k - M : k - M - N;
      const double t = k <= M + N ? u(p) : -u(p);
      g(i) -= t;
      scale(i) += std::fabs(t);
    }
  }
  for (int i = 1; i <= N; ++i)
    if (!(std::fabs(g(i)) <= tol * scale(i))) return false;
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
  // one.  The core's copy of the constant terms in WAR(1 .. M) and its
  // working space behind the multipliers serve the check as work space.
  const auto nmax_z = static_cast<std::size_t>(NMAX);
  if (!meets_optimality_conditions(M, ME, N, factorise, diag, c, D, a, B, XL, XU, X, nact, IWAR,
                                   WAR.subspan(mmax, nmax_z), WAR.first(static_cast<std::size_t>(M)),
                                   WAR.subspan(mmax + nmax_z, 3 * static_cast<std::size_t>(N)))) {
    IFAIL = QL_NOT_OPTIMAL;
    if (IPRINT > 0) message(IOUT, "***QL: SOLUTION DOES NOT MEET THE OPTIMALITY CONDITIONS");
    return;
  }

  for (int k = 0; k < MNN; ++k) U[k] = 0.0;
  for (int p = 0; p < nact; ++p) U[IWAR[p] - 1] = WAR[mmax + static_cast<std::size_t>(p)];
}
