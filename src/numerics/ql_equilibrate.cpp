// ql_equilibrate.cpp - the scales of QL's equilibration
// (ql_equilibrate.h).
#include "numerics/ql_equilibrate.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "runtime/runtime.h"

namespace {

constexpr rt::IndexCheck kOff = rt::IndexCheck::Off;
constexpr double kTiny = std::numeric_limits<double>::min();
constexpr double kHuge = std::numeric_limits<double>::max();
// The scales are kept within 2^-511 .. 2^511, so that a product of two of
// them with 2^a is a number.
constexpr int kWidest = 511;

// 2^k for k in -1022 .. 1023, formed from its bits.
double pow2(int k) { return std::bit_cast<double>(static_cast<std::uint64_t>(k + 1023) << 52); }

// The binary exponent of x > 0: x = m 2^e with m in [1, 2).
int exponent(double x) {
  const int biased = static_cast<int>((std::bit_cast<std::uint64_t>(x) >> 52) & 0x7ff);
  return biased != 0 ? biased - 1023 : std::ilogb(x);
}

// A range of magnitudes, widened by each value that is not zero.
struct Range {
  double small = kHuge, large = 0.0;
  void note(double v) {
    if (v != 0.0) note_positive(std::fabs(v));
  }
  // The same for a value known to be positive.
  void note_positive(double a) {
    small = std::min(small, a);
    large = std::max(large, a);
  }
  bool normal() const { return large == 0.0 || (small >= kTiny && large <= kHuge); }
};

// The distance from 0 to the interval [lo, hi].
double distance_to(double lo, double hi) { return lo > 0.0 ? lo : (hi < 0.0 ? -hi : 0.0); }

QlUnitScales unit(int M, int N, std::span<double> SCALE, std::span<double> ROWS) {
  for (int i = 0; i < N; ++i) SCALE[static_cast<std::size_t>(i)] = 1.0;
  for (int j = 0; j < M; ++j) ROWS[static_cast<std::size_t>(j)] = 0.0;
  return {};
}

using Matrix = rt::Mat<const double, kOff>;
using Values = rt::Vec<const double, kOff>;
using Scales = rt::Vec<double, kOff>;

// The largest finite bound of unknown I, which C does not touch, or where
// it has none the largest limit that a row on it alone sets (such a row is
// a bound; ROWS: some row acts on an unknown without stiffness); 0 where
// there is neither.
[[gnu::noinline]] double bound_of(int i, int M, int N, int MMAX, std::span<const double> A, std::span<const double> CB,
                                  std::span<const double> XL, std::span<const double> XU, bool rows) {
  const Matrix a(A, static_cast<std::size_t>(MMAX));
  const Values cb(CB), xl(XL), xu(XU);
  double bound = 0.0;
  for (const double b : {xl(i), xu(i)})
    if (std::isfinite(b)) bound = std::max(bound, std::fabs(b));
  for (int j = 1; j <= M && bound == 0.0 && rows; ++j) {
    const double aji = a(j, i);
    if (aji == 0.0 || cb(j) == 0.0) continue;
    bool alone = true;
    for (int k = 1; k <= N && alone; ++k) alone = k == i || a(j, k) == 0.0;
    if (alone) bound = std::max(bound, std::fabs(cb(j) / aji));
  }
  return bound;
}

// The unknowns that C does not touch and no bound measures (-0 in P): from
// the rows they share with unknowns measured in their bounds (negative in
// P), along chains of rows, each such row marked in R by minus 1 over its
// largest coefficient on those unknowns scaled; failing that, one on which
// no row acts is left -0 (ISOLATED set: ql_objective_scale measures it in
// its load), any other is measured in a unit of 1.  False where a scale
// would leave the range kept.
[[gnu::noinline]] bool measure_along_fixed_rows(int M, int N, int MMAX, std::span<const double> A,
                                                std::span<double> SCALE, std::span<double> ROWS, bool& isolated) {
  const Matrix a(A, static_cast<std::size_t>(MMAX));
  const Scales p(SCALE), r(ROWS);
  for (bool left = true; left;) {
    for (int j = 1; j <= M; ++j) {
      if (r(j) != 0.0) continue;
      double largest = 0.0;
      for (int i = 1; i <= N; ++i)
        if (p(i) < 0.0) largest = std::max(largest, std::fabs(a(j, i)) * -p(i));
      if (largest > 0.0) r(j) = -pow2(-exponent(largest));
    }
    bool reached = false;
    left = false;
    for (int i = 1; i <= N; ++i) {
      if (p(i) != 0.0) continue;
      double largest = 0.0;
      for (int j = 1; j <= M; ++j)
        if (r(j) < 0.0) largest = std::max(largest, std::fabs(a(j, i)) * -r(j));
      if (largest == 0.0) {
        left = true;
        continue;
      }
      const int k = -exponent(largest);
      if (k < -kWidest || k > kWidest) return false;
      p(i) = -pow2(k);
      reached = true;
    }
    if (!reached) break;
  }
  for (int i = 1; i <= N; ++i) {
    if (p(i) != 0.0) continue;
    bool alone = true;
    for (int j = 1; j <= M && alone; ++j) alone = a(j, i) == 0.0;
    if (alone) {
      isolated = true;
    } else {
      p(i) = -1.0;
    }
  }
  return true;
}

// The unknowns measured in their loads alone (0 in SCALE): each load, in
// the objective's factor W, scaled to [1, 2), or a scale of 1 where it has
// none.
[[gnu::noinline]] void measure_in_loads(int N, std::span<const double> D, double w, std::span<double> SCALE) {
  const Values d(D);
  const Scales p(SCALE);
  for (int i = 1; i <= N; ++i) {
    if (p(i) != 0.0) continue;
    const double v = w * std::fabs(d(i));
    const int k = v > 0.0 ? -exponent(v) : 0;
    p(i) = k >= -kWidest && k <= kWidest ? pow2(k) : 1.0;
  }
}

}  // namespace

