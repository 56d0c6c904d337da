// cylinder_stress_components_test.cpp - CYLINDER_STRESS_COMPONENTS and its
// load case, orthotropic bending and condensation routines.
//
// Expected values: beam theory on single free tubes solved by the standard
// solver (axial stress N/A + M y/I with M = E I K and y = R sin PHI, shear
// T r/J, axial strain N/(E A) + K y, shear strain T r/(G J)); the ply
// stresses in material axes by the rotation formulas of the ply (c = cos,
// s = sin of the reference direction) and the material law SIGL = C EPSL;
// the condensed axial stiffness as a ratio of determinants expanded by
// hand, and the modulus itself for an isotropic or an unrotated ply. The
// lines of the bending-only case were written by gfortran with the
// listing's edit lists (oracle/cylinder_components_layout.f90).
#include "bending/cylinder_stress_components.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "crosssection/axsy_solution.h"
#include "crosssection/axsy_store.h"
#include "crosssection/axsy_test_support.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/extended_solver_test_support.h"
#include "crosssection/ortho_stiffness.h"
#include "crosssection/resolution_test_support.h"
#include "frame/shared_helpers.h"
#include "frame/tavrin_process.h"

namespace {

using V4 = std::array<double, 4>;
using M4 = std::array<double, 16>;

constexpr double PI = 3.14159265358979323846;

// Load cases by columns: axial force, torque, curvature, angle (radians).
std::vector<double> cases(std::initializer_list<V4> list) {
  std::vector<double> v;
  for (const V4& c : list) v.insert(v.end(), c.begin(), c.end());
  return v;
}

axt::Captured components(const std::vector<double>& loads, int mode, int& istat) {
  return axt::capture([&] {
    CYLINDER_STRESS_COMPONENTS(loads, static_cast<int>(loads.size() / 4), mode, axt::kListing, istat);
  });
}

// True when the lines of BLOCK follow each other somewhere in LINES (from
// FROM on); otherwise where the longest partial match broke off.
::testing::AssertionResult has_block(const std::vector<std::string>& lines, const std::vector<std::string>& block,
                                     int from = 0) {
  std::size_t best = 0, best_at = 0;
  for (std::size_t i = static_cast<std::size_t>(std::max(from, 0)); i < lines.size(); ++i) {
    std::size_t k = 0;
    while (k < block.size() && i + k < lines.size() && lines[i + k] == block[k]) ++k;
    if (k == block.size()) return ::testing::AssertionSuccess();
    if (k > best) best = k, best_at = i;
  }
  return ::testing::AssertionFailure() << "block not found; longest match " << best << " lines from line " << best_at
                                       << ", breaking at \"" << (best < block.size() ? block[best] : "") << "\"";
}

int count_lines(const std::vector<std::string>& lines, const std::string& text) {
  int n = 0;
  for (const std::string& l : lines) n += l.find(text) != std::string::npos;
  return n;
}

// Single free tubes (ri 0.2, t 0.01, E 2e11, nu 0.25) of a thin and of a
// thick cylinder: axial, torsion and bending stresses and strains by beam
// theory at the mean radius (thin) or at each wall (thick).
TEST(CylinderStressComponents, SingleTubesFollowBeamTheory) {
  const double ri = 0.2, ro = 0.21, e = 2.0e11, nu = 0.25, g = e / (2.0 * (1.0 + nu));
  const double n = 1.0e6, t = 5.0e4, k = 0.01, phi = DEG_TO_RAD_R8(30.0);
  const double area = PI * (ro * ro - ri * ri);
  const double inertia = PI / 4.0 * (std::pow(ro, 4) - std::pow(ri, 4));
  const double polar = 2.0 * inertia;
  const double moment = e * inertia * k;
  for (int type : {11, 12}) {
    SCOPED_TRACE(type);
    rst::free_tube(type);
    ASSERT_EQ(rst::solve(), 0);
    int istat = 9;
    const axt::Captured c = components(cases({{n, t, k, phi}}), 1, istat);
    ASSERT_EQ(istat, 0);
    const int head = axt::find_line(c.listing, "Global cylinder stress/strain components");
    ASSERT_GT(head, 0);
    const std::vector<double> radii =
        type == 11 ? std::vector<double>{(ri + ro) * 0.5} : std::vector<double>{ri, (ri + ro) * 0.5, ro};
    for (std::size_t w = 0; w < radii.size(); ++w) {
      const double r = radii[w], y = r * std::sin(phi);
      SCOPED_TRACE(r);
      const std::vector<double> v = axt::numbers(c.listing[static_cast<std::size_t>(head) + 5 + w]);
      ASSERT_EQ(v.size(), 8u);
      // Four printed digits: a relative rounding of up to 5e-4.
      EXPECT_TRUE(axt::close_rel(v[2], n / area + moment * y / inertia, 5e-4));  // axial stress
      EXPECT_TRUE(axt::close_rel(v[3], t * r / polar, 5e-4));                   // shear stress
      EXPECT_TRUE(axt::close_rel(v[6], n / (e * area) + k * y, 5e-4));          // axial strain
      EXPECT_TRUE(axt::close_rel(v[7], t * r / (g * polar), 5e-4));             // shear strain
      // Free surfaces: no radial or hoop stress; hoop strain -nu times the
      // axial strain of the force.
      EXPECT_LT(std::fabs(v[0]), 1e-6 * n / area);
      EXPECT_LT(std::fabs(v[1]), 1e-6 * n / area);
      EXPECT_TRUE(axt::close_rel(v[5], -nu * n / (e * area), 5e-4));
    }
  }
}

TEST(CylinderStressComponents, BendingTermAtTheAngularLocation) {
  // The angles in degrees converted as the main program converts them
  // (single-precision pi), so sin(PHI) is off by up to 1e-7.
  struct Case {
    double phi;
    double factor;
  };
  const Case cases_[] = {{0.0, 0.0},
                         {DEG_TO_RAD_R8(90.0), 0.999999999999999},
                         {DEG_TO_RAD_R8(-90.0), -0.999999999999999},
                         {DEG_TO_RAD_R8(210.0), -0.5}};
  for (const Case& c : cases_) {
    SCOPED_TRACE(c.phi);
    double sb = 1.0, eb = 1.0;
    BENDING_STRAIN_AT_ANGLE(0.25, c.phi, 2.0e11, 0.004, sb, eb);
    EXPECT_NEAR(eb, c.factor * 0.25 * 0.004, 1e-7 * 0.001);
    EXPECT_EQ(sb, eb * 2.0e11);
  }
  double sb = 0.0, eb = 0.0;
  BENDING_STRAIN_AT_ANGLE(0.25, 0.0, 2.0e11, 0.004, sb, eb);
  EXPECT_EQ(sb, 0.0);
  EXPECT_EQ(eb, 0.0);
}

// The condensed axial stiffness: the ratio of the leading determinants of
// order 3 and 2, expanded here by hand; the modulus itself for an
// isotropic material and for an unrotated ply (the axial one) or a ply at
// 90 degrees (the normal one).
TEST(CylinderStressComponents, CondensedAxialStiffness) {
  const M4 q = {5.0, 1.0, 2.0, 0.3, 1.0, 4.0, 1.5, 0.2, 2.0, 1.5, 9.0, 0.1, 0.3, 0.2, 0.1, 3.0};
  const double det3 = 5.0 * (4.0 * 9.0 - 1.5 * 1.5) - 1.0 * (1.0 * 9.0 - 1.5 * 2.0) + 2.0 * (1.0 * 1.5 - 4.0 * 2.0);
  const double det2 = 5.0 * 4.0 - 1.0 * 1.0;
  EXPECT_NEAR(CONDENSE_STIFFNESS(q), det3 / det2, 1e-13);

  struct Case {
    const char* what;
    double e11, e22, e33, g23, p12, p13, p23, theta, modulus;
  };
  const Case plies[] = {
      {"isotropic", 7.0e10, 7.0e10, 7.0e10, 7.0e10 / 2.6, 0.3, 0.3, 0.3, 0.7, 7.0e10},
      {"fibre along the axis", 1.0e10, 1.2e10, 1.35e11, 3.5e9, 0.45, 0.022, 0.022, 0.0, 1.35e11},
      {"fibre around the pipe", 1.0e10, 1.2e10, 1.35e11, 3.5e9, 0.45, 0.022, 0.022, PI / 2.0, 1.2e10},
  };
  for (const Case& c : plies) {
    SCOPED_TRACE(c.what);
    M4 qp{};
    ORTHO_PLY_STIFFNESS(c.e11, c.e22, c.e33, c.g23, c.p12, c.p13, c.p23, c.theta, qp);
    EXPECT_TRUE(axt::close_rel(CONDENSE_STIFFNESS(qp), c.modulus, 1e-9));
    double sb = 0.0, eb = 0.0;
    ORTHO_BENDING_STRAIN_AT_ANGLE(0.3, DEG_TO_RAD_R8(30.0), qp, 0.002, sb, eb);
    EXPECT_NEAR(eb, 0.3 * 0.002 * 0.5, 1e-7 * 0.0003);
    EXPECT_TRUE(axt::close_rel(sb, eb * c.modulus, 1e-9));
  }
}

// Stresses and strains of a ply in its material axes: the stresses by the
// rotation formulas, and material-axis strains that the material law
// carries into those stresses (SIGL = C EPSL); at THETA = 0 both equal the
// cylinder-axis values.
TEST(CylinderStressComponents, PlyRotationIntoMaterialAxes) {
  const double e11 = 1.0e10, e22 = 1.0e10, e33 = 1.35e11, g23 = 3.5e9, p12 = 0.45, p13 = 0.022, p23 = 0.022;
  const V4 u = {-3.0e-4, -2.7e-4, 2.0e-3, 4.0e-3};  // ui, uo, axial strain, twist
  M4 cm{};
  ORTHO_MATERIAL_STIFFNESS(e11, e22, e33, g23, p12, p13, p23, cm);
  const rt::Mat<const double> cmat(cm.data(), 4, 4);
  for (double deg : {0.0, 55.0, -55.0, 30.0}) {
    SCOPED_TRACE(deg);
    const double theta = DEG_TO_RAD_R8(deg), c = std::cos(theta), s = std::sin(theta);
    V4 sg{}, eg{}, sl{}, el{};
    ORTHO_CYLINDER_BENDING(0.075, 0.0758, 0.0754, 0.0, theta, e11, e22, e33, g23, p12, p13, p23, u, 0.0, sg, eg, sl,
                           el);
    const double scale = std::fabs(sg[2]) + std::fabs(sg[1]);
    EXPECT_NEAR(sl[0], sg[0], 1e-12 * scale);
    EXPECT_NEAR(sl[1], c * c * sg[1] + s * s * sg[2] + std::sin(2 * theta) * sg[3], 1e-12 * scale);
    EXPECT_NEAR(sl[2], s * s * sg[1] + c * c * sg[2] - std::sin(2 * theta) * sg[3], 1e-12 * scale);
    EXPECT_NEAR(sl[3], -s * c * sg[1] + s * c * sg[2] + std::cos(2 * theta) * sg[3], 1e-12 * scale);
    for (int i = 1; i <= 4; ++i) {
      double law = 0.0;
      for (int j = 1; j <= 4; ++j) law += cmat(i, j) * el[static_cast<std::size_t>(j - 1)];
      EXPECT_NEAR(sl[static_cast<std::size_t>(i - 1)], law, 1e-9 * scale) << "component " << i;
    }
    EXPECT_NEAR(el[0], eg[0], 1e-15);
    if (deg == 0.0) {
      for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(sl[i], sg[i]);
        EXPECT_EQ(el[i], eg[i]);
      }
    }
  }
  // The bending term enters the axial components in cylinder axes only.
  V4 sg0{}, eg0{}, sl0{}, el0{}, sg{}, eg{}, sl{}, el{};
  ORTHO_CYLINDER_BENDING(0.075, 0.0758, 0.0754, PI / 2, 0.0, e11, e22, e33, g23, p12, p13, p23, u, 0.0, sg0, eg0, sl0,
                         el0);
  ORTHO_CYLINDER_BENDING(0.075, 0.0758, 0.0754, PI / 2, 0.0, e11, e22, e33, g23, p12, p13, p23, u, 0.01, sg, eg, sl,
                         el);
  EXPECT_NEAR(eg[2] - eg0[2], 0.0754 * 0.01, 1e-15);
  EXPECT_NEAR(sg[2] - sg0[2], 0.0754 * 0.01 * e33, 1e-6 * e33 * 1e-3);
  for (std::size_t i : {0u, 1u, 3u}) {
    EXPECT_EQ(sg[i], sg0[i]);
    EXPECT_EQ(eg[i], eg0[i]);
  }
}

