// start_up.cpp - benchmark of what a short run costs: runs `tavrin -h` and
// the DATA CHECK run of examples/flexible_pipe.inp (`tavrin -b
// flexible_pipe.inp` in a scratch folder holding the example and its
// cross-section file) as child processes, and a C++ program that only
// prints its name (bench/print_name/print_name.cpp, built and linked as
// tavrin is) as the reference.  Each child's CPU time (user + system) and
// peak resident memory come from wait4; the rounds run the three programs
// in turn, after a few rounds that are not counted.  Printed: the mean CPU
// time per run, the largest peak memory of any run, and the ratio of each
// tavrin run's CPU time to the reference's, against the limits 1.5 (CPU
// ratio) and 6 MiB (peak memory).
//
// Build and run from the source folder (no test driver needed):
//   cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
//   cmake --build build/release -j3 --target tavrin bench_print_name bench_start_up
//   build/release/bench_start_up [ROUNDS [TAVRIN [REFERENCE]]]
// ROUNDS defaults to 300; TAVRIN and REFERENCE default to the executables
// built beside the benchmark, so another tavrin (an older build, say) can
// be measured against the same reference.  The exit status is 0 when every
// child ran and ended with status 0 (the DATA CHECK run also with its
// status lines), else 1; unmet limits are printed, not turned into a
// failing status.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "runtime/runtime.h"

#ifndef TAVRIN_BINARY
#error "TAVRIN_BINARY must name the built tavrin executable"
#endif
#ifndef REFERENCE_BINARY
#error "REFERENCE_BINARY must name the built reference program"
#endif
#ifndef TAVRIN_SOURCE_DIR
#error "TAVRIN_SOURCE_DIR must name the source folder"
#endif

namespace {

constexpr int kOut = rt::STDOUT_UNIT;
constexpr int kWarmUp = 5;            // rounds not counted
constexpr double kCpuLimit = 1.5;     // tavrin CPU over the reference's
constexpr long kMemoryLimitKiB = 6144;  // 6 MiB

// CPU time and peak memory of one kind of run, summed over the rounds.
struct Tally {
  std::string label;
  std::string program;
  std::vector<std::string> args;
  double cpu_seconds = 0.0;
  long peak_kib = 0;
  int runs = 0;
};

// Runs PROGRAM ARGS in FOLDER with standard input, output and error on
// /dev/null; true when it ended with status 0.  Adds its CPU time and
// peak memory to T when COUNT.
bool run_child(Tally& t, const std::string& folder, bool count) {
  std::vector<std::string> args{t.program};
  args.insert(args.end(), t.args.begin(), t.args.end());
  const ChildRun run = run_in_folder(folder, args);
  if (count && run.ended) {
    t.cpu_seconds += run.cpu_seconds;
    t.peak_kib = std::max(t.peak_kib, run.peak_kib);
    t.runs += 1;
  }
  return run.ended && run.exit_status == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
  const std::string tavrin = argc > 2 ? argv[2] : TAVRIN_BINARY;
  const std::string reference = argc > 3 ? argv[3] : REFERENCE_BINARY;

  // The scratch folder: the example and its cross-section file.
  std::string templ = (std::filesystem::temp_directory_path() / "tavrin_bench_XXXXXX").string();
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  if (::mkdtemp(buf.data()) == nullptr) return 1;
  const std::string dir = buf.data();
  const std::filesystem::path examples = std::filesystem::path(TAVRIN_SOURCE_DIR) / "examples";
  for (const char* name : {"flexible_pipe.inp", "flexible_pipe.csd"})
    std::filesystem::copy_file(examples / name, std::filesystem::path(dir) / name);

  std::vector<Tally> tallies = {
      {"Reference: prints its name .....", reference, {}},
      {"tavrin -h ......................", tavrin, {"-h"}},
      {"tavrin DATA CHECK, flexible pipe", tavrin, {"-b", "flexible_pipe.inp"}},
  };
  bool ok = true;
  for (int round = 0; round < kWarmUp + rounds && ok; ++round) {
    for (Tally& t : tallies) ok = ok && run_child(t, dir, round >= kWarmUp);
  }
  // The DATA CHECK run must have read the cross section and stopped.
  const std::string status = read_text(dir + "/Tavrin_Manager_status.txt");
  const bool checked = status.find("NORMAL  :   Read cross-section data from file") != std::string::npos;
  std::filesystem::remove_all(dir);
  if (!ok || !checked) {
    rt::write(kOut, "(A)", " A benchmark run failed: no figures");
    return 1;
  }

  const double reference_cpu = tallies[0].cpu_seconds / tallies[0].runs;
  rt::write(kOut, "(A,I6,A)", " Start-up benchmark,", rounds, " rounds");
  rt::write(kOut, "(A)", "                                      CPU per run   Peak memory    CPU ratio");
  for (const Tally& t : tallies) {
    const double cpu = t.cpu_seconds / t.runs;
    const double ratio = cpu / reference_cpu;
    if (&t == &tallies[0]) {
      rt::write(kOut, "(1X,A,F12.3,A,I8,A)", t.label, 1e3 * cpu, " ms", t.peak_kib, " KiB");
      continue;
    }
    const bool met = ratio <= kCpuLimit && t.peak_kib <= kMemoryLimitKiB;
    rt::write(kOut, "(1X,A,F12.3,A,I8,A,F10.2,3X,A)", t.label, 1e3 * cpu, " ms", t.peak_kib, " KiB", ratio,
              met ? "limits met" : "limits NOT met");
  }
  rt::write(kOut, "(A,F5.2,A,I5,A)", " Limits: CPU ratio", kCpuLimit, ", peak memory", kMemoryLimitKiB, " KiB");
  return 0;
}