QlUnitScales ql_unit_scales(int M, int N, int MMAX, int NMAX, std::span<const double> C, std::span<const double> A,
                            std::span<const double> CB, std::span<const double> XL, std::span<const double> XU,
                            std::span<double> SCALE, std::span<double> ROWS) {
  const rt::Mat<const double, kOff> c(C, static_cast<std::size_t>(NMAX)), a(A, static_cast<std::size_t>(MMAX));
  const rt::Vec<const double, kOff> cb(CB), xl(XL), xu(XU);
  const rt::Vec<double, kOff> p(SCALE), r(ROWS);
  QlUnitScales u;
  u.equilibrated = true;
  u.zero = true;
  int first = 0;
  for (int i = 1; i <= N && first == 0; ++i)
    if (c(i, i) > 0.0) first = i;
  u.stiff = first != 0;
  u.parity = u.stiff ? exponent(c(first, first)) & 1 : 0;
  // An unknown with stiffness: 2^a p^2 C(i,i) in [1, 4).  One without is
  // marked 0 for now.
  u.all_stiff = true;
  for (int i = 1; i <= N; ++i) {
    p(i) = 0.0;
    const double cii = c(i, i);
    if (!(cii > 0.0)) {
      u.all_stiff = false;
      continue;
    }
    const int k = -((exponent(cii) + u.parity) >> 1);
    if (k < -kWidest || k > kWidest) return unit(M, N, SCALE, ROWS);
    p(i) = pow2(k);
  }
  // Each row's scale from its unknowns with stiffness (0 where it has
  // none, -1 for a row without a coefficient), and the range of its scaled
  // coefficients; whether a row has a coefficient on an unknown without
  // stiffness.
  Range scaled, fixed;
  u.rest = 0.0;
  bool others = false;
  for (int j = 1; j <= M; ++j) {
    double largest = 0.0;
    bool any = false;
    for (int i = 1; i <= N; ++i) {
      const double aji = std::fabs(a(j, i));
      if (aji == 0.0) continue;
      any = true;
      if (p(i) > 0.0) {
        const double v = aji * p(i);
        largest = std::max(largest, v);
        scaled.note(v);
      } else {
        others = true;
      }
    }
    r(j) = largest > 0.0 ? pow2(-exponent(largest)) : (any ? 0.0 : -1.0);
    if (largest > 0.0) u.rest = std::max(u.rest, std::fabs(cb(j)) * r(j));
  }
  // The unknowns without stiffness: from the rows they share with unknowns
  // already scaled, first those with stiffness, then along chains of rows
  // through unknowns so scaled (a tie between two unknowns without
  // stiffness, one of which a row ties to a stiff one: measured in its
  // bounds, the other would measure that row in two units); failing that,
  // where C does not touch them, from their bounds (negative: measured in
  // the bounds), from the rows they share with unknowns so measured, or
  // from their loads (bound_of, measure_along_fixed_rows); else 1.  Which
  // unknowns and rows each pass reaches depends on
  // where the coefficients are zero alone, so the scales change with the
  // units exactly.  Chains need a row on such unknowns (others); until
  // they are followed, an unknown the rows leave is marked 0, or -0 where
  // C does not touch it.  Unknown I, where C touches it, is scaled 1;
  // where it does not (UNTOUCHED), it is measured in BOUND (bound_of).
  const auto fall_back = [&](int i, bool untouched, double bound) {
    if (!untouched) {
      p(i) = 1.0;
      return true;
    }
    const int k = bound > 0.0 ? exponent(bound) : 0;
    if (k < -kWidest || k > kWidest) return false;
    p(i) = -pow2(k);
    return true;
  };
  // Unknown I scaled by its largest coefficient in the rows scaled so far:
  // 1 where it is, 0 where it has none in them, -1 where the scale would
  // leave the range kept.
  const auto from_rows = [&](int i) {
    double largest = 0.0;
    for (int j = 1; j <= M; ++j)
      if (r(j) > 0.0) largest = std::max(largest, std::fabs(a(j, i)) * r(j));
    if (largest == 0.0) return 0;
    const int k = -exponent(largest);
    if (k < -kWidest || k > kWidest) return -1;
    p(i) = pow2(k);
    return 1;
  };
  bool placed = false, left = false;
  if (u.all_stiff) u.zero = false;
  for (int i = 1; i <= N && !u.all_stiff; ++i) {
    if (p(i) > 0.0) {
      u.zero = false;
      continue;
    }
    bool untouched = true;
    for (int k = 1; k <= N && untouched; ++k) untouched = c(k, i) == 0.0 && c(i, k) == 0.0;
    u.zero = u.zero && untouched;
    const int scaled_by_rows = from_rows(i);
    if (scaled_by_rows < 0) return unit(M, N, SCALE, ROWS);
    if (scaled_by_rows > 0) {
      placed = true;
    } else if (!others) {
      // No row acts on an unknown without stiffness.
      const double bound = untouched ? bound_of(i, M, N, MMAX, A, CB, XL, XU, false) : 0.0;
      if (untouched && bound == 0.0) {
        p(i) = -0.0;
        u.isolated = true;
      } else if (!fall_back(i, untouched, bound)) {
        return unit(M, N, SCALE, ROWS);
      }
    } else {
      p(i) = untouched ? -0.0 : 0.0;
      left = true;
    }
  }
  const bool marked = left;
  while (placed && left) {
    // The rows that reached no scaled unknown before, scaled by those they
    // reach now.
    placed = false;
    for (int j = 1; j <= M; ++j) {
      if (r(j) != 0.0) continue;
      double largest = 0.0;
      for (int i = 1; i <= N; ++i)
        if (p(i) > 0.0) largest = std::max(largest, std::fabs(a(j, i)) * p(i));
      if (largest == 0.0) continue;
      r(j) = pow2(-exponent(largest));
      placed = true;
    }
    if (!placed) break;
    placed = left = false;
    for (int i = 1; i <= N; ++i) {
      if (p(i) != 0.0) continue;
      const int scaled_by_rows = from_rows(i);
      if (scaled_by_rows < 0) return unit(M, N, SCALE, ROWS);
      (scaled_by_rows > 0 ? placed : left) = true;
    }
  }
  // The unknowns left: those C touches scaled 1, those it does not
  // measured in their bounds, or where no bound measures them along the
  // rows they share with unknowns so measured.
  bool unmeasured = false;
  for (int i = 1; i <= N && marked; ++i) {
    if (p(i) != 0.0) continue;
    const bool untouched = std::signbit(p(i));
    const double bound = untouched ? bound_of(i, M, N, MMAX, A, CB, XL, XU, others) : 0.0;
    if (!untouched || bound > 0.0) {
      if (!fall_back(i, untouched, bound)) return unit(M, N, SCALE, ROWS);
    } else {
      unmeasured = true;
    }
  }
  if (unmeasured && !measure_along_fixed_rows(M, N, MMAX, A, SCALE, ROWS, u.isolated)) return unit(M, N, SCALE, ROWS);
  // Where rows reach unknowns without stiffness: every row's unknowns
  // measured alike (so that the unit of displacement scales a whole row),
  // and the ranges of those coefficients.
  if (others)
    for (int j = 1; j <= M; ++j) {
      int sign = 0;
      for (int i = 1; i <= N; ++i) {
        const double aji = a(j, i);
        if (aji == 0.0) continue;
        const int s = p(i) > 0.0 ? 1 : -1;
        if (sign != 0 && s != sign) return unit(M, N, SCALE, ROWS);
        sign = s;
        if (p(i) > 0.0 && c(i, i) > 0.0) continue;  // noted above
        (s > 0 ? scaled : fixed).note(aji * p(i));
      }
    }
  for (int i = 1; i <= N; ++i) {
    const double xli = xl(i), xui = xu(i);
    const bool finite_l = std::isfinite(xli), finite_u = std::isfinite(xui);
    if (!finite_l && !finite_u) continue;
    Range& range = p(i) > 0.0 ? scaled : fixed;
    if (finite_l) range.note(xli / p(i));
    if (finite_u) range.note(xui / p(i));
    if (c(i, i) > 0.0) {
      const double d = distance_to(xli, xui);
      if (std::isfinite(d)) u.rest = std::max(u.rest, d / p(i));
    }
  }
  if (!scaled.normal() || !fixed.normal()) return unit(M, N, SCALE, ROWS);
  u.small = scaled.large > 0.0 ? scaled.small : 0.0;
  u.large = scaled.large;
  return u;
}

