// words.cpp - word and text utilities on fixed-length texts.
#include "frame/words.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "runtime/runtime.h"

namespace {

// Left-adjusts TEXT in place (size kept).
void left_adjust(std::string& text) {
  const std::size_t p = text.find_first_not_of(' ');
  if (p == std::string::npos || p == 0) return;
  std::move(text.begin() + static_cast<std::ptrdiff_t>(p), text.end(), text.begin());
  std::fill(text.end() - static_cast<std::ptrdiff_t>(p), text.end(), ' ');
}

// Length of the first word of a left-adjusted, non-blank TEXT: the position
// of its first blank, or its trimmed length when the word reaches it.
std::size_t first_word_length(const std::string& text) {
  const std::size_t p = text.find(' ');
  return p == std::string::npos ? text.size() : p;
}

// Puts WORD into DEST: cut or blank-padded to DEST's size; an unsized
// (empty) DEST takes the whole word.
void store_word(std::string& dest, std::string_view word) {
  if (dest.empty()) {
    dest.assign(word);
  } else {
    rt::assign(dest, word);
  }
}

// TEXT (size kept) = VALUE left-adjusted; asterisks when VALUE does not fit.
void put_number_text(std::string_view formatted, std::string& text, int& ntext) {
  const std::size_t first = formatted.find_first_not_of(' ');
  std::string_view digits = first == std::string_view::npos ? std::string_view{} : formatted.substr(first);
  digits = rt::trim(digits);
  if (digits.size() > text.size()) {
    text.assign(text.size(), '*');
    ntext = static_cast<int>(text.size());
    return;
  }
  rt::assign(text, digits);
  ntext = static_cast<int>(digits.size());
}

}  // namespace

void UPPER_CASE(std::string& text, int n) {
  const std::size_t m = n <= 0 ? 0 : std::min(static_cast<std::size_t>(n), text.size());
  for (std::size_t i = 0; i < m; ++i) {
    if (text[i] >= 'a' && text[i] <= 'z') text[i] = static_cast<char>(text[i] - 'a' + 'A');
  }
}

void SPLIT_WORDS(std::string& text, std::span<std::string> words, int& nwords) {
  nwords = 0;
  while (!rt::is_blank(text)) {
    left_adjust(text);
    const std::size_t p = first_word_length(text);
    if (static_cast<std::size_t>(nwords) < words.size()) {
      store_word(words[static_cast<std::size_t>(nwords)], std::string_view(text).substr(0, p));
    }
    ++nwords;
    std::fill(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(p), ' ');
  }
}

void TAKE_FIRST_WORD(std::string& text, std::string& word) {
  if (rt::is_blank(text)) {
    word.assign(word.size(), ' ');
    return;
  }
  left_adjust(text);
  const std::size_t p = first_word_length(text);
  store_word(word, std::string_view(text).substr(0, p));
  std::fill(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(p), ' ');
  left_adjust(text);
}

void DROP_FIRST_WORD(std::string& text) {
  if (rt::is_blank(text)) return;
  left_adjust(text);
  const std::size_t p = first_word_length(text);
  std::fill(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(p), ' ');
  left_adjust(text);
}

void INT_TO_TEXT(int ival, std::string& text, int& ntext) {
  put_number_text(rt::format_list(ival), text, ntext);
}

void REAL_TO_TEXT(float val, std::string& text, int& ntext) {
  put_number_text(rt::format_list(val), text, ntext);
}

void FIND_IN_LIST(std::span<const std::string> list, int n, std::string_view text, int& index) {
  index = 0;
  const std::size_t m = n <= 0 ? 0 : std::min(static_cast<std::size_t>(n), list.size());
  for (std::size_t k = 0; k < m; ++k) {
    if (rt::text_eq(list[k], text)) {
      index = static_cast<int>(k + 1);
      return;
    }
  }
}

float CLOCK_TO_SECONDS(std::string& clock) {
  // Left-adjust the first 10 characters in place.
  const std::size_t m = std::min<std::size_t>(clock.size(), 10);
  std::string head = rt::adjustl(std::string_view(clock).substr(0, m));
  clock.replace(0, m, head);
  const std::string c = rt::fit(head, 10);
  int hours = 0;
  int minutes = 0;
  float seconds = 0.0f;
  const rt::ListRead rh = rt::read_list(std::string_view(c).substr(0, 2), hours);
  const rt::ListRead rm = rt::read_list(std::string_view(c).substr(2, 2), minutes);
  const rt::ListRead rs = rt::read_list(std::string_view(c).substr(4, 6), seconds);
  if (!rh.ok() || !rm.ok() || !rs.ok() || rh.values != 1 || rm.values != 1 || rs.values != 1) return -1.0f;
  return (static_cast<float>(hours) * 3600.0f + static_cast<float>(minutes) * 60.0f) + seconds;
}

