// helix_bending_time_series_test.cpp - the helix element bending analysis
// over a time series: the tendon pipe example run whole (listing,
// result-interface file, plot file and column file against golden files,
// the column file read back against the example's series and the
// independent oracle helix_analyses_oracle.py), and the analysis called on
// the tendon pipe solved in the test for its time-series file rules and
// error paths.
#include "bending/helix_bending_time_series.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "bending/helix_analyses_test_support.h"
#include "bending/helix_stress_series.h"
#include "crosssection/axsy_store.h"

namespace {

using hat::Block;

// Oracle: per step of tendon_pipe_curvature_series.txt the local bending
// stress, the friction stress (curvature method, each step's available
// friction), the signed resultant curvature and the total stress.
struct Step {
  double time, tsb2, tsf, tcurv, ttot;
};
const Step kSteps[] = {
    {0, -0, -0, 0, 96010770},
    {0.20000000000000001, -279321.28869272483, -18732145.494099878, 0.0015764387769783516, 79063833.217207402},
    {0.40000000000000002, -528594.196336544, -21604419.137469117, 0.0030032108767211138, 77953956.66619435},
    {0.59999999999999998, -720769.46724765596, -21660226.529045917, 0.0041457329512115228, 79619014.003706425},
    {0.80000000000000004, -834530.67714433197, -21458976.685222555, 0.0048984336989797055, 81474422.637633115},
    {1, -856423.04883498151, -20880896.062226057, 0.0051961514531526122, 83600460.888938963},
    {1.2, -782235.53379026637, -17903821.568068333, 0.0050230179134958296, 87997012.898141414},
    {1.3999999999999999, -617466.40742165886, -10412703.824784931, 0.0044202072175973835, 96734439.767793402},
    {1.6000000000000001, -376826.94393516233, -1386393.0094106116, 0.00350076163098832, 106792680.04665424},
    {1.8, -82826.12286369795, 1773749.0714573753, 0.0025078672913055032, 110728262.94859368},
    {2, 236383.54416767135, -10373214.252902323, 0.002, 99066239.291265339},
    {2.2000000000000002, 549773.55439990177, 33257047.705798004, -0.0025078672913055032, 142844161.26019791},
    {2.3999999999999999, 826454.54925633024, 42386064.858512916, -0.00350076163098832, 151768419.40776923},
    {2.6000000000000001, 1038704.3426401133, 40477719.878144711, -0.0044202072175973835, 149281034.22078484},
    {2.7999999999999998, 1164711.2866320102, 37689535.586289294, -0.0050230179134958296, 145537316.87292132},
    {3, 1190719.0967613626, 35800510.54777766, -0.0051961514531526122, 142329009.64453903},
    {3.2000000000000002, 1112416.1432779445, 29848262.383938074, -0.0048984336989797055, 134728608.52721602},
    {3.3999999999999999, 935401.28281411598, 18266084.176442448, -0.0041457329512115228, 121201495.45925656},
    {3.6000000000000001, 674687.29685494886, 973860.72239158594, -0.0030032108767211138, 101735518.01924653},
    {3.7999999999999998, 353278.3885708751, -20471180.94283057, -0.0015764387769783516, 77957397.445740312},
    {4, -0, -30776020.708979562, 0, 65234749.291020438},
    {4.2000000000000002, -353278.3885708751, -30118320.271679003, 0.0015764387769783516, 63475331.339750126},
    {4.4000000000000004, -674687.29685494886, -29653874.219595481, 0.0030032108767211138, 61605908.48354958},
    {4.5999999999999996, -935401.28281411598, -29354025.5053812, 0.0041457329512115228, 59732303.211804688},
    {4.7999999999999998, -1112416.1432779445, -29271271.58576775, 0.0048984336989797055, 57872972.270954311},
    {5, -1190719.0967613626, -29494860.433615852, 0.0051961514531526122, 55997211.469622791},
    {5.2000000000000002, -1164711.2866320102, -27497082.114803616, 0.0050230179134958296, 56676774.598564371},
    {5.4000000000000004, -1038704.3426401133, -18366712.06848608, 0.0044202072175973835, 64851419.588873804},
    {5.5999999999999996, -826454.54925633024, -3894990.0698665595, 0.00350076163098832, 78743212.380877122},
    {5.7999999999999998, -549773.55439990177, 10980234.837369317, 0.0025078672913055032, 93411713.282969415},
    {6, -236383.54416767135, -11157567.677026507, -0.002, 71425020.778805822},
    {6.2000000000000002, 82826.12286369795, 2992841.1473935898, -0.0025078672913055032, 86056919.270257279},
    {6.4000000000000004, 376826.94393516233, 10152732.126665788, -0.00350076163098832, 93994216.070600942},
    {6.5999999999999996, 617466.40742165886, 13704943.842562832, -0.0044202072175973835, 98579246.249984503},
    {6.7999999999999998, 782235.53379026637, 15789316.068880141, -0.0050230179134958296, 101910119.6026704},
    {7, 856423.04883498151, 17203081.901926324, -0.0051961514531526122, 104742295.9507613},
    {7.2000000000000002, 834530.67714433197, 14867442.690401835, -0.0048984336989797055, 103958633.36754617},
    {7.4000000000000004, 720769.46724765596, 6396033.2490017293, -0.0041457329512115228, 97138532.716249377},
    {7.5999999999999996, 528594.196336544, -7010860.7885180786, -0.0030032108767211138, 85452203.407818466},
    {7.7999999999999998, 279321.28869272483, -20467229.372231822, -0.0015764387769783516, 73759021.916460901},
    {8, -0, -20914176.797819354, 0, 75096593.202180654},
};

// The column file: eleven legend lines, the header, then one line of
// eleven E12.6 values per step ("-.123456E+05" for a negative value).
std::vector<std::vector<double>> data_rows(const std::string& text) {
  std::vector<std::vector<double>> rows;
  const std::vector<std::string> lines = hat::lines_of(text);
  for (std::size_t i = 12; i < lines.size(); ++i) rows.push_back(axt::numbers(lines[i]));
  return rows;
}

class HelixTsBendingExample : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { run_ = new hat::Run(hat::run_example("tendon_pipe_helix_ts_bending.inp")); }
  static void TearDownTestSuite() {
    delete run_;
    run_ = nullptr;
  }
  static const hat::Run& run() { return *run_; }

