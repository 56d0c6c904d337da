// helix_analyses_test_support.h - fixtures of the helix element bending
// analysis tests: whole runs of the tendon pipe examples in a scratch
// folder, the tendon pipe solved by the standard solver for calls of the
// analyses themselves, a reader of plot-file blocks, and the comparison of
// listings with golden files and with layout lines written by gfortran.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bending/helix_stress_series.h"
#include "crosssection/axsy_test_support.h"
#include "crosssection/resolution_test_support.h"
#include "frame/run_control.h"
#include "frame/scratch_folder.h"
#include "frame/tavrin_process.h"
#include "runtime/runtime.h"

namespace hat {

// ---- files of the repository --------------------------------------------------

inline std::string example(const std::string& name) {
  return read_file(std::string(TAVRIN_SOURCE_DIR) + "/examples/" + name);
}

inline test_support::GoldenText golden(const std::string& name) { return test_support::golden_file("bending", name); }

inline std::vector<std::string> lines_of(const std::string& text) { return axt::split_lines(text); }

// ---- whole runs ---------------------------------------------------------------

struct Run {
  std::string listing, result, status, out;
  std::vector<std::string> status_lines;
  // Every other file the run left in its folder, by name.
  std::string file(const std::string& name) const { return read_file(dir + "/" + name); }
  bool exists(const std::string& name) const { return std::filesystem::exists(dir + "/" + name); }
  std::string dir;
  std::shared_ptr<ScratchFolder> folder;
};

// Runs `tavrin -b run.inp` on the main input INP with the tendon pipe
// cross section and the example curvature series beside it.
inline Run run_input(const std::string& inp, const std::vector<std::pair<std::string, std::string>>& extra = {}) {
  Run r;
  r.folder = std::make_shared<ScratchFolder>();
  r.dir = r.folder->path();
  write_file(r.folder->file("tendon_pipe.csd"), example("tendon_pipe.csd"));
  write_file(r.folder->file("tendon_pipe_curvature_series.txt"), example("tendon_pipe_curvature_series.txt"));
  for (const auto& [name, text] : extra) write_file(r.folder->file(name), text);
  write_file(r.folder->file("run.inp"), inp);
  const TavrinRun t = run_tavrin(*r.folder, "-b run.inp");
  EXPECT_EQ(t.exit_status, 0);
  r.out = t.out;
  r.listing = r.file("tavrin.log");
  r.result = r.file("Tavrin_Manager_result_interface.txt");
  r.status = r.file("Tavrin_Manager_status.txt");
  r.status_lines = lines_of(r.status);
  return r;
}

inline Run run_example(const std::string& name) { return run_input(example(name)); }

// A main input on the tendon pipe, standard solver, 1 MN, with GROUPS.
inline std::string tendon_pipe_input(const std::string& groups) {
  return "CROSS SECTION DATA\ntendon_pipe.csd\nAXI-SYMMETRICAL SOLVER\n2\nAXI-SYMMETRICAL LOADS\n1.0E6  0.0\n" +
         groups + "END\n";
}

// The status lines of a run whose last step is TITLE.
inline std::vector<std::string> normal_status(const std::string& title) {
  return {"NORMAL  :   Read main input file", "NORMAL  :   Read cross-section data from file",
          "NORMAL  :   Axis-symmetrical analysis", "NORMAL  :   " + title};
}

// The text from the rule line in front of the first line holding TITLE to
// the end (the banner of an analysis and all that follows it).
inline std::string from_banner(const std::string& text, const std::string& title) {
  const std::size_t at = text.find(title);
  if (at == std::string::npos) return "";
  const std::size_t rule = text.rfind("\n     ---", at - 2);
  return text.substr(rule + 1);
}

// Every line cut to WIDTH characters (the start of each number record of a
// plot file, its texts whole).
inline std::string cut_lines(const std::string& text, std::size_t width) {
  std::string out;
  for (const std::string& line : lines_of(text)) out += line.substr(0, width) + "\n";
  return out;
}

// True when SAMPLE appears in LINES in order (each line after the one
// matched before it); the lines not found are listed.
inline ::testing::AssertionResult in_order(const std::vector<std::string>& sample,
                                           const std::vector<std::string>& lines) {
  std::size_t pos = 0;
  for (const std::string& s : sample) {
    std::size_t k = pos;
    while (k < lines.size() && lines[k] != s) ++k;
    if (k == lines.size()) return ::testing::AssertionFailure() << "line not found in order: [" << s << "]";
    pos = k + 1;
  }
  return ::testing::AssertionSuccess();
}

// ---- plot files ---------------------------------------------------------------

struct Curve {
  int n = 0;
  std::vector<double> x, y;
};

struct Block {
  std::string title, control;
  std::vector<Curve> curves;
  std::vector<std::string> texts;
};

// The numbers of a free-form record; a Fortran field such as "-.5E+01"
// reads as usual.
inline std::vector<double> record_numbers(const std::string& line) { return axt::numbers(line); }

// Reads the blocks of a plot file: title, control line (k k m), k curves of
// three records, m text records. Stops at a block that does not parse.
inline std::vector<Block> read_blocks(const std::string& text) {
  const std::vector<std::string> lines = lines_of(text);
  std::vector<Block> blocks;
  std::size_t i = 0;
  while (i + 1 < lines.size()) {
    Block b;
    b.title = lines[i];
    b.control = lines[i + 1];
    const std::vector<double> c = record_numbers(b.control);
    if (c.size() != 3) break;
    i += 2;
    const int k = static_cast<int>(c[0]), m = static_cast<int>(c[2]);
    for (int j = 0; j < k && i + 2 < lines.size(); ++j) {
      Curve cv;
      cv.n = static_cast<int>(record_numbers(lines[i])[0]);
      cv.x = record_numbers(lines[i + 1]);
      cv.y = record_numbers(lines[i + 2]);
      b.curves.push_back(cv);
      i += 3;
    }
    for (int j = 0; j < m && i < lines.size(); ++j) b.texts.push_back(lines[i++]);
    blocks.push_back(b);
  }
  return blocks;
}

// Closeness of a printed value: REL of the expected value, or of SCALE,
// the magnitude of the series it belongs to, whichever is larger (a value
// near 0 of a series is as precise as the series' largest).
inline ::testing::AssertionResult close(double actual, double expected, double scale, double rel = 1e-6) {
  const double tol = rel * std::max(std::fabs(expected), scale) + 1e-300;
  if (std::fabs(actual - expected) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " differs from " << expected << " by "
                                       << std::fabs(actual - expected) << " (tolerance " << tol << ")";
}

// ---- the tendon pipe solved in this process -----------------------------------

// The tendon pipe of tendon_pipe.csd solved by the standard solver at 1 MN,
// the test body running in a scratch folder of its own (the analyses write
// fixed file names into the working directory).
class TendonPipe : public rst::InScratchFolder {
 protected:
  void SetUp() override {
    rst::InScratchFolder::SetUp();
    rst::tendon_pipe();
    ASSERT_EQ(rst::solve(1, 1.0e6), 0);
  }
  void TearDown() override {
    RUN_CONTROL.RESULT_UNIT = 0;
    rst::InScratchFolder::TearDown();
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }
  std::string text(const std::string& name) const { return read_file(file(name)); }
};

}  // namespace hat
