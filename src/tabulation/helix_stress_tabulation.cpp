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
#include "crosssection/cross_section_reader.h"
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


// The tables of one component over the tension levels, refilled for each.
struct ComponentTables {
  ComponentTables(int NT, int NK, int NPOS, int NU)
      : saxmax(sz(NK), sz(NT)), svmmax(sz(NK), sz(NT)), util(sz(NK), sz(NT)), sfpos(sz(NPOS), sz(NT)),
        allow(sz(NT), sz(std::max(NU, 1))), axf(sz(NT)), sa(sz(NT)), sb(sz(NT)), fric(sz(NT)), kslip(sz(NT)),
        tt(sz(NT)), phipos(sz(NPOS)) {}
  rt::Array2<double> saxmax, svmmax, util, sfpos, allow;
  rt::Array1<double> axf, sa, sb, fric, kslip, tt, phipos;
  int itube = 0, jcurve = 0;
  std::string label = std::string(80, ' ');
};

// The component in slot J of layer L and what its tables are printed under.
struct Component {
  int L = 0, j = 0, ic = 0;
  bool own_curve = false;  // utilisation from the component's capacity curve
  std::string id;
};

// The title block of the tabulation.
void title_block(int iprint) {
  empty_lines(iprint, 3);
  rt::write(iprint, "(5X,A)", kTitleRule);
  rt::write(iprint, "(5X,A)", "--  Helix stress tabulation ----------------------------------");
  rt::write(iprint, "(5X,A)", kTitleRule);
  empty_lines(iprint, 2);
}

// The component's own capacity curve when it has one, then HELIX_STRESS at
// every tension level into the tables, and the true tensions. ISTAT as the
// failing reader or HELIX_STRESS left it.
void tabulate_component(const Component& c, std::span<const double> T, std::span<const double> CK, int NT, int NK,
                        int NPOS, ComponentTables& tb, int IPRINT, int& ISTAT) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  if (c.own_curve) {
    READ_HE_CAPACITY_CURVE_DATAFILE(cs.COMP_CAPCURVE_FILE(c.ic), 1, IPRINT, ISTAT);
    if (ISTAT != 0) {
      // The reader names its file and the line of a value it refuses; a file
      // it cannot open was named by a line of the cross-section data.
      if (file_unreadable(cs.COMP_CAPCURVE_FILE(c.ic)))
        named_file_lines(IPRINT, cs.COMP_CAPCURVE_FILE(c.ic), cs.FILE_NAME, cs.COMP_CAPCURVE_LINE(c.ic),
                         CROSS_SECTION_KEYWORDS());
      return;
    }
  }
  tb.itube = 0;
  tb.jcurve = 0;
  for (int t = 1; t <= NT; ++t) {
    STRESS_TABULATION_STATE.TENSION_INDEX = t;
    HELIX_STRESS(c.L, c.j, T[sz(t - 1)], CK, NK, NPOS, tb.saxmax.column(t), tb.sfpos.column(t), tb.phipos.span(),
                 tb.itube, tb.svmmax.column(t), tb.axf(t), tb.sa(t), tb.sb(t), tb.fric(t), tb.kslip(t), tb.jcurve,
                 tb.util.column(t), IPRINT, ISTAT);
    if (ISTAT != 0) return;
  }
  for (int t = 1; t <= NT; ++t) tb.tt(t) = T[sz(t - 1)] + AXSY_SOLUTION.Q0(AXSY_SOLUTION.IAXIAL);
}

// The plot of the largest axial stress over curvature, ten tension levels
// per plot. The plot file holds single precision: stresses beyond its range
// end the tabulation instead of being plotted as Infinity. False after the
// error lines.
bool write_axial_stress_plot(const Component& c, std::span<const double> CK, int NT, int NK,
                             rt::Array2<double>& saxmax, int IPRINT) {
  if (!REAL4_RANGE(saxmax.span())) {
    error_header(IPRINT, kRoutine);
    rt::write(IPRINT, "(5X,A)", "Stresses beyond the single-precision range of the plot file");
    rt::write(IPRINT, "(5X,A," + rt::int_edit(2, c.L) + ")", "Layer number...............: ", c.L);
    rt::write(IPRINT, "(5X,A,A)", "Helix component identifier.: ", c.id);
    TABULATION_INPUTS(IPRINT, "The stresses come from:");
    return false;
  }
  int ios = 0;
  OPEN_PLOT_FILE(kPlotUnit, kPlotFile, ios);
  if (ios != 0) {
    error_header(IPRINT, kRoutine);
    rt::write(IPRINT, "(5X,A)", "File open Error");
    rt::write(IPRINT, "(5X,A,A)", "File name.....: ", kPlotFile);
    open_error_code_lines(IPRINT, ios);
    return false;
  }
  const int nc = std::min(NT, 10);
  const int nb = std::max(1, NT / nc);
  for (int b = 1; b <= nb; ++b) {
    PLOT_LIST_TEXT(kPlotUnit, "Stress tabulaton, axial stress");
    PLOT_CONTROL_NUMBERS(kPlotUnit, nc, 3);
    for (int t = (b - 1) * nc + 1; t <= b * nc; ++t)
      PLOT_CURVE_R8(kPlotUnit, NK, CK, std::span<const double>(saxmax.column(t).data(), sz(NK)));
    PLOT_LIST_TEXT(kPlotUnit, "Stress tabulation");
    PLOT_LIST_TEXT(kPlotUnit, "Curvature");
    PLOT_LIST_TEXT(kPlotUnit, "Axial stress");
  }
  rt::close(kPlotUnit);
  return true;
}

