// response_tabulation_test.cpp - ARETAB on the tendon pipe: the response
// table, the listing and the plot file against the re-solution at each
// level with the contact force and helix stress formulas worked out here;
// the refused requests and failures with their exact lines; fewer than two
// levels; descending tensions; a second call replacing the table; and the
// whole run of the example main input with AXI-SYMMETRICAL SOLVER 2.
#include "crosssection/response_tabulation.h"
#include "frame/case_printing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "crosssection/axsy_resolution.h"
#include "crosssection/axsy_response_table.h"
#include "crosssection/axsy_solution.h"
#include "crosssection/axsy_test_support.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/extended_solver_test_support.h"
#include "crosssection/resolution_test_support.h"
#include "frame/captured_output.h"
#include "frame/run_control.h"
#include "frame/scratch_folder.h"
#include "frame/tavrin_process.h"

namespace {

using test_cases::PrintTo;

using test_support::unit_lines;

const std::string kPlotName = "tabulated_axi_symmetric_reponse.plo";
const std::string kDash = "     --------------------------------------------------";

// The lines before the tables, as gfortran writes the layout's edit lists.
std::vector<std::string> banner(int layer, int slot) {
  return {"",
          "",
          "",
          kDash,
          "     --  Axis-Symmetrical Response Tabulation   -------",
          kDash,
          "",
          "",
          kDash,
          "     Layer number...............: " + std::string(layer < 10 ? " " : "") + std::to_string(layer),
          "     Helix component ...........: " + std::string(slot < 10 ? " " : "") + std::to_string(slot),
          kDash,
          ""};
}

// The values one level must have, worked out from a re-solution at its
// tension: with the layer contact model and one slot of n elements of
// width d, one element takes cos(a)/n of each interface force; the stresses
// are E (u sin^2 a / R + eps cos^2 a + theta R sin a cos a) and
// E D (u sin^2 a cos 2a - 2 R eps sin^2 a cos^2 a + 2 R^2 theta sin a cos^3 a) / R^2
// at D = d/2, R = Ri + d/2.
struct Level {
  double fin, fout, fric, sax, sbend;
};

Level expected_level(int layer, double t) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const AxsySolution& s = AXSY_SOLUTION;
  std::vector<double> x(static_cast<std::size_t>(s.NDOF)), f(static_cast<std::size_t>(cs.NLAYER - 1));
  int istat = 99;
  unit_lines([&](int u) { AXSYRESP(t, 0.0, x, f, istat, u); });
  EXPECT_EQ(istat, 0);
  const double a = cs.LAYER_GEOMETRY(LG_LAY_ANGLE, layer);
  const double n = cs.SLOT_NELEM(1, layer);
  const double d = 0.005, e = 2.1e11, r = cs.LAYER_GEOMETRY(LG_INNER_RADIUS, layer) + 0.5 * d, dd = 0.5 * d;
  Level v{};
  v.fin = std::fabs(f[static_cast<std::size_t>(layer - 2)]) * std::cos(a) / n;
  v.fout = std::fabs(f[static_cast<std::size_t>(layer - 1)]) * std::cos(a) / n;
  v.fric = 0.15 * v.fin + 0.15 * v.fout;
  const double u = x[static_cast<std::size_t>(s.LDOF(1, layer) - 1)];
  const double eps = x[static_cast<std::size_t>(s.IAXIAL - 1)], th = x[static_cast<std::size_t>(s.ITORS - 1)];
  const double sa = std::sin(a), ca = std::cos(a);
  v.sax = e * (u * sa * sa / r + eps * ca * ca + th * r * sa * ca);
  v.sbend = e * dd *
            (u * sa * sa * std::cos(2 * a) - 2 * r * eps * sa * sa * ca * ca + 2 * r * r * th * sa * ca * ca * ca) /
            (r * r);
  return v;
}

