// runtime_list_directed.cpp - list-directed ("free format") output and
// input.  Output lays out integers, real*4, real*8 values and texts the way
// gfortran's list-directed write does; input splits a record into values
// (blanks, commas and tabs as separators, r*v repeats, null values, "/" to
// end the list) and converts each one for its target, correctly rounded.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "runtime/runtime.h"
#include "runtime/runtime_internal.h"

namespace rt {
namespace detail {
namespace {

// ---------------------------------------------------------------------------
// Output
// ---------------------------------------------------------------------------
void put_list_int(std::string& out, long long v, int w) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  int len = static_cast<int>(r.ptr - buf);
  out.append(static_cast<std::size_t>(w > len ? w - len : 0), ' ');
  out.append(buf, static_cast<std::size_t>(len));
}

// A real in gfortran's list-directed form: `d` significant digits, fixed
// form right-aligned in w - ew columns followed by ew blanks when
// 0.1 <= |v| < 10^d (after rounding), else 1P exponent form in w columns
// with `ed` exponent digits.
void put_list_real(std::string& out, double v, int d, int w, int ew, int ed) {
  if (!std::isfinite(v)) {
    put_nonfinite(out, v, w);
    return;
  }
  char s[64];
  int n = 0;
  const bool neg = v < 0;  // a negative zero is written without sign
  if (neg) s[n++] = '-';
  char digits[40];
  if (v == 0) {
    s[n++] = '0';
    s[n++] = '.';
    std::memset(s + n, '0', static_cast<std::size_t>(d - 1));
    n += d - 1;
  } else {
    int e = decimal_digits(v, d, digits);
    if (e >= 0 && e <= d) {
      if (e == 0) s[n++] = '0';
      std::memcpy(s + n, digits, static_cast<std::size_t>(e));
      n += e;
      s[n++] = '.';
      std::memcpy(s + n, digits + e, static_cast<std::size_t>(d - e));
      n += d - e;
    } else {
      s[n++] = digits[0];
      s[n++] = '.';
      std::memcpy(s + n, digits + 1, static_cast<std::size_t>(d - 1));
      n += d - 1;
      s[n++] = 'E';
      int x = e - 1;
      s[n++] = x < 0 ? '-' : '+';
      if (x < 0) x = -x;
      char xd[8];
      for (int i = ed - 1; i >= 0; --i) {
        xd[i] = static_cast<char>('0' + x % 10);
        x /= 10;
      }
      std::memcpy(s + n, xd, static_cast<std::size_t>(ed));
      n += ed;
      out.append(static_cast<std::size_t>(w > n ? w - n : 0), ' ');
      out.append(s, static_cast<std::size_t>(n));
      return;
    }
  }
  const int fw = w - ew;
  out.append(static_cast<std::size_t>(fw > n ? fw - n : 0), ' ');
  out.append(s, static_cast<std::size_t>(n));
  out.append(static_cast<std::size_t>(ew), ' ');
}

constexpr int LIST_I4_WIDTH = 11, LIST_I8_WIDTH = 20;

void put_int_item(std::string& out, long long v) {
  const bool int4 = v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
  put_list_int(out, v, int4 ? LIST_I4_WIDTH : LIST_I8_WIDTH);
}
void put_real4_item(std::string& out, float v) { put_list_real(out, static_cast<double>(v), 9, 16, 4, 2); }
void put_real8_item(std::string& out, double v) { put_list_real(out, v, 17, 25, 5, 3); }

// One record of items; its texts shown as FORM shows them.
void run_list(std::string& out, std::span<const Arg> items, AsciiText form) {
  bool first = true, prev_text = false;
  // The line begins with a blank; items are separated by a blank, except
  // that texts in a row are written together.
  auto sep = [&](bool text) {
    if (first || !(text && prev_text)) out.push_back(' ');
    first = false;
    prev_text = text;
  };
  for (const Arg& a : items) {
    switch (a.kind()) {
      case Arg::Kind::Int:
        sep(false);
        put_int_item(out, a.int_value());
        break;
      case Arg::Kind::Real4:
        sep(false);
        put_real4_item(out, a.real4_value());
        break;
      case Arg::Kind::Real8:
        sep(false);
        put_real8_item(out, a.real8_value());
        break;
      case Arg::Kind::Text:
        sep(true);
        append_text(out, a.text_value(), form, false);
        break;
      case Arg::Kind::IntArray:
        for (std::size_t j = 0; j < a.size(); ++j) {
          sep(false);
          put_list_int(out, static_cast<const int*>(a.data())[j], LIST_I4_WIDTH);
        }
        break;
      case Arg::Kind::Int64Array:
        for (std::size_t j = 0; j < a.size(); ++j) {
          sep(false);
          put_list_int(out, static_cast<const std::int64_t*>(a.data())[j], LIST_I8_WIDTH);
        }
        break;
      case Arg::Kind::Real4Array:
        for (std::size_t j = 0; j < a.size(); ++j) {
          sep(false);
          put_real4_item(out, static_cast<const float*>(a.data())[j]);
        }
        break;
      case Arg::Kind::Real8Array:
        for (std::size_t j = 0; j < a.size(); ++j) {
          sep(false);
          put_real8_item(out, static_cast<const double*>(a.data())[j]);
        }
        break;
      case Arg::Kind::TextArray:
        for (std::size_t j = 0; j < a.size(); ++j) {
          sep(true);
          append_text(out, static_cast<const std::string*>(a.data())[j], form, false);
        }
        break;
    }
  }
}

std::string& list_buffer() {
  static std::string* b = new std::string;
  return *b;
}

// ---------------------------------------------------------------------------
// Input
// ---------------------------------------------------------------------------
// Supplies the records of one read: one text, or the records of a unit.
class Source {
 public:
  explicit Source(std::string_view text) : rec_(text) {}
  explicit Source(Unit* u) : unit_(u), line_(unit_line()) {}

