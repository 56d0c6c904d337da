// component_kinds.cpp - the table of helix component kinds (see
// component_kinds.h): one row per kind with its checks, its record and, for
// a contact element, its element matrix; the rows' invariants checked at
// compile time.
#include "crosssection/component_kinds.h"

#include <cstddef>

#include "crosssection/cross_section_model.h"
#include "crosssection/helix_contact_stiffness.h"
#include "numerics/pi_constants.h"

static_assert(HELIX_COMPONENT_RECORD_SIZE == std::tuple_size_v<ComponentRecord>);

namespace {

// Single-precision constants widened to double.
constexpr double TORSION_FACTOR = static_cast<double>(0.6f);  // 0.6000000238418579

// ---- checks ---------------------------------------------------------------

// Each returns what is wrong with V, or nothing; the first wrong value in
// reading order is the one reported.
std::string positive(double v, std::string_view what) {
  return v > 0.0 ? std::string() : std::string(what) + " must be greater than 0";
}

std::string not_negative(double v, std::string_view what) {
  return v >= 0.0 ? std::string() : std::string(what) + " must not be negative";
}

std::string contact_poisson(double v, std::string_view what) {
  return v >= 0.0 && v < 0.5 ? std::string() : std::string(what) + " must lie in 0 .. 0.5 (0.5 excluded)";
}

// The first non-empty of the findings.
template <class... Findings>
std::string first(const Findings&... findings) {
  std::string found;
  ((found.empty() ? (void)(found = findings) : (void)0), ...);
  return found;
}

// Every finding of first() is computed; the checks are cheap and free of
// side effects, so the order of the messages alone matters.

std::string check_circular(const ComponentValues& v) {  // d, E, G
  return first(positive(v[0], "diameter d"), positive(v[1], "modulus of elasticity E"),
               positive(v[2], "shear modulus G"));
}

std::string check_pipe(const ComponentValues& v) {  // Di, t, E, G, pi, po
  return first(positive(v[0], "inner diameter Di"), positive(v[1], "wall thickness t"),
               positive(v[2], "modulus of elasticity E"), positive(v[3], "shear modulus G"));
}

std::string check_rectangular(const ComponentValues& v) {  // w, t, E, G
  return first(positive(v[0], "width w"), positive(v[1], "thickness t"), positive(v[2], "modulus of elasticity E"),
               positive(v[3], "shear modulus G"));
}

std::string check_general(const ComponentValues& v) {  // w, t, A, I2, I3, IT, E, G
  return first(positive(v[0], "width w"), positive(v[1], "thickness t"), positive(v[2], "cross-sectional area A"),
               not_negative(v[3], "tangential 2nd moment of area"), not_negative(v[4], "radial 2nd moment of area"),
               not_negative(v[5], "torsional 2nd moment of area"), positive(v[6], "modulus of elasticity E"),
               positive(v[7], "shear modulus G"));
}

std::string check_resulting(const ComponentValues& v) {  // w, t, EA, EI2, EI3, GJ
  return first(positive(v[0], "width w"), positive(v[1], "thickness t"), positive(v[2], "axial stiffness EA"),
               not_negative(v[3], "tangential bending stiffness"), not_negative(v[4], "radial bending stiffness"),
               not_negative(v[5], "torsional stiffness"));
}

std::string check_isotropic_contact(const ComponentValues& v) {  // d, E, nu
  return first(positive(v[0], "diameter d"), positive(v[1], "modulus of elasticity E"),
               contact_poisson(v[2], "Poisson ratio"));
}

std::string check_orthotropic_contact(const ComponentValues& v) {  // d, E1, E23, nu12, nu23, GJ
  std::string found = first(positive(v[0], "diameter d"), positive(v[1], "axial modulus E1"),
                            positive(v[2], "plane modulus E23"), contact_poisson(v[3], "Poisson ratio, axial/plane"),
                            contact_poisson(v[4], "Poisson ratio, plane"), not_negative(v[5], "torsional stiffness"));
  if (!found.empty()) return found;
  // The compliance of the transversely isotropic material must be
  // invertible with a positive determinant.
  const double e1 = v[1], e23 = v[2], nu12 = v[3], nu23 = v[4];
  if ((1.0 - nu23) * e1 - 2.0 * (nu12 * nu12) * e23 > 0.0) return {};
  return "Poisson ratios with E1 and E23 give an un-physical material";
}

// ---- records --------------------------------------------------------------

double& at(ComponentRecord& c, int v) { return c[static_cast<std::size_t>(v - 1)]; }

// The outline of a round section: outer diameter D, a bore of DI (0 for a
// solid section) and wall WALL; its dimensions, area, second moments (the
// torsional one the polar moment), outer diameter, wall and perimeter.
void round_section(ComponentRecord& c, double d, double di, double wall) {
  at(c, HC_RADIAL_DIM) = d;
  at(c, HC_TANGENTIAL_DIM) = d;
  at(c, HC_AREA) = PI_OVER_4_R4 * (d * d - di * di);
  at(c, HC_I_TANGENTIAL) = PI_OVER_64_R4 * ((d * d) * (d * d) - (di * di) * (di * di));
  at(c, HC_I_RADIAL) = at(c, HC_I_TANGENTIAL);
  at(c, HC_I_TORSION) = 2.0 * at(c, HC_I_TANGENTIAL);
  at(c, HC_OUTER_DIAMETER) = d;
  at(c, HC_WALL_THICKNESS) = wall;
  at(c, HC_SURFACE_AREA) = PI_R4 * d;
}

// The outline of a rectangular section of width W and thickness T: its
// radial and tangential dimensions, the two again for the stresses, and its
// perimeter.
void rectangular_outline(ComponentRecord& c, double w, double t) {
  at(c, HC_RADIAL_DIM) = t;
  at(c, HC_TANGENTIAL_DIM) = w;
  at(c, HC_OUTER_DIAMETER) = t;
  at(c, HC_WALL_THICKNESS) = w;
  at(c, HC_SURFACE_AREA) = 2.0 * (w + t);
}

// The stiffnesses from the section and the moduli: EA, EI (tangential and
// radial) and GJ.
void stiffnesses(ComponentRecord& c) {
  at(c, HC_EA) = at(c, HC_AREA) * at(c, HC_E);
  at(c, HC_EI_TANGENTIAL) = at(c, HC_I_TANGENTIAL) * at(c, HC_E);
  at(c, HC_EI_RADIAL) = at(c, HC_I_RADIAL) * at(c, HC_E);
  at(c, HC_GJ) = at(c, HC_I_TORSION) * at(c, HC_G);
}

void record_circular(const ComponentValues& v, ComponentRecord& c) {  // d, E, G
  round_section(c, v[0], 0.0, 0.0);
  at(c, HC_E) = v[1];
  at(c, HC_G) = v[2];
  stiffnesses(c);
}

void record_pipe(const ComponentValues& v, ComponentRecord& c) {  // Di, t, E, G, pi, po
  const double di = v[0], t = v[1];
  round_section(c, di + 2.0 * t, di, t);
  at(c, HC_E) = v[2];
  at(c, HC_G) = v[3];
  at(c, HC_PRESSURE_INNER) = v[4];
  at(c, HC_PRESSURE_OUTER) = v[5];
  stiffnesses(c);
}

void record_rectangular(const ComponentValues& v, ComponentRecord& c) {  // w, t, E, G
  const double w = v[0], t = v[1];
  rectangular_outline(c, w, t);
  at(c, HC_AREA) = w * t;
  at(c, HC_I_TANGENTIAL) = w * (t * t * t) / 12.0;
  at(c, HC_I_RADIAL) = t * (w * w * w) / 12.0;
  if (w >= t) {
    at(c, HC_I_TORSION) = (1.0 - TORSION_FACTOR * t / w) * w * (t * t * t) / 3.0;
  } else {
    at(c, HC_I_TORSION) = (1.0 - TORSION_FACTOR * w / t) * t * (w * w * w) / 3.0;
  }
  at(c, HC_E) = v[2];
  at(c, HC_G) = v[3];
  stiffnesses(c);
}

// General and resulting: the outline, then values 3 to 6 as given.
void given_outline_and_section(const ComponentValues& v, ComponentRecord& c) {
  rectangular_outline(c, v[0], v[1]);
  for (int k = HC_AREA; k <= HC_I_TORSION; ++k) at(c, k) = v[static_cast<std::size_t>(k - 1)];
}

void record_general(const ComponentValues& v, ComponentRecord& c) {  // w, t, A, I2, I3, IT, E, G
  given_outline_and_section(v, c);
  at(c, HC_E) = v[6];
  at(c, HC_G) = v[7];
  stiffnesses(c);
}

// The given stiffnesses stand in the section's places with unit moduli.
void record_resulting(const ComponentValues& v, ComponentRecord& c) {  // w, t, EA, EI2, EI3, GJ
  given_outline_and_section(v, c);
  at(c, HC_E) = 1.0;
  at(c, HC_G) = 1.0;
  stiffnesses(c);
}

void record_isotropic_contact(const ComponentValues& v, ComponentRecord& c) {  // d, E, nu
  round_section(c, v[0], 0.0, 0.0);
  at(c, HC_E) = v[1];
  at(c, HC_G) = v[1] / (v[2] + 1.0) * 0.5;
  at(c, HC_POISSON) = v[2];
  stiffnesses(c);
}

// The torsional stiffness is given; the section has no torsional moment.
void record_orthotropic_contact(const ComponentValues& v, ComponentRecord& c) {  // d, E1, E23, nu12, nu23, GJ
  round_section(c, v[0], 0.0, 0.0);
  at(c, HC_I_TORSION) = 0.0;
  at(c, HC_E) = v[1];
  at(c, HC_G) = 0.0;
  at(c, HC_E1) = v[1];
  at(c, HC_E23) = v[2];
  at(c, HC_NU12) = v[3];
  at(c, HC_NU23) = v[4];
  stiffnesses(c);
  at(c, HC_GJ) = v[5];
}

// ---- contact element matrices ---------------------------------------------

double comp(int v, int c) { return CROSS_SECTION_MODEL.COMP_RECORD(v, c); }

void isotropic_contact_matrix(int c, double rin, double rout, double alpha, std::span<double> k5) {
  HELIX_CONTACT_ELEMENT_ISO(rin, rout, comp(HC_EA, c), comp(HC_EI_TANGENTIAL, c), comp(HC_POISSON, c), alpha, k5);
}

void orthotropic_contact_matrix(int c, double rin, double rout, double alpha, std::span<double> k5) {
  HELIX_CONTACT_ELEMENT_ORTHO(rin, rout, comp(HC_RADIAL_DIM, c), comp(HC_E1, c), comp(HC_E23, c), comp(HC_NU12, c),
                              comp(HC_NU23, c), comp(HC_GJ, c), alpha, k5);
}

using CK = ComponentKind;
using O = ComponentOutline;
constexpr bool T = true, F = false;

// clang-format off
constexpr std::array<ComponentKindRow, 8> kRows = {{
  // kind, keyword, listing name, words,
  //   contact, section stress, closed pipe, given section, given stiffness,
  //   outline, check, record, contact matrix
  {CK::None, "", "", 0,
   F, F, F, F, F,  O::None, nullptr, nullptr, nullptr},
  {CK::Circular, "CIRCULAR", "Circular", 4,
   F, T, F, F, F,  O::Round, check_circular, record_circular, nullptr},
  {CK::Pipe, "PIPE", "Pipe", 7,
   F, T, T, F, F,  O::Round, check_pipe, record_pipe, nullptr},
  {CK::Rectangular, "RECTANGULAR", "Rectangular", 5,
   F, T, F, F, F,  O::Rectangle, check_rectangular, record_rectangular, nullptr},
  {CK::General, "GENERAL", "General", 9,
   F, T, F, T, F,  O::Rectangle, check_general, record_general, nullptr},
  {CK::Resulting, "RESULTING", "Resulting", 7,
   F, F, F, F, T,  O::Rectangle, check_resulting, record_resulting, nullptr},
  {CK::IsotropicContact, "ISOTROPIC", "Isotropic", 4,
   T, F, F, F, F,  O::Round, check_isotropic_contact, record_isotropic_contact, isotropic_contact_matrix},
  {CK::OrthotropicContact, "ORTHOTROPIC", "Orthotrpoic", 7,
   T, F, F, F, F,  O::Round, check_orthotropic_contact, record_orthotropic_contact, orthotropic_contact_matrix},
}};
// clang-format on

// What every row must keep; a row that breaks one stops the build.
constexpr bool row_consistent(const ComponentKindRow& r) {
  const bool none = r.kind == CK::None;
  return
      // Every kind is read, checked and recorded; its line holds at most
      // the keyword and the eight numbers of ComponentValues.
      (none ? r.words == 0 && r.check == nullptr && r.record == nullptr
            : !r.keyword.empty() && !r.listing_name.empty() && r.words >= 2 &&
                  r.words <= 1 + static_cast<int>(std::tuple_size_v<ComponentValues>) && r.check != nullptr &&
                  r.record != nullptr) &&
      ((r.outline == O::None) == none) &&
      // A contact element is round and builds an element matrix; nothing
      // else does.
      ((r.contact_matrix != nullptr) == r.contact) && (!r.contact || r.outline == O::Round) &&
      // Stresses from the section: every element kind whose section is
      // known, so neither a contact element nor one of given stiffnesses.
      (r.section_stress == (!none && !r.contact && !r.given_stiffness)) &&
      !(r.given_section && r.given_stiffness) && !(r.contact && (r.given_section || r.given_stiffness)) &&
      // A closed pipe is a round element with a section of its own.
      (!r.closed_pipe || (r.outline == O::Round && r.section_stress));
}

constexpr bool table_consistent() {
  if (kRows[0].kind != CK::None) return false;
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    if (!row_consistent(kRows[i])) return false;
    if (i > 0 && component_code(kRows[i].kind) <= component_code(kRows[i - 1].kind)) return false;
    // Keywords are unique within the groups that read them.
    for (std::size_t j = 1; j < i; ++j)
      if (kRows[j].contact == kRows[i].contact && kRows[j].keyword == kRows[i].keyword) return false;
  }
  return true;
}
static_assert(table_consistent(), "a row of the component kind table breaks an invariant");

}  // namespace

const ComponentKindRow& component_kind(int code) {
  for (const ComponentKindRow& r : kRows)
    if (component_code(r.kind) == code) return r;
  return kRows[0];
}

std::span<const ComponentKindRow> component_kind_rows() {
  return std::span<const ComponentKindRow>(kRows).subspan(1);
}
