// cross_section_groups.cpp - the layer and load data groups of the
// cross-section data file (see cross_section_groups.h).  The geometry of
// helix layers is completed at END (cross_section_derivation.cpp).
#include "crosssection/cross_section_groups.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "crosssection/cross_section_checks.h"
#include "crosssection/cross_section_model.h"
#include "frame/shared_helpers.h"
#include "frame/words.h"
#include "numerics/pi_constants.h"
#include "runtime/runtime.h"

namespace xsread {

namespace {

constexpr double POISSON_CAP = 0.49999;  // isotropic cylinder layers
// The pitch that ANGLE_FROM_PITCH takes as 0 (its lay angle is then the
// single-precision pi/2, which lies above pi/2).
constexpr double PITCH_ZERO = static_cast<double>(1.0e-10f);

bool positive(CrossSectionReader& r, double v, std::string_view what) {
  if (v > 0.0) return true;
  return reject_value(r, std::string(what) + " must be greater than 0");
}

// A wall or ply of thickness T on the radius INNER: T must be greater than
// 0 and change the radius, or the outer radius would equal the inner one
// and the layer's stiffness and stresses divide by their difference.
bool wall(CrossSectionReader& r, double inner, double t, std::string_view what) {
  if (!positive(r, t, what)) return false;
  if (inner + t > inner) return true;
  return reject_value(r, std::string(what) + " " + rt::format("(E12.6)", t) + " too small for the inner radius " +
                             rt::format("(E12.6)", inner) + ": the outer radius equals the inner radius");
}

// A friction coefficient: 0 (no friction) or more, with no upper end: a
// very large one is how a section models full stick.  A negative one is
// no friction coefficient (it would turn the available friction of the
// bending analyses around); a word that is no number, a NaN or an
// infinity, the line's read already refuses.  MU is value POSITION of the
// line last read, whose text the refusal shows as given.
bool friction(CrossSectionReader& r, double mu, int position, std::string_view side) {
  if (mu >= 0.0) return true;
  return reject_value(r, std::string(side) + " friction coefficient " + given_value(r, position) +
                             " must not be negative");
}

// The friction coefficients of a layer's friction line: inner, outer and,
// for a contact or ring stiffness layer, circumferential.
bool friction_line(CrossSectionReader& r, int L, bool circumferential) {
  CrossSectionModel& m = CROSS_SECTION_MODEL;
  if (circumferential) {
    if (!values(r, m.LAYER_FRICTION(1, L), m.LAYER_FRICTION(2, L), m.LAYER_FRICTION_CIRC(L))) return false;
  } else if (!values(r, m.LAYER_FRICTION(1, L), m.LAYER_FRICTION(2, L))) {
    return false;
  }
  return friction(r, m.LAYER_FRICTION(1, L), 1, "inner") && friction(r, m.LAYER_FRICTION(2, L), 2, "outer") &&
         (!circumferential || friction(r, m.LAYER_FRICTION_CIRC(L), 3, "circumferential"));
}

bool at_least_one(CrossSectionReader& r, int v, std::string_view what) {
  if (v >= 1) return true;
  return reject_value(r, std::string(what) + " must be at least 1");
}

// A new layer at the next layer number, when the table has room.
bool add_layer(CrossSectionReader& r, LayerKind kind, int& L) {
  CrossSectionModel& m = CROSS_SECTION_MODEL;
  if (m.NLAYER >= MAX_LAYERS) return limit_error(r, MAX_LAYERS, "layers");
  m.NLAYER = m.NLAYER + 1;
  L = m.NLAYER;
  m.LAYER_TYPE(L) = layer_code(kind);
  return true;
}

// The number of component-type slots of a helix layer.
bool slot_count(CrossSectionReader& r, int L) {
  int ns = 0;
  if (!values(r, ns)) return false;
  if (!at_least_one(r, ns, "number of helix component types")) return false;
  if (ns > MAX_SLOTS) return limit_error(r, MAX_SLOTS, "helix component types in a layer");
  CROSS_SECTION_MODEL.LAYER_NSLOT(L) = ns;
  return true;
}

// Element count of a slot, read from TEXT, added to the layer's TOTAL.
bool element_count(CrossSectionReader& r, std::string_view text, int& n, long long& total) {
  if (!parse(r, text, n)) return false;
  if (!at_least_one(r, n, "number of helix elements")) return false;
  total += n;
  if (total > MAX_LAYER_ELEMENTS) return limit_error(r, MAX_LAYER_ELEMENTS, "helix elements in a layer");
  return true;
}

// The hydrostatic pressures inside and outside of layer L.
bool pressures(CrossSectionReader& r, int L) {
  CrossSectionModel& m = CROSS_SECTION_MODEL;
  return values(r, m.LAYER_PRESSURE(1, L), m.LAYER_PRESSURE(2, L));
}

void no_pressure(int L) {
  CROSS_SECTION_MODEL.LAYER_PRESSURE(1, L) = 0.0;
  CROSS_SECTION_MODEL.LAYER_PRESSURE(2, L) = 0.0;
}

// The decimal digits of a positive integer.
std::string digits(int v) {
  std::string t(12, ' ');
  int n = 0;
  INT_TO_TEXT(v, t, n);
  return t.substr(0, static_cast<std::size_t>(n));
}

// The numbers of words FIRST .. FIRST + V.size() - 1 of a word line.
bool word_numbers(CrossSectionReader& r, const std::vector<std::string>& words, int first, std::span<double> v) {
  for (std::size_t k = 0; k < v.size(); ++k) {
    if (!parse_at(r, first + static_cast<int>(k), words[static_cast<std::size_t>(first - 1) + k], v[k])) return false;
  }
  return true;
}

// The orthotropic material check of layer L named NAME (for a ply
// specification, its first ply); its own report stands before the
// reader's, which names the layer.
bool material(CrossSectionReader& r, std::span<const double> e, int L, std::string_view name) {
  int st = 0;
  MPROP_CHECK4(e[0], e[1], e[2], e[3], e[4], e[5], e[6], r.iprint, st);
  if (st == 0) return true;
  const std::string lines[] = {
      "Value not accepted: orthotropic material constants that no material has (the check above says which)",
      rt::format("(A,I5)", "Layer number..: ", L), "Layer name....: " + std::string(rt::trim(name))};
  return xsread::read_error(r, lines);
}

}  // namespace

bool helix_layer(CrossSectionReader& r, LayerKind kind) {
  CrossSectionModel& m = CROSS_SECTION_MODEL;
  int L = 0;
  if (!add_layer(r, kind, L)) return false;
  double rad = 0.0, alpha = 0.0;
  if (!values(r, rad, alpha)) return false;
  m.LAYER_LINE(L) = r.nline;
  if (!positive(r, rad, "inner radius")) return false;
  // The angle is judged in radians as stored: the degree conversion factor
  // lies above pi/180, so angles a few millionths of a degree below 90 would
  // otherwise pass beyond pi/2 (negative cosine, a pitch of 1e10).
  if (!(std::fabs(DEG_TO_RAD_R8(alpha)) < HALF_PI_R8)) {
    if (!(std::fabs(alpha) < 90.0))
      return reject_value(r, "lay angle " + given_value(r, 2) + " must lie between -90 and 90 degrees (ends excluded)");
    // Below 90 degrees as given, but not once converted: say how near 90
    // the angles lie that are refused so (rounded up, so that every such
    // angle lies within it).
    const double gap = 90.0 - HALF_PI_R8 / DEG_TO_RAD_R8(1.0);
    std::string within = LIMIT_TEXT(gap, "(E8.1)", 1, [&](double g) { return g >= gap; });
    within.erase(0, within.find_first_not_of(' '));
    return reject_value(r, "lay angle " + given_value(r, 2) + " lies within " + within +
                               " degrees of 90 and is 90 degrees or more once converted to radians");
  }
  if (!slot_count(r, L)) return false;
  long long total = 0;
  for (int k = 1; k <= m.LAYER_NSLOT(L); ++k) {
    if (!next_line(r)) return false;
    m.SLOT_LINE(k, L) = r.nline;
    int n = 0;
    if (!element_count(r, r.line, n, total)) return false;
    std::string rest = r.line;
    DROP_FIRST_WORD(rest);
    if (rt::is_blank(rest)) return reject_value(r, "no component identifier after the number of elements");
    rt::assign(r.slot_id(k, L), rest);
    m.SLOT_NELEM(k, L) = n;
  }
  if (!friction_line(r, L, false)) return false;
  no_pressure(L);
  m.LAYER_GEOMETRY(LG_LAY_ANGLE, L) = DEG_TO_RAD_R8(alpha);
  m.LAYER_GEOMETRY(LG_INNER_RADIUS, L) = rad;
  m.LAYER_FIRST_ENTRY(L) = r.helix_entries + 1;
  r.helix_entries = r.helix_entries + m.LAYER_NSLOT(L);
  return true;
}

bool pitch_layer(CrossSectionReader& r) {
  CrossSectionModel& m = CROSS_SECTION_MODEL;
  int L = 0;
  if (!add_layer(r, LayerKind::VeduvilPitch, L)) return false;
  double pitch = 0.0;
  if (!values(r, pitch)) return false;
  m.LAYER_LINE(L) = r.nline;
  if (!(std::fabs(pitch) > PITCH_ZERO)) return reject_value(r, "helix pitch must not be 0");
  m.LAYER_GEOMETRY(LG_PITCH, L) = pitch;
  if (!slot_count(r, L)) return false;
  long long total = 0;
  double sum = 0.0;
  std::string word(RECOLINE_COLUMNS, ' ');  // room for any word of a line
  for (int k = 1; k <= m.LAYER_NSLOT(L); ++k) {
    if (!next_line(r)) return false;
    m.SLOT_LINE(k, L) = r.nline;
    std::string text = r.line;
    // Number of elements, pitch radius, contact pressure width, identifier.
    if (rt::is_blank(text)) return too_few(r, 4, 0);
    TAKE_FIRST_WORD(text, word);
    int n = 0;
    if (!element_count(r, word, n, total)) return false;
    if (rt::is_blank(text)) return too_few(r, 4, 1);
    TAKE_FIRST_WORD(text, word);
    double rp = 0.0;
    if (!parse_at(r, 2, word, rp)) return false;
    if (!positive(r, rp, "pitch radius")) return false;
    if (rt::is_blank(text)) return too_few(r, 4, 2);
    TAKE_FIRST_WORD(text, word);
    double width = -1.0;  // structural width, taken from the component at END
    const std::string w = upper(rt::trim(word));
    if (w != "STRUCTURAL" && w != "\\") {
      if (!parse_at(r, 3, word, width)) return false;
      if (!positive(r, width, "contact pressure width")) return false;
    }
    if (rt::is_blank(text)) return too_few(r, 4, 3);
    m.SLOT_NELEM(k, L) = n;
    m.SLOT_PITCH_RADIUS(k, L) = rp;
    m.SLOT_CP_WIDTH(k, L) = width;
    m.SLOT_LAY_ANGLE(k, L) = ANGLE_FROM_PITCH(pitch, rp);
    rt::assign(r.slot_id(k, L), text);
    sum = sum + static_cast<double>(n) * rp;
  }
  if (!friction_line(r, L, false)) return false;
  no_pressure(L);
  const double mean_radius = sum / static_cast<double>(total);
  m.LAYER_GEOMETRY(LG_PITCH_RADIUS, L) = mean_radius;
  m.LAYER_GEOMETRY(LG_LAY_ANGLE, L) = ANGLE_FROM_PITCH(pitch, mean_radius);
  m.LAYER_FIRST_ENTRY(L) = r.helix_entries + 1;
  r.helix_entries = r.helix_entries + m.LAYER_NSLOT(L);
  return true;
}

bool contact_layer(CrossSectionReader& r, LayerKind kind) {
  CrossSectionModel& m = CROSS_SECTION_MODEL;
  int L = 0;
  if (!add_layer(r, kind, L)) return false;
  // Pitch radius (or COMPUTE) and pitch.
  if (!next_line(r)) return false;
  m.LAYER_LINE(L) = r.nline;
  std::string text = r.line;
  std::string word(RECOLINE_COLUMNS, ' ');  // room for any word of a line
  if (rt::is_blank(text)) return too_few(r, 2, 0);
  TAKE_FIRST_WORD(text, word);
  double rp = -1.0;  // computed at END from the contact of the elements
  if (upper(rt::trim(word)) != "COMPUTE") {
    if (!parse(r, word, rp)) return false;
    if (!positive(r, rp, "pitch radius")) return false;
  }
  double pitch = 0.0;
  if (!parse_at(r, 2, text, pitch)) return false;
  if (!slot_count(r, L)) return false;
  long long total = 0;
  for (int k = 1; k <= m.LAYER_NSLOT(L); ++k) {
    if (!next_line(r)) return false;
    m.SLOT_LINE(k, L) = r.nline;
    if (rt::is_blank(r.line)) return too_few(r, 2, 0);
    std::string slot = r.line;
    TAKE_FIRST_WORD(slot, word);
    int n = 0;
    if (!element_count(r, word, n, total)) return false;
    m.SLOT_NELEM(k, L) = n;
    m.SLOT_PITCH_RADIUS(k, L) = rp;
    rt::assign(r.slot_id(k, L), slot);
  }
  if (!friction_line(r, L, true)) return false;
  no_pressure(L);
  m.LAYER_GEOMETRY(LG_PITCH, L) = pitch;
  m.LAYER_GEOMETRY(LG_PITCH_RADIUS, L) = rp;
  if (layer_kind(kind).contact) {
    m.CONTACT_FIRST_ENTRY(L) = r.contact_entries + 1;
    r.contact_entries = r.contact_entries + m.LAYER_NSLOT(L);
  } else {
    m.LAYER_FIRST_ENTRY(L) = r.helix_entries + 1;
    r.helix_entries = r.helix_entries + m.LAYER_NSLOT(L);
    if (!values(r, m.LAYER_GEOMETRY(LG_RING_STIFFNESS, L))) return false;
    m.LAYER_RING_FLAG(L) = 1;
  }
  return true;
}

bool ring_stiffness(CrossSectionReader& r) {
  CrossSectionModel& m = CROSS_SECTION_MODEL;
  int layer = 0;
  double k = 0.0, mu = 0.0;
  if (!values(r, layer, k, mu)) return false;
  r.layer_values.push_back({LayerValue::RingStiffness, layer, r.nline});
  if (layer >= 1 && layer <= MAX_LAYERS) {
    if (!friction(r, mu, 3, "circumferential")) return false;
    m.LAYER_GEOMETRY(LG_RING_STIFFNESS, layer) = k;
    m.LAYER_FRICTION_CIRC(layer) = mu;
    m.LAYER_RING_FLAG(layer) = 1;
  }
  return true;
}

bool isotropic_cylinder(CrossSectionReader& r, LayerKind kind) {
  CrossSectionModel& m = CROSS_SECTION_MODEL;
  int L = 0;
  if (!add_layer(r, kind, L)) return false;
  if (!name_line(r, m.LAYER_ID(L))) return false;
  if (!next_line(r)) return false;
  m.LAYER_LINE(L) = r.nline;
  std::vector<std::string> words;
  int nwords = 0;
  if (!split(r, words, nwords, 4)) return false;
  std::array<double, 4> v{};  // r, t, E, nu
  if (!word_numbers(r, words, 1, v)) return false;
  double capacity = -1.0;
  if (nwords >= 5 && !parse_at(r, 5, words[4], capacity)) return false;
  if (!positive(r, v[0], "inner radius") || !wall(r, v[0], v[1], "wall thickness") ||
      !positive(r, v[2], "modulus of elasticity E"))
    return false;
  if (!(v[3] >= 0.0 && v[3] <= 0.5)) return reject_value(r, "Poisson ratio must lie in 0 .. 0.5");
  const double nu = std::min(v[3], POISSON_CAP);
  if (!pressures(r, L)) return false;
  m.CYLINDER_DATA(CY_INNER_RADIUS, L) = v[0];
  m.CYLINDER_DATA(CY_OUTER_RADIUS, L) = v[0] + v[1];
  m.CYLINDER_DATA(CY_E, L) = v[2];
  m.CYLINDER_DATA(CY_POISSON, L) = nu;
  m.CYLINDER_DATA(CY_STRESS_CAPACITY, L) = capacity;
  return true;
}

bool general_cylinder(CrossSectionReader& r) {
  CrossSectionModel& m = CROSS_SECTION_MODEL;
  int L = 0;
  if (!add_layer(r, LayerKind::GeneralCylinder3, L)) return false;
  if (!name_line(r, m.LAYER_ID(L))) return false;
  int ndof = 0;
  double rad = 0.0, t = 0.0;
  if (!values(r, ndof, rad, t)) return false;
  m.LAYER_LINE(L) = r.nline;
  if (!positive(r, rad, "inner radius") || !wall(r, rad, t, "wall thickness")) return false;
  if (ndof != 3 && ndof != 4) return reject_value(r, "number of degrees of freedom must be 3 or 4");
  m.LAYER_TYPE(L) = layer_code(ndof == 3 ? LayerKind::GeneralCylinder3 : LayerKind::GeneralCylinder4);
  std::array<double, 16> kmat{};
  rt::Mat<double> k(kmat.data(), static_cast<std::size_t>(ndof), static_cast<std::size_t>(ndof));
  for (int row = 1; row <= ndof; ++row) {
    std::array<double, 4> v{};
    if (!next_line(r)) return false;
    if (!parse(r, r.line, std::span<double>(v.data(), static_cast<std::size_t>(ndof - row + 1)))) return false;
    for (int col = row; col <= ndof; ++col) k(row, col) = v[static_cast<std::size_t>(col - row)];
  }
  for (int col = 1; col <= ndof; ++col)
    for (int row = col + 1; row <= ndof; ++row) k(row, col) = k(col, row);
  for (int v = 1; v <= ndof * ndof; ++v) m.GENERAL_CYL_MATRIX(v, L) = kmat[static_cast<std::size_t>(v - 1)];
  if (!pressures(r, L)) return false;
  m.CYLINDER_DATA(CY_INNER_RADIUS, L) = rad;
  m.CYLINDER_DATA(CY_OUTER_RADIUS, L) = rad + t;
  m.CYLINDER_DATA(3, L) = 0.0;
  m.CYLINDER_DATA(4, L) = 0.0;
  return true;
}

bool orthotropic_cylinder(CrossSectionReader& r) {
  CrossSectionModel& m = CROSS_SECTION_MODEL;
  int L = 0;
  if (!add_layer(r, LayerKind::OrthotropicCylinder, L)) return false;
  if (!name_line(r, m.LAYER_ID(L))) return false;
  if (!next_line(r)) return false;
  m.LAYER_LINE(L) = r.nline;
  std::vector<std::string> words;
  int nwords = 0;
  if (!split(r, words, nwords, 10)) return false;
  std::array<double, 10> v{};  // r, t, theta, E11, E22, E33, G23, P12, P13, P23
  if (!word_numbers(r, words, 1, v)) return false;
  if (!positive(r, v[0], "inner radius") || !wall(r, v[0], v[1], "wall thickness")) return false;
  if (!material(r, std::span<const double>(v.data() + 3, 7), L, m.LAYER_ID(L))) return false;
  if (!pressures(r, L)) return false;
  m.CYLINDER_DATA(CY_INNER_RADIUS, L) = v[0];
  m.CYLINDER_DATA(CY_OUTER_RADIUS, L) = v[0] + v[1];
  m.CYLINDER_DATA(CY_DIRECTION, L) = DEG_TO_RAD_R8(v[2]);
  for (int j = 0; j < 7; ++j) m.CYLINDER_DATA(CY_E11 + j, L) = v[static_cast<std::size_t>(3 + j)];
  m.CYLINDER_DATA(11, L) = -1.0;
  return true;
}

bool composite_pipe(CrossSectionReader& r) {
  CrossSectionModel& m = CROSS_SECTION_MODEL;
  double rad = 0.0;
  int nspec = 0;
  if (!values(r, rad, nspec)) return false;
  if (!at_least_one(r, nspec, "number of ply specifications")) return false;
  if (!positive(r, rad, "inner radius")) return false;
  if (m.NCOMPOSITE_PIPE >= MAX_COMPOSITE_PIPES) return limit_error(r, MAX_COMPOSITE_PIPES, "composite pipes");
  m.NCOMPOSITE_PIPE = m.NCOMPOSITE_PIPE + 1;
  const int p = m.NCOMPOSITE_PIPE;
  const std::string prefix = "Cpipe" + digits(p);
  int q = 0;
  const int first = m.NLAYER + 1;
  std::string kind(XS_LINE_LENGTH, ' ');
  for (int s = 1; s <= nspec; ++s) {
    if (!name_line(r, kind)) return false;
    kind = upper(kind);
    if (!next_line(r)) return false;
    const int ply_line = r.nline;
    std::vector<std::string> words;
    int nwords = 0;
    if (!split(r, words, nwords, 9)) return false;
    std::array<double, 9> v{};  // t, theta, E11, E22, E33, G23, P12, P13, P23
    if (!word_numbers(r, words, 1, v)) return false;
    if (!wall(r, rad, v[0], "ply thickness")) return false;
    if (!material(r, std::span<const double>(v.data() + 2, 7), m.NLAYER + 1, prefix + "_ply" + digits(q + 1)))
      return false;
    int pairs = 0;  // 0: one ply
    if (rt::text_eq(kind, "DOUBLE CROSSWOUND PLIES")) {
      if (!values(r, pairs)) return false;
      if (!at_least_one(r, pairs, "number of ply pairs")) return false;
    } else if (!rt::text_eq(kind, "SINGLE PLY")) {
      return reject_value(r, "ply specification must be SINGLE PLY or DOUBLE CROSSWOUND PLIES");
    }
    // Plies at theta, -theta, theta, ... (the sign changes after every ply).
    const long long plies = pairs == 0 ? 1 : 2LL * pairs;
    for (long long j = 1; j <= plies; ++j) {
      if (j > 1 && !wall(r, rad, v[0], "ply thickness")) return false;  // on the radius grown by the plies
      int L = 0;
      if (!add_layer(r, LayerKind::OrthotropicCylinder, L)) return false;
      q = q + 1;
      m.LAYER_ID(L) = rt::fit(prefix + "_ply" + digits(q), ID_LENGTH);
      m.LAYER_LINE(L) = ply_line;
      const double theta = (j % 2 == 1) ? v[1] : -v[1];
      m.CYLINDER_DATA(CY_INNER_RADIUS, L) = rad;
      m.CYLINDER_DATA(CY_OUTER_RADIUS, L) = rad + v[0];
      m.CYLINDER_DATA(CY_DIRECTION, L) = DEG_TO_RAD_R8(theta);
      for (int e = 0; e < 7; ++e) m.CYLINDER_DATA(CY_E11 + e, L) = v[static_cast<std::size_t>(2 + e)];
      m.CYLINDER_DATA(11, L) = -1.0;
      no_pressure(L);
      m.LAYER_COMPOSITE_PIPE(L) = p;
      rad = rad + v[0];
    }
  }
  double pin = 0.0, pout = 0.0;
  if (!values(r, pin, pout)) return false;
  m.COMPOSITE_PIPE_PLIES(1, p) = first;
  m.COMPOSITE_PIPE_PLIES(2, p) = m.NLAYER;
  m.LAYER_PRESSURE(1, first) = pin;
  m.LAYER_PRESSURE(2, m.NLAYER) = pout;
  return true;
}

bool helix_contact_pressure(CrossSectionReader& r) {
  return values(r, CROSS_SECTION_MODEL.HELIX_CONTACT_PRESSURE_INIT);
}

bool cylinder_contact_pressure(CrossSectionReader& r) {
  CrossSectionModel& m = CROSS_SECTION_MODEL;
  int layer = 0;
  double inner = 0.0, outer = 0.0;
  if (!values(r, layer, inner, outer)) return false;
  r.layer_values.push_back({LayerValue::CylinderContactPressure, layer, r.nline});
  m.NCYL_CONTACT_PRESSURE = m.NCYL_CONTACT_PRESSURE + 1;
  if (layer >= 1 && layer <= MAX_LAYERS) {
    m.CYL_CONTACT_PRESSURE(1, layer) = inner;
    m.CYL_CONTACT_PRESSURE(2, layer) = outer;
    m.CYL_CONTACT_PRESSURE_FLAG(layer) = 1;
  }
  return true;
}

bool endcap_force(CrossSectionReader& r) { return values(r, CROSS_SECTION_MODEL.ENDCAP_FORCE_ADD); }

bool circular_hotspots(CrossSectionReader& r) {
  int n = 0;
  if (!values(r, n)) return false;
  r.ncirc = std::clamp(n, 1, MAX_HOTSPOTS);
  return true;
}

}  // namespace xsread
