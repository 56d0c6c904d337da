// helix_stress_grid_test.cpp - HELIX_STRESS on the tendons of the tendon
// pipe (examples/tendon_pipe.csd, default solver): the element stresses,
// slip curvature, largest axial stress over curvature and the friction
// stress by position against the formulas evaluated independently with
// numpy (oracle/stress_tabulation_oracle.py, part 3a), the utilisation
// against a capacity curve whose utilisation has a closed form, the
// database records of each position, and the error lines.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "crosssection/axsy_resolution.h"
#include "crosssection/axsy_solution.h"
#include "crosssection/axsy_store.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/helix_contact_force.h"
#include "runtime/runtime.h"
#include "tabulation/capacity_curve_files.h"
#include "tabulation/capacity_curves.h"
#include "tabulation/helix_stress_grid.h"
#include "tabulation/stress_tabulation_test_support.h"
#include "tabulation/tabulation_records.h"

namespace {

struct Expected {
  double t;
  int layer;
  double sa, sb, axf, kslip;
  std::array<double, 11> saxmax;
  std::array<double, 9> sfpos;
};

// Tension, layer, then the values of the oracle (9 positions, curvatures
// 0, 0.002, .., 0.02).
const Expected kExpected[] = {
    {500000.0, 2, 63556856.20844846, -210250524.00153068, 1247.93598816276, 0.0010252593727898749,
     {64082482.51845229, 89139930.93760948, 89506979.97633491, 89979747.19591261, 90452514.41549031, 90925281.63506801, 91398048.8546457, 91870816.0742234, 92343583.2938011, 92816350.5133788, 93289117.7329565},
     {-0.0, -12765107.819367534, -25530215.638735067, -12765106.703406323, 1.420885906754046, 12765108.93532865, 25530215.638734877, 12765105.587445013, -0.0}},
    {500000.0, 3, 62152077.88287739, -211002952.15178794, 1220.353229473098, 0.0003573564654196224,
     {62679585.263256855, 71500926.2169538, 71864213.11492795, 72336980.33450565, 72809747.55408333, 73282514.77366103, 73755281.99323873, 74228049.21281643, 74700816.43239412, 75173583.65197183, 75646350.87154953},
     {-0.0, -4647054.086637353, -9294108.173274703, -4647053.680378965, 0.5172642294183114, 4647054.492895704, 9294108.173274634, 4647053.274120543, -0.0}},
    {2000000.0, 2, 164458994.79807213, -995653189.024231, 3229.1449015740495, 0.002620044542518122,
     {166948127.77063268, 198180585.68236557, 229413043.59409842, 230772148.1318976, 230299380.91231993, 229826613.69274223, 230048787.1629757, 230521554.38255337, 230994321.6021311, 231467088.8217088, 231939856.0412865},
     {-0.0, -32621161.009999223, -65242322.019998446, -32621158.158166643, 3.631065917887327, 32621163.86183156, 65242322.019997954, 32621155.306333814, -0.0}},
    {2000000.0, 3, 162278844.28982833, -980427448.7378672, 3186.3377452552145, 0.0008842268006788813,
     {164729912.91167298, 187254069.85734877, 186781302.63777107, 186308535.4181934, 185835768.19861573, 185363000.97903803, 185661303.1507033, 186134070.37028098, 186606837.5898587, 187079604.8094364, 187552372.0290141},
     {-0.0, -11498462.082626808, -22996924.165253624, -11498461.077399287, 1.2798953956159922, 11498463.087854242, 22996924.165253453, 11498460.072171679, -0.0}},
};
const std::array<double, 9> kPhi = {0.0, 0.7853981852531433, 1.5707963705062866, 2.35619455575943, 3.1415927410125732,
                                    3.9269909262657166, 4.71238911151886, 5.497787296772003, 0.0};

// The inputs of the oracle: the layer's (radial displacement, axial strain,
// twist) and the available friction of one tendon in the re-solved system.
struct Input {
  double t;
  int layer;
  std::array<double, 3> u;
  double fric;
};
const Input kInputs[] = {
    {5.0e5, 2, {2.8530636203607323e-05, 0.00032441031122945493, 2.9047888139222503e-05}, 1627.0589400932263},
    {5.0e5, 3, {2.8530636203607323e-05, 0.00032441031122945493, 2.9047888139222503e-05}, 567.1150611175907},
    {2.0e6, 2, {-1.0080753274673167e-05, 0.001202554541247071, 0.00010767743375071639}, 4157.9399413305982},
    {2.0e6, 3, {-1.0080753274673167e-05, 0.001202554541247071, 0.00010767743375071639}, 1403.2440563793432},
};

::testing::AssertionResult near(double value, double expected, double rel = 1e-9) {
  const double tol = rel * std::max(std::fabs(expected), 1.0);
  if (std::fabs(value - expected) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << value << " differs from " << expected << " by more than " << tol;
}

std::vector<double> curvatures() {
  std::vector<double> ck(11);
  const double h = 0.02 / 10.0;
  for (int k = 0; k < 11; ++k) ck[static_cast<std::size_t>(k)] = k * h;
  return ck;
}

// The outputs of one call.
struct Grid {
  std::vector<double> saxmax = std::vector<double>(11, -1.0), sfpos = std::vector<double>(9, -1.0),
                      phipos = std::vector<double>(9, -1.0), svmmax = std::vector<double>(11, -1.0),
                      util = std::vector<double>(11, -7.0);
  int itube = -1, icurve = -1, istat = 99;
  double axf = 0, sa = 0, sb = 0, fric = 0, kslip = 0;
  std::vector<std::string> lines;
};

Grid grid(int layer, int slot, double t, int nk = 11, int npos = 9) {
  Grid g;
  const std::vector<double> ck = curvatures();
  g.lines = stt::listing([&](int u) {
    HELIX_STRESS(layer, slot, t, ck, nk, npos, g.saxmax, g.sfpos, g.phipos, g.itube, g.svmmax, g.axf, g.sa, g.sb,
                 g.fric, g.kslip, g.icurve, g.util, u, g.istat);
  });
  return g;
}

class HelixStressGrid : public rst::InScratchFolder {
 protected:
  void SetUp() override {
    rst::InScratchFolder::SetUp();
    stt::read_and_solve(stt::example("tendon_pipe.csd"));
  }
};

TEST_F(HelixStressGrid, TendonsAgainstTheFormulas) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const AxsySolution& s = AXSY_SOLUTION;
  ASSERT_EQ(cs.COMP_RECORD(HC_AREA, 1), 1.9634954631328582e-05);
  ASSERT_EQ(cs.COMP_NHOTSPOT(1), 16);
  // The oracle's inputs are those of the re-solved system.
  for (const Input& in : kInputs) {
    std::vector<double> x(static_cast<std::size_t>(s.NDOF)), fc(static_cast<std::size_t>(cs.NLAYER));
    int istat = 99;
    AXSYRESP(in.t, 0.0, x, fc, istat, rt::STDOUT_UNIT);
    ASSERT_EQ(istat, 0);
    for (int j = 1; j <= 3; ++j)
      EXPECT_TRUE(near(x[static_cast<std::size_t>(s.LDOF(j, in.layer) - 1)], in.u[static_cast<std::size_t>(j - 1)]));
    double fric = 0, fin = 0, fout = 0;
    HELIX_CONTACT_FORCE(in.layer, 1, fc, x, fric, fin, fout);
    EXPECT_TRUE(near(fric, in.fric));
  }
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(testing::Message() << "T " << e.t << " layer " << e.layer);
    const Grid g = grid(e.layer, 1, e.t);
    ASSERT_EQ(g.istat, 0);
    EXPECT_TRUE(g.lines.empty());
    EXPECT_TRUE(near(g.sa, e.sa));
    EXPECT_TRUE(near(g.sb, e.sb));
    EXPECT_TRUE(near(g.axf, e.axf));
    EXPECT_TRUE(near(g.kslip, e.kslip));
    for (std::size_t k = 0; k < 11; ++k) EXPECT_TRUE(near(g.saxmax[k], e.saxmax[k])) << "level " << k + 1;
    for (std::size_t p = 0; p < 9; ++p) {
      EXPECT_TRUE(near(g.sfpos[p], e.sfpos[p])) << "position " << p + 1;
      EXPECT_EQ(g.phipos[p], kPhi[p]) << "position " << p + 1;
    }
    // A round wire is no pipe, and without a capacity curve UTIL is left.
    EXPECT_EQ(g.itube, 0);
    EXPECT_EQ(g.icurve, 0);
    for (std::size_t k = 0; k < 11; ++k) {
      EXPECT_EQ(g.svmmax[k], 0.0);
      EXPECT_EQ(g.util[k], -7.0);
    }
  }
}

