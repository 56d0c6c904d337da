// start_up_checks.cpp - benchmark of what the start-up of a run costs,
// against an earlier build of tavrin measured in the same program: the
// instructions (valgrind --tool=callgrind, a count the load of the machine
// does not move) and the peak resident memory (wait4) of
//   - long-term fatigue runs of examples/flexible_pipe_long_term.inp with
//     1,000 and 10,000 short-term conditions, each named in the conditions
//     file with a series pair of six time steps of its own: "present", every
//     pair there but the first condition's, so that the run reads every
//     input, checks its files and ends at its first analysis (the first
//     condition's series cannot be read); "missing", no pair there at all;
//   - every example examples/*.inp, each run in a folder holding a copy of
//     the examples, summed.
// Printed per run: the instructions of each build and their ratio (limit
// 1.2 for the start-up runs, 1.01 for the examples together), the
// instructions per condition, how the later build's count grows from 1,000
// to 10,000 conditions (limit 10.5 times), and the peak memory of each
// build with the difference per condition (limit 1 KiB).  Unmet limits are
// printed, not turned into a failing status.
//
// Build and run from the source folder, with the earlier build beside it
// (e.g. a worktree of an earlier commit built in Release):
//   cmake --build build/release -j4 --target tavrin bench_start_up_checks
//   build/release/bench_start_up_checks BEFORE_TAVRIN [AFTER_TAVRIN] [--no-examples] [--conditions N,M,...]
// AFTER_TAVRIN defaults to the tavrin built beside this program.  Under
// callgrind a run takes some 50 times its own time: the whole benchmark
// takes some minutes.  The exit status is 1 when an input cannot be
// written or a run cannot be measured.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "frame/record_files.h"
#include "runtime/runtime.h"

#ifndef TAVRIN_BINARY
#error "TAVRIN_BINARY must name the built tavrin executable"
#endif
#ifndef TAVRIN_SOURCE_DIR
#error "TAVRIN_SOURCE_DIR must name the source folder"
#endif

