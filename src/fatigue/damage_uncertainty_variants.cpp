// damage_uncertainty_variants.cpp - further sampling schemes for the
// uncertainty of the damage of a stress-range histogram, with the argument
// list of DAMAGE_UNCERTAINTY: by class-number parts, by one interpolated
// cumulative table, by whole classes, by five fixed parts (RAN2 or the
// run-time generator), and by resampling the histogram expanded into a list
// of cycles (class midpoints, or ranges drawn anew within each class).
//
// Common rules: STD = 0 and nothing more unless NSAMP > 1 and NCLASS > 1;
// the midpoint of class ic is (XC(ic) + XC(ic+1)) * 0.5 and its cycle damage
// SN_CYCLE_DAMAGE at the midpoint; each sample damage is scaled by T / F
// (0 without a positive F); MEAN and STD are MEAN_AND_STD of the samples.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "fatigue/damage_uncertainty.h"
#include "fatigue/fatigue_damage.h"
#include "frame/shared_helpers.h"
#include "numerics/interpolation.h"
#include "numerics/random_numbers.h"
#include "numerics/statistics.h"
#include "runtime/runtime.h"

namespace {

long long nearest(float x) { return std::llround(static_cast<double>(x)); }

// The histogram of one call: its usable class count, its retained classes
// and their cycle damages.
struct Histogram {
  int n = 0;
  rt::Vec<const float> dist, xc;
  std::vector<float> damage;  // midpoint damage of each class (index ic - 1)
  std::vector<char> kept;     // retained classes (index ic - 1)

  Histogram(int ICUT, int KSN, std::span<const float> P, int nclass, std::span<const float> d,
            std::span<const float> x)
      : dist(d), xc(x) {
    const std::size_t room = std::min(d.size(), x.size() > 0 ? x.size() - 1 : 0);
    n = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(std::max(nclass, 0)), room));
    damage.resize(static_cast<std::size_t>(n));
    kept.resize(static_cast<std::size_t>(n));
    for (int ic = 1; ic <= n; ++ic) damage[static_cast<std::size_t>(ic - 1)] = SN_CYCLE_DAMAGE(ICUT, KSN, P, mid(ic));
  }
  float mid(int ic) const { return (xc(ic) + xc(ic + 1)) * 0.5f; }
  float dmg(int ic) const { return damage[static_cast<std::size_t>(ic - 1)]; }
  bool retained(int ic) const { return kept[static_cast<std::size_t>(ic - 1)] != 0; }
  // nint(factor * T * DIST(ic) / F) >= 1.
  void retain_rounded(float factor, float T, float F) {
    for (int ic = 1; ic <= n; ++ic)
      kept[static_cast<std::size_t>(ic - 1)] = F > 0.0f && ((factor * T) * dist(ic)) / F >= 0.5f;
  }
  float retained_total(int first, int last) const {
    float s = 0.0f;
    for (int ic = first; ic <= last; ++ic)
      if (retained(ic)) s += dist(ic);
    return s;
  }
};

float scaled(float d, float T, float F) { return F > 0.0f ? (d * T) / F : 0.0f; }

// The retained classes of FIRST .. LAST with their cumulative counts (point
// 1 is 0), drawn by a uniform number over the cumulative range.
struct ClassTable {
  std::vector<int> cls;      // the retained classes, ascending
  std::vector<float> cum;    // cls.size() + 1 cumulative counts
  std::vector<double> cum8;  // the same in double precision

  ClassTable(const Histogram& h, int first, int last) {
    cum.push_back(0.0f);
    cum8.push_back(0.0);
    for (int ic = first; ic <= last; ++ic) {
      if (!h.retained(ic)) continue;
      cls.push_back(ic);
      cum.push_back(cum.back() + h.dist(ic));
      cum8.push_back(cum8.back() + static_cast<double>(h.dist(ic)));
    }
  }
  int points() const { return static_cast<int>(cum.size()); }
  int pick(float y) const {
    int j = 0;
    TABLE_LOCATE(cum, points(), y, j);
    return cls[static_cast<std::size_t>(std::clamp(j, 1, points() - 1) - 1)];
  }
  int pick8(double y) const {
    int j = 0;
    TABLE_LOCATE_R8(cum8, points(), y, j);
    return cls[static_cast<std::size_t>(std::clamp(j, 1, points() - 1) - 1)];
  }
};

