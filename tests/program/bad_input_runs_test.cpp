// Whole runs of the shipped examples with the input mistakes of a careful
// user: each ends ERROR with its error block instead of a NORMAL run with
// wrong numbers, and a byte-order mark of a Windows editor is no mistake.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frame/scratch_folder.h"
#include "frame/tavrin_process.h"
#include "runtime/runtime.h"

namespace fs = std::filesystem;

namespace {

const std::string kStatus = "Tavrin_Manager_status.txt";
const std::string kExamples = std::string(TAVRIN_SOURCE_DIR) + "/examples/";

// A scratch folder holding every file of examples/, as scripts/run_example.sh
// prepares it.
class ExampleRun : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& e : fs::directory_iterator(std::string(TAVRIN_SOURCE_DIR) + "/examples"))
      fs::copy_file(e.path(), f.file(e.path().filename().string()));
  }
  std::string run(const std::string& input) {
    const TavrinRun r = run_tavrin(f, "-b " + input);
    EXPECT_EQ(r.exit_status, 0);
    return read_file(f.file(kStatus));
  }
  std::string listing() const { return read_file(f.file("tavrin.log")); }
  // Sets word 1 of the series file NAME (its number of time steps).
  void set_time_steps(const std::string& name, std::int32_t steps) const {
    std::string bytes = read_file(f.file(name));
    std::memcpy(bytes.data(), &steps, 4);
    write_file(f.file(name), bytes);
  }
  static bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
  ScratchFolder f;
};

TEST_F(ExampleRun, ByteOrderMarksAtTheHeadOfTheInputFilesAreSkipped) {
  const std::string bom = "\xEF\xBB\xBF";
  std::string input = read_file(f.file("tendon_pipe_solver3.inp"));
  input.replace(input.find("tendon_pipe.csd"), 15, "marked.csd");
  write_file(f.file("marked.inp"), bom + input);
  write_file(f.file("marked.csd"), bom + read_file(f.file("tendon_pipe.csd")));
  EXPECT_EQ(run("marked.inp"),
            "NORMAL  :   Read main input file\nNORMAL  :   Read cross-section data from file\n"
            "NORMAL  :   Axis-symmetrical analysis\n");
  EXPECT_FALSE(has(listing(), "Unkown data group Identifier"));
}

