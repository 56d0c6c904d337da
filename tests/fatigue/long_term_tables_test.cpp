// Tests of the paged long-term tables against the layouts printed by
// gfortran from the same values (golden long_term_layouts.txt): blocks of 5
// load cases per hot-spot table, values and lives (1e32 for damages at or
// below 1e-32, negative ones included), the block width clamp stored back,
// and the selected columns in the order of the list.
#include <gtest/gtest.h>

#include <vector>

#include "fatigue/long_term_tables.h"
#include "fatigue/long_term_test_support.h"
#include "frame/captured_output.h"

namespace {

std::vector<float> hotspot_values() {
  std::vector<float> t(2 * 12, 0.0f);  // (2, 12) column by column
  for (int c = 1; c <= 12; ++c) t[static_cast<std::size_t>(2 * (c - 1))] = 0.05f * static_cast<float>(c);
  t[2 * 2 + 1] = 1.0e-33f;  // hot spot 2, case 3
  t[2 * 3 + 1] = -2.0f;     // hot spot 2, case 4
  return t;
}

std::vector<float> condition_values() {
  std::vector<float> t(2 * 6);
  for (int c = 1; c <= 6; ++c) {
    t[static_cast<std::size_t>(2 * (c - 1))] = 10.0f * static_cast<float>(c);
    t[static_cast<std::size_t>(2 * (c - 1) + 1)] = 100.0f - 10.0f * static_cast<float>(c);
  }
  return t;
}

TEST(LongTermTables, HotSpotTablesOfValuesAndLives) {
  const std::vector<float> t = hotspot_values();
  EXPECT_EQ(test_support::unit_lines([&](int u) { PRINT_HOTSPOT_CASE_TABLE(t, 1, 12, 2, u); }),
            ltt::oracle_section("hotspot_table"));
  EXPECT_EQ(test_support::unit_lines([&](int u) { PRINT_HOTSPOT_CASE_TABLE(t, 2, 12, 2, u); }),
            ltt::oracle_section("hotspot_life_table"));
  EXPECT_TRUE(test_support::unit_lines([&](int u) { PRINT_HOTSPOT_CASE_TABLE(t, 1, 0, 2, u); }).empty());
  EXPECT_TRUE(test_support::unit_lines([&](int u) { PRINT_HOTSPOT_CASE_TABLE(t, 1, 12, 0, u); }).empty());
}

TEST(LongTermTables, ConditionTablesAndTheBlockWidth) {
  const std::vector<float> t = condition_values();
  int nblock = 0;
  EXPECT_EQ(test_support::unit_lines([&](int u) { PRINT_CASE_TABLE(t, 2, 6, 2, nblock, u); }),
            ltt::oracle_section("case_table"));
  EXPECT_EQ(nblock, 5);
  nblock = 250;
  const auto wide = test_support::unit_lines([&](int u) { PRINT_CASE_TABLE(t, 2, 6, 2, nblock, u); });
  EXPECT_EQ(nblock, 100);
  EXPECT_EQ(wide.size(), 5u);  // one block
  nblock = 10;
  EXPECT_TRUE(test_support::unit_lines([&](int u) { PRINT_CASE_TABLE(t, 2, 6, 0, nblock, u); }).empty());

  const std::vector<int> list{3, 1, 2};
  nblock = 10;
  EXPECT_EQ(test_support::unit_lines([&](int u) { PRINT_CASE_TABLE_SELECTED(t, 2, 3, 2, list, nblock, u); }),
            ltt::oracle_section("selected_table"));
  EXPECT_TRUE(test_support::unit_lines([&](int u) { PRINT_CASE_TABLE_SELECTED(t, 2, 0, 2, list, nblock, u); }).empty());
}

}  // namespace
