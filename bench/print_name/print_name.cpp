// print_name.cpp - the reference program of the start-up benchmark
// (bench/start_up.cpp): a C++ program that only prints its own name, built
// and linked as tavrin is (same compiler, flags and standard library), so
// that what a tavrin run costs above it is tavrin's own start-up and work.
#include <iostream>

int main(int argc, char** argv) {
  std::cout << (argc > 0 ? argv[0] : "print_name") << '\n';
  return 0;
}
