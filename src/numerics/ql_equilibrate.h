// ql_equilibrate.h - the equilibration of QL's problem: the unknowns and
// the objective scaled by powers of two chosen from the data, so that the
// problem QL solves is the same, bit for bit, in every system of units.
//
// A change of units multiplies C by 2^t K K, D by 2^t K, the columns of A
// by K, its rows and B by a power of two each, and the bounds by K^-1 (K
// diagonal, powers of two).  The scales are chosen so that they change with
// the units exactly (ql_problem.h for the scaled problem):
// - an unknown with stiffness of its own (C(i,i) > 0) is scaled so that
//   2^a p(i)^2 C(i,i) lies in [1, 4), with a (0 or 1) the parity of the
//   binary exponent of the first such C(i,i): C~ = 2^a P C P is then the
//   same in every unit system, and independent of D;
// - an unknown without stiffness of its own takes its scale from the rows
//   it shares with unknowns that have stiffness (its largest coefficient,
//   in each such row scaled by that row's largest, near 1), or, along a
//   chain of rows, with unknowns so scaled; failing that,
//   an unknown that C does not touch at all is measured in its largest
//   finite bound, where it has none in the largest limit that a row on it
//   alone sets, failing that along the rows it shares with unknowns so
//   measured (it keeps that scale whatever D is); one on which neither C
//   nor a row nor a bound acts is measured in its load; failing all that
//   its scale is 1;
// - the unit of displacement, a power of two 2^c that multiplies the scale
//   of every unknown measured through C, is set by D: the largest load on
//   an unknown with stiffness, 2^a p(i) D(i), equilibrated to [1, 2), so
//   that the largest response is near 1 (failing loads, the largest
//   constant of a row over its scaled coefficients, or the distance from 0
//   to the bounds); the objective factor is then w = 2^(a - 2c), which
//   leaves C~ as it is.  Where no unknown has stiffness and C is zero (a
//   linear objective), w brings the largest scaled load to [1, 2).
// The rows are not scaled: the iteration normalises each row wherever it
// compares rows or a row with a tolerance, and its arithmetic is otherwise
// the same, exactly, for a row times a power of two.
//
// Scaling into the range of subnormal numbers would lose data (they are
// flushed to zero for the whole run), and beyond the largest number would
// lose all: where the scaled C, A or bounds would leave the normal range,
// the problem is solved as given (unit scales); where the unit of
// displacement would push them out, it is 1.
#pragma once

#include <span>

// What the scales of the unknowns leave for the unit of displacement,
// which depends on D.
struct QlUnitScales {
  bool equilibrated = false;  // false: unit scales, the problem as given
  int parity = 0;             // a: C~ = 2^a P C P
  bool stiff = false;         // some unknown has stiffness of its own
  bool all_stiff = false;     // every unknown has
  bool zero = false;          // C is zero (a linear objective)
  bool isolated = false;      // some unknown is measured in its load alone
  // The unit of displacement where no unknown with stiffness is loaded:
  // the largest constant of a row over its scaled coefficients, or the
  // largest distance from 0 to the bounds of an unknown with stiffness.
  double rest = 0.0;
  // The smallest and largest magnitude of the scaled coefficients of A and
  // the scaled finite bounds that the unit of displacement multiplies.
  double small = 0.0, large = 0.0;
};

// Chooses the scales of the unknowns of the problem of QL (C of leading
// dimension NMAX, the caller's, with its last diagonal element as given;
// A of leading dimension MMAX; CB the rows' constants; XL, XU the bounds)
// that do not depend on D: SCALE(1 .. N) receives p(i) for the displacement
// unit 1, negative for an unknown measured in its bounds; ROWS(1 .. M) is
// work space.  Allocates nothing.
QlUnitScales ql_unit_scales(int M, int N, int MMAX, int NMAX, std::span<const double> C, std::span<const double> A,
                            std::span<const double> CB, std::span<const double> XL, std::span<const double> XU,
                            std::span<double> SCALE, std::span<double> ROWS);

// Scales the problem's block of C (leading dimension NMAX) in place to
// 2^a P C P with the scales SCALE of ql_unit_scales; false, with C as it
// was, where an entry would leave the normal range.
bool ql_scale_matrix(int N, int NMAX, std::span<double> C, std::span<const double> SCALE, int PARITY);

// The unit of displacement for the loads D and the objective factor w:
// the scales SCALE (as ql_unit_scales left them) and the row flags ROWS
// (1/|A~(j,.)| for the displacement unit 1, negative for a row of unknowns
// measured in their bounds) become those of the unit, all positive.
// STIFFNESS(i) is C~(i,i).  Returns w.
double ql_objective_scale(int M, int N, const QlUnitScales& UNITS, std::span<const double> STIFFNESS,
                          std::span<const double> D, std::span<double> SCALE, std::span<double> ROWS);

// Writes C back to the caller's from the scaled block in place: every
// entry that is not zero divided by w p(i) p(j) (SCALE the scales of the
// unit, W the objective factor), exactly.
void ql_unscale_matrix(int N, int NMAX, std::span<double> C, std::span<const double> SCALE, double W);
