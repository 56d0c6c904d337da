// cylinder_stress_components.cpp - CYLINDER_STRESS_COMPONENTS and its load
// case, section and ply routines (see cylinder_stress_components.h).
#include "bending/cylinder_stress_components.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "crosssection/axsy_resolution.h"
#include "crosssection/axsy_solution.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/layer_kinds.h"
#include "crosssection/layer_stress_kernels.h"
#include "crosssection/ortho_stiffness.h"
#include "frame/listing_lines.h"
#include "frame/shared_helpers.h"
#include "runtime/runtime.h"

static_assert(std::is_same_v<decltype(&CYLINDER_STRESS_COMPONENTS),
                             void (*)(std::span<const double>, int, int, int, int&)>);

namespace {

using V4 = std::array<double, 4>;
using M4 = std::array<double, 16>;

const std::string kRule(55, '-');

constexpr std::string_view kNames[8] = {"Stress_11 ", "Stress_22 ", "Stress_33 ", "Stress_23 ",
                                        "Strain_11 ", "Strain_22 ", "Strain_33 ", "Strain_23 "};
constexpr std::string_view kWhere[3] = {"Inner wall", "Mid wall  ", "Outer wall"};

void global_legend(int unit) {
  empty_lines(unit, 1);
  rt::write(unit, "(5X,A)", "Stress/strain 11  - Radial direction");
  rt::write(unit, "(5X,A)", "Stress/strain 22  - Hoop   direction");
  rt::write(unit, "(5X,A)", "Stress/strain 33  - Axial  direction");
  rt::write(unit, "(5X,A)", "Stress/strain 23  - Shear  hoop/axial");
  empty_lines(unit, 1);
}

void local_legend(int unit) {
  empty_lines(unit, 1);
  rt::write(unit, "(5X,A)", "Stress/strain 11  - Radial direction");
  rt::write(unit, "(5X,A)", "Stress/strain 22  - Normal direction");
  rt::write(unit, "(5X,A)", "Stress/strain 33  - Fibre  direction");
  rt::write(unit, "(5X,A)", "Stress/strain 23  - Shear  normal/fibre");
  empty_lines(unit, 1);
}

void global_title(int unit) {
  empty_lines(unit, 1);
  rt::write(unit, "(5X,A)", "Global cylinder stress/strain components");
  empty_lines(unit, 1);
}

// Column line of a thin cylinder (no location column).
void plain_columns(int unit) {
  empty_lines(unit, 1);
  rt::write(unit, "(5X,8(2X,A))", kNames[0], kNames[1], kNames[2], kNames[3], kNames[4], kNames[5], kNames[6],
            kNames[7]);
  empty_lines(unit, 1);
}

// Column line of the thick and orthotropic rows, with the location column.
void location_columns(int unit) {
  empty_lines(unit, 1);
  rt::write(unit, "(5X,A,8(2X,A))", "Location ", kNames[0], kNames[1], kNames[2], kNames[3], kNames[4], kNames[5],
            kNames[6], kNames[7]);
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

// The layer's own unknowns from the solution vector (at most 4).
V4 layer_unknowns(std::span<const double> X, int L) {
  V4 u{};
  gather_layer_unknowns(X, L, std::min(AXSY_SOLUTION.NLDOF(L), 4), u);
  return u;
}

// Global and material-axes stresses and strains of orthotropic layer L at
// wall position WHERE (0 inner, 1 mid, 2 outer).
void ortho_at(int L, const V4& u, int where, double K, double PHI, V4& sig, V4& eps, V4& sigl, V4& epsl) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const auto c = [&](int v) { return cs.CYLINDER_DATA(v, L); };
  const double ri = c(CY_INNER_RADIUS), ro = c(CY_OUTER_RADIUS);
  ORTHO_CYLINDER_BENDING(ri, ro, wall_radius(where, ri, ro), PHI, c(CY_DIRECTION), c(CY_E11), c(CY_E22), c(CY_E33),
                         c(CY_G23), c(CY_P12), c(CY_P13), c(CY_P23), u, K, sig, eps, sigl, epsl);
}

void layer_header(int unit, int L, std::string_view kind) {
  empty_lines(unit, 2);
  rt::write(unit, "(5X,A)", kRule);
  rt::write(unit, "(5X,A,I6)", "Layer number ........: ", L);
  rt::write(unit, "(5X,A,A)", "Layer identifier.....: ", rt::trim(CROSS_SECTION_MODEL.LAYER_ID(L)));
  rt::write(unit, "(5X,A,A)", "Type of layer........: ", kind);
  rt::write(unit, "(5X,A)", kRule);
  empty_lines(unit, 1);
}

// Every thin, thick and orthotropic cylinder layer of the cross section.
void cylinder_section(int unit, std::span<const double> X, double K, double PHI) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  global_legend(unit);
  for (int L = 1; L <= cs.NLAYER; ++L) {
    const LayerKindRow& kind = layer_kind(cs.LAYER_TYPE(L));
    if (kind.stress_table == CylinderStressTable::None) continue;
    const V4 u = layer_unknowns(X, L);
    const double ri = cs.CYLINDER_DATA(CY_INNER_RADIUS, L), ro = cs.CYLINDER_DATA(CY_OUTER_RADIUS, L);
    const double e = cs.CYLINDER_DATA(CY_E, L), nu = cs.CYLINDER_DATA(CY_POISSON, L);
    double sb = 0.0, eb = 0.0;
    layer_header(unit, L, kind.element_name);
    if (kind.stress_table == CylinderStressTable::Thin) {
      // Plane stress at the mean radius: the kernel gives the hoop, axial
      // and shear components; the radial ones are shown as 0.
      std::array<double, 3> s3{}, e3{};
      THIN_CYLINDER_STRESS(ri, ro, e, nu, std::span<const double>(u.data(), 3), s3, e3);
      BENDING_STRAIN_AT_ANGLE((ri + ro) * 0.5, PHI, e, K, sb, eb);
      s3[1] += sb;
      e3[1] += eb;
      global_title(unit);
      plain_columns(unit);
      rt::write(unit, "(3X,8(2X,E10.4))", 0.0, s3[0], s3[1], s3[2], 0.0, e3[0], e3[1], e3[2]);
    } else if (kind.stress_table == CylinderStressTable::Thick) {
      global_title(unit);
      location_columns(unit);
      for (int w = 0; w < 3; ++w) {
        const double r = wall_radius(w, ri, ro);
        V4 sig{}, eps{};
        THICK_CYLINDER_STRESS(ri, ro, r, e, nu, u, sig, eps);
        BENDING_STRAIN_AT_ANGLE(r, PHI, e, K, sb, eb);
        sig[2] += sb;
        eps[2] += eb;
        location_row(unit, w, sig, eps);
      }
    } else {
      global_title(unit);
      location_columns(unit);
      V4 sig{}, eps{}, sigl{}, epsl{};
      for (int w = 0; w < 3; ++w) {
        ortho_at(L, u, w, K, PHI, sig, eps, sigl, epsl);
        location_row(unit, w, sig, eps);
      }
      empty_lines(unit, 2);
      rt::write(unit, "(5X,A,E10.4)", "Local cylinder stress/strain components, direction :",
                RAD_TO_DEG_R8(cs.CYLINDER_DATA(CY_DIRECTION, L)));
      empty_lines(unit, 1);
      location_columns(unit);
      for (int w = 0; w < 3; ++w) {
        ortho_at(L, u, w, K, PHI, sig, eps, sigl, epsl);
        location_row(unit, w, sigl, epsl);
      }
    }
  }
}

