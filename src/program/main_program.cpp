// main_program.cpp - the main program TAVRIN and its run sequence:
//   1. start-up (floating-point mode, fixed units, identity, message log,
//      command line, listing, plot and manager files, defaults);
//   2. the main loop over the main input file;
//   3. after "END": boundary flags and the switches that depend on the
//      axisymmetric analysis;
//   4. the steps in their fixed order, each followed by its status line;
//      the first step that fails ends the run;
//   5. the blank-name rule of the topic readers;
//   6. the fatigue step with its runtime statistics (7).
#include "program/main_program.h"

#include <string>
#include <string_view>

#include "crosssection/axsy_solution.h"
#include "crosssection/cross_section_model.h"
#include "fatigue/fatigue_counts.h"
#include "frame/analysis_entries.h"
#include "frame/date_time.h"
#include "frame/file_library.h"
#include "frame/program_header.h"
#include "frame/run_control.h"
#include "frame/run_status.h"
#include "frame/words.h"
#include "program/main_input.h"
#include "program/start_up.h"
#include "runtime/runtime.h"

namespace {

// Fixed units of the main program.
constexpr int KEYBOARD = 5;
constexpr int CONSOLE = 6;
constexpr int MAIN_INPUT = 12;
constexpr int LISTING = 16;
constexpr int MAIN_PLOT = 47;

// Opens an output file of the run, emptied; a file that cannot be opened
// ends the run with a message on the console.
void open_output(int unit, const std::string& name) {
  rt::OpenOptions replace;
  replace.status = rt::OpenStatus::Replace;
  if (rt::open(unit, name, replace) == 0) return;
  rt::write(CONSOLE, "(A)", "Failed to open file " + name + " for writing.");
  STOP_RUN(0);
}

// The screen title of a step, in an interactive run.
void screen_title(std::string_view title) {
  if (RUN_CONTROL.PROGRESS_LEVEL != 1) return;
  rt::write(CONSOLE, "(A)", "");
  rt::write(CONSOLE, "(5X,A)", title);
}

// The status line of a step; a failed step ends the run (error path B),
// a warning (positive status) does not.  A step that wrote a number it
// could not write as one fails.  True when the run goes on.
bool step_done(int istat, std::string_view title) {
  istat = CHECK_STEP_OUTPUT(istat, LISTING);
  RUN_MESSAGE(istat, RUN_CONTROL.STATUS_UNIT, title);
  if (istat >= 0) return true;
  rt::write(LISTING, "(A)", "");
  rt::write(LISTING, "(5X,A)", "** Error in program TAVRIN **");
  RUN_MESSAGE(istat, RUN_CONTROL.STATUS_UNIT, "Tavrin program execution");
  return false;
}

// 5. Blank-name rule: a blank topic file name stands for the main input
// file, which the reader then shares (ISEP 0); else the file is separate.
void blank_name_rule(std::string& name) {
  if (rt::is_blank(name)) {
    name = RUN_CONTROL.MAIN_INPUT_NAME;
    RUN_CONTROL.ISEP = 0;
  } else {
    RUN_CONTROL.ISEP = 1;
  }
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
  rt::write(unit, "(5X,A,I8)", "Number of analysed timeseries.....: ", series);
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
  // 6.1 Start readings.
  std::string date(8, ' '), clock_start(10, ' '), clock_end(10, ' ');
  SYSTEM_DATE_TIME(date, clock_start);
  const float cpu_start = PROCESS_CPU_SECONDS();

  // 6.2 SN curves, 6.3 fatigue input.
  blank_name_rule(rc.SN_LIBRARY_NAME);
  READ_SN_LIBRARY(input_unit, LISTING, rc.ISEP, rc.SN_LIBRARY_NAME, 0, istat);
  if (!step_done(istat, "Read SN curve from file")) return false;
  blank_name_rule(rc.FATIGUE_INPUT_NAME);
  READ_FATIGUE_INPUT(input_unit, LISTING, rc.ISEP, rc.FATIGUE_INPUT_NAME, CONSOLE, istat);
  if (!step_done(istat, "Read fatigue analysis data from file")) return false;

  // 6.4 to 6.6 The analysis.
  screen_title("Fatigue analysis");
  if (rc.DIRECT_RESPONSE == 1) {
    if (PROGRAM_IDENTITY.ECHO == 1) rc.PROGRESS_LEVEL = 2;
    std::string generic = rc.GLOBAL_RESPONSE_NAME;
    HELIX_FATIGUE(rc.GLOBAL_RESPONSE_NAME, generic, LISTING, istat);
    if (!step_done(istat, "Helix fatigue analysis")) return false;
  } else {
    blank_name_rule(rc.CONDITIONS_NAME);
    READ_FATIGUE_CONDITIONS(input_unit, LISTING, rc.CONDITIONS_NAME, rc.ISEP, CONSOLE, istat);
    if (!step_done(istat, "Read short-term fatigue conditions from file")) return false;
    if (PROGRAM_IDENTITY.ECHO == 1) rc.PROGRESS_LEVEL = 1;
    FATIGUE_ANALYSIS(LISTING, CONSOLE, istat);
    if (!step_done(istat, "Helix fatigue analysis")) return false;
  }

  // 6.7 End readings and the statistics (7).
  SYSTEM_DATE_TIME(date, clock_end);
  const float cpu_end = PROCESS_CPU_SECONDS();
  const float run_time = CLOCK_TO_SECONDS(clock_end) - CLOCK_TO_SECONDS(clock_start);
  const float cpu_time = cpu_end - cpu_start;
  WRITE_FATIGUE_STATISTICS(LISTING, run_time, cpu_time);
  if (PROGRAM_IDENTITY.ECHO == 1) WRITE_FATIGUE_STATISTICS(CONSOLE, run_time, cpu_time);
  if (rc.STATUS_UNIT > 0) WRITE_FATIGUE_STATISTICS(rc.STATUS_UNIT, run_time, cpu_time);
  return true;
}

// 4. The steps in their fixed order.
void run_steps() {
  RunControl& rc = RUN_CONTROL;
  int istat = 0;
  int input_unit = MAIN_INPUT;  // the cross-section reader moves it to 90

  // 4.1 Cross-section data.
  if (rc.READ_XSEC == 1) {
    blank_name_rule(rc.XSEC_NAME);
    READ_CROSS_SECTION(input_unit, LISTING, rc.XSEC_NAME, rc.ISEP, CONSOLE, istat);
    if (!step_done(istat, "Read cross-section data from file")) return;
  }
  // 4.2 Data check: stop here.
  if (rc.DATA_CHECK == 1) return;

  // 4.3 Axisymmetric analysis.
  if (rc.DO_AXSY == 1) {
    screen_title("Axis-symmetrical analysis");
    if (rc.SOLVER == 2)
      TORVEX2(rc.ILOAD, rc.TEFF, rc.TORQ, rc.IBC, rc.ITEST, rc.ISTIF, MAIN_PLOT, istat, LISTING);
    else
      TORVEX3(rc.ILOAD, rc.TEFF, rc.TORQ, rc.IBC, rc.ITEST, rc.ISTIF, MAIN_PLOT, istat, LISTING);
    if (!step_done(istat, "Axis-symmetrical analysis")) return;
  }
  // 4.4 Cross-section bending.
  if (rc.DO_BENDING == 1) {
    screen_title("Cross section bending analysis");
    CRS_BENDING(AXSY_SOLUTION.FCONT.span(), AXSY_SOLUTION.X.span(), rc.KMAX, rc.ITEST, MAIN_PLOT, istat, LISTING);
    if (!step_done(istat, "Cross section bending analysis")) return;
  }
  // 4.5 Stress tabulation.
  if (rc.DO_TABULATION == 1) {
    const StressTabulationValues& v = rc.TABULATION_DATA;
    screen_title("Stress tabulation");
    STRESS_TABULATION(v.T, v.CK, v.NT, v.NK, v.NPOS, v.NU, v.U, LISTING, istat);
    if (!step_done(istat, "Stress tabulation & capacity curve")) return;
  }
  // 4.6 Helix element bending.
  if (rc.DO_HELIX_BENDING == 1) {
    const HelixBendingValues& v = rc.HELIX_BENDING_DATA;
    screen_title("Helix element bending analysis");
    HELIX_BENDING(rc.TEFF, v.KAMP, v.X2, v.X3, v.PRANGE, v.NPOS, v.KDIR, v.LAYER, v.ISLOT, v.METHOD, v.IBUNDLE, v.B1,
                  v.B2, LISTING, istat);
    if (!step_done(istat, "Helix element bending analysis")) return;
  }
  // 4.7 Helix element bending time series.
  if (rc.DO_TS_BENDING == 1) {
    TsBendingValues& v = rc.TS_BENDING_DATA;
    screen_title("Helix element bending timeseries analysis");
    HELIX_TS_BENDING(v.TS_NAME, rc.TEFF, v.X2, v.X3, v.PHI, v.LAYER, v.ISLOT, v.METHOD, LISTING, istat);
    if (!step_done(istat, "Helix element bending timeseries analysis")) return;
  }
  // 4.8 Bitumen bending.
  if (rc.DO_BITUMEN == 1) {
    const BitumenBendingValues& v = rc.BITUMEN_DATA;
    screen_title("Helix element bitumen bending analysis");
    HELIX_BITUMEN_BENDING(rc.TEFF, v.KAMP, v.X2, v.X3, v.PRANGE, v.NPOS, v.KDIR, v.TPER, v.NTPER, v.NPER, v.LAYER,
                          v.ISLOT, v.BK, v.BC, LISTING, istat);
    if (!step_done(istat, "Helix element bitumen bending analysis")) return;
  }
  // 4.9 Cylinder or composite pipe stress components.
  if (rc.CYL_NCASE > 0) {
    screen_title("Cylinder stress components");
    CYLINDER_STRESS_COMPONENTS(rc.CYL_CASES, rc.CYL_NCASE, rc.CYL_MODE, LISTING, istat);
    if (!step_done(istat, rc.CYL_MODE == 1 ? "Cylinder stress components" : "Composite pipe stress components")) return;
  }
  // 4.10 Axisymmetric response tabulation.
  if (rc.DO_RESPONSE_TAB == 1) {
    const ResponseTabulationValues& v = rc.RESPONSE_TAB_DATA;
    screen_title("Helix element axi-symmetrical analysis");
    ARETAB(v.LAYER, v.ISLOT, v.TMIN, v.TMAX, v.NT, LISTING, istat);
    if (!step_done(istat, "Helix axi-symmetrical response tabulation")) return;
  }
  // 4.11 Histogram to time series (always a separate file).
  if (rc.DO_HISTOGRAM == 1) {
    screen_title("Time series generation from histogram");
    HISTOGRAM_TO_TIMESERIES(input_unit, LISTING, 1, rc.HISTOGRAM_NAME, CONSOLE, istat);
    if (!step_done(istat, "Time series generation from histogram")) return;
  }
  // 4.12 Fatigue analysis.
  if (rc.DO_FATIGUE == 1 && !fatigue_step(input_unit)) return;
  // 4.13 Extreme analysis.
  if (rc.DO_EXTREME == 1) {
    screen_title("Extreme response analysis");
    blank_name_rule(rc.EXTREME_INPUT_NAME);
    READ_EXTREME_ANALYSIS_INPUT(input_unit, LISTING, rc.ISEP, rc.EXTREME_INPUT_NAME, LISTING, istat);
    if (!step_done(istat, "Read extreme analysis data from file")) return;
    EXTREME_ANALYSIS(LISTING, CONSOLE, istat);
    if (!step_done(istat, "Extreme analysis")) return;
  }
  // 4.14 Modal damping.
  if (rc.DO_MODAL == 1) {
    MODAL_DAMPING(rc.EIGENMODE_NAME, LISTING, istat);
    if (!step_done(istat, "Modal damping assessment")) return;
  }
}

}  // namespace

