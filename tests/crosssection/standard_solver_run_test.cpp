// standard_solver_run_test.cpp - whole runs of tavrin with AXI-SYMMETRICAL
// SOLVER 2 (main input and cross-section file in a scratch folder, the
// reader, the kernels, QL, the solver and its listing): the closed-end
// thick cylinder against Lame, free tubes against E A and G J, tendon
// layers on a stiff core against the tendon formula and equilibrium, the
// exact layouts of the listing, the result-interface file and the bar
// charts against golden files, and the failures that end the run (among
// them a ring stiffness given to a tendon layer, and a mechanism).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "crosssection/axsy_test_support.h"
#include "frame/case_printing.h"
#include "frame/tavrin_process.h"

namespace {

using test_cases::PrintTo;

using axt::close_rel;
using axt::numbers;
using axt::value_after;

struct RunOutput {
  std::vector<std::string> listing, status;
  std::string listing_text, result_text, plot_text;
};

std::string example(const std::string& name) {
  return read_file(std::string(TAVRIN_SOURCE_DIR) + "/examples/" + name);
}

// Runs `tavrin -b run.inp` with the cross-section file `xs.csd`.
RunOutput run(const std::string& csd, const std::string& inp) {
  ScratchFolder dir;
  write_file(dir.file("xs.csd"), csd);
  write_file(dir.file("run.inp"), inp);
  const TavrinRun r = run_tavrin(dir, "-b run.inp");
  EXPECT_EQ(r.exit_status, 0);
  RunOutput out;
  out.listing_text = read_file(dir.file("tavrin.log"));
  out.result_text = read_file(dir.file("Tavrin_Manager_result_interface.txt"));
  out.plot_text = read_file(dir.file("tavrin.plo"));
  out.listing = axt::split_lines(out.listing_text);
  out.status = axt::split_lines(read_file(dir.file("Tavrin_Manager_status.txt")));
  return out;
}

std::string main_input(const std::string& extra) {
  return "CROSS SECTION DATA\nxs.csd\nAXI-SYMMETRICAL SOLVER\n2\n" + extra + "END\n";
}

const std::vector<std::string> kNormal{"NORMAL  :   Read main input file",
                                       "NORMAL  :   Read cross-section data from file",
                                       "NORMAL  :   Axis-symmetrical analysis"};

// Printed E10.4 values: four digits.
::testing::AssertionResult close4(double printed, double expected, double scale) {
  const double tol = 6e-4 * std::fabs(expected) + 1e-6 * scale;
  if (std::fabs(printed - expected) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << printed << " is not " << expected << " to four digits";
}

// The shipped example: a closed-end thick steel pipe, ri = 0.1, ro = 0.12,
// E = 2.07e11, nu = 0.3, 25 MPa inside, 2 MPa outside. Lame with closed
// ends: sigma_r = A - B/r^2, sigma_t = A + B/r^2, sigma_z = A, with
// A = (pi ri^2 - po ro^2)/(ro^2 - ri^2), B = (pi - po) ri^2 ro^2/(ro^2 - ri^2);
// u(r) = r (sigma_t - nu (sigma_r + sigma_z))/E, eps_z = A (1 - 2 nu)/E.
TEST(StandardSolverRun, ThickCylinderMatchesLame) {
  ScratchFolder dir;
  write_file(dir.file("thick_steel_pipe.csd"), example("thick_steel_pipe.csd"));
  write_file(dir.file("thick_pipe_solver2.inp"), example("thick_pipe_solver2.inp"));
  ASSERT_EQ(run_tavrin(dir, "-b thick_pipe_solver2.inp").exit_status, 0);
  EXPECT_EQ(axt::split_lines(read_file(dir.file("Tavrin_Manager_status.txt"))), kNormal);
  const std::vector<std::string> lines = axt::split_lines(read_file(dir.file("tavrin.log")));

  const double ri = 0.1, ro = 0.12, e = 2.07e11, nu = 0.3, pin = 25e6, pout = 2e6;
  const double d = ro * ro - ri * ri;
  const double a = (pin * ri * ri - pout * ro * ro) / d, b = (pin - pout) * ri * ri * ro * ro / d;
  const auto sr = [&](double r) { return a - b / (r * r); };
  const auto st = [&](double r) { return a + b / (r * r); };
  const auto u = [&](double r) { return r * (st(r) - nu * (sr(r) + a)) / e; };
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

  const char* rows[] = {"Inner wall", "Mid wall", "Outer wall"};
  const double radii[] = {ri, 0.5 * (ri + ro), ro};
  for (int w = 0; w < 3; ++w) {
    const double r = radii[w];
    const std::vector<double> v = numbers(lines[static_cast<std::size_t>(axt::find_line(lines, rows[w]))]);
    ASSERT_EQ(v.size(), 8u) << rows[w];
    EXPECT_TRUE(close4(v[0], sr(r), pin)) << rows[w];
    EXPECT_TRUE(close4(v[1], st(r), pin)) << rows[w];
    EXPECT_TRUE(close4(v[2], a, pin)) << rows[w];
    EXPECT_EQ(v[3], 0.0);
    EXPECT_TRUE(close4(v[5], u(r) / r, 1e-3)) << rows[w];
    EXPECT_TRUE(close4(v[6], epsz, 1e-3)) << rows[w];
  }
}

struct TubeCase {
  const char* name;
  const char* layer;  // the layer group of the cross-section file
  double ea, gj;
};

class FreeTube : public ::testing::TestWithParam<TubeCase> {};

// A free tube under tension and torque: the printed stiffnesses are E A
// and G J (E = 2e11, nu = 0.25, G = 8e10, ri = 0.2, ro = 0.21).
TEST_P(FreeTube, StiffnessesAreEAandGJ) {
  const TubeCase& c = GetParam();
  const RunOutput r = run(std::string(c.layer) + "END\n", main_input("AXI-SYMMETRICAL LOADS\n 2.0E6  5.0E4\n"));
  EXPECT_EQ(r.status, kNormal);
  EXPECT_TRUE(close_rel(value_after(r.listing, "Axial stiffness ......: "), c.ea, 5e-6));
  EXPECT_TRUE(close_rel(value_after(r.listing, "Torsional stiffness ..: "), c.gj, 5e-6));
  // Equilibrium of the one layer with the applied loads.
  const std::vector<double> row =
      numbers(r.listing[static_cast<std::size_t>(axt::find_line(r.listing, "Sum of all layers"))]);
  ASSERT_EQ(row.size(), 3u);
  EXPECT_TRUE(close_rel(row[0], 2e6, 5e-6));
  EXPECT_TRUE(close_rel(row[1], 5e4, 5e-6));
}

constexpr double kPi = 3.14159265358979323846;
constexpr double kArea = kPi * (0.21 * 0.21 - 0.2 * 0.2);
constexpr double kPolar = 0.5 * kPi * (0.21 * 0.21 * 0.21 * 0.21 - 0.2 * 0.2 * 0.2 * 0.2);

INSTANTIATE_TEST_SUITE_P(
    StandardSolverRun, FreeTube,
    ::testing::Values(
        TubeCase{"Thick", "THICK CYLINDER LAYER\nTube\n 0.2 0.01 2.0E11 0.25\n 0.0 0.0\n", 2e11 * kArea, 8e10 * kPolar},
        TubeCase{"Thin", "THIN CYLINDER LAYER\nTube\n 0.2 0.01 2.0E11 0.25\n 0.0 0.0\n", 2e11 * kArea, 8e10 * kPolar},
        TubeCase{"ThinBeam", "THIN CYLINDER BEAM LAYER\nTube\n 0.2 0.01 2.0E11 0.25\n 0.0 0.0\n", 2e11 * kArea,
                 8e10 * kPolar},
        TubeCase{"Orthotropic",
                 "ORTHOTROPIC CYLINDER LAYER\nTube\n 0.2 0.01 30.0 2.0E11 2.0E11 2.0E11 8.0E10 0.25 0.25 0.25\n"
                 " 0.0 0.0\n",
                 2e11 * kArea, 8e10 * kPolar}),
    [](const ::testing::TestParamInfo<TubeCase>& info) { return std::string(info.param.name); });

// Two layers of 100 round tendons (d = 5 mm, E = 2.1e11) at +35 and -35
// degrees on a core that is rigid radially and in torsion (a general 3-dof
// cylinder with axial stiffness 2e9): the tendons cannot contract, so the
// axial stiffness is 2e9 + sum n E A cos^3(alpha); the layer forces add up
// to the applied loads; every contact force is positive. An outer sheath
// blown off by its own internal pressure opens its interface, which then
// carries nothing.
TEST(StandardSolverRun, TendonLayersOnAStiffCore) {
  const std::string core =
      "HELIX COMPONENT\nWire\nCIRCULAR 0.005 2.1E11 8.1E10\n"
      "GENERAL CYLINDER LAYER\nCore\n 3 0.1 0.01\n 1.0E16 0.0 0.0\n 2.0E9 0.0\n 1.0E14\n 0.0 0.0\n"
      "HELIX TENDON LAYER\n 0.11 35.0\n 1\n 100 Wire\n 0.1 0.1\n"
      "HELIX TENDON LAYER\n 0.115 -35.0\n 1\n 100 Wire\n 0.1 0.1\n";
  const double area = static_cast<double>(0.785398163397448f) * 0.005 * 0.005;
  const double c35 = std::cos(35.0 * kPi / 180.0);
  const double expected = 2e9 + 2 * 100 * 2.1e11 * area * c35 * c35 * c35;
  const RunOutput r = run(core + "END\n", main_input("AXI-SYMMETRICAL LOADS\n 1.5E6  3.0E4\n"));
  EXPECT_EQ(r.status, kNormal);
  EXPECT_TRUE(close_rel(value_after(r.listing, "Axial stiffness ......: "), expected, 1e-5));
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

  const RunOutput open = run(core + "THIN CYLINDER LAYER\nSheath\n 0.12 0.004 1.0E9 0.4\n 1.0E5 0.0\nEND\n",
                       main_input("AXI-SYMMETRICAL LOADS\n 1.5E6  0.0\n"));
  EXPECT_EQ(open.status, kNormal);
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

// The listing from the first block of the axisymmetric analysis on.
std::string analysis_part(const std::string& listing) {
  const std::size_t title = listing.find("--- AXIS-SYMMETRICAL ANALYSIS");
  if (title == std::string::npos) return "";
  const std::size_t rule = listing.rfind("\n     ---", title - 7);
  return listing.substr(rule + 1);
}

test_support::GoldenText crosssection_golden(const std::string& name) {
  return test_support::golden_file("crosssection", name);
}

// The tendon pipe example with the test printout and the layer stiffness
// matrices: every table of the listing, the result-interface blocks and
// the three bar charts in their exact layouts.
TEST(StandardSolverRun, TendonPipeLayouts) {
  const RunOutput r = run(example("tendon_pipe.csd"),
                    main_input("AXI-SYMMETRICAL LOADS\n 1.0E6  2.0E3\nTEST PRINT\nPRINT LAYER STIFFNESS\n"));
  EXPECT_EQ(r.status, kNormal);
  EXPECT_EQ(analysis_part(r.listing_text), crosssection_golden("torvex2_tendon_pipe.log"));
  EXPECT_EQ(mask_run_date(r.result_text), crosssection_golden("torvex2_tendon_pipe_result_interface.txt"));
  EXPECT_EQ(r.plot_text, crosssection_golden("torvex2_tendon_pipe.plo"));
}

// The composite pipe example with the axial displacement held: the
// orthotropic ply tables of the cylinder and composite pipe sections and
// the result-interface form of a held direction.
TEST(StandardSolverRun, CompositePipeLayouts) {
  const RunOutput r = run(example("composite_pipe.csd"),
                    main_input("AXI-SYMMETRICAL LOADS\n 0.2E6  1.0E3\nBOUNDARY CONDITIONS\n 1 0\n"));
  EXPECT_EQ(r.status, kNormal);
  EXPECT_EQ(analysis_part(r.listing_text), crosssection_golden("torvex2_composite_pipe.log"));
  EXPECT_EQ(mask_run_date(r.result_text), crosssection_golden("torvex2_composite_pipe_result_interface.txt"));
}

using axt::FailedRun;

class FailedRuns : public ::testing::TestWithParam<FailedRun> {};

// A failure of the solver: its report, the ERROR status of the step and of
// the run, and no later step (the bending analysis asked for never runs).
TEST_P(FailedRuns, ReportErrorStatusAndNoLaterStep) {
  const FailedRun& f = GetParam();
  const RunOutput r = run(f.csd, main_input(f.loads + "BENDING ANALYSIS\n 0.01\n"));
  EXPECT_EQ(r.status, (std::vector<std::string>{"NORMAL  :   Read main input file",
                                                "NORMAL  :   Read cross-section data from file",
                                                "ERROR       Axis-symmetrical analysis",
                                                "ERROR       Tavrin program execution"}));
  const int header = axt::find_line(r.listing, "     ** Error in routine TORVEX2 **");
  ASSERT_NE(header, -1);
  std::vector<std::string> expected = f.report;
  expected.insert(expected.end(), {"", "     ** Error in program TAVRIN **"});
  const std::vector<std::string> after(r.listing.begin() + header + 1, r.listing.end());
  EXPECT_EQ(after, expected);
  EXPECT_EQ(axt::find_line(r.listing, "Main results"), -1);
  EXPECT_EQ(r.plot_text, "");
}

INSTANTIATE_TEST_SUITE_P(
    StandardSolverRun, FailedRuns,
    ::testing::Values(
        FailedRun{"NoLayers", "END\n", {"     The cross section has no layers"}},
        FailedRun{"ContactLayer",
                  "HELIX CONTACT COMPONENT\nRod\nISOTROPIC 0.01 1.0E9 0.4\n"
                  "THICK CYLINDER LAYER\nPipe\n 0.1 0.01 2.1E11 0.3\n 1.0E6 0.0\n"
                  "HELIX CONTACT LAYER\n 0.115 0.5\n 1\n 30 Rod\n 0.1 0.1 0.1\nEND\n",
                  {"     Layer 2 is a veduvil contact layer, which AXI-SYMMETRICAL SOLVER 3 handles"}},
        FailedRun{"RingLayer",
                  "HELIX COMPONENT\nWire\nCIRCULAR 0.005 2.1E11 8.1E10\n"
                  "HELIX RING STIFFNESS LAYER\n 0.1025 0.5\n 1\n 60 Wire\n 0.1 0.1 0.1\n 1.0E6\nEND\n",
                  {"     Layer 1 is a veduvil ring stiffness layer, which AXI-SYMMETRICAL SOLVER 3 handles"}},
        // A ring stiffness given to a tendon layer.
        FailedRun{"RingStiffnessOnTendonLayer",
                  "HELIX COMPONENT\nWire\nCIRCULAR 0.005 2.1E11 8.1E10\n"
                  "THICK CYLINDER LAYER\nPipe\n 0.1 0.01 2.1E11 0.3\n 1.0E6 0.0\n"
                  "HELIX TENDON LAYER\n 0.11 35.0\n 1\n 100 Wire\n 0.1 0.1\n"
                  "HELIX RING STIFFNESS\n 2 1.0E7 0.1\nEND\n",
                  {"     Layer 2 has a ring stiffness, which AXI-SYMMETRICAL SOLVER 3 handles"}},
        FailedRun{"Mechanism", axt::kLoneTendonLayer, {axt::kMechanismLine}, axt::kTwistHeld}),
    [](const ::testing::TestParamInfo<FailedRun>& info) { return std::string(info.param.name); });

}  // namespace
