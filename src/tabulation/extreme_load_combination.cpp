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
  const ExtremeInput& in = EXTREME_INPUT;
  const CapacityCurves& cc = CROSS_SECTION_CURVE;
  ISTAT = -1;
  const auto fail = [&](std::string_view message, std::string_view detail = {}) {
    rt::write(IPRINT, "(/5X,A)", "** Error in routine EXTREME_LOAD_COMBINATION **");
    rt::write(IPRINT, "(5X,A)", message);
    if (!detail.empty()) rt::write(IPRINT, "(5X,A)", detail);
    ISTAT = -1;
  };
  if (NSEL < 1) {
    ISTAT = 0;
    return;
  }
  const rt::Vec<const int> sel(SEL_.first(sz(NSEL)));
  for (int k = 1; k <= NSEL; ++k) {
    if (sel(k) < 1 || sel(k) > in.NCASE) return fail("Load case number out of range");
  }

  // Envelope storage of the selected load cases.
  rt::Array2<float> tr, tlim, ymin, ymax;
  rt::Array2<int> ncnt;
  try {
    tr.resize(2, sz(NSEL));
    tlim.resize(sz(NLIM), sz(NSEL));
    ymin.resize(sz(NC), sz(NSEL));
    ymax.resize(sz(NC), sz(NSEL));
    ncnt.resize(sz(NC), sz(NSEL));
  } catch (const std::bad_alloc&) {
    return fail("Array allocation error");
  }

  // Reads condition C's pair and makes room for its samples.
  ResponsePair pair;
  ConditionWork w;
  const auto read_condition = [&](int c) {
    const std::string_view read_error = "Error reading global response timeseries file";
    switch (OPEN_RESPONSE_PAIR(in.CONDITION_NAME(c), EXTREME_KEY_UNIT, EXTREME_SERIES_UNIT, pair, IPRINT)) {
      case ResponsePairFailure::NONE:
        break;
      case ResponsePairFailure::KEY_OPEN:
        fail("Open error of global response key file");
        return false;
      case ResponsePairFailure::KEY_READ:
        fail("Error reading global response key file");
        return false;
      case ResponsePairFailure::EMPTY:
        fail("Empty global response data file");
        return false;
      case ResponsePairFailure::SERIES_OPEN:
        fail("Open error of global response timeseries file");
        return false;
      case ResponsePairFailure::SERIES_READ:
        fail(read_error);
        return false;
      case ResponsePairFailure::TIME_VALUE:
        fail(read_error, "Time value that is not a finite number");
        return false;
    }
    if (!allocate(w, pair.n, pair.nw)) {
      fail(read_error, "Array allocation error");
      return false;
    }
    return true;
  };
  // Reads one series of the window, scaled, into OUT.
  const auto read_series = [&](const std::string& id, float factor, std::vector<float>& out) {
    int istat = 0;
    READ_RESPONSE_WINDOW(pair, EXTREME_SERIES_UNIT, id, factor, w.x, out, IPRINT, istat);
    if (istat == -1) fail("Error reading global response timeseries file");
    if (istat == -2) {
      fail("Error reading global response timeseries file",
           "Value that is not a finite number in series : " + std::string(rt::trim(id)));
    }
    return istat == 0;
  };

  // 1. First pass: the tension range of each selected load case.
  for (int c = 1; c <= in.NCONDITION; ++c) {
    if (!read_condition(c)) return;
    for (int k = 1; k <= NSEL; ++k) {
      if (!read_series(in.CASE_TENSION(sel(k)), in.TENSION_FACTOR, w.ten)) return;
      float tmin = 0.0f, tmax = 0.0f;
      ARRAY_MIN_MAX(w.ten, pair.nw, tmin, tmax);
      if (c == 1) {
        tr(1, k) = tmin;
        tr(2, k) = tmax;
      } else {
        tr(1, k) = std::min(tr(1, k), tmin);
        tr(2, k) = std::max(tr(2, k), tmax);
      }
    }
  }

  // 2. Class limits; empty envelopes.
  for (int k = 1; k <= NSEL; ++k) LINSPACE(tr(1, k), tr(2, k), NLIM, tlim.column(k).first(sz(NLIM)));
  tr.clear();

  // 3. Second pass: the envelopes over all conditions.
  for (int c = 1; c <= in.NCONDITION; ++c) {
    if (!read_condition(c)) return;
    const int nw = pair.nw;
    for (int k = 1; k <= NSEL; ++k) {
      const int lc = sel(k);
      if (!read_series(in.CASE_Y_CURVATURE(lc), in.CURVATURE_FACTOR, w.cy)) return;
      if (!read_series(in.CASE_Z_CURVATURE(lc), in.CURVATURE_FACTOR, w.cz)) return;
      if (!read_series(in.CASE_TENSION(lc), in.TENSION_FACTOR, w.ten)) return;
      for (int q = 1; q <= nw; ++q) {
        const std::size_t i = sz(q) - 1;
        w.curv[i] = RESULTANT_CURVATURE(w.cy[i], w.cz[i]);
        if (!std::isfinite(w.curv[i])) {
          fail("Resultant curvature that is not a finite number");
          NON_FINITE_SAMPLE_LINES(pair, in.CONDITION_NAME(c), lc, q, IPRINT);
          return;
        }
      }
      CLASS_ENVELOPE(w.ten, w.curv, nw, NC, tlim.column(k).first(sz(NLIM)), ymin.column(k).first(sz(NC)),
                     ymax.column(k).first(sz(NC)), ncnt.column(k).first(sz(NC)));
    }
  }

  // 4. The plots.
  int ios = 0;
  OPEN_PLOT_FILE(EXTREME_LOADING_PLOT_UNIT, "extreme_loading.plo", ios);
  if (ios != 0) return fail("Open error of plot file extreme_loading.plo");
  const int iplot = EXTREME_LOADING_PLOT_UNIT;
  const int nu = cc.NUSAGE, nt = cc.NTENSION;
  float centre[NC];
  for (int k = 1; k <= NSEL; ++k) {
    rt::write(iplot, "(A," + rt::int_edit(4, sel(k)) + ")", "extreme loading/capacity curve, load case no ", sel(k));
    PLOT_CONTROL_NUMBERS(iplot, nu + 2, nu + 6);
    for (int u = 1; u <= nu; ++u) {
      PLOT_CURVE_R8(iplot, nt, cc.EFFECTIVE_TENSION.span(),
                    std::span<const double>(cc.ALLOWABLE_CURVATURE.data() + sz(u - 1) * sz(nt), sz(nt)));
    }
    for (int m = 1; m <= NC; ++m) centre[m - 1] = 0.5f * (tlim(m, k) + tlim(m + 1, k));
    PLOT_CURVE(iplot, NC, centre, ymin.column(k).first(sz(NC)));
    PLOT_CURVE(iplot, NC, centre, ymax.column(k).first(sz(NC)));
    rt::write(iplot, "(A," + rt::int_edit(4, sel(k)) + ")", "extreme loading/capacity curve, case= ", sel(k));
    PLOT_LIST_TEXT(iplot, "Effective tension");
    PLOT_LIST_TEXT(iplot, "Curvature");
    PLOT_LIST_TEXT(iplot, " ");
    for (int u = 1; u <= nu; ++u) rt::write(iplot, "(F5.3)", cc.USAGE_FACTOR(u));
    PLOT_LIST_TEXT(iplot, "Mimimum curvature");
    PLOT_LIST_TEXT(iplot, "Maximum curvature");
  }

  // 5. Done.
  rt::close(iplot);
  ISTAT = 0;
}
