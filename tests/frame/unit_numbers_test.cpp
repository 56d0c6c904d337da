// unit_numbers_test.cpp - the registry of file units: the check that no two
// files that may be open together share a number, and that no source file
// outside the registry sets a unit number of its own.
#include "frame/unit_numbers.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(UnitRegistry, SharedNumbersAreFoundOnlyWhereTheStepsOverlap) {
  struct Case {
    const char* what;
    std::vector<UnitEntry> entries;
    std::size_t expected;  // index of the second entry of the first clash, or the size
  };
  const std::array<Case, 5> cases{{
      {"distinct numbers", {{10, "A", STEP_READING}, {11, "B", STEP_READING}}, 2},
      {"one number in separate steps", {{10, "A", STEP_READING}, {10, "B", STEP_HELIX_FATIGUE}}, 2},
      {"one number in one step", {{10, "A", STEP_READING}, {11, "B", STEP_READING}, {10, "C", STEP_READING}}, 2},
      {"a whole-run unit clashes with every step", {{10, "A", STEP_LONG_TERM}, {10, "B", STEP_WHOLE_RUN}}, 1},
      {"steps overlapping in one bit",
       {{10, "A", STEP_LONG_TERM | STEP_HELIX_FATIGUE}, {10, "B", STEP_HELIX_FATIGUE | STEP_HISTOGRAM}}, 1},
  }};
  for (const Case& c : cases) EXPECT_EQ(first_shared_unit(c.entries), c.expected) << c.what;
}

// A unit constant set from a number anywhere but in the registry would
// escape its check.
TEST(UnitRegistry, NoSourceFileSetsAUnitNumberOfItsOwn) {
  namespace fs = std::filesystem;
  const std::regex literal_unit(R"re(\b(constexpr|const)\s+int\s+\w*(UNIT|Unit)\w*\s*=\s*[0-9]+\s*;)re");
  std::string offenders;
  for (const auto& e : fs::recursive_directory_iterator(fs::path(TAVRIN_SOURCE_DIR) / "src")) {
    if (!e.is_regular_file() || e.path().filename() == "unit_numbers.h") continue;
    if (e.path().parent_path().filename() == "runtime") continue;  // the standard units and I/O codes
    std::ifstream in(e.path());
    std::ostringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    if (std::regex_search(s, literal_unit)) offenders += e.path().string() + "\n";
  }
  EXPECT_EQ(offenders, "");
}

}  // namespace
