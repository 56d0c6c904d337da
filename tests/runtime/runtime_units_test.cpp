// runtime_units_test.cpp - units: open statuses and their errors, reopening
// a connected unit, names, append, rewind, read_line (carriage returns,
// tabs, end of file, the columns a read keeps), inputs that are no
// regular files, files that may only be read, scratch files, links, standard output, output that
// cannot be written, program errors on writes, the ASCII form of the text
// bytes that are no printable ASCII and the UTF-8 form of data files; direct-access records: round trips, zero fill, growth, layout on
// disk and the record errors.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frame/file_size_limit.h"
#include "runtime/runtime.h"

namespace fs = std::filesystem;

namespace {

// A fresh folder per test; units used by the test are closed at its end.
class UnitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // A death test run as its own process runs this test again from the
    // start and ends without tearing down: it keeps its files in a folder
    // inside that of the test that started it, which removes both.
    const bool child = !GTEST_FLAG_GET(internal_run_death_test).empty();
    dir_ = fs::temp_directory_path() /
           ("tavrin_units_" + std::to_string(child ? ::getppid() : ::getpid()) + "_" + info->name());
    if (child) dir_ /= "child_" + std::to_string(::getpid());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    for (int u : {10, 11, 12, 101}) rt::close(u);
    fs::remove_all(dir_);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  void put(const std::string& name, const std::string& content) const {
    std::ofstream(path(name), std::ios::binary) << content;
  }
  std::string get(const std::string& name) const {
    std::ifstream f(path(name), std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
  fs::path dir_;
};

TEST_F(UnitsTest, OpenStatuses) {
  using S = rt::OpenStatus;
  put("old.txt", "first\nsecond\n");
  struct Case {
    const char* name;
    S status;
    int iostat;
    bool exists_after;
  } cases[] = {
      {"missing.txt", S::Old, rt::IOERR_FILE_NOT_FOUND, false},
      {"old.txt", S::Old, 0, true},
      {"old.txt", S::New, rt::IOERR_FILE_EXISTS, true},
      {"new.txt", S::New, 0, true},
      {"unknown.txt", S::Unknown, 0, true},
      {"replace.txt", S::Replace, 0, true},
      {"nodir/x.txt", S::Replace, rt::IOERR_FILE_NOT_FOUND, false},
      {"", S::Unknown, rt::IOERR_OPEN_FAILURE, false},
  };
  for (const auto& c : cases) {
    std::string p = *c.name ? path(c.name) : std::string();
    EXPECT_EQ(rt::open(10, p, {.status = c.status}), c.iostat) << c.name;
    EXPECT_EQ(rt::is_open(10), c.iostat == 0) << c.name;
    rt::close(10);
    EXPECT_EQ(fs::exists(p), c.exists_after) << c.name;
  }
  // A folder is no file.
  EXPECT_EQ(rt::open(10, dir_.string(), {.status = rt::OpenStatus::Old}), rt::IOERR_OPEN_FAILURE);
  EXPECT_EQ(rt::open(-3, path("x.txt")), rt::IOERR_INVALID_UNIT);
  EXPECT_EQ(rt::open(10, path("d.bin"), {.status = S::Replace, .access = rt::Access::Direct, .recl_bytes = 0}),
            rt::IOERR_RECORD_LENGTH);
  EXPECT_FALSE(rt::is_open(10));
}

// Runs `body` in a child process without the superuser's rights (which
// would ignore the file permissions under test).
#define AS_ORDINARY_USER(body)                                        \
  EXPECT_EXIT(                                                        \
      {                                                               \
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 ||      \
                                 ::setgid(65534) != 0 || ::setuid(65534) != 0)) \
          std::_Exit(2);                                              \
        body;                                                         \
        std::_Exit(::testing::Test::HasFailure() ? 1 : 0);            \
      },                                                              \
      ::testing::ExitedWithCode(0), "")

TEST_F(UnitsTest, PermissionDenied) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  put("locked.txt", "x\n");
  fs::permissions(path("locked.txt"), fs::perms::none);
  fs::create_directories(dir_ / "ro");
  fs::permissions(dir_ / "ro", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  const std::string locked = path("locked.txt"), in_ro = path("ro/new.txt");
  AS_ORDINARY_USER({
    EXPECT_EQ(rt::open(10, locked, {.status = rt::OpenStatus::Old}), rt::IOERR_ACCESS);
    EXPECT_EQ(rt::open(10, in_ro, {.status = rt::OpenStatus::New}), rt::IOERR_ACCESS);
  });
}

// A file the system lets the program read but not write, opened with the
// default action (read and write), is opened for reading.  What is written
// to it (an old output file that cannot be replaced) is lost output with
// the system's reason, formatted or in records, listed once per file:
// never a program error.  A new file in a folder that cannot be written is
// refused for the folder, not as a missing file.
TEST_F(UnitsTest, ReadOnlyFileIsOpenedForReadingAndWritesToItAreLost) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  put("input.txt", "data\n");
  put("old.lis", "old\n");
  put("old.sfd", std::string(8, '\0'));
  for (const char* name : {"input.txt", "old.lis", "old.sfd"})
    fs::permissions(path(name), fs::perms::owner_read | fs::perms::others_read);
  fs::create_directories(dir_ / "ro");
  fs::permissions(dir_ / "ro", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  const std::string input = path("input.txt"), lis = path("old.lis"), sfd = path("old.sfd"),
                    in_ro = path("ro/new.lis");
  const auto as_user = [&] {
    rt::take_write_failures();
    EXPECT_EQ(rt::open(10, input, {.status = rt::OpenStatus::Old}), 0);
    std::string line;
    EXPECT_EQ(rt::read_line(10, line), 0);
    EXPECT_EQ(line, "data");

    EXPECT_EQ(rt::open(11, lis, {.status = rt::OpenStatus::Unknown}), 0);
    rt::write(11, "(A)", "new");
    rt::write(11, "(A)", "lines");
    EXPECT_EQ(rt::close(11), rt::IOERR_WRITE);
    EXPECT_EQ(rt::open(12, sfd, {.status = rt::OpenStatus::Old, .access = rt::Access::Direct,
                                 .form = rt::Form::Unformatted, .recl_bytes = 8}),
              0);
    const std::int32_t words[2] = {1, 2};
    EXPECT_EQ(rt::write_record(12, 1, std::span<const std::int32_t>(words)), rt::IOERR_WRITE);
    EXPECT_EQ(rt::write_record(12, 1, std::span<const std::int32_t>(words)), rt::IOERR_WRITE);
    const std::vector<rt::WriteFailure> lost = rt::take_write_failures();
    ASSERT_EQ(lost.size(), 2u);
    EXPECT_EQ(lost[0].file, lis);
    EXPECT_EQ(lost[1].file, sfd);
    for (const rt::WriteFailure& f : lost) EXPECT_EQ(f.reason, "Permission denied");

    EXPECT_EQ(rt::open(11, in_ro, {.status = rt::OpenStatus::Unknown}), rt::IOERR_ACCESS);
  };
  AS_ORDINARY_USER(as_user());
  EXPECT_EQ(get("old.lis"), "old\n");
  EXPECT_EQ(get("old.sfd"), std::string(8, '\0'));
}

