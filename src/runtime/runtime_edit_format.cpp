// runtime_edit_format.cpp - edit-list (FORMAT) output: the parser of edit
// lists such as "(5X,A,I8)" or "10(5X,E12.6,2X)", a cache of parsed lists,
// the interpreter that walks a list over the items (groups, repeat counts,
// slashes, reversion) and the editing of one value by Iw.m, Aw, Fw.d and
// Ew.d, with the digits correctly rounded from the exact binary value.
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/runtime.h"
#include "runtime/runtime_internal.h"

namespace rt {
namespace detail {

int decimal_digits(double v, int d, char* digits) {
  char buf[96];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, d - 1);
  // "d.ddde+XX" (or "de+XX" when d is 1)
  const char* p = buf;
  digits[0] = *p++;
  if (d > 1) {
    ++p;  // the point
    std::memcpy(digits + 1, p, static_cast<std::size_t>(d - 1));
    p += d - 1;
  }
  ++p;  // 'e'
  int exp = 0;
  std::from_chars(*p == '+' ? p + 1 : p, r.ptr, exp);
  return exp + 1;
}

void put_nonfinite(std::string& out, double v, int w) {
  count_unwritable();
  if (w < 3) {
    out.append(static_cast<std::size_t>(w), '*');
    return;
  }
  if (std::isnan(v)) {
    out.append(static_cast<std::size_t>(w - 3), ' ');
    out.append("NaN");
    return;
  }
  const bool neg = v < 0;
  if (neg && w == 3) {
    out.append(3, '*');
    return;
  }
  std::string_view word = w - (neg ? 1 : 0) >= 8 ? "Infinity" : "Inf";
  const int len = static_cast<int>(word.size()) + (neg ? 1 : 0);
  out.append(static_cast<std::size_t>(w - len), ' ');
  if (neg) out.push_back('-');
  out.append(word);
}

namespace {

// ---------------------------------------------------------------------------
// Parsed edit lists
// ---------------------------------------------------------------------------
enum class Op : std::uint8_t { Text, Skip, Slash, Int, Alpha, Fixed, Exp, Begin, End };

struct Node {
  Op op;
  bool implicit = false;  // a group made of a repeated descriptor ("3I5")
  int w = 0;              // width; Text: offset of the text; Skip: count
  int d = -1;             // Fixed/Exp: digits; Int: minimum digits (-1 none); Text: length
  int rep = 1;            // Begin: repeat count
  int link = 0;           // Begin: index of its End; End: index of its Begin
};

struct Format {
  std::vector<Node> nodes;
  std::string texts;
  int reversion = 0;  // where the list starts again when items remain
  bool has_data = false;
  bool reversion_has_data = false;  // a data descriptor follows the reversion point
};

class Parser {
 public:
  explicit Parser(std::string_view src) : src_(src) {}

  Format parse() {
    std::size_t begin = 0, end = src_.size();
    while (begin < end && is_blank(src_[begin])) ++begin;
    while (end > begin && is_blank(src_[end - 1])) --end;
    if (begin < end && src_[begin] == '(' && matching_paren(begin) == end - 1) {
      ++begin;
      --end;
    }
    pos_ = begin;
    end_ = end;
    parse_list(0);
    if (pos_ != end_) fail("unexpected text");
    for (std::size_t i = static_cast<std::size_t>(f_.reversion); i < f_.nodes.size(); ++i) {
      Op op = f_.nodes[i].op;
      if (op == Op::Int || op == Op::Alpha || op == Op::Fixed || op == Op::Exp) f_.reversion_has_data = true;
    }
    return std::move(f_);
  }

 private:
  static bool is_blank(char c) { return c == ' ' || c == '\t'; }

  [[noreturn]] void fail(const char* why) const {
    program_error(std::string("edit list \"") + std::string(src_) + "\" does not parse (" + why + " at position " +
                  std::to_string(pos_ + 1) + ")");
  }

  std::size_t matching_paren(std::size_t open) const {
    int depth = 0;
    char quote = 0;
    for (std::size_t i = open; i < src_.size(); ++i) {
      char c = src_[i];
      if (quote) {
        if (c == quote) quote = 0;  // a doubled quote reopens at once
        continue;
      }
      if (c == '\'' || c == '"') quote = c;
      else if (c == '(') ++depth;
      else if (c == ')' && --depth == 0) return i;
    }
    return std::string_view::npos;
  }

