// axsy_solver_test_support.h - what the tests that run both axisymmetric
// solvers share: the table of the two solvers (their entry, report header,
// main-input selection and listing labels), a solver called with its output
// captured, whole runs of tavrin with either solver, and the parts of the
// listing that the layout tests compare.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "crosssection/axsy_test_support.h"
#include "crosssection/extended_solver.h"
#include "crosssection/standard_solver.h"
#include "frame/case_printing.h"
#include "frame/golden_files.h"
#include "frame/run_control.h"
#include "frame/tavrin_process.h"

namespace axs {

using test_cases::PrintTo;

using SolverEntry = void (*)(int, double, double, std::span<const int>, int, int, int, int&, int);

// One of the two axisymmetric solvers.
struct Solver {
  const char* name;
  SolverEntry entry;
  const char* header;              // its report header in the listing
  const char* selection;           // main-input group choosing it ("" for the default)
  const char* golden_prefix;       // of its golden files
  const char* example;             // the thick-pipe example main input
  const char* axial_stiffness;     // the listing's stiffness labels
  const char* torsional_stiffness;
  int refused_type;                // a layer type code the solver refuses
  bool outer_radial_lines;         // the listing gives the outer radial displacement
  bool one_layer_interfaces;       // one layer still gets the interface table and bar charts
  std::vector<std::string> result_blocks;  // titles of the result-interface blocks, in order,
                                           // of a cross section of helix layers
};

inline const Solver kStandard{"Torvex2",
                              TORVEX2,
                              "     ** Error in routine TORVEX2 **",
                              "AXI-SYMMETRICAL SOLVER\n2\n",
                              "torvex2_",
                              "thick_pipe_solver2.inp",
                              "Axial stiffness ......: ",
                              "Torsional stiffness ..: ",
                              4,
                              false,
                              true,
                              {"Main results", "Constraints and internal reaction forces",
                               "Resulting cross-sectional properties", "Layer reaction forces"}};
inline const Solver kExtended{"Torvex3",
                              TORVEX3,
                              "     ** Error in routine TORVEX3 **",
                              "",
                              "torvex3_",
                              "thick_pipe_solver3.inp",
                              "Axial stiffness ...................: ",
                              "Torsional stiffness ...............: ",
                              7,
                              true,
                              false,
                              {"Main results", "Resulting cross-sectional properties",
                               "Constraints and internal reaction forces", "Layer reaction forces",
                               "Helix element response", "Helix axial stress"}};
inline const std::array<Solver, 2> kSolvers{kStandard, kExtended};

inline constexpr std::array<int, 3> kFree{0, 0, 0};

// SOLVER with the listing, the result interface (when RESULT) and the plot
// file (when PLOT) on the capture units.
inline axt::Captured solve(const Solver& solver, int iload, double teff, double torq, std::array<int, 3> ibc,
                           int& istat, bool result = false, bool plot = false) {
  RUN_CONTROL.RESULT_UNIT = result ? axt::kResult : 0;
  axt::Captured c = axt::capture(
      [&] { solver.entry(iload, teff, torq, ibc, 0, 0, plot ? axt::kPlot : 0, istat, axt::kListing); });
  RUN_CONTROL.RESULT_UNIT = 0;
  return c;
}

// ---- whole runs -------------------------------------------------------------

struct RunOutput {
  std::vector<std::string> listing, status;
  std::string listing_text, result_text, plot_text;
};

inline std::string example(const std::string& name) {
  return read_file(std::string(TAVRIN_SOURCE_DIR) + "/examples/" + name);
}

inline test_support::GoldenText golden(const std::string& name) {
  return test_support::golden_file("crosssection", name);
}

// Runs `tavrin -b INP` in a scratch folder holding the named files.
inline RunOutput run_files(const std::vector<std::pair<std::string, std::string>>& files, const std::string& inp) {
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
// input chooses SOLVER and adds the groups EXTRA.
inline RunOutput run(const Solver& solver, const std::string& csd, const std::string& extra) {
  return run_files(
      {{"xs.csd", csd}, {"run.inp", "CROSS SECTION DATA\nxs.csd\n" + std::string(solver.selection) + extra + "END\n"}},
      "run.inp");
}

inline const std::vector<std::string> kNormal{"NORMAL  :   Read main input file",
                                              "NORMAL  :   Read cross-section data from file",
                                              "NORMAL  :   Axis-symmetrical analysis"};

// Printed E10.4 values: four digits.
inline ::testing::AssertionResult close4(double printed, double expected, double scale) {
  const double tol = 6e-4 * std::fabs(expected) + 1e-6 * scale;
  if (std::fabs(printed - expected) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << printed << " is not " << expected << " to four digits";
}

// The listing from the first block of the axisymmetric analysis on: the
// ring force lines of the contact layers or the first titled block.
inline std::string analysis_part(const std::string& listing) {
  const std::size_t first = std::min(listing.find(" icons="), listing.find("--- AXIS-SYMMETRICAL ANALYSIS"));
  if (first == std::string::npos) return "";
  const std::size_t title = listing.find("--- AXIS-SYMMETRICAL ANALYSIS");
  const std::size_t start = first < title ? listing.rfind("\n\n", first) : listing.rfind("\n     ---", title - 7);
  return listing.substr(start + 1);
}

// Test names: the solver's, then the case's.
template <class Case>
std::string case_name(const ::testing::TestParamInfo<std::tuple<Solver, Case>>& info) {
  return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

inline std::string solver_name(const ::testing::TestParamInfo<Solver>& info) { return info.param.name; }

}  // namespace axs
