// fatigue_input_checks_test.cpp - the end of the fatigue input: every
// failed check with its exact lines (and that nothing after it is done),
// the derived values (element slot, SN-curve index, thickness correction
// factor, default angles, position count, result arrays), the generated
// response table, and the two print-outs compared with the listings that
// tests/fatigue/oracle/fatigue_input_oracle.f90 (gfortran) writes from the
// layouts' edit lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "crosssection/cross_section_model.h"
#include "fatigue/fatigue_settings.h"
#include "fatigue/sn_library.h"
#include "fatigue_test_support.h"

namespace {

using fatt::read_fatigue_text;

using FatigueInputEnd = fatt::FlexiblePipe;

constexpr std::size_t kBanner = 7;
const std::string kHeader = "\n     ** Error in READ_FATIGUE_INPUT **\n";

const std::string kElement = "FATIGUE ANALYSIS ELEMENT\n4 Tensile armour wire 10x4\nDNV B1 in air\n1.0\n";
const std::string kCase = "CASE\nky\nkz\nt\n";

// The fatigue input of the helix element listing (oracle input A).
const char* const kHelixInput = R"(** fatigue input of the tensile armour wire of the inner tendon layer
GENERIC OUTPUT FILE
armour
FATIGUE ANALYSIS HELIX ELEMENT
4 Tensile armour wire 10x4
DNV B1 in air
1.15
HELIX MODEL
4 2.5E5
STICK/SLIP ALGORITHM
1
THICKNESS REFERENCE CONVERSION FACTOR
1.0E-4
ANALYSIS TIME WINDOW
100.0 3700.0
BAND PASS FILTERING
5.0 50.0
CYCLE DISTRIBUTION
1000 200.0
CYCLE COUNTING METHOD
10
MEAN STRESS CORRECTION
3 7.5E8
LOCAL HELIX RESPONSE EXPORT
armour_response
structural
FATIGUE STRESS COMPONENT STATISTICS
DEBUG FATIGUE STRESS EXPORT
REMOVE EQUAL STRESSES
MEAN CROSSING TRUNCATION
ZERO STRESS CRITERION
0.5
STRESS CONVERSION FACTOR
2.0E-6
TENSION CONVERSION FACTOR
1000.0
CURVATURE CONVERSION FACTOR
0.5
FATIGUE DAMAGE ACCUMULATION TIME
3600.0
HELIX ELEMENT POSITION SPECIFICATION
3
0.0 120.0 240.0
TABULATED AXI-SYMMETRIC RESPONSE
3 0.002
0.0      1.0E3  0.0     1.0E5
5.0E5    2.0E3  5.0E7   2.0E5
1.0E6    3.0E3  1.0E8   3.0E5
FATIGUE LOAD CASES
ky_1
kz_1
t_1
END FATIGUE LOAD CASES
CASE
ky_2

t_2
END
)";

// The fatigue input of the cylinder listing (oracle input B).
const char* const kCylinderInput = R"(** fatigue input of the inner anti-wear tape
FATIGUE ANALYSIS CYLINDER
3
Four slopes
1.0
CIRCULAR ELEMENT HOTSPOT SPECIFICATION
4
0 90 180 270
MEAN STRESS CORRECTION
0
CYCLE DISTRIBUTION
20
ANALYSIS TIME WINDOW
50.
LOCAL HELIX FATIGUE LOAD CASES
x
1 2
END LOCAL HELIX FATIGUE LOAD CASES
FATIGUE LOAD CASES
First
Second
Third
Fourth
END FATIGUE LOAD CASES
END
)";

TEST_F(FatigueInputEnd, HelixElementListing) {
  const fatt::Reading r = read_fatigue_text(kHelixInput);
  ASSERT_EQ(r.istat, 0) << r.text();
  EXPECT_EQ(r.text(), fatt::golden("fatigue_input_helix.log"));
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  EXPECT_EQ(p.CYCLE_COUNTING_METHOD, 3);
  EXPECT_EQ(p.TCF, std::pow(static_cast<float>(0.004) / (1.0e-4f * 25.0f), 0.25f));
  EXPECT_EQ(p.POSITION_COUNT, 3);
  EXPECT_EQ(p.HOTSPOT_COUNT, 4);
  EXPECT_EQ(FATIGUE_LOAD_CASES.ELEMENT_SLOT, 1);
  EXPECT_EQ(FATIGUE_LOAD_CASES.SN_CURVE_INDEX, 1);
}

