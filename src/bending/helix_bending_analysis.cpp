// helix_bending_analysis.cpp - HELIX_BENDING, the bending performance
// analysis of one helix element over one bending cycle at a set of
// position angles (see helix_bending_analysis.h).
#include "bending/helix_bending_analysis.h"

#include <cmath>
#include <cstddef>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "bending/axisymmetric_stress_cases.h"
#include "bending/helix_analysis_support.h"
#include "bending/helix_bending_stress.h"
#include "bending/helix_element_data.h"
#include "bending/helix_friction_history.h"
#include "bending/helix_stress_series.h"
#include "bending/helix_stress_ts_output.h"
#include "crosssection/axsy_solution.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/helix_contact_force.h"
#include "crosssection/helix_slot_error.h"
#include "crosssection/layer_kinds.h"
#include "frame/listing_lines.h"
#include "frame/plot_file.h"
#include "frame/run_control.h"
#include "frame/shared_helpers.h"
#include "frame/unit_numbers.h"
#include "numerics/angles.h"
#include "numerics/array_helpers.h"
#include "numerics/pi_constants.h"
#include "runtime/runtime.h"

static_assert(std::is_same_v<decltype(&HELIX_BENDING), void (*)(double, double, double, double, double, int, double,
                                                                int, int, int, int, double, double, int, int&)>,
              "HELIX_BENDING must keep the signature of the main program's entry table");

