// short_term_results_test.cpp - ST_FPROS, the result processing of the
// short-term fatigue analysis, on a hand-made location (a stress series of
// twelve steps, three counted cycles with their means): the listing blocks
// and the short-term damage file against the layouts that
// tests/fatigue/oracle/short_term_oracle.f90 (gfortran) writes with the
// statistics formed independently, the zero-damage rule, the values of the
// uncertainty assessment, statistics of very large stresses, the cycle
// distribution records in both class modes, the order and counts of the
// records over several locations, the series exports and their keys, the
// debug plot selection, the console summary, an output file that cannot be
// opened, an output record that cannot be written, and the fatigue life
// tables.
#include "fatigue/short_term_results.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <limits>
#include <vector>

#include "bending/helix_stress_series.h"
#include "crosssection/cross_section_model.h"
#include "fatigue/damage_uncertainty.h"
#include "fatigue/fatigue_conditions.h"
#include "fatigue/fatigue_life_listing.h"
#include "fatigue/fatigue_settings.h"
#include "fatigue/sn_library.h"
#include "fatigue_test_support.h"
#include "frame/captured_output.h"
#include "frame/file_size_limit.h"
#include "frame/run_control.h"
#include "numerics/interpolation.h"
#include "short_term_test_support.h"

namespace {

using test_support::split_lines;

// One result location as the analysis hands it over.
struct Location {
  std::vector<float> ss{1.0f, 3.0f, 2.0f, 5.0f, 1.5f, 4.0f, 0.5f, 3.5f, 2.5f, 6.0f, 1.0f, 2.0f};
  std::vector<float> time = std::vector<float>(12);
  std::vector<float> r{2.0f, 4.5f, 5.5f};
  std::vector<float> m{2.0f, 2.75f, 3.25f};
  std::vector<float> y = std::vector<float>(12, 0.01f), z = std::vector<float>(12, 0.0f),
                     t = std::vector<float>(12, 5.0e5f);
  std::vector<double> k2l = std::vector<double>(12, 0.0), k3l = std::vector<double>(12, 0.0),
                      fc = std::vector<double>(12, 0.0);
  int ncyc = 3;
  float dt = 0.5f, dur = 5.5f, d = 1.25e-6f, sf = 1.25f;
  std::string respid = rt::fit("case1_layer1_hotspot1", 80);
  Location() {
    for (std::size_t i = 0; i < time.size(); ++i) time[i] = static_cast<float>(i) * dt;
  }
  // The global response and local curvature series at their constant
  // values for NW steps (the stress and time series are the test's own).
  void response_steps(int nw) {
    y.assign(static_cast<std::size_t>(nw), 0.01f);
    z.assign(static_cast<std::size_t>(nw), 0.0f);
    t.assign(static_cast<std::size_t>(nw), 5.0e5f);
    k2l.assign(static_cast<std::size_t>(nw), 0.0);
    k3l.assign(static_cast<std::size_t>(nw), 0.0);
    fc.assign(static_cast<std::size_t>(nw), 0.0);
  }
};

constexpr const char* kName = "fixture";

// A cylinder layer (layer 3) with one case, one position and one hot spot,
// the mean stress correction, 5 fixed classes up to 5.0 and the SN curve
// "Test curve" (one slope, a = 1e12, m = 3).
class StFpros : public stt::ShortTermRecords {
 protected:
  void SetUp() override {
    stt::ShortTermRecords::SetUp();
    FatigueParameters& p = FATIGUE_PARAMETERS;
    p.STRESS_CALCULATION_METHOD = 0;
    p.CYLINDER_ELEMENT = 1;
    p.HOTSPOT_COUNT = 1;
    p.POSITION_COUNT = 1;
    p.SCF = 1.25f;
    p.MEAN_STRESS_CORRECTION = 1;
    p.CYCLE_DISTRIBUTION = 1;
    p.NUMBER_OF_CLASSES = 5;
    p.CLASS_MODE = 1;
    LINSPACE(0.0f, 5.0f, 6, std::span<float>(p.CLASS_LIMITS));
    FatigueLoadCases& c = FATIGUE_LOAD_CASES;
    CLEAR_FATIGUE_LOAD_CASES();
    for (int k = 1; k <= 3; ++k) {
      ADD_FATIGUE_LOAD_CASE();
      c.Y_CURVATURE_ID(k) = rt::fit("ky", 80);
      c.Z_CURVATURE_ID(k) = rt::fit("ZERO", 80);
    }
    c.LOAD_CASE_COUNT = 1;  // a test of more cases raises the count: the tables hold three
    c.ELEMENT_LAYER = 3;
    c.SN_CURVE_INDEX = 1;
    SnLibrary& lib = SN_LIBRARY;
    lib.CURVE_COUNT = 1;
    lib.CURVE_ID(1) = rt::fit("Test curve", 80);
    lib.KSN(1) = 1;
    lib.P(1, 1) = 1.0e12f;
    lib.P(2, 1) = 3.0f;
  }
  // ST_FPROS for L at (IC, IP, IH); the lines it writes to the listing.
  std::vector<std::string> run(Location& L, int ic = 1, int ip = 1, int ih = 1) {
    return test_support::unit_lines([&](int unit) {
      ST_FPROS(L.ss, static_cast<int>(L.ss.size()), L.dt, L.time, L.r, L.ncyc, L.dur, L.d, L.sf, ic, ip, ih, L.respid,
               rt::fit(kName, 200), L.m, L.y, L.z, L.t, L.k2l, L.k3l, L.fc, unit);
    });
  }
  std::string out(const std::string& ending) const { return file(std::string(kName) + ending); }
};

std::vector<std::string> golden_lines(const std::string& name) { return split_lines(fatt::golden(name)); }

TEST_F(StFpros, OneLocationWritesItsBlocksResultsAndFiles) {
  Location L;
  const std::vector<std::string> listing = run(L);
  EXPECT_EQ(listing, golden_lines("short_term_A.txt"));
  EXPECT_EQ(L.ncyc, 3);

  // Damage file: the duration, the identifier, the damage rate.
  const std::vector<std::string> c = golden_lines("short_term_C.txt");
  EXPECT_EQ(stt::file_lines(out(".sfd")), std::vector<std::string>(c.begin(), c.begin() + 3));

  // Results: statistics of the series (golden A), life = 1 / (3.1536e7 * D).
  FatigueResults& r = FATIGUE_RESULTS;
  EXPECT_FLOAT_EQ(r.STRESS_MEAN(1, 1, 1), 32.0f / 12.0f);
  EXPECT_NEAR(r.STRESS_STD(1, 1, 1), 1.69670, 1e-5);
  EXPECT_FLOAT_EQ(r.UPCROSSING_PERIOD(1, 1, 1), 1.2f);  // 5 up-crossings of the mean in 6 s
  EXPECT_FLOAT_EQ(r.PEAK_PERIOD(1, 1, 1), 1.2f);        // 5 peaks
  EXPECT_FLOAT_EQ(r.ACCUMULATED_DAMAGE(1, 1, 1), 31536000.0f * 1.25e-6f);
  EXPECT_FLOAT_EQ(r.FATIGUE_LIFE(1, 1, 1), 1.0f / (31536000.0f * 1.25e-6f));

  // Cycle distribution: 6 words per record; the ranges 2.0 (on the inner
  // limit 2: class 3), 4.5 (class 5) and 5.5 (above the last limit: class 5)
  // over 5.5 s.
  EXPECT_EQ(stt::int_record(out("_cycles.dis"), 6, 1), (std::vector<std::int32_t>{6, 3, 0, 0, 0, 0}));
  EXPECT_EQ(stt::float_record(out("_cycles.dis"), 6, 2), (std::vector<float>{0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f}));
  const std::vector<float> rates = stt::float_record(out("_cycles.dis"), 6, 3);
  EXPECT_EQ(rates, (std::vector<float>{0.0f, 0.0f, 1.0f / 5.5f, 0.0f, 2.0f / 5.5f, 0.0f}));
  EXPECT_EQ(stt::file_words(out("_cycles.dis")), 18u);

  // The life listing of the last call: the cylinder block and the row.
  const std::vector<std::string> lis = stt::file_lines(out("_fatigue_life.lis"));
  EXPECT_NE(fatt::find_line(lis, "     Cylinder layer number........:   3"), lis.size());
  EXPECT_NE(fatt::find_line(lis, "       1         0.1200E+01  0.1200E+01  0.1697E+01  0.2537E-01"), lis.size());
  // Everything closed after the last call.
  for (int unit : {ST_DAMAGE_FILE_UNIT, ST_DISTRIBUTION_UNIT, ST_LIFE_LISTING_UNIT}) EXPECT_FALSE(rt::is_open(unit));
}

TEST_F(StFpros, ZeroDamageRuleSkipsPeriodsCyclesAndDamage) {
  FatigueParameters& p = FATIGUE_PARAMETERS;
  p.ZERO_STRESS_CRITERION = 10.0f;  // above the standard deviation 1.6967
  p.CLASS_MODE = 2;
  FATIGUE_CONDITIONS.SHORT_TERM_UNCERTAINTY = 1;
  FATIGUE_CONDITIONS.SHORT_TERM_RESAMPLES = 10;
  Location L;
  EXPECT_EQ(run(L), golden_lines("short_term_B.txt"));
  EXPECT_EQ(L.ncyc, 0);
  FatigueResults& r = FATIGUE_RESULTS;
  EXPECT_EQ(r.ACCUMULATED_DAMAGE(1, 1, 1), 0.0f);
  EXPECT_EQ(r.FATIGUE_LIFE(1, 1, 1), 1.0e32f);
  EXPECT_EQ(r.UPCROSSING_PERIOD(1, 1, 1), 0.0f);
  EXPECT_EQ(r.PEAK_PERIOD(1, 1, 1), 0.0f);
  // The identifier and the damage rate as handed over, the assessment 0.
  EXPECT_EQ(stt::file_lines(out(".sfd")),
            (std::vector<std::string>{"    0.55000000E+01", "case1_layer1_hotspot1",
                                      "    0.12500000E-05    0.00000000E+00    0.00000000E+00"}));
  // The zero distribution: limits 0 .. 10 in 5 classes, no cycles.
  EXPECT_EQ(stt::float_record(out("_cycles.dis"), 6, 2), (std::vector<float>{0.0f, 2.0f, 4.0f, 6.0f, 8.0f, 10.0f}));
  EXPECT_EQ(stt::float_record(out("_cycles.dis"), 6, 3), std::vector<float>(6, 0.0f));
  const std::vector<std::string> lis = stt::file_lines(out("_fatigue_life.lis"));
  EXPECT_NE(fatt::find_line(lis, "       1         0.0000E+00  0.0000E+00  0.1697E+01  0.1000E+33"), lis.size());
}

// The short-term uncertainty resamples the ranges as the damage rate D sums
// them, with the stress correction factor: 40 ranges of a record of 401
// steps of 0.25 s (DUR = 100 s), SF = 1.63466, 50 resamples from the offset
// 11.  The values of the damage file, MEAN / DUR and STD / DUR, and D come
// from oracle/damage_uncertainty_model.py; MEAN lies near D (resampled
// without the factor it would be about SF^-2 = 0.374 of it).
TEST_F(StFpros, UncertaintyResamplesTheRangesWithTheCorrectionFactor) {
  FATIGUE_CONDITIONS.SHORT_TERM_UNCERTAINTY = 1;
  FATIGUE_CONDITIONS.SHORT_TERM_RESAMPLES = 50;
  FATIGUE_CONDITIONS.SHORT_TERM_SEED_OFFSET = 11;
  Location L;
  const int nw = 401;
  L.dt = 0.25f;
  L.ss.assign(nw, 0.0f);
  L.time.assign(nw, 0.0f);
  for (int i = 0; i < nw; ++i) {
    L.ss[static_cast<std::size_t>(i)] = static_cast<float>((i * 7) % 11);
    L.time[static_cast<std::size_t>(i)] = static_cast<float>(i) * L.dt;
  }
  L.response_steps(nw);
  L.r.clear();
  for (int k = 1; k <= 40; ++k) L.r.push_back(static_cast<float>((k * 37) % 23) * 2.5f + 5.0f);
  L.m.assign(40, 0.0f);
  L.ncyc = 40;
  L.dur = 100.0f;
  L.sf = 1.63466f;
  L.d = 1.045889562e-07f;
  run(L);
  const std::vector<std::string> sfd = stt::file_lines(out(".sfd"));
  ASSERT_EQ(sfd.size(), 3u);
  const std::vector<double> v = stt::numbers(sfd[2]);
  ASSERT_EQ(v.size(), 3u);
  EXPECT_NEAR(v[0], 1.045889562e-07, 1e-7 * 1.045889562e-07);  // printed with 8 digits
  EXPECT_NEAR(v[1], 1.069904840e-07, 2e-6 * 1.069904840e-07);
  EXPECT_NEAR(v[2], 2.069556793e-08, 2e-6 * 2.069556793e-08);
  EXPECT_NEAR(v[1] / v[0], 1.0, 0.05);
}

// The statistics are formed in double precision: a stress series of twelve
// values, one of them 1e30 and the others 0, has the mean 1e30 / 12 and
// the standard deviation 1e30 / sqrt(12) (the squares of the deviations
// are beyond single precision).
TEST_F(StFpros, StatisticsOfLargeValuesStayFinite) {
  Location L;
  std::fill(L.ss.begin(), L.ss.end(), 0.0f);
  L.ss[4] = 1.0e30f;
  const std::vector<std::string> listing = run(L);
  const std::size_t h = fatt::find_line(listing, "     Nominal fatigue stress statistics ");
  ASSERT_LT(h + 6, listing.size());
  EXPECT_EQ(listing[h + 3], "     Mean value....................: 0.833333E+29");
  EXPECT_EQ(listing[h + 4], "     Standard deviation............: 0.288675E+30");
  EXPECT_EQ(listing[h + 6], "     Max value.....................: 0.100000E+31");
  EXPECT_NEAR(FATIGUE_RESULTS.STRESS_STD(1, 1, 1), 1.0e30 / std::sqrt(12.0), 1e23);
  for (const std::string& line : listing) {
    EXPECT_EQ(line.find("Inf"), std::string::npos) << line;
    EXPECT_EQ(line.find("NaN"), std::string::npos) << line;
  }
}

// A damage beyond single precision fails the analysis with the location
// named, and nothing of it reaches the damage file: a damage rate that is
// infinite already, a finite rate whose accumulated damage over the year
// (3.1536e7 s) is not, and ranges whose resampled damages overflow (the SN
// curve gives 1e51 / 1e12 for a range of 1e17) while the rate passed is
// finite.
TEST_F(StFpros, DamageBeyondSinglePrecisionFailsTheAnalysis) {
  struct Case {
    const char* what;
    float d;
    float range;
    int uncertainty;
  } cases[] = {
      {"infinite damage rate", std::numeric_limits<float>::infinity(), 2.0f, 0},
      {"accumulated damage beyond the range", 3.0e37f, 2.0f, 0},
      {"resampled damage beyond the range", 1.0e-6f, 1.0e17f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SHORT_TERM_FILE_STATE = ShortTermFileState{};
    FATIGUE_CONDITIONS.SHORT_TERM_UNCERTAINTY = c.uncertainty;
    FATIGUE_CONDITIONS.SHORT_TERM_RESAMPLES = 20;
    FATIGUE_CONDITIONS.SHORT_TERM_SEED_OFFSET = 3;
    Location L;
    L.d = c.d;
    L.r = {c.range, c.range, c.range};
    const std::vector<std::string> listing = run(L);
    EXPECT_EQ(SHORT_TERM_FILE_STATE.OUTPUT_ERROR, 1);
    const std::size_t e = fatt::find_line(listing, "     ** Error in ST_FPROS **");
    ASSERT_LT(e + 2, listing.size());
    EXPECT_EQ(listing[e + 1], "     Fatigue damage too large to be represented");
    EXPECT_EQ(listing[e + 2], "     Response......: case1_layer1_hotspot1");
    for (const std::string& line : listing) {
      EXPECT_EQ(line.find("Inf"), std::string::npos) << line;
      EXPECT_EQ(line.find("NaN"), std::string::npos) << line;
    }
    EXPECT_TRUE(stt::file_lines(out(".sfd")).empty());
    for (int unit : {ST_DAMAGE_FILE_UNIT, ST_DISTRIBUTION_UNIT}) EXPECT_FALSE(rt::is_open(unit));
  }
}

TEST_F(StFpros, ClassModeTwoTakesTheLimitsOfTheRanges) {
  FATIGUE_PARAMETERS.CLASS_MODE = 2;
  Location L;
  const std::vector<std::string> listing = run(L);
  EXPECT_EQ(fatt::find_line(listing, "     ** Warning in ST_FPROS **"), listing.size());
  // Five classes of 0.7 from 2.0 to 5.5: 2.0 in class 1, 4.5 in class 4,
  // 5.5 in class 5.
  const std::vector<float> limits = stt::float_record(out("_cycles.dis"), 6, 2);
  ASSERT_EQ(limits.size(), 6u);
  const float expect[6] = {2.0f, 2.7f, 3.4f, 4.1f, 4.8f, 5.5f};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(limits[i], expect[i], 1e-6) << i;
  EXPECT_EQ(stt::float_record(out("_cycles.dis"), 6, 3),
            (std::vector<float>{1.0f / 5.5f, 0.0f, 0.0f, 1.0f / 5.5f, 1.0f / 5.5f, 0.0f}));
  EXPECT_EQ(FATIGUE_PARAMETERS.CLASS_LIMITS[5], limits[5]);
}

// Two cases of two hot spots: the first call opens the files, the records
// follow the calls (hot spot fastest), only the first location's duration
// heads the damage file, the life listing comes with the last call.
TEST_F(StFpros, LocationsFollowTheCallOrder) {
  FatigueParameters& p = FATIGUE_PARAMETERS;
  p.HOTSPOT_COUNT = 2;
  p.MEAN_STRESS_CORRECTION = 0;
  FATIGUE_LOAD_CASES.LOAD_CASE_COUNT = 2;
  Location L;
  for (int ic = 1; ic <= 2; ++ic) {
    for (int ih = 1; ih <= 2; ++ih) {
      EXPECT_EQ(stt::exists(out("_fatigue_life.lis")), false);
      L.respid = rt::fit("case" + std::to_string(ic) + "_layer3_hotspot" + std::to_string(ih), 80);
      L.ncyc = ih == 2 && ic == 1 ? 0 : 3;  // no cycles at case 1, hot spot 2
      L.dur = static_cast<float>(ic * 10 + ih);
      L.d = 1.0e-6f * static_cast<float>(ic * 10 + ih);
      run(L, ic, 1, ih);
    }
  }
  EXPECT_EQ(stt::file_lines(out(".sfd")),
            (std::vector<std::string>{"    0.11000000E+02", "case1_layer3_hotspot1", "    0.11000000E-04",
                                      "case1_layer3_hotspot2", "    0.12000000E-04", "case2_layer3_hotspot1",
                                      "    0.21000000E-04", "case2_layer3_hotspot2", "    0.22000000E-04"}));
  const std::string dis = out("_cycles.dis");
  EXPECT_EQ(stt::int_record(dis, 6, 1), (std::vector<std::int32_t>{6, 9, 0, 0, 0, 0}));
  EXPECT_EQ(stt::file_words(dis), 9u * 6u);
  EXPECT_EQ(stt::float_record(dis, 6, 5), std::vector<float>(6, 0.0f));  // the location without cycles
  EXPECT_EQ(stt::float_record(dis, 6, 9)[4], 2.0f / 22.0f);              // case 2, hot spot 2 over 22 s
  EXPECT_TRUE(stt::exists(out("_fatigue_life.lis")));
  EXPECT_EQ(SHORT_TERM_FILE_STATE.DISTRIBUTION_FILE_RECORD, 9);
}

// The stress series pair of "FATIGUE STRESS EXPORT": "time", then one
// series per location, record 1 written at the last call.
TEST_F(StFpros, StressSeriesExportHoldsOneSeriesPerLocation) {
  FatigueParameters& p = FATIGUE_PARAMETERS;
  p.FATIGUE_STRESS_EXPORT = 1;
  p.HOTSPOT_COUNT = 2;
  Location L;
  run(L, 1, 1, 1);
  L.respid = rt::fit("case1_layer3_hotspot2", 80);
  for (float& v : L.ss) v = -v;
  run(L, 1, 1, 2);
  EXPECT_EQ(stt::file_lines(out("_stress.key")),
            (std::vector<std::string>{" time", "case1_layer1_hotspot1_fatigue_stress",
                                      "case1_layer3_hotspot2_fatigue_stress", "end"}));
  const std::string ts = out("_stress.ts");
  EXPECT_EQ(stt::file_words(ts), 4u * 12u);
  EXPECT_EQ(stt::int_record(ts, 12, 1)[0], 12);
  EXPECT_EQ(stt::int_record(ts, 12, 1)[1], 4);
  EXPECT_EQ(stt::float_record(ts, 12, 2), L.time);
  EXPECT_EQ(stt::float_record(ts, 12, 4), L.ss);
  EXPECT_EQ(stt::float_record(ts, 12, 3)[3], 5.0f);
}

// The helix model: the series of HELIX_STRESS_SERIES and the element of
// the cross section (layer 2 of beam type, slot 1: area 2e-5).
class StFprosHelix : public StFpros {
 protected:
  void SetUp() override {
    StFpros::SetUp();
    FatigueParameters& p = FATIGUE_PARAMETERS;
    p.STRESS_CALCULATION_METHOD = 1;
    p.CYLINDER_ELEMENT = 0;
    p.MEAN_STRESS_CORRECTION = 0;
    p.CYCLE_DISTRIBUTION = 0;
    p.POSITION_ANGLES[0] = 0.0f;
    p.POSITION_ANGLES[1] = 1.5707964f;
    p.POSITION_ANGLES[2] = 3.1415927f;
    FATIGUE_LOAD_CASES.ELEMENT_LAYER = 2;
    FATIGUE_LOAD_CASES.ELEMENT_SLOT = 1;
    CrossSectionModel& m = CROSS_SECTION_MODEL;
    m.NLAYER = 2;
    m.LAYER_TYPE(2) = 2;
    m.LAYER_NSLOT(2) = 1;
    m.SLOT_COMP(1, 2) = 1;
    m.NCOMP = 1;
    m.COMP_TYPE(1) = 3;
    m.COMP_ID(1) = rt::fit("Flat wire", 200);
    m.COMP_RECORD(HC_AREA, 1) = 2.0e-5;
    m.COMP_RECORD(HC_E, 1) = 2.0e11;
    int istat = 99;
    HELIX_STRESS_SERIES_ALLOCATE(12, istat);
    ASSERT_EQ(istat, 0);
    HelixStressSeries& h = HELIX_STRESS_SERIES;
    for (int i = 1; i <= 12; ++i) {
      h.SAX(i) = 1.0e8 + 1.0e5 * i;
      h.SF(i) = (i % 2 == 0 ? 1.0 : -1.0) * 2.0e7;
      h.SBA(i) = 3.0e6;
      h.SB(i) = 1.0e6 * i;
      h.KR(i) = 0.001 * i;
      h.KDIR(i) = 0.1 * i;
    }
  }
};

// The extended export: at position 1 and hot spot 1 the case's curvature
// results and load series, then the location's five series.
TEST_F(StFprosHelix, ExtendedExportNamesEachSeries) {
  FATIGUE_PARAMETERS.FATIGUE_STRESS_EXPORT = 2;
  FATIGUE_LOAD_CASES.LOAD_CASE_COUNT = 2;
  FATIGUE_LOAD_CASES.TENSION_ID(2) = rt::fit("tension_2", 80);
  Location L;
  L.respid = rt::fit("case1_layer2_component1_location1_hotspot1", 80);
  run(L, 1, 1, 1);
  L.respid = rt::fit("case2_layer2_component1_location1_hotspot1", 80);
  run(L, 2, 1, 1);
  const std::vector<std::string> keys = stt::file_lines(out("_stress.key"));
  const std::vector<std::string> case2(keys.begin() + 11, keys.end());
  EXPECT_EQ(case2, (std::vector<std::string>{"case2_resulting_curvature", "case2_curvature_axis", "ky", "ZERO",
                                             "tension_2", "case2_layer2_component1_location1_hotspot1_fatigue_stress",
                                             "case2_layer2_component1_location1_hotspot1_friction_stress",
                                             "case2_layer2_component1_location1_hotspot1_bending_stress",
                                             "case2_layer2_component1_location1_hotspot1_axi_tensile_stress",
                                             "case2_layer2_component1_location1_hotspot1_axi_bending_stress", "end"}));
  ASSERT_EQ(keys.size(), 22u);
  const std::string ts = out("_stress.ts");
  EXPECT_EQ(stt::int_record(ts, 12, 1)[1], 22);
  // Curvature direction in degrees; the components are s * S (no stress
  // specification) with s = 1e-6 of single precision.
  const std::vector<float> dir = stt::float_record(ts, 12, 4);
  EXPECT_EQ(dir[2], static_cast<float>((0.1 * 3) * 57.29577791868205));
  const std::vector<float> friction = stt::float_record(ts, 12, 9);
  EXPECT_EQ(friction[0], static_cast<float>(static_cast<double>(1.0e-6f) * -2.0e7));
  const std::vector<float> axial = stt::float_record(ts, 12, 11);
  EXPECT_EQ(axial[11], static_cast<float>(static_cast<double>(1.0e-6f) * (1.0e8 + 1.2e6)));
}

TEST_F(StFprosHelix, ComponentStatisticsTableHasTheLayersRows) {
  FATIGUE_PARAMETERS.STRESS_COMPONENT_STATISTICS = 2;
  HelixStressSeries& h = HELIX_STRESS_SERIES;
  const double sax[4] = {1.0e8, 1.01e8, 0.99e8, 1.0e8}, sf[4] = {2.0e7, -2.0e7, 1.5e7, -1.0e7},
               sba[4] = {3.0e6, 3.1e6, 2.9e6, 3.0e6}, sb[4] = {-4.0e7, 4.0e7, 0.0, 1.0e7};
  for (int i = 1; i <= 4; ++i) {
    h.SAX(i) = sax[i - 1];
    h.SF(i) = sf[i - 1];
    h.SBA(i) = sba[i - 1];
    h.SB(i) = sb[i - 1];
  }
  Location L;
  L.ss = {120.0f, 80.0f, 110.0f, 90.0f};
  L.time.resize(4);
  const std::vector<std::string> listing = run(L);
  const std::vector<std::string> table = golden_lines("short_term_H.txt");
  const std::size_t at = fatt::find_line(listing, table[2]);
  ASSERT_LT(at, listing.size());
  EXPECT_EQ(std::vector<std::string>(listing.begin() + static_cast<long>(at) - 2,
                                     listing.begin() + static_cast<long>(at + table.size()) - 2),
            table);

  // A tendon layer has no bending rows.
  CROSS_SECTION_MODEL.LAYER_TYPE(2) = 1;
  const std::vector<std::string> tendon = run(L);
  const std::size_t t = fatt::find_line(tendon, table[2]);
  ASSERT_LT(t + 12, tendon.size());
  EXPECT_EQ(tendon[t + 7], table[9]);
  EXPECT_EQ(tendon[t + 8], table[11]);
  EXPECT_EQ(tendon[t + 9], table[12]);
  EXPECT_EQ(tendon[t + 10], "");
  EXPECT_EQ(tendon[t + 12], "     Nominal cycle statistics ");
}

// Local helix response export with three positions and two cases: the key
// number counts the positions of all cases; the contact pressure statistics
// come at position 1 of each case.
TEST_F(StFprosHelix, HelixResponseExportCountsPositionsOverTheCases) {
  FatigueParameters& p = FATIGUE_PARAMETERS;
  p.LOCAL_HELIX_RESPONSE_EXPORT = 1;
  p.HELIX_RESPONSE_FILE_ID = rt::fit("hresp", 80);
  p.POSITION_COUNT = 3;
  FATIGUE_LOAD_CASES.LOAD_CASE_COUNT = 2;
  Location L;
  for (std::size_t i = 0; i < 12; ++i) {
    L.k2l[i] = 0.001 * static_cast<double>(i);
    L.k3l[i] = -0.002 * static_cast<double>(i);
    L.fc[i] = 1.0e5 + static_cast<double>(i);
  }
  int pressure_blocks = 0;
  for (int ic = 1; ic <= 2; ++ic) {
    for (int ip = 1; ip <= 3; ++ip) {
      const std::vector<std::string> listing = run(L, ic, ip, 1);
      pressure_blocks += fatt::find_line(listing, "     Helix contact pressure statistics ") < listing.size() ? 1 : 0;
    }
  }
  EXPECT_EQ(pressure_blocks, 2);
  const std::vector<std::string> keys = stt::file_lines(out("_hresp.key"));
  ASSERT_EQ(keys.size(), 26u);
  EXPECT_EQ(keys[0], " time");
  EXPECT_EQ(std::vector<std::string>(keys.begin() + 9, keys.begin() + 17),
            (std::vector<std::string>{"case3_hcurv2", "case3_hcurv3", "case3_haxf", "case3_ecpress", "case4_hcurv2",
                                      "case4_hcurv3", "case4_haxf", "case4_ecpress"}));
  EXPECT_EQ(keys[25], "END");
  const std::string ts = out("_hresp.ts");
  EXPECT_EQ(stt::int_record(ts, 12, 1)[1], 26);
  // A (SAX + SF) with the element's area, and the contact pressure.
  EXPECT_EQ(stt::float_record(ts, 12, 5)[1], static_cast<float>(2.0e-5 * ((1.0e8 + 2.0e5) + 2.0e7)));
  EXPECT_EQ(stt::float_record(ts, 12, 6)[11], static_cast<float>(1.0e5 + 11.0));
  EXPECT_EQ(stt::float_record(ts, 12, 4)[5], static_cast<float>(-0.01));
}

// "DEBUG FATIGUE STRESS PLOT FILE": the first entry that names the location
// numbers the file; under a tube model the file is opened and left empty.
TEST_F(StFprosHelix, DebugPlotTakesTheFirstMatchingEntry) {
  FatigueParameters& p = FATIGUE_PARAMETERS;
  p.HOTSPOT_COUNT = 2;
  p.DEBUG_PLOT_COUNT = 3;
  p.DEBUG_PLOT_LIST.resize(3, 3);
  const float entries[3][3] = {{1, 1, 2}, {1, 1, 1}, {1, 1, 1}};
  for (int j = 1; j <= 3; ++j)
    for (int k = 1; k <= 3; ++k) p.DEBUG_PLOT_LIST(k, j) = entries[j - 1][k - 1];
  Location L;
  run(L, 1, 1, 1);
  const std::vector<std::string> plot = stt::file_lines(out("_pf2.plo"));
  int three = 0, one = 0;
  for (const std::string& line : plot) {
    three += line == " 3 3 7" ? 1 : 0;
    one += line == " 1 1 3" ? 1 : 0;
  }
  EXPECT_EQ(three, 2);
  EXPECT_EQ(one, 10);
  EXPECT_FALSE(stt::exists(out("_pf3.plo")));
  EXPECT_FALSE(rt::is_open(ST_DEBUG_PLOT_UNIT));

  // A tube model: opened, nothing written; an existing file keeps its text.
  p.STRESS_CALCULATION_METHOD = 2;
  write_file(out("_pf1.plo"), "old\n");
  run(L, 1, 1, 2);
  EXPECT_EQ(read_file(out("_pf1.plo")), "old\n");
  // The zero-damage rule: no plot either.
  p.STRESS_CALCULATION_METHOD = 1;
  p.ZERO_STRESS_CRITERION = 100.0f;
  std::filesystem::remove(out("_pf2.plo"));
  run(L, 1, 1, 1);
  EXPECT_EQ(read_file(out("_pf2.plo")), "");
}

TEST_F(StFpros, ConsoleSummaryAtProgressLevelTwo) {
  FATIGUE_PARAMETERS.HOTSPOT_COUNT = 2;
  FATIGUE_PARAMETERS.POSITION_ANGLES[0] = 0.7853982f;
  RUN_CONTROL.PROGRESS_LEVEL = 2;
  Location L;
  std::vector<std::string> lines = test_support::stdout_lines([&] { run(L, 1, 1, 1); });
  const std::vector<std::string> more = test_support::stdout_lines([&] { run(L, 1, 1, 2); });
  lines.insert(lines.end(), more.begin(), more.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"", "", "     Case number......................:   1",
                                             "     Helix element location (deg).....:    45.000", "", "", "  ",
                                             "     Hot spot    Stress      Stress      Stress      Fatigue   ",
                                             "     number      Tz          Tc          s.dev       life      ", "  ",
                                             "       1         0.1200E+01  0.1200E+01  0.1697E+01  0.2537E-01",
                                             "       2         0.1200E+01  0.1200E+01  0.1697E+01  0.2537E-01"}));
}

