// short_term_results.h - ST_FPROS, the result processing of a short-term
// fatigue analysis: called once per result location (load case, helix
// position, hot spot, the hot spot running fastest) after the location's
// stress series has been formed, counted and its damage summed.  Per
// location it writes the stress, period, cycle and damage blocks to the
// listing, stores the six results in FATIGUE_RESULTS, appends the
// identifier and damage rate to the short-term damage file "<NAME>.sfd"
// and, as the fatigue input asks, the class distribution ("_cycles.dis"),
// the series exports ("_stress.ts/.key", the helix response pair), a debug
// stress plot ("_pf<i>.plo") and a console summary line.  The first call of
// an analysis (ICASE = IPOS = IHS = 1) opens the output files and clears
// FATIGUE_RESULTS; the last call (the last case, position and hot spot)
// writes the fatigue life listing "<NAME>_fatigue_life.lis" and closes the
// files.  Between the two the files stay open and the record counters of
// SHORT_TERM_FILE_STATE carry the next records from call to call, so only
// one short-term analysis may run at a time.
//
// Fixed units: 91/92 stress series data/keys, 93 life listing, 94 debug
// plot, 95 damage file, 96 cycle distribution, 97/98 helix response
// data/keys, 6 console.
//
// The short-term damage file (text): line 1 the DUR of the first location;
// then per location its identifier (trimmed, from column 1) and a value
// line "(5(2X,E16.8))" holding D, or D, MEAN and STD of the short-term
// uncertainty assessment: the mean and standard deviation of the damage
// rates of the resampled ranges, the ranges taken with the stress
// correction factor as D takes them.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "fatigue/short_term_output_files.h"
#include "runtime/runtime.h"

// SS     (NW) the hot-spot stress series after the stress conversion factor
//             (neither filtered nor trimmed)
// NW     number of time steps; DT the time step; TIME (NW) the times
// R      (NCYC) counted stress ranges without the stress correction factor
// NCYC   in/out: number of cycles; set to 0 under the zero-damage rule
// DUR    duration of the counted series; D the damage per unit time
// SF     the stress correction factor SCF * TCF
// ICASE, IPOS, IHS  the location; RESPID its identifier (80 characters)
// NAME   the generic name of the output files (200 characters)
// M      (NCYC) cycle means (read with a mean stress correction only)
// Y, Z, T (NW) the case's curvature and tension series as analysed
// K2L, K3L, FC (NW) local curvatures and contact force (pressure), read
//             only for the local helix response export
// IPRINT listing unit
void ST_FPROS(std::span<const float> SS, int NW, float DT, std::span<const float> TIME, std::span<const float> R,
              int& NCYC, float DUR, float D, float SF, int ICASE, int IPOS, int IHS, const std::string& RESPID,
              const std::string& NAME, std::span<const float> M, std::span<const float> Y, std::span<const float> Z,
              std::span<const float> T, std::span<const double> K2L, std::span<const double> K3L,
              std::span<const double> FC, int IPRINT);
