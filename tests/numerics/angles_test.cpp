// angles_test.cpp - degree conversions with the single-precision factors,
// reduction to 0..2pi and -pi..pi with the single-precision constants,
// sign alignment, angle differences, quadrants and the polar form.
#include "numerics/angles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// pi, pi/2 and 2pi of single precision, widened.
constexpr double PI_F = 3.1415927410125732;
constexpr double HALF_PI_F = 1.5707963705062866;
constexpr double TWO_PI_F = 6.2831854820251465;

TEST(DegreeConversion, SinglePrecisionFactors) {
  EXPECT_EQ(DEG_TO_RAD(1.0f), static_cast<float>(0.01745329238474369));
  EXPECT_EQ(static_cast<double>(DEG_TO_RAD(1.0f)), 0.01745329238474369);
  EXPECT_EQ(static_cast<double>(RAD_TO_DEG(1.0f)), 57.295780181884766);
  EXPECT_EQ(static_cast<double>(DEG_TO_RAD(180.0f)), PI_F);
  EXPECT_EQ(RAD_TO_DEG(DEG_TO_RAD(180.0f)), 180.0f);
  EXPECT_EQ(DEG_TO_RAD(-90.0f), -static_cast<float>(HALF_PI_F));
}

TEST(WrapAngle2Pi, DoublePrecisionCases) {
  struct Case {
    double a, expected;
  };
  const Case cases[] = {
      {-HALF_PI_F, 4.71238911151886},       // 2pi - pi/2 with the single-precision constants
      {7.0, 0.7168145179748535},            // 7 - 2pi
      {-7.0, 5.566370964050293},            // 4pi - 7
      {PI_F, PI_F},                         // |A| <= pi is not reduced
      {-PI_F, PI_F},                        // -pi + 2pi
      {TWO_PI_F, 0.0},                      // exactly 2pi
      {0.0, 0.0},
      {1.0, 1.0},
      {-1.0, TWO_PI_F - 1.0},
      {4.0 * TWO_PI_F + 0.5, 0.5},          // several turns
      {-(3.0 * TWO_PI_F + 0.25), TWO_PI_F - 0.25},
  };
  for (const Case& c : cases) {
    const double w = WRAP_ANGLE_2PI_R8(c.a);
    EXPECT_NEAR(w, c.expected, 1e-14) << "A = " << c.a;
    EXPECT_GE(w, 0.0);
    EXPECT_LT(w, TWO_PI_F);
  }
  EXPECT_TRUE(std::isnan(WRAP_ANGLE_2PI_R8(std::nan(""))));
}

TEST(WrapAngle2Pi, SinglePrecisionTwin) {
  struct Case {
    float a, expected;
  };
  const Case cases[] = {
      {-static_cast<float>(HALF_PI_F), 4.71238899f}, {7.0f, 0.716814518f}, {-7.0f, 5.56637096f},
      {static_cast<float>(PI_F), static_cast<float>(PI_F)}, {-static_cast<float>(PI_F), static_cast<float>(PI_F)},
      {static_cast<float>(TWO_PI_F), 0.0f}, {0.5f, 0.5f},
  };
  for (const Case& c : cases) EXPECT_NEAR(WRAP_ANGLE_2PI(c.a), c.expected, 1e-6f) << "A = " << c.a;
}

TEST(WrapAnglePi, ReducesToMinusPiPi) {
  struct Case {
    double a, expected;
  };
  const Case cases[] = {
      {4.0, 4.0 - TWO_PI_F},        // above pi: one turn down
      {-4.0, TWO_PI_F - 4.0},       // below -pi: one turn up
      {7.0, 7.0 - TWO_PI_F},        // remainder in range
      {1.0, 1.0},
      {3.0 * PI_F, PI_F},           // remainder pi is kept
      {-3.0 * PI_F, -PI_F},         // remainder -pi is kept
      {2.0 * TWO_PI_F + 3.5, 3.5 - TWO_PI_F},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(WRAP_ANGLE_PI_R8(c.a), c.expected, 1e-14) << "A = " << c.a;
    EXPECT_NEAR(WRAP_ANGLE_PI(static_cast<float>(c.a)), static_cast<float>(c.expected), 4e-6f) << "A = " << c.a;
  }
}

