// layer_stress_kernels.h - strains and stresses of one layer from its
// axisymmetric unknowns: at a radius of a thick isotropic cylinder, at the
// mean radius of a thin cylinder, at a radius of an orthotropic cylinder or
// composite ply (in cylinder axes and in the ply's material axes), the
// axial bending term that a curvature adds to a cylinder layer, and the
// axial and bending stress of a helix element.
//
// Unknowns U: (ui, uo, eps, theta) for a thick or orthotropic layer (inner
// and outer radial displacement, axial strain, twist per unit length);
// (u, eps, theta) for a thin layer (radial displacement of the mean radius)
// and for a helix element (radial displacement of its helix radius).
// Strain and stress vectors: (radial, hoop, axial, shear) for thick and
// orthotropic layers, (hoop, axial, shear) for thin layers; the engineering
// shear strain is the radius times the twist. Stresses are in the units of
// the moduli. Nothing is validated: R = 0, RI = RO, PNU = 0.5 or -1 (thick),
// PNU = +-1 (thin) divide by zero.
#pragma once

#include <optional>
#include <span>

// A curvature K (1/length) seen at angular location PHI (radians) on the
// circumference: it adds the axial strain sin(PHI) R K at radius R.
struct AxialBending {
  double K;
  double PHI;
};

// Lame field u(r) = A r + B/r through the two surface displacements, at
// radius R; generalised plane strain of an isotropic material.
void THICK_CYLINDER_STRESS(double RI, double RO, double R, double E, double PNU, std::span<const double> U,
                           std::span<double> SIG, std::span<double> EPS);

// Plane stress at the mean radius (RI + RO)/2.
void THIN_CYLINDER_STRESS(double RI, double RO, double E, double PNU, std::span<const double> U,
                          std::span<double> SIG, std::span<double> EPS);

// Orthotropic layer or ply at radius R: EPS = B U (strain field of the
// layer), SIG = Q EPS (ply stiffness in cylinder axes); in material axes
// (radial, material direction 2, material direction 3, in-plane shear)
// SIGM = T(-THETA) SIG and EPSM = T(THETA)^T EPS, T the ply rotation matrix,
// so that SIGM = C EPSM with C the material stiffness.
void ORTHO_PLY_STRESS(double RI, double RO, double R, double THETA, double E11, double E22, double E33, double G23,
                      double P12, double P13, double P23, std::span<const double> U, std::span<double> SIG,
                      std::span<double> EPS, std::span<double> SIGM, std::span<double> EPSM);

// ORTHO_PLY_STRESS with, when BENDING is given, the bending term of
// ORTHO_BENDING_STRAIN_AT_ANGLE(R, PHI, Q, K) added to the axial stress and
// strain (component 3 of SIG and EPS) before they are turned into material
// axes. Without it nothing is added, not even a zero.
void ortho_ply_stress(double RI, double RO, double R, double THETA, double E11, double E22, double E33, double G23,
                      double P12, double P13, double P23, std::span<const double> U,
                      const std::optional<AxialBending>& bending, std::span<double> SIG, std::span<double> EPS,
                      std::span<double> SIGM, std::span<double> EPSM);

// EB = sin(PHI) R K; SB = EB E.
void BENDING_STRAIN_AT_ANGLE(double R, double PHI, double E, double K, double& SB, double& EB);

// EB = sin(PHI) R K; SB = EB CONDENSE_STIFFNESS(Q), Q the 4 x 4 ply
// stiffness by columns.
void ORTHO_BENDING_STRAIN_AT_ANGLE(double R, double PHI, std::span<const double> Q, double K, double& SB, double& EB);

// The axial stiffness of a ply whose radial and hoop stresses are free:
// the determinant of the leading 3 x 3 block of Q over that of its leading
// 2 x 2 block, from the upper triangle.
double CONDENSE_STIFFNESS(std::span<const double> Q);

// Helix element at helix radius R and lay angle ALPHA: SAX = E times the
// strain along the element, sin^2 u/R + cos^2 eps + R sin cos theta; SBEND
// = E D times the change of the helix curvature, D the distance from the
// element's bending axis.
void HELIX_AXIAL_RESPONSE(std::span<const double> U, double R, double ALPHA, double E, double D, double& SAX,
                          double& SBEND);
