// helix_bitumen_bending_test.cpp - the bitumen bending analysis: the tendon
// pipe example run whole (listing, standard output and the three plot files
// against golden files and gfortran layouts, the friction stresses of the
// bitumen model against an independent integration of its slip equation,
// full stick and the stick/slip model against the oracle
// helix_analyses_oracle.py), the bitumen kernel on its own, and the
// analysis called on the tendon pipe solved in the test for its error
// paths.
#include "bending/helix_bitumen_bending.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "bending/bending_test_support.h"
#include "bending/helix_analyses_test_support.h"
#include "bending/helix_bitumen_stress.h"
#include "bending/helix_stress_series.h"
#include "crosssection/axsy_store.h"
#include "crosssection/cross_section_model.h"
#include "frame/captured_output.h"

namespace {

using hat::Block;
using hat::close;

// Oracle, per position: the position, the largest full-stick and bitumen
// friction stresses and their ratio, the largest curvature, the largest and
// smallest stick/slip friction stress and the closed-form cap.
struct Position {
  double apos, ssmax, sfmax, ratio, krmax, slip_max, slip_min, cap;
};
const Position kPositions[] = {
    {0, 79263040.824484229, 43445443.161231317, 0.54811729034512502, 0.0099999999999999881, 12922524.751075648,
     -12922524.751075648, 12922528.664552301},
    {45, 41029581.581778497, 22489025.918136504, 0.54811735950346674, 0.0099999999999999881, 6461264.3322761552,
     -6461264.3322761552, 6461264.3322761506},
    {90, 137287654.29189777, 75249746.562899813, 0.54811735950346685, 0.0099999999999999881, 25845057.329104602,
     -25845057.329104602, 25845057.329104602},
};

// Oracle, steps of each position: time, full stick, the bitumen model
// (slip equation integrated), the stick/slip model, the hysteresis total.
struct Sample {
  int position, step;
  double time, stick, bitumen, slip, total;
};
const Sample kSamples[] = {
    {1, 2, 0.5, 24493627.299625564, 19713115.438878089, 12922524.751075648, 116904019.43887809},
    {1, 5, 2, 75383632.334014937, 43266337.019850217, 12922524.751075648, 140457241.01985022},
    {1, 8, 3.5, 64125144.20174548, 27345351.974335156, -2215371.8716631164, 124536255.97433516},
    {1, 17, 8, -75383628.051412389, -36468059.419704042, -9043111.9780043885, 60722844.580295958},
    {1, 26, 12.5, 79263040.824482426, 42013013.238419332, 12922524.751075648, 139203917.23841932},
    {1, 40, 19.5, -24493600.938637622, -2245636.2183805206, 12922524.751075648, 94945267.781619474},
    {2, 2, 0.5, -12678838.321999373, -10204262.537964961, -6461264.3322761524, 86986641.462035045},
    {2, 8, 3.5, -33193627.29591525, -14155000.086331099, 1374689.9535873891, 83035903.913668901},
    {2, 17, 8, 39021449.150743194, 18877262.385165881, 4453131.9012408471, 116068166.38516589},
    {2, 40, 19.5, 12678824.676543754, 1162427.197677983, -6461264.3322761497, 98353331.197677985},
    {3, 5, 2, -130568319.70472398, -74939516.040156037, -25845057.329104602, 22251387.959843963},
    {3, 8, 3.5, -111068040.50177161, -47363552.915612556, 374556.46102258848, 49827351.084387444},
    {3, 17, 8, 130568312.28703661, 63164550.365852438, 19125715.324243426, 160355454.36585245},
    {3, 26, 12.5, -137287654.29189566, -72768694.933230415, -25845057.329104602, 24422209.066769585},
};

class HelixBitumenExample : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { run_ = new hat::Run(hat::run_example("tendon_pipe_bitumen_bending.inp")); }
  static void TearDownTestSuite() {
    delete run_;
    run_ = nullptr;
  }
  static const hat::Run& run() { return *run_; }

