// short_term_test_support.h - fixtures of the short-term fatigue analysis
// tests: the global response series set of the examples (a constant
// tension, a sinusoidal Y-curvature and a zero Z-curvature) written with the
// frame's time-series writer, readers of the analysis' output files, and
// the closed forms the damage is checked against.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "frame/record_files.h"
#include "frame/scratch_folder.h"
#include "runtime/runtime.h"

namespace stt {

// The series set: PERIODS periods of STEPS time steps of DT seconds; the
// Y-curvature AMPLITUDE * sin(2 pi t / (STEPS * DT)), the Z-curvature 0 and
// the tension TENSION at every step.  N = PERIODS * STEPS + 1 samples from
// t = 0.
struct SineResponse {
  int periods = 5;
  int steps = 40;  // a multiple of 4: the peaks and the zeros are samples
  float dt = 0.25f;
  float amplitude = 0.02f;
  float tension = 1.0e6f;
  int samples() const { return periods * steps + 1; }
  float duration() const { return static_cast<float>(samples() - 1) * dt; }
};

// The sine of each step of one period, mirrored from the first quarter so
// that every period, peak and zero is exactly the same value.
inline std::vector<double> unit_sine(int steps) {
  std::vector<double> s(static_cast<std::size_t>(steps), 0.0);
  const int q = steps / 4;
  for (int j = 0; j <= q; ++j) {
    const double v = j == q ? 1.0 : std::sin(2.0 * 3.14159265358979323846 * j / steps);
    s[static_cast<std::size_t>(j)] = v;
    s[static_cast<std::size_t>(2 * q - j)] = v;
    if (j > 0) s[static_cast<std::size_t>(2 * q + j)] = -v;
    if (j > 0 && j < q) s[static_cast<std::size_t>(4 * q - j)] = -v;
  }
  s[static_cast<std::size_t>(3 * q)] = -1.0;
  return s;
}

// Writes PREFIX.key and PREFIX.ts (full names) with WRITE_TIME_SERIES_PAIR:
// the times T and the series IDS(k), X(1..N, k) column-major.
inline int write_series_pair(const std::string& prefix, const std::vector<std::string>& ids,
                             const std::vector<float>& t, const std::vector<float>& x) {
  int istat = 99;
  WRITE_TIME_SERIES_PAIR(prefix + ".key", prefix + ".ts", 83, 84, ids, static_cast<int>(ids.size()), t, x,
                         static_cast<int>(t.size()), rt::STDOUT_UNIT, istat);
  return istat;
}

// The series set of R: "curvature_y", "curvature_z" and "tension".
inline int write_sine_response(const std::string& prefix, const SineResponse& r = {}) {
  const int n = r.samples();
  const std::vector<double> s = unit_sine(r.steps);
  std::vector<float> t(static_cast<std::size_t>(n)), x(static_cast<std::size_t>(3 * n), 0.0f);
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    t[k] = static_cast<float>(i) * r.dt;
    x[k] = static_cast<float>(static_cast<double>(r.amplitude) * s[static_cast<std::size_t>(i % r.steps)]);
    x[2 * static_cast<std::size_t>(n) + k] = r.tension;
  }
  return write_series_pair(prefix, {"curvature_y", "curvature_z", "tension"}, t, x);
}

}  // namespace stt

#include <filesystem>
#include <fstream>

#include "bending/helix_stress_series.h"
#include "fatigue/fatigue_conditions.h"
#include "fatigue/fatigue_settings.h"
#include "fatigue/short_term_results.h"
#include "fatigue_test_support.h"
#include "frame/run_control.h"

namespace stt {

// The 4-byte words of a binary file: record R (from 1) of WORDS words.
inline std::vector<std::int32_t> int_record(const std::string& file, int words, int r) {
  const std::string bytes = read_file(file);
  std::vector<std::int32_t> out(static_cast<std::size_t>(words), 0);
  const std::size_t at = static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(words) * 4;
  if (bytes.size() < at + out.size() * 4) return {};
  std::memcpy(out.data(), bytes.data() + at, out.size() * 4);
  return out;
}
inline std::vector<float> float_record(const std::string& file, int words, int r) {
  const std::vector<std::int32_t> w = int_record(file, words, r);
  std::vector<float> out(w.size());
  if (!w.empty()) std::memcpy(out.data(), w.data(), w.size() * 4);
  return out;
}
inline std::size_t file_words(const std::string& file) {
  std::error_code ec;
  return static_cast<std::size_t>(std::filesystem::file_size(file, ec)) / 4;
}

// The lines of a text file.
inline std::vector<std::string> file_lines(const std::string& file) {
  return test_support::split_lines(read_file(file));
}

// The values of a free-form line.
inline std::vector<double> numbers(const std::string& line) {
  std::vector<double> v;
  std::istringstream in(line);
  double x = 0.0;
  while (in >> x) v.push_back(x);
  return v;
}

inline bool exists(const std::string& file) { return std::filesystem::exists(file); }

// Units of the short-term analysis, closed after each test.
inline void close_short_term_units() {
  for (int unit : {80, 81, 82, ST_STRESS_DATA_UNIT, ST_STRESS_KEY_UNIT, ST_LIFE_LISTING_UNIT, ST_DEBUG_PLOT_UNIT,
                   ST_DAMAGE_FILE_UNIT, ST_DISTRIBUTION_UNIT, ST_HELIX_DATA_UNIT, ST_HELIX_KEY_UNIT}) {
    rt::close(unit);
  }
}

// The records of a run's start, with the output files of the analysis in
// a scratch folder of its own (the FOLDER path).
class ShortTermRecords : public fatt::FatigueRecords {
 protected:
  void SetUp() override {
    fatt::FatigueRecords::SetUp();
    FATIGUE_CONDITIONS = FatigueConditions{};
    SHORT_TERM_FILE_STATE = ShortTermFileState{};
    HELIX_STRESS_SERIES_FREE();
    RUN_CONTROL.FOLDER = rt::fit(dir.path(), 200);
    RUN_CONTROL.RESULT_UNIT = 0;
  }
  void TearDown() override {
    close_short_term_units();
    HELIX_STRESS_SERIES_FREE();
    FATIGUE_CONDITIONS = FatigueConditions{};
    fatt::FatigueRecords::TearDown();
  }
  std::string file(const std::string& name) const { return dir.file(name); }
  ScratchFolder dir;
};

}  // namespace stt
