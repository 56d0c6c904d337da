// capacity_curve_files.h - the capacity-curve text file (its writer and the
// two readers that fill HELIX_ELEMENT_CURVE and CROSS_SECTION_CURVE) and the
// two listing printers of a curve: the allowable-curvature table and the
// normalised polar form.
//
// File form (formatted text; "**" lines are comments to the readers):
//   **
//   ** Number of tension levels
//    NT
//   ** Number of usage factors
//    NU
//   **  /  **   Capacity curve - allowable curvature  /  **   ------...
//   **  /  **   Effective   True        Usage factor    /  **   tension     tension
//   27 blanks, then 2X,E10.4 per usage factor (20 per line)
//   **
//   NT lines: 3 blanks, then 2X,E10.4 for the effective tension, the true
//   tension and the NU allowable curvatures (20 values per line)
// The readers take each data line in free format (blanks or commas): NT and
// NU greater than 1, 2 + NU values on one line of at most 400 characters,
// no negative true tension, usage factors greater than 0 and ascending, a
// positive tension in the column of the polar form and, for every usage
// factor, a positive allowable curvature at some tension level.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "tabulation/capacity_curves.h"

// Writes the file form of the curve B(NT, NU) with the usage factors U(NU),
// the effective tensions TE(NT) and the true tensions TT(NT) to the open
// unit IUNIT.  Nothing for NT < 2 or NU < 2.
void WRITE_CAPACITY_CURVE_FILE(std::span<const double> B, int NT, int NU, std::span<const double> U,
                               std::span<const double> TE, std::span<const double> TT, int IUNIT);

// Read FILE (up to 200 characters, used as passed: no FOLDER prefix is
// added) on unit 111 into HELIX_ELEMENT_CURVE (polar form on the true
// tension) or CROSS_SECTION_CURVE (polar form on the effective tension).
// IPR = 1 prints the curve to IPRINT.  ISTAT 0, or -1 after the reader's
// error report on IPRINT.
void READ_HE_CAPACITY_CURVE_DATAFILE(const std::string& FILE, int IPR, int IPRINT, int& ISTAT);
void READ_CC_CAPACITY_CURVE_DATAFILE(const std::string& FILE, int IPR, int IPRINT, int& ISTAT);

// MODE of PRINT_ALLOWABLE_CURVATURE: the tensions its rows begin with.
struct CurveTensions {
  enum : int { EFFECTIVE = 1, TRUE_TENSION = 2, BOTH = 3 };
};

// The table of the curve B(NT, NU) on IUNIT: MODE EFFECTIVE with the
// effective tension TE, TRUE_TENSION with the true tension TT, any other
// value (BOTH) with both. Nothing for NT < 1.
void PRINT_ALLOWABLE_CURVATURE(std::span<const double> B, int NT, int NU, std::span<const double> U,
                               std::span<const double> TE, std::span<const double> TT, int MODE, int IUNIT);

// The polar form R(NF, NANG) over the rows F(NF) and the angles THETA(NANG)
// (radians, printed in degrees) on IUNIT; callers pass NF = NU + 1.
// Nothing for NANG < 1.
void PRINT_POLAR_CAPACITY_CURVE(std::span<const double> R, int NANG, int NF, std::span<const double> F,
                                std::span<const double> THETA, int IUNIT);

// The block that names the input file of a capacity curve on IUNIT: two
// empty lines, a rule of 58 "-", "Capacity curve input file.: " FILE
// (trimmed), "Tension representation....:  " with "True tension on helix
// element" (HELIX) or "Effective tension on cross section", the rule.
void print_capacity_curve_source(std::string_view file, bool helix, int iunit);

// The polar form of C (PRINT_POLAR_CAPACITY_CURVE) on IUNIT, two empty
// lines, "Tension normalisation factor....: " and "Curvature normalisation
// factor..: " (each E12.6), an empty line.
void print_polar_capacity_summary(const CapacityCurves& c, int iunit);
