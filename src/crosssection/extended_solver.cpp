// extended_solver.cpp - TORVEX3, the extended axisymmetric solver (see
// extended_solver.h): the checks of its own layer types, the contact-layer
// dofs, bonded interfaces, ring stiffness, contact-element matrices and
// locking rows, and the order of its steps; the numbering, the other layers'
// matrices and loads, the interface rows and the QL solution are the shared
// assembly of axsy_assembly.h.
#include "crosssection/extended_solver.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "crosssection/assembly_helpers.h"
#include "crosssection/axsy_assembly.h"
#include "crosssection/axsy_solution.h"
#include "crosssection/axsy_unknowns.h"
#include "crosssection/component_kinds.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/extended_solver_results.h"
#include "crosssection/helix_contact_stiffness.h"
#include "crosssection/helix_stiffness.h"
#include "crosssection/layer_kinds.h"
#include "frame/analysis_entries.h"
#include "numerics/array_helpers.h"

// The main program calls TORVEX3 through its entry table.
static_assert(std::is_same_v<decltype(&TORVEX3), void (*)(int, double, double, std::span<const int>, int, int, int,
                                                          int&, int)>);

namespace {

// The cross section the extended solver can take besides what the assembly
// checks: valid slots in every veduvil layer, the contact layers in the
// model's list in layer order, and composite pipes whose plies are layers of
// the cross section. True, or false after a report; nothing is changed
// either way.
bool cross_section_accepted(const AxsyAssembly& a) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const std::string mismatch = "The list of veduvil contact layers does not match the layer types";
  int ncontact = 0;
  const auto own = [&](int L, const LayerKindRow& kind, const std::string& layer) {
    if (!kind.helix_layer) return true;
    if (!a.helix_slots_accepted(L, layer)) return false;
    // The locking rows and the ring forces are numbered by the model's list
    // of contact layers.
    if (!kind.contact) return true;
    ++ncontact;
    if (ncontact <= cs.NCONTACT_LAYER && cs.CONTACT_LAYER(ncontact) == L) return true;
    a.report({mismatch});
    return false;
  };
  if (!a.layers_accepted(own)) return false;
  if (ncontact != cs.NCONTACT_LAYER) {
    a.report({mismatch});
    return false;
  }
  if (cs.NCOMPOSITE_PIPE < 0 || cs.NCOMPOSITE_PIPE > MAX_COMPOSITE_PIPES) {
    a.report({"The cross section has more than " + axsy_number_text(MAX_COMPOSITE_PIPES) + " composite pipes"});
    return false;
  }
  for (int p = 1; p <= cs.NCOMPOSITE_PIPE; ++p) {
    const int first = cs.COMPOSITE_PIPE_PLIES(1, p), last = cs.COMPOSITE_PIPE_PLIES(2, p);
    if (first < 1 || first > last || last > cs.NLAYER) {
      a.report({"Composite pipe " + axsy_number_text(p) + " has plies outside the layers of the cross section"});
      return false;
    }
  }
  return true;
}

// The highest contact entry number a veduvil contact layer uses, at least 1.
int contact_entry_room() {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  int room = 1;
  for (int L = 1; L <= cs.NLAYER; ++L)
    if (layer_kind(cs.LAYER_TYPE(L)).contact) room = std::max(room, cs.CONTACT_FIRST_ENTRY(L) + cs.LAYER_NSLOT(L) - 1);
  return room;
}

// The ring stiffness of a tendon, beam, pitch or ring-stiffness layer whose
// flag is set, on the radial diagonal of its 3 by 3 matrix KE.
void ring_stiffness(int L, std::span<double> ke) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  if (cs.LAYER_RING_FLAG(L) == 1) ke[0] += RING_RADIAL_STIFFNESS(cs.LAYER_GEOMETRY(LG_RING_STIFFNESS, L));
}

