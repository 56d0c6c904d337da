// assembly_helpers_test.cpp - element assembly through a dof table, the
// rebuilt matrix of a veduvil contact layer from the stored element
// matrices, the ring forces of the contact layers, the empty state of the
// two shared records, and a layer's unknowns gathered from a solution.
#include "crosssection/assembly_helpers.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "crosssection/axsy_solution.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/helix_contact_stiffness.h"
#include "crosssection/kernel_test_support.h"
#include "runtime/runtime.h"

namespace {

TEST(AssembleElement, AddsThroughDofTable) {
  const int ld = 10;
  std::vector<double> k(100);
  for (int i = 0; i < 100; ++i) k[static_cast<std::size_t>(i)] = 0.5 * i;
  const std::vector<double> before = k;
  const std::vector<double> ident = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  ASSEMBLE_ELEMENT(std::vector<int>{5, 9, 10}, 3, ld, ident, k);
  for (int i = 1; i <= ld; ++i)
    for (int j = 1; j <= ld; ++j) {
      const bool hit = i == j && (i == 5 || i == 9 || i == 10);
      EXPECT_EQ(kt::at(k, ld, i, j), kt::at(before, ld, i, j) + (hit ? 1.0 : 0.0)) << i << "," << j;
    }
  // A dof that stands twice receives the sum of both rows and columns.
  std::vector<double> k2(9, 0.0);
  ASSEMBLE_ELEMENT(std::vector<int>{2, 2}, 2, 3, std::vector<double>{1.0, 2.0, 3.0, 4.0}, k2);
  EXPECT_EQ(kt::at(k2, 3, 2, 2), 10.0);
  EXPECT_EQ(kt::max_abs(k2), 10.0);
  // A general matrix lands transposed nowhere: KE(i,j) goes to K(DOF(i), DOF(j)).
  std::vector<double> k3(16, 0.0);
  ASSEMBLE_ELEMENT(std::vector<int>{4, 1}, 2, 4, std::vector<double>{1.0, 2.0, 3.0, 4.0}, k3);
  EXPECT_EQ(kt::at(k3, 4, 4, 4), 1.0);
  EXPECT_EQ(kt::at(k3, 4, 1, 4), 2.0);
  EXPECT_EQ(kt::at(k3, 4, 4, 1), 3.0);
  EXPECT_EQ(kt::at(k3, 4, 1, 1), 4.0);
  // N < 1 does nothing.
  std::vector<double> k4(4, 1.0);
  ASSEMBLE_ELEMENT(std::vector<int>{}, 0, 2, std::vector<double>{}, k4);
  EXPECT_EQ(k4, std::vector<double>(4, 1.0));
}

// A small cross section in the stored form the extended solver leaves:
// layer 1 a thick cylinder, layer 2 a veduvil contact layer with two slots
// of 3 and 1 elements, layer 3 a contact layer of 2 elements, layer 4 a
// thin cylinder.
class ContactLayerFixture : public testing::Test {
 protected:
  std::vector<double> ka, kb, kc;  // element matrices of the three contact entries

