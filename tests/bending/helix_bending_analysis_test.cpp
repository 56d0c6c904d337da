// helix_bending_analysis_test.cpp - the helix element bending performance
// analysis: the tendon pipe example run whole (listing, result-interface
// file and the three plot files against golden files, layouts against
// gfortran, stresses, hysteresis loops and friction caps against the
// independent oracle helix_analyses_oracle.py), and the analysis called on
// the tendon pipe solved in the test for its error paths and options.
#include "bending/helix_bending_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bending/helix_analyses_test_support.h"
#include "bending/helix_analysis_support.h"
#include "bending/helix_stress_series.h"
#include "crosssection/axsy_store.h"
#include "crosssection/cross_section_model.h"

namespace {

using hat::Block;
using hat::close;

constexpr double kArea = 0.7853981852531433 * 0.005 * 0.005;  // tendon wire
constexpr double kE = 2.1e11;

// ---- the example ---------------------------------------------------------------

class HelixBendingExample : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { run_ = new hat::Run(hat::run_example("tendon_pipe_helix_bending.inp")); }
  static void TearDownTestSuite() {
    delete run_;
    run_ = nullptr;
  }
  static const hat::Run& run() { return *run_; }
  static std::vector<Block> stress_blocks() { return hat::read_blocks(run().file("bending_stress.plo")); }

 private:
  static hat::Run* run_;
};
hat::Run* HelixBendingExample::run_ = nullptr;

// Oracle: per position the largest and smallest friction stress, the
// closed-form cap, the extremes of the local bending stress and of the
// hysteresis total, and the number of steps on the plateaus of slip (the
// friction stress within 1e-6 of its largest or smallest value).
struct PositionResult {
  double phi, sf_max, sf_min, cap, sb_min, sb_max, kr_min, kr_max, tot_min, tot_max;
  int plateau;
};
const PositionResult kPositions[] = {
    {0, 12922530.822164968, -12922530.822164968, 12922528.664552301, -1181918.0787720708, 1181917.7208383554,
     -0.0099999999999999135, 0.0099999999999999881, 84268373.177835032, 110113434.82216497, 710},
    {45, 6461264.3322761524, -6461264.3322761524, 6461264.3322761506, -611805.81826867966, 611805.81826867512,
     -0.0099999999999999135, 0.0099999999999999881, 90729639.667723849, 103652168.33227615, 717},
    {90, 25845057.329104602, -25845057.329104602, 25845057.329104602, -2047142.1455963417, 2047142.1455963263,
     -0.0099999999999999135, 0.0099999999999999881, 71345846.670895398, 123035961.3291046, 686},
};

// Oracle: points of the hysteresis loops and of the stress histories.
struct LoopPoint {
  int position, step;
  double kr, total, sf, sb, kdir_deg;
};
const LoopPoint kLoop[] = {
    {1, 1, 6.2831441404010587e-05, 97688925.110506728, 498021.1105067287, 7426.1594021216952, 30.000000000000007},
    {1, 100, 0.0058778526643777588, 110113432.6645523, 12922528.664552301, 694713.82245050231, 30},
    {1, 250, 0.0099999999999999881, 110113432.6645523, 12922528.664552301, 1181917.7208383554, 30.000000000000007},
    {1, 300, 0.0095105650008607753, 106234022.03278203, 9043118.0327820312, 1124070.5309702412, 30},
    {1, 400, 0.0058778519571125983, 84268375.335447699, -12922528.664552301, 694713.73885757965, 30},
    {1, 600, -0.0058778533716428742, 84268373.177835032, -12922530.822164968, -694714.1164316145, 30},
    {1, 900, -0.0058778512498473918, 110113434.82216497, 12922530.822164968, -694713.8656527705, 30},
    {2, 1, 6.2831441404010587e-05, 96933109.224901333, -257794.7750986609, -3844.0641421181344, 30.000000000000007},
    {2, 200, 0.0095105652710120291, 90729639.667723849, -6461264.3322761506, -581861.91678292106, 30},
    {2, 300, 0.0095105650008607753, 92737770.99033986, -4453133.0096601462, -581861.90025491023, 30},
    {2, 750, -0.0099999999999999135, 103652166.17466348, 6461262.1746634832, 611805.81826867512, 30},
    {3, 1, 6.2831441404010587e-05, 96328305.879386455, -862598.12061355112, -12862.489176671721, 30.000000000000007},
    {3, 100, 0.0058778526643777588, 71345846.670895398, -25845057.329104602, -1203279.9914853473, 30},
    {3, 300, 0.0095105650008607753, 78065184.966913372, -19125719.033086631, -1946947.8441695624, 30},
    {3, 400, 0.0058778519571125983, 123035961.3291046, 25845057.329104602, -1203279.8466981156, 30},
    {3, 900, -0.0058778512498473918, 71345848.828508064, -25845055.171491932, 1203279.7019108741, 30},
};

