// class_statistics_test.cpp - class counts and per-class statistics against
// hand-computed values: equal classes with and without the removal of empty
// classes (all X equal, the largest X in the last class), given classes with
// samples above the top limit and below the first, the merging of classes
// with too few samples (the worked 5, 1, 1, 4, 2 case, a group left at the
// top, no class reaching the minimum), the compositions, the interpolated
// envelope, and the exact error blocks.
#include "fatigue/class_statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame/captured_output.h"

namespace {

using test_support::unit_lines;
using Lines = std::vector<std::string>;

void expect_floats(const std::vector<float>& got, const std::vector<float>& expected, const char* what) {
  ASSERT_EQ(got.size(), expected.size()) << what;
  for (std::size_t j = 0; j < got.size(); ++j) EXPECT_FLOAT_EQ(got[j], expected[j]) << what << " " << j + 1;
}

// ---- NOCLAS ------------------------------------------------------------------------

TEST(Noclas, EqualClassesWithAndWithoutRemoval) {
  struct Case {
    const char* what;
    std::vector<float> x;
    int nclas, remove;
    int nclas_after;
    std::vector<float> limits;
    std::vector<int> counts;
    std::vector<float> cmin, cmax;
  };
  const Case cases[] = {
      // Limits 0, 2, .., 10; the largest X (10) in the last class.
      {"eleven values", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 5, 0, 5, {0, 2, 4, 6, 8, 10}, {2, 2, 2, 2, 3},
       {0, 2, 4, 6, 8}, {1, 3, 5, 7, 10}},
      {"empty classes kept", {0, 0.5f, 9, 10}, 5, 0, 5, {0, 2, 4, 6, 8, 10}, {2, 0, 0, 0, 2}, {0, 0, 0, 0, 9},
       {0.5f, 0, 0, 0, 10}},
      // Classes 2 to 4 join class 1, whose interval now reaches 8; the freed
      // tail is zeroed.
      {"empty classes removed", {0, 0.5f, 9, 10}, 5, 1, 2, {0, 8, 10, 0, 0, 0}, {2, 2, 0, 0, 0}, {0, 9, 0, 0, 0},
       {0.5f, 10, 0, 0, 0}},
      // All X equal: all limits equal, every sample in the last class.
      {"all equal", {3, 3, 3}, 3, 0, 3, {3, 3, 3, 3}, {0, 0, 3}, {0, 0, 3}, {0, 0, 3}},
      {"all equal, removed", {3, 3, 3}, 3, 1, 1, {3, 3, 0, 0}, {3, 0, 0}, {3, 0, 0}, {3, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t m = static_cast<std::size_t>(c.nclas);
    std::vector<float> limits(m + 1, -1.0f), cmin(m, -1.0f), cmax(m, -1.0f);
    std::vector<int> counts(m, -1);
    int nclas = c.nclas;
    int istat = 99;
    NOCLAS(c.x, static_cast<int>(c.x.size()), limits, nclas, c.remove, 1, 1, cmin, cmax, counts, -1, istat);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(nclas, c.nclas_after);
    expect_floats(limits, c.limits, "limit");
    EXPECT_EQ(counts, c.counts);
    expect_floats(cmin, c.cmin, "class minimum");
    expect_floats(cmax, c.cmax, "class maximum");
  }
  // Without the switches the class extremes are not touched.
  std::vector<float> limits(4), cmin(3, -1.0f), cmax(3, -1.0f);
  std::vector<int> counts(3);
  int nclas = 3, istat = 99;
  NOCLAS(std::vector<float>{0, 1, 2, 3}, 4, limits, nclas, 0, 0, 0, cmin, cmax, counts, -1, istat);
  EXPECT_EQ(istat, 0);
  EXPECT_EQ(counts, (std::vector<int>{1, 1, 2}));
  EXPECT_EQ(cmin, std::vector<float>(3, -1.0f));
  EXPECT_EQ(cmax, std::vector<float>(3, -1.0f));
}

TEST(Noclas, ImpossibleInputParameters) {
  struct Case {
    int nclas, nx;
    Lines lines;
  };
  const Case cases[] = {
      {1, 4,
       {"", "     ** Error in routine NOCLAS **", "     Impossible input parameters :", "     NCLAS........:     1",
        "     NX...........:     4"}},
      {3, 1,
       {"", "     ** Error in routine NOCLAS **", "     Impossible input parameters :", "     NCLAS........:     3",
        "     NX...........:     1"}},
  };
  for (const Case& c : cases) {
    const std::vector<float> x = {1, 2, 3, 4};
    std::vector<float> limits(5), dummy(4);
    std::vector<int> counts(4, -1);
    int nclas = c.nclas, istat = 99;
    const Lines lines = unit_lines([&](int unit) {
      NOCLAS(x, c.nx, limits, nclas, 1, 1, 1, dummy, dummy, counts, unit, istat);
    });
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(nclas, c.nclas);
    // Nothing is written with IPRINT below 0.
    istat = 99;
    NOCLAS(x, c.nx, limits, nclas, 1, 1, 1, dummy, dummy, counts, -1, istat);
    EXPECT_EQ(istat, -1);
  }
}

// ---- MICLAS and SIGCLA ------------------------------------------------------------------

TEST(Miclas, MinimumAndMaximumPerGivenClass) {
  // 3.5 and 9 lie at or above L(3) = 3 (9 above the top limit): class 3.
  const std::vector<float> x = {0.5f, 1.5f, 2.5f, 3.5f, 9}, y = {5, 1, 7, 3, 2}, l = {0, 1, 2, 3};
  std::vector<float> ymin(3, -1.0f), ymax(3, -1.0f);
  std::vector<int> c(3, -1);
  int istat = 99;
  MICLAS(x, y, 5, l, 3, ymin, ymax, c, -1, istat);
  EXPECT_EQ(istat, 0);
  EXPECT_EQ(c, (std::vector<int>{1, 1, 3}));
  EXPECT_EQ(ymin, (std::vector<float>{5, 1, 2}));
  EXPECT_EQ(ymax, (std::vector<float>{5, 1, 7}));

  // One class: every sample from L(1) on belongs to it.
  std::vector<float> one_min(1), one_max(1);
  std::vector<int> one_c(1);
  MICLAS(std::vector<float>{5, 20, 0}, std::vector<float>{1, 2, 3}, 3, std::vector<float>{0, 10}, 1, one_min, one_max,
         one_c, -1, istat);
  EXPECT_EQ(istat, 0);
  EXPECT_EQ(one_c[0], 3);
  EXPECT_EQ(one_min[0], 1.0f);
  EXPECT_EQ(one_max[0], 3.0f);
}

TEST(ClassStatisticsErrors, ErrorBlocksOfTheGivenClassRoutines) {
  const std::vector<float> l = {0, 1, 2, 3};
  std::vector<float> a(3), b(3), d(3), e(3);
  std::vector<int> c(3);
  struct Case {
    const char* what;
    bool sigcla;
    std::vector<float> x;
    int n, nclas;
    Lines lines;
  };
  const Case cases[] = {
      {"MICLAS, sample below the first limit", false, {0.5f, -1}, 2, 3,
       {"", "     ** Error in routine MICLAS **", "     X-Values out of range of class intervals",
        "     Index   j=      1"}},
      {"SIGCLA, sample below the first limit", true, {-0.5f}, 1, 3,
       {"", "     ** Error in routine SIGCLA **", "     X-Values out of range of class intervals",
        "     Index   j=      1"}},
      {"MICLAS, no sample", false, {}, 0, 3,
       {"", "     ** Error in routine MICLAS **", "     Impossible input parameters :", "     NCLAS........:     3",
        "     N............:     0"}},
      {"SIGCLA, no class", true, {1}, 1, 0,
       {"", "     ** Error in routine SIGCLA **", "     Impossible input parameters :", "     NCLAS........:     0",
        "     N............:     1"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const std::vector<float> y(k.x.size(), 1.0f);
    int istat = 99;
    const Lines lines = unit_lines([&](int unit) {
      if (k.sigcla) {
        std::vector<float> limits = l;
        int nclas = k.nclas;
        SIGCLA(k.x, y, k.n, limits, nclas, a, b, c, d, e, 0, 0, unit, istat);
      } else {
        MICLAS(k.x, y, k.n, l, k.nclas, a, b, c, unit, istat);
      }
    });
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(lines, k.lines);
  }
}

struct SigclaResult {
  int istat = 99, nclas = 0;
  std::vector<float> limits, ymin, ymax, ymean, ystd;
  std::vector<int> c;
};

SigclaResult sigcla(const std::vector<float>& x, const std::vector<float>& y, std::vector<float> limits, int merge,
                    int m) {
  SigclaResult r;
  r.nclas = static_cast<int>(limits.size()) - 1;
  const std::size_t k = static_cast<std::size_t>(r.nclas);
  r.ymin.assign(k, -1.0f);
  r.ymax.assign(k, -1.0f);
  r.ymean.assign(k, -1.0f);
  r.ystd.assign(k, -1.0f);
  r.c.assign(k, -1);
  SIGCLA(x, y, static_cast<int>(x.size()), limits, r.nclas, r.ymin, r.ymax, r.c, r.ymean, r.ystd, merge, m, -1,
         r.istat);
  r.limits = limits;
  const std::size_t n = static_cast<std::size_t>(std::max(r.nclas, 0));
  r.ymin.resize(n);
  r.ymax.resize(n);
  r.ymean.resize(n);
  r.ystd.resize(n);
  r.c.resize(n);
  return r;
}

TEST(Sigcla, CountMeanDeviationMinimumMaximumPerClass) {
  // Class 1: 1, 3 (mean 2, deviation 1 with divisor 2); class 2: 10; class
  // 3: 2, 4, 9 (mean 5, deviation sqrt(26/3)).
  const SigclaResult r =
      sigcla({0.5f, 0.7f, 1.5f, 2.5f, 2.6f, 2.9f}, {1, 3, 10, 2, 4, 9}, {0, 1, 2, 3}, 0, 0);
  EXPECT_EQ(r.istat, 0);
  EXPECT_EQ(r.nclas, 3);
  EXPECT_EQ(r.c, (std::vector<int>{2, 1, 3}));
  expect_floats(r.ymean, {2, 10, 5}, "mean");
  expect_floats(r.ystd, {1, 0, std::sqrt(26.0f / 3.0f)}, "deviation");
  EXPECT_EQ(r.ymin, (std::vector<float>{1, 10, 2}));
  EXPECT_EQ(r.ymax, (std::vector<float>{3, 10, 9}));

  // An empty class (no merging): count, mean and deviation 0, not NaN.
  const SigclaResult e = sigcla({0.5f, 2.5f}, {4, 6}, {0, 1, 2, 3}, 0, 0);
  EXPECT_EQ(e.istat, 0);
  EXPECT_EQ(e.c, (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(e.ymean, (std::vector<float>{4, 0, 6}));
  EXPECT_EQ(e.ystd, (std::vector<float>{0, 0, 0}));
}

TEST(Sigcla, MergingOfClassesWithTooFewSamples) {
  // Counts 5, 1, 1, 4, 2 over the limits 0, 1, .., 5 with M = 3: class 1
  // stays, classes 2 to 4 make one class of 6, and the last class (2) joins
  // it: counts 5 and 8, limits 0, 1, 5, the rest zeroed.
  const std::vector<float> x = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 1.5f, 2.5f, 3.1f, 3.2f, 3.3f, 3.4f, 4.5f, 4.9f};
  const std::vector<float> y = {1, 2, 3, 4, 5, 10, 20, 30, 30, 30, 30, 40, 40};
  const std::vector<float> l = {0, 1, 2, 3, 4, 5};
  const SigclaResult r = sigcla(x, y, l, 1, 3);
  EXPECT_EQ(r.istat, 0);
  EXPECT_EQ(r.nclas, 2);
  EXPECT_EQ(r.c, (std::vector<int>{5, 8}));
  EXPECT_EQ(r.limits, (std::vector<float>{0, 1, 5, 0, 0, 0}));
  // Class 2 holds 10, 20, 30 x 4, 40 x 2: mean 28.75, squared deviations
  // summing to 687.5.
  expect_floats(r.ymean, {3, 28.75f}, "mean");
  expect_floats(r.ystd, {std::sqrt(2.0f), std::sqrt(687.5f / 8.0f)}, "deviation");
  EXPECT_EQ(r.ymin, (std::vector<float>{1, 10}));
  EXPECT_EQ(r.ymax, (std::vector<float>{5, 40}));

  struct Case {
    const char* what;
    int merge, m;
    int nclas;
    std::vector<int> counts;
    std::vector<float> limits;
  };
  const Case cases[] = {
      {"merge switch off", 0, 3, 5, {5, 1, 1, 4, 2}, {0, 1, 2, 3, 4, 5}},
      {"minimum count 0 keeps every class", 1, 0, 5, {5, 1, 1, 4, 2}, {0, 1, 2, 3, 4, 5}},
      {"minimum count 1 keeps every class", 1, 1, 5, {5, 1, 1, 4, 2}, {0, 1, 2, 3, 4, 5}},
      // 5 | 1+1+4 | 2 -> the first two groups reach 5, the last joins them.
      {"minimum count 5", 1, 5, 2, {5, 8}, {0, 1, 5, 0, 0, 0}},
      // Nothing reaches 20: one class holds every sample.
      {"no class reaches the minimum", 1, 20, 1, {13}, {0, 5, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SigclaResult k = sigcla(x, y, l, c.merge, c.m);
    EXPECT_EQ(k.istat, 0);
    EXPECT_EQ(k.nclas, c.nclas);
    EXPECT_EQ(k.c, c.counts);
    EXPECT_EQ(k.limits, c.limits);
  }
  const SigclaResult all = sigcla(x, y, l, 1, 20);
  EXPECT_FLOAT_EQ(all.ymean[0], 245.0f / 13.0f);
  EXPECT_EQ(all.ymin[0], 1.0f);
  EXPECT_EQ(all.ymax[0], 40.0f);
}

// ---- the compositions -----------------------------------------------------------------------

TEST(Compositions, DspaceAndClasta) {
  // NOCLAS with removal: 5 classes of width 2 over 0 .. 10 shrink to two,
  // 0 .. 8 and 8 .. 10.
  const std::vector<float> x = {0, 0.5f, 9, 10}, y = {4, 2, 7, 1};
  {
    std::vector<float> limits(6, -1.0f), ymin(5, -1.0f), ymax(5, -1.0f);
    std::vector<int> c(5, -1);
    int nclas = 5, istat = 99;
    DSPACE(x, y, 4, nclas, limits, ymin, ymax, c, -1, istat);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(nclas, 2);
    EXPECT_EQ(limits, (std::vector<float>{0, 8, 10, 0, 0, 0}));
    EXPECT_EQ((std::vector<int>(c.begin(), c.begin() + 2)), (std::vector<int>{2, 2}));
    EXPECT_EQ((std::vector<float>(ymin.begin(), ymin.begin() + 2)), (std::vector<float>{2, 1}));
    EXPECT_EQ((std::vector<float>(ymax.begin(), ymax.begin() + 2)), (std::vector<float>{4, 7}));
  }
  struct Case {
    int m;
    int nclas;
    std::vector<int> counts;
    std::vector<float> means, deviations;
  };
  // M = 1: no merging (Y 4, 2 and 7, 1); M = 3: both classes of 2 merge.
  for (const Case& k : {Case{1, 2, {2, 2}, {3, 4}, {1, 3}},
                        Case{3, 1, {4}, {3.5f}, {std::sqrt(5.25f)}}}) {
    SCOPED_TRACE(k.m);
    std::vector<float> limits(6), ymin(5), ymax(5), ymean(5), ystd(5);
    std::vector<int> c(5);
    int nclas = 5, istat = 99;
    CLASTA(x, y, 4, nclas, k.m, limits, ymin, ymax, c, ymean, ystd, -1, istat);
    EXPECT_EQ(istat, 0);
    ASSERT_EQ(nclas, k.nclas);
    const std::size_t n = static_cast<std::size_t>(nclas);
    EXPECT_EQ(std::vector<int>(c.begin(), c.begin() + static_cast<std::ptrdiff_t>(n)), k.counts);
    expect_floats(std::vector<float>(ymean.begin(), ymean.begin() + static_cast<std::ptrdiff_t>(n)), k.means, "mean");
    expect_floats(std::vector<float>(ystd.begin(), ystd.begin() + static_cast<std::ptrdiff_t>(n)), k.deviations,
                  "deviation");
  }
}

TEST(Compositions, ErrorLinesOfTheMemberAndOfTheComposition) {
  const std::vector<float> x = {1, 2, 3}, y = {1, 1, 1};
  std::vector<float> limits(4), a(3), b(3), d(3), e(3);
  std::vector<int> c(3);
  const Lines noclas = {"", "     ** Error in routine NOCLAS **", "     Impossible input parameters :",
                        "     NCLAS........:     1", "     NX...........:     3"};
  int istat = 99;
  int nclas = 1;
  Lines lines = unit_lines([&](int unit) { DSPACE(x, y, 3, nclas, limits, a, b, c, unit, istat); });
  Lines expected = noclas;
  expected.insert(expected.end(), {"", "     ** Error in routine DSPACE **"});
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(lines, expected);

  nclas = 1;
  istat = 99;
  lines = unit_lines([&](int unit) { CLASTA(x, y, 3, nclas, 2, limits, a, b, c, d, e, unit, istat); });
  expected = noclas;
  expected.insert(expected.end(), {"", "     ** Error in routine CLASTA **"});
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(lines, expected);
}

// ---- the envelope ---------------------------------------------------------------------------

TEST(ClassEnvelopeAuto, InterpolatedValuesInTheClassesBetweenSamples) {
  struct Case {
    const char* what;
    std::vector<float> x, y;
    std::vector<int> counts;
    std::vector<float> ymin, ymax;
  };
  // Four classes of width 1 over 0 .. 4 (the largest X in class 4).
  const Case cases[] = {
      // From class 1 to class 4: classes 2 and 3 take the line's values at
      // their midpoints 1.5 and 2.5: 3 and 5.
      {"classes 1 and 4", {0, 4}, {0, 8}, {1, 1, 1, 1}, {0, 3, 5, 8}, {0, 3, 5, 8}},
      // Back down to 0.5 (Y 2): classes 3 and 2 take 19/3.5 and 13/3.5.
      {"there and back", {0, 4, 0.5f}, {0, 8, 2}, {2, 2, 2, 1}, {0, 3, 5, 8}, {2, 13.0f / 3.5f, 19.0f / 3.5f, 8}},
      {"neighbouring classes add nothing", {0, 1.5f, 2.5f, 4}, {1, 2, 3, 4}, {1, 1, 1, 1}, {1, 2, 3, 4}, {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<float> limits(5), ymin(4, -9.0f), ymax(4, -9.0f);
    std::vector<int> counts(4, -1);
    CLASS_ENVELOPE_AUTO(c.x, c.y, static_cast<int>(c.x.size()), 4, limits, ymin, ymax, counts);
    EXPECT_EQ(limits, (std::vector<float>{0, 1, 2, 3, 4}));
    EXPECT_EQ(counts, c.counts);
    expect_floats(ymin, c.ymin, "minimum");
    expect_floats(ymax, c.ymax, "maximum");
  }
  // No sample or no class: nothing is written.
  std::vector<float> limits(3, -9.0f), ymin(2, -9.0f), ymax(2, -9.0f);
  std::vector<int> counts(2, -1);
  CLASS_ENVELOPE_AUTO(std::vector<float>{}, std::vector<float>{}, 0, 2, limits, ymin, ymax, counts);
  CLASS_ENVELOPE_AUTO(std::vector<float>{1, 2}, std::vector<float>{1, 2}, 2, 0, limits, ymin, ymax, counts);
  EXPECT_EQ(limits, std::vector<float>(3, -9.0f));
  EXPECT_EQ(counts, std::vector<int>(2, -1));
}

TEST(ClassStatisticsFills, ZeroIntAndZeroReal) {
  std::vector<int> a = {1, 2, 3};
  std::vector<float> b = {1, 2, 3};
  ZERO_INT(a, 2);
  ZERO_REAL(b, 2);
  EXPECT_EQ(a, (std::vector<int>{0, 0, 3}));
  EXPECT_EQ(b, (std::vector<float>{0, 0, 3}));
  ZERO_INT(a, -1);
  ZERO_REAL(b, 0);
  EXPECT_EQ(a[2], 3);
  EXPECT_EQ(b[2], 3.0f);
}

}  // namespace
