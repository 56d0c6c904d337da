// cycle_checksum_test.cpp - bit-for-bit checksums of the cycle counting and
// damage routines on fixed pseudo-random series: white noise, a narrow-band
// series, the narrow-band series rounded to whole stresses (plateaus,
// repeated samples and many repeated ranges) and the same with a jitter
// far below the tolerance of the removal of equal stresses; each at
// lengths from 3 to 100003.  Per series three FNV-1a checksums over the
// bit patterns of everything the routines return, in their order:
//   counts  COUNT_RANGE_CYCLES with the methods 1, 2, 3, 10 and an unknown
//           code, with and without removal of equal stresses and mean
//           crossing truncation, and with a zero stress criterion that
//           passes and one that stops the series: the series and count
//           left behind, the number of cycles, the ranges, the duration;
//   means   COUNT_RANGE_MEAN_CYCLES likewise, with the cycle means;
//   damage  MINER_SUM of the scaled ranges of every count against SN
//           curves of one, two, three and ten segments, with and without
//           cut-off; DAMAGE_SUM_MEAN_CORRECTED with the Goodman, Gerber
//           and Soderberg corrections and without one; SERIES_DAMAGE_RATE.
// The checksums were recorded from these routines before they were
// rewritten for speed and pin their results: any rewrite must give the
// same ranges, means, order and damage sums to the last bit.  That the
// results are right is shown by the other tests of the routines, against
// independent references.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fatigue/cycle_counting.h"
#include "fatigue/fatigue_damage.h"

