// extended_solver_layers.cpp - ring-stiffness layers of the stored
// extended-solver system.
#include "crosssection/extended_solver_layers.h"

#include "crosssection/axsy_solution.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/layer_kinds.h"

// True only for a helix layer that is not a contact layer and whose ring flag is exactly 1; a
// contact layer never counts, whatever its flag.
bool TORVEX3_RING_LAYER(int L) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const LayerKindRow& kind = layer_kind(cs.LAYER_TYPE(L));
  return kind.helix_layer && !kind.contact && cs.LAYER_RING_FLAG(L) == 1;
}
