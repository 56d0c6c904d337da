// extreme_analysis_test_support.h - fixtures of the extreme analysis tests:
// global response pairs written with the frame's time-series writer (among
// them the two sea states of the shipped riser example), the elliptical
// cross-section capacity curve loaded into CROSS_SECTION_CURVE, an
// EXTREME_INPUT set up case by case, a scratch folder that is the FOLDER
// and the working directory of a test, and readers of the utilisation files.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/record_files.h"
#include "frame/run_control.h"
#include "frame/scratch_folder.h"
#include "runtime/runtime.h"
#include "tabulation/capacity_curve_files.h"
#include "tabulation/capacity_curves.h"
#include "tabulation/extreme_input.h"
#include "tabulation_test_support.h"

namespace xtest {

inline std::string line(const std::string& s, std::size_t n) { return rt::fit(s, n); }

// One global response pair: N times and the series named IDS, X(N, NID) by
// columns.
struct Response {
  std::vector<float> t;
  std::vector<std::string> ids;
  std::vector<float> x;
  int n() const { return static_cast<int>(t.size()); }
  void add(const std::string& id, const std::vector<float>& values) {
    ids.push_back(id);
    x.insert(x.end(), values.begin(), values.end());
  }
};

// Writes PREFIX.key and PREFIX.ts (full names) with WRITE_TIME_SERIES_PAIR.
inline void write_response(const std::string& prefix, const Response& r) {
  int istat = 99;
  WRITE_TIME_SERIES_PAIR(prefix + ".key", prefix + ".ts", 85, 86, r.ids, static_cast<int>(r.ids.size()), r.t, r.x,
                         r.n(), rt::STDOUT_UNIT, istat);
  ASSERT_EQ(istat, 0);
}

inline std::vector<float> times(int n, float dt, float t0 = 0.0f) {
  std::vector<float> t(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) t[static_cast<std::size_t>(i)] = t0 + static_cast<float>(i) * dt;
  return t;
}

// ---- the riser example ------------------------------------------------------------

// A smooth irregular wave of unit standard deviation: eight sines of periods
// 8 to 15 s, amplitude 0.5 each, phases spread by the golden angle from a
// seed.
inline double riser_wave(double t, int seed) {
  const double two_pi = 6.283185307179586;
  double s = 0.0;
  for (int m = 1; m <= 8; ++m) {
    const double phase = std::fmod(2.399963229728653 * m + 1.7 * seed, two_pi);
    s += 0.5 * std::sin(two_pi * t / (7.0 + m) + phase);
  }
  return s;
}

// Sea state STATE (1 or 2; the second 35 % more severe) of the riser
// example: 1201 samples at 1 s of top and sag tension (kN) and of the two
// curvature components (1/m).
inline Response riser_sea_state(int state) {
  const double h = state == 1 ? 1.0 : 1.35;
  const int seed0 = 10 * state;
  Response r;
  r.t = times(1201, 1.0f);
  const auto series = [&](double mean, double amplitude, int seed) {
    std::vector<float> v;
    for (float t : r.t) v.push_back(static_cast<float>(mean + amplitude * h * riser_wave(t, seed0 + seed)));
    return v;
  };
  r.add("Curvature_Y_top", series(0.02, 0.012, 2));
  r.add("Curvature_Z_top", series(0.0, 0.008, 3));
  r.add("Tension_top", series(900.0, 120.0, 1));
  r.add("Curvature_Y_sag", series(0.08, 0.025, 5));
  r.add("Curvature_Z_sag", series(0.0, 0.015, 6));
  r.add("Tension_sag", series(400.0, 40.0, 4));
  return r;
}

inline std::string riser_sea_state_name(int state) { return state == 1 ? "sea_state_01" : "sea_state_02"; }

// ---- capacity curve, input and folder ----------------------------------------------

// CROSS_SECTION_CURVE = the elliptical curve: utilisation
// sqrt((T/1000)^2 + (kappa/0.1)^2), usage factors 0.5, 0.75, 1.0.
inline void load_ellipse_curve() {
  ScratchFolder dir;
  const std::string name = dir.file("ellipse.dat");
  write_file(name, tabtest::curve_file_text(tabtest::ellipse_curve(0.0)));
  int istat = 99;
  const std::vector<std::string> listing =
      test_support::unit_lines([&](int unit) { READ_CC_CAPACITY_CURVE_DATAFILE(name, 0, unit, istat); });
  ASSERT_EQ(istat, 0);
}

// EXTREME_INPUT with the reader's entry values, factors 1, and the load
// cases CASES (triples Y, Z, tension) and conditions CONDITIONS.
struct Case {
  std::string y, z, tension;
};
inline void set_input(const std::vector<Case>& cases, const std::vector<std::string>& conditions) {
  ExtremeInput& e = EXTREME_INPUT;
  e.WINDOW_FLAG = 0;
  e.WINDOW_START = 0.0f;
  e.WINDOW_END = 1.0e12f;
  e.ESTIMATION_MODE = ExtremeInput::DETERMINISTIC;
  e.UTILISATION_EXPORT = ExtremeInput::OFF;
  e.EXTENDED_PRINT = ExtremeInput::OFF;
  e.OUTPUT_CASE_COUNT = 20;
  e.ZERO_CRITERION = 0.01f;
  e.CURVATURE_FACTOR = 1.0f;
  e.TENSION_FACTOR = 1.0f;
  e.PERCENTILE = 0.9f;
  e.DURATION = 10800.0f;
  // The tables hold the entries read, as the reader leaves them.
  e.NCASE = static_cast<int>(cases.size());
  e.CASE_Y_CURVATURE.clear();
  e.CASE_Z_CURVATURE.clear();
  e.CASE_TENSION.clear();
  for (const Case& c : cases) {
    e.CASE_Y_CURVATURE.push_back(line(c.y, EXTREME_ID_LENGTH));
    e.CASE_Z_CURVATURE.push_back(line(c.z, EXTREME_ID_LENGTH));
    e.CASE_TENSION.push_back(line(c.tension, EXTREME_ID_LENGTH));
  }
  e.NCONDITION = static_cast<int>(conditions.size());
  e.CONDITION_NAME.clear();
  for (const std::string& c : conditions) e.CONDITION_NAME.push_back(line(c, EXTREME_NAME_LENGTH));
}

// A scratch folder that is the FOLDER of the run and the working directory
// while the fixture lives; no result-interface file unless a test sets one.
class ExtremeFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_.path());
    RUN_CONTROL.FOLDER = line(folder_.path(), RUN_NAME_LENGTH);
    result_unit_ = RUN_CONTROL.RESULT_UNIT;
    RUN_CONTROL.RESULT_UNIT = 0;
    load_ellipse_curve();
  }
  void TearDown() override {
    for (int unit : {80, 81, 82, 83}) rt::close(unit);
    RUN_CONTROL.FOLDER = line("", RUN_NAME_LENGTH);
    RUN_CONTROL.RESULT_UNIT = result_unit_;
    std::filesystem::current_path(home_);
  }
  std::string file(const std::string& name) const { return folder_.file(name); }

  ScratchFolder folder_;
  std::filesystem::path home_;
  int result_unit_ = 58;
};

// ---- binary records -----------------------------------------------------------------

// Record R (from 1) of a direct-access file of WORDS 4-byte words per record.
inline std::vector<std::int32_t> int_record(const std::string& file, int words, int r) {
  const std::string bytes = read_file(file);
  std::vector<std::int32_t> v(static_cast<std::size_t>(words));
  const std::size_t at = static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(words) * 4;
  if (bytes.size() < at + v.size() * 4) return {};
  std::memcpy(v.data(), bytes.data() + at, v.size() * 4);
  return v;
}
// Words 1 and 2 of record 1: the record length and the last record number.
inline std::vector<std::int32_t> header_words(const std::string& file) { return int_record(file, 2, 1); }
inline std::vector<float> float_record(const std::string& file, int words, int r) {
  const std::vector<std::int32_t> w = int_record(file, words, r);
  std::vector<float> v(w.size());
  if (!w.empty()) std::memcpy(v.data(), w.data(), w.size() * 4);
  return v;
}

}  // namespace xtest
