// layer_moment_curvature.h - bending stiffness and bending moment over
// curvature of the helix entries of the cross section (one slot of one
// veduvil layer each) and of the whole cross section.
//
// An entry with stick stiffness S0 and initial slip curvature KS keeps S0 up
// to KS, loses it by a fixed arc-cosine law up to its full slip curvature
// KF = 1.5707963705062866 KS and adds nothing beyond:
//   K <= KS:        S0
//   KS < K <= KF:   (1 - (T - sin(2T) 0.5) 2 / 3.1415927410125732) S0,
//                   T = acos(KS/K) 1.7835987864890663
//   K > KF:         0
// and its moment is the running integral of that stiffness.
//
// An entry whose KS is +infinity never slips (an element laid at angle 0
// with friction available): it keeps S0 at every curvature.
#pragma once

#include <span>
#include <string_view>

#include "numerics/pi_constants.h"

// The full slip curvature of an entry over its initial slip curvature,
// KF / KS: pi/2 of single precision.
inline constexpr double FULL_SLIP_RATIO = HALF_PI_R4;

// The curvature at which an element starts to slip:
// Q / (EA sin|ALPHA| cos^2 ALPHA), Q the available friction per unit
// length, EA the axial stiffness. For a lay angle whose sine or cosine is
// 0 the element never slips while friction is available (+infinity, Q > 0)
// and slips at once without it (0, Q <= 0).
double CRITICAL_SLIP_CURVATURE(double ALPHA, double Q, double EA);

// What a listing prints, right-aligned in the field of the number, for the
// initial and full slip curvature of an element that never slips (an
// infinite initial slip curvature: the element is straight, lay angle 0).
inline constexpr std::string_view NO_SLIP_TEXT = "no slip";

// The stiffness law of one entry at curvature K: OUT = 0 when KS <=
// 1.0000000031710769e-30; S0 when KS >= K; the arc-cosine law when
// K <= (3.1415927410125732 KS) 0.5; 0 otherwise.
void LAYER_SLIP_STIFFNESS(double S0, double KS, double K, double& OUT);

// The N-point curve of one entry (N >= 4; the cross-section curve uses 100):
// K(1) = 0, K(2) = KS, N - 3 equal steps up to KF at K(N - 1), K(N) = 5 KF;
// S by the law (S(N - 1) = S(N) = 0); M(1) = 0, M(2) = KS S0, then M(2) plus
// the trapezoidal integral of S from K(2), M(N) = M(N - 1).
// KS <= 1.0000000031710769e-30: K(j) = (j - 1)/(N - 1), S = M = 0.
// KS = +infinity: K(j) = (j - 1)/(N - 1), S = S0, M = S0 K (a straight
// line, so interpolation extends it). N < 4 writes nothing.
void LAYER_SLIP_MOMENT(double S0, double KS, int N, std::span<double> K, std::span<double> S, std::span<double> M);

// The cross-section curve of NPTS points (the caller gives 100 NC):
// NC      in  number of helix entries; S0, KS in (NC) stick stiffness and
//             initial slip curvature per entry
// STIFF0  in  stiffness that does not slip (the full-slip stiffness)
// KMAX    in  curvature range asked for
// K, S, M out (NPTS) curvature, bending stiffness, bending moment
// The curvature grid runs in equal steps from 0 through the full slip
// curvatures Q KS(b) (Q = 1.5707963705062866) of the sorted finite KS above
// 1e-12 that do not exceed KMAX (at least the smallest one); its last point
// is KMAX, or 1.0099999904632568 KMAX when KMAX lies below the last full
// slip curvature. S = STIFF0 plus each entry's stiffness, M = K STIFF0 plus
// each entry's moment, both interpolated in the entry's 100-point curve.
// When no entry has a finite KS above 1e-12 the grid is NPTS equal steps
// from 0 to KMAX. Nothing is written when NC <= 0 or NPTS <= 0.
void LAYER_MOMENT_CURVATURE(int NC, std::span<const double> S0, std::span<const double> KS, double STIFF0,
                            double KMAX, int NPTS, std::span<double> K, std::span<double> S, std::span<double> M);

// The cross-section stiffness and moment at the NK given curvatures K:
// S = STIFF0 plus each entry's stiffness, M = K STIFF0 plus each entry's
// moment, both interpolated in the entry's 100-point curve
// (LAYER_SLIP_MOMENT). LAYER_MOMENT_CURVATURE evaluates its grid with it;
// any curvature, also one beyond the grid, gets the value of the entry
// curves there rather than an extrapolation of the grid. Nothing is
// written when NK <= 0.
void SECTION_STIFFNESS_MOMENT(int NC, std::span<const double> S0, std::span<const double> KS, double STIFF0, int NK,
                              std::span<const double> K, std::span<double> S, std::span<double> M);
