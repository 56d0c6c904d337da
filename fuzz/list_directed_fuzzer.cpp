// list_directed_fuzzer.cpp - the list-directed ("free format") reader that
// every value line of every input file goes through, on one text and on a
// file of records, with a target list chosen by the first byte; and the
// promise of the list-directed writer that a free-form read gives back the
// real it wrote; a read in the single-precision range keeps to it.
//
// Input: byte 1 chooses the targets (bits 1-2, 3-4, 5-6: an integer, a
// real*4, a real*8 or a text; bit 7 adds an array of 5 real*8 values, bit
// 8 an array of 3 integers); the rest is the text.  Its first 12 bytes
// also give a real*8 and a real*4 for the round trip.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "runtime/runtime.h"

namespace {

struct Targets {
  int i[3] = {0, 0, 0};
  float f[3] = {0, 0, 0};
  double d[3] = {0, 0, 0};
  std::string s[3];
  std::vector<double> da = std::vector<double>(5, 0.0);
  std::vector<int> ia = std::vector<int>(3, 0);
  std::vector<rt::Target> list;
  int scalars = 0;

  explicit Targets(std::uint8_t shape) {
    for (int k = 0; k < 3; ++k) {
      switch ((shape >> (2 * k)) & 3) {
        case 0: list.emplace_back(i[k]); break;
        case 1: list.emplace_back(f[k]); break;
        case 2: list.emplace_back(d[k]); break;
        default: list.emplace_back(s[k]); break;
      }
      scalars += 1;
    }
    if (shape & 0x40) {
      list.emplace_back(da);
      scalars += 5;
    }
    if (shape & 0x80) {
      list.emplace_back(ia);
      scalars += 3;
    }
  }
};

void check(const rt::ListRead& r, const Targets& t) {
  if (r.values < 0 || r.values > t.scalars) fuzz::fail("more values counted than there are targets");
  if (r.iostat < rt::IOSTAT_END) fuzz::fail("a negative iostat other than the end of the file");
}

// A read in the single-precision range leaves every real target 0 or a
// number that rounds to a normal single (they all start at 0), and a value
// it refuses for its range is a word of the text.
void check_single_range(const rt::ListRead& r, const Targets& t, std::string_view text) {
  // 0, or a magnitude that rounds to a normal single.
  const auto in_range = [](double v) {
    const double m = std::fabs(v);
    return m == 0.0 || (m >= 0x1.fffffep-127 && m < 0x1.ffffffp+127);
  };
  for (int k = 0; k < 3; ++k) {
    if (!in_range(t.d[k]) || !in_range(t.f[k])) fuzz::fail("a real beyond single precision was read");
  }
  for (const double v : t.da) {
    if (!in_range(v)) fuzz::fail("a real of an array beyond single precision was read");
  }
  if (!r.beyond_range.empty() && (r.iostat != rt::IOERR_INPUT_CONVERSION || text.find(r.beyond_range) == std::string_view::npos))
    fuzz::fail("a value refused for its range that is not in the text");
}

// A normal or zero real written free-form and read back is the same value.
template <class T>
void round_trip(T v) {
  if (!std::isfinite(v) || (v != 0 && !std::isnormal(v))) return;
  const std::string text = rt::format_list(v);
  T back = T(1234);
  const rt::ListRead r = rt::read_list(text, back);
  if (!r.ok() || r.values != 1 || back != v) fuzz::fail("free-form real not read back: " + text);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::start(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const fuzz::Run run;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  {
    Targets t(data[0]);
    check(rt::read_list_targets(text, t.list), t);
  }
  {
    Targets t(data[0]);
    const rt::ListRead r = rt::read_list_targets(text, t.list, rt::RealRange::Single);
    check(r, t);
    check_single_range(r, t, text);
  }
  {
    // The same bytes as a file of records, read on from record to record.
    const std::string file = fuzz::write_scratch("values.txt", text);
    rt::OpenOptions old;
    old.status = rt::OpenStatus::Old;
    old.action = rt::Action::Read;
    if (rt::open(fuzz::MAIN_INPUT, file, old) != 0) fuzz::fail("cannot open the values file");
    Targets t(data[0]);
    check(rt::read_list_targets(fuzz::MAIN_INPUT, t.list), t);
    rt::close(fuzz::MAIN_INPUT);
  }
  if (text.size() >= 12) {
    double d;
    float f;
    std::memcpy(&d, text.data(), sizeof d);
    std::memcpy(&f, text.data() + 8, sizeof f);
    round_trip(d);
    round_trip(f);
  }
  return 0;
}
