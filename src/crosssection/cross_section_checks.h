// cross_section_checks.h - small routines of the cross-section reader: the
// helix pitch and lay angle of a helix of given radius, the pitch radius of
// a layer of touching helix elements (CONTACT_LAYER_RADIUS, CLPIRAD) and the
// admissibility of orthotropic material constants (MPROP_CHECK4,
// MPROP_CHECK).
//
// CHECK_LAYER_GEOMETRY warns of a cross section that cannot be built: a
// layer that lies partly inside the layer below it, and a helix layer
// whose elements need more than its circumference.
//
// The helix routines use the single-precision 2 pi (6.2831854820251465) and
// pi/2, except CLPIRAD, whose radius of a helix of given pitch and its scan
// step use the double-precision 2 pi and pi/178.
#pragma once

#include <string>
#include <string_view>

// Helix pitch (axial length of one turn) of a helix of radius R laid at
// ALPHA (rad): 2 pi R / tan|ALPHA|, or 1e10 when tan|ALPHA| <= 1e-10.  Never
// negative for R >= 0; the caller gives it the sign of ALPHA.
double PITCH_FROM_ANGLE(double ALPHA, double R);

// Lay angle (rad) of a helix of radius R and signed pitch PITCH:
// atan(2 pi R / |PITCH|) with the sign of PITCH; pi/2 for |PITCH| <= 1e-10.
double ANGLE_FROM_PITCH(double PITCH, double R);

// Pitch radius at which NHEL circular elements of radius RHEL laid at ALPHA
// touch their neighbours; 0 when NHEL < 3.
double CONTACT_LAYER_RADIUS(double ALPHA, int NHEL, double RHEL);

// The lay angle ANGLE (signed like PITCH) and pitch radius RPITCH at which
// the contact radius of NHEL elements of radius RHEL equals the radius of a
// helix of pitch PITCH.  ISTAT 0 found, -1 not found (with a report to
// IPRINT when IPRINT >= 1).  NHEL <= 2 fails with ANGLE = 0, RPITCH = RHEL;
// a scan or bisection that finds no solution leaves ANGLE unchanged and
// RPITCH at the contact radius of the last angle tried.
void CLPIRAD(double PITCH, int NHEL, double RHEL, double& ANGLE, double& RPITCH, int IPRINT, int& ISTAT);

// CLPIRAD's report that it found no solution, for a layer of the kind
// LAYER ("contact layer", "ring stiffness layer"), to IPRINT when IPRINT >=
// 1: "** Error in subroutine CLPIRAD **", "No solution found for pitch
// radius of " LAYER, then PITCH, RHEL (E10.4) and NHEL (I3).
void CLPIRAD_REPORT(double PITCH, int NHEL, double RHEL, std::string_view LAYER, int IPRINT);

// The shortest |pitch| at which CLPIRAD finds the pitch radius of NHEL >= 3
// elements of radius RHEL: 2 pi Y(X)/tan(X) at the last angle X of its scan
// (88 pi/178, about 89 degrees), Y the contact radius.  A shorter pitch
// leaves the elements overlapping at every pitch radius up to that angle.
double SHORTEST_CONTACT_PITCH(int NHEL, double RHEL);

// SHORTEST_CONTACT_PITCH as the refusal prints it (E10.4), rounded up at
// the printed digits where needed, so that the pitch as printed, typed
// back, is one that CLPIRAD accepts.
std::string SHORTEST_CONTACT_PITCH_TEXT(int NHEL, double RHEL);

// Round elements of a layer fit two measures, each a model of the
// elements' sections in one plane:
//   - across the pipe, their cuts in a plane across the pipe are ellipses
//     of half-axes d/2 (radial) and d/(2 cos alpha) on the circle of the
//     pitch radius; n of them touch at the radius
//     ROUND_TOUCHING_RADIUS(alpha, n, d/2).  This holds while the cut is
//     short beside the circle (many elements, or a lay angle well below
//     90 degrees);
//   - along the pipe, neighbouring elements stand |P|/n apart and each
//     needs d/sin(alpha) of that: n d/(|P| sin(alpha)) = n d/(2 pi R
//     cos(alpha)) of the pitch, which decides near the hoop direction
//     (the shortest pitch nears n d there).
// Where both hold they agree to within (n tan(pi/n)/pi - 1): 0.05 % for
// 84 elements, 0.4 % for 30, but 65 % for 3 elements laid nearly across
// the pipe, where only the measure along the pipe holds.  The share of
// the pitch along the pipe may exceed 1 by ALONG_PIPE_TOLERANCE before the
// elements count as overlapping: below it the two plane models cannot
// tell, and a layer placed where the cuts across the pipe touch is not
// warned about for their difference.
inline constexpr double ALONG_PIPE_TOLERANCE = 1.0e-2;