// An input (opened for reading only) must be a regular file: a FIFO, a
// folder or a device is refused at once, without waiting for a writer of
// the FIFO, and listed with the reason; a link to a regular file is read.
TEST_F(UnitsTest, InputThatIsNoRegularFileIsRefusedWithoutWaiting) {
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0644), 0);
  fs::create_directories(dir_ / "folder");
  put("plain.txt", "text\n");
  fs::create_symlink(path("plain.txt"), path("link.txt"));
  const bool device = fs::exists("/dev/full");
  if (device) fs::create_symlink("/dev/full", path("device"));
  struct Case {
    std::string name, reason;
  };
  std::vector<Case> cases = {{"fifo", "not a regular file but a FIFO"},
                             {"folder", "not a regular file but a folder"}};
  if (device) cases.push_back({"device", "not a regular file but a character device"});
  rt::take_refused_files();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rt::open(10, path(c.name), {.status = rt::OpenStatus::Old, .action = rt::Action::Read}),
              rt::IOERR_OPEN_FAILURE);
    EXPECT_EQ(rt::open(10, path(c.name), {.status = rt::OpenStatus::Old, .access = rt::Access::Direct,
                                          .form = rt::Form::Unformatted, .recl_bytes = 4,
                                          .action = rt::Action::Read}),
              rt::IOERR_OPEN_FAILURE);
    EXPECT_FALSE(rt::is_open(10));
    const std::vector<rt::RefusedFile> refused = rt::take_refused_files();
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_EQ(refused[0].file, path(c.name));
    EXPECT_EQ(refused[0].reason, c.reason);
  }
  ASSERT_EQ(rt::open(10, path("link.txt"), {.status = rt::OpenStatus::Old, .action = rt::Action::Read}), 0);
  std::string line;
  EXPECT_EQ(rt::read_line(10, line), 0);
  EXPECT_EQ(line, "text");
  EXPECT_TRUE(rt::take_refused_files().empty());
}

// An output must take what is written: a FIFO (which the program would
// hold open itself, its output lost, or wait on once the pipe is full), a
// socket or a device other than /dev/null and /dev/full is refused at the
// open, before anything is written, and listed as a refused output; every
// status and access, a link to it as well.  /dev/null and /dev/full are
// written to through a link; a folder fails with the system's reason.  A
// file of the program's own (a scratch name) replaces a FIFO, not a
// folder.
TEST_F(UnitsTest, OutputThatIsNoFileOrDeviceOfOutputIsRefusedWithoutWaiting) {
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0644), 0);
  fs::create_symlink(path("fifo"), path("fifo_link"));
  fs::create_directories(dir_ / "folder");
  const bool zero = fs::exists("/dev/zero");
  if (zero) fs::create_symlink("/dev/zero", path("zero"));
  struct Case {
    std::string name, reason;
  };
  std::vector<Case> cases = {{"fifo", "not a regular file but a FIFO"}, {"fifo_link", "not a regular file but a FIFO"}};
  if (zero) cases.push_back({"zero", "not a regular file but a character device"});
  rt::take_refused_files();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const rt::OpenStatus status : {rt::OpenStatus::Replace, rt::OpenStatus::Unknown, rt::OpenStatus::Old}) {
      EXPECT_EQ(rt::open(10, path(c.name), {.status = status}), rt::IOERR_OPEN_FAILURE);
      EXPECT_EQ(rt::open_failure_reason(), c.reason);
    }
    EXPECT_EQ(rt::open(10, path(c.name), {.status = rt::OpenStatus::Replace, .access = rt::Access::Direct,
                                          .form = rt::Form::Unformatted, .recl_bytes = 4}),
              rt::IOERR_OPEN_FAILURE);
    EXPECT_FALSE(rt::is_open(10));
    const std::vector<rt::RefusedFile> refused = rt::take_refused_files();
    ASSERT_EQ(refused.size(), 4u);
    for (const rt::RefusedFile& r : refused) {
      EXPECT_EQ(r.file, path(c.name));
      EXPECT_EQ(r.reason, c.reason);
      EXPECT_TRUE(r.output);
    }
  }
  EXPECT_EQ(fs::status(path("fifo")).type(), fs::file_type::fifo);  // left as it was

  EXPECT_EQ(rt::open(10, path("folder"), {.status = rt::OpenStatus::Replace}), rt::IOERR_OPEN_FAILURE);
  EXPECT_EQ(rt::open_failure_reason(), "Is a directory");
  EXPECT_EQ(rt::open(10, path("folder"), {.status = rt::OpenStatus::Replace, .own_file = true}),
            rt::IOERR_OPEN_FAILURE);
  EXPECT_EQ(rt::open_failure_reason(), "Is a directory");
  EXPECT_TRUE(fs::is_directory(path("folder")));
  EXPECT_TRUE(rt::take_refused_files().empty());

  // A scratch name holds the program's own file: the FIFO there goes.
  ASSERT_EQ(rt::open(10, path("fifo"), {.status = rt::OpenStatus::Replace, .own_file = true}), 0);
  rt::write(10, "(A)", "own");
  rt::close(10);
  EXPECT_EQ(get("fifo"), "own\n");

  for (const char* device : {"/dev/null", "/dev/full"}) {
    if (!fs::exists(device)) continue;
    SCOPED_TRACE(device);
    const std::string link = path(std::string("link_") + (device + 5));
    fs::create_symlink(device, link);
    ASSERT_EQ(rt::open(10, link, {.status = rt::OpenStatus::Replace}), 0);
    rt::write(10, "(A)", "line");
    EXPECT_EQ(rt::close(10) == 0, std::string(device) == "/dev/null");
  }
  rt::take_write_failures();
  EXPECT_TRUE(rt::take_refused_files().empty());
}

