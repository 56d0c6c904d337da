// standard_solver_results.cpp - the result stage of TORVEX2 (see
// standard_solver_results.h): listing tables, result-interface blocks,
// test printout, layer stiffness matrices and bar charts.
#include "crosssection/standard_solver_results.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "crosssection/axsy_result_tables.h"
#include "crosssection/axsy_solution.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/cylinder_stress_tables.h"
#include "crosssection/helix_element_response.h"
#include "crosssection/layer_kinds.h"
#include "frame/listing_lines.h"
#include "frame/run_control.h"
#include "numerics/matrix_helpers.h"
#include "runtime/runtime.h"

namespace {

constexpr std::string_view kSolverLine = "Solver ......: Torvex2 (standard solver)";

// Per-call values shared by the tables.
struct Results {
  int nl = 0;
  AxsyLayerForces forces;        // layer forces, index j - 1
  std::vector<double> pressure;  // contact pressure of interface i, index i - 1
};

// Layer forces f = KL uL and interface contact pressures.
Results layer_results() {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const AxsySolution& s = AXSY_SOLUTION;
  Results r;
  r.nl = cs.NLAYER;
  const auto nl = static_cast<std::size_t>(r.nl);
  r.forces.radial.assign(nl, 0.0);
  r.forces.axial.assign(nl, 0.0);
  r.forces.torsion.assign(nl, 0.0);
  std::array<double, 4> ul{};
  double f[4];
  for (int j = 1; j <= r.nl; ++j) {
    const int n = s.NLDOF(j);
    gather_layer_unknowns(s.X.span(), j, n, ul);
    MATRIX_PRODUCT_R8(std::span<const double>(&s.KLAY(1, j), 16), std::span<const double>(ul),
                      std::span<double>(f, 4), n, n, 1);
    const auto jj = static_cast<std::size_t>(j - 1);
    r.forces.radial[jj] = n == 3 ? f[0] : f[0] + f[1];
    r.forces.axial[jj] = f[n - 2];
    r.forces.torsion[jj] = f[n - 1];
  }
  r.pressure.assign(nl > 0 ? nl - 1 : 0, 0.0);
  for (int i = 1; i <= r.nl - 1; ++i)
    r.pressure[static_cast<std::size_t>(i - 1)] = AXSY_INTERFACE_PRESSURE(i, s.FCONT(i));
  return r;
}

void matrix_rows(int unit, std::string_view fmt, const double* k, int n) {
  std::vector<double> row(static_cast<std::size_t>(n));
  for (int a = 1; a <= n; ++a) {
    for (int b = 1; b <= n; ++b) row[static_cast<std::size_t>(b - 1)] = k[(a - 1) + (b - 1) * n];
    rt::write(unit, fmt, std::span<const double>(row));
  }
}

// Row i of a matrix of leading dimension ld and ncol columns.
void matrix_row(int unit, std::string_view fmt, const rt::Array2<double>& mat, int i, int ncol) {
  std::vector<double> row(static_cast<std::size_t>(ncol));
  for (int c = 1; c <= ncol; ++c) row[static_cast<std::size_t>(c - 1)] = mat(i, c);
  rt::write(unit, fmt, std::span<const double>(row));
}

void test_printout(std::span<const double> QT, std::span<const double> U, int unit) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const AxsySolution& s = AXSY_SOLUTION;
  const int nl = cs.NLAYER;
  empty_lines(unit, 2);
  rt::write(unit, "(5X,A)", "------------------------------------------------------");
  rt::write(unit, "(5X,A)", "--- AXIS-SYMMETRICAL ANALYSIS : Test printout --------");
  rt::write(unit, "(5X,A)", "------------------------------------------------------");
  empty_lines(unit, 1);
  empty_lines(unit, 1);
  rt::write(unit, "(5X,A)", kSolverLine);
  empty_lines(unit, 1);
  for (int j = 1; j <= nl; ++j) {
    const int type = cs.LAYER_TYPE(j);
    rt::write_list(unit, "--------- Layer Stiffness matrix ----------");
    rt::write_list(unit, " layer number:", j);
    rt::write(unit, "(5X,A)", AXSY_LAYER_TYPE_NAME(type));
    matrix_rows(unit, "(5(3X,E12.6))", &s.KLAY(1, j), s.NLDOF(j));
    if (!layer_kind(type).helix_entries) continue;
    for (int slot = 1; slot <= cs.LAYER_NSLOT(j); ++slot) {
      const int e = cs.LAYER_FIRST_ENTRY(j) + slot - 1;
      rt::write_list(unit, " helix element no =", slot, " iaht=", e, "  ne=", cs.SLOT_NELEM(slot, j));
      matrix_rows(unit, "(5(3X,E12.6))", &s.KHEL(1, e), 3);
    }
  }
  blank_line(unit);
  rt::write_list(unit, "------------System Stiffness matrix -------------");
  for (int i = 1; i <= s.NDOF; ++i) matrix_row(unit, "(20(3X,E10.4))", s.KSYS, i, s.NDOF);
  blank_line(unit);
  rt::write_list(unit, "------------ Load vector ------------------------");
  for (int i = 1; i <= s.NDOF; ++i)
    rt::write(unit, "(3X,A,3X,I4,3X,A,3X,E12.6)", "idof=", i, " Q(idof)= ", QT[static_cast<std::size_t>(i - 1)]);
  blank_line(unit);
  rt::write_list(unit, "------------ Array MRDOF  -----------------------");
  for (int j = 1; j <= nl; ++j) rt::write(unit, "(3X,A,3X,I4,3X,A,3X,I4)", "ilay=", j, " mrdof(ilay)= ", s.MRDOF(j));
  blank_line(unit);
  rt::write_list(unit, "------------ Constraint matrix A ----------------");
  for (int k = 1; k <= s.M; ++k) matrix_row(unit, "(20(3X,E10.4))", s.A, k, s.NDOF);
  blank_line(unit);
  rt::write_list(unit, "------- Displacement vector (result)------------");
  for (int i = 1; i <= s.NDOF; ++i) rt::write(unit, "(3X,A,3X,I4,3X,A,3X,E12.6)", "idof=", i, " X(idof)= ", s.X(i));
  blank_line(unit);
  rt::write_list(unit, "------- Lagrange multipliers (result)------------");
  for (int k = 1; k <= s.M; ++k)
    rt::write(unit, "(3X,A,3X,I4,3X,A,3X,E12.6)", "icon=", k, " U(icon)= ", U[static_cast<std::size_t>(k - 1)]);
  empty_lines(unit, 3);
}

