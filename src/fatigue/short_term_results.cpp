// short_term_results.cpp - ST_FPROS, the result processing of one location
// of a short-term fatigue analysis (see short_term_results.h).
#include "fatigue/short_term_results.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "fatigue/cycle_distribution_file.h"
#include "fatigue/damage_uncertainty.h"
#include "fatigue/fatigue_conditions.h"
#include "fatigue/fatigue_life_listing.h"
#include "fatigue/fatigue_settings.h"
#include "fatigue/short_term_plot_curves.h"
#include "fatigue/sn_library.h"
#include "fatigue/stress_series.h"
#include "fatigue/stress_series_exports.h"
#include "frame/run_control.h"
#include "frame/shared_helpers.h"
#include "numerics/array_helpers.h"
#include "numerics/statistics.h"
#include "runtime/runtime.h"

namespace {

std::size_t sz(int n) { return n > 0 ? static_cast<std::size_t>(n) : 0; }

// A block heading: two empty lines, the title, its dashes, an empty line.
void heading(int iprint, std::string_view title, int dashes) {
  rt::write(iprint, "(A/A)", "", "");
  rt::write(iprint, "(5X,A)", title);
  rt::write(iprint, "(5X,A)", std::string(static_cast<std::size_t>(dashes), '-'));
  rt::write(iprint, "(A)", "");
}

// Mean, standard deviation, minimum and maximum of X(1..N); the extremes
// are 0 for an empty list.
struct Stats {
  float mean = 0.0f, std_dev = 0.0f, min = 0.0f, max = 0.0f;
};
Stats statistics(std::span<const float> x, int n) {
  Stats s;
  MEAN_AND_STD(x, n, s.std_dev, s.mean);
  if (n >= 1) {
    int imin = 0, imax = 0;
    ARRAY_MIN_MAX_INDEX(x, n, s.min, imin, s.max, imax);
  }
  return s;
}

void four_lines(int iprint, const Stats& s) {
  rt::write(iprint, "(5X,A,E12.6)", "Mean value....................: ", s.mean);
  rt::write(iprint, "(5X,A,E12.6)", "Standard deviation............: ", s.std_dev);
  rt::write(iprint, "(5X,A,E12.6)", "Min value.....................: ", s.min);
  rt::write(iprint, "(5X,A,E12.6)", "Max value.....................: ", s.max);
}

std::string folder_file(std::string_view name) {
  std::string file = NAME_FIELD(name);
  ADD_FOLDER_PATH(file);
  return std::string(rt::trim(file));
}

// First call: the output files of the analysis, the results cleared.
void open_outputs(const std::string& name, int nw, std::span<const float> time, int iprint) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  SHORT_TERM_FILE_STATE = ShortTermFileState{};
  if (p.CYCLE_DISTRIBUTION == 1 && !OPEN_CYCLE_DISTRIBUTION_FILE(name, iprint)) return;
  if (!OPEN_STRESS_SERIES_FILES(name, nw, time, iprint)) return;
  rt::OpenOptions options;
  options.status = rt::OpenStatus::Unknown;
  if (!ST_FPROS_OPEN(ST_DAMAGE_FILE_UNIT, folder_file(std::string(rt::trim(name)) + ".sfd"), options, iprint)) return;
  ALLOCATE_FATIGUE_RESULTS(p.HOTSPOT_COUNT, p.POSITION_COUNT, FATIGUE_LOAD_CASES.LOAD_CASE_COUNT);
}

// Room for the four stress components of a location, kept from location
// to location of one analysis (each location writes what it reads) and
// released with the output files.
rt::Array1<float>& component_room() {
  static rt::Array1<float> room;
  return room;
}

// Closes every output file of the analysis (after a failed open, or at the
// last call).
void close_outputs(int iprint) {
  component_room().clear();
  for (int unit : {ST_STRESS_DATA_UNIT, ST_STRESS_KEY_UNIT, ST_HELIX_DATA_UNIT, ST_HELIX_KEY_UNIT, ST_DISTRIBUTION_UNIT,
                   ST_DAMAGE_FILE_UNIT}) {
    ST_FPROS_CLOSE(unit, iprint);
  }
}

}  // namespace

