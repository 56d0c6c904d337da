// helix_fatigue_resolution.cpp - benchmark of the short-term helix fatigue
// analysis with the axisymmetric system re-solved at every time step: the
// CPU time per time step of a whole analysis against the time of one QL
// solve of the same stored system, and the system calls per time step.
//
// Run (from the source folder):
//   cmake --build build/release -j3 --target bench_helix_fatigue_resolution
//   build/release/bench_helix_fatigue_resolution [time steps]
// (default 200000 time steps; strace on PATH for the system-call count,
// apt-get install -y strace where it is missing).
//
// Set-up, in a temporary folder that is removed at the end: the tendon pipe
// of examples/tendon_pipe.csd solved by the extended solver under 1 MN, the
// SN curves of examples/tendon_pipe_sn_curves.dat, and a global response of
// the given number of time steps (0.25 s) with the series of
// examples/tendon_pipe_response.key: a Y-curvature of two sines (periods
// 10 s and 3.7 s), a Z-curvature and a tension that varies at every step
// (1 MN with sines of 0.2 MN and 0.05 MN, made distinct), so that each step
// is a solve of its own.  Two fatigue inputs:
//   example   examples/tendon_pipe_fatigue.dat as it stands (4 helix
//             positions, 2 hot spots, cycle distribution, stress export);
//   single    the same element with 1 helix position and 1 hot spot and
//             no exports, where the re-solution dominates.
// Each analysis runs in a process of its own (this program started again
// with --run), as in a run of the program, memory and files fresh; the time
// is the CPU time of HELIX_FATIGUE alone (reading the cross section, the
// solver and the readers before it are not counted).  A further process
// runs under `strace -c -f` and its system calls (all of them, start-up and
// readers included) are divided by the time steps.
//
// The reference, timed in this process: QL called as the re-solution calls
// it (load vector with the step's tension on the end-cap force, its
// negation as the linear term, the stored matrix, constraint rows and
// bounds), over the tensions of the series, for at least 0.2 s.
//
// The reference and the analyses alternate in five rounds and the fastest
// of each counts, so that the ratio holds on a loaded machine.  Printed:
// microseconds per QL solve, per time step of each analysis, their ratio,
// and the system calls per time step.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numbers>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "distinct_levels.h"
#include "crosssection/axsy_solution.h"
#include "crosssection/axsy_store.h"
#include "frame/analysis_entries.h"
#include "frame/record_files.h"
#include "frame/run_control.h"
#include "numerics/ql_solver.h"
#include "runtime/runtime.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kOut = rt::STDOUT_UNIT;
constexpr int kListing = 16;
constexpr int kDefaultSteps = 200000;
constexpr float kDt = 0.25f;

double cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The tension of step I (from 0), before the tensions of a series are
// made distinct.
float tension(int i) {
  const double t = static_cast<double>(static_cast<float>(i) * kDt);
  return static_cast<float>(1.0e6 + 2.0e5 * std::sin(2.0 * std::numbers::pi * t / 11.1) + 5.0e4 * std::sin(2.0 * std::numbers::pi * t / 2.9));
}

// The global response "response" of STEPS time steps in FOLDER.
bool write_response(const fs::path& folder, int steps) {
  const auto n = static_cast<std::size_t>(steps);
  std::vector<float> t(n), x(3 * n);
  for (std::size_t i = 0; i < n; ++i) {
    t[i] = static_cast<float>(i) * kDt;
    const double s = static_cast<double>(t[i]);
    x[i] = static_cast<float>(0.02 * std::sin(2.0 * std::numbers::pi * s / 10.0) + 0.005 * std::sin(2.0 * std::numbers::pi * s / 3.7));
    x[n + i] = static_cast<float>(0.01 * std::sin(2.0 * std::numbers::pi * s / 13.3));
    x[2 * n + i] = tension(static_cast<int>(i));
  }
  // The two sines come back together every 6438 steps: without this a
  // level that comes again would be written from the memory of solved
  // levels instead of solved.
  distinct(std::span<float>(x).subspan(2 * n, n));
  const std::vector<std::string> ids = {"curvature_y", "curvature_z", "tension"};
  int istat = 0;
  WRITE_TIME_SERIES_PAIR((folder / "response.key").string(), (folder / "response.ts").string(), 83, 84, ids, 3, t, x,
                         steps, kOut, istat);
  return istat == 0;
}