namespace {

constexpr std::string_view kName = "HELIX_BENDING";
constexpr int kSteps = 1000;                                       // steps of the bending cycle
constexpr int kHysteresisUnit = HYSTERESIS_PLOT_UNIT;
constexpr int kStressUnit = HELIX_STRESS_PLOT_UNIT;
constexpr int kMaxFrictionUnit = MAX_FRICTION_PLOT_UNIT;

std::size_t sz(int n) { return static_cast<std::size_t>(n); }

// Everything a call allocates or opens goes on every way out.
struct Cleanup {
  ~Cleanup() {
    HELIX_STRESS_SERIES_FREE();
    rt::close(kStressUnit);
    rt::close(kHysteresisUnit);
    rt::close(kMaxFrictionUnit);
    HELIX_DELETE_STATES();
  }
};

// The series of the bending cycle.
struct Cycle {
  std::vector<double> teffs, time, k1, k2, total, fcon, maxf;
};

// One block of local bending stresses around the circumference: one curve
// per section point, the angles in degrees (single precision) and the
// stresses in double precision. False, after the curves before it, when the
// stresses of a section point leave the single-precision range.
bool circumference_block(int unit, const double (*points)[2], int npoint, std::span<const std::string_view> legends,
                         double kamp, double alpha, double e, int ibundle, double b2, std::span<double> psi,
                         std::span<double> sb) {
  PLOT_LIST_TEXT(unit, " *.");
  PLOT_CONTROL_NUMBERS(unit, npoint, npoint + 4);
  const double dpsi = TWO_PI_R4 / static_cast<double>(kSteps - 1);
  std::vector<float> angles(sz(kSteps));
  for (int l = 1; l <= kSteps; ++l) {
    const double angle = static_cast<double>(l - 1) * dpsi;
    psi[sz(l - 1)] = angle;
    angles[sz(l - 1)] = static_cast<float>(angle * 180.0 / PI_R4);
  }
  for (int p = 0; p < npoint; ++p) {
    for (int l = 1; l <= kSteps; ++l) {
      double s = 0.0;
      HELIX_LOCAL_BSTRESS(kamp, alpha, psi[sz(l - 1)], e, points[p][0], points[p][1], s);
      if (ibundle == 1) s = s * b2 / e;
      sb[sz(l - 1)] = s;
    }
    if (!REAL4_RANGE(sb.first(sz(kSteps)))) return false;
    rt::write_list(unit, kSteps);
    rt::write_list(unit, std::span<const float>(angles));
    rt::write_list(unit, std::span<const double>(sb.first(sz(kSteps))));
  }
  for (std::string_view text : {" *.", "Helix position angle ", " Bending stress", " *."}) PLOT_LIST_TEXT(unit, text);
  for (std::string_view legend : legends) PLOT_LIST_TEXT(unit, legend);
  return true;
}

// The analysis as the main program requested it.
struct Request {
  double TEFF, KAMP, X2, X3, PRANGE;
  int NPOS;
  double KDIR;
  int LAYER, ISLOT, METHOD, IBUNDLE;
  double B1, B2;
  int IPRINT;
};

// The section data of the analysed element.
struct Element {
  double alphal = 0.0, rinl = 0.0;             // lay angle and inner radius of the layer
  double rdim = 0.0, tdim = 0.0, area = 0.0, e = 0.0;  // of the component
  bool beam = false;                           // the layer's elements carry beam stresses
};

// The inputs of the analysis's results, named after a report of results
// that its output cannot take.
void helix_bending_inputs(int iprint) {
  const HelixBendingValues& v = RUN_CONTROL.HELIX_BENDING_DATA;
  HELIX_ANALYSIS_INPUTS(iprint, {v.ELEMENT_LINE, v.POSITION_LINE});
}

// The banners and the stick/slip method of the analysis.
void print_heading(const Request& q, int ri) {
  const std::string_view title = "--  Helix Element Bending Performance Analysis  --";
  HELIX_ANALYSIS_BANNER(q.IPRINT, title, 50);
  if (ri > 0) HELIX_ANALYSIS_BANNER(ri, title, 50);
  rt::write(q.IPRINT, "(//5X,A,A/)", "Stick/slip algorithm.......: ",
            q.METHOD == StickSlip::FORCE_FORMULATION ? "Force method " : "Curvature method");
}

// The checks of the element and the positions, and the element's data.
// False after the error lines.
bool element_checked(const Request& q, Element& el) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  if (!HELIX_ELEMENT_VALID(q.LAYER, q.ISLOT)) {
    HELIX_ELEMENT_ERROR(kName, q.LAYER, q.ISLOT, q.IPRINT);
    HELIX_SLOT_FIX_LINES(q.LAYER, q.ISLOT, q.IPRINT, HelixElementLayers::TENDON_BEAM_PITCH,
                         RUN_CONTROL.HELIX_BENDING_DATA.ELEMENT_LINE);
    return false;
  }
  if (q.NPOS < 2 || q.NPOS > MAX_BENDING_POSITIONS) {
    HELIX_POSITIONS_ERROR(kName, q.NPOS, q.IPRINT, RUN_CONTROL.HELIX_BENDING_DATA.POSITION_LINE);
    return false;
  }
  el.alphal = cs.LAYER_GEOMETRY(LG_LAY_ANGLE, q.LAYER);
  el.rinl = cs.LAYER_GEOMETRY(LG_INNER_RADIUS, q.LAYER);
  if (std::sin(std::fabs(el.alphal)) == 0.0) {
    error_header(q.IPRINT, kName);
    rt::write(q.IPRINT, "(5X,A)", "The lay angle of the layer is 0: the friction stress limit is not defined");
    HELIX_LAY_ANGLE_LINES(q.LAYER, q.IPRINT);
    return false;
  }
  const int ic = cs.SLOT_COMP(q.ISLOT, q.LAYER);
  el.rdim = cs.COMP_RECORD(HC_RADIAL_DIM, ic);
  el.tdim = cs.COMP_RECORD(HC_TANGENTIAL_DIM, ic);
  el.area = cs.COMP_RECORD(HC_AREA, ic);
  el.e = cs.COMP_RECORD(HC_E, ic);
  el.beam = layer_kind(cs.LAYER_TYPE(q.LAYER)).beam_stresses;
  return true;
}

// The series of the cycle and the re-solved states: record 1 the
// reference, records 2 .. N + 1 the steps, all at TEFF. False after FAIL.
bool prepare_cycle(const Request& q, Cycle& c, const HelixAnalysisFailure& fail) {
  int istat = 0;
  try {
    for (std::vector<double>* v : {&c.teffs, &c.time, &c.k1, &c.k2, &c.total, &c.fcon}) v->assign(sz(kSteps), 0.0);
    c.maxf.assign(sz(q.NPOS), 0.0);
  } catch (const std::bad_alloc&) {
    error_header(q.IPRINT, kName);
    rt::write(q.IPRINT, "(5X,A)", "The work storage of the analysis cannot be allocated");
    fail(true);
    return false;
  }
  HELIX_STRESS_SERIES_ALLOCATE(kSteps, istat);
  if (istat != 0) {
    fail();
    return false;
  }
  for (double& t : c.teffs) t = q.TEFF;
  HELIX_STORE_STATES(kName, q.TEFF, kSteps, c.teffs, q.IPRINT, istat);
  if (istat != 0) {
    fail(istat == -2);
    return false;
  }
  return true;
}

