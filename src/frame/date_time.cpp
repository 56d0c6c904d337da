// date_time.cpp - system clock readings, today's date and the time of day in
// the forms of the listings and the header page, the conversion between
// compact and display dates, and the Julian-day date calculator.
#include "frame/date_time.h"

#include <ctime>
#include <optional>

#include "frame/file_library.h"
#include "runtime/runtime.h"

namespace {

// Twelve three-letter month abbreviations joined, so month m starts at offset 3 * (m - 1).
constexpr std::string_view MONTHS = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";

// When set, READ_SYSTEM_CLOCK returns this reading in place of the system clock;
// SET_CLOCK_FOR_TEST sets or clears it.
std::optional<ClockReading> fixed_clock;

// An integer read from a field of digits, as a formatted integer read takes
// it: blanks are ignored, an optional sign; anything else is no number.
std::optional<int> read_int(std::string_view field) {
  // Accumulates digits left to right. A sign counts only once and only before the first digit, and
  // blanks anywhere are skipped, so " 1 2" reads as 12.
  int value = 0;
  int sign = 1;
  bool digits = false, sign_seen = false;
  for (char c : field) {
    if (c == ' ') continue;
    if ((c == '-' || c == '+') && !digits && !sign_seen) {
      sign_seen = true;
      if (c == '-') sign = -1;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    digits = true;
    value = value * 10 + (c - '0');
  }
  return sign * value;
}

// Month number 0..12 of a three-letter abbreviation: (position in the month
// table + 2) / 3, 0 when it is not in the table.
int month_of(std::string_view mon) {
  // find gives a character offset. For "MAR" that is 6, so p = 7 and (7 + 2) / 3 = 3. A miss gives
  // p = 0, which maps to month 0.
  const auto pos = MONTHS.find(mon);
  const int p = pos == std::string_view::npos ? 0 : static_cast<int>(pos) + 1;
  return (p + 2) / 3;
}

std::string_view month_abbreviation(std::string_view mm) {
  const auto m = read_int(mm);
  if (!m || *m < 1 || *m > 12) return "???";
  return MONTHS.substr(static_cast<std::size_t>(3 * (*m - 1)), 3);
}

void put(std::string& out, std::size_t at, std::string_view text) {
  // Writes in place without growing out: characters past its end are dropped, which keeps every
  // text at its field length.
  for (std::size_t i = 0; i < text.size() && at + i < out.size(); ++i) out[at + i] = text[i];
}

std::string upper(std::string_view s, std::size_t n) {
  // Fits s to n characters with rt::fit, then upper-cases ASCII letters only.
  std::string t = rt::fit(s, n);
  for (char& c : t)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return t;
}

struct ParsedDate {
  int year = 0, month = 0, day = 0;
  int form = 0;  // 1 YYYYMMDD, 2 DD-MON-YYYY
};

// One date of DATE_UTILITY: its 11-character upper-cased copy, cut at the
// first blank from position 3 on.
std::optional<ParsedDate> parse_date(std::string d) {
  // Blanks everything from the first blank at index 2 or later, so text after the date does not
  // change the trimmed length that selects the form.
  for (std::size_t i = 2; i < d.size(); ++i)
    if (d[i] == ' ') {
      for (std::size_t k = i; k < d.size(); ++k) d[k] = ' ';
      break;
    }
  ParsedDate p;
  const std::size_t n = rt::len_trim(d);
  std::optional<int> y, m, dd;
  // The trimmed length chooses the layout: 11 is DD-MON-YYYY, with the month read by abbreviation;
  // 8 is YYYYMMDD.
  if (n == 11) {
    dd = read_int(std::string_view(d).substr(0, 2));
    m = month_of(std::string_view(d).substr(3, 3));
    y = read_int(std::string_view(d).substr(7, 4));
    p.form = 2;
  } else if (n == 8) {
    y = read_int(std::string_view(d).substr(0, 4));
    m = read_int(std::string_view(d).substr(4, 2));
    dd = read_int(std::string_view(d).substr(6, 2));
    p.form = 1;
  } else {
    return std::nullopt;
  }
  if (!y || !m || !dd) return std::nullopt;
  // The day is checked only against 1..31, not against the month's length.
  if (*dd < 1 || *dd > 31 || *m < 1 || *m > 12) return std::nullopt;
  p.year = *y;
  p.month = *m;
  p.day = *dd;
  return p;
}

}  // namespace

ClockReading READ_SYSTEM_CLOCK() {
  if (fixed_clock) return *fixed_clock;
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm tm{};
  localtime_r(&ts.tv_sec, &tm);
  ClockReading c;
  c.year = tm.tm_year + 1900;
  c.month = tm.tm_mon + 1;
  c.day = tm.tm_mday;
  c.hour = tm.tm_hour;
  c.minute = tm.tm_min;
  c.second = tm.tm_sec;
  // Nanoseconds are truncated to whole milliseconds.
  c.millisecond = static_cast<int>(ts.tv_nsec / 1000000);
  return c;
}

void SET_CLOCK_FOR_TEST(const ClockReading* fixed) {
  if (fixed)
    fixed_clock = *fixed;
  else
    fixed_clock.reset();
}

void SYSTEM_DATE_TIME(std::string& date, std::string& time) {
  const ClockReading c = READ_SYSTEM_CLOCK();
  // The date takes 8 characters (CCYYMMDD) and the time 10 (hhmmss.sss), both zero-padded.
  put(date, 0, rt::format("(I4.4,2I2.2)", c.year, c.month, c.day));
  put(time, 0, rt::format("(3I2.2,'.',I3.3)", c.hour, c.minute, c.second, c.millisecond));
}

float PROCESS_CPU_SECONDS() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<float>(static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9);
}

