// fuzz_support.cpp - the scratch folder, units and run-wide settings that
// every fuzz target shares.
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "frame/analysis_entries.h"
#include "frame/run_control.h"
#include "program/main_input.h"
#include "runtime/runtime.h"

namespace fuzz {
namespace {

std::string scratch_path;
bool keep = false;
std::unique_ptr<Snapshot<RunControl>> run_control;

// The output units the main program holds open while the readers run: the
// listing, the main plot file and the two manager files.
struct StandingUnit {
  int unit;
  const char* name;
};
constexpr StandingUnit kStanding[] = {
    {LISTING, "listing.txt"}, {MAIN_PLOT, "tavrin.plo"}, {57, "status.txt"}, {58, "result_interface.txt"}};

bool standing(int unit) {
  if (unit == CONSOLE || unit == rt::STDIN_UNIT || unit == rt::STDERR_UNIT) return true;
  for (const StandingUnit& s : kStanding)
    if (s.unit == unit) return true;
  return false;
}

// Opens the standing units: emptied files in the scratch folder when the
// folder is kept for a look at the last input's listing, else the null
// device, opened once.
void open_standing(bool first) {
  if (!keep && !first) return;
  rt::OpenOptions replace;
  replace.status = rt::OpenStatus::Replace;
  for (const StandingUnit& s : kStanding) {
    const std::string name = keep ? scratch_file(s.name) : std::string("/dev/null");
    if (rt::open(s.unit, name, replace) != 0) fail("cannot open " + name);
  }
}

void remove_scratch() {
  if (keep) return;
  std::error_code ec;
  std::filesystem::remove_all(scratch_path, ec);
}

}  // namespace

void start(int* argc, char*** argv) {
  // The arguments as absolute names: inputs, corpus folders and the paths
  // of the artifact and dictionary flags.
  static std::vector<std::string> args;
  static std::vector<char*> pointers;
  for (int i = 0; i < *argc; ++i) {
    std::string a = (*argv)[i];
    std::error_code ec;
    if (i > 0 && !a.empty() && a[0] != '-') {
      a = std::filesystem::absolute(a, ec).string();
    } else {
      for (const char* flag : {"-artifact_prefix=", "-exact_artifact_path=", "-dict="}) {
        const std::string f(flag);
        if (a.compare(0, f.size(), f) == 0 && a.size() > f.size())
          a = f + std::filesystem::absolute(a.substr(f.size()), ec).string();
      }
    }
    args.push_back(a);
  }
  for (std::string& a : args) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  *argv = pointers.data();

  keep = std::getenv("TAVRIN_FUZZ_KEEP") != nullptr;
  std::error_code ec;
  std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
  if (ec) tmp = "/tmp";
  std::string templ = (tmp / "tavrin_fuzz_XXXXXX").string();
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  if (::mkdtemp(buf.data()) == nullptr) fail("cannot create the scratch folder");
  scratch_path = buf.data();
  if (::chdir(scratch_path.c_str()) != 0) fail("cannot enter the scratch folder");
  if (keep) std::fprintf(stderr, "scratch folder: %s\n", scratch_path.c_str());
  std::atexit(remove_scratch);

  // The start-up of the main program: denormals flush to zero, a batch run,
  // the topic files in the working folder.
  rt::flush_denormals_to_zero();
  SET_RUN_CONTROL_DEFAULTS();
  RunControl& rc = RUN_CONTROL;
  rc.PROGRESS_LEVEL = 0;
  rc.STATUS_UNIT = 57;
  rc.RESULT_UNIT = 58;
  rc.RECORD_UNIT = 4;
  rc.SOLVER = 3;
  rc.MAIN_INPUT_NAME = rt::fit("tavrin.inp", 200);
  run_control = std::make_unique<Snapshot<RunControl>>(rc);
  open_standing(true);
}

Run::Run() {
  // Units a reader left open on a failure would otherwise meet the next
  // input; the program's units all lie below 256.
  for (int unit = 1; unit < 256; ++unit)
    if (!standing(unit) && rt::is_open(unit)) rt::close(unit);
  open_standing(false);
  run_control->restore();
}

Run::~Run() {
  if (!keep) return;
  for (const StandingUnit& s : kStanding) rt::flush(s.unit);
}

std::string scratch_file(std::string_view name) { return scratch_path + "/" + std::string(name); }

std::string write_scratch(std::string_view name, const std::uint8_t* data, std::size_t size) {
  return write_scratch(name, std::string_view(reinterpret_cast<const char*>(data), size));
}

std::string write_scratch(std::string_view name, std::string_view text) {
  const std::string file = scratch_file(name);
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (f == nullptr) fail("cannot write " + file);
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), f) != text.size()) fail("cannot write " + file);
  std::fclose(f);
  return file;
}

std::string example(std::string_view name) { return std::string(TAVRIN_SOURCE_DIR) + "/examples/" + std::string(name); }

std::string name200(std::string_view name) { return rt::fit(name, 200); }

std::string_view tail(std::string_view data, std::string_view separator, int k) {
  for (int i = 0; i < k; ++i) {
    const std::size_t p = data.find(separator);
    if (p == std::string_view::npos) return {};
    data.remove_prefix(p + separator.size());
  }
  return data;
}

std::string_view part(std::string_view data, std::string_view separator, int k) {
  data = tail(data, separator, k);
  const std::size_t p = data.find(separator);
  return p == std::string_view::npos ? data : data.substr(0, p);
}

void read_cross_section(std::string_view csd) {
  int iunit = MAIN_INPUT, istat = 0;
  READ_CROSS_SECTION(iunit, LISTING, name200(example(csd)), 1, CONSOLE, istat);
  if (istat != 0) fail("set-up: cannot read " + std::string(csd));
}

void solve_axisymmetric(double teff) {
  const int ibc[3] = {0, 0, 0};
  int istat = 0;
  TORVEX3(1, teff, 0.0, ibc, 0, 0, MAIN_PLOT, istat, LISTING);
  if (istat != 0) fail("set-up: the axisymmetric analysis failed");
}

void read_sn_library(std::string_view file) {
  int istat = 0;
  READ_SN_LIBRARY(MAIN_INPUT, LISTING, 1, name200(example(file)), 0, istat);
  if (istat != 0) fail("set-up: cannot read " + std::string(file));
}

void read_fatigue_input(std::string_view file) {
  int istat = 0;
  READ_FATIGUE_INPUT(MAIN_INPUT, LISTING, 1, name200(example(file)), CONSOLE, istat);
  if (istat != 0) fail("set-up: cannot read " + std::string(file));
}

void check_status(int istat, bool warning_allowed) {
  if (warning_allowed && istat == 1) return;
  if (istat != 0 && istat != -1) fail("status " + std::to_string(istat) + ", neither 0 nor -1");
}

void fail(std::string_view what) {
  std::fprintf(stderr, "\n*** fuzz target: %.*s\n", static_cast<int>(what.size()), what.data());
  std::fflush(stderr);
  std::abort();
}

}  // namespace fuzz
