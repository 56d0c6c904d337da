// fatigue_counts.h - the counts of the fatigue tables that the main program
// prints in its fatigue runtime statistics: the number of short-term
// conditions (FATIGUE_CONDITIONS), of fatigue load cases
// (FATIGUE_LOAD_CASES.LOAD_CASE_COUNT), of hot spots and helix positions
// (FATIGUE_PARAMETERS.HOTSPOT_COUNT, POSITION_COUNT), and the number of time
// steps of the response series that the short-term helix fatigue analysis
// analysed last.  Each is 0 until its reader or analysis has run.  The load
// cases and parameters are the fatigue settings records
// (fatigue_settings.h), the conditions their own record
// (fatigue_conditions.h); the time-step count is kept here until its
// analysis owns it.
#pragma once

#include "fatigue/fatigue_settings.h"

// FATIGUE_CONDITIONS.CONDITION_COUNT: the short-term conditions read.
#include "fatigue/fatigue_conditions.h"

struct HelixFatigueCounts {
  int TIME_STEPS = 0;       // time steps of the last successfully analysed window
};
extern HelixFatigueCounts HELIX_FATIGUE_COUNTS;
