// text_lines.cpp - the line readers of the data files: next non-comment line
// (RECOLIN, RECOLINE) and the block readers NATLIN, RATLIN, RATLINE.
#include "frame/text_lines.h"

#include <string_view>

#include "frame/file_library.h"
#include "frame/listing_lines.h"
#include "frame/words.h"
#include "runtime/runtime.h"

namespace {

constexpr std::size_t kRecolineColumns = RECOLINE_COLUMNS;  // columns of a record that RECOLINE reads
constexpr std::size_t kRecolinColumns = 80;                  // columns of a record that RECOLIN keeps

// A left-adjusted line is a comment when it starts with "**", "'" or "!".
bool is_comment(std::string_view s) {
  if (s.empty()) return false;
  if (s[0] == '\'' || s[0] == '!') return true;
  return s.size() >= 2 && s[0] == '*' && s[1] == '*';
}

// Removes the leading blanks of S (the text then starts at its first
// non-blank character; S keeps no trailing padding beyond the record).
void drop_leading_blanks(std::string& s) {
  const std::size_t p = s.find_first_not_of(' ');
  if (p == std::string::npos) {
    s.clear();
  } else if (p > 0) {
    s.erase(0, p);
  }
}

// The file of IUNIT, when the unit is open.
void unit_file_line(int iprint, int iunit) {
  const std::string name = rt::file_name(iunit);
  if (!name.empty()) file_name_line(iprint, name);
}

// The text of the I/O error table for IOS, without its code.
std::string io_error_reason(int ios) {
  std::string text(72, ' ');
  IO_ERROR_TEXT(ios, text);
  const std::size_t colon = text.find(':');
  return std::string(rt::trim(colon == std::string::npos ? text : rt::adjustl(text.substr(colon + 1))));
}

void report_end_of_file(const char* routine, int iunit, int nline, int iprint) {
  error_header(iprint, routine);
  rt::write(iprint, "(5X,A)", "End of file detected");
  rt::write(iprint, "(5X,A,I5)", "File unit.....: ", iunit);
  line_number_line(iprint, nline);
  unit_file_line(iprint, iunit);
}

void report_read_error(const char* routine, int iunit, int nline, int ios, int iprint) {
  error_header(iprint, routine);
  rt::write(iprint, "(5X,A)", "Read error ");
  rt::write(iprint, "(5X,A,I5)", "File unit.....: ", iunit);
  line_number_line(iprint, nline);
  rt::write(iprint, "(5X,A,I5)", "Error code....: ", ios);
  unit_file_line(iprint, iunit);
  if (ios != rt::IOERR_RECORD_TOO_LONG) reason_line(iprint, io_error_reason(ios));
}

// A line with text beyond the columns the readers read: the read-error
// report with the file, then what is wrong with the line.
void report_too_long(const char* routine, int iunit, int nline, int iprint) {
  report_read_error(routine, iunit, nline, rt::IOERR_RECORD_TOO_LONG, iprint);
  rt::write(iprint, "(5X,A,I4,A)", "Line longer than ", static_cast<int>(kRecolineColumns), " columns");
}

// Reads records of IUNIT into BUF (left-adjusted) until one is not a
// comment.  Every record is read up to column 1000 and no further: a record
// with anything beyond that column, a comment as well, is a read error,
// found as soon as that character is read (the rest of the line is not).
// Of a shorter record the first KEEP columns are taken, then left-adjusted.
// Returns 0, -1 (read error, its I/O code in IOS) or -2 (end of file),
// with the report of ROUTINE when IPRINT >= 0.
int next_data_line(std::string& buf, std::size_t keep, int& nline, int iunit, int iprint, const char* routine,
                   int& ios) {
  for (;;) {
    ++nline;
    bool beyond = false;
    ios = rt::read_line(iunit, buf, kRecolineColumns, beyond);
    if (ios == rt::IOSTAT_END) {
      if (iprint >= 0) report_end_of_file(routine, iunit, nline, iprint);
      return -2;
    }
    if (ios != 0) {
      if (iprint >= 0) report_read_error(routine, iunit, nline, ios, iprint);
      return -1;
    }
    if (beyond) {
      ios = rt::IOERR_RECORD_TOO_LONG;
      if (iprint >= 0) report_too_long(routine, iunit, nline, iprint);
      return -1;
    }
    if (buf.size() > keep) buf.resize(keep);
    drop_leading_blanks(buf);
    if (is_comment(buf)) continue;
    return 0;
  }
}

// The block reader behind NATLIN, RATLIN and RATLINE.  LINES empty and
// STORE false: count only.
void read_block(int iunit, std::span<std::string> lines, bool store, bool long_lines, int& nlines, int& nline,
                int iprint, int& istat, const char* routine) {
  static std::string buf;  // the reader's own line buffer, kept between calls
  static std::string upper;
  nlines = 0;
  nline = 0;
  const std::size_t columns = long_lines ? kRecolineColumns : kRecolinColumns;
  for (;;) {
    int ios = 0;
    const int st = next_data_line(buf, columns, nline, iunit, -1, long_lines ? "RECOLINE" : "RECOLIN", ios);
    if (st == -2) {
      istat = 0;
      return;
    }
    if (st != 0) {
      istat = -1;
      if (iprint >= 1) {
        rt::write(iprint, "(/5X,A,A,A)", "** Error in ", routine, " **");
        read_error_line(iprint, nline, " of text file");
        unit_file_line(iprint, iunit);
        if (ios == rt::IOERR_RECORD_TOO_LONG) {
          rt::write(iprint, "(5X,A,I4,A)", "Line longer than ", static_cast<int>(kRecolineColumns), " columns");
        } else {
          rt::write(iprint, "(5X,A,I5)", "Error code....: ", ios);
          reason_line(iprint, io_error_reason(ios));
        }
      }
      return;
    }
    upper.assign(rt::trim(buf));
    UPPER_CASE(upper, static_cast<int>(upper.size()));
    if (upper == "END") {
      istat = 0;
      return;
    }
    if (store) {
      if (static_cast<std::size_t>(nlines) >= lines.size()) {
        istat = -1;
        if (iprint >= 1) {
          rt::write(iprint, "(/5X,A,A,A)", "** Error in ", routine, " **");
          rt::write(iprint, "(5X,A,I5,A)", "Too many lines, room for ", static_cast<int>(lines.size()), " lines");
        }
        return;
      }
      std::string& dest = lines[static_cast<std::size_t>(nlines)];
      if (!long_lines) {
        dest = rt::fit(buf, kRecolinColumns);
      } else if (dest.empty()) {
        dest.assign(rt::trim(buf));  // an unsized element takes the whole line
      } else {
        rt::assign(dest, buf);
      }
    }
    ++nlines;
  }
}

}  // namespace

