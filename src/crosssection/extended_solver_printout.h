// extended_solver_printout.h - the two optional listings of the extended
// axisymmetric solver TORVEX3 that show its assembled system: the test
// printout (TEST PRINT: layer and element matrices, system matrix, load
// vector, numbering, constraint rows and constants, solution, multipliers,
// the contact-layer multipliers and ring forces, the radial forces of the
// ring-stiffness layers) and the layer stiffness listing (PRINT LAYER
// STIFFNESS: every layer matrix with its dof legend). Both go to the
// listing only and change nothing.
#pragma once

#include <span>

// Q the total load vector, U QL's multipliers, B the constants of the M
// constraint rows.
void TORVEX3_TEST_PRINTOUT(std::span<const double> Q, std::span<const double> U, std::span<const double> B,
                           int IPRINT);

void TORVEX3_LAYER_STIFFNESS_LISTING(int IPRINT);
