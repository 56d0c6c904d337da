// fatigue_counts.cpp - the one instance of each fatigue count record.
#include "fatigue/fatigue_counts.h"

FatigueConditions FATIGUE_CONDITIONS;
FatigueLoadCases FATIGUE_LOAD_CASES;
FatigueParameters FATIGUE_PARAMETERS;
HelixFatigueCounts HELIX_FATIGUE_COUNTS;
