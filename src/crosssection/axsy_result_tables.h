// axsy_result_tables.h - the result tables that both axisymmetric solvers
// (the standard solver TORVEX2 and the extended solver TORVEX3) write in the
// same layout: the layer type names, the main-results banner, the applied
// loads, the pressure tables of the cylinder layers, the interface contact
// forces and pressures, the result-interface summary of the
// cross-sectional properties, the layer reaction forces and the three bar
// charts of the main plot file.
//
// Each routine writes one block to the unit it is given and reads the
// cross section from CROSS_SECTION_MODEL and the solution from the
// arguments or AXSY_SOLUTION; none changes anything.
#pragma once

#include <span>
#include <string>
#include <vector>

// The 20-character name of a layer type code in the solvers' tables
// ("Veduvil tendon", "Thick cylinder", ...); blanks for an unknown code.
std::string AXSY_LAYER_TYPE_NAME(int code);

// "constrained" for a boundary flag of 1, else "free".
std::string AXSY_BOUNDARY_WORD(int flag);

// A stiffness or ratio is given only when its numerator and its
// denominator both exceed 1e-20 (the single-precision value) in magnitude.
bool AXSY_QUOTIENT_GIVEN(double num, double den);

// True when the solved unknown DOF of X is zero to the rounding of the
// solution, for a DOF that no constraint row involves (the axial or the
// twist dof when its end is free): its own term in the equilibrium row of
// DOF, KSYS(DOF, DOF) X(DOF), lies within the rounding to which QL
// certifies that row, against the row's terms |QT(DOF)| + sum over j of
// |KSYS(DOF, j) X(j)| (KSYS of AXSY_SOLUTION; QT the loads of the solved
// state).  A displacement ratio over such a denominator is a ratio of
// rounding residues: the listing leaves it out, the result interface
// says "NA".
bool AXSY_ZERO_TO_ROUNDING(int DOF, std::span<const double> QT, std::span<const double> X);

// The displacement X(DOF) of a free axial or twist dof as a ratio takes it:
// 0 when it is zero to rounding (AXSY_ZERO_TO_ROUNDING), else X(DOF).  A
// twist that is only the rounding of the solution (a section under
// pressure alone that nothing makes twist) then gives the ratio of a twist
// of 0, the same line in any units, where its residue would give a
// quotient of rounding that changes with the units.  The displacement line
// itself prints X(DOF) as computed.
double AXSY_RATIO_DISPLACEMENT(int DOF, std::span<const double> QT, std::span<const double> X);

// Two empty lines, the three lines of the "Main results" banner, two empty
// lines.
void AXSY_MAIN_RESULTS_BANNER(int unit);

// The "Applied loads and bounadry conditions" block: the two boundary words
// of IBC, the effective axial force TEFF, the end-cap force ENDCAP, the true
// axial force TRUE_AXIAL and the torsional load TORQ.
void AXSY_APPLIED_LOADS(int unit, std::span<const int> IBC, double TEFF, double ENDCAP, double TRUE_AXIAL,
                        double TORQ);

// The hydrostatic and the initial contact pressure tables, one row per
// cylinder layer (type code 10 or more) in layer order.
void AXSY_PRESSURE_TABLES(int unit);

// The contact pressure of interface K (layers K and K + 1) under the contact
// force FCONTK: FCONTK/(2 pi r), r the inner radius of layer K + 1 (value 2
// of the layer geometry of a veduvil layer, value 1 of the cylinder record
// otherwise).
double AXSY_INTERFACE_PRESSURE(int K, double FCONTK);

// The "Constraints and internal reaction forces" table: heading, header and
// one row per interface k = 1 .. NL - 1 with FCONT(k) and its contact
// pressure.
void AXSY_INTERFACE_TABLE(int unit, std::span<const double> FCONT, int NL);

// The result-interface form of the "Resulting cross-sectional properties":
// boundary words, axial and torsional loads, displacements and stiffnesses
// ("NA" for a held direction or a quotient that is not given), and the
// torsional/axial displacement ratio ("NA" also when the axial
// displacement or the twist is zero to rounding, AXSY_ZERO_TO_ROUNDING).
// QT is the load
// vector of the solved state, X the solution, IAXIAL and ITORS their axial
// and rotation entries, ENDCAP the end-cap force.
void AXSY_SECTION_PROPERTIES(int unit, double TEFF, std::span<const int> IBC, std::span<const double> QT,
                             std::span<const double> X, int IAXIAL, int ITORS, double ENDCAP);

// The forces of every layer of one solution, index L - 1.
struct AxsyLayerForces {
  std::vector<double> axial, torsion, radial;
  // Layers with a fourth column (circumferential force): HAS_CIRC(L - 1)
  // is 1 and CIRC(L - 1) the force. Empty or all 0: the narrow table.
  std::vector<double> circ;
  std::vector<int> has_circ;
};

// The "Layer reaction forces" table and its sum line; the header carries a
// fourth column ("Circumferens") when a layer has a circumferential force.
void AXSY_REACTION_TABLE(int unit, const AxsyLayerForces& F);

// The three bar charts on the main plot file IPLOT: the axial force and the
// torsion moment of each layer, and PRESSURE(k), k = 1 .. NL - 1, of each
// interface.
void AXSY_BAR_CHARTS(int IPLOT, const AxsyLayerForces& F, std::span<const double> PRESSURE);
