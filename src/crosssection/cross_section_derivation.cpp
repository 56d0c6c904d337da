// cross_section_derivation.cpp - the END processing of the cross-section
// reader (see cross_section_derivation.h).
#include "crosssection/cross_section_derivation.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "crosssection/component_kinds.h"
#include "crosssection/cross_section_checks.h"
#include "crosssection/cross_section_listing.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/layer_kinds.h"
#include "crosssection/hotspot_setup.h"
#include "frame/listing_lines.h"
#include "frame/words.h"
#include "runtime/runtime.h"

namespace {

const char* const HEADER = "** Error in routine READ_CROSS_SECTION **";

double r1(int comp) { return CROSS_SECTION_MODEL.COMP_RECORD(HC_RADIAL_DIM, comp); }
double r2(int comp) { return CROSS_SECTION_MODEL.COMP_RECORD(HC_TANGENTIAL_DIM, comp); }

// A layer check's report: an empty line, the header, an empty line, the
// message lines, "Layer number :" with L, the file and the lines LINES
// that gave the values (none for 0) and VALUE, what is not accepted (none
// when empty), then an empty line; to the console too in an interactive
// run.
bool layer_error(CrossSectionReader& r, std::initializer_list<std::string_view> message, int L,
                 const std::vector<int>& lines = {}, const std::string& value = {}) {
  auto report = [&](int unit) {
    rt::write(unit, "(A)", "");
    rt::write(unit, "(5X,A)", HEADER);
    rt::write(unit, "(A)", "");
    for (std::string_view m : message) rt::write(unit, "(5X,A)", m);
    rt::write(unit, "(5X,A,I3)", "Layer number :", L);
    CROSS_SECTION_LINES_LINES(unit, lines);
    if (!value.empty()) rt::write(unit, "(5X,A)", "Value not accepted: " + value);
    rt::write(unit, "(A)", "");
  };
  report(r.iprint);
  if (xsread::echo_to_console()) report(r.iscr);
  r.istat = -1;
  return false;
}

// Every slot's element inner radius must be greater than 0: the pitch
// radius (of the slot's line in a pitch layer, of the layer's line
// otherwise) must exceed half the radial dimension of its component.
bool inner_radii_positive(CrossSectionReader& r, int L) {
  const CrossSectionModel& m = CROSS_SECTION_MODEL;
  const bool per_slot = layer_kind(m.LAYER_TYPE(L)).geometry == HelixGeometry::SlotPitch;
  for (int k = 1; k <= m.LAYER_NSLOT(L); ++k) {
    if (m.SLOT_INNER_RADIUS(k, L) > 0.0) continue;
    const int c = m.SLOT_COMP(k, L);
    return layer_error(r, {"Inner radius of helix elements not greater than 0"}, L,
                       {per_slot ? m.SLOT_LINE(k, L) : m.LAYER_LINE(L), m.COMP_LINE(c)},
                       "pitch radius " + rt::format("(E12.6)", m.SLOT_PITCH_RADIUS(k, L)) + " not greater than " +
                           rt::format("(E12.6)", r1(c) / 2.0) +
                           ", half the radial dimension of helix component " + std::string(rt::trim(m.COMP_ID(c))));
  }
  return true;
}

// Numbers that are each in range can give a layer geometry beyond it (the
// pitch of an inner radius near the largest number).
bool geometry_finite(CrossSectionReader& r, int L) {
  const CrossSectionModel& m = CROSS_SECTION_MODEL;
  bool ok = true;
  for (int k = 1; k <= LAYER_GEOMETRY_RECORD_SIZE; ++k) ok = ok && std::isfinite(m.LAYER_GEOMETRY(k, L));
  for (int k = 1; k <= CYLINDER_LAYER_RECORD_SIZE; ++k) ok = ok && std::isfinite(m.CYLINDER_DATA(k, L));
  for (int k = 1; k <= m.LAYER_NSLOT(L) && k <= MAX_SLOTS; ++k)
    ok = ok && std::isfinite(m.SLOT_CP_WIDTH(k, L)) && std::isfinite(m.SLOT_INNER_RADIUS(k, L)) &&
         std::isfinite(m.SLOT_PITCH_RADIUS(k, L)) && std::isfinite(m.SLOT_LAY_ANGLE(k, L));
  return ok || layer_error(r, {"Layer geometry is not a finite number"}, L, {m.LAYER_LINE(L)});
}

// Component numbers of the slot identifiers; every identifier that names no
// component is reported, then the read-error report.
bool resolve_identifiers(CrossSectionReader& r) {
  CrossSectionModel& m = CROSS_SECTION_MODEL;
  int unknown = 0;
  for (int L = 1; L <= m.NLAYER; ++L) {
    if (!layer_kind(m.LAYER_TYPE(L)).helix_layer) continue;
    for (int k = 1; k <= m.LAYER_NSLOT(L); ++k) {
      int i = 0;
      FIND_IN_LIST(m.COMP_ID.span(), m.NCOMP, r.slot_id(k, L), i);
      if (i >= 1) {
        m.SLOT_COMP(k, L) = i;
        continue;
      }
      ++unknown;
      auto report = [&](int unit) {
        rt::write(unit, "(A)", "");
        rt::write(unit, "(5X,A)", HEADER);
        rt::write(unit, "(5X,A,A)", "Uknown veduvil component : ", rt::trim(r.slot_id(k, L)));
        CROSS_SECTION_LINE_LINES(unit, m.SLOT_LINE(k, L));
      };
      report(r.iprint);
      if (xsread::echo_to_console()) report(r.iscr);
    }
  }
  if (unknown > 0) return xsread::read_error(r);
  return true;
}

// Tendon and beam layers: lay angle and inner radius given.
void tendon_layer(int L) {
  CrossSectionModel& m = CROSS_SECTION_MODEL;
  if (m.LAYER_RING_FLAG(L) == 1) m.NRING_LAYER = m.NRING_LAYER + 1;
  m.NHELIX_LAYER = m.NHELIX_LAYER + 1;
  const double r = m.LAYER_GEOMETRY(LG_INNER_RADIUS, L);
  const double alpha = m.LAYER_GEOMETRY(LG_LAY_ANGLE, L);
  int nsum = 0;
  double width = 0.0, pitch_radius = 0.0, outer = 0.0;
  for (int k = 1; k <= m.LAYER_NSLOT(L); ++k) {
    const int c = m.SLOT_COMP(k, L);
    const double n = static_cast<double>(m.SLOT_NELEM(k, L));
    m.SLOT_INNER_RADIUS(k, L) = r;
    m.SLOT_PITCH_RADIUS(k, L) = r + r1(c) / 2.0;
    m.SLOT_CP_WIDTH(k, L) = r2(c);
    m.SLOT_LAY_ANGLE(k, L) = alpha;
    nsum += m.SLOT_NELEM(k, L);
    width = width + n * r2(c);
    pitch_radius = pitch_radius + n * (r + r1(c) / 2.0);
    outer = outer + n * (r + r1(c));
  }
  m.NHELIX_ENTRY = m.NHELIX_ENTRY + m.LAYER_NSLOT(L);
  const double nn = static_cast<double>(nsum);
  m.LAYER_GEOMETRY(LG_CP_WIDTH, L) = width;
  m.LAYER_GEOMETRY(LG_PITCH_RADIUS, L) = pitch_radius / nn;
  m.LAYER_GEOMETRY(LG_OUTER_RADIUS, L) = outer / nn;
  const double pitch = PITCH_FROM_ANGLE(alpha, m.LAYER_GEOMETRY(LG_PITCH_RADIUS, L));
  m.LAYER_GEOMETRY(LG_PITCH, L) = alpha < 0.0 ? -pitch : pitch;
  m.CYLINDER_DATA(CY_INNER_RADIUS, L) = r;
  m.CYLINDER_DATA(CY_OUTER_RADIUS, L) = m.LAYER_GEOMETRY(LG_OUTER_RADIUS, L);
  m.LAYER_NELEM(L) = nsum;
}

// Pitch layers: the pitch given, and per slot the pitch radius.
bool pitch_layer(CrossSectionReader& r, int L) {
  CrossSectionModel& m = CROSS_SECTION_MODEL;
  if (m.LAYER_RING_FLAG(L) == 1) m.NRING_LAYER = m.NRING_LAYER + 1;
  m.NHELIX_LAYER = m.NHELIX_LAYER + 1;
  int nsum = 0;
  double inner = 0.0, width = 0.0, outer = 0.0;
  for (int k = 1; k <= m.LAYER_NSLOT(L); ++k) {
    const int c = m.SLOT_COMP(k, L);
    const double n = static_cast<double>(m.SLOT_NELEM(k, L));
    const double rp = m.SLOT_PITCH_RADIUS(k, L);
    m.SLOT_INNER_RADIUS(k, L) = rp - r1(c) / 2.0;
    if (m.SLOT_CP_WIDTH(k, L) < 0.0) m.SLOT_CP_WIDTH(k, L) = r2(c);  // the structural width
    nsum += m.SLOT_NELEM(k, L);
    inner = inner + n * (rp - r1(c) / 2.0);
    width = width + n * m.SLOT_CP_WIDTH(k, L);
    outer = outer + n * (rp + r1(c) / 2.0);
  }
  m.NHELIX_ENTRY = m.NHELIX_ENTRY + m.LAYER_NSLOT(L);
  const double nn = static_cast<double>(nsum);
  m.LAYER_GEOMETRY(LG_INNER_RADIUS, L) = inner / nn;
  m.LAYER_GEOMETRY(LG_CP_WIDTH, L) = width;
  m.LAYER_GEOMETRY(LG_OUTER_RADIUS, L) = outer / nn;
  m.CYLINDER_DATA(CY_INNER_RADIUS, L) = m.LAYER_GEOMETRY(LG_INNER_RADIUS, L);
  m.CYLINDER_DATA(CY_OUTER_RADIUS, L) = m.LAYER_GEOMETRY(LG_OUTER_RADIUS, L);
  m.LAYER_NELEM(L) = nsum;

  // The slots of a pitch layer name distinct components.
  const int ns = m.LAYER_NSLOT(L);
  bool unique = true;
  for (int a = 1; a <= ns && unique; ++a)
    for (int b = a + 1; b <= ns && unique; ++b) unique = r.slot_id(a, L) != r.slot_id(b, L);
  if (!unique) {
    auto report = [&](int unit, bool ids) {
      rt::write(unit, "(A)", "");
      rt::write(unit, "(5X,A)", HEADER);
      rt::write(unit, "(5X,A)", "Non unique identifiers for Helix pitch layer");
      rt::write(unit, "(5X,A,I5)", "Layer no :", L);
      CROSS_SECTION_LINE_LINES(unit, m.LAYER_LINE(L));
      if (!ids) return;
      rt::write(unit, "(A)", "");
      for (int k = 1; k <= ns; ++k) rt::write(unit, "(5X,A)", rt::trim(r.slot_id(k, L)));
    };
    report(r.iprint, true);
    if (xsread::echo_to_console()) report(r.iscr, false);
    r.istat = -1;
    return false;
  }
  return inner_radii_positive(r, L);
}

// No locking radius for layer L: NHEL elements of radius RHEL overlap at
// every pitch radius of a helix of pitch PITCH, across the pipe or along it
// (the search goes up to a lay angle of 89 degrees).  CLPIRAD's report,
// naming the kind of layer, then the reader's header, the layer and why,
// with SHORTEST, the shortest pitch at which the elements fit, as printed;
// to the listing only.
bool no_locking_radius(CrossSectionReader& r, int L, double pitch, int nhel, double rhel,
                       const std::string& shortest) {
  const int u = r.iprint;
  const bool contact = layer_kind(CROSS_SECTION_MODEL.LAYER_TYPE(L)).contact;
  CLPIRAD_REPORT(pitch, nhel, rhel, contact ? "contact layer" : "ring stiffness layer", u);
  rt::write(u, "(A)", "");
  rt::write(u, "(5X,A)", HEADER);
  rt::write(u, "(5X,A,I3)", "Layer number :", L);
  rt::write(u, "(5X,A)", "The helix pitch is too short: the elements overlap at every pitch radius");
  rt::write(u, "(5X,A,A)", "Shortest helix pitch at which they touch..: ", shortest);
  CROSS_SECTION_LINES_LINES(u, HELIX_LAYER_LINES(L));
  r.istat = -1;
  return false;
}

// Contact and ring stiffness layers: the pitch given, and the pitch radius
// or the locking radius.
bool contact_layer(CrossSectionReader& r, int L) {
  CrossSectionModel& m = CROSS_SECTION_MODEL;
  const bool contact = layer_kind(m.LAYER_TYPE(L)).contact;
  const double pitch = m.LAYER_GEOMETRY(LG_PITCH, L);
  double rp = m.LAYER_GEOMETRY(LG_PITCH_RADIUS, L);  // -1 for COMPUTE
  m.NHELIX_LAYER = m.NHELIX_LAYER + 1;
  if (contact) {
    m.NCONTACT_LAYER = m.NCONTACT_LAYER + 1;
    m.LAYER_CONTACT_NO(L) = m.NCONTACT_LAYER;
    m.CONTACT_LAYER(m.NCONTACT_LAYER) = L;
  } else {
    m.NRING_LAYER = m.NRING_LAYER + 1;
  }
  int nsum = 0;
  double dims = 0.0;
  for (int k = 1; k <= m.LAYER_NSLOT(L); ++k) {
    nsum += m.SLOT_NELEM(k, L);
    dims = dims + static_cast<double>(m.SLOT_NELEM(k, L)) * r1(m.SLOT_COMP(k, L));
  }
  std::vector<int> slot_lines;
  for (int k = 1; k <= m.LAYER_NSLOT(L) && k <= MAX_SLOTS; ++k) slot_lines.push_back(m.SLOT_LINE(k, L));
  if (nsum < 3)
    return layer_error(r, {"Less than 3 helix elements specified for contact layer"}, L, slot_lines,
                       "number of helix elements " + COUNT_TEXT(nsum) + "; the layer needs at least 3");
  const double nn = static_cast<double>(nsum);
  const double rhel = (dims / nn) * 0.5;  // mean element radius

  rt::write_list(r.iprint, "nLAY=", m.NLAYER);
  rt::write_list(r.iprint, "ILAY=", L);
  rt::write_list(r.iprint, "PITCH=", pitch);
  rt::write_list(r.iprint, "lhel =", nsum);
  rt::write_list(r.iprint, "RHEL=", rhel);

  // The locking radius, where the elements touch: the smallest radius at
  // which they fit across the pipe and along it.  A contact layer's
  // locking row needs it, and a layer whose pitch radius is computed is
  // placed there.  A ring stiffness layer with its pitch radius given uses
  // none; its elements are refused only when they are all round and
  // overlap across the pipe at every pitch radius, as circles of their
  // diameter describe them exactly (where they overlap along the pipe,
  // the geometry warnings say so).  Flat wires narrower than thick fit
  // where circles of their thickness would not, and are not refused.
  const bool computed = rp < 0.0;
  double angle = 0.0, rlock = 0.0;
  if (contact || computed) {
    int st = 0;
    ROUND_LAYER_RADIUS(pitch, nsum, rhel, angle, rlock, st);
    if (st != 0) return no_locking_radius(r, L, pitch, nsum, rhel, SHORTEST_TOUCHING_PITCH_TEXT(nsum, rhel));
  } else if (ALL_ELEMENTS_ROUND(L)) {
    int st = 0;
    CLPIRAD(pitch, nsum, rhel, angle, rlock, 0, st);
    if (st != 0) return no_locking_radius(r, L, pitch, nsum, rhel, SHORTEST_CONTACT_PITCH_TEXT(nsum, rhel));
  }
  double alpha = 0.0;
  if (computed) {
    rp = rlock;
    m.LAYER_GEOMETRY(LG_PITCH_RADIUS, L) = rlock;
    m.LAYER_GEOMETRY(LG_LOCKING_RADIUS, L) = rlock;
    alpha = angle;
  } else {
    alpha = ANGLE_FROM_PITCH(pitch, rp);
    if (contact) m.LAYER_GEOMETRY(LG_LOCKING_RADIUS, L) = std::min(rp, rlock);
  }

  double inner = 0.0, width = 0.0, outer = 0.0;
  for (int k = 1; k <= m.LAYER_NSLOT(L); ++k) {
    const int c = m.SLOT_COMP(k, L);
    if (contact) {
      m.NCONTACT_ENTRY = m.NCONTACT_ENTRY + 1;
      if (!component_kind(m.COMP_TYPE(c)).contact)
        return layer_error(
            r, {"wrong helix element type specified for contact layer", "Helix contact element required"}, L,
            {m.SLOT_LINE(k, L)},
            "helix component " + std::string(rt::trim(m.COMP_ID(c))) + " is no helix contact element");
    }
    const double n = static_cast<double>(m.SLOT_NELEM(k, L));
    m.SLOT_CP_WIDTH(k, L) = r2(c);
    m.SLOT_INNER_RADIUS(k, L) = rp - r1(c) / 2.0;
    m.SLOT_PITCH_RADIUS(k, L) = rp;
    m.SLOT_LAY_ANGLE(k, L) = alpha;
    inner = inner + n * (rp - r1(c) / 2.0);
    width = width + n * r2(c);
    outer = outer + n * (rp + r1(c) / 2.0);
  }
  m.LAYER_GEOMETRY(LG_LAY_ANGLE, L) = alpha;
  m.LAYER_GEOMETRY(LG_INNER_RADIUS, L) = inner / nn;
  m.LAYER_GEOMETRY(LG_CP_WIDTH, L) = width;
  m.LAYER_GEOMETRY(LG_OUTER_RADIUS, L) = outer / nn;
  m.LAYER_GEOMETRY(LG_RADIAL_DIM, L) = dims / nn;
  m.LAYER_NELEM(L) = nsum;
  return inner_radii_positive(r, L);
}

// Why layer LAYER takes no value WHAT, or an empty text when it takes it.
std::string value_not_taken(LayerValue what, int layer) {
  const CrossSectionModel& m = CROSS_SECTION_MODEL;
  if (layer < 1) return "Layers are numbered from 1";
  if (layer > m.NLAYER)
    return "The cross section has only " + COUNT_TEXT(m.NLAYER) + (m.NLAYER == 1 ? " layer" : " layers");
  const LayerKindRow& kind = layer_kind(m.LAYER_TYPE(layer));
  const std::string is = "Layer " + COUNT_TEXT(layer) + " is a " + std::string(kind.description) + ", which takes no ";
  switch (what) {
    case LayerValue::RingStiffness:
      // The ring stiffness acts on tendon, beam, pitch and ring stiffness
      // layers; a contact layer's rods carry their hoop force themselves.
      if (!kind.helix_layer || kind.contact) return is + "ring stiffness";
      break;
    case LayerValue::CylinderContactPressure:
      if (!kind.cylinder) return is + "initial cylinder contact pressure";
      break;
  }
  return {};
}

// A group that gave a layer a value the layer does not take (a layer the
// section lacks, or one of another kind): a warning, naming the file, the
// line, the layer number and why; the value is not used.  To the console
// too in an interactive run.
void warn_unused_layer_values(CrossSectionReader& r) {
  for (const LayerValueGiven& v : r.layer_values) {
    const std::string why = value_not_taken(v.what, v.layer);
    if (why.empty()) continue;
    auto report = [&](int unit) {
      rt::write(unit, "(A)", "");
      rt::write(unit, "(5X,A)", "** Warning in routine READ_CROSS_SECTION **");
      rt::write(unit, "(5X,A)",
                v.what == LayerValue::RingStiffness
                    ? "Ring stiffness given for a layer that takes none: it is not used"
                    : "Initial cylinder contact pressures given for a layer that takes none: they are not used");
      CROSS_SECTION_LINE_LINES(unit, v.line);
      rt::write(unit, "(5X,A)", "Layer number given............: " + COUNT_TEXT(v.layer));
      rt::write(unit, "(5X,A)", why);
      rt::write(unit, "(A)", "");
    };
    if (xsread::echo_to_console()) report(r.iscr);
    report(r.iprint);
    ++r.unused_value_warnings;
  }
}

}  // namespace

