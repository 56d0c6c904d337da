// Tests of READ_CROSS_SECTION called directly: the model it fills from a
// file holding every kind of data group (component records, derived layer
// geometry, counts and entry numbering, hot spots), and the reports and
// status of the errors and warnings of the reader and of its END checks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cross_section_test_support.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/cross_section_reader.h"
#include "crosssection/hotspot_setup.h"
#include "runtime/runtime.h"

namespace {

using xst::read_error_lines;
using xst::read_text;

constexpr double kPi = 3.1415927410125732;        // single-precision pi, widened
constexpr double kTwoPi = 6.2831854820251465;     // single-precision 2 pi, widened
constexpr double kDeg = 0.017453293005625408;     // degrees to radians of the input

// A layer for the files whose groups under test define none: a file
// without a layer is refused at END.
const std::string kPipeLayer = "THIN CYLINDER LAYER\nPipe\n0.1 0.01 2.1E11 0.3\n0 0\n";

class AllKinds : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    reading_ = new xst::Reading(read_text(xst::kAllKinds));
    model_ = new CrossSectionModel(CROSS_SECTION_MODEL);
  }
  static void TearDownTestSuite() {
    delete reading_;
    delete model_;
  }
  static const CrossSectionModel& m() { return *model_; }
  static xst::Reading* reading_;
  static CrossSectionModel* model_;
};
xst::Reading* AllKinds::reading_ = nullptr;
CrossSectionModel* AllKinds::model_ = nullptr;

// No error; three warnings: the beam layer of 30 flat wires 12 mm wide
// and 10 tubes 15.7 mm across at -40 degrees on the inner radius 0.1:
// 30 * 0.012 / (2 pi 0.1025 cos 40) + 10 * 0.0157 / (2 pi 0.10785 cos 40)
// = 103.2 per cent of the circumference; the ring stiffnesses of the
// layers 0 and 201 (lines 63 and 65), which the section of 12 layers lacks.
// The ring stiffness of layer 5 (a beam layer) and the contact pressures of
// layer 9 (a ply) are taken.
TEST_F(AllKinds, ReadsWithTheWarningsOfItsFullBeamLayerAndItsRingStiffnesses) {
  EXPECT_EQ(reading_->istat, 3);
  EXPECT_EQ(reading_->iunit, 90);
  EXPECT_EQ(reading_->listing.find("Error"), std::string::npos);
  const std::string listing = xst::mask_file(reading_->listing);
  const std::string header = "\n     ** Warning in routine READ_CROSS_SECTION **\n";
  const std::string unused = "     Ring stiffness given for a layer that takes none: it is not used\n";
  const std::string expected[] = {
      header + unused + "     File name.....: <file>\n     Line number...:    63\n"
               "     Layer number given............: 0\n     Layers are numbered from 1\n\n",
      header + unused + "     File name.....: <file>\n     Line number...:    65\n"
               "     Layer number given............: 201\n     The cross section has only 12 layers\n\n",
      header + "     Helix elements need more than the circumference of their layer\n"
               "     Layer number.................:     5\n"
               "     Circumference covered (%)....:      103.2\n\n"};
  std::size_t at = 0;
  for (const std::string& w : expected) {
    at = listing.find(w, at);
    EXPECT_NE(at, std::string::npos) << w;
  }
  std::size_t warnings = 0;
  for (std::size_t p = listing.find("Warning"); p != std::string::npos; p = listing.find("Warning", p + 1)) ++warnings;
  EXPECT_EQ(warnings, 3u);
}

TEST_F(AllKinds, CountsAndEntryNumbering) {
  EXPECT_EQ(m().NCOMP, 7);
  EXPECT_EQ(m().NLAYER, 12);
  EXPECT_EQ(m().NHELIX_LAYER, 5);
  EXPECT_EQ(m().NHELIX_ENTRY, 4);    // slots of the layers of codes 1, 2, 3
  EXPECT_EQ(m().NCONTACT_LAYER, 1);
  EXPECT_EQ(m().NCONTACT_ENTRY, 2);
  EXPECT_EQ(m().NRING_LAYER, 2);     // the ring stiffness layer and the flagged beam layer
  EXPECT_EQ(m().NCOMPOSITE_PIPE, 1);
  EXPECT_EQ(m().NCYL_CONTACT_PRESSURE, 1);
  // Capacity items: the slots of Round wire (stress), Flat wire (curve),
  // Shaped wire and Cable bundle (stress), and the liner.
  EXPECT_EQ(m().NCAP_ITEM, 5);
  EXPECT_EQ(m().NCAP_STRESS, 3);
  // The running entry numbering counts the ring stiffness layer's slot.
  EXPECT_EQ(m().LAYER_FIRST_ENTRY(4), 1);
  EXPECT_EQ(m().LAYER_FIRST_ENTRY(5), 2);
  EXPECT_EQ(m().LAYER_FIRST_ENTRY(6), 4);
  EXPECT_EQ(m().LAYER_FIRST_ENTRY(11), 5);
  EXPECT_EQ(m().CONTACT_FIRST_ENTRY(3), 1);
  EXPECT_EQ(m().LAYER_CONTACT_NO(3), 1);
  EXPECT_EQ(m().LAYER_CONTACT_NO(4), 0);
  EXPECT_EQ(m().CONTACT_LAYER(1), 3);
}

TEST_F(AllKinds, LayerTypeCodes) {
  // Eleven layer groups, one of them a composite pipe of two plies (9, 10).
  const int expected[] = {13, 21, 4, 5, 2, 3, 14, 11, 14, 14, 1, 12};
  for (int L = 1; L <= 12; ++L) EXPECT_EQ(m().LAYER_TYPE(L), expected[L - 1]) << "layer " << L;
}

TEST_F(AllKinds, ComponentRecords) {
  auto rec = [&](int v, int i) { return m().COMP_RECORD(v, i); };
  EXPECT_EQ(m().COMP_TYPE(1), 1);
  EXPECT_EQ(m().COMP_TYPE(6), 6);
  EXPECT_EQ(m().COMP_TYPE(7), 7);
  EXPECT_EQ(rt::trim(m().COMP_ID(3)), "Flat wire");
  // Circular d = 0.008.
  const double d = 0.008;
  EXPECT_DOUBLE_EQ(rec(3, 1), kPi / 4 * d * d);
  EXPECT_DOUBLE_EQ(rec(4, 1), kPi / 64 * d * d * d * d);
  EXPECT_DOUBLE_EQ(rec(6, 1), 2 * kPi / 64 * d * d * d * d);
  EXPECT_DOUBLE_EQ(rec(18, 1), kPi * d);
  EXPECT_DOUBLE_EQ(rec(14, 1), kPi / 4 * d * d * 2.1e11);
  EXPECT_DOUBLE_EQ(rec(17, 1), 2 * kPi / 64 * d * d * d * d * 8.0e10);
  EXPECT_EQ(rec(13, 1), 6.0e8);
  // Pipe Di = 0.0127, t = 0.0015: the outer diameter is stored.
  const double dout = 0.0157, di = 0.0127;
  EXPECT_DOUBLE_EQ(rec(1, 2), dout);
  EXPECT_DOUBLE_EQ(rec(9, 2), dout);
  EXPECT_EQ(rec(10, 2), 0.0015);
  EXPECT_DOUBLE_EQ(rec(3, 2), kPi / 4 * (dout * dout - di * di));
  EXPECT_EQ(rec(11, 2), 2.0e7);
  EXPECT_EQ(rec(12, 2), 1.0e6);
  EXPECT_EQ(rec(13, 2), -1.0);  // no capacity given
  // Rectangular w = 0.012, t = 0.005 with a capacity curve.
  EXPECT_EQ(rec(1, 3), 0.005);
  EXPECT_EQ(rec(2, 3), 0.012);
  EXPECT_DOUBLE_EQ(rec(4, 3), 0.012 * 0.005 * 0.005 * 0.005 / 12);
  EXPECT_DOUBLE_EQ(rec(5, 3), 0.005 * 0.012 * 0.012 * 0.012 / 12);
  EXPECT_DOUBLE_EQ(rec(6, 3), (1 - 0.6000000238418579 * 0.005 / 0.012) * 0.012 * 0.005 * 0.005 * 0.005 / 3);
  EXPECT_DOUBLE_EQ(rec(18, 3), 2 * (0.012 + 0.005));
  EXPECT_EQ(rec(13, 3), 1.0);
  EXPECT_EQ(m().COMP_CAPCURVE(3), 1);
  EXPECT_EQ(rt::trim(m().COMP_CAPCURVE_FILE(3)), "flat_wire_capacity.dat");
  // General w = 0.010, t = 0.006: section properties and moduli as given,
  // the outline of the rectangle.
  EXPECT_EQ(rec(1, 4), 0.006);
  EXPECT_EQ(rec(2, 4), 0.010);
  EXPECT_EQ(rec(9, 4), 0.006);
  EXPECT_EQ(rec(10, 4), 0.010);
  EXPECT_DOUBLE_EQ(rec(18, 4), 2 * (0.010 + 0.006));
  EXPECT_EQ(rec(8, 4), 7.96e10);
  EXPECT_EQ(rec(3, 4), 5.5e-5);
  EXPECT_EQ(rec(6, 4), 4.0e-10);
  EXPECT_DOUBLE_EQ(rec(15, 4), 1.6e-10 * 2.07e11);
  // Resulting: E = G = 1, so the stiffnesses are the given ones.
  EXPECT_EQ(rec(7, 5), 1.0);
  EXPECT_EQ(rec(8, 5), 1.0);
  EXPECT_EQ(rec(14, 5), 3.0e7);
  EXPECT_EQ(rec(15, 5), 250.0);
  EXPECT_EQ(rec(16, 5), 260.0);
  EXPECT_EQ(rec(17, 5), 180.0);
  // Isotropic contact d = 0.010: a solid round section, G = E / (1 + nu) / 2.
  EXPECT_EQ(rec(9, 6), 0.010);
  EXPECT_EQ(rec(10, 6), 0.0);
  EXPECT_DOUBLE_EQ(rec(6, 6), 2 * kPi / 64 * 0.010 * 0.010 * 0.010 * 0.010);
  EXPECT_DOUBLE_EQ(rec(8, 6), 2.1e11 / 1.3 / 2);
  EXPECT_EQ(rec(19, 6), 0.3);
  // Orthotropic contact d = 0.012: E = E1, no shear modulus, the given GJ.
  EXPECT_DOUBLE_EQ(rec(3, 7), kPi / 4 * 0.012 * 0.012);
  EXPECT_EQ(rec(7, 7), 1.2e11);
  EXPECT_EQ(rec(8, 7), 0.0);
  EXPECT_EQ(rec(6, 7), 0.0);
  EXPECT_EQ(rec(17, 7), 150.0);
  EXPECT_EQ(rec(21, 7), 9.0e9);
  EXPECT_EQ(rec(22, 7), 0.28);
  EXPECT_EQ(rec(23, 7), 0.40);
}