 private:
  static hat::Run* run_;
};
hat::Run* HelixBitumenExample::run_ = nullptr;

// The listing, the summary on standard output (exactly as gfortran writes
// it from its edit lists with the oracle's values) and the plot files.
TEST_F(HelixBitumenExample, LayoutsOfListingSummaryAndPlots) {
  EXPECT_EQ(run().status_lines, hat::normal_status("Helix element bitumen bending analysis"));
  EXPECT_FALSE(run().exists("axisymmetrical_response.dat"));
  const std::string title = "--  Helix Element Bitumen Bending Performance Analysis  --";
  const std::string listing = hat::from_banner(run().listing, title);
  EXPECT_EQ(listing, hat::golden("helix_bitumen_tendon_pipe.log"));
  EXPECT_TRUE(hat::in_order(hat::lines_of(hat::golden("helix_bitumen_layout.txt")), hat::lines_of(run().listing)));
  const std::string summary = hat::golden("helix_bitumen_summary.txt");
  EXPECT_EQ(run().out, summary);
  EXPECT_EQ(listing.substr(listing.size() - summary.size()), summary);
  EXPECT_EQ(run().file("bitumen_hysteresis.plo"), hat::golden("helix_bitumen_hysteresis.plo"));
  EXPECT_EQ(run().file("bitumen_bending_stress.plo"), hat::golden("helix_bitumen_bending_stress.plo"));
  EXPECT_EQ(run().file("bitumen_bending_stress2.plo"), hat::golden("helix_bitumen_bending_stress2.plo"));
  // The analysis writes nothing to the result-interface file.
  EXPECT_EQ(run().result.find(title), std::string::npos);
}

// The summary rows against the oracle.
TEST_F(HelixBitumenExample, SummaryAgreesWithOracle) {
  const std::vector<std::string> out = hat::lines_of(run().out);
  ASSERT_EQ(out.size(), 23u);
  for (std::size_t j = 0; j < 3; ++j) {
    const std::vector<double> row = axt::numbers(out[20 + j]);
    ASSERT_EQ(row.size(), 4u);
    EXPECT_TRUE(axt::close_rel(row[0] + 1.0, kPositions[j].apos + 1.0, 1e-6));
    // E12.6: six significant digits.
    EXPECT_TRUE(axt::close_rel(row[1], kPositions[j].ssmax, 5e-6));
    EXPECT_TRUE(axt::close_rel(row[2], kPositions[j].sfmax, 5e-6));
    EXPECT_TRUE(axt::close_rel(row[3], kPositions[j].ratio, 5e-6));
  }
  EXPECT_TRUE(axt::close_rel(axt::value_after(out, "Curv - Curvature amplitude"), kPositions[0].krmax, 5e-6));
}

