// Tests of the helix pitch and lay angle routines, the pitch radius of a
// layer of touching helix elements and the orthotropic material checks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cross_section_test_support.h"
#include "crosssection/cross_section_checks.h"
#include "runtime/runtime.h"

namespace {

constexpr double kTwoPiSp = 6.2831854820251465;  // single-precision 2 pi, widened

TEST(HelixPitch, PitchAndAngleAreTheClosedFormsOfAHelix) {
  // P = 2 pi R / tan(alpha) and alpha = atan(2 pi R / P), signs kept apart.
  struct Case {
    double alpha, radius;
  };
  for (const Case& c : {Case{0.5, 0.1}, Case{-0.5, 0.1}, Case{1.2, 0.25}, Case{0.01, 2.0}}) {
    SCOPED_TRACE(c.alpha);
    const double pitch = PITCH_FROM_ANGLE(c.alpha, c.radius);
    EXPECT_DOUBLE_EQ(pitch, kTwoPiSp * c.radius / std::tan(std::fabs(c.alpha)));
    EXPECT_GT(pitch, 0.0);
    const double signed_pitch = c.alpha < 0 ? -pitch : pitch;
    EXPECT_NEAR(ANGLE_FROM_PITCH(signed_pitch, c.radius), c.alpha, 1e-14);
  }
}

TEST(HelixPitch, LimitsOfAStraightAndOfACircumferentialHelix) {
  EXPECT_EQ(PITCH_FROM_ANGLE(0.0, 0.1), 1e10);
  EXPECT_EQ(ANGLE_FROM_PITCH(0.0, 0.1), 1.5707963705062866);
  EXPECT_EQ(ANGLE_FROM_PITCH(-1.0e-11, 0.1), 1.5707963705062866);
  EXPECT_DOUBLE_EQ(ANGLE_FROM_PITCH(-1.0, 1.0), -std::atan(6.2831854820251465));
}

TEST(ContactLayerRadius, TouchingElementsAtZeroLayAngleSitOnTheRegularPolygon) {
  // N circles of radius r touching around a centre: R = r / sin(pi / N).
  // The routine works with the single-precision pi: agreement to 1e-6.
  for (int n : {3, 4, 20, 60}) {
    SCOPED_TRACE(n);
    EXPECT_NEAR(CONTACT_LAYER_RADIUS(0.0, n, 0.005), 0.005 / std::sin(M_PI / n), 1e-6 * 0.005 / std::sin(M_PI / n));
  }
  EXPECT_NEAR(CONTACT_LAYER_RADIUS(0.0, 4, 1.0), std::sqrt(2.0), 1e-6);
  EXPECT_EQ(CONTACT_LAYER_RADIUS(0.3, 2, 1.0), 0.0);
  // A lay angle widens the gap along the circumference by 1 / cos(alpha)
  // (single-precision pi again: agreement to 1e-6).
  const double a = 0.6;
  const double t = std::tan(M_PI / 2 - M_PI / 20) / std::cos(a);
  const double r = 0.005 * std::sqrt(t * t + 1.0);
  EXPECT_NEAR(CONTACT_LAYER_RADIUS(a, 20, 0.005), r, 1e-6 * r);
}

TEST(Clpirad, FindsTheLayAngleAtWhichTheContactRadiusIsTheHelixRadius) {
  // Reference roots from a bracketing root finder run offline on
  // contact radius(x) = tan(x) P / 2 pi with the routine's constants.
  struct Case {
    double pitch;
    int n;
    double rhel, angle, radius;
  };
  const Case cases[] = {
      {0.5, 20, 0.005, 0.4124546071452767, 0.034819331177977204},
      {-0.5, 20, 0.005, -0.4124546071452767, 0.034819331177977204},
      {0.4, 30, 0.005, 0.8466512369916426, 0.07198092881321407},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pitch);
    double angle = 7.0, radius = 7.0;
    int istat = 99;
    const std::string out = xst::unit_text([&](int u) { CLPIRAD(c.pitch, c.n, c.rhel, angle, radius, u, istat); });
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(out, "");
    EXPECT_NEAR(angle, c.angle, 1e-11);
    EXPECT_NEAR(radius, c.radius, 1e-11 * c.radius);
    // The radius is that of a helix of the pitch at the angle found.
    EXPECT_NEAR(radius, std::tan(std::fabs(angle)) * std::fabs(c.pitch) / (2 * M_PI), 1e-10 * radius);
  }
}

