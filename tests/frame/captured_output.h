// captured_output.h - the lines a routine writes to a listing unit or to
// standard output, for the tests of messages and listings.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "frame/scratch_folder.h"
#include "runtime/runtime.h"

namespace test_support {

inline std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// Runs body(unit) with a listing unit connected to a scratch file and
// returns the lines written to it.
template <class Body>
std::vector<std::string> unit_lines(Body&& body) {
  constexpr int kUnit = 77;
  ScratchFolder dir;
  const std::string name = dir.file("listing.txt");
  rt::OpenOptions options;
  options.status = rt::OpenStatus::Replace;
  EXPECT_EQ(rt::open(kUnit, name, options), 0);
  body(kUnit);
  rt::close(kUnit);
  return split_lines(read_file(name));
}

// Runs body() and returns the lines it wrote to standard output.
template <class Body>
std::vector<std::string> stdout_lines(Body&& body) {
  rt::flush(rt::STDOUT_UNIT);
  testing::internal::CaptureStdout();
  body();
  rt::flush(rt::STDOUT_UNIT);
  return split_lines(testing::internal::GetCapturedStdout());
}

}  // namespace test_support
