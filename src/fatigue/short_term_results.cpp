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
#include "fatigue/stress_damage_inputs.h"
#include "fatigue/stress_series.h"
#include "fatigue/stress_series_exports.h"
#include "frame/listing_lines.h"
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
  if (p.CYCLE_DISTRIBUTION == FatigueParameters::CYCLE_DISTRIBUTION_STORED && !OPEN_CYCLE_DISTRIBUTION_FILE(name, iprint)) return;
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

// The location of a call in the result arrays: hot spot, helix position,
// load case.
struct Location {
  int ihs, ipos, icase;
};

// The four stress components of a helix element where they are read (the
// extended export, the debug plot, their statistics), in the room kept
// from location to location; empty spans otherwise.
StressComponents component_series(bool read, int nw) {
  if (!read) return StressComponents{};
  rt::Array1<float>& room = component_room();
  room.resize_for_overwrite(4 * sz(nw));
  const auto part = [&](int k) { return room.span().subspan(sz(k) * sz(nw), sz(nw)); };
  return StressComponents{part(0), part(1), part(2), part(3)};
}

// The statistics of the stress series on the listing, its mean and
// standard deviation into the results.
Stats stress_statistics(std::span<const float> ss, int nw, const Location& at, int iprint) {
  FatigueResults& res = FATIGUE_RESULTS;
  const Stats stress = statistics(ss, nw);
  heading(iprint, "Nominal fatigue stress statistics ", 33);
  four_lines(iprint, stress);
  res.STRESS_MEAN(at.ihs, at.ipos, at.icase) = stress.mean;
  res.STRESS_STD(at.ihs, at.ipos, at.icase) = stress.std_dev;
  return stress;
}

// The zero-damage rule of a series whose standard deviation is below the
// zero stress criterion: no damage, the life of no damage, and the listing
// says so.
void zero_damage(const Location& at, int iprint) {
  FatigueResults& res = FATIGUE_RESULTS;
  res.ACCUMULATED_DAMAGE(at.ihs, at.ipos, at.icase) = 0.0f;
  res.FATIGUE_LIFE(at.ihs, at.ipos, at.icase) = SAFE_RECIPROCAL(0.0f);
  rt::write(iprint, "(/5X,A/)", "Zero Fatigue damage (no calcultaion performed)");
  rt::write(iprint, "(5X,A,E12.6/)", "Specified zero stress criterion (St.Dev): ",
            FATIGUE_PARAMETERS.ZERO_STRESS_CRITERION);
}

// The mean up-crossing and local peak periods of the stress series over
// the TOTAL time, into the results and on the listing.
void crossing_periods(std::span<const float> ss, int nw, float total, float mean, const Location& at, int iprint) {
  FatigueResults& res = FATIGUE_RESULTS;
  const int nup = COUNT_UPCROSSINGS(ss, nw, mean);
  const int npk = COUNT_PEAKS(ss, nw);
  const float tz = total / static_cast<float>(std::max(nup, 1));
  const float tc = total / static_cast<float>(std::max(npk, 1));
  res.UPCROSSING_PERIOD(at.ihs, at.ipos, at.icase) = tz;
  res.PEAK_PERIOD(at.ihs, at.ipos, at.icase) = tc;
  rt::write(iprint, "(5X,A,E12.6)", "Mean up-crossing period, Tz ..: ", tz);
  rt::write(iprint, "(5X,A,E12.6)", "Mean local peak period Tc ....: ", tc);
  rt::write(iprint, "(5X,A,E12.6)", "Irregularity factor Tc/Tz ....: ", tz != 0.0f ? tc / tz : 0.0f);
}

// The statistics of the NCYC cycle ranges R on the listing, with their
// count and mean PERIOD.
Stats cycle_statistics(std::span<const float> r, int ncyc, float period, int iprint) {
  const Stats cycles = statistics(r, ncyc);
  heading(iprint, "Nominal cycle statistics ", 24);
  four_lines(iprint, cycles);
  rt::write(iprint, "(5X,A," + rt::int_edit(5, ncyc) + ")", "Number of cycles..............: ", ncyc);
  rt::write(iprint, "(5X,A,E12.6)", "Mean cycle period.............: ", period);
  return cycles;
}

// The mean and standard deviation of the NCYC cycle means M on the listing.
void cycle_mean_statistics(std::span<const float> m, int ncyc, int iprint) {
  const Stats means = statistics(m, ncyc);
  heading(iprint, "Nominal cycle mean statistics ", 29);
  rt::write(iprint, "(5X,A,E12.6)", "Mean value....................: ", means.mean);
  rt::write(iprint, "(5X,A,E12.6)", "Standard deviation............: ", means.std_dev);
}

