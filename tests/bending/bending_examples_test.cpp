// bending_examples_test.cpp - whole runs of the bending examples: every
// text the run writes (listing, plot files, manager files, analysis files,
// standard output) holds finite numbers only, no "NaN", "Infinity" or "Inf".
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "crosssection/axsy_test_support.h"
#include "frame/scratch_folder.h"
#include "frame/tavrin_process.h"

namespace {

namespace fs = std::filesystem;

// A number that is not finite as a runtime or a C library would print it,
// standing alone between blanks, commas or brackets.
const std::regex kNotFinite(R"((^|[\s,=:(])[+-]?(nan|inf|infinity)(?=$|[\s,)]))", std::regex::icase);

TEST(BendingExamples, EveryNumberWrittenIsFinite) {
  const fs::path ex = fs::path(TAVRIN_SOURCE_DIR) / "examples";
  for (const char* input : {"composite_pipe_bending_solver2.inp", "tendon_pipe_bending_solver2.inp",
                            "tendon_pipe_bitumen_bending.inp", "tendon_pipe_helix_bending.inp",
                            "tendon_pipe_helix_ts_bending.inp", "modal_damping.inp"}) {
    SCOPED_TRACE(input);
    ScratchFolder dir;
    // The topic files sit beside the examples and are copied along.
    std::set<std::string> given;
    for (const fs::directory_entry& e : fs::directory_iterator(ex)) {
      const std::string name = e.path().filename().string();
      if (e.path().extension() == ".inp" && name != input) continue;
      fs::copy_file(e.path(), dir.file(name));
      given.insert(name);
    }
    const TavrinRun run = run_tavrin(dir, std::string("-b ") + input);
    ASSERT_EQ(run.exit_status, 0);
    const std::vector<std::string> status =
        test_support::split_lines(read_file(dir.file("Tavrin_Manager_status.txt")));
    ASSERT_FALSE(status.empty());
    EXPECT_EQ(status.back().rfind("NORMAL  :", 0), 0u) << status.back();

    int written = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(dir.path())) {
      const std::string name = e.path().filename().string();
      if (given.count(name) != 0) continue;
      ++written;
      const std::string text = read_file(e.path().string());
      ASSERT_EQ(text.find('\0'), std::string::npos) << name << " is not a text";
      std::smatch m;
      EXPECT_FALSE(std::regex_search(text, m, kNotFinite)) << name << ": \"" << m.str() << "\"";
    }
    EXPECT_GE(written, 5);
    for (const std::string* out : {&run.out, &run.err}) {
      std::smatch m;
      EXPECT_FALSE(std::regex_search(*out, m, kNotFinite)) << "console: \"" << m.str() << "\"";
    }
  }
}

// The pattern itself: the texts a non-finite number prints as, and words
// that merely begin with the same letters.
TEST(BendingExamples, NotFinitePatternFindsOnlyNumbers) {
  for (const char* bad : {" NaN", "  Infinity  0.1", " -Infinity", "0.1, inf", " +Inf\n", "(nan)", "x=-nan"})
    EXPECT_TRUE(std::regex_search(std::string(bad), kNotFinite)) << bad;
  for (const char* good : {" Information", " infinite", " nano", " Inflation 0.1", "Finance"})
    EXPECT_FALSE(std::regex_search(std::string(good), kNotFinite)) << good;
}

}  // namespace
