// cylinder_stiffness.h - axisymmetric stiffness, per unit length of pipe, of
// isotropic cylinder layers: thin cylinder (layer type 11), thick cylinder
// (12) and thin cylinder beam (13).
//
// Unknowns of a thin layer: (u, eps, theta) = radial displacement of the mean
// radius, axial strain, twist per unit length; of a thick layer (ui, uo, eps,
// theta) with the radial displacements of the inner and outer surface.
// Radial displacements are positive outward. The layer matrices are the
// element matrices of a piece of unit axial length whose two ends have their
// own axial displacement and rotation (5-dof: u, w1, w2, phi1, phi2; 6-dof:
// ui, uo, w1, w2, phi1, phi2) with end 1 held.
//
// Arguments: RI, RO inner and outer radius, E Young's modulus, PNU Poisson's
// ratio. Every output is real*8, symmetric, stored by columns, and wholly
// overwritten (zeros included). pi is the single-precision value
// 3.1415927410125732. Nothing is validated: PNU = +-1 (thin), PNU = 0.5 or
// -1 and RI = RO (thick) divide by zero.
#pragma once

#include <span>

// Thin cylinder layer matrix, 3 by 3 on (u, eps, theta): rows and columns
// 1, 3, 5 of CYLINDER_MATRIX_5.
void CYLINDER_LAYER_MATRIX(double RI, double RO, double E, double PNU, std::span<double> K);

// 5-dof thin cylinder element on (u, w1, w2, phi1, phi2).
void CYLINDER_MATRIX_5(double RI, double RO, double E, double PNU, std::span<double> K5);

// Thick cylinder layer matrix, 4 by 4 on (ui, uo, eps, theta): rows and
// columns 1, 2, 4, 6 of THICK_CYLINDER_6X6.
void THICK_CYLINDER_MATRIX(double RI, double RO, double E, double PNU, std::span<double> K);

// 6-dof thick cylinder element on (ui, uo, w1, w2, phi1, phi2): the Lame
// solution in generalised plane strain integrated over the section.
void THICK_CYLINDER_6X6(double RI, double RO, double E, double PNU, std::span<double> K6);

// Thin cylinder beam layer matrix, 3 by 3 diagonal:
// diag(EA/((1 - PNU^2) rm^2), EA, GJ), no radial-axial coupling.
void THIN_CYLINDER_BEAM_MATRIX(double RI, double RO, double E, double PNU, std::span<double> K);

// K = 3 by 3 with K(1,1) = C, K(2,2) = A, K(3,3) = B, all else 0.
void DIAGONAL_MATRIX_3(double A, double B, double C, std::span<double> K);

// The values of THICK_CYLINDER_MATRIX computed directly, without the 6 by 6
// matrix (equal to it bit for bit).
void THICK_CYLINDER_MATRIX_4X4(double RI, double RO, double E, double PNU, std::span<double> K);

// The values of CYLINDER_LAYER_MATRIX computed directly: with
// f = (RO^2 - RI^2) pi E / ((1 - PNU^2) rm^2): K(1,1) = f,
// K(1,2) = PNU f rm, K(2,2) = rm^2 f, K(3,3) = GJ.
void THIN_CYLINDER_BEAM_MATRIX_COUPLED(double RI, double RO, double E, double PNU, std::span<double> K);
