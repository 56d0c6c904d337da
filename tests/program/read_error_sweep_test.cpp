// Whole runs on faulty inputs derived from every example, for what their
// error reports say.
//
// Long lines: each kind of input (main input, cross-section file, fatigue
// input, SN library, short-term conditions, key file, series file header,
// curvature series, histogram input, extreme input, capacity curve,
// eigenmodes) gets a first line of 8 MiB of blanks, of zero bytes or of
// letters.  The run refuses it at once: an ERROR status line, a report that
// names the file and says why, no more than 2 MiB read by the whole run and
// a small peak memory, whatever the line holds.
//
// Mutations: the text inputs of each example are changed one edit at a
// time (a value replaced by one that is no number, a value or a line
// removed, a line doubled, a blank line put in, the file cut short, a
// character put into a value, two lines swapped), at places drawn from a
// fixed seed.  Whatever the edit, the run ends with exit status 0 within
// its time limit, and a run that fails says why: its error blocks hold a
// line that says what was wrong, every read error names its file and says
// why (itself, or in the blocks of the routines that found it), no
// report gives a unit number without its file, and standard error names no
// unit.  Each example runs 8 mutations (2 under the sanitizers); READ_ERROR_SWEEP_RUNS sets
// another count, and the disabled long variant runs 400 per example.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frame/case_printing.h"
#include "frame/example_inputs.h"
#include "frame/sanitized_build.h"
#include "frame/run_output_checks.h"
#include "frame/scratch_folder.h"
#include "frame/tavrin_process.h"

namespace fs = std::filesystem;

