// cylinder_stress_tables.h - the strain and stress tables of the cylinder
// layers and of the plies of composite pipes, at the inner wall, the middle
// of the wall and the outer wall of each layer or ply: printed after an
// axisymmetric solution (AXSY_CYLINDER_STRESS_PRINT) and, with the axial
// bending term of a curvature, for the load cases of the bending step.
//
// Strain and stress components: 11 radial, 22 hoop, 33 axial, 23 shear in
// the hoop-axial plane (cylinder axes); in the material axes of a ply 11
// radial, 22 normal, 33 fibre, 23 shear normal/fibre. A thin cylinder layer
// has no radial component: its row shows 0 there and its hoop, axial and
// shear values under their own headings.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "crosssection/layer_stress_kernels.h"

// X       the solution vector (AXSY_SOLUTION numbering): layer L's unknowns
//         are X(LDOF(1 .. NLDOF(L), L))
// QT      the load vector of the solved state: part of the routine's
//         argument list, which the tables do not need
// IPRINT  the listing unit
// Prints nothing when no layer of the cross section is of a kind with the
// cylinder stress section (has_cylinder_stress_layers).
void AXSY_CYLINDER_STRESS_PRINT(std::span<const double> X, std::span<const double> QT, int IPRINT);

// What the listings that show these tables lay out in their own way.
struct CylinderTableLayout {
  int blanks_after_layer_header;  // empty lines below a layer's header block
  int blanks_around_pipe_header;  // empty lines above and below a pipe's header block
  // "Global cylinder stress/strain components" above the table of every
  // layer; otherwise above an orthotropic layer's only, and a thin layer's
  // table starts with an empty line.
  bool global_title_every_layer;
  std::string_view thin_columns_edit;     // edit list of the thin table's column line
  std::string_view local_direction_edit;  // edit list of "Local ..., direction :" and the angle
};

// True when the cross section has a layer of a kind that has the cylinder
// stress section (an isotropic or orthotropic cylinder, composite plies
// included), whether or not the layer has a table of its own in it: a
// thin cylinder beam layer alone gives the section's title and legend.
bool has_cylinder_stress_layers();

// True when the cylinder layer section is shown: there is no composite
// pipe, or a layer of a kind with the section lies outside them.
bool cylinder_layer_section_shown();

// The cylinder layer section: the legend of the cylinder axes, then the
// table of every layer whose kind has a table of its own (thin, thick and
// orthotropic cylinders) in layer order (composite
// plies included, under their own layer numbers). X as for
// AXSY_CYLINDER_STRESS_PRINT; BENDING, when given, adds its axial bending
// term to every axial stress and strain.
void cylinder_layer_tables(int unit, std::span<const double> X, const CylinderTableLayout& layout,
                           const std::optional<AxialBending>& bending);

// The tables of every composite pipe: its plies, numbered from 1, in
// cylinder axes and then in material axes.
void composite_pipe_tables(int unit, std::span<const double> X, const CylinderTableLayout& layout,
                           const std::optional<AxialBending>& bending);
