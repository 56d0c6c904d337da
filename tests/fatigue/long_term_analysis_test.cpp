// Tests of the long-term fatigue analysis on conditions read from
// hand-made short-term damage files, so that the accumulation is tested on
// its own: the probability- and time-weighted damage, critical locations
// (ties), contributions, lives, the listing, the results file, the
// accumulated damage file, the cycle distribution and uncertainty reports,
// the scratch files, and the failures.  Expected lines come from the
// gfortran oracle oracle/long_term_layout_oracle.f90 (golden
// long_term_layouts.txt); the long-term sampling values in it from
// oracle/damage_uncertainty_model.py.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fatigue/damage_contribution_files.h"
#include "fatigue/long_term_analysis.h"
#include "fatigue/long_term_results.h"
#include "fatigue/long_term_test_support.h"
#include "frame/record_files.h"

namespace {

using ltt::LongTerm;

std::size_t find(const std::vector<std::string>& lines, const std::string& text, std::size_t from = 0) {
  return fatt::find_line(lines, text, from);
}

// LINES hold the block EXPECTED; its line ANCHOR (a line that occurs once
// in LINES) places it.
void expect_block(const std::vector<std::string>& lines, const std::vector<std::string>& expected,
                  std::size_t anchor) {
  ASSERT_LT(anchor, expected.size());
  const std::size_t at = find(lines, expected[anchor]);
  ASSERT_LT(at, lines.size()) << expected[anchor];
  ASSERT_GE(at, anchor);
  EXPECT_EQ(ltt::lines_from(lines, at - anchor, expected.size()), expected);
}

TEST_F(LongTerm, WeightedAccumulationListingResultsAndDamageFile) {
  read_conditions(ltt::read_both());
  const Run r = analyse();
  ASSERT_EQ(r.istat, 0);

  // The listing after the conditions' lines: damage, life, contributions.
  expect_block(r.listing, ltt::oracle_section("listing"), 2);  // "Accumulated Fatigue Damage :"
  // The results file after its program header.
  const std::vector<std::string> results = file_lines("fatigue_analysis_results.lis");
  const std::vector<std::string> expected = ltt::oracle_section("results");
  expect_block(results, expected, 3);  // "----- Fatigue Analysis Results ..."
  EXPECT_EQ(results.back(), expected.back());
  // The accumulated damage file: the mean duration, then identifier and
  // rate per response; D = 0.25 * T * 1e-9 + 0.75 * T * 2e-9 = 5.5188e-2 at
  // the critical response gives 1.75e-9 per second.
  EXPECT_EQ(file_lines("accumulated_fatigue_damage.sfd"), ltt::oracle_section("accumulated_sfd"));

  // Conditions read from their files leave no log; the scratch files and
  // the distribution outputs (no CYCLE DISTRIBUTION) do not exist.
  EXPECT_FALSE(exists("cond1.log"));
  EXPECT_FALSE(exists("fatigue_damage_contributions.dat"));
  EXPECT_FALSE(exists("fatigue_damage_uncertainty.dat"));
  EXPECT_FALSE(exists("accumulated_distributions.dis"));
  EXPECT_FALSE(exists("fatigue_histograms.plo"));
}

TEST_F(LongTerm, AccumulatedDamageFileReadsBackAsTheDamageFileOfACondition) {
  read_conditions(ltt::read_both());
  ASSERT_EQ(analyse().istat, 0);
  // Read once more as the only condition, with probability 1: weighting the
  // rates again by T reproduces the accumulated damage.
  read_conditions("READ SHORT TERM CONDITIONS\nSHORT TERM CONDITIONS\n1.0\naccumulated_fatigue_damage\nEND SHORT TERM CONDITIONS\nEND\n");
  const Run again = analyse();
  ASSERT_EQ(again.istat, 0);
  const std::vector<std::string> listing = again.listing;
  const std::size_t at = find(listing, "     Accumulated Fatigue Damage :");
  ASSERT_LT(at, listing.size());
  ASSERT_LT(at + 7, listing.size());
  EXPECT_EQ(listing[at + 6], "         1       0.1340E-01  0.0000E+00  0.9461E-02");
  EXPECT_EQ(listing[at + 7], "         2       0.5519E-01  0.0000E+00  0.9461E-02");
}

TEST_F(LongTerm, ShortTermUncertaintyReport) {
  read_conditions(ltt::read_both("SHORT TERM UNCERTAINTY ASSESSMENT\n10 5\n"));
  const Run r = analyse();
  ASSERT_EQ(r.istat, 0);
  const std::vector<std::string> results = file_lines("fatigue_analysis_results.lis");
  const std::vector<std::string> expected = ltt::oracle_section("uncertainty_short_term");
  // Heading C without a banner follows the sorted contributions.
  ASSERT_GE(results.size(), expected.size());
  EXPECT_EQ(ltt::lines_from(results, results.size() - expected.size(), expected.size()), expected);
  EXPECT_EQ(find(results, "     ----- Statistical uncertainty assessment --------------"), results.size());
}

TEST_F(LongTerm, CycleDistributionAndBothUncertaintyAssessments) {
  FATIGUE_PARAMETERS.CYCLE_DISTRIBUTION = 1;
  FATIGUE_PARAMETERS.CLASS_MODE = 1;
  FATIGUE_PARAMETERS.NUMBER_OF_CLASSES = 4;
  ltt::distribution_file(dir.file("cond1_cycles.dis"), ltt::kC1);
  ltt::distribution_file(dir.file("cond2_cycles.dis"), ltt::kC2, 5);
  read_conditions(ltt::read_both("SHORT TERM UNCERTAINTY ASSESSMENT\n10 5\nUNCERTAINTY ASSESSMENT\n10 321\n"));
  const Run r = analyse();
  ASSERT_EQ(r.istat, 0);

  const std::vector<std::string> results = file_lines("fatigue_analysis_results.lis");
  const std::vector<std::string> dist = ltt::oracle_section("distribution");
  expect_block(results, dist, 3);  // "----- Fatigue stress cycle distributions ..."
  const std::vector<std::string> both = ltt::oracle_section("uncertainty_both");
  ASSERT_GE(results.size(), both.size());
  EXPECT_EQ(ltt::lines_from(results, results.size() - both.size(), both.size()), both);
  // The seed variable carries the generator state on (model: 261596).
  EXPECT_EQ(FATIGUE_CONDITIONS.LONG_TERM_SEED, 261596);

  // Standard output: an empty line, then per load case the sampling's trace
  // lines and the row (one blank for the identifier).
  const std::vector<std::string> rows = ltt::oracle_section("stdout_both");
  std::vector<std::string> got;
  for (const std::string& l : r.out)
    if (l.rfind("     0.", 0) == 0) got.push_back(l);
  EXPECT_EQ(got, std::vector<std::string>(rows.begin() + 1, rows.end()));
  ASSERT_FALSE(r.out.empty());
  EXPECT_EQ(r.out.front(), "");

  // The accumulated distributions: 0.25 c1 + 0.75 c2, limits of condition
  // 1, response 5 from condition 1 alone.
  const std::string acc = dir.file("accumulated_distributions.dis");
  EXPECT_EQ(ltt::read_record_values(acc, 5, 4, 5), (std::vector<float>{0, 25, 50, 75, 100}));
  const std::vector<float> r2 = ltt::read_record_values(acc, 5, 5, 4);
  ASSERT_EQ(r2.size(), 4u);
  EXPECT_FLOAT_EQ(r2[0], 0.25f * 2.0e-3f + 0.75f * 4.0e-3f);
  EXPECT_FLOAT_EQ(r2[3], 0.25f * 1.0e-5f);
  const std::vector<float> r5 = ltt::read_record_values(acc, 5, 11, 4);
  EXPECT_FLOAT_EQ(r5[1], 0.25f * 1.0e-3f);

  // Two histogram blocks per reported load case: cycles, then damage.
  const std::vector<std::string> plot = file_lines("fatigue_histograms.plo");
  std::vector<std::string> titles;
  for (std::size_t i = 0; i + 1 < plot.size(); ++i)
    if (plot[i + 1] == " 1 1 3") titles.push_back(plot[i]);
  EXPECT_EQ(titles, (std::vector<std::string>{ltt::identifier(1, 1, 2), ltt::identifier(1, 1, 2),
                                              ltt::identifier(3, 2, 1), ltt::identifier(3, 2, 1),
                                              ltt::identifier(2, 1, 1), ltt::identifier(2, 1, 1)}));
  ASSERT_GE(plot.size(), 9u);
  EXPECT_EQ(plot[2], "          10");  // 4 classes: 2 * 4 + 2 points
  EXPECT_EQ(plot[6], "stress range");
  EXPECT_EQ(plot[7], "number of cycles");
}

TEST_F(LongTerm, LongTermUncertaintyAloneReportsToTheResultsFileOnly) {
  FATIGUE_PARAMETERS.CYCLE_DISTRIBUTION = 1;
  FATIGUE_PARAMETERS.CLASS_MODE = 1;
  FATIGUE_PARAMETERS.NUMBER_OF_CLASSES = 4;
  ltt::distribution_file(dir.file("cond1_cycles.dis"), ltt::kC1);
  ltt::distribution_file(dir.file("cond2_cycles.dis"), ltt::kC2, 5);
  read_conditions(ltt::read_both("UNCERTAINTY ASSESSMENT\n10 321\n"));
  const Run r = analyse();
  ASSERT_EQ(r.istat, 0);
  // The banner, heading B and the rows (damage, mean, CoV of the sampling).
  const std::vector<std::string> results = file_lines("fatigue_analysis_results.lis");
  const std::vector<std::string> expected = ltt::oracle_section("uncertainty_long_term");
  ASSERT_GE(results.size(), expected.size());
  EXPECT_EQ(ltt::lines_from(results, results.size() - expected.size(), expected.size()), expected);
  EXPECT_EQ(FATIGUE_CONDITIONS.LONG_TERM_SEED, 261596);
  // Standard output: the empty line and the trace lines of the three load
  // cases (two "NR=" lines each), no rows.
  ASSERT_FALSE(r.out.empty());
  EXPECT_EQ(r.out.front(), "");
  int nr_lines = 0;
  for (const std::string& l : r.out) {
    EXPECT_NE(l.rfind("     0.", 0), 0u) << l;
    if (l.rfind(" NR=", 0) == 0) ++nr_lines;
  }
  EXPECT_EQ(nr_lines, 6);
}

TEST_F(LongTerm, OnlyTheTenShortestLivesGetTheirDistributions) {
  // Twelve load cases of one hot spot and one position; the damage rate of
  // case j is RATE[j] * 1e-10 in both conditions.
  FatigueParameters& fp = FATIGUE_PARAMETERS;
  fp.HOTSPOT_COUNT = 1;
  fp.POSITION_COUNT = 1;
  fp.CYCLE_DISTRIBUTION = 1;
  fp.CLASS_MODE = 1;
  fp.NUMBER_OF_CLASSES = 4;
  FATIGUE_LOAD_CASES.LOAD_CASE_COUNT = 12;
  const int rate[12] = {3, 12, 7, 1, 9, 5, 11, 2, 8, 10, 4, 6};
  std::string sfd = "  1800.0\n";
  for (int j = 1; j <= 12; ++j)
    sfd += ltt::identifier(j, 1, 1) + "\n  " + std::to_string(rate[j - 1]) + ".0E-10\n";
  write_file(dir.file("cond1.sfd"), sfd);
  write_file(dir.file("cond2.sfd"), sfd);
  ltt::distribution_file(dir.file("cond1_cycles.dis"), ltt::kC1);
  ltt::distribution_file(dir.file("cond2_cycles.dis"), ltt::kC2);
  rt::OpenOptions o;
  o.status = rt::OpenStatus::Replace;
  ASSERT_EQ(rt::open(58, dir.file("interface.txt"), o), 0);
  RUN_CONTROL.RESULT_UNIT = 58;
  read_conditions(ltt::read_both("UNCERTAINTY ASSESSMENT\n10 321\n"));
  const Run r = analyse();
  rt::close(58);
  ASSERT_EQ(r.istat, 0);

  // Ranks 1 to 10 in order of increasing life (decreasing damage); cases 8
  // and 4, the two longest lives, are not reported.  The result interface
  // receives the same boxes.
  const std::vector<int> by_life{2, 7, 10, 5, 9, 3, 12, 6, 11, 1};
  for (const char* file : {"fatigue_analysis_results.lis", "interface.txt"}) {
    SCOPED_TRACE(file);
    const std::vector<std::string> lines = file_lines(file);
    EXPECT_LT(find(lines, "     ----- Fatigue stress cycle distributions --------------"), lines.size());
    std::vector<int> ranks, cases;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
      if (lines[i].rfind("     Criticality ranking....: ", 0) != 0) continue;
      ranks.push_back(std::stoi(lines[i].substr(30)));
      cases.push_back(std::stoi(lines[i + 1].substr(30)));
    }
    EXPECT_EQ(ranks, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(cases, by_life);
  }
  // Two histogram blocks per reported case.
  const std::vector<std::string> plot = file_lines("fatigue_histograms.plo");
  int blocks = 0;
  for (const std::string& l : plot) blocks += l == " 1 1 3";
  EXPECT_EQ(blocks, 20);
  // The uncertainty report lists every load case, in case order.
  const std::vector<std::string> results = file_lines("fatigue_analysis_results.lis");
  ASSERT_GE(results.size(), 12u);
  for (int j = 1; j <= 12; ++j) {
    const std::string& row = results[results.size() - 12 + static_cast<std::size_t>(j - 1)];
    EXPECT_EQ(row.substr(row.size() - ltt::identifier(j, 1, 1).size()), ltt::identifier(j, 1, 1));
  }
}

TEST_F(LongTerm, ResultInterfaceSummary) {
  rt::OpenOptions o;
  o.status = rt::OpenStatus::Replace;
  ASSERT_EQ(rt::open(58, dir.file("interface.txt"), o), 0);
  RUN_CONTROL.RESULT_UNIT = 58;
  read_conditions(ltt::read_both());
  const Run r = analyse();
  rt::close(58);
  ASSERT_EQ(r.istat, 0);
  const std::vector<std::string> lines = file_lines("interface.txt");
  EXPECT_LT(find(lines, "     ----- Fatigue Analysis Results ------------------------"), lines.size());
  EXPECT_LT(find(lines, "        1     0.1812E+02        2             1"), lines.size());
  EXPECT_LT(find(lines, "          2      0.8571E+02  0.0000E+00  0.7500E+02"), lines.size());
  // The sorted table is the results file's only.
  EXPECT_EQ(find(lines, "     Estimated Fatigue Life - Sorted:"), lines.size());
}

TEST_F(LongTerm, InteractiveRunsListTheConditionsOnTheScreen) {
  read_conditions(ltt::read_both());
  RUN_CONTROL.PROGRESS_LEVEL = 1;
  Run r = analyse();
  ASSERT_EQ(r.istat, 0);
  EXPECT_EQ(r.out, (std::vector<std::string>{"  ", "     Condition    Short-term   Generic file name",
                                             "     number      probability ", "  ",
                                             "         1         0.2500E+00  cond1",
                                             "         2         0.7500E+00  cond2", "",
                                             "     Long-term fatigue result processing"}));
  // Failures are echoed to the screen after the listing.
  std::filesystem::remove(dir.file("cond1.sfd"));
  r = analyse();
  RUN_CONTROL.PROGRESS_LEVEL = 0;
  EXPECT_EQ(r.istat, -1);
  ASSERT_GE(r.out.size(), 8u);
  EXPECT_EQ(ltt::lines_from(r.out, r.out.size() - 7, 7),
            ltt::lines_from(r.listing, r.listing.size() - 7, 7));
  // The damage file, then the condition and the line of the conditions
  // file that named it.
  EXPECT_EQ(ltt::lines_from(r.out, r.out.size() - 5, 5),
            (std::vector<std::string>{
                "     File name.....: " + rt::fit(std::string(rt::trim(RUN_CONTROL.FOLDER)) + "/cond1.sfd", 200),
                "     Reason........: No such file or directory", "     Condition.....: cond1",
                "     File name.....: " + dir.file("conditions.dat"), "     Line number...:     4"}));
}

// ---- failures -------------------------------------------------------------

std::vector<std::string> error_lines(const std::vector<std::string>& listing, const std::string& header) {
  const std::size_t at = fatt::find_line(listing, header);
  if (at == listing.size() || at == 0) return {};
  return ltt::lines_from(listing, at - 1, listing.size() - at + 1);
}

TEST_F(LongTerm, DamageFileFailures) {
  const std::string folder(rt::trim(RUN_CONTROL.FOLDER));
  struct Case {
    const char* name;
    std::string cond2;  // content of cond2.sfd ("" = no file)
    std::vector<std::string> lines;
  };
  const std::string sfd2 = rt::fit(folder + "/cond2.sfd", 200);
  std::string swapped = ltt::damage_file("3600.0", ltt::kD2, ltt::kU2);
  swapped.replace(swapped.find("case1_layer4_component1_location1_hotspot1"), 42,
                  "case1_layer4_component1_location1_hotspot9");
  // Each failure ends with the condition and the line of the conditions
  // file that named it.
  const std::vector<std::string> condition = {"     Condition.....: cond2",
                                              "     File name.....: " + dir.file("conditions.dat"),
                                              "     Line number...:     6"};
  const Case cases[] = {
      {"missing", "",
       {"", "     ** Error in routine FATIGUE_ANALYSIS **", "     File open Error", "     File Unit.....:   108",
        "     File name.....: " + sfd2, "     Reason........: No such file or directory"}},
      {"fewer responses", ltt::damage_file("3600.0", ltt::kD2, ltt::kU2, 11),
       {"", "     ** Error in routine FATIGUE_ANALYSIS **", "     File read Error", "     File Unit.....:   108",
        "     File name.....: " + sfd2}},
      {"bad value", "  1800.0\ncase1_layer4_component1_location1_hotspot1\n  1.0E-9x\n",
       {"", "     ** Error in routine FATIGUE_ANALYSIS **", "     File read Error", "     File Unit.....:   108",
        "     File name.....: " + sfd2, "     Line number...:     3",
        "     Value not accepted: 1.0E-9x (value 1 of the line) is not a number"}},
      // The identifier of line 3 (after the comment and the duration) and
      // the first condition's, which it should repeat.
      {"other identifiers", swapped,
       {"", "     ** Error in routine FATIGUE_ANALYSIS **", "     Inconsistent response identifiers",
        "     File name.....: " + sfd2, "     Line number...:     3",
        "     Identifier....: case1_layer4_component1_location1_hotspot9",
        "     In place of...: case1_layer4_component1_location1_hotspot1",
        "     First file....: " + folder + "/cond1.sfd"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(dir.file("cond2.sfd"));
    if (!c.cond2.empty()) write_file(dir.file("cond2.sfd"), c.cond2);
    read_conditions(ltt::read_both());
    const Run r = analyse();
    EXPECT_EQ(r.istat, -1);
    std::vector<std::string> expected = c.lines;
    expected.insert(expected.end(), condition.begin(), condition.end());
    EXPECT_EQ(error_lines(r.listing, "     ** Error in routine FATIGUE_ANALYSIS **"), expected);
    EXPECT_FALSE(exists("fatigue_damage_contributions.dat"));
    EXPECT_FALSE(exists("fatigue_analysis_results.lis"));
  }
}

// Damage rates that are finite in their files but not once weighted by the
// accumulation time (probability 0.75 of one year: a factor 2.4e7, so a
// rate of 1e33 becomes 2.4e40), or deviations whose squares are not
// (2.4e27 squared), end the processing with the response named.
TEST_F(LongTerm, DamageBeyondSinglePrecisionEndsTheProcessing) {
  struct Case {
    const char* what;
    const char* damage;       // rate of response 2 of condition 2
    const char* uncertainty;  // its short-term deviation
    std::string extra;        // conditions-file groups
  } cases[] = {
      {"weighted damage", "1.0E+33", "6.0E-10", ""},
      {"squared deviation", "2.0E-9", "1.0E+20", "SHORT TERM UNCERTAINTY ASSESSMENT\n10 5\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const char* d[12];
    const char* u[12];
    std::copy(ltt::kD2, ltt::kD2 + 12, d);
    std::copy(ltt::kU2, ltt::kU2 + 12, u);
    d[1] = c.damage;
    u[1] = c.uncertainty;
    write_file(dir.file("cond2.sfd"), ltt::damage_file("3600.0", d, u));
    read_conditions(ltt::read_both(c.extra));
    const Run r = analyse();
    EXPECT_EQ(r.istat, -1);
    const std::vector<std::string> lines = error_lines(r.listing, "     ** Error in LT_FPROS **");
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[2], "     Accumulated fatigue damage too large to be represented");
    EXPECT_EQ(lines[3], "     Response......: case1_layer4_component1_location1_hotspot2");
    for (const std::string& line : r.listing) {
      EXPECT_EQ(line.find("Inf"), std::string::npos) << line;
      EXPECT_EQ(line.find("NaN"), std::string::npos) << line;
    }
  }
}

TEST_F(LongTerm, NothingToAccumulateAndUncertaintyWithoutDistributions) {
  // No condition: refused, not an unlimited life; the file read as the
  // conditions is named with the line of its END.
  const std::vector<std::string> no_condition{
      "", "     ** Error in routine FATIGUE_ANALYSIS **", "     No short-term fatigue conditions to analyse",
      "     File name.....: " + dir.file("conditions.dat"),
      "     No condition was read from this file: no block SHORT TERM CONDITIONS with a condition before its END"};
  read_conditions("SHORT TERM CONDITIONS\nEND SHORT TERM CONDITIONS\nEND\n");
  Run r = analyse();
  EXPECT_EQ(r.istat, -1);
  std::vector<std::string> expected = no_condition;
  expected.push_back("     Line number...:     3");
  EXPECT_EQ(error_lines(r.listing, "     ** Error in routine FATIGUE_ANALYSIS **"), expected);
  // Another kind of file named in place of the conditions (SN curves): its
  // lines name no data group of the conditions; their count and the first
  // of them say what the file is.
  read_conditions("** SN curves\nFATIGUE CAPACITY DATA\nB1 in air\n  1  0  3.0\nEND\n");
  r = analyse();
  EXPECT_EQ(r.istat, -1);
  expected = no_condition;
  expected.insert(expected.end(), {"     Line number...:     5", "     Lines that name no data group:     3",
                                   "     The first of them:", "     Line number...:     2",
                                   "     Specified identifier: FATIGUE CAPACITY DATA"});
  EXPECT_EQ(error_lines(r.listing, "     ** Error in routine FATIGUE_ANALYSIS **"), expected);
  // A long-term uncertainty assessment needs CYCLE DISTRIBUTION: refused
  // before any condition is analysed or read, naming the fatigue input
  // that lacks it and the line of the conditions file that asks for the
  // assessment.
  FATIGUE_LOAD_CASES.INPUT_FILE = "fatigue.dat";
  read_conditions(ltt::read_both("UNCERTAINTY ASSESSMENT\n10 321\n"));
  r = analyse();
  EXPECT_EQ(r.istat, -1);
  const std::vector<std::string> refusal = {
      "", "     ** Error in routine FATIGUE_ANALYSIS **",
      "     Long-term uncertainty assessment needs the accumulated cycle distributions",
      "     CYCLE DISTRIBUTION must be given in the fatigue input", "     File name.....: fatigue.dat",
      "     The assessment is asked for in the short-term conditions",
      "     File name.....: " + dir.file("conditions.dat"), "     Line number...:     8"};
  EXPECT_EQ(error_lines(r.listing, "     ** Error in routine FATIGUE_ANALYSIS **"), refusal);
  EXPECT_FALSE(exists("fatigue_damage_contributions.dat"));
  // In an interactive run the refusal also goes to the screen.
  RUN_CONTROL.PROGRESS_LEVEL = 1;
  r = analyse();
  RUN_CONTROL.PROGRESS_LEVEL = 0;
  EXPECT_EQ(r.istat, -1);
  ASSERT_GE(r.out.size(), refusal.size());
  EXPECT_EQ(ltt::lines_from(r.out, r.out.size() - refusal.size(), refusal.size()), refusal);
}

TEST_F(LongTerm, AMissingConditionDistributionEndsTheResultProcessing) {
  FATIGUE_PARAMETERS.CYCLE_DISTRIBUTION = 1;
  FATIGUE_PARAMETERS.CLASS_MODE = 1;
  ltt::distribution_file(dir.file("cond1_cycles.dis"), ltt::kC1);
  read_conditions(ltt::read_both());
  const Run r = analyse();
  EXPECT_EQ(r.istat, -1);
  const std::size_t at = find(r.listing, "     ** Error in SDACC1B**");
  ASSERT_LT(at, r.listing.size());
  EXPECT_EQ(r.listing[at + 1], "     File open Error");
  EXPECT_EQ(r.listing[at + 4], "     Reason........: No such file or directory");
  EXPECT_EQ(r.listing[at + 5], "");
  EXPECT_EQ(r.listing[at + 6], "     ** Error in LT_FPROS **");
  EXPECT_EQ(r.listing[at + 7], "");
  EXPECT_EQ(r.listing[at + 8], "     ** Error in routine FATIGUE_ANALYSIS **");
  EXPECT_FALSE(exists("fatigue_damage_contributions.dat"));
}

TEST_F(LongTerm, AFailedScratchReadNamesTheFileThatWasRead) {
  read_conditions(ltt::read_both("SHORT TERM UNCERTAINTY ASSESSMENT\n10 5\n"));
  // Contributions of both conditions; an uncertainty file with record 1 only.
  int st = 0;
  const std::vector<float> d(12, 1.0e-3f);
  test_support::unit_lines([&](int unit) {
    CREATE_CONTRIBUTION_FILE(CONTRIBUTIONS_FILE_NAME, 109, 12, 2, unit, st);
    WRITE_CONTRIBUTION_RECORD(109, 1, d, 12, 1.0f, unit, st);
    WRITE_CONTRIBUTION_RECORD(109, 2, d, 12, 1.0f, unit, st);
    CREATE_CONTRIBUTION_FILE(UNCERTAINTY_FILE_NAME, 107, 12, 2, unit, st);
  });
  ASSERT_EQ(st, 0);
  std::vector<std::string> ids;
  for (int j = 1; j <= 3; ++j)
    for (int p = 1; p <= 2; ++p)
      for (int h = 1; h <= 2; ++h) ids.push_back(rt::fit(ltt::identifier(j, p, h), 80));
  int istat = 99;
  const std::vector<std::string> lines =
      test_support::unit_lines([&](int unit) { LT_FPROS(109, 107, unit, 6, ids, 100.0f, istat); });
  rt::close(109, true);
  rt::close(107, true);
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(lines, (std::vector<std::string>{"", "     ** Error in LT_FPROS **", "     File read Error",
                                             "     File Unit.....:   107",
                                             "     File name.....: " + rt::fit("fatigue_damage_uncertainty.dat", 200)}));
}

}  // namespace