 private:
  static hat::Run* run_;
};
hat::Run* HelixTsBendingExample::run_ = nullptr;

TEST_F(HelixTsBendingExample, LayoutsOfListingResultInterfaceAndFiles) {
  EXPECT_EQ(run().status_lines, hat::normal_status("Helix element bending timeseries analysis"));
  EXPECT_FALSE(run().exists("axisymmetrical_response.dat"));
  const std::string title = "--  Helix Element Bending Timeseries Analysis  ---";
  EXPECT_EQ(hat::from_banner(run().listing, title), hat::golden("helix_ts_bending_tendon_pipe.log"));
  EXPECT_EQ(hat::from_banner(run().result, title), hat::golden("helix_ts_bending_tendon_pipe_result_interface.txt"));
  EXPECT_TRUE(hat::in_order(hat::lines_of(hat::golden("helix_ts_bending_layout.txt")), hat::lines_of(run().listing)));
  EXPECT_EQ(run().file("ts_bending_stress.plo"), hat::golden("helix_ts_bending_stress.plo"));
  EXPECT_EQ(run().file("ts_bending_stress.dat"), hat::golden("helix_ts_bending_stress.dat"));
}

// The column file read back: the input series as given (comment lines
// skipped), the axisymmetric values of the standard solver where the
// tension is 1 MN and following the tension linearly elsewhere, and the
// bending response against the oracle.
TEST_F(HelixTsBendingExample, ColumnFileAgreesWithInputAndOracle) {
  const std::vector<std::vector<double>> rows = data_rows(run().file("ts_bending_stress.dat"));
  ASSERT_EQ(rows.size(), 41u);
  std::vector<std::vector<double>> input;
  for (const std::string& line : hat::lines_of(hat::example("tendon_pipe_curvature_series.txt")))
    if (line[0] == ' ') input.push_back(axt::numbers(line));
  ASSERT_EQ(input.size(), 41u);
  // TSA against the tension through the points of 0.8 and 1.2 MN.
  const std::vector<double>& lo = rows[30];
  const std::vector<double>& hi = rows[10];
  ASSERT_NEAR(lo[1], 0.8e6, 1.0);
  ASSERT_NEAR(hi[1], 1.2e6, 1.0);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::vector<double>& r = rows[i];
    ASSERT_EQ(r.size(), 11u);
    // Six significant digits of E12.6: within 5e-6 of the value.
    for (std::size_t c = 0; c < 4; ++c) EXPECT_TRUE(hat::close(r[c], input[i][c], 0.0, 5e-6)) << i << " " << c;
    const Step& s = kSteps[i];
    EXPECT_TRUE(hat::close(r[6], s.tsb2, 2.4e6, 5e-6)) << "TSB2 step " << i + 1;
    // The oracle's friction comes from the column file as well: its
    // rounding moves the cap and the stick reference by a few parts in 1e7.
    EXPECT_TRUE(hat::close(r[7], s.tsf, 4.2e7, 5e-6)) << "TSF step " << i + 1;
    EXPECT_TRUE(hat::close(r[10], s.tcurv, 5.2e-3, 5e-6)) << "TCURV step " << i + 1;
    EXPECT_TRUE(hat::close(r[8], s.ttot, 1.5e8, 5e-6)) << "TTOT step " << i + 1;
    EXPECT_TRUE(hat::close(r[8], r[4] + r[5] + r[6] + r[7], 1.5e8, 5e-6)) << i;
    // Linear in the tension between the points of 0.8 and 1.2 MN.
    const double w = (r[1] - lo[1]) / (hi[1] - lo[1]);
    EXPECT_TRUE(hat::close(r[4], lo[4] + w * (hi[4] - lo[4]), 1e8, 1e-5)) << "TSA step " << i + 1;
    EXPECT_TRUE(hat::close(r[9], lo[9] + w * (hi[9] - lo[9]), 2.5e3, 1e-5)) << "TFRIC step " << i + 1;
  }
  // At 1 MN: the axial stress and available friction of the standard
  // solver's helix element response (0.971909E+08, 0.247069E+04).
  for (std::size_t i : {0u, 20u, 40u}) {
    EXPECT_EQ(rows[i][4], 0.971909E+08);
    EXPECT_EQ(rows[i][9], 0.247069E+04);
  }
}

