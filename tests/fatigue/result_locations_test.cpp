// result_locations_test.cpp - the result-location identifiers of the
// short-term fatigue analysis for each stress calculation method, and the
// hot-spot heading blocks against the layouts that
// tests/fatigue/oracle/short_term_oracle.f90 (gfortran) writes (section D):
// a round wire under the helix model, a rectangular wire under the helix
// model and under a tube model, and a cylinder layer.
#include "fatigue/result_locations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crosssection/cross_section_model.h"
#include "fatigue/fatigue_settings.h"
#include "fatigue_test_support.h"
#include "frame/captured_output.h"

namespace {

using Ids = fatt::FatigueRecords;

// Each case sets the method and cylinder switch, then calls with a name prefilled as "unchanged"
// so that a combination that writes no identifier shows up. Methods 2 and 3 drop the location
// part, and method 0 with a cylinder element keeps only case, layer and hot spot.
TEST_F(Ids, IdentifierFollowsTheStressCalculationMethod) {
  struct Case {
    int method, cylinder, layer, slot, icase, ipos, ihot;
    std::string expected;
  };
  const Case cases[] = {
      {1, 0, 5, 1, 3, 12, 2, "case3_layer5_component1_location12_hotspot2"},
      {2, 0, 4, 2, 1, 1, 4, "case1_layer4_component2_hotspot4"},
      {3, 0, 4, 2, 10000, 1, 50, "case10000_layer4_component2_hotspot50"},
      {0, 1, 1, 0, 2, 1, 3, "case2_layer1_hotspot3"},
      {1, 0, -1, 1, 1, 1, 1, "case1_layer-1_component1_location1_hotspot1"},
      {0, 0, 1, 1, 1, 1, 1, "unchanged"},
  };
  for (const Case& c : cases) {
    FATIGUE_PARAMETERS.STRESS_CALCULATION_METHOD = c.method;
    FATIGUE_PARAMETERS.CYLINDER_ELEMENT = c.cylinder;
    // Both sides are padded to 80 characters, so trailing blanks take part in the comparison.
    std::string name = rt::fit("unchanged", 80);
    CASE_HOTSPOT_FILE_NAME(c.layer, c.slot, c.icase, c.ipos, c.ihot, name);
    EXPECT_EQ(name, rt::fit(c.expected, 80)) << c.expected;
  }
  // A text longer than 80 characters is cut at 80.
  FATIGUE_PARAMETERS.STRESS_CALCULATION_METHOD = 1;
  // Ten-digit numbers for every field make the text longer than 80 characters. Case, layer,
  // component and location take 14 + 16 + 20 + 19 = 69 characters, and "_hotspot" brings it to 77.
  // That leaves room for only "123" of the hot-spot number.
  std::string name(80, ' ');
  CASE_HOTSPOT_FILE_NAME(1234567890, 1234567890, 1234567890, 1234567890, 1234567890, name);
  EXPECT_EQ(name.size(), 80u);
  EXPECT_EQ(name, std::string("case1234567890_layer1234567890_component1234567890_location1234567890_hotspot123"));
}

// The same arguments under method 1 and method 2: only the location field differs, becoming 0
// under the tube model.
TEST_F(Ids, HotspotNameHasNoCaseAndPositionZeroUnderTubeModels) {
  std::string name(80, ' ');
  FATIGUE_PARAMETERS.STRESS_CALCULATION_METHOD = 1;
  HOTSPOT_FILE_NAME(2, 1, 7, 3, name);
  EXPECT_EQ(rt::trim(name), "layer2_component1_location7_hotspot3");
  FATIGUE_PARAMETERS.STRESS_CALCULATION_METHOD = 2;
  HOTSPOT_FILE_NAME(2, 1, 7, 3, name);
  EXPECT_EQ(rt::trim(name), "layer2_component1_location0_hotspot3");
}

// Layer 1 a thick cylinder; layer 2 a tendon layer of round wires; layer 4
// a beam layer with a rectangular wire in slot 2.
class Headings : public fatt::FatigueRecords {
 protected:
  // Layers 1, 2 and 4 are given types, but layer 3 is not. Slot 1 of layer 2 holds component 1
  // (type 1) and slot 2 of layer 4 holds component 2 (type 3), matching the blocks checked below.
  void SetUp() override {
    fatt::FatigueRecords::SetUp();
    CrossSectionModel& m = CROSS_SECTION_MODEL;
    m.NLAYER = 4;
    m.LAYER_TYPE(1) = 12;
    m.LAYER_TYPE(2) = 1;
    m.LAYER_NSLOT(2) = 1;
    m.SLOT_COMP(1, 2) = 1;
    m.LAYER_TYPE(4) = 2;
    m.LAYER_NSLOT(4) = 2;
    m.SLOT_COMP(2, 4) = 2;
    m.NCOMP = 2;
    m.COMP_TYPE(1) = 1;
    m.COMP_ID(1) = rt::fit("Tendon wire 5 mm", 200);
    m.COMP_TYPE(2) = 3;
    m.COMP_ID(2) = rt::fit("Flat wire", 200);
    FatigueParameters& p = FATIGUE_PARAMETERS;
    // Index 0 of each hot-spot array serves hot spot 1, so these values feed the angle and
    // coordinate lines of the headings.
    p.HOTSPOT_ANGLES[0] = 0.7853982f;
    p.HOTSPOT_ANGLES[1] = 3.1415927f;
    p.HOTSPOT_ANGLES[2] = 0.7853982f;
    p.HOTSPOT_X2[0] = 0.005;
    p.HOTSPOT_X3[0] = -0.002;
    p.HOTSPOT_X2[1] = -0.0025;
    p.HOTSPOT_X3[1] = 0.0012;
    p.HOTSPOT_X2[2] = 0.0777817;
    p.HOTSPOT_X3[2] = 0.0777817;
    p.POSITION_ANGLES[2] = 4.712389f;
  }
  // The identifier is built first, and the header then receives it. The returned lines are what
  // PRINT_HOTSPOT_HEADER writes to the captured unit.
  std::vector<std::string> heading(int method, int cylinder, int icase, int layer, int slot, int ipos, int ihot) {
    FATIGUE_PARAMETERS.STRESS_CALCULATION_METHOD = method;
    FATIGUE_PARAMETERS.CYLINDER_ELEMENT = cylinder;
    std::string name(80, ' ');
    CASE_HOTSPOT_FILE_NAME(layer, slot, icase, ipos, ihot, name);
    return test_support::unit_lines(
        [&](int unit) { PRINT_HOTSPOT_HEADER(icase, layer, slot, ipos, ihot, name, unit); });
  }
};

TEST_F(Headings, BlocksMatchTheLayouts) {
  std::vector<std::string> all = heading(1, 0, 12, 2, 1, 3, 2);
  // Blocks are appended in the order of golden section D: round wire under the helix model,
  // rectangular wire under the helix and tube models, then the cylinder layer.
  for (const auto& block : {heading(1, 0, 1, 4, 2, 1, 1), heading(2, 0, 1, 4, 2, 1, 1), heading(0, 1, 2, 1, 0, 1, 3)})
    all.insert(all.end(), block.begin(), block.end());
  EXPECT_EQ(all, test_support::split_lines(fatt::golden("short_term_D.txt")));
}

// Method 0 with CYLINDER_ELEMENT 0 gives an empty block.
TEST_F(Headings, CylinderMethodWithoutCylinderWritesNothing) { EXPECT_TRUE(heading(0, 0, 1, 1, 0, 1, 1).empty()); }

TEST_F(Headings, GeneralComponentUnderTheHelixModelShowsOnlyItsNumber) {
  // Changing component 2 to type 4 alters only the hot-spot lines; the component line still names
  // "Flat wire".
  CROSS_SECTION_MODEL.COMP_TYPE(2) = 4;
  const std::vector<std::string> lines = heading(1, 0, 1, 4, 2, 1, 1);
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[4], "     Helix component...............: Flat wire");
  EXPECT_EQ(lines[5], "     Hotspot number................:    1");
  EXPECT_EQ(lines[6], "     Hotspot coordinate, X2........: 0.500000E-02");
}

}  // namespace
