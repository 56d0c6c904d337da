// random_numbers.h - the program's pseudo-random numbers: the shuffled
// linear congruential generator RAN2 (modulus 714025, multiplier 1366,
// increment 150889, a shuffle table of 97 entries), uniform numbers in a
// range, uniform integers in an inclusive range, bootstrap resampling, and
// uniform double-precision numbers from the run-time generator DRAND.
//
// Everything is deterministic: the same seeds give the same numbers in
// every run.  RAN2's table is one record for the whole run, shared by every
// caller; the routines are not reentrant.
#pragma once

#include <array>
#include <span>

// The shuffle table of RAN2, filled by the first call of the run and by
// every call with a negative state.
struct Ran2State {
  // READY: whether the table has been filled.
  enum : int { EMPTY = 0, FILLED = 1 };
  int READY = EMPTY;
  std::array<int, 97> TABLE{};  // the shuffle table
  int LAST_DRAWN = 0;           // the table value drawn by the previous call
};
extern Ran2State RAN2_STATE;

// A uniform number in 0 <= r < 1 (single precision).  ISEED is the caller's
// generator state, updated in place; a negative ISEED, and the first call of
// the run whatever ISEED holds, refill the shuffle table.  A table index out
// of range (only after states the generator cannot produce) writes
// " ** Fatal error in routine RAN2 **" to standard output and stops the run.
float RAN2(int& iseed);

// A + r * (B - A), r from RAN2.  INIT > 0: RAN2 on ISEED itself (continues
// the generator, ISEED updated).  INIT <= 0: RAN2 on a copy holding -ISEED,
// so a positive ISEED restarts the generator; ISEED is not changed.
float RANDOM_IN_RANGE(float a, float b, int init, int& iseed);

// RANDOM_IN_RANGE(LO - 0.5, HI + 0.5, INIT, ISEED) rounded to the nearest
// integer (halves away from zero); the result always lies in LO..HI when
// LO <= HI.
int RANDOM_INTEGER(int lo, int hi, int init, int& iseed);

// Bootstrap sample: Y(i) = X(k), k = RANDOM_INTEGER(1, N, i - 1, ISEED) for
// i = 1..N; the first draw restarts the generator from ISEED (when
// positive), the later ones leave the last state in ISEED.  Nothing for
// N < 1.
void RESAMPLE(std::span<const float> x, int n, int& iseed, std::span<float> y);

// The run-time library's uniform generator: a number in 0 <= r < 1 from the
// 64-bit Mersenne Twister (std::mt19937_64), the top 53 bits of one output
// times 2^-53.  IFLAG 0 continues the sequence; 1 restarts it from the fixed
// seed 5489 (also the state at program start); any other value restarts it
// with IFLAG as the seed.
double DRAND(int iflag);

// A + r * (B - A) in double precision, r = DRAND(IFLAG).
double DRAND_IN_RANGE(double a, double b, int iflag);