// The radius at which NHEL >= 3 circles of radius RHEL laid at ALPHA touch
// across the pipe, in double precision: RHEL sqrt((cot(pi/NHEL)/cos
// ALPHA)^2 + 1).  (CONTACT_LAYER_RADIUS is the same with the
// single-precision pi, whose error grows with NHEL: 1.4E-4 of the radius
// for 9999 elements.)  0 when NHEL < 3.
double ROUND_TOUCHING_RADIUS(double ALPHA, int NHEL, double RHEL);

// The pitch radius RPITCH and lay angle ANGLE (signed like PITCH) at which
// NHEL circles of radius RHEL, laid at the pitch PITCH, fit by both
// measures: the radius CLPIRAD finds where they touch across the pipe, or,
// when their spacing along the pipe needs more, the radius at which the
// share of the pitch along the pipe is 1 + ALONG_PIPE_TOLERANCE.  ISTAT 0
// found; -1 when no radius up to CLPIRAD's last lay angle fits both
// (nothing is written; ANGLE and RPITCH as CLPIRAD left them).
void ROUND_LAYER_RADIUS(double PITCH, int NHEL, double RHEL, double& ANGLE, double& RPITCH, int& ISTAT);

// The shortest |pitch| at which ROUND_LAYER_RADIUS finds a radius: the
// larger of SHORTEST_CONTACT_PITCH and 2 NHEL RHEL / ((1 +
// ALONG_PIPE_TOLERANCE) sin(x)), x CLPIRAD's last lay angle.
double SHORTEST_TOUCHING_PITCH(int NHEL, double RHEL);

// SHORTEST_TOUCHING_PITCH as a refusal prints it (E10.4), rounded up at the
// printed digits where needed, so that the pitch as printed, typed back, is
// one that ROUND_LAYER_RADIUS accepts.
std::string SHORTEST_TOUCHING_PITCH_TEXT(int NHEL, double RHEL);

// Every element of helix layer L has a round section (a wire, a pipe, a
// contact rod), which circles of its radial dimension describe exactly.
bool ALL_ELEMENTS_ROUND(int L);

// Orthotropic material constants: every modulus E11, E22, E33, G23 must be
// positive, then MPROP_CHECK must accept the Poisson ratios.  ISTAT 0
// admissible, -1 not (report to IPRINT when IPRINT >= 1).
void MPROP_CHECK4(double E11, double E22, double E33, double G23, double P12, double P13, double P23, int IPRINT,
                  int& ISTAT);

// The four admissibility conditions of the Poisson ratios of an orthotropic
// material with positive moduli: |P12| < sqrt(E11/E22), |P13| <
// sqrt(E11/E33), |P23| < sqrt(E22/E33) and a positive determinant
// 1 - P12 P21 - P23 P32 - P13 P31 - 2 P21 P32 P13.  ISTAT 0 admissible, -1
// not (report to IPRINT when IPRINT >= 1).
void MPROP_CHECK(double E11, double E22, double E33, double P12, double P13, double P23, int IPRINT, int& ISTAT);

// Warnings of impossible geometry in the completed cross-section model;
// nothing is refused.  Each is a block on IPRINT (and on ISCR when ISCR >
// 0) after "** Warning in routine READ_CROSS_SECTION **":
//   - "Layer lies partly inside the layer below it": a layer whose inner
//     radius lies below the outer radius of the layer before it (for a
//     helix layer the average radii of its elements), with both layer
//     numbers, both radii and the overlap; the outer radius of the layer
//     below as an inner radius that, typed back, gives no warning (rounded
//     up at its printed digits where needed);
//   - "Helix elements need more than the circumference of their layer": a
//     tendon, beam, pitch or ring stiffness layer whose elements, side by
//     side across their lay direction, cover more than the circumference at
//     their pitch radius: the sum over the slots of n w / (2 pi R
//     cos(alpha)), in per cent (F10.1, or E12.6 from 1e6 on).  The width w
//     is known for circular and pipe elements (the outer diameter) and
//     rectangular ones (the width); general and resulting elements, whose
//     profiles may nest, count with no width.  A ring stiffness layer of
//     round elements only needs the circumference 2 pi
//     CONTACT_LAYER_RADIUS(alpha, N, RHEL) at its lay angle, where circles
//     of the mean diameter touch (the radius at which the reader places or
//     checks such a layer) in double precision; that over 2 pi R is its
//     fraction.  A contact layer's rods may press on each other below
//     their locking radius and are not checked;
//   - "Round helix elements overlap their neighbours along the pipe": a
//     ring stiffness layer of round elements whose share of the pitch
//     along the pipe, n d / (2 pi R cos(alpha)) summed over the slots (in
//     per cent, as above), exceeds 1 + ALONG_PIPE_TOLERANCE and exceeds
//     the fraction across the pipe by that tolerance too (where both
//     models hold and agree, the warning above says it).
// Radii and widths that agree to within a relative GEOMETRY_TOLERANCE
// touch and give no warning.  NWARN is the number of warnings.
inline constexpr double GEOMETRY_TOLERANCE = 1.0e-6;
void CHECK_LAYER_GEOMETRY(int IPRINT, int ISCR, int& NWARN);
