// pending_analyses.cpp - stand-ins for the analysis entries that this build
// does not contain yet.  Each one writes an error block to the listing
// saying that its analysis is not available in this build and fails with
// status -1, so that the run reports the step as an error and stops: a
// requested analysis that cannot run is never reported as a success.
// Each stand-in is deleted when its analysis is added.
#include <string_view>

#include "frame/analysis_entries.h"
#include "frame/runtime.h"

namespace {

void not_available(int iprint, std::string_view routine, int& istat) {
  const std::string header = "** Error in routine " + std::string(routine) + " **";
  rt::write(iprint, "(/5X,A/5X,A)", header, "Analysis not available in this build");
  istat = -1;
}

}  // namespace

void EXTREME_ANALYSIS(int IPRINT, int ISCR, int& ISTAT) {
  (void)ISCR;
  not_available(IPRINT, "EXTREME_ANALYSIS", ISTAT);
}