// The shortest pitch at which CLPIRAD finds the radius where the elements
// touch: 2 pi Y(x)/tan(x) at the scan's last angle x = 88 pi/178 (offline,
// with the routine's constants). Just above it the radius is found, just
// below it the elements overlap at every radius the scan tries.
TEST(Clpirad, ShortestPitchAtWhichTheElementsTouch) {
  struct Case {
    int n;
    double rhel, pitch;
  };
  const Case cases[] = {
      {12, 0.005, 0.11726542571413809},
      {60, 0.005, 0.5995457066354744},
      // 84 wires 6.5 mm thick; oracle/round_wire_pitch.py finds 0.5458305
      // from the touching of the wires' sections, 1.1E-6 below (the
      // routine's single-precision pi).
      {84, 0.00325, 0.5458311566862611},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    const double p = SHORTEST_CONTACT_PITCH(c.n, c.rhel);
    EXPECT_NEAR(p, c.pitch, 1e-12 * c.pitch);
    double angle = 0.0, radius = 0.0;
    int istat = 99;
    CLPIRAD(p * (1.0 + 1e-9), c.n, c.rhel, angle, radius, 0, istat);
    EXPECT_EQ(istat, 0);
    CLPIRAD(-p * (1.0 + 1e-9), c.n, c.rhel, angle, radius, 0, istat);
    EXPECT_EQ(istat, 0);
    CLPIRAD(p * (1.0 - 1e-9), c.n, c.rhel, angle, radius, 0, istat);
    EXPECT_EQ(istat, -1);
  }
}

// The shortest pitch as the refusal prints it (E10.4) is one to type back:
// CLPIRAD takes the pitch as printed, and refuses the pitch one unit of the
// last digit below it.  Where the value rounds down (0.5458312, 0.5995457,
// 545.8312 mm) the text is rounded up; where it rounds up already
// (0.1172654, 0.0362986) it stands as it rounds.  The values are those of
// ShortestPitchAtWhichTheElementsTouch (offline).
TEST(Clpirad, ShortestPitchAsPrintedIsAccepted) {
  struct Case {
    int n;
    double rhel;
    const char* text;
    double below;  // the printed pitch less one unit of its last digit
  };
  const Case cases[] = {
      {12, 0.005, "0.1173E+00", 0.1172},
      {60, 0.005, "0.5996E+00", 0.5995},
      {84, 0.00325, "0.5459E+00", 0.5458},
      {84, 3.25, "0.5459E+03", 545.8},  // the same wires in millimetres
      {3, 0.01, "0.3630E-01", 0.03629},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = SHORTEST_CONTACT_PITCH_TEXT(c.n, c.rhel);
    EXPECT_EQ(text, c.text);
    double typed = 0.0, angle = 0.0, radius = 0.0;
    ASSERT_TRUE(rt::read_list(text, typed).ok());
    int istat = 99;
    CLPIRAD(typed, c.n, c.rhel, angle, radius, 0, istat);
    EXPECT_EQ(istat, 0);
    CLPIRAD(c.below, c.n, c.rhel, angle, radius, 0, istat);
    EXPECT_EQ(istat, -1);
  }
}

TEST(Clpirad, FailureReports) {
  const std::string report_two =
      "\n     ** Error in subroutine CLPIRAD **\n\n     No solution found for pitch radius of contact layer\n\n"
      "     PITCH - Helix pitch lenght.................: 0.5000E+00\n"
      "     RHEL  - Radius of helix elements...........: 0.5000E-02\n"
      "     NHEL  - Number of helix elements in layer..:   2\n";
  double angle = 7.0, radius = 7.0;
  int istat = 0;
  EXPECT_EQ(xst::unit_text([&](int u) { CLPIRAD(0.5, 2, 0.005, angle, radius, u, istat); }), report_two);
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(angle, 0.0);
  EXPECT_EQ(radius, 0.005);

  // A pitch of 0: the helix radius is 0 at every angle, no sign change.
  istat = 0;
  const std::string out = xst::unit_text([&](int u) { CLPIRAD(-0.0, 12, 0.005, angle, radius, u, istat); });
  EXPECT_EQ(istat, -1);
  EXPECT_NE(out.find("     NHEL  - Number of helix elements in layer..:  12\n"), std::string::npos);

  // No report below unit 1.
  istat = 0;
  CLPIRAD(0.5, 1, 0.005, angle, radius, 0, istat);
  EXPECT_EQ(istat, -1);
}

