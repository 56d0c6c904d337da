// fft.h - in-place fast Fourier transform FOUR2 of single-precision data in
// any number of dimensions, complex or real, every length a power of two,
// and the powers of two that enclose a length.
//
// Transform, subscripts counted from 1, P the number of points:
//   out(k) = (1/sqrt(P)) * sum over j of in(j) * exp(ISIGN * 2 pi i *
//            sum over t of (j_t - 1)(k_t - 1) / N(t)),
// so a transform followed by the one of opposite sign returns the data.
//
// Layout of DATA by IFORM (complex values as (real, imaginary) pairs, the
// first subscript fastest):
//   1   complex N(1) x N(2) x ... in and out (2P reals);
//   0   real N(1) x N(2) x ... in, the half spectrum (N(1)/2 + 1) x N(2) x
//       ... complex out ((N(1) + 2) P / N(1) reals);
//  -1   a half spectrum in, the real array out at the start of DATA.
// With IFORM 0 or -1, N(1) is at least 2.  Errors (bad IFORM, ISIGN or
// NDIM, a length that is not a power of two, real data with N(1) = 1, DATA
// too short for the layout) write one line to standard output and leave
// DATA unchanged.
#pragma once

#include <span>

void FOUR2(std::span<float> data, std::span<const int> nn, int ndim, int isign, int iform);

// For N >= 2: 2^K1 <= N <= 2^K2, K1 in 1..30 found by bisection in the table
// 2, 4, ..., 2^30; K2 = K1 when N is a power of two, else K1 + 1 (31 above
// 2^30).  K1 = K2 = 0 for N < 2.
void POWER_OF_TWO_BOUNDS(int n, int& k1, int& k2);

// The passes of FOUR2, data viewed as NB x NC x NA complex values:
// the butterfly passes (radix 2 once when NC is twice a power of 4, then
// radix 4) over the bit-reversed middle subscript ...
void FFT_BUTTERFLY(std::span<float> data, int nb, int nc, int na, int isign);
// ... the real-data pass on NA rows of N(1) reals (IFORM 0: forward, rows
// grow to N(1) + 2 reals; IFORM -1: inverse, rows shrink back) ...
void FFT_REAL_FIXUP(std::span<float> data, std::span<const int> nn, int na, int isign, int iform);
// ... and the bit-reversal pass over the middle subscript, every value
// divided by sqrt(NSCALE) (NSCALE >= 1).
// A pass whose view does not fit in DATA does nothing.
void FFT_BIT_REVERSE(std::span<float> data, int nb, int nc, int na, int nscale);
