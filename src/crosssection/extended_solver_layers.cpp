// extended_solver_layers.cpp - ring-stiffness layers of the stored
// extended-solver system.
#include "crosssection/extended_solver_layers.h"

#include "crosssection/axsy_solution.h"
#include "crosssection/cross_section_model.h"

bool TORVEX3_RING_LAYER(int L) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const int type = cs.LAYER_TYPE(L);
  return type >= 1 && type <= 5 && type != 4 && cs.LAYER_RING_FLAG(L) == 1;
}
