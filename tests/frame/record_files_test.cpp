// Tests of the direct-access record files: the time-series pair written and
// read back by identifier, the open with the stored record length (and its
// refusal of corrupt files), record reads and writes with their reports,
// distribution files and the time window.
#include "frame/record_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "frame/captured_output.h"
#include "frame/text_lines.h"
#include "runtime/runtime.h"
#include "scratch_folder.h"

namespace {

// Units of the key file, the series file and the listing that takes the reports.
constexpr int kKey = 41;
constexpr int kSeries = 42;
constexpr int kListing = 43;

class RecordFiles : public ::testing::Test {
 protected:
  // The listing is replaced for each test, so the reports checked are those of this test alone.
  void SetUp() override {
    rt::OpenOptions o;
    o.status = rt::OpenStatus::Replace;
    ASSERT_EQ(rt::open(kListing, dir.file("listing.txt"), o), 0);
  }
  // All three units are closed whatever the test left open.
  void TearDown() override {
    rt::close(kKey);
    rt::close(kSeries);
    rt::close(kListing);
  }
  // Returns the reports written since the previous call. The listing is closed to be read and then
  // opened again with Replace, so each check sees only what the steps after the last check wrote.
  std::string listing() {
    rt::close(kListing);
    std::string s = read_file(dir.file("listing.txt"));
    rt::OpenOptions o;
    o.status = rt::OpenStatus::Replace;
    rt::open(kListing, dir.file("listing.txt"), o);
    return s;
  }
  // Reads the identifiers of a key file as the readers of a pair do.
  std::vector<std::string> read_key(const std::string& name) {
    rt::OpenOptions o;
    o.status = rt::OpenStatus::Old;
    EXPECT_EQ(rt::open(kKey, name, o), 0);
    int nlines = 0, nline = 0, istat = 0;
    NATLIN(kKey, nlines, nline, kListing, istat);
    EXPECT_EQ(istat, 0);
    std::vector<std::string> ids(static_cast<std::size_t>(nlines));
    // NATLIN gives the count used to size ids. The unit is rewound so that RATLIN reads again from
    // the first line.
    rt::rewind(kKey);
    RATLIN(kKey, ids, nlines, nline, kListing, istat);
    EXPECT_EQ(istat, 0);
    rt::close(kKey);
    return ids;
  }
  // Writes the pair "series" of 5 steps with the series te, cy, cz.
  void write_pair() {
    const std::vector<std::string> ids = {"te", "cy", "cz"};
    const std::vector<float> t = {0.0f, 0.5f, 1.0f, 1.5f, 2.0f};
    // The three series lie one after another in x: series k at step i is x[5k + i] = 100(k + 1) +
    // i. So te holds 100 to 104, cy 200 to 204 and cz 300 to 304.
    std::vector<float> x(15);
    for (int k = 0; k < 3; ++k)
      for (int i = 0; i < 5; ++i) x[static_cast<std::size_t>(k * 5 + i)] = static_cast<float>(100 * (k + 1) + i);
    int istat = -1;
    WRITE_TIME_SERIES_PAIR(dir.file("series.key"), dir.file("series.ts"), kKey, kSeries, ids, 3, t, x, 5, kListing,
                           istat);
    ASSERT_EQ(istat, 0);
  }
  ScratchFolder dir;
};

TEST_F(RecordFiles, WrittenPairHasTheFileForm) {
  write_pair();
  EXPECT_FALSE(rt::is_open(kKey));
  EXPECT_FALSE(rt::is_open(kSeries));
  // The key file starts with "time", the name of the times record, and ends with "END". The writer
  // closes both files itself.
  EXPECT_EQ(read_file(dir.file("series.key")), "time\nte\ncy\ncz\nEND\n");
  const std::string bytes = read_file(dir.file("series.ts"));
  // The record length equals the 5 time steps. Record 1 is the header, record 2 the times and
  // records 3 to 5 the three series, in 4-byte words.
  ASSERT_EQ(bytes.size(), 5u * 5u * 4u);  // 5 records of 5 words
  std::int32_t head[5];
  std::memcpy(head, bytes.data(), sizeof head);
  EXPECT_EQ(head[0], 5);  // record length in words
  EXPECT_EQ(head[1], 5);  // last record
  EXPECT_EQ(head[2], 0);
  EXPECT_EQ(head[4], 0);
  float rec5[5];
  // Record 5 starts after four records of 20 bytes, at byte 80, and holds cz.
  std::memcpy(rec5, bytes.data() + 4 * 20, sizeof rec5);
  EXPECT_EQ(rec5[0], 300.0f);
  EXPECT_EQ(rec5[4], 304.0f);
}

TEST_F(RecordFiles, SeriesReadBackByIdentifier) {
  write_pair();
  const std::vector<std::string> ids = read_key(dir.file("series.key"));
  ASSERT_EQ(ids.size(), 4u);
  int lrec = 0, istat = -1;
  // OPEN_EXDAF2 takes the record length from word 1 of the file.
  OPEN_EXDAF2(dir.file("series.ts"), kSeries, lrec, kListing, istat);
  ASSERT_EQ(istat, 0);
  EXPECT_EQ(lrec, 5);
  std::vector<float> t(5);
  RRAREC(2, kSeries, t, lrec, kListing, istat);
  EXPECT_EQ(istat, 0);
  EXPECT_EQ(t, (std::vector<float>{0.0f, 0.5f, 1.0f, 1.5f, 2.0f}));
  struct Case {
    const char* id;
    float first;
  };
  // Identifier k of the key file names record k + 1. So te, the second, reads record 3 with 100
  // first, and "time" reads record 2. Trailing blanks of the identifier are ignored.
  for (const Case& c : {Case{"te", 100.0f}, Case{"cy", 200.0f}, Case{"cz      ", 300.0f}, Case{"time", 0.0f}}) {
    std::vector<float> x(5, -1.0f);
    ZRTSDAF(ids, 4, c.id, 5, kSeries, x, istat, kListing);
    EXPECT_EQ(istat, 0) << c.id;
    EXPECT_EQ(x[0], c.first) << c.id;
  }
  // A run with no failure writes nothing to the listing.
  EXPECT_EQ(listing(), "");
}

// "ZERO" in any case gives zeros without touching the file: the unit here is
// not even open.
TEST_F(RecordFiles, ZeroIdentifierGivesZerosWithoutReading) {
  const std::vector<std::string> ids = {"time", "te"};
  for (const char* id : {"zero", "ZERO", "Zero    "}) {
    std::vector<float> x(4, 5.0f);
    int istat = -1;
    // Unit 99 is not open, so a read would fail. With N = 3, only the first three values become 0
    // and the fourth keeps 5.
    ZRTSDAF(ids, 2, id, 3, 99, x, istat, kListing);
    EXPECT_EQ(istat, 0) << id;
    EXPECT_EQ(x, (std::vector<float>{0.0f, 0.0f, 0.0f, 5.0f})) << id;
  }
  EXPECT_EQ(listing(), "");
}

TEST_F(RecordFiles, UnknownIdentifierReport) {
  write_pair();
  const std::vector<std::string> ids = read_key(dir.file("series.key"));
  int lrec = 0, istat = 0;
  OPEN_EXDAF2(dir.file("series.ts"), kSeries, lrec, kListing, istat);
  ASSERT_EQ(istat, 0);
  std::vector<float> x(5);
  for (const char* id : {"TE", " ZERO"}) {  // case counts; a leading blank makes an ordinary identifier
    ZRTSDAF(ids, 4, id, 5, kSeries, x, istat, kListing);
    EXPECT_EQ(istat, -1);
    // The RTSDAF report gives the unit, the identifier as passed and both file names. ZRTSDAF then
    // adds its own heading.
    EXPECT_EQ(listing(), std::string("\n"
                                     "     ** Error in routine RTSDAF **\n"
                                     "     Response identifier not found\n"
                                     "     File unit.....:    42\n"
                                     "     Identifier....: ") +
                             id + "\n     File name.....: " + dir.file("series.ts") +
                             "\n     Key file......: " + dir.file("series.key") +
                             "\n"
                             "\n"
                             "     ** Error in routine ZRTSDAF **\n");
  }
  // With print unit -1, the same failure shows only in ISTAT.
  ZRTSDAF(ids, 4, "TE", 5, kSeries, x, istat, -1);
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(listing(), "");
}

// Comment lines of a key file take no record number; a blank line does.
TEST_F(RecordFiles, KeyFileCommentsAndBlankLines) {
  // The "** " and "' " lines are skipped, and the leading blanks of "  te" are dropped. The blank
  // line gives an empty identifier. The lowercase "end" stops the reading, so "ignored" never
  // becomes an identifier. Each identifier comes back blank-padded to 80 characters.
  write_file(dir.file("k.key"), "time\n** comment\n  te\n\n' note\ncz\nend\nignored\n");
  const std::vector<std::string> ids = read_key(dir.file("k.key"));
  ASSERT_EQ(ids.size(), 4u);
  int k = 0;
  for (const char* id : {"time", "te", "", "cz"}) EXPECT_EQ(ids[static_cast<std::size_t>(k++)], rt::fit(id, 80));
}

TEST_F(RecordFiles, OpenFailuresReportTheRecordLength) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> words;  // file content; empty with missing = true: no file
    bool missing;
    const char* lrec_text;
    int code;
    const char* reason;
  };
  const char* past_end = "a record of the length stored in word 1 runs past the end of the file";
  // Before word 1 is read the length is taken as 1, and the first two cases report that.
  // "empty.ts" cannot give even one 4-byte record. "short.ts" asks for 3 words, 12 bytes, from a
  // file of 8 bytes.
  const Case cases[] = {
      {"missing.ts", {}, true, "    1", rt::IOERR_FILE_NOT_FOUND, "No such file or directory"},
      {"empty.ts", {}, false, "    1", rt::IOERR_NONEXISTENT_RECORD,  // record 1 cannot be read
       "the file is shorter than one record of 4 bytes"},
      {"zero.ts", {0, 2}, false, "    0", rt::IOERR_RECORD_LENGTH, "the record length stored in word 1 is below 1"},
      {"negative.ts", {-5, 2}, false, "   -5", rt::IOERR_RECORD_LENGTH,
       "the record length stored in word 1 is below 1"},
      {"short.ts", {3, 2}, false, "    3", rt::IOERR_RECORD_LENGTH, past_end},  // 3 words, 8 bytes in the file
      // A length of more digits than the field is shown whole.
      {"huge.ts", {2000000000, 2}, false, "2000000000", rt::IOERR_RECORD_LENGTH, past_end},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = dir.file(c.name);
    if (!c.missing) write_words(name, c.words);
    int lrec = -9, istat = 0;
    OPEN_EXDAF2(name, kSeries, lrec, kListing, istat);
    EXPECT_EQ(istat, -1);
    // Each failure leaves the unit closed.
    EXPECT_FALSE(rt::is_open(kSeries));
    EXPECT_EQ(listing(), "\n"
                         "     ** Error in routine OPEN_EXDAF2 **\n"
                         "     File open Error\n"
                         "     File Type.....:  direct access data file\n"
                         "     File Unit.....:    42\n"
                         "     File name.....: " +
                             name +
                             "\n"
                             "     Record length.: " +
                             c.lrec_text +
                             "\n"
                             "     Error code....: " +
                             rt::format("(I5)", c.code) + "\n     Reason........: " + c.reason + "\n");
  }
  // Without a print unit the failure is only in the status.
  int lrec = -9, istat = 0;
  OPEN_EXDAF2(dir.file("missing.ts"), kSeries, lrec, -1, istat);
  EXPECT_EQ(istat, -1);
  // LREC comes back as the length 1 taken before anything was read.
  EXPECT_EQ(lrec, 1);
  EXPECT_EQ(listing(), "");
}