TEST_F(StFpros, OutputFileThatCannotBeOpenedIsReported) {
  RUN_CONTROL.FOLDER = rt::fit(dir.file("no_such_folder"), 200);
  Location L;
  const std::vector<std::string> listing = run(L);
  ASSERT_GE(listing.size(), 5u);
  EXPECT_EQ(listing[0], "");
  EXPECT_EQ(listing[1], "     ** Error in ST_FPROS **");
  EXPECT_EQ(listing[2], "     Open error of output file");
  EXPECT_EQ(listing[3], "     File name.....: " + dir.file("no_such_folder") + "/fixture_cycles.dis");
  EXPECT_EQ(listing[4].substr(0, 21), "     Error code....: ");
  EXPECT_EQ(listing[5], "     Reason........: No such file or directory");
  EXPECT_EQ(listing.size(), 6u);
  EXPECT_EQ(SHORT_TERM_FILE_STATE.OUTPUT_ERROR, 1);
  EXPECT_FALSE(rt::is_open(ST_DAMAGE_FILE_UNIT));
}

// A record of the cycle distribution file or of the exported series that
// cannot be written is reported with the file's name and ends the
// analysis: OUTPUT_ERROR is set (HELIX_FATIGUE then fails) and the files
// are closed.  The files may grow to 6000 bytes: 1000 classes make records
// of 4004 bytes, so record 2 of the distribution fails; exported series of
// 1000 values make records of 4000 bytes, and with a limit of 10000 bytes
// record 3, the first location's stress series, fails.  Records reach the
// file when it is closed at the latest, at the analysis' last call (hot
// spot 2 of 2), which is where the failure shows.
TEST_F(StFpros, OutputRecordThatCannotBeWrittenIsReported) {
  struct Case {
    const char* what;
    bool distribution;
    rlim_t limit;
    std::string file;
  };
  const Case cases[] = {{"cycle distribution", true, 6000, "fixture_cycles.dis"},
                        {"stress series", false, 10000, "fixture_stress.ts"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SHORT_TERM_FILE_STATE = ShortTermFileState{};
    FatigueParameters& p = FATIGUE_PARAMETERS;
    p.HOTSPOT_COUNT = 2;
    p.CYCLE_DISTRIBUTION = c.distribution ? 1 : 0;
    p.NUMBER_OF_CLASSES = 1000;
    LINSPACE(0.0f, 100.0f, 1001, std::span<float>(p.CLASS_LIMITS));
    p.FATIGUE_STRESS_EXPORT = c.distribution ? 0 : 1;
    Location L;
    const int nw = 1000;
    L.ss.resize(nw, 2.0f);
    L.time.resize(nw, 0.0f);
    L.response_steps(nw);
    std::vector<std::string> listing;
    {
      const test_support::FileSizeLimit limit(c.limit);
      listing = run(L);
      const std::vector<std::string> last = run(L, 1, 1, 2);
      listing.insert(listing.end(), last.begin(), last.end());
    }
    const std::size_t e = fatt::find_line(listing, "     ** Error in ST_FPROS **");
    ASSERT_LT(e + 3, listing.size());
    EXPECT_EQ(listing[e - 1], "");
    EXPECT_EQ(listing[e + 1], "     Write error of output file");
    EXPECT_EQ(listing[e + 2], "     File name.....: " + file(c.file));
    EXPECT_EQ(listing[e + 3].substr(0, 21), "     Error code....: ");
    EXPECT_EQ(fatt::find_line(listing, "     ** Error in ST_FPROS **", e + 1), listing.size());  // reported once
    EXPECT_EQ(SHORT_TERM_FILE_STATE.OUTPUT_ERROR, 1);
    for (int unit : {ST_DISTRIBUTION_UNIT, ST_STRESS_DATA_UNIT, ST_STRESS_KEY_UNIT, ST_DAMAGE_FILE_UNIT})
      EXPECT_FALSE(rt::is_open(unit)) << unit;
  }
}

// The life tables of one case, two helix positions and three hot spots,
// sorted by life, with the smallest life per hot spot (ties keep the
// earlier position and the hot-spot order).
TEST_F(StFpros, LifeListingTablesMatchTheLayout) {
  FatigueParameters& p = FATIGUE_PARAMETERS;
  p.HOTSPOT_COUNT = 3;
  p.POSITION_COUNT = 2;
  p.POSITION_ANGLES[1] = 1.5707964f;
  p.SORTED_RESULT_SUMMARY = 1;
  ALLOCATE_FATIGUE_RESULTS(3, 2, 1);
  FatigueResults& r = FATIGUE_RESULTS;
  const float life[2][3] = {{300.0f, 100.0f, 300.0f}, {100.0f, 100.0f, 500.0f}};
  for (int ip = 1; ip <= 2; ++ip) {
    for (int ih = 1; ih <= 3; ++ih) {
      r.UPCROSSING_PERIOD(ih, ip, 1) = 10.0f * static_cast<float>(ih) + static_cast<float>(ip);
      r.PEAK_PERIOD(ih, ip, 1) = 5.0f * static_cast<float>(ih) + 0.5f * static_cast<float>(ip);
      r.STRESS_STD(ih, ip, 1) = 0.25f * static_cast<float>(ih * ip);
      r.FATIGUE_LIFE(ih, ip, 1) = life[ip - 1][ih - 1];
    }
  }
  const std::vector<std::string> listing =
      test_support::unit_lines([&](int unit) { WRITE_FATIGUE_LIFE_LISTING(rt::fit(kName, 200), unit); });
  EXPECT_TRUE(listing.empty());
  const std::vector<std::string> lis = stt::file_lines(out("_fatigue_life.lis"));
  const std::vector<std::string> expected = golden_lines("short_term_E.txt");
  const std::size_t at = fatt::find_line(lis, expected[2]);
  ASSERT_LT(at, lis.size());
  ASSERT_GE(at, 2u);
  EXPECT_EQ(std::vector<std::string>(lis.begin() + static_cast<long>(at) - 2, lis.end()), expected);
  EXPECT_EQ(lis[2], "     *********************************************");

  // The reduced tables of PRINT_MIN_FATIGUE_LIFE: lives only.
  const std::vector<float> lives{300.0f, 100.0f, 300.0f, 100.0f, 100.0f, 500.0f};
  const std::vector<float> angles{0.0f, 1.5707964f};
  const std::vector<std::string> reduced =
      test_support::unit_lines([&](int unit) { PRINT_MIN_FATIGUE_LIFE(lives, 2, 3, 1, angles, 1, unit); });
  // Per position 6 case and location lines, 2 headings, a blank line and
  // 3 rows; then 5 heading lines, 2 headings, a blank line and 3 rows.
  ASSERT_EQ(reduced.size(), 35u);
  EXPECT_EQ(std::vector<std::string>(reduced.begin() + 6, reduced.begin() + 12),
            (std::vector<std::string>{"     Hot spot    Fatigue   ", "     number      life      ", "  ",
                                      "       1         0.3000E+03", "       2         0.1000E+03",
                                      "       3         0.3000E+03"}));
  EXPECT_EQ(std::vector<std::string>(reduced.end() - 8, reduced.end()),
            (std::vector<std::string>{
                "     ---------------------------------", "", "     Hot spot    Fatigue     Helix loc.",
                "     number      life        (deg)     ", "  ", "       1         0.1000E+03  0.9000E+02",
                "       2         0.1000E+03  0.0000E+00", "       3         0.3000E+03  0.0000E+00"}));
  EXPECT_EQ(test_support::unit_lines([&](int unit) { PRINT_MIN_FATIGUE_LIFE(lives, 2, 3, 1, angles, 2, unit); }),
            std::vector<std::string>{});
}

}  // namespace
