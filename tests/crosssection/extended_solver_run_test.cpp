// extended_solver_run_test.cpp - whole runs of tavrin with the default
// axisymmetric solver (main input and cross-section file in a scratch
// folder, the reader, the kernels, QL, TORVEX3 and its listing): the
// shipped examples, the closed-end thick cylinder against Lame, free tubes
// against E A and G J, tendon layers on a stiff core against the tendon
// formula, the same results as the standard solver where both apply, the
// exact layouts of the listing, the result-interface file and the bar
// charts against golden files, the response tabulation of a section whose
// contact rods stand apart from each other giving back the solver's
// results, and the failures that end the run (a mechanism among them).
#include <gtest/gtest.h>

#include <algorithm>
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

test_support::GoldenText golden3(const std::string& name) { return test_support::golden_file("crosssection", name); }

// Runs `tavrin -b INP` in a scratch folder holding the named files.
RunOutput run_files(const std::vector<std::pair<std::string, std::string>>& files, const std::string& inp) {
  ScratchFolder dir;
  for (const auto& [name, text] : files) write_file(dir.file(name), text);
  const TavrinRun r = run_tavrin(dir, "-b " + inp);
  EXPECT_EQ(r.exit_status, 0);
  RunOutput out;
  out.listing_text = read_file(dir.file("tavrin.log"));
  out.result_text = read_file(dir.file("Tavrin_Manager_result_interface.txt"));
  out.plot_text = read_file(dir.file("tavrin.plo"));
  out.listing = axt::split_lines(out.listing_text);
  out.status = axt::split_lines(read_file(dir.file("Tavrin_Manager_status.txt")));
  return out;
}

