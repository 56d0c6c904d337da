// helix_fatigue_test.cpp - HELIX_FATIGUE, the short-term helix fatigue
// analysis, on the tendon pipe of examples/tendon_pipe.csd under the
// constant-amplitude series of the examples (5 periods of a sinusoidal
// Y-curvature, constant tension):
//   - a tendon of layer 2 with a tabulated axisymmetric response: its only
//     varying stress is the stick/slip friction stress, which swings between
//     its full-slip limits +-F R phi / (A sin alpha) (F the tabulated
//     friction, R the pitch radius, phi the folded helix position); the
//     damage per location is the Miner sum n dS^m / a over the duration,
//     with the cycle count n = 5, checked in the damage file, the cycle
//     distribution and the life listing;
//   - the steel pipe (a cylinder layer) with the solved system: the bending
//     stress kappa X3 E of each hot spot gives the range, with the curvature
//     conversion factor and an analysis time window;
//   - the frequency filter: a fast curvature component on top of the slow
//     one is removed by the low pass, the damage becomes that of the slow
//     component alone, while the listed stress statistics stay those of the
//     unfiltered series; a high pass leaves the mean stress correction its
//     cycle means; a low pass longer than the record is not applied;
//   - the failures of the routine with their exact lines, and the layouts of
//     its own blocks against tests/fatigue/oracle/short_term_oracle.f90
//     (gfortran, section G).
#include "fatigue/helix_fatigue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "bending/helix_stress_series.h"
#include "crosssection/axsy_store.h"
#include "crosssection/cross_section_model.h"
#include "fatigue/fatigue_counts.h"
#include "fatigue/fatigue_settings.h"
#include "fatigue/sn_library.h"
#include "fatigue_test_support.h"
#include "frame/analysis_entries.h"
#include "frame/captured_output.h"
#include "frame/run_control.h"
#include "short_term_test_support.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// One slope, a = 1e14, m = 3, no cut-off.
const char* const kLibrary = "FATIGUE CAPACITY DATA\nTendon wire in air\n14.0  3.0  0.0  0.0\n0.0  0.0\nEND\n";

// The tendons of layer 2 with the stick/slip friction stress at each
// step's tension, three helix positions (30, 60 and 120 degrees), two hot
// spots, a tabulated response of 4000 N/m friction and 200 MPa axial stress
// at every tension, and the cycle distribution in classes of 10 MPa.
const std::string kTendonInput =
    "FATIGUE ANALYSIS HELIX ELEMENT\n2  Tendon wire 5 mm\nTendon wire in air\n1.0\n"
    "HELIX MODEL\n2\n"
    "HELIX ELEMENT POSITION SPECIFICATION\n3\n30.0  60.0  120.0\n"
    "CIRCULAR ELEMENT HOTSPOTS\n2\n"
    "STRESS CONVERSION FACTOR\n1.0E-6\n"
    "TABULATED AXI-SYMMETRIC RESPONSE\n2  1.0\n0.0  4000.0  2.0E8  0.0\n2.0E6  4000.0  2.0E8  0.0\n"
    "CYCLE DISTRIBUTION\n20  200.0\n"
    "FATIGUE LOAD CASES\ncurvature_y\ncurvature_z\ntension\nEND FATIGUE LOAD CASES\nEND\n";

// The steel pipe (layer 1) with hot spots at 90 and 30 degrees on its outer
// radius 0.11 and the curvature conversion factor 0.1.
const std::string kCylinderInput =
    "FATIGUE ANALYSIS CYLINDER\n1\nTendon wire in air\n1.0\n"
    "CIRCULAR ELEMENT HOTSPOT SPECIFICATION\n2\n90.0  30.0\n"
    "STRESS CONVERSION FACTOR\n1.0E-6\nCURVATURE CONVERSION FACTOR\n0.1\n"
    "FATIGUE LOAD CASES\ncurvature_y\ncurvature_z\ntension\nEND FATIGUE LOAD CASES\nEND\n";

// One location of the tendons of layer 2 with the solved system at each
// step, its stress series exported; no curvature, so that the stress is
// the axial stress of the step's tension.
const std::string kResolvedInput =
    "FATIGUE ANALYSIS HELIX ELEMENT\n2  Tendon wire 5 mm\nTendon wire in air\n1.0\n"
    "HELIX MODEL\n2\nHELIX ELEMENT POSITIONS\n1\nCIRCULAR ELEMENT HOTSPOTS\n1\n"
    "STRESS CONVERSION FACTOR\n1.0E-6\nFATIGUE STRESS EXPORT\n"
    "FATIGUE LOAD CASES\nZERO\nZERO\ntension\nEND FATIGUE LOAD CASES\nEND\n";
const std::string kResolvedCases = "FATIGUE LOAD CASES\nZERO\nZERO\ntension\n";
const std::string kPressureCases =
    "CONTACT PRESSURE FATIGUE LOADING\nFATIGUE LOAD CASES\nZERO\nZERO\ntension\npressure\n";

// The tabulated response of kTendonInput; without it the tendon's
// axisymmetric response comes from the solved system.
const std::string kTable =
    "TABULATED AXI-SYMMETRIC RESPONSE\n2  1.0\n0.0  4000.0  2.0E8  0.0\n2.0E6  4000.0  2.0E8  0.0\n";
std::string without(std::string text, const std::string& cut) { return text.erase(text.find(cut), cut.size()); }
// TEXT with its first FROM replaced by TO.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

// An angle of [0, 2 pi) folded into [0, pi / 2].
double fold(double p) {
  if (p < kPi / 2) return p;
  if (p < kPi) return kPi - p;
  if (p < 1.5 * kPi) return p - kPi;
  return 2 * kPi - p;
}

// The range of the tendon's friction stress at full slip, in MPa.
double friction_range(double friction, double position_deg) {
  const double r = (2.0 * 0.110 + 0.005) / 2.0;
  const double area = kPi * 0.005 * 0.005 / 4.0;
  const double alpha = 35.0 * kPi / 180.0;
  return 2.0 * friction * r * fold(position_deg * kPi / 180.0) / (area * std::sin(alpha)) * 1.0e-6;
}

// Miner sum of N cycles of range S over DUR seconds.
double damage_rate(int n, double s, double dur) { return n * s * s * s / 1.0e14 / dur; }

int count_lines(const std::vector<std::string>& lines, const std::string& text) {
  int n = 0;
  for (const std::string& l : lines) n += l == text ? 1 : 0;
  return n;
}

