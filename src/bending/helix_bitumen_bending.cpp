// helix_bitumen_bending.cpp - HELIX_BITUMEN_BENDING, the friction stress
// of a helix element in a bitumen layer compared with full stick and with
// the stick/slip model over a cyclic bending history (see
// helix_bitumen_bending.h).
#include "bending/helix_bitumen_bending.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <new>
#include <string_view>
#include <type_traits>
#include <vector>

#include "bending/axisymmetric_stress_cases.h"
#include "bending/helix_analysis_support.h"
#include "bending/helix_bending_stress.h"
#include "bending/helix_bitumen_stress.h"
#include "bending/helix_element_data.h"
#include "bending/helix_stress_series.h"
#include "bending/helix_stress_ts_output.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/helix_slot_error.h"
#include "crosssection/layer_kinds.h"
#include "frame/listing_lines.h"
#include "frame/plot_file.h"
#include "frame/run_control.h"
#include "frame/shared_helpers.h"
#include "frame/unit_numbers.h"
#include "numerics/array_helpers.h"
#include "numerics/pi_constants.h"
#include "runtime/runtime.h"

static_assert(
    std::is_same_v<decltype(&HELIX_BITUMEN_BENDING), void (*)(double, double, double, double, double, int, double,
                                                              double, int, int, int, int, double, double, int, int&)>,
    "HELIX_BITUMEN_BENDING must keep the signature of the main program's entry table");

namespace {

constexpr std::string_view kName = "HELIX_BITUMEN_BENDING";
constexpr int kHysteresisUnit = HYSTERESIS_PLOT_UNIT;
constexpr int kStressUnit = HELIX_STRESS_PLOT_UNIT;
constexpr int kCompareUnit = BITUMEN_COMPARISON_UNIT;

std::size_t sz(int n) { return static_cast<std::size_t>(n); }

struct Cleanup {
  ~Cleanup() {
    HELIX_STRESS_SERIES_FREE();
    rt::close(kStressUnit);
    rt::close(kCompareUnit);
    rt::close(kHysteresisUnit);
    HELIX_DELETE_STATES();
  }
};

// The load history, the stress work series and the per-position results.
struct Work {
  std::vector<double> time, k1, k2, teffs, w, fcon;
  std::vector<double> apos, krmax, sfmax, ssmax;
};

// One comparison block on unit 54: full stick W and the model's SF over
// time.
void compare_block(float degrees, int ns, const Work& w, std::span<const double> sf, std::string_view legend,
                   std::string_view model) {
  rt::write_list(kCompareUnit, degrees, " *.");
  PLOT_CONTROL_TEXT(kCompareUnit, "2 2 6");
  PLOT_CURVE_R8(kCompareUnit, ns, w.time, w.w);
  PLOT_CURVE_R8(kCompareUnit, ns, w.time, sf);
  rt::write_list(kCompareUnit, legend, degrees, " *.");
  for (std::string_view text : {std::string_view("Time "), std::string_view("Axial stress "), std::string_view("  "),
                                std::string_view("Full stick "), model})
    PLOT_LIST_TEXT(kCompareUnit, text);
}

// The analysis as the main program requested it.
struct Request {
  double TEFF, KAMP, X2, X3, PRANGE;
  int NPOS;
  double KDIR, TPER;
  int NTPER, NPER, LAYER, ISLOT;
  double BK, BC;
  int IPRINT;
};

// The section data of the analysed element.
struct Element {
  double alpha = 0.0, area = 0.0, e = 0.0;
  double r = 0.0;       // radius of the element's centre line
  double ea = 0.0;      // axial stiffness
  bool beam = false;    // the layer's elements carry beam stresses
};

// The error header and one line.
void reject(const Request& q, std::string_view line) {
  error_header(q.IPRINT, kName);
  rt::write(q.IPRINT, "(5X,A)", line);
}

// The checks of the element and the positions, and the element's data.
// False after the error lines.
bool element_checked(const Request& q, Element& el) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  if (!HELIX_ELEMENT_VALID(q.LAYER, q.ISLOT) ||
      layer_kind(cs.LAYER_TYPE(q.LAYER)).geometry != HelixGeometry::LayerAngle) {
    HELIX_ELEMENT_ERROR(kName, q.LAYER, q.ISLOT, q.IPRINT);
    HELIX_SLOT_FIX_LINES(q.LAYER, q.ISLOT, q.IPRINT, HelixElementLayers::TENDON_BEAM,
                         RUN_CONTROL.BITUMEN_DATA.ELEMENT_LINE);
    return false;
  }
  if (q.NPOS < 2 || q.NPOS > MAX_BENDING_POSITIONS) {
    HELIX_POSITIONS_ERROR(kName, q.NPOS, q.IPRINT, RUN_CONTROL.BITUMEN_DATA.POSITION_LINE);
    return false;
  }
  el.alpha = cs.LAYER_GEOMETRY(LG_LAY_ANGLE, q.LAYER);
  const double rin = cs.LAYER_GEOMETRY(LG_INNER_RADIUS, q.LAYER);
  const int ic = cs.SLOT_COMP(q.ISLOT, q.LAYER);
  const double d = cs.COMP_RECORD(HC_RADIAL_DIM, ic);
  el.area = cs.COMP_RECORD(HC_AREA, ic);
  el.e = cs.COMP_RECORD(HC_E, ic);
  el.r = (2.0 * rin + d) * 0.5;
  el.ea = el.area * el.e;
  el.beam = layer_kind(cs.LAYER_TYPE(q.LAYER)).beam_stresses;
  return true;
}

