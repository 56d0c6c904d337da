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

// The error header of a failed step and its line, if any.
void stress_error(int iprint, std::string_view line = {}) {
  error_header(iprint, kRoutine);
  if (!line.empty()) rt::write(iprint, "(5X,A)", line);
}

constexpr std::string_view kNotFinite = "Helix stress is not a finite number";

// A stress of the grid that is no finite number, and the inputs it comes
// from.
void not_finite_error(int iprint) {
  stress_error(iprint, kNotFinite);
  TABULATION_INPUTS(iprint, "The stress comes from:");
}

// The checks of the layer, the slot and the extents of the caller's
// arrays. False after the error lines.
bool arguments_accepted(int LAYER, int ISLOT, int NK, int NPOS, std::span<const double> CK,
                        std::span<const double> SAXMAX_, std::span<const double> SFPOS_,
                        std::span<const double> PHIPOS_, std::span<const double> SVMMAX_,
                        std::span<const double> UTIL_, int IPRINT) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  if (LAYER < 1 || LAYER > cs.NLAYER) {
    data_error(IPRINT, {{"Layer number................: ", LAYER}, {"Total number of layers......: ", cs.NLAYER}});
    return false;
  }
  const int type = cs.LAYER_TYPE(LAYER);
  if (!layer_kind(type).helix_entries) {
    data_error(IPRINT, {{"Layer number type...........: ", type}});
    return false;
  }
  if (ISLOT < 1 || ISLOT > cs.LAYER_NSLOT(LAYER) || !HELIX_ELEMENT_VALID(LAYER, ISLOT)) {
    data_error(IPRINT, {{"Layer number........................: ", LAYER},
                        {"Helix component number..............: ", ISLOT},
                        {"Number of helix components in layer.: ", cs.LAYER_NSLOT(LAYER)}});
    return false;
  }
  const std::size_t nk = sz(NK), npos = sz(NPOS);
  if (NK < 1 || NPOS < 1 || CK.size() < nk || SAXMAX_.size() < nk || SVMMAX_.size() < nk || UTIL_.size() < nk ||
      SFPOS_.size() < npos || PHIPOS_.size() < npos) {
    error_header(IPRINT, kRoutine);
    return false;
  }
  return true;
}

// The element: its section data and, for a closed pipe, the pipe's
// dimensions and pressures.
struct Element {
  double alpha = 0.0, rin = 0.0, d = 0.0, a = 0.0, e = 0.0;
  double r = 0.0;  // radius of the centre line
  int ic = 0;      // component
  double dout = 0.0, wt = 0.0, pin = 0.0, pout = 0.0;
};

// The element's data; ITUBE 1 for a closed pipe (the pipe's values taken),
// otherwise 0 and its von Mises stresses 0. ICURVE the component's capacity
// curve flag. False after the error lines when the capacity curve it names
// is not available.
bool element_setup(int LAYER, int ISLOT, int NK, Element& el, int& ITUBE, int& ICURVE, const rt::Vec<double>& svmmax,
                   int IPRINT) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  HELIX_ELEMENT_PROPERTIES(LAYER, ISLOT, el.alpha, el.rin, el.d, el.a, el.e);
  el.r = (2.0 * el.rin + el.d) * 0.5;
  el.ic = cs.SLOT_COMP(ISLOT, LAYER);
  ITUBE = component_kind(cs.COMP_TYPE(el.ic)).closed_pipe ? 1 : 0;
  if (ITUBE == 1) {
    el.dout = cs.COMP_RECORD(HC_OUTER_DIAMETER, el.ic);
    el.wt = cs.COMP_RECORD(HC_WALL_THICKNESS, el.ic);
    el.pin = cs.COMP_RECORD(HC_PRESSURE_INNER, el.ic);
    el.pout = cs.COMP_RECORD(HC_PRESSURE_OUTER, el.ic);
  } else {
    for (int k = 1; k <= NK; ++k) svmmax(k) = 0.0;
  }
  ICURVE = cs.COMP_CAPCURVE(el.ic);
  if (ICURVE == 1 && !curve_usable(HELIX_ELEMENT_CURVE)) {
    stress_error(IPRINT, "Capacity curve of the helix component is not available");
    return false;
  }
  return true;
}

// Work storage of a call: the re-solved state and a series per curvature
// level, allocated once before the positions.
struct Work {
  Work(std::span<const double> CK, std::size_t nk)
      : x(sz(std::max(AXSY_SOLUTION.NDOF, 1))), fcont(sz(std::max(CROSS_SECTION_MODEL.NLAYER, 1))),
        k1(CK.begin(), CK.begin() + static_cast<std::ptrdiff_t>(nk)), k2(nk, 0.0), fric(nk), sb1(nk), sb2(nk), sf(nk),
        kr(nk), kdir(nk, 0.0), stot(nk), smax(nk), smin(nk), seq(nk), sac(nk), sbc(nk), kc(nk), nf(nk), rec(nk) {
    name.reserve(128);  // record names are built here without allocating
  }
  std::vector<double> x, fcont;
  std::vector<double> k1, k2, fric, sb1, sb2, sf, kr, kdir, stot, smax, smin, seq, sac, sbc, kc, nf, rec;
  std::string label = std::string(80, ' ');
  std::string name;
};

