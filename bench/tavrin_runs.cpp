// tavrin_runs.cpp - benchmark of whole fatigue runs of tavrin: the CPU time
// (user + system) and the peak resident memory of the tavrin process, from
// wait4, for three runs whose inputs this program writes:
//   fatigue             the short-term helix fatigue analysis of one long
//                       global response: the tendons of layer 2 of
//                       examples/tendon_pipe.csd (default solver, 1 MN) with
//                       examples/tendon_pipe_fatigue.dat (4 helix positions,
//                       2 hot spots, cycle distribution, stress export) under
//                       STEPS time steps of 0.25 s (default 1000000);
//   long_term_unique    the long-term analysis of examples/
//                       flexible_pipe_long_term.inp with CONDITIONS short-term
//                       conditions (default 300), each a series pair of its
//                       own of 600 steps of 0.5 s;
//   long_term_repeated  the same analysis with the three conditions of
//                       examples/flexible_pipe_long_term_conditions.dat
//                       repeated REPEAT times (default 100), their
//                       uncertainty assessments included.
// In the series written here no two time steps of a series have the same
// tension (in ascending order, a tension that does not exceed the one
// before becomes the next single-precision number above it), so that every
// step is an axisymmetric solution of its own; the curvatures and tensions are sums of sines.  The
// sea states of the repeated run come again every 6, 8 and 11 s, so that
// their tensions repeat within each series.
//
// Run (from the source folder):
//   cmake --build build/release -j4 --target tavrin bench_tavrin_runs
//   build/release/bench_tavrin_runs [ROUNDS [TAVRIN]]
//       writes the inputs of the full size into a temporary folder (removed
//       at the end), runs TAVRIN (default: the tavrin built beside this
//       program) ROUNDS times (default 5) on each and prints the fastest
//       CPU time and the smallest peak memory of the rounds;
//   build/release/bench_tavrin_runs prepare FOLDER [STEPS [CONDITIONS [REPEAT]]]
//       only writes the inputs, one folder per run under FOLDER with the
//       main input run.inp (tavrin -b run.inp in that folder), for a script
//       that times two builds of tavrin on the same inputs
//       (bench/compare_builds.py);
//   build/release/bench_tavrin_runs run FOLDER TAVRIN
//       runs TAVRIN once in FOLDER (one of the prepared run folders) and
//       prints its CPU seconds and peak memory in KiB.  A process's peak
//       memory includes that of the process it was forked from up to its
//       exec, so a script in a large interpreter measures through this
//       small program rather than forking tavrin itself.
// The exit status is 1 when an input cannot be written or a run does not
// end with "NORMAL" status lines only.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "distinct_levels.h"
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
constexpr double kTwoPi = 2.0 * std::numbers::pi;

struct Sizes {
  int steps = 1000000;   // time steps of the fatigue run
  int conditions = 300;  // conditions of the long-term run with series of their own
  int repeat = 100;      // repetitions of the example's three conditions
};

const fs::path kExamples = fs::path(TAVRIN_SOURCE_DIR) / "examples";

bool copy_examples(const fs::path& folder, std::initializer_list<const char*> names) {
  std::error_code ec;
  for (const char* n : names) {
    fs::copy_file(kExamples / n, folder / n, fs::copy_options::overwrite_existing, ec);
    if (ec) return false;
  }
  return true;
}

// The series pair STEM.key/.ts in FOLDER: STEPS steps of DT, the series IDS
// whose values SERIES(id index, time) gives; the tensions (every third
// series) made distinct.
template <class Series>
bool write_pair(const fs::path& folder, const std::string& stem, int steps, float dt,
                const std::vector<std::string>& ids, Series series) {
  const auto n = static_cast<std::size_t>(steps);
  std::vector<float> t(n), x(ids.size() * n);
  for (std::size_t i = 0; i < n; ++i) t[i] = static_cast<float>(i) * dt;
  for (std::size_t k = 0; k < ids.size(); ++k) {
    for (std::size_t i = 0; i < n; ++i) x[k * n + i] = series(k, static_cast<double>(t[i]));
    if (k % 3 == 2) distinct(std::span<float>(x).subspan(k * n, n));
  }
  int istat = 0;
  WRITE_TIME_SERIES_PAIR((folder / (stem + ".key")).string(), (folder / (stem + ".ts")).string(), 83, 84, ids,
                         static_cast<int>(ids.size()), t, x, steps, kOut, istat);
  return istat == 0;
}