// A read keeps the columns its caller asks for.  Beyond them only the line
// end may come (a carriage return right before it included): anything else,
// a blank as well as a letter, stops the read there and is reported; the
// next read starts at the next record.  A line of 2 GiB without a line end
// (a sparse file) stops the read at once, and the read without columns
// refuses it as too long.
TEST_F(UnitsTest, ReadLineKeepsItsColumnsAndStopsAtAnythingBeyondThem) {
  put("in.txt", "abcdef\nabc \t \r\nab\tc  rest of a long line\nnext\nab\r\nabc\r\r\nxyz \r x\nabc\r\nabc\nabc\r");
  ASSERT_EQ(rt::open(10, path("in.txt"), {.status = rt::OpenStatus::Old, .action = rt::Action::Read}), 0);
  struct Case {
    const char* line;
    bool beyond;
  };
  const Case cases[] = {{"abc", true}, {"abc", true},  {"ab c", true},  {"nex", true}, {"ab", false},
                        {"abc", true}, {"xyz", true},  {"abc", false}, {"abc", false}, {"abc", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string line;
    bool beyond = !c.beyond;
    EXPECT_EQ(rt::read_line(10, line, c.line == std::string("ab c") ? 4 : 3, beyond), 0);
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(beyond, c.beyond);
  }
  std::string line;
  bool beyond = false;
  EXPECT_EQ(rt::read_line(10, line, 3, beyond), rt::IOSTAT_END);
  // After a rewind the first record is read from its start.
  EXPECT_EQ(rt::rewind(10), 0);
  EXPECT_EQ(rt::read_line(10, line, 3, beyond), 0);
  EXPECT_EQ(rt::rewind(10), 0);
  EXPECT_EQ(rt::read_line(10, line), 0);
  EXPECT_EQ(line, "abcdef");

  put("endless.txt", "");
  ASSERT_EQ(::truncate(path("endless.txt").c_str(), 1LL << 31), 0);
  ASSERT_EQ(rt::open(11, path("endless.txt"), {.status = rt::OpenStatus::Old, .action = rt::Action::Read}), 0);
  EXPECT_EQ(rt::read_line(11, line, 1000, beyond), 0);
  EXPECT_EQ(line, std::string(1000, '\0'));
  EXPECT_TRUE(beyond);
  ASSERT_EQ(rt::open(11, path("endless.txt"), {.status = rt::OpenStatus::Old, .action = rt::Action::Read}), 0);
  EXPECT_EQ(rt::read_line(11, line), rt::IOERR_RECORD_TOO_LONG);
  EXPECT_EQ(line.size(), rt::MAX_RECORD_COLUMNS);
}

// The bytes this process has read from files so far (the kernel's count).
long long bytes_read() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long long value = -1;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return -1;
}

// A line far longer than the columns read stops the read at the first
// character beyond them, whatever the line holds: the read takes no more of
// the file than one buffer of the stream, not the 16 MiB of the line.
TEST_F(UnitsTest, LongLineOfAnyCharactersIsReadNoFurtherThanItsColumns) {
  if (bytes_read() < 0) GTEST_SKIP() << "no count of the bytes read";
  constexpr std::size_t kLine = std::size_t{16} << 20;
  for (const char c : {' ', '\t', '\0', 'A'}) {
    SCOPED_TRACE(static_cast<int>(c));
    put("long.txt", std::string(kLine, c) + "\nEND\n");
    ASSERT_EQ(rt::open(12, path("long.txt"), {.status = rt::OpenStatus::Old, .action = rt::Action::Read}), 0);
    const long long before = bytes_read();
    std::string line;
    bool beyond = false;
    EXPECT_EQ(rt::read_line(12, line, 1000, beyond), 0);
    EXPECT_TRUE(beyond);
    EXPECT_EQ(line.size(), 1000u);
    EXPECT_LT(bytes_read() - before, 1LL << 20);
    rt::close(12);
  }
}

TEST_F(UnitsTest, ExistingFileIsKeptByUnknownEmptiedByReplace) {
  put("u.txt", "one\ntwo\nthree\n");
  ASSERT_EQ(rt::open(10, path("u.txt")), 0);
  std::string line;
  EXPECT_EQ(rt::read_line(10, line), 0);
  EXPECT_EQ(line, "one");
  // A write makes its line the last of the file.
  rt::write(10, "(A)", "TWO");
  rt::close(10);
  EXPECT_EQ(get("u.txt"), "one\nTWO\n");

  ASSERT_EQ(rt::open(10, path("u.txt")), 0);
  rt::write(10, "(A)", "new");
  rt::close(10);
  EXPECT_EQ(get("u.txt"), "new\n");

  put("r.txt", "old content\n");
  ASSERT_EQ(rt::open(10, path("r.txt"), {.status = rt::OpenStatus::Replace}), 0);
  EXPECT_EQ(fs::file_size(path("r.txt")), 0u);
  rt::close(10);
}

TEST_F(UnitsTest, AppendPosition) {
  put("a.txt", "line 1\n");
  ASSERT_EQ(rt::open(10, path("a.txt"), {.status = rt::OpenStatus::Old, .position = rt::Position::Append}), 0);
  rt::write(10, "(A,I2)", "line", 2);
  rt::close(10);
  EXPECT_EQ(get("a.txt"), "line 1\nline 2\n");
}

TEST_F(UnitsTest, ReopenClosesTheOldConnection) {
  ASSERT_EQ(rt::open(101, path("first.log"), {.status = rt::OpenStatus::Replace}), 0);
  rt::write(101, "(A)", "to first");
  ASSERT_EQ(rt::open(101, path("second.log"), {.status = rt::OpenStatus::Replace}), 0);
  // The first file is complete (closed, flushed) and kept.
  EXPECT_EQ(get("first.log"), "to first\n");
  rt::write(101, "(A)", "to second");
  EXPECT_EQ(rt::file_name(101), path("second.log"));
  rt::close(101);
  EXPECT_EQ(get("second.log"), "to second\n");
  EXPECT_FALSE(rt::is_open(101));
  EXPECT_EQ(rt::close(101), 0);  // closing a closed unit does nothing
}

TEST_F(UnitsTest, NamesBackslashesAndTrailingBlanks) {
  fs::create_directories(dir_ / "sub");
  // "\" is taken as "/", trailing blanks of a character*n name are dropped.
  std::string name = dir_.string() + "\\sub\\f.txt" + std::string(20, ' ');
  ASSERT_EQ(rt::open(10, name, {.status = rt::OpenStatus::New}), 0);
  EXPECT_TRUE(fs::exists(dir_ / "sub" / "f.txt"));
  EXPECT_EQ(rt::file_name(10), dir_.string() + "/sub/f.txt");
  EXPECT_EQ(rt::full_file_name(10), fs::canonical(dir_ / "sub" / "f.txt").string());
  rt::close(10);
  EXPECT_EQ(rt::file_name(10), "");

  // A relative name gets its absolute full name.
  fs::path cwd = fs::current_path();
  fs::current_path(dir_);
  ASSERT_EQ(rt::open(11, "rel.txt", {.status = rt::OpenStatus::New}), 0);
  EXPECT_EQ(rt::file_name(11), "rel.txt");
  EXPECT_EQ(rt::full_file_name(11), fs::canonical(dir_ / "rel.txt").string());
  rt::close(11);
  fs::current_path(cwd);
}

TEST_F(UnitsTest, ReadLineDropsCarriageReturnsAndTabs) {
  put("in.txt", "a\tb\r\n\r\n  x y  \nlast without end\r");
  ASSERT_EQ(rt::open(10, path("in.txt"), {.status = rt::OpenStatus::Old, .action = rt::Action::Read}), 0);
  std::string line;
  const char* expected[] = {"a b", "", "  x y  ", "last without end"};
  for (const char* e : expected) {
    EXPECT_EQ(rt::read_line(10, line), 0);
    EXPECT_EQ(line, e);
  }
  EXPECT_EQ(rt::read_line(10, line), rt::IOSTAT_END);
  EXPECT_EQ(rt::read_line(10, line), rt::IOSTAT_END);
  // Rewind starts again at the first line.
  EXPECT_EQ(rt::rewind(10), 0);
  EXPECT_EQ(rt::read_line(10, line), 0);
  EXPECT_EQ(line, "a b");
  EXPECT_EQ(rt::read_line(55, line), rt::IOERR_OPEN_REQUIRED);
  EXPECT_EQ(rt::rewind(55), rt::IOERR_OPEN_REQUIRED);
}