// The example's fatigue input, or its single-location form.
std::string fatigue_input(const std::string& config) {
  std::string text = read_text(fs::path(TAVRIN_SOURCE_DIR) / "examples" / "tendon_pipe_fatigue.dat");
  if (config != "single") return text;
  const auto replace = [&text](const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
  };
  replace("HELIX ELEMENT POSITIONS\n4\n", "HELIX ELEMENT POSITIONS\n1\n");
  replace("CIRCULAR ELEMENT HOTSPOTS\n2\n", "CIRCULAR ELEMENT HOTSPOTS\n1\n");
  replace("CYCLE DISTRIBUTION\n20  200.0\n", "");
  replace("FATIGUE STRESS EXPORT\n", "");
  return text;
}

// Cross section, extended solver at 1 MN and the SN curves, with FOLDER
// the topic-file folder and the listing on unit 16; false on a failure.
bool solve_cross_section(const fs::path& folder) {
  rt::flush_denormals_to_zero();
  RUN_CONTROL.RECORD_UNIT = 4;
  RUN_CONTROL.FOLDER = rt::fit(folder.string() + "/", 200);
  RUN_CONTROL.STATUS_UNIT = 0;
  RUN_CONTROL.RESULT_UNIT = 0;
  RUN_CONTROL.PROGRESS_LEVEL = 0;
  rt::OpenOptions o;
  o.status = rt::OpenStatus::Replace;
  if (rt::open(kListing, (folder / "bench.log").string(), o) != 0) return false;
  int unit = 12, istat = 0;
  READ_CROSS_SECTION(unit, kListing, rt::fit("tendon_pipe.csd", 200), 1, kOut, istat);
  rt::close(unit);
  if (istat != 0) return false;
  const std::array<int, 3> ibc{0, 0, 0};
  TORVEX3(1, 1.0e6, 0.0, ibc, 0, 0, 0, istat, kListing);
  if (istat != 0) return false;
  unit = 12;
  READ_SN_LIBRARY(unit, kListing, 1, rt::fit("tendon_pipe_sn_curves.dat", 200), 0, istat);
  rt::close(unit);
  return istat == 0;
}

// --run FOLDER CONFIG: one analysis; writes the CPU seconds of
// HELIX_FATIGUE and the analysed time steps to FOLDER/CONFIG.result.
int run_analysis(const fs::path& folder, const std::string& config) {
  fs::current_path(folder);
  if (!solve_cross_section(folder)) return 2;
  int unit = 12, istat = 0;
  READ_FATIGUE_INPUT(unit, kListing, 1, rt::fit(config + ".dat", 200), kOut, istat);
  rt::close(unit);
  if (istat != 0) return 3;
  std::string name = rt::fit("response", 200);
  const double start = cpu_seconds();
  HELIX_FATIGUE(rt::fit("response", 200), name, kListing, istat);
  const double seconds = cpu_seconds() - start;
  if (istat != 0) return 4;
  rt::close_all();
  std::ofstream(folder / (config + ".result")) << seconds << '\n';
  return 0;
}

// Runs ARGS as a child process; its exit status, -1 when it did not run.
int run_child(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

bool strace_present() {
  for (const char* dir : {"/usr/bin", "/bin", "/usr/local/bin"}) {
    if (fs::exists(fs::path(dir) / "strace")) return true;
  }
  return false;
}

// The call count of the "total" line of an `strace -c` summary; -1 when
// there is none.
long strace_total(const fs::path& file) {
  std::istringstream in(read_text(file));
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::vector<std::string> f;
    for (std::string w; fields >> w;) f.push_back(w);
    if (f.size() >= 4 && f.back() == "total") return std::atol(f[3].c_str());
  }
  return -1;
}

