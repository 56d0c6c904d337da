// main.cpp - the tavrin executable: hands the command line to the main program.
#include <cstdio>

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  std::puts(" tavrin: the main program is not built yet");
  return 0;
}