// The 5 by 5 matrix of one contact element of slot SLOT of contact layer L.
void contact_element(int L, int slot, std::span<double> k5) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const double alpha = cs.LAYER_GEOMETRY(LG_LAY_ANGLE, L);
  const int c = cs.SLOT_COMP(slot, L);
  const double rin = cs.SLOT_INNER_RADIUS(slot, L);
  const double rout = rin + cs.COMP_RECORD(HC_RADIAL_DIM, c);
  component_kind(cs.COMP_TYPE(c)).contact_matrix(c, rin, rout, alpha, k5);
}

// The contact layers: one contact element matrix per slot, times the slot's
// element count (all of it: the slot's elements share its own dof too), on
// the layer's radial dofs, the axial and twist dofs and the slot's own dof;
// each unscaled element matrix into KCON. True, or false after a report naming the first layer whose
// element matrix is not finite.
bool assemble_contact_layers(const AxsyAssembly& a) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  AxsySolution& s = AXSY_SOLUTION;
  std::array<double, 25> k5{}, kscaled{};
  std::array<int, 5> cdof{};
  for (int c = 1; c <= cs.NCONTACT_LAYER; ++c) {
    const int L = cs.CONTACT_LAYER(c);
    // The element's unknowns: the layer's radial, axial and twist ones,
    // then the slot's own.
    const AxsyLocalUnknowns u = AXSY_LOCAL_UNKNOWNS(L);
    for (int i = 1; i <= u.twist(); ++i) cdof[static_cast<std::size_t>(i - 1)] = AXSY_LAYER_DOF(L, i);
    for (int slot = 1; slot <= cs.LAYER_NSLOT(L); ++slot) {
      contact_element(L, slot, k5);
      if (!all_finite(k5)) {
        a.report_layer_not_finite(L);
        return false;
      }
      kscaled = k5;
      SCALE_BY_ELEMENT_COUNT(cs.SLOT_NELEM(slot, L), kscaled);
      cdof[4] = AXSY_LAYER_DOF(L, u.slot(slot));
      ASSEMBLE_ELEMENT(cdof, 5, s.NDOF, kscaled, s.KSYS.span());
      const int e = cs.CONTACT_FIRST_ENTRY(L) + slot - 1;
      for (int v = 1; v <= 25; ++v) s.KCON(v, e) = k5[static_cast<std::size_t>(v - 1)];
    }
    s.NLDOF(L) = u.count();
  }
  return true;
}

// The locking row of each contact layer, after the interface rows ending at
// row ROW: (u_in + u_out)/(2 RP) - the circumferential strains of its slots,
// each weighed by the slot's share of the circumference, constant
// (RP - RLOCK)/RP: the hoop strain at the pitch radius plus the room left
// there must take the rods' widening. True, or false after a report when a
// row is not finite.
bool locking_rows(const AxsyAssembly& a, int row) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  AxsySolution& s = AXSY_SOLUTION;
  for (int c = 1; c <= cs.NCONTACT_LAYER; ++c) {
    const int L = cs.CONTACT_LAYER(c);
    const double rp = cs.LAYER_GEOMETRY(LG_PITCH_RADIUS, L);
    ++row;
    s.A(row, AXSY_INNER_RADIAL_DOF(L)) = 1.0 / (2.0 * rp);
    s.A(row, AXSY_OUTER_RADIAL_DOF(L)) = 1.0 / (2.0 * rp);
    const AxsyLocalUnknowns u = AXSY_LOCAL_UNKNOWNS(L);
    for (int slot = 1; slot <= u.slots; ++slot) s.A(row, AXSY_LAYER_DOF(L, u.slot(slot))) = -CONTACT_SLOT_SHARE(L, slot);
    s.B(row) = (rp - cs.LAYER_GEOMETRY(LG_LOCKING_RADIUS, L)) / rp;
  }
  if (!all_finite(s.A.span()) || !all_finite(s.B.span())) {
    a.report({"The constraint rows hold numbers that are not finite"});
    return false;
  }
  return true;
}

}  // namespace

