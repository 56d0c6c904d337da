// result_locations.cpp - result-location identifiers and the hot-spot
// heading block of the short-term fatigue listing (see result_locations.h).
#include "fatigue/result_locations.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "crosssection/component_kinds.h"
#include "crosssection/cross_section_model.h"
#include "fatigue/fatigue_settings.h"
#include "frame/words.h"
#include "numerics/angles.h"
#include "runtime/runtime.h"

namespace {

// The decimal digits of I, left-adjusted, without blanks.
std::string digits(int i) {
  // INT_TO_TEXT writes the digits from the left of this 16-blank field and returns their count in
  // N. The substring keeps only those digits, so an identifier has no embedded blanks.
  std::string text(16, ' ');
  int n = 0;
  INT_TO_TEXT(i, text, n);
  return text.substr(0, static_cast<std::size_t>(n));
}

// The component of slot SLOT of layer LAYER; 0 when the pair is not one of
// the model.
int slot_component(int layer, int slot) {
  const CrossSectionModel& m = CROSS_SECTION_MODEL;
  // Each index is checked against both the model's count and the array bound before SLOT_COMP is
  // read. A pair outside either range gives 0.
  if (layer < 1 || layer > m.NLAYER || layer > MAX_LAYERS) return 0;
  if (slot < 1 || slot > m.LAYER_NSLOT(layer) || slot > MAX_SLOTS) return 0;
  const int comp = m.SLOT_COMP(slot, layer);
  // A stored component outside 1..MAX_COMPONENTS also gives 0. The header then prints a blank
  // identifier and looks up component_kind(0).
  return comp >= 1 && comp <= MAX_COMPONENTS ? comp : 0;
}

// Hot-spot indices are 1-based: IHOT 1 reads element 0. An index outside 1..FATIGUE_MAX_HOTSPOTS
// gives 0, so the listing shows an angle of 0.000 instead of reading past the array.
float hotspot_angle(int ihot) {
  if (ihot < 1 || ihot > FATIGUE_MAX_HOTSPOTS) return 0.0f;
  return FATIGUE_PARAMETERS.HOTSPOT_ANGLES[static_cast<std::size_t>(ihot - 1)];
}

// This uses the same 1-based rule as hotspot_angle, for either coordinate array.
double coordinate(const std::array<double, FATIGUE_MAX_HOTSPOTS>& x, int ihot) {
  if (ihot < 1 || ihot > FATIGUE_MAX_HOTSPOTS) return 0.0;
  return x[static_cast<std::size_t>(ihot - 1)];
}

// Position angles follow the same rule, bounded by FATIGUE_MAX_POSITIONS.
float position_angle(int ipos) {
  if (ipos < 1 || ipos > FATIGUE_MAX_POSITIONS) return 0.0f;
  return FATIGUE_PARAMETERS.POSITION_ANGLES[static_cast<std::size_t>(ipos - 1)];
}

// NAME keeps its size (80 characters when it arrives empty).
void set_name(std::string& name, const std::string& id) {
  // An empty NAME first gets FATIGUE_ID_LENGTH blanks, so the identifier is assigned into a field
  // of that size rather than into an empty string.
  if (name.empty()) name.assign(FATIGUE_ID_LENGTH, ' ');
  rt::assign(name, id);
}

// This row of 50 '=' opens each heading block and closes it before the identifier.
const std::string kRule(50, '=');

void geometry_line(int iprint, std::string_view geometry) {
  rt::write(iprint, "(5X,A,A)", "Helix hotspot geometry........: ", geometry);
}
void number_line(int iprint, int ihot) { rt::write(iprint, "(5X,A,I4)", "Hotspot number................: ", ihot); }
void location_line(int iprint, int ihot) {
  rt::write(iprint, "(5X,A,F9.3)", "Hotspot location (deg)........: ", RAD_TO_DEG(hotspot_angle(ihot)));
}
void coordinate_lines(int iprint, int ihot) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  rt::write(iprint, "(5X,A,E12.6)", "Hotspot coordinate, X2........: ", coordinate(p.HOTSPOT_X2, ihot));
  rt::write(iprint, "(5X,A,E12.6)", "Hotspot coordinate, X3........: ", coordinate(p.HOTSPOT_X3, ihot));
}
void identifier_lines(int iprint, const std::string& name) {
  rt::write(iprint, "(5X,A/)", kRule);
  rt::write(iprint, "(/5X,A,A/)", "ID : ", rt::trim(name));
}

}  // namespace

