// distinct_levels.h - makes the tension levels of a benchmark series all
// different, so that the re-solution's memory of solved levels cannot
// write any step from a level it solved before: every step is a solve of
// its own.  Shared by the benchmarks that time per-step re-solution.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>
#include <vector>

// Makes the values of X distinct: taken in ascending order (ties in step
// order), a value that does not exceed the one before becomes the next
// single-precision number above that one.
inline void distinct(std::span<float> x) {
  std::vector<std::size_t> order(x.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&x](std::size_t a, std::size_t b) { return x[a] < x[b]; });
  for (std::size_t k = 1; k < order.size(); ++k) {
    const float before = x[order[k - 1]];
    if (!(x[order[k]] > before)) x[order[k]] = std::nextafter(before, std::numeric_limits<float>::infinity());
  }
}
