// Every reader of the program reads its value lines whole: in a whole run
// of an example, one value line of one input file is laid out anew so that
// a value straddles column 80 (and, for the readers whose lines used to be
// cut at column 200, another value straddles column 200); the run must
// show the value as written in the listing or output file that echoes it.
// The expected lines are the values of the input files written in the
// layouts of those files (E12.6, E14.6, E10.4), or the golden file of the
// example's own test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "frame/scratch_folder.h"
#include "frame/tavrin_process.h"

namespace fs = std::filesystem;

namespace {

std::string source(const std::string& path) { return read_file(std::string(TAVRIN_SOURCE_DIR) + "/" + path); }

// A value and the column it straddles: its first three characters end at
// that column, the rest lies beyond it.
struct Placed {
  std::string value;
  std::size_t column;
};

// LEAD followed by the placed values, each after as many blanks as put it
// in its place.
std::string laid_out(std::string lead, const std::vector<Placed>& values) {
  for (const Placed& p : values) {
    const std::size_t start = p.column - 3;  // 0-based position of the value
    EXPECT_LT(lead.size(), start) << "no room before " << p.value;
    lead.resize(start, ' ');
    lead += p.value;
  }
  return lead;
}

struct Case {
  const char* reader;
  std::vector<std::string> examples;  // files copied from examples/
  std::string main_input;             // an example's name, or the text of run.inp
  std::string file;                   // the file whose line is laid out anew
  std::string line;                   // that line as the example has it
  std::string replacement;            // the line laid out anew
  std::string output;                 // the file that shows the values read
  std::vector<std::string> expected;  // lines it must hold
  std::string golden;                 // or the golden file it must equal
};

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return lines;
}

bool holds_line(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines)
    if (l == line) return true;
  return false;
}

std::vector<Case> cases() {
  const std::string fatigue_files[] = {"tendon_pipe.csd", "tendon_pipe_fatigue.dat", "tendon_pipe_sn_curves.dat",
                                       "tendon_pipe_response.key", "tendon_pipe_response.ts"};
  const std::vector<std::string> fatigue(std::begin(fatigue_files), std::end(fatigue_files));
  const std::vector<std::string> extreme = {"riser_extreme_input.dat", "riser_capacity_curve.dat",
                                            "sea_state_01.key",        "sea_state_01.ts",
                                            "sea_state_02.key",        "sea_state_02.ts"};
  std::vector<std::string> conditions_files = fatigue;
  conditions_files.push_back("conditions.dat");
  return {
      {"main input: slip curvatures of MODAL DAMPING (columns 80 and 200)",
       {"riser_modes.dat"},
       "modal_damping.inp",
       "run.inp",
       "1.0E-4  2.0E-4",
       laid_out("", {{"1.0E-4", 80}, {"2.0E-4", 200}}),
       "modal_damping.lis",
       {"       0.200000E+06    0.200000E-03", "       0.100000E+06    0.100000E-03"},
       ""},
      {"eigenmode file: a node tension",
       {"riser_modes.dat"},
       "modal_damping.inp",
       "riser_modes.dat",
       " 100.0   100000.0",
       laid_out(" 100.0", {{"100000.0", 80}}),
       "modal_damping.lis",
       {"       0.100000E+06    0.100000E-03"},
       ""},
      {"cross-section data: a cylinder layer's word line (columns 80 and 200)",
       {"thick_steel_pipe.csd"},
       "thick_steel_pipe.inp",
       "thick_steel_pipe.csd",
       "  0.100   0.020   2.07E11   0.3   3.0E8",
       laid_out("  0.100   0.020", {{"2.07E11", 80}, {"0.3", 120}, {"3.0E8", 200}}),
       "tavrin.log",
       {"     Modulus of elasticity.....................: 0.207000E+12",
        "     Stress capacity...........................: 0.300000E+09"},
       ""},
      {"fatigue input: STRESS CONVERSION FACTOR",
       fatigue,
       "tendon_pipe_fatigue.inp",
       "tendon_pipe_fatigue.dat",
       "1.0E-6",
       laid_out("", {{"1.0E-06", 80}}),
       "tavrin.log",
       {"     Stress scaling factor ..................: 0.100000E-05"},
       ""},
      {"SN library: log10(a1), m1, N1, m2 of FATIGUE CAPACITY DATA",
       fatigue,
       "tendon_pipe_fatigue.inp",
       "tendon_pipe_sn_curves.dat",
       "  14.0  3.0  0.0  0.0",
       laid_out("  14.0", {{"30.0E-1", 80}, {"0.0  0.0", 100}}),
       "tavrin.log",
       {"     m ......................................: 0.300000E+01"},
       ""},
      {"short-term conditions: probabilities (columns 80 and 200)",
       conditions_files,
       "CROSS SECTION DATA\ntendon_pipe.csd\nAXI-SYMMETRICAL SOLVER\n2\nAXI-SYMMETRICAL LOADS\n1.0E6  0.0\n"
       "FATIGUE ANALYSIS\ntendon_pipe_fatigue.dat\ntendon_pipe_sn_curves.dat\nconditions.dat\nEND\n",
       "conditions.dat",
       "SHORT TERM CONDITIONS",
       "SHORT TERM CONDITIONS\n" + laid_out("", {{"2.5E1", 80}}) + "\ntendon_pipe_response\n" +
           laid_out("", {{"7.5E1", 200}}) + "\ntendon_pipe_response",
       "tavrin.log",
       {"     Sum of input condition weight factors..: 0.100000E+03"},
       ""},
      {"extreme-analysis input: ZERO UTILISATION CRITERION",
       extreme,
       "extreme_analysis.inp",
       "riser_extreme_input.dat",
       "0.01",
       laid_out("", {{"1.0E-2", 80}}),
       "tavrin.log",
       {"     Zero utilisation criterion...: 0.100000E-01"},
       ""},
      {"capacity curve: a tension level's allowable curvatures",
       extreme,
       "extreme_analysis.inp",
       "riser_capacity_curve.dat",
       "     0.4000E+06  0.6500E+06  0.1362E+00  0.1897E+00  0.2417E+00",
       laid_out("     0.4000E+06  0.6500E+06  0.1362E+00  0.1897E+00", {{"0.2417E+00", 80}}),
       "tavrin.log",
       {"     0.4000E+06  0.1362E+00  0.1897E+00  0.2417E+00"},
       ""},
      {"histogram: a bin's effective tension",
       {"flexible_pipe_histogram.dat"},
       "CROSS SECTION DATA\nNONE\nHISTOGRAM TIME SERIES CONVERTER\nflexible_pipe_histogram.dat\nEND\n",
       "flexible_pipe_histogram.dat",
       "  2400000  -0.0010  0.0010  5.5E5   0.0",
       laid_out("  2400000  -0.0010  0.0010", {{"5.5E5", 80}, {"0.0", 90}}),
       "tavrin.log",
       {"     Effective tension .................: 0.550000E+06"},
       ""},
      {"bending time series: the curvature about axis 3 of the step at 1 s",
       {"tendon_pipe.csd", "tendon_pipe_curvature_series.txt"},
       "tendon_pipe_helix_ts_bending.inp",
       "tendon_pipe_curvature_series.txt",
       "   1.0   1.1414E+06   5.00000E-03   1.41421E-03",
       laid_out("   1.0   1.1414E+06   5.00000E-03", {{"1.41421E-03", 80}}),
       "ts_bending_stress.dat",
       {},
       "tests/bending/golden/helix_ts_bending_stress.dat"},
  };
}

