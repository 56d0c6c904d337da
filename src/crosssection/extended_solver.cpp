// extended_solver.cpp - TORVEX3, the extended axisymmetric solver (see
// extended_solver.h): checks of the cross section, numbering, boundary
// rows, layer and contact-element matrices and loads, assembly, constraint
// rows, the QL solution and the stored system.
#include "crosssection/extended_solver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "crosssection/assembly_helpers.h"
#include "crosssection/axsy_solution.h"
#include "crosssection/axsy_store.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/extended_solver_results.h"
#include "crosssection/helix_contact_stiffness.h"
#include "crosssection/helix_stiffness.h"
#include "crosssection/kernel_math.h"
#include "crosssection/layer_kinds.h"
#include "crosssection/ortho_stiffness.h"
#include "frame/analysis_entries.h"
#include "frame/words.h"
#include "numerics/array_helpers.h"
#include "numerics/pi_constants.h"
#include "numerics/ql_solver.h"
#include "runtime/runtime.h"

// The main program calls TORVEX3 through its entry table.
static_assert(std::is_same_v<decltype(&TORVEX3), void (*)(int, double, double, std::span<const int>, int, int, int,
                                                          int&, int)>);

namespace {

constexpr std::string_view kHeader = "** Error in routine TORVEX3 **";

// Tendon, beam, pitch and ring-stiffness layers: one 3 by 3 matrix per slot.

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

bool valid_component(int c) { return c >= 1 && c <= std::min(CROSS_SECTION_MODEL.NCOMP, MAX_COMPONENTS); }

// The cross section the extended solver can take: true, or a report and
// false. Nothing is changed either way.
bool cross_section_accepted(int iprint, int& istat) {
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
  int ncontact = 0;
  for (int L = 1; L <= nl; ++L) {
    const int type = cs.LAYER_TYPE(L);
    const LayerKindRow& kind = layer_kind(type);
    const std::string layer = "Layer " + number_text(L);
    if (kind.kind == LayerKind::None) {
      report(iprint, {layer + " has the unknown layer type code " + number_text(type)}, istat);
      return false;
    }
    if (!kind.helix_layer) continue;
    const int nslot = cs.LAYER_NSLOT(L);
    const bool numbered = kind.contact ? cs.CONTACT_FIRST_ENTRY(L) >= 1 : cs.LAYER_FIRST_ENTRY(L) >= 1;
    bool ok = nslot >= 1 && nslot <= MAX_SLOTS && numbered;
    for (int s = 1; ok && s <= nslot; ++s) {
      const int c = cs.SLOT_COMP(s, L);
      ok = valid_component(c) && (!kind.contact || cs.COMP_TYPE(c) == 6 || cs.COMP_TYPE(c) == 7);
    }
    if (!ok) {
      report(iprint,
             {kind.contact ? layer + " has a component slot without a valid helix contact element"
                        : layer + " has a component slot without a valid helix component"},
             istat);
      return false;
    }
    // The contact layers must stand in the model's list in layer order: the
    // locking rows and the ring forces are numbered by that list.
    if (kind.contact) {
      ++ncontact;
      if (ncontact > cs.NCONTACT_LAYER || cs.CONTACT_LAYER(ncontact) != L) {
        report(iprint, {"The list of veduvil contact layers does not match the layer types"}, istat);
        return false;
      }
    }
  }
  if (ncontact != cs.NCONTACT_LAYER) {
    report(iprint, {"The list of veduvil contact layers does not match the layer types"}, istat);
    return false;
  }
  if (cs.NCOMPOSITE_PIPE < 0 || cs.NCOMPOSITE_PIPE > MAX_COMPOSITE_PIPES) {
    report(iprint, {"The cross section has more than " + number_text(MAX_COMPOSITE_PIPES) + " composite pipes"},
           istat);
    return false;
  }
  for (int p = 1; p <= cs.NCOMPOSITE_PIPE; ++p) {
    const int first = cs.COMPOSITE_PIPE_PLIES(1, p), last = cs.COMPOSITE_PIPE_PLIES(2, p);
    if (first < 1 || first > last || last > nl) {
      report(iprint, {"Composite pipe " + number_text(p) + " has plies outside the layers of the cross section"},
             istat);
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

// Element matrix and loads of one tendon, beam, pitch or ring-stiffness
// layer into KE (3 by 3) and Q0; one element's matrix per slot into KHEL.
void veduvil_layer(int L, std::span<double> ke) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  AxsySolution& s = AXSY_SOLUTION;
  const LayerKindRow& kind = layer_kind(cs.LAYER_TYPE(L));
  std::array<double, 9> k3{};
  std::fill(ke.begin(), ke.begin() + 9, 0.0);
  for (int slot = 1; slot <= cs.LAYER_NSLOT(L); ++slot) {
    double rin = cs.LAYER_GEOMETRY(LG_INNER_RADIUS, L);
    double alpha = cs.LAYER_GEOMETRY(LG_LAY_ANGLE, L);
    if (kind.geometry == HelixGeometry::SlotPitch) {
      rin = cs.SLOT_INNER_RADIUS(slot, L);
      alpha = cs.SLOT_LAY_ANGLE(slot, L);
    }
    const int c = cs.SLOT_COMP(slot, L);
    const int ne = cs.SLOT_NELEM(slot, L);
    const auto rec = [&](int v) { return cs.COMP_RECORD(v, c); };
    const double rm = (rin + (rin + rec(HC_RADIAL_DIM))) / 2.0;
    HELIX_ELEMENT_MATRIX(rm, alpha, rec(HC_AREA) * rec(HC_E), rec(HC_I_TORSION) * rec(HC_G),
                         rec(HC_I_RADIAL) * rec(HC_E), kind.helix_element_type, k3);
    for (std::size_t v = 0; v < 9; ++v) ke[v] = ke[v] + ne * k3[v];
    const int e = cs.LAYER_FIRST_ENTRY(L) + slot - 1;
    for (int v = 1; v <= 9; ++v) s.KHEL(v, e) = k3[static_cast<std::size_t>(v - 1)];
    if (cs.COMP_TYPE(c) == 2) {
      // Closed pipe elements: the end caps of their own pressures.
      const double ro = rec(HC_OUTER_DIAMETER) / 2.0;
      const double ri = ro - rec(HC_WALL_THICKNESS);
      s.Q0(s.IAXIAL) += ne * PI_R4 * (ri * ri * rec(HC_PRESSURE_INNER) - ro * ro * rec(HC_PRESSURE_OUTER));
    }
  }
  if (cs.LAYER_RING_FLAG(L) == 1) ke[0] += RING_RADIAL_STIFFNESS(cs.LAYER_GEOMETRY(LG_RING_STIFFNESS, L));
}

// Matrix and loads of one cylinder layer into KE (n by n) and Q0.
void cylinder_layer(int L, int n, std::span<double> ke) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  AxsySolution& s = AXSY_SOLUTION;
  const int k = s.MRDOF(L);
  const auto cyl = [&](int v) { return cs.CYLINDER_DATA(v, L); };
  const double ri = cyl(CY_INNER_RADIUS), ro = cyl(CY_OUTER_RADIUS);
  layer_kind(cs.LAYER_TYPE(L)).cylinder_matrix(L, ke);
  // Hydrostatic pressures, and the initial contact pressures when switched
  // on, on the radial dofs (positive outward).
  const double p1 = cs.LAYER_PRESSURE(1, L), p2 = cs.LAYER_PRESSURE(2, L);
  const double pc1 = cs.CYL_CONTACT_PRESSURE(1, L), pc2 = cs.CYL_CONTACT_PRESSURE(2, L);
  const bool contact = cs.CYL_CONTACT_PRESSURE_FLAG(L) == 1;
  if (n == 3) {
    s.Q0(k) += TWO_PI_R4 * (ri * p1 - ro * p2);
    if (contact) s.Q0(k) += TWO_PI_R4 * (ri * pc1 - ro * pc2);
  } else {
    s.Q0(k) += TWO_PI_R4 * ri * p1;
    s.Q0(k + 1) -= TWO_PI_R4 * ro * p2;
    if (contact) {
      s.Q0(k) += TWO_PI_R4 * ri * pc1;
      s.Q0(k + 1) -= TWO_PI_R4 * ro * pc2;
    }
  }
  // End cap of the closed pipe.
  s.Q0(s.IAXIAL) += PI_R4 * (ri * ri * p1 - ro * ro * p2);
}

// The 5 by 5 matrix of one contact element of slot SLOT of contact layer L.
void contact_element(int L, int slot, std::span<double> k5) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const double alpha = cs.LAYER_GEOMETRY(LG_LAY_ANGLE, L);
  const int c = cs.SLOT_COMP(slot, L);
  const auto rec = [&](int v) { return cs.COMP_RECORD(v, c); };
  const double d = rec(HC_RADIAL_DIM);
  const double rin = cs.SLOT_INNER_RADIUS(slot, L);
  const double rout = rin + d;
  if (cs.COMP_TYPE(c) == 6)
    HELIX_CONTACT_ELEMENT_ISO(rin, rout, rec(HC_EA), rec(HC_EI_TANGENTIAL), rec(HC_POISSON), alpha, k5);
  else
    HELIX_CONTACT_ELEMENT_ORTHO(rin, rout, d, rec(HC_E1), rec(HC_E23), rec(HC_NU12), rec(HC_NU23), rec(HC_GJ), alpha,
                                k5);
}

}  // namespace

