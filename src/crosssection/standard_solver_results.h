// standard_solver_results.h - the result stage of the standard
// axisymmetric solver TORVEX2: layer forces, the result tables of the
// listing, their result-interface form, the helix element response, the
// cylinder stress tables, the optional test printout and layer stiffness
// matrices, and the three bar charts of the main plot file.
//
// It runs after QL has solved the system kept in AXSY_SOLUTION and the
// interface contact forces FCONT are stored; it changes nothing there. The
// blocks it shares with the extended solver are in axsy_result_tables.h and
// axsy_solver_listing.h.
#pragma once

#include <span>
#include <string>

// ILOAD, TEFF, TORQ, IBC, ITEST, ISTIF, IPLOT, IPRINT: TORVEX2's arguments
// (TEFF and TORQ after the boundary flags have zeroed them);
// QT      the load vector of the solved state (NDOF values, with the applied
//         tension and torque);
// U       QL's multipliers (the first M are those of the constraint rows);
// BCLABEL the 30-character labels of the NBC boundary-condition rows.
// The result-interface blocks go to RUN_CONTROL.RESULT_UNIT when above 0.
void TORVEX2_RESULTS(int ILOAD, double TEFF, double TORQ, std::span<const int> IBC, int ITEST, int ISTIF,
                     int IPLOT, std::span<const double> QT, std::span<const double> U,
                     std::span<const std::string> BCLABEL, int IPRINT);