// ts_bending_stress.plo: three axisymmetric blocks, the three input
// curvature blocks, the seven blocks of the position (60 degrees).
TEST_F(HelixTsBendingExample, PlotBlocks) {
  const std::vector<Block> b = hat::read_blocks(run().file("ts_bending_stress.plo"));
  ASSERT_EQ(b.size(), 13u);
  const std::vector<std::vector<double>> rows = data_rows(run().file("ts_bending_stress.dat"));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_TRUE(hat::close(b[3].curves[0].y[i], rows[i][2], 5e-3, 5e-6));  // Y-curvature
    EXPECT_TRUE(hat::close(b[5].curves[0].x[i], rows[i][2], 5e-3, 5e-6));  // Y against Z
    EXPECT_TRUE(hat::close(b[5].curves[0].y[i], rows[i][3], 2e-3, 5e-6));
    EXPECT_TRUE(hat::close(b[8].curves[0].y[i], kSteps[i].tsf, 4.2e7, 5e-6));  // P3 friction stress
  }
  EXPECT_EQ(b[6].title, "   60.0000000      *.");
}

// A time-series file that cannot be opened ends the run: the analysis'
// error lines (as gfortran writes them), the main program's with the line
// of the main input that named the file (line 10: six lines before the
// group, three in it), and the ERROR status of the step and of the run.
TEST(HelixTsBendingRun, MissingFileEndsTheRunWithErrorStatus) {
  const hat::Run r =
      hat::run_input(hat::tendon_pipe_input("HELIX BENDING TIMESERIES ANALYSIS\n2  1\n60.0  0.0  0.0025\n"
                                            "no_such_series.txt\n"));
  EXPECT_EQ(r.status_lines,
            (std::vector<std::string>{
                "NORMAL  :   Read main input file", "NORMAL  :   Read cross-section data from file",
                "NORMAL  :   Axis-symmetrical analysis", "ERROR       Helix element bending timeseries analysis",
                "ERROR       Tavrin program execution"}));
  std::vector<std::string> expected = hat::lines_of(hat::golden("helix_ts_input_open_error.txt"));
  expected.insert(expected.end(), {"", "     ** Error in program TAVRIN **",
                                   "     The name of the file that cannot be read is given in",
                                   "     File name.....: run.inp", "     Line number...:    10"});
  const std::vector<std::string> lines = hat::lines_of(r.listing);
  EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(expected.size()), lines.end()), expected);
  EXPECT_FALSE(r.exists("ts_bending_stress.dat"));
}

// ---- the analysis called on the solved tendon pipe -------------------------------

