// run_output_checks.h - what a whole run of tavrin must show: its status
// lines, and for a run without a failed step outputs that hold numbers
// only.  A text output must have no number field that is not a finite
// number ("NaN", "Infinity", "Inf", any case, standing alone) and no field
// of asterisks (a number too large for its field); a binary series, record
// or distribution file no non-finite real; and no binary file of another
// layout may be left behind.
#pragma once

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "scratch_folder.h"

namespace run_checks {

// The status lines of a status file ("NORMAL  :", "WARNING :" or "ERROR"),
// without the fatigue runtime statistics written among them.
inline std::vector<std::string> status_steps(const std::string& status) {
  std::vector<std::string> steps;
  std::istringstream in(status);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("NORMAL  :", 0) == 0 || line.rfind("WARNING :", 0) == 0 || line.rfind("ERROR", 0) == 0)
      steps.push_back(line);
  return steps;
}

inline bool has_failed_step(const std::vector<std::string>& steps) {
  for (const std::string& s : steps)
    if (s.rfind("ERROR", 0) == 0) return true;
  return false;
}

// A failed run ends as the main program ends it: the failed step, then
// "Tavrin program execution" as errors; or, when the main input itself
// cannot be read, its one status line as an error.
inline bool ends_as_failed_run(const std::vector<std::string>& steps) {
  if (steps.empty()) return false;
  if (steps.back() == "ERROR       Tavrin program execution") return steps.size() >= 2;
  return steps.size() == 1 && steps.front() == "ERROR       Read main input file";
}

// A number field that is not a finite number, as the run-time library or a
// C library writes one, standing alone (after a blank, a sign, a colon, an
// equals sign or a parenthesis).
inline bool non_finite_field(const std::string& line) {
  static const std::regex non_finite(R"((^|[^A-Za-z0-9_.])[+-]?(nan|inf|infinity)($|[^A-Za-z0-9_]))",
                                     std::regex::icase | std::regex::optimize);
  return std::regex_search(line, non_finite);
}

// A field of asterisks standing alone: a number too large for its field.
// Not one: the rules and the boxed lines of the program banner, and a
// comment or report header ("** Error in ...", "**===").
inline bool overflowed_field(const std::string& line) {
  static const std::regex stars(R"((^|\s)\*{2,}(\s|$))", std::regex::optimize);
  static const std::regex rule(R"(^\s*\*+\s*$)", std::regex::optimize);
  static const std::regex boxed(R"(^\s*\*\*\*.*\*\*\*\s*$)", std::regex::optimize);
  static const std::regex header(R"(^\s*\*\*[^*])", std::regex::optimize);
  return std::regex_search(line, stars) && !std::regex_search(line, rule) && !std::regex_search(line, boxed) &&
         !std::regex_search(line, header);
}

// Lines of a text output that hold a field of no number, each with its
// line number.
inline std::vector<std::string> unreadable_number_lines(const std::string& text) {
  std::vector<std::string> bad;
  std::istringstream in(text);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n)
    if (non_finite_field(line) || overflowed_field(line)) bad.push_back(std::to_string(n) + ": " + line);
  return bad;
}

// An error header of a listing: "** Error in ..." after blanks.
inline bool error_header_line(const std::string& line) {
  const std::size_t at = line.find_first_not_of(' ');
  return at != std::string::npos && line.compare(at, 12, "** Error in ") == 0;
}

// The error headers of a listing that say nothing of what went wrong:
// every line from the first error header on is an error header or blank
// (the failed step's header, say, and the program's final "** Error in
// program TAVRIN **").  Empty when the listing has no error or some line
// after its first error header says what was wrong.
inline std::vector<std::string> error_headers_alone(const std::string& listing) {
  std::vector<std::string> headers;
  std::istringstream in(listing);
  for (std::string line; std::getline(in, line);) {
    const std::size_t at = line.find_first_not_of(' ');
    if (error_header_line(line)) {
      headers.push_back(line.substr(at));
    } else if (!headers.empty() && at != std::string::npos) {
      return {};  // a detail line
    }
  }
  return headers;
}

