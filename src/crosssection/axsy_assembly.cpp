// axsy_assembly.cpp - the assembly of the axisymmetric system shared by the
// two axisymmetric solvers (see axsy_assembly.h).
#include "crosssection/axsy_assembly.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "crosssection/assembly_helpers.h"
#include "crosssection/axsy_solution.h"
#include "crosssection/axsy_store.h"
#include "crosssection/axsy_unknowns.h"
#include "crosssection/component_kinds.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/helix_stiffness.h"
#include "crosssection/layer_kinds.h"
#include "frame/words.h"
#include "numerics/array_helpers.h"
#include "numerics/pi_constants.h"
#include "numerics/ql_solver.h"
#include "runtime/runtime.h"

// INT_TO_TEXT writes into the 12-character buffer and sets n to the count of characters written;
// only those are kept.
std::string axsy_number_text(int value) {
  std::string text(12, ' ');
  int n = 0;
  INT_TO_TEXT(value, text, n);
  return text.substr(0, static_cast<std::size_t>(n));
}

// header_, ibc_ and istat_ refer to the caller's storage, so HEADER, IBC and ISTAT must outlive
// the assembly.
AxsyAssembly::AxsyAssembly(std::string_view HEADER, std::span<const int> IBC, int IPRINT, int& ISTAT)
    : header_(HEADER), ibc_(IBC), iprint_(IPRINT), istat_(ISTAT) {
  AXSY_SOLUTION.SYSTEM_BUILT = false;
}

int AxsyAssembly::flag(std::size_t K) const { return K < ibc_.size() ? ibc_[K] : 0; }

void AxsyAssembly::report(std::initializer_list<std::string> LINES, int LAYER, int MAIN_LINE) const {
  rt::write(iprint_, "(/5X,A)", header_);
  for (const std::string& line : LINES) rt::write(iprint_, "(5X,A)", line);
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  // Only a layer number in 1 .. MAX_LAYERS has a data line to name; any other gives 0.
  const int layer_line = LAYER >= 1 && LAYER <= MAX_LAYERS ? cs.LAYER_LINE(LAYER) : 0;
  CROSS_SECTION_INPUT_LINES(iprint_, "The cross section and its loads come from:", {layer_line}, {MAIN_LINE});
  istat_ = -1;
}

bool AxsyAssembly::layers_accepted(const AxsyLayerTest& OWN) const {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const int nl = cs.NLAYER;
  if (nl < 1) {
    report({"The cross section has no layers"});
    return false;
  }
  if (nl > MAX_LAYERS) {
    report({"The cross section has more than " + axsy_number_text(MAX_LAYERS) + " layers"});
    return false;
  }
  // Layers are checked in order and the first failing one ends the check, with its report.
  for (int L = 1; L <= nl; ++L) {
    const int type = cs.LAYER_TYPE(L);
    const LayerKindRow& kind = layer_kind(type);
    const std::string layer = "Layer " + axsy_number_text(L);
    if (kind.kind == LayerKind::None) {
      report({layer + " has the unknown layer type code " + axsy_number_text(type)}, L);
      return false;
    }
    if (!OWN(L, kind, layer)) return false;
  }
  return true;
}

bool AxsyAssembly::helix_slots_accepted(int L, const std::string& LAYER) const {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const bool contact = layer_kind(cs.LAYER_TYPE(L)).contact;
  const int nslot = cs.LAYER_NSLOT(L);
  // Contact layers number their entries in the contact store, other helix layers in the layer
  // store; either number must be at least 1.
  const bool numbered = contact ? cs.CONTACT_FIRST_ENTRY(L) >= 1 : cs.LAYER_FIRST_ENTRY(L) >= 1;
  bool ok = nslot >= 1 && nslot <= MAX_SLOTS && numbered;
  for (int s = 1; ok && s <= nslot; ++s) {
    const int c = cs.SLOT_COMP(s, L);
    // The loop condition stops at the first bad slot; a component number must lie within both
    // NCOMP and MAX_COMPONENTS.
    ok = c >= 1 && c <= std::min(cs.NCOMP, MAX_COMPONENTS) && (!contact || component_kind(cs.COMP_TYPE(c)).contact);
  }
  if (ok) return true;
  report({contact ? LAYER + " has a component slot without a valid helix contact element"
                  : LAYER + " has a component slot without a valid helix component"},
         L);
  return false;
}