bool skipped(int NSAMP, int NCLASS, float& STD) {
  STD = 0.0f;
  return NSAMP <= 1 || NCLASS <= 1;
}

// The five parts by class number: part p covers classes (p-1)q+1 .. pq, the
// fifth up to NCLASS (q = NCLASS / 5).
void five_parts(int nclass, int first[5], int last[5]) {
  const int q = nclass / 5;
  for (int p = 0; p < 5; ++p) {
    first[p] = p * q + 1;
    last[p] = (p == 4) ? nclass : (p + 1) * q;
  }
}

// The table lines of the five-part schemes (tables already divided by
// PMIN): per part a blank line and PMIN, then per point its number, stress
// range, scaled cumulative count and that count rounded.
void write_part_table(int iprint, const Histogram& h, const ClassTable& t, float pmin) {
  if (iprint < 0 || !rt::is_open(iprint) || rt::record_length_bytes(iprint) != 0) return;
  rt::write_list(iprint, " ");
  rt::write_list(iprint, "PMIN=", pmin);
  for (int j = 1; j <= t.points(); ++j) {
    const float range = j == 1 ? h.xc(t.cls[0]) : h.xc(t.cls[static_cast<std::size_t>(j - 2)] + 1);
    const float c = t.cum[static_cast<std::size_t>(j - 1)];
    rt::write_list(iprint, "icdf=", j, "  clas=", range, " cdf=", c, " no=", nearest(c));
  }
}

float smallest_count(const Histogram& h, const ClassTable& t) {
  float pmin = 0.0f;
  for (std::size_t i = 0; i < t.cls.size(); ++i) {
    const float c = h.dist(t.cls[i]);
    if (i == 0 || c < pmin) pmin = c;
  }
  return pmin;
}

// The five parts with their cumulative counts divided by PMIN, the
// smallest retained count of each; TOTAL keeps each part's retained count.
void scaled_parts(const Histogram& h, std::vector<ClassTable>& parts, std::vector<float>& pmin,
                  std::vector<float>& total) {
  int first[5], last[5];
  five_parts(h.n, first, last);
  for (int p = 0; p < 5; ++p) {
    ClassTable t(h, first[p], last[p]);
    const float m = smallest_count(h, t);
    total.push_back(t.cum.back());
    if (m > 0.0f) {
      for (float& c : t.cum) c = c / m;
      for (double& c : t.cum8) c = c / static_cast<double>(m);
    }
    parts.push_back(std::move(t));
    pmin.push_back(m);
  }
}

// The two five-part schemes, which differ in their generator only: START
// starts it, PICK(t) draws one class from the table of a part. Each sample
// adds, part by part, the cycle damages of as many draws as the part keeps
// cycles; the part tables go to IPRINT with the first sample.
template <class Start, class Pick>
void five_part_uncertainty(int ICUT, int KSN, std::span<const float> P, int NCLASS, std::span<const float> DIST,
                           std::span<const float> XC, float T, float F, int NSAMP, float& STD, float& MEAN,
                           int IPRINT, Start start, Pick pick) {
  if (skipped(NSAMP, NCLASS, STD)) return;
  Histogram h(ICUT, KSN, P, NCLASS, DIST, XC);
  h.retain_rounded(1.0001f, T, F);
  std::vector<ClassTable> parts;
  std::vector<float> pmin, total;
  scaled_parts(h, parts, pmin, total);
  start();
  std::vector<float> samples(static_cast<std::size_t>(NSAMP));
  for (int s = 0; s < NSAMP; ++s) {
    float d = 0.0f;
    for (std::size_t p = 0; p < parts.size(); ++p) {
      const ClassTable& t = parts[p];
      if (t.cls.empty() || !(pmin[p] > 0.0f)) continue;
      if (s == 0) write_part_table(IPRINT, h, t, pmin[p]);
      const long long ncyc = nearest(total[p]);
      for (long long c = 0; c < ncyc; ++c) d += h.dmg(pick(t));
    }
    samples[static_cast<std::size_t>(s)] = scaled(d, T, F);
  }
  MEAN_AND_STD(samples, NSAMP, STD, MEAN);
}

}  // namespace

