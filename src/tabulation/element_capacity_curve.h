// element_capacity_curve.h - the component capacity curve of one cylinder
// layer or helix component, derived from its stress table over curvature
// levels and tension levels, and handed to the stress tabulation driver
// through the element capacity-curve scratch file.
#pragma once

#include <span>
#include <string>

// S(NK, NT)  the stress (or utilisation) table, row = curvature level CK(k),
//            column = tension level
// U(NU)      usage factors; SCAP the stress capacity
// LAYER, ISLOT, ID  the component: layer number, slot (0 for a cylinder
//            layer), identifier (printed trimmed)
// ICAP       the open scratch file
// ALLOW(NT, NU) out: column u holds, per tension level, the curvature at
//            which the column of S reaches U(u) SCAP (INTERPOLATE_CURVES:
//            linear, extrapolated beyond the grid, never below 0)
// To ICAP: the label line ('Layer number.: ',I2,' Identifier.: ',A) and NU
// free-format records of NT real*8 values.
// The interpolation takes each column as a function of the curvature that
// rises or falls with it (a grid of curvatures of one sign).  Every value
// is tested before anything is written: an allowable curvature that is not
// a finite number (two equal stresses around the stress level, as a grid
// of equal curvatures gives) makes ISTAT = -1 after an empty line,
// "** Error in routine ELEMENT_CAPACITY_CURVE **", "Allowable curvature is
// not a finite number", "Layer number.........: ", "Helix component number: "
// (a helix component only), "Tension level........: " (I5 each) and
// "Usage factor.........: " (E12.6).  Nothing is written to ICAP then.
void ELEMENT_CAPACITY_CURVE(std::span<const double> S, std::span<const double> CK, int NT, int NK, int NU,
                            std::span<const double> U, double SCAP, int LAYER, int ISLOT, const std::string& ID,
                            int ICAP, std::span<double> ALLOW, int IPRINT, int& ISTAT);
