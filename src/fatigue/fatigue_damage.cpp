// fatigue_damage.cpp - Miner damage of stress ranges against one SN curve:
// the segment of a range, the damage of one cycle, the damage sum of a list
// of ranges and the mean-stress corrected damage sum.
#include "fatigue/fatigue_damage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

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

// The segment (1 .. KSN) of a range magnitude S, or 0 when it does no damage.
int segment_of(int icut, int ksn, std::span<const float> p, float s) {
  const float lower = ksn >= 2 ? par(p, 3 * (ksn - 1)) : (icut == 1 ? par(p, 3) : 0.0f);
  if (s < lower) return icut == 1 ? 0 : ksn;
  const int last = ksn >= 2 ? ksn - 1 : 1;
  for (int i = 1; i <= last; ++i) {
    if (s >= par(p, 3 * i)) return i;
  }
  return 0;
}

}  // namespace

float SN_CYCLE_DAMAGE(int ICUT, int KSN, std::span<const float> P, float S) {
  if (!usable(KSN, P)) return 0.0f;
  // A range is a magnitude: a negative value counts by its size.
  const float s = std::fabs(S);
  const int i = segment_of(ICUT, KSN, P, s);
  if (i == 0) return 0.0f;
  return std::pow(s, par(P, 3 * i - 1)) / par(P, 3 * i - 2);
}

void MINER_SUM(int ICUT, int KSN, std::span<const float> P, int NR, std::span<const float> SR, float& D) {
  D = 0.0f;
  if (NR <= 0 || !usable(KSN, P)) return;
  std::array<double, MAX_SN_SEGMENTS> acc{};
  const std::size_t n = std::min(static_cast<std::size_t>(NR), SR.size());
  for (std::size_t j = 0; j < n; ++j) {
    const float s = std::fabs(SR[j]);
    const int i = segment_of(ICUT, KSN, P, s);
    if (i == 0) continue;
    acc[static_cast<std::size_t>(i - 1)] += static_cast<double>(std::pow(s, par(P, 3 * i - 1)));
  }
  const int last = KSN >= 2 ? KSN - 1 : 1;
  for (int i = 1; i <= last; ++i) {
    D = static_cast<float>(static_cast<double>(D) +
                           acc[static_cast<std::size_t>(i - 1)] / static_cast<double>(par(P, 3 * i - 2)));
  }
  if (KSN >= 2 && ICUT != 1) {
    D = static_cast<float>(static_cast<double>(D) +
                           acc[static_cast<std::size_t>(KSN - 1)] / static_cast<double>(par(P, 3 * KSN - 2)));
  }
}

void DAMAGE_SUM_MEAN_CORRECTED(int ICUT, int KSN, std::span<const float> P, int METHOD, float SU, int NR,
                               std::span<const float> SR, std::span<const float> SM, float& D) {
  D = 0.0f;
  if (NR <= 0) return;
  double total = 0.0;
  const std::size_t n = std::min({static_cast<std::size_t>(NR), SR.size(), SM.size()});
  for (std::size_t j = 0; j < n; ++j) {
    float c = 1.0f;
    if (METHOD == 1 || METHOD == 2 || METHOD == 3) {
      const float r = SM[j] / SU;
      c = METHOD == 2 ? 1.0f - r * r : 1.0f - r;
    }
    if (c < MIN_CORRECTION) c = MIN_CORRECTION;
    total += static_cast<double>(SN_CYCLE_DAMAGE(ICUT, KSN, P, SR[j] / c));
  }
  D = static_cast<float>(total);
}
