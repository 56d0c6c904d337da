// long_term_results.h - LT_FPROS, the result processing of a long-term
// fatigue analysis, and the report steps it ends with.
//
// LT_FPROS sums the weighted damages of all short-term conditions (the
// records of the contributions scratch file, damage_contribution_files.h)
// into the damage over the accumulation time T of every response, finds the
// critical hot spot and helix position of each load case and the relative
// contribution of each condition there, and reports:
//   - to the run's listing: damage and life per hot spot and load case, and
//     the contributions of the conditions;
//   - to "fatigue_analysis_results.lis" (unit 106): the life of each load
//     case in case order and sorted, the sorted contributions, and when
//     requested the cycle distribution report of the ten most critical load
//     cases and the statistical uncertainty report;
//   - to "accumulated_fatigue_damage.sfd" (unit 108): the long-term damage
//     rate of every response in the layout of a short-term damage file;
//   - to the manager's result interface (RUN_CONTROL.RESULT_UNIT, when
//     above 0 and open): a summary and the cycle distribution report;
//   - with CYCLE DISTRIBUTION: "accumulated_distributions.dis" (SDACC1B or
//     SDACC2B) and the histograms "fatigue_histograms.plo" (unit 111; the
//     accumulated distributions are read back on unit 110).
// Every file is named with the FOLDER prefix.  Responses are in the order
// hot spot fastest, then helix position, then load case.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "frame/unit_numbers.h"
#include "runtime/runtime.h"


// ICON, IUNC: the open contributions and uncertainty scratch files (the
// latter read only with the short-term uncertainty assessment); IPRINT the
// listing; ISCR the screen (progress level 1); RESPID the NR response
// identifiers (80 characters); TDUR the mean analysed duration of the
// conditions; ISTAT 0, or -1 with the error lines on IPRINT (the files
// written so far stay).  A long-term uncertainty assessment needs the
// accumulated cycle distributions: without CYCLE DISTRIBUTION it is refused
// before anything is written.
void LT_FPROS(int ICON, int IUNC, int IPRINT, int ISCR, std::span<const std::string> RESPID, float TDUR, int& ISTAT);

// The refusal of a long-term uncertainty assessment without the cycle
// distribution, under the header HEADER, naming the fatigue input that
// lacks CYCLE DISTRIBUTION and the line of the conditions file that asks
// for the assessment; true when the settings agree.
bool LONG_TERM_UNCERTAINTY_POSSIBLE(int IPRINT, std::string_view HEADER);

namespace long_term {

// The long-term results that the report steps work on.
struct Results {
  int nh = 0, np = 0, nc = 0, nr = 0, nw = 0;
  float t = 0.0f;                  // accumulation time
  float tdur = 0.0f;               // mean analysed duration of the conditions
  rt::Array1<float> d, l, s;       // per response: damage over T, life, short-term standard deviation
  rt::Array1<int> hc, pc, ix;      // per load case: critical hot spot and position; cases by life
  std::span<const std::string> respid;
  int iprint = 16, iscr = 6;
  int ires = LT_RESULTS_UNIT;      // results file
  int iri = -1;                    // result interface, -1 when not written
  std::string distribution_name;   // accumulated distribution file (FOLDER-prefixed)
  int ncl = 0;                     // classes of the accumulated distribution file, once opened
  float sf = 1.0f;                 // resulting stress correction factor

  int index(int h, int p, int j) const { return h + nh * (p - 1) + nh * np * (j - 1); }
  float dmg(int h, int p, int j) const { return d(index(h, p, j)); }
};

// The cycle distribution report; false after a failure (callee's lines and
// the LT_FPROS error line written).
bool cycle_distribution_report(Results& r);
// The statistical uncertainty report; false after a failure.
bool uncertainty_report(Results& r);

}  // namespace long_term
