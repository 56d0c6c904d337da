// message_log.cpp - the message log and its header page, the big-letter
// font and the cached system identification.
#include "frame/message_log.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "frame/date_time.h"
#include "frame/file_library.h"
#include "frame/message_box.h"
#include "frame/platform_identity.h"
#include "frame/settings.h"
#include "runtime/runtime.h"

namespace {

// ---------------------------------------------------------------------------
// Big-letter font: 7 rows per glyph, '#' a drawn cell.
// ---------------------------------------------------------------------------
struct Glyph {
  char ch;
  // All rows of a glyph share one length, which BIG_LETTERS takes from the first row as the
  // glyph's width; widths differ between glyphs.
  std::array<std::string_view, 7> rows;
};

// Only upper-case letters, digits, the blank and the period have glyphs; BIG_LETTERS upper-cases
// a-z before the lookup.
constexpr Glyph FONT[] = {
    {'A', {".#####.", "#.....#", "#.....#", "#######", "#.....#", "#.....#", "#.....#"}},
    {'B', {"######.", "#.....#", "#.....#", "######.", "#.....#", "#.....#", "######."}},
    {'C', {".#####.", "#.....#", "#......", "#......", "#......", "#.....#", ".#####."}},
    {'D', {"######.", "#.....#", "#.....#", "#.....#", "#.....#", "#.....#", "######."}},
    {'E', {"#######", "#......", "#......", "#####..", "#......", "#......", "#######"}},
    {'F', {"#######", "#......", "#......", "#####..", "#......", "#......", "#......"}},
    {'G', {".#####.", "#.....#", "#......", "#..####", "#.....#", "#.....#", ".#####."}},
    {'H', {"#.....#", "#.....#", "#.....#", "#######", "#.....#", "#.....#", "#.....#"}},
    {'I', {".#####.", "...#...", "...#...", "...#...", "...#...", "...#...", ".#####."}},
    {'J', {"......#", "......#", "......#", "......#", "#.....#", "#.....#", ".#####."}},
    {'K', {"#....#", "#...#.", "#..#..", "###...", "#..#..", "#...#.", "#....#"}},
    {'L', {"#......", "#......", "#......", "#......", "#......", "#.....#", "#######"}},
    {'M', {"#.....#", "##...##", "#.#.#.#", "#..#..#", "#.....#", "#.....#", "#.....#"}},
    {'N', {"#.....#", "##....#", "#.#...#", "#..#..#", "#...#.#", "#....##", "#.....#"}},
    {'O', {".#####.", "#.....#", "#.....#", "#.....#", "#.....#", "#.....#", ".#####."}},
    {'P', {"######.", "#.....#", "#.....#", "######.", "#......", "#......", "#......"}},
    {'Q', {".#####.", "#.....#", "#.....#", "#.....#", "#...#.#", "#....#.", ".####.#"}},
    {'R', {"######.", "#.....#", "#.....#", "######.", "#...#..", "#....#.", "#.....#"}},
    {'S', {".#####.", "#.....#", "#......", ".#####.", "......#", "#.....#", ".#####."}},
    {'T', {"#######", "...#...", "...#...", "...#...", "...#...", "...#...", "...#..."}},
    {'U', {"#.....#", "#.....#", "#.....#", "#.....#", "#.....#", "#.....#", ".#####."}},
    {'V', {"#.....#", "#.....#", "#.....#", "#.....#", ".#...#.", "..#.#..", "...#..."}},
    {'W', {"#.....#", "#.....#", "#.....#", "#..#..#", "#..#..#", "#..#..#", ".##.##."}},
    {'X', {"#.....#", ".#...#.", "..#.#..", "...#...", "..#.#..", ".#...#.", "#.....#"}},
    {'Y', {"#.....#", ".#...#.", "..#.#..", "...#...", "...#...", "...#...", "...#..."}},
    {'Z', {"#######", ".....#.", "....#..", "...#...", "..#....", ".#.....", "#######"}},
    {'0', {"..###..", ".#...#.", "#.....#", "#.....#", "#.....#", ".#...#.", "..###.."}},
    {'1', {"..#..", ".##..", "#.#..", "..#..", "..#..", "..#..", "#####"}},
    {'2', {".#####.", "#.....#", "......#", ".#####.", "#......", "#......", "#######"}},
    {'3', {".#####.", "#.....#", "......#", ".#####.", "......#", "#.....#", ".#####."}},
    {'4', {"#....#.", "#....#.", "#....#.", "#######", ".....#.", ".....#.", ".....#."}},
    {'5', {"######.", "#......", "#......", "######.", "......#", "#.....#", ".#####."}},
    {'6', {".#####.", "#.....#", "#......", "######.", "#.....#", "#.....#", ".#####."}},
    {'7', {"#######", "#....#.", "....#..", "...#...", "..#....", "..#....", "..#...."}},
    {'8', {".#####.", "#.....#", "#.....#", ".#####.", "#.....#", "#.....#", ".#####."}},
    {'9', {".#####.", "#.....#", "#.....#", ".######", "......#", "#.....#", ".#####."}},
    {' ', {".......", ".......", ".......", ".......", ".......", ".......", "......."}},
    {'.', {".....", ".....", ".....", ".....", ".###.", ".###.", ".###."}},
};

// A linear search; a character without a glyph gives nullptr, and BIG_LETTERS then skips it
// without leaving a gap.
const Glyph* find_glyph(char c) {
  for (const Glyph& g : FONT)
    if (g.ch == c) return &g;
  return nullptr;
}

// The family name VARNO in block letters, ten rows of five letters of 11
// columns drawn with double strokes, three blank columns between letters.
constexpr std::array<std::string_view, 10> FAMILY_BANNER = {
    "**       **       ***       *********     **       **     *******  ",
    "**       **      ** **      **      **    ***      **    **     ** ",
    "**       **     **   **     **       **   ****     **   **       **",
    " **     **     **     **    **      **    ** **    **   **       **",
    " **     **    **       **   *********     **  **   **   **       **",
    "  **   **     ***********   **  **        **   **  **   **       **",
    "  **   **     ***********   **   **       **    ** **   **       **",
    "   ** **      **       **   **    **      **     ****   **       **",
    "    ***       **       **   **     **     **      ***    **     ** ",
    "     *        **       **   **      **    **       **     *******  ",
};

std::string upper_copy(std::string_view s) {
  std::string t(s);
  for (char& c : t)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return t;
}

// ---------------------------------------------------------------------------
// Header page buffer: 70 lines, addressed by line and column from 1; text
// beyond the line width is cut.
// ---------------------------------------------------------------------------
constexpr int PAGE_LINES = 70;
constexpr int PAGE_WIDTH = 131;

// Every line is always PAGE_WIDTH long; width is set to 79 for the narrow page so that put drops
// anything past that column, and the rest is cut off when the page is written.
struct Page {
  std::vector<std::string> lines = std::vector<std::string>(PAGE_LINES, std::string(PAGE_WIDTH, ' '));
  int width = PAGE_WIDTH;

