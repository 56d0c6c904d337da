// fatigue_input_checks.cpp - the processing of the fatigue input at its
// "END": default angles, consistency checks against the cross section and
// the SN-curve library, element slot, SN-curve index and thickness
// correction factor, the print-out of the input, hot spots and load cases,
// the generated axisymmetric response table, the position count and the
// allocation of the result arrays.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "crosssection/cross_section_model.h"
#include "crosssection/component_kinds.h"
#include "crosssection/layer_kinds.h"
#include "fatigue/fatigue_hotspots.h"
#include "fatigue/fatigue_input_listing.h"
#include "fatigue/fatigue_input_state.h"
#include "fatigue/fatigue_settings.h"
#include "fatigue/sn_curve_listing.h"
#include "fatigue/sn_library.h"
#include "frame/analysis_entries.h"
#include "frame/listing_lines.h"
#include "frame/words.h"
#include "numerics/pi_constants.h"
#include "runtime/runtime.h"

namespace {

// The error header of every failed check.  Returns false.
bool fail(int iprint) {
  error_header_text(iprint, "** Error in READ_FATIGUE_INPUT **");
  return false;
}

// The lines that say where a failed check points: the file's name and
// LINE, the line that gave the value judged, or the line "END" (the
// current line) when the item was never given.  Returns false.
bool where(const FatigueInputState& s, int line) {
  file_name_line(s.iprint, s.file);
  line_number_line(s.iprint, line > 0 ? line : s.nline);
  return false;
}

// The header, an empty line, TEXT and where it points.
bool fail_after_empty(const FatigueInputState& s, std::string_view text, int line) {
  fail(s.iprint);
  rt::write(s.iprint, "(A)", "");
  rt::write(s.iprint, "(5X,A)", text);
  return where(s, line);
}

bool fail_with(const FatigueInputState& s, std::string_view text, int line) {
  fail(s.iprint);
  rt::write(s.iprint, "(5X,A)", text);
  return where(s, line);
}

// Angles 2 pi (i - 1) / n, i = 1 .. n, in single precision.
void default_angles(std::span<float> angles, int n) {
  for (int i = 1; i <= n && static_cast<std::size_t>(i) <= angles.size(); ++i) {
    const float step = static_cast<float>(i - 1) * TWO_PI_F;
    angles[static_cast<std::size_t>(i - 1)] = step / static_cast<float>(n);
  }
}

// The hot spots of "HOTSPOT SPECIFICATION".
void given_hotspot_table(int iprint) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  rt::write(iprint, "(A)", "");
  rt::write(iprint, "(A)", "");
  rt::write(iprint, "(5X,A)", "Hotspots for fatigue damage calculation");
  rt::write(iprint, "(5X,A)", "---------------------------------------");
  rt::write(iprint, "(A)", "");
  rt::write(iprint, "(3X,3(2X,A10))", "Hotspot   ", "Hotspot   ", "Hotspot   ");
  rt::write(iprint, "(3X,3(2X,A10))", "number    ", "X2-coord  ", "X3-coord  ");
  rt::write_list(iprint, " ");
  const int n = p.HOTSPOT_COUNT < FATIGUE_MAX_HOTSPOTS ? p.HOTSPOT_COUNT : FATIGUE_MAX_HOTSPOTS;
  for (int k = 1; k <= n; ++k) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    rt::write(iprint, "(5X,I3,9X,E10.4,2X,E10.4)", k, p.HOTSPOT_X2[i], p.HOTSPOT_X3[i]);
  }
}

// A trimmed identifier; a blank one prints as one blank.
std::string shown(const std::string& id) { return rt::is_blank(id) ? std::string(" ") : std::string(rt::trim(id)); }

void load_case_table(int iprint) {
  const FatigueLoadCases& c = FATIGUE_LOAD_CASES;
  rt::write(iprint, "(A)", "");
  rt::write(iprint, "(A)", "");
  rt::write(iprint, "(5X,A)", "Fatigue load cases");
  rt::write(iprint, "(5X,A)", "------------------");
  rt::write(iprint, "(A)", "");
  for (int k = 1; k <= c.LOAD_CASE_COUNT; ++k) {
    rt::write(iprint, "(A)", "");
    rt::write(iprint, "(5X,A," + rt::int_edit(4, k) + ")", "Fatigue load case number.....: ", k);
    rt::write(iprint, "(5X,A,A)", "Y-curvature identifier ......: ", shown(c.Y_CURVATURE_ID(k)));
    rt::write(iprint, "(5X,A,A)", "Z-curvature identifier.......: ", shown(c.Z_CURVATURE_ID(k)));
    rt::write(iprint, "(5X,A,A)", "Tension identifier...........: ", shown(c.TENSION_ID(k)));
  }
}

