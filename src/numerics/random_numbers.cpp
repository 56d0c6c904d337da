// random_numbers.cpp - the shuffled congruential generator RAN2, uniform
// numbers and integers in a range, bootstrap resampling, and the run-time
// generator DRAND.
#include "numerics/random_numbers.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>

#include "runtime/runtime.h"

Ran2State RAN2_STATE;

namespace {

constexpr std::int32_t MODULUS = 714025;
constexpr std::uint32_t MULTIPLIER = 1366;
constexpr std::uint32_t INCREMENT = 150889;
// 1/714025 rounded to single precision.
constexpr float SCALE = 1.4005112e-6f;

// MOD(1366 * s + 150889, 714025) in 32-bit integers: the product wraps
// around modulo 2^32 (only for states the generator never produces), and
// the remainder takes the sign of the dividend.
std::int32_t next_state(std::int32_t s) {
  const auto wrapped = static_cast<std::int32_t>(MULTIPLIER * static_cast<std::uint32_t>(s) + INCREMENT);
  return wrapped % MODULUS;
}

// The state a restart begins from: MOD(150889 - s, 714025), wrapping as above.
std::int32_t restart_state(std::int32_t s) {
  const auto wrapped = static_cast<std::int32_t>(INCREMENT - static_cast<std::uint32_t>(s));
  return wrapped % MODULUS;
}

// -s without overflow for the most negative integer (which is its own
// negative in 32-bit arithmetic).
int negated(int s) { return static_cast<int>(0u - static_cast<std::uint32_t>(s)); }

std::mt19937_64 drand_engine;  // default seed 5489

}  // namespace

float RAN2(int& iseed) {
  Ran2State& st = RAN2_STATE;
  std::int32_t s = iseed;
  if (s < 0 || st.READY == Ran2State::EMPTY) {
    st.READY = Ran2State::FILLED;
    s = restart_state(s);
    for (int j = 0; j < 97; ++j) {
      s = next_state(s);
      st.TABLE[static_cast<std::size_t>(j)] = s;
    }
    s = next_state(s);
    st.LAST_DRAWN = s;
  }
  const int j = 1 + (97 * st.LAST_DRAWN) / MODULUS;
  if (j < 1 || j > 97) {
    rt::write_list(rt::STDOUT_UNIT, " ** Fatal error in routine RAN2 **");
    rt::close_all();
    std::exit(0);
  }
  st.LAST_DRAWN = st.TABLE[static_cast<std::size_t>(j - 1)];
  const float r = static_cast<float>(st.LAST_DRAWN) * SCALE;
  s = next_state(s);
  st.TABLE[static_cast<std::size_t>(j - 1)] = s;
  iseed = s;
  return r;
}

float RANDOM_IN_RANGE(float a, float b, int init, int& iseed) {
  float r;
  if (init > 0) {
    r = RAN2(iseed);
  } else {
    int copy = negated(iseed);
    r = RAN2(copy);
  }
  return a + r * (b - a);
}

int RANDOM_INTEGER(int lo, int hi, int init, int& iseed) {
  const float a = static_cast<float>(lo) - 0.5f;
  const float b = static_cast<float>(hi) + 0.5f;
  const float r = RANDOM_IN_RANGE(a, b, init, iseed);
  // Nearest integer, halves away from zero.  A draw at the very bottom of a
  // range below 1 (r = LO - 0.5 rounds to LO - 1) and single-precision
  // rounding of wide ranges could leave LO..HI; such results are brought
  // back to the nearest bound.
  long long k = std::llround(static_cast<double>(r));
  if (lo <= hi) {
    if (k < lo) k = lo;
    if (k > hi) k = hi;
  } else {
    if (k < std::numeric_limits<int>::min()) k = std::numeric_limits<int>::min();
    if (k > std::numeric_limits<int>::max()) k = std::numeric_limits<int>::max();
  }
  return static_cast<int>(k);
}

void RESAMPLE(std::span<const float> x_, int n, int& iseed, std::span<float> y_) {
  if (n < 1) return;
  if (static_cast<std::size_t>(n) > x_.size()) n = static_cast<int>(x_.size());
  if (static_cast<std::size_t>(n) > y_.size()) n = static_cast<int>(y_.size());
  const rt::Vec<const float> x(x_);
  const rt::Vec<float> y(y_);
  for (int i = 1; i <= n; ++i) {
    const int k = RANDOM_INTEGER(1, n, i - 1, iseed);
    y(i) = x(k);
  }
}

double DRAND(int iflag) {
  if (iflag == 1) {
    drand_engine.seed(std::mt19937_64::default_seed);
  } else if (iflag != 0) {
    drand_engine.seed(static_cast<std::uint64_t>(static_cast<std::uint32_t>(iflag)));
  }
  return static_cast<double>(drand_engine() >> 11) * 0x1.0p-53;
}

double DRAND_IN_RANGE(double a, double b, int iflag) {
  const double r = DRAND(iflag);
  return a + r * (b - a);
}
