// listing_lines.h - the lines that blocks of every listing share: empty
// lines, the free-form line of one blank, and the header that opens an
// error report.
#pragma once

#include <string_view>

// One empty line on UNIT.
void empty_line(int unit);

// N empty lines on UNIT; none for N < 1.
void empty_lines(int unit, int n);

// A free-form (list-directed) record holding one blank: a line of one
// blank character, not an empty line.
void blank_line(int unit);

// The head of an error report: an empty line and "** Error in routine
// ROUTINE **" after five blanks.
void error_header(int unit, std::string_view routine);

// The same for a report whose header line is not of that form: an empty
// line and HEADER after five blanks.
void error_header_text(int unit, std::string_view header);
