// cross_section_bending_test.cpp - CRS_BENDING, the cross-section bending
// analysis.
//
// Fixture: a cross section of every kind of layer (thick, thin and
// thin-beam cylinders, an orthotropic and a general cylinder, a contact
// layer, a tendon layer and a two-slot beam layer) whose helix friction
// comes from interface forces the test chooses (HELIX CONTACT FORCE MODEL
// -1, the layer method), so that every number of the tables has a closed
// form: E pi/4 (RO^4 - RI^4) per cylinder, N/2 EA R^2 cos^3 of the stick
// stiffness, N/2 (E (IR + IT cos^2) + GJ sin^2) of the slip stiffness of a
// beam layer, FRIC / (EA sin cos^2) of the slip curvature. The expected
// lines were written by gfortran with the listing's edit lists from those
// closed forms (oracle/crs_bending_layout.f90); the curve is checked
// against full stick, full slip and the slip-moment integral of the helix
// entries (1 + J with J by scipy quad, the layer_moment_curvature tests).
// The whole listing, result block and plot file of the fixture are golden
// files whose table lines are those gfortran lines.
#include "bending/cross_section_bending.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "crosssection/axsy_solution.h"
#include "crosssection/axsy_store.h"
#include "crosssection/axsy_test_support.h"
#include "crosssection/cross_section_model.h"
#include "frame/run_control.h"
#include "frame/scratch_folder.h"
#include "frame/tavrin_process.h"

