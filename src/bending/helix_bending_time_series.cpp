// helix_bending_time_series.cpp - HELIX_TS_BENDING, one helix element's
// stress history over a curvature time series read from a text file (see
// helix_bending_time_series.h).
#include "bending/helix_bending_time_series.h"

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
#include "crosssection/cross_section_model.h"
#include "crosssection/helix_slot_error.h"
#include "frame/listing_lines.h"
#include "frame/run_control.h"
#include "frame/text_lines.h"
#include "frame/unit_numbers.h"
#include "frame/words.h"
#include "runtime/runtime.h"

static_assert(std::is_same_v<decltype(&HELIX_TS_BENDING),
                             void (*)(const std::string&, double, double, double, double&, int, int, int, int, int&)>,
              "HELIX_TS_BENDING must keep the signature of the main program's entry table");

namespace {

constexpr std::string_view kName = "HELIX_TS_BENDING";
constexpr int kInputUnit = CURVATURE_SERIES_UNIT;
constexpr int kPlotUnit = HELIX_STRESS_PLOT_UNIT;
constexpr int kDataUnit = BENDING_SERIES_DATA_UNIT;

std::size_t sz(int n) { return static_cast<std::size_t>(n); }

struct Cleanup {
  ~Cleanup() {
    HELIX_STRESS_SERIES_FREE();
    rt::close(kInputUnit);
    rt::close(kPlotUnit);
    rt::close(kDataUnit);
    HELIX_DELETE_STATES();
  }
};

// The series of the file and the contact force work series.
struct Steps {
  std::vector<double> time, teffs, ck2, ck3, fcon;
};

// Counts the data lines of the open file and reads them; false on a read
// error or when the file holds no data line.  What was wrong with a data
// line is said in REFUSED, with its line NLINE.
bool read_series(Steps& s, int iprint, int& nline, std::string& refused) {
  int ns = 0, nread = 0, istat = 0;
  NATLIN(kInputUnit, ns, nread, iprint, istat);
  if (istat != 0) return false;
  if (ns <= 0) {
    nline = nread;
    refused = "No data line before END or the end of the file";
    return false;
  }
  try {
    for (std::vector<double>* v : {&s.time, &s.teffs, &s.ck2, &s.ck3}) v->assign(sz(ns), 0.0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (rt::rewind(kInputUnit) != 0) return false;
  nline = 0;
  std::string line(RECOLINE_COLUMNS, ' ');  // a data line is read whole
  for (int i = 1; i <= ns; ++i) {
    RECOLINE(line, nline, kInputUnit, istat, iprint);
    if (istat != 0) return false;
    const std::size_t k = sz(i - 1);
    const rt::ListRead r =
        rt::read_list(rt::RealRange::Single, line, s.time[k], s.teffs[k], s.ck2[k], s.ck3[k]);
    refused = VALUE_FAULT_TEXT(r, 4);
    if (!refused.empty()) return false;
  }
  return true;
}

void file_error(std::string_view what, const std::string& file, int iprint) {
  error_header(iprint, kName);
  rt::write(iprint, "(/5X,A//5X,A,A)", what, "File name: ", rt::trim(file));
}

}  // namespace

void HELIX_TS_BENDING(const std::string& FILE, double TEFF, double X2, double X3, double& PHI, int LAYER, int ISLOT,
                      int METHOD, int IPRINT, int& ISTAT) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const int ri = RUN_CONTROL.RESULT_UNIT;
  HelixStressSeries& h = HELIX_STRESS_SERIES;
  const Cleanup cleanup;
  const HelixAnalysisFailure fail{kName, IPRINT, ISTAT};

  // 1. Banner.
  const std::string_view title = "--  Helix Element Bending Timeseries Analysis  ---";
  HELIX_ANALYSIS_BANNER(IPRINT, title, 50);
  if (ri > 0) HELIX_ANALYSIS_BANNER(ri, title, 50);

  // 2. Stick/slip method.
  rt::write(IPRINT, "(//5X,A,A/)", "Stick/slip algorithm.......: ",
            METHOD == StickSlip::FORCE_FORMULATION ? "Force method" : "Curvature method");

  // 3. The element.
  if (!HELIX_ELEMENT_VALID(LAYER, ISLOT)) {
    HELIX_ELEMENT_ERROR(kName, LAYER, ISLOT, IPRINT);
    HELIX_SLOT_FIX_LINES(LAYER, ISLOT, IPRINT, HelixElementLayers::TENDON_BEAM_PITCH,
                         RUN_CONTROL.TS_BENDING_DATA.ELEMENT_LINE);
    return fail(true);
  }

  // 4. - 6. The time series.
  rt::OpenOptions old;
  old.status = rt::OpenStatus::Old;
  old.action = rt::Action::Read;
  if (rt::open(kInputUnit, rt::trim(FILE), old) != 0) {
    file_error("** Error opening formatted ts input file **", FILE, IPRINT);
    reason_line(IPRINT, rt::open_failure_reason());
    return fail(true);
  }
  Steps s;
  int nline = 0;
  std::string refused;
  if (!read_series(s, IPRINT, nline, refused)) {
    file_error("** Error reading formatted ts input file **", FILE, IPRINT);
    if (!refused.empty()) rt::write(IPRINT, "(5X,A," + rt::int_edit(5, nline) + "/5X,A)", "Line number: ", nline, refused);
    return fail(true);
  }
  rt::close(kInputUnit);
  const int ns = static_cast<int>(s.time.size());

  // 7. Stress series, and the re-solved states: record 1 the reference,
  // record i + 1 step i.
  int istat = 0;
  try {
    s.fcon.assign(sz(ns), 0.0);
  } catch (const std::bad_alloc&) {
    file_error("** Error reading formatted ts input file **", FILE, IPRINT);
    return fail(true);
  }
  HELIX_STRESS_SERIES_ALLOCATE(ns, istat);
  if (istat != 0) return fail();
  HELIX_STORE_STATES(kName, TEFF, ns, s.teffs, IPRINT, istat);
  if (istat != 0) return fail(istat == -2);

  // 8. Element block.
  HELIX_ANALYSIS_ELEMENT_BLOCK(IPRINT, LAYER, ISLOT, cs.LAYER_GEOMETRY(LG_LAY_ANGLE, LAYER));

  // 9. Axisymmetric stresses with each step's own friction.
  HELIX_ASTRESS(ns, X3, LAYER, ISLOT, CaseFriction::OWN, h.SAX.span(), h.SBA.span(), h.FRIC.span(), s.fcon,
                HELIX_RESPONSE_UNIT, IPRINT, istat);
  if (istat != 0) return fail();

  // 10. Bending and friction stresses.
  if (METHOD == StickSlip::FORCE_FORMULATION) {
    HELIX_BSTRESS2(ns, s.ck2, s.ck3, X2, X3, PHI, LAYER, ISLOT, 2, h.FRIC.span(), h.SB.span(), h.SF.span(), h.KR.span(),
                   h.KDIR.span(), IPRINT, istat);
  } else {
    HELIX_BSTRESS(ns, s.ck2, s.ck3, X2, X3, PHI, LAYER, ISLOT, 2, h.FRIC.span(), h.SB.span(), h.SF.span(), h.KR.span(),
                  h.KDIR.span(), IPRINT, istat);
  }
  if (istat != 0) return fail();
  if (!HELIX_SERIES_REAL4_RANGE(ns) || !REAL4_RANGE(s.time) || !REAL4_RANGE(s.teffs) || !REAL4_RANGE(s.ck2) ||
      !REAL4_RANGE(s.ck3)) {
    HELIX_RANGE_ERROR(kName, PHI, IPRINT);
    const TsBendingValues& v = RUN_CONTROL.TS_BENDING_DATA;
    HELIX_ANALYSIS_INPUTS(IPRINT, {v.ELEMENT_LINE, v.POSITION_LINE, v.NAME_LINE}, FILE);
    return fail(true);
  }

  // 11. Output files.
  if (!HELIX_OPEN_OUTPUT(kName, kPlotUnit, "ts_bending_stress.plo", IPRINT)) return fail(true);
  if (!HELIX_OPEN_OUTPUT(kName, kDataUnit, "ts_bending_stress.dat", IPRINT)) return fail(true);

  // 12. Listing, plots and column file.
  HELIX_ANALYSIS_POSITION_BLOCK(IPRINT, X2, X3, PHI);
  HELIX_STRESS_TS_OUTPUT(ns, kPlotUnit, 1, PHI, 1, s.ck2, s.ck3, s.time, s.teffs, IPRINT, kDataUnit);

  // 13. The table in the result-interface file.
  if (ri > 0) {
    HELIX_ANALYSIS_POSITION_BLOCK(ri, X2, X3, PHI);
    HELIX_STRESS_TS_OUTPUT(ns, 0, 1, PHI, 1, s.ck2, s.ck3, s.time, s.teffs, ri, 0);
  }

  // 14. Done; the clean-up closes the files and frees the series.
  ISTAT = 0;
}