// Oracle: the local bending stress around the circumference, KAMP = 0.01 at
// the lay angle of the layer: curve (1..4 corners, 5..9 edge mid-points and
// centre), point, angle in degrees, stress.
struct CircumferencePoint {
  int curve, point;
  double angle, sb;
};
const CircumferencePoint kCircumference[] = {
    {1, 1, 0, 5715385.2880105609},
    {1, 126, 45.045045045045036, 2365410.9321251395},
    {1, 400, 143.78378378378378, -6007768.4672501422},
    {1, 750, 269.90990990990991, 2354847.2362939767},
    {2, 126, 45.045045045045036, -5711007.230630083},
    {2, 1000, 360, -5715385.7013167189},
    {4, 400, 143.78378378378378, 6007768.4672501422},
    {5, 126, 45.045045045045036, 4038209.081377611},
    {5, 251, 90.090090090090072, -8986.9392837063369},
    {6, 500, 179.81981981981986, 5715357.0288143232},
    {7, 126, 45.045045045045036, -1672798.1492524717},
    {8, 750, 269.90990990990991, -2363833.1762691783},
    {9, 400, 143.78378378378378, 0},
};

// A normal run; the scratch file is gone, and the main plot file holds the
// axisymmetric step's bar charts alone (the analysis writes nothing there).
TEST_F(HelixBendingExample, RunsNormallyAndLeavesTheMainPlotFileAlone) {
  EXPECT_EQ(run().status_lines, hat::normal_status("Helix element bending analysis"));
  EXPECT_FALSE(run().exists("axisymmetrical_response.dat"));
  const hat::Run plain = hat::run_example("tendon_pipe_solver2.inp");
  EXPECT_EQ(run().file("tavrin.plo"), plain.file("tavrin.plo"));
}

// The listing and the result-interface blocks against golden files (the
// program's own output, its sample lines below checked against gfortran and
// its numbers against the oracle).
TEST_F(HelixBendingExample, ListingAndResultInterfaceLayouts) {
  const std::string title = "--  Helix Element Bending Performance Analysis  --";
  EXPECT_EQ(hat::from_banner(run().listing, title), hat::golden("helix_bending_tendon_pipe.log"));
  EXPECT_EQ(hat::from_banner(run().result, title), hat::golden("helix_bending_tendon_pipe_result_interface.txt"));
  EXPECT_TRUE(hat::in_order(hat::lines_of(hat::golden("helix_bending_layout.txt")), hat::lines_of(run().listing)));
}

// The tables of the listing: the stresses of each position and the
// friction stress table against the oracle, to the printed four digits.
TEST_F(HelixBendingExample, TablesAgreeWithOracle) {
  const std::vector<std::string> lines = hat::lines_of(run().listing);
  int from = axt::find_line(lines, "Helix Element Bending Performance Analysis");
  for (const PositionResult& p : kPositions) {
    from = axt::find_line(lines, "Helix position.............:", from + 1);
    ASSERT_GE(from, 0);
    EXPECT_TRUE(axt::close_rel(axt::value_after(lines, "Helix position.............:", from), p.phi, 1e-6));
    const std::vector<double> tsb2 = axt::numbers(lines[static_cast<std::size_t>(axt::find_line(lines, "tsb2", from))]);
    const std::vector<double> tsf = axt::numbers(lines[static_cast<std::size_t>(axt::find_line(lines, "tsf", from))]);
    EXPECT_TRUE(axt::close_rel(tsb2[0], p.sb_min, 5e-4));
    EXPECT_TRUE(axt::close_rel(tsb2[1], p.sb_max, 5e-4));
    EXPECT_TRUE(axt::close_rel(tsf[0], p.sf_min, 5e-4));
    EXPECT_TRUE(axt::close_rel(tsf[1], p.sf_max, 5e-4));
  }
  const int table = axt::find_line(lines, "(formula)");
  ASSERT_GE(table, 0);
  for (int i = 0; i < 3; ++i) {
    const std::vector<double> row = axt::numbers(lines[static_cast<std::size_t>(table + 2 + i)]);
    ASSERT_EQ(row.size(), 3u);
    EXPECT_NEAR(row[0], kPositions[i].phi, 0.01);
    EXPECT_TRUE(axt::close_rel(row[1], kPositions[i].cap, 5e-4));
    EXPECT_TRUE(axt::close_rel(row[2], kPositions[i].sf_max, 5e-4));
  }
}

