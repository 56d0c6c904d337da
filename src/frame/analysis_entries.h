// analysis_entries.h - the main program's contract with the analyses: the
// entry routine of every reader and analysis that the run sequence calls,
// with its argument list.  Every entry reports through ISTAT: 0 success,
// -1 failure (the main program ends the run at any non-zero value).
//
// Units passed by the main program: 16 listing, 6 console, 47 main plot
// file; IUNIT of a topic reader is the main program's input-unit variable
// (12, the main input file's unit, until READ_CROSS_SECTION sets it to 90).
// ISEP of a topic reader: 1 separate file, 0 the reader shares the main
// input file and skips data groups it does not know without a word.
#pragma once

#include <span>
#include <string>

// --- Cross-section model and axisymmetric analysis ------------------------

// Reads the cross-section data file FILE (200 characters, FOLDER-prefixed by
// the reader) into the cross-section model; sets IUNIT to 90 on entry.
void READ_CROSS_SECTION(int& IUNIT, int IPRINT, const std::string& FILE, int ISEP, int ISCR, int& ISTAT);

// The axisymmetric solvers: standard (AXI-SYMMETRICAL SOLVER 2) and extended
// (3, the default).  IBC holds three boundary flags (axial, torsional, 0).
void TORVEX2(int ILOAD, double TEFF, double TORQ, std::span<const int> IBC, int ITEST, int ISTIF, int IPLOT,
             int& ISTAT, int IPRINT);
void TORVEX3(int ILOAD, double TEFF, double TORQ, std::span<const int> IBC, int ITEST, int ISTIF, int IPLOT,
             int& ISTAT, int IPRINT);

// Tabulates the axisymmetric response of component slot ISLOT of layer LAYER
// over NT effective tensions from TMIN to TMAX.
void ARETAB(int LAYER, int ISLOT, double TMIN, double TMAX, int NT, int IPRINT, int& ISTAT);

// --- Bending response and layer stresses ----------------------------------

// FCONT and X: the interface contact forces and the solution vector of the
// stored axisymmetric system (AXSY_SOLUTION).
void CRS_BENDING(std::span<const double> FCONT, std::span<const double> X, double KMAX, int ITEST, int IPLOT,
                 int& ISTAT, int IPRINT);
void HELIX_BENDING(double TEFF, double KAMP, double X2, double X3, double PRANGE, int NPOS, double KDIR, int LAYER,
                   int ISLOT, int METHOD, int IBUNDLE, double B1, double B2, int IPRINT, int& ISTAT);
// FILE: the curvature time-series file (200 characters, no FOLDER prefix);
// PHI is brought into 0 .. 2 pi in place.
void HELIX_TS_BENDING(const std::string& FILE, double TEFF, double X2, double X3, double& PHI, int LAYER, int ISLOT,
                      int METHOD, int IPRINT, int& ISTAT);
void HELIX_BITUMEN_BENDING(double TEFF, double KAMP, double X2, double X3, double PRANGE, int NPOS, double KDIR,
                           double TPER, int NTPER, int NPER, int LAYER, int ISLOT, double BK, double BC, int IPRINT,
                           int& ISTAT);
// LOADS: 4 x N values, column-major (axial force, torque, curvature, angle
// in radians per load case); MODE 1 cylinder layers, 2 composite pipe plies.
void CYLINDER_STRESS_COMPONENTS(std::span<const double> LOADS, int N, int MODE, int IPRINT, int& ISTAT);
// FILE: the eigenmode file (200 characters), replaced by its FOLDER-prefixed
// form.  Reads MODAL_DAMPING_INPUT.
void MODAL_DAMPING(std::string& FILE, int IPRINT, int& ISTAT);

// --- Stress tabulation, capacity curves and extreme response -------------

void STRESS_TABULATION(std::span<const double> T, std::span<const double> CK, int NT, int NK, int NPOS, int NU,
                       std::span<const double> U, int IPRINT, int& ISTAT);
void READ_EXTREME_ANALYSIS_INPUT(int IUNIT, int IPRINT, int ISEP, const std::string& FILE, int ISCR, int& ISTAT);
void EXTREME_ANALYSIS(int IPRINT, int ISCR, int& ISTAT);

// --- Fatigue analysis ------------------------------------------------------

// IPRT 1 lists the curves read (the main program passes 0).
void READ_SN_LIBRARY(int IUNIT, int IPRINT, int ISEP, const std::string& FILE, int IPRT, int& ISTAT);
void READ_FATIGUE_INPUT(int IUNIT, int IPRINT, int ISEP, const std::string& FILE, int ISCR, int& ISTAT);
// The file name comes before the flag in this call.
void READ_FATIGUE_CONDITIONS(int IUNIT, int IPRINT, const std::string& FILE, int ISEP, int ISCR, int& ISTAT);
void FATIGUE_ANALYSIS(int IPRINT, int ISCR, int& ISTAT);
// RESP: the global response file prefix; NAME: the generic name of the
// output files (the main program passes a copy of RESP).
void HELIX_FATIGUE(const std::string& RESP, std::string& NAME, int IPRINT, int& ISTAT);
void HISTOGRAM_TO_TIMESERIES(int IUNIT, int IPRINT, int ISEP, const std::string& FILE, int ISCR, int& ISTAT);
