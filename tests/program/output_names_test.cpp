// Output names that hold no file the program may write, whole runs of the
// examples: a FIFO at an output name of every kind (the start-up files,
// the listing and plot files, the short-term and long-term fatigue
// outputs, the extreme, capacity-curve, time-series and modal damping
// outputs) is refused at once with the name and the reason, never waited
// on; a folder at an output or scratch name gives the open error with its
// reason; a main input that is missing gives the system's reason and an
// ERROR status line; and the options that only show a text leave every
// file of the folder's last run as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "frame/captured_output.h"
#include "frame/scratch_folder.h"
#include "frame/tavrin_process.h"

namespace fs = std::filesystem;

namespace {

const std::string kExamples = std::string(TAVRIN_SOURCE_DIR) + "/examples/";
// A run still going after this time hangs (each of these runs takes well
// under a second).
constexpr int kRunSeconds = 30;

void copy_examples(const ScratchFolder& f) {
  for (const auto& e : fs::directory_iterator(kExamples)) fs::copy_file(e.path(), f.file(e.path().filename()));
}

std::vector<std::string> status_lines(const ScratchFolder& f) {
  return test_support::split_lines(read_file(f.file("Tavrin_Manager_status.txt")));
}

std::string hung(const TavrinRun& run) { return run.exit_status == 124 ? "the run hung" : run.err; }

// The outputs of the start-up: the run ends before its first step with
// exit status 1 and the name and reason on standard error; the FIFO is
// left as it was (nothing written into it, nothing read from it).
TEST(OutputNames, FifoAtAStartUpFileEndsTheRunOnStandardError) {
  for (const std::string name :
       {"Tavrin_Manager_status.txt", "Tavrin_Manager_result_interface.txt", "tavrin.log", "tavrin.plo"}) {
    SCOPED_TRACE(name);
    ScratchFolder f;
    copy_examples(f);
    ASSERT_EQ(::mkfifo(f.file(name).c_str(), 0644), 0);
    const TavrinRun run = run_tavrin_within(f, "-b tendon_pipe_solver3.inp", kRunSeconds);
    ASSERT_EQ(run.exit_status, 1) << hung(run);
    EXPECT_EQ(run.err, "Failed to open file " + name + " for writing.\nReason: not a regular file but a FIFO\n");
    EXPECT_EQ(fs::status(f.file(name)).type(), fs::file_type::fifo);
  }
}

// The outputs of the steps: the step fails (its status line and "Tavrin
// program execution" as errors), the listing names the file and the
// reason, and the run ends at once, also where the output is larger than
// a pipe holds (the listing of a long-term condition).
TEST(OutputNames, FifoAtAnOutputOfAStepFailsTheStep) {
  struct Case {
    std::string example, file, step;
  };
  const Case cases[] = {
      {"tendon_pipe_fatigue.inp", "tendon_pipe_response.sfd", "Helix fatigue analysis"},
      {"tendon_pipe_fatigue.inp", "tendon_pipe_response_fatigue_life.lis", "Helix fatigue analysis"},
      {"flexible_pipe_long_term.inp", "flexible_pipe_sea_state_1.log", "Helix fatigue analysis"},
      {"flexible_pipe_long_term.inp", "accumulated_fatigue_damage.sfd", "Helix fatigue analysis"},
      {"extreme_analysis.inp", "extreme_loading.plo", "Extreme analysis"},
      {"extreme_analysis.inp", "util_sea_state_01.key", "Extreme analysis"},
      {"modal_damping.inp", "modal_damping.plo", "Modal damping assessment"},
      {"modal_damping.inp", "modal_damping.lis", "Modal damping assessment"},
      {"tendon_pipe_stress_tabulation.inp", "cross_section_capacity_curve.dat", "Stress tabulation & capacity curve"},
      {"tendon_pipe_helix_ts_bending.inp", "ts_bending_stress.dat", "Helix element bending timeseries analysis"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ScratchFolder f;
    copy_examples(f);
    ASSERT_EQ(::mkfifo(f.file(c.file).c_str(), 0644), 0);
    const TavrinRun run = run_tavrin_within(f, "-b " + c.example, kRunSeconds);
    ASSERT_EQ(run.exit_status, 0) << hung(run);
    const std::vector<std::string> status = status_lines(f);
    ASSERT_GE(status.size(), 2u);
    EXPECT_EQ(status[status.size() - 2], "ERROR       " + c.step);
    EXPECT_EQ(status.back(), "ERROR       Tavrin program execution");
    const std::string listing = read_file(f.file("tavrin.log"));
    EXPECT_NE(listing.find("     Open error on file " + c.file + ": not a regular file but a FIFO\n"), std::string::npos)
        << listing.substr(listing.size() > 1500 ? listing.size() - 1500 : 0);
    EXPECT_EQ(fs::status(f.file(c.file)).type(), fs::file_type::fifo);
  }
}

// A folder at an output name, or at the scratch name of the modal damping
// (which is not removed as a file there would be), gives the step's open
// error with the system's reason.
TEST(OutputNames, FolderAtAnOutputOrScratchNameGivesItsReason) {
  struct Case {
    std::string example, file, step, error;  // ERROR: the line of the step's report before the reason
  };
  const Case cases[] = {
      {"modal_damping.inp", "modal_damping.lis", "Modal damping assessment", "Error code...:    30"},
      {"modal_damping.inp", "temp_modes.dat", "Modal damping assessment", "Error code...:    30"},
      {"extreme_analysis.inp", "extreme_loading.plo", "Extreme analysis", "Open error of plot file extreme_loading.plo"},
      {"extreme_analysis.inp", "util_sea_state_01.key", "Extreme analysis", "util_sea_state_01.key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ScratchFolder f;
    copy_examples(f);
    fs::create_directories(f.file(c.file + "/keep"));
    const TavrinRun run = run_tavrin_within(f, "-b " + c.example, kRunSeconds);
    ASSERT_EQ(run.exit_status, 0) << hung(run);
    const std::vector<std::string> status = status_lines(f);
    ASSERT_GE(status.size(), 2u);
    EXPECT_EQ(status[status.size() - 2], "ERROR       " + c.step);
    const std::string listing = read_file(f.file("tavrin.log"));
    EXPECT_NE(listing.find("     " + c.error + "\n     Reason........: Is a directory\n"), std::string::npos)
        << listing.substr(listing.size() > 1500 ? listing.size() - 1500 : 0);
    EXPECT_TRUE(fs::exists(f.file(c.file + "/keep")));
  }
}

// A main input that is missing: the system's reason in the listing, the
// status line of the main input as an error, exit status 0 as for a main
// input that cannot be read.
TEST(OutputNames, MissingMainInputGivesTheReasonAndAnErrorStatus) {
  ScratchFolder f;
  const TavrinRun run = run_tavrin_within(f, "-b nosuch.inp", kRunSeconds);
  ASSERT_EQ(run.exit_status, 0) << hung(run);
  EXPECT_EQ(run.out, "");
  const std::vector<std::string> listing = test_support::split_lines(read_file(f.file("tavrin.log")));
  ASSERT_GE(listing.size(), 2u);
  EXPECT_EQ(listing[listing.size() - 2], "Failed to open file nosuch.inp for reading.");
  EXPECT_EQ(listing.back(), "Open error on file nosuch.inp: No such file or directory");
  EXPECT_EQ(status_lines(f), std::vector<std::string>{"ERROR       Read main input file"});
}

// Every file of FOLDER (names below it included) with its bytes; a FIFO,
// link or folder by its kind.
std::map<std::string, std::string> snapshot(const ScratchFolder& f) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(f.path())) {
    const std::string name = fs::relative(e.path(), f.path()).string();
    if (name.rfind(".std", 0) == 0) continue;  // the test's own files
    if (e.is_symlink()) {
      files[name] = "link to " + fs::read_symlink(e.path()).string();
    } else if (e.is_regular_file()) {
      files[name] = read_file(e.path().string());
    } else {
      files[name] = "kind " + std::to_string(static_cast<int>(e.status().type()));
    }
  }
  return files;
}

// After two runs (so that the message log has its backup), each option
// that only shows a text leaves every file byte-identical, and makes none.
TEST(OutputNames, TextOptionsLeaveTheLastRunsFilesAsTheyAre) {
  ScratchFolder f;
  copy_examples(f);
  ASSERT_EQ(run_tavrin_within(f, "-b tendon_pipe_solver3.inp", kRunSeconds).exit_status, 0);
  ASSERT_EQ(run_tavrin_within(f, "-b tendon_pipe_solver3.inp", kRunSeconds).exit_status, 0);
  const std::map<std::string, std::string> before = snapshot(f);
  for (const std::string name : {"Tavrin_Manager_status.txt", "Tavrin_Manager_result_interface.txt", "tavrin.log",
                                 "tavrin.plo", "TAVRIN.MLG", "TAVRIN.MLG.bak", "tavrin.lock"})
    ASSERT_EQ(before.count(name), 1u) << name;
  ASSERT_NE(before.at("Tavrin_Manager_status.txt"), "");
  struct Case {
    std::string args;
    int exit_status;
  };
  const Case cases[] = {{"-h", 0}, {"-v", 0}, {"-d", 0}, {"-x", 2}, {"-b tendon_pipe_solver3.inp -h", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const TavrinRun run = run_tavrin_within(f, c.args, kRunSeconds);
    EXPECT_EQ(run.exit_status, c.exit_status) << hung(run);
    EXPECT_NE(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(snapshot(f) == before);
  }
}

}  // namespace
