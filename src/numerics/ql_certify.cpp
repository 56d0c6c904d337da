// ql_certify.cpp - the check that certifies a point of QL (ql_certify.h).
#include "numerics/ql_certify.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "numerics/ql_residuals.h"
#include "numerics/ql_tolerances.h"
#include "runtime/runtime.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// The check runs after every solve over arrays whose sizes QL has checked.
constexpr rt::IndexCheck kOff = rt::IndexCheck::Off;

// AMOUNT against SCALE: 0 for no amount, infinite for an amount against
// nothing.
double relative(double amount, double scale) {
  if (amount == 0.0) return 0.0;
  return scale > 0.0 ? amount / scale : kInfinity;
}

// The largest miss seen, with its excess kept beside it so that each
// condition costs one comparison.
class Worst {
 public:
  explicit Worst(const QlMiss& start) : miss_(start), excess_(start.excess()) {}
  void note(const QlMiss& miss) {
    const double e = miss.excess();
    if (!(e <= excess_)) {
      miss_ = miss;
      excess_ = e;
    }
  }
  const QlMiss& miss() const { return miss_; }

 private:
  QlMiss miss_;
  double excess_;
};

}  // namespace

double QlMiss::excess() const { return std::isnan(relative) ? kInfinity : relative / tolerance; }

QlMiss ql_flatness(const QlProblem& P, const QlFactors& F, int NACT, std::span<double> Y, std::span<double> XF,
                   std::span<double> W) {
  const int N = P.N;
  const auto n = static_cast<std::size_t>(N), nmax = static_cast<std::size_t>(P.NMAX);
  const double* const c = P.matrix().data();
  double* const y = Y.data();
  double* const xf = XF.data();
  double* const w = W.data();
  // Column Q of the inverse factor Z, whose entries follow each other.
  const auto z_column = [&F](int q) { return F.W + F.IWZ + static_cast<std::ptrdiff_t>(q - 1) * F.N; };
  // The free part of the point: stationary for the iteration's C (with its
  // shift), the point has Z2'(C + S) x = Z2'(-D + sum u n) = -Z2'D, the
  // normals of the active constraints having no part in Z2.  So
  // x_f = -Z2 Z2'D, the part the loads drive in the null space of the
  // active normals, whatever rounding the point carries.  D is read through
  // its scales once, into XF, which receives x_f after it.
  for (std::size_t i = 0; i < n; ++i) xf[i] = P.d(static_cast<int>(i) + 1);
  for (int q = NACT + 1; q <= N; ++q) {
    const double* const z = z_column(q);
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) sum += z[i] * xf[i];
    y[q - 1] = -sum;
  }
  const double* const z2 = z_column(NACT + 1);
  for (std::size_t i = 0; i < n; ++i) {
    double sum = 0.0;
    for (int q = NACT + 1; q <= N; ++q) sum += z2[i + static_cast<std::size_t>(q - NACT - 1) * n] * y[q - 1];
    xf[i] = sum;
  }
  // Its curvature under C against the magnitude of the terms that form it,
  // |x_f|' |C| |x_f| (for C = R'R, |x_f|' |R'R x_f|), and the unknown where
  // those terms are largest: each unknown's force and terms summed along
  // its row, into W and Y (for C = R'R, R x_f first into W, and R'(R x_f)
  // into Y).
  double* const force = P.FACTORISE ? w : y;
  if (P.FACTORISE) {
    for (std::size_t i = 0; i < n; ++i) {
      double sum = 0.0, terms = 0.0;
      for (std::size_t j = 0; j < n; ++j) {
        const double t = c[i + j * nmax] * xf[j];
        sum += t;
        terms += std::fabs(t);
      }
      force[i] = sum;
      y[i] = terms;
    }
  } else {
    for (std::size_t k = 0; k < n; ++k) {
      double sum = 0.0;
      for (std::size_t j = k; j < n; ++j) sum += c[k + j * nmax] * xf[j];
      w[k] = sum;
    }
    for (std::size_t i = 0; i < n; ++i) {
      double sum = 0.0;
      for (std::size_t k = 0; k <= i; ++k) sum += c[k + i * nmax] * w[k];
      force[i] = sum;
    }
  }
  double curvature = 0.0, magnitude = 0.0, most = -1.0;
  int where = 0;
  for (std::size_t i = 0; i < n; ++i) {
    curvature += xf[i] * force[i];
    const double t = (P.FACTORISE ? y[i] : std::fabs(force[i])) * std::fabs(xf[i]);
    magnitude += t;
    if (t > most) {
      most = t;
      where = static_cast<int>(i) + 1;
    }
  }
  if (!(magnitude > 0.0)) return {QlCondition::NoMinimum, where, kInfinity, ql_tol::certify::kFlat};
  return {QlCondition::NoMinimum, where, std::fabs(curvature) / magnitude, ql_tol::certify::kFlat};
}