// A printed E12.6 value against the expected one: within half a unit of
// the sixth digit of the mantissa 0.dddddd.
::testing::AssertionResult printed(double value, double expected, double scale) {
  const double digit = expected == 0.0 ? 0.0 : std::pow(10.0, std::floor(std::log10(std::fabs(expected))) + 1.0 - 6.0);
  const double tol = 0.501 * digit + 1e-12 * scale;
  if (std::fabs(value - expected) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << value << " is not " << expected << " to 6 digits";
}

// The free-form values of one plot line, read back at single precision.
std::vector<float> plot_values(const std::string& line) {
  std::vector<float> v;
  for (double d : axt::numbers(line)) v.push_back(static_cast<float>(d));
  return v;
}

class ResponseTabulation : public rst::InScratchFolder {
 protected:
  void SetUp() override {
    InScratchFolder::SetUp();
    rst::tendon_pipe();
    ASSERT_EQ(rst::solve(1, 1.0e6, 0.0), 0);
  }
  std::vector<std::string> run(int layer, int slot, double tmin, double tmax, int nt, int& istat) {
    return unit_lines([&](int u) { ARETAB(layer, slot, tmin, tmax, nt, u, istat); });
  }
};

// Layer 2 (+35 degrees) and layer 3 (-35 degrees) over five levels from 0
// to 2 MN: the table, the two listing tables and the three plot curves.
TEST_F(ResponseTabulation, TendonPipeTableListingAndPlot) {
  for (int layer : {2, 3}) {
    SCOPED_TRACE(layer);
    int istat = 99;
    const std::vector<std::string> lines = run(layer, 1, 0.0, 2.0e6, 5, istat);
    ASSERT_EQ(istat, 0);
    const AxsyResponseTable& tab = AXSY_RESPONSE_TABLE;
    ASSERT_EQ(tab.NLEVEL, 5);
    ASSERT_TRUE(AXSY_RESPONSE_TABLE_USABLE());

    std::vector<Level> lv;
    for (int i = 1; i <= 5; ++i) {
      const double t = 5.0e5 * (i - 1);
      EXPECT_EQ(tab.TENSION(i), t);
      lv.push_back(expected_level(layer, t));
      const Level& v = lv.back();
      EXPECT_TRUE(axt::close_rel(tab.FRICTION(i), v.fric, 1e-12)) << i;
      EXPECT_TRUE(axt::close_rel(tab.AXIAL_STRESS(i), v.sax, 1e-10)) << i;
      EXPECT_TRUE(axt::close_rel(tab.BENDING_STRESS(i), v.sbend / 0.0025, 1e-10)) << i;
    }
    // The tendons are pressed between the pipe and the sheath: every
    // contact force and the friction are positive, and grow with tension.
    EXPECT_GT(lv[0].fin, 0.0);
    EXPECT_GT(lv[4].fric, lv[0].fric);

    // Listing.
    std::vector<std::string> head = banner(layer, 1);
    head.insert(head.end(), {"", "      Effective    Cont. force   Cont. force ",
                             "      axial force  inner side    outer side  ", ""});
    ASSERT_EQ(lines.size(), head.size() + 5 + 2 + 4 + 3 + 5 + 2);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(head.size())), head);
    const std::regex row3(R"(   (  (0\.\d{6}|-\.\d{6})E[+-]\d\d){3})"),
        row4(R"(   (  (0\.\d{6}|-\.\d{6})E[+-]\d\d){4})");
    std::size_t k = head.size();
    for (int i = 0; i < 5; ++i, ++k) {
      ASSERT_TRUE(std::regex_match(lines[k], row3)) << lines[k];
      const std::vector<double> v = axt::numbers(lines[k]);
      EXPECT_TRUE(printed(v[0], 5.0e5 * i, 1e6));
      EXPECT_TRUE(printed(v[1], lv[static_cast<std::size_t>(i)].fin, 1e5));
      EXPECT_TRUE(printed(v[2], lv[static_cast<std::size_t>(i)].fout, 1e5));
    }
    const std::vector<std::string> middle{"",
                                          "     Initial contact pressure included, CPINI=   0.0000E+00",
                                          "",
                                          "",
                                          "",
                                          "",
                                          "     Effective         Friction  Stress from   Stress from ",
                                          "     axial force       force     axial stiff.  bending stif",
                                          ""};
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(k), lines.begin() + static_cast<long>(k + 9)),
              middle);
    k += 9;
    for (int i = 0; i < 5; ++i, ++k) {
      ASSERT_TRUE(std::regex_match(lines[k], row4)) << lines[k];
      const std::vector<double> v = axt::numbers(lines[k]);
      const Level& e = lv[static_cast<std::size_t>(i)];
      EXPECT_TRUE(printed(v[0], 5.0e5 * i, 1e6));
      EXPECT_TRUE(printed(v[1], e.fric, 1e4));
      EXPECT_TRUE(printed(v[2], e.sax, 1e8));
      EXPECT_TRUE(printed(v[3], e.sbend, 1e6));  // the stress at X3 = d/2
    }
    EXPECT_EQ(lines[k], "");
    EXPECT_EQ(lines[k + 1], "     Stress from bending stiffness computed at X3=   0.2500E-02");

    // Plot file: three one-curve blocks of the tensions and the table's
    // values at single precision.
    const std::vector<std::string> plot = axt::split_lines(read_file(kPlotName));
    ASSERT_EQ(plot.size(), 24u);
    const char* names[] = {" friction", " bending stress", " Axial stress"};
    const char* ylabels[] = {" Available friction", " Bending stress", " Axial stress"};
    const rt::Array1<double>* ys[] = {&tab.FRICTION, &tab.BENDING_STRESS, &tab.AXIAL_STRESS};
    for (std::size_t b = 0; b < 3; ++b) {
      const std::size_t o = 8 * b;
      EXPECT_EQ(plot[o], names[b]);
      EXPECT_EQ(plot[o + 1], " 1  1  3");
      EXPECT_EQ(axt::numbers(plot[o + 2]), std::vector<double>{5.0});
      const std::vector<float> xs = plot_values(plot[o + 3]), yv = plot_values(plot[o + 4]);
      ASSERT_EQ(xs.size(), 5u);
      ASSERT_EQ(yv.size(), 5u);
      for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(xs[static_cast<std::size_t>(i - 1)], static_cast<float>(tab.TENSION(i)));
        EXPECT_EQ(yv[static_cast<std::size_t>(i - 1)], static_cast<float>((*ys[b])(i))) << names[b] << i;
      }
      EXPECT_EQ(plot[o + 5], " Tabulated axi-symmetric response");
      EXPECT_EQ(plot[o + 6], " Effective axial force");
      EXPECT_EQ(plot[o + 7], ylabels[b]);
    }
  }
}

