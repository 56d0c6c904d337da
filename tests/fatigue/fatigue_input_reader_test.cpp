// fatigue_input_reader_test.cpp - READ_FATIGUE_INPUT, reading phase: the
// fields every data group sets, keyword spelling, the unrecognised-line rules
// of a separate and a shared file, the read errors with their line numbers,
// the values refused because they would divide by zero, and the table
// limits (10000 load cases, 50 hot spots).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "crosssection/axsy_response_table.h"
#include "fatigue/fatigue_settings.h"
#include "fatigue/result_locations.h"
#include "fatigue_test_support.h"

namespace {

using fatt::read_fatigue_text;

using FatigueReader = fatt::FlexiblePipe;

// A complete input around the group under test: the armour wire of layer 4
// with the bi-linear curve and one load case.
const std::string kElement =
    "FATIGUE ANALYSIS ELEMENT\n4 Tensile armour wire 10x4\nDNV B1 in air\n1.0\nCASE\nky\nkz\nt\n";

// The angle checks compare exactly, so they rely on this single-precision product of degrees and
// kDegree rounding the same way as the reader's own conversion of the angles it reads.
constexpr float kDegree = 0.017453292f;  // pi / 180 in single precision
// Read-only views of the global tables the reader fills. The checks read through P and C, while
// the resets assign to the globals by name because these references are const.
const FatigueParameters& P = FATIGUE_PARAMETERS;
const FatigueLoadCases& C = FATIGUE_LOAD_CASES;

// Position and hot-spot numbers are 1-based as in the input, so each helper subtracts one before
// indexing the 0-based table; i must lie between 1 and the table's size.
float angle(int i) { return P.POSITION_ANGLES[static_cast<std::size_t>(i - 1)]; }
float hotspot_angle(int i) { return P.HOTSPOT_ANGLES[static_cast<std::size_t>(i - 1)]; }
// Hot-spot coordinates are compared as doubles, so the helpers return double and keep any widening
// from single precision visible to exact comparisons.
double x2(int i) { return P.HOTSPOT_X2[static_cast<std::size_t>(i - 1)]; }
double x3(int i) { return P.HOTSPOT_X3[static_cast<std::size_t>(i - 1)]; }

// One table-driven case: a name for the failure trace, the data group text placed between kElement
// and the closing END, and the expectations to run on the globals once the reading succeeds.
struct GroupCase {
  const char* name;
  std::string group;
  std::function<void()> check;
};

// For each case: reset, read kElement + group + "END\n", require success, then check. The reset
// must come first, or a value set by the previous case would survive into the next one. An ASSERT
// failure inside this void helper returns from it, so the cases after a failed reading are
// skipped.
void run_cases(std::initializer_list<GroupCase> cases, const std::function<void()>& reset) {
  for (const GroupCase& c : cases) {
    // Tags every failure raised in this iteration with the case name, since all cases share one
    // test body.
    SCOPED_TRACE(c.name);
    reset();
    // The group always follows the element group and its single CASE, so a group that adds load
    // cases makes them number 2 onward.
    const fatt::Reading r = read_fatigue_text(kElement + c.group + "END\n");
    // On failure the whole listing is printed, showing which line the reader refused.
    ASSERT_EQ(r.istat, 0) << r.text();
    c.check();
  }
}

// Each case reads one group, or a short run of groups, and checks only the fields that group is
// expected to set; the rest are left at the values the reset and reader give.
TEST_F(FatigueReader, SettingsGroups) {
  run_cases(
      {
          {"defaults", "",
           [] {
             // With an empty group only the element group is read, so these are the values a file
             // without optional groups ends up with. ELEMENT_LAYER 4 comes from the leading number
             // on kElement's second line.
             EXPECT_EQ(P.STRESS_CALCULATION_METHOD, 1);
             EXPECT_EQ(P.FRICTION_STRESS_MODEL, 2);
             EXPECT_EQ(P.STICK_SLIP_ALGORITHM, 2);
             EXPECT_EQ(P.CYCLE_COUNTING_METHOD, 3);
             EXPECT_EQ(P.FATIGUE_DAMAGE_ACCUMULATION_TIME, 31536000.0f);
             EXPECT_EQ(P.TIME_WINDOW, 0);
             EXPECT_EQ(P.TIME_WINDOW_UPPER, 999999995904.0f);
             EXPECT_EQ(P.STRESS_CONVERSION_FACTOR, static_cast<float>(9.999999974752427e-07));
             EXPECT_EQ(P.HELIX_ELEMENT_POSITIONS, 16);
             EXPECT_EQ(P.CIRCULAR_ELEMENT_HOTSPOTS, 8);
             EXPECT_EQ(P.STRESS_COMPONENT_STATISTICS, 1);
             EXPECT_EQ(P.AXSY_RESPONSE_SOURCE, 1);
             EXPECT_EQ(P.SCF, 1.0f);
             EXPECT_EQ(C.ELEMENT_LAYER, 4);
           }},
          {"GENERIC OUTPUT FILE (nothing else reads it)", "GENERIC OUTPUT FILE\narmour\n", [] {}},
          {"ANALYSIS TIME WINDOW", "ANALYSIS TIME WINDOW\n100. 3700\n",
           [] {
             // Reading the group turns the window on (1) and takes both limits from the one line
             // "100. 3700"; a trailing point is accepted as a real.
             EXPECT_EQ(P.TIME_WINDOW, 1);
             EXPECT_EQ(P.TIME_WINDOW_LOWER, 100.0f);
             EXPECT_EQ(P.TIME_WINDOW_UPPER, 3700.0f);
           }},
          {"ANALYSIS TIME WINDOW, lower limit only", "ANALYSIS TIME WINDOW\n100.\n",
           [] {
             // With a single value only the lower limit changes; the upper limit keeps the same
             // value as in the defaults case.
             EXPECT_EQ(P.TIME_WINDOW_LOWER, 100.0f);
             EXPECT_EQ(P.TIME_WINDOW_UPPER, 999999995904.0f);
           }},
          {"LOW PASS FILTERING", "LOW PASS FILTERING\n10.0\n",
           [] {
             // The three filter groups share FILTER_TYPE: low pass 1, high pass 2, band pass 3.
             // The first two read one period.
             EXPECT_EQ(P.FILTER_TYPE, 1);
             EXPECT_EQ(P.FILTER_PERIOD, 10.0f);
           }},
          {"HIGH PASS FILTERING", "HIGH PASS FILTERING\n1000.0\n",
           [] {
             EXPECT_EQ(P.FILTER_TYPE, 2);
             EXPECT_EQ(P.FILTER_PERIOD, 1000.0f);
           }},
          {"BAND PASS FILTERING", "BAND PASS FILTERING\n5.0, 50.0\n",
           [] {
             // The band-pass line "5.0, 50.0" shows that a comma is accepted as a separator
             // between values.
             EXPECT_EQ(P.FILTER_TYPE, 3);
             EXPECT_EQ(P.BAND_PASS_PERIOD_1, 5.0f);
             EXPECT_EQ(P.BAND_PASS_PERIOD_2, 50.0f);
           }},
          {"switches", "ZERO MEAN CURVATURE\nREMOVE EQUAL STRESSES\nMEAN CROSSING TRUNCATION\nSORTED RESULT SUMMARY\n",
           [] {
             // These groups have no value line; each keyword alone sets its flag to 1, so all four
             // can follow one another.
             EXPECT_EQ(P.ZERO_MEAN_CURVATURE, 1);
             EXPECT_EQ(P.REMOVE_EQUAL_STRESSES, 1);
             EXPECT_EQ(P.MEAN_CROSSING_TRUNCATION, 1);
             EXPECT_EQ(P.SORTED_RESULT_SUMMARY, 1);
           }},
          {"CYCLE DISTRIBUTION, fixed limits, class count cut to 1000", "CYCLE DISTRIBUTION\n1500 200.0\n",
           [] {
             // "1500 200.0" asks for 1500 classes up to 200; the count is cut to 1000, and a
             // positive upper limit gives class mode 1. The limits run from index 0 to 1000 in
             // steps of 200 / 1000 = 0.2, so CLASS_LIMITS holds count + 1 entries.
             EXPECT_EQ(P.CYCLE_DISTRIBUTION, 1);
             EXPECT_EQ(P.NUMBER_OF_CLASSES, 1000);
             EXPECT_EQ(P.CLASS_MODE, 1);
             EXPECT_EQ(P.CLASS_LIMITS[0], 0.0f);
             EXPECT_EQ(P.CLASS_LIMITS[1], 0.2f);
             // The midpoint is expected to equal index 500 times the 0.2 step in single precision,
             // which the check compares exactly.
             EXPECT_EQ(P.CLASS_LIMITS[500], 500.0f * 0.2f);
             EXPECT_EQ(P.CLASS_LIMITS[1000], 200.0f);
           }},
          {"CYCLE DISTRIBUTION, largest cycle", "CYCLE DISTRIBUTION\n20\n",
           [] {
             // A class count with no upper limit selects mode 2, where the largest cycle serves as
             // the upper limit.
             EXPECT_EQ(P.CYCLE_DISTRIBUTION, 1);
             EXPECT_EQ(P.NUMBER_OF_CLASSES, 20);
             EXPECT_EQ(P.CLASS_MODE, 2);
           }},
          {"CYCLE DISTRIBUTION, upper limit 0", "CYCLE DISTRIBUTION\n20 0.0\n", [] { EXPECT_EQ(P.CLASS_MODE, 2); }},
          // Three fixed classes are the fewest; with the largest cycle as
          // the upper limit any count of 1 or more will do.
          {"CYCLE DISTRIBUTION, three fixed classes", "CYCLE DISTRIBUTION\n3 90.0\n",
           [] {
             // The top limit, index 3 for three classes, equals the given upper limit exactly.
             EXPECT_EQ(P.CLASS_MODE, 1);
             EXPECT_EQ(P.CLASS_LIMITS[3], 90.0f);
           }},
          {"CYCLE DISTRIBUTION, one class of the largest cycle", "CYCLE DISTRIBUTION\n1\n",
           [] {
             // Mode 2 accepts a single class, while mode 1 with two classes is refused in
             // ReadErrorsAndTheirLines.
             EXPECT_EQ(P.NUMBER_OF_CLASSES, 1);
             EXPECT_EQ(P.CLASS_MODE, 2);
           }},
          {"FATIGUE STRESS EXPORT", "FATIGUE STRESS EXPORT\n", [] { EXPECT_EQ(P.FATIGUE_STRESS_EXPORT, 1); }},
          {"DEBUG FATIGUE STRESS EXPORT", "DEBUG FATIGUE STRESS EXPORT\n",
           [] { EXPECT_EQ(P.FATIGUE_STRESS_EXPORT, 2); }},
          {"FATIGUE STRESS COMPONENT STATISTICS", "FATIGUE STRESS COMPONENT STATISTICS\n",
           [] { EXPECT_EQ(P.STRESS_COMPONENT_STATISTICS, 2); }},
          {"LOCAL HELIX RESPONSE EXPORT, structural area", "LOCAL HELIX RESPONSE EXPORT\n\nstructural\n",
           [] {
             // A blank identifier line falls back to "helix_response", stored padded to 80
             // characters; the word "structural" on the area line asks for the wire's own area.
             EXPECT_EQ(P.LOCAL_HELIX_RESPONSE_EXPORT, 1);
             EXPECT_EQ(P.HELIX_RESPONSE_FILE_ID, rt::fit("helix_response", 80));
             // The wire's own surface area per length, 2 (w + t).
             EXPECT_EQ(P.HELIX_ELEMENT_SURFACE_AREA, static_cast<float>(2.0 * (0.0100 + 0.0040)));
           }},
          {"LOCAL HELIX RESPONSE EXPORT, backslash", "LOCAL HELIX RESPONSE EXPORT\nArmour Response\n\\\n",
           [] {
             // A backslash on the area line gives the same area as "structural": 2 × (0.010 +
             // 0.004) = 0.028 for the 10x4 wire.
             EXPECT_EQ(P.HELIX_RESPONSE_FILE_ID, rt::fit("Armour Response", 80));
             EXPECT_EQ(P.HELIX_ELEMENT_SURFACE_AREA, static_cast<float>(0.028));
           }},
          {"LOCAL HELIX RESPONSE EXPORT, given area", "LOCAL HELIX RESPONSE EXPORT\nr\n0.05\n",
           [] { EXPECT_EQ(P.HELIX_ELEMENT_SURFACE_AREA, 0.05f); }},
          // A second load case, so that every location names a response.
          {"DEBUG FATIGUE STRESS PLOT FILE", "DEBUG FATIGUE STRESS PLOT FILE\n2\n1 1 3\n2 4 1\nCASE\nky\nkz\nt\n",
           [] {
             // Each entry line "a b c" becomes one column of three rows, stored as reals and
             // addressed (row, column) from 1. Entry 1 is (1, 1, 3), so (3, 1) = 3; entry 2 is (2,
             // 4, 1), so (1, 2) = 2 and (2, 2) = 4.
             EXPECT_EQ(P.DEBUG_PLOT_COUNT, 2);
             ASSERT_EQ(P.DEBUG_PLOT_LIST.cols(), 2u);
             EXPECT_EQ(P.DEBUG_PLOT_LIST(3, 1), 3.0f);
             EXPECT_EQ(P.DEBUG_PLOT_LIST(1, 2), 2.0f);
             EXPECT_EQ(P.DEBUG_PLOT_LIST(2, 2), 4.0f);
           }},
          {"DEBUG FATIGUE STRESS PLOT FILE, none", "DEBUG FATIGUE STRESS PLOT FILE\n0\n",
           [] {
             // A count of 0 reads no entry lines and leaves a list with no columns.
             EXPECT_EQ(P.DEBUG_PLOT_COUNT, 0);
             EXPECT_EQ(P.DEBUG_PLOT_LIST.cols(), 0u);
           }},
          {"conversion factors and times",
           "STRESS CONVERSION FACTOR\n1.0\nCURVATURE CONVERSION FACTOR\n0.5\nTENSION CONVERSION FACTOR\n1000\n"
           "THICKNESS REFERENCE CONVERSION FACTOR\n0.001\nFATIGUE DAMAGE ACCUMULATION TIME\n3600\n"
           "ZERO STRESS CRITERION\n0.25\n",
           [] {
             // Each factor or time group reads one value line, and a later group does not disturb
             // an earlier one in the same file.
             EXPECT_EQ(P.STRESS_CONVERSION_FACTOR, 1.0f);
             EXPECT_EQ(P.CURVATURE_CONVERSION_FACTOR, 0.5f);
             EXPECT_EQ(P.TENSION_CONVERSION_FACTOR, 1000.0f);
             EXPECT_EQ(P.THICKNESS_REFERENCE_CONVERSION_FACTOR, 0.001f);
             EXPECT_EQ(P.FATIGUE_DAMAGE_ACCUMULATION_TIME, 3600.0f);
             EXPECT_EQ(P.ZERO_STRESS_CRITERION, 0.25f);
           }},
          {"CYCLE COUNTING METHOD 10", "CYCLE COUNTING METHOD\n10\n", [] { EXPECT_EQ(P.CYCLE_COUNTING_METHOD, 10); }},
          {"CYCLE COUNTING METHOD 1", "CYCLE COUNTING METHOD\n1\n", [] { EXPECT_EQ(P.CYCLE_COUNTING_METHOD, 1); }},
          {"CYCLE COUNTING METHOD 7 becomes 3", "CYCLE COUNTING METHOD\n7\n",
           [] { EXPECT_EQ(P.CYCLE_COUNTING_METHOD, 3); }},
          {"MEAN STRESS CORRECTION (counting becomes method 3)", "CYCLE COUNTING METHOD\n10\nMEAN STRESS CORRECTION\n2 8.0E8\n",
           [] {
             // Method 10 was chosen first, yet after MEAN STRESS CORRECTION the counting method
             // reads 3, so the correction group resets the counting method. The line "2 8.0E8"
             // gives the correction method and the strength.
             EXPECT_EQ(P.MEAN_STRESS_CORRECTION, 1);
             EXPECT_EQ(P.MEAN_STRESS_CORRECTION_METHOD, 2);
             EXPECT_EQ(P.MEAN_STRESS_STRENGTH, 8.0e8f);
             EXPECT_EQ(P.CYCLE_COUNTING_METHOD, 3);
           }},
          {"MEAN STRESS CORRECTION method 5 becomes 0", "MEAN STRESS CORRECTION\n5 8.0E8\n",
           [] { EXPECT_EQ(P.MEAN_STRESS_CORRECTION_METHOD, 0); }},
          {"MEAN STRESS CORRECTION method 0 without strength", "MEAN STRESS CORRECTION\n0\n",
           [] {
             // Method 0 is accepted without a strength, unlike method 1, which the error table
             // refuses for a missing strength.
             EXPECT_EQ(P.MEAN_STRESS_CORRECTION, 1);
             EXPECT_EQ(P.MEAN_STRESS_CORRECTION_METHOD, 0);
           }},
      },
      [] {
        // Default-constructed tables give every case the same starting point whatever the previous
        // case set.
        FATIGUE_PARAMETERS = FatigueParameters{};
        FATIGUE_LOAD_CASES = FatigueLoadCases{};
      });
}

// Cases for the stress-model groups, where a later group may overwrite codes an earlier one set,
// as the combined inputs show.
TEST_F(FatigueReader, StressModelGroups) {
  run_cases(
      {
          {"EQUIVALENT TUBE MODEL with a range", "EQUIVALENT TUBE MODEL\n2.5E7\n",
           [] {
             // The tube model switches to method 2 with no friction model and records that a range
             // was given. POSITION_COUNT drops to 1 even though HELIX_ELEMENT_POSITIONS keeps its
             // default of 16.
             EXPECT_EQ(P.STRESS_CALCULATION_METHOD, 2);
             EXPECT_EQ(P.FRICTION_STRESS_MODEL, 0);
             EXPECT_EQ(P.FRICTION_STRESS_RANGE, 2.5e7f);
             EXPECT_EQ(P.FRICTION_STRESS_RANGE_GIVEN, 1);
             EXPECT_EQ(P.POSITION_COUNT, 1);
           }},
          {"EQUIVALENT TUBE MODEL, ZERO", "EQUIVALENT TUBE MODEL\nZERO\n",
           [] { EXPECT_EQ(P.FRICTION_STRESS_RANGE_GIVEN, 0); }},
          {"EQUIVALENT TUBE MODEL, blank", "EQUIVALENT TUBE MODEL\n\n",
           [] { EXPECT_EQ(P.FRICTION_STRESS_RANGE_GIVEN, 0); }},
          {"EQUIVALENT TUBE MODEL, negative range", "EQUIVALENT TUBE MODEL\n-1.0\n",
           [] { EXPECT_EQ(P.FRICTION_STRESS_RANGE_GIVEN, 0); }},
          {"FULL SLIP TUBE MODEL", "EQUIVALENT TUBE MODEL\n2.5E7\nFULL SLIP TUBE MODEL\n",
           [] {
             // FULL SLIP after a given range keeps method 2 but clears the given-range flag.
             EXPECT_EQ(P.STRESS_CALCULATION_METHOD, 2);
             EXPECT_EQ(P.FRICTION_STRESS_RANGE_GIVEN, 0);
             EXPECT_EQ(P.FRICTION_STRESS_MODEL, 0);
           }},
          {"FULL STICK TUBE MODEL", "FULL STICK TUBE MODEL\n",
           [] {
             EXPECT_EQ(P.STRESS_CALCULATION_METHOD, 3);
             EXPECT_EQ(P.FRICTION_STRESS_MODEL, 0);
           }},
          {"HELIX MODEL 1", "FULL STICK TUBE MODEL\nHELIX MODEL\n1\n",
           [] {
             // HELIX MODEL after FULL STICK brings the method back to 1. The model codes map to
             // (friction, contact) as 1 → (0, 0), 2 → (2, 0), 3 → (1, 2) and 4 → (1, 1), shown by
             // this case and the next three.
             EXPECT_EQ(P.STRESS_CALCULATION_METHOD, 1);
             EXPECT_EQ(P.FRICTION_STRESS_MODEL, 0);
             EXPECT_EQ(P.CONTACT_FORCE_MODEL, 0);
           }},
          {"HELIX MODEL 2", "HELIX MODEL\n2\n",
           [] {
             EXPECT_EQ(P.FRICTION_STRESS_MODEL, 2);
             EXPECT_EQ(P.CONTACT_FORCE_MODEL, 0);
           }},
          {"HELIX MODEL 3", "HELIX MODEL\n3\n",
           [] {
             EXPECT_EQ(P.FRICTION_STRESS_MODEL, 1);
             EXPECT_EQ(P.CONTACT_FORCE_MODEL, 2);
           }},
          {"HELIX MODEL 4", "HELIX MODEL\n4  2.5E5\n",
           [] {
             EXPECT_EQ(P.FRICTION_STRESS_MODEL, 1);
             EXPECT_EQ(P.CONTACT_FORCE_MODEL, 1);
             // Code 4 also takes the specified axial force from the same line.
             EXPECT_EQ(P.SPECIFIED_AXIAL_FORCE, 2.5e5f);
           }},
          {"STICK/SLIP ALGORITHM 1", "STICK/SLIP ALGORITHM\n1\n", [] { EXPECT_EQ(P.STICK_SLIP_ALGORITHM, 1); }},
          {"STICK/SLIP ALGORITHM 0", "STICK/SLIP ALGORITHM\n0\n", [] { EXPECT_EQ(P.STICK_SLIP_ALGORITHM, 1); }},
          {"STICK/SLIP ALGORITHM 5", "STICK/SLIP ALGORITHM\n5\n", [] { EXPECT_EQ(P.STICK_SLIP_ALGORITHM, 2); }},
          {"CONTACT PRESSURE FATIGUE LOADING", "HELIX MODEL\n1\nCONTACT PRESSURE FATIGUE LOADING\n",
           [] {
             // HELIX MODEL 1 set the friction model to 0; CONTACT PRESSURE FATIGUE LOADING read
             // afterwards sets it to 2.
             EXPECT_EQ(P.CONTACT_PRESSURE_FATIGUE_LOADING, 1);
             EXPECT_EQ(P.FRICTION_STRESS_MODEL, 2);
           }},
          {"HELIX FATIGUE STRESS SPECIFICATION, tube", "HELIX FATIGUE STRESS SPECIFICATION\nTUBE 0.01 2.1E11\n",
           [] {
             // A leading TUBE or PIPE word (any case, leading blanks allowed) selects
             // specification 2 with a ratio of 1.0; the two numbers after it are the bending
             // diameter and the modulus.
             EXPECT_EQ(P.HELIX_FATIGUE_STRESS_SPECIFICATION, 2);
             EXPECT_EQ(P.AXIAL_STRESS_TENSION_RATIO, 1.0);
             EXPECT_EQ(P.BENDING_STRESS_DIAMETER, 0.01);
             EXPECT_EQ(P.MODULUS_OF_ELASTICITY, 2.1e11);
           }},
          {"HELIX FATIGUE STRESS SPECIFICATION, pipe in lower case", "HELIX FATIGUE STRESS SPECIFICATION\n  pipe 0.02 2e11\n",
           [] {
             EXPECT_EQ(P.HELIX_FATIGUE_STRESS_SPECIFICATION, 2);
             EXPECT_EQ(P.BENDING_STRESS_DIAMETER, 0.02);
           }},
          {"HELIX FATIGUE STRESS SPECIFICATION, equivalent tube",
           "HELIX FATIGUE STRESS SPECIFICATION\nEQUIVALENT TUBE 2.5 0.01 2.1E11\n",
           [] {
             // EQUIVALENT TUBE, or three bare numbers, selects specification 1 and reads the ratio
             // first, then the diameter and the modulus.
             EXPECT_EQ(P.HELIX_FATIGUE_STRESS_SPECIFICATION, 1);
             EXPECT_EQ(P.AXIAL_STRESS_TENSION_RATIO, 2.5);
             EXPECT_EQ(P.BENDING_STRESS_DIAMETER, 0.01);
             EXPECT_EQ(P.MODULUS_OF_ELASTICITY, 2.1e11);
           }},
          {"HELIX FATIGUE STRESS SPECIFICATION, three values", "HELIX FATIGUE STRESS SPECIFICATION\n3.5 0.012 2.0E11\n",
           [] {
             EXPECT_EQ(P.HELIX_FATIGUE_STRESS_SPECIFICATION, 1);
             EXPECT_EQ(P.AXIAL_STRESS_TENSION_RATIO, 3.5);
           }},
          {"INTERPOLATE AXI-SYMMETRIC RESPONSE", "INTERPOLATE AXI-SYMMETRIC RESPONSE\n",
           [] { EXPECT_EQ(P.AXSY_RESPONSE_SOURCE, 2); }},
          {"TABULATED AXIS-SYMMETRICAL RESPONSE",
           "TABULATED AXIS-SYMMETRICAL RESPONSE\n3 0.002\n0 1E3 0 1E5\n5E5 2E3 5E7 2E5\n1E6 3E3 1E8 3E5\n",
           [] {
             // The header "3 0.002" gives the level count and a divisor; each of the three level
             // lines holds tension, friction, axial stress and bending stress, read through
             // 1-based accessors. This case spells the keyword AXIS-SYMMETRICAL and the next
             // AXI-SYMMETRIC; both are accepted.
             const AxsyResponseTable& t = AXSY_RESPONSE_TABLE;
             EXPECT_EQ(P.AXSY_RESPONSE_SOURCE, 2);
             ASSERT_EQ(t.NLEVEL, 3);
             // A table read from valid input is marked usable; the tests after it rely on that.
             ASSERT_TRUE(AXSY_RESPONSE_TABLE_USABLE());
             EXPECT_EQ(t.TENSION(2), 5e5);
             EXPECT_EQ(t.FRICTION(3), 3e3);
             EXPECT_EQ(t.AXIAL_STRESS(2), 5e7);
             // Bending stresses per unit distance: divided by the divisor,
             // widened from single precision.
             EXPECT_EQ(t.BENDING_STRESS(1), 1e5 / static_cast<double>(0.002f));
             EXPECT_EQ(t.BENDING_STRESS(3), 3e5 / static_cast<double>(0.002f));
           }},
          {"TABULATED AXI-SYMMETRIC RESPONSE, divisor 0",
           "TABULATED AXI-SYMMETRIC RESPONSE\n2 0\n0 1E3 0 1E5\n5E5 2E3 5E7 2E5\n",
           [] {
             // With a divisor of 0 the bending stresses are stored as 0 instead of being divided,
             // so "2 0" is accepted and no division by zero takes place.
             EXPECT_EQ(AXSY_RESPONSE_TABLE.NLEVEL, 2);
             EXPECT_EQ(AXSY_RESPONSE_TABLE.BENDING_STRESS(1), 0.0);
             EXPECT_EQ(AXSY_RESPONSE_TABLE.BENDING_STRESS(2), 0.0);
           }},
      },
      [] {
        FATIGUE_PARAMETERS = FatigueParameters{};
        FATIGUE_LOAD_CASES = FatigueLoadCases{};
        // The response table is a separate global that reassigning the two tables does not touch,
        // so it is reset here as well; otherwise one case's table would carry over to the next.
        AXSY_RESPONSE_TABLE_REPLACE(0);
      });
}

// Cases for the positions around the helix and the hot spots of the cross-section, with the
// clamping of their counts.
TEST_F(FatigueReader, PositionAndHotspotGroups) {
  run_cases(
      {
          {"HELIX ELEMENT POSITIONS 0 gives 1", "HELIX ELEMENT POSITIONS\n0\n",
           [] {
             // A count of 0 is raised to 1 rather than refused, and POSITION_COUNT follows it.
             EXPECT_EQ(P.HELIX_ELEMENT_POSITIONS, 1);
             EXPECT_EQ(P.POSITION_COUNT, 1);
           }},
          {"HELIX ELEMENT POSITIONS 75 gives 50", "HELIX ELEMENT POSITIONS\n75\n",
           [] {
             // A count of 75 is cut to the 50 the tables allow.
             EXPECT_EQ(P.HELIX_ELEMENT_POSITIONS, 50);
             EXPECT_EQ(P.POSITION_COUNT, 50);
           }},
          {"helix element positions in lower case", "helix element positions\n4\n",
           [] {
             // The keyword is matched without regard to case; four positions give default angles
             // spaced 2 pi / 4 apart.
             EXPECT_EQ(P.HELIX_ELEMENT_POSITIONS, 4);
             // Default angles 2 pi (i - 1) / n in single precision.
             EXPECT_EQ(angle(1), 0.0f);
             EXPECT_EQ(angle(2), 6.2831854820251465f / 4.0f);
             EXPECT_EQ(angle(3), 2.0f * 6.2831854820251465f / 4.0f);
             EXPECT_EQ(angle(4), 3.0f * 6.2831854820251465f / 4.0f);
           }},
          {"HELIX ELEMENT POSITION SPECIFICATION", "HELIX ELEMENT POSITION SPECIFICATION\n3\n0 120 240.5\n",
           [] {
             // The count line is followed by one line of angles in degrees, here "0 120 240.5",
             // each turned into radians.
             EXPECT_EQ(P.HELIX_ELEMENT_POSITIONS, 3);
             EXPECT_EQ(P.POSITION_COUNT, 3);
             EXPECT_EQ(angle(1), 0.0f);
             EXPECT_EQ(angle(2), 120.0f * kDegree);
             EXPECT_EQ(angle(3), 240.5f * kDegree);
           }},
          {"CIRCULAR ELEMENT HOTSPOTS (a rectangle keeps its corners)", "CIRCULAR ELEMENT HOTSPOTS\n6\n",
           [] {
             // Six circular hot spots set the angle table to steps of 2 pi / 6, but HOTSPOT_COUNT
             // stays 4 for the rectangular wire of kElement.
             EXPECT_EQ(P.CIRCULAR_ELEMENT_HOTSPOTS, 6);
             EXPECT_EQ(hotspot_angle(2), 6.2831854820251465f / 6.0f);
             EXPECT_EQ(P.HOTSPOT_COUNT, 4);
           }},
          {"CIRCULAR ELEMENT HOTSPOT SPECIFICATION", "CIRCULAR ELEMENT HOTSPOT SPECIFICATION\n2\n0 45\n",
           [] {
             // The second of the two given angles, 45 degrees, is stored in radians.
             EXPECT_EQ(P.CIRCULAR_ELEMENT_HOTSPOTS, 2);
             EXPECT_EQ(hotspot_angle(2), 45.0f * kDegree);
           }},
          {"HOTSPOT SPECIFICATION, circular", "HOTSPOT SPECIFICATION\ncircular 4 0.01\n",
           [] {
             // "4 0.01" puts four points on a circle of radius 0.005 at 0, 90, 180 and 270
             // degrees. Cosine and sine of those angles carry rounding, hence EXPECT_NEAR, except
             // x3(1), where sin 0 is exactly 0.
             ASSERT_EQ(P.HOTSPOT_COUNT, 4);
             const double e = 1e-9;
             EXPECT_NEAR(x2(1), 0.005, e);
             EXPECT_EQ(x3(1), 0.0);
             EXPECT_NEAR(x2(2), 0.0, e);
             EXPECT_NEAR(x3(2), 0.005, e);
             EXPECT_NEAR(x2(3), -0.005, e);
             EXPECT_NEAR(x3(3), 0.0, e);
             EXPECT_NEAR(x2(4), 0.0, e);
             EXPECT_NEAR(x3(4), -0.005, e);
             // Single-precision products widened.
             EXPECT_EQ(x2(1), static_cast<double>(0.005f));
             // The hot spots' own angles, 2 pi (j - 1) / 4 in single precision.
             EXPECT_EQ(hotspot_angle(1), 0.0f);
             EXPECT_EQ(hotspot_angle(2), 6.2831854820251465f / 4.0f);
             EXPECT_EQ(hotspot_angle(4), 3.0f * 6.2831854820251465f / 4.0f);
           }},
          {"HOTSPOT SPECIFICATION, circular count clamped", "HOTSPOT SPECIFICATION\nCIRCULAR 80 0.01\n",
           [] { EXPECT_EQ(P.HOTSPOT_COUNT, 50); }},
          {"HOTSPOT SPECIFICATION, rectangular", "HOTSPOT SPECIFICATION\nRECTANGULAR 0.02 0.006\n",
           [] {
             // "0.02 0.006" gives half-sides 0.01 and 0.003, halved in single precision and then
             // widened, so exact equality holds. The corners run (+,+), (−,+), (+,−), (−,−).
             ASSERT_EQ(P.HOTSPOT_COUNT, 4);
             const double w = static_cast<double>(0.5f * 0.02f), h = static_cast<double>(0.5f * 0.006f);
             EXPECT_EQ(x2(1), w);
             EXPECT_EQ(x3(1), h);
             EXPECT_EQ(x2(2), -w);
             EXPECT_EQ(x3(2), h);
             EXPECT_EQ(x2(3), w);
             EXPECT_EQ(x3(3), -h);
             EXPECT_EQ(x2(4), -w);
             EXPECT_EQ(x3(4), -h);
           }},
          {"HOTSPOT SPECIFICATION, general", "HOTSPOT SPECIFICATION\ngeneral\n2\n0.1 0.2\n-0.3 -0.4\n",
           [] {
             // GENERAL reads a count and then one "x2 x3" pair per line, stored exactly as read.
             ASSERT_EQ(P.HOTSPOT_COUNT, 2);
             EXPECT_EQ(x2(1), 0.1);
             EXPECT_EQ(x3(1), 0.2);
             EXPECT_EQ(x2(2), -0.3);
             EXPECT_EQ(x3(2), -0.4);
           }},
          {"HOTSPOT SPECIFICATION, bare count", "HOTSPOT SPECIFICATION\n1\n0.5 0.25\n",
           [] {
             // A bare count with no keyword is read like GENERAL.
             ASSERT_EQ(P.HOTSPOT_COUNT, 1);
             EXPECT_EQ(x2(1), 0.5);
             EXPECT_EQ(x3(1), 0.25);
           }},
      },
      [] {
        FATIGUE_PARAMETERS = FatigueParameters{};
        FATIGUE_LOAD_CASES = FatigueLoadCases{};
      });
}

// The four identifiers of load case K.
std::vector<std::string> case_ids(int k) {
  // The stored identifiers are fixed width and are trimmed here; k is 1-based, and the fourth
  // entry is the contact-pressure identifier, blank when none was read.
  return {std::string(rt::trim(C.Y_CURVATURE_ID(k))), std::string(rt::trim(C.Z_CURVATURE_ID(k))),
          std::string(rt::trim(C.TENSION_ID(k))), std::string(rt::trim(C.CONTACT_PRESSURE_ID(k)))};
}

// Hot spot 2 of "CIRCULAR 4" lies at 90 degrees, and the hot-spot heading
// of the analysis says so (the rectangular wire under the equivalent tube
// model shows its location), whatever CIRCULAR ELEMENT HOTSPOTS holds.
TEST_F(FatigueReader, CircularHotspotsShowTheirOwnAngles) {
  // ZERO stands for no friction range; the hot spots come from CIRCULAR 4 with a diameter of 0.01.
  const fatt::Reading r = read_fatigue_text(
      kElement + "EQUIVALENT TUBE MODEL\nZERO\nHOTSPOT SPECIFICATION\nCIRCULAR 4 0.01\nEND\n");
  ASSERT_EQ(r.istat, 0) << r.text();
  // HOTSPOT SPECIFICATION leaves CIRCULAR_ELEMENT_HOTSPOTS at its default of 8, so the header
  // below must take its angle from the hot spots themselves.
  EXPECT_EQ(P.CIRCULAR_ELEMENT_HOTSPOTS, 8);
  const std::string id = rt::fit("case1_layer4_component1_hotspot2", 80);
  // unit_lines hands the lambda a unit and returns what was written to that unit, line by line.
  const std::vector<std::string> lines = test_support::unit_lines(
      [&](int unit) { PRINT_HOTSPOT_HEADER(1, 4, C.ELEMENT_SLOT, 1, 2, id, unit); });
  // With four hot spots, hot spot 2 lies at 2 pi / 4, which prints as 90 degrees, and its X3 is
  // the radius, 0.005.
  EXPECT_NE(fatt::find_line(lines, "     Hotspot location (deg)........:    90.000"), lines.size());
  EXPECT_NE(fatt::find_line(lines, "     Hotspot coordinate, X3........: 0.500000E-02"), lines.size());
}

// Cases for the three groups that add load cases, and for a second element group that replaces the
// first.
TEST_F(FatigueReader, LoadCaseGroups) {
  using V = std::vector<std::string>;
  run_cases(
      {
          {"CASE", "CASE\nY 2\n Z 2\nT 2\n",
           [] {
             // The CASE group reads three identifier lines. Because case_ids trims, the leading
             // blank of " Z 2" is not seen, while the inner space of "Y 2" is kept.
             ASSERT_EQ(C.LOAD_CASE_COUNT, 2);
             EXPECT_EQ(case_ids(1), (V{"ky", "kz", "t", ""}));
             EXPECT_EQ(case_ids(2), (V{"Y 2", "Z 2", "T 2", ""}));
           }},
          {"FATIGUE LOAD CASES: END, a blank line and comments inside",
           "FATIGUE LOAD CASES\nEnd\n** comment\nb\nc\n\nd\ne\nend fatigue load cases\n",
           [] {
             // Inside the block the lines are taken in threes: "End" is an identifier, the "**"
             // comment is skipped and the blank line is a blank identifier. That gives (End, b, c)
             // and ("", d, e), plus kElement's case, for 3. The closing line matches in lower case
             // too.
             ASSERT_EQ(C.LOAD_CASE_COUNT, 3);
             EXPECT_EQ(case_ids(2), (V{"End", "b", "c", ""}));
             EXPECT_EQ(case_ids(3), (V{"", "d", "e", ""}));
           }},
          {"FATIGUE LOAD CASES with contact pressure",
           "CONTACT PRESSURE FATIGUE LOADING\nFATIGUE LOAD CASES\nky2\nkz2\nt2\np2\nEND FATIGUE LOAD CASES\n",
           [] {
             // With contact-pressure loading switched on before the block, each case takes four
             // lines.
             ASSERT_EQ(C.LOAD_CASE_COUNT, 2);
             EXPECT_EQ(case_ids(2), (V{"ky2", "kz2", "t2", "p2"}));
           }},
          {"LOCAL HELIX FATIGUE LOAD CASES",
           "LOCAL HELIX FATIGUE LOAD CASES\nx\n1 3\ny\n7 7\nz\n5 4\nEND LOCAL HELIX FATIGUE LOAD CASES\n",
           [] {
             // Each identifier line is followed by a pair of case numbers that generates every
             // case from the first to the second. "1 3" adds cases 1 to 3, "7 7" adds case 7 and
             // "5 4" adds nothing, so 1 + 3 + 1 = 5. The ids are built from the case number, not
             // from the identifier line.
             ASSERT_EQ(C.LOAD_CASE_COUNT, 5);
             EXPECT_EQ(case_ids(2), (V{"case1_hcurv2", "case1_hcurv3", "case1_haxf", "case1_ecpress"}));
             EXPECT_EQ(case_ids(4), (V{"case3_hcurv2", "case3_hcurv3", "case3_haxf", "case3_ecpress"}));
             EXPECT_EQ(case_ids(5), (V{"case7_hcurv2", "case7_hcurv3", "case7_haxf", "case7_ecpress"}));
             EXPECT_EQ(P.CONTACT_PRESSURE_FATIGUE_LOADING, 1);
             EXPECT_EQ(P.FRICTION_STRESS_MODEL, 2);
           }},
          {"the later element group counts",
           "FATIGUE ANALYSIS HELIX ELEMENT\n2   Locking clip\nFour slopes\n2.5\n",
           [] {
             // The second element group, spelled with HELIX, replaces layer, slot, curve index and
             // SCF; the leading "2" is followed by several blanks.
             EXPECT_EQ(C.ELEMENT_LAYER, 2);
             EXPECT_EQ(C.ELEMENT_SLOT, 2);
             EXPECT_EQ(C.SN_CURVE_INDEX, 5);
             EXPECT_EQ(P.SCF, 2.5f);
           }},
      },
      [] {
        FATIGUE_PARAMETERS = FatigueParameters{};
        FATIGUE_LOAD_CASES = FatigueLoadCases{};
      });
}

// A second reading holds only its own cases: the identifiers of the first
// reading are gone, and a case without a contact-pressure line has a blank
// one.
TEST_F(FatigueReader, ASecondReadingStartsFromEmptyLoadCaseTables) {
  using V = std::vector<std::string>;
  // The block comes before kElement, so its four-line case is case 1 and kElement's CASE becomes
  // case 2.
  const std::string first =
      "CONTACT PRESSURE FATIGUE LOADING\nFATIGUE LOAD CASES\na\nb\nc\nd\nEND FATIGUE LOAD CASES\n" + kElement + "END\n";
  ASSERT_EQ(read_fatigue_text(first).istat, 0);
  ASSERT_EQ(C.LOAD_CASE_COUNT, 2);
  EXPECT_EQ(case_ids(1), (V{"a", "b", "c", "d"}));
  // The second file holds a three-line CASE, so this flag has to be cleared before it is read.
  FATIGUE_PARAMETERS.CONTACT_PRESSURE_FATIGUE_LOADING = 0;  // not reset by the reader
  ASSERT_EQ(read_fatigue_text(kElement + "END\n").istat, 0);
  ASSERT_EQ(C.LOAD_CASE_COUNT, 1);
  EXPECT_EQ(case_ids(1), (V{"ky", "kz", "t", ""}));
  // All four identifier tables are sized to the one case of the second reading rather than keeping
  // the two entries of the first.
  EXPECT_EQ((std::vector<std::size_t>{C.Y_CURVATURE_ID.size(), C.Z_CURVATURE_ID.size(), C.TENSION_ID.size(),
                                      C.CONTACT_PRESSURE_ID.size()}),
            (std::vector<std::size_t>{1, 1, 1, 1}));
}

// Fixed texts of the warning listing; kBanner is the count of banner lines that the comparisons
// skip.
const std::string kWarning = "     ** Warning in READ_FATIGUE_INPUT **";
const std::string kUnknown = "     Unknown data group identifier : ";
constexpr std::size_t kBanner = 7;  // lines of the banner before anything else

// Each line that names no group is warned about with its line number; at
// END the read fails, naming their number and the file.
TEST_F(FatigueReader, UnrecognisedLinesOfASeparateFileFailAtEnd) {
  const std::string text = kElement + "HELIX  ELEMENT POSITIONS\nCross Section Data\n\nEND\n";
  // The second argument 1 marks a separate fatigue file, where each unknown line is warned about:
  // shown upper-cased, padded to 80 characters and with its number.
  const fatt::Reading sep = read_fatigue_text(text, 1);
  EXPECT_EQ(sep.istat, -1);
  const auto line = [](int n) { return "     Line number...: " + rt::format("(I5)", n) + "\n"; };
  // Only the lines from the banner's end up to index 22 are compared, covering three warnings and
  // the closing error that counts them.
  EXPECT_EQ(sep.masked(fatt::slice(sep.lines, kBanner, 22)),
            "\n" + kWarning + "\n" + kUnknown + rt::fit("HELIX  ELEMENT POSITIONS", 80) + "\n" + line(9) + "\n" +
                kWarning + "\n" + kUnknown + rt::fit("CROSS SECTION DATA", 80) + "\n" + line(10) + "\n" + kWarning +
                "\n" + kUnknown + std::string(80, ' ') + "\n" + line(11) +
                "\n     ** Error in READ_FATIGUE_INPUT **\n     Lines that name no data group:     3\n"
                "     File name.....: <file>\n");

  // The main input file used as fatigue input: its other groups in silence.
  reset_settings();
  // With 0 the file is shared with other input, so the same unknown lines pass without a warning
  // and the reading succeeds.
  const fatt::Reading shared = read_fatigue_text(text, 0);
  EXPECT_EQ(shared.istat, 0) << shared.text();
  EXPECT_EQ(fatt::find_line(shared.lines, kWarning), shared.lines.size());
}

TEST_F(FatigueReader, FileWithOnlyEndFailsAtTheFirstMissingItem) {
  const fatt::Reading r = read_fatigue_text("** nothing\nEND\n");
  EXPECT_EQ(r.istat, -1);
  // The line named is that of "END": the load cases never came.
  EXPECT_EQ(r.masked(fatt::slice(r.lines, kBanner, r.lines.size())),
            "\n     ** Error in READ_FATIGUE_INPUT **\n\n     No fatigue cases specified\n"
            "     File name.....: <file>\n     Line number...:     2\n");
}

// The banner is printed before the open is tried, so an open failure still lists it. The full
// listing is compared unmasked because the path given is the one printed.
TEST_F(FatigueReader, BannerAndOpenError) {
  fatt::Reading r;
  r.lines = test_support::unit_lines([&](int unit) {
    READ_FATIGUE_INPUT(fatt::kInput, unit, 1, rt::fit("/nonexistent/fatigue.dat", 200), 6, r.istat);
  });
  EXPECT_EQ(r.istat, -1);
  const std::string dashes = "     -------------------------------------------------------\n";
  EXPECT_EQ(r.text(), "\n\n" + dashes + "     ---------   F A T I G U E   A N A L Y S I S  ----------\n" + dashes +
                          "\n\n\n     ** Error in READ_FATIGUE_INPUT **\n     Open error of input fatigue data file\n"
                          "     File name :/nonexistent/fatigue.dat\n     Reason........: No such file or directory\n");
}

std::string read_error(int line) {
  return "\n     ** Error in READ_FATIGUE_INPUT **\n     Read error in line " + rt::format("(I5)", line) +
         " on input file\n     File name.....: <file>\n";
}

// End-of-file report from RECOLINE for unit 12, giving the line it was trying to read.
std::string end_of_file(int line) {
  return "\n     ** Error in routine RECOLINE **\n     End of file detected\n     File unit.....:    12\n"
         "     Line number...: " + rt::format("(I5)", line) + "\n     File name.....: <file>\n";
}

// A refused line followed by the reason the reader gives for the value.
std::string refused(int line, const std::string& what) {
  return read_error(line) + "     Value not accepted: " + what + "\n";
}

// The block of line 9 that the end of the file cut off.
const std::string kUnended =
    "     End of file inside the block FATIGUE LOAD CASES of line 9: only a line END FATIGUE LOAD CASES ends the "
    "block\n";

TEST_F(FatigueReader, ReadErrorsAndTheirLines) {
  struct Case {
    const char* name;
    std::string text;  // after the 8 lines of kElement
    std::string listing;
  };
  const Case cases[] = {
      {"no END", "** comment\n", end_of_file(10) + read_error(10)},
      {"value line missing at the end", "ZERO STRESS CRITERION\n", end_of_file(10) + read_error(10)},
      {"unreadable value", "ANALYSIS TIME WINDOW\n100 abc\nEND\n", refused(10, "abc (value 2 of the line) is not a number")},
      {"no value", "STRESS CONVERSION FACTOR\n\nEND\n", refused(10, "1 value expected, 0 found")},
      // Reals beyond single precision are named.
      {"nan", "CURVATURE CONVERSION FACTOR\nnan\nEND\n",
       refused(10, "nan is not a finite number")},
      {"factor of 1e39", "CURVATURE CONVERSION FACTOR\n1.0E39\nEND\n",
       refused(10, "1.0E39 is beyond single precision")},
      {"angle of 1e-40", "HELIX ELEMENT POSITION SPECIFICATION\n2\n0 1e-40\nEND\n",
       refused(11, "1e-40 is beyond single precision")},
      {"integer given a point", "HELIX ELEMENT POSITIONS\n4.5\nEND\n", refused(10, "4.5 (value 1 of the line) is not an integer")},
      {"band pass with one period", "BAND PASS FILTERING\n5.0\nEND\n", refused(10, "2 values expected, 1 found")},
      {"fewer angles than positions", "HELIX ELEMENT POSITION SPECIFICATION\n3\n0 120\nEND\n", refused(11, "3 values expected, 2 found")},
      {"equivalent tube model: zero in lower case", "EQUIVALENT TUBE MODEL\nzero\nEND\n", refused(10, "zero (value 1 of the line) is not a number")},
      {"helix model without code", "HELIX MODEL\n\nEND\n", refused(10, "1 value expected, 0 found")},
      {"helix model 4 without force", "HELIX MODEL\n4\nEND\n", refused(10, "1 value expected, 0 found")},
      {"helix model 4 with a word for the force", "HELIX MODEL\n4 large\nEND\n", refused(10, "large (value 2 of the line) is not a number")},
      {"stick/slip algorithm without value", "STICK/SLIP ALGORITHM\n\nEND\n", refused(10, "1 value expected, 0 found")},
      {"tabulated response of one level", "TABULATED AXI-SYMMETRIC RESPONSE\n1 0.002\n0 1 2 3\nEND\n",
       refused(10, "number of tension levels must be at least 2")},
      {"tabulated response without divisor", "TABULATED AXI-SYMMETRIC RESPONSE\n2\n", refused(10, "2 values expected, 1 found")},
      {"tabulated level line too short", "TABULATED AXI-SYMMETRIC RESPONSE\n2 1\n0 1 2 3\n1 2 3\nEND\n",
       refused(12, "4 values expected, 3 found")},
      {"local helix pair with one number", "LOCAL HELIX FATIGUE LOAD CASES\nx\n1\n", refused(11, "2 values expected, 1 found")},
      {"end of file inside a load case block", "FATIGUE LOAD CASES\na\nb\n",
       end_of_file(12) + read_error(12) + kUnended},
      // A block closed by END, which inside it is a series identifier: the
      // line is named with what to write there.
      {"load case block closed by END", "FATIGUE LOAD CASES\na\nb\nc\nEND\n",
       end_of_file(14) + read_error(14) + kUnended + "     Line number...:    13\n"
       "     The line END there is a line of data inside the block: write END FATIGUE LOAD CASES in its place\n"},
      {"hot spot pair too short", "HOTSPOT SPECIFICATION\n2\n0.1 0.2\n0.3\nEND\n", refused(12, "2 values expected, 1 found")},
      {"rectangular hot spots without height", "HOTSPOT SPECIFICATION\nRECTANGULAR 0.02\nEND\n", refused(10, "2 values expected, 1 found")},
      {"debug plot entry too short", "DEBUG FATIGUE STRESS PLOT FILE\n1\n1 1\nEND\n", refused(11, "3 values expected, 2 found")},
      {"element without SCF", "FATIGUE ANALYSIS ELEMENT\n4 Tensile armour wire 10x4\nDNV B1 in air\n\nEND\n",
       refused(12, "1 value expected, 0 found")},
      {"mean stress correction without method", "MEAN STRESS CORRECTION\n\nEND\n", refused(10, "1 value expected, 0 found")},
      {"cycle distribution without classes", "CYCLE DISTRIBUTION\n\nEND\n", refused(10, "1 value expected, 0 found")},
      {"cycle distribution upper limit not a number", "CYCLE DISTRIBUTION\n20 high\nEND\n", refused(10, "high (value 1 of the line) is not a number")},
      {"generation with two values", "GENERATE AXI-SYMMETRIC RESPONSE TABLE\n0 1E6\nEND\n", refused(10, "3 values expected, 2 found")},
      // Values that would divide by zero later.
      {"filter period 0", "LOW PASS FILTERING\n0.0\nEND\n", refused(10, "filtering period must be greater than 0")},
      {"band pass period negative", "BAND PASS FILTERING\n5.0 -50.0\nEND\n",
       refused(10, "second band pass period must be greater than 0")},
      {"accumulation time 0", "FATIGUE DAMAGE ACCUMULATION TIME\n0\nEND\n",
       refused(10, "fatigue damage accumulation time must be greater than 0")},
      {"thickness reference factor 0", "THICKNESS REFERENCE CONVERSION FACTOR\n0\nEND\n",
       refused(10, "thickness reference conversion factor must be greater than 0")},
      {"mean stress strength missing", "MEAN STRESS CORRECTION\n1\nEND\n",
       refused(10, "mean stress correction strength must be greater than 0")},
      {"surface area 0", "LOCAL HELIX RESPONSE EXPORT\nid\n0.0\nEND\n",
       refused(11, "helix element surface area must not be 0")},
      {"class count 0", "CYCLE DISTRIBUTION\n0 100\nEND\n", refused(10, "number of classes must be at least 1")},
      {"two classes up to an upper limit", "CYCLE DISTRIBUTION\n2 100\nEND\n",
       refused(10, "number of classes up to an upper class limit must be at least 3")},
      {"band pass periods swapped", "BAND PASS FILTERING\n50.0 5.0\nEND\n",
       refused(10, "first band pass period must not exceed the second")},
      {"tensions not increasing", "TABULATED AXI-SYMMETRIC RESPONSE\n3 1\n0 1 2 3\n5 1 2 3\n5 1 2 3\nEND\n",
       refused(13, "effective tensions must increase from level to level")},
      {"generation of one level", "GENERATE AXI-SYMMETRIC RESPONSE TABLE\n0 1E6 1\nEND\n",
       refused(10, "number of tension levels must be at least 2")},
      {"generation of falling tensions", "GENERATE AXIS-SYMMETRICAL RESPONSE TABLE\n1E6 0 5\nEND\n",
       refused(10, "last effective tension must be greater than the first")},
      // Limits.
      {"51 hot spots", "HOTSPOT SPECIFICATION\nGENERAL\n51\n", read_error(11) + "     Limit exceeded: at most 50 hot spots\n"},
      {"101 debug plots", "DEBUG FATIGUE STRESS PLOT FILE\n101\n",
       read_error(10) + "     Limit exceeded: at most 100 debug stress plot locations\n"},
      {"a table of 100001 levels", "TABULATED AXI-SYMMETRIC RESPONSE\n100001 1\n",
       read_error(10) + "     Limit exceeded: at most 100000 tension levels\n"},
      {"generation of 100001 levels", "GENERATE AXI-SYMMETRIC RESPONSE TABLE\n0 1E6 100001\nEND\n",
       read_error(10) + "     Limit exceeded: at most 100000 tension levels\n"},
  };
  // Each case resets first, so a value left by a failed reading cannot mask the next case's error.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_settings();
    const fatt::Reading r = read_fatigue_text(kElement + c.text);
    // Every case is expected to fail with -1, and the listing after the banner must match exactly,
    // with the file name masked.
    EXPECT_EQ(r.istat, -1);
    EXPECT_EQ(r.masked(fatt::slice(r.lines, kBanner, r.lines.size())), c.listing);
  }
}

