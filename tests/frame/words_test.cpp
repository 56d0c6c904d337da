// Tests of the word and text utilities.
#include "frame/words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/runtime.h"

namespace {

TEST(UpperCase, OnlyLettersAmongTheFirstNCharacters) {
  struct Case {
    const char* text;
    int n;
    const char* expected;
  };
  const Case cases[] = {
      {"abc xyz", 0, "abc xyz"},      {"abc xyz", -3, "abc xyz"},      {"abc xyz", 3, "ABC xyz"},
      {"abc xyz", 100, "ABC XYZ"},    {"a1_b-z{`", 8, "A1_B-Z{`"},     {"\xe4\xb5", 2, "\xe4\xb5"},
  };
  for (const Case& c : cases) {
    std::string t = c.text;
    UPPER_CASE(t, c.n);
    EXPECT_EQ(t, c.expected) << c.text << " " << c.n;
  }
}

TEST(SplitWords, WordsInOrderAndTextBlankOnReturn) {
  struct Case {
    const char* text;
    std::size_t room;
    std::size_t element;
    int nwords;
    std::vector<std::string> words;  // the stored words, unpadded
  };
  const Case cases[] = {
      {"  one  two three", 5, 8, 3, {"one", "two", "three"}},
      {"abcdefghij x", 5, 4, 2, {"abcd", "x"}},  // a word is cut to its element
      {"a b c", 2, 4, 3, {"a", "b"}},            // more words than room: count tells
      {"      ", 5, 4, 0, {}},
      {"", 5, 4, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = c.text;
    std::vector<std::string> storage(c.room + 1, std::string(c.element, '-'));
    int nwords = -1;
    SPLIT_WORDS(text, std::span<std::string>(storage).first(c.room), nwords);
    EXPECT_EQ(nwords, c.nwords);
    EXPECT_EQ(text, std::string(std::string(c.text).size(), ' '));
    for (std::size_t k = 0; k < c.words.size(); ++k) EXPECT_EQ(storage[k], rt::fit(c.words[k], c.element));
    EXPECT_EQ(storage[c.room], std::string(c.element, '-'));
  }
}

TEST(SplitWords, UnsizedElementTakesTheWholeWord) {
  std::string text = "first second";
  std::vector<std::string> words(2);
  int n = 0;
  SPLIT_WORDS(text, words, n);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(words[0], "first");
  EXPECT_EQ(words[1], "second");
}

TEST(FirstWord, TakeAndDrop) {
  struct Case {
    const char* text;
    const char* word;  // TAKE_FIRST_WORD's word, in 6 characters
    const char* rest;  // the text after either routine
  };
  const Case cases[] = {
      {"  alpha beta  gamma", "alpha ", "beta  gamma"},
      {"10  2.5", "10    ", "2.5"},
      {"longerword", "longer", ""},
      {"single   ", "single", ""},
      {"    ", "      ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::size_t size = std::string(c.text).size();
    std::string text = c.text;
    std::string word(6, 'x');
    TAKE_FIRST_WORD(text, word);
    EXPECT_EQ(word, c.word);
    EXPECT_EQ(text, rt::fit(c.rest, size));

    std::string text2 = c.text;
    DROP_FIRST_WORD(text2);
    EXPECT_EQ(text2, rt::is_blank(c.text) ? std::string(c.text) : rt::fit(c.rest, size));
  }
}

TEST(NumberToText, DigitsLeftAdjustedWithTheirCount) {
  struct Case {
    int value;
    std::size_t size;
    const char* text;
    int ntext;
  };
  const Case cases[] = {
      {-42, 12, "-42", 3},
      {0, 5, "0", 1},
      {7, 1, "7", 1},
      {2147483647, 12, "2147483647", 10},
      {-2147483647 - 1, 12, "-2147483648", 11},
      {12345, 3, "***", 3},  // no room: asterisks, never a cut number
  };
  for (const Case& c : cases) {
    std::string t(c.size, 'x');
    int n = -1;
    INT_TO_TEXT(c.value, t, n);
    EXPECT_EQ(t, rt::fit(c.text, c.size)) << c.value;
    EXPECT_EQ(n, c.ntext) << c.value;
  }
}

// Free-format texts of real*4 values as gfortran's list-directed write gives them.
TEST(NumberToText, RealIsTheFreeFormatText) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {{1.5f, "1.50000000"},       {-0.25f, "-0.250000000"}, {1.0e10f, "1.00000000E+10"},
                        {0.0f, "0.00000000"},       {123456.789f, "123456.789"}, {1.0e-5f, "9.99999975E-06"}};
  for (const Case& c : cases) {
    std::string t(20, 'x');
    int n = -1;
    REAL_TO_TEXT(c.value, t, n);
    EXPECT_EQ(t, rt::fit(c.text, 20));
    EXPECT_EQ(n, static_cast<int>(std::string(c.text).size()));
  }
  std::string small(4, ' ');
  int n = 0;
  REAL_TO_TEXT(1.5f, small, n);
  EXPECT_EQ(small, "****");
  EXPECT_EQ(n, 4);
}

TEST(FindInList, FirstExactMatchTrailingBlanksIgnored) {
  const std::vector<std::string> list = {"time    ", "te", "cy  ", "te      ", ""};
  struct Case {
    const char* text;
    int n;
    int index;
  };
  const Case cases[] = {
      {"te", 5, 2},      // the first of two equal elements
      {"TE", 5, 0},      // case counts
      {"cy", 5, 3},      {"cy      ", 5, 3}, {" cy", 5, 0},  // leading blanks count
      {"cy", 2, 0},      // only the first N elements
      {"   ", 5, 5},     // a blank text matches an empty element
      {"time", 99, 1},   // N beyond the list stops at its end
      {"zz", 99, 0},     {"time", 0, 0},
  };
  for (const Case& c : cases) {
    int index = -1;
    FIND_IN_LIST(list, c.n, c.text, index);
    EXPECT_EQ(index, c.index) << "'" << c.text << "' n=" << c.n;
  }
}

TEST(ClockToSeconds, HoursMinutesSecondsWithFraction) {
  struct Case {
    const char* clock;
    float seconds;
    const char* adjusted;
  };
  const Case cases[] = {
      {"235959.500", 86399.5f, "235959.500"},  // 23*3600 + 59*60 + 59.5
      {"000000.000", 0.0f, "000000.000"},
      {" 010203.25xyz", 3723.25f, "010203.25 xyz"},  // the first 10 characters are left-adjusted
      {"120000", 43200.0f, "120000"},
      {"ab1234.000", -1.0f, "ab1234.000"},  // unreadable: -1
      {"", -1.0f, ""},
  };
  for (const Case& c : cases) {
    std::string clock = c.clock;
    EXPECT_EQ(CLOCK_TO_SECONDS(clock), c.seconds) << c.clock;
    EXPECT_EQ(clock, c.adjusted);
  }
}

TEST(TextBounds, NonblankBoundsAndSubstringPosition) {
  struct Bounds {
    const char* text;
    int first, last;
  };
  for (const Bounds& b : {Bounds{"  ab c  ", 3, 6}, Bounds{"x", 1, 1}, Bounds{"    ", 0, 0}, Bounds{"", 0, 0}}) {
    int f = -1, l = -1;
    NONBLANK_BOUNDS(b.text, f, l);
    EXPECT_EQ(f, b.first) << b.text;
    EXPECT_EQ(l, b.last) << b.text;
  }
  struct Position {
    const char* text;
    const char* pattern;
    int pos;
  };
  const Position cases[] = {
      {"fatigue analysis", "  analysis ", 9}, {"fatigue analysis", "e a", 7},
      {"fatigue analysis", "stress", 0},      {"fatigue analysis", "   ", 0},
      {"abcabc", "c", 3},                     {"abc", "abcd", 0},
  };
  for (const Position& p : cases) EXPECT_EQ(SUBSTRING_POSITION(p.text, p.pattern), p.pos) << p.pattern;
}

// A limit to type back, as printed: rounded to the nearest at the printed
// digits when that side is accepted, else moved by units of the last digit
// towards the accepted side (checks that take the values from BOUND on, or
// up to it; one that takes only values beyond BOUND plus 1.5 units).
TEST(LimitText, PrintedOnTheAcceptedSide) {
  struct Case {
    const char* what;
    double limit;
    const char* edit;
    int toward;
    double bound;  // the check takes x >= bound (toward +1) or x <= bound (toward -1)
    const char* text;
  };
  const Case cases[] = {
      {"rounds down, moved up", 0.54583, "(E10.4)", 1, 0.54583, "0.5459E+00"},
      {"rounds up, stands", 0.54586, "(E10.4)", 1, 0.54586, "0.5459E+00"},
      {"exact, stands", 0.5, "(E10.4)", 1, 0.5, "0.5000E+00"},
      {"a largest value that rounds up, moved down", 0.54586, "(E10.4)", -1, 0.54586, "0.5458E+00"},
      {"a largest value that rounds down, stands", 0.54583, "(E10.4)", -1, 0.54583, "0.5458E+00"},
      {"moved into the next decade", 0.999949, "(E10.4)", 1, 0.999949, "0.1000E+01"},
      {"a negative limit moved up", -0.54586, "(E10.4)", 1, -0.54586, "-.5458E+00"},
      {"six digits", 0.1000004999, "(E12.6)", 1, 0.1000004999, "0.100001E+00"},
      {"a check that wants two steps", 0.54583, "(E10.4)", 1, 0.54583 + 1.5e-4, "0.5460E+00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double bound = c.bound;
    const int toward = c.toward;
    const auto accepted = [&](double x) { return toward > 0 ? x >= bound : x <= bound; };
    EXPECT_EQ(LIMIT_TEXT(c.limit, c.edit, toward, accepted), c.text);
  }
}

}  // namespace
