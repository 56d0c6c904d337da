// quoted_runs.h - the runs that a page of docs/ quotes, found on the page
// and run again, for the page tests.
//
// A page marks its blocks after the three backquotes that open them:
// - "inp [NAME]": a main input; the quoted runs below it run it, written
//   as NAME (run.inp when no name is given);
// - "file NAME": a topic file the runs below it find beside the main input
//   (a later block of the same name replaces it);
// - "shell": the command line of the runs below it, up to the next "inp"
//   block: "tavrin" and its arguments (without it: tavrin -b NAME); a
//   command line of an option that reads no input (tavrin -d) needs no
//   "inp" block above it;
// - "listing [EXAMPLE]": lines of the listing of a run; "output FILE
//   [EXAMPLE]": lines of the file FILE a run writes; "console": lines of
//   the standard output of a run. With EXAMPLE (a path from the source
//   tree) the run is that example's, else the run of the nearest "inp" or
//   "shell" block above.
// Each run takes place in a scratch folder holding the topic files of
// examples/ (not their main inputs) and the page's "file" blocks, within a
// time limit. Every line of a quoted block must be a line of its output,
// in the block's order (trailing blanks ignored).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "frame/scratch_folder.h"
#include "frame/tavrin_process.h"

namespace page_runs {

inline const std::string kSource = TAVRIN_SOURCE_DIR;
inline const std::string kListing = "tavrin.log";
inline const std::string kInterface = "Tavrin_Manager_result_interface.txt";
inline const std::string kStatus = "Tavrin_Manager_status.txt";
// The output of a "console" block: the run's standard output.
inline const std::string kConsole = "standard output";

inline std::string trim_right(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
  return s;
}

inline std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(trim_right(line));
  return lines;
}

inline std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> w;
  std::istringstream in(text);
  for (std::string word; in >> word;) w.push_back(word);
  return w;
}

// One quoted run: the main input, the name it is run under, the command
// line's arguments, the topic files of the page it finds beside it, the
// file the quoted lines come from and those lines.
struct QuotedRun {
  std::string input_name;
  std::string main_input;
  std::string args;  // the arguments of tavrin
  std::vector<std::pair<std::string, std::string>> files;
  std::string output = kListing;
  std::vector<std::string> lines;
  int page_line = 0;  // where the quoted block starts on the page
  bool shell = false;  // the command line comes from a "shell" block
};

// The quoted runs of the page, in page order.
inline std::vector<QuotedRun> quoted_runs(const std::string& page) {
  std::vector<QuotedRun> runs;
  const std::vector<std::string> lines = split_lines(page);
  std::string last_input, last_name = "run.inp", last_args;
  bool from_shell = false;
  std::vector<std::pair<std::string, std::string>> files;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("```", 0) != 0) continue;
    const std::vector<std::string> info = words(lines[i].substr(3));
    std::size_t end = i + 1;
    while (end < lines.size() && lines[end].rfind("```", 0) != 0) ++end;
    std::vector<std::string> body(lines.begin() + static_cast<long>(i) + 1, lines.begin() + static_cast<long>(end));
    std::string text;
    for (const std::string& l : body) text += l + "\n";
    i = end;
    if (info.empty()) continue;
    if (info[0] == "inp") {
      last_input = text;
      last_name = info.size() >= 2 ? info[1] : "run.inp";
      last_args.clear();
      from_shell = false;
    } else if (info[0] == "file" && info.size() == 2) {
      std::erase_if(files, [&](const auto& f) { return f.first == info[1]; });
      files.emplace_back(info[1], text);
    } else if (info[0] == "shell") {
      const std::vector<std::string> command = words(body.empty() ? "" : body[0]);
      if (command.empty() || command[0] != "tavrin") ADD_FAILURE() << "a shell block runs no tavrin: " << text;
      last_args.clear();
      for (std::size_t k = 1; k < command.size(); ++k) last_args += (k > 1 ? " " : "") + command[k];
      from_shell = true;
    } else if (info[0] == "listing" || info[0] == "output" || info[0] == "console") {
      QuotedRun run;
      run.page_line = static_cast<int>(i - body.size());
      std::size_t next = 1;
      if (info[0] == "output") {
        if (info.size() < 2) ADD_FAILURE() << "no file name after output, page line " << run.page_line;
        if (info.size() >= 2) run.output = info[next++];
      }
      if (info[0] == "console") run.output = kConsole;
      if (next < info.size()) {
        run.input_name = std::filesystem::path(info[next]).filename().string();
        run.main_input = read_file(kSource + "/" + info[next]);
        run.args = "-b " + run.input_name;
      } else {
        run.input_name = last_name;
        run.main_input = last_input;
        run.files = files;
        run.args = last_args.empty() ? "-b " + last_name : last_args;
        run.shell = from_shell;
      }
      for (const std::string& l : body)
        if (!l.empty()) run.lines.push_back(l);
      runs.push_back(run);
    }
  }
  return runs;
}

// The file RUN.output that the run of RUN writes, beside the examples'
// topic files and the page's files (its standard output for a "console"
// block). With MUST_END_NORMALLY its last step line in the status file
// (the fatigue statistics follow it) must be NORMAL; a page that quotes a
// refusal quotes its status lines instead.
inline std::string output_of(const QuotedRun& run, bool must_end_normally = true) {
  ScratchFolder f;
  for (const std::filesystem::directory_entry& e : std::filesystem::directory_iterator(kSource + "/examples"))
    if (e.path().extension() != ".inp") std::filesystem::copy_file(e.path(), f.file(e.path().filename().string()));
  for (const auto& [name, text] : run.files) write_file(f.file(name), text);
  if (!run.main_input.empty()) write_file(f.file(run.input_name), run.main_input);
  const TavrinRun done = run_tavrin_within(f, run.args, 120);
  EXPECT_EQ(done.exit_status, 0);
  if (run.output == kConsole) return done.out;
  if (must_end_normally) {
    std::string last_step;
    for (const std::string& l : split_lines(read_file(f.file(kStatus))))
      if (l.rfind("NORMAL  :", 0) == 0 || l.rfind("WARNING :", 0) == 0 || l.rfind("ERROR", 0) == 0) last_step = l;
    EXPECT_EQ(last_step.rfind("NORMAL  :", 0), 0u) << last_step;
  }
  EXPECT_TRUE(std::filesystem::exists(f.file(run.output))) << run.output;
  return read_file(f.file(run.output));
}

// Every quoted line of RUN is a line of OUTPUT, in the block's order.
inline void expect_quoted_lines_in(const QuotedRun& run, const std::string& output) {
  const std::vector<std::string> lines = split_lines(output);
  std::size_t at = 0;
  for (const std::string& quoted : run.lines) {
    std::size_t k = at;
    while (k < lines.size() && lines[k] != quoted) ++k;
    EXPECT_LT(k, lines.size()) << "not in " << run.output << " (after line " << at << "):\n" << quoted;
    if (k < lines.size()) at = k + 1;
  }
}

}  // namespace page_runs
