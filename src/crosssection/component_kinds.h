// component_kinds.h - the kinds of helix component, one row each: the word
// of the component line, the numbers it takes, their checks, the
// HELIX_COMPONENT_RECORD built from them, and what every part of the
// program needs to know of a component's type, so that no code outside the
// table asks for a component type by its number.
//
// The type code is what CROSS_SECTION_MODEL.COMP_TYPE stores;
// ComponentKind names the codes and component_kind(code) gives the row of a
// code. A code that is no component kind (0 for a component never read)
// gives the row of ComponentKind::None, whose flags are all false, whose
// names are empty and which has no check, record or matrix.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

enum class ComponentKind : int {
  None = 0,
  Circular = 1,            // solid round wire
  Pipe = 2,                // closed round tube with pressures of its own
  Rectangular = 3,         // solid flat profile
  General = 4,             // outline, section properties and moduli given
  Resulting = 5,           // outline and stiffnesses given, unit moduli
  IsotropicContact = 6,    // helix contact element, isotropic material
  OrthotropicContact = 7,  // helix contact element, transversely isotropic
};

// The type code stored for a kind.
constexpr int component_code(ComponentKind kind) { return static_cast<int>(kind); }

// The outline of a component's section as the hot spots and stress
// locations see it.
enum class ComponentOutline {
  None,
  Round,      // diameter (outer diameter of a pipe)
  Rectangle,  // width (tangential) and thickness (radial)
};

// The numbers of a component line after its keyword, in the order read.
using ComponentValues = std::array<double, 8>;
// The record of a component, HELIX_COMPONENT_RECORD value v at index v - 1.
using ComponentRecord = std::array<double, 23>;

// The check of a kind's numbers, in the order read: empty when they are
// acceptable, else what is wrong ("diameter d must be greater than 0").
using ComponentCheck = std::string (*)(const ComponentValues& V);
// Builds the record of a kind from its numbers: the section and stiffness
// values (the stress capacity, value 13, is left as it is).
using ComponentRecordBuilder = void (*)(const ComponentValues& V, ComponentRecord& C);
// The unscaled 5 by 5 matrix of one helix contact element of component C
// between the radii RIN and ROUT at lay angle ALPHA, by columns.
using ContactElementBuilder = void (*)(int C, double RIN, double ROUT, double ALPHA, std::span<double> K5);

struct ComponentKindRow {
  ComponentKind kind;
  std::string_view keyword;       // word of the component line: "CIRCULAR"
  std::string_view listing_name;  // "Type of helix element" of the cross-section listing
  int words;                      // words a value line needs: the keyword and its numbers
  bool contact;                   // helix contact element: read in the contact component
                                  // groups, the only kind a contact layer takes
  bool section_stress;            // its stresses come from its own section: axial stress
                                  // tables, response tabulation, fatigue hot spots
  bool closed_pipe;               // pipe: end caps of its own pressures, wall thickness
  bool given_section;             // section properties given, not derived from the outline
  bool given_stiffness;           // stiffnesses given with unit moduli (no section)
  ComponentOutline outline;
  ComponentCheck check;                 // null only for None
  ComponentRecordBuilder record;        // null only for None
  ContactElementBuilder contact_matrix; // the contact kinds only
};

// The row of a stored type code; the ComponentKind::None row for any other
// code.
const ComponentKindRow& component_kind(int code);

// Every row but ComponentKind::None, in code order.
std::span<const ComponentKindRow> component_kind_rows();

// True for a kind whose section is measured from its outline (circular,
// pipe, rectangular and the contact elements), not given.
constexpr bool section_from_outline(const ComponentKindRow& r) {
  return r.outline != ComponentOutline::None && !r.given_section && !r.given_stiffness;
}
