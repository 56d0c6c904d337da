// helix_stress_grid.cpp - HELIX_STRESS: one helix component at one
// tension over curvature levels, helix positions and hot spots (see
// helix_stress_grid.h).
#include "tabulation/helix_stress_grid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bending/helix_bending_stress.h"
#include "bending/helix_element_data.h"
#include "bending/layer_moment_curvature.h"
#include "bending/tube_equivalent_stress.h"
#include "crosssection/axsy_resolution.h"
#include "crosssection/axsy_solution.h"
#include "crosssection/component_kinds.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/helix_contact_force.h"
#include "crosssection/layer_kinds.h"
#include "crosssection/layer_stress_kernels.h"
#include "frame/listing_lines.h"
#include "frame/run_control.h"
#include "numerics/array_helpers.h"
#include "numerics/matrix_helpers.h"
#include "numerics/pi_constants.h"
#include "runtime/runtime.h"
#include "tabulation/capacity_curves.h"
#include "tabulation/tabulation_records.h"

namespace {

constexpr std::string_view kRoutine = "HELIX_STRESS";

std::size_t sz(int n) { return static_cast<std::size_t>(std::max(n, 0)); }

// The error header, then the "Fatal data error" block of value lines.
void data_error(int iprint, std::initializer_list<std::pair<std::string_view, int>> values) {
  error_header(iprint, kRoutine);
  rt::write(iprint, "(A)", "");
  rt::write(iprint, "(5X,A)", "Fatal data error");
  rt::write(iprint, "(A)", "");
  for (const auto& [text, value] : values) rt::write(iprint, "(5X,A,I4)", text, value);
  rt::write(iprint, "(A)", "");
}

bool curve_usable(const CapacityCurves& c) {
  return c.NUSAGE >= 1 && c.NANGLE >= 1 && c.TENSION_NORMALISATION > 0.0 && c.CURVATURE_NORMALISATION > 0.0 &&
         c.POLAR_RADIUS.rows() == sz(c.NUSAGE + 1) && c.POLAR_RADIUS.cols() == sz(c.NANGLE);
}

}  // namespace