TEST_F(AllKinds, ContactLayerPitchRadiusFromTheContactOfItsElements) {
  const int L = 3;
  const double rhel = (20 * 0.010 + 10 * 0.012) / 30 * 0.5;
  const double rlock = 0.08449137081593464;  // offline root
  const double alpha = 0.9250761208610158;
  auto g = [&](int v) { return m().LAYER_GEOMETRY(v, L); };
  EXPECT_NEAR(g(6), rlock, 1e-12);
  EXPECT_EQ(g(8), g(6));
  EXPECT_NEAR(g(1), alpha, 1e-11);
  EXPECT_EQ(g(4), 0.4);
  // The pitch radius is that of a helix of pitch 0.4 at the angle found.
  EXPECT_NEAR(g(6), 0.4 * std::tan(g(1)) / (2 * M_PI), 1e-12);
  EXPECT_NEAR(g(7), 2 * rhel, 1e-15);
  EXPECT_NEAR(g(2), (20 * (g(6) - 0.005) + 10 * (g(6) - 0.006)) / 30, 1e-15);
  EXPECT_NEAR(g(5), (20 * (g(6) + 0.005) + 10 * (g(6) + 0.006)) / 30, 1e-15);
  EXPECT_NEAR(g(3), 20 * 0.010 + 10 * 0.012, 1e-15);
  EXPECT_EQ(m().LAYER_NELEM(L), 30);
  EXPECT_NEAR(m().SLOT_INNER_RADIUS(2, L), g(6) - 0.006, 1e-15);
  EXPECT_EQ(m().SLOT_PITCH_RADIUS(1, L), g(6));
  EXPECT_EQ(m().SLOT_LAY_ANGLE(2, L), g(1));
  EXPECT_EQ(m().SLOT_CP_WIDTH(2, L), 0.012);
  EXPECT_EQ(m().LAYER_FRICTION_CIRC(L), 0.05);
}

// A ring stiffness layer with its pitch radius given keeps it, and uses no
// locking radius: none is looked for (its elements would touch at 0.03104,
// an offline root), value 8 stays 0.
TEST_F(AllKinds, RingLayerKeepsItsGivenPitchRadiusAndHasNoLockingRadius) {
  const int L = 4;
  auto g = [&](int v) { return m().LAYER_GEOMETRY(v, L); };
  EXPECT_EQ(g(6), 0.095);
  EXPECT_EQ(g(8), 0.0);
  EXPECT_NEAR(g(1), std::atan(kTwoPi * 0.095 / 1.2), 1e-15);
  EXPECT_EQ(g(10), 1.0e6);
  EXPECT_EQ(m().LAYER_RING_FLAG(L), 1);
  EXPECT_EQ(g(7), 0.008);
}

TEST_F(AllKinds, BeamLayerOfTwoSlots) {
  const int L = 5;
  auto g = [&](int v) { return m().LAYER_GEOMETRY(v, L); };
  const double alpha = -40.0 * kDeg;
  EXPECT_EQ(g(1), alpha);
  EXPECT_EQ(g(2), 0.1);
  EXPECT_NEAR(g(3), 30 * 0.012 + 10 * 0.0157, 1e-15);
  const double rp = (30 * 0.1025 + 10 * 0.10785) / 40;
  EXPECT_NEAR(g(6), rp, 1e-15);
  EXPECT_NEAR(g(5), (30 * 0.105 + 10 * 0.1157) / 40, 1e-15);
  // P = 2 pi R / tan(alpha), signed like the lay angle.
  EXPECT_NEAR(g(4), -2 * M_PI * rp / std::tan(40.0 * M_PI / 180), 1e-6);
  EXPECT_NEAR(m().SLOT_PITCH_RADIUS(1, L), 0.1025, 1e-15);
  EXPECT_NEAR(m().SLOT_PITCH_RADIUS(2, L), 0.10785, 1e-15);
  EXPECT_EQ(m().SLOT_INNER_RADIUS(2, L), 0.1);
  EXPECT_NEAR(m().SLOT_CP_WIDTH(2, L), 0.0157, 1e-15);
  EXPECT_EQ(m().SLOT_LAY_ANGLE(1, L), alpha);
  EXPECT_EQ(m().LAYER_NELEM(L), 40);
  EXPECT_EQ(m().SLOT_COMP(1, L), 3);
  EXPECT_EQ(m().SLOT_COMP(2, L), 2);
  EXPECT_EQ(m().CYLINDER_DATA(1, L), 0.1);
  EXPECT_EQ(m().CYLINDER_DATA(2, L), g(5));
  // VEDUVIL RING STIFFNESS named this layer; layers 0 and 201 are ignored.
  EXPECT_EQ(m().LAYER_RING_FLAG(L), 1);
  EXPECT_EQ(g(10), 2.0e5);
  EXPECT_EQ(m().LAYER_FRICTION_CIRC(L), 0.12);
  EXPECT_EQ(m().LAYER_FRICTION(2, L), 0.2);
}

TEST_F(AllKinds, PitchLayerWithTheStructuralWidth) {
  const int L = 6;
  auto g = [&](int v) { return m().LAYER_GEOMETRY(v, L); };
  EXPECT_EQ(g(4), 0.05);
  EXPECT_EQ(g(6), 0.125);
  // alpha = atan(2 pi R / P).
  EXPECT_NEAR(g(1), std::atan(2 * M_PI * 0.125 / 0.05), 1e-7);
  EXPECT_EQ(m().SLOT_LAY_ANGLE(1, L), g(1));
  EXPECT_NEAR(m().SLOT_INNER_RADIUS(1, L), 0.122, 1e-15);
  EXPECT_EQ(m().SLOT_CP_WIDTH(1, L), 0.010);  // the width of the component
  EXPECT_NEAR(g(3), 0.020, 1e-15);
  EXPECT_NEAR(g(2), 0.122, 1e-15);
  EXPECT_NEAR(g(5), 0.128, 1e-15);
  EXPECT_EQ(m().LAYER_NELEM(L), 2);
}

TEST_F(AllKinds, TendonLayerAndCylinderLayers) {
  // Tendon layer 11 at +20 degrees, one slot of the 0.020 thick bundle.
  auto g = [&](int v) { return m().LAYER_GEOMETRY(v, 11); };
  EXPECT_NEAR(g(6), 0.145, 1e-15);
  EXPECT_NEAR(g(5), 0.155, 1e-15);
  EXPECT_NEAR(g(4), 2 * M_PI * 0.145 / std::tan(20.0 * M_PI / 180), 1e-6);
  EXPECT_GT(g(4), 0.0);
  // Thin cylinder beam: nu = 0.5 is kept below 0.5.
  EXPECT_EQ(m().CYLINDER_DATA(CY_POISSON, 1), 0.49999);
  EXPECT_EQ(m().CYLINDER_DATA(CY_STRESS_CAPACITY, 1), 2.0e7);
  EXPECT_NEAR(m().CYLINDER_DATA(CY_OUTER_RADIUS, 1), 0.044, 1e-15);
  EXPECT_EQ(m().LAYER_PRESSURE(1, 1), 5.0e6);
  EXPECT_EQ(m().CYLINDER_DATA(CY_STRESS_CAPACITY, 12), -1.0);  // not given
  EXPECT_EQ(rt::trim(m().LAYER_ID(12)), "Outer sheath");
  // General cylinder: the upper triangle given row by row, made symmetric.
  const double k[9] = {1.0e8, 2.0e6, 3.0e5, 2.0e6, 4.0e8, 5.0e4, 3.0e5, 5.0e4, 6.0e7};
  for (int v = 1; v <= 9; ++v) EXPECT_EQ(m().GENERAL_CYL_MATRIX(v, 2), k[v - 1]) << v;
  // Orthotropic layer: direction in radians, the constants in order.
  EXPECT_EQ(m().CYLINDER_DATA(CY_DIRECTION, 7), 10.0 * kDeg);
  EXPECT_EQ(m().CYLINDER_DATA(CY_G23, 7), 2.0e9);
  EXPECT_EQ(m().CYLINDER_DATA(11, 7), -1.0);
  // Initial contact pressure of layer 9 (the first ply).
  EXPECT_EQ(m().CYL_CONTACT_PRESSURE_FLAG(9), 1);
  EXPECT_EQ(m().CYL_CONTACT_PRESSURE(2, 9), 2.0e5);
  EXPECT_EQ(m().CYL_CONTACT_PRESSURE_FLAG(8), 0);
  EXPECT_EQ(m().HELIX_CONTACT_PRESSURE_INIT, 1.5e5);
  EXPECT_EQ(m().ENDCAP_FORCE_ADD, -2.0e4);
}

TEST_F(AllKinds, CompositePipePlies) {
  EXPECT_EQ(m().COMPOSITE_PIPE_PLIES(1, 1), 9);
  EXPECT_EQ(m().COMPOSITE_PIPE_PLIES(2, 1), 10);
  EXPECT_EQ(rt::trim(m().LAYER_ID(9)), "Cpipe1_ply1");
  EXPECT_EQ(rt::trim(m().LAYER_ID(10)), "Cpipe1_ply2");
  EXPECT_EQ(m().CYLINDER_DATA(CY_DIRECTION, 9), 55.0 * kDeg);
  EXPECT_EQ(m().CYLINDER_DATA(CY_DIRECTION, 10), -55.0 * kDeg);
  EXPECT_EQ(m().CYLINDER_DATA(CY_INNER_RADIUS, 9), 0.133);
  EXPECT_EQ(m().CYLINDER_DATA(CY_INNER_RADIUS, 10), 0.133 + 0.001);
  EXPECT_EQ(m().LAYER_COMPOSITE_PIPE(10), 1);
  EXPECT_EQ(m().LAYER_COMPOSITE_PIPE(8), 0);
  EXPECT_EQ(m().LAYER_PRESSURE(1, 9), 0.0);
  EXPECT_EQ(m().LAYER_PRESSURE(2, 10), 1.0e6);
}

TEST_F(AllKinds, HotSpots) {
  // 8 circular hot spots; GENERAL elements circular by the hot-spot group.
  struct Case {
    int comp, n;
    double x2_1, x3_1;  // hot spot 1
  };
  const Case cases[] = {
      {1, 8, 0.004, 0.0},    // circular
      {2, 8, 0.00785, 0.0},  // pipe: outer diameter
      {3, 4, 0.006, 0.0025}, // rectangular: (w/2, t/2)
      {4, 8, 0.003, 0.0},    // general, circular on its thickness
      {5, 8, 0.010, 0.0},    // resulting after a circular one
      {6, 8, 0.005, 0.0},
      {7, 8, 0.006, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comp);
    EXPECT_EQ(m().COMP_NHOTSPOT(c.comp), c.n);
    EXPECT_NEAR(m().HOTSPOT_X2(1, c.comp), c.x2_1, 1e-15);
    EXPECT_NEAR(m().HOTSPOT_X3(1, c.comp), c.x3_1, 1e-15);
  }
  // Hot spot 3 of 8 at 90 degrees, hot spot 6 at 225 degrees.
  EXPECT_NEAR(m().HOTSPOT_X2(3, 1), 0.0, 1e-9);
  EXPECT_NEAR(m().HOTSPOT_X3(3, 1), 0.004, 1e-12);
  EXPECT_NEAR(m().HOTSPOT_X2(6, 1), -0.004 * std::sqrt(0.5), 1e-9);
  EXPECT_NEAR(m().HOTSPOT_X3(6, 1), -0.004 * std::sqrt(0.5), 1e-9);
  // Rectangle corners in order.
  const double corners[4][2] = {{0.006, 0.0025}, {-0.006, 0.0025}, {0.006, -0.0025}, {-0.006, -0.0025}};
  for (int j = 1; j <= 4; ++j) {
    EXPECT_EQ(m().HOTSPOT_X2(j, 3), corners[j - 1][0]);
    EXPECT_EQ(m().HOTSPOT_X3(j, 3), corners[j - 1][1]);
  }
}