// A file whose record 1 fits exactly in its length is taken.
TEST_F(RecordFiles, SmallestValidFileIsOpened) {
  // Word 1 asks for 2 words, 8 bytes, and the file holds exactly 8 bytes, so one whole record.
  write_words(dir.file("two.ts"), {2, 1});
  int lrec = 0, istat = -1;
  OPEN_EXDAF2(dir.file("two.ts"), kSeries, lrec, kListing, istat);
  EXPECT_EQ(istat, 0);
  EXPECT_EQ(lrec, 2);
  // The length is in bytes here: 2 words of 4 bytes.
  EXPECT_EQ(rt::record_length_bytes(kSeries), 8);
}

// The header of a time-series file against the file: the file holds the
// records that word 2 counts, each of the word 1 length (or one record more:
// the utilisation series count their data records there).
TEST_F(RecordFiles, TimeSeriesHeaderMustDescribeTheFile) {
  struct Case {
    const char* what;
    std::vector<std::int32_t> words;
    bool accepted;
  };
  // Records of 3 words; record 1 holds (steps, last record).
  const Case cases[] = {
      {"three records", {3, 3, 0, 0, 1, 2, 5, 6, 7}, true},
      {"data records counted", {3, 2, 0, 0, 1, 2, 5, 6, 7}, true},
      {"one record missing", {3, 4, 0, 0, 1, 2, 5, 6, 7}, false},
      {"two records more", {3, 1, 0, 0, 1, 2, 5, 6, 7, 8, 9, 10}, false},
      {"a broken last record", {3, 3, 0, 0, 1, 2, 5, 6, 7, 8}, false},
      {"no last record", {3, 0, 0, 0, 1, 2, 5, 6, 7}, false},
  };
  // Nine words are three 3-word records. Word 2 = 3 counts them all and 2 counts the data records.
  // 4 claims a record too many, and 1 leaves two records of the 12-word file unaccounted for. 10
  // words end in a broken record, and 0 names no last record. OPEN_EXDAF2 accepts every file; only
  // the header check tells them apart.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_words(dir.file("c.ts"), c.words);
    int lrec = 0, istat = -1;
    OPEN_EXDAF2(dir.file("c.ts"), kSeries, lrec, kListing, istat);
    ASSERT_EQ(istat, 0);
    CHECK_TIME_SERIES_HEADER(dir.file("c.ts"), kSeries, lrec, kListing, istat);
    EXPECT_EQ(istat, c.accepted ? 0 : -1);
    const std::string out = listing();
    // A rejected header is reported under the CHECK_TIME_SERIES_HEADER heading; an accepted one
    // writes no such heading.
    EXPECT_EQ(out.find("** Error in routine CHECK_TIME_SERIES_HEADER **") != std::string::npos, !c.accepted);
  }
  // The pair writer's own files agree with their headers.
  write_pair();
  int lrec = 0, istat = -1;
  OPEN_EXDAF2(dir.file("series.ts"), kSeries, lrec, kListing, istat);
  CHECK_TIME_SERIES_HEADER(dir.file("series.ts"), kSeries, lrec, kListing, istat);
  EXPECT_EQ(istat, 0);
  // More time steps than any record of engineering use is a limit error,
  // whatever the file holds.
  CHECK_TIME_SERIES_HEADER(dir.file("series.ts"), kSeries, TIME_SERIES_MAX_STEPS + 1, kListing, istat);
  EXPECT_EQ(istat, -1);
  EXPECT_NE(listing().find("     Limit exceeded: at most 10000000 time steps\n"), std::string::npos);
}

