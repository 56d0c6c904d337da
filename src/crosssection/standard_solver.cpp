// standard_solver.cpp - TORVEX2, the standard axisymmetric solver (see
// standard_solver.h): the layer types it takes and the order of its steps;
// the numbering, the layer matrices and loads, the constraint rows and the
// QL solution are the shared assembly of axsy_assembly.h.
#include "crosssection/standard_solver.h"

#include <string>

#include "crosssection/axsy_assembly.h"
#include "crosssection/axsy_solution.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/layer_kinds.h"
#include "crosssection/standard_solver_results.h"
#include "frame/run_control.h"

namespace {

// The layers the standard solver takes besides those the assembly checks:
// no veduvil contact or ring-stiffness layer, no ring stiffness on a
// tendon, beam or pitch layer, and valid helix slots. True, or false after
// a report.
bool layer_accepted(const AxsyAssembly& a, int L, const LayerKindRow& kind, const std::string& layer) {
  if (kind.contact || kind.ring) {
    a.report({layer + " is a " + std::string(kind.description) + ", which AXI-SYMMETRICAL SOLVER 3 handles"}, L,
             RUN_CONTROL.SOLVER_LINE);
    return false;
  }
  if (!kind.helix_entries) return true;
  // A tendon, beam or pitch layer given a ring stiffness: the standard
  // solver has no radial stiffness term for it.
  if (CROSS_SECTION_MODEL.LAYER_RING_FLAG(L) == 1) {
    a.report({layer + " has a ring stiffness, which AXI-SYMMETRICAL SOLVER 3 handles"}, L, RUN_CONTROL.SOLVER_LINE);
    return false;
  }
  return a.helix_slots_accepted(L, layer);
}

}  // namespace

void TORVEX2(int ILOAD, double TEFF, double TORQ, std::span<const int> IBC, int ITEST, int ISTIF, int IPLOT,
             int& ISTAT, int IPRINT) {
  // No later analysis may use the store until this call has solved it.
  AxsyAssembly a("** Error in routine TORVEX2 **", IBC, IPRINT, ISTAT);

  // 1. The cross section must have layers the standard solver can take.
  const auto own = [&](int L, const LayerKindRow& kind, const std::string& layer) {
    return layer_accepted(a, L, kind, layer);
  };
  if (!a.layers_accepted(own)) return;
  const int nl = CROSS_SECTION_MODEL.NLAYER;

  // 2. Numbering: radial dofs from the inside out, then a dof that carries
  // nothing, the axial strain and the twist.
  a.number_dofs(AxsyAxialDof::AfterSpareDof);

  // 3. Boundary-condition rows: twist, axial displacement, inner radial
  // displacement of a thick first layer.
  a.boundary_rows();

  // 4. The store, sized for this system and zeroed (the constants of the
  // constraint rows stay 0).
  a.allocate_store(a.nnumbered, a.nbc, nl - 1 + a.nbc);

  // 5. A held direction carries no applied load.
  a.drop_held_loads(TEFF, TORQ);

  // 6. Layer matrices and loads, assembled layer by layer.
  if (!a.assemble_layers(AxsyLoadProducts::PressureFirst, {})) return;

  // 7. The additional end-cap force; 8. the load of the solved state.
  if (!a.solved_loads(ILOAD, TEFF, TORQ)) return;

  // 9. Constraint rows: held dofs, then u(inner side of layer i + 1) -
  // u(outer side of layer i) >= 0 for every interface.
  a.interface_rows({});

  // 10. The quadratic program; a failed solution ends the analysis, and so
  // does a cross section that is a mechanism.
  if (!a.solve()) return;

  // 11. Interface contact forces: the multipliers of the interface rows.
  a.interface_forces({});

  // 12. Results.
  TORVEX2_RESULTS(ILOAD, TEFF, TORQ, IBC, ITEST, ISTIF, IPLOT, a.q, a.u, a.boundary_labels(), IPRINT);
  ISTAT = 0;
}
