// helix_stress_ts_output.cpp - plot blocks, minimum/maximum table and
// column file of one helix element stress history (see
// helix_stress_ts_output.h).
#include "bending/helix_stress_ts_output.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "bending/helix_stress_series.h"
#include "frame/plot_file.h"
#include "frame/shared_helpers.h"
#include "numerics/array_helpers.h"
#include "runtime/runtime.h"

namespace {

using Series = std::span<const double>;

// The callers pass only counts already at least 0, so the cast never sees a negative value.
std::size_t sz(int n) { return static_cast<std::size_t>(n); }

// The text records of a block, each a free-form record.
void texts(int unit, std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) PLOT_LIST_TEXT(unit, line);
}

// One curve: the count, then x and y as single-precision values.
void curve(int unit, int n, Series x, Series y) { PLOT_CURVE_R8(unit, n, x.first(sz(n)), y.first(sz(n))); }

// One curve whose y values are written in double precision.
void curve_double_y(int unit, int n, Series x, Series y) {
  // Only x is narrowed to float here; y is written as double. The KDIR block uses this so that its
  // degrees keep double precision.
  std::vector<float> xs(sz(n));
  for (std::size_t i = 0; i < sz(n); ++i) xs[i] = static_cast<float>(x[i]);
  // Records go in the same order as a plain curve: the count, then x, then y.
  rt::write_list(unit, n);
  rt::write_list(unit, std::span<const float>(xs));
  rt::write_list(unit, y.first(sz(n)));
}

// One block of one curve with the fixed title " *.".
void axisymmetric_block(int unit, int n, Series time, Series y, std::string_view ylabel) {
  PLOT_LIST_TEXT(unit, " *.");
  PLOT_CONTROL_TEXT(unit, "1 1 3");
  curve(unit, n, time, y);
  texts(unit, {" *.", "Time ", ylabel});
}

// One input-curvature block.
void curvature_block(int unit, int n, std::string_view title, Series x, Series y, std::string_view xlabel,
                     std::string_view ylabel) {
  PLOT_LIST_TEXT(unit, title);
  PLOT_CONTROL_TEXT(unit, "1 1 3");
  curve(unit, n, x, y);
  texts(unit, {" *.", xlabel, ylabel});
}

// One position block: title and legend carry the position in degrees.
void position_block(int unit, int n, float degrees, Series x, Series y, bool double_y, std::string_view xlabel,
                    std::string_view ylabel) {
  // The title record holds the helix position in degrees followed by " *.".
  rt::write_list(unit, degrees, " *.");
  PLOT_CONTROL_TEXT(unit, "1 1 3");
  if (double_y) {
    curve_double_y(unit, n, x, y);
  } else {
    curve(unit, n, x, y);
  }
  // The legend repeats the position, so every position block names its helix position twice.
  rt::write_list(unit, "Helix position :", degrees, " *.");
  texts(unit, {xlabel, ylabel});
}

void table_row(int unit, std::string_view name, Series x, int n) {
  // ARRAY_MIN_MAX_R8 searches the first n entries; the zero start values are overwritten there.
  double xmin = 0.0, xmax = 0.0;
  ARRAY_MIN_MAX_R8(x, n, xmin, xmax);
  rt::write(unit, "(3X,2X,A10,2(2X,E10.4))", name, xmin, xmax);
}

}  // namespace