// The three rows of every ply of layers FIRST .. LAST, in cylinder axes or
// (LOCAL) in the ply's material axes.
void ply_rows(int unit, std::span<const double> X, int first, int last, double K, double PHI, bool local) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  for (int L = first; L <= last; ++L) {
    const V4 u = layer_unknowns(X, L);
    const double ri = cs.CYLINDER_DATA(CY_INNER_RADIUS, L), ro = cs.CYLINDER_DATA(CY_OUTER_RADIUS, L);
    const double dir = RAD_TO_DEG_R8(cs.CYLINDER_DATA(CY_DIRECTION, L));
    V4 sig{}, eps{}, sigl{}, epsl{};
    for (int w = 0; w < 3; ++w) {
      ortho_at(L, u, w, K, PHI, sig, eps, sigl, epsl);
      const V4& a = local ? sigl : sig;
      const V4& b = local ? epsl : eps;
      if (w == 0) {
        empty_lines(unit, 1);
        rt::write(unit, "(5X,I3,10(2X,E10.4))", L - first + 1, dir, ri, a[0], a[1], a[2], a[3], b[0], b[1], b[2],
                  b[3]);
      } else {
        rt::write(unit, "(20X,9(2X,E10.4))", wall_radius(w, ri, ro), a[0], a[1], a[2], a[3], b[0], b[1], b[2], b[3]);
      }
    }
  }
}

