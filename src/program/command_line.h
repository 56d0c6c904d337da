// command_line.h - the command line of the program: the options -b (batch
// run, optionally with the input file name), -h (option list), -v (revision
// history) and -d (input-file description); the prompt for the input file
// name in an interactive run; the opening of the listing and of the main
// input file.
#pragma once

#include <string>
#include <string_view>

// The arguments of the process (argv[1..]), stored once by the executable's
// entry before the main program runs.
void SET_COMMAND_ARGUMENTS(int argc, const char* const* argv);
int COMMAND_ARGUMENT_COUNT();
// Argument I (1-based) whole, blank-padded to the size of VALUE (a longer
// argument is never cut: VALUE grows).
void GET_COMMAND_ARGUMENT(int I, std::string& VALUE);

// The options that only show a text (-h the option list, -v the banner and
// the revision history, -d the input-file description) and an invalid
// argument (its error line and the option list): when the arguments hold
// one (before -b and its name have been read to the end, as COMMAND_LINE
// reads them), its text goes to the console ISCR and the result is true,
// with the exit status of the run (0, or 2 for an invalid argument).  No
// file is opened or touched, so that the results of the last run in the
// folder stay as they are.  False for a command line that runs an
// analysis.
bool COMMAND_LINE_TEXT(int ISCR, std::string_view RUN_DATE, std::string_view RUN_TIME, int& EXIT_STATUS);

// The run's mode and main input file, from the arguments (a command line
// that only shows a text ends the run as COMMAND_LINE_TEXT says): ECHO 0
// after -b, with the name after it or the default PROGRAM_NAME + ".inp";
// in an interactive run (ECHO 1) the banner and the prompt on the console
// ISCR and the answer read from IKEY (a blank answer, or none, takes the
// default).  NAME gets the name without trailing blanks.  No file is
// opened, so that a name can be looked at before the run opens its files.
void INPUT_FILE_CHOICE(std::string_view PROGRAM_NAME, int ISCR, int IKEY, int& ECHO, std::string_view RUN_DATE,
                       std::string_view RUN_TIME, std::string& NAME);

// Opens the listing (PROGRAM_NAME + ".log") on ILIST and writes the banner
// to it, then opens the main input file NAME (INPUT_FILE_CHOICE) on IINP.
// A main input file that cannot be opened ends the run (exit status 0)
// after its name and the reason in the listing (and on the console ISCR in
// an interactive run, ECHO = 1) and the status line "Read main input file"
// as an error; a listing that cannot be opened ends it with exit status 1.
void COMMAND_LINE(std::string_view PROGRAM_NAME, int ILIST, int ISCR, int IINP, std::string_view NAME, int ECHO,
                  std::string_view RUN_DATE, std::string_view RUN_TIME);
