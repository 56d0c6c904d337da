// hotspot_stress_pipeline.cpp - stress series, cycles and damage of one hot
// spot of the short-term helix fatigue analysis (see
// hotspot_stress_pipeline.h).
#include "fatigue/hotspot_stress_pipeline.h"

#include <cmath>
#include <cstddef>

#include "bending/helix_bending_stress.h"
#include "bending/helix_friction_history.h"
#include "bending/helix_stress_series.h"
#include "fatigue/cycle_counting.h"
#include "fatigue/fatigue_damage.h"
#include "fatigue/fatigue_settings.h"
#include "fatigue/frequency_filter.h"
#include "fatigue/result_locations.h"
#include "fatigue/short_term_results.h"
#include "fatigue/stress_damage_inputs.h"
#include "fatigue/stress_series.h"
#include "frame/listing_lines.h"
#include "numerics/statistics.h"
#include "runtime/runtime.h"

namespace {

std::size_t sz(int n) { return n > 0 ? static_cast<std::size_t>(n) : 0; }

// SS(i) = S(i) c in single precision at every step, c the stress
// conversion factor and S the hot-spot stress of the rule in the header,
// with SBX = SBA X3 (SBA per unit distance).  The series are read only
// where the rule takes them: a cylinder layer has no axisymmetric bending,
// and only the helix model a friction stress.
void hotspot_stress(const HotspotPipeline& W, double x3) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  const HelixStressSeries& h = HELIX_STRESS_SERIES;
  const int method = p.STRESS_CALCULATION_METHOD;
  const int spec = p.HELIX_FATIGUE_STRESS_SPECIFICATION;
  const double r = p.AXIAL_STRESS_TENSION_RATIO, emod = p.MODULUS_OF_ELASTICITY;
  const double c = static_cast<double>(p.STRESS_CONVERSION_FACTOR);
  const bool beam = W.BEAM;
  for (int i = 1; i <= W.NW; ++i) {
    const double sax = h.SAX(i), sb = h.SB(i);
    double s = 0.0;
    if (method == 1) {
      const double sfr = h.SF(i);
      if (spec == 1) {
        s = (sax + sfr) * r * W.A;
        if (beam) s = s + (W.SBA[sz(i) - 1] * x3 + sb) * emod / W.E;
      } else if (spec == 2) {
        s = (sax + sfr) * emod / W.E;
        if (beam) s = s + (W.SBA[sz(i) - 1] * x3 + sb) * emod / W.E;
      } else {
        s = beam ? sax + W.SBA[sz(i) - 1] * x3 + sb + sfr : sax + sfr;
      }
    } else if (method >= 2) {
      s = beam ? sax + W.SBA[sz(i) - 1] * x3 + sb : sax;
    } else {
      s = sax + sb;
    }
    W.SS[sz(i) - 1] = static_cast<float>(s * c);
  }
}

// The frequency filter of the fatigue input applied to the hot-spot
// stress series W.SS (a low pass longer than the record is not applied);
// returns the mean a high or band pass takes out, 0 without one.
float filter_series(const HotspotPipeline& W) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  const int nw = W.NW;
  if (p.FILTER_TYPE <= FatigueParameters::NO_FILTER || LOW_PASS_EXCEEDS_RECORD(p.FILTER_TYPE, p.FILTER_PERIOD, nw, W.DT))
    return 0.0f;
  const float removed_mean = TIME_SERIES_FILTER_REMOVED_MEAN(W.SS, nw, p.FILTER_TYPE);
  TIME_SERIES_FILTER(W.SS, nw, W.DT, p.FILTER_PERIOD, p.BAND_PASS_PERIOD_1, p.BAND_PASS_PERIOD_2, p.FILTER_TYPE);
  return removed_mean;
}

