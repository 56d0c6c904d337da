// tavrin_process.h - runs the built tavrin executable in a scratch folder
// (command-line arguments, an optional standard input), collects its exit
// status, standard output and standard error, and masks the lines of a
// listing or message log that change from run to run (run date and time,
// access time, user, computer, operating system, installation).
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <regex>
#include <string>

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

inline std::string golden(const std::string& name) {
  return read_file(std::string(TAVRIN_SOURCE_DIR) + "/tests/frame/golden/" + name);
}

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
