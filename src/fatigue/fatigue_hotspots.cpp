// fatigue_hotspots.cpp - PRINT_FATIGUE_HOTSPOTS: placement of the default
// hot spots of the analysed fatigue element and their table.
#include "fatigue/fatigue_hotspots.h"

#include <cmath>
#include <cstddef>
#include <string_view>

#include "crosssection/component_kinds.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/layer_kinds.h"
#include "fatigue/fatigue_settings.h"
#include "numerics/angles.h"
#include "runtime/runtime.h"

namespace {

// Places the default fatigue hot spots of one layer and slot, and lists them. layout_of reads the
// cross-section model and the fatigue parameters and picks one placement: a circle of some radius,
// the four corners of a rectangular component, or none. PRINT_FATIGUE_HOTSPOTS then writes the
// hot-spot coordinates and HOTSPOT_COUNT into FATIGUE_PARAMETERS, which the rest of the fatigue
// analysis reads. It prints the table only when asked. For a circle, the angles must already be in
// HOTSPOT_ANGLES before the call.
enum class Placement { None, Circle, Corners };

struct HotspotLayout {
  Placement placement = Placement::None;
  double radius = 0.0;
  std::string_view radius_text;  // empty: no radius line
};

constexpr std::string_view CYLINDER_RADIUS = "Cylinder layer radius..: ";
constexpr std::string_view TUBE_RADIUS = "Radius of equivalent tube model..: ";

// A layer out of range gives no placement. For cylinder-layer elements, only layers without helix
// entries get a circle at their outer radius. Otherwise the tests run in order: a full-stick tube
// first, then round section-stress components without a stress specification, then any stress
// specification, then rectangles. So a given stress diameter wins over rectangle corners.
HotspotLayout layout_of(int layer, int islot) {
  const CrossSectionModel& m = CROSS_SECTION_MODEL;
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  HotspotLayout h;
  if (layer < 1 || layer > m.NLAYER || layer > MAX_LAYERS) return h;
  const LayerKindRow& kind = layer_kind(m.LAYER_TYPE(layer));
  if (p.CYLINDER_ELEMENT == FatigueParameters::CYLINDER_LAYER_ELEMENT) {
    if (!kind.helix_entries) h = {Placement::Circle, m.CYLINDER_DATA(CY_OUTER_RADIUS, layer), CYLINDER_RADIUS};
    return h;
  }
  if (!kind.helix_entries) return h;
  if (islot < 1 || islot > m.LAYER_NSLOT(layer) || islot > MAX_SLOTS) return h;
  const int comp = m.SLOT_COMP(islot, layer);
  if (comp < 1 || comp > MAX_COMPONENTS) return h;
  const double d1 = m.COMP_RECORD(HC_RADIAL_DIM, comp);
  const double d2 = m.COMP_RECORD(HC_TANGENTIAL_DIM, comp);
  const ComponentKindRow& ckind = component_kind(m.COMP_TYPE(comp));
  const bool specified = p.HELIX_FATIGUE_STRESS_SPECIFICATION > FatigueParameters::NO_STRESS_SPECIFICATION;
  if (p.STRESS_CALCULATION_METHOD == FatigueParameters::FULL_STICK_TUBE) {
    const double inner = kind.geometry == HelixGeometry::SlotPitch ? m.SLOT_INNER_RADIUS(islot, layer) : m.LAYER_GEOMETRY(LG_INNER_RADIUS, layer);
    // The tube radius is the inner radius plus the radial dimension: an inner radius of 0.1 and d1
    // = 0.02 give 0.12.
    return {Placement::Circle, inner + d1, TUBE_RADIUS};
  }
  if (ckind.outline == ComponentOutline::Round && ckind.section_stress && !specified) return {Placement::Circle, 0.5 * d1, {}};
  if (specified) return {Placement::Circle, 0.5 * p.BENDING_STRESS_DIAMETER, {}};
  if (ckind.outline == ComponentOutline::Rectangle && ckind.section_stress) {
    if (p.STRESS_CALCULATION_METHOD == FatigueParameters::HELIX_MODEL) return {Placement::Corners, 0.0, {}};
    // Other methods put the hot spots on the circle through the rectangle's corners: d1 = 3 and d2
    // = 4 give a radius of 2.5.
    return {Placement::Circle, 0.5 * std::sqrt(d1 * d1 + d2 * d2), TUBE_RADIUS};
  }
  return h;
}

}  // namespace