bool prepare_fatigue(const fs::path& folder, int steps) {
  fs::create_directories(folder);
  if (!copy_examples(folder, {"tendon_pipe.csd", "tendon_pipe_sn_curves.dat", "tendon_pipe_fatigue.dat"}))
    return false;
  const std::vector<std::string> ids = {"curvature_y", "curvature_z", "tension"};
  const auto series = [](std::size_t k, double s) {
    if (k == 0) return static_cast<float>(0.02 * std::sin(kTwoPi * s / 10.0) + 0.005 * std::sin(kTwoPi * s / 3.7));
    if (k == 1) return static_cast<float>(0.01 * std::sin(kTwoPi * s / 13.3));
    return static_cast<float>(1.0e6 + 2.0e5 * std::sin(kTwoPi * s / 11.1) + 5.0e4 * std::sin(kTwoPi * s / 2.9));
  };
  if (!write_pair(folder, "tendon_pipe_response", steps, 0.25f, ids, series)) return false;
  return write_text(folder / "run.inp",
                    "CROSS SECTION DATA\ntendon_pipe.csd\nAXI-SYMMETRICAL LOADS\n1.0E6  0.0\nFATIGUE ANALYSIS\n"
                    "tendon_pipe_fatigue.dat\ntendon_pipe_sn_curves.dat\n"
                    "GLOBAL RESPONSE FILE = tendon_pipe_response\nEND\n");
}

// The main input of examples/flexible_pipe_long_term.inp, its comment lines
// left out.
std::string long_term_main_input() {
  std::istringstream in(read_text(kExamples / "flexible_pipe_long_term.inp"));
  std::string text, line;
  while (std::getline(in, line)) {
    if (line.rfind("**", 0) != 0) text += line + "\n";
  }
  return text;
}

bool prepare_long_term(const fs::path& folder, const std::string& conditions) {
  fs::create_directories(folder);
  if (!copy_examples(folder, {"flexible_pipe.csd", "flexible_pipe_fatigue.dat", "flexible_pipe_sn_curves.dat"}))
    return false;
  return write_text(folder / "flexible_pipe_long_term_conditions.dat", conditions) &&
         write_text(folder / "run.inp", long_term_main_input());
}

bool prepare_long_term_unique(const fs::path& folder, int count) {
  std::string list = "ANALYSE SHORT TERM FATIGUE DAMAGE\nSHORT TERM CONDITIONS\n";
  const std::vector<std::string> ids = {"curvature_y_1", "curvature_z_1", "tension_1",
                                        "curvature_y_2", "curvature_z_2", "tension_2"};
  fs::create_directories(folder);
  for (int c = 1; c <= count; ++c) {
    // The sea states of the example in turn, each condition with periods
    // of its own.
    const int s = (c - 1) % 3;
    const double k = s == 0 ? 0.0005 : s == 1 ? 0.0009 : 0.0015;
    const double period = (s == 0 ? 6.0 : s == 1 ? 8.0 : 11.0) * (1.0 + 0.0137 * c) + 0.123;
    const double dt = s == 0 ? 8.0e3 : s == 1 ? 15.0e3 : 35.0e3;
    const double w = kTwoPi / period;
    const auto series = [&](std::size_t id, double t) {
      const double a = id < 3 ? 0.3 : 1.2, t0 = id < 3 ? 0.5e6 : 0.7e6;
      switch (id % 3) {
        case 0:
          return static_cast<float>(k * (std::sin(w * t) + 0.35 * std::sin(2.3 * w * t + 0.7)) * std::cos(a));
        case 1:
          return static_cast<float>(k * (std::sin(w * t + 0.4) + 0.25 * std::sin(1.7 * w * t)) * std::sin(a));
        default:
          return static_cast<float>(t0 + dt * std::sin(w * t + 0.2) + 0.1 * dt * std::sin(0.731 * w * t));
      }
    };
    const std::string stem = "condition_" + std::to_string(c);
    if (!write_pair(folder, stem, 600, 0.5f, ids, series)) return false;
    list += std::to_string(1 + c % 7) + ".0\n" + stem + "\n";
  }
  list += "END SHORT TERM CONDITIONS\nEND\n";
  return prepare_long_term(folder, list);
}

