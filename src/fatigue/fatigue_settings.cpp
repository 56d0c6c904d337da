// fatigue_settings.cpp - the one instance of each fatigue settings record and
// the allocation of the short-term result arrays.
#include "fatigue/fatigue_settings.h"

FatigueParameters FATIGUE_PARAMETERS;
FatigueLoadCases FATIGUE_LOAD_CASES;
FatigueResults FATIGUE_RESULTS;

void ALLOCATE_FATIGUE_RESULTS(int NHOT, int NPOS, int NCASE) {
  FatigueResults& r = FATIGUE_RESULTS;
  r.STRESS_MEAN.allocate(NHOT, NPOS, NCASE);
  r.STRESS_STD.allocate(NHOT, NPOS, NCASE);
  r.UPCROSSING_PERIOD.allocate(NHOT, NPOS, NCASE);
  r.PEAK_PERIOD.allocate(NHOT, NPOS, NCASE);
  r.ACCUMULATED_DAMAGE.allocate(NHOT, NPOS, NCASE);
  r.FATIGUE_LIFE.allocate(NHOT, NPOS, NCASE);
}
