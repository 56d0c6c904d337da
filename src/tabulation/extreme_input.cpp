// extreme_input.cpp - READ_EXTREME_ANALYSIS_INPUT: the reader of the
// extreme-analysis input file into EXTREME_INPUT (load cases, conditions,
// time window, factors, estimation mode, output switches), the check that
// a cross-section capacity curve is available (read from the named file or
// left by the stress tabulation), and the print-out of the input.
#include "tabulation/extreme_input.h"

#include <string_view>
#include <type_traits>

#include "frame/analysis_entries.h"
#include "frame/keyword_tables.h"
#include "frame/listing_lines.h"
#include "frame/run_control.h"
#include "frame/shared_helpers.h"
#include "frame/text_lines.h"
#include "frame/words.h"
#include "tabulation/capacity_curve_files.h"
#include "tabulation/capacity_curves.h"

// The main program calls this routine through its entry table: the two
// declarations must be one and the same function.
static_assert(std::is_same_v<decltype(&READ_EXTREME_ANALYSIS_INPUT),
                             void (*)(int, int, int, const std::string&, int, int&)>);

ExtremeInput EXTREME_INPUT;

namespace {

constexpr int SHORT_LINE = 80;  // identifier lines and series identifiers
constexpr std::string_view kErrorHeader = "** Error in READ_EXTREME_ANALYSIS_INPUT **";

struct Reader {
  int iunit = 0;
  int iprint = 0;
  int isep = 1;
  int nline = 0;      // physical lines read, comments included
  int line_status = 0;  // of the last line read: 0, -1 a read error, -2 the end of the file
  int unknown = 0;    // unrecognised identifiers (separate file)
  std::string file = std::string(EXTREME_NAME_LENGTH, ' ');        // FOLDER-prefixed name, whole
  std::string line = std::string(RECOLINE_COLUMNS, ' ');           // identifier line, whole
  std::string value = std::string(RECOLINE_COLUMNS, ' ');          // value line, whole
  std::string long_line = std::string(RECOLINE_COLUMNS, ' ');      // name line, whole
  std::string curve_file = std::string(EXTREME_NAME_LENGTH, ' ');  // CROSS SECTION CAPACITY CURVE, whole
  bool curve_given = false;
  bool print_polar = false;
  int output_count_line = 0;  // the line of the last OUTPUT OF EXTREME LOAD CASES value
};

std::string upper(std::string_view text) {
  std::string u(text);
  UPPER_CASE(u, static_cast<int>(rt::len_trim(u)));
  return u;
}

bool is(const std::string& u, std::string_view id) { return rt::text_eq(u, id); }

// The data groups of the extreme-analysis input file.
namespace group {
enum Code : int {
  NONE = NO_KEYWORD,
  GENERIC_OUTPUT_FILE,
  ANALYSIS_TIME_WINDOW,
  CURVATURE_CONVERSION_FACTOR,
  TENSION_CONVERSION_FACTOR,
  ZERO_UTILISATION_CRITERION,
  EXTREME_LOAD_CASES,
  OUTPUT_OF_EXTREME_LOAD_CASES,
  CASE,
  EXTREME_CONDITIONS,
  STATISTICAL_ESTIMATION,
  DETERMINISTIC_ESTIMATION,
  CROSS_SECTION_CAPACITY_CURVE,
  PRINT_POLAR_CAPACITY_CURVE,
  EXTENDED_RESULT_PRINT,
  UTILISATION_TIMESERIES_EXPORT,
  END,
};
}  // namespace group

// The identifiers of the file in the order they are compared; the end lines
// of the load-case and condition blocks are compared inside their blocks.
constexpr KeywordEntry KEYWORDS[] = {
    {"GENERIC OUTPUT FILE", group::GENERIC_OUTPUT_FILE},
    {"GENERIC EXTREME OUTPUT FILE", group::GENERIC_OUTPUT_FILE},
    {"ANALYSIS TIME WINDOW", group::ANALYSIS_TIME_WINDOW},
    {"CURVATURE CONVERSION FACTOR", group::CURVATURE_CONVERSION_FACTOR},
    {"TENSION CONVERSION FACTOR", group::TENSION_CONVERSION_FACTOR},
    {"ZERO UTILISATION CRITERION", group::ZERO_UTILISATION_CRITERION},
    {"EXTREME LOAD CASES", group::EXTREME_LOAD_CASES},
    {"OUTPUT OF EXTREME LOAD CASES", group::OUTPUT_OF_EXTREME_LOAD_CASES},
    {"CASE", group::CASE},
    {"EXTREME CONDITIONS", group::EXTREME_CONDITIONS},
    {"STATISTICAL EXTREME RESPONSE ESTIMATION", group::STATISTICAL_ESTIMATION},
    {"DETERMINISTIC EXTREME RESPONSE ESTIMATION", group::DETERMINISTIC_ESTIMATION},
    {"CROSS SECTION CAPACITY CURVE", group::CROSS_SECTION_CAPACITY_CURVE},
    {"PRINT POLAR CAPACITY CURVE", group::PRINT_POLAR_CAPACITY_CURVE},
    {"EXTENDED RESULT PRINT", group::EXTENDED_RESULT_PRINT},
    {"UTILISATION TIMESERIES EXPORT", group::UTILISATION_TIMESERIES_EXPORT},
    {"END", group::END},
};

// An error with one detail line (none when DETAIL is empty).  Returns false.
bool fail(const Reader& r, std::string_view detail = {}) {
  error_header_text(r.iprint, kErrorHeader);
  if (!detail.empty()) rt::write(r.iprint, "(5X,A)", detail);
  return false;
}

// The read-error report, with a line naming a value that was not accepted.
bool read_error(const Reader& r, std::string_view extra = {}) {
  error_header_text(r.iprint, kErrorHeader);
  read_error_line(r.iprint, r.nline, " on input file");
  file_name_line(r.iprint, r.file);
  if (!extra.empty()) rt::write(r.iprint, "(5X,A)", extra);
  return false;
}

bool limit_error(const Reader& r, std::string_view what) {
  error_header_text(r.iprint, kErrorHeader);
  rt::write(r.iprint, "(5X,A)", "Maximum number of extreme load " + std::string(what) + " exceeded");
  rt::write(r.iprint, "(5X,A,I5)", "Maximum : ", what == "cases" ? MAX_EXTREME_CASES : MAX_EXTREME_CONDITIONS);
  file_name_line(r.iprint, r.file);
  line_number_line(r.iprint, r.nline);
  rt::write(r.iprint, "(A)", "");
  return false;
}

// The next identifier line.
bool next_identifier(Reader& r) {
  int st = 0;
  RECOLINE(r.line, r.nline, r.iunit, st, r.iprint);
  return st == 0 || read_error(r);
}

// The next value line, whole, into r.value.
bool next_value(Reader& r) {
  RECOLINE(r.value, r.nline, r.iunit, r.line_status, r.iprint);
  return r.line_status == 0 || read_error(r);
}

// The next name line, whole, into r.long_line.
bool next_name(Reader& r) {
  RECOLINE(r.long_line, r.nline, r.iunit, r.line_status, r.iprint);
  return r.line_status == 0 || read_error(r);
}

// A block of line BLOCK_LINE that ends only at its line "END " BLOCK; its
// first line END (a line of data inside the block) is kept in END_LINE.
struct Block {
  std::string_view name;
  int block_line = 0;
  int end_line = 0;
};

// After the next line of block B was read into TEXT (OK false when it could
// not be): the end of the file inside the block adds to the read error
// where the block should have ended.
bool block_line_read(const Reader& r, Block& b, bool ok, const std::string& text) {
  if (!ok) {
    if (r.line_status == -2) unended_block_lines(r.iprint, b.name, b.block_line, b.end_line);
    return false;
  }
  if (b.end_line == 0 && is(upper(rt::fit(text, SHORT_LINE)), "END")) b.end_line = r.nline;
  return true;
}

// The next value line read in free format into the targets: a value that
// cannot be read, or fewer than NEED values, is a read error; a real beyond
// single precision is named.
template <class... Ts>
bool values(Reader& r, int need, Ts&&... targets) {
  if (!next_value(r)) return false;
  const rt::ListRead got = rt::read_list(rt::RealRange::Single, r.value, std::forward<Ts>(targets)...);
  if (const std::string fault = VALUE_FAULT_TEXT(got, static_cast<std::size_t>(need)); !fault.empty())
    return read_error(r, fault);
  return true;
}

// One load case: the three identifier lines (80 columns each), the first
// already in r.value, of the block B (none for CASE).
bool store_case(Reader& r, Block* b = nullptr) {
  ExtremeInput& e = EXTREME_INPUT;
  const auto next = [&]() { return b ? block_line_read(r, *b, next_value(r), r.value) : next_value(r); };
  const std::string y = rt::fit(r.value, EXTREME_ID_LENGTH);
  const int y_line = r.nline;
  if (!next()) return false;
  const std::string z = rt::fit(r.value, EXTREME_ID_LENGTH);
  const int z_line = r.nline;
  if (!next()) return false;
  e.NCASE = e.NCASE + 1;
  e.CASE_Y_CURVATURE.push_back(y);
  e.CASE_Z_CURVATURE.push_back(z);
  e.CASE_TENSION.push_back(rt::fit(r.value, EXTREME_ID_LENGTH));
  e.CASE_Y_LINE.push_back(y_line);
  e.CASE_Z_LINE.push_back(z_line);
  e.CASE_TENSION_LINE.push_back(r.nline);
  return true;
}

bool load_case_block(Reader& r) {
  Block b{"EXTREME LOAD CASES", r.nline};
  for (;;) {
    if (!block_line_read(r, b, next_value(r), r.value)) return false;
    if (is(upper(rt::fit(r.value, SHORT_LINE)), "END EXTREME LOAD CASES")) return true;
    if (EXTREME_INPUT.NCASE >= MAX_EXTREME_CASES) return limit_error(r, "cases");
    if (!store_case(r, &b)) return false;
  }
}

bool condition_block(Reader& r) {
  ExtremeInput& e = EXTREME_INPUT;
  Block b{"EXTREME CONDITIONS", r.nline};
  for (;;) {
    if (!block_line_read(r, b, next_name(r), r.long_line)) return false;
    if (is(upper(r.long_line), "END EXTREME CONDITIONS")) return true;
    if (e.NCONDITION >= MAX_EXTREME_CONDITIONS) return limit_error(r, "conditions");
    e.NCONDITION = e.NCONDITION + 1;
    e.CONDITION_NAME.push_back(NAME_FIELD(r.long_line, EXTREME_NAME_LENGTH));
    e.CONDITION_LINE.push_back(r.nline);
  }
}

bool statistical_estimation(Reader& r) {
  ExtremeInput& e = EXTREME_INPUT;
  if (!values(r, 2, e.DURATION, e.PERCENTILE)) return false;
  // The estimate is the percentile of the extreme over the duration: a
  // duration without length or a probability outside (0, 1) has none.
  if (!(e.DURATION > 0.0f)) return read_error(r, "Value not accepted: extreme duration must be greater than 0");
  if (!(e.PERCENTILE > 0.0f && e.PERCENTILE < 1.0f))
    return read_error(r, "Value not accepted: extreme value percentile must lie between 0 and 1 (both excluded)");
  e.ESTIMATION_MODE = ExtremeInput::STATISTICAL;
  return true;
}

// One identifier line and its data group.  False when reading failed; END
// set at "END".
bool dispatch(Reader& r, const std::string& u, bool& end) {
  ExtremeInput& e = EXTREME_INPUT;
  switch (static_cast<group::Code>(KEYWORD_GROUP(u, KEYWORDS))) {
    case group::GENERIC_OUTPUT_FILE:
      return next_value(r);
    case group::ANALYSIS_TIME_WINDOW:
      // A single value sets the lower time and keeps the upper one.
      if (!values(r, 1, e.WINDOW_START, e.WINDOW_END)) return false;
      e.WINDOW_FLAG = ExtremeInput::ON;
      return true;
    case group::CURVATURE_CONVERSION_FACTOR:
      return values(r, 1, e.CURVATURE_FACTOR);
    case group::TENSION_CONVERSION_FACTOR:
      return values(r, 1, e.TENSION_FACTOR);
    case group::ZERO_UTILISATION_CRITERION:
      return values(r, 1, e.ZERO_CRITERION);
    case group::EXTREME_LOAD_CASES:
      return load_case_block(r);
    case group::OUTPUT_OF_EXTREME_LOAD_CASES:
      if (!values(r, 1, e.OUTPUT_CASE_COUNT)) return false;
      // No more load cases can be drawn than the input may hold.
      if (e.OUTPUT_CASE_COUNT > MAX_EXTREME_CASES)
        return read_error(r, "Limit exceeded: at most 10000 load cases to draw");
      static_assert(MAX_EXTREME_CASES == 10000);  // the text names it
      r.output_count_line = r.nline;
      return true;
    case group::CASE:
      if (e.NCASE >= MAX_EXTREME_CASES) return limit_error(r, "cases");
      return next_value(r) && store_case(r);
    case group::EXTREME_CONDITIONS:
      return condition_block(r);
    case group::STATISTICAL_ESTIMATION:
      return statistical_estimation(r);
    case group::DETERMINISTIC_ESTIMATION:
      e.ESTIMATION_MODE = ExtremeInput::DETERMINISTIC;
      return true;
    case group::CROSS_SECTION_CAPACITY_CURVE:
      if (!next_name(r)) return false;
      r.curve_file = NAME_FIELD(r.long_line, EXTREME_NAME_LENGTH);
      r.curve_given = true;
      e.CURVE_FILE = r.curve_file;
      e.CURVE_LINE = r.nline;
      return true;
    case group::PRINT_POLAR_CAPACITY_CURVE:
      r.print_polar = true;
      return true;
    case group::EXTENDED_RESULT_PRINT:
      e.EXTENDED_PRINT = ExtremeInput::ON;
      return true;
    case group::UTILISATION_TIMESERIES_EXPORT:
      e.UTILISATION_EXPORT = ExtremeInput::ON;
      return true;
    case group::END:
      end = true;
      return true;
    case group::NONE:
      break;
  }
  if (r.isep == RunControl::SEPARATE_INPUT_FILE) {
    rt::write(r.iprint, "(A)", "");
    rt::write(r.iprint, "(5X,A)", "** Warning in _EXTREME_ANALYSIS_INPUT **");
    rt::write(r.iprint, "(5X,A,A)", "Unknown data group identifier : ", u);
    line_number_line(r.iprint, r.nline);
    r.unknown = r.unknown + 1;
  }
  return true;
}

// A capacity curve the extreme analysis can use: at least two usage factors
// and a complete polar form with its scales.
bool usable_curve(const CapacityCurves& c) {
  return c.NUSAGE >= 2 && c.NANGLE >= 1 && c.TENSION_NORMALISATION > 0.0 && c.CURVATURE_NORMALISATION > 0.0 &&
         c.POLAR_RADIUS.rows() == static_cast<std::size_t>(c.NUSAGE + 1) &&
         c.POLAR_RADIUS.cols() == static_cast<std::size_t>(c.NANGLE) &&
         c.POLAR_USAGE.size() == static_cast<std::size_t>(c.NUSAGE + 1) &&
         c.POLAR_ANGLE.size() == static_cast<std::size_t>(c.NANGLE);
}

// A negative number of load cases to draw draws none, as 0 does: the
// value is read but not used, and is warned about with the file, its line
// and what it may be.  Returns the number of warnings.
int output_count_warnings(const Reader& r) {
  const ExtremeInput& e = EXTREME_INPUT;
  if (e.OUTPUT_CASE_COUNT >= 0) return 0;
  rt::write(r.iprint, "(A)", "");
  rt::write(r.iprint, "(5X,A)", "** Warning in _EXTREME_ANALYSIS_INPUT **");
  rt::write(r.iprint, "(5X,A)", "OUTPUT OF EXTREME LOAD CASES below 0: no load case is drawn in extreme_loading.plo");
  file_name_line(r.iprint, r.file);
  line_number_line(r.iprint, r.output_count_line);
  rt::write(r.iprint, "(5X,A)",
            "Value not used: number of load cases to draw " + COUNT_TEXT(e.OUTPUT_CASE_COUNT) +
                " (value 1 of the line); it may be 0 (none drawn) to 10000");
  static_assert(MAX_EXTREME_CASES == 10000);  // the text names it
  return 1;
}

// The processing at END; the file is closed.  -1 after a failure, else the
// number of warnings.
int finish(Reader& r) {
  const ExtremeInput& e = EXTREME_INPUT;
  if (r.unknown != 0) {
    fail(r);
    unknown_lines_report(r.iprint, r.unknown, r.file);
    return -1;
  }
  if (e.NCASE < 1 || e.NCONDITION < 1) {
    fail(r, e.NCASE < 1 ? "No/incufficient extreme load case data" : "No/incufficient extreme load condition data");
    file_name_line(r.iprint, r.file);
    return -1;
  }
  PRINT_EXTREME_ANALYSIS_INPUT(r.iprint);

  CapacityCurves& c = CROSS_SECTION_CURVE;
  if (r.curve_given) {
    const std::string named = r.curve_file;
    ADD_FOLDER_PATH(r.curve_file);
    int st = 0;
    READ_CC_CAPACITY_CURVE_DATAFILE(r.curve_file, 0, r.iprint, st);
    if (st != 0) {
      fail(r);
      // The capacity-curve reader names its file and the line of a value it
      // refuses; a file it cannot open was named by this file's line.
      if (file_unreadable(r.curve_file)) named_file_lines(r.iprint, named, r.file, e.CURVE_LINE, KEYWORDS);
      return -1;
    }
  }
  if (!usable_curve(c)) {
    fail(r, "No/incufficient capacity curve data");
    // The curve of the named file, or of the stress tabulation of the run
    // (its usage factors; at least two are needed).
    const StressTabulationValues& tab = RUN_CONTROL.TABULATION_DATA;
    if (r.curve_given)
      input_files_lines(r.iprint, "The capacity curve comes from:",
                        {{r.curve_file, {}}, {r.file, {e.CURVE_LINE}}});
    else
      input_files_lines(r.iprint, "The capacity curve comes from the stress tabulation of:",
                        {MAIN_INPUT_AT({tab.NU_LINE, tab.U_LINE})});
    return -1;
  }
  const int u = r.iprint;
  if (r.curve_given) print_capacity_curve_source(r.curve_file, false, u);
  PRINT_ALLOWABLE_CURVATURE(c.ALLOWABLE_CURVATURE.span(), c.NTENSION, c.NUSAGE, c.USAGE_FACTOR.span(),
                            c.EFFECTIVE_TENSION.span(), c.TRUE_TENSION.span(), CurveTensions::EFFECTIVE, u);
  if (r.print_polar) print_polar_capacity_summary(c, u);
  return output_count_warnings(r);
}

// A trimmed text, or one blank for a blank text.
std::string shown(std::string_view text) {
  const std::string_view t = rt::trim(text);
  return t.empty() ? std::string(" ") : std::string(t);
}

}  // namespace

