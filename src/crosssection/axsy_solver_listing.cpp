// axsy_solver_listing.cpp - the listing blocks both axisymmetric solvers
// write from the stored system (see axsy_solver_listing.h).
#include "crosssection/axsy_solver_listing.h"

#include <cstddef>
#include <vector>

#include "crosssection/axsy_solution.h"
#include "crosssection/axsy_store.h"
#include "crosssection/axsy_unknowns.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/layer_kinds.h"
#include "frame/listing_lines.h"
#include "numerics/matrix_helpers.h"
#include "runtime/runtime.h"

namespace {

// The N by N matrix K (by columns), one write of the edit list FMT per row
// or per column.
void matrix_lines(int unit, std::string_view fmt, std::span<const double> k, int n, AxsyMatrixLines lines) {
  // K is stored by columns, with element (a, b) at k[a + b n] for 0-based a and b, and must hold n
  // x n values. Columns mode writes each stored column straight from K as one record. Rows mode
  // first copies row a into a scratch vector; for example, with n = 3, row 1 is k[0], k[3], k[6].
  const auto nn = static_cast<std::size_t>(n);
  if (lines == AxsyMatrixLines::Columns) {
    for (std::size_t j = 0; j < nn; ++j) rt::write(unit, fmt, k.subspan(j * nn, nn));
    return;
  }
  std::vector<double> row(nn);
  for (std::size_t a = 0; a < nn; ++a) {
    for (std::size_t b = 0; b < nn; ++b) row[b] = k[a + b * nn];
    rt::write(unit, fmt, std::span<const double>(row));
  }
}

// Row I of a matrix with NCOL columns, in the edit list 20(3X,E10.4).
void matrix_row(int unit, const rt::Array2<double>& mat, int i, int ncol) {
  // Copies columns 1 .. ncol of row i of mat into one record. The same helper lists the rows of
  // both the system matrix and the constraint matrix.
  std::vector<double> row(static_cast<std::size_t>(ncol));
  for (int c = 1; c <= ncol; ++c) row[static_cast<std::size_t>(c - 1)] = mat(i, c);
  rt::write(unit, "(20(3X,E10.4))", std::span<const double>(row));
}

// A line of a vector: NAME, the index I and VALUE.
void vector_line(int unit, const char* name, int i, const char* label, double value) {
  rt::write(unit, "(3X,A,3X,I4,3X,A,3X,E12.6)", name, i, label, value);
}

// The room a layer matrix of the stored system and its dof list need.
struct LayerRoom {
  std::vector<double> k;
  std::vector<int> dof;
  LayerRoom() {
    // Sized from AXSY_LAYER_ROOM(): room x room values for the matrix and room dof numbers. One
    // LayerRoom is therefore reused from layer to layer by AXSY_LAYER_MATRIX.
    const auto room = static_cast<std::size_t>(AXSY_LAYER_ROOM());
    k.resize(room * room);
    dof.resize(room);
  }
};

// The element matrices of the slots of layer T: each slot's caption with
// its entry number and element count, then the matrix of one element (5 by
// 5 contact element or 3 by 3 helix element).
void slot_matrices(int unit, int t, AxsyMatrixLines lines) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const AxsySolution& s = AXSY_SOLUTION;
  const bool contact = layer_kind(cs.LAYER_TYPE(t)).contact;
  for (int slot = 1; slot <= cs.LAYER_NSLOT(t); ++slot) {
    // Entry numbers run on from the layer's first entry: with a first contact entry of 4, slot 2
    // reads column 5 of KCON. A contact slot's matrix is the 25 values of its KCON column read as
    // 5 by 5, a helix slot's the 9 values of its KHEL column read as 3 by 3, both taken from the
    // column's first element.
    const int e = (contact ? cs.CONTACT_FIRST_ENTRY(t) : cs.LAYER_FIRST_ENTRY(t)) + slot - 1;
    rt::write_list(unit, " helix element no =", slot, " iaht=", e, "  ne=", cs.SLOT_NELEM(slot, t));
    if (contact)
      matrix_lines(unit, "(5(3X,E12.6))", std::span<const double>(&s.KCON(1, e), 25), 5, lines);
    else
      matrix_lines(unit, "(5(3X,E12.6))", std::span<const double>(&s.KHEL(1, e), 9), 3, lines);
  }
}

}  // namespace

