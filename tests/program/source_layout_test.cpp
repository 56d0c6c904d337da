// source_layout_test.cpp - the layering of the sources: every include of a
// project header goes to the same folder or to a folder below it, and no
// chain of includes leads back to the file it started from.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folders of src/ from the bottom layer up; tabulation and fatigue
// share a level and neither includes the other.
const std::map<std::string, int> kLevel = {
    {"runtime", 0},  {"frame", 1},   {"numerics", 2}, {"crosssection", 3},
    {"bending", 4},  {"tabulation", 5}, {"fatigue", 5}, {"program", 6},
};

// A file pair "folder/name" (header and source together) and the pairs it
// includes.
std::map<std::string, std::set<std::string>> include_graph() {
  const fs::path src = fs::path(TAVRIN_SOURCE_DIR) / "src";
  const std::regex include_line(R"re(^\s*#\s*include\s+"([^"]+)\.(h|cpp)")re");
  std::map<std::string, std::set<std::string>> graph;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const fs::path rel = fs::relative(entry.path(), src);
    if (rel.parent_path().empty()) continue;  // main.cpp
    const std::string from = (rel.parent_path() / rel.stem()).generic_string();
    std::ifstream in(entry.path());
    std::string line;
    std::smatch m;
    graph[from];
    while (std::getline(in, line)) {
      if (std::regex_search(line, m, include_line) && m[1].str() != from) graph[from].insert(m[1].str());
    }
  }
  return graph;
}

std::string folder(const std::string& pair) { return pair.substr(0, pair.find('/')); }

TEST(SourceLayout, IncludesGoToTheSameLayerOrBelow) {
  for (const auto& [from, targets] : include_graph()) {
    ASSERT_TRUE(kLevel.count(folder(from))) << "folder of " << from << " has no layer";
    for (const std::string& to : targets) {
      ASSERT_TRUE(kLevel.count(folder(to))) << from << " includes " << to;
      const int a = kLevel.at(folder(from)), b = kLevel.at(folder(to));
      EXPECT_TRUE(b < a || folder(to) == folder(from)) << from << " includes " << to;
    }
  }
}

TEST(SourceLayout, NoIncludeCircles) {
  const auto graph = include_graph();
  // Depth-first search with three colours: a grey node met again closes a
  // circle.
  std::map<std::string, int> colour;
  std::vector<std::string> path;
  std::vector<std::string> circles;
  auto visit = [&](auto&& self, const std::string& n) -> void {
    colour[n] = 1;
    path.push_back(n);
    const auto it = graph.find(n);
    if (it != graph.end()) {
      for (const std::string& t : it->second) {
        if (colour[t] == 1) {
          std::string text;
          for (auto p = std::find(path.begin(), path.end(), t); p != path.end(); ++p) text += *p + " -> ";
          circles.push_back(text + t);
        } else if (colour[t] == 0) {
          self(self, t);
        }
      }
    }
    path.pop_back();
    colour[n] = 2;
  };
  for (const auto& [n, targets] : graph) {
    if (colour[n] == 0) visit(visit, n);
  }
  for (const std::string& c : circles) ADD_FAILURE() << "include circle: " << c;
}

}  // namespace