// The stick/slip loops: every position's curve of total stress (axial plus
// friction stress for a tendon layer) against the signed curvature, its
// extremes, its plateaus of slip and its points, against the oracle; then
// the legends.
TEST_F(HelixBendingExample, HysteresisLoopsAgreeWithOracle) {
  const std::string text = run().file("hysteresis.plo");
  const std::vector<Block> blocks = hat::read_blocks(text);
  ASSERT_EQ(blocks.size(), 1u);
  const Block& b = blocks[0];
  EXPECT_EQ(b.title, " helix_hysteresis");
  EXPECT_EQ(b.control, "           3           3           7");
  ASSERT_EQ(b.curves.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const hat::Curve& c = b.curves[static_cast<std::size_t>(i)];
    const PositionResult& p = kPositions[i];
    ASSERT_EQ(c.n, 1000);
    ASSERT_EQ(c.x.size(), 1000u);
    ASSERT_EQ(c.y.size(), 1000u);
    EXPECT_TRUE(close(*std::min_element(c.x.begin(), c.x.end()), p.kr_min, 0.01));
    EXPECT_TRUE(close(*std::max_element(c.x.begin(), c.x.end()), p.kr_max, 0.01));
    const double top = *std::max_element(c.y.begin(), c.y.end());
    const double bottom = *std::min_element(c.y.begin(), c.y.end());
    EXPECT_TRUE(close(top, p.tot_max, 1e8));
    EXPECT_TRUE(close(bottom, p.tot_min, 1e8));
    // Slip: the loop runs flat at its top and bottom for the oracle's
    // number of steps (within 16 Pa, 1e-6 of the cap and more than the
    // rounding of the single-precision total).
    const int flat = static_cast<int>(std::count_if(
        c.y.begin(), c.y.end(), [&](double y) { return std::fabs(y - top) <= 16.0 || std::fabs(y - bottom) <= 16.0; }));
    EXPECT_NEAR(flat, p.plateau, 4) << "position " << i + 1;
  }
  for (const LoopPoint& q : kLoop) {
    const hat::Curve& c = b.curves[static_cast<std::size_t>(q.position - 1)];
    EXPECT_TRUE(close(c.x[static_cast<std::size_t>(q.step - 1)], q.kr, 0.01)) << q.position << " " << q.step;
    EXPECT_TRUE(close(c.y[static_cast<std::size_t>(q.step - 1)], q.total, 1e8)) << q.position << " " << q.step;
  }
  EXPECT_EQ(b.texts,
            std::vector<std::string>({"  ", " Curvature*. ", " Stress*. ", "  ", "   0.000", "  45.000", "  90.000"}));
  const std::vector<std::string> lines = hat::lines_of(text);
  const std::vector<std::string> trailer = hat::lines_of(hat::golden("helix_bending_hysteresis_trailer.txt"));
  EXPECT_EQ(std::vector<std::string>(lines.end() - 7, lines.end()), trailer);
  EXPECT_EQ(hat::cut_lines(text, 160), hat::golden("helix_bending_hysteresis_cut.plo"));
}

TEST_F(HelixBendingExample, MaxFrictionPlotMatchesGfortranAndOracle) {
  const std::string text = run().file("max_friction_stress.plo");
  EXPECT_EQ(text, hat::golden("helix_bending_max_friction_stress.plo"));
  const std::vector<Block> blocks = hat::read_blocks(text);
  ASSERT_EQ(blocks.size(), 1u);
  ASSERT_EQ(blocks[0].curves.size(), 1u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(blocks[0].curves[0].x[static_cast<std::size_t>(i)], kPositions[i].phi);
    EXPECT_TRUE(close(blocks[0].curves[0].y[static_cast<std::size_t>(i)], kPositions[i].sf_max, 1e7, 1e-7));
  }
}

