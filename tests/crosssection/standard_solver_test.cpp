// standard_solver_test.cpp - TORVEX2 on cross sections built directly in
// the model: the numbering and constraint rows it stores, the boundary
// conditions and their reactions, the loads of pressures, end caps and
// initial contact pressures, contact that closes and opens, the reports of
// the cross sections it refuses, and the store routines.
#include "crosssection/standard_solver.h"
#include "frame/case_printing.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "crosssection/axsy_solution.h"
#include "crosssection/axsy_store.h"
#include "crosssection/axsy_test_support.h"
#include "crosssection/cross_section_model.h"

namespace {

using test_cases::PrintTo;

using axt::Captured;

constexpr std::array<int, 3> kFree{0, 0, 0};

// TORVEX2 with the listing on the capture unit, no plot file.
Captured solve(int iload, double teff, double torq, std::array<int, 3> ibc, int& istat, int itest = 0) {
  return axt::capture([&] { TORVEX2(iload, teff, torq, ibc, itest, 0, 0, istat, axt::kListing); });
}

struct NumberingCase {
  const char* name;
  std::vector<int> types;
  std::vector<int> mrdof;  // NL + 1 values
  int ndof;
};

class Numbering : public ::testing::TestWithParam<NumberingCase> {};

TEST_P(Numbering, RadialDofsThenAnEmptyDofThenAxialAndTwist) {
  const NumberingCase& c = GetParam();
  axt::reset();
  const int wire = axt::round_wire("Wire", 0.005, 2.1e11, 8e10);
  double r = 0.1;
  for (int type : c.types) {
    if (type <= 3)
      axt::helix(type, r, 35.0 * axt::DEG, {{20, wire}});
    else if (type == 21)
      axt::general(r, 0.005, {1e9, 0, 0, 0, 1e9, 0, 0, 0, 1e7});
    else if (type == 22)
      axt::general(r, 0.005, {1e9, -1e9, 0, 0, -1e9, 2e9, 0, 0, 0, 0, 1e9, 0, 0, 0, 0, 1e7});
    else if (type == 14)
      axt::ortho(r, 0.005, 0.0, 1e10, 1e10, 1e10, 4e9, 0.3, 0.3, 0.3);
    else
      axt::cylinder(type, r, 0.005, 2e11, 0.3);
    r += 0.005;
  }
  int istat = 99;
  solve(0, 0.0, 0.0, kFree, istat);
  ASSERT_EQ(istat, 0);
  const AxsySolution& s = AXSY_SOLUTION;
  const int nl = static_cast<int>(c.types.size());
  EXPECT_TRUE(s.SYSTEM_BUILT);
  EXPECT_EQ(s.NDOF, c.ndof);
  EXPECT_EQ(s.IAXIAL, c.ndof - 1);
  EXPECT_EQ(s.ITORS, c.ndof);
  EXPECT_EQ(s.NRAD, c.ndof - 2);
  EXPECT_EQ(s.NBC, 0);
  EXPECT_EQ(s.ME, 0);
  EXPECT_EQ(s.M, nl - 1);
  for (int j = 1; j <= nl + 1; ++j) EXPECT_EQ(s.MRDOF(j), c.mrdof[static_cast<std::size_t>(j - 1)]) << "layer " << j;
  // The dof before the axial one carries nothing.
  for (int i = 1; i <= s.NDOF; ++i) {
    EXPECT_EQ(s.KSYS(i, s.NRAD), 0.0);
    EXPECT_EQ(s.KSYS(s.NRAD, i), 0.0);
  }
  for (int j = 1; j <= nl; ++j) {
    const bool two = c.mrdof[static_cast<std::size_t>(j)] - c.mrdof[static_cast<std::size_t>(j - 1)] == 2;
    ASSERT_EQ(s.NLDOF(j), two ? 4 : 3);
    EXPECT_EQ(s.LDOF(1, j), s.MRDOF(j));
    if (two) {
      EXPECT_EQ(s.LDOF(2, j), s.MRDOF(j) + 1);
    }
    EXPECT_EQ(s.LDOF(s.NLDOF(j) - 1, j), s.IAXIAL);
    EXPECT_EQ(s.LDOF(s.NLDOF(j), j), s.ITORS);
  }
  // Interface rows: -1 on the outer radial dof of layer i, +1 on the inner
  // radial dof of layer i + 1, nothing else.
  for (int i = 1; i <= nl - 1; ++i) {
    const int o = s.MRDOF(i + 1) - 1;
    for (int d = 1; d <= s.NDOF; ++d) {
      const double expected = d == o ? -1.0 : d == o + 1 ? 1.0 : 0.0;
      EXPECT_EQ(s.A(i, d), expected) << "row " << i << " dof " << d;
    }
  }
  EXPECT_EQ(s.FCONT.size(), static_cast<std::size_t>(nl));
  EXPECT_EQ(s.FCONT(nl), 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    StandardSolver, Numbering,
    ::testing::Values(NumberingCase{"ThinCylinder", {11}, {1, 2}, 4},
                      NumberingCase{"ThickCylinderAndTendons", {12, 1}, {1, 3, 4}, 6},
                      NumberingCase{"SixLayerKinds", {2, 14, 22, 13, 3, 21}, {1, 2, 4, 6, 7, 8, 9}, 11}),
    [](const ::testing::TestParamInfo<NumberingCase>& info) { return std::string(info.param.name); });

TEST(StandardSolverStore, HelixEntriesFollowTheFirstEntryTable) {
  axt::reset();
  const int a = axt::round_wire("A", 0.004, 2.1e11, 8e10);
  const int b = axt::round_wire("B", 0.006, 2.1e11, 8e10);
  axt::cylinder(12, 0.09, 0.01, 2.1e11, 0.3);
  axt::helix(1, 0.1, 30.0 * axt::DEG, {{10, a}, {12, b}});
  axt::helix(2, 0.106, -40.0 * axt::DEG, {{30, b}});
  EXPECT_EQ(AXSY_HELIX_ENTRY_ROOM(), 3);
  int istat = -5;
  solve(0, 0.0, 0.0, kFree, istat);
  ASSERT_EQ(istat, 0);
  const AxsySolution& s = AXSY_SOLUTION;
  ASSERT_EQ(s.KHEL.cols(), 3u);
  // The layer matrix is the element count times the entry's element matrix.
  for (int v = 1; v <= 9; ++v) {
    EXPECT_DOUBLE_EQ(s.KLAY(v, 2), 10 * s.KHEL(v, 1) + 12 * s.KHEL(v, 2));
    EXPECT_DOUBLE_EQ(s.KLAY(v, 3), 30 * s.KHEL(v, 3));
  }
  // A cross section without helix layers keeps one column.
  axt::reset();
  axt::cylinder(11, 0.1, 0.01, 2e11, 0.3);
  EXPECT_EQ(AXSY_HELIX_ENTRY_ROOM(), 1);
}

TEST(StandardSolverStore, ClearAllocateAndRequire) {
  axt::reset();
  EXPECT_FALSE(AXSY_SOLUTION.SYSTEM_BUILT);
  EXPECT_EQ(AXSY_SOLUTION.KSYS.rows(), 0u);
  Captured c = axt::capture([] {
    int istat = 0;
    AXSY_STORE_REQUIRE("AXSYRESP", axt::kListing, istat);
    EXPECT_EQ(istat, -1);
  });
  EXPECT_EQ(c.listing, (std::vector<std::string>{"", "     ** Error in routine AXSYRESP **",
                                                 "     No axi-symmetrical system has been built in this run"}));
  AXSY_STORE_ALLOCATE(3, 7, 2, 0);
  const AxsySolution& s = AXSY_SOLUTION;
  EXPECT_EQ(s.MRDOF.size(), 4u);
  EXPECT_EQ(s.LDOF.rows(), 4u);
  EXPECT_EQ(s.KLAY.rows(), 16u);
  EXPECT_EQ(s.KHEL.cols(), 1u);
  EXPECT_EQ(s.KSYS.rows(), 7u);
  EXPECT_EQ(s.A.rows(), 2u);
  EXPECT_EQ(s.A.cols(), 7u);
  EXPECT_EQ(s.FCONT.size(), 3u);
  // A second, larger system gets arrays of its own size.
  AXSY_STORE_ALLOCATE(5, 12, 4, 6);
  EXPECT_EQ(s.KSYS.rows(), 12u);
  EXPECT_EQ(s.KHEL.cols(), 6u);
  EXPECT_EQ(s.FCONT.size(), 5u);
}

// A thick pipe with internal pressure p and its axial displacement held:
// plane strain, the pipe carries 2 nu A of axial stress (A = p ri^2 /
// (ro^2 - ri^2)), so the reaction is pi p ri^2 (2 nu - 1). The held twist
// reacts with nothing, and the applied loads of held directions vanish.
TEST(StandardSolverBoundary, HeldDirectionsReactAndDropTheirLoads) {
  axt::reset();
  const double ri = 0.1, ro = 0.125, e = 2.1e11, nu = 0.3, p = 3e7;
  axt::cylinder(12, ri, ro - ri, e, nu, p, 0.0);
  int istat = 0;
  Captured c = solve(1, 5e5, 2e4, {1, 1, 0}, istat);
  ASSERT_EQ(istat, 0);
  const AxsySolution& s = AXSY_SOLUTION;
  EXPECT_EQ(s.NBC, 2);
  EXPECT_EQ(s.ME, 2);
  EXPECT_EQ(s.M, 2);
  EXPECT_EQ(s.A(1, s.ITORS), 1.0);
  EXPECT_EQ(s.A(2, s.IAXIAL), 1.0);
  EXPECT_EQ(s.X(s.IAXIAL), 0.0);
  EXPECT_EQ(s.X(s.ITORS), 0.0);
  EXPECT_EQ(axt::value_after(c.listing, "Effective axial force (Te).........: "), 0.0);
  EXPECT_EQ(axt::value_after(c.listing, "Torsional load ....................: "), 0.0);
  EXPECT_TRUE(axt::close_rel(axt::value_after(c.listing, "Axial reaction force ......: "),
                             axt::PI_SP * p * ri * ri * (2 * nu - 1)));
  EXPECT_EQ(axt::value_after(c.listing, "Torsional reaction moment..: "), 0.0);
  EXPECT_LT(axt::find_line(c.listing, "Torsional reaction moment..: "),
            axt::find_line(c.listing, "Axial reaction force ......: "));
  // No axial or torsional result lines and no ratio for held directions.
  EXPECT_EQ(axt::find_line(c.listing, "Axial displacement......"), -1);
  EXPECT_EQ(axt::find_line(c.listing, "Torsional displacement......"), -1);
  EXPECT_EQ(axt::find_line(c.listing, "Torsional/axial"), -1);

  // The third flag holds the inner surface of a thick first layer, last.
  c = solve(0, 0.0, 0.0, {1, 1, 1}, istat);
  ASSERT_EQ(istat, 0);
  EXPECT_EQ(s.NBC, 3);
  EXPECT_EQ(s.A(3, 1), 1.0);
  EXPECT_EQ(s.X(1), 0.0);
  EXPECT_NE(axt::find_line(c.listing, "     Inner layer reaction force.: "), -1);

  // ... and nothing unless the first layer is thick.
  axt::reset();
  axt::cylinder(11, 0.1, 0.01, 2e11, 0.3, p, 0.0);
  solve(0, 0.0, 0.0, {0, 0, 1}, istat);
  ASSERT_EQ(istat, 0);
  EXPECT_EQ(AXSY_SOLUTION.NBC, 0);
  EXPECT_NE(AXSY_SOLUTION.X(1), 0.0);
}

// ILOAD = 0: the applied tension and torque are not applied.
TEST(StandardSolverLoads, TensionAndTorqueOnlyWithTheLoadsGroup) {
  for (int iload : {0, 1}) {
    axt::reset();
    axt::cylinder(12, 0.1, 0.02, 2e11, 0.3, 1e7, 0.0);
    int istat = 0;
    const Captured c = solve(iload, 1e6, 3e4, kFree, istat);
    ASSERT_EQ(istat, 0);
    const double endcap = axt::PI_SP * 1e7 * 0.1 * 0.1;
    EXPECT_TRUE(axt::close_rel(AXSY_SOLUTION.Q0(AXSY_SOLUTION.IAXIAL), endcap, 1e-15));
    EXPECT_TRUE(axt::close_rel(axt::value_after(c.listing, "True axial force (Tt)..............: "),
                               iload == 1 ? endcap + 1e6 : endcap));
    EXPECT_EQ(axt::value_after(c.listing, "Torsional load ....................: ", 
                               axt::find_line(c.listing, "Axial load ......")),
              iload == 1 ? 3e4 : 0.0);
    // The stiffness block is written only with the loads group.
    EXPECT_EQ(axt::find_line(c.listing, "Resulting cross-sectional properties") != -1, iload == 1);
  }
}

// A closed pipe element with the same pressure p inside and outside pulls
// its end caps together by n pi p (Ro^2 - Ri^2).
TEST(StandardSolverLoads, PipeElementEndCaps) {
  axt::reset();
  const double dout = 0.02, wall = 0.003, p = 4e6;
  const int pipe = axt::component(2, "Pipe", dout, dout, 1e-4, 1e-9, 2e-9, 2e11, 8e10);
  CROSS_SECTION_MODEL.COMP_RECORD(HC_WALL_THICKNESS, pipe) = wall;
  CROSS_SECTION_MODEL.COMP_RECORD(HC_PRESSURE_INNER, pipe) = p;
  CROSS_SECTION_MODEL.COMP_RECORD(HC_PRESSURE_OUTER, pipe) = p;
  axt::cylinder(12, 0.1, 0.01, 2e11, 0.3);
  axt::helix(1, 0.11, 30.0 * axt::DEG, {{7, pipe}});
  CROSS_SECTION_MODEL.ENDCAP_FORCE_ADD = 1234.0;
  int istat = 0;
  solve(0, 0.0, 0.0, kFree, istat);
  ASSERT_EQ(istat, 0);
  const double ro = 0.5 * dout, rin = ro - wall;
  EXPECT_TRUE(axt::close_rel(AXSY_SOLUTION.Q0(AXSY_SOLUTION.IAXIAL), -7 * axt::PI_SP * p * (ro * ro - rin * rin) + 1234.0,
                             1e-14));
}

// Initial contact pressures load a layer only when its flag is set, and
// always with its own pressures.
TEST(StandardSolverLoads, InitialContactPressuresOfEachLayer) {
  axt::reset();
  axt::cylinder(11, 0.1, 0.005, 2e11, 0.3);
  axt::general(0.105, 0.01, {4e9, -4e9, 0, 0, -4e9, 5e9, 0, 0, 0, 0, 1e9, 0, 0, 0, 0, 1e7});
  axt::general(0.115, 0.01, {4e9, -4e9, 0, 0, -4e9, 5e9, 0, 0, 0, 0, 1e9, 0, 0, 0, 0, 1e7});
  CrossSectionModel& cs = CROSS_SECTION_MODEL;
  cs.CYL_CONTACT_PRESSURE(1, 1) = 7e6;
  cs.CYL_CONTACT_PRESSURE(2, 1) = 9e6;
  cs.CYL_CONTACT_PRESSURE_FLAG(1) = 1;
  cs.CYL_CONTACT_PRESSURE(1, 2) = 2e6;
  cs.CYL_CONTACT_PRESSURE(2, 2) = 3e6;
  cs.CYL_CONTACT_PRESSURE_FLAG(2) = 1;
  cs.CYL_CONTACT_PRESSURE(1, 3) = 5e6;  // flag not set
  int istat = 0;
  const Captured c = solve(0, 0.0, 0.0, kFree, istat);
  ASSERT_EQ(istat, 0);
  const AxsySolution& s = AXSY_SOLUTION;
  const double tp = static_cast<double>(6.28318530717959f);
  EXPECT_DOUBLE_EQ(s.Q0(1), tp * (7e6 * 0.1 - 9e6 * 0.105));
  EXPECT_DOUBLE_EQ(s.Q0(2), tp * 2e6 * 0.105);
  EXPECT_DOUBLE_EQ(s.Q0(3), -tp * 3e6 * 0.115);
  EXPECT_EQ(s.Q0(4), 0.0);
  EXPECT_EQ(s.Q0(5), 0.0);
  // The contact pressure table lists every cylinder's pressures, flag or not.
  const int table = axt::find_line(c.listing, "Contact pressure loading");
  ASSERT_NE(table, -1);
  const std::vector<double> row3 = axt::numbers(c.listing[static_cast<std::size_t>(table + 8)]);
  EXPECT_EQ(row3, (std::vector<double>{3, 0.115, 0.125, 5e6, 0.0}));
}

// Two thin cylinders: external pressure on the outer one presses them
// together (a positive contact force, which the inner layer carries as its
// radial force); internal pressure on the outer one alone opens the gap.
TEST(StandardSolverContact, ClosedInterfacesCarryOpenOnesDoNot) {
  const double tp = static_cast<double>(6.28318530717959f);
  for (bool pressed : {true, false}) {
    axt::reset();
    axt::cylinder(11, 0.1, 0.005, 2e11, 0.3);
    axt::cylinder(11, 0.105, 0.005, 1e10, 0.4, pressed ? 0.0 : 2e6, pressed ? 2e6 : 0.0);
    int istat = 0;
    const Captured c = solve(0, 0.0, 0.0, kFree, istat);
    ASSERT_EQ(istat, 0);
    const AxsySolution& s = AXSY_SOLUTION;
    const int reactions = axt::find_line(c.listing, "Layer reaction forces");
    const std::vector<double> row1 = axt::numbers(c.listing[static_cast<std::size_t>(reactions + 6)]);
    const std::vector<double> row2 = axt::numbers(c.listing[static_cast<std::size_t>(reactions + 7)]);
    ASSERT_EQ(row1.size(), 4u);
    if (pressed) {
      EXPECT_GT(s.FCONT(1), 0.0);
      EXPECT_NEAR(s.X(2), s.X(1), 1e-12 * std::fabs(s.X(1)));
      // Radial equilibrium of each layer with the contact force.
      EXPECT_TRUE(axt::close_rel(row1[3], -s.FCONT(1), 2e-6));
      EXPECT_TRUE(axt::close_rel(row2[3], s.FCONT(1) - tp * 2e6 * 0.11, 2e-6));
      const std::vector<double> line = axt::numbers(c.listing[static_cast<std::size_t>(
          axt::find_line(c.listing, "      1  -  2"))]);
      EXPECT_TRUE(axt::close_rel(line[2], s.FCONT(1)));
      EXPECT_TRUE(axt::close_rel(line[3], s.FCONT(1) / (tp * 0.105)));
    } else {
      EXPECT_EQ(s.FCONT(1), 0.0);
      EXPECT_GT(s.X(2), s.X(1));
      EXPECT_EQ(row1[3], 0.0);
    }
  }
}

// Without axial displacement the ratio of the listing is "NA", not 0/0.
TEST(StandardSolverResults, RatioWithoutAxialDisplacement) {
  axt::reset();
  axt::cylinder(12, 0.1, 0.02, 2e11, 0.3);
  RUN_CONTROL.RESULT_UNIT = axt::kResult;
  int istat = 0;
  const Captured c = solve(0, 0.0, 0.0, kFree, istat);
  RUN_CONTROL.RESULT_UNIT = 0;
  ASSERT_EQ(istat, 0);
  EXPECT_NE(axt::find_line(c.listing, "     Torsional/axial displacement ratio.:           NA"), -1);
  EXPECT_NE(axt::find_line(c.result, "     Torsional/axial displacement ratio.............:  NA "), -1);
  EXPECT_NE(axt::find_line(c.result, "     Axial stiffness ...............................:  NA "), -1);
}

// One free layer carries the whole true axial force and torque: the bars
// of the first two charts are those loads, and the contact pressure chart
// has no interface, so its control line holds 0, 0, 3 and its three texts
// follow at once.
TEST(StandardSolverResults, BarChartsOfOneLayer) {
  axt::reset();
  const double ri = 0.1, p = 1e7;
  axt::cylinder(11, ri, 0.01, 2e11, 0.3, p, 0.0);
  int istat = -5;
  const Captured c =
      axt::capture([&] { TORVEX2(1, 1e5, 2e3, kFree, 0, 0, axt::kPlot, istat, axt::kListing); });
  ASSERT_EQ(istat, 0);
  const std::vector<std::string>& plot = c.plot;
  ASSERT_EQ(plot.size(), 21u);
  const float axial = static_cast<float>(axt::PI_SP * p * ri * ri + 1e5);
  const std::vector<std::string> texts{"  Axial force in layers", "  Torsion moment in layers",
                                       "  Layer contact pressure"};
  for (int chart = 0; chart < 2; ++chart) {
    const std::size_t at = static_cast<std::size_t>(8 * chart);
    EXPECT_EQ(plot[at], texts[static_cast<std::size_t>(chart)]);
    EXPECT_EQ(axt::numbers(plot[at + 1]), (std::vector<double>{1, 1, 3}));
    EXPECT_EQ(plot[at + 2], " 4");
    EXPECT_EQ(axt::numbers(plot[at + 3]), (std::vector<double>{0, 0, 1, 1}));
    const std::vector<double> y = axt::numbers(plot[at + 4]);
    ASSERT_EQ(y.size(), 4u);
    const double f = chart == 0 ? axial : 2e3;
    EXPECT_EQ(y[0], 0.0);
    EXPECT_TRUE(axt::close_rel(y[1], f, 1e-6));
    EXPECT_EQ(y[2], y[1]);
    EXPECT_EQ(y[3], 0.0);
    EXPECT_EQ(plot[at + 5], texts[static_cast<std::size_t>(chart)] + "*.");
    EXPECT_EQ(plot[at + 6], "  Layer number*.");
  }
  EXPECT_EQ(plot[7], "  Axial force*.");
  EXPECT_EQ(plot[15], "  Torsion moment*.");
  EXPECT_EQ(std::vector<std::string>(plot.begin() + 16, plot.end()),
            (std::vector<std::string>{"  Layer contact pressure", "           0           0           3",
                                      "  Layer contact pressure*.", "  Layer number*.", "  Contact pressure*."}));
  // The constraints table has its heading and no row.
  const int table = axt::find_line(c.listing, "Constraints and internal reaction forces");
  ASSERT_NE(table, -1);
  EXPECT_EQ(c.listing[static_cast<std::size_t>(table + 7)], "");
  EXPECT_EQ(c.listing[static_cast<std::size_t>(table + 8)], "");
  EXPECT_NE(c.listing[static_cast<std::size_t>(table + 9)].find("Resulting cross-sectional properties"),
            std::string::npos);
}

// Two beam layers and nothing else: no pressure tables and no cylinder
// stress tables, but the helix element response; the layers together carry
// the applied tension and torque.
TEST(StandardSolverResults, HelixLayersOnly) {
  axt::reset();
  const int wire = axt::component(3, "Flat wire", 0.004, 0.012, 4.8e-5, 6.4e-11, 2.2e-10, 2.1e11, 8.1e10);
  axt::helix(2, 0.1, 35.0 * axt::DEG, {{40, wire}});
  axt::helix(2, 0.104, -35.0 * axt::DEG, {{40, wire}});
  int istat = -5;
  const Captured c = solve(1, 2e5, 1e3, kFree, istat);
  ASSERT_EQ(istat, 0);
  EXPECT_EQ(axt::find_line(c.listing, "Hydrostatic pressure loading"), -1);
  EXPECT_EQ(axt::find_line(c.listing, "Contact pressure loading"), -1);
  EXPECT_EQ(axt::find_line(c.listing, "Cylinder stress/strains"), -1);
  EXPECT_NE(axt::find_line(c.listing, "--- AXIS-SYMMETRICAL ANALYSIS : Helix element response ---"), -1);
  const int sum = axt::find_line(c.listing, "Sum of all layers");
  ASSERT_NE(sum, -1);
  const std::vector<double> sums = axt::numbers(c.listing[static_cast<std::size_t>(sum)]);
  ASSERT_EQ(sums.size(), 3u);
  EXPECT_TRUE(axt::close_rel(sums[0], 2e5, 5e-6));
  EXPECT_TRUE(axt::close_rel(sums[1], 1e3, 5e-6));
}

// Interface numbers from 100 on take a third column instead of printing
// as asterisks.
TEST(StandardSolverResults, HundredInterfacesWidenTheirColumns) {
  axt::reset();
  for (int j = 0; j < 101; ++j) axt::cylinder(11, 0.1 + 0.001 * j, 0.001, 2e11, 0.3);
  int istat = 0;
  const Captured c = solve(0, 0.0, 0.0, kFree, istat);
  ASSERT_EQ(istat, 0);
  EXPECT_NE(axt::find_line(c.listing, "     98  - 99     0.000000E+00"), -1);
  EXPECT_NE(axt::find_line(c.listing, "     99  - 100     0.000000E+00"), -1);
  EXPECT_NE(axt::find_line(c.listing, "     100  - 101     0.000000E+00"), -1);
}

struct FailureCase {
  const char* name;
  std::vector<int> types;  // 0: a thick cylinder without wall; -1: a tendon layer with a ring stiffness
  std::vector<std::string> lines;
};

class Failures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(Failures, ReportAndErrorStatus) {
  const FailureCase& f = GetParam();
  axt::reset();
  const int wire = axt::round_wire("Wire", 0.005, 2.1e11, 8e10);
  double r = 0.1;
  for (int type : f.types) {
    if (type == 0) {
      axt::cylinder(12, r, 0.0, 2e11, 0.3);
    } else if (type == -1) {
      const int L = axt::helix(1, r, 35.0 * axt::DEG, {{20, wire}});
      CROSS_SECTION_MODEL.LAYER_RING_FLAG(L) = 1;
      CROSS_SECTION_MODEL.LAYER_GEOMETRY(LG_RING_STIFFNESS, L) = 1e7;
    } else if (type == 4 || type == 5 || type <= 3) {
      axt::helix(type, r, 35.0 * axt::DEG, {{20, wire}});
      CROSS_SECTION_MODEL.LAYER_TYPE(CROSS_SECTION_MODEL.NLAYER) = type;
    } else if (type == 21) {
      axt::general(r, 0.01, {1e300, 1e300, 1e300, 1e300, 1e300, 1e300, 1e300, 1e300, 1e300}, 1e300, 0.0);
    } else {
      axt::cylinder(12, r, 0.01, 2e11, 0.3);
      CROSS_SECTION_MODEL.LAYER_TYPE(CROSS_SECTION_MODEL.NLAYER) = type;
    }
    r += 0.01;
  }
  int istat = 0;
  const Captured c = solve(1, 1e6, 0.0, kFree, istat);
  EXPECT_EQ(istat, -1);
  std::vector<std::string> expected{""};
  for (const std::string& line : f.lines) expected.push_back(line);
  // QL's own message stands before the solver's lines.
  std::vector<std::string> tail(c.listing.end() - static_cast<long>(std::min(expected.size(), c.listing.size())),
                                c.listing.end());
  EXPECT_EQ(tail, expected);
  EXPECT_EQ(axt::find_line(c.listing, "Main results"), -1);
  // A failed solver leaves no system that a later analysis could re-solve.
  EXPECT_FALSE(AXSY_SOLUTION.SYSTEM_BUILT);
  for (int i = 1; i <= static_cast<int>(AXSY_SOLUTION.FCONT.size()); ++i) EXPECT_EQ(AXSY_SOLUTION.FCONT(i), 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    StandardSolver, Failures,
    ::testing::Values(
        FailureCase{"NoLayers", {}, {"     ** Error in routine TORVEX2 **", "     The cross section has no layers"}},
        FailureCase{"ContactLayer",
                    {12, 4},
                    {"     ** Error in routine TORVEX2 **",
                     "     Layer 2 is a veduvil contact layer, which AXI-SYMMETRICAL SOLVER 3 handles"}},
        FailureCase{"RingLayer",
                    {5, 12},
                    {"     ** Error in routine TORVEX2 **",
                     "     Layer 1 is a veduvil ring stiffness layer, which AXI-SYMMETRICAL SOLVER 3 handles"}},
        FailureCase{"RingStiffnessOnTendonLayer",
                    {12, -1},
                    {"     ** Error in routine TORVEX2 **",
                     "     Layer 2 has a ring stiffness, which AXI-SYMMETRICAL SOLVER 3 handles"}},
        FailureCase{"UnknownType",
                    {12, 15},
                    {"     ** Error in routine TORVEX2 **", "     Layer 2 has the unknown layer type code 15"}},
        FailureCase{"LayerNotFinite",
                    {12, 0},
                    {"     ** Error in routine TORVEX2 **", "     Layer number.....: 2",
                     "     The stiffness matrix or the loads of the layer are not finite numbers"}},
        FailureCase{"SolutionNotFinite", {21, 11}, {"     ** Error in routine TORVEX2 **"}},
        // A tendon layer with nothing inside it, free to twist: a mechanism.
        FailureCase{"Mechanism",
                    {1},
                    {"     ** Error in routine TORVEX2 **", "     The cross section is not restrained (a mechanism)"}}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// A refused cross section leaves the arrays of an earlier system as they
// were but clears the built flag: no later analysis re-solves a system
// whose solver failed.
TEST(StandardSolverFailure, RefusalClearsTheBuiltFlag) {
  axt::reset();
  axt::cylinder(12, 0.1, 0.02, 2e11, 0.3, 1e7, 0.0);
  int istat = 0;
  solve(0, 0.0, 0.0, kFree, istat);
  ASSERT_EQ(istat, 0);
  ASSERT_TRUE(AXSY_SOLUTION.SYSTEM_BUILT);
  const std::vector<double> x(AXSY_SOLUTION.X.span().begin(), AXSY_SOLUTION.X.span().end());
  CROSS_SECTION_MODEL.LAYER_TYPE(1) = 4;
  solve(0, 0.0, 0.0, kFree, istat);
  EXPECT_EQ(istat, -1);
  EXPECT_FALSE(AXSY_SOLUTION.SYSTEM_BUILT);
  EXPECT_EQ(std::vector<double>(AXSY_SOLUTION.X.span().begin(), AXSY_SOLUTION.X.span().end()), x);
}

}  // namespace