void HELIX_STRESS_TS_OUTPUT(int N, int IPLOT, int IAXI, double PHI, int ICURV, std::span<const double> CURV2,
                            std::span<const double> CURV3, std::span<const double> TIME, std::span<const double> AXF,
                            int IPRINT, int IDAT) {
  const HelixStressSeries& h = HELIX_STRESS_SERIES;
  // The count the series given can carry.
  std::size_t avail = std::min({CURV2.size(), CURV3.size(), TIME.size(), AXF.size()});
  avail = std::min(avail, sz(std::max(h.N, 0)));
  // A series left empty by HELIX_STRESS_SERIES_ALLOCATE_ONLY brings avail to 0, and the call then
  // writes nothing. For example, with N = 500, TIME of 400 entries and all series of 500, the
  // count n is 400.
  for (const rt::Array1<double>* a : {&h.SAX, &h.SBA, &h.SB, &h.SF, &h.FRIC, &h.KR, &h.KDIR})
    avail = std::min(avail, a->size());
  const int n = static_cast<int>(std::min(sz(std::max(N, 0)), avail));
  // With no step to write, no plot block, table header or column file legend is written either.
  if (n < 1) return;
  const Series sax = h.SAX.span(), sba = h.SBA.span(), sb = h.SB.span(), sf = h.SF.span();
  const Series fric = h.FRIC.span(), kr = h.KR.span(), kdir = h.KDIR.span();

  // The two sums, added in the order SAX, SBA, SB, SF.
  std::vector<double> axi(sz(n)), tot(sz(n));
  for (std::size_t i = 0; i < sz(n); ++i) {
    axi[i] = sax[i] + sba[i];
    // The sum is evaluated left to right, so it equals axi[i] + sb[i] + sf[i] exactly. It always
    // includes SB and SF, even where they are 0.
    tot[i] = sax[i] + sba[i] + sb[i] + sf[i];
  }

  // 1. Plot blocks.
  if (IPLOT >= 1) {
    // Only the value 1 writes the axisymmetric blocks; any other value skips them.
    if (IAXI == 1) {
      axisymmetric_block(IPLOT, n, TIME, axi, " Axi-symmetric stress");
      PLOT_LIST_TEXT(IPLOT, " *.");
      // Block A2 carries three curves (SAX, SBA and their sum) under one control record.
      PLOT_CONTROL_TEXT(IPLOT, "3 3 7");
      curve(IPLOT, n, TIME, sax);
      curve(IPLOT, n, TIME, sba);
      curve(IPLOT, n, TIME, axi);
      texts(IPLOT, {" *.", "Time ", "Axi-symmetric stress", " *.", " Axial stress *.", " bending stress *.",
                    " total stress *."});
      // Block A3 plots the available friction against time.
      axisymmetric_block(IPLOT, n, TIME, fric, "TFRIC - Friction force");
    }
    if (ICURV == 1) {
      curvature_block(IPLOT, n, "Y-curvature *.", TIME, CURV2, "Time ", "Y-curvature *.");
      curvature_block(IPLOT, n, "Z-curvature *.", TIME, CURV3, "Time ", "Z-curvature *.");
      curvature_block(IPLOT, n, "Y/Z-curvature *.", CURV2, CURV3, "Y-curvature *.", "Z-curvature *.");
    }
    // The position is converted once to single-precision degrees and shared by all seven position
    // blocks.
    const float degrees = static_cast<float>(RAD_TO_DEG_R8(PHI));
    std::vector<double> kdir_degrees(sz(n));
    // KDIR is held in radians; a separate array holds the degrees for block P2.
    for (std::size_t i = 0; i < sz(n); ++i) kdir_degrees[i] = RAD_TO_DEG_R8(kdir[i]);
    position_block(IPLOT, n, degrees, TIME, kr, false, "Time ", "Curvature ");
    position_block(IPLOT, n, degrees, TIME, kdir_degrees, true, "Time ", "Curvature axis (deg)");
    position_block(IPLOT, n, degrees, TIME, sf, false, "Time ", "SF - Friction stress");
    // Blocks P4 and P7 plot against KR instead of time, which gives the friction and total stress
    // over signed curvature.
    position_block(IPLOT, n, degrees, kr, sf, false, "Curvature ", "SF - Friction stress");
    position_block(IPLOT, n, degrees, TIME, sb, false, "Time ", "SB2 - Local Bending stress");
    position_block(IPLOT, n, degrees, TIME, tot, false, "Time ", "Total helix stress");
    position_block(IPLOT, n, degrees, kr, tot, false, "Curvature ", "Total helix stress");
  }

  // 2. Minimum/maximum table.
  if (IPRINT >= 1) {
    rt::write(IPRINT, "(3X,3(2X,A10))", "Stress    ", "minimum   ", "maximum   ");
    // A free-form blank record separates the header from the six rows.
    rt::write_list(IPRINT, " ");
    table_row(IPRINT, "tsa     ", sax, n);
    table_row(IPRINT, "tsb1    ", sba, n);
    table_row(IPRINT, "tsa+tsb1", axi, n);
    table_row(IPRINT, "tsb2    ", sb, n);
    table_row(IPRINT, "tsf     ", sf, n);
    table_row(IPRINT, "total   ", tot, n);
  }

  // 3. Column file.
  if (IDAT >= 1) {
    // The eleven legend lines come in the same order as the columns written below.
    for (std::string_view legend :
         {"TSTIME - simulation time", "AXF    - effective tension", "CURV2  - Curvature about 2-axis",
          "CURV3  - Curvature about 3-axis", "TSA    - Axial stress due to axis-symmetric loading",
          "TSB1   - Bending stress due to axis-symmetric loading ", "TSB2   - Bending stress due to bending ",
          "TSF    - Friction stress", "TTOT   - Total stress",
          "TFRIC  - Available friction per unit length along helix", "TCURV  - total curvature with sign"})
      rt::write(IDAT, "(2X,A)", legend);
    // Column names: TTOT is the four-term sum and TCURV is KR.
    rt::write(IDAT, "(11(2X,A12))", "TSTIME", "AXF", "CURV2", "CURV3", "TSA", "TSB1", "TSB2", "TSF", "TTOT", "TFRIC",
              "TCURV");
    for (std::size_t i = 0; i < sz(n); ++i) {
      // This row order must match the names above; fric and kr fill the last two columns.
      const std::array<double, 11> row{TIME[i], AXF[i], CURV2[i], CURV3[i], sax[i], sba[i],
                                       sb[i],   sf[i],  tot[i],   fric[i],  kr[i]};
      // One record per step, so the file gains 12 + n lines per call.
      rt::write(IDAT, "(11(2X,E12.6))", std::span<const double>(row));
    }
  }
}