void HELIX_STRESS(int LAYER, int ISLOT, double T, std::span<const double> CK, int NK, int NPOS,
                  std::span<double> SAXMAX_, std::span<double> SFPOS_, std::span<double> PHIPOS_, int& ITUBE,
                  std::span<double> SVMMAX_, double& AXF, double& SA, double& SB, double& FRIC, double& KSLIP,
                  int& ICURVE, std::span<double> UTIL_, int IPRINT, int& ISTAT) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const AxsySolution& s = AXSY_SOLUTION;
  StressTabulationState& st = STRESS_TABULATION_STATE;
  ISTAT = -1;

  // 1. Checks.
  if (LAYER < 1 || LAYER > cs.NLAYER) {
    data_error(IPRINT, {{"Layer number................: ", LAYER}, {"Total number of layers......: ", cs.NLAYER}});
    return;
  }
  const int type = cs.LAYER_TYPE(LAYER);
  if (!layer_kind(type).helix_entries) {
    data_error(IPRINT, {{"Layer number type...........: ", type}});
    return;
  }
  if (ISLOT < 1 || ISLOT > cs.LAYER_NSLOT(LAYER) || !HELIX_ELEMENT_VALID(LAYER, ISLOT)) {
    data_error(IPRINT, {{"Layer number........................: ", LAYER},
                        {"Helix component number..............: ", ISLOT},
                        {"Number of helix components in layer.: ", cs.LAYER_NSLOT(LAYER)}});
    return;
  }
  const std::size_t nk = sz(NK), npos = sz(NPOS);
  const int entry = cs.LAYER_FIRST_ENTRY(LAYER) + ISLOT - 1;
  if (NK < 1 || NPOS < 1 || CK.size() < nk || SAXMAX_.size() < nk || SVMMAX_.size() < nk || UTIL_.size() < nk ||
      SFPOS_.size() < npos || PHIPOS_.size() < npos) {
    error_header(IPRINT, kRoutine);
    return;
  }

  // 2. Geometry.
  double alpha = 0.0, rin = 0.0, d = 0.0, a = 0.0, e = 0.0;
  HELIX_ELEMENT_PROPERTIES(LAYER, ISLOT, alpha, rin, d, a, e);
  const double r = (2.0 * rin + d) * 0.5;
  const int ic = cs.SLOT_COMP(ISLOT, LAYER);

  // 3. Pipe set-up and 4. capacity curve.
  const rt::Vec<double> saxmax(SAXMAX_), sfpos(SFPOS_), phipos(PHIPOS_), svmmax(SVMMAX_), util(UTIL_);
  ITUBE = component_kind(cs.COMP_TYPE(ic)).closed_pipe ? 1 : 0;
  double dout = 0.0, wt = 0.0, pin = 0.0, pout = 0.0;
  if (ITUBE == 1) {
    dout = cs.COMP_RECORD(HC_OUTER_DIAMETER, ic);
    wt = cs.COMP_RECORD(HC_WALL_THICKNESS, ic);
    pin = cs.COMP_RECORD(HC_PRESSURE_INNER, ic);
    pout = cs.COMP_RECORD(HC_PRESSURE_OUTER, ic);
  } else {
    for (int k = 1; k <= NK; ++k) svmmax(k) = 0.0;
  }
  ICURVE = cs.COMP_CAPCURVE(ic);
  if (ICURVE == 1 && !curve_usable(HELIX_ELEMENT_CURVE)) {
    error_header(IPRINT, kRoutine);
    rt::write(IPRINT, "(5X,A)", "Capacity curve of the helix component is not available");
    return;
  }

  // Work storage of the call.
  std::vector<double> x(sz(std::max(s.NDOF, 1))), fcont(sz(std::max(cs.NLAYER, 1)));
  std::vector<double> k1(CK.begin(), CK.begin() + static_cast<std::ptrdiff_t>(nk)), k2(nk, 0.0), fric(nk), sb1(nk),
      sb2(nk), sf(nk), kr(nk), kdir(nk, 0.0), stot(nk), smax(nk), smin(nk), seq(nk), sac(nk), sbc(nk), kc(nk), nf(nk),
      rec(nk);

  // 5. Re-solution.
  AXSYRESP(T, 0.0, x, fcont, ISTAT, IPRINT);
  if (ISTAT != 0 || entry < 1 || sz(entry) > s.KHEL.cols()) {
    error_header(IPRINT, kRoutine);
    ISTAT = -1;
    return;
  }
  std::array<double, 3> u{};
  gather_layer_unknowns(x, LAYER, 3, u);

  // 6. Axisymmetric element response.
  HELIX_AXIAL_RESPONSE(u, r, alpha, e, 1.0, SA, SB);
  std::array<double, 3> c{};
  MATRIX_PRODUCT_R8(std::span<const double>(&s.KHEL(1, entry), 9), u, c, 3, 3, 1);
  AXF = c[1] / std::cos(alpha);

  // 7. Friction and slip onset.
  double fin = 0.0, fout = 0.0;
  HELIX_CONTACT_FORCE(LAYER, ISLOT, fcont, x, FRIC, fin, fout);
  KSLIP = CRITICAL_SLIP_CURVATURE(alpha, FRIC, e * a);
  if (!std::isfinite(SA) || !std::isfinite(SB) || !std::isfinite(AXF) || !std::isfinite(FRIC)) {
    error_header(IPRINT, kRoutine);
    rt::write(IPRINT, "(5X,A)", "Helix stress is not a finite number");
    ISTAT = -1;
    return;
  }

  // 8. Path set-up.
  std::fill(fric.begin(), fric.end(), FRIC);
  std::fill(sac.begin(), sac.end(), SA);
  std::fill(sbc.begin(), sbc.end(), SB);
  const double dphi = NPOS > 1 ? TWO_PI_R4 / static_cast<double>(NPOS - 1) : 0.0;
  const int nh = cs.COMP_NHOTSPOT(ic);
  std::string label(80, ' ');
  std::string name;
  name.reserve(128);  // record names are built here without allocating

  // 9. Positions.
  for (int p = 1; p <= NPOS; ++p) {
    double phi = static_cast<double>(p - 1) * dphi;
    HELIX_BSTRESS_BSC1(NK, k1, k2, 1.0, 1.0, phi, LAYER, ISLOT, 1, fric, sb1, sb2, sf, kr, kdir, IPRINT, ISTAT);
    if (ISTAT != 0) {
      error_header(IPRINT, kRoutine);
      ISTAT = -1;
      return;
    }
    // Hot spots; a component without hot spots is taken at its centre.
    const int nspot = std::max(nh, 1);
    for (int h = 1; h <= nspot; ++h) {
      const double x2 = nh >= 1 ? cs.HOTSPOT_X2(h, ic) : 0.0;
      const double x3 = nh >= 1 ? cs.HOTSPOT_X3(h, ic) : 0.0;
      for (std::size_t k = 0; k < nk; ++k) stot[k] = SA + sf[k] + x2 * sb1[k] + x3 * (sb2[k] + SB);
      if (!all_finite(stot)) {
        error_header(IPRINT, kRoutine);
        rt::write(IPRINT, "(5X,A)", "Helix stress is not a finite number");
        ISTAT = -1;
        return;
      }
      if (p == 1 && h == 1) {
        std::copy(stot.begin(), stot.end(), smax.begin());
        std::copy(stot.begin(), stot.end(), smin.begin());
      } else {
        for (std::size_t k = 0; k < nk; ++k) {
          smax[k] = std::max(smax[k], stot[k]);
          smin[k] = std::min(smin[k], stot[k]);
        }
      }
    }
    sfpos(p) = sf[nk - 1];
    phipos(p) = phi;

    if (ITUBE == 1) {
      TUBE_HELIX_STRESS_SERIES(NK, 1.0, 1.0, sbc, sac, sf, sb1, sb2, dout, wt, pin, pout, seq);
      for (int k = 1; k <= NK; ++k)
        if (p == 1 || seq[sz(k - 1)] > svmmax(k)) svmmax(k) = seq[sz(k - 1)];
    }
    if (ICURVE == 1) {
      for (std::size_t k = 0; k < nk; ++k) {
        const double g1 = sb1[k] / e, g2 = (sb2[k] + SB) / e;
        kc[k] = std::sqrt(g1 * g1 + g2 * g2);
        nf[k] = (SA + sf[k]) * a;
      }
      HE_CAPACITY_UTILISATION(kc, nf, NK, UTIL_);
    }
    if ((ITUBE == 1 && !all_finite(seq)) || (ICURVE == 1 && !all_finite(std::span<const double>(UTIL_.data(), nk)))) {
      error_header(IPRINT, kRoutine);
      rt::write(IPRINT, "(5X,A)", "Helix stress is not a finite number");
      ISTAT = -1;
      return;
    }

    if (RUN_CONTROL.RESULT_DATABASE == 1) {
      HELIX_ITEM_LABEL(LAYER, ISLOT, st.TENSION_INDEX, p, label);
      const std::string_view base = rt::trim(label);
      const auto named = [&](std::string_view suffix) -> std::string_view {
        name.assign(base);
        name.append(suffix);
        return name;
      };
      int ios = 0;
      for (std::size_t k = 0; k < nk; ++k) rec[k] = SA + sf[k];
      APPEND_RESULT_RECORD(rec, NK, named("_sa"), IPRINT, ios);
      if (ios == 0) APPEND_RESULT_RECORD(sb1, NK, named("_sb2"), IPRINT, ios);
      if (ios == 0) {
        for (std::size_t k = 0; k < nk; ++k) rec[k] = SB + sb2[k];
        APPEND_RESULT_RECORD(rec, NK, named("_sb3"), IPRINT, ios);
      }
      if (ios == 0 && ICURVE == 1) APPEND_RESULT_RECORD(UTIL_, NK, named("_utf"), IPRINT, ios);
      if (ios != 0) {
        error_header(IPRINT, kRoutine);
        ISTAT = -1;
        return;
      }
    }
  }

  // 10. Largest absolute axial stress per level.
  for (int k = 1; k <= NK; ++k) saxmax(k) = std::max(std::fabs(smax[sz(k - 1)]), std::fabs(smin[sz(k - 1)]));
  ISTAT = 0;
}
