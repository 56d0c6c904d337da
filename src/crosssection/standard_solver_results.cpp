// standard_solver_results.cpp - the result stage of TORVEX2 (see
// standard_solver_results.h): listing tables, result-interface blocks,
// test printout, layer stiffness matrices and bar charts.
#include "crosssection/standard_solver_results.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "crosssection/axsy_solution.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/cylinder_stress_tables.h"
#include "crosssection/helix_element_response.h"
#include "crosssection/kernel_math.h"
#include "frame/plot_file.h"
#include "frame/run_control.h"
#include "frame/runtime.h"
#include "numerics/matrix_helpers.h"

namespace {

// A stiffness or ratio is given only when numerator and denominator both
// exceed this magnitude (1e-20 of single precision).
constexpr double kEps = static_cast<double>(1e-20f);

constexpr std::string_view kSolverLine = "Solver ......: Torvex2 (standard solver)";

void empty_lines(int unit, int n) {
  for (int i = 0; i < n; ++i) rt::write(unit, "(A)", "");
}
// A free-form line holding one blank.
void blank_line(int unit) { rt::write_list(unit, " "); }

bool quotient_given(double num, double den) { return std::fabs(num) > kEps && std::fabs(den) > kEps; }

std::string boundary_word(int flag) { return flag == 1 ? "constrained" : "free"; }

// Per-call values shared by the tables.
struct Results {
  int nl = 0;
  std::vector<double> radial, axial, torsion;  // layer forces, index j - 1
  std::vector<double> pressure;                // contact pressure of interface i, index i - 1
};

// Layer forces f = KL uL and interface contact pressures.
Results layer_results() {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const AxsySolution& s = AXSY_SOLUTION;
  Results r;
  r.nl = cs.NLAYER;
  const auto nl = static_cast<std::size_t>(r.nl);
  r.radial.assign(nl, 0.0);
  r.axial.assign(nl, 0.0);
  r.torsion.assign(nl, 0.0);
  double ul[4], f[4];
  for (int j = 1; j <= r.nl; ++j) {
    const int n = s.NLDOF(j);
    for (int a = 1; a <= n; ++a) ul[a - 1] = s.X(s.LDOF(a, j));
    MATRIX_PRODUCT_R8(std::span<const double>(&s.KLAY(1, j), 16), std::span<const double>(ul, 4),
                      std::span<double>(f, 4), n, n, 1);
    const auto jj = static_cast<std::size_t>(j - 1);
    r.radial[jj] = n == 3 ? f[0] : f[0] + f[1];
    r.axial[jj] = f[n - 2];
    r.torsion[jj] = f[n - 1];
  }
  r.pressure.assign(nl > 0 ? nl - 1 : 0, 0.0);
  for (int i = 1; i <= r.nl - 1; ++i) {
    const int outer = i + 1;
    const double radius = cs.LAYER_TYPE(outer) <= 3 ? cs.LAYER_GEOMETRY(LG_INNER_RADIUS, outer)
                                                    : cs.CYLINDER_DATA(CY_INNER_RADIUS, outer);
    r.pressure[static_cast<std::size_t>(i - 1)] = s.FCONT(i) / (kernel::TWO_PI * radius);
  }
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
    if (type < 1 || type > 3) continue;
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

void main_heading(int unit) {
  empty_lines(unit, 2);
  rt::write(unit, "(5X,A)", "-------------------------------------------------------");
  rt::write(unit, "(5X,A)", "--- AXIS-SYMMETRICAL ANALYSIS : Main results ----------");
  rt::write(unit, "(5X,A)", "-------------------------------------------------------");
  empty_lines(unit, 2);
}

void pressure_header(int unit) {
  rt::write(unit, "(5X,A6,5(2X,A12))", "Layer ", "Internal    ", "External   ", "Internal    ", "External   ");
  rt::write(unit, "(5X,A6,5(2X,A12))", "number", "radius      ", "radius     ", "pressure    ", "pressure   ");
  blank_line(unit);
}

void pressure_tables(int unit) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const int nl = cs.NLAYER;
  empty_lines(unit, 2);
  rt::write(unit, "(5X,A)", "Hydrostatic pressure loading");
  rt::write(unit, "(5X,A)", "----------------------------");
  empty_lines(unit, 1);
  pressure_header(unit);
  for (int j = 1; j <= nl; ++j) {
    if (cs.LAYER_TYPE(j) < 10) continue;
    rt::write(unit, "(6X,I4,1X,5(2X,E12.6))", j, cs.CYLINDER_DATA(CY_INNER_RADIUS, j),
              cs.CYLINDER_DATA(CY_OUTER_RADIUS, j), cs.LAYER_PRESSURE(1, j), cs.LAYER_PRESSURE(2, j));
  }
  empty_lines(unit, 2);
  rt::write(unit, "(5X,A)", "Contact pressure loading");
  rt::write(unit, "(5X,A)", "------------------------");
  empty_lines(unit, 1);
  pressure_header(unit);
  for (int j = 1; j <= nl; ++j) {
    if (cs.LAYER_TYPE(j) < 10) continue;
    rt::write(unit, "(6X,I4,1X,5(2X,E12.6))", j, cs.CYLINDER_DATA(CY_INNER_RADIUS, j),
              cs.CYLINDER_DATA(CY_OUTER_RADIUS, j), cs.CYL_CONTACT_PRESSURE(1, j), cs.CYL_CONTACT_PRESSURE(2, j));
  }
}

void constraints_table(int unit, const Results& r) {
  const AxsySolution& s = AXSY_SOLUTION;
  empty_lines(unit, 2);
  rt::write(unit, "(5X,A)", "Constraints and internal reaction forces");
  rt::write(unit, "(5X,A)", "----------------------------------------");
  empty_lines(unit, 1);
  rt::write(unit, "(5X,A9,5X,A9,8X,A9)", "Layer      ", " Contact   ", "Contact  ");
  rt::write(unit, "(5X,A9,5X,A9,8X,A9)", "interface  ", " force     ", "pressure ");
  empty_lines(unit, 2);
  for (int i = 1; i <= r.nl - 1; ++i)
    rt::write(unit, "(5X,I2,'  - ',I2,2(5X,E12.6))", i, i + 1, s.FCONT(i), r.pressure[static_cast<std::size_t>(i - 1)]);
}

void reaction_table(int unit, const Results& r) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  empty_lines(unit, 2);
  rt::write(unit, "(5X,A)", "Layer reaction forces");
  rt::write(unit, "(5X,A)", "---------------------");
  empty_lines(unit, 1);
  rt::write(unit, "(5X,A6,5X,A20,5(5X,A12))", "Layer ", "Layer type          ", "Axial       ", "Torsional  ",
            "Radial     ");
  rt::write(unit, "(5X,A6,5X,A20,5(5X,A12))", "number", std::string(20, ' '), "force       ", "moment     ",
            "force      ");
  blank_line(unit);
  double sum_axial = 0.0, sum_torsion = 0.0, sum_radial = 0.0;
  for (int j = 1; j <= r.nl; ++j) {
    const auto jj = static_cast<std::size_t>(j - 1);
    rt::write(unit, "(6X,I4,6X,A20,5(5X,E12.6))", j, AXSY_LAYER_TYPE_NAME(cs.LAYER_TYPE(j)), r.axial[jj],
              r.torsion[jj], r.radial[jj]);
    sum_axial += r.axial[jj];
    sum_torsion += r.torsion[jj];
    sum_radial += r.radial[jj];
  }
  empty_lines(unit, 2);
  rt::write(unit, "(16X,A20,3(5X,E12.6))", "Sum of all layers   ", sum_axial, sum_torsion, sum_radial);
}

