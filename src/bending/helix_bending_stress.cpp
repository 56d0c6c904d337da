// helix_bending_stress.cpp - bending and friction stresses of one helix
// element over a series of pipe curvatures, curvature method (see
// helix_bending_stress.h).
#include "bending/helix_bending_stress.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include "bending/helix_element_data.h"
#include "crosssection/kernel_math.h"
#include "numerics/angles.h"
#include "numerics/pi_constants.h"
#include "runtime/runtime.h"

namespace {

// |K2/k| above this takes the curvature as lying along axis 3.
constexpr double DIRECTION_THRESHOLD = static_cast<double>(0.99999f);
// Below this |sin PHIF| the ratio PHIF/sin PHIF comes from its series.
constexpr double SMALL_SINE = static_cast<double>(0.01f);

static_assert(DIRECTION_THRESHOLD == 0.9999899864196777 && SMALL_SINE == 0.009999999776482582);

double at(std::span<const double> v, int i) { return v[static_cast<std::size_t>(i - 1)]; }
void put(std::span<double> v, int i, double x) { v[static_cast<std::size_t>(i - 1)] = x; }

// The resultant of one curvature pair. Without curvature there is no
// direction: KDIR is 0, as the force method stores it, so that no step
// shows what the caller's array held before.
void resultant(double K1, double K2, double PHI, double& KDIR, double& KR, double& PHIREL) {
  const double k = std::sqrt(K1 * K1 + K2 * K2);
  if (!(k > 0.0)) {
    KR = k;
    KDIR = 0.0;
    PHIREL = PHI;
    return;
  }
  const double u1 = K1 / k, u2 = K2 / k;
  if (std::fabs(u2) > DIRECTION_THRESHOLD) {
    KR = K2;
    KDIR = HALF_PI_R4;
  } else if (u1 < 0.0) {
    KR = -k;
    KDIR = std::atan2(-u2, -u1);
  } else {
    KR = k;
    KDIR = std::atan2(u2, u1);
  }
  PHIREL = WRAP_ANGLE_2PI_R8(PHI - WRAP_ANGLE_2PI_R8(KDIR));
}

// The entry check of array ARRAY of the series kernel NAME (see
// rt::check_extent); the label of the report is formed only when it fails.
void check_array(std::string_view name, std::string_view array, std::size_t size, std::size_t n) {
  if (size < n) [[unlikely]]
    rt::check_extent(std::string(name) + " " + std::string(array), size, n);
}

// What a series kernel returns.
enum class Output { Whole, Parts, PartsOnly };

void series_kernel(std::string_view name, Output out, int N, std::span<const double> K1, std::span<const double> K2,
                   double X2, double X3, double& PHI, int LAYER, int ISLOT, int IFRIC, std::span<const double> FRIC,
                   std::span<double> SB, std::span<double> SB1, std::span<double> SB2, std::span<double> SF,
                   std::span<double> KR, std::span<double> KDIR, int IPRINT, int& ISTAT) {
  // 1. Checks.
  if (!helix_cases_accepted(name, HELIX_ELEMENT_VALID(LAYER, ISLOT), LAYER, ISLOT, N, IPRINT, ISTAT)) return;
  const bool friction = out != Output::PartsOnly && IFRIC > 0;
  const auto n = static_cast<std::size_t>(N);
  check_array(name, "K1", K1.size(), n);
  check_array(name, "K2", K2.size(), n);
  if (friction) check_array(name, "FRIC", FRIC.size(), n);
  if (out == Output::Whole) {
    check_array(name, "SB", SB.size(), n);
  } else {
    check_array(name, "SB1", SB1.size(), n);
    check_array(name, "SB2", SB2.size(), n);
  }
  if (out != Output::PartsOnly) {
    check_array(name, "SF", SF.size(), n);
    if (!KR.empty()) check_array(name, "KR", KR.size(), n);
    if (!KDIR.empty()) check_array(name, "KDIR", KDIR.size(), n);
  }

  // 2. Element data; the friction factor C = 1/(cos^2 ALPHA sin|ALPHA| A E).
  double alpha = 0.0, rin = 0.0, d = 0.0, a = 0.0, e = 0.0;
  HELIX_ELEMENT_PROPERTIES(LAYER, ISLOT, alpha, rin, d, a, e);
  const double r = (2.0 * rin + d) * 0.5;
  const double ca = std::cos(alpha);
  const double denominator = ca * ca * std::sin(std::fabs(alpha)) * a * e;
  const double c = denominator != 0.0 ? 1.0 / denominator : std::numeric_limits<double>::infinity();
  const HelixLayFactors lay = HELIX_LAY_FACTORS(alpha, X2, X3);

  // 3. The wrapped position angle goes back to the caller.
  PHI = WRAP_ANGLE_2PI_R8(PHI);
  const double phi = PHI;

  // 4. Friction history; the relative angle a step of zero curvature keeps.
  double ks = 0.0, kprev = 0.0, sf = 0.0;
  HeldRelativeAngle held{phi};

  // 5. Steps.
  for (int i = 1; i <= N; ++i) {
    const double k1 = at(K1, i), k2 = at(K2, i);
    if (!std::isfinite(k1) || !std::isfinite(k2) || (friction && !std::isfinite(at(FRIC, i)))) {
      HELIX_NOT_FINITE_ERROR(name, i, IPRINT);
      ISTAT = -1;
      return;
    }
    // 5.1 Resultant and direction (0 at zero curvature); a step of zero
    // curvature, the only one with KR = 0, keeps the last relative angle.
    double kr = 0.0, phirel = phi, kdir = 0.0;
    resultant(k1, k2, phi, kdir, kr, phirel);
    phirel = held.step(kr != 0.0, phirel);

    // 5.2 Bending stress; the sine and cosine of the relative angle serve
    // the friction stress as well.
    double sb = 0.0, sbn = 0.0, sbt = 0.0, sp = 0.0, cp = 0.0;
    if (out == Output::Whole || friction) kernel::sin_cos(phirel, sp, cp);
    if (out == Output::Whole) {
      sb = helix_local_bstress(lay, kr, e, sp, cp);
    } else {
      HELIX_LOCAL_BSTRESS_PARTS(kr, alpha, phirel, e, X2, X3, sbn, sbt);
    }

    // 5.3 Friction stress by the stick/slip rule.
    if (friction) {
      const double phif = HELIX_FOLD_ANGLE(phirel);
      const double sphif = std::sin(phif);
      const double g = std::fabs(sphif) < SMALL_SINE
                           ? 1.0 + phif * phif / 6.0 + 7.0 * ((phif * phif) * (phif * phif)) / 360.0
                           : phif / sphif;
      // No friction gives no limit also where C is infinite.
      const double fric = at(FRIC, i);
      const double klim = fric == 0.0 ? 0.0 : fric * c * g;
      if (i >= 2 && klim < std::fabs(kprev - ks) && (kprev - ks) * (kr - kprev) < 0.0) {
        const double s = kr - ks < 0.0 ? -1.0 : 1.0;
        ks = kprev - s * klim;
      }
      const double dk = kr - ks;
      double keff = dk;
      if (!(std::fabs(dk) <= klim)) keff = dk < 0.0 ? -klim : klim;
      sf = helix_friction_stress(lay, keff, r, e, sp);
    }
    if (!std::isfinite(sb) || !std::isfinite(sbn) || !std::isfinite(sbt) || !std::isfinite(sf)) {
      HELIX_NOT_FINITE_ERROR(name, i, IPRINT);
      ISTAT = -1;
      return;
    }

    // 5.4 Store.
    if (out == Output::Whole) {
      put(SB, i, sb);
    } else {
      put(SB1, i, sbn);
      put(SB2, i, sbt);
    }
    if (out != Output::PartsOnly) {
      put(SF, i, sf);
      if (!KR.empty()) put(KR, i, kr);
      if (!KDIR.empty()) put(KDIR, i, kdir);
    }
    kprev = kr;
  }
  ISTAT = 0;
}

}  // namespace

