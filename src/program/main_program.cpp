// main_program.cpp - the main program TAVRIN and its run sequence:
//   1. start-up (floating-point mode, fixed units, identity, the names of
//      the files the run reads and writes, read before any output is
//      opened so that a run whose inputs are its own outputs, or two of
//      whose outputs are one file, is refused, message log, command line,
//      listing, plot and manager files, defaults);
//   2. the main loop over the main input file;
//   3. after "END": boundary flags and the switches that depend on the
//      axisymmetric analysis;
//   4. the steps in their fixed order, each followed by its status line;
//      the first step that fails ends the run;
//   5. the blank-name rule of the topic readers;
//   6. the fatigue step;
//   7. the fatigue runtime statistics.
// Every step also ends with a check of the output the run wrote during it
// (see output_complete), and each status line reaches the status file as
// the step ends.
#include "program/main_program.h"

#include <string>
#include <string_view>
#include <vector>

#include "crosssection/axsy_solution.h"
#include "crosssection/cross_section_model.h"
#include "fatigue/fatigue_counts.h"
#include "fatigue/histogram_conversion.h"
#include "frame/analysis_entries.h"
#include "frame/date_time.h"
#include "frame/keyword_tables.h"
#include "frame/file_library.h"
#include "frame/listing_lines.h"
#include "frame/program_header.h"
#include "frame/run_control.h"
#include "frame/run_status.h"
#include "frame/shared_helpers.h"
#include "frame/unit_numbers.h"
#include "frame/words.h"
#include "program/main_input.h"
#include "program/run_lock.h"
#include "program/run_files.h"
#include "program/start_up.h"
#include "runtime/runtime.h"
#include "tabulation/extreme_input.h"

