// cross_section_listing.cpp - the cross-section listing (see
// cross_section_listing.h).  Every text line begins with five blanks; a
// label line is a 44-character label ending in ": " and its value, reals in
// E12.6, angles in degrees.
#include "crosssection/cross_section_listing.h"

#include <string_view>

#include "crosssection/component_kinds.h"
#include "crosssection/cross_section_checks.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/layer_kinds.h"
#include "frame/listing_lines.h"
#include "frame/shared_helpers.h"
#include "numerics/pi_constants.h"
#include "runtime/runtime.h"

namespace {

// Fifty dashes, used as the rule above and below the title banner and around each layer header.
const char* const DASHES = "--------------------------------------------------";

// The (5X,A) format writes five blanks and then the string, so every text line shares the
// listing's left margin.
void text(int u, std::string_view t) { rt::write(u, "(5X,A)", t); }

void real(int u, std::string_view label, double v) { rt::write(u, "(5X,A,E12.6)", label, v); }

void degrees(int u, std::string_view label, double radians) { real(u, label, RAD_TO_DEG_R8(radians)); }

void label_text(int u, std::string_view label, std::string_view t) { rt::write(u, "(5X,A,A)", label, t); }

// Reads value v of component comp from COMP_RECORD. Judging by the labels below, 1 is a diameter
// or thickness, 2 a width, 3-6 the section properties, 7-8 the moduli and 14-17 the stiffnesses.
double rec(int v, int comp) { return CROSS_SECTION_MODEL.COMP_RECORD(v, comp); }

void section_lines(int u, int c) {
  real(u, "Cross sectional area......................: ", rec(3, c));
  real(u, "Tangential (bi-normal) 2nd moment of area.: ", rec(4, c));
  real(u, "Radial (normal) 2nd moment of area .......: ", rec(5, c));
  real(u, "Torsional 2nd moment of area..............: ", rec(6, c));
}

void stiffness_lines(int u, int c) {
  real(u, "Axial stiffness, EA ......................: ", rec(14, c));
  real(u, "Tangential (bi-normal) bending stiffness..: ", rec(15, c));
  real(u, "Radial (normal) bending stiffness.........: ", rec(16, c));
  real(u, "Torsional stiffness.......................: ", rec(17, c));
}

void material_block(int u, int c) {
  real(u, "Modulus of elasticity.....................: ", rec(7, c));
  real(u, "Shear modulus.............................: ", rec(8, c));
  section_lines(u, c);
  stiffness_lines(u, c);
}

void surface(int u, int c) { real(u, "External surface area.....................: ", rec(18, c)); }

// The lines of the component of a slot, by its type.
void component_lines(int u, int c) {
  // The component type chooses which record values are listed. A type that maps to None writes
  // nothing past the slot header.
  switch (component_kind(CROSS_SECTION_MODEL.COMP_TYPE(c)).kind) {
    case ComponentKind::Circular:
      real(u, "Diameter of solid circular helix element..: ", rec(1, c));
      surface(u, c);
      material_block(u, c);
      break;
    case ComponentKind::Pipe: {
      real(u, "Outer diameter of helix pipe element......: ", rec(1, c));
      real(u, "Thickness of helix pipe element...........: ", rec(10, c));
      surface(u, c);
      real(u, "Inner hydrostatic pipe pressure...........: ", rec(11, c));
      real(u, "Outer hydrostatic pipe pressure...........: ", rec(12, c));
      // The endcap force uses record value 9 as the outer diameter, not value 1, and takes the
      // inner radius as half of it less the wall. For example, 0.1 and 0.01 give ro=0.05 and
      // ri=0.04. An inner pressure of 10 with no outer pressure then gives PI_R4*10*0.0016, about
      // 0.0503.
      const double ri = rec(9, c) / 2.0 - rec(10, c);
      const double ro = rec(9, c) / 2.0;
      real(u, "Endcap force..............................: ", PI_R4 * (rec(11, c) * (ri * ri) - rec(12, c) * (ro * ro)));
      material_block(u, c);
      break;
    }
    case ComponentKind::Rectangular:
      real(u, "Width of rectangular helix element........: ", rec(2, c));
      real(u, "Thickness of rectangular helix element....: ", rec(1, c));
      surface(u, c);
      material_block(u, c);
      break;
    case ComponentKind::General:
      real(u, "Width of general helix element ...........: ", rec(2, c));
      real(u, "Thickness of general helix element .......: ", rec(1, c));
      surface(u, c);
      material_block(u, c);
      break;
    // A resulting element lists only its stiffnesses: no moduli and no section properties.
    case ComponentKind::Resulting:
      real(u, "Width of resulting helix element .........: ", rec(2, c));
      real(u, "Thickness of resulting helix element .....: ", rec(1, c));
      surface(u, c);
      stiffness_lines(u, c);
      break;
    case ComponentKind::IsotropicContact:
      real(u, "Diameter of circular contact helix element: ", rec(1, c));
      surface(u, c);
      real(u, "Modulus of elasticity.....................: ", rec(7, c));
      real(u, "Poissons ratio............................: ", rec(19, c));
      real(u, "Shear modulus.............................: ", rec(8, c));
      section_lines(u, c);
      stiffness_lines(u, c);
      break;
    // An orthotropic contact element lists its own moduli and Poisson ratios. It skips the section
    // lines and lists only the torsional stiffness.
    case ComponentKind::OrthotropicContact:
      real(u, "Diameter of circular contact helix element: ", rec(1, c));
      surface(u, c);
      real(u, "Axial modulus of elasticity (1-direction).: ", rec(20, c));
      real(u, "Plane modulus of elasticity (23 direction): ", rec(21, c));
      real(u, "Poissons ratio, axial/plane...............: ", rec(22, c));
      real(u, "Poissons ratio,plane .....................: ", rec(23, c));
      real(u, "Torsional stiffness.......................: ", rec(17, c));
      break;
    case ComponentKind::None:
      break;
  }
}

// The block of slot k of helix layer L.
void slot_block(int u, int L, int k) {
  // Lists one slot of a helix layer. Slot geometry and width ratios appear only when the layer has
  // two or more slots, because with a single slot the layer lines already carry them.
  CrossSectionModel& m = CROSS_SECTION_MODEL;
  const HelixGeometry geometry = layer_kind(m.LAYER_TYPE(L)).geometry;
  const int ns = m.LAYER_NSLOT(L);
  const int c = m.SLOT_COMP(k, L);
  const int n = m.SLOT_NELEM(k, L);
  label_text(u, "Component identifier......................: ", rt::trim(m.COMP_ID(c)));
  label_text(u, "Type of helix element.....................: ", component_kind(m.COMP_TYPE(c)).listing_name);
  rt::write(u, "(5X,A,I4)", "Number of helix elements..................: ", n);
  // In a lay-angle layer each slot's pitch is derived from the shared layer lay angle and the
  // slot's own pitch radius. The result is negated when the lay angle is negative.
  if (ns >= 2 && geometry == HelixGeometry::LayerAngle) {
    const double g1 = m.LAYER_GEOMETRY(LG_LAY_ANGLE, L);
    const double pitch = PITCH_FROM_ANGLE(g1, m.SLOT_PITCH_RADIUS(k, L));
    empty_line(u);
    real(u, "Element pitch radius (centre radius)......: ", m.SLOT_PITCH_RADIUS(k, L));
    real(u, "Element pitch length......................: ", g1 < 0.0 ? -pitch : pitch);
  } else if (ns >= 2 && geometry == HelixGeometry::SlotPitch) {
    real(u, "Element inner radius......................: ", m.SLOT_INNER_RADIUS(k, L));
    real(u, "Element pitch radius (centre radius)......: ", m.SLOT_PITCH_RADIUS(k, L));
    degrees(u, "Element lay angle (deg) ..................: ", m.SLOT_LAY_ANGLE(k, L));
  }
  component_lines(u, c);

  // w is the contact pressure width of one element of this slot, and total is the layer's total
  // width. For example, n=3, w=0.002 and total=0.012 give one-element ratio 0.1667, all-element
  // width 0.006 and ratio 0.5.
  const double w = m.SLOT_CP_WIDTH(k, L);
  const double total = m.LAYER_GEOMETRY(LG_CP_WIDTH, L);
  if (ns >= 2 && n == 1) {
    real(u, "Contact pressure width....................: ", w);
    real(u, "Contact pressure width ratio..............: ", w / total);
  } else if (ns >= 2) {
    const double nw = static_cast<double>(n) * w;
    real(u, "Contact pressure width, one element.......: ", w);
    real(u, "Contact pressure width ratio, one element.: ", w / total);
    real(u, "Contact pressure width, all elements......: ", nw);
    real(u, "Contact pressure width ratio, all elements: ", nw / total);
  } else if (geometry == HelixGeometry::SlotPitch) {
    real(u, "Contact pressure width per element........: ", w);
  }

  // A positive capacity counts as a capacity item. It counts as a stress capacity only when it is
  // not given by a capacity curve file (COMP_CAPCURVE == 1). A capacity of zero or less counts
  // nothing.
  const double capacity = rec(HC_STRESS_CAPACITY, c);
  if (capacity > 0.0 && m.COMP_CAPCURVE(c) == 1) {
    label_text(u, "Capacity curve file.......................: ", rt::trim(m.COMP_CAPCURVE_FILE(c)));
    m.NCAP_ITEM = m.NCAP_ITEM + 1;
  } else if (capacity > 0.0) {
    real(u, "Stress capacity...........................: ", capacity);
    m.NCAP_STRESS = m.NCAP_STRESS + 1;
    m.NCAP_ITEM = m.NCAP_ITEM + 1;
  } else {
    text(u, "Stress capacity...........................:  Not specified");
  }
  // Two blank lines separate consecutive slot blocks when the layer has several slots.
  if (ns >= 2) {
    empty_line(u);
    empty_line(u);
  }
}

// The lines of a veduvil layer.
void helix_layer(int u, int L) {
  CrossSectionModel& m = CROSS_SECTION_MODEL;
  const LayerKindRow& kind = layer_kind(m.LAYER_TYPE(L));
  const int ns = m.LAYER_NSLOT(L);
  // g reads layer geometry value v. Judging by the labels, 1 is the lay angle, 2 the inner radius,
  // 3 the total contact width, 4 the pitch, 5 the outer radius, 6 the pitch radius, 8 the locking
  // pitch radius and 10 the circumferential stiffness.
  auto g = [&](int v) { return m.LAYER_GEOMETRY(v, L); };
  // With one slot the geometry is listed as exact values. With several slots the same entries are
  // labelled as averages.
  const bool one = ns == 1;
  // The order of the geometry lines follows the geometry kind. Lay-angle layers start with the
  // angle, while pitch layers start with the pitch.
  switch (kind.geometry) {
    case HelixGeometry::LayerAngle:
      degrees(u, "Helix lay angle (deg).....................: ", g(1));
      real(u, "Layer inner radius........................: ", g(2));
      if (one) {
        real(u, "Layer outer radius........................: ", g(5));
        real(u, "Helix pitch radius........................: ", g(6));
        real(u, "Helix pitch ..............................: ", g(4));
      } else {
        real(u, "Average outer layer radius................: ", g(5));
        real(u, "Average pitch radius (centre radius)......: ", g(6));
        real(u, "Average helix pitch ......................: ", g(4));
      }
      break;
    case HelixGeometry::SlotPitch:
      real(u, "Helix pitch ..............................: ", g(4));
      if (one) {
        real(u, "Helix pitch radius........................: ", g(6));
        degrees(u, "Helix lay angle (deg).....................: ", g(1));
        real(u, "Layer inner radius........................: ", g(2));
        real(u, "Layer outer radius........................: ", g(5));
      } else {
        real(u, "Average pitch radius (centre radius)......: ", g(6));
        degrees(u, "Average helix lay angle (deg).............: ", g(1));
        real(u, "Average inner layer radius................: ", g(2));
        real(u, "Average outer layer radius................: ", g(5));
      }
      break;
    // The locking pitch radius is listed only for layer kinds flagged as contact.
    default:  // contact and ring stiffness layers
      real(u, "Helix pitch ..............................: ", g(4));
      real(u, "Helix pitch radius........................: ", g(6));
      if (kind.contact) real(u, "Helix locking pitch radius ...............: ", g(8));
      degrees(u, "Helix lay angle (deg).....................: ", g(1));
      if (one) {
        real(u, "Layer inner radius........................: ", g(2));
        real(u, "Layer outer radius........................: ", g(5));
      } else {
        real(u, "Average inner layer radius................: ", g(2));
        real(u, "Average outer layer radius................: ", g(5));
      }
      break;
  }
  // The common tail.
  if (m.LAYER_RING_FLAG(L) == 1) real(u, "Circumferential layer stiffness...........: ", g(10));
  // Index 1 of LAYER_FRICTION is the inner side and index 2 the outer side.
  real(u, "Friction coefficient, inner side  ........: ", m.LAYER_FRICTION(1, L));
  real(u, "Friction coefficient, outer side..........: ", m.LAYER_FRICTION(2, L));
  // Circumferential friction is listed only for contact layers or layers with a ring stiffness
  // flag of 1.
  if (kind.contact || m.LAYER_RING_FLAG(L) == 1)
    real(u, "Friction coefficient, cricumferential.....: ", m.LAYER_FRICTION_CIRC(L));
  // The blank list-directed write separates the layer lines from the slot blocks that follow.
  rt::write_list(u, " ");
  // Slots are numbered from 1 to LAYER_NSLOT. A layer with no slots lists no slot block.
  for (int k = 1; k <= ns; ++k) slot_block(u, L, k);
  // Totals across slots are listed only for layers with two or more slots.
  if (ns >= 2) {
    empty_line(u);
    rt::write(u, "(5X,A,I4)", "Number of helix component types ..........: ", ns);
    rt::write(u, "(5X,A,I4)", "Total number of helix elements............: ", m.LAYER_NELEM(L));
    real(u, "Total layer contact pressure width........: ", g(3));
  }
}

void pressure_lines(int u, int L) {
  const CrossSectionModel& m = CROSS_SECTION_MODEL;
  real(u, "Inner hydrostatic pressure ...............: ", m.LAYER_PRESSURE(1, L));
  real(u, "Outer hydrostatic pressure................: ", m.LAYER_PRESSURE(2, L));
  // Initial contact pressures are listed only when the layer's flag is 1. Any other value prints
  // "Not specified".
  if (m.CYL_CONTACT_PRESSURE_FLAG(L) == 1) {
    real(u, "Inner initial contact pressure............: ", m.CYL_CONTACT_PRESSURE(1, L));
    real(u, "Outer initial contact pressure............: ", m.CYL_CONTACT_PRESSURE(2, L));
  } else {
    label_text(u, "Initial contact pressure..................: ", " Not specified");
  }
}

// The thickness is derived as ro-ri, so it is not a stored value.
void radius_lines(int u, double ri, double ro) {
  real(u, "Cylinder thickness........................: ", ro - ri);
  real(u, "Layer inner radius........................: ", ri);
  real(u, "Layer outer radius........................: ", ro);
}

// The lines of a cylinder layer.
void cylinder_layer(int u, int L) {
  CrossSectionModel& m = CROSS_SECTION_MODEL;
  const LayerKindRow& kind = layer_kind(m.LAYER_TYPE(L));
  auto cy = [&](int v) { return m.CYLINDER_DATA(v, L); };
  // Cylinder data values 1 and 2 are the inner and outer radius for every cylinder kind.
  const double ri = cy(1), ro = cy(2);
  const std::string_view id = rt::trim(m.LAYER_ID(L));
  const char* const TYPE = "Type of cylinder element..................: ";
  const char* const ID = "Component identifier......................: ";
  // The flags are tested in the order isotropic, orthotropic, given matrix. A kind with none of
  // them set writes nothing after the layer header.
  if (kind.isotropic) {
    label_text(u, TYPE, kind.element_name);
    label_text(u, ID, id);
    radius_lines(u, ri, ro);
    // For example, ri=0.1 and ro=0.11 give an area of PI_R4*0.0021, about 0.0066.
    real(u, "Layer cross-sectional area................: ", PI_R4 * (ro * ro - ri * ri));
    real(u, "Modulus of elasticity.....................: ", cy(3));
    real(u, "Poissons ratio............................: ", cy(4));
    pressure_lines(u, L);
    // Cylinder data value 5 of an isotropic layer is its stress capacity. It adds to NCAP_ITEM but
    // never to NCAP_STRESS.
    if (cy(5) > 0.0) {
      real(u, "Stress capacity...........................: ", cy(5));
      m.NCAP_ITEM = m.NCAP_ITEM + 1;
    } else {
      text(u, "Stress capacity...........................:  Not specified");
    }
  } else if (kind.orthotropic) {
    label_text(u, TYPE, kind.element_name);
    label_text(u, ID, id);
    radius_lines(u, ri, ro);
    degrees(u, "Material reference direction (deg)........: ", cy(3));
    real(u, "E-modulus, E11............................: ", cy(4));
    real(u, "E-modulus, E22............................: ", cy(5));
    real(u, "E-modulus, E33............................: ", cy(6));
    real(u, "Shear modulus, G23........................: ", cy(7));
    real(u, "Poissons number, P12......................: ", cy(8));
    real(u, "Poissons number, P13......................: ", cy(9));
    real(u, "Poissons number, P23......................: ", cy(10));
    pressure_lines(u, L);
  } else if (kind.given_matrix) {
    // ndof is the kind's local dof count. The row buffer and the (4(...)) format hold at most 4
    // entries per line.
    const int ndof = kind.local_dofs;
    label_text(u, TYPE, kind.element_name);
    label_text(u, ID, id);
    radius_lines(u, ri, ro);
    pressure_lines(u, L);
    empty_line(u);
    text(u, "Element stiffness matrix :");
    empty_line(u);
    // Column L of GENERAL_CYL_MATRIX is viewed as an ndof by ndof matrix and indexed from 1 below.
    const rt::Mat<double> k(m.GENERAL_CYL_MATRIX.column(L).data(), static_cast<std::size_t>(ndof),
                            static_cast<std::size_t>(ndof));
    double row[4] = {0, 0, 0, 0};
    for (int r = 1; r <= ndof; ++r) {
      for (int c = 1; c <= ndof; ++c) row[c - 1] = k(r, c);
      // Only the first ndof entries of the row buffer are written, so a 3-dof matrix prints three
      // values per line.
      rt::write(u, "(2X,4(2X,E12.6))", std::span<const double>(row, static_cast<std::size_t>(ndof)));
    }
    empty_line(u);
    // A 3-dof matrix has one radial dof. Otherwise the 4-dof layout splits the radial displacement
    // into inner and outer.
    if (ndof == 3) {
      text(u, "dof no 1 : radial displacement");
      text(u, "dof no 2 : Axial  displacement");
      text(u, "dof no 3 : rotation ");
    } else {
      text(u, "dof no 1 : inner radial displacement");
      text(u, "dof no 2 : outer radial displacement");
      text(u, "dof no 3 : Axial  displacement");
      text(u, "dof no 4 : rotation ");
    }
  }
}

}  // namespace