namespace {

using Series = std::vector<float>;

// ---- fixed pseudo-random series ------------------------------------------------

// A 64-bit linear congruential generator; uniform floats in [-1, 1) from its
// top 24 bits.
struct Lcg {
  std::uint64_t state;
  float next() {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<float>(static_cast<std::int32_t>(state >> 40) - (1 << 23)) * 0x1.0p-23f;
  }
};

enum class Family { WhiteNoise, NarrowBand, Rounded, Jittered };

const char* family_name(Family f) {
  switch (f) {
    case Family::WhiteNoise: return "white noise";
    case Family::NarrowBand: return "narrow band";
    case Family::Rounded: return "rounded";
    case Family::Jittered: return "jittered";
  }
  return "";
}

Series make_series(Family f, int n) {
  Lcg g{0x5eedu + static_cast<std::uint64_t>(n)};
  Series x(static_cast<std::size_t>(n));
  if (f == Family::WhiteNoise) {
    for (float& v : x) v = 100.0f * g.next();
    return x;
  }
  // A resonant second-order recursion driven by noise, about a mean of 50.
  float y1 = 0.0f, y2 = 0.0f;
  for (float& v : x) {
    const float y = 1.8f * y1 - 0.9f * y2 + 4.0f * g.next();
    y2 = y1;
    y1 = y;
    v = 50.0f + y;
  }
  if (f == Family::NarrowBand) return x;
  for (float& v : x) v = std::nearbyint(v);
  if (f == Family::Rounded) return x;
  for (float& v : x) v += 1.0e-5f * g.next();
  return x;
}

// ---- checksums -----------------------------------------------------------------

struct Fnv {
  std::uint64_t h = 14695981039346656037ull;
  void word(std::uint32_t w) {
    for (int b = 0; b < 4; ++b) {
      h ^= (w >> (8 * b)) & 0xffu;
      h *= 1099511628211ull;
    }
  }
  void i(int v) { word(static_cast<std::uint32_t>(v)); }
  void f(float v) {
    std::uint32_t w = 0;
    std::memcpy(&w, &v, sizeof w);
    word(w);
  }
  void fs(const Series& v, int n) {
    i(n);
    for (int k = 0; k < n; ++k) f(v[static_cast<std::size_t>(k)]);
  }
};

// SN curves: cut-off flag, segment count, 30 parameters.
struct Curve {
  int icut, ksn;
  std::array<float, 30> p;
};

const std::vector<Curve>& curves() {
  static const std::vector<Curve> c = {
      {0, 1, {1.0e12f, 3.0f, 0.0f}},
      {1, 1, {1.0e12f, 3.0f, 20.0f}},
      {0, 2, {1.0e12f, 3.0f, 50.0f, 2.5e15f, 5.0f, 0.0f}},
      {1, 2, {1.0e12f, 3.0f, 50.0f, 2.5e15f, 5.0f, 0.0f}},
      {0, 3, {3.2e11f, 3.5f, 80.0f, 1.7e14f, 4.7f, 30.0f, 6.1e17f, 6.3f, 0.0f}},
      {1, 10, {1e10f, 2.0f, 150.0f, 2e11f, 2.5f, 130.0f, 3e12f, 3.0f, 110.0f, 4e13f, 3.5f, 90.0f,
               5e14f, 4.0f, 70.0f, 6e15f, 4.5f, 50.0f, 7e16f, 5.0f, 30.0f, 8e17f, 5.5f, 15.0f,
               9e18f, 6.0f, 5.0f, 1e20f, 7.0f, 0.0f}},
  };
  return c;
}

constexpr float kDt = 0.1f;
constexpr float kScale = 1.37f;  // stress factor applied to the ranges before the damage sum
constexpr float kStrength = 400.0f;

// Stress scale of a series, for a zero stress criterion that passes it
// (half its spread) and one that stops it.
float spread(const Series& x) {
  double s = 0.0, m = 0.0;
  for (float v : x) m += v;
  m /= static_cast<double>(x.size());
  for (float v : x) s += (v - m) * (v - m);
  return static_cast<float>(std::sqrt(s / static_cast<double>(x.size())));
}

struct Sums {
  std::uint64_t counts, means, damage;
};

void add_miner_sums(Fnv& d, const Series& sr, int ncyc) {
  Series rs(sr.begin(), sr.begin() + ncyc);
  for (float& r : rs) r = kScale * r;
  for (const Curve& c : curves()) {
    float dm = -1.0f;
    MINER_SUM(c.icut, c.ksn, c.p, ncyc, rs, dm);
    d.f(dm);
  }
}

Sums checksums(const Series& x0) {
  const int n0 = static_cast<int>(x0.size());
  const float half_spread = 0.5f * spread(x0);
  Fnv counts, means, damage;

  for (const int method : {1, 2, 3, 10, 7}) {
    for (const int remove : {0, 1}) {
      for (const int trunc : {0, 1}) {
        for (const float zsc : {0.0f, half_spread}) {
          Series x = x0, sr(x0.size(), -1.0f);
          int n = n0, ncyc = -1;
          float dur = -9.0f;
          COUNT_RANGE_CYCLES(x, n, kDt, method, remove, trunc, zsc, ncyc, sr, dur);
          counts.fs(x, n);
          counts.fs(sr, ncyc);
          counts.f(dur);
          add_miner_sums(damage, sr, ncyc);
        }
      }
    }
  }
  {  // a zero stress criterion at the spread: no cycles
    Series x = x0, sr(x0.size(), -1.0f);
    int n = n0, ncyc = -1;
    float dur = -9.0f;
    COUNT_RANGE_CYCLES(x, n, kDt, 3, 1, 1, 3.0f * half_spread, ncyc, sr, dur);
    counts.fs(x, n);
    counts.i(ncyc);
    counts.f(dur);
  }

  for (const int remove : {0, 1}) {
    for (const int trunc : {0, 1}) {
      Series x = x0, sr(x0.size(), -1.0f), sm(x0.size(), -1.0f);
      int n = n0, ncyc = -1;
      float dur = -9.0f;
      COUNT_RANGE_MEAN_CYCLES(x, n, kDt, remove, trunc, 0.0f, ncyc, sr, sm, dur);
      means.fs(x, n);
      means.fs(sr, ncyc);
      means.fs(sm, ncyc);
      means.f(dur);
      add_miner_sums(damage, sr, ncyc);
      Series rs(sr.begin(), sr.begin() + ncyc), ms(sm.begin(), sm.begin() + ncyc);
      for (float& r : rs) r = kScale * r;
      for (float& m : ms) m = kScale * m;
      for (const Curve& c : curves()) {
        for (const int msc : {0, 1, 2, 3}) {
          float dm = -1.0f;
          DAMAGE_SUM_MEAN_CORRECTED(c.icut, c.ksn, c.p, msc, kStrength, ncyc, rs, ms, dm);
          damage.f(dm);
        }
      }
    }
  }

  for (const int method : {1, 3, 10}) {
    for (const int trunc : {0, 1}) {
      const Curve& c = curves()[4];
      Series x = x0, src(x0.size(), -1.0f);
      int n = n0, nr = -1;
      float d = -1.0f;
      SERIES_DAMAGE_RATE(x, n, kDt, kScale, c.icut, c.ksn, c.p, method, 1, trunc, 0.0f, d, nr, src);
      damage.fs(x, n);
      damage.fs(src, nr);
      damage.f(d);
    }
  }
  return {counts.h, means.h, damage.h};
}

struct Case {
  Family family;
  int n;
  Sums expected;
};

std::string hex(std::uint64_t v) {
  char b[24];
  std::snprintf(b, sizeof b, "0x%016llxull", static_cast<unsigned long long>(v));
  return b;
}

TEST(CycleCountingChecksums, RangesMeansAndDamageSumsAreUnchanged) {
  const std::vector<Case> cases = {
      {Family::WhiteNoise, 3, {0x1537109b0ab9980dull, 0x57d8a9cde7249c35ull, 0x040ad04aa27cc029ull}},
      {Family::WhiteNoise, 4, {0x4c15f2b1a2867beaull, 0x31c492079c350e05ull, 0x94063bb2fabcb37full}},
      {Family::WhiteNoise, 10, {0xc93ea4e328d92a38ull, 0xe3ce95bc9d24154dull, 0xd916fa32beff17abull}},
      {Family::WhiteNoise, 257, {0x36977d8fc38ff536ull, 0x535b9b2d8fa3ce25ull, 0xf983d001b57f3563ull}},
      {Family::WhiteNoise, 4096, {0x200a91d402d68c28ull, 0x2bf9f5df195b284dull, 0x6454c98e51dbcf8eull}},
      {Family::WhiteNoise, 100003, {0x113e2a013498edfeull, 0x6a25babc31383c59ull, 0x45aea9271ba0ada0ull}},
      {Family::NarrowBand, 3, {0x5e9973eb43067d0cull, 0x415eda17deb55e95ull, 0x89d6c372145a1a00ull}},
      {Family::NarrowBand, 4, {0x923da852d7375cc8ull, 0xfa91e5650f76194dull, 0x7acd31e81a8138b8ull}},
      {Family::NarrowBand, 10, {0x4627ec9728a969a4ull, 0x6a88c31da7bf9175ull, 0xec236b55ea2c3412ull}},
      {Family::NarrowBand, 257, {0x1f8ae9df62c3a964ull, 0xbe97f9c51e153f35ull, 0xa6cb7acda4538b19ull}},
      {Family::NarrowBand, 4096, {0x893ef8ff762df137ull, 0x5dafcad58fd8272dull, 0xc408d6fa9bbe2d0bull}},
      {Family::NarrowBand, 100003, {0x43a768acc34597aaull, 0xdcd72f348992c70dull, 0x744d8f11b4389f76ull}},
      {Family::Rounded, 3, {0x1dc23fd46f69cd63ull, 0x90667ca926784ef6ull, 0xd9edc223e623d958ull}},
      {Family::Rounded, 4, {0xb5921799a77cd6c2ull, 0x6a853bf25017f6fbull, 0x1b5fce5c50bf4442ull}},
      {Family::Rounded, 10, {0x77f69e95bdd54d6cull, 0xb1983b57f92b36c5ull, 0xaba50e9f24a25c3full}},
      {Family::Rounded, 257, {0xa9886acd61ca328aull, 0x43c3714b98a2ec58ull, 0x0e90040a73fd748eull}},
      {Family::Rounded, 4096, {0x15f5b5c6953aa4cbull, 0x70504cf76901f12dull, 0x2999352e37f8d21eull}},
      {Family::Rounded, 100003, {0xc2962eb3727c24f2ull, 0x91c90c447fdcaec0ull, 0x14d31ee709139a78ull}},
      {Family::Jittered, 3, {0xab937d0e98582d15ull, 0x0e6e88dce6d1c039ull, 0x734f23e4d25f99f7ull}},
      {Family::Jittered, 4, {0xbb9e7d3ed4bffd55ull, 0x1238a5524d181665ull, 0xf2faa15db566eb89ull}},
      {Family::Jittered, 10, {0x86a0c83a5432c8c0ull, 0x7be53f0014927ecdull, 0xeb570d74324f9e2cull}},
      {Family::Jittered, 257, {0xe7c1b154f09e2b69ull, 0x38dabbad536861bcull, 0xc4abe341d1836c04ull}},
      {Family::Jittered, 4096, {0xdaf268f85ad3c85eull, 0x00ad1145742ac887ull, 0xf8c26820f35aa184ull}},
      {Family::Jittered, 100003, {0xb50b73bcf397d1d9ull, 0x7bd78e93db25f033ull, 0x8598cbab1709acebull}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(family_name(c.family)) + ", " + std::to_string(c.n) + " samples");
    const Sums got = checksums(make_series(c.family, c.n));
    EXPECT_EQ(hex(got.counts), hex(c.expected.counts)) << "ranges of COUNT_RANGE_CYCLES";
    EXPECT_EQ(hex(got.means), hex(c.expected.means)) << "ranges and means of COUNT_RANGE_MEAN_CYCLES";
    EXPECT_EQ(hex(got.damage), hex(c.expected.damage)) << "damage sums";
  }
}

}  // namespace