// Microseconds of one QL solve of the stored system, as the re-solution
// makes it, over the tensions of the series, for at least 0.2 s; negative
// when a solve fails.
double ql_microseconds(int steps) {
  AxsySolution& s = AXSY_SOLUTION;
  const int n = s.NDOF, m = s.M, mnn = m + 2 * n;
  const int lwar = (3 * n * n) / 2 + 2 * m + 10 * n + 1;
  const auto nz = static_cast<std::size_t>(n);
  std::vector<double> xl(nz, -AXSY_DOF_BOUND), xu(nz, AXSY_DOF_BOUND), p(s.Q0.span().begin(), s.Q0.span().end());
  std::vector<double> d(nz), x(nz), u(static_cast<std::size_t>(mnn)), war(static_cast<std::size_t>(lwar));
  std::vector<int> iwar(nz);
  const int levels = std::min(steps, 20000);
  std::vector<double> t(static_cast<std::size_t>(levels));
  for (int i = 0; i < levels; ++i) t[static_cast<std::size_t>(i)] = static_cast<double>(tension(i));
  double sink = 0.0;
  int failures = 0, solves = 0;
  const double start = cpu_seconds();
  do {
    for (int i = 0; i < levels; ++i) {
      p[static_cast<std::size_t>(s.IAXIAL - 1)] = t[static_cast<std::size_t>(i)] + s.Q0(s.IAXIAL);
      for (std::size_t k = 0; k < nz; ++k) d[k] = -p[k];
      iwar[0] = 1;
      int ifail = 0;
      QL(m, s.ME, m, n, n, mnn, s.KSYS.span(), d, s.A.span(), s.B.span(), xl, xu, x, u, kListing, ifail, 10, war, lwar,
         iwar, n);
      failures += ifail != 0 ? 1 : 0;
      sink += x[0];
    }
    solves += levels;
  } while (cpu_seconds() - start < 0.2);
  const double us = 1e6 * (cpu_seconds() - start) / solves;
  return failures > 0 || !(sink == sink) ? -1.0 : us;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--run") return run_analysis(argv[2], argv[3]);
  const int steps = argc >= 2 ? std::atoi(argv[1]) : kDefaultSteps;
  if (steps < 3) return 1;
  const std::string self = fs::read_symlink("/proc/self/exe").string();

  std::string pattern = (fs::temp_directory_path() / "tavrin_bench_resolution_XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  const fs::path folder = pattern;
  const fs::path examples = fs::path(TAVRIN_SOURCE_DIR) / "examples";
  for (const char* f : {"tendon_pipe.csd", "tendon_pipe_sn_curves.dat"}) fs::copy_file(examples / f, folder / f);
  const std::vector<std::string> configs = {"example", "single"};
  for (const std::string& c : configs) std::ofstream(folder / (c + ".dat")) << fatigue_input(c);
  if (!write_response(folder, steps) || !solve_cross_section(folder)) {
    rt::write(kOut, "(1X,A)", "set-up failed");
    fs::remove_all(folder);
    return 1;
  }
  constexpr int kRounds = 5;
  double ql = 0.0;
  std::vector<double> best(configs.size(), 0.0);
  int status = 0;
  for (int round = 0; round < kRounds && status == 0; ++round) {
    const double us = ql_microseconds(steps);
    if (us < 0.0) status = 1;
    ql = round == 0 ? us : std::min(ql, us);
    for (std::size_t c = 0; c < configs.size(); ++c) {
      if (run_child({self, "--run", folder.string(), configs[c]}) != 0) {
        rt::write(kOut, "(1X,A,A)", "analysis failed: ", configs[c]);
        status = 1;
        break;
      }
      const double seconds = std::atof(read_text(folder / (configs[c] + ".result")).c_str());
      best[c] = round == 0 ? seconds : std::min(best[c], seconds);
    }
  }
  rt::write(kOut, "(1X,A,I8,A,I4,A,I4)", "time steps =", steps, "  unknowns =", AXSY_SOLUTION.NDOF,
            "  constraint rows =", AXSY_SOLUTION.M);
  rt::write(kOut, "(1X,A,F10.3)", "microseconds per QL solve of the stored system ...........:", ql);
  const bool strace = strace_present();
  for (std::size_t c = 0; c < configs.size() && status == 0; ++c) {
    const double per_step = 1e6 * best[c] / steps;
    rt::write(kOut, "(1X,A,A8,A,F10.3,A,F8.3)", "analysis ", configs[c], ": microseconds per time step ....:", per_step,
              "   ratio to one QL solve =", per_step / ql);
    if (strace) {
      const fs::path summary = folder / (configs[c] + ".strace");
      if (run_child({"strace", "-c", "-f", "-o", summary.string(), self, "--run", folder.string(), configs[c]}) == 0) {
        const long calls = strace_total(summary);
        rt::write(kOut, "(1X,A,A8,A,I10,A,F10.6)", "analysis ", configs[c], ": system calls .................:",
                  static_cast<int>(calls), "   per time step =", static_cast<double>(calls) / steps);
      }
    }
  }
  if (!strace) rt::write(kOut, "(1X,A)", "strace not found: no system-call count");
  rt::close_all();
  fs::remove_all(folder);
  return status;
}