// Every composite pipe: its plies in cylinder axes, then in material axes.
void composite_section(int unit, std::span<const double> X, double K, double PHI) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const int npipe = std::min(cs.NCOMPOSITE_PIPE, MAX_COMPOSITE_PIPES);
  for (int p = 1; p <= npipe; ++p) {
    const int first = cs.COMPOSITE_PIPE_PLIES(1, p), last = cs.COMPOSITE_PIPE_PLIES(2, p);
    empty_lines(unit, 1);
    rt::write(unit, "(5X,A)", kRule);
    rt::write(unit, "(5X,A,I3)", "Composite pipe number..: ", p);
    rt::write(unit, "(5X,A,I3)", "First layer............: ", first);
    rt::write(unit, "(5X,A,I3)", "Last layer.............: ", last);
    rt::write(unit, "(5X,A,A)", "Type of layer element..: ", layer_kind(LayerKind::OrthotropicCylinder).element_name);
    rt::write(unit, "(5X,A)", kRule);
    empty_lines(unit, 1);
    global_title(unit);
    global_legend(unit);
    ply_columns(unit);
    ply_rows(unit, X, first, last, K, PHI, false);
    empty_lines(unit, 2);
    rt::write(unit, "(5X,A)", "Local cylinder stress/strain components");
    empty_lines(unit, 1);
    local_legend(unit);
    ply_columns(unit);
    ply_rows(unit, X, first, last, K, PHI, true);
  }
}

// True when the plies of composite pipes are the only isotropic or
// orthotropic cylinder layers.
bool plies_only() {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  for (int L = 1; L <= cs.NLAYER; ++L) {
    const LayerKindRow& kind = layer_kind(cs.LAYER_TYPE(L));
    if ((kind.isotropic || kind.orthotropic) && cs.LAYER_COMPOSITE_PIPE(L) == 0) return false;
  }
  return true;
}

}  // namespace

void BENDING_STRAIN_AT_ANGLE(double R, double PHI, double E, double K, double& SB, double& EB) {
  EB = std::sin(PHI) * R * K;
  SB = EB * E;
}

double CONDENSE_STIFFNESS(std::span<const double> Q) {
  const rt::Mat<const double> q(Q.data(), 4, 4);
  const double a = q(1, 2), b = q(1, 3), c = q(2, 2), d = q(2, 3), e = q(3, 3), f = q(1, 1);
  return -(((b * c - 2.0 * a * d) * b) + (d * d - c * e) * f + e * a * a) / (c * f - a * a);
}

void ORTHO_BENDING_STRAIN_AT_ANGLE(double R, double PHI, std::span<const double> Q, double K, double& SB,
                                   double& EB) {
  EB = std::sin(PHI) * R * K;
  SB = EB * CONDENSE_STIFFNESS(Q);
}

void ORTHO_CYLINDER_BENDING(double RI, double RO, double R, double PHI, double THETA, double E11, double E22,
                            double E33, double G23, double P12, double P13, double P23, std::span<const double> U,
                            double K, std::span<double> SIGG, std::span<double> EPSG, std::span<double> SIGL,
                            std::span<double> EPSL) {
  M4 q{}, b{}, tm{}, tp{};
  ORTHO_PLY_STIFFNESS(E11, E22, E33, G23, P12, P13, P23, THETA, q);
  CYLINDER_STRAIN_FIELD(R, RI, RO, q, b);
  const rt::Mat<const double> qv(q.data(), 4, 4), bv(b.data(), 4, 4);
  const rt::Vec<const double> u(U.data(), 4);
  const rt::Vec<double> sg(SIGG.data(), 4), eg(EPSG.data(), 4), sl(SIGL.data(), 4), el(EPSL.data(), 4);
  for (int i = 1; i <= 4; ++i) {
    double s = 0.0;
    for (int j = 1; j <= 4; ++j) s += bv(i, j) * u(j);
    eg(i) = s;
  }
  for (int i = 1; i <= 4; ++i) {
    double s = 0.0;
    for (int j = 1; j <= 4; ++j) s += qv(i, j) * eg(j);
    sg(i) = s;
  }
  double sb = 0.0, eb = 0.0;
  ORTHO_BENDING_STRAIN_AT_ANGLE(R, PHI, q, K, sb, eb);
  sg(3) = sg(3) + sb;
  eg(3) = eg(3) + eb;
  // Material axes. T(THETA) maps material-axis stresses to cylinder axes and
  // T(-THETA) is its inverse, so the stresses take T(-THETA); the strains
  // take T(THETA)^T, the transpose that keeps SIGL = C EPSL (the transpose
  // of T(-THETA) would flip the sign of every shear coupling of a ply laid
  // off a multiple of 90 degrees).
  PLY_ROTATION_MATRIX(-THETA, tm);
  PLY_ROTATION_MATRIX(THETA, tp);
  const rt::Mat<const double> tmv(tm.data(), 4, 4), tpv(tp.data(), 4, 4);
  for (int i = 1; i <= 4; ++i) {
    double s = 0.0, e = 0.0;
    for (int j = 1; j <= 4; ++j) {
      s += tmv(i, j) * sg(j);
      e += tpv(j, i) * eg(j);
    }
    sl(i) = s;
    el(i) = e;
  }
}

