// stress_series_exports.h - the series that the short-term result
// processing hands to other programs and to the user:
//   the stress series file pair "<NAME>_stress.ts/.key" (units 91, 92):
//     "time", then per location its stress series "<RESPID>_fatigue_stress"
//     and, with the extended export, the case's curvature and tension
//     series and the four stress components of the helix model;
//   the helix response file pair "<NAME>_<HELIX_RESPONSE_FILE_ID>.ts/.key"
//     (units 97, 98): "time", then per case and helix position the local
//     curvatures "case<k>_hcurv2", "case<k>_hcurv3", the axial force
//     "case<k>_haxf" and the contact pressure "case<k>_ecpress";
//   the four stress components of a helix element (axial, friction,
//     axisymmetric bending, bending) and their statistics table;
//   the selection of the locations that get a debug stress plot.
// Both pairs have the form of a global response series set: data records
// of NW single-precision values, record 1 the record length and the last
// record, key line j naming record j + 1.
#pragma once

#include <span>
#include <string>

// The four stress component series of one location.
struct StressComponents {
  std::span<float> AXIAL, FRICTION, AXI_BENDING, BENDING;
};

// First call: opens the pairs that the fatigue input asks for and writes
// their first records.  False (after the error lines on IPRINT) when a file
// cannot be opened or written.  Every writer here reports a data record
// that cannot be written (ST_FPROS_WRITE_RECORD, OUTPUT_ERROR set).
bool OPEN_STRESS_SERIES_FILES(const std::string& NAME, int NW, std::span<const float> TIME, int IPRINT);

// The debug plot entry of location (ICASE, IPOS, IHS): the first entry of
// DEBUG_PLOT_LIST that names it (0 when none).  When found, the plot file
// "<NAME>_pf<i>.plo" is opened on unit 94; OPENED tells whether that
// succeeded (error lines on IPRINT otherwise).
int SELECT_DEBUG_PLOT(const std::string& NAME, int ICASE, int IPOS, int IHS, bool& OPENED, int IPRINT);

// The helix response series of case ICASE and position IPOS (at hot spot 1)
// and, at position 1, the contact pressure statistics on IPRINT.
void WRITE_HELIX_RESPONSE_SERIES(int NW, int ICASE, int IPOS, std::span<const double> K2L, std::span<const double> K3L,
                                 std::span<const double> FC, int IPRINT);

// Forms the four components from HELIX_STRESS_SERIES with the stress
// conversion and the helix fatigue stress specification; with
// STRESS_COMPONENT_STATISTICS 2 prints their table (SS the total stress).
void STRESS_COMPONENT_SERIES(int NW, std::span<const float> SS, const StressComponents& C, int IPRINT);

// The stress series of one location (and, with the extended export at
// position 1 and hot spot 1, the case's series).
void WRITE_LOCATION_SERIES(int NW, int ICASE, int IPOS, int IHS, const std::string& RESPID, std::span<const float> SS,
                           std::span<const float> Y, std::span<const float> Z, std::span<const float> T,
                           const StressComponents& C, int IPRINT);

// Last call: the final record 1 and end line of each open pair, then closed.
void CLOSE_STRESS_SERIES_FILES(int NW, int IPRINT);
