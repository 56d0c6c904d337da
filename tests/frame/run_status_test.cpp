// Tests of the status lines of the manager status file.
#include "frame/run_status.h"

#include <gtest/gtest.h>

#include <limits>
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

// A step that wrote a number it could not write as one fails, with the
// report naming the first file and the count; a failed step keeps its
// status and gets no report; the count starts again after each step.
TEST(CheckStepOutput, FailsAStepThatWroteNoNumber) {
  struct Case {
    const char* what;
    int istat;
    int fields_of_no_number;  // NaN written to the plot file
    int result;
    bool report;
  };
  const Case cases[] = {
      {"numbers only", 0, 0, 0, false},
      {"a warning with numbers only", 2, 0, 2, false},
      {"one NaN", 0, 1, -1, true},
      {"a warning and three NaN", 4, 3, -1, true},
      {"a failed step", -1, 2, -1, false},
  };
  ScratchFolder f;
  rt::OpenOptions replace;
  replace.status = rt::OpenStatus::Replace;
  ASSERT_EQ(rt::open(47, f.file("plot.plo"), replace), 0);
  rt::take_unwritable_numbers();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rt::write(47, "(E12.4)", 1.0);
    for (int k = 0; k < c.fields_of_no_number; ++k) rt::write(47, "(E12.4)", std::numeric_limits<double>::quiet_NaN());
    ASSERT_EQ(rt::open(16, f.file("listing.log"), replace), 0);
    EXPECT_EQ(CHECK_STEP_OUTPUT(c.istat, 16), c.result);
    rt::close(16);
    const std::string expected =
        c.report ? "\n     ** Error in routine CHECK_STEP_OUTPUT **\n"
                   "     Result that is no finite number or does not fit its field\n"
                   "     File name.....: " + f.file("plot.plo") + "\n     Numbers.......: " +
                       rt::format("(I10)", c.fields_of_no_number) + "\n"
                 : "";
    EXPECT_EQ(read_file(f.file("listing.log")), expected);
  }
  rt::close(47);
}

}  // namespace
