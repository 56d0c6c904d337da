// command_line.cpp - options, the interactive prompt, and the opening of the
// listing and the main input file.
#include "program/command_line.h"

#include <vector>

#include "frame/file_library.h"
#include "frame/program_header.h"
#include "runtime/runtime.h"

namespace {

std::vector<std::string> arguments;

// The prompt stays on the line of the answer.
void write_prompt(int iscr, std::string_view text) { rt::write_no_advance(iscr, "(A)", text); }

}  // namespace

void SET_COMMAND_ARGUMENTS(int argc, const char* const* argv) {
  arguments.clear();
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
}

int COMMAND_ARGUMENT_COUNT() { return static_cast<int>(arguments.size()); }

void GET_COMMAND_ARGUMENT(int I, std::string& VALUE) {
  const std::size_t size = VALUE.size();
  VALUE.clear();
  if (I >= 1 && I <= COMMAND_ARGUMENT_COUNT()) VALUE = arguments[static_cast<std::size_t>(I - 1)];
  if (VALUE.size() < size) VALUE.resize(size, ' ');
}

void COMMAND_LINE(std::string_view PROGRAM_NAME, int ILIST, int ISCR, int IINP, int IKEY, int& ECHO,
                  std::string_view RUN_DATE, std::string_view RUN_TIME) {
  ECHO = 1;
  const std::string program(rt::trim(PROGRAM_NAME));
  const std::string default_name = program + ".inp";
  const std::string listing_name = program + ".log";
  std::string input_name = default_name;

  rt::OpenOptions replace;
  replace.status = rt::OpenStatus::Replace;
  if (rt::open(ILIST, listing_name, replace) != 0) {
    // Like the message log and the manager files: a line on standard error
    // and exit status 1.
    rt::write(rt::STDERR_UNIT, "(A)", "Failed to open file " + listing_name + " for writing.");
    rt::write(rt::STDERR_UNIT, "(A)", "Reason: " + rt::open_failure_reason());
    STOP_RUN(1);
  }
  PROGRAM_HEADER(ILIST, RUN_DATE, RUN_TIME);

  // An input file name is taken whole, as long as the system allows it.
  const int nargs = COMMAND_ARGUMENT_COUNT();
  std::string arg(40, ' ');
  for (int i = 1; i <= nargs; ++i) {
    GET_COMMAND_ARGUMENT(i, arg);
    const std::string_view option = std::string_view(arg).substr(0, 2);
    if (option == "-b" || option == "-B") {
      ECHO = 0;
      if (i == nargs) break;
      GET_COMMAND_ARGUMENT(i + 1, arg);
      if (arg[0] == '-') continue;  // the next option
      input_name = arg;
      ++i;
    } else if (option == "-h" || option == "-H") {
      PROGRAM_HEADER(ILIST, RUN_DATE, RUN_TIME);
      PRINT_OPTIONS(ISCR);
      STOP_RUN(0);
    } else if (option == "-v" || option == "-V") {
      REVISION_HISTORY(ILIST);
      PROGRAM_HEADER(ISCR, RUN_DATE, RUN_TIME);
      REVISION_HISTORY(ISCR);
      STOP_RUN(0);
    } else if (option == "-d" || option == "-D") {
      PROGRAM_HEADER(ILIST, RUN_DATE, RUN_TIME);
      INPUT_FILE_HELP(ISCR);
      STOP_RUN(0);
    } else {
      // A usage error: exit status 2, as for other command-line tools, so
      // that a script that calls the program sees the run did not happen.
      rt::write(ISCR, "(A)", "** ERROR : Invalid command line argument **");
      PRINT_OPTIONS(ISCR);
      STOP_RUN(2);
    }
  }

  if (ECHO == 1) {
    PROGRAM_HEADER(ISCR, RUN_DATE, RUN_TIME);
    write_prompt(ISCR, "  Give name of input file (default: " + std::string(rt::trim(default_name)) + ") : ");
    std::string answer;
    // An answer that never comes (end of input) takes the default name.
    if (rt::read_line(IKEY, answer) == 0 && !rt::is_blank(answer)) input_name = answer;
  }

  rt::OpenOptions old;
  old.status = rt::OpenStatus::Old;
  old.action = rt::Action::Read;
  const std::string name(rt::trim(input_name));
  if (rt::open(IINP, name, old) != 0) {
    // A main input that is no regular file (a FIFO, a device, a folder)
    // is refused with the reason.
    std::vector<std::string> lines{"Failed to open file " + name + " for reading."};
    for (const rt::RefusedInput& r : rt::take_refused_inputs())
      lines.push_back("Open error on file " + r.file + ": " + r.reason);
    for (const std::string& line : lines) {
      rt::write(ILIST, "(A)", line);
      if (ECHO == 1) rt::write(ISCR, "(A)", line);
    }
    STOP_RUN(0);
  }
}