// True when the listing, from its first error header on, names one of the
// files INPUTS (names as the run opens them): a refused value names its
// file and line, a refused result the inputs it comes from.
inline bool names_an_input(const std::string& listing, const std::set<std::string>& inputs) {
  std::size_t first = std::string::npos;
  std::istringstream in(listing);
  std::size_t at = 0;
  for (std::string line; std::getline(in, line); at += line.size() + 1)
    if (error_header_line(line)) {
      first = at;
      break;
    }
  if (first == std::string::npos) return false;
  const std::string reports = listing.substr(first);
  for (const std::string& name : inputs) {
    // The name whole: not the end of a longer name, nor the start of one.
    for (std::size_t p = reports.find(name); p != std::string::npos; p = reports.find(name, p + 1)) {
      const auto part_of_name = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '.' || c == '-' || c == '/';
      };
      const bool starts = p == 0 || !part_of_name(reports[p - 1]) || reports[p - 1] == '/';
      const bool ends = p + name.size() == reports.size() || !part_of_name(reports[p + name.size()]);
      if (starts && ends) return true;
    }
  }
  return false;
}

// --- Error reports -----------------------------------------------------------

// One block of a listing's reports: a header line ("** Error in ..." or
// "** Warning in ...", after blanks) and the lines after it up to the next
// header, each without its leading blanks.
struct ReportBlock {
  bool error = false;
  std::vector<std::string> lines;  // the header first
};

inline std::vector<ReportBlock> report_blocks(const std::string& listing) {
  std::vector<ReportBlock> blocks;
  std::istringstream in(listing);
  for (std::string line; std::getline(in, line);) {
    const std::size_t at = line.find_first_not_of(' ');
    const std::string text = at == std::string::npos ? std::string() : line.substr(at);
    const bool error = text.rfind("** Error in ", 0) == 0;
    if (error || text.rfind("** Warning in ", 0) == 0) {
      blocks.push_back({error, {text}});
    } else if (!blocks.empty()) {
      blocks.back().lines.push_back(text);
    }
  }
  return blocks;
}

// A line of a report that only says where: the file, its unit, the line,
// the record, the code of the failure, the identifier.
inline bool location_line(const std::string& text) {
  static const char* const kPlaces[] = {"File name",    "File unit",     "File Unit",        "Key file",
                                        "Line number",  "Error code",    "Read error in line", "Logical file unit",
                                        "Record number", "Record length", "File Type",        "Identifier",
                                        "Time step",    "Array type",    "No of data",       "Location of first"};
  if (text == "Read error" || text == "Read error ") return true;
  for (const char* p : kPlaces)
    if (text.rfind(p, 0) == 0) return true;
  return false;
}

inline bool says_why(const ReportBlock& b) {
  for (std::size_t i = 1; i < b.lines.size(); ++i)
    if (!b.lines[i].empty() && !location_line(b.lines[i])) return true;
  return false;
}

inline bool names_a_file(const ReportBlock& b) {
  for (const std::string& l : b.lines)
    if (l.rfind("File name", 0) == 0 || l.rfind("Key file", 0) == 0) return true;
  return false;
}

