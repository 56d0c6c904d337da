// command_line.cpp - options, the interactive prompt, and the opening of the
// listing and the main input file.
#include "program/command_line.h"

#include <vector>

#include "frame/file_library.h"
#include "frame/program_header.h"
#include "frame/run_control.h"
#include "frame/run_status.h"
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

namespace {

// What the arguments ask for.
struct Arguments {
  int echo = 1;            // 0: batch run (-b)
  std::string input_name;  // the name after -b; empty for the default
  char text = 0;           // 'h', 'v', 'd': the option that only shows a text; 'x' an invalid argument
};

// The arguments one by one; only their first two characters name an
// option.  An option that shows a text, or an invalid argument, ends the
// reading: later arguments are not looked at.
Arguments read_arguments() {
  Arguments a;
  const int nargs = COMMAND_ARGUMENT_COUNT();
  std::string arg(40, ' ');
  for (int i = 1; i <= nargs && a.text == 0; ++i) {
    GET_COMMAND_ARGUMENT(i, arg);
    const std::string_view option = std::string_view(arg).substr(0, 2);
    if (option == "-b" || option == "-B") {
      a.echo = 0;
      if (i == nargs) break;
      GET_COMMAND_ARGUMENT(i + 1, arg);
      if (arg[0] == '-') continue;  // the next option
      // An input file name is taken whole, as long as the system allows it.
      a.input_name = arg;
      ++i;
    } else if (option == "-h" || option == "-H") {
      a.text = 'h';
    } else if (option == "-v" || option == "-V") {
      a.text = 'v';
    } else if (option == "-d" || option == "-D") {
      a.text = 'd';
    } else {
      a.text = 'x';
    }
  }
  return a;
}

// The text that option TEXT asks for, on the console ISCR; the exit status
// of the run.
int show_text(char text, int iscr, std::string_view run_date, std::string_view run_time) {
  switch (text) {
    case 'h':
      PRINT_OPTIONS(iscr);
      return 0;
    case 'v':
      PROGRAM_HEADER(iscr, run_date, run_time);
      REVISION_HISTORY(iscr);
      return 0;
    case 'd':
      INPUT_FILE_HELP(iscr);
      return 0;
    default:
      // A usage error: exit status 2, as for other command-line tools, so
      // that a script that calls the program sees the run did not happen.
      rt::write(iscr, "(A)", "** ERROR : Invalid command line argument **");
      PRINT_OPTIONS(iscr);
      return 2;
  }
}

}  // namespace

bool COMMAND_LINE_TEXT(int ISCR, std::string_view RUN_DATE, std::string_view RUN_TIME, int& EXIT_STATUS) {
  const Arguments a = read_arguments();
  if (a.text == 0) return false;
  EXIT_STATUS = show_text(a.text, ISCR, RUN_DATE, RUN_TIME);
  return true;
}

void INPUT_FILE_CHOICE(std::string_view PROGRAM_NAME, int ISCR, int IKEY, int& ECHO, std::string_view RUN_DATE,
                       std::string_view RUN_TIME, std::string& NAME) {
  const Arguments a = read_arguments();
  // A text asked for is all the run does: no file is touched.
  if (a.text != 0) STOP_RUN(show_text(a.text, ISCR, RUN_DATE, RUN_TIME));
  ECHO = a.echo;
  const std::string default_name = std::string(rt::trim(PROGRAM_NAME)) + ".inp";
  std::string input_name = a.input_name.empty() ? default_name : a.input_name;
  if (ECHO == 1) {
    PROGRAM_HEADER(ISCR, RUN_DATE, RUN_TIME);
    write_prompt(ISCR, "  Give name of input file (default: " + default_name + ") : ");
    std::string answer;
    // An answer that never comes (end of input) takes the default name.
    if (rt::read_line(IKEY, answer) == 0 && !rt::is_blank(answer)) input_name = answer;
  }
  NAME = std::string(rt::trim(input_name));
}

void COMMAND_LINE(std::string_view PROGRAM_NAME, int ILIST, int ISCR, int IINP, std::string_view NAME, int ECHO,
                  std::string_view RUN_DATE, std::string_view RUN_TIME) {
  const std::string listing_name = std::string(rt::trim(PROGRAM_NAME)) + ".log";
  rt::OpenOptions replace;
  replace.status = rt::OpenStatus::Replace;
  replace.ascii_text = rt::AsciiText::Visible;  // input texts echoed in their visible ASCII form
  if (rt::open(ILIST, listing_name, replace) != 0) {
    // Like the message log and the manager files: a line on standard error
    // and exit status 1.
    rt::write(rt::STDERR_UNIT, "(A)", "Failed to open file " + listing_name + " for writing.");
    rt::write(rt::STDERR_UNIT, "(A)", "Reason: " + rt::open_failure_reason());
    STOP_RUN(1);
  }
  PROGRAM_HEADER(ILIST, RUN_DATE, RUN_TIME);

  rt::OpenOptions old;
  old.status = rt::OpenStatus::Old;
  old.action = rt::Action::Read;
  const std::string name(rt::trim(NAME));
  if (rt::open(IINP, name, old) != 0) {
    // The name and the system's reason ("No such file or directory", "not
    // a regular file but a FIFO"); the status file says that the main
    // input was not read, so that a manager does not take the empty file
    // for a run still going.
    const std::string lines[] = {"Failed to open file " + name + " for reading.",
                                 "Open error on file " + name + ": " + rt::open_failure_reason()};
    rt::take_refused_files();
    for (const std::string& line : lines) {
      rt::write(ILIST, "(A)", line);
      if (ECHO == 1) rt::write(ISCR, "(A)", line);
    }
    RUN_MESSAGE(-1, RUN_CONTROL.STATUS_UNIT, "Read main input file");
    STOP_RUN(0);
  }
}
