// Tests of the date and time utilities: compact and display dates, the
// Julian-day date calculator, and the texts built from one clock reading.
#include "frame/date_time.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ConvertDate, BetweenCompactAndDisplayForms) {
  struct Case {
    std::string in;
    std::size_t out_size;
    std::string expected;  // DOUT starts as that many '#'
  };
  const Case cases[] = {
      {"20180705", 11, "05-JUL-2018"},
      {"20180705", 12, "05-JUL-2018#"},
      {"20180705", 10, "##########"},  // too short: unchanged
      {"05-JUL-2018", 8, "20180705"},
      {" 5-JUL-2018", 8, "20180705"},  // a blank day digit reads as 0
      {"180705", 9, "05-JUL-18"},
      {"05-JUL-18", 6, "180705"},
      {"20181205 extra", 11, "05-DEC-2018"},  // cut at the first blank
      {"20181305", 11, "05-\?\?\?-2018"},        // no month 13
      {"2018", 11, "###########"},            // other lengths: unchanged
      {"1", 11, "###########"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    // Each buffer starts as '#' so that any character the routine leaves alone shows in the
    // expected text, e.g. the twelfth character of "05-JUL-2018#".
    std::string out(c.out_size, '#');
    CONVERT_DATE(c.in, out);
    EXPECT_EQ(out, c.expected);
  }
}

// DIF gives DATE1 minus DATE2 in days, so 01-MAR-2000 against 20000228 gives 2 across the leap day
// 29 February. FORMAT gives 2 for the display form and 1 for the compact form, and every bad word,
// form or field gives -1.
TEST(DateUtility, FunctionsOnJulianDays) {
  struct Case {
    std::string func, date1, date2;
    std::size_t date2_size;
    int result;
    std::string date2_after;  // empty: not checked
  };
  const Case cases[] = {
      {"JULIAN", "20000101", "", 11, 2451545, ""},
      {"julian", "01-JAN-2000", "", 11, 2451545, ""},
      {"DIF", "01-MAR-2000", "20000228", 11, 2, ""},
      {"DIF", "20000228", "01-mar-2000", 11, -2, ""},
      {"FORMAT", "05-jul-2018", "", 11, 2, ""},
      {"FORMAT", "20180705", "", 11, 1, ""},
      {"LONG", "20180705", "", 11, 0, "05-JUL-2018"},
      {"LONG", "20180705", "", 10, -1, "          "},
      {"SHORT", "05-JUL-2018", "", 8, 0, "20180705"},
      {"SHORT", "5-JUL-2018", "", 8, -1, ""},  // ten characters: no date form
      {"SHORT", "20180705", "", 6, -1, "201807"},
      {"JULIAN", "20183105", "", 11, -1, ""},  // month 31
      {"JULIAN", "32-JAN-2018", "", 11, -1, ""},
      {"JULIAN", "05-XYZ-2018", "", 11, -1, ""},
      {"JULIAN", "2018AB05", "", 11, -1, ""},
      {"DIF", "20180705", "bad", 11, -1, ""},
      {"WEEKDAY", "20180705", "", 11, -1, ""},
      {"JULIAN", "20000231", "", 11, 2451606, ""},  // 31 February is not tested
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.func + " " + c.date1);
    std::string date2 = c.date2;
    // DATE2 is padded with blanks to its given size. LONG into ten characters cannot hold
    // "05-JUL-2018", so it gives -1 and leaves the field blank.
    date2.resize(c.date2_size, ' ');
    // The result is preset to 99 so that a case where the routine never sets it still fails.
    int result = 99;
    DATE_UTILITY(c.func, c.date1, date2, result);
    EXPECT_EQ(result, c.result);
    if (!c.date2_after.empty()) {
      EXPECT_EQ(date2, c.date2_after);
    }
  }
}

class FixedClock : public ::testing::Test {
 protected:
  // Resetting with nullptr sends later tests back to the system clock, even when a check in the
  // test fails.
  void TearDown() override { SET_CLOCK_FOR_TEST(nullptr); }
};

// All texts come from one reading, 2018-07-05 09:05:03.042. DATE_STRING_ENTRY writes eight
// characters and leaves the rest alone. TODAYS_DATE pads a longer buffer with blanks, and blanks a
// buffer too short for eleven characters.
TEST_F(FixedClock, TextsOfOneReading) {
  ClockReading c;
  c.year = 2018, c.month = 7, c.day = 5, c.hour = 9, c.minute = 5, c.second = 3, c.millisecond = 42;
  SET_CLOCK_FOR_TEST(&c);
  std::string time(8, ' ');
  TIME_OF_DAY(time);
  EXPECT_EQ(time, "09:05:03");
  std::string date(8, ' ');
  DATE_STRING(date);
  EXPECT_EQ(date, "20180705");
  std::string entry(10, '#');
  DATE_STRING_ENTRY(entry);
  EXPECT_EQ(entry, "20180705##");
  std::string today(12, '#');
  TODAYS_DATE(today);
  EXPECT_EQ(today, "05-JUL-2018 ");
  std::string short_today(10, '#');
  TODAYS_DATE(short_today);
  EXPECT_EQ(short_today, std::string(10, ' '));
  std::string d8(8, ' '), t10(10, ' ');
  SYSTEM_DATE_TIME(d8, t10);
  EXPECT_EQ(d8, "20180705");
  // The milliseconds take three digits, so 42 shows as "042".
  EXPECT_EQ(t10, "090503.042");
}

// The real clock varies, so only the ranges of its fields are checked.
TEST(SystemClock, ReadingIsAValidDate) {
  const ClockReading c = READ_SYSTEM_CLOCK();
  EXPECT_GE(c.month, 1);
  EXPECT_LE(c.month, 12);
  EXPECT_GE(c.day, 1);
  EXPECT_LE(c.hour, 23);
  EXPECT_LE(c.millisecond, 999);
  EXPECT_GE(PROCESS_CPU_SECONDS(), 0.0f);
}

}  // namespace
