// runtime_texts_test.cpp - fixed-length character helpers: fitting,
// assignment into a character*n variable, trimming, left adjustment and
// Fortran text comparison.
#include <gtest/gtest.h>

#include <string>

#include "runtime/runtime.h"

namespace {

TEST(Texts, FitAndAssign) {
  EXPECT_EQ(rt::fit("abc", 5), "abc  ");
  EXPECT_EQ(rt::fit("abcdef", 3), "abc");
  EXPECT_EQ(rt::fit("", 2), "  ");
  EXPECT_EQ(rt::fit("abc", 0), "");

  std::string var(6, 'x');
  rt::assign(var, "ab");
  EXPECT_EQ(var, "ab    ");
  rt::assign(var, "1234567890");
  EXPECT_EQ(var, "123456");
  // The value may be a part of the variable itself.
  rt::assign(var, std::string_view(var).substr(2));
  EXPECT_EQ(var, "3456  ");
  std::string empty;
  rt::assign(empty, "abc");
  EXPECT_EQ(empty, "");
}

TEST(Texts, TrimAdjustAndCompare) {
  struct Case {
    const char* s;
    std::size_t len_trim;
    const char* adjustl;
    bool blank;
  } cases[] = {
      {"abc  ", 3, "abc  ", false}, {"  ab c ", 6, "ab c   ", false}, {"", 0, "", true},
      {"    ", 0, "    ", true},    {"a\t ", 2, "a\t ", false},       {" x", 2, "x ", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rt::len_trim(c.s), c.len_trim) << '"' << c.s << '"';
    EXPECT_EQ(rt::trim(c.s), std::string(c.s).substr(0, c.len_trim));
    EXPECT_EQ(rt::adjustl(c.s), c.adjustl) << '"' << c.s << '"';
    EXPECT_EQ(rt::is_blank(c.s), c.blank) << '"' << c.s << '"';
  }
  EXPECT_TRUE(rt::text_eq("END", "END     "));
  EXPECT_TRUE(rt::text_eq("", "   "));
  EXPECT_FALSE(rt::text_eq(" END", "END"));
  EXPECT_FALSE(rt::text_eq("end", "END"));
  EXPECT_FALSE(rt::text_eq("END\t", "END"));
}

}  // namespace

// A count field keeps its layout's width for every value that fits and
// grows by exactly the digits a larger count needs (never asterisks).
TEST(Texts, IntegerFieldThatGrowsToItsCount) {
  struct Case {
    int width;
    long long value;
    const char* edit;
    const char* printed;
  };
  const Case cases[] = {
      {4, 1, "I4", "   1"},
      {4, 9999, "I4", "9999"},
      {4, 10000, "I5", "10000"},
      {4, -999, "I4", "-999"},
      {4, -1000, "I5", "-1000"},
      {3, 0, "I3", "  0"},
      {8, 250000000000LL, "I12", "250000000000"},
      {1, -9223372036854775807LL - 1, "I20", "-9223372036854775808"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(rt::int_edit(c.width, c.value), c.edit);
    std::string list(1, '(');
    list += rt::int_edit(c.width, c.value);
    list += ')';
    EXPECT_EQ(rt::format(list, c.value), c.printed);
  }
}
