// long_term_reports.cpp - the last two report steps of LT_FPROS: the
// accumulated stress-cycle distribution of the ten most critical load cases
// (results file, result interface, "fatigue_histograms.plo") and the
// statistical uncertainty of the damage at the critical location of every
// load case.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fatigue/damage_uncertainty.h"
#include "fatigue/fatigue_conditions.h"
#include "fatigue/fatigue_damage.h"
#include "fatigue/fatigue_settings.h"
#include "fatigue/long_term_results.h"
#include "fatigue/result_locations.h"
#include "fatigue/sn_library.h"
#include "fatigue/stress_damage_inputs.h"
#include "fatigue/stress_series.h"
#include "frame/listing_lines.h"
#include "frame/plot_file.h"
#include "frame/record_files.h"
#include "frame/run_control.h"
#include "frame/shared_helpers.h"
#include "runtime/runtime.h"

namespace long_term {
namespace {

constexpr std::string_view DASHES = "-------------------------------------------------------";
constexpr std::string_view EQUALS = "=============================";

// Writes the LT_FPROS error header and returns false, so a caller can end with `return
// failed(iprint)`; read_distribution relies on this in `st == 0 || failed(...)`.
bool failed(int iprint) {
  error_header_text(iprint, "** Error in LT_FPROS **");
  return false;
}

// Every free-text line of these reports is indented five columns.
void text(int unit, std::string_view t) { rt::write(unit, "(5X,A)", t); }

void banner(int unit, std::string_view title) {
  empty_line(unit);
  empty_line(unit);
  text(unit, DASHES);
  text(unit, title);
  text(unit, DASHES);
  empty_line(unit);
}

// Rank and case number are written with an edit width from rt::int_edit(3, value), while hot-spot
// and location numbers always use I3.
void ranking_box(int unit, int rank, int j, int h, int p) {
  empty_line(unit);
  empty_line(unit);
  text(unit, EQUALS);
  rt::write(unit, "(5X,A," + rt::int_edit(3, rank) + ")", "Criticality ranking....: ", rank);
  rt::write(unit, "(5X,A," + rt::int_edit(3, j) + ")", "Case number............: ", j);
  rt::write(unit, "(5X,A,I3)", "Hot-spot number........: ", h);
  rt::write(unit, "(5X,A,I3)", "Location number........: ", p);
  text(unit, EQUALS);
  empty_line(unit);
}

void class_heading(int unit) {
  empty_line(unit);
  empty_line(unit);
  empty_line(unit);
  rt::write(unit, "(5X,A12,2X,A12,2X,A12,2X,A12)", "Lower class ", "Upper class ", "Number of ", "Damage      ");
  rt::write(unit, "(5X,A12,2X,A12,2X,A12,2X,A12)", "limit (nom) ", "limit (nom) ", "cycles    ", "(scf incl.)");
  empty_line(unit);
  empty_line(unit);
}

// The SN curve of the analysed element.
struct Curve {
  // With an index outside 1..MAX_SN_CURVES these stay zero and p stays empty, so damage() gives 0
  // for every stress: the distribution report then lists zero damages instead of failing.
  int icut = 0, ksn = 0;
  std::span<const float> p;
  Curve() {
    const int idx = FATIGUE_LOAD_CASES.SN_CURVE_INDEX;
    if (idx >= 1 && idx <= MAX_SN_CURVES) {
      icut = SN_LIBRARY.CUT_OFF(idx);
      ksn = SN_LIBRARY.KSN(idx);
      p = SN_CURVE_PARAMETERS(idx);
    }
  }
  float damage(float s) const { return p.empty() ? 0.0f : SN_CYCLE_DAMAGE(icut, ksn, p, s); }
};

// The identifier is blank-padded to FATIGUE_ID_LENGTH and filled for the element's layer and slot;
// note that position p is passed before hot spot h.
std::string identifier(int j, int p, int h) {
  std::string id(FATIGUE_ID_LENGTH, ' ');
  CASE_HOTSPOT_FILE_NAME(FATIGUE_LOAD_CASES.ELEMENT_LAYER, FATIGUE_LOAD_CASES.ELEMENT_SLOT, j, p, h, id);
  return id;
}

// The accumulated distribution file on unit 110, opened once.
bool open_distributions(Results& r) {
  // A positive ncl marks an earlier successful open. Both reports call this, so the second call
  // reuses unit 110 while it is still open and reopens it otherwise.
  if (r.ncl > 0 && rt::is_open(LT_DISTRIBUTION_UNIT)) return true;
  int lrec = 0, st = 0;
  OPEN_EXDAF2(r.distribution_name, LT_DISTRIBUTION_UNIT, lrec, r.iprint, st);
  if (st != 0) return failed(r.iprint);
  // There is one class fewer than lrec, e.g. lrec 21 gives 20 classes, matching the ncl + 1 limits
  // read into xc.
  r.ncl = lrec - 1;
  if (r.ncl < 1) {
    error_header_text(r.iprint, "** Error in routine READ_DIST **");
    rt::write(r.iprint, "(5X,A,A)", "No stress classes in file: ", rt::trim(r.distribution_name));
    return failed(r.iprint);
  }
  return true;
}

bool read_distribution(const Results& r, const std::string& id, std::vector<float>& xc, std::vector<float>& dist) {
  int st = 0;
  // Fills xc with ncl + 1 class limits and dist with ncl class values for response id.
  READ_DIST(r.respid, r.nr, id, r.ncl, LT_DISTRIBUTION_UNIT, xc, dist, st, r.iprint);
  return st == 0 || failed(r.iprint);
}

// The damages of the classes of response ID (DAM(k + 1) that of class k,
// between the limits XC(k) and XC(k + 1)) and their TOTAL must be numbers:
// a class far wider than the ranges counted (an upper class limit beyond
// any stress of the SN curve) has a damage at its mid-range beyond single
// precision.  Such a class is refused with the inputs it came from.  True
// when every damage is held.
bool class_damages_held(const std::string& id, std::span<const float> xc, std::span<const float> dam, float total,
                        int iprint) {
  // xc holds ncl + 1 limits and dam[0] is unused. The loop stops at the first class whose damage
  // is not finite, so k names that class and its limits xc[k - 1]..xc[k]. When every class is
  // finite but their sum overflowed, the class line is left out.
  const std::size_t ncl = xc.size() - 1;
  std::size_t k = 1;
  while (k <= ncl && std::isfinite(dam[k])) ++k;
  if (k > ncl && std::isfinite(total)) return true;
  error_header_text(iprint, "** Error in LT_FPROS **");
  rt::write(iprint, "(5X,A)", "Damage of a stress class too large to be represented");
  rt::write(iprint, "(5X,A,A)", "Response......: ", rt::trim(id));
  if (k <= ncl) {
    rt::write(iprint, "(5X,A,I5,A,E12.6,A,E12.6)", "Class.........: ", static_cast<long long>(k), " from ", xc[k - 1],
              " to ", xc[k]);
  }
  rt::write(iprint, "(5X,A)", "The class limits come from the cycle distribution of the fatigue input");
  file_name_line(iprint, FATIGUE_LOAD_CASES.INPUT_FILE);
  line_number_line(iprint, FATIGUE_LOAD_CASES.CYCLE_DISTRIBUTION_LINE);
  DAMAGE_RULE_INPUT_LINES(iprint);
  return false;
}

}  // namespace

bool cycle_distribution_report(Results& r) {
  const int iprint = r.iprint;
  int st = 0;
  // The plot name is padded to 200 characters before the folder path is added.
  std::string plot = rt::fit("fatigue_histograms.plo", 200);
  ADD_FOLDER_PATH(plot);
  OPEN_PLOT_FILE(LT_HISTOGRAM_UNIT, plot, st);
  if (st != 0) {
    error_header_text(iprint, "** Error in LT_FPROS **");
    rt::write(iprint, "(5X,A)", "File open Error");
    rt::write(iprint, "(5X,A,I5)", "File Unit.....: ", LT_HISTOGRAM_UNIT);
    rt::write(iprint, "(5X,A,A)", "File name.....: ", plot);
    reason_line(iprint, rt::open_failure_reason());
    return false;
  }
  const float sf = r.sf;
  // Only the first ten entries of the case order r.ix are reported, or all cases when there are
  // fewer than ten.
  const int ns = std::min(r.nc, 10);
  // The plot file is already open here; on a failure LT_FPROS still closes both the histogram and
  // distribution units at its end.
  if (!open_distributions(r)) return false;
  const int ncl = r.ncl;
  std::vector<float> xc(static_cast<std::size_t>(ncl) + 1), dist(static_cast<std::size_t>(ncl));
  // HISTO takes NCL + 1 limits and the class values one place on.
  std::vector<float> counts(static_cast<std::size_t>(ncl) + 1, 0.0f), dam(static_cast<std::size_t>(ncl) + 1, 0.0f);
  const Curve curve;

  // The results file always receives the report; the result interface receives it only when
  // LT_FPROS found its unit open (otherwise iri is -1).
  std::vector<int> units{r.ires};
  if (r.iri > 0) units.push_back(r.iri);
  for (int u : units) banner(u, "----- Fatigue stress cycle distributions --------------");

  for (int i = 1; i <= ns; ++i) {
    // Rank i takes the i-th case of r.ix, at that case's critical hot spot and position.
    const int j = r.ix(i), h = r.hc(j), p = r.pc(j);
    const std::string id = identifier(j, p, h);
    if (!read_distribution(r, id, xc, dist)) return false;
    // The class values are multiplied by the accumulation time r.t, the same factor the summed
    // damages carry.
    for (float& c : dist) c = c * r.t;
    float total = 0.0f;
    for (int k = 1; k <= ncl; ++k) {
      const std::size_t kk = static_cast<std::size_t>(k - 1);
      // The class stress is the mid-range times sf (SCF times TCF): limits 10 and 20 with sf 1.5
      // give 0.75 * 30 = 22.5.
      const float s = (sf * 0.5f) * (xc[kk + 1] + xc[kk]);
      const float d = curve.damage(s) * dist[kk];
      total += d;
      // counts and dam are shifted one place for HISTO, with index 0 left at zero; the listing
      // below therefore pairs dist[kk] with dam[kk + 1].
      counts[kk + 1] = dist[kk];
      dam[kk + 1] = d;
    }
    // The check comes before any line of this case is written, so a refused class leaves no
    // partial table.
    if (!class_damages_held(id, xc, dam, total, iprint)) return false;
    for (int u : units) {
      ranking_box(u, i, j, h, p);
      class_heading(u);
    }
    for (int k = 1; k <= ncl; ++k) {
      const std::size_t kk = static_cast<std::size_t>(k - 1);
      for (int u : units)
        rt::write(u, "(10X,E12.6,2X,E12.6,2X,E12.6,2X,E12.6)", xc[kk], xc[kk + 1], dist[kk], dam[kk + 1]);
    }
    for (int u : units) {
      empty_line(u);
      rt::write(u, "(5X,A,E12.6)", "Total fatigue damage (from cycle distribution).. : ", total);
      // The reciprocal of the summed class damages is listed next to the life from all individual
      // cycles, r.l, at the same response index.
      rt::write(u, "(5X,A,E12.6)", "Fatigue life  (from cycle distribution)......... : ", SAFE_RECIPROCAL(total));
      rt::write(u, "(5X,A,E12.6)", "Fatigue life  (all individual cycles ).......... : ", r.l(r.index(h, p, j)));
      empty_line(u);
    }
    // Two histograms are written per case, counts and then damages, each on the same ncl + 1
    // limits.
    HISTO(ncl + 1, xc, counts, "stress range", "number of cycles", id, LT_HISTOGRAM_UNIT, iprint, st);
    if (st != 0) return failed(iprint);
    HISTO(ncl + 1, xc, dam, "stress range", "fatigue damage", id, LT_HISTOGRAM_UNIT, iprint, st);
    if (st != 0) return failed(iprint);
  }
  return true;
}

bool uncertainty_report(Results& r) {
  FatigueConditions& fc = FATIGUE_CONDITIONS;
  const int ires = r.ires;
  const int out = rt::STDOUT_UNIT;
  // A coefficient of variation of a zero damage is printed as 0.
  auto cov = [](float x, float d) { return d > 0.0f ? x / d : 0.0f; };

  // LT_FPROS has already refused this assessment without stored cycle distributions, so the
  // distribution file can be opened here.
  if (fc.LONG_TERM_UNCERTAINTY == FatigueConditions::LONG_TERM_ASSESSMENT) {
    if (RUN_CONTROL.PROGRESS_LEVEL == RunControl::INTERACTIVE) {
      // The progress line goes to the screen only in an interactive run.
      empty_line(r.iscr);
      text(r.iscr, "Assessment of statistical uncertainty");
    }
    // Rows are echoed to standard output, with a blank identifier, only when the short-term
    // assessment is also asked for.
    empty_line(out);
    banner(ires, "----- Statistical uncertainty assessment --------------");
    empty_line(ires);
    if (fc.SHORT_TERM_UNCERTAINTY == FatigueConditions::SHORT_TERM_ASSESSMENT) {
      text(ires, "Fatigue    CoV from     Mean damage    CoV from   Response");
      text(ires, "damage     short-term   from LT dist.  LT dist    ident.");
      text(ires, "           St.dev.      Boots str.     Boots str.  ");
    } else {
      text(ires, "Fatigue    Mean damage    CoV from   Response");
      text(ires, "damage     from LT dist.  LT dist    ident.");
      text(ires, "           Boots str.     Boots str.  ");
    }
    empty_line(ires);
    if (!open_distributions(r)) return false;
    const int ncl = r.ncl;
    std::vector<float> xc(static_cast<std::size_t>(ncl) + 1), dist(static_cast<std::size_t>(ncl));
    const Curve curve;
    // Unlike the distribution report, this covers every load case, each at its critical hot spot
    // and position.
    for (int j = 1; j <= r.nc; ++j) {
      const int h = r.hc(j), p = r.pc(j);
      const float d = r.dmg(h, p, j);
      const std::string id = identifier(j, p, h);
      if (!read_distribution(r, id, xc, dist)) return false;
      float std_dev = 0.0f, mean = 0.0f;
      // The routine takes the SN curve, this response's distribution and limits, r.t, sf, the
      // condition count, the duration, and the sample count and seed. It returns the deviation and
      // mean printed in the bootstrap columns.
      DAMAGE_UNCERTAINTY_SETUP(curve.icut, curve.ksn, curve.p, ncl, dist, xc, r.t, r.sf, r.nw, r.tdur,
                               fc.LONG_TERM_SAMPLES, fc.LONG_TERM_SEED, std_dev, mean);
      if (fc.SHORT_TERM_UNCERTAINTY == FatigueConditions::SHORT_TERM_ASSESSMENT) {
        // The short-term CoV is the root-sum-square deviation r.s over the accumulated damage d.
        const float st_cov = cov(r.s(r.index(h, p, j)), d);
        rt::write(ires, "(3X,4(2X,E10.4),2X,A)", d, st_cov, mean, cov(std_dev, d), rt::trim(id));
        rt::write(out, "(3X,4(2X,E10.4),2X,A)", d, st_cov, mean, cov(std_dev, d), " ");
      } else {
        rt::write(ires, "(3X,3(2X,E10.4),2X,A)", d, mean, cov(std_dev, d), rt::trim(id));
      }
    }
  } else if (fc.SHORT_TERM_UNCERTAINTY == FatigueConditions::SHORT_TERM_ASSESSMENT) {
    empty_line(ires);
    text(ires, "Fatigue    CoV from       Response");
    text(ires, "damage     short-term     ident.");
    text(ires, "           St.dev.      .  ");
    empty_line(ires);
    for (int j = 1; j <= r.nc; ++j) {
      const int h = r.hc(j), p = r.pc(j);
      const float d = r.dmg(h, p, j);
      rt::write(ires, "(3X,2(2X,E10.4),2X,A)", d, cov(r.s(r.index(h, p, j)), d), rt::trim(identifier(j, p, h)));
    }
  }
  return true;
}

}  // namespace long_term
