// helix_bitumen_stress.cpp - HELIX_BITUMEN_BSTRESS, the bitumen model of
// the friction stress of one helix element (see helix_bitumen_stress.h).
#include "bending/helix_bitumen_stress.h"

#include <cmath>
#include <cstddef>

#include "bending/helix_bending_stress.h"
#include "bending/helix_element_data.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/layer_kinds.h"
#include "numerics/angles.h"
#include "runtime/runtime.h"

namespace {

constexpr const char* kName = "HELIX_BITUMEN_BSTRESS";
constexpr double kNoDamping = 1.0e-12;  // a damping up to this value counts as none

}  // namespace

void HELIX_BITUMEN_BSTRESS(int N, std::span<const double> K1, std::span<const double> K2, double X2, double X3,
                           double& PHI, int LAYER, int ISLOT, double DT, double BK, double BC, std::span<double> SB,
                           std::span<double> SF, std::span<double> KR, std::span<double> KDIR, int IPRINT, int& ISTAT) {
  // 1. - 2. Checks: a slot of a veduvil tendon or beam layer, then N.
  const bool element = HELIX_ELEMENT_VALID(LAYER, ISLOT) &&
                       layer_kind(CROSS_SECTION_MODEL.LAYER_TYPE(LAYER)).geometry == HelixGeometry::LayerAngle;
  if (!helix_cases_accepted(kName, element, LAYER, ISLOT, N, IPRINT, ISTAT)) return;
  const auto n = static_cast<std::size_t>(N);
  rt::check_extent("HELIX_BITUMEN_BSTRESS K1", K1.size(), n);
  rt::check_extent("HELIX_BITUMEN_BSTRESS K2", K2.size(), n);
  rt::check_extent("HELIX_BITUMEN_BSTRESS SB", SB.size(), n);
  rt::check_extent("HELIX_BITUMEN_BSTRESS SF", SF.size(), n);
  rt::check_extent("HELIX_BITUMEN_BSTRESS KR", KR.size(), n);
  rt::check_extent("HELIX_BITUMEN_BSTRESS KDIR", KDIR.size(), n);

  // 3. Element data.
  double alpha = 0.0, rin = 0.0, d = 0.0, a = 0.0, e = 0.0;
  HELIX_ELEMENT_PROPERTIES(LAYER, ISLOT, alpha, rin, d, a, e);
  const double r = (2.0 * rin + d) * 0.5;
  const double ea = a * e;
  const double s = std::sin(alpha), c = std::cos(alpha);

  // 4. Coefficients.
  const double gfac = (r / s) * (r / s);
  const double stickfac = -(r * c * c * e);
  const double dispfac = gfac * c * c * s;
  const double kratio = BK * gfac / ea;
  const double lfac = 1.0 + kratio;
  const bool damped = BC > kNoDamping;
  double qfac = 0.0, decay = 0.0, f0 = 0.0, f1 = 0.0;
  if (damped) {
    const double cratio = gfac * BC / ea;
    qfac = (e * s) / (r * cratio);
    decay = std::exp(-(lfac * DT) / cratio);
    const double gcoef = cratio / (lfac * lfac) / DT;
    f0 = -(gcoef * ((cratio - cratio * decay) - lfac * DT));
    f1 = (cratio - (cratio + lfac * DT) * decay) * gcoef;
  }

  // 5. Position.
  PHI = WRAP_ANGLE_2PI_R8(PHI);

  // 6. The steps; a step of zero curvature keeps the last relative angle,
  // where the remembered slip of a damped layer still gives a stress.
  double uprev = 0.0, yprev = 0.0;
  HeldRelativeAngle held{PHI};
  for (std::size_t i = 0; i < static_cast<std::size_t>(N); ++i) {
    double k = 0.0, phirel = 0.0;
    CURVATURE_RESULTANT(K1[i], K2[i], PHI, KDIR[i], k, phirel);
    phirel = held.step(k != 0.0, phirel);
    double sb = 0.0;
    HELIX_LOCAL_BSTRESS(k, alpha, phirel, e, X2, X3, sb);
    const double u = dispfac * k;
    double sf = 0.0;
    if (damped) {
      const double y = f0 * u + (f1 * uprev + decay * yprev);
      sf = (stickfac * k + qfac * y) * std::sin(phirel);
      yprev = y;
    } else {
      // Z = U/LFAC: the full-stick stress times KRATIO/LFAC, written so
      // that no bitumen (K = 0) gives exactly no friction stress rather
      // than the rounding left by (QFAC U + STICKFAC k).
      sf = stickfac * k * (kratio / lfac) * std::sin(phirel);
    }
    uprev = u;
    if (!std::isfinite(k) || !std::isfinite(sb) || !std::isfinite(sf)) {
      HELIX_NOT_FINITE_ERROR(kName, static_cast<int>(i) + 1, IPRINT);
      ISTAT = -1;
      return;
    }
    SB[i] = sb;
    SF[i] = sf;
    KR[i] = k;
  }
  ISTAT = 0;
}