// Layers: 1 thick steel pipe, 2 thin PE sheath, 3 orthotropic layer with
// its fibre along the axis, 4 and 5 the two plies of a composite pipe.
void layered_section() {
  axt::reset();
  CrossSectionModel& cs = CROSS_SECTION_MODEL;
  cs.LAYER_ID(axt::cylinder(12, 0.200, 0.010, 2.0e11, 0.3)) = rt::fit("Steel pipe", ID_LENGTH);
  cs.LAYER_ID(axt::cylinder(11, 0.210, 0.005, 1.0e9, 0.4)) = rt::fit("PE sheath", ID_LENGTH);
  axt::ortho(0.215, 0.003, 0.0, 1.0e10, 1.0e10, 1.35e11, 3.5e9, 0.45, 0.022, 0.022);
  const int first = axt::ortho(0.300, 0.002, 0.0, 1.0e10, 1.0e10, 1.35e11, 3.5e9, 0.45, 0.022, 0.022);
  const int last = axt::ortho(0.302, 0.003, 0.0, 1.0e10, 1.0e10, 1.35e11, 3.5e9, 0.45, 0.022, 0.022);
  cs.LAYER_ID(first) = rt::fit("Cpipe1_ply1", ID_LENGTH);
  cs.LAYER_ID(last) = rt::fit("Cpipe1_ply2", ID_LENGTH);
  t3::composite_pipe(first, last);
}

