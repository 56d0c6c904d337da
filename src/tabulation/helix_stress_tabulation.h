// helix_stress_tabulation.h - the helix half of the stress tabulation:
// every slot (component type) of every veduvil tendon, beam and pitch layer
// evaluated by HELIX_STRESS at each tension level, and turned into listing
// tables (axisymmetric stresses, friction and slip curvature, axial force
// ratios, largest axial stress or utilisation over curvature and tension,
// pipe von Mises stress, friction stress by helix position), the plot
// "stress_tabulation.plo" of the largest axial stress over curvature (the
// blocks of the last component tabulated), the component's database records
// over the tension levels and, for a component with a stress capacity, its
// allowable curvatures (component capacity curve) to the scratch file, the
// listing and the result-interface file.
//
// True tension TT(t) = T(t) + Q0(IAXIAL), the end-cap force of the stored
// system.  A ratio whose divisor is 0 is printed as "undefined".
#pragma once

#include <span>

// T(NT), CK(NK)  tension and curvature grids; NPOS helix positions; U(NU)
// usage factors; ICAP the open element capacity-curve scratch file (written
// only for components with a stress capacity when NU > 0).
// ISTAT 0; -1 after "** Error in routine HELIX_STRESS_TABULATION **" (an
// empty line before it): for NT, NK or NPOS below 1 or a grid shorter than
// its count (nothing else written), and after the lines of a failing
// capacity-curve reader, HELIX_STRESS, ELEMENT_CAPACITY_CURVE, record append
// or plot-file open ("File open Error", "File name.....: ",
// "Error code....: ").  What was written before stays.  Without a helix
// layer in the model: ISTAT 0 and nothing written.
void HELIX_STRESS_TABULATION(std::span<const double> T, std::span<const double> CK, int NT, int NK, int NPOS, int NU,
                             std::span<const double> U, int ICAP, int IPRINT, int& ISTAT);
