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

void TORVEX3(int ILOAD, double TEFF, double TORQ, std::span<const int> IBC, int ITEST, int ISTIF, int IPLOT,
             int& ISTAT, int IPRINT) {
  (void)ILOAD, (void)TEFF, (void)TORQ, (void)IBC, (void)ITEST, (void)ISTIF, (void)IPLOT;
  not_available(IPRINT, "TORVEX3", ISTAT);
}

void ARETAB(int LAYER, int ISLOT, double TMIN, double TMAX, int NT, int IPRINT, int& ISTAT) {
  (void)LAYER, (void)ISLOT, (void)TMIN, (void)TMAX, (void)NT;
  not_available(IPRINT, "ARETAB", ISTAT);
}

void CRS_BENDING(std::span<const double> FCONT, std::span<const double> X, double KMAX, int ITEST, int IPLOT,
                 int& ISTAT, int IPRINT) {
  (void)FCONT, (void)X, (void)KMAX, (void)ITEST, (void)IPLOT;
  not_available(IPRINT, "CRS_BENDING", ISTAT);
}

void HELIX_BENDING(double TEFF, double KAMP, double X2, double X3, double PRANGE, int NPOS, double KDIR, int LAYER,
                   int ISLOT, int METHOD, int IBUNDLE, double B1, double B2, int IPRINT, int& ISTAT) {
  (void)TEFF, (void)KAMP, (void)X2, (void)X3, (void)PRANGE, (void)NPOS, (void)KDIR, (void)LAYER, (void)ISLOT;
  (void)METHOD, (void)IBUNDLE, (void)B1, (void)B2;
  not_available(IPRINT, "HELIX_BENDING", ISTAT);
}

void HELIX_TS_BENDING(const std::string& FILE, double TEFF, double X2, double X3, double& PHI, int LAYER, int ISLOT,
                      int METHOD, int IPRINT, int& ISTAT) {
  (void)FILE, (void)TEFF, (void)X2, (void)X3, (void)PHI, (void)LAYER, (void)ISLOT, (void)METHOD;
  not_available(IPRINT, "HELIX_TS_BENDING", ISTAT);
}

void HELIX_BITUMEN_BENDING(double TEFF, double KAMP, double X2, double X3, double PRANGE, int NPOS, double KDIR,
                           double TPER, int NTPER, int NPER, int LAYER, int ISLOT, double BK, double BC, int IPRINT,
                           int& ISTAT) {
  (void)TEFF, (void)KAMP, (void)X2, (void)X3, (void)PRANGE, (void)NPOS, (void)KDIR, (void)TPER, (void)NTPER;
  (void)NPER, (void)LAYER, (void)ISLOT, (void)BK, (void)BC;
  not_available(IPRINT, "HELIX_BITUMEN_BENDING", ISTAT);
}

void CYLINDER_STRESS_COMPONENTS(std::span<const double> LOADS, int N, int MODE, int IPRINT, int& ISTAT) {
  (void)LOADS, (void)N, (void)MODE;
  not_available(IPRINT, "CYLINDER_STRESS_COMPONENTS", ISTAT);
}

void MODAL_DAMPING(std::string& FILE, int IPRINT, int& ISTAT) {
  (void)FILE;
  not_available(IPRINT, "MODAL_DAMPING", ISTAT);
}

void STRESS_TABULATION(std::span<const double> T, std::span<const double> CK, int NT, int NK, int NPOS, int NU,
                       std::span<const double> U, int IPRINT, int& ISTAT) {
  (void)T, (void)CK, (void)NT, (void)NK, (void)NPOS, (void)NU, (void)U;
  not_available(IPRINT, "STRESS_TABULATION", ISTAT);
}

void READ_EXTREME_ANALYSIS_INPUT(int IUNIT, int IPRINT, int ISEP, const std::string& FILE, int ISCR, int& ISTAT) {
  (void)IUNIT, (void)ISEP, (void)FILE, (void)ISCR;
  not_available(IPRINT, "READ_EXTREME_ANALYSIS_INPUT", ISTAT);
}

void EXTREME_ANALYSIS(int IPRINT, int ISCR, int& ISTAT) {
  (void)ISCR;
  not_available(IPRINT, "EXTREME_ANALYSIS", ISTAT);
}

void READ_SN_LIBRARY(int IUNIT, int IPRINT, int ISEP, const std::string& FILE, int IPRT, int& ISTAT) {
  (void)IUNIT, (void)ISEP, (void)FILE, (void)IPRT;
  not_available(IPRINT, "READ_SN_LIBRARY", ISTAT);
}

void READ_FATIGUE_INPUT(int IUNIT, int IPRINT, int ISEP, const std::string& FILE, int ISCR, int& ISTAT) {
  (void)IUNIT, (void)ISEP, (void)FILE, (void)ISCR;
  not_available(IPRINT, "READ_FATIGUE_INPUT", ISTAT);
}

void READ_FATIGUE_CONDITIONS(int IUNIT, int IPRINT, const std::string& FILE, int ISEP, int ISCR, int& ISTAT) {
  (void)IUNIT, (void)FILE, (void)ISEP, (void)ISCR;
  not_available(IPRINT, "READ_FATIGUE_CONDITIONS", ISTAT);
}

void FATIGUE_ANALYSIS(int IPRINT, int ISCR, int& ISTAT) {
  (void)ISCR;
  not_available(IPRINT, "FATIGUE_ANALYSIS", ISTAT);
}

void HELIX_FATIGUE(const std::string& RESP, std::string& NAME, int IPRINT, int& ISTAT) {
  (void)RESP, (void)NAME;
  not_available(IPRINT, "HELIX_FATIGUE", ISTAT);
}

void HISTOGRAM_TO_TIMESERIES(int IUNIT, int IPRINT, int ISEP, const std::string& FILE, int ISCR, int& ISTAT) {
  (void)IUNIT, (void)ISEP, (void)FILE, (void)ISCR;
  not_available(IPRINT, "HISTOGRAM_TO_TIMESERIES", ISTAT);
}