// The bending cycle: one sine period of the curvature amplitude in the
// curvature direction, the step numbers as time.
void bending_cycle(const Request& q, Cycle& c) {
  const double dt = TWO_PI_R4 / static_cast<double>(kSteps);
  for (int j = 1; j <= kSteps; ++j) {
    const double s = std::sin(static_cast<double>(j) * dt);
    c.k1[sz(j - 1)] = q.KAMP * std::cos(q.KDIR) * s;
    c.k2[sz(j - 1)] = q.KAMP * std::sin(q.KDIR) * s;
    c.time[sz(j - 1)] = static_cast<double>(j);
  }
}

// The hysteresis plot (title and control line), the bending stress plot and
// the legend of the tables. False after the open error lines.
bool open_cycle_plots(const Request& q) {
  if (!HELIX_OPEN_OUTPUT(kName, kHysteresisUnit, "hysteresis.plo", q.IPRINT)) return false;
  PLOT_LIST_TEXT(kHysteresisUnit, "helix_hysteresis");
  PLOT_CONTROL_NUMBERS(kHysteresisUnit, q.NPOS, q.NPOS + 4);
  if (!HELIX_OPEN_OUTPUT(kName, kStressUnit, "bending_stress.plo", q.IPRINT)) return false;
  rt::write(q.IPRINT, "(/5X,A/5X,A/5X,A/5X,A/)", "tsa   - Axial stress due to axis-symmetric loading",
            "tsb1  - Bending stress due to axis-symmetric loading ", "tsb2  - Bending stress due to bending ",
            "tsf   - Friction stress");
  return true;
}

// Position I at angle PHI: the stress series over the cycle by the stick/slip
// method (bundle values applied), its hysteresis curve, its tables in the
// listing and the result interface, and its largest friction stress. False
// after FAIL.
bool position_cycle(const Request& q, const Element& el, int i, double phi, Cycle& c, int ri,
                    const HelixAnalysisFailure& fail) {
  HelixStressSeries& h = HELIX_STRESS_SERIES;
  const std::span<double> sax = h.SAX.span(), sba = h.SBA.span(), fric = h.FRIC.span();
  const std::span<double> sb = h.SB.span(), sf = h.SF.span(), kr = h.KR.span(), kdir = h.KDIR.span();
  int istat = 0;
  HELIX_ASTRESS(kSteps, q.X3, q.LAYER, q.ISLOT, CaseFriction::REFERENCE, sax, sba, fric, c.fcon, HELIX_RESPONSE_UNIT,
                q.IPRINT, istat);
  if (istat == 0) {
    if (q.METHOD == StickSlip::FORCE_FORMULATION) {
      HELIX_BSTRESS2(kSteps, c.k1, c.k2, q.X2, q.X3, phi, q.LAYER, q.ISLOT, 1, fric, sb, sf, kr, kdir, q.IPRINT,
                     istat);
    } else {
      HELIX_BSTRESS(kSteps, c.k1, c.k2, q.X2, q.X3, phi, q.LAYER, q.ISLOT, 1, fric, sb, sf, kr, kdir, q.IPRINT,
                    istat);
    }
  }
  if (istat != 0) {
    fail();
    return false;
  }
  if (q.IBUNDLE == Switch::ON) {
    for (int j = 1; j <= kSteps; ++j) {
      h.SAX(j) = h.SAX(j) * el.area * q.B1;
      h.SF(j) = h.SF(j) * el.area * q.B1;
      h.SBA(j) = h.SBA(j) * q.B2 / el.e;
      h.SB(j) = h.SB(j) * q.B2 / el.e;
    }
  }
  for (int j = 1; j <= kSteps; ++j)
    c.total[sz(j - 1)] = el.beam ? h.SAX(j) + h.SBA(j) + h.SB(j) + h.SF(j) : h.SAX(j) + h.SF(j);
  if (!HELIX_SERIES_REAL4_RANGE(kSteps) || !REAL4_RANGE(c.total)) {
    HELIX_RANGE_ERROR(kName, phi, q.IPRINT);
    helix_bending_inputs(q.IPRINT);
    fail(true);
    return false;
  }
  PLOT_CURVE_R8(kHysteresisUnit, kSteps, kr, c.total);
  HELIX_ANALYSIS_POSITION_BLOCK(q.IPRINT, q.X2, q.X3, phi);
  HELIX_STRESS_TS_OUTPUT(kSteps, kStressUnit, i, phi, i, c.k1, c.k2, c.time, c.teffs, q.IPRINT, 0);
  if (ri > 0) {
    HELIX_ANALYSIS_POSITION_BLOCK(ri, q.X2, q.X3, phi);
    HELIX_STRESS_TS_OUTPUT(kSteps, 0, i, phi, i, c.k1, c.k2, c.time, c.teffs, ri, 0);
  }
  ARRAY_MAX_R8(sf, kSteps, c.maxf[sz(i - 1)]);
  return true;
}

