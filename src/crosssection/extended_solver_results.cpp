// extended_solver_results.cpp - the result stage of TORVEX3 (see
// extended_solver_results.h).
#include "crosssection/extended_solver_results.h"

#include <cmath>
#include <cstddef>
#include <string_view>
#include <vector>

#include "crosssection/axsy_result_tables.h"
#include "crosssection/axsy_solution.h"
#include "crosssection/axsy_solver_listing.h"
#include "crosssection/axsy_unknowns.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/cylinder_stress_tables.h"
#include "crosssection/extended_solver_layers.h"
#include "crosssection/extended_solver_printout.h"
#include "crosssection/helix_element_response.h"
#include "crosssection/helix_stiffness.h"
#include "crosssection/kernel_math.h"
#include "crosssection/layer_kinds.h"
#include "frame/listing_lines.h"
#include "frame/run_control.h"
#include "numerics/pi_constants.h"
#include "runtime/runtime.h"

namespace {

constexpr std::string_view kSolverLine = "Solver ......: Torvex3 (Extended solver)";

// Layer reactions f = K x of every layer: radial, axial and torsion, and
// the circumferential force of the contact and ring-stiffness layers.
AxsyLayerForces layer_forces() {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const AxsySolution& s = AXSY_SOLUTION;
  AxsyLayerForces F = AXSY_LAYER_FORCES();
  for (int L = 1; L <= cs.NLAYER; ++L) {
    if (!TORVEX3_RING_LAYER(L)) continue;
    const auto j = static_cast<std::size_t>(L - 1);
    F.circ[j] = RING_FORCE(cs.LAYER_GEOMETRY(LG_RING_STIFFNESS, L), s.X(AXSY_INNER_RADIAL_DOF(L)));
    F.has_circ[j] = 1;
  }
  return F;
}

}  // namespace