// A UTF-8 byte-order mark belongs to the head of the file only: it goes
// from the first record (also after a rewind and for list-directed reads),
// while the same bytes later in the file are text like any other.
TEST_F(UnitsTest, ByteOrderMarkAtTheHeadOfAFileIsSkipped) {
  const std::string bom = "\xEF\xBB\xBF";
  put("in.txt", bom + "CROSS SECTION DATA\r\n" + bom + "second\n");
  ASSERT_EQ(rt::open(10, path("in.txt"), {.status = rt::OpenStatus::Old, .action = rt::Action::Read}), 0);
  std::string line;
  EXPECT_EQ(rt::read_line(10, line), 0);
  EXPECT_EQ(line, "CROSS SECTION DATA");
  EXPECT_EQ(rt::read_line(10, line), 0);
  EXPECT_EQ(line, bom + "second");
  EXPECT_EQ(rt::rewind(10), 0);
  EXPECT_EQ(rt::read_line(10, line), 0);
  EXPECT_EQ(line, "CROSS SECTION DATA");

  put("values.txt", bom + "12 2.5\n");
  ASSERT_EQ(rt::open(11, path("values.txt"), {.status = rt::OpenStatus::Old, .action = rt::Action::Read}), 0);
  int n = 0;
  double x = 0.0;
  EXPECT_TRUE(rt::read_list(11, n, x).ok());
  EXPECT_EQ(n, 12);
  EXPECT_EQ(x, 2.5);

  // A mark alone on the first line leaves an empty record.
  put("only.txt", bom + "\nEND\n");
  ASSERT_EQ(rt::open(12, path("only.txt"), {.status = rt::OpenStatus::Old, .action = rt::Action::Read}), 0);
  EXPECT_EQ(rt::read_line(12, line), 0);
  EXPECT_EQ(line, "");
}

TEST_F(UnitsTest, WriteRewindAndReadBack) {
  ASSERT_EQ(rt::open(10, path("w.txt"), {.status = rt::OpenStatus::New}), 0);
  rt::write(10, "(I3)", std::vector<int>{1, 2, 3});
  rt::write_list(10, "x", 2.5);
  rt::rewind(10);
  std::string line;
  for (const char* e : {"  1", "  2", "  3", " x   2.5000000000000000     "}) {
    EXPECT_EQ(rt::read_line(10, line), 0);
    EXPECT_EQ(line, e);
  }
  EXPECT_EQ(rt::read_line(10, line), rt::IOSTAT_END);
}

TEST_F(UnitsTest, FlushMakesLinesVisible) {
  ASSERT_EQ(rt::open(10, path("f.txt"), {.status = rt::OpenStatus::Replace}), 0);
  rt::write(10, "(5X,A,I8)", "Count:", 42);
  rt::flush(10);
  EXPECT_EQ(get("f.txt"), "     Count:      42\n");
}

// A prompt written without advancing is visible at once and the next write
// continues its line.
TEST_F(UnitsTest, WriteWithoutAdvancingKeepsTheLineOpen) {
  ASSERT_EQ(rt::open(10, path("p.txt"), {.status = rt::OpenStatus::Replace}), 0);
  rt::write_no_advance(10, "(A)", "  Give name (default: x.inp) : ");
  EXPECT_EQ(get("p.txt"), "  Give name (default: x.inp) : ");
  rt::write(10, "(A)", "answer");
  rt::flush(10);
  EXPECT_EQ(get("p.txt"), "  Give name (default: x.inp) : answer\n");
}

// A unit that people or the manager program read shows the bytes of its
// texts that are no printable ASCII in ASCII: the control bytes but the
// tab (0 to 8, 10 to 31), DEL (127) and 128 to 255.  A listing shows such
// a byte as "<XX>" in a text at its own length (A, list-directed) and as
// one "?" in a field of fixed width (A4), so that the field keeps its
// width; a manager file shows it as one "?" everywhere; a unit without the
// option writes every byte as it is.  A data file of the UTF-8 form shows
// a control byte or DEL as one "?" everywhere, and so a byte above 127 that
// stands alone, which is no UTF-8 character.  Every byte value, with the
// tab, the blank and 33 to 126 written as they are; the program's own texts
// (the quoted text of the edit list) and the numbers stay as they are.
TEST_F(UnitsTest, TextBytesThatAreNoPrintableAsciiAreShownInAscii) {
  struct Form {
    rt::AsciiText form;
    const char* file;
  };
  const Form forms[] = {{rt::AsciiText::Off, "off.txt"},
                        {rt::AsciiText::Visible, "listing.txt"},
                        {rt::AsciiText::StandIn, "manager.txt"},
                        {rt::AsciiText::Utf8, "data.txt"}};
  for (const Form& f : forms) {
    SCOPED_TRACE(f.file);
    ASSERT_EQ(rt::open(10, path(f.file), {.status = rt::OpenStatus::Replace, .ascii_text = f.form}), 0);
    std::string expected;
    for (int b = 0; b < 256; ++b) {
      const std::string c(1, static_cast<char>(b));
      const bool raw = b == 9 || (b >= 32 && b <= 126);
      const char* hex = "0123456789ABCDEF";
      const std::string visible = std::string("<") + hex[b / 16] + hex[b % 16] + ">";
      const std::string own = raw || f.form == rt::AsciiText::Off ? c
                              : f.form == rt::AsciiText::Visible  ? visible
                                                                  : "?";
      const std::string field = raw || f.form == rt::AsciiText::Off ? c : "?";
      rt::write(10, "(A,'|',A4,'|',A2,I4)", "x" + c + "y", "a" + c, "bc" + c, b);
      rt::write_list(10, b, "z" + c);
      expected += "x" + own + "y|  a" + field + "|bc" + std::string(b < 10 ? 3 : b < 100 ? 2 : 1, ' ') +
                  std::to_string(b) + "\n";
      expected += std::string(b < 10 ? 11 : b < 100 ? 10 : 9, ' ') + std::to_string(b) + " z" + own + "\n";
    }
    rt::close(10);
    EXPECT_EQ(get(f.file), expected);
  }
}

