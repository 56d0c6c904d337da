// damage_uncertainty.cpp - the long-term sampling of an accumulated
// stress-range histogram (DAMAGE_UNCERTAINTY_SETUP, DAMAGE_UNCERTAINTY) and
// the short-term resampling of counted stress ranges
// (DAMAGE_RATE_UNCERTAINTY).
#include "fatigue/damage_uncertainty.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "fatigue/fatigue_damage.h"
#include "frame/shared_helpers.h"
#include "numerics/interpolation.h"
#include "numerics/random_numbers.h"
#include "numerics/statistics.h"
#include "runtime/runtime.h"

namespace {

// Nearest whole number of a single-precision value, halves away from zero.
long long nearest(float x) { return std::llround(static_cast<double>(x)); }

// The counts of a histogram, cut to the room of both arrays.
int class_room(int nclass, std::size_t ndist, std::size_t nxc) {
  const std::size_t room = std::min(ndist, nxc > 0 ? nxc - 1 : 0);
  return static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(nclass), room));
}

}  // namespace

void DAMAGE_UNCERTAINTY_SETUP(int ICUT, int KSN, std::span<const float> P, int NCLASS, std::span<float> DIST,
                              std::span<float> XC, float T, float SF, int NCOND, float TDUR, int NSAMP, int& ISEED,
                              float& STD, float& MEAN) {
  const float f = static_cast<float>(NCOND) * TDUR;
  const int n = NCLASS > 0 ? class_room(NCLASS, DIST.size(), XC.size()) : 0;
  for (int ic = 0; ic < n; ++ic) DIST[static_cast<std::size_t>(ic)] *= f;
  for (int ic = 0; ic <= n && n > 0; ++ic) XC[static_cast<std::size_t>(ic)] *= SF;
  DAMAGE_UNCERTAINTY(ICUT, KSN, P, NCLASS, DIST, XC, T, f, NSAMP, ISEED, STD, MEAN);
}