// A small file of components only, for the hot-spot rules and a few
// component edge cases.
TEST(HotSpotRules, KindOfResultingElementsAndCountLimits) {
  struct Case {
    std::string groups;  // added before the components
    int ncirc;           // expected circular hot spots
    int general, resulting;  // hot spots of the general and the resulting component
  };
  const std::string comps =
      "HELIX COMPONENT\nBundle\nRESULTING 0.02 0.01 3.0E7 250 250 180\n"
      "HELIX COMPONENT\nShaped\nGENERAL 0.01 0.006 5.5E-5 1.6E-10 4.4E-10 4.0E-10 2.07E11 7.96E10\n"
      "HELIX COMPONENT\nBundle 2\nRESULTING 0.02 0.01 3.0E7 250 250 180\n"
      "HELIX COMPONENT\nWire\nCIRCULAR 0.008 2.1E11 8.0E10\n";
  const Case cases[] = {
      {"", 16, 4, 4},
      {"CIRCULAR ELEMENT HOTSPOTS\n0\n", 1, 4, 4},
      {"CIRCULAR ELEMENT HOTSPOTS\n80\n", 50, 4, 4},
      {"GENERAL HELIX ELEMENT CIRCULAR HOTSPOTS\n", 16, 16, 16},
      {"GENERAL HELIX ELEMENT CIRCULAR HOTSPOTS\nGENERAL HELIX ELEMENT RECTANGULAR HOTSPOTS\n", 16, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.groups);
    const xst::Reading r = read_text(c.groups + comps + kPipeLayer + "END\n");
    ASSERT_EQ(r.istat, 0) << r.listing;
    const CrossSectionModel& m = CROSS_SECTION_MODEL;
    EXPECT_EQ(m.COMP_NHOTSPOT(1), 4);  // a resulting element first: rectangular
    EXPECT_EQ(m.HOTSPOT_X2(1, 1), 0.01);
    EXPECT_EQ(m.HOTSPOT_X3(1, 1), 0.005);
    EXPECT_EQ(m.COMP_NHOTSPOT(2), c.general);
    EXPECT_EQ(m.COMP_NHOTSPOT(3), c.resulting);
    EXPECT_EQ(m.COMP_NHOTSPOT(4), c.ncirc);
  }
}

TEST(ComponentEdgeCases, RectangleTorsionPipeDiameterAndCapacityWord) {
  const xst::Reading r = read_text(
      "HELIX COMPONENT\nBar\nRECTANGULAR 2 10 1 1\n"
      "HELIX COMPONENT\nTube\nPIPE 0.1 0.01 2.0E11 8.0E10 0 0 Capacity-Curve\ntube.dat\n"
      "HELIX COMPONENT\nRod\nCIRCULAR 0.01 2.0E11 8.0E10 7.5E8 words after the capacity\n" +
      kPipeLayer + "END\n");
  ASSERT_EQ(r.istat, 0) << r.listing;
  const CrossSectionModel& m = CROSS_SECTION_MODEL;
  // w = 2 < t = 10: the smaller dimension is cubed.
  EXPECT_DOUBLE_EQ(m.COMP_RECORD(6, 1), (1 - 0.6000000238418579 * 2.0 / 10.0) * 10.0 * 8.0 / 3.0);
  EXPECT_DOUBLE_EQ(m.COMP_RECORD(4, 1), 2.0 * 1000.0 / 12.0);
  EXPECT_DOUBLE_EQ(m.COMP_RECORD(5, 1), 10.0 * 8.0 / 12.0);
  EXPECT_DOUBLE_EQ(m.COMP_RECORD(1, 2), 0.12);
  EXPECT_EQ(m.COMP_RECORD(13, 2), 1.0);
  EXPECT_EQ(rt::trim(m.COMP_CAPCURVE_FILE(2)), "tube.dat");
  EXPECT_EQ(m.COMP_RECORD(13, 3), 7.5e8);
  EXPECT_EQ(m.COMP_CAPCURVE(3), 0);
}

// The hot-spot set-up called directly: what each print level writes, the
// table layouts (checked against gfortran's output of the same edit lists)
// and the coordinates kept beyond the hot spots set.
TEST(HotSpotSetup, PrintLevelsAndTableLayout) {
  RESET_CROSS_SECTION_MODEL();
  CrossSectionModel& m = CROSS_SECTION_MODEL;
  auto component = [&](int i, int type, const char* id, double d1, double d2, double capacity, int curve) {
    m.COMP_TYPE(i) = type;
    m.COMP_ID(i) = rt::fit(id, 200);
    m.COMP_RECORD(HC_RADIAL_DIM, i) = d1;
    m.COMP_RECORD(HC_TANGENTIAL_DIM, i) = d2;
    m.COMP_RECORD(HC_STRESS_CAPACITY, i) = capacity;
    m.COMP_CAPCURVE(i) = curve;
  };
  m.NCOMP = 3;
  component(1, 3, "Flat", 0.004, 0.010, -1.0, 0);   // no stress capacity
  component(2, 1, "Round", 0.008, 0.008, 5.0e8, 0); // stress capacity
  component(3, 3, "Curved", 0.004, 0.010, 1.0, 1);  // capacity curve
  m.NCAP_STRESS = 0;
  m.HOTSPOT_X2(5, 1) = 99.0;

  const std::string header =
      "\n\n     Hot-spots for helix stress calculation\n     --------------------------------------\n\n"
      "     Used for stress tabulation and capacity curve calculation\n"
      "     Rectangular geometry used for elements specified as GENERAL\n\n\n";
  auto rectangle = [](const char* id) {
    return "\n     Identifier :  " + std::string(id) +
           "\n     Geometry   :  rectangular\n\n"
           "     Hotspot     Hotspot     Hotspot   \n     number      X2-coord    X3-coord  \n  \n"
           "       1         0.5000E-02  0.2000E-02\n       2         -.5000E-02  0.2000E-02\n"
           "       3         0.5000E-02  -.2000E-02\n       4         -.5000E-02  -.2000E-02\n";
  };
  const std::string round =
      "\n     Identifier :  Round\n     Geometry   :  circular\n\n"
      "     Hotspot     Hotspot     Hotspot     Hotspot   \n     number       (deg)      X2-coord    X3-coord  \n  \n"
      "       1         0.0000E+00  0.4000E-02  0.0000E+00\n       2         0.1200E+03  -.2000E-02  0.3464E-02\n"
      "       3         0.2400E+03  -.2000E-02  -.3464E-02\n";

  // Print level 2: the header and every component, whatever the counts.
  EXPECT_EQ(xst::unit_text([](int u) { HOTSPOT_SETUP(3, GeneralHotspots::RECTANGULAR, HotspotPrint::EVERY_TABLE, u); }),
            header + rectangle("Flat") + round + rectangle("Curved"));
  // Levels 1 (no helix slot with a stress capacity: no header) and 0: the
  // table of the component with a stress capacity and no curve only.
  const int rectangular = GeneralHotspots::RECTANGULAR;
  EXPECT_EQ(xst::unit_text([](int u) { HOTSPOT_SETUP(3, rectangular, HotspotPrint::CAPACITY_HEADER, u); }), round);
  EXPECT_EQ(xst::unit_text([](int u) { HOTSPOT_SETUP(3, rectangular, HotspotPrint::CAPACITY_TABLES, u); }), round);
  EXPECT_EQ(m.COMP_NHOTSPOT(1), 4);
  EXPECT_EQ(m.COMP_NHOTSPOT(2), 3);
  EXPECT_EQ(m.HOTSPOT_X2(5, 1), 99.0);  // beyond the four corners: kept
}

// Group order and naming: a ring stiffness may name a layer before it is
// read, one numbering runs over both component groups, a tendon layer may
// name one component twice, each composite pipe numbers its plies anew, and
// a contact layer whose given pitch radius lies below the locking radius
// keeps the given radius for both.
TEST(GroupRules, OrderNamingAndAGivenPitchRadiusBelowTheLockingRadius) {
  const std::string ply = "SINGLE PLY\n0.001 55 1.35E11 1.0E10 1.0E10 3.5E9 0.3 0.3 0.45\n0 0\n";
  const xst::Reading r = read_text(
      "HELIX RING STIFFNESS\n3 4.0E5 0.3\n"
      "HELIX COMPONENT\nWire\nCIRCULAR 0.01 2.1E11 8.0E10\n"
      "HELIX CONTACT COMPONENT\nRod\nISOTROPIC 0.01 2.1E11 0.3\n"
      "HELIX COMPONENT\nBar\nRECTANGULAR 0.01 0.004 2.1E11 8.0E10\n"
      "HELIX CONTACT LAYER\n0.05 0.4\n1\n40 Rod\n0.1 0.1 0.1\n"
      "COMPOSITE PIPE\n0.1 1\n" + ply +
      "HELIX TENDON LAYER\n0.2 30\n2\n10 Wire\n12 Wire\n0.1 0.1\n"
      "COMPOSITE PIPE\n0.3 1\n" + ply + "END\n");
  ASSERT_EQ(r.istat, 0) << r.listing;
  const CrossSectionModel& m = CROSS_SECTION_MODEL;
  EXPECT_EQ(m.COMP_TYPE(1), 1);
  EXPECT_EQ(m.COMP_TYPE(2), 6);
  EXPECT_EQ(m.COMP_TYPE(3), 3);
  // Layer 1: 40 rods of 0.01 at pitch 0.4 lock at a pitch radius near 0.994
  // (offline root), far above the given 0.05.
  EXPECT_EQ(m.LAYER_GEOMETRY(LG_PITCH_RADIUS, 1), 0.05);
  EXPECT_EQ(m.LAYER_GEOMETRY(LG_LOCKING_RADIUS, 1), 0.05);
  EXPECT_NEAR(m.LAYER_GEOMETRY(LG_LAY_ANGLE, 1), 0.6657737635458051, 1e-15);  // atan(2 pi 0.05 / 0.4)
  // Layer 3, the tendon layer, got the ring stiffness named before it.
  EXPECT_EQ(m.LAYER_TYPE(3), 1);
  EXPECT_EQ(m.LAYER_RING_FLAG(3), 1);
  EXPECT_EQ(m.LAYER_GEOMETRY(LG_RING_STIFFNESS, 3), 4.0e5);
  EXPECT_EQ(m.LAYER_FRICTION_CIRC(3), 0.3);
  EXPECT_EQ(m.NRING_LAYER, 1);
  EXPECT_EQ(m.SLOT_COMP(1, 3), 1);
  EXPECT_EQ(m.SLOT_COMP(2, 3), 1);
  EXPECT_EQ(m.LAYER_NELEM(3), 22);
  // The plies of the second pipe.
  EXPECT_EQ(rt::trim(m.LAYER_ID(2)), "Cpipe1_ply1");
  EXPECT_EQ(rt::trim(m.LAYER_ID(4)), "Cpipe2_ply1");
  EXPECT_EQ(m.COMPOSITE_PIPE_PLIES(1, 2), 4);
  EXPECT_EQ(m.COMPOSITE_PIPE_PLIES(2, 2), 4);
  EXPECT_EQ(m.LAYER_COMPOSITE_PIPE(4), 2);
}

// ---------------------------------------------------------------------------
// Reports and status
// ---------------------------------------------------------------------------

const std::string kListingHead =
    "\n\n     --------------------------------------------------\n"
    "     ----   C R O S S   S E C T I O N   D A T A    ----\n"
    "     --------------------------------------------------\n\n\n"
    "     Initial helix contact pressure............: 0.000000E+00\n"
    "     Additional endcap force...................: 0.000000E+00\n";

// The warning of an unrecognised identifier on line LINE of the file.
std::string warning(const std::string& identifier, int line) {
  return "\n     ** Warning in routine READ_CROSS_SECTION **\n     Unkown data group Identifier: \n"
         "     Specified identifier: " +
         rt::fit(identifier, 200) + "\n     File name.....: <file>\n     Line number...: " + rt::format("(I5)", line) +
         "\n\n";
}

const std::string kHeader = "\n     ** Error in routine READ_CROSS_SECTION **\n";

