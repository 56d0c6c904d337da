// extreme_response_files.cpp - reading one extreme condition's global
// response time-series pair for the extreme capacity check and the extreme
// load combination.
#include "tabulation/extreme_response_files.h"

#include <cmath>
#include <cstddef>
#include <new>

#include "frame/record_files.h"
#include "frame/run_control.h"
#include "frame/shared_helpers.h"
#include "frame/text_lines.h"
#include "runtime/runtime.h"
#include "tabulation/extreme_input.h"

namespace {

// Turns an int count or a 1-based position into a size_t for vector sizes and indices; the callers
// subtract 1 themselves when indexing.
std::size_t sz(int i) { return static_cast<std::size_t>(i); }

// Closes the key unit before a failure is reported, so that no failed step leaves KEY_UNIT open,
// and passes the failure through so that each step can return in one expression.
ResponsePairFailure close_key(int key_unit, ResponsePairFailure failure) {
  rt::close(key_unit);
  return failure;
}

}  // namespace

// NAME_FIELD puts NAME in a name field, ADD_FOLDER_PATH prefixes it in place, and only then are
// the blanks trimmed.
std::string FOLDER_FILE_NAME(std::string_view NAME) {
  std::string file = NAME_FIELD(NAME);
  ADD_FOLDER_PATH(file);
  return std::string(rt::trim(file));
}

ResponsePairFailure OPEN_RESPONSE_PAIR(std::string_view GENERIC, int KEY_UNIT, int SERIES_UNIT, ResponsePair& PAIR,
                                       int IPRINT) {
  const ExtremeInput& in = EXTREME_INPUT;
  // Trimmed so that ".key" and ".ts" follow the last character of the name rather than its padding
  // blanks.
  const std::string prefix(rt::trim(GENERIC));
  PAIR.key_file = FOLDER_FILE_NAME(prefix + ".key");

  // The identifiers of the key file.
  rt::OpenOptions old;
  old.status = rt::OpenStatus::Old;
  old.action = rt::Action::Read;
  if (rt::open(KEY_UNIT, rt::trim(PAIR.key_file), old) != 0) return close_key(KEY_UNIT, ResponsePairFailure::KEY_OPEN);
  int nread = 0, istat = 0;
  PAIR.nkeys = 0;
  // The first pass only counts the identifier lines into nkeys, so that keys can be sized before
  // RATLIN stores them on the second pass.
  NATLIN(KEY_UNIT, PAIR.nkeys, nread, IPRINT, istat);
  if (istat != 0) return close_key(KEY_UNIT, ResponsePairFailure::KEY_READ);
  try {
    // Each identifier starts as 80 blanks, the width that EXTREME_INPUT gives series identifiers.
    PAIR.keys.assign(sz(PAIR.nkeys), std::string(EXTREME_ID_LENGTH, ' '));
  } catch (const std::bad_alloc&) {
    return close_key(KEY_UNIT, ResponsePairFailure::KEY_READ);
  }
  // The count pass leaves the unit at its end; without the rewind RATLIN would find nothing to
  // read.
  if (rt::rewind(KEY_UNIT) != 0) return close_key(KEY_UNIT, ResponsePairFailure::KEY_READ);
  int nstored = 0;
  RATLIN(KEY_UNIT, PAIR.keys, nstored, nread, IPRINT, istat);
  if (istat != 0) return close_key(KEY_UNIT, ResponsePairFailure::KEY_READ);
  // Kept for EMPTY_PAIR_LINES, which names the line at which the list ended.
  PAIR.key_lines = nread;
  // Tested only after the second pass so that key_lines is set for the report, and the unit is
  // still closed on the way out.
  if (PAIR.nkeys == 0) return close_key(KEY_UNIT, ResponsePairFailure::EMPTY);
  rt::close(KEY_UNIT);

  // The series file and its time record.
  PAIR.series_file = FOLDER_FILE_NAME(prefix + ".ts");
  PAIR.n = 0;
  OPEN_EXDAF2(rt::trim(PAIR.series_file), SERIES_UNIT, PAIR.n, IPRINT, istat);
  if (istat != 0) return ResponsePairFailure::SERIES_OPEN;
  // A series too short is also reported as EMPTY; EMPTY_PAIR_LINES tells it from an empty key file
  // because nkeys is nonzero by now.
  if (PAIR.n <= 2) return ResponsePairFailure::EMPTY;
  CHECK_TIME_SERIES_HEADER(PAIR.series_file, SERIES_UNIT, PAIR.n, IPRINT, istat);
  if (istat != 0) return ResponsePairFailure::SERIES_READ;
  try {
    PAIR.t.assign(sz(PAIR.n), 0.0f);
  } catch (const std::bad_alloc&) {
    return ResponsePairFailure::SERIES_READ;
  }
  // Record 2 of the series file holds the n times into t.
  RRAREC(2, SERIES_UNIT, PAIR.t, PAIR.n, IPRINT, istat);
  if (istat != 0) return ResponsePairFailure::SERIES_READ;
  // Checked before CHECK_TIME_SERIES_TIMES, so the test of ascending times never compares a NaN or
  // an infinity.
  for (float v : PAIR.t) {
    if (!std::isfinite(v)) return ResponsePairFailure::TIME_VALUE;
  }
  CHECK_TIME_SERIES_TIMES(PAIR.series_file, PAIR.t, PAIR.n, IPRINT, istat);
  if (istat != 0) return ResponsePairFailure::SERIES_READ;
  // Example: 11 times from 0 to 10 give dt = 10 / 10 = 1.
  PAIR.dt = (PAIR.t[sz(PAIR.n) - 1] - PAIR.t[0]) / static_cast<float>(PAIR.n - 1);
  // Sets i1, i2 and nw from the time window of EXTREME_INPUT, which applies only under its
  // WINDOW_FLAG.
  TIME_WINDOW_RANGE(PAIR.t, PAIR.n, in.WINDOW_START, in.WINDOW_END, in.WINDOW_FLAG, PAIR.i1, PAIR.i2, PAIR.nw);
  return ResponsePairFailure::NONE;
}