// Example: three layers with 2, 1 and 2 radial unknowns give mrdof = 1, 3, 4 and next = 6;
// AfterSpareDof then gives nrad 6, iaxial 7, itors 8, and AfterLastRadial gives 5, 6, 7.
void AxsyAssembly::number_dofs(AxsyAxialDof AXIAL) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const int nl = cs.NLAYER;
  mrdof.assign(static_cast<std::size_t>(nl) + 1, 0);
  int next = 1;
  for (int j = 1; j <= nl; ++j) {
    mrdof[static_cast<std::size_t>(j - 1)] = next;
    next += layer_kind(cs.LAYER_TYPE(j)).radial_unknowns;
  }
  nrad = AXIAL == AxsyAxialDof::AfterSpareDof ? next : next - 1;
  // The extra entry mrdof[NL] holds nrad, so a layer's radial dofs run from mrdof[j - 1] to below
  // mrdof[j].
  mrdof[static_cast<std::size_t>(nl)] = nrad;
  iaxial = nrad + 1;
  itors = nrad + 2;
  nnumbered = nrad + 2;
}

void AxsyAssembly::boundary_rows() {
  nbc = 0;
  // bcdof and bclabel hold three entries, one per possible held dof.
  const auto hold = [&](int dof, const char* label) {
    bcdof[static_cast<std::size_t>(nbc)] = dof;
    bclabel[static_cast<std::size_t>(nbc++)] = rt::fit(label, 30);
  };
  // The order twist, axial, inner radial fixes the row order of the boundary rows in A and of
  // their labels.
  if (flag(1) == 1) hold(itors, "Torsional reaction moment..: ");
  if (flag(0) == 1) hold(iaxial, "Axial reaction force ......: ");
  if (flag(2) == 1 && layer_kind(CROSS_SECTION_MODEL.LAYER_TYPE(1)).inner_radial_held)
    hold(mrdof.front(), "Inner layer reaction force.: ");
}

// Copies the numbering and row counts made by number_dofs and boundary_rows, so it must come after
// both.
void AxsyAssembly::allocate_store(int NDOF, int ME, int M) const {
  const int nl = CROSS_SECTION_MODEL.NLAYER;
  AxsySolution& s = AXSY_SOLUTION;
  AXSY_STORE_ALLOCATE(nl, NDOF, M, AXSY_HELIX_ENTRY_ROOM());
  for (int j = 1; j <= nl + 1; ++j) s.MRDOF(j) = mrdof[static_cast<std::size_t>(j - 1)];
  s.NDOF = NDOF;
  s.IAXIAL = iaxial;
  s.ITORS = itors;
  s.NRAD = nrad;
  s.NBC = nbc;
  s.ME = ME;
  s.M = M;
}

void AxsyAssembly::drop_held_loads(double& TEFF, double& TORQ) const {
  if (flag(1) == 1) TORQ = 0.0;
  if (flag(0) == 1) TEFF = 0.0;
}

