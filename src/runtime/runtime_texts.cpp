// runtime_texts.cpp - fixed-length character helpers: a character*n
// variable is a std::string of size n, blank padded, compared as Fortran
// compares texts (the shorter one taken as padded with blanks); the
// integer edit descriptor that grows to hold a count; UTF-8 characters and
// the forms in which an output unit shows the bytes of its texts that are
// no printable ASCII (rt::AsciiText).
#include <algorithm>
#include <string>
#include <string_view>

#include "runtime/runtime.h"
#include "runtime/runtime_internal.h"

namespace rt {
namespace detail {

std::size_t utf8_length(std::string_view s) {
  if (s.empty()) return 0;
  const auto byte = [&](std::size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u; };
  const unsigned lead = byte(0);
  if (lead < 0x80) return 1;
  // The length from the lead byte, and the range of the second byte that
  // keeps out overlong forms (E0, F0), surrogates (ED) and code points
  // above U+10FFFF (F4).
  std::size_t n = 0;
  unsigned lo = 0x80, hi = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3;
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;
  } else {
    return 0;  // a continuation byte, C0, C1 or F5 to FF
  }
  if (byte(1) < lo || byte(1) > hi) return 0;
  for (std::size_t i = 2; i < n; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return n;
}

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
    if (form == AsciiText::Utf8 && b >= 0x80) {
      if (const std::size_t n = utf8_length(text.substr(i)); n > 0) {
        out.append(text.substr(i, n));
        i += n;
        continue;
      }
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

std::string_view whole_characters(std::string_view s, std::size_t n) {
  if (n >= s.size()) return s;
  const auto continuation = [&](std::size_t i) { return (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80; };
  // Byte n begins a character (or is a byte of none): the cut is whole.
  // Otherwise the character it belongs to begins at the nearest byte
  // before it that is no continuation byte, at most three bytes back; it
  // is left out when it is valid and runs past the cut.
  if (continuation(n)) {
    for (std::size_t j = n; j > 0 && n - j < 3;) {
      --j;
      if (continuation(j)) continue;
      if (detail::utf8_length(s.substr(j)) > n - j) return s.substr(0, j);
      break;
    }
  }
  return s.substr(0, n);
}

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
