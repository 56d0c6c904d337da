// assembly_helpers.h - helpers of the axisymmetric solvers: adding an
// element or layer matrix into a larger matrix through a dof table, the full
// matrix of a veduvil contact layer rebuilt from the stored contact-element
// matrices, and the ring forces of the veduvil contact layers from the
// multipliers of their constraint rows.
//
// Matrices are real*8, 1-based and stored by columns. The two contact-layer
// routines read CROSS_SECTION_MODEL and the fields of AXSY_SOLUTION that the
// extended solver fills (NLDOF, MRDOF, MCDOF, IAXIAL, ITORS, NBC, KCON).
#pragma once

#include <span>

// K(DOF(i), DOF(j)) += KE(i, j) for i, j = 1 .. N; K has leading dimension
// LD. A dof that stands twice in DOF receives the sum of both rows and
// columns; N < 1 does nothing. Every DOF value must be a valid row and
// column of K.
void ASSEMBLE_ELEMENT(std::span<const int> DOF, int N, int LD, std::span<const double> KE, std::span<double> K);

// The layer matrix KL (n by n, n = NLDOF(L)) of veduvil contact layer L and
// its global dofs DOF(1 .. n): (MRDOF(L), MRDOF(L) + 1, IAXIAL, ITORS, then
// MCDOF(L) + s - 1 for each slot s). Each slot adds its stored element
// matrix KCON times the slot's element count (SCALE_BY_ELEMENT_COUNT, as the
// solver assembled it) on the local dofs (1, 2, 3, 4, 4 + s). For a layer of
// another type KL is set to 0 and DOF is untouched.
void CONTACT_LAYER_STIFFNESS(int L, std::span<double> KL, std::span<int> DOF);

// The share of slot S of contact layer L in the layer's circumference: its
// elements' width across the lay direction (element count times the
// component's radial dimension, the rod diameter) over that of all the
// layer's slots, n_S d_S / sum(n d). The locking row weighs each slot's
// circumferential strain by it, so that the row states that the rods'
// widths together fit into the circumference however the rods are split
// into slots.
double CONTACT_SLOT_SHARE(int L, int S);

// One ring force per veduvil contact layer k = 1 .. NCONTACT_LAYER:
// CCFORC(k) = LAYER_CONTACT_GEOMETRY(lay angle, elements of the layer,
// pitch radius, U(NBC + NL - 1 + k)), U the multipliers of the extended
// solver's last solution.
void CONTACT_LAYER_RING_FORCES(std::span<const double> U, std::span<double> CCFORC);
