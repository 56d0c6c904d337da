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
#include "crosssection/layer_kinds.h"
#include "frame/listing_lines.h"
#include "frame/plot_file.h"
#include "frame/run_control.h"
#include "frame/shared_helpers.h"
#include "numerics/array_helpers.h"
#include "numerics/pi_constants.h"
#include "runtime/runtime.h"

static_assert(
    std::is_same_v<decltype(&HELIX_BITUMEN_BENDING), void (*)(double, double, double, double, double, int, double,
                                                              double, int, int, int, int, double, double, int, int&)>,
    "HELIX_BITUMEN_BENDING must keep the signature of the main program's entry table");

namespace {

constexpr std::string_view kName = "HELIX_BITUMEN_BENDING";
constexpr int kHysteresisUnit = 48;
constexpr int kStressUnit = 49;
constexpr int kCompareUnit = 54;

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

}  // namespace

void HELIX_BITUMEN_BENDING(double TEFF, double KAMP, double X2, double X3, double PRANGE, int NPOS, double KDIR,
                           double TPER, int NTPER, int NPER, int LAYER, int ISLOT, double BK, double BC, int IPRINT,
                           int& ISTAT) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  HelixStressSeries& h = HELIX_STRESS_SERIES;
  const Cleanup cleanup;
  const HelixAnalysisFailure fail{kName, IPRINT, ISTAT};
  const auto reject = [&](std::string_view line) {
    error_header(IPRINT, kName);
    rt::write(IPRINT, "(5X,A)", line);
    fail(true);
  };

  // 1. Banner.
  HELIX_ANALYSIS_BANNER(IPRINT, "--  Helix Element Bitumen Bending Performance Analysis  --", 58);

  // 2. Checks: a slot of a veduvil tendon or beam layer, two positions.
  if (!HELIX_ELEMENT_VALID(LAYER, ISLOT) || layer_kind(cs.LAYER_TYPE(LAYER)).geometry != HelixGeometry::LayerAngle) {
    HELIX_ELEMENT_ERROR(kName, LAYER, ISLOT, IPRINT);
    return fail(true);
  }
  if (NPOS < 2 || NPOS > MAX_BENDING_POSITIONS) {
    HELIX_POSITIONS_ERROR(kName, NPOS, IPRINT);
    return fail(true);
  }
  const double alpha = cs.LAYER_GEOMETRY(LG_LAY_ANGLE, LAYER);
  const double rin = cs.LAYER_GEOMETRY(LG_INNER_RADIUS, LAYER);
  const int ic = cs.SLOT_COMP(ISLOT, LAYER);
  const double d = cs.COMP_RECORD(HC_RADIAL_DIM, ic);
  const double area = cs.COMP_RECORD(HC_AREA, ic);
  const double e = cs.COMP_RECORD(HC_E, ic);
  const double r = (2.0 * rin + d) * 0.5;
  const double ea = area * e;
  const bool beam = layer_kind(cs.LAYER_TYPE(LAYER)).kind == LayerKind::VeduvilBeam;

  // 3. Steps. A count below 1 (also from two negative factors) is left to
  // the load-case check of HELIX_ASTRESS; for a history of one step or more
  // the values that would make the model meaningless are rejected here.
  long long steps = static_cast<long long>(NTPER) * static_cast<long long>(NPER);
  if (NTPER < 1 || NPER < 1) steps = std::min(steps, 0LL);
  if (steps > INT_MAX) return reject("The number of time steps NTPER*NPER is too large");
  const int ns = static_cast<int>(std::max(steps, static_cast<long long>(INT_MIN)));
  if (ns >= 1) {
    if (std::sin(alpha) == 0.0) return reject("The lay angle of the layer is 0: the bitumen model does not apply");
    if (!(TPER > 0.0)) return reject("The period T of the bending cycle is not greater than 0");
    if (BK < 0.0) return reject("The bitumen stiffness K is negative");
    if (BC < 0.0) return reject("The bitumen damping C is negative");
  }
  Work w;
  int istat = 0;
  try {
    for (std::vector<double>* v : {&w.time, &w.k1, &w.k2, &w.teffs, &w.w, &w.fcon}) v->assign(sz(std::max(ns, 0)), 0.0);
    for (std::vector<double>* v : {&w.apos, &w.krmax, &w.sfmax, &w.ssmax}) v->assign(sz(NPOS), 0.0);
  } catch (const std::bad_alloc&) {
    return reject("The work storage of the analysis cannot be allocated");
  }
  HELIX_STRESS_SERIES_ALLOCATE(ns, istat);
  if (istat != 0) return fail();

  // 4. The re-solved states: record 1 the reference, records 2 .. NS + 1
  // the steps, all at TEFF.
  for (double& t : w.teffs) t = TEFF;
  HELIX_STORE_STATES(kName, TEFF, ns, w.teffs, IPRINT, istat);
  if (istat != 0) return fail(istat == -2);

  // 5. Element block.
  HELIX_ANALYSIS_ELEMENT_BLOCK(IPRINT, LAYER, ISLOT, alpha);

  // 6. Load history and positions.
  const double dt = TPER / static_cast<double>(NTPER);
  const double omega = TWO_PI_R4 / TPER;
  const double a1 = KAMP * std::cos(KDIR), a2 = KAMP * std::sin(KDIR);
  for (int i = 1; i <= ns; ++i) {
    const double t = static_cast<double>(i - 1) * dt;
    w.time[sz(i - 1)] = t;
    w.k1[sz(i - 1)] = std::sin(omega * t) * a1;
    w.k2[sz(i - 1)] = std::sin(omega * t) * a2;
  }
  const double dphi = PRANGE / static_cast<double>(NPOS - 1);

  // 7. Plot files and the hysteresis header.
  if (!HELIX_OPEN_OUTPUT(kName, kHysteresisUnit, "bitumen_hysteresis.plo", IPRINT)) return fail(true);
  if (!HELIX_OPEN_OUTPUT(kName, kStressUnit, "bitumen_bending_stress.plo", IPRINT)) return fail(true);
  if (!HELIX_OPEN_OUTPUT(kName, kCompareUnit, "bitumen_bending_stress2.plo", IPRINT)) return fail(true);
  PLOT_LIST_TEXT(kHysteresisUnit, "helix_hysteresis");
  PLOT_CONTROL_NUMBERS(kHysteresisUnit, NPOS, NPOS + 4);

  // 8. The positions.
  const std::span<double> sax = h.SAX.span(), sba = h.SBA.span(), fric = h.FRIC.span();
  const std::span<double> sb = h.SB.span(), sf = h.SF.span(), kr = h.KR.span(), kdir = h.KDIR.span();
  for (int j = 1; j <= NPOS; ++j) {
    double phi = static_cast<double>(j - 1) * dphi;
    HELIX_ASTRESS(ns, X3, LAYER, ISLOT, 1, sax, sba, fric, w.fcon, HELIX_RESPONSE_UNIT, IPRINT, istat);
    if (istat != 0) return fail();
    HELIX_BITUMEN_BSTRESS(ns, w.k1, w.k2, X2, X3, phi, LAYER, ISLOT, dt, BK, BC, sb, sf, kr, kdir, IPRINT, istat);
    if (istat != 0) return fail();
    for (int i = 1; i <= ns; ++i)
      w.w[sz(i - 1)] = beam ? h.SAX(i) + h.SBA(i) + h.SB(i) + h.SF(i) : h.SAX(i) + h.SF(i);
    const auto range_error = [&] {
      HELIX_RANGE_ERROR(kName, phi, IPRINT);
      return fail(true);
    };
    if (!HELIX_SERIES_REAL4_RANGE(ns) || !REAL4_RANGE(w.w)) return range_error();
    PLOT_CURVE_R8(kHysteresisUnit, ns, kr, w.w);
    HELIX_ANALYSIS_POSITION_BLOCK(IPRINT, X2, X3, phi);
    HELIX_STRESS_TS_OUTPUT(ns, kStressUnit, j, phi, j, w.k1, w.k2, w.time, w.teffs, IPRINT, 0);

    // Full stick.
    for (int i = 1; i <= ns; ++i) {
      double direction = 0.0, k = 0.0, phirel = 0.0;
      CURVATURE_RESULTANT(w.k1[sz(i - 1)], w.k2[sz(i - 1)], phi, direction, k, phirel);
      HELIX_FRICTION_STRESS(k, r, alpha, phirel, e, w.w[sz(i - 1)]);
    }
    if (!REAL4_RANGE(w.w)) return range_error();
    const float degrees = static_cast<float>(RAD_TO_DEG_R8(phi));
    compare_block(degrees, ns, w, sf, "Bitumen model, helix position :", "Bitumen model ");
    ARRAY_MAX_R8(kr, ns, w.krmax[sz(j - 1)]);
    ARRAY_MAX_R8(sf, ns, w.sfmax[sz(j - 1)]);
    ARRAY_MAX_R8(w.w, ns, w.ssmax[sz(j - 1)]);
    w.apos[sz(j - 1)] = phi;

    // Stick/slip model, curvature method, friction of the reference state.
    HELIX_BSTRESS(ns, w.k1, w.k2, X2, X3, phi, LAYER, ISLOT, 1, fric, sb, sf, kr, kdir, IPRINT, istat);
    if (istat != 0) return fail();
    if (!REAL4_RANGE(sf.first(sz(ns)))) return range_error();
    compare_block(degrees, ns, w, sf, "Stick/slip model, helix position :", "Stick/slip model ");
  }

  // 9. Hysteresis trailer: the legends are the position angles as given.
  for (std::string_view text : {" ", "Curvature*. ", "Stress*. ", " "}) PLOT_LIST_TEXT(kHysteresisUnit, text);
  for (int j = 1; j <= NPOS; ++j)
    rt::write(kHysteresisUnit, "(F8.3)", static_cast<float>(RAD_TO_DEG_R8(static_cast<double>(j - 1) * dphi)));

  // 10. Summary, to the listing and to standard output.
  for (const int unit : {IPRINT, static_cast<int>(rt::STDOUT_UNIT)}) {
    rt::write(unit, "(//5X,A,I3/5X,A,I3)", "helix layer no........................: ", LAYER,
              "helix component no....................: ", ISLOT);
    rt::write(unit, "(//5X,A,E14.6/5X,A,E14.6/5X,A,E14.6/5X,A,E14.6)", "C ....................................: ", BC,
              "K ....................................: ", BK, "Curv - Curvature amplitude............: ", w.krmax[0],
              "T - Period............................: ", TPER);
    rt::write(unit, "(5X,A,I5)", "NTPER - No of time steps per period...: ", NTPER);
    rt::write(unit, "(5X,A,E14.6/5X,A,E14.6/5X,A,E14.6/5X,A,E14.6/5X,A,E14.6/5X,A,E14.6/)",
              "DT - Time step .......................: ", dt, "EA - Axial stiffness .................: ", ea,
              "R - Helix element radius..............: ", r,
              "Alay - Helix lay angle ...............: ", RAD_TO_DEG_R8(alpha),
              "C/T........... .......................: ", BC / TPER,
              "(C/T)*(R**2/EA).......................: ", BC * r * r / TPER / ea);
    rt::write(unit, "(3X,4(2X,A12))", "APOS      ", "SSMAX      ", "SFMAX     ", "SFMAX/SSMAX");
    rt::write_list(unit, " ");
  }
  for (int j = 1; j <= NPOS; ++j) {
    const std::size_t k = sz(j - 1);
    const double ratio = w.ssmax[k] > 0.0 ? w.sfmax[k] / w.ssmax[k] : 0.0;
    for (const int unit : {IPRINT, static_cast<int>(rt::STDOUT_UNIT)})
      rt::write(unit, "(3X,4(2X,E12.6))", RAD_TO_DEG_R8(w.apos[k]), w.ssmax[k], w.sfmax[k], ratio);
  }

  // 11. Done; the clean-up closes the files and frees the series.
  ISTAT = 0;
}