// Lines of the bending-only case (oracle/cylinder_components_layout.f90).
const std::vector<std::string> kLoadHeader = {
    "", "",
    "     -------------------------------------------------------",
    "     Effective axial force............: 0.000000E+00",
    "     Torsional moment.................: 0.000000E+00",
    "     Curvature .......................: 0.100000E-01",
    "     Angular bending stress location..: 0.900000E+02",
    "     -------------------------------------------------------",
    "",
};
const std::vector<std::string> kGlobalLegend = {
    "",
    "     Stress/strain 11  - Radial direction",
    "     Stress/strain 22  - Hoop   direction",
    "     Stress/strain 33  - Axial  direction",
    "     Stress/strain 23  - Shear  hoop/axial",
    "",
};
const std::string kLocation =
    "     Location   Stress_11   Stress_22   Stress_33   Stress_23   Strain_11   Strain_22   Strain_33   Strain_23 ";
const std::string kPlain =
    "       Stress_11   Stress_22   Stress_33   Stress_23   Strain_11   Strain_22   Strain_33   Strain_23 ";
const std::string kPly = "     Ply  Direction   Radius      Stress_11   Stress_22   Stress_33   Stress_23   Strain_11   "
                         "Strain_22   Strain_33   Strain_23 ";
const std::vector<std::string> kThick = {
    "", "",
    "     -------------------------------------------------------",
    "     Layer number ........:      1",
    "     Layer identifier.....: Steel pipe",
    "     Type of layer........: Thick cylinder",
    "     -------------------------------------------------------",
    "", "",
    "     Global cylinder stress/strain components",
    "", "", kLocation, "",
    "     Inner wall  0.0000E+00  0.0000E+00  0.4000E+09  0.0000E+00  0.0000E+00  0.0000E+00  0.2000E-02  0.0000E+00",
    "     Mid wall    0.0000E+00  0.0000E+00  0.4100E+09  0.0000E+00  0.0000E+00  0.0000E+00  0.2050E-02  0.0000E+00",
    "     Outer wall  0.0000E+00  0.0000E+00  0.4200E+09  0.0000E+00  0.0000E+00  0.0000E+00  0.2100E-02  0.0000E+00",
};
const std::vector<std::string> kThin = {
    "", "",
    "     -------------------------------------------------------",
    "     Layer number ........:      2",
    "     Layer identifier.....: PE sheath",
    "     Type of layer........: Thin cylinder",
    "     -------------------------------------------------------",
    "", "",
    "     Global cylinder stress/strain components",
    "", "", kPlain, "",
    "     0.0000E+00  0.0000E+00  0.2125E+07  0.0000E+00  0.0000E+00  0.0000E+00  0.2125E-02  0.0000E+00",
};
const std::vector<std::string> kOrthoRows = {
    "     Inner wall  0.0000E+00  0.0000E+00  0.2902E+09  0.0000E+00  0.0000E+00  0.0000E+00  0.2150E-02  0.0000E+00",
    "     Mid wall    0.0000E+00  0.0000E+00  0.2923E+09  0.0000E+00  0.0000E+00  0.0000E+00  0.2165E-02  0.0000E+00",
    "     Outer wall  0.0000E+00  0.0000E+00  0.2943E+09  0.0000E+00  0.0000E+00  0.0000E+00  0.2180E-02  0.0000E+00",
};
const std::vector<std::string> kOrtho = {
    "", "",
    "     -------------------------------------------------------",
    "     Layer number ........:      3",
    "     Layer identifier.....: Ortho 3",
    "     Type of layer........: Orthotropic cylinder",
    "     -------------------------------------------------------",
    "", "",
    "     Global cylinder stress/strain components",
    "", "", kLocation, "", kOrthoRows[0], kOrthoRows[1], kOrthoRows[2],
    "", "",
    "     Local cylinder stress/strain components, direction :0.0000E+00",
    "", "", kLocation, "", kOrthoRows[0], kOrthoRows[1], kOrthoRows[2],
};
const std::vector<std::string> kPlyRows = {
    "",
    "       1  0.0000E+00  0.3000E+00  0.0000E+00  0.0000E+00  0.4050E+09  0.0000E+00  0.0000E+00  0.0000E+00  "
    "0.3000E-02  0.0000E+00",
    "                      0.3010E+00  0.0000E+00  0.0000E+00  0.4063E+09  0.0000E+00  0.0000E+00  0.0000E+00  "
    "0.3010E-02  0.0000E+00",
    "                      0.3020E+00  0.0000E+00  0.0000E+00  0.4077E+09  0.0000E+00  0.0000E+00  0.0000E+00  "
    "0.3020E-02  0.0000E+00",
    "",
    "       2  0.0000E+00  0.3020E+00  0.0000E+00  0.0000E+00  0.4077E+09  0.0000E+00  0.0000E+00  0.0000E+00  "
    "0.3020E-02  0.0000E+00",
    "                      0.3035E+00  0.0000E+00  0.0000E+00  0.4097E+09  0.0000E+00  0.0000E+00  0.0000E+00  "
    "0.3035E-02  0.0000E+00",
    "                      0.3050E+00  0.0000E+00  0.0000E+00  0.4117E+09  0.0000E+00  0.0000E+00  0.0000E+00  "
    "0.3050E-02  0.0000E+00",
};
std::vector<std::string> composite_block() {
  std::vector<std::string> b = {
      "",
      "     -------------------------------------------------------",
      "     Composite pipe number..:   1",
      "     First layer............:   4",
      "     Last layer.............:   5",
      "     Type of layer element..: Orthotropic cylinder",
      "     -------------------------------------------------------",
      "", "",
      "     Global cylinder stress/strain components",
      ""};
  b.insert(b.end(), kGlobalLegend.begin(), kGlobalLegend.end());
  b.insert(b.end(), {"", kPly, ""});
  b.insert(b.end(), kPlyRows.begin(), kPlyRows.end());
  b.insert(b.end(), {"", "", "     Local cylinder stress/strain components", "", "",
                     "     Stress/strain 11  - Radial direction", "     Stress/strain 22  - Normal direction",
                     "     Stress/strain 33  - Fibre  direction", "     Stress/strain 23  - Shear  normal/fibre", "",
                     "", kPly, ""});
  b.insert(b.end(), kPlyRows.begin(), kPlyRows.end());
  return b;
}