void EMPTY_PAIR_LINES(const ResponsePair& PAIR, int IPRINT) {
  // nkeys is 0 only when the key list was empty; otherwise EMPTY came from a series of 2 or fewer
  // steps.
  if (PAIR.nkeys == 0)
    EMPTY_KEY_FILE_LINES(PAIR.key_file, PAIR.key_lines, IPRINT);
  else
    SHORT_SERIES_FILE_LINES(PAIR.series_file, PAIR.n, IPRINT);
}

void UNREAD_SERIES_LINES(const ResponsePair& PAIR, int KEY_UNIT, std::string_view ID, int SERIES_UNIT, int IPRINT) {
  KEY_LINE_BEYOND_SERIES_LINES(PAIR.key_file, KEY_UNIT, PAIR.keys, PAIR.nkeys, ID, SERIES_UNIT, IPRINT);
}

void READ_RESPONSE_WINDOW(const ResponsePair& PAIR, int SERIES_UNIT, std::string_view ID, float FACTOR,
                          std::span<float> X, std::span<float> OUT, int IPRINT, int& ISTAT) {
  // X receives all n values of the series, so it must hold n, while OUT needs room for only nw.
  ZRTSDAF(PAIR.keys, PAIR.nkeys, ID, PAIR.n, SERIES_UNIT, X, ISTAT, IPRINT);
  if (ISTAT != 0) {
    ISTAT = -1;
    return;
  }
  // A scaled value that is not finite would turn every result of the load
  // case into NaN or Infinity: the series is refused before anything is
  // computed from it.
  if (NON_FINITE_WINDOW_STEP(PAIR, X, FACTOR) != 0) {
    ISTAT = -2;
    return;
  }
  // Example: i1 = 5 and nw = 3 give OUT(1..3) = X(5..7) * FACTOR.
  for (int k = 1; k <= PAIR.nw; ++k) OUT[sz(k) - 1] = X[sz(PAIR.i1 + k - 1) - 1] * FACTOR;
  ISTAT = 0;
}

// Returns the position in the whole series, not in the window: with i1 = 5 and the second window
// value bad it returns 6, so 0 can only mean that all are finite.
int NON_FINITE_WINDOW_STEP(const ResponsePair& PAIR, std::span<const float> X, float FACTOR) {
  for (int k = 1; k <= PAIR.nw; ++k) {
    const int step = PAIR.i1 + k - 1;
    // The product is tested, so a finite value that overflows once scaled is refused as well.
    if (!std::isfinite(X[sz(step) - 1] * FACTOR)) return step;
  }
  return 0;
}

void NON_FINITE_SERIES_LINES(const ResponsePair& PAIR, std::span<const float> X, float FACTOR, int IPRINT) {
  // The step is found again from X, so X must be unchanged since READ_RESPONSE_WINDOW refused it.
  NON_FINITE_VALUE_LINES(IPRINT, PAIR.series_file, NON_FINITE_WINDOW_STEP(PAIR, X, FACTOR));
}

float RESULTANT_CURVATURE(float CY, float CZ) { return std::sqrt(CY * CY + CZ * CZ); }

void NON_FINITE_SAMPLE_LINES(const ResponsePair& PAIR, std::string_view GENERIC, int LOAD_CASE, int K, int IPRINT) {
  // K counts within the window; adding i1 - 1 turns it into the sample number in the series, which
  // also indexes its time.
  const int sample = PAIR.i1 + K - 1;
  rt::write(IPRINT, "(5X,A,A)", "Condition.....: ", rt::trim(GENERIC));
  rt::write(IPRINT, "(5X,A,I8)", "Load case.....: ", LOAD_CASE);
  rt::write(IPRINT, "(5X,A,I8)", "Sample........: ", sample);
  rt::write(IPRINT, "(5X,A,E12.6)", "Time..........: ", PAIR.t[sz(sample) - 1]);
}