// bending_stress.plo: the axisymmetric and input-curvature blocks once,
// seven blocks per position, two circumference blocks; the axisymmetric
// values those of the standard solver's listing; the histories and the
// circumference stresses against the oracle.
TEST_F(HelixBendingExample, StressPlotsAgreeWithOracle) {
  const std::string text = run().file("bending_stress.plo");
  EXPECT_EQ(hat::cut_lines(text, 160), hat::golden("helix_bending_stress_cut.plo"));
  const std::vector<Block> blocks = stress_blocks();
  ASSERT_EQ(blocks.size(), 3u + 3u + 21u + 2u);
  // The standard solver's helix element response: axial stress
  // 0.971909E+08 and available friction 0.247069E+04 of a tendon of layer 2.
  const std::vector<std::string> listing = hat::lines_of(run().listing);
  const int forces = axt::find_line(listing, "Helix component forces");
  const double friction =
      axt::numbers(listing[static_cast<std::size_t>(axt::find_line(listing, "Tendon wire 5 mm", forces))]).back();
  EXPECT_TRUE(axt::close_rel(blocks[1].curves[0].y[0], 0.971909E+08, 1e-6));
  EXPECT_TRUE(axt::close_rel(blocks[2].curves[0].y[999], friction, 2.1e-6));
  EXPECT_EQ(friction, 0.247069E+04);
  // Position blocks: P1 curvature, P2 direction (degrees, double), P3
  // friction stress, P5 local bending stress, all over the step number.
  for (const LoopPoint& q : kLoop) {
    const std::size_t first = 6 + 7 * static_cast<std::size_t>(q.position - 1);
    const std::size_t s = static_cast<std::size_t>(q.step - 1);
    EXPECT_EQ(blocks[first].curves[0].x[s], q.step);
    EXPECT_TRUE(close(blocks[first].curves[0].y[s], q.kr, 0.01));
    EXPECT_TRUE(close(blocks[first + 1].curves[0].y[s], q.kdir_deg, 30.0, 1e-14));
    EXPECT_TRUE(close(blocks[first + 2].curves[0].y[s], q.sf, 1e7));
    EXPECT_TRUE(close(blocks[first + 4].curves[0].y[s], q.sb, 1e6));
  }
  EXPECT_EQ(blocks[6 + 14].title, "   90.0000000      *.");
  EXPECT_EQ(blocks[6 + 14].texts[0], " Helix position :   90.0000000      *.");
  // Circumference blocks: four corners, then four edge mid-points and the
  // centre, 1000 angles from 0 to 360 degrees, stresses in double precision.
  const Block& corners = blocks[27];
  const Block& edges = blocks[28];
  EXPECT_EQ(corners.control, "           4           4           8");
  EXPECT_EQ(edges.control, "           5           5           9");
  EXPECT_EQ(corners.texts, std::vector<std::string>({"  *.", " Helix position angle ", "  Bending stress", "  *.",
                                                     "  0.5*TDIM ;  0.5*RDIM", " -0.5*TDIM ;  0.5*RDIM",
                                                     "  0.5*TDIM ; -0.5*RDIM", " -0.5*TDIM ; -0.5*RDIM"}));
  EXPECT_EQ(edges.texts.back(), "  0.0*TDIM ;  0.0*RDIM");
  for (const CircumferencePoint& q : kCircumference) {
    const Block& b = q.curve <= 4 ? corners : edges;
    const hat::Curve& c = b.curves[static_cast<std::size_t>(q.curve <= 4 ? q.curve - 1 : q.curve - 5)];
    ASSERT_EQ(c.n, 1000);
    const std::size_t s = static_cast<std::size_t>(q.point - 1);
    EXPECT_TRUE(close(c.x[s], q.angle, 360.0));
    EXPECT_TRUE(close(c.y[s], q.sb, 6e6, 1e-12)) << q.curve << " " << q.point;
  }
}

