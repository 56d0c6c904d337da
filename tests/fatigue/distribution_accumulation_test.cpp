// Tests of the long-term accumulation of cycle distributions: the
// probability-weighted sums with the first condition's limits (fixed class
// limits), the re-binning onto common limits (classes from the largest
// cycle), responses without data, and the failures with their lines.
// Expected values are closed forms of the weighted sums.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fatigue/distribution_accumulation.h"
#include "fatigue/long_term_test_support.h"
#include "frame/captured_output.h"
#include "frame/scratch_folder.h"

namespace {

using Records = std::vector<std::vector<float>>;

class Accumulation : public ::testing::Test {
 protected:
  // Condition file NAME.dis with NCL classes and the records of its responses.
  void condition(const std::string& name, int ncl, const Records& recs) {
    ltt::write_records(dir.file(name + ".dis"), ncl + 1, recs, static_cast<int>(recs.size()) + 1);
  }
  std::vector<std::string> names(std::initializer_list<const char*> n) const {
    std::vector<std::string> out;
    for (const char* s : n) out.push_back(rt::fit(dir.file(s), 200));
    return out;
  }
  std::string out() const { return rt::fit(dir.file("accumulated.dis"), 200); }
  std::vector<float> record(int recl, int rec, int n) const {
    return ltt::read_record_values(dir.file("accumulated.dis"), recl, rec, n);
  }
  ScratchFolder dir;
};

std::vector<std::int32_t> header_words(const std::string& file) {
  const std::string b = read_file(file);
  std::vector<std::int32_t> w(2, 0);
  if (b.size() >= 8) {
    for (int i = 0; i < 2; ++i)
      for (int k = 3; k >= 0; --k)
        w[static_cast<std::size_t>(i)] =
            (w[static_cast<std::size_t>(i)] << 8) | static_cast<unsigned char>(b[static_cast<std::size_t>(4 * i + k)]);
  }
  return w;
}

TEST_F(Accumulation, FixedLimitsWeightedSumsWithTheFirstConditionsLimits) {
  condition("a", 3, {{0, 10, 20, 30}, {10, 4, 2}, {0, 10, 20, 30}, {1, 1, 1}});
  // Other limits are not read: only the class count must agree.  The second
  // response holds no data in this condition.
  condition("b", 3, {{0, 50, 60, 70}, {20, 8, 0}, {0, 50, 60, 70}, {-1, 0, 0}});
  int st = 99;
  const std::vector<float> prob{0.3f, 0.7f};
  const auto lines = test_support::unit_lines([&](int u) { SDACC1B(2, prob, names({"a", "b"}), out(), st, u); });
  ASSERT_EQ(st, 0);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(header_words(dir.file("accumulated.dis")), (std::vector<std::int32_t>{4, 5}));
  EXPECT_EQ(record(4, 2, 4), (std::vector<float>{0, 10, 20, 30}));
  const std::vector<float> r1 = record(4, 3, 3);
  EXPECT_FLOAT_EQ(r1[0], 17.0f);  // 0.3 * 10 + 0.7 * 20
  EXPECT_FLOAT_EQ(r1[1], 0.3f * 4 + 0.7f * 8);
  EXPECT_FLOAT_EQ(r1[2], 0.3f * 2);
  const std::vector<float> r2 = record(4, 5, 3);
  EXPECT_FLOAT_EQ(r2[0], 0.3f);
  EXPECT_FALSE(rt::is_open(98) || rt::is_open(99));
}

TEST_F(Accumulation, CommonLimitsSplitEachClassByOverlap) {
  // Classes [0, 10], [10, 20] holding 5 and 3 cycles per second, 4 common
  // classes: 2.5, 2.5, 1.5, 1.5 (total 8).
  condition("a", 2, {{0, 10, 20}, {5, 3}});
  int st = 99;
  const std::vector<float> one{1.0f};
  test_support::unit_lines([&](int u) { SDACC2B(1, one, names({"a"}), out(), 4, st, u); });
  ASSERT_EQ(st, 0);
  EXPECT_EQ(header_words(dir.file("accumulated.dis")), (std::vector<std::int32_t>{5, 3}));
  EXPECT_EQ(record(5, 2, 5), (std::vector<float>{0, 5, 10, 15, 20}));
  EXPECT_EQ(record(5, 3, 4), (std::vector<float>{2.5f, 2.5f, 1.5f, 1.5f}));
}

TEST_F(Accumulation, CommonLimitsKeepTheCyclesOfNarrowClasses) {
  // Two narrow-band conditions: all cycles of each in one narrow class, far
  // narrower than the common classes 0 .. 10 .. 20 (NCLASS 2).  Every cycle
  // is kept, in the common class that holds it.
  condition("a", 2, {{1.0f, 1.5f, 2.0f}, {0.0f, 0.4f}});
  condition("b", 4, {{17.0f, 17.5f, 18.0f, 18.5f, 20.0f}, {0.0f, 0.2f, 0.0f, 0.0f}});
  int st = 99;
  const std::vector<float> prob{0.25f, 0.75f};
  test_support::unit_lines([&](int u) { SDACC2B(2, prob, names({"a", "b"}), out(), 2, st, u); });
  ASSERT_EQ(st, 0);
  EXPECT_EQ(record(3, 2, 3), (std::vector<float>{1.0f, 10.5f, 20.0f}));
  const std::vector<float> c = record(3, 3, 2);
  EXPECT_FLOAT_EQ(c[0], 0.25f * 0.4f);
  EXPECT_FLOAT_EQ(c[1], 0.75f * 0.2f);
}

TEST_F(Accumulation, CommonLimitsSpanAllConditionsAndTakeTheLargestClassCount) {
  // Response 1: condition a 0..20 in 2 classes, condition b 10..40 in 3
  // classes (no data, but its limits widen the range); response 2 without
  // data anywhere.  NCLASS 0: the 3 classes of b.
  condition("a", 2, {{0, 10, 20}, {4, 2}, {0, 1, 2}, {-1, 0}});
  condition("b", 3, {{10, 20, 30, 40}, {-1, 0, 0}, {0, 1, 2, 3}, {-1, 0, 0}});
  int st = 99;
  const std::vector<float> prob{0.5f, 0.5f};
  test_support::unit_lines([&](int u) { SDACC2B(2, prob, names({"a", "b"}), out(), 0, st, u); });
  ASSERT_EQ(st, 0);
  EXPECT_EQ(header_words(dir.file("accumulated.dis")), (std::vector<std::int32_t>{4, 5}));
  const std::vector<float> cl = record(4, 2, 4);
  EXPECT_FLOAT_EQ(cl[0], 0.0f);
  EXPECT_FLOAT_EQ(cl[3], 40.0f);
  // Common classes 0 .. 13.3 .. 26.7 .. 40: the first holds a's first class
  // and a third of its second, the second the other two thirds.
  const std::vector<float> c1 = record(4, 3, 3);
  EXPECT_NEAR(c1[0], 0.5 * (4.0 + 2.0 / 3.0), 1e-6);
  EXPECT_NEAR(c1[1], 0.5 * (2.0 * 2.0 / 3.0), 1e-6);
  EXPECT_EQ(c1[2], 0.0f);
  // No data in any condition: limits 0 .. 1 and zero counts.
  const std::vector<float> cl2 = record(4, 4, 4);
  EXPECT_FLOAT_EQ(cl2[0], 0.0f);
  EXPECT_FLOAT_EQ(cl2[3], 1.0f);
  EXPECT_EQ(record(4, 5, 3), (std::vector<float>{0, 0, 0}));
}

TEST_F(Accumulation, Failures) {
  condition("good", 3, {{0, 10, 20, 30}, {1, 1, 1}});
  condition("two", 2, {{0, 10, 20}, {1, 1}});
  condition("short", 3, {});  // no response records
  const std::vector<float> prob{0.5f, 0.5f};
  const std::string header1 = "     ** Error in SDACC1B**";
  struct Case {
    const char* name;
    bool second_routine;
    std::vector<std::string> files;
    std::vector<std::string> tail;  // the last lines written
  };
  const std::string missing = dir.file("missing.dis");
  const Case cases[] = {
      {"missing file", false, {"good", "missing"},
       {"", header1, "     File open Error", "     File Unit.....:    98", "     File name.....: " + rt::fit(missing, 200),
        "     Reason........: No such file or directory"}},
      {"two classes only", false, {"two", "good"},
       {"", header1, "     File read Error", "     File Unit.....:    98",
        "     File name.....: " + rt::fit(dir.file("two.dis"), 200)}},
      {"other class count", false, {"good", "two"},
       {"", header1, "     Spec. inconsistent with previous data",
        "     File name..........: " + rt::fit(dir.file("two.dis"), 200), "     Number of classes..:     3"}},
      {"fewer responses", false, {"good", "short"},
       {"", header1, "     File read Error", "     File Unit.....:    98",
        "     File name.....: " + rt::fit(dir.file("short.dis"), 200)}},
      {"missing file, common limits", true, {"good", "missing"},
       {"", "     ** Error in SDACC2B**", "     File open Error", "     File Unit.....:    98",
        "     File name.....: " + missing, "     Reason........: No such file or directory"}},
      {"fewer responses, common limits", true, {"good", "short"},
       {"", "     ** Error in SDACC2B**", "     File read Error", "     File Unit.....:    98",
        "     File name.....: " + dir.file("short.dis")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> n;
    for (const std::string& f : c.files) n.push_back(rt::fit(dir.file(f), 200));
    int st = 99;
    const auto lines = test_support::unit_lines([&](int u) {
      if (c.second_routine)
        SDACC2B(2, prob, n, out(), 0, st, u);
      else
        SDACC1B(2, prob, n, out(), st, u);
    });
    EXPECT_EQ(st, -1);
    ASSERT_GE(lines.size(), c.tail.size());
    EXPECT_EQ(ltt::lines_from(lines, lines.size() - c.tail.size(), c.tail.size()), c.tail);
    EXPECT_FALSE(rt::is_open(98) || rt::is_open(99));
  }
}

}  // namespace