class HelixFatigue : public stt::ShortTermRecords {
 protected:
  void SetUp() override {
    stt::ShortTermRecords::SetUp();
    RUN_CONTROL.FOLDER = std::string(200, ' ');
    AXSY_STORE_CLEAR();
    HELIX_FATIGUE_COUNTS = HelixFatigueCounts{};
    fatt::load_example_cross_section("tendon_pipe.csd");
    ASSERT_EQ(fatt::read_sn_text(kLibrary).istat, 0);
  }
  void TearDown() override {
    AXSY_STORE_CLEAR();
    HELIX_FATIGUE_COUNTS = HelixFatigueCounts{};
    stt::ShortTermRecords::TearDown();
  }
  void read_input(const std::string& text) { ASSERT_EQ(fatt::read_fatigue_text(text).istat, 0); }
  // The settings emptied, then TEXT read.
  void read_new_input(const std::string& text) {
    FATIGUE_PARAMETERS = FatigueParameters{};
    FATIGUE_LOAD_CASES = FatigueLoadCases{};
    read_input(text);
  }
  // The standard solver under the 1 MN of the examples builds the system.
  void solve() {
    int istat = 99;
    const int ibc[3] = {0, 0, 0};
    test_support::unit_lines([&](int unit) { TORVEX2(1, 1.0e6, 0.0, ibc, 0, 0, 0, istat, unit); });
    ASSERT_EQ(istat, 0);
  }
  void write_response(const stt::SineResponse& r = {}) { ASSERT_EQ(stt::write_sine_response(dir.file("resp"), r), 0); }
  // PREFIX.key/.ts in the scratch folder: N steps of 0.25 s with
  // "curvature_y", 0.02 sin(2 pi t / 10 s); "tension", 1 MN + 0.1 MN
  // sin(1.7 i) at step i, different at every step; "pressure", half the
  // tension's excess over 0.9 MN (Pa), an affine function of the tension
  // that presses the sheath inwards (0 to 50 kPa).
  std::vector<float> write_varying_response(const std::string& prefix, int n) {
    const auto count = static_cast<std::size_t>(n);
    std::vector<float> t(count), x(3 * count);
    for (std::size_t i = 0; i < count; ++i) {
      t[i] = static_cast<float>(i) * 0.25f;
      x[i] = static_cast<float>(0.02 * std::sin(2.0 * kPi * static_cast<double>(t[i]) / 10.0));
      x[count + i] = static_cast<float>(1.0e6 + 1.0e5 * std::sin(1.7 * static_cast<double>(i)));
      x[2 * count + i] = (x[count + i] - 9.0e5f) * 0.5f;
    }
    EXPECT_EQ(stt::write_series_pair(dir.file(prefix), {"curvature_y", "tension", "pressure"}, t, x), 0);
    return std::vector<float>(x.begin() + static_cast<long>(count), x.begin() + static_cast<long>(2 * count));
  }

  struct Run {
    int istat = 99;
    std::vector<std::string> lines;
    std::string name;
  };
  // HELIX_FATIGUE of RESP with the generic name NAME, the files in the
  // scratch folder (the FOLDER path).
  // ALLOCATIONS receives the allocations of the call.
  Run run(const std::string& resp = "resp", const std::string& name = "", std::size_t* allocations = nullptr) {
    RUN_CONTROL.FOLDER = rt::fit(dir.path(), 200);
    Run r;
    r.name = rt::fit(name, 200);
    r.lines = test_support::unit_lines([&](int unit) {
      const std::size_t before = test_support::allocation_count();
      HELIX_FATIGUE(rt::fit(resp, 200), r.name, unit, r.istat);
      if (allocations != nullptr) *allocations = test_support::allocation_count() - before;
    });
    RUN_CONTROL.FOLDER = std::string(200, ' ');
    return r;
  }
  // The error lines at the end of a failed run's listing.
  static std::vector<std::string> tail(const std::vector<std::string>& lines, std::size_t n) {
    return std::vector<std::string>(lines.end() - static_cast<long>(std::min(n, lines.size())), lines.end());
  }
};

TEST_F(HelixFatigue, TendonDamageIsTheMinerSumOfTheFullSlipFrictionRange) {
  read_input(kTendonInput);
  write_response();
  const Run r = run();
  ASSERT_EQ(r.istat, 0);
  EXPECT_EQ(rt::trim(r.name), "resp");  // a blank generic name becomes the response name
  EXPECT_EQ(HELIX_FATIGUE_COUNTS.TIME_STEPS, 201);
  EXPECT_FALSE(HELIX_STRESS_SERIES_ALLOCATED());
  // Five full cycles at each of the 3 x 2 locations.
  EXPECT_EQ(count_lines(r.lines, "     Number of cycles..............:     5"), 6);

  const double positions[3] = {30.0, 60.0, 120.0};
  const std::vector<std::string> sfd = stt::file_lines(dir.file("resp.sfd"));
  ASSERT_EQ(sfd.size(), 13u);
  EXPECT_EQ(sfd[0], "    0.50000000E+02");  // (201 - 1) x 0.25 s
  const std::vector<std::string> lis = stt::file_lines(dir.file("resp_fatigue_life.lis"));
  for (int ip = 1; ip <= 3; ++ip) {
    const double range = friction_range(4000.0, positions[ip - 1]);
    const double d = damage_rate(5, range, 50.0);
    for (int ih = 1; ih <= 2; ++ih) {
      SCOPED_TRACE("position " + std::to_string(ip) + ", hot spot " + std::to_string(ih));
      const std::size_t k = static_cast<std::size_t>(2 * ((ip - 1) * 2 + ih) - 1);
      EXPECT_EQ(sfd[k], "case1_layer2_component1_location" + std::to_string(ip) + "_hotspot" + std::to_string(ih));
      const std::vector<double> v = stt::numbers(sfd[k + 1]);
      ASSERT_EQ(v.size(), 1u);
      EXPECT_NEAR(v[0], d, 1e-5 * d);
      // The cycle distribution: 5 cycles in 50 s in the class of the range.
      const int rec = 2 * ((ip - 1) * 2 + ih) + 1;
      const std::vector<float> rates = stt::float_record(dir.file("resp_cycles.dis"), 21, rec);
      const int cls = static_cast<int>(range / 10.0);
      for (int c = 0; c < 20; ++c) EXPECT_EQ(rates[static_cast<std::size_t>(c)], c == cls ? 0.1f : 0.0f) << c;
      EXPECT_NEAR(FATIGUE_RESULTS.FATIGUE_LIFE(ih, ip, 1), 1.0 / (31536000.0 * d), 1e-5 / (31536000.0 * d));
    }
    // In the life listing: Tz the duration over the 5 rises of the stress,
    // Tc the same: each flat top of the friction stress at full slip is one
    // peak.
    const std::string row =
        rt::format("(5X,I3,7X,4(2X,E10.4))", 1, 10.05f, 10.05f, FATIGUE_RESULTS.STRESS_STD(1, ip, 1),
                   1.0f / (31536000.0f * static_cast<float>(d)));
    EXPECT_NE(fatt::find_line(lis, row), lis.size()) << row;
  }
  EXPECT_EQ(stt::int_record(dir.file("resp_cycles.dis"), 21, 1)[1], 13);

  // The curvature formulation of the stick/slip friction stress reaches the
  // same full-slip limits.
  FATIGUE_PARAMETERS.STICK_SLIP_ALGORITHM = 1;
  ASSERT_EQ(run("resp", "curvature").istat, 0);
  const std::vector<std::string> curvature = stt::file_lines(dir.file("curvature.sfd"));
  ASSERT_EQ(curvature.size(), 13u);
  for (int ip = 1; ip <= 3; ++ip) {
    const double d = damage_rate(5, friction_range(4000.0, positions[ip - 1]), 50.0);
    EXPECT_NEAR(stt::numbers(curvature[static_cast<std::size_t>(4 * ip)])[0], d, 1e-5 * d) << ip;
  }
}

