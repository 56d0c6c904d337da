// standard_solver.cpp - TORVEX2, the standard axisymmetric solver (see
// standard_solver.h): numbering, boundary-condition rows, layer matrices
// and loads, assembly, interface constraints, the QL solution and the
// stored system.
#include "crosssection/standard_solver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "crosssection/assembly_helpers.h"
#include "crosssection/axsy_solution.h"
#include "crosssection/axsy_store.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/helix_stiffness.h"
#include "crosssection/kernel_math.h"
#include "crosssection/layer_kinds.h"
#include "crosssection/ortho_stiffness.h"
#include "crosssection/standard_solver_results.h"
#include "frame/words.h"
#include "numerics/array_helpers.h"
#include "numerics/pi_constants.h"
#include "numerics/ql_solver.h"
#include "runtime/runtime.h"

namespace {

constexpr std::string_view kHeader = "** Error in routine TORVEX2 **";

std::string number_text(int value) {
  std::string text(12, ' ');
  int n = 0;
  INT_TO_TEXT(value, text, n);
  return text.substr(0, static_cast<std::size_t>(n));
}

// The error header and the given detail lines; the failing status.
void report(int iprint, std::initializer_list<std::string> lines, int& istat) {
  rt::write(iprint, "(/5X,A)", kHeader);
  for (const std::string& line : lines) rt::write(iprint, "(5X,A)", line);
  istat = -1;
}

// The layers the standard solver can take: true, or a report and false.
bool layers_accepted(int iprint, int& istat) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const int nl = cs.NLAYER;
  if (nl < 1) {
    report(iprint, {"The cross section has no layers"}, istat);
    return false;
  }
  if (nl > MAX_LAYERS) {
    report(iprint, {"The cross section has more than " + number_text(MAX_LAYERS) + " layers"}, istat);
    return false;
  }
  for (int L = 1; L <= nl; ++L) {
    const int type = cs.LAYER_TYPE(L);
    const LayerKindRow& kind = layer_kind(type);
    const std::string layer = "Layer " + number_text(L);
    if (kind.contact || kind.ring) {
      report(iprint, {layer + " is a " + std::string(kind.description) + ", which AXI-SYMMETRICAL SOLVER 3 handles"},
             istat);
      return false;
    }
    if (kind.kind == LayerKind::None) {
      report(iprint, {layer + " has the unknown layer type code " + number_text(type)}, istat);
      return false;
    }
    if (!kind.helix_entries) continue;
    // A tendon, beam or pitch layer given a ring stiffness: the standard
    // solver has no radial stiffness term for it.
    if (cs.LAYER_RING_FLAG(L) == 1) {
      report(iprint, {layer + " has a ring stiffness, which AXI-SYMMETRICAL SOLVER 3 handles"}, istat);
      return false;
    }
    const int nslot = cs.LAYER_NSLOT(L);
    bool ok = nslot >= 1 && nslot <= MAX_SLOTS && cs.LAYER_FIRST_ENTRY(L) >= 1;
    for (int s = 1; ok && s <= nslot; ++s) {
      const int m = cs.SLOT_COMP(s, L);
      ok = m >= 1 && m <= std::min(cs.NCOMP, MAX_COMPONENTS);
    }
    if (!ok) {
      report(iprint, {layer + " has a component slot without a valid helix component"}, istat);
      return false;
    }
  }
  return true;
}

}  // namespace

