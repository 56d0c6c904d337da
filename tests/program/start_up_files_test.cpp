// Whole runs of tavrin on the files of its start-up, each within a time
// limit so that a run that waits for good fails instead of holding the
// suite: a main input that is one of the run's own outputs (by its name,
// through a link, under a second name) is refused before any output is
// opened and left as it was; a lock file that is no regular file (a FIFO
// the user may not write, that no writer ever opens) ends the run with its
// reason, in the working folder and in the FOLDER; what stands at the
// message log's name is moved to its backup, or the run ends with the
// system's reason for the failed move; and standard streams the run was
// started without never hand their numbers to a file of the run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "frame/captured_output.h"
#include "frame/scratch_folder.h"
#include "frame/tavrin_process.h"
#include "frame/unwritable_file.h"
#include "program/documented_outputs.h"

namespace fs = std::filesystem;

namespace {

const std::string kExamples = std::string(TAVRIN_SOURCE_DIR) + "/examples/";
const std::string kStatus = "Tavrin_Manager_status.txt";
const std::string kNoSteps = "CROSS SECTION DATA\nNONE\nEND\n";
// A run still going after this time waits for good (each of these runs
// takes well under a second).
constexpr int kRunSeconds = 30;

void copy_examples(const ScratchFolder& f) {
  for (const auto& e : fs::directory_iterator(kExamples)) fs::copy_file(e.path(), f.file(e.path().filename()));
}

std::string hung(const TavrinRun& run) { return run.exit_status == 124 ? "the run hung" : run.err; }

// The names in F, the test's own dot files left out, sorted.
std::vector<std::string> names_in(const ScratchFolder& f) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(f.path()))
    if (e.path().filename().string()[0] != '.') names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The refusal on standard error; the status file gets its error line
// unless it is the main input itself.
std::string refusal(const std::string& input, const std::string& output) {
  return "The main input file " + input + " is the output file " + output + " of this run.\n" +
         (output == kStatus ? "This run ends without writing any file.\n"
                            : "This run ends without writing any other file: the status file has \"Read main "
                              "input file\" as an error.\n");
}

const std::string kRefusedStatus = "ERROR       Read main input file\n";

// --- A main input that is one of the run's outputs -----------------------

// A valid main input saved under the name of each file the run may write:
// refused at once with exit status 1 and the line on standard error, the
// file byte for byte as it was, and no other file made but the status file
// with its error line (under the lock), unless the main input is the status
// file.
TEST(MainInputNamedLikeAnOutput, RefusedBeforeAnyOutputIsOpened) {
  const std::set<std::string> names = documented_output_names();
  // The start-up's files and those of the analyses and their scratch files.
  ASSERT_GE(names.size(), 38u);
  for (const std::string name : {"tavrin.lock", "TAVRIN.MLG", "TAVRIN.MLG.bak", "Tavrin_Manager_status.txt",
                                  "Tavrin_Manager_result_interface.txt", "tavrin.log", "tavrin.plo",
                                  "temp_modes.dat", "fatigue_condition.inp"})
    ASSERT_EQ(names.count(name), 1u) << name;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ScratchFolder f;
    write_file(f.file(name), kNoSteps);
    const TavrinRun run = run_tavrin_within(f, "-b " + name, kRunSeconds);
    EXPECT_EQ(run.exit_status, 1) << hung(run);
    EXPECT_EQ(run.err, refusal(name, name));
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(read_file(f.file(name)), kNoSteps);
    if (name == kStatus) {
      EXPECT_EQ(names_in(f), std::vector<std::string>{name});
    } else {
      std::vector<std::string> made = {name, kStatus, "tavrin.lock"};
      std::sort(made.begin(), made.end());
      made.erase(std::unique(made.begin(), made.end()), made.end());
      EXPECT_EQ(names_in(f), made);
      EXPECT_EQ(read_file(f.file(kStatus)), kRefusedStatus);
    }
  }
}

