// helix_element_response.cpp - the helix element response tables of the
// axisymmetric analysis (see helix_element_response.h).
#include "crosssection/helix_element_response.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <string>

#include "crosssection/axsy_solution.h"
#include "crosssection/component_kinds.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/helix_contact_force.h"
#include "crosssection/layer_kinds.h"
#include "crosssection/layer_stress_kernels.h"
#include "frame/listing_lines.h"
#include "numerics/matrix_helpers.h"
#include "runtime/runtime.h"

namespace {


// The layer's (radial displacement, axial strain, twist).
std::array<double, 3> layer_unknowns(std::span<const double> X, int L) {
  std::array<double, 3> u{};
  gather_layer_unknowns(X, L, 3, u);
  return u;
}

// Inner radius and lay angle of the elements of one slot.
void slot_geometry(int L, int slot, double& ri, double& alpha) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  // The geometry split is the same as in HELIX_CONTACT_FORCE: per slot for slot-pitch layers, else
  // the layer-wide inner radius and lay angle.
  if (layer_kind(cs.LAYER_TYPE(L)).geometry == HelixGeometry::SlotPitch) {
    ri = cs.SLOT_INNER_RADIUS(slot, L);
    alpha = cs.SLOT_LAY_ANGLE(slot, L);
  } else {
    ri = cs.LAYER_GEOMETRY(LG_INNER_RADIUS, L);
    alpha = cs.LAYER_GEOMETRY(LG_LAY_ANGLE, L);
  }
}

}  // namespace

void HELIX_ELEMENT_RESPONSE(std::span<const double> FCONT, std::span<const double> X, std::span<const double> QT,
                            int IUNIT) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const AxsySolution& s = AXSY_SOLUTION;
  const int unit = IUNIT;
  const int nl = cs.NLAYER;

  // 1. Nothing without a veduvil layer.
  int nveduvil = 0;
  // This counts helix layers, not layers with helix entries. A section whose helix layers all lack
  // entries still gets the header and an empty forces table.
  for (int L = 1; L <= nl; ++L)
    if (layer_kind(cs.LAYER_TYPE(L)).helix_layer) ++nveduvil;
  if (nveduvil == 0) return;

  // 2. Header.
  const std::string rule(58, '-');
  empty_lines(unit, 2);
  rt::write(unit, "(5X,A)", rule);
  rt::write(unit, "(5X,A)", "--- AXIS-SYMMETRICAL ANALYSIS : Helix element response ---");
  rt::write(unit, "(5X,A)", rule);
  empty_lines(unit, 1);
  empty_lines(unit, 1);
  rt::write(unit, "(5X,A)", "Results given per unit length of helix element");
  rt::write(unit, "(5X,A)", "Possible initial contact pressure included");
  empty_lines(unit, 1);

  // 3. Forces table.
  empty_lines(unit, 2);
  rt::write(unit, "(5X,A)", "Helix component forces");
  rt::write(unit, "(5X,A)", "----------------------");
  empty_lines(unit, 1);
  rt::write(unit, "(5X,A6,5X,A30,5(5X,A14))", "Layer ", "Helix component               ", "Axial       ",
            "Inner contact", "Outer contact", "Available    ");
  rt::write(unit, "(5X,A6,5X,A30,5(5X,A14))", "number", std::string(24, ' '), "force       ", "force        ",
            "force        ", "friction     ");
  // A list-directed write of one blank, giving a spacer line under the column heads.
  rt::write_list(unit, " ");

  // 4. One row per slot of every tendon, beam and pitch layer.
  std::array<double, 3> f{};
  int naxial = 0;
  for (int L = 1; L <= nl; ++L) {
    if (!layer_kind(cs.LAYER_TYPE(L)).helix_entries) continue;
    const std::array<double, 3> u = layer_unknowns(X, L);
    for (int slot = 1; slot <= cs.LAYER_NSLOT(L); ++slot) {
      double fric = 0.0, fin = 0.0, fout = 0.0;
      HELIX_CONTACT_FORCE(L, slot, FCONT, X, fric, fin, fout);
      const int e = cs.LAYER_FIRST_ENTRY(L) + slot - 1;
      // f = KHEL u for this element. f[1], the second row, divided by cos of the slot's lay angle
      // is the axial column. Example: f[1] = 1000 at 30 degrees prints 1154.7.
      MATRIX_PRODUCT_R8(std::span<const double>(&s.KHEL(1, e), 9), u, f, 3, 3, 1);
      double ri = 0.0, alpha = 0.0;
      slot_geometry(L, slot, ri, alpha);
      const int c = cs.SLOT_COMP(slot, L);
      rt::write(unit, "(6X,I4,6X,A30,5(5X,E12.6,2X))", L, cs.COMP_ID(c), f[1] / std::cos(alpha), fin, fout, fric);
      // Only slots whose component has a section of its own are counted. This lets the stress
      // table be skipped when there are none.
      if (component_kind(cs.COMP_TYPE(c)).section_stress) ++naxial;
    }
  }

  // 5. The axial stress table covers the elements with a section of their
  // own (component types 1 to 4).
  if (naxial == 0) return;

  // 6. Axial stress table.
  const double tt = QT[static_cast<std::size_t>(s.IAXIAL - 1)];
  empty_lines(unit, 2);
  rt::write(unit, "(5X,A)", "Helix axial stress");
  rt::write(unit, "(5X,A)", "------------------");
  empty_lines(unit, 1);
  rt::write(unit, "(5X,A6,5X,A30,5(5X,A14))", "Layer ", "Helix Component                ", "Axial       ",
            "Axial stress     ");
  rt::write(unit, "(5X,A6,5X,A30,5(5X,A14))", "number", std::string(24, ' '), "stress (Sx) ", "ratio (Sx/Tt)     ");
  rt::write_list(unit, " ");

  // 7. One row per slot whose component has a section of its own.
  for (int L = 1; L <= nl; ++L) {
    if (!layer_kind(cs.LAYER_TYPE(L)).helix_entries) continue;
    const std::array<double, 3> u = layer_unknowns(X, L);
    for (int slot = 1; slot <= cs.LAYER_NSLOT(L); ++slot) {
      const int c = cs.SLOT_COMP(slot, L);
      if (!component_kind(cs.COMP_TYPE(c)).section_stress) continue;
      double ri = 0.0, alpha = 0.0;
      slot_geometry(L, slot, ri, alpha);
      // r is the element's centre radius: ri plus half the component's radial dimension. For
      // example, ri = 0.1 and a dimension of 0.01 give 0.105.
      const double r = (2.0 * ri + cs.COMP_RECORD(HC_RADIAL_DIM, c)) * 0.5;
      double sx = 0.0, sb = 0.0;
      HELIX_AXIAL_RESPONSE(u, r, alpha, cs.COMP_RECORD(HC_E, c), 0.0, sx, sb);
      // A zero true axial force prints a ratio of 0 instead of dividing by it.
      const double ratio = tt != 0.0 ? sx / tt : 0.0;
      rt::write(unit, "(6X,I4,6X,A30,5(5X,E12.6,2X))", L, cs.COMP_ID(c), sx, ratio);
    }
  }
}
