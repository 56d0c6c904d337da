// layer_kinds.h - the kinds of layer of the cross section, one row each:
// what every part of the program needs to know of a layer type, so that no
// code outside the table asks for a layer type by its number.
//
// The type code is what CROSS_SECTION_MODEL.LAYER_TYPE stores (the files and
// the shared record keep it); LayerKind names the codes and layer_kind(code)
// gives the row of a code. A code that is no layer kind (0 for a layer never
// read, or anything else) gives the row of LayerKind::None, whose flags are
// all false, whose names are empty and which has no matrix and no stress
// table.
//
// Two helix sets differ on purpose: `helix_layer` is every veduvil layer
// (tendon, beam, pitch, contact, ring stiffness), whose elements are grouped
// in component-type slots; `helix_entries` only the tendon, beam and pitch
// layers, whose slots are the helix entries that the element analyses follow
// (one 3 by 3 element matrix per entry).
#pragma once

#include <span>
#include <string_view>

enum class LayerKind : int {
  None = 0,
  VeduvilTendon = 1,
  VeduvilBeam = 2,
  VeduvilPitch = 3,
  VeduvilContact = 4,
  VeduvilRing = 5,
  ThinCylinder = 11,
  ThickCylinder = 12,
  ThinCylinderBeam = 13,
  OrthotropicCylinder = 14,  // also every ply of a composite pipe
  GeneralCylinder3 = 21,
  GeneralCylinder4 = 22,
};

// The type code stored for a kind.
constexpr int layer_code(LayerKind kind) { return static_cast<int>(kind); }

// How the helix geometry of a veduvil layer is given (and derived at the end
// of the cross-section file).
enum class HelixGeometry {
  None,          // a cylinder layer
  LayerAngle,    // lay angle and inner radius of the layer (tendon, beam)
  SlotPitch,     // the pitch, and per slot the pitch radius: each slot has its
                 // own inner radius and lay angle (pitch layer)
  LockingPitch,  // the pitch and the pitch radius, or the locking radius
                 // (contact, ring stiffness)
};

// The table of the cylinder stresses and strains of the axisymmetric and
// bending steps.
enum class CylinderStressTable {
  None,
  Thin,         // plane stress at the mean radius
  Thick,        // inner, mid and outer wall
  Orthotropic,  // inner, mid and outer wall, in cylinder and material axes
};

// Builds the stiffness matrix of cylinder layer L of CROSS_SECTION_MODEL
// into K: local_dofs by local_dofs, by columns.
using LayerMatrixBuilder = void (*)(int L, std::span<double> K);

struct LayerKindRow {
  LayerKind kind;
  std::string_view description;    // in messages: "veduvil contact layer"
  std::string_view result_name;    // axisymmetric result tables (printed in 20 characters)
  std::string_view listing_title;  // "Type of layer" of the cross-section listing
  std::string_view element_name;   // "Type of cylinder element" of the listing and
                                   // "Type of layer" of the cylinder stress tables
  bool helix_layer;                // veduvil layer: elements in component-type slots
  bool helix_entries;              // its slots are helix entries (tendon, beam, pitch)
  bool contact;                    // helix contact elements, a ring force of its own
  bool ring;                       // veduvil ring stiffness layer
  bool bending_elements;           // its rod elements bend and twist (beam, pitch, ring)
  bool cylinder;                   // cylinder layer: radii and material in CYLINDER_DATA
  bool isotropic;                  // isotropic cylinder: E, Poisson ratio, stress capacity
  bool orthotropic;                // orthotropic cylinder or composite ply
  bool given_matrix;               // general cylinder: its stiffness matrix is given
  HelixGeometry geometry;
  int radial_unknowns;             // radial displacements of the layer: 1, or 2 (inner, outer)
  int local_dofs;                  // the radial ones, axial strain and twist; a contact
                                   // layer adds one unknown per slot
  int helix_element_type;          // ITYPE of HELIX_ELEMENT_MATRIX for the rod elements:
                                   // the code less one (TENDON_ELEMENT only stretches)
  LayerMatrixBuilder cylinder_matrix;  // null for a veduvil layer
  CylinderStressTable stress_table;    // a table of its own in the cylinder stress section
  bool stress_section;                 // the cylinder stress section is printed when the cross
                                       // section has such a layer, with or without a table of
                                       // its own (every isotropic and orthotropic cylinder)
  bool axial_force_stress;             // isotropic cylinder whose axial stress is its axial force
                                       // over the wall area (thin cylinder beam), not the wall's
  bool beam_stresses;                  // the helix bending analyses add the beam axial and
                                       // bending stresses to its elements' total (beam layer)
  bool bending_stress;                 // the fatigue statistics show bending stress rows for its
                                       // elements (every kind but the tendon layer)
  bool inner_radial_held;              // as the first layer, its inner radial unknown is held by
                                       // the third boundary flag (thick cylinder)
};

// The row of a stored type code; the LayerKind::None row for any other code.
const LayerKindRow& layer_kind(int code);
const LayerKindRow& layer_kind(LayerKind kind);
