// bench_support.h - what the benchmark programs that run tavrin share:
// whole files read and written, and a program run in a folder of its own
// with its standard streams on /dev/null, measured by wait4.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The whole text of FILE (empty when it cannot be read).
inline std::string read_text(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline bool write_text(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file);
  out << text;
  return static_cast<bool>(out);
}

// How a program run by run_in_folder ended.
struct ChildRun {
  bool ended = false;  // it ran and ended by itself
  int exit_status = -1;
  double cpu_seconds = 0.0;  // user + system
  long peak_kib = 0;         // peak resident memory
};

// Runs ARGS (the program, looked for on the PATH when it names no folder,
// and its arguments) in FOLDER with its standard streams on /dev/null.
inline ChildRun run_in_folder(const std::filesystem::path& folder, std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  ChildRun run;
  const pid_t pid = ::fork();
  if (pid < 0) return run;
  if (pid == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    if (null < 0 || ::chdir(folder.c_str()) != 0) ::_exit(127);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  struct rusage use {};
  if (::wait4(pid, &status, 0, &use) != pid) return run;
  run.ended = WIFEXITED(status);
  run.exit_status = run.ended ? WEXITSTATUS(status) : -1;
  run.cpu_seconds = static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
                    1e-6 * static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec);
  run.peak_kib = use.ru_maxrss;
  return run;
}