// The plot files read back: per position a hysteresis curve of the axial
// plus bitumen friction stress against the curvature, and two comparison
// blocks over time (full stick against the bitumen model, full stick
// against the stick/slip model).
TEST_F(HelixBitumenExample, PlotsAgreeWithOracle) {
  const std::vector<Block> h = hat::read_blocks(run().file("bitumen_hysteresis.plo"));
  ASSERT_EQ(h.size(), 1u);
  ASSERT_EQ(h[0].curves.size(), 3u);
  EXPECT_EQ(h[0].texts.back(), "  90.000");
  const std::vector<Block> c = hat::read_blocks(run().file("bitumen_bending_stress2.plo"));
  ASSERT_EQ(c.size(), 6u);
  EXPECT_EQ(c[4].title, "   90.0000000      *.");
  EXPECT_EQ(c[4].control, " 2 2 6");
  EXPECT_EQ(c[4].texts, std::vector<std::string>({" Bitumen model, helix position :   90.0000000      *.", " Time ",
                                                  " Axial stress ", "   ", " Full stick ", " Bitumen model "}));
  EXPECT_EQ(c[5].texts[0], " Stick/slip model, helix position :   90.0000000      *.");
  EXPECT_EQ(c[5].texts[5], " Stick/slip model ");
  for (const Sample& s : kSamples) {
    const std::size_t i = static_cast<std::size_t>(s.step - 1);
    const Block& bitumen = c[2 * static_cast<std::size_t>(s.position - 1)];
    const Block& slip = c[2 * static_cast<std::size_t>(s.position - 1) + 1];
    ASSERT_EQ(bitumen.curves.size(), 2u);
    EXPECT_EQ(bitumen.curves[0].x[i], s.time);
    EXPECT_TRUE(close(bitumen.curves[0].y[i], s.stick, 1e8)) << s.position << " " << s.step;
    EXPECT_TRUE(close(bitumen.curves[1].y[i], s.bitumen, 1e8, 2e-6)) << s.position << " " << s.step;
    EXPECT_TRUE(close(slip.curves[0].y[i], s.stick, 1e8)) << s.position << " " << s.step;
    EXPECT_TRUE(close(slip.curves[1].y[i], s.slip, 1e8)) << s.position << " " << s.step;
    EXPECT_TRUE(close(h[0].curves[static_cast<std::size_t>(s.position - 1)].y[i], s.total, 1e8, 2e-6));
  }
  // The stick/slip model reaches the closed-form cap and no further.
  for (std::size_t j = 0; j < 3; ++j) {
    const std::vector<double>& y = c[2 * j + 1].curves[1].y;
    EXPECT_TRUE(close(*std::max_element(y.begin(), y.end()), kPositions[j].slip_max, 1e7));
    EXPECT_TRUE(close(*std::min_element(y.begin(), y.end()), kPositions[j].slip_min, 1e7));
    EXPECT_LE(*std::max_element(y.begin(), y.end()), kPositions[j].cap * (1.0 + 1e-6));
  }
  // The first step has no curvature: no friction stress in any model.
  for (const Block& b : c) EXPECT_EQ(b.curves[1].y[0], 0.0);
}

// ---- the bitumen kernel ------------------------------------------------------

class BitumenKernel : public ::testing::Test {
 protected:
  void SetUp() override {
    rst::tendon_pipe();
    // The example's bending history: period 10, 20 steps per period, two
    // periods, amplitude 0.01 in the direction 30 degrees.
    const double kdir = 30.0 * 0.017453293005625408;
    for (int i = 0; i < 40; ++i) {
      const double s = std::sin(6.2831854820251465 / 10.0 * (i * 0.5));
      k1.push_back(s * (0.01 * std::cos(kdir)));
      k2.push_back(s * (0.01 * std::sin(kdir)));
    }
    sb.assign(40, 9.0);
    sf.assign(40, 9.0);
    kr.assign(40, 9.0);
    kd.assign(40, 9.0);
  }
  axt::Captured kernel(double& phi, double bk, double bc, int& istat, int layer = 2, int islot = 1, int n = 40) {
    return axt::capture([&] {
      HELIX_BITUMEN_BSTRESS(n, k1, k2, 0.0, 0.0025, phi, layer, islot, 0.5, bk, bc, sb, sf, kr, kd, axt::kListing,
                            istat);
    });
  }
  std::vector<double> k1, k2, sb, sf, kr, kd;
};

// Without damping the friction stress is the full-stick stress times
// K G/EA over 1 + K G/EA (oracle at 90 degrees); a damping up to 1e-12
// counts as none; with K = 0 as well there is no friction stress.
TEST_F(BitumenKernel, UndampedModel) {
  double phi = 1.5707963705062866;
  int istat = 5;
  kernel(phi, 1.0e8, 0.0, istat);
  ASSERT_EQ(istat, 0);
  EXPECT_TRUE(axt::close_rel(sf[1], -20476668.264886603, 1e-6));
  EXPECT_TRUE(axt::close_rel(sf[4], -63020703.835458465, 1e-6));
  const std::vector<double> undamped = sf;
  kernel(phi, 1.0e8, 1.0e-12, istat);
  EXPECT_EQ(sf, undamped);
  kernel(phi, 0.0, 0.0, istat);
  ASSERT_EQ(istat, 0);
  for (double v : sf) EXPECT_EQ(v, 0.0);
  EXPECT_TRUE(axt::close_rel(kr[4], 0.0095105651629515, 1e-7));
}

