// cylinder_stress_tables_test.cpp - AXSY_CYLINDER_STRESS_PRINT: which
// sections a cross section gets (none, cylinder layers, composite pipes,
// both), the thin cylinder row against plane stress, and the plies of a
// composite pipe in cylinder and material axes.
#include "crosssection/cylinder_stress_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "crosssection/axsy_solution.h"
#include "crosssection/axsy_store.h"
#include "crosssection/axsy_test_support.h"
#include "crosssection/cross_section_model.h"

namespace {

// A store whose layers take their unknowns in order from X: layer L of
// n unknowns uses the next n entries.
std::vector<double> store_for_layers(const std::vector<double>& x) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  AXSY_STORE_ALLOCATE(cs.NLAYER, static_cast<int>(x.size()), 0, 1);
  AxsySolution& s = AXSY_SOLUTION;
  int next = 1;
  for (int L = 1; L <= cs.NLAYER; ++L) {
    const int type = cs.LAYER_TYPE(L);
    const int n = type == 12 || type == 14 || type == 22 ? 4 : 3;
    s.NLDOF(L) = n;
    for (int a = 1; a <= n; ++a) s.LDOF(a, L) = next++;
  }
  return x;
}

std::vector<std::string> print(const std::vector<double>& x) {
  return axt::capture([&] { AXSY_CYLINDER_STRESS_PRINT(x, x, axt::kListing); }).listing;
}

void add_composite_pipe(int first, int last) {
  CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const int p = ++cs.NCOMPOSITE_PIPE;
  cs.COMPOSITE_PIPE_PLIES(1, p) = first;
  cs.COMPOSITE_PIPE_PLIES(2, p) = last;
  for (int L = first; L <= last; ++L) cs.LAYER_COMPOSITE_PIPE(L) = p;
}

TEST(CylinderStressTables, HelixLayersOnlyPrintNothing) {
  axt::reset();
  const int wire = axt::round_wire("Wire", 0.005, 2e11, 8e10);
  axt::helix(2, 0.1, 0.5, {{10, wire}});
  EXPECT_TRUE(print(store_for_layers({1e-5, 1e-4, 1e-3})).empty());
}

TEST(CylinderStressTables, BeamCylindersOnlyGetTitleAndLegend) {
  axt::reset();
  axt::cylinder(13, 0.1, 0.01, 2e11, 0.3);
  const std::vector<std::string> lines = print(store_for_layers({1e-5, 1e-4, 1e-3}));
  const std::string rule(58, '-');
  EXPECT_EQ(lines, (std::vector<std::string>{"", "     " + rule,
                                             "     --- AXIS-SYMMETRICAL ANALYSIS : Cylinder stress/strains --",
                                             "     " + rule, "", "", "     Stress/strain 11  - Radial direction",
                                             "     Stress/strain 22  - Hoop   direction",
                                             "     Stress/strain 33  - Axial  direction",
                                             "     Stress/strain 23  - Shear  hoop/axial", ""}));
}

// Plane stress at the mean radius: hoop, axial and shear under their own
// headings, 0 in the radial columns.
TEST(CylinderStressTables, ThinCylinderRow) {
  axt::reset();
  const double ri = 0.2, ro = 0.21, e = 7e10, nu = 0.33, u = 3e-5, eps = 4e-4, theta = 2e-3;
  axt::cylinder(11, ri, ro - ri, e, nu);
  const std::vector<std::string> lines = print(store_for_layers({u, eps, theta}));
  const int header = axt::find_line(lines, "Stress_11");
  ASSERT_NE(header, -1);
  EXPECT_EQ(lines[static_cast<std::size_t>(header)],
            "     Stress_11   Stress_22   Stress_33   Stress_23   Strain_11   Strain_22   Strain_33   Strain_23 ");
  const std::vector<double> v = axt::numbers(lines[static_cast<std::size_t>(header + 2)]);
  ASSERT_EQ(v.size(), 8u);
  const double rm = 0.5 * (ri + ro), et = u / rm, g = rm * theta, b = e / (1 - nu * nu);
  const double expected[] = {0.0, b * (et + nu * eps), b * (nu * et + eps), e / (2 * (1 + nu)) * g,
                             0.0, et,                  eps,                 g};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(v[static_cast<std::size_t>(i)], expected[i], 6e-4 * std::fabs(expected[i]))
      << "column " << i + 1;
  EXPECT_NE(axt::find_line(lines, "Type of layer........: Thin cylinder"), -1);
}