bool FINISH_CROSS_SECTION(CrossSectionReader& r) {
  CrossSectionModel& m = CROSS_SECTION_MODEL;
  rt::close(r.iunit);
  r.istat = 0;
  // A file without a layer describes no cross section; the analyses after
  // it would only find that out later, without naming the file.
  if (m.NLAYER < 1) return xsread::read_error(r, std::string("The cross section has no layers"));
  if (!resolve_identifiers(r)) return false;

  m.NHELIX_LAYER = 0;
  m.NCONTACT_LAYER = 0;
  m.NHELIX_ENTRY = 0;
  m.NCONTACT_ENTRY = 0;
  m.NRING_LAYER = 0;
  for (int L = 1; L <= m.NLAYER; ++L) {
    switch (layer_kind(m.LAYER_TYPE(L)).geometry) {
      case HelixGeometry::LayerAngle:
        tendon_layer(L);
        break;
      case HelixGeometry::SlotPitch:
        if (!pitch_layer(r, L)) return false;
        break;
      case HelixGeometry::LockingPitch:
        if (!contact_layer(r, L)) return false;
        break;
      case HelixGeometry::None:
        break;  // cylinder layers
    }
    if (!geometry_finite(r, L)) return false;
  }

  CROSS_SECTION_LISTING(r.iprint);
  HOTSPOT_SETUP(r.ncirc, r.hotspot_mode, HotspotPrint::CAPACITY_HEADER, r.iprint);
  warn_unused_layer_values(r);
  CHECK_LAYER_GEOMETRY(r.iprint, xsread::echo_to_console() ? r.iscr : 0, r.geometry_warnings);
  r.istat = 0;
  return true;
}
