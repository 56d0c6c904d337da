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
  return false;
}

std::string folder_name(std::string_view name) {
  std::string n = NAME_FIELD(name);
  ADD_FOLDER_PATH(n);
  return n;
}

bool lt_fpros(long_term::Results& r, int icon, int iunc) {
  const FatigueParameters& fp = FATIGUE_PARAMETERS;
  const FatigueConditions& fc = FATIGUE_CONDITIONS;
  const int iprint = r.iprint;
  const int nr = r.nr, nh = r.nh, np = r.np, nc = r.nc, nw = r.nw;
  const float t = r.t;

  // 2. The damage over T of each response.
  std::vector<float> rec(static_cast<std::size_t>(nr));
  r.d.resize(static_cast<std::size_t>(nr), 0.0f);
  for (int w = 1; w <= nw; ++w) {
    if (!read_scratch(icon, CONTRIBUTIONS_FILE_NAME, w, rec, nr, iprint)) return false;
    for (int k = 1; k <= nr; ++k) r.d(k) += rec[static_cast<std::size_t>(k - 1)];
  }
  // 3. Its life.
  r.l = r.d;
  RECIPROCAL_ARRAY(r.l.span(), nr);
  // 4. The short-term standard deviation of the damage.
  r.s.resize(static_cast<std::size_t>(nr), 0.0f);
  if (fc.SHORT_TERM_UNCERTAINTY == 1) {
    for (int w = 1; w <= nw; ++w) {
      if (!read_scratch(iunc, UNCERTAINTY_FILE_NAME, w, rec, nr, iprint)) return false;
      for (int k = 1; k <= nr; ++k) {
        const float v = rec[static_cast<std::size_t>(k - 1)];
        r.s(k) += v * v;
      }
    }
    for (int k = 1; k <= nr; ++k) r.s(k) = std::sqrt(r.s(k));
  }
  // A damage or deviation beyond the single-precision range (damage rates
  // of grossly wrong inputs, weighted by the accumulation time) is no
  // result: the processing ends before anything is reported.
  for (int k = 1; k <= nr; ++k) {
    if (std::isfinite(r.d(k)) && std::isfinite(r.s(k))) continue;
    error_header_text(iprint, LT_HEADER);
    rt::write(iprint, "(5X,A)", "Accumulated fatigue damage too large to be represented");
    rt::write(iprint, "(5X,A,A)", "Response......: ", rt::trim(r.respid[static_cast<std::size_t>(k - 1)]));
    return false;
  }
  // 5. The accumulated cycle distributions.
  if (fp.CYCLE_DISTRIBUTION == 1) {
    std::vector<std::string> names(static_cast<std::size_t>(nw));
    std::vector<float> prob(static_cast<std::size_t>(nw));
    for (int w = 1; w <= nw; ++w) {
      names[static_cast<std::size_t>(w - 1)] = folder_name(std::string(rt::trim(fc.GENERIC_NAME(w))) + "_cycles");
      prob[static_cast<std::size_t>(w - 1)] = fc.PROBABILITY(w);
    }
    r.distribution_name = folder_name("accumulated_distributions.dis");
    int st = 0;
    if (fp.CLASS_MODE == FatigueParameters::FIXED_CLASS_LIMITS) {
      SDACC1B(nw, prob, names, r.distribution_name, st, iprint);
    } else {
      SDACC2B(nw, prob, names, r.distribution_name, fp.NUMBER_OF_CLASSES, st, iprint);
    }
    if (st != 0) {
      error_header_text(iprint, LT_HEADER);
      return false;
    }
  }
  // 6. The largest damage over the positions of each hot spot and case.
  rt::Array2<float> dh(static_cast<std::size_t>(nh), static_cast<std::size_t>(nc));
  for (int j = 1; j <= nc; ++j) {
    for (int h = 1; h <= nh; ++h) {
      float m = 0.0f;
      for (int p = 1; p <= np; ++p) m = std::max(m, r.dmg(h, p, j));
      dh(h, j) = m;
    }
  }
  // 7. The critical location of each case: the first largest damage.
  r.hc.resize(static_cast<std::size_t>(nc));
  r.pc.resize(static_cast<std::size_t>(nc));
  for (int j = 1; j <= nc; ++j) {
    int hc = 1, pc = 1;
    float v = r.dmg(1, 1, j);
    for (int h = 1; h <= nh; ++h) {
      for (int p = 1; p <= np; ++p) {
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
  // 8. The contribution of each condition at the critical locations.
  rt::Array2<float> cr(static_cast<std::size_t>(nw), static_cast<std::size_t>(nc));
  for (int w = 1; w <= nw; ++w) {
    if (!read_scratch(icon, CONTRIBUTIONS_FILE_NAME, w, rec, nr, iprint)) return false;
    for (int j = 1; j <= nc; ++j) {
      const int k = r.index(r.hc(j), r.pc(j), j);
      const float d = r.d(k);
      cr(w, j) = d > 0.0f ? (rec[static_cast<std::size_t>(k - 1)] * 100.0f) / d : 0.0f;
    }
  }
  // 9. The life of each case and the cases by life.
  rt::Array1<float> lc(static_cast<std::size_t>(nc));
  for (int j = 1; j <= nc; ++j) lc(j) = r.dmg(r.hc(j), r.pc(j), j);
  RECIPROCAL_ARRAY(lc.span(), nc);
  r.ix.resize(static_cast<std::size_t>(nc));
  INDEX_SORT(nc, lc.span(), r.ix.span());

  // 10. The listing.
  heading(iprint, "Accumulated Fatigue Damage :", "---------------------------");
  PRINT_HOTSPOT_CASE_TABLE(dh.span(), 1, nc, nh, iprint);
  heading(iprint, "Accumulated Fatigue Life :", "-------------------------");
  PRINT_HOTSPOT_CASE_TABLE(dh.span(), 2, nc, nh, iprint);
  heading(iprint, "Relative Contributions to Fatigue Damage (%)", "--------------------------------------------");
  int nblock = 10;
  PRINT_CASE_TABLE(cr.span(), nw, nc, nw, nblock, iprint);
  empty_line(iprint);
  text(iprint, "Relative contributions computed at critical hotspot");

  // 11. The results file.
  const int ires = r.ires;
  if (!open_text(ires, folder_name("fatigue_analysis_results.lis"), iprint)) return false;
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
  nblock = 10;
  PRINT_CASE_TABLE_SELECTED(cr.span(), nw, nc, nw, r.ix.span(), nblock, ires);

  // 12. The result interface.
  const int idx = FATIGUE_LOAD_CASES.SN_CURVE_INDEX;
  const bool curve = idx >= 1 && idx <= MAX_SN_CURVES;
  if (r.iri > 0) {
    const int u = r.iri;
    results_banner(u);
    if (curve) PRINT_SN_CURVE(SN_CURVE_PARAMETERS(idx), SN_LIBRARY.CUT_OFF(idx), SN_LIBRARY.KSN(idx),
                              SN_LIBRARY.CURVE_ID(idx), u);
    life_heading(u, "Estimated Fatigue Life :", "-----------------------");
    for (int j = 1; j <= nc; ++j) life_row(u, j, lc(j), r.hc(j), r.pc(j));
    heading(u, "Relative Contributions to Fatigue Damage (%)", "--------------------------------------------");
    nblock = 10;
    PRINT_CASE_TABLE(cr.span(), nw, nc, nw, nblock, u);
  }

  // 13. The accumulated damage file: the damage rate per second.
  if (!open_text(LT_DAMAGE_FILE_UNIT, folder_name("accumulated_fatigue_damage.sfd"), iprint)) return false;
  rt::write_list(LT_DAMAGE_FILE_UNIT, r.tdur);
  for (int k = 1; k <= nr; ++k) {
    rt::write(LT_DAMAGE_FILE_UNIT, "(A)", rt::trim(r.respid[static_cast<std::size_t>(k - 1)]));
    rt::write_list(LT_DAMAGE_FILE_UNIT, GET_REAL_1D(r.d.span(), k) / t);
  }
  rt::close(LT_DAMAGE_FILE_UNIT);

  // 14, 15. The reports.
  if (fp.CYCLE_DISTRIBUTION == 1 && !long_term::cycle_distribution_report(r)) return false;
  if ((fc.LONG_TERM_UNCERTAINTY == 1 || fc.SHORT_TERM_UNCERTAINTY == 1) && !long_term::uncertainty_report(r))
    return false;
  return true;
}

}  // namespace

bool LONG_TERM_UNCERTAINTY_POSSIBLE(int IPRINT, std::string_view HEADER) {
  if (FATIGUE_CONDITIONS.LONG_TERM_UNCERTAINTY != 1 || FATIGUE_PARAMETERS.CYCLE_DISTRIBUTION == 1) return true;
  rt::write(IPRINT, "(/5X,A)", HEADER);
  rt::write(IPRINT, "(5X,A)", "Long-term uncertainty assessment needs the accumulated cycle distributions");
  rt::write(IPRINT, "(5X,A)", "CYCLE DISTRIBUTION must be given in the fatigue input");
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