TEST_F(FatigueInputEnd, CylinderListing) {
  const fatt::Reading r = read_fatigue_text(kCylinderInput);
  ASSERT_EQ(r.istat, 0) << r.text();
  EXPECT_EQ(r.text(), fatt::golden("fatigue_input_cylinder.log"));
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  EXPECT_EQ(p.STRESS_CALCULATION_METHOD, 0);
  EXPECT_EQ(p.FRICTION_STRESS_MODEL, 2);
  EXPECT_EQ(p.TCF, 1.0f);
  EXPECT_EQ(p.POSITION_COUNT, 1);
  EXPECT_EQ(FATIGUE_LOAD_CASES.ELEMENT_SLOT, 0);
  EXPECT_EQ(FATIGUE_LOAD_CASES.SN_CURVE_INDEX, 5);
  EXPECT_EQ(FATIGUE_LOAD_CASES.CONTACT_PRESSURE_ID(3), rt::fit("Fourth", 80));
  EXPECT_EQ(FATIGUE_RESULTS.STRESS_MEAN.extent(1), 4);
  EXPECT_EQ(FATIGUE_RESULTS.STRESS_MEAN.extent(2), 1);
  EXPECT_EQ(FATIGUE_RESULTS.STRESS_MEAN.extent(3), 3);
}

// Where a failed check points: the file and the line that gave the value
// judged (the line of "END" for an item never given).
std::string at(int line) {
  const std::string digits = std::to_string(line);
  return "     File name.....: <file>\n     Line number...: " + std::string(5 - digits.size(), ' ') + digits + "\n";
}

