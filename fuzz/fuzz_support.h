// fuzz_support.h - what every fuzz target of the input readers shares: a
// private scratch folder that is the working folder of the process (the
// readers write their outputs there), the fuzzer's bytes written to a file
// in it, the listing unit, the restoring of the static tables a reader
// fills, and the set-up of the model state from the examples.
//
// A target calls fuzz::start() once from LLVMFuzzerInitialize, sets up the
// tables its reader needs from an example, takes a Snapshot of every table
// the reader fills, and then for every input, within the life of a
// fuzz::Run: restores the snapshots, writes the bytes to a file and calls
// the reader as the main program calls it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/runtime.h"

namespace fuzz {

// The units of the main program.
inline constexpr int CONSOLE = 6;
inline constexpr int MAIN_INPUT = 12;
inline constexpr int LISTING = 16;
inline constexpr int MAIN_PLOT = 47;

// Creates the scratch folder and makes it the working folder, sets the
// floating-point environment and the run-wide settings of a batch run, and
// opens the listing.  The folder is removed at the end of the process,
// unless TAVRIN_FUZZ_KEEP is set (its name is then written to stderr, and
// the listing of the last input stays in it as "listing.txt").  The file
// and folder arguments of the command line (ARGC, ARGV of
// LLVMFuzzerInitialize) are made absolute first, since libFuzzer opens them
// after the change of folder.
void start(int* argc, char*** argv);

// One input: its construction closes every unit the previous input left
// open, opens the listing anew, empty, and sets the run-wide settings back
// to those of start(); its end flushes the listing when the scratch folder
// is kept (libFuzzer may end the process without flushing it).
class Run {
 public:
  Run();
  ~Run();
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;
};

// The full name of file NAME in the scratch folder.
std::string scratch_file(std::string_view name);
// Writes the bytes to file NAME of the scratch folder; returns its full name.
std::string write_scratch(std::string_view name, const std::uint8_t* data, std::size_t size);
std::string write_scratch(std::string_view name, std::string_view text);
// The full name of file NAME of the source tree's examples/ folder.
std::string example(std::string_view name);
// A file name as the main program passes it: 200 characters, blank padded.
std::string name200(std::string_view name);

// An input made of parts joined by SEPARATOR (a line of its own in the
// seeds, such as "\n@@ts@@\n"): part K (0-based) up to the next separator,
// and TAIL, everything from part K on (for a binary last part, which may
// hold the separator's bytes).  A missing part is empty.
std::string_view part(std::string_view data, std::string_view separator, int k);
std::string_view tail(std::string_view data, std::string_view separator, int k);

// Aborts with a message on stderr: a broken property of the code under
// test (libFuzzer keeps the input as a crash).
[[noreturn]] void fail(std::string_view what);
// Every reader and analysis reports 0 or -1 through its status; one that
// may end with a warning (WARNING_ALLOWED) reports 1 as well.
void check_status(int istat, bool warning_allowed = false);

// The value of a static table as it stood when the snapshot was taken, put
// back before each input, so that every input meets the table as the
// program hands it to the reader.
template <class T>
class Snapshot {
 public:
  explicit Snapshot(T& live) : live_(live), saved_(live) {}
  void restore() const { live_ = saved_; }

 private:
  T& live_;
  const T saved_;
};

// The snapshots of the tables one reader fills, restored together.
class Tables {
 public:
  template <class T>
  void add(T& live) {
    auto s = std::make_shared<const Snapshot<T>>(live);
    restore_.push_back([s] { s->restore(); });
  }
  void restore() const {
    for (const auto& r : restore_) r();
  }

 private:
  std::vector<std::function<void()>> restore_;
};

// The model state a reader needs, set up from an example as a run would
// set it up (listing on the listing unit); a step that fails aborts.
// READ_CROSS_SECTION of examples/CSD:
void read_cross_section(std::string_view csd);
// TORVEX3 under the effective tension TEFF (no torque, free ends):
void solve_axisymmetric(double teff);
// READ_SN_LIBRARY and READ_FATIGUE_INPUT of examples/FILE:
void read_sn_library(std::string_view file);
void read_fatigue_input(std::string_view file);

}  // namespace fuzz