// Tendon, beam, pitch and ring-stiffness layers: the matrix of one element
// per slot (kept in KHEL) times the slot's element count, summed into the
// layer's 3 by 3 matrix KE; the end caps of closed pipe elements into Q0.
void AxsyAssembly::helix_layer(int L, std::span<double> KE) const {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  AxsySolution& s = AXSY_SOLUTION;
  const LayerKindRow& kind = layer_kind(cs.LAYER_TYPE(L));
  std::array<double, 9> k3{};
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
    const double rm = (rin + (rin + rec(HC_RADIAL_DIM))) * 0.5;
    HELIX_ELEMENT_MATRIX(rm, alpha, rec(HC_AREA) * rec(HC_E), rec(HC_I_TORSION) * rec(HC_G),
                         rec(HC_I_RADIAL) * rec(HC_E), kind.helix_element_type, k3);
    // Accumulates into KE, so the caller must zero KE first; only the first 9 entries (3 by 3) are
    // used.
    for (std::size_t v = 0; v < 9; ++v) KE[v] = KE[v] + ne * k3[v];
    const int e = cs.LAYER_FIRST_ENTRY(L) + slot - 1;
    // KHEL keeps the single-element matrix, before it is scaled by the element count.
    for (int v = 1; v <= 9; ++v) s.KHEL(v, e) = k3[static_cast<std::size_t>(v - 1)];
    if (component_kind(cs.COMP_TYPE(c)).closed_pipe) {
      // Closed pipe elements: the end caps of their own pressures.
      const double ro = 0.5 * rec(HC_OUTER_DIAMETER);
      const double ri = ro - rec(HC_WALL_THICKNESS);
      // Reads s.IAXIAL, so the store must already be allocated; the net end-cap force is the inner
      // pressure on ri squared minus the outer pressure on ro squared, times ne.
      s.Q0(s.IAXIAL) += ne * PI_R4 * (ri * ri * rec(HC_PRESSURE_INNER) - ro * ro * rec(HC_PRESSURE_OUTER));
    }
  }
}

// Cylinder layers: the matrix of the layer kind's builder into KE;
// the hydrostatic pressures, and the initial contact pressures when switched
// on, on the radial dofs (positive outward) and the end cap of the closed
// pipe into Q0.
void AxsyAssembly::cylinder_layer(int L, AxsyLoadProducts ORDER, std::span<double> KE) const {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  AxsySolution& s = AXSY_SOLUTION;
  const int inner = AXSY_INNER_RADIAL_DOF(L), outer = AXSY_OUTER_RADIAL_DOF(L);
  const double ri = cs.CYLINDER_DATA(CY_INNER_RADIUS, L), ro = cs.CYLINDER_DATA(CY_OUTER_RADIUS, L);
  layer_kind(cs.LAYER_TYPE(L)).cylinder_matrix(L, KE);
  const bool pressure_first = ORDER == AxsyLoadProducts::PressureFirst;
  // 2 pi p r and pi p r r with the factors in the solver's order.
  const auto ring = [&](double p, double r) { return pressure_first ? TWO_PI_R4 * p * r : TWO_PI_R4 * r * p; };
  const auto cap = [&](double p, double r) { return pressure_first ? p * r * r : r * r * p; };
  const double p1 = cs.LAYER_PRESSURE(1, L), p2 = cs.LAYER_PRESSURE(2, L);
  const double pc1 = cs.CYL_CONTACT_PRESSURE(1, L), pc2 = cs.CYL_CONTACT_PRESSURE(2, L);
  const bool contact = cs.CYL_CONTACT_PRESSURE_FLAG(L) == 1;
  // A layer with one radial dof takes the net of the inner and outer pressure rings on that single
  // dof.
  if (inner == outer) {
    s.Q0(inner) += TWO_PI_R4 * (p1 * ri - p2 * ro);
    if (contact) s.Q0(inner) += TWO_PI_R4 * (pc1 * ri - pc2 * ro);
  } else {
    // The inner pressure pushes the inner surface outward (+); the outer pressure pushes the outer
    // surface inward (-).
    s.Q0(inner) += ring(p1, ri);
    s.Q0(outer) -= ring(p2, ro);
    if (contact) {
      s.Q0(inner) += ring(pc1, ri);
      s.Q0(outer) -= ring(pc2, ro);
    }
  }
  // End cap of the closed pipe.
  s.Q0(s.IAXIAL) += PI_R4 * (cap(p1, ri) - cap(p2, ro));
}

void AxsyAssembly::report_layer_not_finite(int L) const {
  report({"Layer number.....: " + axsy_number_text(L),
          "The stiffness matrix or the loads of the layer are not finite numbers"},
         L);
}

