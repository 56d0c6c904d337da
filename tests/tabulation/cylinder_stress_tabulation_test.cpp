// cylinder_stress_tabulation_test.cpp - the cylinder stress tabulation:
// the von Mises stress, axial force and axisymmetric stresses of single
// thin, thick and thin-beam cylinder layers against the thin-wall and Lame
// closed forms (oracle/stress_tabulation_oracle.py, part 1), the tables and
// records of the tabulation, its scratch entries, and its error lines.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "crosssection/axsy_solution.h"
#include "crosssection/axsy_store.h"
#include "runtime/runtime.h"
#include "tabulation/cylinder_stress_tabulation.h"
#include "tabulation/stress_tabulation_test_support.h"
#include "tabulation/tabulation_records.h"

namespace {

// Closed forms of one layer (ri 0.1, t 0.02, E 2.1e11, nu 0.3, 10 MPa inside,
// 2 MPa outside): type, effective tension, axial force, the six
// axisymmetric stresses (outer radial, hoop, axial, inner radial, hoop,
// axial) and the largest von Mises stress at the curvatures 0, 0.005, 0.01.
struct Closed {
  int type;
  double t, axf;
  std::array<double, 6> s6;
  std::array<double, 3> svm;
};

const Closed kClosed[] = {
    {11, -1000000.0, -776318.5968399048, {-2000000.0, 38000000.0, -56161335.75591166, -10000000.0, 38000000.0, -56161335.75591166}, {81852939.59963235, 203136802.01182356, 327995757.5062223}},
    {11, 0.0, 223681.40316009521, {-2000000.0, 38000000.0, 16181818.181818178, -10000000.0, 38000000.0, 16181818.181818178}, {41626437.88001218, 132429179.57650343, 256171172.11249128}},
    {11, 1000000.0, 1223681.4031600952, {-2000000.0, 38000000.0, 88524972.11954801, -10000000.0, 38000000.0, 88524972.11954801}, {85334468.23774908, 199554665.8602327, 324379958.75318074}},
    {11, 2000000.0, 2223681.403160095, {-2000000.0, 38000000.0, 160868126.05727786, -10000000.0, 38000000.0, 160868126.05727786}, {152637631.17782083, 271090518.47962564, 396384708.3024095}},
    {12, -1000000.0, -776318.5968399048, {-1999999.9999999981, 34363636.36363635, -56161335.75591166, -9999999.999999994, 42363636.36363635, -56161335.75591166}, {85381465.97227897, 200827643.14495173, 325868404.48786074}},
    {12, 0.0, 223681.40316009521, {-1999999.9999999981, 34363636.36363635, 16181818.181818178, -9999999.999999994, 42363636.36363635, 16181818.181818178}, {45348239.325439684, 129875846.6274237, 253960106.19227204}},
    {12, 1000000.0, 1223681.4031600952, {-1999999.9999999981, 34363636.36363635, 88524972.11954801, -9999999.999999994, 42363636.36363635, 88524972.11954801}, {85381465.97227895, 200827643.14495173, 325868404.48786074}},
    {12, 2000000.0, 2223681.403160095, {-1999999.9999999981, 34363636.36363635, 160868126.05727786, -9999999.999999994, 42363636.36363635, 160868126.05727786}, {151626483.49331874, 272512041.5842908, 397934369.4543789}},
    {13, -1000000.0, -776318.5968399048, {0.0, 0.0, -56161335.75591166, 0.0, 0.0, -56161335.75591166}, {85381465.97227897, 200827643.14495173, 325868404.48786074}},
    {13, 0.0, 223681.40316009521, {0.0, 0.0, 16181818.181818178, 0.0, 0.0, 16181818.181818178}, {45348239.32543969, 129875846.6274237, 253960106.19227207}},
    {13, 1000000.0, 1223681.4031600952, {0.0, 0.0, 88524972.11954801, 0.0, 0.0, 88524972.11954801}, {85381465.97227897, 200827643.14495173, 325868404.48786074}},
    {13, 2000000.0, 2223681.403160095, {0.0, 0.0, 160868126.05727786, 0.0, 0.0, 160868126.05727786}, {151626483.49331874, 272512041.5842908, 397934369.4543789}},
};
const std::vector<double> kTension = {-1.0e6, 0.0, 1.0e6, 2.0e6};
const std::vector<double> kCurvature = {0.0, 0.005, 0.01};

void tube(int type, double scap = -1.0) { stt::single_cylinder(type, 0.1, 0.02, 2.1e11, 0.3, scap, 10.0e6, 2.0e6); }

// A value printed with E10.4 against its expected value: within half a unit
// of the fourth digit.
::testing::AssertionResult printed(double value, double expected) {
  const double tol = expected == 0.0 ? 0.0 : 0.5e-4 * std::pow(10.0, std::floor(std::log10(std::fabs(expected))) + 1.0);
  if (std::fabs(value - expected) <= tol * (1.0 + 1e-12)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << value << " is not " << expected << " to four digits";
}

::testing::AssertionResult near(double value, double expected, double rel) {
  const double tol = rel * std::max(std::fabs(expected), 1.0);
  if (std::fabs(value - expected) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << value << " differs from " << expected << " by more than " << tol;
}

TEST(CylinderStress, ClosedFormsOfThinThickAndBeamLayers) {
  for (int type : {11, 12, 13}) {
    SCOPED_TRACE(type);
    tube(type);
    for (const Closed& c : kClosed) {
      if (c.type != type) continue;
      for (std::size_t j = 0; j < kCurvature.size(); ++j) {
        double svm = -1.0, axf = -1.0;
        std::array<double, 6> s6{};
        int istat = 99;
        const std::vector<std::string> lines = stt::listing(
            [&](int u) { CYLINDER_STRESS(c.t, 0.0, kCurvature[j], 1, svm, axf, s6, u, istat); });
        ASSERT_EQ(istat, 0);
        EXPECT_TRUE(lines.empty());
        EXPECT_TRUE(near(svm, c.svm[j], 1e-8)) << "T " << c.t << " K " << kCurvature[j];
        EXPECT_TRUE(near(axf, c.axf, 1e-8)) << "T " << c.t;
        for (std::size_t k = 0; k < 6; ++k) EXPECT_TRUE(near(s6[k], c.s6[k], 1e-8)) << "T " << c.t << " S6 " << k + 1;
      }
    }
  }
}

TEST(CylinderStress, ErrorsLeaveTheOutputsAtZero) {
  tube(12);
  const std::vector<std::string> header = {"", "     ** Error in routine CYLINDER_STRESS **"};
  for (int layer : {0, 2}) {
    double svm = 5.0, axf = 5.0;
    std::array<double, 6> s6{1, 1, 1, 1, 1, 1};
    int istat = 99;
    const std::vector<std::string> lines =
        stt::listing([&](int u) { CYLINDER_STRESS(1.0e6, 0.0, 0.01, layer, svm, axf, s6, u, istat); });
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(lines, header);
    EXPECT_EQ(svm, 0.0);
    EXPECT_EQ(axf, 0.0);
    for (double v : s6) EXPECT_EQ(v, 0.0);
  }
  // Without a stored system the re-solution reports first.
  AXSY_STORE_CLEAR();
  double svm = 5.0, axf = 5.0;
  std::array<double, 6> s6{};
  int istat = 99;
  const std::vector<std::string> lines =
      stt::listing([&](int u) { CYLINDER_STRESS(1.0e6, 0.0, 0.01, 1, svm, axf, s6, u, istat); });
  EXPECT_EQ(istat, -1);
  const std::vector<std::string> expected = {"", "     ** Error in routine AXSYRESP **",
                                             "     No axi-symmetrical system has been built in this run", "",
                                             "     ** Error in routine CYLINDER_STRESS **"};
  EXPECT_EQ(lines, expected);
}

class CylinderTabulation : public rst::InScratchFolder {
 protected:
  // The tabulation with the scratch file open on unit 99; its lines.
  std::vector<std::string> tabulate(const std::vector<double>& t, const std::vector<double>& ck, int nu,
                                    const std::vector<double>& u, int& istat) {
    rt::OpenOptions text;
    text.status = rt::OpenStatus::Replace;
    EXPECT_EQ(rt::open(ELEMENT_CURVE_UNIT, "curves.dat", text), 0);
    const std::vector<std::string> lines = stt::listing([&](int unit) {
      CYLINDER_STRESS_TABULATION(t, ck, static_cast<int>(t.size()), static_cast<int>(ck.size()), nu, u,
                                 ELEMENT_CURVE_UNIT, unit, istat);
    });
    rt::close(ELEMENT_CURVE_UNIT);
    return lines;
  }
};

// The thick layer's tables: the axial force table omits the level of zero
// tension and shows "undefined" for a ratio to a true tension of zero; the
// von Mises table holds the closed-form values to their printed digits; a
// layer without stress capacity writes no scratch entry.
TEST_F(CylinderTabulation, TablesOfALayerWithoutCapacity) {
  tube(12);
  const double cap = AXSY_SOLUTION.Q0(AXSY_SOLUTION.IAXIAL);
  EXPECT_TRUE(near(cap, 223681.40316009521, 1e-12));
  int istat = 99;
  const std::vector<std::string> lines = tabulate(kTension, kCurvature, 2, {0.5, 1.0}, istat);
  ASSERT_EQ(istat, 0);
  EXPECT_EQ(read_file(file("curves.dat")), "");

  const std::vector<std::string> head = {"", "", "",
                                         "     " + std::string(56, '-'),
                                         "     --  Cylinder stress tabulation -------------------------",
                                         "     " + std::string(56, '-'),
                                         "",
                                         "",
                                         "",
                                         "",
                                         "     " + std::string(56, '-'),
                                         "     Layer number...............:  1",
                                         "     Layer identifier...........: Cylinder 1",
                                         "     Layer response.............: Axial force ratio",
                                         "     " + std::string(56, '-'),
                                         "",
                                         "",
                                         "     Effective   True         Axial force  Axial force Axial force",
                                         "     tension     tension      in element   ratio       ratio      ",
                                         "",
                                         "     Te          Tt           Axf          Axf/Te      Axf/Tt",
                                         ""};
  ASSERT_GT(lines.size(), head.size() + 3);
  for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(lines[i], head[i]) << "line " << i + 1;
  // Rows for -1, 1 and 2 MN; none for 0.
  for (std::size_t r = 0; r < 3; ++r) {
    const Closed& c = kClosed[4 + (r == 0 ? 0 : r + 1)];
    const std::vector<double> v = axt::numbers(lines[head.size() + r]);
    ASSERT_EQ(v.size(), 5u) << lines[head.size() + r];
    EXPECT_TRUE(printed(v[0], c.t));
    EXPECT_TRUE(printed(v[1], c.t + cap));
    EXPECT_TRUE(printed(v[2], c.axf));
    EXPECT_TRUE(printed(v[3], c.axf / c.t));
    EXPECT_TRUE(printed(v[4], c.axf / (c.t + cap)));
  }
  EXPECT_EQ(lines[head.size() + 3], "");

  // The von Mises table: curvature rows, tension columns.
  const int at = axt::find_line(lines, "Curvature  / Effective tension");
  ASSERT_GT(at, 0);
  EXPECT_EQ(lines[static_cast<std::size_t>(at - 4)], "     Stress type................:  Von Mises stress");
  for (std::size_t j = 0; j < 3; ++j) {
    const std::vector<double> v = axt::numbers(lines[static_cast<std::size_t>(at) + 2 + j]);
    ASSERT_EQ(v.size(), 5u);
    EXPECT_EQ(v[0], kCurvature[j]);
    for (std::size_t l = 0; l < 4; ++l) EXPECT_TRUE(printed(v[l + 1], kClosed[4 + l].svm[j]));
  }
  EXPECT_EQ(axt::find_line(lines, "Capacity curve"), -1);

  // A true tension of exactly zero: its ratio is undefined.
  std::vector<double> zero_true = {-cap, 1.0e6};
  const std::vector<std::string> second = tabulate(zero_true, kCurvature, 0, {}, istat);
  ASSERT_EQ(istat, 0);
  const int row = axt::find_line(second, "Te          Tt") + 2;
  EXPECT_EQ(second[static_cast<std::size_t>(row)].substr(0, 27), "     -.2237E+06  0.0000E+00");
  EXPECT_EQ(second[static_cast<std::size_t>(row)].substr(51), "   undefined");
}

// A layer with a stress capacity hands NU records of NT allowable
// curvatures to the scratch file under its label, and prints its capacity
// curve.
TEST_F(CylinderTabulation, LayerWithCapacityWritesItsCurve) {
  tube(12, 3.0e8);
  int istat = 99;
  const std::vector<std::string> lines = tabulate(kTension, kCurvature, 2, {0.5, 1.0}, istat);
  ASSERT_EQ(istat, 0);
  const std::vector<std::string> scratch = stt::split_lines(read_file(file("curves.dat")));
  ASSERT_EQ(scratch.size(), 3u);
  EXPECT_EQ(scratch[0], "Layer number.:  1 Identifier.: Cylinder 1");
  // Usage factor 1.0, tension 1 MN: the von Mises stress is linear in the
  // curvature between the grid points 0.005 and 0.01 to within the
  // interpolation, so the curvature lies between them.
  std::vector<double> k05(4), k10(4);
  ASSERT_TRUE(rt::read_list(scratch[1], k05).ok());
  ASSERT_TRUE(rt::read_list(scratch[2], k10).ok());
  for (std::size_t l = 0; l < 4; ++l) {
    const Closed& c = kClosed[4 + l];
    // Inverse of the straight line through the two grid points that bracket
    // the level (or the last segment beyond the grid).
    for (const auto& [level, k] : {std::pair{1.5e8, k05[l]}, std::pair{3.0e8, k10[l]}}) {
      std::size_t s = 0;
      while (s + 2 < c.svm.size() && level > c.svm[s + 1]) ++s;
      const double expected = std::max(
          0.0, kCurvature[s] + (level - c.svm[s]) * (kCurvature[s + 1] - kCurvature[s]) / (c.svm[s + 1] - c.svm[s]));
      EXPECT_TRUE(near(k, expected, 1e-9)) << "level " << level << " tension " << c.t;
    }
  }
  EXPECT_GT(axt::find_line(lines, "Layer response.............: Capacity curve"), 0);
  EXPECT_GT(axt::find_line(lines, "Capacity curve - allowable curvature"), 0);
}

TEST_F(CylinderTabulation, ErrorsAndLayersNotTabulated) {
  tube(12);
  int istat = 99;
  // No tension level: the header alone.
  const std::vector<std::string> none = tabulate({}, kCurvature, 0, {}, istat);
  EXPECT_EQ(istat, -1);
  const std::vector<std::string> header = {"", "     ** Error in routine CYLINDER_STRESS_TABULATION **"};
  EXPECT_EQ(none, header);
  // No stored system: the re-solution's lines, then both headers.
  AXSY_STORE_CLEAR();
  const std::vector<std::string> unsolved = tabulate(kTension, kCurvature, 0, {}, istat);
  EXPECT_EQ(istat, -1);
  const std::vector<std::string> tail(unsolved.end() - 7, unsolved.end());
  const std::vector<std::string> expected = {"", "     ** Error in routine AXSYRESP **",
                                             "     No axi-symmetrical system has been built in this run", "",
                                             "     ** Error in routine CYLINDER_STRESS **", "",
                                             "     ** Error in routine CYLINDER_STRESS_TABULATION **"};
  EXPECT_EQ(tail, expected);
  // An orthotropic layer alone is not tabulated: nothing written.
  stt::quiet_run_control();
  axt::reset();
  axt::ortho(0.1, 0.02, 0.5, 1.4e11, 1.0e10, 1.0e10, 5.0e9, 0.3, 0.3, 0.4);
  t3::solve(0, 0.0, 0.0, t3::kFree, istat);
  ASSERT_EQ(istat, 0);
  const std::vector<std::string> ortho = tabulate(kTension, kCurvature, 1, {1.0}, istat);
  EXPECT_EQ(istat, 0);
  EXPECT_TRUE(ortho.empty());
}

}  // namespace
