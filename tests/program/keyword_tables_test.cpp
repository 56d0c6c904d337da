// Tests of the keyword tables of the data-group readers: every keyword a
// reader's table holds is documented in its section of docs/input.md, can
// match an identifier line at all, and is taken by the reader as a data
// group (not reported as an unknown identifier) when it stands in a file of
// that reader.  The keywords come from the readers' own tables, so a
// keyword added to a reader without its documentation, or a table entry
// that the reader's dispatch does not handle, fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "crosssection/axsy_response_table.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/cross_section_reader.h"
#include "fatigue/fatigue_conditions.h"
#include "fatigue/fatigue_input_reader.h"
#include "fatigue/fatigue_settings.h"
#include "fatigue/histogram_conversion.h"
#include "fatigue/sn_library.h"
#include "fatigue/sn_library_reader.h"
#include "frame/captured_output.h"
#include "frame/keyword_tables.h"
#include "frame/run_control.h"
#include "frame/scratch_folder.h"
#include "program/main_input.h"
#include "runtime/runtime.h"
#include "tabulation/capacity_curves.h"
#include "tabulation/extreme_input.h"

namespace {

constexpr int kInput = 12;

// Reads the file NAME of the scratch folder DIR as a separate file of the
// reader (unrecognised identifiers warned), messages to LISTING.
using ReadFile = void (*)(const ScratchFolder& dir, const std::string& name, int listing);

struct KeywordReader {
  const char* name;
  std::span<const KeywordEntry> (*table)();
  const char* doc_section;  // the heading of the reader's section in docs/input.md
  std::size_t columns;      // the columns of an identifier line as the reader compares it
  ReadFile read;
};

void read_main_input(const ScratchFolder& dir, const std::string& name, int listing) {
  rt::OpenOptions old;
  old.status = rt::OpenStatus::Old;
  ASSERT_EQ(rt::open(kInput, dir.file(name), old), 0);
  int nline = 0, istat = 0;
  READ_MAIN_INPUT(kInput, listing, rt::STDOUT_UNIT, nline, istat);
  rt::close(kInput);
}

void read_cross_section(const ScratchFolder&, const std::string& name, int listing) {
  int iunit = 0, istat = 0;
  READ_CROSS_SECTION(iunit, listing, rt::fit(name, 200), 1, rt::STDOUT_UNIT, istat);
  rt::close(iunit);
}

void read_sn_library(const ScratchFolder&, const std::string& name, int listing) {
  int istat = 0;
  READ_SN_LIBRARY(kInput, listing, 1, rt::fit(name, 200), 0, istat);
  rt::close(kInput);
}

void read_fatigue_input(const ScratchFolder&, const std::string& name, int listing) {
  int istat = 0;
  READ_FATIGUE_INPUT(kInput, listing, 1, rt::fit(name, 200), rt::STDOUT_UNIT, istat);
  rt::close(kInput);
}

void read_fatigue_conditions(const ScratchFolder&, const std::string& name, int listing) {
  int istat = 0;
  READ_FATIGUE_CONDITIONS(kInput, listing, rt::fit(name, 200), 1, rt::STDOUT_UNIT, istat);
  rt::close(kInput);
}

void read_histogram(const ScratchFolder&, const std::string& name, int listing) {
  int istat = 0;
  HISTOGRAM_TO_TIMESERIES(kInput, listing, 1, rt::fit(name, 200), rt::STDOUT_UNIT, istat);
  rt::close(kInput);
}

void read_extreme_input(const ScratchFolder&, const std::string& name, int listing) {
  int istat = 0;
  READ_EXTREME_ANALYSIS_INPUT(kInput, listing, 1, rt::fit(name, 200), rt::STDOUT_UNIT, istat);
  rt::close(kInput);
}

const KeywordReader kReaders[] = {
    {"main input", MAIN_INPUT_KEYWORDS, "## 3. Main input file", 200, read_main_input},
    {"main input options", MAIN_INPUT_OPTION_KEYWORDS, "## 3. Main input file", 200, nullptr},
    {"cross-section data", CROSS_SECTION_KEYWORDS, "## 4. Cross-section data file", 200, read_cross_section},
    {"SN-curve library", SN_LIBRARY_KEYWORDS, "## 5. SN-curve library", 80, read_sn_library},
    {"fatigue input", FATIGUE_INPUT_KEYWORDS, "## 6. Fatigue input file", 80, read_fatigue_input},
    {"short-term conditions", FATIGUE_CONDITIONS_KEYWORDS, "## 7. Short-term conditions file", 200,
     read_fatigue_conditions},
    {"histogram input", HISTOGRAM_KEYWORDS, "## 8. Histogram input file", 80, read_histogram},
    {"extreme-analysis input", EXTREME_INPUT_KEYWORDS, "## 9. Extreme-analysis input file", 80,
     read_extreme_input},
};

std::string doc_text() { return read_file(std::string(TAVRIN_SOURCE_DIR) + "/docs/input.md"); }

// The text of the section that HEADING opens, up to the next section of
// the same level; empty when the heading is not there.
std::string doc_section(const std::string& doc, const std::string& heading) {
  const std::size_t start = doc.find("\n" + heading + "\n");
  if (start == std::string::npos) return {};
  const std::size_t end = doc.find("\n## ", start + 1);
  return doc.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST(KeywordTables, EveryKeywordIsDocumentedInTheReadersSection) {
  const std::string doc = doc_text();
  ASSERT_FALSE(doc.empty()) << "docs/input.md not found";
  for (const KeywordReader& r : kReaders) {
    const std::string section = doc_section(doc, r.doc_section);
    ASSERT_FALSE(section.empty()) << "docs/input.md has no section \"" << r.doc_section << "\"";
    for (const KeywordEntry& e : r.table()) {
      std::string quoted(1, '`');
      quoted.append(e.keyword).push_back('`');
      EXPECT_TRUE(section.find(quoted) != std::string::npos)
          << r.name << " reader: keyword \"" << e.keyword << "\" is not in \"" << r.doc_section
          << "\" of docs/input.md";
    }
  }
}

// A keyword that is not upper case, has blanks at either end, is wider than
// the identifier line or stands twice can never be the one that matches.
TEST(KeywordTables, EveryKeywordCanMatchAnIdentifierLine) {
  for (const KeywordReader& r : kReaders) {
    std::set<std::string_view> seen;
    for (const KeywordEntry& e : r.table()) {
      const std::string_view k = e.keyword;
      SCOPED_TRACE(std::string(r.name) + " reader, keyword \"" + std::string(k) + "\"");
      ASSERT_FALSE(k.empty());
      EXPECT_NE(k.front(), ' ');
      EXPECT_NE(k.back(), ' ');
      EXPECT_TRUE(std::none_of(k.begin(), k.end(), [](char c) { return c >= 'a' && c <= 'z'; }));
      EXPECT_LE(k.size(), r.columns);
      EXPECT_NE(e.group, NO_KEYWORD);
      EXPECT_TRUE(seen.insert(k).second) << "keyword twice in the table";
    }
  }
}

class KeywordDispatch : public ::testing::Test {
 protected:
  void SetUp() override { fresh_state(); }
  void TearDown() override {
    SET_RUN_CONTROL_DEFAULTS();
    RUN_CONTROL.FOLDER = std::string(200, ' ');
    CROSS_SECTION_MODEL = CrossSectionModel{};
    SN_LIBRARY = SnLibrary{};
    FATIGUE_PARAMETERS = FatigueParameters{};
    FATIGUE_LOAD_CASES = FatigueLoadCases{};
    FATIGUE_CONDITIONS = FatigueConditions{};
    AXSY_RESPONSE_TABLE = AxsyResponseTable{};
    EXTREME_INPUT = ExtremeInput{};
    CROSS_SECTION_CURVE = CapacityCurves{};
  }

  // A batch run whose topic files are looked for in the scratch folder.
  void fresh_state() {
    RUN_CONTROL.PROGRESS_LEVEL = 0;
    RUN_CONTROL.MAIN_INPUT_NAME = rt::fit("input.dat", 200);
    SET_RUN_CONTROL_DEFAULTS();
    RUN_CONTROL.FOLDER = rt::fit(dir.path(), 200);
  }

  // The listing of the reader R on a file of the lines TEXT.
  std::string listing(const KeywordReader& r, const std::string& text) {
    fresh_state();
    write_file(dir.file("input.dat"), text);
    std::vector<std::string> lines;
    test_support::stdout_lines(
        [&] { lines = test_support::unit_lines([&](int unit) { r.read(dir, "input.dat", unit); }); });
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
  }

  // True when the listing holds a reader's warning for an unrecognised
  // identifier ("Unkown data group Identifier" or "Unknown data group
  // identifier", as each reader words it).
  static bool warns_unknown(std::string listing) {
    std::transform(listing.begin(), listing.end(), listing.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return listing.find("data group identifier") != std::string::npos;
  }

  ScratchFolder dir;
};

TEST_F(KeywordDispatch, EveryTableKeywordIsTakenAsADataGroup) {
  for (const KeywordReader& r : kReaders) {
    if (r.read == nullptr) continue;
    // The check sees the reader's warning.
    ASSERT_TRUE(warns_unknown(listing(r, "NO SUCH DATA GROUP\nEND\n"))) << r.name << " reader";
    for (const KeywordEntry& e : r.table()) {
      const std::string out = listing(r, std::string(e.keyword) + "\nEND\n");
      EXPECT_FALSE(warns_unknown(out)) << r.name << " reader: keyword \"" << e.keyword
                                       << "\" is reported as an unknown data group:\n"
                                       << out;
    }
  }
}

// The option lines of HELIX ELEMENT BENDING ANALYSIS: each option is taken
// as an option, so the two value lines after it give the layer and slot;
// a line that is no option is value line 1 itself.
TEST_F(KeywordDispatch, EveryOptionLineIsTakenAsAnOption) {
  const std::string values = "2  1\n90.0  3  30.0  0.01  0.0  0.0025\nEND\n";
  const KeywordReader& main_input = kReaders[0];
  for (const KeywordEntry& e : MAIN_INPUT_OPTION_KEYWORDS()) {
    SCOPED_TRACE(std::string(e.keyword));
    // The bundle stress option has a value line of its own.
    const std::string extra = e.keyword == "BUNDLE STRESS CALCULATION" ? "0.001  0.002\n" : "";
    listing(main_input, "HELIX ELEMENT BENDING ANALYSIS\n" + std::string(e.keyword) + "\n" + extra + values);
    EXPECT_EQ(RUN_CONTROL.DO_HELIX_BENDING, 1);
    EXPECT_EQ(RUN_CONTROL.HELIX_BENDING_DATA.LAYER, 2);
    EXPECT_EQ(RUN_CONTROL.HELIX_BENDING_DATA.ISLOT, 1);
  }
  const std::string out = listing(main_input, "HELIX ELEMENT BENDING ANALYSIS\nNO SUCH OPTION\n" + values);
  EXPECT_EQ(RUN_CONTROL.DO_HELIX_BENDING, 0);
  EXPECT_NE(out.find("Read error in line     2 on input file"), std::string::npos) << out;
}

}  // namespace