// The axisymmetric response of the element at tension T: the stored system
// re-solved, the axial and bending stress SA, SB, the axial force AXF, the
// available friction FRIC and the slip onset curvature KSLIP. False after
// the error lines.
bool axisymmetric_response(double T, int LAYER, int ISLOT, const Element& el, Work& w, double& AXF, double& SA,
                           double& SB, double& FRIC, double& KSLIP, int IPRINT) {
  const AxsySolution& s = AXSY_SOLUTION;
  const int entry = CROSS_SECTION_MODEL.LAYER_FIRST_ENTRY(LAYER) + ISLOT - 1;
  int istat = 0;
  AXSYRESP(T, 0.0, w.x, w.fcont, istat, IPRINT);
  if (istat != 0 || entry < 1 || sz(entry) > s.KHEL.cols()) {
    stress_error(IPRINT);
    return false;
  }
  std::array<double, 3> u{};
  gather_layer_unknowns(w.x, LAYER, 3, u);
  HELIX_AXIAL_RESPONSE(u, el.r, el.alpha, el.e, 1.0, SA, SB);
  std::array<double, 3> c{};
  MATRIX_PRODUCT_R8(std::span<const double>(&s.KHEL(1, entry), 9), u, c, 3, 3, 1);
  AXF = c[1] / std::cos(el.alpha);

  double fin = 0.0, fout = 0.0;
  HELIX_CONTACT_FORCE(LAYER, ISLOT, w.fcont, w.x, FRIC, fin, fout);
  KSLIP = CRITICAL_SLIP_CURVATURE(el.alpha, FRIC, el.e * el.a);
  if (!std::isfinite(SA) || !std::isfinite(SB) || !std::isfinite(AXF) || !std::isfinite(FRIC)) {
    not_finite_error(IPRINT);
    return false;
  }
  return true;
}

// The total axial stress at the hot spots of the component (a component
// without hot spots taken at its centre) into the envelope SMAX, SMIN over
// the positions so far. False after the error lines.
bool hotspot_envelope(const Element& el, int p, double SA, double SB, Work& w, int IPRINT) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const int nh = cs.COMP_NHOTSPOT(el.ic);
  const int nspot = std::max(nh, 1);
  const std::size_t nk = w.stot.size();
  for (int h = 1; h <= nspot; ++h) {
    const double x2 = nh >= 1 ? cs.HOTSPOT_X2(h, el.ic) : 0.0;
    const double x3 = nh >= 1 ? cs.HOTSPOT_X3(h, el.ic) : 0.0;
    for (std::size_t k = 0; k < nk; ++k) w.stot[k] = SA + w.sf[k] + x2 * w.sb1[k] + x3 * (w.sb2[k] + SB);
    if (!all_finite(w.stot)) {
      not_finite_error(IPRINT);
      return false;
    }
    if (p == 1 && h == 1) {
      std::copy(w.stot.begin(), w.stot.end(), w.smax.begin());
      std::copy(w.stot.begin(), w.stot.end(), w.smin.begin());
    } else {
      for (std::size_t k = 0; k < nk; ++k) {
        w.smax[k] = std::max(w.smax[k], w.stot[k]);
        w.smin[k] = std::min(w.smin[k], w.stot[k]);
      }
    }
  }
  return true;
}

// The von Mises stress of a closed pipe (its largest over the positions so
// far into SVMMAX) and the utilisation from the capacity curve, at position
// P. False after the error lines when either is not finite.
bool pipe_and_curve_stresses(const Element& el, int p, int NK, int ITUBE, int ICURVE, double SA, double SB, Work& w,
                             const rt::Vec<double>& svmmax, std::span<double> UTIL_, int IPRINT) {
  const std::size_t nk = sz(NK);
  if (ITUBE == 1) {
    TUBE_HELIX_STRESS_SERIES(NK, 1.0, 1.0, w.sbc, w.sac, w.sf, w.sb1, w.sb2, el.dout, el.wt, el.pin, el.pout, w.seq);
    for (int k = 1; k <= NK; ++k)
      if (p == 1 || w.seq[sz(k - 1)] > svmmax(k)) svmmax(k) = w.seq[sz(k - 1)];
  }
  if (ICURVE == 1) {
    for (std::size_t k = 0; k < nk; ++k) {
      const double g1 = w.sb1[k] / el.e, g2 = (w.sb2[k] + SB) / el.e;
      w.kc[k] = std::sqrt(g1 * g1 + g2 * g2);
      w.nf[k] = (SA + w.sf[k]) * el.a;
    }
    HE_CAPACITY_UTILISATION(w.kc, w.nf, NK, UTIL_);
  }
  if ((ITUBE == 1 && !all_finite(w.seq)) || (ICURVE == 1 && !all_finite(std::span<const double>(UTIL_.data(), nk)))) {
    not_finite_error(IPRINT);
    return false;
  }
  return true;
}