// A failed analysis ends the run: its error lines, the main program's, and
// the ERROR status of the step and of the run.  Layer 4 of the tendon pipe
// is its sheath.
TEST(HelixBendingRun, FailureEndsTheRunWithErrorStatus) {
  const hat::Run r =
      hat::run_input(hat::tendon_pipe_input("HELIX BENDING ANALYSIS\n4  1\n90.0  3  30.0  0.01  0.0  0.0025\n"));
  EXPECT_EQ(r.status_lines, (std::vector<std::string>{
                                "NORMAL  :   Read main input file", "NORMAL  :   Read cross-section data from file",
                                "NORMAL  :   Axis-symmetrical analysis", "ERROR       Helix element bending analysis",
                                "ERROR       Tavrin program execution"}));
  const std::vector<std::string> lines = hat::lines_of(r.listing);
  EXPECT_EQ(std::vector<std::string>(lines.end() - 13, lines.end()),
            std::vector<std::string>({"", "     ** Error in routine HELIX_BENDING **", "",
                                      "     Impossible Helix component specification ", "",
                                      "     Layer number.............:        4",
                                      "     Helix component number...:        1",
                                      "     Type of layer............: thick cylinder",
                                      "     File name.....: run.inp", "     Line number...:     8",
                                      "     Value not accepted: layer 4 is no tendon, beam or pitch layer; give one "
                                      "of the layers 2, 3",
                                      "", "     ** Error in program TAVRIN **"}));
  EXPECT_FALSE(r.exists("hysteresis.plo"));
}

// ---- the analysis called on the solved tendon pipe -------------------------------

class HelixBending : public hat::TendonPipe {
 protected:
  struct Call {
    double kamp = 0.01, x2 = 0.0, x3 = 0.0025, prange = 1.5707963705062866, kdir = 0.5235987755982988;
    int npos = 3, layer = 2, islot = 1, method = 2, ibundle = 0;
    double b1 = 0.0, b2 = 0.0;
  };
  axt::Captured call(const Call& c, int& istat) {
    return axt::capture([&] {
      HELIX_BENDING(1.0e6, c.kamp, c.x2, c.x3, c.prange, c.npos, c.kdir, c.layer, c.islot, c.method, c.ibundle, c.b1,
                    c.b2, axt::kListing, istat);
    });
  }
  std::vector<Block> plot(const std::string& name) const { return hat::read_blocks(text(name)); }
};

// Failed checks: the banner, the method line, then the header and what was
// wrong (the number of positions; the layer and slot, what the cross
// section has and what to give); nothing written to any plot file, the
// series freed, no scratch file.
TEST_F(HelixBending, FailedChecksSayWhatWasWrong) {
  struct Case {
    const char* name;
    int layer, islot, npos;
    std::vector<std::string> reason;  // the lines after the header
  };
  const auto element = [](int layer, int islot, const std::string& why, const std::string& fix) {
    return std::vector<std::string>{"",
                                    "     Impossible Helix component specification ",
                                    "",
                                    "     Layer number.............: " + rt::format("(I8)", layer),
                                    "     Helix component number...: " + rt::format("(I8)", islot),
                                    "     " + why,
                                    "     Value not accepted: " + fix};
  };
  const std::string layers = "; give one of the layers 2, 3";
  const auto positions = [](int npos) {
    return std::vector<std::string>{"", "     Impossible number of helix positions", "",
                                    "     Number of helix positions: " + rt::format("(I8)", npos)};
  };
  const Case cases[] = {
      {"one position", 2, 1, 1, positions(1)},
      {"101 positions, beyond the friction table", 2, 1, 101, positions(101)},
      {"cylinder layer", 1, 1, 3,
       element(1, 1, "Type of layer............: thick cylinder", "layer 1 is no tendon, beam or pitch layer" + layers)},
      {"no such layer", 5, 1, 3,
       element(5, 1, "Layers in cross section..:        4", "layer 5 is no tendon, beam or pitch layer" + layers)},
      {"layer 0", 0, 1, 3,
       element(0, 1, "Layers in cross section..:        4", "layer 0 is no tendon, beam or pitch layer" + layers)},
      {"slot 2", 2, 2, 3,
       element(2, 2, "Helix components in layer:        1",
               "helix component 2 of layer 2; give a component number of the layer, 1 to 1")},
      {"slot 0", 3, 0, 3,
       element(3, 0, "Helix components in layer:        1",
               "helix component 0 of layer 3; give a component number of the layer, 1 to 1")},
  };
  for (const Case& k : cases) {
    Call c;
    c.layer = k.layer;
    c.islot = k.islot;
    c.npos = k.npos;
    int istat = 5;
    const axt::Captured out = call(c, istat);
    EXPECT_EQ(istat, -1) << k.name;
    std::vector<std::string> want = {"     Stick/slip algorithm.......: Force method ", "", "",
                                     "     ** Error in routine HELIX_BENDING **"};
    want.insert(want.end(), k.reason.begin(), k.reason.end());
    const std::vector<std::string> tail(out.listing.end() - static_cast<std::ptrdiff_t>(want.size()),
                                        out.listing.end());
    EXPECT_EQ(tail, want) << k.name;
    EXPECT_FALSE(exists("hysteresis.plo")) << k.name;
    EXPECT_FALSE(exists("bending_stress.plo")) << k.name;
    EXPECT_FALSE(exists("axisymmetrical_response.dat")) << k.name;
    EXPECT_FALSE(HELIX_STRESS_SERIES_ALLOCATED()) << k.name;
  }
}

