// Tests of the extreme capacity check of one condition: the deterministic
// extreme and the utilisation series against the closed form of the
// elliptical capacity curve (window, conversion factors, negative tension,
// "ZERO" series), the utilisation series files read back, the statistical
// extreme of a long series against scipy (oracle/extreme_analysis_oracle.py)
// with the statuses of series that cannot be estimated, the extended
// listing in the layout gfortran prints from the same edit lists
// (oracle/extreme_analysis_layouts.f90), and every error report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "extreme_analysis_test_support.h"
#include "frame/captured_output.h"
#include "runtime/runtime.h"
#include "tabulation/extreme_capacity_check.h"
#include "tabulation/extreme_input.h"
#include "tabulation/extreme_value_estimation.h"

namespace {

using test_support::split_lines;
using test_support::unit_lines;
using xtest::Case;

// ---- fixtures ------------------------------------------------------------------------

// The "small" condition: ten samples at 1 s.
const std::vector<float> kSmallCy = {0.03f, 0.00f, -0.06f, 0.02f, 0.05f, -0.01f, 0.04f, 0.00f, 0.03f, 0.01f};
const std::vector<float> kSmallCz = {0.04f, 0.05f, 0.08f, 0.00f, 0.00f, 0.02f, 0.03f, 0.06f, 0.04f, 0.00f};
const std::vector<float> kSmallTen = {300, -400, 600, 100, 500, 200, 700, 800, 0, 250};

xtest::Response small_response() {
  xtest::Response r;
  r.t = xtest::times(10, 1.0f);
  r.add("cy", kSmallCy);
  r.add("cz", kSmallCz);
  r.add("ten", kSmallTen);
  r.add("tc", std::vector<float>(10, 500.0f));
  return r;
}

// The "long" condition of the scipy oracle: 2001 samples at 0.5 s.
xtest::Response long_response() {
  xtest::Response r;
  r.t = xtest::times(2001, 0.5f);
  std::vector<float> cy, cz, ten;
  for (int i = 0; i <= 2000; ++i) {
    const double d = i;
    cy.push_back(static_cast<float>(0.05 + 0.03 * std::sin(0.7 * d) + 0.01 * std::sin(1.9 * d + 0.3)));
    cz.push_back(static_cast<float>(0.02 * std::cos(0.45 * d)));
    ten.push_back(static_cast<float>(500.0 + 200.0 * std::sin(0.31 * d + 1.0)));
  }
  r.add("cy", cy);
  r.add("cz", cz);
  r.add("ten", ten);
  r.add("tc", std::vector<float>(2001, 500.0f));
  return r;
}

// The utilisation of the elliptical curve: the closed form in double
// precision of the single-precision samples.
double closed_form(float cy, float cz, float ten) {
  const double kappa = std::sqrt(static_cast<double>(cy) * cy + static_cast<double>(cz) * cz);
  return tabtest::ellipse_utilisation(kappa, static_cast<double>(ten));
}

struct Check {
  int istat = 99;
  std::vector<float> detmax, statmax;
  std::vector<int> fitstat;
  std::string utilname;
  std::vector<std::string> listing;
};

class ExtremeCapacityCheck : public xtest::ExtremeFolder {
 protected:
  void SetUp() override {
    xtest::ExtremeFolder::SetUp();
    xtest::write_response(file("small"), small_response());
    xtest::write_response(file("long"), long_response());
  }
  Check run(const std::string& generic, const std::string& utilname = "") {
    Check c;
    const int nlc = EXTREME_INPUT.NCASE;
    c.detmax.assign(static_cast<std::size_t>(nlc), -1.0f);
    c.statmax.assign(static_cast<std::size_t>(nlc), -1.0f);
    c.fitstat.assign(static_cast<std::size_t>(nlc), -99);
    c.utilname = xtest::line(utilname, 200);
    c.listing = unit_lines([&](int unit) {
      EXTREME_CAPACITY_CHECK(xtest::line(generic, 200), c.utilname, c.detmax, c.statmax, c.fitstat, unit, c.istat);
    });
    return c;
  }
};

// ---- deterministic extreme and utilisation series --------------------------------------

TEST_F(ExtremeCapacityCheck, DeterministicExtremeAndUtilisationSeriesAreTheClosedForm) {
  struct Window {
    std::string name;
    int flag;
    float start, end;
    int i1, i2;  // the samples used (1-based)
    float cfac, tfac;
  };
  const Window windows[] = {
      {"window off: all samples", 0, 2.5f, 7.5f, 1, 10, 1.0f, 1.0f},
      {"window 2.5 .. 7.5: samples 3 .. 8", 1, 2.5f, 7.5f, 3, 8, 1.0f, 1.0f},
      {"window 2 .. 7: samples 3 .. 8", 1, 2.0f, 7.0f, 3, 8, 1.0f, 1.0f},
      {"conversion factors", 0, 0.0f, 0.0f, 1, 10, 0.5f, 2.0f},
      {"zero factors make every series zero", 0, 0.0f, 0.0f, 1, 10, 0.0f, 0.0f},
      {"window of one sample", 1, 3.0f, 3.5f, 4, 4, 1.0f, 1.0f},
  };
  // Load case 2 swaps the curvature components, load case 3 is all zero.
  xtest::set_input({{"cy", "cz", "ten"}, {"cz", "cy", "ten"}, {"ZERO", "zero", "Zero"}}, {"small"});
  EXTREME_INPUT.UTILISATION_EXPORT = ExtremeInput::ON;
  for (const Window& w : windows) {
    SCOPED_TRACE(w.name);
    EXTREME_INPUT.WINDOW_FLAG = w.flag;
    EXTREME_INPUT.WINDOW_START = w.start;
    EXTREME_INPUT.WINDOW_END = w.end;
    EXTREME_INPUT.CURVATURE_FACTOR = w.cfac;
    EXTREME_INPUT.TENSION_FACTOR = w.tfac;
    const Check c = run("small", "run");
    ASSERT_EQ(c.istat, 0);
    EXPECT_TRUE(c.listing.empty());
    const int nw = w.i2 - w.i1 + 1;
    const std::string util = file("util_run.ts");
    // Records of NW words (at least the two of the header record).
    EXPECT_EQ(xtest::header_words(util), (std::vector<std::int32_t>{std::max(nw, 2), 4}));
    EXPECT_EQ(xtest::float_record(util, std::max(nw, 2), 2).front(), static_cast<float>(w.i1 - 1));
    EXPECT_EQ(xtest::float_record(util, std::max(nw, 2), 2)[static_cast<std::size_t>(nw - 1)],
              static_cast<float>(w.i2 - 1));
    EXPECT_EQ(read_file(file("util_run.key")), " time\nextreme_load_case_1\nextreme_load_case_2\nextreme_load_case_3\nEND\n");
    for (int lc = 1; lc <= 3; ++lc) {
      const std::vector<float> u = xtest::float_record(util, std::max(nw, 2), lc + 2);
      ASSERT_GE(static_cast<int>(u.size()), nw);
      double largest = 0.0;
      for (int k = 0; k < nw; ++k) {
        const std::size_t s = static_cast<std::size_t>(w.i1 - 1 + k);
        const double want =
            lc == 3 ? 0.0 : closed_form(w.cfac * kSmallCy[s], w.cfac * kSmallCz[s], w.tfac * kSmallTen[s]);
        EXPECT_NEAR(u[static_cast<std::size_t>(k)], want, 1e-6 * want) << "load case " << lc << " sample " << k + 1;
        largest = std::max(largest, want);
      }
      EXPECT_NEAR(c.detmax[static_cast<std::size_t>(lc - 1)], largest, 1e-6 * largest) << "load case " << lc;
    }
    // Deterministic mode leaves the statistical outputs alone.
    EXPECT_EQ(c.statmax, std::vector<float>(3, -1.0f));
    EXPECT_EQ(c.fitstat, std::vector<int>(3, -99));
  }
}

// Hand values of the window 2.5 .. 7.5: sample 3 (T = 600, curvature
// 0.1) gives sqrt(0.36 + 1); sample 4 of load case 1 has a negative tension
// outside the window; with the window off, sample 2 (T = -400, curvature
// 0.05) counts with |T|.
TEST_F(ExtremeCapacityCheck, HandValuesOfTheSmallCondition) {
  xtest::set_input({{"cy", "cz", "ten"}, {"ZERO", "ZERO", "tc"}}, {"small"});
  EXTREME_INPUT.TENSION_FACTOR = 0.5f;  // tension 400 .. -200 .. 0
  EXTREME_INPUT.CURVATURE_FACTOR = 0.5f;
  Check c = run("small");
  ASSERT_EQ(c.istat, 0);
  // Largest: sample 3, T = 300, curvature 0.05: sqrt(0.09 + 0.25).
  EXPECT_FLOAT_EQ(c.detmax[0], static_cast<float>(std::sqrt(0.34)));
  EXPECT_FLOAT_EQ(c.detmax[1], 0.25f);
  // The blank utilisation name became the generic name.
  EXPECT_EQ(c.utilname, xtest::line("small", 200));
  EXPECT_FALSE(std::filesystem::exists(file("util_small.ts")));  // no export asked for
}

// The resultant curvature is the single-precision root of the
// single-precision sum of squares.  Each pair below gives a root one unit
// in the last place away from the double-precision value rounded (the
// third column, computed offline by rounding every operation to single
// precision): the utilisation of the pair is that of the single-precision
// root as the Y-curvature alone.
TEST_F(ExtremeCapacityCheck, ResultantCurvatureInSinglePrecision) {
  const std::vector<float> cy = {0.004636242054402828f, 0.034282296895980835f, 0.051646050065755844f,
                                 0.04282589629292488f,  -0.011075789108872414f, 0.034254707396030426f};
  const std::vector<float> cz = {0.04825036972761154f, -0.08719371259212494f, 0.01821991614997387f,
                                 0.08421973139047623f, 0.08711734414100647f,  -0.06738007813692093f};
  const std::vector<float> root = {0.04847260192036629f, 0.09369108080863953f, 0.05476567894220352f,
                                   0.0944829061627388f,  0.08781858533620834f, 0.0755874365568161f};
  xtest::Response r;
  r.t = xtest::times(6, 1.0f);
  r.add("cy", cy);
  r.add("cz", cz);
  r.add("root", root);
  r.add("ten", std::vector<float>(6, 0.0f));
  xtest::write_response(file("pairs"), r);
  xtest::set_input({{"cy", "cz", "ten"}, {"root", "ZERO", "ten"}}, {"pairs"});
  EXTREME_INPUT.UTILISATION_EXPORT = ExtremeInput::ON;
  const Check c = run("pairs");
  ASSERT_EQ(c.istat, 0);
  const std::vector<float> pairs = xtest::float_record(file("util_pairs.ts"), 6, 3);
  const std::vector<float> roots = xtest::float_record(file("util_pairs.ts"), 6, 4);
  ASSERT_EQ(pairs.size(), 6u);
  EXPECT_EQ(pairs, roots);
}

// A curvature whose square, or the sum of whose squares, lies beyond the
// single-precision range (above about 3.4e38) has no resultant: the check
// stops, naming condition, load case, sample and time.  A square just
// inside the range keeps its utilisation (1e19 / 0.1 on the elliptical
// curve).
TEST_F(ExtremeCapacityCheck, ResultantCurvatureBeyondSinglePrecision) {
  const std::string header = "     ** Error in routine EXTREME_CAPACITY_CHECK**";
  const std::string message = "     Resultant curvature that is not a finite number";
  struct Case {
    std::string name;
    float cy, cz;  // sample 4 (time 3) of "cy" and "cz"
    std::vector<std::string> listing;
  };
  const Case cases[] = {
      {"square just inside the range", 1.0e19f, 0.0f, {}},
      {"square beyond the range",
       1.0e30f,
       0.0f,
       {"", header, message, "     Condition.....: huge", "     Load case.....:        2",
        "     Sample........:        4", "     Time..........: 0.300000E+01"}},
      {"sum of squares beyond the range",
       1.5e19f,
       -1.5e19f,
       {"", header, message, "     Condition.....: huge", "     Load case.....:        2",
        "     Sample........:        4", "     Time..........: 0.300000E+01"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    xtest::Response huge = small_response();
    huge.x[3] = k.cy;       // "cy", sample 4
    huge.x[10 + 3] = k.cz;  // "cz", sample 4
    xtest::write_response(file("huge"), huge);
    xtest::set_input({{"ZERO", "ZERO", "ten"}, {"cy", "cz", "ten"}}, {"huge"});
    const Check c = run("huge");
    // A refused curvature names the series file it comes from.
    std::vector<std::string> expected = k.listing;
    if (!expected.empty())
      expected.insert(expected.end(), {"     The curvature comes from:", "     File name.....: " + file("huge.ts")});
    EXPECT_EQ(c.listing, expected);
    EXPECT_NEAR(c.detmax[0], 0.8, 1e-7);  // |T| / 1000 at most
    if (k.listing.empty()) {
      EXPECT_EQ(c.istat, 0);
      EXPECT_NEAR(c.detmax[1], 1.0e20, 1e-6 * 1.0e20);
    } else {
      EXPECT_EQ(c.istat, -1);
      EXPECT_EQ(c.detmax[1], -1.0f);
    }
  }
}

// The utilisation files of a condition in a folder lie in that folder,
// "util_" before the file's own name; a name of 200 characters is not cut.
TEST_F(ExtremeCapacityCheck, UtilisationFilesBesideTheirCondition) {
  std::filesystem::create_directory(file("sub"));
  xtest::write_response(file("sub/sea_state_01"), small_response());
  xtest::set_input({{"cy", "cz", "ten"}}, {"sub/sea_state_01"});
  EXTREME_INPUT.UTILISATION_EXPORT = ExtremeInput::ON;
  Check c = run("sub/sea_state_01");
  ASSERT_EQ(c.istat, 0) << c.listing.size();
  EXPECT_EQ(read_file(file("sub/util_sea_state_01.key")), " time\nextreme_load_case_1\nEND\n");
  EXPECT_EQ(xtest::header_words(file("sub/util_sea_state_01.ts")), (std::vector<std::int32_t>{10, 2}));

  const std::string long_name = "sub/" + std::string(196, 'c');
  xtest::write_response(file(long_name), small_response());
  c = run(long_name);
  ASSERT_EQ(c.istat, 0);
  EXPECT_EQ(read_file(file("sub/util_" + std::string(196, 'c') + ".key")), " time\nextreme_load_case_1\nEND\n");
  EXPECT_TRUE(std::filesystem::exists(file("sub/util_" + std::string(196, 'c') + ".ts")));
}

// A utilisation series that cannot be written (the file is a link to a
// device that takes no data): its records reach the device when the file is
// closed at the latest, and the failure fails the step.
TEST_F(ExtremeCapacityCheck, UtilisationSeriesThatCannotBeWrittenFailsTheStep) {
  xtest::write_response(file("sea_state_01"), small_response());
  xtest::set_input({{"cy", "cz", "ten"}}, {"sea_state_01"});
  EXTREME_INPUT.UTILISATION_EXPORT = ExtremeInput::ON;
  std::filesystem::create_symlink("/dev/full", file("util_sea_state_01.ts"));
  const Check c = run("sea_state_01");
  EXPECT_EQ(c.istat, -1);
  const auto at = std::find(c.listing.begin(), c.listing.end(), "     Write error of utilisation timeseries file");
  ASSERT_NE(at, c.listing.end());
  EXPECT_EQ(at[-1], "     ** Error in routine EXTREME_CAPACITY_CHECK**");
}

// ---- statistical extreme ---------------------------------------------------------------------

TEST_F(ExtremeCapacityCheck, StatisticalExtremeAgainstScipyAndTheStatusesOfUnusableSeries) {
  xtest::set_input({{"cy", "cz", "ten"}, {"ZERO", "ZERO", "tc"}, {"ZERO", "ZERO", "ZERO"}}, {"long"});
  EXTREME_INPUT.ESTIMATION_MODE = ExtremeInput::STATISTICAL;
  EXTREME_INPUT.DURATION = 10800.0f;
  EXTREME_INPUT.PERCENTILE = 0.9f;
  Check c = run("long");
  ASSERT_EQ(c.istat, 0);
  // scipy: largest utilisation 1.1493819952011108 (sample 1341); 229 global
  // maxima, Weibull (0.57244, 0.44949, 5.5042), NEXT 2473, 0.9 percentile
  // of the Gumbel extreme 1.2596379905720276.
  EXPECT_NEAR(c.detmax[0], 1.1493819952011108, 2e-7);
  EXPECT_EQ(c.fitstat[0], WEIPEX_DONE);
  // Moments and fit in single precision: within 5e-6 of the estimate.
  EXPECT_NEAR(c.statmax[0], 1.2596379905720276, 5e-6 * 1.26);
  // A constant utilisation of 0.5 and the zero series: standard deviation
  // below the zero criterion, the sample maximum reported.
  EXPECT_EQ(c.fitstat[1], WEIPEX_CONSTANT);
  EXPECT_FLOAT_EQ(c.statmax[1], 0.5f);
  EXPECT_FLOAT_EQ(c.detmax[1], 0.5f);
  EXPECT_EQ(c.fitstat[2], WEIPEX_CONSTANT);
  EXPECT_EQ(c.statmax[2], 0.0f);

  // The ten samples of the small condition have three global maxima; a
  // window of one sample cannot be estimated at all (extreme 0).
  xtest::set_input({{"cy", "cz", "ten"}}, {"small"});
  EXTREME_INPUT.ESTIMATION_MODE = ExtremeInput::STATISTICAL;
  c = run("small");
  ASSERT_EQ(c.istat, 0);
  EXPECT_EQ(c.fitstat[0], WEIPEX_FEW_MAXIMA);
  EXPECT_FLOAT_EQ(c.statmax[0], static_cast<float>(std::sqrt(1.36)));
  EXTREME_INPUT.WINDOW_FLAG = 1;
  EXTREME_INPUT.WINDOW_START = 3.0f;
  EXTREME_INPUT.WINDOW_END = 3.5f;
  c = run("small");
  ASSERT_EQ(c.istat, 0);
  EXPECT_EQ(c.fitstat[0], WEIPEX_IMPOSSIBLE);
  EXPECT_EQ(c.statmax[0], 0.0f);
  EXPECT_FLOAT_EQ(c.detmax[0], static_cast<float>(std::sqrt(0.01 + 0.04)));  // sample 4: T = 100, 0.02
}

// ---- extended listing ------------------------------------------------------------------------

TEST_F(ExtremeCapacityCheck, ExtendedListingIsTheFortranLayout) {
  xtest::set_input({{"cy", "cz", "ten"}, {"ZERO", "ZERO", "ZERO"}}, {"small"});
  EXTREME_INPUT.ESTIMATION_MODE = ExtremeInput::STATISTICAL;
  EXTREME_INPUT.DURATION = 100.0f;
  EXTREME_INPUT.EXTENDED_PRINT = ExtremeInput::ON;
  EXTREME_INPUT.UTILISATION_EXPORT = ExtremeInput::ON;
  EXTREME_INPUT.WINDOW_FLAG = 1;
  EXTREME_INPUT.WINDOW_START = 2.5f;
  EXTREME_INPUT.WINDOW_END = 7.5f;
  const Check c = run("small");
  ASSERT_EQ(c.istat, 0);
  EXPECT_EQ(c.listing, tabtest::golden_lines("extreme_capacity_check_extended.log"));

  // Deterministic mode: the two-column summary.
  EXTREME_INPUT.ESTIMATION_MODE = ExtremeInput::DETERMINISTIC;
  const std::vector<std::string> det = run("small").listing;
  const std::vector<std::string> golden = tabtest::golden_lines("extreme_capacity_check_deterministic.log");
  ASSERT_GE(det.size(), golden.size());
  EXPECT_EQ(std::vector<std::string>(det.end() - static_cast<std::ptrdiff_t>(golden.size()), det.end()), golden);
}

// ---- errors -------------------------------------------------------------------------------

TEST_F(ExtremeCapacityCheck, ErrorsEndTheCheckWithTheirLines) {
  const std::string header = "     ** Error in routine EXTREME_CAPACITY_CHECK**";
  const std::string read_error = "     Error reading global response timeseries file";
  const std::string folder = folder_.path();
  // Pairs with faults.
  write_file(file("nokeys.key"), "** only a comment\nEND\n");
  write_file(file("nokeys.ts"), read_file(file("small.ts")));
  write_file(file("noseries.key"), "time\ncy\nEND\n");
  xtest::Response two;
  two.t = xtest::times(2, 1.0f);
  two.add("cy", {0.0f, 1.0f});
  xtest::write_response(file("two"), two);
  xtest::Response bad = small_response();
  bad.x[25] = std::numeric_limits<float>::infinity();  // "ten", sample 6
  xtest::write_response(file("bad"), bad);
  xtest::Response badtime = small_response();
  badtime.t[3] = std::numeric_limits<float>::quiet_NaN();
  xtest::write_response(file("badtime"), badtime);

  struct Fault {
    std::string name, generic, y;
    std::vector<std::string> lines;
  };
  const Fault faults[] = {
      {"blank generic name", "", "cy", {"", header, "     No global response file specified"}},
      {"missing key file",
       "missing",
       "cy",
       {"", header, "     Open error of global response key file", "", "     " + folder + "/missing.key",
        "     Reason........: No such file or directory"}},
      // The comment line and END: the list ends at line 2.
      {"key file without identifiers",
       "nokeys",
       "cy",
       {"", header, "     Empty global response data file", "     File name.....: " + folder + "/nokeys.key",
        "     Line number...:     2",
        "     The key file names no series: line 1 names the time record, each line after it the next series, up "
        "to a line END"}},
      {"missing series file",
       "noseries",
       "cy",
       {"", "     ** Error in routine OPEN_EXDAF2 **", "     File open Error",
        "     File Type.....:  direct access data file", "     File Unit.....:    81",
        "     File name.....: " + folder + "/noseries.ts", "     Record length.:     1",
        rt::format("(5X,A,I5)", "Error code....: ", rt::IOERR_FILE_NOT_FOUND), "     Reason........: No such file or directory", "", header,
        "     Open error of global response timeseries file", "", "     " + folder + "/noseries.ts"}},
      {"two time steps",
       "two",
       "cy",
       {"", header, "     Empty global response data file", "     File name.....: " + folder + "/two.ts",
        "     Time steps....:            2 (header word 1)",
        "     A series file needs more than 2 time steps: word 1 of its header is their number"}},
      {"unknown identifier",
       "small",
       "Cy",
       {"", "     ** Error in routine RTSDAF **", "     Response identifier not found", "     File unit.....:    81",
        "     Identifier....: Cy", "     File name.....: " + folder + "/small.ts",
        "     Key file......: " + folder + "/small.key", "", "     ** Error in routine ZRTSDAF **", "", header,
        read_error}},
      {"a value that is not finite",
       "bad",
       "cy",
       {"", header, read_error, "     Value that is not a finite number in series : ten",
        "     File name.....: " + folder + "/bad.ts", "     Time step.....:        6"}},
      {"a time that is not finite",
       "badtime",
       "cy",
       {"", header, read_error, "     Time value that is not a finite number"}},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.name);
    xtest::set_input({{f.y, "cz", "ten"}}, {f.generic});
    EXTREME_INPUT.UTILISATION_EXPORT = ExtremeInput::ON;
    const Check c = run(f.generic);
    EXPECT_EQ(c.istat, -1);
    EXPECT_EQ(c.listing, f.lines);
  }
}

// A failure in a later load case keeps the results of the earlier ones and
// the utilisation records written so far (no "END" line).
TEST_F(ExtremeCapacityCheck, FailureInALaterLoadCaseKeepsTheEarlierResults) {
  xtest::set_input({{"cy", "cz", "ten"}, {"cy", "cz", "TEN"}}, {"small"});
  EXTREME_INPUT.UTILISATION_EXPORT = ExtremeInput::ON;
  const Check c = run("small");
  EXPECT_EQ(c.istat, -1);
  EXPECT_NEAR(c.detmax[0], std::sqrt(1.36), 1e-6);
  EXPECT_EQ(c.detmax[1], -1.0f);
  EXPECT_EQ(read_file(file("util_small.key")), " time\nextreme_load_case_1\n");
  EXPECT_EQ(xtest::float_record(file("util_small.ts"), 10, 3).size(), 10u);
}

}  // namespace
