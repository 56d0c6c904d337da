// helix_fatigue.h - HELIX_FATIGUE, the short-term fatigue analysis of one
// element of the cross section (one helix component slot of a veduvil
// tendon, beam or pitch layer, or one isotropic cylinder layer) under one
// global response: the time-series pair "<RESP>.key" / "<RESP>.ts" holding
// the tension, the two curvature components and, optionally, the contact
// pressure of each fatigue load case.
//
// Per load case it reads and scales the case's series in the analysed time
// window, lists their statistics and forms the axisymmetric stresses of the
// element per time step (re-solving the stored axisymmetric system of the
// run for each step into the scratch file "axisymmetrical_response.dat", a
// block of steps at a time, so that the file stays in the memory of its
// unit, or interpolating the tabulated axisymmetric response); then, per
// helix position and hot spot, the hot-spot stress series, its cycles and
// damage (hotspot_stress_pipeline.h), whose results ST_FPROS writes under
// the generic name NAME.  The seven HELIX_STRESS_SERIES live for the call.
//
// Units: 82 the key file, 81 the series file, 80 the scratch file.
//
// Failures write an empty line and "** Error in routine HELIX_FATIGUE**"
// (after the failing routine's own lines, where it wrote any) and one
// detail line:
//   RESP blank                        "No global response file specified"
//   key file not opened               "Open error of global response key file"
//   key file not read                 "Error reading global response key file"
//   no key lines, record length <= 2  "Empty global response data file"
//   series file not opened            "Open error of global response timeseries file"
//   a series file whose header disagrees with its size, times that do not
//     ascend strictly (both after the lines of the check naming the file
//     and the fault), time vector or a case's series not read (unknown
//     identifier, read error), a time step that is not positive, a value
//     that is not a finite number (the last two followed by a line naming
//     the fault)      "Error reading global response timeseries file"
//   element not in the cross section  "Error, iconsistent data structure"
//   no hot spots                      "No hotspots specified"
//   RESULTING component without a helix fatigue stress specification
//                                     "Fatigue stress not specified for RESULTING helix element"
//   re-solution asked without a stored axisymmetric system (tested before
//     any file is opened, so that a file of the scratch file's name stays
//     as it was)          "No axi-symmetrical system has been built in this run"
// and no detail line after a failing axisymmetric or bending kernel or a
// short-term output file that could not be opened.  ISTAT -1 then; the
// files are closed and the scratch file deleted on every path.
#pragma once

#include "frame/analysis_entries.h"

// The declaration is the main program's entry (analysis_entries.h):
//   void HELIX_FATIGUE(const std::string& RESP, std::string& NAME, int IPRINT, int& ISTAT);
// RESP the series prefix (200 characters); NAME the generic name of the
// output files, set to RESP when blank; IPRINT the listing; ISTAT 0 / -1,
// or 1 when the analysis ran to its end but stress series that vary gave
// no cycle: each has a line on the listing after its results, and the
// analysis ends with "** Warning in routine HELIX_FATIGUE **", their
// number, the first one's identifier and the reason.  On success (ISTAT 0
// or 1) the analysed number of time steps is stored in
// HELIX_FATIGUE_COUNTS.TIME_STEPS (fatigue_counts.h).
