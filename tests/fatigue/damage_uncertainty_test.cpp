// Tests of the bootstrap estimates of the damage uncertainty: the long-term
// sampling of a histogram (parts, tables, trace lines, mean and standard
// deviation with fixed seeds, the seed carried from call to call) and the
// short-term resampling of counted ranges, against the independent model
// oracle/damage_uncertainty_model.py (its numbers are committed here; the
// trace layout golden/uncertainty_trace.txt was printed by gfortran from
// the model's values); the seeds the conditions reader accepts and one it
// refuses; and the sound behaviour of the other sampling schemes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "fatigue/damage_uncertainty.h"
#include "fatigue/fatigue_conditions.h"
#include "fatigue/fatigue_damage.h"
#include "fatigue/fatigue_test_support.h"
#include "frame/captured_output.h"
#include "numerics/random_numbers.h"
#include "runtime/runtime.h"

namespace {

// One segment without cut-off: one cycle of range S does S^3 / 1e12.
const std::array<float, 30> kCurve = [] {
  std::array<float, 30> p{};
  p[0] = 1.0e12f;
  p[1] = 3.0f;
  return p;
}();

struct Histogram {
  std::vector<float> dist, xc;
};

// The model's cases (cycles per second before the setup's scaling).
Histogram case1() { return {{1.0e-3f, 5.0e-4f, 2.0e-4f, 0.0f, 1.0e-5f}, {0, 20, 40, 60, 80, 100}}; }
Histogram case2() {
  Histogram h;
  for (double c : {900.0, 700.0, 500.0, 0.0, 300.0, 200.0, 120.0, 0.3, 60.0, 30.0, 0.6, 8.0})
    h.dist.push_back(static_cast<float>(c / 3600.0));
  for (int i = 0; i <= 12; ++i) h.xc.push_back(static_cast<float>(10 * i));
  return h;
}
Histogram case4() {
  Histogram h;
  for (int c : {5, 5, 5, 5, 10, 10, 10, 50, 50, 50, 50, 20, 900, 20, 20, 20, 20, 1, 1, 1, 1, 1, 1})
    h.dist.push_back(static_cast<float>(c));
  for (int i = 0; i <= 23; ++i) h.xc.push_back(static_cast<float>(4 * i));
  return h;
}

struct Outcome {
  float std_dev = -1.0f, mean = -1.0f;
  std::vector<std::string> trace;
};

Outcome setup(Histogram h, float t, float sf, int ncond, float tdur, int nsamp, int& seed) {
  Outcome o;
  o.trace = test_support::stdout_lines([&] {
    DAMAGE_UNCERTAINTY_SETUP(0, 1, kCurve, static_cast<int>(h.dist.size()), h.dist, h.xc, t, sf, ncond, tdur, nsamp,
                             seed, o.std_dev, o.mean);
  });
  return o;
}

void expect_close(float actual, double expected, const char* what) {
  EXPECT_NEAR(actual, expected, std::fabs(expected) * 2.0e-6) << what;
}

TEST(LongTermSampling, MatchesTheModelOfTheGeneratorDrivenSampling) {
  const std::vector<std::string> golden = test_support::split_lines(fatt::golden("uncertainty_trace.txt"));
  struct Case {
    const char* name;
    Histogram h;
    float t, sf;
    int ncond;
    float tdur;
    int nsamp, seed;
    double mean, std_dev;
    int seed_after;
    std::size_t first_line, lines;
  };
  const Case cases[] = {
      {"one part", case1(), 3.1536e7f, 1.5f, 2, 1800.0f, 20, 12345, 5.306698848e-03, 5.367489997e-03, 528725, 0, 8},
      {"parts, last two joined", case2(), 3600.0f, 1.0f, 1, 3600.0f, 10, 4711, 1.747165079e-04, 6.469119853e-06,
       65956, 8, 14},
      {"count closure, last part kept", case4(), 1.0f, 1.0f, 1, 1.0f, 5, 2024, 1.463804947e-04, 1.455915935e-06,
       605064, 22, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int seed = c.seed;
    const Outcome o = setup(c.h, c.t, c.sf, c.ncond, c.tdur, c.nsamp, seed);
    expect_close(o.mean, c.mean, "mean");
    expect_close(o.std_dev, c.std_dev, "standard deviation");
    EXPECT_EQ(seed, c.seed_after);
    ASSERT_EQ(o.trace.size(), c.lines);
    for (std::size_t i = 0; i < c.lines; ++i) EXPECT_EQ(o.trace[i], golden[c.first_line + i]) << "trace line " << i;
  }
}

TEST(LongTermSampling, EachCallStartsFromTheSeedThePreviousCallLeft) {
  int seed = 12345;
  setup(case1(), 3.1536e7f, 1.5f, 2, 1800.0f, 20, seed);
  const Outcome again = setup(case1(), 3.1536e7f, 1.5f, 2, 1800.0f, 20, seed);
  expect_close(again.mean, 5.205869209e-03, "mean");
  expect_close(again.std_dev, 3.653354710e-03, "standard deviation");
  EXPECT_EQ(seed, 159480);
}

TEST(LongTermSampling, SetupScalesTheHistogramEvenWhenTheAssessmentIsSkipped) {
  for (int nsamp : {1, 0}) {
    Histogram h = case1();
    int seed = 5;
    float std_dev = 7.0f, mean = 7.0f;
    const auto trace = test_support::stdout_lines([&] {
      DAMAGE_UNCERTAINTY_SETUP(0, 1, kCurve, 5, h.dist, h.xc, 3.1536e7f, 2.0f, 3, 100.0f, nsamp, seed, std_dev, mean);
    });
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(std_dev, 0.0f);
    EXPECT_EQ(mean, 7.0f);  // left as the caller had it
    EXPECT_EQ(seed, 5);
    EXPECT_FLOAT_EQ(h.dist[0], 1.0e-3f * 300.0f);
    EXPECT_FLOAT_EQ(h.xc[5], 200.0f);
  }
  // One class: skipped as well.
  std::vector<float> d{1.0f}, x{0.0f, 10.0f};
  float std_dev = 3.0f, mean = 3.0f;
  int seed = 1;
  const auto trace = test_support::stdout_lines(
      [&] { DAMAGE_UNCERTAINTY(0, 1, kCurve, 1, d, x, 1.0f, 1.0f, 10, seed, std_dev, mean); });
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(std_dev, 0.0f);
  EXPECT_EQ(mean, 3.0f);
}

TEST(LongTermSampling, AHistogramWithoutRetainedClassesGivesZeroWithoutNaN) {
  // T much shorter than the analysed duration: no class reaches half a cycle.
  std::vector<float> d{0.1f, 0.2f, 0.1f}, x{0.0f, 10.0f, 20.0f, 30.0f};
  float std_dev = 1.0f, mean = 1.0f;
  int seed = 77;
  const auto trace = test_support::stdout_lines(
      [&] { DAMAGE_UNCERTAINTY(0, 1, kCurve, 3, d, x, 1.0f, 100.0f, 4, seed, std_dev, mean); });
  EXPECT_EQ(mean, 0.0f);
  EXPECT_EQ(std_dev, 0.0f);
  ASSERT_EQ(trace.size(), 8u);
  EXPECT_EQ(trace.back(), " NR=           0");
}

TEST(ShortTermResampling, MatchesTheModelWithSeedsFromTheOffset) {
  const std::vector<float> sr{12.0f, 45.5f, 33.0f, 80.25f, 5.0f, 61.0f, 27.5f, 90.0f, 14.0f, 38.0f, 70.5f, 22.0f};
  struct Case {
    int nres, offset;
    double mean, std_dev;
  };
  for (const Case& c : {Case{25, 100, 7.109356829e-06, 2.727826541e-06}, Case{2, 7, 5.339561540e-06, 3.642873310e-07}}) {
    SCOPED_TRACE(c.nres);
    float std_dev = -1.0f, mean = -1.0f;
    DAMAGE_RATE_UNCERTAINTY(0, 1, kCurve, 12, sr, 2.0f, 60.0f, c.nres, c.offset, std_dev, mean);
    expect_close(mean, c.mean, "mean");
    expect_close(std_dev, c.std_dev, "standard deviation");
  }
}

TEST(ShortTermResampling, FewerThanTwoRangesOrResamples) {
  const std::vector<float> sr{50.0f};
  float std_dev = 9.0f, mean = 9.0f;
  // One resample: skipped, the mean left as it was.
  DAMAGE_RATE_UNCERTAINTY(0, 1, kCurve, 1, sr, 1.0f, 10.0f, 1, 3, std_dev, mean);
  EXPECT_EQ(std_dev, 0.0f);
  EXPECT_EQ(mean, 9.0f);
  // One range spans no duration: zero, not a division by zero.
  DAMAGE_RATE_UNCERTAINTY(0, 1, kCurve, 1, sr, 1.0f, 10.0f, 5, 3, std_dev, mean);
  EXPECT_EQ(std_dev, 0.0f);
  EXPECT_EQ(mean, 0.0f);
}

// The seeds the conditions reader accepts (FATIGUE_MIN_RANDOM_SEED ..
// FATIGUE_MAX_RANDOM_SEED) run the generator, whether the sampling makes
// the first draws of the run or not; the short-term offset -200000 (first
// seed -199999, refused by the reader) stops the run inside the generator
// on a first draw.  Each sampling runs in a child process that ends with
// status 7 when it returns.
TEST(SamplingSeedsDeathTest, AcceptedSeedsRunTheGeneratorARefusedOneStopsIt) {
  // Resample i of the short term restarts the generator from offset + i.
  const auto short_term = [](bool first_draws, int offset, int nres) {
    RAN2_STATE = Ran2State{};
    int s = 99;
    if (!first_draws) RAN2(s);
    const std::vector<float> sr{12.0f, 45.5f, 33.0f, 80.25f};
    float std_dev = 0.0f;
    float mean = 0.0f;
    DAMAGE_RATE_UNCERTAINTY(0, 1, kCurve, 4, sr, 2.0f, 8.0f, nres, offset, std_dev, mean);
    std::_Exit(7);
  };
  const auto long_term = [](bool first_draws, int seed) {
    RAN2_STATE = Ran2State{};
    int s = 99;
    if (!first_draws) RAN2(s);
    Histogram g = case1();
    float std_dev = 0.0f;
    float mean = 0.0f;
    DAMAGE_UNCERTAINTY_SETUP(0, 1, kCurve, 5, g.dist, g.xc, 3.1536e7f, 1.5f, 2, 1800.0f, 3, seed, std_dev, mean);
    std::_Exit(7);
  };
  for (bool first_draws : {true, false}) {
    SCOPED_TRACE(first_draws);
    EXPECT_EXIT(short_term(first_draws, FATIGUE_MIN_RANDOM_SEED - 1, 2), testing::ExitedWithCode(7), "");
    EXPECT_EXIT(short_term(first_draws, FATIGUE_MAX_RANDOM_SEED - 2, 2), testing::ExitedWithCode(7), "");
    EXPECT_EXIT(long_term(first_draws, FATIGUE_MIN_RANDOM_SEED), testing::ExitedWithCode(7), "");
    EXPECT_EXIT(long_term(first_draws, FATIGUE_MAX_RANDOM_SEED), testing::ExitedWithCode(7), "");
  }
  EXPECT_EXIT(short_term(true, -200000, 10), testing::ExitedWithCode(0), "");
}

// The other schemes: skipped alike, repeatable, and their mean close to the
// damage of the histogram over T (the sample count makes the spread small).
TEST(OtherSamplingSchemes, SkipRuleRepeatabilityAndMeanNearTheHistogramDamage) {
  using Scheme = void (*)(int, int, std::span<const float>, int, std::span<const float>, std::span<const float>, float,
                          float, int, int&, float&, float&);
  struct Named {
    const char* name;
    Scheme f;
  };
  const Named schemes[] = {
      {"split", DAMAGE_UNCERTAINTY_SPLIT},
      {"interp", [](int a, int b, std::span<const float> c, int d, std::span<const float> e, std::span<const float> f,
                    float g, float h, int i, int& j, float& k, float& l) { DAMAGE_UNCERTAINTY_INTERP(a, b, c, d, e, f, g, h, i, j, k, l, -1); }},
      {"class", DAMAGE_UNCERTAINTY_CLASS},
      {"parts", [](int a, int b, std::span<const float> c, int d, std::span<const float> e, std::span<const float> f,
                   float g, float h, int i, int& j, float& k, float& l) { DAMAGE_UNCERTAINTY_PARTS(a, b, c, d, e, f, g, h, i, j, k, l, -1); }},
      {"resample", DAMAGE_UNCERTAINTY_RESAMPLE},
      {"resample uniform", DAMAGE_UNCERTAINTY_RESAMPLE_UNIFORM},
      {"drand", [](int a, int b, std::span<const float> c, int d, std::span<const float> e, std::span<const float> f,
                   float g, float h, int i, int& j, float& k, float& l) { DAMAGE_UNCERTAINTY_DRAND(a, b, c, d, e, f, g, h, i, j, k, l, -1); }},
  };
  // 600 cycles in the class 45 .. 55 MPa and 300 in 55 .. 65 MPa (classes of
  // 10 MPa from -5); T = F, so the sample damage is that of the cycles.
  std::vector<float> xc, dist(20, 0.0f);
  for (int i = 0; i <= 20; ++i) xc.push_back(static_cast<float>(10 * i - 5));
  dist[5] = 600.0f;
  dist[6] = 300.0f;
  const double expected = 600.0 * std::pow(50.0, 3) / 1e12 + 300.0 * std::pow(60.0, 3) / 1e12;
  for (const Named& s : schemes) {
    SCOPED_TRACE(s.name);
    float sd = -1.0f, mean = -1.0f;
    int seed = 31;
    test_support::stdout_lines([&] { s.f(0, 1, kCurve, 20, dist, xc, 1.0f, 1.0f, 1, seed, sd, mean); });
    EXPECT_EQ(sd, 0.0f);
    EXPECT_EQ(mean, -1.0f);

    float sd1 = 0.0f, mean1 = 0.0f, sd2 = 0.0f, mean2 = 0.0f;
    int seed1 = 31, seed2 = 31;
    test_support::stdout_lines([&] {
      s.f(0, 1, kCurve, 20, dist, xc, 1.0f, 1.0f, 40, seed1, sd1, mean1);
      s.f(0, 1, kCurve, 20, dist, xc, 1.0f, 1.0f, 40, seed2, sd2, mean2);
    });
    EXPECT_EQ(mean1, mean2);
    EXPECT_EQ(sd1, sd2);
    EXPECT_TRUE(std::isfinite(mean1) && std::isfinite(sd1));
    EXPECT_NEAR(mean1, expected, 0.15 * expected);
    EXPECT_GE(sd1, 0.0f);
  }
}

}  // namespace
