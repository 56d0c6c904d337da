// long_term_test_support.h - the fixture of the long-term fatigue tests: a
// scratch folder as the run's FOLDER, the fatigue records of a small
// analysed element (2 hot spots, 2 helix positions, 3 load cases = 12
// responses of layer 4, slot 1; SCF 1.5; SN curve 2 of the test library,
// S^3 / 1e12), hand-made short-term damage and cycle distribution files of
// two conditions, and the golden sections of the layout oracle
// (oracle/long_term_layout_oracle.f90).
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "fatigue/fatigue_conditions.h"
#include "fatigue/fatigue_settings.h"
#include "fatigue/fatigue_test_support.h"
#include "frame/captured_output.h"
#include "frame/run_control.h"
#include "frame/scratch_folder.h"
#include "runtime/runtime.h"

namespace ltt {

// The lines of section NAME ("#### NAME") of golden/long_term_layouts.txt.
inline std::vector<std::string> oracle_section(const std::string& name) {
  const std::vector<std::string> all = test_support::split_lines(fatt::golden("long_term_layouts.txt"));
  std::vector<std::string> out;
  bool in = false;
  for (const std::string& l : all) {
    if (l.rfind("#### ", 0) == 0) {
      in = (l == "#### " + name);
      continue;
    }
    if (in) out.push_back(l);
  }
  return out;
}

// The lines of LINES from index FIRST on, N of them.
inline std::vector<std::string> lines_from(const std::vector<std::string>& lines, std::size_t first, std::size_t n) {
  std::vector<std::string> out;
  for (std::size_t i = first; i < first + n && i < lines.size(); ++i) out.push_back(lines[i]);
  return out;
}

// A direct-access file of 4-byte words: record 1 the header words, then the
// records of RECL words each (zero-padded).
inline void write_records(const std::string& name, int recl, const std::vector<std::vector<float>>& records,
                          std::int32_t last) {
  std::vector<std::int32_t> words(static_cast<std::size_t>(recl), 0);
  words[0] = recl;
  words[1] = last;
  for (const std::vector<float>& r : records) {
    std::vector<std::int32_t> w(static_cast<std::size_t>(recl), 0);
    for (std::size_t i = 0; i < r.size(); ++i) w[i] = std::bit_cast<std::int32_t>(r[i]);
    words.insert(words.end(), w.begin(), w.end());
  }
  write_words(name, words);
}

// Values of record REC (RECL words) of a direct-access file.
inline std::vector<float> read_record_values(const std::string& name, int recl, int rec, int n) {
  const std::string bytes = read_file(name);
  std::vector<float> out;
  const std::size_t start = static_cast<std::size_t>((rec - 1) * recl) * 4;
  for (int i = 0; i < n && start + 4 * static_cast<std::size_t>(i + 1) <= bytes.size(); ++i) {
    std::uint32_t w = 0;
    for (int b = 3; b >= 0; --b) w = (w << 8) | static_cast<unsigned char>(bytes[start + 4 * static_cast<std::size_t>(i) + static_cast<std::size_t>(b)]);
    out.push_back(std::bit_cast<float>(w));
  }
  return out;
}

inline std::string identifier(int j, int p, int h) {
  return "case" + std::to_string(j) + "_layer4_component1_location" + std::to_string(p) + "_hotspot" +
         std::to_string(h);
}

// Damage rates D and standard deviations U of the two conditions, in
// response order (hot spot fastest, then position, then case).
inline const char* const kD1[12] = {"2.0E-10", "1.0E-9", "5.0E-10", "3.0E-10", "0.0", "0.0",
                                    "0.0",     "0.0",    "1.0E-10", "3.0E-10", "3.0E-10", "2.0E-10"};
inline const char* const kD2[12] = {"1.0E-10", "2.0E-9", "4.0E-10", "6.0E-10", "0.0", "0.0",
                                    "0.0",     "0.0",    "1.0E-10", "3.0E-10", "3.0E-10", "2.0E-10"};
inline const char* const kU1[12] = {"1.0E-10", "4.0E-10", "2.0E-10", "1.0E-10", "0.0", "0.0",
                                    "0.0",     "0.0",     "1.0E-11", "5.0E-11", "5.0E-11", "2.0E-11"};
inline const char* const kU2[12] = {"5.0E-11", "6.0E-10", "1.0E-10", "2.0E-10", "0.0", "0.0",
                                    "0.0",     "0.0",     "1.0E-11", "5.0E-11", "5.0E-11", "2.0E-11"};

// A short-term damage file of NR responses (first NR of the twelve): the
// duration, then per response its identifier and "D 0.0 U".
inline std::string damage_file(const char* duration, const char* const* d, const char* const* u, int nr = 12) {
  std::string t = "** short-term damage file made by hand\n";
  t += std::string("    ") + duration + "\n";
  int k = 0;
  for (int j = 1; j <= 3; ++j)
    for (int p = 1; p <= 2; ++p)
      for (int h = 1; h <= 2; ++h) {
        if (k >= nr) return t;
        t += identifier(j, p, h) + "\n";
        t += std::string("    ") + d[k] + "    0.0    " + u[k] + "\n";
        ++k;
      }
  return t;
}

// The cycle distribution file of a condition: 4 classes 0 .. 100 for each
// of the 12 responses with COUNTS; response MISSING (1-based, 0 for none)
// without data (first count -1).
inline void distribution_file(const std::string& name, const std::vector<float>& counts, int missing = 0) {
  std::vector<std::vector<float>> recs;
  for (int r = 1; r <= 12; ++r) {
    recs.push_back({0.0f, 25.0f, 50.0f, 75.0f, 100.0f});
    recs.push_back(r == missing ? std::vector<float>{-1.0f, 0.0f, 0.0f, 0.0f} : counts);
  }
  write_records(name, 5, recs, 25);
}

inline const std::vector<float> kC1{2.0e-3f, 1.0e-3f, 2.0e-4f, 1.0e-5f};
inline const std::vector<float> kC2{4.0e-3f, 5.0e-4f, 1.0e-4f, 0.0f};

class LongTerm : public fatt::FatigueRecords {
 protected:
  void SetUp() override {
    FatigueRecords::SetUp();
    ASSERT_EQ(fatt::read_sn_text(fatt::kTestLibrary).istat, 0);
    FATIGUE_CONDITIONS = FatigueConditions{};
    FatigueParameters& fp = FATIGUE_PARAMETERS;
    fp.HOTSPOT_COUNT = 2;
    fp.POSITION_COUNT = 2;
    fp.SCF = 1.5f;
    fp.TCF = 1.0f;
    FATIGUE_LOAD_CASES.LOAD_CASE_COUNT = 3;
    FATIGUE_LOAD_CASES.ELEMENT_LAYER = 4;
    FATIGUE_LOAD_CASES.ELEMENT_SLOT = 1;
    FATIGUE_LOAD_CASES.SN_CURVE_INDEX = 2;
    RUN_CONTROL.FOLDER = rt::fit(dir.path(), 200);
    RUN_CONTROL.RESULT_UNIT = 0;
    write_file(dir.file("cond1.sfd"), damage_file("1800.0", kD1, kU1));
    write_file(dir.file("cond2.sfd"), damage_file("3600.0", kD2, kU2));
  }
  void TearDown() override {
    FATIGUE_CONDITIONS = FatigueConditions{};
    RUN_CONTROL.RESULT_UNIT = 58;
    FatigueRecords::TearDown();
  }