// Mode 1 on a section of plain cylinders and a composite pipe, bending
// only: every cylinder layer (the plies too) in the cylinder section, then
// the plies again in the composite section; the whole listing is golden.
TEST(CylinderStressComponents, BendingOnlyListingOfEverySection) {
  layered_section();
  ASSERT_EQ(rst::solve(), 0);
  int istat = 9;
  const axt::Captured c = components(cases({{0.0, 0.0, 0.01, DEG_TO_RAD_R8(90.0)}}), 1, istat);
  ASSERT_EQ(istat, 0);
  EXPECT_TRUE(has_block(c.listing, {"", "", "", "     -------------------------------------------------------",
                                    "     --- Cylinder stress/strain components -----------------",
                                    "     -------------------------------------------------------", "", "", ""}));
  EXPECT_TRUE(has_block(c.listing, kLoadHeader, 7));
  EXPECT_TRUE(has_block(c.listing, kGlobalLegend, 16));
  EXPECT_TRUE(has_block(c.listing, kThick));
  EXPECT_TRUE(has_block(c.listing, kThin));
  EXPECT_TRUE(has_block(c.listing, kOrtho));
  EXPECT_EQ(count_lines(c.listing, "Layer number ........:"), 5);  // the plies as orthotropic layers too
  EXPECT_TRUE(has_block(c.listing, composite_block()));
  EXPECT_EQ(c.listing.back(), kPlyRows.back());
  EXPECT_EQ(c.listing_text, test_support::golden_file("bending", "cylinder_components_bending_only.log"));
}

