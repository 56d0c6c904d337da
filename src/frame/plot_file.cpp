// plot_file.cpp - plot file lines and blocks, the main plot file, and the
// histogram writer with its outline.
#include "frame/plot_file.h"

#include <algorithm>
#include <new>
#include <vector>

#include "frame/listing_lines.h"
#include "runtime/runtime.h"

// The I/O code of the open goes straight into ISTAT, so it is 0 or the open's own code. The name
// is trimmed first, so the trailing blanks of a fixed-width name never reach the file system.
void OPEN_PLOT_FILE(int iplot, std::string_view file, int& istat, rt::AsciiText text) {
  rt::OpenOptions opt;
  opt.status = rt::OpenStatus::Replace;  // an existing plot file is overwritten
  opt.form = rt::Form::Formatted;
  opt.ascii_text = text;
  istat = rt::open(iplot, rt::trim(file), opt);
}

// A 20-character field holding "tavrin" and 14 blanks gives the file "tavrin.plo". The text option
// keeps its default, Off.
void OPEN_MAIN_PLOT_FILE(std::string_view program_name, int& istat) {
  std::string name(rt::trim(program_name));
  name += ".plo";
  OPEN_PLOT_FILE(MAIN_PLOT_UNIT, name, istat);
}

void PLOT_TEXT_LINE(int iplot, std::string_view text) { rt::write(iplot, "(A)", rt::trim(text)); }

void PLOT_LIST_TEXT(int iplot, std::string_view text) { rt::write_list(iplot, text); }

void PLOT_CONTROL_TEXT(int iplot, std::string_view control) { rt::write_list(iplot, control); }

// K is written twice because the control line has the form "k k m". For example, K = 2 and M = 6
// give the line " 2 2 6".
void PLOT_CONTROL_NUMBERS(int iplot, int k, int m) { rt::write_list(iplot, k, k, m); }

void PLOT_CURVE(int iplot, int n, std::span<const float> x, std::span<const float> y) {
  // M is the smallest of N and the two span sizes, and a negative N gives 0. The count written is
  // M, so the count always matches the values that follow. For example, N = 10 with 8 x values and
  // 12 y values writes the count 8 and 8 values of each.
  const std::size_t m = n < 0 ? 0 : std::min({static_cast<std::size_t>(n), x.size(), y.size()});
  rt::write_list(iplot, static_cast<int>(m));
  rt::write_list(iplot, x.first(m));
  rt::write_list(iplot, y.first(m));
}

void PLOT_CURVE_R8(int iplot, int n, std::span<const double> x, std::span<const double> y) {
  const std::size_t m = n < 0 ? 0 : std::min({static_cast<std::size_t>(n), x.size(), y.size()});
  // The doubles are rounded into float copies so that the single-precision writer is reused.
  // PLOT_CURVE then applies the same count rule to the copies.
  std::vector<float> xs(m), ys(m);
  for (std::size_t i = 0; i < m; ++i) {
    xs[i] = static_cast<float>(x[i]);
    ys[i] = static_cast<float>(y[i]);
  }
  PLOT_CURVE(iplot, static_cast<int>(m), xs, ys);
}

void PLOT_FILE_CURVE(int iplot, std::string_view name, std::string_view control, int n, std::span<const float> x,
                     std::span<const float> y, std::string_view title, std::string_view xlabel,
                     std::string_view ylabel) {
  // The plotting program reads the lines in this fixed order: name, control, curve, then the three
  // texts. Swapping any two of these calls breaks the block.
  PLOT_LIST_TEXT(iplot, name);
  PLOT_CONTROL_TEXT(iplot, control);
  PLOT_CURVE(iplot, n, x, y);
  PLOT_LIST_TEXT(iplot, title);
  PLOT_LIST_TEXT(iplot, xlabel);
  PLOT_LIST_TEXT(iplot, ylabel);
}

void PLOT_BAR(int iplot, int i, float f) {
  // The count "4" is written as text, for the four corners of the bar. Bar 3 of value 2.5 gives
  // the x values 2, 2, 3, 3 and the y values 0, 2.5, 2.5, 0.
  rt::write_list(iplot, "4");
  rt::write_list(iplot, i - 1, i - 1, i, i);
  rt::write_list(iplot, 0.0f, f, f, 0.0f);
}

void PLOT_BAR_CENTRED(int iplot, int i, float f) {
  // Bar 3 gives the x values 2.5, 2.5, 3.5, 3.5, so the bar is centred on its number.
  const float left = static_cast<float>(i) - 0.5f;
  const float right = static_cast<float>(i) + 0.5f;
  rt::write_list(iplot, "4");
  rt::write_list(iplot, left, left, right, right);
  rt::write_list(iplot, 0.0f, f, f, 0.0f);
}

