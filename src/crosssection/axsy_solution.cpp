// axsy_solution.cpp - the one instance of the stored axisymmetric system,
// empty until a solver builds it.
#include "crosssection/axsy_solution.h"

AxsySolution AXSY_SOLUTION;