  void SetUp() override {
    RESET_CROSS_SECTION_MODEL();
    AXSY_SOLUTION = AxsySolution();
    CrossSectionModel& cs = CROSS_SECTION_MODEL;
    cs.NLAYER = 4;
    cs.LAYER_TYPE(1) = 12;
    cs.LAYER_TYPE(2) = 4;
    cs.LAYER_TYPE(3) = 4;
    cs.LAYER_TYPE(4) = 11;
    cs.LAYER_NSLOT(2) = 2;
    cs.SLOT_NELEM(1, 2) = 3;
    cs.SLOT_NELEM(2, 2) = 1;
    cs.LAYER_NELEM(2) = 4;
    cs.LAYER_NSLOT(3) = 1;
    cs.SLOT_NELEM(1, 3) = 2;
    cs.LAYER_NELEM(3) = 2;
    cs.CONTACT_FIRST_ENTRY(2) = 1;
    cs.CONTACT_FIRST_ENTRY(3) = 3;
    cs.NCONTACT_LAYER = 2;
    cs.CONTACT_LAYER(1) = 2;
    cs.CONTACT_LAYER(2) = 3;
    cs.LAYER_GEOMETRY(LG_LAY_ANGLE, 2) = 0.3;
    cs.LAYER_GEOMETRY(LG_PITCH_RADIUS, 2) = 0.25;
    cs.LAYER_GEOMETRY(LG_LAY_ANGLE, 3) = -0.3;
    cs.LAYER_GEOMETRY(LG_PITCH_RADIUS, 3) = 0.3;

    // Numbering of the extended solver: radial 1-2 (thick), 3-4 (contact),
    // 5-6 (contact), 7 (thin); axial 8, twist 9; contact dofs 10, 11 (layer
    // 2) and 12 (layer 3).
    AxsySolution& as = AXSY_SOLUTION;
    as.SYSTEM_BUILT = true;
    as.NRAD = 7;
    as.IAXIAL = 8;
    as.ITORS = 9;
    as.NDOF = 12;
    as.NBC = 1;
    as.MRDOF.resize(5);
    as.MCDOF.resize(5);
    as.NLDOF.resize(4);
    const int mrdof[5] = {1, 3, 5, 7, 7};
    const int mcdof[5] = {0, 10, 12, 0, 12};
    const int nldof[4] = {4, 6, 5, 3};
    for (int i = 1; i <= 5; ++i) {
      as.MRDOF(i) = mrdof[i - 1];
      as.MCDOF(i) = mcdof[i - 1];
    }
    for (int i = 1; i <= 4; ++i) as.NLDOF(i) = nldof[i - 1];
    ka.assign(25, 0.0);
    kb.assign(25, 0.0);
    kc.assign(25, 0.0);
    const double d = 0.01;
    HELIX_CONTACT_ELEMENT_ISO(0.2, 0.21, 0.785 * d * d * 210e9, 0.049 * std::pow(d, 4) * 210e9, 0.3, 0.3, ka);
    HELIX_CONTACT_ELEMENT_ORTHO(0.2, 0.212, 0.012, 140e9, 9e9, 0.3, 0.4, 20.0, 0.3, kb);
    HELIX_CONTACT_ELEMENT_ISO(0.29, 0.31, 1e6, 5.0, 0.25, -0.3, kc);
    as.KCON.resize(25, 3);
    for (int v = 1; v <= 25; ++v) {
      as.KCON(v, 1) = ka[static_cast<std::size_t>(v - 1)];
      as.KCON(v, 2) = kb[static_cast<std::size_t>(v - 1)];
      as.KCON(v, 3) = kc[static_cast<std::size_t>(v - 1)];
    }
  }

  void TearDown() override {
    RESET_CROSS_SECTION_MODEL();
    AXSY_SOLUTION = AxsySolution();
  }
};

// Two slots of 3 and 1 elements: the first adds 3 times its element matrix,
// its own row and column on local dof 5 (its three elements share that
// unknown as they share the others); the second adds its matrix unscaled
// with its own row and column on local dof 6.
TEST_F(ContactLayerFixture, TwoSlotContactLayer) {
  std::vector<double> kl(36, 99.0);
  std::vector<int> dof(6, -1);
  CONTACT_LAYER_STIFFNESS(2, kl, dof);
  EXPECT_EQ(dof, (std::vector<int>{3, 4, 8, 9, 10, 11}));
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) {
      double want = 0;
      if (i <= 4 && j <= 4) want = 3.0 * kt::at(ka, 5, i, j) + kt::at(kb, 5, i, j);
      if (i <= 4 && j == 5) want = 3.0 * kt::at(ka, 5, i, 5);
      if (i == 5 && j <= 4) want = 3.0 * kt::at(ka, 5, 5, j);
      if (i == 5 && j == 5) want = 3.0 * kt::at(ka, 5, 5, 5);
      if (i <= 4 && j == 6) want = kt::at(kb, 5, i, 5);
      if (i == 6 && j <= 4) want = kt::at(kb, 5, 5, j);
      if (i == 6 && j == 6) want = kt::at(kb, 5, 5, 5);
      EXPECT_NEAR(kt::at(kl, 6, i, j), want, 1e-15 * std::fabs(want)) << i << "," << j;
    }
  // The stored element matrices are left as they were.
  EXPECT_EQ(AXSY_SOLUTION.KCON(1, 1), ka[0]);
}

// A slot's share of the circumference is its rods' widths over all the
// layer's: 3 rods of 10 mm and 1 of 12 mm take 30/42 and 12/42; shares
// add up to 1, and a layer of one slot has the whole.
TEST_F(ContactLayerFixture, SlotSharesOfTheCircumference) {
  CrossSectionModel& cs = CROSS_SECTION_MODEL;
  cs.SLOT_COMP(1, 2) = 1;
  cs.SLOT_COMP(2, 2) = 2;
  cs.SLOT_COMP(1, 3) = 2;
  cs.COMP_RECORD(HC_RADIAL_DIM, 1) = 0.010;
  cs.COMP_RECORD(HC_RADIAL_DIM, 2) = 0.012;
  EXPECT_NEAR(CONTACT_SLOT_SHARE(2, 1), 30.0 / 42.0, 1e-15);
  EXPECT_NEAR(CONTACT_SLOT_SHARE(2, 2), 12.0 / 42.0, 1e-15);
  EXPECT_EQ(CONTACT_SLOT_SHARE(3, 1), 1.0);
}

TEST_F(ContactLayerFixture, OtherLayerGivesZeroMatrix) {
  std::vector<double> kl(16, 5.0);
  std::vector<int> dof = {-1, -2, -3, -4};
  CONTACT_LAYER_STIFFNESS(1, kl, dof);
  EXPECT_EQ(kl, std::vector<double>(16, 0.0));
  EXPECT_EQ(dof, (std::vector<int>{-1, -2, -3, -4}));
}

