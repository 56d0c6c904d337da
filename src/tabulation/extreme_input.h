// extreme_input.h - EXTREME_INPUT, the input of the extreme response
// analysis as READ_EXTREME_ANALYSIS_INPUT (frame/analysis_entries.h) reads
// it from the extreme-analysis input file: load cases (triples of series
// identifiers of the global response time series), extreme conditions
// (generic names of global response file pairs), the time window, the
// conversion factors, the estimation mode and the output switches.  The
// reader also makes sure that CROSS_SECTION_CURVE (capacity_curves.h) holds
// a usable curve of at least two usage factors before it returns 0 or, with
// a value read but not used (a negative OUTPUT OF EXTREME LOAD CASES,
// warned about with its line), the number of such warnings.
//
// Filled once per run by the reader (counts and defaults reset at every
// entry; the two conversion factors, the duration and the percentile keep
// their values unless their groups are given: 1 for the factors and 0 for
// the duration and percentile at the start of the run)
// and read by the extreme analysis.  Reals are single precision.  The
// tables are addressed from 1 and hold exactly the entries read: the reader
// empties them at its entry and adds one entry per load case or condition
// (up to the room MAX_EXTREME_CASES and MAX_EXTREME_CONDITIONS, which it
// checks); identifiers are 80-character texts and condition names
// 200-character fields (a longer name kept whole), blank padded,
// left-adjusted as typed.
#pragma once

#include <span>
#include <string>

#include "frame/keyword_tables.h"
#include "runtime/runtime.h"

inline constexpr int MAX_EXTREME_CASES = 10000;       // load cases
inline constexpr int MAX_EXTREME_CONDITIONS = 10000;  // extreme conditions
inline constexpr int EXTREME_ID_LENGTH = 80;          // series identifiers
inline constexpr int EXTREME_NAME_LENGTH = 200;       // condition names, capacity-curve file

struct ExtremeInput {
  // The on/off flags of the record: WINDOW_FLAG, UTILISATION_EXPORT, EXTENDED_PRINT.
  enum : int { OFF = 0, ON = 1 };
  int WINDOW_FLAG = OFF;           // ON after ANALYSIS TIME WINDOW
  // ESTIMATION_MODE: how the extreme utilisation of a load case is found.
  enum : int { STATISTICAL = 1, DETERMINISTIC = 2 };
  int ESTIMATION_MODE = DETERMINISTIC;  // STATISTICAL after STATISTICAL ESTIMATION
  int UTILISATION_EXPORT = OFF;    // ON after UTILISATION TIMESERIES EXPORT
  int EXTENDED_PRINT = OFF;        // ON after EXTENDED RESULT PRINT
  int OUTPUT_CASE_COUNT = 20;      // OUTPUT OF EXTREME LOAD CASES
  float WINDOW_START = 0.0f;       // ANALYSIS TIME WINDOW, lower time
  float WINDOW_END = 1.0e12f;      // ANALYSIS TIME WINDOW, upper time (999999995904)
  float ZERO_CRITERION = 0.01f;    // ZERO UTILISATION CRITERION
  // A factor that is not given leaves its series unscaled (1, as in the
  // fatigue input), never zeroes it.
  float CURVATURE_FACTOR = 1.0f;   // CURVATURE CONVERSION FACTOR
  float TENSION_FACTOR = 1.0f;     // TENSION CONVERSION FACTOR
  float PERCENTILE = 0.0f;         // STATISTICAL EXTREME RESPONSE ESTIMATION, second value
  float DURATION = 0.0f;           // STATISTICAL EXTREME RESPONSE ESTIMATION, first value
  int NCASE = 0;                   // load cases read
  // Series identifiers of load case i = 1 .. NCASE.
  rt::Array1<std::string> CASE_Y_CURVATURE;
  rt::Array1<std::string> CASE_Z_CURVATURE;
  rt::Array1<std::string> CASE_TENSION;
  int NCONDITION = 0;              // conditions read
  rt::Array1<std::string> CONDITION_NAME;  // (i), i = 1 .. NCONDITION
  // CROSS SECTION CAPACITY CURVE: the file as named (without the FOLDER
  // prefix); blank when the group is not given.
  std::string CURVE_FILE;

  // Where the values were read, for the reports that refuse them: the file
  // as the reader opened it (FOLDER prefix included), trimmed; the lines of
  // the identifiers of load case i, of the name of condition i and of the
  // capacity-curve file (0: none).
  std::string FILE_NAME;
  rt::Array1<int> CASE_Y_LINE, CASE_Z_LINE, CASE_TENSION_LINE;
  rt::Array1<int> CONDITION_LINE;
  int CURVE_LINE = 0;
};
extern ExtremeInput EXTREME_INPUT;

// The parameter, load-case and condition print-out of EXTREME_INPUT on
// IPRINT (the reader writes the same print-out after a successful read).
void PRINT_EXTREME_ANALYSIS_INPUT(int IPRINT);

// The data-group identifiers of the extreme-analysis input file, in the
// order READ_EXTREME_ANALYSIS_INPUT compares them.
std::span<const KeywordEntry> EXTREME_INPUT_KEYWORDS();