namespace {

// Fixed units of the main program.
constexpr int KEYBOARD = KEYBOARD_UNIT;
constexpr int CONSOLE = CONSOLE_UNIT;
constexpr int MAIN_INPUT = MAIN_INPUT_UNIT;
constexpr int LISTING = LISTING_UNIT;
constexpr int MAIN_PLOT = MAIN_PLOT_UNIT;

constexpr std::string_view PROGRAM_ERROR = "** Error in program TAVRIN **";

// The exit status of the run: 0, or 1 once the listing or the status file,
// which carry the run's outcome, lost output (or a file of the run was
// lost after the last status line could tell).
int exit_status = 0;

// Opens an output file of the run, emptied; ASCII_TEXT tells how input
// texts echoed into it are shown (the manager files keep the widths of
// their fields).
// A file that cannot be opened ends the run at once with exit status 1 and
// a line on standard error, as a message log that cannot be opened does:
// the manager must not take the files of an earlier run for this run's.
void open_output(int unit, const std::string& name, rt::AsciiText ascii_text) {
  rt::OpenOptions replace;
  replace.status = rt::OpenStatus::Replace;
  replace.ascii_text = ascii_text;
  if (rt::open(unit, name, replace) == 0) return;
  rt::write(rt::STDERR_UNIT, "(A)", "Failed to open file " + name + " for writing.");
  rt::write(rt::STDERR_UNIT, "(A)", "Reason: " + rt::open_failure_reason());
  STOP_RUN(1);
}

// The output check that ends each step.  The runtime lists every unit
// whose output did not all reach its file (a write, flush or close that
// failed: a full disk, a device that takes no data), closed units
// included.  Every unit is flushed, so that what the step wrote is on
// disk or listed, and each file listed since the last check is reported
// under HEADER: "Write error on file NAME: reason".  One check here, after
// the step, catches the lost output of every analysis, also where the
// analysis does not look at a status (a plot file, the result interface,
// per-condition files closed within the step).  True when nothing was
// lost.
bool output_complete(std::string_view header) {
  rt::flush_all();
  const std::vector<rt::WriteFailure> lost = rt::take_write_failures();
  if (lost.empty()) return true;
  rt::write(LISTING, "(A)", "");
  rt::write(LISTING, "(5X,A)", header);
  for (const rt::WriteFailure& f : lost) rt::write(LISTING, "(5X,A)", "Write error on file " + f.file + ": " + f.reason);
  // The listing may be the file lost: the run's outcome then rests on the
  // status file and the exit status.
  if (rt::flush(LISTING) != 0) exit_status = 1;
  return false;
}

// Each status line reaches the status file as the step ends, so that a
// manager that reads the file during the run, or after it was killed, sees
// the steps that ended.  A status file that cannot be written ends the
// run: exit status 1, the file named in the listing.  True when the line
// is in the file.
bool status_written() {
  const int unit = RUN_CONTROL.STATUS_UNIT;
  if (unit <= 0 || rt::flush(unit) == 0) return true;
  exit_status = 1;
  output_complete(PROGRAM_ERROR);
  return false;
}

// Error path B after the status line of the failed step: the program's
// header in the listing (unless the output check wrote it just now) and
// the status line "Tavrin program execution".
void run_failed(int istat, bool header_written) {
  if (!header_written) {
    rt::write(LISTING, "(A)", "");
    rt::write(LISTING, "(5X,A)", PROGRAM_ERROR);
  }
  RUN_MESSAGE(istat, RUN_CONTROL.STATUS_UNIT, "Tavrin program execution");
  status_written();
}

// The screen title of a step, in an interactive run.
void screen_title(std::string_view title) {
  if (RUN_CONTROL.PROGRESS_LEVEL != RunControl::INTERACTIVE) return;
  rt::write(CONSOLE, "(A)", "");
  rt::write(CONSOLE, "(5X,A)", title);
}

// The files the step could not open because they are no regular files (a
// FIFO, a device, a folder): the file and the reason, after the step's own
// report.  An input refused is reported when the step failed; a step that
// went on without the file says nothing of it.  An output refused fails the
// step: what the step would have written there is lost, whether or not the
// step looked at the open.  Returns the step's status.
int refused_files(int istat, std::string_view routine) {
  const std::vector<rt::RefusedFile> refused = rt::take_refused_files();
  bool output = false;
  for (const rt::RefusedFile& r : refused) output = output || r.output;
  if (istat >= 0 && !output) return istat;
  if (istat >= 0) {
    rt::write(LISTING, "(A)", "");
    rt::write(LISTING, "(5X,A)", "** Error in routine " + std::string(routine) + " **");
    istat = -1;
  }
  for (const rt::RefusedFile& r : refused)
    rt::write(LISTING, "(5X,A)", "Open error on file " + r.file + ": " + r.reason);
  return istat;
}

// The file a step reads under a name from the main input: the name as the
// line gives it, the file as the step opens it (with the FOLDER prefix
// where the step puts it there) and the line of the main input (0: no
// line gave the name).
struct NamedFile {
  std::string name;
  std::string file;
  int line = 0;
};

// After a step that failed: when the file that a line of the main input
// named cannot be read (missing, no regular file, not readable), the
// program's header and that line, the file and line number of the main
// input; when the line is a data-group identifier, the group before it
// lacks a file-name line (so the identifier was read as the name).  True
// when the lines were written.
bool named_file_lines(const NamedFile& named) {
  if (named.line <= 0 || !file_unreadable(named.file)) return false;
  rt::write(LISTING, "(A)", "");
  rt::write(LISTING, "(5X,A)", PROGRAM_ERROR);
  ::named_file_lines(LISTING, named.name, RUN_CONTROL.MAIN_INPUT_NAME, named.line, MAIN_INPUT_KEYWORDS());
  return true;
}

// The end of a step: the output checks (a number the step could not write
// as one, and lost output under the error header of the step's routine
// ROUTINE, fail the step), then the status line; a failed step ends the run
// at its status line, a warning (positive status) does not.  A step that
// reads a file named by the main input (NAMED) and fails because that file
// cannot be read gets the line of the main input that named it.  A result
// that no output field takes comes from the inputs of the step (INPUTS):
// they are named after the report.  True when the run goes on.
bool step_done(int istat, std::string_view title, std::string_view routine, const NamedFile& named = {},
               const std::vector<InputLines>& inputs = {}) {
  istat = refused_files(istat, routine);
  const int computed = istat;
  istat = CHECK_STEP_OUTPUT(istat, LISTING);
  if (computed >= 0 && istat < 0) input_files_lines(LISTING, "The results come from:", inputs);
  if (!output_complete("** Error in routine " + std::string(routine) + " **") && istat >= 0) istat = -1;
  RUN_MESSAGE(istat, RUN_CONTROL.STATUS_UNIT, title);
  if (istat >= 0) return status_written();
  run_failed(istat, named_file_lines(named));
  return false;
}

// The end of reading the main input: a positive status (unrecognised
// identifiers) is a warning; a negative one is an error, whose status
// line ends the run.  Lost output (the banners of the listing and the
// result interface, the reader's messages) fails the step like any other.
// True when the run goes on.
bool main_input_done(int istat) {
  const bool complete = output_complete(PROGRAM_ERROR);
  if (complete || istat < 0) {
    RUN_MESSAGE(istat, RUN_CONTROL.STATUS_UNIT, "Read main input file");
    return status_written() && istat >= 0;
  }
  RUN_MESSAGE(-1, RUN_CONTROL.STATUS_UNIT, "Read main input file");
  run_failed(-1, true);
  return false;
}

// The end of the run: every file is closed (and so completed); output
// lost after the last check can no longer reach the status file, so it
// gives exit status 1.  The lock on the folder goes last.
int run_end() {
  rt::close_all();
  if (!rt::take_write_failures().empty()) exit_status = 1;
  UNLOCK_WORKING_FOLDER();
  return exit_status;
}

// The lock on the FOLDER of the main input, when a step that writes its
// files there runs (the histogram conversion, the fatigue and the extreme
// analyses): a second run anywhere that names the same FOLDER, or works in
// it, must not share those files.  A FOLDER that cannot be locked because
// it is missing or cannot be written is left to the steps, whose files
// there fail as they would.  A FOLDER in use by another run ends this run
// before its first step: the error in the listing, "Tavrin program
// execution" as the error in the status file.  True when the run goes on.
bool folder_locked() {
  const RunControl& rc = RUN_CONTROL;
  if (rt::is_blank(rc.FOLDER) || (rc.DO_HISTOGRAM != Switch::ON && rc.DO_FATIGUE != Switch::ON && rc.DO_EXTREME != Switch::ON)) return true;
  const std::string program(rt::trim(PROGRAM_IDENTITY.PROGRAM_NAME));
  std::string name = rt::fit(program + ".lock", 200);
  ADD_FOLDER_PATH(name);
  name = std::string(rt::trim(name));
  for (char& c : name)
    if (c == '\\') c = '/';
  std::string reason;
  const int lock = LOCK_FURTHER_FOLDER(name, reason);
  if (lock <= 0) return true;
  const std::string message =
      lock == 1 ? "Another run of " + program + " is using the folder " + std::string(rt::trim(rc.FOLDER)) + " (" +
                      name + " is locked); this run ends before its first step."
                : "The lock file " + name + " is " + reason + "; this run ends before its first step.";
  for (int unit : {LISTING, PROGRAM_IDENTITY.ECHO == Switch::ON ? CONSOLE : -1}) {
    if (unit < 0) continue;
    rt::write(unit, "(A)", "");
    rt::write(unit, "(5X,A)", PROGRAM_ERROR);
    rt::write(unit, "(5X,A)", message);
  }
  output_complete(PROGRAM_ERROR);
  RUN_MESSAGE(-1, RUN_CONTROL.STATUS_UNIT, "Tavrin program execution");
  status_written();
  return false;
}

// 5. Blank-name rule: a blank topic file name stands for the main input
// file, which the reader then shares (ISEP 0); else the file is separate.
void blank_name_rule(std::string& name) {
  if (rt::is_blank(name)) {
    name = RUN_CONTROL.MAIN_INPUT_NAME;
    RUN_CONTROL.ISEP = RunControl::SHARED_INPUT_FILE;
  } else {
    RUN_CONTROL.ISEP = RunControl::SEPARATE_INPUT_FILE;
  }
}

// The topic readers whose files name further files, each after the
// blank-name rule; INPUT_UNIT is the main program's input-unit variable.
void read_cross_section(int& input_unit, int& istat) {
  RunControl& rc = RUN_CONTROL;
  blank_name_rule(rc.XSEC_NAME);
  READ_CROSS_SECTION(input_unit, LISTING, rc.XSEC_NAME, rc.ISEP, CONSOLE, istat);
}

void read_fatigue_input(int& input_unit, int& istat) {
  RunControl& rc = RUN_CONTROL;
  blank_name_rule(rc.FATIGUE_INPUT_NAME);
  READ_FATIGUE_INPUT(input_unit, LISTING, rc.ISEP, rc.FATIGUE_INPUT_NAME, CONSOLE, istat);
}

void read_fatigue_conditions(int& input_unit, int& istat) {
  RunControl& rc = RUN_CONTROL;
  blank_name_rule(rc.CONDITIONS_NAME);
  READ_FATIGUE_CONDITIONS(input_unit, LISTING, rc.CONDITIONS_NAME, rc.ISEP, CONSOLE, istat);
}

void read_extreme_input(int& input_unit, int& istat) {
  RunControl& rc = RUN_CONTROL;
  blank_name_rule(rc.EXTREME_INPUT_NAME);
  READ_EXTREME_ANALYSIS_INPUT(input_unit, LISTING, rc.ISEP, rc.EXTREME_INPUT_NAME, LISTING, istat);
}

// A topic file named by the main input, after the blank-name rule: as the
// line gives it, as its reader opens it, and the line.
NamedFile topic_file(const std::string& name, int line) {
  return {name, FOLDER_PATH(name), line};
}

// The global response series pair named by the main input (GLOBAL RESPONSE
// FILE = NAME on LINE): its key file, or its series file when the key file
// can be read (the analysis reads the key file first).
NamedFile response_files(const std::string& name, int line) {
  const std::string prefix(rt::trim(name));
  NamedFile key = topic_file(prefix + ".key", line);
  if (file_unreadable(key.file)) return key;
  return topic_file(prefix + ".ts", line);
}

// The inputs of a step's results: the cross section (when the run read
// one) and the main input's lines LINES with those of the boundary
// conditions and the loads; then the files FILES, as the step opens them.
std::vector<InputLines> step_inputs(std::vector<int> lines, const std::vector<std::string>& files = {}) {
  const RunControl& rc = RUN_CONTROL;
  lines.insert(lines.end(), {rc.IBC_LINE, rc.LOADS_LINE});
  std::vector<InputLines> inputs;
  if (rc.READ_XSEC == Switch::ON) inputs.push_back(CROSS_SECTION_AT({}));
  inputs.push_back(MAIN_INPUT_AT(std::move(lines)));
  for (const std::string& f : files) inputs.push_back({f, {}});
  return inputs;
}

// The inputs of the extreme analysis: its input file and the capacity-curve
// file it names, and with SERIES the series files of its conditions.
std::vector<InputLines> extreme_inputs(bool series) {
  const ExtremeInput& e = EXTREME_INPUT;
  std::vector<InputLines> inputs{{FOLDER_PATH(RUN_CONTROL.EXTREME_INPUT_NAME), {}}};
  if (!rt::is_blank(e.CURVE_FILE)) inputs.push_back({FOLDER_PATH(e.CURVE_FILE), {}});
  for (int j = 1; series && j <= e.NCONDITION; ++j)
    inputs.push_back({FOLDER_PATH(std::string(rt::trim(e.CONDITION_NAME(j))) + ".ts"), {}});
  return inputs;
}

// The fatigue inputs of the fatigue steps: the fatigue input, the SN
// curves, and the global response pair or the conditions file.
std::vector<std::string> fatigue_files() {
  const RunControl& rc = RUN_CONTROL;
  std::vector<std::string> files{FOLDER_PATH(rc.FATIGUE_INPUT_NAME), FOLDER_PATH(rc.SN_LIBRARY_NAME)};
  if (rc.DIRECT_RESPONSE == Switch::ON) {
    const std::string generic(rt::trim(rc.GLOBAL_RESPONSE_NAME));
    files.push_back(FOLDER_PATH(generic + ".key"));
    files.push_back(FOLDER_PATH(generic + ".ts"));
  } else {
    files.push_back(FOLDER_PATH(rc.CONDITIONS_NAME));
  }
  return files;
}

}  // namespace