void CASE_HOTSPOT_FILE_NAME(int LAYER, int SLOT, int ICASE, int IPOS, int IHOT, std::string& NAME) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  std::string id;
  // The helix model is tested first, then the tube models (every method from FULL_SLIP_TUBE up),
  // then a cylinder layer. For example, ICASE 2, LAYER 3, SLOT 5, IHOT 1 under a tube model gives
  // "case2_layer3_component5_hotspot1".
  if (p.STRESS_CALCULATION_METHOD == FatigueParameters::HELIX_MODEL) {
    id = "case" + digits(ICASE) + "_layer" + digits(LAYER) + "_component" + digits(SLOT) + "_location" + digits(IPOS) +
         "_hotspot" + digits(IHOT);
  } else if (p.STRESS_CALCULATION_METHOD >= FatigueParameters::FULL_SLIP_TUBE) {
    id = "case" + digits(ICASE) + "_layer" + digits(LAYER) + "_component" + digits(SLOT) + "_hotspot" + digits(IHOT);
  } else if (p.CYLINDER_ELEMENT == FatigueParameters::CYLINDER_LAYER_ELEMENT) {
    id = "case" + digits(ICASE) + "_layer" + digits(LAYER) + "_hotspot" + digits(IHOT);
  } else {
    // Under method 0 without a cylinder element, NAME is returned untouched, not blanked.
    return;
  }
  set_name(NAME, id);
}

void HOTSPOT_FILE_NAME(int LAYER, int SLOT, int IPOS, int IHOT, std::string& NAME) {
  // Outside the helix model the location part is pinned to 0. For example, IPOS 4 under a tube
  // model still gives "_location0".
  const int m = FATIGUE_PARAMETERS.STRESS_CALCULATION_METHOD == FatigueParameters::HELIX_MODEL ? IPOS : 0;
  set_name(NAME,
           "layer" + digits(LAYER) + "_component" + digits(SLOT) + "_location" + digits(m) + "_hotspot" + digits(IHOT));
}

void PRINT_HOTSPOT_HEADER(int ICASE, int LAYER, int SLOT, int IPOS, int IHOT, const std::string& NAME, int IPRINT) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  const CrossSectionModel& m = CROSS_SECTION_MODEL;
  const int method = p.STRESS_CALCULATION_METHOD;
  if (method >= 1) {
    const int comp = slot_component(LAYER, SLOT);
    const ComponentKindRow& kind = component_kind(comp > 0 ? m.COMP_TYPE(comp) : 0);
    // A missing or empty component identifier is printed as a single blank.
    const std::string_view id = comp > 0 ? rt::trim(m.COMP_ID(comp)) : std::string_view();
    rt::write(IPRINT, "(/5X,A)", kRule);
    rt::write(IPRINT, "(5X,A,I4)", "Layer number..................: ", LAYER);
    rt::write(IPRINT, "(5X,A,I4)", "Helix component number........: ", SLOT);
    rt::write(IPRINT, "(5X,A,A)", "Helix component...............: ", id.empty() ? std::string_view(" ") : id);
    // A round component with section stress is labelled circular and gets a location angle. A
    // rectangle under method 1 prints "Rectangular" only when section_from_outline holds, and
    // prints no angle. Under the tube models a rectangle is labelled equivalent circular. Other
    // kinds skip the geometry lines but still get coordinates.
    if (kind.outline == ComponentOutline::Round && kind.section_stress) {
      geometry_line(IPRINT, "Circular");
      number_line(IPRINT, IHOT);
      location_line(IPRINT, IHOT);
    } else if (kind.outline == ComponentOutline::Rectangle) {
      if (method == 1) {
        if (section_from_outline(kind)) geometry_line(IPRINT, "Rectangular");
        number_line(IPRINT, IHOT);
      } else {
        geometry_line(IPRINT, "Equivalent circular");
        number_line(IPRINT, IHOT);
        location_line(IPRINT, IHOT);
      }
    }
    coordinate_lines(IPRINT, IHOT);
    // The helix position angle applies only to the helix model.
    if (method == 1)
      rt::write(IPRINT, "(5X,A,F9.3)", "Helix location (deg)..........: ", RAD_TO_DEG(position_angle(IPOS)));
    // The edit descriptor for the case number is built at run time from ICASE.
    rt::write(IPRINT, "(5X,A," + rt::int_edit(4, ICASE) + ")", "Case number...................: ", ICASE);
    identifier_lines(IPRINT, NAME);
  } else if (p.CYLINDER_ELEMENT == FatigueParameters::CYLINDER_LAYER_ELEMENT) {
    rt::write(IPRINT, "(/5X,A)", kRule);
    rt::write(IPRINT, "(5X,A,I4)", "Layer number..................: ", LAYER);
    geometry_line(IPRINT, "Circular");
    // In the cylinder block the location line comes before the hot-spot number, the reverse of the
    // helix block.
    location_line(IPRINT, IHOT);
    number_line(IPRINT, IHOT);
    coordinate_lines(IPRINT, IHOT);
    identifier_lines(IPRINT, NAME);
  }
}
