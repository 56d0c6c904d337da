// program_header.h - the program banner at the top of every listing the
// program writes, and the three help texts of the command line: the option
// list, the revision history and the input-file description.
#pragma once

#include <string_view>

// Writes the banner (a box of asterisks with the spaced program name, the
// title, the version and the release date, then the run date and time) to
// IUNIT.
void PROGRAM_HEADER(int IUNIT, std::string_view RUN_DATE, std::string_view RUN_TIME);

// PROGRAM_HEADER with the run date and time of PROGRAM_IDENTITY.
void WRITE_PROGRAM_HEADER(int IUNIT);

// The revision history of the program.
void REVISION_HISTORY(int IUNIT);

// The input-file description (option -d).
void INPUT_FILE_HELP(int IUNIT);

// The option list of the command line.
void PRINT_OPTIONS(int IUNIT);
