// Tests of the start-up file library: file names, backups, opening by status
// and form words, the I/O error texts and the end of the run.
#include "frame/file_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "runtime/runtime.h"
#include "scratch_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kUnit = 33;

TEST(Concat3, PartsTrimmedJoinedAndCut) {
  struct Case {
    std::string a, b, c;
    std::size_t size;
    std::string expected;
  };
  const Case cases[] = {
      {"   ", "DATA", ".inp", 8, "DATA.inp"},
      {"   ", "DATA", ".inp", 6, "DATA.i"},
      {"", "DATA  ", ".inp", 12, "DATA.inp    "},
      {std::string("ab\0\0", 4), "cd  ", std::string(" \0", 2), 6, "abcd  "},  // NULs count as blanks
      {"dir/", "name", ".ext", 4, "dir/"},
      {"x", "", "y", 0, ""},
  };
  for (const Case& c : cases) {
    std::string target(c.size, '#');
    CONCAT3(c.a, c.b, c.c, target);
    EXPECT_EQ(target, c.expected);
  }
  EXPECT_EQ(TRIMMED_LENGTH(std::string("ab  \0 \0", 7)), 2);
  EXPECT_EQ(TRIMMED_LENGTH(std::string("\0ab", 3)), 3);
  EXPECT_EQ(TRIMMED_LENGTH("    "), 0);
  EXPECT_EQ(TRIMMED_LENGTH(""), 0);
}

TEST(IoErrorText, TableLinesAndCodesWithoutEntry) {
  struct Case {
    int code;
    std::size_t size;
    std::string expected;
  };
  const Case cases[] = {
      {29, 72, "    29:FILE NOT FOUND"},
      {21, 72, "    21:DUPLICATE FILE SPECIFICATIONS"},
      {27, 72, "    27:TOO MANY RECORDS IN I/O STATEMEMT"},
      {48, 72, "    48:INVALID ARGUMENT TO RUN-TIME LIBRARY"},
      {602, 72, "   602:FILE NOT FOUND"},
      {616, 72, "   616:INVALID NUMBER IN INPUT"},
      {29, 10, "    29:FIL"},
      {58, 90, "OPERATING SYSTEM MESSAGE NO.:     58"},
      {65, 90, "OPERATING SYSTEM MESSAGE NO.:     65"},
      {-1, 90, "OPERATING SYSTEM MESSAGE NO.:     -1"},
      {0, 36, "OPERATING SYSTEM MESSAGE NO.:      0"},
      {58, 35, "OPERATING SYSTEM MESSAGE NO.:"},  // too short for the code: the text alone
      {58, 30, "OPERATING SYSTEM MESSAGE NO.:"},
      {58, 10, "OPERATING "},
      {1234567, 40, "OPERATING SYSTEM MESSAGE NO.: ******"},
  };
  for (const Case& c : cases) {
    std::string text(c.size, '#');
    IO_ERROR_TEXT(c.code, text);
    EXPECT_EQ(text, rt::fit(c.expected, c.size)) << c.code;
  }
}

class OpenFile : public ::testing::Test {
 protected:
  void TearDown() override { rt::close(kUnit); }
  std::string prefix() const { return dir.path() + "/"; }
  ScratchFolder dir;
};

