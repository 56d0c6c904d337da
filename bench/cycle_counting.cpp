// cycle_counting.cpp - benchmark of the cycle counting and damage of one
// hot-spot stress series as the short-term fatigue analysis runs them, on
// series of 10^6 and 10^7 samples of two kinds (a narrow-band series, a
// resonant recursion driven by noise, and white noise), against a
// vectorised numpy rainflow on the same series (bench/rainflow_numpy.py).
//
// Two counts are timed, each the fastest of a few rounds on a fresh copy of
// the series (half of the rounds before the numpy script runs, half after):
//   ranges  COUNT_RANGE_CYCLES with the default method (four-point rule and
//           the doubled residue), the ranges times the stress factor, and
//           MINER_SUM against a two-slope SN curve;
//   means   COUNT_RANGE_MEAN_CYCLES and DAMAGE_SUM_MEAN_CORRECTED with the
//           Goodman correction.
// The series are written as float32 files into a temporary folder, the
// numpy script is run on them beside this program and its times are read
// back; per series and count the program prints its own time, samples per
// second, the numpy time, the ratio numpy / this program, and whether both
// found the same number of cycles and the same damage (to 1e-5 relative:
// numpy adds the same terms in another order).
//
// Run from the source folder after a release build:
//
//     build/release/bench_cycle_counting
//
// Options: --script PATH (the numpy script; default bench/rainflow_numpy.py),
// --python PATH (default /usr/bin/python3), --no-numpy (this program's
// times only), --numpy-ms T1,T2,... (numpy times in milliseconds given by
// hand, in the order of the printed lines: per series the ranges, then the
// means), --keep DIR (write the series into DIR and keep them, so that the
// script can be run by hand: /usr/bin/python3 bench/rainflow_numpy.py
// DIR/*.f32).
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fatigue/cycle_counting.h"
#include "fatigue/fatigue_damage.h"
#include "runtime/runtime.h"

