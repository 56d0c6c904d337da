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

// "File name.....: " and FILE without trailing blanks, after five blanks:
// the line that names the file of a report.
void file_name_line(int unit, std::string_view file);

// "Line number...: " and NLINE (I5), after five blanks: the line of a file
// that a warning is about.
void line_number_line(int unit, int nline);

// What follows a topic reader's error header when "END" came after lines
// that name no data group (each was warned about with its line number):
// "Lines that name no data group: " COUNT (I5), then FILE's name.
void unknown_lines_report(int unit, int count, std::string_view file);