  void skip_blanks() {
    while (pos_ < end_ && is_blank(src_[pos_])) ++pos_;
  }

  bool digit_here() {
    skip_blanks();
    return pos_ < end_ && src_[pos_] >= '0' && src_[pos_] <= '9';
  }

  int number() {
    if (!digit_here()) fail("number expected");
    long v = 0;
    while (pos_ < end_ && ((src_[pos_] >= '0' && src_[pos_] <= '9') || is_blank(src_[pos_]))) {
      if (!is_blank(src_[pos_])) {
        v = v * 10 + (src_[pos_] - '0');
        if (v > 100000) fail("number too large");
      }
      ++pos_;
    }
    return static_cast<int>(v);
  }

  void add(Node n) { f_.nodes.push_back(n); }

  // Adds a data descriptor, wrapped in an implicit group when repeated.
  void add_data(Node n, int rep) {
    f_.has_data = true;
    if (rep == 1) {
      add(n);
      return;
    }
    int b = static_cast<int>(f_.nodes.size());
    add({Op::Begin, true, 0, 0, rep, b + 2});
    add(n);
    add({Op::End, true, 0, 0, 1, b});
  }

  void parse_list(int depth) {
    for (;;) {
      skip_blanks();
      while (pos_ < end_ && (src_[pos_] == ',' || is_blank(src_[pos_]))) ++pos_;
      if (pos_ >= end_ || src_[pos_] == ')') return;
      int rep = -1;
      if (digit_here()) rep = number();
      skip_blanks();
      if (pos_ >= end_) fail("descriptor expected");
      char c = src_[pos_];
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      if (rep == 0) fail("repeat count 0");
      switch (c) {
        case '(': {
          int b = static_cast<int>(f_.nodes.size());
          if (depth == 0) f_.reversion = b;
          add({Op::Begin, false, 0, 0, rep < 0 ? 1 : rep, 0});
          ++pos_;
          parse_list(depth + 1);
          skip_blanks();
          if (pos_ >= end_ || src_[pos_] != ')') fail("missing )");
          ++pos_;
          int e = static_cast<int>(f_.nodes.size());
          add({Op::End, false, 0, 0, 1, b});
          f_.nodes[static_cast<std::size_t>(b)].link = e;
          break;
        }
        case '\'':
        case '"': {
          if (rep > 0) fail("repeat count before a text");
          char q = c;
          ++pos_;
          int off = static_cast<int>(f_.texts.size());
          for (;;) {
            if (pos_ >= end_) fail("unterminated text");
            char t = src_[pos_++];
            if (t == q) {
              if (pos_ < end_ && src_[pos_] == q) {
                f_.texts.push_back(q);
                ++pos_;
                continue;
              }
              break;
            }
            f_.texts.push_back(t);
          }
          add({Op::Text, false, off, static_cast<int>(f_.texts.size()) - off, 1, 0});
          break;
        }
        case 'X':
          ++pos_;
          add({Op::Skip, false, rep < 0 ? 1 : rep, 0, 1, 0});
          break;
        case '/':
          ++pos_;
          for (int i = 0; i < (rep < 0 ? 1 : rep); ++i) add({Op::Slash, false, 0, 0, 1, 0});
          break;
        case 'I': {
          ++pos_;
          int w = number();
          int m = -1;
          skip_blanks();
          if (pos_ < end_ && src_[pos_] == '.') {
            ++pos_;
            m = number();
            if (w > 0 && m > w) fail("Iw.m with m > w");
          }
          add_data({Op::Int, false, w, m, 1, 0}, rep < 0 ? 1 : rep);
          break;
        }
        case 'A': {
          ++pos_;
          int w = digit_here() ? number() : -1;
          if (w == 0) fail("A0");
          add_data({Op::Alpha, false, w, 0, 1, 0}, rep < 0 ? 1 : rep);
          break;
        }
        case 'F':
        case 'E': {
          ++pos_;
          int w = number();
          skip_blanks();
          if (pos_ >= end_ || src_[pos_] != '.') fail("'.' expected");
          ++pos_;
          int d = number();
          if (d > 50) fail("too many digits");
          if (c == 'E' && (w == 0 || d == 0)) fail("Ew.d needs w > 0 and d > 0");
          add_data({c == 'E' ? Op::Exp : Op::Fixed, false, w, d, 1, 0}, rep < 0 ? 1 : rep);
          break;
        }
        default:
          fail("unknown descriptor");
      }
    }
  }