// Which sections each mode prints.
TEST(CylinderStressComponents, SectionsOfTheModes) {
  struct Case {
    const char* what;
    void (*build)();
    int mode;
    int layer_blocks, pipe_blocks;
  };
  const auto plies_only = [] {
    axt::reset();
    const int first = axt::ortho(0.300, 0.002, 0.4, 1.0e10, 1.0e10, 1.35e11, 3.5e9, 0.45, 0.022, 0.022);
    const int last = axt::ortho(0.302, 0.003, -0.4, 1.0e10, 1.0e10, 1.35e11, 3.5e9, 0.45, 0.022, 0.022);
    t3::composite_pipe(first, last);
  };
  const auto plain_only = [] {
    axt::reset();
    axt::cylinder(12, 0.200, 0.010, 2.0e11, 0.3);
    axt::cylinder(13, 0.210, 0.005, 2.0e11, 0.3);  // a thin-beam layer gets no block
  };
  const Case table[] = {
      {"mode 1, plain and plies", layered_section, 1, 5, 1},
      {"mode 2, plain and plies", layered_section, 2, 0, 1},
      {"mode 1, plies only", plies_only, 1, 0, 1},
      {"mode 1, plain only", plain_only, 1, 1, 0},
      {"mode 2 without a composite pipe", plain_only, 2, 0, 0},
  };
  for (const Case& k : table) {
    SCOPED_TRACE(k.what);
    k.build();
    ASSERT_EQ(rst::solve(), 0);
    int istat = 9;
    const axt::Captured c = components(cases({{1.0e5, 0.0, 0.0, 0.0}, {2.0e5, 1.0e3, 0.01, 1.0}}), k.mode, istat);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(count_lines(c.listing, "--- Cylinder stress/strain components"), 1);
    EXPECT_EQ(count_lines(c.listing, "Effective axial force............:"), 2);
    EXPECT_EQ(count_lines(c.listing, "Layer number ........:"), 2 * k.layer_blocks);
    EXPECT_EQ(count_lines(c.listing, "Composite pipe number..:"), 2 * k.pipe_blocks);
    EXPECT_EQ(count_lines(c.listing, "Stress/strain 22  - Hoop   direction"),
              2 * ((k.mode == 1 && k.layer_blocks > 0) + k.pipe_blocks));
  }
}

