// axsy_unknowns.cpp - the map of the unknowns of the axisymmetric system
// (see axsy_unknowns.h).
#include "crosssection/axsy_unknowns.h"

#include <cstddef>

#include "crosssection/axsy_solution.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/layer_kinds.h"
#include "runtime/runtime.h"

// The radial count comes from the layer kind; only a contact layer gets slots. For example, a
// contact layer with one radial unknown and 3 slots has count 1 + 2 + 3 = 6.
AxsyLocalUnknowns AXSY_LOCAL_UNKNOWNS(int L) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const LayerKindRow& kind = layer_kind(cs.LAYER_TYPE(L));
  return {kind.radial_unknowns, kind.contact ? cs.LAYER_NSLOT(L) : 0};
}

int AXSY_LAYER_DOF(int L, int I) {
  const AxsySolution& s = AXSY_SOLUTION;
  const AxsyLocalUnknowns u = AXSY_LOCAL_UNKNOWNS(L);
  if (I < 1 || I > u.count()) rt::index_error("unknown of layer", I, static_cast<std::size_t>(u.count()));
  // Radial positions are offsets from MRDOF(L): with two radial unknowns and MRDOF(L) = 5, I = 2
  // gives 6.
  if (I <= u.outer_radial()) return s.MRDOF(L) + (I - u.inner_radial());
  if (I == u.axial()) return s.IAXIAL;
  if (I == u.twist()) return s.ITORS;
  // The remaining positions are slots, counted from MCDOF(L), so slot(1) maps to MCDOF(L) itself.
  return s.MCDOF(L) + (I - u.slot(1));
}

int AXSY_LAYER_DOFS(int L, std::span<int> DOF) {
  const int n = AXSY_LOCAL_UNKNOWNS(L).count();
  // DOF is checked against the count before anything is written, so a short span raises an index
  // error instead of being overrun.
  if (static_cast<std::size_t>(n) > DOF.size()) rt::index_error("unknowns of layer", n, DOF.size());
  for (int i = 1; i <= n; ++i) DOF[static_cast<std::size_t>(i - 1)] = AXSY_LAYER_DOF(L, i);
  return n;
}

int AXSY_INNER_RADIAL_DOF(int L) { return AXSY_LAYER_DOF(L, AXSY_LOCAL_UNKNOWNS(L).inner_radial()); }

int AXSY_OUTER_RADIAL_DOF(int L) { return AXSY_LAYER_DOF(L, AXSY_LOCAL_UNKNOWNS(L).outer_radial()); }
