// axsy_result_tables.cpp - result tables shared by the axisymmetric
// solvers (see axsy_result_tables.h).
#include "crosssection/axsy_result_tables.h"

#include <cmath>
#include <cstddef>

#include "crosssection/axsy_solution.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/kernel_math.h"
#include "crosssection/layer_kinds.h"
#include "frame/listing_lines.h"
#include "frame/plot_file.h"
#include "numerics/pi_constants.h"
#include "numerics/ql_tolerances.h"
#include "runtime/runtime.h"

namespace {

// The float literal is widened to double, so the threshold is the single-precision value nearest
// 1e-20, not the double 1e-20.
constexpr double kEps = static_cast<double>(1e-20f);

// Column headings shared by the hydrostatic and the contact pressure tables, then a blank line.
// The rows below use the same widths (5X,A6 against 6X,I4,1X, and 2X plus a 12-wide field), so
// headings and values line up; the edit list allows five fields but only four are written.
void pressure_header(int unit) {
  rt::write(unit, "(5X,A6,5(2X,A12))", "Layer ", "Internal    ", "External   ", "Internal    ", "External   ");
  rt::write(unit, "(5X,A6,5(2X,A12))", "number", "radius      ", "radius     ", "pressure    ", "pressure   ");
  blank_line(unit);
}

// 1-based read of a span, matching the dof and interface numbering: at(v, 1) is v[0]. Span
// indexing does not check, so i must lie in 1 .. v.size().
double at(std::span<const double> v, int i) { return v[static_cast<std::size_t>(i - 1)]; }

}  // namespace

std::string AXSY_LAYER_TYPE_NAME(int code) { return rt::fit(layer_kind(code).result_name, 20); }

// Only 1 reads as constrained; 0, 2 or a negative flag all print "free".
std::string AXSY_BOUNDARY_WORD(int flag) { return flag == 1 ? "constrained" : "free"; }

// Both magnitudes must strictly exceed kEps, whatever their signs: qa = 2e6 with xa = 0 gives
// false, so the caller prints "NA" instead of dividing by zero.
bool AXSY_QUOTIENT_GIVEN(double num, double den) { return std::fabs(num) > kEps && std::fabs(den) > kEps; }

bool AXSY_ZERO_TO_ROUNDING(int DOF, std::span<const double> QT, std::span<const double> X) {
  const AxsySolution& s = AXSY_SOLUTION;
  // QL certifies every point it returns unknown by unknown: the residual of
  // an unknown's equilibrium row lies within stationarity(N) (4 (N + 1)
  // eps) of the sum of the row's terms.  Setting X(DOF) to 0 changes its
  // row by its own term; where that lies within the band, 0 meets the row
  // as well as the solution does, and X(DOF) is the rounding of the terms
  // that make it up, nothing the loads drive.  The test compares forces
  // with forces, so it is the same in any units and for either solver's
  // numbering.  Measured: the axial displacement of a section whose
  // contact opened under a torque alone holds 0.3 to 0.9 eps of its terms
  // (in metres and millimetres alike, its sign changing with the units),
  // a real one 1e13 eps and more.
  double terms = std::fabs(at(QT, DOF));
  // The loop runs over every column of row DOF, DOF itself included, so terms already holds the
  // own term |KSYS(DOF,DOF) X(DOF)| that the test compares. QT and X must hold at least NDOF
  // entries.
  for (int j = 1; j <= s.NDOF; ++j) terms += std::fabs(s.KSYS(DOF, j) * at(X, j));
  // The test is relative: a row whose terms sum to 1e3 tolerates an own term up to
  // stationarity(NDOF) times 1e3. Scaling loads and displacements together therefore leaves the
  // answer unchanged.
  return std::fabs(s.KSYS(DOF, DOF) * at(X, DOF)) <= ql_tol::certify::stationarity(s.NDOF) * terms;
}

double AXSY_RATIO_DISPLACEMENT(int DOF, std::span<const double> QT, std::span<const double> X) {
  // The 0 returned for a rounding residue fails AXSY_QUOTIENT_GIVEN, so a ratio built on it prints
  // "NA" rather than a quotient of rounding.
  return AXSY_ZERO_TO_ROUNDING(DOF, QT, X) ? 0.0 : at(X, DOF);
}

void AXSY_MAIN_RESULTS_BANNER(int unit) {
  empty_lines(unit, 2);
  rt::write(unit, "(5X,A)", "-------------------------------------------------------");
  rt::write(unit, "(5X,A)", "--- AXIS-SYMMETRICAL ANALYSIS : Main results ----------");
  rt::write(unit, "(5X,A)", "-------------------------------------------------------");
  empty_lines(unit, 2);
}