// One level and one position: the path is the single step, the position
// lies at 0 and the friction stress there is 0.
TEST_F(HelixStressGrid, SingleLevelAndSinglePosition) {
  const Expected& e = kExpected[0];
  const Grid g = grid(e.layer, 1, e.t, 1, 1);
  ASSERT_EQ(g.istat, 0);
  EXPECT_TRUE(near(g.saxmax[0], e.saxmax[0]));
  EXPECT_EQ(g.phipos[0], 0.0);
  EXPECT_EQ(g.sfpos[0], 0.0);
  EXPECT_EQ(g.saxmax[1], -1.0);
}

TEST_F(HelixStressGrid, DataErrorsAndMissingInputs) {
  const std::vector<std::string> layout = stt::golden_lines("layout_rows.txt");
  // Layer 7 of a model of 4 layers: the block of gfortran's layout.
  EXPECT_EQ(grid(7, 1, 5.0e5).lines, std::vector<std::string>(layout.begin() + 6, layout.end()));
  const std::string header = "     ** Error in routine HELIX_STRESS **";
  const std::vector<std::string> type = {"", header, "", "     Fatal data error", "",
                                         "     Layer number type...........:   12", ""};
  const Grid cyl = grid(1, 1, 5.0e5);
  EXPECT_EQ(cyl.istat, -1);
  EXPECT_EQ(cyl.lines, type);
  const std::vector<std::string> slot = {"",
                                         header,
                                         "",
                                         "     Fatal data error",
                                         "",
                                         "     Layer number........................:    2",
                                         "     Helix component number..............:    2",
                                         "     Number of helix components in layer.:    1",
                                         ""};
  EXPECT_EQ(grid(2, 2, 5.0e5).lines, slot);
  // No curvature level or no position: the header alone.
  const std::vector<std::string> alone = {"", header};
  EXPECT_EQ(grid(2, 1, 5.0e5, 0, 9).lines, alone);
  EXPECT_EQ(grid(2, 1, 5.0e5, 11, 0).lines, alone);
  // A capacity-curve component while no curve is loaded.
  CLEAR_CAPACITY_CURVE(HELIX_ELEMENT_CURVE);
  CROSS_SECTION_MODEL.COMP_CAPCURVE(1) = 1;
  const Grid nocurve = grid(2, 1, 5.0e5);
  EXPECT_EQ(nocurve.istat, -1);
  const std::vector<std::string> missing = {"", header, "     Capacity curve of the helix component is not available"};
  EXPECT_EQ(nocurve.lines, missing);
  // No stored system: the re-solution's lines come first.
  CROSS_SECTION_MODEL.COMP_CAPCURVE(1) = 0;
  AXSY_STORE_CLEAR();
  const Grid unsolved = grid(2, 1, 5.0e5);
  EXPECT_EQ(unsolved.istat, -1);
  const std::vector<std::string> store = {"", "     ** Error in routine AXSYRESP **",
                                          "     No axi-symmetrical system has been built in this run", "", header};
  EXPECT_EQ(unsolved.lines, store);
}