void stiffness_listing(int unit) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const AxsySolution& s = AXSY_SOLUTION;
  const std::string dashes(50, '-');
  empty_lines(unit, 2);
  rt::write(unit, "(5X,A)", "----------------------------------------------------------");
  rt::write(unit, "(5X,A)", "-- AXIS-SYMMETRICAL ANALYSIS : Layer stiffness matrices --");
  rt::write(unit, "(5X,A)", "----------------------------------------------------------");
  empty_lines(unit, 2);
  for (int j = 1; j <= cs.NLAYER; ++j) {
    const int n = s.NLDOF(j);
    empty_lines(unit, 1);
    rt::write(unit, "(5X,A)", dashes);
    rt::write(unit, "(5X,A,I3)", "Layer number...........: ", j);
    rt::write(unit, "(5X,A,A)", "Layer type.............: ", rt::trim(AXSY_LAYER_TYPE_NAME(cs.LAYER_TYPE(j))));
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
    }
    blank_line(unit);
    matrix_rows(unit, "(2X,5(3X,E12.6))", &s.KLAY(1, j), n);
  }
}

}  // namespace

void TORVEX2_RESULTS(int ILOAD, double TEFF, double TORQ, std::span<const int> IBC, int ITEST, int ISTIF,
                     int IPLOT, std::span<const double> QT, std::span<const double> U,
                     std::span<const std::string> BCLABEL, int IPRINT) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const AxsySolution& s = AXSY_SOLUTION;
  const int unit = IPRINT;
  const int ri = RUN_CONTROL.RESULT_UNIT;
  const int nl = cs.NLAYER;
  const int ibc1 = IBC.size() > 0 ? IBC[0] : 0, ibc2 = IBC.size() > 1 ? IBC[1] : 0;
  const auto q = [&](int i) { return QT[static_cast<std::size_t>(i - 1)]; };
  const Results r = layer_results();

  // 1. Test printout.
  if (ITEST == 1) test_printout(QT, U, unit);

  // 2. Main results heading.
  AXSY_MAIN_RESULTS_BANNER(unit);
  empty_lines(unit, 1);
  rt::write(unit, "(5X,A)", kSolverLine);
  empty_lines(unit, 1);
  empty_lines(unit, 1);
  rt::write(unit, "(5X,A)", "Results given in global cross sectional coordinate system");
  rt::write(unit, "(5X,A)", "Contact force given per unit lenght along cross-section");
  rt::write(unit, "(5X,A)", "Possible initial contact pressure not included");
  empty_lines(unit, 1);

  // 3. Applied loads.
  AXSY_APPLIED_LOADS(unit, IBC, TEFF, s.Q0(s.IAXIAL), q(s.IAXIAL), TORQ);

  // 4. Pressure tables of the cylinder layers.
  bool cylinders = false;
  int nhelix = 0;
  for (int j = 1; j <= nl; ++j) {
    const LayerKindRow& kind = layer_kind(cs.LAYER_TYPE(j));
    if (kind.cylinder) cylinders = true;
    if (kind.helix_layer) ++nhelix;
  }
  if (cylinders) AXSY_PRESSURE_TABLES(unit);

  // 5. Resulting loads and displacements.
  empty_lines(unit, 2);
  rt::write(unit, "(5X,A)", "Resulting loads and displacements");
  rt::write(unit, "(5X,A)", "---------------------------------");
  empty_lines(unit, 1);
  rt::write(unit, "(5X,A6,5X,A20,5(5X,A12))", "Layer ", "Layer type         ", "Radial      ", "Radial     ");
  rt::write(unit, "(5X,A6,5X,A20,5(5X,A12))", "number", std::string(19, ' '), "displacement", "load       ");
  blank_line(unit);
  for (int j = 1; j <= nl; ++j) {
    const int k = s.MRDOF(j);
    rt::write(unit, "(6X,I4,6X,A20,5(5X,E12.6))", j, AXSY_LAYER_TYPE_NAME(cs.LAYER_TYPE(j)), s.X(k), q(k));
    if (s.NLDOF(j) == 4) rt::write(unit, "(36X,2(5X,E12.6))", s.X(k + 1), q(k + 1));
  }
  empty_lines(unit, 2);
  if (ibc1 == 0) {
    rt::write(unit, "(5X,A,E12.6)", "Axial displacement.................: ", s.X(s.IAXIAL));
    rt::write(unit, "(5X,A,E12.6)", "Axial load ........................: ", q(s.IAXIAL));
  }
  if (ibc2 == 0) {
    rt::write(unit, "(5X,A,E12.6)", "Torsional displacement.............: ", s.X(s.ITORS));
    rt::write(unit, "(5X,A,E12.6)", "Torsional load ....................: ", q(s.ITORS));
  }
  if (ibc1 == 0 && ibc2 == 0) {
    // A run without axial displacement (pure pressure on a held-free pipe
    // that does not stretch) has no ratio: "NA" in place of 0/0.
    const double ratio = s.X(s.ITORS) / s.X(s.IAXIAL);
    if (std::isfinite(ratio))
      rt::write(unit, "(5X,A,E12.6)", "Torsional/axial displacement ratio.: ", ratio);
    else
      rt::write(unit, "(5X,A,A12)", "Torsional/axial displacement ratio.: ", "NA");
  }

  // 6. Constraints and internal reaction forces.
  AXSY_INTERFACE_TABLE(unit, s.FCONT.span(), nl);

  // 7. Boundary reactions.
  if (s.NBC > 0) {
    empty_lines(unit, 3);
    for (int k = 1; k <= s.NBC; ++k)
      rt::write(unit, "(5X,A30,E12.6)", BCLABEL[static_cast<std::size_t>(k - 1)], U[static_cast<std::size_t>(k - 1)]);
  }

  // 8. Result interface: the heading and the interface table.
  if (ri > 0) {
    AXSY_MAIN_RESULTS_BANNER(ri);
    AXSY_INTERFACE_TABLE(ri, s.FCONT.span(), nl);
  }

  // 9. Resulting cross-sectional properties.
  if (ILOAD == 1) {
    empty_lines(unit, 2);
    rt::write(unit, "(5X,A)", "Resulting cross-sectional properties");
    rt::write(unit, "(5X,A)", "------------------------------------");
    empty_lines(unit, 1);
    if (AXSY_QUOTIENT_GIVEN(q(s.IAXIAL), s.X(s.IAXIAL)))
      rt::write(unit, "(5X,A,E12.6)", "Axial stiffness ......: ", std::fabs(q(s.IAXIAL) / s.X(s.IAXIAL)));
    if (AXSY_QUOTIENT_GIVEN(q(s.ITORS), s.X(s.ITORS)))
      rt::write(unit, "(5X,A,E12.6)", "Torsional stiffness ..: ", std::fabs(q(s.ITORS) / s.X(s.ITORS)));
  }

  // 10. Result interface: the cross-sectional properties.
  if (ri > 0) AXSY_SECTION_PROPERTIES(ri, TEFF, IBC, QT, s.X.span(), s.IAXIAL, s.ITORS, s.Q0(s.IAXIAL));

  // 11. Layer reaction forces; 12. their result-interface form.
  AXSY_REACTION_TABLE(unit, r.forces);
  if (ri > 0) AXSY_REACTION_TABLE(ri, r.forces);

  // 13. Helix element response and cylinder stresses.
  if (nhelix > 0) HELIX_ELEMENT_RESPONSE(s.FCONT.span(), s.X.span(), QT, unit);
  if (nl > nhelix) AXSY_CYLINDER_STRESS_PRINT(s.X.span(), QT, unit);

  // 14. Layer stiffness matrices.
  if (ISTIF == 1) stiffness_listing(unit);

  // 15. Bar charts.
  if (IPLOT > 0) AXSY_BAR_CHARTS(IPLOT, r.forces, r.pressure);
}
