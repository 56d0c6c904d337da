// axisymmetric_stress_cases.h - the stresses that the axisymmetric load
// (tension, torsion, pressure) of each load case (time step) causes in one
// helix element or one cylinder layer, and the friction available to the
// helix element, so that its bending stresses can be combined with them.
//
// HELIX_ASTRESS and CYLINDER_ASTRESS read stored axisymmetric solutions,
// one per case, from the response file "axisymmetrical_response.dat" that
// AXSYRESP_FILE (crosssection/axsy_resolution.h) writes and the caller
// opens on IUNIT: record 1 the reference level, record k + 1 load case k;
// each record holds the NC = max(NL - 1, 1) interface contact forces, then
// the NDOF solution values of AXSY_SOLUTION. A layer's local unknowns are
// X(LDOF(1 .. NLDOF(L), L)); for a helix layer (radial displacement, axial
// strain, twist per unit length). The routines read by record number and
// leave the file open; they need the stored system of the run. Their work
// record is kept from call to call, so that a series handed over in blocks
// of cases costs no allocation per block.
// HELIX_TAB_ASTRESS interpolates AXSY_RESPONSE_TABLE
// (crosssection/axsy_response_table.h) by effective tension instead.
//
// Error lines go to IPRINT: an empty line, "** Error in routine <name> **",
// an empty line, then the detail lines below; every failure sets ISTAT = -1.
#pragma once

#include <span>

// IFMODE of HELIX_ASTRESS and HELIX_TAB_ASTRESS: the available friction of
// the load cases. NONE: zero; REFERENCE: that of one state for every case
// (the reference solution, or the table at T0); OWN: each case's own.
struct CaseFriction {
  enum : int { NONE = 0, REFERENCE = 1, OWN = 2 };
};

// N       in  number of load cases (records 2 .. N + 1 are read)
// D       in  distance of the section point from the element axis for the
//             axisymmetric bending stress (1 gives a stress per unit distance)
// LAYER, ISLOT in the element (layer type 1, 2 or 3, a slot of it)
// IFMODE  in  CaseFriction: NONE (FRIC = FCON = 0), REFERENCE the reference
//             solution's (record 1) for every case, OWN each case's own; any
//             other value is taken as NONE
// SAX     out (N) axial stress of the element (HELIX_AXIAL_RESPONSE)
// SBA     out (N) axisymmetric bending stress at distance D
// FRIC    out (N) available friction per unit length (HELIX_CONTACT_FORCE)
// FCON    out (N) inner plus outer contact force of the element
// IUNIT   in  the open response file; IPRINT in listing unit; ISTAT out
// Failures: "Impossible Helix component specification " with the layer and
// slot lines (as HELIX_BSTRESS); "Impossible load case specification " with
// "Number of load cases ..............: " N (I8); no stored system (the
// store's own lines); "Error reading Axi-symmetric solution from file" and
// an empty line for a record that cannot be read or that gives values that
// are not finite numbers (the cases before stay written).
void HELIX_ASTRESS(int N, double D, int LAYER, int ISLOT, int IFMODE, std::span<double> SAX, std::span<double> SBA,
                   std::span<double> FRIC, std::span<double> FCON, int IUNIT, int IPRINT, int& ISTAT);

// N       in  number of load cases
// D       in  factor on the tabulated bending stress (a distance)
// IFMODE  in  CaseFriction: NONE, REFERENCE interpolated at T0 for every
//             case, any other value (OWN) interpolated at T(i)
// T0      in  tension of REFERENCE friction; T in (N) effective tension per case
// SAX     out (N) interpolated stress from the axial force
// SBA     out (N) D times the interpolated bending stress
// FRIC    out (N) available friction
// Interpolation is linear and extends the first and last segments; a table
// of one level gives that level's values. ISTAT 0 on success. Failures:
// "Impossible load case specification " with the number of load cases for
// N < 1; "No axi-symmetric response table is available" when the table
// holds no level.
void HELIX_TAB_ASTRESS(int N, double D, int IFMODE, double T0, std::span<const double> T, std::span<double> SAX,
                       std::span<double> SBA, std::span<double> FRIC, int IPRINT, int& ISTAT);

// Axial stress per load case of a cylinder layer of type 11 (thin: at the
// mean radius), 12 (thick: Lame solution at the outer radius) or 13 (thin
// cylinder beam: axial force over the wall area pi (RO^2 - RI^2)).
// Failures: "Impossible cylinder layer specification " and "Layer
// number.............: " LAYER (I8) for another layer; no stored system;
// "Error reading Axi-symmetric solution from file" and an empty line for
// N < 1 or a record that cannot be read or gives a stress that is not a
// finite number.
void CYLINDER_ASTRESS(int N, int LAYER, std::span<double> SAX, int IUNIT, int IPRINT, int& ISTAT);