// 7. The fatigue runtime statistics, to one unit.
void WRITE_FATIGUE_STATISTICS(int IUNIT, float RUN_TIME, float CPU_TIME) {
  const int unit = IUNIT;
  const long long conditions = FATIGUE_CONDITIONS.CONDITION_COUNT;
  const long long cases = FATIGUE_LOAD_CASES.LOAD_CASE_COUNT;
  const long long hotspots = FATIGUE_PARAMETERS.HOTSPOT_COUNT;
  const long long positions = FATIGUE_PARAMETERS.POSITION_COUNT;
  // The product exceeds 32 bits within the limits of the tables.
  const long long series = conditions * cases * hotspots * positions;
  rt::write(unit, "(A)", "");
  rt::write(unit, "(A)", "");
  rt::write(unit, "(5X,A)", "Fatigue Runtime Statistics :");
  rt::write(unit, "(5X,A)", "---------------------------");
  rt::write(unit, "(A)", "");
  rt::write(unit, "(5X,A,I8)", "Number of short-term conditions...: ", conditions);
  rt::write(unit, "(5X,A,I8)", "Number of fatigue cases...........: ", cases);
  rt::write(unit, "(5X,A,I8)", "Number of hot-spots...............: ", hotspots);
  rt::write(unit, "(5X,A,I8)", "Number of helix positions.........: ", positions);
  rt::write(unit, "(5X,A," + rt::int_edit(8, series) + ")", "Number of analysed timeseries.....: ", series);
  rt::write(unit, "(5X,A,I8)", "Number of time steps .............: ", HELIX_FATIGUE_COUNTS.TIME_STEPS);
  rt::write(unit, "(A)", "");
  rt::write(unit, "(5X,A,E12.4)", "Total run time....................: ", RUN_TIME);
  rt::write(unit, "(5X,A,E12.4)", "Total CPU time....................: ", CPU_TIME);
}

