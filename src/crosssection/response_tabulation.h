// response_tabulation.h - ARETAB, the axisymmetric response tabulation of
// one helix component of a veduvil tendon or beam layer over a range of
// effective tensions (AXI-SYMMETRICAL RESPONSE TABULATION, and the
// generated axisymmetric response of the fatigue input).
//
// For NT equally spaced tensions from TMIN to TMAX it re-solves the stored
// axisymmetric system (AXSYRESP, torque 0), takes the inner and outer
// contact force and the available friction of one element of the slot
// (HELIX_CONTACT_FORCE) and its axial and bending stress
// (HELIX_AXIAL_RESPONSE, bending stress at half the radial dimension d/2),
// fills AXSY_RESPONSE_TABLE (bending stress divided by d/2), prints two
// tables to the listing and writes three curves (friction, bending stress,
// axial stress against tension) to "tabulated_axi_symmetric_reponse.plo"
// in the working directory on unit 99.
//
// NT below 2: NLEVEL = NT and nothing else happens (ISTAT 0). A layer
// outside the cross section or not of code 1 or 2, a slot outside the
// layer, a resulting or contact-element component, a component without a
// positive radial dimension, a failed re-solution and a result that is not
// a finite number give ISTAT = -1 after "** Error in routine ARETAB **".
#pragma once

// LAYER  in  layer number
// ISLOT  in  component-type slot of the layer
// TMIN   in  first effective tension
// TMAX   in  last effective tension (may be below TMIN)
// NT     in  number of tension levels
// IPRINT in  listing unit (tables, error lines and the solver's messages)
// ISTAT  out 0, or -1 on an error
// The signature is the one the main program's entry table declares.
void ARETAB(int LAYER, int ISLOT, double TMIN, double TMAX, int NT, int IPRINT, int& ISTAT);
