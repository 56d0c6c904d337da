// cycle_distribution_file.h - the cycle distribution file "<NAME>_cycles.dis"
// of a short-term fatigue analysis: per result location the stress-range
// class limits and the number of cycles per second in each class.
//
// Unformatted direct access, records of n + 1 4-byte words (n =
// NUMBER_OF_CLASSES): record 1 the integers n + 1 and the last record
// 2 NR + 1 (NR = load cases x helix positions x hot spots); record 2r the
// n + 1 class limits of location r, record 2r + 1 its n cycle rates (class
// count / DUR), single precision.  Locations in the order of the short-term
// damage file.  Class mode 1 counts into the fixed CLASS_LIMITS; any other
// mode sets n equal classes from the smallest to the largest range (the
// limits overwrite CLASS_LIMITS).  Unit 96; the record counter is
// SHORT_TERM_FILE_STATE.DISTRIBUTION_FILE_RECORD.
#pragma once

#include <span>
#include <string>

// Opens the file (replaced) and writes record 1; false (after the error
// lines of ST_FPROS on IPRINT) when it cannot be opened or written.  A
// record that cannot be written is reported likewise by every writer here
// (ST_FPROS_WRITE_RECORD).
bool OPEN_CYCLE_DISTRIBUTION_FILE(const std::string& NAME, int IPRINT);

// The class distribution of the ranges R(1 .. NCYC) (NCYC >= 1) counted over
// DUR seconds; RMAX the largest range, tested against the fixed limits
// (warning on IPRINT).
void WRITE_CYCLE_DISTRIBUTION(std::span<const float> R, int NCYC, float RMAX, float DUR, int IPRINT);

// The distribution of a location without cycles: the limits (fixed, or
// 0 .. 10 in n classes) and n zeros.
void WRITE_ZERO_DISTRIBUTION(int IPRINT);