// FAILING_STEP is the 1-based position of the first time not above the one before. The repeated
// 0.5 fails at 3, and the 2 after 3 fails at 4. A huge time passes itself, but the 1 after it
// fails at 3.
TEST(TimeSeriesTimes, MustAscendStrictly) {
  struct Case {
    const char* what;
    std::vector<float> t;
    int failing_step;  // 0: accepted
  };
  const Case cases[] = {
      {"ascending", {0.0f, 0.5f, 1.0f}, 0},
      {"one time twice", {0.0f, 0.5f, 0.5f, 1.0f}, 3},
      {"a block written backwards", {0.0f, 1.0f, 3.0f, 2.0f, 4.0f}, 4},
      {"a time far out", {0.0f, 3.0e38f, 1.0f}, 3},
      {"two times", {1.0f, 0.0f}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int istat = 99;
    // unit_lines gives the routine a unit and returns the lines written to it.
    const std::vector<std::string> out = test_support::unit_lines([&](int unit) {
      CHECK_TIME_SERIES_TIMES("x.ts", c.t, static_cast<int>(c.t.size()), unit, istat);
    });
    EXPECT_EQ(istat, c.failing_step == 0 ? 0 : -1);
    if (c.failing_step == 0) {
      EXPECT_TRUE(out.empty());
    } else {
      // A failure writes seven lines: the second is the heading, the fourth the file name, and the
      // fifth the step in a 12-column field.
      ASSERT_EQ(out.size(), 7u);
      EXPECT_EQ(out[1], "     ** Error in routine CHECK_TIME_SERIES_TIMES **");
      EXPECT_EQ(out[3], "     File name.....: x.ts");
      EXPECT_EQ(out[4], rt::format("(5X,A,I12)", "Time step.....: ", c.failing_step));
    }
  }
}

TEST_F(RecordFiles, RecordReadFailures) {
  write_pair();
  int lrec = 0, istat = 0;
  OPEN_EXDAF2(dir.file("series.ts"), kSeries, lrec, kListing, istat);
  ASSERT_EQ(istat, 0);
  struct Case {
    int irec;
    int n;
    std::size_t room;
    int istat;
    std::string reason;  // the reason line, when there is one
  };
  // The pair's series file holds 5 records: the header, the times and 3
  // series.
  const Case cases[] = {
      {6, 5, 5, -rt::IOERR_NONEXISTENT_RECORD,  // beyond the end of the file
       "     Reason........: record 6 lies beyond the end of the file, which holds 5 records\n"},
      {0, 5, 5, -rt::IOERR_NONEXISTENT_RECORD, "     Reason........: record 0 is no record: the records are numbered from 1\n"},
      {2, 6, 6, -rt::IOERR_RECORD_LENGTH, ""},     // more values than the record holds
      {2, 5, 4, -rt::IOERR_INVALID_ARGUMENT, ""},  // more values than the caller's array holds
  };
  // ISTAT is minus the runtime code, and the report shows the code itself. Only the
  // nonexistent-record cases add a reason line. A count above the 5-word record gives the
  // record-length code; a count above the array's room gives the invalid-argument code.
  for (const Case& c : cases) {
    std::vector<float> x(c.room);
    RRAREC(c.irec, kSeries, x, c.n, kListing, istat);
    EXPECT_EQ(istat, c.istat);
    EXPECT_EQ(listing(), "\n"
                         "     ** Error in routine RRAREC **\n"
                         "     Read error from Direct access ,unformatted file \n"
                         "     Array type ..................... : Real\n"
                         "     No of data points .............. : " +
                             rt::format("(I4)", c.n) +
                             "\n"
                             "     Record number................... : " +
                             rt::format("(I4)", c.irec) +
                             "\n"
                             "     Logical file unit .............. :   42\n"
                             "     Error code ..................... : " +
                             rt::format("(I4)", -c.istat) + "\n" +
                             "     File name ...................... : " + dir.file("series.ts") + "\n" + c.reason);
    RRAREC(c.irec, kSeries, x, c.n, -1, istat);  // no report without a print unit
    EXPECT_EQ(istat, c.istat);
    EXPECT_EQ(listing(), "");
  }
  std::vector<float> none;
  RRAREC(3, kSeries, none, -2, kListing, istat);  // a negative count reads nothing
  EXPECT_EQ(istat, 0);
}

TEST_F(RecordFiles, ReadFailureOfANamedSeriesAddsTheCallersHeaders) {
  write_pair();
  const std::vector<std::string> ids = read_key(dir.file("series.key"));
  int lrec = 0, istat = 0;
  OPEN_EXDAF2(dir.file("series.ts"), kSeries, lrec, kListing, istat);
  std::vector<float> x(6);
  // cy is the third identifier, so record 4. The 6 values asked for exceed the 5-word record,
  // giving code 37 in the RRAREC report. RTSDAF and ZRTSDAF then add their lines, and ISTAT is -1
  // rather than the negative code.
  ZRTSDAF(ids, 4, "cy", 6, kSeries, x, istat, kListing);
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(listing(), "\n"
                       "     ** Error in routine RRAREC **\n"
                       "     Read error from Direct access ,unformatted file \n"
                       "     Array type ..................... : Real\n"
                       "     No of data points .............. :    6\n"
                       "     Record number................... :    4\n"
                       "     Logical file unit .............. :   42\n"
                       "     Error code ..................... :   37\n"
                       "     File name ...................... : " + dir.file("series.ts") + "\n"
                       "\n"
                       "     ** Error in routine RTSDAF **\n"
                       "     Identifier....: cy\n"
                       "\n"
                       "     ** Error in routine ZRTSDAF **\n");
}

// A distribution file: response k has its class values in record 2k and its
// distribution in record 2k + 1.
TEST_F(RecordFiles, DistributionOfTheSecondIdentifier) {
  // Records of 4 words with the header {4, 5}. The four data records go to records 2 to 5.
  int lrec = 4, istat = -1;
  CREATE_DAF(dir.file("dist.dis"), kSeries, lrec, kListing, istat);
  ASSERT_EQ(istat, 0);
  const std::int32_t head[2] = {4, 5};
  WRITE_HEADER_RECORD(kSeries, head, kListing, istat);
  const std::vector<std::vector<float>> recs = {
      {0, 1, 2, 3}, {10, 11, 12}, {0, 5, 10, 15}, {20, 21, 22}};
  for (std::size_t r = 0; r < recs.size(); ++r) {
    WRAREC(static_cast<int>(r) + 2, kSeries, recs[r], static_cast<int>(recs[r].size()), kListing, istat);
    ASSERT_EQ(istat, 0);
  }
  rt::close(kSeries);
  OPEN_EXDAF2(dir.file("dist.dis"), kSeries, lrec, kListing, istat);
  ASSERT_EQ(istat, 0);
  const std::vector<std::string> ids = {"first", "second"};
  std::vector<float> xc(4), dist(3);
  // "second" is response 2, so records 4 and 5. With N = 3, four class values and three
  // distribution values are read.
  READ_DIST(ids, 2, "second", 3, kSeries, xc, dist, istat, kListing);
  EXPECT_EQ(istat, 0);
  EXPECT_EQ(xc, recs[2]);
  EXPECT_EQ(dist, recs[3]);

  // An identifier not in the list gets READ_DIST's own report.
  READ_DIST(ids, 2, "third", 3, kSeries, xc, dist, istat, kListing);
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(listing(), "\n"
                       "     ** Error in routine READ_DIST **\n"
                       "     Response identifier not found\n"
                       "     File unit.....:    42\n"
                       "     Identifier....: third\n"
                       "     File name.....: " + dir.file("dist.dis") + "\n");

  std::vector<float> xc5(5), dist4(4);
  READ_DIST(ids, 2, "second", 4, kSeries, xc5, dist4, istat, kListing);  // 5 class values in a record of 4
  EXPECT_EQ(istat, -1);
  const std::string out = listing();
  EXPECT_NE(out.find("** Error in routine RRAREC **"), std::string::npos);
  EXPECT_NE(out.find("     File name ...................... : " + dir.file("dist.dis") + "\n"), std::string::npos);
  // RRAREC reports the failed read with the distribution file's name. READ_DIST then ends the
  // report with the identifier.
  const std::string tail = "\n\n     ** Error in routine READ_DIST **\n     Identifier....: second\n";
  ASSERT_GE(out.size(), tail.size());
  EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
}

TEST_F(RecordFiles, OffsetReadsAndTheirChecks) {
  write_pair();
  int lrec = 0, istat = 0;
  OPEN_EXDAF2(dir.file("series.ts"), kSeries, lrec, kListing, istat);
  std::vector<float> x(3);
  // Record 3 holds te (100 to 104), so starting at word 2 gives the three values from 101.
  RDAREC(3, kSeries, 2, x, 3, kListing, istat);
  EXPECT_EQ(istat, 0);
  EXPECT_EQ(x, (std::vector<float>{101.0f, 102.0f, 103.0f}));

  // Record 0 and word 0 are refused with status -1, each with RDAREC's own one-line report.
  RDAREC(0, kSeries, 1, x, 3, kListing, istat);
  EXPECT_EQ(istat, -1);
  RDAREC(3, kSeries, 0, x, 3, kListing, istat);
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(listing(), "\n"
                       "     ** Error in routine RDAREC **\n"
                       "     Illegal record number , IREC  =        0\n"
                       "\n"
                       "     ** Error in routine RDAREC **\n"
                       "     Illegal record address ,IPREC =        0\n");

  RDAREC(3, kSeries, 4, x, 3, kListing, istat);  // words 4 to 6 of a 5-word record
  EXPECT_EQ(istat, -rt::IOERR_RECORD_LENGTH);
  EXPECT_EQ(listing(), "\n"
                       "     ** Error in routine RDAREC **\n"
                       "     Read error from Direct access ,unformatted file \n"
                       "     Array type ..................... : Real\n"
                       "     Location of first data element.. :    4\n"
                       "     No of data points .............. :    3\n"
                       "     Record number................... :    3\n"
                       "     Logical file unit .............. :   42\n"
                       "     Error code ..................... :   37\n"
                       "     File name ...................... : " + dir.file("series.ts") + "\n");
}

TEST_F(RecordFiles, WritersPadRecordsAndKeepTheHeaderInRecordOne) {
  int lrec = 1, istat = -1;
  CREATE_DAF(dir.file("one.ts"), kSeries, lrec, kListing, istat);
  ASSERT_EQ(istat, 0);
  EXPECT_EQ(lrec, 2);  // raised so that the header fits
  const std::int32_t three[3] = {2, 2, 9};
  // A three-word header does not fit the 2-word records.
  WRITE_HEADER_RECORD(kSeries, three, kListing, istat);
  EXPECT_EQ(istat, -rt::IOERR_RECORD_LENGTH);
  EXPECT_NE(listing().find("** Error in routine WRITE_HEADER_RECORD **"), std::string::npos);
  const std::int32_t head[2] = {2, 2};
  WRITE_HEADER_RECORD(kSeries, head, kListing, istat);
  EXPECT_EQ(istat, 0);
  const std::vector<float> v = {7.0f};
  // One value in a 2-word record; the second word is written as 0.
  WRAREC(2, kSeries, v, 1, kListing, istat);
  EXPECT_EQ(istat, 0);
  WRAREC(3, kSeries, v, 2, kListing, istat);  // more values than the array holds
  EXPECT_EQ(istat, -rt::IOERR_INVALID_ARGUMENT);
  EXPECT_EQ(listing(), "\n"
                       "     ** Error in routine WRAREC **\n"
                       "     Write error to Direct access ,unformatted file\n"
                       "     Array type ..................... : Real\n"
                       "     No of data points .............. :    2\n"
                       "     Record number................... :    3\n"
                       "     Logical file unit .............. :   42\n"
                       "     Error code ..................... :   48\n"
                       "     File name ...................... : " + dir.file("one.ts") + "\n");
  rt::close(kSeries);
  const std::string bytes = read_file(dir.file("one.ts"));
  // 16 bytes are two records of 8 bytes, so the refused write to record 3 added nothing.
  ASSERT_EQ(bytes.size(), 16u);
  std::int32_t w[4];
  std::memcpy(w, bytes.data(), 16);
  EXPECT_EQ(w[0], 2);
  EXPECT_EQ(w[1], 2);
  float f;
  std::memcpy(&f, bytes.data() + 8, 4);
  EXPECT_EQ(f, 7.0f);
  EXPECT_EQ(w[3], 0);  // the unused word of record 2
}

TEST_F(RecordFiles, KeyLinesAreTrimmedAndCutAt80) {
  rt::OpenOptions o;
  o.status = rt::OpenStatus::Replace;
  ASSERT_EQ(rt::open(kKey, dir.file("lines.key"), o), 0);
  // 81 characters: the line is cut at 80, dropping the final c. Trailing blanks are dropped, and
  // an empty line stays empty.
  const std::string long_id = std::string(79, 'a') + "bc";
  WRITE_KEY_LINE(kKey, long_id);
  WRITE_KEY_LINE(kKey, "case1_curvature_axis      ");
  WRITE_KEY_LINE(kKey, "");
  rt::close(kKey);
  EXPECT_EQ(read_file(dir.file("lines.key")), std::string(79, 'a') + "b\ncase1_curvature_axis\n\n");
}

TEST_F(RecordFiles, PairWriterRefusesInconsistentSizes) {
  const std::vector<std::string> ids = {"a", "b"};
  const std::vector<float> t(4), x(7);  // 2 series of 4 steps need 8 values
  int istat = 0;
  WRITE_TIME_SERIES_PAIR(dir.file("bad.key"), dir.file("bad.ts"), kKey, kSeries, ids, 2, t, x, 4, kListing, istat);
  // The report gives N and NID, not the size of x.
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(listing(), "\n"
                       "     ** Error in routine WRITE_TIME_SERIES_PAIR **\n"
                       "     Illegal series size, N =        4 ,NID =        2\n");
}

TEST_F(RecordFiles, PairWriterReportsSeriesThatCannotBeStored) {
  // A device that takes no data: the records of a short series are stored
  // when the series file is closed, and that is where the failure shows.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const std::vector<std::string> ids = {"a"};
  const std::vector<float> t = {0.f, 1.f, 2.f}, x = {3.f, 4.f, 5.f};
  int istat = 0;
  ::testing::internal::CaptureStderr();
  // The key file goes to the scratch folder and the series file to the full device. Whatever
  // reaches standard error is captured and thrown away.
  WRITE_TIME_SERIES_PAIR(dir.file("full.key"), "/dev/full", kKey, kSeries, ids, 1, t, x, 3, kListing, istat);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(istat, -1);
  // ISTAT is -1, and the report gives the file name and the runtime code.
  EXPECT_EQ(listing(), "\n"
                       "     ** Error in routine WRITE_TIME_SERIES_PAIR **\n"
                       "     Write error to Direct access ,unformatted file\n"
                       "     File name.....: /dev/full\n"
                       "     Error code....:   608\n");
}

TEST(TimeWindowRange, WindowsOnTimesZeroToTen) {
  std::vector<float> t(11);
  for (int i = 0; i < 11; ++i) t[static_cast<std::size_t>(i)] = static_cast<float>(i);
  struct Case {
    float tstart, tend;
    int iwin;
    int i1, i2, nw;
  };
  // Times 0 to 10 sit at positions 1 to 11. With IWIN 1 and TEND above TSTART, I1 is the position
  // of the last time not above TSTART and I2 that of the last not above TEND. So 2.5 to 7.5 gives
  // times 2 to 7, positions 3 to 8, and NW = 8 - 3 + 1 = 6. IWIN 0 or 2 gives the whole series.
  const Case cases[] = {
      {2.5f, 7.5f, 1, 3, 8, 6},   {2.0f, 7.0f, 1, 3, 8, 6},   {-1.0f, 20.0f, 1, 1, 11, 11},
      {5.0f, 5.0f, 1, 1, 11, 11},  // TEND not greater than TSTART: the whole series
      {7.0f, 2.0f, 1, 1, 11, 11},  {2.5f, 7.5f, 0, 1, 11, 11}, {2.5f, 7.5f, 2, 1, 11, 11},
      {10.0f, 12.0f, 1, 1, 11, 11},  // TSTART at the last time: from the start
      {0.0f, 3.5f, 1, 1, 4, 4},      {2.5f, 2.7f, 1, 3, 3, 1},
      {2.5f, 10.0f, 1, 3, 11, 9},
      {-5.0f, -1.0f, 1, 1, 11, 11},  // a window before the first time: the whole series
  };
  for (const Case& c : cases) {
    int i1 = 0, i2 = 0, nw = 0;
    TIME_WINDOW_RANGE(t, 11, c.tstart, c.tend, c.iwin, i1, i2, nw);
    EXPECT_EQ(i1, c.i1) << c.tstart << ".." << c.tend << " iwin " << c.iwin;
    EXPECT_EQ(i2, c.i2) << c.tstart << ".." << c.tend << " iwin " << c.iwin;
    EXPECT_EQ(nw, c.nw) << c.tstart << ".." << c.tend << " iwin " << c.iwin;
  }
  int i1 = 0, i2 = 0, nw = 0;
  // No times at all give NW = 0.
  TIME_WINDOW_RANGE(std::span<const float>(), 0, 0.0f, 1.0f, 1, i1, i2, nw);
  EXPECT_EQ(nw, 0);
}

}  // namespace
