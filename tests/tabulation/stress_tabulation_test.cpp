// stress_tabulation_test.cpp - STRESS_TABULATION called directly: the
// cross-section capacity curve of a free thin tube against its hand
// computation (oracle/stress_tabulation_oracle.py, part 2), the outputs
// with and without usage factors and result database, the record layout of
// a small database, and the error lines of the arguments and of the stored
// system.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "crosssection/axsy_solution.h"
#include "crosssection/axsy_store.h"
#include "frame/analysis_entries.h"
#include "runtime/runtime.h"
#include "tabulation/capacity_curve_files.h"
#include "tabulation/capacity_curves.h"
#include "tabulation/stress_tabulation_test_support.h"

namespace {

// The free thin tube (ri 0.2, t 0.01, E 2e11, capacity 3e8, no pressure):
// von Mises stress T/A + E K ro, so that the allowable curvature at usage
// factor u is (u 3e8 - T/A)/(E ro), not below 0.
const std::vector<double> kTension = {0.0, 1.0e6, 2.0e6, 3.0e6, 4.0e6};
const std::vector<double> kCurvature = {0.0, 0.001, 0.002, 0.003, 0.004, 0.005};
const std::vector<double> kUsage = {0.5, 0.8, 1.0};
const std::array<std::array<double, 3>, 5> kAllowable = {{
    {0.003571428571428571, 0.005714285714285713, 0.007142857142857142},
    {0.0017229391560626512, 0.0038657962989197933, 0.005294367727491222},
    {0.0, 0.002017306883553874, 0.0034458783121253025},
    {0.0, 0.00016881746818795442, 0.0015973888967593828},
    {0.0, 0.0, 0.0},
}};

void thin_tube(double scap = 3.0e8) { stt::single_cylinder(11, 0.2, 0.01, 2.0e11, 0.25, scap); }

class StressTabulationCall : public rst::InScratchFolder {
 protected:
  static constexpr int kSizes = -999;  // a count taken from its array

  std::vector<std::string> tabulate(const std::vector<double>& t, const std::vector<double>& ck, int npos,
                                    const std::vector<double>& u, int& istat, int nt = kSizes, int nk = kSizes,
                                    int nu = kSizes) {
    const auto count = [](int n, std::size_t size) { return n == kSizes ? static_cast<int>(size) : n; };
    return stt::listing([&](int unit) {
      STRESS_TABULATION(t, ck, count(nt, t.size()), count(nk, ck.size()), npos, count(nu, u.size()), u, unit, istat);
    });
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }
};

TEST_F(StressTabulationCall, CapacityCurveOfAThinTubeByHand) {
  thin_tube();
  int istat = 99;
  const std::vector<std::string> lines = tabulate(kTension, kCurvature, 1, kUsage, istat);
  ASSERT_EQ(istat, 0);

  // CROSS_SECTION_CURVE: the utilisation-1 points and the others.
  const CapacityCurves& c = CROSS_SECTION_CURVE;
  ASSERT_EQ(c.NTENSION, 5);
  ASSERT_EQ(c.NUSAGE, 3);
  EXPECT_EQ(c.NANGLE, 100);
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(c.EFFECTIVE_TENSION(i), kTension[static_cast<std::size_t>(i - 1)]);
    EXPECT_EQ(c.TRUE_TENSION(i), kTension[static_cast<std::size_t>(i - 1)]);  // no end cap without pressure
    for (int k = 1; k <= 3; ++k) {
      const double hand = kAllowable[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(k - 1)];
      EXPECT_NEAR(c.ALLOWABLE_CURVATURE(i, k), hand, 1e-12) << "tension " << i << " usage " << k;
    }
  }
  EXPECT_EQ(c.USAGE_FACTOR(2), 0.8);
  EXPECT_DOUBLE_EQ(c.CURVATURE_NORMALISATION, 1.0 / kAllowable[0][2]);
  EXPECT_DOUBLE_EQ(c.TENSION_NORMALISATION, 1.0 / 4.0e6);