void ST_FPROS(std::span<const float> SS, int NW, float DT, std::span<const float> TIME, std::span<const float> R,
              int& NCYC, float DUR, float D, float SF, int ICASE, int IPOS, int IHS, const std::string& RESPID,
              const std::string& NAME, std::span<const float> M, std::span<const float> Y, std::span<const float> Z,
              std::span<const float> T, std::span<const double> K2L, std::span<const double> K3L,
              std::span<const double> FC, int IPRINT) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  const FatigueLoadCases& c = FATIGUE_LOAD_CASES;
  const FatigueConditions& fc = FATIGUE_CONDITIONS;
  FatigueResults& res = FATIGUE_RESULTS;
  ShortTermFileState& st = SHORT_TERM_FILE_STATE;
  const bool first = ICASE == 1 && IPOS == 1 && IHS == 1;
  const bool last = ICASE == c.LOAD_CASE_COUNT && IPOS == p.POSITION_COUNT && IHS == p.HOTSPOT_COUNT;
  const bool helix = p.STRESS_CALCULATION_METHOD == FatigueParameters::HELIX_MODEL;

  // 1. First call: the output files and the cleared results.
  if (first) {
    open_outputs(NAME, NW, TIME, IPRINT);
    if (st.OUTPUT_ERROR != 0) {
      close_outputs(IPRINT);
      return;
    }
  }

  // 2. The debug stress plot of this location, and room for the stress
  // components of a helix element where they are read (the extended
  // export, the plot, their statistics; step 7 forms them).
  bool plot = false;
  SELECT_DEBUG_PLOT(NAME, ICASE, IPOS, IHS, plot, IPRINT);
  const bool components = helix && (p.FATIGUE_STRESS_EXPORT == FatigueParameters::EXTENDED_STRESS_EXPORT || plot ||
                                    p.STRESS_COMPONENT_STATISTICS == FatigueParameters::COMPONENT_STATISTICS);
  StressComponents comp;
  if (components) {
    rt::Array1<float>& room = component_room();
    room.resize_for_overwrite(4 * sz(NW));
    const auto part = [&](int k) { return room.span().subspan(sz(k) * sz(NW), sz(NW)); };
    comp = StressComponents{part(0), part(1), part(2), part(3)};
  }

  // 3. The helix response series of the case and position.
  if (helix && p.LOCAL_HELIX_RESPONSE_EXPORT == 1 && IHS == 1)
    WRITE_HELIX_RESPONSE_SERIES(NW, ICASE, IPOS, K2L, K3L, FC, IPRINT);

  // 4. Stress statistics.
  const Stats stress = statistics(SS, NW);
  heading(IPRINT, "Nominal fatigue stress statistics ", 33);
  four_lines(IPRINT, stress);
  res.STRESS_MEAN(IHS, IPOS, ICASE) = stress.mean;
  res.STRESS_STD(IHS, IPOS, ICASE) = stress.std_dev;

  float mean_rate = 0.0f, std_rate = 0.0f;
  if (p.ZERO_STRESS_CRITERION > stress.std_dev) {
    // 5. The zero-damage rule.
    res.ACCUMULATED_DAMAGE(IHS, IPOS, ICASE) = 0.0f;
    res.FATIGUE_LIFE(IHS, IPOS, ICASE) = SAFE_RECIPROCAL(0.0f);
    rt::write(IPRINT, "(/5X,A/)", "Zero Fatigue damage (no calcultaion performed)");
    rt::write(IPRINT, "(5X,A,E12.6/)", "Specified zero stress criterion (St.Dev): ", p.ZERO_STRESS_CRITERION);
    NCYC = 0;
  } else {
    // 6. Up-crossing and peak periods.
    const float total = static_cast<float>(NW) * DT;
    const int nup = COUNT_UPCROSSINGS(SS, NW, stress.mean);
    const int npk = COUNT_PEAKS(SS, NW);
    const float tz = total / static_cast<float>(std::max(nup, 1));
    const float tc = total / static_cast<float>(std::max(npk, 1));
    res.UPCROSSING_PERIOD(IHS, IPOS, ICASE) = tz;
    res.PEAK_PERIOD(IHS, IPOS, ICASE) = tc;
    rt::write(IPRINT, "(5X,A,E12.6)", "Mean up-crossing period, Tz ..: ", tz);
    rt::write(IPRINT, "(5X,A,E12.6)", "Mean local peak period Tc ....: ", tc);
    rt::write(IPRINT, "(5X,A,E12.6)", "Irregularity factor Tc/Tz ....: ", tz != 0.0f ? tc / tz : 0.0f);

    // 7. The stress components of a helix element.
    if (components) STRESS_COMPONENT_SERIES(NW, SS, comp, IPRINT);

    // 8. Cycle statistics.
    const float period = NCYC > 0 ? total / static_cast<float>(NCYC) : 1.0e32f;
    const Stats cycles = statistics(R, NCYC);
    heading(IPRINT, "Nominal cycle statistics ", 24);
    four_lines(IPRINT, cycles);
    rt::write(IPRINT, "(5X,A," + rt::int_edit(5, NCYC) + ")", "Number of cycles..............: ", NCYC);
    rt::write(IPRINT, "(5X,A,E12.6)", "Mean cycle period.............: ", period);

    // 9. Cycle means.
    if (p.MEAN_STRESS_CORRECTION == 1) {
      const Stats means = statistics(M, NCYC);
      heading(IPRINT, "Nominal cycle mean statistics ", 29);
      rt::write(IPRINT, "(5X,A,E12.6)", "Mean value....................: ", means.mean);
      rt::write(IPRINT, "(5X,A,E12.6)", "Standard deviation............: ", means.std_dev);
    }

    // 10. Short-term uncertainty of the damage rate: the ranges resampled
    // as the damage D sums them, with the stress correction factor.
    if (fc.SHORT_TERM_UNCERTAINTY == 1) {
      const int k = c.SN_CURVE_INDEX;
      if (k >= 1 && k <= MAX_SN_CURVES) {
        std::vector<float> scaled(sz(std::min(NCYC, static_cast<int>(R.size()))));
        for (std::size_t j = 0; j < scaled.size(); ++j) scaled[j] = SF * R[j];
        DAMAGE_RATE_UNCERTAINTY(SN_LIBRARY.CUT_OFF(k), SN_LIBRARY.KSN(k), SN_CURVE_PARAMETERS(k), NCYC, scaled, period,
                                DUR, fc.SHORT_TERM_RESAMPLES, fc.SHORT_TERM_SEED_OFFSET, std_rate, mean_rate);
      }
      // A duration of 0 (nothing counted) leaves both at 0.
      std_rate = DUR > 0.0f ? std_rate / DUR : 0.0f;
      mean_rate = DUR > 0.0f ? mean_rate / DUR : 0.0f;
    }

    // A damage beyond the single-precision range (stress ranges far beyond
    // any SN curve, from a grossly wrong input) is no result: the analysis
    // fails here, and nothing of the location reaches the damage file.
    const float damage = p.FATIGUE_DAMAGE_ACCUMULATION_TIME * D;
    if (!std::isfinite(D) || !std::isfinite(damage) || !std::isfinite(mean_rate) || !std::isfinite(std_rate)) {
      rt::write(IPRINT, "(/5X,A/5X,A)", "** Error in ST_FPROS **", "Fatigue damage too large to be represented");
      rt::write(IPRINT, "(5X,A,A)", "Response......: ", rt::trim(RESPID));
      st.OUTPUT_ERROR = 1;
      if (plot) rt::close(ST_DEBUG_PLOT_UNIT);
      close_outputs(IPRINT);
      return;
    }

    // 11. Damage and life.
    const float life = SAFE_RECIPROCAL(damage);
    res.ACCUMULATED_DAMAGE(IHS, IPOS, ICASE) = damage;
    res.FATIGUE_LIFE(IHS, IPOS, ICASE) = life;
    heading(IPRINT, "Fatigue damage assessment (SCF included) ", 40);
    rt::write(IPRINT, "(/5X,A,E12.6)", "Fatigue life estimate (RFC)...: ", life);

    // 12. The class distribution of the ranges.
    if (p.CYCLE_DISTRIBUTION == 1 && NCYC >= 1) WRITE_CYCLE_DISTRIBUTION(R, NCYC, cycles.max, DUR, IPRINT);

    // 13. Series exports and the debug stress plot.
    WRITE_LOCATION_SERIES(NW, ICASE, IPOS, IHS, RESPID, SS, Y, Z, T, comp, IPRINT);
    if (helix && plot) {
      ST_FPROS_PLOT(NW, TIME, ST_DEBUG_PLOT_UNIT, 1, IHS, p.POSITION_ANGLES[sz(IPOS) - 1], 1, Y, Z, comp.AXIAL,
                    comp.AXI_BENDING, comp.BENDING, comp.FRICTION);
    }
  }

  // 14. The short-term damage file.
  if (rt::is_open(ST_DAMAGE_FILE_UNIT)) {
    if (first) rt::write(ST_DAMAGE_FILE_UNIT, "(5(2X,E16.8))", DUR);
    rt::write(ST_DAMAGE_FILE_UNIT, "(A)", rt::trim(RESPID));
    if (fc.SHORT_TERM_UNCERTAINTY == 1) {
      rt::write(ST_DAMAGE_FILE_UNIT, "(5(2X,E16.8))", D, mean_rate, std_rate);
    } else {
      rt::write(ST_DAMAGE_FILE_UNIT, "(5(2X,E16.8))", D);
    }
  }

  // 15. The zero distribution of a location without cycles.
  if (p.CYCLE_DISTRIBUTION == 1 && NCYC <= 0 && rt::is_open(ST_DISTRIBUTION_UNIT)) WRITE_ZERO_DISTRIBUTION(IPRINT);

  // 16. The console summary.
  if (RUN_CONTROL.PROGRESS_LEVEL >= RunControl::INTERACTIVE_SINGLE_FATIGUE) WRITE_FATIGUE_SUMMARY_LINE(ICASE, IPOS, IHS);

  // 17. Last call: the life listing, the files finished and closed.
  if (last) {
    WRITE_FATIGUE_LIFE_LISTING(NAME, IPRINT);
    CLOSE_STRESS_SERIES_FILES(NW, IPRINT);
    ST_FPROS_CLOSE(ST_DISTRIBUTION_UNIT, IPRINT);
    ST_FPROS_CLOSE(ST_DAMAGE_FILE_UNIT, IPRINT);
    component_room().clear();
  }

  // 18. The debug plot file of this call.
  if (plot) rt::close(ST_DEBUG_PLOT_UNIT);

  // An output record that could not be written ends the analysis (the
  // caller tests OUTPUT_ERROR): the files are closed as they stand.
  if (st.OUTPUT_ERROR != 0) close_outputs(IPRINT);
}