TEST_F(FatigueInputEnd, FailedChecksAndTheirLines) {
  struct Case {
    const char* name;
    std::string text;
    std::string lines;  // after the banner
  };
  // kElement: the group on line 1, layer and component on 2, SN curve on 3,
  // SCF on 4; kCase after it on 5 to 8.
  const Case cases[] = {
      {"helix element and cylinder", kElement + "FATIGUE ANALYSIS CYLINDER\n3\nDNV B1 in air\n1.0\n" + kCase + "END\n",
       kHeader + "     Multiple definitions of fatigue analysis component\n     Both helix element/cylinder specified\n" +
           at(5)},
      {"no SN curve of that name", "FATIGUE ANALYSIS ELEMENT\n4 Tensile armour wire 10x4\ndnv b1 in air\n1\n" + kCase + "END\n",
       kHeader + "\n     Unidentified SN-curve\n     SN curve identifier..: dnv b1 in air\n" + at(3) + "\n"},
      {"no load case", kElement + "END\n", kHeader + "\n     No fatigue cases specified\n" + at(5)},
      {"no element", kCase + "END\n", kHeader + "     No structural component specified\n" + at(5)},
      {"layer beyond the cross section", "FATIGUE ANALYSIS ELEMENT\n9 Tensile armour wire 10x4\nDNV B1 in air\n1\n" + kCase + "END\n",
       kHeader + "     Impossible layer specification     Specified layer..........:     9"
                 "     Total number of layers...:     7\n" + at(2)},
      {"stress concentration factor 0", "FATIGUE ANALYSIS ELEMENT\n4 Tensile armour wire 10x4\nDNV B1 in air\n0\n" + kCase + "END\n",
       kHeader + "     Stress concentration factor must be greater than 0\n"
                 "     Stress consentration factor, SCF .......: 0.000000E+00\n" + at(4)},
      {"negative stress concentration factor of a cylinder", "FATIGUE ANALYSIS CYLINDER\n3\nDNV B1 in air\n-1.5\n" + kCase + "END\n",
       kHeader + "     Stress concentration factor must be greater than 0\n"
                 "     Stress consentration factor, SCF .......: -.150000E+01\n" + at(4)},
      {"two hot-spot definitions", kElement + kCase + "CIRCULAR ELEMENT HOTSPOTS\n4\nHOTSPOT SPECIFICATION\n1\n0 0\nEND\n",
       kHeader + "     Multiple definitions of Helix element hot-spots\n" + at(11)},
      {"two position definitions",
       kElement + kCase + "HELIX ELEMENT POSITIONS\n4\nHELIX ELEMENT POSITION SPECIFICATION\n1\n0\nEND\n",
       kHeader + "     Multiple definitions of Helix element positions\n" + at(11)},
      {"cylinder on a pitch layer", "FATIGUE ANALYSIS CYLINDER\n2\nDNV B1 in air\n1\n" + kCase + "END\n",
       kHeader + "\n     Specified layer is not isotropic cylinder layer, layer no=      2\n" + at(2)},
      {"helix element on a cylinder layer", "FATIGUE ANALYSIS ELEMENT\n3 Tensile armour wire 10x4\nDNV B1 in air\n1\n" + kCase + "END\n",
       kHeader + "\n     Specified layer is not helix layer, layer no=      3\n" + at(2)},
      {"component in another letter case", "FATIGUE ANALYSIS ELEMENT\n4 tensile armour wire 10x4\nDNV B1 in air\n1\n" + kCase + "END\n",
       kHeader + "\n     Unidentified helix component\n     Helix component identifier....: tensile armour wire 10x4\n" +
           at(2) + "\n"},
      {"component of another layer",
       "** a comment line counts\nFATIGUE ANALYSIS ELEMENT\n2 Tensile armour wire 10x4\nDNV B1 in air\n1\n" + kCase + "END\n",
       kHeader + "\n     Unidentified helix component\n     Helix component identifier....: Tensile armour wire 10x4\n" +
           at(3) + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_settings();
    const fatt::Reading r = read_fatigue_text(c.text);
    EXPECT_EQ(r.istat, -1);
    EXPECT_EQ(r.masked(fatt::slice(r.lines, kBanner, r.lines.size())), c.lines);
    // A failed check leaves the result arrays unallocated.
    EXPECT_FALSE(FATIGUE_RESULTS.FATIGUE_LIFE.allocated());
  }
}

TEST_F(FatigueInputEnd, CrossSectionAndLibraryChecks) {
  // Without helix layers, without helix components, without curves: the
  // element's line, or its SN-curve line, is named.
  struct Case {
    const char* name;
    void (*prepare)();
    std::string lines;
  };
  const Case cases[] = {
      {"no helix layer", [] { CROSS_SECTION_MODEL.NHELIX_LAYER = 0; }, kHeader + "\n     No helix layer specified\n" + at(2)},
      {"no helix component", [] { CROSS_SECTION_MODEL.NHELIX_ENTRY = 0; },
       kHeader + "\n     No helix component specified\n" + at(2)},
      {"no SN curve", [] { SN_LIBRARY = SnLibrary{}; }, kHeader + "\n     No SN-curves specified\n" + at(3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fatt::reset_records();
    load_cross_section();
    c.prepare();
    const fatt::Reading r = read_fatigue_text(kElement + kCase + "END\n");
    EXPECT_EQ(r.istat, -1);
    EXPECT_EQ(r.masked(fatt::slice(r.lines, kBanner, r.lines.size())), c.lines);
  }
}

TEST_F(FatigueInputEnd, NoHotspotsFailsAfterTheListing) {
  struct Case {
    const char* name;
    std::string text;
    bool resulting;  // the element made a resulting component
    int line;        // the line named: the hot-spot group, or the element
  };
  const Case cases[] = {
      // The given list of no hot spots is printed empty first.
      {"hot-spot list of count 0", kElement + kCase + "HOTSPOT SPECIFICATION\n0\nEND\n", false, 9},
      // A resulting component has no default hot spots.
      {"no default hot spots", kElement + kCase + "END\n", true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fatt::reset_records();
    load_cross_section();
    if (c.resulting) CROSS_SECTION_MODEL.COMP_TYPE(CROSS_SECTION_MODEL.SLOT_COMP(1, 4)) = 5;
    const fatt::Reading r = read_fatigue_text(c.text);
    EXPECT_EQ(r.istat, -1);
    ASSERT_GE(r.lines.size(), 5u);
    const std::size_t n = r.lines.size();
    EXPECT_EQ(r.masked(fatt::slice(r.lines, n - 5, 5)), kHeader + "     No hotspots specified\n" + at(c.line));
    const std::size_t table = fatt::find_line(r.lines, "     Hotspots for fatigue damage calculation");
    if (!c.resulting) {
      EXPECT_EQ(fatt::slice(r.lines, table, 6),
                "     Hotspots for fatigue damage calculation\n     ---------------------------------------\n\n"
                "     Hotspot     Hotspot     Hotspot   \n     number      X2-coord    X3-coord  \n  \n");
      EXPECT_EQ(table + 6, n - 5);
    } else {
      EXPECT_EQ(table, n);
    }
    // The load cases are listed only after the hot spots passed.
    EXPECT_EQ(fatt::find_line(r.lines, "     Fatigue load cases"), n);
  }
}

TEST_F(FatigueInputEnd, DerivedValues) {
  // Default positions: 16 angles 2 pi (i - 1) / 16 in single precision.
  {
    const fatt::Reading r = read_fatigue_text(kElement + kCase + "END\n");
    ASSERT_EQ(r.istat, 0);
    const FatigueParameters& p = FATIGUE_PARAMETERS;
    EXPECT_EQ(p.POSITION_ANGLES[1], static_cast<float>(0.39269909262657166));
    EXPECT_EQ(p.POSITION_ANGLES[15], 15.0f * 6.2831854820251465f / 16.0f);
    EXPECT_EQ(p.HOTSPOT_ANGLES[1], static_cast<float>(6.2831854820251465f / 8.0f));
    EXPECT_EQ(p.POSITION_COUNT, 16);
    EXPECT_EQ(p.TCF, 1.0f);  // 0.004 is below Tref 25
    EXPECT_EQ(FATIGUE_RESULTS.ACCUMULATED_DAMAGE.size(), 4u * 16u * 1u);
    EXPECT_TRUE(FATIGUE_RESULTS.STRESS_STD.allocated());
  }
  // The equivalent tube model keeps the angles but analyses one position.
  {
    reset_settings();
    const fatt::Reading r = read_fatigue_text(kElement + kCase + "HELIX ELEMENT POSITIONS\n4\nEQUIVALENT TUBE MODEL\nZERO\nEND\n");
    ASSERT_EQ(r.istat, 0);
    EXPECT_EQ(FATIGUE_PARAMETERS.POSITION_ANGLES[2], 2.0f * 6.2831854820251465f / 4.0f);
    EXPECT_EQ(FATIGUE_PARAMETERS.POSITION_COUNT, 1);
  }
  // Thickness correction: Tref 25 with a factor of 0.001 is 0.025, above
  // the wire thickness 0.004 (no correction); with 1e-4 it is 0.0025.
  struct Tcf {
    const char* factor;
    float expected;
  };
  const Tcf tcf[] = {{"0.001", 1.0f}, {"1.0E-4", std::pow(static_cast<float>(0.004) / (1.0e-4f * 25.0f), 0.25f)}};
  for (const Tcf& t : tcf) {
    SCOPED_TRACE(t.factor);
    reset_settings();
    const fatt::Reading r =
        read_fatigue_text(kElement + kCase + "THICKNESS REFERENCE CONVERSION FACTOR\n" + t.factor + "\nEND\n");
    ASSERT_EQ(r.istat, 0);
    EXPECT_EQ(FATIGUE_PARAMETERS.TCF, t.expected);
  }
  // A PIPE component takes its wall thickness (value 10) as the thickness.
  {
    reset_settings();
    CrossSectionModel& m = CROSS_SECTION_MODEL;
    const int comp = m.SLOT_COMP(1, 4);
    m.COMP_TYPE(comp) = 2;
    m.COMP_RECORD(HC_WALL_THICKNESS, comp) = 0.005;
    const fatt::Reading r =
        read_fatigue_text(kElement + kCase + "THICKNESS REFERENCE CONVERSION FACTOR\n1.0E-4\nHOTSPOT SPECIFICATION\n1\n0 0\nEND\n");
    ASSERT_EQ(r.istat, 0) << r.text();
    EXPECT_EQ(FATIGUE_PARAMETERS.TCF, std::pow(static_cast<float>(0.005) / (1.0e-4f * 25.0f), 0.25f));
  }
}

TEST_F(FatigueInputEnd, DebugPlotLocationsThatNameNoResponseAreWarnedAtTheEnd) {
  // The group stands first, before the element, hot spots and load cases
  // that fix the counts: one load case, 16 helix positions, the 4 hot spots
  // of the armour wire.  Its locations are on lines 3, 4, ...; each that
  // names no response is warned about once, with its line and each value
  // not used; the status counts the warnings and the read goes on.
  const std::string warning = "\n     ** Warning in READ_FATIGUE_INPUT **\n"
                              "     DEBUG FATIGUE STRESS PLOT FILE location that names no response: no plot file is "
                              "written for it\n";
  const auto value = [](const std::string& text) { return "     Value not used: " + text + "\n"; };
  const std::string cases_of_1 = "; the fatigue input has 1 load case: it may be 1";
  const std::string positions_of_16 = "; the analysis has 16 helix positions: it may be 1 to 16";
  const std::string hotspots_of_4 = "; the element has 4 hot spots: it may be 1 to 4";
  struct Case {
    const char* name;
    std::string locations;  // the lines after the count
    std::string after;      // groups after the element and load case
    int warnings;
    std::string lines;      // the end of the listing
  };
  const Case cases[] = {
      {"every location names a response", "1 1 1\n1 16 4\n", "", 0, ""},
      {"load case beyond the count", "2 1 1\n", "", 1,
       warning + at(3) + value("load case 2 (value 1 of the line)" + cases_of_1)},
      {"position and hot spot beyond theirs, on one line", "1 1 1\n1 17 5\n", "", 1,
       warning + at(4) + value("helix position 17 (value 2 of the line)" + positions_of_16) +
           value("hot spot 5 (value 3 of the line)" + hotspots_of_4)},
      {"values that are no location: 0, negative, not whole", "0 -1 1.5\n", "", 1,
       warning + at(3) + value("load case 0 (value 1 of the line)" + cases_of_1) +
           value("helix position -1 (value 2 of the line)" + positions_of_16) +
           value("hot spot 0.150000E+01 (value 3 of the line)" + hotspots_of_4)},
      {"two lines, each warned", "3 1 1\n1 1 1\n1 1 9\n", "", 2,
       warning + at(3) + value("load case 3 (value 1 of the line)" + cases_of_1) + warning + at(5) +
           value("hot spot 9 (value 3 of the line)" + hotspots_of_4)},
      // The equivalent tube model analyses one position, whatever HELIX
      // ELEMENT POSITIONS gives.
      {"a second position of the tube model", "1 2 1\n", "HELIX ELEMENT POSITIONS\n4\nEQUIVALENT TUBE MODEL\nZERO\n", 1,
       warning + at(3) + value("helix position 2 (value 2 of the line); the analysis has 1 helix position: it may be 1")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_settings();
    const std::string locations = c.locations;
    const int n = static_cast<int>(std::count(locations.begin(), locations.end(), '\n'));
    const fatt::Reading r = read_fatigue_text("DEBUG FATIGUE STRESS PLOT FILE\n" + std::to_string(n) + "\n" + locations +
                                              kElement + kCase + c.after + "END\n");
    ASSERT_EQ(r.istat, c.warnings) << r.text();
    EXPECT_EQ(FATIGUE_PARAMETERS.DEBUG_PLOT_COUNT, n);  // the list is kept as read
    const std::size_t tail = static_cast<std::size_t>(std::count(c.lines.begin(), c.lines.end(), '\n'));
    EXPECT_EQ(r.masked(fatt::slice(r.lines, r.lines.size() - tail, r.lines.size())), c.lines);
    // The warnings come after the load cases, at the end of the listing.
    const std::size_t cases_at = fatt::find_line(r.lines, "     Fatigue load cases");
    ASSERT_LT(cases_at, r.lines.size());
    EXPECT_LT(cases_at, r.lines.size() - tail);
    EXPECT_TRUE(FATIGUE_RESULTS.FATIGUE_LIFE.allocated());
  }
}

TEST_F(FatigueInputEnd, GeneratedResponseTableNeedsTheAxisymmetricSystem) {
  // Without an axisymmetric analysis in the run the tabulation fails, and
  // the reader adds its header after the tabulation's own lines, and the
  // line of the generation's values.
  const fatt::Reading r =
      read_fatigue_text(kElement + kCase + "GENERATE AXI-SYMMETRIC RESPONSE TABLE\n0 1E6 5\nEND\n");
  EXPECT_EQ(r.istat, -1);
  ASSERT_GE(r.lines.size(), 4u);
  EXPECT_EQ(r.masked(fatt::slice(r.lines, r.lines.size() - 4, 4)), kHeader + at(10));
  EXPECT_NE(fatt::find_line(r.lines, "     ** Error in routine ARETAB **"), r.lines.size());
  EXPECT_NE(fatt::find_line(r.lines, "     Fatigue load cases"), r.lines.size());
  EXPECT_FALSE(FATIGUE_RESULTS.FATIGUE_LIFE.allocated());
}

}  // namespace
