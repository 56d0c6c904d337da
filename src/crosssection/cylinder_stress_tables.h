// cylinder_stress_tables.h - AXSY_CYLINDER_STRESS_PRINT, the strain and
// stress tables of the cylinder layers and of the plies of composite pipes
// after an axisymmetric solution, at the inner wall, the middle of the wall
// and the outer wall of each layer or ply.
//
// Strain and stress components: 11 radial, 22 hoop, 33 axial, 23 shear in
// the hoop-axial plane (cylinder axes); in the material axes of a ply 11
// radial, 22 normal, 33 fibre, 23 shear normal/fibre. A thin cylinder layer
// has no radial component: its row shows 0 there and its hoop, axial and
// shear values under their own headings.
#pragma once

#include <span>

// X       the solution vector (AXSY_SOLUTION numbering): layer L's unknowns
//         are X(LDOF(1 .. NLDOF(L), L))
// QT      the load vector of the solved state (the tables do not use it)
// IPRINT  the listing unit
// Prints nothing when the cross section has no layer of type 11 to 14.
void AXSY_CYLINDER_STRESS_PRINT(std::span<const double> X, std::span<const double> QT, int IPRINT);