std::span<const KeywordEntry> EXTREME_INPUT_KEYWORDS() { return KEYWORDS; }

void PRINT_EXTREME_ANALYSIS_INPUT(int IPRINT) {
  const ExtremeInput& e = EXTREME_INPUT;
  const int u = IPRINT;
  rt::write(u, "(A)", "");
  rt::write(u, "(A)", "");
  rt::write(u, "(5X,A)", "Extreme analysis parameters");
  rt::write(u, "(5X,A)", std::string(27, '-'));
  rt::write(u, "(A)", "");
  rt::write(u, "(5X,A,A)", "Extreme value estimation.....: ",
            e.ESTIMATION_MODE == ExtremeInput::STATISTICAL ? "Statistical" : "Deterministic");
  if (e.ESTIMATION_MODE == ExtremeInput::STATISTICAL) {
    rt::write(u, "(5X,A,E14.8)", "Extreme duration ............: ", e.DURATION);
    rt::write(u, "(5X,A,E14.8)", "Extreme value percentile.....: ", e.PERCENTILE);
  }
  rt::write(u, "(5X,A,E14.8)", "Time window , lower value... : ", e.WINDOW_START);
  rt::write(u, "(5X,A,E14.8)", "Time window, upper value.....: ", e.WINDOW_END);
  rt::write(u, "(5X,A,E12.6)", "Zero utilisation criterion...: ", e.ZERO_CRITERION);
  rt::write(u, "(5X,A,E12.6)", "Tension scaling factor ......: ", e.TENSION_FACTOR);
  rt::write(u, "(5X,A,E12.6)", "Curvature scaling factor ....: ", e.CURVATURE_FACTOR);

  rt::write(u, "(A)", "");
  rt::write(u, "(A)", "");
  rt::write(u, "(5X,A)", "Extreme analysis cases");
  rt::write(u, "(5X,A)", std::string(22, '-'));
  rt::write(u, "(A)", "");
  for (int i = 1; i <= e.NCASE; ++i) {
    rt::write(u, "(A)", "");
    rt::write(u, "(5X,A," + rt::int_edit(4, i) + ")", "Extreme load case number.....: ", i);
    rt::write(u, "(5X,A,A)", "Y-curvature identifier ......: ", shown(e.CASE_Y_CURVATURE(i)));
    rt::write(u, "(5X,A,A)", "Z-curvature identifier.......: ", shown(e.CASE_Z_CURVATURE(i)));
    rt::write(u, "(5X,A,A)", "Tension identifier...........: ", shown(e.CASE_TENSION(i)));
  }

  rt::write(u, "(A)", "");
  rt::write(u, "(A)", "");
  rt::write(u, "(5X,A)", "Extreme load conditions");
  rt::write(u, "(5X,A)", std::string(23, '-'));
  rt::write(u, "(A)", "");
  rt::write(u, "(5X,A,2X,A)", "Condition ", "Generic file name");
  rt::write(u, "(5X,A)", "number    ");
  rt::write_list(u, " ");
  for (int i = 1; i <= e.NCONDITION; ++i)
    rt::write(u, "(5X,I5,7X,A)", i, rt::trim(std::string_view(e.CONDITION_NAME(i)).substr(0, EXTREME_ID_LENGTH)));
}

