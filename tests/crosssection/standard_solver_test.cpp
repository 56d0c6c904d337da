// standard_solver_test.cpp - TORVEX2 on cross sections built directly in
// the model: the numbering and constraint rows it stores, the helix entries
// it keeps, the "NA" ratio of its listing, the bar charts of one layer, and
// the store routines. What both solvers do alike is tested in
// axsy_solvers_test.cpp.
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

}  // namespace
