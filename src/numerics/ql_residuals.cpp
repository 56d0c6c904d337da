// ql_residuals.cpp - the residuals of QL's optimality conditions
// (ql_residuals.h).
#include "numerics/ql_residuals.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "runtime/runtime.h"

namespace {

// The views leave their indices unchecked: the residuals are formed after
// every solve, over arrays whose sizes QL has checked, and they run over
// 1 .. N and the active list only.
constexpr rt::IndexCheck kOff = rt::IndexCheck::Off;

// A sum of products in double precision, as the iteration forms it.
class Plain {
 public:
  static constexpr bool kExtended = false;
  explicit Plain(double start) : s_(start) {}
  void add_product(double a, double b) { s_ += a * b; }
  double value() const { return s_; }

 private:
  double s_;
};

// A sum of products as if formed in twice the working precision and
// rounded once: each product is split into its rounded value and its
// rounding error (fma gives it exactly), each sum into its rounded value
// and its error (two-sum), and the errors are summed apart.  The residual
// of a row whose small coefficients place an unknown (1e-12 on an unknown
// pinned rows place at 1e3) is the difference of terms that agree to 25
// digits, beyond long double.
class Compensated {
 public:
  static constexpr bool kExtended = true;
  explicit Compensated(double start) : s_(start) {}
  void add_product(double a, double b) {
    const double p = a * b;
    const double e = std::fma(a, b, -p);
    const double t = s_ + p;
    const double z = t - s_;
    c_ += ((s_ - (t - z)) + (p - z)) + e;
    s_ = t;
  }
  double value() const { return s_ + c_; }

 private:
  double s_;
  double c_ = 0.0;
};

// A sum of products in the extended precision of long double (64 bits of
// mantissa on the machines the program runs on), rounded once.  Beside
// the residual of one unknown's forces, N + 1 terms of magnitude sum h,
// its rounding is at most (N + 1) 2^-64 h: far below the rounding of the
// point itself, which is what the polish and the check measure.
class Long {
 public:
  static constexpr bool kExtended = true;
  explicit Long(double start) : s_(start) {}
  void add_product(double a, double b) { s_ += static_cast<long double>(a) * b; }
  double value() const { return static_cast<double>(s_); }

 private:
  long double s_;
};

template <class Sum>
double stationarity(const QlProblem& P, std::span<const double> X, int NACT, std::span<const int> IACT,
                    std::span<const double> U, std::span<double> G, std::span<double> H, std::span<double> WORK) {
  const int N = P.N, M = P.M;
  const bool FACTORISE = P.FACTORISE;
  const rt::Mat<const double, kOff> c(P.matrix(), static_cast<std::size_t>(P.NMAX));
  const rt::Vec<const double, kOff> x(X), u(U);
  const rt::Vec<const int, kOff> iact(IACT);
  const rt::Vec<double, kOff> g(G), h(H), rx(WORK.first(WORK.empty() ? 0 : static_cast<std::size_t>(N)));
  const bool magnitudes = !H.empty() || Sum::kExtended;
  double worst = 0.0;
  // In the supplied-factor mode R X first, each row's sum rounded once.
  if (!FACTORISE) {
    for (int k = 1; k <= N; ++k) {
      Sum s(0.0);
      for (int j = k; j <= N; ++j) s.add_product(c(k, j), x(j));
      rx(k) = s.value();
    }
  }
  for (int i = 1; i <= N; ++i) {
    const double di = P.d(i);
    Sum s(di);
    double sa = std::fabs(di);
    if (FACTORISE) {
      // Row i of C, walked along the row: each sum is one unknown's.
      for (int j = 1; j <= N; ++j) {
        s.add_product(c(i, j), x(j));
        if (magnitudes) sa += std::fabs(c(i, j) * x(j));
      }
    } else {
      for (int k = 1; k <= i; ++k) {
        s.add_product(c(k, i), rx(k));
        if (magnitudes) sa += std::fabs(c(k, i) * rx(k));
      }
    }
    for (int p = 1; p <= NACT; ++p) {
      const int k = iact(p);
      double coefficient = 0.0;
      if (k <= M) {
        if (i < P.first(k) || i > P.last(k)) continue;
        coefficient = P.a(k, i);
        if (coefficient == 0.0) continue;
      } else if (k - M == i) {
        coefficient = 1.0;
      } else if (k - M - N == i) {
        coefficient = -1.0;
      } else {
        continue;
      }
      s.add_product(-u(p), coefficient);
      if (magnitudes) sa += std::fabs(u(p) * coefficient);
    }
    const double gi = s.value();
    g(i) = gi;
    if (!H.empty()) h(i) = sa;
    // Forces that overflow judge nothing.
    if (!std::isfinite(sa)) worst = std::numeric_limits<double>::infinity();
    if (gi != 0.0) worst = std::max(worst, sa > 0.0 ? std::fabs(gi) / sa : std::numeric_limits<double>::infinity());
  }
  return worst;
}

}  // namespace

double ql_stationarity(const QlProblem& P, std::span<const double> X, int NACT, std::span<const int> IACT,
                       std::span<const double> U, std::span<double> G, std::span<double> H, std::span<double> WORK,
                       bool EXTENDED) {
  if (EXTENDED) return stationarity<Long>(P, X, NACT, IACT, U, G, H, WORK);
  return stationarity<Plain>(P, X, NACT, IACT, U, G, H, WORK);
}

namespace {

template <class Sum>
QlRowResidual row(const QlProblem& P, int K, std::span<const double> X, int SKIP) {
  const rt::Vec<const double, kOff> x(X);
  const double b = P.b(K);
  Sum s(b);
  double terms = std::fabs(b);
  for (int i = P.first(K); i <= P.last(K); ++i) {
    const double aki = P.a(K, i);
    if (aki == 0.0 || i == SKIP) continue;
    s.add_product(aki, x(i));
    terms += std::fabs(aki * x(i));
  }
  return {s.value(), terms};
}

}  // namespace

QlRowResidual ql_row_residual(const QlProblem& P, int K, std::span<const double> X, bool COMPENSATED) {
  return COMPENSATED ? row<Compensated>(P, K, X, 0) : row<Long>(P, K, X, 0);
}

double ql_row_placement(const QlProblem& P, int K, int I, std::span<const double> X) {
  return -row<Compensated>(P, K, X, I).value / P.a(K, I);
}

QlRowResidual ql_stationarity_at(const QlProblem& P, int I, std::span<const double> X, int NACT,
                                 std::span<const int> IACT, std::span<const double> U, int SKIP) {
  const rt::Vec<const double, kOff> x(X), u(U);
  const rt::Vec<const int, kOff> iact(IACT);
  const double d = P.d(I);
  Compensated s(d);
  double terms = std::fabs(d);
  for (int j = 1; j <= P.N; ++j) {
    const double c = P.c(I, j);
    s.add_product(c, x(j));
    terms += std::fabs(c * x(j));
  }
  for (int p = 1; p <= NACT; ++p) {
    if (p == SKIP) continue;
    const int k = iact(p);
    double coefficient = 0.0;
    if (k <= P.M) {
      coefficient = P.a(k, I);
    } else if (P.bound_unknown(k) == I) {
      coefficient = k <= P.M + P.N ? 1.0 : -1.0;
    }
    if (coefficient == 0.0) continue;
    s.add_product(-u(p), coefficient);
    terms += std::fabs(u(p) * coefficient);
  }
  return {s.value(), terms};
}