  // Reads the next record of a unit; false at the end of the data.
  bool next_record(int& iostat) {
    if (unit_ == nullptr) return false;
    int st = get_line(*unit_, *line_);
    if (st != IOSTAT_OK) {
      iostat = st;
      return false;
    }
    rec_ = *line_;
    pos_ = 0;
    return true;
  }
  std::string_view rec_;
  std::size_t pos_ = 0;

 private:
  // The record buffer of unit reads, kept from read to read.
  static std::string* unit_line() {
    static std::string* b = new std::string;
    return b;
  }
  Unit* unit_ = nullptr;
  std::string* line_ = nullptr;
};

bool is_sep_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool ends_token(char c) { return is_sep_blank(c) || c == ',' || c == '/'; }

// One value of the input: a constant, a null value, the "/" that ends the
// list, or the end of the data.
struct Item {
  enum Kind { Value, Null, Slash, End } kind = End;
  std::string_view text;  // the constant (the content of a quoted string)
  bool quoted = false;
};

class Lexer {
 public:
  explicit Lexer(Source& src) : src_(src) {}
  int iostat = IOSTAT_OK;  // a read error or IOSTAT_END met while looking for records
  bool consumed = false;   // a value or a null value was met

  // The next item; repeated constants are handed out one by one.
  Item next() {
    if (repeat_left_ > 0) {
      --repeat_left_;
      return repeat_item_;
    }
    for (;;) {
      std::string_view r = src_.rec_;
      std::size_t& p = src_.pos_;
      while (p < r.size() && is_sep_blank(r[p])) ++p;
      if (p >= r.size()) {
        if (!src_.next_record(iostat)) return {};
        continue;
      }
      char c = r[p];
      if (c == ',') {
        ++p;
        if (!after_value_) {
          consumed = true;
          return {Item::Null, {}, false};
        }
        after_value_ = false;
        continue;
      }
      if (c == '/') {
        ++p;
        return {Item::Slash, {}, false};
      }
      after_value_ = true;
      consumed = true;
      // A repeat count "r*" in front of the constant.
      std::size_t q = p;
      while (q < r.size() && r[q] >= '0' && r[q] <= '9') ++q;
      if (q > p && q < r.size() && r[q] == '*') {
        const std::size_t start = p;
        long long count = 0;
        auto res = std::from_chars(r.data() + p, r.data() + q, count);
        p = q + 1;
        if (res.ec != std::errc() || count <= 0 || count > (1LL << 30)) {
          std::size_t e = p;
          while (e < r.size() && !ends_token(r[e])) ++e;
          return syntax_error(r.substr(start, e - start));
        }
        Item item = (p >= r.size() || ends_token(r[p])) ? Item{Item::Null, {}, false} : constant(r, p);
        if (item.kind == Item::End) return item;
        repeat_item_ = item;
        repeat_left_ = count - 1;
        return item;
      }
      return constant(r, p);
    }
  }
  bool syntax_error() const { return syntax_error_; }
  // The item that could not be read, after a syntax error.
  const std::string& syntax_error_text() const { return syntax_text_; }