  // The listing: components considered, then the warning once (two
  // allowable curvatures lie beyond 0.005), then the table.
  const int banner = axt::find_line(lines, "--  Cross section capacity curve  ");
  ASSERT_GT(banner, 0);
  const std::vector<std::string> considered(lines.begin() + banner - 4, lines.begin() + banner + 20);
  const std::vector<std::string> expected = {
      "",
      "",
      "",
      "     " + std::string(57, '-'),
      "     --  Cross section capacity curve  -----------------------",
      "     " + std::string(57, '-'),
      "",
      "",
      "",
      "     Components considered",
      "     ---------------------",
      "",
      "     Layer number.:  1 Identifier.: Cylinder 1",
      "",
      "",
      "",
      "",
      "     ** Warning in routine STRESS_TABULATION **",
      "",
      "     Extrapolation required to calulate capaity curves ",
      "     May yield inaccurate results ",
      "     Recommended action : Increase specified curvature range for stress tabulation",
      "",
      ""};
  EXPECT_EQ(considered, expected);
  int warnings = 0;
  for (const std::string& line : lines) warnings += line.find("** Warning") != std::string::npos ? 1 : 0;
  EXPECT_EQ(warnings, 1);

  // The scratch file is gone; the capacity-curve file reads back as the
  // curve to its printed digits.
  EXPECT_FALSE(exists("element_capacity_curves.dat"));
  EXPECT_FALSE(exists("result_database.db"));
  EXPECT_FALSE(exists("result_database.key"));
  stt::listing(
      [&](int u) { READ_CC_CAPACITY_CURVE_DATAFILE(rt::fit("cross_section_capacity_curve.dat", 200), 0, u, istat); });
  ASSERT_EQ(istat, 0);
  for (int i = 1; i <= 5; ++i)
    for (int k = 1; k <= 3; ++k) {
      const double hand = kAllowable[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(k - 1)];
      EXPECT_NEAR(CROSS_SECTION_CURVE.ALLOWABLE_CURVATURE(i, k), hand, 0.5e-6 + 1e-15);
    }

  // The plot file: a block per usage factor (the one component and the
  // cross section), one for the component, one for the cross section.
  const std::vector<std::string> plot = stt::split_lines(read_file(file("capacity_curve.plo")));
  ASSERT_FALSE(plot.empty());
  EXPECT_EQ(plot[0], "Component capacity curves, usage factor = 0.500");
  EXPECT_EQ(plot[1], rt::format_list(2, 2, 6));
  int titles = 0;
  for (const std::string& line : plot) titles += line.rfind("Component capacity curves", 0) == 0 ? 1 : 0;
  EXPECT_EQ(titles, 6);  // title and text line of each usage factor's block
                         // Lines of a block: title, control, 3 per curve, then the texts.
  EXPECT_EQ(axt::find_line(plot, "Layer number.:  1 Identifier.: Cylinder 1"), 14 * 3);
  EXPECT_EQ(plot[static_cast<std::size_t>(14 * 3 + 1)], rt::format_list(3, 3, 7));
  EXPECT_EQ(plot[static_cast<std::size_t>(14 * 3 + 18)], " Cross section capacity curve");
  EXPECT_EQ(plot.size(), static_cast<std::size_t>(14 * 3 + 2 * 18));
}

// Without usage factors: no scratch file, no capacity-curve outputs, and
// CROSS_SECTION_CURVE keeps what it held.  With one usage factor the
// curves are built and plotted, but the capacity-curve file stays empty.
TEST_F(StressTabulationCall, NoneOrOneUsageFactor) {
  thin_tube();
  CLEAR_CAPACITY_CURVE(CROSS_SECTION_CURVE);
  CROSS_SECTION_CURVE.NTENSION = 7;
  int istat = 99;
  const std::vector<std::string> none = tabulate(kTension, kCurvature, 1, {}, istat);
  ASSERT_EQ(istat, 0);
  EXPECT_EQ(CROSS_SECTION_CURVE.NTENSION, 7);
  EXPECT_FALSE(exists("element_capacity_curves.dat"));
  EXPECT_FALSE(exists("cross_section_capacity_curve.dat"));
  EXPECT_FALSE(exists("capacity_curve.plo"));
  EXPECT_EQ(axt::find_line(none, "Cross section capacity curve"), -1);

  const std::vector<std::string> one = tabulate(kTension, kCurvature, 1, {1.0}, istat);
  ASSERT_EQ(istat, 0);
  EXPECT_EQ(CROSS_SECTION_CURVE.NUSAGE, 1);
  EXPECT_NEAR(CROSS_SECTION_CURVE.ALLOWABLE_CURVATURE(2, 1), kAllowable[1][2], 1e-12);
  EXPECT_EQ(read_file(file("cross_section_capacity_curve.dat")), "");
  EXPECT_TRUE(exists("capacity_curve.plo"));
  EXPECT_GT(axt::find_line(one, "--  Cross section capacity curve  "), 0);
}