// The tables over the tension levels: axisymmetric stresses (without a
// capacity curve of its own), friction and slip curvature, axial force
// ratios.
void print_tension_tables(const Component& c, std::span<const double> T, int NT, const ComponentTables& tb,
                          int IPRINT) {
  if (!c.own_curve) {
    component_block(IPRINT, c.L, c.j, c.id, {response("Axi-symmetrical stress")});
    rt::write(IPRINT, "(A)", "");
    rt::write(IPRINT, "(5X,A)", "Effective   True          Axial      Bending stress");
    rt::write(IPRINT, "(5X,A)", "tension     tension       stress     (at X3=1.)");
    rt::write(IPRINT, "(A)", "");
    for (int t = 1; t <= NT; ++t) rt::write(IPRINT, kRow, T[sz(t - 1)], tb.tt(t), tb.sa(t), tb.sb(t));
  }

  component_block(IPRINT, c.L, c.j, c.id, {response("Friction and slip curvature")});
  rt::write(IPRINT, "(A)", "");
  rt::write(IPRINT, "(5X,A)", "Effective   True       Available     Slip onset     Full slip");
  rt::write(IPRINT, "(5X,A)", "tension     tension    friction      curvature      curvature");
  rt::write(IPRINT, "(A)", "");
  for (int t = 1; t <= NT; ++t) {
    if (std::isinf(tb.kslip(t)))
      rt::write(IPRINT, kNoSlipRow, T[sz(t - 1)], tb.tt(t), tb.fric(t), NO_SLIP_TEXT, NO_SLIP_TEXT);
    else
      rt::write(IPRINT, kRow, T[sz(t - 1)], tb.tt(t), tb.fric(t), tb.kslip(t), tb.kslip(t) * HALF_PI_R4);
  }

  component_block(IPRINT, c.L, c.j, c.id, {response(" Axial force ratio")});
  empty_lines(IPRINT, 2);
  if (c.own_curve) {
    rt::write(IPRINT, "(5X,A)", "Effective   True       Axial force  Axial force  Axial force ");
    rt::write(IPRINT, "(5X,A)", "tension     tension    in element   ratio        ratio");
    rt::write(IPRINT, "(A)", "");
    rt::write(IPRINT, "(5X,A)", "Te          Tt         Axf          Axf/Te       Axf/Tt");
  } else {
    rt::write(IPRINT, "(5X,A)",
              "Effective   True         Axial force   Axial force  Axial force Axial stress Axial stress");
    rt::write(IPRINT, "(5X,A)", "tension     Tension      in element    ratio        ratio       ratio        ratio");
    rt::write(IPRINT, "(A)", "");
    rt::write(IPRINT, "(5X,A)", "Te          Tt           Axf           Axf/Te       Axf/Tt      Sx/Te        Sx/Tt");
  }
  rt::write(IPRINT, "(A)", "");
  for (int t = 1; t <= NT; ++t) {
    const double te = T[sz(t - 1)];
    if (!(std::fabs(te) > 0.0)) continue;
    std::string line = rt::format("(3X,2(2X,E10.4),3X,E10.4)", te, tb.tt(t), tb.axf(t)) +
                       RATIO_FIELD(tb.axf(t), te, 3) + RATIO_FIELD(tb.axf(t), tb.tt(t), 3);
    if (!c.own_curve) line += RATIO_FIELD(tb.sa(t), te, 3) + RATIO_FIELD(tb.sa(t), tb.tt(t), 3);
    rt::write(IPRINT, "(A)", line);
  }
}

// The axisymmetric stresses over the tension levels as records of the
// result database. False when an append failed (after its lines).
bool append_database_records(const Component& c, int NT, ComponentTables& tb, int IPRINT) {
  HELIX_ITEM_LABEL(c.L, c.j, -1, -1, tb.label);
  const std::string base(rt::trim(tb.label));
  int ios = 0;
  APPEND_RESULT_RECORD(tb.sa.span(), NT, base + "_axi_sa", IPRINT, ios);
  if (ios == 0) APPEND_RESULT_RECORD(tb.sb.span(), NT, base + "_axi_sb3", IPRINT, ios);
  return ios == 0;
}