void READ_EXTREME_ANALYSIS_INPUT(int IUNIT, int IPRINT, int ISEP, const std::string& FILE, int ISCR, int& ISTAT) {
  (void)ISCR;  // messages go to the listing only
  ExtremeInput& e = EXTREME_INPUT;
  e.WINDOW_FLAG = ExtremeInput::OFF;
  e.ESTIMATION_MODE = ExtremeInput::DETERMINISTIC;
  e.UTILISATION_EXPORT = ExtremeInput::OFF;
  e.EXTENDED_PRINT = ExtremeInput::OFF;
  e.OUTPUT_CASE_COUNT = 20;
  e.WINDOW_START = 0.0f;
  e.WINDOW_END = 1.0e12f;
  e.ZERO_CRITERION = 0.01f;
  e.NCASE = 0;
  e.CASE_Y_CURVATURE.clear();
  e.CASE_Z_CURVATURE.clear();
  e.CASE_TENSION.clear();
  e.NCONDITION = 0;
  e.CONDITION_NAME.clear();
  e.CURVE_FILE = std::string(EXTREME_NAME_LENGTH, ' ');
  e.CASE_Y_LINE.clear();
  e.CASE_Z_LINE.clear();
  e.CASE_TENSION_LINE.clear();
  e.CONDITION_LINE.clear();
  e.CURVE_LINE = 0;
  ISTAT = 0;

  rt::write(IPRINT, "(A)", "");
  rt::write(IPRINT, "(A)", "");
  rt::write(IPRINT, "(5X,A)", std::string(55, '-'));
  rt::write(IPRINT, "(5X,A)", "---------   E X T R E M E   A N A L Y S I S  ----------");
  rt::write(IPRINT, "(5X,A)", std::string(55, '-'));
  rt::write(IPRINT, "(A)", "");
  rt::write(IPRINT, "(A)", "");

  Reader r;
  r.iunit = IUNIT;
  r.iprint = IPRINT;
  r.isep = ISEP;
  r.file = NAME_FIELD(FILE, EXTREME_NAME_LENGTH);
  ADD_FOLDER_PATH(r.file);
  e.FILE_NAME = std::string(rt::trim(r.file));
  rt::OpenOptions old;
  old.status = rt::OpenStatus::Old;
  old.action = rt::Action::Read;
  if (rt::is_blank(r.file) || rt::open(IUNIT, rt::trim(r.file), old) != 0) {
    fail(r, "Open error of input extreme analysis input file");
    file_name_line(r.iprint, r.file);
    reason_line(r.iprint, rt::is_blank(r.file) ? std::string("no file name") : rt::open_failure_reason());
    rt::close(IUNIT);
    ISTAT = -1;
    return;
  }

  bool end = false;
  while (!end) {
    if (!next_identifier(r) || !dispatch(r, upper(rt::fit(r.line, SHORT_LINE)), end)) {
      rt::close(IUNIT);
      ISTAT = -1;
      return;
    }
  }
  rt::close(IUNIT);
  ISTAT = finish(r);
}
