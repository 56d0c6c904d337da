// damage_uncertainty.h - the statistical uncertainty of a fatigue damage,
// estimated by random resampling (bootstrap) with the program's generator
// RAN2.
//
//   DAMAGE_UNCERTAINTY_SETUP / DAMAGE_UNCERTAINTY  long term: NSAMP samples,
//       each drawing as many cycles as the analysed records hold from the
//       accumulated stress-range histogram of one response (inverse of the
//       piecewise linear cumulative distribution of a few parts of the
//       histogram); the mean and standard deviation of the sample damages
//       over the accumulation time T.  DAMAGE_UNCERTAINTY writes its trace
//       lines to standard output.
//   DAMAGE_RATE_UNCERTAINTY  short term: NRES resamples with replacement of
//       the counted stress ranges of one series; the mean and standard
//       deviation of the resampled damage values.
//   Seven further sampling schemes with the argument list of
//       DAMAGE_UNCERTAINTY (no routine of the program calls them).
//
// A curve of SN_LIBRARY is passed as its cut-off flag ICUT, segment count
// KSN and 30 parameters P, handed on unchanged to the damage kernels.  A
// histogram has NCLASS classes: XC(1 .. NCLASS + 1) ascending limits and
// DIST(1 .. NCLASS) counts.  Everything is single precision.  Fewer than two
// samples (or classes) skip the assessment: STD = 0, MEAN unchanged.
//
// The generator state is one record for the run: the results depend on the
// seeds only, never on the clock.  Seeds must lie within
// FATIGUE_MIN_RANDOM_SEED .. FATIGUE_MAX_RANDOM_SEED (fatigue_conditions.h);
// the conditions reader refuses others.
#pragma once

#include <span>

// DIST *= NCOND * TDUR and XC *= SF in place, then DAMAGE_UNCERTAINTY with
// the count scale F = NCOND * TDUR.  ISEED is updated by the draws.
void DAMAGE_UNCERTAINTY_SETUP(int ICUT, int KSN, std::span<const float> P, int NCLASS, std::span<float> DIST,
                              std::span<float> XC, float T, float SF, int NCOND, float TDUR, int NSAMP, int& ISEED,
                              float& STD, float& MEAN);

// The long-term sampling of an already scaled histogram (DIST and XC are
// not changed).
void DAMAGE_UNCERTAINTY(int ICUT, int KSN, std::span<const float> P, int NCLASS, std::span<const float> DIST,
                        std::span<const float> XC, float T, float F, int NSAMP, int& ISEED, float& STD, float& MEAN);

// Short term: resample i = 1 .. NRES restarts the generator from ISEED0 + i
// (ISEED0 is not changed); each resample's Miner sum d gives TF * d / D0,
// D0 = (NCYC - 1) * TP.  NCYC < 2 gives D0 <= 0: STD = MEAN = 0 (no
// resampling: one range has no spread to estimate).
void DAMAGE_RATE_UNCERTAINTY(int ICUT, int KSN, std::span<const float> P, int NCYC, std::span<const float> SR,
                             float TP, float TF, int NRES, int ISEED0, float& STD, float& MEAN);

// ---- Other sampling schemes (arguments as DAMAGE_UNCERTAINTY) ------------
void DAMAGE_UNCERTAINTY_SPLIT(int ICUT, int KSN, std::span<const float> P, int NCLASS, std::span<const float> DIST,
                              std::span<const float> XC, float T, float F, int NSAMP, int& ISEED, float& STD,
                              float& MEAN);
// IDEBUG: the unit of the table trace lines (written only when it is an
// open text unit).
void DAMAGE_UNCERTAINTY_INTERP(int ICUT, int KSN, std::span<const float> P, int NCLASS, std::span<const float> DIST,
                               std::span<const float> XC, float T, float F, int NSAMP, int& ISEED, float& STD,
                               float& MEAN, int IDEBUG = 109);
void DAMAGE_UNCERTAINTY_CLASS(int ICUT, int KSN, std::span<const float> P, int NCLASS, std::span<const float> DIST,
                              std::span<const float> XC, float T, float F, int NSAMP, int& ISEED, float& STD,
                              float& MEAN);
// IPRINT: the listing unit of the table trace lines (written only when it
// is an open text unit).
void DAMAGE_UNCERTAINTY_PARTS(int ICUT, int KSN, std::span<const float> P, int NCLASS, std::span<const float> DIST,
                              std::span<const float> XC, float T, float F, int NSAMP, int& ISEED, float& STD,
                              float& MEAN, int IPRINT = 16);
void DAMAGE_UNCERTAINTY_RESAMPLE(int ICUT, int KSN, std::span<const float> P, int NCLASS,
                                 std::span<const float> DIST, std::span<const float> XC, float T, float F, int NSAMP,
                                 int& ISEED, float& STD, float& MEAN);
void DAMAGE_UNCERTAINTY_RESAMPLE_UNIFORM(int ICUT, int KSN, std::span<const float> P, int NCLASS,
                                         std::span<const float> DIST, std::span<const float> XC, float T, float F,
                                         int NSAMP, int& ISEED, float& STD, float& MEAN);
void DAMAGE_UNCERTAINTY_DRAND(int ICUT, int KSN, std::span<const float> P, int NCLASS, std::span<const float> DIST,
                              std::span<const float> XC, float T, float F, int NSAMP, int& ISEED, float& STD,
                              float& MEAN, int IPRINT = 16);
