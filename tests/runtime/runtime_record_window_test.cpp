// runtime_record_window_test.cpp - direct-access records held in memory by
// their unit: files hold, byte for byte, what record-by-record writes would
// have left (any mix of writes, reads, rewrites, flushes and reopenings,
// small records and records larger than what a unit holds); records never
// written stay an error; partial last records; a second unit or a plain
// stream on the same file; write errors surfacing at the operation that
// writes the records out, at flush and at close, and after that; records
// kept through exit() and a program error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/runtime.h"

namespace fs = std::filesystem;

namespace {

// The file as the record format defines it, independent of how the
// runtime gets it there: record r occupies bytes (r-1)*recl .. r*recl-1, a
// write puts its values little-endian at the start of the record and zeros
// after them, the file grows to the end of the last record written and
// bytes inside the file that nobody wrote are zero.
struct FileImage {
  std::size_t recl = 0;
  std::vector<unsigned char> bytes;

  void write(int rec, const std::vector<float>& v) {
    const std::size_t at = static_cast<std::size_t>(rec - 1) * recl;
    if (bytes.size() < at + recl) bytes.resize(at + recl, 0);
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + recl),
              0);
    for (std::size_t i = 0; i < v.size(); ++i) {
      std::uint32_t w;
      std::memcpy(&w, &v[i], 4);
      for (int b = 0; b < 4; ++b)
        bytes[at + 4 * i + static_cast<std::size_t>(b)] = static_cast<unsigned char>(w >> (8 * b));
    }
  }
  // The iostat a read of n words from word `first` of record rec gives,
  // and the values it reads.
  int read(int rec, int first, int n, std::vector<float>& out) const {
    const long long start = 4LL * first, len = 4LL * n;
    if (start + len > static_cast<long long>(recl)) return rt::IOERR_RECORD_LENGTH;
    const long long rec_start = static_cast<long long>(rec - 1) * static_cast<long long>(recl);
    const long long size = static_cast<long long>(bytes.size());
    if (rec < 1 || rec_start >= size || rec_start + start + len > size) return rt::IOERR_NONEXISTENT_RECORD;
    out.assign(static_cast<std::size_t>(n), 0.f);
    for (int i = 0; i < n; ++i) {
      std::uint32_t w = 0;
      for (int b = 0; b < 4; ++b)
        w |= static_cast<std::uint32_t>(bytes[static_cast<std::size_t>(rec_start + start + 4 * i + b)]) << (8 * b);
      std::memcpy(&out[static_cast<std::size_t>(i)], &w, 4);
    }
    return rt::IOSTAT_OK;
  }
};

class RecordWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / ("tavrin_window_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    for (int u : {10, 11}) rt::close(u);
    fs::remove_all(dir_);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  std::string get(const std::string& name) const {
    std::ifstream f(path(name), std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
  // The offset of the first byte where file `name` and `bytes` differ (the
  // shorter one's size when one is the start of the other); -1 when equal.
  long long first_difference(const std::string& name, const std::vector<unsigned char>& bytes) const {
    std::ifstream f(path(name), std::ios::binary);
    char chunk[65536];
    std::size_t at = 0;
    while (f) {
      f.read(chunk, sizeof chunk);
      const std::size_t n = static_cast<std::size_t>(f.gcount());
      const std::size_t m = std::min(n, bytes.size() - std::min(at, bytes.size()));
      if (m > 0 && std::memcmp(chunk, bytes.data() + at, m) != 0) {
        for (std::size_t i = 0;; ++i)
          if (static_cast<unsigned char>(chunk[i]) != bytes[at + i]) return static_cast<long long>(at + i);
      }
      if (m < n) return static_cast<long long>(at + m);
      at += n;
    }
    return at == bytes.size() ? -1 : static_cast<long long>(at);
  }
  static rt::OpenOptions direct(int recl_bytes, rt::OpenStatus status = rt::OpenStatus::Replace,
                                rt::Action action = rt::Action::ReadWrite) {
    return {.status = status,
            .access = rt::Access::Direct,
            .form = rt::Form::Unformatted,
            .recl_bytes = recl_bytes,
            .action = action};
  }
  fs::path dir_;
};

// A long random mix of record operations on one file, checked read by read
// and, whenever the file is flushed or closed, byte by byte against the
// file image.
TEST_F(RecordWindowTest, AnyMixOfOperationsLeavesTheFileRecordByRecordWritesLeave) {
  struct Case {
    const char* what;
    int words;     // record length in words
    int max_run;   // longest run of records written or read one after the other
    int last_rec;  // records written lie in 1 .. last_rec
  } cases[] = {
      {"one-word records", 1, 2000, 150000},
      {"96-byte records", 24, 2000, 10000},
      {"records of 256 KiB, 16 to the 4 MiB a unit holds", 65536, 24, 40},
      {"records of 320 KiB, larger than a unit buffers", 81920, 3, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = path("mix.bin");
    const int recl = 4 * c.words;
    FileImage image{static_cast<std::size_t>(recl), {}};
    ASSERT_EQ(rt::open(10, file, direct(recl)), 0);
    std::mt19937 gen(12345);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    int next = 1;  // the record after the last one touched
    float value = 1.f;
    std::vector<float> got, want;
    const auto check_disk = [&](const char* when) {
      ASSERT_EQ(first_difference("mix.bin", image.bytes), -1) << when << " (size " << image.bytes.size() << ")";
    };
    for (int op = 0; op < 200; ++op) {
      const int kind = pick(0, 99);
      if (kind < 40) {
        // A run of writes, from the next record or from anywhere (also
        // beyond the end, leaving records nobody wrote).
        const int first = pick(0, 1) ? next : pick(1, c.last_rec);
        const int run = pick(1, c.max_run);
        for (int r = first; r < first + run && r <= c.last_rec; ++r) {
          std::vector<float> v(static_cast<std::size_t>(pick(0, std::min(c.words, 2048))));
          for (float& x : v) x = value++;
          ASSERT_EQ(rt::write_record(10, r, std::span<const float>(v)), 0) << "record " << r;
          image.write(r, v);
          next = r + 1;
        }
      } else if (kind < 80) {
        // A run of reads of part of a record (now and then one word too
        // many), from the next record or from anywhere.
        const int first = pick(0, 1) ? next : pick(1, c.last_rec + 2);
        const int run = pick(1, c.max_run);
        for (int r = first; r < first + run && r <= c.last_rec + 2; ++r) {
          const int from = pick(0, 1) ? pick(0, std::min(c.words, 2048) - 1) : pick(0, c.words - 1);
          const int n = pick(0, 20) == 0 ? c.words - from + 1 : pick(0, std::min(c.words - from, 64));
          const int expect = image.read(r, from, n, want);
          got.assign(static_cast<std::size_t>(n), -1.f);
          ASSERT_EQ(rt::read_record(10, r, std::span<float>(got), from), expect) << "record " << r;
          if (expect == 0) {
            ASSERT_EQ(got, want) << "record " << r << " from word " << from;
          }
          next = r + 1;
        }
      } else if (kind < 87) {
        ASSERT_EQ(rt::flush(10), 0);
        check_disk("after a flush");
      } else if (kind < 96) {
        ASSERT_EQ(rt::close(10), 0);
        check_disk("after a close");
        ASSERT_EQ(rt::open(10, file, direct(recl, rt::OpenStatus::Old)), 0);
      } else {
        // A second unit on the file sees what the first wrote, and each
        // sees the other's records at once.
        ASSERT_EQ(rt::open(11, file, direct(recl, rt::OpenStatus::Old)), 0);
        check_disk("when a second unit opens the file");
        const int r = pick(1, c.last_rec);
        std::vector<float> v = {value++};
        ASSERT_EQ(rt::write_record(10, r, std::span<const float>(v)), 0);
        image.write(r, v);
        got.assign(1, -1.f);
        ASSERT_EQ(rt::read_record(11, r, std::span<float>(got)), 0);
        EXPECT_EQ(got, v);
        v = {value++};
        ASSERT_EQ(rt::write_record(11, r, std::span<const float>(v)), 0);
        image.write(r, v);
        ASSERT_EQ(rt::read_record(10, r, std::span<float>(got)), 0);
        EXPECT_EQ(got, v);
        ASSERT_EQ(rt::close(11), 0);
      }
    }
    ASSERT_EQ(rt::close(10), 0);
    check_disk("at the end");
    fs::remove(file);
  }
}

TEST_F(RecordWindowTest, RecordsNeverWrittenAndPartialLastRecords) {
  // Records held in memory count for the end of the file; nothing beyond.
  ASSERT_EQ(rt::open(10, path("a.bin"), direct(8)), 0);
  const std::vector<float> two = {1.f, 2.f};
  for (int r = 1; r <= 3; ++r) ASSERT_EQ(rt::write_record(10, r, std::span<const float>(two)), 0);
  std::vector<float> x(2);
  EXPECT_EQ(rt::read_record(10, 3, std::span<float>(x)), 0);
  EXPECT_EQ(rt::read_record(10, 4, std::span<float>(x)), rt::IOERR_NONEXISTENT_RECORD);
  ASSERT_EQ(rt::flush(10), 0);
  EXPECT_EQ(rt::read_record(10, 4, std::span<float>(x)), rt::IOERR_NONEXISTENT_RECORD);
  // Record 6 leaves records 4 and 5 unwritten inside the file: zeros.
  ASSERT_EQ(rt::write_record(10, 6, std::span<const float>(two)), 0);
  EXPECT_EQ(rt::read_record(10, 4, std::span<float>(x)), 0);
  EXPECT_EQ(x, (std::vector<float>{0.f, 0.f}));
  EXPECT_EQ(rt::read_record(10, 7, std::span<float>(x)), rt::IOERR_NONEXISTENT_RECORD);
  ASSERT_EQ(rt::close(10), 0);
  EXPECT_EQ(fs::file_size(path("a.bin")), 48u);

  // A file of 10 bytes with records of 8: record 2 holds 2 bytes, too few
  // for a word; a write of record 1 keeps them.
  {
    std::ofstream f(path("p.bin"), std::ios::binary);
    f.write("ABCDEFGHIJ", 10);
  }
  ASSERT_EQ(rt::open(10, path("p.bin"), direct(8, rt::OpenStatus::Old)), 0);
  std::int32_t w[2] = {0, 0};
  EXPECT_EQ(rt::read_record(10, 2, std::span<std::int32_t>(w, 1)), rt::IOERR_NONEXISTENT_RECORD);
  EXPECT_EQ(rt::read_record(10, 2, std::span<std::int32_t>(w, 0)), 0);
  EXPECT_EQ(rt::read_record(10, 1, std::span<std::int32_t>(w, 2)), 0);
  EXPECT_EQ(w[1], 0x48474645);               // "EFGH"
  const std::int32_t one[1] = {0x64636261};  // "abcd"
  ASSERT_EQ(rt::write_record(10, 1, std::span<const std::int32_t>(one)), 0);
  EXPECT_EQ(rt::read_record(10, 2, std::span<std::int32_t>(w, 1)), rt::IOERR_NONEXISTENT_RECORD);
  ASSERT_EQ(rt::close(10), 0);
  EXPECT_EQ(get("p.bin"), std::string("abcd\0\0\0\0IJ", 10));
  // Writing record 2 completes it.
  ASSERT_EQ(rt::open(10, path("p.bin"), direct(8, rt::OpenStatus::Old)), 0);
  ASSERT_EQ(rt::write_record(10, 2, std::span<const std::int32_t>(one)), 0);
  ASSERT_EQ(rt::close(10), 0);
  EXPECT_EQ(get("p.bin"), std::string("abcd\0\0\0\0abcd\0\0\0\0", 16));
}

TEST_F(RecordWindowTest, OtherReadersSeeTheRecordsAfterFlushOrClose) {
  const std::vector<float> v = {1.5f};  // 00 00 c0 3f
  const std::string rec("\x00\x00\xc0\x3f\x00\x00\x00\x00", 8);
  // A plain stream after flush, and after close.
  ASSERT_EQ(rt::open(10, path("f.bin"), direct(8)), 0);
  ASSERT_EQ(rt::write_record(10, 1, std::span<const float>(v)), 0);
  ASSERT_EQ(rt::flush(10), 0);
  EXPECT_EQ(get("f.bin"), rec);
  ASSERT_EQ(rt::write_record(10, 2, std::span<const float>(v)), 0);
  ASSERT_EQ(rt::close(10), 0);
  EXPECT_EQ(get("f.bin"), rec + rec);
  // A unit opened on the file while another holds records reads them.
  ASSERT_EQ(rt::open(10, path("g.bin"), direct(8)), 0);
  ASSERT_EQ(rt::write_record(10, 1, std::span<const float>(v)), 0);
  ASSERT_EQ(rt::open(11, path("g.bin"), direct(8, rt::OpenStatus::Old, rt::Action::Read)), 0);
  std::vector<float> x(1);
  EXPECT_EQ(rt::read_record(11, 1, std::span<float>(x)), 0);
  EXPECT_EQ(x, v);
  ASSERT_EQ(rt::close(11), 0);
  ASSERT_EQ(rt::close(10), 0);
  // A file replaced through a second unit is emptied after the records
  // the first one holds went in, not before.
  ASSERT_EQ(rt::open(10, path("r.bin"), direct(8)), 0);
  ASSERT_EQ(rt::write_record(10, 1, std::span<const float>(v)), 0);
  ASSERT_EQ(rt::open(11, path("r.bin"), direct(8)), 0);
  EXPECT_EQ(rt::read_record(11, 1, std::span<float>(x)), rt::IOERR_NONEXISTENT_RECORD);
  EXPECT_EQ(rt::read_record(10, 1, std::span<float>(x)), rt::IOERR_NONEXISTENT_RECORD);
  ASSERT_EQ(rt::close(11), 0);
  ASSERT_EQ(rt::close(10), 0);
  EXPECT_EQ(fs::file_size(path("r.bin")), 0u);
  // A formatted unit on the file reads the records of a direct unit.
  ASSERT_EQ(rt::open(10, path("h.bin"), direct(4)), 0);
  const std::int32_t text[2] = {0x0a636261, 0x0a666564};  // "abc\n", "def\n"
  ASSERT_EQ(rt::write_record(10, 1, std::span<const std::int32_t>(text, 1)), 0);
  ASSERT_EQ(rt::open(11, path("h.bin"), {.status = rt::OpenStatus::Old, .action = rt::Action::Read}), 0);
  ASSERT_EQ(rt::write_record(10, 2, std::span<const std::int32_t>(text + 1, 1)), 0);
  std::string line;
  EXPECT_EQ(rt::read_line(11, line), 0);
  EXPECT_EQ(line, "abc");
  EXPECT_EQ(rt::read_line(11, line), 0);
  EXPECT_EQ(line, "def");
}

// /dev/full takes every open and refuses every write.
class RecordWriteErrorTest : public RecordWindowTest {
 protected:
  void SetUp() override {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    RecordWindowTest::SetUp();
    ::testing::internal::CaptureStderr();
    capturing_ = true;
    ASSERT_EQ(rt::open(10, "/dev/full", direct(96)), 0);
  }
  void TearDown() override {
    rt::close(10);
    if (capturing_) ::testing::internal::GetCapturedStderr();
    RecordWindowTest::TearDown();
  }
  bool capturing_ = false;
  std::vector<double> rec = std::vector<double>(12, 1.0);
  std::vector<double> x = std::vector<double>(3);
};

TEST_F(RecordWriteErrorTest, ReportedAtCloseOnStandardErrorAndAfterwards) {
  ASSERT_EQ(rt::write_record(10, 1, std::span<const double>(rec)), 0);  // held in memory
  EXPECT_EQ(rt::close(10), rt::IOERR_NO_SPACE);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("output to file /dev/full (unit 10) is incomplete"),
            std::string::npos);
  ::testing::internal::CaptureStderr();
}

TEST_F(RecordWriteErrorTest, ReportedAtFlushAndByEveryLaterOperation) {
  ASSERT_EQ(rt::write_record(10, 1, std::span<const double>(rec)), 0);
  EXPECT_EQ(rt::flush(10), rt::IOERR_NO_SPACE);
  EXPECT_EQ(rt::flush(10), rt::IOERR_NO_SPACE);
  EXPECT_EQ(rt::write_record(10, 2, std::span<const double>(rec)), rt::IOERR_NO_SPACE);
  EXPECT_EQ(rt::read_record(10, 1, std::span<double>(x)), rt::IOERR_NO_SPACE);
  EXPECT_EQ(rt::close(10), rt::IOERR_NO_SPACE);
}

TEST_F(RecordWriteErrorTest, ReportedByTheWriteOrReadThatWritesTheRecordsOut) {
  // Records written one after another fill the unit's memory; the write
  // that then has to store them fails, within the first 4 MiB.
  int first_failure = 0;
  for (int r = 1; r <= 50000 && first_failure == 0; ++r)
    if (const int ios = rt::write_record(10, r, std::span<const double>(rec)); ios != 0) {
      EXPECT_EQ(ios, rt::IOERR_NO_SPACE);
      first_failure = r;
    }
  EXPECT_GT(first_failure, 1);
  EXPECT_LE(first_failure, 4 * 1024 * 1024 / 96 + 1);
  EXPECT_EQ(rt::close(10), rt::IOERR_NO_SPACE);

  // A read of a record away from those held first stores them.
  ASSERT_EQ(rt::open(10, "/dev/full", direct(96)), 0);
  ASSERT_EQ(rt::write_record(10, 5, std::span<const double>(rec)), 0);
  EXPECT_EQ(rt::read_record(10, 1, std::span<double>(x)), rt::IOERR_NO_SPACE);
  EXPECT_EQ(rt::close(10), rt::IOERR_NO_SPACE);

  // Opening a second unit on the file stores them too; the first unit's
  // next operation reports the failure.
  ASSERT_EQ(rt::open(10, "/dev/full", direct(96)), 0);
  ASSERT_EQ(rt::write_record(10, 1, std::span<const double>(rec)), 0);
  ASSERT_EQ(rt::open(11, "/dev/full", direct(96)), 0);
  EXPECT_EQ(rt::write_record(10, 2, std::span<const double>(rec)), rt::IOERR_NO_SPACE);
  EXPECT_EQ(rt::close(10), rt::IOERR_NO_SPACE);
  // The second unit writes straight to the file: its write fails at once,
  // and so does its close.
  EXPECT_EQ(rt::write_record(11, 1, std::span<const double>(rec)), rt::IOERR_NO_SPACE);
  EXPECT_EQ(rt::close(11), rt::IOERR_NO_SPACE);
}

// The records held in memory reach the file when the program ends through
// exit() without closing its units, and on a program error.
TEST_F(RecordWindowTest, RecordsAreKeptAtExitAndOnAProgramError) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child keeps this test's folder
  const std::int32_t one[1] = {7};
  const std::string rec("\x07\x00\x00\x00", 4);
  EXPECT_EXIT(
      {
        rt::open(10, path("exit.bin"), direct(4));
        rt::write_record(10, 1, std::span<const std::int32_t>(one));
        rt::write_record(10, 2, std::span<const std::int32_t>(one));
        std::exit(3);
      },
      ::testing::ExitedWithCode(3), "");
  EXPECT_EQ(get("exit.bin"), rec + rec);
  EXPECT_DEATH(
      {
        rt::open(10, path("abort.bin"), direct(4));
        rt::write_record(10, 1, std::span<const std::int32_t>(one));
        rt::write(10, "(A)", "a line on a direct-access unit");
      },
      "direct-access unit");
  EXPECT_EQ(get("abort.bin"), rec);
}

}  // namespace
