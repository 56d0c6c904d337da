// extended_solver_results.h - the result stage of the extended
// axisymmetric solver TORVEX3: the ring forces of the veduvil contact
// layers, the main result tables of the listing, the result-interface
// summary, interface forces and layer reaction forces, the helix element
// response, the cylinder stress tables and the three bar charts of the
// main plot file; on request the test printout (extended_solver_printout.h)
// and the layer stiffness listing. The blocks it writes like the standard
// solver are in axsy_result_tables.h and axsy_solver_listing.h.
//
// It runs after QL has solved the system kept in AXSY_SOLUTION and FCONT
// and CCFORC are stored; it changes nothing there.
#pragma once

#include <span>
#include <string>

// ILOAD, TEFF, TORQ, IBC, ITEST, ISTIF, IPLOT, IPRINT: TORVEX3's arguments
// (TEFF and TORQ after the boundary flags have zeroed them);
// Q       the total load vector of the solved state (NDOF values, with the
//         applied tension and torque);
// U       QL's multipliers (the first M are those of the constraint rows);
// B       the constants of the constraint rows (M values);
// BCLABEL the 30-character labels of the NBC boundary-condition rows.
// The result-interface blocks go to RUN_CONTROL.RESULT_UNIT when above 0.
void TORVEX3_RESULTS(int ILOAD, double TEFF, double TORQ, std::span<const int> IBC, int ITEST, int ISTIF,
                     int IPLOT, std::span<const double> Q, std::span<const double> U, std::span<const double> B,
                     std::span<const std::string> BCLABEL, int IPRINT);
