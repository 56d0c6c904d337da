// Tests of the capacity curves: the file form as the writer lays it out
// (compared with the layout gfortran prints from the same edit lists), the
// two readers with the instances and polar form they fill and every error
// report, the utilisation of points against a curve whose utilisation has a
// closed form, the allowable curvature interpolated from a stress table, and
// the two listing printers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/runtime.h"
#include "tabulation/capacity_curve_files.h"
#include "tabulation/capacity_curves.h"
#include "tabulation_test_support.h"

namespace {

using tabtest::Curve;
using test_support::split_lines;
using test_support::unit_lines;

constexpr int kCurveUnit = 111;

// ---- writer ------------------------------------------------------------------

std::string written_file(const Curve& c, int nt, int nu) {
  ScratchFolder dir;
  const std::string name = dir.file("curve.dat");
  rt::OpenOptions replace;
  replace.status = rt::OpenStatus::Replace;
  EXPECT_EQ(rt::open(90, name, replace), 0);
  WRITE_CAPACITY_CURVE_FILE(c.allowable, nt, nu, c.usage, c.effective, c.true_tension, 90);
  rt::close(90);
  return read_file(name);
}

TEST(CapacityCurveFile, WriterLayoutIsTheFortranLayout) {
  const Curve c = tabtest::ellipse_curve(1234.5);
  EXPECT_EQ(written_file(c, 5, 3), tabtest::golden_text("capacity_curve_ellipse.dat"));

  // 21 usage factors: 20 values per line, the rest on a line that starts
  // with the two blanks of its value.
  Curve wide;
  for (int k = 1; k <= 21; ++k) wide.usage.push_back(0.05 * k);
  wide.effective = {-5.0e2, 1.0e6};
  wide.true_tension = {0.0, 1.5e6};
  for (int k = 1; k <= 21; ++k) {
    wide.allowable.push_back(1.0e-3 * k);
    wide.allowable.push_back(-2.0e-4 * k);
  }
  EXPECT_EQ(written_file(wide, 2, 21), tabtest::golden_text("capacity_curve_21_usage_factors.dat"));
}

TEST(CapacityCurveFile, WriterNeedsTwoTensionsAndTwoUsageFactors) {
  const Curve c = tabtest::ellipse_curve(0.0);
  EXPECT_EQ(written_file(c, 1, 3), "");
  EXPECT_EQ(written_file(c, 5, 1), "");
}

// ---- readers -----------------------------------------------------------------

struct Reading {
  int istat = 99;
  std::vector<std::string> listing;
};

enum class Which { Cross, Helix };

Reading read_curve(Which which, const std::string& file, int ipr = 0) {
  Reading r;
  r.listing = unit_lines([&](int unit) {
    if (which == Which::Cross) {
      READ_CC_CAPACITY_CURVE_DATAFILE(file, ipr, unit, r.istat);
    } else {
      READ_HE_CAPACITY_CURVE_DATAFILE(file, ipr, unit, r.istat);
    }
  });
  EXPECT_FALSE(rt::is_open(kCurveUnit));
  return r;
}

Reading read_curve_text(Which which, const std::string& text, std::string* name_out = nullptr, int ipr = 0) {
  ScratchFolder dir;
  const std::string name = dir.file("curve.dat");
  write_file(name, text);
  if (name_out != nullptr) *name_out = name;
  return read_curve(which, name, ipr);
}

// The golden file holds the values as the writer rounds them (E10.4).
TEST(CapacityCurveReaders, ReadTheWrittenFileIntoTheirInstance) {
  const std::string file = std::string(TAVRIN_SOURCE_DIR) + "/tests/tabulation/golden/capacity_curve_ellipse.dat";
  const std::vector<double> u = {0.5, 0.75, 1.0};
  const std::vector<double> te = {0.0, 250.0, 500.0, 750.0, 1000.0};
  const std::vector<double> tt = {1234.0, 1484.0, 1734.0, 1984.0, 2234.0};
  const std::vector<double> b = {0.05, 0.0433, 0.0, 0.0, 0.0,     0.075, 0.07071, 0.0559,
                                 0.0,  0.0,    0.1, 0.09682, 0.0866, 0.06614, 0.0};
  struct Case {
    Which which;
    const CapacityCurves* curve;
    double tension_normalisation;
  };
  const Case cases[] = {{Which::Cross, &CROSS_SECTION_CURVE, 1.0 / 1000.0},
                        {Which::Helix, &HELIX_ELEMENT_CURVE, 1.0 / 2234.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.which == Which::Cross ? "cross section" : "helix element");
    const Reading r = read_curve(c.which, file);
    ASSERT_EQ(r.istat, 0);
    EXPECT_TRUE(r.listing.empty());
    const CapacityCurves& cc = *c.curve;
    ASSERT_EQ(cc.NTENSION, 5);
    ASSERT_EQ(cc.NUSAGE, 3);
    EXPECT_EQ(cc.NANGLE, 100);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(cc.USAGE_FACTOR(k), u[static_cast<std::size_t>(k - 1)]);
    for (int i = 1; i <= 5; ++i) {
      EXPECT_EQ(cc.EFFECTIVE_TENSION(i), te[static_cast<std::size_t>(i - 1)]);
      EXPECT_EQ(cc.TRUE_TENSION(i), tt[static_cast<std::size_t>(i - 1)]);
      for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(cc.ALLOWABLE_CURVATURE(i, k), b[static_cast<std::size_t>((k - 1) * 5 + i - 1)]) << i << "," << k;
    }
    EXPECT_DOUBLE_EQ(cc.TENSION_NORMALISATION, c.tension_normalisation);
    EXPECT_DOUBLE_EQ(cc.CURVATURE_NORMALISATION, 1.0 / 0.1);
    ASSERT_EQ(cc.POLAR_USAGE.size(), 4u);
    EXPECT_EQ(cc.POLAR_USAGE(1), 0.0);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(cc.POLAR_USAGE(k + 1), u[static_cast<std::size_t>(k - 1)]);
    for (int j = 1; j <= cc.NANGLE; ++j) EXPECT_EQ(cc.POLAR_RADIUS(1, j), 0.0);
    // End angles pulled inwards by 0.01 of the step, with the single-
    // precision pi/2 (values from numpy).
    EXPECT_EQ(cc.POLAR_ANGLE(1), 0.00015866629650467188);
    EXPECT_EQ(cc.POLAR_ANGLE(100), 1.5706377042097819);
  }
}

// A written file of 18 usage factors holds each tension level on one line
// and reads back as written (values rounded to E10.4).
TEST(CapacityCurveReaders, ReadBackAFileOfEighteenUsageFactors) {
  Curve c;
  for (int k = 1; k <= 18; ++k) c.usage.push_back(0.05 * k);
  c.effective = {0.0, 5.0e5, 1.0e6};
  c.true_tension = {2.5e5, 7.5e5, 1.25e6};
  for (int k = 1; k <= 18; ++k)
    for (int i = 1; i <= 3; ++i) c.allowable.push_back(0.0123456 * k / i);
  ScratchFolder dir;
  write_file(dir.file("curve.dat"), written_file(c, 3, 18));
  ASSERT_EQ(read_curve(Which::Cross, dir.file("curve.dat")).istat, 0);
  const CapacityCurves& cc = CROSS_SECTION_CURVE;
  EXPECT_EQ(cc.NUSAGE, 18);
  EXPECT_EQ(cc.USAGE_FACTOR(18), 0.9);
  EXPECT_EQ(cc.TRUE_TENSION(3), 1.25e6);
  EXPECT_EQ(cc.ALLOWABLE_CURVATURE(1, 1), 0.01235);  // 0.1235E-01
  EXPECT_EQ(cc.ALLOWABLE_CURVATURE(3, 18), 0.07407);  // 0.0740736 as 0.7407E-01
}

TEST(CapacityCurveReaders, AcceptCommasLeadingBlanksAndComments) {
  const std::string text =
      "! a comment\n  2\n' another\n        2\n      0.5 ,  1.0\n"
      "** tension levels\n  0.0, 10.0, 0.02, 0.04\n   100.0,110.0,0.01,0.02\n";
  const Reading r = read_curve_text(Which::Cross, text);
  ASSERT_EQ(r.istat, 0);
  const CapacityCurves& c = CROSS_SECTION_CURVE;
  EXPECT_EQ(c.NTENSION, 2);
  EXPECT_EQ(c.NUSAGE, 2);
  EXPECT_EQ(c.USAGE_FACTOR(2), 1.0);
  EXPECT_EQ(c.TRUE_TENSION(2), 110.0);
  EXPECT_EQ(c.ALLOWABLE_CURVATURE(2, 1), 0.01);
  EXPECT_DOUBLE_EQ(c.CURVATURE_NORMALISATION, 25.0);
}

TEST(CapacityCurveReaders, PolarTableHasAtLeastOneHundredAngles) {
  Curve c;
  c.usage = {0.5, 1.0};
  for (int i = 1; i <= 150; ++i) {
    c.effective.push_back(10.0 * i);
    c.true_tension.push_back(10.0 * i);
  }
  for (int k = 1; k <= 2; ++k)
    for (int i = 1; i <= 150; ++i) c.allowable.push_back(0.001 * k * (151 - i));
  ASSERT_EQ(read_curve_text(Which::Cross, tabtest::curve_file_text(c)).istat, 0);
  EXPECT_EQ(CROSS_SECTION_CURVE.NANGLE, 150);
  EXPECT_EQ(CROSS_SECTION_CURVE.POLAR_RADIUS.cols(), 150u);
  EXPECT_EQ(CROSS_SECTION_CURVE.POLAR_ANGLE(1), 0.00010542257284538603);
  EXPECT_EQ(CROSS_SECTION_CURVE.POLAR_ANGLE(150), 1.5706909479334412);
}

// Every error of the readers: the lines written and the status.  The line
// count counts every physical line read, comments included.
TEST(CapacityCurveReaders, ErrorReports) {
  const std::string good_head = "**\n 2\n**\n 2\n 0.5 1.0\n";
  std::string long_line = "  0.0 10.0 0.01 0.02";
  long_line += std::string(400, ' ') + "9\n";
  struct Case {
    std::string name, text;
    Which which;
    std::vector<std::string> tail;  // after the header and the file name line
    int recoline_lines = 0;         // lines of the line reader's own report before ours
  };
  const Case cases[] = {
      {"tension count 1", "**\n 1\n**\n 2\n", Which::Cross, {"     Read error in line     2 on cross section capacity file",
        "     Value not accepted: number of tension levels must be at least 2"}},
      {"usage count 1", "**\n 3\n**\n 1\n", Which::Helix, {"     Read error in line     4 on helix element capacity file",
        "     Value not accepted: number of usage factors must be at least 2"}},
      {"count not an integer", " 2.5\n", Which::Cross, {"     Read error in line     1 on cross section capacity file",
        "     Value not accepted: 2.5 (value 1 of the line) is not an integer"}},
      {"usage factors missing", "**\n 2\n**\n 3\n 0.5 1.0\n", Which::Cross,
       {"     Read error in line     5 on cross section capacity file",
        "     Value not accepted: 3 values expected, 2 found"}},
      {"short data line", good_head + " 0 10 0.01\n", Which::Cross,
       {"     Read error in line     6 on cross section capacity file",
        "     Value not accepted: 4 values expected, 3 found"}},
      {"value not a number", good_head + " 0 10 0.01 x\n", Which::Helix,
       {"     Read error in line     6 on helix element capacity file",
        "     Value not accepted: x (value 4 of the line) is not a number"}},
      {"nan is no value", good_head + " 0 10 0.01 nan\n", Which::Cross,
       {"     Read error in line     6 on cross section capacity file",
        "     Value not accepted: nan is not a finite number"}},
      {"curvature beyond single precision", good_head + " 0 10 0.01 -1e300\n", Which::Helix,
       {"     Read error in line     6 on helix element capacity file",
        "     Value not accepted: -1e300 is beyond single precision"}},
      {"negative true tension, cross-section reader", good_head + " 0 10 0.01 0.02\n 20 -1 0.01 0.02\n",
       Which::Cross, {"     Read error in line     7 on cross section capacity file",
        "     Value not accepted: true tension must not be negative"}},
      {"negative true tension, helix reader", good_head + "** first\n 0 -0.5 0.01 0.02\n", Which::Helix,
       {"     Read error in line     7 on helix element capacity file",
        "     Value not accepted: true tension must not be negative"}},
      {"file ends early", good_head + " 0 10 0.01 0.02\n", Which::Cross,
       {"     Read error in line     7 on cross section capacity file"}, 5},
      {"no positive effective tension", good_head + " 0 10 0.01 0.02\n -5 20 0.01 0.02\n", Which::Cross,
       {"     Read error in line     7 on cross section capacity file",
        "     Value not accepted: no effective tension greater than 0"}},
      {"no positive true tension", good_head + " 10 0 0.01 0.02\n 20 0 0.01 0.02\n", Which::Helix,
       {"     Read error in line     7 on helix element capacity file",
        "     Value not accepted: no true tension greater than 0"}},
      // A usage factor without a positive allowable curvature has polar
      // angle 0 at every tension level and no polar radius above angle 0;
      // the first such usage factor is named.
      {"no positive curvature", good_head + " 0 10 0 0\n 20 30 0 0\n", Which::Cross,
       {"     Read error in line     7 on cross section capacity file",
        "     Value not accepted: usage factor 0.500000E+00 with no allowable curvature greater than 0"}},
      // A curvature below 0 allows nothing and has no polar radius: refused
      // in its line, by its position.
      {"negative curvature", good_head + " 0 10 0.01 -0.1\n 20 30 0.01 0.02\n", Which::Cross,
       {"     Read error in line     6 on cross section capacity file",
        "     Value not accepted: allowable curvature -.100000E+00 (value 4 of the line) must not be negative"}},
      {"one usage factor without a positive curvature", "**\n 2\n**\n 3\n 0.1 0.5 1.0\n 0 10 0 0.01 0.02\n"
       " 20 30 0 0.005 0.01\n", Which::Helix,
       {"     Read error in line     7 on helix element capacity file",
        "     Value not accepted: usage factor 0.100000E+00 with no allowable curvature greater than 0"}},
      // The utilisation interpolates between the usage factors, which must
      // rise from above 0; the usage-factor line is named.
      {"usage factor 0", "**\n 2\n**\n 2\n 0 1.0\n", Which::Cross,
       {"     Read error in line     5 on cross section capacity file",
        "     Value not accepted: usage factor 0.000000E+00 not greater than 0"}},
      {"negative usage factor", "**\n 2\n**\n 3\n 0.5 -0.8 1.0\n", Which::Helix,
       {"     Read error in line     5 on helix element capacity file",
        "     Value not accepted: usage factor -.800000E+00 not greater than 0"}},
      {"usage factors descending", "**\n 2\n**\n 3\n 0.5, 1.0, 0.8\n", Which::Cross,
       {"     Read error in line     5 on cross section capacity file",
        "     Value not accepted: usage factor 0.800000E+00 not greater than the usage factor before it"}},
      {"usage factor repeated", "**\n 2\n**\n 2\n 0.8 0.8\n", Which::Cross,
       {"     Read error in line     5 on cross section capacity file",
        "     Value not accepted: usage factor 0.800000E+00 not greater than the usage factor before it"}},
      {"line beyond 400 columns", good_head + long_line, Which::Cross,
       {"     Read error in line     6 on cross section capacity file",
        "     Value not accepted: data line longer than 400 characters"}},
      {"usage factors beyond the room", "**\n 2\n**\n 199\n", Which::Cross,
       {"     Read error in line     4 on cross section capacity file",
        "     Limit exceeded: at most 198 usage factors"}},
      {"tension levels beyond the room", " 10001\n", Which::Helix,
       {"     Read error in line     1 on helix element capacity file",
        "     Limit exceeded: at most 10000 tension levels"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string name;
    const Reading r = read_curve_text(c.which, c.text, &name);
    EXPECT_EQ(r.istat, -1);
    const std::string routine =
        c.which == Which::Cross ? "READ_CC_CAPACITY_CURVE_DATAFILE" : "READ_HE_CAPACITY_CURVE_DATAFILE";
    std::vector<std::string> expected;
    if (c.recoline_lines > 0) {
      expected = {"", "     ** Error in routine RECOLINE **", "     End of file detected",
                  "     File unit.....:   111", "     Line number...:     7", "     File name.....: " + name};
    }
    expected.push_back("");
    expected.push_back("     ** Error in routine " + routine + " **");
    expected.push_back("     File name.....: " + name);
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(r.listing, expected);
  }
}

TEST(CapacityCurveReaders, OpenFailureAndContinuedDataLines) {
  const Reading missing = read_curve(Which::Helix, "/nonexistent/folder/curve.dat");
  EXPECT_EQ(missing.istat, -1);
  const std::vector<std::string> open_error = {"",
                                               "     ** Error in routine READ_HE_CAPACITY_CURVE_DATAFILE **",
                                               "     File open Error",
                                               "     File Unit.....:   111",
                                               "     File name.....: /nonexistent/folder/curve.dat",
                                               "     Error code....:    -1",
                                               "     Reason........: No such file or directory"};
  EXPECT_EQ(missing.listing, open_error);

  // A file of 21 usage factors continues its lines: the readers want all
  // values of a line on that line, so the usage-factor line fails.
  const std::string wide = std::string(TAVRIN_SOURCE_DIR) + "/tests/tabulation/golden/capacity_curve_21_usage_factors.dat";
  const Reading r = read_curve(Which::Cross, wide);
  EXPECT_EQ(r.istat, -1);
  ASSERT_EQ(r.listing.size(), 5u);
  EXPECT_EQ(r.listing[3], "     Read error in line    12 on cross section capacity file");
  EXPECT_EQ(r.listing[4], "     Value not accepted: 21 values expected, 20 found");
}

// ---- polar form and utilisation -----------------------------------------------

void utilisation(Which which, const std::vector<double>& kappa, const std::vector<double>& tens,
                 std::vector<double>& ut) {
  ut.assign(kappa.size(), -1.0);
  const int n = static_cast<int>(kappa.size());
  if (which == Which::Cross) {
    CC_CAPACITY_UTILISATION(kappa, tens, n, ut);
  } else {
    HE_CAPACITY_UTILISATION(kappa, tens, n, ut);
  }
}

// Points inside, on and outside the curves of the ellipse, on both sides of
// the tension and curvature axes: the utilisation is the closed form
// sqrt((T/TC)^2 + (kappa/KC)^2).  The helix element curve takes its polar
// form from the true tension, the cross-section curve from the effective
// tension.
TEST(CapacityUtilisation, EllipticalCurveGivesItsClosedForm) {
  struct Point {
    double kappa, tension;
  };
  const std::vector<Point> points = {
      {0.0, 0.0},        // origin
      {0.03, 0.0},       // inside, pure curvature
      {0.0, 400.0},      // inside, pure tension
      {0.02, 300.0},     // inside
      {0.06, 450.0},     // on the curve of 0.75
      {0.05, -866.0},    // negative tension: its absolute value
      {-0.05, 866.0},    // negative curvature: the same utilisation
      {0.08, 600.0},     // on the curve of 1.0
      {0.1, 0.0},        // on the curve of 1.0, on the curvature axis
      {0.12, 900.0},     // outside the outermost curve
      {0.0, 1500.0},     // outside, on the tension axis
      {0.2, 0.0},        // outside, on the curvature axis
  };
  std::vector<double> kappa, tens;
  for (const Point& p : points) {
    kappa.push_back(p.kappa);
    tens.push_back(p.tension);
  }
  for (Which which : {Which::Cross, Which::Helix}) {
    SCOPED_TRACE(which == Which::Cross ? "cross section" : "helix element");
    Curve c = tabtest::ellipse_curve(300.0);
    if (which == Which::Helix) std::swap(c.effective, c.true_tension);
    ASSERT_EQ(read_curve_text(which, tabtest::curve_file_text(c)).istat, 0);
    std::vector<double> ut;
    utilisation(which, kappa, tens, ut);
    for (std::size_t p = 0; p < points.size(); ++p)
      EXPECT_NEAR(ut[p], tabtest::ellipse_utilisation(points[p].kappa, points[p].tension), 1e-12)
          << points[p].kappa << " " << points[p].tension;
  }
}

// Straight-line curves (not circles in the normalised plane): the polar
// radii at five of the angles (numpy, oracle/capacity_curve_oracle.py), and
// a point at one of the polar angles on the curve of usage factor u gets u.
TEST(CapacityUtilisation, StraightLineCurvesPolarRadiiAndPointsAtTabulatedAngles) {
  Curve c;
  c.usage = {0.5, 0.8, 1.0};
  c.effective = {0.0, 200.0, 400.0, 600.0, 800.0, 1000.0};
  c.true_tension = c.effective;
  for (double u : c.usage)
    for (double t : c.effective) c.allowable.push_back(std::fmax(0.0, 0.05 * (u - t / 1000.0)));
  ASSERT_EQ(read_curve_text(Which::Cross, tabtest::curve_file_text(c)).istat, 0);
  const CapacityCurves& cc = CROSS_SECTION_CURVE;
  const int angles[] = {1, 17, 50, 83, 100};
  const double radii[3][5] = {
      {0.5998784384421432, 0.4116871378642656, 0.3749583088887772, 0.4360328729288266, 0.499962382639097},
      {0.7999173780437399, 0.6678048670288498, 0.5668279021725969, 0.6595426939798901, 0.7999174008054772},
      {0.9998864116727284, 0.8219392590700855, 0.7211102550927979, 0.81715135957343, 0.9998864429654717}};
  for (int k = 1; k <= 3; ++k)
    for (int a = 0; a < 5; ++a) EXPECT_NEAR(cc.POLAR_RADIUS(k + 1, angles[a]), radii[k - 1][a], 1e-13) << k << " " << a;
  std::vector<double> kappa, tens, expected;
  for (int k = 1; k <= 3; ++k) {
    for (int j : angles) {
      const double r = cc.POLAR_RADIUS(k + 1, j), th = cc.POLAR_ANGLE(j);
      kappa.push_back(r * std::sin(th) / cc.CURVATURE_NORMALISATION);
      tens.push_back(r * std::cos(th) / cc.TENSION_NORMALISATION);
      expected.push_back(c.usage[static_cast<std::size_t>(k - 1)]);
    }
  }
  std::vector<double> ut;
  utilisation(Which::Cross, kappa, tens, ut);
  for (std::size_t p = 0; p < ut.size(); ++p) EXPECT_NEAR(ut[p], expected[p], 1e-12) << p;
}

// ---- allowable curvature from a stress table ----------------------------------

// Stress linear in curvature: sigma = S0(j) + E kappa in column j; the
// curvature at which sigma reaches X is (X - S0(j))/E, never below 0.
TEST(InterpolateCurves, CurvatureAtWhichEachColumnReachesTheStress) {
  const std::vector<double> kappa = {0.0, 0.01, 0.02, 0.04};
  const std::vector<double> s0 = {100.0, 250.0, 400.0, 500.0};
  const double e = 1.0e4;
  std::vector<double> tab;
  for (double s : s0)
    for (double k : kappa) tab.push_back(s + e * k);
  std::vector<double> out(4, -1.0);
  INTERPOLATE_CURVES(kappa, 4, 4, tab, 450.0, out);
  // 0.035 within the table, 0.02 on a grid point, 0.005 near its start;
  // the last column starts above 450: extrapolation gives -0.005, kept at 0.
  const std::vector<double> expected = {0.035, 0.02, 0.005, 0.0};
  for (std::size_t j = 0; j < 4; ++j) EXPECT_NEAR(out[j], expected[j], 1e-15) << j;
  INTERPOLATE_CURVES(kappa, 1, 4, tab, 600.0, out);  // beyond the table: extrapolated
  EXPECT_NEAR(out[0], 0.05, 1e-15);
}

// ---- printers ------------------------------------------------------------------

TEST(CapacityCurvePrinters, LayoutsAreTheFortranLayouts) {
  const Curve c = tabtest::ellipse_curve(1234.5);
  const std::vector<std::string> modes = unit_lines([&](int unit) {
    for (int mode : {1, 2, 3})
      PRINT_ALLOWABLE_CURVATURE(c.allowable, 5, 3, c.usage, c.effective, c.true_tension, mode, unit);
  });
  EXPECT_EQ(modes, tabtest::golden_lines("allowable_curvature_modes.log"));

  std::vector<double> r;
  for (int j = 1; j <= 3; ++j)
    for (int k = 1; k <= 4; ++k) r.push_back(0.25 * (k - 1) + 0.01 * j);
  const std::vector<double> f = {0.0, 0.5, 0.75, 1.0};
  const std::vector<double> theta = {1.5707963705062866e-4, 0.7853981852531433, 1.5706392908096313};
  const std::vector<std::string> polar =
      unit_lines([&](int unit) { PRINT_POLAR_CAPACITY_CURVE(r, 3, 4, f, theta, unit); });
  EXPECT_EQ(polar, tabtest::golden_lines("polar_capacity_curve.log"));

  const std::vector<std::string> nothing = unit_lines([&](int unit) {
    PRINT_ALLOWABLE_CURVATURE(c.allowable, 0, 3, c.usage, c.effective, c.true_tension, 1, unit);
    PRINT_POLAR_CAPACITY_CURVE(r, 0, 4, f, theta, unit);
  });
  EXPECT_TRUE(nothing.empty());
}

// IPR = 1: the curve is printed after it is read, with its tension column.
TEST(CapacityCurvePrinters, ReaderPrintsTheCurveOnRequest) {
  const std::string file = std::string(TAVRIN_SOURCE_DIR) + "/tests/tabulation/golden/capacity_curve_ellipse.dat";
  const Reading helix = read_curve(Which::Helix, file, 1);
  ASSERT_EQ(helix.istat, 0);
  const std::vector<std::string> modes = tabtest::golden_lines("allowable_curvature_modes.log");
  // Header block, the mode-2 table (13 lines), the polar form (8 + 100
  // lines), then the normalisation factors.
  ASSERT_EQ(helix.listing.size(), 6u + 13u + 108u + 5u);
  const std::vector<std::string> head = {"", "", "     " + std::string(58, '-'),
                                         "     Capacity curve input file.: " + file,
                                         "     Tension representation....:  True tension on helix element",
                                         "     " + std::string(58, '-')};
  EXPECT_EQ(std::vector<std::string>(helix.listing.begin(), helix.listing.begin() + 6), head);
  EXPECT_EQ(std::vector<std::string>(helix.listing.begin() + 6, helix.listing.begin() + 19),
            std::vector<std::string>(modes.begin() + 13, modes.begin() + 26));
  EXPECT_EQ(helix.listing[20], "     Normalised polar capacity curve - allowable polar radius ");
  EXPECT_EQ(helix.listing[25], "                 0.0000E+00  0.5000E+00  0.7500E+00  0.1000E+01");
  const std::vector<std::string> tail = {"", "", "     Tension normalisation factor....: 0.447628E-03",
                                         "     Curvature normalisation factor..: 0.100000E+02", ""};
  EXPECT_EQ(std::vector<std::string>(helix.listing.end() - 5, helix.listing.end()), tail);

  const Reading cross = read_curve(Which::Cross, file, 1);
  ASSERT_EQ(cross.istat, 0);
  EXPECT_EQ(cross.listing[4], "     Tension representation....:  Effective tension on cross section");
  EXPECT_EQ(std::vector<std::string>(cross.listing.begin() + 6, cross.listing.begin() + 19),
            std::vector<std::string>(modes.begin(), modes.begin() + 13));
  EXPECT_EQ(cross.listing[cross.listing.size() - 3], "     Tension normalisation factor....: 0.100000E-02");
}

}  // namespace
