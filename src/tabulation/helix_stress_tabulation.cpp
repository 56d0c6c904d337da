// helix_stress_tabulation.cpp - HELIX_STRESS_TABULATION: the helix
// components tabulated over tension, curvature and helix position (see
// helix_stress_tabulation.h).
#include "tabulation/helix_stress_tabulation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "bending/helix_analysis_support.h"
#include "bending/layer_moment_curvature.h"
#include "crosssection/axsy_solution.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/layer_kinds.h"
#include "frame/listing_lines.h"
#include "frame/plot_file.h"
#include "frame/run_control.h"
#include "frame/shared_helpers.h"
#include "frame/unit_numbers.h"
#include "numerics/pi_constants.h"
#include "runtime/runtime.h"
#include "tabulation/capacity_curve_files.h"
#include "tabulation/element_capacity_curve.h"
#include "tabulation/helix_stress_grid.h"
#include "tabulation/tabulation_records.h"

namespace {

constexpr std::string_view kRoutine = "HELIX_STRESS_TABULATION";
constexpr int kPlotUnit = HELIX_TABULATION_PLOT_UNIT;
constexpr std::string_view kPlotFile = "stress_tabulation.plo";
const std::string kDash(63, '-');
const std::string kTitleRule(62, '-');
// Data rows of the response tables: (3X,2(2X,E10.4),6(3X,E10.4)).
constexpr std::string_view kRow = "(3X,2(2X,E10.4),6(3X,E10.4))";
// A friction row of an element that never slips: its slip curvatures as text.
constexpr std::string_view kNoSlipRow = "(3X,2(2X,E10.4),3X,E10.4,2(3X,A10))";

std::size_t sz(int n) { return static_cast<std::size_t>(std::max(n, 0)); }

// The component header block: two empty lines, the dash line, the layer,
// slot and identifier lines, LINES, the dash line and an empty line.
void component_block(int unit, int L, int j, std::string_view id, std::initializer_list<std::string> lines) {
  empty_lines(unit, 2);
  rt::write(unit, "(5X,A)", kDash);
  rt::write(unit, "(5X,A," + rt::int_edit(2, L) + ")", "Layer number...............: ", L);
  rt::write(unit, "(5X,A,I2)", "Helix component number.....: ", j);
  rt::write(unit, "(5X,A,A)", "Helix component identifier.: ", id);
  for (const std::string& line : lines) rt::write(unit, "(5X,A)", line);
  rt::write(unit, "(5X,A)", kDash);
  rt::write(unit, "(A)", "");
}

std::string response(std::string_view name) { return "Response type .............: " + std::string(name); }
std::string stress1(std::string_view name) { return "Stress type ...............: " + std::string(name); }
std::string stress2(std::string_view name) { return "...........................: " + std::string(name); }

}  // namespace

