// extended_solver_printout.h - the test printout of the extended
// axisymmetric solver TORVEX3 (TEST PRINT): the printout both solvers write
// (AXSY_TEST_PRINTOUT of axsy_solver_listing.h: layer and element matrices,
// system matrix, load vector, numbering, constraint rows and constants,
// solution, multipliers), then the contact-layer multipliers and ring forces
// and the radial forces of the ring-stiffness layers. It goes to the listing
// only and changes nothing.
#pragma once

#include <span>

// Q the total load vector, U QL's multipliers, B the constants of the M
// constraint rows.
void TORVEX3_TEST_PRINTOUT(std::span<const double> Q, std::span<const double> U, std::span<const double> B,
                           int IPRINT);