// The equivalent tube model on a beam layer: the bending stress of the
// wire, kappa X3 E, with the friction stress range added to every counted
// range before the stress correction factor.
TEST_F(HelixFatigue, EquivalentTubeModelAddsTheFrictionRange) {
  read_input(replaced(replaced(kTendonInput, "HELIX MODEL\n2\n", "EQUIVALENT TUBE MODEL\n5.0\n"),
                      "CIRCULAR ELEMENT HOTSPOTS\n2\n", "CIRCULAR ELEMENT HOTSPOT SPECIFICATION\n2\n90.0  0.0\n"));
  ASSERT_EQ(FATIGUE_PARAMETERS.STRESS_CALCULATION_METHOD, 2);
  ASSERT_EQ(FATIGUE_PARAMETERS.POSITION_COUNT, 1);
  FATIGUE_PARAMETERS.SCF = 1.5f;
  CROSS_SECTION_MODEL.LAYER_TYPE(2) = 2;  // a beam layer: the bending stress counts
  write_response();
  const Run r = run();
  ASSERT_EQ(r.istat, 0);
  // Hot spot 1 at the top of the wire (X3 = d / 2): range 2 x 0.02 x
  // 0.0025 x 2.1e11 Pa plus 5 MPa; hot spot 2 on the neutral axis: no cycle,
  // so nothing to add the friction range to.
  const double range = 2.0 * 0.02 * 0.0025 * 2.1e11 * 1.0e-6 + 5.0;
  const std::vector<std::string> sfd = stt::file_lines(dir.file("resp.sfd"));
  ASSERT_EQ(sfd.size(), 5u);
  EXPECT_EQ(sfd[1], "case1_layer2_component1_hotspot1");
  const double d = damage_rate(5, 1.5 * range, 50.0);
  EXPECT_NEAR(stt::numbers(sfd[2])[0], d, 1e-5 * d);
  EXPECT_EQ(stt::numbers(sfd[4])[0], 0.0);
  // The ranges listed are those without the correction factor.
  const std::size_t c = fatt::find_line(r.lines, "     Nominal cycle statistics ");
  ASSERT_LT(c + 7, r.lines.size());
  EXPECT_NEAR(stt::numbers(r.lines[c + 6].substr(37))[0], range, 1e-5 * range);
  EXPECT_EQ(r.lines[c + 7], "     Number of cycles..............:     5");
}

// A helix fatigue stress specification scales the tendon's stress (a
// tendon has no bending part): ratio r, diameter and modulus give
// (SAX + SFR) r A, a tube of modulus Emod gives (SAX + SFR) Emod / E.  The
// damage follows the scaled friction range, and the exported axial and
// friction components follow the same rule: ((s A) r) S or ((s Emod) S) / E.
TEST_F(HelixFatigue, StressSpecificationScalesTheTendonStress) {
  const double area = kPi * 0.005 * 0.005 / 4.0, s = static_cast<double>(1.0e-6f);
  struct Case {
    const char* what;
    std::string group;
    double factor;  // of the stress in Pa
  };
  const Case cases[] = {
      {"ratio, diameter and modulus", "HELIX FATIGUE STRESS SPECIFICATION\n2.0E4  0.005  2.0E11\n", 2.0e4 * area},
      {"tube", "HELIX FATIGUE STRESS SPECIFICATION\nTUBE  0.005  1.05E11\n", 1.05e11 / 2.1e11},
  };
  write_response();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    read_input(replaced(kTendonInput, "FATIGUE LOAD CASES", c.group + "DEBUG FATIGUE STRESS EXPORT\nFATIGUE LOAD CASES"));
    ASSERT_EQ(run().istat, 0);
    const std::vector<std::string> sfd = stt::file_lines(dir.file("resp.sfd"));
    ASSERT_EQ(sfd.size(), 13u);
    const double positions[3] = {30.0, 60.0, 120.0};
    for (int ip = 1; ip <= 3; ++ip) {
      const double d = damage_rate(5, c.factor * friction_range(4000.0, positions[ip - 1]), 50.0);
      EXPECT_NEAR(stt::numbers(sfd[static_cast<std::size_t>(4 * ip - 2)])[0], d, 1e-5 * d) << ip;
    }
    // Location 1 (records 8 to 12 after the case's five series): the
    // stress, then the friction, bending, axial and axisymmetric bending
    // components; the axial stress is the table's 200 MPa at every step.
    const std::string ts = dir.file("resp_stress.ts");
    const std::vector<float> total = stt::float_record(ts, 201, 8), friction = stt::float_record(ts, 201, 9),
                             axial = stt::float_record(ts, 201, 11);
    ASSERT_EQ(axial.size(), 201u);
    const float expected_axial = static_cast<float>(c.group.find("TUBE") == std::string::npos
                                                        ? ((s * area) * 2.0e4) * 2.0e8
                                                        : ((s * 1.05e11) * 2.0e8) / 2.1e11);
    EXPECT_NEAR(axial[0], expected_axial, 1e-6 * expected_axial);
    EXPECT_NEAR(axial[0], 1.0e-6 * c.factor * 2.0e8, 1e-5 * axial[0]);
    for (std::size_t i = 0; i < 201; i += 20) {
      EXPECT_NEAR(total[i], axial[i] + friction[i], 1e-5 * axial[0]) << i;
    }
  }
}

// Goodman: every range divided by 1 - mean / strength before the damage sum.
TEST_F(HelixFatigue, MeanStressCorrectionUsesTheCycleMeans) {
  read_input(replaced(kCylinderInput, "FATIGUE LOAD CASES", "MEAN STRESS CORRECTION\n1  500.0\nFATIGUE LOAD CASES"));
  solve();
  write_response();
  const Run r = run();
  ASSERT_EQ(r.istat, 0);
  // The cycle mean is the pipe's constant axial stress, listed with the
  // statistics of the cycle means.
  const std::size_t m = fatt::find_line(r.lines, "     Nominal cycle mean statistics ");
  ASSERT_LT(m + 4, r.lines.size());
  const double mean = stt::numbers(r.lines[m + 3].substr(37))[0];
  EXPECT_EQ(r.lines[m + 4], "     Standard deviation............: 0.000000E+00");
  EXPECT_GT(mean, 10.0);
  const double range = 2.0 * 0.1 * 0.02 * 0.11 * 2.1e11 * 1.0e-6 / (1.0 - mean / 500.0);
  const double d = damage_rate(5, range, 50.0);
  EXPECT_NEAR(stt::numbers(stt::file_lines(dir.file("resp.sfd"))[2])[0], d, 2e-5 * d);
}

// A high pass takes the mean out of the series; the mean stress correction
// still sees the cycle means of the series as formed.  With the strength
// set to twice the pipe's axial stress (the mean of the series, listed with
// its statistics) the Goodman factor is 1 - 1/2 and the damage 2^3 = 8
// times that without correction.  The period of 1000 s lies below the
// first bin (1/64 Hz): the high pass removes the mean and nothing else.
TEST_F(HelixFatigue, HighPassFilterKeepsTheMeanOfTheCorrection) {
  read_input(replaced(kCylinderInput, "FATIGUE LOAD CASES",
                      "MEAN STRESS CORRECTION\n1  500.0\nHIGH PASS FILTERING\n1000.0\nFATIGUE LOAD CASES"));
  solve();
  write_response();
  const Run first = run("resp", "first");
  ASSERT_EQ(first.istat, 0);
  const std::size_t s = fatt::find_line(first.lines, "     Nominal fatigue stress statistics ");
  ASSERT_LT(s + 3, first.lines.size());
  const double mean = stt::numbers(first.lines[s + 3].substr(37))[0];
  EXPECT_GT(mean, 10.0);
  // Every cycle's mean is the series' mean.
  const std::size_t m = fatt::find_line(first.lines, "     Nominal cycle mean statistics ");
  ASSERT_LT(m + 3, first.lines.size());
  EXPECT_EQ(first.lines[m + 3], first.lines[s + 3]);

  FATIGUE_PARAMETERS.MEAN_STRESS_STRENGTH = static_cast<float>(2.0 * mean);
  const Run r = run("resp", "goodman");
  ASSERT_EQ(r.istat, 0);
  const double range = 2.0 * 0.1 * 0.02 * 0.11 * 2.1e11 * 1.0e-6;
  const double d = 8.0 * damage_rate(5, range, 50.0);
  EXPECT_NEAR(stt::numbers(stt::file_lines(dir.file("goodman.sfd"))[2])[0], d, 1e-4 * d);
}

