// rainflow_test.cpp - rainflow counting against independent references: the
// ASTM E1049 example history (its published rainflow table, half cycles
// included, and its published count as a repeating history), hand-worked
// sequences (residue handling, repeated values, plateaus, monotone and
// short sequences, the largest point at either end), long diverging and
// converging sequences beyond the size the stacks start with, and a
// randomised comparison with plain, literal implementations written here:
// the four-point rule that rescans from the start after every removal, the
// three-point rule on a vector, the start-mark rule, and for histories that
// start and end at their largest point the ASTM half-cycle count whose
// half cycles pair up into the full cycles every method must give; and the
// repeating-history counts of random histories after ASTM E1049, computed
// offline (golden/rainflow_astm.txt).
#include "fatigue/rainflow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <vector>

#include "fatigue_test_support.h"

namespace {

struct Cycles {
  std::vector<float> ranges;
  std::vector<float> means;
};

// ---- independent references ------------------------------------------------

// Four-point rule, literally: find the first window that qualifies, remove
// its inner pair, start again from the first window.  Returns the residue.
std::vector<float> ref_four_point_pass(std::vector<float> a, Cycles& out) {
  bool found = true;
  while (found) {
    found = false;
    for (std::size_t u = 1; u + 2 < a.size(); ++u) {
      const float inner = std::fabs(a[u + 1] - a[u]);
      if (std::fabs(a[u] - a[u - 1]) >= inner && std::fabs(a[u + 2] - a[u + 1]) >= inner) {
        out.ranges.push_back(inner);
        out.means.push_back((a[u] + a[u + 1]) * 0.5f);
        a.erase(a.begin() + static_cast<std::ptrdiff_t>(u), a.begin() + static_cast<std::ptrdiff_t>(u + 2));
        found = true;
        break;
      }
    }
  }
  return a;
}

// Where a residue R (two or more points) closes on itself: the ends of the
// same kind give way to the more extreme one (the last when equal), a peak
// and a valley that would not alternate are both dropped.
struct RefJoint {
  bool drop_first = false, drop_last = false;
};
RefJoint ref_joint(const std::vector<float>& r) {
  const std::size_t l = r.size();
  const bool first_rises = r[1] > r[0];
  const bool last_rises = r[l - 1] > r[l - 2];
  const bool first_falls = r[1] < r[0];
  const bool last_falls = r[l - 1] < r[l - 2];
  const bool same_kind = (first_rises && last_falls) || (first_falls && last_rises);
  // The first point is the more extreme of the two ends.
  const bool first_wins = (first_rises && r[0] < r[l - 1]) || (first_falls && r[0] > r[l - 1]);
  if (same_kind) return first_wins ? RefJoint{false, true} : RefJoint{true, false};
  return first_wins ? RefJoint{false, false} : RefJoint{true, true};
}

Cycles ref_method3(const std::vector<float>& tp) {
  Cycles out;
  if (tp.size() <= 3) return out;
  const std::vector<float> r = ref_four_point_pass(tp, out);
  const std::size_t l = r.size();
  if (l == 2) {
    out.ranges.push_back(std::fabs(r[0] - r[1]));
    out.means.push_back((r[0] + r[1]) * 0.5f);
    return out;
  }
  if (l < 2) return out;
  // The residue up to the joint, then again from the joint on.
  const RefJoint j = ref_joint(r);
  std::vector<float> d(r.begin(), r.end() - (j.drop_last ? 1 : 0));
  d.insert(d.end(), r.begin() + (j.drop_first ? 1 : 0), r.end());
  ref_four_point_pass(d, out);
  return out;
}

// Three-point rule on a vector: Y (older range) <= Z (newest) is a cycle.
void ref_three_point(const std::vector<float>& seq, Cycles& out) {
  std::vector<float> s;
  for (float p : seq) {
    s.push_back(p);
    while (s.size() >= 3) {
      const std::size_t k = s.size();
      const float y = std::fabs(s[k - 2] - s[k - 3]);
      const float z = std::fabs(s[k - 1] - s[k - 2]);
      if (y > z) break;
      out.ranges.push_back(y);
      s.erase(s.end() - 3, s.end() - 1);
    }
  }
}

// The sequence closed on itself like the residue of method 3, rotated to
// start at its (first) largest point and to end there again.
Cycles ref_method1(const std::vector<float>& tp) {
  Cycles out;
  if (tp.size() <= 2) return out;
  const RefJoint j = ref_joint(tp);
  const std::vector<float> closed(tp.begin() + (j.drop_first ? 1 : 0), tp.end() - (j.drop_last ? 1 : 0));
  const std::size_t m = static_cast<std::size_t>(std::max_element(closed.begin(), closed.end()) - closed.begin());
  std::vector<float> seq(closed.begin() + static_cast<std::ptrdiff_t>(m), closed.end());
  seq.insert(seq.end(), closed.begin(), closed.begin() + static_cast<std::ptrdiff_t>(m) + 1);
  ref_three_point(seq, out);
  return out;
}

// The start-mark rule with a vector stack; the points passed over at the
// start are copied before they are pushed again.
Cycles ref_method2(const std::vector<float>& tp) {
  Cycles out;
  const std::size_t n = tp.size();
  if (n <= 2) return out;
  std::size_t j = 1;
  while (j < n && tp[j] == tp[0]) ++j;
  if (j == n) return out;
  std::vector<float> s = {tp[0], tp[j]};
  float g = tp[0] > tp[j] ? -1.0f : 1.0f;
  std::size_t v = 0;  // 0-based start mark
  const auto settle = [&](bool closing) {
    while (s.size() > v + 1) {
      const std::size_t w = s.size() - 1;  // 0-based top
      const float z = (s[w] - s[w - 1]) * g;
      if (z <= 0.0f) {
        s[w - 1] = s[w];
        s.pop_back();
        g = -g;
        continue;
      }
      if (w < v + 2) return;
      const float y = (s[w - 2] - s[w - 1]) * g;
      if (y > z) return;
      if (!closing && w - 2 == v) {
        if (y < z) ++v;
        return;
      }
      out.ranges.push_back(y);
      s[w - 2] = s[w];
      s.resize(w - 1);
    }
  };
  for (std::size_t i = j + 1; i < n; ++i) {
    s.push_back(tp[i]);
    g = -g;
    settle(false);
  }
  const std::vector<float> again(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(v) + 1);
  for (float p : again) {
    s.push_back(p);
    g = -g;
    settle(true);
  }
  return out;
}

// ASTM E1049 rainflow counting (5.4.4): ranges with their cycle counts
// (0.5 for a half cycle).
std::vector<std::pair<float, double>> astm_counts(const std::vector<float>& tp) {
  std::vector<std::pair<float, double>> out;
  std::vector<float> s;
  std::size_t start = 0;  // index in s of the starting point S
  for (float p : tp) {
    s.push_back(p);
    while (s.size() >= 3) {
      const std::size_t k = s.size();
      const float x = std::fabs(s[k - 1] - s[k - 2]);
      const float y = std::fabs(s[k - 2] - s[k - 3]);
      if (x < y) break;
      if (k - 3 == start) {  // Y contains S: half cycle, S moves on
        out.push_back({y, 0.5});
        s.erase(s.begin());
        continue;
      }
      out.push_back({y, 1.0});
      s.erase(s.end() - 3, s.end() - 1);
    }
  }
  for (std::size_t i = 1; i < s.size(); ++i) out.push_back({std::fabs(s[i] - s[i - 1]), 0.5});
  return out;
}

std::map<float, double> table_of(const std::vector<std::pair<float, double>>& counts) {
  std::map<float, double> t;
  for (const auto& [range, count] : counts) t[range] += count;
  return t;
}

// ---- calling the routines under test ----------------------------------------

Cycles count(int method, const std::vector<float>& tp) {
  std::vector<float> sr(tp.size() + 1, -1.0f);
  int nr = -7;
  RAINFLOW_COUNT(method, tp, static_cast<int>(tp.size()), sr, nr);
  sr.resize(static_cast<std::size_t>(std::max(nr, 0)));
  return {sr, {}};
}

Cycles count_with_means(const std::vector<float>& tp) {
  std::vector<float> sr(tp.size() + 1, -1.0f), sm(tp.size() + 1, -1.0f);
  int nr = -7;
  RAINFLOW_4POINT(tp, static_cast<int>(tp.size()), sr, sm, nr);
  sr.resize(static_cast<std::size_t>(std::max(nr, 0)));
  sm.resize(static_cast<std::size_t>(std::max(nr, 0)));
  return {sr, sm};
}

using Routine = void (*)(std::span<const float>, int, std::span<float>, int&);
std::vector<float> run(Routine routine, const std::vector<float>& x) {
  std::vector<float> sr(x.size() + 1, -1.0f);
  int nr = -7;
  routine(x, static_cast<int>(x.size()), sr, nr);
  sr.resize(static_cast<std::size_t>(std::max(nr, 0)));
  return sr;
}

std::vector<float> sorted(std::vector<float> v) {
  std::sort(v.begin(), v.end());
  return v;
}

const std::vector<float> kAstmHistory = {-2, 1, -3, 5, -1, 3, -4, 4, -2};

// ---- the ASTM E1049 example ------------------------------------------------------

// The published rainflow table of the example (range: cycles) is 3: 0.5,
// 4: 1.5, 6: 0.5, 8: 1.0, 9: 0.5.  The routines make full cycles only: the
// one full cycle of the table is what the four-point pass extracts, and the
// table's half cycles are the ranges between neighbours of the residue it
// leaves.
TEST(RainflowAstmExample, FourPointPassAndResidueReproduceThePublishedTable) {
  const std::map<float, double> published = {{3.0f, 0.5}, {4.0f, 1.5}, {6.0f, 0.5}, {8.0f, 1.0}, {9.0f, 0.5}};
  // The test's own ASTM counting agrees with the table, so it can serve as
  // the reference of the randomised tests below.
  EXPECT_EQ(table_of(astm_counts(kAstmHistory)), published);

  std::vector<float> x = kAstmHistory;
  int n = static_cast<int>(x.size());
  std::vector<float> sr(x.size(), -1.0f), sm(x.size(), -1.0f);
  int nr = 0;
  RAINFLOW_4POINT_SIMPLE(x, n, sr, sm, nr);
  ASSERT_EQ(nr, 1);
  EXPECT_EQ(sr[0], 4.0f);  // the points -1, 3 (E-F)
  EXPECT_EQ(sm[0], 1.0f);
  ASSERT_EQ(n, 7);
  EXPECT_EQ(std::vector<float>(x.begin(), x.begin() + n), (std::vector<float>{-2, 1, -3, 5, -4, 4, -2}));

  std::map<float, double> combined = {{sr[0], 1.0}};
  for (int i = 1; i < n; ++i) combined[std::fabs(x[static_cast<std::size_t>(i)] - x[static_cast<std::size_t>(i - 1)])] += 0.5;
  EXPECT_EQ(combined, published);

  // RANGE_PAIR_4POINT is the same pass without the means.
  std::vector<float> y = kAstmHistory;
  int ny = static_cast<int>(y.size());
  RANGE_PAIR_4POINT(y, ny, sr, nr);
  EXPECT_EQ(nr, 1);
  ASSERT_EQ(ny, 7);
  EXPECT_EQ(std::vector<float>(y.begin(), y.begin() + ny), (std::vector<float>{-2, 1, -3, 5, -4, 4, -2}));
}

// As a repeating history (ASTM E1049 5.4.5: counted from the largest peak
// back to it) the example has one cycle each of ranges 9, 7, 4 and 3.  All
// three methods close the history that way, in the same order here.
TEST(RainflowAstmExample, EveryMethodGivesThePublishedRepeatingHistoryCount) {
  for (int method : {1, 2, 3}) {
    SCOPED_TRACE(method);
    EXPECT_EQ(count(method, kAstmHistory).ranges, (std::vector<float>{4, 3, 7, 9}));
  }
  const Cycles c = count_with_means(kAstmHistory);
  EXPECT_EQ(c.ranges, (std::vector<float>{4, 3, 7, 9}));
  // E-F (-1, 3); then, in the doubled residue, (1, -2), (4, -3), (5, -4).
  EXPECT_EQ(c.means, (std::vector<float>{1.0f, -0.5f, 0.5f, 0.5f}));
}

// ---- hand-worked sequences ----------------------------------------------------

TEST(RainflowCount, HandWorkedSequencesPerMethod) {
  struct Case {
    const char* what;
    std::vector<float> tp;
    std::vector<float> method1, method2, method3;
  };
  const Case cases[] = {
      {"empty", {}, {}, {}, {}},
      {"one point", {4}, {}, {}, {}},
      {"three points give no cycle", {0, 2, 1}, {}, {}, {}},
      {"four points", {0, 2, 1, 3}, {1, 3}, {1, 3}, {1, 3}},
      // The largest point ends the sequence and is of the kind of the first
      // point: the first point gives way to it, so that the largest range
      // of the repeating history is counted.
      {"diverging, largest point last", {3, 0, 2, 1, 4, -1, 5}, {1, 4, 6}, {1, 4, 6}, {1, 4, 6}},
      {"largest point last", {3, 0, 2, 1, 5}, {1, 5}, {1, 5}, {1, 5}},
      // First and last point are valleys and the last is the deeper: the
      // repeating history is 5, 0, 6, 1 (ASTM E1049: ranges 4 and 6).
      {"deeper last valley", {2, 5, 0, 6, 1}, {4, 6}, {4, 6}, {4, 6}},
      // A valley first and a peak last that do not alternate (the valley 3
      // above the peak 2) both drop: the history is 6, 0, 4, 1 (ASTM
      // E1049: ranges 3 and 6).
      {"ends do not alternate", {3, 6, 0, 4, 1, 2}, {3, 6}, {3, 6}, {3, 6}},
      // First pass 1 and 3, then the doubled residue 0, 5, 0, 5, 0 gives 5.
      {"residue doubled", {0, 4, 1, 3, 2, 5, 0}, {1, 3, 5}, {1, 3, 5}, {1, 3, 5}},
      // Not turning points (the cycle counting never hands such sequences
      // over): method 2 starts from the first point that differs from the
      // first and counts the history 1, 3, 0, 2, 1, 4; methods 1 and 3 take
      // the repeated point as a point of its own (a zero range), and the
      // joint of a sequence whose first step is flat drops both ends.
      {"repeated first point", {1, 1, 3, 0, 2, 1, 4}, {0}, {1, 2, 4}, {1, 1, 0}},
      {"all equal", {2, 2, 2, 2, 2}, {0}, {}, {0, 0}},
      // Points on a monotone stretch: method 2 merges them into one segment
      // and closes it; the others count steps.
      {"monotone", {1, 2, 3, 4}, {1, 1}, {3}, {1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(count(1, c.tp).ranges, c.method1) << "method 1";
    EXPECT_EQ(count(2, c.tp).ranges, c.method2) << "method 2";
    EXPECT_EQ(count(3, c.tp).ranges, c.method3) << "method 3";
    EXPECT_EQ(count(7, c.tp).ranges, c.method3) << "any other code is method 3";
  }
}

// The methods by themselves count short sequences that RAINFLOW_COUNT leaves
// alone, and the passes stop where their Parts say.
TEST(RainflowCount, MethodsByThemselvesAndSinglePasses) {
  struct Case {
    const char* what;
    Routine routine;
    std::vector<float> x;
    std::vector<float> ranges;
  };
  const Case cases[] = {
      {"method 1, three points: 2, 0, 2 closes one cycle", RAINFLOW_COUNT_FROM_MAX, {0, 2, 1}, {2}},
      {"method 1, two points", RAINFLOW_COUNT_FROM_MAX, {0, 2}, {}},
      {"method 2, three points", RAINFLOW_RESIDUE, {0, 2, 1}, {2}},
      {"method 2, two points", RAINFLOW_RESIDUE, {0, 2}, {}},
      {"method 3, three points", RAINFLOW_COUNT_4POINT, {0, 2, 1}, {}},
      {"method 3, four points", RAINFLOW_COUNT_4POINT, {0, 2, 1, 3}, {1, 3}},
      // The three-point pass in the sequence's own order drops what stays
      // on the stack (0, 3 here).
      {"three-point pass", RANGE_PAIR_3POINT, {0, 2, 1, 3}, {1}},
      {"three-point pass, no rearranging", RANGE_PAIR_3POINT, {0, 4, 1, 3, 2, 5, 0}, {1, 3, 5}},
      {"three-point pass, largest range first", RANGE_PAIR_3POINT, {5, 0, 2, 1, 3}, {1}},
      {"three-point pass, two points", RANGE_PAIR_3POINT, {0, 2}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(run(c.routine, c.x), c.ranges);
  }
}

TEST(RainflowCount, RangesAndMeansOfTheFourPointMethod) {
  struct Case {
    std::vector<float> tp;
    std::vector<float> ranges, means;
  };
  const Case cases[] = {
      {{0, 2, 1}, {}, {}},
      {{0, 2, 1, 3}, {1, 3}, {1.5f, 1.5f}},
      // Stress values, not about a mean: the residue 10, 13 closes with mean 11.5.
      {{10, 12, 11, 13}, {1, 3}, {11.5f, 11.5f}},
      {{0, 4, 1, 3, 2, 5, 0}, {1, 3, 5}, {2.5f, 2.5f, 2.5f}},
      {{-5, 5, -5, 5, -5}, {10, 10}, {0, 0}},
  };
  for (const Case& c : cases) {
    const Cycles got = count_with_means(c.tp);
    EXPECT_EQ(got.ranges, c.ranges);
    EXPECT_EQ(got.means, c.means);
  }
  // RAINFLOW_4POINT_SIMPLE leaves the residue and records the pass's means.
  std::vector<float> x = {10, 12, 11, 13, 9};
  int n = 5;
  std::vector<float> sr(5), sm(5);
  int nr = 0;
  RAINFLOW_4POINT_SIMPLE(x, n, sr, sm, nr);
  ASSERT_EQ(nr, 1);
  EXPECT_EQ(sr[0], 1.0f);
  EXPECT_EQ(sm[0], 11.5f);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(std::vector<float>(x.begin(), x.begin() + 3), (std::vector<float>{10, 13, 9}));
}

// ---- long sequences ---------------------------------------------------------

// Steadily growing and steadily shrinking swings leave every point
// unresolved on the stacks of methods 1 and 2 until the end; far more
// points than the stacks start with (1152 and 1000) are counted like the
// references count them.
TEST(RainflowCount, LongDivergingAndConvergingSequences) {
  for (bool diverging : {true, false}) {
    SCOPED_TRACE(diverging ? "diverging" : "converging");
    std::vector<float> tp;
    const int n = 5001;
    for (int i = 0; i < n; ++i) {
      const float amplitude = static_cast<float>(diverging ? i + 1 : n - i);
      tp.push_back(i % 2 == 0 ? amplitude : -amplitude);
    }
    EXPECT_EQ(count(1, tp).ranges, ref_method1(tp).ranges);
    EXPECT_EQ(count(2, tp).ranges, ref_method2(tp).ranges);
    const Cycles m3 = ref_method3(tp);
    EXPECT_EQ(count(3, tp).ranges, m3.ranges);
    EXPECT_EQ(count_with_means(tp).means, m3.means);
    EXPECT_LE(count(2, tp).ranges.size(), tp.size());
  }
}

// ---- randomised comparison ----------------------------------------------------

std::vector<float> random_sequence(std::mt19937& gen, bool small_integers) {
  std::uniform_int_distribution<int> length(0, 40);
  const int n = length(gen);
  std::vector<float> x;
  std::uniform_int_distribution<int> level(-6, 6);
  std::uniform_real_distribution<float> value(-100.0f, 100.0f);
  for (int i = 0; i < n; ++i) x.push_back(small_integers ? static_cast<float>(level(gen)) : value(gen));
  return x;
}

// Any sequence (ties, repeats, non-alternating points included): every
// method gives what its literal reference gives, in the same order.
TEST(RainflowRandomised, EveryMethodMatchesItsLiteralReference) {
  std::mt19937 gen(20240611);
  for (int trial = 0; trial < 3000; ++trial) {
    const std::vector<float> tp = random_sequence(gen, trial % 2 == 0);
    SCOPED_TRACE(::testing::PrintToString(tp));
    const bool counted = tp.size() > 3;
    const Cycles m1 = counted ? ref_method1(tp) : Cycles{};
    const Cycles m2 = counted ? ref_method2(tp) : Cycles{};
    const Cycles m3 = ref_method3(tp);
    EXPECT_EQ(count(1, tp).ranges, m1.ranges);
    EXPECT_EQ(count(2, tp).ranges, m2.ranges);
    EXPECT_EQ(count(3, tp).ranges, m3.ranges);
    const Cycles with_means = count_with_means(tp);
    EXPECT_EQ(with_means.ranges, m3.ranges);
    EXPECT_EQ(with_means.means, m3.means);
    EXPECT_LE(m1.ranges.size(), tp.size());
    EXPECT_LE(m2.ranges.size(), tp.size());
    EXPECT_LE(m3.ranges.size(), tp.size());
    if (::testing::Test::HasFailure()) return;
  }
}

// Alternating turning points that start and end at their one largest
// point: a repeating history whose cycles are fixed.  The ASTM count of
// such a history leaves only half cycles that pair up; the full cycles it
// then gives are what all three methods must give (as a set: the order of
// extraction differs between methods).
TEST(RainflowRandomised, ClosedHistoriesAgreeWithTheAstmCount) {
  std::mt19937 gen(777);
  std::uniform_int_distribution<int> swings(2, 30);
  std::uniform_real_distribution<float> depth(0.0f, 100.0f);
  for (int trial = 0; trial < 1000; ++trial) {
    const int m = swings(gen);
    std::vector<float> tp = {200.0f};
    for (int i = 0; i < m; ++i) {
      const float valley = -depth(gen);
      float peak = depth(gen);
      if (i == m - 1) peak = 200.0f;
      tp.push_back(valley);
      tp.push_back(peak);
    }
    // Make the sequence alternate strictly: a peak above both valleys.
    for (std::size_t i = 2; i + 1 < tp.size(); i += 2) tp[i] = std::max(tp[i], std::max(tp[i - 1], tp[i + 1]) + 1.0f);
    SCOPED_TRACE(::testing::PrintToString(tp));

    std::vector<float> full;
    std::map<float, int> halves;
    for (const auto& [range, cycles] : astm_counts(tp)) {
      if (cycles == 1.0) full.push_back(range);
      else ++halves[range];
    }
    for (const auto& [range, k] : halves) {
      ASSERT_EQ(k % 2, 0) << "unpaired half cycle " << range;
      for (int i = 0; i < k / 2; ++i) full.push_back(range);
    }
    const std::vector<float> expected = sorted(full);
    for (int method : {1, 2, 3}) EXPECT_EQ(sorted(count(method, tp).ranges), expected) << "method " << method;
    if (::testing::Test::HasFailure()) return;
  }
}

// The turning points of random integer series counted by an independent
// ASTM E1049 count of the repeating history (golden/rainflow_astm.txt,
// written by oracle/rainflow_astm_oracle.py): every method gives its
// cycles.  The first history is 2, 5, 0, 6, 1 (first and last point
// valleys, the last the deeper), whose repeating history 5, 0, 6, 1 has the
// ranges 4 and 6.
TEST(RainflowRandomised, EveryMethodGivesTheAstmCountOfTheRepeatingHistory) {
  const std::vector<fatt::AstmHistory> histories = fatt::astm_histories();
  ASSERT_EQ(histories.size(), 600u);
  EXPECT_EQ(histories[0].turning_points, (std::vector<float>{2, 5, 0, 6, 1}));
  EXPECT_EQ(histories[0].ranges, (std::vector<float>{4, 6}));
  for (const fatt::AstmHistory& h : histories) {
    SCOPED_TRACE(::testing::PrintToString(h.turning_points));
    for (int method : {1, 2, 3}) EXPECT_EQ(sorted(count(method, h.turning_points).ranges), h.ranges) << "method " << method;
    EXPECT_EQ(sorted(count_with_means(h.turning_points).ranges), h.ranges);
    if (::testing::Test::HasFailure()) return;
  }
}

// Method 2 reuses its stack between calls: nothing of a long call's stack
// shows in a later short one.
TEST(RainflowCount, NothingCarriesOverBetweenCalls) {
  std::vector<float> longer;
  for (int i = 0; i < 3000; ++i) longer.push_back(static_cast<float>(i % 2 == 0 ? i : -i));
  count(1, longer);
  count(2, longer);
  for (int method : {1, 2}) EXPECT_EQ(count(method, {0, 2, 1, 3}).ranges, (std::vector<float>{1, 3}));
}

}  // namespace
