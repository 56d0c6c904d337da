// fatigue_conditions.h - the short-term conditions of a long-term fatigue
// analysis: FATIGUE_CONDITIONS, one record for the run, and its reader
// READ_FATIGUE_CONDITIONS.
//
// A condition is a generic file name (under which its global response
// series, its short-term damage file and its cycle distribution file are
// found), a probability of occurrence (normalised after reading so that all
// probabilities sum to 1) and a flag telling whether its short-term analysis
// is run or its existing damage file is read.  The record also carries the
// switches and values of the two statistical uncertainty assessments, which
// the short-term and the long-term result processing read.
//
// The reader sets the count, the contour line count, the H-T flag and both
// uncertainty flags at each call, and starts from empty per-condition
// tables, to which it adds one entry per condition read (blank name, zero
// values, the analyse flag of its block); the uncertainty values keep what
// they held until they are read again.
#pragma once

#include <span>
#include <string>

#include "frame/keyword_tables.h"
#include "runtime/runtime.h"

inline constexpr int FATIGUE_MAX_CONDITIONS = 10000;    // conditions of one run
inline constexpr int FATIGUE_MAX_CONTOUR_LINES = 10;    // H-T contour lines kept
// Samples of the long-term and resamples of the short-term uncertainty
// assessment: a few hundred settle the estimate; more than this is refused
// when read ("Limit exceeded").
inline constexpr int FATIGUE_MAX_UNCERTAINTY_SAMPLES = 10000;
inline constexpr int FATIGUE_CONDITION_NAME_LENGTH = 200;
// The seeds the random generator takes: its 32-bit state arithmetic holds
// for states of at most FATIGUE_MAX_RANDOM_SEED, and a seed below 0 reaches
// it as a state of minus the seed, which must not exceed 150889 when it
// fills the shuffle table first (a larger one fills it with negative
// values and stops the run).  The reader refuses every other seed.
inline constexpr int FATIGUE_MAX_RANDOM_SEED = 1571985;
inline constexpr int FATIGUE_MIN_RANDOM_SEED = -150889;

struct FatigueConditions {
  int CONDITION_COUNT = 0;  // conditions read, at most FATIGUE_MAX_CONDITIONS
  std::string INPUT_FILE;   // the FOLDER-prefixed name of the file read, for the messages of the analysis
  // Per condition w = 1 .. CONDITION_COUNT (the tables hold exactly these):
  rt::Array1<std::string> GENERIC_NAME;  // as read, case kept, whole, at least 200 characters
  rt::Array1<int> GENERIC_NAME_LINE;     // the line of INPUT_FILE that gave the name
  rt::Array1<float> PROBABILITY;         // normalised weight
  rt::Array1<float> H_VALUE;             // H of the H-T line (0 without "H-T DATA")
  rt::Array1<float> T_VALUE;             // T of the H-T line (0 without "H-T DATA")
  // ANALYSE_FLAG: whether the condition's short-term analysis runs or its damage file is read.
  enum : int { READ_DAMAGE_FILE = 0, ANALYSE_CONDITION = 1 };
  rt::Array1<int> ANALYSE_FLAG;

  // HT_FLAG: whether "H-T DATA" was given.
  enum : int { NO_HT_DATA = 0, HT_DATA_GIVEN = 1 };
  int HT_FLAG = NO_HT_DATA;
  int CONTOUR_LINE_COUNT = 0;  // contour lines given under "H-T CONTOUR LINES"
  // The two text lines of each contour line, as read.
  rt::Array1<std::string> CONTOUR_LINE_1 = rt::Array1<std::string>(
      FATIGUE_MAX_CONTOUR_LINES, std::string(FATIGUE_CONDITION_NAME_LENGTH, ' '));
  rt::Array1<std::string> CONTOUR_LINE_2 = rt::Array1<std::string>(
      FATIGUE_MAX_CONTOUR_LINES, std::string(FATIGUE_CONDITION_NAME_LENGTH, ' '));

  // Long-term uncertainty assessment ("UNCERTAINTY ASSESSMENT" or "LONG TERM
  // UNCERTAINTY ASSESSMENT"): the number of samples and the seed of the
  // sampling; the sampling updates the seed from load case to load case.
  enum : int { NO_LONG_TERM_ASSESSMENT = 0, LONG_TERM_ASSESSMENT = 1 };
  int LONG_TERM_UNCERTAINTY = NO_LONG_TERM_ASSESSMENT;
  int LONG_TERM_SAMPLES = 0;
  int LONG_TERM_SEED = 0;
  int LONG_TERM_UNCERTAINTY_LINE = 0;  // the line of its group identifier in INPUT_FILE
  // Short-term uncertainty assessment ("SHORT TERM UNCERTAINTY ASSESSMENT"):
  // the number of resamples and the seed offset.
  enum : int { NO_SHORT_TERM_ASSESSMENT = 0, SHORT_TERM_ASSESSMENT = 1 };
  int SHORT_TERM_UNCERTAINTY = NO_SHORT_TERM_ASSESSMENT;
  int SHORT_TERM_RESAMPLES = 0;
  int SHORT_TERM_SEED_OFFSET = 0;

  // Of a separate file: the lines that name no data group (each warned
  // about when read), the first of them (its line and the line upper-cased,
  // 200 characters) and the line of "END", so that a file without a
  // condition (another kind of file given in place of the conditions) can
  // be told apart.
  int UNRECOGNISED_COUNT = 0;
  int FIRST_UNRECOGNISED_LINE = 0;
  std::string FIRST_UNRECOGNISED;
  int END_LINE = 0;
};
extern FatigueConditions FATIGUE_CONDITIONS;

// Reads the short-term conditions file FILE (200 characters or a longer
// name, FOLDER-prefixed here; the caller's text is not changed; lines read
// whole up to 1000 columns) on IUNIT into FATIGUE_CONDITIONS
// and lists the conditions on IPRINT.  ISEP 1: a separate file, whose
// unrecognised lines are reported as warnings with the file and the line;
// other values: the main input file, whose other data groups are skipped
// without a word.  A condition whose generic name line is blank is a read
// error.  ISCR (the screen) receives the messages too at progress level 1.
// ISTAT 0, or -1 with the error lines on IPRINT.
void READ_FATIGUE_CONDITIONS(int IUNIT, int IPRINT, const std::string& FILE, int ISEP, int ISCR, int& ISTAT);

// The data-group identifiers of the file, in the order the reader compares
// them.
std::span<const KeywordEntry> FATIGUE_CONDITIONS_KEYWORDS();

// Where condition W (1 .. CONDITION_COUNT) was given: "Condition.....: "
// and its generic name, then "File name.....: " with the conditions file
// and "Line number...: " with the line of the name, each after five blanks.
void CONDITION_ORIGIN_LINES(int IPRINT, int W);