// The result-interface form of the cross-sectional properties.
void interface_properties(int unit, int ILOAD, double TEFF, std::span<const int> IBC, std::span<const double> QT) {
  (void)ILOAD;
  const AxsySolution& s = AXSY_SOLUTION;
  const int ibc1 = IBC.size() > 0 ? IBC[0] : 0, ibc2 = IBC.size() > 1 ? IBC[1] : 0;
  const double qa = QT[static_cast<std::size_t>(s.IAXIAL - 1)], qt = QT[static_cast<std::size_t>(s.ITORS - 1)];
  const double xa = s.X(s.IAXIAL), xt = s.X(s.ITORS);
  empty_lines(unit, 2);
  rt::write(unit, "(5X,A)", "Resulting cross-sectional properties");
  rt::write(unit, "(5X,A)", "------------------------------------");
  empty_lines(unit, 1);
  rt::write(unit, "(5X,A,A)", "Boundary condition, axial displ................: ", boundary_word(ibc1));
  rt::write(unit, "(5X,A,A)", "Boundary condition, torsion displ..............: ", boundary_word(ibc2));
  if (ibc1 == 0) {
    rt::write(unit, "(5X,A,E12.6)", "Effective axial force..........................: ", TEFF);
    rt::write(unit, "(5X,A,E12.6)", "End-cap force (pressure load)..................: ", s.Q0(s.IAXIAL));
    rt::write(unit, "(5X,A,E12.6)", "True axial force...............................: ", qa);
    rt::write(unit, "(5X,A,E12.6)", "Axial displacement.............................: ", xa);
    if (quotient_given(qa, xa))
      rt::write(unit, "(5X,A,E12.6)", "Axial stiffness ...............................: ", std::fabs(qa / xa));
    else
      rt::write(unit, "(5X,A)", "Axial stiffness ...............................:  NA ");
  } else {
    rt::write(unit, "(5X,A)", "Effective axial force..........................:  NA ");
    rt::write(unit, "(5X,A)", "End-cap force (pressure load)..................:  NA ");
    rt::write(unit, "(5X,A)", "True axial force...............................:  NA ");
    rt::write(unit, "(5X,A)", "Axial displacement.............................:  NA ");
    rt::write(unit, "(5X,A)", "Axial stiffness ...............................:  NA ");
  }
  if (ibc2 == 0) {
    rt::write(unit, "(5X,A,E12.6)", "Torsional load.................................: ", qt);
    rt::write(unit, "(5X,A,E12.6)", "Torsional displacement ........................: ", xt);
    if (quotient_given(qt, xt))
      rt::write(unit, "(5X,A,E12.6)", "Torsional stiffness ...........................: ", std::fabs(qt / xt));
    else
      rt::write(unit, "(5X,A)", "Torsional stiffness ...........................:  NA ");
    if (ibc1 == 0 && quotient_given(xt, xa))
      rt::write(unit, "(5X,A,E12.6)", "Torsional/axial displacement ratio.............: ", xt / xa);
    else
      rt::write(unit, "(5X,A)", "Torsional/axial displacement ratio.............:  NA ");
  } else {
    rt::write(unit, "(5X,A)", "Torsional load.................................:  NA ");
    rt::write(unit, "(5X,A)", "Torsional displacement ........................:  NA ");
    rt::write(unit, "(5X,A)", "Torsional stiffness ...........................:  NA ");
    rt::write(unit, "(5X,A)", "Torsional/axial displacement ratio.............:  NA ");
  }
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

void bar_charts(int iplot, const Results& r) {
  const int nl = r.nl;
  PLOT_LIST_TEXT(iplot, " Axial force in layers");
  PLOT_CONTROL_NUMBERS(iplot, nl, 3);
  for (int i = 1; i <= nl; ++i) PLOT_BAR(iplot, i, static_cast<float>(r.axial[static_cast<std::size_t>(i - 1)]));
  PLOT_LIST_TEXT(iplot, " Axial force in layers*.");
  PLOT_LIST_TEXT(iplot, " Layer number*.");
  PLOT_LIST_TEXT(iplot, " Axial force*.");

  PLOT_LIST_TEXT(iplot, " Torsion moment in layers");
  PLOT_CONTROL_NUMBERS(iplot, nl, 3);
  for (int i = 1; i <= nl; ++i) PLOT_BAR(iplot, i, static_cast<float>(r.torsion[static_cast<std::size_t>(i - 1)]));
  PLOT_LIST_TEXT(iplot, " Torsion moment in layers*.");
  PLOT_LIST_TEXT(iplot, " Layer number*.");
  PLOT_LIST_TEXT(iplot, " Torsion moment*.");

  PLOT_LIST_TEXT(iplot, " Layer contact pressure");
  PLOT_CONTROL_NUMBERS(iplot, nl - 1, 3);
  for (int i = 1; i <= nl - 1; ++i)
    PLOT_BAR_CENTRED(iplot, i, static_cast<float>(r.pressure[static_cast<std::size_t>(i - 1)]));
  PLOT_LIST_TEXT(iplot, " Layer contact pressure*.");
  PLOT_LIST_TEXT(iplot, " Layer number*.");
  PLOT_LIST_TEXT(iplot, " Contact pressure*.");
}

}  // namespace

