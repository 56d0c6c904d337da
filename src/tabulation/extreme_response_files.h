// extreme_response_files.h - the reading of one extreme condition's global
// response time-series pair (generic name + ".key" and + ".ts", FOLDER
// prefixed) that the extreme capacity check and the extreme load
// combination share: the identifier list, the series file opened on its
// unit with its time record, the sampling interval and the analysis time
// window of EXTREME_INPUT, and the scaled window samples of one series.
//
// The two callers write their own error headers and messages; this reader
// only tells which step failed (the lower-level readers, OPEN_EXDAF2,
// RRAREC and ZRTSDAF, write their own lines first).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The step at which the reading of a pair failed.
enum class ResponsePairFailure {
  NONE,
  KEY_OPEN,     // the key file cannot be opened
  KEY_READ,     // the key file cannot be read
  EMPTY,        // no identifier line, or a series file of 2 or fewer time steps
  SERIES_OPEN,  // OPEN_EXDAF2 failed
  SERIES_READ,  // a header that disagrees with the file, a time record that cannot be
                // read or whose times do not ascend strictly (or storage cannot be had)
  TIME_VALUE    // a time value that is not a finite number
};

// NAME with the FOLDER prefix (ADD_FOLDER_PATH), trimmed and never cut.
std::string FOLDER_FILE_NAME(std::string_view NAME);

// One condition's pair as read: the FOLDER-prefixed names,
// the identifiers (80 characters each), the N times and the window I1..I2
// (NW samples) of EXTREME_INPUT's analysis time window, and the sampling
// interval DT = (T(N) - T(1)) / (N - 1) in single precision.
struct ResponsePair {
  std::string key_file;
  std::string series_file;
  std::vector<std::string> keys;
  int nkeys = 0;
  int key_lines = 0;  // the lines of the key file read up to the end of its list
  std::vector<float> t;
  int n = 0;
  float dt = 0.0f;
  int i1 = 1, i2 = 1, nw = 0;
};

// Reads the key file of GENERIC on KEY_UNIT (closed afterwards), opens the
// series file on SERIES_UNIT (left open), reads its time record and sets
// the window.  The key file name is prefixed before it is opened, the
// series name just before the series file is opened.  Returns NONE or the
// failed step.
ResponsePairFailure OPEN_RESPONSE_PAIR(std::string_view GENERIC, int KEY_UNIT, int SERIES_UNIT, ResponsePair& PAIR,
                                       int IPRINT);

// After the caller's report of a pair whose reading failed with EMPTY: the
// key file and the line at which its list ended, or the series file and its
// time steps, and what to fix (EMPTY_KEY_FILE_LINES, SHORT_SERIES_FILE_LINES).
void EMPTY_PAIR_LINES(const ResponsePair& PAIR, int IPRINT);

// After the caller's report of a series ID that READ_RESPONSE_WINDOW could
// not read (ISTAT -1): the key line that names a record beyond the end of
// the series file, if that was the fault (KEY_LINE_BEYOND_SERIES_LINES; the
// key file is read again on KEY_UNIT).
void UNREAD_SERIES_LINES(const ResponsePair& PAIR, int KEY_UNIT, std::string_view ID, int SERIES_UNIT, int IPRINT);

// Reads the series ID of the pair open on SERIES_UNIT into X (N values,
// ZRTSDAF: "ZERO" gives zeros) and sets OUT(k) = X(I1 + k - 1) * FACTOR for
// k = 1..NW.  ISTAT 0; -1 after ZRTSDAF's lines when the series cannot be
// read; -2 when a scaled value is not a finite number (nothing written).
void READ_RESPONSE_WINDOW(const ResponsePair& PAIR, int SERIES_UNIT, std::string_view ID, float FACTOR,
                          std::span<float> X, std::span<float> OUT, int IPRINT, int& ISTAT);

// The resultant curvature sqrt(CY^2 + CZ^2) of one sample, computed in
// single precision: a component above about 1.8e19 gives an infinity (the
// callers stop the analysis on it, naming the sample).
// The time step of the first value of the window of series X (times
// FACTOR) that is not a finite number; 0 when every one is finite.
int NON_FINITE_WINDOW_STEP(const ResponsePair& PAIR, std::span<const float> X, float FACTOR);

// After the report of a series refused by READ_RESPONSE_WINDOW (ISTAT -2):
// the series file and the time step of its first value that is not a
// finite number once scaled by FACTOR.
void NON_FINITE_SERIES_LINES(const ResponsePair& PAIR, std::span<const float> X, float FACTOR, int IPRINT);

float RESULTANT_CURVATURE(float CY, float CZ);

// The error lines of a window sample whose result is not a finite number,
// after the caller's header: the condition's generic name, the load case,
// the sample's number in the series and its time (each behind 5 blanks).
void NON_FINITE_SAMPLE_LINES(const ResponsePair& PAIR, std::string_view GENERIC, int LOAD_CASE, int K, int IPRINT);