// A byte to show is found wherever it stands in a text of any length
// (texts are tested eight bytes at a time: whole words, then the last
// eight bytes, and shorter texts in pieces), next to the printable bytes
// at the ends of the range (the blank and "~") and the tab; the tab, the
// blank and "~" themselves are written as they are.
TEST_F(UnitsTest, AByteToShowIsFoundWhereverItStands) {
  ASSERT_EQ(rt::open(10, path("listing.txt"), {.status = rt::OpenStatus::Replace, .ascii_text = rt::AsciiText::Visible}),
            0);
  const unsigned char shown[] = {0x00, 0x08, 0x0A, 0x1F, 0x7F, 0x80, 0xA0, 0xFF};
  const unsigned char kept[] = {0x09, 0x20, 0x7E};
  std::string expected;
  const auto lines = [&](unsigned char b, const std::string& as) {
    for (const char around : {' ', '~', '\t'}) {
      for (std::size_t n = 1; n <= 20; ++n) {
        for (std::size_t at = 0; at < n; ++at) {
          std::string text(n, around);
          text[at] = static_cast<char>(b);
          rt::write(10, "(A)", text);
          expected += std::string(at, around) + as + std::string(n - at - 1, around) + "\n";
        }
      }
    }
  };
  const char* hex = "0123456789ABCDEF";
  for (const unsigned char b : shown) lines(b, std::string("<") + hex[b / 16] + hex[b % 16] + ">");
  for (const unsigned char b : kept) lines(b, std::string(1, static_cast<char>(b)));
  rt::close(10);
  EXPECT_EQ(get("listing.txt"), expected);
}

// A data file of the UTF-8 form keeps every valid UTF-8 character as it
// is and shows each control byte, DEL and each byte that belongs to no
// valid character as one "?" (the bytes of a valid character: RFC 3629,
// table 3-7 of the Unicode standard), so that it decodes as UTF-8 and no
// line is split; a field of fixed width that would end inside a character
// ends before it, filled with blanks, and keeps its width in bytes.  A cut
// inside bytes that form no character is not moved.
TEST_F(UnitsTest, DataFilesKeepUtf8CharactersAndTheirLines) {
  struct Case {
    const char* what;
    std::string text;
    int width;  // the field Aw; 0: A, the text at its own length
    std::string shown;
  };
  const Case cases[] = {
      {"printable ASCII and the tab", "a ~\tz", 0, "a ~\tz"},
      {"NUL, 01, 08, LF, CR, 1F", std::string("a\0\x01\x08\n\r\x1f", 7) + "b", 0, "a??????b"},
      {"DEL", "a\x7f", 0, "a?"},
      {"two bytes: e acute, U+0080, U+07FF", "\xc3\xa9\xc2\x80\xdf\xbf", 0, "\xc3\xa9\xc2\x80\xdf\xbf"},
      {"three bytes: euro, U+0800, U+D7FF, U+E000, U+FFFF", "\xe2\x82\xac\xe0\xa0\x80\xed\x9f\xbf\xee\x80\x80\xef\xbf\xbf",
       0, "\xe2\x82\xac\xe0\xa0\x80\xed\x9f\xbf\xee\x80\x80\xef\xbf\xbf"},
      {"four bytes: U+1F600, U+10000, U+10FFFF", "\xf0\x9f\x98\x80\xf0\x90\x80\x80\xf4\x8f\xbf\xbf", 0,
       "\xf0\x9f\x98\x80\xf0\x90\x80\x80\xf4\x8f\xbf\xbf"},
      {"Latin-1 e acute", "caf\xe9", 0, "caf?"},
      {"continuation bytes alone", "\x80x\xbf", 0, "?x?"},
      {"overlong forms", "\xc0\x80\xc1\xbf\xe0\x9f\xbf\xf0\x8f\xbf\xbf", 0, "???????????"},
      {"a surrogate", "\xed\xa0\x80", 0, "???"},
      {"above U+10FFFF", "\xf4\x90\x80\x80\xf5\x80\x80\x80", 0, "????????"},
      {"F8 to FF", "\xf8\xfc\xfe\xff", 0, "????"},
      {"characters cut short", "\xc3x\xe2\x82x\xf0\x9f\x98", 0, "?x??x???"},
      {"a character after a byte of none", "\xe9\xc3\xa9", 0, "?\xc3\xa9"},
      // Fields: "ab" + e acute (2 bytes) + "c".
      {"2 bytes: cut before", "ab\xc3\xa9" "c", 2, "ab"},
      {"2 bytes: cut inside", "ab\xc3\xa9" "c", 3, "ab "},
      {"2 bytes: cut after", "ab\xc3\xa9" "c", 4, "ab\xc3\xa9"},
      {"2 bytes: the whole text, right-aligned", "ab\xc3\xa9" "c", 7, "  ab\xc3\xa9" "c"},
      {"2 bytes: a field inside the first character", "\xc3\xa9", 1, " "},
      // "a" + euro (3 bytes) + "b".
      {"3 bytes: cut before", "a\xe2\x82\xac" "b", 1, "a"},
      {"3 bytes: cut after its first byte", "a\xe2\x82\xac" "b", 2, "a "},
      {"3 bytes: cut after its second byte", "a\xe2\x82\xac" "b", 3, "a  "},
      {"3 bytes: cut after", "a\xe2\x82\xac" "b", 4, "a\xe2\x82\xac"},
      // "a" + U+1F600 (4 bytes) + "b".
      {"4 bytes: cut before", "a\xf0\x9f\x98\x80" "b", 1, "a"},
      {"4 bytes: cut after its first byte", "a\xf0\x9f\x98\x80" "b", 2, "a "},
      {"4 bytes: cut after its third byte", "a\xf0\x9f\x98\x80" "b", 4, "a   "},
      {"4 bytes: cut after", "a\xf0\x9f\x98\x80" "b", 5, "a\xf0\x9f\x98\x80"},
      // Cuts inside bytes that are no character stay where they are.
      {"a cut inside a character cut short", "a\xe2\x82x", 2, "a?"},
      {"a cut between continuation bytes alone", "a\x80\x80" "b", 2, "a?"},
      {"a cut inside an overlong form", "a\xe0\x80\x80", 3, "a??"},
      {"a cut after a character, before a stray byte", "a\xc3\xa9\xa9", 3, "a\xc3\xa9"},
  };
  ASSERT_EQ(rt::open(10, path("data.txt"), {.status = rt::OpenStatus::Replace, .ascii_text = rt::AsciiText::Utf8}), 0);
  std::string expected;
  for (const Case& c : cases) {
    // The field between bars, so that its width shows.
    rt::write(10, c.width > 0 ? "('|',A" + std::to_string(c.width) + ",'|',I3)" : "('|',A,'|',I3)", c.text, 7);
    expected += "|" + c.shown + "|  7\n";
  }
  // A list-directed line (the plot file's texts) shows its texts alike.
  rt::write_list(10, "Tendon\rwire \xc3\x98", 2);
  expected += " Tendon?wire \xc3\x98           2\n";
  rt::close(10);
  const std::string written = get("data.txt");
  EXPECT_EQ(written, expected);
  // Case by case, for the failure's message.
  std::istringstream lines(written);
  std::string line;
  for (const Case& c : cases) {
    ASSERT_TRUE(std::getline(lines, line)) << c.what;
    EXPECT_EQ(line, "|" + c.shown + "|  7") << c.what;
  }
}