// A database of three tension levels and two curvatures: records of four
// words, record 1 (4, last record, 3, 2) written at the end, record 3 with
// the two curvatures and padding, then the six records of the cylinder;
// without a stress capacity no curve file, plot or scratch file.
TEST_F(StressTabulationCall, SmallDatabaseWithoutCapacity) {
  thin_tube(-1.0);
  stt::quiet_run_control(1);
  int istat = 99;
  tabulate({0.0, 1.0e6, 2.0e6}, {0.0, 0.004}, 1, {0.5, 1.0}, istat);
  stt::quiet_run_control(0);
  ASSERT_EQ(istat, 0);
  EXPECT_FALSE(exists("element_capacity_curves.dat"));
  EXPECT_FALSE(exists("cross_section_capacity_curve.dat"));
  EXPECT_FALSE(exists("capacity_curve.plo"));

  const stt::Database db(file("result_database.db"));
  ASSERT_EQ(db.words, 4);
  ASSERT_EQ(db.records(), 9);
  EXPECT_EQ(db.word(1, 2), 9);
  EXPECT_EQ(db.word(1, 3), 3);
  EXPECT_EQ(db.word(1, 4), 2);
  EXPECT_EQ(db.value(2, 2), 1.0e6f);
  EXPECT_EQ(db.value(2, 3), 2.0e6f);
  EXPECT_EQ(db.value(2, 4), 0.0f);
  EXPECT_EQ(db.value(3, 2), 0.004f);
  EXPECT_EQ(db.value(3, 3), 0.0f);
  EXPECT_EQ(db.value(3, 4), 0.0f);
  // Thin tube, no pressure: radial stresses 0, hoop 0, axial T/A.
  const double area = static_cast<double>(3.14159265358979f) * (0.21 * 0.21 - 0.2 * 0.2);
  EXPECT_NEAR(db.value(6, 3), static_cast<float>(2.0e6 / area), 1.0f);
  EXPECT_NEAR(db.value(9, 2), static_cast<float>(1.0e6 / area), 1.0f);
  EXPECT_EQ(db.value(4, 3), 0.0f);

  const std::vector<std::string> names = stt::key_names(read_file(file("result_database.key")));
  const std::vector<std::string> expected = {" effective tension",           " curvature",
                                             "cylinder_layer1_axi_outer_sr", "cylinder_layer1_axi_outer_sh",
                                             "cylinder_layer1_axi_outer_sa", "cylinder_layer1_axi_inner_sr",
                                             "cylinder_layer1_axi_inner_sh", "cylinder_layer1_axi_inner_sa"};
  EXPECT_EQ(names, expected);
  const std::vector<std::string> key = stt::split_lines(read_file(file("result_database.key")));
  EXPECT_EQ(key[0], "'Layer no:   1     Cylinder layer. Identifier :     Cylinder 1");
}

// A result database whose records cannot be written (the file is a link to
// a device that takes no data): the records reach the device when the file
// is closed at the latest, and the failure fails the step instead of
// leaving a short database under a success status.
TEST_F(StressTabulationCall, DatabaseThatCannotBeWrittenFailsTheStep) {
  thin_tube(-1.0);
  std::filesystem::create_symlink("/dev/full", file("result_database.db"));
  stt::quiet_run_control(1);
  int istat = 99;
  const std::vector<std::string> lines = tabulate({0.0, 1.0e6, 2.0e6}, {0.0, 0.004}, 1, {}, istat);
  stt::quiet_run_control(0);
  EXPECT_EQ(istat, -1);
  const auto at = std::find(lines.begin(), lines.end(), "     Write error to the result database");
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(at[-1], "     ** Error in routine STRESS_TABULATION **");
}