namespace {

namespace fs = std::filesystem;

constexpr int kOut = rt::STDOUT_UNIT;
constexpr double kStartUpLimit = 1.2;    // instructions, later build over earlier
constexpr double kGrowthLimit = 10.5;    // instructions, 10 times the conditions
constexpr double kExamplesLimit = 1.01;  // instructions of the examples together
constexpr double kMemoryLimitKiB = 1.0;  // peak memory per condition above the earlier build's
const fs::path kExamples = fs::path(TAVRIN_SOURCE_DIR) / "examples";

// The text of an example file without its comment lines.
std::string example_text(const char* name) {
  std::istringstream in(read_text(kExamples / name));
  std::string text, line;
  while (std::getline(in, line))
    if (line.rfind("**", 0) != 0) text += line + "\n";
  return text;
}

// The long-term run of CONDITIONS conditions in FOLDER; with SERIES the
// series pair of every condition but the first.
bool prepare_long_term(const fs::path& folder, int conditions, bool series) {
  fs::create_directories(folder);
  std::error_code ec;
  for (const char* n : {"flexible_pipe.csd", "flexible_pipe_fatigue.dat", "flexible_pipe_sn_curves.dat"}) {
    fs::copy_file(kExamples / n, folder / n, fs::copy_options::overwrite_existing, ec);
    if (ec) return false;
  }
  const std::vector<std::string> ids = {"curvature_y_1", "curvature_z_1", "tension_1",
                                        "curvature_y_2", "curvature_z_2", "tension_2"};
  constexpr int kSteps = 6;
  std::vector<float> t(kSteps), x(ids.size() * kSteps);
  for (int i = 0; i < kSteps; ++i) t[static_cast<std::size_t>(i)] = 0.5f * static_cast<float>(i);
  std::string list = "ANALYSE SHORT TERM FATIGUE DAMAGE\nSHORT TERM CONDITIONS\n";
  for (int c = 1; c <= conditions; ++c) {
    const std::string stem = "condition_" + std::to_string(c);
    list += std::to_string(1 + c % 7) + ".0\n" + stem + "\n";
    if (!series || c == 1) continue;
    for (std::size_t k = 0; k < ids.size(); ++k)
      for (std::size_t i = 0; i < kSteps; ++i)
        x[k * kSteps + i] = k % 3 == 2 ? 5.0e5f + 1.0e3f * static_cast<float>(i * (c % 5 + 1))
                                       : 1.0e-3f * std::sin(0.7f * static_cast<float>(i + k + c));
    int istat = 0;
    WRITE_TIME_SERIES_PAIR((folder / (stem + ".key")).string(), (folder / (stem + ".ts")).string(), 83, 84, ids,
                           static_cast<int>(ids.size()), t, x, kSteps, kOut, istat);
    if (istat != 0) return false;
  }
  list += "END SHORT TERM CONDITIONS\nEND\n";
  return write_text(folder / "flexible_pipe_long_term_conditions.dat", list) &&
         write_text(folder / "run.inp", example_text("flexible_pipe_long_term.inp"));
}

// Runs ARGS in FOLDER; the peak memory of the process in KiB, or -1 when
// it did not end with status 0 or 1 (a refused or failed run is measured
// as well).
long run_child(const fs::path& folder, std::vector<std::string> args) {
  const ChildRun run = run_in_folder(folder, std::move(args));
  return run.ended && run.exit_status <= 1 ? run.peak_kib : -1;
}

// The instructions of TAVRIN -b INPUT in FOLDER, counted by callgrind; -1
// when the run could not be measured.
long long instructions(const std::string& tavrin, const fs::path& folder, const std::string& input) {
  const fs::path out = folder / ".callgrind.out";
  if (run_child(folder, {"valgrind", "--tool=callgrind", "--callgrind-out-file=" + out.string(), tavrin, "-b", input}) <
      0)
    return -1;
  std::istringstream lines(read_text(out));
  fs::remove(out);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("summary:", 0) == 0 || line.rfind("totals:", 0) == 0) return std::atoll(line.c_str() + line.find(':') + 1);
  return -1;
}

// The smallest peak memory in KiB of three native runs.
long peak_memory(const std::string& tavrin, const fs::path& folder) {
  long best = -1;
  for (int round = 0; round < 3; ++round) {
    const long peak = run_child(folder, {tavrin, "-b", "run.inp"});
    if (peak < 0) return -1;
    best = best < 0 ? peak : std::min(best, peak);
  }
  return best;
}

