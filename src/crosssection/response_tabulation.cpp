// response_tabulation.cpp - ARETAB, the axisymmetric response of one helix
// component tabulated over effective tension levels into
// AXSY_RESPONSE_TABLE, the listing and "tabulated_axi_symmetric_reponse.plo"
// (see response_tabulation.h).
#include "crosssection/response_tabulation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "crosssection/axsy_resolution.h"
#include "crosssection/axsy_response_table.h"
#include "crosssection/axsy_solution.h"
#include "crosssection/component_kinds.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/helix_contact_force.h"
#include "crosssection/helix_slot_error.h"
#include "crosssection/layer_kinds.h"
#include "crosssection/layer_stress_kernels.h"
#include "frame/analysis_entries.h"
#include "frame/listing_lines.h"
#include "frame/plot_file.h"
#include "frame/run_control.h"
#include "frame/shared_helpers.h"
#include "frame/unit_numbers.h"
#include "frame/words.h"
#include "runtime/runtime.h"

static_assert(std::is_same_v<decltype(&ARETAB), void (*)(int, int, double, double, int, int, int&)>,
              "ARETAB must keep the signature of the main program's entry table");

namespace {

constexpr std::string_view kHeader = "** Error in routine ARETAB **";
constexpr std::string_view kDashes = "--------------------------------------------------";
constexpr int kPlotUnit = RESPONSE_TABULATION_PLOT_UNIT;
constexpr std::string_view kPlotFile = "tabulated_axi_symmetric_reponse.plo";
// Every level is one solution of the quadratic program; a count beyond
// this is an input error, not a table (the main input refuses it when it is
// read).
constexpr int kMaxLevels = MAX_RESPONSE_TAB_LEVELS;
static_assert(kMaxLevels == 100000);  // the text of the error names it

std::size_t at(int i) { return static_cast<std::size_t>(i - 1); }

void error_lines(int iprint, std::initializer_list<std::string_view> details = {}) {
  rt::write(iprint, "(/5X,A)", kHeader);
  for (std::string_view line : details) rt::write(iprint, "(5X,A)", line);
}

// After the report of a component that the tabulation cannot take: where
// the element (the main input's line of LAYER and ISLOT) and its component
// C (the cross-section data's line of its kind and numbers) are given, and
// "Value not accepted: " with the element and WHY; nothing when no line of
// the main input gave the element.
void element_component_lines(int layer, int islot, int c, std::string_view why, int iprint) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  if (RUN_CONTROL.RESPONSE_TAB_DATA.ELEMENT_LINE <= 0) return;  // not from the main input
  input_files_lines(iprint, "The element and its component are given in:",
                    {MAIN_INPUT_AT({RUN_CONTROL.RESPONSE_TAB_DATA.ELEMENT_LINE}), CROSS_SECTION_AT({cs.COMP_LINE(c)})});
  rt::write(iprint, "(5X,A)",
            "Value not accepted: helix component " + COUNT_TEXT(islot) + " of layer " + COUNT_TEXT(layer) + " (" +
                std::string(rt::trim(cs.COMP_ID(c))) + ") " + std::string(why));
}

bool finite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// One curve block of the plot file: name, control text, the tensions and
// the values at single precision, then the three texts.
void plot_block(std::string_view name, std::span<const double> tension, std::span<const double> y, int nt,
                std::string_view ylabel) {
  PLOT_LIST_TEXT(kPlotUnit, name);
  PLOT_CONTROL_TEXT(kPlotUnit, "1  1  3");
  PLOT_CURVE_R8(kPlotUnit, nt, tension, y);
  PLOT_LIST_TEXT(kPlotUnit, "Tabulated axi-symmetric response");
  PLOT_LIST_TEXT(kPlotUnit, "Effective axial force");
  PLOT_LIST_TEXT(kPlotUnit, ylabel);
}

}  // namespace

