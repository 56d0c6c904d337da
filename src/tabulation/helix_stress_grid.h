// helix_stress_grid.h - HELIX_STRESS, one helix component (one slot of a
// veduvil tendon, beam or pitch layer) at one effective tension over a list
// of curvature levels, helix positions around the pipe and hot spots of the
// element section: the element's axisymmetric stresses, axial force,
// available friction and slip-onset curvature, and per curvature level the
// largest axial stress (pipes also the largest von Mises stress; components
// with a capacity curve the utilisation).
//
// For the tension T the stored axisymmetric system is re-solved (torque 0);
// U = the layer's (radial displacement, axial strain, twist per length):
//   SA, SB  = HELIX_AXIAL_RESPONSE(U, R, ALPHA, E, 1.0) (SB per unit
//             distance from the element axis), R = (2 RIN + D) 0.5;
//   AXF     = (KHEL U)(2) / cos ALPHA, KHEL the 3 by 3 matrix of one
//             element of the helix entry;
//   FRIC    = the available friction of one element (HELIX_CONTACT_FORCE);
//   KSLIP   = CRITICAL_SLIP_CURVATURE(ALPHA, FRIC, E A).
// The curvature levels are one loading path (in the order given, about
// axis 2).  Position p = 1 .. NPOS lies at (p - 1) 2pi/(NPOS - 1) (single-
// precision 2pi; a single position at 0); the kernel HELIX_BSTRESS_BSC1
// with friction gives per level the bending parts SB1, SB2 at unit section
// distance and the friction stress SF, and the total axial stress at hot
// spot (X2, X3) is SA + SF + X2 SB1 + X3 (SB2 + SB).
//   SAXMAX(k) = the largest |total| over positions and hot spots (a
//               component without hot spots: its section centre,
//               |SA + SF|);
//   SFPOS(p)  = SF at the last level; PHIPOS(p) the wrapped angle;
//   SVMMAX(k) = pipe: the largest TUBE_HELIX_STRESS_SERIES value over the
//               positions (axial SA + SF, gradients SB1 and SB + SB2);
//               0 for other components;
//   UTIL(k)   = capacity curve: the utilisation of (KC, NF) at the last
//               position, KC = sqrt((SB1/E)^2 + ((SB2 + SB)/E)^2), NF =
//               (SA + SF) A, against HELIX_ELEMENT_CURVE (which the caller
//               loads); untouched otherwise.
// With RESULT DATABASE, per position four (three without capacity curve)
// records of NK values: HELIX_ITEM_LABEL(LAYER, ISLOT, TENSION_INDEX, p) +
// "_sa" (SA + SF), "_sb2" (SB1), "_sb3" (SB + SB2), "_utf" (UTIL).
#pragma once

#include <span>

// ISTAT 0; -1 after "** Error in routine HELIX_STRESS **" on IPRINT (an
// empty line before it):
//   - LAYER outside the model, a layer type other than 1, 2, 3, or a slot
//     outside the layer: followed by an empty line, "Fatal data error", an
//     empty line, the value lines (I4) and an empty line:
//     "Layer number................: " and "Total number of layers......: ";
//     "Layer number type...........: "; or "Layer number........................: ",
//     "Helix component number..............: ",
//     "Number of helix components in layer.: ";
//   - NK < 1, NPOS < 1 or an array shorter than its count: the header alone;
//   - a capacity-curve component while HELIX_ELEMENT_CURVE holds no usable
//     curve: "Capacity curve of the helix component is not available";
//   - AXSYRESP, HELIX_BSTRESS_BSC1 or a database append failing: the header
//     after their own lines; a value that is not a finite number: the
//     header and "Helix stress is not a finite number".
void HELIX_STRESS(int LAYER, int ISLOT, double T, std::span<const double> CK, int NK, int NPOS,
                  std::span<double> SAXMAX, std::span<double> SFPOS, std::span<double> PHIPOS, int& ITUBE,
                  std::span<double> SVMMAX, double& AXF, double& SA, double& SB, double& FRIC, double& KSLIP,
                  int& ICURVE, std::span<double> UTIL, int IPRINT, int& ISTAT);
