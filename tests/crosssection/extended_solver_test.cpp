// extended_solver_test.cpp - TORVEX3 on cross sections built directly in
// the model: the numbering, constraint rows and constants it stores; the
// same solution as TORVEX2 where both solvers apply; bonded plies against
// the Lame solution of a compound tube; a veduvil contact layer and a
// ring-stiffness layer against hand-computed solutions; its stiffness and
// ratio lines; and the restraint check of a solution (AXSY_RESTRAINED).
// What both solvers do alike, and the cross sections they refuse, are
// tested in axsy_solvers_test.cpp.
#include "crosssection/extended_solver.h"
#include "frame/case_printing.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "crosssection/assembly_helpers.h"
#include "crosssection/axsy_solution.h"
#include "crosssection/axsy_store.h"
#include "crosssection/axsy_test_support.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/extended_solver_test_support.h"
#include "crosssection/helix_contact_stiffness.h"
#include "crosssection/helix_stiffness.h"
#include "crosssection/standard_solver.h"

namespace {

using test_cases::PrintTo;

using axt::Captured;
using axt::close_rel;

// ---- numbering ----------------------------------------------------------

struct NumberingCase {
  const char* name;
  std::vector<int> types;  // 4: a contact layer of SLOTS slots
  int slots;
  std::vector<int> mrdof;  // NL + 1 values
  std::vector<int> mcdof;  // NL + 1 values
  int ndof, maxldof;
};

class ExtendedNumbering : public ::testing::TestWithParam<NumberingCase> {};

// Radial dofs first (two for contact, thick, orthotropic and general 4-dof
// layers), the axial and twist dofs right after the last radial one, then
// one dof per slot of each contact layer.
TEST_P(ExtendedNumbering, RadialThenAxialAndTwistThenContactDofs) {
  const NumberingCase& c = GetParam();
  axt::reset();
  const int wire = axt::round_wire("Wire", 0.005, 2.1e11, 8e10);
  const int rod = t3::contact_rod("Rod", 0.01, 1e9, 0.3);
  double r = 0.1;
  for (int type : c.types) {
    if (type == 4)
      t3::contact_layer(r + 0.005, r + 0.005, 0.5, std::vector<std::pair<int, int>>(c.slots, {10, rod}));
    else if (type == 5)
      t3::ring_layer(r, 0.6, {{30, wire}}, 1e6);
    else if (type <= 3)
      axt::helix(type, r, 35.0 * axt::DEG, {{20, wire}});
    else if (type == 22)
      axt::general(r, 0.005, {1e9, -1e9, 0, 0, -1e9, 2e9, 0, 0, 0, 0, 1e9, 0, 0, 0, 0, 1e7});
    else if (type == 14)
      axt::ortho(r, 0.005, 0.0, 1e10, 1e10, 1e10, 4e9, 0.3, 0.3, 0.3);
    else
      axt::cylinder(type, r, 0.005, 2e11, 0.3);
    r += 0.01;
  }
  int istat = 99;
  t3::solve(0, 0.0, 0.0, t3::kFree, istat);
  ASSERT_EQ(istat, 0);
  const AxsySolution& s = AXSY_SOLUTION;
  const int nl = static_cast<int>(c.types.size());
  const int nrad = c.mrdof.back();
  EXPECT_TRUE(s.SYSTEM_BUILT);
  EXPECT_EQ(s.NRAD, nrad);
  EXPECT_EQ(s.IAXIAL, nrad + 1);
  EXPECT_EQ(s.ITORS, nrad + 2);
  EXPECT_EQ(s.NDOF, c.ndof);
  EXPECT_EQ(s.MAXLDOF, c.maxldof);
  int ncontact = 0;
  for (int type : c.types) ncontact += type == 4 ? 1 : 0;
  EXPECT_EQ(s.NBC, 0);
  EXPECT_EQ(s.ME, 0);
  EXPECT_EQ(s.M, nl - 1 + ncontact);
  for (int j = 1; j <= nl + 1; ++j) {
    EXPECT_EQ(s.MRDOF(j), c.mrdof[static_cast<std::size_t>(j - 1)]) << "layer " << j;
    EXPECT_EQ(s.MCDOF(j), c.mcdof[static_cast<std::size_t>(j - 1)]) << "layer " << j;
  }
  for (int j = 1; j <= nl; ++j) {
    const int type = c.types[static_cast<std::size_t>(j - 1)];
    if (type == 4) {
      EXPECT_EQ(s.NLDOF(j), 4 + c.slots);
      EXPECT_EQ(s.LDOF(1, j), 0) << "no dof map of a contact layer";
      continue;
    }
    const bool two = type == 12 || type == 14 || type == 22;
    ASSERT_EQ(s.NLDOF(j), two ? 4 : 3);
    EXPECT_EQ(s.LDOF(1, j), s.MRDOF(j));
    if (two) {
      EXPECT_EQ(s.LDOF(2, j), s.MRDOF(j) + 1);
    }
    EXPECT_EQ(s.LDOF(s.NLDOF(j) - 1, j), s.IAXIAL);
    EXPECT_EQ(s.LDOF(s.NLDOF(j), j), s.ITORS);
  }
  // Interface rows: -1 on the outer radial dof of layer k, +1 on the next.
  for (int k = 1; k <= nl - 1; ++k) {
    const int o = s.MRDOF(k + 1) - 1;
    for (int d = 1; d <= s.NDOF; ++d) EXPECT_EQ(s.A(k, d), d == o ? -1.0 : d == o + 1 ? 1.0 : 0.0);
  }
  EXPECT_EQ(s.FCONT(nl), 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    ExtendedSolver, ExtendedNumbering,
    ::testing::Values(NumberingCase{"OneThinCylinder", {11}, 0, {1, 1}, {0, 3}, 3, 4},
                      NumberingCase{"ThickAndTendon", {12, 1}, 0, {1, 3, 3}, {0, 0, 5}, 5, 4},
                      NumberingCase{"EveryKind",
                                    {2, 14, 22, 4, 13, 3, 5, 21, 4},
                                    3,
                                    {1, 2, 4, 6, 8, 9, 10, 11, 12, 13},
                                    {0, 0, 0, 16, 0, 0, 0, 0, 19, 21},
                                    21,
                                    7}),
    [](const ::testing::TestParamInfo<NumberingCase>& info) { return std::string(info.param.name); });

// A cross section without contact layers and bonded plies: ME = NBC,
// NDOF = NRAD + 2, every constraint constant 0 (the test printout shows
// them); a single layer without boundary flags has no constraint row at
// all, and the printout then shows the titles of the constraint matrix,
// constants and multipliers with nothing under them.
TEST(ExtendedSolverStore, RowsAndConstantsWithoutContactLayers) {
  axt::reset();
  axt::cylinder(12, 0.1, 0.01, 2e11, 0.3, 5e6, 0.0);
  axt::cylinder(11, 0.11, 0.004, 1e9, 0.4);
  int istat = 0;
  Captured c = t3::solve(0, 0.0, 0.0, {1, 0, 0}, istat, 1);
  ASSERT_EQ(istat, 0);
  const AxsySolution& s = AXSY_SOLUTION;
  EXPECT_EQ(s.ME, s.NBC);
  EXPECT_EQ(s.ME, 1);
  EXPECT_EQ(s.M, 2);
  EXPECT_EQ(s.NDOF, s.NRAD + 2);
  EXPECT_EQ(s.MCDOF(3), s.NDOF);
  int b = axt::find_line(c.listing, "Constraint vector B");
  ASSERT_NE(b, -1);
  EXPECT_EQ(c.listing[static_cast<std::size_t>(b + 1)], "   0.0000E+00");
  EXPECT_EQ(c.listing[static_cast<std::size_t>(b + 2)], "   0.0000E+00");
  EXPECT_EQ(c.listing[static_cast<std::size_t>(b + 3)], "  ");

  axt::reset();
  axt::cylinder(11, 0.1, 0.004, 2e11, 0.3, 5e6, 0.0);
  c = t3::solve(0, 0.0, 0.0, t3::kFree, istat, 1);
  ASSERT_EQ(istat, 0);
  EXPECT_EQ(s.M, 0);
  EXPECT_EQ(s.A.rows(), 0u);
  for (const char* title : {"Constraint matrix A", "Constraint vector B", "Lagrange multipliers (result)"}) {
    const int at = axt::find_line(c.listing, title);
    ASSERT_NE(at, -1) << title;
    const std::string& next = c.listing[static_cast<std::size_t>(at + 1)];
    EXPECT_TRUE(next == "  " || next.empty()) << title << ": " << next;
  }
}

// Helix entries follow the model's first-entry table, ring-stiffness
// layers included; contact entries their own table; each KHEL column is
// ONE element of the slot, each KCON column the unscaled contact element.
TEST(ExtendedSolverStore, ElementMatricesOfHelixAndContactEntries) {
  axt::reset();
  const int a = axt::round_wire("A", 0.004, 2.1e11, 8e10);
  const int b = axt::round_wire("B", 0.006, 2.1e11, 8e10);
  const int rod = t3::contact_rod("Rod", 0.01, 2e9, 0.4);
  axt::cylinder(12, 0.09, 0.01, 2.1e11, 0.3);
  t3::ring_layer(0.1, 0.4, {{10, a}, {12, b}}, 2e6);
  t3::contact_layer(0.111, 0.111, 0.6, {{40, rod}, {1, rod}});
  axt::helix(2, 0.116, -0.7, {{30, b}});
  int istat = -5;
  t3::solve(0, 0.0, 0.0, t3::kFree, istat);
  ASSERT_EQ(istat, 0);
  const AxsySolution& s = AXSY_SOLUTION;
  ASSERT_EQ(s.KHEL.cols(), 3u);
  ASSERT_EQ(s.KCON.cols(), 2u);
  for (int v = 1; v <= 9; ++v) {
    const double ring = v == 1 ? 39.47841980153157 * 2e6 : 0.0;
    EXPECT_DOUBLE_EQ(s.KLAY(v, 2), 10 * s.KHEL(v, 1) + 12 * s.KHEL(v, 2) + ring) << v;
    EXPECT_DOUBLE_EQ(s.KLAY(v, 4), 30 * s.KHEL(v, 3)) << v;
  }
  std::array<double, 25> k1{};
  CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const double rin = cs.SLOT_INNER_RADIUS(1, 3);
  HELIX_CONTACT_ELEMENT_ISO(rin, rin + 0.01, cs.COMP_RECORD(HC_EA, rod), cs.COMP_RECORD(HC_EI_TANGENTIAL, rod), 0.4,
                            0.6, k1);
  for (int v = 1; v <= 25; ++v) {
    EXPECT_EQ(s.KCON(v, 1), k1[static_cast<std::size_t>(v - 1)]);
    EXPECT_EQ(s.KCON(v, 2), k1[static_cast<std::size_t>(v - 1)]);
  }
  // The system matrix holds 40 times the element matrix of slot 1 and once
  // that of slot 2: the 40 rods of slot 1 share its own dof as they share
  // the others, so its row and column grow 40 times too.
  const int r = s.MRDOF(3);
  const int shared[4] = {r, r + 1, s.IAXIAL, s.ITORS};
  const int own1 = s.MCDOF(3), own2 = s.MCDOF(3) + 1;
  EXPECT_EQ(own1, s.ITORS + 1);
  const auto at = [](const std::array<double, 25>& k, int i, int j) {
    return k[static_cast<std::size_t>((j - 1) * 5 + i - 1)];
  };
  EXPECT_DOUBLE_EQ(s.KSYS(own1, own1), 40 * at(k1, 5, 5));
  EXPECT_DOUBLE_EQ(s.KSYS(own2, own2), at(k1, 5, 5));
  EXPECT_EQ(s.KSYS(own1, own2), 0.0);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_DOUBLE_EQ(s.KSYS(shared[i - 1], own1), 40 * at(k1, i, 5));
    EXPECT_DOUBLE_EQ(s.KSYS(own2, shared[i - 1]), at(k1, 5, i));
  }
  EXPECT_DOUBLE_EQ(s.KSYS(r, r + 1), 41 * at(k1, 1, 2));
  // The contact layer's matrix, rebuilt, is that layer's share of KSYS.
  std::vector<double> kl(36);
  std::vector<int> dof(6);
  ASSERT_EQ(AXSY_LAYER_MATRIX(3, kl, dof), 6);
  EXPECT_EQ(dof, (std::vector<int>{r, r + 1, s.IAXIAL, s.ITORS, own1, own2}));
  EXPECT_DOUBLE_EQ(kl[4 * 6 + 4], 40 * at(k1, 5, 5));
  EXPECT_DOUBLE_EQ(kl[5 * 6 + 5], at(k1, 5, 5));
  EXPECT_DOUBLE_EQ(kl[1 * 6 + 0], 41 * at(k1, 1, 2));
}

// A pitch layer uses each slot's own inner radius and lay angle; ortho and
// general layers take their own initial contact pressures.
TEST(ExtendedSolverStore, PitchSlotsAndInitialContactPressures) {
  axt::reset();
  const int zeta = axt::component(3, "Zeta", 0.006, 0.014, 8e-5, 2.4e-10, 6e-10, 2.07e11, 7.96e10);
  const int clip = axt::component(3, "Clip", 0.003, 0.006, 1.8e-5, 1.35e-11, 4e-11, 2.07e11, 7.96e10);
  axt::ortho(0.08, 0.01, 0.2, 1e10, 1e10, 2e10, 4e9, 0.3, 0.3, 0.3);
  const int pitch = axt::helix(3, 0.09, 1.5, {{1, zeta}, {1, clip}});
  CrossSectionModel& cs = CROSS_SECTION_MODEL;
  cs.SLOT_INNER_RADIUS(2, pitch) = 0.0915;
  cs.SLOT_LAY_ANGLE(2, pitch) = 1.45;
  axt::general(0.1, 0.01, {4e9, -4e9, 0, 0, -4e9, 5e9, 0, 0, 0, 0, 1e9, 0, 0, 0, 0, 1e7});
  cs.CYL_CONTACT_PRESSURE(1, 1) = 7e6;
  cs.CYL_CONTACT_PRESSURE(2, 1) = 9e6;
  cs.CYL_CONTACT_PRESSURE_FLAG(1) = 1;
  cs.CYL_CONTACT_PRESSURE(1, 3) = 2e6;
  cs.CYL_CONTACT_PRESSURE(2, 3) = 3e6;
  cs.CYL_CONTACT_PRESSURE_FLAG(3) = 1;
  int istat = 0;
  t3::solve(0, 0.0, 0.0, t3::kFree, istat);
  ASSERT_EQ(istat, 0);
  const AxsySolution& s = AXSY_SOLUTION;
  std::array<double, 9> k{};
  HELIX_ELEMENT_MATRIX((0.0915 + (0.0915 + 0.003)) / 2.0, 1.45, 1.8e-5 * 2.07e11, 4e-11 * 7.96e10,
                       1.35e-11 * 2.07e11, 2, k);
  for (int v = 1; v <= 9; ++v) EXPECT_EQ(s.KHEL(v, 2), k[static_cast<std::size_t>(v - 1)]);
  const double tp = t3::TWO_PI_SP;
  EXPECT_DOUBLE_EQ(s.Q0(1), tp * 0.08 * 7e6);
  EXPECT_DOUBLE_EQ(s.Q0(2), -tp * 0.09 * 9e6);
  EXPECT_DOUBLE_EQ(s.Q0(4), tp * 0.1 * 2e6);
  EXPECT_DOUBLE_EQ(s.Q0(5), -tp * 0.11 * 3e6);
  EXPECT_EQ(s.Q0(s.IAXIAL), 0.0);
}

// A contact layer of 22 slots (26 local dofs, 26 dofs in all): in the
// test printout its columns wrap after 15 values and the rows of the
// system matrix after 20, in the layer stiffness listing its columns wrap
// after 25 values (the 2X of the first line is not repeated); the dof list
// stays on one line. Layouts as gfortran writes them.
TEST(ExtendedSolverPrintout, LongColumnsAndRowsWrap) {
  axt::reset();
  const int rod = t3::contact_rod("Rod", 0.01, 2e9, 0.4);
  t3::contact_layer(0.115, 0.115, 0.5, std::vector<std::pair<int, int>>(22, {3, rod}));
  int istat = 0;
  const Captured c = t3::solve(0, 0.0, 0.0, t3::kFree, istat, 1, 1);
  ASSERT_EQ(istat, 0);
  ASSERT_EQ(AXSY_SOLUTION.NDOF, 26);
  ASSERT_EQ(AXSY_SOLUTION.MAXLDOF, 26);
  const auto count = [](const std::string& line) { return axt::numbers(line).size(); };
  const int mefa = axt::find_line(c.listing, " MEFA : ");
  ASSERT_NE(mefa, -1);
  const std::string& dofs = c.listing[static_cast<std::size_t>(mefa)];
  EXPECT_EQ(dofs.substr(0, 32), " MEFA :            1           2");
  EXPECT_EQ(dofs.size(), 8u + 26u * 12u);
  for (int col = 0; col < 26; ++col) {
    const std::string& first = c.listing[static_cast<std::size_t>(mefa + 1 + 2 * col)];
    const std::string& second = c.listing[static_cast<std::size_t>(mefa + 2 + 2 * col)];
    EXPECT_EQ(count(first), 15u) << col;
    EXPECT_EQ(first.size(), 15u * 15u) << col;
    EXPECT_EQ(count(second), 11u) << col;
    EXPECT_EQ(second.size(), 11u * 15u) << col;
  }
  const int system = axt::find_line(c.listing, "------------System Stiffness matrix -------------");
  ASSERT_NE(system, -1);
  for (int row = 0; row < 26; ++row) {
    EXPECT_EQ(c.listing[static_cast<std::size_t>(system + 1 + 2 * row)].size(), 20u * 13u);
    EXPECT_EQ(c.listing[static_cast<std::size_t>(system + 2 + 2 * row)].size(), 6u * 13u);
  }
  const int legend = axt::find_line(c.listing, "     dof >= 5 ..............: circumferential strain ");
  ASSERT_NE(legend, -1);
  for (int col = 0; col < 26; ++col) {
    const std::string& first = c.listing[static_cast<std::size_t>(legend + 2 + 2 * col)];
    const std::string& second = c.listing[static_cast<std::size_t>(legend + 3 + 2 * col)];
    EXPECT_EQ(first.size(), 2u + 25u * 15u) << col;
    EXPECT_EQ(first.substr(0, 5), "     ") << col;
    EXPECT_EQ(count(second), 1u) << col;
    EXPECT_EQ(second.size(), 15u) << col;
  }
  // The column of the 26th dof is the 5th column of the last slot's three
  // rods: three times one rod's.
  const std::vector<double> last = axt::numbers(c.listing[static_cast<std::size_t>(legend + 2 + 2 * 25)]);
  ASSERT_EQ(last.size(), 25u);
  EXPECT_TRUE(close_rel(last[0], 3 * AXSY_SOLUTION.KCON(21, 22), 3e-6));
  EXPECT_TRUE(close_rel(axt::numbers(c.listing[static_cast<std::size_t>(legend + 3 + 2 * 25)])[0],
                        3 * AXSY_SOLUTION.KCON(25, 22), 3e-6));
}

// ---- the same solution as the standard solver ---------------------------

struct CrossCheckCase {
  const char* name;
  int build;   // which cross section
  int nslots;  // slots of its tendon, beam and pitch layers
  std::array<int, 3> ibc;
  double teff, torq;
};

void build_cross_section(int which) {
  axt::reset();
  const int wire = axt::round_wire("Wire", 0.005, 2.1e11, 8.1e10);
  const int flat = axt::component(3, "Flat", 0.004, 0.01, 4e-5, 5.3e-11, 1.9e-10, 2.07e11, 7.96e10);
  const int pipe = axt::component(2, "Pipe", 0.012, 0.012, 5e-5, 7e-10, 1.4e-9, 2.1e11, 8.1e10);
  CROSS_SECTION_MODEL.COMP_RECORD(HC_WALL_THICKNESS, pipe) = 0.0015;
  CROSS_SECTION_MODEL.COMP_RECORD(HC_PRESSURE_INNER, pipe) = 3e7;
  if (which == 1) {
    // Every layer type of the standard solver, pressures inside and out.
    axt::cylinder(12, 0.1, 0.01, 2.1e11, 0.3, 2e7, 0.0);
    axt::helix(1, 0.11, 35.0 * axt::DEG, {{100, wire}});
    axt::ortho(0.115, 0.004, 0.3, 1e10, 1e10, 1.3e11, 3.5e9, 0.45, 0.02, 0.02);
    const int p = axt::helix(3, 0.119, 1.5, {{1, flat}, {1, wire}});
    CROSS_SECTION_MODEL.SLOT_INNER_RADIUS(2, p) = 0.1195;
    CROSS_SECTION_MODEL.SLOT_LAY_ANGLE(2, p) = 1.48;
    axt::cylinder(11, 0.124, 0.002, 5e8, 0.4);
    axt::helix(2, 0.126, -40.0 * axt::DEG, {{60, flat}, {6, pipe}});
    axt::cylinder(13, 0.138, 0.003, 3e9, 0.35);
    axt::general(0.141, 0.004, {2e11, -2.2e11, 1e8, 0, -2.2e11, 2.5e11, 2e8, 0, 1e8, 2e8, 3e8, 0, 0, 0, 0, 4e6});
    axt::general(0.145, 0.006, {5e9, 2e7, 0, 2e7, 4e8, 0, 0, 0, 2e5}, 0.0, 1e6);
    CROSS_SECTION_MODEL.ENDCAP_FORCE_ADD = -3e4;
  } else {
    // External pressure only: every interface pressed together.
    axt::cylinder(11, 0.1, 0.004, 2.1e11, 0.3);
    axt::helix(1, 0.104, 30.0 * axt::DEG, {{80, wire}});
    axt::helix(1, 0.109, -30.0 * axt::DEG, {{80, wire}});
    axt::cylinder(12, 0.114, 0.008, 1e9, 0.45, 0.0, 4e6);
  }
}

class ExtendedSameAsStandard : public ::testing::TestWithParam<CrossCheckCase> {};

// Where both solvers apply they solve the same system in a different
// numbering: the same displacements, contact forces, reactions and layer
// forces (to round-off), and the same tables of the listing.
TEST_P(ExtendedSameAsStandard, DisplacementsForcesAndTables) {
  const CrossCheckCase& c = GetParam();
  build_cross_section(c.build);
  int istat = -5;
  RUN_CONTROL.RESULT_UNIT = axt::kResult;
  const Captured two = axt::capture([&] { TORVEX2(1, c.teff, c.torq, c.ibc, 0, 0, 0, istat, axt::kListing); });
  ASSERT_EQ(istat, 0);
  const AxsySolution s2 = AXSY_SOLUTION;
  istat = -5;
  const Captured three = t3::solve(1, c.teff, c.torq, c.ibc, istat, 0, 0, true);
  ASSERT_EQ(istat, 0);
  const AxsySolution& s3 = AXSY_SOLUTION;
  const int nl = CROSS_SECTION_MODEL.NLAYER;
  ASSERT_EQ(s3.NDOF, s2.NDOF - 1);
  ASSERT_EQ(s3.NRAD, s2.NRAD - 1);
  double scale = 0.0;
  for (int i = 1; i <= s3.NRAD; ++i) scale = std::max(scale, std::fabs(s2.X(i)));
  for (int i = 1; i <= s3.NRAD; ++i) EXPECT_NEAR(s3.X(i), s2.X(i), 1e-9 * scale) << "radial dof " << i;
  // (A held dof is zero to round-off.)
  EXPECT_NEAR(s3.X(s3.IAXIAL), s2.X(s2.IAXIAL), 1e-9 * std::fabs(s2.X(s2.IAXIAL)) + 1e-25);
  EXPECT_NEAR(s3.X(s3.ITORS), s2.X(s2.ITORS), 1e-9 * std::fabs(s2.X(s2.ITORS)) + 1e-25);
  double fmax = 0.0;
  for (int k = 1; k <= nl; ++k) fmax = std::max(fmax, std::fabs(s2.FCONT(k)));
  for (int k = 1; k <= nl; ++k) EXPECT_NEAR(s3.FCONT(k), s2.FCONT(k), 1e-9 * fmax) << "interface " << k;
  for (int j = 1; j <= nl; ++j) {
    EXPECT_EQ(s3.NLDOF(j), s2.NLDOF(j));
    for (int v = 1; v <= s2.NLDOF(j) * s2.NLDOF(j); ++v) EXPECT_EQ(s3.KLAY(v, j), s2.KLAY(v, j));
  }
  for (std::size_t v = 0; v < s2.KHEL.span().size(); ++v) EXPECT_EQ(s3.KHEL.span()[v], s2.KHEL.span()[v]);
  EXPECT_DOUBLE_EQ(s3.Q0(s3.IAXIAL), s2.Q0(s2.IAXIAL));
  for (int i = 1; i <= s3.NRAD; ++i) EXPECT_DOUBLE_EQ(s3.Q0(i), s2.Q0(i));

  // The printed tables agree, every number to the printed digits but the
  // last.
  // The numbers of N lines from the line holding TITLE on.
  const auto block = [](const std::vector<std::string>& lines, const std::string& title, int n) {
    const int at = axt::find_line(lines, title);
    EXPECT_NE(at, -1) << title;
    std::vector<double> v;
    for (int i = at; i >= 0 && i < at + n && i < static_cast<int>(lines.size()); ++i)
      for (double x : axt::numbers(lines[static_cast<std::size_t>(i)])) v.push_back(x);
    return v;
  };
  const std::pair<const char*, int> tables[] = {{"Layer reaction forces", nl + 9},
                                                {"Constraints and internal reaction forces", nl + 6},
                                                {"Helix component forces", 6 + c.nslots},
                                                {"Helix axial stress", 6 + c.nslots}};
  for (const auto& [title, lines] : tables) {
    const std::vector<double> v2 = block(two.listing, title, lines), v3 = block(three.listing, title, lines);
    ASSERT_EQ(v2.size(), v3.size()) << title;
    double big = 0.0;
    for (double x : v2) big = std::max(big, std::fabs(x));
    for (std::size_t i = 0; i < v2.size(); ++i)
      EXPECT_NEAR(v3[i], v2[i], 2e-6 * std::fabs(v2[i]) + 1e-9 * big) << title;
  }
  // The result-interface summary: the same words and numbers.
  const std::vector<double> r2 = block(two.result, "Resulting cross-sectional properties", 16);
  const std::vector<double> r3 = block(three.result, "Resulting cross-sectional properties", 16);
  ASSERT_EQ(r2.size(), r3.size());
  for (std::size_t i = 0; i < r2.size(); ++i) EXPECT_NEAR(r3[i], r2[i], 2e-6 * std::fabs(r2[i]));
  for (const char* word : {"displ................: free", "displ................: constrained", ":  NA "}) {
    EXPECT_EQ(axt::find_line(two.result, word) == -1, axt::find_line(three.result, word) == -1) << word;
  }
  RUN_CONTROL.RESULT_UNIT = 0;
}

INSTANTIATE_TEST_SUITE_P(
    ExtendedSolver, ExtendedSameAsStandard,
    ::testing::Values(CrossCheckCase{"EveryStandardLayerFree", 1, 5, {0, 0, 0}, 1.2e6, 3e3},
                      CrossCheckCase{"EveryStandardLayerAxialHeld", 1, 5, {1, 0, 0}, 1.2e6, 3e3},
                      CrossCheckCase{"PressedTwistHeld", 2, 2, {0, 1, 0}, 5e5, 0.0},
                      CrossCheckCase{"PressedBothHeld", 2, 2, {1, 1, 0}, 5e5, 1e3}),
    [](const ::testing::TestParamInfo<CrossCheckCase>& info) { return std::string(info.param.name); });

// ---- boundary conditions ------------------------------------------------

// ILOAD = 0: no applied loads, no stiffness lines in the listing even with
// displacements, but the result-interface summary still gives them; a
// zero axial displacement leaves both ratios out of the listing and gives
// "NA" in the summary.
TEST(ExtendedSolverResults, StiffnessAndRatioLines) {
  axt::reset();
  axt::cylinder(12, 0.1, 0.02, 2e11, 0.3, 1e7, 0.0);
  int istat = 0;
  Captured c = t3::solve(0, 1e6, 3e4, t3::kFree, istat, 0, 0, true);
  ASSERT_EQ(istat, 0);
  const double endcap = t3::PI_SP * 1e7 * 0.1 * 0.1;
  EXPECT_TRUE(close_rel(axt::value_after(c.listing, "True axial force (Tt)..............: "), endcap));
  EXPECT_EQ(axt::find_line(c.listing, "Axial stiffness ..................."), -1);
  EXPECT_NE(axt::find_line(c.listing, "Torsional/axial displacement ratio.: "), -1);
  EXPECT_NE(axt::find_line(c.result, "     Axial stiffness ...............................: 0."), -1);
  EXPECT_NE(axt::find_line(c.result, "     Torsional stiffness ...........................:  NA "), -1);

  // Without any load there is no axial displacement.
  axt::reset();
  axt::cylinder(12, 0.1, 0.02, 2e11, 0.3);
  c = t3::solve(1, 0.0, 0.0, t3::kFree, istat, 0, 0, true);
  ASSERT_EQ(istat, 0);
  EXPECT_EQ(axt::find_line(c.listing, "Torsional/axial"), -1);
  EXPECT_EQ(axt::find_line(c.listing, "Radial/axial"), -1);
  EXPECT_EQ(axt::find_line(c.listing, "Radial stiffness"), -1);
  EXPECT_NE(axt::find_line(c.result, "     Torsional/axial displacement ratio.............:  NA "), -1);
}

// ---- bonded plies -------------------------------------------------------

// Bonded interfaces are equality rows right after the boundary rows, the
// other interfaces follow in order, and FCONT takes each interface's own
// multiplier. Two plies under tension whose inner ply shrinks more than
// the outer one (higher Poisson ratio) pull on each other: a tensile
// (negative) interface force, where the standard solver lets them part.
// Reference: the generalized plane-strain Lame solution of the compound
// tube, u = a r + b / r in each ply, radial stress free inside and out,
// continuous at the bond, axial force T.
TEST(ExtendedSolverBonded, RowOrderAndTensileBond) {
  axt::reset();
  axt::cylinder(11, 0.08, 0.004, 2e11, 0.3);
  axt::cylinder(11, 0.084, 0.004, 2e11, 0.3);
  t3::iso_ply(0.1, 0.004, 2e10, 0.45);
  t3::iso_ply(0.104, 0.004, 2e10, 0.45);
  t3::iso_ply(0.108, 0.004, 2e10, 0.45);
  t3::composite_pipe(3, 5);
  int istat = 0;
  t3::solve(1, 2e5, 0.0, {0, 1, 0}, istat);
  ASSERT_EQ(istat, 0);
  const AxsySolution& s = AXSY_SOLUTION;
  EXPECT_EQ(s.NBC, 1);
  EXPECT_EQ(s.ME, 3);
  EXPECT_EQ(s.M, 5);
  const int outer[] = {0, 1, 2, 4, 6};  // outer radial dof of layers 1 .. 4
  const int row_of[] = {0, 4, 5, 2, 3};  // the row of interfaces 1 .. 4
  for (int k = 1; k <= 4; ++k) {
    const int r = row_of[k];
    EXPECT_EQ(s.A(r, outer[k]), -1.0) << k;
    EXPECT_EQ(s.A(r, outer[k] + 1), 1.0) << k;
  }
  EXPECT_NEAR(s.X(5), s.X(4), 1e-15);
  EXPECT_NEAR(s.X(7), s.X(6), 1e-15);

  // Two bonded plies, inner nu = 0.45, outer nu = 0.2.
  axt::reset();
  const double r0 = 0.1, r1 = 0.104, r2 = 0.11, e1 = 2e10, e2 = 5e10, n1 = 0.45, n2 = 0.2, tension = 3e5;
  t3::iso_ply(r0, r1 - r0, e1, n1);
  t3::iso_ply(r1, r2 - r1, e2, n2);
  t3::composite_pipe(1, 2);
  t3::solve(1, tension, 0.0, {0, 1, 0}, istat);
  ASSERT_EQ(istat, 0);
  // Unknowns a1, b1, a2, b2, eps: sigma_r = (lambda + mu) 2a... written with
  // lambda = E nu/((1+nu)(1-2nu)), mu = E/(2(1+nu)):
  // sigma_r(r) = 2(lambda + mu) a - 2 mu b / r^2 + lambda eps,
  // sigma_z = 2 lambda a + (lambda + 2 mu) eps.
  const auto lam = [](double e, double nu) { return e * nu / ((1 + nu) * (1 - 2 * nu)); };
  const auto mu = [](double e, double nu) { return e / (2 * (1 + nu)); };
  const double l1 = lam(e1, n1), m1 = mu(e1, n1), l2 = lam(e2, n2), m2 = mu(e2, n2);
  const double pi = 3.14159265358979323846;
  double m[5][6] = {
      {2 * (l1 + m1), -2 * m1 / (r0 * r0), 0, 0, l1, 0},
      {0, 0, 2 * (l2 + m2), -2 * m2 / (r2 * r2), l2, 0},
      {r1, 1 / r1, -r1, -1 / r1, 0, 0},
      {2 * (l1 + m1), -2 * m1 / (r1 * r1), -2 * (l2 + m2), 2 * m2 / (r1 * r1), l1 - l2, 0},
      {2 * l1 * pi * (r1 * r1 - r0 * r0), 0, 2 * l2 * pi * (r2 * r2 - r1 * r1), 0,
       (l1 + 2 * m1) * pi * (r1 * r1 - r0 * r0) + (l2 + 2 * m2) * pi * (r2 * r2 - r1 * r1), tension}};
  for (int col = 0; col < 5; ++col) {  // Gauss-Jordan with partial pivoting
    int piv = col;
    for (int r = col + 1; r < 5; ++r)
      if (std::fabs(m[r][col]) > std::fabs(m[piv][col])) piv = r;
    std::swap(m[col], m[piv]);
    for (int r = 0; r < 5; ++r) {
      if (r == col) continue;
      const double f = m[r][col] / m[col][col];
      for (int k = col; k < 6; ++k) m[r][k] -= f * m[col][k];
    }
  }
  const double a1 = m[0][5] / m[0][0], b1 = m[1][5] / m[1][1], eps = m[4][5] / m[4][4];
  const double sr = 2 * (l1 + m1) * a1 - 2 * m1 * b1 / (r1 * r1) + l1 * eps;  // at the bond
  EXPECT_GT(sr, 0.0);  // the reference itself: the bond is in tension
  EXPECT_TRUE(close_rel(s.X(s.IAXIAL), eps, 1e-5));
  EXPECT_TRUE(close_rel(s.X(2), a1 * r1 + b1 / r1, 1e-5));
  // The multiplier of the bond row is the radial force per unit length
  // pressing across it, -2 pi r1 sigma_r (negative: tension).
  EXPECT_LT(s.FCONT(1), 0.0);
  EXPECT_TRUE(close_rel(s.FCONT(1), -2 * pi * r1 * sr, 1e-5));

  // The standard solver lets the same plies part without a force.
  istat = 0;
  axt::capture([&] { TORVEX2(1, tension, 0.0, std::array<int, 3>{0, 1, 0}, 0, 0, 0, istat, axt::kListing); });
  ASSERT_EQ(istat, 0);
  EXPECT_EQ(AXSY_SOLUTION.FCONT(1), 0.0);
  EXPECT_GT(AXSY_SOLUTION.X(3), AXSY_SOLUTION.X(2));
}

// ---- contact layer ------------------------------------------------------

// A contact layer of n rods (diameter d, EA, Poisson ratio 0, lay angle 0)
// inside a thin cylinder under external pressure p, axial strain and twist
// held, against t3::contact_hand_solution with the cylinder's radial
// stiffness Kc = E A/((1 - nu^2) rm^2) and F = -2 pi ro p. The section is
// given in metres or in millimetres (lengths times LENGTH, moduli and the
// pressure over LENGTH squared): the multiplier of the locking row and the
// rods' circumferential reaction are forces and come out the same.
struct ContactCase {
  const char* name;
  double rlock_ratio;  // RLOCK / RP
  double p;            // external pressure on the cylinder, in metre units
  bool locked;         // the locking row carries a force
  double length = 1.0;  // length unit: 1 metre, 1000 millimetres
};

class ExtendedContactLayer : public ::testing::TestWithParam<ContactCase> {};

TEST_P(ExtendedContactLayer, HandSolution) {
  const ContactCase& cc = GetParam();
  axt::reset();
  const double len = cc.length, stress = 1.0 / (len * len);
  const double d = 0.01 * len, erod = 2e9 * stress, rp = 0.105 * len, n = 60;
  const int rod = t3::contact_rod("Rod", d, erod, 0.0);
  t3::contact_layer(rp, rp * cc.rlock_ratio, 0.0, {{static_cast<int>(n), rod}});
  const double ri = 0.11 * len, ro = 0.114 * len, ec = 2e11 * stress, nuc = 0.3, p = cc.p * stress;
  axt::cylinder(11, ri, ro - ri, ec, nuc, 0.0, p);
  int istat = 0;
  const Captured c = t3::solve(0, 0.0, 0.0, t3::kHeld, istat, 1, 0, false, true);
  ASSERT_EQ(istat, 0);
  const AxsySolution& s = AXSY_SOLUTION;
  ASSERT_EQ(s.NDOF, 6);
  ASSERT_EQ(s.M, 2 + 1 + 1);
  const double ea = CROSS_SECTION_MODEL.COMP_RECORD(HC_EA, rod);
  const double area = t3::PI_SP * (ro * ro - ri * ri), rm = 0.5 * (ri + ro);
  const double kc = ec * area / ((1 - nuc * nuc) * rm * rm);
  const double f = -t3::TWO_PI_SP * ro * p;
  const double b = (rp - rp * cc.rlock_ratio) / rp;
  const t3::ContactHand hand = t3::contact_hand_solution(cc.locked, n, d, ea, rp, b, kc, f);
  const double u1 = hand.u1, u = hand.u, lambda = hand.lambda, fcont = hand.fcont;
  // The store keeps the constants of the rows: 0 but for the locking row.
  ASSERT_EQ(s.B.size(), 4u);
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(s.B(r), 0.0) << "row " << r;
  EXPECT_DOUBLE_EQ(s.B(4), b);
  EXPECT_TRUE(close_rel(s.X(3), u, 1e-8));  // the cylinder
  if (cc.locked) {
    // An unlocked layer of axial rods has no stiffness of its own against
    // a common radial shift: only a locked one has a definite place.
    EXPECT_TRUE(close_rel(s.X(2), u, 1e-8));   // outer side of the contact layer
    EXPECT_TRUE(close_rel(s.X(1), u1, 1e-8));  // inner side
  }
  EXPECT_NEAR(s.FCONT(1), fcont, 1e-8 * std::fabs(f));
  EXPECT_GE(s.FCONT(1), 0.0);
  // Ring force: the multiplier over 2 RP n, over cos(pi (n - 2)/(2 n)).
  const double ring = lambda / (2 * rp * n) / std::cos(t3::PI_SP * (n - 2) / (2 * n));
  EXPECT_NEAR(s.CCFORC(1), ring, 1e-7 * std::fabs(ring) + 1e-12);
  EXPECT_NE(axt::find_line(c.listing, " icons=           1  ccforc(i)="), -1);
  // Test printout: the constant of the locking row and the multiplier table.
  const int bline = axt::find_line(c.listing, "Constraint vector B");
  ASSERT_NE(bline, -1);
  const double printed_b = axt::numbers(c.listing[static_cast<std::size_t>(bline + 4)])[0];
  EXPECT_NEAR(printed_b, b, 1e-4 * b + 1e-30);
  const int table = axt::find_line(c.listing, "     number  multiplier    force         contact forc");
  ASSERT_NE(table, -1);
  const std::vector<double> row = axt::numbers(c.listing[static_cast<std::size_t>(table + 2)]);
  ASSERT_EQ(row.size(), 4u);
  EXPECT_EQ(row[0], 1.0);
  EXPECT_TRUE(close_rel(row[1], lambda, 1e-5));
  EXPECT_TRUE(close_rel(row[2], lambda / rp, 1e-5));
  // Layer reactions: the contact layer's circumferential column is the
  // reaction at its rods' own dof, N EA q = -lambda.
  const int reactions = axt::find_line(c.listing, "Layer reaction forces");
  ASSERT_NE(reactions, -1);
  EXPECT_NE(c.listing[static_cast<std::size_t>(reactions + 3)].find("Circumferens"), std::string::npos);
  const std::vector<double> r1 = axt::numbers(c.listing[static_cast<std::size_t>(reactions + 6)]);
  ASSERT_EQ(r1.size(), 5u);
  EXPECT_NEAR(r1[4], -lambda, 2e-6 * std::fabs(lambda) + 1e-9);
  // The bar of the contact pressure between the layers is finite: the
  // outer radius of a contact layer comes from its layer geometry.
  ASSERT_GE(c.plot.size(), 21u);
  const std::vector<double> bar = axt::numbers(c.plot[c.plot.size() - 4]);
  ASSERT_EQ(bar.size(), 4u);
  EXPECT_TRUE(std::isfinite(bar[1]));
  // Zero to rounding where the gap stays open: the free rods rest on the
  // cylinder with a contact force of the rounding of the loads, as above.
  EXPECT_NEAR(bar[1], fcont / (t3::TWO_PI_SP * (rp + d / 2)),
              1e-6 * std::fabs(fcont / rp) + 1e-8 * std::fabs(f) / (t3::TWO_PI_SP * rp));
}

INSTANTIATE_TEST_SUITE_P(ExtendedSolver, ExtendedContactLayer,
                         ::testing::Values(ContactCase{"TouchingRods", 1.0, 5e6, true},
                                           ContactCase{"GapNotClosed", 1.0 - 1e-4, 2e5, false},
                                           ContactCase{"GapClosed", 1.0 - 1e-4, 5e6, true},
                                           ContactCase{"TouchingRodsInMillimetres", 1.0, 5e6, true, 1000.0},
                                           ContactCase{"GapClosedInMillimetres", 1.0 - 1e-4, 5e6, true, 1000.0}),
                         [](const ::testing::TestParamInfo<ContactCase>& info) {
                           return std::string(info.param.name);
                         });

// ---- ring-stiffness layer -----------------------------------------------

// A ring-stiffness layer of axial beam wires (lay angle 0: no radial
// stiffness of their own) around a thin cylinder under internal pressure p,
// axial strain and twist held: the ring stiffness k alone holds the
// cylinder, u = 2 pi ri p/(Kc + (2 pi)^2 k); the ring force is 2 pi k u.
TEST(ExtendedSolverRing, HandSolution) {
  axt::reset();
  const double ri = 0.1, ro = 0.104, e = 2e11, nu = 0.3, p = 2e7, k = 5e9;
  axt::cylinder(11, ri, ro - ri, e, nu, p, 0.0);
  const int wire = axt::round_wire("Wire", 0.005, 2.1e11, 8.1e10);
  t3::ring_layer(ro, 0.0, {{60, wire}}, k);
  int istat = 0;
  const Captured c = t3::solve(0, 0.0, 0.0, t3::kHeld, istat, 1);
  ASSERT_EQ(istat, 0);
  const AxsySolution& s = AXSY_SOLUTION;
  const double area = t3::PI_SP * (ro * ro - ri * ri), rm = 0.5 * (ri + ro);
  const double kc = e * area / ((1 - nu * nu) * rm * rm);
  const double kr = 39.47841980153157 * k;
  const double u = t3::TWO_PI_SP * ri * p / (kc + kr);
  EXPECT_TRUE(close_rel(s.X(1), u, 1e-9));
  EXPECT_TRUE(close_rel(s.X(2), u, 1e-9));
  EXPECT_TRUE(close_rel(s.FCONT(1), kr * u, 1e-8));
  EXPECT_EQ(s.KLAY(1, 2), kr);
  const int reactions = axt::find_line(c.listing, "Layer reaction forces");
  const std::vector<double> row = axt::numbers(c.listing[static_cast<std::size_t>(reactions + 7)]);
  ASSERT_EQ(row.size(), 5u);
  EXPECT_TRUE(close_rel(row[3], kr * u));
  EXPECT_TRUE(close_rel(row[4], t3::TWO_PI_SP * k * u));
  // The test printout's radial forces of the ring layer.
  EXPECT_NE(axt::find_line(c.listing, " Radial force from helix ring stiffness"), -1);
  EXPECT_EQ(axt::value_after(c.listing, "     Layer number...................................: "), 2.0);
  EXPECT_EQ(axt::value_after(c.listing, "Circumferential (ring) stiffness...............: "), k);
  EXPECT_TRUE(close_rel(axt::value_after(c.listing, "Radial stiffness from ring stiffness...........: "), kr));
  EXPECT_TRUE(close_rel(axt::value_after(c.listing, "Radial displacement............................: "), u));
  EXPECT_TRUE(close_rel(axt::value_after(c.listing, "Radial force : total layer reaction force......: "), kr * u));
  EXPECT_EQ(axt::value_after(c.listing, "Radial force : helix layer reaction force......: "), 0.0);
  EXPECT_TRUE(close_rel(axt::value_after(c.listing, "Radial force : circumferential stiffness.......: "), kr * u));
}

// ---- restraint check ----------------------------------------------------

// The load vector of the solved state: Q0 with the tension added and the
// torque set.
std::vector<double> solved_load(double t, double torq) {
  const AxsySolution& s = AXSY_SOLUTION;
  std::vector<double> q(s.Q0.span().begin(), s.Q0.span().end());
  q[static_cast<std::size_t>(s.IAXIAL - 1)] += t;
  q[static_cast<std::size_t>(s.ITORS - 1)] = torq;
  return q;
}

struct RestraintCase {
  const char* name;
  int dof;  // 1 the axial dof, 2 the twist dof, 3 the first radial dof
  double factor, value;  // X(dof) becomes factor X(dof) + value times its bound (AXSY_DOF_BOUNDS)
  bool axial_held, twist_held, restrained;
};

// The artificial bounds of the dofs of the stored system under Q.
std::vector<double> dof_bounds(const std::vector<double>& q) {
  std::vector<double> bound(q.size());
  AXSY_DOF_BOUNDS(q, bound);
  return bound;
}

class AxsyRestraint : public ::testing::TestWithParam<RestraintCase> {};

// A free thick tube (ri 0.2, ro 0.21, E 2e11, nu 0.25) solved under 2 MN
// and 50 kN m passes; a solution moved off equilibrium fails in a
// direction that is not held and passes in a held one (its reaction takes
// the difference); a change far inside the tolerance passes; a dof at its
// artificial bound fails whatever is held.
TEST_P(AxsyRestraint, SolutionOfAFreeTube) {
  const RestraintCase& c = GetParam();
  axt::reset();
  axt::cylinder(12, 0.2, 0.01, 2e11, 0.25);
  int istat = 0;
  t3::solve(1, 2e6, 5e4, t3::kFree, istat);
  ASSERT_EQ(istat, 0);
  AxsySolution& s = AXSY_SOLUTION;
  const int dof = c.dof == 1 ? s.IAXIAL : c.dof == 2 ? s.ITORS : 1;
  const std::vector<double> q = solved_load(2e6, 5e4), bound = dof_bounds(q);
  s.X(dof) = c.factor * s.X(dof) + c.value * bound[static_cast<std::size_t>(dof - 1)];
  EXPECT_EQ(AXSY_RESTRAINED(q, bound, c.axial_held, c.twist_held), c.restrained);
}

INSTANTIATE_TEST_SUITE_P(
    ExtendedSolver, AxsyRestraint,
    ::testing::Values(RestraintCase{"AsSolved", 1, 1.0, 0.0, false, false, true},
                      RestraintCase{"AxialOff", 1, 1.001, 0.0, false, false, false},
                      RestraintCase{"AxialOffButHeld", 1, 1.001, 0.0, true, false, true},
                      RestraintCase{"AxialWithinTolerance", 1, 1.0 + 1e-9, 0.0, false, false, true},
                      RestraintCase{"TwistOff", 2, 1.001, 0.0, false, false, false},
                      RestraintCase{"TwistOffButHeld", 2, 1.001, 0.0, false, true, true},
                      RestraintCase{"AtUpperBound", 3, 0.0, 1.0, true, true, false},
                      RestraintCase{"AtLowerBound", 3, 0.0, -1.0, true, true, false}),
    [](const ::testing::TestParamInfo<RestraintCase>& info) { return std::string(info.param.name); });

// A direction without load compares with the size of the other forces of
// the solution: a thick tube under 10 MPa inside, with no tension and no
// torque, has no twist; a twist of pure rounding (1e-25) leaves moments
// that no load can be compared with and passes, a true twist of 1e-6 (a
// moment G J 1e-6 of some 43 N m, while 1e-6 of the forces of the
// solution times the outer radius 0.21 m is below 1 N m) fails.
TEST(AxsyRestraintScale, UnloadedDirection) {
  axt::reset();
  axt::cylinder(12, 0.2, 0.01, 2e11, 0.25, 1e7, 0.0);
  int istat = 0;
  t3::solve(0, 0.0, 0.0, t3::kFree, istat);
  ASSERT_EQ(istat, 0);
  AxsySolution& s = AXSY_SOLUTION;
  const std::vector<double> q = solved_load(0.0, 0.0), bound = dof_bounds(q);
  EXPECT_EQ(s.X(s.ITORS), 0.0);
  EXPECT_TRUE(AXSY_RESTRAINED(q, bound, false, false));
  s.X(s.ITORS) = 1e-25;
  EXPECT_TRUE(AXSY_RESTRAINED(q, bound, false, false));
  s.X(s.ITORS) = 1e-6;
  EXPECT_FALSE(AXSY_RESTRAINED(q, bound, false, false));
}

// Degenerate solutions of restrained sections pass: where a held end's
// reaction takes the whole load the solution is zero up to rounding, and
// a contact may touch without force.  A true twist still fails.
// - A thick liner in a thin sheath (ri 0.28 m, t 0.0135 m and 0.0126 m,
//   E 1.5e9, nu 0.36), an additional end-cap force of 1 N, the axial end
//   held: nothing moves and the reaction takes the force.  The moments of
//   the layers are compared with that force times the outer radius 0.306 m:
//   a twist of 1e-20 passes; one of 1e-9 (the liner's G J of some 1.1e6
//   N m^2 gives about 1e-3 N m, against 1e-6 N * 0.306 m) fails.
// - The tendon pipe without pressure (steel pipe 0.1 / 0.01, 100 wires of
//   5 mm at +35 and -35 degrees, sheath 0.12 / 0.008), the axial end held
//   and -1e4 N m: the pipe and the sheath touch the tendons without force.
//   It passes as solved; a twist 0.1 % off fails.
TEST(AxsyRestraintScale, DegenerateSolutionsWithAHeldEnd) {
  const std::array<int, 3> axial_held{1, 0, 0};
  axt::reset();
  axt::cylinder(12, 0.28, 0.0135, 1.5e9, 0.36);
  axt::cylinder(11, 0.2935, 0.0126, 1.5e9, 0.36);
  CROSS_SECTION_MODEL.ENDCAP_FORCE_ADD = 1.0;
  int istat = 0;
  t3::solve(0, 0.0, 0.0, axial_held, istat);
  ASSERT_EQ(istat, 0);
  AxsySolution& s = AXSY_SOLUTION;
  const std::vector<double> q = solved_load(0.0, 0.0), bound = dof_bounds(q);
  for (int i = 1; i <= s.NDOF; ++i) EXPECT_LE(std::fabs(s.X(i)), 1e-20) << "dof " << i;
  EXPECT_TRUE(AXSY_RESTRAINED(q, bound, true, false));
  s.X(s.ITORS) = 1e-20;
  EXPECT_TRUE(AXSY_RESTRAINED(q, bound, true, false));
  s.X(s.ITORS) = 1e-9;
  EXPECT_FALSE(AXSY_RESTRAINED(q, bound, true, false));

  axt::reset();
  axt::cylinder(12, 0.1, 0.01, 2.1e11, 0.3);
  const int wire = axt::round_wire("Wire", 0.005, 2.1e11, 8.1e10);
  axt::helix(1, 0.11, 35.0 * axt::DEG, {{100, wire}});
  axt::helix(1, 0.115, -35.0 * axt::DEG, {{100, wire}});
  axt::cylinder(12, 0.12, 0.008, 1e9, 0.45);
  t3::solve(1, 0.0, -1e4, axial_held, istat);
  ASSERT_EQ(istat, 0);
  EXPECT_LE(std::fabs(s.FCONT(1)), 1e-9 * s.FCONT(2));
  EXPECT_LE(std::fabs(s.FCONT(3)), 1e-9 * s.FCONT(2));
  const std::vector<double> qt = solved_load(0.0, -1e4), bound_t = dof_bounds(qt);
  EXPECT_TRUE(AXSY_RESTRAINED(qt, bound_t, true, false));
  s.X(s.ITORS) *= 1.001;
  EXPECT_FALSE(AXSY_RESTRAINED(qt, bound_t, true, false));
}

}  // namespace