class HelixTsBending : public hat::TendonPipe {
 protected:
  axt::Captured call(const std::string& series, double& phi, int& istat, int layer = 2, int islot = 1, int method = 2) {
    if (!series.empty()) write_file(file("series.txt"), series);
    return axt::capture([&] {
      HELIX_TS_BENDING(rt::fit(series.empty() ? "no_such_series.txt" : "series.txt", 200), 1.0e6, 0.0, 0.0025, phi,
                       layer, islot, method, axt::kListing, istat);
    });
  }
  // The last N lines of a listing.
  static std::vector<std::string> tail(const axt::Captured& c, std::size_t n) {
    return std::vector<std::string>(c.listing.end() - static_cast<long>(n), c.listing.end());
  }
  void expect_nothing_left() {
    EXPECT_FALSE(exists("axisymmetrical_response.dat"));
    EXPECT_FALSE(HELIX_STRESS_SERIES_ALLOCATED());
  }
};

const char* const kSeries =
    "** time, tension, curvature about axis 2, about axis 3\n"
    " 0.0  1.0E6  0.0     0.0\n"
    "' a comment between data lines\n"
    " 1.0  1.0E6  0.001   0.0\n"
    "   ! and another one\n"
    " 2.0  1.0E6  0.002   0.0\n"
    "END\n"
    " 3.0  this line is never read\n";

// A layer or slot that names no helix element: the header, then the
// layer, the slot, what the cross section has and what to give.
TEST_F(HelixTsBending, ElementChecksSayWhatWasWrong) {
  struct Case {
    int layer, islot;
    std::string reason, fix;
  };
  const std::string layers = " is no tendon, beam or pitch layer; give one of the layers 2, 3";
  const std::string slots = " of layer 2; give a component number of the layer, 1 to 1";
  const Case cases[] = {{1, 1, "Type of layer............: thick cylinder", "layer 1" + layers},
                        {4, 1, "Type of layer............: thick cylinder", "layer 4" + layers},
                        {5, 1, "Layers in cross section..:        4", "layer 5" + layers},
                        {2, 0, "Helix components in layer:        1", "helix component 0" + slots},
                        {2, 2, "Helix components in layer:        1", "helix component 2" + slots}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    double phi = 0.0;
    int istat = 5;
    const axt::Captured out = call(kSeries, phi, istat, c.layer, c.islot);
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(tail(out, 11), std::vector<std::string>({"     Stick/slip algorithm.......: Force method", "", "",
                                                       "     ** Error in routine HELIX_TS_BENDING **", "",
                                                       "     Impossible Helix component specification ", "",
                                                       "     Layer number.............: " + rt::format("(I8)", c.layer),
                                                       "     Helix component number...: " + rt::format("(I8)", c.islot),
                                                       "     " + c.reason, "     Value not accepted: " + c.fix}));
    EXPECT_FALSE(exists("ts_bending_stress.dat"));
    expect_nothing_left();
  }
}

TEST_F(HelixTsBending, MissingFile) {
  double phi = 0.0;
  int istat = 5;
  const axt::Captured out = call("", phi, istat);
  EXPECT_EQ(istat, -1);
  const std::vector<std::string> expected = hat::lines_of(hat::golden("helix_ts_input_open_error.txt"));
  EXPECT_EQ(tail(out, expected.size()), expected);
  expect_nothing_left();
}

