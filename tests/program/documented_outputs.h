// documented_outputs.h - the files of a run that docs/output.md, section 1,
// names with names of their own (not those made of an input's name, such as
// <name>.sfd): the fixed output names that the whole-run tests put inputs
// under.
#pragma once

#include <regex>
#include <set>
#include <string>

#include "frame/scratch_folder.h"

inline std::set<std::string> documented_output_names() {
  const std::string doc = read_file(std::string(TAVRIN_SOURCE_DIR) + "/docs/output.md");
  const std::size_t from = doc.find("## 1. Files of a run");
  const std::size_t to = doc.find("## 2.", from);
  static const std::regex quoted("`([A-Za-z][A-Za-z0-9_]*(\\.[A-Za-z0-9]+)+)`");
  std::set<std::string> names;
  const std::string section = doc.substr(from, to - from);
  for (std::sregex_iterator it(section.begin(), section.end(), quoted), end; it != end; ++it) names.insert((*it)[1]);
  return names;
}
