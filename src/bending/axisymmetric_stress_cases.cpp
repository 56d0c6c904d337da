// axisymmetric_stress_cases.cpp - axisymmetric stresses of a helix element
// or a cylinder layer per load case, from stored solutions or from the
// tabulated response (see axisymmetric_stress_cases.h).
#include "bending/axisymmetric_stress_cases.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <new>
#include <vector>

#include "bending/helix_element_data.h"
#include "crosssection/axsy_response_table.h"
#include "crosssection/axsy_solution.h"
#include "crosssection/axsy_store.h"
#include "crosssection/axsy_unknowns.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/helix_contact_force.h"
#include "crosssection/layer_kinds.h"
#include "crosssection/layer_stress_kernels.h"
#include "frame/listing_lines.h"
#include "numerics/interpolation.h"
#include "numerics/matrix_helpers.h"
#include "numerics/pi_constants.h"
#include "runtime/runtime.h"

namespace {

void put(std::span<double> v, int i, double x) { v[static_cast<std::size_t>(i - 1)] = x; }

// The work vectors: one record of the stored solutions file, the interface
// contact forces FC followed by the solution vector X. One instance serves
// every call; each call sizes it for the stored system, which allocates
// only when the system has grown, so that a caller that hands over a
// series in blocks of cases allocates nothing per block.
struct SolutionRecord {
  std::vector<double> record;
  std::span<double> fc, x;
};

SolutionRecord& solution_record() {
  static SolutionRecord w;
  return w;
}

// Sizes the work vectors for the stored system; false when the memory
// cannot be had.
bool allocate(SolutionRecord& w) {
  const auto nc = static_cast<std::size_t>(std::max(CROSS_SECTION_MODEL.NLAYER - 1, 1));
  const auto n = static_cast<std::size_t>(std::max(AXSY_SOLUTION.NDOF, 0));
  try {
    w.record.assign(nc + n, 0.0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  w.fc = std::span<double>(w.record).first(nc);
  w.x = std::span<double>(w.record).subspan(nc);
  return true;
}

// Reads record REC of the response file: the contact forces, then the
// solution vector. False when the record cannot be read.
bool read_solution(int unit, int rec, SolutionRecord& w) {
  return rt::read_record(unit, rec, std::span<double>(w.record)) == 0;
}

// The first COUNT unknowns of layer L, when the solution vector has them.
bool layer_unknowns(int L, int count, const SolutionRecord& w, std::span<double> u) {
  if (!layer_unknowns_available(w.x, L, count)) return false;
  gather_layer_unknowns(w.x, L, count, u);
  return true;
}

void read_error(const char* name, int IPRINT) {
  error_header(IPRINT, name);
  rt::write(IPRINT, "(/5X,A/)", "Error reading Axi-symmetric solution from file");
}

}  // namespace

void HELIX_ASTRESS(int N, double D, int LAYER, int ISLOT, int IFMODE, std::span<double> SAX, std::span<double> SBA,
                   std::span<double> FRIC, std::span<double> FCON, int IUNIT, int IPRINT, int& ISTAT) {
  constexpr const char* name = "HELIX_ASTRESS";
  // 1. Checks.
  if (!helix_cases_accepted(name, HELIX_ELEMENT_VALID(LAYER, ISLOT), LAYER, ISLOT, N, IPRINT, ISTAT)) return;
  AXSY_STORE_REQUIRE(name, IPRINT, ISTAT);
  if (ISTAT != 0) return;
  const auto n = static_cast<std::size_t>(N);
  rt::check_extent("HELIX_ASTRESS SAX", SAX.size(), n);
  rt::check_extent("HELIX_ASTRESS SBA", SBA.size(), n);
  rt::check_extent("HELIX_ASTRESS FRIC", FRIC.size(), n);
  rt::check_extent("HELIX_ASTRESS FCON", FCON.size(), n);
  (void)n;

  // 2. Element data and work vectors.
  double alpha = 0.0, rin = 0.0, d = 0.0, a = 0.0, e = 0.0;
  HELIX_ELEMENT_PROPERTIES(LAYER, ISLOT, alpha, rin, d, a, e);
  const double r = (2.0 * rin + d) * 0.5;
  SolutionRecord& w = solution_record();
  if (!allocate(w)) {
    read_error(name, IPRINT);
    ISTAT = -1;
    return;
  }
  double fric0 = 0.0, fin = 0.0, fout = 0.0;

  // 3. Friction of the reference solution.
  if (IFMODE == CaseFriction::REFERENCE) {
    if (!read_solution(IUNIT, 1, w)) {
      read_error(name, IPRINT);
      ISTAT = -1;
      return;
    }
    HELIX_CONTACT_FORCE(LAYER, ISLOT, w.fc, w.x, fric0, fin, fout);
  }

  // 4. One record per case.
  std::array<double, 3> u{};
  for (int h = 1; h <= N; ++h) {
    if (!read_solution(IUNIT, h + 1, w) || !layer_unknowns(LAYER, 3, w, u)) {
      read_error(name, IPRINT);
      ISTAT = -1;
      return;
    }
    double sax = 0.0, sba = 0.0;
    HELIX_AXIAL_RESPONSE(u, r, alpha, e, D, sax, sba);
    if (IFMODE == CaseFriction::OWN) HELIX_CONTACT_FORCE(LAYER, ISLOT, w.fc, w.x, fric0, fin, fout);
    const double fcon = fin + fout;
    if (!std::isfinite(sax) || !std::isfinite(sba) || !std::isfinite(fric0) || !std::isfinite(fcon)) {
      read_error(name, IPRINT);
      ISTAT = -1;
      return;
    }
    put(SAX, h, sax);
    put(SBA, h, sba);
    put(FRIC, h, fric0);
    put(FCON, h, fcon);
  }
  // 5. Done.
  ISTAT = 0;
}

void HELIX_TAB_ASTRESS(int N, double D, int IFMODE, double T0, std::span<const double> T, std::span<double> SAX,
                       std::span<double> SBA, std::span<double> FRIC, int IPRINT, int& ISTAT) {
  constexpr const char* name = "HELIX_TAB_ASTRESS";
  if (N < 1) {
    HELIX_LOAD_CASE_ERROR(name, N, IPRINT);
    ISTAT = -1;
    return;
  }
  // A table of one level serves every tension with that level's values.
  const AxsyResponseTable& tab = AXSY_RESPONSE_TABLE;
  const int nt = tab.NLEVEL;
  const auto level_count = static_cast<std::size_t>(std::max(nt, 0));
  if (nt < 1 || tab.TENSION.size() != level_count || tab.FRICTION.size() != level_count ||
      tab.AXIAL_STRESS.size() != level_count || tab.BENDING_STRESS.size() != level_count) {
    error_header(IPRINT, name);
    rt::write(IPRINT, "(/5X,A)", "No axi-symmetric response table is available");
    ISTAT = -1;
    return;
  }
  const auto n = static_cast<std::size_t>(N);
  rt::check_extent("HELIX_TAB_ASTRESS T", T.size(), n);
  rt::check_extent("HELIX_TAB_ASTRESS SAX", SAX.size(), n);
  rt::check_extent("HELIX_TAB_ASTRESS SBA", SBA.size(), n);
  rt::check_extent("HELIX_TAB_ASTRESS FRIC", FRIC.size(), n);
  (void)n;
  const std::span<const double> tension = tab.TENSION.span();

  // 1. Stresses at each case's tension.
  for (int i = 1; i <= N; ++i) {
    const double t = T[static_cast<std::size_t>(i - 1)];
    double sax = 0.0, sba = 0.0;
    TABLE_INTERPOLATE_R8(tension, tab.AXIAL_STRESS.span(), nt, t, sax);
    TABLE_INTERPOLATE_R8(tension, tab.BENDING_STRESS.span(), nt, t, sba);
    put(SAX, i, sax);
    put(SBA, i, sba);
  }
  // 2. The bending stress at distance D.
  for (int i = 1; i <= N; ++i) put(SBA, i, D * SBA[static_cast<std::size_t>(i - 1)]);
  // 3. Friction.
  if (IFMODE == CaseFriction::REFERENCE) {
    double f0 = 0.0;
    TABLE_INTERPOLATE_R8(tension, tab.FRICTION.span(), nt, T0, f0);
    for (int i = 1; i <= N; ++i) put(FRIC, i, f0);
  } else if (IFMODE == CaseFriction::NONE) {
    for (int i = 1; i <= N; ++i) put(FRIC, i, 0.0);
  } else {
    for (int i = 1; i <= N; ++i) {
      double f = 0.0;
      TABLE_INTERPOLATE_R8(tension, tab.FRICTION.span(), nt, T[static_cast<std::size_t>(i - 1)], f);
      put(FRIC, i, f);
    }
  }
  // 4. Done.
  ISTAT = 0;
}

void CYLINDER_ASTRESS(int N, int LAYER, std::span<double> SAX, int IUNIT, int IPRINT, int& ISTAT) {
  constexpr const char* name = "CYLINDER_ASTRESS";
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  // 1. Checks.
  const LayerKindRow& kind = LAYER >= 1 && LAYER <= cs.NLAYER && LAYER <= MAX_LAYERS ? layer_kind(cs.LAYER_TYPE(LAYER))
                                                                                      : layer_kind(LayerKind::None);
  if (!kind.isotropic) {
    error_header(IPRINT, name);
    rt::write(IPRINT, "(/5X,A//5X,A,I8)", "Impossible cylinder layer specification ", "Layer number.............: ",
              LAYER);
    ISTAT = -1;
    return;
  }
  if (N < 1) {
    read_error(name, IPRINT);
    ISTAT = -1;
    return;
  }
  AXSY_STORE_REQUIRE(name, IPRINT, ISTAT);
  if (ISTAT != 0) return;
  rt::check_extent("CYLINDER_ASTRESS SAX", SAX.size(), static_cast<std::size_t>(N));

  // 2. Layer data: radii, material, its matrix and dof map.
  const AxsySolution& s = AXSY_SOLUTION;
  const double ri = cs.CYLINDER_DATA(CY_INNER_RADIUS, LAYER), ro = cs.CYLINDER_DATA(CY_OUTER_RADIUS, LAYER);
  const double e = cs.CYLINDER_DATA(CY_E, LAYER), pnu = cs.CYLINDER_DATA(CY_POISSON, LAYER);
  const double ac = (ro * ro - ri * ri) * PI_R4;
  const int nunk = s.NLDOF(LAYER);
  if (nunk < 3 || nunk > 4) {
    read_error(name, IPRINT);
    ISTAT = -1;
    return;
  }
  std::array<double, 16> k{};
  for (int v = 1; v <= nunk * nunk; ++v) k[static_cast<std::size_t>(v - 1)] = s.KLAY(v, LAYER);
  SolutionRecord& w = solution_record();
  if (!allocate(w)) {
    read_error(name, IPRINT);
    ISTAT = -1;
    return;
  }

  // 3. One record per case.
  std::array<double, 4> u{}, f{}, sig{}, eps{};
  const auto nu = static_cast<std::size_t>(nunk);
  for (int c = 1; c <= N; ++c) {
    if (!read_solution(IUNIT, c + 1, w) || !layer_unknowns(LAYER, nunk, w, u)) {
      read_error(name, IPRINT);
      ISTAT = -1;
      return;
    }
    double sax = 0.0;
    if (kind.axial_force_stress) {
      MATRIX_PRODUCT_R8(std::span<const double>(k.data(), nu * nu), std::span<const double>(u.data(), nu),
                        std::span<double>(f.data(), nu), nunk, nunk, 1);
      sax = f[static_cast<std::size_t>(AXSY_LOCAL_UNKNOWNS(LAYER).axial() - 1)] / ac;
    } else if (nunk == 3) {
      THIN_CYLINDER_STRESS(ri, ro, e, pnu, std::span<const double>(u.data(), 3), std::span<double>(sig.data(), 3),
                           std::span<double>(eps.data(), 3));
      sax = sig[1];
    } else {
      THICK_CYLINDER_STRESS(ri, ro, ro, e, pnu, u, sig, eps);
      sax = sig[2];
    }
    if (!std::isfinite(sax)) {
      read_error(name, IPRINT);
      ISTAT = -1;
      return;
    }
    put(SAX, c, sax);
  }
  // 4. Done.
  ISTAT = 0;
}
