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
#include "crosssection/layer_kinds.h"
#include "frame/listing_lines.h"
#include "frame/plot_file.h"
#include "frame/run_control.h"
#include "frame/shared_helpers.h"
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
constexpr int kHysteresisUnit = 48;
constexpr int kStressUnit = 49;
constexpr int kMaxFrictionUnit = 56;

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

}  // namespace

void HELIX_BENDING(double TEFF, double KAMP, double X2, double X3, double PRANGE, int NPOS, double KDIR, int LAYER,
                   int ISLOT, int METHOD, int IBUNDLE, double B1, double B2, int IPRINT, int& ISTAT) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const int ri = RUN_CONTROL.RESULT_UNIT;
  HelixStressSeries& h = HELIX_STRESS_SERIES;
  const Cleanup cleanup;
  const HelixAnalysisFailure fail{kName, IPRINT, ISTAT};

  // 1. Banner.
  const std::string_view title = "--  Helix Element Bending Performance Analysis  --";
  HELIX_ANALYSIS_BANNER(IPRINT, title, 50);
  if (ri > 0) HELIX_ANALYSIS_BANNER(ri, title, 50);

  // 2. Stick/slip method.
  rt::write(IPRINT, "(//5X,A,A/)", "Stick/slip algorithm.......: ", METHOD == 2 ? "Force method " : "Curvature method");

  // 3. Checks.
  if (!HELIX_ELEMENT_VALID(LAYER, ISLOT)) {
    HELIX_ELEMENT_ERROR(kName, LAYER, ISLOT, IPRINT);
    return fail(true);
  }
  if (NPOS < 2 || NPOS > MAX_BENDING_POSITIONS) {
    HELIX_POSITIONS_ERROR(kName, NPOS, IPRINT);
    return fail(true);
  }
  const double alphal = cs.LAYER_GEOMETRY(LG_LAY_ANGLE, LAYER);
  const double rinl = cs.LAYER_GEOMETRY(LG_INNER_RADIUS, LAYER);
  if (std::sin(std::fabs(alphal)) == 0.0) {
    error_header(IPRINT, kName);
    rt::write(IPRINT, "(5X,A)", "The lay angle of the layer is 0: the friction stress limit is not defined");
    return fail(true);
  }
  const int ic = cs.SLOT_COMP(ISLOT, LAYER);
  const double rdim = cs.COMP_RECORD(HC_RADIAL_DIM, ic);
  const double tdim = cs.COMP_RECORD(HC_TANGENTIAL_DIM, ic);
  const double area = cs.COMP_RECORD(HC_AREA, ic);
  const double e = cs.COMP_RECORD(HC_E, ic);
  const bool beam = layer_kind(cs.LAYER_TYPE(LAYER)).kind == LayerKind::VeduvilBeam;

  // 4. Series, and the re-solved states: record 1 the reference, records
  // 2 .. N + 1 the steps, all at TEFF.
  Cycle c;
  int istat = 0;
  try {
    for (std::vector<double>* v : {&c.teffs, &c.time, &c.k1, &c.k2, &c.total, &c.fcon}) v->assign(sz(kSteps), 0.0);
    c.maxf.assign(sz(NPOS), 0.0);
  } catch (const std::bad_alloc&) {
    error_header(IPRINT, kName);
    rt::write(IPRINT, "(5X,A)", "The work storage of the analysis cannot be allocated");
    return fail(true);
  }
  HELIX_STRESS_SERIES_ALLOCATE(kSteps, istat);
  if (istat != 0) return fail();
  for (double& t : c.teffs) t = TEFF;
  HELIX_STORE_STATES(kName, TEFF, kSteps, c.teffs, IPRINT, istat);
  if (istat != 0) return fail(istat == -2);

  // 5. Element block.
  HELIX_ANALYSIS_ELEMENT_BLOCK(IPRINT, LAYER, ISLOT, alphal);

  // 6. The bending cycle.
  const double dt = TWO_PI_R4 / static_cast<double>(kSteps);
  for (int j = 1; j <= kSteps; ++j) {
    const double s = std::sin(static_cast<double>(j) * dt);
    c.k1[sz(j - 1)] = KAMP * std::cos(KDIR) * s;
    c.k2[sz(j - 1)] = KAMP * std::sin(KDIR) * s;
    c.time[sz(j - 1)] = static_cast<double>(j);
  }

  // 7. Position step.
  const double dphi = PRANGE / static_cast<double>(NPOS - 1);

  // 8. Hysteresis plot: title and control line.
  if (!HELIX_OPEN_OUTPUT(kName, kHysteresisUnit, "hysteresis.plo", IPRINT)) return fail(true);
  PLOT_LIST_TEXT(kHysteresisUnit, "helix_hysteresis");
  PLOT_CONTROL_NUMBERS(kHysteresisUnit, NPOS, NPOS + 4);

  // 9. Bending stress plot and the legend of the tables.
  if (!HELIX_OPEN_OUTPUT(kName, kStressUnit, "bending_stress.plo", IPRINT)) return fail(true);
  rt::write(IPRINT, "(/5X,A/5X,A/5X,A/5X,A/)", "tsa   - Axial stress due to axis-symmetric loading",
            "tsb1  - Bending stress due to axis-symmetric loading ", "tsb2  - Bending stress due to bending ",
            "tsf   - Friction stress");

  // 10. The positions.
  const std::span<double> sax = h.SAX.span(), sba = h.SBA.span(), fric = h.FRIC.span();
  const std::span<double> sb = h.SB.span(), sf = h.SF.span(), kr = h.KR.span(), kdir = h.KDIR.span();
  for (int i = 1; i <= NPOS; ++i) {
    double phi = static_cast<double>(i - 1) * dphi;
    HELIX_ASTRESS(kSteps, X3, LAYER, ISLOT, 1, sax, sba, fric, c.fcon, HELIX_RESPONSE_UNIT, IPRINT, istat);
    if (istat != 0) return fail();
    if (METHOD == 2) {
      HELIX_BSTRESS2(kSteps, c.k1, c.k2, X2, X3, phi, LAYER, ISLOT, 1, fric, sb, sf, kr, kdir, IPRINT, istat);
    } else {
      HELIX_BSTRESS(kSteps, c.k1, c.k2, X2, X3, phi, LAYER, ISLOT, 1, fric, sb, sf, kr, kdir, IPRINT, istat);
    }
    if (istat != 0) return fail();
    if (IBUNDLE == 1) {
      for (int j = 1; j <= kSteps; ++j) {
        h.SAX(j) = h.SAX(j) * area * B1;
        h.SF(j) = h.SF(j) * area * B1;
        h.SBA(j) = h.SBA(j) * B2 / e;
        h.SB(j) = h.SB(j) * B2 / e;
      }
    }
    for (int j = 1; j <= kSteps; ++j)
      c.total[sz(j - 1)] = beam ? h.SAX(j) + h.SBA(j) + h.SB(j) + h.SF(j) : h.SAX(j) + h.SF(j);
    if (!HELIX_SERIES_REAL4_RANGE(kSteps) || !REAL4_RANGE(c.total)) {
      HELIX_RANGE_ERROR(kName, phi, IPRINT);
      return fail(true);
    }
    PLOT_CURVE_R8(kHysteresisUnit, kSteps, kr, c.total);
    HELIX_ANALYSIS_POSITION_BLOCK(IPRINT, X2, X3, phi);
    HELIX_STRESS_TS_OUTPUT(kSteps, kStressUnit, i, phi, i, c.k1, c.k2, c.time, c.teffs, IPRINT, 0);
    if (ri > 0) {
      HELIX_ANALYSIS_POSITION_BLOCK(ri, X2, X3, phi);
      HELIX_STRESS_TS_OUTPUT(kSteps, 0, i, phi, i, c.k1, c.k2, c.time, c.teffs, ri, 0);
    }
    ARRAY_MAX_R8(sf, kSteps, c.maxf[sz(i - 1)]);
  }

  // 11. Hysteresis trailer: the legends are the position angles as given.
  for (std::string_view text : {" ", "Curvature*. ", "Stress*. ", " "}) PLOT_LIST_TEXT(kHysteresisUnit, text);
  for (int i = 1; i <= NPOS; ++i)
    rt::write(kHysteresisUnit, "(F8.3)", static_cast<float>(RAD_TO_DEG_R8(static_cast<double>(i - 1) * dphi)));

  // 12. Closed-form friction cap from the reference state.
  const AxsySolution& s = AXSY_SOLUTION;
  std::vector<double> fcont(sz(cs.NLAYER > 1 ? cs.NLAYER - 1 : 1), 0.0), x(sz(s.NDOF), 0.0);
  if (rt::read_record(HELIX_RESPONSE_UNIT, 1, std::span<double>(fcont)) != 0 ||
      rt::read_record(HELIX_RESPONSE_UNIT, 1, std::span<double>(x), 2 * static_cast<int>(fcont.size())) != 0) {
    error_header(IPRINT, kName);
    rt::write(IPRINT, "(/5X,A/)", "Error reading Axi-symmetric solution from file");
    return fail(true);
  }
  double fric0 = 0.0, fin = 0.0, fout = 0.0;
  HELIX_CONTACT_FORCE(LAYER, ISLOT, fcont, x, fric0, fin, fout);
  const double r = (rdim + rinl + rinl) * 0.5;

  // 13. Friction stress table.
  rt::write(IPRINT, "(//5X,A/5X,A/)", "Friction stress ", "----------------");
  rt::write(IPRINT, "(3X,3(2X,A10))", "Helix pos.", "Friction", "Friction");
  rt::write(IPRINT, "(3X,3(2X,A10))", "angle     ", "stress  ", "stress  ");
  rt::write(IPRINT, "(3X,3(2X,A10))", "         ", "(formula)", "Calc.   ");
  rt::write_list(IPRINT, " ");
  for (int l = 1; l <= NPOS; ++l) {
    const double pos = static_cast<double>(l - 1) * dphi;
    double cap = 0.0;
    FRICTION_STRESS_FORMULA(WRAP_ANGLE_2PI_R8(pos - WRAP_ANGLE_2PI_R8(KDIR)), r, area, alphal, fric0, cap);
    if (IBUNDLE == 1) cap = cap * area * B1;
    rt::write(IPRINT, "(3X,3(2X,E10.4))", RAD_TO_DEG_R8(pos), cap, c.maxf[sz(l - 1)]);
  }

  // 14. Largest friction stress against the position angle.
  if (!HELIX_OPEN_OUTPUT(kName, kMaxFrictionUnit, "max_friction_stress.plo", IPRINT)) return fail(true);
  PLOT_LIST_TEXT(kMaxFrictionUnit, " max friction stress");
  PLOT_CONTROL_TEXT(kMaxFrictionUnit, " 1  1  3");
  std::vector<float> angles(sz(NPOS));
  for (int l = 1; l <= NPOS; ++l)
    angles[sz(l - 1)] = static_cast<float>(static_cast<double>(l - 1) * (dphi * 180.0) / PI_R4);
  rt::write_list(kMaxFrictionUnit, NPOS);
  rt::write_list(kMaxFrictionUnit, std::span<const float>(angles));
  rt::write_list(kMaxFrictionUnit, std::span<const double>(c.maxf));
  for (std::string_view text : {" *.", "Helix position angle ", " max friction stress"})
    PLOT_LIST_TEXT(kMaxFrictionUnit, text);
  rt::close(kMaxFrictionUnit);

  // 15. Local bending stress around the circumference at the corners and
  // edge mid-points of the section; the SB series serves as work array.
  std::vector<double> psi(sz(kSteps));
  const double corners[4][2] = {
      {0.5 * tdim, 0.5 * rdim}, {-0.5 * tdim, 0.5 * rdim}, {0.5 * tdim, -0.5 * rdim}, {-0.5 * tdim, -0.5 * rdim}};
  const std::string_view corner_legends[4] = {" 0.5*TDIM ;  0.5*RDIM", "-0.5*TDIM ;  0.5*RDIM", " 0.5*TDIM ; -0.5*RDIM",
                                              "-0.5*TDIM ; -0.5*RDIM"};
  const auto local_range_error = [&] {
    error_header(IPRINT, kName);
    rt::write(IPRINT, "(5X,A)", "Local bending stresses beyond the single-precision range of the plot files");
    return fail(true);
  };
  if (!circumference_block(kStressUnit, corners, 4, corner_legends, KAMP, alphal, e, IBUNDLE, B2, psi, sb))
    return local_range_error();
  const double edges[5][2] = {{0.5 * tdim, 0.0}, {-0.5 * tdim, 0.0}, {0.0, 0.5 * rdim}, {0.0, -0.5 * rdim}, {0.0, 0.0}};
  const std::string_view edge_legends[5] = {" 0.5*TDIM ;  0.0*RDIM", "-0.5*TDIM ;  0.0*RDIM", " 0.0*TDIM ;  0.5*RDIM",
                                            " 0.0*TDIM ; -0.5*RDIM", " 0.0*TDIM ;  0.0*RDIM"};
  if (!circumference_block(kStressUnit, edges, 5, edge_legends, KAMP, alphal, e, IBUNDLE, B2, psi, sb))
    return local_range_error();

  // 16. Done; the clean-up closes the files and frees the series.
  ISTAT = 0;
}
