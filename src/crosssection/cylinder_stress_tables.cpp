// cylinder_stress_tables.cpp - the cylinder and composite pipe stress tables
// of the axisymmetric analysis and of the bending load cases (see
// cylinder_stress_tables.h).
#include "crosssection/cylinder_stress_tables.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "crosssection/axsy_solution.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/layer_kinds.h"
#include "frame/listing_lines.h"
#include "frame/shared_helpers.h"
#include "runtime/runtime.h"

namespace {

using V4 = std::array<double, 4>;

const std::string kRule(55, '-');

constexpr std::string_view kNames[8] = {"Stress_11 ", "Stress_22 ", "Stress_33 ", "Stress_23 ",
                                        "Strain_11 ", "Strain_22 ", "Strain_33 ", "Strain_23 "};
constexpr std::string_view kWhere[3] = {"Inner wall", "Mid wall  ", "Outer wall"};

// The axisymmetric listing: its own blank lines around the header blocks,
// a title above the orthotropic tables only, and the thin table's column
// line aligned with its row.
constexpr CylinderTableLayout kAxisymmetricLayout{2, 2, false, "(3X,8(2X,A))", "(5X,A,2X,E10.4)"};

// The legend lines of the four components in cylinder axes and in the
// material axes of a ply.
constexpr std::string_view kCylinderAxes[4] = {
    "Stress/strain 11  - Radial direction", "Stress/strain 22  - Hoop   direction",
    "Stress/strain 33  - Axial  direction", "Stress/strain 23  - Shear  hoop/axial"};
constexpr std::string_view kMaterialAxes[4] = {
    "Stress/strain 11  - Radial direction", "Stress/strain 22  - Normal direction",
    "Stress/strain 33  - Fibre  direction", "Stress/strain 23  - Shear  normal/fibre"};

void legend(int unit, const std::string_view (&lines)[4]) {
  empty_lines(unit, 1);
  for (std::string_view line : lines) rt::write(unit, "(5X,A)", line);
  empty_lines(unit, 1);
}

void global_title(int unit) {
  empty_lines(unit, 1);
  rt::write(unit, "(5X,A)", "Global cylinder stress/strain components");
  empty_lines(unit, 1);
}

// Column line of the thick and orthotropic rows, with the location column.
void location_columns(int unit) {
  empty_lines(unit, 1);
  rt::write(unit, "(5X,A,8(2X,A))", "Location ", kNames[0], kNames[1], kNames[2], kNames[3], kNames[4], kNames[5],
            kNames[6], kNames[7]);
  empty_lines(unit, 1);
}

// Column line of a thin cylinder (no location column).
void thin_columns(int unit, std::string_view edit) {
  empty_lines(unit, 1);
  rt::write(unit, edit, kNames[0], kNames[1], kNames[2], kNames[3], kNames[4], kNames[5], kNames[6], kNames[7]);
  empty_lines(unit, 1);
}

// Column line of the ply rows of a composite pipe.
void ply_columns(int unit) {
  empty_lines(unit, 1);
  rt::write(unit, "(5X,A,10(2X,A))", "Ply", "Direction ", "Radius    ", kNames[0], kNames[1], kNames[2], kNames[3],
            kNames[4], kNames[5], kNames[6], kNames[7]);
  empty_lines(unit, 1);
}

void location_row(int unit, int where, const V4& sig, const V4& eps) {
  rt::write(unit, "(5X,A10,8(2X,E10.4))", kWhere[where], sig[0], sig[1], sig[2], sig[3], eps[0], eps[1], eps[2],
            eps[3]);
}

double wall_radius(int where, double ri, double ro) { return where == 0 ? ri : where == 1 ? (ri + ro) * 0.5 : ro; }

// The layer's own unknowns from the solution vector (at most 4; none for a
// layer without unknowns).
V4 layer_unknowns(std::span<const double> X, int L) {
  V4 u{};
  const int n = std::min(AXSY_SOLUTION.NLDOF(L), 4);
  if (n > 0) gather_layer_unknowns(X, L, n, u);
  return u;
}

// Cylinder-axes and material-axes stresses and strains of orthotropic
// layer or ply L at wall position WHERE (0 inner, 1 mid, 2 outer).
void ortho_at(int L, const V4& u, int where, const std::optional<AxialBending>& bending, V4& sig, V4& eps, V4& sigm,
              V4& epsm) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const auto c = [&](int v) { return cs.CYLINDER_DATA(v, L); };
  const double ri = c(CY_INNER_RADIUS), ro = c(CY_OUTER_RADIUS);
  ortho_ply_stress(ri, ro, wall_radius(where, ri, ro), c(CY_DIRECTION), c(CY_E11), c(CY_E22), c(CY_E33), c(CY_G23),
                   c(CY_P12), c(CY_P13), c(CY_P23), u, bending, sig, eps, sigm, epsm);
}

