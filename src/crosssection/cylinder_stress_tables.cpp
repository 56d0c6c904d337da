// cylinder_stress_tables.cpp - the cylinder and composite pipe stress tables
// of the axisymmetric analysis (see cylinder_stress_tables.h).
#include "crosssection/cylinder_stress_tables.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "crosssection/axsy_solution.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/layer_kinds.h"
#include "crosssection/layer_stress_kernels.h"
#include "frame/listing_lines.h"
#include "frame/shared_helpers.h"
#include "runtime/runtime.h"

namespace {

using V4 = std::array<double, 4>;

constexpr std::string_view kNames[8] = {"Stress_11 ", "Stress_22 ", "Stress_33 ", "Stress_23 ",
                                        "Strain_11 ", "Strain_22 ", "Strain_33 ", "Strain_23 "};

void cylinder_legend(int unit) {
  empty_lines(unit, 1);
  rt::write(unit, "(5X,A)", "Stress/strain 11  - Radial direction");
  rt::write(unit, "(5X,A)", "Stress/strain 22  - Hoop   direction");
  rt::write(unit, "(5X,A)", "Stress/strain 33  - Axial  direction");
  rt::write(unit, "(5X,A)", "Stress/strain 23  - Shear  hoop/axial");
  empty_lines(unit, 1);
}

void material_legend(int unit) {
  empty_lines(unit, 1);
  rt::write(unit, "(5X,A)", "Stress/strain 11  - Radial direction");
  rt::write(unit, "(5X,A)", "Stress/strain 22  - Normal direction");
  rt::write(unit, "(5X,A)", "Stress/strain 33  - Fibre  direction");
  rt::write(unit, "(5X,A)", "Stress/strain 23  - Shear  normal/fibre");
  empty_lines(unit, 1);
}

// Column header of the thick and orthotropic rows (with the location) or
// of the thin row (without it).
void column_header(int unit, bool location) {
  empty_lines(unit, 1);
  if (location)
    rt::write(unit, "(3X,2X,A,8(2X,A))", "Location ", kNames[0], kNames[1], kNames[2], kNames[3], kNames[4],
              kNames[5], kNames[6], kNames[7]);
  else
    rt::write(unit, "(3X,8(2X,A))", kNames[0], kNames[1], kNames[2], kNames[3], kNames[4], kNames[5], kNames[6],
              kNames[7]);
  empty_lines(unit, 1);
}

void ply_header(int unit) {
  empty_lines(unit, 1);
  rt::write(unit, "(5X,A,2X,A,2X,A,8(2X,A))", "Ply", "Direction ", "Radius    ", kNames[0], kNames[1], kNames[2],
            kNames[3], kNames[4], kNames[5], kNames[6], kNames[7]);
  empty_lines(unit, 1);
}

void location_row(int unit, std::string_view where, const V4& sig, const V4& eps) {
  rt::write(unit, "(3X,2X,A10,8(2X,E10.4))", where, sig[0], sig[1], sig[2], sig[3], eps[0], eps[1], eps[2], eps[3]);
}

// The layer's unknowns from the solution vector.
V4 layer_unknowns(std::span<const double> X, int L) {
  const AxsySolution& s = AXSY_SOLUTION;
  V4 u{};
  for (int a = 1; a <= s.NLDOF(L) && a <= 4; ++a) u[static_cast<std::size_t>(a - 1)] = X[static_cast<std::size_t>(s.LDOF(a, L) - 1)];
  return u;
}

double wall_radius(int where, double ri, double ro) { return where == 0 ? ri : where == 1 ? (ri + ro) * 0.5 : ro; }

constexpr std::string_view kWhere[3] = {"Inner wall", "Mid wall  ", "Outer wall"};

// Cylinder-axes and material-axes stresses and strains of an orthotropic
// layer or ply at wall position `where` (0 inner, 1 mid, 2 outer).
void ortho_at(int L, const V4& u, int where, V4& sig, V4& eps, V4& sigm, V4& epsm) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const auto c = [&](int v) { return cs.CYLINDER_DATA(v, L); };
  const double ri = c(CY_INNER_RADIUS), ro = c(CY_OUTER_RADIUS);
  ORTHO_PLY_STRESS(ri, ro, wall_radius(where, ri, ro), c(CY_DIRECTION), c(CY_E11), c(CY_E22), c(CY_E33), c(CY_G23),
                   c(CY_P12), c(CY_P13), c(CY_P23), u, sig, eps, sigm, epsm);
}

