// helix_contact_stiffness.h - stiffness of one helix contact element of a
// veduvil contact layer (layer type 4), whose circular elements deform
// across their section between the neighbouring layers and against each
// other side by side; the element-count scaling of a slot's matrix; and the
// force between neighbouring elements from a contact layer's ring force.
//
// The element is a short solid rod of unit pipe length wound at lay angle
// ALPHA between the inner radius RIN and the outer radius ROUT of its slot.
// Element unknowns: q1, q2 radial displacement of the slot's inner and outer
// radius; q3 axial strain of the pipe; q4 twist per unit length; q5 the
// slot's own degree of freedom (the strain across the rod in the layer's
// surface is cos^2(ALPHA) q5).
//
// K = (B1^T D1 B1 + B2^T D2 B2) / cos ALPHA, with B1 the 3 by 5 normal-strain
// matrix (along the rod, through the layer, across the rod), B2 the 3 by 5
// curvature matrix (rod torsion, bending about the first transverse axis,
// which is zero in the axisymmetric state, bending about the second), D1 the
// section area times the rod material's normal stiffness block and D2 =
// diag(GJ, I*E_rod, I*E_rod). Matrices real*8 by columns; K is 5 by 5,
// symmetric. Nothing is validated: RIN = ROUT, ALPHA = 90 degrees, PNU = 0.5
// or -1 divide by zero.
#pragma once

#include <span>

// Isotropic rod: EA axial stiffness, EI bending stiffness, PNU Poisson's ratio.
void HELIX_CONTACT_ELEMENT_ISO(double RIN, double ROUT, double EA, double EI, double PNU, double ALPHA,
                               std::span<double> K);

// Orthotropic (transversely isotropic) rod of diameter D: E1 modulus along
// the rod, E23 transverse modulus, NU12, NU23 Poisson ratios, GJ torsional
// stiffness. Area 0.7853981852531433 D^2, second moment 0.04908738657832146 D^4.
void HELIX_CONTACT_ELEMENT_ORTHO(double RIN, double ROUT, double D, double E1, double E23, double NU12, double NU23,
                                 double GJ, double ALPHA, std::span<double> K);

// K = (B1^T (D1 B1) + B2^T (D2 B2)) / cos ALPHA, D1 and D2 3 by 3.
void HELIX_CONTACT_ELEMENT_MATRIX(double RIN, double ROUT, double ALPHA, std::span<const double> D1,
                                  std::span<const double> D2, std::span<double> K);

// Normal-strain matrix B1 (3 by 5) of a piece of length L.
void HELIX_CONTACT_STRAIN_MATRIX(double L, double RIN, double ROUT, double ALPHA, std::span<double> B1);

// Curvature matrix B2 (3 by 5) of a piece of length L.
void HELIX_CONTACT_CURVATURE_MATRIX(double L, double RIN, double ROUT, double ALPHA, std::span<double> B2);

// The matrix of a slot of N identical elements from that of one element:
// N >= 2: K(i,j) = N K(i,j) for every i, j = 1 .. 5. The N elements share
// all five unknowns (the slot's own unknown q5 included: every element of
// the slot takes the same strain across the rod), so they store N times one
// element's energy. N < 2 leaves K unchanged. The solvers' assembly and the
// rebuild of a contact layer's matrix both take a slot's matrix from here.
void SCALE_BY_ELEMENT_COUNT(int N, std::span<double> K);

// Force between neighbouring elements of a contact layer of N elements at
// pitch radius R from its ring force F (the multiplier of the layer's
// locking row): 0 when N < 3, else F/(2 R N)/cos((N - 2) pi/(2 N)), which is
// F/(2 R N sin(pi/N)): F spread over the perimeter of the polygon through
// the N element centres. ALPHA is not used.
double LAYER_CONTACT_GEOMETRY(double ALPHA, int N, double R, double F);

// As HELIX_CONTACT_ELEMENT_MATRIX with a third material matrix D3 (3 by 3,
// normal strains against curvature terms) that couples the two:
// K = (B1^T D1 B1 + B2^T D2 B2 + B1^T D3 B2 + B2^T D3^T B1) / cos ALPHA.
void HELIX_CONTACT_ELEMENT_MATRIX_COUPLED(double RIN, double ROUT, double ALPHA, std::span<const double> D1,
                                          std::span<const double> D2, std::span<const double> D3,
                                          std::span<double> K);

// Section forces of one contact element for the unknowns U(5): with the
// strains e = B1 U and the curvature terms k = B2 U (unit length),
// F = (EA e1, EA e2, EA e3, EI k1, EI k3): the normal forces along the rod,
// through the layer and across the rod, the torsion term and the bending
// moment about the second transverse axis.
void HELIX_CONTACT_ELEMENT_RESPONSE(double RIN, double ROUT, double ALPHA, std::span<const double> U, double EA,
                                    double EI, std::span<double> F);
