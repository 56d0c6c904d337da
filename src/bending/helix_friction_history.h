// helix_friction_history.h - HELIX_BSTRESS2, the force method of the
// stick/slip friction stress of one helix element over a series of pipe
// curvature pairs (the default method of the helix bending and fatigue
// analyses; HELIX_BSTRESS in helix_bending_stress.h is the curvature
// method).
//
// Where the curvature method caps the resultant curvature, this one follows
// the axial force that full stick would build in the element at its
// position, so a change of the curvature direction changes that force, and
// caps it by the friction that can act along the element up to that
// position. Per step i, with k = sqrt(K1^2 + K2^2):
//   direction KDIR = atan2(K2/k, K1/k) over the full circle (0 for k = 0)
//   and PHIREL = wrap(PHI - wrap(KDIR)); a step with k = 0 has no
//   direction of its own and keeps the PHIREL of the last step with k > 0
//   (PHI before the first), as in the curvature method (HeldRelativeAngle
//   in helix_bending_stress.h);
//   SB(i) = HELIX_LOCAL_BSTRESS(k, ALPHA, PHIREL, E, X2, X3);
//   friction (IFRIC > 0), PHIF = HELIX_FOLD_ANGLE(PHIREL):
//     stick force Q = -A k R E cos^2 ALPHA sin PHIREL,
//     force limit QLIM = FRIC(i) R PHIF / |sin ALPHA|,
//     at a turning point of Q (i >= 2, QLIMPREV < |QPREV - QS| and
//     (QPREV - QS)(Q - QPREV) < 0) the reference moves:
//     QS = QPREV - s QLIMPREV, s the sign of Q - QS (+1 for 0);
//     SF(i) = (Q - QS) / A clamped to +-QLIM / A;
//   values below 1.0e-8 in magnitude are set to 0 (SB and SF);
//   output: KR = -k and KDIR = atan2(-K2/k, -K1/k) when K1/k < 0, else
//   KR = k, so KDIR lies in [-pi/2, pi/2] and KR carries the sign.
// The reversal test and the reference move use the previous step's limit,
// the cap the current one. QS, QPREV and QLIMPREV start at 0 in every call.
// A lay angle with sin ALPHA = 0 makes the limit infinite (the element never
// slips) where friction is available at a folded angle above 0, and 0
// elsewhere.
//
// Errors: as HELIX_BSTRESS, with the header "** Error in routine
// HELIX_BSTRESS2 **" (impossible element, N < 1, a value that is not a
// finite number); ISTAT = -1.
#pragma once

#include <span>

// Arguments in the order, types and meanings of HELIX_BSTRESS; here KDIR is
// written for every step (0 for a step of zero curvature).  KR and KDIR may
// be empty, as for HELIX_BSTRESS.
void HELIX_BSTRESS2(int N, std::span<const double> K1, std::span<const double> K2, double X2, double X3,
                    double& PHI, int LAYER, int ISLOT, int IFRIC, std::span<const double> FRIC, std::span<double> SB,
                    std::span<double> SF, std::span<double> KR, std::span<double> KDIR, int IPRINT, int& ISTAT);
