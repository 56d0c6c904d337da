// Tests of what a run leaves behind when its files cannot be written or its
// folder is shared: tavrin run on the shipped examples in a scratch folder
// with output files on a device that takes no data, with a limit on the
// size of the files it writes, with old output files that may only be read,
// while a topic file it waits for holds it in the middle of the run (a
// lease the test holds on it), with a second run started in the same folder
// or naming the same FOLDER, in a folder it may not write, and with its
// scratch names taken by links to files of the folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "frame/captured_output.h"
#include "frame/file_size_limit.h"
#include "frame/scratch_folder.h"
#include "frame/tavrin_process.h"
#include "frame/unwritable_file.h"

namespace fs = std::filesystem;

namespace {

const std::string kStatus = "Tavrin_Manager_status.txt";
const std::string kExamples = std::string(TAVRIN_SOURCE_DIR) + "/examples/";

// A folder holding every file of the examples folder, as
// scripts/run_example.sh prepares one.
void copy_examples(const ScratchFolder& f) {
  for (const auto& e : fs::directory_iterator(kExamples)) fs::copy_file(e.path(), f.file(e.path().filename()));
}

bool is_example_file(const std::string& name) { return fs::exists(kExamples + name); }

// The status lines proper (not the lines of the fatigue runtime statistics).
std::vector<std::string> status_lines(const ScratchFolder& f) {
  std::vector<std::string> out;
  for (const std::string& l : test_support::split_lines(read_file(f.file(kStatus))))
    if (!l.empty() && l[0] != ' ') out.push_back(l);
  return out;
}

// True when LINES holds FIRST immediately followed by SECOND.
bool has_pair(const std::vector<std::string>& lines, const std::string& first, const std::string& second) {
  for (std::size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i] == first && lines[i + 1] == second) return true;
  return false;
}

// The files a run wrote into F (inputs, dot files of the test harness and
// the names in SKIP left out), with what changes from run to run masked:
// the run date, the header page's identification, the fatigue run and CPU
// times.
std::map<std::string, std::string> outputs(const ScratchFolder& f, const std::vector<std::string>& skip = {}) {
  static const std::regex times(R"((Total (run|CPU) time\.+: ) *\S+)");
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(f.path())) {
    const std::string name = e.path().filename().string();
    if (name[0] == '.' || is_example_file(name) || std::find(skip.begin(), skip.end(), name) != skip.end()) continue;
    if (!e.is_regular_file()) continue;
    files[name] = std::regex_replace(mask_header_page(mask_run_date(read_file(e.path().string()))), times, "$1<time>");
  }
  return files;
}

// --- Output that cannot be written ----------------------------------------

// One output file of a run is a link to a device that takes no data.  The
// step that wrote it fails with its error header and a line naming the file
// and the reason; a lost listing or status file also ends the run with exit
// status 1.  Never an abort.
TEST(TavrinOutputLost, FileOnADeviceThatTakesNoData) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  struct Case {
    std::string example, file;
    int exit_status;
    std::vector<std::string> status;  // the last status lines
    std::string header;               // the listing's lines naming the file
  };
  const std::string error_end = "ERROR       Tavrin program execution";
  const Case cases[] = {
      {"tendon_pipe_solver3.inp", "tavrin.plo", 0,
       {"NORMAL  :   Read cross-section data from file", "ERROR       Axis-symmetrical analysis", error_end},
       "     ** Error in routine TORVEX3 **"},
      {"tendon_pipe_solver3.inp", "Tavrin_Manager_result_interface.txt", 0,
       {"ERROR       Read main input file", error_end}, "     ** Error in program TAVRIN **"},
      {"tendon_pipe_fatigue.inp", "tendon_pipe_response_fatigue_life.lis", 0,
       {"NORMAL  :   Read fatigue analysis data from file", "ERROR       Helix fatigue analysis", error_end},
       "     ** Error in routine HELIX_FATIGUE **"},
      // A file of the second short-term condition, closed within the step.
      {"flexible_pipe_long_term.inp", "flexible_pipe_sea_state_2_fatigue_life.lis", 0,
       {"NORMAL  :   Read short-term fatigue conditions from file", "ERROR       Helix fatigue analysis", error_end},
       "     ** Error in routine FATIGUE_ANALYSIS **"},
      {"tendon_pipe_solver3.inp", "tavrin.log", 1, {"ERROR       Read main input file", error_end}, ""},
      {"tendon_pipe_solver3.inp", kStatus, 1, {}, "     ** Error in program TAVRIN **"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ScratchFolder f;
    copy_examples(f);
    fs::create_symlink("/dev/full", f.file(c.file));
    const TavrinRun run = run_tavrin(f, "-b " + c.example);
    EXPECT_EQ(run.exit_status, c.exit_status);
    EXPECT_NE(run.err.find("is incomplete: No space left on device"), std::string::npos) << run.err;
    if (!c.status.empty()) {
      const std::vector<std::string> status = status_lines(f);
      ASSERT_GE(status.size(), c.status.size());
      EXPECT_EQ(std::vector<std::string>(status.end() - static_cast<long>(c.status.size()), status.end()), c.status);
    }
    if (!c.header.empty()) {
      EXPECT_TRUE(has_pair(test_support::split_lines(read_file(f.file("tavrin.log"))), c.header,
                           "     Write error on file " + c.file + ": No space left on device"));
    }
  }
}