// The short-term uncertainty of the damage rate: the ranges resampled as
// the damage sums them, with the stress correction factor SF; both rates
// per unit of the duration DUR (a duration of 0, nothing counted, leaves
// both at 0).
void damage_rate_uncertainty(std::span<const float> r, int ncyc, float sf, float period, float dur, float& std_rate,
                             float& mean_rate) {
  const FatigueConditions& fc = FATIGUE_CONDITIONS;
  const int k = FATIGUE_LOAD_CASES.SN_CURVE_INDEX;
  if (k >= 1 && k <= MAX_SN_CURVES) {
    std::vector<float> scaled(sz(std::min(ncyc, static_cast<int>(r.size()))));
    for (std::size_t j = 0; j < scaled.size(); ++j) scaled[j] = sf * r[j];
    DAMAGE_RATE_UNCERTAINTY(SN_LIBRARY.CUT_OFF(k), SN_LIBRARY.KSN(k), SN_CURVE_PARAMETERS(k), ncyc, scaled, period,
                            dur, fc.SHORT_TERM_RESAMPLES, fc.SHORT_TERM_SEED_OFFSET, std_rate, mean_rate);
  }
  std_rate = dur > 0.0f ? std_rate / dur : 0.0f;
  mean_rate = dur > 0.0f ? mean_rate / dur : 0.0f;
}

// A damage beyond the single-precision range (stress ranges far beyond any
// SN curve, from a grossly wrong input) is no result: the error lines, and
// the files closed so that nothing of the location reaches the damage file.
void unrepresentable_damage(const std::string& respid, int icase, bool plot, int iprint) {
  error_header_text(iprint, "** Error in ST_FPROS **");
  rt::write(iprint, "(5X,A)", "Fatigue damage too large to be represented");
  rt::write(iprint, "(5X,A,A)", "Response......: ", rt::trim(respid));
  DAMAGE_INPUT_LINES(iprint, icase);
  SHORT_TERM_FILE_STATE.OUTPUT_ERROR = 1;
  if (plot) rt::close(ST_DEBUG_PLOT_UNIT);
  close_outputs(iprint);
}

// The damage and the life of the location, into the results and on the
// listing.
void damage_and_life(float damage, const Location& at, int iprint) {
  FatigueResults& res = FATIGUE_RESULTS;
  const float life = SAFE_RECIPROCAL(damage);
  res.ACCUMULATED_DAMAGE(at.ihs, at.ipos, at.icase) = damage;
  res.FATIGUE_LIFE(at.ihs, at.ipos, at.icase) = life;
  heading(iprint, "Fatigue damage assessment (SCF included) ", 40);
  rt::write(iprint, "(/5X,A,E12.6)", "Fatigue life estimate (RFC)...: ", life);
}

// The location's lines of the short-term damage file (after the duration
// DUR at the first call): its identifier and its damage rate D, with the
// mean and standard deviation of the rate under the short-term uncertainty
// assessment.
void damage_file_lines(bool first, float dur, const std::string& respid, float d, float mean_rate, float std_rate) {
  if (first) rt::write(ST_DAMAGE_FILE_UNIT, "(5(2X,E16.8))", dur);
  rt::write(ST_DAMAGE_FILE_UNIT, "(A)", rt::trim(respid));
  if (FATIGUE_CONDITIONS.SHORT_TERM_UNCERTAINTY == FatigueConditions::SHORT_TERM_ASSESSMENT) {
    rt::write(ST_DAMAGE_FILE_UNIT, "(5(2X,E16.8))", d, mean_rate, std_rate);
  } else {
    rt::write(ST_DAMAGE_FILE_UNIT, "(5(2X,E16.8))", d);
  }
}

