// fft.cpp - the in-place multi-dimensional FFT FOUR2 (complex and real
// data, power-of-two lengths, radix-2 and radix-4 passes on bit-reversed
// data, all in single precision) and the powers of two enclosing a length.
//
// The passes address the data as complex values by 0-based offsets: the
// value at (b, j, a) of an NB x NC x NA view, 0 <= b < NB, ..., has its
// real part at 2 * (b + NB * (j + NC * a)) and its imaginary part right
// after it.
#include "numerics/fft.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

#include "numerics/interpolation.h"
#include "runtime/runtime.h"

namespace {

using Index = std::ptrdiff_t;

// 2pi in single precision.
constexpr float TWO_PI_F = 6.2831855f;

bool is_power_of_two(int n) { return n > 0 && (n & (n - 1)) == 0; }

// True when DATA holds the reals of an NB x NC x NA complex view.
bool fits(std::span<const float> data, long long nb, long long nc, long long na) {
  return nb >= 1 && nc >= 1 && na >= 1 && 2 * nb * nc * na <= static_cast<long long>(data.size());
}

// Twiddle factors exp(i * k * theta), k = 0, 1, ..., by the recurrence
// W <- W + W * (a + i s) with a = -2 sin^2(theta/2) and s = sin(theta),
// each new factor rescaled to modulus 1.
struct Twiddle {
  float wr = 1.0f, wi = 0.0f;
  float a, s;
  explicit Twiddle(float theta) {
    const float h = std::sin(theta / 2.0f);
    a = -2.0f * h * h;
    s = std::sin(theta);
  }
  void next() {
    const float nr = (wr + a * wr) - s * wi;
    const float ni = (wi + a * wi) + s * wr;
    const float f = 1.5f - 0.5f * (nr * nr + ni * ni);
    wr = nr * f;
    wi = ni * f;
  }
};

}  // namespace

void FFT_BIT_REVERSE(std::span<float> data, int nb, int nc, int na, int nscale) {
  if (nscale < 1 || !fits(data, nb, nc, na)) return;
  float* const d = data.data();
  const float scale = std::sqrt(static_cast<float>(nscale));
  const Index row = static_cast<Index>(nb);
  const Index slab = row * nc;
  int rev = 0;
  for (int j = 0; j < nc; ++j) {
    if (j <= rev) {
      for (Index a = 0; a < na; ++a) {
        for (Index b = 0; b < nb; ++b) {
          float* p = d + 2 * (b + row * j + slab * a);
          if (j < rev) {
            float* q = d + 2 * (b + row * rev + slab * a);
            const float pr = p[0], pi = p[1];
            p[0] = q[0] / scale;
            p[1] = q[1] / scale;
            q[0] = pr / scale;
            q[1] = pi / scale;
          } else {
            p[0] = p[0] / scale;
            p[1] = p[1] / scale;
          }
        }
      }
    }
    // Next bit-reversed position.
    int m = nc >> 1;
    while (m >= 1 && (rev & m) != 0) {
      rev ^= m;
      m >>= 1;
    }
    rev |= m;
  }
}