namespace {

constexpr int kOut = rt::STDOUT_UNIT;
constexpr float kDt = 0.1f;

// The SN curve and factors of the numpy script: N = 1e12 / S^3 down to
// S = 50, N = 2.5e15 / S^5 below, no cut-off.
constexpr int kIcut = 0;
constexpr int kSegments = 2;
constexpr std::array<float, 30> kCurve = {1.0e12f, 3.0f, 50.0f, 2.5e15f, 5.0f, 0.0f};
constexpr float kStressFactor = 1.37f;
constexpr float kStrength = 400.0f;
constexpr int kGoodman = 1;

struct Lcg {
  std::uint64_t state;
  float next() {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<float>(static_cast<std::int32_t>(state >> 40) - (1 << 23)) * 0x1.0p-23f;
  }
};

// Narrow band: a resonant second-order recursion driven by noise about a
// mean of 50 (about one turning point in five samples).  White noise: every
// second or third sample a turning point.
std::vector<float> make_series(bool narrow, int n) {
  Lcg g{20240601u + static_cast<std::uint64_t>(n)};
  std::vector<float> x(static_cast<std::size_t>(n));
  float y1 = 0.0f, y2 = 0.0f;
  for (float& v : x) {
    if (narrow) {
      const float y = 1.8f * y1 - 0.9f * y2 + 4.0f * g.next();
      y2 = y1;
      y1 = y;
      v = 50.0f + y;
    } else {
      v = 50.0f + 100.0f * g.next();
    }
  }
  return x;
}

struct Outcome {
  double ms = 0.0;
  int ncyc = 0;
  float damage = 0.0f;
};

// Work arrays reserved once for the largest series.
struct Work {
  std::vector<float> ss, r, m, rs, ms;
  explicit Work(std::size_t n) : ss(n), r(n), m(n), rs(n), ms(n) {}
};

Outcome count_ranges(const std::vector<float>& x, Work& w) {
  std::copy(x.begin(), x.end(), w.ss.begin());
  const auto t0 = std::chrono::steady_clock::now();
  int n = static_cast<int>(x.size()), ncyc = 0;
  float dur = 0.0f, d = 0.0f;
  COUNT_RANGE_CYCLES(w.ss, n, kDt, 3, 0, 0, 0.0f, ncyc, w.r, dur);
  for (int j = 0; j < ncyc; ++j) w.rs[static_cast<std::size_t>(j)] = kStressFactor * w.r[static_cast<std::size_t>(j)];
  MINER_SUM(kIcut, kSegments, kCurve, ncyc, w.rs, d);
  const auto t1 = std::chrono::steady_clock::now();
  return {std::chrono::duration<double, std::milli>(t1 - t0).count(), ncyc, d};
}

Outcome count_means(const std::vector<float>& x, Work& w) {
  std::copy(x.begin(), x.end(), w.ss.begin());
  const auto t0 = std::chrono::steady_clock::now();
  int n = static_cast<int>(x.size()), ncyc = 0;
  float dur = 0.0f, d = 0.0f;
  COUNT_RANGE_MEAN_CYCLES(w.ss, n, kDt, 0, 0, 0.0f, ncyc, w.r, w.m, dur);
  for (int j = 0; j < ncyc; ++j) {
    w.rs[static_cast<std::size_t>(j)] = kStressFactor * w.r[static_cast<std::size_t>(j)];
    w.ms[static_cast<std::size_t>(j)] = kStressFactor * w.m[static_cast<std::size_t>(j)];
  }
  DAMAGE_SUM_MEAN_CORRECTED(kIcut, kSegments, kCurve, kGoodman, kStrength, ncyc, w.rs, w.ms, d);
  const auto t1 = std::chrono::steady_clock::now();
  return {std::chrono::duration<double, std::milli>(t1 - t0).count(), ncyc, d};
}

template <class Count>
Outcome fastest(Count count, const std::vector<float>& x, Work& w, int rounds) {
  Outcome best = count(x, w);
  for (int k = 1; k < rounds; ++k) {
    const Outcome o = count(x, w);
    if (o.ms < best.ms) best = o;
  }
  return best;
}

struct Reference {
  double ms = -1.0;
  int ncyc = -1;
  double damage = 0.0;
};

// Runs the numpy script on the files; its lines "<file> <count> <ms>
// <cycles> <damage>" keyed by file and count.
std::map<std::string, Reference> run_script(const std::string& python, const std::string& script,
                                            const std::vector<std::string>& files) {
  std::map<std::string, Reference> refs;
  std::string cmd = python + " " + script;
  for (const std::string& f : files) cmd += " " + f;
  cmd += " 2>/dev/null";
  FILE* p = ::popen(cmd.c_str(), "r");
  if (p == nullptr) return refs;
  char line[1024];
  while (std::fgets(line, sizeof line, p) != nullptr) {
    std::istringstream in(line);
    std::string file, count;
    Reference r;
    if (in >> file >> count >> r.ms >> r.ncyc >> r.damage) refs[file + " " + count] = r;
  }
  ::pclose(p);
  return refs;
}

std::vector<double> parse_times(const std::string& list) {
  std::vector<double> t;
  std::istringstream in(list);
  std::string item;
  while (std::getline(in, item, ',')) t.push_back(std::atof(item.c_str()));
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  std::string script = "bench/rainflow_numpy.py", python = "/usr/bin/python3", keep;
  bool numpy = true;
  std::vector<double> given;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--script" && i + 1 < argc) {
      script = argv[++i];
    } else if (a == "--python" && i + 1 < argc) {
      python = argv[++i];
    } else if (a == "--keep" && i + 1 < argc) {
      keep = argv[++i];
    } else if (a == "--numpy-ms" && i + 1 < argc) {
      given = parse_times(argv[++i]);
    } else if (a == "--no-numpy") {
      numpy = false;
    } else {
      rt::write(kOut, "(A)", "Usage: bench_cycle_counting [--script PATH] [--python PATH] [--no-numpy]");
      rt::write(kOut, "(A)", "                            [--numpy-ms T1,T2,...] [--keep DIR]");
      return 1;
    }
  }

  std::string dir = keep;
  if (dir.empty()) {
    std::string templ = (std::filesystem::temp_directory_path() / "tavrin_cycles_XXXXXX").string();
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    if (::mkdtemp(buf.data()) == nullptr) return 1;
    dir = buf.data();
  } else {
    std::filesystem::create_directories(dir);
  }

  struct Run {
    std::string kind, file;
    int n;
    std::vector<float> x;
  };
  std::vector<Run> runs;
  for (const int n : {1000000, 10000000}) {
    for (const bool narrow : {true, false}) {
      Run r{narrow ? "narrow band" : "white noise", "", n, make_series(narrow, n)};
      r.file = dir + "/" + (narrow ? "narrow_band_" : "white_noise_") + std::to_string(n) + ".f32";
      std::ofstream(r.file, std::ios::binary)
          .write(reinterpret_cast<const char*>(r.x.data()), static_cast<std::streamsize>(r.x.size() * sizeof(float)));
      runs.push_back(std::move(r));
    }
  }

  // This program's rounds are split, half before and half after the numpy
  // script, so that both meet the machine in much the same state.
  Work w(10000000);
  const char* const counts[] = {"ranges", "means"};
  std::vector<Outcome> own;
  const auto time_own = [&](bool first) {
    std::size_t line = 0;
    for (const Run& r : runs) {
      const int rounds = r.n <= 1000000 ? 5 : 2;
      for (const std::string count : counts) {
        const Outcome o =
            count == "ranges" ? fastest(count_ranges, r.x, w, rounds) : fastest(count_means, r.x, w, rounds);
        if (first) {
          own.push_back(o);
        } else if (o.ms < own[line].ms) {
          own[line] = o;
        }
        ++line;
      }
    }
  };
  time_own(true);

  std::map<std::string, Reference> refs;
  bool have_script = numpy && given.empty() && std::filesystem::exists(script) && std::filesystem::exists(python);
  if (have_script) {
    std::vector<std::string> files;
    for (const Run& r : runs) files.push_back(r.file);
    refs = run_script(python, script, files);
    if (refs.empty()) have_script = false;
  }
  if (numpy && given.empty() && !have_script) {
    rt::write(kOut, "(A)", " numpy reference not run (no script, no python or no numpy); own times only");
  }
  time_own(false);

  rt::write(kOut, "(A)",
            " Series        samples count    this ms  M samples/s    numpy ms    ratio  cycles    same result");
  std::size_t line = 0;
  for (const Run& r : runs) {
    for (const std::string count : counts) {
      const Outcome& o = own[line];
      Reference ref;
      if (line < given.size()) ref.ms = given[line];
      const auto it = refs.find(r.file + " " + count);
      if (it != refs.end()) ref = it->second;
      ++line;
      const double rate = static_cast<double>(r.n) / (1e3 * o.ms);
      std::string same = "-";
      if (ref.ncyc >= 0) {
        const double rel = std::fabs(static_cast<double>(o.damage) - ref.damage) /
                           std::max(std::fabs(ref.damage), 1e-300);
        same = ref.ncyc == o.ncyc && rel <= 1e-5 ? "yes" : "NO";
      }
      if (ref.ms > 0.0) {
        rt::write(kOut, "(1X,A11,I10,1X,A6,F11.2,F13.2,F12.2,F9.2,I8,4X,A)", r.kind, r.n, count, o.ms, rate, ref.ms,
                  ref.ms / o.ms, o.ncyc, same);
      } else {
        rt::write(kOut, "(1X,A11,I10,1X,A6,F11.2,F13.2,12X,9X,I8)", r.kind, r.n, count, o.ms, rate, o.ncyc);
      }
    }
  }
  if (keep.empty()) std::filesystem::remove_all(dir);
  return 0;
}