// Every file the process writes is cut at a size limit, so a write fails
// part-way through the first file that grows beyond it, as on a disk that
// fills up during the run.  Whatever file that is, the run ends with an
// ERROR line or a non-zero exit status; only a limit above every file of
// the run leaves it normal.
TEST(TavrinOutputLost, WriteThatFailsPartWayThroughAFile) {
  ScratchFolder ref;
  copy_examples(ref);
  ASSERT_EQ(run_tavrin(ref, "-b flexible_pipe_long_term.inp").exit_status, 0);
  std::uintmax_t largest = 0;
  for (const auto& [name, text] : outputs(ref)) largest = std::max<std::uintmax_t>(largest, text.size());
  ASSERT_GT(largest, 100000u);

  for (const std::uintmax_t limit : {4000u, 20000u, 60000u, 100000u, 2 * static_cast<unsigned>(largest)}) {
    SCOPED_TRACE(limit);
    ScratchFolder f;
    copy_examples(f);
    TavrinRun run;
    {
      const test_support::FileSizeLimit cut(limit);
      run = run_tavrin(f, "-b flexible_pipe_long_term.inp");
    }
    const std::vector<std::string> status = status_lines(f);
    const bool failed = run.exit_status != 0 || std::any_of(status.begin(), status.end(), [](const std::string& l) {
                          return l.rfind("ERROR", 0) == 0;
                        });
    EXPECT_TRUE(run.exit_status == 0 || run.exit_status == 1) << run.exit_status;  // no abort
    if (limit < largest) {
      EXPECT_TRUE(failed);
      EXPECT_NE(run.err.find("is incomplete: File too large"), std::string::npos) << run.err;
    } else {
      EXPECT_FALSE(failed) << run.err;
      EXPECT_EQ(outputs(f), outputs(ref));
    }
  }
}