// A low pass whose period (60 s) exceeds the record (50 s) would leave only
// the mean of the record: it is not applied, with a warning, and the
// damage is that of the unfiltered series.
TEST_F(HelixFatigue, LowPassLongerThanTheRecordIsNotApplied) {
  read_input(replaced(kCylinderInput, "FATIGUE LOAD CASES", "LOW PASS FILTERING\n60.0\nFATIGUE LOAD CASES"));
  solve();
  write_response();
  const Run r = run();
  ASSERT_EQ(r.istat, 0);
  const std::size_t w = fatt::find_line(r.lines, "     ** Warning in HELIX_FATIGUE **");
  ASSERT_LT(w + 1, r.lines.size());
  EXPECT_EQ(r.lines[w - 1], "");
  EXPECT_EQ(r.lines[w + 1], "     Low pass filtering period exceeds the record, no filtering");
  EXPECT_EQ(count_lines(r.lines, "     ** Warning in HELIX_FATIGUE **"), 1);
  const double range = 2.0 * 0.1 * 0.02 * 0.11 * 2.1e11 * 1.0e-6;
  const double d = damage_rate(5, range, 50.0);
  EXPECT_NEAR(stt::numbers(stt::file_lines(dir.file("resp.sfd"))[2])[0], d, 1e-5 * d);
  // A period of the record's length is applied.
  FATIGUE_PARAMETERS.FILTER_PERIOD = 50.0f;
  const Run applied = run("resp", "applied");
  ASSERT_EQ(applied.istat, 0);
  EXPECT_EQ(count_lines(applied.lines, "     ** Warning in HELIX_FATIGUE **"), 0);
}

// The global response statistics are formed in double precision: a
// Y-curvature of 201 samples holding one sample of 1e30 (the others those
// of the sine of amplitude 0.02) has the mean 1e30 / 201 and the standard
// deviation 1e30 / sqrt(201) = 7.0535e28 (to the sine's share), not one
// beyond single precision.  The
// tendon's friction stress stays within its full-slip limits, so nothing
// else of the listing overflows either.
TEST_F(HelixFatigue, GlobalResponseStatisticsOfLargeValuesStayFinite) {
  read_input(kTendonInput);
  const stt::SineResponse sine;
  const int n = sine.samples();
  const std::vector<double> unit = stt::unit_sine(sine.steps);
  std::vector<float> t(static_cast<std::size_t>(n)), x(static_cast<std::size_t>(3 * n), 0.0f);
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    t[k] = static_cast<float>(i) * sine.dt;
    x[k] = static_cast<float>(0.02 * unit[static_cast<std::size_t>(i % sine.steps)]);
    x[2 * static_cast<std::size_t>(n) + k] = 1.0e6f;
  }
  x[100] = 1.0e30f;
  ASSERT_EQ(stt::write_series_pair(dir.file("resp"), {"curvature_y", "curvature_z", "tension"}, t, x), 0);
  const Run r = run();
  ASSERT_EQ(r.istat, 0);
  const std::size_t y = fatt::find_line(r.lines, "     Y-curvature :");
  ASSERT_LT(y + 5, r.lines.size());
  EXPECT_EQ(r.lines[y + 2], "     Mean value....................: 0.497512E+28");
  EXPECT_EQ(r.lines[y + 3], "     Standard deviation............: 0.705346E+29");
  for (const std::string& line : r.lines) {
    EXPECT_EQ(line.find("Inf"), std::string::npos) << line;
    EXPECT_EQ(line.find("NaN"), std::string::npos) << line;
  }
}

// With a constant tension the friction capacity at the largest tension
// (code 3: record 1 of the scratch file) is that of every step (code 2).
TEST_F(HelixFatigue, ConstantTensionFrictionMatchesTheStepFriction) {
  read_input(without(kTendonInput, kTable));
  solve();
  write_response();
  ASSERT_EQ(run("resp", "steps").istat, 0);
  FATIGUE_PARAMETERS.FRICTION_STRESS_MODEL = 1;
  FATIGUE_PARAMETERS.CONTACT_FORCE_MODEL = 2;
  ASSERT_EQ(run("resp", "largest").istat, 0);
  const std::vector<std::string> a = stt::file_lines(dir.file("steps.sfd")),
                                 b = stt::file_lines(dir.file("largest.sfd"));
  EXPECT_EQ(a, b);
  ASSERT_EQ(a.size(), 13u);
  EXPECT_GT(stt::numbers(a[2])[0], 0.0);
}

// The response re-solved at each step of a series far longer than the
// solutions the scratch file takes at a time (records of 96 bytes, blocks
// of 256 KiB): a tension that differs at every step and no curvature, so
// that the tendon's stress is its axial stress alone, which is affine in
// the tension while every layer interface stays closed (the solution of
// the stored system with its active constraints fixed is affine in the
// load).  Every step of the exported stress lies on the line through the
// steps of the lowest and the highest tension; a solution handed to
// another step would lie megapascals off it.  A contact pressure that is
// itself affine in the tension keeps the stress on a line, with another
// slope.  A tabulated response, interpolated in blocks of fewer steps than
// the series has, gives the line of its table: 4e8 Pa per 2 MN, 2e-4 MPa
// per newton.
TEST_F(HelixFatigue, ResolvedAxialStressFollowsEveryStepsTension) {
  constexpr int kSteps = 8000;
  const std::vector<float> tension = write_varying_response("resp", kSteps);
  solve();
  const std::string inputs[3] = {
      kResolvedInput, replaced(kResolvedInput, kResolvedCases, kPressureCases),
      replaced(kResolvedInput, kResolvedCases,
               "TABULATED AXI-SYMMETRIC RESPONSE\n2  1.0\n0.0  4000.0  0.0  0.0\n2.0E6  4000.0  4.0E8  0.0\n" +
                   kResolvedCases)};
  double slope[3] = {0.0, 0.0, 0.0};
  for (int c = 0; c <= 2; ++c) {
    SCOPED_TRACE(c == 2 ? "tabulated" : c == 1 ? "contact pressure loading" : "tension");
    read_new_input(inputs[c]);
    ASSERT_EQ(FATIGUE_PARAMETERS.AXSY_RESPONSE_SOURCE, c == 2 ? 2 : 1);
    ASSERT_EQ(run().istat, 0);
    ASSERT_EQ(stt::file_lines(dir.file("resp_stress.key")),
              (std::vector<std::string>{" time", "case1_layer2_component1_location1_hotspot1_fatigue_stress", "end"}));
    const std::vector<float> s = stt::float_record(dir.file("resp_stress.ts"), kSteps, 3);
    ASSERT_EQ(s.size(), tension.size());
    const auto lo = static_cast<std::size_t>(std::min_element(tension.begin(), tension.end()) - tension.begin());
    const auto hi = static_cast<std::size_t>(std::max_element(tension.begin(), tension.end()) - tension.begin());
    const double b = (static_cast<double>(s[hi]) - s[lo]) / (static_cast<double>(tension[hi]) - tension[lo]);
    const double a = s[lo] - b * tension[lo];
    EXPECT_GT(s[lo], 50.0f);  // about 97 MPa at 1 MN
    slope[c] = b;
    for (std::size_t i = 0; i < s.size(); ++i) {
      ASSERT_NEAR(s[i], a + b * tension[i], 1e-4) << "step " << i + 1;
    }
  }
  EXPECT_GT(slope[0], 0.0);
  EXPECT_GT(std::abs(slope[1] - slope[0]), 1e-3 * slope[0]);
  EXPECT_NEAR(slope[2], 2.0e-4, 1e-9);
}