// The records of position P in the result database: axial stress, the two
// bending stresses and (with a capacity curve) the utilisation. False after
// the error header when an append failed.
bool append_position_records(int LAYER, int ISLOT, int p, int NK, int ICURVE, double SA, double SB, Work& w,
                             std::span<const double> UTIL_, int IPRINT) {
  const std::size_t nk = sz(NK);
  HELIX_ITEM_LABEL(LAYER, ISLOT, STRESS_TABULATION_STATE.TENSION_INDEX, p, w.label);
  const std::string_view base = rt::trim(w.label);
  const auto named = [&](std::string_view suffix) -> std::string_view {
    w.name.assign(base);
    w.name.append(suffix);
    return w.name;
  };
  int ios = 0;
  for (std::size_t k = 0; k < nk; ++k) w.rec[k] = SA + w.sf[k];
  APPEND_RESULT_RECORD(w.rec, NK, named("_sa"), IPRINT, ios);
  if (ios == 0) APPEND_RESULT_RECORD(w.sb1, NK, named("_sb2"), IPRINT, ios);
  if (ios == 0) {
    for (std::size_t k = 0; k < nk; ++k) w.rec[k] = SB + w.sb2[k];
    APPEND_RESULT_RECORD(w.rec, NK, named("_sb3"), IPRINT, ios);
  }
  if (ios == 0 && ICURVE == 1) APPEND_RESULT_RECORD(UTIL_, NK, named("_utf"), IPRINT, ios);
  if (ios == 0) return true;
  stress_error(IPRINT);
  return false;
}

}  // namespace

void HELIX_STRESS(int LAYER, int ISLOT, double T, std::span<const double> CK, int NK, int NPOS,
                  std::span<double> SAXMAX_, std::span<double> SFPOS_, std::span<double> PHIPOS_, int& ITUBE,
                  std::span<double> SVMMAX_, double& AXF, double& SA, double& SB, double& FRIC, double& KSLIP,
                  int& ICURVE, std::span<double> UTIL_, int IPRINT, int& ISTAT) {
  ISTAT = -1;
  if (!arguments_accepted(LAYER, ISLOT, NK, NPOS, CK, SAXMAX_, SFPOS_, PHIPOS_, SVMMAX_, UTIL_, IPRINT)) return;
  const std::size_t nk = sz(NK);
  const rt::Vec<double> saxmax(SAXMAX_), sfpos(SFPOS_), phipos(PHIPOS_), svmmax(SVMMAX_);
  Element el;
  if (!element_setup(LAYER, ISLOT, NK, el, ITUBE, ICURVE, svmmax, IPRINT)) return;
  Work w(CK, nk);
  if (!axisymmetric_response(T, LAYER, ISLOT, el, w, AXF, SA, SB, FRIC, KSLIP, IPRINT)) return;

  // The positions over one turn; the axisymmetric stresses and friction
  // are the same at every position.
  std::fill(w.fric.begin(), w.fric.end(), FRIC);
  std::fill(w.sac.begin(), w.sac.end(), SA);
  std::fill(w.sbc.begin(), w.sbc.end(), SB);
  const double dphi = NPOS > 1 ? TWO_PI_R4 / static_cast<double>(NPOS - 1) : 0.0;
  for (int p = 1; p <= NPOS; ++p) {
    double phi = static_cast<double>(p - 1) * dphi;
    int istat = 0;
    HELIX_BSTRESS_BSC1(NK, w.k1, w.k2, 1.0, 1.0, phi, LAYER, ISLOT, 1, w.fric, w.sb1, w.sb2, w.sf, w.kr, w.kdir, IPRINT,
                       istat);
    if (istat != 0) return stress_error(IPRINT);
    if (!hotspot_envelope(el, p, SA, SB, w, IPRINT)) return;
    sfpos(p) = w.sf[nk - 1];
    phipos(p) = phi;
    if (!pipe_and_curve_stresses(el, p, NK, ITUBE, ICURVE, SA, SB, w, svmmax, UTIL_, IPRINT)) return;
    if (RUN_CONTROL.RESULT_DATABASE == Switch::ON &&
        !append_position_records(LAYER, ISLOT, p, NK, ICURVE, SA, SB, w, UTIL_, IPRINT))
      return;
  }

  // The largest absolute axial stress per curvature level.
  for (int k = 1; k <= NK; ++k) saxmax(k) = std::max(std::fabs(w.smax[sz(k - 1)]), std::fabs(w.smin[sz(k - 1)]));
  ISTAT = 0;
}
