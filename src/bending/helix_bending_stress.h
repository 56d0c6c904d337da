// helix_bending_stress.h - bending and friction stresses of one helix
// element (one component slot of a veduvil tendon, beam or pitch layer) at
// one section point and one position angle on the pipe circumference, from
// a series of pipe curvature pairs: the curvature method of the stick/slip
// friction stress, and the small formulas it is built from.
//
// Element data come from CROSS_SECTION_MODEL: lay angle ALPHA and inner
// radius RIN of the layer (layer types 1 and 2) or of the slot (pitch layer,
// type 3); radial dimension D, area A and modulus E of the slot's component.
// The element centre lies at the pitch radius R = (2 RIN + D) * 0.5.
//
// Angles are radians. The position angle PHI is wrapped into [0, 2pi) with
// the single-precision 2pi (WRAP_ANGLE_2PI_R8) and handed back wrapped.
//
// Resultant of a curvature pair (K1 about axis 2, K2 about axis 3), k =
// sqrt(K1^2 + K2^2):
//   k = 0: KR = 0, PHIREL = PHI (not wrapped), KDIR = 0 (no direction;
//          0 as the force method has it, never what an array held before);
//   |K2/k| > 0.9999899864196777: KR = K2 (signed), KDIR = pi/2;
//   K1/k < 0: KR = -k, KDIR = atan2(-K2/k, -K1/k);
//   otherwise: KR = k, KDIR = atan2(K2/k, K1/k);
// so KDIR lies in (-pi/2, pi/2] and KR carries the sign; the angle of the
// element from the curvature direction is PHIREL = wrap(PHI - wrap(KDIR)).
//
// The series kernels take each step's PHIREL from this resultant, except
// at a step with k = 0: it has no direction of its own and keeps the PHIREL
// of the last step with k > 0 (PHI before the first), as the force method
// does (HeldRelativeAngle below).
//
// Curvature method of the friction stress (IFRIC > 0), per step i, with
// PHIF = HELIX_FOLD_ANGLE(PHIREL), G = PHIF/sin PHIF (its series
// 1 + PHIF^2/6 + 7 PHIF^4/360 where |sin PHIF| < 0.01) and
// C = 1/(cos^2 ALPHA sin|ALPHA| A E):
//   slip limit KLIM = FRIC(i) C G, the curvature that exhausts the friction;
//   at a turning point of the curvature (i >= 2, KLIM < |KPREV - KS| and
//   (KPREV - KS)(KR - KPREV) < 0) the stick reference moves:
//   KS = KPREV - s KLIM, s the sign of KR - KS (+1 for 0);
//   KEFF = KR - KS clamped to +-KLIM; SF(i) = HELIX_FRICTION_STRESS(KEFF).
// KS and KPREV start at 0 in every call: pass a series whole to keep its
// history. A lay angle with sin ALPHA = 0 makes the limit infinite (the
// element never slips) where friction is available, and 0 where FRIC(i) = 0.
//
// Errors of the series kernels (ISTAT = -1, outputs untouched), written to
// IPRINT: an empty line, "** Error in routine <name> **", an empty line and
//   - "Impossible Helix component specification ", an empty line,
//     "Layer number.............: " LAYER (I8) and
//     "Helix component number...: " ISLOT (I8), when LAYER is not a layer of
//     the model, its type is not 1, 2 or 3, or ISLOT is not one of its slots;
//   - "Impossible load case specification ", an empty line and
//     "Number of load cases ..............: " N (I8), when N < 1;
//   - "Load case with a value that is not a finite number", an empty line and
//     "Load case number ..................: " i (I8), when the curvature or
//     the friction of step i, or a stress computed from them, is not a
//     finite number (the steps before stay written).
#pragma once

#include <span>

// ---- Formulas of one value --------------------------------------------------

// SB = K E (X2 cos ALPHA (1 + sin^2 ALPHA) cos PHI - X3 cos^4 ALPHA sin PHI).
void HELIX_LOCAL_BSTRESS(double K, double ALPHA, double PHI, double E, double X2, double X3, double& SB);

// The two terms of HELIX_LOCAL_BSTRESS: SBN = K E X2 cos ALPHA (1 +
// sin^2 ALPHA) cos PHI (normal curvature), SBT = -(K E X3 cos^4 ALPHA sin PHI)
// (transverse curvature).
void HELIX_LOCAL_BSTRESS_PARTS(double K, double ALPHA, double PHI, double E, double X2, double X3, double& SBN,
                               double& SBT);

// Friction stress of an effective curvature K: SF = -(K R E cos^2 ALPHA sin PHI).
void HELIX_FRICTION_STRESS(double K, double R, double ALPHA, double PHI, double E, double& SF);

