// fatigue_hotspots_test.cpp - PRINT_FATIGUE_HOTSPOTS: the placement rule
// each kind of element gets (count, circle radius or corners), entries
// beyond the count left alone, and a table with the radius line whose
// lines gfortran printed from the layout's edit lists.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "crosssection/cross_section_model.h"
#include "fatigue/fatigue_hotspots.h"
#include "fatigue/fatigue_settings.h"
#include "fatigue_test_support.h"

namespace {

using FatigueHotspots = fatt::FatigueRecords;

constexpr double kD1 = 0.006;      // radial dimension of the component
constexpr double kD2 = 0.012;      // second dimension
constexpr double kInner = 0.1;     // inner radius of the helix layer
constexpr double kSlotInner = 0.105;  // element inner radius of the slot
constexpr double kOuter = 0.2;     // outer radius of a cylinder layer

// One layer of type LAYER_TYPE with one slot holding one component of type
// COMP_TYPE; four default hot-spot angles 0, pi/2, pi, 3 pi/2.
void model(int layer_type, int comp_type) {
  fatt::reset_records();
  CrossSectionModel& m = CROSS_SECTION_MODEL;
  m.NLAYER = 1;
  m.NCOMP = 1;
  m.LAYER_TYPE(1) = layer_type;
  m.LAYER_NSLOT(1) = 1;
  m.SLOT_COMP(1, 1) = 1;
  m.COMP_TYPE(1) = comp_type;
  m.COMP_RECORD(HC_RADIAL_DIM, 1) = kD1;
  m.COMP_RECORD(HC_TANGENTIAL_DIM, 1) = kD2;
  m.LAYER_GEOMETRY(LG_INNER_RADIUS, 1) = kInner;
  m.SLOT_INNER_RADIUS(1, 1) = kSlotInner;
  m.CYLINDER_DATA(CY_OUTER_RADIUS, 1) = kOuter;
  FatigueParameters& p = FATIGUE_PARAMETERS;
  p.CIRCULAR_ELEMENT_HOTSPOTS = 4;
  for (int i = 0; i < 4; ++i) p.HOTSPOT_ANGLES[static_cast<std::size_t>(i)] = static_cast<float>(i) * 6.2831855f / 4.0f;
  p.BENDING_STRESS_DIAMETER = 0.02;
}

struct Placement {
  const char* name;
  int layer_type, comp_type, method, specification, cylinder;
  int count;
  double radius;  // of a circle; 0 for corners or none
  const char* radius_line;  // "" when there is none
};

TEST_F(FatigueHotspots, PlacementRules) {
  const double corner_circle = 0.5 * std::sqrt(kD1 * kD1 + kD2 * kD2);
  const Placement cases[] = {
      {"cylinder on a helix layer", 2, 1, 0, 0, 1, 0, 0.0, ""},
      {"cylinder layer", 11, 1, 0, 0, 1, 4, kOuter, "Cylinder layer radius..: "},
      {"cylinder layer without the cylinder flag", 12, 1, 1, 0, 0, 0, 0.0, ""},
      {"full stick tube model, tendon layer", 1, 3, 3, 1, 0, 4, kInner + kD1, "Radius of equivalent tube model..: "},
      {"full stick tube model, pitch layer", 3, 5, 3, 0, 0, 4, kSlotInner + kD1, "Radius of equivalent tube model..: "},
      {"circular component", 1, 1, 1, 0, 0, 4, 0.5 * kD1, ""},
      {"pipe component", 2, 2, 2, 0, 0, 4, 0.5 * kD1, ""},
      {"pipe component with a stress specification", 1, 2, 1, 2, 0, 4, 0.01, ""},
      {"resulting component with a stress specification", 1, 5, 1, 1, 0, 4, 0.01, ""},
      {"rectangular component with a stress specification", 1, 3, 1, 1, 0, 4, 0.01, ""},
      {"rectangular component, helix model", 1, 3, 1, 0, 0, 4, 0.0, ""},
      {"general component, helix model", 2, 4, 1, 0, 0, 4, 0.0, ""},
      {"rectangular component, tube model", 1, 3, 2, 0, 0, 4, corner_circle, "Radius of equivalent tube model..: "},
      {"resulting component", 1, 5, 1, 0, 0, 0, 0.0, ""},
      {"contact element", 1, 7, 1, 0, 0, 0, 0.0, ""},
      {"contact layer", 4, 6, 1, 0, 0, 0, 0.0, ""},
  };
  for (const Placement& c : cases) {
    SCOPED_TRACE(c.name);
    model(c.layer_type, c.comp_type);
    FatigueParameters& p = FATIGUE_PARAMETERS;
    p.STRESS_CALCULATION_METHOD = c.method;
    p.HELIX_FATIGUE_STRESS_SPECIFICATION = c.specification;
    p.CYLINDER_ELEMENT = c.cylinder;
    const std::vector<std::string> lines =
        test_support::unit_lines([](int unit) { PRINT_FATIGUE_HOTSPOTS(1, 1, 1, unit); });
    ASSERT_EQ(p.HOTSPOT_COUNT, c.count);
    if (c.count == 0) {
      EXPECT_TRUE(lines.empty());
      continue;
    }
    if (c.radius > 0.0) {
      // X2 = r cos(a), X3 = r sin(a) at the angles 0, 90, 180, 270 degrees.
      const double x2[4] = {c.radius, 0.0, -c.radius, 0.0};
      const double x3[4] = {0.0, c.radius, 0.0, -c.radius};
      for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(p.HOTSPOT_X2[i], x2[i], 1e-7 * c.radius) << i;
        EXPECT_NEAR(p.HOTSPOT_X3[i], x3[i], 1e-7 * c.radius) << i;
      }
    } else {
      const double x2[4] = {0.5 * kD2, -0.5 * kD2, 0.5 * kD2, -0.5 * kD2};
      const double x3[4] = {0.5 * kD1, 0.5 * kD1, -0.5 * kD1, -0.5 * kD1};
      for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(p.HOTSPOT_X2[i], x2[i]) << i;
        EXPECT_EQ(p.HOTSPOT_X3[i], x3[i]) << i;
      }
    }
    // The radius line follows the heading when the rule names one.
    ASSERT_GE(lines.size(), 6u);
    const std::string line = std::string(c.radius_line).empty() ? "" : "     " + std::string(c.radius_line) +
                                                                           rt::format("(E12.6)", c.radius);
    if (line.empty()) {
      EXPECT_EQ(lines[5].substr(0, 12), "     Hotspot");
    } else {
      EXPECT_EQ(lines[5], line);
    }
    EXPECT_EQ(lines.size(), (line.empty() ? 8u : 10u) + 4u);
  }
}