int TAVRIN() {
  RunControl& rc = RUN_CONTROL;

  // 1. Start-up.
  // 1.1 Denormal results flush to zero for the whole run.
  rt::flush_denormals_to_zero();
  // 1.2 Fixed units and constants.
  rc.STATUS_UNIT = 57;
  rc.RESULT_UNIT = 58;
  rc.SOLVER = 3;
  rc.RECORD_UNIT = 4;
  PROGRAM_IDENTITY.PROGRAM_NAME = rt::fit("tavrin", 20);
  // The manager files are emptied before anything can end the run, so that
  // the manager never reads an earlier run's status lines as this run's.
  if (rc.STATUS_UNIT > 0) open_output(rc.STATUS_UNIT, std::string(MANAGER_STATUS_FILE));
  if (rc.RESULT_UNIT > 0) open_output(rc.RESULT_UNIT, std::string(MANAGER_RESULT_FILE));
  // 1.3 Identity, message log, command line, listing and main input file.
  PROGRAM_START(LISTING, MAIN_INPUT, CONSOLE, KEYBOARD, rc.MAIN_INPUT_NAME);
  // 1.4 Main plot file.
  open_output(MAIN_PLOT, std::string(rt::trim(PROGRAM_IDENTITY.PROGRAM_NAME)) + ".plo");
  // 1.5 The banner of the result-interface file (both manager files are open).
  if (rc.RESULT_UNIT > 0) WRITE_PROGRAM_HEADER(rc.RESULT_UNIT);
  // 1.6 Progress level of an interactive run.
  if (PROGRAM_IDENTITY.ECHO == 1) rc.PROGRESS_LEVEL = 1;
  // 1.7 Defaults of the run control; a run without cross-section data sees
  // an empty cross-section model.
  SET_RUN_CONTROL_DEFAULTS();
  CROSS_SECTION_MODEL.NLAYER = 0;
  CROSS_SECTION_MODEL.NCOMP = 0;
  CROSS_SECTION_MODEL.HELIX_CONTACT_PRESSURE_INIT = 0.0;

  // 2. Main loop over the main input file (error path A inside).
  int nline = 0, istat = 0;
  READ_MAIN_INPUT(MAIN_INPUT, LISTING, CONSOLE, nline, istat);
  istat = CHECK_STEP_OUTPUT(istat, LISTING);
  RUN_MESSAGE(istat, rc.STATUS_UNIT, "Read main input file");
  if (istat < 0) return 0;

  // 3. After "END".
  rt::close(MAIN_INPUT);
  if (rc.IBC[0] == 1) rc.TEFF = 0.0;
  if (rc.IBC[1] == 1) rc.TORQ = 0.0;
  if (rc.READ_XSEC == 0) rc.DO_AXSY = 0;
  if (rc.DO_AXSY == 0) {
    // Without the axisymmetric analysis there is no stored system to
    // re-solve.
    rc.DO_BENDING = 0;
    rc.DO_TABULATION = 0;
    rc.DO_HELIX_BENDING = 0;
    rc.DO_TS_BENDING = 0;
    rc.DO_BITUMEN = 0;
    rc.CYL_NCASE = 0;
    rc.DO_RESPONSE_TAB = 0;
  }

  // 4. The steps.
  run_steps();
  return 0;
}
