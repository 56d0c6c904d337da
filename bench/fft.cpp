// fft.cpp - benchmark of FOUR2 on real series of 2^10, 2^16 and 2^20
// values, as the fatigue filter uses it: the forward real transform (sign
// +1) and the transform back (sign -1), with the round-trip error as a check
// that the work was done.  Prints nanoseconds per point of each direction.
//
// When the build finds FFTW (single precision), the same series go through
// FFTW's in-place real transforms (plans made with FFTW_ESTIMATE) in the
// same rounds, and the ratio FOUR2 time / FFTW time is printed for each
// direction.  Each figure is the median over the rounds of the time of one
// call, the two programs taking turns within a round so that both see the
// same machine load.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "numerics/fft.h"
#include "runtime/runtime.h"

#ifdef TAVRIN_BENCH_FFTW
#include <fftw3.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t h = v.size() / 2;
  return v.size() % 2 == 1 ? v[h] : 0.5 * (v[h - 1] + v[h]);
}

}  // namespace

int main() {
  constexpr int kOut = rt::STDOUT_UNIT;
  for (const int log2n : {10, 16, 20}) {
    const int n = 1 << log2n;
    const int rounds = log2n == 10 ? 20001 : log2n == 16 ? 801 : 41;
    const auto nz = static_cast<std::size_t>(n);
    std::vector<float> series(nz);
    std::uint32_t state = 12345u;  // a fixed pseudo-random series
    for (float& v : series) {
      state = state * 1664525u + 1013904223u;
      v = static_cast<float>(state >> 8) * 0x1.0p-24f - 0.5f;
    }
    std::vector<float> data(nz + 2);
    const std::vector<int> nn = {n};
    std::vector<double> forward, inverse;
    double max_error = 0.0;
#ifdef TAVRIN_BENCH_FFTW
    float* fdata = fftwf_alloc_real(nz + 2);
    fftwf_plan to_spectrum =
        fftwf_plan_dft_r2c_1d(n, fdata, reinterpret_cast<fftwf_complex*>(fdata), FFTW_ESTIMATE);
    fftwf_plan to_series =
        fftwf_plan_dft_c2r_1d(n, reinterpret_cast<fftwf_complex*>(fdata), fdata, FFTW_ESTIMATE);
    std::vector<double> fftw_forward, fftw_inverse;
    double fftw_error = 0.0;
#endif
    for (int round = 0; round < rounds; ++round) {
      std::copy(series.begin(), series.end(), data.begin());
      const auto t0 = Clock::now();
      FOUR2(data, nn, 1, 1, 0);
      const auto t1 = Clock::now();
      FOUR2(data, nn, 1, -1, -1);
      const auto t2 = Clock::now();
      forward.push_back(seconds(t0, t1));
      inverse.push_back(seconds(t1, t2));
      if (round == 0) {
        for (std::size_t i = 0; i < nz; ++i)
          max_error = std::fmax(max_error, std::fabs(static_cast<double>(data[i]) - static_cast<double>(series[i])));
      }
#ifdef TAVRIN_BENCH_FFTW
      std::copy(series.begin(), series.end(), fdata);
      const auto u0 = Clock::now();
      fftwf_execute(to_spectrum);
      const auto u1 = Clock::now();
      fftwf_execute(to_series);
      const auto u2 = Clock::now();
      fftw_forward.push_back(seconds(u0, u1));
      fftw_inverse.push_back(seconds(u1, u2));
      if (round == 0) {
        for (std::size_t i = 0; i < nz; ++i)
          fftw_error = std::fmax(fftw_error, std::fabs(static_cast<double>(fdata[i]) / n - static_cast<double>(series[i])));
      }
#endif
    }
    const double per_point = 1e9 / n;
    const double fwd = median(forward), inv = median(inverse);
    rt::write(kOut, "(A,I2,A,I8,A,I6,A)", " Real series of 2**", log2n, " = ", n, " values, ", rounds, " rounds");
    rt::write(kOut, "(A,F10.3,A)", "   FOUR2 forward (IFORM 0) ......: ", fwd * per_point, " ns per point");
    rt::write(kOut, "(A,F10.3,A)", "   FOUR2 inverse (IFORM -1) .....: ", inv * per_point, " ns per point");
    rt::write(kOut, "(A,E12.5)", "   FOUR2 largest round-trip error: ", max_error);
#ifdef TAVRIN_BENCH_FFTW
    const double ffwd = median(fftw_forward), finv = median(fftw_inverse);
    rt::write(kOut, "(A,F10.3,A)", "   FFTW forward (r2c) ...........: ", ffwd * per_point, " ns per point");
    rt::write(kOut, "(A,F10.3,A)", "   FFTW inverse (c2r) ...........: ", finv * per_point, " ns per point");
    rt::write(kOut, "(A,E12.5)", "   FFTW largest round-trip error : ", fftw_error);
    rt::write(kOut, "(A,F10.2)", "   FOUR2 / FFTW, forward ........: ", fwd / ffwd);
    rt::write(kOut, "(A,F10.2)", "   FOUR2 / FFTW, inverse ........: ", inv / finv);
    fftwf_destroy_plan(to_spectrum);
    fftwf_destroy_plan(to_series);
    fftwf_free(fdata);
#endif
  }
  return 0;
}