std::string verdict(bool met) { return met ? "limit met" : "limit NOT met"; }

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> builds;
  std::vector<int> sizes = {1000, 10000};
  bool examples = true;
  for (int a = 1; a < argc; ++a) {
    const std::string arg = argv[a];
    if (arg == "--no-examples") {
      examples = false;
    } else if (arg == "--conditions" && a + 1 < argc) {
      sizes.clear();
      std::istringstream list(argv[++a]);
      for (std::string n; std::getline(list, n, ',');) sizes.push_back(std::max(1, std::atoi(n.c_str())));
    } else {
      builds.push_back(arg);
    }
  }
  if (builds.empty()) {
    rt::write(kOut, "(A)", " usage: bench_start_up_checks BEFORE_TAVRIN [AFTER_TAVRIN] [--no-examples] [--conditions N,M]");
    return 1;
  }
  if (builds.size() == 1) builds.push_back(TAVRIN_BINARY);
  for (std::string& b : builds) b = fs::absolute(b).string();

  std::string pattern = (fs::temp_directory_path() / "tavrin_bench_start_up_XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return 1;
  const fs::path scratch = pattern;
  int status = 0;

  rt::write(kOut, "(A)", " Start-up of long-term runs, to the first analysis (callgrind instructions)");
  rt::write(kOut, "(A,A)", "   before: ", builds[0]);
  rt::write(kOut, "(A,A)", "   after : ", builds[1]);
  rt::write(kOut, "(A)",
            "   conditions series        before         after   ratio  after/cond  peak KiB before   after"
            "  KiB/cond");
  for (const bool series : {true, false}) {
    long long first = 0;
    for (const int n : sizes) {
      const fs::path folder = scratch / ((series ? "present_" : "missing_") + std::to_string(n));
      if (!prepare_long_term(folder, n, series)) {
        rt::write(kOut, "(A,A)", " cannot write the inputs in ", folder.string());
        status = 1;
        break;
      }
      // A first run of each build leaves the outputs that the measured
      // runs then find in the folder.
      long long count[2] = {-1, -1};
      long peak[2] = {-1, -1};
      for (int b = 0; b < 2; ++b) {
        run_child(folder, {builds[static_cast<std::size_t>(b)], "-b", "run.inp"});
        peak[b] = peak_memory(builds[static_cast<std::size_t>(b)], folder);
        count[b] = instructions(builds[static_cast<std::size_t>(b)], folder, "run.inp");
      }
      if (count[0] <= 0 || count[1] <= 0 || peak[0] < 0 || peak[1] < 0) {
        rt::write(kOut, "(A,A)", " a run could not be measured in ", folder.string());
        status = 1;
        break;
      }
      const double ratio = static_cast<double>(count[1]) / static_cast<double>(count[0]);
      const double per_condition = static_cast<double>(count[1]) / n;
      const double memory = static_cast<double>(peak[1] - peak[0]) / n;
      rt::write(kOut, "(3X,I10,1X,A7,2I14,F8.3,F12.0,2I9,F10.3,3X,A,A,A)", n, series ? "present" : "missing", count[0],
                count[1], ratio, per_condition, static_cast<int>(peak[0]), static_cast<int>(peak[1]), memory,
                verdict(ratio <= kStartUpLimit), ", memory ", verdict(memory <= kMemoryLimitKiB));
      if (first == 0) {
        first = count[1];
      } else {
        const double growth = static_cast<double>(count[1]) / static_cast<double>(first);
        rt::write(kOut, "(3X,A,I6,A,I6,A,F8.3,3X,A)", "after, ", n, " conditions over ", sizes.front(), ":",
                  growth, verdict(growth <= kGrowthLimit * n / (10.0 * sizes.front())));
      }
    }
  }
  rt::write(kOut, "(A,F5.2,A,F6.2,A,F5.2,A)", "   limits: ratio", kStartUpLimit, ", growth", kGrowthLimit,
            " for 10 times the conditions, memory", kMemoryLimitKiB, " KiB per condition");

  if (examples && status == 0) {
    rt::write(kOut, "(A)", " Every example (callgrind instructions)");
    long long total[2] = {0, 0};
    std::vector<fs::path> inputs;
    for (const auto& e : fs::directory_iterator(kExamples))
      if (e.path().extension() == ".inp") inputs.push_back(e.path().filename());
    std::sort(inputs.begin(), inputs.end());
    for (const fs::path& input : inputs) {
      long long count[2] = {-1, -1};
      for (int b = 0; b < 2; ++b) {
        const fs::path folder = scratch / ("example_" + std::to_string(b));
        fs::remove_all(folder);
        fs::copy(kExamples, folder);
        count[b] = instructions(builds[static_cast<std::size_t>(b)], folder, input.string());
      }
      if (count[0] <= 0 || count[1] <= 0) {
        rt::write(kOut, "(A,A)", " an example could not be measured: ", input.string());
        status = 1;
        break;
      }
      total[0] += count[0];
      total[1] += count[1];
      rt::write(kOut, "(3X,A40,2I14,F8.4)", input.string(), count[0], count[1],
                static_cast<double>(count[1]) / static_cast<double>(count[0]));
    }
    if (status == 0) {
      const double ratio = static_cast<double>(total[1]) / static_cast<double>(total[0]);
      rt::write(kOut, "(3X,A40,2I14,F8.4,3X,A)", "all examples", total[0], total[1], ratio,
                verdict(ratio <= kExamplesLimit));
    }
  }
  rt::close_all();
  fs::remove_all(scratch);
  return status;
}
