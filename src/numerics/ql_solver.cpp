// ql_solver.cpp - QL: checks the caller's arrays, hands the problem to the
// dual active-set core QL_CORE and turns its completion code into IFAIL and
// the multiplier vector U, writing a message for every abnormal outcome.
#include "numerics/ql_solver.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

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

// The optimality conditions a solution is judged by.
enum class Condition { Stationarity, Feasibility, Complementarity, MultiplierSign };

// How far a solution misses one condition: the miss divided by the scale
// it is measured against, and the tolerance of that relative miss.
struct Miss {
  Condition condition = Condition::Stationarity;
  int index = 0;          // the variable (stationarity) or the constraint, numbered as U
  double relative = 0.0;  // NaN when a term of the check is not a number
  double tolerance = 1.0;

  // The relative miss in tolerances; NaN sorts above everything.
  double excess() const { return std::isnan(relative) ? kInfinity : relative / tolerance; }
  static constexpr double kInfinity = std::numeric_limits<double>::infinity();

  // The scale of the check itself overflows: nothing can be judged against
  // it (every miss would count as 0).
  static Miss overflow() { return {Condition::Stationarity, 0, std::numeric_limits<double>::quiet_NaN(), 1.0}; }
  bool overflowed() const { return index == 0 && std::isnan(relative); }
};

double ratio(double amount, double scale) { return amount == 0.0 ? 0.0 : amount / scale; }

// Keeps in WORST the larger miss of WORST and MISS.
void note(Miss& worst, const Miss& miss) {
  if (!(miss.excess() <= worst.excess())) worst = miss;
}

// The smaller of two misses: a condition that may be met either way.
Miss smaller(const Miss& one, const Miss& other) { return other.excess() < one.excess() ? other : one; }

// Relative tolerances of the check of a solution of N variables.
// - Stationarity: the refinement pass of the core ends with x and the
//   multipliers corrected by the residual of stationarity, evaluated as a
//   sum of at most 2N + 1 terms (D, the N terms of C x, up to N multipliers
//   times their normals); what is left of it is the rounding of that sum,
//   at most (2N + 1) eps / 2 of the scale S of the check, and the check
//   evaluates the same sum once more: together (2N + 1) eps.  The factor 8
//   leaves room for the rounding of the correction itself and for the part
//   of the earlier errors that one refinement pass does not remove (the
//   relative accuracy of the solve times those errors).
// - Rows and bounds: the same, or the fraction of its terms by which the
//   core leaves a row outside the active set violated, taking it for the
//   rounding noise of a row that depends on the active ones, if larger.
// A point built on an active set that lost rank misses by many orders more.
struct Tolerances {
  double stationarity, row;
};
Tolerances optimality_tolerances(int n) {
  const double stationarity = 8.0 * (2.0 * n + 1.0) * std::numeric_limits<double>::epsilon();
  return {stationarity, std::max(stationarity, QL_CORE_NEGLIGIBLE)};
}