void DAMAGE_UNCERTAINTY(int ICUT, int KSN, std::span<const float> P, int NCLASS, std::span<const float> DIST_,
                        std::span<const float> XC_, float T, float F, int NSAMP, int& ISEED, float& STD,
                        float& MEAN) {
  STD = 0.0f;
  if (NSAMP <= 1 || NCLASS <= 1) return;
  const int nclass = class_room(NCLASS, DIST_.size(), XC_.size());
  if (nclass <= 1) return;
  const rt::Vec<const float> dist(DIST_);
  const rt::Vec<const float> xc(XC_);
  const int out = rt::STDOUT_UNIT;

  // A class takes part when it holds at least half a cycle (times 1.0001)
  // in the accumulation time.  Without a positive count scale no class does.
  const bool scale_ok = F > 0.0f;
  auto retained = [&](int ic) { return scale_ok && ((1.0001f * T) * dist(ic)) / F >= 0.5f; };

  float total = 0.0f;
  for (int ic = 1; ic <= nclass; ++ic) total += dist(ic);
  const long long ntot = nearest(total);
  rt::write_list(out, "NR=", ntot);

  // Parts of contiguous classes, part 1 the highest.
  rt::Array1<int> lo(static_cast<std::size_t>(nclass) + 1), hi(static_cast<std::size_t>(nclass) + 1);
  int npart = 1;
  if (ntot <= 1000) {
    lo(1) = 1;
    hi(1) = nclass;
  } else {
    const long long q = ntot / 5;
    const int cmax = nclass / 5;
    hi(1) = nclass;
    int k = 1;
    int held = 0;  // retained classes of the last part
    for (;;) {
      int i = 0;
      float a = 0.0f;
      bool closed = false;
      for (int ic = hi(k); ic >= 1; --ic) {
        if (!retained(ic)) continue;
        i += 1;
        a += dist(ic);
        if (ic == 1) break;
        if ((nearest(a) >= q && i >= 3) || i >= cmax) {
          lo(k) = ic;
          hi(k + 1) = ic - 1;
          k += 1;
          closed = true;
          break;
        }
      }
      if (!closed) {
        lo(k) = 1;
        held = i;
        break;
      }
    }
    if (held <= 2 && k > 1) {
      lo(k - 1) = 1;
      npart = k - 1;
    } else {
      npart = k;
    }
  }
  rt::write_list(out, "NPART=", npart);
  int mc = 0;
  for (int k = 1; k <= npart; ++k) mc = std::max(mc, hi(k) - lo(k) + 1);
  rt::write_list(out, "MC=", mc);

  // The cumulative table of each part: fractions rising from 0 to 1 against
  // the stress ranges at the limits of its retained classes.
  const std::size_t npt_room = static_cast<std::size_t>(mc) + 1;
  rt::Array2<float> cumf(npt_room, static_cast<std::size_t>(npart)), srng(npt_room, static_cast<std::size_t>(npart));
  rt::Array1<int> npt(static_cast<std::size_t>(npart));
  rt::Array1<float> pcum(static_cast<std::size_t>(npart) + 1);
  pcum(1) = 0.0f;
  float tot = 0.0f;
  for (int k = 1; k <= npart; ++k) {
    cumf(1, k) = 0.0f;
    srng(1, k) = 0.0f;
    int j = 1;
    float s = 0.0f;
    for (int ic = lo(k); ic <= hi(k); ++ic) {
      if (!retained(ic)) continue;
      if (j == 1) srng(1, k) = xc(ic);
      s += dist(ic);
      j += 1;
      cumf(j, k) = s;
      srng(j, k) = xc(ic + 1);
    }
    npt(k) = j;
    // A part without a retained count keeps its zero table.
    if (s > 0.0f) {
      for (int i = 1; i <= j; ++i) cumf(i, k) = cumf(i, k) / s;
    }
    pcum(k + 1) = pcum(k) + s;
    tot += s;
    rt::write_list(out, "PRNR=", s);
  }
  if (tot > 0.0f) {
    for (int i = 1; i <= npart + 1; ++i) pcum(i) = pcum(i) / tot;
  }
  rt::write_list(out, " ");
  for (int i = 1; i <= npart + 1; ++i) rt::write_list(out, "icdf=", i, "  pcdf=", pcum(i));

  // Restart the generator from the caller's seed (on a copy), then draw.
  (void)RANDOM_IN_RANGE(0.0f, 1.0f, -1, ISEED);
  const long long nc = nearest(tot);
  rt::write_list(out, "NR=", nc);

  rt::Array1<float> h(static_cast<std::size_t>(NSAMP));
  for (int is = 1; is <= NSAMP; ++is) {
    float d = 0.0f;
    for (long long c = 1; c <= nc; ++c) {
      int part = 1;
      if (npart >= 2) {
        const float x = RANDOM_IN_RANGE(pcum(1), pcum(npart + 1), 1, ISEED);
        TABLE_LOCATE(pcum.span(), npart + 1, x, part);
        part = std::clamp(part, 1, npart);
      }
      const int n = npt(part);
      const std::span<const float> cf = cumf.column(part).first(static_cast<std::size_t>(n));
      const float y = RANDOM_IN_RANGE(cumf(1, part), cumf(n, part), 1, ISEED);
      int j = 0;
      TABLE_LOCATE(cf, n, y, j);
      float r;
      if (j <= 0) {
        r = srng(1, part);
      } else if (j >= n) {
        r = srng(n, part);
      } else {
        r = LINEAR_INTERPOLATE(cumf(j, part), srng(j, part), cumf(j + 1, part), srng(j + 1, part), y);
      }
      d += SN_CYCLE_DAMAGE(ICUT, KSN, P, r);
    }
    h(is) = scale_ok ? (d * T) / F : 0.0f;
  }
  MEAN_AND_STD(h.span(), NSAMP, STD, MEAN);
}

void DAMAGE_RATE_UNCERTAINTY(int ICUT, int KSN, std::span<const float> P, int NCYC, std::span<const float> SR,
                             float TP, float TF, int NRES, int ISEED0, float& STD, float& MEAN) {
  STD = 0.0f;
  if (NRES <= 1) return;
  const int ncyc = std::min<int>(NCYC, static_cast<int>(SR.size()));
  const float d0 = static_cast<float>(NCYC - 1) * TP;
  // A single range (or none) spans no duration: there is no spread to
  // estimate, and the damage rate of a resample would divide by zero.
  if (!(d0 > 0.0f) || ncyc < 1) {
    MEAN = 0.0f;
    return;
  }
  std::vector<float> y(static_cast<std::size_t>(ncyc));
  rt::Array1<float> h(static_cast<std::size_t>(NRES));
  for (int i = 1; i <= NRES; ++i) {
    int s = i + ISEED0;
    RESAMPLE(SR, ncyc, s, y);
    float d = 0.0f;
    MINER_SUM(ICUT, KSN, P, ncyc, y, d);
    h(i) = (TF * d) / d0;
  }
  MEAN_AND_STD(h.span(), NRES, STD, MEAN);
}
