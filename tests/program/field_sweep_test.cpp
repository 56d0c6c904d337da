// A sweep of every number of every example's inputs: each numeric field of
// each text input an example reads (its main input and the topic files it
// names, and the files those name) is set in turn to 0, -1, 1e-300, 1e300,
// 1e38, 3.5e38, -1e38, NaN and Inf, and each series of its binary time
// series files gets the same values (as single precision) at its middle
// sample; every such input is one whole run.  Whatever the input, the run
// ends with exit status 0 within its time limit (no crash, no hang), and
// either fails as the program fails a run (the failed step and "Tavrin
// program execution" as errors in the status file, an error block in the
// listing that says what went wrong: not its headers alone, and names an
// input file of the run: the file and line of a value it refuses, or the
// inputs of a result it refuses, in every step)
// or ends without a failed step and outputs that hold numbers only: no
// "NaN", "Inf", "Infinity" or field of asterisks in a text file, no
// non-finite real in a binary series, record or distribution file.
//
// One test per example and value runs the example's fields one after the
// other; the tests run in parallel under ctest.  So that the sweep keeps to
// a few minutes on a machine of two cores, each field runs with a
// probability of 1/4 in an optimised build (about 2,900 runs) and of 1/20
// under the sanitizers, drawn from a fixed seed per test; the environment
// variable FIELD_SWEEP_SAMPLING=1 runs every field (about 11,700 runs).
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <limits>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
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

// One field in this many runs, unless FIELD_SWEEP_SAMPLING gives another
// number.
constexpr unsigned kSampling = kSanitized ? 20 : 4;

unsigned sampling() {
  const char* text = std::getenv("FIELD_SWEEP_SAMPLING");
  if (text == nullptr) return kSampling;
  const long n = std::strtol(text, nullptr, 10);
  return n >= 1 ? static_cast<unsigned>(n) : kSampling;
}
// A run still going after this time hangs.
constexpr int kRunSeconds = 120;

using namespace example_inputs;

// --- Fields and values ---------------------------------------------------------

// One number to change: in a text input the characters [begin, end) of
// line `line` (0-based); in a time-series file the middle sample of record
// `line`.
struct Field {
  std::string file;
  std::size_t line;
  std::size_t begin, end;
};

// The numeric fields of a text: the numbers of each line that is no
// comment, up to its first word that is neither a number nor a keyword in
// capitals (the numbers of an identifier such as "Tendon wire 5 mm" are
// part of a name, not values).
std::vector<Field> text_fields(const std::string& file, const std::string& text) {
  static const std::regex number(R"([+-]?(\d+\.?\d*|\.\d+)([eEdD][+-]?\d+)?)");
  static const std::regex keyword(R"([A-Z][A-Z-]*)");
  static const std::regex token(R"([^\s,]+)");
  std::vector<Field> fields;
  const std::vector<std::string> lines = lines_of(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (comment_line(lines[i])) continue;
    for (auto it = std::sregex_iterator(lines[i].begin(), lines[i].end(), token); it != std::sregex_iterator(); ++it) {
      const std::string t = it->str();
      if (std::regex_match(t, number)) {
        const auto at = static_cast<std::size_t>(it->position());
        fields.push_back({file, i, at, at + t.size()});
      } else if (!std::regex_match(t, keyword)) {
        break;
      }
    }
  }
  return fields;
}

// The series records (2, 3, ...) of a time-series file: record 1 holds the
// record length L in word 1.
std::vector<Field> series_fields(const std::string& file, const std::string& bytes) {
  std::int32_t l = 0;
  std::memcpy(&l, bytes.data(), 4);
  std::vector<Field> fields;
  const std::size_t records = bytes.size() / (4 * static_cast<std::size_t>(l));
  for (std::size_t r = 2; r <= records; ++r) fields.push_back({file, r, static_cast<std::size_t>(l) / 2, 0});
  return fields;
}

struct SweepValue {
  const char* text;
  const char* name;
};
constexpr SweepValue kValues[] = {{"0", "Zero"},        {"-1", "MinusOne"},  {"1e-300", "Em300"},
                                  {"1e300", "E300"},    {"1e38", "E38"},     {"3.5e38", "E38x3p5"},
                                  {"-1e38", "MinusE38"}, {"NaN", "NaN"},     {"Inf", "Inf"}};