void AXSYBEND_CYLINDER(double T, double M, double K, double PHI, int MODE, int IPRINT, int& ISTAT) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  // 1. Nothing to show.
  if (MODE == 0 || cs.NLAYER == cs.NHELIX_LAYER) return;

  // 2. The load header.
  empty_lines(IPRINT, 2);
  rt::write(IPRINT, "(5X,A)", kRule);
  rt::write(IPRINT, "(5X,A,E12.6)", "Effective axial force............: ", T);
  rt::write(IPRINT, "(5X,A,E12.6)", "Torsional moment.................: ", M);
  rt::write(IPRINT, "(5X,A,E12.6)", "Curvature .......................: ", K);
  rt::write(IPRINT, "(5X,A,E12.6)", "Angular bending stress location..: ", RAD_TO_DEG_R8(PHI));
  rt::write(IPRINT, "(5X,A)", kRule);
  empty_lines(IPRINT, 1);

  // 3. The stored system for this tension and torque.
  const std::size_t ndof = static_cast<std::size_t>(std::max(AXSY_SOLUTION.NDOF, 0));
  std::vector<double> x(ndof, 0.0), fcont(static_cast<std::size_t>(std::max(cs.NLAYER, 1)), 0.0);
  AXSYRESP(T, M, x, fcont, ISTAT, IPRINT);
  if (ISTAT != 0) {
    ISTAT = -1;
    error_header(IPRINT, "AXSYBEND_CYLINDER");
    return;
  }

  // 4. The sections of the mode.
  if (MODE == 1) {
    if (!(cs.NCOMPOSITE_PIPE > 0 && plies_only())) cylinder_section(IPRINT, x, K, PHI);
    if (cs.NCOMPOSITE_PIPE > 0) composite_section(IPRINT, x, K, PHI);
  } else if (cs.NCOMPOSITE_PIPE > 0) {
    composite_section(IPRINT, x, K, PHI);
  }
  ISTAT = 0;
}

void CYLINDER_STRESS_COMPONENTS(std::span<const double> LOADS, int N, int MODE, int IPRINT, int& ISTAT) {
  // 1. Nothing to do.
  if (MODE == 0 || N < 1) return;

  // 2. The header of both modes.
  const std::string rule(55, '-');
  empty_lines(IPRINT, 3);
  rt::write(IPRINT, "(5X,A)", rule);
  rt::write(IPRINT, "(5X,A)", "--- Cylinder stress/strain components -----------------");
  rt::write(IPRINT, "(5X,A)", rule);
  empty_lines(IPRINT, 1);

  // 3. The cases in order; a load table shorter than its count is refused.
  if (LOADS.size() < 4 * static_cast<std::size_t>(N)) {
    error_header(IPRINT, "CYLINDER_STRESS_COMPONENTS");
    rt::write(IPRINT, "(5X,A,I8)", "Number of load cases beyond the load table: ", N);
    ISTAT = -1;
    return;
  }
  const rt::Mat<const double> loads(LOADS.data(), 4, LOADS.size() / 4);
  int istat = 0;
  for (int i = 1; i <= N; ++i) {
    AXSYBEND_CYLINDER(loads(1, i), loads(2, i), loads(3, i), loads(4, i), MODE, IPRINT, istat);
    if (istat != 0) {
      ISTAT = -1;
      error_header(IPRINT, "CYLINDER_STRESS_COMPONENTS");
      return;
    }
  }
  // 4. Done.
  ISTAT = 0;
}