void HELIX_STRESS_TABULATION(std::span<const double> T, std::span<const double> CK, int NT, int NK, int NPOS, int NU,
                             std::span<const double> U, int ICAP, int IPRINT, int& ISTAT) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const AxsySolution& s = AXSY_SOLUTION;
  const RunControl& rc = RUN_CONTROL;

  // 1. Checks.
  if (NT < 1 || NK < 1 || NPOS < 1 || T.size() < sz(NT) || CK.size() < sz(NK) || U.size() < sz(NU)) {
    error_header(IPRINT, kRoutine);
    ISTAT = -1;
    return;
  }
  bool helix = false;
  for (int L = 1; L <= cs.NLAYER; ++L) helix = helix || layer_kind(cs.LAYER_TYPE(L)).helix_layer;
  if (!helix) {
    ISTAT = 0;
    return;
  }

  // 2. Title block.
  empty_lines(IPRINT, 3);
  rt::write(IPRINT, "(5X,A)", kTitleRule);
  rt::write(IPRINT, "(5X,A)", "--  Helix stress tabulation ----------------------------------");
  rt::write(IPRINT, "(5X,A)", kTitleRule);
  empty_lines(IPRINT, 2);

  // Tables of one component, refilled for each.
  const std::size_t nt = sz(NT), nk = sz(NK), npos = sz(NPOS);
  rt::Array2<double> saxmax(nk, nt), svmmax(nk, nt), util(nk, nt), sfpos(npos, nt), allow(nt, sz(std::max(NU, 1)));
  rt::Array1<double> axf(nt), sa(nt), sb(nt), fric(nt), kslip(nt), tt(nt), phipos(npos);
  std::string label(80, ' ');

  const auto fail = [&]() {
    error_header(IPRINT, kRoutine);
    ISTAT = -1;
  };

  for (int L = 1; L <= cs.NLAYER; ++L) {
    if (!layer_kind(cs.LAYER_TYPE(L)).helix_entries) continue;
    for (int j = 1; j <= cs.LAYER_NSLOT(L); ++j) {
      const int ic = cs.SLOT_COMP(j, L);
      const int icurve = cs.COMP_CAPCURVE(ic);

      // 3.1 The component's own capacity curve.
      if (icurve == 1) {
        READ_HE_CAPACITY_CURVE_DATAFILE(cs.COMP_CAPCURVE_FILE(ic), 1, IPRINT, ISTAT);
        if (ISTAT != 0) {
          fail();
          return;
        }
      }

      // 3.2 Every tension level.
      int itube = 0, jcurve = 0;
      for (int t = 1; t <= NT; ++t) {
        STRESS_TABULATION_STATE.TENSION_INDEX = t;
        HELIX_STRESS(L, j, T[sz(t - 1)], CK, NK, NPOS, saxmax.column(t), sfpos.column(t), phipos.span(), itube,
                     svmmax.column(t), axf(t), sa(t), sb(t), fric(t), kslip(t), jcurve, util.column(t), IPRINT, ISTAT);
        if (ISTAT != 0) {
          fail();
          return;
        }
      }

      // The plot file holds single precision: stresses beyond its range
      // end the tabulation instead of being plotted as Infinity.
      if (!REAL4_RANGE(saxmax.span())) {
        error_header(IPRINT, kRoutine);
        rt::write(IPRINT, "(5X,A)", "Stresses beyond the single-precision range of the plot file");
        rt::write(IPRINT, "(5X,A," + rt::int_edit(2, L) + ")", "Layer number...............: ", L);
        rt::write(IPRINT, "(5X,A,A)", "Helix component identifier.: ", rt::trim(rt::adjustl(cs.COMP_ID(ic))));
        ISTAT = -1;
        return;
      }

      // 3.3 Plot of the largest axial stress over curvature, nc tension
      // levels per plot.
      int ios = 0;
      OPEN_PLOT_FILE(kPlotUnit, kPlotFile, ios);
      if (ios != 0) {
        error_header(IPRINT, kRoutine);
        rt::write(IPRINT, "(5X,A)", "File open Error");
        rt::write(IPRINT, "(5X,A,A)", "File name.....: ", kPlotFile);
        rt::write(IPRINT, "(5X,A,I5)", "Error code....: ", ios);
        ISTAT = -1;
        return;
      }
      const int nc = std::min(NT, 10);
      const int nb = std::max(1, NT / nc);
      for (int b = 1; b <= nb; ++b) {
        PLOT_LIST_TEXT(kPlotUnit, "Stress tabulaton, axial stress");
        PLOT_CONTROL_NUMBERS(kPlotUnit, nc, 3);
        for (int t = (b - 1) * nc + 1; t <= b * nc; ++t)
          PLOT_CURVE_R8(kPlotUnit, NK, CK, std::span<const double>(saxmax.column(t).data(), nk));
        PLOT_LIST_TEXT(kPlotUnit, "Stress tabulation");
        PLOT_LIST_TEXT(kPlotUnit, "Curvature");
        PLOT_LIST_TEXT(kPlotUnit, "Axial stress");
      }
      rt::close(kPlotUnit);

      // 3.4 Identifier and true tension.
      const std::string idtext = rt::adjustl(cs.COMP_ID(ic));
      const std::string_view id = rt::trim(idtext);
      for (int t = 1; t <= NT; ++t) tt(t) = T[sz(t - 1)] + s.Q0(s.IAXIAL);

      // 3.5 Axisymmetric stresses.
      if (icurve != 1) {
        component_block(IPRINT, L, j, id, {response("Axi-symmetrical stress")});
        rt::write(IPRINT, "(A)", "");
        rt::write(IPRINT, "(5X,A)", "Effective   True          Axial      Bending stress");
        rt::write(IPRINT, "(5X,A)", "tension     tension       stress     (at X3=1.)");
        rt::write(IPRINT, "(A)", "");
        for (int t = 1; t <= NT; ++t) rt::write(IPRINT, kRow, T[sz(t - 1)], tt(t), sa(t), sb(t));
      }

      // 3.6 Friction and slip curvature.
      component_block(IPRINT, L, j, id, {response("Friction and slip curvature")});
      rt::write(IPRINT, "(A)", "");
      rt::write(IPRINT, "(5X,A)", "Effective   True       Available     Slip onset     Full slip");
      rt::write(IPRINT, "(5X,A)", "tension     tension    friction      curvature      curvature");
      rt::write(IPRINT, "(A)", "");
      for (int t = 1; t <= NT; ++t) {
        if (std::isinf(kslip(t)))
          rt::write(IPRINT, kNoSlipRow, T[sz(t - 1)], tt(t), fric(t), NO_SLIP_TEXT, NO_SLIP_TEXT);
        else
          rt::write(IPRINT, kRow, T[sz(t - 1)], tt(t), fric(t), kslip(t), kslip(t) * HALF_PI_R4);
      }

      // 3.7 Axial force ratios.
      component_block(IPRINT, L, j, id, {response(" Axial force ratio")});
      empty_lines(IPRINT, 2);
      if (icurve == 1) {
        rt::write(IPRINT, "(5X,A)", "Effective   True       Axial force  Axial force  Axial force ");
        rt::write(IPRINT, "(5X,A)", "tension     tension    in element   ratio        ratio");
        rt::write(IPRINT, "(A)", "");
        rt::write(IPRINT, "(5X,A)", "Te          Tt         Axf          Axf/Te       Axf/Tt");
      } else {
        rt::write(IPRINT, "(5X,A)",
                  "Effective   True         Axial force   Axial force  Axial force Axial stress Axial stress");
        rt::write(IPRINT, "(5X,A)",
                  "tension     Tension      in element    ratio        ratio       ratio        ratio");
        rt::write(IPRINT, "(A)", "");
        rt::write(IPRINT, "(5X,A)",
                  "Te          Tt           Axf           Axf/Te       Axf/Tt      Sx/Te        Sx/Tt");
      }
      rt::write(IPRINT, "(A)", "");
      for (int t = 1; t <= NT; ++t) {
        const double te = T[sz(t - 1)];
        if (!(std::fabs(te) > 0.0)) continue;
        std::string line = rt::format("(3X,2(2X,E10.4),3X,E10.4)", te, tt(t), axf(t)) + RATIO_FIELD(axf(t), te, 3) +
                           RATIO_FIELD(axf(t), tt(t), 3);
        if (icurve != 1) line += RATIO_FIELD(sa(t), te, 3) + RATIO_FIELD(sa(t), tt(t), 3);
        rt::write(IPRINT, "(A)", line);
      }

      // 3.8 Database records over the tension levels.
      if (rc.RESULT_DATABASE == 1) {
        HELIX_ITEM_LABEL(L, j, -1, -1, label);
        const std::string base(rt::trim(label));
        APPEND_RESULT_RECORD(sa.span(), NT, base + "_axi_sa", IPRINT, ios);
        if (ios == 0) APPEND_RESULT_RECORD(sb.span(), NT, base + "_axi_sb3", IPRINT, ios);
        if (ios != 0) {
          fail();
          return;
        }
      }

      // 3.9 Curvature and position tables.
      if (icurve == 1) {
        component_block(IPRINT, L, j, id, {stress1(" Utilisation derived from capacity curve")});
        PRINT_CURVATURE_TENSION_TABLE(util.span(), NK, NT, T, CK, IPRINT);
      } else {
        component_block(IPRINT, L, j, id, {stress1("Maximum axial stress"), stress2("axis-symmetrical and bending")});
        PRINT_CURVATURE_TENSION_TABLE(saxmax.span(), NK, NT, T, CK, IPRINT);
        if (itube == 1) {
          component_block(IPRINT, L, j, id,
                          {stress1(" Maximum Von Mises stress"), stress2("pressure,axis-symmetrical and bending")});
          PRINT_CURVATURE_TENSION_TABLE(svmmax.span(), NK, NT, T, CK, IPRINT);
        }
        for (int p = 1; p <= NPOS; ++p) phipos(p) = RAD_TO_DEG_R8(phipos(p));
        component_block(
            IPRINT, L, j, id,
            {stress1(" Friction stress at max curvaure"), stress2(" (constant over element cross-section)")});
        PRINT_POSITION_TENSION_TABLE(sfpos.span(), NPOS, NT, T, phipos.span(), IPRINT);
      }

      // 3.10 Component capacity curve.
      const double scap = cs.COMP_RECORD(HC_STRESS_CAPACITY, ic);
      if (scap > 0.0 && NU > 0) {
        const rt::Array2<double>& table = icurve == 1 ? util : itube == 1 ? svmmax : saxmax;
        ELEMENT_CAPACITY_CURVE(table.span(), CK, NT, NK, NU, U, scap, L, j, std::string(id), ICAP, allow.span(), IPRINT,
                               ISTAT);
        if (ISTAT != 0) {
          fail();
          return;
        }
        component_block(IPRINT, L, j, id, {response("capacity curve")});
        PRINT_ALLOWABLE_CURVATURE(allow.span(), NT, NU, U, T, tt.span(), 3, IPRINT);
        if (rc.RESULT_UNIT > 0) {
          component_block(rc.RESULT_UNIT, L, j, id, {response("capacity curve")});
          PRINT_ALLOWABLE_CURVATURE(allow.span(), NT, NU, U, T, tt.span(), 3, rc.RESULT_UNIT);
        }
      }
    }
  }
  ISTAT = 0;
}
