// assembly_helpers.cpp - element assembly, the contact-layer matrix and the
// contact-layer ring forces (see assembly_helpers.h).
#include "crosssection/assembly_helpers.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "crosssection/axsy_solution.h"
#include "crosssection/axsy_unknowns.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/helix_contact_stiffness.h"
#include "crosssection/layer_kinds.h"
#include "runtime/runtime.h"

void ASSEMBLE_ELEMENT(std::span<const int> DOF, int N, int LD, std::span<const double> KE, std::span<double> K) {
  if (N < 1) return;
  const std::size_t n = static_cast<std::size_t>(N);
  rt::check_extent("ASSEMBLE_ELEMENT DOF", DOF.size(), n);
  rt::check_extent("ASSEMBLE_ELEMENT KE", KE.size(), n * n);
  // A leading dimension below 1, negative ones included, fails this check.
  rt::check_extent("ASSEMBLE_ELEMENT leading dimension", static_cast<std::size_t>(std::max(LD, 0)), 1);
  const rt::Mat<const double> ke(KE.data(), n, n);
  // K is seen as a column-major matrix of leading dimension LD; the 1-based indices of ke and k
  // match the DOF numbering.
  rt::Mat<double> k(K, static_cast<std::size_t>(LD));
  for (int j = 1; j <= N; ++j) {
    const int gj = DOF[static_cast<std::size_t>(j - 1)];
    for (int i = 1; i <= N; ++i) {
      const int gi = DOF[static_cast<std::size_t>(i - 1)];
      // Adds to what K already holds, so several elements sharing a dof sum into the same entry.
      k(gi, gj) = k(gi, gj) + ke(i, j);
    }
  }
}

void CONTACT_LAYER_STIFFNESS(int L, std::span<double> KL, std::span<int> DOF) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const AxsySolution& as = AXSY_SOLUTION;
  const int n = as.NLDOF(L);
  const std::size_t nn = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
  rt::check_extent("CONTACT_LAYER_STIFFNESS KL", KL.size(), nn);
  // KL is zeroed before the layer type test, so a layer that is not a contact layer still comes
  // back with a zero matrix.
  for (std::size_t i = 0; i < nn; ++i) KL[i] = 0.0;
  if (!layer_kind(cs.LAYER_TYPE(L)).contact) return;

  // One contact element per slot on the layer's radial, axial and twist
  // unknowns and the slot's own. The local unknowns 1 .. count index KL
  // through ASSEMBLE_ELEMENT's checked matrix of order n; AXSY_LAYER_DOFS
  // checks that DOF holds them.
  const AxsyLocalUnknowns u = AXSY_LOCAL_UNKNOWNS(L);
  AXSY_LAYER_DOFS(L, DOF);
  std::array<double, 25> ke{};
  std::array<int, 5> local{};
  // Local positions 1 .. twist() map onto themselves; position 5 is set per slot below.
  for (int i = 1; i <= u.twist(); ++i) local[static_cast<std::size_t>(i - 1)] = i;
  for (int s = 1; s <= u.slots; ++s) {
    const int e = cs.CONTACT_FIRST_ENTRY(L) + s - 1;
    // The slot's stored 5 by 5 element matrix is column e of KCON; it is scaled by the element
    // count before assembly.
    for (int v = 1; v <= 25; ++v) ke[static_cast<std::size_t>(v - 1)] = as.KCON(v, e);
    SCALE_BY_ELEMENT_COUNT(cs.SLOT_NELEM(s, L), ke);
    local[4] = u.slot(s);
    // Leading dimension n: the assembly writes into the layer's own n by n matrix KL.
    ASSEMBLE_ELEMENT(local, 5, n, ke, KL);
  }
}

double CONTACT_SLOT_SHARE(int L, int S) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const auto width = [&](int k) {
    // Width of slot k: element count times the component's radial dimension.
    return static_cast<double>(cs.SLOT_NELEM(k, L)) * cs.COMP_RECORD(HC_RADIAL_DIM, cs.SLOT_COMP(k, L));
  };
  double total = 0.0;
  for (int k = 1; k <= cs.LAYER_NSLOT(L); ++k) total += width(k);
  // Example: slots of 10 rods of 5 and 20 rods of 2.5 both have width 50, so each share is 0.5.
  return width(S) / total;
}

void CONTACT_LAYER_RING_FORCES(std::span<const double> U, std::span<double> CCFORC) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const AxsySolution& as = AXSY_SOLUTION;
  const int nl = cs.NLAYER;
  for (int k = 1; k <= cs.NCONTACT_LAYER; ++k) {
    const int L = cs.CONTACT_LAYER(k);
    // Constraint rows run NBC boundary rows, then NL - 1 interface rows, then one row per contact
    // layer; e.g. NBC = 2, NL = 4 and k = 1 give row 6.
    const std::size_t row = static_cast<std::size_t>(as.NBC + (nl - 1) + k);
    rt::check_extent("CONTACT_LAYER_RING_FORCES U", U.size(), row);
    rt::check_extent("CONTACT_LAYER_RING_FORCES CCFORC", CCFORC.size(), static_cast<std::size_t>(k));
    const double f = U[row - 1];
    CCFORC[static_cast<std::size_t>(k - 1)] =
        LAYER_CONTACT_GEOMETRY(cs.LAYER_GEOMETRY(LG_LAY_ANGLE, L), cs.LAYER_NELEM(L),
                               cs.LAYER_GEOMETRY(LG_PITCH_RADIUS, L), f);
  }
}
