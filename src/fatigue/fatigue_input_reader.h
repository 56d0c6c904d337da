// fatigue_input_reader.h - READ_FATIGUE_INPUT reads the fatigue input file
// into FATIGUE_PARAMETERS and FATIGUE_LOAD_CASES (and a tabulated
// axisymmetric response into AXSY_RESPONSE_TABLE), then checks, completes
// and prints it and allocates FATIGUE_RESULTS.  It is declared with the
// other analysis entries in frame/analysis_entries.h:
//
//   void READ_FATIGUE_INPUT(int IUNIT, int IPRINT, int ISEP, const std::string& FILE, int ISCR, int& ISTAT);
//
// IUNIT the unit to open the file on; IPRINT the listing; ISEP 1: a
// separate fatigue input file (lines that name no data group are warned,
// counted and fail the read at "END"), any other value: the main input file
// (such lines are skipped in silence); FILE (200 characters) the file name,
// given the FOLDER prefix in a copy; ISCR the console unit (not used);
// ISTAT 0, -1, or above 0: the number of warnings of values read but not
// used (debug stress plot locations that name no response, judged at
// "END" once the counts are known), which the run takes as a warning.
//
// Lines are read whole with RECOLINE (up to 1000 columns, comments
// skipped; a longer line is a read error); data-group identifiers are
// compared whole (80 columns) after upper-casing; value lines are
// free-format lists read whole, identifiers lines of 80 columns with their
// case kept.
#pragma once

#include <span>

#include "frame/analysis_entries.h"
#include "frame/keyword_tables.h"

// The data-group identifiers of the file, in the order the reader compares
// them.
std::span<const KeywordEntry> FATIGUE_INPUT_KEYWORDS();