// The number of time steps NS, and the values that would make the model
// meaningless: counts of steps per period or of periods below 1 (no time
// step; each named, where a check of the series would name only the
// product), a lay angle of 0, a period not above 0, a negative stiffness
// or damping. Each value of the third line of the data group is named with
// that line. False after the error lines.
bool steps_checked(const Request& q, const Element& el, int& ns) {
  const long long steps = static_cast<long long>(q.NTPER) * static_cast<long long>(q.NPER);
  if (q.NTPER >= 1 && q.NPER >= 1 && steps > INT_MAX) {
    reject(q, "The number of time steps NTPER*NPER is too large");
    return false;
  }
  std::string_view problem, value;
  if (q.NTPER < 1) {
    problem = "The number of time steps per period NTPER is below 1";
    value = "the number of time steps per period NTPER (value 2 of the line) must be at least 1";
  } else if (q.NPER < 1) {
    problem = "The number of periods NPER is below 1";
    value = "the number of periods NPER (value 3 of the line) must be at least 1";
  } else if (std::sin(el.alpha) == 0.0) {
    reject(q, "The lay angle of the layer is 0: the bitumen model does not apply");
    HELIX_LAY_ANGLE_LINES(q.LAYER, q.IPRINT);
    return false;
  } else if (!(q.TPER > 0.0)) {
    problem = "The period T of the bending cycle is not greater than 0";
    value = "the period T (value 1 of the line) must be greater than 0";
  } else if (q.BK < 0.0) {
    problem = "The bitumen stiffness K is negative";
    value = "the bitumen stiffness K (value 4 of the line) must not be negative";
  } else if (q.BC < 0.0) {
    problem = "The bitumen damping C is negative";
    value = "the bitumen damping C (value 5 of the line) must not be negative";
  }
  if (problem.empty()) {
    ns = static_cast<int>(steps);
    return true;
  }
  reject(q, problem);
  const int line = RUN_CONTROL.BITUMEN_DATA.PERIOD_LINE;
  if (line > 0) {
    MAIN_INPUT_LINE_LINES(q.IPRINT, line);
    rt::write(q.IPRINT, "(5X,A)", "Value not accepted: " + std::string(value));
  }
  return false;
}

// The work storage, the series and the re-solved states: record 1 the
// reference, records 2 .. NS + 1 the steps, all at TEFF. False after FAIL.
bool prepare_history(const Request& q, int ns, Work& w, const HelixAnalysisFailure& fail) {
  int istat = 0;
  try {
    for (std::vector<double>* v : {&w.time, &w.k1, &w.k2, &w.teffs, &w.w, &w.fcon}) v->assign(sz(std::max(ns, 0)), 0.0);
    for (std::vector<double>* v : {&w.apos, &w.krmax, &w.sfmax, &w.ssmax}) v->assign(sz(q.NPOS), 0.0);
  } catch (const std::bad_alloc&) {
    reject(q, "The work storage of the analysis cannot be allocated");
    fail(true);
    return false;
  }
  HELIX_STRESS_SERIES_ALLOCATE(ns, istat);
  if (istat != 0) {
    fail();
    return false;
  }
  for (double& t : w.teffs) t = q.TEFF;
  HELIX_STORE_STATES(kName, q.TEFF, ns, w.teffs, q.IPRINT, istat);
  if (istat != 0) {
    fail(istat == -2);
    return false;
  }
  return true;
}