// A new message log: an existing log becomes the backup (an older backup is
// removed first), and the new log starts empty.
TEST_F(OpenFile, PrintFileMovesAnExistingFileToItsBackup) {
  struct Case {
    bool log_exists;
    bool backup_exists;
    const char* status;
  };
  for (const Case& c : {Case{true, true, "NEW"}, Case{true, false, "NEW"}, Case{false, true, "PRINT"},
                        Case{false, false, "NEW"}}) {
    SCOPED_TRACE(std::string(c.status) + (c.log_exists ? " log" : "") + (c.backup_exists ? " backup" : ""));
    const std::string log = dir.file("TAVRIN.MLG");
    const std::string bak = dir.file("TAVRIN.MLG.bak");
    fs::remove(log);
    fs::remove(bak);
    if (c.log_exists) write_file(log, "previous log\n");
    if (c.backup_exists) write_file(bak, "older log\n");
    int istat = -99;
    OPEN_PRINT_FILE(kUnit, prefix(), "TAVRIN", ".MLG", c.status, istat);
    ASSERT_EQ(istat, 0);
    rt::write(kUnit, "(A)", "header page");
    rt::close(kUnit);
    EXPECT_EQ(read_file(log), "header page\n");
    if (c.log_exists) {
      EXPECT_EQ(read_file(bak), "previous log\n");
    } else {
      EXPECT_EQ(fs::exists(bak), c.backup_exists);  // no rename without a log
    }
  }
}

// A backup that cannot be made leaves the file in place, and the new open
// then fails on it and reports that status; the reason given is that of
// the failed backup (a file cannot take the name of a folder), not the
// file in the way.  An open that succeeds leaves no reason.
TEST_F(OpenFile, FailedBackupMakesTheNewOpenFail) {
  write_file(dir.file("TAVRIN.MLG"), "previous log\n");
  fs::create_directory(dir.file("TAVRIN.MLG.bak"));
  write_file(dir.file("TAVRIN.MLG.bak/keep"), "x");
  int istat = 0;
  OPEN_PRINT_FILE(kUnit, prefix(), "TAVRIN", ".MLG", "NEW", istat);
  EXPECT_EQ(istat, rt::IOERR_FILE_EXISTS);
  EXPECT_EQ(OPEN_FILE_FAILURE_REASON(), "Is a directory");
  EXPECT_FALSE(rt::is_open(kUnit));
  EXPECT_EQ(read_file(dir.file("TAVRIN.MLG")), "previous log\n");
  fs::remove_all(dir.file("TAVRIN.MLG.bak"));
  OPEN_PRINT_FILE(kUnit, prefix(), "TAVRIN", ".MLG", "NEW", istat);
  EXPECT_EQ(istat, 0);
  EXPECT_EQ(OPEN_FILE_FAILURE_REASON(), "");
}

