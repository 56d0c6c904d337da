// Tests of the run settings of the general library: the settings store,
// the unit pair, the batch decision, the empty run-parameter and site
// configuration tables, and the keyword matching behind them.
#include "frame/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Tests the settings library through its entry points: a name-value store read back into
// fixed-width, blank-padded buffers, an input/output unit pair, a run mode kept after its first
// answer, empty parameter and configuration tables, and keyword matching by abbreviation. The
// fixture resets the settings before and after each test, so stored names and the kept run mode do
// not carry into the next test. The get helper fills its buffer with '#' first, so each test sees
// whether every byte was overwritten.
class Settings : public ::testing::Test {
 protected:
  void SetUp() override { RESET_SETTINGS(); }
  void TearDown() override { RESET_SETTINGS(); }
};

std::string get(const std::string& name, std::size_t size = 90) {
  std::string value(size, '#');
  PUT_GET_SETTING("GET", name, value);
  return value;
}

void put(const std::string& name, std::string value) { PUT_GET_SETTING("PUT", name, value); }

TEST_F(Settings, StoreByExactName) {
  put("BATCH", "ON");
  EXPECT_EQ(get("BATCH", 4), "ON  ");
  // Trailing blanks in the name are ignored, while lowercase "batch" is a different name and reads
  // back as all blanks.
  EXPECT_EQ(get("BATCH  ", 2), "ON");
  EXPECT_EQ(get("batch", 4), "    ");
  put("BATCH", "OFF");
  EXPECT_EQ(get("BATCH", 3), "OFF");
  std::string value = "x";
  PUT_GET_SETTING("DROP", "BATCH", value);  // no such operation
  EXPECT_EQ(get("BATCH", 3), "OFF");
}

TEST_F(Settings, StoreHoldsAHundredNames) {
  for (int k = 1; k <= 100; ++k) {
    std::string name = "N", value = "v";
    name += std::to_string(k);
    value += std::to_string(k);
    put(name, value);
  }
  // With 100 names held, a 101st is dropped, yet an existing name can still take a new value.
  put("N101", "lost");
  EXPECT_EQ(get("N101", 4), "    ");
  put("N7", "new");
  EXPECT_EQ(get("N7", 3), "new");
  EXPECT_EQ(get("N100", 4), "v100");
}

TEST_F(Settings, UnitPair) {
  int in = 0, out = 0;
  SET_GET_IO_UNITS(IoUnitsAccess::GET, in, out);
  EXPECT_EQ(in, 5);
  EXPECT_EQ(out, 6);
  int a = 5, b = 101;
  SET_GET_IO_UNITS(IoUnitsAccess::SET, a, b);
  // An access code other than GET or SET leaves both units as they are, so the next GET still
  // shows 5 and 101.
  SET_GET_IO_UNITS(3, in, out);  // no effect
  SET_GET_IO_UNITS(IoUnitsAccess::GET, in, out);
  EXPECT_EQ(in, 5);
  EXPECT_EQ(out, 101);
}

TEST_F(Settings, RunModeIsDecidedOnce) {
  EXPECT_FALSE(RUN_MODE());
  put("BATCH", "ON");
  EXPECT_FALSE(RUN_MODE());  // the first answer is kept
  RESET_SETTINGS();
  // After a reset the mode is decided again, and lowercase "on" also selects batch.
  put("BATCH", "on");
  EXPECT_TRUE(RUN_MODE());
}

TEST_F(Settings, EmptyParameterAndConfigurationTables) {
  std::string value(10, '#');
  int pstat = 0;
  GET_PARAMETER("RUN-MODE", value, pstat);
  EXPECT_EQ(pstat, 1);
  EXPECT_EQ(value, std::string(10, ' '));
  std::vector<std::string> values(5, std::string(4, '#'));
  int nfound = 9;
  CONFIG_GET("GET", "LOCAL-ADDRESSES", values, 5, nfound);
  EXPECT_EQ(nfound, 0);
  for (const std::string& v : values) EXPECT_EQ(v, ",   ");
  EXPECT_FALSE(LETTER_CASE());
  OPEN_INPUT_FILE("", 77);  // no INPNAME: nothing opened, the run goes on
}

TEST(SettingsText, UpcaseFieldAndSplitList) {
  std::string text = "abc-def";
  // Only the first 3 characters are uppercased, and the call returns 4.
  EXPECT_EQ(UPCASE_FIELD(text, 3), 4);
  EXPECT_EQ(text, "ABC-def");
  std::string item(6, '#');
  // The key word counts as item 1, so item 3 of "KEY one two three" is "two" even with runs of
  // blanks; an item past the end comes back blank.
  SPLIT_LIST("GET", "KEY  one two   three", 3, item);
  EXPECT_EQ(item, "two   ");
  SPLIT_LIST("GET", "KEY one", 5, item);
  EXPECT_EQ(item, "      ");
}

TEST(Keywords, MatchByPartsAndAbbreviations) {
  struct Case {
    std::string name, keyword;
    int result;
  };
  // An abbreviation with as many hyphen parts as the keyword, each a prefix, gives the keyword's
  // length (11 for "ab-c", 5 for "BAT"); an exact match in any case gives -1; anything else gives
  // 0.
  const Case cases[] = {
      {"ab-c", "ABCD-COLOUR", 11}, {"ABCD-COLOUR", "abcd-colour", -1}, {"AB", "ABCD-COLOUR", 0},
      {"AB-C-D", "ABCD-COLOUR", 0}, {"AX-C", "ABCD-COLOUR", 0},       {"EX", "EXIT", 0},
      {"exit", "EXIT", -1},         {"", "EXIT", 0},                  {"BAT", "BATCH", 5},
  };
  for (const Case& c : cases) EXPECT_EQ(MATCH_KEYWORD(c.name, c.keyword), c.result) << c.name << " " << c.keyword;
  const std::vector<std::string> list = {"BATCH", "BATCH-SIZE", "INTERFACE", "INTER"};
  EXPECT_EQ(FIND_KEYWORD("BATCH", list), 1);   // exact wins over an abbreviation
  EXPECT_EQ(FIND_KEYWORD("INTER", list), 4);
  EXPECT_EQ(FIND_KEYWORD("INTERF", list), 3);
  EXPECT_EQ(FIND_KEYWORD("B-S", list), 2);
  EXPECT_EQ(FIND_KEYWORD("I", list), -1);       // two abbreviations
  EXPECT_EQ(FIND_KEYWORD("NONE", list), -2);
  // Two entries that match exactly are ambiguous as well.
  const std::vector<std::string> twice = {"MODE", "MODE"};
  EXPECT_EQ(FIND_KEYWORD("MODE", twice), -1);
}

TEST(Keywords, BlankPaddedCopy) {
  std::string field(4, '#');
  EXPECT_EQ(TO_BLANK_PADDED("ab", field), 0);
  EXPECT_EQ(field, "ab  ");
  // A longer text is cut to the field's width, and 1 is returned.
  EXPECT_EQ(TO_BLANK_PADDED("abcdef", field), 1);
  EXPECT_EQ(field, "abcd");
}

}  // namespace