namespace {

// 6. The fatigue step: readers, the analysis of one global response file or
// of the short-term conditions, then the runtime statistics.  True when the
// run goes on.
bool fatigue_step(int& input_unit) {
  RunControl& rc = RUN_CONTROL;
  int istat = 0;
  // Start readings.
  std::string date(8, ' '), clock_start(10, ' '), clock_end(10, ' ');
  SYSTEM_DATE_TIME(date, clock_start);
  const float cpu_start = PROCESS_CPU_SECONDS();

  // SN curves, fatigue input.
  blank_name_rule(rc.SN_LIBRARY_NAME);
  READ_SN_LIBRARY(input_unit, LISTING, rc.ISEP, rc.SN_LIBRARY_NAME, 0, istat);
  if (!step_done(istat, "Read SN curve from file", "READ_SN_LIBRARY", topic_file(rc.SN_LIBRARY_NAME, rc.SN_LIBRARY_LINE),
                 {{FOLDER_PATH(rc.SN_LIBRARY_NAME), {}}}))
    return false;
  read_fatigue_input(input_unit, istat);
  if (!step_done(istat, "Read fatigue analysis data from file", "READ_FATIGUE_INPUT",
                 topic_file(rc.FATIGUE_INPUT_NAME, rc.FATIGUE_INPUT_LINE),
                 step_inputs({}, {FOLDER_PATH(rc.FATIGUE_INPUT_NAME), FOLDER_PATH(rc.SN_LIBRARY_NAME)})))
    return false;

  // The analysis.
  screen_title("Fatigue analysis");
  if (rc.DIRECT_RESPONSE == Switch::ON) {
    if (PROGRAM_IDENTITY.ECHO == Switch::ON) rc.PROGRESS_LEVEL = RunControl::INTERACTIVE_SINGLE_FATIGUE;
    std::string generic = rc.GLOBAL_RESPONSE_NAME;
    HELIX_FATIGUE(rc.GLOBAL_RESPONSE_NAME, generic, LISTING, istat);
    if (!step_done(istat, "Helix fatigue analysis", "HELIX_FATIGUE",
                   response_files(rc.GLOBAL_RESPONSE_NAME, rc.CONDITIONS_LINE), step_inputs({}, fatigue_files())))
      return false;
  } else {
    read_fatigue_conditions(input_unit, istat);
    if (!step_done(istat, "Read short-term fatigue conditions from file", "READ_FATIGUE_CONDITIONS",
                   topic_file(rc.CONDITIONS_NAME, rc.CONDITIONS_LINE), {{FOLDER_PATH(rc.CONDITIONS_NAME), {}}}))
      return false;
    if (PROGRAM_IDENTITY.ECHO == Switch::ON) rc.PROGRESS_LEVEL = RunControl::INTERACTIVE;
    FATIGUE_ANALYSIS(LISTING, CONSOLE, istat);
    if (!step_done(istat, "Helix fatigue analysis", "FATIGUE_ANALYSIS", {}, step_inputs({}, fatigue_files())))
      return false;
  }

  // End readings and the statistics.
  SYSTEM_DATE_TIME(date, clock_end);
  const float cpu_end = PROCESS_CPU_SECONDS();
  const float run_time = CLOCK_TO_SECONDS(clock_end) - CLOCK_TO_SECONDS(clock_start);
  const float cpu_time = cpu_end - cpu_start;
  WRITE_FATIGUE_STATISTICS(LISTING, run_time, cpu_time);
  if (PROGRAM_IDENTITY.ECHO == Switch::ON) WRITE_FATIGUE_STATISTICS(CONSOLE, run_time, cpu_time);
  if (rc.STATUS_UNIT > 0) WRITE_FATIGUE_STATISTICS(rc.STATUS_UNIT, run_time, cpu_time);
  // The statistics are checked like a step's output; lost, they end the
  // run after the status line of the analysis.
  const bool complete = output_complete(PROGRAM_ERROR);
  if (!status_written()) return false;  // the status file itself is lost
  if (complete) return true;
  run_failed(-1, true);
  return false;
}

// 4. The steps in their fixed order.
void run_steps() {
  RunControl& rc = RUN_CONTROL;
  int istat = 0;
  int input_unit = MAIN_INPUT;  // the cross-section reader moves it to CROSS_SECTION_UNIT

  // Cross-section data.
  if (rc.READ_XSEC == Switch::ON) {
    read_cross_section(input_unit, istat);
    if (!step_done(istat, "Read cross-section data from file", "READ_CROSS_SECTION",
                   topic_file(rc.XSEC_NAME, rc.XSEC_LINE), {{FOLDER_PATH(rc.XSEC_NAME), {}}}))
      return;
  }
  // Data check: stop here.
  if (rc.DATA_CHECK == Switch::ON) return;

  // Axisymmetric analysis.
  if (rc.DO_AXSY == Switch::ON) {
    screen_title("Axis-symmetrical analysis");
    if (rc.SOLVER == RunControl::STANDARD_SOLVER)
      TORVEX2(rc.ILOAD, rc.TEFF, rc.TORQ, rc.IBC, rc.ITEST, rc.ISTIF, MAIN_PLOT, istat, LISTING);
    else
      TORVEX3(rc.ILOAD, rc.TEFF, rc.TORQ, rc.IBC, rc.ITEST, rc.ISTIF, MAIN_PLOT, istat, LISTING);
    if (!step_done(istat, "Axis-symmetrical analysis", rc.SOLVER == RunControl::STANDARD_SOLVER ? "TORVEX2" : "TORVEX3",
                   {}, step_inputs({rc.SOLVER_LINE})))
      return;
  }
  // Cross-section bending.
  if (rc.DO_BENDING == Switch::ON) {
    screen_title("Cross section bending analysis");
    CRS_BENDING(AXSY_SOLUTION.FCONT.span(), AXSY_SOLUTION.X.span(), rc.KMAX, rc.ITEST, MAIN_PLOT, istat, LISTING);
    if (!step_done(istat, "Cross section bending analysis", "CRS_BENDING", {}, step_inputs({rc.KMAX_LINE}))) return;
  }
  // Stress tabulation.
  if (rc.DO_TABULATION == Switch::ON) {
    const StressTabulationValues& v = rc.TABULATION_DATA;
    screen_title("Stress tabulation");
    STRESS_TABULATION(v.T, v.CK, v.NT, v.NK, v.NPOS, v.NU, v.U, LISTING, istat);
    if (!step_done(istat, "Stress tabulation & capacity curve", "STRESS_TABULATION", {},
                   step_inputs({v.NT_LINE, v.NK_LINE, v.NPOS_LINE, v.NU_LINE, v.U_LINE})))
      return;
  }
  // Helix element bending.
  if (rc.DO_HELIX_BENDING == Switch::ON) {
    const HelixBendingValues& v = rc.HELIX_BENDING_DATA;
    screen_title("Helix element bending analysis");
    HELIX_BENDING(rc.TEFF, v.KAMP, v.X2, v.X3, v.PRANGE, v.NPOS, v.KDIR, v.LAYER, v.ISLOT, v.METHOD, v.IBUNDLE, v.B1,
                  v.B2, LISTING, istat);
    if (!step_done(istat, "Helix element bending analysis", "HELIX_BENDING", {},
                   step_inputs({v.ELEMENT_LINE, v.POSITION_LINE})))
      return;
  }
  // Helix element bending time series.
  if (rc.DO_TS_BENDING == Switch::ON) {
    TsBendingValues& v = rc.TS_BENDING_DATA;
    screen_title("Helix element bending timeseries analysis");
    HELIX_TS_BENDING(v.TS_NAME, rc.TEFF, v.X2, v.X3, v.PHI, v.LAYER, v.ISLOT, v.METHOD, LISTING, istat);
    if (!step_done(istat, "Helix element bending timeseries analysis", "HELIX_TS_BENDING",
                   {v.TS_NAME, std::string(rt::trim(v.TS_NAME)), v.NAME_LINE},
                   step_inputs({v.ELEMENT_LINE, v.POSITION_LINE, v.NAME_LINE}, {std::string(rt::trim(v.TS_NAME))})))
      return;
  }
  // Bitumen bending.
  if (rc.DO_BITUMEN == Switch::ON) {
    const BitumenBendingValues& v = rc.BITUMEN_DATA;
    screen_title("Helix element bitumen bending analysis");
    HELIX_BITUMEN_BENDING(rc.TEFF, v.KAMP, v.X2, v.X3, v.PRANGE, v.NPOS, v.KDIR, v.TPER, v.NTPER, v.NPER, v.LAYER,
                          v.ISLOT, v.BK, v.BC, LISTING, istat);
    if (!step_done(istat, "Helix element bitumen bending analysis", "HELIX_BITUMEN_BENDING", {},
                   step_inputs({v.ELEMENT_LINE, v.POSITION_LINE, v.PERIOD_LINE})))
      return;
  }
  // Cylinder or composite pipe stress components.
  if (rc.CYL_NCASE > 0) {
    screen_title("Cylinder stress components");
    CYLINDER_STRESS_COMPONENTS(rc.CYL_CASES, rc.CYL_NCASE, rc.CYL_MODE, LISTING, istat);
    if (!step_done(istat, rc.CYL_MODE == RunControl::CYLINDER_LAYERS ? "Cylinder stress components"
                                                                      : "Composite pipe stress components",
                   "CYLINDER_STRESS_COMPONENTS", {},
                   step_inputs(std::vector<int>(rc.CYL_CASE_LINE.begin(), rc.CYL_CASE_LINE.end()))))
      return;
  }
  // Axisymmetric response tabulation.
  if (rc.DO_RESPONSE_TAB == Switch::ON) {
    const ResponseTabulationValues& v = rc.RESPONSE_TAB_DATA;
    screen_title("Helix element axi-symmetrical analysis");
    ARETAB(v.LAYER, v.ISLOT, v.TMIN, v.TMAX, v.NT, LISTING, istat);
    if (!step_done(istat, "Helix axi-symmetrical response tabulation", "ARETAB", {},
                   step_inputs({v.ELEMENT_LINE, v.LEVEL_LINE})))
      return;
  }
  // Histogram to time series (always a separate file).
  if (rc.DO_HISTOGRAM == Switch::ON) {
    screen_title("Time series generation from histogram");
    HISTOGRAM_TO_TIMESERIES(input_unit, LISTING, 1, rc.HISTOGRAM_NAME, CONSOLE, istat);
    if (!step_done(istat, "Time series generation from histogram", "HISTOGRAM_TO_TIMESERIES",
                   topic_file(rc.HISTOGRAM_NAME, rc.HISTOGRAM_LINE),
                   {MAIN_INPUT_AT({rc.HISTOGRAM_LINE}), {FOLDER_PATH(rc.HISTOGRAM_NAME), {}}}))
      return;
  }
  // Fatigue analysis.
  if (rc.DO_FATIGUE == Switch::ON && !fatigue_step(input_unit)) return;
  // Extreme analysis.
  if (rc.DO_EXTREME == Switch::ON) {
    screen_title("Extreme response analysis");
    read_extreme_input(input_unit, istat);
    if (!step_done(istat, "Read extreme analysis data from file", "READ_EXTREME_ANALYSIS_INPUT",
                   topic_file(rc.EXTREME_INPUT_NAME, rc.EXTREME_INPUT_LINE), extreme_inputs(false)))
      return;
    EXTREME_ANALYSIS(LISTING, CONSOLE, istat);
    if (!step_done(istat, "Extreme analysis", "EXTREME_ANALYSIS", {}, extreme_inputs(true))) return;
  }
  // Modal damping.
  if (rc.DO_MODAL == Switch::ON) {
    const NamedFile eigenmodes = topic_file(rc.EIGENMODE_NAME, rc.EIGENMODE_LINE);
    MODAL_DAMPING(rc.EIGENMODE_NAME, LISTING, istat);
    const ModalDampingInput& md = MODAL_DAMPING_INPUT;
    if (!step_done(istat, "Modal damping assessment", "MODAL_DAMPING", eigenmodes,
                   {MAIN_INPUT_AT({rc.EIGENMODE_LINE, md.NODES_LINE, md.STIFFNESS_LINE, md.TABLE_LINE, md.TENSION_LINE,
                                   md.SLIP_LINE, md.AMPLITUDE_LINE}),
                    {eigenmodes.file, {}}}))
      return;
  }
}

// The names of the files the run reads and writes, before the run opens
// any output: the main input and the topic files that name further files
// (the cross-section data, the fatigue input, the short-term conditions,
// the extreme input, the histogram input) are read as the run will read
// them, every report and trace line thrown away, so that RUN_CONTROL and
// the readers' tables hold the names (the run reads them again in its
// steps), and BINS what the histogram converter writes.  A file that
// cannot be opened is left to the run, which reports it.
void read_file_names(const std::string& input_name, ConverterBins& bins) {
  RunControl& rc = RUN_CONTROL;
  rt::OpenOptions discard;
  discard.status = rt::OpenStatus::Unknown;
  rt::open(LISTING, "/dev/null", discard);
  rt::open(CONSOLE, "/dev/null", discard);
  SET_RUN_CONTROL_DEFAULTS();
  rc.MAIN_INPUT_NAME = std::string(RUN_NAME_LENGTH, ' ');
  CROSS_SECTION_MODEL.NCOMP = 0;
  rt::OpenOptions old;
  old.status = rt::OpenStatus::Old;
  old.action = rt::Action::Read;
  if (rt::open(MAIN_INPUT, input_name, old) == 0) {
    NAME_WITHOUT_FOLDER(rt::full_file_name(MAIN_INPUT), rc.MAIN_INPUT_NAME);
    int nline = 0, istat = 0;
    READ_MAIN_INPUT(MAIN_INPUT, LISTING, CONSOLE, nline, istat);
    rt::close(MAIN_INPUT);
    int input_unit = MAIN_INPUT;
    if (rc.READ_XSEC == Switch::ON) read_cross_section(input_unit, istat);
    if (rc.DO_FATIGUE == Switch::ON) {
      read_fatigue_input(input_unit, istat);
      if (rc.DIRECT_RESPONSE != Switch::ON && !CONDITIONS_FROM_CONVERTER()) read_fatigue_conditions(input_unit, istat);
    }
    if (rc.DO_EXTREME == Switch::ON) read_extreme_input(input_unit, istat);
    if (rc.DO_HISTOGRAM == Switch::ON)
      HISTOGRAM_BINS(MAIN_INPUT, LISTING, 1, rc.HISTOGRAM_NAME, CONSOLE, bins.bin_line, bins.last_block_bins);
  }
  rt::close_all();
  rt::take_refused_files();
  rt::take_write_failures();
  rt::take_unwritable_numbers();
}

// A run with inputs that are its own outputs (SHARED), or with outputs
// that are one file (CLASHES): each on standard error, an input with the
// output it would be, two outputs with where each name comes from; and the
// status file emptied and given "Read main input file" as an error, so
// that a manager never reads an earlier run's lines as this run's: unless
// the status file is one of those files, or another run holds the working
// folder.  Nothing else is written.  The exit status, 1.
int refuse_run(const std::vector<SharedFile>& shared, const std::vector<OutputClash>& clashes) {
  const RunControl& rc = RUN_CONTROL;
  bool status = rc.STATUS_UNIT > 0;
  for (const SharedFile& s : shared) {
    rt::write(rt::STDERR_UNIT, "(A)", s.input + " is the output file " + s.output + " of this run.");
    if (s.output == MANAGER_STATUS_FILE) status = false;
  }
  for (const OutputClash& c : clashes) {
    rt::write(rt::STDERR_UNIT, "(A)", "The " + c.first + " and the " + c.second + " are one file.");
    if (c.first_name == MANAGER_STATUS_FILE || c.second_name == MANAGER_STATUS_FILE) status = false;
  }
  std::string reason;
  if (status && LOCK_WORKING_FOLDER(std::string(rt::trim(PROGRAM_IDENTITY.PROGRAM_NAME)) + ".lock", reason) == 0) {
    rt::OpenOptions replace;
    replace.status = rt::OpenStatus::Replace;
    replace.ascii_text = rt::AsciiText::StandIn;
    status = rt::open(rc.STATUS_UNIT, MANAGER_STATUS_FILE, replace) == 0;
    if (status) {
      RUN_MESSAGE(-1, rc.STATUS_UNIT, "Read main input file");
      status = rt::close(rc.STATUS_UNIT) == 0;
    }
    UNLOCK_WORKING_FOLDER();
  } else {
    status = false;
  }
  rt::take_refused_files();
  rt::take_write_failures();
  rt::write(rt::STDERR_UNIT, "(A)",
            status ? "This run ends without writing any other file: the status file has \"Read main input file\" "
                     "as an error."
                   : "This run ends without writing any file.");
  return 1;
}

}  // namespace

