// extreme_capacity_check.h - one extreme condition of the extreme response
// analysis: per extreme load case of EXTREME_INPUT the Y-curvature,
// Z-curvature and tension series of the condition's global response pair,
// scaled and cut to the analysis time window, the resultant curvature, the
// utilisation of every time step against CROSS_SECTION_CURVE, its largest
// value (deterministic extreme) and, in statistical mode, its Weibull-based
// statistical extreme (WEIPEX, percentile of the Gumbel extreme).
//
// The resultant curvature is taken in single precision (RESULTANT_CURVATURE);
// one beyond that range stops the call with "Resultant curvature that is
// not a finite number", a utilisation that is not a finite number in single
// precision with "Utilisation that is not a finite number", each followed
// by the lines of NON_FINITE_SAMPLE_LINES (condition, load case, sample,
// time).
//
// Files: the global response pair GENERIC + ".key" (unit 82) / ".ts"
// (unit 81, left open), FOLDER prefixed; with UTILISATION TIMESERIES EXPORT
// the utilisation series pair "util_" + UTILNAME + ".ts" (unit 83, records
// of NW words, at least 2: record 1 that record length and NLC + 1, record 2
// the window's times, record j + 2 the utilisation of load case j) and
// "util_" + UTILNAME + ".key" (unit 80: " time", "extreme_load_case_<j>" per
// load case, "END"), FOLDER prefixed.  "util_" goes before the file's own
// name, in UTILNAME's folder: "sub/sea_state_01" gives
// "sub/util_sea_state_01.ts".  No name is cut.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "frame/unit_numbers.h"

// A utilisation file of the condition UTILNAME: "util_" before the file's
// own name, in the condition's folder ("sub/sea_state_01" gives
// "sub/util_sea_state_01" + EXTENSION), FOLDER prefixed; never cut.
std::string UTILISATION_FILE_NAME(std::string_view UTILNAME, std::string_view EXTENSION);


// GENERIC: the condition's generic name (200 characters); UTILNAME: the
// base name of the utilisation files, set to GENERIC when blank.  DETMAX,
// STATMAX, FITSTAT: NLC values (STATMAX and FITSTAT are written only in
// statistical mode; FITSTAT is WEIPEX's status).  ISTAT 0, or -1 after the
// error block "** Error in routine EXTREME_CAPACITY_CHECK**" on IPRINT; the
// load cases before a failing one keep their results.
void EXTREME_CAPACITY_CHECK(const std::string& GENERIC, std::string& UTILNAME, std::span<float> DETMAX,
                            std::span<float> STATMAX, std::span<int> FITSTAT, int IPRINT, int& ISTAT);