// AT: the lines that name the file, the lines of the values and the value
// not accepted.
std::string layer_error(const std::string& lines, int layer, const std::string& at = {}) {
  return kHeader + "\n" + lines + "     Layer number :" + rt::format("(I3)", layer) + "\n" + at + "\n";
}

// The lines that name the file and the lines LINES of the values.
std::string at_lines(std::initializer_list<int> lines) {
  std::string text = "     File name.....: <file>\n";
  for (int l : lines) text += "     Line number...: " + rt::format("(I5)", l) + "\n";
  return text;
}

// Why a layer has no locking radius: the lines after its layer number, up
// to the shortest pitch.
const std::string kTooShort =
    "     The helix pitch is too short: the elements overlap at every pitch radius\n"
    "     Shortest helix pitch at which they touch..: ";

const std::string kRod = "HELIX CONTACT COMPONENT\nRod\nISOTROPIC 0.01 2.1E11 0.3\n";
const std::string kWire = "HELIX COMPONENT\nWire\nCIRCULAR 0.01 2.1E11 8.0E10\n";

struct ReportCase {
  const char* what;
  std::string text;
  int isep;
  std::string listing;  // with the file name masked
  int istat;
};

void check(const ReportCase& c) {
  SCOPED_TRACE(c.what);
  const xst::Reading r = read_text(c.text, c.isep);
  EXPECT_EQ(r.istat, c.istat);
  EXPECT_EQ(xst::mask_file(r.listing), c.listing);
}

// Lines of a separate file that are no identifier are warned about, and
// the status counts them: a misspelt identifier drops its whole group.
// Each file ends with a layer; the listing is compared up to its first
// layer.
TEST(ReaderReports, WarningsAndSkippedLines) {
  const ReportCase cases[] = {
      {"unknown group in a separate file", "VEDUVIL TENDON\n", 1, warning("VEDUVIL TENDON", 1) + kListingHead, 1},
      {"the same line in the main input", "VEDUVIL TENDON\n", 0, kListingHead, 0},
      {"blank line between groups", "** a comment\n\n", 1, warning("", 2) + kListingHead, 1},
      {"two blanks inside an identifier", "HELIX  COMPONENT\n", 1, warning("HELIX  COMPONENT", 1) + kListingHead, 1},
      {"misspelt layer identifier and its value lines",
       "HELIX TENDON LAYR\n  0.110  35.0\n  1\n  100  Wire\n  0.15  0.15\n", 1,
       warning("HELIX TENDON LAYR", 1) + warning("0.110  35.0", 2) + warning("1", 3) + warning("100  WIRE", 4) +
           warning("0.15  0.15", 5) + kListingHead,
       5},
      {"main input groups skipped", "CROSS SECTION DATA\n\nDATA CHECK\nAXIS-SYMMETRICAL LOADS\n1.0E6 0\n", 0,
       kListingHead, 0},
  };
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.what);
    const xst::Reading r = read_text(c.text + kPipeLayer + "end\n", c.isep);
    EXPECT_EQ(r.istat, c.istat);
    EXPECT_EQ(xst::mask_file(r.listing).substr(0, c.listing.size()), c.listing);
  }
  // Without a layer the file describes no cross section: refused at END,
  // after the warnings.
  check({"no layer", "** c\nVEDUVIL TENDON\nEND\n", 1,
         warning("VEDUVIL TENDON", 2) + read_error_lines(3) + "     The cross section has no layers\n", -1});
}

// The warning blocks of a listing, each from its header to the empty line
// that ends it.
std::vector<std::string> warning_blocks(const std::string& listing) {
  std::vector<std::string> blocks;
  const std::string header = "     ** Warning in routine READ_CROSS_SECTION **\n";
  for (std::size_t at = listing.find(header); at != std::string::npos; at = listing.find(header, at + 1))
    blocks.push_back(listing.substr(at, listing.find("\n\n", at) + 1 - at));
  return blocks;
}

std::string overlap_warning(int layer, const std::string& inner, const std::string& below_outer,
                            const std::string& overlap) {
  return "     ** Warning in routine READ_CROSS_SECTION **\n"
         "     Layer lies partly inside the layer below it\n"
         "     Layer number.................: " + rt::format("(I5)", layer) + "\n"
         "     Inner radius.................: " + inner + "\n"
         "     Layer below..................: " + rt::format("(I5)", layer - 1) + "\n"
         "     Outer radius of layer below..: " + below_outer + "\n"
         "     Overlap......................: " + overlap + "\n";
}

std::string coverage_warning(int layer, const std::string& per_cent) {
  return "     ** Warning in routine READ_CROSS_SECTION **\n"
         "     Helix elements need more than the circumference of their layer\n"
         "     Layer number.................: " + rt::format("(I5)", layer) + "\n"
         "     Circumference covered (%)....: " + per_cent + "\n";
}

