// axsy_solvers_run_test.cpp - whole runs of tavrin with either axisymmetric
// solver (AXI-SYMMETRICAL SOLVER 2, and the default 3): the closed-end
// thick cylinder against Lame, free tubes against E A and G J, tendon
// layers on a stiff core against the tendon formula and equilibrium, the
// exact layouts of the listing, the result-interface file and the bar
// charts against golden files, and the failures that end the run. What
// only the default solver shows is in extended_solver_run_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "crosssection/axsy_solver_test_support.h"
#include "crosssection/axsy_test_support.h"
#include "frame/case_printing.h"
#include "frame/tavrin_process.h"

namespace {

using test_cases::PrintTo;

using axs::RunOutput;
using axs::Solver;
using axt::close_rel;
using axt::numbers;
using axt::value_after;

constexpr double kPi = 3.14159265358979323846;

class EachSolverRun : public ::testing::TestWithParam<Solver> {};

// The shipped thick pipe examples: a closed-end thick steel pipe, ri = 0.1,
// ro = 0.12, E = 2.07e11, nu = 0.3, 25 MPa inside, 2 MPa outside. Lame with
// closed ends: sigma_r = A - B/r^2, sigma_t = A + B/r^2, sigma_z = A, with
// A = (pi ri^2 - po ro^2)/(ro^2 - ri^2), B = (pi - po) ri^2 ro^2/(ro^2 - ri^2);
// u(r) = r (sigma_t - nu (sigma_r + sigma_z))/E, eps_z = A (1 - 2 nu)/E.
TEST_P(EachSolverRun, ThickCylinderMatchesLame) {
  const Solver& solver = GetParam();
  const RunOutput r = axs::run_files({{"thick_steel_pipe.csd", axs::example("thick_steel_pipe.csd")},
                                      {"run.inp", axs::example(solver.example)}},
                                     "run.inp");
  EXPECT_EQ(r.status, axs::kNormal);
  const std::vector<std::string>& lines = r.listing;
  const double ri = 0.1, ro = 0.12, e = 2.07e11, nu = 0.3, pin = 25e6, pout = 2e6;
  const double d = ro * ro - ri * ri;
  const double a = (pin * ri * ri - pout * ro * ro) / d, b = (pin - pout) * ri * ri * ro * ro / d;
  const auto sr = [&](double x) { return a - b / (x * x); };
  const auto st = [&](double x) { return a + b / (x * x); };
  const auto u = [&](double x) { return x * (st(x) - nu * (sr(x) + a)) / e; };
  const double epsz = a * (1 - 2 * nu) / e;

  const int table = axt::find_line(lines, "Resulting loads and displacements");
  ASSERT_NE(table, -1);
  const std::vector<double> inner = numbers(lines[static_cast<std::size_t>(table + 6)]);
  const std::vector<double> outer = numbers(lines[static_cast<std::size_t>(table + 7)]);
  ASSERT_EQ(inner.size(), 3u);
  ASSERT_EQ(outer.size(), 2u);
  EXPECT_TRUE(close_rel(inner[1], u(ri), 5e-6));
  EXPECT_TRUE(close_rel(outer[0], u(ro), 5e-6));
  EXPECT_TRUE(close_rel(value_after(lines, "Axial displacement.................: "), epsz, 5e-6));
  EXPECT_TRUE(close_rel(value_after(lines, "End-cap force,hydrostatic pressure.: "),
                        axt::PI_SP * (pin * ri * ri - pout * ro * ro), 5e-6));
  if (solver.outer_radial_lines) {
    EXPECT_TRUE(close_rel(value_after(lines, "Outer radial displacement..........: "), u(ro), 5e-6));
    EXPECT_TRUE(close_rel(value_after(lines, "Radial/axial displacement ratio....: "), u(ro) / epsz, 1e-5));
  }
  // One layer: an interface table without rows and bar charts without
  // interfaces from the standard solver, neither from the extended one.
  EXPECT_EQ(axt::find_line(lines, "Constraints and internal reaction forces") != -1, solver.one_layer_interfaces);
  EXPECT_EQ(r.plot_text.empty(), !solver.one_layer_interfaces);

  const char* rows[] = {"Inner wall", "Mid wall", "Outer wall"};
  const double radii[] = {ri, 0.5 * (ri + ro), ro};
  for (int w = 0; w < 3; ++w) {
    const double x = radii[w];
    const std::vector<double> v = numbers(lines[static_cast<std::size_t>(axt::find_line(lines, rows[w]))]);
    ASSERT_EQ(v.size(), 8u) << rows[w];
    EXPECT_TRUE(axs::close4(v[0], sr(x), pin)) << rows[w];
    EXPECT_TRUE(axs::close4(v[1], st(x), pin)) << rows[w];
    EXPECT_TRUE(axs::close4(v[2], a, pin)) << rows[w];
    EXPECT_EQ(v[3], 0.0);
    EXPECT_TRUE(axs::close4(v[5], u(x) / x, 1e-3)) << rows[w];
    EXPECT_TRUE(axs::close4(v[6], epsz, 1e-3)) << rows[w];
  }
}

// Two layers of 100 round tendons (d = 5 mm, E = 2.1e11) at +35 and -35
// degrees on a core that is rigid radially and in torsion (a general 3-dof
// cylinder with axial stiffness 2e9): the tendons cannot contract, so the
// axial stiffness is 2e9 + sum n E A cos^3(alpha); the layer forces add up
// to the applied loads; every contact force and pressure is positive. An
// outer sheath blown off by its own internal pressure opens its interface,
// which then carries nothing.
TEST_P(EachSolverRun, TendonLayersOnAStiffCore) {
  const Solver& solver = GetParam();
  const std::string core =
      "HELIX COMPONENT\nWire\nCIRCULAR 0.005 2.1E11 8.1E10\n"
      "GENERAL CYLINDER LAYER\nCore\n 3 0.1 0.01\n 1.0E16 0.0 0.0\n 2.0E9 0.0\n 1.0E14\n 0.0 0.0\n"
      "HELIX TENDON LAYER\n 0.11 35.0\n 1\n 100 Wire\n 0.1 0.1\n"
      "HELIX TENDON LAYER\n 0.115 -35.0\n 1\n 100 Wire\n 0.1 0.1\n";
  const double area = static_cast<double>(0.785398163397448f) * 0.005 * 0.005;
  const double c35 = std::cos(35.0 * kPi / 180.0);
  const RunOutput r = axs::run(solver, core + "END\n", "AXI-SYMMETRICAL LOADS\n 1.5E6  3.0E4\n");
  EXPECT_EQ(r.status, axs::kNormal);
  EXPECT_TRUE(close_rel(value_after(r.listing, solver.axial_stiffness),
                        2e9 + 2 * 100 * 2.1e11 * area * c35 * c35 * c35, 1e-5));
  const std::vector<double> sums =
      numbers(r.listing[static_cast<std::size_t>(axt::find_line(r.listing, "Sum of all layers"))]);
  EXPECT_TRUE(close_rel(sums[0], 1.5e6, 5e-6));
  EXPECT_TRUE(close_rel(sums[1], 3e4, 5e-6));
  const int contact = axt::find_line(r.listing, "Constraints and internal reaction forces");
  for (int i = 1; i <= 2; ++i) {
    const std::vector<double> v = numbers(r.listing[static_cast<std::size_t>(contact + 6 + i)]);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_GT(v[2], 0.0) << "interface " << i;
    EXPECT_GT(v[3], 0.0) << "interface " << i;
  }

  const RunOutput open = axs::run(solver, core + "THIN CYLINDER LAYER\nSheath\n 0.12 0.004 1.0E9 0.4\n 1.0E5 0.0\nEND\n",
                                  "AXI-SYMMETRICAL LOADS\n 1.5E6  0.0\n");
  EXPECT_EQ(open.status, axs::kNormal);
  const int table = axt::find_line(open.listing, "Constraints and internal reaction forces");
  for (int i = 1; i <= 3; ++i) {
    const std::vector<double> v = numbers(open.listing[static_cast<std::size_t>(table + 6 + i)]);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_GE(v[2], 0.0) << "interface " << i;
    if (i == 3) {
      EXPECT_EQ(v[2], 0.0);
      EXPECT_EQ(v[3], 0.0);
    } else {
      EXPECT_GT(v[2], 0.0) << "interface " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AxsySolversRun, EachSolverRun, ::testing::ValuesIn(axs::kSolvers), axs::solver_name);

// ---- displacement ratios over residues of rounding ------------------------

// Which displacement of a run is 0 but for the rounding of the solution.
enum class Residue { None, Axial, Twist };

// A steel pipe, a liner and one layer of 100 tendons (5 mm steel wire)
// around them, under a torque or an external pressure on the pipe; the
// values in metres, pascals and newtons.
struct RatioCase {
  const char* name;
  double lay_angle;  // of the tendons, degrees
  double liner_e;    // modulus of the liner
  double pressure;   // outside the pipe
  double torque;
  Residue residue;
};

// The cross section of C with lengths in metres (LENGTH 1) or in
// millimetres (LENGTH 1000): every length times LENGTH, every modulus and
// pressure over LENGTH squared.
std::string tendon_over_cylinders(const RatioCase& c, double LENGTH) {
  const auto v = [&](double value, int power) { return " " + std::to_string(value * std::pow(LENGTH, power)); };
  return "HELIX COMPONENT\nWire\nCIRCULAR" + v(0.005, 1) + v(2.1e11, -2) + v(8.1e10, -2) + "\n" +
         "THIN CYLINDER LAYER\nPipe\n" + v(0.1, 1) + v(0.01, 1) + v(2.1e11, -2) + " 0.3\n 0" + v(c.pressure, -2) +
         "\n" + "THIN CYLINDER LAYER\nLiner\n" + v(0.11, 1) + v(0.005, 1) + v(c.liner_e, -2) + " 0.45\n 0 0\n" +
         "HELIX TENDON LAYER\n" + v(0.115, 1) + " " + std::to_string(c.lay_angle) + "\n 1\n 100 Wire\n 0.15 0.15\nEND\n";
}

// The lines of LINES that hold TEXT.
std::vector<std::string> lines_with(const std::vector<std::string>& lines, const std::string& text) {
  std::vector<std::string> found;
  for (const std::string& l : lines)
    if (l.find(text) != std::string::npos) found.push_back(l);
  return found;
}

class RatioRun : public ::testing::TestWithParam<std::tuple<Solver, RatioCase>> {};

// A displacement that is 0 but for the rounding of the solution (a residue
// near 1e-20 whose size and sign change with the units) is printed as it
// comes out, but no ratio is formed with it, and the ratio lines are the
// same in metres and in millimetres.  A torque alone that unwinds the
// tendons opens their contact: the cylinders carry it, which do not
// stretch under torsion, and the axial displacement is rounding; the
// listing leaves the ratio lines out (the standard solver says NA, as for
// an axial displacement of 0), the result interface says NA.  An external
// pressure alone twists nothing: the twist is rounding and counts as 0, so
// the listing gives the ratio 0 and the result interface NA, as for a twist
// of 0.  The opposite torque closes the contact and stretches the section:
// the ratio is given, and in millimetres it is the twist per millimetre, a
// thousandth of the one in metres.
TEST_P(RatioRun, NoRatioOfRoundingInEitherUnits) {
  const auto& [solver, c] = GetParam();
  const std::string listing_ratio = "     Torsional/axial displacement ratio.: ";
  const std::string result_ratio = "     Torsional/axial displacement ratio.............: ";
  double ratio[2] = {0.0, 0.0};
  for (int k = 0; k < 2; ++k) {
    const double length = k == 0 ? 1.0 : 1000.0;
    SCOPED_TRACE(length);
    const RunOutput r = axs::run(solver, tendon_over_cylinders(c, length),
                                 "AXI-SYMMETRICAL LOADS\n 0.0 " + std::to_string(c.torque * length) + "\n");
    EXPECT_EQ(r.status, axs::kNormal);
    const double axial = value_after(r.listing, "Axial displacement.................: ");
    const double twist = value_after(r.listing, "Torsional displacement.............: ");
    const std::vector<std::string> listed = lines_with(r.listing, "Torsional/axial displacement ratio");
    const std::vector<std::string> result =
        lines_with(axt::split_lines(r.result_text), "Torsional/axial displacement ratio");
    const bool radial = axt::find_line(r.listing, "Radial/axial displacement ratio....: ") != -1;
    switch (c.residue) {
      case Residue::Axial:
        EXPECT_LT(std::fabs(axial), 1e-15);
        EXPECT_GT(std::fabs(twist), 1e-5 / length);
        EXPECT_EQ(listed, solver.outer_radial_lines ? std::vector<std::string>{}
                                                    : std::vector<std::string>{listing_ratio + "          NA"});
        EXPECT_FALSE(radial);
        EXPECT_EQ(result, std::vector<std::string>{result_ratio + " NA "});
        break;
      case Residue::Twist:
        EXPECT_LT(std::fabs(twist), 1e-15);
        EXPECT_GT(std::fabs(axial), 1e-6);
        EXPECT_EQ(listed, std::vector<std::string>{listing_ratio + "0.000000E+00"});
        EXPECT_EQ(radial, solver.outer_radial_lines);
        EXPECT_EQ(result, std::vector<std::string>{result_ratio + " NA "});
        break;
      case Residue::None:
        ratio[k] = value_after(r.listing, listing_ratio);
        EXPECT_EQ(radial, solver.outer_radial_lines);
        EXPECT_EQ(value_after(axt::split_lines(r.result_text), result_ratio), ratio[k]);
        break;
    }
  }
  if (c.residue == Residue::None) {
    EXPECT_LT(ratio[0], 0.0);
    EXPECT_TRUE(close_rel(ratio[1], 1e-3 * ratio[0], 1e-5));
  }
}

// The residues of the axial displacement lie at 0.43 (35 degrees) and at
// 0.76 and 1.5 (20 degrees, a stiff liner; metres and millimetres) units
// of rounding of the terms of its equilibrium row, the twist's under
// pressure at 0.22 and 0.97: all within the band to which QL certifies the
// row, 4 (N + 1) units, but not all within one unit.
INSTANTIATE_TEST_SUITE_P(
    AxsySolversRun, RatioRun,
    ::testing::Combine(::testing::ValuesIn(axs::kSolvers),
                       ::testing::Values(RatioCase{"TorqueOpensContact", 35.0, 1.0e9, 0.0, -1.23e5, Residue::Axial},
                                         RatioCase{"TorqueOpensContactOnAStiffLiner", 20.0, 5.0e10, 0.0, -3.0e6,
                                                   Residue::Axial},
                                         RatioCase{"PressureAlone", 35.0, 1.0e9, 1.0e7, 0.0, Residue::Twist},
                                         RatioCase{"TorqueClosesContact", 35.0, 1.0e9, 0.0, 1.0e4, Residue::None})),
    axs::case_name<RatioCase>);

// ---- free tubes -----------------------------------------------------------

struct TubeCase {
  const char* name;
  const char* layer;  // the layer group of the cross-section file
};

class FreeTube : public ::testing::TestWithParam<std::tuple<Solver, TubeCase>> {};

constexpr double kArea = kPi * (0.21 * 0.21 - 0.2 * 0.2);
constexpr double kPolar = 0.5 * kPi * (0.21 * 0.21 * 0.21 * 0.21 - 0.2 * 0.2 * 0.2 * 0.2);

// A free tube under tension and torque: the printed stiffnesses are E A
// and G J (E = 2e11, nu = 0.25, G = 8e10, ri = 0.2, ro = 0.21), in the
// listing and in the result-interface summary; the one layer carries the
// applied loads.
TEST_P(FreeTube, StiffnessesAreEAandGJ) {
  const auto& [solver, c] = GetParam();
  const RunOutput r = axs::run(solver, std::string(c.layer) + "END\n", "AXI-SYMMETRICAL LOADS\n 2.0E6  5.0E4\n");
  EXPECT_EQ(r.status, axs::kNormal);
  EXPECT_TRUE(close_rel(value_after(r.listing, solver.axial_stiffness), 2e11 * kArea, 5e-6));
  EXPECT_TRUE(close_rel(value_after(r.listing, solver.torsional_stiffness), 8e10 * kPolar, 5e-6));
  const std::vector<std::string> result = axt::split_lines(r.result_text);
  EXPECT_TRUE(close_rel(value_after(result, "Axial stiffness ...............................: "), 2e11 * kArea, 5e-6));
  EXPECT_TRUE(
      close_rel(value_after(result, "Torsional stiffness ...........................: "), 8e10 * kPolar, 5e-6));
  const std::vector<double> row =
      numbers(r.listing[static_cast<std::size_t>(axt::find_line(r.listing, "Sum of all layers"))]);
  ASSERT_EQ(row.size(), 3u);
  EXPECT_TRUE(close_rel(row[0], 2e6, 5e-6));
  EXPECT_TRUE(close_rel(row[1], 5e4, 5e-6));
}

INSTANTIATE_TEST_SUITE_P(
    AxsySolversRun, FreeTube,
    ::testing::Combine(
        ::testing::ValuesIn(axs::kSolvers),
        ::testing::Values(
            TubeCase{"Thick", "THICK CYLINDER LAYER\nTube\n 0.2 0.01 2.0E11 0.25\n 0.0 0.0\n"},
            TubeCase{"Thin", "THIN CYLINDER LAYER\nTube\n 0.2 0.01 2.0E11 0.25\n 0.0 0.0\n"},
            TubeCase{"ThinBeam", "THIN CYLINDER BEAM LAYER\nTube\n 0.2 0.01 2.0E11 0.25\n 0.0 0.0\n"},
            TubeCase{"Orthotropic",
                     "ORTHOTROPIC CYLINDER LAYER\nTube\n 0.2 0.01 30.0 2.0E11 2.0E11 2.0E11 8.0E10 0.25 0.25 0.25\n"
                     " 0.0 0.0\n"},
            TubeCase{"OrthotropicPly",
                     "COMPOSITE PIPE\n 0.2 1\nSINGLE PLY\n 0.01 30.0 2.0E11 2.0E11 2.0E11 8.0E10 0.25 0.25 "
                     "0.25\n 0.0 0.0\n"})),
    axs::case_name<TubeCase>);

// ---- layouts --------------------------------------------------------------

struct LayoutCase {
  const char* name;
  const char* csd;
  const char* extra;  // main input groups after the cross-section data
  bool plot;          // a golden plot file
};

class Layouts : public ::testing::TestWithParam<std::tuple<Solver, LayoutCase>> {};

// Every table of the listing, the result-interface blocks and the bar
// charts in their exact layouts. The goldens are the program's output; a
// sample of their lines (the ring force line, the dof list of the contact
// layer, a slot's caption, the multiplier table of the contact layers, the
// ring-stiffness block, the wide reaction table, an interface row, a load
// vector row) was compared with what gfortran writes for the same edit
// lists and values, and their numbers with the hand checks of
// extended_solver_test.cpp (locking row 1/(2 RP), ring force
// u/(2 RP n)/cos(pi (n - 2)/(2 n)), 2 pi k u).
TEST_P(Layouts, MatchGoldenFiles) {
  const auto& [solver, c] = GetParam();
  const RunOutput r = axs::run(solver, axs::example(c.csd), c.extra);
  EXPECT_EQ(r.status, axs::kNormal);
  const std::string base = std::string(solver.golden_prefix) + c.name;
  EXPECT_EQ(axs::analysis_part(r.listing_text), axs::golden(base + ".log"));
  EXPECT_EQ(mask_run_date(r.result_text), axs::golden(base + "_result_interface.txt"));
  if (c.plot) {
    EXPECT_EQ(r.plot_text, axs::golden(base + ".plo"));
  }
}

// The tendon pipe with the test printout and the layer stiffness matrices;
// the composite pipe with its axial displacement held: the orthotropic ply
// tables and the result-interface form of a held direction (the NA lines),
// the extended solver with its plies bonded.
INSTANTIATE_TEST_SUITE_P(
    AxsySolversRun, Layouts,
    ::testing::Combine(::testing::ValuesIn(axs::kSolvers),
                       ::testing::Values(LayoutCase{"tendon_pipe", "tendon_pipe.csd",
                                                    "AXI-SYMMETRICAL LOADS\n 1.0E6  2.0E3\nTEST PRINT\n"
                                                    "PRINT LAYER STIFFNESS\n",
                                                    true},
                                         LayoutCase{"composite_pipe", "composite_pipe.csd",
                                                    "AXI-SYMMETRICAL LOADS\n 0.2E6  1.0E3\nBOUNDARY CONDITIONS\n 1 0\n",
                                                    false})),
    axs::case_name<LayoutCase>);

// A contact layer and a ring-stiffness layer, which only the extended solver
// takes: the ring force line, the wide reaction table, the contact
// multiplier and ring blocks.
INSTANTIATE_TEST_SUITE_P(ExtendedSolverRun, Layouts,
                         ::testing::Combine(::testing::Values(axs::kExtended),
                                            ::testing::Values(LayoutCase{
                                                "contact_ring_pipe", "contact_ring_pipe.csd",
                                                "AXI-SYMMETRICAL LOADS\n 1.0E5  0.0\nTEST PRINT\nPRINT LAYER STIFFNESS\n",
                                                true})),
                         axs::case_name<LayoutCase>);

// ---- failed runs ------------------------------------------------------------

using axt::FailedRun;

class FailedRuns : public ::testing::TestWithParam<std::tuple<Solver, FailedRun>> {};

// The numbers of the lines of TEXT that follow a line IDS names (the value
// lines of those data groups), ascending.
std::vector<int> value_lines(const std::string& text, std::initializer_list<std::string> ids) {
  const std::vector<std::string> lines = axt::split_lines(text);
  std::vector<int> found;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i)
    for (const std::string& id : ids)
      if (lines[i] == id) found.push_back(static_cast<int>(i) + 2);
  std::sort(found.begin(), found.end());
  return found;
}

// A failure of the solver: its report and the inputs it comes from (the
// cross-section data file with the line of the layer the report names, the
// main input with the lines of the loads, the boundary conditions and the
// solver's choice), the ERROR status of the step and of the run, and no
// later step (the bending analysis asked for never runs).
TEST_P(FailedRuns, ReportErrorStatusAndNoLaterStep) {
  const auto& [solver, f] = GetParam();
  const std::string groups = f.loads + "BENDING ANALYSIS\n 0.01\n";
  const RunOutput r = axs::run(solver, f.csd, groups);
  EXPECT_EQ(r.status, (std::vector<std::string>{"NORMAL  :   Read main input file",
                                                "NORMAL  :   Read cross-section data from file",
                                                "ERROR       Axis-symmetrical analysis",
                                                "ERROR       Tavrin program execution"}));
  const int header = axt::find_line(r.listing, solver.header);
  ASSERT_NE(header, -1);
  std::vector<std::string> expected = f.report;
  expected.insert(expected.end(), {"     The cross section and its loads come from:", "     File name.....: xs.csd"});
  if (f.layer_line > 0) expected.push_back("     Line number...: " + rt::format("(I5)", f.layer_line));
  expected.push_back("     File name.....: run.inp");
  const std::string main = "CROSS SECTION DATA\nxs.csd\n" + std::string(solver.selection) + groups;
  const bool refused_layer = f.layer_line > 0;  // a layer that the chosen solver leaves to the other
  for (int l : value_lines(main, refused_layer ? std::initializer_list<std::string>{"AXI-SYMMETRICAL LOADS",
                                                                                    "BOUNDARY CONDITIONS",
                                                                                    "AXI-SYMMETRICAL SOLVER"}
                                               : std::initializer_list<std::string>{"AXI-SYMMETRICAL LOADS",
                                                                                    "BOUNDARY CONDITIONS"}))
    expected.push_back("     Line number...: " + rt::format("(I5)", l));
  expected.insert(expected.end(), {"", "     ** Error in program TAVRIN **"});
  const std::vector<std::string> after(r.listing.begin() + header + 1, r.listing.end());
  EXPECT_EQ(after, expected);
  EXPECT_EQ(axt::find_line(r.listing, "Main results"), -1);
  EXPECT_EQ(r.plot_text, "");
}

INSTANTIATE_TEST_SUITE_P(
    AxsySolversRun, FailedRuns,
    ::testing::Combine(::testing::ValuesIn(axs::kSolvers),
                       ::testing::Values(FailedRun{"Mechanism",
                                                   axt::kLoneTendonLayer,
                                                   {axt::kMechanismLine},
                                                   axt::kTwistHeld})),
    axs::case_name<FailedRun>);

// The layers the standard solver leaves to the extended one.
INSTANTIATE_TEST_SUITE_P(
    StandardSolverRun, FailedRuns,
    ::testing::Combine(
        ::testing::Values(axs::kStandard),
        ::testing::Values(
            FailedRun{"ContactLayer",
                      "HELIX CONTACT COMPONENT\nRod\nISOTROPIC 0.01 1.0E9 0.4\n"
                      "THICK CYLINDER LAYER\nPipe\n 0.1 0.01 2.1E11 0.3\n 1.0E6 0.0\n"
                      "HELIX CONTACT LAYER\n 0.115 0.5\n 1\n 30 Rod\n 0.1 0.1 0.1\nEND\n",
                      {"     Layer 2 is a veduvil contact layer, which AXI-SYMMETRICAL SOLVER 3 handles"},
                      "AXI-SYMMETRICAL LOADS\n 1.0E6  0.0\n",
                      9},
            FailedRun{"RingLayer",
                      "HELIX COMPONENT\nWire\nCIRCULAR 0.005 2.1E11 8.1E10\n"
                      "HELIX RING STIFFNESS LAYER\n 0.1025 0.5\n 1\n 60 Wire\n 0.1 0.1 0.1\n 1.0E6\nEND\n",
                      {"     Layer 1 is a veduvil ring stiffness layer, which AXI-SYMMETRICAL SOLVER 3 handles"},
                      "AXI-SYMMETRICAL LOADS\n 1.0E6  0.0\n",
                      5},
            // A ring stiffness given to a tendon layer.
            FailedRun{"RingStiffnessOnTendonLayer",
                      "HELIX COMPONENT\nWire\nCIRCULAR 0.005 2.1E11 8.1E10\n"
                      "THICK CYLINDER LAYER\nPipe\n 0.1 0.01 2.1E11 0.3\n 1.0E6 0.0\n"
                      "HELIX TENDON LAYER\n 0.11 35.0\n 1\n 100 Wire\n 0.1 0.1\n"
                      "HELIX RING STIFFNESS\n 2 1.0E7 0.1\nEND\n",
                      {"     Layer 2 has a ring stiffness, which AXI-SYMMETRICAL SOLVER 3 handles"},
                      "AXI-SYMMETRICAL LOADS\n 1.0E6  0.0\n",
                      9})),
    axs::case_name<FailedRun>);

}  // namespace