// With RESULT DATABASE each position appends "_sa", "_sb2", "_sb3" (and
// "_utf" with a capacity curve), NK values each, numbered on from the last
// record; the utilisation against the elliptical curve has the closed form
// sqrt((NF/TC)^2 + (KC/KC0)^2), NF = A SA and, at the last position (0),
// KC = sqrt((K cos a (1 + sin^2 a))^2 + (SB/E)^2).
TEST_F(HelixStressGrid, RecordsOfEachPositionAndTheUtilisation) {
  StressTabulationState& st = STRESS_TABULATION_STATE;
  st.DATABASE_UNIT = RESULT_DATABASE_UNIT;
  st.KEY_UNIT = RESULT_KEY_UNIT;
  st.RECORD_LENGTH = 11;
  st.LAST_RECORD = 3;
  st.TENSION_INDEX = 2;
  rt::OpenOptions direct;
  direct.status = rt::OpenStatus::Replace;
  direct.access = rt::Access::Direct;
  direct.form = rt::Form::Unformatted;
  direct.recl_bytes = 44;
  ASSERT_EQ(rt::open(RESULT_DATABASE_UNIT, "db.bin", direct), 0);
  rt::OpenOptions text;
  text.status = rt::OpenStatus::Replace;
  ASSERT_EQ(rt::open(RESULT_KEY_UNIT, "key.txt", text), 0);
  RUN_CONTROL.RESULT_DATABASE = 1;

  const Grid plain = grid(2, 1, 5.0e5, 11, 2);
  ASSERT_EQ(plain.istat, 0);
  EXPECT_EQ(st.LAST_RECORD, 9);

  write_file(file("ellipse.dat"), tabtest::curve_file_text(tabtest::ellipse_curve(0.0)));
  int istat = 99;
  stt::listing([&](int u) { READ_HE_CAPACITY_CURVE_DATAFILE(rt::fit("ellipse.dat", 200), 0, u, istat); });
  ASSERT_EQ(istat, 0);
  CROSS_SECTION_MODEL.COMP_CAPCURVE(1) = 1;
  st.TENSION_INDEX = 3;
  const Grid curve = grid(2, 1, 5.0e5, 11, 2);
  ASSERT_EQ(curve.istat, 0);
  EXPECT_EQ(curve.icurve, 1);
  EXPECT_EQ(st.LAST_RECORD, 17);
  rt::close(RESULT_DATABASE_UNIT);
  rt::close(RESULT_KEY_UNIT);
  RUN_CONTROL.RESULT_DATABASE = 0;

  const std::vector<std::string> names = stt::split_lines(read_file(file("key.txt")));
  const std::vector<std::string> expected = {
      "layer2_ihcomp1_it2_ipos1_sa", "layer2_ihcomp1_it2_ipos1_sb2", "layer2_ihcomp1_it2_ipos1_sb3",
      "layer2_ihcomp1_it2_ipos2_sa", "layer2_ihcomp1_it2_ipos2_sb2", "layer2_ihcomp1_it2_ipos2_sb3",
      "layer2_ihcomp1_it3_ipos1_sa", "layer2_ihcomp1_it3_ipos1_sb2", "layer2_ihcomp1_it3_ipos1_sb3",
      "layer2_ihcomp1_it3_ipos1_utf", "layer2_ihcomp1_it3_ipos2_sa", "layer2_ihcomp1_it3_ipos2_sb2",
      "layer2_ihcomp1_it3_ipos2_sb3", "layer2_ihcomp1_it3_ipos2_utf"};
  EXPECT_EQ(names, expected);

  const Expected& e = kExpected[0];
  const double alpha = 0.61086525519688928, a = 1.9634954631328582e-05, modulus = 2.1e11;
  const std::vector<double> ck = curvatures();
  stt::Database db(file("db.bin"));
  db.words = 11;
  ASSERT_EQ(db.records(), 17);
  for (std::size_t k = 0; k < 11; ++k) {
    const double kn = ck[k] * std::cos(alpha) * (1.0 + std::sin(alpha) * std::sin(alpha));
    const double kc = std::sqrt(kn * kn + (e.sb / modulus) * (e.sb / modulus));
    const double ut = tabtest::ellipse_utilisation(kc, a * e.sa);
    EXPECT_TRUE(near(curve.util[k], ut, 1e-9)) << "level " << k + 1;
    // Record 17 is the "_utf" record of the last position; at position 1
    // (angle 0) the friction stress and the transverse part are 0, so "_sa"
    // is SA and "_sb3" is SB.
    EXPECT_EQ(db.value(17, static_cast<int>(k) + 1), static_cast<float>(curve.util[k]));
    EXPECT_EQ(db.value(4, static_cast<int>(k) + 1), static_cast<float>(e.sa));
    EXPECT_EQ(db.value(6, static_cast<int>(k) + 1), static_cast<float>(e.sb));
  }
  EXPECT_TRUE(near(db.value(5, 11), modulus * 0.02 * std::cos(alpha) * (1.0 + std::sin(alpha) * std::sin(alpha)),
                   1e-6));
}

}  // namespace
