// extended_solver.h - TORVEX3, the extended axisymmetric solver and the
// default one (AXI-SYMMETRICAL SOLVER 3): how the layered cross section
// deforms, per unit length of pipe, under an effective tension, a torque
// and the hydrostatic and initial contact pressures of its cylinder layers.
//
// Besides the layers of the standard solver it takes veduvil contact layers
// (type 4: helix elements squeezed between their neighbours and against
// each other, each slot with a circumferential-strain dof of its own),
// veduvil ring-stiffness layers (type 5, and tendon, beam and pitch layers
// given a ring stiffness) and bonded composite pipes (consecutive plies of
// one composite pipe stay together).
//
// Numbering: radial dofs layer by layer from the inside out (two, inner and
// outer, for layer types 4, 12, 14 and 22, one for every other layer); NRAD
// = MRDOF(NL + 1) is the last of them; IAXIAL = NRAD + 1 (axial strain),
// ITORS = NRAD + 2 (twist per unit length); then one circumferential-strain
// dof per slot of every veduvil contact layer, in the order of the model's
// contact-layer list (MCDOF), NDOF in all.
//
// Constraint rows (A x + b = 0 for the first ME rows, >= 0 for the others):
// the held dofs; one equality per bonded ply interface; one non-penetration
// row per other interface; one locking row per veduvil contact layer,
// (u_in + u_out)/(2 RP) - sum of its circumferential strains +
// (RP - RLOCK)/RP >= 0 (RP its pitch radius, RLOCK its locking pitch
// radius): the elements of the layer cannot be squeezed together beyond
// touching. The multipliers of the interface rows are the contact forces;
// the system, its constraint constants and its solution stay in
// AXSY_SOLUTION for later analyses. A cross section that is not restrained
// (a mechanism: a dof at its artificial bound, or layer forces out of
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
// ISTIF   in  1: the layer stiffness listing
// IPLOT   in  unit of the main plot file; no bar charts unless above 0
// ISTAT   out 0 success, -1 failure (report in the listing)
// IPRINT  in  listing unit
// The signature is the one the main program's entry table declares.
void TORVEX3(int ILOAD, double TEFF, double TORQ, std::span<const int> IBC, int ITEST, int ISTIF, int IPLOT,
             int& ISTAT, int IPRINT);