void AXSY_APPLIED_LOADS(int unit, std::span<const int> IBC, double TEFF, double ENDCAP, double TRUE_AXIAL,
                        double TORQ) {
  // Flags missing from a short IBC count as 0, so an empty span prints "free" for both directions.
  // IBC(1) is the axial flag, IBC(2) the torsion flag.
  const int ibc1 = IBC.size() > 0 ? IBC[0] : 0, ibc2 = IBC.size() > 1 ? IBC[1] : 0;
  empty_lines(unit, 2);
  rt::write(unit, "(5X,A)", "Applied loads and bounadry conditions");
  rt::write(unit, "(5X,A)", "------------------------------------");
  empty_lines(unit, 1);
  rt::write(unit, "(5X,A,A)", "Boundary condition, axial displ....: ", AXSY_BOUNDARY_WORD(ibc1));
  rt::write(unit, "(5X,A,A)", "Boundary condition, torsion displ..: ", AXSY_BOUNDARY_WORD(ibc2));
  rt::write(unit, "(5X,A,E12.6)", "Effective axial force (Te).........: ", TEFF);
  rt::write(unit, "(5X,A,E12.6)", "End-cap force,hydrostatic pressure.: ", ENDCAP);
  rt::write(unit, "(5X,A,E12.6)", "True axial force (Tt)..............: ", TRUE_AXIAL);
  rt::write(unit, "(5X,A,E12.6)", "Torsional load ....................: ", TORQ);
}

void AXSY_PRESSURE_TABLES(int unit) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const int nl = cs.NLAYER;
  empty_lines(unit, 2);
  rt::write(unit, "(5X,A)", "Hydrostatic pressure loading");
  rt::write(unit, "(5X,A)", "----------------------------");
  empty_lines(unit, 1);
  pressure_header(unit);
  for (int j = 1; j <= nl; ++j) {
    // Only layers whose kind is a cylinder get a row, so the layer numbers in the first column can
    // skip helix and other layers. Pressure entry 1 is the internal value, entry 2 the external
    // one.
    if (!layer_kind(cs.LAYER_TYPE(j)).cylinder) continue;
    rt::write(unit, "(6X,I4,1X,5(2X,E12.6))", j, cs.CYLINDER_DATA(CY_INNER_RADIUS, j),
              cs.CYLINDER_DATA(CY_OUTER_RADIUS, j), cs.LAYER_PRESSURE(1, j), cs.LAYER_PRESSURE(2, j));
  }
  empty_lines(unit, 2);
  rt::write(unit, "(5X,A)", "Contact pressure loading");
  rt::write(unit, "(5X,A)", "------------------------");
  empty_lines(unit, 1);
  pressure_header(unit);
  for (int j = 1; j <= nl; ++j) {
    // Same row selection as the hydrostatic table, but with the cylinder contact pressures, so
    // both tables list the same layers in the same order.
    if (!layer_kind(cs.LAYER_TYPE(j)).cylinder) continue;
    rt::write(unit, "(6X,I4,1X,5(2X,E12.6))", j, cs.CYLINDER_DATA(CY_INNER_RADIUS, j),
              cs.CYLINDER_DATA(CY_OUTER_RADIUS, j), cs.CYL_CONTACT_PRESSURE(1, j), cs.CYL_CONTACT_PRESSURE(2, j));
  }
}

double AXSY_INTERFACE_PRESSURE(int K, double FCONTK) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  // The pressure acts on the inner surface of the outer layer of the interface. For example,
  // FCONTK = 628.3 over an inner radius of 0.1 gives 628.3 / (2 pi x 0.1), about 1000.
  const int outer = K + 1;
  // A helix layer keeps its inner radius in the layer geometry; every other layer keeps it in its
  // cylinder record.
  const double radius = layer_kind(cs.LAYER_TYPE(outer)).helix_layer ? cs.LAYER_GEOMETRY(LG_INNER_RADIUS, outer)
                                                          : cs.CYLINDER_DATA(CY_INNER_RADIUS, outer);
  return FCONTK / (TWO_PI_R4 * radius);
}