void HELIX_LOCAL_BSTRESS(double K, double ALPHA, double PHI, double E, double X2, double X3, double& SB) {
  double sp = 0.0, cp = 0.0;
  kernel::sin_cos(PHI, sp, cp);
  SB = helix_local_bstress(HELIX_LAY_FACTORS(ALPHA, X2, X3), K, E, sp, cp);
}

void HELIX_LOCAL_BSTRESS_PARTS(double K, double ALPHA, double PHI, double E, double X2, double X3, double& SBN,
                               double& SBT) {
  double sa = 0.0, ca = 0.0, sp = 0.0, cp = 0.0;
  kernel::sin_cos(ALPHA, sa, ca);
  kernel::sin_cos(PHI, sp, cp);
  const double ca2 = ca * ca;
  SBN = K * E * X2 * ca * (1.0 + sa * sa) * cp;
  SBT = -(K * E * X3 * (ca2 * ca2) * sp);
}

void HELIX_FRICTION_STRESS(double K, double R, double ALPHA, double PHI, double E, double& SF) {
  SF = helix_friction_stress(HELIX_LAY_FACTORS(ALPHA, 0.0, 0.0), K, R, E, std::sin(PHI));
}

HelixLayFactors HELIX_LAY_FACTORS(double ALPHA, double X2, double X3) {
  double sa = 0.0, ca = 0.0;
  kernel::sin_cos(ALPHA, sa, ca);
  const double ca2 = ca * ca;
  return {X2 * ca * (1.0 + sa * sa), X3 * (ca2 * ca2), ca2};
}

