// main.cpp - the tavrin executable: hands the command line to the main
// program and returns its exit status.
#include "frame/command_line.h"
#include "frame/main_program.h"

int main(int argc, char** argv) {
  SET_COMMAND_ARGUMENTS(argc, argv);
  return TAVRIN();
}