// Why the series that went to the counting gave no cycle, N its length
// as the counting left it in W.SS: nothing (KIND 0) where it does not vary
// by the counting's own test (a standard deviation above the zero stress
// criterion); else what the counting found too few of. The turning points
// are those of X(1..N) as the counting left it (after the removal of equal
// stresses and the truncation; a series truncated to one sample, or of two
// samples, is left as it was passed); the up-crossings, a reason only
// where the counting truncates the series at its mean crossings (the
// narrow band counting always does), those of the mean of the series as
// it went to the counting.
//
// This is asked only of a series without a cycle, so the statistics of
// the others are not formed. The counting changes the series only by
// taking samples out and by moving the span between mean crossings to the
// front, both of which shorten it: a series of its own length is the one
// passed. One it shortened passed its test of variation, and where its
// up-crossings are asked for, it is formed again as it went to the
// counting (X3 the hot spot's distance, as for hotspot_stress).
UncountedSeries uncounted_reason(const HotspotPipeline& W, double x3, int n) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  const int nw = W.NW;
  const bool mean_corrected = p.MEAN_STRESS_CORRECTION == FatigueParameters::MEAN_STRESS_CORRECTED;
  const bool narrow = !mean_corrected && p.CYCLE_COUNTING_METHOD == FatigueParameters::NARROW_BAND;
  const bool truncated = narrow || p.MEAN_CROSSING_TRUNCATION == FatigueParameters::MEAN_CROSSINGS_TRUNCATED;
  const bool as_passed = n == nw;
  float sdev = 0.0f, smean = 0.0f;
  if (as_passed) {
    MEAN_AND_STD(W.SS, nw, sdev, smean);
    if (!(sdev > p.ZERO_STRESS_CRITERION)) return UncountedSeries{};
  }
  if ((narrow && n > 1) || (truncated && n <= 1)) {
    if (!as_passed) {
      hotspot_stress(W, x3);
      filter_series(W);
      MEAN_AND_STD(W.SS, nw, sdev, smean);
    }
    const int upcrossings = COUNT_UPCROSSINGS(W.SS, nw, smean);
    return UncountedSeries{narrow && n > 1 ? UncountedSeries::NARROW_BAND_UPCROSSINGS
                                           : UncountedSeries::TRUNCATION_UPCROSSINGS,
                           upcrossings};
  }
  int ntp = 0;
  if (mean_corrected) {
    TURNING_POINTS_RAW(W.SS, n, W.RS, ntp);
  } else {
    TURNING_POINTS(W.SS, n, W.RS, ntp);
  }
  return UncountedSeries{UncountedSeries::TURNING_POINTS, ntp};
}

}  // namespace

void STRESS_SERIES_FROM_LOADS(int N, std::span<const double> K1, std::span<const double> K2, double E, double X2,
                              double X3, std::span<double> SB) {
  for (std::size_t i = 0; i < sz(N); ++i) SB[i] = (K1[i] * X3 + K2[i] * X2) * E;
}

void HELIX_POSITION_CURVATURES(const HotspotPipeline& W, int IPOS, int& ISTAT) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  const FatigueLoadCases& c = FATIGUE_LOAD_CASES;
  double phi = static_cast<double>(p.POSITION_ANGLES[sz(IPOS) - 1]);
  HELIX_BSTRESS_COMPONENTS(W.NW, W.Y8, W.Z8, 1.0, 1.0, phi, c.ELEMENT_LAYER, c.ELEMENT_SLOT, W.SB1, W.SB2, W.IPRINT,
                           ISTAT);
  if (ISTAT != 0) return;
  for (std::size_t i = 0; i < sz(W.NW); ++i) {
    W.K2L[i] = W.SB1[i] / W.E;
    W.K3L[i] = (W.SB2[i] + W.SBA[i]) / W.E;
  }
}