void HISTOGRAM_OUTLINE(std::span<const float> y, std::span<const float> x, int n, int mode, std::span<float> xo,
                       std::span<float> yo, int& no) {
  no = 0;
  // A rejection leaves NO at 0 and never touches XO or YO.
  if (n < 1 || x.size() < static_cast<std::size_t>(n) || y.size() < static_cast<std::size_t>(n)) return;
  const std::size_t nn = static_cast<std::size_t>(n);
  // With N = 4, mode 1 needs 10 points: one start point, then three per class for three classes.
  // The staircase needs 8 points: the start point, two per class and the end point.
  const std::size_t need = mode == 1 ? (nn < 2 ? 1 : 3 * nn - 2) : 2 * nn;
  if (xo.size() < need || yo.size() < need) return;
  // The views are indexed from 1, as all the index arithmetic below assumes. K counts the points
  // written and is always the next free place minus one.
  const rt::Vec<const float> xv(x.data(), nn);
  const rt::Vec<const float> yv(y.data(), nn);
  const rt::Vec<float> xov(xo.data(), need);
  const rt::Vec<float> yov(yo.data(), need);
  int k = 1;
  xov(k) = xv(1);
  yov(k) = 0.0f;
  // A single class limit gives no class. The result is one point (X(1), 0) in mode 1, or that
  // point twice for the staircase, matching the counts in the header.
  if (n < 2) {
    if (mode != 1) {
      ++k;
      xov(k) = xv(1);
      yov(k) = 0.0f;
    }
    no = k;
    return;
  }
  // Each class adds its top-left point (X(i), Y(i+1)) and its top-right point (X(i+1), Y(i+1)).
  // Mode 1 also drops back to zero after each top to close the bar. For N = 3, the staircase is
  // (X1,0) (X1,Y2) (X2,Y2) (X2,Y3) (X3,Y3) (X3,0), which is 6 points, or 2N.
  for (int i = 1; i <= n - 1; ++i) {
    ++k;
    xov(k) = xv(i);
    yov(k) = yv(i + 1);
    ++k;
    xov(k) = xv(i + 1);
    yov(k) = yv(i + 1);
    if (mode == 1) {
      ++k;
      xov(k) = xv(i + 1);
      yov(k) = 0.0f;
    }
  }
  // Only the staircase needs this closing point. In mode 1, the last bar already ended at (X(N),
  // 0).
  if (mode != 1) {
    ++k;
    xov(k) = xv(n);
    yov(k) = 0.0f;
  }
  no = k;
}

void HISTO(int n, std::span<const float> x, std::span<const float> y, std::string_view xlabel,
           std::string_view ylabel, std::string_view title, int iplot, int iprint, int& istat) {
  // ISTAT is set to -1 whether or not a listing is given. DETAIL writes its own line between the
  // error header and the closing blank line.
  const auto report = [&](auto&& detail) {
    istat = -1;
    if (iprint > 0) {
      error_header_text(iprint, "** Error in routine HISTO **");
      detail();
      rt::write(iprint, "(A)", "");
    }
  };
  // N class limits X(1..N); Y(i + 1) is the value of the class from X(i) to
  // X(i + 1), Y(1) is not used.
  if (n < 1) {
    report([&] { rt::write(iprint, "(5X,A,I8)", "Illegal number of class limits ,N = ", n); });
    return;
  }
  const std::size_t nn = static_cast<std::size_t>(n);
  if (x.size() < nn || y.size() < nn) {
    report([&] { rt::write(iprint, "(5X,A)", "Too few class limits or class values"); });
    return;
  }

  // 3N values suffice for either outline mode; the staircase fills only the first 2N. A failed
  // allocation is reported rather than thrown, and nothing reaches IPLOT.
  std::vector<float> xo, yo;
  try {
    xo.assign(3 * nn, 0.0f);
    yo.assign(3 * nn, 0.0f);
  } catch (const std::bad_alloc&) {
    report([&] { rt::write(iprint, "(5X,A)", "Array allocation error"); });
    return;
  }
  int no = 0;
  // Mode 2 selects the open staircase, so NO is 2N here, or 2 for N = 1. The sizes were checked
  // above, so NO cannot stay 0.
  HISTOGRAM_OUTLINE(y, x, n, 2, xo, yo, no);

  // The title is written twice: once as the block's name line, and again as the first of the three
  // text lines that the control "1 1 3" announces.
  PLOT_TEXT_LINE(iplot, title);
  PLOT_CONTROL_TEXT(iplot, "1 1 3");
  rt::write_list(iplot, no);
  rt::write_list(iplot, std::span<const float>(xo).first(static_cast<std::size_t>(no)));
  rt::write_list(iplot, std::span<const float>(yo).first(static_cast<std::size_t>(no)));
  PLOT_TEXT_LINE(iplot, title);
  PLOT_TEXT_LINE(iplot, xlabel);
  PLOT_TEXT_LINE(iplot, ylabel);
  // The writes report no status back, so ISTAT becomes 0 once every line has been issued.
  istat = 0;
}
