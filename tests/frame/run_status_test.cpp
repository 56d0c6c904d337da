// Tests of the status lines of the manager status file.
#include "frame/run_status.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/runtime.h"
#include "scratch_folder.h"

namespace {

TEST(RunMessage, PrefixByTheSignOfTheStatus) {
  struct Case {
    int istat;
    std::string text, line;
  };
  const Case cases[] = {
      {-1, "Read main input file", "ERROR       Read main input file"},
      {-2, "Read main input file", "ERROR       Read main input file"},
      {3, "Read main input file", "WARNING :   Read main input file"},
      {0, rt::fit("Extreme analysis ", 200), "NORMAL  :   Extreme analysis"},
      {0, "", "NORMAL  :   "},
  };
  ScratchFolder f;
  rt::OpenOptions replace;
  replace.status = rt::OpenStatus::Replace;
  ASSERT_EQ(rt::open(57, f.file("status.txt"), replace), 0);
  std::string expected;
  for (const Case& c : cases) {
    RUN_MESSAGE(c.istat, 57, c.text);
    expected += c.line + "\n";
  }
  RUN_MESSAGE(0, 0, "not written");
  RUN_MESSAGE(-1, -57, "not written");
  rt::close(57);
  EXPECT_EQ(read_file(f.file("status.txt")), expected);
}

}  // namespace
