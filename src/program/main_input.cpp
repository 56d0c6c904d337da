// main_input.cpp - the main loop over the main input file: the data groups
// of the main program, their value lines, the warnings for unrecognised
// identifiers and the error report of a file that cannot be read.
#include "program/main_input.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "frame/keyword_tables.h"
#include "frame/listing_lines.h"
#include "frame/run_control.h"
#include "frame/shared_helpers.h"
#include "frame/text_lines.h"
#include "frame/words.h"
#include "runtime/runtime.h"

namespace {

constexpr int LINE_LENGTH = 200;  // an identifier line as compared and shown

// The data groups of the main input file.
namespace group {
enum Code : int {
  NONE = NO_KEYWORD,
  DEACTIVATE_WARNINGS,
  CROSS_SECTION_DATA,
  BOUNDARY_CONDITIONS,
  AXSY_LOADS,
  AXSY_ANALYSIS,
  NO_AXSY_ANALYSIS,
  AXSY_SOLVER,
  BENDING_ANALYSIS,
  NO_BENDING_ANALYSIS,
  CYLINDER_STRESS_COMPONENTS,
  COMPOSITE_PIPE_STRESS_COMPONENTS,
  HELIX_CONTACT_FORCE_MODEL,
  HELIX_BENDING,
  HELIX_TS_BENDING,
  HELIX_BITUMEN_BENDING,
  STRESS_TABULATION,
  MODAL_DAMPING,
  MODAL_DAMPING_PLOT,
  PRINT_MODES,
  RESULT_DATABASE,
  RESPONSE_TABULATION,
  FATIGUE_ANALYSIS,
  HISTOGRAM_CONVERTER,
  EXTREME_ANALYSIS,
  TEST_PRINT,
  FOLDER,
  PRINT_LAYER_STIFFNESS,
  DATA_CHECK,
  END,
};
}  // namespace group

// The identifiers of the main input file in the order they are compared;
// every identifier with AXI-SYMMETRICAL has its twin with AXIS-SYMMETRICAL.
constexpr KeywordEntry KEYWORDS[] = {
    {"DEACTIVATE WARNINGS", group::DEACTIVATE_WARNINGS},
    {"CROSS SECTION DATA", group::CROSS_SECTION_DATA},
    {"AXI-SYMMETRICAL BOUNDARY CONDITIONS", group::BOUNDARY_CONDITIONS},
    {"AXIS-SYMMETRICAL BOUNDARY CONDITIONS", group::BOUNDARY_CONDITIONS},
    {"BOUNDARY CONDITIONS", group::BOUNDARY_CONDITIONS},
    {"AXI-SYMMETRICAL LOADS", group::AXSY_LOADS},
    {"AXIS-SYMMETRICAL LOADS", group::AXSY_LOADS},
    {"AXI-SYMMETRICAL ANALYSIS", group::AXSY_ANALYSIS},
    {"AXIS-SYMMETRICAL ANALYSIS", group::AXSY_ANALYSIS},
    {"NO AXI-SYMMETRICAL ANALYSIS", group::NO_AXSY_ANALYSIS},
    {"NO AXIS-SYMMETRICAL ANALYSIS", group::NO_AXSY_ANALYSIS},
    {"AXI-SYMMETRICAL SOLVER", group::AXSY_SOLVER},
    {"AXIS-SYMMETRICAL SOLVER", group::AXSY_SOLVER},
    {"BENDING ANALYSIS", group::BENDING_ANALYSIS},
    {"CROSS SECTION BENDING ANALYSIS", group::BENDING_ANALYSIS},
    {"NO BENDING ANALYSIS", group::NO_BENDING_ANALYSIS},
    {"NO CROSS SECTION BENDING ANALYSIS", group::NO_BENDING_ANALYSIS},
    {"CYLINDER STRESS COMPONENTS", group::CYLINDER_STRESS_COMPONENTS},
    {"COMPOSITE PIPE STRESS COMPONENTS", group::COMPOSITE_PIPE_STRESS_COMPONENTS},
    {"HELIX CONTACT FORCE MODEL", group::HELIX_CONTACT_FORCE_MODEL},
    {"HELIX ELEMENT BENDING ANALYSIS", group::HELIX_BENDING},
    {"HELIX BENDING ANALYSIS", group::HELIX_BENDING},
    {"HELIX ELEMENT BENDING TIMESERIES ANALYSIS", group::HELIX_TS_BENDING},
    {"HELIX BENDING TIMESERIES ANALYSIS", group::HELIX_TS_BENDING},
    {"HELIX ELEMENT BITUMEN BENDING ANALYSIS", group::HELIX_BITUMEN_BENDING},
    {"HELIX BENDING BITUMEN ANALYSIS", group::HELIX_BITUMEN_BENDING},
    {"STRESS TABULATION", group::STRESS_TABULATION},
    {"MODAL DAMPING", group::MODAL_DAMPING},
    {"MODAL DAMPING PLOT", group::MODAL_DAMPING_PLOT},
    {"PRINT MODES", group::PRINT_MODES},
    {"RESULT DATABASE", group::RESULT_DATABASE},
    {"AXI-SYMMETRICAL RESPONSE TABULATION", group::RESPONSE_TABULATION},
    {"AXIS-SYMMETRICAL RESPONSE TABULATION", group::RESPONSE_TABULATION},
    {"FATIGUE ANALYSIS", group::FATIGUE_ANALYSIS},
    {"HISTOGRAM TIME SERIES CONVERTER", group::HISTOGRAM_CONVERTER},
    {"EXTREME ANALYSIS", group::EXTREME_ANALYSIS},
    {"TEST PRINT", group::TEST_PRINT},
    {"FOLDER", group::FOLDER},
    {"PRINT LAYER STIFFNESS", group::PRINT_LAYER_STIFFNESS},
    {"DATA CHECK", group::DATA_CHECK},
    {"NO CALCULATION", group::DATA_CHECK},
    {"END", group::END},
};

// The option lines of the helix element bending analyses.
namespace option {
enum Code : int {
  NONE = NO_KEYWORD,
  FORCE_METHOD,
  CURVATURE_METHOD,
  BUNDLE_STRESS_CALCULATION,
};
}  // namespace option

constexpr KeywordEntry OPTION_KEYWORDS[] = {
    {"FORCE METHOD", option::FORCE_METHOD},
    {"CURVATURE METHOD", option::CURVATURE_METHOD},
    {"BUNDLE STRESS CALCULATION", option::BUNDLE_STRESS_CALCULATION},
};

// One pass over the main input file.
struct Reader {
  int iunit = 0;
  int iprint = 0;
  int iscr = 0;
  int nline = 0;
  int istat = 0;  // 0, or -1 / -2 once reading failed
  std::string line = std::string(RECOLINE_COLUMNS, ' ');  // the whole line last read
  std::string limit_message;  // the data group whose list was too long
  std::string value_message;  // what was wrong with the value line
};

// A text upper-cased over its trimmed length.
std::string upper_case(std::string text) {
  UPPER_CASE(text, static_cast<int>(rt::len_trim(text)));
  return text;
}

// An identifier line: its first 200 columns, upper-cased.
std::string upper(const std::string& line) { return upper_case(rt::fit(line, LINE_LENGTH)); }

// The next line that is not a comment; false when it cannot be read.
bool next_line(Reader& r) {
  RECOLINE(r.line, r.nline, r.iunit, r.istat, r.iprint);
  return r.istat == 0;
}

// The outcome of a read of the current line that needs NEED values: false
// when a value cannot be read as its target or the line holds fewer.
bool accepted(Reader& r, const rt::ListRead& got, std::size_t need) {
  r.value_message = VALUE_FAULT_TEXT(got, need);
  if (!r.value_message.empty()) {
    r.istat = -1;
    return false;
  }
  return true;
}

// Reads the values of the current line; false when a value cannot be read
// as its target or the line holds no value at all.  Values missing at the
// end of a line that holds the first keep what they held.
template <class... Ts>
bool parse(Reader& r, Ts&&... targets) {
  return accepted(r, rt::read_list(rt::RealRange::Single, r.line, std::forward<Ts>(targets)...), 1);
}

// The next line read as a list of values.
template <class... Ts>
bool values(Reader& r, Ts&&... targets) {
  return next_line(r) && parse(r, std::forward<Ts>(targets)...);
}

// The next line read as a list of n values into the start of an array; a
// count of 0 or less reads the line and takes nothing from it.  The line
// must hold as many values as its count asks: a value left out of a
// counted list would otherwise be taken as the one before it held (0 the
// first time), and found wrong only by the analysis, far from its line.
template <class T, std::size_t N>
bool array_values(Reader& r, std::array<T, N>& a, int n) {
  if (!next_line(r)) return false;
  if (n <= 0) return true;
  const std::size_t count = static_cast<std::size_t>(std::min<int>(n, N));
  return accepted(r, rt::read_list(rt::RealRange::Single, r.line, std::span<T>(a.data(), count)), count);
}

// The next line as a file name: left-adjusted, case kept, the whole name
// in a field of 200 characters; LINE gets the number of the line.
bool name_line(Reader& r, std::string& name, int& line) {
  if (!next_line(r)) return false;
  name = NAME_FIELD(r.line);
  line = r.nline;
  return true;
}

bool name_line(Reader& r, std::string& name) {
  int line = 0;
  return name_line(r, name, line);
}

// A count above the room or the limit of its data group ends the reading.
bool within_limit(Reader& r, long long count, int limit, std::string_view group, std::string_view what) {
  if (count <= limit) return true;
  r.istat = -1;
  std::string digits(12, ' ');
  int n = 0;
  INT_TO_TEXT(limit, digits, n);
  r.limit_message = "Limit exceeded: at most " + digits.substr(0, static_cast<std::size_t>(n)) + " " +
                    std::string(what) + " in data group " + std::string(group);
  return false;
}

bool is(const std::string& u, std::string_view id) { return rt::text_eq(u, id); }

void write_read_error(const Reader& r, int unit) {
  rt::write(unit, "(A)", "");
  rt::write(unit, "(5X,A)", "** Error in program TAVRIN **");
  rt::write(unit, "(5X,A,A)", "File name.....: ", RUN_CONTROL.MAIN_INPUT_NAME);
  read_error_line(unit, r.nline, " on input file");
  if (!r.limit_message.empty()) rt::write(unit, "(5X,A)", r.limit_message);
  if (!r.value_message.empty()) rt::write(unit, "(5X,A)", r.value_message);
}

void write_unknown_identifier(const std::string& u, int unit) {
  rt::write(unit, "(A)", "");
  rt::write(unit, "(5X,A)", "** Warning in program TAVRIN **");
  rt::write(unit, "(5X,A)", "Unkown data group Identifier: ");
  rt::write(unit, "(5X,A,A)", "Specified identifier: ", u);
  rt::write(unit, "(A)", "");
}

// CYLINDER STRESS COMPONENTS (CYLINDER_LAYERS) and COMPOSITE PIPE STRESS
// COMPONENTS (COMPOSITE_PIPES): the number of load cases, then one line per
// case.
bool read_cylinder_cases(Reader& r, int mode, std::string_view group) {
  RunControl& rc = RUN_CONTROL;
  rc.CYL_MODE = mode;
  if (!values(r, rc.CYL_NCASE)) return false;
  if (!within_limit(r, rc.CYL_NCASE, MAX_CYL_CASES, group, "load cases")) return false;
  for (int i = 1; i <= rc.CYL_NCASE; ++i) {
    double* c = rc.CYL_CASES.data() + 4 * (i - 1);
    if (!values(r, std::span<double>(c, 4))) return false;
    rc.CYL_CASE_LINE[static_cast<std::size_t>(i - 1)] = r.nline;
    c[3] = DEG_TO_RAD_R8(c[3]);
  }
  return true;
}

bool read_helix_bending(Reader& r) {
  HelixBendingValues& v = RUN_CONTROL.HELIX_BENDING_DATA;
  v.IBUNDLE = Switch::OFF;
  // Option lines in any number and order; the first other line is value
  // line 1.
  while (true) {
    if (!next_line(r)) return false;
    const auto o = static_cast<option::Code>(KEYWORD_GROUP(upper(r.line), OPTION_KEYWORDS));
    if (o == option::FORCE_METHOD) {
      v.METHOD = StickSlip::FORCE_FORMULATION;
    } else if (o == option::CURVATURE_METHOD) {
      v.METHOD = StickSlip::CURVATURE_FORMULATION;
    } else if (o == option::BUNDLE_STRESS_CALCULATION) {
      v.IBUNDLE = Switch::ON;
      if (!values(r, v.B1, v.B2)) return false;
    } else {
      break;
    }
  }
  if (!parse(r, v.LAYER, v.ISLOT)) return false;
  v.ELEMENT_LINE = r.nline;
  if (!values(r, v.PRANGE, v.NPOS, v.KDIR, v.KAMP, v.X2, v.X3)) return false;
  v.POSITION_LINE = r.nline;
  if (!within_limit(r, v.NPOS, MAX_BENDING_POSITIONS, "HELIX ELEMENT BENDING ANALYSIS", "helix positions"))
    return false;
  v.PRANGE = DEG_TO_RAD_R8(v.PRANGE);
  v.KDIR = DEG_TO_RAD_R8(v.KDIR);
  RUN_CONTROL.DO_HELIX_BENDING = Switch::ON;
  return true;
}

bool read_ts_bending(Reader& r) {
  TsBendingValues& v = RUN_CONTROL.TS_BENDING_DATA;
  if (!next_line(r)) return false;
  // Only the method options; the line is otherwise value line 1.
  const auto o = static_cast<option::Code>(KEYWORD_GROUP(upper(r.line), OPTION_KEYWORDS));
  if (o == option::FORCE_METHOD || o == option::CURVATURE_METHOD) {
    v.METHOD = o == option::FORCE_METHOD ? StickSlip::FORCE_FORMULATION : StickSlip::CURVATURE_FORMULATION;
    if (!next_line(r)) return false;
  }
  if (!parse(r, v.LAYER, v.ISLOT)) return false;
  v.ELEMENT_LINE = r.nline;
  if (!values(r, v.PHI, v.X2, v.X3)) return false;
  v.POSITION_LINE = r.nline;
  v.PHI = DEG_TO_RAD_R8(v.PHI);
  if (!name_line(r, v.TS_NAME, v.NAME_LINE)) return false;
  RUN_CONTROL.DO_TS_BENDING = Switch::ON;
  return true;
}

bool read_bitumen_bending(Reader& r) {
  BitumenBendingValues& v = RUN_CONTROL.BITUMEN_DATA;
  if (!values(r, v.LAYER, v.ISLOT)) return false;
  v.ELEMENT_LINE = r.nline;
  constexpr std::string_view group = "HELIX ELEMENT BITUMEN BENDING ANALYSIS";
  if (!values(r, v.PRANGE, v.NPOS, v.KDIR, v.KAMP, v.X2, v.X3)) return false;
  v.POSITION_LINE = r.nline;
  if (!within_limit(r, v.NPOS, MAX_BENDING_POSITIONS, group, "helix positions")) return false;
  v.PRANGE = DEG_TO_RAD_R8(v.PRANGE);
  v.KDIR = DEG_TO_RAD_R8(v.KDIR);
  if (!values(r, v.TPER, v.NTPER, v.NPER, v.BK, v.BC)) return false;
  v.PERIOD_LINE = r.nline;
  // Counts below 1 give no time step (the analysis refuses them).
  const long long steps = v.NTPER > 0 && v.NPER > 0 ? static_cast<long long>(v.NTPER) * v.NPER : 0;
  if (!within_limit(r, steps, MAX_BITUMEN_STEPS, group, "time steps (steps per period times periods)")) return false;
  RUN_CONTROL.DO_BITUMEN = Switch::ON;
  return true;
}

bool read_stress_tabulation(Reader& r) {
  StressTabulationValues& v = RUN_CONTROL.TABULATION_DATA;
  if (!values(r, v.NT, v.T1, v.T2)) return false;
  v.NT_LINE = r.nline;
  v.NT = std::min(v.NT, MAX_TAB_GRID);
  LINSPACE_R8(v.T1, v.T2, v.NT, v.T);
  if (!values(r, v.NK, v.CK1, v.CK2)) return false;
  v.NK_LINE = r.nline;
  v.NK = std::min(v.NK, MAX_TAB_GRID);
  LINSPACE_R8(v.CK1, v.CK2, v.NK, v.CK);
  if (!values(r, v.NPOS)) return false;
  v.NPOS_LINE = r.nline;
  if (!within_limit(r, v.NPOS, MAX_TAB_POSITIONS, "STRESS TABULATION", "helix positions")) return false;
  if (!values(r, v.NU)) return false;
  v.NU_LINE = r.nline;
  v.NU = std::min(v.NU, MAX_USAGE_FACTORS);
  v.U_LINE = 0;
  if (v.NU > 0) {
    if (!array_values(r, v.U, v.NU)) return false;
    v.U_LINE = r.nline;
  }
  RUN_CONTROL.DO_TABULATION = Switch::ON;
  return true;
}

bool read_modal_damping(Reader& r) {
  ModalDampingInput& md = MODAL_DAMPING_INPUT;
  if (!name_line(r, RUN_CONTROL.EIGENMODE_NAME, RUN_CONTROL.EIGENMODE_LINE)) return false;
  if (!values(r, md.MD_NODES)) return false;
  md.NODES_LINE = r.nline;
  if (!within_limit(r, md.MD_NODES, MD_MAX_POINTS, "MODAL DAMPING", "levels")) return false;
  if (!values(r, md.MD_PAR1, md.MD_PAR2)) return false;
  md.STIFFNESS_LINE = r.nline;
  if (!values(r, md.MD_NTAB)) return false;
  md.TABLE_LINE = r.nline;
  if (!within_limit(r, md.MD_NTAB, MD_MAX, "MODAL DAMPING", "table entries")) return false;
  if (!array_values(r, md.MD_TENSION, md.MD_NTAB)) return false;
  md.TENSION_LINE = r.nline;
  if (!array_values(r, md.MD_SLIP_CURVATURE, md.MD_NTAB)) return false;
  md.SLIP_LINE = r.nline;
  if (!values(r, md.MD_NAMP, md.MD_AMP1, md.MD_AMP2)) return false;
  md.AMPLITUDE_LINE = r.nline;
  if (!within_limit(r, md.MD_NAMP, MD_MAX_POINTS, "MODAL DAMPING", "amplitude levels")) return false;
  RUN_CONTROL.DO_MODAL = Switch::ON;
  return true;
}

bool read_modal_damping_plot(Reader& r) {
  ModalDampingInput& md = MODAL_DAMPING_INPUT;
  int n = md.MD_NPLOT;
  if (!values(r, n)) return false;
  if (!within_limit(r, n, MD_MAX, "MODAL DAMPING PLOT", "modes")) return false;
  if (!array_values(r, md.MD_PLOT_MODES, n)) return false;
  md.MD_NPLOT = n;
  return true;
}

bool read_fatigue_analysis(Reader& r) {
  RunControl& rc = RUN_CONTROL;
  if (!name_line(r, rc.FATIGUE_INPUT_NAME, rc.FATIGUE_INPUT_LINE)) return false;
  if (!name_line(r, rc.SN_LIBRARY_NAME, rc.SN_LIBRARY_LINE)) return false;
  if (!name_line(r, rc.CONDITIONS_NAME, rc.CONDITIONS_LINE)) return false;
  // Each FATIGUE ANALYSIS group decides anew between a conditions file and
  // one global response file.
  rc.DIRECT_RESPONSE = Switch::OFF;
  if (upper_case(rc.CONDITIONS_NAME).substr(0, 20) == "GLOBAL RESPONSE FILE") {
    const auto eq = rc.CONDITIONS_NAME.find('=');
    if (eq == std::string::npos) {
      r.istat = -1;
      r.value_message = "Value not accepted: GLOBAL RESPONSE FILE without = and the name of the file";
      return false;
    }
    const std::string rest(rt::trim(std::string_view(rc.CONDITIONS_NAME).substr(eq + 1)));
    rc.GLOBAL_RESPONSE_NAME = NAME_FIELD(rt::adjustl(rest));
    rc.DIRECT_RESPONSE = Switch::ON;
  }
  rc.DO_FATIGUE = Switch::ON;
  return true;
}

// One identifier line and its data group.  Returns false when reading
// failed (r.istat < 0); sets `end` at "END".
bool dispatch(Reader& r, const std::string& u, bool& end) {
  RunControl& rc = RUN_CONTROL;
  const auto g = static_cast<group::Code>(KEYWORD_GROUP(u, KEYWORDS));
  switch (g) {
    case group::DEACTIVATE_WARNINGS:
      rc.ISEP = RunControl::SHARED_INPUT_FILE;
      break;
    case group::CROSS_SECTION_DATA:
      if (!name_line(r, rc.XSEC_NAME, rc.XSEC_LINE)) return false;
      if (rt::is_blank(rc.XSEC_NAME)) {
        rc.ISEP = RunControl::SHARED_INPUT_FILE;  // the cross-section data follow in this file
        rc.READ_XSEC = Switch::ON;
      } else if (is(upper_case(rc.XSEC_NAME), "NONE")) {
        rc.XSEC_NAME = NAME_FIELD("NONE");
        rc.READ_XSEC = Switch::OFF;
      } else {
        rc.READ_XSEC = Switch::ON;
      }
      break;
    case group::BOUNDARY_CONDITIONS:
      if (!values(r, rc.IBC[0], rc.IBC[1])) return false;
      rc.IBC_LINE = r.nline;
      for (int k = 0; k < 2; ++k)
        if (rc.IBC[k] != 0 && rc.IBC[k] != 1) rc.IBC[k] = 0;
      break;
    case group::AXSY_LOADS:
      if (!values(r, rc.TEFF, rc.TORQ)) return false;
      rc.LOADS_LINE = r.nline;
      rc.ILOAD = 1;
      break;
    case group::AXSY_ANALYSIS:
      rc.DO_AXSY = Switch::ON;
      break;
    case group::NO_AXSY_ANALYSIS:
      rc.DO_AXSY = Switch::OFF;
      break;
    case group::AXSY_SOLVER:
      if (!values(r, rc.SOLVER)) return false;
      rc.SOLVER_LINE = r.nline;
      rc.SOLVER = std::clamp(rc.SOLVER, static_cast<int>(RunControl::STANDARD_SOLVER), static_cast<int>(RunControl::EXTENDED_SOLVER));
      break;
    case group::BENDING_ANALYSIS:
      if (!values(r, rc.KMAX)) return false;
      rc.KMAX_LINE = r.nline;
      rc.DO_BENDING = Switch::ON;
      break;
    case group::NO_BENDING_ANALYSIS:
      rc.DO_BENDING = Switch::OFF;
      break;
    case group::CYLINDER_STRESS_COMPONENTS:
      return read_cylinder_cases(r, RunControl::CYLINDER_LAYERS, "CYLINDER STRESS COMPONENTS");
    case group::COMPOSITE_PIPE_STRESS_COMPONENTS:
      return read_cylinder_cases(r, RunControl::COMPOSITE_PIPES, "COMPOSITE PIPE STRESS COMPONENTS");
    case group::HELIX_CONTACT_FORCE_MODEL:
      return values(r, rc.CONTACT_FORCE_MODEL);
    case group::HELIX_BENDING:
      return read_helix_bending(r);
    case group::HELIX_TS_BENDING:
      return read_ts_bending(r);
    case group::HELIX_BITUMEN_BENDING:
      return read_bitumen_bending(r);
    case group::STRESS_TABULATION:
      return read_stress_tabulation(r);
    case group::MODAL_DAMPING:
      return read_modal_damping(r);
    case group::MODAL_DAMPING_PLOT:
      return read_modal_damping_plot(r);
    case group::PRINT_MODES:
      MODAL_DAMPING_INPUT.MD_PRINT1 = Switch::ON;
      MODAL_DAMPING_INPUT.MD_PRINT2 = Switch::ON;
      break;
    case group::RESULT_DATABASE:
      rc.RESULT_DATABASE = Switch::ON;
      break;
    case group::RESPONSE_TABULATION: {
      ResponseTabulationValues& v = rc.RESPONSE_TAB_DATA;
      if (!values(r, v.LAYER, v.ISLOT)) return false;
      v.ELEMENT_LINE = r.nline;
      if (!values(r, v.TMIN, v.TMAX, v.NT)) return false;
      v.LEVEL_LINE = r.nline;
      if (!within_limit(r, v.NT, MAX_RESPONSE_TAB_LEVELS, "AXI-SYMMETRICAL RESPONSE TABULATION", "tension levels"))
        return false;
      rc.DO_RESPONSE_TAB = Switch::ON;
      break;
    }
    case group::FATIGUE_ANALYSIS:
      return read_fatigue_analysis(r);
    case group::HISTOGRAM_CONVERTER:
      if (!name_line(r, rc.HISTOGRAM_NAME, rc.HISTOGRAM_LINE)) return false;
      rc.DO_HISTOGRAM = Switch::ON;
      break;
    case group::EXTREME_ANALYSIS:
      if (!name_line(r, rc.EXTREME_INPUT_NAME, rc.EXTREME_INPUT_LINE)) return false;
      if (rt::is_blank(rc.EXTREME_INPUT_NAME)) rc.ISEP = RunControl::SHARED_INPUT_FILE;  // the extreme analysis data follow in this file
      rc.DO_EXTREME = Switch::ON;
      break;
    case group::TEST_PRINT:
      rc.ITEST = 1;
      break;
    case group::FOLDER:
      return name_line(r, rc.FOLDER);
    case group::PRINT_LAYER_STIFFNESS:
      rc.ISTIF = 1;
      break;
    case group::DATA_CHECK:
      rc.DATA_CHECK = Switch::ON;
      break;
    case group::END:
      end = true;
      break;
    case group::NONE:
      if (rc.ISEP == RunControl::SEPARATE_INPUT_FILE) {
        if (rc.PROGRESS_LEVEL == RunControl::INTERACTIVE) write_unknown_identifier(u, r.iscr);
        write_unknown_identifier(u, r.iprint);
        ++rc.UNRECOGNISED_COUNT;
      }
      break;
  }
  return true;
}

}  // namespace