bool ql_scale_matrix(int N, int NMAX, std::span<double> C, std::span<const double> SCALE, int PARITY) {
  const rt::Mat<double, kOff> c(C, static_cast<std::size_t>(NMAX));
  const rt::Vec<const double, kOff> p(SCALE);
  const double twice = PARITY != 0 ? 2.0 : 1.0;
  for (int j = 1; j <= N; ++j) {
    const double pj = twice * std::fabs(p(j));
    double* const column = &c(1, j);
    for (int i = 1; i <= N; ++i) {
      const double v = column[i - 1];
      // A zero scales to the same zero.
      if (v == 0.0) continue;
      const double scaled = v * (std::fabs(p(i)) * pj);
      const double size = std::fabs(scaled);
      // A value that is not zero must stay a normal number.
      if (!(size <= kHuge) || (size < kTiny && v != 0.0)) {
        // Back to the caller's values, exactly: every entry so far was
        // scaled within the normal range.
        for (int jj = 1; jj <= j; ++jj)
          for (int ii = 1; ii <= (jj < j ? N : i - 1); ++ii)
            c(ii, jj) = c(ii, jj) / (std::fabs(p(ii)) * twice * std::fabs(p(jj)));
        return false;
      }
      column[i - 1] = scaled;
    }
  }
  return true;
}