void ARETAB(int LAYER, int ISLOT, double TMIN, double TMAX, int NT, int IPRINT, int& ISTAT) {
  AxsyResponseTable& tab = AXSY_RESPONSE_TABLE;
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;

  // 1. Fewer than two levels make no table.
  tab.NLEVEL = NT;
  if (NT < 2) {
    ISTAT = 0;
    return;
  }

  // 2. Banner.
  rt::write(IPRINT, "(///5X,A/5X,A/5X,A/)", kDashes, "--  Axis-Symmetrical Response Tabulation   -------", kDashes);
  rt::write(IPRINT, "(/5X,A/5X,A," + rt::int_edit(2, LAYER) + "/5X,A," + rt::int_edit(2, ISLOT) + "/5X,A/)", kDashes,
            "Layer number...............: ", LAYER, "Helix component ...........: ", ISLOT, kDashes);

  // 3. A slot of a veduvil tendon or beam layer.
  const bool layer_ok = LAYER >= 1 && LAYER <= cs.NLAYER && LAYER <= MAX_LAYERS &&
                        layer_kind(cs.LAYER_TYPE(LAYER)).geometry == HelixGeometry::LayerAngle;
  const bool slot_ok = layer_ok && ISLOT >= 1 && ISLOT <= cs.LAYER_NSLOT(LAYER) && ISLOT <= MAX_SLOTS;
  const int c = slot_ok ? cs.SLOT_COMP(ISLOT, LAYER) : 0;
  if (!slot_ok || c < 1 || c > cs.NCOMP || c > MAX_COMPONENTS) {
    error_lines(IPRINT);
    HELIX_SLOT_ERROR_LINES(LAYER, ISLOT, IPRINT);
    HELIX_SLOT_FIX_LINES(LAYER, ISLOT, IPRINT, HelixElementLayers::TENDON_BEAM,
                         RUN_CONTROL.RESPONSE_TAB_DATA.ELEMENT_LINE);
    ISTAT = -1;
    return;
  }

  // 4. Not a resulting or contact element.
  if (!component_kind(cs.COMP_TYPE(c)).section_stress) {
    rt::write(IPRINT, "(/5X,A//5X,A,A/)", kHeader, "Tabulation of axi-symmetric not possible for",
              " Resulting helix element");
    element_component_lines(LAYER, ISLOT, c, "is a resulting helix element, which has no section stresses", IPRINT);
    ISTAT = -1;
    return;
  }
  const double d = cs.COMP_RECORD(HC_RADIAL_DIM, c);
  const double e = cs.COMP_RECORD(HC_E, c);
  // The bending stress is divided by d/2 at the end.
  if (!(d > 0.0) || !std::isfinite(d)) {
    error_lines(IPRINT, {"The radial dimension of the helix component is not greater than 0"});
    element_component_lines(LAYER, ISLOT, c, "has a radial dimension not greater than 0", IPRINT);
    ISTAT = -1;
    return;
  }
  if (NT > kMaxLevels) {
    error_lines(IPRINT, {"More than 100000 tension levels requested"});
    ISTAT = -1;
    return;
  }

  // 5. The table's arrays for this call, and the work storage.
  AXSY_RESPONSE_TABLE_REPLACE(NT);
  const int nl = cs.NLAYER;
  std::vector<double> x(static_cast<std::size_t>(std::max(AXSY_SOLUTION.NDOF, 0)), 0.0);
  std::vector<double> cf(static_cast<std::size_t>(std::max(nl - 1, 1)), 0.0);
  std::vector<double> fin(static_cast<std::size_t>(NT), 0.0), fout(static_cast<std::size_t>(NT), 0.0);

  // 6. Pitch radius of the component and the distance of the bending stress.
  const double alpha = cs.LAYER_GEOMETRY(LG_LAY_ANGLE, LAYER);
  const double ri = cs.LAYER_GEOMETRY(LG_INNER_RADIUS, LAYER);
  const double r = 0.5 * (2.0 * ri + d);
  const double dist = 0.5 * d;

  // 7. The tension levels.
  LINSPACE_R8(TMIN, TMAX, NT, tab.TENSION.span());

  // 8. One re-solution per level.
  for (int i = 1; i <= NT; ++i) {
    int istat = 0;
    AXSYRESP(tab.TENSION(i), 0.0, x, cf, istat, IPRINT);
    if (istat != 0) {
      error_lines(IPRINT);
      ISTAT = -1;
      return;
    }
    HELIX_CONTACT_FORCE(LAYER, ISLOT, cf, x, tab.FRICTION(i), fin[at(i)], fout[at(i)]);
    std::array<double, 3> u{};
    gather_layer_unknowns(x, LAYER, 3, u);
    HELIX_AXIAL_RESPONSE(u, r, alpha, e, dist, tab.AXIAL_STRESS(i), tab.BENDING_STRESS(i));
    if (!finite({tab.FRICTION(i), fin[at(i)], fout[at(i)], tab.AXIAL_STRESS(i), tab.BENDING_STRESS(i)})) {
      error_lines(IPRINT, {rt::format("(A,I6,A)", "The response at tension level", i, " is not a finite number")});
      const ResponseTabulationValues& v = RUN_CONTROL.RESPONSE_TAB_DATA;
      CROSS_SECTION_INPUT_LINES(IPRINT, "The response comes from:", {}, {v.ELEMENT_LINE, v.LEVEL_LINE});
      ISTAT = -1;
      return;
    }
  }

  // 9. - 11. Contact forces.
  rt::write(IPRINT, "(/3X,3(2X,A12))", "Effective  ", "Cont. force ", "Cont. force ");
  rt::write(IPRINT, "(3X,3(2X,A12)/)", "axial force", "inner side  ", "outer side  ");
  for (int i = 1; i <= NT; ++i) rt::write(IPRINT, "(3X,3(2X,E12.6))", tab.TENSION(i), fin[at(i)], fout[at(i)]);
  rt::write(IPRINT, "(/5X,A,E12.4)", "Initial contact pressure included, CPINI= ", cs.HELIX_CONTACT_PRESSURE_INIT);
  rt::write(IPRINT, "(//)");

  // 12. - 13. Friction and stresses.
  rt::write(IPRINT, "(/3X,4(2X,A12))", "Effective   ", "Friction", "Stress from ", "Stress from ");
  rt::write(IPRINT, "(3X,4(2X,A12)/)", "axial force ", "force   ", "axial stiff.", "bending stiff.");
  for (int i = 1; i <= NT; ++i)
    rt::write(IPRINT, "(3X,4(2X,E12.6))", tab.TENSION(i), tab.FRICTION(i), tab.AXIAL_STRESS(i), tab.BENDING_STRESS(i));
  rt::write(IPRINT, "(/5X,A,E12.4)", "Stress from bending stiffness computed at X3= ", dist);

  // 14. The table keeps the bending stress per unit distance.
  for (int i = 1; i <= NT; ++i) tab.BENDING_STRESS(i) = tab.BENDING_STRESS(i) / dist;

  // 15. Plot file.
  int ios = 0;
  OPEN_PLOT_FILE(kPlotUnit, kPlotFile, ios);
  if (ios != 0) {
    error_lines(IPRINT, {"Open error of plot file", "File name.....: " + std::string(kPlotFile),
                         rt::format("(A,I5)", "Error code....: ", ios)});
    reason_line(IPRINT, rt::open_failure_reason());
    ISTAT = -1;
    return;
  }
  plot_block("friction", tab.TENSION.span(), tab.FRICTION.span(), NT, "Available friction");
  plot_block("bending stress", tab.TENSION.span(), tab.BENDING_STRESS.span(), NT, "Bending stress");
  plot_block("Axial stress", tab.TENSION.span(), tab.AXIAL_STRESS.span(), NT, "Axial stress");
  rt::close(kPlotUnit);

  // 16.
  ISTAT = 0;
}