bool AxsyAssembly::assemble_layers(AxsyLoadProducts ORDER, const AxsyHelixTerms& OWN) const {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  AxsySolution& s = AXSY_SOLUTION;
  std::array<double, 16> ke{};
  std::array<int, 4> dof{};
  for (int j = 1; j <= cs.NLAYER; ++j) {
    const LayerKindRow& kind = layer_kind(cs.LAYER_TYPE(j));
    // Contact layers get no matrix here; CONTACT_LAYER_STIFFNESS rebuilds theirs from KCON.
    if (kind.contact) continue;
    // A layer's matrix and dof list hold at most 4 unknowns.
    const int n = AXSY_LAYER_DOFS(j, dof);
    ke.fill(0.0);
    if (kind.helix_layer) {
      helix_layer(j, ke);
      // The solver's own terms see KE after the slot matrices are summed.
      if (OWN) OWN(j, ke);
    } else {
      cylinder_layer(j, ORDER, ke);
    }
    // A layer whose data make its matrix or loads infinite or NaN would
    // poison the whole solution: stop here, naming the layer.
    if (!all_finite(std::span<const double>(ke.data(), static_cast<std::size_t>(n * n))) ||
        !std::isfinite(s.Q0(AXSY_INNER_RADIAL_DOF(j))) || !std::isfinite(s.Q0(AXSY_OUTER_RADIAL_DOF(j))) ||
        !std::isfinite(s.Q0(s.IAXIAL))) {
      report_layer_not_finite(j);
      return false;
    }
    // Leading dimension NDOF: KSYS is the full NDOF by NDOF system matrix.
    ASSEMBLE_ELEMENT(dof, n, s.NDOF, ke, s.KSYS.span());
    s.NLDOF(j) = n;
    for (int a = 1; a <= n; ++a) s.LDOF(a, j) = dof[static_cast<std::size_t>(a - 1)];
    for (int v = 1; v <= n * n; ++v) s.KLAY(v, j) = ke[static_cast<std::size_t>(v - 1)];
  }
  return true;
}

bool AxsyAssembly::solved_loads(int ILOAD, double TEFF, double TORQ) {
  AxsySolution& s = AXSY_SOLUTION;
  // The end-cap force goes into the stored Q0 itself, so both Q0 and q carry it.
  s.Q0(iaxial) += CROSS_SECTION_MODEL.ENDCAP_FORCE_ADD;
  q.assign(s.Q0.span().begin(), s.Q0.span().end());
  if (ILOAD == 1) {
    q[static_cast<std::size_t>(iaxial - 1)] += TEFF;
    // TEFF adds to the pressure end-cap load already at IAXIAL; TORQ replaces the twist entry.
    q[static_cast<std::size_t>(itors - 1)] = TORQ;
  }
  if (!all_finite(s.KSYS.span()) || !all_finite(q)) {
    report({"The system matrix or the load vector holds numbers that are not finite"});
    return false;
  }
  return true;
}

namespace {

bool bonded_interface(std::span<const int> bonded, int k) {
  const auto i = static_cast<std::size_t>(k - 1);
  // Positions beyond BONDED count as not bonded, so an empty BONDED makes every interface a
  // non-bonded row.
  return i < bonded.size() && bonded[i] == 1;
}

}  // namespace

int AxsyAssembly::interface_rows(std::span<const int> BONDED) const {
  AxsySolution& s = AXSY_SOLUTION;
  const int nl = CROSS_SECTION_MODEL.NLAYER;
  int row = 0;
  for (int r = 1; r <= nbc; ++r) s.A(++row, bcdof[static_cast<std::size_t>(r - 1)]) = 1.0;
  // Pass 1 writes the bonded interfaces, pass 2 the others; e.g. NL = 4 with BONDED = {0, 1, 0}
  // gives interface 2, then 1, then 3.
  for (int pass = 1; pass <= 2; ++pass) {
    for (int k = 1; k <= nl - 1; ++k) {
      if (bonded_interface(BONDED, k) != (pass == 1)) continue;
      ++row;
      s.A(row, AXSY_OUTER_RADIAL_DOF(k)) = -1.0;
      s.A(row, AXSY_INNER_RADIAL_DOF(k + 1)) = 1.0;
    }
  }
  return row;
}

