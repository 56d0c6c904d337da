// layer_moment_curvature.cpp - stick/slip bending stiffness and moment
// curves of the helix entries and of the cross section (see
// layer_moment_curvature.h).
#include "bending/layer_moment_curvature.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "frame/shared_helpers.h"
#include "numerics/array_helpers.h"
#include "numerics/interpolation.h"
#include "numerics/pi_constants.h"
#include "runtime/runtime.h"

namespace {

// Scale of the arc-cosine law, a double-precision value.
constexpr double ACOS_SCALE = 1.7835987864890663;
// The smallest usable initial slip curvature of an entry curve.
constexpr double USABLE_KS = static_cast<double>(1.0e-30f);
// The smallest initial slip curvature that sets a breakpoint of the grid.
constexpr double BREAKPOINT_KS = 1.0e-12;
constexpr double END_FACTOR = static_cast<double>(1.01f);
// Points of the curve of one entry in the cross-section curve.
constexpr int ENTRY_POINTS = 100;

static_assert(USABLE_KS == 1.0000000031710769e-30 && END_FACTOR == 1.0099999904632568);

// The arc-cosine law between the initial and the full slip curvature.
double slipping_stiffness(double S0, double KS, double K) {
  const double t = std::acos(KS / K) * ACOS_SCALE;
  return (1.0 - (t - std::sin(2.0 * t) * 0.5) * 2.0 / PI_R4) * S0;
}

}  // namespace