// Runs `tavrin -b run.inp` with the cross-section file `xs.csd`; the main
// input names no solver.
RunOutput run(const std::string& csd, const std::string& extra) {
  return run_files({{"xs.csd", csd}, {"run.inp", "CROSS SECTION DATA\nxs.csd\n" + extra + "END\n"}}, "run.inp");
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

// Every example main input of the default solver runs to a normal end and
// says so in its header.
TEST(ExtendedSolverRun, ExamplesRunWithTheDefaultSolver) {
  for (const char* name : {"thick_pipe_solver3", "tendon_pipe_solver3", "composite_pipe_solver3",
                           "flexible_pipe_solver3", "contact_ring_pipe_solver3"}) {
    SCOPED_TRACE(name);
    const std::string inp = example(std::string(name) + ".inp");
    EXPECT_EQ(inp.find("AXI-SYMMETRICAL SOLVER"), std::string::npos);
    EXPECT_NE(inp.find("** Run:   scripts/run_example.sh examples/" + std::string(name) + ".inp"),
              std::string::npos);
    const RunOutput r =
        run_files({{"thick_steel_pipe.csd", example("thick_steel_pipe.csd")},
                   {"tendon_pipe.csd", example("tendon_pipe.csd")},
                   {"composite_pipe.csd", example("composite_pipe.csd")},
                   {"flexible_pipe.csd", example("flexible_pipe.csd")},
                   {"contact_ring_pipe.csd", example("contact_ring_pipe.csd")},
                   {"run.inp", inp}},
                  "run.inp");
    EXPECT_EQ(r.status, kNormal);
    EXPECT_NE(axt::find_line(r.listing, "     Solver ......: Torvex3 (Extended solver)"), -1);
  }
}

// The shipped thick pipe: a closed-end thick steel pipe, ri = 0.1,
// ro = 0.12, E = 2.07e11, nu = 0.3, 25 MPa inside, 2 MPa outside. Lame with
// closed ends: sigma_r = A - B/r^2, sigma_t = A + B/r^2, sigma_z = A, with
// A = (pi ri^2 - po ro^2)/(ro^2 - ri^2), B = (pi - po) ri^2 ro^2/(ro^2 - ri^2);
// u(r) = r (sigma_t - nu (sigma_r + sigma_z))/E, eps_z = A (1 - 2 nu)/E.
TEST(ExtendedSolverRun, ThickCylinderMatchesLame) {
  const RunOutput r = run_files({{"thick_steel_pipe.csd", example("thick_steel_pipe.csd")},
                                 {"run.inp", example("thick_pipe_solver3.inp")}},
                                "run.inp");
  EXPECT_EQ(r.status, kNormal);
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
  EXPECT_TRUE(close_rel(value_after(lines, "Outer radial displacement..........: "), u(ro), 5e-6));
  EXPECT_TRUE(close_rel(value_after(lines, "Radial/axial displacement ratio....: "), u(ro) / epsz, 1e-5));
  EXPECT_TRUE(close_rel(value_after(lines, "End-cap force,hydrostatic pressure.: "),
                        axt::PI_SP * (pin * ri * ri - pout * ro * ro), 5e-6));
  // One layer: no interface table and no bar charts.
  EXPECT_EQ(axt::find_line(lines, "Constraints and internal reaction forces"), -1);
  EXPECT_EQ(r.plot_text, "");

  const char* rows[] = {"Inner wall", "Mid wall", "Outer wall"};
  const double radii[] = {ri, 0.5 * (ri + ro), ro};
  for (int w = 0; w < 3; ++w) {
    const double x = radii[w];
    const std::vector<double> v = numbers(lines[static_cast<std::size_t>(axt::find_line(lines, rows[w]))]);
    ASSERT_EQ(v.size(), 8u) << rows[w];
    EXPECT_TRUE(close4(v[0], sr(x), pin)) << rows[w];
    EXPECT_TRUE(close4(v[1], st(x), pin)) << rows[w];
    EXPECT_TRUE(close4(v[2], a, pin)) << rows[w];
  }
}

struct TubeCase {
  const char* name;
  const char* layer;  // the layer group of the cross-section file
};

class ExtendedFreeTube : public ::testing::TestWithParam<TubeCase> {};

constexpr double kPi = 3.14159265358979323846;
constexpr double kArea = kPi * (0.21 * 0.21 - 0.2 * 0.2);
constexpr double kPolar = 0.5 * kPi * (0.21 * 0.21 * 0.21 * 0.21 - 0.2 * 0.2 * 0.2 * 0.2);

// A free tube under tension and torque: the printed stiffnesses are E A
// and G J (E = 2e11, nu = 0.25, G = 8e10, ri = 0.2, ro = 0.21), in the
// listing and in the result-interface summary.
TEST_P(ExtendedFreeTube, StiffnessesAreEAandGJ) {
  const TubeCase& c = GetParam();
  const RunOutput r = run(std::string(c.layer) + "END\n", "AXI-SYMMETRICAL LOADS\n 2.0E6  5.0E4\n");
  EXPECT_EQ(r.status, kNormal);
  EXPECT_TRUE(close_rel(value_after(r.listing, "Axial stiffness ...................: "), 2e11 * kArea, 5e-6));
  EXPECT_TRUE(close_rel(value_after(r.listing, "Torsional stiffness ...............: "), 8e10 * kPolar, 5e-6));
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
    ExtendedSolverRun, ExtendedFreeTube,
    ::testing::Values(TubeCase{"Thick", "THICK CYLINDER LAYER\nTube\n 0.2 0.01 2.0E11 0.25\n 0.0 0.0\n"},
                      TubeCase{"Thin", "THIN CYLINDER LAYER\nTube\n 0.2 0.01 2.0E11 0.25\n 0.0 0.0\n"},
                      TubeCase{"ThinBeam", "THIN CYLINDER BEAM LAYER\nTube\n 0.2 0.01 2.0E11 0.25\n 0.0 0.0\n"},
                      TubeCase{"OrthotropicPly",
                               "COMPOSITE PIPE\n 0.2 1\nSINGLE PLY\n 0.01 30.0 2.0E11 2.0E11 2.0E11 8.0E10 0.25 0.25 "
                               "0.25\n 0.0 0.0\n"}),
    [](const ::testing::TestParamInfo<TubeCase>& info) { return std::string(info.param.name); });

// Two layers of 100 round tendons (d = 5 mm, E = 2.1e11) at +35 and -35
// degrees on a core that is rigid radially and in torsion (a general 3-dof
// cylinder with axial stiffness 2e9): the axial stiffness is
// 2e9 + sum n E A cos^3(alpha); the layer forces add up to the loads; every
// contact force is positive; an interface that opens carries none.
TEST(ExtendedSolverRun, TendonLayersOnAStiffCore) {
  const std::string core =
      "HELIX COMPONENT\nWire\nCIRCULAR 0.005 2.1E11 8.1E10\n"
      "GENERAL CYLINDER LAYER\nCore\n 3 0.1 0.01\n 1.0E16 0.0 0.0\n 2.0E9 0.0\n 1.0E14\n 0.0 0.0\n"
      "HELIX TENDON LAYER\n 0.11 35.0\n 1\n 100 Wire\n 0.1 0.1\n"
      "HELIX TENDON LAYER\n 0.115 -35.0\n 1\n 100 Wire\n 0.1 0.1\n";
  const double area = static_cast<double>(0.785398163397448f) * 0.005 * 0.005;
  const double c35 = std::cos(35.0 * kPi / 180.0);
  const RunOutput r = run(core + "END\n", "AXI-SYMMETRICAL LOADS\n 1.5E6  3.0E4\n");
  EXPECT_EQ(r.status, kNormal);
  EXPECT_TRUE(close_rel(value_after(r.listing, "Axial stiffness ...................: "),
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
  }

  // An outer sheath blown off by its own internal pressure opens its
  // interface, which then carries nothing.
  const RunOutput open = run(core + "THIN CYLINDER LAYER\nSheath\n 0.12 0.004 1.0E9 0.4\n 1.0E5 0.0\nEND\n",
                             "AXI-SYMMETRICAL LOADS\n 1.5E6  0.0\n");
  EXPECT_EQ(open.status, kNormal);
  const int table = axt::find_line(open.listing, "Constraints and internal reaction forces");
  for (int i = 1; i <= 3; ++i) {
    const std::vector<double> v = numbers(open.listing[static_cast<std::size_t>(table + 6 + i)]);
    ASSERT_EQ(v.size(), 4u);
    if (i == 3) {
      EXPECT_EQ(v[2], 0.0);
      EXPECT_EQ(v[3], 0.0);
    } else {
      EXPECT_GT(v[2], 0.0) << "interface " << i;
    }
  }
}

// The tendon pipe and the flexible riser (pitch layer included) give the
// same tables with either solver: every number of the interface table,
// the layer reaction forces and the helix element response agrees to the
// printed digits but the last.
TEST(ExtendedSolverRun, SameTablesAsTheStandardSolver) {
  for (const char* csd : {"tendon_pipe.csd", "flexible_pipe.csd"}) {
    SCOPED_TRACE(csd);
    const std::string loads = "AXI-SYMMETRICAL LOADS\n 0.8E6  4.0E3\n";
    const RunOutput three = run(example(csd), loads);
    const RunOutput two = run(example(csd), "AXI-SYMMETRICAL SOLVER\n 2\n" + loads);
    EXPECT_EQ(three.status, kNormal);
    EXPECT_EQ(two.status, kNormal);
    for (const char* title : {"Constraints and internal reaction forces", "Layer reaction forces",
                              "Helix component forces", "Helix axial stress", "Stress/strain 23"}) {
      const int a3 = axt::find_line(three.listing, title), a2 = axt::find_line(two.listing, title);
      ASSERT_NE(a3, -1) << title;
      ASSERT_NE(a2, -1) << title;
      for (int i = 0; i < 14; ++i) {
        const std::vector<double> v3 = numbers(three.listing[static_cast<std::size_t>(a3 + i)]);
        const std::vector<double> v2 = numbers(two.listing[static_cast<std::size_t>(a2 + i)]);
        ASSERT_EQ(v3.size(), v2.size()) << title << " line " << i;
        for (std::size_t k = 0; k < v3.size(); ++k)
          EXPECT_NEAR(v3[k], v2[k], 2e-6 * std::fabs(v2[k]) + 1e-6) << title << " line " << i;
      }
    }
    for (const char* label : {"Axial displacement.................: ", "Torsional displacement.............: ",
                              "True axial force (Tt)..............: "})
      EXPECT_TRUE(close_rel(value_after(three.listing, label), value_after(two.listing, label), 2e-6)) << label;
  }
}

// A steel pipe, a contact layer of 40 polymer rods at the pitch radius
// 0.117 m, far outside their locking pitch radius (the rods stand apart),
// and 100 tendons around them, under 1 MN. The response tabulation of the
// tendons re-solves the stored system at 1 MN and 2 MN: the first level
// gives back the solver's helix element response to the printed digits
// (the contact forces on both sides, the available friction and the axial
// stress), as the same problem must; and with no contact opening and the
// rods locking at neither level, the response is linear: the second level
// is twice the first.
TEST(ExtendedSolverRun, ResponseTabulationReproducesTheSolverWithRodsApart) {
  const std::string csd =
      "HELIX CONTACT COMPONENT\nRod\nISOTROPIC 0.010 2.0E9 0.40\n"
      "HELIX COMPONENT\nWire\nCIRCULAR 0.005 2.1E11 8.1E10\n"
      "THICK CYLINDER LAYER\nPipe\n 0.100 0.010 2.1E11 0.3\n 0.0 0.0\n"
      "HELIX CONTACT LAYER\n 0.117 1.0\n 1\n 40 Rod\n 0.1 0.1 0.1\n"
      "HELIX TENDON LAYER\n 0.122 35.0\n 1\n 100 Wire\n 0.1 0.1\nEND\n";
  const RunOutput r = run(csd,
                          "AXI-SYMMETRICAL LOADS\n 1.0E6  0.0\n"
                          "AXI-SYMMETRICAL RESPONSE TABULATION\n 3  1\n 1.0E6  2.0E6  2\n");
  std::vector<std::string> status = kNormal;
  status.push_back("NORMAL  :   Helix axi-symmetrical response tabulation");
  EXPECT_EQ(r.status, status);
  const auto line = [&](const std::string& text, const std::string& after) {
    const int from = axt::find_line(r.listing, after);
    EXPECT_NE(from, -1) << after;
    const int at = axt::find_line(r.listing, text, std::max(from, 0));
    EXPECT_NE(at, -1) << text;
    return at < 0 ? std::vector<double>{} : numbers(r.listing[static_cast<std::size_t>(at)]);
  };
  // The rods stand apart: the locking pitch radius lies inside the pitch
  // radius, and the locking row carries nothing.
  EXPECT_LT(value_after(r.listing, "Helix locking pitch radius ...............: "), 0.117);
  EXPECT_EQ(value_after(r.listing, " icons=           1  ccforc(i)="), 0.0);

  const std::vector<double> forces = line("         3      Wire", "Helix component forces");
  const std::vector<double> stress = line("         3      Wire", "Helix axial stress");
  const std::vector<double> contact1 = line("     0.100000E+07", "Cont. force ");
  const std::vector<double> contact2 = line("     0.200000E+07", "Cont. force ");
  const std::vector<double> axial1 = line("     0.100000E+07", "Stress from ");
  const std::vector<double> axial2 = line("     0.200000E+07", "Stress from ");
  ASSERT_EQ(forces.size(), 5u);  // layer, axial force, inner, outer, friction
  ASSERT_EQ(stress.size(), 3u);  // layer, axial stress, ratio
  ASSERT_EQ(contact1.size(), 3u);
  ASSERT_EQ(axial1.size(), 4u);  // tension, friction, axial stress, bending stress
  EXPECT_GT(forces[2], 0.0);     // the tendons press on the rods
  EXPECT_EQ(contact1[1], forces[2]);
  EXPECT_EQ(contact1[2], forces[3]);
  EXPECT_EQ(axial1[1], forces[4]);
  EXPECT_EQ(axial1[2], stress[1]);
  ASSERT_EQ(contact2.size(), 3u);
  ASSERT_EQ(axial2.size(), 4u);
  for (std::size_t k = 1; k < 3; ++k) EXPECT_TRUE(close_rel(contact2[k], 2 * contact1[k], 1e-5)) << k;
  for (std::size_t k = 1; k < 4; ++k) EXPECT_TRUE(close_rel(axial2[k], 2 * axial1[k], 1e-5)) << k;
}

// The listing from the first block of the axisymmetric analysis on.
std::string analysis_part(const std::string& listing) {
  const std::size_t first = std::min(listing.find(" icons="), listing.find("--- AXIS-SYMMETRICAL ANALYSIS"));
  if (first == std::string::npos) return "";
  const std::size_t title = listing.find("--- AXIS-SYMMETRICAL ANALYSIS");
  const std::size_t start = first < title ? listing.rfind("\n\n", first) : listing.rfind("\n     ---", title - 7);
  return listing.substr(start + 1);
}

struct LayoutCase {
  const char* name;
  const char* csd;
  const char* extra;  // main input groups after the cross-section data
  bool plot;          // a golden plot file
};

class ExtendedLayouts : public ::testing::TestWithParam<LayoutCase> {};

// Every table of the listing, the result-interface blocks and the bar
// charts in their exact layouts. The goldens are the program's output; a
// sample of their lines (the ring force line, the dof list of the contact
// layer, a slot's caption, the multiplier table of the contact layers, the
// ring-stiffness block, the wide reaction table, an interface row, a load
// vector row) was compared with what gfortran writes for the same edit
// lists and values, and their numbers with the hand checks of
// extended_solver_test.cpp (locking row 1/(2 RP), ring force
// u/(2 RP n)/cos(pi (n - 2)/(2 n)), 2 pi k u).
TEST_P(ExtendedLayouts, MatchGoldenFiles) {
  const LayoutCase& c = GetParam();
  const RunOutput r = run(example(c.csd), c.extra);
  EXPECT_EQ(r.status, kNormal);
  const std::string base = std::string("torvex3_") + c.name;
  EXPECT_EQ(analysis_part(r.listing_text), golden3(base + ".log"));
  EXPECT_EQ(mask_run_date(r.result_text), golden3(base + "_result_interface.txt"));
  if (c.plot) {
    EXPECT_EQ(r.plot_text, golden3(base + ".plo"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    ExtendedSolverRun, ExtendedLayouts,
    ::testing::Values(
        // Test printout and layer stiffness listing of a pipe with standard layers.
        LayoutCase{"tendon_pipe", "tendon_pipe.csd",
                   "AXI-SYMMETRICAL LOADS\n 1.0E6  2.0E3\nTEST PRINT\nPRINT LAYER STIFFNESS\n", true},
        // A contact layer and a ring-stiffness layer: the ring force line, the
        // wide reaction table, the contact multiplier and ring blocks.
        LayoutCase{"contact_ring_pipe", "contact_ring_pipe.csd",
                   "AXI-SYMMETRICAL LOADS\n 1.0E5  0.0\nTEST PRINT\nPRINT LAYER STIFFNESS\n", true},
        // Bonded plies with the axial displacement held: the NA lines.
        LayoutCase{"composite_pipe", "composite_pipe.csd",
                   "AXI-SYMMETRICAL LOADS\n 0.2E6  1.0E3\nBOUNDARY CONDITIONS\n 1 0\n", false}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

using axt::FailedRun;

class ExtendedFailedRuns : public ::testing::TestWithParam<FailedRun> {};

// A failure of the solver: its report, the ERROR status of the step and of
// the run, and no later step (the bending analysis asked for never runs).
TEST_P(ExtendedFailedRuns, ReportErrorStatusAndNoLaterStep) {
  const FailedRun& f = GetParam();
  const RunOutput r = run(f.csd, f.loads + "BENDING ANALYSIS\n 0.01\n");
  EXPECT_EQ(r.status, (std::vector<std::string>{"NORMAL  :   Read main input file",
                                                "NORMAL  :   Read cross-section data from file",
                                                "ERROR       Axis-symmetrical analysis",
                                                "ERROR       Tavrin program execution"}));
  const int header = axt::find_line(r.listing, "     ** Error in routine TORVEX3 **");
  ASSERT_NE(header, -1);
  std::vector<std::string> expected = f.report;
  expected.insert(expected.end(), {"", "     ** Error in program TAVRIN **"});
  const std::vector<std::string> after(r.listing.begin() + header + 1, r.listing.end());
  EXPECT_EQ(after, expected);
  EXPECT_EQ(axt::find_line(r.listing, "Main results"), -1);
  EXPECT_EQ(r.plot_text, "");
}

INSTANTIATE_TEST_SUITE_P(
    ExtendedSolverRun, ExtendedFailedRuns,
    ::testing::Values(
        FailedRun{"NoLayers", "END\n", {"     The cross section has no layers"}},
        FailedRun{"Mechanism", axt::kLoneTendonLayer, {axt::kMechanismLine}, axt::kTwistHeld}),
    [](const ::testing::TestParamInfo<FailedRun>& info) { return std::string(info.param.name); });

}  // namespace
