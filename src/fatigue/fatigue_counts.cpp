// fatigue_counts.cpp - the one instance of the time-step count of the last
// helix fatigue analysis.
#include "fatigue/fatigue_counts.h"

HelixFatigueCounts HELIX_FATIGUE_COUNTS;
