// response_statistics.h - the statistics of a response or stress series as
// the short-term fatigue listings show them: mean, standard deviation,
// minimum and maximum of a single-precision series, and their four listing
// lines.  The sum, the deviations from the mean and their squares are all
// formed in double precision, so that large values (a sample of 1e30) give
// a finite standard deviation; the results are stored in single precision.
#pragma once

#include <span>

struct ResponseStats {
  float mean = 0.0f;
  float std_dev = 0.0f;  // divisor N - 1; 0 for N = 1
  float min = 0.0f;
  float max = 0.0f;
};

// The statistics of X(1..N); all 0 for N <= 0 (a count larger than X is
// cut to its size).
ResponseStats RESPONSE_STATISTICS(std::span<const float> X, int N);

// Four lines on IUNIT, each after five blanks: "Mean value....................: ",
// "Standard deviation............: ", "Min value.....................: " and
// "Max value.....................: ", each followed by its value as E12.6.
void PRINT_RESPONSE_STATS(const ResponseStats& S, int IUNIT);