void FFT_BUTTERFLY(std::span<float> data, int nb, int nc, int na, int isign) {
  if (nc < 2 || !fits(data, nb, nc, na)) return;
  float* const d = data.data();
  const Index row = static_cast<Index>(nb);
  const Index slab = row * nc;
  const float sg = static_cast<float>(isign);

  // NC = 2 * 4^m: one radix-2 pass first.
  int bits = 0;
  while ((1 << bits) < nc) ++bits;
  Index el = 1;
  if (bits % 2 == 1) {
    for (Index a = 0; a < na; ++a) {
      for (Index j = 0; j < nc; j += 2) {
        for (Index b = 0; b < nb; ++b) {
          float* p = d + 2 * (b + row * j + slab * a);
          float* q = p + 2 * row;
          const float ar = p[0], ai = p[1];
          p[0] = ar + q[0];
          p[1] = ai + q[1];
          q[0] = ar - q[0];
          q[1] = ai - q[1];
        }
      }
    }
    el = 2;
  }

  // Radix-4 passes on blocks of 4L.
  for (; 4 * el <= nc; el *= 4) {
    const Index block = 4 * el;
    Twiddle w(sg * TWO_PI_F / static_cast<float>(block));
    for (Index m = 0; m < el; ++m) {
      if (m > 0) w.next();
      const float w1r = w.wr, w1i = w.wi;
      const float w2r = w1r * w1r - w1i * w1i, w2i = w1r * w1i + w1i * w1r;
      const float w3r = w2r * w1r - w2i * w1i, w3i = w2r * w1i + w2i * w1r;
      const Index step = 2 * row * el;  // reals between two quarters
      for (Index a = 0; a < na; ++a) {
        for (Index s = 0; s < nc; s += block) {
          for (Index b = 0; b < nb; ++b) {
            float* pa = d + 2 * (b + row * (s + m) + slab * a);
            float* pb = pa + step;
            float* pc = pb + step;
            float* pd = pc + step;
            float br, bi, cr, ci, dr, di;
            if (m == 0) {
              br = pb[0], bi = pb[1], cr = pc[0], ci = pc[1], dr = pd[0], di = pd[1];
            } else {
              br = w2r * pb[0] - w2i * pb[1];
              bi = w2r * pb[1] + w2i * pb[0];
              cr = w1r * pc[0] - w1i * pc[1];
              ci = w1r * pc[1] + w1i * pc[0];
              dr = w3r * pd[0] - w3i * pd[1];
              di = w3r * pd[1] + w3i * pd[0];
            }
            const float t0r = pa[0] + br, t0i = pa[1] + bi;
            const float t1r = pa[0] - br, t1i = pa[1] - bi;
            const float t2r = cr + dr, t2i = ci + di;
            const float t3r = cr - dr, t3i = ci - di;
            pa[0] = t0r + t2r;
            pa[1] = t0i + t2i;
            pc[0] = t0r - t2r;
            pc[1] = t0i - t2i;
            // ISIGN * i * (c - d)
            const float ur = -sg * t3i, ui = sg * t3r;
            pb[0] = t1r + ur;
            pb[1] = t1i + ui;
            pd[0] = t1r - ur;
            pd[1] = t1i - ui;
          }
        }
      }
    }
  }
}

void FFT_REAL_FIXUP(std::span<float> data, std::span<const int> nn, int na, int isign, int iform) {
  if (nn.empty()) return;
  const int n = nn[0];
  if (n < 2 || n % 2 != 0 || na < 1 || static_cast<long long>(n + 2) * na > static_cast<long long>(data.size())) return;
  float* const d = data.data();
  const int half = n / 2;
  const float theta = static_cast<float>(isign) * TWO_PI_F / static_cast<float>(n);

  if (iform == 0) {
    // Rows grow from N to N + 2 reals: the last row moves first.
    for (Index r = na - 1; r >= 0; --r) {
      float* x = d + r * (n + 2);
      if (r > 0) std::memmove(x, d + r * n, sizeof(float) * static_cast<std::size_t>(n));
      const float z0r = x[0], z0i = x[1];
      x[0] = z0r + z0i;
      x[1] = 0.0f;
      x[n] = z0r - z0i;
      x[n + 1] = 0.0f;
      Twiddle w(theta);
      for (int k = 1; 2 * k <= half; ++k) {
        w.next();
        const int m = half - k;
        float* zk = x + 2 * k;
        float* zm = x + 2 * m;
        // Even part E = (Z(k) + conj Z(m)) / 2, odd part O = -i (Z(k) - conj Z(m)) / 2.
        const float er = 0.5f * (zk[0] + zm[0]), ei = 0.5f * (zk[1] - zm[1]);
        const float or_ = 0.5f * (zk[1] + zm[1]), oi = -0.5f * (zk[0] - zm[0]);
        const float vr = w.wr * or_ - w.wi * oi, vi = w.wr * oi + w.wi * or_;
        zk[0] = er + vr;
        zk[1] = ei + vi;
        if (m != k) {
          // X(N/2 - k) = conj(E - W O)
          zm[0] = er - vr;
          zm[1] = vi - ei;
        }
      }
    }
  } else {
    // Rows shrink from N + 2 to N reals: the first row moves first.
    for (Index r = 0; r < na; ++r) {
      float* x = d + r * (n + 2);
      {
        const float x0r = x[0], x0i = x[1], xhr = x[n], xhi = x[n + 1];
        const float sr = x0r + xhr, si = x0i - xhi;
        const float dr = x0r - xhr, di = x0i + xhi;
        x[0] = sr - di;
        x[1] = si + dr;
      }
      Twiddle w(theta);
      for (int k = 1; 2 * k <= half; ++k) {
        w.next();
        const int m = half - k;
        float* xk = x + 2 * k;
        float* xm = x + 2 * m;
        // S = X(k) + conj X(m), D = X(k) - conj X(m), V = W D:
        // Z(k) = S + i V, Z(m) = conj S + i conj V.
        const float sr = xk[0] + xm[0], si = xk[1] - xm[1];
        const float dr = xk[0] - xm[0], di = xk[1] + xm[1];
        const float vr = w.wr * dr - w.wi * di, vi = w.wr * di + w.wi * dr;
        xk[0] = sr - vi;
        xk[1] = si + vr;
        if (m != k) {
          xm[0] = sr + vi;
          xm[1] = vr - si;
        }
      }
      if (r > 0) std::memmove(d + r * n, x, sizeof(float) * static_cast<std::size_t>(n));
    }
  }
}