  // Reads the conditions file TEXT (written to the folder as
  // "conditions.dat"); its listing is dropped.
  void read_conditions(const std::string& text) {
    write_file(dir.file("conditions.dat"), text);
    int st = 99;
    test_support::unit_lines([&](int unit) { READ_FATIGUE_CONDITIONS(12, unit, rt::fit("conditions.dat", 200), 1, 6, st); });
    ASSERT_EQ(st, 0);
  }

  // Runs FATIGUE_ANALYSIS: its listing, status and standard output.
  struct Run {
    int istat = 99;
    std::vector<std::string> listing, out;
  };
  Run analyse() {
    Run r;
    r.out = test_support::stdout_lines(
        [&] { r.listing = test_support::unit_lines([&](int unit) { FATIGUE_ANALYSIS(unit, 6, r.istat); }); });
    return r;
  }

  std::vector<std::string> file_lines(const std::string& name) const {
    return test_support::split_lines(read_file(dir.file(name)));
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(dir.file(name)); }

  ScratchFolder dir;
};

// Two conditions read from their damage files, probabilities 1 and 3, then
// the groups EXTRA and the end line.
inline std::string read_both(const std::string& extra = "") {
  return "READ SHORT TERM FATIGUE DAMAGE\n"
         "SHORT TERM CONDITIONS\n"
         "1.0\ncond1\n"
         "3.0\ncond2\n"
         "END SHORT TERM CONDITIONS\n" +
         extra + "END\n";
}

}  // namespace ltt