// Word 1 of a series file set below the steps the file holds: the header no
// longer describes the file, and the file is named.
TEST_F(ExampleRun, SeriesFileWhoseHeaderDisagreesWithItsSize) {
  struct Case {
    const char* input;
    const char* series;
    std::int32_t steps;
    const char* failed_step;
  };
  const Case cases[] = {
      {"extreme_analysis.inp", "sea_state_02.ts", 1000, "ERROR       Extreme analysis\n"},
      {"tendon_pipe_fatigue.inp", "tendon_pipe_response.ts", 150, "ERROR       Helix fatigue analysis\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const std::string original = read_file(f.file(c.series));
    set_time_steps(c.series, c.steps);
    const std::string status = run(c.input);
    EXPECT_TRUE(has(status, c.failed_step)) << status;
    EXPECT_TRUE(has(status, "ERROR       Tavrin program execution\n"));
    EXPECT_TRUE(has(listing(), "     Header record does not agree with the file size\n     File name.....: " +
                                   std::string(c.series) + "\n"));
    write_file(f.file(c.series), original);
  }
}

// A time far beyond the others in the middle of a record: the next time lies
// before it.
TEST_F(ExampleRun, SeriesFileWhoseTimesDoNotAscend) {
  std::string bytes = read_file(f.file("sea_state_02.ts"));
  const std::int32_t steps = 1201;
  const float far = 3.0e38f;
  std::memcpy(bytes.data() + 4 * (steps + 1064), &far, 4);  // time 1065, record 2
  write_file(f.file("sea_state_02.ts"), bytes);
  const std::string status = run("extreme_analysis.inp");
  EXPECT_TRUE(has(status, "ERROR       Extreme analysis\n")) << status;
  EXPECT_TRUE(has(listing(), "     Times do not ascend strictly\n     File name.....: sea_state_02.ts\n"
                             "     Time step.....:         1066\n"));
}

// Counts far beyond engineering use end the reading of the main input,
// before any analysis writes a file.
TEST_F(ExampleRun, CountsBeyondTheirLimitsEndTheRunBeforeAnyOutput) {
  std::string input = read_file(f.file("tendon_pipe_helix_bending.inp"));
  input.replace(input.find("90.0  3  30.0"), 13, "90.0  1000  30.0");
  write_file(f.file("positions.inp"), input);
  EXPECT_EQ(run("positions.inp"), "ERROR       Read main input file\n");
  EXPECT_TRUE(has(listing(), "     Limit exceeded: at most 100 helix positions in data group HELIX ELEMENT BENDING ANALYSIS\n"));
  EXPECT_FALSE(fs::exists(f.file("hysteresis.plo")));
  EXPECT_FALSE(fs::exists(f.file("bending_stress.plo")));

  // A histogram of more bins than the conditions file may hold.
  std::string bins = "HISTOGRAM CONDITIONS\n10001\n";
  for (int i = 0; i < 10001; ++i) bins += "1000 -0.001 0.001 5.5E5 0.0\n";
  write_file(f.file("flexible_pipe_histogram.dat"), bins + "END HISTOGRAM CONDITIONS\nEND\n");
  const std::string status = run("flexible_pipe_histogram.inp");
  EXPECT_TRUE(has(status, "ERROR       Time series generation from histogram\n")) << status;
  EXPECT_TRUE(has(listing(), "     Limit exceeded: at most 10000 bins (one short-term condition each)\n"));
  EXPECT_FALSE(fs::exists(f.file("Cycle_Class1.ts")));
  EXPECT_FALSE(fs::exists(f.file("fatigue_condition.inp")));
}

// The damage files of a first run read back by a second one: as written they
// give a NORMAL run; a damage rate made negative is a read error.
TEST_F(ExampleRun, NegativeDamageRateOfAReadBackDamageFile) {
  ASSERT_TRUE(has(run("flexible_pipe_long_term.inp"), "NORMAL  :   Helix fatigue analysis\n"));
  std::string conditions = read_file(f.file("flexible_pipe_long_term_conditions.dat"));
  const std::string analyse = "\nANALYSE SHORT TERM FATIGUE DAMAGE\n";  // the keyword line, not a comment
  ASSERT_NE(conditions.find(analyse), std::string::npos);
  conditions.replace(conditions.find(analyse), analyse.size(), "\nREAD SHORT TERM FATIGUE DAMAGE\n");
  write_file(f.file("flexible_pipe_long_term_conditions.dat"), conditions);
  ASSERT_TRUE(has(run("flexible_pipe_long_term.inp"), "NORMAL  :   Helix fatigue analysis\n"));

  // Condition 3: its duration (line 1), or the damage rate or its standard
  // deviation (values 1 and 3 of line 3, the first response) made negative.
  const std::string sfd = read_file(f.file("flexible_pipe_sea_state_3.sfd"));
  const std::size_t line3 = sfd.find('\n', sfd.find('\n') + 1) + 1;
  const std::size_t value1 = sfd.find_first_not_of(' ', line3);
  const std::size_t value2 = sfd.find_first_not_of(' ', sfd.find(' ', value1));
  const std::size_t value3 = sfd.find_first_not_of(' ', sfd.find(' ', value2));
  struct Case {
    const char* what;
    std::size_t at;  // the first character of the value
    const char* line;
  };
  const Case cases[] = {
      {"duration", sfd.find_first_not_of(' '), "     Line number...:     1\n     Value not accepted: duration is negative: "},
      {"damage rate", value1,
       "     Line number...:     3\n     Value not accepted: damage rate is negative: -.100000E+02\n"},
      {"standard deviation", value3,
       "     Line number...:     3\n     Value not accepted: standard deviation of the damage rate is negative: "
       "-.100000E+02\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string changed = sfd;
    changed.replace(c.at, 0, "-1");  // 0.29950000E+03 becomes -10.29950000E+03, 0.0 becomes -10.0
    write_file(f.file("flexible_pipe_sea_state_3.sfd"), changed);
    const std::string status = run("flexible_pipe_long_term.inp");
    EXPECT_TRUE(has(status, "ERROR       Helix fatigue analysis\n")) << status;
    EXPECT_TRUE(has(listing(), "     File read Error\n     File Unit.....:   108\n"));
    EXPECT_TRUE(has(listing(), c.line)) << listing().substr(listing().rfind("File read Error"));
  }
}

// A topic file that cannot be read, its name from a line of the main
// input: after the reader's report the listing names that line, and when
// the line is a data-group identifier (the group before it lacks its
// file-name line, so the identifier was taken as the name) says so.
TEST_F(ExampleRun, TopicFileThatCannotBeReadNamesTheMainInputLine) {
  struct Case {
    const char* what;
    std::string input;
    int line;                // the line of run.inp that named the file
    std::string identifier;  // what that line is ("": a file name)
    std::string status;
  };
  const std::string failed = "ERROR       Tavrin program execution\n";
  const Case cases[] = {
      {"CROSS SECTION DATA without its file-name line",
       "CROSS SECTION DATA\nAXI-SYMMETRICAL LOADS\n1.0E6  0.0\nEND\n", 2, "AXI-SYMMETRICAL LOADS",
       "WARNING :   Read main input file\nERROR       Read cross-section data from file\n" + failed},
      {"HISTOGRAM TIME SERIES CONVERTER without its file-name line, in the FOLDER",
       "FOLDER\n.\nCROSS SECTION DATA\nNONE\nHISTOGRAM TIME SERIES CONVERTER\nfatigue analysis\n"
       "DEACTIVATE WARNINGS\nEND\n",
       6, "FATIGUE ANALYSIS",
       "NORMAL  :   Read main input file\nERROR       Time series generation from histogram\n" + failed},
      {"a missing cross-section file", "CROSS SECTION DATA\nmissing.csd\nEND\n", 2, "",
       "NORMAL  :   Read main input file\nERROR       Read cross-section data from file\n" + failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_file(f.file("run.inp"), c.input);
    const TavrinRun r = run_tavrin_within(f, "-b run.inp", 60);
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_EQ(read_file(f.file(kStatus)), c.status);
    std::string lines = "\n     ** Error in program TAVRIN **\n     The name of the file that cannot be read is given in\n"
                        "     File name.....: run.inp\n" +
                        rt::format("(5X,A,I5)", "Line number...: ", c.line) + "\n";
    if (!c.identifier.empty())
      lines += "     That line is the data group identifier " + c.identifier + ": the file name line before it is missing\n";
    EXPECT_TRUE(has(listing(), lines)) << listing();
  }
}

// Mistakes whose report once named the wrong file or none: each run ends
// ERROR within seconds, and the listing names the file, the line and what
// to fix, after the texts the program has always written.
TEST_F(ExampleRun, MistakesAreNamedWithTheirFileLineAndWhatToFix) {
  // The line number of the first line of NAME that begins with TEXT.
  const auto line_of = [&](const std::string& name, const std::string& text) {
    const std::string content = read_file(f.file(name));
    const std::size_t at = content.find("\n" + text);
    EXPECT_NE(at, std::string::npos) << name << ": " << text;
    return static_cast<int>(std::count(content.begin(), content.begin() + static_cast<long>(at) + 1, '\n')) + 1;
  };
  const auto replace_line = [&](const std::string& name, const std::string& from, const std::string& to) {
    std::string content = read_file(f.file(name));
    const std::size_t at = content.find("\n" + from + "\n");
    ASSERT_NE(at, std::string::npos) << name << ": " << from;
    content.replace(at + 1, from.size(), to);
    write_file(f.file(name), content);
  };
  const auto number = [](const char* label, int n) { return rt::format("(5X,A,I5)", label, n); };
  struct Case {
    const char* what;
    const char* input;
    std::function<std::vector<std::string>()> make;  // changes the files, gives the expected lines
    const char* failed_step;
  };
  const std::string fatigue = "ERROR       Helix fatigue analysis\n";
  const std::string key_text =
      "     The key file names no series: line 1 names the time record, each line after it the next series, up to "
      "a line END";
  const Case cases[] = {
      // Every line of a key file but a comment names the next record, a
      // blank one too: "tension" on line 5 names record 6 of a file of 5
      // (the header, the times and three series).
      {"blank first key line", "tendon_pipe_fatigue.inp",
       [&] {
         write_file(f.file("tendon_pipe_response.key"), "\n" + read_file(f.file("tendon_pipe_response.key")));
         return std::vector<std::string>{
             "     ** Error in routine HELIX_FATIGUE**", "     Error reading global response timeseries file",
             "     File name.....: tendon_pipe_response.key", number("Line number...: ", 5),
             "     The line names record 6; the series file holds 5 records",
             "     Line 1 of the key file is blank and names a record as any line does: remove it"};
       },
       fatigue.c_str()},
      {"empty key file", "tendon_pipe_fatigue.inp",
       [&] {
         write_file(f.file("tendon_pipe_response.key"), "");
         return std::vector<std::string>{"     ** Error in routine HELIX_FATIGUE**",
                                         "     Empty global response data file",
                                         "     File name.....: tendon_pipe_response.key",
                                         number("Line number...: ", 1), key_text};
       },
       fatigue.c_str()},
      // The series written as 8-byte reals after a header of 4-byte words:
      // 201 steps, 5 records, 804 bytes of header and 4 records of 1608.
      {"series of 8-byte reals", "tendon_pipe_fatigue.inp",
       [&] {
         const std::string bytes = read_file(f.file("tendon_pipe_response.ts"));
         std::string doubles = bytes.substr(0, 804);
         for (std::size_t at = 804; at + 4 <= bytes.size(); at += 4) {
           float v = 0.0f;
           std::memcpy(&v, bytes.data() + at, 4);
           const double d = v;
           doubles.append(reinterpret_cast<const char*>(&d), sizeof d);
         }
         write_file(f.file("tendon_pipe_response.ts"), doubles);
         return std::vector<std::string>{
             "     File size.....:         7236 bytes", "     Header gives..:         4020 bytes",
             "     Each record holds L values (header word 1) of 4 bytes: the times and series are 4-byte reals",
             "     The file size is that of 8-byte reals after the header: write the times and series in single "
             "precision"};
       },
       fatigue.c_str()},
      // END in place of END FATIGUE LOAD CASES: a series identifier inside
      // the block, which runs on to the end of the file.
      {"load case block closed by END", "tendon_pipe_fatigue.inp",
       [&] {
         const int block = line_of("tendon_pipe_fatigue.dat", "FATIGUE LOAD CASES\n");
         const int end = line_of("tendon_pipe_fatigue.dat", "END FATIGUE LOAD CASES\n");
         replace_line("tendon_pipe_fatigue.dat", "END FATIGUE LOAD CASES", "END");
         return std::vector<std::string>{
             "     End of file inside the block FATIGUE LOAD CASES of line " + std::to_string(block) +
                 ": only a line END FATIGUE LOAD CASES ends the block",
             number("Line number...: ", end),
             "     The line END there is a line of data inside the block: write END FATIGUE LOAD CASES in its place"};
       },
       "ERROR       Read fatigue analysis data from file\n"},
      {"negative cycles per year", "flexible_pipe_histogram.inp",
       [&] {
         const int line = line_of("flexible_pipe_histogram.dat", "  2400000 ");
         std::string text = read_file(f.file("flexible_pipe_histogram.dat"));
         text.replace(text.find("  2400000 "), 10, "  -1 ");
         write_file(f.file("flexible_pipe_histogram.dat"), text);
         return std::vector<std::string>{
             "     ** Error in routine HISTOGRAM TO TIMESERIES **",
             rt::format("(5X,A,I5,A)", "Read error in line ", line, " on input file"),
             "     File name.....: flexible_pipe_histogram.dat",
             "     Value not accepted: -1 (value 1 of the line) is negative: a bin holds 0 or more cycles per year"};
       },
       "ERROR       Time series generation from histogram\n"},
      {"one curvature level", "tendon_pipe_stress_tabulation.inp",
       [&] {
         const int line = line_of("tendon_pipe_stress_tabulation.inp", "11  0.0  0.02");
         replace_line("tendon_pipe_stress_tabulation.inp", "11  0.0  0.02", "1  0.0  0.02");
         return std::vector<std::string>{
             "     Number of curvature levels not within 2 .. 200", "     Number given.................:     1",
             "     File name.....: tendon_pipe_stress_tabulation.inp", number("Line number...: ", line),
             "     Value not accepted: the number of curvature levels (value 1 of the line) must be 2 to 200"};
       },
       "ERROR       Stress tabulation & capacity curve\n"},
      // Layer 1 of the tendon pipe is its steel pipe, layers 2 and 3 its
      // tendons.
      {"helix element bending of a cylinder layer", "tendon_pipe_helix_bending.inp",
       [&] {
         const int line = line_of("tendon_pipe_helix_bending.inp", "2  1\n");
         replace_line("tendon_pipe_helix_bending.inp", "2  1", "1  1");
         return std::vector<std::string>{
             "     Impossible Helix component specification ", "", "     Layer number.............:        1",
             "     Helix component number...:        1", "     Type of layer............: thick cylinder",
             "     File name.....: tendon_pipe_helix_bending.inp", number("Line number...: ", line),
             "     Value not accepted: layer 1 is no tendon, beam or pitch layer; give one of the layers 2, 3"};
       },
       "ERROR       Helix element bending analysis\n"},
  };
  const std::vector<std::string> originals = {"tendon_pipe_response.key", "tendon_pipe_response.ts",
                                              "tendon_pipe_fatigue.dat", "flexible_pipe_histogram.dat",
                                              "tendon_pipe_stress_tabulation.inp", "tendon_pipe_helix_bending.inp"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& name : originals) write_file(f.file(name), read_file(kExamples + name));
    const std::vector<std::string> expected = c.make();
    const TavrinRun r = run_tavrin_within(f, std::string("-b ") + c.input, 60);
    EXPECT_EQ(r.exit_status, 0);
    const std::string status = read_file(f.file(kStatus));
    EXPECT_TRUE(has(status, c.failed_step)) << status;
    EXPECT_TRUE(has(status, "ERROR       Tavrin program execution\n")) << status;
    std::string block;
    for (const std::string& l : expected) block += l + "\n";
    EXPECT_TRUE(has(listing(), block)) << listing().substr(listing().rfind("** Error in"));
  }
}

}  // namespace