namespace {

constexpr bool kSanitized = test_support::kSanitizedBuild;

using namespace example_inputs;

// A run still going after this time hangs.
constexpr int kRunSeconds = 120;

std::string status_of(const ScratchFolder& f) { return read_file(f.file("Tavrin_Manager_status.txt")); }

// --- Long lines --------------------------------------------------------------

struct LongLineKind {
  const char* name;
  const char* main;    // the example run
  const char* target;  // the input whose first line is the long one
};

const LongLineKind kKinds[] = {
    {"MainInput", "minimal.inp", "minimal.inp"},
    {"CrossSection", "tendon_pipe_fatigue.inp", "tendon_pipe.csd"},
    {"FatigueInput", "tendon_pipe_fatigue.inp", "tendon_pipe_fatigue.dat"},
    {"SnLibrary", "tendon_pipe_fatigue.inp", "tendon_pipe_sn_curves.dat"},
    {"Conditions", "flexible_pipe_long_term.inp", "flexible_pipe_long_term_conditions.dat"},
    {"KeyFile", "tendon_pipe_fatigue.inp", "tendon_pipe_response.key"},
    {"SeriesHeader", "tendon_pipe_fatigue.inp", "tendon_pipe_response.ts"},
    {"CurvatureSeries", "tendon_pipe_helix_ts_bending.inp", "tendon_pipe_curvature_series.txt"},
    {"Histogram", "flexible_pipe_histogram.inp", "flexible_pipe_histogram.dat"},
    {"ExtremeInput", "extreme_analysis.inp", "riser_extreme_input.dat"},
    {"CapacityCurve", "extreme_analysis.inp", "riser_capacity_curve.dat"},
    {"Eigenmodes", "modal_damping.inp", "riser_modes.dat"},
};

struct LongLineCase {
  LongLineKind kind;
  char fill;
  std::string name;
};

std::vector<LongLineCase> long_line_cases() {
  std::vector<LongLineCase> cases;
  for (const LongLineKind& k : kKinds)
    for (const auto& [fill, what] : {std::pair<char, const char*>{' ', "Blanks"}, {'\0', "Zeros"}, {'A', "Letters"}})
      cases.push_back({k, fill, std::string(k.name) + "_" + what});
  return cases;
}

using test_cases::PrintTo;

class LongLines : public ::testing::TestWithParam<LongLineCase> {};

TEST_P(LongLines, RefusedAtOnceNamingTheFile) {
  const LongLineCase& c = GetParam();
  constexpr std::size_t kLine = std::size_t{8} << 20;
  ScratchFolder f;
  for (const std::string& name : example_files()) write_file(f.file(name), read_file(kExamples + name));
  const std::string target = c.kind.target;
  const bool series = fs::path(target).extension() == ".ts";
  // A text gets the long line before its first line; the series file is
  // the long line alone (its header word is then made of the line's bytes).
  write_file(f.file(target), std::string(kLine, c.fill) + (series ? "" : "\n" + read_file(kExamples + target)));

  RunCost cost;
  const TavrinRun run = run_tavrin_measured(f, std::string("-b ") + c.kind.main, kRunSeconds, cost);
  ASSERT_EQ(run.exit_status, 0) << (run.exit_status == 124 ? "the run hung" : run.err);
  EXPECT_TRUE(run_checks::has_failed_step(run_checks::status_steps(status_of(f)))) << status_of(f);
  const std::string listing = read_file(f.file("tavrin.log"));
  EXPECT_NE(listing.find(series ? "** Error in routine OPEN_EXDAF2 **" : "Line longer than 1000 columns"),
            std::string::npos)
      << listing;
  EXPECT_NE(listing.find("File name.....: " + target), std::string::npos) << listing;
  for (const std::string& fault : run_checks::error_report_faults(listing, run.err)) ADD_FAILURE() << fault;
  if (cost.bytes_read >= 0) {
    EXPECT_LT(cost.bytes_read, 2LL << 20) << "bytes read";
  }
  if (!kSanitized) {
    EXPECT_LT(cost.peak_kib, 64 * 1024) << "peak memory in KiB";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryInputKind, LongLines, ::testing::ValuesIn(long_line_cases()),
                         [](const ::testing::TestParamInfo<LongLineCase>& info) { return info.param.name; });

// --- Mutations -----------------------------------------------------------------

// Values that are no value of their place: not a number, half a number, a
// list item of no form, beyond single precision, a real for an integer.
const char* const kJunk[] = {"35.0x", "abc", "1..2", "--1", "1e", "3*", "0*1", "'open", "1,,", "/",
                             "nan",   "1E39", "2.5", "-",   "+",  "0x10", "1.0D", "*",     ",",   "1/2"};

std::vector<std::string> words_of(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// LINE with its word K replaced by WITH (removed when WITH is empty).
std::string with_word(const std::string& line, std::size_t k, const std::string& with) {
  std::size_t at = 0;
  for (std::size_t i = 0;; ++i) {
    at = line.find_first_not_of(" \t", at);
    const std::size_t end = line.find_first_of(" \t", at);
    if (i == k) return line.substr(0, at) + with + (end == std::string::npos ? "" : line.substr(end));
    at = end;
  }
}

// One edit of TEXT at a place drawn from DRAW; WHAT says which.
std::string mutated(const std::string& text, std::minstd_rand& draw, std::string& what) {
  std::vector<std::string> lines = lines_of(text);
  std::vector<std::size_t> data;  // lines that are no comment and not blank
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (!comment_line(lines[i]) && !words_of(lines[i]).empty()) data.push_back(i);
  if (data.empty()) return text;
  const std::size_t i = data[draw() % data.size()];
  const std::vector<std::string> words = words_of(lines[i]);
  const std::size_t k = draw() % words.size();
  const int edit = static_cast<int>(draw() % 8);
  what = "line " + std::to_string(i + 1) + ": ";
  switch (edit) {
    case 0: {
      const std::string junk = kJunk[draw() % std::size(kJunk)];
      what += "word " + std::to_string(k + 1) + " replaced by " + junk;
      lines[i] = with_word(lines[i], k, junk);
      break;
    }
    case 1:
      what += "word " + std::to_string(k + 1) + " removed";
      lines[i] = with_word(lines[i], k, "");
      break;
    case 2:
      what += "removed";
      lines.erase(lines.begin() + static_cast<long>(i));
      break;
    case 3:
      what += "doubled";
      lines.insert(lines.begin() + static_cast<long>(i), lines[i]);
      break;
    case 4:
      what += "a blank line before it";
      lines.insert(lines.begin() + static_cast<long>(i), "");
      break;
    case 5:
      what += "the file cut after it";
      lines.resize(i + 1);
      break;
    case 6: {
      static const std::string kChars = "x.,-+e*/'";
      const char ch = kChars[draw() % kChars.size()];
      std::string w = words[k];
      w.insert(draw() % (w.size() + 1), 1, ch);
      what += "word " + std::to_string(k + 1) + " became " + w;
      lines[i] = with_word(lines[i], k, w);
      break;
    }
    default:
      what += "swapped with the next line";
      if (i + 1 < lines.size()) std::swap(lines[i], lines[i + 1]);
      break;
  }
  return join_lines(lines);
}

struct SweepCounts {
  int runs = 0, failed = 0, read_errors = 0, faults = 0;
};

// COUNT mutated runs of the example MAIN, drawn from SEED.
SweepCounts sweep(const std::string& main, int count, unsigned seed) {
  const std::set<std::string> inputs = inputs_of(main, example_files());
  std::map<std::string, std::string> content;
  std::vector<std::string> texts;  // the inputs that are text
  for (const std::string& name : inputs) {
    content[name] = read_file(kExamples + name);
    if (fs::path(name).extension() != ".ts") texts.push_back(name);
  }
  std::minstd_rand draw(seed);
  SweepCounts n;
  for (int r = 0; r < count; ++r) {
    const std::string file = texts[draw() % texts.size()];
    std::string what;
    const std::string changed = mutated(content[file], draw, what);
    SCOPED_TRACE(file + " " + what);
    ScratchFolder dir;
    for (const auto& [name, text] : content) write_file(dir.file(name), name == file ? changed : text);
    const TavrinRun run = run_tavrin_within(dir, "-b " + main, kRunSeconds);
    ++n.runs;
    if (run.exit_status != 0) {
      ++n.faults;
      ADD_FAILURE() << (run.exit_status == 124 ? "the run hung" : "exit status " + std::to_string(run.exit_status))
                    << "\n" << run.err.substr(0, 2000);
      continue;
    }
    const std::vector<std::string> steps = run_checks::status_steps(status_of(dir));
    const std::string listing = read_file(dir.file("tavrin.log"));
    if (listing.find("Read error in line") != std::string::npos) ++n.read_errors;
    std::vector<std::string> faults = run_checks::error_report_faults(listing, run.err);
    if (run_checks::has_failed_step(steps)) {
      ++n.failed;
      if (!run_checks::ends_as_failed_run(steps)) faults.push_back("status file: " + status_of(dir));
    }
    if (!faults.empty()) ++n.faults;
    for (const std::string& fault : faults) ADD_FAILURE() << fault << "\n" << listing.substr(listing.size() > 3000 ? listing.size() - 3000 : 0);
  }
  return n;
}

std::vector<std::string> example_mains() {
  std::vector<std::string> mains;
  for (const std::string& f : example_files())
    if (fs::path(f).extension() == ".inp") mains.push_back(f);
  return mains;
}

std::string test_name(std::string stem) {
  stem = fs::path(stem).stem().string();
  for (char& ch : stem)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return stem;
}

int runs_per_example() {
  if (const char* text = std::getenv("READ_ERROR_SWEEP_RUNS")) {
    const long n = std::strtol(text, nullptr, 10);
    if (n >= 1) return static_cast<int>(n);
  }
  return kSanitized ? 2 : 8;
}

void report(const std::string& what, const SweepCounts& n) {
  std::cout << what << ": " << n.runs << " runs, " << n.failed << " failed runs, " << n.read_errors
            << " with a read error, " << n.faults << " at fault\n";
}

class MutatedInputs : public ::testing::TestWithParam<std::string> {};

TEST_P(MutatedInputs, FailedRunsSayWhyAndNameTheFile) {
  const std::string& main = GetParam();
  report("read error sweep " + main,
         sweep(main, runs_per_example(), 20261215u + static_cast<unsigned>(std::hash<std::string>{}(main) % 100000u)));
}

INSTANTIATE_TEST_SUITE_P(Examples, MutatedInputs, ::testing::ValuesIn(example_mains()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return test_name(info.param); });

// The long variant: 400 mutations of every example, with the counts of all
// of them at the end (run with --gtest_also_run_disabled_tests).
TEST(MutatedInputsLong, DISABLED_FourHundredPerExample) {
  SweepCounts all;
  for (const std::string& main : example_mains()) {
    const SweepCounts n = sweep(main, 400, 7919u + static_cast<unsigned>(std::hash<std::string>{}(main) % 100000u));
    report("read error sweep " + main, n);
    all.runs += n.runs;
    all.failed += n.failed;
    all.read_errors += n.read_errors;
    all.faults += n.faults;
  }
  report("read error sweep, all examples", all);
}

}  // namespace
