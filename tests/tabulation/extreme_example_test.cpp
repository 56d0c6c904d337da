// Tests of the shipped extreme analysis example: its global response files
// are those of the test-support generator, and the example runs end to end
// (input, capacity curve, both sea states, utilisation files and the
// extreme loading plot).
//
// The response files examples/sea_state_01.key/.ts and sea_state_02.key/.ts
// are written by the disabled test below:
//   test_tabulation --gtest_also_run_disabled_tests
//                   --gtest_filter=ExtremeExample.DISABLED_WriteExampleResponseFiles
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "extreme_analysis_test_support.h"
#include "frame/captured_output.h"
#include "frame/record_files.h"
#include "frame/tavrin_process.h"

namespace {

namespace fs = std::filesystem;
using test_support::split_lines;

std::string example(const std::string& name) { return std::string(TAVRIN_SOURCE_DIR) + "/examples/" + name; }

TEST(ExtremeExample, DISABLED_WriteExampleResponseFiles) {
  for (int state : {1, 2}) xtest::write_response(example(xtest::riser_sea_state_name(state)), xtest::riser_sea_state(state));
}

// The committed files hold the generator's identifiers, times and values
// (values compared to a single-precision rounding, so that another
// mathematical library does not break the comparison).
TEST(ExtremeExample, ResponseFilesAreThoseOfTheGenerator) {
  for (int state : {1, 2}) {
    SCOPED_TRACE(state);
    const xtest::Response r = xtest::riser_sea_state(state);
    const std::string base = example(xtest::riser_sea_state_name(state));
    EXPECT_EQ(read_file(base + ".key"),
              "time\nCurvature_Y_top\nCurvature_Z_top\nTension_top\nCurvature_Y_sag\nCurvature_Z_sag\nTension_sag\nEND\n");
    const int n = r.n();
    ASSERT_EQ(xtest::header_words(base + ".ts"), (std::vector<std::int32_t>{n, 8}));
    for (int k = 0; k <= 6; ++k) {
      const std::vector<float> rec = xtest::float_record(base + ".ts", n, k + 2);
      ASSERT_EQ(static_cast<int>(rec.size()), n);
      for (int i = 0; i < n; ++i) {
        const float want = k == 0 ? r.t[static_cast<std::size_t>(i)]
                                  : r.x[static_cast<std::size_t>((k - 1) * n + i)];
        ASSERT_NEAR(rec[static_cast<std::size_t>(i)], want, 2e-6 * std::fabs(want) + 1e-9) << "record " << k + 2;
      }
    }
  }
}

TEST(ExtremeExample, RunsEndToEnd) {
  ScratchFolder f;
  for (const char* name : {"extreme_analysis.inp", "riser_extreme_input.dat", "riser_capacity_curve.dat",
                           "sea_state_01.key", "sea_state_01.ts", "sea_state_02.key", "sea_state_02.ts"})
    fs::copy_file(example(name), f.file(name));
  const TavrinRun run = run_tavrin(f, "-b extreme_analysis.inp");
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(read_file(f.file("Tavrin_Manager_status.txt")),
            "NORMAL  :   Read main input file\nNORMAL  :   Read extreme analysis data from file\n"
            "NORMAL  :   Extreme analysis\n");

  // Both conditions' utilisation files: the window 100 .. 1200 s of the
  // 1201 samples, two load cases.
  for (const char* name : {"util_sea_state_01", "util_sea_state_02"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(read_file(f.file(std::string(name) + ".key")), " time\nextreme_load_case_1\nextreme_load_case_2\nEND\n");
    EXPECT_EQ(xtest::header_words(f.file(std::string(name) + ".ts")), (std::vector<std::int32_t>{1101, 3}));
    EXPECT_EQ(xtest::float_record(f.file(std::string(name) + ".ts"), 1101, 2).front(), 100.0f);
  }
  // Both load cases are plotted (OUTPUT OF EXTREME LOAD CASES 2), each with
  // the three capacity curves and the two envelopes.
  const std::vector<std::string> plot = split_lines(read_file(f.file("extreme_loading.plo")));
  int titles = 0;
  for (const std::string& l : plot) {
    if (l.rfind("extreme loading/capacity curve, load case no ", 0) == 0) ++titles;
  }
  EXPECT_EQ(titles, 2);
  ASSERT_GE(plot.size(), 2u);
  EXPECT_EQ(plot[0], "extreme loading/capacity curve, load case no    2");  // the larger utilisation first
  EXPECT_EQ(plot[1], "           5           5           9");

  // The summary reaches the listing and the result-interface file.
  const std::string listing = read_file(f.file("tavrin.log"));
  const std::string ri = read_file(f.file("Tavrin_Manager_result_interface.txt"));
  for (const std::string* text : {&listing, &ri}) {
    EXPECT_NE(text->find("     ------- Extreme analysis result summary ---------------\n"), std::string::npos);
    EXPECT_NE(text->find("     Maximum statisitcal utilisation,- all conditions\n"), std::string::npos);
    // The values the example's header quotes.
    for (const char* row : {"        1        0.7102E+00\n", "        2        0.7712E+00\n",
                            "        1        0.7582E+00    \n", "        2        0.8532E+00    \n"})
      EXPECT_NE(text->find(row), std::string::npos) << row;
  }
  EXPECT_EQ(listing.find("Weibul fit"), std::string::npos) << "every estimate of the example is made";
}

}  // namespace