// Writes the title banner and the global helix pressure and endcap force. Then it lists layers 1
// to NLAYER, each with a header that uses the layer kind's title, dispatched to the helix or
// cylinder lines. With NLAYER 0 only the banner and global lines appear.
void CROSS_SECTION_LISTING(int IPRINT) {
  CrossSectionModel& m = CROSS_SECTION_MODEL;
  const int u = IPRINT;
  empty_line(u);
  empty_line(u);
  text(u, DASHES);
  text(u, "----   C R O S S   S E C T I O N   D A T A    ----");
  text(u, DASHES);
  empty_line(u);
  empty_line(u);
  real(u, "Initial helix contact pressure............: ", m.HELIX_CONTACT_PRESSURE_INIT);
  real(u, "Additional endcap force...................: ", m.ENDCAP_FORCE_ADD);
  // The capacity counters are reset here and incremented while slots and isotropic cylinders are
  // listed. After the call they hold counts from this listing only.
  m.NCAP_ITEM = 0;
  m.NCAP_STRESS = 0;
  for (int L = 1; L <= m.NLAYER; ++L) {
    empty_line(u);
    empty_line(u);
    text(u, DASHES);
    rt::write(u, "(5X,A,I6)", "Layer number ..............: ", L);
    const LayerKindRow& kind = layer_kind(m.LAYER_TYPE(L));
    label_text(u, "Type of layer..............: ", kind.listing_title);
    text(u, DASHES);
    empty_line(u);
    empty_line(u);
    // The kind's helix_layer flag alone decides between helix and cylinder lines. Any kind not
    // flagged as helix goes to cylinder_layer.
    if (kind.helix_layer) {
      helix_layer(u, L);
    } else {
      cylinder_layer(u, L);
    }
  }
}