// PHI is wrapped in place; a step without curvature has direction 0,
// whatever the caller's array held (9 here).
TEST_F(BitumenKernel, WrapsThePositionAndGivesAStepWithoutCurvatureDirectionZero) {
  double phi = 7.0;
  int istat = 5;
  kernel(phi, 1.0e8, 1.0e8, istat);
  ASSERT_EQ(istat, 0);
  EXPECT_EQ(phi, 7.0 - 6.2831854820251465);
  EXPECT_EQ(kd[0], 0.0);
  EXPECT_EQ(kr[0], 0.0);
  EXPECT_EQ(sf[0], 0.0);
  EXPECT_TRUE(axt::close_rel(kd[1], 30.0 * 0.017453293005625408, 1e-12));
}

// With damping the slip the element remembers gives a friction stress at a
// step of zero curvature too (steps 4, 5 and 7). Such a step has no
// direction; it keeps the relative angle of the last bent step, so the same
// bending about either axis (the mirrored bendings) gives the series of the
// element bent at 90 degrees about axis 2 times the sine of its relative
// angle at every step. With the position itself as the relative angle, a
// K2 at 0 degrees dropped that stress to 0 where K1 at 270 degrees keeps it.
TEST_F(BitumenKernel, ZeroCurvatureKeepsTheRelativeAngleOfTheLastDirection) {
  const std::vector<double> k = {0.0, 0.004, 0.01, 0.0, 0.0, -0.006, 0.0};
  // helix_analyses_oracle.py: the slip equation integrated, K = C = 1e8, DT 0.5.
  const double at_90[] = {0.0,
                          -51034398.081063531,
                          -114407644.66383009,
                          37622887.682249144,
                          13352404.888117148,
                          81290380.539868981,
                          -18085726.276737802};
  const int n = static_cast<int>(k.size());
  for (const bkt::Bending& b : bkt::MIRRORED_BENDINGS) {
    SCOPED_TRACE(testing::Message() << "K" << b.component << ", PHI " << b.phi);
    k1.assign(k.size(), 0.0);
    k2.assign(k.size(), 0.0);
    (b.component == 1 ? k1 : k2) = k;
    double phi = b.phi;
    int istat = 5;
    kernel(phi, 1.0e8, 1.0e8, istat, 2, 1, n);
    ASSERT_EQ(istat, 0);
    for (std::size_t i = 0; i < k.size(); ++i) {
      EXPECT_TRUE(axt::close_rel(sf[i], at_90[i] * std::sin(b.relative()), 1e-6)) << "step " << i + 1;
    }
  }
}

