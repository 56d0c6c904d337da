// axsy_solvers_test.cpp - both axisymmetric solvers, TORVEX2 and TORVEX3,
// on the same cross sections built directly in the model: the reports of
// the cross sections both refuse or cannot solve and the built flag they
// leave, the boundary conditions and their reactions, the loads of applied
// tension and torque, pipe-element end caps and initial contact pressures,
// contact that closes and opens, and the result blocks of a cross section
// of helix layers only or of a hundred interfaces. What only one solver
// does is tested in standard_solver_test.cpp and extended_solver_test.cpp.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "crosssection/axsy_solution.h"
#include "crosssection/axsy_solver_test_support.h"
#include "crosssection/axsy_test_support.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/extended_solver_test_support.h"
#include "frame/case_printing.h"

namespace {

using test_cases::PrintTo;

using axs::kFree;
using axs::Solver;
using axt::Captured;
using axt::close_rel;

class EachSolver : public ::testing::TestWithParam<Solver> {};

// ---- failures -----------------------------------------------------------

// A cross section that a solver refuses or cannot solve, and the lines of
// its report after the solver's header.
struct FailureCase {
  const char* name;
  void (*build)();
  std::vector<std::string> lines;
};

// Layers of thick cylinders (inner radius 0.1, 0.11, ...; wall 0.01) with
// the type codes TYPES; a code of 4 or 5 gives a layer of 20 wires of that
// type, -1 a tendon layer with a ring stiffness, 0 a thick cylinder
// without wall.
void layers(std::initializer_list<int> types) {
  axt::reset();
  const int wire = axt::round_wire("Wire", 0.005, 2.1e11, 8e10);
  double r = 0.1;
  for (int type : types) {
    if (type == -1) {
      const int L = axt::helix(1, r, 35.0 * axt::DEG, {{20, wire}});
      CROSS_SECTION_MODEL.LAYER_RING_FLAG(L) = 1;
      CROSS_SECTION_MODEL.LAYER_GEOMETRY(LG_RING_STIFFNESS, L) = 1e7;
    } else if (type == 4 || type == 5) {
      axt::helix(type, r, 35.0 * axt::DEG, {{20, wire}});
      CROSS_SECTION_MODEL.LAYER_TYPE(CROSS_SECTION_MODEL.NLAYER) = type;
    } else {
      axt::cylinder(12, r, type == 0 ? 0.0 : 0.01, 2e11, 0.3);
      if (type != 0) CROSS_SECTION_MODEL.LAYER_TYPE(CROSS_SECTION_MODEL.NLAYER) = type;
    }
    r += 0.01;
  }
}

// A veduvil contact layer of 30 rods SLOT at pitch radius 0.115 outside a
// thick cylinder.
void contact_layer_outside_a_pipe(bool wire_slot, double rod_diameter) {
  axt::reset();
  const int wire = axt::round_wire("Wire", 0.005, 2.1e11, 8e10);
  const int rod = t3::contact_rod("Rod", rod_diameter, 2e9, 0.4);
  axt::cylinder(12, 0.1, 0.01, 2e11, 0.3);
  t3::contact_layer(0.115, 0.115, 0.5, {{30, wire_slot ? wire : rod}});
}

const std::string kNotFinite = "     The stiffness matrix or the loads of the layer are not finite numbers";

class Failures : public ::testing::TestWithParam<std::tuple<Solver, FailureCase>> {};

TEST_P(Failures, ReportAndErrorStatus) {
  const auto& [solver, f] = GetParam();
  f.build();
  int istat = 0;
  const Captured c = axs::solve(solver, 1, 1e6, 0.0, kFree, istat);
  EXPECT_EQ(istat, -1);
  std::vector<std::string> expected{"", solver.header};
  for (const std::string& line : f.lines) expected.push_back(line);
  // QL's own message stands before the solver's lines.
  const std::vector<std::string> tail(
      c.listing.end() - static_cast<long>(std::min(expected.size(), c.listing.size())), c.listing.end());
  EXPECT_EQ(tail, expected);
  EXPECT_EQ(axt::find_line(c.listing, "Main results"), -1);
  // A failed solver leaves no system that a later analysis could re-solve.
  EXPECT_FALSE(AXSY_SOLUTION.SYSTEM_BUILT);
  for (int i = 1; i <= static_cast<int>(AXSY_SOLUTION.FCONT.size()); ++i) EXPECT_EQ(AXSY_SOLUTION.FCONT(i), 0.0);
}

// What both solvers refuse or cannot solve.
INSTANTIATE_TEST_SUITE_P(
    AxsySolvers, Failures,
    ::testing::Combine(
        ::testing::ValuesIn(axs::kSolvers),
        ::testing::Values(
            FailureCase{"NoLayers", [] { layers({}); }, {"     The cross section has no layers"}},
            FailureCase{"UnknownType", [] { layers({12, 15}); }, {"     Layer 2 has the unknown layer type code 15"}},
            FailureCase{"LayerNotFinite", [] { layers({12, 0}); }, {"     Layer number.....: 2", kNotFinite}},
            // A displacement beyond the range of numbers (a pressure of 1e300
            // on a layer of stiffness 1e-300): QL finds no solution.
            FailureCase{"SolutionNotFinite",
                        [] {
                          axt::reset();
                          axt::general(0.1, 0.01, {1e-300, 0, 0, 0, 1e-300, 0, 0, 0, 1e-300}, 1e300, 0.0);
                          axt::cylinder(11, 0.11, 0.01, 2e11, 0.3);
                        },
                        {"     No solution of the axisymmetric system found by QL", "     QL error code....: 3"}},
            // A tendon layer with nothing inside it, free to twist.
            FailureCase{"Mechanism",
                        [] {
                          axt::reset();
                          axt::helix(1, 0.11, 35.0 * axt::DEG, {{100, axt::round_wire("Wire", 0.005, 2.1e11, 8e10)}});
                        },
                        {"     The cross section is not restrained (a mechanism)"}})),
    axs::case_name<FailureCase>);

// The layers the standard solver leaves to the extended one.
INSTANTIATE_TEST_SUITE_P(
    StandardSolver, Failures,
    ::testing::Combine(
        ::testing::Values(axs::kStandard),
        ::testing::Values(
            FailureCase{"ContactLayer",
                        [] { layers({12, 4}); },
                        {"     Layer 2 is a veduvil contact layer, which AXI-SYMMETRICAL SOLVER 3 handles"}},
            FailureCase{"RingLayer",
                        [] { layers({5, 12}); },
                        {"     Layer 1 is a veduvil ring stiffness layer, which AXI-SYMMETRICAL SOLVER 3 handles"}},
            FailureCase{"RingStiffnessOnTendonLayer",
                        [] { layers({12, -1}); },
                        {"     Layer 2 has a ring stiffness, which AXI-SYMMETRICAL SOLVER 3 handles"}})),
    axs::case_name<FailureCase>);

// The contact layers and composite pipes that the extended solver refuses
// or cannot solve.
INSTANTIATE_TEST_SUITE_P(
    ExtendedSolver, Failures,
    ::testing::Combine(
        ::testing::Values(axs::kExtended),
        ::testing::Values(
            FailureCase{"ContactSlotWithoutContactElement",
                        [] { contact_layer_outside_a_pipe(true, 0.01); },
                        {"     Layer 2 has a component slot without a valid helix contact element"}},
            // Contact rods without a diameter.
            FailureCase{"ContactElementNotFinite",
                        [] { contact_layer_outside_a_pipe(false, 0.0); },
                        {"     Layer number.....: 2", kNotFinite}},
            // A contact layer without pitch radius.
            FailureCase{"LockingRowNotFinite",
                        [] {
                          contact_layer_outside_a_pipe(false, 0.01);
                          CROSS_SECTION_MODEL.LAYER_GEOMETRY(LG_PITCH_RADIUS, 2) = 0.0;
                        },
                        {"     The constraint rows hold numbers that are not finite"}},
            // The contact-layer list does not name the contact layer.
            FailureCase{"ContactListMismatch",
                        [] {
                          contact_layer_outside_a_pipe(false, 0.01);
                          CROSS_SECTION_MODEL.CONTACT_LAYER(1) = 1;
                        },
                        {"     The list of veduvil contact layers does not match the layer types"}},
            FailureCase{"PliesOutside",
                        [] {
                          layers({12});
                          t3::composite_pipe(1, 3);
                        },
                        {"     Composite pipe 1 has plies outside the layers of the cross section"}})),
    axs::case_name<FailureCase>);

// A refused cross section leaves the arrays of an earlier system as they
// were but clears the built flag, and so does one whose layer is not
// finite: no later analysis re-solves a system whose solver failed.
TEST_P(EachSolver, RefusalClearsTheBuiltFlag) {
  const Solver& solver = GetParam();
  axt::reset();
  axt::cylinder(12, 0.1, 0.02, 2e11, 0.3, 1e7, 0.0);
  int istat = 0;
  axs::solve(solver, 0, 0.0, 0.0, kFree, istat);
  ASSERT_EQ(istat, 0);
  ASSERT_TRUE(AXSY_SOLUTION.SYSTEM_BUILT);
  const std::vector<double> x(AXSY_SOLUTION.X.span().begin(), AXSY_SOLUTION.X.span().end());
  CROSS_SECTION_MODEL.LAYER_TYPE(1) = solver.refused_type;
  axs::solve(solver, 0, 0.0, 0.0, kFree, istat);
  EXPECT_EQ(istat, -1);
  EXPECT_FALSE(AXSY_SOLUTION.SYSTEM_BUILT);
  EXPECT_EQ(std::vector<double>(AXSY_SOLUTION.X.span().begin(), AXSY_SOLUTION.X.span().end()), x);
  CROSS_SECTION_MODEL.LAYER_TYPE(1) = 12;
  CROSS_SECTION_MODEL.CYLINDER_DATA(CY_OUTER_RADIUS, 1) = 0.1;
  axs::solve(solver, 0, 0.0, 0.0, kFree, istat);
  EXPECT_EQ(istat, -1);
  EXPECT_FALSE(AXSY_SOLUTION.SYSTEM_BUILT);
}

// ---- boundary conditions ------------------------------------------------

// A thick pipe with internal pressure p and its axial displacement held:
// plane strain, the pipe carries 2 nu A of axial stress (A = p ri^2 /
// (ro^2 - ri^2)), so the reaction is pi p ri^2 (2 nu - 1). The held dofs
// come first, twist before axial displacement; the held twist reacts with
// nothing, and the applied loads of held directions vanish.
TEST_P(EachSolver, HeldDirectionsReactAndDropTheirLoads) {
  const Solver& solver = GetParam();
  axt::reset();
  const double ri = 0.1, ro = 0.125, e = 2.1e11, nu = 0.3, p = 3e7;
  axt::cylinder(12, ri, ro - ri, e, nu, p, 0.0);
  int istat = 0;
  Captured c = axs::solve(solver, 1, 5e5, 2e4, {1, 1, 0}, istat);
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
  EXPECT_TRUE(close_rel(axt::value_after(c.listing, "Axial reaction force ......: "),
                        axt::PI_SP * p * ri * ri * (2 * nu - 1)));
  EXPECT_EQ(axt::value_after(c.listing, "Torsional reaction moment..: "), 0.0);
  EXPECT_LT(axt::find_line(c.listing, "     Torsional reaction moment..: "),
            axt::find_line(c.listing, "     Axial reaction force ......: "));
  // No axial or torsional result lines, no stiffness and no ratio for held
  // directions.
  for (const char* gone : {"Axial displacement......", "Torsional displacement......", "Axial stiffness",
                           "Torsional stiffness", "Torsional/axial", "Radial/axial"})
    EXPECT_EQ(axt::find_line(c.listing, gone), -1) << gone;
  // The extended solver's outer radial lines stay.
  for (const char* kept : {"     Outer radial displacement..........: ", "     Outer radial load .................: "})
    EXPECT_EQ(axt::find_line(c.listing, kept) != -1, solver.outer_radial_lines) << kept;

  // The third flag holds the inner surface of a thick first layer, last.
  c = axs::solve(solver, 0, 0.0, 0.0, {1, 1, 1}, istat);
  ASSERT_EQ(istat, 0);
  EXPECT_EQ(s.NBC, 3);
  EXPECT_EQ(s.ME, 3);
  EXPECT_EQ(s.A(3, 1), 1.0);
  EXPECT_EQ(s.X(1), 0.0);
  EXPECT_LT(axt::find_line(c.listing, "     Axial reaction force ......: "),
            axt::find_line(c.listing, "     Inner layer reaction force.: "));
  EXPECT_NE(axt::find_line(c.listing, "     Inner layer reaction force.: "), -1);

  // ... and nothing unless the first layer is thick.
  axt::reset();
  axt::cylinder(11, 0.1, 0.01, 2e11, 0.3, p, 0.0);
  axs::solve(solver, 0, 0.0, 0.0, {0, 0, 1}, istat);
  ASSERT_EQ(istat, 0);
  EXPECT_EQ(AXSY_SOLUTION.NBC, 0);
  EXPECT_NE(AXSY_SOLUTION.X(1), 0.0);
}

// ---- loads --------------------------------------------------------------

// ILOAD = 0: the applied tension and torque are not applied, and the
// listing gives no stiffness.
TEST_P(EachSolver, TensionAndTorqueOnlyWithTheLoadsGroup) {
  const Solver& solver = GetParam();
  for (int iload : {0, 1}) {
    axt::reset();
    axt::cylinder(12, 0.1, 0.02, 2e11, 0.3, 1e7, 0.0);
    int istat = 0;
    const Captured c = axs::solve(solver, iload, 1e6, 3e4, kFree, istat);
    ASSERT_EQ(istat, 0);
    const double endcap = axt::PI_SP * 1e7 * 0.1 * 0.1;
    EXPECT_TRUE(close_rel(AXSY_SOLUTION.Q0(AXSY_SOLUTION.IAXIAL), endcap, 1e-15));
    EXPECT_TRUE(close_rel(axt::value_after(c.listing, "True axial force (Tt)..............: "),
                          iload == 1 ? endcap + 1e6 : endcap));
    EXPECT_EQ(axt::value_after(c.listing, "Torsional load ....................: ",
                               axt::find_line(c.listing, "Axial load ......")),
              iload == 1 ? 3e4 : 0.0);
    EXPECT_EQ(axt::find_line(c.listing, solver.axial_stiffness) != -1, iload == 1);
  }
}

// A closed pipe element with the same pressure p inside and outside pulls
// its end caps together by n pi p (Ro^2 - Ri^2); the additional end-cap
// force adds to it.
TEST_P(EachSolver, PipeElementEndCaps) {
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
  axs::solve(GetParam(), 0, 0.0, 0.0, kFree, istat);
  ASSERT_EQ(istat, 0);
  const double ro = 0.5 * dout, rin = ro - wall;
  EXPECT_TRUE(close_rel(AXSY_SOLUTION.Q0(AXSY_SOLUTION.IAXIAL), -7 * axt::PI_SP * p * (ro * ro - rin * rin) + 1234.0,
                        1e-14));
}

// Initial contact pressures load a layer only when its flag is set, and
// always with its own pressures.
TEST_P(EachSolver, InitialContactPressuresOfEachLayer) {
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
  const Captured c = axs::solve(GetParam(), 0, 0.0, 0.0, kFree, istat);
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

// ---- contact ------------------------------------------------------------

// Two thin cylinders: external pressure on the outer one presses them
// together (a positive contact force, which the inner layer carries as its
// radial force); internal pressure on the outer one alone opens the gap.
TEST_P(EachSolver, ClosedInterfacesCarryOpenOnesDoNot) {
  const double tp = static_cast<double>(6.28318530717959f);
  for (bool pressed : {true, false}) {
    axt::reset();
    axt::cylinder(11, 0.1, 0.005, 2e11, 0.3);
    axt::cylinder(11, 0.105, 0.005, 1e10, 0.4, pressed ? 0.0 : 2e6, pressed ? 2e6 : 0.0);
    int istat = 0;
    const Captured c = axs::solve(GetParam(), 0, 0.0, 0.0, kFree, istat);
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
      EXPECT_TRUE(close_rel(row1[3], -s.FCONT(1), 2e-6));
      EXPECT_TRUE(close_rel(row2[3], s.FCONT(1) - tp * 2e6 * 0.11, 2e-6));
      const std::vector<double> line =
          axt::numbers(c.listing[static_cast<std::size_t>(axt::find_line(c.listing, "      1  -  2"))]);
      EXPECT_TRUE(close_rel(line[2], s.FCONT(1)));
      EXPECT_TRUE(close_rel(line[3], s.FCONT(1) / (tp * 0.105)));
    } else {
      EXPECT_EQ(s.FCONT(1), 0.0);
      EXPECT_GT(s.X(2), s.X(1));
      EXPECT_EQ(row1[3], 0.0);
    }
  }
}

// ---- results ------------------------------------------------------------

// Two beam layers and nothing else: no pressure tables and no cylinder
// stress tables in the listing or the result interface, but the helix
// element response; the result-interface blocks in the solver's order; the
// layers together carry the applied tension and torque.
TEST_P(EachSolver, HelixLayersOnly) {
  axt::reset();
  const int wire = axt::component(3, "Flat wire", 0.004, 0.012, 4.8e-5, 6.4e-11, 2.2e-10, 2.1e11, 8.1e10);
  axt::helix(2, 0.1, 35.0 * axt::DEG, {{40, wire}});
  axt::helix(2, 0.104, -35.0 * axt::DEG, {{40, wire}});
  int istat = -5;
  const Captured c = axs::solve(GetParam(), 1, 2e5, 1e3, kFree, istat, true);
  ASSERT_EQ(istat, 0);
  for (const char* gone : {"Hydrostatic pressure loading", "Contact pressure loading", "Cylinder stress/strains"}) {
    EXPECT_EQ(axt::find_line(c.listing, gone), -1) << gone;
    EXPECT_EQ(axt::find_line(c.result, gone), -1) << gone;
  }
  EXPECT_NE(axt::find_line(c.listing, "--- AXIS-SYMMETRICAL ANALYSIS : Helix element response ---"), -1);
  // The result-interface blocks in the solver's order.
  int at = -1;
  for (const std::string& block : GetParam().result_blocks) {
    const int next = axt::find_line(c.result, block);
    EXPECT_GT(next, at) << block;
    at = next;
  }
  const int sum = axt::find_line(c.listing, "Sum of all layers");
  ASSERT_NE(sum, -1);
  const std::vector<double> sums = axt::numbers(c.listing[static_cast<std::size_t>(sum)]);
  ASSERT_EQ(sums.size(), 3u);
  EXPECT_TRUE(close_rel(sums[0], 2e5, 5e-6));
  EXPECT_TRUE(close_rel(sums[1], 1e3, 5e-6));
}

// Interface numbers from 100 on take a third column instead of printing
// as asterisks.
TEST_P(EachSolver, HundredInterfacesWidenTheirColumns) {
  axt::reset();
  for (int j = 0; j < 101; ++j) axt::cylinder(11, 0.1 + 0.001 * j, 0.001, 2e11, 0.3);
  int istat = 0;
  const Captured c = axs::solve(GetParam(), 0, 0.0, 0.0, kFree, istat);
  ASSERT_EQ(istat, 0);
  EXPECT_NE(axt::find_line(c.listing, "     98  - 99     0.000000E+00"), -1);
  EXPECT_NE(axt::find_line(c.listing, "     99  - 100     0.000000E+00"), -1);
  EXPECT_NE(axt::find_line(c.listing, "     100  - 101     0.000000E+00"), -1);
}

INSTANTIATE_TEST_SUITE_P(AxsySolvers, EachSolver, ::testing::ValuesIn(axs::kSolvers), axs::solver_name);

// Each solver multiplies the pressure loads of a cylinder with two radial
// unknowns in its own order: the standard solver the pressure first (2 pi p
// r, p r r), the extended one the radius first (2 pi r p, r r p). The
// pressure and radius are chosen so that the two orders round apart, in the
// inner radial load and in the end cap alike.
TEST(AxsySolverLoads, EachSolverMultipliesPressureLoadsInItsOwnOrder) {
  const double tp = static_cast<double>(6.28318530717959f), p = 7.7e6, ri = 0.137;
  const double ring_pressure_first = tp * p * ri, ring_radius_first = tp * ri * p;
  const double cap_pressure_first = axt::PI_SP * (p * ri * ri - 0.0);
  const double cap_radius_first = axt::PI_SP * (ri * ri * p - 0.0);
  ASSERT_NE(ring_pressure_first, ring_radius_first);
  ASSERT_NE(cap_pressure_first, cap_radius_first);
  const struct {
    const axs::Solver& solver;
    double ring, cap;
  } cases[] = {{axs::kStandard, ring_pressure_first, cap_pressure_first},
               {axs::kExtended, ring_radius_first, cap_radius_first}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.solver.name);
    axt::reset();
    axt::cylinder(12, ri, 0.02, 2e11, 0.3, p, 0.0);
    int istat = 0;
    axs::solve(c.solver, 0, 0.0, 0.0, kFree, istat);
    ASSERT_EQ(istat, 0);
    const AxsySolution& s = AXSY_SOLUTION;
    EXPECT_EQ(s.Q0(s.MRDOF(1)), c.ring);
    EXPECT_EQ(s.Q0(s.IAXIAL), c.cap);
  }
}

}  // namespace