double HELIX_FOLD_ANGLE(double P) {
  if (P < HALF_PI_R4) return P;
  if (P < PI_R4) return PI_R4 - P;
  if (P < THREE_HALF_PI_R4) return P - PI_R4;
  return TWO_PI_R4 - P;
}

void FRICTION_STRESS_FORMULA(double PHI, double R, double A, double ALPHA, double F, double& SF) {
  // The inclusive fold gives the same values at the quadrant boundaries.
  const double numerator = HELIX_FOLD_ANGLE(PHI) * R * F;
  const double denominator = A * std::sin(std::fabs(ALPHA));
  if (numerator == 0.0) {
    SF = 0.0;
    return;
  }
  SF = denominator != 0.0 ? numerator / denominator
                          : std::copysign(std::numeric_limits<double>::infinity(), numerator);
}

void CURVATURE_RESULTANT(double K1, double K2, double PHI, double& KDIR, double& KR, double& PHIREL) {
  resultant(K1, K2, PHI, KDIR, KR, PHIREL);
}

void HELIX_BSTRESS(int N, std::span<const double> K1, std::span<const double> K2, double X2, double X3, double& PHI,
                   int LAYER, int ISLOT, int IFRIC, std::span<const double> FRIC, std::span<double> SB,
                   std::span<double> SF, std::span<double> KR, std::span<double> KDIR, int IPRINT, int& ISTAT) {
  series_kernel("HELIX_BSTRESS", Output::Whole, N, K1, K2, X2, X3, PHI, LAYER, ISLOT, IFRIC, FRIC, SB, {}, {}, SF,
                KR, KDIR, IPRINT, ISTAT);
}

void HELIX_BSTRESS_BSC1(int N, std::span<const double> K1, std::span<const double> K2, double X2, double X3,
                        double& PHI, int LAYER, int ISLOT, int IFRIC, std::span<const double> FRIC,
                        std::span<double> SB1, std::span<double> SB2, std::span<double> SF, std::span<double> KR,
                        std::span<double> KDIR, int IPRINT, int& ISTAT) {
  series_kernel("HELIX_BSTRESS_BSC1", Output::Parts, N, K1, K2, X2, X3, PHI, LAYER, ISLOT, IFRIC, FRIC, {}, SB1, SB2,
                SF, KR, KDIR, IPRINT, ISTAT);
}

void HELIX_BSTRESS_COMPONENTS(int N, std::span<const double> K1, std::span<const double> K2, double X2, double X3,
                              double& PHI, int LAYER, int ISLOT, std::span<double> SB1, std::span<double> SB2,
                              int IPRINT, int& ISTAT) {
  series_kernel("HELIX_BSTRESS_COMPONENTS", Output::PartsOnly, N, K1, K2, X2, X3, PHI, LAYER, ISLOT, 0, {}, {}, SB1,
                SB2, {}, {}, {}, IPRINT, ISTAT);
}
