// start_up.h - the start-up of the run: the routine that fills the program
// identity (frame/program_identity.h), starts the message log with its
// header page, handles the command line and opens the listing and the main
// input file.
#pragma once

#include <string>
#include <string_view>

#include "frame/program_identity.h"

// Starts the message log with its header page (unit pair 5, 101 and the
// setting BATCH = ON first).  ISCR is not used.
void RUN_HEADER_INFO(int ISCR);

// RUN_DATE (YYYY.MM.DD) and RUN_TIME (HH:MM:SS) from one clock reading.
void RUN_DATE_TIME(std::string& RUN_DATE, std::string& RUN_TIME);

// A command line that only asks for a text (-h, -v, -d) or holds an invalid
// argument: the text on the console ISCR (COMMAND_LINE_TEXT, with the run
// date and time of now), true, and the run's EXIT_STATUS.  Nothing else is
// done: no file is opened, no message log started.  False for a command
// line that runs an analysis.
bool PROGRAM_TEXT_ONLY(int ISCR, int& EXIT_STATUS);

// The run date and time of PROGRAM_IDENTITY (one clock reading, taken
// before an interactive run asks for its input), its mode ECHO and the
// name of the main input file (INPUT_FILE_CHOICE: the console ISCR, the
// keyboard IKEY) in NAME.  No file is opened.
void PROGRAM_INPUT_CHOICE(int ISCR, int IKEY, std::string& NAME);

// Starts the message log (RUN_HEADER_INFO), runs COMMAND_LINE (listing on
// ILIST, the main input NAME on IINP, console ISCR) and returns in FNAME
// (200 characters) the name of the file open on IINP without its folder (a
// longer name whole).  PROGRAM_INPUT_CHOICE came first.
void PROGRAM_START(int ILIST, int IINP, int ISCR, std::string_view NAME, std::string& FNAME);

// The name of a file without its folder: the text after the last "/" or
// "\" of NAME, left-adjusted in FNAME (blank-padded to its size; a longer
// name is kept whole).
void NAME_WITHOUT_FOLDER(std::string_view NAME, std::string& FNAME);
