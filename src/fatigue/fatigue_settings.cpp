// fatigue_settings.cpp - the one instance of each fatigue settings record,
// the growth of the load-case tables and the allocation of the short-term
// result arrays.
#include "fatigue/fatigue_settings.h"

// The one instance of each record; their starting values are the default member values.
FatigueParameters FATIGUE_PARAMETERS;
FatigueLoadCases FATIGUE_LOAD_CASES;
FatigueResults FATIGUE_RESULTS;

// Each call replaces all six arrays, zeroed, so results from an earlier allocation are lost.
void ALLOCATE_FATIGUE_RESULTS(int NHOT, int NPOS, int NCASE) {
  FatigueResults& r = FATIGUE_RESULTS;
  r.STRESS_MEAN.allocate(NHOT, NPOS, NCASE);
  r.STRESS_STD.allocate(NHOT, NPOS, NCASE);
  r.UPCROSSING_PERIOD.allocate(NHOT, NPOS, NCASE);
  r.PEAK_PERIOD.allocate(NHOT, NPOS, NCASE);
  r.ACCUMULATED_DAMAGE.allocate(NHOT, NPOS, NCASE);
  r.FATIGUE_LIFE.allocate(NHOT, NPOS, NCASE);
}

// The line tables are emptied with the identifier tables so that all eight stay as long as
// LOAD_CASE_COUNT; the element and input-file fields are left as they are.
void CLEAR_FATIGUE_LOAD_CASES() {
  FatigueLoadCases& c = FATIGUE_LOAD_CASES;
  c.LOAD_CASE_COUNT = 0;
  c.Y_CURVATURE_ID.clear();
  c.Z_CURVATURE_ID.clear();
  c.TENSION_ID.clear();
  c.CONTACT_PRESSURE_ID.clear();
  c.Y_CURVATURE_LINE.clear();
  c.Z_CURVATURE_LINE.clear();
  c.TENSION_LINE.clear();
  c.CONTACT_PRESSURE_LINE.clear();
}

// All eight tables grow together, so index LOAD_CASE_COUNT, after the increment, addresses the new
// case in each; FATIGUE_MAX_LOAD_CASES is not checked here.
void ADD_FATIGUE_LOAD_CASE() {
  FatigueLoadCases& c = FATIGUE_LOAD_CASES;
  const std::string blank(FATIGUE_ID_LENGTH, ' ');
  c.Y_CURVATURE_ID.push_back(blank);
  c.Z_CURVATURE_ID.push_back(blank);
  c.TENSION_ID.push_back(blank);
  c.CONTACT_PRESSURE_ID.push_back(blank);
  c.Y_CURVATURE_LINE.push_back(0);
  c.Z_CURVATURE_LINE.push_back(0);
  c.TENSION_LINE.push_back(0);
  c.CONTACT_PRESSURE_LINE.push_back(0);
  c.LOAD_CASE_COUNT += 1;
}