TEST_F(UnitsTest, ScratchFileAndDeleteOnClose) {
  ASSERT_EQ(rt::open(10, "", {.status = rt::OpenStatus::Scratch}), 0);
  std::string name = rt::full_file_name(10);
  EXPECT_TRUE(fs::exists(name));
  rt::write(10, "(A)", "temporary");
  rt::rewind(10);
  std::string line;
  EXPECT_EQ(rt::read_line(10, line), 0);
  EXPECT_EQ(line, "temporary");
  rt::close(10);
  EXPECT_FALSE(fs::exists(name));

  ASSERT_EQ(rt::open(10, path("gone.txt"), {.status = rt::OpenStatus::New}), 0);
  rt::close(10, /*delete_file=*/true);
  EXPECT_FALSE(fs::exists(path("gone.txt")));
}

TEST_F(UnitsTest, CloseAllFlushesAndClosesEveryUnit) {
  ASSERT_EQ(rt::open(10, path("a.txt"), {.status = rt::OpenStatus::New}), 0);
  ASSERT_EQ(rt::open(11, path("b.txt"), {.status = rt::OpenStatus::New}), 0);
  rt::write(10, "(A)", "a");
  rt::write(11, "(A)", "b");
  rt::close_all();
  EXPECT_FALSE(rt::is_open(10));
  EXPECT_FALSE(rt::is_open(11));
  EXPECT_EQ(get("a.txt"), "a\n");
  EXPECT_EQ(get("b.txt"), "b\n");
  // The standard units stay connected.
  EXPECT_TRUE(rt::is_open(rt::STDOUT_UNIT));
  EXPECT_TRUE(rt::is_open(rt::STDIN_UNIT));
  EXPECT_TRUE(rt::is_open(rt::STDERR_UNIT));
}

TEST_F(UnitsTest, StandardOutputGoesThroughTheWriter) {
  ::testing::internal::CaptureStdout();
  rt::write(rt::STDOUT_UNIT, "(1X,A,E12.6)", "x =", 1.5);
  rt::write_list(rt::STDOUT_UNIT, "n", 3);
  rt::flush(rt::STDOUT_UNIT);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), " x =0.150000E+01\n n           3\n");
  ::testing::internal::CaptureStderr();
  rt::write(rt::STDERR_UNIT, "(A)", "warning");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "warning\n");
}

TEST_F(UnitsTest, StandardUnitOpenedOnAFileAndBack) {
  ASSERT_EQ(rt::open(rt::STDOUT_UNIT, path("out.txt"), {.status = rt::OpenStatus::Replace}), 0);
  rt::write(rt::STDOUT_UNIT, "(A)", "to the file");
  rt::close(rt::STDOUT_UNIT);
  EXPECT_EQ(get("out.txt"), "to the file\n");
  // Closed, the unit is standard output again; a failed open leaves it so.
  EXPECT_EQ(rt::open(rt::STDOUT_UNIT, path("missing.txt"), {.status = rt::OpenStatus::Old}),
            rt::IOERR_FILE_NOT_FOUND);
  ::testing::internal::CaptureStdout();
  rt::write(rt::STDOUT_UNIT, "(A)", "to stdout");
  rt::flush(rt::STDOUT_UNIT);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "to stdout\n");
}

TEST_F(UnitsTest, SecondUnitOnTheSameFileSeesWhatWasWritten) {
  ASSERT_EQ(rt::open(10, path("shared.txt"), {.status = rt::OpenStatus::Replace}), 0);
  rt::write(10, "(A)", "written on 10");
  ASSERT_EQ(rt::open(11, path("shared.txt"), {.status = rt::OpenStatus::Old, .action = rt::Action::Read}), 0);
  std::string line;
  EXPECT_EQ(rt::read_line(11, line), 0);
  EXPECT_EQ(line, "written on 10");
}

// The report names the file by the name the program gave it, and the file
// reached when a link at that name leads elsewhere.
TEST_F(UnitsTest, FullDiskIsReported) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  ::testing::internal::CaptureStderr();
  ASSERT_EQ(rt::open(10, "/dev/full"), 0);
  rt::write(10, "(A)", "a line that cannot be stored");
  EXPECT_EQ(rt::close(10), rt::IOERR_NO_SPACE);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find(
                "output to file /dev/full (unit 10) is incomplete: No space left on device"),
            std::string::npos);

  fs::create_symlink("/dev/full", path("run.log"));
  ::testing::internal::CaptureStderr();
  ASSERT_EQ(rt::open(16, path("run.log")), 0);
  rt::write(16, "(A)", "a line that cannot be stored");
  EXPECT_EQ(rt::close(16), rt::IOERR_NO_SPACE);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("output to file " + path("run.log") + " (unit 16, written to /dev/full) is incomplete"),
            std::string::npos)
      << err;
}

// Output that cannot be written, part-way through a file (a limit on the
// size of the files the process writes) and from its start (a device that
// takes no data): no abort; each unit keeps its first failure, drops its
// later output and is listed once with its name and the reason, also after
// it is closed, until the list is taken.
TEST_F(UnitsTest, LostOutputIsKeptDroppedAndListedOnce) {
  rt::take_write_failures();  // what earlier tests left
  ::testing::internal::CaptureStderr();
  {
    const test_support::FileSizeLimit limit(1000);
    ASSERT_EQ(rt::open(10, path("cut.txt"), {.status = rt::OpenStatus::Replace}), 0);
    ASSERT_EQ(rt::open(11, path("whole.txt"), {.status = rt::OpenStatus::Replace}), 0);
    for (int i = 0; i < 30; ++i) rt::write(10, "(A)", std::string(99, 'x'));  // 3000 bytes
    rt::write(11, "(A)", "fits");
    EXPECT_EQ(rt::write_error(10), 0);  // still in memory
    EXPECT_EQ(rt::flush_all(), rt::IOERR_WRITE);
    EXPECT_EQ(rt::write_error(10), EFBIG);
    EXPECT_EQ(rt::write_error(11), 0);
    rt::write(10, "(A)", "dropped");
    EXPECT_EQ(rt::flush(10), rt::IOERR_WRITE);
    EXPECT_EQ(rt::close(10), rt::IOERR_WRITE);
    EXPECT_EQ(rt::close(11), 0);
  }
  std::string first_1000;  // the ten lines that fit
  for (int i = 0; i < 10; ++i) first_1000 += std::string(99, 'x') + "\n";
  EXPECT_EQ(get("cut.txt"), first_1000);
  EXPECT_EQ(get("whole.txt"), "fits\n");
  if (fs::exists("/dev/full")) {
    ASSERT_EQ(rt::open(10, "/dev/full"), 0);
    rt::write(10, "(A)", "a line that cannot be stored");
    EXPECT_EQ(rt::close(10), rt::IOERR_NO_SPACE);
    ASSERT_EQ(rt::open(12, "/dev/full", {.status = rt::OpenStatus::Old, .access = rt::Access::Direct,
                                         .form = rt::Form::Unformatted, .recl_bytes = 8}), 0);
    const double one[1] = {1.0};
    EXPECT_EQ(rt::write_record(12, 1, std::span<const double>(one)), 0);  // held in memory
    EXPECT_EQ(rt::close(12), rt::IOERR_NO_SPACE);
  }
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("output to file " + path("cut.txt") + " (unit 10"), std::string::npos) << err;
  EXPECT_NE(err.find(") is incomplete: File too large"),
            std::string::npos)
      << err;

  const std::vector<rt::WriteFailure> lost = rt::take_write_failures();
  ASSERT_EQ(lost.size(), fs::exists("/dev/full") ? 3u : 1u);
  EXPECT_EQ(lost[0].unit, 10);
  EXPECT_EQ(lost[0].file, path("cut.txt"));
  EXPECT_EQ(lost[0].error, EFBIG);
  EXPECT_EQ(lost[0].reason, "File too large");
  if (lost.size() == 3) {
    EXPECT_EQ(lost[1].unit, 10);
    EXPECT_EQ(lost[1].file, "/dev/full");
    EXPECT_EQ(lost[1].reason, "No space left on device");
    EXPECT_EQ(lost[2].unit, 12);
    EXPECT_EQ(lost[2].error, ENOSPC);
  }
  EXPECT_TRUE(rt::take_write_failures().empty());
}