bool AxsyAssembly::solve() {
  AxsySolution& s = AXSY_SOLUTION;
  const int ndof = s.NDOF, m = s.M;
  const std::size_t nd = static_cast<std::size_t>(ndof);
  // One multiplier per constraint row plus one per lower and one per upper bound of each dof.
  const int mnn = m + 2 * ndof;
  const int lwar = (3 * ndof * ndof) / 2 + 10 * ndof + 2 * m + 1;
  std::vector<double> d(nd), xl(nd), xu(nd);
  AXSY_DOF_BOUNDS(q, xu);
  // The dof bounds are symmetric: lower = -upper.
  for (std::size_t i = 0; i < nd; ++i) xl[i] = -xu[i];
  std::vector<double> war(static_cast<std::size_t>(lwar), 0.0);
  std::vector<int> iwar(nd, 0);
  u.assign(static_cast<std::size_t>(mnn), 0.0);
  // QL minimises 0.5 x'Cx + d'x, so d = -q makes the minimum the solution of KSYS x = q.
  for (std::size_t i = 0; i < nd; ++i) d[i] = -q[i];
  iwar[0] = 1;
  int ifail = 0;
  QL(m, s.ME, m, ndof, ndof, mnn, s.KSYS.span(), d, s.A.span(), s.B.span(), xl, xu, s.X.span(), u, iprint_, ifail,
     10, war, lwar, iwar, ndof);

  // A failed solution ends the analysis; so does a cross section that is a
  // mechanism: one that QL finds without stiffness along its solution
  // (IFAIL 7, the artificial bounds lying beyond where the shifted
  // iteration stops it), or whose solution lies at a bound or out of
  // equilibrium.
  if (ifail == QL_NO_MINIMUM) {
    report({std::string(AXSY_MECHANISM_TEXT)});
    return false;
  }
  if (ifail != 0) {
    report({"No solution of the axisymmetric system found by QL", "QL error code....: " + axsy_number_text(ifail)});
    return false;
  }
  // Only the first M multipliers, those of the constraint rows, are tested here.
  if (!all_finite(s.X.span()) || !all_finite(std::span<const double>(u.data(), static_cast<std::size_t>(m)))) {
    report({"The solution of the axisymmetric system holds numbers that are not finite"});
    return false;
  }
  if (!AXSY_RESTRAINED(q, xu, flag(0) == 1, flag(1) == 1)) {
    report({std::string(AXSY_MECHANISM_TEXT)});
    return false;
  }
  // Set only after every check passed; the constructor cleared it.
  s.SYSTEM_BUILT = true;
  return true;
}

void AxsyAssembly::interface_forces(std::span<const int> BONDED) const {
  AxsySolution& s = AXSY_SOLUTION;
  const int nl = CROSS_SECTION_MODEL.NLAYER;
  int ed = 0;
  // ed counts the bonded interfaces, whose rows come first after the NBC boundary rows.
  for (int k = 1; k <= nl - 1; ++k) ed += bonded_interface(BONDED, k) ? 1 : 0;
  int nbonded = 0, nother = 0;
  for (int k = 1; k <= nl - 1; ++k) {
    // Follows interface_rows' order; with NBC = 2 and BONDED = {0, 1, 0}, interface 1 reads row 4,
    // interface 2 row 3 and interface 3 row 5.
    const int r = bonded_interface(BONDED, k) ? nbc + ++nbonded : nbc + ed + ++nother;
    s.FCONT(k) = u[static_cast<std::size_t>(r - 1)];
  }
  // The outermost layer has no outer interface.
  s.FCONT(nl) = 0.0;
}

std::span<const std::string> AxsyAssembly::boundary_labels() const {
  // A view into bclabel; it stays valid only while this assembly lives.
  return {bclabel.data(), static_cast<std::size_t>(nbc)};
}