// The available friction of the element in the reference state (record 1
// of the stored states). False after the error lines.
bool reference_friction(const Request& q, double& fric0) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const AxsySolution& s = AXSY_SOLUTION;
  std::vector<double> fcont(sz(cs.NLAYER > 1 ? cs.NLAYER - 1 : 1), 0.0), x(sz(s.NDOF), 0.0);
  if (rt::read_record(HELIX_RESPONSE_UNIT, 1, std::span<double>(fcont)) != 0 ||
      rt::read_record(HELIX_RESPONSE_UNIT, 1, std::span<double>(x), 2 * static_cast<int>(fcont.size())) != 0) {
    error_header(q.IPRINT, kName);
    rt::write(q.IPRINT, "(/5X,A/)", "Error reading Axi-symmetric solution from file");
    return false;
  }
  double fin = 0.0, fout = 0.0;
  HELIX_CONTACT_FORCE(q.LAYER, q.ISLOT, fcont, x, fric0, fin, fout);
  return true;
}

// The friction stress table: the closed-form cap from the reference
// friction against the largest friction stress computed at each position.
void print_friction_table(const Request& q, const Element& el, double dphi, double fric0, const Cycle& c) {
  const double r = (el.rdim + el.rinl + el.rinl) * 0.5;
  rt::write(q.IPRINT, "(//5X,A/5X,A/)", "Friction stress ", "----------------");
  rt::write(q.IPRINT, "(3X,3(2X,A10))", "Helix pos.", "Friction", "Friction");
  rt::write(q.IPRINT, "(3X,3(2X,A10))", "angle     ", "stress  ", "stress  ");
  rt::write(q.IPRINT, "(3X,3(2X,A10))", "         ", "(formula)", "Calc.   ");
  rt::write_list(q.IPRINT, " ");
  for (int l = 1; l <= q.NPOS; ++l) {
    const double pos = static_cast<double>(l - 1) * dphi;
    double cap = 0.0;
    FRICTION_STRESS_FORMULA(WRAP_ANGLE_2PI_R8(pos - WRAP_ANGLE_2PI_R8(q.KDIR)), r, el.area, el.alphal, fric0, cap);
    if (q.IBUNDLE == Switch::ON) cap = cap * el.area * q.B1;
    rt::write(q.IPRINT, "(3X,3(2X,E10.4))", RAD_TO_DEG_R8(pos), cap, c.maxf[sz(l - 1)]);
  }
}

// The plot of the largest friction stress against the position angle.
// False after the open error lines.
bool write_max_friction_plot(const Request& q, double dphi, const Cycle& c) {
  if (!HELIX_OPEN_OUTPUT(kName, kMaxFrictionUnit, "max_friction_stress.plo", q.IPRINT)) return false;
  PLOT_LIST_TEXT(kMaxFrictionUnit, " max friction stress");
  PLOT_CONTROL_TEXT(kMaxFrictionUnit, " 1  1  3");
  std::vector<float> angles(sz(q.NPOS));
  for (int l = 1; l <= q.NPOS; ++l)
    angles[sz(l - 1)] = static_cast<float>(static_cast<double>(l - 1) * (dphi * 180.0) / PI_R4);
  rt::write_list(kMaxFrictionUnit, q.NPOS);
  rt::write_list(kMaxFrictionUnit, std::span<const float>(angles));
  rt::write_list(kMaxFrictionUnit, std::span<const double>(c.maxf));
  for (std::string_view text : {" *.", "Helix position angle ", " max friction stress"})
    PLOT_LIST_TEXT(kMaxFrictionUnit, text);
  rt::close(kMaxFrictionUnit);
  return true;
}

