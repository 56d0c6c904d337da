// stress_tabulation.h - STRESS_TABULATION, the step of the STRESS
// TABULATION data group: the cylinder and helix stress tabulations over
// the tension and curvature grids, the cross-section capacity curve built
// from their component capacity curves (the smallest allowable curvature of
// all components per tension level and usage factor), and, with RESULT
// DATABASE, the result database (tabulation_records.h).
//
// Outputs: the listing; with a result-interface unit the component curves
// and the cross-section curve; "cross_section_capacity_curve.dat" (the
// capacity-curve file form with the effective tension T in its first and
// the true tension TT = T + Q0(IAXIAL) in its second column, written when
// NT and NU are at least 2); "capacity_curve.plo" (per usage factor the
// component curves and the cross-section curve, per component its curves
// over the usage factors, the cross-section curves); CROSS_SECTION_CURVE
// (capacity_curves.h) with its polar form on the effective tension.
// Without a component curve (no component with a stress capacity, or
// NU = 0) the curve outputs are skipped and CROSS_SECTION_CURVE is kept.
// The entry signature is that of frame/analysis_entries.h.
#pragma once

#include "frame/analysis_entries.h"

// The arguments (T(NT), CK(NK), NPOS, U(NU), IPRINT, ISTAT) are declared in
// frame/analysis_entries.h.  ISTAT 0, or -1 after the error lines on
// IPRINT, each after an empty line and "** Error in routine
// STRESS_TABULATION **":
//   - before anything is written: NT or NK outside 2 .. 200 ("Number of
//     tension levels not within 2 .. 200" / "Number of curvature levels
//     not within 2 .. 200"), NPOS below 1 ("Number of helix positions below
//     1"), NU outside 0 .. 10 ("Number of usage factors not within 0 .. 10"),
//     each followed by "Number given.................: " (I5); a grid or
//     usage list shorter than its count ("Fewer values given than the
//     counts of the grids"); usage factors that are not greater than 0 and
//     ascending ("Value not accepted: usage factor ..." naming the first
//     such, see USAGE_FACTOR_FAULT); with usage factors and a component with a
//     stress capacity, curvature levels of both signs ("Curvature levels of
//     both signs: no capacity curve can be derived") or below 0 alone
//     ("Curvature levels below 0: no capacity curve can be derived"), each
//     followed by "First curvature level........: " and "Last curvature
//     level.........: " (E12.6); no axisymmetric system built in this run
//     (the store's own lines);
//   - a cross-section capacity curve with a usage factor whose allowable
//     curvature is 0 at every tension level ("Value not accepted:
//     cross-section capacity curve of usage factor ... with no allowable
//     curvature greater than 0"): the component curves are listed, nothing
//     of the cross-section curve is written;
//   - a file that cannot be opened ("File open Error", "File name.....: ",
//     "Error code....: " (I5)) or a database record that cannot be written;
//   - after the lines of a failing tabulation; its files are then left as
//     they are, record 1 of the database is not written and no capacity
//     curve is built.
// Every error line is indented by 5 blanks.