// Fewer than two levels: NLEVEL takes the count, nothing is written or
// computed and the arrays of the earlier fill stay.
TEST_F(ResponseTabulation, FewerThanTwoLevelsDoNothing) {
  AXSY_RESPONSE_TABLE_REPLACE(3);
  AXSY_RESPONSE_TABLE.TENSION(2) = 42.0;
  for (int nt : {1, 0, -2}) {
    int istat = 99;
    EXPECT_TRUE(run(2, 1, 0.0, 1.0e6, nt, istat).empty());
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(AXSY_RESPONSE_TABLE.NLEVEL, nt);
    EXPECT_EQ(AXSY_RESPONSE_TABLE.TENSION.size(), 3u);
    EXPECT_EQ(AXSY_RESPONSE_TABLE.TENSION(2), 42.0);
    EXPECT_FALSE(AXSY_RESPONSE_TABLE_USABLE());
    EXPECT_FALSE(std::filesystem::exists(kPlotName));
  }
}

// Two levels are TMIN and TMAX exactly; TMIN above TMAX runs downward.
TEST_F(ResponseTabulation, LevelsRunFromTminToTmax) {
  struct Case {
    double tmin, tmax;
    int nt;
    std::vector<double> t;
  };
  for (const Case& c : {Case{5.0e5, 1.5e6, 2, {5.0e5, 1.5e6}}, Case{2.0e6, -1.0e6, 4, {2.0e6, 1.0e6, 0.0, -1.0e6}}}) {
    int istat = 99;
    run(2, 1, c.tmin, c.tmax, c.nt, istat);
    ASSERT_EQ(istat, 0);
    ASSERT_EQ(AXSY_RESPONSE_TABLE.NLEVEL, c.nt);
    for (int i = 1; i <= c.nt; ++i) {
      EXPECT_EQ(AXSY_RESPONSE_TABLE.TENSION(i), c.t[static_cast<std::size_t>(i - 1)]);
      EXPECT_TRUE(axt::close_rel(AXSY_RESPONSE_TABLE.AXIAL_STRESS(i),
                                 expected_level(2, c.t[static_cast<std::size_t>(i - 1)]).sax, 1e-10));
    }
  }
}