// Without a stored system the re-solution says so and the analysis fails.
TEST_F(HelixBending, NoStoredSystem) {
  AXSY_STORE_CLEAR();
  int istat = 0;
  const axt::Captured out = call(Call{}, istat);
  EXPECT_EQ(istat, -1);
  const std::vector<std::string> tail(out.listing.end() - 5, out.listing.end());
  EXPECT_EQ(tail, std::vector<std::string>({"", "     ** Error in routine AXSYRESP_FILE **",
                                            "     No axi-symmetrical system has been built in this run", "",
                                            "     ** Error in routine HELIX_BENDING **"}));
  EXPECT_FALSE(exists("axisymmetrical_response.dat"));
  EXPECT_FALSE(HELIX_STRESS_SERIES_ALLOCATED());
}

// A layer laid at angle 0 has no friction stress limit: rejected with a
// line that says why, instead of an infinite cap in the table.
TEST_F(HelixBending, ZeroLayAngleIsRejected) {
  CROSS_SECTION_MODEL.LAYER_GEOMETRY(LG_LAY_ANGLE, 2) = 0.0;
  int istat = 0;
  const axt::Captured out = call(Call{}, istat);
  EXPECT_EQ(istat, -1);
  const std::vector<std::string> tail(out.listing.end() - 3, out.listing.end());
  EXPECT_EQ(tail, std::vector<std::string>(
                      {"", "     ** Error in routine HELIX_BENDING **",
                       "     The lay angle of the layer is 0: the friction stress limit is not defined"}));
  EXPECT_FALSE(exists("hysteresis.plo"));
}

// The plot files hold single precision: the largest float passes, the next
// double above it, infinities and NaN do not; the series check takes the
// sums the stress output forms as well.
TEST(Real4Range, LargestSinglePrecisionValueAndTheSeriesSums) {
  const double largest = 3.4028234663852886e38;
  EXPECT_TRUE(REAL4_RANGE(std::vector<double>{0.0, largest, -largest, 1.0e-300}));
  EXPECT_FALSE(REAL4_RANGE(std::vector<double>{std::nextafter(largest, 1.0e300)}));
  EXPECT_FALSE(REAL4_RANGE(std::vector<double>{-1.0e39}));
  EXPECT_FALSE(REAL4_RANGE(std::vector<double>{std::nan("")}));
  EXPECT_FALSE(REAL4_RANGE(std::vector<double>{-HUGE_VAL}));
  int istat = 0;
  HELIX_STRESS_SERIES_ALLOCATE(2, istat);
  ASSERT_EQ(istat, 0);
  HELIX_STRESS_SERIES.SAX(2) = 0.6 * largest;
  EXPECT_TRUE(HELIX_SERIES_REAL4_RANGE(2));
  HELIX_STRESS_SERIES.SB(2) = 0.6 * largest;  // SAX + SBA + SB + SF beyond
  EXPECT_FALSE(HELIX_SERIES_REAL4_RANGE(2));
  EXPECT_TRUE(HELIX_SERIES_REAL4_RANGE(1));
  HELIX_STRESS_SERIES_FREE();
}