// The example's conditions file with its list of conditions REPEAT times.
bool prepare_long_term_repeated(const fs::path& folder, int repeat) {
  const std::string text = read_text(kExamples / "flexible_pipe_long_term_conditions.dat");
  const std::string open = "SHORT TERM CONDITIONS\n", close = "END SHORT TERM CONDITIONS\n";
  const std::size_t from = text.find(open), to = text.find(close);
  if (from == std::string::npos || to == std::string::npos) return false;
  const std::size_t body = from + open.size();
  std::string list = text.substr(0, body);
  for (int r = 0; r < repeat; ++r) list += text.substr(body, to - body);
  list += text.substr(to);
  if (!prepare_long_term(folder, list)) return false;
  return copy_examples(folder, {"flexible_pipe_sea_state_1.key", "flexible_pipe_sea_state_1.ts",
                                "flexible_pipe_sea_state_2.key", "flexible_pipe_sea_state_2.ts",
                                "flexible_pipe_sea_state_3.key", "flexible_pipe_sea_state_3.ts"});
}

const std::vector<std::string> kRuns = {"fatigue", "long_term_unique", "long_term_repeated"};

bool prepare(const fs::path& folder, const Sizes& s) {
  return prepare_fatigue(folder / kRuns[0], s.steps) && prepare_long_term_unique(folder / kRuns[1], s.conditions) &&
         prepare_long_term_repeated(folder / kRuns[2], s.repeat);
}

// Runs TAVRIN -b run.inp in FOLDER with its standard streams on /dev/null;
// false unless it ended with status 0 and every status line is NORMAL.
bool run_tavrin(const std::string& tavrin, const fs::path& folder, double& cpu, long& peak_kib) {
  const ChildRun run = run_in_folder(folder, {tavrin, "-b", "run.inp"});
  if (!run.ended || run.exit_status != 0) return false;
  cpu = run.cpu_seconds;
  peak_kib = run.peak_kib;
  std::istringstream lines(read_text(folder / "Tavrin_Manager_status.txt"));
  int normal = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("NORMAL", 0) == 0) ++normal;
    if (line.rfind("ERROR", 0) == 0 || line.rfind("WARNING", 0) == 0) return false;
  }
  return normal > 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  Sizes sizes;
  if (!args.empty() && args[0] == "prepare") {
    if (args.size() < 2) return 1;
    if (args.size() > 2) sizes.steps = std::atoi(args[2].c_str());
    if (args.size() > 3) sizes.conditions = std::atoi(args[3].c_str());
    if (args.size() > 4) sizes.repeat = std::atoi(args[4].c_str());
    const bool ok = sizes.steps > 2 && sizes.conditions > 0 && sizes.repeat > 0 && prepare(args[1], sizes);
    rt::close_all();
    return ok ? 0 : 1;
  }
  if (!args.empty() && args[0] == "run") {
    double cpu = 0.0;
    long peak = 0;
    if (args.size() < 3 || !run_tavrin(args[2], args[1], cpu, peak)) return 1;
    rt::write(kOut, "(1X,F12.4,I12)", cpu, static_cast<int>(peak));
    rt::close_all();
    return 0;
  }
  const int rounds = args.empty() ? 5 : std::max(std::atoi(args[0].c_str()), 1);
  const std::string tavrin = args.size() > 1 ? args[1] : TAVRIN_BINARY;
  std::string pattern = (fs::temp_directory_path() / "tavrin_bench_runs_XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  const fs::path folder = pattern;
  int status = prepare(folder, sizes) ? 0 : 1;
  rt::write(kOut, "(1X,A,I8,A,I6,A,I4)", "fatigue time steps =", sizes.steps, "  conditions =", sizes.conditions,
            "  repetitions of the example's conditions =", sizes.repeat);
  for (const std::string& run : kRuns) {
    double best_cpu = 0.0;
    long best_peak = 0;
    for (int r = 0; r < rounds && status == 0; ++r) {
      double cpu = 0.0;
      long peak = 0;
      if (!run_tavrin(tavrin, folder / run, cpu, peak)) {
        rt::write(kOut, "(1X,A,A)", "run failed: ", run);
        status = 1;
        break;
      }
      best_cpu = r == 0 ? cpu : std::min(best_cpu, cpu);
      best_peak = r == 0 ? peak : std::min(best_peak, peak);
    }
    if (status != 0) break;
    rt::write(kOut, "(1X,A,A20,A,F10.3,A,F10.1)", "run ", run, ": CPU seconds =", best_cpu, "   peak memory MiB =",
              static_cast<double>(best_peak) / 1024.0);
  }
  rt::close_all();
  fs::remove_all(folder);
  return status;
}
