// helix_analysis_support.cpp - listing blocks, scratch file of re-solved
// axisymmetric states and output files shared by the helix element bending
// analyses (see helix_analysis_support.h).
#include "bending/helix_analysis_support.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bending/helix_element_data.h"
#include "bending/helix_stress_series.h"
#include "crosssection/axsy_resolution.h"
#include "crosssection/cross_section_model.h"
#include "frame/listing_lines.h"
#include "frame/plot_file.h"
#include "frame/run_control.h"
#include "frame/shared_helpers.h"
#include "runtime/runtime.h"

namespace {

// Scratch file for the re-solved states; HELIX_STORE_STATES opens it and HELIX_DELETE_STATES
// deletes it through the same unit.
constexpr std::string_view kResponseFile = "axisymmetrical_response.dat";
// Rule of 50 dashes above and below the element and position blocks.
const std::string kRule(50, '-');

// Shared open-failure report: the routine's header, the message with the file name, then the lines
// of the open error code.
void open_error(std::string_view routine, std::string_view what, std::string_view file, int ios, int iprint) {
  error_header(iprint, routine);
  rt::write(iprint, "(5X,A/5X,A,A)", what, "File name.....: ", file);
  open_error_code_lines(iprint, ios);
}

}  // namespace

// When the failing step already wrote the routine's header, it is skipped so that it does not
// appear twice; ISTAT becomes -1 either way.
void HelixAnalysisFailure::operator()(bool reported) const {
  if (!reported) error_header(iprint, routine);
  istat = -1;
}

// The same rule goes above and below the title, so RULE 50 gives two lines of 50 dashes.
void HELIX_ANALYSIS_BANNER(int IUNIT, std::string_view TITLE, int RULE) {
  const std::string rule(static_cast<std::size_t>(RULE), '-');
  rt::write(IUNIT, "(///5X,A/5X,A/5X,A//)", rule, TITLE, rule);
}

void HELIX_ANALYSIS_ELEMENT_BLOCK(int IUNIT, int LAYER, int ISLOT, double ALPHA) {
  // Layer numbers reach 200: the two columns grow for those above 99.
  rt::write(IUNIT, "(//5X,A/5X,A," + rt::int_edit(2, LAYER) + "/5X,A,I2/5X,A,E14.6/5X,A/)", kRule,
            "Layer number...............: ", LAYER, "Helix component number.....: ", ISLOT,
            "Lay angle..................: ", RAD_TO_DEG_R8(ALPHA), kRule);
}

// PHI is given in radians and listed in degrees, like the lay angle of the element block.
void HELIX_ANALYSIS_POSITION_BLOCK(int IUNIT, double X2, double X3, double PHI) {
  rt::write(IUNIT, "(//5X,A/5X,A,E14.6/5X,A,E14.6/5X,A,E14.6/5X,A/)", kRule, "X2-coordinate .............: ", X2,
            "X3-coordinate .............: ", X3, "Helix position.............: ", RAD_TO_DEG_R8(PHI), kRule);
}

// Legend i is the angle (i - 1) DPHI in degrees: NPOS 3 and DPHI pi/2 give 0.000, 90.000 and
// 180.000.
void HELIX_HYSTERESIS_TRAILER(int IUNIT, int NPOS, double DPHI) {
  for (std::string_view text : {" ", "Curvature*. ", "Stress*. ", " "}) PLOT_LIST_TEXT(IUNIT, text);
  for (int i = 1; i <= NPOS; ++i)
    rt::write(IUNIT, "(F8.3)", static_cast<float>(RAD_TO_DEG_R8(static_cast<double>(i - 1) * DPHI)));
}

