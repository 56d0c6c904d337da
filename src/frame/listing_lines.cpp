// listing_lines.cpp - empty lines, blank lines and error headers of the
// listings (see listing_lines.h).
#include "frame/listing_lines.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "frame/words.h"
#include "runtime/runtime.h"

// Format (A) with an empty text gives a record of length zero; blank_line is the variant whose
// record holds one blank.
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

// The format is put together on each call because its integer field comes from rt::int_edit(5,
// nline) and so depends on the value.
void line_number_line(int unit, int nline) {
  rt::write(unit, "(5X,A," + rt::int_edit(5, nline) + ")", "Line number...: ", nline);
}

void input_files_lines(int unit, std::string_view lead, const std::vector<InputLines>& inputs) {
  std::vector<InputLines> files;
  for (const InputLines& input : inputs) {
    const std::string name(rt::trim(input.file));
    if (name.empty()) continue;
    InputLines* same = nullptr;
    for (InputLines& f : files)
      if (f.file == name) same = &f;
    // The pointer into files is used only before the next emplace_back, which can move the
    // elements and happens on a later input.
    if (same == nullptr) same = &files.emplace_back(InputLines{name, {}});
    // Lines of 0 or below are dropped, and a line already kept for that file is not added again.
    for (int line : input.lines)
      if (line > 0 && std::find(same->lines.begin(), same->lines.end(), line) == same->lines.end())
        same->lines.push_back(line);
  }
  // With no named input not even LEAD is written.
  if (files.empty()) return;
  rt::write(unit, "(5X,A)", lead);
  for (InputLines& f : files) {
    std::sort(f.lines.begin(), f.lines.end());
    file_name_line(unit, f.file);
    for (int line : f.lines) line_number_line(unit, line);
  }
}

// An empty name counts as unreadable without any system call; stat follows symbolic links, so a
// link to a readable regular file passes, and access checks read permission for the real user and
// group ids.
bool file_unreadable(std::string_view file) {
  const std::string name(rt::trim(file));
  struct stat st;
  return name.empty() || ::stat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || ::access(name.c_str(), R_OK) != 0;
}

void named_file_lines(int unit, std::string_view name, std::string_view input, int line,
                      std::span<const KeywordEntry> keywords) {
  if (line <= 0) return;
  rt::write(unit, "(5X,A)", "The name of the file that cannot be read is given in");
  file_name_line(unit, input);
  line_number_line(unit, line);
  // The name is trimmed and upper-cased first because the keywords of a table are kept in upper
  // case without blanks; an empty name is not looked up.
  std::string upper(rt::trim(name));
  UPPER_CASE(upper, static_cast<int>(upper.size()));
  if (!upper.empty() && KEYWORD_GROUP(upper, keywords) != NO_KEYWORD)
    rt::write(unit, "(5X,A)",
              "That line is the data group identifier " + upper + ": the file name line before it is missing");
}

void read_error_line(int unit, int nline, std::string_view where) {
  rt::write(unit, "(5X,A," + rt::int_edit(5, nline) + ",A)", "Read error in line ", nline, where);
}

void reason_line(int unit, std::string_view reason) {
  if (!reason.empty()) rt::write(unit, "(5X,A,A)", "Reason........: ", reason);
}

void open_error_code_lines(int unit, int ios) {
  rt::write(unit, "(5X,A,I5)", "Error code....: ", ios);
  reason_line(unit, rt::open_failure_reason());
}

void unknown_lines_report(int unit, int count, std::string_view file) {
  rt::write(unit, "(5X,A,I5)", "Lines that name no data group: ", count);
  file_name_line(unit, file);
}

void unended_block_lines(int unit, std::string_view block, int block_line, int end_line) {
  const std::string end = "END " + std::string(block);
  rt::write(unit, "(5X,A)",
            "End of file inside the block " + std::string(block) + " of line " + COUNT_TEXT(block_line) +
                ": only a line " + end + " ends the block");
  // Without a line END in the block, only the first message is written.
  if (end_line <= 0) return;
  line_number_line(unit, end_line);
  rt::write(unit, "(5X,A)", "The line END there is a line of data inside the block: write " + end + " in its place");
}