// The local bending stress around the circumference at the corners and
// edge mid-points of the section; the SB series serves as work array.
// False after the error lines.
bool write_local_bending_plots(const Request& q, const Element& el) {
  const std::span<double> sb = HELIX_STRESS_SERIES.SB.span();
  std::vector<double> psi(sz(kSteps));
  const double tdim = el.tdim, rdim = el.rdim;
  const double corners[4][2] = {
      {0.5 * tdim, 0.5 * rdim}, {-0.5 * tdim, 0.5 * rdim}, {0.5 * tdim, -0.5 * rdim}, {-0.5 * tdim, -0.5 * rdim}};
  const std::string_view corner_legends[4] = {" 0.5*TDIM ;  0.5*RDIM", "-0.5*TDIM ;  0.5*RDIM", " 0.5*TDIM ; -0.5*RDIM",
                                              "-0.5*TDIM ; -0.5*RDIM"};
  const double edges[5][2] = {{0.5 * tdim, 0.0}, {-0.5 * tdim, 0.0}, {0.0, 0.5 * rdim}, {0.0, -0.5 * rdim}, {0.0, 0.0}};
  const std::string_view edge_legends[5] = {" 0.5*TDIM ;  0.0*RDIM", "-0.5*TDIM ;  0.0*RDIM", " 0.0*TDIM ;  0.5*RDIM",
                                            " 0.0*TDIM ; -0.5*RDIM", " 0.0*TDIM ;  0.0*RDIM"};
  if (circumference_block(kStressUnit, corners, 4, corner_legends, q.KAMP, el.alphal, el.e, q.IBUNDLE, q.B2, psi, sb) &&
      circumference_block(kStressUnit, edges, 5, edge_legends, q.KAMP, el.alphal, el.e, q.IBUNDLE, q.B2, psi, sb))
    return true;
  error_header(q.IPRINT, kName);
  rt::write(q.IPRINT, "(5X,A)", "Local bending stresses beyond the single-precision range of the plot files");
  helix_bending_inputs(q.IPRINT);
  return false;
}

}  // namespace

void HELIX_BENDING(double TEFF, double KAMP, double X2, double X3, double PRANGE, int NPOS, double KDIR, int LAYER,
                   int ISLOT, int METHOD, int IBUNDLE, double B1, double B2, int IPRINT, int& ISTAT) {
  const Request q{TEFF, KAMP, X2, X3, PRANGE, NPOS, KDIR, LAYER, ISLOT, METHOD, IBUNDLE, B1, B2, IPRINT};
  const int ri = RUN_CONTROL.RESULT_UNIT;
  const Cleanup cleanup;
  const HelixAnalysisFailure fail{kName, IPRINT, ISTAT};

  print_heading(q, ri);
  Element el;
  if (!element_checked(q, el)) return fail(true);
  Cycle c;
  if (!prepare_cycle(q, c, fail)) return;
  HELIX_ANALYSIS_ELEMENT_BLOCK(IPRINT, LAYER, ISLOT, el.alphal);
  bending_cycle(q, c);
  const double dphi = PRANGE / static_cast<double>(NPOS - 1);
  if (!open_cycle_plots(q)) return fail(true);
  for (int i = 1; i <= NPOS; ++i)
    if (!position_cycle(q, el, i, static_cast<double>(i - 1) * dphi, c, ri, fail)) return;
  HELIX_HYSTERESIS_TRAILER(kHysteresisUnit, NPOS, dphi);

  double fric0 = 0.0;
  if (!reference_friction(q, fric0)) return fail(true);
  print_friction_table(q, el, dphi, fric0, c);
  if (!write_max_friction_plot(q, dphi, c)) return fail(true);
  if (!write_local_bending_plots(q, el)) return fail(true);

  // Done; the clean-up closes the files and frees the series.
  ISTAT = 0;
}
