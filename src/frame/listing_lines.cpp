// listing_lines.cpp - empty lines, blank lines and error headers of the
// listings (see listing_lines.h).
#include "frame/listing_lines.h"

#include <string>

#include "runtime/runtime.h"

void empty_line(int unit) { rt::write(unit, "(A)", ""); }

void empty_lines(int unit, int n) {
  for (int i = 0; i < n; ++i) empty_line(unit);
}

void blank_line(int unit) { rt::write_list(unit, " "); }

void error_header(int unit, std::string_view routine) {
  error_header_text(unit, "** Error in routine " + std::string(routine) + " **");
}

void error_header_text(int unit, std::string_view header) { rt::write(unit, "(/5X,A)", header); }

void file_name_line(int unit, std::string_view file) { rt::write(unit, "(5X,A,A)", "File name.....: ", rt::trim(file)); }

void line_number_line(int unit, int nline) { rt::write(unit, "(5X,A,I5)", "Line number...: ", nline); }

void unknown_lines_report(int unit, int count, std::string_view file) {
  rt::write(unit, "(5X,A,I5)", "Lines that name no data group: ", count);
  file_name_line(unit, file);
}