// A name that is a link.  A file of the program's own opened under it
// replaces the link, and the file the link led to is neither written nor
// deleted; an ordinary file opened through a link is written through it,
// and a close with delete removes the link alone.  Two units on one file,
// one of them through a link, still share it.
TEST_F(UnitsTest, LinksAreReplacedByOwnFilesAndNeverDeletedThrough) {
  const std::string data = "the user's data\n";
  put("user.txt", data);
  const rt::OpenOptions own_text{.status = rt::OpenStatus::Replace, .own_file = true};
  const rt::OpenOptions own_records{.status = rt::OpenStatus::Replace, .access = rt::Access::Direct,
                                    .form = rt::Form::Unformatted, .recl_bytes = 8, .own_file = true};
  const double one[1] = {1.0};
  for (const bool hard : {false, true}) {
    for (const rt::OpenOptions& o : {own_text, own_records}) {
      SCOPED_TRACE(std::string(hard ? "hard" : "symbolic") + " link, " +
                   (o.access == rt::Access::Direct ? "records" : "lines"));
      if (hard)
        fs::create_hard_link(path("user.txt"), path("scratch.dat"));
      else
        fs::create_symlink("user.txt", path("scratch.dat"));
      ASSERT_EQ(rt::open(10, path("scratch.dat"), o), 0);
      EXPECT_FALSE(fs::is_symlink(path("scratch.dat")));
      EXPECT_EQ(fs::hard_link_count(path("scratch.dat")), 1u);
      if (o.access == rt::Access::Direct)
        EXPECT_EQ(rt::write_record(10, 1, std::span<const double>(one)), 0);
      else
        rt::write(10, "(A)", "scratch lines");
      EXPECT_EQ(rt::close(10, /*delete_file=*/true), 0);
      EXPECT_FALSE(fs::exists(fs::symlink_status(path("scratch.dat"))));
      EXPECT_EQ(get("user.txt"), data);
    }
  }

  fs::create_symlink("user.txt", path("out.txt"));
  ASSERT_EQ(rt::open(10, path("out.txt"), {.status = rt::OpenStatus::Replace}), 0);
  rt::write(10, "(A)", "through the link");
  EXPECT_EQ(rt::close(10, /*delete_file=*/true), 0);
  EXPECT_FALSE(fs::exists(fs::symlink_status(path("out.txt"))));
  EXPECT_EQ(get("user.txt"), "through the link\n");

  const rt::OpenOptions records{.status = rt::OpenStatus::Replace, .access = rt::Access::Direct,
                                .form = rt::Form::Unformatted, .recl_bytes = 8};
  ASSERT_EQ(rt::open(10, path("data.bin"), records), 0);
  EXPECT_EQ(rt::write_record(10, 1, std::span<const double>(one)), 0);
  fs::create_symlink("data.bin", path("alias.bin"));
  ASSERT_EQ(rt::open(11, path("alias.bin"), {.status = rt::OpenStatus::Old, .access = rt::Access::Direct,
                                             .form = rt::Form::Unformatted, .recl_bytes = 8}), 0);
  double x[1] = {0.0};
  EXPECT_EQ(rt::read_record(11, 1, std::span<double>(x)), 0);
  EXPECT_EQ(x[0], 1.0);
  const double two[1] = {2.0};
  EXPECT_EQ(rt::write_record(11, 2, std::span<const double>(two)), 0);
  EXPECT_EQ(rt::read_record(10, 2, std::span<double>(x)), 0);
  EXPECT_EQ(x[0], 2.0);
}

using UnitsDeathTest = UnitsTest;

TEST_F(UnitsDeathTest, WritesThatAreProgramErrorsAbort) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(rt::write(12, "(A)", "lost line"), "write to unit 12, which is not open");
  EXPECT_DEATH(rt::write_list(12, 1), "write to unit 12, which is not open");
  EXPECT_FALSE(fs::exists("fort.12"));
  put("ro.txt", "x\n");
  ASSERT_EQ(rt::open(11, path("ro.txt"), {.status = rt::OpenStatus::Old, .action = rt::Action::Read}), 0);
  EXPECT_DEATH(rt::write(11, "(A)", "y"), "open for reading only");
  ASSERT_EQ(rt::open(12, path("d.bin"), {.status = rt::OpenStatus::Replace, .access = rt::Access::Direct,
                                         .form = rt::Form::Unformatted, .recl_bytes = 8}), 0);
  EXPECT_DEATH(rt::write(12, "(A)", "y"), "direct-access unit");
}

// ---------------------------------------------------------------------------
// Direct-access records
// ---------------------------------------------------------------------------
class RecordsTest : public UnitsTest {
 protected:
  void open_direct(int unit, const std::string& name, int recl_words,
                   rt::OpenStatus status = rt::OpenStatus::Replace) {
    ASSERT_EQ(rt::open(unit, path(name), {.status = status, .access = rt::Access::Direct,
                                          .form = rt::Form::Unformatted, .recl_bytes = recl_words * 4}),
              0);
  }
};

TEST_F(RecordsTest, RoundTripOfFloatsIntsAndDoubles) {
  open_direct(10, "r.bin", 4);
  EXPECT_EQ(rt::record_length_bytes(10), 16);
  const std::vector<float> f = {1.5f, -2.25f, 3.0e-38f, 1.0e38f};
  const std::vector<std::int32_t> i = {7, -1, 2147483647};
  const std::vector<double> d = {0.1, -1e300};
  EXPECT_EQ(rt::write_record(10, 1, std::span<const std::int32_t>(i)), 0);
  EXPECT_EQ(rt::write_record(10, 2, std::span<const float>(f)), 0);
  EXPECT_EQ(rt::write_record(10, 3, std::span<const double>(d)), 0);
  std::vector<float> f2(4);
  std::vector<std::int32_t> i2(4);
  std::vector<double> d2(2);
  EXPECT_EQ(rt::read_record(10, 2, std::span<float>(f2)), 0);
  EXPECT_EQ(rt::read_record(10, 1, std::span<std::int32_t>(i2)), 0);
  EXPECT_EQ(rt::read_record(10, 3, std::span<double>(d2)), 0);
  EXPECT_EQ(f2, f);
  EXPECT_EQ(i2, (std::vector<std::int32_t>{7, -1, 2147483647, 0}));  // the rest is zero-filled
  EXPECT_EQ(d2, d);
  // A read from a word inside the record.
  std::vector<float> tail(2);
  EXPECT_EQ(rt::read_record(10, 2, std::span<float>(tail), 2), 0);
  EXPECT_EQ(tail, (std::vector<float>{3.0e-38f, 1.0e38f}));
  rt::close(10);

  // The file is the records one after another, little-endian, no markers.
  std::string bytes = get("r.bin");
  ASSERT_EQ(bytes.size(), 48u);
  const unsigned char expect_rec1[16] = {7, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f, 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(bytes.data(), expect_rec1, 16), 0);
  const unsigned char one_and_half[4] = {0x00, 0x00, 0xc0, 0x3f};  // 1.5f
  EXPECT_EQ(std::memcmp(bytes.data() + 16, one_and_half, 4), 0);
}