TEST(AlignAngleSigns, AddsTwoPiToTheNegativeOfOppositeSigns) {
  struct Case {
    double a, b, ea, eb;
  };
  const Case cases[] = {
      {-1.0, 2.0, TWO_PI_F - 1.0, 2.0},
      {1.0, -2.0, 1.0, TWO_PI_F - 2.0},
      {1.0, 2.0, 1.0, 2.0},     // same sign: unchanged
      {-1.0, -2.0, -1.0, -2.0},
      {0.0, -1.0, 0.0, -1.0},   // a zero is of neither sign
  };
  for (const Case& c : cases) {
    double a = c.a, b = c.b;
    ALIGN_ANGLE_SIGNS_R8(a, b);
    EXPECT_DOUBLE_EQ(a, c.ea);
    EXPECT_DOUBLE_EQ(b, c.eb);
    float af = static_cast<float>(c.a), bf = static_cast<float>(c.b);
    ALIGN_ANGLE_SIGNS(af, bf);
    EXPECT_FLOAT_EQ(af, static_cast<float>(c.ea));
    EXPECT_FLOAT_EQ(bf, static_cast<float>(c.eb));
  }
}

TEST(AngleDifference, AcrossZeroAndAcrossPi) {
  struct Case {
    double a, b, expected;
  };
  const Case cases[] = {
      {0.1, -0.1, 0.2},                       // across zero
      {-0.1, 0.1, -0.2},
      {3.0, -3.0, 3.0 - (TWO_PI_F - 3.0)},    // across pi: the short way
      {0.5, 0.25, 0.25},
      {2.0, -2.0, 4.0 - TWO_PI_F},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ANGLE_DIFFERENCE_R8(c.a, c.b), c.expected, 1e-14) << c.a << " - " << c.b;
    EXPECT_NEAR(ANGLE_DIFFERENCE(static_cast<float>(c.a), static_cast<float>(c.b)), static_cast<float>(c.expected),
                2e-6f);
  }
}

TEST(AngleQuadrant, BoundariesBelongToTheNextQuadrant) {
  struct Case {
    double a;
    int q;
  };
  const Case cases[] = {
      {0.0, 1}, {1.0, 1}, {HALF_PI_F, 2}, {3.0, 2}, {PI_F, 3}, {4.0, 3}, {-0.1, 4}, {6.0, 4}, {-HALF_PI_F, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ANGLE_QUADRANT(static_cast<float>(c.a)), c.q) << "A = " << c.a;
    EXPECT_EQ(ANGLE_QUADRANT_R8(c.a), c.q) << "A = " << c.a;
  }
  // 3pi/2 differs between the twins: 4.71238899 in single precision,
  // three times the single-precision pi/2 (4.71238911) in double.
  EXPECT_EQ(ANGLE_QUADRANT(4.712389f), 4);
  EXPECT_EQ(ANGLE_QUADRANT_R8(4.712389), 3);
  EXPECT_EQ(ANGLE_QUADRANT_R8(4.71238911151886), 4);
}

TEST(ToPolar, RadiusAndAngle) {
  struct Case {
    double x, y, r, theta;
  };
  const Case cases[] = {
      {0.0, 0.0, 0.0, 0.0},   {-0.0, 0.0, 0.0, 0.0}, {0.0, -0.0, 0.0, 0.0},
      {0.0, 2.0, 2.0, M_PI / 2}, {-1.0, 0.0, 1.0, M_PI}, {3.0, -4.0, 5.0, -0.92729521800161219},
  };
  for (const Case& c : cases) {
    double r = -1.0, theta = -1.0;
    TO_POLAR(c.x, c.y, r, theta);
    EXPECT_DOUBLE_EQ(r, c.r);
    EXPECT_DOUBLE_EQ(theta, c.theta);
    EXPECT_FALSE(std::signbit(theta) && c.theta == 0.0);
  }
}

}  // namespace
