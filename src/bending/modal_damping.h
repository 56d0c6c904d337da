// modal_damping.h - the modal damping assessment (data groups MODAL DAMPING,
// MODAL DAMPING PLOT, PRINT MODES): the damping ratio of each global
// eigenmode of the pipe that the bending hysteresis of its cross section
// gives, over a range of vibration amplitudes. Single precision throughout.
//
// The cross section bends by a bilinear law: stick stiffness EI up to the
// slip curvature KS, slip stiffness EIS beyond it; KS depends on the
// effective tension (a table of MODAL_DAMPING_INPUT). Each mode of the
// eigenmode file is resampled onto N evaluation points, normalised to a
// largest absolute displacement of 1, and for every amplitude A(k) the
// dissipation per cycle D, the bending potential energy UB and the tension
// potential energy UT are summed over the points (equal weights); the
// damping ratio is D / ((UB + UT) 4 pi).
//
// Eigenmode file (text, comment lines "**", "'", "!" skipped, values
// separated by blanks or commas):
//   NM NN NF [NV]          modes, nodes, node flag, values per mode line
//                          (NV missing: 1; NV other than 3 counts as 1)
//   NN lines: x  T         length coordinate (ascending), effective tension
//   per mode: period line, then NN lines: displacement [slope curvature]
// NF = 1 with at most one level uses the nodes as the evaluation points;
// otherwise N equidistant points from the first to the last node (N the
// number of levels when above 1, else NN). With NV = 3 slope and curvature
// come from the file (linear interpolation when resampled), otherwise from
// the natural cubic spline through the displacements.
//
// Files written in the working directory: "modal_damping.lis" (slip
// curvature table and, per mode, damping ratios and energies),
// "modal_damping.plo" (damping curves of the plotted modes, then their
// shapes, slopes and curvatures), with PRINT MODES "modes.lis",
// "mode_displacement.plo", "mode_curvature.plo", "mode_slope.plo"; the
// scratch file "temp_modes.dat" (direct access, record 3m-2 shape, 3m-1
// curvature, 3m slope of mode m) is deleted on return.
#pragma once

#include <span>
#include <string>

#include "frame/analysis_entries.h"

// MODAL_DAMPING(FILE, IPRINT, ISTAT) is declared in frame/analysis_entries.h:
//   FILE   in/out the eigenmode file (200 characters), replaced by its
//                 FOLDER-prefixed form
//   IPRINT in  listing unit for the error lines
//   ISTAT  out 0; -1 after "** Error in routine MODAL_DAMPING **" and its
//              detail lines: an eigenmode file that cannot be opened or
//              read, counts or values that the assessment cannot use
//              (tables, amplitudes, diameter, stiffnesses, nodes), a
//              tension beyond the slip curvature table that extrapolates
//              a negative slip curvature, a mode shape that is zero at
//              every point, or a damping ratio that is not a finite
//              number.

// Sums of one mode for every amplitude level k = 1 .. NA over the points
// j = 1 .. N: with K = |C(j) A(k)|, Q = |S(j) A(k)| and the slip curvature
// KS(j):
//   UB += BILINEAR_STRAIN_ENERGY(EI, EIS, KS, K)
//   D  += HYSTERESIS_DISSIPATION(EI, EIS, KS, K)
//   UT += T(j) 0.5 Q^2
// E(1,k) = D, E(2,k) = UT, E(3,k) = UB (E is 3 x NA by columns);
// Z(k) = D / ((UB + UT) 12.566371), and 0 when D = 0 (no dissipation, no
// damping, also where UB + UT = 0). Fewer than two points (N < 2) span no
// length of pipe: Z and E are 0 for every level.
void MODAL_ENERGY_SUMS(std::span<const float> S, std::span<const float> C, std::span<const float> T, float EI,
                       float EIS, std::span<const float> KS, int N, int NA, std::span<const float> A,
                       std::span<float> Z, std::span<float> E);

// The bending energy at curvature amplitude K: the secant energy 0.5 M K
// under the moment of the bilinear law, M = EIS K + (EI - EIS) KS when
// KS < K, else M = EI K; in single precision in the order (0.5 M) K. It is
// 0.5 EI KS^2 from both sides at K = KS (no jump where slip starts) and the
// energy to which the dissipation of one cycle is compared.
float BILINEAR_STRAIN_ENERGY(float EI, float EIS, float KS, float K);

// The energy that one bending cycle of curvature amplitude K (from K to -K
// and back) dissipates: the area enclosed by the bilinear stick/slip
// moment-curvature loop (Masing rule: stick stiffness EI over a curvature
// range of 2 KS after each reversal, slip stiffness EIS beyond it). 0 when
// K <= KS (the section only sticks), else 4 (EI - EIS) KS (K - KS), in
// single precision in the order 4 (((EI - EIS) KS) (K - KS)). No slip
// stiffness gives 4 EI KS (K - KS), the elastic-perfectly-slipping loop;
// EIS = EI gives 0 (no hysteresis).
float HYSTERESIS_DISSIPATION(float EI, float EIS, float KS, float K);
