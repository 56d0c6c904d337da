// helix_bitumen_stress.h - HELIX_BITUMEN_BSTRESS, the bending and friction
// stresses of one helix element of a veduvil tendon or beam layer whose
// slip is resisted by a bitumen layer of stiffness BK and damping BC, over
// a series of pipe curvature pairs at one position angle.
//
// Element data (CROSS_SECTION_MODEL): lay angle ALPHA and inner radius RIN
// of the layer; radial dimension D, area A and modulus E of the slot's
// component; R = (2 RIN + D) * 0.5, EA = A E, s = sin ALPHA, c = cos ALPHA.
// Coefficients: GFAC = (R/s)^2, STICKFAC = -(R c c E) (full-stick friction
// stress per unit curvature before sin phi), DISPFAC = GFAC c c s,
// KRATIO = BK GFAC/EA, LFAC = 1 + KRATIO; with damping (BC > 1e-12):
// CRATIO = GFAC BC/EA, QFAC = (E s)/(R CRATIO), DECAY =
// exp(-(LFAC DT)/CRATIO), GCOEF = CRATIO/LFAC^2/DT, F0 = -(GCOEF ((CRATIO -
// CRATIO DECAY) - LFAC DT)), F1 = (CRATIO - (CRATIO + LFAC DT) DECAY) GCOEF;
// without damping QFAC = (E s)/(R LFAC).
//
// Per step i, CURVATURE_RESULTANT gives the direction KDIR(i) (0 for a
// zero resultant), the signed resultant k and the relative position phi;
// a step with k = 0 has no direction of its own and keeps the phi of the
// last step with k != 0 (PHI before the first), as the stick/slip methods
// do (HeldRelativeAngle in helix_bending_stress.h): with damping the
// remembered slip gives such a step a friction stress, and it stays that
// of the last neutral axis whatever pipe axis the curvature is given
// about; SB(i) = HELIX_LOCAL_BSTRESS(k, ALPHA, phi, E, X2, X3);
// U = DISPFAC k; with damping Y = F0 U + (F1 UPREV + DECAY YPREV) and
// SF(i) = (STICKFAC k + QFAC Y) sin phi; without damping SF(i) = (QFAC U +
// STICKFAC k) sin phi, computed as STICKFAC k (KRATIO/LFAC) sin phi, its
// value without the cancellation (so K = 0, C = 0 gives exactly 0);
// KR(i) = k. UPREV and YPREV start at 0.
//
// The recursion is the exact solution, for a slip displacement U that
// varies linearly over each step, of BC dZ/dt + BK Z = (EA/GFAC)(U - Z)
// with Z = Y/CRATIO, starting from rest; the friction stress is
// (E s/R)(Z - U) sin phi. Without damping Z = U/LFAC: the full-stick
// stress times KRATIO/(1 + KRATIO).
//
// N in; K1, K2 in (N); X2, X3 in; PHI inout (wrapped into [0, 2pi) in
// place); LAYER, ISLOT in; DT in, the time step; BK, BC in; SB, SF, KR,
// KDIR out (N); IPRINT in; ISTAT out.
// Failures (ISTAT = -1, written to IPRINT after an empty line, text lines
// after five blanks): "** Error in routine HELIX_BITUMEN_BSTRESS **", an
// empty line, "Impossible Helix component specification ", an empty line,
// "Layer number.............: " (I8), "Helix component number...: " (I8)
// when LAYER is not a veduvil tendon or beam layer of the model or ISLOT
// not one of its slots; the header, "Impossible load case specification "
// and "Number of load cases ..............: " (I8) when N < 1; the header,
// "Load case with a value that is not a finite number" and
// "Load case number ..................: " (I8) when a curvature or a stress
// of a step is not a finite number (the steps before stay written).
#pragma once

#include <span>

void HELIX_BITUMEN_BSTRESS(int N, std::span<const double> K1, std::span<const double> K2, double X2, double X3,
                           double& PHI, int LAYER, int ISLOT, double DT, double BK, double BC, std::span<double> SB,
                           std::span<double> SF, std::span<double> KR, std::span<double> KDIR, int IPRINT, int& ISTAT);