 private:
  Item syntax_error(std::string_view text) {
    syntax_error_ = true;
    syntax_text_.assign(text);
    return {Item::End, {}, false};
  }

  Item constant(std::string_view r, std::size_t& p) {
    char c = r[p];
    if (c == '\'' || c == '"') {
      // A quoted text; a doubled quote stands for one quote.
      const std::size_t start = p;
      quoted_.clear();
      ++p;
      for (;;) {
        if (p >= r.size()) return syntax_error(r.substr(start));
        char t = r[p++];
        if (t == c) {
          if (p < r.size() && r[p] == c) {
            quoted_.push_back(c);
            ++p;
            continue;
          }
          break;
        }
        quoted_.push_back(t);
      }
      return {Item::Value, quoted_, true};
    }
    std::size_t b = p;
    while (p < r.size() && !ends_token(r[p])) ++p;
    return {Item::Value, r.substr(b, p - b), false};
  }

  Source& src_;
  bool after_value_ = false;
  bool syntax_error_ = false;
  std::string syntax_text_;
  long long repeat_left_ = 0;
  Item repeat_item_;
  std::string quoted_;
};

// Integer constant: optional sign and digits, nothing else.
bool convert_int(std::string_view s, int& out) {
  std::size_t i = 0;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  if (i == s.size()) return false;
  long long mag = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    mag = mag * 10 + (s[i] - '0');
    if (mag > 2147483648LL) return false;
  }
  long long v = neg ? -mag : mag;
  if (v > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(v);
  return true;
}

// How a real constant converted: a value, no real constant at all, or a
// number beyond the range of the read.
enum class RealConversion { Ok, NotANumber, BeyondRange };

// True for a NaN or an infinity written as a word: an optional sign, then
// "nan", "inf" or "infinity" in any case.
bool non_finite_word(std::string_view s) {
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) s.remove_prefix(1);
  if (s.size() != 3 && s.size() != 8) return false;
  std::string w(s);
  for (char& c : w)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return w == "nan" || w == "inf" || w == "infinity";
}

// Real constant: [sign] digits [. [digits]] | [sign] . digits, then an
// optional exponent: a letter E, D or Q (either case) with an optional
// sign, or a sign alone, and digits.  Rewritten into `buf` for from_chars.
// With RealRange::Own an overflow of the type is beyond the range and an
// underflow gives the nearest representable value (zero or subnormal);
// with RealRange::Single every number whose magnitude lies outside the
// normal single-precision numbers, zero apart, is beyond the range (also
// one that underflows to zero).
template <class T>
RealConversion convert_real(std::string_view s, T& out, RealRange range) {
  static std::string* bufp = new std::string;
  std::string& buf = *bufp;
  buf.clear();
  std::size_t i = 0;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  std::size_t digits = 0;
  bool nonzero = false;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    nonzero = nonzero || s[i] != '0';
    buf.push_back(s[i++]);
    ++digits;
  }
  if (i < s.size() && s[i] == '.') {
    buf.push_back(s[i++]);
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      nonzero = nonzero || s[i] != '0';
      buf.push_back(s[i++]);
      ++digits;
    }
  }
  if (digits == 0) return non_finite_word(s) ? RealConversion::BeyondRange : RealConversion::NotANumber;
  if (i < s.size()) {
    char c = s[i];
    if (c == 'e' || c == 'E' || c == 'd' || c == 'D' || c == 'q' || c == 'Q') ++i;
    else if (c != '+' && c != '-') return RealConversion::NotANumber;
    buf.push_back('e');
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) buf.push_back(s[i++]);
    std::size_t ed = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      buf.push_back(s[i++]);
      ++ed;
    }
    if (ed == 0 || i != s.size()) return RealConversion::NotANumber;
  }
  T v{};
  auto r = std::from_chars(buf.data(), buf.data() + buf.size(), v);
  if (r.ptr != buf.data() + buf.size()) return RealConversion::NotANumber;
  if (r.ec == std::errc::result_out_of_range) {
    // Beyond the range of the type: an overflow is an error, an
    // underflow gives the nearest representable value (zero or subnormal).
    if constexpr (std::is_same_v<T, float>) v = std::strtof(buf.c_str(), nullptr);
    else v = std::strtod(buf.c_str(), nullptr);
    if (std::isinf(v)) return RealConversion::BeyondRange;
  } else if (r.ec != std::errc()) {
    return RealConversion::NotANumber;
  }
  if (range == RealRange::Single && nonzero) {
    // The number must round to a normal single-precision number, neither to
    // an infinity nor to a subnormal number or zero: from the midpoint
    // between the smallest normal number and the subnormal below it (a tie
    // rounds up, to the even one) to below the midpoint between the largest
    // number and 2^128 (a tie rounds to 2^128, an infinity).
    constexpr double lowest = 0x1.fffffep-127, beyond = 0x1.ffffffp+127;
    const double m = std::fabs(static_cast<double>(v));
    if (!(m >= lowest && m < beyond)) return RealConversion::BeyondRange;
  }
  out = neg ? -v : v;
  return RealConversion::Ok;
}