TEST(CylinderStressComponents, NothingToShow) {
  // MODE 0 or no case: nothing at all, the status as it was.
  rst::free_tube(12);
  ASSERT_EQ(rst::solve(), 0);
  for (int mode : {0, 1}) {
    int istat = 9;
    const std::vector<double> loads = mode == 0 ? cases({{1.0e5, 0.0, 0.0, 0.0}}) : std::vector<double>{};
    const axt::Captured c = components(loads, mode, istat);
    EXPECT_EQ(istat, 9);
    EXPECT_TRUE(c.listing.empty());
  }
  // Helix layers only: the routine header, no case and no re-solution
  // (none is possible: no system stored).
  axt::reset();
  const int wire = axt::round_wire("Wire", 0.005, 2.1e11, 8.1e10);
  axt::helix(1, 0.1, 0.6, {{50, wire}});
  int istat = 9;
  const axt::Captured c = components(cases({{1.0e5, 0.0, 0.0, 0.0}}), 1, istat);
  EXPECT_EQ(istat, 0);
  EXPECT_EQ(c.listing.size(), 7u);
  EXPECT_EQ(c.listing[4], "     --- Cylinder stress/strain components -----------------");
}

// A case that cannot be re-solved ends the step after its load header;
// earlier cases stay in the listing.
TEST(CylinderStressComponents, NoStoredSystem) {
  rst::free_tube(12);
  AXSY_STORE_CLEAR();
  int istat = 9;
  const axt::Captured c = components(cases({{1.0e5, 0.0, 0.0, 0.0}, {2.0e5, 0.0, 0.0, 0.0}}), 1, istat);
  EXPECT_EQ(istat, -1);
  const std::vector<std::string> tail = {
      "     -------------------------------------------------------",
      "",
      "",
      "     ** Error in routine AXSYRESP **",
      "     No axi-symmetrical system has been built in this run",
      "",
      "     ** Error in routine AXSYBEND_CYLINDER **",
      "",
      "     ** Error in routine CYLINDER_STRESS_COMPONENTS **",
  };
  ASSERT_GE(c.listing.size(), tail.size());
  EXPECT_EQ(std::vector<std::string>(c.listing.end() - static_cast<std::ptrdiff_t>(tail.size()), c.listing.end()),
            tail);
  EXPECT_EQ(count_lines(c.listing, "Effective axial force"), 1);

  // A load table shorter than its count.
  rst::free_tube(12);
  ASSERT_EQ(rst::solve(), 0);
  const std::vector<double> loads = cases({{1.0e5, 0.0, 0.0, 0.0}});
  istat = 9;
  const axt::Captured s = axt::capture(
      [&] { CYLINDER_STRESS_COMPONENTS(loads, 2, 1, axt::kListing, istat); });
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(count_lines(s.listing, "** Error in routine CYLINDER_STRESS_COMPONENTS **"), 1);
  EXPECT_EQ(count_lines(s.listing, "Effective axial force"), 0);
}

