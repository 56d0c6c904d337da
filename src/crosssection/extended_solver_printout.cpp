// extended_solver_printout.cpp - the test printout of TORVEX3 (see
// extended_solver_printout.h).
#include "crosssection/extended_solver_printout.h"

#include <cstddef>
#include <vector>

#include "crosssection/axsy_solution.h"
#include "crosssection/axsy_solver_listing.h"
#include "crosssection/axsy_store.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/extended_solver_layers.h"
#include "crosssection/helix_stiffness.h"
#include "frame/listing_lines.h"
#include "numerics/matrix_helpers.h"
#include "runtime/runtime.h"

namespace {

// The radial forces of ring-stiffness layer T: the whole layer's, the helix
// elements' alone and the ring stiffness's, with the ring stiffness and the
// radial displacement. K and DOF have room for the layer's matrix.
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

  // The printout both solvers write, with the contact layers' dofs, element
  // matrices and numbering and the constants of the constraint rows.
  AXSY_TEST_PRINTOUT(unit, {"Solver ......: Torvex3 (Extended solver)", AxsyMatrixLines::Columns, true, true, B}, Q,
                     U);

  // Then the multipliers and ring forces of the contact layers.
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

  // Then the radial forces of the ring-stiffness layers.
  bool rings = false;
  for (int t = 1; t <= nl; ++t) rings = rings || TORVEX3_RING_LAYER(t);
  if (rings) {
    empty_lines(unit, 2);
    rt::write_list(unit, " Radial force from helix ring stiffness");
    for (int t = 1; t <= nl; ++t)
      if (TORVEX3_RING_LAYER(t)) ring_stiffness_block(unit, t, k, dof);
  }
}
