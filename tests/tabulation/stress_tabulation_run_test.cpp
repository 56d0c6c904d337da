// stress_tabulation_run_test.cpp - whole runs of the program with STRESS
// TABULATION: the example examples/tendon_pipe_stress_tabulation.inp end
// to end (listing, result interface, plot files and key against golden
// files checked by hand and against lines written by gfortran; the result
// database read back and its helix records against the numpy oracle,
// oracle/stress_tabulation_oracle.py part 3b; the cross-section curve as
// the smallest component curve), and runs that end the step with an error.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "runtime/runtime.h"
#include "tabulation/stress_tabulation_test_support.h"

namespace {

const std::string kCsd = "tendon_pipe_capacity.csd";

stt::Run run_example() {
  return stt::run_program(stt::example("tendon_pipe_stress_tabulation.inp"), {{kCsd, stt::example(kCsd)}});
}

// A value printed with E10.4: within half a unit of its fourth digit.
::testing::AssertionResult printed(double value, double expected) {
  const double tol = expected == 0.0 ? 0.0 : 0.5e-4 * std::pow(10.0, std::floor(std::log10(std::fabs(expected))) + 1.0);
  if (std::fabs(value - expected) <= tol * (1.0 + 1e-12)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << value << " is not " << expected << " to four digits";
}

// The rows of the table that follows the first line holding HEAD at or
// after line FROM: the numbers of its next COUNT lines after SKIP lines.
std::vector<std::vector<double>> table_after(const std::vector<std::string>& lines, const std::string& head, int from,
                                             int skip, int count) {
  const int at = axt::find_line(lines, head, from);
  std::vector<std::vector<double>> rows;
  if (at < 0) return rows;
  for (int r = 0; r < count; ++r) rows.push_back(axt::numbers(lines[static_cast<std::size_t>(at + skip + r)]));
  return rows;
}

// The tables "Capacity curve - allowable curvature" of a listing of five
// tension levels and three usage factors, in listing order: one per
// component with a stress capacity, then the cross section's.
std::vector<std::vector<std::vector<double>>> capacity_tables(const std::vector<std::string>& lines) {
  std::vector<std::vector<std::vector<double>>> tables;
  for (int from = axt::find_line(lines, "Capacity curve - allowable curvature"); from >= 0;
       from = axt::find_line(lines, "Capacity curve - allowable curvature", from + 1))
    tables.push_back(table_after(lines, "Capacity curve - allowable curvature", from, 7, 5));
  return tables;
}

// Checks that every allowable curvature of the cross section is the
// smallest of the components' at its tension and usage factor, and returns
// per tension and usage factor which component that is (the first of equal
// ones; -1 where none allows any curvature).
std::vector<int> governing_components(const std::vector<std::string>& lines) {
  const auto tables = capacity_tables(lines);
  std::vector<int> governing;
  EXPECT_EQ(tables.size(), 4u);
  if (tables.size() != 4u) return governing;
  const auto& section = tables.back();
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(section[i].size(), 5u);
    for (std::size_t k = 2; k < 5 && k < section[i].size(); ++k) {
      std::size_t low = 0;
      for (std::size_t c = 1; c + 1 < tables.size(); ++c)
        if (tables[c][i][k] < tables[low][i][k]) low = c;
      EXPECT_EQ(section[i][k], tables[low][i][k]) << "tension " << i + 1 << " usage " << k - 1;
      governing.push_back(tables[low][i][k] > 0.0 ? static_cast<int>(low) : -1);
    }
  }
  return governing;
}

class ExampleRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { run_ = new stt::Run(run_example()); }
  static void TearDownTestSuite() {
    delete run_;
    run_ = nullptr;
  }
  static stt::Run* run_;
};
stt::Run* ExampleRun::run_ = nullptr;