bool ql_objective_falls(const QlProblem& P, std::span<const double> XF) {
  double descent = 0.0, loads = 0.0, largest = 0.0;
  for (int i = 1; i <= P.N; ++i) {
    const double d = P.d(i), x = XF[static_cast<std::size_t>(i - 1)];
    descent -= d * x;
    loads += std::fabs(d);
    largest = std::max(largest, std::fabs(x));
  }
  return descent > ql_tol::certify::descent(P.N) * largest * loads;
}

bool ql_loads_untouched(const QlProblem& P, std::span<const double> DIAGONAL) {
  for (int i = 1; i <= P.N; ++i)
    if (!(DIAGONAL[static_cast<std::size_t>(i - 1)] > 0.0) && P.d(i) != 0.0) return true;
  return false;
}

QlMiss ql_certify(const QlProblem& P, std::span<const double> X, int NACT, std::span<const int> IACT,
                  std::span<double> U, std::span<double> G, std::span<double> H, std::span<double> SAVED,
                  std::span<double> EXTRA) {
  const int M = P.M, ME = P.ME, N = P.N;
  const bool FACTORISE = P.FACTORISE;
  const std::span<double> gs = G, hs = H;
  const std::span<double> extra = FACTORISE ? std::span<double>() : EXTRA;
  const rt::Vec<double, kOff> g(gs), h(hs), saved(SAVED), u(U);
  const rt::Vec<const double, kOff> x(X);
  const rt::Vec<const int, kOff> iact(IACT);
  const double tol = ql_tol::certify::stationarity(N);

  // A negative multiplier of an inequality or a bound is taken as zero
  // where stationarity holds without it.
  int negative = 0, kworst = 0;
  double worst_negative = 0.0;
  for (int p = 1; p <= NACT; ++p) {
    saved(p) = u(p);
    if (iact(p) > ME && u(p) < 0.0) {
      ++negative;
      if (u(p) < worst_negative) {
        worst_negative = u(p);
        kworst = iact(p);
      }
      u(p) = 0.0;
    }
  }
  // Stationarity summed in double precision first: each residual then errs
  // by at most gamma = k u / (1 - k u) of the magnitude of its k = N + NACT
  // + 1 terms (u the unit roundoff), and its magnitude by as much, so an
  // unknown within the tolerance less three times gamma meets it however
  // the rounding fell, and the sums in extended precision would judge it
  // alike.  Only a point that is not so clearly met is summed again in
  // extended precision (in the supplied-factor mode always: there R X is
  // rounded before it is multiplied by R').
  const auto clearly_met = [&] {
    if (!FACTORISE) return false;
    ql_stationarity(P, X, NACT, IACT, U, gs, hs, extra, false);
    const double k = N + NACT + 1.0, unit = 0.5 * ql_tol::certify::kEps;
    const double gamma = k * unit / (1.0 - k * unit);
    const double within = tol - 3.0 * gamma;
    for (int i = 1; i <= N; ++i)
      if (!(std::isfinite(h(i)) && std::fabs(g(i)) <= within * h(i))) return false;
    return true;
  };
  const auto stationarity_miss = [&] {
    if (clearly_met()) return QlMiss{QlCondition::Stationarity, 0, 0.0, tol};
    ql_stationarity(P, X, NACT, IACT, U, gs, hs, extra, true);
    Worst worst({QlCondition::Stationarity, 0, 0.0, tol});
    for (int i = 1; i <= N; ++i) {
      // Forces that overflow judge nothing.
      if (!std::isfinite(h(i)))
        return QlMiss{QlCondition::Stationarity, i, std::numeric_limits<double>::quiet_NaN(), tol};
      worst.note({QlCondition::Stationarity, i, relative(std::fabs(g(i)), h(i)), tol});
    }
    return worst.miss();
  };
  QlMiss first = stationarity_miss();
  if (!first.met() && negative > 0) {
    // Without zeroing them: a miss that goes is that of the sign.
    for (int p = 1; p <= NACT; ++p) u(p) = saved(p);
    const QlMiss signed_miss = stationarity_miss();
    if (signed_miss.met()) first = {QlCondition::MultiplierSign, kworst, first.relative, tol};
  }
  Worst worst(first);

  // The general rows, each formed once: met, and an active inequality
  // with a multiplier met as an equality.
  for (int j = 1; j <= M; ++j) {
    const QlRowResidual r = ql_row_residual(P, j, X);
    const double violation = j <= ME ? std::fabs(r.value) : std::max(0.0, -r.value);
    worst.note({QlCondition::Feasibility, j, relative(violation, r.terms), ql_tol::certify::row(N)});
    if (j <= ME) continue;
    bool held = false;
    for (int p = 1; p <= NACT && !held; ++p) held = iact(p) == j && u(p) != 0.0;
    if (held)
      worst.note({QlCondition::Complementarity, j, relative(std::fabs(r.value), r.terms), ql_tol::certify::row(N)});
  }
  // An active bound with a multiplier holds its unknown at the limit.
  for (int p = 1; p <= NACT; ++p) {
    const int k = iact(p);
    if (k <= M || u(p) == 0.0) continue;
    const int i = P.bound_unknown(k);
    const double limit = P.limit(k);
    worst.note({QlCondition::Complementarity, k, relative(std::fabs(x(i) - limit), std::fabs(limit)),
                 ql_tol::certify::kBound});
  }
  // The bounds, each to the rounding of its limit.
  for (int i = 1; i <= N; ++i) {
    const double xl = P.xl(i), xu = P.xu(i);
    if (x(i) < xl) worst.note({QlCondition::Feasibility, M + i, relative(xl - x(i), std::fabs(xl)), ql_tol::certify::kBound});
    if (x(i) > xu)
      worst.note({QlCondition::Feasibility, M + N + i, relative(x(i) - xu, std::fabs(xu)), ql_tol::certify::kBound});
  }
  // A point refused keeps its multipliers as they came.
  if (!worst.miss().met())
    for (int p = 1; p <= NACT; ++p) u(p) = saved(p);
  return worst.miss();
}

void ql_write_miss(int IOUT, const QlMiss& MISS) {
  const char* what = "STATIONARITY OF VARIABLE";
  switch (MISS.condition) {
    case QlCondition::Stationarity:
      break;
    case QlCondition::Feasibility:
      what = "FEASIBILITY OF CONSTRAINT";
      break;
    case QlCondition::Complementarity:
      what = "COMPLEMENTARITY OF CONSTRAINT";
      break;
    case QlCondition::MultiplierSign:
      what = "MULTIPLIER SIGN OF CONSTRAINT";
      break;
    case QlCondition::NoMinimum:
      rt::write(IOUT, "(8X,A,I5,A,E10.3,A,E10.3)", "C IS FLAT ALONG VARIABLE", MISS.index, ": CURVATURE", MISS.relative,
                " RELATIVE, LIMIT", MISS.tolerance);
      return;
  }
  rt::write(IOUT, "(8X,A,I5,A,E10.3,A,E10.3)", what, MISS.index, " MISSED BY", MISS.relative, " RELATIVE, TOLERANCE",
            MISS.tolerance);
}
