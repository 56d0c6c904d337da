// helix_stress_tabulation_test.cpp - HELIX_STRESS_TABULATION on a tendon
// pipe whose tendon layers hold a pipe component with a stress capacity and
// a round wire with a capacity-curve file: which tables each component
// gets, the table from which each capacity curve is derived, the plot
// blocks for 7 and 25 tension levels, the rows of the axial force ratio
// table, and the error lines.
#include "tabulation/helix_stress_tabulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "crosssection/axsy_solution.h"
#include "runtime/runtime.h"
#include "tabulation/helix_stress_grid.h"
#include "tabulation/stress_tabulation_test_support.h"
#include "tabulation/tabulation_records.h"

namespace {

// Layer 2: pipe elements (4 mm inside, 1 mm wall, 5 MPa inside) with a
// stress capacity of 300 MPa; layer 3: round wires with a capacity curve.
const char* const kCrossSection =
    "HELIX COMPONENT\nSmall pipe\nPIPE  0.004  0.001  2.1E11  8.1E10  5.0E6  0.0  3.0E8\n"
    "HELIX COMPONENT\nCurve wire\nCIRCULAR  0.005  2.1E11  8.1E10  CAPACITY-CURVE\nwire_curve.dat\n"
    "THICK CYLINDER LAYER\nSteel pipe\n  0.100  0.010  2.1E11  0.3\n  10.0E6  0.0\n"
    "HELIX TENDON LAYER\n  0.110  35.0\n  1\n  100  Small pipe\n  0.15  0.15\n"
    "HELIX TENDON LAYER\n  0.116  -35.0\n  1\n  100  Curve wire\n  0.15  0.15\n"
    "THICK CYLINDER LAYER\nOuter sheath PE\n  0.121  0.008  1.0E9  0.45\n  0.0  0.0\nEND\n";

std::vector<double> levels(int n, double first, double last) {
  std::vector<double> v(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = first + (last - first) * i / (n - 1);
  return v;
}

class HelixTabulation : public rst::InScratchFolder {
 protected:
  void SetUp() override {
    rst::InScratchFolder::SetUp();
    write_file(file("wire_curve.dat"), tabtest::curve_file_text(tabtest::ellipse_curve(0.0)));
    stt::read_and_solve(kCrossSection);
  }
  std::vector<std::string> tabulate(const std::vector<double>& t, const std::vector<double>& ck, int npos,
                                    const std::vector<double>& u, int& istat) {
    rt::OpenOptions text;
    text.status = rt::OpenStatus::Replace;
    EXPECT_EQ(rt::open(ELEMENT_CURVE_UNIT, "curves.dat", text), 0);
    const std::vector<std::string> lines = stt::listing([&](int unit) {
      HELIX_STRESS_TABULATION(t, ck, static_cast<int>(t.size()), static_cast<int>(ck.size()), npos,
                              static_cast<int>(u.size()), u, ELEMENT_CURVE_UNIT, unit, istat);
    });
    rt::close(ELEMENT_CURVE_UNIT);
    return lines;
  }
  int count(const std::vector<std::string>& lines, const std::string& text) const {
    int n = 0;
    for (const std::string& line : lines) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
};

TEST_F(HelixTabulation, TablesOfAPipeAndOfACapacityCurveComponent) {
  const std::vector<double> t = levels(7, 0.0, 1.5e6), ck = levels(6, 0.0, 0.01), u = {0.5, 1.0};
  int istat = 99;
  const std::vector<std::string> lines = tabulate(t, ck, 5, u, istat);
  ASSERT_EQ(istat, 0);
  // The pipe: axisymmetric stresses, the seven-column ratio table, the
  // largest axial and von Mises stress, friction by position, its curve.
  // The wire with a capacity curve: the curve read and printed, the
  // five-column ratio table, the utilisation table and its own component
  // curve (from the utilisation; its stress capacity is the curve's 1).
  EXPECT_EQ(count(lines, "Response type .............: Axi-symmetrical stress"), 1);
  EXPECT_EQ(count(lines, "Response type .............: Friction and slip curvature"), 2);
  EXPECT_EQ(count(lines, "Response type .............:  Axial force ratio"), 2);
  EXPECT_EQ(count(lines, "Axf/Tt      Sx/Te        Sx/Tt"), 1);
  EXPECT_EQ(count(lines, "     Te          Tt         Axf          Axf/Te       Axf/Tt"), 1);
  EXPECT_EQ(count(lines, "Stress type ...............: Maximum axial stress"), 1);
  EXPECT_EQ(count(lines, "Stress type ...............:  Maximum Von Mises stress"), 1);
  EXPECT_EQ(count(lines, "...........................: pressure,axis-symmetrical and bending"), 1);
  EXPECT_EQ(count(lines, "Stress type ...............:  Friction stress at max curvaure"), 1);
  EXPECT_EQ(count(lines, "Stress type ...............:  Utilisation derived from capacity curve"), 1);
  EXPECT_EQ(count(lines, "Capacity curve input file.: wire_curve.dat"), 1);
  EXPECT_EQ(count(lines, "Response type .............: capacity curve"), 2);
  // Seven tension levels: every tension table in a block of five (with the
  // empty line after its tension line) and a block of two.
  EXPECT_EQ(count(lines, "Curvature  / Effective tension"), 3 * 2);
  EXPECT_EQ(count(lines, "Helix      Effective tension"), 2);
  // The axial force ratio table has no row for the level of zero tension.
  const int ratio = axt::find_line(lines, "Axf/Tt      Sx/Te        Sx/Tt");
  EXPECT_EQ(lines[static_cast<std::size_t>(ratio + 1)], "");
  EXPECT_EQ(lines[static_cast<std::size_t>(ratio + 2)].substr(0, 15), "     0.2500E+06");

  // Scratch entries: the pipe's curve from its von Mises table, the wire's
  // from its utilisation (its stress capacity is the curve's 1).
  const std::vector<std::string> scratch = stt::split_lines(read_file(file("curves.dat")));
  ASSERT_EQ(scratch.size(), 6u);
  EXPECT_EQ(scratch[0], "Layer number.:  2 Identifier.: Small pipe");
  EXPECT_EQ(scratch[3], "Layer number.:  3 Identifier.: Curve wire");
  std::vector<double> pipe05(7), wire10(7);
  ASSERT_TRUE(rt::read_list(scratch[1], pipe05).ok());
  ASSERT_TRUE(rt::read_list(scratch[5], wire10).ok());
  // The curvature at which a column reaches a level, by the bracketing
  // grid segment (the last one beyond the grid), not below 0.
  const auto allowable = [&](const std::vector<double>& column, double level) {
    std::size_t s = 0;
    while (s + 2 < ck.size() && level > column[s + 1]) ++s;
    return std::max(0.0, ck[s] + (level - column[s]) * (ck[s + 1] - ck[s]) / (column[s + 1] - column[s]));
  };
  for (std::size_t l = 0; l < t.size(); ++l) {
    for (int layer : {2, 3}) {
      std::vector<double> sax(6), sfp(5), php(5), svm(6), util(6);
      int itube = 0, icurve = 0, ist = 0;
      double axf = 0, sa = 0, sb = 0, fric = 0, kslip = 0;
      HELIX_STRESS(layer, 1, t[l], ck, 6, 5, sax, sfp, php, itube, svm, axf, sa, sb, fric, kslip, icurve, util,
                   rt::STDOUT_UNIT, ist);
      ASSERT_EQ(ist, 0);
      const double k = layer == 2 ? allowable(svm, 0.5 * 3.0e8) : allowable(util, 1.0);
      const double got = layer == 2 ? pipe05[l] : wire10[l];
      EXPECT_NEAR(got, k, 1e-12 + 1e-9 * k) << "layer " << layer << " tension " << t[l];
      if (layer == 2) {
        EXPECT_EQ(itube, 1);
        EXPECT_NE(allowable(sax, 0.5 * 3.0e8), k);  // not the axial stress table
      }
    }
  }
}

// Elements laid straight (lay angle 0) never slip: the friction table
// gives their slip curvatures as "no slip" in the two curvature fields.
TEST_F(HelixTabulation, StraightElementsNeverSlip) {
  std::string straight = kCrossSection;
  for (const char* angle : {"0.110  35.0", "0.116  -35.0"}) {
    const std::size_t at = straight.find(angle);
    ASSERT_NE(at, std::string::npos);
    straight.replace(at + 7, std::string(angle).size() - 7, "0.0");
  }
  stt::read_and_solve(straight);
  int istat = 99;
  const std::vector<std::string> lines = tabulate(levels(3, 0.0, 1.0e6), levels(3, 0.0, 0.01), 3, {}, istat);
  ASSERT_EQ(istat, 0);
  const int table = axt::find_line(lines, "Response type .............: Friction and slip curvature");
  ASSERT_GE(table, 0);
  // The rule, two empty lines, two header lines and an empty line, then one
  // row per tension level: Te, Tt, friction (E10.4) and the two texts.
  for (int t = 0; t < 3; ++t) {
    const std::string& row = lines[static_cast<std::size_t>(table + 7 + t)];
    ASSERT_GE(row.size(), 50u) << row;
    EXPECT_EQ(row.substr(row.size() - 26), "      no slip      no slip") << row;
  }
  for (const std::string& line : lines) EXPECT_EQ(line.find("Infinity"), std::string::npos) << line;
}

// Plots of the largest axial stress: min(NT, 10) curves per plot and
// NT div that many plots; tension levels beyond the last plot are not drawn.
TEST_F(HelixTabulation, PlotBlocks) {
  const std::vector<double> ck = levels(3, 0.0, 0.01);
  for (const auto& [nt, plots, curves] : {std::tuple{25, 2, 10}, std::tuple{7, 1, 7}}) {
    int istat = 99;
    tabulate(levels(nt, 1.0e5, 2.0e6), ck, 3, {}, istat);
    ASSERT_EQ(istat, 0);
    const std::vector<std::string> plot = stt::split_lines(read_file(file("stress_tabulation.plo")));
    EXPECT_EQ(count(plot, " Stress tabulaton, axial stress"), plots) << nt;
    EXPECT_EQ(count(plot, rt::format_list(curves, curves, 3)), plots) << nt;
    EXPECT_EQ(plot.size(), static_cast<std::size_t>(plots * (2 + 3 * curves + 3))) << nt;
    EXPECT_EQ(plot.back(), " Axial stress");
  }
}

TEST_F(HelixTabulation, ErrorLines) {
  const std::vector<std::string> header = {"", "     ** Error in routine HELIX_STRESS_TABULATION **"};
  int istat = 99;
  EXPECT_EQ(tabulate({1.0e6}, {0.0, 0.01}, 0, {}, istat), header);
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(tabulate({}, {0.0, 0.01}, 3, {}, istat), header);
  // A tension that makes the true tension zero: the ratios to it are
  // undefined.
  const double cap = AXSY_SOLUTION.Q0(AXSY_SOLUTION.IAXIAL);
  const std::vector<std::string> lines = tabulate({-cap, 1.0e6}, {0.0, 0.01}, 3, {}, istat);
  ASSERT_EQ(istat, 0);
  const int ratio = axt::find_line(lines, "Axf/Tt      Sx/Te        Sx/Tt");
  const std::string row = lines[static_cast<std::size_t>(ratio + 2)];
  EXPECT_EQ(row.substr(15, 12), "  0.0000E+00");
  EXPECT_EQ(row.substr(53, 13), "    undefined");
  EXPECT_EQ(row.substr(79), "    undefined");
}

}  // namespace