void TORVEX2(int ILOAD, double TEFF, double TORQ, std::span<const int> IBC, int ITEST, int ISTIF, int IPLOT,
             int& ISTAT, int IPRINT) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  AxsySolution& s = AXSY_SOLUTION;
  const auto flag = [&](std::size_t k) { return k < IBC.size() ? IBC[k] : 0; };

  // No later analysis may use the store until this call has solved it.
  s.SYSTEM_BUILT = false;

  // 1. The cross section must have layers the standard solver can take.
  if (!layers_accepted(IPRINT, ISTAT)) return;
  const int nl = cs.NLAYER;

  // 2. Numbering: radial dofs from the inside out, then a dof that carries
  // nothing, the axial strain and the twist.
  std::vector<int> mrdof(static_cast<std::size_t>(nl) + 1);
  int next = 1;
  for (int j = 1; j <= nl; ++j) {
    mrdof[static_cast<std::size_t>(j - 1)] = next;
    next += layer_kind(cs.LAYER_TYPE(j)).radial_unknowns;
  }
  mrdof[static_cast<std::size_t>(nl)] = next;
  const int iaxial = next + 1;
  const int itors = next + 2;
  const int ndof = itors;

  // 3. Boundary-condition rows: twist, axial displacement, inner radial
  // displacement of a thick first layer.
  std::array<int, 3> bcdof{};
  std::array<std::string, 3> bclabel;
  int nbc = 0;
  if (flag(1) == 1) {
    bcdof[static_cast<std::size_t>(nbc)] = itors;
    bclabel[static_cast<std::size_t>(nbc++)] = rt::fit("Torsional reaction moment..: ", 30);
  }
  if (flag(0) == 1) {
    bcdof[static_cast<std::size_t>(nbc)] = iaxial;
    bclabel[static_cast<std::size_t>(nbc++)] = rt::fit("Axial reaction force ......: ", 30);
  }
  if (flag(2) == 1 && layer_kind(cs.LAYER_TYPE(1)).kind == LayerKind::ThickCylinder) {
    bcdof[static_cast<std::size_t>(nbc)] = 1;
    bclabel[static_cast<std::size_t>(nbc++)] = rt::fit("Inner layer reaction force.: ", 30);
  }
  const int m = nl - 1 + nbc;

  // 4. The store, sized for this system and zeroed (the constants of the
  // constraint rows stay 0).
  AXSY_STORE_ALLOCATE(nl, ndof, m, AXSY_HELIX_ENTRY_ROOM());
  for (int j = 1; j <= nl + 1; ++j) s.MRDOF(j) = mrdof[static_cast<std::size_t>(j - 1)];
  s.NDOF = ndof;
  s.IAXIAL = iaxial;
  s.ITORS = itors;
  s.NRAD = next;
  s.NBC = nbc;
  s.ME = nbc;
  s.M = m;

  // 5. A held direction carries no applied load.
  if (flag(1) == 1) TORQ = 0.0;
  if (flag(0) == 1) TEFF = 0.0;

  // 6. Layer matrices and loads, assembled layer by layer.
  std::array<double, 16> kl{};
  std::array<double, 9> ke{};
  std::array<int, 4> dof{};
  for (int j = 1; j <= nl; ++j) {
    const LayerKindRow& kind = layer_kind(cs.LAYER_TYPE(j));
    const int k = s.MRDOF(j);
    const int n = kind.local_dofs;
    kl.fill(0.0);
    if (kind.helix_entries) {
      double alpha = cs.LAYER_GEOMETRY(LG_LAY_ANGLE, j);
      double rin = cs.LAYER_GEOMETRY(LG_INNER_RADIUS, j);
      for (int slot = 1; slot <= cs.LAYER_NSLOT(j); ++slot) {
        if (kind.geometry == HelixGeometry::SlotPitch) {
          rin = cs.SLOT_INNER_RADIUS(slot, j);
          alpha = cs.SLOT_LAY_ANGLE(slot, j);
        }
        const int c = cs.SLOT_COMP(slot, j);
        const int ne = cs.SLOT_NELEM(slot, j);
        const auto rec = [&](int v) { return cs.COMP_RECORD(v, c); };
        const double rout = rin + rec(HC_RADIAL_DIM);
        const double r = (rin + rout) * 0.5;
        HELIX_ELEMENT_MATRIX(r, alpha, rec(HC_AREA) * rec(HC_E), rec(HC_I_TORSION) * rec(HC_G),
                             rec(HC_I_RADIAL) * rec(HC_E), kind.helix_element_type, ke);
        for (std::size_t v = 0; v < 9; ++v) kl[v] = kl[v] + ne * ke[v];
        const int e = cs.LAYER_FIRST_ENTRY(j) + slot - 1;
        for (int v = 1; v <= 9; ++v) s.KHEL(v, e) = ke[static_cast<std::size_t>(v - 1)];
        if (cs.COMP_TYPE(c) == 2) {
          // Closed pipe elements: the end caps of their own pressures.
          const double ro = 0.5 * rec(HC_OUTER_DIAMETER);
          const double ri = ro - rec(HC_WALL_THICKNESS);
          s.Q0(iaxial) += ne * PI_R4 * (ri * ri * rec(HC_PRESSURE_INNER) - ro * ro * rec(HC_PRESSURE_OUTER));
        }
      }
    } else {
      const auto cyl = [&](int v) { return cs.CYLINDER_DATA(v, j); };
      const double ri = cyl(CY_INNER_RADIUS), ro = cyl(CY_OUTER_RADIUS);
      kind.cylinder_matrix(j, kl);
      // Hydrostatic pressures (and initial contact pressures when switched
      // on) on the radial dofs, positive outward.
      const double p1 = cs.LAYER_PRESSURE(1, j), p2 = cs.LAYER_PRESSURE(2, j);
      const double pc1 = cs.CYL_CONTACT_PRESSURE(1, j), pc2 = cs.CYL_CONTACT_PRESSURE(2, j);
      const bool contact = cs.CYL_CONTACT_PRESSURE_FLAG(j) == 1;
      if (n == 3) {
        s.Q0(k) += TWO_PI_R4 * (p1 * ri - p2 * ro);
        if (contact) s.Q0(k) += TWO_PI_R4 * (pc1 * ri - pc2 * ro);
      } else {
        s.Q0(k) += TWO_PI_R4 * p1 * ri;
        s.Q0(k + 1) -= TWO_PI_R4 * p2 * ro;
        if (contact) {
          s.Q0(k) += TWO_PI_R4 * pc1 * ri;
          s.Q0(k + 1) -= TWO_PI_R4 * pc2 * ro;
        }
      }
      // End cap of the closed pipe.
      s.Q0(iaxial) += PI_R4 * (p1 * ri * ri - p2 * ro * ro);
    }
    // A layer whose data make its matrix or loads infinite or NaN would
    // poison the whole solution: stop here, naming the layer.
    if (!all_finite(std::span<const double>(kl.data(), static_cast<std::size_t>(n * n))) ||
        !std::isfinite(s.Q0(k)) || !std::isfinite(s.Q0(n == 4 ? k + 1 : k)) || !std::isfinite(s.Q0(iaxial))) {
      report(IPRINT,
             {"Layer number.....: " + number_text(j),
              "The stiffness matrix or the loads of the layer are not finite numbers"},
             ISTAT);
      return;
    }
    dof[0] = k;
    if (n == 4) dof[1] = k + 1;
    dof[static_cast<std::size_t>(n - 2)] = iaxial;
    dof[static_cast<std::size_t>(n - 1)] = itors;
    ASSEMBLE_ELEMENT(dof, n, ndof, kl, s.KSYS.span());
    s.NLDOF(j) = n;
    for (int a = 1; a <= n; ++a) s.LDOF(a, j) = dof[static_cast<std::size_t>(a - 1)];
    for (int v = 1; v <= n * n; ++v) s.KLAY(v, j) = kl[static_cast<std::size_t>(v - 1)];
  }

  // 7. The additional end-cap force; 8. the load of the solved state.
  s.Q0(iaxial) += cs.ENDCAP_FORCE_ADD;
  std::vector<double> qt(s.Q0.span().begin(), s.Q0.span().end());
  if (ILOAD == 1) {
    qt[static_cast<std::size_t>(iaxial - 1)] += TEFF;
    qt[static_cast<std::size_t>(itors - 1)] = TORQ;
  }
  if (!all_finite(s.KSYS.span()) || !all_finite(qt)) {
    report(IPRINT, {"The system matrix or the load vector holds numbers that are not finite"}, ISTAT);
    return;
  }

  // 10. Constraint rows: held dofs, then u(inner side of layer i + 1) -
  // u(outer side of layer i) >= 0 for every interface.
  for (int r = 1; r <= nbc; ++r) s.A(r, bcdof[static_cast<std::size_t>(r - 1)]) = 1.0;
  for (int i = 1; i <= nl - 1; ++i) {
    const int o = AXSY_OUTER_RADIAL_DOF(i);
    s.A(nbc + i, o) = -1.0;
    s.A(nbc + i, o + 1) = 1.0;
  }

  // 11. The quadratic program.
  const std::size_t nd = static_cast<std::size_t>(ndof);
  const int mnn = m + 2 * ndof;
  const int lwar = (3 * ndof * ndof) / 2 + 10 * ndof + 1 + 2 * m;
  std::vector<double> d(nd), xl(nd, -AXSY_DOF_BOUND), xu(nd, AXSY_DOF_BOUND);
  std::vector<double> u(static_cast<std::size_t>(mnn), 0.0), war(static_cast<std::size_t>(lwar), 0.0);
  std::vector<int> iwar(nd, 0);
  for (std::size_t i = 0; i < nd; ++i) d[i] = -qt[i];
  iwar[0] = 1;
  int ifail = 0;
  QL(m, nbc, m, ndof, ndof, mnn, s.KSYS.span(), d, s.A.span(), s.B.span(), xl, xu, s.X.span(), u, IPRINT, ifail,
     10, war, lwar, iwar, ndof);

  // 12. A failed solution ends the analysis; so does a cross section that
  // is a mechanism, whose solution QL leaves at a bound or out of
  // equilibrium.
  if (ifail != 0 || !all_finite(s.X.span()) ||
      !all_finite(std::span<const double>(u.data(), static_cast<std::size_t>(m)))) {
    report(IPRINT, {}, ISTAT);
    return;
  }
  if (!AXSY_RESTRAINED(qt, flag(0) == 1, flag(1) == 1)) {
    report(IPRINT, {std::string(AXSY_MECHANISM_TEXT)}, ISTAT);
    return;
  }
  s.SYSTEM_BUILT = true;

  // 13. Interface contact forces: the multipliers of the interface rows.
  for (int i = 1; i <= nl - 1; ++i) s.FCONT(i) = u[static_cast<std::size_t>(nbc + i - 1)];
  s.FCONT(nl) = 0.0;

  // 14. Results.
  TORVEX2_RESULTS(ILOAD, TEFF, TORQ, IBC, ITEST, ISTIF, IPLOT, qt, u,
                  std::span<const std::string>(bclabel.data(), static_cast<std::size_t>(nbc)), IPRINT);
  ISTAT = 0;
}