void DAMAGE_UNCERTAINTY_SPLIT(int ICUT, int KSN, std::span<const float> P, int NCLASS, std::span<const float> DIST,
                              std::span<const float> XC, float T, float F, int NSAMP, int& ISEED, float& STD,
                              float& MEAN) {
  if (skipped(NSAMP, NCLASS, STD)) return;
  Histogram h(ICUT, KSN, P, NCLASS, DIST, XC);
  h.retain_rounded(1.0001f, T, F);
  float total = 0.0f;
  for (int ic = 1; ic <= h.n; ++ic) total += h.dist(ic);
  std::vector<ClassTable> parts;
  if (nearest(total) > 500) {
    int first[5], last[5];
    five_parts(h.n, first, last);
    if (ClassTable(h, first[4], last[4]).cls.size() <= 1) {
      last[3] = h.n;
      for (int p = 0; p < 4; ++p) parts.emplace_back(h, first[p], last[p]);
    } else {
      for (int p = 0; p < 5; ++p) parts.emplace_back(h, first[p], last[p]);
    }
  } else {
    parts.emplace_back(h, 1, h.n);
  }
  (void)RANDOM_IN_RANGE(0.0f, 1.0f, -1, ISEED);
  std::vector<float> samples(static_cast<std::size_t>(NSAMP));
  for (int s = 0; s < NSAMP; ++s) {
    float d = 0.0f;
    for (const ClassTable& t : parts) {
      if (t.cls.empty()) continue;
      const long long ncyc = nearest(t.cum.back());
      for (long long c = 0; c < ncyc; ++c) d += h.dmg(t.pick(RANDOM_IN_RANGE(0.0f, t.cum.back(), 1, ISEED)));
    }
    samples[static_cast<std::size_t>(s)] = scaled(d, T, F);
  }
  MEAN_AND_STD(samples, NSAMP, STD, MEAN);
}

void DAMAGE_UNCERTAINTY_INTERP(int ICUT, int KSN, std::span<const float> P, int NCLASS, std::span<const float> DIST,
                               std::span<const float> XC, float T, float F, int NSAMP, int& ISEED, float& STD,
                               float& MEAN, int IDEBUG) {
  if (skipped(NSAMP, NCLASS, STD)) return;
  Histogram h(ICUT, KSN, P, NCLASS, DIST, XC);
  h.retain_rounded(1.0001f, T, F);
  float all = 0.0f;
  for (int ic = 1; ic <= h.n; ++ic) all += h.dist(ic);
  const long long rnr = nearest(all);
  const float arnr = h.retained_total(1, h.n);
  rt::write_list(rt::STDOUT_UNIT, "RNR =", rnr);
  rt::write_list(rt::STDOUT_UNIT, "ARNR=", arnr);

  // One cumulative table over the retained classes, as the parts of
  // DAMAGE_UNCERTAINTY build theirs.
  std::vector<float> cumf{0.0f}, srng{0.0f};
  float s = 0.0f;
  for (int ic = 1; ic <= h.n; ++ic) {
    if (!h.retained(ic)) continue;
    if (cumf.size() == 1) srng[0] = h.xc(ic);
    s += h.dist(ic);
    cumf.push_back(s);
    srng.push_back(h.xc(ic + 1));
  }
  const int n = static_cast<int>(cumf.size());
  if (s > 0.0f) {
    for (float& c : cumf) c = c / s;
  }
  // The table goes to IDEBUG only when it is an open text unit.
  if (IDEBUG >= 0 && rt::is_open(IDEBUG) && rt::record_length_bytes(IDEBUG) == 0) {
    for (int j = 1; j <= n; ++j)
      rt::write_list(IDEBUG, "icdf=", j, "  clas=", srng[static_cast<std::size_t>(j - 1)], " cdf=",
                     cumf[static_cast<std::size_t>(j - 1)]);
  }
  (void)RANDOM_IN_RANGE(0.0f, 1.0f, -1, ISEED);
  std::vector<float> samples(static_cast<std::size_t>(NSAMP), 0.0f);
  if (arnr > 1.0f) {
    for (int is = 0; is < NSAMP; ++is) {
      float d = 0.0f;
      for (long long c = 0; c < rnr; ++c) {
        const float y = RANDOM_IN_RANGE(cumf[0], cumf[static_cast<std::size_t>(n - 1)], 1, ISEED);
        int j = 0;
        TABLE_LOCATE(cumf, n, y, j);
        float r;
        if (j <= 0) {
          r = srng[0];
        } else if (j >= n) {
          r = srng[static_cast<std::size_t>(n - 1)];
        } else {
          const std::size_t k = static_cast<std::size_t>(j - 1);
          r = LINEAR_INTERPOLATE(cumf[k], srng[k], cumf[k + 1], srng[k + 1], y);
        }
        d += SN_CYCLE_DAMAGE(ICUT, KSN, P, r);
      }
      samples[static_cast<std::size_t>(is)] = scaled(d, T, F);
    }
  }
  MEAN_AND_STD(samples, NSAMP, STD, MEAN);
}