std::string AXSY_LAYER_TYPE_NAME(int code) {
  std::string_view name;
  switch (code) {
    case 1: name = "Veduvil tendon"; break;
    case 2:
    case 3: name = "Veduvil beam"; break;
    case 4: name = "Veduvil contact"; break;
    case 5: name = "Veduvil ring"; break;
    case 11: name = "Thin cylinder"; break;
    case 12: name = "Thick cylinder"; break;
    case 13: name = "Thin cylinder beam"; break;
    case 14: name = "Ortho 4-dof cylinder"; break;
    case 21: name = "Gen. 3-dof cylinder"; break;
    case 22: name = "Gen. 4-dof cylinder"; break;
    default: break;
  }
  return rt::fit(name, 20);
}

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
  main_heading(unit);
  empty_lines(unit, 1);
  rt::write(unit, "(5X,A)", kSolverLine);
  empty_lines(unit, 1);
  empty_lines(unit, 1);
  rt::write(unit, "(5X,A)", "Results given in global cross sectional coordinate system");
  rt::write(unit, "(5X,A)", "Contact force given per unit lenght along cross-section");
  rt::write(unit, "(5X,A)", "Possible initial contact pressure not included");
  empty_lines(unit, 1);

  // 3. Applied loads.
  empty_lines(unit, 2);
  rt::write(unit, "(5X,A)", "Applied loads and bounadry conditions");
  rt::write(unit, "(5X,A)", "------------------------------------");
  empty_lines(unit, 1);
  rt::write(unit, "(5X,A,A)", "Boundary condition, axial displ....: ", boundary_word(ibc1));
  rt::write(unit, "(5X,A,A)", "Boundary condition, torsion displ..: ", boundary_word(ibc2));
  rt::write(unit, "(5X,A,E12.6)", "Effective axial force (Te).........: ", TEFF);
  rt::write(unit, "(5X,A,E12.6)", "End-cap force,hydrostatic pressure.: ", s.Q0(s.IAXIAL));
  rt::write(unit, "(5X,A,E12.6)", "True axial force (Tt)..............: ", q(s.IAXIAL));
  rt::write(unit, "(5X,A,E12.6)", "Torsional load ....................: ", TORQ);

  // 4. Pressure tables of the cylinder layers.
  bool cylinders = false;
  int nhelix = 0;
  for (int j = 1; j <= nl; ++j) {
    const int type = cs.LAYER_TYPE(j);
    if (type >= 10) cylinders = true;
    if (type >= 1 && type <= 5) ++nhelix;
  }
  if (cylinders) pressure_tables(unit);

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
  constraints_table(unit, r);

  // 7. Boundary reactions.
  if (s.NBC > 0) {
    empty_lines(unit, 3);
    for (int k = 1; k <= s.NBC; ++k)
      rt::write(unit, "(5X,A30,E12.6)", BCLABEL[static_cast<std::size_t>(k - 1)], U[static_cast<std::size_t>(k - 1)]);
  }

  // 8. Result interface: the heading and the interface table.
  if (ri > 0) {
    main_heading(ri);
    constraints_table(ri, r);
  }

  // 9. Resulting cross-sectional properties.
  if (ILOAD == 1) {
    empty_lines(unit, 2);
    rt::write(unit, "(5X,A)", "Resulting cross-sectional properties");
    rt::write(unit, "(5X,A)", "------------------------------------");
    empty_lines(unit, 1);
    if (quotient_given(q(s.IAXIAL), s.X(s.IAXIAL)))
      rt::write(unit, "(5X,A,E12.6)", "Axial stiffness ......: ", std::fabs(q(s.IAXIAL) / s.X(s.IAXIAL)));
    if (quotient_given(q(s.ITORS), s.X(s.ITORS)))
      rt::write(unit, "(5X,A,E12.6)", "Torsional stiffness ..: ", std::fabs(q(s.ITORS) / s.X(s.ITORS)));
  }

  // 10. Result interface: the cross-sectional properties.
  if (ri > 0) interface_properties(ri, ILOAD, TEFF, IBC, QT);

  // 11. Layer reaction forces; 12. their result-interface form.
  reaction_table(unit, r);
  if (ri > 0) reaction_table(ri, r);

  // 13. Helix element response and cylinder stresses.
  if (nhelix > 0) HELIX_ELEMENT_RESPONSE(s.FCONT.span(), s.X.span(), QT, unit);
  if (nl > nhelix) AXSY_CYLINDER_STRESS_PRINT(s.X.span(), QT, unit);

  // 14. Layer stiffness matrices.
  if (ISTIF == 1) stiffness_listing(unit);

  // 15. Bar charts.
  if (IPLOT > 0) bar_charts(IPLOT, r);
}
