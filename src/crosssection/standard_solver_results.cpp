// standard_solver_results.cpp - the result stage of TORVEX2 (see
// standard_solver_results.h): listing tables, result-interface blocks,
// test printout, layer stiffness matrices and bar charts.
#include "crosssection/standard_solver_results.h"

#include <cmath>
#include <cstddef>
#include <string_view>
#include <vector>

#include "crosssection/axsy_result_tables.h"
#include "crosssection/axsy_solution.h"
#include "crosssection/axsy_solver_listing.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/cylinder_stress_tables.h"
#include "crosssection/helix_element_response.h"
#include "frame/listing_lines.h"
#include "frame/run_control.h"
#include "runtime/runtime.h"

namespace {

constexpr std::string_view kSolverLine = "Solver ......: Torvex2 (standard solver)";

// The contact pressure of each interface i, index i - 1.
std::vector<double> interface_pressures() {
  const AxsySolution& s = AXSY_SOLUTION;
  const int nl = CROSS_SECTION_MODEL.NLAYER;
  std::vector<double> pressure(static_cast<std::size_t>(nl > 0 ? nl - 1 : 0), 0.0);
  for (int i = 1; i <= nl - 1; ++i)
    pressure[static_cast<std::size_t>(i - 1)] = AXSY_INTERFACE_PRESSURE(i, s.FCONT(i));
  return pressure;
}

}  // namespace

void TORVEX2_RESULTS(int ILOAD, double TEFF, double TORQ, std::span<const int> IBC, int ITEST, int ISTIF,
                     int IPLOT, std::span<const double> QT, std::span<const double> U,
                     std::span<const std::string> BCLABEL, int IPRINT) {
  const AxsySolution& s = AXSY_SOLUTION;
  const int unit = IPRINT;
  const int ri = RUN_CONTROL.RESULT_UNIT;
  const int nl = CROSS_SECTION_MODEL.NLAYER;
  const int ibc1 = IBC.size() > 0 ? IBC[0] : 0, ibc2 = IBC.size() > 1 ? IBC[1] : 0;
  const auto q = [&](int i) { return QT[static_cast<std::size_t>(i - 1)]; };
  const AxsyLayerForces forces = AXSY_LAYER_FORCES();

  // 1. Test printout.
  if (ITEST == 1) AXSY_TEST_PRINTOUT(unit, {kSolverLine, AxsyMatrixLines::Rows, false, false, {}}, QT, U);

  // 2. Main results heading.
  AXSY_RESULTS_HEADING(unit, kSolverLine);

  // 3. Applied loads.
  AXSY_APPLIED_LOADS(unit, IBC, TEFF, s.Q0(s.IAXIAL), q(s.IAXIAL), TORQ);

  // 4. Pressure tables of the cylinder layers.
  const AxsyLayerCounts counts = AXSY_LAYER_COUNTS();
  if (counts.cylinders) AXSY_PRESSURE_TABLES(unit);

  // 5. Resulting loads and displacements.
  AXSY_LOADS_AND_DISPLACEMENTS(unit, QT);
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
    // that does not stretch) has no ratio: "NA" in place of 0/0, and in
    // place of a ratio over an axial displacement that is only the rounding
    // of the solution.  A twist that is only rounding gives the ratio 0.
    const double ratio = AXSY_RATIO_DISPLACEMENT(s.ITORS, QT, s.X.span()) / s.X(s.IAXIAL);
    if (std::isfinite(ratio) && !AXSY_ZERO_TO_ROUNDING(s.IAXIAL, QT, s.X.span()))
      rt::write(unit, "(5X,A,E12.6)", "Torsional/axial displacement ratio.: ", ratio);
    else
      rt::write(unit, "(5X,A,A12)", "Torsional/axial displacement ratio.: ", "NA");
  }

  // 6. Constraints and internal reaction forces.
  AXSY_INTERFACE_TABLE(unit, s.FCONT.span(), nl);

  // 7. Boundary reactions.
  AXSY_BOUNDARY_REACTIONS(unit, BCLABEL, U);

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
  AXSY_REACTION_TABLE(unit, forces);
  if (ri > 0) AXSY_REACTION_TABLE(ri, forces);

  // 13. Helix element response and cylinder stresses.
  if (counts.helix > 0) HELIX_ELEMENT_RESPONSE(s.FCONT.span(), s.X.span(), QT, unit);
  if (nl > counts.helix) AXSY_CYLINDER_STRESS_PRINT(s.X.span(), QT, unit);

  // 14. Layer stiffness matrices.
  if (ISTIF == 1) AXSY_LAYER_STIFFNESS_LISTING(unit, AxsyMatrixLines::Rows);

  // 15. Bar charts.
  if (IPLOT > 0) AXSY_BAR_CHARTS(IPLOT, forces, interface_pressures());
}
