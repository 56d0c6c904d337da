// extreme_capacity_check.cpp - EXTREME_CAPACITY_CHECK: the utilisation
// series of every extreme load case in one extreme condition, with its
// deterministic and statistical extremes, the optional utilisation series
// files and the extended listing tables.
#include "tabulation/extreme_capacity_check.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string_view>
#include <vector>

#include "crosssection/cross_section_model.h"
#include "frame/listing_lines.h"
#include "frame/run_control.h"
#include "frame/record_files.h"
#include "frame/shared_helpers.h"
#include "frame/words.h"
#include "numerics/array_helpers.h"
#include "numerics/statistics.h"
#include "runtime/runtime.h"
#include "tabulation/capacity_curves.h"
#include "tabulation/extreme_input.h"
#include "tabulation/extreme_response_files.h"
#include "tabulation/extreme_value_estimation.h"

namespace {

std::size_t sz(int i) { return static_cast<std::size_t>(i); }

// The error block: an empty line, the header, the message and, when given,
// an empty line and a file name or a detail line.
void error_block(int iprint, std::string_view message, std::string_view name = {}, std::string_view detail = {}) {
  error_header_text(iprint, "** Error in routine EXTREME_CAPACITY_CHECK**");
  rt::write(iprint, "(5X,A)", message);
  if (!name.empty()) {
    rt::write(iprint, "(A)", "");
    rt::write(iprint, "(5X,A)", rt::trim(name));
  }
  if (!detail.empty()) rt::write(iprint, "(5X,A)", detail);
}

constexpr std::string_view SERIES_READ_ERROR = "Error reading global response timeseries file";

// Work storage of one call; freed on every way out.
struct Work {
  std::vector<float> x, cy, cz, ten, maxima;
  std::vector<double> curv, tend8, util8;
};

bool allocate(Work& w, int n, int nw) {
  try {
    w.x.assign(sz(n), 0.0f);
    w.maxima.assign(sz(n), 0.0f);
    w.cy.assign(sz(nw), 0.0f);
    w.cz.assign(sz(nw), 0.0f);
    w.ten.assign(sz(nw), 0.0f);
    w.curv.assign(sz(nw), 0.0);
    w.tend8.assign(sz(nw), 0.0);
    w.util8.assign(sz(nw), 0.0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void statistics_block(int iprint, std::string_view title, std::span<const float> x, int nw) {
  rt::write(iprint, "(A)", "");
  rt::write(iprint, "(5X,A)", title);
  rt::write(iprint, "(A)", "");
  PRINT_SERIES_STATS(x, nw, iprint);
}

void result_summary(int iprint, int nlc, int mode, std::span<const float> detmax, std::span<const float> statmax,
                    std::span<const int> fitstat) {
  rt::write(iprint, "(A/A)", "", "");
  rt::write(iprint, "(5X,A)", "Result summary");
  rt::write(iprint, "(5X,A)", "--------------");
  rt::write_list(iprint, " ");
  if (mode == ExtremeInput::STATISTICAL) {
    rt::write(iprint, "(5X,A10,2X,A,2X,A)", "Load case ", "Deterministic ", "Statistical   ");
    rt::write(iprint, "(5X,A10,2X,A,2X,A)", "number    ", "extreme value ", "extreme value ");
    rt::write_list(iprint, " ");
    for (int j = 1; j <= nlc; ++j) {
      const int status = fitstat[sz(j) - 1];
      const std::string cell = status != 0 ? std::string("  ---     ") : rt::format("(E10.4)", statmax[sz(j) - 1]);
      const std::string_view comment = status == 0   ? std::string_view("")
                                       : status == 1 ? std::string_view("zero response")
                                                     : std::string_view("Weibul fit failed");
      rt::write(iprint, "(5X,I5,7X,E10.4,4X,A10,4X,A)", j, detmax[sz(j) - 1], cell, comment);
    }
  } else {
    rt::write(iprint, "(5X,A10,2X,A)", "Load case ", "Deterministic ");
    rt::write(iprint, "(5X,A10,2X,A)", "number    ", "extreme value ");
    rt::write_list(iprint, " ");
    for (int j = 1; j <= nlc; ++j) rt::write(iprint, "(5X,I5,7X,E10.4)", j, detmax[sz(j) - 1]);
  }
}

// The time-series block of the extended listing.
void time_series_block(int iprint, const std::string& generic, const ResponsePair& pair) {
  rt::write(iprint, "(A)", "");
  rt::write(iprint, "(5X,A)", "Time series information");
  rt::write(iprint, "(5X,A)", "-----------------------");
  rt::write(iprint, "(A)", "");
  rt::write(iprint, "(5X,A,A)", "Generic file name ...........: ", rt::trim(generic));
  rt::write(iprint, "(5X,A,I8)", "No. of time steps ...........: ", pair.nw);
  rt::write(iprint, "(5X,A,E12.6)", "Time step ...................: ", pair.dt);
  rt::write(iprint, "(5X,A,E12.6)", "Start time ..................: ", pair.t[sz(pair.i1) - 1]);
  rt::write(iprint, "(5X,A,E12.6)", "End time ....................: ", pair.t[sz(pair.i2) - 1]);
}

// The utilisation series pair of the condition, when it is exported: a
// series file of one record per load case after its header and times, and
// a key file of one line per record.
struct UtilisationExport {
  bool on = false;
  int irec = 0;

  void close() const {
    rt::close(UTILISATION_KEY_UNIT);
    rt::close(UTILISATION_SERIES_UNIT);
  }

  // Opens both files for UTILNAME and writes the header record, the times
  // of the window and the time key line. False after the error lines.
  bool open(const std::string& utilname, int nlc, const ResponsePair& pair, int iprint) {
    const int nw = pair.nw;
    const std::string util_series = UTILISATION_FILE_NAME(utilname, ".ts");
    const std::string util_key = UTILISATION_FILE_NAME(utilname, ".key");
    // Records of NW words; a window of one sample still needs two words
    // for the header record, and the header then gives the length the
    // records really have (2), so that a reader never takes the header's
    // second word for a time value.
    int lrec = nw, istat = 0;
    CREATE_DAF(util_series, UTILISATION_SERIES_UNIT, lrec, iprint, istat);
    if (istat != 0) {
      error_block(iprint, "Open error of utilisation timeseries file", util_series);
      return false;
    }
    const std::int32_t header[2] = {lrec, nlc + 1};
    WRITE_HEADER_RECORD(UTILISATION_SERIES_UNIT, header, iprint, istat);
    if (istat == 0)
      WRAREC(2, UTILISATION_SERIES_UNIT, std::span<const float>(pair.t).subspan(sz(pair.i1) - 1, sz(nw)), nw, iprint,
             istat);
    if (istat != 0) {
      close();
      error_block(iprint, "Write error of utilisation timeseries file", util_series);
      return false;
    }
    rt::OpenOptions replace;
    replace.status = rt::OpenStatus::Replace;
    if (rt::open(UTILISATION_KEY_UNIT, util_key, replace) != 0) {
      close();
      error_block(iprint, "Open error of utilisation key file", util_key);
      reason_line(iprint, rt::open_failure_reason());
      return false;
    }
    rt::write_list(UTILISATION_KEY_UNIT, "time");
    on = true;
    irec = 2;
    return true;
  }

  // The utilisation record of load case J and its key line; false when the
  // record could not be written.
  bool write_case(int j, std::span<const float> u, int nw, int iprint) {
    ++irec;
    int istat = 0;
    WRAREC(irec, UTILISATION_SERIES_UNIT, u, nw, iprint, istat);
    if (istat != 0) return false;
    std::string digits(12, ' ');
    int ndigits = 0;
    INT_TO_TEXT(j, digits, ndigits);
    rt::write(UTILISATION_KEY_UNIT, "(A)", "extreme_load_case_" + digits.substr(0, sz(ndigits)));
    return true;
  }

  // The end of the key file. The series records reach the file when it is
  // closed at the latest: a record that could not be written shows here.
  // False after the error lines.
  bool finish(int iprint) const {
    rt::write(UTILISATION_KEY_UNIT, "(A)", "END");
    const std::string util_series = rt::file_name(UTILISATION_SERIES_UNIT);
    rt::close(UTILISATION_KEY_UNIT);
    if (rt::close(UTILISATION_SERIES_UNIT) != 0) {
      error_block(iprint, "Write error of utilisation timeseries file", util_series);
      return false;
    }
    return true;
  }
};

// A failure inside the load-case loop keeps what was written so far.
void fail_in_loop(const UtilisationExport& exp, int iprint, std::string_view message, std::string_view detail = {}) {
  if (exp.on) exp.close();
  error_block(iprint, message, {}, detail);
}

// The heading of load case J in the extended listing.
void case_heading(int iprint, int j) {
  rt::write(iprint, "(A/A)", "", "");
  rt::write(iprint, "(5X,A,I6)", "Analysis Case no : ", j);
  rt::write(iprint, "(5X,A)", "==========================");
  rt::write(iprint, "(A)", "");
}

// The curvature and tension series of load case J in the window, scaled.
// False after the error lines.
bool read_case_series(const ResponsePair& pair, int j, Work& w, const UtilisationExport& exp, int iprint) {
  const ExtremeInput& in = EXTREME_INPUT;
  const float cfac = in.CURVATURE_FACTOR, tfac = in.TENSION_FACTOR;
  const struct {
    const std::string& id;
    float factor;
    std::vector<float>& out;
    const rt::Array1<int>& lines;
  } reads[3] = {{in.CASE_Y_CURVATURE(j), cfac, w.cy, in.CASE_Y_LINE}, {in.CASE_Z_CURVATURE(j), cfac, w.cz, in.CASE_Z_LINE},
                {in.CASE_TENSION(j), tfac, w.ten, in.CASE_TENSION_LINE}};
  for (const auto& r : reads) {
    int istat = 0;
    READ_RESPONSE_WINDOW(pair, EXTREME_SERIES_UNIT, r.id, r.factor, w.x, r.out, iprint, istat);
    if (istat == -1) {
      fail_in_loop(exp, iprint, SERIES_READ_ERROR);
      UNREAD_SERIES_LINES(pair, EXTREME_KEY_UNIT, r.id, EXTREME_SERIES_UNIT, iprint);
      // The identifier of the load case, as the extreme input gives it.
      if (sz(j) <= r.lines.size() && r.lines(j) > 0) {
        rt::write(iprint, "(5X,A)", "The identifier of load case " + COUNT_TEXT(j) + " is given in");
        file_name_line(iprint, in.FILE_NAME);
        line_number_line(iprint, r.lines(j));
      }
      return false;
    }
    if (istat != 0) {
      fail_in_loop(exp, iprint, SERIES_READ_ERROR,
                   "Value that is not a finite number in series : " + std::string(rt::trim(r.id)));
      NON_FINITE_SERIES_LINES(pair, w.x, r.factor, iprint);
      return false;
    }
  }
  return true;
}

// The global response statistics of a load case in the extended listing.
void global_response_statistics(int iprint, const Work& w, int nw) {
  rt::write(iprint, "(A/A)", "", "");
  rt::write(iprint, "(5X,A)", "Global response statistics");
  rt::write(iprint, "(5X,A)", "--------------------------");
  statistics_block(iprint, "Axial force :", w.ten, nw);
  statistics_block(iprint, "Y-curvature :", w.cy, nw);
  statistics_block(iprint, "Z-curvature :", w.cz, nw);
}

// After the report of a curvature or utilisation of load case J that is
// not a finite number: the inputs it comes from, the series file of the
// condition, the extreme input's lines of the load case's identifiers and
// the capacity curve (a file named by the extreme input, or the stress
// tabulation of the run, from the cross section and the main input).
void utilisation_inputs(const ResponsePair& pair, int j, bool utilisation, int iprint) {
  const ExtremeInput& in = EXTREME_INPUT;
  std::vector<int> lines;
  for (const rt::Array1<int>* l : {&in.CASE_Y_LINE, &in.CASE_Z_LINE, &in.CASE_TENSION_LINE})
    if (sz(j) <= l->size()) lines.push_back((*l)(j));
  std::vector<InputLines> inputs{{pair.series_file, {}}, {in.FILE_NAME, lines}};
  if (utilisation) {
    if (!rt::is_blank(in.CURVE_FILE)) {
      inputs.push_back({FOLDER_FILE_NAME(in.CURVE_FILE), {}});
      inputs.push_back({in.FILE_NAME, {in.CURVE_LINE}});
    } else {
      inputs.push_back(CROSS_SECTION_AT({}));
      inputs.push_back(MAIN_INPUT_AT({}));
    }
  }
  input_files_lines(iprint, utilisation ? "The utilisation comes from:" : "The curvature comes from:", inputs);
}

// The resultant curvature (single precision) and the utilisation series U
// of load case J. A curvature or utilisation that is no finite number
// (beyond the single-precision range) would pass the search for the largest
// value unseen: it stops the analysis. False after the error lines.
bool case_utilisation(const ResponsePair& pair, const std::string& generic, int j, Work& w, std::span<float> u,
                      const UtilisationExport& exp, int iprint) {
  const int nw = pair.nw;
  for (int k = 1; k <= nw; ++k) {
    const std::size_t q = sz(k) - 1;
    w.tend8[q] = static_cast<double>(w.ten[q]);
    const float curv = RESULTANT_CURVATURE(w.cy[q], w.cz[q]);
    if (!std::isfinite(curv)) {
      fail_in_loop(exp, iprint, "Resultant curvature that is not a finite number");
      NON_FINITE_SAMPLE_LINES(pair, generic, j, k, iprint);
      utilisation_inputs(pair, j, false, iprint);
      return false;
    }
    w.curv[q] = static_cast<double>(curv);
  }
  CC_CAPACITY_UTILISATION(w.curv, w.tend8, nw, w.util8);
  for (int k = 1; k <= nw; ++k) {
    u[sz(k) - 1] = static_cast<float>(w.util8[sz(k) - 1]);
    if (!std::isfinite(u[sz(k) - 1])) {
      fail_in_loop(exp, iprint, "Utilisation that is not a finite number");
      NON_FINITE_SAMPLE_LINES(pair, generic, j, k, iprint);
      utilisation_inputs(pair, j, true, iprint);
      return false;
    }
  }
  return true;
}

// The utilisation statistics of a load case in the extended listing.
void utilisation_statistics(int iprint, std::span<const float> u, int nw) {
  rt::write(iprint, "(A/A)", "", "");
  rt::write(iprint, "(5X,A)", "Utilisation statistics");
  rt::write(iprint, "(5X,A)", "----------------------");
  PRINT_SERIES_STATS(u, nw, iprint);
}

// The deterministic extreme of load case J and, when estimated, the
// percentile of its Gumbel extreme (silent).
void case_extremes(const ResponsePair& pair, int j, std::span<const float> u, Work& w, std::span<float> DETMAX,
                   std::span<float> STATMAX, std::span<int> FITSTAT) {
  const ExtremeInput& in = EXTREME_INPUT;
  const int nw = pair.nw;
  float umin = 0.0f, umax = 0.0f;
  int imin = 0, imax = 0;
  ARRAY_MIN_MAX_INDEX(u, nw, umin, imin, umax, imax);
  DETMAX[sz(j) - 1] = umax;
  if (in.ESTIMATION_MODE == ExtremeInput::STATISTICAL) {
    float xext = 0.0f, se = 0.0f;
    int nmax = 0, status = 0;
    float par[4], maxs[4], wpar[3];
    WEIPEX(nw, u, w.maxima, WeipexEstimate::PERCENTILE, in.PERCENTILE, pair.dt, in.DURATION, xext, se, nmax, par, maxs,
           wpar, WeipexDetail::NO_DETAIL, in.ZERO_CRITERION, 0, status);
    STATMAX[sz(j) - 1] = xext;
    FITSTAT[sz(j) - 1] = status;
  }
}

}  // namespace

std::string UTILISATION_FILE_NAME(std::string_view UTILNAME, std::string_view EXTENSION) {
  const std::string name(rt::trim(UTILNAME));
  const std::size_t cut = name.find_last_of("/\\");
  const std::size_t own = cut == std::string::npos ? 0 : cut + 1;
  return FOLDER_FILE_NAME(name.substr(0, own) + "util_" + name.substr(own) + std::string(EXTENSION));
}

void EXTREME_CAPACITY_CHECK(const std::string& GENERIC, std::string& UTILNAME, std::span<float> DETMAX,
                            std::span<float> STATMAX, std::span<int> FITSTAT, int IPRINT, int& ISTAT) {
  const ExtremeInput& in = EXTREME_INPUT;
  const int nlc = in.NCASE;
  ISTAT = -1;

  if (rt::is_blank(GENERIC)) {
    error_block(IPRINT, "No global response file specified");
    return;
  }
  if (rt::is_blank(UTILNAME)) {
    if (UTILNAME.empty()) UTILNAME = GENERIC;
    else UTILNAME = NAME_FIELD(GENERIC, UTILNAME.size());
  }

  // The global response pair, its times and the window.
  ResponsePair pair;
  switch (OPEN_RESPONSE_PAIR(GENERIC, EXTREME_KEY_UNIT, EXTREME_SERIES_UNIT, pair, IPRINT)) {
    case ResponsePairFailure::NONE:
      break;
    case ResponsePairFailure::KEY_OPEN:
      error_block(IPRINT, "Open error of global response key file", pair.key_file);
      return reason_line(IPRINT, rt::open_failure_reason());
    case ResponsePairFailure::KEY_READ:
      return error_block(IPRINT, "Error reading global response key file");
    case ResponsePairFailure::EMPTY:
      error_block(IPRINT, "Empty global response data file");
      return EMPTY_PAIR_LINES(pair, IPRINT);
    case ResponsePairFailure::SERIES_OPEN:
      return error_block(IPRINT, "Open error of global response timeseries file", pair.series_file);
    case ResponsePairFailure::SERIES_READ:
      return error_block(IPRINT, SERIES_READ_ERROR);
    case ResponsePairFailure::TIME_VALUE:
      return error_block(IPRINT, SERIES_READ_ERROR, {}, "Time value that is not a finite number");
  }
  const int nw = pair.nw;
  Work w;
  if (!allocate(w, pair.n, nw)) return error_block(IPRINT, SERIES_READ_ERROR, {}, "Array allocation error");
  if (in.EXTENDED_PRINT == ExtremeInput::ON) time_series_block(IPRINT, GENERIC, pair);

  UtilisationExport exp;
  if (in.UTILISATION_EXPORT == ExtremeInput::ON && !exp.open(UTILNAME, nlc, pair, IPRINT)) return;

  const std::span<float> u = std::span<float>(w.x).first(sz(nw));  // the utilisation series, after the reads
  for (int j = 1; j <= nlc; ++j) {
    if (in.EXTENDED_PRINT == ExtremeInput::ON) case_heading(IPRINT, j);
    if (!read_case_series(pair, j, w, exp, IPRINT)) return;
    if (in.EXTENDED_PRINT == ExtremeInput::ON) global_response_statistics(IPRINT, w, nw);
    if (!case_utilisation(pair, GENERIC, j, w, u, exp, IPRINT)) return;
    if (exp.on && !exp.write_case(j, u, nw, IPRINT))
      return fail_in_loop(exp, IPRINT, "Write error of utilisation timeseries file");
    if (in.EXTENDED_PRINT == ExtremeInput::ON) utilisation_statistics(IPRINT, u, nw);
    case_extremes(pair, j, u, w, DETMAX, STATMAX, FITSTAT);
  }

  if (exp.on && !exp.finish(IPRINT)) return;
  if (in.EXTENDED_PRINT == ExtremeInput::ON) result_summary(IPRINT, nlc, in.ESTIMATION_MODE, DETMAX, STATMAX, FITSTAT);
  ISTAT = 0;
}