// A value of a debug plot location as the message shows it: a whole
// number by its digits, any other in exponent form.
std::string location_value_text(float v) {
  if (v == std::trunc(v) && std::fabs(v) < 1.0e9f) return COUNT_TEXT(static_cast<int>(v));
  return std::string(rt::trim(rt::adjustl(rt::format("(E14.6)", v))));
}

// The locations of "DEBUG FATIGUE STRESS PLOT FILE" that name no response
// of the analysis: a load case, helix position or hot spot that is no
// whole number from 1 to its count matches no series, and no plot file is
// written for it.  The group may stand before the element, the hot spots
// and the load cases that fix the counts, so the locations are judged here,
// once the counts are known.  Each such location is warned about with the
// file, its line and the values not used; the input is taken as it is.
// Returns the number of warnings.
int debug_plot_warnings(const FatigueInputState& s) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  struct Item {
    const char* name;    // of one
    const char* plural;  // of the count
    int count;
    const char* holder;  // what has the count
  };
  const Item items[3] = {
      {"load case", "load cases", FATIGUE_LOAD_CASES.LOAD_CASE_COUNT, "the fatigue input has"},
      {"helix position", "helix positions", p.POSITION_COUNT, "the analysis has"},
      {"hot spot", "hot spots", p.HOTSPOT_COUNT, "the element has"},
  };
  const int n = std::min({p.DEBUG_PLOT_COUNT, static_cast<int>(p.DEBUG_PLOT_LIST.cols()),
                          static_cast<int>(s.debug_plot_lines.size())});
  int warnings = 0;
  for (int j = 1; n > 0 && p.DEBUG_PLOT_LIST.rows() >= 3 && j <= n; ++j) {
    bool warned = false;
    for (int i = 1; i <= 3; ++i) {
      const float v = p.DEBUG_PLOT_LIST(static_cast<std::size_t>(i), static_cast<std::size_t>(j));
      const Item& item = items[i - 1];
      if (v == std::trunc(v) && v >= 1.0f && v <= static_cast<float>(item.count)) continue;
      if (!warned) {
        error_header_text(s.iprint, "** Warning in READ_FATIGUE_INPUT **");
        rt::write(s.iprint, "(5X,A)",
                  "DEBUG FATIGUE STRESS PLOT FILE location that names no response: no plot file is written for it");
        file_name_line(s.iprint, s.file);
        line_number_line(s.iprint, s.debug_plot_lines[static_cast<std::size_t>(j - 1)]);
        warned = true;
        ++warnings;
      }
      const std::string range = item.count == 1 ? std::string("1") : "1 to " + COUNT_TEXT(item.count);
      rt::write(s.iprint, "(5X,A)",
                "Value not used: " + std::string(item.name) + " " + location_value_text(v) + " (value " +
                    COUNT_TEXT(i) + " of the line); " + item.holder + " " + COUNT_TEXT(item.count) + " " +
                    (item.count == 1 ? item.name : item.plural) + ": it may be " + range);
    }
  }
  return warnings;
}