TEST(MaterialCheck, AdmissibleAndRejectedConstants) {
  struct Case {
    const char* what;
    double e11, e22, e33, g23, p12, p13, p23;
    int istat;
    const char* failed;  // the condition named in the report
  };
  const Case cases[] = {
      {"carbon/epoxy", 1.35e11, 1.0e10, 1.0e10, 3.5e9, 0.3, 0.3, 0.45, 0, ""},
      {"isotropic", 2.2e9, 2.2e9, 2.2e9, 8.1e8, 0.35, 0.35, 0.35, 0, ""},
      {"P12 too large", 1.0, 4.0, 4.0, 1.0, 0.5, 0.1, 0.1, -1, "ABS(P12) .GE. SQRT(E11/E22)"},
      {"P13 too large", 4.0, 1.0, 4.0, 1.0, 0.1, 1.0, 0.1, -1, "ABS(P13) .GE. SQRT(E11/E33)"},
      {"P23 too large", 4.0, 1.0, 4.0, 1.0, 0.1, 0.1, -0.5, -1, "ABS(P23) .GE. SQRT(E22/E33)"},
      // D = 1 - 0.25 - 0.25 - 0.25 - 0.25 = 0.
      {"zero determinant", 1.0, 1.0, 1.0, 1.0, 0.5, 0.5, 0.5, -1,
       "1.-P12*P21-P13*P31-P23*P32-2.*P21*P32*P13 .LE. 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int istat = 99;
    const std::string out = xst::unit_text(
        [&](int u) { MPROP_CHECK4(c.e11, c.e22, c.e33, c.g23, c.p12, c.p13, c.p23, u, istat); });
    EXPECT_EQ(istat, c.istat);
    if (c.istat == 0) {
      EXPECT_EQ(out, "");
      continue;
    }
    EXPECT_NE(out.find("\n     " + std::string(c.failed) + "\n"), std::string::npos) << out;
    const std::string tail = "\n\n     ** Error in Routine MPROP_CHECK4 **\n";
    ASSERT_GE(out.size(), tail.size());
    EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
  }
}

TEST(MaterialCheck, FullReportOfTheDeterminantTest) {
  int istat = 0;
  const std::string out = xst::unit_text([&](int u) { MPROP_CHECK(1.0, 1.0, 1.0, 0.5, 0.5, 0.5, u, istat); });
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(out,
            "\n     ** Error in Routine MPROP_CHECK **\n\n"
            "     Un-physical material properties specified, see theory manual\n\n\n"
            "     1.-P12*P21-P13*P31-P23*P32-2.*P21*P32*P13 .LE. 0\n\n\n"
            "     Specified material properties\n     -----------------------------\n\n"
            "     E-modulus, E11..........: 0.1000E+01\n     E-modulus, E22..........: 0.1000E+01\n"
            "     E-modulus, E33..........: 0.1000E+01\n     Poissons number, P12....: 0.5000E+00\n"
            "     Poissons number, P13....: 0.5000E+00\n     Poissons number, P23....: 0.5000E+00\n\n"
            "     Derived material properties\n     ---------------------------\n\n"
            "     P21 = P12*E22/E11.......: 0.5000E+00\n     P31 = P13*E33/E11.......: 0.5000E+00\n"
            "     P32 = P23*E33/E22.......: 0.5000E+00\n");
}

TEST(MaterialCheck, ModulusNotPositive) {
  int istat = 0;
  const std::string out =
      xst::unit_text([&](int u) { MPROP_CHECK4(1.0e9, 2.0e9, 0.0, 1.0e9, 0.3, 0.3, 0.3, u, istat); });
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(out,
            "\n     ** Error in Routine MPROP_CHECK4 **\n\n     Negative material modulus specified\n\n"
            "     E-modulus, E11..........: 0.1000E+10\n     E-modulus, E22..........: 0.2000E+10\n"
            "     E-modulus, E33..........: 0.0000E+00\n     Shear modulus, G23......: 0.1000E+10\n");
}

}  // namespace
