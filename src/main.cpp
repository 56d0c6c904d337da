// main.cpp - the tavrin executable: hands the command line to the main
// program and returns its exit status.
#include "program/command_line.h"
#include "program/main_program.h"

int main(int argc, char** argv) {
  SET_COMMAND_ARGUMENTS(argc, argv);
  return TAVRIN();
}
