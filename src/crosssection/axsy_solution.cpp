// axsy_solution.cpp - the one instance of the stored axisymmetric system,
// empty until a solver builds it, and the gathering of a layer's unknowns
// from a solution vector.
#include "crosssection/axsy_solution.h"

#include <algorithm>
#include <cstddef>

AxsySolution AXSY_SOLUTION;

bool layer_unknowns_available(std::span<const double> X, int L, int N) {
  const AxsySolution& s = AXSY_SOLUTION;
  if (L < 1 || static_cast<std::size_t>(L) > s.NLDOF.size() || N < 1 || N > s.NLDOF(L) ||
      static_cast<std::size_t>(N) > s.LDOF.rows() || static_cast<std::size_t>(L) > s.LDOF.cols())
    return false;
  for (int k = 1; k <= N; ++k) {
    const int g = s.LDOF(k, L);
    if (g < 1 || static_cast<std::size_t>(g) > X.size()) return false;
  }
  return true;
}

void gather_layer_unknowns(std::span<const double> X, int L, int N, std::span<double> U) {
  if (static_cast<std::size_t>(std::max(N, 0)) > U.size()) rt::index_error("layer unknowns", N, U.size());
  if (!layer_unknowns_available(X, L, N)) rt::index_error("solution vector for the unknowns of layer", L, X.size());
  const AxsySolution& s = AXSY_SOLUTION;
  for (int k = 1; k <= N; ++k) U[static_cast<std::size_t>(k - 1)] = X[static_cast<std::size_t>(s.LDOF(k, L) - 1)];
}
