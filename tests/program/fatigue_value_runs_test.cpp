// Whole runs of the fatigue examples with one input changed: every refusal
// of a value the fatigue analysis reads names the file and the line that
// gave it, and a refusal of a value formed from several inputs names those
// inputs.  A histogram line after the bins of a block names the line of
// their number; a condition of the short-term conditions file whose
// analysis or damage file fails is named with its line, and one without a
// name is refused as it is read; a series pair that the main input names
// and that cannot be read or holds no series, with the main input's
// line; a RESULTING component without a fatigue stress specification, with
// the element's line; a hot-spot stress, a damage, an accumulated damage or
// the damage of a stress class beyond single precision, with the factors,
// curve and load case it was formed from, before the results file gets
// the class table it would head; the SN curve of the element
// whose slope is too steep for its segment end to be held, with its line
// and the fatigue input's.  Every run has a time limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/case_printing.h"
#include "frame/run_output_checks.h"
#include "frame/scratch_folder.h"
#include "frame/tavrin_process.h"

namespace fs = std::filesystem;

namespace {

const std::string kExamples = std::string(TAVRIN_SOURCE_DIR) + "/examples/";

struct Edit {
  std::string file, from, to;  // the first FROM of the example file becomes TO; an empty FROM: the file is TO
  bool remove = false;         // the file is removed instead
};

struct FatigueValueRun {
  std::string name;
  std::string main;  // the example run
  std::vector<Edit> edits;
  std::string failed_step;            // the status line of the step that fails ("ERROR       " and its title)
  std::vector<std::string> listing;   // lines the listing holds, in this order
  std::vector<std::string> results_end = {};  // the last lines of fatigue_analysis_results.lis (none: not looked at)
};
using test_cases::PrintTo;

const std::string kFatigueInput = "ERROR       Read fatigue analysis data from file";
const std::string kAnalysis = "ERROR       Helix fatigue analysis";
const std::string kProgram = "     ** Error in program TAVRIN **";

// The conditions of the long-term example: the lines that name condition 1
// (line 22 of its conditions file gives its name), trailing blanks dropped.
std::vector<std::string> first_condition(const std::string& name) {
  std::string condition = "     Condition.....: " + name;
  condition.erase(condition.find_last_not_of(' ') + 1);
  return {condition, "     File name.....: flexible_pipe_long_term_conditions.dat", "     Line number...:    22"};
}

std::vector<std::string> joined(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const std::vector<std::string>& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

std::vector<FatigueValueRun> cases() {
  const std::string condition_failed = "     Short-term fatigue analysis of the condition failed";
  return {
      // The conditions file: a blank generic name (line 22: refused as it
      // is read, before any file is named after it), a name without its
      // series pair, a damage file to read that is not there.
      {"ConditionOfABlankName",
       "flexible_pipe_long_term.inp",
       {{"flexible_pipe_long_term_conditions.dat", "60.0\nflexible_pipe_sea_state_1\n", "60.0\n\n"}},
       "ERROR       Read short-term fatigue conditions from file",
       {"     ** Error in routine READ_FATIGUE_CONDITIONS **",
        "     File name.....: flexible_pipe_long_term_conditions.dat", "     Read error in line    22 on input file",
        "     Value not accepted: blank generic file name of condition 1: the name gives its global response series, "
        "listing and damage files",
        kProgram}},
      {"ConditionWithoutItsSeries",
       "flexible_pipe_long_term.inp",
       {{"flexible_pipe_long_term_conditions.dat", "60.0\nflexible_pipe_sea_state_1\n", "60.0\nsea_state_9\n"}},
       kAnalysis,
       joined({{"     ** Error in routine HELIX_FATIGUE**", "     Open error of global response key file",
                "     File name.....: sea_state_9.key", "     ** Error in routine FATIGUE_ANALYSIS **",
                condition_failed},
               first_condition("sea_state_9"),
               {"     Log file......: sea_state_9.log", kProgram}})},
      {"ConditionReadWithoutItsDamageFile",
       "flexible_pipe_long_term.inp",
       {{"flexible_pipe_long_term_conditions.dat", "\nANALYSE SHORT TERM FATIGUE DAMAGE\n",
         "\nREAD SHORT TERM FATIGUE DAMAGE\n"}},
       kAnalysis,
       joined({{"     ** Error in routine FATIGUE_ANALYSIS **", "     File open Error", "     File Unit.....:   108",
                "     File name.....: flexible_pipe_sea_state_1.sfd",
                "     Reason........: No such file or directory"},
               first_condition("flexible_pipe_sea_state_1"),
               {kProgram}})},
      // A histogram block of 3 bins (line 13) whose number of bins (line 14)
      // is 1: the second bin line is read as a data group.
      {"HistogramBinsBeyondTheirNumber",
       "flexible_pipe_histogram.inp",
       {{"flexible_pipe_histogram.dat", "HISTOGRAM CONDITIONS\n3\n", "HISTOGRAM CONDITIONS\n1\n"}},
       "ERROR       Time series generation from histogram",
       {"     ** Error in routine HISTOGRAM TO TIMESERIES **", "     Read error in line    16 on input file",
        "     File name.....: flexible_pipe_histogram.dat", "     Line names no data group of the histogram input",
        "     It follows the last bin of the block of line 13, whose number of bins (1) is given on line 14",
        kProgram}},
      // A long-term uncertainty assessment (line 29 of the conditions)
      // without the cycle distribution of the fatigue input.
      {"UncertaintyWithoutCycleDistribution",
       "flexible_pipe_long_term.inp",
       {{"flexible_pipe_fatigue.dat", "CYCLE DISTRIBUTION\n50  200.0\n", "** no cycle distribution\n**\n"}},
       kAnalysis,
       {"     ** Error in routine FATIGUE_ANALYSIS **",
        "     Long-term uncertainty assessment needs the accumulated cycle distributions",
        "     CYCLE DISTRIBUTION must be given in the fatigue input", "     File name.....: flexible_pipe_fatigue.dat",
        "     The assessment is asked for in the short-term conditions",
        "     File name.....: flexible_pipe_long_term_conditions.dat", "     Line number...:    29", kProgram}},
      // GLOBAL RESPONSE FILE (line 37 of the main input) without a name,
      // and naming a pair whose series file is missing.
      {"GlobalResponseFileWithoutAName",
       "tendon_pipe_fatigue.inp",
       {{"tendon_pipe_fatigue.inp", "GLOBAL RESPONSE FILE = tendon_pipe_response", "GLOBAL RESPONSE FILE ="}},
       kAnalysis,
       {"     ** Error in routine HELIX_FATIGUE**", "     No global response file specified", kProgram,
        "     The name of the file that cannot be read is given in", "     File name.....: tendon_pipe_fatigue.inp",
        "     Line number...:    37"}},
      {"GlobalResponseWithoutItsSeriesFile",
       "tendon_pipe_fatigue.inp",
       {{"tendon_pipe_response.ts", "", "", true}},
       kAnalysis,
       {"     ** Error in routine OPEN_EXDAF2 **", "     File name.....: tendon_pipe_response.ts",
        "     Reason........: No such file or directory", "     ** Error in routine HELIX_FATIGUE**",
        "     Open error of global response timeseries file", kProgram,
        "     The name of the file that cannot be read is given in", "     File name.....: tendon_pipe_fatigue.inp",
        "     Line number...:    37"}},
      // The pair is there but holds no series: an empty series file (no
      // record 1: error code 36, a record beyond the end of the file), an
      // empty key file.  Named by the same line.
      {"GlobalResponseSeriesFileEmpty",
       "tendon_pipe_fatigue.inp",
       {{"tendon_pipe_response.ts", "", ""}},
       kAnalysis,
       {"     ** Error in routine OPEN_EXDAF2 **", "     File name.....: tendon_pipe_response.ts",
        "     Error code....:    36", "     Reason........: the file is shorter than one record of 4 bytes",
        "     ** Error in routine HELIX_FATIGUE**", "     Open error of global response timeseries file",
        "     The name of the file that cannot be read is given in", "     File name.....: tendon_pipe_fatigue.inp",
        "     Line number...:    37", kProgram}},
      {"GlobalResponseKeyFileEmpty",
       "tendon_pipe_fatigue.inp",
       {{"tendon_pipe_response.key", "", ""}},
       kAnalysis,
       {"     ** Error in routine HELIX_FATIGUE**", "     Empty global response data file",
        "     File name.....: tendon_pipe_response.key", "     The name of the file that cannot be read is given in",
        "     File name.....: tendon_pipe_fatigue.inp", "     Line number...:    37", kProgram}},
      // A RESULTING component (the tendon wire given by its stiffnesses)
      // analysed without a helix fatigue stress specification: the element
      // of line 16 of the fatigue input.
      {"ResultingComponentWithoutStressSpecification",
       "tendon_pipe_fatigue.inp",
       {{"tendon_pipe.csd", "CIRCULAR  0.005  2.1E11  8.1E10", "RESULTING  0.005  0.005  4.1E6  6.4E2  6.4E2  5.0E2"},
        {"tendon_pipe_fatigue.dat", "CIRCULAR ELEMENT HOTSPOTS\n2\n", "HOTSPOT SPECIFICATION\nCIRCULAR 2 0.005\n"}},
       kAnalysis,
       {"     ** Error in routine HELIX_FATIGUE**", "     Fatigue stress not specified for RESULTING helix element",
        "     Helix component identifier....: Tendon wire 5 mm", "     File name.....: tendon_pipe_fatigue.dat",
        "     Line number...:    16",
        "     Give HELIX FATIGUE STRESS SPECIFICATION in the fatigue input for this component", kProgram}},
      // Stresses and damages beyond single precision.  An SCF of 1e20 on
      // line 18: the damage of a cycle of 1E20 times a range of some MPa
      // cubed is beyond 3.4E38.  The stress conversion factor 1E38 of line
      // 26 times stresses of the order of 1E8 Pa is beyond it at once.
      {"StressConcentrationFactorOf1e20",
       "tendon_pipe_fatigue.inp",
       {{"tendon_pipe_fatigue.dat", "Tendon wire in air\n1.0\n", "Tendon wire in air\n1e20\n"}},
       kAnalysis,
       {"     ** Error in ST_FPROS **", "     Fatigue damage too large to be represented",
        "     The damage is formed from these inputs:", "     Series of load case ...........:      1",
        "     File name.....: tendon_pipe_fatigue.dat", "     Line number...:    31",
        "     Stress conversion factor ......: 0.100000E-05", "     File name.....: tendon_pipe_fatigue.dat",
        "     Line number...:    26", "     Stress concentration factor ...: 0.100000E+21",
        "     File name.....: tendon_pipe_fatigue.dat", "     Line number...:    18",
        "     SN curve ......................: Tendon wire in air", "     File name.....: tendon_pipe_sn_curves.dat",
        "     Line number...:    14", "     Damage accumulation time ......: 0.315360E+08 (default)",
        "     ** Error in routine HELIX_FATIGUE**", kProgram}},
      {"StressConversionFactorOf1e38",
       "tendon_pipe_fatigue.inp",
       {{"tendon_pipe_fatigue.dat", "STRESS CONVERSION FACTOR\n1.0E-6", "STRESS CONVERSION FACTOR\n1.0E38"}},
       kAnalysis,
       {"     ** Error in HOTSPOT_STRESS_DAMAGE **", "     Hot-spot stress too large to be represented",
        "     Time step.....:        1", "     The stress is formed from these inputs:",
        "     Series of load case ...........:      1", "     File name.....: tendon_pipe_fatigue.dat",
        "     Line number...:    31", "     Stress conversion factor ......: 0.100000E+39",
        "     File name.....: tendon_pipe_fatigue.dat", "     Line number...:    26",
        "     ** Error in routine HELIX_FATIGUE**", kProgram}},
      // Stresses in Pa against curves in MPa (the stress conversion factor
      // 1 of line 27 in place of 1E-6): each condition's damage rate holds,
      // weighted by a year of accumulation it does not.  A thickness
      // correction of the curve of the element (25 mm and 0.15 against the
      // wire of 4 mm converted by 0.001 on line 29: none, TCF 1) is named
      // with the line of its conversion factor.
      {"LongTermStressConversionFactorOf1",
       "flexible_pipe_long_term.inp",
       {{"flexible_pipe_fatigue.dat", "FACTOR\n1.0E-6\n", "FACTOR\n1\n"},
        {"flexible_pipe_sn_curves.dat", "7.0 1.0E13\n  0.0  0.0", "7.0 1.0E13\n  25.0  0.15"}},
       kAnalysis,
       {"     ** Error in LT_FPROS **", "     Accumulated fatigue damage too large to be represented",
        "     The damage rates of the conditions are weighted by their probabilities",
        "     File name.....: flexible_pipe_long_term_conditions.dat", "     The damage is formed from these inputs:",
        "     Series of load case ...........:      1", "     File name.....: flexible_pipe_fatigue.dat",
        "     Line number...:    33", "     Stress conversion factor ......: 0.100000E+01",
        "     File name.....: flexible_pipe_fatigue.dat", "     Line number...:    27",
        "     Stress concentration factor ...: 0.100000E+01", "     File name.....: flexible_pipe_fatigue.dat",
        "     Line number...:    21", "     Thickness correction factor ...: 0.100000E+01",
        "     File name.....: flexible_pipe_fatigue.dat", "     Line number...:    29",
        "     SN curve ......................: Tensile armour wire in annulus",
        "     File name.....: flexible_pipe_sn_curves.dat", "     Line number...:    39",
        "     Damage accumulation time ......: 0.315360E+08 (default)", "     ** Error in routine FATIGUE_ANALYSIS **",
        kProgram}},
      // 50 classes up to 1E20 (line 31): the first class, 0 to 2E18, has
      // its mid-range 1E18 far beyond the curve.  Refused before the class
      // table of the most critical load case is begun: the results file
      // ends with the banner of the cycle distributions, without a ranking
      // box or class heading.
      {"UpperClassLimitOf1e20",
       "flexible_pipe_long_term.inp",
       {{"flexible_pipe_fatigue.dat", "50  200.0", "50  1e20"}},
       kAnalysis,
       {"     ** Error in LT_FPROS **", "     Damage of a stress class too large to be represented",
        "     Class.........:     1 from 0.000000E+00 to 0.200000E+19",
        "     The class limits come from the cycle distribution of the fatigue input",
        "     File name.....: flexible_pipe_fatigue.dat", "     Line number...:    31",
        "     The damage is formed from these inputs:", "     Stress concentration factor ...: 0.100000E+01",
        "     File name.....: flexible_pipe_fatigue.dat", "     Line number...:    21",
        "     SN curve ......................: Tensile armour wire in annulus",
        "     File name.....: flexible_pipe_sn_curves.dat", "     Line number...:    39",
        "     Damage accumulation time ......: 0.315360E+08 (default)", "     ** Error in routine FATIGUE_ANALYSIS **",
        kProgram},
       {"", "", "     -------------------------------------------------------",
        "     ----- Fatigue stress cycle distributions --------------",
        "     -------------------------------------------------------", ""}},
      // A slope of 1E20 (line 39): the range at the end of the segment is
      // 10^(8E-20), 1 in single precision, where the segment gives 1E14
      // cycles, not the 1E6 of the line, which the print-out of the curve
      // cannot show.  Refused with the curve's line and the fatigue input
      // line (20) that takes the curve.
      {"SnSlopeTooSteepForItsSegmentEnd",
       "flexible_pipe_fatigue.inp",
       {{"flexible_pipe_sn_curves.dat", "  14.0   4.0 1.0E6", "  14.0   1E20 1.0E6"}},
       kFatigueInput,
       {"     ** Error in READ_FATIGUE_INPUT **",
        "     Value not accepted: slope m1 of the SN curve too steep for single precision: its segment would end "
        "beyond 1E13 cycles",
        "     SN curve identifier..: Tensile armour wire in annulus",
        "     File name.....: flexible_pipe_sn_curves.dat",
        "     Line number...:    39", "     The fatigue input takes the curve for its element",
        "     File name.....: flexible_pipe_fatigue.dat", "     Line number...:    20", kProgram}},
  };
}

class FatigueValueRuns : public ::testing::TestWithParam<FatigueValueRun> {};

TEST_P(FatigueValueRuns, StatusAndListing) {
  const FatigueValueRun& c = GetParam();
  ScratchFolder f;
  for (const fs::directory_entry& e : fs::directory_iterator(kExamples))
    fs::copy_file(e.path(), f.file(e.path().filename().string()));
  for (const Edit& e : c.edits) {
    if (e.remove) {
      ASSERT_TRUE(fs::remove(f.file(e.file))) << e.file;
      continue;
    }
    std::string text = read_file(f.file(e.file));
    const std::size_t at = e.from.empty() ? 0 : text.find(e.from);
    ASSERT_NE(at, std::string::npos) << "not in " << e.file << ": " << e.from;
    write_file(f.file(e.file), e.from.empty() ? e.to : text.replace(at, e.from.size(), e.to));
  }
  ASSERT_EQ(run_tavrin_within(f, "-b " + c.main, 120).exit_status, 0);
  // The run ends at the step that fails.
  const std::vector<std::string> steps = run_checks::status_steps(read_file(f.file("Tavrin_Manager_status.txt")));
  ASSERT_GE(steps.size(), 2u);
  EXPECT_EQ(steps[steps.size() - 2], c.failed_step);
  EXPECT_EQ(steps.back(), "ERROR       Tavrin program execution");
  // The listing holds the expected lines one after the other.
  const std::vector<std::string> listing = run_checks::trimmed_lines(read_file(f.file("tavrin.log")));
  EXPECT_EQ(run_checks::first_line_out_of_order(listing, c.listing), "")
      << "the listing lacks this line after the ones before it";
  if (!c.results_end.empty()) {
    const std::vector<std::string> results =
        run_checks::trimmed_lines(read_file(f.file("fatigue_analysis_results.lis")));
    ASSERT_GE(results.size(), c.results_end.size());
    EXPECT_EQ(std::vector<std::string>(results.end() - static_cast<std::ptrdiff_t>(c.results_end.size()), results.end()),
              c.results_end);
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, FatigueValueRuns, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<FatigueValueRun>& info) { return info.param.name; });

}  // namespace