void TORVEX3(int ILOAD, double TEFF, double TORQ, std::span<const int> IBC, int ITEST, int ISTIF, int IPLOT,
             int& ISTAT, int IPRINT) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  AxsySolution& s = AXSY_SOLUTION;

  // No later analysis may use the store until this call has solved it.
  AxsyAssembly a("** Error in routine TORVEX3 **", IBC, IPRINT, ISTAT);

  // 1. The cross section must be one the solver can take; a refused one
  // leaves the arrays of an earlier system as they were.
  if (!cross_section_accepted(a)) return;
  const int nl = cs.NLAYER;
  const int ncontact = cs.NCONTACT_LAYER;

  // 2. Numbering: radial dofs from the inside out, the axial strain, the
  // twist, then the circumferential strains of the contact layers' slots.
  a.number_dofs(AxsyAxialDof::AfterLastRadial);
  std::vector<int> mcdof(static_cast<std::size_t>(nl) + 1, 0);
  int ndof = a.nnumbered;
  int maxldof = 4;
  for (int c = 1; c <= ncontact; ++c) {
    const int L = cs.CONTACT_LAYER(c);
    mcdof[static_cast<std::size_t>(L - 1)] = ndof + 1;
    ndof += cs.LAYER_NSLOT(L);
    maxldof = std::max(maxldof, 4 + cs.LAYER_NSLOT(L));
  }
  mcdof[static_cast<std::size_t>(nl)] = ndof;

  // 3. Boundary rows: twist, axial displacement, inner radial displacement
  // of a thick first layer.
  a.boundary_rows();

  // 4. Bonded interfaces: between consecutive plies of one composite pipe.
  std::vector<int> bonded(static_cast<std::size_t>(nl), 0);
  for (int p = 1; p <= cs.NCOMPOSITE_PIPE; ++p)
    for (int k = cs.COMPOSITE_PIPE_PLIES(1, p); k <= cs.COMPOSITE_PIPE_PLIES(2, p) - 1; ++k)
      bonded[static_cast<std::size_t>(k - 1)] = 1;
  int ed = 0;
  for (int k = 1; k <= nl - 1; ++k) ed += bonded[static_cast<std::size_t>(k - 1)];

  // 5. The store, sized for this system and zeroed.
  a.allocate_store(ndof, a.nbc + ed, (nl - 1) + a.nbc + ncontact);
  s.MCDOF.resize(static_cast<std::size_t>(nl) + 1, 0);
  s.KCON.resize(25, static_cast<std::size_t>(contact_entry_room()), 0.0);
  s.CCFORC.resize(static_cast<std::size_t>(std::max(1, ncontact)), 0.0);
  for (int j = 1; j <= nl + 1; ++j) s.MCDOF(j) = mcdof[static_cast<std::size_t>(j - 1)];
  s.MAXLDOF = maxldof;

  // 6. A held direction carries no applied load.
  a.drop_held_loads(TEFF, TORQ);

  // 7. Every layer but the contact layers: its matrix and loads, with the
  // ring stiffness of a layer that has one, assembled.
  if (!a.assemble_layers(AxsyLoadProducts::RadiusFirst, ring_stiffness)) return;

  // 8. The contact layers.
  if (!assemble_contact_layers(a)) return;

  // 9. Loads: the additional end-cap force; the total load vector adds the
  // applied tension and sets the applied torque.
  if (!a.solved_loads(ILOAD, TEFF, TORQ)) return;

  // 10. Constraint rows: held dofs; bonded interfaces (equalities); the
  // other interfaces, u(inner side of layer k + 1) - u(outer side of layer
  // k) >= 0; the locking rows of the contact layers.
  if (!locking_rows(a, a.interface_rows(bonded))) return;

  // 11. The quadratic program; a failed solution ends the analysis, and so
  // does a cross section that is a mechanism.
  if (!a.solve()) return;

  // 12. Interface contact forces: the multiplier of each interface's own
  // row; the ring forces of the contact layers.
  a.interface_forces(bonded);
  if (ncontact > 0) CONTACT_LAYER_RING_FORCES(a.u, s.CCFORC.span());

  // 13. Results.
  TORVEX3_RESULTS(ILOAD, TEFF, TORQ, IBC, ITEST, ISTIF, IPLOT, a.q, a.u, s.B.span(), a.boundary_labels(), IPRINT);
  ISTAT = 0;
}
