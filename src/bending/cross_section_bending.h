// cross_section_bending.h - the cross-section bending analysis (data group
// BENDING ANALYSIS or CROSS SECTION BENDING ANALYSIS): from the stored
// axisymmetric solution, the stick and slip bending stiffness of every
// helix entry (one slot of a veduvil tendon, beam or pitch layer), its
// initial and full slip curvature and available friction, the bending
// stiffness of the isotropic cylinder layers, the full-stick and full-slip
// stiffness of the cross section and its bending stiffness and moment over
// curvature.
//
// Per helix entry (component C of slot SLOT of layer L, N elements, lay
// angle ALPHA and inner radius RI of the layer):
//   R      = (D + RI + RI) 0.5, D the radial dimension of C
//   EA     = A E
//   FRIC   = available friction per unit length (HELIX_CONTACT_FORCE)
//   KS     = CRITICAL_SLIP_CURVATURE(ALPHA, FRIC, EA); +infinity for an
//            element laid at angle 0 while friction holds it (never slips)
//   STICK  = EA 0.5 N R R cos^3 ALPHA
//   SLIP   = (N 0.5) ((IR + IT cos^2 ALPHA) E + J G sin^2 ALPHA) for beam
//            and pitch layers (2, 3), 0 for tendon layers (1)
// Per layer: EI = E 0.7853981852531433 ((RO^2)^2 - (RI^2)^2) for thin,
// thick and thin-beam cylinders (11, 12, 13), 0 otherwise. Totals: HSTICK =
// sum STICK, HSLIP = sum SLIP, CYL = sum EI, FULLSLIP = HSLIP + CYL,
// FULLSTICK = FULLSLIP + HSTICK. The curve: LAYER_MOMENT_CURVATURE over
// 100 points per helix entry.
//
// Output: the stiffness tables to the listing (with the contact-force
// table, printed on every run), the same tables and the curve to the
// result-interface file when RUN_CONTROL.RESULT_UNIT > 0, and two plots
// (four with the close-up of the first slip range) to the plot unit when
// it is above 0. The close-ups end at 1.2 times the full slip curvature of
// the second smallest slip curvature, with the stiffness and moment of the
// helix entries' curves at that curvature (SECTION_STIFFNESS_MOMENT), not
// extrapolated from the end of the cross-section curve.
#pragma once

#include "frame/analysis_entries.h"

// CRS_BENDING(FCONT, X, KMAX, ITEST, IPLOT, ISTAT, IPRINT) is declared in
// frame/analysis_entries.h:
//   FCONT  in  interface contact forces of the stored system (NL values)
//   X      in  solution vector of the stored system (NDOF values)
//   KMAX   in  curvature range of the moment-curvature curve
//   ITEST  in  TEST PRINT flag; the contact-force table is printed always
//   IPLOT  in  plot unit, no plot when <= 0
//   ISTAT  out 0; -1 after the error lines on IPRINT when no axisymmetric
//              system was built in this run, FCONT or X do not cover it, or
//              a stiffness comes out as a number that is not finite
//   IPRINT in  listing unit
