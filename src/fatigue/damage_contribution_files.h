// damage_contribution_files.h - the two scratch files through which the
// long-term driver FATIGUE_ANALYSIS hands the weighted short-term damages of
// all conditions to the long-term result processing LT_FPROS.
//
// "fatigue_damage_contributions.dat" (unit 109) and, with a short-term
// uncertainty assessment, "fatigue_damage_uncertainty.dat" (unit 107): both
// FOLDER-prefixed, direct access, replaced when present, records of NR
// 4-byte words (NR the number of responses; at least 2 words, so that
// record 1 holds its two integers).  Record 1: NR and the last record (the
// condition count + 1); record w + 1: the NR values of condition w, its
// damage rates (or the standard deviations of its damage rates) times the
// condition's probability times the accumulation time, p * T formed first.
// The driver creates them before the first condition, writes record w + 1
// when condition w has been read, and deletes them before it returns.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include "frame/unit_numbers.h"

inline constexpr std::string_view CONTRIBUTIONS_FILE_NAME = "fatigue_damage_contributions.dat";
inline constexpr std::string_view UNCERTAINTY_FILE_NAME = "fatigue_damage_uncertainty.dat";

// Creates the scratch file NAME (FOLDER-prefixed here) on UNIT for NR
// responses and NW conditions and writes its record 1.  ISTAT 0, or -1
// with the lines of the failing record-file routine on IPRINT.
void CREATE_CONTRIBUTION_FILE(std::string_view NAME, int UNIT, int NR, int NW, int IPRINT, int& ISTAT);

// Writes X(1 .. NR) times FACTOR as record W + 1 of UNIT.  ISTAT 0 or -1
// with the lines of WRAREC on IPRINT.
void WRITE_CONTRIBUTION_RECORD(int UNIT, int W, std::span<const float> X, int NR, float FACTOR, int IPRINT,
                               int& ISTAT);
