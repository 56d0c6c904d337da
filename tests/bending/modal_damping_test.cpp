// modal_damping_test.cpp - MODAL_DAMPING, the modal damping assessment,
// and its energy sums.
//
// Expected values (oracle/modal_damping_oracle.py, offline): case A, two
// modes with slope and curvature given at five nodes that are the
// evaluation points, summed by hand in single precision (normalised
// shapes, slip curvature from the tension table, dissipation as the area
// of the stick/slip loop, tension energy and the secant bending energy
// 0.5 M K, damping ratio per amplitude); the bending energy of the law in
// exact fractions; the loop areas of the law cases against the loop
// integrated numerically; case B, displacements only, resampled onto 14
// points by the natural cubic spline (scipy). The lines of the files were written by gfortran with their edit lists and
// free-format records from those values (oracle/modal_damping_layout.f90);
// the whole files of case A are golden files holding those lines.
#include "bending/modal_damping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "crosssection/axsy_test_support.h"
#include "crosssection/resolution_test_support.h"
#include "frame/run_control.h"
#include "frame/scratch_folder.h"
#include "frame/tavrin_process.h"

namespace {

namespace fs = std::filesystem;

const char* const kCaseA =
    "** case A: two modes, slope and curvature given at the nodes\n"
    "2, 5, 1, 3\n"
    "0    3000\n25   2500\n50   2000\n75   1500\n100  1000\n"
    "! mode 1\n"
    "4.0\n"
    "0       0.0628   0\n"
    "1.4142  0.0444  -0.0070\n"
    "2.0     0       -0.0099\n"
    "1.4142 -0.0444  -0.0070\n"
    "0      -0.0628   0\n"
    "' mode 2\n"
    "2.0\n"
    "0      -0.094    0\n"
    "-1.5    0        0.0237\n"
    "0       0.094    0\n"
    "1.5     0       -0.0237\n"
    "0      -0.094    0\n";

// Case B: one mode of displacements only (the fourth header value missing
// counts as 1).
const char* const kCaseB =
    "1 5 0\n"
    "0.0 100\n0.8 100\n1.9 100\n2.6 100\n3.7 100\n"
    "1.5\n"
    "0.0\n0.3 0.7 0.9\n0.45\n0.2\n-0.1\n";

struct Input {
  int levels = 0;
  float ei = 2.0e5f, eis = 5.0e4f;
  std::vector<float> tensions = {1000.0f, 3000.0f}, slips = {1.0e-3f, 3.0e-3f};
  int na = 3;
  float rmax = 1.5f, dia = 0.5f;
  std::vector<int> plot = {2, 1};
  int print = 1;
};

void set_input(const Input& in) {
  ModalDampingInput& md = MODAL_DAMPING_INPUT;
  md = ModalDampingInput();
  md.MD_NODES = in.levels;
  md.MD_PAR1 = in.ei;
  md.MD_PAR2 = in.eis;
  md.MD_NTAB = static_cast<int>(in.tensions.size());
  for (std::size_t i = 0; i < in.tensions.size(); ++i) {
    md.MD_TENSION[i] = in.tensions[i];
    md.MD_SLIP_CURVATURE[i] = in.slips[i];
  }
  md.MD_NAMP = in.na;
  md.MD_AMP1 = in.rmax;
  md.MD_AMP2 = in.dia;
  md.MD_NPLOT = static_cast<int>(in.plot.size());
  for (std::size_t i = 0; i < in.plot.size(); ++i) md.MD_PLOT_MODES[i] = in.plot[i];
  md.MD_PRINT1 = md.MD_PRINT2 = in.print;
}

std::string golden(const std::string& name) {
  return read_file(std::string(TAVRIN_SOURCE_DIR) + "/tests/bending/golden/" + name);
}

std::vector<std::string> lines_of(const std::string& file) { return test_support::split_lines(read_file(file)); }

// True when the lines of BLOCK follow each other somewhere in LINES (from
// FROM on); otherwise where the longest partial match broke off.
::testing::AssertionResult has_block(const std::vector<std::string>& lines, const std::vector<std::string>& block,
                                     int from = 0) {
  std::size_t best = 0, best_at = 0;
  for (std::size_t i = static_cast<std::size_t>(std::max(from, 0)); i < lines.size(); ++i) {
    std::size_t k = 0;
    while (k < block.size() && i + k < lines.size() && lines[i + k] == block[k]) ++k;
    if (k == block.size()) return ::testing::AssertionSuccess();
    if (k > best) best = k, best_at = i;
  }
  return ::testing::AssertionFailure() << "block not found; longest match " << best << " lines from line " << best_at
                                       << ", breaking at \"" << (best < block.size() ? block[best] : "") << "\"";
}

// Runs the test in a scratch folder as working directory (the assessment
// writes fixed file names there).
class ModalDamping : public rst::InScratchFolder {
 protected:
  void TearDown() override {
    RUN_CONTROL.FOLDER = std::string(RUN_NAME_LENGTH, ' ');
    rst::InScratchFolder::TearDown();
  }
  // MODAL_DAMPING on the eigenmode file NAME holding TEXT (none written
  // when TEXT is null); the listing lines.
  std::vector<std::string> run(const char* text, const Input& in, int& istat, std::string name = "modes.dat") {
    if (text != nullptr) write_file(file(name), text);
    set_input(in);
    file_arg = rt::fit(name, RUN_NAME_LENGTH);
    return axt::capture([&] { MODAL_DAMPING(file_arg, axt::kListing, istat); }).listing;
  }
  std::string file_arg;
};

// The per-point sums of case A against the hand computation in single
// precision, and the sums that have nothing to divide.
TEST(ModalEnergySums, AgainstHandComputation) {
  const std::vector<float> t = {3000, 2500, 2000, 1500, 1000};
  const std::vector<float> ks = {0.003f, 0.0025f, 0.002f, 0.0015f, 0.001f};
  const std::vector<float> a = {0.25f, 0.5f, 0.75f};
  struct Mode {
    std::vector<float> s, c;
    std::array<float, 3> z, d, ut, ub;
  };
  const Mode modes[] = {
      {{0.03139999881386757f, 0.022199999541044235f, 0.0f, -0.022199999541044235f, -0.03139999881386757f},
       {0.0f, -0.0035000001080334187f, -0.00494999997317791f, -0.0035000001080334187f, 0.0f},
       {0.0f, 0.03431778401136398f, 0.07006116211414337f},
       {0.0f, 0.794999897480011f, 3.255000591278076f},
       {0.18484997749328613f, 0.7393999099731445f, 1.6636497974395752f},
       {0.30626562237739563f, 1.1040781736373901f, 2.033472776412964f}},
      {{-0.06266666203737259f, 0.0f, 0.06266666203737259f, 0.0f, -0.06266666203737259f},
       {0.0f, 0.015800001099705696f, 0.0f, -0.015800001099705696f, 0.0f},
       {0.12902265787124634f, 0.13074509799480438f, 0.10796516388654709f},
       {4.380000591278076f, 13.860001564025879f, 23.340003967285156f},
       {0.7363332509994507f, 2.9453330039978027f, 6.626999378204346f},
       {1.9651250839233398f, 5.490500450134277f, 10.576127052307129f}},
  };
  for (const Mode& m : modes) {
    std::vector<float> z(3), e(9);
    MODAL_ENERGY_SUMS(m.s, m.c, t, 2.0e5f, 5.0e4f, ks, 5, 3, a, z, e);
    for (std::size_t k = 0; k < 3; ++k) {
      SCOPED_TRACE(k);
      EXPECT_FLOAT_EQ(z[k], m.z[k]);
      EXPECT_FLOAT_EQ(e[3 * k], m.d[k]);
      EXPECT_FLOAT_EQ(e[3 * k + 1], m.ut[k]);
      EXPECT_FLOAT_EQ(e[3 * k + 2], m.ub[k]);
    }
  }
  // Fewer than two points span no length of pipe: energies and damping 0
  // at every level, whatever the arrays held.
  for (int n : {1, 0}) {
    SCOPED_TRACE(n);
    std::vector<float> z = {-1.0f, -1.0f}, e(6, -1.0f);
    MODAL_ENERGY_SUMS(modes[0].s, modes[0].c, t, 2.0e5f, 5.0e4f, ks, n, 2, a, z, e);
    EXPECT_EQ(z, (std::vector<float>{0.0f, 0.0f}));
    EXPECT_EQ(e, std::vector<float>(6, 0.0f));
  }
  // A mode without slope and curvature at the points stores and dissipates
  // nothing: damping 0, not 0/0.
  const std::vector<float> zeros(5, 0.0f);
  std::vector<float> z(3, -1.0f), e(9, -1.0f);
  MODAL_ENERGY_SUMS(zeros, zeros, t, 2.0e5f, 5.0e4f, ks, 5, 3, a, z, e);
  EXPECT_EQ(z, std::vector<float>(3, 0.0f));
  EXPECT_EQ(e, std::vector<float>(9, 0.0f));
}

// The moment-curvature backbone of the law: EI k up to KS, EIS beyond.
double backbone(double k, double ei, double eis, double ks) { return k <= ks ? ei * k : ei * ks + eis * (k - ks); }

// The area of the hysteresis loop of one bending cycle between the
// curvatures -K and K, integrated numerically: the ascending branch from
// (-K, -Mmax) and the descending branch from (K, Mmax) are the backbone
// doubled (Masing rule), and the area between them is summed by the
// trapezoid rule on a grid that holds the corners of the loop (exact for
// the piecewise linear branches up to rounding).
double masing_loop_area(double ei, double eis, double ks, double k) {
  if (k <= ks) return 0.0;
  const int n = 4000;
  std::vector<double> g;
  for (int i = 0; i <= n; ++i) g.push_back(-k + 2.0 * k * i / n);
  for (double corner : {k - 2.0 * ks, -k + 2.0 * ks})
    if (corner > -k && corner < k) g.push_back(corner);
  std::sort(g.begin(), g.end());
  const double mmax = backbone(k, ei, eis, ks);
  auto height = [&](double x) {
    const double up = -mmax + 2.0 * backbone((k + x) / 2.0, ei, eis, ks);
    const double down = mmax - 2.0 * backbone((k - x) / 2.0, ei, eis, ks);
    return up - down;
  };
  double area = 0.0;
  for (std::size_t i = 1; i < g.size(); ++i) area += 0.5 * (height(g[i - 1]) + height(g[i])) * (g[i] - g[i - 1]);
  return area;
}

// One point of the bilinear law (stick stiffness EI up to the slip
// curvature KS, slip stiffness EIS beyond), by hand (the energies also in
// exact fractions, oracle/modal_damping_oracle.py, section "energy"):
// - the bending energy is the secant energy 0.5 M K under the backbone
//   moment M = EI K (K <= KS), EI KS + EIS (K - KS) beyond, so it runs on
//   without a jump at KS: EI 2, EIS 1, KS 0.5 gives 0.25 there from both
//   sides (the product form ((EI - EIS) KS + 0.5 EIS K) K jumped to 0.375);
// - the dissipation is the area of the stick/slip loop, 4 (EI - EIS) KS
//   (K - KS): 0 without slip (K <= KS) and without hysteresis (EIS = EI),
//   4 EI KS (K - KS) without slip stiffness, 5 for EI 2, EIS 1, KS 0.5,
//   K 3 (the old formula gave 30); also against the loop integrated.
TEST(BilinearLaw, EnergyAndDissipationOfOnePoint) {
  struct Case {
    const char* what;
    float ei, eis, ks, k;
    double energy, area;
  };
  const Case cases[] = {
      {"stick only", 2.0e5f, 5.0e4f, 0.002f, 0.001f, 0.1, 0.0},
      {"at the slip curvature", 2.0e5f, 5.0e4f, 0.002f, 0.002f, 0.4, 0.0},
      {"just beyond it", 2.0e5f, 5.0e4f, 0.002f, 0.0021f, 0.42525, 0.12},
      {"bilinear", 2.0e5f, 5.0e4f, 0.002f, 0.005f, 1.375, 3.6},
      {"no slip stiffness: 4 EI KS (K - KS)", 2.0e5f, 0.0f, 0.002f, 0.005f, 1.0, 4.8},
      {"no hysteresis: slip stiffness EI", 2.0e5f, 2.0e5f, 0.002f, 0.005f, 2.5, 0.0},
      {"no slip curvature", 2.0e5f, 5.0e4f, 0.0f, 0.005f, 0.625, 0.0},
      {"riser pipe", 1.07e7f, 7.70e6f, 1.0e-4f, 3.5e-4f, 0.524125, 0.3},
      {"far beyond the slip curvature", 1.07e7f, 7.70e6f, 1.0e-4f, 0.1f, 38515.0, 119.88},
      {"unit law at KS", 2.0f, 1.0f, 0.5f, 0.5f, 0.25, 0.0},
      {"unit law at 3", 2.0f, 1.0f, 0.5f, 3.0f, 5.25, 5.0},
      {"unit law without slip stiffness", 2.0f, 0.0f, 0.5f, 3.0f, 1.5, 10.0},
      {"unit law without hysteresis: 0.5 EI K^2", 2.0f, 2.0f, 0.5f, 3.0f, 9.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(BILINEAR_STRAIN_ENERGY(c.ei, c.eis, c.ks, c.k), c.energy, 1e-6 * c.energy);
    const float d = HYSTERESIS_DISSIPATION(c.ei, c.eis, c.ks, c.k);
    const double loop = masing_loop_area(c.ei, c.eis, c.ks, c.k);
    if (c.area == 0.0) {
      EXPECT_EQ(d, 0.0f);
      EXPECT_NEAR(loop, 0.0, 1e-12);
      continue;
    }
    // Against the hand value 5e-6: K - KS of the single-precision inputs
    // keeps fewer digits just beyond KS. Against the loop of those same
    // inputs 2e-6, a few roundings of single precision.
    EXPECT_NEAR(d, c.area, 5e-6 * c.area);
    EXPECT_NEAR(d, loop, 2e-6 * loop);
  }
  // Continuity: the next single-precision curvature above KS changes the
  // energy by about EI KS dK, nothing like the old jump of 0.125.
  const float ks = 0.5f, above = std::nextafter(ks, 1.0f);
  EXPECT_NEAR(BILINEAR_STRAIN_ENERGY(2.0f, 1.0f, ks, above) - BILINEAR_STRAIN_ENERGY(2.0f, 1.0f, ks, ks), 0.0, 1e-6);
}

// Lines of case A (oracle/modal_damping_layout.f90).
const std::vector<std::string> kSlipTable = {
    "     Slip curvature",
    "     ---------------",
    "",
    "          Effective         Slip     ",
    "          tension           curvature",
    "  ",
    "       0.300000E+04    0.300000E-02",
    "       0.250000E+04    0.250000E-02",
    "       0.200000E+04    0.200000E-02",
    "       0.150000E+04    0.150000E-02",
    "       0.100000E+04    0.100000E-02",
};
const std::vector<std::string> kMode1 = {
    "",
    "  ----------------------------------------------",
    "  Eigen vector number ..............:    1",
    "  Eigen period .....................: 0.400000E+01",
    "  -----------------------------------------------",
    "",
    "     A/D - amplitude    Modal damping",
    "  ",
    "       0.500000E+00    0.000000E+00",
    "       0.100000E+01    0.343178E-01",
    "       0.150000E+01    0.700612E-01",
    "  ",
    "     A/D - amplitude    Hysteresis       Tension         Bending       ",
    "                        dissipation      pot. energy     pot. energy   ",
    "  ",
    "       0.500000E+00    0.000000E+00    0.184850E+00    0.306266E+00",
    "       0.100000E+01    0.795000E+00    0.739400E+00    0.110408E+01",
    "       0.150000E+01    0.325500E+01    0.166365E+01    0.203347E+01",
};
const std::vector<std::string> kModesMode2 = {
    "     Level  Length-coord    Mode shape         Slope     Curvature",
    "                          (normalized)",
    "",
    "",
    "       1      0.000000E+00  0.000000E+00  -.626667E-01  0.000000E+00",
    "       2      0.250000E+02  -.100000E+01  0.000000E+00  0.158000E-01",
    "       3      0.500000E+02  0.000000E+00  0.626667E-01  0.000000E+00",
    "       4      0.750000E+02  0.100000E+01  0.000000E+00  -.158000E-01",
    "       5      0.100000E+03  0.000000E+00  -.626667E-01  0.000000E+00",
};
const std::vector<std::string> kDampingPlot = {
    "   modal damping",
    "           2           2           6",
    "           4",
    "   0.00000000      0.500000000       1.00000000       1.50000000    ",
    "   0.00000000       0.00000000       3.43177843       7.00611639    ",
    "           4",
    "   0.00000000      0.500000000       1.00000000       1.50000000    ",
    "   0.00000000       12.9022655       13.0745096       10.7965164    ",
    " Modal damping ",
    " A/D ratio",
    " Modal damping ratio (% of critical)",
    " *.",
    "mode    1",
    "mode    2",
    "  Mode no :           2",
    " 1  1  3",
    "           5",
    "   0.00000000       25.0000000       50.0000000       75.0000000       100.000000    ",
    "   0.00000000      -1.00000000       0.00000000       1.00000000       0.00000000    ",
    "  Mode no :           2",
    " length coordinate*.",
    " Dispalcement*.",
};

TEST_F(ModalDamping, TinyModeSetAgainstHandComputation) {
  int istat = 9;
  const std::vector<std::string> listing = run(kCaseA, Input(), istat);
  EXPECT_EQ(istat, 0);
  EXPECT_TRUE(listing.empty());  // the main listing receives error lines only
  const std::vector<std::string> lis = lines_of(file("modal_damping.lis"));
  EXPECT_TRUE(has_block(lis, kSlipTable));
  EXPECT_TRUE(has_block(lis, kMode1));
  EXPECT_TRUE(has_block(lis, {"  Eigen vector number ..............:    2"}));
  for (const char* v : {"0.129023E+00", "0.130745E+00", "0.107965E+00"})
    EXPECT_GE(axt::find_line(lis, "    " + std::string(v)), 0) << v;
  EXPECT_TRUE(has_block(lines_of(file("modal_damping.plo")), kDampingPlot));
  const std::vector<std::string> modes = lines_of(file("modes.lis"));
  EXPECT_TRUE(has_block(modes, kModesMode2, axt::find_line(modes, "Eigen vector number ..............:    2")));
  EXPECT_FALSE(fs::exists(file("temp_modes.dat")));

  // The whole files.
  EXPECT_EQ(mask_run_date(read_file(file("modal_damping.lis"))), golden("modal_damping_case_a.lis"));
  EXPECT_EQ(read_file(file("modal_damping.plo")), golden("modal_damping_case_a.plo"));
  EXPECT_EQ(read_file(file("modes.lis")), golden("modes_case_a.lis"));
  for (const char* name : {"mode_displacement", "mode_curvature", "mode_slope"})
    EXPECT_EQ(read_file(file(std::string(name) + ".plo")), golden(std::string(name) + "_case_a.plo")) << name;
}

// Displacements only: the natural cubic spline through the nodes gives
// shape, slope and curvature at 14 equidistant points (scipy, offline);
// the last point is the last node, where the spline still has its slope.
TEST_F(ModalDamping, SplineThroughTheDisplacements) {
  const std::array<std::array<double, 4>, 14> expected = {{
      {0.0, 0.0, 0.8304322423897089, 1.1736310784375431e-15},
      {0.2846153974533081, 0.23499937845449748, 0.8161558790930219, -0.10032038620840418},
      {0.5692307949066162, 0.461872211281246, 0.7733267892029604, -0.20064077241680955},
      {0.8538461923599243, 0.6724657393672193, 0.7004845078324872, -0.35520697049636907},
      {1.1384615898132324, 0.8522219496631681, 0.5443072074524173, -0.742255090780137},
      {1.4230769872665405, 0.9718511001397606, 0.27797005248422724, -1.1293032110639047},
      {1.7076923847198486, 1.0, -0.09852695707208328, -1.5163513313476726},
      {1.9923077821731567, 0.9059471080668162, -0.5646552338566164, -1.4586139400668237},
      {2.276923179626465, 0.6994493462345525, -0.8397154710910009, -0.47424169385585496},
      {2.5615386962890625, 0.4545350980774118, -0.8346081494157196, 0.5101309646529624},
      {2.846153974533081, 0.24089375267331584, -0.6718286011114036, 0.4992306107597703},
      {3.1307692527770996, 0.06765467051659836, -0.5534213785077554, 0.3328204536397337},
      {3.4153847694396973, -0.07862412070337146, -0.48237698940016727, 0.16641015712003646},
      {3.700000047683716, -0.211422582651312, -0.4586955528144922, -2.3472621568750866e-16},
  }};
  Input in;
  in.levels = 14;
  in.plot = {};
  // Two values per node line (NV = 2) count as one: the same mode.
  const std::string two_values = "1 5 0 2" + std::string(kCaseB).substr(5);
  for (const char* text : {kCaseB, two_values.c_str()}) {
    SCOPED_TRACE(text);
    int istat = 9;
    run(text, in, istat);
    ASSERT_EQ(istat, 0);
    const std::vector<std::string> modes = lines_of(file("modes.lis"));
    const int first = axt::find_line(modes, "(normalized)") + 3;
    ASSERT_EQ(static_cast<int>(modes.size()) - first, 14);
    for (std::size_t j = 0; j < 14; ++j) {
      SCOPED_TRACE(j + 1);
      const std::vector<double> v = axt::numbers(modes[static_cast<std::size_t>(first) + j]);
      ASSERT_EQ(v.size(), 5u);
      EXPECT_EQ(v[0], static_cast<double>(j + 1));
      // Six printed digits and single precision: 6e-6 of the larger of the
      // value and 1.
      for (std::size_t q = 0; q < 4; ++q)
        EXPECT_NEAR(v[q + 1], expected[j][q], 6e-6 * std::max(1.0, std::fabs(expected[j][q]))) << "column " << q;
    }
    EXPECT_FALSE(fs::exists(file("modal_damping.plo")));  // no plot list
  }
}

// Which points are evaluated: the nodes themselves (node flag 1, at most
// one level), or equidistant points (as many as the levels when above 1,
// else as many as the nodes), with tensions and given slopes and
// curvatures interpolated linearly.
TEST_F(ModalDamping, EvaluationPoints) {
  const char* const uneven =
      "1 3 1 3\n"
      "0 1000\n10 2000\n40 4000\n"
      "3.0\n"
      "0 0.1 0\n1 0.05 -0.02\n-0.5 -0.1 0.01\n";
  struct Case {
    const char* what;
    const char* text;
    int levels;
    std::vector<double> x, t;
  };
  std::string flag0 = uneven;
  flag0[4] = '0';
  const Case cases[] = {
      {"nodes", uneven, 1, {0, 10, 40}, {1000, 2000, 4000}},
      {"three equidistant points", flag0.c_str(), 0, {0, 20, 40}, {1000, 8000.0 / 3.0, 4000}},
      {"five levels", uneven, 5, {0, 10, 20, 30, 40}, {1000, 2000, 2666.6667, 3333.3333, 4000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Input in;
    in.levels = c.levels;
    in.tensions = {0.0f, 8000.0f};
    in.slips = {0.0f, 8.0e-3f};
    int istat = 9;
    run(c.text, in, istat);
    ASSERT_EQ(istat, 0);
    const std::vector<std::string> lis = lines_of(file("modal_damping.lis"));
    const int first = axt::find_line(lis, "          tension           curvature") + 2;
    const std::vector<std::string> modes = lines_of(file("modes.lis"));
    const int mfirst = axt::find_line(modes, "(normalized)") + 3;
    for (std::size_t j = 0; j < c.x.size(); ++j) {
      SCOPED_TRACE(j);
      const std::vector<double> tk = axt::numbers(lis[static_cast<std::size_t>(first) + j]);
      ASSERT_EQ(tk.size(), 2u);
      EXPECT_TRUE(axt::close_rel(tk[0], c.t[j], 5e-6));
      EXPECT_TRUE(axt::close_rel(tk[1], c.t[j] * 1e-6, 5e-6));  // slip curvature from the table
      const std::vector<double> v = axt::numbers(modes[static_cast<std::size_t>(mfirst) + j]);
      ASSERT_EQ(v.size(), 5u);
      EXPECT_TRUE(axt::close_rel(v[1], c.x[j], 5e-6));
    }
    EXPECT_EQ(lis[static_cast<std::size_t>(first) + c.x.size()], "");  // then the mode block
  }
  // Resampled given values: at 20, a third of the way from the second node
  // to the third, shape 1 - 1.5 / 3, slope 0.05 - 0.15 / 3 and curvature
  // -0.02 + 0.03 / 3, over the largest shape value 1 (at 10).
  Input in;
  in.levels = 5;
  int istat = 9;
  run(uneven, in, istat);
  ASSERT_EQ(istat, 0);
  const std::vector<std::string> modes = lines_of(file("modes.lis"));
  const int mfirst = axt::find_line(modes, "(normalized)") + 3;
  const std::vector<double> at20 = axt::numbers(modes[static_cast<std::size_t>(mfirst) + 2]);
  EXPECT_NEAR(at20[2], 0.5, 1e-6);
  EXPECT_NEAR(at20[3], 0.0, 1e-7);
  EXPECT_NEAR(at20[4], -0.01, 1e-8);
}

// One pair in the table: the same slip curvature at every point.
TEST_F(ModalDamping, OneSlipCurvatureForEveryTension) {
  Input in;
  in.tensions = {2000.0f};
  in.slips = {0.0025f};
  int istat = 9;
  run(kCaseA, in, istat);
  ASSERT_EQ(istat, 0);
  const std::vector<std::string> lis = lines_of(file("modal_damping.lis"));
  const int first = axt::find_line(lis, "          tension           curvature") + 2;
  for (int j = 0; j < 5; ++j)
    EXPECT_EQ(axt::numbers(lis[static_cast<std::size_t>(first + j)])[1], 0.0025);
}

// The plot list keeps the file's mode numbers in their order: curves and
// legends in mode order, the shape, slope and curvature blocks in list
// order; a list without a valid mode writes no plot file; no mode at all
// leaves the mode files empty.
TEST_F(ModalDamping, PlotList) {
  std::string five = "5 3 1 1\n0 1000\n1 1000\n2 1000\n";
  for (int m = 1; m <= 5; ++m) five += std::to_string(m) + ".0\n0\n" + std::to_string(m) + "\n0\n";
  Input in;
  in.tensions = {1000.0f};
  in.slips = {0.001f};
  in.plot = {3, 7, 2};
  int istat = 9;
  run(five.c_str(), in, istat);
  ASSERT_EQ(istat, 0);
  const std::vector<std::string> plo = lines_of(file("modal_damping.plo"));
  ASSERT_GE(plo.size(), 2u);
  EXPECT_EQ(plo[1], "           2           2           6");
  EXPECT_TRUE(has_block(plo, {" *.", "mode    2", "mode    3", "  Mode no :           3"}));
  std::vector<std::string> order;
  for (const std::string& l : plo)
    if (l.rfind("  Mode no :", 0) == 0) order.push_back(l);
  ASSERT_EQ(order.size(), 12u);  // two lines per block, two modes, three groups
  for (std::size_t b = 0; b < 6; ++b)
    EXPECT_EQ(order[2 * b], b % 2 == 0 ? "  Mode no :           3" : "  Mode no :           2");
  EXPECT_EQ(axt::find_line(plo, " Dispalcement*.") < axt::find_line(plo, " Slope*."), true);
  EXPECT_EQ(axt::find_line(plo, " Slope*.") < axt::find_line(plo, " Curvature*."), true);
  // The damping curve of mode 2 is the listing's ratio in per cent.
  const std::vector<std::string> lis = lines_of(file("modal_damping.lis"));
  const int m2 = axt::find_line(lis, "Eigen vector number ..............:    2");
  const double z = axt::numbers(lis[static_cast<std::size_t>(m2 + 6)])[1];
  EXPECT_NEAR(axt::numbers(plo[4])[1], 100.0 * z, 1e-5 * 100.0 * z + 1e-12);

  in.plot = {0, 6, -1};
  fs::remove(file("modal_damping.plo"));
  run(five.c_str(), in, istat);
  ASSERT_EQ(istat, 0);
  EXPECT_FALSE(fs::exists(file("modal_damping.plo")));

  fs::remove(file("modal_damping.lis"));
  run("0 3 1 1\n0 1000\n1 1000\n2 1000\n", in, istat);
  ASSERT_EQ(istat, 0);
  for (const char* name : {"modes.lis", "mode_displacement.plo", "mode_curvature.plo", "mode_slope.plo"}) {
    EXPECT_TRUE(fs::exists(file(name))) << name;
    EXPECT_EQ(read_file(file(name)), "") << name;
  }
  EXPECT_TRUE(has_block(lines_of(file("modal_damping.lis")), {"       0.100000E+04    0.100000E-02"}));
}

// Only the eigenmode file takes the FOLDER prefix, and the caller's name
// is replaced by the prefixed one.
TEST_F(ModalDamping, FolderPrefixOfTheEigenmodeFile) {
  fs::create_directory(file("topics"));
  write_file(file("topics/modes.dat"), kCaseA);
  RUN_CONTROL.FOLDER = rt::fit("topics", RUN_NAME_LENGTH);
  int istat = 9;
  run(nullptr, Input(), istat);
  EXPECT_EQ(istat, 0);
  EXPECT_EQ(rt::trim(file_arg), "topics/modes.dat");
  EXPECT_TRUE(fs::exists(file("modal_damping.lis")));
  EXPECT_FALSE(fs::exists(file("topics/modal_damping.lis")));
}

std::vector<std::string> read_error_lines(int line) {
  return {"",
          "     ** Error in routine MODAL_DAMPING **",
          "",
          "     Read error from eignemode file",
          "     File name....:modes.dat",
          rt::format("(5X,A,I6)", "Line number..:", line)};
}

std::vector<std::string> with(std::vector<std::string> a, std::initializer_list<std::string> b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(ModalDamping, FilesThatCannotBeRead) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> lines;
    std::vector<std::string> after = {};  // lines after the read-error lines
  };
  const std::string nodes = "0 1000\n10 1000\n20 1000\n";
  const Case cases[] = {
      {"end of file in a mode", "1 3 1 3\n" + nodes + "2.0\n0 0 0\n1 0 0\n",
       with({"", "     ** Error in routine RECOLINE **", "     End of file detected",
             "     File unit.....:   121", "     Line number...:     8", "     File name.....: modes.dat"},
            {})},
      {"a value that is not a number", "1 3 1 1\n0 1000\n10 abc\n20 1000\n", {},
       {"     Value not accepted: abc (value 2 of the line) is not a number"}},
      {"a mode line of three values with two", "1 3 1 3\n" + nodes + "2.0\n0 0 0\n1 0\n0 0 0\n", {},
       {"     Value not accepted: 3 values expected, 2 found"}},
      {"a header of two values", "1 3\n" + nodes, {}, {"     Value not accepted: 3 values expected, 2 found"}},
      {"a period that is not finite", "1 3 1 1\n" + nodes + "nan\n0\n1\n0\n", {},
       {"     Value not accepted: nan is not a finite number"}},
      {"a node tension beyond single precision", "1 3 1 1\n0 1000\n10 1.0E39\n20 1000\n", {},
       {"     Value not accepted: 1.0E39 is beyond single precision"}},
      // A mode count beyond the modes the file holds ends at the end of
      // the file.
      {"more modes than the file holds", "1000 3 1 1\n" + nodes + "2.0\n0\n1\n0\n",
       {"", "     ** Error in routine RECOLINE **", "     End of file detected", "     File unit.....:   121",
        "     Line number...:     9", "     File name.....: modes.dat"}},
  };
  const int line_of[] = {8, 3, 7, 1, 5, 3, 9};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    int istat = 9;
    const std::vector<std::string> listing = run(c.text.c_str(), Input(), istat);
    EXPECT_EQ(istat, -1);
    std::vector<std::string> expected = c.lines;
    const std::vector<std::string> tail = read_error_lines(line_of[i]);
    expected.insert(expected.end(), tail.begin(), tail.end());
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(listing, expected);
    EXPECT_FALSE(fs::exists(file("temp_modes.dat")));
  }

  // No such file.
  int istat = 9;
  fs::remove(file("missing.dat"));
  const std::vector<std::string> listing = run(nullptr, Input(), istat, "missing.dat");
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(listing, (std::vector<std::string>{"", "     ** Error in routine MODAL_DAMPING **", "",
                                               "     Open error of eignemode file :missing.dat",
                                               "     Reason........: No such file or directory"}));
  EXPECT_FALSE(fs::exists(file("modal_damping.lis")));
}

// Counts and values of the file that the assessment cannot use: the read
// error lines with the line, then a line naming the value.
TEST_F(ModalDamping, FileValuesThatCannotBeUsed) {
  struct Case {
    const char* what;
    const char* text;
    int line;
    const char* detail;
  };
  const Case cases[] = {
      {"one node", "1 1 1 1\n0 1000\n", 1, "     Number of nodes must lie from 2 to 1000000:        1"},
      {"no mode count", "-1 3 1 1\n", 1, "     Number of modes must not be negative:       -1"},
      {"more modes than the listings number", "1001 3 1 1\n", 1, "     Limit exceeded: at most 1000 modes"},
      {"more nodes than the arrays take", "1 1000001 1 1\n", 1, "     Limit exceeded: at most 1000000 nodes"},
      {"nodes not ascending", "1 3 1 1\n0 1000\n10 1000\n10 1000\n", 4,
       "     Length coordinates of the nodes must ascend"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int istat = 9;
    const std::vector<std::string> listing = run(c.text, Input(), istat);
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(listing, with(read_error_lines(c.line), {c.detail}));
  }
  // A mode that does not move.
  int istat = 9;
  const std::vector<std::string> listing = run("1 3 1 1\n0 1000\n10 1000\n20 1000\n2.0\n0\n0\n0\n", Input(), istat);
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(listing, (std::vector<std::string>{"", "     ** Error in routine MODAL_DAMPING **", "",
                                               "     Mode shape is zero at every evaluation point",
                                               "     File name....:modes.dat", "     Mode number..:     1"}));
  EXPECT_FALSE(fs::exists(file("temp_modes.dat")));
}

// Input values that would divide by zero or give no hysteresis to speak
// of are refused before the file is read.
TEST_F(ModalDamping, InputValuesThatCannotBeUsed) {
  struct Case {
    const char* what;
    void (*change)(Input&);
    const char* detail;
  };
  const Case cases[] = {
      {"empty table", [](Input& i) { i.tensions.clear(), i.slips.clear(); },
       "     Number of slip curvature table entries must lie from 1 to 50:      0"},
      {"tensions not ascending", [](Input& i) { i.tensions = {3000.0f, 1000.0f}; },
       "     Effective tensions of the slip curvature table must ascend, entry     2"},
      {"negative slip curvature", [](Input& i) { i.slips = {1.0e-3f, -1.0e-3f}; },
       "     Slip curvature of the table must not be negative, entry     2"},
      {"no amplitude level", [](Input& i) { i.na = 0; },
       "     Number of amplitude levels must be at least 1:      0"},
      {"too many amplitude levels", [](Input& i) { i.na = 1000001; },
       "     Number of amplitude levels must not exceed 1000000:  1000001"},
      {"zero amplitude", [](Input& i) { i.rmax = 0.0f; },
       "     Largest amplitude-to-diameter ratio must be above 0: 0.000000E+00"},
      {"zero diameter", [](Input& i) { i.dia = 0.0f; }, "     Diameter must be above 0: 0.000000E+00"},
      {"no stick stiffness", [](Input& i) { i.ei = 0.0f; },
       "     Stick bending stiffness must be above 0: 0.000000E+00"},
      {"slip stiffer than stick", [](Input& i) { i.eis = 3.0e5f; },
       "     Slip bending stiffness must lie from 0 to the stick stiffness: 0.300000E+06"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Input in;
    c.change(in);
    int istat = 9;
    const std::vector<std::string> listing = run(kCaseA, in, istat);
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(listing, (std::vector<std::string>{"", "     ** Error in routine MODAL_DAMPING **", "",
                                                 "     Modal damping input that cannot be used", c.detail}));
    EXPECT_FALSE(fs::exists(file("modal_damping.lis")));
  }
}

// The slip curvature table is extrapolated linearly beyond its tensions;
// where that gives a slip curvature below 0 (bending energy and dissipation
// of the law would turn negative) the assessment stops before its listing.
TEST_F(ModalDamping, TensionsBeyondTheTable) {
  // Table 2000 .. 3000 N, slip curvature 1e-6 per N: 1e-3 at 1000 N.
  Input in;
  in.tensions = {2000.0f, 3000.0f};
  in.slips = {2.0e-3f, 3.0e-3f};
  int istat = 9;
  run(kCaseA, in, istat);
  ASSERT_EQ(istat, 0);
  EXPECT_TRUE(has_block(lines_of(file("modal_damping.lis")),
                        {"       0.150000E+04    0.150000E-02", "       0.100000E+04    0.100000E-02"}));

  // Slip curvature 0.5e-3 at 2000 N and 3e-3 at 3000 N: 0.5e-3 - 500 *
  // 2.5e-6 = -0.75e-3 at 1500 N, the fourth node.
  fs::remove(file("modal_damping.lis"));
  in.slips = {0.5e-3f, 3.0e-3f};
  istat = 9;
  const std::vector<std::string> listing = run(kCaseA, in, istat);
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(listing, (std::vector<std::string>{"", "     ** Error in routine MODAL_DAMPING **", "",
                                               "     Slip curvature from the table is negative at an evaluation point",
                                               "     Evaluation point.:       4", "     Effective tension:0.150000E+04",
                                               "     Slip curvature...:-.750000E-03",
                                               "     The slip curvature table must cover this tension",
                                               "     The slip curvature comes from:", "     File name.....: modes.dat"}));
  EXPECT_FALSE(fs::exists(file("modal_damping.lis")));
  EXPECT_FALSE(fs::exists(file("temp_modes.dat")));
}

// Slip curvatures of the table far apart interpolate beyond single
// precision: at 2500 N, 500 N from the first entry of 1e38, the product
// 500 * 1e38 overflows.  The assessment stops before its listing instead of
// printing an infinite slip curvature.
TEST_F(ModalDamping, SlipCurvaturesBeyondSinglePrecision) {
  Input in;
  in.tensions = {2000.0f, 3000.0f};
  in.slips = {1.0e38f, 3.0e-3f};
  int istat = 9;
  const std::vector<std::string> listing = run(kCaseA, in, istat);
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(listing, (std::vector<std::string>{
                         "", "     ** Error in routine MODAL_DAMPING **", "",
                         "     Slip curvature from the table is beyond single precision at an evaluation point",
                         "     Evaluation point.:       2", "     Effective tension:0.250000E+04",
                         "     The slip curvature comes from:", "     File name.....: modes.dat"}));
  EXPECT_FALSE(fs::exists(file("modal_damping.lis")));
  EXPECT_FALSE(fs::exists(file("temp_modes.dat")));
}

// A compressive effective tension whose potential energy outweighs the
// bending energy leaves the mode without stiffness: the assessment stops
// with the mode, the amplitude level, both energies and the lowest tension,
// instead of printing a negative (or, at a sum of 0, no finite) damping
// ratio. Case A with its tensions turned into ten times the compression:
// at the first level (amplitude 0.25) every point sticks, so the bending
// energy is that of case A, 0.5 EI sum (C A)^2 = 0.306266, and the tension
// energy ten times case A's with the sign turned, -1.84850.
TEST_F(ModalDamping, CompressionBeyondTheBendingStiffness) {
  std::string text = kCaseA;
  const std::string nodes = "0    3000\n25   2500\n50   2000\n75   1500\n100  1000\n";
  const std::size_t at = text.find(nodes);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, nodes.size(), "0  -30000\n25  -25000\n50  -20000\n75  -15000\n100 -10000\n");
  Input in;
  in.tensions = {-30000.0f, 3000.0f};
  int istat = 9;
  const std::vector<std::string> listing = run(text.c_str(), in, istat);
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(listing, (std::vector<std::string>{
                         "", "     ** Error in routine MODAL_DAMPING **", "",
                         "     Potential energy of the mode is not positive", "     Mode number..:     1",
                         "     Amplitude level:     1", "     Tension pot. energy.....:-.184850E+01",
                         "     Bending pot. energy.....:0.306266E+00", "     Lowest effective tension:-.300000E+05",
                         "     The compressive effective tension exceeds what the bending stiffness carries",
                         "     The energies come from:", "     File name.....: modes.dat"}));
  EXPECT_FALSE(fs::exists(file("temp_modes.dat")));
}

// Amplitudes so large that the energy sums leave single precision: an
// error naming the mode and the level, not "Infinity" in the listing.
TEST_F(ModalDamping, EnergiesBeyondSinglePrecision) {
  Input in;
  in.rmax = 1.0e30f;
  int istat = 9;
  const std::vector<std::string> listing = run(kCaseA, in, istat);
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(listing, (std::vector<std::string>{"", "     ** Error in routine MODAL_DAMPING **", "",
                                               "     Energy sums beyond the single-precision range",
                                               "     Mode number..:     1", "     Amplitude level:     1",
                                               "     A/D - amplitude:0.333333E+30", "     The energies come from:",
                                               "     File name.....: modes.dat"}));
}

// Whole runs: the example, and a run whose eigenmode file is missing.
TEST(ModalDampingRun, ExampleAndMissingFile) {
  const std::string ex = std::string(TAVRIN_SOURCE_DIR) + "/examples/";
  {
    ScratchFolder dir;
    write_file(dir.file("modal_damping.inp"), read_file(ex + "modal_damping.inp"));
    write_file(dir.file("riser_modes.dat"), read_file(ex + "riser_modes.dat"));
    ASSERT_EQ(run_tavrin(dir, "-b modal_damping.inp").exit_status, 0);
    EXPECT_EQ(read_file(dir.file("Tavrin_Manager_status.txt")),
              "NORMAL  :   Read main input file\nNORMAL  :   Modal damping assessment\n");
    for (const char* name : {"modal_damping.lis", "modal_damping.plo", "modes.lis", "mode_displacement.plo",
                             "mode_curvature.plo", "mode_slope.plo"})
      EXPECT_FALSE(read_file(dir.file(name)).empty()) << name;
    EXPECT_FALSE(fs::exists(dir.file("temp_modes.dat")));
    const std::vector<std::string> lis = test_support::split_lines(read_file(dir.file("modal_damping.lis")));
    EXPECT_EQ(axt::find_line(lis, "Eigen vector number ..............:    2") > 0, true);
  }
  {
    ScratchFolder dir;
    write_file(dir.file("modal_damping.inp"), read_file(ex + "modal_damping.inp"));
    ASSERT_EQ(run_tavrin(dir, "-b modal_damping.inp").exit_status, 0);
    EXPECT_EQ(read_file(dir.file("Tavrin_Manager_status.txt")),
              "NORMAL  :   Read main input file\nERROR       Modal damping assessment\n"
              "ERROR       Tavrin program execution\n");
    const std::vector<std::string> log = test_support::split_lines(read_file(dir.file("tavrin.log")));
    EXPECT_TRUE(has_block(log, {"", "     ** Error in routine MODAL_DAMPING **", "",
                                "     Open error of eignemode file :riser_modes.dat",
                                "     Reason........: No such file or directory", "",
                                "     ** Error in program TAVRIN **"}));
  }
}

}  // namespace