// Counts outside the grids' room, no positions, usage factors beyond ten,
// curvature levels of both signs or below 0 alone with capacities, and no
// stored system: the error lines and nothing else, no file created.
TEST_F(StressTabulationCall, ArgumentErrors) {
  thin_tube();
  stt::quiet_run_control(1);
  const std::string header = "     ** Error in routine STRESS_TABULATION **";
  const std::vector<double> big(201, 0.0);
  struct Case {
    int nt, nk, npos, nu;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {1,
       6,
       1,
       3,
       {"", header, "     Number of tension levels not within 2 .. 200", "     Number given.................:     1"}},
      {201,
       6,
       1,
       3,
       {"", header, "     Number of tension levels not within 2 .. 200", "     Number given.................:   201"}},
      {5,
       1,
       1,
       3,
       {"", header, "     Number of curvature levels not within 2 .. 200",
        "     Number given.................:     1"}},
      {5,
       201,
       1,
       3,
       {"", header, "     Number of curvature levels not within 2 .. 200",
        "     Number given.................:   201"}},
      {5, 6, 0, 3, {"", header, "     Number of helix positions below 1", "     Number given.................:     0"}},
      {5,
       6,
       1,
       11,
       {"", header, "     Number of usage factors not within 0 .. 10", "     Number given.................:    11"}},
      {5,
       6,
       1,
       -1,
       {"", header, "     Number of usage factors not within 0 .. 10", "     Number given.................:    -1"}},
  };
  for (const Case& c : cases) {
    int istat = 99;
    const std::vector<std::string> lines = tabulate(big, big, c.npos, big, istat, c.nt, c.nk, c.nu);
    EXPECT_EQ(istat, -1) << c.lines[2];
    EXPECT_EQ(lines, c.lines);
  }
  int istat = 99;
  const std::vector<std::string> short_grid = tabulate(kTension, kCurvature, 1, kUsage, istat, 6);
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(short_grid, (std::vector<std::string>{"", header, "     Fewer values given than the counts of the grids"}));

  const std::vector<std::string> signs = tabulate(kTension, {-0.01, 0.0, 0.01}, 1, kUsage, istat);
  EXPECT_EQ(istat, -1);
  const std::vector<std::string> both = {
      "", header, "     Curvature levels of both signs: no capacity curve can be derived",
      "     First curvature level........: -.100000E-01", "     Last curvature level.........: 0.100000E-01"};
  EXPECT_EQ(signs, both);
  // Levels below 0 alone: the interpolated curvatures would be negative and
  // the capacity curve 0 at every tension.
  const std::vector<std::string> negative = tabulate(kTension, {0.0, -0.005, -0.01}, 1, kUsage, istat);
  EXPECT_EQ(istat, -1);
  const std::vector<std::string> below = {
      "", header, "     Curvature levels below 0: no capacity curve can be derived",
      "     First curvature level........: 0.000000E+00", "     Last curvature level.........: -.100000E-01"};
  EXPECT_EQ(negative, below);
  // Levels that fall, or one level throughout: the interpolation of the
  // allowable curvature finds no curvature between them.
  for (const std::vector<double>& grid : {std::vector<double>{0.01, 0.005, 0.0}, std::vector<double>{0.002, 0.002}}) {
    const std::vector<std::string> flat = tabulate(kTension, grid, 1, kUsage, istat);
    EXPECT_EQ(istat, -1);
    ASSERT_EQ(flat.size(), 5u);
    EXPECT_EQ(flat[2], "     Curvature levels that do not rise: no capacity curve can be derived");
  }

  AXSY_STORE_CLEAR();
  const std::vector<std::string> unsolved = tabulate(kTension, kCurvature, 1, kUsage, istat);
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(unsolved,
            (std::vector<std::string>{"", header, "     No axi-symmetrical system has been built in this run"}));
  stt::quiet_run_control(0);
  for (const char* name : {"result_database.db", "result_database.key", "element_capacity_curves.dat",
                           "cross_section_capacity_curve.dat", "capacity_curve.plo"})
    EXPECT_FALSE(exists(name)) << name;
}