// Last call: the life listing, the files finished and closed.
void finish_outputs(const std::string& name, int nw, int iprint) {
  WRITE_FATIGUE_LIFE_LISTING(name, iprint);
  CLOSE_STRESS_SERIES_FILES(nw, iprint);
  ST_FPROS_CLOSE(ST_DISTRIBUTION_UNIT, iprint);
  ST_FPROS_CLOSE(ST_DAMAGE_FILE_UNIT, iprint);
  component_room().clear();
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
  const Location at{IHS, IPOS, ICASE};
  const bool first = ICASE == 1 && IPOS == 1 && IHS == 1;
  const bool last = ICASE == c.LOAD_CASE_COUNT && IPOS == p.POSITION_COUNT && IHS == p.HOTSPOT_COUNT;
  const bool helix = p.STRESS_CALCULATION_METHOD == FatigueParameters::HELIX_MODEL;

  // First call: the output files and the cleared results.
  if (first) {
    open_outputs(NAME, NW, TIME, IPRINT);
    if (SHORT_TERM_FILE_STATE.OUTPUT_ERROR != 0) {
      close_outputs(IPRINT);
      return;
    }
  }

  // The debug stress plot of this location, the room of the stress
  // components and the helix response series of the case and position.
  bool plot = false;
  SELECT_DEBUG_PLOT(NAME, ICASE, IPOS, IHS, plot, IPRINT);
  const bool components = helix && (p.FATIGUE_STRESS_EXPORT == FatigueParameters::EXTENDED_STRESS_EXPORT || plot ||
                                    p.STRESS_COMPONENT_STATISTICS == FatigueParameters::COMPONENT_STATISTICS);
  const StressComponents comp = component_series(components, NW);
  if (helix && p.LOCAL_HELIX_RESPONSE_EXPORT == FatigueParameters::LOCAL_HELIX_RESPONSE_STORED && IHS == 1)
    WRITE_HELIX_RESPONSE_SERIES(NW, ICASE, IPOS, K2L, K3L, FC, IPRINT);

  // The stress statistics; the damage, or none below the zero stress
  // criterion.
  const Stats stress = stress_statistics(SS, NW, at, IPRINT);
  float mean_rate = 0.0f, std_rate = 0.0f;
  if (p.ZERO_STRESS_CRITERION > stress.std_dev) {
    zero_damage(at, IPRINT);
    NCYC = 0;
  } else {
    const float total = static_cast<float>(NW) * DT;
    crossing_periods(SS, NW, total, stress.mean, at, IPRINT);
    if (components) STRESS_COMPONENT_SERIES(NW, SS, comp, IPRINT);
    const float period = NCYC > 0 ? total / static_cast<float>(NCYC) : 1.0e32f;
    const Stats cycles = cycle_statistics(R, NCYC, period, IPRINT);
    if (p.MEAN_STRESS_CORRECTION == FatigueParameters::MEAN_STRESS_CORRECTED) cycle_mean_statistics(M, NCYC, IPRINT);
    if (fc.SHORT_TERM_UNCERTAINTY == FatigueConditions::SHORT_TERM_ASSESSMENT) damage_rate_uncertainty(R, NCYC, SF, period, DUR, std_rate, mean_rate);
    const float damage = p.FATIGUE_DAMAGE_ACCUMULATION_TIME * D;
    if (!std::isfinite(D) || !std::isfinite(damage) || !std::isfinite(mean_rate) || !std::isfinite(std_rate)) {
      return unrepresentable_damage(RESPID, ICASE, plot, IPRINT);
    }
    damage_and_life(damage, at, IPRINT);
    if (p.CYCLE_DISTRIBUTION == FatigueParameters::CYCLE_DISTRIBUTION_STORED && NCYC >= 1) WRITE_CYCLE_DISTRIBUTION(R, NCYC, cycles.max, DUR, IPRINT);
    WRITE_LOCATION_SERIES(NW, ICASE, IPOS, IHS, RESPID, SS, Y, Z, T, comp, IPRINT);
    if (helix && plot) {
      ST_FPROS_PLOT(NW, TIME, ST_DEBUG_PLOT_UNIT, 1, IHS, p.POSITION_ANGLES[sz(IPOS) - 1], 1, Y, Z, comp.AXIAL,
                    comp.AXI_BENDING, comp.BENDING, comp.FRICTION);
    }
  }

  // The short-term damage file, the zero distribution of a location
  // without cycles and the console summary.
  if (rt::is_open(ST_DAMAGE_FILE_UNIT)) damage_file_lines(first, DUR, RESPID, D, mean_rate, std_rate);
  if (p.CYCLE_DISTRIBUTION == FatigueParameters::CYCLE_DISTRIBUTION_STORED && NCYC <= 0 && rt::is_open(ST_DISTRIBUTION_UNIT)) WRITE_ZERO_DISTRIBUTION(IPRINT);
  if (RUN_CONTROL.PROGRESS_LEVEL >= RunControl::INTERACTIVE_SINGLE_FATIGUE) WRITE_FATIGUE_SUMMARY_LINE(ICASE, IPOS, IHS);

  if (last) finish_outputs(NAME, NW, IPRINT);
  // The debug plot file of this call.
  if (plot) rt::close(ST_DEBUG_PLOT_UNIT);
  // An output record that could not be written ends the analysis (the
  // caller tests OUTPUT_ERROR): the files are closed as they stand.
  if (SHORT_TERM_FILE_STATE.OUTPUT_ERROR != 0) close_outputs(IPRINT);
}
