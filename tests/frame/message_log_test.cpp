// Tests of the message log services: the big-letter font, the geometry of
// the header page in its layouts, the system identification and the error
// message of a log that cannot be opened.
#include "frame/message_box.h"
#include "frame/message_log.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "frame/date_time.h"
#include "frame/settings.h"
#include "runtime/runtime.h"
#include "scratch_folder.h"

namespace {

// Seven rows of lw characters filled with '?', so a column the routine leaves unwritten would
// show. The 20-column expectations below show that every column of a row is written, blanks
// included.
std::vector<std::string> rows_of(std::size_t lw) { return std::vector<std::string>(7, std::string(lw, '?')); }

// Widths count the glyph columns plus two blank columns between glyphs, with none after the last.
// The a and the B give 7 + 2 + 7 = 16, and the hyphen adds nothing. Six letters give 6 × 7 + 5 × 2
// = 52. The digit and the point give 5 + 2 + 5 = 12.
TEST(BigLetters, GlyphsSideBySide) {
  auto rows = rows_of(20);
  int width = 0;
  BIG_LETTERS("a-B", '#', rows, width);  // the hyphen has no glyph
  EXPECT_EQ(width, 16);
  EXPECT_EQ(rows[0], " #####   ######     ");
  EXPECT_EQ(rows[3], "#######  ######     ");
  EXPECT_EQ(rows[6], "#     #  ######     ");

  rows = rows_of(131);
  BIG_LETTERS("TAVRIN", '*', rows, width);
  EXPECT_EQ(width, 52);
  EXPECT_EQ(rows[0].substr(0, 52), "*******   *****   *     *  ******    *****   *     *");

  rows = rows_of(20);
  BIG_LETTERS("1.", 'x', rows, width);
  EXPECT_EQ(width, 12);
  EXPECT_EQ(rows[6].substr(0, 12), "xxxxx   xxx ");
}

// Ten columns hold the A (7) and its two-column gap, so the width is 9 and the B is left out. The
// call with blanks only gives width 0 and rewrites the first row wholly in blanks, so each call
// clears what an earlier call left.
TEST(BigLetters, StopsWhereTheRowsEnd) {
  auto rows = rows_of(10);
  int width = 0;
  BIG_LETTERS("AB", '*', rows, width);
  EXPECT_EQ(width, 9);  // A, then the two columns before the B that found no room
  EXPECT_EQ(rows[0], " *****    ");
  BIG_LETTERS("   ", '*', rows, width);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(rows[0], std::string(10, ' '));
}

// The header page written to a file, as lines.
class HeaderPage : public ::testing::Test {
 protected:
  // Each page is built from reset settings with BATCH set to ON. TearDown resets them again so the
  // setting does not reach other tests.
  void SetUp() override {
    RESET_SETTINGS();
    std::string on = "ON";
    PUT_GET_SETTING("PUT", "BATCH", on);
  }
  void TearDown() override { RESET_SETTINGS(); }

