// random_numbers_test.cpp - the shuffled generator RAN2 against its
// published first values and an offline model of the generator (exact
// Python integers, single-precision products), the restart rules, the
// fatal table index, draws in a range, integer draws and their bounds,
// bootstrap samples, and the run-time generator DRAND against the values
// the C++ standard fixes for std::mt19937_64.
#include "numerics/random_numbers.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frame/scratch_folder.h"
#include "runtime/runtime.h"

namespace {

// The generator as at the start of a run.
void fresh_run() { RAN2_STATE = Ran2State{}; }

TEST(Ran2, FirstValuesOfTheRunFromStateMinusOne) {
  fresh_run();
  struct Step {
    double r;
    int state;
  };
  // The first two are the generator's published values (table indices 3
  // and 22); the rest come from the offline model.
  const Step steps[] = {
      {0.22098246216773987, 134611}, {0.1670921891927719, 525090}, {0.5601876974105835, 542729},
      {0.22864745557308197, 360753}, {0.45925143361091614, 262237}, {0.038962222635746, 640106},
  };
  int s = -1;
  for (const Step& step : steps) {
    const float r = RAN2(s);
    EXPECT_EQ(static_cast<double>(r), step.r);
    EXPECT_EQ(s, step.state);
  }
  EXPECT_EQ(RAN2_STATE.READY, Ran2State::FILLED);
}

TEST(Ran2, StateZeroAfterTheFirstCallContinuesTheTable) {
  fresh_run();
  int s = -1;
  RAN2(s);
  s = 0;
  EXPECT_EQ(static_cast<double>(RAN2(s)), 0.1670921891927719);  // the table is not refilled
  EXPECT_EQ(s, 150889);
}

TEST(Ran2, FirstCallOfTheRunRestartsWhateverTheSeed) {
  // A first call with state 0 fills the table from 150889, as a restart
  // with -714025 does at any time.
  fresh_run();
  int s = 0;
  const float first = RAN2(s);
  const int first_state = s;
  int t = -714025;
  EXPECT_EQ(RAN2(t), first);
  EXPECT_EQ(t, first_state);
  EXPECT_EQ(static_cast<double>(first), 0.4803781509399414);
  EXPECT_EQ(first_state, 557175);
}

TEST(Ran2, StatesAboveTheProductRangeWrapAroundIn32Bits) {
  // 1366 * s + 150889 exceeds 2^31 - 1 for s above 1571985 and wraps
  // around modulo 2^32; the remainder then keeps the sign of the negative
  // dividend.  The number returned comes from the table, whatever the state.
  struct Case {
    int state, next;
  };
  const Case cases[] = {
      {1571985, 409224},     // the largest state whose product fits
      {1571986, -410356},
      {2000000, -529707},    // 291239 without the wrap-around
      {2147483647, 149523},
  };
  for (const Case& c : cases) {
    fresh_run();
    int s = -1;
    RAN2(s);
    s = c.state;
    EXPECT_EQ(static_cast<double>(RAN2(s)), 0.1670921891927719) << "state " << c.state;
    EXPECT_EQ(s, c.next) << "state " << c.state;
  }
}

TEST(Ran2, ResultsStayBelowOne) {
  fresh_run();
  int s = -12345;
  for (int i = 0; i < 20000; ++i) {
    const float r = RAN2(s);
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
    ASSERT_GE(s, 0);
    ASSERT_LT(s, 714025);
  }
  EXPECT_EQ(static_cast<double>(714024.0f * 1.4005112e-6f), 0.9999986290931702);
}

TEST(Ran2DeathTest, NegativeTableIndexStopsTheRunWithStatusZero) {
  // A first call of the run with a state above 150889 puts negative values
  // in the table; the first index drawn is then out of range.
  ScratchFolder dir;
  const std::string out = dir.file("stdout.txt");
  EXPECT_EXIT(
      {
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 1);
        fresh_run();
        int s = 200000;
        RAN2(s);
        std::_Exit(3);  // not reached
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(read_file(out), "  ** Fatal error in routine RAN2 **\n");
}

TEST(RandomInRange, RestartKeepsTheSeedAndRepeats) {
  fresh_run();
  int seed = 42;
  const float a = RANDOM_IN_RANGE(2.0f, 5.0f, 0, seed);
  EXPECT_EQ(seed, 42);
  int other = -3;
  RAN2(other);  // draws of another caller in between
  const float b = RANDOM_IN_RANGE(2.0f, 5.0f, 0, seed);
  EXPECT_EQ(seed, 42);
  EXPECT_EQ(a, b);
  EXPECT_EQ(static_cast<double>(a), static_cast<double>(3.8660817f));
  EXPECT_EQ(RANDOM_IN_RANGE(1.5f, 1.5f, 1, seed), 1.5f);  // A = B gives A
}

TEST(RandomInteger, SequenceAndBounds) {
  fresh_run();
  int seed = 42;
  std::vector<int> drawn;
  for (int i = 0; i < 5; ++i) drawn.push_back(RANDOM_INTEGER(-3, 3, i, seed));
  EXPECT_EQ(drawn, (std::vector<int>{1, 2, -3, -3, -2}));  // offline model
  EXPECT_EQ(seed, 319678);

  for (int i = 0; i < 200; ++i) ASSERT_EQ(RANDOM_INTEGER(1, 1, i, seed), 1);
  std::vector<int> count(8, 0);
  for (int i = 0; i < 8000; ++i) {
    const int k = RANDOM_INTEGER(1, 7, i, seed);
    ASSERT_GE(k, 1);
    ASSERT_LE(k, 7);
    ++count[static_cast<std::size_t>(k)];
  }
  for (int k = 1; k <= 7; ++k) EXPECT_GT(count[static_cast<std::size_t>(k)], 900) << "value " << k;
}

TEST(RandomInteger, ZeroDrawAtALowerBoundBelowOneStaysInRange) {
  // A table of zeros makes RAN2 return exactly 0: the draw is LO - 0.5,
  // which rounds to LO for LO >= 1 and would round to LO - 1 below that.
  struct Case {
    int lo, hi, expected;
  };
  const Case cases[] = {{1, 5, 1}, {0, 5, 0}, {-4, 5, -4}};
  for (const Case& c : cases) {
    RAN2_STATE.READY = Ran2State::FILLED;
    RAN2_STATE.TABLE.fill(0);
    RAN2_STATE.LAST_DRAWN = 0;
    int seed = 0;
    EXPECT_EQ(RANDOM_INTEGER(c.lo, c.hi, 1, seed), c.expected) << "LO = " << c.lo;
  }
}

TEST(Resample, SameSeedSameSampleWhateverWasDrawnBefore) {
  const std::vector<float> x = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
  struct Case {
    int seed;
    std::vector<float> sample;
    int state_after;
  };
  // Offline model of the generator.
  const Case cases[] = {
      {12345, {100, 50, 80, 90, 20, 40, 30, 60, 10, 10}, 299731},
      {7, {50, 40, 100, 20, 30, 80, 100, 30, 10, 50}, 460163},
      {150889, {40, 70, 10, 60, 50, 100, 30, 10, 50, 50}, 34040},
  };
  for (const Case& c : cases) {
    for (int earlier : {-99, -5}) {
      fresh_run();
      int other = earlier;
      RAN2(other);
      RAN2(other);
      int seed = c.seed;
      std::vector<float> y(x.size(), -1.0f);
      RESAMPLE(x, 10, seed, y);
      EXPECT_EQ(y, c.sample) << "seed " << c.seed;
      EXPECT_EQ(seed, c.state_after);
    }
  }
}

TEST(Resample, OneValueNoValueAndNonPositiveSeed) {
  int seed = 5;
  std::vector<float> y = {-1.0f};
  RESAMPLE(std::vector<float>{3.5f}, 1, seed, y);
  EXPECT_EQ(y[0], 3.5f);
  EXPECT_EQ(seed, 5);  // one draw: a restart, the seed kept
  RESAMPLE({}, 0, seed, y);
  EXPECT_EQ(y[0], 3.5f);

  // A seed of 0 continues the shared table: the sample depends on earlier draws.
  const std::vector<float> x = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  std::vector<std::vector<float>> samples;
  for (int earlier : {-99, -5}) {
    fresh_run();
    int other = earlier;
    RAN2(other);
    int zero = 0;
    std::vector<float> s(x.size());
    RESAMPLE(x, 12, zero, s);
    samples.push_back(s);
  }
  EXPECT_NE(samples[0], samples[1]);
}

TEST(Drand, Mt19937_64WithItsStandardSeed) {
  // The C++ standard fixes the first output of std::mt19937_64 with the
  // default seed 5489 and its 10000th output.
  const double first = static_cast<double>(14514284786278117030ULL >> 11) * 0x1.0p-53;
  const double ten_thousandth = static_cast<double>(9981545732273789042ULL >> 11) * 0x1.0p-53;
  EXPECT_EQ(DRAND(1), first);
  for (int i = 2; i < 10000; ++i) DRAND(0);
  EXPECT_EQ(DRAND(0), ten_thousandth);
  EXPECT_EQ(DRAND(1), first);  // 1 restarts
  EXPECT_EQ(DRAND_IN_RANGE(2.0, 4.0, 1), 2.0 + first * 2.0);
  EXPECT_EQ(DRAND_IN_RANGE(-1.0, -1.0, 0), -1.0);
  const double a = DRAND(77);  // another flag restarts from that seed
  DRAND(0);
  EXPECT_EQ(DRAND(77), a);
  for (int i = 0; i < 1000; ++i) {
    const double r = DRAND(0);
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
  }
}

}  // namespace