// The tables over curvature and tension (utilisation, or the largest axial
// and von Mises stresses) and the friction stress by helix position (its
// positions turned to degrees).
void print_curvature_tables(const Component& c, std::span<const double> T, std::span<const double> CK, int NT, int NK,
                            int NPOS, ComponentTables& tb, int IPRINT) {
  if (c.own_curve) {
    component_block(IPRINT, c.L, c.j, c.id, {stress1(" Utilisation derived from capacity curve")});
    PRINT_CURVATURE_TENSION_TABLE(tb.util.span(), NK, NT, T, CK, IPRINT);
    return;
  }
  component_block(IPRINT, c.L, c.j, c.id, {stress1("Maximum axial stress"), stress2("axis-symmetrical and bending")});
  PRINT_CURVATURE_TENSION_TABLE(tb.saxmax.span(), NK, NT, T, CK, IPRINT);
  if (tb.itube == 1) {
    component_block(IPRINT, c.L, c.j, c.id,
                    {stress1(" Maximum Von Mises stress"), stress2("pressure,axis-symmetrical and bending")});
    PRINT_CURVATURE_TENSION_TABLE(tb.svmmax.span(), NK, NT, T, CK, IPRINT);
  }
  for (int p = 1; p <= NPOS; ++p) tb.phipos(p) = RAD_TO_DEG_R8(tb.phipos(p));
  component_block(IPRINT, c.L, c.j, c.id,
                  {stress1(" Friction stress at max curvaure"), stress2(" (constant over element cross-section)")});
  PRINT_POSITION_TENSION_TABLE(tb.sfpos.span(), NPOS, NT, T, tb.phipos.span(), IPRINT);
}

// The component capacity curve of a component with a stress capacity: its
// allowable curvatures to the scratch file ICAP, the listing and the result
// interface file. ISTAT as ELEMENT_CAPACITY_CURVE left it.
void component_capacity_curve(const Component& c, std::span<const double> T, std::span<const double> CK, int NT,
                              int NK, int NU, std::span<const double> U, int ICAP, ComponentTables& tb, int IPRINT,
                              int& ISTAT) {
  const double scap = CROSS_SECTION_MODEL.COMP_RECORD(HC_STRESS_CAPACITY, c.ic);
  if (!(scap > 0.0 && NU > 0)) return;
  const rt::Array2<double>& table = c.own_curve ? tb.util : tb.itube == 1 ? tb.svmmax : tb.saxmax;
  ELEMENT_CAPACITY_CURVE(table.span(), CK, NT, NK, NU, U, scap, c.L, c.j, c.id, ICAP, tb.allow.span(), IPRINT, ISTAT);
  if (ISTAT != 0) return;
  component_block(IPRINT, c.L, c.j, c.id, {response("capacity curve")});
  PRINT_ALLOWABLE_CURVATURE(tb.allow.span(), NT, NU, U, T, tb.tt.span(), CurveTensions::BOTH, IPRINT);
  const int result_unit = RUN_CONTROL.RESULT_UNIT;
  if (result_unit > 0) {
    component_block(result_unit, c.L, c.j, c.id, {response("capacity curve")});
    PRINT_ALLOWABLE_CURVATURE(tb.allow.span(), NT, NU, U, T, tb.tt.span(), CurveTensions::BOTH, result_unit);
  }
}

}  // namespace

void HELIX_STRESS_TABULATION(std::span<const double> T, std::span<const double> CK, int NT, int NK, int NPOS, int NU,
                             std::span<const double> U, int ICAP, int IPRINT, int& ISTAT) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const auto fail = [&]() {
    error_header(IPRINT, kRoutine);
    ISTAT = -1;
  };

  if (NT < 1 || NK < 1 || NPOS < 1 || T.size() < sz(NT) || CK.size() < sz(NK) || U.size() < sz(NU)) return fail();
  bool helix = false;
  for (int L = 1; L <= cs.NLAYER; ++L) helix = helix || layer_kind(cs.LAYER_TYPE(L)).helix_layer;
  if (!helix) {
    ISTAT = 0;
    return;
  }

  title_block(IPRINT);
  ComponentTables tb(NT, NK, NPOS, NU);
  for (int L = 1; L <= cs.NLAYER; ++L) {
    if (!layer_kind(cs.LAYER_TYPE(L)).helix_entries) continue;
    for (int j = 1; j <= cs.LAYER_NSLOT(L); ++j) {
      Component c;
      c.L = L;
      c.j = j;
      c.ic = cs.SLOT_COMP(j, L);
      c.own_curve = cs.COMP_CAPCURVE(c.ic) == 1;
      c.id = std::string(rt::trim(rt::adjustl(cs.COMP_ID(c.ic))));

      tabulate_component(c, T, CK, NT, NK, NPOS, tb, IPRINT, ISTAT);
      if (ISTAT != 0) return fail();
      if (!write_axial_stress_plot(c, CK, NT, NK, tb.saxmax, IPRINT)) {
        ISTAT = -1;
        return;
      }
      print_tension_tables(c, T, NT, tb, IPRINT);
      if (RUN_CONTROL.RESULT_DATABASE == Switch::ON && !append_database_records(c, NT, tb, IPRINT)) return fail();
      print_curvature_tables(c, T, CK, NT, NK, NPOS, tb, IPRINT);
      component_capacity_curve(c, T, CK, NT, NK, NU, U, ICAP, tb, IPRINT, ISTAT);
      if (ISTAT != 0) return fail();
    }
  }
  ISTAT = 0;
}
