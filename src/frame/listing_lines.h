// listing_lines.h - the lines that blocks of every listing share: empty
// lines, the free-form line of one blank, and the header that opens an
// error report.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/keyword_tables.h"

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

// One input of a value or result that several inputs give: the file's
// name as the run opened it and the lines of it that hold the values (a
// line of 0 stands for none).
struct InputLines {
  std::string file;
  std::vector<int> lines;
};

// The inputs a refused value or result came from: LEAD after five blanks,
// then for each input "File name.....: " with its name and a
// "Line number...: " line for each of its lines, in ascending order; the
// inputs in the order given, an
// input whose file is named before adds its lines to that file's (a line
// named once), and an input without a name is left out.  Nothing when no
// input has a name.
void input_files_lines(int unit, std::string_view lead, const std::vector<InputLines>& inputs);

// True when FILE (as a step opens it) is no regular file that the run may
// read: missing, a folder, a FIFO or a device, or not readable.
bool file_unreadable(std::string_view file);

// After a report of a file that cannot be read, whose name NAME (as the
// line gives it) line LINE of the input INPUT gave: "The name of the file
// that cannot be read is given in", "File name.....: " INPUT and
// "Line number...: " LINE; when NAME is a data-group identifier of KEYWORDS,
// "That line is the data group identifier " ID ": the file name line
// before it is missing" (the identifier was read as the name).  Nothing
// when LINE is 0.
void named_file_lines(int unit, std::string_view name, std::string_view input, int line,
                      std::span<const KeywordEntry> keywords);

// "Line number...: " and NLINE (I5, wider for a number of more digits),
// after five blanks: the line of a file that a warning is about.
void line_number_line(int unit, int nline);

// "Read error in line " NLINE (I5, wider for a number of more digits) and
// WHERE (such as " on input file") on one line, after five blanks: the
// line of a read-error report that says where reading stopped.
void read_error_line(int unit, int nline, std::string_view where);

// "Reason........: " and REASON after five blanks: what the system said of
// a file that could not be opened, read or written; nothing when REASON is
// empty.
void reason_line(int unit, std::string_view reason);

// The lines of an open that failed with the I/O code IOS: "Error code....: "
// and IOS (I5), then the reason line with the system's reason of the last
// failed open (rt::open_failure_reason, such as "Permission denied"; none
// when the last open succeeded).
void open_error_code_lines(int unit, int ios);

// What follows a topic reader's error header when "END" came after lines
// that name no data group (each was warned about with its line number):
// "Lines that name no data group: " COUNT (I5), then FILE's name.
void unknown_lines_report(int unit, int count, std::string_view file);

// What follows a read-error report at the end of the file inside the block
// BLOCK (such as "FATIGUE LOAD CASES") of line BLOCK_LINE, which only a
// line "END " BLOCK ends: "End of file inside the block ... of line ...",
// and, when the block held a line END (its first at END_LINE; 0 none),
// which inside the block is a line of data like any other,
// "Line number...: " END_LINE and what to write there.
void unended_block_lines(int unit, std::string_view block, int block_line, int end_line);