void DAMAGE_UNCERTAINTY_CLASS(int ICUT, int KSN, std::span<const float> P, int NCLASS, std::span<const float> DIST,
                              std::span<const float> XC, float T, float F, int NSAMP, int& ISEED, float& STD,
                              float& MEAN) {
  if (skipped(NSAMP, NCLASS, STD)) return;
  Histogram h(ICUT, KSN, P, NCLASS, DIST, XC);
  for (int ic = 1; ic <= h.n; ++ic)
    h.kept[static_cast<std::size_t>(ic - 1)] = F > 0.0f && (T * h.dist(ic)) / F >= 0.5f;
  const ClassTable t(h, 1, h.n);
  // A class value is the damage of the whole class, DIST(ic) cycles at its
  // midpoint.  Each draw follows the class counts and adds the damage of one
  // cycle of the drawn class (its value over its count), as many draws as
  // the retained classes hold cycles: the expected sample damage is then the
  // damage of the histogram.
  std::vector<float> samples(static_cast<std::size_t>(NSAMP), 0.0f);
  if (!t.cls.empty()) {
    const long long ncyc = nearest(t.cum.back());
    for (int s = 1; s <= NSAMP; ++s) {
      int seed = s + ISEED;
      float d = 0.0f;
      for (long long c = 0; c < ncyc; ++c) {
        const float y = RANDOM_IN_RANGE(0.0f, t.cum.back(), c == 0 ? 0 : 1, seed);
        const int ic = t.pick(y);
        const float value = h.dmg(ic) * h.dist(ic);
        d += value / h.dist(ic);
      }
      samples[static_cast<std::size_t>(s - 1)] = scaled(d, T, F);
    }
  }
  MEAN_AND_STD(samples, NSAMP, STD, MEAN);
}

void DAMAGE_UNCERTAINTY_PARTS(int ICUT, int KSN, std::span<const float> P, int NCLASS, std::span<const float> DIST,
                              std::span<const float> XC, float T, float F, int NSAMP, int& ISEED, float& STD,
                              float& MEAN, int IPRINT) {
  five_part_uncertainty(
      ICUT, KSN, P, NCLASS, DIST, XC, T, F, NSAMP, STD, MEAN, IPRINT,
      [&] { (void)RANDOM_IN_RANGE(0.0f, 1.0f, -1, ISEED); },
      [&](const ClassTable& t) { return t.pick(RANDOM_IN_RANGE(0.0f, t.cum.back(), 1, ISEED)); });
}

