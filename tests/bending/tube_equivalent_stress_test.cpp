// tube_equivalent_stress_test.cpp - the largest von Mises stress of a tube
// under pressure, axial and bending stress, and its three series forms,
// against values evaluated offline (python3) from the thick-wall hoop
// stresses and hand checks of the simple cases.
#include "bending/tube_equivalent_stress.h"

#include <gtest/gtest.h>

#include <vector>

#include "bending/bending_test_support.h"

namespace {

using bkt::near;

TEST(VonMises3, ClosedForms) {
  EXPECT_DOUBLE_EQ(VON_MISES_3(100.0, -50.0, 20.0), 130.0);
  EXPECT_EQ(VON_MISES_3(3.0, 3.0, 3.0), 0.0);     // hydrostatic
  EXPECT_DOUBLE_EQ(VON_MISES_3(-80.0, 0.0, 0.0), 80.0);  // uniaxial
}

TEST(TubeMaxEquivStress, FibresUnderPressureAxialAndBending) {
  struct Case {
    double pint, pext, dout, wt, sax, sbend, seq;
  };
  const Case cases[] = {
      {20000000.0, 1000000.0, 0.012, 0.002, 150000000.0, 80000000.0, 217400000.0},
      {0, 5000000.0, 0.02, 0.003, -200000000.0, 100000000.0, 290315340.49074966},
      {30000000.0, 0, 0.01, 0.0015, 0, 0, 105883986.91549687},  // pressure only: the inner fibre
      {10000000.0, 10000000.0, 0.015, 0.002, 50000000.0, 200000000.0, 260000000.0},  // equal pressures
      {0, 0, 0.012, 0.002, -1.2e8, 0, 1.2e8},  // uniaxial: |SAX| at every fibre
      {1e7, 1e6, 0.0, 0.002, 1e8, 1e8, 0.0},   // no diameter: 0
      {1e7, 1e6, -0.01, 0.002, 1e8, 1e8, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "DOUT " << c.dout << " SAX " << c.sax);
    EXPECT_TRUE(near(TUBE_MAX_EQUIV_STRESS(c.pint, c.pext, c.dout, c.wt, c.sax, c.sbend), c.seq, 1e-13));
  }
}

TEST(TubeStressSeries, ThreeForms) {
  // The helix element grid form: bending from the two parts over the
  // scale divisors 2 and 4, tube 12 x 2 mm at 20 MPa inside, 1 MPa outside.
  const std::vector<double> g2a = {1e7, -2e7, 0.0}, sa = {1e8, 5e7, -3e7}, sf = {2e7, -1e7, 0.0},
                            g1 = {3e7, 0.0, -4e7}, g2b = {5e6, 1e7, 0.0};
  std::vector<double> seq(3);
  TUBE_HELIX_STRESS_SERIES(3, 2.0, 4.0, g2a, sa, sf, g1, g2b, 0.012, 0.002, 2e7, 1e6, seq);
  const double helix[] = {121308081.19105548, 64614828.79339695, 73957003.72513749};
  for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(near(seq[i], helix[i], 1e-13)) << i;

  // The tube form: axial force over the wall area, bending E D/2 |k|.
  const std::vector<double> k1 = {0.01, -0.02, 0.0}, k2 = {0.0, 0.015, 0.0}, f = {1e4, -5e3, 2e3};
  TUBE_STRESS_SERIES(3, k1, k2, f, 0.012, 0.002, 2e11, 2e7, 1e6, seq);
  const double tube[] = {164024794.65435654, 128274052.43259867, 61804301.860203326};
  for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(near(seq[i], tube[i], 1e-13)) << i;

  // The largest fibre stress max |SAX +- SB|.
  const std::vector<double> a1 = {1e7, 0, -3e6}, a2 = {1e8, 2e8, -5e7}, a3 = {1e7, -1e8, 0}, a4 = {2e7, -4e7, 0},
                            a5 = {0, 1e7, 3e6};
  HELIX_MAX_STRESS_SERIES(3, 2.0, 4.0, a1, a2, a3, a4, a5, 3.0, 1.5, 0.01, seq);
  const double fibre[] = {220051538.82032022, 200100778.22185373, 100000000.0};
  for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(near(seq[i], fibre[i], 1e-13)) << i;
}

}  // namespace