// A cross section that cannot be built is warned about and read all the
// same: a layer that lies partly inside the layer below it, and a helix
// layer whose elements, side by side across their lay direction, need more
// than the circumference at their pitch radius (n w / (2 pi R cos alpha),
// the per cents computed by hand; ring stiffness layers by
// oracle/ring_layer_coverage.py).  Surfaces that touch, and elements that
// fill the circumference exactly, are no overlap; general elements, whose
// profiles may nest, take no width.
TEST(ReaderReports, ImpossibleGeometryIsWarnedAbout) {
  const std::string wire = "HELIX COMPONENT\nWire\nCIRCULAR 0.010 2.1E11 8.0E10\n";
  const std::string pipe = "THICK CYLINDER LAYER\nPipe\n0.050 0.010 2.1E11 0.3\n0 0\n";  // 0.050 .. 0.060
  const std::string sheath = "THICK CYLINDER LAYER\nSheath\n";
  const std::string tendons = "HELIX TENDON LAYER\n0.060 35.0\n1\n";  // pitch radius 0.065 for the wire
  struct Case {
    const char* what;
    std::string text;
    int istat;
    std::vector<std::string> warnings;
  };
  const Case cases[] = {
      {"sheath 20 mm inside the armour", wire + pipe + tendons + "20 Wire\n0.1 0.1\n" + sheath +
                                              "0.050 0.008 1.0E9 0.45\n0 0\nEND\n",
       1, {overlap_warning(3, "0.500000E-01", "0.700000E-01", "0.200000E-01")}},
      {"layers in the wrong radial order",
       sheath + "0.200 0.010 1.0E9 0.45\n0 0\n" + pipe + "END\n", 1,
       {overlap_warning(2, "0.500000E-01", "0.210000E+00", "0.160000E+00")}},
      {"cylinders that touch", pipe + sheath + "0.060 0.008 1.0E9 0.45\n0 0\nEND\n", 0, {}},
      // An outer radius of 0.1000004 m prints as 0.100000 at six digits,
      // which, typed back, still lies inside it (by 4E-7, beyond the
      // tolerance of 1E-7): it is printed rounded up, and that is taken.
      {"the radius below printed as one to type back",
       "THICK CYLINDER LAYER\nPipe\n0.050 0.0500004 2.1E11 0.3\n0 0\n" + sheath + "0.100 0.008 1.0E9 0.45\n0 0\nEND\n",
       1, {overlap_warning(2, "0.100000E+00", "0.100001E+00", "0.400000E-06")}},
      {"that radius typed back",
       "THICK CYLINDER LAYER\nPipe\n0.050 0.0500004 2.1E11 0.3\n0 0\n" + sheath + "0.100001 0.008 1.0E9 0.45\n0 0\nEND\n",
       0, {}},
      {"cylinders that touch to within rounding", pipe + sheath + "0.05999999999 0.008 1.0E9 0.45\n0 0\nEND\n", 0,
       {}},
      {"40 wires 10 mm across at R = 65 mm and 35 degrees",
       wire + pipe + tendons + "40 Wire\n0.1 0.1\nEND\n", 1, {coverage_warning(2, "     119.6")}},
      {"wires that fill the circumference", wire + "HELIX TENDON LAYER\n0.01091549431 0.0\n1\n10 Wire\n0.1 0.1\nEND\n",
       0, {}},
      {"rectangular elements take their width",
       "HELIX COMPONENT\nFlat\nRECTANGULAR 0.020 0.005 2.1E11 8.0E10\n"
       "HELIX LAYER\n0.050 20.0\n1\n16 Flat\n0.1 0.1\nEND\n",
       1, {coverage_warning(1, "     103.2")}},
      {"an element of absurd width: per cents in exponent form",
       "HELIX COMPONENT\nHuge\nRECTANGULAR 1.0E30 0.005 2.1E11 8.0E10\n"
       "HELIX LAYER\n0.050 0.0\n1\n1 Huge\n0.1 0.1\nEND\n",
       1, {coverage_warning(1, "0.303152E+33")}},
      {"general elements take no width",
       "HELIX COMPONENT\nShaped\nGENERAL 0.020 0.005 5.5E-5 1.6E-10 4.4E-10 4.0E-10 2.07E11 7.96E10\n"
       "HELIX LAYER\n0.050 20.0\n1\n16 Shaped\n0.1 0.1\nEND\n",
       0, {}},
      {"the slots of a pitch layer add up",
       "HELIX COMPONENT\nRod\nCIRCULAR 0.020 2.1E11 8.0E10\nHELIX COMPONENT\nTube\nPIPE 0.016 0.002 2.1E11 8.0E10 0 0\n"
       "HELIX PITCH LAYER\n0.5\n2\n10 0.06 \\ Rod\n8 0.06 \\ Tube\n0.1 0.1\nEND\n",
       1, {coverage_warning(1, "     119.6")}},
      // Ring stiffness layers given their pitch radius: 84 wires 6.5 mm
      // thick at R = 0.1172 m (oracle/ring_layer_coverage.py).  Round wires
      // need the circumference of the radius where they touch at their lay
      // angle; at 0.2093 m, just outside 0.209172 m where they touch, they
      // fit (their widths side by side would say 100.02 %).  Flat wires take
      // their widths; 4.7 mm wide, they fit.
      {"84 round ring wires at a pitch of 0.6 m",
       "HELIX COMPONENT\nRing\nCIRCULAR 0.0065 2.07E11 7.96E10\n"
       "HELIX RING STIFFNESS LAYER\n0.1172 0.6\n1\n84 Ring\n0.1 0.1 0.1\n1.0E7\nEND\n",
       1, {coverage_warning(1, "     117.4")}},
      {"84 round ring wires just outside the radius where they touch",
       "HELIX COMPONENT\nRing\nCIRCULAR 0.0065 2.07E11 7.96E10\n"
       "HELIX RING STIFFNESS LAYER\n0.2093 0.6\n1\n84 Ring\n0.1 0.1 0.1\n1.0E7\nEND\n",
       0, {}},
      // 9999 wires of 1 mm at a pitch of 20 m and a pitch radius of
      // 1.837763 m need 99.99 % of the circumference across the pipe (in
      // double precision; the single-precision pi would say 100.004 %,
      // oracle/helix_least_distance.py): no overlap.
      {"9999 round ring wires just outside the radius where they touch",
       "HELIX COMPONENT\nRing\nCIRCULAR 0.001 2.07E11 7.96E10\n"
       "HELIX RING STIFFNESS LAYER\n1.837763 20.0\n1\n9999 Ring\n0.1 0.1 0.1\n1.0E7\nEND\n",
       0, {}},
      {"84 flat ring wires 8 mm wide at a pitch of 0.5355 m",
       "HELIX COMPONENT\nRing\nRECTANGULAR 0.008 0.0065 2.07E11 7.96E10\n"
       "HELIX RING STIFFNESS LAYER\n0.1172 0.5355\n1\n84 Ring\n0.1 0.1 0.1\n1.0E7\nEND\n",
       1, {coverage_warning(1, "     155.2")}},
      {"84 flat ring wires 4.7 mm wide in the same place",
       "HELIX COMPONENT\nRing\nRECTANGULAR 0.0047 0.0065 2.07E11 7.96E10\n"
       "HELIX RING STIFFNESS LAYER\n0.1172 0.5355\n1\n84 Ring\n0.1 0.1 0.1\n1.0E7\nEND\n",
       0, {}},
      {"both at once, in layer order",
       wire + pipe + tendons + "40 Wire\n0.1 0.1\n" + sheath + "0.050 0.008 1.0E9 0.45\n0 0\nEND\n", 2,
       {coverage_warning(2, "     119.6"), overlap_warning(3, "0.500000E-01", "0.700000E-01", "0.200000E-01")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const xst::Reading r = read_text(c.text);
    EXPECT_EQ(r.istat, c.istat);
    EXPECT_EQ(warning_blocks(r.listing), c.warnings);
    EXPECT_EQ(r.listing.find("Error"), std::string::npos);
  }
}

// The warning of a value given to a layer that does not take it.
std::string unused_value(bool ring, int line, const std::string& layer, const std::string& why) {
  return std::string("     ** Warning in routine READ_CROSS_SECTION **\n") +
         (ring ? "     Ring stiffness given for a layer that takes none: it is not used\n"
               : "     Initial cylinder contact pressures given for a layer that takes none: they are not used\n") +
         "     File name.....: <file>\n     Line number...: " + rt::format("(I5)", line) +
         "\n     Layer number given............: " + layer + "\n     " + why + "\n";
}

// A ring stiffness or initial cylinder contact pressures given to a layer
// the section lacks, or to one that does not take them, are warned about
// at END (the groups may stand before their layer): the file, the line,
// the layer number and why; the run goes on.  The section: a wire and a
// rod (lines 1 to 6), layer 1 a thin cylinder (lines 7 to 10), layer 2 a
// tendon layer (11 to 15), layer 3 a contact layer (16 to 20), layer 4 a
// thick cylinder (21 to 24); the groups follow from line 25 on.
TEST(ReaderReports, ValuesForLayersThatTakeNone) {
  const std::string section =
      "HELIX COMPONENT\nWire\nCIRCULAR 0.005 2.1E11 8.0E10\n"
      "HELIX CONTACT COMPONENT\nRod\nISOTROPIC 0.005 2.1E11 0.3\n"
      "THIN CYLINDER LAYER\nPipe\n0.1 0.01 2.1E11 0.3\n0 0\n"
      "HELIX TENDON LAYER\n0.11 35\n1\n40 Wire\n0.1 0.1\n"
      "HELIX CONTACT LAYER\n0.1175 1.0\n1\n60 Rod\n0.1 0.1 0.1\n"
      "THICK CYLINDER LAYER\nSheath\n0.12 0.01 1.0E9 0.45\n0 0\n";
  const std::string four = "The cross section has only 4 layers";
  struct Case {
    const char* what;
    std::string groups;
    std::vector<std::string> warnings;
  };
  const Case cases[] = {
      {"ring stiffness for layer 5 of 4", "HELIX RING STIFFNESS\n5 1.0E7 0.1\n", {unused_value(true, 26, "5", four)}},
      {"ring stiffness for layer 201", "VEDUVIL RING STIFFNESS\n201 1.0E7 0.1\n", {unused_value(true, 26, "201", four)}},
      {"ring stiffness for layer -3", "HELIX RING STIFFNESS\n-3 1.0E7 0.1\n",
       {unused_value(true, 26, "-3", "Layers are numbered from 1")}},
      {"ring stiffness for a thin cylinder", "HELIX RING STIFFNESS\n1 1.0E7 0.1\n",
       {unused_value(true, 26, "1", "Layer 1 is a thin cylinder, which takes no ring stiffness")}},
      {"ring stiffness for a contact layer", "HELIX RING STIFFNESS\n3 1.0E7 0.1\n",
       {unused_value(true, 26, "3", "Layer 3 is a veduvil contact layer, which takes no ring stiffness")}},
      {"ring stiffness for the tendon layer", "HELIX RING STIFFNESS\n2 1.0E7 0.1\n", {}},
      {"contact pressures for layer 7 of 4", "INITIAL CYLINDER CONTACT PRESSURE\n7 1.0E5 2.0E5\n",
       {unused_value(false, 26, "7", four)}},
      {"contact pressures for the tendon layer", "INITIAL CYLINDER CONTACT PRESSURE\n2 1.0E5 2.0E5\n",
       {unused_value(false, 26, "2",
                     "Layer 2 is a veduvil tendon layer, which takes no initial cylinder contact pressure")}},
      {"contact pressures for the thick cylinder", "INITIAL CYLINDER CONTACT PRESSURE\n4 1.0E5 2.0E5\n", {}},
      {"two of them, in file order",
       "INITIAL CYLINDER CONTACT PRESSURE\n3 1.0E5 2.0E5\nHELIX RING STIFFNESS\n4 1.0E7 0.1\n",
       {unused_value(false, 26, "3",
                     "Layer 3 is a veduvil contact layer, which takes no initial cylinder contact pressure"),
        unused_value(true, 28, "4", "Layer 4 is a thick cylinder, which takes no ring stiffness")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const xst::Reading r = read_text(section + c.groups + "END\n");
    EXPECT_EQ(r.istat, static_cast<int>(c.warnings.size()));
    EXPECT_EQ(warning_blocks(xst::mask_file(r.listing)), c.warnings);
  }
  // A group before the layers it names: judged against the whole section.
  const xst::Reading early = read_text("HELIX RING STIFFNESS\n2 1.0E7 0.1\nHELIX RING STIFFNESS\n9 1.0E7 0.1\n" +
                                       section + "END\n");
  EXPECT_EQ(early.istat, 1);
  EXPECT_EQ(warning_blocks(xst::mask_file(early.listing)),
            std::vector<std::string>{unused_value(true, 4, "9", four)});
  EXPECT_EQ(CROSS_SECTION_MODEL.LAYER_GEOMETRY(LG_RING_STIFFNESS, 2), 1.0e7);
}

std::string along_warning(int layer, const std::string& per_cent) {
  return "     ** Warning in routine READ_CROSS_SECTION **\n"
         "     Round helix elements overlap their neighbours along the pipe\n"
         "     Layer number.................: " + rt::format("(I5)", layer) + "\n"
         "     Pitch covered (%)............: " + per_cent + "\n";
}

// Round elements of a ring stiffness layer laid nearly across the pipe
// overlap along it though their cuts across it fit: three wires of 4 mm at
// a pitch radius of 71 mm and a pitch of 7.26 mm stand 2.42 mm apart along
// the pipe; the least distance between neighbouring centre lines is 4 mm /
// 1.6531, and n d / (P sin alpha) says 165.31 %, where the cuts across
// the pipe need 99.99 % of the circumference
// (oracle/helix_least_distance.py).  In m and in mm alike; flat wires of
// that width are warned about by their widths.  A layer whose radius is
// found (COMPUTE, a contact layer's locking radius) is placed where both
// measures fit: 84 wires of 6.5 mm at a pitch of 0.6 m where their cuts
// touch (0.2091731 m, along the pipe 100.03 %, within the 1 % the two
// plane models differ by); 3 wires of 4 mm at a pitch of 0.01189 m where
// along the pipe they take 101 % of the pitch, sin alpha = 0.012 / (1.01
// 0.01189), R = 0.01189 tan(alpha) / (2 pi) = 0.049124947315636 m (their
// cuts across the pipe would touch at 0.0029150 m).
TEST(ReaderReports, RoundElementsOverlapAlongThePipe) {
  const std::string ring_m = "HELIX COMPONENT\nRing\nCIRCULAR 0.004 2.07E11 7.96E10\n";
  const std::string ring_mm = "HELIX COMPONENT\nRing\nCIRCULAR 4.0 2.07E5 7.96E4\n";
  const std::string layer = "HELIX RING STIFFNESS LAYER\n";
  const std::string rest = "\n1\n3 Ring\n0.1 0.1 0.1\n1.0E7\nEND\n";
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> warnings;
  };
  const Case cases[] = {
      {"3 round wires nearly across the pipe, m", ring_m + layer + "0.071 0.00726" + rest,
       {along_warning(1, "     165.3")}},
      {"3 round wires nearly across the pipe, mm", ring_mm + layer + "71.0 7.26" + rest,
       {along_warning(1, "     165.3")}},
      {"their flat twin", "HELIX COMPONENT\nRing\nRECTANGULAR 0.004 0.004 2.07E11 7.96E10\n" + layer +
                              "0.071 0.00726" + rest,
       {coverage_warning(1, "     165.3")}},
      {"84 round wires placed by COMPUTE at a pitch of 0.6 m",
       "HELIX COMPONENT\nRing\nCIRCULAR 0.0065 2.07E11 7.96E10\n" + layer + "COMPUTE 0.6\n1\n84 Ring\n0.1 0.1 0.1\n1.0E7\nEND\n",
       {}},
      {"3 round wires placed by COMPUTE at the shortest pitch", ring_m + layer + "COMPUTE 0.1189E-01" + rest, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const xst::Reading r = read_text(c.text);
    EXPECT_EQ(r.istat, static_cast<int>(c.warnings.size()));
    EXPECT_EQ(warning_blocks(r.listing), c.warnings);
  }
  const CrossSectionModel& m = CROSS_SECTION_MODEL;
  // The last reading: placed where along the pipe they take 101 %.
  EXPECT_NEAR(m.LAYER_GEOMETRY(LG_PITCH_RADIUS, 1), 0.049124947315636, 1e-15);
  EXPECT_NEAR(m.LAYER_GEOMETRY(LG_LAY_ANGLE, 1), 1.53229415632656, 1e-13);
  // The 84 wires stay where their cuts touch.
  read_text("HELIX COMPONENT\nRing\nCIRCULAR 0.0065 2.07E11 7.96E10\n" + layer +
            "COMPUTE 0.6\n1\n84 Ring\n0.1 0.1 0.1\n1.0E7\nEND\n");
  EXPECT_NEAR(m.LAYER_GEOMETRY(LG_PITCH_RADIUS, 1), 0.2091730909484324, 1e-12);
  // A contact layer's locking radius: the rods touch along the pipe first.
  const xst::Reading contact = read_text(
      "HELIX CONTACT COMPONENT\nRod\nISOTROPIC 0.004 2.1E11 0.3\nHELIX CONTACT LAYER\n0.1 0.01189\n1\n3 Rod\n"
      "0.1 0.1 0.1\nEND\n");
  EXPECT_EQ(contact.istat, 0);
  EXPECT_NEAR(m.LAYER_GEOMETRY(LG_LOCKING_RADIUS, 1), 0.049124947315636, 1e-15);
}

// A layer that finds its radius is refused at a pitch at which no radius
// fits both measures, with the shortest pitch that does: 3 wires of 4 mm
// need 3 x 0.004 / (1.01 sin(88 pi/178)) = 0.011883 m along the pipe
// (their cuts across it would touch from 0.007260 m on), printed rounded
// up; typed back it is taken (above), one unit of its last digit less is
// refused.  In mm the same digits.
TEST(ReaderReports, ShortestPitchAlongThePipe) {
  struct Case {
    const char* what;
    std::string component, pitch, rhel, shortest;
  };
  const Case cases[] = {
      {"m, at the pitch 7.26 mm", "CIRCULAR 0.004 2.07E11 7.96E10", "0.00726", "0.2000E-02", "0.1189E-01"},
      {"m, one unit below the printed pitch", "CIRCULAR 0.004 2.07E11 7.96E10", "0.1188E-01", "0.2000E-02",
       "0.1189E-01"},
      // At 0.011882 m the wires would fit along the pipe only at a lay angle
      // of 89.36 degrees (sin = 0.012 / (1.01 0.011882) = 0.99994), beyond
      // the search's last angle.
      {"m, a pitch that needs more than 89 degrees", "CIRCULAR 0.004 2.07E11 7.96E10", "0.011882", "0.2000E-02",
       "0.1189E-01"},
      {"mm, one unit below the printed pitch", "CIRCULAR 4.0 2.07E5 7.96E4", "11.88", "0.2000E+01", "0.1189E+02"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const xst::Reading r = read_text("HELIX COMPONENT\nRing\n" + c.component + "\nHELIX RING STIFFNESS LAYER\nCOMPUTE " +
                                     c.pitch + "\n1\n3 Ring\n0.1 0.1 0.1\n1.0E7\nEND\n");
    EXPECT_EQ(r.istat, -1);
    const std::string listing = xst::mask_file(r.listing);
    EXPECT_NE(listing.find("     RHEL  - Radius of helix elements...........: " + c.rhel + "\n"), std::string::npos);
    EXPECT_NE(listing.find(kHeader + "     Layer number :  1\n" + kTooShort + c.shortest + "\n"), std::string::npos)
        << listing;
  }
  const xst::Reading typed_back = read_text(
      "HELIX COMPONENT\nRing\nCIRCULAR 4.0 2.07E5 7.96E4\nHELIX RING STIFFNESS LAYER\nCOMPUTE 0.1189E+02\n1\n3 Ring\n"
      "0.1 0.1 0.1\n1.0E7\nEND\n");
  EXPECT_EQ(typed_back.istat, 0);
  // A contact layer at a pitch too short along the pipe, with its radius
  // given.
  const xst::Reading contact = read_text(
      "HELIX CONTACT COMPONENT\nRod\nISOTROPIC 0.004 2.1E11 0.3\nHELIX CONTACT LAYER\n0.1 0.01\n1\n3 Rod\n"
      "0.1 0.1 0.1\nEND\n");
  EXPECT_EQ(contact.istat, -1);
  EXPECT_NE(contact.listing.find("No solution found for pitch radius of contact layer"), std::string::npos);
  EXPECT_NE(contact.listing.find(kTooShort + "0.1189E-01\n"), std::string::npos);
}

// A number beyond single precision, or a NaN or an infinity, is a read
// error that names it, whatever group it stands in; the edges of the range
// are read.
TEST(ReaderReports, ValuesBeyondSinglePrecision) {
  const std::string value = "     Value not accepted: ";
  const std::string cylinder = "THICK CYLINDER LAYER\nSteel pipe\n";
  const ReportCase cases[] = {
      {"inner radius of 1e-300", cylinder + "  1.0E-300  0.010  2.1E11  0.3\n", 1,
       read_error_lines(3) + value + "1.0E-300 is beyond single precision\n", -1},
      {"wall thickness of 1e300", cylinder + "  0.100  1e300  2.1E11  0.3\n", 1,
       read_error_lines(3) + value + "1e300 is beyond single precision\n", -1},
      {"modulus just above the largest single", cylinder + "  0.100  0.010  3.5E38  0.3\n", 1,
       read_error_lines(3) + value + "3.5E38 is beyond single precision\n", -1},
      {"pressure below the smallest normal single", cylinder + "  0.100  0.010  2.1E11  0.3\n  -1.0E-39  0\n", 1,
       read_error_lines(4) + value + "-1.0E-39 is beyond single precision\n", -1},
      {"not a number", "HELIX COMPONENT\nWire\nCIRCULAR 0.01 nan 8.0E10\n", 1,
       read_error_lines(3) + value + "nan is not a finite number\n", -1},
      {"negative infinity", "ADDITIONAL ENDCAP FORCE\n-Infinity\n", 1,
       read_error_lines(2) + value + "-Infinity is not a finite number\n", -1},
      {"circular diameter of 1e90", "HELIX COMPONENT\nWire\nCIRCULAR 1.0E90 2.1E11 8.0E10\n", 1,
       read_error_lines(3) + value + "1.0E90 is beyond single precision\n", -1},
      {"tendon layer radius of 1e308", kWire + "HELIX TENDON LAYER\n1.0E308 35.0\n1\n100 Wire\n0.15 0.15\nEND\n", 1,
       read_error_lines(5) + value + "1.0E308 is beyond single precision\n", -1},
      {"general cylinder matrix entry of 1e300",
       "GENERAL CYLINDER LAYER\nHuge\n 3 0.1 0.01\n 1.0E38 0.0 1.0E300\n", 1,
       read_error_lines(4) + value + "1.0E300 is beyond single precision\n", -1},
  };
  for (const ReportCase& c : cases) check(c);
  // The largest single and the smallest normal single as they are printed
  // (each rounds to it), and zero, are read as the numbers written.
  const xst::Reading ok = read_text(cylinder + "  1.17549435E-38  3.40282347E+38  2.1E11  0.0\n  0.0  -1.0E38\nEND\n");
  EXPECT_EQ(ok.istat, 0);
  EXPECT_EQ(CROSS_SECTION_MODEL.CYLINDER_DATA(1, 1), 1.17549435e-38);
  EXPECT_EQ(CROSS_SECTION_MODEL.CYLINDER_DATA(2, 1), 1.17549435e-38 + 3.40282347e+38);
  EXPECT_EQ(CROSS_SECTION_MODEL.LAYER_PRESSURE(2, 1), -1.0e38);
}

TEST(ReaderReports, ErrorsWhileReadingGroups) {
  const std::string value = "     Value not accepted: ";
  const ReportCase cases[] = {
      {"unknown component kind", "HELIX COMPONENT\nWire\nTRIANGULAR 0.01 2.0E11 8.0E10\n", 1,
       read_error_lines(3) + "     Uknown veduvil layer type\n", -1},
      {"contact kind in a component group", "HELIX COMPONENT\nRod\nISOTROPIC 0.01 2.1E11 0.3\n", 1,
       read_error_lines(3) + "     Uknown veduvil layer type\n", -1},
      {"circular line of three words", "HELIX COMPONENT\nWire\nCIRCULAR 0.01 2.0E11\n", 1, read_error_lines(3) + value + "4 values expected, 3 found\n", -1},
      {"kind alone", "HELIX COMPONENT\nWire\nCIRCULAR\n", 1, read_error_lines(3) + value + "2 values expected, 1 found\n", -1},
      {"a word that is no number", "HELIX COMPONENT\nWire\nCIRCULAR 0.01 2.0E11 G\n", 1, read_error_lines(3) + value + "G (value 4 of the line) is not a number\n", -1},
      {"pipe wall of 0", "HELIX COMPONENT\nTube\nPIPE 0.1 0 2.0E11 8.0E10 0 0\n", 1,
       read_error_lines(3) + value + "wall thickness t must be greater than 0\n", -1},
      {"end of file inside a group", "** comment\nTHIN CYLINDER LAYER\nTape\n0.1 0.001 5.0E8 0.4\n", 1,
       "\n     ** Error in routine RECOLINE **\n     End of file detected\n     File unit.....:    90\n"
       "     Line number...:     5\n     File name.....: <file>\n" +
           read_error_lines(5),
       -1},
      {"file without END", "THIN CYLINDER LAYER\nTape\n0.1 0.001 5.0E8 0.4\n0 0\n", 1,
       "\n     ** Error in routine RECOLINE **\n     End of file detected\n     File unit.....:    90\n"
       "     Line number...:     5\n     File name.....: <file>\n" +
           read_error_lines(5),
       -1},
      {"Poisson ratio above 0.5", "THIN CYLINDER LAYER\nTape\n0.1 0.001 5.0E8 0.51\n0 0\nEND\n", 1,
       read_error_lines(3) + value + "Poisson ratio must lie in 0 .. 0.5\n", -1},
      {"negative Poisson ratio", "CYLINDER LAYER\nTape\n0.1 0.001 5.0E8 -0.1\n0 0\nEND\n", 1,
       read_error_lines(3) + value + "Poisson ratio must lie in 0 .. 0.5\n", -1},
      {"three words on an isotropic cylinder line", "CYLINDER LAYER\nTape\n0.1 0.001 5.0E8\n0 0\nEND\n", 1,
       read_error_lines(3) + value + "4 values expected, 3 found\n", -1},
      {"no slot", "HELIX LAYER\n0.1 30\n0\n", 1,
       read_error_lines(3) + value + "number of helix component types must be at least 1\n", -1},
      {"no element", "HELIX LAYER\n0.1 30\n1\n0 Wire\n", 1,
       read_error_lines(4) + value + "number of helix elements must be at least 1\n", -1},
      {"slot line without identifier", "HELIX LAYER\n0.1 30\n1\n12\n", 1, read_error_lines(4) + value + "no component identifier after the number of elements\n", -1},
      {"general cylinder of 5 dof", "GENERAL CYLINDER LAYER\nG\n5 0.1 0.01\n", 1,
       read_error_lines(3) + value + "number of degrees of freedom must be 3 or 4\n", -1},
      {"matrix row too short", "GENERAL CYLINDER LAYER\nG\n3 0.1 0.01\n1 2 3\n4\n", 1, read_error_lines(5) + value + "2 values expected, 1 found\n", -1},
      {"unknown ply kind",
       "COMPOSITE PIPE\n0.1 1\nTRIPLE PLY\n0.001 55 1.35E11 1.0E10 1.0E10 3.5E9 0.3 0.3 0.45\n", 1,
       read_error_lines(4) + value + "ply specification must be SINGLE PLY or DOUBLE CROSSWOUND PLIES\n", -1},
      {"no ply pair",
       "COMPOSITE PIPE\n0.1 1\nDouble Crosswound Plies\n0.001 55 1.35E11 1.0E10 1.0E10 3.5E9 0.3 0.3 0.45\n0\n",
       1, read_error_lines(5) + value + "number of ply pairs must be at least 1\n", -1},
      // The second specification would give the pipe's second ply, layer 2.
      {"ply modulus of 0",
       "COMPOSITE PIPE\n0.1 2\nSINGLE PLY\n0.001 55 1.35E11 1.0E10 1.0E10 3.5E9 0.3 0.3 0.45\n"
       "SINGLE PLY\n0.001 55 1.35E11 1.0E10 0 3.5E9 0.3 0.3 0.45\n", 1,
       "\n     ** Error in Routine MPROP_CHECK4 **\n\n     Negative material modulus specified\n\n"
       "     E-modulus, E11..........: 0.1350E+12\n     E-modulus, E22..........: 0.1000E+11\n"
       "     E-modulus, E33..........: 0.0000E+00\n     Shear modulus, G23......: 0.3500E+10\n" +
           read_error_lines(6) + value + "orthotropic material constants that no material has (the check above says which)\n"
           "     Layer number..:     2\n     Layer name....: Cpipe1_ply2\n",
       -1},
      {"failed material check",
       "ORTHOTROPIC CYLINDER LAYER\nTape\n0.1 0.002 0 1.0E10 1.0E10 1.0E10 4.0E9 1.0 0.3 0.3\n", 1,
       "\n     ** Error in Routine MPROP_CHECK **\n\n"
       "     Un-physical material properties specified, see theory manual\n\n\n"
       "     ABS(P12) .GE. SQRT(E11/E22)\n\n\n"
       "     Specified material properties\n     -----------------------------\n\n"
       "     E-modulus, E11..........: 0.1000E+11\n     E-modulus, E22..........: 0.1000E+11\n"
       "     E-modulus, E33..........: 0.1000E+11\n     Poissons number, P12....: 0.1000E+01\n"
       "     Poissons number, P13....: 0.3000E+00\n     Poissons number, P23....: 0.3000E+00\n\n"
       "     Derived material properties\n     ---------------------------\n\n"
       "     P21 = P12*E22/E11.......: 0.0000E+00\n     P31 = P13*E33/E11.......: 0.0000E+00\n"
       "     P32 = P23*E33/E22.......: 0.0000E+00\n"
       "\n     ** Error in Routine MPROP_CHECK4 **\n" +
           read_error_lines(3) + value + "orthotropic material constants that no material has (the check above says which)\n"
           "     Layer number..:     1\n     Layer name....: Tape\n",
       -1},
      {"ring stiffness line too short", "HELIX RING STIFFNESS\n3 1.0E5\n", 1, read_error_lines(2) + value + "3 values expected, 2 found\n", -1},
      {"hot-spot count not an integer", "CIRCULAR ELEMENT HOTSPOTS\n8.5\n", 1, read_error_lines(2) + value + "8.5 (value 1 of the line) is not an integer\n", -1},
  };
  for (const ReportCase& c : cases) check(c);
}

TEST(ReaderReports, ValuesThatWouldBreakTheStiffnessOfTheSection) {
  const std::string value = "     Value not accepted: ";
  const ReportCase cases[] = {
      // A lay angle line with the angle missing would keep an earlier one.
      {"tendon line without lay angle", "HELIX TENDON LAYER\n0.105\n", 1, read_error_lines(2) + value + "2 values expected, 1 found\n", -1},
      {"blank friction line", "HELIX TENDON LAYER\n0.105 35\n1\n40 Wire\n\n", 1, read_error_lines(5) + value + "2 values expected, 0 found\n", -1},
      {"lay angle of 90 degrees", "HELIX TENDON LAYER\n0.105 90\n", 1,
       read_error_lines(2) + value + "lay angle 90 must lie between -90 and 90 degrees (ends excluded)\n", -1},
      {"lay angle beyond -90 degrees", "HELIX LAYER\n0.105 -120\n", 1,
       read_error_lines(2) + value + "lay angle -120 must lie between -90 and 90 degrees (ends excluded)\n", -1},
      {"inner radius of 0", "HELIX LAYER\n0 35\n", 1, read_error_lines(2) + value + "inner radius must be greater than 0\n",
       -1},
      {"pitch of 0 on a pitch layer", "HELIX PITCH LAYER\n0.0\n", 1,
       read_error_lines(2) + value + "helix pitch must not be 0\n", -1},
      // A pitch the lay-angle routine takes as 0 gives the single-precision
      // pi/2, beyond pi/2.
      {"pitch of 1e-11 on a pitch layer", "HELIX PITCH LAYER\n-1.0E-11\n", 1,
       read_error_lines(2) + value + "helix pitch must not be 0\n", -1},
      // 89.999999 degrees times the input's degree factor (above pi/180)
      // lies beyond pi/2: the pitch of the layer would come out as 1e10.
      // Every angle refused so lies within 90 - (pi/2)/0.017453293005625408
      // = 2.509E-6 degrees of 90 (hand check), printed rounded up.
      {"lay angle within a millionth of a degree of 90", "HELIX TENDON LAYER\n0.105 -89.999999\n", 1,
       read_error_lines(2) + value +
           "lay angle -89.999999 lies within 0.3E-05 degrees of 90 and is 90 degrees or more once converted to "
           "radians\n",
       -1},
      // 89.999997 lies outside that: the angle is taken, and the next line read.
      {"an angle just outside it", "HELIX TENDON LAYER\n0.105 89.999997\n0\n", 1,
       read_error_lines(3) + value + "number of helix component types must be at least 1\n", -1},
      {"pitch layer radius of 0", "HELIX PITCH LAYER\n0.02\n1\n1 0 STRUCTURAL Zeta\n", 1,
       read_error_lines(4) + value + "pitch radius must be greater than 0\n", -1},
      {"pitch layer width of 0", "HELIX PITCH LAYER\n0.02\n1\n1 0.1 0 Zeta\n", 1,
       read_error_lines(4) + value + "contact pressure width must be greater than 0\n", -1},
      {"contact layer radius of 0", "HELIX CONTACT LAYER\n0 0.4\n", 1,
       read_error_lines(2) + value + "pitch radius must be greater than 0\n", -1},
      {"contact layer without pitch", "HELIX CONTACT LAYER\nCOMPUTE\n", 1, read_error_lines(2) + value + "1 value expected, 0 found\n", -1},
      {"circular diameter of 0", "HELIX COMPONENT\nWire\nCIRCULAR 0 2.1E11 8.0E10\n", 1,
       read_error_lines(3) + value + "diameter d must be greater than 0\n", -1},
      {"rectangular shear modulus of 0", "HELIX COMPONENT\nBar\nRECTANGULAR 0.01 0.004 2.1E11 0\n", 1,
       read_error_lines(3) + value + "shear modulus G must be greater than 0\n", -1},
      {"general area of 0",
       "HELIX COMPONENT\nShape\nGENERAL 0.01 0.006 0 1.6E-10 4.4E-10 4.0E-10 2.07E11 7.96E10\n", 1,
       read_error_lines(3) + value + "cross-sectional area A must be greater than 0\n", -1},
      {"resulting width of 0", "HELIX COMPONENT\nBundle\nRESULTING 0 0.01 3.0E7 250 250 180\n", 1,
       read_error_lines(3) + value + "width w must be greater than 0\n", -1},
      {"resulting negative torsional stiffness", "HELIX COMPONENT\nBundle\nRESULTING 0.02 0.01 3.0E7 250 250 -1\n",
       1, read_error_lines(3) + value + "torsional stiffness must not be negative\n", -1},
      {"contact Poisson ratio of 0.5", "HELIX CONTACT COMPONENT\nRod\nISOTROPIC 0.01 2.1E11 0.5\n", 1,
       read_error_lines(3) + value + "Poisson ratio must lie in 0 .. 0.5 (0.5 excluded)\n", -1},
      {"negative contact Poisson ratio", "HELIX CONTACT COMPONENT\nRod\nISOTROPIC 0.01 2.1E11 -0.2\n", 1,
       read_error_lines(3) + value + "Poisson ratio must lie in 0 .. 0.5 (0.5 excluded)\n", -1},
      {"orthotropic contact plane modulus of 0", "HELIX CONTACT COMPONENT\nRod\nORTHOTROPIC 0.01 1.2E11 0 0.3 0.4 150\n",
       1, read_error_lines(3) + value + "plane modulus E23 must be greater than 0\n", -1},
      {"orthotropic contact with a singular compliance",
       "HELIX CONTACT COMPONENT\nRod\nORTHOTROPIC 0.01 1.0E9 1.0E11 0.3 0.4 150\n", 1,
       read_error_lines(3) + value + "Poisson ratios with E1 and E23 give an un-physical material\n", -1},
      {"general cylinder thickness of 0", "GENERAL CYLINDER LAYER\nG\n3 0.1 0\n", 1,
       read_error_lines(3) + value + "wall thickness must be greater than 0\n", -1},
      {"ply thickness of 0",
       "COMPOSITE PIPE\n0.1 1\nSINGLE PLY\n0 55 1.35E11 1.0E10 1.0E10 3.5E9 0.3 0.3 0.45\n", 1,
       read_error_lines(4) + value + "ply thickness must be greater than 0\n", -1},
      // A wall or ply thinner than half the spacing of doubles at its inner
      // radius (2^-56 = 1.39e-17 at 0.1) leaves the outer radius equal to
      // the inner one: stiffness and stresses of the layer divide by their
      // difference.
      {"ply thickness of 1e-20",
       "COMPOSITE PIPE\n0.1 1\nSINGLE PLY\n1E-20 55 1.35E11 1.0E10 1.0E10 3.5E9 0.3 0.3 0.45\n", 1,
       read_error_lines(4) + value +
           "ply thickness 0.100000E-19 too small for the inner radius 0.100000E+00: the outer radius equals the "
           "inner radius\n",
       -1},
      // Plies of 1e-17 from the double just below 0.125 (0.125 - 2^-56): the
      // first ply rounds up to 0.125, where the spacing is 2^-55 = 2.78e-17
      // and the second ply leaves the radius unchanged.
      {"second ply of 1e-17 at 0.125",
       "COMPOSITE PIPE\n0.12499999999999999 1\nDOUBLE CROSSWOUND PLIES\n"
       "1E-17 55 1.35E11 1.0E10 1.0E10 3.5E9 0.3 0.3 0.45\n1\n",
       1,
       read_error_lines(5) + value +
           "ply thickness 0.100000E-16 too small for the inner radius 0.125000E+00: the outer radius equals the "
           "inner radius\n",
       -1},
      {"thick cylinder wall of 1e-20", "THICK CYLINDER LAYER\nSheath\n0.12 1E-20 1.0E9 0.45\n", 1,
       read_error_lines(3) + value +
           "wall thickness 0.100000E-19 too small for the inner radius 0.120000E+00: the outer radius equals the "
           "inner radius\n",
       -1},
      {"thin cylinder wall of 1e-20", "THIN CYLINDER LAYER\nLiner\n0.12 1E-20 1.0E9 0.45\n", 1,
       read_error_lines(3) + value +
           "wall thickness 0.100000E-19 too small for the inner radius 0.120000E+00: the outer radius equals the "
           "inner radius\n",
       -1},
      {"orthotropic cylinder wall of 1e-20",
       "ORTHOTROPIC CYLINDER LAYER\nO\n0.1 1E-20 0 1.0E10 1.0E10 1.35E11 3.5E9 0.3 0.3 0.45\n", 1,
       read_error_lines(3) + value +
           "wall thickness 0.100000E-19 too small for the inner radius 0.100000E+00: the outer radius equals the "
           "inner radius\n",
       -1},
      {"general cylinder wall of 1e-20", "GENERAL CYLINDER LAYER\nG\n3 0.1 1E-20\n", 1,
       read_error_lines(3) + value +
           "wall thickness 0.100000E-19 too small for the inner radius 0.100000E+00: the outer radius equals the "
           "inner radius\n",
       -1},
  };
  for (const ReportCase& c : cases) check(c);
}

// n copies of a text.
std::string times(int n, const std::string& text) {
  std::string s;
  for (int i = 0; i < n; ++i) s += text;
  return s;
}

TEST(ReaderReports, TableLimitsAreTestedBeforeAnEntryIsAdded) {
  const std::string limit = "     Limit exceeded: at most ";
  const std::string ply = "0.001 55 1.35E11 1.0E10 1.0E10 3.5E9 0.3 0.3 0.45\n";
  const std::string pipe = "COMPOSITE PIPE\n0.1 1\nSINGLE PLY\n" + ply + "0 0\n";
  std::string component_ids;
  for (int i = 1; i <= 101; ++i) component_ids += "HELIX COMPONENT\nWire " + std::to_string(i) + "\nCIRCULAR 0.01 2E11 8E10\n";
  std::string many_slots = "HELIX LAYER\n0.1 30\n51\n";
  std::string fifty_one_words = "HELIX COMPONENT\nWire\nCIRCULAR 0.01 2E11 8E10" + times(47, " 1") + "\n";
  const ReportCase cases[] = {
      {"101 components", component_ids, 1, read_error_lines(301) + limit + "100 helix components\n", -1},
      {"51 slots", many_slots, 1, read_error_lines(3) + limit + "50 helix component types in a layer\n", -1},
      {"201 layers", "COMPOSITE PIPE\n0.1 1\nDOUBLE CROSSWOUND PLIES\n" + ply + "101\n", 1,
       read_error_lines(5) + limit + "200 layers\n", -1},
      {"201 layers from layer groups",
       times(200, "THIN CYLINDER LAYER\nT\n0.1 0.001 5E8 0.4\n0 0\n") + "HELIX LAYER\n", 1,
       read_error_lines(801) + limit + "200 layers\n", -1},
      {"9 composite pipes", times(9, pipe), 1, read_error_lines(8 * 5 + 2) + limit + "8 composite pipes\n", -1},
      {"51 words on a value line", fifty_one_words, 1, read_error_lines(3) + limit + "50 words on a value line\n",
       -1},
      {"10000 elements in a layer", "HELIX LAYER\n0.1 30\n2\n5000 Wire\n5000 Wire\n", 1,
       read_error_lines(5) + limit + "9999 helix elements in a layer\n", -1},
      {"10000 elements in a pitch layer", "HELIX PITCH LAYER\n0.1\n1\n10000 0.1 STRUCTURAL Wire\n", 1,
       read_error_lines(4) + limit + "9999 helix elements in a layer\n", -1},
  };
  for (const ReportCase& c : cases) check(c);
  // Exactly at the limits the data are accepted.
  const xst::Reading ok = read_text(times(8, pipe) + "HELIX COMPONENT\nWire\nCIRCULAR 0.01 2E11 8E10" +
                                    times(46, " 1") + "\nEND\n");
  EXPECT_EQ(ok.istat, 7);  // accepted; the eight pipes lie on one another: seven warnings
  EXPECT_EQ(CROSS_SECTION_MODEL.NCOMPOSITE_PIPE, 8);
}

// The report on 12 round wires of 10 mm in a ring stiffness layer of
// pitch 0.117, with the shortest pitch printed (below).
std::string ring_too_short(const std::string& shortest) {
  return " nLAY=           1\n ILAY=           1\n PITCH=  0.11700000000000001     \n lhel =          12\n"
         " RHEL=   5.0000000000000001E-003\n"
         "\n     ** Error in subroutine CLPIRAD **\n\n     No solution found for pitch radius of ring stiffness layer\n\n"
         "     PITCH - Helix pitch lenght.................: 0.1170E+00\n"
         "     RHEL  - Radius of helix elements...........: 0.5000E-02\n"
         "     NHEL  - Number of helix elements in layer..:  12\n" +
         kHeader + "     Layer number :  1\n" + kTooShort + shortest + "\n" + at_lines({3, 5, 7});
}

TEST(ReaderReports, ChecksAtEnd) {
  const std::string trace4 =
      " nLAY=           1\n ILAY=           1\n PITCH=  0.40000000000000002     \n lhel =           4\n"
      " RHEL=   5.0000000000000001E-003\n";
  const ReportCase cases[] = {
      {"slots naming no component",
       kWire + "HELIX LAYER\n0.1 30\n2\n10 Wire\n10 wire\n0.1 0.1\nHELIX LAYER\n0.2 30\n1\n5 Cable\n0.1 0.1\nEND\n", 1,
       kHeader + "     Uknown veduvil component : wire\n" + at_lines({8}) + kHeader +
           "     Uknown veduvil component : Cable\n" + at_lines({13}) + read_error_lines(15),
       -1},
      {"too few elements in a contact layer", kRod + "HELIX CONTACT LAYER\nCOMPUTE 0.4\n1\n2 Rod\n0.1 0.1 0.1\nEND\n",
       1,
       layer_error("     Less than 3 helix elements specified for contact layer\n", 1,
                   at_lines({7}) + "     Value not accepted: number of helix elements 2; the layer needs at least 3\n"),
       -1},
      {"too few elements in a ring stiffness layer",
       kWire + "THIN CYLINDER LAYER\nT\n0.1 0.001 5E8 0.4\n0 0\n"
               "HELIX RING STIFFNESS LAYER\ncompute 0.4\n2\n1 Wire\n1 Wire\n0.1 0.1 0.1\n1.0E5\nEND\n",
       1,
       layer_error("     Less than 3 helix elements specified for contact layer\n", 2,
                   at_lines({11, 12}) +
                       "     Value not accepted: number of helix elements 2; the layer needs at least 3\n"),
       -1},
      {"wrong element type in a contact layer", kWire + "HELIX CONTACT LAYER\nCOMPUTE 0.4\n1\n4 Wire\n0.1 0.1 0.1\nEND\n",
       1,
       trace4 + layer_error("     wrong helix element type specified for contact layer\n"
                            "     Helix contact element required\n",
                            1,
                            at_lines({7}) + "     Value not accepted: helix component Wire is no helix contact element\n"),
       -1},
      {"no contact solution", kRod + "HELIX CONTACT LAYER\nCOMPUTE 0\n1\n12 Rod\n0.1 0.1 0.1\nEND\n", 1,
       " nLAY=           1\n ILAY=           1\n PITCH=   0.0000000000000000     \n lhel =          12\n"
       " RHEL=   5.0000000000000001E-003\n"
       "\n     ** Error in subroutine CLPIRAD **\n\n     No solution found for pitch radius of contact layer\n\n"
       "     PITCH - Helix pitch lenght.................: 0.0000E+00\n"
       "     RHEL  - Radius of helix elements...........: 0.5000E-02\n"
       "     NHEL  - Number of helix elements in layer..:  12\n" +
           kHeader + "     Layer number :  1\n" + kTooShort + "0.1189E+00\n" + at_lines({3, 5, 7}),
       -1},
      // A ring stiffness layer given COMPUTE needs the radius where its
      // elements touch, and its report names its kind; 12 elements of 10 mm
      // would touch across the pipe from a pitch of 0.11727 (2 pi Y(x)/tan(x)
      // at the scan's last angle x = 88 pi/178), but along the pipe they
      // need 12 x 0.010 / (1.01 sin x) = 0.118830
      // (oracle/helix_least_distance.py), printed rounded up.
      {"no contact solution for a ring stiffness layer given COMPUTE",
       kWire + "HELIX RING STIFFNESS LAYER\nCOMPUTE 0.117\n1\n12 Wire\n0.1 0.1 0.1\n1.0E5\nEND\n", 1,
       ring_too_short("0.1189E+00"), -1},
      // Round wires overlap across the pipe at every radius of too short a
      // pitch, also at the pitch radius given: refused as above, with the
      // shortest pitch across the pipe (an overlap along it, at the radius
      // given, is a warning).
      {"round wires of a ring stiffness layer with its pitch radius given",
       kWire + "HELIX RING STIFFNESS LAYER\n0.1 0.117\n1\n12 Wire\n0.1 0.1 0.1\n1.0E5\nEND\n", 1,
       ring_too_short("0.1173E+00"), -1},
      {"pitch layer slots naming one component",
       "HELIX COMPONENT\nZeta\nRECTANGULAR 0.01 0.006 2.0E11 8.0E10\n"
       "HELIX PITCH LAYER\n0.02\n2\n1 0.1 STRUCTURAL Zeta\n2 0.1 structural Zeta\n0.1 0.1\nEND\n",
       1,
       kHeader + "     Non unique identifiers for Helix pitch layer\n     Layer no :    1\n" + at_lines({5}) +
           "\n     Zeta\n     Zeta\n",
       -1},
      {"contact elements larger than their pitch radius",
       kRod + "HELIX CONTACT LAYER\n0.004 0.4\n1\n40 Rod\n0.1 0.1 0.1\nEND\n", 1,
       " nLAY=           1\n ILAY=           1\n PITCH=  0.40000000000000002     \n lhel =          40\n"
       " RHEL=   5.0000000000000001E-003\n" +
           layer_error("     Inner radius of helix elements not greater than 0\n", 1,
                       at_lines({3, 5}) +
                           "     Value not accepted: pitch radius 0.400000E-02 not greater than 0.500000E-02, half "
                           "the radial dimension of helix component Rod\n"),
       -1},
  };
  for (const ReportCase& c : cases) check(c);
}

TEST(ReaderReports, OpenFailureAndTheUnitOfTheFile) {
  RESET_CROSS_SECTION_MODEL();
  RUN_CONTROL.PROGRESS_LEVEL = 0;
  RUN_CONTROL.FOLDER = std::string(200, ' ');
  ScratchFolder dir;
  const std::string name = dir.file("missing.dat");
  int iunit = 12, istat = 0;
  const std::string out = xst::unit_text(
      [&](int u) { READ_CROSS_SECTION(iunit, u, rt::fit(name, 200), 1, rt::STDOUT_UNIT, istat); });
  EXPECT_EQ(iunit, 90);
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(out, kHeader + "     File open Error\n     File Unit.....:    90\n     File name.....: " + name +
                     "\n     Error code....:    -1\n     Reason........: No such file or directory\n");
}

// An interactive run (progress level 1) also shows the reports on the
// console: the warning before the listing, the error reports after it; the
// contact solution's failure stays in the listing.
TEST(ReaderReports, InteractiveRunEchoesReportsOnTheConsole) {
  struct Case {
    const char* what;
    std::string text, console;
  };
  const Case cases[] = {
      {"warning, then an unknown component kind", "STRAY LINE\nHELIX COMPONENT\nW\nTRIANGULAR 1 1 1\n",
       warning("STRAY LINE", 1) + read_error_lines(4) + "     Uknown veduvil layer type\n"},
      {"too few elements", kRod + "HELIX CONTACT LAYER\nCOMPUTE 0.4\n1\n2 Rod\n0.1 0.1 0.1\nEND\n",
       layer_error("     Less than 3 helix elements specified for contact layer\n", 1,
                   at_lines({7}) + "     Value not accepted: number of helix elements 2; the layer needs at least 3\n")},
      {"pitch layer identifiers, without the identifiers",
       "HELIX COMPONENT\nZeta\nRECTANGULAR 0.01 0.006 2.0E11 8.0E10\n"
       "HELIX PITCH LAYER\n0.02\n2\n1 0.1 \\ Zeta\n1 0.1 \\ Zeta\n0.1 0.1\nEND\n",
       kHeader + "     Non unique identifiers for Helix pitch layer\n     Layer no :    1\n" + at_lines({5})},
      {"no contact solution", kRod + "HELIX CONTACT LAYER\nCOMPUTE 0\n1\n12 Rod\n0.1 0.1 0.1\nEND\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RESET_CROSS_SECTION_MODEL();
    RUN_CONTROL.PROGRESS_LEVEL = 1;
    ScratchFolder dir;
    write_file(dir.file("xsec.dat"), c.text);
    rt::OpenOptions replace;
    replace.status = rt::OpenStatus::Replace;
    ASSERT_EQ(rt::open(78, dir.file("console.txt"), replace), 0);
    int iunit = 0, istat = 0;
    const std::string listing = xst::unit_text(
        [&](int u) { READ_CROSS_SECTION(iunit, u, rt::fit(dir.file("xsec.dat"), 200), 1, 78, istat); });
    rt::close(78);
    RUN_CONTROL.PROGRESS_LEVEL = 0;
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(xst::mask_file(read_file(dir.file("console.txt"))), c.console);
    EXPECT_NE(listing.find("** Error in "), std::string::npos);
  }
}

TEST(ReaderReports, ReadingStopsAtTheFirstError) {
  // The error of line 3 ends the reading: the later identifier is never read.
  const xst::Reading r = read_text("HELIX COMPONENT\nWire\nCIRCULAR 0.01 x 8E10\nNOT A GROUP\nEND\n");
  EXPECT_EQ(r.istat, -1);
  EXPECT_EQ(r.listing.find("Warning"), std::string::npos);
}

}  // namespace
