// extreme_load_combination.cpp - EXTREME_LOAD_COMBINATION and its class
// envelope kernel CLASS_ENVELOPE: the curvature envelope over tension
// classes of the selected extreme load cases over all extreme conditions,
// plotted against the cross-section capacity curves.
#include "tabulation/extreme_load_combination.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "frame/listing_lines.h"
#include "frame/plot_file.h"
#include "frame/shared_helpers.h"
#include "numerics/array_helpers.h"
#include "numerics/interpolation.h"
#include "runtime/runtime.h"
#include "tabulation/capacity_curves.h"
#include "tabulation/extreme_capacity_check.h"
#include "tabulation/extreme_input.h"
#include "tabulation/extreme_response_files.h"

namespace {

constexpr int NC = EXTREME_CLASS_COUNT;
constexpr int NLIM = EXTREME_CLASS_COUNT + 1;

std::size_t sz(int i) { return static_cast<std::size_t>(i); }

// The class of x among the limits XLIM(1..NC+1): 1..NC.
int class_of(std::span<const float> xlim, int nc, float x) {
  int j = 0;
  TABLE_LOCATE(xlim, nc + 1, x, j);
  return std::max(1, std::min(j, nc));
}

void accumulate(int b, float v, const rt::Vec<float>& ymin, const rt::Vec<float>& ymax, const rt::Vec<int>& ncnt) {
  if (ncnt(b) == 0) {
    ymin(b) = v;
    ymax(b) = v;
  } else {
    ymin(b) = std::min(ymin(b), v);
    ymax(b) = std::max(ymax(b), v);
  }
  ncnt(b) = ncnt(b) + 1;
}

// Storage of one condition's window samples; freed on every way out.
struct ConditionWork {
  std::vector<float> x, ten, cy, cz, curv;
};

bool allocate(ConditionWork& w, int n, int nw) {
  try {
    w.x.assign(sz(n), 0.0f);
    w.ten.assign(sz(nw), 0.0f);
    w.cy.assign(sz(nw), 0.0f);
    w.cz.assign(sz(nw), 0.0f);
    w.curv.assign(sz(nw), 0.0f);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// The error header of the routine, MESSAGE and DETAIL (when given).
void combination_error(int iprint, std::string_view message, std::string_view detail = {}) {
  error_header_text(iprint, "** Error in routine EXTREME_LOAD_COMBINATION **");
  rt::write(iprint, "(5X,A)", message);
  if (!detail.empty()) rt::write(iprint, "(5X,A)", detail);
}

// The envelope storage of the selected load cases: per case the tension
// range (first pass), the class limits and the curvature envelope.
struct Envelopes {
  rt::Array2<float> tr, tlim, ymin, ymax;
  rt::Array2<int> ncnt;
};

bool allocate(Envelopes& e, int nsel) {
  try {
    e.tr.resize(2, sz(nsel));
    e.tlim.resize(sz(NLIM), sz(nsel));
    e.ymin.resize(sz(NC), sz(nsel));
    e.ymax.resize(sz(NC), sz(nsel));
    e.ncnt.resize(sz(NC), sz(nsel));
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// The global response of the extreme conditions, one condition at a time:
// its response pair and room for its window samples.
struct ConditionReader {
  int iprint;
  ResponsePair pair;
  ConditionWork w;

  // Reads condition C's pair and makes room for its samples. False after
  // the error lines.
  bool read_condition(int c) {
    const std::string_view read_error = "Error reading global response timeseries file";
    switch (OPEN_RESPONSE_PAIR(EXTREME_INPUT.CONDITION_NAME(c), EXTREME_KEY_UNIT, EXTREME_SERIES_UNIT, pair, iprint)) {
      case ResponsePairFailure::NONE:
        break;
      case ResponsePairFailure::KEY_OPEN:
        combination_error(iprint, "Open error of global response key file",
                          "File name.....: " + std::string(rt::trim(pair.key_file)));
        reason_line(iprint, rt::open_failure_reason());
        return false;
      case ResponsePairFailure::KEY_READ:
        combination_error(iprint, "Error reading global response key file");
        return false;
      case ResponsePairFailure::EMPTY:
        combination_error(iprint, "Empty global response data file");
        EMPTY_PAIR_LINES(pair, iprint);
        return false;
      case ResponsePairFailure::SERIES_OPEN:
        combination_error(iprint, "Open error of global response timeseries file");
        return false;
      case ResponsePairFailure::SERIES_READ:
        combination_error(iprint, read_error);
        return false;
      case ResponsePairFailure::TIME_VALUE:
        combination_error(iprint, read_error, "Time value that is not a finite number");
        return false;
    }
    if (!allocate(w, pair.n, pair.nw)) {
      combination_error(iprint, read_error, "Array allocation error");
      return false;
    }
    return true;
  }

  // Reads one series of the window, scaled, into OUT. False after the
  // error lines.
  bool read_series(const std::string& id, float factor, std::vector<float>& out) {
    int istat = 0;
    READ_RESPONSE_WINDOW(pair, EXTREME_SERIES_UNIT, id, factor, w.x, out, iprint, istat);
    if (istat == -1) {
      combination_error(iprint, "Error reading global response timeseries file");
      UNREAD_SERIES_LINES(pair, EXTREME_KEY_UNIT, id, EXTREME_SERIES_UNIT, iprint);
    }
    if (istat == -2) {
      combination_error(iprint, "Error reading global response timeseries file",
                        "Value that is not a finite number in series : " + std::string(rt::trim(id)));
      NON_FINITE_SERIES_LINES(pair, w.x, factor, iprint);
    }
    return istat == 0;
  }
};

// First pass: the tension range of each selected load case over all
// conditions. False after the error lines.
bool tension_ranges(const rt::Vec<const int>& sel, int nsel, ConditionReader& rd, Envelopes& env) {
  const ExtremeInput& in = EXTREME_INPUT;
  for (int c = 1; c <= in.NCONDITION; ++c) {
    if (!rd.read_condition(c)) return false;
    for (int k = 1; k <= nsel; ++k) {
      if (!rd.read_series(in.CASE_TENSION(sel(k)), in.TENSION_FACTOR, rd.w.ten)) return false;
      float tmin = 0.0f, tmax = 0.0f;
      ARRAY_MIN_MAX(rd.w.ten, rd.pair.nw, tmin, tmax);
      if (c == 1) {
        env.tr(1, k) = tmin;
        env.tr(2, k) = tmax;
      } else {
        env.tr(1, k) = std::min(env.tr(1, k), tmin);
        env.tr(2, k) = std::max(env.tr(2, k), tmax);
      }
    }
  }
  return true;
}

// Second pass: the resultant curvature of each selected load case into
// its class envelope, over all conditions. False after the error lines.
bool curvature_envelopes(const rt::Vec<const int>& sel, int nsel, ConditionReader& rd, Envelopes& env) {
  const ExtremeInput& in = EXTREME_INPUT;
  ConditionWork& w = rd.w;
  for (int c = 1; c <= in.NCONDITION; ++c) {
    if (!rd.read_condition(c)) return false;
    const int nw = rd.pair.nw;
    for (int k = 1; k <= nsel; ++k) {
      const int lc = sel(k);
      if (!rd.read_series(in.CASE_Y_CURVATURE(lc), in.CURVATURE_FACTOR, w.cy)) return false;
      if (!rd.read_series(in.CASE_Z_CURVATURE(lc), in.CURVATURE_FACTOR, w.cz)) return false;
      if (!rd.read_series(in.CASE_TENSION(lc), in.TENSION_FACTOR, w.ten)) return false;
      for (int q = 1; q <= nw; ++q) {
        const std::size_t i = sz(q) - 1;
        w.curv[i] = RESULTANT_CURVATURE(w.cy[i], w.cz[i]);
        if (!std::isfinite(w.curv[i])) {
          combination_error(rd.iprint, "Resultant curvature that is not a finite number");
          NON_FINITE_SAMPLE_LINES(rd.pair, in.CONDITION_NAME(c), lc, q, rd.iprint);
          return false;
        }
      }
      CLASS_ENVELOPE(w.ten, w.curv, nw, NC, env.tlim.column(k).first(sz(NLIM)), env.ymin.column(k).first(sz(NC)),
                     env.ymax.column(k).first(sz(NC)), env.ncnt.column(k).first(sz(NC)));
    }
  }
  return true;
}

// The plots: per selected load case the capacity curves of the cross
// section and the least and largest curvature of each tension class. False
// after the error lines when the plot file cannot be opened.
bool write_envelope_plots(const rt::Vec<const int>& sel, int nsel, Envelopes& env, int iprint) {
  const CapacityCurves& cc = CROSS_SECTION_CURVE;
  int ios = 0;
  OPEN_PLOT_FILE(EXTREME_LOADING_PLOT_UNIT, "extreme_loading.plo", ios);
  if (ios != 0) {
    combination_error(iprint, "Open error of plot file extreme_loading.plo");
    reason_line(iprint, rt::open_failure_reason());
    return false;
  }
  const int iplot = EXTREME_LOADING_PLOT_UNIT;
  const int nu = cc.NUSAGE, nt = cc.NTENSION;
  float centre[NC];
  for (int k = 1; k <= nsel; ++k) {
    rt::write(iplot, "(A," + rt::int_edit(4, sel(k)) + ")", "extreme loading/capacity curve, load case no ", sel(k));
    PLOT_CONTROL_NUMBERS(iplot, nu + 2, nu + 6);
    for (int u = 1; u <= nu; ++u) {
      PLOT_CURVE_R8(iplot, nt, cc.EFFECTIVE_TENSION.span(),
                    std::span<const double>(cc.ALLOWABLE_CURVATURE.data() + sz(u - 1) * sz(nt), sz(nt)));
    }
    for (int m = 1; m <= NC; ++m) centre[m - 1] = 0.5f * (env.tlim(m, k) + env.tlim(m + 1, k));
    PLOT_CURVE(iplot, NC, centre, env.ymin.column(k).first(sz(NC)));
    PLOT_CURVE(iplot, NC, centre, env.ymax.column(k).first(sz(NC)));
    rt::write(iplot, "(A," + rt::int_edit(4, sel(k)) + ")", "extreme loading/capacity curve, case= ", sel(k));
    PLOT_LIST_TEXT(iplot, "Effective tension");
    PLOT_LIST_TEXT(iplot, "Curvature");
    PLOT_LIST_TEXT(iplot, " ");
    for (int u = 1; u <= nu; ++u) rt::write(iplot, "(F5.3)", cc.USAGE_FACTOR(u));
    PLOT_LIST_TEXT(iplot, "Mimimum curvature");
    PLOT_LIST_TEXT(iplot, "Maximum curvature");
  }
  rt::close(iplot);
  return true;
}

}  // namespace

void CLASS_ENVELOPE(std::span<const float> X, std::span<const float> Y, int N, int NC_, std::span<const float> XLIM,
                    std::span<float> YMIN_, std::span<float> YMAX_, std::span<int> NCNT_) {
  if (N < 1 || NC_ < 1) return;
  const rt::Vec<const float> x(X), y(Y), xlim(XLIM);
  const rt::Vec<float> ymin(YMIN_), ymax(YMAX_);
  const rt::Vec<int> ncnt(NCNT_);
  int jp = 0;
  for (int i = 1; i <= N; ++i) {
    const int j = class_of(XLIM, NC_, x(i));
    if (i > 1 && std::abs(j - jp) >= 2) {
      const int step = j > jp ? 1 : -1;
      for (int b = jp + step; b != j; b += step) {
        // The products of a curvature and a tension step may lie beyond
        // the single-precision range, the value between two samples never
        // does: it is then taken in double precision.
        const float centre = 0.5f * (xlim(b) + xlim(b + 1));
        float v = LINEAR_INTERPOLATE(x(i - 1), y(i - 1), x(i), y(i), centre);
        if (!std::isfinite(v))
          v = static_cast<float>(LINEAR_INTERPOLATE_R8(x(i - 1), y(i - 1), x(i), y(i), centre));
        accumulate(b, v, ymin, ymax, ncnt);
      }
    }
    accumulate(j, y(i), ymin, ymax, ncnt);
    jp = j;
  }
}

void EXTREME_LOAD_COMBINATION(int NSEL, std::span<const int> SEL_, int IPRINT, int& ISTAT) {
  ISTAT = -1;
  if (NSEL < 1) {
    ISTAT = 0;
    return;
  }
  const rt::Vec<const int> sel(SEL_.first(sz(NSEL)));
  for (int k = 1; k <= NSEL; ++k) {
    if (sel(k) < 1 || sel(k) > EXTREME_INPUT.NCASE) return combination_error(IPRINT, "Load case number out of range");
  }
  Envelopes env;
  if (!allocate(env, NSEL)) return combination_error(IPRINT, "Array allocation error");

  ConditionReader rd{IPRINT, {}, {}};
  if (!tension_ranges(sel, NSEL, rd, env)) return;
  // The class limits of each load case over its tension range.
  for (int k = 1; k <= NSEL; ++k) LINSPACE(env.tr(1, k), env.tr(2, k), NLIM, env.tlim.column(k).first(sz(NLIM)));
  env.tr.clear();
  if (!curvature_envelopes(sel, NSEL, rd, env)) return;
  if (!write_envelope_plots(sel, NSEL, env, IPRINT)) return;
  ISTAT = 0;
}
