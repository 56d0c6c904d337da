// helix_stiffness.h - axisymmetric stiffness, per unit length of pipe, of
// one helix element of a veduvil tendon, beam or pitch layer (layer types
// 1, 2, 3), and the two kernels of the veduvil ring stiffness layer (5).
//
// The element is a slender rod wound at lay angle ALPHA on a helix of radius
// R. Its full 5 by 5 matrix acts on (u, w1, w2, phi1, phi2): the radial
// displacement of the helix radius (positive outward) and the axial
// displacements and rotations of the two ends of a piece of pipe of unit
// length; the element's 3 by 3 matrix is the full matrix with end 1 held,
// rows and columns 1, 3, 5, on (u, eps, theta).
//
// The full matrix is the sum of three rank-one parts, each a stiffness over
// cos(ALPHA) times the outer product of a strain vector with itself
// (S = sin, C = cos ALPHA, C2 = cos 2ALPHA, S4 = sin 4ALPHA):
//   stretching (EA/C) a a^T, a = (S^2/R, -C^2, C^2, -R S C, R S C): the
//     change of the rod's axial strain;
//   bending    (EI/C) b b^T, b = (C2 S^2/R^2, 2C^2S^2/R, -2C^2S^2/R, -2C^3 S,
//     2C^3 S): the change of the helix curvature sin^2(ALPHA)/R;
//   twisting   (GJ/C) t t^T, t = (2C S^3/R^2, -S4/(4R), S4/(4R), C^2 C2,
//     -C^2 C2): the change of the helix torsion sin(ALPHA)cos(ALPHA)/R.
// The entries are evaluated in the forms of the program (tan ALPHA, cos 2ALPHA
// and sin 4ALPHA from their own angles). Matrices real*8 by columns.
// Nothing is validated: ALPHA = 90 degrees or R = 0 divide by zero.
#pragma once

#include <span>

// ITYPE of HELIX_ELEMENT_MATRIX: the layer type code - 1. TENDON_ELEMENT
// (a tendon layer's) only stretches; any other value also bends and twists.
inline constexpr int TENDON_ELEMENT = 0;

// Element matrix on (u, eps, theta). ITYPE TENDON_ELEMENT: stretching only;
// any other value adds bending and twisting.
void HELIX_ELEMENT_MATRIX(double R, double ALPHA, double EA, double GJ, double EI, int ITYPE, std::span<double> K);

// The three parts of the full 5 by 5 matrix.
void TENDON_AXIAL_MATRIX(double R, double ALPHA, double EA, std::span<double> K5);
void TENDON_BENDING_TERMS(double R, double ALPHA, double EI, std::span<double> W5);
void TENDON_TWIST_TERMS(double R, double ALPHA, double GJ, std::span<double> W5);

// Radial stiffness of a ring stiffness layer: KR * (2 pi)^2 = KR * 39.47841980153157.
double RING_RADIAL_STIFFNESS(double KR);
// Circumferential ring force: 6.2831854820251465 * A * B.
double RING_FORCE(double A, double B);

// The same 3 by 3 matrix as HELIX_ELEMENT_MATRIX, entry by entry in one
// piece (equal to it bit for bit).
void HELIX_ELEMENT_MATRIX_3X3(double R, double ALPHA, double EA, double GJ, double EI, int ITYPE,
                              std::span<double> K);

// 1 / cos X.
double SECANT(double X);