// The plies of one composite pipe and nothing else: only the composite
// section, plies numbered from 1; a ply at direction 0 has the same values
// in material and cylinder axes.
TEST(CylinderStressTables, CompositePipeOnly) {
  axt::reset();
  axt::ortho(0.1, 0.004, 0.0, 1.3e11, 1e10, 1e10, 4e9, 0.3, 0.3, 0.45);
  axt::ortho(0.104, 0.004, 55.0 * axt::DEG, 1.3e11, 1e10, 1e10, 4e9, 0.3, 0.3, 0.45);
  add_composite_pipe(1, 2);
  const std::vector<std::string> lines =
      print(store_for_layers({1e-4, 9e-5, 9e-5, 8e-5, 1e-3, 2e-3, 1e-3, 2e-3}));
  EXPECT_EQ(axt::find_line(lines, "Cylinder stress/strains"), -1);
  ASSERT_NE(axt::find_line(lines, "--- AXIS-SYMMETRICAL ANALYSIS : Composite pipe stress/strain --"), -1);
  EXPECT_NE(axt::find_line(lines, "     First layer............:   1"), -1);
  EXPECT_NE(axt::find_line(lines, "     Last layer.............:   2"), -1);
  const int global = axt::find_line(lines, "Ply  Direction   Radius");
  const int local = axt::find_line(lines, "Ply  Direction   Radius", global + 1);
  ASSERT_NE(local, -1);
  EXPECT_NE(axt::find_line(lines, "Stress/strain 33  - Fibre  direction"), -1);
  // Ply 1 (direction 0): three rows alike in both sections.
  for (int r = 0; r < 3; ++r)
    EXPECT_EQ(lines[static_cast<std::size_t>(global + 3 + r)], lines[static_cast<std::size_t>(local + 3 + r)]);
  const std::vector<double> first = axt::numbers(lines[static_cast<std::size_t>(global + 3)]);
  ASSERT_EQ(first.size(), 11u);
  EXPECT_EQ(first[0], 1.0);
  EXPECT_EQ(first[1], 0.0);
  EXPECT_EQ(first[2], 0.1);
  // Ply 2 at 55 degrees: numbered 2, its values differ between the axes.
  const std::vector<double> second = axt::numbers(lines[static_cast<std::size_t>(global + 7)]);
  ASSERT_EQ(second.size(), 11u);
  EXPECT_EQ(second[0], 2.0);
  EXPECT_EQ(second[1], 55.0);
  EXPECT_NE(lines[static_cast<std::size_t>(global + 7)], lines[static_cast<std::size_t>(local + 7)]);
}

// A plain orthotropic layer and a composite pipe: the cylinder section
// lists every layer with its own number, the composite section the plies
// again from 1.
TEST(CylinderStressTables, PlainLayerAndCompositePipe) {
  axt::reset();
  axt::ortho(0.1, 0.004, 0.0, 1e10, 1e10, 1e10, 4e9, 0.25, 0.25, 0.25);
  axt::ortho(0.104, 0.004, 30.0 * axt::DEG, 1.3e11, 1e10, 1e10, 4e9, 0.3, 0.3, 0.45);
  axt::ortho(0.108, 0.004, -30.0 * axt::DEG, 1.3e11, 1e10, 1e10, 4e9, 0.3, 0.3, 0.45);
  add_composite_pipe(2, 3);
  const std::vector<std::string> lines =
      print(store_for_layers({1e-4, 9e-5, 1e-3, 2e-3, 9e-5, 8e-5, 1e-3, 2e-3, 8e-5, 7e-5, 1e-3, 2e-3}));
  const int cylinders = axt::find_line(lines, "Cylinder stress/strains");
  const int composite = axt::find_line(lines, "Composite pipe stress/strain");
  ASSERT_NE(cylinders, -1);
  ASSERT_GT(composite, cylinders);
  for (int L = 1; L <= 3; ++L)
    EXPECT_NE(axt::find_line(lines, "     Layer number ........:      " + std::to_string(L), cylinders), -1);
  EXPECT_NE(axt::find_line(lines, "Local cylinder stress/strain components, direction :  0.3000E+02"), -1);
  const int plies = axt::find_line(lines, "Ply  Direction   Radius", composite);
  EXPECT_EQ(axt::numbers(lines[static_cast<std::size_t>(plies + 3)])[0], 1.0);
  EXPECT_EQ(axt::numbers(lines[static_cast<std::size_t>(plies + 7)])[0], 2.0);
  EXPECT_TRUE(lines[static_cast<std::size_t>(plies + 7)].starts_with("       2  -.3000E+02  0.1080E+00"));
  EXPECT_TRUE(lines[static_cast<std::size_t>(plies + 8)].starts_with("                      0.1100E+00"));
}

}  // namespace
