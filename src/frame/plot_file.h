// plot_file.h - the plot file form (".plo") that a separate plotting program
// reads, its line writers and block writers, the main plot file and the
// histogram writer.
//
// A block: a name line; a control line "k k m" (k curves, m text lines after
// the data); per curve the point count n, the n x values and the n y values
// (each item starting a new free-form line; real*4 values); the m text lines
// (one curve: title, x label, y label; k curves: title, x label, y label, a
// filler line, one legend per curve).  Free-form lines start with one blank;
// lines written as plain text start in column 1.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include "frame/unit_numbers.h"
#include "runtime/runtime.h"

// Opens a plot file on IPLOT, formatted; an existing file is overwritten.
// ISTAT 0 or the I/O code of the failed open.  TEXT is how the file shows
// the bytes of the input texts it echoes (rt::AsciiText::Utf8 for a file
// whose titles hold identifiers).
void OPEN_PLOT_FILE(int iplot, std::string_view file, int& istat, rt::AsciiText text = rt::AsciiText::Off);
// The main plot file: trimmed PROGRAM_NAME + ".plo" on MAIN_PLOT_UNIT.
void OPEN_MAIN_PLOT_FILE(std::string_view program_name, int& istat);

// A plain text line: TEXT without trailing blanks, from column 1.
void PLOT_TEXT_LINE(int iplot, std::string_view text);
// A free-form text line: one blank, then TEXT as it stands.
void PLOT_LIST_TEXT(int iplot, std::string_view text);
// The control line as a text constant in free form: "1 1 3", "1  1  3",
// "2 2 6", "3 3 7".
void PLOT_CONTROL_TEXT(int iplot, std::string_view control);
// The control line as the three whole numbers K, K, M in free form.
void PLOT_CONTROL_NUMBERS(int iplot, int k, int m);
// One curve: the count N, the N x values, the N y values (free form, real*4;
// the _R8 form rounds double values to real*4).  Values beyond a span's size
// are not written (N is then the smaller size).
void PLOT_CURVE(int iplot, int n, std::span<const float> x, std::span<const float> y);
void PLOT_CURVE_R8(int iplot, int n, std::span<const double> x, std::span<const double> y);

// A whole one-curve block, every line in free form: NAME, CONTROL (text
// constant), the curve, TITLE, XLABEL, YLABEL (texts as they stand).
void PLOT_FILE_CURVE(int iplot, std::string_view name, std::string_view control, int n,
                     std::span<const float> x, std::span<const float> y, std::string_view title,
                     std::string_view xlabel, std::string_view ylabel);

// Bar chart curves (one per bar, after a control line of numbers k, k, 3):
// bar I of value F: count "4", x values I-1, I-1, I, I as whole numbers,
// y values 0, F, F, 0 (real*4).
void PLOT_BAR(int iplot, int i, float f);
// The centred form: x values I-0.5, I-0.5, I+0.5, I+0.5 (real*4).
void PLOT_BAR_CENTRED(int iplot, int i, float f);

// Outline of a histogram of N class limits X(1..N) (ascending) with the
// value Y(i+1) of the class X(i)..X(i+1) (Y(1) unused): MODE 1 closed bars
// (NO = 3N - 2, or 1 for N < 2), any other MODE an open staircase (NO = 2N,
// or 2 for N < 2).  XO and YO need room for 3N values (2N for the staircase);
// N < 1 or too little room gives NO = 0 and writes nothing.
void HISTOGRAM_OUTLINE(std::span<const float> y, std::span<const float> x, int n, int mode,
                       std::span<float> xo, std::span<float> yo, int& no);

// One histogram block on IPLOT of the N class limits X(1..N) (ascending),
// Y(i+1) being the value of the class from X(i) to X(i+1) (Y(1) unused): TITLE
// (trimmed, column 1), the control line "1 1 3", the count 2N, the x values,
// the y values (an open staircase from (X(1), 0) along the tops of the
// classes down to (X(N), 0)), then TITLE, XLABEL and YLABEL (trimmed, column
// 1).  A caller holding K classes with K + 1 limits passes N = K + 1 and its
// values one place on.  ISTAT 0; -1 with error lines on IPRINT (when
// IPRINT > 0) and nothing written to IPLOT when N < 1, X or Y has fewer than
// N values, or the work storage cannot be had.
void HISTO(int n, std::span<const float> x, std::span<const float> y, std::string_view xlabel,
           std::string_view ylabel, std::string_view title, int iplot, int iprint, int& istat);