bool end_of_data(FatigueInputState& s, int& warnings) {
  FatigueParameters& p = FATIGUE_PARAMETERS;
  FatigueLoadCases& c = FATIGUE_LOAD_CASES;
  const CrossSectionModel& m = CROSS_SECTION_MODEL;
  const SnLibrary& lib = SN_LIBRARY;
  const int iprint = s.iprint;

  // A mean-stress correction counts cycles by the four-point rule.
  if (p.MEAN_STRESS_CORRECTION == FatigueParameters::MEAN_STRESS_CORRECTED && p.CYCLE_COUNTING_METHOD != FatigueParameters::FOUR_POINT_RAINFLOW)
    p.CYCLE_COUNTING_METHOD = FatigueParameters::FOUR_POINT_RAINFLOW;
  if (s.position_angles_given == 0) default_angles(std::span<float>(p.POSITION_ANGLES), p.HELIX_ELEMENT_POSITIONS);
  if (s.hotspot_angles_given == 0) default_angles(std::span<float>(p.HOTSPOT_ANGLES), p.CIRCULAR_ELEMENT_HOTSPOTS);

  // The kind of element.
  if (s.helix_element_given == 1 && p.CYLINDER_ELEMENT == FatigueParameters::CYLINDER_LAYER_ELEMENT) {
    fail(iprint);
    rt::write(iprint, "(5X,A)", "Multiple definitions of fatigue analysis component");
    rt::write(iprint, "(5X,A)", "Both helix element/cylinder specified");
    return where(s, std::max(s.helix_element_line, s.cylinder_line));
  }
  if (p.CYLINDER_ELEMENT == FatigueParameters::CYLINDER_LAYER_ELEMENT) {
    p.STRESS_CALCULATION_METHOD = FatigueParameters::CYLINDER_MODEL;
    p.FRICTION_STRESS_MODEL = FatigueParameters::INSTANTANEOUS_AXIAL_FORCE;
  } else if (p.CONTACT_PRESSURE_FATIGUE_LOADING == FatigueParameters::CONTACT_PRESSURE_LOADING) {
    p.FRICTION_STRESS_MODEL = FatigueParameters::INSTANTANEOUS_AXIAL_FORCE;
  }

  if (p.STRESS_CALCULATION_METHOD > FatigueParameters::CYLINDER_MODEL) {
    if (m.NHELIX_LAYER == 0) return fail_after_empty(s, "No helix layer specified", c.ELEMENT_LINE);
    if (m.NHELIX_ENTRY == 0) return fail_after_empty(s, "No helix component specified", c.ELEMENT_LINE);
  }
  if (lib.CURVE_COUNT == 0) return fail_after_empty(s, "No SN-curves specified", s.sn_curve_line);
  if (c.LOAD_CASE_COUNT < 1) return fail_after_empty(s, "No fatigue cases specified", 0);
  const int layer = c.ELEMENT_LAYER;
  if (layer < 1) return fail_with(s, "No structural component specified", c.ELEMENT_LINE);
  if (layer > m.NLAYER) {
    fail(iprint);
    rt::write(iprint, "(5X,A,5X,A,I6,5X,A,I6)", "Impossible layer specification", "Specified layer..........:", layer,
              "Total number of layers...:", m.NLAYER);
    return where(s, c.ELEMENT_LINE);
  }
  // Every stress range is multiplied by the stress concentration factor.
  if (!(p.SCF > 0.0f)) {
    fail(iprint);
    rt::write(iprint, "(5X,A)", "Stress concentration factor must be greater than 0");
    rt::write(iprint, "(5X,A,E12.6)", "Stress consentration factor, SCF .......: ", p.SCF);
    return where(s, c.SCF_LINE);
  }
  // The line of the last of the definitions.
  if (s.hotspot_definitions > 1) return fail_with(s, "Multiple definitions of Helix element hot-spots", s.hotspot_line);
  if (s.position_definitions > 1) return fail_with(s, "Multiple definitions of Helix element positions", s.position_line);

  const LayerKindRow& kind = layer_kind(m.LAYER_TYPE(layer));
  if (p.CYLINDER_ELEMENT == FatigueParameters::CYLINDER_LAYER_ELEMENT && !kind.isotropic) {
    fail(iprint);
    rt::write(iprint, "(A)", "");
    rt::write(iprint, "(5X,A,I6)", "Specified layer is not isotropic cylinder layer, layer no= ", layer);
    return where(s, c.ELEMENT_LINE);
  }

  c.ELEMENT_SLOT = 0;
  int comp = 0;
  if (p.STRESS_CALCULATION_METHOD > FatigueParameters::CYLINDER_MODEL) {
    if (!kind.helix_entries) {
      fail(iprint);
      rt::write(iprint, "(A)", "");
      rt::write(iprint, "(5X,A,I6)", "Specified layer is not helix layer, layer no= ", layer);
      return where(s, c.ELEMENT_LINE);
    }
    const int nslot = m.LAYER_NSLOT(layer) < MAX_SLOTS ? m.LAYER_NSLOT(layer) : MAX_SLOTS;
    for (int j = 1; j <= nslot; ++j) {
      const int k = m.SLOT_COMP(j, layer);
      if (k >= 1 && k <= MAX_COMPONENTS && rt::text_eq(m.COMP_ID(k), s.component_id)) {
        c.ELEMENT_SLOT = j;
        comp = k;
        break;
      }
    }
    if (c.ELEMENT_SLOT == 0) {
      fail(iprint);
      rt::write(iprint, "(A)", "");
      rt::write(iprint, "(5X,A)", "Unidentified helix component");
      rt::write(iprint, "(5X,A,A)", "Helix component identifier....: ", rt::trim(s.component_id));
      where(s, c.ELEMENT_LINE);
      rt::write(iprint, "(A)", "");
      return false;
    }
    if (p.LOCAL_HELIX_RESPONSE_EXPORT == FatigueParameters::LOCAL_HELIX_RESPONSE_STORED && p.HELIX_ELEMENT_SURFACE_AREA < 0.0f) {
      p.HELIX_ELEMENT_SURFACE_AREA = static_cast<float>(m.COMP_RECORD(HC_SURFACE_AREA, comp));
    }
  }

  int curve = 0;
  for (int j = 1; j <= lib.CURVE_COUNT && j <= MAX_SN_CURVES; ++j) {
    if (rt::text_eq(lib.CURVE_ID(j), s.sn_curve_id)) {
      curve = j;
      break;
    }
  }
  if (curve == 0) {
    fail(iprint);
    rt::write(iprint, "(A)", "");
    rt::write(iprint, "(5X,A)", "Unidentified SN-curve");
    rt::write(iprint, "(5X,A,A)", "SN curve identifier..: ", rt::trim(s.sn_curve_id));
    where(s, s.sn_curve_line);
    rt::write(iprint, "(A)", "");
    return false;
  }
  c.SN_CURVE_INDEX = curve;
  // The print-out shows the number of cycles at the segment ends of the
  // curve: a slope so steep that the range at an end rounds towards 1 in
  // single precision puts that end far beyond the cycles given.
  if (const int i = SN_UNLISTED_SEGMENT_END(SN_CURVE_PARAMETERS(curve), lib.CUT_OFF(curve), lib.KSN(curve)); i > 0) {
    fail(iprint);
    rt::write(iprint, "(5X,A)",
              "Value not accepted: slope m" + COUNT_TEXT(i) +
                  " of the SN curve too steep for single precision: its segment would end beyond 1E13 cycles");
    rt::write(iprint, "(5X,A,A)", "SN curve identifier..: ", rt::trim(s.sn_curve_id));
    file_name_line(iprint, lib.INPUT_FILE);
    line_number_line(iprint, lib.VALUES_LINE(curve));
    rt::write(iprint, "(5X,A)", "The fatigue input takes the curve for its element");
    return where(s, s.sn_curve_line);
  }

  // Thickness correction factor (t / r)^k when the element is thicker than
  // the converted reference thickness r.
  p.TCF = 1.0f;
  if (lib.THICKNESS_FLAG(curve) == SnLibrary::THICKNESS_CORRECTED) {
    float t = 0.0f;
    if (comp > 0) {
      t = static_cast<float>(component_kind(m.COMP_TYPE(comp)).closed_pipe ? m.COMP_RECORD(HC_WALL_THICKNESS, comp)
                                                    : m.COMP_RECORD(HC_RADIAL_DIM, comp));
    }
    const float r = p.THICKNESS_REFERENCE_CONVERSION_FACTOR * lib.TREF_K(1, curve);
    if (t > r) p.TCF = std::pow(t / r, lib.TREF_K(2, curve));
  }

  PRINT_FATIGUE_INPUT(iprint);
  if (s.hotspots_specified == 1) {
    given_hotspot_table(iprint);
  } else {
    PRINT_FATIGUE_HOTSPOTS(layer, c.ELEMENT_SLOT, HOTSPOT_TABLE_LISTED, iprint);
  }
  // Hot spots given in the input, or none that the element has.
  if (p.HOTSPOT_COUNT < 1) return fail_with(s, "No hotspots specified", s.hotspots_specified == 1 ? s.hotspot_line : c.ELEMENT_LINE);
  load_case_table(iprint);

  if (s.table_generation == 1) {
    int st = 0;
    ARETAB(layer, c.ELEMENT_SLOT, s.table_first, s.table_last, s.table_levels, iprint, st);
    if (st != 0) {
      fail(iprint);
      return where(s, s.table_line);
    }
    p.AXSY_RESPONSE_SOURCE = FatigueParameters::INTERPOLATE_RESPONSE_TABLE;
  }

  p.POSITION_COUNT = p.STRESS_CALCULATION_METHOD == FatigueParameters::HELIX_MODEL ? p.HELIX_ELEMENT_POSITIONS : 1;
  ALLOCATE_FATIGUE_RESULTS(p.HOTSPOT_COUNT, p.POSITION_COUNT, c.LOAD_CASE_COUNT);
  warnings = debug_plot_warnings(s);
  return true;
}

}  // namespace

void FATIGUE_INPUT_END_OF_DATA(FatigueInputState& s, int& ISTAT) {
  int warnings = 0;
  ISTAT = end_of_data(s, warnings) ? warnings : -1;
}
