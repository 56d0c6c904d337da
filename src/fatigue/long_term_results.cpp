// long_term_results.cpp - LT_FPROS: the weighted damages of the short-term
// conditions summed per response, the critical location and the condition
// contributions of each load case, the listing, the results file, the
// result-interface summary and the accumulated damage file.
#include "fatigue/long_term_results.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "fatigue/damage_contribution_files.h"
#include "fatigue/distribution_accumulation.h"
#include "fatigue/fatigue_conditions.h"
#include "fatigue/fatigue_settings.h"
#include "fatigue/long_term_tables.h"
#include "fatigue/sn_curve_listing.h"
#include "fatigue/sn_library.h"
#include "fatigue/stress_damage_inputs.h"
#include "fatigue/stress_series.h"
#include "frame/listing_lines.h"
#include "frame/program_header.h"
#include "frame/record_files.h"
#include "frame/run_control.h"
#include "frame/shared_helpers.h"
#include "numerics/array_helpers.h"
#include "runtime/runtime.h"

namespace {

constexpr std::string_view LT_HEADER = "** Error in LT_FPROS **";
constexpr std::string_view DASHES = "-------------------------------------------------------";

void file_error(int iprint, std::string_view what, int unit, std::string_view name) {
  error_header_text(iprint, LT_HEADER);
  rt::write(iprint, "(5X,A)", what);
  rt::write(iprint, "(5X,A,I5)", "File Unit.....: ", unit);
  rt::write(iprint, "(5X,A,A)", "File name.....: ", NAME_FIELD(name));
}

// Record w + 1 of a scratch file into X; a failed read names the file.
bool read_scratch(int unit, std::string_view name, int w, std::span<float> x, int nr, int iprint) {
  int st = 0;
  RRAREC(w + 1, unit, x, nr, -1, st);
  if (st == 0) return true;
  file_error(iprint, "File read Error", unit, name);
  return false;
}

void text(int unit, std::string_view t) { rt::write(unit, "(5X,A)", t); }

void heading(int unit, std::string_view title, std::string_view underline) {
  empty_line(unit);
  empty_line(unit);
  text(unit, title);
  text(unit, underline);
  empty_line(unit);
}

void results_banner(int unit) {
  empty_line(unit);
  empty_line(unit);
  text(unit, DASHES);
  text(unit, "----- Fatigue Analysis Results ------------------------");
  text(unit, DASHES);
  empty_line(unit);
}

void life_heading(int unit, std::string_view title, std::string_view underline) {
  heading(unit, title, underline);
  text(unit, "Case       Fatigue      Critical      Critical");
  text(unit, "number     life         hot-spot      position");
  empty_line(unit);
}

void life_row(int unit, int j, float life, int h, int p) {
  rt::write(unit, "(4X,I5,5X,E10.4,5X,I4,10X,I4)", j, life, h, p);
}

bool open_text(int unit, const std::string& name, int iprint) {
  rt::OpenOptions o;
  o.status = rt::OpenStatus::Replace;
  if (rt::open(unit, rt::trim(name), o) == 0) return true;
  file_error(iprint, "File open Error", unit, name);
  reason_line(iprint, rt::open_failure_reason());
  return false;
}

std::string folder_name(std::string_view name) {
  std::string n = NAME_FIELD(name);
  ADD_FOLDER_PATH(n);
  return n;
}

std::size_t sz(int n) { return static_cast<std::size_t>(n); }

// The damage over T of each response, the sum of its weighted damages in
// the contributions scratch file ICON (a record per condition, read into
// REC), and its life.  False after the error lines.
bool sum_damages(long_term::Results& r, int icon, std::vector<float>& rec) {
  const int nr = r.nr;
  r.d.resize(sz(nr), 0.0f);
  for (int w = 1; w <= r.nw; ++w) {
    if (!read_scratch(icon, CONTRIBUTIONS_FILE_NAME, w, rec, nr, r.iprint)) return false;
    for (int k = 1; k <= nr; ++k) r.d(k) += rec[sz(k - 1)];
  }
  r.l = r.d;
  RECIPROCAL_ARRAY(r.l.span(), nr);
  return true;
}

// The short-term standard deviation of the damage of each response (with
// the short-term uncertainty assessment; 0 otherwise): the root of the sum
// of the squares in the uncertainty scratch file IUNC.  False after the
// error lines.
bool short_term_deviations(long_term::Results& r, int iunc, std::vector<float>& rec) {
  const int nr = r.nr;
  r.s.resize(sz(nr), 0.0f);
  if (FATIGUE_CONDITIONS.SHORT_TERM_UNCERTAINTY != FatigueConditions::SHORT_TERM_ASSESSMENT) return true;
  for (int w = 1; w <= r.nw; ++w) {
    if (!read_scratch(iunc, UNCERTAINTY_FILE_NAME, w, rec, nr, r.iprint)) return false;
    for (int k = 1; k <= nr; ++k) {
      const float v = rec[sz(k - 1)];
      r.s(k) += v * v;
    }
  }
  for (int k = 1; k <= nr; ++k) r.s(k) = std::sqrt(r.s(k));
  return true;
}

// A damage or deviation beyond the single-precision range (damage rates of
// grossly wrong inputs, weighted by the accumulation time) is no result:
// the processing ends before anything is reported.  False after the error
// lines.
bool representable_damages(const long_term::Results& r) {
  for (int k = 1; k <= r.nr; ++k) {
    if (std::isfinite(r.d(k)) && std::isfinite(r.s(k))) continue;
    error_header_text(r.iprint, LT_HEADER);
    rt::write(r.iprint, "(5X,A)", "Accumulated fatigue damage too large to be represented");
    rt::write(r.iprint, "(5X,A,A)", "Response......: ", rt::trim(r.respid[sz(k - 1)]));
    // The damage rates of the conditions' damage files, weighted by their
    // probabilities; the responses of a load case follow one another.
    rt::write(r.iprint, "(5X,A)", "The damage rates of the conditions are weighted by their probabilities");
    file_name_line(r.iprint, FATIGUE_CONDITIONS.INPUT_FILE);
    DAMAGE_INPUT_LINES(r.iprint, (k - 1) / (r.nh * r.np) + 1);
    return false;
  }
  return true;
}

// The cycle distributions of the conditions accumulated with their
// probabilities into "accumulated_distributions.dis", on fixed class limits
// or on the limits of the largest cycle.  False after the error lines.
bool accumulate_distributions(long_term::Results& r) {
  const FatigueParameters& fp = FATIGUE_PARAMETERS;
  const FatigueConditions& fc = FATIGUE_CONDITIONS;
  const int nw = r.nw;
  std::vector<std::string> names(sz(nw));
  std::vector<float> prob(sz(nw));
  for (int w = 1; w <= nw; ++w) {
    names[sz(w - 1)] = folder_name(std::string(rt::trim(fc.GENERIC_NAME(w))) + "_cycles");
    prob[sz(w - 1)] = fc.PROBABILITY(w);
  }
  r.distribution_name = folder_name("accumulated_distributions.dis");
  int st = 0;
  if (fp.CLASS_MODE == FatigueParameters::FIXED_CLASS_LIMITS) {
    SDACC1B(nw, prob, names, r.distribution_name, st, r.iprint);
  } else {
    SDACC2B(nw, prob, names, r.distribution_name, fp.NUMBER_OF_CLASSES, st, r.iprint);
  }
  if (st != 0) {
    error_header_text(r.iprint, LT_HEADER);
    return false;
  }
  return true;
}

// The largest damage over the positions of each hot spot and case.
rt::Array2<float> hotspot_damages(const long_term::Results& r) {
  rt::Array2<float> dh(sz(r.nh), sz(r.nc));
  for (int j = 1; j <= r.nc; ++j) {
    for (int h = 1; h <= r.nh; ++h) {
      float m = 0.0f;
      for (int p = 1; p <= r.np; ++p) m = std::max(m, r.dmg(h, p, j));
      dh(h, j) = m;
    }
  }
  return dh;
}

// The critical location of each case: the first largest damage.
void critical_locations(long_term::Results& r) {
  r.hc.resize(sz(r.nc));
  r.pc.resize(sz(r.nc));
  for (int j = 1; j <= r.nc; ++j) {
    int hc = 1, pc = 1;
    float v = r.dmg(1, 1, j);
    for (int h = 1; h <= r.nh; ++h) {
      for (int p = 1; p <= r.np; ++p) {
        if (r.dmg(h, p, j) > v) {
          v = r.dmg(h, p, j);
          hc = h;
          pc = p;
        }
      }
    }
    r.hc(j) = hc;
    r.pc(j) = pc;
  }
}

// The contribution (%) of each condition to the damage of each case at its
// critical location, into CR (condition, case).  False after the error
// lines.
bool condition_contributions(const long_term::Results& r, int icon, std::vector<float>& rec, rt::Array2<float>& cr) {
  for (int w = 1; w <= r.nw; ++w) {
    if (!read_scratch(icon, CONTRIBUTIONS_FILE_NAME, w, rec, r.nr, r.iprint)) return false;
    for (int j = 1; j <= r.nc; ++j) {
      const int k = r.index(r.hc(j), r.pc(j), j);
      const float d = r.d(k);
      cr(w, j) = d > 0.0f ? (rec[sz(k - 1)] * 100.0f) / d : 0.0f;
    }
  }
  return true;
}

// The life of each case at its critical location, and the cases by life.
rt::Array1<float> case_lives(long_term::Results& r) {
  const int nc = r.nc;
  rt::Array1<float> lc(sz(nc));
  for (int j = 1; j <= nc; ++j) lc(j) = r.dmg(r.hc(j), r.pc(j), j);
  RECIPROCAL_ARRAY(lc.span(), nc);
  r.ix.resize(sz(nc));
  INDEX_SORT(nc, lc.span(), r.ix.span());
  return lc;
}

// The damage, life and contribution tables of the run's listing.
void damage_listing(const long_term::Results& r, rt::Array2<float>& dh, rt::Array2<float>& cr) {
  const int iprint = r.iprint;
  heading(iprint, "Accumulated Fatigue Damage :", "---------------------------");
  PRINT_HOTSPOT_CASE_TABLE(dh.span(), HOTSPOT_CASE_VALUES, r.nc, r.nh, iprint);
  heading(iprint, "Accumulated Fatigue Life :", "-------------------------");
  PRINT_HOTSPOT_CASE_TABLE(dh.span(), HOTSPOT_CASE_RECIPROCALS, r.nc, r.nh, iprint);
  heading(iprint, "Relative Contributions to Fatigue Damage (%)", "--------------------------------------------");
  int nblock = 10;
  PRINT_CASE_TABLE(cr.span(), r.nw, r.nc, r.nw, nblock, iprint);
  empty_line(iprint);
  text(iprint, "Relative contributions computed at critical hotspot");
}

// The results file: the life of each case in case order and sorted, and
// the sorted contributions.  False after the error lines.
bool results_file(const long_term::Results& r, rt::Array1<float>& lc, rt::Array2<float>& cr) {
  const int ires = r.ires, nc = r.nc;
  if (!open_text(ires, folder_name("fatigue_analysis_results.lis"), r.iprint)) return false;
  WRITE_PROGRAM_HEADER(ires);
  results_banner(ires);
  life_heading(ires, "Estimated Fatigue Life :", "-----------------------");
  for (int j = 1; j <= nc; ++j) life_row(ires, j, lc(j), r.hc(j), r.pc(j));
  life_heading(ires, "Estimated Fatigue Life - Sorted:", "-------------------------------");
  for (int i = 1; i <= nc; ++i) {
    const int j = r.ix(i);
    life_row(ires, j, lc(j), r.hc(j), r.pc(j));
  }
  heading(ires, "Relative Contributions to Fatigue Damage (%) - Sorted",
          "------------------------------------------------------");
  int nblock = 10;
  PRINT_CASE_TABLE_SELECTED(cr.span(), r.nw, nc, r.nw, r.ix.span(), nblock, ires);
  return true;
}

// The summary on the manager's result interface: the element's SN curve,
// the life of each case and the contributions.
void result_interface_summary(const long_term::Results& r, rt::Array1<float>& lc, rt::Array2<float>& cr) {
  const int idx = FATIGUE_LOAD_CASES.SN_CURVE_INDEX;
  const bool curve = idx >= 1 && idx <= MAX_SN_CURVES;
  const int u = r.iri;
  results_banner(u);
  if (curve) PRINT_SN_CURVE(SN_CURVE_PARAMETERS(idx), SN_LIBRARY.CUT_OFF(idx), SN_LIBRARY.KSN(idx),
                            SN_LIBRARY.CURVE_ID(idx), u);
  life_heading(u, "Estimated Fatigue Life :", "-----------------------");
  for (int j = 1; j <= r.nc; ++j) life_row(u, j, lc(j), r.hc(j), r.pc(j));
  heading(u, "Relative Contributions to Fatigue Damage (%)", "--------------------------------------------");
  int nblock = 10;
  PRINT_CASE_TABLE(cr.span(), r.nw, r.nc, r.nw, nblock, u);
}

// The accumulated damage file: the damage rate per second of each
// response.  False after the error lines.
bool accumulated_damage_file(const long_term::Results& r) {
  if (!open_text(LT_DAMAGE_FILE_UNIT, folder_name("accumulated_fatigue_damage.sfd"), r.iprint)) return false;
  rt::write_list(LT_DAMAGE_FILE_UNIT, r.tdur);
  for (int k = 1; k <= r.nr; ++k) {
    rt::write(LT_DAMAGE_FILE_UNIT, "(A)", rt::trim(r.respid[sz(k - 1)]));
    rt::write_list(LT_DAMAGE_FILE_UNIT, GET_REAL_1D(r.d.span(), k) / r.t);
  }
  rt::close(LT_DAMAGE_FILE_UNIT);
  return true;
}

bool lt_fpros(long_term::Results& r, int icon, int iunc) {
  const FatigueParameters& fp = FATIGUE_PARAMETERS;
  const FatigueConditions& fc = FATIGUE_CONDITIONS;

  // The damages, their deviations and the accumulated distributions.
  std::vector<float> rec(sz(r.nr));
  if (!sum_damages(r, icon, rec) || !short_term_deviations(r, iunc, rec) || !representable_damages(r)) return false;
  if (fp.CYCLE_DISTRIBUTION == FatigueParameters::CYCLE_DISTRIBUTION_STORED && !accumulate_distributions(r)) return false;

  // The critical locations, the contributions there and the lives.
  rt::Array2<float> dh = hotspot_damages(r);
  critical_locations(r);
  rt::Array2<float> cr(sz(r.nw), sz(r.nc));
  if (!condition_contributions(r, icon, rec, cr)) return false;
  rt::Array1<float> lc = case_lives(r);

  // The listing, the files and the reports.
  damage_listing(r, dh, cr);
  if (!results_file(r, lc, cr)) return false;
  if (r.iri > 0) result_interface_summary(r, lc, cr);
  if (!accumulated_damage_file(r)) return false;
  if (fp.CYCLE_DISTRIBUTION == FatigueParameters::CYCLE_DISTRIBUTION_STORED && !long_term::cycle_distribution_report(r)) return false;
  if ((fc.LONG_TERM_UNCERTAINTY == FatigueConditions::LONG_TERM_ASSESSMENT ||
       fc.SHORT_TERM_UNCERTAINTY == FatigueConditions::SHORT_TERM_ASSESSMENT) && !long_term::uncertainty_report(r))
    return false;
  return true;
}

}  // namespace