// Stresses beyond single precision (a section point 1e30 from the axis)
// end the analysis with the position at which they arose; so does a local
// bending stress around the circumference beyond it (an amplitude of 1e30).
TEST_F(HelixBending, StressesBeyondSinglePrecisionAreRefused) {
  Call c;
  c.x2 = 1.0e30;
  int istat = 0;
  axt::Captured out = call(c, istat);
  EXPECT_EQ(istat, -1);
  std::vector<std::string> tail(out.listing.end() - 4, out.listing.end());
  EXPECT_EQ(tail, std::vector<std::string>({"", "     ** Error in routine HELIX_BENDING **",
                                            "     Series beyond the single-precision range of the plot files",
                                            "     Helix position.............:   0.000000E+00"}));
  EXPECT_FALSE(HELIX_STRESS_SERIES_ALLOCATED());
  c = Call{};
  c.kamp = 1.0e30;
  istat = 0;
  out = call(c, istat);
  EXPECT_EQ(istat, -1);
  tail.assign(out.listing.end() - 3, out.listing.end());
  EXPECT_EQ(tail,
            std::vector<std::string>({"", "     ** Error in routine HELIX_BENDING **",
                                      "     Local bending stresses beyond the single-precision range of the plot files"}));
}

// A full turn in five positions: the last is wrapped to about 0 in its
// position block and plot titles, but stays 360 in the hysteresis legend
// and the friction table.
TEST_F(HelixBending, FullTurnWrapsTheLastPositionInsideTheKernel) {
  Call c;
  c.prange = 360.0 * 0.017453293005625408;
  c.npos = 5;
  int istat = 5;
  const axt::Captured out = call(c, istat);
  ASSERT_EQ(istat, 0);
  int at = -1;
  std::vector<double> shown;
  while ((at = axt::find_line(out.listing, "Helix position.............:", at + 1)) >= 0)
    shown.push_back(axt::value_after(out.listing, "Helix position.............:", at));
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[3], 270.0);
  EXPECT_LT(std::fabs(shown[4]), 1e-3);
  const std::vector<std::string> h = hat::lines_of(text("hysteresis.plo"));
  EXPECT_EQ(h.back(), " 360.000");
  const int table = axt::find_line(out.listing, "(formula)");
  EXPECT_EQ(out.listing[static_cast<std::size_t>(table + 6)].substr(0, 15), "     0.3600E+03");
  // Position 1 and the wrapped position 5 see the same history.
  const std::vector<Block> b = plot("bending_stress.plo");
  EXPECT_EQ(b[6 + 2].curves[0].y, b[6 + 28 + 2].curves[0].y);
}

// Curvature method against force method: the same at most positions of a
// fixed bending direction, but a direction within 0.00001 of axis 3 is
// taken as axis 3 by the curvature method (no friction stress at 90
// degrees), while the force method follows the true direction (oracle:
// largest friction stress 43075.095548500722).
TEST_F(HelixBending, CurvatureAndForceMethodsDifferNearAxisThree) {
  Call c;
  c.kdir = 89.9 * 0.017453293005625408;
  c.npos = 2;
  int istat = 5;
  call(c, istat);
  ASSERT_EQ(istat, 0);
  const double force = plot("max_friction_stress.plo")[0].curves[0].y[1];
  c.method = 1;
  const axt::Captured out = call(c, istat);
  ASSERT_EQ(istat, 0);
  EXPECT_GE(axt::find_line(out.listing, "     Stick/slip algorithm.......: Curvature method"), 0);
  const double curvature = plot("max_friction_stress.plo")[0].curves[0].y[1];
  EXPECT_TRUE(axt::close_rel(force, 43075.095548500722, 1e-3));
  EXPECT_LT(std::fabs(curvature), 1e-6);
}

