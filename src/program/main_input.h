// main_input.h - the reader of the main input file: identifier lines, each
// followed by the value lines of its data group, up to the line "END".  It
// fills RUN_CONTROL and MODAL_DAMPING_INPUT, reports unrecognised
// identifiers as warnings and stops at the first line that cannot be read.
#pragma once

#include <span>

#include "frame/keyword_tables.h"

// Sets the defaults of the data-group fields of RUN_CONTROL (and of
// CONTACT_FORCE_MODEL, FOLDER, RESULT_DATABASE) and clears
// MODAL_DAMPING_INPUT.  The units, the progress level, the record-length
// unit and MAIN_INPUT_NAME keep their values.
void SET_RUN_CONTROL_DEFAULTS();

// Reads the main input file open on IUNIT up to "END"; messages to the
// listing IPRINT and, in an interactive run (PROGRESS_LEVEL 1), to the
// console ISCR.  ISTAT: the number of reported unrecognised identifiers
// (>= 0) after "END"; -1 a read error, a value line that cannot be read, a
// GLOBAL RESPONSE FILE line without "=" or a list longer than its data
// group allows; -2 the end of the file before "END".  On -1 and -2 the
// error lines of the main program are on the listing.  NLINE: the physical
// lines read (comments included; at the end of the file one more).
void READ_MAIN_INPUT(int IUNIT, int IPRINT, int ISCR, int& NLINE, int& ISTAT);

// The keyword tables of the reader: the data-group identifiers of the main
// input file, and the option lines of the helix element bending analyses,
// each in the order the reader compares them.
std::span<const KeywordEntry> MAIN_INPUT_KEYWORDS();
std::span<const KeywordEntry> MAIN_INPUT_OPTION_KEYWORDS();
