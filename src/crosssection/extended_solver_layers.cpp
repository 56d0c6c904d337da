// extended_solver_layers.cpp - ring-stiffness layers and layer matrices of
// the stored extended-solver system.
#include "crosssection/extended_solver_layers.h"

#include <cstddef>

#include "crosssection/assembly_helpers.h"
#include "crosssection/axsy_solution.h"
#include "crosssection/cross_section_model.h"

bool TORVEX3_RING_LAYER(int L) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const int type = cs.LAYER_TYPE(L);
  return type >= 1 && type <= 5 && type != 4 && cs.LAYER_RING_FLAG(L) == 1;
}

int TORVEX3_LAYER_MATRIX(int L, std::span<double> K, std::span<int> DOF) {
  const AxsySolution& s = AXSY_SOLUTION;
  const int n = s.NLDOF(L);
  if (CROSS_SECTION_MODEL.LAYER_TYPE(L) == 4) {
    CONTACT_LAYER_STIFFNESS(L, K, DOF);
    return n;
  }
  for (int a = 1; a <= n; ++a) DOF[static_cast<std::size_t>(a - 1)] = s.LDOF(a, L);
  for (int v = 1; v <= n * n; ++v) K[static_cast<std::size_t>(v - 1)] = s.KLAY(v, L);
  return n;
}
