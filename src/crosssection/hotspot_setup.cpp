// hotspot_setup.cpp - the hot spots of the helix components and their
// tables in the listing (see hotspot_setup.h).
#include "crosssection/hotspot_setup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "crosssection/component_kinds.h"
#include "crosssection/cross_section_model.h"
#include "frame/shared_helpers.h"
#include "numerics/pi_constants.h"
#include "runtime/runtime.h"

namespace {

enum Kind { NONE = 0, CIRCULAR = 1, RECTANGULAR = 2 };

void header(int u, int mode) {
  rt::write(u, "(A)", "");
  rt::write(u, "(A)", "");
  rt::write(u, "(5X,A)", "Hot-spots for helix stress calculation");
  rt::write(u, "(5X,A)", "--------------------------------------");
  rt::write(u, "(A)", "");
  rt::write(u, "(5X,A)", "Used for stress tabulation and capacity curve calculation");
  rt::write(u, "(5X,A)",
            mode == GeneralHotspots::CIRCULAR ? "Circular geometry used for elements specified as GENERAL"
                      : "Rectangular geometry used for elements specified as GENERAL");
  rt::write(u, "(A)", "");
  rt::write(u, "(A)", "");
}

}  // namespace

// Each component's hot spots are computed and stored even when its table is not printed. The table
// is printed only for components that pass the test further down.
void HOTSPOT_SETUP(int NCIRC, int MODE, int IPRT, int IPRINT) {
  CrossSectionModel& m = CROSS_SECTION_MODEL;
  // The columns hold MAX_HOTSPOTS points; the reader keeps NCIRC within them.
  const int ncirc = std::clamp(NCIRC, 1, MAX_HOTSPOTS);
  // The NCIRC angles are evenly spaced from 0, in the precision of TWO_PI_R4. For example, ncirc =
  // 4 gives 0, pi/2, pi and 3pi/2. x2 and x3 are scratch arrays refilled for each component.
  std::array<double, MAX_HOTSPOTS> ang{}, x2{}, x3{};
  for (int j = 1; j <= ncirc; ++j)
    ang[static_cast<std::size_t>(j - 1)] = static_cast<double>(j - 1) * TWO_PI_R4 / static_cast<double>(ncirc);

  // The header comes before any table. With CAPACITY_HEADER it is printed only when some slot
  // counts in NCAP_STRESS. Below CAPACITY_HEADER it is never printed, although tables still may
  // be.
  if (IPRT >= HotspotPrint::EVERY_TABLE || (IPRT == HotspotPrint::CAPACITY_HEADER && m.NCAP_STRESS > 0))
    header(IPRINT, MODE);

  // last holds the kind of the most recent component that fixed one. Only the round, rectangle and
  // circular-mode GENERAL branches update it.
  Kind last = NONE;
  for (int i = 1; i <= m.NCOMP; ++i) {
    const ComponentKindRow& type = component_kind(m.COMP_TYPE(i));
    const bool round = type.outline == ComponentOutline::Round && type.section_stress;
    const bool rectangle = type.outline == ComponentOutline::Rectangle && type.section_stress;
    // A component that fits none of the branches below inherits last. The first such component,
    // with no kind before it, is rectangular.
    Kind kind = last;
    // A given-section (GENERAL) component is circular only under MODE CIRCULAR. That also makes
    // later inheriting components circular.
    if (round || (type.given_section && MODE == GeneralHotspots::CIRCULAR)) {
      kind = CIRCULAR;
      last = kind;
    } else if (rectangle) {
      kind = RECTANGULAR;
      last = kind;
    } else if (kind == NONE) {
      kind = RECTANGULAR;  // a resulting or contact component listed first
    }
    const double d1 = m.COMP_RECORD(HC_RADIAL_DIM, i);
    const double d2 = m.COMP_RECORD(HC_TANGENTIAL_DIM, i);
    int nh = 0;
    // The points lie on a circle of diameter d1. For example, d1 = 10 with ncirc = 4 gives (5,0),
    // (0,5), (-5,0), (0,-5), up to rounding.
    if (kind == CIRCULAR) {
      nh = ncirc;
      const double r = 0.5 * d1;
      for (std::size_t j = 0; j < static_cast<std::size_t>(nh); ++j) {
        double s = 0.0, c = 0.0;
        ::sincos(ang[j], &s, &c);
        x2[j] = r * c;
        x3[j] = r * s;
      }
    } else {
      // The four corners are taken in the order (+,+), (-,+), (+,-), (-,-) of (x2, x3). The
      // half-width is d2/2 along X2 and the half-thickness d1/2 along X3.
      nh = 4;
      x2[0] = 0.5 * d2;
      x3[0] = 0.5 * d1;
      x2[1] = -0.5 * d2;
      x3[1] = 0.5 * d1;
      x2[2] = 0.5 * d2;
      x3[2] = -0.5 * d1;
      x2[3] = -0.5 * d2;
      x3[3] = -0.5 * d1;
    }
    // Only the first nh columns of component i are written.
    m.COMP_NHOTSPOT(i) = nh;
    for (int j = 1; j <= nh; ++j) {
      m.HOTSPOT_X2(j, i) = x2[static_cast<std::size_t>(j - 1)];
      m.HOTSPOT_X3(j, i) = x3[static_cast<std::size_t>(j - 1)];
    }

    // With EVERY_TABLE every component is listed. Otherwise a component is listed only when it has
    // a positive stress capacity and capacity curve 0.
    const bool printed =
        IPRT >= HotspotPrint::EVERY_TABLE || (m.COMP_RECORD(HC_STRESS_CAPACITY, i) > 0.0 && m.COMP_CAPCURVE(i) == 0);
    if (!printed) continue;
    const int u = IPRINT;
    rt::write(u, "(A)", "");
    rt::write(u, "(5X,A,A)", "Identifier :  ", rt::trim(m.COMP_ID(i)));
    rt::write(u, "(5X,A,A)", "Geometry   :  ", kind == CIRCULAR ? "circular" : "rectangular");
    rt::write(u, "(A)", "");
    if (kind == CIRCULAR) {
      rt::write(u, "(3X,6(2X,A10))", "Hotspot   ", "Hotspot   ", "Hotspot   ", "Hotspot   ");
      rt::write(u, "(3X,6(2X,A10))", "number    ", " (deg)    ", "X2-coord  ", "X3-coord  ");
    } else {
      rt::write(u, "(3X,6(2X,A10))", "Hotspot   ", "Hotspot   ", "Hotspot   ");
      rt::write(u, "(3X,6(2X,A10))", "number    ", "X2-coord  ", "X3-coord  ");
    }
    rt::write_list(u, " ");
    for (int j = 1; j <= nh; ++j) {
      const std::size_t s = static_cast<std::size_t>(j - 1);
      if (kind == CIRCULAR) {
        // Circular rows show the angle in degrees before the coordinates. Rectangular rows reuse
        // the format with two values only.
        rt::write(u, "(3X,2X,I3,7X,5(2X,E10.4))", j, RAD_TO_DEG_R8(ang[s]), x2[s], x3[s]);
      } else {
        rt::write(u, "(3X,2X,I3,7X,5(2X,E10.4))", j, x2[s], x3[s]);
      }
    }
  }
}
