// fatigue_damage.cpp - Miner damage of stress ranges against one SN curve:
// the segment of a range, the damage of one cycle, the damage sum of a list
// of ranges and the mean-stress corrected damage sum.
#include "fatigue/fatigue_damage.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "fatigue/fatigue_settings.h"
#include "fatigue/sn_library.h"

namespace {

// Smallest mean-stress correction factor: a mean at or above the strength
// makes the effective range the range divided by this.
constexpr float MIN_CORRECTION = 1.0e-6f;

// Parameter k (1-based) of a curve.
float par(std::span<const float> p, int k) { return p[static_cast<std::size_t>(k - 1)]; }

// True when the curve can be evaluated: 1 .. 10 segments, all parameters
// present.
bool usable(int ksn, std::span<const float> p) {
  return ksn >= 1 && ksn <= MAX_SN_SEGMENTS && p.size() >= static_cast<std::size_t>(3 * ksn);
}

// The segments of a usable curve, read once for a list of ranges.
struct Segments {
  int icut = 0;
  int ksn = 0;
  int last = 0;         // the segments 1 .. last have a limit to test
  float lower = 0.0f;   // below it a range belongs to the last segment, or to none with a cut-off
  float limit[MAX_SN_SEGMENTS] = {};  // S_i
  float slope[MAX_SN_SEGMENTS] = {};  // m_i
  float coefficient[MAX_SN_SEGMENTS] = {};  // a_i

  Segments(int icut_, int ksn_, std::span<const float> p) : icut(icut_), ksn(ksn_) {
    lower = ksn >= 2 ? par(p, 3 * (ksn - 1)) : (icut == 1 ? par(p, 3) : 0.0f);
    last = ksn >= 2 ? ksn - 1 : 1;
    for (int i = 1; i <= ksn; ++i) {
      coefficient[i - 1] = par(p, 3 * i - 2);
      slope[i - 1] = par(p, 3 * i - 1);
      limit[i - 1] = par(p, 3 * i);
    }
  }

  // The segment (1 .. KSN) of a range magnitude S, or 0 when it does no
  // damage.
  int of(float s) const {
    if (s < lower) return icut == 1 ? 0 : ksn;
    for (int i = 1; i <= last; ++i) {
      if (s >= limit[i - 1]) return i;
    }
    return 0;
  }

  // The damage S^m_i / a_i of one cycle of range magnitude S.
  float damage(float s) const {
    const int i = of(s);
    if (i == 0) return 0.0f;
    return std::pow(s, slope[i - 1]) / coefficient[i - 1];
  }
};

// A direct-mapped cache of a value computed from a range, keyed by the bits
// of the range: where ranges repeat (a series of rounded stresses has a few
// hundred distinct ranges among millions of cycles) the power is taken once
// per distinct range, and every repeat reuses the very value it gave.  The
// table grows with the number of ranges up to 4096 entries, so that a short
// list does not pay for clearing a large one; and where the first 4096
// ranges repeat too seldom for the cache to pay (ranges of unrounded
// stresses hardly ever repeat), every later value is computed directly.
class RangeCache {
 public:
  explicit RangeCache(std::size_t ranges) {
    while (size_ < MAX_ENTRIES && size_ < ranges / 4) size_ *= 2;
    for (std::size_t e = 0; e < size_; ++e) table_[e].key = EMPTY;
    for (std::size_t e = size_; e > 1; e /= 2) --shift_;
  }
  // value(s) for the magnitude s (sign bit clear).
  template <class Value>
  float get(float s, Value value) {
    if (bypass_) return value(s);
    const std::uint32_t key = std::bit_cast<std::uint32_t>(s);
    Entry& e = table_[static_cast<std::uint64_t>(key * 0x9E3779B1u) >> shift_];
    if (e.key == key) {
      ++hits_;
    } else {
      e.key = key;
      e.value = value(s);
    }
    if (++lookups_ == TRIAL && hits_ < TRIAL / 8) bypass_ = true;
    return e.value;
  }

 private:
  static constexpr std::size_t MAX_ENTRIES = 4096;
  static constexpr std::size_t TRIAL = 4096;           // lookups before the cache is judged
  static constexpr std::uint32_t EMPTY = 0xFFFFFFFFu;  // has the sign bit set: no magnitude
  struct Entry {
    std::uint32_t key;
    float value;
  };
  std::array<Entry, MAX_ENTRIES> table_;
  std::size_t size_ = 1;
  int shift_ = 32;
  std::size_t lookups_ = 0;
  std::size_t hits_ = 0;
  bool bypass_ = false;
};

}  // namespace

float SN_CYCLE_DAMAGE(int ICUT, int KSN, std::span<const float> P, float S) {
  if (!usable(KSN, P)) return 0.0f;
  // A range is a magnitude: a negative value counts by its size.
  return Segments(ICUT, KSN, P).damage(std::fabs(S));
}

void MINER_SUM(int ICUT, int KSN, std::span<const float> P, int NR, std::span<const float> SR, float& D) {
  D = 0.0f;
  if (NR <= 0 || !usable(KSN, P)) return;
  const Segments curve(ICUT, KSN, P);
  std::array<double, MAX_SN_SEGMENTS> acc{};
  const std::size_t n = std::min(static_cast<std::size_t>(NR), SR.size());
  RangeCache powers(n);
  for (std::size_t j = 0; j < n; ++j) {
    const float s = std::fabs(SR[j]);
    const int i = curve.of(s);
    if (i == 0) continue;
    const float m = curve.slope[i - 1];
    acc[static_cast<std::size_t>(i - 1)] += static_cast<double>(powers.get(s, [m](float r) { return std::pow(r, m); }));
  }
  for (int i = 1; i <= curve.last; ++i) {
    D = static_cast<float>(static_cast<double>(D) +
                           acc[static_cast<std::size_t>(i - 1)] / static_cast<double>(curve.coefficient[i - 1]));
  }
  if (KSN >= SnLibrary::BILINEAR_CURVE && ICUT != SnLibrary::CUT_OFF_APPLIED) {
    D = static_cast<float>(static_cast<double>(D) +
                           acc[static_cast<std::size_t>(KSN - 1)] / static_cast<double>(curve.coefficient[KSN - 1]));
  }
}

void DAMAGE_SUM_MEAN_CORRECTED(int ICUT, int KSN, std::span<const float> P, int METHOD, float SU, int NR,
                               std::span<const float> SR, std::span<const float> SM, float& D) {
  D = 0.0f;
  if (NR <= 0) return;
  if (!usable(KSN, P)) return;  // every cycle does no damage
  const Segments curve(ICUT, KSN, P);
  double total = 0.0;
  const std::size_t n = std::min({static_cast<std::size_t>(NR), SR.size(), SM.size()});
  RangeCache damages(n);
  for (std::size_t j = 0; j < n; ++j) {
    float c = 1.0f;
    if (METHOD == FatigueParameters::GOODMAN || METHOD == FatigueParameters::GERBER ||
        METHOD == FatigueParameters::SODERBERG) {
      const float r = SM[j] / SU;
      c = METHOD == FatigueParameters::GERBER ? 1.0f - r * r : 1.0f - r;
    }
    if (c < MIN_CORRECTION) c = MIN_CORRECTION;
    const float s = std::fabs(SR[j] / c);
    total += static_cast<double>(damages.get(s, [&curve](float r) { return curve.damage(r); }));
  }
  D = static_cast<float>(total);
}