  // A line outside 1..70 is ignored whole, while columns are checked one character at a time:
  // put(5, -1, "abc") writes only "c" in column 1.
  void put(int line, int col, std::string_view text) {
    if (line < 1 || line > PAGE_LINES) return;
    std::string& l = lines[static_cast<std::size_t>(line - 1)];
    for (std::size_t i = 0; i < text.size(); ++i) {
      const int c = col + static_cast<int>(i);
      if (c >= 1 && c <= width) l[static_cast<std::size_t>(c - 1)] = text[i];
    }
  }
  void fill(int line, int from, int to, char ch) {
    for (int c = from; c <= to; ++c) put(line, c, std::string(1, ch));
  }
};

// The box of asterisks: two full lines at the top and at the bottom, two
// columns on each side.
void draw_box(Page& page, int top, int bottom, int f, int g) {
  // With top 20 and bottom 37, rows 20, 21, 36 and 37 are full from f to g, and every row from 20
  // to 37 also gets asterisks in columns f, f+1, g-1 and g.
  for (int line : {top, top + 1, bottom - 1, bottom}) page.fill(line, f, g, '*');
  for (int line = top; line <= bottom; ++line)
    for (int c : {f, f + 1, g - 1, g}) page.put(line, c, "*");
}

// Filled once by SYSTEM_IDENT; the text fields start as blank texts of 50, 80 and 80 columns.
struct Identity {
  bool fetched = false;
  std::string install = std::string(50, ' ');
  std::string proc = std::string(80, ' ');
  std::string ostext = std::string(80, ' ');
  bool lcase = false;
};
Identity identity;

std::optional<std::string> user_name, computer_name, processor_type, os_version;

// The fetch writes into a blank text of ROOM columns, and only the first call fetches; TEXT keeps
// its own length and is blanked before the cached text is copied in.
void kept(std::optional<std::string>& cache, std::size_t room, void (*fetch)(std::string&), std::string& text) {
  if (!cache) {
    std::string t(room, ' ');
    fetch(t);
    cache = t;
  }
  text.assign(text.size(), ' ');
  rt::assign(text, *cache);
}

}  // namespace