void FOUR2(std::span<float> data, std::span<const int> nn_, int ndim, int isign, int iform) {
  if ((iform < -1 || iform > 1) || (isign != -1 && isign != 1) || ndim < 1 ||
      static_cast<std::size_t>(ndim) > nn_.size()) {
    rt::write(rt::STDOUT_UNIT,
              "('0ERROR IN FOUR2.  EITHER NDIM =',I10,' OR ISIGN =',I10,' OR IFORM =',I10,' HAS AN ILLEGAL VALUE.')",
              ndim, isign, iform);
    return;
  }
  const rt::Vec<const int> nn(nn_);
  long long p = 1;
  for (int d = 1; d <= ndim; ++d) {
    if (!is_power_of_two(nn(d))) {
      rt::write(rt::STDOUT_UNIT, "('0ERROR IN FOUR2.  N(',I2,') = ',I10,' IS NOT A POWER OF TWO.')", d, nn(d));
      return;
    }
    p *= nn(d);
    if (p > (1LL << 40)) p = 1LL << 40;  // beyond any array; keeps the product from overflowing
  }
  const int n1 = nn(1);
  if (iform != 1 && n1 < 2) {
    rt::write(rt::STDOUT_UNIT, "('0ERROR IN FOUR2.  N(',I2,') = ',I10,' IS TOO SHORT FOR REAL DATA.')", 1, n1);
    return;
  }
  const long long needed = iform == 1 ? 2 * p : (p / n1) * (n1 + 2);
  if (static_cast<long long>(data.size()) < needed) {
    rt::write(rt::STDOUT_UNIT, "('0ERROR IN FOUR2.  DATA HOLDS',I12,' REALS, THE TRANSFORM NEEDS',I12,'.')",
              static_cast<long long>(data.size()), needed);
    return;
  }

  long long t = p;  // number of complex values held
  if (iform >= 0) {
    long long na = p;
    for (int d = 1; d <= ndim; ++d) {
      na /= nn(d);
      const long long nb = t / (static_cast<long long>(nn(d)) * na);
      const int nc = (d == 1 && iform == 0) ? n1 / 2 : nn(d);
      FFT_BIT_REVERSE(data, static_cast<int>(nb), nc, static_cast<int>(na), nn(d));
      FFT_BUTTERFLY(data, static_cast<int>(nb), nc, static_cast<int>(na), isign);
      if (d == 1 && iform == 0) {
        FFT_REAL_FIXUP(data, nn_, static_cast<int>(na), isign, 0);
        t = t / n1 * (n1 / 2 + 1);
      }
    }
  } else {
    t = t / n1 * (n1 / 2 + 1);
    long long na = 1;
    for (int d = ndim; d >= 1; --d) {
      int nc = nn(d);
      if (d == 1) {
        nc = n1 / 2;
        FFT_REAL_FIXUP(data, nn_, static_cast<int>(na), isign, -1);
        t = t / (n1 / 2 + 1) * n1;
      }
      const long long nb = t / (static_cast<long long>(nn(d)) * na);
      FFT_BIT_REVERSE(data, static_cast<int>(nb), nc, static_cast<int>(na), nn(d));
      FFT_BUTTERFLY(data, static_cast<int>(nb), nc, static_cast<int>(na), isign);
      na *= nn(d);
    }
  }
}

void POWER_OF_TWO_BOUNDS(int n, int& k1, int& k2) {
  if (n < 2) {
    k1 = 0;
    k2 = 0;
    return;
  }
  static const auto powers = [] {
    std::array<int, 30> t{};
    for (int k = 1; k <= 30; ++k) t[static_cast<std::size_t>(k - 1)] = 1 << k;
    return t;
  }();
  int j = 0;
  TABLE_LOCATE_INT(powers, 30, n, j);
  k1 = j;
  k2 = (n == powers[static_cast<std::size_t>(j - 1)]) ? k1 : k1 + 1;
}