// The analysis allocates per call, not per time step or per block of
// steps: a series of 8000 steps costs as many allocations as one of 4000
// (after a first call on the longer series has sized the work arrays that
// live for the run), with the friction of every step, with that of the
// largest tension (record 1 of the
// scratch file), with contact pressure loading and for a cylinder layer.
TEST_F(HelixFatigue, AllocationsDoNotGrowWithTheTimeSteps) {
  write_varying_response("n4000", 4000);
  write_varying_response("n8000", 8000);
  solve();
  const std::string helix =
      replaced(kResolvedInput, kResolvedCases, "FATIGUE LOAD CASES\ncurvature_y\nZERO\ntension\n");
  struct Case {
    const char* what;
    std::string input;
  };
  const Case cases[] = {
      {"friction of every step", helix},
      {"friction of the largest tension", replaced(helix, "HELIX MODEL\n2\n", "HELIX MODEL\n3\n")},
      {"contact pressure loading",
       replaced(kResolvedInput, kResolvedCases, replaced(kPressureCases, "ZERO\nZERO", "curvature_y\nZERO"))},
      {"cylinder layer",
       replaced(without(kCylinderInput, "CURVATURE CONVERSION FACTOR\n0.1\n"), "curvature_z", "ZERO")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    read_new_input(c.input);
    ASSERT_EQ(FATIGUE_PARAMETERS.AXSY_RESPONSE_SOURCE, 1);
    // The generic names have the same length, so that their texts take the
    // same memory.
    std::size_t first = 0, shorter = 0, longer = 0;
    ASSERT_EQ(run("n8000", "first", &first).istat, 0);
    ASSERT_EQ(run("n4000", "n4000", &shorter).istat, 0);
    ASSERT_EQ(run("n8000", "n8000", &longer).istat, 0);
    EXPECT_EQ(HELIX_FATIGUE_COUNTS.TIME_STEPS, 8000);
    EXPECT_GT(shorter, 0u);
    EXPECT_EQ(longer, shorter);
  }
}

// The local curvatures of the element per position: with the pipe bent
// about Y only, K2L = kappa cos a (1 + sin^2 a) cos phi and
// K3L = -kappa cos^4 a sin phi (no axisymmetric bending in the table).
TEST_F(HelixFatigue, LocalHelixResponseExportHoldsTheLocalCurvatures) {
  read_input(replaced(kTendonInput, "FATIGUE LOAD CASES", "LOCAL HELIX RESPONSE EXPORT\nhr\n0.01\nFATIGUE LOAD CASES"));
  write_response();
  ASSERT_EQ(run().istat, 0);
  const std::vector<std::string> keys = stt::file_lines(dir.file("resp_hr.key"));
  ASSERT_EQ(keys.size(), 14u);
  EXPECT_EQ(keys[5], "case2_hcurv2");
  const double alpha = 35.0 * kPi / 180.0, positions[3] = {30.0, 60.0, 120.0};
  for (int ip = 1; ip <= 3; ++ip) {
    const double phi = positions[ip - 1] * kPi / 180.0, s = std::sin(alpha);
    const std::vector<float> k2 = stt::float_record(dir.file("resp_hr.ts"), 201, 4 * ip - 1);
    const std::vector<float> k3 = stt::float_record(dir.file("resp_hr.ts"), 201, 4 * ip);
    ASSERT_EQ(k2.size(), 201u);
    // Step 11 (t = 2.5 s) is a peak of the curvature, 0.02.
    EXPECT_NEAR(k2[10], 0.02 * std::cos(alpha) * (1.0 + s * s) * std::cos(phi), 1e-7) << ip;
    EXPECT_NEAR(k3[10], -0.02 * std::pow(std::cos(alpha), 4) * std::sin(phi), 1e-7) << ip;
    EXPECT_EQ(stt::float_record(dir.file("resp_hr.ts"), 201, 4 * ip + 2), std::vector<float>(201, 0.0f));
  }
}

TEST_F(HelixFatigue, CylinderBendingRangeFollowsTheHotSpotCoordinate) {
  read_input(kCylinderInput);
  solve();
  write_response();
  const Run r = run("resp", "pipe");
  ASSERT_EQ(r.istat, 0);
  const std::vector<std::string> sfd = stt::file_lines(dir.file("pipe.sfd"));
  ASSERT_EQ(sfd.size(), 5u);
  EXPECT_EQ(sfd[1], "case1_layer1_hotspot1");
  const double angles[2] = {90.0, 30.0};
  for (int ih = 1; ih <= 2; ++ih) {
    // 2 x (0.1 x 0.02) x 0.11 sin(angle) x 2.1e11, in MPa.
    const double range = 2.0 * 0.1 * 0.02 * 0.11 * std::sin(angles[ih - 1] * kPi / 180.0) * 2.1e11 * 1.0e-6;
    const double d = damage_rate(5, range, 50.0);
    EXPECT_NEAR(stt::numbers(sfd[static_cast<std::size_t>(2 * ih)])[0], d, 1e-5 * d) << ih;
  }
  EXPECT_EQ(count_lines(r.lines, "     Number of cycles..............:     5"), 2);
  EXPECT_FALSE(stt::exists(dir.file("axisymmetrical_response.dat")));
}

TEST_F(HelixFatigue, TimeWindowLimitsTheAnalysedSteps) {
  read_input(replaced(kCylinderInput, "FATIGUE LOAD CASES", "ANALYSIS TIME WINDOW\n10.0  30.0\nFATIGUE LOAD CASES"));
  solve();
  write_response();
  const Run r = run();
  ASSERT_EQ(r.istat, 0);
  EXPECT_EQ(HELIX_FATIGUE_COUNTS.TIME_STEPS, 81);
  EXPECT_NE(fatt::find_line(r.lines, "     No. of time steps ..............:    81"), r.lines.size());
  EXPECT_NE(fatt::find_line(r.lines, "     Start time .....................: 0.100000E+02"), r.lines.size());
  EXPECT_NE(fatt::find_line(r.lines, "     End time .......................: 0.300000E+02"), r.lines.size());
  // Two periods from t = 10 s to 30 s: two cycles over 20 s.
  const std::vector<std::string> sfd = stt::file_lines(dir.file("resp.sfd"));
  EXPECT_EQ(sfd[0], "    0.20000000E+02");
  const double range = 2.0 * 0.1 * 0.02 * 0.11 * 2.1e11 * 1.0e-6;
  EXPECT_NEAR(stt::numbers(sfd[2])[0], damage_rate(2, range, 20.0), 1e-5 * damage_rate(2, range, 20.0));
}

// A slow component (4 periods of 64 steps) and a fast one (32 periods of 8
// steps, half the amplitude) in 256 steps: the low pass at 4 s keeps only
// the slow one.
TEST_F(HelixFatigue, LowPassFilterRemovesTheFastComponentFromTheCount) {
  const int n = 256;
  std::vector<float> t(n), x(3 * n, 0.0f);
  const std::vector<double> slow = stt::unit_sine(64), fast = stt::unit_sine(8);
  for (int i = 0; i < n; ++i) {
    t[static_cast<std::size_t>(i)] = 0.25f * static_cast<float>(i);
    x[static_cast<std::size_t>(i)] = static_cast<float>(0.02 * slow[static_cast<std::size_t>(i % 64)] +
                                                        0.01 * fast[static_cast<std::size_t>(i % 8)]);
    x[static_cast<std::size_t>(2 * n + i)] = 1.0e6f;
  }
  ASSERT_EQ(stt::write_series_pair(dir.file("resp"), {"curvature_y", "curvature_z", "tension"}, t, x), 0);
  solve();
  read_input(kCylinderInput);
  const Run plain = run("resp", "plain");
  ASSERT_EQ(plain.istat, 0);
  FATIGUE_PARAMETERS.FILTER_TYPE = 1;
  FATIGUE_PARAMETERS.FILTER_PERIOD = 4.0f;
  const Run filtered = run("resp", "filtered");
  ASSERT_EQ(filtered.istat, 0);

  // 4 cycles of the slow range over 63.75 s at hot spot 1 (90 degrees).
  const double range = 2.0 * 0.1 * 0.02 * 0.11 * 2.1e11 * 1.0e-6;
  const double d = damage_rate(4, range, 63.75);
  const std::vector<std::string> sfd = stt::file_lines(dir.file("filtered.sfd"));
  EXPECT_NEAR(stt::numbers(sfd[2])[0], d, 1e-4 * d);
  EXPECT_EQ(count_lines(filtered.lines, "     Number of cycles..............:     4"), 2);
  const double unfiltered = stt::numbers(stt::file_lines(dir.file("plain.sfd"))[2])[0];
  EXPECT_GT(unfiltered, 1.1 * d);
  EXPECT_EQ(count_lines(plain.lines, "     Number of cycles..............:     4"), 0);
  // The listed stress statistics are those of the unfiltered series.
  const std::string title = "     Nominal fatigue stress statistics ";
  const std::size_t a = fatt::find_line(plain.lines, title), b = fatt::find_line(filtered.lines, title);
  ASSERT_LT(a + 6, plain.lines.size());
  ASSERT_LT(b + 6, filtered.lines.size());
  for (std::size_t k = 3; k <= 6; ++k) EXPECT_EQ(plain.lines[a + k], filtered.lines[b + k]);
}

TEST_F(HelixFatigue, OwnBlocksMatchTheLayouts) {
  read_input(kTendonInput);
  FATIGUE_PARAMETERS.HOTSPOT_X2[1] = -0.0025;
  FATIGUE_PARAMETERS.HOTSPOT_X3[1] = 0.0012;
  write_response();
  const Run r = run();
  ASSERT_EQ(r.istat, 0);
  const std::vector<std::string> g = test_support::split_lines(fatt::golden("short_term_G.txt"));
  // The oracle separates its three blocks with "--".
  std::vector<std::vector<std::string>> blocks(1);
  for (const std::string& l : g) {
    if (l == "--")
      blocks.emplace_back();
    else
      blocks.back().push_back(l);
  }
  ASSERT_EQ(blocks.size(), 3u);
  for (const auto& block : blocks) {
    // Found by its first line that holds a letter.
    std::size_t k = 0;
    while (block[k].find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") == std::string::npos) ++k;
    const std::size_t at = fatt::find_line(r.lines, block[k]);
    ASSERT_LT(at, r.lines.size()) << block[k];
    ASSERT_GE(at, k);
    ASSERT_LE(at - k + block.size(), r.lines.size());
    EXPECT_EQ(std::vector<std::string>(r.lines.begin() + static_cast<long>(at - k),
                                       r.lines.begin() + static_cast<long>(at - k + block.size())),
              block);
  }
  // The banner and the statistics titles of the case.
  EXPECT_EQ(std::vector<std::string>(r.lines.begin(), r.lines.begin() + 7),
            (std::vector<std::string>{"", "", "     " + std::string(52, '-'),
                                      "     -----   SHORT-TERM HELIX FATIGUE ANALYSIS     ------",
                                      "     " + std::string(52, '-'), "", ""}));
  const std::size_t s = fatt::find_line(r.lines, "     Global response statistics");
  ASSERT_LT(s + 22, r.lines.size());
  EXPECT_EQ(r.lines[s + 3], "     Axial force :");
  EXPECT_EQ(r.lines[s + 5], "     Mean value....................: 0.100000E+07");
  EXPECT_EQ(r.lines[s + 10], "     Y-curvature :");
  EXPECT_EQ(r.lines[s + 17], "     Z-curvature :");
}

TEST_F(HelixFatigue, ZeroMeanCurvatureAndContactPressureLoading) {
  read_input(replaced(kCylinderInput, "FATIGUE LOAD CASES\ncurvature_y\ncurvature_z\ntension\n",
                      "ZERO MEAN CURVATURE\nCONTACT PRESSURE FATIGUE LOADING\n"
                      "FATIGUE LOAD CASES\ncurvature_y\ncurvature_z\ntension\nzero\n"));
  solve();
  // A Y-curvature about 0.01 instead of 0: written here with an offset.
  stt::SineResponse s;
  const int n = s.samples();
  std::vector<float> t(static_cast<std::size_t>(n)), x(static_cast<std::size_t>(3 * n), 0.0f);
  const std::vector<double> u = stt::unit_sine(s.steps);
  for (int i = 0; i < n; ++i) {
    t[static_cast<std::size_t>(i)] = 0.25f * static_cast<float>(i);
    x[static_cast<std::size_t>(i)] = static_cast<float>(0.01 + 0.02 * u[static_cast<std::size_t>(i % s.steps)]);
    x[static_cast<std::size_t>(2 * n + i)] = 1.0e6f;
  }
  ASSERT_EQ(stt::write_series_pair(dir.file("resp"), {"curvature_y", "curvature_z", "tension"}, t, x), 0);
  const Run r = run();
  ASSERT_EQ(r.istat, 0);
  const std::size_t y = fatt::find_line(r.lines, "     Y-curvature :");
  ASSERT_LT(y + 2, r.lines.size());
  const double mean = stt::numbers(r.lines[y + 2].substr(37))[0];
  EXPECT_LT(std::fabs(mean), 1.0e-8);
  const std::size_t c = fatt::find_line(r.lines, "     Contact pressure :");
  ASSERT_LT(c + 5, r.lines.size());
  EXPECT_EQ(r.lines[c + 2], "     Mean value....................: 0.000000E+00");
  EXPECT_EQ(r.lines[c + 5], "     Max value.....................: 0.000000E+00");
  // The ranges, and so the damage, do not depend on the mean.
  const double range = 2.0 * 0.1 * 0.02 * 0.11 * 2.1e11 * 1.0e-6;
  const std::vector<std::string> sfd = stt::file_lines(dir.file("resp.sfd"));
  EXPECT_NEAR(stt::numbers(sfd[2])[0], damage_rate(5, range, 50.0), 1e-5 * damage_rate(5, range, 50.0));
}

// ---- Failures ------------------------------------------------------------------

const std::string kHeader = "     ** Error in routine HELIX_FATIGUE**";

TEST_F(HelixFatigue, FailuresBeforeTheAnalysisReportTheirLine) {
  read_input(kTendonInput);
  write_response();
  write_file(dir.file("end_only.key"), "END\n");
  write_file(dir.file("short.key"), "time\nx\nEND\n");
  write_words(dir.file("short.ts"), {2, 3, 0, 0, 0, 0});
  write_file(dir.file("keys_only.key"), "time\ncurvature_y\nEND\n");
  struct Case {
    std::string resp;
    std::vector<std::string> tail;
  };
  const Case cases[] = {
      {"", {"", kHeader, "     No global response file specified"}},
      {"missing",
       {"", kHeader, "     Open error of global response key file", "     File name.....: " + dir.file("missing.key"),
        "     Reason........: No such file or directory"}},
      // The key file whose list ends at its line 1, the series file of two
      // time steps: named with what to fix.
      {"end_only",
       {"", kHeader, "     Empty global response data file", "     File name.....: " + dir.file("end_only.key"),
        "     Line number...:     1",
        "     The key file names no series: line 1 names the time record, each line after it the next series, up "
        "to a line END"}},
      {"short",
       {"", kHeader, "     Empty global response data file", "     File name.....: " + dir.file("short.ts"),
        "     Time steps....:            2 (header word 1)",
        "     A series file needs more than 2 time steps: word 1 of its header is their number"}},
      {"keys_only",
       {"     Error code....: ", "     Reason........: ", "", kHeader,
        "     Open error of global response timeseries file"}},
  };
  HELIX_FATIGUE_COUNTS.TIME_STEPS = 77;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resp);
    const Run r = run(c.resp, "out");
    EXPECT_EQ(r.istat, -1);
    std::vector<std::string> t = tail(r.lines, c.tail.size());
    // The open error of the series file shows the unit's values after its labels.
    if (c.resp == "keys_only") {
      t[0] = t[0].substr(0, 21);
      t[1] = t[1].substr(0, 21);
      EXPECT_NE(fatt::find_line(r.lines, "     ** Error in routine OPEN_EXDAF2 **"), r.lines.size());
    }
    EXPECT_EQ(t, c.tail);
    const std::size_t lines = c.resp == "keys_only" ? 19u : c.resp == "missing" ? 12u : c.resp.empty() ? 10u : 13u;
    EXPECT_EQ(r.lines.size(), lines);
    EXPECT_EQ(HELIX_FATIGUE_COUNTS.TIME_STEPS, 77);
    EXPECT_FALSE(stt::exists(dir.file("out.sfd")));
    for (int unit : {80, 81, 82}) EXPECT_FALSE(rt::is_open(unit));
  }
}

