// Inputs that are no regular files or no lines: each example run with one
// of the files it reads (its main input or a topic file) replaced by a
// FIFO, a folder or a link to a device that reads as endless zero bytes,
// and with a main input of one endless line (a sparse file).  The run ends
// at once, within its time limit, with the step that reads the file failed
// and a listing line that names the file and says why, never a hang.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/captured_output.h"
#include "frame/scratch_folder.h"
#include "frame/tavrin_process.h"

namespace fs = std::filesystem;

namespace {

const std::string kExamples = std::string(TAVRIN_SOURCE_DIR) + "/examples/";
// A run still going after this time hangs.
constexpr int kRunSeconds = 60;

void copy_examples(const ScratchFolder& f) {
  for (const auto& e : fs::directory_iterator(kExamples)) fs::copy_file(e.path(), f.file(e.path().filename()));
}

std::vector<std::string> status_lines(const ScratchFolder& f) {
  return test_support::split_lines(read_file(f.file("Tavrin_Manager_status.txt")));
}

enum class Kind { Fifo, Folder, Device };

// Puts a file of KIND at NAME in F; the reason the program gives for it.
std::string replace_by(const ScratchFolder& f, const std::string& name, Kind kind) {
  fs::remove(f.file(name));
  switch (kind) {
    case Kind::Fifo:
      EXPECT_EQ(::mkfifo(f.file(name).c_str(), 0644), 0);
      return "not a regular file but a FIFO";
    case Kind::Folder:
      fs::create_directory(f.file(name));
      return "not a regular file but a folder";
    case Kind::Device:
      fs::create_symlink("/dev/full", f.file(name));
      return "not a regular file but a character device";
  }
  return "";
}

TEST(RefusedInputs, TopicFileThatIsNoRegularFileFailsItsStepAtOnce) {
  struct Case {
    std::string example, file, step;
  };
  const Case cases[] = {
      {"tendon_pipe_fatigue.inp", "tendon_pipe.csd", "Read cross-section data from file"},
      {"tendon_pipe_fatigue.inp", "tendon_pipe_sn_curves.dat", "Read SN curve from file"},
      {"tendon_pipe_fatigue.inp", "tendon_pipe_fatigue.dat", "Read fatigue analysis data from file"},
      {"tendon_pipe_fatigue.inp", "tendon_pipe_response.key", "Helix fatigue analysis"},
      {"tendon_pipe_fatigue.inp", "tendon_pipe_response.ts", "Helix fatigue analysis"},
      {"flexible_pipe_long_term.inp", "flexible_pipe_long_term_conditions.dat",
       "Read short-term fatigue conditions from file"},
      {"flexible_pipe_histogram.inp", "flexible_pipe_histogram.dat", "Time series generation from histogram"},
      {"extreme_analysis.inp", "riser_extreme_input.dat", "Read extreme analysis data from file"},
      {"extreme_analysis.inp", "riser_capacity_curve.dat", "Read extreme analysis data from file"},
      {"modal_damping.inp", "riser_modes.dat", "Modal damping assessment"},
      {"tendon_pipe_helix_ts_bending.inp", "tendon_pipe_curvature_series.txt",
       "Helix element bending timeseries analysis"},
  };
  for (const Case& c : cases) {
    for (const Kind kind : {Kind::Fifo, Kind::Folder, Kind::Device}) {
      if (kind == Kind::Device && !fs::exists("/dev/full")) continue;
      ScratchFolder f;
      copy_examples(f);
      const std::string reason = replace_by(f, c.file, kind);
      SCOPED_TRACE(c.file + ": " + reason);
      const TavrinRun run = run_tavrin_within(f, "-b " + c.example, kRunSeconds);
      ASSERT_EQ(run.exit_status, 0) << (run.exit_status == 124 ? "the run hung" : run.err);
      const std::vector<std::string> status = status_lines(f);
      ASSERT_GE(status.size(), 2u);
      EXPECT_EQ(status[status.size() - 2], "ERROR       " + c.step);
      EXPECT_EQ(status.back(), "ERROR       Tavrin program execution");
      const std::string listing = read_file(f.file("tavrin.log"));
      EXPECT_NE(listing.find("     Open error on file " + c.file + ": " + reason + "\n"), std::string::npos)
          << listing.substr(listing.size() > 1500 ? listing.size() - 1500 : 0);
    }
  }
}

// The main input: the listing names the file and the reason; no step runs.
// A main input of one endless line (2 GiB of zero bytes, a sparse file
// that takes no disk) is refused as soon as the line passes its 1000
// columns, with the line-length report.
TEST(RefusedInputs, MainInputThatIsNoRegularFileOrNoLinesEndsTheRunAtOnce) {
  for (const Kind kind : {Kind::Fifo, Kind::Folder, Kind::Device}) {
    if (kind == Kind::Device && !fs::exists("/dev/full")) continue;
    ScratchFolder f;
    const std::string reason = replace_by(f, "run.inp", kind);
    SCOPED_TRACE(reason);
    const TavrinRun run = run_tavrin_within(f, "-b run.inp", kRunSeconds);
    ASSERT_EQ(run.exit_status, 0) << (run.exit_status == 124 ? "the run hung" : run.err);
    const std::vector<std::string> listing = test_support::split_lines(read_file(f.file("tavrin.log")));
    ASSERT_GE(listing.size(), 2u);
    EXPECT_EQ(listing[listing.size() - 2], "Failed to open file run.inp for reading.");
    EXPECT_EQ(listing.back(), "Open error on file run.inp: " + reason);
    EXPECT_EQ(status_lines(f), std::vector<std::string>{"ERROR       Read main input file"});
  }

  ScratchFolder f;
  write_file(f.file("run.inp"), "");
  ASSERT_EQ(::truncate(f.file("run.inp").c_str(), 1LL << 31), 0);
  const TavrinRun run = run_tavrin_within(f, "-b run.inp", kRunSeconds);
  ASSERT_EQ(run.exit_status, 0) << (run.exit_status == 124 ? "the run hung" : run.err);
  EXPECT_EQ(status_lines(f), std::vector<std::string>{"ERROR       Read main input file"});
  const std::string listing = read_file(f.file("tavrin.log"));
  EXPECT_NE(listing.find("     File name.....: run.inp\n     Line longer than 1000 columns\n"), std::string::npos)
      << listing;
  EXPECT_EQ(listing.find("End of file"), std::string::npos) << listing;
}

}  // namespace