void TORVEX3(int ILOAD, double TEFF, double TORQ, std::span<const int> IBC, int ITEST, int ISTIF, int IPLOT,
             int& ISTAT, int IPRINT) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  AxsySolution& s = AXSY_SOLUTION;
  const auto flag = [&](std::size_t k) { return k < IBC.size() ? IBC[k] : 0; };

  // No later analysis may use the store until this call has solved it.
  s.SYSTEM_BUILT = false;

  // The cross section must be one the solver can take; a refused one
  // leaves the arrays of an earlier system as they were.
  if (!cross_section_accepted(IPRINT, ISTAT)) return;
  const int nl = cs.NLAYER;
  const int ncontact = cs.NCONTACT_LAYER;

  // 2. Numbering: radial dofs from the inside out, the axial strain, the
  // twist, then the circumferential strains of the contact layers' slots.
  std::vector<int> mrdof(static_cast<std::size_t>(nl) + 1);
  int next = 1;
  for (int j = 1; j <= nl; ++j) {
    mrdof[static_cast<std::size_t>(j - 1)] = next;
    next += layer_kind(cs.LAYER_TYPE(j)).radial_unknowns;
  }
  const int nrad = next - 1;
  mrdof[static_cast<std::size_t>(nl)] = nrad;
  const int iaxial = nrad + 1;
  const int itors = nrad + 2;
  std::vector<int> mcdof(static_cast<std::size_t>(nl) + 1, 0);
  int ndof = itors;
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

  // 9. Bonded interfaces: between consecutive plies of one composite pipe.
  std::vector<int> bonded(static_cast<std::size_t>(nl), 0);
  for (int p = 1; p <= cs.NCOMPOSITE_PIPE; ++p)
    for (int k = cs.COMPOSITE_PIPE_PLIES(1, p); k <= cs.COMPOSITE_PIPE_PLIES(2, p) - 1; ++k)
      bonded[static_cast<std::size_t>(k - 1)] = 1;
  int ed = 0;
  for (int k = 1; k <= nl - 1; ++k) ed += bonded[static_cast<std::size_t>(k - 1)];
  const int me = nbc + ed;
  const int m = (nl - 1) + nbc + ncontact;

  // 4. The store, sized for this system and zeroed.
  AXSY_STORE_ALLOCATE(nl, ndof, m, AXSY_HELIX_ENTRY_ROOM());
  s.MCDOF.resize(static_cast<std::size_t>(nl) + 1, 0);
  s.KCON.resize(25, static_cast<std::size_t>(contact_entry_room()), 0.0);
  s.CCFORC.resize(static_cast<std::size_t>(std::max(1, ncontact)), 0.0);
  for (int j = 1; j <= nl + 1; ++j) {
    s.MRDOF(j) = mrdof[static_cast<std::size_t>(j - 1)];
    s.MCDOF(j) = mcdof[static_cast<std::size_t>(j - 1)];
  }
  s.NDOF = ndof;
  s.IAXIAL = iaxial;
  s.ITORS = itors;
  s.NRAD = nrad;
  s.MAXLDOF = maxldof;
  s.NBC = nbc;
  s.ME = me;
  s.M = m;

  // 5. A held direction carries no applied load.
  if (flag(1) == 1) TORQ = 0.0;
  if (flag(0) == 1) TEFF = 0.0;

  // 6. Every layer but the contact layers: its matrix and loads, assembled.
  std::array<double, 16> ke{};
  std::array<int, 4> dof{};
  for (int j = 1; j <= nl; ++j) {
    const LayerKindRow& kind = layer_kind(cs.LAYER_TYPE(j));
    if (kind.contact) continue;
    const int k = s.MRDOF(j);
    const int n = kind.local_dofs;
    ke.fill(0.0);
    if (kind.helix_layer)
      veduvil_layer(j, ke);
    else
      cylinder_layer(j, n, ke);
    // A layer whose data make its matrix or loads infinite or NaN would
    // poison the whole solution: stop here, naming the layer.
    if (!all_finite(std::span<const double>(ke.data(), static_cast<std::size_t>(n * n))) ||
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
    ASSEMBLE_ELEMENT(dof, n, ndof, ke, s.KSYS.span());
    s.NLDOF(j) = n;
    for (int a = 1; a <= n; ++a) s.LDOF(a, j) = dof[static_cast<std::size_t>(a - 1)];
    for (int v = 1; v <= n * n; ++v) s.KLAY(v, j) = ke[static_cast<std::size_t>(v - 1)];
  }

  // 7. The contact layers: one contact element matrix per slot, its
  // leading 4 by 4 block times the slot's element count, on the layer's
  // radial dofs, the axial and twist dofs and the slot's own dof.
  std::array<double, 25> k5{}, kscaled{};
  std::array<int, 5> cdof{};
  for (int c = 1; c <= ncontact; ++c) {
    const int L = cs.CONTACT_LAYER(c);
    cdof[0] = s.MRDOF(L);
    cdof[1] = s.MRDOF(L) + 1;
    cdof[2] = iaxial;
    cdof[3] = itors;
    for (int slot = 1; slot <= cs.LAYER_NSLOT(L); ++slot) {
      contact_element(L, slot, k5);
      if (!all_finite(k5)) {
        report(IPRINT,
               {"Layer number.....: " + number_text(L),
                "The stiffness matrix or the loads of the layer are not finite numbers"},
               ISTAT);
        return;
      }
      kscaled = k5;
      const int ne = cs.SLOT_NELEM(slot, L);
      if (ne >= 2) SCALE_BY_ELEMENT_COUNT(ne, kscaled);
      cdof[4] = s.MCDOF(L) + slot - 1;
      ASSEMBLE_ELEMENT(cdof, 5, ndof, kscaled, s.KSYS.span());
      const int e = cs.CONTACT_FIRST_ENTRY(L) + slot - 1;
      for (int v = 1; v <= 25; ++v) s.KCON(v, e) = k5[static_cast<std::size_t>(v - 1)];
    }
    s.NLDOF(L) = cs.LAYER_NSLOT(L) + 4;
  }

  // 8. Loads: the additional end-cap force; the total load vector adds the
  // applied tension and sets the applied torque.
  s.Q0(iaxial) += cs.ENDCAP_FORCE_ADD;
  std::vector<double> q(s.Q0.span().begin(), s.Q0.span().end());
  if (ILOAD == 1) {
    q[static_cast<std::size_t>(iaxial - 1)] += TEFF;
    q[static_cast<std::size_t>(itors - 1)] = TORQ;
  }
  if (!all_finite(s.KSYS.span()) || !all_finite(q)) {
    report(IPRINT, {"The system matrix or the load vector holds numbers that are not finite"}, ISTAT);
    return;
  }

  // 10. Constraint rows: held dofs; bonded interfaces (equalities); the
  // other interfaces, u(inner side of layer k + 1) - u(outer side of layer
  // k) >= 0; the locking rows of the contact layers.
  int row = 0;
  for (int r = 1; r <= nbc; ++r) s.A(++row, bcdof[static_cast<std::size_t>(r - 1)]) = 1.0;
  for (int pass = 1; pass <= 2; ++pass) {
    for (int k = 1; k <= nl - 1; ++k) {
      if ((bonded[static_cast<std::size_t>(k - 1)] == 1) != (pass == 1)) continue;
      const int o = AXSY_OUTER_RADIAL_DOF(k);
      ++row;
      s.A(row, o) = -1.0;
      s.A(row, o + 1) = 1.0;
    }
  }
  for (int c = 1; c <= ncontact; ++c) {
    const int L = cs.CONTACT_LAYER(c);
    const double rp = cs.LAYER_GEOMETRY(LG_PITCH_RADIUS, L);
    ++row;
    s.A(row, s.MRDOF(L)) = 1.0 / (2.0 * rp);
    s.A(row, s.MRDOF(L) + 1) = 1.0 / (2.0 * rp);
    for (int slot = 1; slot <= cs.LAYER_NSLOT(L); ++slot) s.A(row, s.MCDOF(L) + slot - 1) = -1.0;
    s.B(row) = (rp - cs.LAYER_GEOMETRY(LG_LOCKING_RADIUS, L)) / rp;
  }
  if (!all_finite(s.A.span()) || !all_finite(s.B.span())) {
    report(IPRINT, {"The constraint rows hold numbers that are not finite"}, ISTAT);
    return;
  }

  // 11. The quadratic program.
  const std::size_t nd = static_cast<std::size_t>(ndof);
  const int mnn = m + 2 * ndof;
  const int lwar = (3 * ndof * ndof) / 2 + 10 * ndof + 2 * m + 1;
  std::vector<double> d(nd), xl(nd, -AXSY_DOF_BOUND), xu(nd, AXSY_DOF_BOUND);
  std::vector<double> u(static_cast<std::size_t>(mnn), 0.0), war(static_cast<std::size_t>(lwar), 0.0);
  std::vector<int> iwar(nd, 0);
  for (std::size_t i = 0; i < nd; ++i) d[i] = -q[i];
  iwar[0] = 1;
  int ifail = 0;
  QL(m, me, m, ndof, ndof, mnn, s.KSYS.span(), d, s.A.span(), s.B.span(), xl, xu, s.X.span(), u, IPRINT, ifail,
     10, war, lwar, iwar, ndof);

  // 12. A failed solution ends the analysis; so does a cross section that
  // is a mechanism, whose solution QL leaves at a bound or out of
  // equilibrium.
  if (ifail != 0 || !all_finite(s.X.span()) ||
      !all_finite(std::span<const double>(u.data(), static_cast<std::size_t>(m)))) {
    report(IPRINT, {}, ISTAT);
    return;
  }
  if (!AXSY_RESTRAINED(q, flag(0) == 1, flag(1) == 1)) {
    report(IPRINT, {std::string(AXSY_MECHANISM_TEXT)}, ISTAT);
    return;
  }
  s.SYSTEM_BUILT = true;

  // Interface contact forces: the multiplier of each interface's own row.
  int nbonded = 0, nother = 0;
  for (int k = 1; k <= nl - 1; ++k) {
    const int r = bonded[static_cast<std::size_t>(k - 1)] == 1 ? nbc + ++nbonded : nbc + ed + ++nother;
    s.FCONT(k) = u[static_cast<std::size_t>(r - 1)];
  }
  s.FCONT(nl) = 0.0;
  if (ncontact > 0) CONTACT_LAYER_RING_FORCES(u, s.CCFORC.span());

  // Results.
  TORVEX3_RESULTS(ILOAD, TEFF, TORQ, IBC, ITEST, ISTIF, IPLOT, q, u, s.B.span(),
                  std::span<const std::string>(bclabel.data(), static_cast<std::size_t>(nbc)), IPRINT);
  ISTAT = 0;
}