TEST_F(HelixFatigue, UnknownIdentifierEndsTheCase) {
  read_input(replaced(kTendonInput, "curvature_z\n", "Curvature_Z\n"));
  write_response();
  const Run r = run();
  EXPECT_EQ(r.istat, -1);
  // The load case and the fatigue input line that named the series
  // (line 22 of kTendonInput) follow; the input's file is in a scratch
  // folder of its own.
  std::vector<std::string> t = tail(r.lines, 6);
  ASSERT_EQ(t[4].rfind("     File name.....: ", 0), 0u) << t[4];
  EXPECT_TRUE(t[4].ends_with("/fatigue.dat")) << t[4];
  t[4] = "     File name.....: fatigue.dat";
  EXPECT_EQ(t, (std::vector<std::string>{"", kHeader, "     Error reading global response timeseries file",
                                         "     Load case.....:      1", "     File name.....: fatigue.dat",
                                         "     Line number...:    22"}));
  EXPECT_NE(fatt::find_line(r.lines, "     Response identifier not found"), r.lines.size());
  EXPECT_NE(fatt::find_line(r.lines, "     Identifier....: Curvature_Z"), r.lines.size());
  EXPECT_EQ(HELIX_FATIGUE_COUNTS.TIME_STEPS, 0);
  EXPECT_FALSE(HELIX_STRESS_SERIES_ALLOCATED());
}