void NONBLANK_BOUNDS(std::string_view text, int& ifirst, int& ilast) {
  const std::size_t f = text.find_first_not_of(' ');
  if (f == std::string_view::npos) {
    ifirst = 0;
    ilast = 0;
    return;
  }
  ifirst = static_cast<int>(f + 1);
  ilast = static_cast<int>(text.find_last_not_of(' ') + 1);
}

int SUBSTRING_POSITION(std::string_view text, std::string_view pattern) {
  const std::size_t f = pattern.find_first_not_of(' ');
  if (f == std::string_view::npos) return 0;
  const std::size_t l = pattern.find_last_not_of(' ');
  const std::size_t p = text.find(pattern.substr(f, l - f + 1));
  return p == std::string_view::npos ? 0 : static_cast<int>(p + 1);
}

std::string RANGE_ERROR_TEXT(const rt::ListRead& read) {
  if (read.beyond_range.empty()) return {};
  // A number has a digit; NaN and the infinities are words.
  const bool number = read.beyond_range.find_first_of("0123456789") != std::string::npos;
  return "Value not accepted: " + read.beyond_range + (number ? " is beyond single precision" : " is not a finite number");
}

std::string COUNT_TEXT(int value) {
  std::string digits(12, ' ');
  int n = 0;
  INT_TO_TEXT(value, digits, n);
  return digits.substr(0, static_cast<std::size_t>(n));
}

namespace {

std::string count_text(std::size_t value) { return COUNT_TEXT(static_cast<int>(value)); }

}  // namespace

std::string VALUE_FAULT_TEXT(const rt::ListRead& read, std::size_t need, int first) {
  if (!read.beyond_range.empty()) return RANGE_ERROR_TEXT(read);
  if (read.fault_position > 0) {
    constexpr std::size_t kShown = 60;  // a value is shown up to this length
    std::string shown = read.fault_text.substr(0, kShown);
    if (read.fault_text.size() > kShown) shown += "...";
    const char* why = read.iostat == rt::IOERR_LIST_SYNTAX ? " cannot be read"
                      : read.fault_integer                 ? " is not an integer"
                                                           : " is not a number";
    return "Value not accepted: " + shown + " (value " + count_text(static_cast<std::size_t>(read.fault_position + first - 1)) + " of the line)" + why;
  }
  if (read.ok() && static_cast<std::size_t>(read.values) >= need) return {};
  return FEW_VALUES_TEXT(need, static_cast<std::size_t>(read.values > 0 ? read.values : 0));
}

std::string FEW_VALUES_TEXT(std::size_t need, std::size_t found) {
  return "Value not accepted: " + count_text(need) + (need == 1 ? " value" : " values") + " expected, " +
         count_text(found) + " found";
}

namespace {

// One unit of the last digit of NUMBER, a real as an exponent form writes
// it (0.ddddE+ee, -.ddddE+ee, or 0.dddd+eee when the exponent needs three
// digits): 10 to the power ee less the number of digits d.  0 when NUMBER
// is no such form.
double last_digit_unit(std::string_view number) {
  const std::size_t point = number.find('.');
  if (point == std::string_view::npos) return 0.0;
  std::size_t p = point + 1;
  int digits = 0;
  while (p < number.size() && number[p] >= '0' && number[p] <= '9') {
    ++p;
    ++digits;
  }
  if (p < number.size() && (number[p] == 'E' || number[p] == 'e' || number[p] == 'D' || number[p] == 'd')) ++p;
  int exponent = 0;
  const rt::ListRead read = rt::read_list(number.substr(p), exponent);
  if (digits < 1 || !read.ok() || read.values != 1) return 0.0;
  return std::pow(10.0, exponent - digits);
}

}  // namespace

std::string LIMIT_TEXT(double LIMIT, std::string_view EDIT, int TOWARD, const std::function<bool(double)>& ACCEPTED) {
  // The number as written lies within half a unit of its last digit of
  // LIMIT, so one step reaches the accepted side of a check that takes
  // every value beyond the limit; the further steps are room for a check
  // whose own rounding refuses a value a little beyond it.
  constexpr int kSteps = 4;
  std::string text = rt::format(EDIT, LIMIT);
  for (int step = 0; step <= kSteps; ++step) {
    double shown = 0.0;
    const rt::ListRead read = rt::read_list(text, shown);
    if (!read.ok() || read.values != 1 || ACCEPTED(shown) || step == kSteps) break;
    const std::size_t first = std::min(text.find_first_not_of(' '), text.size());
    const double unit = last_digit_unit(std::string_view(text).substr(first));
    if (!(unit > 0.0)) break;
    text = rt::format(EDIT, shown + static_cast<double>(TOWARD) * unit);
  }
  return text;
}