// The same cross section solved by the extended solver, which places the
// axial and twist dofs one place earlier: the tabulation reads the layer's
// dofs from the store and gives the same table (to round-off) as on the
// standard solver's system.
TEST_F(ResponseTabulation, ExtendedSolverStoreGivesTheSameTable) {
  int istat = 99;
  run(3, 1, 0.0, 2.0e6, 4, istat);
  ASSERT_EQ(istat, 0);
  const AxsyResponseTable standard = AXSY_RESPONSE_TABLE;
  const int iaxial2 = AXSY_SOLUTION.IAXIAL;
  t3::solve(1, 1.0e6, 0.0, t3::kFree, istat);
  ASSERT_EQ(istat, 0);
  ASSERT_EQ(AXSY_SOLUTION.IAXIAL, iaxial2 - 1);
  run(3, 1, 0.0, 2.0e6, 4, istat);
  ASSERT_EQ(istat, 0);
  const AxsyResponseTable& tab = AXSY_RESPONSE_TABLE;
  ASSERT_EQ(tab.NLEVEL, 4);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(tab.TENSION(i), standard.TENSION(i));
    EXPECT_TRUE(axt::close_rel(tab.FRICTION(i), standard.FRICTION(i), 1e-9)) << i;
    EXPECT_TRUE(axt::close_rel(tab.AXIAL_STRESS(i), standard.AXIAL_STRESS(i), 1e-9)) << i;
    EXPECT_TRUE(axt::close_rel(tab.BENDING_STRESS(i), standard.BENDING_STRESS(i), 1e-8)) << i;
  }
}

// A second call replaces the table of the first.
TEST_F(ResponseTabulation, SecondCallReplacesTheTable) {
  int istat = 99;
  run(2, 1, 0.0, 2.0e6, 6, istat);
  ASSERT_EQ(istat, 0);
  run(3, 1, 1.0e6, 3.0e6, 3, istat);
  ASSERT_EQ(istat, 0);
  const AxsyResponseTable& tab = AXSY_RESPONSE_TABLE;
  EXPECT_EQ(tab.NLEVEL, 3);
  EXPECT_EQ(tab.TENSION.size(), 3u);
  EXPECT_EQ(tab.BENDING_STRESS.size(), 3u);
  EXPECT_EQ(tab.TENSION(3), 3.0e6);
  EXPECT_TRUE(axt::close_rel(tab.FRICTION(3), expected_level(3, 3.0e6).fric, 1e-12));
}

struct Refused {
  const char* name;
  void (*change)();  // applied to the solved tendon pipe
  int layer, slot, nt;
  std::vector<std::string> lines;  // after the banner
};

class RefusedRequests : public ResponseTabulation, public ::testing::WithParamInterface<Refused> {};

// The error lines of a layer and slot that name no element of a tendon or
// beam layer: the layer, the slot and what the cross section has.
std::vector<std::string> slot_error(int layer, int slot, const std::string& reason, const std::string& fix) {
  return {"",
          "     ** Error in routine ARETAB **",
          "",
          "     Impossible Helix component specification ",
          "",
          "     Layer number.............: " + rt::format("(I8)", layer),
          "     Helix component number...: " + rt::format("(I8)", slot),
          "     " + reason,
          "     Value not accepted: " + fix};
}

// A refused request: the banner, the error lines, status -1, NLEVEL = NT
// and the arrays of the earlier fill left alone.
TEST_P(RefusedRequests, ReportAndFail) {
  const Refused& c = GetParam();
  c.change();
  AXSY_RESPONSE_TABLE_REPLACE(4);
  AXSY_RESPONSE_TABLE.TENSION(1) = 7.0;
  int istat = 99;
  const std::vector<std::string> lines = run(c.layer, c.slot, 0.0, 1.0e6, c.nt, istat);
  EXPECT_EQ(istat, -1);
  std::vector<std::string> expected = banner(c.layer, c.slot);
  expected.insert(expected.end(), c.lines.begin(), c.lines.end());
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(AXSY_RESPONSE_TABLE.NLEVEL, c.nt);
  EXPECT_EQ(AXSY_RESPONSE_TABLE.TENSION.size(), 4u);
  EXPECT_EQ(AXSY_RESPONSE_TABLE.TENSION(1), 7.0);
  EXPECT_FALSE(std::filesystem::exists(kPlotName));
}

void nothing() {}

