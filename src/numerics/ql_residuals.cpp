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

// Stationarity in the supplied-factor mode (C = R'R, R in the upper
// triangle of C): R X first, each row's sum rounded once, then each
// unknown's residual R'(R X) + D - sum u n summed along its terms.  The
// magnitude of the terms is |R'| (|R| |X|): where no load and no active
// constraint reaches an unknown, its residual is R'(R X) alone, a sum of
// rows of R X that cancel to rounding, and measured against |R'| |R X|
// (that rounding) it would miss by all of its terms at every point.  The
// rows of |R| |X| are kept in H, or in G, until each unknown's own values
// take their place: the unknowns are taken from the last to the first, and
// unknown i reads rows 1 .. i only.
// The program always factorises C: this mode is kept out of line, so that
// the residuals of the factorised problem cost what they did.
template <class Sum>
[[gnu::cold, gnu::noinline]] double factored_stationarity(const QlProblem& P, std::span<const double> X, int NACT,
                                                          std::span<const int> IACT, std::span<const double> U,
                                                          std::span<double> G, std::span<double> H,
                                                          std::span<double> WORK) {
  const int N = P.N, M = P.M;
  const rt::Mat<const double, kOff> c(P.matrix(), static_cast<std::size_t>(P.NMAX));
  const rt::Vec<const double, kOff> x(X), u(U);
  const rt::Vec<const int, kOff> iact(IACT);
  const rt::Vec<double, kOff> g(G), h(H), rx(WORK.first(WORK.empty() ? 0 : static_cast<std::size_t>(N)));
  const rt::Vec<double, kOff> rxa(H.empty() ? G : H);
  const bool magnitudes = !H.empty() || Sum::kExtended;
  double worst = 0.0;
  for (int k = 1; k <= N; ++k) {
    Sum s(0.0);
    double sa = 0.0;
    for (int j = k; j <= N; ++j) {
      s.add_product(c(k, j), x(j));
      if (magnitudes) sa += std::fabs(c(k, j) * x(j));
    }
    rx(k) = s.value();
    if (magnitudes) rxa(k) = sa;
  }
  for (int i = N; i >= 1; --i) {
    const double di = P.d(i);
    Sum s(di);
    double sa = std::fabs(di);
    for (int k = 1; k <= i; ++k) {
      s.add_product(c(k, i), rx(k));
      if (magnitudes) sa += std::fabs(c(k, i)) * rxa(k);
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

// Calls TERM(i, coefficient) for the coefficient of every unknown i in
// I0 .. I1 on the normal of each active constraint, position by position
// (the order in which the sums of the residuals take them), leaving out
// the zeros.
template <class Term>
void for_active_terms(const QlProblem& P, int NACT, std::span<const int> IACT, int I0, int I1, Term term) {
  const int M = P.M, N = P.N;
  for (int p = 1; p <= NACT; ++p) {
    const int k = IACT[static_cast<std::size_t>(p - 1)];
    if (k <= M) {
      const int last = std::min(P.last(k), I1);
      for (int i = std::max(P.first(k), I0); i <= last; ++i) {
        const double coefficient = P.a(k, i);
        if (coefficient != 0.0) term(p, i, coefficient);
      }
    } else {
      const int i = P.bound_unknown(k);
      if (i >= I0 && i <= I1) term(p, i, k <= M + N ? 1.0 : -1.0);
    }
  }
}

// The magnitudes of the terms of stationarity with C held whole, into H:
// each H(i) sums |D(i)|, then |C(i,j) X(j)| over ascending j, then the
// active terms position by position, as the loop along the rows does,
// while C is walked down its columns.
void held_magnitudes(const QlProblem& P, std::span<const double> X, int NACT, std::span<const int> IACT,
                     std::span<const double> U, double* __restrict h) {
  const int N = P.N;
  const auto nmax = static_cast<std::size_t>(P.NMAX);
  const double* const c = P.matrix().data();
  for (int i = 0; i < N; ++i) h[i] = std::fabs(P.d(i + 1));
  for (int j = 0; j < N; ++j) {
    const double xj = X[static_cast<std::size_t>(j)];
    const double* __restrict const column = c + static_cast<std::size_t>(j) * nmax;
    for (int i = 0; i < N; ++i) h[i] += std::fabs(column[i] * xj);
  }
  for_active_terms(P, NACT, IACT, 1, N, [&](int p, int i, double coefficient) {
    h[i - 1] += std::fabs(U[static_cast<std::size_t>(p - 1)] * coefficient);
  });
}

// The residuals at X may sum the coefficients of C in its pattern alone
// (QlProblem::pattern) where every x(j) is a number: a term left out,
// 0 x(j), is then a zero that leaves a sum as it is (but for the sign of a
// sum that is zero), where for an x(j) that is not a number it would make
// the sum NaN.
bool walks_pattern(const QlProblem& P, std::span<const double> X) {
  if (!P.has_pattern()) return false;
  double probe = 0.0;
  for (int i = 0; i < P.N; ++i) probe += X[static_cast<std::size_t>(i)] * 0.0;
  return probe == 0.0;
}

// Stationarity in double precision with C held whole, walked down its
// columns: each G(i) sums its terms in the order of the loop along the
// rows.
void held_plain(const QlProblem& P, std::span<const double> X, int NACT, std::span<const int> IACT,
                std::span<const double> U, std::span<double> G, std::span<double> H) {
  const int N = P.N;
  const auto nmax = static_cast<std::size_t>(P.NMAX);
  const double* const c = P.matrix().data();
  double* __restrict const g = G.data();
  if (walks_pattern(P, X)) {
    const rt::Mat<const double, kOff> cm(P.matrix(), nmax);
    const rt::Vec<const double, kOff> x(X);
    for (int i = 1; i <= N; ++i) {
      double s = P.d(i);
      for (const int j : P.pattern(i)) s += cm(i, j) * x(j);
      g[i - 1] = s;
    }
  } else {
    for (int i = 0; i < N; ++i) g[i] = P.d(i + 1);
    for (int j = 0; j < N; ++j) {
      const double xj = X[static_cast<std::size_t>(j)];
      const double* __restrict const column = c + static_cast<std::size_t>(j) * nmax;
      for (int i = 0; i < N; ++i) g[i] += column[i] * xj;
    }
  }
  for_active_terms(P, NACT, IACT, 1, N, [&](int p, int i, double coefficient) {
    g[i - 1] += -U[static_cast<std::size_t>(p - 1)] * coefficient;
  });
  if (!H.empty()) held_magnitudes(P, X, NACT, IACT, U, H.data());
}

// Stationarity in extended precision (Long) with C held whole: each
// unknown's sum takes D(i), then C(i,j) X(j) over ascending j along row i
// of C, then the active terms position by position; these are added to the
// sums of a block of unknowns at a time, constraint by constraint, rather
// than sought among the active constraints for every unknown.  The
// magnitudes go to H, or to G until each residual takes its place.
double held_extended(const QlProblem& P, std::span<const double> X, int NACT, std::span<const int> IACT,
                     std::span<const double> U, std::span<double> G, std::span<double> H) {
  const int N = P.N;
  const rt::Mat<const double, kOff> c(P.matrix(), static_cast<std::size_t>(P.NMAX));
  const rt::Vec<const double, kOff> x(X), u(U);
  const rt::Vec<double, kOff> g(G), h(H.empty() ? G : H);
  const bool sparse = walks_pattern(P, X);
  constexpr int kBlock = 64;
  long double sums[kBlock];
  double worst = 0.0;
  for (int i0 = 1; i0 <= N; i0 += kBlock) {
    const int i1 = std::min(N, i0 + kBlock - 1);
    for (int i = i0; i <= i1; ++i) {
      const double di = P.d(i);
      long double s = di;
      double sa = std::fabs(di);
      if (sparse) {
        for (const int j : P.pattern(i)) {
          s += static_cast<long double>(c(i, j)) * x(j);
          sa += std::fabs(c(i, j) * x(j));
        }
      } else {
        for (int j = 1; j <= N; ++j) {
          s += static_cast<long double>(c(i, j)) * x(j);
          sa += std::fabs(c(i, j) * x(j));
        }
      }
      sums[i - i0] = s;
      h(i) = sa;
    }
    for_active_terms(P, NACT, IACT, i0, i1, [&](int p, int i, double coefficient) {
      sums[i - i0] += static_cast<long double>(-u(p)) * coefficient;
      h(i) += std::fabs(u(p) * coefficient);
    });
    for (int i = i0; i <= i1; ++i) {
      const double sa = h(i);
      const double gi = static_cast<double>(sums[i - i0]);
      g(i) = gi;
      // Forces that overflow judge nothing.
      if (!std::isfinite(sa)) worst = std::numeric_limits<double>::infinity();
      if (gi != 0.0) worst = std::max(worst, sa > 0.0 ? std::fabs(gi) / sa : std::numeric_limits<double>::infinity());
    }
  }
  return worst;
}

}  // namespace

double ql_stationarity(const QlProblem& P, std::span<const double> X, int NACT, std::span<const int> IACT,
                       std::span<const double> U, std::span<double> G, std::span<double> H, std::span<double> WORK,
                       bool EXTENDED) {
  if (P.FACTORISE) {
    if (EXTENDED) return held_extended(P, X, NACT, IACT, U, G, H);
    held_plain(P, X, NACT, IACT, U, G, H);
    return 0.0;
  }
  if (EXTENDED) return factored_stationarity<Long>(P, X, NACT, IACT, U, G, H, WORK);
  return factored_stationarity<Plain>(P, X, NACT, IACT, U, G, H, WORK);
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
  const auto term = [&](int j) {
    const double c = P.c(I, j);
    s.add_product(c, x(j));
    terms += std::fabs(c * x(j));
  };
  if (walks_pattern(P, X)) {
    for (const int j : P.pattern(I)) term(j);
  } else {
    for (int j = 1; j <= P.N; ++j) term(j);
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