// How far the core's solution misses its optimality conditions, each
// measured as a backward error against the whole system, the way the solve
// rounds; the worst miss in tolerances:
// - stationarity: each component of g = C x + D - sum u(p) n(p) against
//   S = |C| |x| + |D| + sum |u(p)| |n(p)| (maximum norms; |C| the largest
//   row sum of magnitudes);
// - feasibility: the violation of a row or bound against the scale of the
//   row, the larger of |a|_1 |x| + |b| (the rounding of a'x + b) and
//   |a|_2 S / |C|, a violation whose removal moves x by so little that
//   stationarity changes by a fraction of S.  A solution that is zero up to
//   rounding (a load held by a reaction) has row residuals far below its
//   own tiny |x| but not below that second scale;
// - complementarity: an active inequality or bound must be met as an
//   equality against the scale of its row, unless its multiplier times its
//   normal is zero to rounding against S: an active constraint with a zero
//   multiplier is degenerate, not a miss;
// - multiplier sign: a negative multiplier of an inequality or bound, times
//   its normal, against S.
// C is the matrix the core worked with: the caller's plus the diagonal
// shift, or R'R from the upper triangle in the supplied-factor mode (whose
// norm is bounded by |R'| |R|).  ROW_MULTIPLIER (M values) and SCRATCH (3 N
// values) are work space.
Miss worst_optimality_miss(int M, int ME, int N, bool factorise, double shift, const rt::Mat<double>& c,
                           std::span<const double> D, const rt::Mat<const double>& a, std::span<const double> B,
                           std::span<const double> XL, std::span<const double> XU, std::span<const double> X,
                           int nact, std::span<const int> active, std::span<const double> multiplier,
                           std::span<double> row_multiplier, std::span<double> scratch) {
  const auto n = static_cast<std::size_t>(N);
  const rt::Vec<const double> x(X), d(D), b(B), xl(XL), xu(XU), u(multiplier);
  const rt::Vec<const int> iact(active);
  const rt::Vec<double> urow(row_multiplier);
  const rt::Vec<double> g(scratch.first(n)), work(scratch.subspan(n, n)), rx(scratch.subspan(2 * n, n));
  const Tolerances tol = optimality_tolerances(N);

  double xnorm = 0.0, dnorm = 0.0;
  for (int i = 1; i <= N; ++i) {
    xnorm = std::max(xnorm, std::fabs(x(i)));
    dnorm = std::max(dnorm, std::fabs(d(i)));
    g(i) = d(i);
  }

  // g = C x + D and the norm of C.
  double cnorm = 0.0;
  if (factorise) {
    for (int i = 1; i <= N; ++i) work(i) = 0.0;
    for (int j = 1; j <= N; ++j) {
      const double xj = x(j);
      for (int i = 1; i <= N; ++i) {
        g(i) += c(i, j) * xj;
        work(i) += std::fabs(c(i, j));
      }
    }
    for (int i = 1; i <= N; ++i) {
      g(i) += shift * x(i);
      cnorm = std::max(cnorm, work(i) + shift);
    }
  } else {
    double row = 0.0, column = 0.0;
    for (int i = 1; i <= N; ++i) {
      double t = 0.0, sum = 0.0;
      for (int j = i; j <= N; ++j) {
        t += c(i, j) * x(j);
        sum += std::fabs(c(i, j));
      }
      rx(i) = t;
      row = std::max(row, sum);
    }
    for (int j = 1; j <= N; ++j) {
      double sum = 0.0;
      for (int i = 1; i <= j; ++i) sum += std::fabs(c(i, j));
      column = std::max(column, sum);
      for (int i = j; i <= N; ++i) g(i) += c(j, i) * rx(j);
    }
    cnorm = column * row;
  }

  // g minus the multipliers times their normals; the multiplier of each
  // general row; the size of the multiplier terms.
  double usum = 0.0;
  for (int j = 1; j <= M; ++j) urow(j) = 0.0;
  for (int p = 1; p <= nact; ++p) {
    const int k = iact(p);
    if (k <= M) {
      double ninf = 0.0;
      for (int i = 1; i <= N; ++i) {
        g(i) -= u(p) * a(k, i);
        ninf = std::max(ninf, std::fabs(a(k, i)));
      }
      usum += std::fabs(u(p)) * ninf;
      urow(k) = u(p);
    } else {
      const int i = k <= M + N ? k - M : k - M - N;
      g(i) -= k <= M + N ? u(p) : -u(p);
      usum += std::fabs(u(p));
    }
  }
  const double s = cnorm * xnorm + dnorm + usum;
  if (!std::isfinite(s)) return Miss::overflow();
  // The scale of a row with these norms and constant term.
  const auto row_scale = [&](double norm1, double norm2, double constant) {
    const double own = norm1 * xnorm + std::fabs(constant);
    return cnorm > 0.0 ? std::max(own, norm2 * (s / cnorm)) : own;
  };
  // The miss of an active inequality or bound k with residual R against
  // the scale of its row, and multiplier U times the maximum norm of its
  // normal against S.
  const auto complementarity = [&](int k, double r, double scale, double unorm) {
    return smaller({Condition::Complementarity, k, ratio(std::fabs(r), scale), tol.row},
                   {Condition::Complementarity, k, ratio(unorm, s), tol.stationarity});
  };

  Miss worst{Condition::Stationarity, 0, 0.0, tol.stationarity};
  for (int i = 1; i <= N; ++i)
    note(worst, {Condition::Stationarity, i, ratio(std::fabs(g(i)), s), tol.stationarity});

  for (int p = 1; p <= nact; ++p) {
    const int k = iact(p);
    if (k <= ME || !(u(p) < 0.0)) continue;
    double ninf = 1.0;
    if (k <= M) {
      ninf = 0.0;
      for (int i = 1; i <= N; ++i) ninf = std::max(ninf, std::fabs(a(k, i)));
    }
    note(worst, {Condition::MultiplierSign, k, ratio(-u(p) * ninf, s), tol.stationarity});
  }

  for (int j = 1; j <= M; ++j) {
    double r = b(j), norm1 = 0.0, norm2 = 0.0, ninf = 0.0;
    for (int i = 1; i <= N; ++i) {
      r += a(j, i) * x(i);
      norm1 += std::fabs(a(j, i));
      norm2 += a(j, i) * a(j, i);
      ninf = std::max(ninf, std::fabs(a(j, i)));
    }
    const double scale = row_scale(norm1, std::sqrt(norm2), b(j));
    const double violation = j <= ME ? std::fabs(r) : std::max(0.0, -r);
    note(worst, {Condition::Feasibility, j, ratio(violation, scale), tol.row});
    if (j > ME && urow(j) != 0.0) note(worst, complementarity(j, r, scale, std::fabs(urow(j)) * ninf));
  }

  // Bounds; outside the active list the multipliers of the bounds are 0.
  for (int i = 1; i <= N; ++i) {
    note(worst, {Condition::Feasibility, M + i, ratio(std::max(0.0, xl(i) - x(i)), row_scale(1.0, 1.0, xl(i))),
                 tol.row});
    note(worst, {Condition::Feasibility, M + N + i,
                 ratio(std::max(0.0, x(i) - xu(i)), row_scale(1.0, 1.0, xu(i))), tol.row});
  }
  for (int p = 1; p <= nact; ++p) {
    const int k = iact(p);
    if (k <= M || u(p) == 0.0) continue;
    const int i = k <= M + N ? k - M : k - M - N;
    const double limit = k <= M + N ? xl(i) : xu(i);
    note(worst, complementarity(k, x(i) - limit, row_scale(1.0, 1.0, limit), std::fabs(u(p))));
  }
  return worst;
}