AxsyLayerForces AXSY_LAYER_FORCES() {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const AxsySolution& s = AXSY_SOLUTION;
  const auto n = static_cast<std::size_t>(cs.NLAYER);
  AxsyLayerForces F;
  // Each vector gets one zero entry per layer. has_circ is set to 1 only for contact layers below,
  // so AXSY_REACTION_TABLE widens its table exactly when the section has one.
  F.axial.assign(n, 0.0);
  F.torsion.assign(n, 0.0);
  F.radial.assign(n, 0.0);
  F.circ.assign(n, 0.0);
  F.has_circ.assign(n, 0);
  LayerRoom room;
  // x and f are sized for the largest layer; only their first nd entries are used for each layer.
  std::vector<double> x(room.dof.size()), f(room.dof.size());
  for (int L = 1; L <= cs.NLAYER; ++L) {
    // For each layer, the code takes its matrix and dof list and gathers the layer's displacements
    // from the stored solution through that list. It then forms f = K x, the forces at the layer's
    // own unknowns.
    const int nd = AXSY_LAYER_MATRIX(L, room.k, room.dof);
    for (int a = 1; a <= nd; ++a) x[static_cast<std::size_t>(a - 1)] = s.X(room.dof[static_cast<std::size_t>(a - 1)]);
    MATRIX_PRODUCT_R8(room.k, x, f, nd, nd, 1);
    const auto j = static_cast<std::size_t>(L - 1);
    const std::size_t ia = nd == 3 ? 1 : 2;  // the axial unknown follows the radial ones
    // With three unknowns there is one radial force, then axial and rotation. With four or more,
    // inner and outer radial are added into one radial force and axial and rotation follow.
    // Entries from the 5th on are summed only for a contact layer. For example, with nd = 6:
    // radial f1 + f2, axial f3, torsion f4, circumferential f5 + f6 (1-based).
    F.radial[j] = nd == 3 ? f[0] : f[0] + f[1];
    F.axial[j] = f[ia];
    F.torsion[j] = f[ia + 1];
    if (layer_kind(cs.LAYER_TYPE(L)).contact) {
      // The reactions at the slots' circumferential strains, summed: minus
      // the multiplier of the locking row, whose weights add up to 1.
      double circ = 0.0;
      for (int a = 5; a <= nd; ++a) circ += f[static_cast<std::size_t>(a - 1)];
      F.circ[j] = circ;
      F.has_circ[j] = 1;
    }
  }
  return F;
}

AxsyLayerCounts AXSY_LAYER_COUNTS() {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  AxsyLayerCounts counts;
  // cylinders records only whether any layer is a cylinder; helix counts the helix layers.
  for (int j = 1; j <= cs.NLAYER; ++j) {
    const LayerKindRow& kind = layer_kind(cs.LAYER_TYPE(j));
    if (kind.cylinder) counts.cylinders = true;
    if (kind.helix_layer) ++counts.helix;
  }
  return counts;
}

void AXSY_RESULTS_HEADING(int unit, std::string_view SOLVER_LINE) {
  // The shared banner comes first, then the caller's solver line and three fixed notes on the
  // result system.
  AXSY_MAIN_RESULTS_BANNER(unit);
  empty_lines(unit, 1);
  rt::write(unit, "(5X,A)", SOLVER_LINE);
  empty_lines(unit, 2);
  rt::write(unit, "(5X,A)", "Results given in global cross sectional coordinate system");
  rt::write(unit, "(5X,A)", "Contact force given per unit lenght along cross-section");
  rt::write(unit, "(5X,A)", "Possible initial contact pressure not included");
  empty_lines(unit, 1);
}