// The load history: NPER periods of a sine bending cycle of the curvature
// amplitude in the curvature direction, NTPER steps DT apart per period.
void load_history(const Request& q, int ns, double dt, Work& w) {
  const double omega = TWO_PI_R4 / q.TPER;
  const double a1 = q.KAMP * std::cos(q.KDIR), a2 = q.KAMP * std::sin(q.KDIR);
  for (int i = 1; i <= ns; ++i) {
    const double t = static_cast<double>(i - 1) * dt;
    w.time[sz(i - 1)] = t;
    w.k1[sz(i - 1)] = std::sin(omega * t) * a1;
    w.k2[sz(i - 1)] = std::sin(omega * t) * a2;
  }
}

// The three plot files and the hysteresis header. False after the open
// error lines.
bool open_plots(const Request& q) {
  if (!HELIX_OPEN_OUTPUT(kName, kHysteresisUnit, "bitumen_hysteresis.plo", q.IPRINT)) return false;
  if (!HELIX_OPEN_OUTPUT(kName, kStressUnit, "bitumen_bending_stress.plo", q.IPRINT)) return false;
  if (!HELIX_OPEN_OUTPUT(kName, kCompareUnit, "bitumen_bending_stress2.plo", q.IPRINT)) return false;
  PLOT_LIST_TEXT(kHysteresisUnit, "helix_hysteresis");
  PLOT_CONTROL_NUMBERS(kHysteresisUnit, q.NPOS, q.NPOS + 4);
  return true;
}

// Position J at angle PHI: the stresses of the bitumen model, its
// hysteresis curve and tables, then full stick and the stick/slip model
// (curvature method, friction of the reference state) each compared with
// it; the largest curvature and friction stresses of the position. False
// after FAIL.
bool position_history(const Request& q, const Element& el, int ns, double dt, int j, double phi, Work& w,
                      const HelixAnalysisFailure& fail) {
  HelixStressSeries& h = HELIX_STRESS_SERIES;
  const std::span<double> sax = h.SAX.span(), sba = h.SBA.span(), fric = h.FRIC.span();
  const std::span<double> sb = h.SB.span(), sf = h.SF.span(), kr = h.KR.span(), kdir = h.KDIR.span();
  int istat = 0;
  HELIX_ASTRESS(ns, q.X3, q.LAYER, q.ISLOT, CaseFriction::REFERENCE, sax, sba, fric, w.fcon, HELIX_RESPONSE_UNIT,
                q.IPRINT, istat);
  if (istat == 0)
    HELIX_BITUMEN_BSTRESS(ns, w.k1, w.k2, q.X2, q.X3, phi, q.LAYER, q.ISLOT, dt, q.BK, q.BC, sb, sf, kr, kdir,
                          q.IPRINT, istat);
  if (istat != 0) {
    fail();
    return false;
  }
  for (int i = 1; i <= ns; ++i)
    w.w[sz(i - 1)] = el.beam ? h.SAX(i) + h.SBA(i) + h.SB(i) + h.SF(i) : h.SAX(i) + h.SF(i);
  const auto range_error = [&] {
    HELIX_RANGE_ERROR(kName, phi, q.IPRINT);
    const BitumenBendingValues& v = RUN_CONTROL.BITUMEN_DATA;
    HELIX_ANALYSIS_INPUTS(q.IPRINT, {v.ELEMENT_LINE, v.POSITION_LINE, v.PERIOD_LINE});
    fail(true);
    return false;
  };
  if (!HELIX_SERIES_REAL4_RANGE(ns) || !REAL4_RANGE(w.w)) return range_error();
  PLOT_CURVE_R8(kHysteresisUnit, ns, kr, w.w);
  HELIX_ANALYSIS_POSITION_BLOCK(q.IPRINT, q.X2, q.X3, phi);
  HELIX_STRESS_TS_OUTPUT(ns, kStressUnit, j, phi, j, w.k1, w.k2, w.time, w.teffs, q.IPRINT, 0);

  // Full stick.
  for (int i = 1; i <= ns; ++i) {
    double direction = 0.0, k = 0.0, phirel = 0.0;
    CURVATURE_RESULTANT(w.k1[sz(i - 1)], w.k2[sz(i - 1)], phi, direction, k, phirel);
    HELIX_FRICTION_STRESS(k, el.r, el.alpha, phirel, el.e, w.w[sz(i - 1)]);
  }
  if (!REAL4_RANGE(w.w)) return range_error();
  const float degrees = static_cast<float>(RAD_TO_DEG_R8(phi));
  compare_block(degrees, ns, w, sf, "Bitumen model, helix position :", "Bitumen model ");
  ARRAY_MAX_R8(kr, ns, w.krmax[sz(j - 1)]);
  ARRAY_MAX_R8(sf, ns, w.sfmax[sz(j - 1)]);
  ARRAY_MAX_R8(w.w, ns, w.ssmax[sz(j - 1)]);
  w.apos[sz(j - 1)] = phi;

  // Stick/slip model, curvature method, friction of the reference state.
  HELIX_BSTRESS(ns, w.k1, w.k2, q.X2, q.X3, phi, q.LAYER, q.ISLOT, 1, fric, sb, sf, kr, kdir, q.IPRINT, istat);
  if (istat != 0) {
    fail();
    return false;
  }
  if (!REAL4_RANGE(sf.first(sz(ns)))) return range_error();
  compare_block(degrees, ns, w, sf, "Stick/slip model, helix position :", "Stick/slip model ");
  return true;
}

