// helix_stress_ts_output.h - HELIX_STRESS_TS_OUTPUT, the written forms of
// one helix element stress history (one helix position of one component):
// plot blocks, a minimum/maximum table and a column file of every step.
//
// The stress series come from HELIX_STRESS_SERIES, which the calling
// analysis has just filled for the position (SAX, SBA and FRIC by
// HELIX_ASTRESS; SB, SF, KR and KDIR by a bending stress kernel); the input
// series come as arguments. The routine computes nothing but the sums
// SAX + SBA and TOT = SAX + SBA + SB + SF (added in this order; TOT always
// holds all four, whatever the layer type).
//
// N       in  number of time steps
// IPLOT   in  plot unit; < 1 writes no plot block
// IAXI    in  1: the axisymmetric blocks A1-A3 come first (any other value:
//             not written)
// PHI     in  helix position (radians), for titles and legends in degrees
// ICURV   in  1: the input-curvature blocks C1-C3 come next
// CURV2, CURV3 in (N) curvature about axis 2 and about axis 3
// TIME    in  (N) time of each step; AXF in (N) effective tension per step
// IPRINT  in  listing unit of the minimum/maximum table; < 1: no table
// IDAT    in  unit of the column file; < 1: no column file
// The caller opens and closes the units; each call appends to them.
//
// Plot blocks (free-form records, single-precision values unless said):
//   A1 " *.", "1 1 3", TIME against SAX + SBA, " *.", "Time ",
//      " Axi-symmetric stress"
//   A2 " *.", "3 3 7", TIME against SAX, SBA, SAX + SBA, " *.", "Time ",
//      "Axi-symmetric stress", " *.", " Axial stress *.",
//      " bending stress *.", " total stress *."
//   A3 " *.", "1 1 3", TIME against FRIC, " *.", "Time ",
//      "TFRIC - Friction force"
//   C1 "Y-curvature *.", TIME against CURV2; C2 "Z-curvature *.", TIME
//      against CURV3; C3 "Y/Z-curvature *.", CURV2 against CURV3; each
//      "1 1 3" and the texts " *." and its two axis labels
//   P1..P7, title: PHI in degrees and " *.", "1 1 3", one curve, the legend
//      "Helix position :" with PHI in degrees and " *.", x and y label:
//      TIME-KR, TIME-KDIR (degrees, double precision), TIME-SF, KR-SF,
//      TIME-SB, TIME-TOT, KR-TOT
// Table: a header (3X, 3(2X,A10)), a free-form " ", six rows (3X, 2X,A10,
// 2(2X,E10.4)) tsa, tsb1, tsa+tsb1, tsb2, tsf, total with the minimum and
// the maximum of the series.
// Column file: eleven legend lines (2X,A), the names TSTIME AXF CURV2 CURV3
// TSA TSB1 TSB2 TSF TTOT TFRIC TCURV (11(2X,A12)), then one line of those
// values per step (11(2X,E12.6)): 12 + N lines.
//
// No status: a count beyond the length of the series given (or of
// HELIX_STRESS_SERIES) is cut to it, and a count below 1 writes nothing.
#pragma once

#include <span>

void HELIX_STRESS_TS_OUTPUT(int N, int IPLOT, int IAXI, double PHI, int ICURV, std::span<const double> CURV2,
                            std::span<const double> CURV3, std::span<const double> TIME, std::span<const double> AXF,
                            int IPRINT, int IDAT);
