// fatigue_input_reader.cpp - READ_FATIGUE_INPUT: the entry values of the
// fatigue settings, the opening of the file, the loop over its data groups
// with their value lines and blocks, the warnings and read errors.  The
// processing at "END" is in fatigue_input_checks.cpp.
#include "fatigue/fatigue_input_reader.h"

#include <cmath>
#include <cstddef>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "crosssection/axsy_response_table.h"
#include "fatigue/fatigue_input_state.h"
#include "fatigue/fatigue_settings.h"
#include "frame/keyword_tables.h"
#include "frame/listing_lines.h"
#include "frame/run_control.h"
#include "frame/shared_helpers.h"
#include "frame/text_lines.h"
#include "frame/words.h"
#include "numerics/angles.h"
#include "numerics/interpolation.h"
#include "numerics/pi_constants.h"
#include "runtime/runtime.h"

// The main program calls this routine through its entry table: the two
// declarations must be one and the same function.
static_assert(std::is_same_v<decltype(&READ_FATIGUE_INPUT), void (*)(int, int, int, const std::string&, int, int&)>);

namespace {

using State = FatigueInputState;

// Heading of every error report this reader writes: the read errors, the load-case limit, the open
// failure and the report of unknown identifiers at "END".
constexpr std::string_view ERROR_HEADER = "** Error in READ_FATIGUE_INPUT **";

// The data groups of the fatigue input file.
namespace group {
// The read loop casts the result of KEYWORD_GROUP to this type, so each code must keep its place
// for the KEYWORDS entries that name it. Several identifiers may share one code, such as the three
// spellings of the tabulated response.
enum Code : int {
  // A line that matches no identifier. data_group leaves its switch for it with KNOWN false, and
  // the read loop counts it as unknown when the input is a separate file.
  NONE = NO_KEYWORD,
  // Counts up from NO_KEYWORD, so END is NO_KEYWORD + 1 and each later group is one more than the
  // group before it.
  END,
  GENERIC_OUTPUT_FILE,
  ANALYSIS_TIME_WINDOW,
  LOW_PASS_FILTERING,
  HIGH_PASS_FILTERING,
  BAND_PASS_FILTERING,
  ZERO_MEAN_CURVATURE,
  REMOVE_EQUAL_STRESSES,
  MEAN_CROSSING_TRUNCATION,
  CYCLE_DISTRIBUTION,
  SORTED_RESULT_SUMMARY,
  FATIGUE_STRESS_EXPORT,
  LOCAL_HELIX_RESPONSE_EXPORT,
  DEBUG_FATIGUE_STRESS_EXPORT,
  DEBUG_FATIGUE_STRESS_PLOT_FILE,
  FATIGUE_STRESS_COMPONENT_STATISTICS,
  STRESS_CONVERSION_FACTOR,
  CURVATURE_CONVERSION_FACTOR,
  TENSION_CONVERSION_FACTOR,
  THICKNESS_REFERENCE_CONVERSION_FACTOR,
  FATIGUE_DAMAGE_ACCUMULATION_TIME,
  HELIX_ELEMENT_POSITIONS,
  HELIX_ELEMENT_POSITION_SPECIFICATION,
  CIRCULAR_ELEMENT_HOTSPOTS,
  CIRCULAR_ELEMENT_HOTSPOT_SPECIFICATION,
  HOTSPOT_SPECIFICATION,
  ZERO_STRESS_CRITERION,
  EQUIVALENT_TUBE_MODEL,
  FULL_SLIP_TUBE_MODEL,
  FULL_STICK_TUBE_MODEL,
  HELIX_MODEL,
  STICK_SLIP_ALGORITHM,
  TABULATED_RESPONSE,
  GENERATE_RESPONSE_TABLE,
  INTERPOLATE_RESPONSE,
  CONTACT_PRESSURE_FATIGUE_LOADING,
  FATIGUE_LOAD_CASES,
  LOCAL_HELIX_FATIGUE_LOAD_CASES,
  // "CASE" adds one load case from three identifier lines. Unlike "FATIGUE LOAD CASES", it never
  // reads a contact pressure identifier.
  CASE,
  // Both "FATIGUE ANALYSIS ELEMENT" and "FATIGUE ANALYSIS HELIX ELEMENT" map here.
  FATIGUE_ANALYSIS_HELIX_ELEMENT,
  FATIGUE_ANALYSIS_CYLINDER,
  CYCLE_COUNTING_METHOD,
  MEAN_STRESS_CORRECTION,
  HELIX_FATIGUE_STRESS_SPECIFICATION,
};
}  // namespace group

// The identifiers of the file in the order they are compared: "END" first.
// The end lines of the load-case blocks are compared inside their blocks.
constexpr KeywordEntry KEYWORDS[] = {
    {"END", group::END},
    {"GENERIC OUTPUT FILE", group::GENERIC_OUTPUT_FILE},
    {"GENERIC FATIGUE OUTPUT FILE", group::GENERIC_OUTPUT_FILE},
    {"ANALYSIS TIME WINDOW", group::ANALYSIS_TIME_WINDOW},
    {"LOW PASS FILTERING", group::LOW_PASS_FILTERING},
    {"HIGH PASS FILTERING", group::HIGH_PASS_FILTERING},
    {"BAND PASS FILTERING", group::BAND_PASS_FILTERING},
    {"ZERO MEAN CURVATURE", group::ZERO_MEAN_CURVATURE},
    {"REMOVE EQUAL STRESSES", group::REMOVE_EQUAL_STRESSES},
    {"MEAN CROSSING TRUNCATION", group::MEAN_CROSSING_TRUNCATION},
    {"CYCLE DISTRIBUTION", group::CYCLE_DISTRIBUTION},
    {"SORTED RESULT SUMMARY", group::SORTED_RESULT_SUMMARY},
    {"FATIGUE STRESS EXPORT", group::FATIGUE_STRESS_EXPORT},
    {"LOCAL HELIX RESPONSE EXPORT", group::LOCAL_HELIX_RESPONSE_EXPORT},
    {"DEBUG FATIGUE STRESS EXPORT", group::DEBUG_FATIGUE_STRESS_EXPORT},
    {"DEBUG FATIGUE STRESS PLOT FILE", group::DEBUG_FATIGUE_STRESS_PLOT_FILE},
    {"FATIGUE STRESS COMPONENT STATISTICS", group::FATIGUE_STRESS_COMPONENT_STATISTICS},
    {"STRESS CONVERSION FACTOR", group::STRESS_CONVERSION_FACTOR},
    {"CURVATURE CONVERSION FACTOR", group::CURVATURE_CONVERSION_FACTOR},
    {"TENSION CONVERSION FACTOR", group::TENSION_CONVERSION_FACTOR},
    {"THICKNESS REFERENCE CONVERSION FACTOR", group::THICKNESS_REFERENCE_CONVERSION_FACTOR},
    {"FATIGUE DAMAGE ACCUMULATION TIME", group::FATIGUE_DAMAGE_ACCUMULATION_TIME},
    {"HELIX ELEMENT POSITIONS", group::HELIX_ELEMENT_POSITIONS},
    {"HELIX ELEMENT POSITION SPECIFICATION", group::HELIX_ELEMENT_POSITION_SPECIFICATION},
    {"CIRCULAR ELEMENT HOTSPOTS", group::CIRCULAR_ELEMENT_HOTSPOTS},
    {"CIRCULAR ELEMENT HOTSPOT SPECIFICATION", group::CIRCULAR_ELEMENT_HOTSPOT_SPECIFICATION},
    {"HOTSPOT SPECIFICATION", group::HOTSPOT_SPECIFICATION},
    {"ZERO STRESS CRITERION", group::ZERO_STRESS_CRITERION},
    {"EQUIVALENT TUBE MODEL", group::EQUIVALENT_TUBE_MODEL},
    {"FULL SLIP TUBE MODEL", group::FULL_SLIP_TUBE_MODEL},
    {"FULL STICK TUBE MODEL", group::FULL_STICK_TUBE_MODEL},
    {"HELIX MODEL", group::HELIX_MODEL},
    {"STICK/SLIP ALGORITHM", group::STICK_SLIP_ALGORITHM},
    {"TABULATED AXI-SYMMETRIC RESPONSE", group::TABULATED_RESPONSE},
    {"TABULATED AXIS-SYMMETRIC RESPONSE", group::TABULATED_RESPONSE},
    {"TABULATED AXIS-SYMMETRICAL RESPONSE", group::TABULATED_RESPONSE},
    {"GENERATE AXI-SYMMETRIC RESPONSE TABLE", group::GENERATE_RESPONSE_TABLE},
    {"GENERATE AXI-SYMMETRICAL RESPONSE TABLE", group::GENERATE_RESPONSE_TABLE},
    {"GENERATE AXIS-SYMMETRICAL RESPONSE TABLE", group::GENERATE_RESPONSE_TABLE},
    {"INTERPOLATE AXI-SYMMETRIC RESPONSE", group::INTERPOLATE_RESPONSE},
    {"CONTACT PRESSURE FATIGUE LOADING", group::CONTACT_PRESSURE_FATIGUE_LOADING},
    {"FATIGUE LOAD CASES", group::FATIGUE_LOAD_CASES},
    {"LOCAL HELIX FATIGUE LOAD CASES", group::LOCAL_HELIX_FATIGUE_LOAD_CASES},
    {"CASE", group::CASE},
    {"FATIGUE ANALYSIS ELEMENT", group::FATIGUE_ANALYSIS_HELIX_ELEMENT},
    {"FATIGUE ANALYSIS HELIX ELEMENT", group::FATIGUE_ANALYSIS_HELIX_ELEMENT},
    {"FATIGUE ANALYSIS CYLINDER", group::FATIGUE_ANALYSIS_CYLINDER},
    {"CYCLE COUNTING METHOD", group::CYCLE_COUNTING_METHOD},
    {"MEAN STRESS CORRECTION", group::MEAN_STRESS_CORRECTION},
    {"HELIX FATIGUE STRESS SPECIFICATION", group::HELIX_FATIGUE_STRESS_SPECIFICATION},
};

// Callers pass text they have already upper-cased, so an identifier written in upper case here
// matches input in any case.
bool is(const std::string& upper, std::string_view id) { return rt::text_eq(upper, id); }

// Only the characters up to the trimmed length are upper-cased. Trailing blanks stay as they are
// in the copy.
std::string upper_copy(std::string_view text) {
  std::string u(text);
  UPPER_CASE(u, static_cast<int>(rt::len_trim(u)));
  return u;
}

// ---- Error reports ----------------------------------------------------------

// The read-error report, then the EXTRA lines.  Always false.
bool read_error(const State& s, std::span<const std::string> extra = {}) {
  // The heading, the line number of the current line and the file name come first, so every read
  // error names where it happened. Returning false lets a caller fail with a single return
  // statement.
  error_header_text(s.iprint, ERROR_HEADER);
  read_error_line(s.iprint, s.nline, " on input file");
  file_name_line(s.iprint, s.file);
  for (const std::string& e : extra) rt::write(s.iprint, "(5X,A)", e);
  return false;
}

// The read-error report with a line naming the value not accepted.
bool reject(const State& s, std::string_view what) {
  // For example, "filtering period must be greater than 0" becomes the line "Value not accepted:
  // filtering period must be greater than 0".
  const std::string line = "Value not accepted: " + std::string(what);
  return read_error(s, std::span<const std::string>(&line, 1));
}

// The read-error report with a line naming the table limit.
bool limit_error(const State& s, int limit, std::string_view what) {
  // INT_TO_TEXT writes the digits into this blank buffer and their count into N. Only the first N
  // characters are used, so a limit of 500 and "hot spots" give "Limit exceeded: at most 500 hot
  // spots".
  std::string digits(12, ' ');
  int n = 0;
  INT_TO_TEXT(limit, digits, n);
  const std::string line =
      "Limit exceeded: at most " + digits.substr(0, static_cast<std::size_t>(n)) + " " + std::string(what);
  return read_error(s, std::span<const std::string>(&line, 1));
}

// ---- Lines and values -------------------------------------------------------

// The next line, whole, into s.line; a line reader failure (read error,
// end of file, a line longer than the reader reads) is a read error.
bool next_line(State& s) {
  // Any nonzero status from RECOLINE fails here. load_case_line also reads the status afterwards
  // and treats -2 as the end of the file inside its block.
  RECOLINE(s.line, s.nline, s.iunit, s.line_status, s.iprint);
  if (s.line_status != 0) return read_error(s);
  return true;
}

// The current line as a text of 80 characters (identifier lines,
// identifiers), upper-cased.
std::string upper_text(const State& s) { return upper_copy(rt::fit(s.line, FATIGUE_LINE_LENGTH)); }

// Reads the targets from TEXT as one free-format list.  A value that cannot
// be read, or fewer than REQUIRED values, is a read error (with lines
// naming a real beyond single precision); targets after the
// values found keep their contents.
// FIRST is the position on the line of the first value of TEXT.
bool parse_targets(const State& s, std::string_view text, std::size_t required, std::span<const rt::Target> t,
                   int first = 1) {
  // Reals are read within single-precision range. VALUE_FAULT_TEXT turns the outcome into an empty
  // text when at least REQUIRED values were read and each could be read. Otherwise it gives the
  // fault line, with positions counted from FIRST.
  const rt::ListRead got = rt::read_list_targets(text, t, rt::RealRange::Single);
  if (const std::string fault = VALUE_FAULT_TEXT(got, required, first); !fault.empty()) {
    const std::string lines[] = {fault};
    return read_error(s, lines);
  }
  return true;
}

// Wraps each argument into an rt::Target, one per argument in the order given, and reads them from
// TEXT with positions counted from 1.
template <class... Ts>
bool parse(const State& s, std::string_view text, std::size_t required, Ts&&... targets) {
  const rt::Target t[] = {rt::Target(targets)...};
  return parse_targets(s, text, required, std::span<const rt::Target>(t, sizeof...(Ts)));
}

// The next line read into the targets, REQUIRED of them at least.
template <class... Ts>
bool values(State& s, std::size_t required, Ts&&... targets) {
  // The values are parsed only if a line could be read. The whole line is the list, so the values
  // must start on it and nothing on the line is skipped first.
  return next_line(s) && parse(s, s.line, required, std::forward<Ts>(targets)...);
}

// The next line as an identifier: the whole left-adjusted line, case kept.
bool identifier_line(State& s, std::string& id) {
  // Unlike upper_text, the identifier keeps its case and is cut or padded to FATIGUE_ID_LENGTH.
  if (!next_line(s)) return false;
  id = rt::fit(s.line, FATIGUE_ID_LENGTH);
  return true;
}

// ---- Groups -----------------------------------------------------------------

int clamp_count(int n, int hi) { return n < 1 ? 1 : (n > hi ? hi : n); }

// A NaN fails as well, because the comparison is false. The value is already stored when it is
// rejected.
bool positive(const State& s, float v, std::string_view what) {
  if (v > 0.0f) return true;
  return reject(s, std::string(what) + " must be greater than 0");
}

// One single-precision value from the next line.
bool single_value(State& s, float& v) { return values(s, 1, v); }

// The same, LINE set to the line of the value.
bool line_value(State& s, float& v, int& line) {
  // LINE is set only after a successful read, so a failed read leaves the line number of the group
  // as it was.
  if (!single_value(s, v)) return false;
  line = s.nline;
  return true;
}

// A count clamped to 1 .. HI, then (ANGLES) as many angles in degrees on the
// next line, stored in radians.
bool count_and_angles(State& s, int& count, std::span<float> angles, bool with_angles) {
  // A count below 1 becomes 1 and one above the room in ANGLES becomes that size. For example, 0
  // gives 1 and 99 with room for 36 gives 36.
  int n = 0;
  if (!values(s, 1, n)) return false;
  count = clamp_count(n, static_cast<int>(angles.size()));
  if (!with_angles) return true;
  // Exactly COUNT angles are required from the next line, so a line with fewer is a read error.
  // After a clamp, the count read is the clamped one.
  const std::span<float> a = angles.first(static_cast<std::size_t>(count));
  if (!values(s, a.size(), a)) return false;
  // Converted in place, so the stored angles are in radians.
  for (float& x : a) x = DEG_TO_RAD(x);
  return true;
}

// "CYCLE DISTRIBUTION": the class count, then an optional upper class limit on the same line.
bool cycle_distribution(State& s) {
  FatigueParameters& p = FATIGUE_PARAMETERS;
  int n = 0;
  if (!values(s, 1, n)) return false;
  // The class counts of the distribution files divide by the class count.
  if (n < 1) return reject(s, "number of classes must be at least 1");
  // A count above FATIGUE_MAX_CLASSES is cut to that maximum instead of being rejected.
  p.NUMBER_OF_CLASSES = n > FATIGUE_MAX_CLASSES ? FATIGUE_MAX_CLASSES : n;
  // The upper limit follows the count on the same line. With nothing after the count, UPPER stays
  // -1, which selects classes set by the largest cycle.
  std::string rest = s.line;
  DROP_FIRST_WORD(rest);
  float upper = -1.0f;
  if (!rt::is_blank(rest) && !parse(s, rest, 1, upper)) return false;
  if (upper > 0.0f) {
    // Fixed class limits are accumulated over the conditions of a long-term
    // analysis, which takes three classes at least.
    if (n < 3) return reject(s, "number of classes up to an upper class limit must be at least 3");
    p.CLASS_MODE = FatigueParameters::FIXED_CLASS_LIMITS;
    // NUMBER_OF_CLASSES + 1 limits from 0 to UPPER are passed to LINSPACE into CLASS_LIMITS, so 4
    // classes take 5 limits.
    LINSPACE(0.0f, upper, p.NUMBER_OF_CLASSES + 1, std::span<float>(p.CLASS_LIMITS));
  } else {
    p.CLASS_MODE = FatigueParameters::LARGEST_CYCLE_LIMITS;
  }
  p.CYCLE_DISTRIBUTION = FatigueParameters::CYCLE_DISTRIBUTION_STORED;
  // The line is kept for the checks at "END".
  FATIGUE_LOAD_CASES.CYCLE_DISTRIBUTION_LINE = s.nline;
  return true;
}

// "LOCAL HELIX RESPONSE EXPORT": a file identifier line, then a line with the element surface area
// or "STRUCTURAL".
bool local_helix_response_export(State& s) {
  FatigueParameters& p = FATIGUE_PARAMETERS;
  // Set before anything is read, so it stays set even when a later line fails.
  p.LOCAL_HELIX_RESPONSE_EXPORT = FatigueParameters::LOCAL_HELIX_RESPONSE_STORED;
  // The identifier names the exported file pair: it is kept whole.
  if (!next_line(s)) return false;
  const std::string_view id = rt::is_blank(s.line) ? std::string_view("helix_response") : std::string_view(s.line);
  p.HELIX_RESPONSE_FILE_ID = NAME_FIELD(id, FATIGUE_ID_LENGTH);
  if (!next_line(s)) return false;
  const std::string u = upper_copy(s.line);
  // "STRUCTURAL" or a lone backslash stores -1 in place of an area.
  if (is(u, "STRUCTURAL") || is(u, "\\")) {
    p.HELIX_ELEMENT_SURFACE_AREA = -1.0f;
    return true;
  }
  float area = 0.0f;
  // Read from the upper-cased copy. A negative area is taken as given; only 0 is rejected.
  if (!parse(s, u, 1, area)) return false;
  // The contact force is divided by the area to give a contact pressure.
  if (area == 0.0f) return reject(s, "helix element surface area must not be 0");
  p.HELIX_ELEMENT_SURFACE_AREA = area;
  return true;
}

// "DEBUG FATIGUE STRESS PLOT FILE": a count, then one line of three values for each location.
bool debug_plot_file(State& s) {
  FatigueParameters& p = FATIGUE_PARAMETERS;
  int n = 0;
  if (!values(s, 1, n)) return false;
  // Only the upper bound is checked against the table limit.
  if (n > FATIGUE_MAX_DEBUG_PLOTS) return limit_error(s, FATIGUE_MAX_DEBUG_PLOTS, "debug stress plot locations");
  p.DEBUG_PLOT_COUNT = n;
  // The entries are collected as their lines come, so that a count beyond
  // the file's lines fails at its end instead of asking for the room first.
  std::vector<float> list;
  // One line number per entry is kept, in reading order, for later reports.
  s.debug_plot_lines.clear();
  for (int j = 1; j <= n; ++j) {
    float e[3] = {0.0f, 0.0f, 0.0f};
    if (!values(s, 3, std::span<float>(e, 3))) return false;
    list.insert(list.end(), e, e + 3);
    s.debug_plot_lines.push_back(s.nline);
  }
  // The matrix gets 3 rows and one column per entry, with 0 columns for a count below 1. It is
  // sized only after every line was read, so a failure leaves the old list untouched.
  p.DEBUG_PLOT_LIST.resize(3, static_cast<std::size_t>(n > 0 ? n : 0));
  // The triples are copied in reading order straight into the matrix storage.
  for (std::size_t k = 0; k < list.size(); ++k) p.DEBUG_PLOT_LIST.data()[k] = list[k];
  return true;
}

// "HOTSPOT SPECIFICATION": CIRCULAR n D, RECTANGULAR W H, or a list of n
// coordinate pairs after GENERAL or after the bare count.
bool hotspot_specification(State& s) {
  // The count of definitions and the line are recorded before anything is read. They are shared
  // with the "CIRCULAR ELEMENT HOTSPOTS" groups.
  FatigueParameters& p = FATIGUE_PARAMETERS;
  s.hotspot_definitions += 1;
  s.hotspot_line = s.nline;
  s.hotspots_specified = 1;
  if (!next_line(s)) return false;
  // Left-adjusted before the prefix tests, so leading blanks do not hide "CIRCULAR" or
  // "RECTANGULAR".
  std::string u = upper_copy(rt::adjustl(s.line));
  if (u.compare(0, 8, "CIRCULAR") == 0) {
    // The prefix is blanked, not removed, so the values keep their columns for the fault reports.
    u.replace(0, 8, 8, ' ');
    int n = 0;
    float d = 0.0f;
    if (!parse(s, u, 2, n, d)) return false;
    // The count is clamped to 1 .. FATIGUE_MAX_HOTSPOTS instead of being rejected.
    const int count = clamp_count(n, FATIGUE_MAX_HOTSPOTS);
    p.HOTSPOT_COUNT = count;
    // The points are spread evenly on a circle of radius D/2, starting at angle 0. For example, a
    // count of 4 with D = 2 gives about (1,0), (0,1), (-1,0) and (0,-1), at angles 0, pi/2, pi and
    // 3pi/2.
    const float r = 0.5f * d;
    for (int j = 1; j <= count; ++j) {
      const float a = static_cast<float>(j - 1) * TWO_PI_F / static_cast<float>(count);
      p.HOTSPOT_X2[static_cast<std::size_t>(j - 1)] = static_cast<double>(r * std::cos(a));
      p.HOTSPOT_X3[static_cast<std::size_t>(j - 1)] = static_cast<double>(r * std::sin(a));
      // The angles of these hot spots are the ones the listings show.
      p.HOTSPOT_ANGLES[static_cast<std::size_t>(j - 1)] = a;
    }
    // Only the circular form sets this flag. The rectangular and listed forms leave it as it was.
    s.hotspot_angles_given = 1;
    return true;
  }
  if (u.compare(0, 11, "RECTANGULAR") == 0) {
    u.replace(0, 11, 11, ' ');
    float w = 0.0f, h = 0.0f;
    if (!parse(s, u, 2, w, h)) return false;
    // Four corners in the order (+W/2,+H/2), (-W/2,+H/2), (+W/2,-H/2), (-W/2,-H/2). For example, W
    // = 2 and H = 4 give (1,2), (-1,2), (1,-2) and (-1,-2). The halves are computed in single
    // precision and then widened.
    p.HOTSPOT_COUNT = 4;
    const double x2[4] = {0.5f * w, -0.5f * w, 0.5f * w, -0.5f * w};
    const double x3[4] = {0.5f * h, 0.5f * h, -0.5f * h, -0.5f * h};
    for (std::size_t j = 0; j < 4; ++j) {
      p.HOTSPOT_X2[j] = x2[j];
      p.HOTSPOT_X3[j] = x3[j];
    }
    return true;
  }
  // Any other line gives the count: either on the line after "GENERAL", or as the first value of
  // the line itself.
  int n = 0;
  if (is(u, "GENERAL")) {
    if (!values(s, 1, n)) return false;
  } else if (!parse(s, s.line, 1, n)) {
    return false;
  }
  // Only the upper bound is checked; a count below 1 reads no pairs.
  if (n > FATIGUE_MAX_HOTSPOTS) return limit_error(s, FATIGUE_MAX_HOTSPOTS, "hot spots");
  p.HOTSPOT_COUNT = n;
  // Each hot spot takes its own line with two coordinates.
  for (int j = 1; j <= n; ++j) {
    if (!values(s, 2, p.HOTSPOT_X2[static_cast<std::size_t>(j - 1)], p.HOTSPOT_X3[static_cast<std::size_t>(j - 1)]))
      return false;
  }
  return true;
}

// "EQUIVALENT TUBE MODEL" selects the full-slip tube with no friction model, then reads an
// optional friction stress range.
bool equivalent_tube_model(State& s) {
  FatigueParameters& p = FATIGUE_PARAMETERS;
  p.STRESS_CALCULATION_METHOD = FatigueParameters::FULL_SLIP_TUBE;
  p.FRICTION_STRESS_MODEL = FatigueParameters::NO_FRICTION;
  if (!next_line(s)) return false;
  // A blank line or "ZERO" gives no range and leaves FRICTION_STRESS_RANGE as it was. The test is
  // on the line as read, not upper-cased.
  if (rt::is_blank(s.line) || rt::text_eq(s.line, "ZERO")) {
    p.FRICTION_STRESS_RANGE_GIVEN = FatigueParameters::NO_FRICTION_STRESS_RANGE;
    return true;
  }
  if (!parse(s, s.line, 1, p.FRICTION_STRESS_RANGE)) return false;
  // A range of 0 or less is stored but counts as no range.
  p.FRICTION_STRESS_RANGE_GIVEN = p.FRICTION_STRESS_RANGE > 0.0f ? FatigueParameters::FRICTION_STRESS_RANGE_SPECIFIED
                                                              : FatigueParameters::NO_FRICTION_STRESS_RANGE;
  return true;
}

// The model number picks the pair of friction and contact force models. Each number other than 2,
// 3 or 4, including 1, falls to the default.
bool helix_model(State& s) {
  FatigueParameters& p = FATIGUE_PARAMETERS;
  p.STRESS_CALCULATION_METHOD = FatigueParameters::HELIX_MODEL;
  int code = 0;
  if (!values(s, 1, code)) return false;
  switch (code) {
    case 2:
      p.FRICTION_STRESS_MODEL = FatigueParameters::INSTANTANEOUS_AXIAL_FORCE;
      p.CONTACT_FORCE_MODEL = FatigueParameters::UPDATED_AXIAL_FORCE;
      break;
    case 3:
      p.FRICTION_STRESS_MODEL = FatigueParameters::CONSTANT_AXIAL_FORCE;
      p.CONTACT_FORCE_MODEL = FatigueParameters::MAXIMUM_AXIAL_FORCE;
      break;
    case 4: {
      p.FRICTION_STRESS_MODEL = FatigueParameters::CONSTANT_AXIAL_FORCE;
      p.CONTACT_FORCE_MODEL = FatigueParameters::SPECIFIED_AXIAL_FORCE_MODEL;
      // The force is read from the rest of the line. FIRST = 2 makes a fault report count from the
      // second value of the line.
      std::string rest = s.line;
      DROP_FIRST_WORD(rest);
      // The force follows the model number on its line.
      const rt::Target force[] = {rt::Target(p.SPECIFIED_AXIAL_FORCE)};
      if (!parse_targets(s, rest, 1, force, 2)) return false;
      break;
    }
    default:
      p.FRICTION_STRESS_MODEL = FatigueParameters::NO_FRICTION;
      p.CONTACT_FORCE_MODEL = FatigueParameters::UPDATED_AXIAL_FORCE;
      break;
  }
  return true;
}

// "TABULATED ... RESPONSE": a line with the level count and a bending divisor, then one line per
// level holding effective tension, friction, axial stress and bending stress.
bool tabulated_response(State& s) {
  int n = 0;
  float divisor = 0.0f;
  if (!values(s, 2, n, divisor)) return false;
  if (n <= 1) return reject(s, "number of tension levels must be at least 2");
  if (n > FATIGUE_MAX_TABLE_LEVELS) return limit_error(s, FATIGUE_MAX_TABLE_LEVELS, "tension levels");
  // The levels are collected as their lines come; the table is replaced
  // when all of them were read.
  std::vector<double> level;
  // The reserve is capped at 1000 levels, so a large count does not ask for all its room before
  // its lines are read.
  level.reserve(static_cast<std::size_t>(n < 1000 ? n : 1000) * 4);
  for (int j = 1; j <= n; ++j) {
    double v[4] = {0.0, 0.0, 0.0, 0.0};
    if (!values(s, 4, std::span<double>(v, 4))) return false;
    // The table is interpolated by effective tension.
    if (j > 1 && !(v[0] > level[level.size() - 4]))
      return reject(s, "effective tensions must increase from level to level");
    level.insert(level.end(), v, v + 4);
  }
  // The table is replaced only after every level was read and checked, so a failure keeps the old
  // table.
  AXSY_RESPONSE_TABLE_REPLACE(n);
  AxsyResponseTable& t = AXSY_RESPONSE_TABLE;
  for (int j = 1; j <= n; ++j) {
    const std::size_t k = 4 * static_cast<std::size_t>(j - 1);
    t.TENSION(j) = level[k];
    t.FRICTION(j) = level[k + 1];
    t.AXIAL_STRESS(j) = level[k + 2];
    t.BENDING_STRESS(j) = level[k + 3];
  }
  // Each bending stress is divided by the divisor, so 10 with a divisor of 2 gives 5. A divisor of
  // 0 sets every bending stress to 0.
  for (int j = 1; j <= n; ++j) {
    if (std::fabs(divisor) > 0.0f) {
      t.BENDING_STRESS(j) = t.BENDING_STRESS(j) / static_cast<double>(divisor);
    } else {
      t.BENDING_STRESS(j) = 0.0;
    }
  }
  FATIGUE_PARAMETERS.AXSY_RESPONSE_SOURCE = FatigueParameters::INTERPOLATE_RESPONSE_TABLE;
  return true;
}

// "GENERATE ... RESPONSE TABLE": first and last effective tension and the level count on one line.
// Only these and the line are kept in the state that goes on to FATIGUE_INPUT_END_OF_DATA; no
// table is built here.
bool generate_response_table(State& s) {
  double first = 0.0, last = 0.0;
  int n = 0;
  if (!values(s, 3, first, last, n)) return false;
  // The short-term analysis interpolates between at least two distinct,
  // increasing tension levels.
  if (n < 2) return reject(s, "number of tension levels must be at least 2");
  if (n > FATIGUE_MAX_TABLE_LEVELS) return limit_error(s, FATIGUE_MAX_TABLE_LEVELS, "tension levels");
  // This also rejects equal limits, such as first = last = 100, and a NaN.
  if (!(last > first)) return reject(s, "last effective tension must be greater than the first");
  s.table_first = first;
  s.table_last = last;
  s.table_levels = n;
  s.table_generation = 1;
  s.table_line = s.nline;
  FATIGUE_PARAMETERS.AXSY_RESPONSE_SOURCE = FatigueParameters::INTERPOLATE_RESPONSE_TABLE;
  return true;
}

// One more load case; the 10001st fails.
bool add_case(State& s) {
  // At the limit, a report with the maximum, the file name and the line number is written, and no
  // case is added.
  FatigueLoadCases& c = FATIGUE_LOAD_CASES;
  if (c.LOAD_CASE_COUNT >= FATIGUE_MAX_LOAD_CASES) {
    error_header_text(s.iprint, ERROR_HEADER);
    rt::write(s.iprint, "(5X,A)", "Maximum number of fatigue cases exceeded");
    rt::write(s.iprint, "(5X,A,I5)", "Maximum : ", FATIGUE_MAX_LOAD_CASES);
    file_name_line(s.iprint, s.file);
    line_number_line(s.iprint, s.nline);
    rt::write(s.iprint, "(A)", "");
    return false;
  }
  ADD_FATIGUE_LOAD_CASE();
  return true;
}

// The block "FATIGUE LOAD CASES" of line BLOCK_LINE, read up to its end
// line; END_LINE is its first line that reads END, which inside the block
// is a series identifier like any other.
struct LoadCaseBlock {
  // Line of the "FATIGUE LOAD CASES" identifier, used in the report of an unended block.
  int block_line = 0;
  // 0 until the first line reading "END" is seen inside the block.
  int end_line = 0;
};

// The next line of the block.  The end of the file inside it (a block
// closed by END, the end line of other blocks and of the file) adds to the
// read error where the block should have ended.
bool load_case_line(State& s, LoadCaseBlock& b) {
  // The extra lines name the block, its start and any "END" line seen, but only for status -2.
  // Other read failures give just the read error.
  if (!next_line(s)) {
    if (s.line_status == -2) unended_block_lines(s.iprint, "FATIGUE LOAD CASES", b.block_line, b.end_line);
    return false;
  }
  // Only the first "END" is recorded, and it is still returned as an ordinary line.
  if (b.end_line == 0 && is(upper_text(s), "END")) b.end_line = s.nline;
  return true;
}

// Reads the next block line as an identifier of FATIGUE_ID_LENGTH and records its line number.
bool load_case_identifier(State& s, LoadCaseBlock& b, std::string& id, int& line) {
  if (!load_case_line(s, b)) return false;
  id = rt::fit(s.line, FATIGUE_ID_LENGTH);
  line = s.nline;
  return true;
}

// Each case takes its Y curvature, Z curvature and tension identifiers from consecutive lines. A
// fourth line, for contact pressure, is read only when contact pressure loading is already set.
// That happens when "CONTACT PRESSURE FATIGUE LOADING" or a local helix block comes earlier in the
// file.
bool fatigue_load_cases(State& s) {
  FatigueLoadCases& c = FATIGUE_LOAD_CASES;
  LoadCaseBlock b;
  b.block_line = s.nline;
  for (;;) {
    if (!load_case_line(s, b)) return false;
    // The end line is tested before a case is added, so an empty block adds no case.
    if (is(upper_text(s), "END FATIGUE LOAD CASES")) return true;
    if (!add_case(s)) return false;
    const int k = c.LOAD_CASE_COUNT;
    // The line just read, which was not the end line, is the Y curvature identifier.
    c.Y_CURVATURE_ID(k) = rt::fit(s.line, FATIGUE_ID_LENGTH);
    c.Y_CURVATURE_LINE(k) = s.nline;
    if (!load_case_identifier(s, b, c.Z_CURVATURE_ID(k), c.Z_CURVATURE_LINE(k)) ||
        !load_case_identifier(s, b, c.TENSION_ID(k), c.TENSION_LINE(k)))
      return false;
    if (FATIGUE_PARAMETERS.CONTACT_PRESSURE_FATIGUE_LOADING == FatigueParameters::CONTACT_PRESSURE_LOADING &&
        !load_case_identifier(s, b, c.CONTACT_PRESSURE_ID(k), c.CONTACT_PRESSURE_LINE(k)))
      return false;
  }
}

// "LOCAL HELIX FATIGUE LOAD CASES": ranges of case numbers, each expanding into cases with
// generated identifiers, up to "END LOCAL HELIX FATIGUE LOAD CASES".
bool local_helix_load_cases(State& s) {
  FatigueParameters& p = FATIGUE_PARAMETERS;
  FatigueLoadCases& c = FATIGUE_LOAD_CASES;
  // Set at the start of the block, so it holds even when the block fails later.
  p.CONTACT_PRESSURE_FATIGUE_LOADING = FatigueParameters::CONTACT_PRESSURE_LOADING;
  for (;;) {
    // A plain read error here, with no block lines added as in "FATIGUE LOAD CASES".
    if (!next_line(s)) return false;
    if (is(upper_text(s), "END LOCAL HELIX FATIGUE LOAD CASES")) {
      // The friction model is set only when the block reaches its end line.
      p.FRICTION_STRESS_MODEL = FatigueParameters::INSTANTANEOUS_AXIAL_FORCE;
      return true;
    }
    int k1 = 0, k2 = 0;
    // When the line just read is not the end line, the range K1 K2 is read from the line after it.
    if (!values(s, 2, k1, k2)) return false;
    // K1 > K2 adds no case. A long long counter keeps the increment from overflowing when K2 is
    // the largest int.
    for (long long l = k1; l <= k2; ++l) {
      if (!add_case(s)) return false;
      std::string digits(12, ' ');
      int nd = 0;
      INT_TO_TEXT(static_cast<int>(l), digits, nd);
      // For example, the range 3 5 gives three cases, with identifiers from "case3_hcurv2",
      // "case3_hcurv3", "case3_haxf" and "case3_ecpress" up to "case5_ecpress".
      const std::string stem = "case" + digits.substr(0, static_cast<std::size_t>(nd));
      const int k = c.LOAD_CASE_COUNT;
      c.Y_CURVATURE_ID(k) = rt::fit(stem + "_hcurv2", FATIGUE_ID_LENGTH);
      c.Z_CURVATURE_ID(k) = rt::fit(stem + "_hcurv3", FATIGUE_ID_LENGTH);
      c.TENSION_ID(k) = rt::fit(stem + "_haxf", FATIGUE_ID_LENGTH);
      c.CONTACT_PRESSURE_ID(k) = rt::fit(stem + "_ecpress", FATIGUE_ID_LENGTH);
      // The four identifiers come from the one line of the range.
      c.Y_CURVATURE_LINE(k) = c.Z_CURVATURE_LINE(k) = c.TENSION_LINE(k) = c.CONTACT_PRESSURE_LINE(k) = s.nline;
    }
  }
}

// "CASE": one load case whose three identifiers come from the next three lines. A failure after
// add_case leaves the case counted.
bool single_case(State& s) {
  FatigueLoadCases& c = FATIGUE_LOAD_CASES;
  if (!add_case(s)) return false;
  const int k = c.LOAD_CASE_COUNT;
  if (!identifier_line(s, c.Y_CURVATURE_ID(k))) return false;
  c.Y_CURVATURE_LINE(k) = s.nline;
  if (!identifier_line(s, c.Z_CURVATURE_ID(k))) return false;
  c.Z_CURVATURE_LINE(k) = s.nline;
  if (!identifier_line(s, c.TENSION_ID(k))) return false;
  c.TENSION_LINE(k) = s.nline;
  return true;
}

// The layer, SN-curve and SCF lines of an element; their line numbers are
// kept for the checks at "END".
bool element_lines(State& s, bool helix) {
  // Kept to record the line of the group identifier itself. It is stored at the end only if every
  // line was read.
  FatigueLoadCases& c = FATIGUE_LOAD_CASES;
  const int group_line = s.nline;
  // The layer is the first value of its line, and that line number goes to ELEMENT_LINE.
  if (!values(s, 1, c.ELEMENT_LAYER)) return false;
  c.ELEMENT_LINE = s.nline;
  if (helix) {
    // For a helix element, the rest of the layer line after its first word is the component
    // identifier. A cylinder always gets "dummy".
    std::string rest = s.line;
    DROP_FIRST_WORD(rest);
    s.component_id = rt::fit(rest, FATIGUE_LINE_LENGTH);
  } else {
    s.component_id = rt::fit("dummy", FATIGUE_LINE_LENGTH);
  }
  if (!identifier_line(s, s.sn_curve_id)) return false;
  s.sn_curve_line = s.nline;
  // The stress concentration factor is read straight into the parameters, and its line is kept for
  // the checks at "END".
  if (!single_value(s, FATIGUE_PARAMETERS.SCF)) return false;
  c.SCF_LINE = s.nline;
  (helix ? s.helix_element_line : s.cylinder_line) = group_line;
  return true;
}

// The given flag is set only when all element lines were read.
bool helix_element(State& s) {
  if (!element_lines(s, true)) return false;
  s.helix_element_given = 1;
  return true;
}

// Marks the element as a cylinder layer element once its lines were read.
bool cylinder_element(State& s) {
  if (!element_lines(s, false)) return false;
  FATIGUE_PARAMETERS.CYLINDER_ELEMENT = FatigueParameters::CYLINDER_LAYER_ELEMENT;
  return true;
}

// A method number that is not one of the four known ones falls back to four-point rainflow, with
// no report.
bool cycle_counting_method(State& s) {
  int m = 0;
  if (!values(s, 1, m)) return false;
  using P = FatigueParameters;
  const bool known = m == P::THREE_POINT_RAINFLOW_1 || m == P::THREE_POINT_RAINFLOW_2 || m == P::FOUR_POINT_RAINFLOW ||
                     m == P::NARROW_BAND;
  FATIGUE_PARAMETERS.CYCLE_COUNTING_METHOD = known ? m : P::FOUR_POINT_RAINFLOW;
  return true;
}

// The method and strength are read from one line. The strength may be left out, in which case it
// keeps its value.
bool mean_stress_correction(State& s) {
  FatigueParameters& p = FATIGUE_PARAMETERS;
  int method = 0;
  if (!values(s, 1, method, p.MEAN_STRESS_STRENGTH)) return false;
  FATIGUE_LOAD_CASES.MEAN_STRESS_LINE = s.nline;
  // A method outside 0 .. 3 becomes 0. The correction flag is set in either case.
  p.MEAN_STRESS_CORRECTION_METHOD = (method >= 0 && method <= 3) ? method : 0;
  p.MEAN_STRESS_CORRECTION = FatigueParameters::MEAN_STRESS_CORRECTED;
  // The correction divides each cycle mean by the strength.
  if (p.MEAN_STRESS_CORRECTION_METHOD > FatigueParameters::NO_MEAN_STRESS_CORRECTION &&
      !(p.MEAN_STRESS_STRENGTH > 0.0f))
    return reject(s, "mean stress correction strength must be greater than 0");
  return true;
}

// The line after "HELIX FATIGUE STRESS SPECIFICATION" starts with TUBE or PIPE and gives diameter
// and modulus. Otherwise it gives ratio, diameter and modulus, with an optional "EQUIVALENT TUBE"
// or "EQUIVALENT PIPE" prefix.
bool helix_stress_specification(State& s) {
  FatigueParameters& p = FATIGUE_PARAMETERS;
  if (!next_line(s)) return false;
  std::string u = upper_copy(rt::adjustl(s.line));
  if (u.compare(0, 4, "TUBE") == 0 || u.compare(0, 4, "PIPE") == 0) {
    u.replace(0, 4, 4, ' ');
    if (!parse(s, u, 2, p.BENDING_STRESS_DIAMETER, p.MODULUS_OF_ELASTICITY)) return false;
    p.HELIX_FATIGUE_STRESS_SPECIFICATION = FatigueParameters::TUBE_DIAMETER_MODULUS;
    // The tube form fixes the ratio of axial stress to tension at 1.
    p.AXIAL_STRESS_TENSION_RATIO = 1.0;
    FATIGUE_LOAD_CASES.STRESS_SPECIFICATION_LINE = s.nline;
    return true;
  }
  // The prefix is optional. Without it, the three values are read from the adjusted line as it is.
  if (u.compare(0, 15, "EQUIVALENT TUBE") == 0 || u.compare(0, 15, "EQUIVALENT PIPE") == 0) u.replace(0, 15, 15, ' ');
  if (!parse(s, u, 3, p.AXIAL_STRESS_TENSION_RATIO, p.BENDING_STRESS_DIAMETER, p.MODULUS_OF_ELASTICITY))
    return false;
  p.HELIX_FATIGUE_STRESS_SPECIFICATION = FatigueParameters::RATIO_DIAMETER_MODULUS;
  FATIGUE_LOAD_CASES.STRESS_SPECIFICATION_LINE = s.nline;
  return true;
}

// The fields the reader sets at its entry; the others keep what they hold.
void entry_values() {
  // A default-constructed FatigueParameters supplies the entry value of each field listed. Fields
  // not listed, such as CONTACT_PRESSURE_FATIGUE_LOADING, SORTED_RESULT_SUMMARY, NUMBER_OF_CLASSES
  // and HOTSPOT_COUNT, keep what an earlier read left.
  FatigueParameters& p = FATIGUE_PARAMETERS;
  const FatigueParameters fresh;
  p.HELIX_ELEMENT_POSITIONS = fresh.HELIX_ELEMENT_POSITIONS;
  p.CIRCULAR_ELEMENT_HOTSPOTS = fresh.CIRCULAR_ELEMENT_HOTSPOTS;
  p.STRESS_CALCULATION_METHOD = fresh.STRESS_CALCULATION_METHOD;
  p.FRICTION_STRESS_MODEL = fresh.FRICTION_STRESS_MODEL;
  p.STICK_SLIP_ALGORITHM = fresh.STICK_SLIP_ALGORITHM;
  p.FRICTION_STRESS_RANGE = fresh.FRICTION_STRESS_RANGE;
  p.FRICTION_STRESS_RANGE_GIVEN = fresh.FRICTION_STRESS_RANGE_GIVEN;
  p.CYLINDER_ELEMENT = fresh.CYLINDER_ELEMENT;
  p.AXSY_RESPONSE_SOURCE = fresh.AXSY_RESPONSE_SOURCE;
  p.HELIX_FATIGUE_STRESS_SPECIFICATION = fresh.HELIX_FATIGUE_STRESS_SPECIFICATION;
  p.CYCLE_COUNTING_METHOD = fresh.CYCLE_COUNTING_METHOD;
  p.MEAN_STRESS_CORRECTION = fresh.MEAN_STRESS_CORRECTION;
  p.MEAN_STRESS_CORRECTION_METHOD = fresh.MEAN_STRESS_CORRECTION_METHOD;
  p.FATIGUE_DAMAGE_ACCUMULATION_TIME = fresh.FATIGUE_DAMAGE_ACCUMULATION_TIME;
  p.TIME_WINDOW = fresh.TIME_WINDOW;
  p.TIME_WINDOW_LOWER = fresh.TIME_WINDOW_LOWER;
  p.TIME_WINDOW_UPPER = fresh.TIME_WINDOW_UPPER;
  p.FILTER_TYPE = fresh.FILTER_TYPE;
  p.ZERO_MEAN_CURVATURE = fresh.ZERO_MEAN_CURVATURE;
  p.REMOVE_EQUAL_STRESSES = fresh.REMOVE_EQUAL_STRESSES;
  p.MEAN_CROSSING_TRUNCATION = fresh.MEAN_CROSSING_TRUNCATION;
  p.ZERO_STRESS_CRITERION = fresh.ZERO_STRESS_CRITERION;
  p.STRESS_CONVERSION_FACTOR = fresh.STRESS_CONVERSION_FACTOR;
  p.CURVATURE_CONVERSION_FACTOR = fresh.CURVATURE_CONVERSION_FACTOR;
  p.TENSION_CONVERSION_FACTOR = fresh.TENSION_CONVERSION_FACTOR;
  p.THICKNESS_REFERENCE_CONVERSION_FACTOR = fresh.THICKNESS_REFERENCE_CONVERSION_FACTOR;
  p.FATIGUE_STRESS_EXPORT = fresh.FATIGUE_STRESS_EXPORT;
  p.STRESS_COMPONENT_STATISTICS = fresh.STRESS_COMPONENT_STATISTICS;
  p.CYCLE_DISTRIBUTION = fresh.CYCLE_DISTRIBUTION;
  p.LOCAL_HELIX_RESPONSE_EXPORT = fresh.LOCAL_HELIX_RESPONSE_EXPORT;
  p.DEBUG_PLOT_COUNT = fresh.DEBUG_PLOT_COUNT;
  CLEAR_FATIGUE_LOAD_CASES();
  FatigueLoadCases& c = FATIGUE_LOAD_CASES;
  c.ELEMENT_LAYER = 0;
  c.ELEMENT_LINE = c.SCF_LINE = 0;
  c.STRESS_CONVERSION_LINE = c.CURVATURE_CONVERSION_LINE = c.TENSION_CONVERSION_LINE = 0;
  c.STRESS_SPECIFICATION_LINE = c.THICKNESS_REFERENCE_LINE = c.ACCUMULATION_TIME_LINE = 0;
  c.MEAN_STRESS_LINE = c.CYCLE_DISTRIBUTION_LINE = 0;
}

// Handles the data group G.  KNOWN is false for a line that names no group.
// Returns false on a failure (its report written).
bool data_group(State& s, group::Code g, bool& known) {
  // KNOWN is set true up front. Only END and NONE reach the end of the switch, where it becomes
  // false.
  FatigueParameters& p = FATIGUE_PARAMETERS;
  FatigueLoadCases& c = FATIGUE_LOAD_CASES;
  known = true;
  switch (g) {
    case group::GENERIC_OUTPUT_FILE:
      if (!next_line(s)) return false;
      // A blank line keeps the default name set at entry, "fatigue_output".
      if (!rt::is_blank(s.line)) s.generic_name = NAME_FIELD(s.line, FATIGUE_LINE_LENGTH);
      return true;
    case group::ANALYSIS_TIME_WINDOW:
      // The upper limit may be left out: it keeps its value.
      if (!values(s, 1, p.TIME_WINDOW_LOWER, p.TIME_WINDOW_UPPER)) return false;
      p.TIME_WINDOW = FatigueParameters::ANALYSIS_TIME_WINDOW;
      return true;
    case group::LOW_PASS_FILTERING:
    case group::HIGH_PASS_FILTERING:
      // The period is read, then checked. A value of 0 or less is stored and rejected.
      if (!single_value(s, p.FILTER_PERIOD) || !positive(s, p.FILTER_PERIOD, "filtering period")) return false;
      p.FILTER_TYPE = g == group::LOW_PASS_FILTERING ? FatigueParameters::LOW_PASS : FatigueParameters::HIGH_PASS;
      return true;
    case group::BAND_PASS_FILTERING:
      // Both periods must be positive and in order. For example, 20 then 5 is rejected.
      if (!values(s, 2, p.BAND_PASS_PERIOD_1, p.BAND_PASS_PERIOD_2) ||
          !positive(s, p.BAND_PASS_PERIOD_1, "first band pass period") ||
          !positive(s, p.BAND_PASS_PERIOD_2, "second band pass period"))
        return false;
      // The first period bounds the band from below.
      if (p.BAND_PASS_PERIOD_1 > p.BAND_PASS_PERIOD_2)
        return reject(s, "first band pass period must not exceed the second");
      p.FILTER_TYPE = FatigueParameters::BAND_PASS;
      return true;
    case group::ZERO_MEAN_CURVATURE:
      p.ZERO_MEAN_CURVATURE = FatigueParameters::CURVATURE_MEAN_REMOVED;
      return true;
    case group::REMOVE_EQUAL_STRESSES:
      p.REMOVE_EQUAL_STRESSES = FatigueParameters::EQUAL_STRESSES_REMOVED;
      return true;
    case group::MEAN_CROSSING_TRUNCATION:
      p.MEAN_CROSSING_TRUNCATION = FatigueParameters::MEAN_CROSSINGS_TRUNCATED;
      return true;
    case group::CYCLE_DISTRIBUTION:
      return cycle_distribution(s);
    case group::SORTED_RESULT_SUMMARY:
      p.SORTED_RESULT_SUMMARY = FatigueParameters::SORTED_SUMMARY;
      return true;
    case group::FATIGUE_STRESS_EXPORT:
      p.FATIGUE_STRESS_EXPORT = FatigueParameters::STRESS_SERIES_EXPORT;
      return true;
    case group::LOCAL_HELIX_RESPONSE_EXPORT:
      return local_helix_response_export(s);
    case group::DEBUG_FATIGUE_STRESS_EXPORT:
      p.FATIGUE_STRESS_EXPORT = FatigueParameters::EXTENDED_STRESS_EXPORT;
      return true;
    case group::DEBUG_FATIGUE_STRESS_PLOT_FILE:
      return debug_plot_file(s);
    case group::FATIGUE_STRESS_COMPONENT_STATISTICS:
      p.STRESS_COMPONENT_STATISTICS = FatigueParameters::COMPONENT_STATISTICS;
      return true;
    case group::STRESS_CONVERSION_FACTOR:
      // Each conversion factor records its line for the checks at "END"; any value is accepted
      // here.
      return line_value(s, p.STRESS_CONVERSION_FACTOR, c.STRESS_CONVERSION_LINE);
    case group::CURVATURE_CONVERSION_FACTOR:
      return line_value(s, p.CURVATURE_CONVERSION_FACTOR, c.CURVATURE_CONVERSION_LINE);
    case group::TENSION_CONVERSION_FACTOR:
      return line_value(s, p.TENSION_CONVERSION_FACTOR, c.TENSION_CONVERSION_LINE);
    case group::THICKNESS_REFERENCE_CONVERSION_FACTOR:
      // The thickness correction divides by the converted reference thickness.
      return line_value(s, p.THICKNESS_REFERENCE_CONVERSION_FACTOR, c.THICKNESS_REFERENCE_LINE) &&
             positive(s, p.THICKNESS_REFERENCE_CONVERSION_FACTOR, "thickness reference conversion factor");
    case group::FATIGUE_DAMAGE_ACCUMULATION_TIME:
      // Damages are turned back into rates by dividing by this time.
      return line_value(s, p.FATIGUE_DAMAGE_ACCUMULATION_TIME, c.ACCUMULATION_TIME_LINE) &&
             positive(s, p.FATIGUE_DAMAGE_ACCUMULATION_TIME, "fatigue damage accumulation time");
    case group::HELIX_ELEMENT_POSITIONS:
    case group::HELIX_ELEMENT_POSITION_SPECIFICATION: {
      // The "SPECIFICATION" form also reads the angles; the plain form sets only the count.
      const bool angles = g == group::HELIX_ELEMENT_POSITION_SPECIFICATION;
      s.position_line = s.nline;
      // The count is clamped to the room in POSITION_ANGLES.
      if (!count_and_angles(s, p.HELIX_ELEMENT_POSITIONS, std::span<float>(p.POSITION_ANGLES), angles)) return false;
      s.position_definitions += 1;
      if (angles) s.position_angles_given = 1;
      return true;
    }
    case group::CIRCULAR_ELEMENT_HOTSPOTS:
    case group::CIRCULAR_ELEMENT_HOTSPOT_SPECIFICATION: {
      const bool angles = g == group::CIRCULAR_ELEMENT_HOTSPOT_SPECIFICATION;
      s.hotspot_line = s.nline;
      // Shares HOTSPOT_ANGLES and the definition count with "HOTSPOT SPECIFICATION", so the later
      // group's angles are the ones kept.
      if (!count_and_angles(s, p.CIRCULAR_ELEMENT_HOTSPOTS, std::span<float>(p.HOTSPOT_ANGLES), angles)) return false;
      s.hotspot_definitions += 1;
      if (angles) s.hotspot_angles_given = 1;
      return true;
    }
    case group::HOTSPOT_SPECIFICATION:
      return hotspot_specification(s);
    case group::ZERO_STRESS_CRITERION:
      return single_value(s, p.ZERO_STRESS_CRITERION);
    case group::EQUIVALENT_TUBE_MODEL:
      return equivalent_tube_model(s);
    case group::FULL_SLIP_TUBE_MODEL:
    case group::FULL_STICK_TUBE_MODEL:
      // Both tube models clear the friction model and the friction stress range, so one given
      // after "EQUIVALENT TUBE MODEL" drops its range.
      p.STRESS_CALCULATION_METHOD =
          g == group::FULL_SLIP_TUBE_MODEL ? FatigueParameters::FULL_SLIP_TUBE : FatigueParameters::FULL_STICK_TUBE;
      p.FRICTION_STRESS_MODEL = FatigueParameters::NO_FRICTION;
      p.FRICTION_STRESS_RANGE_GIVEN = FatigueParameters::NO_FRICTION_STRESS_RANGE;
      return true;
    case group::HELIX_MODEL:
      return helix_model(s);
    case group::STICK_SLIP_ALGORITHM: {
      int k = 0;
      if (!values(s, 1, k)) return false;
      // Only a number above 1 selects the force formulation. Values 1, 0 and negatives give the
      // curvature formulation.
      p.STICK_SLIP_ALGORITHM = k > 1 ? FatigueParameters::FORCE_FORMULATION : FatigueParameters::CURVATURE_FORMULATION;
      return true;
    }
    case group::TABULATED_RESPONSE:
      return tabulated_response(s);
    case group::GENERATE_RESPONSE_TABLE:
      return generate_response_table(s);
    case group::INTERPOLATE_RESPONSE:
      // Selects interpolation without reading a table line.
      p.AXSY_RESPONSE_SOURCE = FatigueParameters::INTERPOLATE_RESPONSE_TABLE;
      return true;
    case group::CONTACT_PRESSURE_FATIGUE_LOADING:
      p.CONTACT_PRESSURE_FATIGUE_LOADING = FatigueParameters::CONTACT_PRESSURE_LOADING;
      // The friction model is set as well, the same as at the end of a local helix block.
      p.FRICTION_STRESS_MODEL = FatigueParameters::INSTANTANEOUS_AXIAL_FORCE;
      return true;
    case group::FATIGUE_LOAD_CASES:
      return fatigue_load_cases(s);
    case group::LOCAL_HELIX_FATIGUE_LOAD_CASES:
      return local_helix_load_cases(s);
    case group::CASE:
      return single_case(s);
    case group::FATIGUE_ANALYSIS_HELIX_ELEMENT:
      return helix_element(s);
    case group::FATIGUE_ANALYSIS_CYLINDER:
      return cylinder_element(s);
    case group::CYCLE_COUNTING_METHOD:
      return cycle_counting_method(s);
    case group::MEAN_STRESS_CORRECTION:
      return mean_stress_correction(s);
    case group::HELIX_FATIGUE_STRESS_SPECIFICATION:
      return helix_stress_specification(s);
    // END never reaches this switch from the read loop, which handles it first. If it did arrive
    // here, it would count as unknown.
    case group::END:  // taken by the read loop
    case group::NONE:
      break;
  }
  known = false;
  return true;
}

}  // namespace

