// extended_solver_printout.cpp - the test printout and the layer stiffness
// listing of TORVEX3 (see extended_solver_printout.h).
#include "crosssection/extended_solver_printout.h"

#include <cstddef>
#include <string>
#include <vector>

#include "crosssection/axsy_result_tables.h"
#include "crosssection/axsy_solution.h"
#include "crosssection/axsy_store.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/extended_solver_layers.h"
#include "crosssection/helix_stiffness.h"
#include "crosssection/layer_kinds.h"
#include "frame/listing_lines.h"
#include "numerics/matrix_helpers.h"
#include "runtime/runtime.h"

namespace {

// The N columns of an N by N matrix K (by columns), one column per write of
// the edit list FMT.
void matrix_columns(int unit, std::string_view fmt, std::span<const double> k, int n) {
  const auto nn = static_cast<std::size_t>(n);
  for (std::size_t j = 0; j < nn; ++j) rt::write(unit, fmt, k.subspan(j * nn, nn));
}

// Row I of a matrix with NCOL columns, in the edit list 20(3X,E10.4).
void matrix_row(int unit, const rt::Array2<double>& mat, int i, int ncol) {
  std::vector<double> row(static_cast<std::size_t>(ncol));
  for (int c = 1; c <= ncol; ++c) row[static_cast<std::size_t>(c - 1)] = mat(i, c);
  rt::write(unit, "(20(3X,E10.4))", std::span<const double>(row));
}

void ring_stiffness_block(int unit, int t, std::span<double> k, std::span<int> dof) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const AxsySolution& s = AXSY_SOLUTION;
  const int n = AXSY_LAYER_MATRIX(t, k, dof);
  const double ring = cs.LAYER_GEOMETRY(LG_RING_STIFFNESS, t);
  const double kr = RING_RADIAL_STIFFNESS(ring);
  std::vector<double> x(static_cast<std::size_t>(n)), f(static_cast<std::size_t>(n));
  for (int a = 1; a <= n; ++a) x[static_cast<std::size_t>(a - 1)] = s.X(dof[static_cast<std::size_t>(a - 1)]);
  MATRIX_PRODUCT_R8(k, x, f, n, n, 1);
  const double total = f[0];
  k[0] = k[0] - kr;  // the layer without its ring stiffness
  MATRIX_PRODUCT_R8(k, x, f, n, n, 1);
  const double helix = f[0];
  empty_lines(unit, 1);
  rt::write(unit, "(5X,A,I3)", "Layer number...................................: ", t);
  rt::write(unit, "(5X,A,E12.6)", "Circumferential (ring) stiffness...............: ", ring);
  rt::write(unit, "(5X,A,E12.6)", "Radial stiffness from ring stiffness...........: ", kr);
  rt::write(unit, "(5X,A,E12.6)", "Radial displacement............................: ", x[0]);
  rt::write(unit, "(5X,A,E12.6)", "Radial force : total layer reaction force......: ", total);
  rt::write(unit, "(5X,A,E12.6)", "Radial force : helix layer reaction force......: ", helix);
  rt::write(unit, "(5X,A,E12.6)", "Radial force : circumferential stiffness.......: ", kr * x[0]);
  empty_lines(unit, 1);
}

}  // namespace