std::span<const KeywordEntry> MAIN_INPUT_KEYWORDS() { return KEYWORDS; }

std::span<const KeywordEntry> MAIN_INPUT_OPTION_KEYWORDS() { return OPTION_KEYWORDS; }

void SET_RUN_CONTROL_DEFAULTS() {
  RunControl fresh;
  fresh.PROGRESS_LEVEL = RUN_CONTROL.PROGRESS_LEVEL;
  fresh.STATUS_UNIT = RUN_CONTROL.STATUS_UNIT;
  fresh.RESULT_UNIT = RUN_CONTROL.RESULT_UNIT;
  fresh.RECORD_UNIT = RUN_CONTROL.RECORD_UNIT;
  fresh.MAIN_INPUT_NAME = RUN_CONTROL.MAIN_INPUT_NAME;
  RUN_CONTROL = std::move(fresh);
  MODAL_DAMPING_INPUT = ModalDampingInput();
}

void READ_MAIN_INPUT(int IUNIT, int IPRINT, int ISCR, int& NLINE, int& ISTAT) {
  Reader r;
  r.iunit = IUNIT;
  r.iprint = IPRINT;
  r.iscr = ISCR;
  bool end = false;
  while (!end) {
    if (!next_line(r)) break;
    const std::string u = upper(r.line);
    if (!dispatch(r, u, end)) break;
  }
  NLINE = r.nline;
  if (!end) {
    // The main input cannot be read: the line readers have reported a read
    // error or the end of the file; the main program names the file and
    // the line.
    write_read_error(r, IPRINT);
    if (RUN_CONTROL.PROGRESS_LEVEL == RunControl::INTERACTIVE) write_read_error(r, ISCR);
    ISTAT = r.istat == -2 ? -2 : -1;
    return;
  }
  ISTAT = RUN_CONTROL.UNRECOGNISED_COUNT;
}
