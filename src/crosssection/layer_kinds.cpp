// layer_kinds.cpp - the table of layer kinds (see layer_kinds.h): one row
// per kind, its invariants checked at compile time.
#include "crosssection/layer_kinds.h"

#include <array>
#include <cstddef>

#include "crosssection/cross_section_model.h"
#include "crosssection/cylinder_stiffness.h"
#include "crosssection/helix_stiffness.h"
#include "crosssection/ortho_stiffness.h"
#include "numerics/array_helpers.h"

namespace {

double cyl(int v, int L) { return CROSS_SECTION_MODEL.CYLINDER_DATA(v, L); }

void thin_cylinder_matrix(int L, std::span<double> K) {
  CYLINDER_LAYER_MATRIX(cyl(CY_INNER_RADIUS, L), cyl(CY_OUTER_RADIUS, L), cyl(CY_E, L), cyl(CY_POISSON, L), K);
}

void thick_cylinder_matrix(int L, std::span<double> K) {
  THICK_CYLINDER_MATRIX(cyl(CY_INNER_RADIUS, L), cyl(CY_OUTER_RADIUS, L), cyl(CY_E, L), cyl(CY_POISSON, L), K);
}

void thin_cylinder_beam_matrix(int L, std::span<double> K) {
  THIN_CYLINDER_BEAM_MATRIX(cyl(CY_INNER_RADIUS, L), cyl(CY_OUTER_RADIUS, L), cyl(CY_E, L), cyl(CY_POISSON, L), K);
}

void orthotropic_cylinder_matrix(int L, std::span<double> K) {
  ORTHO_CYLINDER_MATRIX(cyl(CY_DIRECTION, L), cyl(CY_E11, L), cyl(CY_E22, L), cyl(CY_E33, L), cyl(CY_G23, L),
                        cyl(CY_P12, L), cyl(CY_P13, L), cyl(CY_P23, L), cyl(CY_INNER_RADIUS, L),
                        cyl(CY_OUTER_RADIUS, L), K);
}

// The matrix given in the cross-section file, n by n for the layer's n
// unknowns.
void given_cylinder_matrix(int L, std::span<double> K) {
  const int n = layer_kind(CROSS_SECTION_MODEL.LAYER_TYPE(L)).local_dofs;
  COPY_R8(std::span<const double>(&CROSS_SECTION_MODEL.GENERAL_CYL_MATRIX(1, L), GENERAL_CYL_MATRIX_SIZE), K, n * n);
}

using LK = LayerKind;
using G = HelixGeometry;
using S = CylinderStressTable;
constexpr bool T = true, F = false;

// clang-format off
constexpr std::array<LayerKindRow, 12> kRows = {{
  // kind, description, result name, listing title, element name,
  //   helix layer, helix entries, contact, ring, bending elements,
  //   cylinder, isotropic, orthotropic, given matrix,
  //   geometry, radial unknowns, local dofs, helix element type, matrix, stress table,
  //   stress section, axial force stress, beam stresses, bending stress, inner radial held
  {LK::None, "", "", "", "",
   F, F, F, F, F,  F, F, F, F,  G::None, 0, 0, 0, nullptr, S::None,
   F, F, F, F, F},
  {LK::VeduvilTendon, "veduvil tendon layer", "Veduvil tendon", "Helix layer", "",
   T, T, F, F, F,  F, F, F, F,  G::LayerAngle, 1, 3, 0, nullptr, S::None,
   F, F, F, F, F},
  {LK::VeduvilBeam, "veduvil beam layer", "Veduvil beam", "Helix layer", "",
   T, T, F, F, T,  F, F, F, F,  G::LayerAngle, 1, 3, 1, nullptr, S::None,
   F, F, T, T, F},
  {LK::VeduvilPitch, "veduvil pitch layer", "Veduvil beam", "Helix pitch layer", "",
   T, T, F, F, T,  F, F, F, F,  G::SlotPitch, 1, 3, 2, nullptr, S::None,
   F, F, F, T, F},
  {LK::VeduvilContact, "veduvil contact layer", "Veduvil contact", "Helix contact layer", "",
   T, F, T, F, F,  F, F, F, F,  G::LockingPitch, 2, 4, 0, nullptr, S::None,
   F, F, F, T, F},
  {LK::VeduvilRing, "veduvil ring stiffness layer", "Veduvil ring", "Helix ring stiffness layer", "",
   T, F, F, T, T,  F, F, F, F,  G::LockingPitch, 1, 3, 4, nullptr, S::None,
   F, F, F, T, F},
  {LK::ThinCylinder, "thin cylinder", "Thin cylinder", "Cylinder layer", "Thin cylinder",
   F, F, F, F, F,  T, T, F, F,  G::None, 1, 3, 0, thin_cylinder_matrix, S::Thin,
   T, F, F, T, F},
  {LK::ThickCylinder, "thick cylinder", "Thick cylinder", "Cylinder layer", "Thick cylinder",
   F, F, F, F, F,  T, T, F, F,  G::None, 2, 4, 0, thick_cylinder_matrix, S::Thick,
   T, F, F, T, T},
  {LK::ThinCylinderBeam, "thin cylinder beam", "Thin cylinder beam", "Cylinder layer", "Thin cylinder beam",
   F, F, F, F, F,  T, T, F, F,  G::None, 1, 3, 0, thin_cylinder_beam_matrix, S::None,
   T, T, F, T, F},
  {LK::OrthotropicCylinder, "orthotropic cylinder", "Ortho 4-dof cylinder", "Cylinder layer", "Orthotropic cylinder",
   F, F, F, F, F,  T, F, T, F,  G::None, 2, 4, 0, orthotropic_cylinder_matrix, S::Orthotropic,
   T, F, F, T, F},
  {LK::GeneralCylinder3, "general 3-dof cylinder", "Gen. 3-dof cylinder", "Cylinder layer", "General 3-dof Cylinder,",
   F, F, F, F, F,  T, F, F, T,  G::None, 1, 3, 0, given_cylinder_matrix, S::None,
   F, F, F, T, F},
  {LK::GeneralCylinder4, "general 4-dof cylinder", "Gen. 4-dof cylinder", "Cylinder layer", "General 4-dof Cylinder,",
   F, F, F, F, F,  T, F, F, T,  G::None, 2, 4, 0, given_cylinder_matrix, S::None,
   F, F, F, T, F},
}};
// clang-format on

// What every row must keep; a row that breaks one stops the build.
constexpr bool row_consistent(const LayerKindRow& r) {
  const bool none = r.kind == LK::None;
  const bool rod = r.helix_layer && !r.contact;  // elements of HELIX_ELEMENT_MATRIX
  return
      // A kind is a veduvil layer or a cylinder layer, never both.
      (none || r.helix_layer != r.cylinder) &&
      // A cylinder is of one material model, and only a cylinder has one.
      (r.cylinder == (int{r.isotropic} + int{r.orthotropic} + int{r.given_matrix} == 1)) &&
      // Only veduvil layers have a helix geometry, entries, contact or ring
      // elements; every veduvil layer has a geometry.
      ((r.geometry != G::None) == r.helix_layer) &&
      (!(r.helix_entries || r.contact || r.ring || r.bending_elements) || r.helix_layer) &&
      // Helix entries belong to the tendon, beam and pitch layers only.
      (r.helix_entries == (rod && !r.ring)) && !(r.contact && r.ring) &&
      // The rod elements take HELIX_ELEMENT_MATRIX with the code less one;
      // a nonzero type adds bending and twisting.
      (!rod || (r.helix_element_type == layer_code(r.kind) - 1 &&
                (r.helix_element_type != TENDON_ELEMENT) == r.bending_elements)) &&
      // Every cylinder builds its matrix, no veduvil layer does.
      ((r.cylinder_matrix != nullptr) == r.cylinder) &&
      // Stress tables are of cylinders with a material.
      (r.stress_table == S::None || (r.cylinder && !r.given_matrix)) &&
      (r.stress_table != S::Orthotropic || r.orthotropic) &&
      // One or two radial unknowns, then the axial strain and the twist.
      (none ? r.radial_unknowns == 0 && r.local_dofs == 0
            : (r.radial_unknowns == 1 || r.radial_unknowns == 2) && r.local_dofs == r.radial_unknowns + 2) &&
      // The result tables give a name 20 characters; every kind has one.
      r.result_name.size() <= 20 && (none || !r.result_name.empty()) && (none || !r.listing_title.empty()) &&
      (r.element_name.empty() != r.cylinder) &&
      // The cylinder stress section is of the cylinders with a material;
      // a table of its own only where the wall's stresses are computed.
      (r.stress_section == (r.isotropic || r.orthotropic)) && (r.stress_table == S::None || r.stress_section) &&
      (!r.axial_force_stress || (r.isotropic && r.stress_table == S::None)) &&
      // Beam stresses are of rod elements that bend; the tendon layer's
      // elements only stretch.
      (!r.beam_stresses || (r.helix_entries && r.bending_elements)) &&
      (!none || !r.bending_stress) &&
      // The inner radial unknown held is the first of two.
      (!r.inner_radial_held || (r.cylinder && r.radial_unknowns == 2));
}

constexpr bool table_consistent() {
  if (kRows[0].kind != LK::None) return false;
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    if (!row_consistent(kRows[i])) return false;
    if (i > 0 && layer_code(kRows[i].kind) <= layer_code(kRows[i - 1].kind)) return false;  // code order, once each
  }
  return true;
}
static_assert(table_consistent(), "a row of the layer kind table breaks an invariant");

}  // namespace

const LayerKindRow& layer_kind(int code) {
  for (const LayerKindRow& r : kRows)
    if (layer_code(r.kind) == code) return r;
  return kRows[0];
}

const LayerKindRow& layer_kind(LayerKind kind) { return layer_kind(layer_code(kind)); }