TEST_F(ExampleRun, StatusAndOutputsAgainstGoldenFiles) {
  const stt::Run& r = *run_;
  EXPECT_EQ(r.status,
            "NORMAL  :   Read main input file\nNORMAL  :   Read cross-section data from file\n"
            "NORMAL  :   Axis-symmetrical analysis\nNORMAL  :   Stress tabulation & capacity curve\n");
  // The listing from the three empty lines before the first banner of the
  // step to its end.
  const std::vector<std::string> listing = stt::split_lines(r.listing);
  const int banner = axt::find_line(listing, "--  Cylinder stress tabulation");
  ASSERT_GE(banner, 4);
  EXPECT_EQ(std::vector<std::string>(listing.begin() + banner - 4, listing.end()),
            stt::golden_lines("stress_tabulation_listing.log"));
  const std::vector<std::string> result = stt::split_lines(r.result);
  const int comp = axt::find_line(result, "--  Component capacity curves");
  ASSERT_GE(comp, 3);
  EXPECT_EQ(std::vector<std::string>(result.begin() + comp - 3, result.end()),
            stt::golden_lines("stress_tabulation_result.txt"));
  EXPECT_EQ(stt::split_lines(r.file("capacity_curve.plo")), stt::golden_lines("stress_tabulation_capacity_curve.plo"));
  EXPECT_EQ(stt::split_lines(r.file("stress_tabulation.plo")), stt::golden_lines("stress_tabulation_axial_stress.plo"));
  EXPECT_EQ(stt::split_lines(r.file("result_database.key")), stt::golden_lines("stress_tabulation_database.key"));
  EXPECT_FALSE(r.exists("element_capacity_curves.dat"));
}