// Bundle stress calculation: axial and friction stresses times A B1,
// bending stresses times B2/E, in every output.
TEST_F(HelixBending, BundleFactorsScaleEveryOutput) {
  int istat = 5;
  const axt::Captured plain = call(Call{}, istat);
  ASSERT_EQ(istat, 0);
  const std::vector<Block> p = plot("bending_stress.plo");
  const std::vector<Block> hp = plot("hysteresis.plo");
  Call c;
  c.ibundle = 1;
  c.b1 = 2.0;
  c.b2 = 3.0;
  const axt::Captured bundled = call(c, istat);
  ASSERT_EQ(istat, 0);
  const std::vector<Block> q = plot("bending_stress.plo");
  const std::vector<Block> hq = plot("hysteresis.plo");
  const double fa = kArea * 2.0, fb = 3.0 / kE;
  for (std::size_t s : {0u, 99u, 399u, 749u}) {
    EXPECT_TRUE(close(q[1].curves[0].y[s], p[1].curves[0].y[s] * fa, 1e8 * fa));    // SAX
    EXPECT_TRUE(close(q[1].curves[1].y[s], p[1].curves[1].y[s] * fb, 1e6 * fb));    // SBA
    EXPECT_TRUE(close(q[8].curves[0].y[s], p[8].curves[0].y[s] * fa, 1e7 * fa));    // SF
    EXPECT_TRUE(close(q[10].curves[0].y[s], p[10].curves[0].y[s] * fb, 1e6 * fb));  // SB
    EXPECT_TRUE(close(hq[0].curves[2].y[s], hp[0].curves[2].y[s] * fa, 1e8 * fa));  // hysteresis
    EXPECT_TRUE(close(q[27].curves[1].y[s], p[27].curves[1].y[s] * fb, 1e7 * fb, 1e-12));
  }
  const int t1 = axt::find_line(plain.listing, "(formula)"), t2 = axt::find_line(bundled.listing, "(formula)");
  for (int i = 2; i <= 4; ++i) {
    const std::vector<double> a = axt::numbers(plain.listing[static_cast<std::size_t>(t1 + i)]);
    const std::vector<double> b = axt::numbers(bundled.listing[static_cast<std::size_t>(t2 + i)]);
    EXPECT_TRUE(axt::close_rel(b[1], a[1] * fa, 1e-3));
    EXPECT_TRUE(axt::close_rel(b[2], a[2] * fa, 1e-3));
  }
}

// No curvature: no bending or friction stress, no curvature, anywhere.
TEST_F(HelixBending, ZeroAmplitudeGivesNoBendingResponse) {
  Call c;
  c.kamp = 0.0;
  int istat = 5;
  const axt::Captured out = call(c, istat);
  ASSERT_EQ(istat, 0);
  const std::vector<Block> b = plot("bending_stress.plo");
  for (std::size_t pos = 0; pos < 3; ++pos) {
    const std::size_t first = 6 + 7 * pos;
    for (std::size_t k : {first, first + 2, first + 4})
      for (double v : b[k].curves[0].y) ASSERT_EQ(v, 0.0);
  }
  const std::vector<Block> m = plot("max_friction_stress.plo");
  for (double v : m[0].curves[0].y) EXPECT_EQ(v, 0.0);
  EXPECT_GE(axt::find_line(out.listing, "       tsf       0.0000E+00  0.0000E+00"), 0);
}

// The hysteresis total: axial plus friction stress for a tendon layer; all
// four stresses (the total of the stress plots) for a veduvil beam layer.
TEST_F(HelixBending, HysteresisTotalDependsOnTheLayerType) {
  int istat = 5;
  call(Call{}, istat);
  ASSERT_EQ(istat, 0);
  std::vector<Block> b = plot("bending_stress.plo");
  std::vector<Block> h = plot("hysteresis.plo");
  for (std::size_t s : {0u, 300u, 700u}) {
    EXPECT_TRUE(close(h[0].curves[2].y[s], b[1].curves[0].y[s] + b[6 + 14 + 2].curves[0].y[s], 1e8, 2e-7));
    EXPECT_NE(h[0].curves[2].y[s], b[6 + 14 + 5].curves[0].y[s]);
  }
  // The same pipe with the inner tendons taken as a veduvil beam layer.
  rst::tendon_pipe();
  CROSS_SECTION_MODEL.LAYER_TYPE(2) = 2;
  ASSERT_EQ(rst::solve(1, 1.0e6), 0);
  call(Call{}, istat);
  ASSERT_EQ(istat, 0);
  b = plot("bending_stress.plo");
  h = plot("hysteresis.plo");
  for (std::size_t pos = 0; pos < 3; ++pos) EXPECT_EQ(h[0].curves[pos].y, b[6 + 7 * pos + 5].curves[0].y);
}

// The result-interface file gets the banner and, per position, the position
// block and the table.
TEST_F(HelixBending, ResultInterfaceBlocks) {
  RUN_CONTROL.RESULT_UNIT = axt::kResult;
  int istat = 5;
  const axt::Captured out = call(Call{}, istat);
  ASSERT_EQ(istat, 0);
  EXPECT_EQ(out.result[3], "     --------------------------------------------------");
  EXPECT_EQ(out.result[4], "     --  Helix Element Bending Performance Analysis  --");
  int blocks = 0;
  for (const std::string& line : out.result) blocks += line.rfind("       total", 0) == 0 ? 1 : 0;
  EXPECT_EQ(blocks, 3);
  EXPECT_EQ(axt::find_line(out.result, "Friction stress"), -1);
}

}  // namespace