void PRINT_FATIGUE_HOTSPOTS(int LAYER, int ISLOT, int IPRT, int IPRINT) {
  FatigueParameters& p = FATIGUE_PARAMETERS;
  const HotspotLayout h = layout_of(LAYER, ISLOT);
  const CrossSectionModel& m = CROSS_SECTION_MODEL;

  int count = 0;
  if (h.placement == Placement::Circle) {
    // The count comes from the parameters, clamped to 0 .. FATIGUE_MAX_HOTSPOTS. The angles are
    // radians, since the table turns them into degrees with RAD_TO_DEG.
    count = p.CIRCULAR_ELEMENT_HOTSPOTS;
    if (count > FATIGUE_MAX_HOTSPOTS) count = FATIGUE_MAX_HOTSPOTS;
    if (count < 0) count = 0;
    for (int i = 1; i <= count; ++i) {
      const float a = p.HOTSPOT_ANGLES[static_cast<std::size_t>(i - 1)];
      p.HOTSPOT_X2[static_cast<std::size_t>(i - 1)] = h.radius * static_cast<double>(std::cos(a));
      p.HOTSPOT_X3[static_cast<std::size_t>(i - 1)] = h.radius * static_cast<double>(std::sin(a));
    }
  } else if (h.placement == Placement::Corners) {
    // The corners placement arises only after layout_of has checked the layer, slot and component.
    const int comp = m.SLOT_COMP(ISLOT, LAYER);
    const double d1 = m.COMP_RECORD(HC_RADIAL_DIM, comp);
    const double d2 = m.COMP_RECORD(HC_TANGENTIAL_DIM, comp);
    count = 4;
    // X2 spans the tangential and X3 the radial dimension, with signs (+,+), (-,+), (+,-), (-,-).
    const double x2[4] = {0.5 * d2, -0.5 * d2, 0.5 * d2, -0.5 * d2};
    const double x3[4] = {0.5 * d1, 0.5 * d1, -0.5 * d1, -0.5 * d1};
    for (std::size_t i = 0; i < 4; ++i) {
      p.HOTSPOT_X2[i] = x2[i];
      p.HOTSPOT_X3[i] = x3[i];
    }
  }
  // The count is stored on every call, 0 with no placement, even when no table follows.
  p.HOTSPOT_COUNT = count;
  if (IPRT != HOTSPOT_TABLE_LISTED || count <= 0) return;

  rt::write(IPRINT, "(A)", "");
  rt::write(IPRINT, "(A)", "");
  rt::write(IPRINT, "(5X,A)", "Hotspots for fatigue damage calculation");
  rt::write(IPRINT, "(5X,A)", "---------------------------------------");
  rt::write(IPRINT, "(A)", "");
  if (!h.radius_text.empty()) {
    rt::write(IPRINT, "(5X,A,E12.6)", h.radius_text, h.radius);
    rt::write(IPRINT, "(A)", "");
  }
  // Circle tables carry an angle column; corner tables have none.
  if (h.placement == Placement::Circle) {
    rt::write(IPRINT, "(3X,4(2X,A10))", "Hotspot   ", "Hotspot   ", "Hotspot   ", "Hotspot   ");
    rt::write(IPRINT, "(3X,4(2X,A10))", "number    ", " (deg)    ", "X2-coord  ", "X3-coord  ");
  } else {
    rt::write(IPRINT, "(3X,3(2X,A10))", "Hotspot   ", "Hotspot   ", "Hotspot   ");
    rt::write(IPRINT, "(3X,3(2X,A10))", "number    ", "X2-coord  ", "X3-coord  ");
  }
  rt::write_list(IPRINT, " ");
  for (int i = 1; i <= count; ++i) {
    const std::size_t k = static_cast<std::size_t>(i - 1);
    if (h.placement == Placement::Circle) {
      rt::write(IPRINT, "(5X,I3,7X,3(2X,E10.4))", i, RAD_TO_DEG(p.HOTSPOT_ANGLES[k]), p.HOTSPOT_X2[k],
                p.HOTSPOT_X3[k]);
    } else {
      rt::write(IPRINT, "(5X,I3,7X,2(2X,E10.4))", i, p.HOTSPOT_X2[k], p.HOTSPOT_X3[k]);
    }
  }
}