TEST_F(BitumenKernel, Errors) {
  double phi = 0.0;
  int istat = 5;
  for (const auto& [layer, islot, reason] :
       {std::tuple{1, 1, "Type of layer............: thick cylinder"},
        std::tuple{5, 1, "Layers in cross section..:        4"},
        std::tuple{2, 2, "Helix components in layer:        1"}, std::tuple{2, 0, "Helix components in layer:        1"}}) {
    const axt::Captured out = kernel(phi, 1.0e8, 1.0e8, istat, layer, islot);
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(out.listing, std::vector<std::string>({"", "     ** Error in routine HELIX_BITUMEN_BSTRESS **", "",
                                                     "     Impossible Helix component specification ", "",
                                                     "     Layer number.............: " + rt::format("(I8)", layer),
                                                     "     Helix component number...: " + rt::format("(I8)", islot),
                                                     std::string("     ") + reason}));
    EXPECT_EQ(sf[1], 9.0);
  }
  const axt::Captured none = kernel(phi, 1.0e8, 1.0e8, istat, 2, 1, 0);
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(none.listing, std::vector<std::string>({"", "     ** Error in routine HELIX_BITUMEN_BSTRESS **", "",
                                                    "     Impossible load case specification ", "",
                                                    "     Number of load cases ..............:        0"}));
  // A veduvil pitch layer is not a tendon or beam layer.
  bkt::build_model();
  kernel(phi, 1.0e8, 1.0e8, istat, 2, 1);
  EXPECT_EQ(istat, -1);
  kernel(phi, 1.0e8, 1.0e8, istat, 1, 1);
  EXPECT_EQ(istat, 0);
}

// A failed analysis ends the run with the ERROR status; the twin
// identifier of the data group is accepted.
TEST(HelixBitumenRun, FailureEndsTheRunWithErrorStatus) {
  const hat::Run r =
      hat::run_input(hat::tendon_pipe_input("HELIX BENDING BITUMEN ANALYSIS\n1  1\n90.0  3  30.0  0.01  0.0  0.0025\n"
                                            "10.0  20  2  1.0E8  1.0E8\n"));
  EXPECT_EQ(r.status_lines,
            (std::vector<std::string>{
                "NORMAL  :   Read main input file", "NORMAL  :   Read cross-section data from file",
                "NORMAL  :   Axis-symmetrical analysis", "ERROR       Helix element bitumen bending analysis",
                "ERROR       Tavrin program execution"}));
  const std::vector<std::string> lines = hat::lines_of(r.listing);
  EXPECT_EQ(std::vector<std::string>(lines.end() - 13, lines.end()),
            std::vector<std::string>({"", "     ** Error in routine HELIX_BITUMEN_BENDING **", "",
                                      "     Impossible Helix component specification ", "",
                                      "     Layer number.............:        1",
                                      "     Helix component number...:        1",
                                      "     Type of layer............: thick cylinder",
                                      "     File name.....: run.inp", "     Line number...:     8",
                                      "     Value not accepted: layer 1 is no tendon or beam layer; give one of the "
                                      "layers 2, 3",
                                      "", "     ** Error in program TAVRIN **"}));
  EXPECT_EQ(r.out, "");
}

// ---- the analysis called on the solved tendon pipe -------------------------------

class HelixBitumen : public hat::TendonPipe {
 protected:
  struct Call {
    int layer = 2, islot = 1, npos = 3, ntper = 20, nper = 2;
    double kamp = 0.01, tper = 10.0, bk = 1.0e8, bc = 1.0e8;
  };
  axt::Captured call(const Call& c, int& istat, std::vector<std::string>* out = nullptr) {
    axt::Captured captured;
    const std::vector<std::string> lines = test_support::stdout_lines([&] {
      captured = axt::capture([&] {
        HELIX_BITUMEN_BENDING(1.0e6, c.kamp, 0.0, 0.0025, 1.5707963705062866, c.npos, 0.5235987755982988, c.tper,
                              c.ntper, c.nper, c.layer, c.islot, c.bk, c.bc, axt::kListing, istat);
      });
    });
    if (out != nullptr) *out = lines;
    return captured;
  }
  static std::vector<std::string> tail(const axt::Captured& c, std::size_t n) {
    return std::vector<std::string>(c.listing.end() - static_cast<long>(n), c.listing.end());
  }
  void expect_nothing_left() {
    EXPECT_FALSE(exists("axisymmetrical_response.dat"));
    EXPECT_FALSE(HELIX_STRESS_SERIES_ALLOCATED());
  }
};

