// tavrin_process.h - runs the built tavrin executable in a scratch folder
// (command-line arguments, an optional standard input, a time limit or a
// limit on the size of the files it writes),
// collects its exit status, standard output and standard error, and masks
// the lines of a listing or message log that change from run to run (run
// date and time, access time, user, computer, operating system,
// installation).
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "frame/golden_files.h"
#include "scratch_folder.h"

#ifndef TAVRIN_BINARY
#error "TAVRIN_BINARY must name the built tavrin executable"
#endif

struct TavrinRun {
  int exit_status = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs `tavrin ARGS` in FOLDER.  STDIN_TEXT is its standard input (none: an
// empty input).
inline TavrinRun run_tavrin(const ScratchFolder& folder, const std::string& args, const std::string& stdin_text = "") {
  write_file(folder.file(".stdin"), stdin_text);
  const std::string cmd = "cd '" + folder.path() + "' && '" + std::string(TAVRIN_BINARY) + "' " + args +
                          " < .stdin > .stdout 2> .stderr";
  const int rc = std::system(cmd.c_str());
  TavrinRun run;
  run.exit_status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  run.out = read_file(folder.file(".stdout"));
  run.err = read_file(folder.file(".stderr"));
  return run;
}

// The argument vector of `tavrin ARGS` (words separated by blanks) for
// execv or posix_spawn; it points into its own words, so it is built in
// place and never copied.
struct TavrinArgv {
  explicit TavrinArgv(const std::string& args) : words{TAVRIN_BINARY} {
    std::istringstream in(args);
    for (std::string w; in >> w;) words.push_back(w);
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
  }
  TavrinArgv(const TavrinArgv&) = delete;
  TavrinArgv& operator=(const TavrinArgv&) = delete;
  std::vector<std::string> words;
  std::vector<char*> argv;
};

// Starts `tavrin` with ARGV in FOLDER, with the standard input INPUT (an
// empty one by default) and its standard output and error in FOLDER's
// ".stdout" and ".stderr", without a shell (a run costs one process).  The
// process id, or -1.
inline pid_t start_tavrin(const ScratchFolder& folder, TavrinArgv& argv, const std::string& input = "/dev/null") {
  const std::string out = folder.file(".stdout"), err = folder.file(".stderr");
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  ::posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ::posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ::posix_spawn_file_actions_addchdir_np(&actions, folder.path().c_str());
  pid_t pid = -1;
  const int spawned = ::posix_spawn(&pid, argv.argv[0], &actions, nullptr, argv.argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? pid : -1;
}

// Waits until the process PID has ended, killing it when it is still going
// after SECONDS; the ended process is left to be reaped (its counts can
// still be read).  KILLED tells whether it had to be killed; false when
// the process cannot be waited for.
inline bool await_end(pid_t pid, int seconds, bool& killed) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  auto pause = std::chrono::microseconds(100);
  killed = false;
  for (;;) {
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return false;
    if (info.si_pid == pid) return true;
    if (!killed && std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      killed = true;
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::microseconds(5000));
  }
}

// The outcome of an ended process: its exit status (124 when it was
// killed, as timeout(1) reports a run it ended; 128 + the signal for one
// ended by a signal) and its outputs.
inline TavrinRun ended_run(const ScratchFolder& folder, int status, bool killed) {
  TavrinRun run;
  run.exit_status = killed ? 124 : WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = read_file(folder.file(".stdout"));
  run.err = read_file(folder.file(".stderr"));
  return run;
}

// Runs `tavrin ARGS` (words separated by blanks) in FOLDER as run_tavrin
// does, with the standard input STDIN_TEXT (none: an empty input), but
// started without a shell and killed when it is still going after SECONDS
// (exit status 124).
inline TavrinRun run_tavrin_within(const ScratchFolder& folder, const std::string& args, int seconds,
                                   const std::string& stdin_text = "") {
  TavrinArgv argv(args);
  if (!stdin_text.empty()) write_file(folder.file(".stdin"), stdin_text);
  const pid_t pid = start_tavrin(folder, argv, stdin_text.empty() ? "/dev/null" : folder.file(".stdin"));
  bool killed = false;
  if (pid < 0 || !await_end(pid, seconds, killed)) return {};
  int status = 0;
  ::waitpid(pid, &status, 0);
  return ended_run(folder, status, killed);
}

// What a run took from the system: the bytes it read (read calls of every
// kind, the kernel's count) and its peak resident memory.
struct RunCost {
  long long bytes_read = -1;  // -1 when the system does not count them
  long long peak_kib = -1;
};

// Runs `tavrin ARGS` as run_tavrin_within does and measures it: COST gets
// the bytes the process read and its peak memory, taken from the ended
// process before it is reaped.
inline TavrinRun run_tavrin_measured(const ScratchFolder& folder, const std::string& args, int seconds,
                                     RunCost& cost) {
  TavrinArgv argv(args);
  const pid_t pid = start_tavrin(folder, argv);
  bool killed = false;
  if (pid < 0 || !await_end(pid, seconds, killed)) return {};
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  for (std::string key; io >> key;) {
    long long value = 0;
    if (!(io >> value)) break;
    if (key == "rchar:") cost.bytes_read = value;
  }
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  cost.peak_kib = usage.ru_maxrss;
  return ended_run(folder, status, killed);
}

// Runs `tavrin ARGS` (words separated by blanks) in FOLDER with an empty
// standard input and a limit of BYTES on the size of every file it writes
// (RLIMIT_FSIZE), set in the child process only, with the signal of the
// limit at its default action (which ends a process that does not ignore
// it): as `ulimit -f` in a shell before the program starts.  One ended by
// a signal reports 128 + the signal.
inline TavrinRun run_tavrin_with_file_limit(const ScratchFolder& folder, const std::string& args, rlim_t bytes) {
  TavrinArgv argv(args);
  const std::string out = folder.file(".stdout"), err = folder.file(".stderr");
  TavrinRun run;
  const pid_t pid = ::fork();
  if (pid < 0) return run;
  if (pid == 0) {
    const int i = ::open("/dev/null", O_RDONLY);
    const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (i < 0 || o < 0 || e < 0 || ::chdir(folder.path().c_str()) != 0) ::_exit(127);
    ::dup2(i, 0);
    ::dup2(o, 1);
    ::dup2(e, 2);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, SIG_DFL);
    ::execv(argv.argv[0], argv.argv.data());
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return ended_run(folder, status, false);
}

inline test_support::GoldenText golden(const std::string& name) { return test_support::golden_file("frame", name); }

// The banner's run date and time.
inline std::string mask_run_date(const std::string& text) {
  static const std::regex run_date(R"(Run date and time    : \d{4}\.\d\d\.\d\d \d\d:\d\d:\d\d)");
  return std::regex_replace(text, run_date, "Run date and time    : YYYY.MM.DD HH:MM:SS");
}

// The identification values of the header page that depend on the machine
// and the moment: each masked up to the end of its field.
inline std::string mask_header_page(const std::string& text) {
  static const std::regex access(R"(Access time  : \d\d-[A-Z]{3}-\d{4} \d\d:\d\d:\d\d)");
  static const std::regex user(R"(User id      : [^\n]*)");
  static const std::regex computer(R"(Computer         : [^\n]*)");
  static const std::regex system(R"(Operating system : [^\n]*)");
  static const std::regex install(R"(Installation     : [^\n]*)");
  std::string t = std::regex_replace(text, access, "Access time  : DD-MON-YYYY HH:MM:SS");
  t = std::regex_replace(t, user, "User id      : <user>");
  t = std::regex_replace(t, computer, "Computer         : <processor>");
  t = std::regex_replace(t, system, "Operating system : <system>");
  return std::regex_replace(t, install, "Installation     : <installation>");
}