INSTANTIATE_TEST_SUITE_P(
    ResponseTabulation, RefusedRequests,
    ::testing::Values(
        Refused{"LayerZero", nothing, 0, 1, 5,
                slot_error(0, 1, "Layers in cross section..:        4",
                           "layer 0 is no tendon or beam layer; give one of the layers 2, 3")},
        Refused{"LayerAboveTheCrossSection", nothing, 5, 1, 5,
                slot_error(5, 1, "Layers in cross section..:        4",
                           "layer 5 is no tendon or beam layer; give one of the layers 2, 3")},
        Refused{"CylinderLayer", nothing, 1, 1, 5,
                slot_error(1, 1, "Type of layer............: thick cylinder",
                           "layer 1 is no tendon or beam layer; give one of the layers 2, 3")},
        Refused{"SlotZero", nothing, 2, 0, 5,
                slot_error(2, 0, "Helix components in layer:        1",
                           "helix component 0 of layer 2; give a component number of the layer, 1 to 1")},
        Refused{"SlotAboveTheLayer", nothing, 2, 2, 5,
                slot_error(2, 2, "Helix components in layer:        1",
                           "helix component 2 of layer 2; give a component number of the layer, 1 to 1")},
        Refused{"PitchLayer", [] { CROSS_SECTION_MODEL.LAYER_TYPE(2) = 3; }, 2, 1, 5,
                slot_error(2, 1, "Type of layer............: veduvil pitch layer",
                           "layer 2 is no tendon or beam layer; give one of the layers 3")},
        Refused{"ResultingComponent",
                [] { CROSS_SECTION_MODEL.COMP_TYPE(1) = 5; },
                2,
                1,
                5,
                {"", "     ** Error in routine ARETAB **", "",
                 "     Tabulation of axi-symmetric not possible for Resulting helix element", ""}},
        Refused{"ContactComponent",
                [] { CROSS_SECTION_MODEL.COMP_TYPE(1) = 6; },
                3,
                1,
                5,
                {"", "     ** Error in routine ARETAB **", "",
                 "     Tabulation of axi-symmetric not possible for Resulting helix element", ""}},
        // The bending stress is divided by d/2.
        Refused{"NoRadialDimension",
                [] { CROSS_SECTION_MODEL.COMP_RECORD(HC_RADIAL_DIM, 1) = 0.0; },
                2,
                1,
                5,
                {"", "     ** Error in routine ARETAB **",
                 "     The radial dimension of the helix component is not greater than 0"}},
        Refused{"TooManyLevels",
                nothing,
                2,
                1,
                100001,
                {"", "     ** Error in routine ARETAB **", "     More than 100000 tension levels requested"}}),
    [](const ::testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

// Without a built system the first re-solution fails: its lines, then
// ARETAB's; no plot file.
TEST_F(ResponseTabulation, NoSystemBuilt) {
  AXSY_STORE_CLEAR();
  int istat = 99;
  const std::vector<std::string> lines = run(2, 1, 0.0, 1.0e6, 3, istat);
  EXPECT_EQ(istat, -1);
  std::vector<std::string> expected = banner(2, 1);
  expected.insert(expected.end(), {"", "     ** Error in routine AXSYRESP **",
                                   "     No axi-symmetrical system has been built in this run", "",
                                   "     ** Error in routine ARETAB **"});
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(AXSY_RESPONSE_TABLE.NLEVEL, 3);
  EXPECT_FALSE(std::filesystem::exists(kPlotName));
}

// A level whose re-solution fails (a tension beyond the range of the
// numbers; 1e308 itself is solved): QL's and AXSYRESP's lines, then
// ARETAB's.
TEST_F(ResponseTabulation, FailedResolution) {
  int istat = 99;
  const std::vector<std::string> lines = run(2, 1, 0.0, std::numeric_limits<double>::infinity(), 3, istat);
  EXPECT_EQ(istat, -1);
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(lines.end() - 7, lines.end()),
            (std::vector<std::string>{"", "     ** Error in routine AXSYRESP **",
                                      "     No solution of the stored axi-symmetrical system found by QL",
                                      "     QL error code.....:     3", "     Effective tension.: not a finite number", "",
                                      "     ** Error in routine ARETAB **"}));
  EXPECT_NE(axt::find_line(lines, "***QL:"), -1);
  EXPECT_FALSE(std::filesystem::exists(kPlotName));
}

// The example main input: the standard solver, then the tabulation of
// layer 2 over 11 levels from 0 to 2 MN, as the in-process tabulation of
// the same cross section gives it.
TEST(ResponseTabulationRun, ExampleMainInput) {
  ScratchFolder dir;
  const std::string ex = std::string(TAVRIN_SOURCE_DIR) + "/examples/";
  write_file(dir.file("tendon_pipe.csd"), read_file(ex + "tendon_pipe.csd"));
  write_file(dir.file("run.inp"), read_file(ex + "tendon_pipe_response_tabulation.inp"));
  ASSERT_EQ(run_tavrin(dir, "-b run.inp").exit_status, 0);
  EXPECT_EQ(axt::split_lines(read_file(dir.file("Tavrin_Manager_status.txt"))),
            (std::vector<std::string>{
                "NORMAL  :   Read main input file", "NORMAL  :   Read cross-section data from file",
                "NORMAL  :   Axis-symmetrical analysis", "NORMAL  :   Helix axi-symmetrical response tabulation"}));
  const std::vector<std::string> listing = axt::split_lines(read_file(dir.file("tavrin.log")));
  const int title = axt::find_line(listing, "--  Axis-Symmetrical Response Tabulation   -------");
  ASSERT_NE(title, -1);
  const std::vector<std::string> head = banner(2, 1);
  EXPECT_EQ(std::vector<std::string>(listing.begin() + title - 4,
                                     listing.begin() + title - 4 + static_cast<long>(head.size())),
            head);
  const std::vector<std::string> plot = axt::split_lines(read_file(dir.file(kPlotName)));
  ASSERT_EQ(plot.size(), 24u);

  // The same tabulation in this process.
  rst::tendon_pipe();
  ASSERT_EQ(rst::solve(1, 1.0e6, 0.0), 0);
  int istat = 99;
  {
    ScratchFolder here;
    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::current_path(here.path());
    unit_lines([&](int u) { ARETAB(2, 1, 0.0, 2.0e6, 11, u, istat); });
    std::filesystem::current_path(home);
  }
  ASSERT_EQ(istat, 0);
  const AxsyResponseTable& tab = AXSY_RESPONSE_TABLE;
  const int second = axt::find_line(listing, "axial force       force", title);
  ASSERT_NE(second, -1);
  for (int i = 1; i <= 11; ++i) {
    const std::vector<double> v = axt::numbers(listing[static_cast<std::size_t>(second + 1 + i)]);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_TRUE(printed(v[0], tab.TENSION(i), 1e6));
    EXPECT_TRUE(printed(v[1], tab.FRICTION(i), 1e4));
    EXPECT_TRUE(printed(v[2], tab.AXIAL_STRESS(i), 1e8));
    EXPECT_TRUE(printed(v[3], tab.BENDING_STRESS(i) * 0.0025, 1e6));
  }
  // At the solver's own load (1 MN, level 6) the row repeats the solver's
  // helix element response of layer 2: contact forces, friction, stress.
  const int forces = axt::find_line(listing, "Helix component forces");
  const int stress = axt::find_line(listing, "Helix axial stress");
  ASSERT_NE(forces, -1);
  ASSERT_NE(stress, -1);
  const std::vector<double> f = axt::numbers(listing[static_cast<std::size_t>(forces + 6)]);
  const std::vector<double> sx = axt::numbers(listing[static_cast<std::size_t>(stress + 6)]);
  ASSERT_EQ(f.size(), 6u);  // layer, the 5 of "5 mm", then the four forces
  ASSERT_EQ(sx.size(), 4u);
  const int row = axt::find_line(listing, "axial force  inner side", title) + 7;
  const std::vector<double> c = axt::numbers(listing[static_cast<std::size_t>(row)]);
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0], 1.0e6);
  EXPECT_EQ(c[1], f[3]);
  EXPECT_EQ(c[2], f[4]);
  const std::vector<double> level6 = axt::numbers(listing[static_cast<std::size_t>(second + 7)]);
  EXPECT_EQ(level6[1], f[5]);
  EXPECT_EQ(level6[2], sx[2]);

  const std::vector<float> friction = plot_values(plot[4]);
  ASSERT_EQ(friction.size(), 11u);
  // The model builder and the reader derive the section values in their own
  // order of operations: the two agree to rounding.
  for (int i = 1; i <= 11; ++i)
    EXPECT_TRUE(axt::close_rel(friction[static_cast<std::size_t>(i - 1)], tab.FRICTION(i), 1e-6)) << i;
}

}  // namespace