// Ring force of contact layer k from the multiplier U(NBC + NL - 1 + k);
// a layer of 2 elements has none.
TEST_F(ContactLayerFixture, RingForces) {
  std::vector<double> u(12, 0.0);
  u[static_cast<std::size_t>(1 + 3 + 1 - 1)] = 800.0;  // NBC + NL - 1 + 1 = 5
  u[static_cast<std::size_t>(1 + 3 + 2 - 1)] = 900.0;  // row 6
  std::vector<double> ccforc(2, -1.0);
  CONTACT_LAYER_RING_FORCES(u, ccforc);
  const double want = 800.0 / (2 * 0.25 * 4) / std::cos(2 * kt::PI_SP / 8);
  EXPECT_NEAR(ccforc[0], want, 1e-13 * want);
  EXPECT_EQ(ccforc[1], 0.0);
  // No contact layers: nothing is written.
  CROSS_SECTION_MODEL.NCONTACT_LAYER = 0;
  ccforc.assign(2, -1.0);
  CONTACT_LAYER_RING_FORCES(u, ccforc);
  EXPECT_EQ(ccforc, std::vector<double>(2, -1.0));
}

TEST(SharedRecords, EmptyStateAndRoom) {
  RESET_CROSS_SECTION_MODEL();
  CrossSectionModel& cs = CROSS_SECTION_MODEL;
  EXPECT_EQ(cs.NLAYER, 0);
  EXPECT_EQ(cs.NCOMP, 0);
  EXPECT_EQ(cs.HELIX_CONTACT_PRESSURE_INIT, 0.0);
  EXPECT_EQ(cs.COMP_RECORD.rows(), 23u);
  EXPECT_EQ(cs.COMP_RECORD.cols(), 100u);
  EXPECT_EQ(cs.LAYER_GEOMETRY.rows(), 11u);
  EXPECT_EQ(cs.CYLINDER_DATA.cols(), 200u);
  EXPECT_EQ(cs.SLOT_NELEM.rows(), 50u);
  EXPECT_EQ(cs.HOTSPOT_X2.rows(), 50u);
  EXPECT_EQ(cs.COMPOSITE_PIPE_PLIES.cols(), 8u);
  EXPECT_EQ(cs.GENERAL_CYL_MATRIX.rows(), 20u);
  // A text not yet read is blank (empty).
  EXPECT_TRUE(rt::is_blank(cs.COMP_ID(100)));
  EXPECT_TRUE(rt::is_blank(cs.LAYER_ID(200)));
  // A filled model is emptied by the reset.
  cs.NLAYER = 3;
  cs.LAYER_TYPE(2) = 14;
  cs.CYLINDER_DATA(4, 2) = 1e9;
  cs.COMP_ID(1) = std::string("Wire") + std::string(196, ' ');
  RESET_CROSS_SECTION_MODEL();
  EXPECT_EQ(cs.NLAYER, 0);
  EXPECT_EQ(cs.LAYER_TYPE(2), 0);
  EXPECT_EQ(cs.CYLINDER_DATA(4, 2), 0.0);
  EXPECT_TRUE(rt::is_blank(cs.COMP_ID(1)));

  const AxsySolution empty;
  EXPECT_FALSE(empty.SYSTEM_BUILT);
  EXPECT_EQ(empty.NDOF, 0);
  EXPECT_EQ(empty.KSYS.rows(), 0u);
  EXPECT_EQ(empty.X.size(), 0u);
}

// A layer of four unknowns (inner and outer radial, axial strain, twist at
// dofs 2, 3, 5, 6): they are gathered in the order of its layer matrix, and
// an array of three for them stops the program instead of writing past it.
TEST(LayerUnknownsDeathTest, GatheredInOrderAndNeverPastTheirArray) {
  AxsySolution& s = AXSY_SOLUTION;
  s = AxsySolution();
  s.NLDOF.resize(1);
  s.NLDOF(1) = 4;
  s.LDOF.resize(4, 1);
  const int dofs[4] = {2, 3, 5, 6};
  for (int k = 1; k <= 4; ++k) s.LDOF(k, 1) = dofs[k - 1];
  const std::vector<double> x{10.0, 20.0, 30.0, 40.0, 50.0, 60.0};
  std::array<double, 4> u{};
  gather_layer_unknowns(x, 1, 4, u);
  EXPECT_EQ(u, (std::array<double, 4>{20.0, 30.0, 50.0, 60.0}));
  std::array<double, 3> three{};
  EXPECT_DEATH(gather_layer_unknowns(x, 1, 4, three), "layer unknowns index 4 outside 1\\.\\.3");
  s = AxsySolution();
}

}  // namespace
