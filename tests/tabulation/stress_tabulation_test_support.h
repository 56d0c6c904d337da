// stress_tabulation_test_support.h - fixtures of the stress tabulation
// tests: cross sections read from the examples or built layer by layer and
// solved by the default solver, a working folder of its own for the fixed
// file names, the result database and key read back, the golden layout
// files, and whole runs of the program on the example inputs.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "crosssection/axsy_solution.h"
#include "crosssection/axsy_test_support.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/cross_section_test_support.h"
#include "crosssection/extended_solver_test_support.h"
#include "crosssection/resolution_test_support.h"
#include "frame/run_control.h"
#include "frame/scratch_folder.h"
#include "frame/tavrin_process.h"
#include "runtime/runtime.h"
#include "tabulation/capacity_curves.h"
#include "tabulation/tabulation_test_support.h"

namespace stt {

using axt::split_lines;

inline std::string example(const std::string& name) {
  return read_file(std::string(TAVRIN_SOURCE_DIR) + "/examples/" + name);
}

// Run-wide settings of a tabulation test: no result-interface file, no
// database, the default contact force model, no FOLDER path.
inline void quiet_run_control(int database = 0) {
  RUN_CONTROL.RESULT_UNIT = 0;
  RUN_CONTROL.RESULT_DATABASE = database;
  RUN_CONTROL.CONTACT_FORCE_MODEL = 1;
  RUN_CONTROL.RECORD_UNIT = 4;
  RUN_CONTROL.PROGRESS_LEVEL = 0;
  RUN_CONTROL.FOLDER = std::string(200, ' ');
}

// Reads the cross-section text TEXT into the model and solves it with the
// default solver under 1 MN; both must succeed (the reading may warn: the
// pipe layer of one fixture needs 103 per cent of its circumference).
inline void read_and_solve(const std::string& text) {
  quiet_run_control();
  const xst::Reading r = xst::read_text(text);
  ASSERT_GE(r.istat, 0) << r.listing;
  int istat = 99;
  t3::solve(1, 1.0e6, 0.0, t3::kFree, istat);
  ASSERT_EQ(istat, 0);
}

// One free cylinder layer of type TYPE with the stress capacity SCAP and
// the pressures PIN (inside) and POUT (outside), solved unloaded.
inline void single_cylinder(int type, double ri, double t, double e, double nu, double scap, double pin = 0.0,
                            double pout = 0.0) {
  quiet_run_control();
  axt::reset();
  const int L = axt::cylinder(type, ri, t, e, nu, pin, pout);
  CROSS_SECTION_MODEL.CYLINDER_DATA(CY_STRESS_CAPACITY, L) = scap;
  int istat = 99;
  t3::solve(0, 0.0, 0.0, t3::kFree, istat);
  ASSERT_EQ(istat, 0);
}

// The lines a routine writes to a listing unit.
template <class Body>
std::vector<std::string> listing(Body&& body) {
  return test_support::unit_lines(std::forward<Body>(body));
}

inline test_support::GoldenLines golden_lines(const std::string& name) { return tabtest::golden_lines(name); }

// ---- the result database and its key ---------------------------------------------

struct Database {
  std::string bytes;
  int words = 0;  // record length in 4-byte words, from record 1
  explicit Database(const std::string& file) : bytes(read_file(file)) {
    if (bytes.size() >= 4) std::memcpy(&words, bytes.data(), 4);
  }
  int records() const { return words > 0 ? static_cast<int>(bytes.size() / (4 * static_cast<std::size_t>(words))) : 0; }
  std::int32_t word(int rec, int i) const {  // word i (1-based) of record rec as an integer
    std::int32_t v = 0;
    std::memcpy(&v, bytes.data() + (static_cast<std::size_t>(rec - 1) * words + (i - 1)) * 4, 4);
    return v;
  }
  float value(int rec, int i) const {
    float v = 0;
    std::memcpy(&v, bytes.data() + (static_cast<std::size_t>(rec - 1) * words + (i - 1)) * 4, 4);
    return v;
  }
};

// The lines of the key that are not comments (the k-th names record k + 1).
inline std::vector<std::string> key_names(const std::string& key) {
  std::vector<std::string> names;
  for (const std::string& line : split_lines(key))
    if (line.empty() || line[0] != '\'') names.push_back(line);
  return names;
}

// Record number of the record named NAME; 0 when the key does not name it.
inline int record_of(const std::vector<std::string>& names, const std::string& name) {
  for (std::size_t k = 0; k < names.size(); ++k)
    if (names[k] == name) return static_cast<int>(k) + 2;
  return 0;
}

// ---- whole runs -----------------------------------------------------------------

struct Run {
  std::shared_ptr<ScratchFolder> folder;
  std::string listing, status, result;
  std::string file(const std::string& name) const { return read_file(folder->file(name)); }
  bool exists(const std::string& name) const { return std::filesystem::exists(folder->file(name)); }
};

// Runs `tavrin -b run.inp` with the main input INP and the files EXTRA
// (name, text) in a fresh folder.
inline Run run_program(const std::string& inp, const std::vector<std::pair<std::string, std::string>>& extra) {
  Run r;
  r.folder = std::make_shared<ScratchFolder>();
  for (const auto& [name, text] : extra) write_file(r.folder->file(name), text);
  write_file(r.folder->file("run.inp"), inp);
  const TavrinRun t = run_tavrin(*r.folder, "-b run.inp");
  EXPECT_EQ(t.exit_status, 0);
  r.listing = mask_run_date(r.file("tavrin.log"));
  r.status = r.file("Tavrin_Manager_status.txt");
  r.result = r.file("Tavrin_Manager_result_interface.txt");
  return r;
}

}  // namespace stt