void cylinder_layer(int unit, std::span<const double> X, int L) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const LayerKindRow& kind = layer_kind(cs.LAYER_TYPE(L));
  const std::string dashes(55, '-');
  empty_lines(unit, 2);
  rt::write(unit, "(5X,A)", dashes);
  rt::write(unit, "(5X,A,I6)", "Layer number ........: ", L);
  rt::write(unit, "(5X,A,A)", "Layer identifier.....: ", rt::trim(cs.LAYER_ID(L)));
  rt::write(unit, "(5X,A,A)", "Type of layer........: ", kind.element_name);
  rt::write(unit, "(5X,A)", dashes);
  empty_lines(unit, 2);

  const V4 u = layer_unknowns(X, L);
  const double ri = cs.CYLINDER_DATA(CY_INNER_RADIUS, L), ro = cs.CYLINDER_DATA(CY_OUTER_RADIUS, L);
  const double e = cs.CYLINDER_DATA(CY_E, L), nu = cs.CYLINDER_DATA(CY_POISSON, L);
  V4 sig{}, eps{};
  if (kind.stress_table == CylinderStressTable::Thick) {
    column_header(unit, true);
    for (int w = 0; w < 3; ++w) {
      THICK_CYLINDER_STRESS(ri, ro, wall_radius(w, ri, ro), e, nu, u, sig, eps);
      location_row(unit, kWhere[w], sig, eps);
    }
  } else if (kind.stress_table == CylinderStressTable::Orthotropic) {
    empty_lines(unit, 1);
    rt::write(unit, "(5X,A)", "Global cylinder stress/strain components");
    empty_lines(unit, 1);
    column_header(unit, true);
    std::array<V4, 3> local_sig{}, local_eps{};
    for (int w = 0; w < 3; ++w) {
      ortho_at(L, u, w, sig, eps, local_sig[static_cast<std::size_t>(w)], local_eps[static_cast<std::size_t>(w)]);
      location_row(unit, kWhere[w], sig, eps);
    }
    empty_lines(unit, 2);
    rt::write(unit, "(5X,A,2X,E10.4)", "Local cylinder stress/strain components, direction :",
              RAD_TO_DEG_R8(cs.CYLINDER_DATA(CY_DIRECTION, L)));
    empty_lines(unit, 1);
    column_header(unit, true);
    for (int w = 0; w < 3; ++w)
      location_row(unit, kWhere[w], local_sig[static_cast<std::size_t>(w)], local_eps[static_cast<std::size_t>(w)]);
  } else {
    // Thin cylinder: plane stress at the mean radius, no radial component.
    std::array<double, 3> s3{}, e3{};
    THIN_CYLINDER_STRESS(ri, ro, e, nu, std::span<const double>(u.data(), 3), s3, e3);
    empty_lines(unit, 1);
    column_header(unit, false);
    rt::write(unit, "(3X,8(2X,E10.4))", 0.0, s3[0], s3[1], s3[2], 0.0, e3[0], e3[1], e3[2]);
  }
}

void ply_rows(int unit, std::span<const double> X, int first, int last, bool material) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  for (int L = first; L <= last; ++L) {
    const V4 u = layer_unknowns(X, L);
    const double ri = cs.CYLINDER_DATA(CY_INNER_RADIUS, L), ro = cs.CYLINDER_DATA(CY_OUTER_RADIUS, L);
    const double dir = RAD_TO_DEG_R8(cs.CYLINDER_DATA(CY_DIRECTION, L));
    V4 sig{}, eps{}, sigm{}, epsm{};
    empty_lines(unit, 1);
    for (int w = 0; w < 3; ++w) {
      ortho_at(L, u, w, sig, eps, sigm, epsm);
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

void AXSY_CYLINDER_STRESS_PRINT(std::span<const double> X, std::span<const double> QT, int IPRINT) {
  (void)QT;
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const int nl = cs.NLAYER;
  const int unit = IPRINT;
  if (nl < 1) return;
  bool any = false, plain = false;
  for (int L = 1; L <= nl; ++L) {
    const LayerKindRow& kind = layer_kind(cs.LAYER_TYPE(L));
    if (!kind.isotropic && !kind.orthotropic) continue;
    any = true;
    if (cs.LAYER_COMPOSITE_PIPE(L) == 0) plain = true;
  }
  if (!any) return;

  if (plain || cs.NCOMPOSITE_PIPE == 0) {
    const std::string dashes(58, '-');
    empty_lines(unit, 1);
    rt::write(unit, "(5X,A)", dashes);
    rt::write(unit, "(5X,A)", "--- AXIS-SYMMETRICAL ANALYSIS : Cylinder stress/strains --");
    rt::write(unit, "(5X,A)", dashes);
    empty_lines(unit, 1);
    cylinder_legend(unit);
    for (int L = 1; L <= nl; ++L) {
      if (layer_kind(cs.LAYER_TYPE(L)).stress_table != CylinderStressTable::None) cylinder_layer(unit, X, L);
    }
  }

  if (cs.NCOMPOSITE_PIPE > 0) {
    const std::string dashes(63, '-');
    empty_lines(unit, 1);
    rt::write(unit, "(5X,A)", dashes);
    rt::write(unit, "(5X,A)", "--- AXIS-SYMMETRICAL ANALYSIS : Composite pipe stress/strain --");
    rt::write(unit, "(5X,A)", dashes);
    empty_lines(unit, 1);
    const std::string rule(55, '-');
    for (int k = 1; k <= cs.NCOMPOSITE_PIPE && k <= MAX_COMPOSITE_PIPES; ++k) {
      const int first = cs.COMPOSITE_PIPE_PLIES(1, k), last = cs.COMPOSITE_PIPE_PLIES(2, k);
      empty_lines(unit, 2);
      rt::write(unit, "(5X,A)", rule);
      rt::write(unit, "(5X,A,I3)", "Composite pipe number..: ", k);
      rt::write(unit, "(5X,A,I3)", "First layer............: ", first);
      rt::write(unit, "(5X,A,I3)", "Last layer.............: ", last);
      rt::write(unit, "(5X,A,A)", "Type of layer element..: ",
                layer_kind(LayerKind::OrthotropicCylinder).element_name);
      rt::write(unit, "(5X,A)", rule);
      empty_lines(unit, 2);

      empty_lines(unit, 1);
      rt::write(unit, "(5X,A)", "Global cylinder stress/strain components");
      empty_lines(unit, 1);
      cylinder_legend(unit);
      ply_header(unit);
      ply_rows(unit, X, first, last, false);

      empty_lines(unit, 2);
      rt::write(unit, "(5X,A)", "Local cylinder stress/strain components");
      empty_lines(unit, 1);
      material_legend(unit);
      ply_header(unit);
      ply_rows(unit, X, first, last, true);
    }
  }
}