// Whole runs of the examples: status lines and the number of blocks.
TEST(CylinderStressComponentsRun, Examples) {
  struct Case {
    const char* input;
    const char* csd;
    const char* status;
    int layer_blocks, pipe_blocks;
  };
  const Case table[] = {
      {"tendon_pipe_bending_solver2.inp", "tendon_pipe.csd", "NORMAL  :   Cylinder stress components", 4, 0},
      {"composite_pipe_bending_solver2.inp", "composite_pipe.csd", "NORMAL  :   Composite pipe stress components", 0,
       2},
  };
  for (const Case& k : table) {
    SCOPED_TRACE(k.input);
    ScratchFolder dir;
    const std::string ex = std::string(TAVRIN_SOURCE_DIR) + "/examples/";
    write_file(dir.file(k.input), read_file(ex + k.input));
    write_file(dir.file(k.csd), read_file(ex + k.csd));
    ASSERT_EQ(run_tavrin(dir, std::string("-b ") + k.input).exit_status, 0);
    const std::vector<std::string> status = test_support::split_lines(read_file(dir.file("Tavrin_Manager_status.txt")));
    ASSERT_FALSE(status.empty());
    EXPECT_EQ(status.back(), k.status);
    const std::vector<std::string> log = test_support::split_lines(read_file(dir.file("tavrin.log")));
    const int from = axt::find_line(log, "--- Cylinder stress/strain components");
    ASSERT_GT(from, 0);
    const std::vector<std::string> part(log.begin() + from, log.end());
    EXPECT_EQ(count_lines(part, "Layer number ........:"), k.layer_blocks);
    EXPECT_EQ(count_lines(part, "Composite pipe number..:"), k.pipe_blocks);
    EXPECT_EQ(count_lines(part, "Angular bending stress location..: 0.900000E+02"), 1);
  }
}

}  // namespace