// Series files that cannot be analysed as they stand: the lines of the
// check that found the fault (naming the file and what to fix), then the
// reader's error; a key file that names a record the series file lacks:
// the reader's error, then the key file, its line and what to fix.
TEST_F(HelixFatigue, BadSeriesFilesAreReadErrors) {
  read_input(kTendonInput);
  stt::SineResponse s;
  const int n = s.samples();
  const std::vector<std::string> ids = {"curvature_y", "curvature_z", "tension"};
  std::vector<float> t(static_cast<std::size_t>(n), 0.0f), x(static_cast<std::size_t>(3 * n), 1.0e6f);
  // All times equal: they do not ascend.
  ASSERT_EQ(stt::write_series_pair(dir.file("flat"), ids, t, x), 0);
  for (int i = 0; i < n; ++i) t[static_cast<std::size_t>(i)] = 0.25f * static_cast<float>(i);
  // One time far beyond the others: the time after it lies before it.
  std::vector<float> spike = t;
  spike[99] = 3.0e38f;
  ASSERT_EQ(stt::write_series_pair(dir.file("spike"), ids, spike, x), 0);
  // Word 1 (the time steps) set from 201 to 150: the header no longer
  // describes the file.
  ASSERT_EQ(stt::write_series_pair(dir.file("header"), ids, t, x), 0);
  std::string bytes = read_file(dir.file("header.ts"));
  const std::int32_t steps = 150;
  std::memcpy(bytes.data(), &steps, 4);
  write_file(dir.file("header.ts"), bytes);
  // The same pair written with 8-byte reals after its header: 4 data
  // records of 8n bytes after the header record of 4n.
  write_file(dir.file("double.key"), read_file(dir.file("header.key")));
  std::string doubles(static_cast<std::size_t>(4 * n), '\0');
  const std::int32_t head[2] = {n, 5};
  std::memcpy(doubles.data(), head, sizeof head);
  for (const std::vector<float>* v : {&t, &x})
    for (const float value : *v) {
      const double d = value;
      doubles.append(reinterpret_cast<const char*>(&d), sizeof d);
    }
  write_file(dir.file("double.ts"), doubles);
  // A blank line ahead of the key file's lines: each line names the record
  // after the one it should, and "tension" the record 6 the file lacks.
  ASSERT_EQ(stt::write_series_pair(dir.file("blank_key"), ids, t, x), 0);
  write_file(dir.file("blank_key.key"), "\n" + read_file(dir.file("blank_key.key")));
  // A time that is no number at step 51.
  std::vector<float> nan_time = t;
  nan_time[50] = std::nanf("");
  ASSERT_EQ(stt::write_series_pair(dir.file("nan_time"), ids, nan_time, x), 0);
  x[static_cast<std::size_t>(2 * n + 100)] = std::nanf("");
  ASSERT_EQ(stt::write_series_pair(dir.file("nan"), ids, t, x), 0);

  const std::string read_error = "     Error reading global response timeseries file";
  struct Case {
    std::string resp;
    std::vector<std::string> tail;
  };
  const Case cases[] = {
      {"flat",
       {"     ** Error in routine CHECK_TIME_SERIES_TIMES **", "     Times do not ascend strictly",
        "     File name.....: " + dir.file("flat.ts"), "     Time step.....:            2",
        "     Time..........:   0.000000E+00", "     Time before...:   0.000000E+00", "", kHeader, read_error}},
      {"spike",
       {"     Time step.....:          101", "     Time..........:   0.250000E+02",
        "     Time before...:   0.300000E+39", "", kHeader, read_error}},
      {"header",
       {"     ** Error in routine CHECK_TIME_SERIES_HEADER **", "     Header record does not agree with the file size",
        "     File name.....: " + dir.file("header.ts"), "     Record length.:          150 words (header word 1)",
        "     Last record...:            5 (header word 2)", "     File size.....:         4020 bytes",
        "     Header gives..:         3000 bytes",
        "     Each record holds L values (header word 1) of 4 bytes: the times and series are 4-byte reals", "",
        kHeader, read_error}},
      {"double",
       {"     File size.....:         7236 bytes", "     Header gives..:         4020 bytes",
        "     Each record holds L values (header word 1) of 4 bytes: the times and series are 4-byte reals",
        "     The file size is that of 8-byte reals after the header: write the times and series in single precision",
        "", kHeader, read_error}},
      {"blank_key",
       {"     Reason........: record 6 lies beyond the end of the file, which holds 5 records", "",
        "     ** Error in routine RTSDAF **", "     Identifier....: tension", "", "     ** Error in routine ZRTSDAF **",
        "", kHeader, read_error, "     File name.....: " + dir.file("blank_key.key"), "     Line number...:     5",
        "     The line names record 6; the series file holds 5 records",
        "     Line 1 of the key file is blank and names a record as any line does: remove it",
        "     Load case.....:      1"}},
      {"nan_time",
       {"", kHeader, read_error, "     Time value that is not a finite number",
        "     File name.....: " + dir.file("nan_time.ts"), "     Time step.....:       51"}},
      {"nan",
       {"", kHeader, read_error, "     Value that is not a finite number in series : tension",
        "     File name.....: " + dir.file("nan.ts"), "     Time step.....:      101"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resp);
    Run r = run(c.resp);
    EXPECT_EQ(r.istat, -1);
    if (c.resp == "blank_key") {
      // The series that cannot be read was named by line 23 of the
      // fatigue input, in a scratch folder of its own.
      ASSERT_GE(r.lines.size(), 2u);
      EXPECT_TRUE(r.lines[r.lines.size() - 2].ends_with("/fatigue.dat")) << r.lines[r.lines.size() - 2];
      EXPECT_EQ(r.lines.back(), "     Line number...:    23");
      r.lines.resize(r.lines.size() - 2);
    }
    EXPECT_EQ(tail(r.lines, c.tail.size()), c.tail);
    EXPECT_FALSE(stt::exists(dir.file(c.resp + ".sfd")));
  }
}

// Re-solving without a stored system fails before any file is opened: no
// time-series block, and a file of the scratch file's name stays as it was.
TEST_F(HelixFatigue, NoStoredSystemOpensNoFile) {
  write_response();
  read_input(without(kTendonInput, kTable));
  ASSERT_EQ(FATIGUE_PARAMETERS.AXSY_RESPONSE_SOURCE, 1);
  const std::string users = "a file of the user's\n";
  write_file(dir.file("axisymmetrical_response.dat"), users);
  const Run r = run();
  EXPECT_EQ(r.istat, -1);
  EXPECT_EQ(tail(r.lines, 7),
            (std::vector<std::string>{"", kHeader, "     No axi-symmetrical system has been built in this run",
                                      "     The main input switches the axisymmetric analysis off",
                                      "     File name.....: " + std::string(rt::trim(RUN_CONTROL.MAIN_INPUT_NAME)),
                                      "     The fatigue input gives no axisymmetric response table to interpolate in",
                                      "     File name.....: " + FATIGUE_LOAD_CASES.INPUT_FILE}));
  EXPECT_EQ(fatt::find_line(r.lines, "     Time series information"), r.lines.size());
  EXPECT_EQ(read_file(dir.file("axisymmetrical_response.dat")), users);
  for (int unit : {80, 81, 82}) EXPECT_FALSE(rt::is_open(unit)) << unit;
}

// Failures of the element checks, after the time-series block; the scratch
// file of the re-solved responses is deleted.
TEST_F(HelixFatigue, ElementChecks) {
  struct Case {
    const char* what;
    void (*change)();
    std::vector<std::string> lines;  // after the header
  };
  // A RESULTING component without a stress specification: the component,
  // the fatigue input line of the element (line 2) and what to give.  The
  // file line names the fatigue input as read (a scratch name).
  const std::string input_file = "<the fatigue input>";
  const Case cases[] = {
      {"no cross section", [] { CROSS_SECTION_MODEL.NLAYER = 0; }, {"     Error, iconsistent data structure"}},
      {"no hot spots", [] { FATIGUE_PARAMETERS.HOTSPOT_COUNT = 0; }, {"     No hotspots specified"}},
      {"slot outside the layer", [] { FATIGUE_LOAD_CASES.ELEMENT_SLOT = 2; },
       {"     Error, iconsistent data structure"}},
      {"resulting component", [] { CROSS_SECTION_MODEL.COMP_TYPE(1) = 5; },
       {"     Fatigue stress not specified for RESULTING helix element",
        "     Helix component identifier....: Tendon wire 5 mm", input_file, "     Line number...:     2",
        "     Give HELIX FATIGUE STRESS SPECIFICATION in the fatigue input for this component"}},
  };
  write_response();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fatt::load_example_cross_section("tendon_pipe.csd");
    solve();
    read_input(without(kTendonInput, kTable));
    ASSERT_EQ(FATIGUE_PARAMETERS.AXSY_RESPONSE_SOURCE, 1);
    c.change();
    const Run r = run();
    EXPECT_EQ(r.istat, -1);
    std::vector<std::string> expected = {"", kHeader};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    for (std::string& line : expected)
      if (line == input_file) line = "     File name.....: " + FATIGUE_LOAD_CASES.INPUT_FILE;
    EXPECT_EQ(tail(r.lines, expected.size()), expected);
    EXPECT_NE(fatt::find_line(r.lines, "     Time series information"), r.lines.size());
    EXPECT_EQ(fatt::find_line(r.lines, "     Hotspots for fatigue damage calculation"), r.lines.size());
    EXPECT_FALSE(stt::exists(dir.file("axisymmetrical_response.dat")));
    EXPECT_FALSE(rt::is_open(80));
  }
}

TEST_F(HelixFatigue, OutputFileFailureEndsTheAnalysis) {
  read_input(kTendonInput);
  write_response();
  const Run r = run("resp", "no_such_folder/out");
  EXPECT_EQ(r.istat, -1);
  EXPECT_EQ(tail(r.lines, 2), (std::vector<std::string>{"", kHeader}));
  EXPECT_NE(fatt::find_line(r.lines, "     Open error of output file"), r.lines.size());
  EXPECT_EQ(HELIX_FATIGUE_COUNTS.TIME_STEPS, 0);
}

}  // namespace