// Adds the axial bending term of an isotropic layer of modulus E at radius
// R to the axial stress SA and strain EA.
void add_bending(const std::optional<AxialBending>& bending, double r, double e, double& sa, double& ea) {
  if (!bending) return;
  double sb = 0.0, eb = 0.0;
  BENDING_STRAIN_AT_ANGLE(r, bending->PHI, e, bending->K, sb, eb);
  sa += sb;
  ea += eb;
}

void layer_header(int unit, int L, std::string_view kind, int blanks_after) {
  empty_lines(unit, 2);
  rt::write(unit, "(5X,A)", kRule);
  rt::write(unit, "(5X,A,I6)", "Layer number ........: ", L);
  rt::write(unit, "(5X,A,A)", "Layer identifier.....: ", rt::trim(CROSS_SECTION_MODEL.LAYER_ID(L)));
  rt::write(unit, "(5X,A,A)", "Type of layer........: ", kind);
  rt::write(unit, "(5X,A)", kRule);
  empty_lines(unit, blanks_after);
}

void layer_table(int unit, std::span<const double> X, int L, const CylinderTableLayout& layout,
                 const std::optional<AxialBending>& bending) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const LayerKindRow& kind = layer_kind(cs.LAYER_TYPE(L));
  layer_header(unit, L, kind.element_name, layout.blanks_after_layer_header);
  if (layout.global_title_every_layer || kind.stress_table == CylinderStressTable::Orthotropic)
    global_title(unit);
  else if (kind.stress_table == CylinderStressTable::Thin)
    empty_lines(unit, 1);

  const V4 u = layer_unknowns(X, L);
  const double ri = cs.CYLINDER_DATA(CY_INNER_RADIUS, L), ro = cs.CYLINDER_DATA(CY_OUTER_RADIUS, L);
  const double e = cs.CYLINDER_DATA(CY_E, L), nu = cs.CYLINDER_DATA(CY_POISSON, L);
  if (kind.stress_table == CylinderStressTable::Thin) {
    // Plane stress at the mean radius: the kernel gives the hoop, axial and
    // shear components; the radial ones are shown as 0.
    std::array<double, 3> s3{}, e3{};
    THIN_CYLINDER_STRESS(ri, ro, e, nu, std::span<const double>(u.data(), 3), s3, e3);
    add_bending(bending, (ri + ro) * 0.5, e, s3[1], e3[1]);
    thin_columns(unit, layout.thin_columns_edit);
    rt::write(unit, "(3X,8(2X,E10.4))", 0.0, s3[0], s3[1], s3[2], 0.0, e3[0], e3[1], e3[2]);
  } else if (kind.stress_table == CylinderStressTable::Thick) {
    location_columns(unit);
    for (int w = 0; w < 3; ++w) {
      const double r = wall_radius(w, ri, ro);
      V4 sig{}, eps{};
      THICK_CYLINDER_STRESS(ri, ro, r, e, nu, u, sig, eps);
      add_bending(bending, r, e, sig[2], eps[2]);
      location_row(unit, w, sig, eps);
    }
  } else {
    location_columns(unit);
    std::array<V4, 3> sigm{}, epsm{};
    for (int w = 0; w < 3; ++w) {
      V4 sig{}, eps{};
      const std::size_t k = static_cast<std::size_t>(w);
      ortho_at(L, u, w, bending, sig, eps, sigm[k], epsm[k]);
      location_row(unit, w, sig, eps);
    }
    empty_lines(unit, 2);
    rt::write(unit, layout.local_direction_edit, "Local cylinder stress/strain components, direction :",
              RAD_TO_DEG_R8(cs.CYLINDER_DATA(CY_DIRECTION, L)));
    empty_lines(unit, 1);
    location_columns(unit);
    for (std::size_t w = 0; w < 3; ++w) location_row(unit, static_cast<int>(w), sigm[w], epsm[w]);
  }
}