// Gives the values of the input to the scalar targets in order, until the
// targets are satisfied, a "/" ends the list, the data end or a value
// does not convert.
ListRead read_targets(Lexer& lex, std::span<const Target> targets, RealRange range) {
  ListRead res;
  int position = 0;  // of the item in hand among the values of the read
  for (const Target& t : targets) {
    for (std::size_t j = 0; j < t.size(); ++j) {
      Item item = lex.next();
      ++position;
      if (lex.syntax_error()) {
        res.iostat = IOERR_LIST_SYNTAX;
        res.fault_position = position;
        res.fault_text = lex.syntax_error_text();
        res.fault_integer = t.kind() == Target::Kind::Int || t.kind() == Target::Kind::IntArray;
        return res;
      }
      if (item.kind == Item::End) {
        if (lex.iostat != IOSTAT_OK && lex.iostat != IOSTAT_END) res.iostat = lex.iostat;
        else if (lex.iostat == IOSTAT_END && !lex.consumed) res.iostat = IOSTAT_END;
        return res;
      }
      if (item.kind == Item::Slash) return res;
      if (item.kind == Item::Null) continue;
      RealConversion real = RealConversion::Ok;
      bool ok = true;
      switch (t.kind()) {
        case Target::Kind::Int:
        case Target::Kind::IntArray:
          ok = !item.quoted && convert_int(item.text, static_cast<int*>(t.data())[j]);
          break;
        case Target::Kind::Real4:
        case Target::Kind::Real4Array:
          real = item.quoted ? RealConversion::NotANumber
                             : convert_real(item.text, static_cast<float*>(t.data())[j], range);
          break;
        case Target::Kind::Real8:
        case Target::Kind::Real8Array:
          real = item.quoted ? RealConversion::NotANumber
                             : convert_real(item.text, static_cast<double*>(t.data())[j], range);
          break;
        case Target::Kind::Text:
          static_cast<std::string*>(t.data())->assign(item.text);
          break;
      }
      if (!ok || real != RealConversion::Ok) {
        res.iostat = IOERR_INPUT_CONVERSION;
        if (real == RealConversion::BeyondRange) res.beyond_range.assign(item.text);
        res.fault_position = position;
        res.fault_text.assign(item.text);
        res.fault_integer = !ok;
        return res;
      }
      ++res.values;
    }
  }
  return res;
}

}  // namespace
}  // namespace detail

void write_list_items(int unit, std::span<const Arg> items) {
  detail::Unit& u = detail::output_unit(unit);
  std::string& buf = detail::list_buffer();
  buf.clear();
  detail::run_list(buf, items, u.ascii_text);
  buf.push_back('\n');
  detail::name_unwritable_file(u.name);
  detail::put_text(u, buf);
}

std::string format_list_items(std::span<const Arg> items) {
  std::string out;
  detail::run_list(out, items, AsciiText::Off);
  return out;
}

ListRead read_list_targets(std::string_view text, std::span<const Target> targets, RealRange range) {
  detail::Source src(text);
  detail::Lexer lex(src);
  return detail::read_targets(lex, targets, range);
}

ListRead read_list_targets(int unit, std::span<const Target> targets, RealRange range) {
  detail::Unit* u = detail::find_unit(unit);
  ListRead failed;
  if (u == nullptr) {
    failed.iostat = IOERR_OPEN_REQUIRED;
    return failed;
  }
  if (u->access != Access::Sequential) {
    failed.iostat = IOERR_MIXED_ACCESS;
    return failed;
  }
  detail::Source src(u);
  detail::Lexer lex(src);
  if (!src.next_record(lex.iostat)) {
    failed.iostat = lex.iostat;
    return failed;
  }
  return detail::read_targets(lex, targets, range);
}

}  // namespace rt