void DATE_STRING(std::string& TEXT) {
  std::string date(8, ' '), time(10, ' ');
  SYSTEM_DATE_TIME(date, time);
  put(TEXT, 0, date);
}

void DATE_STRING_ENTRY(std::string& TEXT) { DATE_STRING(TEXT); }

void TODAYS_DATE(std::string& TEXT) {
  // TEXT is blanked first, because CONVERT_DATE writes nothing when TEXT is shorter than 11
  // characters.
  TEXT.assign(TEXT.size(), ' ');
  std::string date(8, ' ');
  DATE_STRING(date);
  CONVERT_DATE(date, TEXT);
}

void TIME_OF_DAY(std::string& TEXT) {
  std::string date(8, ' '), time(10, ' ');
  SYSTEM_DATE_TIME(date, time);
  // Rebuilds HH:MM:SS from the first six characters of hhmmss.sss.
  put(TEXT, 0, time.substr(0, 2) + ":" + time.substr(2, 2) + ":" + time.substr(4, 2));
}

void CONVERT_DATE(std::string_view DIN, std::string& DOUT) {
  int n = TRIMMED_LENGTH(DIN);
  if (n < 2) return;
  // Cuts the length at the first blank after the first character; the resulting length selects the
  // conversion.
  for (int i = 1; i < n; ++i)
    if (DIN[static_cast<std::size_t>(i)] == ' ') {
      n = i;
      break;
    }
  const std::size_t room = DOUT.size();
  if (n == 8 && room >= 11) {
    put(DOUT, 0, DIN.substr(6, 2));
    put(DOUT, 2, "-");
    put(DOUT, 3, month_abbreviation(DIN.substr(4, 2)));
    put(DOUT, 6, "-");
    put(DOUT, 7, DIN.substr(0, 4));
  } else if (n == 6 && room >= 9) {
    put(DOUT, 0, DIN.substr(4, 2));
    put(DOUT, 2, "-");
    put(DOUT, 3, month_abbreviation(DIN.substr(2, 2)));
    put(DOUT, 6, "-");
    put(DOUT, 7, DIN.substr(0, 2));
  } else if ((n == 11 && room >= 8) || (n == 9 && room >= 6)) {
    // A display date yields a 4- or 2-digit year, then the month number from month_of (an unknown
    // abbreviation gives 00), then the day with a leading blank turned into 0.
    const std::size_t year_len = n == 11 ? 4 : 2;
    put(DOUT, 0, DIN.substr(7, year_len));
    put(DOUT, year_len, rt::format("(I2.2)", month_of(DIN.substr(3, 3))));
    std::string day(DIN.substr(0, 2));
    if (day[0] == ' ') day[0] = '0';
    put(DOUT, year_len + 2, day);
  }
}

int JULIAN_DAY(int Y, int M, int D) {
  // Integer divisions truncate. DATE_UTILITY's "DIF" is the difference of two of these numbers.
  return D + (275 * M) / 9 + 367 * Y - (7 * ((M + 9) / 12 + Y)) / 4 + 1721014;
}

void DATE_UTILITY(std::string_view FUNC, std::string_view DATE1, std::string& DATE2, int& RESULT) {
  const std::string func = upper(FUNC, 20);
  const bool two_dates = rt::text_eq(func, "DIF");
  const auto d1 = parse_date(upper(DATE1, 11));
  std::optional<ParsedDate> d2;
  // DATE2 is parsed only for "DIF"; the other functions treat it purely as output.
  if (two_dates) d2 = parse_date(upper(DATE2, 11));
  if (!d1 || (two_dates && !d2)) {
    RESULT = -1;
    return;
  }
  RESULT = 0;
  if (rt::text_eq(func, "FORMAT")) {
    RESULT = d1->form;
  } else if (rt::text_eq(func, "LONG")) {
    DATE2.assign(DATE2.size(), ' ');
    // "LONG" needs 11 characters. A shorter DATE2 stays blank and RESULT becomes -1.
    if (DATE2.size() >= 11) {
      put(DATE2, 0, rt::format("(I2.2,'-',A,'-',I4.4)", d1->day, MONTHS.substr(3 * (d1->month - 1), 3), d1->year));
    } else {
      RESULT = -1;
    }
  } else if (rt::text_eq(func, "SHORT")) {
    // "SHORT" still assigns the date, cut to DATE2's size, before reporting -1 when DATE2 is
    // shorter than 8 characters.
    rt::assign(DATE2, rt::format("(I4.4,2I2.2)", d1->year, d1->month, d1->day));
    if (DATE2.size() < 8) RESULT = -1;
  } else if (two_dates) {
    RESULT = JULIAN_DAY(d1->year, d1->month, d1->day) - JULIAN_DAY(d2->year, d2->month, d2->day);
  } else if (rt::text_eq(func, "JULIAN")) {
    RESULT = JULIAN_DAY(d1->year, d1->month, d1->day);
  } else {
    RESULT = -1;
  }
}