// The three rows of every ply of layers FIRST .. LAST, in cylinder axes or
// (MATERIAL) in the ply's material axes.
void ply_rows(int unit, std::span<const double> X, int first, int last, bool material,
              const std::optional<AxialBending>& bending) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  for (int L = first; L <= last; ++L) {
    const V4 u = layer_unknowns(X, L);
    const double ri = cs.CYLINDER_DATA(CY_INNER_RADIUS, L), ro = cs.CYLINDER_DATA(CY_OUTER_RADIUS, L);
    const double dir = RAD_TO_DEG_R8(cs.CYLINDER_DATA(CY_DIRECTION, L));
    V4 sig{}, eps{}, sigm{}, epsm{};
    empty_lines(unit, 1);
    for (int w = 0; w < 3; ++w) {
      ortho_at(L, u, w, bending, sig, eps, sigm, epsm);
      const V4& a = material ? sigm : sig;
      const V4& b = material ? epsm : eps;
      if (w == 0)
        rt::write(unit, "(5X,I3,10(2X,E10.4))", L - first + 1, dir, ri, a[0], a[1], a[2], a[3], b[0], b[1], b[2], b[3]);
      else
        rt::write(unit, "(20X,9(2X,E10.4))", wall_radius(w, ri, ro), a[0], a[1], a[2], a[3], b[0], b[1], b[2], b[3]);
    }
  }
}

}  // namespace

bool has_cylinder_stress_layers() {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  for (int L = 1; L <= cs.NLAYER; ++L) {
    if (layer_kind(cs.LAYER_TYPE(L)).stress_section) return true;
  }
  return false;
}

bool cylinder_layer_section_shown() {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  if (cs.NCOMPOSITE_PIPE == 0) return true;
  for (int L = 1; L <= cs.NLAYER; ++L) {
    if (layer_kind(cs.LAYER_TYPE(L)).stress_section && cs.LAYER_COMPOSITE_PIPE(L) == 0) return true;
  }
  return false;
}

void cylinder_layer_tables(int unit, std::span<const double> X, const CylinderTableLayout& layout,
                           const std::optional<AxialBending>& bending) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  legend(unit, kCylinderAxes);
  for (int L = 1; L <= cs.NLAYER; ++L) {
    if (layer_kind(cs.LAYER_TYPE(L)).stress_table != CylinderStressTable::None)
      layer_table(unit, X, L, layout, bending);
  }
}

void composite_pipe_tables(int unit, std::span<const double> X, const CylinderTableLayout& layout,
                           const std::optional<AxialBending>& bending) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const int npipe = std::min(cs.NCOMPOSITE_PIPE, MAX_COMPOSITE_PIPES);
  for (int p = 1; p <= npipe; ++p) {
    const int first = cs.COMPOSITE_PIPE_PLIES(1, p), last = cs.COMPOSITE_PIPE_PLIES(2, p);
    empty_lines(unit, layout.blanks_around_pipe_header);
    rt::write(unit, "(5X,A)", kRule);
    rt::write(unit, "(5X,A,I3)", "Composite pipe number..: ", p);
    rt::write(unit, "(5X,A,I3)", "First layer............: ", first);
    rt::write(unit, "(5X,A,I3)", "Last layer.............: ", last);
    rt::write(unit, "(5X,A,A)", "Type of layer element..: ", layer_kind(LayerKind::OrthotropicCylinder).element_name);
    rt::write(unit, "(5X,A)", kRule);
    empty_lines(unit, layout.blanks_around_pipe_header);
    global_title(unit);
    legend(unit, kCylinderAxes);
    ply_columns(unit);
    ply_rows(unit, X, first, last, false, bending);
    empty_lines(unit, 2);
    rt::write(unit, "(5X,A)", "Local cylinder stress/strain components");
    empty_lines(unit, 1);
    legend(unit, kMaterialAxes);
    ply_columns(unit);
    ply_rows(unit, X, first, last, true, bending);
  }
}

void AXSY_CYLINDER_STRESS_PRINT(std::span<const double> X, std::span<const double> QT, int IPRINT) {
  (void)QT;
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const int unit = IPRINT;
  if (cs.NLAYER < 1 || !has_cylinder_stress_layers()) return;

  // A section's title between two rules of its own length.
  const auto title = [unit](std::string_view text) {
    const std::string dashes(text.size(), '-');
    empty_lines(unit, 1);
    rt::write(unit, "(5X,A)", dashes);
    rt::write(unit, "(5X,A)", text);
    rt::write(unit, "(5X,A)", dashes);
    empty_lines(unit, 1);
  };
  if (cylinder_layer_section_shown()) {
    title("--- AXIS-SYMMETRICAL ANALYSIS : Cylinder stress/strains --");
    cylinder_layer_tables(unit, X, kAxisymmetricLayout, std::nullopt);
  }
  if (cs.NCOMPOSITE_PIPE > 0) {
    title("--- AXIS-SYMMETRICAL ANALYSIS : Composite pipe stress/strain --");
    composite_pipe_tables(unit, X, kAxisymmetricLayout, std::nullopt);
  }
}