TEST(ValueLines, ValuesStraddlingColumn80AreReadWhole) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.reader);
    ScratchFolder f;
    for (const std::string& name : c.examples)
      if (name != "conditions.dat") fs::copy_file(std::string(TAVRIN_SOURCE_DIR) + "/examples/" + name, f.file(name));
    if (c.file == "conditions.dat")
      write_file(f.file("conditions.dat"), "SHORT TERM CONDITIONS\nEND SHORT TERM CONDITIONS\nEND\n");
    const bool named = c.main_input.find('\n') == std::string::npos;
    write_file(f.file("run.inp"), named ? source("examples/" + c.main_input) : c.main_input);

    std::string text = read_file(f.file(c.file));
    const std::size_t at = text.compare(0, c.line.size() + 1, c.line + "\n") == 0 ? 0 : text.find("\n" + c.line + "\n");
    ASSERT_NE(at, std::string::npos) << c.line;
    text.replace(at == 0 ? 0 : at + 1, c.line.size(), c.replacement);
    write_file(f.file(c.file), text);

    const TavrinRun run = run_tavrin(f, "-b run.inp");
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(read_file(f.file("Tavrin_Manager_status.txt")).find("ERROR"), std::string::npos);
    const std::string output = read_file(f.file(c.output));
    if (!c.golden.empty()) {
      EXPECT_EQ(output, source(c.golden));
    }
    const std::vector<std::string> lines = lines_of(output);
    for (const std::string& e : c.expected) EXPECT_TRUE(holds_line(lines, e)) << e;
  }
}

// A value line of more than 1000 columns is not cut: the line reader
// reports it with the file and the line, and the main program takes its
// read-error path.
TEST(ValueLines, LineLongerThan1000ColumnsIsAReadError) {
  ScratchFolder f;
  write_file(f.file("run.inp"), "CROSS SECTION DATA\nNONE\nAXI-SYMMETRICAL LOADS\n" +
                                    laid_out("1.0E6", {{"2.0E3", 1000}}) + "\nEND\n");
  const TavrinRun run = run_tavrin(f, "-b run.inp");
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(read_file(f.file("Tavrin_Manager_status.txt")), "ERROR       Read main input file\n");
  const std::string listing = read_file(f.file("tavrin.log"));
  const std::string expected =
      "\n     ** Error in routine RECOLINE **\n"
      "     Read error \n"
      "     File unit.....:    12\n"
      "     Line number...:     4\n"
      "     Error code....:    22\n"
      "     File name.....: run.inp\n"
      "     Line longer than 1000 columns\n"
      "\n     ** Error in program TAVRIN **\n"
      "     File name.....: " + std::string("run.inp") + std::string(193, ' ') + "\n"
      "     Read error in line     4 on input file\n";
  ASSERT_GE(listing.size(), expected.size());
  EXPECT_EQ(listing.substr(listing.size() - expected.size()), expected);
}

}  // namespace
