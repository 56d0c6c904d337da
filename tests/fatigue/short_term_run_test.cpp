// short_term_run_test.cpp - the short-term helix fatigue analysis inside a
// run of the program: the example examples/tendon_pipe_fatigue.inp (the
// tendons of the tendon pipe under a sinusoidal curvature, the system
// solved again at each step) with its status lines, runtime statistics and
// damage file checked against the counted ranges; the example's series set
// against a fresh one from the test-support writer; the failures of the
// analysis with their lines in the listing and the ERROR status; and a run
// without the axisymmetric analysis, which leaves a file of the scratch
// file's name alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fatigue_test_support.h"
#include "frame/captured_output.h"
#include "frame/tavrin_process.h"
#include "short_term_test_support.h"

namespace {

namespace fs = std::filesystem;

std::string example(const std::string& name) { return std::string(TAVRIN_SOURCE_DIR) + "/examples/" + name; }

void copy_example(const ScratchFolder& f) {
  for (const char* name : {"tendon_pipe.csd", "tendon_pipe_fatigue.inp", "tendon_pipe_fatigue.dat",
                           "tendon_pipe_sn_curves.dat", "tendon_pipe_response.key", "tendon_pipe_response.ts"}) {
    fs::copy_file(example(name), f.file(name));
  }
}

std::vector<std::string> lines_of(const std::string& file) { return test_support::split_lines(read_file(file)); }

// The value after the label of a listing line.
double value_of(const std::string& line) { return stt::numbers(line.substr(37)).at(0); }

TEST(ShortTermRun, ExampleSeriesComeFromTheWriter) {
  ScratchFolder f;
  // TAVRIN_WRITE_EXAMPLES=1 writes the example's series set anew.
  const char* again = std::getenv("TAVRIN_WRITE_EXAMPLES");
  const std::string prefix =
      again != nullptr && std::string(again) == "1" ? example("tendon_pipe_response") : f.file("tendon_pipe_response");
  ASSERT_EQ(stt::write_sine_response(prefix), 0);
  EXPECT_EQ(read_file(prefix + ".key"), read_file(example("tendon_pipe_response.key")));
  EXPECT_EQ(read_file(prefix + ".ts"), read_file(example("tendon_pipe_response.ts")));
}

TEST(ShortTermRun, ExampleAnalysesEveryLocation) {
  ScratchFolder f;
  copy_example(f);
  const TavrinRun run = run_tavrin(f, "-b tendon_pipe_fatigue.inp");
  EXPECT_EQ(run.exit_status, 0);
  const std::vector<std::string> status = lines_of(f.file("Tavrin_Manager_status.txt"));
  ASSERT_GE(status.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(status.begin(), status.begin() + 6),
            (std::vector<std::string>{
                "NORMAL  :   Read main input file", "NORMAL  :   Read cross-section data from file",
                "NORMAL  :   Axis-symmetrical analysis", "NORMAL  :   Read SN curve from file",
                "NORMAL  :   Read fatigue analysis data from file", "NORMAL  :   Helix fatigue analysis"}));
  EXPECT_NE(fatt::find_line(status, "     Number of time steps .............:      201"), status.size());

  // Locations at 0 and 180 degrees see no friction stress: no cycles, no
  // damage; at 90 and 270 degrees both hot spots count 5 cycles of one
  // range (the largest counted range of the listing), and the damage is
  // 5 dS^3 / 1e14 over the 50 s.
  const std::vector<std::string> listing = lines_of(f.file("tavrin.log"));
  const std::vector<std::string> sfd = lines_of(f.file("tendon_pipe_response.sfd"));
  ASSERT_EQ(sfd.size(), 17u);
  EXPECT_EQ(sfd[0], "    0.50000000E+02");
  std::size_t from = 0;
  for (int ip = 1; ip <= 4; ++ip) {
    for (int ih = 1; ih <= 2; ++ih) {
      SCOPED_TRACE("position " + std::to_string(ip) + ", hot spot " + std::to_string(ih));
      const std::string id = "case1_layer2_component1_location" + std::to_string(ip) + "_hotspot" + std::to_string(ih);
      const std::size_t k = static_cast<std::size_t>(2 * ((ip - 1) * 2 + ih) - 1);
      EXPECT_EQ(sfd[k], id);
      const double d = stt::numbers(sfd[k + 1]).at(0);
      from = fatt::find_line(listing, "     ID : " + id, from);
      const std::size_t cycles = fatt::find_line(listing, "     Nominal cycle statistics ", from);
      ASSERT_LT(cycles + 8, listing.size());
      const double range = value_of(listing[cycles + 6]);
      if (ip % 2 == 1) {
        EXPECT_EQ(d, 0.0);
        EXPECT_EQ(listing[cycles + 7], "     Number of cycles..............:     0");
      } else {
        EXPECT_EQ(listing[cycles + 7], "     Number of cycles..............:     5");
        EXPECT_EQ(value_of(listing[cycles + 5]), range);  // every cycle of one range
        EXPECT_NEAR(d, 5.0 * range * range * range / 1.0e14 / 50.0, 2e-5 * d);
        EXPECT_GT(range, 50.0);
      }
    }
  }
  EXPECT_EQ(sfd[6], sfd[14]);  // 90 and 270 degrees alike
  EXPECT_TRUE(fs::exists(f.file("tendon_pipe_response_cycles.dis")));
  EXPECT_TRUE(fs::exists(f.file("tendon_pipe_response_stress.ts")));
  EXPECT_FALSE(fs::exists(f.file("axisymmetrical_response.dat")));
  const std::vector<std::string> lis = lines_of(f.file("tendon_pipe_response_fatigue_life.lis"));
  EXPECT_NE(fatt::find_line(lis, "     Minimum fatigue life per hot-spot"), lis.size());
}

// Failures end the run at the analysis: the routine's lines, then the
// main program's, and the ERROR status.
TEST(ShortTermRun, FailuresEndTheRunWithError) {
  struct Case {
    std::string what, response_line, extra_main, fatigue_from, fatigue_to;
    std::vector<std::string> tail;
  };
  const std::string header = "     ** Error in routine HELIX_FATIGUE**";
  const Case cases[] = {
      {"blank response name", "GLOBAL RESPONSE FILE =", "", "", "", {header, "     No global response file specified"}},
      {"missing series set",
       "GLOBAL RESPONSE FILE = missing",
       "",
       "",
       "",
       {header, "     Open error of global response key file", "     File name.....: missing.key",
        "     Reason........: No such file or directory"}},
      {"unknown identifier",
       "GLOBAL RESPONSE FILE = tendon_pipe_response",
       "",
       "ZERO\n",
       "curvature_x\n",
       {header, "     Error reading global response timeseries file"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder f;
    copy_example(f);
    std::string input = read_file(example("tendon_pipe_fatigue.inp"));
    input.replace(input.find("GLOBAL RESPONSE FILE = tendon_pipe_response"), 43, c.response_line);
    input.replace(input.find("FATIGUE ANALYSIS\n"), 0, c.extra_main);
    write_file(f.file("tendon_pipe_fatigue.inp"), input);
    if (!c.fatigue_from.empty()) {
      std::string fatigue = read_file(example("tendon_pipe_fatigue.dat"));
      fatigue.replace(fatigue.find(c.fatigue_from), c.fatigue_from.size(), c.fatigue_to);
      write_file(f.file("tendon_pipe_fatigue.dat"), fatigue);
    }
    const TavrinRun run = run_tavrin(f, "-b tendon_pipe_fatigue.inp");
    EXPECT_EQ(run.exit_status, 0);
    const std::vector<std::string> status = lines_of(f.file("Tavrin_Manager_status.txt"));
    EXPECT_NE(fatt::find_line(status, "ERROR       Helix fatigue analysis"), status.size());
    EXPECT_NE(fatt::find_line(status, "ERROR       Tavrin program execution"), status.size());
    const std::vector<std::string> listing = lines_of(f.file("tavrin.log"));
    const std::size_t at = fatt::find_line(listing, header);
    std::vector<std::string> expected = c.tail;
    expected.insert(expected.end(), {"", "     ** Error in program TAVRIN **"});
    ASSERT_LE(at + expected.size(), listing.size());
    EXPECT_EQ(std::vector<std::string>(listing.begin() + static_cast<long>(at),
                                       listing.begin() + static_cast<long>(at + expected.size())),
              expected);
    EXPECT_FALSE(fs::exists(f.file("axisymmetrical_response.dat")));
  }
}

// The example run with the axisymmetric analysis switched off: the helix
// fatigue analysis has no system to re-solve and fails before it opens any
// file, so a file of the user's that bears the name of its scratch file
// ("axisymmetrical_response.dat") stays as it was.
TEST(ShortTermRun, WithoutTheAxisymmetricAnalysisAFileOfTheScratchNameStays) {
  ScratchFolder f;
  copy_example(f);
  std::string input = read_file(example("tendon_pipe_fatigue.inp"));
  input.replace(input.find("FATIGUE ANALYSIS\n"), 0, "NO AXI-SYMMETRICAL ANALYSIS\n");
  write_file(f.file("tendon_pipe_fatigue.inp"), input);
  const std::string users = "results the user keeps under this name\n";
  write_file(f.file("axisymmetrical_response.dat"), users);
  const TavrinRun run = run_tavrin(f, "-b tendon_pipe_fatigue.inp");
  EXPECT_EQ(run.exit_status, 0);
  const std::vector<std::string> status = lines_of(f.file("Tavrin_Manager_status.txt"));
  EXPECT_EQ(fatt::find_line(status, "NORMAL  :   Axis-symmetrical analysis"), status.size());
  EXPECT_NE(fatt::find_line(status, "ERROR       Helix fatigue analysis"), status.size());
  EXPECT_NE(fatt::find_line(status, "ERROR       Tavrin program execution"), status.size());
  const std::vector<std::string> listing = lines_of(f.file("tavrin.log"));
  const std::size_t at = fatt::find_line(listing, "     ** Error in routine HELIX_FATIGUE**");
  ASSERT_LT(at + 3, listing.size());
  EXPECT_EQ(
      std::vector<std::string>(listing.begin() + static_cast<long>(at), listing.begin() + static_cast<long>(at) + 4),
      (std::vector<std::string>{"     ** Error in routine HELIX_FATIGUE**",
                                "     No axi-symmetrical system has been built in this run", "",
                                "     ** Error in program TAVRIN **"}));
  EXPECT_EQ(fatt::find_line(listing, "     Time series information"), listing.size());
  EXPECT_EQ(read_file(f.file("axisymmetrical_response.dat")), users);
}

}  // namespace