// The two cases of the limit in detail, the limit set for the run alone
// with its signal at the default action, as `ulimit -f` sets it: the signal
// does not end the run; a plot file cut part-way fails its step, a listing
// cut part-way also gives exit status 1.
TEST(TavrinOutputLost, FileCutPartWayIsNamedInTheListing) {
  struct Case {
    std::string example, file;
    std::uintmax_t limit;
    int exit_status;
    std::string status, header;
  };
  const Case cases[] = {
      {"tendon_pipe_helix_bending.inp", "bending_stress.plo", 200000, 0,
       "ERROR       Helix element bending analysis", "     ** Error in routine HELIX_BENDING **"},
      {"tendon_pipe_fatigue.inp", "tavrin.log", 20000, 1, "ERROR       Helix fatigue analysis", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ScratchFolder f;
    copy_examples(f);
    const TavrinRun run = run_tavrin_with_file_limit(f, "-b " + c.example, c.limit);
    EXPECT_EQ(run.exit_status, c.exit_status);
    EXPECT_EQ(fs::file_size(f.file(c.file)), c.limit);
    const std::vector<std::string> status = status_lines(f);
    ASSERT_GE(status.size(), 2u);
    EXPECT_EQ(status[status.size() - 2], c.status);
    EXPECT_EQ(status.back(), "ERROR       Tavrin program execution");
    if (!c.header.empty()) {
      EXPECT_TRUE(has_pair(test_support::split_lines(read_file(f.file("tavrin.log"))), c.header,
                           "     Write error on file " + c.file + ": File too large"));
    }
  }
}

// --- A run that goes on while the test looks -------------------------------

// tavrin -b MAIN_INPUT started in F in the background, its standard output
// and error into dot files of F.
pid_t start_tavrin(const ScratchFolder& f, const std::string& main_input) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(f.path().c_str()) != 0) ::_exit(127);
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = ::open(".bg_stdout", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(".bg_stderr", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0) ::_exit(127);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::execl(TAVRIN_BINARY, TAVRIN_BINARY, "-b", main_input.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

int wait_exit_status(pid_t pid) {
  int st = 0;
  while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

// Set when the holder of a lease is asked to give it up.
volatile sig_atomic_t lease_wanted = 0;
void on_lease_break(int) { lease_wanted = 1; }

// A run of a fatigue example held by a lease of the test's on its SN-curve
// file: the run stops in the middle, at the open of the file in the
// SN-curve step, until the test gives the lease up (the system asks the
// holder with a signal, and the open waits for the holder, up to the
// system's lease break time, 45 s by default).
class RunHeldByALease : public ::testing::Test {
 protected:
  void SetUp() override {
    lease_wanted = 0;
    old_handler_ = std::signal(SIGIO, on_lease_break);
  }
  // Starts tavrin -b INPUT in WORK with the lease on the SN-curve file in
  // FILES and returns once the run waits for it; false (the test skipped
  // or failed) when it cannot.
  bool hold(const ScratchFolder& work, const std::string& input, const ScratchFolder& files) {
    lease_ = ::open(files.file(kCurves).c_str(), O_RDONLY);
    EXPECT_GE(lease_, 0);
    if (lease_ < 0) return false;
    if (::fcntl(lease_, F_SETLEASE, F_WRLCK) != 0) {
      const std::string why = std::strerror(errno);
      [&] { GTEST_SKIP() << "no lease: " << why; }();
      return false;
    }
    pid_ = start_tavrin(work, input);
    EXPECT_GT(pid_, 0);
    // The run opens the file after the steps before the SN-curve step
    // have ended.
    while (pid_ > 0 && lease_wanted == 0) {
      int st = 0;
      if (::waitpid(pid_, &st, WNOHANG) == pid_) {
        pid_ = -1;
        ADD_FAILURE() << "the run ended before it read the SN curves";
      }
      ::usleep(1000);
    }
    return pid_ > 0;
  }
  void TearDown() override {
    give_the_lease_up();
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      wait_exit_status(pid_);
    }
    std::signal(SIGIO, old_handler_);
  }
  void give_the_lease_up() {
    if (lease_ < 0) return;
    ::fcntl(lease_, F_SETLEASE, F_UNLCK);
    ::close(lease_);
    lease_ = -1;
  }
  // Gives the lease up; the run goes on to its end.
  int let_the_run_end() {
    give_the_lease_up();
    const int status = wait_exit_status(pid_);
    pid_ = -1;
    return status;
  }
  const std::string kCurves = "tendon_pipe_sn_curves.dat";
  const std::vector<std::string> kEndedSteps = {"NORMAL  :   Read main input file",
                                                "NORMAL  :   Read cross-section data from file",
                                                "NORMAL  :   Axis-symmetrical analysis"};
  ScratchFolder f_;
  pid_t pid_ = -1;
  int lease_ = -1;
  void (*old_handler_)(int) = SIG_DFL;
};

// The status line of each step is in the file as soon as the step ends: a
// manager reading it during the run sees the steps that ended, and so does
// one reading it after the run was killed.  The lock on the folder goes
// with the killed process.
TEST_F(RunHeldByALease, StatusLinesOfEndedStepsAreInTheFileDuringTheRunAndAfterAKill) {
  copy_examples(f_);
  if (!hold(f_, "tendon_pipe_fatigue.inp", f_)) return;
  EXPECT_EQ(status_lines(f_), kEndedSteps);
  ::kill(pid_, SIGKILL);
  EXPECT_EQ(wait_exit_status(pid_), -1);
  pid_ = -1;
  EXPECT_EQ(status_lines(f_), kEndedSteps);

  give_the_lease_up();
  const TavrinRun again = run_tavrin(f_, "-b tendon_pipe_fatigue.inp");
  EXPECT_EQ(again.exit_status, 0) << again.err;
  EXPECT_EQ(status_lines(f_).back(), "NORMAL  :   Helix fatigue analysis");
}

// A second run started in the folder of a run that goes on ends at once
// with exit status 1 and a line on standard error, and leaves every file of
// the first run as it was; the first run then ends normally with the files
// of a run that had the folder to itself.
TEST_F(RunHeldByALease, SecondRunInTheFolderEndsAtOnceAndTouchesNothing) {
  copy_examples(f_);
  if (!hold(f_, "tendon_pipe_fatigue.inp", f_)) return;
  const std::map<std::string, std::string> before = outputs(f_);
  const TavrinRun second = run_tavrin(f_, "-b tendon_pipe_solver3.inp");
  EXPECT_EQ(second.exit_status, 1);
  EXPECT_EQ(second.out, "");
  EXPECT_EQ(second.err,
            "Another run of tavrin is using this folder (tavrin.lock is locked); this run ends without writing any "
            "file.\n");
  EXPECT_EQ(outputs(f_), before);
  EXPECT_FALSE(fs::exists(f_.file("TAVRIN.MLG.bak")));

  EXPECT_EQ(let_the_run_end(), 0);
  ScratchFolder alone;
  copy_examples(alone);
  ASSERT_EQ(run_tavrin(alone, "-b tendon_pipe_fatigue.inp").exit_status, 0);
  EXPECT_EQ(outputs(f_), outputs(alone));
}

// A run whose main input names a FOLDER that its steps write to holds that
// folder as it holds its working folder.  A second run in another working
// folder that names the same FOLDER ends before its first step (the error
// in its listing, "Tavrin program execution" as the error in its status
// file), and a run started in the FOLDER itself ends at once; neither
// touches the first run's files there.  Once the first run has ended, the
// second one runs normally.
TEST_F(RunHeldByALease, SecondRunNamingTheSameFolderEndsBeforeItsFirstStep) {
  ScratchFolder shared, first, second;
  copy_examples(shared);
  const std::string input = "FOLDER\n" + shared.path() + "\n" + read_file(kExamples + "tendon_pipe_fatigue.inp");
  write_file(first.file("run.inp"), input);
  write_file(second.file("run.inp"), input);
  if (!hold(first, "run.inp", shared)) return;
  const std::map<std::string, std::string> before = outputs(shared);

  const TavrinRun other = run_tavrin(second, "-b run.inp");
  EXPECT_EQ(other.exit_status, 0) << other.err;
  EXPECT_EQ(status_lines(second),
            (std::vector<std::string>{"NORMAL  :   Read main input file", "ERROR       Tavrin program execution"}));
  EXPECT_TRUE(has_pair(test_support::split_lines(read_file(second.file("tavrin.log"))),
                       "     ** Error in program TAVRIN **",
                       "     Another run of tavrin is using the folder " + shared.path() + " (" +
                           shared.file("tavrin.lock") + " is locked); this run ends before its first step."));
  const TavrinRun inside = run_tavrin(shared, "-b tendon_pipe_fatigue.inp");
  EXPECT_EQ(inside.exit_status, 1);
  EXPECT_EQ(outputs(shared), before);

  EXPECT_EQ(let_the_run_end(), 0);
  EXPECT_EQ(status_lines(first).back(), "NORMAL  :   Helix fatigue analysis");
  EXPECT_EQ(run_tavrin(second, "-b run.inp").exit_status, 0);
  EXPECT_EQ(status_lines(second).back(), "NORMAL  :   Helix fatigue analysis");
}

// A symbolic link at the lock file's name is neither followed nor replaced:
// in the working folder the run ends at once with exit status 1, the line
// saying so on standard error and no file written (the file the link leads
// to untouched); in the FOLDER the run ends before its first step, as when
// another run holds the folder.
TEST(TavrinRun, LinkAtTheLockFileIsNotUsed) {
  ScratchFolder f;
  write_file(f.file("run.inp"), "CROSS SECTION DATA\nNONE\nEND\n");
  write_file(f.file("elsewhere.txt"), "kept\n");
  fs::create_symlink(f.file("elsewhere.txt"), f.file("tavrin.lock"));
  const TavrinRun run = run_tavrin(f, "-b run.inp");
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.err,
            "The lock file tavrin.lock is a symbolic link, which is not used as the lock file; this run ends without "
            "writing any file (remove the link to run here).\n");
  EXPECT_FALSE(fs::exists(f.file(kStatus)));
  EXPECT_FALSE(fs::exists(f.file("tavrin.log")));
  EXPECT_EQ(read_file(f.file("elsewhere.txt")), "kept\n");
  EXPECT_TRUE(fs::is_symlink(f.file("tavrin.lock")));

  ScratchFolder work, shared;
  copy_examples(shared);
  fs::create_symlink(shared.file("tendon_pipe.csd"), shared.file("tavrin.lock"));
  write_file(work.file("run.inp"), "FOLDER\n" + shared.path() + "\n" + read_file(kExamples + "tendon_pipe_fatigue.inp"));
  const TavrinRun other = run_tavrin(work, "-b run.inp");
  EXPECT_EQ(other.exit_status, 0) << other.err;
  EXPECT_EQ(status_lines(work),
            (std::vector<std::string>{"NORMAL  :   Read main input file", "ERROR       Tavrin program execution"}));
  EXPECT_TRUE(has_pair(test_support::split_lines(read_file(work.file("tavrin.log"))), "     ** Error in program TAVRIN **",
                       "     The lock file " + shared.file("tavrin.lock") +
                           " is a symbolic link, which is not used as the lock file; this run ends before its first "
                           "step."));
  EXPECT_EQ(read_file(shared.file("tendon_pipe.csd")), read_file(kExamples + "tendon_pipe.csd"));
}

// A console that goes away (standard output a pipe whose reader has ended,
// as in "tavrin -b run.inp | true") neither ends the run nor leaves its
// record short: the exit status, the status file and the listing are those
// of a run whose console stayed.
TEST(TavrinRun, ClosedConsoleDoesNotEndTheRun) {
  ScratchFolder piped, plain;
  copy_examples(piped);
  copy_examples(plain);
  const std::string example = "tendon_pipe_bitumen_bending.inp";
  ASSERT_EQ(run_tavrin(plain, "-b " + example).exit_status, 0);

  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::close(fds[0]);  // nobody reads what the run writes to its console
  TavrinArgv argv("-b " + example);
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  ::posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  ::posix_spawn_file_actions_addopen(&actions, 2, piped.file(".stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ::posix_spawn_file_actions_addchdir_np(&actions, piped.path().c_str());
  pid_t pid = -1;
  ASSERT_EQ(::posix_spawn(&pid, argv.argv[0], &actions, nullptr, argv.argv.data(), environ), 0);
  ::posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(read_file(piped.file(kStatus)), read_file(plain.file(kStatus)));
  EXPECT_EQ(mask_run_date(read_file(piped.file("tavrin.log"))), mask_run_date(read_file(plain.file("tavrin.log"))));
}

// --- Files that cannot be opened --------------------------------------------

// An output file of the start-up that cannot be opened for writing (its
// name taken by a folder) ends the run at once with exit status 1 and a
// line on standard error; an earlier run's status lines are not left
// looking like this run's.
TEST(TavrinRun, OutputFileThatCannotBeOpenedEndsWithStatusOne) {
  for (const std::string& name : {kStatus, std::string("Tavrin_Manager_result_interface.txt"),
                                  std::string("tavrin.log"), std::string("tavrin.plo")}) {
    SCOPED_TRACE(name);
    ScratchFolder f;
    write_file(f.file("run.inp"), "CROSS SECTION DATA\nNONE\nEND\n");
    if (name != kStatus) write_file(f.file(kStatus), "NORMAL  :   Read main input file\n");
    fs::create_directories(f.file(name + "/keep"));
    const TavrinRun run = run_tavrin(f, "-b run.inp");
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.err, "Failed to open file " + name + " for writing.\nReason: Is a directory\n");
    EXPECT_EQ(run.out, "");
    if (name != kStatus) {
      EXPECT_EQ(read_file(f.file(kStatus)), "");
    }
  }
}

// A working folder that may not be written (its mode, or for a user whom
// the mode does not stop, the immutable attribute), after a normal run:
// the next run ends with exit status 1 and a line on standard error, and
// the status file does not show the earlier run's lines as this run's.
// Without the lock file of the earlier run, the run cannot take its lock
// and ends before it touches any file, with the system's reason for the
// refusal of the folder.
TEST(TavrinRun, ReadOnlyFolderEndsWithStatusOne) {
  for (const bool lock_file : {true, false}) {
    SCOPED_TRACE(lock_file ? "with the lock file of the earlier run" : "without a lock file");
    ScratchFolder f;
    write_file(f.file("run.inp"), "CROSS SECTION DATA\nNONE\nEND\n");
    ASSERT_EQ(run_tavrin(f, "-b run.inp").exit_status, 0);
    ASSERT_EQ(read_file(f.file(kStatus)), "NORMAL  :   Read main input file\n");
    const std::string sub = f.file("ro");
    fs::create_directory(sub);
    for (const auto& e : fs::directory_iterator(f.path()))
      if (e.is_regular_file() && (lock_file || e.path().filename() != "tavrin.lock"))
        fs::copy_file(e.path(), sub / e.path().filename());
    std::string reason, err, status;
    int rc = 0;
    {
      const test_support::Unwritable ro(sub);
      if (!ro.ok()) GTEST_SKIP() << "no way to keep this user from writing a folder";
      reason = ro.reason();
      const std::string cmd = "cd '" + sub + "' && '" + std::string(TAVRIN_BINARY) +
                              "' -b run.inp > ../.ro_stdout 2> ../.ro_stderr < /dev/null";
      rc = std::system(cmd.c_str());
      err = read_file(f.file(".ro_stderr"));
      status = read_file(sub + "/" + kStatus);
    }
    EXPECT_EQ(WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, 1);
    if (lock_file) {
      EXPECT_NE(err, "");
      EXPECT_EQ(status.find("NORMAL"), std::string::npos) << status;
    } else {
      // The run ends before it has touched any file.
      EXPECT_EQ(err, "Failed to lock file tavrin.lock: " + reason + ".\n");
    }
  }
}

// An old output file of an analysis that cannot be replaced (it may only be
// read: its mode, or the immutable attribute) or whose name is taken by a
// folder: the step that writes it fails and the run ends as a failed run
// with exit status 0, never an abort.  A file that may only be read keeps
// its content and is named in the listing under the step's error header
// with the system's reason.
TEST(TavrinOutputLost, OldOutputFileThatCannotBeReplacedFailsItsStep) {
  struct Case {
    std::string example, file, step, routine;
  };
  const Case cases[] = {
      {"tendon_pipe_fatigue.inp", "tendon_pipe_response.sfd", "Helix fatigue analysis", "HELIX_FATIGUE"},
      {"tendon_pipe_fatigue.inp", "tendon_pipe_response_fatigue_life.lis", "Helix fatigue analysis",
       "HELIX_FATIGUE"},
      {"tendon_pipe_fatigue.inp", "tendon_pipe_response_stress.key", "Helix fatigue analysis", "HELIX_FATIGUE"},
      {"flexible_pipe_histogram.inp", "Cycle_Class2.sfd", "Helix fatigue analysis", "FATIGUE_ANALYSIS"},
      {"flexible_pipe_long_term.inp", "flexible_pipe_sea_state_3_fatigue_life.lis", "Helix fatigue analysis",
       "FATIGUE_ANALYSIS"},
  };
  for (const Case& c : cases) {
    for (const bool folder : {false, true}) {
      SCOPED_TRACE(c.file + (folder ? " (a folder)" : " (may only be read)"));
      ScratchFolder f;
      copy_examples(f);
      ASSERT_EQ(run_tavrin(f, "-b " + c.example).exit_status, 0);
      const std::string old = read_file(f.file(c.file));
      TavrinRun run;
      std::string reason = "Is a directory";
      if (folder) {
        fs::remove(f.file(c.file));
        fs::create_directory(f.file(c.file));
        run = run_tavrin(f, "-b " + c.example);
      } else {
        const test_support::Unwritable ro(f.file(c.file));
        if (!ro.ok()) GTEST_SKIP() << "no way to keep this user from writing a file";
        reason = ro.reason();
        run = run_tavrin(f, "-b " + c.example);
      }
      EXPECT_EQ(run.exit_status, 0) << run.err;
      const std::vector<std::string> status = status_lines(f);
      ASSERT_GE(status.size(), 2u);
      EXPECT_EQ(status[status.size() - 2], "ERROR       " + c.step);
      EXPECT_EQ(status.back(), "ERROR       Tavrin program execution");
      const std::string listing = read_file(f.file("tavrin.log"));
      if (!folder) {
        EXPECT_EQ(read_file(f.file(c.file)), old);
        EXPECT_TRUE(has_pair(test_support::split_lines(listing), "     ** Error in routine " + c.routine + " **",
                             "     Write error on file " + c.file + ": " + reason))
            << listing.substr(listing.size() > 2000 ? listing.size() - 2000 : 0);
      }
    }
  }
}

// --- Scratch names that are links -------------------------------------------

// Each scratch file name of an analysis is a link to a file of the folder:
// the analysis replaces the link by its own file and deletes that, so the
// linked file is unchanged, the name is gone, and every result is that of
// a run without the links.
TEST(TavrinScratchFiles, LinkAtAScratchNameIsNeitherWrittenNorDeletedThrough) {
  struct Case {
    std::string example;
    std::vector<std::string> scratch;
  };
  const Case cases[] = {
      {"tendon_pipe_helix_bending.inp", {"axisymmetrical_response.dat"}},
      {"tendon_pipe_fatigue.inp", {"axisymmetrical_response.dat"}},
      {"flexible_pipe_long_term.inp",
       {"axisymmetrical_response.dat", "fatigue_damage_contributions.dat", "fatigue_damage_uncertainty.dat"}},
      {"modal_damping.inp", {"temp_modes.dat"}},
      {"tendon_pipe_stress_tabulation.inp", {"element_capacity_curves.dat"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.example);
    ScratchFolder plain, linked;
    copy_examples(plain);
    copy_examples(linked);
    std::vector<std::string> own;
    for (const std::string& name : c.scratch) {
      own.push_back("users_" + name);
      write_file(linked.file(own.back()), "a file of the user's: " + name + "\n");
      fs::create_symlink(own.back(), linked.file(name));
    }
    ASSERT_EQ(run_tavrin(plain, "-b " + c.example).exit_status, 0);
    const TavrinRun run = run_tavrin(linked, "-b " + c.example);
    EXPECT_EQ(run.exit_status, 0);
    for (const std::string& name : c.scratch) {
      EXPECT_EQ(read_file(linked.file("users_" + name)), "a file of the user's: " + name + "\n");
      EXPECT_FALSE(fs::exists(fs::symlink_status(linked.file(name)))) << name;
    }
    EXPECT_EQ(outputs(linked, own), outputs(plain));
  }
}

}  // namespace