TEST_F(OpenFile, StatusWords) {
  const std::string name = dir.file("data.txt");
  struct Case {
    const char* status;
    bool exists_before;
    int istat;
    const char* content_after;  // after writing "new" when open; nullptr: file absent
  };
  const Case cases[] = {
      {"OLD", false, rt::IOERR_FILE_NOT_FOUND, nullptr},
      {"OLD", true, 0, "new\n"},
      {"OLD   ", true, 0, "new\n"},  // trailing blanks do not count
      {"UNKNOWN", false, 0, "new\n"},
      {"APPEND", true, 0, "old\nnew\n"},
      {"APPEND", false, rt::IOERR_FILE_NOT_FOUND, nullptr},
      {"NEW", true, 0, "new\n"},  // the old file went to the backup
      {"old", true, 45, "old\n"},  // words are upper case: unknown word, nothing opened
      {"REPLACE", true, 45, "old\n"},
      {"", true, 45, "old\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.status + "' exists=" + (c.exists_before ? "yes" : "no"));
    fs::remove(name);
    fs::remove(name + ".bak");
    if (c.exists_before) write_file(name, "old\n");
    int istat = -99;
    OPEN_FILE(kUnit, prefix(), "data", ".txt", c.status, "FORMATTED", istat);
    EXPECT_EQ(istat, c.istat);
    EXPECT_EQ(rt::is_open(kUnit), c.istat == 0);
    if (c.istat == 0) rt::write(kUnit, "(A)", "new");
    rt::close(kUnit);
    if (c.content_after == nullptr) {
      EXPECT_FALSE(fs::exists(name));
    } else {
      EXPECT_EQ(read_file(name), c.content_after);
    }
  }
}

TEST_F(OpenFile, ReadAndScratch) {
  write_file(dir.file("in.txt"), "first line\n");
  int istat = -1;
  OPEN_FILE(kUnit, "", dir.file("in.txt"), "", "READ", "FORMATTED", istat);
  ASSERT_EQ(istat, 0);
  std::string line;
  EXPECT_EQ(rt::read_line(kUnit, line), 0);
  EXPECT_EQ(line, "first line");
  rt::close(kUnit);

  OPEN_FILE(kUnit, "", "", "", "SCRATCH", "FORMATTED", istat);
  ASSERT_EQ(istat, 0);
  rt::write(kUnit, "(A)", "scratch");
  rt::rewind(kUnit);
  EXPECT_EQ(rt::read_line(kUnit, line), 0);
  EXPECT_EQ(line, "scratch");
}

TEST_F(OpenFile, FormWords) {
  struct Case {
    const char* form;
    int istat;
  };
  const Case cases[] = {
      {"FORMATTED", 0},
      {"FORMATTED=132", 0},  // record length 132, form FORMATTED
      {"FORMATTED=abcd", 45},
      {"FORMATTED=", 45},
      {"BINARY", 45},
      {"formatted", 45},
  };
  for (const Case& c : cases) {
    int istat = -99;
    OPEN_FILE(kUnit, prefix(), "form.txt", "", "UNKNOWN", c.form, istat);
    EXPECT_EQ(istat, c.istat) << c.form;
    EXPECT_EQ(rt::is_open(kUnit), c.istat == 0) << c.form;
    rt::close(kUnit);
  }
}

TEST_F(OpenFile, BackupFileStatuses) {
  const std::string name = dir.file("log.txt");
  int istat = 99;
  BACKUP_FILE(name, name + ".bak", istat);
  EXPECT_EQ(istat, 1);  // nothing to back up

  write_file(name, "a");
  write_file(name + ".bak", "older");
  BACKUP_FILE(name + "   ", name + ".bak   ", istat);  // trailing blanks do not count
  EXPECT_EQ(istat, 0);
  EXPECT_FALSE(fs::exists(name));
  EXPECT_EQ(read_file(name + ".bak"), "a");

  write_file(name, "b");
  const std::string too_long(256, 'x');
  BACKUP_FILE(too_long, name + ".bak", istat);
  EXPECT_EQ(istat, -2);
  BACKUP_FILE(name, too_long, istat);
  EXPECT_EQ(istat, -2);
  EXPECT_EQ(read_file(name), "b");  // nothing done

  // A link is moved itself, also one that leads nowhere.
  fs::create_symlink("nowhere", dir.file("link.txt"));
  BACKUP_FILE(dir.file("link.txt"), dir.file("link.txt.bak"), istat);
  EXPECT_EQ(istat, 0);
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir.file("link.txt"))));
  EXPECT_EQ(fs::read_symlink(dir.file("link.txt.bak")), "nowhere");

  // A backslash in a name is a folder separator.
  std::string windows_name = dir.path() + "\\log.txt";
  RENAME_TO_BACKUP(windows_name, static_cast<int>(windows_name.size()), windows_name + ".bak2", 
                   static_cast<int>(windows_name.size()) + 5, istat);
  EXPECT_EQ(istat, 0);
  EXPECT_EQ(read_file(name + ".bak2"), "b");
}

// The end of the run closes (and so completes) every file, then exits with
// the given status.
TEST(StopRun, ClosesUnitsAndExitsWithTheCode) {
  ScratchFolder dir;
  const std::string name = dir.file("listing.txt");
  EXPECT_EXIT(
      {
        rt::OpenOptions o;
        o.status = rt::OpenStatus::Replace;
        rt::open(kUnit, name, o);
        rt::write(kUnit, "(A)", "last line");
        STOP_RUN(3);
      },
      ::testing::ExitedWithCode(3), "");
  EXPECT_EQ(read_file(name), "last line\n");
  EXPECT_EXIT(EXIT_PROGRAM(0), ::testing::ExitedWithCode(0), "");
}

}  // namespace
