// Tests of the extreme analysis driver: the table cells and the cell table
// in blocks of five conditions, the result summary on the listing and the
// result-interface file for two conditions in statistical mode (layouts and
// values from gfortran with closed-form utilisations and the scipy estimate,
// oracle/extreme_analysis_layouts.f90), the ranking of the load cases handed
// to the load combination, and the error exits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "extreme_analysis_test_support.h"
#include "frame/analysis_entries.h"
#include "frame/captured_output.h"
#include "frame/run_control.h"
#include "runtime/runtime.h"
#include "tabulation/extreme_analysis.h"
#include "tabulation/extreme_input.h"

namespace {

using test_support::split_lines;
using test_support::unit_lines;

// ---- cells and the cell table ------------------------------------------------------------

TEST(ExtremeAnalysisCells, FlaggedOrExponentForm) {
  struct Case {
    int flag;
    float value;
    std::string cell;
  };
  const Case cases[] = {
      {0, 0.7102f, "0.7102E+00"}, {0, 0.0f, "0.0000E+00"}, {0, 12.5f, "0.1250E+02"},
      {1, 0.7102f, "  ---     "}, {-11, 0.0f, "  ---     "}, {0, -0.25f, "-.2500E+00"},
  };
  for (const Case& c : cases) {
    std::string cell;
    FORMAT_INTEGER_CELL(c.flag, c.value, cell);
    EXPECT_EQ(cell, c.cell) << c.flag << " " << c.value;
  }
}

// Six conditions: a block of five and a block of the sixth.
TEST(ExtremeAnalysisCells, TableInBlocksOfFiveConditions) {
  std::vector<std::string> cell(12);
  for (int i = 1; i <= 2; ++i) {
    for (int c = 1; c <= 6; ++c) {
      FORMAT_INTEGER_CELL(i == 2 && c == 4 ? 1 : 0, 1.5f * static_cast<float>(i) + 0.25f * static_cast<float>(c),
                          cell[static_cast<std::size_t>((c - 1) * 2 + i - 1)]);
    }
  }
  EXPECT_EQ(unit_lines([&](int unit) { PRINT_LOAD_CASE_TABLE(2, 6, cell, unit); }),
            tabtest::golden_lines("extreme_load_case_table.log"));
  EXPECT_TRUE(unit_lines([&](int unit) { PRINT_LOAD_CASE_TABLE(0, 6, cell, unit); }).empty());
  EXPECT_TRUE(unit_lines([&](int unit) { PRINT_LOAD_CASE_TABLE(2, 0, cell, unit); }).empty());
}

// ---- the analysis -----------------------------------------------------------------------

constexpr int kResultUnit = 78;

struct Analysis {
  int istat = 99;
  std::vector<std::string> listing, result_interface;
};

class ExtremeAnalysis : public xtest::ExtremeFolder {
 protected:
  void SetUp() override {
    xtest::ExtremeFolder::SetUp();
    // "small": ten samples; "long": the series of the scipy oracle.
    xtest::Response s;
    s.t = xtest::times(10, 1.0f);
    s.add("cy", {0.03f, 0.00f, -0.06f, 0.02f, 0.05f, -0.01f, 0.04f, 0.00f, 0.03f, 0.01f});
    s.add("cz", {0.04f, 0.05f, 0.08f, 0.00f, 0.00f, 0.02f, 0.03f, 0.06f, 0.04f, 0.00f});
    s.add("ten", {300, -400, 600, 100, 500, 200, 700, 800, 0, 250});
    s.add("tc", std::vector<float>(10, 500.0f));
    xtest::write_response(file("small"), s);
    xtest::Response l;
    l.t = xtest::times(2001, 0.5f);
    std::vector<float> cy, cz, ten;
    for (int i = 0; i <= 2000; ++i) {
      const double d = i;
      cy.push_back(static_cast<float>(0.05 + 0.03 * std::sin(0.7 * d) + 0.01 * std::sin(1.9 * d + 0.3)));
      cz.push_back(static_cast<float>(0.02 * std::cos(0.45 * d)));
      ten.push_back(static_cast<float>(500.0 + 200.0 * std::sin(0.31 * d + 1.0)));
    }
    l.add("cy", cy);
    l.add("cz", cz);
    l.add("ten", ten);
    l.add("tc", std::vector<float>(2001, 500.0f));
    xtest::write_response(file("long"), l);
  }
  Analysis run(bool with_result_interface = true) {
    Analysis a;
    const std::string ri = file("result_interface.txt");
    if (with_result_interface) {
      rt::OpenOptions replace;
      replace.status = rt::OpenStatus::Replace;
      EXPECT_EQ(rt::open(kResultUnit, ri, replace), 0);
      RUN_CONTROL.RESULT_UNIT = kResultUnit;
    }
    a.listing = unit_lines([&](int unit) {
      a.istat = 0;
      EXTREME_ANALYSIS(unit, rt::STDOUT_UNIT, a.istat);
    });
    if (with_result_interface) {
      rt::close(kResultUnit);
      RUN_CONTROL.RESULT_UNIT = 0;
      a.result_interface = split_lines(read_file(ri));
    }
    return a;
  }
  // The title lines of "extreme_loading.plo": the load cases in plot order.
  std::vector<std::string> plotted() {
    std::vector<std::string> titles;
    for (const std::string& l : split_lines(read_file(file("extreme_loading.plo")))) {
      if (l.rfind("extreme loading/capacity curve, load case no", 0) == 0) titles.push_back(l.substr(45));
    }
    return titles;
  }
};

TEST_F(ExtremeAnalysis, SummaryOnTheListingAndTheResultInterface) {
  xtest::set_input({{"cy", "cz", "ten"}, {"ZERO", "ZERO", "tc"}}, {"long", "small"});
  EXTREME_INPUT.ESTIMATION_MODE = ExtremeInput::STATISTICAL;
  const Analysis a = run();
  ASSERT_EQ(a.istat, 0);
  EXPECT_EQ(a.listing, tabtest::golden_lines("extreme_analysis_summary.log"));
  EXPECT_EQ(a.result_interface, tabtest::golden_lines("extreme_analysis_result_interface.txt"));
  EXPECT_EQ(plotted(), (std::vector<std::string>{"   1", "   2"}));
}

// One condition: no cell tables, the maximum tables show its values; no
// result-interface file: nothing is written to it.
TEST_F(ExtremeAnalysis, OneConditionHasNoCellTable) {
  xtest::set_input({{"cy", "cz", "ten"}}, {"small"});
  EXTREME_INPUT.ESTIMATION_MODE = ExtremeInput::STATISTICAL;
  const Analysis a = run(false);
  ASSERT_EQ(a.istat, 0);
  for (const std::string& l : a.listing) EXPECT_EQ(l.find("Load case/Load condition"), std::string::npos);
  // The deterministic maximum of "small" and its failed estimate.
  EXPECT_NE(std::find(a.listing.begin(), a.listing.end(), "        1        0.1166E+01"), a.listing.end());
  EXPECT_NE(std::find(a.listing.begin(), a.listing.end(), "        1          ---          Weibul fits failed"),
            a.listing.end());
}

TEST_F(ExtremeAnalysis, LoadCasesWithTheLargestDeterministicUtilisationAreCombined) {
  // Largest utilisations: 1: sqrt(1.36), 2 and 3: 0.5, 4: sqrt(0.61)
  // (tension 500, curvature 0.06), 5: 0.
  xtest::set_input({{"cy", "cz", "ten"}, {"ZERO", "ZERO", "tc"}, {"ZERO", "zero", "tc"}, {"cy", "ZERO", "tc"},
                    {"ZERO", "ZERO", "ZERO"}},
                   {"small"});
  struct Case {
    std::string name;
    int nout, mode;
    std::vector<std::string> plotted;  // empty: no plot file
  };
  const Case cases[] = {
      {"all of them, equal maxima by descending number", 20, 2, {"   1", "   4", "   3", "   2", "   5"}},
      {"the same ranking in statistical mode", 20, 1, {"   1", "   4", "   3", "   2", "   5"}},
      {"the two largest", 2, 2, {"   1", "   4"}},
      {"none", 0, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(file("extreme_loading.plo"));
    EXTREME_INPUT.OUTPUT_CASE_COUNT = c.nout;
    EXTREME_INPUT.ESTIMATION_MODE = c.mode;
    const Analysis a = run(false);
    ASSERT_EQ(a.istat, 0);
    if (c.plotted.empty()) {
      EXPECT_FALSE(std::filesystem::exists(file("extreme_loading.plo")));
    } else {
      EXPECT_EQ(plotted(), c.plotted);
    }
    bool statistical_tables = false;
    for (const std::string& l : a.listing) statistical_tables |= l.find("statistical extreme values") != std::string::npos;
    EXPECT_EQ(statistical_tables, c.mode == 1);
  }
}

TEST_F(ExtremeAnalysis, ErrorExits) {
  const std::string driver = "     ** Error in routine EXTREME_ANALYSIS **";
  // A failing condition: its lines, the driver's block, no summary.
  xtest::set_input({{"cy", "cz", "ten"}}, {"small", "missing"});
  Analysis a = run();
  EXPECT_EQ(a.istat, -1);
  const std::vector<std::string> tail = {"",
                                         "     ** Error in routine EXTREME_CAPACITY_CHECK**",
                                         "     Open error of global response key file",
                                         "",
                                         "     " + folder_.path() + "/missing.key",
                                         "     Reason........: No such file or directory",
                                         "",
                                         driver};
  EXPECT_EQ(a.listing, tail);
  EXPECT_TRUE(a.result_interface.empty());

  // A failing load combination (its plot file cannot be created): after
  // the complete summary, with the system's reason.
  std::filesystem::create_directory(file("extreme_loading.plo"));
  xtest::set_input({{"cy", "cz", "ten"}}, {"small"});
  a = run();
  EXPECT_EQ(a.istat, -1);
  ASSERT_GE(a.listing.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(a.listing.end() - 7, a.listing.end()),
            (std::vector<std::string>{"        1        0.1166E+01", "",
                                      "     ** Error in routine EXTREME_LOAD_COMBINATION **",
                                      "     Open error of plot file extreme_loading.plo",
                                      "     Reason........: Is a directory", "", driver}));
  EXPECT_FALSE(a.result_interface.empty());
}

}  // namespace