void AXSY_INTERFACE_TABLE(int unit, std::span<const double> FCONT, int NL) {
  empty_lines(unit, 2);
  rt::write(unit, "(5X,A)", "Constraints and internal reaction forces");
  rt::write(unit, "(5X,A)", "----------------------------------------");
  empty_lines(unit, 1);
  rt::write(unit, "(5X,A9,5X,A9,8X,A9)", "Layer      ", " Contact   ", "Contact  ");
  rt::write(unit, "(5X,A9,5X,A9,8X,A9)", "interface  ", " force     ", "pressure ");
  empty_lines(unit, 2);
  // There are NL - 1 rows, one per pair of neighbouring layers, so NL of 0 or 1 writes the headers
  // only. Each row's edit list is built with rt::int_edit for the two layer numbers around a
  // literal ' - '. FCONT needs at least NL - 1 entries.
  for (int i = 1; i <= NL - 1; ++i)
    rt::write(unit, "(5X," + rt::int_edit(2, i) + ",'  - '," + rt::int_edit(2, i + 1) + ",2(5X,E12.6))", i, i + 1,
              at(FCONT, i), AXSY_INTERFACE_PRESSURE(i, at(FCONT, i)));
}

void AXSY_SECTION_PROPERTIES(int unit, double TEFF, std::span<const int> IBC, std::span<const double> QT,
                             std::span<const double> X, int IAXIAL, int ITORS, double ENDCAP) {
  const int ibc1 = IBC.size() > 0 ? IBC[0] : 0, ibc2 = IBC.size() > 1 ? IBC[1] : 0;
  // Load and displacement are read at both entries even for a held direction. They are printed
  // only when that direction's flag is 0.
  const double qa = at(QT, IAXIAL), qt = at(QT, ITORS);
  const double xa = at(X, IAXIAL), xt = at(X, ITORS);
  empty_lines(unit, 2);
  rt::write(unit, "(5X,A)", "Resulting cross-sectional properties");
  rt::write(unit, "(5X,A)", "------------------------------------");
  empty_lines(unit, 1);
  rt::write(unit, "(5X,A,A)", "Boundary condition, axial displ................: ", AXSY_BOUNDARY_WORD(ibc1));
  rt::write(unit, "(5X,A,A)", "Boundary condition, torsion displ..............: ", AXSY_BOUNDARY_WORD(ibc2));
  // Values are printed only for a flag of exactly 0; any other flag gives the NA block.
  if (ibc1 == 0) {
    rt::write(unit, "(5X,A,E12.6)", "Effective axial force..........................: ", TEFF);
    rt::write(unit, "(5X,A,E12.6)", "End-cap force (pressure load)..................: ", ENDCAP);
    rt::write(unit, "(5X,A,E12.6)", "True axial force...............................: ", qa);
    rt::write(unit, "(5X,A,E12.6)", "Axial displacement.............................: ", xa);
    // Stiffness is the magnitude of load over displacement: qa = 2e6 and xa = -4e-3 give 5e8.
    if (AXSY_QUOTIENT_GIVEN(qa, xa))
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
    if (AXSY_QUOTIENT_GIVEN(qt, xt))
      rt::write(unit, "(5X,A,E12.6)", "Torsional stiffness ...........................: ", std::fabs(qt / xt));
    else
      rt::write(unit, "(5X,A)", "Torsional stiffness ...........................:  NA ");
    // A twist of rounding counts as 0 here: "NA", as for a twist of 0.
    const double twist = AXSY_RATIO_DISPLACEMENT(ITORS, QT, X);
    // The ratio needs a free axial end and a twist and axial displacement both above kEps. The
    // axial displacement must also be more than rounding. For example, a twist of 1e-5 over xa =
    // 2e-3 prints 5e-3, keeping its sign, unlike the stiffnesses.
    if (ibc1 == 0 && AXSY_QUOTIENT_GIVEN(twist, xa) && !AXSY_ZERO_TO_ROUNDING(IAXIAL, QT, X))
      rt::write(unit, "(5X,A,E12.6)", "Torsional/axial displacement ratio.............: ", twist / xa);
    else
      rt::write(unit, "(5X,A)", "Torsional/axial displacement ratio.............:  NA ");
  } else {
    rt::write(unit, "(5X,A)", "Torsional load.................................:  NA ");
    rt::write(unit, "(5X,A)", "Torsional displacement ........................:  NA ");
    rt::write(unit, "(5X,A)", "Torsional stiffness ...........................:  NA ");
    rt::write(unit, "(5X,A)", "Torsional/axial displacement ratio.............:  NA ");
  }
}