void UNCOUNTED_SERIES_REASON(int IPRINT, const UncountedSeries& U) {
  const std::string edit = "(5X,A," + rt::int_edit(5, U.COUNT) + ",A)";
  switch (U.KIND) {
    case UncountedSeries::TURNING_POINTS:
      rt::write(IPRINT, edit, "Turning points of the series..: ", U.COUNT, " (a cycle needs 4 or more)");
      break;
    case UncountedSeries::NARROW_BAND_UPCROSSINGS:
      rt::write(IPRINT, edit, "Up-crossings of its mean......: ", U.COUNT, " (a cycle needs 3 or more)");
      break;
    case UncountedSeries::TRUNCATION_UPCROSSINGS:
      rt::write(IPRINT, edit, "Up-crossings of its mean......: ", U.COUNT,
                " (the truncation to the span between the first and the last leaves one sample)");
      break;
    default:
      break;
  }
}

void HOTSPOT_STRESS_DAMAGE(const HotspotPipeline& W, int ICASE, int IPOS, int IHOT, std::string& RESPID,
                           UncountedSeries& U, int& ISTAT) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  const FatigueLoadCases& c = FATIGUE_LOAD_CASES;
  HelixStressSeries& h = HELIX_STRESS_SERIES;
  const int layer = c.ELEMENT_LAYER, slot = c.ELEMENT_SLOT;
  const double x2 = p.HOTSPOT_X2[sz(IHOT) - 1], x3 = p.HOTSPOT_X3[sz(IHOT) - 1];
  const int nw = W.NW;
  ISTAT = 0;

  // 3. Identifier and heading.
  CASE_HOTSPOT_FILE_NAME(layer, slot, ICASE, IPOS, IHOT, RESPID);
  PRINT_HOTSPOT_HEADER(ICASE, layer, slot, IPOS, IHOT, RESPID, W.IPRINT);

  // 4. Axisymmetric bending at the hot spot, for the stress components
  // (the series is allocated only when the run reads them; the stress rule
  // forms it step by step).
  if (h.SBA.size() != 0) {
    for (int i = 1; i <= nw; ++i) h.SBA(i) = W.SBA[sz(i) - 1] * x3;
  }

  // 5. Bending (and friction) stress.
  if (p.STRESS_CALCULATION_METHOD == FatigueParameters::HELIX_MODEL) {
    double phi = static_cast<double>(p.POSITION_ANGLES[sz(IPOS) - 1]);
    if (p.STICK_SLIP_ALGORITHM == FatigueParameters::CURVATURE_FORMULATION) {
      HELIX_BSTRESS(nw, W.Y8, W.Z8, x2, x3, phi, layer, slot, p.FRICTION_STRESS_MODEL, h.FRIC.span(), h.SB.span(),
                    h.SF.span(), h.KR.span(), h.KDIR.span(), W.IPRINT, ISTAT);
    } else {
      HELIX_BSTRESS2(nw, W.Y8, W.Z8, x2, x3, phi, layer, slot, p.FRICTION_STRESS_MODEL, h.FRIC.span(), h.SB.span(),
                     h.SF.span(), h.KR.span(), h.KDIR.span(), W.IPRINT, ISTAT);
    }
    if (ISTAT != 0) return;
  } else {
    STRESS_SERIES_FROM_LOADS(nw, W.Y8, W.Z8, W.E, x2, x3, h.SB.span());
  }

  // 6. - 8. The hot-spot stress, converted and filtered (a low pass longer
  // than the record is not applied).  A high or band pass takes the mean
  // out of the series; it is kept to be added back to the cycle means.
  hotspot_stress(W, x3);
  // A stress beyond single precision (a conversion factor or a section far
  // beyond any engineering size) leaves the statistics, cycles and damage
  // of the series without meaning: the analysis fails before any of them
  // is written.
  for (std::size_t i = 0; i < sz(nw); ++i) {
    if (std::isfinite(W.SS[i])) continue;
    error_header_text(W.IPRINT, "** Error in HOTSPOT_STRESS_DAMAGE **");
    rt::write(W.IPRINT, "(5X,A)", "Hot-spot stress too large to be represented");
    rt::write(W.IPRINT, "(5X,A,A)", "Response......: ", rt::trim(RESPID));
    rt::write(W.IPRINT, "(5X,A,I8)", "Time step.....: ", static_cast<int>(i) + 1);
    STRESS_INPUT_LINES(W.IPRINT, ICASE);
    ISTAT = -1;
    return;
  }
  const float removed_mean = filter_series(W);

  // 9. Cycles.  The counted duration is that of the whole window unless the
  // counting gives its own (it leaves DUR as it is when nothing is counted).
  int n = nw, ncyc = 0;
  float dur = static_cast<float>(nw - 1) * W.DT;
  if (p.MEAN_STRESS_CORRECTION == FatigueParameters::MEAN_STRESS_CORRECTED) {
    COUNT_RANGE_MEAN_CYCLES(W.SS, n, W.DT, p.REMOVE_EQUAL_STRESSES, p.MEAN_CROSSING_TRUNCATION, p.ZERO_STRESS_CRITERION,
                            ncyc, W.R, W.M, dur);
  } else {
    COUNT_RANGE_CYCLES(W.SS, n, W.DT, p.CYCLE_COUNTING_METHOD, p.REMOVE_EQUAL_STRESSES, p.MEAN_CROSSING_TRUNCATION,
                       p.ZERO_STRESS_CRITERION, ncyc, W.R, dur);
  }

  // A series that varies and gave no cycle: what the counting found too
  // few of.
  U = ncyc == 0 ? uncounted_reason(W, x3, n) : UncountedSeries{};

  // The cycle means of the mean stress correction are stresses of the
  // series as formed, the mean a filter took out included.
  if (p.MEAN_STRESS_CORRECTION == FatigueParameters::MEAN_STRESS_CORRECTED) {
    for (std::size_t j = 0; j < sz(ncyc); ++j) W.M[j] = W.M[j] + removed_mean;
  }

  // 10. The friction stress range of the equivalent tube model.
  if (p.STRESS_CALCULATION_METHOD == FatigueParameters::FULL_SLIP_TUBE && p.FRICTION_STRESS_RANGE_GIVEN == FatigueParameters::FRICTION_STRESS_RANGE_SPECIFIED) {
    for (std::size_t j = 0; j < sz(ncyc); ++j) W.R[j] = W.R[j] + p.FRICTION_STRESS_RANGE;
  }

  // 11. Damage per unit time.
  float d = 0.0f;
  if (ncyc > 0) {
    for (std::size_t j = 0; j < sz(ncyc); ++j) W.RS[j] = W.SF * W.R[j];
    if (p.MEAN_STRESS_CORRECTION == FatigueParameters::MEAN_STRESS_CORRECTED) {
      for (std::size_t j = 0; j < sz(ncyc); ++j) W.MS[j] = W.SF * W.M[j];
      DAMAGE_SUM_MEAN_CORRECTED(W.ICUT, W.KSN, W.P, p.MEAN_STRESS_CORRECTION_METHOD, p.MEAN_STRESS_STRENGTH, ncyc, W.RS,
                                W.MS, d);
    } else {
      MINER_SUM(W.ICUT, W.KSN, W.P, ncyc, W.RS, d);
    }
    d = d / dur;
  }

  // 12. The unfiltered, untrimmed series (formed again from the same
  // series) and the results to ST_FPROS.
  hotspot_stress(W, x3);
  ST_FPROS(W.SS, nw, W.DT, W.TIME, W.R, ncyc, dur, d, W.SF, ICASE, IPOS, IHOT, RESPID, *W.NAME, W.M, W.Y, W.Z, W.T,
           W.K2L, W.K3L, W.FC, W.IPRINT);
  if (SHORT_TERM_FILE_STATE.OUTPUT_ERROR != 0) {
    ISTAT = -1;
    return;
  }
  if (U.KIND != 0) {
    rt::write(W.IPRINT, "(A)", "");
    rt::write(W.IPRINT, "(5X,A,A)", "No stress cycle counted in the series that varies: ", rt::trim(RESPID));
    UNCOUNTED_SERIES_REASON(W.IPRINT, U);
    ISTAT = 1;
  }
}
