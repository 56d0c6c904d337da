// hotspot_stress_pipeline.h - the inner work of the short-term helix
// fatigue analysis for one load case, helix position and hot spot: the
// hot-spot stress series from the axisymmetric stresses and the bending
// and friction stresses of the curvature series, its filtering, cycle
// counting and Miner damage per unit time, handed on to ST_FPROS; and the
// bending stress kernel of the tube and cylinder models.
//
// Hot-spot stress S(i) by STRESS_CALCULATION_METHOD (r the axial stress
// tension ratio, Emod the modulus of the helix fatigue stress
// specification, A and E the element's area and modulus):
//   1 helix model, specification 1: (SAX + SFR) r A [+ (SBX + SB) Emod / E]
//                  specification 2: (SAX + SFR) Emod / E [+ (SBX + SB) Emod / E]
//                  otherwise:       SAX [+ SBX + SB] + SFR
//   2, 3 tube models:               SAX [+ SBX + SB]
//   0 cylinder layer:               SAX + SB
// the bracketed parts for beam and pitch layers only (BEAM); SAX the
// axial stress, SBX the axisymmetric bending stress at the hot spot, SB the
// bending stress and SFR the friction stress (HELIX_STRESS_SERIES).  The
// counted series is S times the stress conversion factor, in single
// precision, after the optional frequency filter (a low pass whose period
// exceeds the record is not applied).  The cycle means of the mean stress
// correction include the mean that a high or band pass takes out.
#pragma once

#include <span>
#include <string>

// SB(i) = (K1(i) X3 + K2(i) X2) E, i = 1 .. N (nothing for N < 1).
void STRESS_SERIES_FROM_LOADS(int N, std::span<const double> K1, std::span<const double> K2, double E, double X2,
                              double X3, std::span<double> SB);

// What the analysis prepares for the pipeline: the case's series (NW
// values used of each), the element and its curve, and the work arrays
// (allocated once per analysis with the full series length; those that the
// run's options do not read are empty: the local curvatures and FC without
// the local helix response export, M and MS without a mean stress
// correction).
struct HotspotPipeline {
  int NW = 0;                      // steps of the analysed window
  float DT = 0.0f;                 // time step
  std::span<const float> TIME;     // the times from the first analysed step on
  std::span<const double> Y8, Z8;  // curvature series (double)
  std::span<const float> Y, Z, T;  // curvature and tension series as listed
  std::span<const double> SBA;     // axisymmetric bending stress per unit distance
  std::span<const double> FC;      // contact force (pressure) series
  double A = 0.0, E = 0.0;         // element area and modulus
  bool BEAM = false;               // a beam or pitch layer (its elements bend)
  float SF = 1.0f;                 // stress correction factor SCF * TCF
  int ICUT = 0, KSN = 0;           // SN curve: cut-off flag, segments
  std::span<const float> P;        //           parameters
  // Work arrays.
  std::span<double> K2L, K3L, SB1, SB2;
  std::span<float> SS, R, M, RS, MS;
  const std::string* NAME = nullptr;  // generic name of the output files
  int IPRINT = 16;
};

// The local curvature series K2L, K3L of helix position IPOS (local helix
// response export under the helix model).  ISTAT 0 or -1 (the kernel's
// error lines on the listing).
void HELIX_POSITION_CURVATURES(const HotspotPipeline& W, int IPOS, int& ISTAT);

// Why a stress series that varies gave no cycle: what the counting found
// too few of.  The rainflow methods count nothing from three or fewer
// turning points (the first and the last sample of a series are never
// turning points), the narrow-band counting nothing from fewer than three
// up-crossings of the mean, and the truncation to the span between the
// first and the last up-crossing of the mean leaves a single sample of a
// series with one up-crossing.
struct UncountedSeries {
  enum : int { TURNING_POINTS = 1, NARROW_BAND_UPCROSSINGS = 2, TRUNCATION_UPCROSSINGS = 3 };
  int KIND = 0;   // one of the above; 0 when the series was counted
  int COUNT = 0;  // the turning points or the up-crossings of the mean found
};

// The line of the listing that gives the reason U, after 5 blanks: the
// count found and the count a cycle needs.
void UNCOUNTED_SERIES_REASON(int IPRINT, const UncountedSeries& U);

// The stress series, cycles and damage of hot spot IHOT at position IPOS of
// case ICASE, handed to ST_FPROS; RESPID (80 characters) receives the
// location's identifier.  ISTAT 0, 1 or -1.  1: the series varies (its
// standard deviation exceeds the zero stress criterion) but no cycle was
// counted, so its damage is 0 and its life unlimited only for want of
// cycles; the listing says so after the location's results, naming the
// series and giving the reason, which U receives.  -1: a bending kernel
// failed, a hot-spot stress lies beyond single precision, or ST_FPROS
// could not open an output file; the lines are on the listing.
void HOTSPOT_STRESS_DAMAGE(const HotspotPipeline& W, int ICASE, int IPOS, int IHOT, std::string& RESPID,
                           UncountedSeries& U, int& ISTAT);