void AXSY_LOADS_AND_DISPLACEMENTS(int unit, std::span<const double> Q) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const AxsySolution& s = AXSY_SOLUTION;
  const auto q = [&](int i) { return Q[static_cast<std::size_t>(i - 1)]; };
  empty_lines(unit, 2);
  rt::write(unit, "(5X,A)", "Resulting loads and displacements");
  rt::write(unit, "(5X,A)", "---------------------------------");
  empty_lines(unit, 1);
  rt::write(unit, "(5X,A6,5X,A20,5(5X,A12))", "Layer ", "Layer type         ", "Radial      ", "Radial     ");
  rt::write(unit, "(5X,A6,5X,A20,5(5X,A12))", "number", std::string(19, ' '), "displacement", "load       ");
  blank_line(unit);
  for (int j = 1; j <= cs.NLAYER; ++j) {
    // A layer with one radial dof has inner == outer and gets one line. A two-radial layer gets a
    // second, unnumbered line for its outer dof. Q must cover every radial dof, indexed 1-based
    // like X.
    const int inner = AXSY_INNER_RADIAL_DOF(j), outer = AXSY_OUTER_RADIAL_DOF(j);
    rt::write(unit, "(6X,I4,6X,A20,5(5X,E12.6))", j, AXSY_LAYER_TYPE_NAME(cs.LAYER_TYPE(j)), s.X(inner), q(inner));
    if (outer != inner) rt::write(unit, "(36X,2(5X,E12.6))", s.X(outer), q(outer));
  }
}

void AXSY_BOUNDARY_REACTIONS(int unit, std::span<const std::string> BCLABEL, std::span<const double> U) {
  const int nbc = AXSY_SOLUTION.NBC;
  // Nothing is written, not even the blank lines, when no dof is fixed. The first NBC multipliers
  // belong to the boundary rows 1 .. NBC of A, so U(k) is the reaction of BCLABEL(k); both need
  // NBC entries.
  if (nbc < 1) return;
  empty_lines(unit, 3);
  for (int k = 1; k <= nbc; ++k)
    rt::write(unit, "(5X,A30,E12.6)", BCLABEL[static_cast<std::size_t>(k - 1)], U[static_cast<std::size_t>(k - 1)]);
}

void AXSY_TEST_PRINTOUT(int unit, const AxsyPrintoutForm& FORM, std::span<const double> Q,
                        std::span<const double> U) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const AxsySolution& s = AXSY_SOLUTION;
  const int nl = cs.NLAYER;
  LayerRoom room;

  // Title and solver.
  empty_lines(unit, 2);
  rt::write(unit, "(5X,A)", "------------------------------------------------------");
  rt::write(unit, "(5X,A)", "--- AXIS-SYMMETRICAL ANALYSIS : Test printout --------");
  rt::write(unit, "(5X,A)", "------------------------------------------------------");
  empty_lines(unit, 2);
  rt::write(unit, "(5X,A)", FORM.solver_line);
  empty_lines(unit, 1);

  // Layer matrices, with the element matrices of their slots.
  for (int t = 1; t <= nl; ++t) {
    const int type = cs.LAYER_TYPE(t);
    const LayerKindRow& kind = layer_kind(type);
    rt::write_list(unit, "--------- Layer Stiffness matrix ----------");
    rt::write_list(unit, " layer number:", t);
    rt::write(unit, "(5X,A)", AXSY_LAYER_TYPE_NAME(type));
    const int n = AXSY_LAYER_MATRIX(t, room.k, room.dof);
    // The dof list ("MEFA") is printed only when the form asks for contact layers and this layer
    // is one.
    if (FORM.contact_layers && kind.contact)
      rt::write_list(unit, "MEFA : ", std::span<const int>(room.dof.data(), static_cast<std::size_t>(n)));
    matrix_lines(unit, "(15(3X,E12.6))", room.k, n, FORM.lines);
    // Helix layers add the one-element matrices of each of their slots after the layer matrix.
    if (kind.helix_layer) slot_matrices(unit, t, FORM.lines);
  }

  // The system, the numbering, the constraints and the solution.
  blank_line(unit);
  rt::write_list(unit, "------------System Stiffness matrix -------------");
  for (int i = 1; i <= s.NDOF; ++i) matrix_row(unit, s.KSYS, i, s.NDOF);
  blank_line(unit);
  rt::write_list(unit, "------------ Load vector ------------------------");
  for (int i = 1; i <= s.NDOF; ++i) vector_line(unit, "idof=", i, " Q(idof)= ", Q[static_cast<std::size_t>(i - 1)]);
  blank_line(unit);
  rt::write_list(unit, "------------ Array MRDOF  -----------------------");
  for (int i = 1; i <= nl; ++i) rt::write(unit, "(3X,A,3X,I4,3X,A,3X,I4)", "ilay=", i, " mrdof(ilay)= ", s.MRDOF(i));
  if (FORM.contact_layers) {
    blank_line(unit);
    rt::write_list(unit, "------------ Array MCDOF  -----------------------");
    for (int i = 1; i <= nl; ++i)
      rt::write(unit, "(3X,A,3X,I4,3X,A,3X,I4)", "ilay=", i, " mcdof(ilay)= ", s.MCDOF(i));
  }
  blank_line(unit);
  rt::write_list(unit, "------------ Constraint matrix A ----------------");
  for (int r = 1; r <= s.M; ++r) matrix_row(unit, s.A, r, s.NDOF);
  if (FORM.constants) {
    blank_line(unit);
    rt::write_list(unit, "------------ Constraint vector B----------------");
    // The constants come from FORM.B, not from the stored B, and FORM.B needs M entries.
    for (int r = 1; r <= s.M; ++r) rt::write(unit, "(20(3X,E10.4))", FORM.B[static_cast<std::size_t>(r - 1)]);
  }
  blank_line(unit);
  rt::write_list(unit, "------- Displacement vector (result)------------");
  for (int i = 1; i <= s.NDOF; ++i) vector_line(unit, "idof=", i, " X(idof)= ", s.X(i));
  blank_line(unit);
  rt::write_list(unit, "------- Lagrange multipliers (result)------------");
  // U holds one multiplier per constraint row, M in all, in the row order of A.
  for (int r = 1; r <= s.M; ++r) vector_line(unit, "icon=", r, " U(icon)= ", U[static_cast<std::size_t>(r - 1)]);
  empty_lines(unit, 3);
}