int TAVRIN() {
  RunControl& rc = RUN_CONTROL;
  // A standard stream the process was started without must not hand its
  // number to a file of the run (the lock would get the console's lines).
  rt::keep_standard_descriptors();
  exit_status = 0;
  rt::take_write_failures();  // a run starts with nothing lost

  // 1. Start-up.
  // Denormal results flush to zero for the whole run.
  rt::flush_denormals_to_zero();
  // Fixed units and constants.
  rc.STATUS_UNIT = STATUS_FILE_UNIT;
  rc.RESULT_UNIT = RESULT_FILE_UNIT;
  rc.SOLVER = RunControl::EXTENDED_SOLVER;
  rc.RECORD_UNIT = 4;
  PROGRAM_IDENTITY.PROGRAM_NAME = rt::fit("tavrin", 20);
  // A command line that asks only for a text (-h, -v, -d) or holds an
  // invalid argument is answered on the console before anything else: the
  // folder's files, the results of its last run among them, stay as they
  // are.
  int text_status = 0;
  if (PROGRAM_TEXT_ONLY(CONSOLE, text_status)) {
    rt::flush(CONSOLE);
    return text_status;
  }
  // Run date and time, batch or interactive run, and the main input's name
  // (asked for on the console in an interactive run).
  std::string input_name;
  PROGRAM_INPUT_CHOICE(CONSOLE, KEYBOARD, input_name);
  const std::string program(rt::trim(PROGRAM_IDENTITY.PROGRAM_NAME));
  // An input that is one of the run's own files would be emptied, moved,
  // replaced or deleted, before it is read or after, and two outputs that
  // are one file would each overwrite the other: the names of the run's
  // files are read first, and such a run is refused before it opens any
  // output, every file left as it is.
  {
    ConverterBins bins;
    read_file_names(input_name, bins);
    // The console shows input texts (file names, values) in their visible
    // ASCII form, as the listing does.
    rt::show_ascii_text(CONSOLE);
    rt::show_ascii_text(rt::STDERR_UNIT);
    std::vector<SharedFile> shared;
    std::vector<OutputClash> clashes;
    CHECK_RUN_FILE_PLAN(RUN_FILE_PLAN(input_name, bins), input_name, shared, clashes);
    if (!shared.empty() || !clashes.empty()) return refuse_run(shared, clashes);
  }
  // One run per working folder: the lock comes before any file of the run
  // is opened (or the message log moved to its backup), so that a second
  // run leaves the first run's files as they are.
  std::string reason;
  const int lock = LOCK_WORKING_FOLDER(program + ".lock", reason);
  if (lock != 0) {
    // A link at the lock file's name is neither followed nor replaced: the
    // run that may hold the lock on the name would not keep this one out.
    // Nor is anything but a regular file there used (a FIFO is never
    // waited on).
    rt::write(rt::STDERR_UNIT, "(A)",
              lock == 1   ? "Another run of " + program + " is using this folder (" + program +
                                ".lock is locked); this run ends without writing any file."
              : lock >= 2 ? "The lock file " + program + ".lock is " + reason +
                                "; this run ends without writing any file (remove " + (lock == 2 ? "the link" : "it") +
                                " to run here)."
                          : "Failed to lock file " + program + ".lock: " + reason + ".");
    return 1;
  }
  // The manager files are emptied before anything can end the run, so that
  // the manager never reads an earlier run's status lines as this run's.
  if (rc.STATUS_UNIT > 0) open_output(rc.STATUS_UNIT, std::string(MANAGER_STATUS_FILE), rt::AsciiText::StandIn);
  if (rc.RESULT_UNIT > 0) open_output(rc.RESULT_UNIT, std::string(MANAGER_RESULT_FILE), rt::AsciiText::StandIn);
  // Message log, listing and main input file.
  PROGRAM_START(LISTING, MAIN_INPUT, CONSOLE, input_name, rc.MAIN_INPUT_NAME);
  // Main plot file.
  open_output(MAIN_PLOT, program + ".plo", rt::AsciiText::Off);
  // The banner of the result-interface file (both manager files are open).
  if (rc.RESULT_UNIT > 0) WRITE_PROGRAM_HEADER(rc.RESULT_UNIT);
  // Progress level of an interactive run.
  if (PROGRAM_IDENTITY.ECHO == Switch::ON) rc.PROGRESS_LEVEL = RunControl::INTERACTIVE;
  // Defaults of the run control; a run without cross-section data sees
  // an empty cross-section model.
  SET_RUN_CONTROL_DEFAULTS();
  CROSS_SECTION_MODEL.NLAYER = 0;
  CROSS_SECTION_MODEL.NCOMP = 0;
  CROSS_SECTION_MODEL.HELIX_CONTACT_PRESSURE_INIT = 0.0;
  CROSS_SECTION_MODEL.FILE_NAME.clear();

  // 2. Main loop over the main input file.
  int nline = 0, istat = 0;
  READ_MAIN_INPUT(MAIN_INPUT, LISTING, CONSOLE, nline, istat);
  istat = CHECK_STEP_OUTPUT(istat, LISTING);
  if (!main_input_done(istat)) return run_end();

  // 3. After "END".
  rt::close(MAIN_INPUT);
  if (rc.IBC[0] == 1) rc.TEFF = 0.0;
  if (rc.IBC[1] == 1) rc.TORQ = 0.0;
  if (rc.READ_XSEC == Switch::OFF) rc.DO_AXSY = Switch::OFF;
  if (rc.DO_AXSY == Switch::OFF) {
    // Without the axisymmetric analysis there is no stored system to
    // re-solve.
    rc.DO_BENDING = Switch::OFF;
    rc.DO_TABULATION = Switch::OFF;
    rc.DO_HELIX_BENDING = Switch::OFF;
    rc.DO_TS_BENDING = Switch::OFF;
    rc.DO_BITUMEN = Switch::OFF;
    rc.CYL_NCASE = 0;
    rc.DO_RESPONSE_TAB = Switch::OFF;
  }

  // 4. The steps, once the folders they write to are the run's own.
  if (folder_locked()) run_steps();
  return run_end();
}