  // Writes the header page to unit 71 in a new file of its own scratch folder and returns its
  // lines without line ends. The file is read while f is still in scope.
  std::vector<std::string> page(const std::string& title, const std::string& notes, const std::string& layout) {
    ScratchFolder f;
    rt::OpenOptions replace;
    replace.status = rt::OpenStatus::Replace;
    EXPECT_EQ(rt::open(71, f.file("page.txt"), replace), 0);
    PRINT_HEADER_PAGE(71, "TAVRIN", title, "3.0-01", "", notes, "05-JUL-2018", layout);
    rt::close(71);
    std::vector<std::string> lines;
    std::istringstream in(read_file(f.file("page.txt")));
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
  // Column (1-based) of the first non-blank character of line n (1-based).
  static int first_col(const std::vector<std::string>& p, int n) {
    return static_cast<int>(p[static_cast<std::size_t>(n - 1)].find_first_not_of(' ')) + 1;
  }
};

// An empty layout gives 53 lines. Expected columns are indexes plus one: the 67 stars of the box's
// top follow 31 blanks, so they span columns 32 to 98.
TEST_F(HeaderPage, WideLayoutPositions) {
  const auto p = page("Analysis of Veduvil Cross Sections", "", "");
  ASSERT_EQ(p.size(), 53u);
  EXPECT_EQ(p[0], "1");
  EXPECT_EQ(p[1], " ");
  EXPECT_EQ(first_col(p, 24), 32);                     // box side
  // The search starts at index 33, past the box side at column 32, so the first star found is
  // where the big letters begin. The reverse search from index 95 likewise stays left of the side
  // at column 98.
  EXPECT_EQ(p[23].find('*', 33) + 1, 39u);              // the big letters from column 39
  EXPECT_EQ(p[23].rfind('*', 95) + 1, 90u);             // ... to column 90
  EXPECT_EQ(p[19], std::string(31, ' ') + std::string(67, '*'));  // columns 32 to 98
  EXPECT_EQ(p[32].find("Analysis") + 1, 48u);
  EXPECT_EQ(p[43].substr(15, 21), "Program id   : 3.0-01");
  EXPECT_EQ(p[43].substr(79, 19), "Computer         : ");
  EXPECT_EQ(p[44].substr(15), "Release date : 05-JUL-2018" + std::string(38, ' ') + "Impl. update     :");
  EXPECT_EQ(p[47].substr(79, 21), "Installation     : , ");
}

TEST_F(HeaderPage, LongTitleWidensTheBox) {
  std::string title = std::string(79, 'T') + "U" + std::string(20, 'V');
  const auto p = page(title, "", "WIDE");
  EXPECT_EQ(p[19], std::string(17, ' ') + std::string(95, '*'));  // columns 18 to 112
  EXPECT_EQ(first_col(p, 33), 18);
  EXPECT_EQ(p[32].find('T') + 1, 25u);
  EXPECT_EQ(p[39], std::string(54, ' ') + std::string(20, 'V'));  // second part, line 40
  EXPECT_EQ(p[45].substr(15, 12), "Program id  ");                // block from line 46
  EXPECT_EQ(p.size(), 55u);
}

TEST_F(HeaderPage, NotesAndTheThirdTitlePart) {
  const std::string notes = std::string(50, 'n') + "last";
  const std::string title = "Title" + std::string(155, ' ') + "third part";
  const auto p = page(title, notes, "LONG");
  // Block at line 44 (no second title part); notes heading on line 51.
  EXPECT_EQ(p[50].substr(15), "Special notes for this program version :");
  // The 54 characters of the notes are split after 50, each part on its own line starting at
  // column 19.
  EXPECT_EQ(p[51], std::string(18, ' ') + std::string(50, 'n'));
  EXPECT_EQ(p[52], std::string(18, ' ') + "last");
  EXPECT_EQ(p[55], std::string(15, ' ') + "third part");  // L + 3 with L = 53
  EXPECT_EQ(p.size(), 58u);                                 // L + 5
}

TEST_F(HeaderPage, NarrowLayoutsStayWithin79Columns) {
  for (const std::string layout : {"SHORT", "SHORT/SMALL", "NARROW", "NARROW/SMALL"}) {
    SCOPED_TRACE(layout);
    const auto p = page("Analysis of Veduvil Cross Sections", "", layout);
    ASSERT_FALSE(p.empty());
    // The first line is "1" only for the NARROW layouts; rfind with position 0 tests for the
    // prefix.
    EXPECT_EQ(p[0] == "1", layout.rfind("NARROW", 0) == 0);
    bool spaced = false, title = false;
    for (const std::string& l : p) {
      EXPECT_LE(l.size(), 79u);
      EXPECT_FALSE(l.empty());
      spaced = spaced || l.find("T A V R I N") != std::string::npos;
      title = title || l.find("Analysis of Veduvil Cross Sections") != std::string::npos;
    }
    EXPECT_TRUE(spaced);
    EXPECT_TRUE(title);
  }
}

TEST_F(HeaderPage, LayoutNoneWritesNothing) { EXPECT_TRUE(page("Title", "", "NONE").empty()); }

// With the output unit set to 101, the page starts the log with "1" and a one-blank line.
// PRINT_TEXT_LINE writes nothing when its first argument is 1. With 0, it writes only the 7
// characters its third argument counts, so the log ends in "written".
TEST_F(HeaderPage, ThroughTheMessageServicesUnit) {
  ScratchFolder f;
  rt::OpenOptions replace;
  replace.status = rt::OpenStatus::Replace;
  ASSERT_EQ(rt::open(101, f.file("log.txt"), replace), 0);
  int in = 5, out = 101;
  SET_GET_IO_UNITS(IoUnitsAccess::SET, in, out);
  PRINT_HEADER_PAGE(101, "TAVRIN", "Analysis of Veduvil Cross Sections", "3.0-01", "", "", "05-JUL-2018", "");
  PRINT_TEXT_LINE(1, "not written", 11);
  PRINT_TEXT_LINE(0, "written cut", 7);
  rt::close(101);
  const std::string log = read_file(f.file("log.txt"));
  EXPECT_EQ(log.substr(0, 4), "1\n \n");
  EXPECT_EQ(log.substr(log.size() - 12), " \n \nwritten\n");
}

// Buffers start filled with '#' so an unwritten part would show. The installation is ", " and the
// trimmed computer name, blank-padded to 50 characters. The other two keep their 25 characters,
// and lcase comes back false.
TEST(SystemIdentity, InstallationNamesTheComputer) {
  std::string install(50, '#'), proc(25, '#'), os(25, '#');
  bool lcase = true;
  SYSTEM_IDENT(install, proc, os, lcase);
  EXPECT_FALSE(lcase);
  std::string computer(80, ' ');
  GET_COMPUTER_NAME(computer);
  EXPECT_EQ(install, rt::fit(", " + std::string(rt::trim(computer)), 50));
  EXPECT_EQ(proc.size(), 25u);
  EXPECT_EQ(os.size(), 25u);
}

TEST(MessageBox, CaptionOnStandardError) {
  struct Case {
    int code;
    std::string shown;
  };
  // Codes 100, 101, 102 and 110 put a caption before the text, and code 7 puts none. In all five
  // cases the trailing blanks of the text are dropped.
  const Case cases[] = {{102, "Error: Error opening TAVRIN.MLG\n"},
                        {100, "Information: Error opening TAVRIN.MLG\n"},
                        {101, "Warning: Error opening TAVRIN.MLG\n"},
                        {110, "Help: Error opening TAVRIN.MLG\n"},
                        {7, "Error opening TAVRIN.MLG\n"}};
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    SHOW_MESSAGE_BOX(c.code, "Error opening TAVRIN.MLG   ");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.shown);
  }
}

}  // namespace
