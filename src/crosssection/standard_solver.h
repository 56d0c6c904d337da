// standard_solver.h - TORVEX2, the standard axisymmetric solver
// (AXI-SYMMETRICAL SOLVER 2): how the layered cross section deforms, per
// unit length of pipe, under an effective tension, a torque and the
// hydrostatic pressures of its cylinder layers, with the layers free to
// separate but not to penetrate each other.
//
// It numbers the dofs, assembles one stiffness matrix per layer into the
// system matrix, builds the load vector and the constraint rows (boundary
// conditions first, then one non-penetration row per layer interface) and
// solves the quadratic program (minimum of the potential energy under the
// constraints) with QL; the multipliers of the interface rows are the
// contact forces between the layers. It then writes the results
// (standard_solver_results.h) and leaves the system and its solution in
// AXSY_SOLUTION for the later analyses.
//
// Numbering: radial dofs layer by layer from the inside out (two, inner and
// outer, for layer types 12, 14 and 22, one for every other layer), nr in
// all; MRDOF(NL + 1) = nr + 1 is a dof that carries nothing; IAXIAL = nr + 2
// (axial strain), ITORS = nr + 3 = NDOF (twist per unit length).
//
// Handles veduvil tendon, beam and pitch layers (1, 2, 3) and every cylinder
// layer (11, 12, 13, 14, 21, 22). Veduvil contact and ring-stiffness layers
// (4, 5), and tendon, beam or pitch layers given a ring stiffness, need
// AXI-SYMMETRICAL SOLVER 3 and are rejected with a report, as is a cross
// section without layers. A cross section that is not restrained (a
// mechanism: a dof at its artificial bound, or layer forces out of
// equilibrium with the applied loads, AXSY_RESTRAINED) fails after the
// solution, with no results; the store counts as built only after a
// solution that passed.
#pragma once

#include <span>

// ILOAD   in  1 when AXI-SYMMETRICAL LOADS was given: only then are TEFF and
//             TORQ applied
// TEFF    in  effective axial force (tension); taken as 0 when IBC(1) = 1
// TORQ    in  torque; taken as 0 when IBC(2) = 1
// IBC     in  boundary flags, 1 = held: (1) axial displacement, (2) twist,
//             (3) inner radial displacement of a thick first layer
// ITEST   in  1: the test printout of the assembled system
// ISTIF   in  1: the layer stiffness matrices
// IPLOT   in  unit of the main plot file; no bar charts unless above 0
// ISTAT   out 0 success, -1 failure (report in the listing)
// IPRINT  in  listing unit
// The signature is the one the main program's entry table declares.
void TORVEX2(int ILOAD, double TEFF, double TORQ, std::span<const int> IBC, int ITEST, int ISTIF, int IPLOT,
             int& ISTAT, int IPRINT);
