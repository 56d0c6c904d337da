// cylinder_stress_components.h - stress and strain components of the
// cylinder layers and composite pipe plies under load cases of effective
// axial force, torsional moment and bending curvature (data groups CYLINDER
// STRESS COMPONENTS, mode 1, and COMPOSITE PIPE STRESS COMPONENTS, mode 2).
//
// Each case re-solves the stored axisymmetric system (AXSYRESP) for its
// tension and torque; the curvature does not enter that solution but adds
// the axial bending strain sin(PHI) R K at the angular location PHI and
// radius R, with the bending stress E times it for an isotropic layer and
// CONDENSE_STIFFNESS(Q) times it for an orthotropic layer or ply.
//
// Components: 1 radial (11), 2 hoop (22), 3 axial (33), 4 shear hoop/axial
// (23) in cylinder axes; 1 radial, 2 normal, 3 fibre, 4 shear normal/fibre
// in the material axes of a ply. Strains are engineering strains. Only the
// listing receives output.
#pragma once

#include <span>

#include "crosssection/layer_stress_kernels.h"
#include "frame/analysis_entries.h"

// CYLINDER_STRESS_COMPONENTS(LOADS, N, MODE, IPRINT, ISTAT) is declared in
// frame/analysis_entries.h:
//   LOADS  in  4 x N values by columns: effective axial force, torsional
//              moment, curvature, angular location (radians) per case
//   N      in  number of cases; MODE in RunControl::CYL_MODE:
//              CYLINDER_LAYERS, COMPOSITE_PIPES, or NO_CYLINDER_STRESS
//              (NO_CYLINDER_STRESS or N < 1: nothing is written and ISTAT
//              is left as it is)
//   ISTAT  out 0; -1 after "** Error in routine CYLINDER_STRESS_COMPONENTS
//              **" when a case fails (LOADS shorter than 4 N values is a
//              failure too); earlier cases stay in the listing.

// One load case: T effective axial force, M torsional moment, K curvature,
// PHI angular location (radians). MODE NO_CYLINDER_STRESS, or a cross section of helix
// layers only, writes nothing and leaves ISTAT as it is. Otherwise the load
// header, the re-solution and the sections of MODE; ISTAT 0, or -1 after
// the re-solution's lines and "** Error in routine AXSYBEND_CYLINDER **"
// (also when no axisymmetric system was built in this run).
void AXSYBEND_CYLINDER(double T, double M, double K, double PHI, int MODE, int IPRINT, int& ISTAT);

// Orthotropic layer or ply at radius R: with Q = ORTHO_PLY_STIFFNESS(...,
// THETA) and B = CYLINDER_STRAIN_FIELD(R, RI, RO, Q): EPSG = B U, SIGG = Q
// EPSG, plus the bending term of ORTHO_BENDING_STRAIN_AT_ANGLE in component
// 3 of both; in material axes SIGL = T(-THETA) SIGG and EPSL = T(THETA)^T
// EPSG (T = PLY_ROTATION_MATRIX), the pair for which SIGL = C EPSL holds
// with C the material stiffness. U, SIGG, EPSG, SIGL, EPSL: 4 values each.
void ORTHO_CYLINDER_BENDING(double RI, double RO, double R, double PHI, double THETA, double E11, double E22,
                            double E33, double G23, double P12, double P13, double P23, std::span<const double> U,
                            double K, std::span<double> SIGG, std::span<double> EPSG, std::span<double> SIGL,
                            std::span<double> EPSL);

// BENDING_STRAIN_AT_ANGLE, ORTHO_BENDING_STRAIN_AT_ANGLE and
// CONDENSE_STIFFNESS are declared in crosssection/layer_stress_kernels.h:
// the cylinder stress tables of the cross section add the bending term
// with them.