// The summary, to the listing and to standard output: the model's values,
// then by position the largest full-stick and model friction stresses.
void print_summary(const Request& q, const Element& el, double dt, const Work& w) {
  for (const int unit : {q.IPRINT, static_cast<int>(rt::STDOUT_UNIT)}) {
    rt::write(unit, "(//5X,A,I3/5X,A,I3)", "helix layer no........................: ", q.LAYER,
              "helix component no....................: ", q.ISLOT);
    rt::write(unit, "(//5X,A,E14.6/5X,A,E14.6/5X,A,E14.6/5X,A,E14.6)", "C ....................................: ", q.BC,
              "K ....................................: ", q.BK, "Curv - Curvature amplitude............: ", w.krmax[0],
              "T - Period............................: ", q.TPER);
    rt::write(unit, "(5X,A,I5)", "NTPER - No of time steps per period...: ", q.NTPER);
    rt::write(unit, "(5X,A,E14.6/5X,A,E14.6/5X,A,E14.6/5X,A,E14.6/5X,A,E14.6/5X,A,E14.6/)",
              "DT - Time step .......................: ", dt, "EA - Axial stiffness .................: ", el.ea,
              "R - Helix element radius..............: ", el.r,
              "Alay - Helix lay angle ...............: ", RAD_TO_DEG_R8(el.alpha),
              "C/T........... .......................: ", q.BC / q.TPER,
              "(C/T)*(R**2/EA).......................: ", q.BC * el.r * el.r / q.TPER / el.ea);
    rt::write(unit, "(3X,4(2X,A12))", "APOS      ", "SSMAX      ", "SFMAX     ", "SFMAX/SSMAX");
    rt::write_list(unit, " ");
  }
  for (int j = 1; j <= q.NPOS; ++j) {
    const std::size_t k = sz(j - 1);
    const double ratio = w.ssmax[k] > 0.0 ? w.sfmax[k] / w.ssmax[k] : 0.0;
    for (const int unit : {q.IPRINT, static_cast<int>(rt::STDOUT_UNIT)})
      rt::write(unit, "(3X,4(2X,E12.6))", RAD_TO_DEG_R8(w.apos[k]), w.ssmax[k], w.sfmax[k], ratio);
  }
}

}  // namespace

void HELIX_BITUMEN_BENDING(double TEFF, double KAMP, double X2, double X3, double PRANGE, int NPOS, double KDIR,
                           double TPER, int NTPER, int NPER, int LAYER, int ISLOT, double BK, double BC, int IPRINT,
                           int& ISTAT) {
  const Request q{TEFF, KAMP, X2, X3, PRANGE, NPOS, KDIR, TPER, NTPER, NPER, LAYER, ISLOT, BK, BC, IPRINT};
  const Cleanup cleanup;
  const HelixAnalysisFailure fail{kName, IPRINT, ISTAT};

  HELIX_ANALYSIS_BANNER(IPRINT, "--  Helix Element Bitumen Bending Performance Analysis  --", 58);
  Element el;
  int ns = 0;
  if (!element_checked(q, el) || !steps_checked(q, el, ns)) return fail(true);
  Work w;
  if (!prepare_history(q, ns, w, fail)) return;
  HELIX_ANALYSIS_ELEMENT_BLOCK(IPRINT, LAYER, ISLOT, el.alpha);

  const double dt = TPER / static_cast<double>(NTPER);
  load_history(q, ns, dt, w);
  const double dphi = PRANGE / static_cast<double>(NPOS - 1);
  if (!open_plots(q)) return fail(true);
  for (int j = 1; j <= NPOS; ++j)
    if (!position_history(q, el, ns, dt, j, static_cast<double>(j - 1) * dphi, w, fail)) return;
  HELIX_HYSTERESIS_TRAILER(kHysteresisUnit, NPOS, dphi);
  print_summary(q, el, dt, w);

  // Done; the clean-up closes the files and frees the series.
  ISTAT = 0;
}