  std::string_view src_;
  std::size_t pos_ = 0, end_ = 0;
  Format f_;
};

// Parsed edit lists by their text: a layout's list is parsed once.
struct FormatCache {
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::unique_ptr<Format>, Hash, std::equal_to<>> map;
  // The last list used, by address: most writes repeat the one before.
  const char* last_ptr = nullptr;
  const std::string* last_key = nullptr;
  const Format* last = nullptr;
};

FormatCache& cache() {
  static FormatCache* c = new FormatCache;
  return *c;
}

const Format& parsed(std::string_view fmt) {
  FormatCache& c = cache();
  // Same address: the text is compared too, since a buffer may have been
  // refilled with another list.
  if (c.last != nullptr && fmt.data() == c.last_ptr && fmt == *c.last_key) return *c.last;
  auto it = c.map.find(fmt);
  if (it == c.map.end()) {
    auto f = std::make_unique<Format>(Parser(fmt).parse());
    it = c.map.emplace(std::string(fmt), std::move(f)).first;
  }
  c.last_ptr = fmt.data();
  c.last_key = &it->first;
  c.last = it->second.get();
  return *c.last;
}

// ---------------------------------------------------------------------------
// Editing of one value
// ---------------------------------------------------------------------------
// A number too large for its field.
void put_stars(std::string& out, int w) {
  count_unwritable();
  out.append(static_cast<std::size_t>(w), '*');
}

void put_int(std::string& out, long long v, int w, int m) {
  char buf[32];
  unsigned long long mag = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  auto r = std::to_chars(buf, buf + sizeof buf, mag);
  int nd = static_cast<int>(r.ptr - buf);
  if (m == 0 && v == 0) nd = 0;  // Iw.0 writes a zero as blanks
  int digits = m > nd ? m : nd;
  int len = digits + (v < 0 ? 1 : 0);
  if (w == 0) w = len > 0 ? len : 1;
  if (len > w) {
    put_stars(out, w);
    return;
  }
  out.append(static_cast<std::size_t>(w - len), ' ');
  if (v < 0) out.push_back('-');
  out.append(static_cast<std::size_t>(digits - nd), '0');
  out.append(buf, static_cast<std::size_t>(nd));
}

// A text at its own length (w < 0, the descriptor A) or in a field of w
// columns, cut to its first w bytes or right-aligned; its bytes that are
// no printable ASCII shown as FORM shows them.  In the UTF-8 form a cut
// that would end inside a character ends before it, and blanks fill the
// field to its width.
void put_alpha(std::string& out, std::string_view s, int w, AsciiText form) {
  if (w < 0) {
    append_text(out, s, form, false);
  } else if (static_cast<int>(s.size()) >= w) {
    const std::size_t width = static_cast<std::size_t>(w);
    const std::string_view cut = form == AsciiText::Utf8 ? whole_characters(s, width) : s.substr(0, width);
    append_text(out, cut, form, true);
    out.append(width - cut.size(), ' ');
  } else {
    out.append(static_cast<std::size_t>(w) - s.size(), ' ');
    append_text(out, s, form, true);
  }
}

void put_fixed(std::string& out, double v, int w, int d) {
  if (!std::isfinite(v)) {
    put_nonfinite(out, v, w == 0 ? (std::isnan(v) ? 3 : (v < 0 ? 4 : 3)) : w);
    return;
  }
  char buf[420];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed, d);
  if (r.ec != std::errc()) {
    put_stars(out, w);
    return;
  }
  std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
  // A zero value has no sign; a small negative value that rounds to zero
  // keeps its minus sign, as gfortran writes it.
  const bool neg = v < 0;
  // A zero integer part is optional when digits follow the point; F0.d
  // (minimal width) leaves it out.
  const bool zero_int = d > 0 && s[0] == '0' && s[1] == '.';
  std::string_view body = zero_int ? s.substr(1) : s;  // without the optional 0
  int len = static_cast<int>(body.size()) + (d == 0 ? 1 : 0) + (neg ? 1 : 0);
  bool lead_zero = zero_int;
  if (w == 0) {
    w = len;
    lead_zero = false;
  } else if (len > w) {
    put_stars(out, w);
    return;
  } else if (len == w) {
    lead_zero = false;
  }
  if (lead_zero) ++len;
  out.append(static_cast<std::size_t>(w - len), ' ');
  if (neg) out.push_back('-');
  if (lead_zero) out.push_back('0');
  out.append(body);
  if (d == 0) out.push_back('.');
}

void put_exp(std::string& out, double v, int w, int d) {
  if (!std::isfinite(v)) {
    put_nonfinite(out, v, w);
    return;
  }
  char digits[64];
  int e = 0;
  if (v == 0) {
    std::memset(digits, '0', static_cast<std::size_t>(d));
  } else {
    e = decimal_digits(v, d, digits);
  }
  const bool neg = v < 0;
  char expo[8];
  int ne;
  int ae = e < 0 ? -e : e;
  if (ae <= 99) {
    expo[0] = 'E';
    expo[1] = e < 0 ? '-' : '+';
    expo[2] = static_cast<char>('0' + ae / 10);
    expo[3] = static_cast<char>('0' + ae % 10);
    ne = 4;
  } else if (ae <= 999) {
    expo[0] = e < 0 ? '-' : '+';
    expo[1] = static_cast<char>('0' + ae / 100);
    expo[2] = static_cast<char>('0' + ae / 10 % 10);
    expo[3] = static_cast<char>('0' + ae % 10);
    ne = 4;
  } else {
    put_stars(out, w);
    return;
  }
  int len = (neg ? 1 : 0) + 1 + d + ne;
  if (len > w) {
    put_stars(out, w);
    return;
  }
  bool lead_zero = len < w;
  if (lead_zero) ++len;
  out.append(static_cast<std::size_t>(w - len), ' ');
  if (neg) out.push_back('-');
  if (lead_zero) out.push_back('0');
  out.push_back('.');
  out.append(digits, static_cast<std::size_t>(d));
  out.append(expo, static_cast<std::size_t>(ne));
}

// ---------------------------------------------------------------------------
// The interpreter
// ---------------------------------------------------------------------------
// Walks the items, array elements one by one.
class ItemCursor {
 public:
  explicit ItemCursor(std::span<const Arg> items) : items_(items) { settle(); }
  bool done() const { return i_ >= items_.size(); }
  const Arg& arg() const { return items_[i_]; }
  std::size_t element() const { return j_; }
  void next() {
    const Arg& a = items_[i_];
    if (is_array(a.kind()) && ++j_ < a.size()) return;
    ++i_;
    j_ = 0;
    settle();
  }

