// runtime_texts.cpp - fixed-length character helpers: a character*n
// variable is a std::string of size n, blank padded, compared as Fortran
// compares texts (the shorter one taken as padded with blanks); the
// integer edit descriptor that grows to hold a count; and the forms in
// which an output unit shows the bytes of its texts that are no printable
// ASCII (rt::AsciiText).
#include <algorithm>
#include <string>
#include <string_view>

#include "runtime/runtime.h"
#include "runtime/runtime_internal.h"

namespace rt {
namespace detail {

void append_shown(std::string& out, std::string_view text, AsciiText form, bool field) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 32 && b < 127) || c == '\t') {
      out += c;
      ++i;
      continue;
    }
    if (form == AsciiText::Visible && !field) {
      out += '<';
      out += kHex[b >> 4];
      out += kHex[b & 15];
      out += '>';
    } else {
      out += '?';
    }
    ++i;
  }
}

}  // namespace detail

std::string fit(std::string_view s, std::size_t n) {
  std::string r(n, ' ');
  s.copy(r.data(), std::min(n, s.size()));
  return r;
}

void assign(std::string& var, std::string_view value) {
  const std::size_t n = var.size();
  const std::size_t k = std::min(n, value.size());
  // The value may be a view of var itself: move it first, then pad.
  for (std::size_t i = 0; i < k; ++i) var[i] = value[i];
  for (std::size_t i = k; i < n; ++i) var[i] = ' ';
}

std::size_t len_trim(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return n;
}

std::string_view trim(std::string_view s) { return s.substr(0, len_trim(s)); }

std::string adjustl(std::string_view s) {
  std::size_t b = 0;
  while (b < s.size() && s[b] == ' ') ++b;
  std::string r(s.substr(b));
  r.append(b, ' ');
  return r;
}

bool is_blank(std::string_view s) { return len_trim(s) == 0; }

bool text_eq(std::string_view a, std::string_view b) { return trim(a) == trim(b); }

std::string int_edit(int width, long long value) {
  int digits = value < 0 ? 2 : 1;
  for (unsigned long long v = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                        : static_cast<unsigned long long>(value);
       v >= 10; v /= 10)
    ++digits;
  std::string edit(1, 'I');
  edit += std::to_string(std::max(width, digits));
  return edit;
}

}  // namespace rt
