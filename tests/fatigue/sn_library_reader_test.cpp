// sn_library_reader_test.cpp - READ_SN_LIBRARY and READ_SN_CURVE: the values
// each curve group sets, the unrecognised-line rules of a separate and a
// shared file, every error report, the table limit, and the summary
// listing.  Expected parameters were derived offline in single precision
// by tests/fatigue/oracle/sn_library_oracle.f90 (gfortran), which also
// wrote the summary listing golden.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fatigue/sn_curve_listing.h"
#include "fatigue/sn_library.h"
#include "fatigue/sn_library_reader.h"
#include "fatigue_test_support.h"

namespace {

using fatt::FatigueRecords;
using fatt::read_sn_text;

using SnReader = FatigueRecords;

// One expected curve per case: the counts and flags READ_SN_CURVE must store, the reference
// thickness and exponent (TREF_K rows 1 and 2), and P holding 3 values per segment, compared
// exactly. In the bi-linear case, log10(a1) = 12.913, m1 = 4 and N1 = 1e7 give S1 = (10^12.913 /
// 1e7)^(1/4) = 10^1.478 = 30.078, and a2 = N1 * S1^m2 = 1e7 * 30.078^5 = 2.46e14.
struct CurveCase {
  const char* name;
  const char* group;  // the group lines, without END
  int ksn, icut, thick;
  float tref, k;
  std::vector<float> p;  // P(1 .. 3 KSN)
  const char* id;
};

// The cases show how the thickness line is read. "25.0 0.25" sets THICKNESS_FLAG 1 and keeps both
// values. "0.0 0.0" and "25.0 -0.1" leave the flag 0, with TREF 1.0 and K 0.
TEST_F(SnReader, EachGroupSetsItsCurve) {
  // In the general three-segment case, a1 = 1e14 and N1 = 1e6 give S1 = (1e14/1e6)^(1/4) = 100 and
  // a2 = 1e6 * 100^5 = 1e16. The last N of 1e13 is above 1e12, so the curve gets the cut-off flag
  // and its last P is 0.
  const CurveCase cases[] = {
      {"bi-linear capacity data", "FATIGUE CAPACITY DATA\nDNV B1 in air\n12.913 4.0 1.0E7 5.0\n25.0 0.25\n", 2, 0, 1,
       25.0f, 0.25f, {8.18465001e12f, 4.0f, 30.0780735f, 2.46178499e14f, 5.0f, 0.0f}, "DNV B1 in air"},
      {"linear capacity data, N1 = 0", "FATIGUE CAPACITY DATA\nLinear\n12.0 3.0 0.0 0.0\n0.0 0.0\n", 1, 0, 0, 1.0f,
       0.0f, {9.99999996e11f, 3.0f, 0.0f}, "Linear"},
      {"linear capacity data cut off at N1", "FATIGUE CAPACITY DATA\nCut\n12.0 3.0 1.0E7 0.0\n25.0 -0.1\n", 1, 1, 0,
       1.0f, 0.0f, {9.99999996e11f, 3.0f, 46.4158859f}, "Cut"},
      {"general, last segment a cut-off", "GENERAL SN FATIGUE CURVE\n  Wire  mixed Case  \n3\n"
       "14.0  4.0 1.0E6  5.0 1.0E8  7.0 1.0E13\n0 0\n",
       3, 1, 0, 1.0f, 0.0f,
       {1.0e14f, 4.0f, 100.0f, 1.00000003e16f, 5.0f, 39.8107185f, 1.58489334e19f, 7.0f, 0.0f}, "Wire  mixed Case"},
      {"general, four segments", "GENERAL SN FATIGUE CURVE\nFour slopes\n4\n15.0 4.5 1.0E5 5.0 1.0E6 6.0 1.0E8 8.0 1.0E10\n30.0 0.3\n",
       4, 0, 1, 30.0f, 0.3f,
       {9.99999987e14f, 4.5f, 166.810089f, 1.29154971e16f, 5.0f, 105.249985f, 1.35935591e18f, 6.0f, 48.8527374f,
        3.24422513e21f, 8.0f, 27.4719067f},
       "Four slopes"},
      // A one-segment general curve with a slope of 1 or less, or N above
      // 1e12, does damage at every range: S1 = 0 with the cut-off flag.
      {"general, one segment, N above 1e12", "GENERAL SN FATIGUE CURVE\nOne\n1\n12.0 3.0 2.0E12\n0 0\n", 1, 1, 0, 1.0f,
       0.0f, {1.0e12f, 3.0f, 0.0f}, "One"},
      {"general, one segment, finite N", "GENERAL SN FATIGUE CURVE\nOne\n1\n12.0 3.0 1.0E7\n0 0\n", 1, 0, 0, 1.0f,
       0.0f, {1.0e12f, 3.0f, 46.4158859f}, "One"},
  };
  // Each case starts from an empty library, so CURVE_COUNT 1 and index 1 always refer to the
  // case's own curve.
  for (const CurveCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this reset, curves would pile up across cases, as CurvesAreAppendedToTheLibrary
    // shows, and index 1 would keep the first case's curve.
    fatt::reset_records();
    // The leading "** curve" line is a comment line that the reader must skip before it finds the
    // group header.
    const fatt::Reading r = read_sn_text(std::string("** curve\n") + c.group + "END\n");
    ASSERT_EQ(r.istat, 0) << r.text();
    // A good curve writes nothing to the listing unit.
    EXPECT_TRUE(r.lines.empty()) << r.text();
    const SnLibrary& lib = SN_LIBRARY;
    ASSERT_EQ(lib.CURVE_COUNT, 1);
    // The identifier loses its leading and trailing blanks but keeps its inner double space ("Wire
    // mixed Case"). It is then blank-padded to 80 characters.
    EXPECT_EQ(lib.CURVE_ID(1), rt::fit(c.id, 80));
    EXPECT_EQ(lib.KSN(1), c.ksn);
    EXPECT_EQ(lib.CUT_OFF(1), c.icut);
    EXPECT_EQ(lib.THICKNESS_FLAG(1), c.thick);
    EXPECT_EQ(lib.TREF_K(1, 1), c.tref);
    EXPECT_EQ(lib.TREF_K(2, 1), c.k);
    for (std::size_t i = 0; i < c.p.size(); ++i) EXPECT_EQ(lib.P(static_cast<int>(i) + 1, 1), c.p[i]) << "P(" << i + 1 << ")";
    // Parameters beyond the curve's 3 * KSN values must stay zero up to SN_PARAMETERS.
    for (int i = static_cast<int>(c.p.size()) + 1; i <= SN_PARAMETERS; ++i) EXPECT_EQ(lib.P(i, 1), 0.0f);
  }
}

// This test reads the shared five-curve library. The whole listing text is compared, not only the
// curve count.
TEST_F(SnReader, SummaryListingOfEveryCurveKind) {
  const fatt::Reading r = read_sn_text(fatt::kTestLibrary, 1, 1);
  ASSERT_EQ(r.istat, 0);
  EXPECT_EQ(SN_LIBRARY.CURVE_COUNT, 5);
  EXPECT_EQ(r.text(), fatt::golden("sn_library_summary.log"));
}

// No reset between the two reads, so the second call appends at index 2 rather than replacing
// curve 1. P(2,2) is the second curve's slope m1 = 4.
TEST_F(SnReader, CurvesAreAppendedToTheLibrary) {
  ASSERT_EQ(read_sn_text("FATIGUE CAPACITY DATA\nFirst\n12 3 0 0\n0 0\nEND\n").istat, 0);
  ASSERT_EQ(read_sn_text("FATIGUE CAPACITY DATA\nSecond\n13 4 0 0\n0 0\nEND\n").istat, 0);
  EXPECT_EQ(SN_LIBRARY.CURVE_COUNT, 2);
  EXPECT_EQ(SN_LIBRARY.CURVE_ID(1), rt::fit("First", 80));
  EXPECT_EQ(SN_LIBRARY.CURVE_ID(2), rt::fit("Second", 80));
  EXPECT_EQ(SN_LIBRARY.P(2, 2), 4.0f);
}

// Each line that names no group is warned about with its line number; at
// END the read fails, naming their number and the file.
TEST_F(SnReader, UnrecognisedLinesOfASeparateFileFailAtEnd) {
  const std::string text =
      "FATIGUE CAPACITY DATA\nFirst\n12 3 0 0\n0 0\nSn Curves\n\nFATIGUE  CAPACITY DATA\nEND\nnot read\n";
  // Flag 1 marks a separate library file, which warns and fails. The flag 0 read below marks a
  // file shared with the main input.
  const fatt::Reading sep = read_sn_text(text, 1);
  EXPECT_EQ(sep.istat, -1);
  const std::string warning = "     ** Warning in READ_SN_LIBRARY **";
  const std::string label = "     Unknown data group identifier : ";
  const auto line = [](int n) { return "     Line number...: " + rt::format("(I5)", n) + "\n"; };
  EXPECT_EQ(sep.masked(sep.text()),
            "\n" + warning + "\n" + label + rt::fit("SN CURVES", 80) + "\n" + line(5) + "\n" + warning + "\n" + label +
                std::string(80, ' ') + "\n" + line(6) + "\n" + warning + "\n" + label +
                rt::fit("FATIGUE  CAPACITY DATA", 80) + "\n" + line(7) +
                "\n     ** Error in READ_SN_LIBRARY **\n     Lines that name no data group:     3\n"
                "     File name.....: <file>\n");
  // The curve before them was read all the same.
  EXPECT_EQ(SN_LIBRARY.CURVE_COUNT, 1);

  // The main input file shared with the library: the same lines in silence.
  fatt::reset_records();
  // The same text gives status 0 and an empty listing. The one valid curve is still stored.
  const fatt::Reading shared = read_sn_text(text, 0);
  EXPECT_EQ(shared.istat, 0);
  EXPECT_TRUE(shared.lines.empty()) << shared.text();
  EXPECT_EQ(SN_LIBRARY.CURVE_COUNT, 1);
}

// The line reader's end-of-file report, then the library's read error.
std::string end_of_file(int line) {
  // The line reported is one past the last line of the text. For example, "no END" has 5 lines and
  // is reported at 6.
  return "\n     ** Error in routine RECOLINE **\n     End of file detected\n     File unit.....:    12\n"
         "     Line number...: " + rt::format("(I5)", line) + "\n     File name.....: <file>\n";
}

// This is the closing report of every failed read below, carrying the same line number as the
// fault.
std::string library_error(int line) {
  return "\n     ** Error in READ_SN_LIBRARY **\n     Read error in line " + rt::format("(I5)", line) +
         " on SN library file\n     File name.....: <file>\n";
}

// This header appears only when the failure happens inside a curve group. In the "no END" case the
// end of file comes between groups, so only the line reader's report and the library's report
// appear.
const std::string kCurveError = "\n     ** Error in Routine READ_SN_CURVE **\n";

TEST_F(SnReader, ErrorReportsAndTheirLines) {
  struct Case {
    const char* name;
    std::string text;
    std::string listing;
  };
  const Case cases[] = {
      {"no END", "** only a comment\nFATIGUE CAPACITY DATA\nA\n12 3 0 0\n0 0\n", end_of_file(6) + library_error(6)},
      {"end of file inside a group", "FATIGUE CAPACITY DATA\nA\n12 3 0 0\n",
       end_of_file(4) + kCurveError + library_error(4)},
      {"identifier line missing", "GENERAL SN FATIGUE CURVE\n", end_of_file(2) + kCurveError + library_error(2)},
      {"value that is no number", "FATIGUE CAPACITY DATA\nA\n12 three 0 0\n0 0\nEND\n",
       kCurveError + "     Value not accepted: three (value 2 of the line) is not a number\n" + library_error(3)},
      {"value line too short", "FATIGUE CAPACITY DATA\nA\n12 3 1E7\n0 0\nEND\n",
       kCurveError + "     Value not accepted: 4 values expected, 3 found\n" + library_error(3)},
      {"thickness line too short", "FATIGUE CAPACITY DATA\nA\n12 3 1E7 5\n25\nEND\n",
       kCurveError + "     Value not accepted: 2 values expected, 1 found\n" + library_error(4)},
      {"nan is not a number", "FATIGUE CAPACITY DATA\nA\n12 nan 1E7 5\n0 0\nEND\n",
       kCurveError + "     Value not accepted: nan is not a finite number\n" + library_error(3)},
      {"log10(a) beyond single precision", "FATIGUE CAPACITY DATA\nA\n1.0E39 3 1E7 5\n0 0\nEND\n",
       kCurveError + "     Value not accepted: 1.0E39 is beyond single precision\n" + library_error(3)},
      {"KSN 0", "GENERAL SN FATIGUE CURVE\nA\n0\n12 3 1E7\n0 0\nEND\n",
       kCurveError + "     GENERAL SN FATIGUE CURVE,Input error, KSN=    0\n" + library_error(3)},
      {"KSN 11", "GENERAL SN FATIGUE CURVE\nA\n11\n12 3 1E7\n0 0\nEND\n",
       kCurveError + "     GENERAL SN FATIGUE CURVE,Input error, KSN=   11\n" + library_error(3)},
      {"pairs missing", "GENERAL SN FATIGUE CURVE\nA\n2\n12 3 1E7 5\n0 0\nEND\n",
       kCurveError + "     Value not accepted: 5 values expected, 4 found\n" + library_error(4)},
      {"cut-off before the last segment (N)", "GENERAL SN FATIGUE CURVE\nA\n2\n12 3 1E13 5 1E14\n0 0\nEND\n",
       kCurveError + "     Value not accepted: a cut-off (N above 1E12 or m not above 1) in a segment before the last\n" + library_error(4)},
      {"cut-off before the last segment (m)", "GENERAL SN FATIGUE CURVE\nA\n2\n12 1 1E7 5 1E9\n0 0\nEND\n",
       kCurveError + "     Value not accepted: a cut-off (N above 1E12 or m not above 1) in a segment before the last\n" + library_error(4)},
      // Values that would divide by zero or leave single precision.
      {"capacity slope 0", "FATIGUE CAPACITY DATA\nA\n12 0 1E7 5\n0 0\nEND\n",
       kCurveError + "     Value not accepted: slope m1 must be greater than 0\n" + library_error(3)},
      {"general N of 0", "GENERAL SN FATIGUE CURVE\nA\n2\n12 3 0 5 1E9\n0 0\nEND\n",
       kCurveError + "     Value not accepted: number of cycles N must be greater than 0\n" + library_error(4)},
      {"one segment of slope 0", "GENERAL SN FATIGUE CURVE\nA\n1\n12 0 1E7\n0 0\nEND\n",
       kCurveError + "     Value not accepted: slope m1 must be greater than 0\n" + library_error(4)},
      {"a beyond single precision", "FATIGUE CAPACITY DATA\nA\n40 3 0 0\n0 0\nEND\n",
       kCurveError +
           "     Value not accepted: log10(a) and the slopes give SN parameters outside single precision\n" +
           library_error(3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fatt::reset_records();
    const fatt::Reading r = read_sn_text(c.text);
    // Every one of these faults ends the whole read with status -1.
    EXPECT_EQ(r.istat, -1);
    EXPECT_EQ(r.masked(r.text()), c.listing);
  }
}

// The name is passed straight to READ_SN_LIBRARY, so it appears unmasked. The reason line carries
// the system's message for the failed open.
TEST_F(SnReader, MissingFileIsAnOpenError) {
  fatt::Reading r;
  r.lines = test_support::unit_lines(
      [&](int unit) { READ_SN_LIBRARY(fatt::kInput, unit, 1, rt::fit("/nonexistent/sn.dat", 200), 0, r.istat); });
  EXPECT_EQ(r.istat, -1);
  EXPECT_EQ(r.text(), "\n     ** Error in READ_SN_LIBRARY **\n     Open error of SN library file\n"
                      "     File name.....: /nonexistent/sn.dat\n     Reason........: No such file or directory\n");
}

// Only the bare name "lib.dat" is passed. Status 0 and the stored identifier show that the file
// was found inside RUN_CONTROL.FOLDER.
TEST_F(SnReader, FolderPathIsPutInFrontOfTheName) {
  ScratchFolder dir;
  write_file(dir.file("lib.dat"), "FATIGUE CAPACITY DATA\nIn folder\n12 3 0 0\n0 0\nEND\n");
  RUN_CONTROL.FOLDER = rt::fit(dir.path(), 200);
  const std::string name = rt::fit("lib.dat", 200);
  int istat = 99;
  test_support::unit_lines([&](int unit) { READ_SN_LIBRARY(fatt::kInput, unit, 1, name, 0, istat); });
  EXPECT_EQ(istat, 0);
  EXPECT_EQ(SN_LIBRARY.CURVE_ID(1), rt::fit("In folder", 80));
}

TEST_F(SnReader, TheHundredFirstCurveIsRefused) {
  std::string text;
  for (int j = 1; j <= MAX_SN_CURVES; ++j) text += "FATIGUE CAPACITY DATA\nCurve " + std::to_string(j) + "\n12 3 0 0\n0 0\n";
  const fatt::Reading full = read_sn_text(text + "END\n");
  ASSERT_EQ(full.istat, 0) << full.text();
  // 100 is the count MAX_SN_CURVES must equal for this test and the "Maximum :   100" line below
  // to hold.
  EXPECT_EQ(SN_LIBRARY.CURVE_COUNT, 100);
  EXPECT_EQ(SN_LIBRARY.CURVE_ID(100), rt::fit("Curve 100", 80));

  fatt::reset_records();
  const fatt::Reading over = read_sn_text(text + "GENERAL SN FATIGUE CURVE\nOne too many\n1\n12 3 1E7\n0 0\nEND\n");
  EXPECT_EQ(over.istat, -1);
  EXPECT_EQ(over.masked(over.text()), kCurveError + "     Maximum number of SN curves exceeded\n     Maximum :   100\n" +
                             library_error(401));
  // The refused curve leaves the table as it was, with curve 100 still in place.
  EXPECT_EQ(SN_LIBRARY.CURVE_COUNT, 100);
  EXPECT_EQ(SN_LIBRARY.CURVE_ID(100), rt::fit("Curve 100", 80));
}

// The listing block of curve J of the library.
std::vector<std::string> curve_listing(int j) {
  // The listing is printed from the library's stored parameters, cut-off flag, KSN and identifier
  // of curve J, and its lines are captured.
  const SnLibrary& lib = SN_LIBRARY;
  return test_support::unit_lines(
      [&](int unit) { PRINT_SN_CURVE(SN_CURVE_PARAMETERS(j), lib.CUT_OFF(j), lib.KSN(j), lib.CURVE_ID(j), unit); });
}

// The cut-off lines of a two-segment general curve (after the second
// segment; ranges below the end of the first segment do no damage, so the
// cut-off is that end, the change of slope) and of a linear curve cut off
// inside the 32-bit integer range.  Lines printed by gfortran with the
// layout's edit lists from the parameters derived in single precision.
TEST_F(SnReader, CutOffLinesOfTheCurveListing) {
  // The first curve's second segment ends at N = 1e13, above 1e12, so its cut-off lines repeat the
  // change of slope: N 10000002 and stress 46.4159. The second curve's cut-off is (1e12 /
  // 2e9)^(1/3) = 500^(1/3) = 7.937.
  const fatt::Reading r = read_sn_text(
      "GENERAL SN FATIGUE CURVE\nTwo slopes, cut off\n2\n12.0 3.0 1.0E7 5.0 1.0E13\n0 0\n"
      "FATIGUE CAPACITY DATA\nCut at 2E9\n12.0 3.0 2.0E9 0.0\n0 0\nEND\n");
  ASSERT_EQ(r.istat, 0) << r.text();
  const std::vector<std::string> two = curve_listing(1);
  EXPECT_EQ(fatt::slice(two, 0, two.size()),
            "\n\n     Fatigue capacity data\n     ---------------------\n\n"
            "     SN curve identifier.....................: Two slopes, cut off                     \n"
            "     SN curve type...........................: Bi-linear with cut off\n"
            "     a1 .....................................: 0.100000E+13\n"
            "     Log(a1).................................: 0.120000E+02\n"
            "     m1......................................: 0.300000E+01\n"
            "     N  - No of cycles at change in slope....:     10000002\n"
            "     Sn - Stress range at change in slope....: 0.464159E+02\n"
            "     a2 .....................................: 0.215443E+16\n"
            "     Log(a2).................................: 0.153333E+02\n"
            "     m2......................................: 0.500000E+01\n"
            "     N  - No of cycles at cut-off............:     10000002\n"
            "     Sc - Stress range cut-off...............: 0.464159E+02\n");
  const std::vector<std::string> inside = curve_listing(2);
  // This guard keeps the slice of the last two lines below from reaching before the start of a
  // short listing.
  ASSERT_GE(inside.size(), 2u);
  EXPECT_EQ(fatt::slice(inside, inside.size() - 2, 2),
            "     N  - No of cycles at cut-off............:   2000000768\n"
            "     Sc - Stress range cut-off...............: 0.793700E+01\n");
}

// Numbers of cycles beyond 2^31 print whole (a count carried just past 1e12
// by the rounding in 13 columns); a single segment that marks the cut-off
// itself has no count at its cut-off.  golden/sn_cycle_counts.log was
// printed by gfortran (oracle/sn_library_oracle.f90, after "COUNTS").
TEST_F(SnReader, CycleCountsBeyondThirtyTwoBits) {
  // Four curves cover the printed counts. There is a cut-off at 5e9, two slope changes with the
  // second beyond 2^31, a change at exactly 1e12, and a one-segment curve whose N of 1e13 marks
  // the cut-off.
  const fatt::Reading r = read_sn_text(
      "FATIGUE CAPACITY DATA\nCut at 5E9\n12.0 3.0 5.0E9 0.0\n0 0\n"
      "GENERAL SN FATIGUE CURVE\nChanges at 1E7 and 5E9, cut off\n3\n14.0 4.0 1.0E7 5.0 5.0E9 7.0 1.0E13\n0 0\n"
      "FATIGUE CAPACITY DATA\nChange at 1E12\n12.25 4.0 1.0E12 5.0\n0 0\n"
      "GENERAL SN FATIGUE CURVE\nOne segment marking the cut-off\n1\n14.0 4.0 1.0E13\n0 0\nEND\n");
  ASSERT_EQ(r.istat, 0) << r.text();
  std::string text;
  for (int j = 1; j <= 4; ++j) text += fatt::slice(curve_listing(j), 0, curve_listing(j).size());
  EXPECT_EQ(text, fatt::golden("sn_cycle_counts.log"));
}

// A change of slope beyond the 1e12 cycles that bound every segment end.
TEST_F(SnReader, ChangeOfSlopeBeyondTheBoundOfCycles) {
  // An N1 of 1.1e12 is only just above the 1e12 bound, yet the read still fails.
  const fatt::Reading r = read_sn_text("FATIGUE CAPACITY DATA\nFar\n12.0 3.0 1.1E12 5.0\n0 0\nEND\n");
  EXPECT_EQ(r.istat, -1);
  // Only the limit line is matched, so the rest of the listing around it is not fixed by this
  // test.
  EXPECT_NE(r.text().find("     Limit exceeded: at most 1000000000000 cycles at the change of slope (N1)\n"),
            std::string::npos)
      << r.text();
}

// The library's own arrays are passed as spans, so any curve read would land in SN_LIBRARY. With
// "END" as the end identifier, READ_SN_CURVE must return status 0 and count no curve and no line.
TEST_F(SnReader, CurveReaderIgnoresOtherLines) {
  int nsn = 0, nline = 0, istat = 99;
  SnLibrary& lib = SN_LIBRARY;
  READ_SN_CURVE(fatt::kInput, rt::STDOUT_UNIT, nsn, nline, SN_PARAMETERS, lib.CUT_OFF.span(), lib.P.span(),
                lib.TREF_K.span(), rt::fit("END", 80), lib.CURVE_ID.span(), lib.KSN.span(),
                lib.THICKNESS_FLAG.span(), istat);
  EXPECT_EQ(istat, 0);
  EXPECT_EQ(nsn, 0);
  EXPECT_EQ(nline, 0);
}

}  // namespace