// The same table the read loop uses, in the same order.
std::span<const KeywordEntry> FATIGUE_INPUT_KEYWORDS() { return KEYWORDS; }

// ISTAT is -1 on any failure, including an open failure, a read error, unknown identifiers or a
// file ending before "END". On reaching "END" with no unknowns, FATIGUE_INPUT_END_OF_DATA sets it.
// ISCR is not used.
void READ_FATIGUE_INPUT(int IUNIT, int IPRINT, int ISEP, const std::string& FILE, int ISCR, int& ISTAT) {
  (void)ISCR;
  ISTAT = 0;
  FatigueInputState s;
  s.iunit = IUNIT;
  s.iprint = IPRINT;
  s.isep = ISEP;
  s.generic_name = rt::fit("fatigue_output", FATIGUE_LINE_LENGTH);
  // The entry values are set before the file is opened, so even an open failure leaves the
  // parameters reset and the load cases cleared.
  entry_values();

  const std::string dashes(55, '-');
  rt::write(IPRINT, "(A)", "");
  rt::write(IPRINT, "(A)", "");
  rt::write(IPRINT, "(5X,A)", dashes);
  rt::write(IPRINT, "(5X,A)", "---------   F A T I G U E   A N A L Y S I S  ----------");
  rt::write(IPRINT, "(5X,A)", dashes);
  rt::write(IPRINT, "(A)", "");
  rt::write(IPRINT, "(A)", "");

  // The name is taken through NAME_FIELD, has the folder path added, and is stored trimmed for the
  // load cases.
  s.file = NAME_FIELD(FILE);
  ADD_FOLDER_PATH(s.file);
  FATIGUE_LOAD_CASES.INPUT_FILE = rt::trim(s.file);
  rt::OpenOptions old;
  old.status = rt::OpenStatus::Old;
  old.action = rt::Action::Read;
  // The file must already exist and is opened for reading only. On failure, the reason is reported
  // and the unit is closed.
  if (rt::open(IUNIT, rt::trim(s.file), old) != 0) {
    error_header_text(IPRINT, ERROR_HEADER);
    rt::write(IPRINT, "(5X,A)", "Open error of input fatigue data file");
    rt::write(IPRINT, "(5X,A,A)", "File name :", rt::trim(s.file));
    reason_line(IPRINT, rt::open_failure_reason());
    ISTAT = -1;
    rt::close(IUNIT);
    return;
  }

  for (;;) {
    // A file ending without "END" fails here, so it ends with a read error and ISTAT -1.
    if (!next_line(s)) break;
    const std::string u = upper_text(s);
    // The upper-cased first 80 characters are compared with KEYWORDS in table order.
    const auto g = static_cast<group::Code>(KEYWORD_GROUP(u, KEYWORDS));
    if (g == group::END) {
      rt::close(IUNIT);
      // The unit is closed before either outcome. Unknown identifiers block the end processing
      // entirely.
      if (s.unknown != 0) {
        error_header_text(IPRINT, ERROR_HEADER);
        unknown_lines_report(IPRINT, s.unknown, s.file);
        ISTAT = -1;
        return;
      }
      FATIGUE_INPUT_END_OF_DATA(s, ISTAT);
      return;
    }
    bool known = true;
    if (!data_group(s, g, known)) break;
    // Unknown identifiers are warned about and counted only when the input is a separate file.
    // Otherwise they are skipped without a report.
    if (!known && ISEP == RunControl::SEPARATE_INPUT_FILE) {
      error_header_text(IPRINT, "** Warning in READ_FATIGUE_INPUT **");
      rt::write(IPRINT, "(5X,A,A)", "Unknown data group identifier : ", rt::fit(u, FATIGUE_LINE_LENGTH));
      line_number_line(IPRINT, s.nline);
      s.unknown += 1;
    }
  }
  // A failure: its report is written.
  rt::close(IUNIT);
  // Only the break paths reach here, and each one's report has already been written.
  ISTAT = -1;
}
