// short_term_plot_curves.h - ST_FPROS_PLOT, the debug stress plot of one
// short-term fatigue result location: up to twelve plot blocks (".plo"
// form) with the axisymmetric stress components, the global curvatures,
// the resultant curvature and its direction, and the friction, local
// bending and total helix stress against time (some against curvature).
//
// Blocks, in order: 1 axisymmetric stresses (IAXI = 1 only); 2 to 4 the
// Y-curvature, Z-curvature and Y/Z-curvature (ICURV = 1 only); then always
// 5 resultant curvature, 6 the three curvatures, 7 curvature direction in
// degrees, 8 friction stress, 9 friction stress against curvature, 10 local
// bending stress, 11 total helix stress, 12 total helix stress against
// curvature.  The resultant curvature and direction come from
// HELIX_STRESS_SERIES (KR, KDIR); the totals are formed in single
// precision: SAX + SBA, and ((SAX + SBA) + SB2) + SF.
#pragma once

#include <span>

// N      number of analysed steps; TIME (N) their times
// IPLOT  the open plot unit (left open)
// IAXI   1: write block 1;  ICURV 1: write blocks 2 to 4
// IHOT   hot-spot number shown after "ihot="; PHI the helix position (rad)
// Y, Z   (N) global curvatures; SAX, SBA, SB2, SF (N) the axial,
//        axisymmetric bending, local bending and friction stresses
void ST_FPROS_PLOT(int N, std::span<const float> TIME, int IPLOT, int IAXI, int IHOT, float PHI, int ICURV,
                   std::span<const float> Y, std::span<const float> Z, std::span<const float> SAX,
                   std::span<const float> SBA, std::span<const float> SB2, std::span<const float> SF);
