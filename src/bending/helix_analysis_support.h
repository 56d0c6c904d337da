// helix_analysis_support.h - what the helix element bending analyses
// (performance, time series, bitumen model) share: their listing blocks,
// the scratch file of re-solved axisymmetric states that HELIX_ASTRESS
// reads, and the opening of their output files with an error report.
//
// Listing blocks (text lines after five blanks, Ew.d and Iw as in the
// layouts of the analyses):
//   banner    three empty lines, a rule, the title, a rule, two empty lines
//   element   two empty lines, a rule of 50 "-", "Layer number...............: "
//             (I2), "Helix component number.....: " (I2),
//             "Lay angle..................: " in degrees (E14.6), the rule, an
//             empty line
//   position  two empty lines, the rule, "X2-coordinate .............: ",
//             "X3-coordinate .............: ", "Helix position.............: "
//             in degrees (each E14.6), the rule, an empty line
//
// The plot files and records of these analyses (and of the stress
// tabulation) hold single-precision values: a result beyond that range
// would be written as Infinity, so an analysis checks its series before it
// writes them and fails when they do not fit.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "frame/unit_numbers.h"

// The failure exit of a helix analysis ROUTINE: its header on IPRINT after
// whatever the failing step wrote, unless that step reported under the
// routine's own header already (REPORTED), and ISTAT = -1.
struct HelixAnalysisFailure {
  std::string_view routine;
  int iprint;
  int& istat;
  void operator()(bool reported = false) const;
};

// The banner with a rule of RULE "-" characters.
void HELIX_ANALYSIS_BANNER(int IUNIT, std::string_view TITLE, int RULE);

void HELIX_ANALYSIS_ELEMENT_BLOCK(int IUNIT, int LAYER, int ISLOT, double ALPHA);

void HELIX_ANALYSIS_POSITION_BLOCK(int IUNIT, double X2, double X3, double PHI);

// Opens "axisymmetrical_response.dat" on unit 50 (direct access, REPLACE,
// records of the stored system) and writes record 1, the state at the
// reference tension TREF, then records 2 .. NT + 1, the states at T(1 .. NT),
// with AXSYRESP_FILE. ISTAT 0; -1 after AXSYRESP_FILE's error lines (also
// when no system has been built in this run: the file is then not opened),
// to which the caller adds its own header; -2 when the file cannot be
// opened, after the header of ROUTINE, "Open error of axi-symmetrical
// response file", "File name.....: " and "Error code....: " (I5).
void HELIX_STORE_STATES(std::string_view ROUTINE, double TREF, int NT, std::span<const double> T, int IPRINT,
                        int& ISTAT);

// The trailer of a hysteresis plot of NPOS positions DPHI apart: the axis
// texts, then as legends the position angles as given (F8.3, degrees).
void HELIX_HYSTERESIS_TRAILER(int IUNIT, int NPOS, double DPHI);

// Closes unit 50 and deletes the file (nothing when it is not open).
void HELIX_DELETE_STATES();

// Opens the formatted output FILE on IUNIT (an existing file is
// overwritten). True on success; otherwise the header of ROUTINE,
// "Open error of output file", "File name.....: " and "Error code....: "
// (I5) on IPRINT.
bool HELIX_OPEN_OUTPUT(std::string_view ROUTINE, int IUNIT, std::string_view FILE, int IPRINT);

// True when every value of V is finite and its magnitude at most the
// largest single-precision value, 3.4028235e38.
bool REAL4_RANGE(std::span<const double> V);

// True when the first N values of the series of HELIX_STRESS_SERIES, and
// the sums SAX + SBA and SAX + SBA + SB + SF that HELIX_STRESS_TS_OUTPUT
// writes, are within REAL4_RANGE.
bool HELIX_SERIES_REAL4_RANGE(int N);

// The error lines of a helix analysis whose results leave that range: the
// header of ROUTINE, "Series beyond the single-precision range of the
// plot files", "Helix position.............: " in degrees (E14.6).
void HELIX_RANGE_ERROR(std::string_view ROUTINE, double PHI, int IPRINT);

// After such a report: the inputs the series come from, the cross section
// and the main input's lines of the loads and the lines LINES of the
// analysis's data group, and the file FILE when given (the curvature time
// series).
void HELIX_ANALYSIS_INPUTS(int IPRINT, std::vector<int> LINES, std::string_view FILE = {});
