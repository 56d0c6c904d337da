// fft.cpp - benchmark of FOUR2 on real series of 2^16 and 2^20 values, as
// the fatigue filter uses it: the forward real transform (sign +1) and the
// transform back (sign -1), each timed per call over repeated rounds, with
// the round-trip error as a check that the work was done.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "numerics/fft.h"
#include "runtime/runtime.h"

int main() {
  constexpr int kOut = rt::STDOUT_UNIT;
  for (const int log2n : {16, 20}) {
    const int n = 1 << log2n;
    const int rounds = log2n == 16 ? 400 : 20;
    std::vector<float> series(static_cast<std::size_t>(n));
    std::uint32_t state = 12345u;  // a fixed pseudo-random series
    for (float& v : series) {
      state = state * 1664525u + 1013904223u;
      v = static_cast<float>(state >> 8) * 0x1.0p-24f - 0.5f;
    }
    std::vector<float> data(static_cast<std::size_t>(n) + 2);
    const std::vector<int> nn = {n};
    double forward_s = 0.0, inverse_s = 0.0, max_error = 0.0;
    for (int round = 0; round < rounds; ++round) {
      std::copy(series.begin(), series.end(), data.begin());
      const auto t0 = std::chrono::steady_clock::now();
      FOUR2(data, nn, 1, 1, 0);
      const auto t1 = std::chrono::steady_clock::now();
      FOUR2(data, nn, 1, -1, -1);
      const auto t2 = std::chrono::steady_clock::now();
      forward_s += std::chrono::duration<double>(t1 - t0).count();
      inverse_s += std::chrono::duration<double>(t2 - t1).count();
      if (round == 0) {
        for (int i = 0; i < n; ++i)
          max_error = std::fmax(max_error, std::fabs(static_cast<double>(data[i]) - static_cast<double>(series[i])));
      }
    }
    const double forward_ms = 1e3 * forward_s / rounds;
    const double inverse_ms = 1e3 * inverse_s / rounds;
    rt::write(kOut, "(A,I2,A,I8,A)", " Real series of 2**", log2n, " = ", n, " values");
    rt::write(kOut, "(A,F10.3,A)", "   forward transform (IFORM 0) ..: ", forward_ms, " ms");
    rt::write(kOut, "(A,F10.3,A)", "   inverse transform (IFORM -1) .: ", inverse_ms, " ms");
    rt::write(kOut, "(A,F10.3,A)", "   per point and log2 N .........: ",
              1e6 * forward_ms / (static_cast<double>(n) * log2n), " ns");
    rt::write(kOut, "(A,E12.5)", "   largest round-trip error .....: ", max_error);
  }
  return 0;
}