void HELIX_STORE_STATES(std::string_view ROUTINE, double TREF, int NT, std::span<const double> T, int IPRINT,
                        int& ISTAT) {
  // Without a stored system there is no record length; AXSYRESP_FILE then
  // reports the missing system before it touches the unit.
  const int words = AXSYRESP_RECORD_LENGTH();
  if (words > 0) {
    rt::OpenOptions opt;
    opt.status = rt::OpenStatus::Replace;
    opt.access = rt::Access::Direct;
    opt.form = rt::Form::Unformatted;
    // The record length in bytes is the word count times RECORD_UNIT, e.g. 20 words with
    // RECORD_UNIT 8 give 160.
    opt.recl_bytes = words * RUN_CONTROL.RECORD_UNIT;
    opt.own_file = true;  // a scratch file, deleted by HELIX_DELETE_STATES
    const int ios = rt::open(HELIX_RESPONSE_UNIT, kResponseFile, opt);
    if (ios != 0) {
      open_error(ROUTINE, "Open error of axi-symmetrical response file", kResponseFile, ios, IPRINT);
      ISTAT = -2;
      return;
    }
  }
  // The record counter passes from the first call into the second, so the reference state stays
  // record 1 and T(1 .. NT) follow it.
  int irec = 0;
  const double tref[1] = {TREF};
  AXSYRESP_FILE(1, tref, HELIX_RESPONSE_UNIT, irec, ISTAT, IPRINT);
  // Stops after a failed reference write, so ISTAT keeps that call's status and no further records
  // are attempted.
  if (ISTAT != 0) return;
  AXSYRESP_FILE(NT, T, HELIX_RESPONSE_UNIT, irec, ISTAT, IPRINT);
}

// Passes the delete flag, so the scratch file does not outlive the analysis.
void HELIX_DELETE_STATES() { rt::close(HELIX_RESPONSE_UNIT, true); }

bool HELIX_OPEN_OUTPUT(std::string_view ROUTINE, int IUNIT, std::string_view FILE, int IPRINT) {
  rt::OpenOptions opt;
  opt.status = rt::OpenStatus::Replace;
  const int ios = rt::open(IUNIT, FILE, opt);
  if (ios == 0) return true;
  open_error(ROUTINE, "Open error of output file", FILE, ios, IPRINT);
  return false;
}

// A NaN fails the comparison and an infinity exceeds the bound, so either gives false; an empty
// span gives true.
bool REAL4_RANGE(std::span<const double> V) {
  constexpr double largest = static_cast<double>(std::numeric_limits<float>::max());
  return std::all_of(V.begin(), V.end(), [](double v) { return std::fabs(v) <= largest; });
}

// Only the shorter length is checked: N 1000 against series of 500 checks 500 values, and N < 1
// passes.
bool HELIX_SERIES_REAL4_RANGE(int N) {
  const HelixStressSeries& h = HELIX_STRESS_SERIES;
  const int n = std::min(N, h.N);
  if (n < 1) return true;
  const auto first = [n](const rt::Array1<double>& a) { return a.span().first(static_cast<std::size_t>(n)); };
  for (const rt::Array1<double>* a : {&h.FRIC, &h.SAX, &h.SBA, &h.SB, &h.SF, &h.KR, &h.KDIR})
    if (!REAL4_RANGE(first(*a))) return false;
  // The sums are checked on their own because two values that each fit can overflow together, e.g.
  // 3e38 + 3e38.
  for (int j = 1; j <= n; ++j) {
    const double axi = h.SAX(j) + h.SBA(j);
    const double sums[2] = {axi, axi + h.SB(j) + h.SF(j)};
    if (!REAL4_RANGE(sums)) return false;
  }
  return true;
}

// LINES is taken by value, so appending the load lines does not alter the caller's vector; they
// follow the analysis's own lines.
void HELIX_ANALYSIS_INPUTS(int IPRINT, std::vector<int> LINES, std::string_view FILE) {
  const RunControl& rc = RUN_CONTROL;
  LINES.insert(LINES.end(), {rc.IBC_LINE, rc.LOADS_LINE});
  input_files_lines(IPRINT, "The results come from:",
                    {CROSS_SECTION_AT({}), MAIN_INPUT_AT(std::move(LINES)), {std::string(FILE), {}}});
}

// PHI is given in radians and shown in degrees.
void HELIX_RANGE_ERROR(std::string_view ROUTINE, double PHI, int IPRINT) {
  error_header(IPRINT, ROUTINE);
  rt::write(IPRINT, "(5X,A/5X,A,E14.6)", "Series beyond the single-precision range of the plot files",
            "Helix position.............: ", RAD_TO_DEG_R8(PHI));
}
