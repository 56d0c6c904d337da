// fatigue_counts.h - the counts of the fatigue tables that the main program
// prints in its fatigue runtime statistics: the number of short-term
// conditions, of fatigue load cases, of hot spots and helix positions, and
// the number of time steps of the response series that the short-term helix
// fatigue analysis analysed last.  Each is 0 until its reader or analysis
// has run.  The fatigue readers and analyses own and fill these records.
#pragma once

struct FatigueConditions {
  int CONDITION_COUNT = 0;  // short-term conditions read in the run
};
extern FatigueConditions FATIGUE_CONDITIONS;

struct FatigueLoadCases {
  int LOAD_CASE_COUNT = 0;  // fatigue load cases
};
extern FatigueLoadCases FATIGUE_LOAD_CASES;

struct FatigueParameters {
  int HOTSPOT_COUNT = 0;    // hot spots of the analysed element
  int POSITION_COUNT = 0;   // helix positions analysed
};
extern FatigueParameters FATIGUE_PARAMETERS;

struct HelixFatigueCounts {
  int TIME_STEPS = 0;       // time steps of the last successfully analysed window
};
extern HelixFatigueCounts HELIX_FATIGUE_COUNTS;