TEST_F(RecordsTest, HeaderRecordThenReopenWithItsLength) {
  // The way files keeping their record length in record 1 are read: open
  // with one word, read word 1, reopen with that length.
  open_direct(10, "ts.bin", 3);
  std::vector<std::byte> header(8);
  const std::int32_t words[2] = {3, 2};
  std::memcpy(header.data(), words, 8);
  EXPECT_EQ(rt::write_record_bytes(10, 1, header), 0);
  EXPECT_EQ(rt::write_record(10, 2, std::span<const float>(std::vector<float>{0.f, 1.f, 2.f})), 0);
  rt::close(10);
  open_direct(10, "ts.bin", 1, rt::OpenStatus::Old);
  std::int32_t l = 0;
  EXPECT_EQ(rt::read_record(10, 1, std::span<std::int32_t>(&l, 1)), 0);
  EXPECT_EQ(l, 3);
  open_direct(10, "ts.bin", l, rt::OpenStatus::Old);  // reopening closes the first connection
  std::vector<float> t(3);
  EXPECT_EQ(rt::read_record(10, 2, std::span<float>(t)), 0);
  EXPECT_EQ(t, (std::vector<float>{0.f, 1.f, 2.f}));
}

TEST_F(RecordsTest, FileGrowsWithZeroRecords) {
  open_direct(10, "g.bin", 2);
  EXPECT_EQ(rt::file_size_bytes(10), 0);
  const std::vector<float> x = {9.f};
  EXPECT_EQ(rt::write_record(10, 5, std::span<const float>(x)), 0);
  // The size counts the records still in memory as well.
  EXPECT_EQ(rt::file_size_bytes(10), 40);
  EXPECT_EQ(rt::flush(10), 0);
  EXPECT_EQ(fs::file_size(path("g.bin")), 40u);
  EXPECT_EQ(rt::file_size_bytes(55), -1);
  for (int rec = 1; rec <= 4; ++rec) {
    std::vector<float> y(2, -1.f);
    EXPECT_EQ(rt::read_record(10, rec, std::span<float>(y)), 0);
    EXPECT_EQ(y, (std::vector<float>{0.f, 0.f})) << rec;
  }
  std::vector<float> y(2);
  EXPECT_EQ(rt::read_record(10, 5, std::span<float>(y)), 0);
  EXPECT_EQ(y, (std::vector<float>{9.f, 0.f}));
}

TEST_F(RecordsTest, RecordErrors) {
  open_direct(10, "e.bin", 2);
  const std::vector<float> three = {1.f, 2.f, 3.f};
  const std::vector<float> two = {1.f, 2.f};
  const std::vector<double> two_d = {1.0, 2.0};
  EXPECT_EQ(rt::write_record(10, 1, std::span<const float>(two)), 0);
  std::vector<float> buf(3);
  std::vector<double> dbuf(2);
  struct Case {
    const char* what;
    int got;
    int expected;
  } cases[] = {
      {"write more words than the record", rt::write_record(10, 2, std::span<const float>(three)),
       rt::IOERR_RECORD_LENGTH},
      {"write doubles beyond the record", rt::write_record(10, 2, std::span<const double>(two_d)),
       rt::IOERR_RECORD_LENGTH},
      {"write record 0", rt::write_record(10, 0, std::span<const float>(two)), rt::IOERR_NONEXISTENT_RECORD},
      {"read more words than the record", rt::read_record(10, 1, std::span<float>(buf)), rt::IOERR_RECORD_LENGTH},
      {"read past the record from a word", rt::read_record(10, 1, std::span<float>(buf.data(), 2), 1),
       rt::IOERR_RECORD_LENGTH},
      {"read doubles beyond the record", rt::read_record(10, 1, std::span<double>(dbuf)), rt::IOERR_RECORD_LENGTH},
      {"read beyond the end of the file", rt::read_record(10, 2, std::span<float>(buf.data(), 1)),
       rt::IOERR_NONEXISTENT_RECORD},
      {"read record 0", rt::read_record(10, 0, std::span<float>(buf.data(), 1)), rt::IOERR_NONEXISTENT_RECORD},
      {"read record -1", rt::read_record(10, -1, std::span<float>(buf.data(), 1)), rt::IOERR_NONEXISTENT_RECORD},
      {"record read on an unopened unit", rt::read_record(99, 1, std::span<float>(buf.data(), 1)),
       rt::IOERR_OPEN_REQUIRED},
      {"record write on an unopened unit", rt::write_record(99, 1, std::span<const float>(two)),
       rt::IOERR_OPEN_REQUIRED},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;

  ASSERT_EQ(rt::open(11, path("seq.txt"), {.status = rt::OpenStatus::Replace}), 0);
  EXPECT_EQ(rt::read_record(11, 1, std::span<float>(buf.data(), 1)), rt::IOERR_MIXED_ACCESS);
  EXPECT_EQ(rt::write_record(11, 1, std::span<const float>(two)), rt::IOERR_MIXED_ACCESS);
  EXPECT_EQ(rt::record_length_bytes(11), 0);
  std::string line;
  EXPECT_EQ(rt::read_line(10, line), rt::IOERR_MIXED_ACCESS);
}

TEST_F(RecordsTest, ReadOnlyDirectFile) {
  open_direct(10, "ro.bin", 1);
  const std::vector<std::int32_t> one = {5};
  EXPECT_EQ(rt::write_record(10, 1, std::span<const std::int32_t>(one)), 0);
  rt::close(10);
  ASSERT_EQ(rt::open(10, path("ro.bin"), {.status = rt::OpenStatus::Old, .access = rt::Access::Direct,
                                          .form = rt::Form::Unformatted, .recl_bytes = 4,
                                          .action = rt::Action::Read}),
            0);
  std::int32_t v = 0;
  EXPECT_EQ(rt::read_record(10, 1, std::span<std::int32_t>(&v, 1)), 0);
  EXPECT_EQ(v, 5);
  EXPECT_EQ(rt::write_record(10, 1, std::span<const std::int32_t>(one)), rt::IOERR_WRITE);
}

}  // namespace