void TORVEX3_TEST_PRINTOUT(std::span<const double> Q, std::span<const double> U, std::span<const double> B,
                           int IPRINT) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const AxsySolution& s = AXSY_SOLUTION;
  const int unit = IPRINT;
  const int nl = cs.NLAYER;
  const auto room = static_cast<std::size_t>(s.MAXLDOF);
  std::vector<double> k(room * room);
  std::vector<int> dof(room);

  // 1. Title and solver.
  empty_lines(unit, 2);
  rt::write(unit, "(5X,A)", "------------------------------------------------------");
  rt::write(unit, "(5X,A)", "--- AXIS-SYMMETRICAL ANALYSIS : Test printout --------");
  rt::write(unit, "(5X,A)", "------------------------------------------------------");
  empty_lines(unit, 2);
  rt::write(unit, "(5X,A)", "Solver ......: Torvex3 (Extended solver)");
  empty_lines(unit, 1);

  // 2. Layer matrices, with the element matrices of their slots.
  for (int t = 1; t <= nl; ++t) {
    const int type = cs.LAYER_TYPE(t);
    const LayerKindRow& kind = layer_kind(type);
    rt::write_list(unit, "--------- Layer Stiffness matrix ----------");
    rt::write_list(unit, " layer number:", t);
    rt::write(unit, "(5X,A)", AXSY_LAYER_TYPE_NAME(type));
    const int n = AXSY_LAYER_MATRIX(t, k, dof);
    if (kind.contact)
      rt::write_list(unit, "MEFA : ", std::span<const int>(dof.data(), static_cast<std::size_t>(n)));
    matrix_columns(unit, "(15(3X,E12.6))", k, n);
    if (kind.contact) {
      for (int slot = 1; slot <= cs.LAYER_NSLOT(t); ++slot) {
        const int e = cs.CONTACT_FIRST_ENTRY(t) + slot - 1;
        rt::write_list(unit, " helix element no =", slot, " iaht=", e, "  ne=", cs.SLOT_NELEM(slot, t));
        matrix_columns(unit, "(5(3X,E12.6))", std::span<const double>(&s.KCON(1, e), 25), 5);
      }
    } else if (kind.helix_layer) {
      for (int slot = 1; slot <= cs.LAYER_NSLOT(t); ++slot) {
        const int e = cs.LAYER_FIRST_ENTRY(t) + slot - 1;
        rt::write_list(unit, " helix element no =", slot, " iaht=", e, "  ne=", cs.SLOT_NELEM(slot, t));
        matrix_columns(unit, "(5(3X,E12.6))", std::span<const double>(&s.KHEL(1, e), 9), 3);
      }
    }
  }

  // 3. - 10. The system, the numbering, the constraints and the solution.
  blank_line(unit);
  rt::write_list(unit, "------------System Stiffness matrix -------------");
  for (int i = 1; i <= s.NDOF; ++i) matrix_row(unit, s.KSYS, i, s.NDOF);
  blank_line(unit);
  rt::write_list(unit, "------------ Load vector ------------------------");
  for (int i = 1; i <= s.NDOF; ++i)
    rt::write(unit, "(3X,A,3X,I4,3X,A,3X,E12.6)", "idof=", i, " Q(idof)= ", Q[static_cast<std::size_t>(i - 1)]);
  blank_line(unit);
  rt::write_list(unit, "------------ Array MRDOF  -----------------------");
  for (int i = 1; i <= nl; ++i) rt::write(unit, "(3X,A,3X,I4,3X,A,3X,I4)", "ilay=", i, " mrdof(ilay)= ", s.MRDOF(i));
  blank_line(unit);
  rt::write_list(unit, "------------ Array MCDOF  -----------------------");
  for (int i = 1; i <= nl; ++i) rt::write(unit, "(3X,A,3X,I4,3X,A,3X,I4)", "ilay=", i, " mcdof(ilay)= ", s.MCDOF(i));
  blank_line(unit);
  rt::write_list(unit, "------------ Constraint matrix A ----------------");
  for (int r = 1; r <= s.M; ++r) matrix_row(unit, s.A, r, s.NDOF);
  blank_line(unit);
  rt::write_list(unit, "------------ Constraint vector B----------------");
  for (int r = 1; r <= s.M; ++r) rt::write(unit, "(20(3X,E10.4))", B[static_cast<std::size_t>(r - 1)]);
  blank_line(unit);
  rt::write_list(unit, "------- Displacement vector (result)------------");
  for (int i = 1; i <= s.NDOF; ++i) rt::write(unit, "(3X,A,3X,I4,3X,A,3X,E12.6)", "idof=", i, " X(idof)= ", s.X(i));
  blank_line(unit);
  rt::write_list(unit, "------- Lagrange multipliers (result)------------");
  for (int r = 1; r <= s.M; ++r)
    rt::write(unit, "(3X,A,3X,I4,3X,A,3X,E12.6)", "icon=", r, " U(icon)= ", U[static_cast<std::size_t>(r - 1)]);
  empty_lines(unit, 3);

  // 12. The multipliers and ring forces of the contact layers.
  if (cs.NCONTACT_LAYER > 0) {
    empty_lines(unit, 1);
    rt::write(unit, "(5X,A6,5(2X,A12))", "Layer ", "Lagrange    ", "Radial cont.", "Circumferense");
    rt::write(unit, "(5X,A6,5(2X,A12))", "number", "multiplier  ", "force       ", "contact force ");
    blank_line(unit);
    for (int j = 1; j <= cs.NCONTACT_LAYER; ++j) {
      const int L = cs.CONTACT_LAYER(j);
      const double u = U[static_cast<std::size_t>(s.NBC + nl - 1 + j - 1)];
      rt::write(unit, "(6X,I4,1X,5(2X,E12.6))", L, u, u / cs.LAYER_GEOMETRY(LG_PITCH_RADIUS, L), s.CCFORC(j));
    }
    empty_lines(unit, 3);
  }

  // 13. The radial forces of the ring-stiffness layers.
  bool rings = false;
  for (int t = 1; t <= nl; ++t) rings = rings || TORVEX3_RING_LAYER(t);
  if (rings) {
    empty_lines(unit, 2);
    rt::write_list(unit, " Radial force from helix ring stiffness");
    for (int t = 1; t <= nl; ++t)
      if (TORVEX3_RING_LAYER(t)) ring_stiffness_block(unit, t, k, dof);
  }
}

void TORVEX3_LAYER_STIFFNESS_LISTING(int IPRINT) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const AxsySolution& s = AXSY_SOLUTION;
  const int unit = IPRINT;
  const auto room = static_cast<std::size_t>(s.MAXLDOF);
  std::vector<double> k(room * room);
  std::vector<int> dof(room);
  const std::string dashes(50, '-');

  empty_lines(unit, 2);
  rt::write(unit, "(5X,A)", "----------------------------------------------------------");
  rt::write(unit, "(5X,A)", "-- AXIS-SYMMETRICAL ANALYSIS : Layer stiffness matrices --");
  rt::write(unit, "(5X,A)", "----------------------------------------------------------");
  empty_lines(unit, 2);
  for (int t = 1; t <= cs.NLAYER; ++t) {
    const int n = AXSY_LAYER_MATRIX(t, k, dof);
    empty_lines(unit, 1);
    rt::write(unit, "(5X,A)", dashes);
    rt::write(unit, "(5X,A,I3)", "Layer number...........: ", t);
    rt::write(unit, "(5X,A,A)", "Layer type.............: ", rt::trim(AXSY_LAYER_TYPE_NAME(cs.LAYER_TYPE(t))));
    rt::write(unit, "(5X,A)", dashes);
    empty_lines(unit, 1);
    blank_line(unit);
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
    matrix_columns(unit, "(2X,25(3X,E12.6))", k, n);
  }
}