// What the error reports of a listing (and the run's standard error ERR)
// leave unsaid, one line per fault: a failed run whose error blocks hold no
// line that says what was wrong; a read error ("Read error in line") whose
// block names no file, or that says why neither itself nor in the error
// blocks right before it (those of the routines that found the error and
// passed it on, a line reader's, say); a block that gives a unit number
// without the file; a message on standard error that names a unit instead
// of a file.
inline std::vector<std::string> error_report_faults(const std::string& listing, const std::string& err) {
  std::vector<std::string> faults;
  const std::vector<ReportBlock> blocks = report_blocks(listing);
  bool any_error = false, any_reason = false;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const ReportBlock& b = blocks[i];
    if (!b.error) continue;
    any_error = true;
    const bool why = says_why(b);
    any_reason = any_reason || why;
    bool read_error = false, unit = false;
    for (const std::string& l : b.lines) {
      read_error = read_error || l.rfind("Read error in line", 0) == 0;
      unit = unit || l.rfind("File unit", 0) == 0 || l.rfind("File Unit", 0) == 0 || l.rfind("Logical file unit", 0) == 0;
    }
    if (read_error && !names_a_file(b)) faults.push_back("a read error without its file: " + b.lines.front());
    bool before = false;  // an error block right before it says why
    for (std::size_t j = i; j > 0 && blocks[j - 1].error && !before; --j) before = says_why(blocks[j - 1]);
    if (read_error && !why && !before) faults.push_back("a read error that does not say why: " + b.lines.front());
    if (unit && !names_a_file(b)) faults.push_back("a unit number without its file: " + b.lines.front());
  }
  if (any_error && !any_reason) faults.push_back("error blocks without a line that says what was wrong");
  if (err.find("output to unit ") != std::string::npos) faults.push_back("standard error names a unit: " + err.substr(0, 300));
  return faults;
}

// Binary direct-access files whose record 1 holds the record length L in
// word 1 and whose later records hold single-precision reals.
inline bool real_record_file(const std::filesystem::path& p) {
  const std::string ext = p.extension().string();
  return ext == ".ts" || ext == ".dis" || ext == ".db";
}

// The number of non-finite reals after record 1.
inline int non_finite_words(const std::string& bytes) {
  if (bytes.size() < 4) return 0;
  std::int32_t l = 0;
  std::memcpy(&l, bytes.data(), 4);
  const std::size_t words = bytes.size() / 4;
  int bad = 0;
  for (std::size_t w = l > 0 ? static_cast<std::size_t>(l) : 0; w < words; ++w) {
    float v = 0.0f;
    std::memcpy(&v, bytes.data() + 4 * w, 4);
    if (!std::isfinite(v)) ++bad;
  }
  return bad;
}

// What is wrong with the outputs of a run in FOLDER: every regular file
// there but the run's inputs INPUTS (its console output ".stdout"
// included), one line per file at fault.  The message log's header page is
// drawn in asterisks and holds no number.
inline std::vector<std::string> output_problems(const ScratchFolder& folder, const std::set<std::string>& inputs) {
  std::vector<std::string> problems;
  for (const std::filesystem::directory_entry& e : std::filesystem::directory_iterator(folder.path())) {
    const std::string name = e.path().filename().string();
    if (!e.is_regular_file() || (inputs.count(name) > 0 && name != ".stdout") || name == "TAVRIN.MLG") continue;
    const std::string bytes = read_file(e.path().string());
    if (real_record_file(e.path())) {
      if (const int n = non_finite_words(bytes); n > 0) problems.push_back(name + ": " + std::to_string(n) + " non-finite reals");
    } else if (bytes.find('\0') != std::string::npos) {
      problems.push_back(name + ": a binary file of no known layout was left behind");
    } else if (const std::vector<std::string> bad = unreadable_number_lines(bytes); !bad.empty()) {
      problems.push_back(name + ": " + std::to_string(bad.size()) +
                         " lines with a field that is no number, first: " + bad.front().substr(0, 200));
    }
  }
  return problems;
}

// The lines of a listing TEXT, trailing blanks dropped (expected lines are
// written without them).
inline std::vector<std::string> trimmed_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1) {
    std::string l = text.substr(at, nl - at);
    l.erase(l.find_last_not_of(' ') + 1);
    lines.push_back(l);
  }
  return lines;
}

// The first of the lines EXPECTED that LINES does not hold after the ones
// before it (other lines may stand between them); empty when it holds them
// all in their order.
inline std::string first_line_out_of_order(const std::vector<std::string>& lines,
                                           const std::vector<std::string>& expected) {
  auto from = lines.begin();
  for (const std::string& line : expected) {
    from = std::find(from, lines.end(), line);
    if (from == lines.end()) return line.empty() ? std::string("(an empty line)") : line;
    ++from;
  }
  return {};
}

}  // namespace run_checks