// The factors of the two formulas above that depend on the lay angle and
// the section point alone, for a series kernel that evaluates them at
// every step with the sine and cosine of PHI from one joint evaluation:
// the stresses are those of the formulas, bit for bit (the same products
// in the same order; the sine and cosine of the C library's joint
// evaluation are those of its separate ones).
struct HelixLayFactors {
  double normal = 0.0;      // X2 cos ALPHA (1 + sin^2 ALPHA)
  double transverse = 0.0;  // X3 cos^4 ALPHA
  double friction = 0.0;    // cos^2 ALPHA
};
HelixLayFactors HELIX_LAY_FACTORS(double ALPHA, double X2, double X3);

// HELIX_LOCAL_BSTRESS with SP = sin PHI, CP = cos PHI.
inline double helix_local_bstress(const HelixLayFactors& f, double K, double E, double SP, double CP) {
  return K * E * (f.normal * CP - f.transverse * SP);
}
// HELIX_FRICTION_STRESS with SP = sin PHI.
inline double helix_friction_stress(const HelixLayFactors& f, double K, double R, double E, double SP) {
  return -(K * R * E * f.friction * SP);
}

// Closed-form largest friction stress at position PHI (in [0, 2pi)) for the
// available friction F: SF = fold(PHI) R F / (A sin|ALPHA|); 0 when F or the
// fold is 0, +infinity for sin ALPHA = 0 otherwise.
void FRICTION_STRESS_FORMULA(double PHI, double R, double A, double ALPHA, double F, double& SF);

// Resultant of one curvature pair at position PHI (see above): KDIR, KR and
// PHIREL out; KDIR = 0 and PHIREL = PHI when K1 = K2 = 0.
void CURVATURE_RESULTANT(double K1, double K2, double PHI, double& KDIR, double& KR, double& PHIREL);

// The relative angle of the steps of one series, in both stick/slip
// methods and in the bitumen model. A step of zero curvature has no
// direction and no neutral axis of its own: it keeps the relative angle of
// the last step that had one (the wrapped position angle before the first). The friction the element can
// hold there is then that of the last neutral axis, whatever pipe axis the
// curvature is given about; with the position angle itself (direction 0,
// the axis of K1) a curvature K2 passing through 0 would drop the held
// friction at position 0 for one step where the same curvature K1 at 270
// degrees does not.
struct HeldRelativeAngle {
  double last;  // the wrapped position angle to start with
  // The relative angle of a step: PHIREL, its own, when it has a
  // direction; else the last one.
  double step(bool has_direction, double PHIREL) {
    if (has_direction) last = PHIREL;
    return last;
  }
};

// An angle P of [0, 2pi) folded into [0, pi/2]: P below pi/2, pi - P below
// pi, P - pi below 3pi/2, else 2pi - P (single-precision pi values).
double HELIX_FOLD_ANGLE(double P);

// ---- Series kernels -----------------------------------------------------------
// N       in   number of steps; K1, K2 in (N) curvature components
// X2, X3  in   section point (X2 tangential, X3 radial)
// PHI     inout position angle, replaced by its wrapped value
// LAYER, ISLOT in element; IFRIC in, friction stress only when > 0
// FRIC    in   (N) available friction per unit length (read when IFRIC > 0)
// SB      out  (N) bending stress; SB1, SB2 its normal- and transverse-
//              curvature parts (SB1 + SB2 = SB)
// SF      out  (N) friction stress (0 when IFRIC <= 0)
// KR      out  (N) signed resultant curvature
// KDIR    out  (N) curvature direction; 0 at a step with K1 = K2 = 0
// IPRINT  in   listing unit for the error lines; ISTAT out 0 or -1
// Every array holds at least N values, except that KR and KDIR may be
// empty (a caller that does not read them): that series is then not
// formed.

void HELIX_BSTRESS(int N, std::span<const double> K1, std::span<const double> K2, double X2, double X3, double& PHI,
                   int LAYER, int ISLOT, int IFRIC, std::span<const double> FRIC, std::span<double> SB,
                   std::span<double> SF, std::span<double> KR, std::span<double> KDIR, int IPRINT, int& ISTAT);

void HELIX_BSTRESS_BSC1(int N, std::span<const double> K1, std::span<const double> K2, double X2, double X3,
                        double& PHI, int LAYER, int ISLOT, int IFRIC, std::span<const double> FRIC,
                        std::span<double> SB1, std::span<double> SB2, std::span<double> SF, std::span<double> KR,
                        std::span<double> KDIR, int IPRINT, int& ISTAT);

// The two bending stress parts only: no friction, no resultant or direction
// output (the fatigue analysis passes X2 = X3 = 1 for stresses per unit
// distance).
void HELIX_BSTRESS_COMPONENTS(int N, std::span<const double> K1, std::span<const double> K2, double X2, double X3,
                              double& PHI, int LAYER, int ISLOT, std::span<double> SB1, std::span<double> SB2,
                              int IPRINT, int& ISTAT);