void AXSY_LAYER_STIFFNESS_LISTING(int unit, AxsyMatrixLines LINES) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  LayerRoom room;
  const std::string dashes(50, '-');
  empty_lines(unit, 2);
  rt::write(unit, "(5X,A)", "----------------------------------------------------------");
  rt::write(unit, "(5X,A)", "-- AXIS-SYMMETRICAL ANALYSIS : Layer stiffness matrices --");
  rt::write(unit, "(5X,A)", "----------------------------------------------------------");
  empty_lines(unit, 2);
  for (int t = 1; t <= cs.NLAYER; ++t) {
    const int n = AXSY_LAYER_MATRIX(t, room.k, room.dof);
    empty_lines(unit, 1);
    rt::write(unit, "(5X,A)", dashes);
    rt::write(unit, "(5X,A,I3)", "Layer number...........: ", t);
    rt::write(unit, "(5X,A,A)", "Layer type.............: ", rt::trim(AXSY_LAYER_TYPE_NAME(cs.LAYER_TYPE(t))));
    rt::write(unit, "(5X,A)", dashes);
    empty_lines(unit, 1);
    blank_line(unit);
    // The labels follow the matrix order: three dofs for a one-radial layer, four for an
    // inner/outer one, and from the 5th on the circumferential strains of a contact layer.
    if (n == 3) {
      rt::write(unit, "(5X,A)", "dof no 1 ..............: radial displacement");
      rt::write(unit, "(5X,A)", "dof no 2 ..............: axial  displacement");
      rt::write(unit, "(5X,A)", "dof no 3 ..............: rotation ");
    } else {
      rt::write(unit, "(5X,A)", "dof no 1 ..............: radial displacement, inner side");
      rt::write(unit, "(5X,A)", "dof no 2 ..............: radial displacement, outer side");
      rt::write(unit, "(5X,A)", "dof no 3 ..............: axial  displacement");
      rt::write(unit, "(5X,A)", "dof no 4 ..............: rotation ");
      if (n > 4) rt::write(unit, "(5X,A)", "dof >= 5 ..............: circumferential strain ");
    }
    blank_line(unit);
    matrix_lines(unit, "(2X,25(3X,E12.6))", room.k, n, LINES);
  }
}