void AXSY_REACTION_TABLE(int unit, const AxsyLayerForces& F) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const int nl = static_cast<int>(F.axial.size());
  bool wide = false;
  // One layer with flag 1 is enough for the four-column header. Rows of other layers still write
  // three values under it.
  for (int flag : F.has_circ) wide = wide || flag == 1;
  empty_lines(unit, 2);
  rt::write(unit, "(5X,A)", "Layer reaction forces");
  rt::write(unit, "(5X,A)", "---------------------");
  empty_lines(unit, 1);
  if (wide) {
    rt::write(unit, "(5X,A6,5X,A20,5(5X,A12))", "Layer ", "Layer type          ", "Axial       ", "Torsional  ",
              "Radial     ", "Circumferense");
    rt::write(unit, "(5X,A6,5X,A20,5(5X,A12))", "number", std::string(20, ' '), "force       ", "moment     ",
              "force      ", "force        ");
  } else {
    rt::write(unit, "(5X,A6,5X,A20,5(5X,A12))", "Layer ", "Layer type          ", "Axial       ", "Torsional  ",
              "Radial     ");
    rt::write(unit, "(5X,A6,5X,A20,5(5X,A12))", "number", std::string(20, ' '), "force       ", "moment     ",
              "force      ");
  }
  blank_line(unit);
  double sum_axial = 0.0, sum_torsion = 0.0, sum_radial = 0.0;
  for (int j = 1; j <= nl; ++j) {
    const auto jj = static_cast<std::size_t>(j - 1);
    const std::string name = AXSY_LAYER_TYPE_NAME(cs.LAYER_TYPE(j));
    // has_circ may be shorter than the other vectors or empty; an index beyond it counts as no
    // circumferential force. axial, torsion and radial must each hold nl entries, where nl is
    // taken from axial.
    if (jj < F.has_circ.size() && F.has_circ[jj] == 1)
      rt::write(unit, "(6X,I4,6X,A20,5(5X,E12.6))", j, name, F.axial[jj], F.torsion[jj], F.radial[jj], F.circ[jj]);
    else
      rt::write(unit, "(6X,I4,6X,A20,5(5X,E12.6))", j, name, F.axial[jj], F.torsion[jj], F.radial[jj]);
    sum_axial += F.axial[jj];
    sum_torsion += F.torsion[jj];
    sum_radial += F.radial[jj];
  }
  empty_lines(unit, 2);
  // The sum line covers the axial, torsional and radial columns only; circumferential forces are
  // not summed.
  rt::write(unit, "(16X,A20,3(5X,E12.6))", "Sum of all layers   ", sum_axial, sum_torsion, sum_radial);
}

void AXSY_BAR_CHARTS(int IPLOT, const AxsyLayerForces& F, std::span<const double> PRESSURE) {
  const int nl = static_cast<int>(F.axial.size());
  PLOT_LIST_TEXT(IPLOT, " Axial force in layers");
  // Each chart is a title, the control numbers with the bar count, one bar per layer (values
  // narrowed to float), then three text lines. The third chart has NL - 1 centred bars, one per
  // interface, so PRESSURE needs at least NL - 1 entries.
  PLOT_CONTROL_NUMBERS(IPLOT, nl, 3);
  for (int i = 1; i <= nl; ++i) PLOT_BAR(IPLOT, i, static_cast<float>(F.axial[static_cast<std::size_t>(i - 1)]));
  PLOT_LIST_TEXT(IPLOT, " Axial force in layers*.");
  PLOT_LIST_TEXT(IPLOT, " Layer number*.");
  PLOT_LIST_TEXT(IPLOT, " Axial force*.");

  PLOT_LIST_TEXT(IPLOT, " Torsion moment in layers");
  PLOT_CONTROL_NUMBERS(IPLOT, nl, 3);
  for (int i = 1; i <= nl; ++i) PLOT_BAR(IPLOT, i, static_cast<float>(F.torsion[static_cast<std::size_t>(i - 1)]));
  PLOT_LIST_TEXT(IPLOT, " Torsion moment in layers*.");
  PLOT_LIST_TEXT(IPLOT, " Layer number*.");
  PLOT_LIST_TEXT(IPLOT, " Torsion moment*.");

  PLOT_LIST_TEXT(IPLOT, " Layer contact pressure");
  PLOT_CONTROL_NUMBERS(IPLOT, nl - 1, 3);
  for (int i = 1; i <= nl - 1; ++i) PLOT_BAR_CENTRED(IPLOT, i, static_cast<float>(at(PRESSURE, i)));
  PLOT_LIST_TEXT(IPLOT, " Layer contact pressure*.");
  PLOT_LIST_TEXT(IPLOT, " Layer number*.");
  PLOT_LIST_TEXT(IPLOT, " Contact pressure*.");
}