TEST_F(FatigueHotspots, CountAboveTheCircleCountAndEntriesBeyondIt) {
  model(1, 3);
  FatigueParameters& p = FATIGUE_PARAMETERS;
  p.STRESS_CALCULATION_METHOD = 1;
  p.CIRCULAR_ELEMENT_HOTSPOTS = 12;  // the corners stay four
  for (std::size_t i = 0; i < 50; ++i) p.HOTSPOT_X2[i] = 99.0;
  PRINT_FATIGUE_HOTSPOTS(1, 1, 0, rt::STDOUT_UNIT);
  EXPECT_EQ(p.HOTSPOT_COUNT, 4);
  EXPECT_EQ(p.HOTSPOT_X2[3], -0.5 * kD2);
  EXPECT_EQ(p.HOTSPOT_X2[4], 99.0);
}

TEST_F(FatigueHotspots, ElementOutsideTheCrossSectionHasNone) {
  const int where[][2] = {{0, 1}, {2, 1}, {1, 0}, {1, 2}};
  for (const auto& w : where) {
    SCOPED_TRACE(std::to_string(w[0]) + " " + std::to_string(w[1]));
    model(1, 1);
    FATIGUE_PARAMETERS.HOTSPOT_COUNT = 7;
    const std::vector<std::string> lines =
        test_support::unit_lines([&](int unit) { PRINT_FATIGUE_HOTSPOTS(w[0], w[1], 1, unit); });
    EXPECT_EQ(FATIGUE_PARAMETERS.HOTSPOT_COUNT, 0);
    EXPECT_TRUE(lines.empty());
  }
}

TEST_F(FatigueHotspots, TableOfACircleWithItsRadiusLine) {
  model(1, 4);
  FATIGUE_PARAMETERS.STRESS_CALCULATION_METHOD = 2;
  const std::vector<std::string> lines =
      test_support::unit_lines([](int unit) { PRINT_FATIGUE_HOTSPOTS(1, 1, 1, unit); });
  // Lines printed by gfortran with the layout's edit lists.
  EXPECT_EQ(fatt::slice(lines, 0, lines.size()),
            "\n\n     Hotspots for fatigue damage calculation\n     ---------------------------------------\n\n"
            "     Radius of equivalent tube model..: 0.670820E-02\n\n"
            "     Hotspot     Hotspot     Hotspot     Hotspot   \n"
            "     number       (deg)      X2-coord    X3-coord  \n  \n"
            "       1         0.0000E+00  0.6708E-02  0.0000E+00\n"
            "       2         0.9000E+02  -.2932E-09  0.6708E-02\n"
            "       3         0.1800E+03  -.6708E-02  -.5864E-09\n"
            "       4         0.2700E+03  0.7999E-10  -.6708E-02\n");
  // Without the print switch nothing is written.
  EXPECT_TRUE(test_support::unit_lines([](int unit) { PRINT_FATIGUE_HOTSPOTS(1, 1, 0, unit); }).empty());
}

}  // namespace