// The report names the file and the line of the load case beyond the
// limit.
std::string maximum(int line) {
  // Builds the report for one load case too many, naming the file and the line where the extra
  // case began to be read.
  return "\n     ** Error in READ_FATIGUE_INPUT **\n     Maximum number of fatigue cases exceeded\n"
         "     Maximum : 10000\n     File name.....: <file>\n     Line number...: " +
         rt::format("(I5)", line) + "\n\n";
}

TEST_F(FatigueReader, TheTenThousandFirstLoadCaseFailsWhicheverGroupAddsIt) {
  std::string block = "FATIGUE LOAD CASES\n";
  // Each pass adds one three-line case; the string grows to about 30000 lines but is read only
  // once per reading.
  for (int k = 1; k <= 9999; ++k) block += "y\nz\nt\n";  // with the CASE of kElement: 10000
  block += "END FATIGUE LOAD CASES\n";
  const fatt::Reading full = read_fatigue_text(kElement + block + "END\n");
  ASSERT_EQ(full.istat, 0);
  EXPECT_EQ(FATIGUE_LOAD_CASES.LOAD_CASE_COUNT, 10000);
  // The result array's third extent follows the case count, so it reaches 10000 when the limit is
  // met exactly.
  EXPECT_EQ(FATIGUE_RESULTS.FATIGUE_LIFE.extent(3), 10000);
  // The print-out numbers the last load case whole.
  EXPECT_NE(fatt::find_line(full.lines, "     Fatigue load case number.....: 10000"), full.lines.size());

  // The first 30007 lines hold 10000 cases; the line that adds one more:
  // its identifier, the keyword CASE, the pair of case numbers.
  const std::pair<std::string, int> more[] = {
      {"FATIGUE LOAD CASES\ny\nz\nt\nEND FATIGUE LOAD CASES\n", 30009},
      {"CASE\ny\nz\nt\n", 30008},
      {"LOCAL HELIX FATIGUE LOAD CASES\nx\n1 3\nEND LOCAL HELIX FATIGUE LOAD CASES\n", 30010},
  };
  // Each extra group is read after the full block; the error line is the one that would add case
  // 10001, as the list above gives.
  for (const auto& [m, line] : more) {
    SCOPED_TRACE(m);
    reset_settings();
    const fatt::Reading over = read_fatigue_text(kElement + block + m + "END\n");
    EXPECT_EQ(over.istat, -1);
    EXPECT_EQ(over.masked(fatt::slice(over.lines, kBanner, over.lines.size())), maximum(line));
    // The refused case is not counted: the count stays at the limit.
    EXPECT_EQ(FATIGUE_LOAD_CASES.LOAD_CASE_COUNT, 10000);
  }
}

// The name is given without a folder; the reader is expected to put RUN_CONTROL.FOLDER, ending in
// a slash, in front of it.
TEST_F(FatigueReader, FolderPathIsPutInFrontOfTheName) {
  ScratchFolder dir;
  write_file(dir.file("fatigue.dat"), kElement + "END\n");
  RUN_CONTROL.FOLDER = rt::fit(dir.path() + "/", 200);
  // Starting at 99 ensures that a status of 0 was written by the reader, not left from
  // initialisation.
  int istat = 99;
  test_support::unit_lines(
      [&](int unit) { READ_FATIGUE_INPUT(fatt::kInput, unit, 1, rt::fit("fatigue.dat", 200), 6, istat); });
  EXPECT_EQ(istat, 0);
  // One case shows that the file in the scratch folder, and not some other file, was read in full.
  EXPECT_EQ(FATIGUE_LOAD_CASES.LOAD_CASE_COUNT, 1);
}

}  // namespace
