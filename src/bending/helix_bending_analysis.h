// helix_bending_analysis.h - HELIX_BENDING, the bending performance
// analysis of one helix element (one component slot of a veduvil tendon,
// beam or pitch layer), declared with the other analysis entries in
// frame/analysis_entries.h.
//
// The pipe goes through one full cycle of bending, N = 1000 steps
// K1(j) = KAMP cos(KDIR) sin(j DT), K2(j) = KAMP sin(KDIR) sin(j DT), DT =
// 2pi/N, at the effective tension TEFF of the run. For NPOS position angles
// PHI = (i - 1) PRANGE/(NPOS - 1) the element's stresses at the section
// point (X2, X3) come from the re-solved axisymmetric states (HELIX_ASTRESS,
// friction of the reference state) and the stick/slip kernel of METHOD
// (2 HELIX_BSTRESS2, the force method; any other value HELIX_BSTRESS, the
// curvature method). With IBUNDLE = 1 the axial and friction stresses are
// multiplied by A B1 and the bending stresses by B2/E.
//
// Output:
//   listing     banner, method, element block, legend, per position the
//               position block and the minimum/maximum table, the friction
//               stress table (largest friction stress of the cycle against
//               the closed-form cap FRICTION_STRESS_FORMULA)
//   result-interface file (RUN_CONTROL.RESULT_UNIT > 0): banner, per
//               position the position block and the table
//   "hysteresis.plo"          one curve per position: total stress (SAX + SF,
//               and SBA + SB as well for a veduvil beam layer) against the
//               signed resultant curvature
//   "bending_stress.plo"      the blocks of HELIX_STRESS_TS_OUTPUT per
//               position, then two blocks of the local bending stress
//               around the circumference at the corners and edge mid-points
//               of the element section
//   "max_friction_stress.plo" the largest friction stress per position
//   "axisymmetrical_response.dat" scratch, deleted on return
//
// Failures (ISTAT = -1, the listing ends with an empty line and "** Error
// in routine HELIX_BENDING **"): LAYER not a veduvil tendon, beam or pitch
// layer of the model, ISLOT not one of its slots, NPOS < 2 or above 100
// (MAX_BENDING_POSITIONS, the room of the friction table; then the main
// input's line of the count), a layer lay angle of 0 (no friction stress
// limit; with the line "The lay angle of the layer is 0: the friction
// stress limit is not defined", then the cross-section data's line of the
// lay angle), no stored
// axisymmetric system, a failed re-solution, stress routine or kernel, an
// output file that cannot be opened. The stress series and the work
// storage are freed and the scratch file deleted on every way out.
#pragma once

#include "frame/analysis_entries.h"
