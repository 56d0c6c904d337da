// listing_lines.cpp - empty lines, blank lines and error headers of the
// listings (see listing_lines.h).
#include "frame/listing_lines.h"

#include <string>

#include "runtime/runtime.h"

void EMPTY_LINE(int unit) { rt::write(unit, "(A)", ""); }

void EMPTY_LINES(int unit, int n) {
  for (int i = 0; i < n; ++i) EMPTY_LINE(unit);
}

void BLANK_LINE(int unit) { rt::write_list(unit, " "); }

void ERROR_HEADER(int unit, std::string_view routine) {
  ERROR_HEADER_TEXT(unit, "** Error in routine " + std::string(routine) + " **");
}

void ERROR_HEADER_TEXT(int unit, std::string_view header) { rt::write(unit, "(/5X,A)", header); }
