// Tests of the line readers: comment rules, line lengths (an endless line
// among them), end of file and
// read errors with their reports, and the block readers up to "END".
#include "frame/text_lines.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "runtime/runtime.h"
#include "scratch_folder.h"

namespace {

constexpr int kInput = 31;
constexpr int kListing = 32;

class TextLines : public ::testing::Test {
 protected:
  void open_input(const std::string& content) {
    write_file(dir.file("input.txt"), content);
    rt::OpenOptions o;
    o.status = rt::OpenStatus::Old;
    ASSERT_EQ(rt::open(kInput, dir.file("input.txt"), o), 0);
  }
  void open_listing() {
    rt::OpenOptions o;
    o.status = rt::OpenStatus::Replace;
    ASSERT_EQ(rt::open(kListing, dir.file("listing.txt"), o), 0);
  }
  std::string listing() {
    rt::close(kListing);
    return read_file(dir.file("listing.txt"));
  }
  void TearDown() override {
    rt::close(kInput);
    rt::close(kListing);
  }
  ScratchFolder dir;
};

using Reader = void (*)(std::string&, int&, int, int&, int);

struct ReaderCase {
  const char* name;
  Reader reader;
  std::size_t size;  // size of the caller's line variable
};

const ReaderCase kReaders[] = {{"RECOLIN", RECOLIN, 80}, {"RECOLINE", RECOLINE, 200}};

// Comment rules: what each reader hands back and the physical line number.
TEST_F(TextLines, CommentRulesAndLineNumbers) {
  const std::string file =
      "   ** three blanks, two asterisks, a word\n"  // 1 comment
      "* one asterisk and a blank\n"                  // 2 data
      "'apostrophe\n"                                 // 3 comment
      "!bang\n"                                       // 4 comment
      "\n"                                            // 5 blank line: returned
      "   value line  \n"                             // 6 data, left-adjusted
      "\tTAB\tline\r\n"                               // 7 tabs as blanks, CR dropped
      "\t** tab before the asterisks\n"               // 8 comment
      " *single\n"                                    // 9 data
      "END\n";                                        // 10
  struct Expect {
    const char* text;
    int nline;
  };
  const Expect expected[] = {{"* one asterisk and a blank", 2},
                             {"", 5},
                             {"value line", 6},
                             {"TAB line", 7},
                             {"*single", 9},
                             {"END", 10}};
  for (const ReaderCase& rc : kReaders) {
    SCOPED_TRACE(rc.name);
    open_input(file);
    int nline = 0;
    for (const Expect& e : expected) {
      std::string line(rc.size, 'x');
      int istat = 99;
      rc.reader(line, nline, kInput, istat, -1);
      ASSERT_EQ(istat, 0);
      EXPECT_EQ(line.size(), rc.size);
      EXPECT_EQ(line, rt::fit(e.text, rc.size));
      EXPECT_EQ(nline, e.nline);
    }
    rt::close(kInput);
  }
}

// Long records: RECOLINE reads up to 1000 columns and gives the caller as
// many characters as its variable holds; a record with anything beyond
// column 1000, blanks or a comment too, is a read error, never cut (the
// readers read no further).  RECOLIN cuts the record at 80 columns first
// and left-adjusts after.
TEST_F(TextLines, LongRecordsAreReadWholeOrRefused) {
  std::string body;
  for (int i = 0; i < 1195; ++i) body.push_back(static_cast<char>('a' + i % 26));
  struct Case {
    const char* what;
    Reader reader;
    std::string file;
    std::size_t size;
    int istat, nline;
    std::string expected;
  };
  const Case cases[] = {
      {"1000 columns, 5 of them leading blanks", RECOLINE, "     " + body.substr(0, 995) + "\n", 1100, 0, 1,
       rt::fit(body.substr(0, 995), 1100)},
      {"a variable shorter than the line", RECOLINE, "     " + body.substr(0, 995) + "\n", 200, 0, 1,
       body.substr(0, 200)},
      {"1000 columns and a carriage return", RECOLINE, body.substr(0, 1000) + "\r\n", 1000, 0, 1,
       body.substr(0, 1000)},
      {"only blanks beyond column 1000", RECOLINE, body.substr(0, 1000) + std::string(300, ' ') + "\n", 1000, -1, 1,
       std::string(1000, ' ')},
      {"a line of blanks only", RECOLINE, std::string(5000, ' ') + "\nnext\n", 10, -1, 1, std::string(10, ' ')},
      {"a line of tabs only", RECOLINE, std::string(5000, '\t') + "\nnext\n", 10, -1, 1, std::string(10, ' ')},
      {"text beyond column 1000", RECOLINE, body.substr(0, 1001) + "\n", 1000, -1, 1, std::string(1000, ' ')},
      {"text beyond column 1000 after leading blanks", RECOLINE, std::string(998, ' ') + "1.5E-03\n", 1000, -1, 1,
       std::string(1000, ' ')},
      {"a comment of 1000 columns is skipped", RECOLINE, "  **" + body.substr(0, 996) + "\nnext\n", 10, 0, 2,
       rt::fit("next", 10)},
      {"a comment of 1200 columns is refused", RECOLINE, "  **" + body + "\nnext\n", 10, -1, 1, std::string(10, ' ')},
      {"RECOLIN keeps 80 columns", RECOLIN, "     " + body.substr(0, 995) + "\n", 80, 0, 1,
       rt::fit(body.substr(0, 75), 80)},
      {"RECOLIN refuses 1001 columns", RECOLIN, "     " + body.substr(0, 996) + "\n", 80, -1, 1, std::string(80, ' ')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open_input(c.file);
    std::string line(c.size, ' ');
    int nline = 0, istat = 99;
    c.reader(line, nline, kInput, istat, -1);
    EXPECT_EQ(istat, c.istat);
    EXPECT_EQ(nline, c.nline);
    EXPECT_EQ(line, c.expected);
    rt::close(kInput);
  }
}

// The report of a line longer than 1000 columns names the file and the
// line; the block reader built on RECOLINE refuses such a line too.
TEST_F(TextLines, LineLongerThan1000ColumnsIsReportedWithTheFile) {
  open_input("first\n" + std::string(1001, '7') + "\n");
  open_listing();
  std::string line(1000, ' ');
  int nline = 0, istat = 0;
  RECOLINE(line, nline, kInput, istat, kListing);
  ASSERT_EQ(istat, 0);
  RECOLINE(line, nline, kInput, istat, kListing);
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(nline, 2);
  EXPECT_EQ(listing(),
            "\n     ** Error in routine RECOLINE **\n"
            "     Read error \n"
            "     File unit.....:    31\n"
            "     Line number...:     2\n"
            "     Error code....:    22\n"
            "     File name.....: " +
                dir.file("input.txt") + "\n     Line longer than 1000 columns\n");
  rt::close(kInput);

  open_input("one\n" + std::string(1001, 'x') + "\nEND\n");
  open_listing();
  std::vector<std::string> lines(3);
  int nlines = 0;
  RATLINE(kInput, lines, nlines, nline, kListing, istat);
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(nlines, 1);
  EXPECT_EQ(listing(), "\n     ** Error in RATLINE **\n     Read error in line     2 of text file\n     File name.....: " +
                           dir.file("input.txt") + "\n     Line longer than 1000 columns\n");
}

// A line is refused as soon as its text passes column 1000, without
// reading the rest of it: a file of 2 GiB of zero bytes without a line end
// (sparse, it takes no disk) gets the line-length report, not the end of
// file, from RECOLIN as from RECOLINE.  RECOLIN, which keeps 80 columns,
// takes a line of up to 1000 and goes on at the next line.
TEST_F(TextLines, EndlessLineIsRefusedAtItsColumnLimit) {
  write_file(dir.file("input.txt"), "");
  ASSERT_EQ(::truncate(dir.file("input.txt").c_str(), 1LL << 31), 0);
  rt::OpenOptions o;
  o.status = rt::OpenStatus::Old;
  o.action = rt::Action::Read;
  ASSERT_EQ(rt::open(kInput, dir.file("input.txt"), o), 0);
  open_listing();
  std::string line(200, ' ');
  int nline = 0, istat = 0;
  RECOLINE(line, nline, kInput, istat, kListing);
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(nline, 1);
  const std::string report = listing();
  EXPECT_NE(report.find("     Line longer than 1000 columns\n"), std::string::npos) << report;
  EXPECT_EQ(report.find("End of file"), std::string::npos) << report;
  ASSERT_EQ(rt::open(kInput, dir.file("input.txt"), o), 0);
  std::string key_line(80, ' ');
  nline = 0;
  RECOLIN(key_line, nline, kInput, istat, -1);
  EXPECT_EQ(istat, -1);
  rt::close(kInput);

  open_input(std::string(200, 'x') + "\nnext\n");
  std::string short_line(80, ' ');
  RECOLIN(short_line, nline, kInput, istat, -1);
  EXPECT_EQ(short_line, std::string(80, 'x'));
  RECOLIN(short_line, nline, kInput, istat, -1);
  EXPECT_EQ(istat, 0);
  EXPECT_EQ(short_line, rt::fit("next", 80));
}

TEST_F(TextLines, EndOfFileAfterCommentsIsReportedWithLineNumber) {
  for (const ReaderCase& rc : kReaders) {
    SCOPED_TRACE(rc.name);
    open_input("** first comment\n! second comment\n");
    open_listing();
    std::string line(rc.size, 'x');
    int nline = 0, istat = 0;
    rc.reader(line, nline, kInput, istat, kListing);
    EXPECT_EQ(istat, -2);
    EXPECT_EQ(nline, 3);
    EXPECT_TRUE(rt::is_blank(line));
    EXPECT_EQ(listing(), std::string("\n     ** Error in routine ") + rc.name +
                             " **\n"
                             "     End of file detected\n"
                             "     File unit.....:    31\n"
                             "     Line number...:     3\n"
                             "     File name.....: " +
                             dir.file("input.txt") + "\n");
    rt::close(kInput);
  }
}

TEST_F(TextLines, ReadErrorIsReportedWithTheCode) {
  for (const ReaderCase& rc : kReaders) {
    SCOPED_TRACE(rc.name);
    open_listing();
    std::string line(rc.size, 'x');
    int nline = 4, istat = 0;
    rc.reader(line, nline, 77, istat, kListing);  // unit 77 is not open
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(nline, 5);
    EXPECT_EQ(listing(), std::string("\n     ** Error in routine ") + rc.name +
                             " **\n"
                             "     Read error \n"
                             "     File unit.....:    77\n"
                             "     Line number...:     5\n"
                             "     Error code....:    26\n"
                             "     Reason........: OPEN OR DEFINE FILE REQUIRED\n");
  }
}

TEST_F(TextLines, NoReportWhenPrintUnitIsNegative) {
  open_listing();
  open_input("");
  std::string line(200, ' ');
  int nline = 0, istat = 0;
  RECOLINE(line, nline, kInput, istat, -1);
  EXPECT_EQ(istat, -2);
  EXPECT_EQ(listing(), "");
}

// Block readers: counts, stored lines and their letter case, the end line in
// any case, the end of the file as end of the block.
TEST_F(TextLines, BlockReadersCountAndCollectUpToEnd) {
  struct Case {
    const char* file;
    int nlines;
    int nline;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a\n\nEnd\nb\n", 2, 3, {"a", ""}},
      {"x\n** note\ny\n", 2, 4, {"x", "y"}},                      // no end line: end of file
      {"Te\n  cY\n   end   \nlater\n", 2, 3, {"Te", "cY"}},      // case kept, end in lower case
      {"ENDING\nEND\n", 1, 2, {"ENDING"}},                        // only the whole line ends
      {"END\n", 0, 1, {}},
      {"", 0, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    open_input(c.file);
    int nlines = -1, nline = -1, istat = -1;
    NATLIN(kInput, nlines, nline, -1, istat);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(nlines, c.nlines);
    EXPECT_EQ(nline, c.nline);

    rt::rewind(kInput);
    std::vector<std::string> lines(4);
    RATLIN(kInput, lines, nlines, nline, -1, istat);
    EXPECT_EQ(istat, 0);
    ASSERT_EQ(nlines, c.nlines);
    EXPECT_EQ(nline, c.nline);
    for (int k = 0; k < nlines; ++k) EXPECT_EQ(lines[k], rt::fit(c.lines[k], 80));
    rt::close(kInput);
  }
}

TEST_F(TextLines, BlockReaderWithoutRoomFailsWithoutWritingPastTheArray) {
  struct Case {
    void (*reader)(int, std::span<std::string>, int&, int&, int, int&);
    const char* name;
  };
  for (const Case& c : {Case{RATLIN, "RATLIN"}, Case{RATLINE, "RATLINE"}}) {
    SCOPED_TRACE(c.name);
    open_input("one\n** c\ntwo\nthree\nEND\n");
    open_listing();
    std::vector<std::string> storage(3, std::string(20, '-'));
    int nlines = 0, nline = 0, istat = 0;
    c.reader(kInput, std::span<std::string>(storage).first(2), nlines, nline, kListing, istat);
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(nlines, 2);
    EXPECT_EQ(nline, 4);
    EXPECT_EQ(storage[2], std::string(20, '-'));  // the element beyond the span is untouched
    EXPECT_EQ(listing(), std::string("\n     ** Error in ") + c.name +
                             " **\n"
                             "     Too many lines, room for     2 lines\n");
    rt::close(kInput);
  }
}

// Line numbers beyond 99999 are printed whole, in the line reader's report
// and in the block reader's.
TEST_F(TextLines, LineNumbersOfMoreThanFiveDigitsArePrintedWhole) {
  std::string text;
  for (int i = 0; i < 123455; ++i) text += "**\n";
  open_input(text + std::string(1001, 'x') + "\n");
  open_listing();
  std::vector<std::string> lines(2);
  int nlines = 0, nline = 0, istat = 0;
  RATLINE(kInput, lines, nlines, nline, kListing, istat);
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(nline, 123456);
  EXPECT_NE(listing().find("     Read error in line 123456 of text file\n"), std::string::npos) << listing();
  rt::close(kInput);

  open_input(text + std::string(1001, 'x') + "\n");
  open_listing();
  std::string line(10, ' ');
  nline = 0;
  RECOLINE(line, nline, kInput, istat, kListing);
  EXPECT_EQ(istat, -1);
  EXPECT_NE(listing().find("     Line number...: 123456\n"), std::string::npos) << listing();
}

TEST_F(TextLines, BlockReadErrorIsReportedOnlyForPrintUnitAboveZero) {
  for (const char* name : {"NATLIN", "RATLIN", "RATLINE"}) {
    SCOPED_TRACE(name);
    open_listing();
    int nlines = 0, nline = 0, istat = 0;
    std::vector<std::string> lines(2);
    const std::string n(name);
    if (n == "NATLIN") NATLIN(78, nlines, nline, kListing, istat);
    if (n == "RATLIN") RATLIN(78, lines, nlines, nline, kListing, istat);
    if (n == "RATLINE") RATLINE(78, lines, nlines, nline, kListing, istat);
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(nline, 1);
    EXPECT_EQ(listing(), "\n     ** Error in " + n +
                             " **\n     Read error in line     1 of text file\n     Error code....:    26\n"
                             "     Reason........: OPEN OR DEFINE FILE REQUIRED\n");
  }
  // Print unit 0: the block reader stays silent, the line reader reports.
  int nlines = 0, nline = 0, istat = 0;
  ::testing::internal::CaptureStderr();
  NATLIN(78, nlines, nline, 0, istat);
  const std::string silent = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(silent, "");
  std::string line(80, ' ');
  nline = 0;
  ::testing::internal::CaptureStderr();
  RECOLIN(line, nline, 78, istat, 0);
  const std::string report = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(istat, -1);
  EXPECT_NE(report.find("** Error in routine RECOLIN **"), std::string::npos);
}

// RATLINE keeps up to 1000 columns and stores each line in the size of its
// element; an unsized element takes the whole line.
TEST_F(TextLines, RatlineStoresLongLinesInTheElementSize) {
  const std::string longline(300, 'q');
  open_input("   " + longline + "\nshort\nend\n");
  std::vector<std::string> lines = {std::string(200, ' '), std::string()};
  int nlines = 0, nline = 0, istat = 0;
  RATLINE(kInput, lines, nlines, nline, -1, istat);
  EXPECT_EQ(istat, 0);
  EXPECT_EQ(nlines, 2);
  EXPECT_EQ(lines[0], std::string(200, 'q'));
  EXPECT_EQ(lines[1], "short");
  rt::close(kInput);

  open_input(longline + "\n");
  std::vector<std::string> l80(1);
  RATLIN(kInput, l80, nlines, nline, -1, istat);
  EXPECT_EQ(nlines, 1);
  EXPECT_EQ(l80[0], std::string(80, 'q'));
}

}  // namespace