 private:
  static bool is_array(Arg::Kind k) {
    return k == Arg::Kind::IntArray || k == Arg::Kind::Int64Array || k == Arg::Kind::Real4Array ||
           k == Arg::Kind::Real8Array || k == Arg::Kind::TextArray;
  }
  void settle() {  // skip empty arrays
    while (i_ < items_.size() && is_array(items_[i_].kind()) && items_[i_].size() == 0) ++i_;
  }
  std::span<const Arg> items_;
  std::size_t i_ = 0, j_ = 0;
};

const char* kind_name(Arg::Kind k) {
  switch (k) {
    case Arg::Kind::Int:
    case Arg::Kind::IntArray:
    case Arg::Kind::Int64Array:
      return "an integer";
    case Arg::Kind::Real4:
    case Arg::Kind::Real4Array:
      return "a real*4";
    case Arg::Kind::Real8:
    case Arg::Kind::Real8Array:
      return "a real*8";
    default:
      return "a text";
  }
}

[[noreturn]] void mismatch(std::string_view fmt, char desc, Arg::Kind k) {
  program_error(std::string("edit list \"") + std::string(fmt) + "\": " + desc + " descriptor given " + kind_name(k) +
                " item");
}

void edit_item(std::string& out, std::string_view fmt, const Node& n, const Arg& a, std::size_t j, AsciiText form) {
  const Arg::Kind k = a.kind();
  switch (n.op) {
    case Op::Int: {
      long long v;
      if (k == Arg::Kind::Int) v = a.int_value();
      else if (k == Arg::Kind::IntArray) v = static_cast<const int*>(a.data())[j];
      else if (k == Arg::Kind::Int64Array) v = static_cast<const std::int64_t*>(a.data())[j];
      else mismatch(fmt, 'I', k);
      put_int(out, v, n.w, n.d);
      return;
    }
    case Op::Alpha: {
      std::string_view s;
      if (k == Arg::Kind::Text) s = a.text_value();
      else if (k == Arg::Kind::TextArray) s = static_cast<const std::string*>(a.data())[j];
      else mismatch(fmt, 'A', k);
      put_alpha(out, s, n.w, form);
      return;
    }
    default: {
      double v;
      if (k == Arg::Kind::Real8) v = a.real8_value();
      else if (k == Arg::Kind::Real4) v = static_cast<double>(a.real4_value());
      else if (k == Arg::Kind::Real8Array) v = static_cast<const double*>(a.data())[j];
      else if (k == Arg::Kind::Real4Array) v = static_cast<double>(static_cast<const float*>(a.data())[j]);
      else mismatch(fmt, n.op == Op::Exp ? 'E' : 'F', k);
      if (n.op == Op::Exp) put_exp(out, v, n.w, n.d);
      else put_fixed(out, v, n.w, n.d);
      return;
    }
  }
}

// Appends the lines of one write to `out`, separated by '\n' (no final
// line end), its text items shown as FORM shows them.
void run_format(std::string& out, std::string_view fmt, std::span<const Arg> items,
                AsciiText form) {
  const Format& f = parsed(fmt);
  ItemCursor cur(items);
  struct Level {
    int begin;
    int left;
  };
  Level stack[64];
  int depth = 0;
  const int n = static_cast<int>(f.nodes.size());
  int pc = 0;
  // nX moves the position: its blanks are written only when something
  // follows on the same line, so a line never ends in the blanks of an X.
  int pending = 0;
  auto flush_pending = [&] {
    out.append(static_cast<std::size_t>(pending), ' ');
    pending = 0;
  };
  for (;;) {
    if (pc >= n) {
      if (cur.done()) return;
      if (!f.reversion_has_data) program_error("edit list \"" + std::string(fmt) + "\" has no data descriptor for its items");
      out.push_back('\n');
      pending = 0;
      pc = f.reversion;
      depth = 0;
      continue;
    }
    const Node& node = f.nodes[static_cast<std::size_t>(pc)];
    switch (node.op) {
      case Op::Text:
        flush_pending();
        out.append(f.texts, static_cast<std::size_t>(node.w), static_cast<std::size_t>(node.d));
        break;
      case Op::Skip:
        pending += node.w;
        break;
      case Op::Slash:
        out.push_back('\n');
        pending = 0;
        break;
      case Op::Begin:
        if (depth == 64) program_error("edit list \"" + std::string(fmt) + "\" nests too deeply");
        stack[depth++] = {pc, node.rep};
        break;
      case Op::End: {
        Level& l = stack[depth - 1];
        if (--l.left > 0) {
          pc = l.begin;
        } else {
          --depth;
        }
        break;
      }
      default:
        if (cur.done()) return;
        flush_pending();
        edit_item(out, fmt, node, cur.arg(), cur.element(), form);
        cur.next();
        break;
    }
    ++pc;
  }
}

std::string& line_buffer() {
  static std::string* b = new std::string;
  return *b;
}

}  // namespace
}  // namespace detail

void write_items(int unit, std::string_view fmt, std::span<const Arg> items) {
  detail::Unit& u = detail::output_unit(unit);
  std::string& buf = detail::line_buffer();
  buf.clear();
  detail::run_format(buf, fmt, items, u.ascii_text);
  buf.push_back('\n');
  detail::name_unwritable_file(u.name);
  detail::put_text(u, buf);
}

void write_items_no_advance(int unit, std::string_view fmt, std::span<const Arg> items) {
  detail::Unit& u = detail::output_unit(unit);
  std::string& buf = detail::line_buffer();
  buf.clear();
  detail::run_format(buf, fmt, items, u.ascii_text);
  detail::name_unwritable_file(u.name);
  detail::put_text(u, buf);
  detail::flush_stream(u);
}

std::string format_items(std::string_view fmt, std::span<const Arg> items) {
  std::string out;
  detail::run_format(out, fmt, items, AsciiText::Off);
  return out;
}

}  // namespace rt