std::string MESSAGE_LOG_NAME(std::string_view NAME) {
  std::string file(255, ' ');
  CONCAT3("", NAME, ".MLG", file);
  return std::string(rt::trim(file));
}

void OPEN_MESSAGE_LOG(std::string_view NAME, int IUNIT) {
  int istat = 0;
  OPEN_PRINT_FILE(IUNIT, "", NAME, ".MLG", "NEW", istat);
  if (istat == 0) return;
  // A nonzero status from OPEN_PRINT_FILE means failure: the file name is shown first, then the
  // system's reason when there is one.
  SHOW_MESSAGE_BOX(102, "Error opening " + MESSAGE_LOG_NAME(NAME));
  // What the system said of the open (or of the backup of the old log that
  // stands in its way), in every run.
  if (const std::string reason = OPEN_FILE_FAILURE_REASON(); !reason.empty())
    rt::write(rt::STDERR_UNIT, "(A)", "Reason: " + reason);
  // The text of the I/O status is shown as a second box only when RUN_MODE() is false; STOP_RUN(1)
  // follows in either case.
  if (!RUN_MODE()) {
    std::string text(72, ' ');
    IO_ERROR_TEXT(istat, text);
    SHOW_MESSAGE_BOX(102, text);
  }
  STOP_RUN(1);
}

void BIG_LETTERS(std::string_view TEXT, char FILL, std::span<std::string> ROWS, int& WIDTH) {
  // The length of the first row limits every row; with no rows nothing fits and WIDTH comes out as
  // 0.
  const int lw = ROWS.empty() ? 0 : static_cast<int>(ROWS[0].size());
  for (std::size_t r = 0; r < ROWS.size() && r < 7; ++r) ROWS[r].assign(ROWS[r].size(), ' ');
  // WIDTH starts at -2 so that the two-column gap added before each glyph puts the first one at
  // column 0: two glyphs of 7 columns with room to spare take columns 0-6 and 9-15, and WIDTH ends
  // as 16.
  WIDTH = -2;
  // Trailing blanks are not drawn, but a blank inside TEXT is drawn as the blank glyph.
  const int n = TRIMMED_LENGTH(TEXT);
  for (int i = 0; i < n; ++i) {
    char c = TEXT[static_cast<std::size_t>(i)];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    WIDTH += 2;
    const Glyph* g = find_glyph(c);
    if (g == nullptr) {
      WIDTH -= 2;
      continue;
    }
    const int gw = static_cast<int>(g->rows[0].size());
    // Drawing stops at the first glyph that would pass the end of the row; later characters are
    // not tried even when narrower.
    if (WIDTH + gw > lw) break;
    // Only the first seven rows are written; with fewer rows the glyphs are drawn only as far down
    // as the rows go.
    for (std::size_t r = 0; r < ROWS.size() && r < 7; ++r)
      for (int k = 0; k < gw; ++k)
        ROWS[r][static_cast<std::size_t>(WIDTH + k)] = g->rows[r][static_cast<std::size_t>(k)] == '#' ? FILL : ' ';
    WIDTH += gw;
  }
  WIDTH = std::max(WIDTH, 0);
}

