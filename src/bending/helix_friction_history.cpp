// helix_friction_history.cpp - force method of the stick/slip friction
// stress of one helix element over a series of pipe curvatures (see
// helix_friction_history.h).
#include "bending/helix_friction_history.h"

#include <cmath>
#include <cstddef>
#include <limits>

#include "bending/helix_bending_stress.h"
#include "bending/helix_element_data.h"
#include "crosssection/kernel_math.h"
#include "numerics/angles.h"
#include "runtime/runtime.h"

namespace {

constexpr const char* kName = "HELIX_BSTRESS2";
// Stresses smaller than this in magnitude are set to 0.
constexpr double kTiny = 1.0e-8;

double at(std::span<const double> v, int i) { return v[static_cast<std::size_t>(i - 1)]; }
void put(std::span<double> v, int i, double x) { v[static_cast<std::size_t>(i - 1)] = x; }

}  // namespace

void HELIX_BSTRESS2(int N, std::span<const double> K1, std::span<const double> K2, double X2, double X3,
                    double& PHI, int LAYER, int ISLOT, int IFRIC, std::span<const double> FRIC, std::span<double> SB,
                    std::span<double> SF, std::span<double> KR, std::span<double> KDIR, int IPRINT, int& ISTAT) {
  // 1. Checks.
  if (!helix_cases_accepted(kName, HELIX_ELEMENT_VALID(LAYER, ISLOT), LAYER, ISLOT, N, IPRINT, ISTAT)) return;
  const bool friction = IFRIC > 0;
  const auto n = static_cast<std::size_t>(N);
  rt::check_extent("HELIX_BSTRESS2 K1", K1.size(), n);
  rt::check_extent("HELIX_BSTRESS2 K2", K2.size(), n);
  rt::check_extent("HELIX_BSTRESS2 SB", SB.size(), n);
  rt::check_extent("HELIX_BSTRESS2 SF", SF.size(), n);
  if (!KR.empty()) rt::check_extent("HELIX_BSTRESS2 KR", KR.size(), n);
  if (!KDIR.empty()) rt::check_extent("HELIX_BSTRESS2 KDIR", KDIR.size(), n);
  if (friction) rt::check_extent("HELIX_BSTRESS2 FRIC", FRIC.size(), n);

  // 2. Element data and the wrapped position angle.
  double alpha = 0.0, rin = 0.0, d = 0.0, a = 0.0, e = 0.0;
  HELIX_ELEMENT_PROPERTIES(LAYER, ISLOT, alpha, rin, d, a, e);
  const double r = (2.0 * rin + d) * 0.5;
  const double sin_alpha = std::fabs(std::sin(alpha));
  const HelixLayFactors lay = HELIX_LAY_FACTORS(alpha, X2, X3);
  PHI = WRAP_ANGLE_2PI_R8(PHI);
  const double phi = PHI;

  // 3. Friction history; the relative angle a step of zero curvature keeps.
  double qs = 0.0, qprev = 0.0, qlimprev = 0.0, sf = 0.0;
  HeldRelativeAngle held{phi};

  // 4. Steps.
  for (int i = 1; i <= N; ++i) {
    const double k1 = at(K1, i), k2 = at(K2, i);
    if (!std::isfinite(k1) || !std::isfinite(k2) || (friction && !std::isfinite(at(FRIC, i)))) {
      HELIX_NOT_FINITE_ERROR(kName, i, IPRINT);
      ISTAT = -1;
      return;
    }
    // 4.1, 4.2 Magnitude, direction over the full circle, relative angle
    // (direction 0 and the last relative angle at zero curvature).
    const double k = std::sqrt(k1 * k1 + k2 * k2);
    double kdir = 0.0, own = phi;
    if (k > 0.0) {
      kdir = std::atan2(k2 / k, k1 / k);
      own = WRAP_ANGLE_2PI_R8(phi - WRAP_ANGLE_2PI_R8(kdir));
    }
    const double phirel = held.step(k > 0.0, own);

    // 4.3 Bending stress of the unsigned magnitude; the sine and cosine of
    // the relative angle serve the friction stress as well.
    double sp = 0.0, cp = 0.0;
    kernel::sin_cos(phirel, sp, cp);
    double sb = helix_local_bstress(lay, k, e, sp, cp);
    if (std::fabs(sb) < kTiny) sb = 0.0;

    // 4.4 Friction stress: the stick force capped by the friction force
    // that can build up along the element up to this position.
    if (friction) {
      const double phif = HELIX_FOLD_ANGLE(phirel);
      const double q = a * helix_friction_stress(lay, k, r, e, sp);
      const double numerator = at(FRIC, i) * r * phif;
      double qlim = 0.0;
      if (numerator != 0.0)
        qlim = sin_alpha != 0.0 ? numerator / sin_alpha
                                : std::copysign(std::numeric_limits<double>::infinity(), numerator);
      if (i >= 2 && qlimprev < std::fabs(qprev - qs) && (qprev - qs) * (q - qprev) < 0.0) {
        const double s = q - qs < 0.0 ? -1.0 : 1.0;
        qs = qprev - s * qlimprev;
      }
      const double dq = q - qs;
      if (std::fabs(dq) <= qlim)
        sf = dq / a;
      else
        sf = (dq < 0.0 ? -qlim : qlim) / a;
      if (std::fabs(sf) < kTiny) sf = 0.0;
      qprev = q;
      qlimprev = qlim;
    }
    if (!std::isfinite(sb) || !std::isfinite(sf)) {
      HELIX_NOT_FINITE_ERROR(kName, i, IPRINT);
      ISTAT = -1;
      return;
    }

    put(SB, i, sb);
    put(SF, i, sf);
    // 4.5 Signed resultant, for a caller that keeps it: the direction is
    // turned into [-pi/2, pi/2].
    if (!KR.empty() || !KDIR.empty()) {
      double kr = k;
      if (k > 0.0 && k1 / k < 0.0) {
        kdir = std::atan2(-k2 / k, -k1 / k);
        kr = -k;
      }
      if (!KR.empty()) put(KR, i, kr);
      if (!KDIR.empty()) put(KDIR, i, kdir);
    }
  }
  ISTAT = 0;
}