bool LONG_TERM_UNCERTAINTY_POSSIBLE(int IPRINT, std::string_view HEADER) {
  if (FATIGUE_CONDITIONS.LONG_TERM_UNCERTAINTY != FatigueConditions::LONG_TERM_ASSESSMENT ||
      FATIGUE_PARAMETERS.CYCLE_DISTRIBUTION == FatigueParameters::CYCLE_DISTRIBUTION_STORED) return true;
  error_header_text(IPRINT, HEADER);
  rt::write(IPRINT, "(5X,A)", "Long-term uncertainty assessment needs the accumulated cycle distributions");
  rt::write(IPRINT, "(5X,A)", "CYCLE DISTRIBUTION must be given in the fatigue input");
  file_name_line(IPRINT, FATIGUE_LOAD_CASES.INPUT_FILE);
  rt::write(IPRINT, "(5X,A)", "The assessment is asked for in the short-term conditions");
  file_name_line(IPRINT, FATIGUE_CONDITIONS.INPUT_FILE);
  line_number_line(IPRINT, FATIGUE_CONDITIONS.LONG_TERM_UNCERTAINTY_LINE);
  return false;
}

void LT_FPROS(int ICON, int IUNC, int IPRINT, int ISCR, std::span<const std::string> RESPID, float TDUR, int& ISTAT) {
  long_term::Results r;
  r.nh = FATIGUE_PARAMETERS.HOTSPOT_COUNT;
  r.np = FATIGUE_PARAMETERS.POSITION_COUNT;
  r.nc = FATIGUE_LOAD_CASES.LOAD_CASE_COUNT;
  r.nr = r.nh * r.np * r.nc;
  r.nw = FATIGUE_CONDITIONS.CONDITION_COUNT;
  r.t = FATIGUE_PARAMETERS.FATIGUE_DAMAGE_ACCUMULATION_TIME;
  r.tdur = TDUR;
  r.respid = RESPID;
  r.iprint = IPRINT;
  r.iscr = ISCR;
  const int iri = RUN_CONTROL.RESULT_UNIT;
  r.iri = (iri > 0 && rt::is_open(iri)) ? iri : -1;
  r.sf = FATIGUE_PARAMETERS.SCF * FATIGUE_PARAMETERS.TCF;

  bool ok = true;
  if (r.nh < 1 || r.np < 1 || r.nc < 1 || RESPID.size() < static_cast<std::size_t>(r.nr)) {
    error_header_text(IPRINT, LT_HEADER);
    rt::write(IPRINT, "(5X,A)", "No fatigue responses to process");
    ok = false;
  } else if (!LONG_TERM_UNCERTAINTY_POSSIBLE(IPRINT, LT_HEADER)) {
    ok = false;
  } else {
    ok = lt_fpros(r, ICON, IUNC);
  }
  ISTAT = ok ? 0 : -1;
  rt::close(LT_DAMAGE_FILE_UNIT);
  rt::close(r.ires);
  rt::close(LT_HISTOGRAM_UNIT);
  rt::close(LT_DISTRIBUTION_UNIT);
}
