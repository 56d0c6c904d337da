// long_term_run_test.cpp - the long-term fatigue analysis and the histogram
// converter inside runs of the program, on the examples
// flexible_pipe_long_term.inp (three analysed sea states) and
// flexible_pipe_histogram.inp (histogram bins turned into series and
// analysed): status lines, the files of every condition, and the long-term
// damage rate of every response checked against the probability-weighted
// sum of the conditions' short-term damage rates read from their ".sfd"
// files; the failures of the run with the ERROR status.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "fatigue_test_support.h"
#include "frame/captured_output.h"
#include "frame/tavrin_process.h"

namespace {

namespace fs = std::filesystem;

std::string example(const std::string& name) { return std::string(TAVRIN_SOURCE_DIR) + "/examples/" + name; }

void copy_examples(const ScratchFolder& f, std::initializer_list<const char*> names) {
  for (const char* name : names) fs::copy_file(example(name), f.file(name));
}

std::vector<std::string> lines_of(const std::string& file) { return test_support::split_lines(read_file(file)); }

// A damage file: the duration, then (identifier, first value) per response.
struct DamageFile {
  double duration = 0.0;
  std::vector<std::string> ids;
  std::vector<double> rates;
};

DamageFile read_damage(const std::string& file) {
  DamageFile d;
  const std::vector<std::string> lines = lines_of(file);
  EXPECT_FALSE(lines.empty()) << file;
  if (lines.empty()) return d;
  d.duration = std::stod(lines[0]);
  for (std::size_t i = 1; i + 1 < lines.size(); i += 2) {
    d.ids.push_back(lines[i]);
    std::istringstream in(lines[i + 1]);
    double v = 0.0;
    in >> v;
    d.rates.push_back(v);
  }
  return d;
}

// The long-term rate of each response against sum_w p_w D_w (double).
void expect_weighted_sum(const ScratchFolder& f, const std::vector<std::string>& generic,
                         const std::vector<double>& prob) {
  const DamageFile acc = read_damage(f.file("accumulated_fatigue_damage.sfd"));
  ASSERT_FALSE(acc.rates.empty());
  std::vector<double> sum(acc.rates.size(), 0.0);
  double duration = 0.0;
  for (std::size_t w = 0; w < generic.size(); ++w) {
    const DamageFile d = read_damage(f.file(generic[w] + ".sfd"));
    ASSERT_EQ(d.ids, acc.ids) << generic[w];
    for (std::size_t k = 0; k < sum.size(); ++k) sum[k] += prob[w] * d.rates[k];
    duration += d.duration / static_cast<double>(generic.size());
  }
  EXPECT_NEAR(acc.duration, duration, 1e-5 * duration);
  double largest = 0.0;
  for (std::size_t k = 0; k < sum.size(); ++k) {
    EXPECT_NEAR(acc.rates[k], sum[k], 2e-6 * sum[k] + 1e-30) << acc.ids[k];
    largest = std::max(largest, sum[k]);
  }
  EXPECT_GT(largest, 0.0);
}

TEST(LongTermRun, ThreeAnalysedSeaStates) {
  ScratchFolder f;
  copy_examples(f, {"flexible_pipe.csd", "flexible_pipe_fatigue.dat", "flexible_pipe_sn_curves.dat",
                    "flexible_pipe_long_term.inp", "flexible_pipe_long_term_conditions.dat",
                    "flexible_pipe_sea_state_1.key", "flexible_pipe_sea_state_1.ts", "flexible_pipe_sea_state_2.key",
                    "flexible_pipe_sea_state_2.ts", "flexible_pipe_sea_state_3.key", "flexible_pipe_sea_state_3.ts"});
  const TavrinRun run = run_tavrin(f, "-b flexible_pipe_long_term.inp");
  EXPECT_EQ(run.exit_status, 0);
  const std::vector<std::string> status = lines_of(f.file("Tavrin_Manager_status.txt"));
  EXPECT_NE(fatt::find_line(status, "NORMAL  :   Read short-term fatigue conditions from file"), status.size());
  EXPECT_NE(fatt::find_line(status, "NORMAL  :   Helix fatigue analysis"), status.size());
  EXPECT_NE(fatt::find_line(status, "     Number of short-term conditions...:        3"), status.size());
  EXPECT_NE(run.out.find(" IUALT=           1\n"), std::string::npos);

  const std::vector<std::string> generic{"flexible_pipe_sea_state_1", "flexible_pipe_sea_state_2",
                                         "flexible_pipe_sea_state_3"};
  for (const std::string& g : generic) {
    EXPECT_TRUE(fs::exists(f.file(g + ".log"))) << g;
    EXPECT_TRUE(fs::exists(f.file(g + "_cycles.dis"))) << g;
  }
  expect_weighted_sum(f, generic, {0.6, 0.3, 0.1});
  for (const char* out : {"fatigue_analysis_results.lis", "accumulated_distributions.dis", "fatigue_histograms.plo"})
    EXPECT_TRUE(fs::exists(f.file(out))) << out;
  EXPECT_FALSE(fs::exists(f.file("fatigue_damage_contributions.dat")));
  EXPECT_FALSE(fs::exists(f.file("fatigue_damage_uncertainty.dat")));

  // The log of a condition begins with the program banner and holds its
  // short-term listing.
  const std::vector<std::string> log = lines_of(f.file("flexible_pipe_sea_state_2.log"));
  EXPECT_NE(fatt::find_line(log, "     ID : case2_layer4_component1_location8_hotspot4"), log.size());
  const std::vector<std::string> results = lines_of(f.file("fatigue_analysis_results.lis"));
  EXPECT_NE(fatt::find_line(results, "     ----- Statistical uncertainty assessment --------------"), results.size());
}

TEST(LongTermRun, HistogramBinsAnalysedAsConditions) {
  ScratchFolder f;
  copy_examples(f, {"flexible_pipe.csd", "flexible_pipe_sn_curves.dat", "flexible_pipe_histogram.inp",
                    "flexible_pipe_histogram.dat", "flexible_pipe_histogram_fatigue.dat"});
  const TavrinRun run = run_tavrin(f, "-b flexible_pipe_histogram.inp");
  EXPECT_EQ(run.exit_status, 0);
  const std::vector<std::string> status = lines_of(f.file("Tavrin_Manager_status.txt"));
  EXPECT_NE(fatt::find_line(status, "NORMAL  :   Time series generation from histogram"), status.size());
  EXPECT_NE(fatt::find_line(status, "NORMAL  :   Helix fatigue analysis"), status.size());
  // Probabilities 2.4e6, 5.5e5 and 5e4 of 3e6 cycles a year.
  expect_weighted_sum(f, {"Cycle_Class1", "Cycle_Class2", "Cycle_Class3"},
                      {static_cast<double>(0.8f), static_cast<double>(static_cast<float>(5.5e5 / 3e6)),
                       static_cast<double>(static_cast<float>(5e4 / 3e6))});
  // The accumulated distribution of the critical location keeps the cycles
  // of every bin that loads it: each series holds ten cycles in its
  // analysed duration, weighted by the bin's probability over a year.
  const std::vector<std::string> results = lines_of(f.file("fatigue_analysis_results.lis"));
  const std::size_t box = fatt::find_line(results, "     Criticality ranking....:   1");
  ASSERT_LT(box + 3, results.size());
  const std::string id = "case1_layer4_component1_location" + std::to_string(std::stoi(results[box + 3].substr(30))) +
                         "_hotspot" + std::to_string(std::stoi(results[box + 2].substr(30)));
  const double counts[] = {2.4e6, 5.5e5, 5.0e4};
  double expected = 0.0;
  for (int i = 1; i <= 3; ++i) {
    const DamageFile d = read_damage(f.file("Cycle_Class" + std::to_string(i) + ".sfd"));
    for (std::size_t k = 0; k < d.ids.size(); ++k)
      if (d.ids[k] == id && d.rates[k] > 0.0) expected += 10.0 / d.duration * counts[i - 1] / 3.0e6 * 3.1536e7;
  }
  const std::size_t at = fatt::find_line(results, "     limit (nom)   limit (nom)     cycles       (scf incl.)");
  ASSERT_LT(at + 23, results.size());
  double cycles = 0.0;
  for (std::size_t i = at + 3; i < at + 23; ++i) {
    std::istringstream in(results[i]);
    double lo = 0, hi = 0, n = 0;
    in >> lo >> hi >> n;
    cycles += n;
  }
  EXPECT_GT(expected, 0.0);
  EXPECT_NEAR(cycles, expected, 1e-5 * expected);
}

TEST(LongTermRun, FailuresEndTheRunWithError) {
  struct Case {
    const char* name;
    std::string conditions;  // "" = the conditions file is missing
    const char* step;
  };
  const Case cases[] = {
      {"missing conditions file", "", "ERROR       Read short-term fatigue conditions from file"},
      {"condition without its damage file",
       "READ SHORT TERM CONDITIONS\nSHORT TERM CONDITIONS\n1.0\nno_such_state\nEND SHORT TERM CONDITIONS\nEND\n",
       "ERROR       Helix fatigue analysis"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder f;
    copy_examples(f, {"flexible_pipe.csd", "flexible_pipe_fatigue.dat", "flexible_pipe_sn_curves.dat",
                      "flexible_pipe_long_term.inp"});
    if (!c.conditions.empty()) write_file(f.file("flexible_pipe_long_term_conditions.dat"), c.conditions);
    const TavrinRun run = run_tavrin(f, "-b flexible_pipe_long_term.inp");
    const std::vector<std::string> status = lines_of(f.file("Tavrin_Manager_status.txt"));
    EXPECT_NE(fatt::find_line(status, c.step), status.size());
    const std::vector<std::string> listing = lines_of(f.file("tavrin.log"));
    EXPECT_NE(fatt::find_line(listing, "     ** Error in program TAVRIN **"), listing.size());
    (void)run;
  }
}

}  // namespace