void GET_USER_NAME(std::string& TEXT) { kept(user_name, 20, SYS_USER_NAME, TEXT); }
void GET_COMPUTER_NAME(std::string& TEXT) { kept(computer_name, 80, SYS_COMPUTER_NAME, TEXT); }
void GET_PROCESSOR_TYPE(std::string& TEXT) { kept(processor_type, 80, SYS_PROCESSOR_TYPE, TEXT); }
void GET_OS_VERSION(std::string& TEXT) { kept(os_version, 80, SYS_OS_VERSION, TEXT); }

void GET_USER_IDENT(std::string& USER, bool& MODE) {
  GET_USER_NAME(USER);
  MODE = RUN_MODE();
}

void SYSTEM_IDENT(std::string& INSTALL, std::string& PROC, std::string& OSTEXT, bool& LCASE) {
  // The flag is set at the start, so every later call only copies the kept values.
  if (!identity.fetched) {
    identity.fetched = true;
    std::string values[1] = {std::string(50, ' ')};
    int nfound = 0;
    // Only one value of the INSTALLATION setting is asked for, in a 50-column field; the count
    // found is not looked at.
    CONFIG_GET("GET", "INSTALLATION", values, 1, nfound);
    identity.install = values[0];
    std::string computer(80, ' ');
    GET_COMPUTER_NAME(computer);
    // The computer name starts one column after the trimmed installation text and runs as far as
    // the 50 columns reach: with "SITE" it starts in column 6, and with an empty setting in column
    // 2.
    const std::size_t at = rt::len_trim(identity.install) + 1;  // ", " and the name
    for (std::size_t i = 0; at + i < identity.install.size() && i < computer.size(); ++i)
      identity.install[at + i] = computer[i];
    GET_PROCESSOR_TYPE(identity.proc);
    GET_OS_VERSION(identity.ostext);
    identity.lcase = LETTER_CASE();
  }
  // Each output field keeps its own length, so the 25-column fields of the header page receive
  // only the start of each text.
  INSTALL.assign(INSTALL.size(), ' ');
  rt::assign(INSTALL, identity.install);
  PROC.assign(PROC.size(), ' ');
  rt::assign(PROC, identity.proc);
  OSTEXT.assign(OSTEXT.size(), ' ');
  rt::assign(OSTEXT, identity.ostext);
  LCASE = identity.lcase;
}

void PRINT_TEXT_LINE(int FLAG, std::string_view TEXT, int N) {
  if (FLAG != 0) return;
  int in = 0, out = 0;
  SET_GET_IO_UNITS(IoUnitsAccess::GET, in, out);
  // N is clamped to 0..TEXT.size(): a negative N writes an empty line, and an N past the end
  // writes all of TEXT.
  const std::size_t n = static_cast<std::size_t>(std::clamp(N, 0, static_cast<int>(TEXT.size())));
  rt::write(out, "(A)", TEXT.substr(0, n));
}

