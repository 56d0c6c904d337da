// axsy_solver_listing.h - the listing blocks that both axisymmetric solvers
// (TORVEX2 and TORVEX3) write from the system stored in AXSY_SOLUTION: the
// forces of every layer, the main-results heading with the solver line and
// its notes, the table of resulting loads and displacements, the boundary
// reactions, the test printout of the assembled system and the layer
// stiffness listing. The tables that do not need the stored system are in
// axsy_result_tables.h.
//
// Each routine reads the cross section from CROSS_SECTION_MODEL and the
// system from AXSY_SOLUTION and the arguments; none changes anything.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "crosssection/axsy_result_tables.h"

// The forces f = K x of every layer of the stored solution, K its layer
// matrix (AXSY_LAYER_MATRIX): radial (the sum of both radial entries of a
// layer with two), axial and torsion; for a veduvil contact layer also the
// circumferential force, the sum over its slots' own unknowns (HAS_CIRC 1):
// minus the multiplier of its locking row. Other layers get no
// circumferential force.
AxsyLayerForces AXSY_LAYER_FORCES();

// What kinds of layer the cross section has.
struct AxsyLayerCounts {
  bool cylinders = false;  // at least one cylinder layer
  int helix = 0;           // the number of veduvil layers
};
AxsyLayerCounts AXSY_LAYER_COUNTS();

// The main-results banner, then the solver line (SOLVER_LINE after five
// blanks) between empty lines, and the three notes on the coordinate
// system, the contact force and the initial contact pressure.
void AXSY_RESULTS_HEADING(int unit, std::string_view SOLVER_LINE);

// The "Resulting loads and displacements" table: heading, header and one
// row per layer with its radial displacement X and load Q at MRDOF, and a
// second row for the outer radial dof of a layer with two.
void AXSY_LOADS_AND_DISPLACEMENTS(int unit, std::span<const double> Q);

// Three empty lines and one line per boundary-condition row k = 1 .. NBC:
// its label BCLABEL(k) and its multiplier U(k). Nothing when NBC is 0.
void AXSY_BOUNDARY_REACTIONS(int unit, std::span<const std::string> BCLABEL, std::span<const double> U);

// How a layer matrix is printed: one line per row (the standard solver) or
// one line per column (the extended solver). The stored matrices need not
// be symmetric to the last bit, so each solver keeps its own.
enum class AxsyMatrixLines { Rows, Columns };

// What the test printout shows besides what both solvers print.
struct AxsyPrintoutForm {
  std::string_view solver_line;  // after the title
  AxsyMatrixLines lines;         // of the layer matrices
  bool contact_layers;           // the dofs (MEFA) and the contact elements of
                                 // the veduvil contact layers, and the MCDOF
                                 // array
  bool constants;                 // the constants B of the constraint rows
  std::span<const double> B;     // (M) those constants
};

// The test printout of the assembled system: title and solver line; each
// layer's matrix, with the element matrix of each of its slots; the system
// matrix, the load vector Q, the numbering, the constraint matrix (and
// constants), the solution and the multipliers U; three empty lines.
void AXSY_TEST_PRINTOUT(int unit, const AxsyPrintoutForm& FORM, std::span<const double> Q,
                        std::span<const double> U);

// The "Layer stiffness matrices" listing: per layer its number, type, dof
// legend and matrix, LINES as above.
void AXSY_LAYER_STIFFNESS_LISTING(int unit, AxsyMatrixLines LINES);