// The line after the message of a solution that misses its optimality
// conditions: which condition, where, and by how much.
void write_miss(int iout, const Miss& miss) {
  const char* what = "STATIONARITY OF VARIABLE";
  switch (miss.condition) {
    case Condition::Stationarity: break;
    case Condition::Feasibility: what = "FEASIBILITY OF CONSTRAINT"; break;
    case Condition::Complementarity: what = "COMPLEMENTARITY OF CONSTRAINT"; break;
    case Condition::MultiplierSign: what = "MULTIPLIER SIGN OF CONSTRAINT"; break;
  }
  rt::write(iout, "(8X,A,I5,A,E10.3,A,E10.3)", what, miss.index, " MISSED BY", miss.relative,
            " RELATIVE, TOLERANCE", miss.tolerance);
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
  const Miss miss = worst_optimality_miss(M, ME, N, factorise, diag, c, D, a, B, XL, XU, X, nact, IWAR,
                                          WAR.subspan(mmax, nmax_z), WAR.first(static_cast<std::size_t>(M)),
                                          WAR.subspan(mmax + nmax_z, 3 * static_cast<std::size_t>(N)));
  if (miss.overflowed()) {
    IFAIL = QL_NOT_FINITE;
    if (IPRINT > 0) message(IOUT, "***QL: NAN OR INFINITY IN SOLUTION");
    return;
  }
  if (!(miss.excess() <= 1.0)) {
    IFAIL = QL_NOT_OPTIMAL;
    if (IPRINT > 0) {
      message(IOUT, "***QL: SOLUTION DOES NOT MEET THE OPTIMALITY CONDITIONS");
      write_miss(IOUT, miss);
    }
    return;
  }

  for (int k = 0; k < MNN; ++k) U[k] = 0.0;
  for (int p = 0; p < nact; ++p) U[IWAR[p] - 1] = WAR[mmax + static_cast<std::size_t>(p)];
}
