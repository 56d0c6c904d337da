// Tests of the short-term conditions reader: the groups of the conditions
// file, the normalised probabilities and the listing (layout printed by
// gfortran, golden long_term_layouts.txt), the modes, H-T data and contour
// lines, the uncertainty groups, the separate-file rules for unrecognised
// lines, and the failures with their exact lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fatigue/fatigue_conditions.h"
#include "fatigue/fatigue_counts.h"
#include "fatigue/long_term_test_support.h"
#include "frame/captured_output.h"
#include "frame/run_control.h"
#include "frame/scratch_folder.h"

namespace {

// Result of one call of the reader. istat starts at 99, a value no test expects, so a check for 0
// or -1 passes only when the reader wrote the status.
struct Reading {
  int istat = 99;
  std::vector<std::string> lines;  // the listing
  std::vector<std::string> out;    // standard output
};

// Every test starts and ends with an empty FATIGUE_CONDITIONS and progress level 0, since the
// reader and the tests share these globals and one test's conditions would otherwise carry into
// the next.
class ConditionsReader : public ::testing::Test {
 protected:
  void SetUp() override {
    FATIGUE_CONDITIONS = FatigueConditions{};
    // The folder is a blank field of 200 characters, the same width the file names below are
    // fitted to.
    RUN_CONTROL.FOLDER = std::string(200, ' ');
    // Level 0 keeps the reader's messages off standard output;
    // InteractiveRunsEchoMessagesToTheScreen raises it to 1 to see them echoed.
    RUN_CONTROL.PROGRESS_LEVEL = 0;
  }
  void TearDown() override {
    FATIGUE_CONDITIONS = FatigueConditions{};
    RUN_CONTROL.PROGRESS_LEVEL = 0;
  }
  // Writes the text to conditions.dat in the scratch folder and runs the reader on it through unit
  // 12, with the file name blank-padded to 200 characters. It captures the listing written to the
  // unit that unit_lines supplies, and standard output around that. isep 1 lets warnings about
  // unrecognised lines reach the listing, and 0 keeps them out, as
  // UnrecognisedLinesWarnInASeparateFileOnly shows.
  Reading read(const std::string& text, int isep = 1) {
    write_file(dir.file("conditions.dat"), text);
    Reading r;
    r.out = test_support::stdout_lines([&] {
      r.lines = test_support::unit_lines([&](int unit) {
        READ_FATIGUE_CONDITIONS(12, unit, rt::fit(dir.file("conditions.dat"), 200), isep, 6, r.istat);
      });
    });
    // The reader must leave unit 12 closed after a success and after every failure alike.
    EXPECT_FALSE(rt::is_open(12));
    return r;
  }
  // GENERIC_NAME holds a blank-padded field, so it is trimmed before comparing.
  std::string name(int w) const { return std::string(rt::trim(FATIGUE_CONDITIONS.GENERIC_NAME(w))); }
  ScratchFolder dir;
};

TEST_F(ConditionsReader, ProbabilitiesAreNormalisedAndListed) {
  // The weights 1.0, 1 and 2.0E0 sum to 4, so normalising gives 0.25, 0.25 and 0.5. Integer and
  // exponent forms are both read as reals, and the leading ** line is skipped as a comment.
  const Reading r = read(
      "** three conditions\n"
      "SHORT TERM CONDITIONS\n"
      "1.0\nfirst\n"
      "1\nSecond\n"
      "2.0E0\nthird name\n"
      "END SHORT TERM CONDITIONS\n"
      "END\n");
  ASSERT_EQ(r.istat, 0);
  const FatigueConditions& fc = FATIGUE_CONDITIONS;
  EXPECT_EQ(fc.CONDITION_COUNT, 3);
  EXPECT_EQ(fc.PROBABILITY(1), 0.25f);
  EXPECT_EQ(fc.PROBABILITY(2), 0.25f);
  EXPECT_EQ(fc.PROBABILITY(3), 0.5f);
  EXPECT_EQ(name(2), "Second");  // the name keeps its case
  EXPECT_EQ(name(3), "third name");
  EXPECT_EQ(fc.ANALYSE_FLAG(1), 1);  // analyse mode at the start of the file
  // The whole listing must match the section of the gfortran golden file line for line.
  EXPECT_EQ(r.lines, ltt::oracle_section("conditions_listing"));
  // The main program's runtime statistics read the count.
  EXPECT_EQ(FATIGUE_CONDITIONS.CONDITION_COUNT, 3);
}

TEST_F(ConditionsReader, GroupsOfTheFile) {
  // Modes per block, H-T lines, contour lines, comments between the lines
  // of a condition, uncertainty groups.
  const Reading r = read(
      "H-T DATA\n"
      "H-T CONTOUR LINES\n"
      "2\n"
      "  1.0 2.0 3.0\n  4.0 5.0 6.0\n"
      "7 8\n9 10\n"
      "READ SHORT TERM FATIGUE DAMAGE\n"
      "SHORT TERM CONDITIONS\n"
      "2.5  8.0\n"
      "** a comment between the lines of a condition\n"
      "1.0\n"
      "sea_state_1\n"
      "3.5 9.0\n2.0\n"
      "Sea State 2\n"
      "END SHORT TERM CONDITIONS\n"
      "Analyse Short Term Conditions\n"
      "SHORT TERM CONDITIONS\n"
      "4.5 10.0\n1.0\nsea_state_3\n"
      "end short term conditions\n"
      "UNCERTAINTY ASSESSMENT\n"
      "200 12345\n"
      "LONG TERM UNCERTAINTY ASSESSMENT\n"
      "300 -17\n"
      "SHORT TERM UNCERTAINTY ASSESSMENT\n"
      "50 1000\n"
      "END\n");
  ASSERT_EQ(r.istat, 0);
  const FatigueConditions& fc = FATIGUE_CONDITIONS;
  ASSERT_EQ(fc.CONDITION_COUNT, 3);
  // H-T DATA makes each condition start with an H and T line, such as 2.5 8.0, before its
  // probability line.
  EXPECT_EQ(fc.HT_FLAG, 1);
  // The count 2 is followed by the lines of the first set and then as many of the second: 1.0 2.0
  // 3.0 and 4.0 5.0 6.0, then 7 8 and 9 10. Each line is kept as text.
  EXPECT_EQ(fc.CONTOUR_LINE_COUNT, 2);
  EXPECT_EQ(rt::trim(fc.CONTOUR_LINE_1(1)), "1.0 2.0 3.0");
  EXPECT_EQ(rt::trim(fc.CONTOUR_LINE_2(2)), "9 10");
  // READ SHORT TERM FATIGUE DAMAGE gives the first block's two conditions mode 0. Analyse Short
  // Term Conditions, written in mixed case, gives the third mode 1. The lower-case end line also
  // closes its block, so keywords match regardless of case.
  EXPECT_EQ((std::vector<int>{fc.ANALYSE_FLAG(1), fc.ANALYSE_FLAG(2), fc.ANALYSE_FLAG(3)}),
            (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(fc.H_VALUE(2), 3.5f);
  EXPECT_EQ(fc.T_VALUE(3), 10.0f);
  EXPECT_EQ(name(1), "sea_state_1");
  EXPECT_EQ(name(2), "Sea State 2");
  // Probabilities from all blocks are normalised together: 1.0 + 2.0 + 1.0 = 4, so condition 2
  // gets 2 / 4 = 0.5.
  EXPECT_EQ(fc.PROBABILITY(2), 0.5f);
  // UNCERTAINTY ASSESSMENT and LONG TERM UNCERTAINTY ASSESSMENT both fill the long-term group, and
  // the later values 300 -17 replace 200 12345.
  EXPECT_EQ(fc.LONG_TERM_UNCERTAINTY, 1);
  EXPECT_EQ(fc.LONG_TERM_SAMPLES, 300);
  EXPECT_EQ(fc.LONG_TERM_SEED, -17);
  EXPECT_EQ(fc.SHORT_TERM_UNCERTAINTY, 1);
  EXPECT_EQ(fc.SHORT_TERM_RESAMPLES, 50);
  EXPECT_EQ(fc.SHORT_TERM_SEED_OFFSET, 1000);
  // One "IUALT=" line per long-term group.
  EXPECT_EQ(r.out, (std::vector<std::string>{" IUALT=           1", " IUALT=           1"}));
}

TEST_F(ConditionsReader, SeedsAtTheLimitsOfTheGeneratorAreTaken) {
  // Long-term seed -150889 restarts the generator from state 0; short-term
  // resamples 1 .. 10 after offset -150890 restart it from seeds -150889 ..
  // -150880; 1571985 is the largest state whose product fits 32 bits.
  const Reading r = read("UNCERTAINTY ASSESSMENT\n10 -150889\nSHORT TERM UNCERTAINTY ASSESSMENT\n10 -150890\nEND\n");
  ASSERT_EQ(r.istat, 0);
  EXPECT_EQ(FATIGUE_CONDITIONS.LONG_TERM_SEED, -150889);
  EXPECT_EQ(FATIGUE_CONDITIONS.SHORT_TERM_SEED_OFFSET, -150890);
  // These are the upper limits: a long-term seed of exactly 1571985, and an offset of 1571975 that
  // the tenth resample brings to exactly 1571985.
  EXPECT_EQ(read("UNCERTAINTY ASSESSMENT\n10 1571985\nSHORT TERM UNCERTAINTY ASSESSMENT\n10 1571975\nEND\n").istat, 0);
}

TEST_F(ConditionsReader, AFileWithoutBlocksAndASecondReadingStartsAfresh) {
  // The first reading sets a short-term group with 5 resamples and one condition.
  ASSERT_EQ(read("SHORT TERM UNCERTAINTY ASSESSMENT\n5 3\nSHORT TERM CONDITIONS\n1\na\nEND SHORT TERM CONDITIONS\nEND\n").istat, 0);
  const Reading r = read("END\n");
  ASSERT_EQ(r.istat, 0);
  // A file holding only END resets the count and the short-term flag, though it names no group.
  EXPECT_EQ(FATIGUE_CONDITIONS.CONDITION_COUNT, 0);
  EXPECT_EQ(FATIGUE_CONDITIONS.SHORT_TERM_UNCERTAINTY, 0);
  // The condition of the first reading is gone from every table.
  const FatigueConditions& fc = FATIGUE_CONDITIONS;
  EXPECT_EQ((std::vector<std::size_t>{fc.GENERIC_NAME.size(), fc.PROBABILITY.size(), fc.H_VALUE.size(),
                                      fc.T_VALUE.size(), fc.ANALYSE_FLAG.size()}),
            (std::vector<std::size_t>(5, 0)));
  EXPECT_EQ(FATIGUE_CONDITIONS.SHORT_TERM_RESAMPLES, 5);  // values keep what they held
  ASSERT_EQ(r.lines.size(), 11u);  // the headings, no condition line
  EXPECT_EQ(r.lines[7], "  ");
  EXPECT_EQ(r.lines[8], "");
  // With no conditions the weight sum prints as zero and the read still succeeds, unlike a block
  // whose probabilities sum to zero.
  EXPECT_EQ(r.lines[9], "     Sum of input condition weight factors..: 0.000000E+00");
}

TEST_F(ConditionsReader, UnrecognisedLinesWarnInASeparateFileOnly) {
  const std::string text = "CROSS SECTION DATA\nSHORT TERM CONDITIONS\n1\na\nEND SHORT TERM CONDITIONS\n\nEND\n";
  Reading r = read(text, 1);
  ASSERT_EQ(r.istat, 0);
  // Each warning names the file and the line.
  const std::vector<std::string> warning{"",
                                         "     ** Warning in routine READ_FATIGUE_CONDITIONS **",
                                         "     Unkown data group Identifier: ",
                                         "     Specified identifier: " + rt::fit("CROSS SECTION DATA", 200),
                                         "     File name.....: " + dir.file("conditions.dat"),
                                         "     Line number...:     1",
                                         ""};
  EXPECT_EQ(ltt::lines_from(r.lines, 0, 7), warning);
  // The blank line outside a block is unrecognised as well.
  EXPECT_EQ(ltt::lines_from(r.lines, 10, 3),
            (std::vector<std::string>{"     Specified identifier: " + std::string(200, ' '),
                                      "     File name.....: " + dir.file("conditions.dat"),
                                      "     Line number...:     6"}));
  // The unrecognised lines are passed over, and the block between them still yields its one
  // condition.
  EXPECT_EQ(FATIGUE_CONDITIONS.CONDITION_COUNT, 1);

  // With isep 0 the same file reads without warnings, and only the 12 lines of the listing remain.
  r = read(text, 0);
  ASSERT_EQ(r.istat, 0);
  EXPECT_EQ(r.lines.size(), 12u);  // the listing only
  EXPECT_EQ(FATIGUE_CONDITIONS.CONDITION_COUNT, 1);
}

TEST_F(ConditionsReader, InteractiveRunsEchoMessagesToTheScreen) {
  RUN_CONTROL.PROGRESS_LEVEL = 1;
  // A block with no conditions and no closing END fails at the end of the file.
  const Reading r = read("SHORT TERM CONDITIONS\nEND SHORT TERM CONDITIONS\n");
  EXPECT_EQ(r.istat, -1);
  const std::vector<std::string> error{"", "     ** Error in routine READ_FATIGUE_CONDITIONS **",
                                       "     File name.....: " + dir.file("conditions.dat"),
                                       "     Read error in line     3 on input file"};
  // The end of the file counts as line 3; the line reader's own lines come
  // first on the listing.
  ASSERT_GE(r.lines.size(), error.size());
  EXPECT_EQ(ltt::lines_from(r.lines, r.lines.size() - 4, 4), error);
  // With progress level 1 the same four lines also go to standard output.
  EXPECT_EQ(r.out, error);
}

TEST_F(ConditionsReader, ReadErrorsNameTheLine) {
  const std::string header = "     ** Error in routine READ_FATIGUE_CONDITIONS **";
  struct Case {
    const char* name;
    std::string text;
    int line;
    std::vector<std::string> extra;  // lines after the read-error line
  };
  const std::string block = "SHORT TERM CONDITIONS\n1\na\nEND SHORT TERM CONDITIONS\n";
  // The seed reported is the one the generator would start from. For the short-term cases that is
  // the offset plus the resample number: 1571980 + 10 = 1571990, or -200000 + 1 = -199999. Each
  // case's extra lines are checked after the read-error line.
  const Case cases[] = {
      {"end of file before END", block, 5, {}},
      {"probability not a number", "SHORT TERM CONDITIONS\nhigh\na\n", 2,
       {"     Value not accepted: high (value 1 of the line) is not a number"}},
      {"probability line blank", "SHORT TERM CONDITIONS\n\na\n", 2, {"     Value not accepted: 1 value expected, 0 found"}},
      {"nan probability", "SHORT TERM CONDITIONS\nnan\na\n", 2, {"     Value not accepted: nan is not a finite number"}},
      {"probability below single precision", "SHORT TERM CONDITIONS\n1.0E-45\na\n", 2,
       {"     Value not accepted: 1.0E-45 is beyond single precision"}},
      {"H-T line with one value", "H-T DATA\nSHORT TERM CONDITIONS\n2.5\n1\na\n", 3,
       {"     Value not accepted: 2 values expected, 1 found"}},
      {"H-T DATA after a condition", block + "H-T DATA\n", 5, {"     H-T DATA must come before the first condition"}},
      {"uncertainty values missing", "UNCERTAINTY ASSESSMENT\n100\n", 2,
       {"     Value not accepted: 2 values expected, 1 found"}},
      {"contour line count missing", "H-T CONTOUR LINES\nEND\n", 2,
       {"     Value not accepted: END (value 1 of the line) is not an integer"}},
      {"negative probability", "SHORT TERM CONDITIONS\n1\na\n-0.5\nb\n", 4,
       {"     Negative probability of occurrence.......: -.500000E+00"}},
      // A blank line where the generic name stands (a comment line before
      // it is skipped) names no files of the condition.
      {"blank generic name", "SHORT TERM CONDITIONS\n1\na\n1\n** name\n   \nEND SHORT TERM CONDITIONS\nEND\n", 6,
       {"     Value not accepted: blank generic file name of condition 2: the name gives its global response series, "
        "listing and damage files"}},
      {"probabilities summing to zero", "SHORT TERM CONDITIONS\n0.0\na\n0\nb\nEND SHORT TERM CONDITIONS\nEND\n", 7,
       {"     The probabilities of the conditions sum to zero",
        "     Sum of input condition weight factors..: 0.000000E+00"}},
      {"too many contour lines", "H-T CONTOUR LINES\n11\n", 2,
       {"     Maximum number of contour lines .........:    10"}},
      {"long-term seed beyond the generator", "UNCERTAINTY ASSESSMENT\n10 1571986\n", 2,
       {"     Random seed outside -150889 .. 1571985..:      1571986"}},
      {"long-term seed below the generator", "UNCERTAINTY ASSESSMENT\n10 -150890\n", 2,
       {"     Random seed outside -150889 .. 1571985..:      -150890"}},
      {"short-term seeds beyond the generator", "SHORT TERM UNCERTAINTY ASSESSMENT\n10 1571980\n", 2,
       {"     Random seed outside -150889 .. 1571985..:      1571990"}},
      // Resample i restarts the generator from offset + i: -199999 first.
      {"negative short-term seed offset", "SHORT TERM UNCERTAINTY ASSESSMENT\n10 -200000\n", 2,
       {"     Random seed outside -150889 .. 1571985..:      -199999"}},
      {"too many long-term samples", "UNCERTAINTY ASSESSMENT\n10001 1\n", 2,
       {"     Limit exceeded: at most 10000 samples"}},
      {"too many short-term resamples", "SHORT TERM UNCERTAINTY ASSESSMENT\n10001 1\n", 2,
       {"     Limit exceeded: at most 10000 resamples"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Reading r = read(c.text);
    EXPECT_EQ(r.istat, -1);
    // Each failure ends the listing with a blank line, the header, the file name and the
    // read-error line in the fixed layout 5X,A,I5,A, followed by the case's extra lines. Earlier
    // lines are not compared.
    std::vector<std::string> expected{"", header, "     File name.....: " + dir.file("conditions.dat"),
                                      rt::format("(5X,A,I5,A)", "Read error in line ", c.line, " on input file")};
    expected.insert(expected.end(), c.extra.begin(), c.extra.end());
    ASSERT_GE(r.lines.size(), expected.size());
    EXPECT_EQ(ltt::lines_from(r.lines, r.lines.size() - expected.size(), expected.size()), expected);
  }
}

TEST_F(ConditionsReader, MissingFileAndTheLimitOfConditions) {
  Reading r;
  r.lines = test_support::unit_lines(
      [&](int unit) { READ_FATIGUE_CONDITIONS(12, unit, rt::fit("no_such_conditions.dat", 200), 1, 6, r.istat); });
  EXPECT_EQ(r.istat, -1);
  EXPECT_EQ(r.lines, (std::vector<std::string>{"", "     ** Error in routine READ_FATIGUE_CONDITIONS **",
                                               "     File open Error", "     File Unit.....:    12",
                                               "     File name.....: " + rt::fit("no_such_conditions.dat", 200),
                                               "     Error code....:    -1",
                                               "     Reason........: No such file or directory"}));

  std::string text = "SHORT TERM CONDITIONS\n";
  for (int w = 1; w <= 10000; ++w) text += "1\nc" + std::to_string(w) + "\n";
  r = read(text + "END SHORT TERM CONDITIONS\nEND\n");
  ASSERT_EQ(r.istat, 0);
  EXPECT_EQ(FATIGUE_CONDITIONS.CONDITION_COUNT, 10000);
  // 10000 equal weights normalise to 1 / 10000 = 1e-4 each.
  EXPECT_EQ(FATIGUE_CONDITIONS.PROBABILITY(10000), 1.0e-4f);
  EXPECT_EQ(name(10000), "c10000");

  // The 10001st condition is refused at its probability line, 20002.
  r = read(text + "1\nc10001\nEND SHORT TERM CONDITIONS\nEND\n");
  EXPECT_EQ(r.istat, -1);
  EXPECT_EQ(r.lines, (std::vector<std::string>{"", "     ** Error in routine READ_FATIGUE_CONDITIONS **",
                                               "     Maximum number of fatigue conditions exceeded",
                                               "     Maximum number of fatigue conditions .....: 10000",
                                               "     File name.....: " + dir.file("conditions.dat"),
                                               "     Line number...: 20002"}));
}

}  // namespace
