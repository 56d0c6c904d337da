// histogram_conversion.h - HISTOGRAM_TO_TIMESERIES: a histogram of
// curvature cycles turned into input of the long-term fatigue analysis.
//
// The histogram file (text, lines read whole up to 1000 columns, comment
// lines skipped; identifier lines of 80 columns) holds blocks
//   HISTOGRAM CONDITIONS
//   NBIN
//   N_i  min-curvature  max-curvature  effective-tension  direction(deg)   (NBIN lines)
//   END HISTOGRAM CONDITIONS                                               (accepted, ignored)
// ended by END.  Each bin (N_i cycles per year between the two curvatures,
// about the axis direction, at the tension) becomes a sine series of 1000
// steps, 100 per period of the mean cycle period 3.1536e7 / (total cycles),
// written as the series pair "Cycle_Class<i>.ts" / ".key" (keys time, te,
// cy, cz); the whole block becomes "fatigue_condition.inp", one condition
// per bin with the bin's share of all cycles as its probability.  All
// outputs are FOLDER-prefixed; every block rewrites them.  Units: 36 the
// series files, 24 the key files, 48 the conditions file.
//
// Failures: ISTAT -1 after an empty line, "** Error in routine HISTOGRAM TO
// TIMESERIES **" and "Open error of input fatigue data file", or "Read
// error in line <n> on input file" (a line-reader failure, a value that
// cannot be read, a value line with too few values, a line that is no
// identifier, after a warning when ISEP is 1), followed where a value is
// refused (a negative bin count or number of cycles, a block without
// cycles) by a line naming it, or where a count passes its limit (more bins
// than the conditions file may hold, more cycles per year in all bins than
// the listing shows) by "Limit exceeded: at most ...".  Both limits are
// checked before any file is written.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "fatigue/fatigue_conditions.h"
#include "frame/analysis_entries.h"
#include "frame/keyword_tables.h"

// Every bin becomes one short-term condition of the conditions file.
inline constexpr int HISTOGRAM_MAX_BINS = FATIGUE_MAX_CONDITIONS;
// The most cycles per year of all bins together (the ten digits of the
// listing's field): one cycle every 3 ms all year long.
inline constexpr long long HISTOGRAM_MAX_CYCLES = 9999999999LL;

// The declaration is the main program's entry (analysis_entries.h):
//   void HISTOGRAM_TO_TIMESERIES(int IUNIT, int IPRINT, int ISEP, const std::string& FILE, int ISCR, int& ISTAT);

// What HISTOGRAM_TO_TIMESERIES with the same arguments would write, found
// by reading the histogram file FILE on IUNIT as it reads it (its reports
// of the reading go to IPRINT and ISCR; no file is written): BIN_LINE(i)
// (from 0) the line of bin i + 1 in the last block converted that has such
// a bin (each block rewrites the series pairs of its bins), its size the
// most bins of a block converted, and LAST_BLOCK_BINS the bins of the last
// block converted (the conditions of the conditions file it leaves).  The
// reading stops where the conversion would fail; a file that cannot be
// opened converts nothing.
void HISTOGRAM_BINS(int IUNIT, int IPRINT, int ISEP, const std::string& FILE, int ISCR, std::vector<int>& BIN_LINE,
                    int& LAST_BLOCK_BINS);

// The identifiers of the histogram file, in the order the converter
// compares them.
std::span<const KeywordEntry> HISTOGRAM_KEYWORDS();
