// program_header.cpp - the program banner and the help texts of the
// command line.
#include "frame/program_header.h"

#include <string>

#include "frame/listing_lines.h"
#include "frame/program_identity.h"
#include "runtime/runtime.h"

namespace {

}  // namespace

void PROGRAM_HEADER(int IUNIT, std::string_view RUN_DATE, std::string_view RUN_TIME) {
  // PROGRAM_IDENTIFICATION cuts or pads each text to these sizes. The version and release sizes,
  // 10 and 11, match the A10 and A11 edits below.
  std::string name(15, ' '), title(50, ' '), version(10, ' '), item4(10, ' '), item5(10, ' '), release(11, ' ');
  PROGRAM_IDENTIFICATION(name, title, version, item4, item5, release);
  // The program name in capitals with one blank between its letters.
  std::string spaced;
  // A blank goes before every letter but the first. The name "TAVRIN" becomes "T A V R I N", 11
  // characters long.
  for (char c : rt::trim(name)) {
    if (!spaced.empty()) spaced += ' ';
    spaced += c;
  }
  const std::string stars(45, '*');
  empty_line(IUNIT);
  empty_line(IUNIT);
  rt::write(IUNIT, "(5X,A)", stars);
  rt::write(IUNIT, "(5X,'***',39X,'***')");
  // The box is 39 columns wide inside. 14 blanks, the 11 spaced characters and 14 blanks fill it
  // exactly, so the right border lines up only for a six-letter name.
  rt::write(IUNIT, "(5X,'***',14X,A,14X,'***')", spaced);
  rt::write(IUNIT, "(5X,'***',39X,'***')");
  // 3 blanks, the trimmed title and 2 blanks: a 34-character title fills the 39 columns, and other
  // lengths shift the right border.
  rt::write(IUNIT, "(5X,'***   ',A,'  ***')", rt::trim(title));
  rt::write(IUNIT, "(5X,'***',39X,'***')");
  // Label, value and padding add up to the 39 inner columns, because VERSION and RELEASE are
  // exactly 10 and 11 characters wide.
  rt::write(IUNIT, "(5X,'***   Version     : ',A10,'            ***')", version);
  rt::write(IUNIT, "(5X,'***   Date        : ',A11,'           ***')", release);
  rt::write(IUNIT, "(5X,A)", stars);
  empty_line(IUNIT);
  empty_line(IUNIT);
  // The date and time are written as given, untrimmed.
  rt::write(IUNIT, "(2X,'Run date and time    : ',A,1X,A)", RUN_DATE, RUN_TIME);
  empty_line(IUNIT);
}

void WRITE_PROGRAM_HEADER(int IUNIT) {
  // PROGRAM_IDENTITY starts with blank date and time fields. A call made before start-up fills
  // them prints blanks in the run line.
  PROGRAM_HEADER(IUNIT, PROGRAM_IDENTITY.RUN_DATE, PROGRAM_IDENTITY.RUN_TIME);
}

void REVISION_HISTORY(int IUNIT) {
  const std::string rule(57, '-');
  empty_line(IUNIT);
  rt::write(IUNIT, "(A)", "PROGRAM REVISION HISTORY");
  rt::write(IUNIT, "(1X,A)", rule);
  rt::write(IUNIT, "(A)", " Date     Ver.  Sign.  Comment");
  rt::write(IUNIT, "(1X,A)", rule);
  // Date DD.MM.YY, version, initials, comment (continued after 21 blanks).
  rt::write(IUNIT, "(A)", "14.12.26  1.0   TAV  First release");
  rt::write(IUNIT, "(A)", rule);
}

void INPUT_FILE_HELP(int IUNIT) {
  rt::write(IUNIT, "(2X,A)", "Input file description:");
  rt::write(IUNIT, "(2X,A)", "-----------------------");
  rt::write(IUNIT, "(2X,A)", "See User Manual");
  empty_line(IUNIT);
  empty_line(IUNIT);
}

void PRINT_OPTIONS(int IUNIT) {
  empty_line(IUNIT);
  empty_line(IUNIT);
  rt::write(IUNIT, "(2X,A)", "Command line options:");
  rt::write(IUNIT, "(2X,A)", "");
  rt::write(IUNIT, "(2X,A)", "-h              : help");
  rt::write(IUNIT, "(2X,A)", "-v              : revision history");
  rt::write(IUNIT, "(2X,A)", "-b              : batch mode - standard input file");
  rt::write(IUNIT, "(2X,A)", "-b inputfile    : batch mode with specified input file");
  rt::write(IUNIT, "(2X,A)", "");
  rt::write(IUNIT, "(2X,A)", std::string(54, '-'));
  empty_line(IUNIT);
  empty_line(IUNIT);
}