void DAMAGE_UNCERTAINTY_DRAND(int ICUT, int KSN, std::span<const float> P, int NCLASS, std::span<const float> DIST,
                              std::span<const float> XC, float T, float F, int NSAMP, int& ISEED, float& STD,
                              float& MEAN, int IPRINT) {
  (void)ISEED;
  five_part_uncertainty(
      ICUT, KSN, P, NCLASS, DIST, XC, T, F, NSAMP, STD, MEAN, IPRINT, [] { (void)DRAND_IN_RANGE(0.0, 1.0, 1); },
      [](const ClassTable& t) { return t.pick8(DRAND_IN_RANGE(0.0, t.cum8.back(), 0)); });
}

namespace {

// The histogram expanded into a list: each retained class gives
// m = max(1, nint(DIST(ic))) entries of DIST(ic) / m cycles each.
struct CycleList {
  std::vector<int> cls;
  std::vector<float> weight;  // DIST(ic) / m
  CycleList(const Histogram& h) {
    for (int ic = 1; ic <= h.n; ++ic) {
      if (!h.retained(ic)) continue;
      const long long m = std::max<long long>(1, nearest(h.dist(ic)));
      const float w = h.dist(ic) / static_cast<float>(m);
      for (long long i = 0; i < m; ++i) {
        cls.push_back(ic);
        weight.push_back(w);
      }
    }
  }
  int size() const { return static_cast<int>(cls.size()); }
};

}  // namespace

void DAMAGE_UNCERTAINTY_RESAMPLE(int ICUT, int KSN, std::span<const float> P, int NCLASS,
                                 std::span<const float> DIST, std::span<const float> XC, float T, float F, int NSAMP,
                                 int& ISEED, float& STD, float& MEAN) {
  if (skipped(NSAMP, NCLASS, STD)) return;
  Histogram h(ICUT, KSN, P, NCLASS, DIST, XC);
  h.retain_rounded(1.0001f, T, F);
  const CycleList list(h);
  const int n = list.size();
  std::vector<float> value(static_cast<std::size_t>(n)), y(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    value[static_cast<std::size_t>(i)] = h.dmg(list.cls[static_cast<std::size_t>(i)]) * list.weight[static_cast<std::size_t>(i)];
  std::vector<float> samples(static_cast<std::size_t>(NSAMP), 0.0f);
  for (int s = 0; s < NSAMP && n > 0; ++s) {
    RESAMPLE(value, n, ISEED, y);
    float d = 0.0f;
    for (float v : y) d += v;
    samples[static_cast<std::size_t>(s)] = scaled(d, T, F);
  }
  MEAN_AND_STD(samples, NSAMP, STD, MEAN);
}

void DAMAGE_UNCERTAINTY_RESAMPLE_UNIFORM(int ICUT, int KSN, std::span<const float> P, int NCLASS,
                                         std::span<const float> DIST, std::span<const float> XC, float T, float F,
                                         int NSAMP, int& ISEED, float& STD, float& MEAN) {
  if (skipped(NSAMP, NCLASS, STD)) return;
  Histogram h(ICUT, KSN, P, NCLASS, DIST, XC);
  h.retain_rounded(1.00001f, T, F);
  const CycleList list(h);
  const int n = list.size();
  std::vector<float> value(static_cast<std::size_t>(n)), y(static_cast<std::size_t>(n));
  (void)RANDOM_IN_RANGE(0.0f, 1.0f, -1, ISEED);
  std::vector<float> samples(static_cast<std::size_t>(NSAMP), 0.0f);
  for (int s = 0; s < NSAMP && n > 0; ++s) {
    for (int i = 0; i < n; ++i) {
      const int ic = list.cls[static_cast<std::size_t>(i)];
      const float r = RANDOM_IN_RANGE(h.xc(ic), h.xc(ic + 1), 1, ISEED);
      value[static_cast<std::size_t>(i)] = SN_CYCLE_DAMAGE(ICUT, KSN, P, r) * list.weight[static_cast<std::size_t>(i)];
    }
    RESAMPLE(value, n, ISEED, y);
    float d = 0.0f;
    for (float v : y) d += v;
    samples[static_cast<std::size_t>(s)] = scaled(d, T, F);
  }
  MEAN_AND_STD(samples, NSAMP, STD, MEAN);
}