void RECOLINE(std::string& line, int& nline, int iunit, int& istat, int iprint) {
  static std::string buf;  // RECOLINE's own 1000-column buffer, kept between calls
  line.assign(line.size(), ' ');
  int ios = 0;
  istat = next_data_line(buf, kRecolineColumns, nline, iunit, iprint, "RECOLINE", ios);
  if (istat != 0) return;
  const std::size_t n = rt::len_trim(buf);
  line.replace(0, n < line.size() ? n : line.size(), buf, 0, n < line.size() ? n : line.size());
}

void RECOLIN(std::string& line, int& nline, int iunit, int& istat, int iprint) {
  int ios = 0;
  istat = next_data_line(line, kRecolinColumns, nline, iunit, iprint, "RECOLIN", ios);
  if (istat != 0) {
    line.assign(kRecolinColumns, ' ');
    return;
  }
  line.resize(kRecolinColumns, ' ');
}

void NATLIN(int iunit, int& nlines, int& nline, int iprint, int& istat) {
  read_block(iunit, {}, false, false, nlines, nline, iprint, istat, "NATLIN");
}

void RATLIN(int iunit, std::span<std::string> lines, int& nlines, int& nline, int iprint, int& istat) {
  read_block(iunit, lines, true, false, nlines, nline, iprint, istat, "RATLIN");
}

void RATLINE(int iunit, std::span<std::string> lines, int& nlines, int& nline, int iprint, int& istat) {
  read_block(iunit, lines, true, true, nlines, nline, iprint, istat, "RATLINE");
}