// A layer other than a veduvil tendon or beam layer, a slot that is not
// one, a single position: the banner, the header, what was wrong and what
// to give.
TEST_F(HelixBitumen, FailedChecksWriteTheBannerAndWhatWasWrong) {
  const auto element = [](int layer, int islot, const std::string& why, const std::string& fix) {
    return std::vector<std::string>{"",
                                    "     Impossible Helix component specification ",
                                    "",
                                    "     Layer number.............: " + rt::format("(I8)", layer),
                                    "     Helix component number...: " + rt::format("(I8)", islot),
                                    "     " + why,
                                    "     Value not accepted: " + fix};
  };
  const auto positions = [](int npos) {
    return std::vector<std::string>{"", "     Impossible number of helix positions", "",
                                    "     Number of helix positions: " + rt::format("(I8)", npos)};
  };
  struct Case {
    int layer, islot, npos;
    std::vector<std::string> reason;
  };
  const std::string layers = " is no tendon or beam layer; give one of the layers 2, 3";
  const std::string slots = "; give a component number of the layer, 1 to 1";
  const Case cases[] = {
      {1, 1, 3, element(1, 1, "Type of layer............: thick cylinder", "layer 1" + layers)},
      {4, 1, 3, element(4, 1, "Type of layer............: thick cylinder", "layer 4" + layers)},
      {0, 1, 3, element(0, 1, "Layers in cross section..:        4", "layer 0" + layers)},
      {2, 2, 3, element(2, 2, "Helix components in layer:        1", "helix component 2 of layer 2" + slots)},
      {3, 0, 3, element(3, 0, "Helix components in layer:        1", "helix component 0 of layer 3" + slots)},
      {2, 1, 1, positions(1)},
      {2, 1, 101, positions(101)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.layer << " " << k.islot << " " << k.npos);
    Call c;
    c.layer = k.layer;
    c.islot = k.islot;
    c.npos = k.npos;
    int istat = 5;
    std::vector<std::string> out;
    const axt::Captured listing = call(c, istat, &out);
    EXPECT_EQ(istat, -1);
    std::vector<std::string> want = {"", "     ** Error in routine HELIX_BITUMEN_BENDING **"};
    want.insert(want.end(), k.reason.begin(), k.reason.end());
    EXPECT_EQ(listing.listing.size(), 8u + want.size());
    EXPECT_EQ(tail(listing, want.size()), want);
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(exists("bitumen_hysteresis.plo"));
    expect_nothing_left();
  }
}

// No steps (NTPER or NPER below 1, also two negative factors, whose
// product is positive): refused before anything is computed, naming the
// count that is below 1 rather than the empty load series it gives.
TEST_F(HelixBitumen, NoStepsAreRejectedByTheCountBelowOne) {
  for (const auto& [ntper, nper, line] :
       {std::tuple{0, 2, "The number of time steps per period NTPER is below 1"},
        std::tuple{20, 0, "The number of periods NPER is below 1"},
        std::tuple{-20, -2, "The number of time steps per period NTPER is below 1"}}) {
    Call c;
    c.ntper = ntper;
    c.nper = nper;
    int istat = 5;
    const axt::Captured out = call(c, istat);
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(tail(out, 3), std::vector<std::string>({"", "     ** Error in routine HELIX_BITUMEN_BENDING **",
                                                      std::string("     ") + line}));
    EXPECT_FALSE(exists("bitumen_hysteresis.plo"));
    expect_nothing_left();
  }
}

