// capacity_curves.h - the capacity curves of the run: the record layout
// CAPACITY_CURVES with its two instances HELIX_ELEMENT_CURVE (the curve of
// the helix component being tabulated, on the true tension) and
// CROSS_SECTION_CURVE (the cross-section curve of the stress tabulation or
// of a capacity-curve file, on the effective tension); the normalised polar
// form of a curve, the utilisation of (curvature, tension) points against
// it, and the allowable curvatures interpolated from stress tables.
//
// A capacity curve gives, per usage factor, the allowable curvature as a
// function of tension.  Its polar form scales tension and curvature by the
// inverse of their largest values and tabulates the allowable polar radius
// over NANGLE polar angles (0 .. pi/2, end angles pulled inwards) and the
// usage factors (row 1 is usage factor 0 with radius 0).  The utilisation of
// a point is its usage factor interpolated in that table.
//
// Both instances start empty (counts 0, arrays empty).  The routine that
// fills an instance replaces its arrays (the capacity-curve readers,
// capacity_curve_files.h, or the stress tabulation) and sets every field;
// they stay to the end of the run or until the next filler.  Arrays are
// 1-based and column-major (rt::Array1 / rt::Array2): ALLOWABLE_CURVATURE(i, k)
// is tension level i, usage factor k; POLAR_RADIUS(k, j) is row k (usage
// factor POLAR_USAGE(k)) at angle POLAR_ANGLE(j).
#pragma once

#include <span>
#include <string>

#include "runtime/runtime.h"

struct CapacityCurves {
  int NTENSION = 0;                           // number of tension levels NT
  int NUSAGE = 0;                             // number of usage factors NU
  int NANGLE = 0;                             // number of polar angles, max(NT, 100)
  double CURVATURE_NORMALISATION = 0.0;       // 1 / largest allowable curvature
  double TENSION_NORMALISATION = 0.0;         // 1 / largest value of the polar form's tension column
  rt::Array2<double> POLAR_RADIUS;            // (NU + 1, NANGLE) allowable normalised polar radius
  rt::Array1<double> POLAR_USAGE;             // (NU + 1) 0, then the usage factors
  rt::Array1<double> POLAR_ANGLE;             // (NANGLE) radians
  rt::Array2<double> ALLOWABLE_CURVATURE;     // (NT, NU)
  rt::Array1<double> USAGE_FACTOR;            // (NU)
  rt::Array1<double> TRUE_TENSION;            // (NT) second tension column
  rt::Array1<double> EFFECTIVE_TENSION;       // (NT) first tension column
};

// The curve of one helix component (polar form on TRUE_TENSION).
extern CapacityCurves HELIX_ELEMENT_CURVE;
// The cross-section curve (polar form on EFFECTIVE_TENSION).
extern CapacityCurves CROSS_SECTION_CURVE;

// Frees the seven arrays of CURVE and sets its counts to 0 (the
// normalisation factors are kept).
void CLEAR_CAPACITY_CURVE(CapacityCurves& curve);

// The normalised polar form of the curve B(NT, NU) over the tension column
// TEN(NT) and the usage factors U(NU): R(NU + 1, NANG), THETA(NANG),
// F(NU + 1), TN = 1 / max(0, TEN), CN = 1 / max(0, B) (the callers pass
// NANG = max(NT, 100); nothing is done for NANG < 1).  A column without a
// positive value has no scale: its factor is set to 0 and the polar form
// is then not usable (callers test TN > 0 and CN > 0 before they use it;
// the readers reject such files).
void CAPACITY_CURVE(int NU, int NT, std::span<const double> TEN, std::span<const double> B,
                    std::span<const double> U, int NANG, std::span<double> R, std::span<double> THETA,
                    std::span<double> F, double& TN, double& CN);

// The utilisation of a point is interpolated between the usage factors by
// their polar radii, so a curve is usable only when its usage factors rise
// and each of them allows some curvature: a usage factor whose allowable
// curvature is 0 at every tension level has polar angle 0 at every tension
// level, and its polar radius has no value at any angle above 0.
//
// The first fault of the usage factors U(NU): a usage factor not greater
// than 0, or not greater than the one before it; empty when there is none.
// The text names the usage factor ("usage factor 0.100000E+00 ...").
std::string USAGE_FACTOR_FAULT(std::span<const double> U, int NU);
// The first usage factor U(k) whose allowable curvatures B(1 .. NT, k) are
// all 0 or less, named in the same form; empty when there is none.
std::string CAPACITY_COLUMN_FAULT(std::span<const double> B, int NT, int NU, std::span<const double> U);

// UT(p) = the utilisation of the point (KAPPA(p), |TENS(p)|), p = 1 .. N,
// against CROSS_SECTION_CURVE / HELIX_ELEMENT_CURVE (filled instances with
// a usable polar form).  The curvature keeps its sign.
void CC_CAPACITY_UTILISATION(std::span<const double> KAPPA, std::span<const double> TENS, int N,
                             std::span<double> UT);
void HE_CAPACITY_UTILISATION(std::span<const double> KAPPA, std::span<const double> TENS, int N,
                             std::span<double> UT);

// OUT(j), j = 1 .. NCURVE: the ordinate YT(N) at which the column
// TAB(1 .. N, j) reaches X (linear, extrapolated beyond the ends), never
// below 0.  TAB(N, NCURVE) by columns.
void INTERPOLATE_CURVES(std::span<const double> YT, int NCURVE, int N, std::span<const double> TAB, double X,
                        std::span<double> OUT);