// A value as the single-precision sample of a series: overflow gives an
// infinity, underflow zero.
float as_single(const std::string& text) {
  const double v = std::strtod(text.c_str(), nullptr);
  if (std::isnan(v)) return std::numeric_limits<float>::quiet_NaN();
  if (std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
    return v > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
  return static_cast<float>(v);
}

// The file with the field set to VALUE.
std::string changed(const std::string& content, const Field& f, const std::string& value) {
  if (fs::path(f.file).extension() == ".ts") {
    std::string bytes = content;
    std::int32_t l = 0;
    std::memcpy(&l, bytes.data(), 4);
    const float v = as_single(value);
    std::memcpy(bytes.data() + 4 * (static_cast<std::size_t>(l) * (f.line - 1) + f.begin), &v, 4);
    return bytes;
  }
  std::vector<std::string> lines = lines_of(content);
  lines[f.line].replace(f.begin, f.end - f.begin, value);
  return join_lines(lines);
}

// --- The sweep -----------------------------------------------------------------

struct Shard {
  std::string main;  // the example's main input
  std::size_t value;  // index in kValues
  std::string name;
};

std::vector<Shard> shards() {
  std::vector<Shard> s;
  for (const std::string& f : example_files()) {
    if (fs::path(f).extension() != ".inp") continue;
    std::string stem = fs::path(f).stem().string();
    for (char& ch : stem)
      if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    for (std::size_t v = 0; v < std::size(kValues); ++v) s.push_back({f, v, stem + "_" + kValues[v].name});
  }
  return s;
}

using test_cases::PrintTo;

class FieldSweep : public ::testing::TestWithParam<Shard> {};

TEST_P(FieldSweep, EveryFieldEndsAsAFailedRunOrWithNumbersOnly) {
  const Shard& shard = GetParam();
  const std::string value = kValues[shard.value].text;
  const std::set<std::string> inputs = inputs_of(shard.main, example_files());
  std::map<std::string, std::string> content;
  std::vector<Field> fields;
  for (const std::string& name : inputs) {
    content[name] = read_file(kExamples + name);
    const std::vector<Field> f = fs::path(name).extension() == ".ts" ? series_fields(name, content[name])
                                                                     : text_fields(name, content[name]);
    fields.insert(fields.end(), f.begin(), f.end());
  }

  std::minstd_rand draw(20261214u + static_cast<unsigned>(std::hash<std::string>{}(shard.name) % 100000u));
  const unsigned one_in = sampling();
  int runs = 0, failed = 0, normal = 0, warned = 0, alone = 0, unnamed = 0;
  for (const Field& f : fields) {
    if (draw() % one_in != 0) continue;
    const std::string what = f.file + (fs::path(f.file).extension() == ".ts" ? " record " : " line ") +
                             std::to_string(f.line + (fs::path(f.file).extension() == ".ts" ? 0 : 1)) + " set to " +
                             value;
    SCOPED_TRACE(what);
    ++runs;
    ScratchFolder dir;
    for (const auto& [name, text] : content) write_file(dir.file(name), name == f.file ? changed(text, f, value) : text);

    const TavrinRun run = run_tavrin_within(dir, "-b " + shard.main, kRunSeconds);
    if (run.exit_status != 0) {
      ADD_FAILURE() << (run.exit_status == 124 ? "the run hung"
                                               : "the run crashed or failed its exit status: " +
                                                     std::to_string(run.exit_status))
                    << "\n" << run.err.substr(0, 2000);
      continue;
    }
    const std::vector<std::string> steps = run_checks::status_steps(read_file(dir.file("Tavrin_Manager_status.txt")));
    const std::string listing = read_file(dir.file("tavrin.log"));
    if (run_checks::has_failed_step(steps)) {
      ++failed;
      EXPECT_TRUE(run_checks::ends_as_failed_run(steps)) << read_file(dir.file("Tavrin_Manager_status.txt"));
      EXPECT_NE(listing.find("** Error in"), std::string::npos) << "the listing holds no error block";
      if (const std::vector<std::string> headers = run_checks::error_headers_alone(listing); !headers.empty()) {
        ++alone;
        std::string joined;
        for (const std::string& h : headers) joined += " | " + h;
        ADD_FAILURE() << "the listing's error headers say nothing of what went wrong" << joined;
      }
      if (!run_checks::names_an_input(listing, inputs)) {
        ++unnamed;
        const std::size_t at = listing.find("** Error in");
        ADD_FAILURE() << "the listing names no input file of the run\n"
                      << listing.substr(at == std::string::npos ? 0 : at, 1500);
      }
      continue;
    }
    ASSERT_FALSE(steps.empty()) << "no status line\n" << listing.substr(0, 3000);
    ++normal;
    for (const std::string& s : steps)
      if (s.rfind("WARNING :", 0) == 0) {
        ++warned;
        break;
      }
    for (const std::string& problem : run_checks::output_problems(dir, inputs)) ADD_FAILURE() << problem;
  }
  std::cout << "field sweep " << shard.name << ": " << runs << " runs, " << failed << " ended as failed runs, "
            << normal << " without a failed step (" << warned << " of them with a warning), " << alone
            << " failed runs whose listing has error headers alone, " << unnamed << " that name no input file\n";
}

INSTANTIATE_TEST_SUITE_P(Examples, FieldSweep, ::testing::ValuesIn(shards()),
                         [](const ::testing::TestParamInfo<Shard>& info) { return info.param.name; });

}  // namespace