// Values that would make the model meaningless: the header and a line that
// names the value, nothing computed.
TEST_F(HelixBitumen, MeaninglessModelValuesAreRejected) {
  struct Case {
    double tper, bk, bc;
    const char* line;
  };
  for (const Case& k : {Case{0.0, 1.0e8, 1.0e8, "The period T of the bending cycle is not greater than 0"},
                        Case{-10.0, 1.0e8, 1.0e8, "The period T of the bending cycle is not greater than 0"},
                        Case{10.0, -1.0e8, 1.0e8, "The bitumen stiffness K is negative"},
                        Case{10.0, 1.0e8, -1.0, "The bitumen damping C is negative"}}) {
    Call c;
    c.tper = k.tper;
    c.bk = k.bk;
    c.bc = k.bc;
    int istat = 5;
    const axt::Captured out = call(c, istat);
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(tail(out, 3), std::vector<std::string>({"", "     ** Error in routine HELIX_BITUMEN_BENDING **",
                                                      std::string("     ") + k.line}));
    EXPECT_FALSE(exists("bitumen_hysteresis.plo"));
    expect_nothing_left();
  }
  // More steps than a count can hold.
  Call big;
  big.ntper = 100000;
  big.nper = 100000;
  int istat = 5;
  axt::Captured out = call(big, istat);
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(out.listing.back(), "     The number of time steps NTPER*NPER is too large");
  CROSS_SECTION_MODEL.LAYER_GEOMETRY(LG_LAY_ANGLE, 2) = 0.0;
  out = call(Call{}, istat);
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(out.listing.back(), "     The lay angle of the layer is 0: the bitumen model does not apply");
  expect_nothing_left();
}

TEST_F(HelixBitumen, NoStoredSystem) {
  AXSY_STORE_CLEAR();
  int istat = 5;
  const axt::Captured out = call(Call{}, istat);
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(tail(out, 5), std::vector<std::string>({"", "     ** Error in routine AXSYRESP_FILE **",
                                                    "     No axi-symmetrical system has been built in this run", "",
                                                    "     ** Error in routine HELIX_BITUMEN_BENDING **"}));
  expect_nothing_left();
}

// No curvature gives no full-stick stress and a ratio of 0; no bitumen
// (K = C = 0) gives no friction stress and a ratio of 0.
TEST_F(HelixBitumen, RatioWithoutStickStressOrWithoutBitumen) {
  Call c;
  c.kamp = 0.0;
  int istat = 5;
  std::vector<std::string> out;
  call(c, istat, &out);
  ASSERT_EQ(istat, 0);
  ASSERT_EQ(out.size(), 23u);
  for (std::size_t j = 20; j < 23; ++j) {
    const std::vector<double> row = axt::numbers(out[j]);
    ASSERT_EQ(row.size(), 4u);
    EXPECT_EQ(row[1], 0.0);
    EXPECT_EQ(row[2], 0.0);
    EXPECT_EQ(row[3], 0.0);
  }
  c.kamp = 0.01;
  c.bk = 0.0;
  c.bc = 0.0;
  const axt::Captured listing = call(c, istat, &out);
  ASSERT_EQ(istat, 0);
  for (std::size_t j = 20; j < 23; ++j) {
    const std::vector<double> row = axt::numbers(out[j]);
    EXPECT_GT(row[1], 0.0);
    EXPECT_EQ(row[2], 0.0);
    EXPECT_EQ(row[3], 0.0);
  }
  // The summary on standard output is the end of the listing.
  EXPECT_EQ(std::vector<std::string>(listing.listing.end() - 23, listing.listing.end()), out);
  expect_nothing_left();
}

// A veduvil beam layer plots all four stresses in the hysteresis curve.
TEST_F(HelixBitumen, BeamLayerHysteresisHoldsAllFourStresses) {
  rst::tendon_pipe();
  CROSS_SECTION_MODEL.LAYER_TYPE(2) = 2;
  ASSERT_EQ(rst::solve(1, 1.0e6), 0);
  int istat = 5;
  call(Call{}, istat);
  ASSERT_EQ(istat, 0);
  const std::vector<Block> h = hat::read_blocks(text("bitumen_hysteresis.plo"));
  const std::vector<Block> b = hat::read_blocks(text("bitumen_bending_stress.plo"));
  for (std::size_t j = 0; j < 3; ++j) EXPECT_EQ(h[0].curves[j].y, b[6 + 7 * j + 5].curves[0].y);
}

}  // namespace
