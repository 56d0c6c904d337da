// The runs that docs/mechanics.md quotes, run again: every line of a
// "listing" block of the page must be a line of the listing of its run, in
// the page's order, so that a change of the program that changes a quoted
// number fails here and the page is corrected with it.  The run of a block
// is the example named after "listing", or the main input of the nearest
// "inp" block above it, run in a folder holding the examples' topic files.
// The tendon pair's stiffnesses quoted there are also checked against the
// closed forms of its hand calculation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "frame/scratch_folder.h"
#include "frame/tavrin_process.h"

namespace fs = std::filesystem;

namespace {

const std::string kSource = TAVRIN_SOURCE_DIR;

std::string trim_right(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
  return s;
}

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(trim_right(line));
  return lines;
}

// One quoted run: the main input, the name it is run under, and the lines
// its listing must hold.
struct QuotedRun {
  std::string input_name;
  std::string main_input;
  std::vector<std::string> lines;
  int page_line = 0;  // where the listing block starts on the page
};

// The quoted runs of the page, in page order.
std::vector<QuotedRun> quoted_runs(const std::string& page) {
  std::vector<QuotedRun> runs;
  const std::vector<std::string> lines = split_lines(page);
  std::string last_input;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("```", 0) != 0) continue;
    const std::string info = lines[i].substr(3);
    std::size_t end = i + 1;
    while (end < lines.size() && lines[end].rfind("```", 0) != 0) ++end;
    std::vector<std::string> body(lines.begin() + static_cast<long>(i) + 1, lines.begin() + static_cast<long>(end));
    if (info == "inp") {
      last_input.clear();
      for (const std::string& l : body) last_input += l + "\n";
    } else if (info.rfind("listing", 0) == 0) {
      QuotedRun run;
      run.page_line = static_cast<int>(i) + 1;
      const std::string example = info.size() > 8 ? info.substr(8) : "";
      if (example.empty()) {
        run.input_name = "run.inp";
        run.main_input = last_input;
      } else {
        run.input_name = fs::path(example).filename().string();
        run.main_input = read_file(kSource + "/" + example);
      }
      for (const std::string& l : body)
        if (!l.empty()) run.lines.push_back(l);
      runs.push_back(run);
    }
    i = end;
  }
  return runs;
}

// The listing of a run of MAIN_INPUT under the name INPUT_NAME, beside the
// examples' topic files.
std::string listing_of(const std::string& input_name, const std::string& main_input) {
  ScratchFolder f;
  for (const fs::directory_entry& e : fs::directory_iterator(kSource + "/examples"))
    if (e.path().extension() != ".inp") fs::copy_file(e.path(), f.file(e.path().filename().string()));
  write_file(f.file(input_name), main_input);
  const TavrinRun run = run_tavrin(f, "-b " + input_name);
  EXPECT_EQ(run.exit_status, 0);
  const std::vector<std::string> status = split_lines(read_file(f.file("Tavrin_Manager_status.txt")));
  EXPECT_FALSE(status.empty());
  if (!status.empty()) {
    EXPECT_EQ(status.back().rfind("NORMAL  :", 0), 0u) << status.back();
  }
  return read_file(f.file("tavrin.log"));
}

std::string page() { return read_file(kSource + "/docs/mechanics.md"); }

// The value after the label LABEL on the first line of LINES that begins
// with it.
double quoted_value(const std::vector<std::string>& lines, const std::string& label) {
  for (const std::string& l : lines)
    if (l.rfind(label, 0) == 0) return std::strtod(l.c_str() + label.size(), nullptr);
  ADD_FAILURE() << "no quoted line begins with \"" << label << "\"";
  return 0.0;
}

const QuotedRun* run_of(const std::vector<QuotedRun>& runs, const std::string& input_name) {
  for (const QuotedRun& r : runs)
    if (r.input_name == input_name) return &r;
  ADD_FAILURE() << "the page quotes no run of " << input_name;
  return nullptr;
}

TEST(MechanicsPage, QuotedListingLinesComeFromTheirRuns) {
  const std::vector<QuotedRun> runs = quoted_runs(page());
  // The worked check alone quotes six runs; a page without them has lost
  // its blocks or its block marks.
  ASSERT_GE(runs.size(), 6u);
  for (const QuotedRun& run : runs) {
    SCOPED_TRACE("listing block at line " + std::to_string(run.page_line) + " (" + run.input_name + ")");
    ASSERT_FALSE(run.main_input.empty()) << "no main input above the block";
    ASSERT_FALSE(run.lines.empty());
    const std::vector<std::string> listing = split_lines(listing_of(run.input_name, run.main_input));
    std::size_t at = 0;
    for (const std::string& quoted : run.lines) {
      std::size_t k = at;
      while (k < listing.size() && listing[k] != quoted) ++k;
      EXPECT_LT(k, listing.size()) << "not in the listing (after line " << at << "):\n" << quoted;
      if (k < listing.size()) at = k + 1;
    }
  }
}

// The pair of the worked check: 100 round wires of 5 mm, E = 2.1E11, laid
// at +35 degrees on the pitch radius 0.1125 and at -35 degrees on 0.1175,
// their radius held by the core.  Per layer the stiffness terms of a unit
// length of pipe are k_ee = nEA cos^3 a, k_ep = nEA sin a cos^2 a R and
// k_pp = nEA sin^2 a cos a R^2.
TEST(MechanicsPage, TendonPairStiffnessAgreesWithTheHandCalculation) {
  const double pi = 3.14159265358979323846;
  const double nea = 100.0 * 2.1e11 * pi / 4.0 * 0.005 * 0.005;
  double kee = 0.0, kep = 0.0, kpp = 0.0;
  for (const auto& [deg, r] : {std::pair{35.0, 0.1125}, std::pair{-35.0, 0.1175}}) {
    const double a = deg * pi / 180.0, s = std::sin(a), c = std::cos(a);
    kee += nea * c * c * c;
    kep += nea * s * c * c * r;
    kpp += nea * s * s * c * r * r;
  }
  const std::vector<QuotedRun> runs = quoted_runs(page());
  const QuotedRun* held = run_of(runs, "tendon_pair_twist_held.inp");
  const QuotedRun* free = run_of(runs, "tendon_pair_twist_free.inp");
  ASSERT_TRUE(held != nullptr && free != nullptr);

  // Six printed digits: within one unit of the last one.
  const auto expect_printed = [](double printed, double exact) {
    const double unit = std::pow(10.0, std::floor(std::log10(std::abs(exact))) - 5.0);
    EXPECT_NEAR(printed, exact, unit) << "closed form " << exact;
  };
  // Both runs pull with 1 MN and no pressure: the strain is the tension
  // over the stiffness, the held twist's torque k_ep times the strain, the
  // free twist -k_ep/k_pp times it.
  const double tension = 1.0e6;
  const std::string stiffness = "     Axial stiffness ...................: ";
  const std::string strain = "     Axial displacement.................: ";
  const double free_stiffness = kee - kep * kep / kpp;
  expect_printed(quoted_value(held->lines, stiffness), kee);
  expect_printed(quoted_value(held->lines, strain), tension / kee);
  expect_printed(quoted_value(held->lines, "     Torsional reaction moment..: "), kep * tension / kee);
  expect_printed(quoted_value(free->lines, stiffness), free_stiffness);
  expect_printed(quoted_value(free->lines, strain), tension / free_stiffness);
  expect_printed(quoted_value(free->lines, "     Torsional displacement.............: "),
                 -kep / kpp * tension / free_stiffness);
}

}  // namespace