// The same file under other names: a link at an output's name that leads
// to the main input (the output would be written through it), a main
// input that is a link to an output, a second name of an output's file.
// A link at a name the run moves or replaces instead of writing through
// it (the message log, a scratch file) leaves the main input alone: that
// run goes on, and the main input is read and kept.
TEST(MainInputNamedLikeAnOutput, OtherNamesOfTheSameFile) {
  struct Case {
    std::string what, input, output;  // OUTPUT: the name refused, empty for a run that goes on
    void (*make)(const ScratchFolder&);
  };
  const Case cases[] = {
      {"listing a link to the input", "run.inp", "tavrin.log",
       [](const ScratchFolder& f) { fs::create_symlink("run.inp", f.file("tavrin.log")); }},
      {"input a link to the status file", "status.lnk", "Tavrin_Manager_status.txt",
       [](const ScratchFolder& f) {
         fs::rename(f.file("run.inp"), f.file("Tavrin_Manager_status.txt"));
         fs::create_symlink("Tavrin_Manager_status.txt", f.file("status.lnk"));
       }},
      {"input a second name of the plot file", "run.inp", "tavrin.plo",
       [](const ScratchFolder& f) { fs::create_hard_link(f.file("run.inp"), f.file("tavrin.plo")); }},
      {"input given through a folder", "sub/../modal_damping.lis", "modal_damping.lis",
       [](const ScratchFolder& f) {
         fs::create_directory(f.file("sub"));
         fs::rename(f.file("run.inp"), f.file("modal_damping.lis"));
       }},
      {"message log a link to the input", "run.inp", "",
       [](const ScratchFolder& f) { fs::create_symlink("run.inp", f.file("TAVRIN.MLG")); }},
      {"scratch name a link to the input", "run.inp", "",
       [](const ScratchFolder& f) { fs::create_symlink("run.inp", f.file("temp_modes.dat")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder f;
    write_file(f.file("run.inp"), kNoSteps);
    c.make(f);
    const TavrinRun run = run_tavrin_within(f, "-b " + c.input, kRunSeconds);
    EXPECT_EQ(read_file(f.file(c.input)), kNoSteps);
    if (!c.output.empty()) {
      EXPECT_EQ(run.exit_status, 1) << hung(run);
      EXPECT_EQ(run.err, refusal(c.input, c.output));
      if (c.output != kStatus) {
        EXPECT_EQ(read_file(f.file(kStatus)), kRefusedStatus);
      }
    } else {
      EXPECT_EQ(run.exit_status, 0) << hung(run);
      EXPECT_EQ(read_file(f.file(kStatus)), "NORMAL  :   Read main input file\n");
    }
  }
}

// An interactive run whose answer names an output: the banner and the
// prompt on the console, then the refusal; the file is left as it was.
TEST(MainInputNamedLikeAnOutput, InteractiveAnswerIsRefusedAlike) {
  ScratchFolder f;
  write_file(f.file("tavrin.log"), kNoSteps);
  const TavrinRun run = run_tavrin(f, "", "tavrin.log\n");
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_NE(run.out.find("  Give name of input file (default: tavrin.inp) : "), std::string::npos) << run.out;
  EXPECT_EQ(run.err, refusal("tavrin.log", "tavrin.log"));
  EXPECT_EQ(read_file(f.file("tavrin.log")), kNoSteps);
  EXPECT_EQ(names_in(f), (std::vector<std::string>{kStatus, "tavrin.lock", "tavrin.log"}));
}

// --- A lock file that is no regular file ---------------------------------

// A FIFO at the lock file's name that the user may not write and that no
// writer ever opens (an open for reading alone would wait for one; a user
// whom the mode does not stop opens it for writing at once), or a folder:
// never used as the lock.  In the working folder the run ends at once with
// exit status 1 and the reason on standard error, writing no file; in the
// FOLDER it ends before its first step, the reason in its listing.  The
// FIFO stays as it was.
TEST(LockFileThatIsNoRegularFile, EndsTheRunWithItsReason) {
  struct Case {
    std::string kind, reason;
    void (*make)(const std::string& name);
  };
  const Case cases[] = {
      {"FIFO", "not a regular file but a FIFO",
       [](const std::string& name) { ASSERT_EQ(::mkfifo(name.c_str(), 0444), 0); }},
      {"folder", "not a regular file but a folder", [](const std::string& name) { fs::create_directory(name); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ScratchFolder f;
    write_file(f.file("run.inp"), kNoSteps);
    c.make(f.file("tavrin.lock"));
    const TavrinRun run = run_tavrin_within(f, "-b run.inp", kRunSeconds);
    EXPECT_EQ(run.exit_status, 1) << hung(run);
    EXPECT_EQ(run.err, "The lock file tavrin.lock is " + c.reason +
                           "; this run ends without writing any file (remove it to run here).\n");
    EXPECT_EQ(names_in(f), (std::vector<std::string>{"run.inp", "tavrin.lock"}));

    ScratchFolder work, shared;
    copy_examples(shared);
    c.make(shared.file("tavrin.lock"));
    write_file(work.file("run.inp"),
               "FOLDER\n" + shared.path() + "\n" + read_file(kExamples + "tendon_pipe_fatigue.inp"));
    const TavrinRun other = run_tavrin_within(work, "-b run.inp", kRunSeconds);
    EXPECT_EQ(other.exit_status, 0) << hung(other);
    EXPECT_EQ(read_file(work.file(kStatus)), "NORMAL  :   Read main input file\nERROR       Tavrin program execution\n");
    const std::string listing = read_file(work.file("tavrin.log"));
    EXPECT_NE(listing.find("     ** Error in program TAVRIN **\n     The lock file " + shared.file("tavrin.lock") + " is " +
                           c.reason + "; this run ends before its first step.\n"),
              std::string::npos)
        << listing;
    EXPECT_EQ(fs::status(shared.file("tavrin.lock")).type(), fs::status(f.file("tavrin.lock")).type());
    EXPECT_FALSE(fs::exists(shared.file("tendon_pipe_response.sfd")));
  }
}

// --- The message log ------------------------------------------------------

// Whatever stands at TAVRIN.MLG is moved to TAVRIN.MLG.bak and a new log
// written: a link that leads nowhere, a link to itself.
TEST(MessageLogName, LinkThereIsMovedToTheBackup) {
  for (const std::string target : {"nowhere", "TAVRIN.MLG"}) {
    SCOPED_TRACE(target);
    ScratchFolder f;
    write_file(f.file("run.inp"), kNoSteps);
    write_file(f.file("TAVRIN.MLG.bak"), "an older backup\n");
    fs::create_symlink(target, f.file("TAVRIN.MLG"));
    const TavrinRun run = run_tavrin_within(f, "-b run.inp", kRunSeconds);
    EXPECT_EQ(run.exit_status, 0) << hung(run);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(read_file(f.file(kStatus)), "NORMAL  :   Read main input file\n");
    ASSERT_TRUE(fs::is_symlink(f.file("TAVRIN.MLG.bak")));
    EXPECT_EQ(fs::read_symlink(f.file("TAVRIN.MLG.bak")), target);
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(f.file("TAVRIN.MLG"))));
    EXPECT_NE(read_file(f.file("TAVRIN.MLG")).find("Analysis of Veduvil Cross Sections"), std::string::npos);
  }
}

// Where the old log cannot be moved, the run ends with exit status 1 and
// the system's reason for the refused move, and the old log stays as it
// was: in a folder that may not be written holding an earlier run
// ("Permission denied" for its mode, or "Operation not permitted" for the
// immutable attribute, where the mode does not stop the user), and for an
// immutable log (which takes a user who may set the attribute, on a file
// system that has it).  A backup name taken by a folder: TavrinRun's
// MessageLogThatCannotBeOpenedEndsWithStatusOne.
TEST(MessageLogName, ReadOnlyFolderGivesTheReasonOfTheRefusedMove) {
  ScratchFolder f;
  write_file(f.file("run.inp"), kNoSteps);
  ASSERT_EQ(run_tavrin_within(f, "-b run.inp", kRunSeconds).exit_status, 0);
  const std::string log = read_file(f.file("TAVRIN.MLG"));
  TavrinRun run;
  std::string reason;
  {
    const test_support::Unwritable ro(f.path());
    if (!ro.ok()) GTEST_SKIP() << "no way to keep this user from writing a folder";
    reason = ro.reason();
    run = run_tavrin_within(f, "-b run.inp", kRunSeconds);
  }
  EXPECT_EQ(run.exit_status, 1) << hung(run);
  EXPECT_EQ(run.err, "Error: Error opening TAVRIN.MLG\nReason: " + reason + "\n");
  EXPECT_EQ(read_file(f.file("TAVRIN.MLG")), log);
}

TEST(MessageLogName, ImmutableLogGivesTheReasonOfTheRefusedMove) {
  ScratchFolder f;
  write_file(f.file("run.inp"), kNoSteps);
  write_file(f.file("TAVRIN.MLG"), "the previous log\n");
  const int fd = ::open(f.file("TAVRIN.MLG").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  int flags = 0;
  bool immutable = false;
  if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
    flags |= FS_IMMUTABLE_FL;
    immutable = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  if (!immutable) {
    ::close(fd);
    GTEST_SKIP() << "the immutable attribute cannot be set here";
  }
  const TavrinRun run = run_tavrin_within(f, "-b run.inp", kRunSeconds);
  flags &= ~FS_IMMUTABLE_FL;
  ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
  ::close(fd);
  EXPECT_EQ(run.exit_status, 1) << hung(run);
  EXPECT_EQ(run.err, "Error: Error opening TAVRIN.MLG\nReason: Operation not permitted\n");
  EXPECT_EQ(read_file(f.file("TAVRIN.MLG")), "the previous log\n");
}

// --- Standard streams -----------------------------------------------------

// tavrin -b EXAMPLE in F with the standard descriptors CLOSED (of 0, 1, 2)
// not open, the others on /dev/null; the exit status (124 when it had to be
// killed after the time limit).
int run_without_descriptors(const ScratchFolder& f, const std::string& example, const std::vector<int>& closed) {
  TavrinArgv argv("-b " + example);
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  for (int fd : {0, 1, 2}) {
    if (std::find(closed.begin(), closed.end(), fd) != closed.end())
      ::posix_spawn_file_actions_addclose(&actions, fd);
    else
      ::posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  }
  ::posix_spawn_file_actions_addchdir_np(&actions, f.path().c_str());
  pid_t pid = -1;
  const int spawned = ::posix_spawn(&pid, argv.argv[0], &actions, nullptr, argv.argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  bool killed = false;
  if (!await_end(pid, kRunSeconds, killed)) return -1;
  int status = 0;
  ::waitpid(pid, &status, 0);
  return killed ? 124 : WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Standard output closed (tavrin -b run.inp >&-), or all three standard
// streams: the lock file takes none of their numbers and stays empty
// (the bitumen analysis writes trace lines to standard output), and the
// run's files are those of a run with its console.
TEST(StandardStreamsClosed, LockFileStaysEmpty) {
  const std::string example = "tendon_pipe_bitumen_bending.inp";
  ScratchFolder plain;
  copy_examples(plain);
  ASSERT_EQ(run_tavrin_within(plain, "-b " + example, kRunSeconds).exit_status, 0);
  ASSERT_NE(read_file(plain.file(".stdout")), "");
  for (const std::vector<int>& closed : {std::vector<int>{1}, std::vector<int>{0, 1, 2}}) {
    SCOPED_TRACE(closed.size() == 1 ? "standard output closed" : "all three closed");
    ScratchFolder f;
    copy_examples(f);
    EXPECT_EQ(run_without_descriptors(f, example, closed), 0);
    EXPECT_EQ(read_file(f.file("tavrin.lock")), "");
    EXPECT_EQ(read_file(f.file(kStatus)), read_file(plain.file(kStatus)));
    EXPECT_EQ(mask_run_date(read_file(f.file("tavrin.log"))), mask_run_date(read_file(plain.file("tavrin.log"))));
  }
}

}  // namespace
