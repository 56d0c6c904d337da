// ql_polish.h - the polish of the point QL's iteration found: the
// optimality conditions of the final active set solved to the accuracy of
// the caller's data.
//
// The iteration's point carries the errors of its path (rotations,
// restarts, the diagonal shift).  On the active set it ends with, the
// minimiser solves
//   C x + D = sum over p of u(p) n(p),   n(p)'x = c(p) for each active p,
// with the caller's C (never the shifted one), A, B and bounds: an unknown
// on an active bound is set to the bound.  The polish forms the residuals
// of those equations in extended precision (ql_residuals.h) and corrects x
// and u by the solution of the same equations with the residuals on the
// right, which the iteration's factors give: with Z'(C + S)Z = I and
// Z'[n(1) .. n(NACT)] = [R; 0] (S the shift),
//   t = Z'r,  dy1 = R^-T s,  du = R^-1 (dy1 + t1),  dy2 = -t2,  dx = Z dy.
// Each correction reduces the error of the point by the relative accuracy
// of that solve.  The polish starts from the iteration's point, or from
// the data alone (FROM_DATA: every unknown that the active constraints do
// not place, and every multiplier, zero), which carries none of the
// rounding of the path: an unknown that is exactly zero at the minimiser
// (one that only a load held by a reaction reaches) then comes out of the
// corrections as the rounding of the loads, which their noise test takes
// as zero.  It ends when the point's backward error (stationarity unknown
// by unknown, every row, each against the magnitude of its terms) is the
// rounding of its data (ql_tol::polish::kPolished), when a correction
// changes nothing beyond the point's rounding (ql_tol::polish::kSettled),
// or after ql_tol::polish::kCorrections corrections, and hands back the
// best point it has seen.  Where that point would still miss an active row
// beyond the check's tolerance (a tie between unknowns whose scales lie
// far apart, which the corrections through the factors cannot meet), one
// unknown of the row is set from it, the one that leaves the point best.
#pragma once

#include <span>

#include "numerics/ql_active_set.h"

// Polishes X and the multipliers U(1 .. NACT) of the active constraints
// IACT(1 .. NACT) of the problem P (its C without the shift, or R with
// C = R'R in its upper triangle when FACTORISE is false), with the factors
// F of the iteration, from the point X, U or, FROM_DATA, from the data
// alone.  Work space, N values
// each: RDX (the residual, then the correction of x), T (the magnitudes of
// the forces, Z'r and the correction of u), SDY (the active rows'
// residuals, then dy: the space behind the active columns of R) and, in
// the supplied-factor mode, EXTRA; BEST, N + NACT values, the best point
// seen.  Unknowns outside their bounds are then set onto them; returns the
// bound (numbered as U) that the point violated most before, relative to
// the magnitude of the limit and the unknown, or index 0 when it violated
// none, and the point's backward error before that with the backward error
// it aimed at.  Allocates nothing.
struct QlPolished {
  int index = 0;
  double relative = 0.0;
  double value = 0.0;  // the unknown before it was set onto the bound
  double backward = 0.0;
  double goal = 0.0;  // the backward error the polish aimed at
};
QlPolished ql_polish(const QlProblem& P, bool FROM_DATA, const QlFactors& F, int NACT, std::span<const int> IACT,
                    std::span<double> X, std::span<double> U, std::span<double> RDX, std::span<double> T,
                    std::span<double> SDY, std::span<double> EXTRA, std::span<double> BEST);
