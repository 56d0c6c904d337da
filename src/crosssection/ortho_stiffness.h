// ortho_stiffness.h - axisymmetric stiffness of an orthotropic cylinder
// layer (layer type 14, also every composite pipe ply) and the strain field
// through its wall.
//
// The wall is a cylindrically anisotropic solid: the radial displacement
// follows the closed-form solution of radial equilibrium for a cylinder
// whose radial and hoop stiffnesses may differ (powers r^k and r^-k with
// k = sqrt(Q(2,2)/Q(1,1)), plus particular parts driven by the axial strain
// and the twist), and the layer stiffness is the strain energy of that field
// integrated through the wall with the 5-point Gauss-Legendre rule.
//
// Strain and stress components, everywhere: 1 radial, 2 hoop, 3 axial,
// 4 shear in the hoop-axial plane (engineering shear strain; the shear
// stress is the shear modulus times it). Material axes: 1 radial; 2 and 3 in
// the layer's surface, at THETA = 0 direction 2 is the hoop and direction 3
// (the fibre direction of a ply) the axial direction. Layer unknowns:
// (ui, uo, eps, theta) = inner and outer radial displacement, axial strain,
// twist per unit length. All matrices are real*8(4,4) by columns.
// Nothing is validated; a singular compliance gives infinite entries.
#pragma once

#include <span>

// Material stiffness in material axes: the inverse of the orthotropic
// compliance (normal block, by cofactors), C(4,4) = G, no shear coupling.
void ORTHO_MATERIAL_STIFFNESS(double E1, double E2, double E3, double G, double P12, double P13, double P23,
                              std::span<double> C);

// Rotation matrix T of a ply at angle THETA (rad), with s = sin, c = cos:
//   row 1 (1, 0, 0, 0); row 2 (0, c^2, s^2, -sin 2THETA);
//   row 3 (0, s^2, c^2, sin 2THETA); row 4 (0, s c, -s c, cos 2THETA).
// It maps material-axis stresses to cylinder axes; its transpose maps
// cylinder-axis strains to material axes.
void PLY_ROTATION_MATRIX(double THETA, std::span<double> T);

// Ply stiffness in cylinder axes, Q = T (C T^T), symmetric, with the
// couplings of shear with the normal components of a rotated ply.
void ORTHO_PLY_STIFFNESS(double E11, double E22, double E33, double G23, double P12, double P13, double P23,
                         double THETA, std::span<double> Q);

// Strain-field matrix B at radius R for the ply stiffness Q in cylinder
// axes: (eps_r, eps_theta, eps_z, gamma) = B (ui, uo, eps, theta). Takes the
// isotropic form when Q(1,1) and Q(2,2) agree to 1.000000013351432e-10
// (relative), else the general form.
void CYLINDER_STRAIN_FIELD(double R, double RI, double RO, std::span<const double> Q, std::span<double> B);

// Strain field when the radial and hoop stiffnesses are equal (uses Q(1,1),
// Q(1,4), Q(2,4)); the axial-strain column of the radial and hoop rows is 0.
void ISO_CYLINDER_FIELD(double R, double RI, double RO, std::span<const double> Q, std::span<double> B);

// Strain field in the general case (uses Q(1,1), Q(1,3), Q(1,4), Q(2,2),
// Q(2,3), Q(2,4)). For k = sqrt(Q(2,2)/Q(1,1)) within a relative 1e-3 of 2
// (at k = 2 the closed form of the twist column divides zero by zero) the
// twist column is evaluated from the logarithmic form of the same solution,
// finite at k = 2 and continuous with its neighbours.
void ORTHO_CYLINDER_FIELD(double R, double RI, double RO, std::span<const double> Q, std::span<double> B);

// Layer stiffness per unit pipe length on (ui, uo, eps, theta):
// K = 2 pi * integral of B^T Q B r dr over the wall, 5-point Gauss rule,
// 2 pi = 6.2831854820251465.
void ORTHO_CYLINDER_MATRIX(double THETA, double E11, double E22, double E33, double G23, double P12, double P13,
                           double P23, double RI, double RO, std::span<double> K);