// The utilisation against the capacity curve interpolates between the
// usage factors by their polar radii.  Usage factors that are not greater
// than 0 and ascending are refused before anything is written.  A usage
// factor whose allowable curvature is 0 at every tension level has no polar
// radius: for the free thin tube at tensions of 1 to 4 MN the stress at zero
// curvature, T/A >= 1e6/(pi (0.21^2 - 0.2^2)) = 7.76e7, lies above the level
// 0.1 x 3e8 = 3e7 of usage factor 0.1 at every tension, so its allowable
// curvature (0.1 3e8 - T/A)/(E ro) is below 0 and taken as 0 throughout.
TEST_F(StressTabulationCall, UsageFactorsWithoutAPolarForm) {
  thin_tube();
  stt::quiet_run_control(1);
  const std::string header = "     ** Error in routine STRESS_TABULATION **";
  struct Case {
    std::string name;
    std::vector<double> u;
    std::string line;
  };
  const Case cases[] = {
      {"usage factor 0", {0.0, 1.0}, "     Value not accepted: usage factor 0.000000E+00 not greater than 0"},
      {"negative usage factor", {-0.5, 1.0}, "     Value not accepted: usage factor -.500000E+00 not greater than 0"},
      {"descending",
       {0.5, 1.0, 0.8},
       "     Value not accepted: usage factor 0.800000E+00 not greater than the usage factor before it"},
      {"repeated",
       {0.8, 0.8},
       "     Value not accepted: usage factor 0.800000E+00 not greater than the usage factor before it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int istat = 99;
    EXPECT_EQ(tabulate(kTension, kCurvature, 1, c.u, istat), (std::vector<std::string>{"", header, c.line}));
    EXPECT_EQ(istat, -1);
    EXPECT_FALSE(exists("result_database.db"));
  }

  stt::quiet_run_control(0);
  CLEAR_CAPACITY_CURVE(CROSS_SECTION_CURVE);
  int istat = 99;
  const std::vector<std::string> lines =
      tabulate({1.0e6, 2.0e6, 3.0e6, 4.0e6}, kCurvature, 1, {0.1, 0.8, 1.0}, istat);
  EXPECT_EQ(istat, -1);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
            (std::vector<std::string>{"", header,
                                      "     Value not accepted: cross-section capacity curve of usage factor "
                                      "0.100000E+00 with no allowable curvature greater than 0"}));
  EXPECT_EQ(CROSS_SECTION_CURVE.NUSAGE, 0);
  EXPECT_FALSE(exists("element_capacity_curves.dat"));
  EXPECT_FALSE(exists("cross_section_capacity_curve.dat"));
  EXPECT_FALSE(exists("capacity_curve.plo"));
}

// A tabulation that fails after the database was opened: its lines, then
// the driver's; record 1 is not written and the scratch file stays.
TEST_F(StressTabulationCall, FailingTabulationStopsTheStep) {
  thin_tube();
  stt::quiet_run_control(1);
  int istat = 99;
  // A curvature that bends the tube beyond any finite stress.
  const std::vector<std::string> lines = tabulate(kTension, {0.0, 1.0e300}, 1, kUsage, istat);
  stt::quiet_run_control(0);
  EXPECT_EQ(istat, -1);
  ASSERT_GE(lines.size(), 7u);
  const std::vector<std::string> tail(lines.end() - 7, lines.end());
  const std::vector<std::string> expected = {"",
                                             "     ** Error in routine CYLINDER_STRESS **",
                                             "     Stress is not a finite number",
                                             "",
                                             "     ** Error in routine CYLINDER_STRESS_TABULATION **",
                                             "",
                                             "     ** Error in routine STRESS_TABULATION **"};
  EXPECT_EQ(tail, expected);
  EXPECT_TRUE(exists("element_capacity_curves.dat"));
  EXPECT_FALSE(exists("cross_section_capacity_curve.dat"));
  stt::Database db(file("result_database.db"));
  EXPECT_EQ(db.words, 0);  // record 1 never written
  db.words = 5;
  EXPECT_EQ(db.bytes.size(), 3u * 4u * 5u);  // records 2 and 3 only: the tube's records follow its stresses
}

// Files that cannot be opened (a folder of the same name stands in the way)
// end the step with the open error, never with a write to an unopened file.
TEST_F(StressTabulationCall, FilesThatCannotBeOpened) {
  thin_tube();
  const std::string header = "     ** Error in routine STRESS_TABULATION **";
  for (const char* name : {"result_database.db", "result_database.key", "capacity_curve.plo"}) {
    SCOPED_TRACE(name);
    std::filesystem::create_directory(file(name));
    stt::quiet_run_control(1);
    int istat = 99;
    const std::vector<std::string> lines = tabulate(kTension, kCurvature, 1, kUsage, istat);
    stt::quiet_run_control(0);
    std::filesystem::remove_all(file(name));
    EXPECT_EQ(istat, -1);
    ASSERT_GE(lines.size(), 6u);
    const std::vector<std::string> tail(lines.end() - 6, lines.end());
    EXPECT_EQ(tail[0], "");
    EXPECT_EQ(tail[1], header);
    EXPECT_EQ(tail[2], "     File open Error");
    EXPECT_EQ(tail[3], "     File name.....: " + std::string(name));
    EXPECT_EQ(tail[4].substr(0, 21), "     Error code....: ");
    EXPECT_EQ(tail[5], "     Reason........: Is a directory");
    if (std::string(name) != "capacity_curve.plo") {
      EXPECT_EQ(lines.size(), 6u);  // before anything else
    }
  }
}

}  // namespace