void TORVEX3_RESULTS(int ILOAD, double TEFF, double TORQ, std::span<const int> IBC, int ITEST, int ISTIF,
                     int IPLOT, std::span<const double> Q, std::span<const double> U, std::span<const double> B,
                     std::span<const std::string> BCLABEL, int IPRINT) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const AxsySolution& s = AXSY_SOLUTION;
  const int unit = IPRINT;
  const int ri = RUN_CONTROL.RESULT_UNIT;
  const int nl = cs.NLAYER;
  const int ibc1 = IBC.size() > 0 ? IBC[0] : 0, ibc2 = IBC.size() > 1 ? IBC[1] : 0;
  const auto q = [&](int i) { return Q[static_cast<std::size_t>(i - 1)]; };
  const AxsyLayerForces forces = layer_forces();

  // 1. Ring forces of the contact layers.
  if (cs.NCONTACT_LAYER > 0) {
    empty_lines(unit, 1);
    for (int j = 1; j <= cs.NCONTACT_LAYER; ++j)
      rt::write_list(unit, "icons=", j, " ccforc(i)=", static_cast<float>(s.CCFORC(j)));
    empty_lines(unit, 1);
  }

  // 2. Test printout.
  if (ITEST == 1) TORVEX3_TEST_PRINTOUT(Q, U, B, unit);

  // 3. Main results heading.
  AXSY_RESULTS_HEADING(unit, kSolverLine);

  // 4. Result-interface summary of the cross-sectional properties.
  if (ri > 0) {
    AXSY_MAIN_RESULTS_BANNER(ri);
    AXSY_SECTION_PROPERTIES(ri, TEFF, IBC, Q, s.X.span(), s.IAXIAL, s.ITORS, s.Q0(s.IAXIAL));
  }

  // 5. Applied loads.
  AXSY_APPLIED_LOADS(unit, IBC, TEFF, s.Q0(s.IAXIAL), q(s.IAXIAL), TORQ);

  // 6. Pressure tables of the cylinder layers.
  const AxsyLayerCounts counts = AXSY_LAYER_COUNTS();
  if (counts.cylinders) AXSY_PRESSURE_TABLES(unit);

  // 7. Resulting loads and displacements.
  AXSY_LOADS_AND_DISPLACEMENTS(unit, Q);

  // 8. Displacements, loads and stiffnesses of the cross section.
  // The outer radial unknown of the outermost layer.
  const int outer = AXSY_OUTER_RADIAL_DOF(cs.NLAYER);
  const double xa = s.X(s.IAXIAL), xt = s.X(s.ITORS), xr = s.X(outer);
  empty_lines(unit, 2);
  if (ibc1 == 0) {
    rt::write(unit, "(5X,A,E12.6)", "Axial displacement.................: ", xa);
    rt::write(unit, "(5X,A,E12.6)", "Axial load ........................: ", q(s.IAXIAL));
    if (ILOAD == 1 && AXSY_QUOTIENT_GIVEN(q(s.IAXIAL), xa))
      rt::write(unit, "(5X,A,E12.6)", "Axial stiffness ...................: ", std::fabs(q(s.IAXIAL) / xa));
  }
  if (ibc2 == 0) {
    rt::write(unit, "(5X,A,E12.6)", "Torsional displacement.............: ", xt);
    rt::write(unit, "(5X,A,E12.6)", "Torsional load ....................: ", q(s.ITORS));
    if (ILOAD == 1 && AXSY_QUOTIENT_GIVEN(q(s.ITORS), xt))
      rt::write(unit, "(5X,A,E12.6)", "Torsional stiffness ...............: ", std::fabs(q(s.ITORS) / xt));
  }
  rt::write(unit, "(5X,A,E12.6)", "Outer radial displacement..........: ", xr);
  rt::write(unit, "(5X,A,E12.6)", "Outer radial load .................: ", q(outer));
  if (AXSY_QUOTIENT_GIVEN(q(outer), xr))
    rt::write(unit, "(5X,A,E12.6)", "Radial stiffness ..................: ", std::fabs(q(outer) / xr));
  // Without an axial displacement there is no ratio to give: both ratio
  // lines are left out (the result-interface summary says "NA"), also when
  // the axial displacement is only the rounding of the solution.  With the
  // twist held they are left out as well, the radial one too.  A twist
  // that is only rounding gives the ratio 0.
  if (ibc2 == 0 && std::fabs(xa) > static_cast<double>(1e-20f) && !AXSY_ZERO_TO_ROUNDING(s.IAXIAL, Q, s.X.span())) {
    if (ibc1 == 0)
      rt::write(unit, "(5X,A,E12.6)", "Torsional/axial displacement ratio.: ",
                AXSY_RATIO_DISPLACEMENT(s.ITORS, Q, s.X.span()) / xa);
    rt::write(unit, "(5X,A,E12.6)", "Radial/axial displacement ratio....: ", xr / xa);
  }

  // 9. Interface forces and pressures.
  if (nl >= 2) AXSY_INTERFACE_TABLE(unit, s.FCONT.span(), nl);

  // 10. Boundary reactions.
  AXSY_BOUNDARY_REACTIONS(unit, BCLABEL, U);

  // 11. The interface table on the result interface.
  if (ri > 0 && nl >= 2) AXSY_INTERFACE_TABLE(ri, s.FCONT.span(), nl);

  // 12. Layer reaction forces.
  AXSY_REACTION_TABLE(unit, forces);
  if (ri > 0) AXSY_REACTION_TABLE(ri, forces);

  // 13. Helix element response; 14. cylinder stresses.
  if (counts.helix > 0) {
    HELIX_ELEMENT_RESPONSE(s.FCONT.span(), s.X.span(), Q, unit);
    if (ri > 0) HELIX_ELEMENT_RESPONSE(s.FCONT.span(), s.X.span(), Q, ri);
  }
  if (counts.helix < nl) {
    AXSY_CYLINDER_STRESS_PRINT(s.X.span(), Q, unit);
    if (ri > 0) AXSY_CYLINDER_STRESS_PRINT(s.X.span(), Q, ri);
  }

  // 15. Layer stiffness listing.
  if (ISTIF == 1) AXSY_LAYER_STIFFNESS_LISTING(unit, AxsyMatrixLines::Columns);

  // 16. Bar charts; the contact pressure of interface k on the outer radius
  // of layer k.
  if (IPLOT > 0 && nl >= 2) {
    std::vector<double> pressure(static_cast<std::size_t>(nl - 1));
    for (int k = 1; k <= nl - 1; ++k) {
      // The reader keeps the outer radius of a veduvil layer in its layer
      // geometry (the cylinder record of a contact or ring-stiffness layer
      // holds none).
      const double ro = layer_kind(cs.LAYER_TYPE(k)).helix_layer ? cs.LAYER_GEOMETRY(LG_OUTER_RADIUS, k)
                                                                 : cs.CYLINDER_DATA(CY_OUTER_RADIUS, k);
      pressure[static_cast<std::size_t>(k - 1)] = s.FCONT(k) / (TWO_PI_R4 * ro);
    }
    AXSY_BAR_CHARTS(IPLOT, forces, pressure);
  }
}