namespace {

constexpr double Q = 1.5707963705062866;
// Values of the fixture (oracle/crs_bending_layout.f90).
constexpr double KS_TENDON = 0.37164430212740639e-2;
constexpr double KS_WIRE = 0.13273010790264517e-2;
constexpr double KS_STRIP = 0.13682285646118874e-2;
constexpr double FULL_STICK = 0.12136197611364421e+08;
constexpr double FULL_SLIP = 0.85593572463252284e+07;
constexpr double MOMENT_AT_KMAX = 0.96012695982454432e+05;  // full slip at K = 0.01
constexpr double KMAX = 0.01;

test_support::GoldenText golden(const std::string& name) { return test_support::golden_file("bending", name); }

void rename_layer(int L, const std::string& id) { CROSS_SECTION_MODEL.LAYER_ID(L) = rt::fit(id, ID_LENGTH); }

// A stored system of the right size for NL layers: CRS_BENDING reads only
// its presence and size when the friction comes from the interface forces.
void size_store() {
  const int nl = CROSS_SECTION_MODEL.NLAYER;
  AXSY_STORE_ALLOCATE(nl, nl + 2, nl - 1, AXSY_HELIX_ENTRY_ROOM());
  AXSY_SOLUTION.NDOF = nl + 2;
  AXSY_SOLUTION.SYSTEM_BUILT = true;
}

// Layers: 1 thick steel liner, 2 tendon layer of 100 round wires at +35
// degrees (friction 0.15, 0.15), 3 beam layer of 60 round wires and 40 flat
// strips at -35 degrees (friction 0.1, 0.2), 4 contact layer, 5 thin PE
// sheath, 6 thin-beam aluminium tape, 7 orthotropic, 8 general cylinder.
void build_fixture() {
  axt::reset();
  RUN_CONTROL.CONTACT_FORCE_MODEL = -1;
  CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const int wire = axt::round_wire("Round wire 5 mm", 0.005, 2.1e11, 8.1e10);
  const int strip =
      axt::component(3, "Flat strip 4 x 10", 0.004, 0.010, 4.0e-5, 3.3333333333333335e-10, 1.0e-10, 2.0e11, 7.7e10);
  cs.COMP_RECORD(HC_I_RADIAL, strip) = 5.333333333333334e-11;
  rename_layer(axt::cylinder(12, 0.100, 0.010, 2.1e11, 0.3), "Steel liner");
  axt::helix(1, 0.110, 35.0 * axt::DEG, {{100, wire}}, 0.15, 0.15);
  axt::helix(2, 0.115, -35.0 * axt::DEG, {{60, wire}, {40, strip}}, 0.1, 0.2);
  axt::next_layer(4);
  ++cs.NHELIX_LAYER;
  rename_layer(axt::cylinder(11, 0.121, 0.004, 1.0e9, 0.45), "PE sheath");
  rename_layer(axt::cylinder(13, 0.125, 0.002, 7.0e10, 0.3), "Aluminium tape");
  axt::ortho(0.127, 0.003, 0.0, 1.0e10, 1.0e10, 1.0e10, 4.0e9, 0.25, 0.25, 0.25);
  axt::general(0.130, 0.002, {1e8, 0, 0, 0, 1e8, 0, 0, 0, 1e8});
  size_store();
}

const std::vector<double> kForces = {3.0e6, 1.8e6, 9.0e5, 4.0e5, 2.0e5, 1.0e5, 5.0e4, 0.0};

// CRS_BENDING on the fixture with the interface forces F; listing, result
// block (RESULT_UNIT > 0) and plot file.
axt::Captured run(const std::vector<double>& f, int& istat, int itest = 0, bool plot = true, bool result = true) {
  const std::vector<double> x(static_cast<std::size_t>(AXSY_SOLUTION.NDOF), 0.0);
  axt::Captured c = axt::capture([&] {
    RUN_CONTROL.RESULT_UNIT = result ? axt::kResult : 0;
    CRS_BENDING(f, x, KMAX, itest, plot ? axt::kPlot : 0, istat, axt::kListing);
  });
  RUN_CONTROL.RESULT_UNIT = 0;
  return c;
}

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

// Lines written by gfortran with the listing's edit lists from the closed
// forms of the fixture (oracle/crs_bending_layout.f90).
const std::vector<std::string> kCylinderTable = {
    "     Bending stiffness - Cylinder layers",
    "     -----------------------------------",
    "",
    "     Layer      Layer type                         Bending       ",
    "     number                                        stiffness     ",
    "  ",
    "         1      Steel liner                        0.765457E+07",
    "         5      PE sheath                          0.233905E+05",
    "         6      Aluminium tape                     0.879867E+06",
    "         7      Ortho 7                            0.000000E+00",
    "         8      General 8                          0.000000E+00",
    "  ",
    "                Sum of all layers                  0.855783E+07",
};
const std::vector<std::string> kContactTable = {
    "     Contact force/friction coefficients of veduvil layers",
    "     -----------------------------------------------------",
    "",
    "     Layer   Inner fric.    Outer fric.  Inner cont.   Outer cont. ",
    "     number  coeff.         coeff.       force         force       ",
    "  ",
    "         2  0.150000E+00  0.150000E+00  0.300000E+07  0.180000E+07",
    "         3  0.100000E+00  0.200000E+00  0.180000E+07  0.900000E+06",
};
const std::vector<std::string> kHelixTable = {
    "     Bending stiffness - Veduvil components",
    "     --------------------------------------",
    "",
    "     Layer      Helix component                    Stick bending      Slip bending       Initial slip       "
    "Full slip            Avaliable   ",
    "     number                                        stiffness          stiffness          curvature          "
    "curvature            friction    ",
    "  ",
    "         2      Round wire 5 mm                    0.143423E+07       0.000000E+00       0.371644E-02       "
    "0.583778E-02       0.589789E+04",
    "         3      Round wire 5 mm                    0.939100E+06       0.372029E+03       0.132730E-02       "
    "0.208492E-02       0.210639E+04",
    "         3      Flat strip 4 x 10                  0.120504E+07       0.115868E+04       0.136823E-02       "
    "0.214921E-02       0.421278E+04",
    "  ",
    "                Sum of all components              0.357837E+07       0.153071E+04",
};
const std::vector<std::string> kLayerRows = {
    "         1      Steel liner                        0.765457E+07       0.765457E+07",
    "         2      Round wire 5 mm                    0.143423E+07       0.000000E+00",
    "         3      Multi-component helix layer        0.214414E+07       0.153071E+04",
    "         4                                         0.000000E+00       0.000000E+00",
    "         5      PE sheath                          0.233905E+05       0.233905E+05",
    "         6      Aluminium tape                     0.879867E+06       0.879867E+06",
    "         7      Ortho 7                            0.000000E+00       0.000000E+00",
    "         8      General 8                          0.000000E+00       0.000000E+00",
    "  ",
    "                Sum of all layers                  0.121362E+08       0.855936E+07",
};
const std::vector<std::string> kRelativeTable = {
    "     Bending stiffness - relative contributions (%)",
    "     ----------------------------------------------",
    "",
    "     Layer      Layer description                  Stick bending      Slip bending  ",
    "                                                   Stiffness          Stiffness     ",
    "  ",
    "         1      Steel liner                        0.630722E+02       0.894293E+02",
    "         2      Round wire 5 mm                    0.118178E+02       0.000000E+00",
    "         3      Multi-component helix layer        0.176673E+02       0.178834E-01",
    "         4                                         0.000000E+00       0.000000E+00",
    "         5      PE sheath                          0.192734E+00       0.273274E+00",
    "         6      Aluminium tape                     0.724994E+01       0.102796E+02",
    "         7      Ortho 7                            0.000000E+00       0.000000E+00",
    "         8      General 8                          0.000000E+00       0.000000E+00",
};
const std::vector<std::string> kProperties = {
    "     Cross-sectional bending stiffness properties ",
    "     --------------------------------------------",
    "",
    "     Helix bending stiffness, Axial, Stick..........: 0.357684E+07",
    "     Helix bending stiffness, bending,Stick and slip: 0.153071E+04",
    "     Cylinder layer bending stiffness ..............: 0.855783E+07",
    "     Full stick cross-sectional bending stiffness...: 0.121362E+08",
    "     Full slip cross-sectional bending stiffness....: 0.855936E+07",
};
const std::vector<std::string> kHeader = {
    "", "", "", "",
    "     -----------------------------------------------------",
    "     ---- CROSS SECTIONAL BENDING ANALYSIS  --------------",
    "     -----------------------------------------------------",
    "", "", "", "",
    "     Bending stiffness - Cylinder layers",
};

TEST(CrsBending, TablesOfTheListingAgainstClosedForms) {
  build_fixture();
  int istat = 7;
  const axt::Captured c = run(kForces, istat);
  EXPECT_EQ(istat, 0);
  EXPECT_TRUE(has_block(c.listing, kHeader));
  EXPECT_TRUE(has_block(c.listing, kCylinderTable));
  EXPECT_TRUE(has_block(c.listing, kContactTable));
  EXPECT_TRUE(has_block(c.listing, kHelixTable));
  EXPECT_TRUE(has_block(c.listing, kLayerRows));
  EXPECT_TRUE(has_block(c.listing, {"     Layer      Layer description                  Stick bending      Slip bending  ",
                                    "     number                                        stiffness          stiffness     "}));
  EXPECT_TRUE(has_block(c.listing, kRelativeTable));
  EXPECT_TRUE(has_block(c.listing, kProperties));
  // The tables come in this order and nothing follows the properties.
  const int cyl = axt::find_line(c.listing, kCylinderTable[0]), con = axt::find_line(c.listing, kContactTable[0]);
  const int hel = axt::find_line(c.listing, kHelixTable[0]), rel = axt::find_line(c.listing, kRelativeTable[0]);
  const int pro = axt::find_line(c.listing, kProperties[0]);
  EXPECT_TRUE(cyl < con && con < hel && hel < rel && rel < pro);
  EXPECT_EQ(c.listing.back(), kProperties.back());
  EXPECT_EQ(c.listing_text, golden("crs_bending_fixture.log"));
}

TEST(CrsBending, ResultBlockRepeatsTheTablesAndAddsTheCurve) {
  build_fixture();
  int istat = 7;
  const axt::Captured c = run(kForces, istat);
  ASSERT_EQ(istat, 0);
  EXPECT_TRUE(has_block(c.result, kHeader));
  EXPECT_TRUE(has_block(c.result, kCylinderTable));
  EXPECT_TRUE(has_block(c.result, kHelixTable));
  EXPECT_EQ(axt::find_line(c.result, kContactTable[0]), -1);
  // The all-layers header of the result block: " stiffness     " cut to 14.
  EXPECT_TRUE(has_block(c.result, {"     number                                        stiffness           stiffness    ",
                                   "  "}));
  EXPECT_TRUE(has_block(c.result, kLayerRows));
  EXPECT_TRUE(has_block(c.result, kRelativeTable));
  EXPECT_TRUE(has_block(c.result, kProperties));
  EXPECT_TRUE(has_block(c.result, {"", "", "     Cross-sectional bending performance",
                                   "     -----------------------------------", "", "       Curvature   bend stiffne",
                                   "  ", "     0.000000E+00  0.121362E+08"}));
  // 100 points per helix entry; the last at KMAX, fully slipped.
  const int first = axt::find_line(c.result, "       Curvature   bend stiffne") + 2;
  ASSERT_EQ(static_cast<int>(c.result.size()) - first, 300);
  EXPECT_EQ(c.result.back(), "     0.100000E-01  0.855936E+07");

  // The stiffness along the curve: full stick up to the first slip
  // curvature, then the tendon entry alone sticks between the full slip of
  // the beam entries and its own initial slip, and inside its slip range
  // the arc-cosine law of its stick stiffness.
  const double stick_tendon = 0.143423e7;
  int in_law = 0;
  for (std::size_t j = static_cast<std::size_t>(first); j < c.result.size(); ++j) {
    const std::vector<double> v = axt::numbers(c.result[j]);
    ASSERT_EQ(v.size(), 2u);
    const double k = v[0], s = v[1];
    SCOPED_TRACE(c.result[j]);
    if (k < KS_WIRE * 0.999) {
      EXPECT_TRUE(axt::close_rel(s, FULL_STICK, 1e-6));
    } else if (k > Q * KS_STRIP * 1.001 && k < KS_TENDON * 0.999) {
      EXPECT_TRUE(axt::close_rel(s, FULL_SLIP + stick_tendon, 2e-6));
    } else if (k > KS_TENDON * 1.001 && k < Q * KS_TENDON * 0.999) {
      const double t = std::acos(KS_TENDON / k) * 1.7835987864890663;
      const double law = (1.0 - (t - std::sin(2.0 * t) * 0.5) * 2.0 / 3.1415927410125732) * stick_tendon;
      EXPECT_NEAR(s, FULL_SLIP + law, 2e-3 * stick_tendon);
      ++in_law;
    } else if (k > Q * KS_TENDON * 1.001) {
      EXPECT_TRUE(axt::close_rel(s, FULL_SLIP, 1e-6));
    }
  }
  EXPECT_GT(in_law, 40);
  EXPECT_EQ(c.result_text, golden("crs_bending_fixture_result.txt"));
}

// The plot blocks: curve, moment, and the close-ups up to 1.2 times the
// full slip curvature of the second smallest slip curvature.
TEST(CrsBending, PlotsAndTheCloseUp) {
  build_fixture();
  int istat = 7;
  const axt::Captured c = run(kForces, istat);
  ASSERT_EQ(istat, 0);
  const std::vector<std::string> titles = {"  Cross sectional bend stiffness", "  Cross sectional bending performance",
                                           "  Close-up, Cross sectional bend stiffness",
                                           "  Close-up,Cross sectional bending performance"};
  // Each block: title, control, count, x, y, three texts.
  ASSERT_EQ(c.plot.size(), 4u * 8u);
  const double ke = 1.2000000476837158 * Q * KS_STRIP;
  for (std::size_t b = 0; b < 4; ++b) {
    SCOPED_TRACE(titles[b]);
    const std::size_t at = 8 * b;
    EXPECT_EQ(c.plot[at], titles[b]);
    EXPECT_EQ(c.plot[at + 1], " 1  1  3");
    const std::vector<double> x = axt::numbers(c.plot[at + 3]), y = axt::numbers(c.plot[at + 4]);
    const int n = static_cast<int>(axt::numbers(c.plot[at + 2])[0]);
    ASSERT_EQ(static_cast<int>(x.size()), n);
    ASSERT_EQ(static_cast<int>(y.size()), n);
    EXPECT_EQ(c.plot[at + 6], "  Curvature*.");
    if (b < 2) {
      EXPECT_EQ(n, 300);
      EXPECT_FLOAT_EQ(static_cast<float>(x.back()), static_cast<float>(KMAX));
    } else {
      // The curve points up to the full slip curvature of the strips, then
      // the point at 1.2 times it.
      EXPECT_GT(n, 4);
      EXPECT_LE(x[static_cast<std::size_t>(n - 2)], Q * KS_STRIP * (1 + 1e-7));
      EXPECT_FLOAT_EQ(static_cast<float>(x.back()), static_cast<float>(ke));
    }
    if (b % 2 == 0) {
      EXPECT_EQ(c.plot[at + 5], "  Cross sectional bend stiffness*.");
      EXPECT_EQ(c.plot[at + 7], "  Bend stiffness*.");
      EXPECT_FLOAT_EQ(static_cast<float>(y.front()), static_cast<float>(FULL_STICK));
    } else {
      EXPECT_EQ(c.plot[at + 5], "  Cross sectional bending performance*.");
      EXPECT_EQ(c.plot[at + 7], "  Bending moment*.");
      EXPECT_EQ(y.front(), 0.0);
    }
  }
  // The moment at KMAX: full slip times KMAX plus the slip moment of every
  // helix entry, S0 KS (1 + J).
  EXPECT_NEAR(axt::numbers(c.plot[12]).back(), MOMENT_AT_KMAX, 1e-5 * MOMENT_AT_KMAX);
  EXPECT_EQ(c.plot_text, golden("crs_bending_fixture.plo"));
}

TEST(CrsBending, PlotsLeftOutOrWithoutCloseUp) {
  struct Case {
    const char* what;
    std::vector<double> forces;
    bool plot;
    std::size_t lines;
  };
  // Without forces on the beam layer its entries have no friction: one
  // slip curvature only, so no close-up.
  const Case cases[] = {{"all plots", kForces, true, 32},
                        {"no plot unit", kForces, false, 0},
                        {"one slipping entry", {3.0e6, 0, 0, 4.0e5, 2.0e5, 1.0e5, 5.0e4, 0.0}, true, 16}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    build_fixture();
    int istat = 7;
    const axt::Captured c = run(k.forces, istat, 0, k.plot, false);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(c.plot.size(), k.lines);
    EXPECT_TRUE(c.result.empty());
    EXPECT_TRUE(has_block(c.listing, kCylinderTable));
  }
}

// Without contact forces no helix entry has friction, so none has a slip
// curvature above 1e-12: every entry slips at once and the curve is the
// straight line of the full-slip stiffness from 0 to KMAX in 300 equal
// steps (closed form: S = FULL_SLIP, M = K FULL_SLIP), not arrays left as
// they were allocated; no close-up.
TEST(CrsBending, NoFrictionGivesTheStraightFullSlipCurve) {
  build_fixture();
  int istat = 7;
  const axt::Captured c = run(std::vector<double>(kForces.size(), 0.0), istat);
  ASSERT_EQ(istat, 0);
  ASSERT_EQ(c.plot.size(), 16u);
  const std::vector<double> k = axt::numbers(c.plot[3]), s = axt::numbers(c.plot[4]), m = axt::numbers(c.plot[12]);
  ASSERT_EQ(k.size(), 300u);
  ASSERT_EQ(s.size(), 300u);
  ASSERT_EQ(m.size(), 300u);
  for (std::size_t j = 0; j < 300; ++j) {
    SCOPED_TRACE(j);
    const double kj = KMAX * static_cast<double>(j) / 299.0;
    EXPECT_NEAR(k[j], kj, 1e-7 * KMAX);  // single precision in the plot file
    EXPECT_TRUE(axt::close_rel(s[j], FULL_SLIP, 1e-7));
    EXPECT_NEAR(m[j], kj * FULL_SLIP, 1e-7 * KMAX * FULL_SLIP);
  }
  const int first = axt::find_line(c.result, "       Curvature   bend stiffne") + 2;
  ASSERT_EQ(static_cast<int>(c.result.size()) - first, 300);
  EXPECT_EQ(c.result[static_cast<std::size_t>(first)], "     0.000000E+00  0.855936E+07");
  EXPECT_EQ(c.result.back(), "     0.100000E-01  0.855936E+07");
}

// A TEST PRINT flag of 0 or 1 gives the same listing with the contact-force
// table.
TEST(CrsBending, ContactForceTableWhateverTheTestPrintFlag) {
  build_fixture();
  int istat = 7;
  const axt::Captured c0 = run(kForces, istat, 0);
  const axt::Captured c1 = run(kForces, istat, 1);
  EXPECT_TRUE(has_block(c0.listing, kContactTable));
  EXPECT_EQ(c0.listing_text, c1.listing_text);
}

// Cylinders only: the stick stiffness of the cross section is the sum of
// E I over the isotropic cylinders; orthotropic and general ones add 0;
// no helix entry, no curve point, no close-up.
TEST(CrsBending, CrossSectionOfCylindersIsTheSumOfEI) {
  axt::reset();
  axt::cylinder(12, 0.20, 0.02, 2.0e11, 0.3);
  axt::cylinder(11, 0.22, 0.01, 5.0e9, 0.4);
  axt::cylinder(13, 0.23, 0.005, 7.0e10, 0.3);
  axt::ortho(0.235, 0.004, 0.5, 1.0e10, 1.0e10, 5.0e10, 4.0e9, 0.25, 0.25, 0.25);
  size_store();
  const double pi = 3.14159265358979323846;
  const double ei = 2.0e11 * pi / 4 * (std::pow(0.22, 4) - std::pow(0.20, 4)) +
                    5.0e9 * pi / 4 * (std::pow(0.23, 4) - std::pow(0.22, 4)) +
                    7.0e10 * pi / 4 * (std::pow(0.235, 4) - std::pow(0.23, 4));
  int istat = 7;
  const axt::Captured c = run({0.0, 0.0, 0.0, 0.0}, istat);
  ASSERT_EQ(istat, 0);
  for (const char* label : {"Cylinder layer bending stiffness ..............: ",
                            "Full stick cross-sectional bending stiffness...: ",
                            "Full slip cross-sectional bending stiffness....: "})
    EXPECT_TRUE(axt::close_rel(axt::value_after(c.listing, label), ei, 1e-6)) << label;
  EXPECT_EQ(axt::value_after(c.listing, "Helix bending stiffness, Axial, Stick..........: "), 0.0);
  EXPECT_TRUE(has_block(c.listing, {"         4      Ortho 4                            0.000000E+00", "  "}));
  // The helix table has no rows.
  EXPECT_TRUE(has_block(c.listing, {"     number                                        stiffness          stiffness  "
                                    "        curvature          curvature            friction    ",
                                    "  ", "  ",
                                    "                Sum of all components              0.000000E+00       0.000000E+00"}));
  // Two plots of no point; the performance table has no rows.
  ASSERT_EQ(c.plot.size(), 16u);
  EXPECT_EQ(c.plot[2], "           0");
  EXPECT_EQ(c.plot[3], "");
  EXPECT_EQ(c.plot[4], "");
  EXPECT_EQ(c.result.back(), "  ");
  EXPECT_EQ(c.result[c.result.size() - 2], "       Curvature   bend stiffne");
}

TEST(CrsBending, RefusesWhatItCannotRead) {
  // No system built in this run.
  build_fixture();
  AXSY_STORE_CLEAR();
  int istat = 7;
  axt::Captured c = run(kForces, istat);
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(c.listing, (std::vector<std::string>{"", "     ** Error in routine CRS_BENDING **",
                                                 "     No axi-symmetrical system has been built in this run"}));
  EXPECT_TRUE(c.plot.empty());
  EXPECT_TRUE(c.result.empty());

  // Interface forces shorter than the layers.
  build_fixture();
  istat = 7;
  c = run({3.0e6, 1.8e6}, istat);
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(c.listing,
            (std::vector<std::string>{
                "", "     ** Error in routine CRS_BENDING **",
                "     The contact forces or the solution do not cover the stored axi-symmetrical system"}));
  EXPECT_TRUE(c.plot.empty());
}

// A helix layer laid at angle 0 never slips while friction holds it: its
// slip curvatures print as "no slip" in their fields (in the listing and in
// the result block) and it keeps its stick stiffness along the whole curve.
TEST(CrsBending, StraightHelixLayerNeverSlips) {
  axt::reset();
  RUN_CONTROL.CONTACT_FORCE_MODEL = -1;
  const int wire = axt::round_wire("Round wire 5 mm", 0.005, 2.1e11, 8.1e10);
  axt::cylinder(12, 0.100, 0.010, 2.1e11, 0.3);
  axt::helix(1, 0.110, 0.0, {{100, wire}}, 0.15, 0.15);
  axt::cylinder(12, 0.115, 0.005, 1.0e9, 0.45);
  size_store();
  int istat = 7;
  const axt::Captured c = run({1.0e6, 5.0e5, 0.0}, istat);
  ASSERT_EQ(istat, 0);
  const int row = axt::find_line(c.listing, "         2      Round wire 5 mm");
  ASSERT_GE(row, 0);
  // Stick + slip, slip, the two slip curvatures (5X,A12,2X each), friction.
  const std::string cells = "0.000000E+00            no slip            no slip       0.";
  EXPECT_NE(c.listing[static_cast<std::size_t>(row)].find(cells), std::string::npos)
      << c.listing[static_cast<std::size_t>(row)];
  const int result_row = axt::find_line(c.result, "         2      Round wire 5 mm");
  ASSERT_GE(result_row, 0);
  EXPECT_NE(c.result[static_cast<std::size_t>(result_row)].find(cells), std::string::npos)
      << c.result[static_cast<std::size_t>(result_row)];
  const double full_stick = axt::value_after(c.listing, "Full stick cross-sectional bending stiffness...: ");
  const int first = axt::find_line(c.result, "       Curvature   bend stiffne") + 2;
  ASSERT_EQ(static_cast<int>(c.result.size()) - first, 100);
  for (std::size_t j = static_cast<std::size_t>(first); j < c.result.size(); ++j)
    EXPECT_TRUE(axt::close_rel(axt::numbers(c.result[j])[1], full_stick, 1e-6)) << c.result[j];
}

// ---- whole runs of the examples --------------------------------------------

struct ExampleRun {
  ScratchFolder dir;
  TavrinRun run;
  std::vector<std::string> listing, status;
};

void run_example(ExampleRun& r, const std::string& input, const std::string& csd) {
  const std::string ex = std::string(TAVRIN_SOURCE_DIR) + "/examples/";
  write_file(r.dir.file(input), read_file(ex + input));
  write_file(r.dir.file(csd), read_file(ex + csd));
  r.run = run_tavrin(r.dir, "-b " + input);
  r.listing = test_support::split_lines(read_file(r.dir.file("tavrin.log")));
  r.status = test_support::split_lines(read_file(r.dir.file("Tavrin_Manager_status.txt")));
}

// The tendon pipe with the standard solver: the cylinder stiffness by its
// closed form, the tendon entries' stick stiffness, friction and slip
// curvature from the interface forces of the contact-force table.
TEST(CrsBendingRun, TendonPipeExample) {
  ExampleRun r;
  run_example(r, "tendon_pipe_bending_solver2.inp", "tendon_pipe.csd");
  ASSERT_EQ(r.run.exit_status, 0);
  ASSERT_GE(r.status.size(), 4u);
  EXPECT_EQ(r.status[3], "NORMAL  :   Cross section bending analysis");
  const double pi4 = 0.7853981852531433;
  const double ei = 2.1e11 * pi4 * (std::pow(0.11, 4) - std::pow(0.1, 4)) +
                    1.0e9 * pi4 * (std::pow(0.128, 4) - std::pow(0.12, 4));
  EXPECT_TRUE(
      axt::close_rel(axt::value_after(r.listing, "Cylinder layer bending stiffness ..............: "), ei, 5e-6));
  const double ea = 0.7853981852531433 * 0.005 * 0.005 * 2.1e11;
  const double c = std::cos(35.0 * axt::DEG), s = std::sin(35.0 * axt::DEG);
  const int contact = axt::find_line(r.listing, "Contact force/friction coefficients of veduvil layers");
  const int helix = axt::find_line(r.listing, "Bending stiffness - Veduvil components");
  ASSERT_GT(contact, 0);
  ASSERT_GT(helix, contact);
  for (int layer : {2, 3}) {
    SCOPED_TRACE(layer);
    const std::vector<double> forces = axt::numbers(r.listing[static_cast<std::size_t>(contact + 4 + layer)]);
    const std::vector<double> row = axt::numbers(r.listing[static_cast<std::size_t>(helix + 4 + layer)]);
    ASSERT_EQ(forces.size(), 5u);
    ASSERT_EQ(row.size(), 7u);  // the layer, the "5" of the identifier, five values
    const double radius = (layer == 2 ? 0.110 : 0.115) + 0.0025;
    const double fric = 0.15 * c * (forces[3] + forces[4]) / 100.0;
    // Six printed digits: a relative rounding of up to 5e-6.
    EXPECT_TRUE(axt::close_rel(row[2], ea * 50.0 * radius * radius * c * c * c, 5e-6));  // stick
    EXPECT_EQ(row[3], 0.0);                                                                // tendons do not slip-bend
    EXPECT_TRUE(axt::close_rel(row[6], fric, 2e-5));
    EXPECT_TRUE(axt::close_rel(row[4], fric / (ea * s * c * c), 2e-5));
  }
}

// The close-ups of the tendon pipe end at 1.2 times the full slip curvature
// of its second tendon layer, where both tendon layers have slipped: the
// end point has the full-slip stiffness of the two cylinders, E pi/4 (RO^4 -
// RI^4) by hand (7.7025e6), and the moment KE times it plus each tendon
// layer's slip moment S0 KS (1 + J) (J by scipy quad, the
// layer_moment_curvature tests), whatever curvature range KMAX the curve
// covers: with KMAX 0.001 the curve ends at KMAX below KE, with 0.0005 its
// last point 1.01 KMAX runs back below the one before; a line through the
// last points gave 9.1368e6 (18.6 % high) and 27869 at 0.001.
TEST(CrsBendingRun, TendonPipeCloseUpEndsAtFullSlip) {
  const double pi4 = 0.7853981852531433;
  const double full_slip = 2.1e11 * pi4 * (std::pow(0.11, 4) - std::pow(0.1, 4)) +
                           1.0e9 * pi4 * (std::pow(0.128, 4) - std::pow(0.12, 4));
  const double ea = pi4 * 0.005 * 0.005 * 2.1e11;
  const double c = std::cos(35.0 * axt::DEG), s = std::sin(35.0 * axt::DEG);
  for (const char* kmax : {"0.001", "0.0005", "0.02"}) {
    SCOPED_TRACE(kmax);
    ExampleRun r;
    const std::string ex = std::string(TAVRIN_SOURCE_DIR) + "/examples/";
    std::string input = read_file(ex + "tendon_pipe_bending_solver2.inp");
    const std::size_t at = input.find("\n0.02\n");
    ASSERT_NE(at, std::string::npos);
    input.replace(at + 1, 4, kmax);
    write_file(r.dir.file("bend.inp"), input);
    write_file(r.dir.file("tendon_pipe.csd"), read_file(ex + "tendon_pipe.csd"));
    ASSERT_EQ(run_tavrin(r.dir, "-b bend.inp").exit_status, 0);
    r.listing = test_support::split_lines(read_file(r.dir.file("tavrin.log")));

    // Slip curvature and stick stiffness of the two tendon layers from the
    // interface forces of the contact-force table.
    const int contact = axt::find_line(r.listing, "Contact force/friction coefficients of veduvil layers");
    ASSERT_GT(contact, 0);
    double ks_max = 0.0, slip_moments = 0.0;
    for (int layer : {2, 3}) {
      const std::vector<double> forces = axt::numbers(r.listing[static_cast<std::size_t>(contact + 4 + layer)]);
      ASSERT_EQ(forces.size(), 5u);
      const double radius = (layer == 2 ? 0.110 : 0.115) + 0.0025;
      const double ks = 0.15 * c * (forces[3] + forces[4]) / 100.0 / (ea * s * c * c);
      ks_max = std::max(ks_max, ks);
      slip_moments += 1.2670111699853971 * ea * 50.0 * radius * radius * c * c * c * ks;
    }
    const double ke = 1.2000000476837158 * Q * ks_max;

    const std::vector<std::string> plot = test_support::split_lines(read_file(r.dir.file("tavrin.plo")));
    const int stiff = axt::find_line(plot, "Close-up, Cross sectional bend stiffness");
    const int moment = axt::find_line(plot, "Close-up,Cross sectional bending performance");
    ASSERT_GT(stiff, 0);
    ASSERT_GT(moment, stiff);
    const std::vector<double> k = axt::numbers(plot[static_cast<std::size_t>(stiff + 3)]);
    const std::vector<double> sk = axt::numbers(plot[static_cast<std::size_t>(stiff + 4)]);
    const std::vector<double> mk = axt::numbers(plot[static_cast<std::size_t>(moment + 4)]);
    ASSERT_GT(k.size(), 4u);
    // Six printed digits of the forces: a relative rounding of up to 5e-6
    // in the slip curvatures.
    EXPECT_TRUE(axt::close_rel(k.back(), ke, 1e-5));
    EXPECT_TRUE(axt::close_rel(sk.back(), full_slip, 1e-6)) << sk.back();
    EXPECT_TRUE(axt::close_rel(mk.back(), ke * full_slip + slip_moments, 2e-5)) << mk.back();
  }
}

// The composite pipe: orthotropic plies add no bending stiffness, so both
// totals are 0 and every relative contribution is shown as 0.
TEST(CrsBendingRun, CompositePipeExample) {
  ExampleRun r;
  run_example(r, "composite_pipe_bending_solver2.inp", "composite_pipe.csd");
  ASSERT_EQ(r.run.exit_status, 0);
  ASSERT_GE(r.status.size(), 4u);
  EXPECT_EQ(r.status[3], "NORMAL  :   Cross section bending analysis");
  EXPECT_EQ(axt::value_after(r.listing, "Full stick cross-sectional bending stiffness...: "), 0.0);
  const int rel = axt::find_line(r.listing, "Bending stiffness - relative contributions (%)");
  ASSERT_GT(rel, 0);
  for (int ply = 1; ply <= 10; ++ply) {
    const std::vector<double> v = axt::numbers(r.listing[static_cast<std::size_t>(rel + 5 + ply)]);
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v[0], ply);
    EXPECT_EQ(v.back(), 0.0);
    EXPECT_EQ(v[v.size() - 2], 0.0);
  }
}

}  // namespace
