// ql_tolerances.h - every constant by which QL decides something, in one
// place: those of the iteration that finds the active set (ql_tol::find),
// those of the polish of its point (ql_tol::polish) and those of the check
// that certifies the point (ql_tol::certify).  The three share none, so
// that a change to the search never changes the judge.  Each says why it
// has its value and which tests pin it; the figures quoted are measured on
// the problem classes of tests/numerics/ql_classes_test.cpp.
#pragma once

#include <limits>

namespace ql_tol {
namespace find {

// The method's own constants.  The iteration only has to find the active
// set: its point is polished and checked afterwards, so none of these is
// a tolerance of the answer.
inline constexpr double kShiftFactor = 2.0;   // the diagonal shift is doubled
inline constexpr double kRounding = 1.5;      // a residual must change its terms by more than its half
inline constexpr double kSignificantFirst = 0.1;   // significance test of the dependence tests,
inline constexpr double kSignificantSecond = 0.2;  // first and second fraction
inline constexpr double kRestartRatio = 0.01;  // restart from x = 0 when the point collapses
inline constexpr double kScaleThreshold = 1e-30;  // magnitude estimate in the supplied-factor mode
inline constexpr double kScale = 1e-10;
inline constexpr int kCheckEvery = 3;  // the objective must increase over this many iterations
// The iteration's tolerance, and the floor of a vanishing last diagonal
// element of C.
inline constexpr double kTolerance = 1e-15;

// C has a direction of negative curvature (it is indefinite, and the shift
// changes the problem) where a diagonal element is negative, or a 2 x 2
// minor or a pivot is negative by more than this fraction of the diagonal
// elements it is formed from.  The factorisation of a singular C leaves
// pivots of either sign far beyond the rounding of one term (the rounding
// of its Schur complements, up to 1e-13 of the diagonal in the tests'
// rank-deficient matrices, QlClasses.SingularProblems*); a C with a
// negative eigenvalue gives pivots of the size of that eigenvalue
// (QlObjective.*; one of -1e-7 is refused as not optimal, not as a problem
// without a minimum: QlObjective.SlightlyIndefiniteIsNotOptimal).  The
// square root of the rounding lies between.  Where the pivot's own bound of
// rounding is larger (stiffnesses that differ by 1e7 and more in a singular
// C), that bound decides (QlFind::pivot_rounding).
inline constexpr double kIndefinite = 1e-8;

// The part of a new normal outside the span of the active normals, s(NACT
// + 1) of s = Z'n (in the metric of C), against the length of s, which the
// rotations keep.  Each rotation that formed s rounds the components it
// touches by eps of their pair's length, so at most N + 1 of them leave
// (N + 1) eps of the length in the last component: a part within twice
// that is the rounding of a normal in the span (a row that closes a cycle
// of pair rows, a row given twice, three rows on two unknowns).  Taken as
// independent, the step divides by that rounding, and the multipliers of
// 1e16 that follow cancel in stationarity.  The normals the tests build in
// the span give at most 0.9 (N + 1) eps (QlClasses.DegenerateVertices*,
// QlClasses.InfeasibleProblemsAreRefused); rows whose 1e-12 coefficients
// place unknowns the other rows leave free are independent by as little
// as 2.3 (N + 1) eps (QlClasses.EqualityRowsWithTinyCoefficients*).  No
// bound separates the two everywhere: a row in the span of many active
// constraints on its few unknowns can keep 2.4 .. 4.9 (N + 1) eps, is
// taken in, and the point is then refused as not optimal by the check
// (QlEqualityRows.RowsSharingFreeUnknownsAreRefusedOrMet; one solve of
// 120,000 random problems).  The method's own significance tests compare
// the part with the magnitude of its own terms, which are rounding too
// where the normal lies in the span (QlRoundingDependence.*,
// QlEqualityRows.*).
inline double dependence(int n) { return 2.0 * (n + 1.0) * std::numeric_limits<double>::epsilon(); }

// A row that the active constraints imply (its residual their combination
// to the rounding of the terms) is set aside as met only where its
// residual is at most this fraction of the size its terms can have at the
// point (the constant and the largest unknown times the row's length).
// The rounding with which the point meets the active constraints leaves
// far less (4e-21 on a tie given at two scales, beside an unknown of
// 4e5); a residual beyond it means that the point does not meet those
// constraints at all, which only the iteration's own steps repair (0.3 on
// rows given twice among many through one vertex, after a drop on a
// dependent normal).
inline constexpr double kImpliedResidual = 1.4901161193847656e-08;  // sqrt(eps)

}  // namespace find

namespace polish {

// The polish ends where the point's backward error (stationarity unknown by
// unknown, every row, each against the magnitude of its terms) is within
// this fraction: a point rounded once in every unknown and multiplier
// leaves at most half a unit in the last place of each term, and a further
// correction of it only adds the rounding of the solve (in a value that is
// exactly zero, all of that value).  A hundred times larger, points the
// check refuses stop the polish (QlClasses.BoundsOfMixedScales*,
// QlClasses.EqualityRowsWithTinyCoefficients*); smaller, it only costs
// corrections.
inline constexpr double kPolished = 2.0 * std::numeric_limits<double>::epsilon();

// The most corrections of one polish.  One correction with residuals in
// extended precision takes a point whose relative error is e to one of
// error e times the relative accuracy of the solve (the condition of the
// active set's optimality conditions times the rounding).  Of 4,869
// polishes in the classes of the tests, 68 % end before the first
// correction (the iteration's point, placed onto its active bounds and
// rows, meets them), 97 % after at most three.  Where equality rows of
// 1e-12 coefficients place unknowns of 1e7 (multipliers of 1e14), the
// solve gains less than a digit a correction: such a point of the tests
// meets the check after seven (QlClassExamples, EqualityRowsOfTinyCoefficientsPlacingUnknownsAt1e7).
// A polish that reaches the limit hands back the best point it has seen,
// for the check to judge.
inline constexpr int kCorrections = 8;

// A correction that changes no unknown and no multiplier by more than
// this many units in its last place ends the polish: the point is then as
// accurate as its own rounding.  It ends a polish early or late only; the
// check judges the point either way, and no outcome of the tests changes
// with it a hundred times larger or smaller.
inline constexpr double kSettled = 4.0 * std::numeric_limits<double>::epsilon();

// The rounding of a correction formed from N terms, as a fraction of the
// magnitude of those terms: a value within it is zero, and a correction
// within it does not move a value that is zero.  The homogeneous problems
// of the tests (a load held by reactions, x = 0 exactly) leave corrections
// of 1 to 3 units in the last place of their terms
// (QlClasses.DegenerateVertices*,
// QlRandomised.DegenerateSolutionsAtEveryScaleAreSolved); like kSettled it
// can only cost a point the check would refuse, and no outcome of the
// tests changes with it a hundred times larger or smaller.
inline double noise(int n) { return (n + 1.0) * std::numeric_limits<double>::epsilon(); }

// A value whose forces (|C(.,i)| |x(i)| for an unknown, |u| |n| for a
// multiplier) are within this fraction of the largest force of the problem
// is the remainder of a zero where the corrections could not reach the
// rounding of the data: the error of the point shrinks by the accuracy of
// the solve at each correction and never vanishes (a section whose layers
// touch without force, the factor shifted for an unknown without
// stiffness: HeldEndRun.*).  One unit in the last place of the largest
// force; the point so formed is kept only where it is better, so that no
// outcome of the tests changes with it a hundred times larger or smaller.
inline constexpr double kZeroForce = std::numeric_limits<double>::epsilon();

// The largest backward error of a point whose missed active rows the
// polish sets an unknown from (Polish::place_missed_rows): a tie missed by
// a hundred units in the last place is within it.  A point beyond it is far
// from any minimiser of its active set (an iteration that ended on a
// constraint it found inconsistent, every condition missed by all of its
// terms), and an unknown set from a row it misses there may land at 1e14
// and send the iteration on from a point that runs away to infinity.
// Nor is a point within it one that runs away: one the shift held on a
// direction without stiffness misses stationarity by 1e-2 or more of its
// terms, where points near a minimiser that the polish could not settle
// miss by 1e-15 .. 1e-12
// (QlRefusedProblems.BoundedProblemsAreNotCalledWithoutAMinimum).
inline constexpr double kPlaceable = 1e-8;

// The most times the iteration goes on from a polished point that shows a
// constraint it left violated or a multiplier of the wrong sign.  Each
// time takes in what the polish revealed: the rounding of the iteration's
// own point hid it (a constraint through a degenerate vertex violated by
// the error of the point, a degenerate bound's multiplier of the wrong
// sign).  Of 2,000 bounds-only problems of mixed scales, 22 are refused
// without a resumption, 10 with one, none with two; three leave one of
// margin (QlClasses.BoundsOfMixedScales*).
inline constexpr int kResumes = 3;
// The sine of the smallest angle between the active rows (Polish::target)
// from which on the rows form no kink: a backward error moves the point
// along their common direction by at most eight times itself, and the goal
// of the polish is kPolished alone.  The kinks of the structural problems
// of the tests have sines far below (QlStructural.*); the contact rows
// between the layers of a section meet at a sine of 0.15
// (contact_ring_pipe), where a goal of kPolished times that sine lies
// below the rounding of the iteration's point, and every solve adds a
// correction that moves the point by its rounding.
inline constexpr double kAngle = 0.125;

}  // namespace polish

namespace certify {

inline constexpr double kEps = std::numeric_limits<double>::epsilon();

// Stationarity, unknown by unknown: |C x + D - sum u n| against
// |C| |x| + |D| + sum |u| |n|, the componentwise backward error of the
// point in C, D and the normals, the residual formed in extended
// precision.  A point rounded once in every unknown and multiplier leaves
// at most one unit in the last place of each term, eps / 2 of their sum;
// the iteration's own point carries the rounding of its path, N + 1 terms
// of it in each residual.  Four times (N + 1) eps: in the classes of the
// tests the polished points that pass use at most 0.97 of it (bounds of
// mixed scales), most of them less than a tenth, while a point held by a
// wrong active set, or one a shift stopped where C has no stiffness,
// misses by many orders more (QlCheckOfAPoint.*, QlNoMinimum.*; a point
// that misses by one and a half tolerances is refused:
// QlCheckOfAPoint.StationarityMissedByTwelveUnits).
inline double stationarity(int n) { return 4.0 * (n + 1.0) * kEps; }

// A general row: its residual against |a| |x| + |b|.  Twice the tolerance
// of stationarity: a row's terms are the point's unknowns, each rounded by
// every correction that reaches it; an infeasible problem whose rows miss
// by 1e-13 of their terms is refused (QlCheckOfAPoint.*,
// QlClasses.InfeasibleProblemsAreRefused).
inline double row(int n) { return 8.0 * (n + 1.0) * kEps; }

// A bound: the unknown against the limit to the rounding of the limit
// itself.  An unknown on an active bound is set to it exactly; one that
// sits on a bound it does not need (a degenerate vertex) is placed to its
// own rounding (QlCheckOfAPoint.BoundWithinRounding: one unit beyond
// passes, QlCheckOfAPoint.BoundMissedByFortyFiveUnits: 45 do not).
inline constexpr double kBound = 2.0 * kEps;

// A point whose free part x_f (the part the loads drive in the null space
// of the active normals) lies along a direction in which C has no
// stiffness: |x_f' C x_f| against |x_f|' |C| |x_f|.  For any vector it is
// at least the smallest eigenvalue of C scaled to a unit diagonal, over
// the largest: 1e-10 at a condition of 1e10.  In the classes of the tests
// it is at most 1.4e-16 for every problem without a minimum (the rounding
// of C's terms along the run-away direction) and at least 8e-4 for every
// other (QlClasses.SingularProblemsWithoutAMinimumAreRefused,
// QlClasses.SingularProblemsWithAMinimumAreSolved).  A C = [1 c; c 1]
// loaded along (1, -1) is refused at c = 1 - 1e-13 (curvature 5e-14) and
// solved at c = 1 - 1e-11 (5e-12), its minimiser 1e11 out
// (QlNoMinimum.*).
inline constexpr double kFlat = 1e-12;

// A constraint that the run-away direction meets at a rate below kFlat of
// its terms (the row's length times the direction's largest component)
// is not one the point is moved past: the move would carry it some 1e12
// times its slack along the direction.  But a rate beyond the rounding of
// the direction is a stop all the same, and a problem whose direction
// only such a constraint stops is not called one without a minimum: it is
// refused as not optimal.  Linear objectives on unknowns without bounds,
// held far out by a box of +-1e10 on the others, meet theirs at 3e-13 ..
// 1e-12 (QlRefusedProblems.BoundedProblemsAreNotCalledWithoutAMinimum).
inline double slow_stop(int n) { return 4.0 * (n + 1.0) * kEps; }

// A flat direction x_f along which the loads make the objective fall,
// -D'x_f, against |D|_1 |x_f|_max: where the active constraints fix an
// unknown, x_f holds there the rounding of the factors alone, and a load
// on it gives a descent of that order.  Below this the direction is no
// run-away.  Of the flat directions of 120,000 random problems (singular
// C, LPs, true and decimal units), those along which the objective does
// not fall gave at most 1.4 eps and the run-aways at least 2.9e5 eps
// (QlRefusedProblems.BoundedProblemsAreNotCalledWithoutAMinimum).
inline double descent(int n) { return 2.0 * (n + 1.0) * kEps; }

// A C whose factorisation needed no shift is stiff along every direction
// by at least 1 / (N s), s = sum over i, j of C(i,i) Z(i,j)^2 for the
// inverse factor Z (Z'CZ = I): 1 / s bounds the smallest eigenvalue of C
// scaled to a unit diagonal from below, and N the largest of |C| so
// scaled from above.  Where that bound is this many times kFlat, no point
// can be flat, and a prepared system's solves leave the test out: the
// inverse factor of such a C is accurate to its condition (at most
// 1e8 / N) times the rounding, 1e-8 of its terms, far within the margin
// (QlPrepared.*).
inline constexpr double kStiff = 1e4 * kFlat;

}  // namespace certify
}  // namespace ql_tol