// Lines of the layouts written by gfortran with the example's values to
// their printed digits (golden/layout_rows.txt, layout_plot.txt).
TEST_F(ExampleRun, LinesAgainstGfortranLayouts) {
  const stt::Run& r = *run_;
  const std::vector<std::string> listing = stt::split_lines(r.listing);
  const std::vector<std::string> rows = stt::golden_lines("layout_rows.txt");
  const auto has = [](const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(has(listing, rows[static_cast<std::size_t>(i)])) << rows[static_cast<std::size_t>(i)];
  EXPECT_TRUE(has(listing, "     " + rows[3]));
  EXPECT_TRUE(has(listing, "     " + rows[4]));

  const std::vector<std::string> plot = stt::split_lines(r.file("capacity_curve.plo"));
  const std::vector<std::string> layout = stt::golden_lines("layout_plot.txt");
  ASSERT_EQ(layout.size(), 18u);
  ASSERT_EQ(plot.size(), 138u);
  // The block of usage factor 0.8 starts at line 23: its first five lines,
  // and its text lines after the four curves.
  EXPECT_EQ(std::vector<std::string>(plot.begin() + 22, plot.begin() + 27),
            std::vector<std::string>(layout.begin(), layout.begin() + 5));
  EXPECT_EQ(std::vector<std::string>(plot.begin() + 36, plot.begin() + 44),
            std::vector<std::string>(layout.begin() + 5, layout.begin() + 13));
  // The cross-section block (line 121) and its last usage-factor line.
  EXPECT_EQ(plot[120], layout[13]);
  EXPECT_EQ(plot[121], layout[14]);
  EXPECT_EQ(plot[137], layout[15]);
  const std::vector<std::string> axial = stt::split_lines(r.file("stress_tabulation.plo"));
  ASSERT_GE(axial.size(), 2u);
  EXPECT_EQ(axial[0], layout[16]);
  EXPECT_EQ(axial[1], layout[17]);
}

// The database read back: record 1 (record length, last record, NT, NK),
// the grids, one key name per record, and the helix records of two tension
// levels, three positions and a curvature each against the oracle; the
// total stress rebuilt at hot spots from "_sa", "_sb2" and "_sb3".
TEST_F(ExampleRun, DatabaseRecordsAgainstTheOracle) {
  const stt::Run& r = *run_;
  const stt::Database db(r.folder->file("result_database.db"));
  ASSERT_EQ(db.words, 11);
  ASSERT_EQ(db.records(), 529);
  EXPECT_EQ(db.word(1, 2), 529);
  EXPECT_EQ(db.word(1, 3), 5);
  EXPECT_EQ(db.word(1, 4), 11);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(db.value(2, i), static_cast<float>(5.0e5 * (i - 1)));
  for (int k = 1; k <= 11; ++k) EXPECT_EQ(db.value(3, k), static_cast<float>((k - 1) * (0.02 / 10.0)));
  const std::vector<std::string> names = stt::key_names(r.file("result_database.key"));
  ASSERT_EQ(names.size(), 528u);
  EXPECT_EQ(names[0], " effective tension");
  EXPECT_EQ(stt::record_of(names, "cylinder_layer1_axi_outer_sr"), 4);
  EXPECT_EQ(stt::record_of(names, "cylinder_layer4_axi_inner_sa"), 15);
  EXPECT_EQ(stt::record_of(names, "layer2_ihcomp1_it1_ipos1_sa"), 16);
  EXPECT_EQ(stt::record_of(names, "layer2_ihcomp1_axi_sb3"), 16 + 5 * 17 * 3 + 1);
  EXPECT_EQ(stt::record_of(names, "layer3_ihcomp1_axi_sb3"), 529);

  struct Record {
    int it, layer, ipos, k;
    double sa, sb2, sb3;
    std::array<double, 3> stot;  // at hot spots 1, 5 and 11
  };
  const Record expected[] = {
      {2,
       2,
       4,
       6,
       44409194.47939716,
       874873234.4787906,
       -1083810451.4841683,
       {46596377.56559414, 41699668.25508193, 44778547.16524035}},
      {2,
       2,
       13,
       11,
       89087071.84718335,
       599.5858448043257,
       1680818354.3092885,
       {89087073.34614795, 93289117.7329565, 86115775.32186955}},
      {2,
       2,
       9,
       3,
       63556857.62933437,
       -914461646.0816861,
       -210250490.93703097,
       {61270703.51413015, 63031231.501922764, 65545086.44071751}},
      {2,
       3,
       4,
       6,
       55181496.75292136,
       874873234.4787906,
       -1084562879.6344254,
       {57368679.83911833, 52470089.45823048, 55552179.5565284}},
      {2,
       3,
       13,
       11,
       71446186.05615202,
       599.5858448043257,
       1680065926.1590312,
       {71446187.55511662, 75646350.87154953, 68476219.64860208}},
      {2,
       3,
       9,
       3,
       62152078.40014162,
       -914461646.0816861,
       -211002919.08728823,
       {59865924.284937404, 61624571.20235437, 64141637.32928862}},
      {5,
       2,
       4,
       6,
       115527253.28307328,
       874873234.4787906,
       -1869213116.5068684,
       {117714436.36927025, 110854220.3962013, 117285014.99663849}},
      {5,
       2,
       13,
       11,
       229701316.81807008,
       599.5858448043257,
       895415689.2865882,
       {229701318.3170347, 231939856.0412865, 228118429.32047832}},
      {5,
       2,
       9,
       3,
       164458998.42913803,
       -914461646.0816861,
       -995653155.9597312,
       {162172844.31393382, 161969865.6391697, 167835636.2682432}},
      {5,
       3,
       4,
       6,
       145031151.16588813,
       874873234.4787906,
       -1853987376.2205048,
       {147218334.25208512, 140396182.62973207, 146761997.3159994}},
      {5,
       3,
       13,
       11,
       185275768.4550818,
       599.5858448043257,
       910641429.5729519,
       {185275769.9540464, 187552372.0290141, 183665965.39403605}},
      {5,
       3,
       9,
       3,
       162278845.56972373,
       -914461646.0816861,
       -980427415.6733675,
       {159992691.4545195, 159827777.1304713, 165628567.8453749}},
  };
  // Hot spots 1, 5 and 11 of the 5 mm wire (16 on its outer diameter).
  const double spots[3][2] = {{0.0025, 0.0},
                              {-1.0927847500465603e-10, 0.0024999999999999974},
                              {-0.0017677667597874817, -0.0017677671461452352}};
  for (const Record& e : expected) {
    const std::string base =
        "layer" + std::to_string(e.layer) + "_ihcomp1_it" + std::to_string(e.it) + "_ipos" + std::to_string(e.ipos);
    SCOPED_TRACE(base);
    const int rec = stt::record_of(names, base + "_sa");
    ASSERT_GT(rec, 0);
    EXPECT_EQ(stt::record_of(names, base + "_sb2"), rec + 1);
    EXPECT_EQ(stt::record_of(names, base + "_sb3"), rec + 2);
    const double sa = db.value(rec, e.k), sb2 = db.value(rec + 1, e.k), sb3 = db.value(rec + 2, e.k);
    EXPECT_NEAR(sa, e.sa, 1e-6 * std::fabs(e.sa));
    EXPECT_NEAR(sb2, e.sb2, 1e-6 * std::fabs(e.sb2));
    EXPECT_NEAR(sb3, e.sb3, 1e-6 * std::fabs(e.sb3));
    for (int h = 0; h < 3; ++h) {
      const double stot = sa + spots[h][0] * sb2 + spots[h][1] * sb3;
      EXPECT_NEAR(stot, e.stot[static_cast<std::size_t>(h)], 1e-6 * std::fabs(e.stot[static_cast<std::size_t>(h)]));
    }
  }
}

// The largest axial stress tables of both tendon layers at 0.5 and 2 MN
// against the oracle, and the cross-section curve as the smallest of the
// three component curves at every tension and usage factor (the steel pipe
// at low tension, the inner tendons at high tension).
TEST_F(ExampleRun, TablesAndTheSmallestComponentCurve) {
  const std::vector<std::string> lines = stt::split_lines(run_->listing);
  const std::array<double, 11> saxmax[4] = {
      {64082482.51845229, 89139930.93760948, 89506979.97633491, 89979747.19591261, 90452514.41549031, 90925281.63506801,
       91398048.8546457, 91870816.0742234, 92343583.2938011, 92816350.5133788, 93289117.7329565},
      {166948127.77063268, 198180585.68236557, 229413043.59409842, 230772148.1318976, 230299380.91231993,
       229826613.69274223, 230048787.1629757, 230521554.38255337, 230994321.6021311, 231467088.8217088,
       231939856.0412865},
      {62679585.263256855, 71500926.2169538, 71864213.11492795, 72336980.33450565, 72809747.55408333, 73282514.77366103,
       73755281.99323873, 74228049.21281643, 74700816.43239412, 75173583.65197183, 75646350.87154953},
      {164729912.91167298, 187254069.85734877, 186781302.63777107, 186308535.4181934, 185835768.19861573,
       185363000.97903803, 185661303.1507033, 186134070.37028098, 186606837.5898587, 187079604.8094364,
       187552372.0290141},
  };
  for (int layer = 2; layer <= 3; ++layer) {
    const int from = axt::find_line(lines, "Layer number...............:  " + std::to_string(layer),
                                    axt::find_line(lines, "--  Helix stress tabulation"));
    const auto rows = table_after(lines, "Stress type ...............: Maximum axial stress", from, 8, 11);
    ASSERT_EQ(rows.size(), 11u);
    for (std::size_t k = 0; k < 11; ++k) {
      ASSERT_EQ(rows[k].size(), 6u);
      EXPECT_TRUE(printed(rows[k][2], saxmax[2 * (layer - 2)][k])) << "layer " << layer << " level " << k + 1;
      EXPECT_TRUE(printed(rows[k][5], saxmax[2 * (layer - 2) + 1][k])) << "layer " << layer << " level " << k + 1;
    }
  }

  // The steel pipe, the tendons of layers 2 and 3, then the cross section.
  const std::vector<int> governing = governing_components(lines);
  EXPECT_GT(std::count(governing.begin(), governing.end(), 0), 0);
  EXPECT_GT(std::count(governing.begin(), governing.end(), 1), 0);
}

// The cross-section curve is the smallest of all component curves, the
// last one listed included: with a weaker wire (capacity 1.0E8) in the
// outer tendon layer, that layer governs at the higher tensions (at 0.5 MN
// and the usage factor 0.5 it allows no curvature, where the steel pipe,
// the smaller of the other two, allows 0.5823E-02).
TEST(StressTabulationRun, LastComponentCurveGovernsTheCrossSection) {
  std::string weak = stt::example(kCsd);
  const std::string outer = "  -35.0\n  1\n  100  Tendon wire 5 mm\n";
  ASSERT_NE(weak.find(outer), std::string::npos);
  weak.replace(weak.find(outer), outer.size(), "  -35.0\n  1\n  100  Weak tendon wire 5 mm\n");
  weak.replace(weak.rfind("END"), 3, "HELIX COMPONENT\nWeak tendon wire 5 mm\nCIRCULAR  0.005  2.1E11  8.1E10  1.0E8\nEND");
  const stt::Run r = stt::run_program(stt::example("tendon_pipe_stress_tabulation.inp"), {{kCsd, weak}});
  ASSERT_EQ(r.status,
            "NORMAL  :   Read main input file\nNORMAL  :   Read cross-section data from file\n"
            "NORMAL  :   Axis-symmetrical analysis\nNORMAL  :   Stress tabulation & capacity curve\n");
  const std::vector<std::string> lines = stt::split_lines(r.listing);
  const std::vector<int> governing = governing_components(lines);
  EXPECT_GT(std::count(governing.begin(), governing.end(), 2), 0);
  const auto tables = capacity_tables(lines);
  ASSERT_EQ(tables.size(), 4u);
  EXPECT_EQ(tables[2][1][2], 0.0);
  EXPECT_GT(std::min(tables[0][1][2], tables[1][1][2]), 0.0);
  EXPECT_EQ(tables[3][1][2], 0.0);
}

// Runs whose step ends with an error: a tension grid of one level, and a
// tendon whose capacity-curve file is missing (the database is left
// without record 1, the scratch file stays).
TEST(StressTabulationRun, StepErrorsEndTheRun) {
  const std::string capacity = stt::example(kCsd);
  const stt::Run one = stt::run_program(
      "CROSS SECTION DATA\n" + kCsd + "\nSTRESS TABULATION\n1  5.0E5  2.0E6\n3  0.0  0.02\n5\n0\nEND\n",
      {{kCsd, capacity}});
  EXPECT_EQ(one.status,
            "NORMAL  :   Read main input file\nNORMAL  :   Read cross-section data from file\n"
            "NORMAL  :   Axis-symmetrical analysis\nERROR       Stress tabulation & capacity curve\n"
            "ERROR       Tavrin program execution\n");
  // The count of line 4 of the main input, named with what to give.
  const std::vector<std::string> expected = {
      "",
      "     ** Error in routine STRESS_TABULATION **",
      "     Number of tension levels not within 2 .. 200",
      "     Number given.................:     1",
      "     File name.....: run.inp",
      "     Line number...:     4",
      "     Value not accepted: the number of tension levels (value 1 of the line) must be 2 to 200",
      "",
      "     ** Error in program TAVRIN **"};
  const std::vector<std::string> lines = stt::split_lines(one.listing);
  ASSERT_GE(lines.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(lines.end() - 9, lines.end()), expected);

  std::string missing = capacity;
  const std::string wire = "CIRCULAR  0.005  2.1E11  8.1E10  2.0E8";
  missing.replace(missing.find(wire), wire.size(),
                  "CIRCULAR  0.005  2.1E11  8.1E10  CAPACITY-CURVE\nmissing_curve.dat");
  const stt::Run curve = stt::run_program(
      "CROSS SECTION DATA\nxs.csd\nSTRESS TABULATION\n3  0.0  2.0E6\n3  0.0  0.02\n"
      "5\n2\n0.5  1.0\nRESULT DATABASE\nEND\n",
      {{"xs.csd", missing}});
  EXPECT_EQ(curve.status,
            "NORMAL  :   Read main input file\nNORMAL  :   Read cross-section data from file\n"
            "NORMAL  :   Axis-symmetrical analysis\nERROR       Stress tabulation & capacity curve\n"
            "ERROR       Tavrin program execution\n");
  // The file that cannot be read is named by a line of the cross-section
  // data.
  const int named_at = static_cast<int>(std::count(missing.begin(), missing.begin() + static_cast<std::ptrdiff_t>(
                                                                                 missing.find("missing_curve.dat")),
                                                   '\n')) +
                       1;
  const std::vector<std::string> tail = {"",
                                         "     ** Error in routine READ_HE_CAPACITY_CURVE_DATAFILE **",
                                         "     File open Error",
                                         "     File Unit.....:   111",
                                         "     File name.....: missing_curve.dat",
                                         "     Error code....:    -1",
                                         "     Reason........: No such file or directory",
                                         "     The name of the file that cannot be read is given in",
                                         "     File name.....: xs.csd",
                                         "     Line number...: " + rt::format("(I5)", named_at),
                                         "",
                                         "     ** Error in routine HELIX_STRESS_TABULATION **",
                                         "",
                                         "     ** Error in routine STRESS_TABULATION **",
                                         "",
                                         "     ** Error in program TAVRIN **"};
  const std::vector<std::string> curve_lines = stt::split_lines(curve.listing);
  ASSERT_GE(curve_lines.size(), tail.size());
  EXPECT_EQ(std::vector<std::string>(curve_lines.end() - static_cast<std::ptrdiff_t>(tail.size()), curve_lines.end()),
            tail);
  EXPECT_TRUE(curve.exists("element_capacity_curves.dat"));
  EXPECT_FALSE(curve.exists("cross_section_capacity_curve.dat"));
  stt::Database db(curve.folder->file("result_database.db"));
  EXPECT_EQ(db.words, 0);  // record 1 not written
  // Records 2, 3 and the six of each of the two cylinders, of 4 words.
  EXPECT_EQ(db.bytes.size(), 15u * 4u * 4u);
}

}  // namespace
