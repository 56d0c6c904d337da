// helix_element_response_test.cpp - the helix element response tables and
// the contact force model behind their contact and friction columns: the
// methods by model and displacement, the innermost and outermost layers,
// the signs of interface forces, and the rows of the two tables against
// the element matrix and the helix strain.
#include "crosssection/helix_element_response.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "crosssection/axsy_solution.h"
#include "crosssection/axsy_store.h"
#include "crosssection/axsy_test_support.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/helix_contact_force.h"
#include "frame/run_control.h"

namespace {

// Element matrix of every entry: symmetric, by columns.
constexpr std::array<double, 9> kKe{4e6, 1e6, 2e5, 1e6, 3e6, 1e5, 2e5, 1e5, 5e4};

// Cylinder, helix layer(s), cylinder; X holds the unknowns of the layers in
// order; every helix entry gets kKe.
struct Section {
  std::vector<double> x, fcont;
};

Section build(int helix_type, const std::vector<std::pair<int, int>>& slots, double u_helix, int n_helix = 1) {
  axt::reset();
  const int wire = axt::round_wire("Wire", 0.006, 2e11, 8e10);
  (void)wire;
  axt::cylinder(12, 0.09, 0.01, 2e11, 0.3);
  for (int h = 0; h < n_helix; ++h) axt::helix(helix_type, 0.1 + 0.006 * h, (h % 2 ? -30.0 : 30.0) * axt::DEG, slots);
  axt::cylinder(12, 0.1 + 0.006 * n_helix, 0.01, 2e11, 0.3);
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const int nl = cs.NLAYER;
  AXSY_STORE_ALLOCATE(nl, 2 * nl + 3, nl - 1, AXSY_HELIX_ENTRY_ROOM());
  AxsySolution& s = AXSY_SOLUTION;
  s.IAXIAL = 2 * nl + 2;
  s.ITORS = 2 * nl + 3;
  s.NDOF = 2 * nl + 3;
  Section sec;
  sec.x.assign(static_cast<std::size_t>(s.NDOF), 0.0);
  for (int L = 1; L <= nl; ++L) {
    const bool thick = cs.LAYER_TYPE(L) == 12;
    s.NLDOF(L) = thick ? 4 : 3;
    s.LDOF(1, L) = 2 * L - 1;
    if (thick) s.LDOF(2, L) = 2 * L;
    s.LDOF(s.NLDOF(L) - 1, L) = s.IAXIAL;
    s.LDOF(s.NLDOF(L), L) = s.ITORS;
    sec.x[static_cast<std::size_t>(2 * L - 2)] = cs.LAYER_TYPE(L) <= 5 ? u_helix : 1e-5;
  }
  sec.x[static_cast<std::size_t>(s.IAXIAL - 1)] = 6e-4;
  sec.x[static_cast<std::size_t>(s.ITORS - 1)] = 2e-3;
  for (int e = 1; e <= static_cast<int>(s.KHEL.cols()); ++e)
    for (int v = 1; v <= 9; ++v) s.KHEL(v, e) = kKe[static_cast<std::size_t>(v - 1)];
  sec.fcont.assign(static_cast<std::size_t>(nl), 0.0);
  for (int i = 1; i < nl; ++i) sec.fcont[static_cast<std::size_t>(i - 1)] = 1000.0 * i;
  return sec;
}

// (K U)(1) of the helix layer L.
double own_radial(const Section& sec, int L) {
  const AxsySolution& s = AXSY_SOLUTION;
  double f = 0.0;
  for (int k = 1; k <= 3; ++k) f += kKe[static_cast<std::size_t>(k - 1) * 3] * sec.x[static_cast<std::size_t>(s.LDOF(k, L) - 1)];
  return f;
}

struct Forces {
  double fric, fin, fout;
};

Forces contact(const Section& sec, int L, int slot, const std::vector<double>* fcont = nullptr) {
  Forces f{-1, -1, -1};
  HELIX_CONTACT_FORCE(L, slot, fcont ? *fcont : sec.fcont, sec.x, f.fric, f.fin, f.fout);
  return f;
}

TEST(HelixContactForce, OutsideTheHelixLayersAllZero) {
  const Section sec = build(1, {{20, 1}}, 1e-5);
  for (auto [L, slot] : std::vector<std::pair<int, int>>{{0, 1}, {4, 1}, {1, 1}, {2, 0}, {2, 2}}) {
    const Forces f = contact(sec, L, slot);
    EXPECT_EQ(f.fric, 0.0) << L << " " << slot;
    EXPECT_EQ(f.fin, 0.0);
    EXPECT_EQ(f.fout, 0.0);
  }
  build(4, {{20, 1}}, 1e-5);
  const Forces f = contact(sec, 2, 1);
  EXPECT_EQ(f.fin, 0.0);
}

// Model 1 with one slot: both sides from the interfaces, |F| cos(alpha)
// w / W, plus w P0; the sign of an interface force does not count.
TEST(HelixContactForce, LayerMethod) {
  const Section sec = build(1, {{20, 1}}, -1e-5);
  CROSS_SECTION_MODEL.HELIX_CONTACT_PRESSURE_INIT = 2e5;
  CROSS_SECTION_MODEL.LAYER_FRICTION(1, 2) = 0.2;
  CROSS_SECTION_MODEL.LAYER_FRICTION(2, 2) = 0.3;
  const double w = 0.006, wt = 20 * w, a = std::cos(30.0 * axt::DEG) * w / wt;
  const Forces f = contact(sec, 2, 1);
  EXPECT_DOUBLE_EQ(f.fin, 1000.0 * a + w * 2e5);
  EXPECT_DOUBLE_EQ(f.fout, w * 2e5 + 2000.0 * a);
  EXPECT_DOUBLE_EQ(f.fric, 0.2 * f.fin + 0.3 * f.fout);
  const std::vector<double> negative{-1000.0, -2000.0, 0.0};
  const Forces g = contact(sec, 2, 1, &negative);
  EXPECT_EQ(g.fin, f.fin);
  EXPECT_EQ(g.fout, f.fout);
  // Model -1 takes the layer method also with several slots.
  build(1, {{10, 1}, {10, 1}}, 1e-5);
  RUN_CONTROL.CONTACT_FORCE_MODEL = -1;
  const Forces h = contact(sec, 2, 2);
  EXPECT_DOUBLE_EQ(h.fin, 1000.0 * a);
  EXPECT_DOUBLE_EQ(h.fout, 2000.0 * a);
  RUN_CONTROL.CONTACT_FORCE_MODEL = 1;
}

// Several slots: the inner method when the layer moves outward, the outer
// method otherwise (also at u = 0); FIN - FOUT = cos(alpha) fr.
TEST(HelixContactForce, InnerAndOuterMethodsBySign) {
  const double c = std::cos(30.0 * axt::DEG), w = 0.006, wt = 20 * w;
  for (double u : {2e-5, 0.0, -2e-5}) {
    const Section sec = build(1, {{10, 1}, {10, 1}}, u);
    const Forces f = contact(sec, 2, 1);
    const double fr = own_radial(sec, 2);
    EXPECT_NEAR(f.fin - f.fout, c * fr, 1e-9 * std::fabs(c * fr) + 1e-12);
    if (u > 0)
      EXPECT_DOUBLE_EQ(f.fin, c * w / wt * 1000.0);
    else
      EXPECT_DOUBLE_EQ(f.fout, c * w / wt * 2000.0);
    EXPECT_DOUBLE_EQ(f.fric, 0.1 * f.fin + 0.1 * f.fout);
  }
  // Model -2: the outer method whatever the displacement.
  const Section sec = build(1, {{10, 1}, {10, 1}}, 2e-5);
  RUN_CONTROL.CONTACT_FORCE_MODEL = -2;
  EXPECT_DOUBLE_EQ(contact(sec, 2, 1).fout, c * w / wt * 2000.0);
  RUN_CONTROL.CONTACT_FORCE_MODEL = 1;
}

// The innermost and outermost layers have no interface on one side.
TEST(HelixContactForce, EdgeLayersAndNoFriction) {
  const Section sec = build(1, {{10, 1}, {10, 1}}, 1e-5);
  CROSS_SECTION_MODEL.HELIX_CONTACT_PRESSURE_INIT = 1e5;
  const double c = std::cos(30.0 * axt::DEG), w = 0.006;
  std::array<double, 3> u{1e-5, 6e-4, 2e-3};
  double fric = 0, fin = 0, fout = 0;
  HELIX_CONTACT_FORCES_INNER(1, 3, 30.0 * axt::DEG, 0.1, 0.1, 1e5, 0.12, w, sec.fcont, u, kKe, fric, fin, fout);
  const double fr = kKe[0] * u[0] + kKe[3] * u[1] + kKe[6] * u[2];
  EXPECT_DOUBLE_EQ(fin, w * 1e5);
  EXPECT_DOUBLE_EQ(fout, w * 1e5 - c * fr);
  HELIX_CONTACT_FORCES_OUTER(3, 3, 30.0 * axt::DEG, 0.0, 0.0, 1e5, 0.12, w, sec.fcont, u, kKe, fric, fin, fout);
  EXPECT_DOUBLE_EQ(fout, w * 1e5);
  EXPECT_DOUBLE_EQ(fin, c * fr + w * 1e5);
  EXPECT_EQ(fric, 0.0);
  HELIX_CONTACT_FORCES_LAYER(3, 3, 30.0 * axt::DEG, 0.1, 0.1, 1e5, 0.12, w, sec.fcont, fric, fin, fout);
  EXPECT_DOUBLE_EQ(fout, w * 1e5);
  HELIX_CONTACT_FORCES_LAYER(1, 3, 30.0 * axt::DEG, 0.1, 0.1, 1e5, 0.12, w, sec.fcont, fric, fin, fout);
  EXPECT_DOUBLE_EQ(fin, w * 1e5);
}

std::vector<std::string> response(const Section& sec, double tt) {
  std::vector<double> qt(sec.x.size(), 0.0);
  qt[static_cast<std::size_t>(AXSY_SOLUTION.IAXIAL - 1)] = tt;
  return axt::capture([&] { HELIX_ELEMENT_RESPONSE(sec.fcont, sec.x, qt, axt::kListing); }).listing;
}

// Axial force F(2)/cos(alpha) with F = Ke U, the contact columns of the
// contact force model, and the axial stress E (sin^2 u / R + cos^2 eps + R
// sin cos theta) at R = ri + d/2 with its ratio to the true axial force.
TEST(HelixElementResponse, RowsOfBothTables) {
  const Section sec = build(1, {{20, 1}}, 1e-5, 2);
  const std::vector<std::string> lines = response(sec, 4e5);
  ASSERT_NE(axt::find_line(lines, "--- AXIS-SYMMETRICAL ANALYSIS : Helix element response ---"), -1);
  const int forces = axt::find_line(lines, "Helix component forces");
  const int stress = axt::find_line(lines, "Helix axial stress");
  ASSERT_NE(stress, -1);
  const double u = 1e-5, eps = 6e-4, theta = 2e-3;
  for (int h = 0; h < 2; ++h) {
    const int L = 2 + h;
    const double alpha = (h ? -30.0 : 30.0) * axt::DEG;
    const std::string& row = lines[static_cast<std::size_t>(forces + 6 + h)];
    EXPECT_TRUE(row.starts_with("         " + std::to_string(L) + "      Wire        "));
    const std::vector<double> v = axt::numbers(row);
    ASSERT_EQ(v.size(), 5u);
    const double f2 = kKe[1] * u + kKe[4] * eps + kKe[7] * theta;
    EXPECT_TRUE(axt::close_rel(v[1], f2 / std::cos(alpha), 5e-6));
    const Forces f = contact(sec, L, 1);
    EXPECT_TRUE(axt::close_rel(v[2], f.fin, 5e-6));
    EXPECT_TRUE(axt::close_rel(v[3], f.fout, 5e-6));
    EXPECT_TRUE(axt::close_rel(v[4], f.fric, 5e-6));

    const double r = 0.1 + 0.006 * h + 0.003, s = std::sin(alpha), c = std::cos(alpha);
    const double sx = 2e11 * (u * s * s / r + eps * c * c + theta * r * s * c);
    const std::vector<double> w = axt::numbers(lines[static_cast<std::size_t>(stress + 6 + h)]);
    ASSERT_EQ(w.size(), 3u);
    EXPECT_TRUE(axt::close_rel(w[1], sx, 5e-6));
    EXPECT_TRUE(axt::close_rel(w[2], sx / 4e5, 5e-6));
  }
  // Without an axial load every ratio is 0.
  const std::vector<std::string> zero = response(sec, 0.0);
  const int z = axt::find_line(zero, "Helix axial stress");
  EXPECT_EQ(axt::numbers(zero[static_cast<std::size_t>(z + 6)])[2], 0.0);
}

// A pitch layer takes each slot's own inner radius and lay angle.
TEST(HelixElementResponse, PitchLayerSlots) {
  const Section sec = build(3, {{10, 1}, {10, 1}}, 1e-5);
  CrossSectionModel& cs = CROSS_SECTION_MODEL;
  cs.SLOT_INNER_RADIUS(2, 2) = 0.104;
  cs.SLOT_LAY_ANGLE(2, 2) = 80.0 * axt::DEG;
  const std::vector<std::string> lines = response(sec, 1e5);
  const int forces = axt::find_line(lines, "Helix component forces");
  const int stress = axt::find_line(lines, "Helix axial stress");
  const double f2 = kKe[1] * 1e-5 + kKe[4] * 6e-4 + kKe[7] * 2e-3;
  EXPECT_TRUE(axt::close_rel(axt::numbers(lines[static_cast<std::size_t>(forces + 7)])[1],
                             f2 / std::cos(80.0 * axt::DEG), 5e-6));
  const double a = 80.0 * axt::DEG, r = 0.104 + 0.003, s = std::sin(a), c = std::cos(a);
  const double sx = 2e11 * (1e-5 * s * s / r + 6e-4 * c * c + 2e-3 * r * s * c);
  EXPECT_TRUE(axt::close_rel(axt::numbers(lines[static_cast<std::size_t>(stress + 7)])[1], sx, 5e-6));
}

// The element matrices are found through the first-entry table, whose
// entries also count the slots of ring-stiffness layers: with a ring layer
// of two slots first, the tendon layer's slot is entry 3 and the beam
// layer's slots entries 4 and 5. Every entry gets its own matrix (entry e:
// e times kKe), so a row that took another entry's matrix shows it.
TEST(HelixElementResponse, EntriesFollowTheFirstEntryTable) {
  axt::reset();
  const int wire = axt::round_wire("Wire", 0.006, 2e11, 8e10);
  const double a30 = 30.0 * axt::DEG;
  axt::cylinder(12, 0.09, 0.01, 2e11, 0.3);
  axt::helix(5, 0.1, a30, {{10, wire}, {10, wire}});
  axt::helix(1, 0.106, a30, {{20, wire}});
  axt::helix(2, 0.112, -a30, {{10, wire}, {10, wire}});
  axt::cylinder(12, 0.118, 0.01, 2e11, 0.3);
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  ASSERT_EQ(cs.LAYER_FIRST_ENTRY(3), 3);
  ASSERT_EQ(cs.LAYER_FIRST_ENTRY(4), 4);
  // Store: layer L's radial dof is L, then the axial strain and the twist.
  const int nl = cs.NLAYER;
  AXSY_STORE_ALLOCATE(nl, nl + 2, nl - 1, AXSY_HELIX_ENTRY_ROOM());
  AxsySolution& s = AXSY_SOLUTION;
  ASSERT_EQ(s.KHEL.cols(), 5u);
  s.NDOF = nl + 2;
  s.IAXIAL = nl + 1;
  s.ITORS = nl + 2;
  for (int L = 1; L <= nl; ++L) {
    s.NLDOF(L) = 3;
    s.LDOF(1, L) = L;
    s.LDOF(2, L) = s.IAXIAL;
    s.LDOF(3, L) = s.ITORS;
  }
  for (int e = 1; e <= 5; ++e)
    for (int v = 1; v <= 9; ++v) s.KHEL(v, e) = e * kKe[static_cast<std::size_t>(v - 1)];
  const double u = 2e-5, eps = 6e-4, theta = 2e-3;
  const std::vector<double> x{u, u, u, u, u, eps, theta};
  const std::vector<double> fcont{1000.0, 2000.0, 3000.0, 4000.0, 0.0};
  const std::vector<double> qt{0, 0, 0, 0, 0, 1e5, 0};
  // Several slots and an outward displacement: the inner method, whose
  // sides differ by cos(alpha) times the element's own radial force.
  RUN_CONTROL.CONTACT_FORCE_MODEL = 2;
  const std::vector<std::string> lines =
      axt::capture([&] { HELIX_ELEMENT_RESPONSE(fcont, x, qt, axt::kListing); }).listing;
  const int forces = axt::find_line(lines, "Helix component forces");
  ASSERT_NE(forces, -1);
  const double c = std::cos(a30), f2 = kKe[1] * u + kKe[4] * eps + kKe[7] * theta;
  const double fr = kKe[0] * u + kKe[3] * eps + kKe[6] * theta;
  // Rows: layer 3 (entry 3), layer 4 slot 1 (entry 4), layer 4 slot 2
  // (entry 5); the ring layer has none.
  const int layer[] = {3, 4, 4}, entry[] = {3, 4, 5};
  for (int k = 0; k < 3; ++k) {
    const std::vector<double> v = axt::numbers(lines[static_cast<std::size_t>(forces + 6 + k)]);
    ASSERT_EQ(v.size(), 5u) << "row " << k + 1;
    EXPECT_EQ(v[0], layer[k]);
    EXPECT_TRUE(axt::close_rel(v[1], entry[k] * f2 / c, 5e-6)) << "row " << k + 1;
    EXPECT_TRUE(axt::close_rel(v[2] - v[3], entry[k] * c * fr, 5e-5)) << "row " << k + 1;
  }
  EXPECT_EQ(axt::numbers(lines[static_cast<std::size_t>(forces + 9)]).size(), 0u);
  double fric = 0, fin = 0, fout = 0;
  HELIX_CONTACT_FORCE(4, 2, fcont, x, fric, fin, fout);
  EXPECT_TRUE(axt::close_rel(fin - fout, 5 * c * fr, 1e-12));
  RUN_CONTROL.CONTACT_FORCE_MODEL = 1;
}

// Resulting components have no section of their own: forces only. Only
// contact and ring layers: the header and an empty forces table.
TEST(HelixElementResponse, TablesThatStayEmpty) {
  Section sec = build(1, {{20, 1}}, 1e-5);
  CROSS_SECTION_MODEL.COMP_TYPE(1) = 5;
  std::vector<std::string> lines = response(sec, 1e5);
  EXPECT_NE(axt::find_line(lines, "Helix component forces"), -1);
  EXPECT_EQ(axt::find_line(lines, "Helix axial stress"), -1);
  EXPECT_EQ(axt::numbers(lines.back()).size(), 5u);

  sec = build(4, {{20, 1}}, 1e-5);
  lines = response(sec, 1e5);
  const int forces = axt::find_line(lines, "Helix component forces");
  ASSERT_NE(forces, -1);
  EXPECT_EQ(static_cast<int>(lines.size()), forces + 6);
  EXPECT_EQ(lines.back(), "  ");

  // No veduvil layer: nothing, and the store is not read.
  axt::reset();
  axt::cylinder(12, 0.1, 0.01, 2e11, 0.3);
  const std::vector<double> x(7, 0.0);
  EXPECT_TRUE(axt::capture([&] { HELIX_ELEMENT_RESPONSE(x, x, x, axt::kListing); }).listing.empty());
}

}  // namespace