// A file without data lines, with a line of fewer than four numbers, a
// blank line among the data, or a word where a number belongs: the read
// error of the file.  A number that is not finite, or beyond single
// precision, is named with its line after it.
TEST_F(HelixTsBending, UnreadableFiles) {
  const std::vector<std::string> expected = hat::lines_of(hat::golden("helix_ts_input_read_error.txt"));
  struct Case {
    const char* series;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {"END\n 0.0 1.0E6 0.0 0.0\n",
       {"     Line number:     1", "     No data line before END or the end of the file"}},
      {"** comments only\n", {"     Line number:     2", "     No data line before END or the end of the file"}},
      {" 0.0 1.0E6 0.0 0.0\n 1.0 1.0E6 0.001\n",
       {"     Line number:     2", "     Value not accepted: 4 values expected, 3 found"}},
      {" 0.0 1.0E6 0.0 0.0\n\n 1.0 1.0E6 0.001 0.0\n",
       {"     Line number:     2", "     Value not accepted: 4 values expected, 0 found"}},
      {" 0.0 1.0E6 zero 0.0\n",
       {"     Line number:     1", "     Value not accepted: zero (value 3 of the line) is not a number"}},
      {" 0.0 1.0E6 nan 0.0\n", {"     Line number:     1", "     Value not accepted: nan is not a finite number"}},
      {"** time, tension, curvatures\n 0.0 1.0E6 0.0 0.0\n 1.0 1.0E6 0.0 inf\n",
       {"     Line number:     3", "     Value not accepted: inf is not a finite number"}},
      {" 0.0 1.0E6 0.0 0.0\n 1.0 1.0E6 1.0E39 0.0\n",
       {"     Line number:     2", "     Value not accepted: 1.0E39 is beyond single precision"}},
      {" 0.0 1.0E-300 0.0 0.0\n",
       {"     Line number:     1", "     Value not accepted: 1.0E-300 is beyond single precision"}},
  };
  for (const Case& c : cases) {
    double phi = 0.0;
    int istat = 5;
    const axt::Captured out = call(c.series, phi, istat);
    EXPECT_EQ(istat, -1) << c.series;
    std::vector<std::string> want = expected;
    want.insert(want.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(tail(out, want.size()), want) << c.series;
    EXPECT_FALSE(exists("ts_bending_stress.plo")) << c.series;
    expect_nothing_left();
  }
}

TEST_F(HelixTsBending, NoStoredSystem) {
  AXSY_STORE_CLEAR();
  double phi = 0.0;
  int istat = 5;
  const axt::Captured out = call(kSeries, phi, istat);
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(tail(out, 5), std::vector<std::string>({"", "     ** Error in routine AXSYRESP_FILE **",
                                                    "     No axi-symmetrical system has been built in this run", "",
                                                    "     ** Error in routine HELIX_TS_BENDING **"}));
  expect_nothing_left();
}

// Comments are skipped when counting and when reading, the data end at
// "END"; PHI comes back wrapped and is shown wrapped; METHOD 3 is the
// curvature method like 1.
TEST_F(HelixTsBending, CommentsWrappedPositionAndMethodCodes) {
  double phi = -0.5;
  int istat = 5;
  const axt::Captured out = call(kSeries, phi, istat, 2, 1, 3);
  ASSERT_EQ(istat, 0);
  EXPECT_EQ(phi, -0.5 + 6.2831854820251465);
  EXPECT_GE(axt::find_line(out.listing, "     Stick/slip algorithm.......: Curvature method"), 0);
  EXPECT_GE(axt::find_line(out.listing, "     Helix position.............:   0.331352E+03"), 0);
  const std::string method3 = text("ts_bending_stress.dat");
  const std::vector<std::vector<double>> rows = data_rows(method3);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2][0], 2.0);
  EXPECT_EQ(rows[2][2], 0.002);
  phi = -0.5;
  call(kSeries, phi, istat, 2, 1, 1);
  ASSERT_EQ(istat, 0);
  EXPECT_EQ(text("ts_bending_stress.dat"), method3);
  expect_nothing_left();
}

// Constant tension, curvature about one axis growing step by step, force
// method at 90 degrees: full stick until the friction stress reaches its
// cap, then the cap (oracle).
TEST_F(HelixTsBending, FrictionStressSaturatesAtTheCap) {
  std::string series;
  for (int i = 1; i <= 8; ++i) series += " " + std::to_string(i) + " 1.0E6 " + std::to_string(0.0005 * i) + " 0.0\n";
  double phi = 1.5707963705062866;
  int istat = 5;
  call(series, phi, istat);
  ASSERT_EQ(istat, 0);
  const double expected[] = {-7926306.2828276968, -15852612.565655394, -23778918.848483093, -31705225.131310787,
                             -38767585.993656904, -38767585.993656904, -38767585.993656904, -38767585.993656904};
  const std::vector<std::vector<double>> rows = data_rows(text("ts_bending_stress.dat"));
  ASSERT_EQ(rows.size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) EXPECT_TRUE(axt::close_rel(rows[i][7], expected[i], 2e-6)) << i;
}

// The result-interface file gets the banner, the position block and the
// table; nothing else.
TEST_F(HelixTsBending, ResultInterfaceBlocks) {
  RUN_CONTROL.RESULT_UNIT = axt::kResult;
  double phi = 0.0;
  int istat = 5;
  const axt::Captured out = call(kSeries, phi, istat);
  ASSERT_EQ(istat, 0);
  ASSERT_EQ(out.result.size(), 24u);
  EXPECT_EQ(out.result[4], "     --  Helix Element Bending Timeseries Analysis  ---");
  EXPECT_EQ(out.result[11], "     X2-coordinate .............:   0.000000E+00");
  EXPECT_EQ(out.result.back().substr(0, 17), "       total     ");
}

}  // namespace