void PRINT_HEADER_PAGE(int IUNIT, std::string_view PROGRAM, std::string_view TITLE, std::string_view PROGRAM_ID,
                       std::string_view IMPL_UPDATE, std::string_view NOTES, std::string_view RELEASE_DATE,
                       std::string_view LAYOUT) {
  if (rt::text_eq(LAYOUT, "NONE")) return;
  std::string user(20, ' ');
  bool batch = false;
  GET_USER_IDENT(user, batch);

  // Layout flags: page-eject mark and wider spacing (p), narrow page (n),
  // family name as spaced letters (s).
  bool p = true, n = false, s = false;
  if (rt::text_eq(LAYOUT, "SHORT")) {
    p = false, n = true;
  } else if (rt::text_eq(LAYOUT, "SHORT/SMALL")) {
    p = false, n = true, s = true;
  } else if (rt::text_eq(LAYOUT, "NARROW")) {
    n = true;
  } else if (rt::text_eq(LAYOUT, "NARROW/SMALL")) {
    n = true, s = true;
  } else if (rt::text_eq(LAYOUT, "LONG") || rt::text_eq(LAYOUT, "WIDE")) {
  } else if (!batch) {
    // An unrecognised LAYOUT gets the SHORT layout when RUN_MODE() is false; in a batch run the
    // wide defaults stay.
    p = false, n = true;
  }

  Page page;
  page.width = n ? 79 : PAGE_WIDTH;
  // Text is centred by starting at centre minus half its width; 40 and 65 are the middles of the
  // 79- and 131-column pages.
  const int centre = n ? 40 : 65;
  if (p) page.put(1, 1, "1");

  const std::string title = std::string(TITLE);
  // Only the first 80 characters of TITLE form its first part; its trimmed width w centres it and
  // can widen the box.
  const std::string_view title1 = rt::trim(std::string_view(title).substr(0, std::min<std::size_t>(80, title.size())));
  const int w = static_cast<int>(title1.size());
  int m = 0;

  if (!n) {
    // Wide page: block letters, big program name in a box, title.
    for (int r = 0; r < 10; ++r) page.put(7 + r, 32, FAMILY_BANNER[static_cast<std::size_t>(r)]);
    std::vector<std::string> rows(7, std::string(PAGE_WIDTH, ' '));
    int d = 0;
    BIG_LETTERS(PROGRAM, '*', rows, d);
    // The drawing starts at column 65 - d/2 and is copied only when that is column 2 or later; d =
    // 34 starts it at column 48 and ends it at 81.
    if (d / 2 < 64)
      for (int r = 0; r < 7; ++r) page.put(24 + r, 65 - d / 2, std::string_view(rows[static_cast<std::size_t>(r)]).substr(0, static_cast<std::size_t>(d)));
    // The box stands 7 columns left of the drawing and 8 right of its end: for d = 34, f = 41 and
    // g = 89.
    int f = 58 - d / 2;
    int g = d - d / 2 + 72;
    // A title that would reach past the box widens it to the title's own margins: w = 60 puts the
    // title at 35..94 and, since 89 < 101, makes f = 28 and g = 102.
    if (g < w - w / 2 + 71) {
      f = 58 - w / 2;
      g = w - w / 2 + 72;
    }
    page.put(33, 65 - w / 2, title1);
    // No box is drawn when its left side would fall at column 0 or before.
    if (f > 0) draw_box(page, 20, 37, f, g);
    m = 40;
  } else {
    // Narrow page: the family name, the program name in spaced capitals
    // and the title, centred on column 40 in a box.
    int top = 15;
    if (!s) {
      for (int r = 0; r < 10; ++r) page.put(4 + r, 7, FAMILY_BANNER[static_cast<std::size_t>(r)]);
    } else {
      const std::string_view spaced = "V  A  R  N  O";
      page.put(p ? 6 : 5, centre - static_cast<int>(spaced.size()) / 2, spaced);
      top = 8;
    }
    std::string name;
    // The trimmed program name is upper-cased with one blank between letters, so "abc" becomes "A
    // B C", of width 5.
    for (char c : upper_copy(rt::trim(PROGRAM))) {
      if (!name.empty()) name += ' ';
      name += c;
    }
    const int wn = static_cast<int>(name.size());
    const int wb = std::max(wn, w);
    page.put(top + 3, centre - wn / 2, name);
    page.put(top + 5, centre - w / 2, title1);
    // The box fits the wider of name and title plus margins: wb = 20 with centre 40 gives f = 26
    // and a right side at column 53.
    const int f = centre - wb / 2 - 4;
    if (f > 0) draw_box(page, top, top + 8, f, f + wb + 7);
    // The next free line is 26 below the block-letter family name and 19 below the spaced one.
    m = top + 11;
  }

  // Title part 2: characters 81 to 160.
  if (title.size() > 80) {
    const std::string_view part2 = rt::trim(std::string_view(title).substr(80, std::min<std::size_t>(80, title.size() - 80)));
    if (!part2.empty()) {
      page.put(m, centre - static_cast<int>(part2.size()) / 2, part2);
      m += (n && p) ? 3 : 2;
    }
  }

  // Identification block.
  std::string install(25, ' '), proc(25, ' '), ostext(25, ' ');
  bool lcase = false;
  SYSTEM_IDENT(install, proc, ostext, lcase);
  std::string date(11, ' '), time(8, ' ');
  TODAYS_DATE(date);
  TIME_OF_DAY(time);
  // The identification block starts four lines below m with the eject mark and two without; left
  // and right are its two columns, and text that passes the page width is cut by put.
  const int d0 = p ? m + 4 : m + 2;
  const int left = n ? 3 : 16;
  const int right = n ? 41 : 80;
  page.put(d0, left, "Program id   : " + std::string(PROGRAM_ID));
  page.put(d0 + 1, left, "Release date : " + std::string(RELEASE_DATE));
  page.put(d0 + 2, left, "Access time  : " + date + " " + time);
  // The user line is left out for a blank user name.
  if (!rt::is_blank(user)) page.put(d0 + 3, left, "User id      : " + user);
  page.put(d0, right, "Computer         : " + proc);
  page.put(d0 + 1, right, "Impl. update     : " + std::string(IMPL_UPDATE));
  page.put(d0 + 2, right, "Operating system : " + ostext);
  page.put(d0 + 4, right, "Installation     : " + install);

  // Special notes in pieces of 50 characters.
  int last = d0 + 4;
  if (!rt::is_blank(NOTES)) {
    // Notes are cut into pieces of 50 characters, one per line after the heading: 120 characters
    // give lines of 50, 50 and 20, and last becomes the line of the final piece.
    int line = p ? d0 + 7 : d0 + 6;
    page.put(line, left, "Special notes for this program version :");
    const std::string_view notes = rt::trim(NOTES);
    for (std::size_t k = 0; k < notes.size(); k += 50) {
      ++line;
      page.put(line, left + 3, notes.substr(k, 50));
    }
    last = line;
  }

  // Title part 3: characters 161 to 255.
  if (title.size() > 160) {
    const std::string_view part3 = rt::trim(std::string_view(title).substr(160, std::min<std::size_t>(95, title.size() - 160)));
    // Characters 161 to 255 of TITLE go at the left column, three or two lines below the last
    // written line.
    if (!part3.empty()) page.put(p ? last + 3 : last + 2, left, part3);
  }

  int in = 0, out = 0;
  SET_GET_IO_UNITS(IoUnitsAccess::GET, in, out);
  // The page is written up to four or five lines past the last text, never more than its 70 lines.
  const int nlines = std::min(PAGE_LINES, p ? last + 5 : last + 4);
  for (int k = 0; k < nlines; ++k) {
    std::string line = page.lines[static_cast<std::size_t>(k)].substr(0, static_cast<std::size_t>(page.width));
    // Trailing blanks are dropped, but one character is kept, so an empty page line is written as
    // a single blank.
    line.resize(std::max<std::size_t>(rt::len_trim(line), 1));
    // When SYSTEM_IDENT returned the letter-case flag set, each line is written upper-cased.
    if (lcase) line = upper_copy(line);
    if (IUNIT == out)
      PRINT_TEXT_LINE(0, line, static_cast<int>(line.size()));
    else
      rt::write(IUNIT, "(A)", line);
  }
}
