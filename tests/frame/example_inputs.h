// example_inputs.h - the inputs of the examples in examples/: the files
// there, the lines of a text, and the topic files a main input names (and
// the files those name), for the sweeps that run derived inputs of every
// example.
#pragma once

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frame/scratch_folder.h"

#ifndef TAVRIN_SOURCE_DIR
#error "TAVRIN_SOURCE_DIR must name the source tree"
#endif

namespace example_inputs {

inline const std::string kExamples = std::string(TAVRIN_SOURCE_DIR) + "/examples/";

// --- The inputs of an example ------------------------------------------------

inline std::set<std::string> example_files() {
  std::set<std::string> names;
  for (const std::filesystem::directory_entry& e : std::filesystem::directory_iterator(kExamples))
    if (e.is_regular_file()) names.insert(e.path().filename().string());
  return names;
}

inline bool comment_line(const std::string& line) {
  const std::size_t p = line.find_first_not_of(" \t");
  if (p == std::string::npos) return false;
  return line.compare(p, 2, "**") == 0 || line[p] == '\'' || line[p] == '!';
}

inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
    lines.push_back(text.substr(at, nl - at));
  lines.push_back(text.substr(at));  // after the last line end (usually empty)
  return lines;
}

inline std::string join_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i > 0 ? "\n" : "") + lines[i];
  return text;
}

inline std::string trimmed(const std::string& s) {
  const std::size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// The example files a text names: a whole line, a word of it, or what
// follows an equals sign, as it stands or with ".key" or ".ts" added (a
// time-series pair is named without its extension).
inline std::set<std::string> named_files(const std::string& text, const std::set<std::string>& files) {
  std::set<std::string> named;
  for (const std::string& line : lines_of(text)) {
    if (comment_line(line)) continue;
    std::vector<std::string> candidates{trimmed(line)};
    std::istringstream words(line);
    for (std::string w; words >> w;) candidates.push_back(w);
    if (const std::size_t eq = line.find('='); eq != std::string::npos) candidates.push_back(trimmed(line.substr(eq + 1)));
    for (const std::string& c : candidates)
      for (const char* ext : {"", ".key", ".ts"})
        if (files.count(c + ext) > 0) named.insert(c + ext);
  }
  return named;
}

// The main input and every file it names, and the files those name.
inline std::set<std::string> inputs_of(const std::string& main, const std::set<std::string>& files) {
  std::set<std::string> seen;
  std::vector<std::string> todo{main};
  while (!todo.empty()) {
    const std::string name = todo.back();
    todo.pop_back();
    if (!seen.insert(name).second || std::filesystem::path(name).extension() == ".ts") continue;
    for (const std::string& n : named_files(read_file(kExamples + name), files)) todo.push_back(n);
  }
  return seen;
}

}  // namespace example_inputs