double CRITICAL_SLIP_CURVATURE(double ALPHA, double Q, double EA) {
  const double ca = std::cos(ALPHA);
  const double denominator = EA * std::sin(std::fabs(ALPHA)) * (ca * ca);
  if (denominator == 0.0) {
    // A lay angle of 0: the element never slips while friction holds it.
    if (EA != 0.0) return Q > 0.0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return Q / denominator;
}

void LAYER_SLIP_STIFFNESS(double S0, double KS, double K, double& OUT) {
  if (!(KS > USABLE_KS))
    OUT = 0.0;
  else if (KS >= K)
    OUT = S0;
  else if (K <= (PI_R4 * KS) * 0.5)
    OUT = slipping_stiffness(S0, KS, K);
  else
    OUT = 0.0;
}

void LAYER_SLIP_MOMENT(double S0, double KS, int N, std::span<double> K, std::span<double> S, std::span<double> M) {
  if (N < 4) return;
  const auto n = static_cast<std::size_t>(N);
  rt::check_extent("LAYER_SLIP_MOMENT K", K.size(), n);
  rt::check_extent("LAYER_SLIP_MOMENT S", S.size(), n);
  rt::check_extent("LAYER_SLIP_MOMENT M", M.size(), n);
  const auto k = [&](int j) -> double& { return K[static_cast<std::size_t>(j - 1)]; };
  const auto s = [&](int j) -> double& { return S[static_cast<std::size_t>(j - 1)]; };
  const auto m = [&](int j) -> double& { return M[static_cast<std::size_t>(j - 1)]; };

  // 1. No usable slip curvature: the entry adds nothing. An infinite one
  // never slips: a straight line of slope S0, which interpolation extends.
  if (!(KS > USABLE_KS) || std::isinf(KS)) {
    LINSPACE_R8(0.0, 1.0, N, K);
    const double stick = std::isinf(KS) ? S0 : 0.0;
    for (int j = 1; j <= N; ++j) {
      s(j) = stick;
      m(j) = stick == 0.0 ? 0.0 : k(j) * stick;
    }
    return;
  }

  // 2. Stick up to KS.
  const double kf = FULL_SLIP_RATIO * KS;
  k(1) = 0.0;
  k(2) = KS;
  s(1) = S0;
  s(2) = S0;
  const double dk = (kf - KS) / (N - 3);

  // 3. The law in N - 3 equal steps up to the full slip curvature.
  for (int j = 3; j <= N - 1; ++j) {
    k(j) = k(j - 1) + dk;
    if (k(j) <= KS)
      s(j) = S0;
    else if (k(j) <= kf)
      s(j) = slipping_stiffness(S0, KS, k(j));
    else
      s(j) = 0.0;
  }

  // 4. Fully slipped, flat up to 5 KF.
  s(N - 1) = 0.0;
  s(N) = 0.0;
  k(N) = 5.0 * kf;

  // 5. Moment: KS S0 plus the running trapezoidal integral from KS.
  m(1) = 0.0;
  m(2) = KS * S0;
  CUMULATIVE_TRAPEZOID_R8(K.subspan(1, n - 2), S.subspan(1, n - 2), N - 2, M.subspan(2, n - 3));
  for (int j = 3; j <= N - 1; ++j) m(j) = m(j) + m(2);
  m(N) = m(N - 1);
}

void LAYER_MOMENT_CURVATURE(int NC, std::span<const double> S0, std::span<const double> KS, double STIFF0,
                            double KMAX, int NPTS, std::span<double> K, std::span<double> S, std::span<double> M) {
  // 1. Nothing to build.
  if (NC <= 0 || NPTS <= 0) return;
  const auto nc = static_cast<std::size_t>(NC);
  const auto npts = static_cast<std::size_t>(NPTS);
  rt::check_extent("LAYER_MOMENT_CURVATURE S0", S0.size(), nc);
  rt::check_extent("LAYER_MOMENT_CURVATURE KS", KS.size(), nc);
  rt::check_extent("LAYER_MOMENT_CURVATURE K", K.size(), npts);
  rt::check_extent("LAYER_MOMENT_CURVATURE S", S.size(), npts);
  rt::check_extent("LAYER_MOMENT_CURVATURE M", M.size(), npts);
  (void)npts;
  const auto k = [&](int j) -> double& { return K[static_cast<std::size_t>(j - 1)]; };

  // 2. Breakpoints: the finite slip curvatures above 1e-12.
  std::vector<double> d;
  d.reserve(nc);
  for (std::size_t f = 0; f < nc; ++f)
    if (KS[f] > BREAKPOINT_KS && std::isfinite(KS[f])) d.push_back(KS[f]);
  const int c = static_cast<int>(d.size());

  if (c == 0) {
    // 5'. No entry slips within reach: equal steps from 0 to KMAX.
    k(1) = 0.0;
    LINSPACE_R8(0.0, KMAX, NPTS, K);
  } else {
    // 3. Ascending.
    SORT_R8(c, d);
    const auto q = [&](int b) { return FULL_SLIP_RATIO * d[static_cast<std::size_t>(b - 1)]; };

    // 4. Breakpoints up to KMAX, at least one; each segment of the grid
    // needs two points at least.
    int nb = 0;
    while (nb < c && d[static_cast<std::size_t>(nb)] <= KMAX) ++nb;
    nb = std::clamp(nb, 1, c);
    if (nb >= 2 && NPTS / nb < 2) nb = std::max(1, NPTS / 2);

    // 5. The curvature grid.
    k(1) = 0.0;
    if (nb == 1) {
      LINSPACE_R8(0.0, q(1), NPTS - 1, K);
    } else {
      const int ns = NPTS / nb;
      double lower = 0.0;
      int j = 1;
      for (int b = 1; b <= nb - 1; ++b) {
        LINSPACE_R8(lower, q(b), ns, K.subspan(static_cast<std::size_t>(j - 1), static_cast<std::size_t>(ns)));
        lower = q(b);
        j = ns * b;
      }
      j = ns * (nb - 1);
      LINSPACE_R8(q(nb - 1), q(nb), NPTS - j,
                  K.subspan(static_cast<std::size_t>(j - 1), static_cast<std::size_t>(NPTS - j)));
    }
    k(NPTS) = KMAX > q(nb) ? KMAX : END_FACTOR * KMAX;
  }

  // 6. - 7. Stiffness and moment at the grid points.
  SECTION_STIFFNESS_MOMENT(NC, S0, KS, STIFF0, NPTS, K, S, M);
}

void SECTION_STIFFNESS_MOMENT(int NC, std::span<const double> S0, std::span<const double> KS, double STIFF0, int NK,
                              std::span<const double> K, std::span<double> S, std::span<double> M) {
  if (NK <= 0) return;
  const auto nc = static_cast<std::size_t>(std::max(NC, 0));
  const auto nk = static_cast<std::size_t>(NK);
  rt::check_extent("SECTION_STIFFNESS_MOMENT S0", S0.size(), nc);
  rt::check_extent("SECTION_STIFFNESS_MOMENT KS", KS.size(), nc);
  rt::check_extent("SECTION_STIFFNESS_MOMENT K", K.size(), nk);
  rt::check_extent("SECTION_STIFFNESS_MOMENT S", S.size(), nk);
  rt::check_extent("SECTION_STIFFNESS_MOMENT M", M.size(), nk);

  // The part that does not slip.
  for (std::size_t j = 0; j < nk; ++j) {
    S[j] = STIFF0;
    M[j] = K[j] * STIFF0;
  }

  // Every entry's stiffness and moment, interpolated in its own curve.
  std::array<double, ENTRY_POINTS> ek{}, es{}, em{};
  for (std::size_t f = 0; f < nc; ++f) {
    LAYER_SLIP_MOMENT(S0[f], KS[f], ENTRY_POINTS, ek, es, em);
    for (std::size_t j = 0; j < nk; ++j) {
      double v = 0.0;
      TABLE_INTERPOLATE_R8(ek, es, ENTRY_POINTS, K[j], v);
      S[j] = S[j] + v;
      TABLE_INTERPOLATE_R8(ek, em, ENTRY_POINTS, K[j], v);
      M[j] = M[j] + v;
    }
  }
}