double ql_objective_scale(int M, int N, const QlUnitScales& UNITS, std::span<const double> STIFFNESS,
                          std::span<const double> D, std::span<double> SCALE, std::span<double> ROWS) {
  const rt::Vec<const double, kOff> d(D), stiffness(STIFFNESS);
  const rt::Vec<double, kOff> p(SCALE), r(ROWS);
  if (!UNITS.equilibrated) return 1.0;
  int unit = 0;
  double w = 1.0;
  // The largest load on an unknown with stiffness, and the range of the
  // loads scaled for the displacement unit 1 (those measured through C and
  // those in their bounds apart).
  double load = 0.0;
  Range through, fixed;
  // Where every unknown has stiffness of its own, every load is one on an
  // unknown with stiffness, measured through C.
  for (int i = 1; i <= N && UNITS.all_stiff; ++i) {
    const double v = std::fabs(d(i)) * p(i);
    if (v == 0.0) continue;
    through.note_positive(v);
    load = std::max(load, v);
  }
  for (int i = 1; i <= N && !UNITS.all_stiff; ++i) {
    // |D(i)| p(i), and |D(i)| (-p(i)) for an unknown measured in its bounds.
    const double v = std::fabs(d(i)) * std::fabs(p(i));
    if (v == 0.0) continue;
    if (p(i) > 0.0) {
      through.note_positive(v);
      if (stiffness(i) > 0.0) load = std::max(load, v);
    } else {
      fixed.note_positive(v);
    }
  }
  if (UNITS.stiff) {
    load *= UNITS.parity != 0 ? 2.0 : 1.0;
    if (load > 0.0) {
      unit = exponent(load);
    } else if (UNITS.rest > 0.0) {
      unit = exponent(UNITS.rest);
    }
    // The unit must leave the scaled data and the loads normal numbers:
    // the coefficients and bounds measured through C times 2^k, the loads
    // on those unknowns times 2^(a - k), the others times 2^(a - 2k).
    const auto fits = [&](int k) {
      if (k < -kWidest || k > kWidest) return false;
      const double up = pow2(k), load_up = pow2(UNITS.parity - k), fixed_up = pow2(UNITS.parity - 2 * k);
      if (UNITS.large > 0.0 && !(UNITS.small * up >= kTiny && UNITS.large * up <= kHuge / 16.0)) return false;
      if (through.large > 0.0 && !(through.small * load_up >= kTiny && through.large * load_up <= kHuge / 16.0))
        return false;
      return fixed.large == 0.0 || (fixed.small * fixed_up >= kTiny && fixed.large * fixed_up <= kHuge / 16.0);
    };
    if (!fits(unit)) unit = 0;
    w = pow2(UNITS.parity - 2 * unit);
  } else if (UNITS.zero) {
    const double largest = std::max(through.large, fixed.large);
    if (largest > 0.0 && exponent(largest) >= -1022 && exponent(largest) <= 1022) w = pow2(-exponent(largest));
  }
  if (unit == 0) {
    for (int i = 1; i <= N; ++i) p(i) = std::fabs(p(i));
    for (int j = 1; j <= M; ++j) r(j) = std::fabs(r(j));
  } else {
    // A positive value times the unit, any other negated (times -1,
    // exactly), without a branch per value.
    const double up = pow2(unit), down = pow2(-unit);
    if (UNITS.all_stiff) {
      for (int i = 1; i <= N; ++i) p(i) = p(i) * up;
    } else {
      for (int i = 1; i <= N; ++i) p(i) = p(i) * (p(i) > 0.0 ? up : -1.0);
    }
    for (int j = 1; j <= M; ++j) r(j) = r(j) * (r(j) > 0.0 ? down : -1.0);
  }
  if (UNITS.isolated) measure_in_loads(N, D, w, SCALE);
  return w;
}

namespace {

// COLUMN(i) / (|P(i)| WPJ) over N entries of arrays apart; a zero divided
// by the positive scale is the same zero.
void unscale_column(double* __restrict column, const double* __restrict p, int n, double wpj) {
  for (int i = 0; i < n; ++i) column[i] = column[i] / (std::fabs(p[i]) * wpj);
}

}  // namespace

void ql_unscale_matrix(int N, int NMAX, std::span<double> C, std::span<const double> SCALE, double W) {
  const rt::Mat<double, kOff> c(C, static_cast<std::size_t>(NMAX));
  const rt::Vec<const double, kOff> p(SCALE);
  for (int j = 1; j <= N; ++j) unscale_column(&c(1, j), &p(1), N, W * std::fabs(p(j)));
}
