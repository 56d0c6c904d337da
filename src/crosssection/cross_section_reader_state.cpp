// cross_section_reader_state.cpp - line and value reading and the error
// reports of the cross-section reader (see cross_section_reader_state.h).
#include "crosssection/cross_section_reader_state.h"

#include <algorithm>

#include "frame/listing_lines.h"
#include "frame/run_control.h"
#include "frame/shared_helpers.h"
#include "frame/text_lines.h"
#include "frame/words.h"

namespace xsread {

namespace {

// Writes one copy of the read-error report to UNIT: a blank line, the heading, the file name, the
// line reached so far (r.nline), then each EXTRA line. It takes no state apart from the file name
// and line count, so read_error can call it once for the listing and once for the console.
void write_read_error(const CrossSectionReader& r, int unit, std::span<const std::string> extra) {
  rt::write(unit, "(A)", "");
  rt::write(unit, "(5X,A)", "** Error in routine READ_CROSS_SECTION **");
  rt::write(unit, "(5X,A,A)", "File name.....: ", rt::trim(r.file));
  read_error_line(unit, r.nline, " on input file");
  for (const std::string& e : extra) rt::write(unit, "(5X,A)", e);
}

}  // namespace

bool echo_to_console() { return RUN_CONTROL.PROGRESS_LEVEL == RunControl::INTERACTIVE; }

// The listing always gets the report; the console gets it only in an interactive run. Setting
// istat to -1 is what READ_CROSS_SECTION hands back as failure, and the false return lets every
// caller write "return read_error(...)".
bool read_error(CrossSectionReader& r, std::span<const std::string> extra) {
  write_read_error(r, r.iprint, extra);
  if (echo_to_console()) write_read_error(r, r.iscr, extra);
  r.istat = -1;
  return false;
}

bool read_error(CrossSectionReader& r, const std::string& extra) {
  return read_error(r, std::span<const std::string>(&extra, 1));
}

bool reject_value(CrossSectionReader& r, std::string_view what) {
  return read_error(r, "Value not accepted: " + std::string(what));
}

// Reads the first POSITION values of the line as texts into POSITION strings and returns the last
// one. For example, position 3 fills three texts and returns the third. If the line holds fewer
// values, that text stays as it was created. A position below 1 gives an empty text without
// reading.
std::string given_value(const CrossSectionReader& r, int position) {
  if (position < 1) return {};
  std::vector<std::string> texts(static_cast<std::size_t>(position));
  std::vector<rt::Target> targets(texts.begin(), texts.end());
  rt::read_list_targets(r.line, targets);
  return texts.back();
}

// INT_TO_TEXT fills the 12-character field and sets n; only the first n characters are used. For
// example, limit 50 gives "Limit exceeded: at most 50 words on a value line".
bool limit_error(CrossSectionReader& r, int limit, std::string_view what) {
  std::string digits(12, ' ');
  int n = 0;
  INT_TO_TEXT(limit, digits, n);
  return read_error(r, "Limit exceeded: at most " + digits.substr(0, static_cast<std::size_t>(n)) + " " +
                           std::string(what));
}

// A nonzero status from RECOLINE means the line reader has already written its own report; the
// read-error report follows it.
bool next_line(CrossSectionReader& r) {
  int st = 0;
  RECOLINE(r.line, r.nline, r.iunit, st, r.iprint);
  if (st != 0) return read_error(r);
  return true;
}

// The target count and POSITION are passed with the read result to VALUE_FAULT_TEXT. A non-empty
// fault text becomes the extra line of the read-error report.
bool parse_targets_at(CrossSectionReader& r, int position, std::string_view text,
                      std::span<const rt::Target> targets) {
  std::size_t need = 0;  // scalar values: an array target counts its elements
  for (const rt::Target& t : targets) need += t.size();
  const rt::ListRead got = rt::read_list_targets(text, targets, rt::RealRange::Single);
  if (const std::string fault = VALUE_FAULT_TEXT(got, need, position); !fault.empty()) return read_error(r, fault);
  return true;
}

bool parse_targets(CrossSectionReader& r, std::string_view text, std::span<const rt::Target> targets) {
  return parse_targets_at(r, 1, text, targets);
}

bool name_line(CrossSectionReader& r, std::string& name) {
  if (!next_line(r)) return false;
  name = rt::fit(r.line, XS_LINE_LENGTH);
  return true;
}

bool file_name_line(CrossSectionReader& r, std::string& name) {
  if (!next_line(r)) return false;
  name = NAME_FIELD(r.line, XS_LINE_LENGTH);
  return true;
}

// The word list is reset on every call so that words of an earlier, longer line cannot remain. The
// split works on a copy, which leaves r.line unchanged. The word-limit check comes before the
// count check.
bool split(CrossSectionReader& r, std::vector<std::string>& words, int& nwords, int need) {
  // Unsized words take their whole text: a number is never cut.
  words.assign(XS_MAX_WORDS, std::string());
  std::string text = r.line;
  SPLIT_WORDS(text, words, nwords);
  if (nwords > XS_MAX_WORDS) return limit_error(r, XS_MAX_WORDS, "words on a value line");
  if (nwords < need) return too_few(r, need, nwords);
  return true;
}

// The clamp keeps a negative count from turning into a huge unsigned value.
bool too_few(CrossSectionReader& r, int need, int found) {
  return read_error(r, FEW_VALUES_TEXT(static_cast<std::size_t>(need), static_cast<std::size_t>(std::max(found, 0))));
}

// UPPER_CASE works in place, given the length, on a copy of the text.
std::string upper(std::string_view text) {
  std::string u(text);
  UPPER_CASE(u, static_cast<int>(u.size()));
  return u;
}

}  // namespace xsread
