// fatigue_test_support.h - helpers of the fatigue reader tests: emptying the
// fatigue records, reading an SN-curve library text or a fatigue input text
// from a scratch file with the listing they write, reading an example cross
// section, and golden files.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "crosssection/axsy_response_table.h"
#include "crosssection/cross_section_model.h"
#include "fatigue/fatigue_input_reader.h"
#include "fatigue/fatigue_settings.h"
#include "fatigue/sn_library.h"
#include "fatigue/sn_library_reader.h"
#include "frame/analysis_entries.h"
#include "frame/captured_output.h"
#include "frame/run_control.h"
#include "frame/scratch_folder.h"
#include "runtime/runtime.h"

namespace fatt {

inline constexpr int kInput = 12;

// The SN-curve library of the tests (the oracles derive its curves).
inline const char* const kTestLibrary = R"(** SN curves of the tests
FATIGUE CAPACITY DATA
DNV B1 in air
12.913  4.0  1.0E7  5.0
25.0  0.25
fatigue capacity data
Linear without cut-off
12.0 3.0 0.0 0.0
0.0 0.0
FATIGUE CAPACITY DATA
Linear cut off at ten million cycles
12.0, 3.0, 1.0E7, 0.0
0.0 0.0
GENERAL SN FATIGUE CURVE
Armour wire, three slopes with cut-off below 1E8 cycles
3
14.0  4.0 1.0E6  5.0 1.0E8  7.0 1.0E13
0 0
General SN Fatigue Curve
Four slopes
4
15.0 4.5 1.0E5 5.0 1.0E6 6.0 1.0E8 8.0 1.0E10
30.0 0.3
END
)";


// The records as at the start of a run: no curves, no settings, no cross
// section, no tabulated response, no FOLDER path.
inline void reset_records() {
  FATIGUE_PARAMETERS = FatigueParameters{};
  FATIGUE_LOAD_CASES = FatigueLoadCases{};
  FATIGUE_RESULTS = FatigueResults{};
  SN_LIBRARY = SnLibrary{};
  RESET_CROSS_SECTION_MODEL();
  AXSY_RESPONSE_TABLE_REPLACE(0);
  RUN_CONTROL.FOLDER = std::string(200, ' ');
  RUN_CONTROL.PROGRESS_LEVEL = 0;
}

// The outcome of one reading: its status and the lines of its listing.
struct Reading {
  int istat = 99;
  std::vector<std::string> lines;
  std::string file;  // the scratch file read, "<file>" in masked texts
  std::string text() const {
    std::string t;
    for (const std::string& l : lines) t += l + "\n";
    return t;
  }
  // TEXT with the name of the scratch file read as "<file>".
  std::string masked(std::string t) const {
    if (file.empty()) return t;
    for (std::size_t at = t.find(file); at != std::string::npos; at = t.find(file, at + 6)) t.replace(at, file.size(), "<file>");
    return t;
  }
};

// Writes TEXT to a scratch file and reads it with READ_SN_LIBRARY (the
// records are not emptied: curves are appended).
inline Reading read_sn_text(const std::string& text, int isep = 1, int iprt = 0) {
  ScratchFolder dir;
  const std::string file = dir.file("sn_curves.dat");
  write_file(file, text);
  Reading r;
  r.file = file;
  r.lines = test_support::unit_lines([&](int unit) { READ_SN_LIBRARY(kInput, unit, isep, rt::fit(file, 200), iprt, r.istat); });
  EXPECT_FALSE(rt::is_open(kInput));
  return r;
}

// Writes TEXT to a scratch file and reads it with READ_FATIGUE_INPUT.
inline Reading read_fatigue_text(const std::string& text, int isep = 1) {
  ScratchFolder dir;
  const std::string file = dir.file("fatigue.dat");
  write_file(file, text);
  Reading r;
  r.file = file;
  r.lines = test_support::unit_lines(
      [&](int unit) { READ_FATIGUE_INPUT(kInput, unit, isep, rt::fit(file, 200), rt::STDOUT_UNIT, r.istat); });
  EXPECT_FALSE(rt::is_open(kInput));
  return r;
}

// Reads examples/NAME into CROSS_SECTION_MODEL; its listing is dropped.
inline void load_example_cross_section(const std::string& name) {
  int iunit = 0, istat = 99;
  test_support::unit_lines([&](int unit) {
    READ_CROSS_SECTION(iunit, unit, rt::fit(std::string(TAVRIN_SOURCE_DIR) + "/examples/" + name, 200), 1,
                       rt::STDOUT_UNIT, istat);
  });
  rt::close(iunit);
  ASSERT_EQ(istat, 0) << name;
}

inline std::string golden(const std::string& name) {
  return read_file(std::string(TAVRIN_SOURCE_DIR) + "/tests/fatigue/golden/" + name);
}

// One history of golden/rainflow_astm.txt: a series, its interior turning
// points, and the ranges (ascending) of the ASTM E1049 count of its turning
// points as a repeating history (none for three or fewer turning points).
struct AstmHistory {
  std::vector<float> series, turning_points, ranges;
};
inline std::vector<AstmHistory> astm_histories() {
  std::vector<AstmHistory> out;
  std::istringstream file(golden("rainflow_astm.txt"));
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty()) continue;
    AstmHistory h;
    std::istringstream fields(line);
    std::string field;
    for (std::vector<float>* v : {&h.series, &h.turning_points, &h.ranges}) {
      std::getline(fields, field, ';');
      std::istringstream numbers(field);
      float x = 0.0f;
      while (numbers >> x) v->push_back(x);
    }
    out.push_back(h);
  }
  return out;
}

// The lines LINES[first .. first + n - 1] joined with "\n" after each.
inline std::string slice(const std::vector<std::string>& lines, std::size_t first, std::size_t n) {
  std::string t;
  for (std::size_t i = first; i < first + n && i < lines.size(); ++i) t += lines[i] + "\n";
  return t;
}

// The index of the first line equal to TEXT at or after FROM; lines.size()
// when there is none.
inline std::size_t find_line(const std::vector<std::string>& lines, const std::string& text, std::size_t from = 0) {
  for (std::size_t i = from; i < lines.size(); ++i) {
    if (lines[i] == text) return i;
  }
  return lines.size();
}

// A fixture that empties the records before and after each test.
class FatigueRecords : public ::testing::Test {
 protected:
  void SetUp() override { reset_records(); }
  void TearDown() override { reset_records(); }
};

// The records with the cross section of examples/flexible_pipe.csd (layer
// 2 pitch layer: Zeta wire, Locking clip; layer 3 thin cylinder; layer 4
// tendon layer: Tensile armour wire 10x4) and the test SN library.
class FlexiblePipe : public FatigueRecords {
 protected:
  void SetUp() override {
    FatigueRecords::SetUp();
    load_cross_section();
  }
  // Empties the fatigue settings (the cross section and curves stay).
  static void reset_settings() {
    FATIGUE_PARAMETERS = FatigueParameters{};
    FATIGUE_LOAD_CASES = FatigueLoadCases{};
    FATIGUE_RESULTS = FatigueResults{};
    AXSY_RESPONSE_TABLE_REPLACE(0);
  }
  static void load_cross_section() {
    load_example_cross_section("flexible_pipe.csd");
    ASSERT_EQ(read_sn_text(kTestLibrary).istat, 0);
  }
};

}  // namespace fatt
