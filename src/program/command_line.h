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

// Opens the listing (PROGRAM_NAME + ".log") on ILIST and writes the banner to
// it, handles the arguments, asks for the input file name in an interactive
// run (ECHO = 1) and opens the main input file on IINP.  Options that only
// show a text, an invalid option, a listing or main input file that cannot
// be opened end the run (exit status 0).
void COMMAND_LINE(std::string_view PROGRAM_NAME, int ILIST, int ISCR, int IINP, int IKEY, int& ECHO,
                  std::string_view RUN_DATE, std::string_view RUN_TIME);
