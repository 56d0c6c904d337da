// fft.cpp - the in-place multi-dimensional FFT FOUR2 (complex and real
// data, power-of-two lengths, radix-2 and radix-4 passes on bit-reversed
// data, all in single precision) and the powers of two enclosing a length.
//
// The passes address the data as complex values by 0-based offsets: the
// value at (b, j, a) of an NB x NC x NA view, 0 <= b < NB, ..., has its
// real part at 2 * (b + NB * (j + NC * a)) and its imaginary part right
// after it.
//
// Every value is computed by the same single-precision operations on the
// same operands whatever the arrangement of the loops: the twiddle factors
// of a pass come from one recurrence run in the order of m, each butterfly
// is the one written out in `butterfly`, and the arrangements below only
// change the order in which independent butterflies and exchanges are
// done.  For speed:
//  - the factors of a pass are computed once into a table (in runs of at
//    most `FactorTable::kCapacity` values of m) and the butterflies then go
//    through the data block by block, so that memory is read in order;
//  - on rows of single values (NB = 1) four butterflies of neighbouring m
//    are done at once in the four lanes of a `V4`, which is SSE2 on x86-64
//    and four plain floats elsewhere, with the operations of the scalar
//    butterfly lane by lane;
//  - the bit reversal of a long row exchanges tiles of 16 x 16 values, and
//    the first passes, whose blocks lie within 16 neighbouring values, run
//    on each group of 16 before it is stored;
//  - a recurrence is a chain of dependent operations, timed by their
//    latency rather than their number, so chains are made to run side by
//    side with other work: the factors of the next run of a pass are
//    computed while the butterflies of one run are done, and on real data
//    the butterfly passes compute the first factors of the real-data pass
//    ahead (forward), or the real-data pass those of the butterfly passes
//    (inverse), up to `Ahead::kCapacity` of them in 128 KiB on the stack;
//    with its factors at hand the forward real-data pass does four k at a
//    time.
// Nothing is allocated.
#include "numerics/fft.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "numerics/interpolation.h"
#include "numerics/pi_constants.h"
#include "runtime/runtime.h"

namespace {

using Index = std::ptrdiff_t;

bool is_power_of_two(int n) { return n > 0 && (n & (n - 1)) == 0; }

// True when DATA holds the reals of an NB x NC x NA complex view.
bool fits(std::span<const float> data, long long nb, long long nc, long long na) {
  return nb >= 1 && nc >= 1 && na >= 1 && 2 * nb * nc * na <= static_cast<long long>(data.size());
}

int log2_of(Index n) {
  int bits = 0;
  while ((Index{1} << bits) < n) ++bits;
  return bits;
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

// ---------------------------------------------------------------------------
// Four lanes of single-precision values; each operation is the IEEE
// single-precision operation lane by lane.

#if defined(__SSE2__)
struct V4 {
  __m128 v;
};
struct Mask4 {
  __m128 m;
};
inline V4 operator+(V4 a, V4 b) { return {_mm_add_ps(a.v, b.v)}; }
inline V4 operator-(V4 a, V4 b) { return {_mm_sub_ps(a.v, b.v)}; }
inline V4 operator*(V4 a, V4 b) { return {_mm_mul_ps(a.v, b.v)}; }
inline V4 operator/(V4 a, V4 b) { return {_mm_div_ps(a.v, b.v)}; }
inline V4 load(const float* p) { return {_mm_loadu_ps(p)}; }
inline void store(float* p, V4 a) { _mm_storeu_ps(p, a.v); }
inline V4 splat(float x) { return {_mm_set1_ps(x)}; }
inline V4 lanes(float x0, float x1, float x2, float x3) { return {_mm_setr_ps(x0, x1, x2, x3)}; }
// (a0 a2 b0 b2) and (a1 a3 b1 b3)
inline V4 even_lanes(V4 a, V4 b) { return {_mm_shuffle_ps(a.v, b.v, _MM_SHUFFLE(2, 0, 2, 0))}; }
inline V4 odd_lanes(V4 a, V4 b) { return {_mm_shuffle_ps(a.v, b.v, _MM_SHUFFLE(3, 1, 3, 1))}; }
// (a0 b0 a1 b1) and (a2 b2 a3 b3)
inline V4 low_pairs(V4 a, V4 b) { return {_mm_unpacklo_ps(a.v, b.v)}; }
inline V4 high_pairs(V4 a, V4 b) { return {_mm_unpackhi_ps(a.v, b.v)}; }
inline Mask4 mask(bool k0, bool k1, bool k2, bool k3) {
  return {_mm_castsi128_ps(_mm_setr_epi32(k0 ? -1 : 0, k1 ? -1 : 0, k2 ? -1 : 0, k3 ? -1 : 0))};
}
// Lane k of a where the mask is set, else of b.
inline V4 select(Mask4 k, V4 a, V4 b) { return {_mm_or_ps(_mm_and_ps(k.m, a.v), _mm_andnot_ps(k.m, b.v))}; }
// Rows (a, b, c, d) become the columns.
inline void transpose(V4& a, V4& b, V4& c, V4& d) { _MM_TRANSPOSE4_PS(a.v, b.v, c.v, d.v); }
// (a3 a2 a1 a0)
inline V4 reversed(V4 a) { return {_mm_shuffle_ps(a.v, a.v, _MM_SHUFFLE(0, 1, 2, 3))}; }
#else
struct V4 {
  float v[4];
};
struct Mask4 {
  bool k[4];
};
template <class Op>
inline V4 lanewise(V4 a, V4 b, Op op) {
  return {{op(a.v[0], b.v[0]), op(a.v[1], b.v[1]), op(a.v[2], b.v[2]), op(a.v[3], b.v[3])}};
}
inline V4 operator+(V4 a, V4 b) { return lanewise(a, b, [](float x, float y) { return x + y; }); }
inline V4 operator-(V4 a, V4 b) { return lanewise(a, b, [](float x, float y) { return x - y; }); }
inline V4 operator*(V4 a, V4 b) { return lanewise(a, b, [](float x, float y) { return x * y; }); }
inline V4 operator/(V4 a, V4 b) { return lanewise(a, b, [](float x, float y) { return x / y; }); }
inline V4 load(const float* p) { return {{p[0], p[1], p[2], p[3]}}; }
inline void store(float* p, V4 a) { std::memcpy(p, a.v, sizeof a.v); }
inline V4 splat(float x) { return {{x, x, x, x}}; }
inline V4 lanes(float x0, float x1, float x2, float x3) { return {{x0, x1, x2, x3}}; }
inline V4 even_lanes(V4 a, V4 b) { return {{a.v[0], a.v[2], b.v[0], b.v[2]}}; }
inline V4 odd_lanes(V4 a, V4 b) { return {{a.v[1], a.v[3], b.v[1], b.v[3]}}; }
inline V4 low_pairs(V4 a, V4 b) { return {{a.v[0], b.v[0], a.v[1], b.v[1]}}; }
inline V4 high_pairs(V4 a, V4 b) { return {{a.v[2], b.v[2], a.v[3], b.v[3]}}; }
inline Mask4 mask(bool k0, bool k1, bool k2, bool k3) { return {{k0, k1, k2, k3}}; }
inline V4 select(Mask4 k, V4 a, V4 b) {
  return {{k.k[0] ? a.v[0] : b.v[0], k.k[1] ? a.v[1] : b.v[1], k.k[2] ? a.v[2] : b.v[2], k.k[3] ? a.v[3] : b.v[3]}};
}
inline void transpose(V4& a, V4& b, V4& c, V4& d) {
  const V4 r[4] = {a, b, c, d};
  V4* out[4] = {&a, &b, &c, &d};
  for (int i = 0; i < 4; ++i) *out[i] = {{r[0].v[i], r[1].v[i], r[2].v[i], r[3].v[i]}};
}
inline V4 reversed(V4 a) { return {{a.v[3], a.v[2], a.v[1], a.v[0]}}; }
#endif

// A complex value, or four of them with real and imaginary parts in
// separate lanes: the arithmetic below is written once for both.
template <class T>
struct Cx {
  T re, im;
};
using C4 = Cx<V4>;

// A complex value from its (r, i) pair, and back.
inline Cx<float> get(const float* p) { return {p[0], p[1]}; }
inline void put(float* p, Cx<float> z) {
  p[0] = z.re;
  p[1] = z.im;
}

// Four neighbouring complex values from (r, i) pairs, and back.
inline C4 load_c4(const float* p) {
  const V4 a = load(p), b = load(p + 4);
  return {even_lanes(a, b), odd_lanes(a, b)};
}
inline void store_c4(float* p, C4 z) {
  store(p, low_pairs(z.re, z.im));
  store(p + 4, high_pairs(z.re, z.im));
}

// W Z.
template <class T>
inline Cx<T> times(T wr, T wi, Cx<T> z) {
  return {wr * z.re - wi * z.im, wr * z.im + wi * z.re};
}

// The radix-4 butterfly on A and the factored B, C, D; SG and NSG hold
// ISIGN and -ISIGN.
template <class T>
inline void combine4(Cx<T>& a, Cx<T>& b, Cx<T>& c, Cx<T>& d, T sg, T nsg) {
  const T t0r = a.re + b.re, t0i = a.im + b.im;
  const T t1r = a.re - b.re, t1i = a.im - b.im;
  const T t2r = c.re + d.re, t2i = c.im + d.im;
  const T t3r = c.re - d.re, t3i = c.im - d.im;
  a = {t0r + t2r, t0i + t2i};
  c = {t0r - t2r, t0i - t2i};
  // ISIGN * i * (c - d)
  const T ur = nsg * t3i, ui = sg * t3r;
  b = {t1r + ur, t1i + ui};
  d = {t1r - ur, t1i - ui};
}

// The forward real-data step on Z(k) and Z(m), m = N/2 - k, with the
// factor W: even part E = (Z(k) + conj Z(m)) / 2, odd part O = -i (Z(k) -
// conj Z(m)) / 2, then X(k) = E + W O and X(m) = conj(E - W O).  HALF and
// MINUS_HALF hold 0.5 and -0.5.
template <class T>
inline void real_step_forward(Cx<T>& zk, Cx<T>& zm, T wr, T wi, T half, T minus_half) {
  const T er = half * (zk.re + zm.re), ei = half * (zk.im - zm.im);
  const T or_ = half * (zk.im + zm.im), oi = minus_half * (zk.re - zm.re);
  const T vr = wr * or_ - wi * oi, vi = wr * oi + wi * or_;
  zk = {er + vr, ei + vi};
  zm = {er - vr, vi - ei};
}

// ---------------------------------------------------------------------------
// One butterfly of a radix-4 pass on the values A, B, C, D at PA, PA + Q,
// PA + 2Q, PA + 3Q (Q in reals).  With the factors W, W^2, W^3 of m > 0,
// B is multiplied by W^2, C by W and D by W^3; for m = 0 they are taken as
// they are.
struct Factors {
  float w1r, w1i, w2r, w2i, w3r, w3i;
};

template <bool TWIDDLED>
inline void butterfly(float* pa, Index q, const Factors& w, float sg) {
  float* pb = pa + q;
  float* pc = pb + q;
  float* pd = pc + q;
  Cx<float> a = get(pa), b = get(pb), c = get(pc), d = get(pd);
  if constexpr (TWIDDLED) {
    b = times(w.w2r, w.w2i, b);
    c = times(w.w1r, w.w1i, c);
    d = times(w.w3r, w.w3i, d);
  }
  combine4(a, b, c, d, sg, -sg);
  put(pa, a);
  put(pb, b);
  put(pc, c);
  put(pd, d);
}

// W, W^2 = W W and W^3 = W^2 W.
Factors factors_of(float w1r, float w1i) {
  const Cx<float> w1{w1r, w1i};
  const Cx<float> w2 = times(w1r, w1i, w1);
  const Cx<float> w3 = times(w2.re, w2.im, w1);
  return {w1r, w1i, w2.re, w2.im, w3.re, w3.im};
}

// The factors of a run of consecutive m of one radix-4 pass, in records of
// four m: w1r(4) w1i(4) w2r(4) w2i(4) w3r(4) w3i(4), so that the factors
// of four neighbouring butterflies are one record.
class FactorTable {
 public:
  static constexpr Index kCapacity = 512;

  void set(Index t, const Factors& f) {
    float* r = f_.data() + (t >> 2) * 24 + (t & 3);
    r[0] = f.w1r;
    r[4] = f.w1i;
    r[8] = f.w2r;
    r[12] = f.w2i;
    r[16] = f.w3r;
    r[20] = f.w3i;
  }
  Factors at(Index t) const {
    const float* r = f_.data() + (t >> 2) * 24 + (t & 3);
    return {r[0], r[4], r[8], r[12], r[16], r[20]};
  }
  // The record of entries T .. T+3, T a multiple of 4.
  const float* record(Index t) const { return f_.data() + (t >> 2) * 24; }

 private:
  std::array<float, kCapacity * 6> f_;
};

// One run of a radix-4 pass: quarter length EL, butterflies M0 .. M0 +
// COUNT - 1 of every block.
struct Run {
  Index el, m0, count;
};

// The factors exp(i m theta), theta = ISIGN 2pi / (4L), m = 0 .. L-1, of
// the radix-4 passes from quarter length EL on, pass after pass.
class PassWalk {
 public:
  PassWalk(Index nc, Index el, float sg) : nc_(nc), el_(el), sg_(sg), w_(theta()) {}
  // The next factor; false after the last pass.
  bool next(float& wr, float& wi) {
    if (m_ == el_) {
      el_ *= 4;
      m_ = 0;
    }
    if (4 * el_ > nc_) return false;
    if (m_ == 0) {
      w_ = Twiddle(theta());
    } else {
      w_.next();
    }
    ++m_;
    wr = w_.wr;
    wi = w_.wi;
    return true;
  }

 private:
  float theta() const { return sg_ * TWO_PI_F / static_cast<float>(4 * el_); }
  Index nc_, el_, m_ = 0;
  float sg_;
  Twiddle w_;
};

// The factors exp(i k theta), theta = ISIGN 2pi / N, k = 1 .. N/4, of the
// real-data pass on rows of N reals.
class FixupWalk {
 public:
  FixupWalk(int n, float sg) : w_(sg * TWO_PI_F / static_cast<float>(n)), left_(n / 4) {}
  bool next(float& wr, float& wi) {
    if (left_ == 0) return false;
    --left_;
    w_.next();
    wr = w_.wr;
    wi = w_.wi;
    return true;
  }

 private:
  Twiddle w_;
  Index left_;
};

// The first values of a walk, computed ahead of their use in the idle time
// of a loop that waits on a chain of its own: that loop takes a cursor,
// advances it once per step of its own chain, so that the two chains
// proceed side by side, and hands it back.
template <class Walk>
class Ahead {
 public:
  static constexpr Index kCapacity = 16384;

  class Cursor {
   public:
    void advance() {
      if (stored_ < kCapacity && walk_.next(v_[2 * stored_], v_[2 * stored_ + 1])) ++stored_;
    }

   private:
    friend class Ahead;
    Cursor(const Walk& walk, float* v, Index stored) : walk_(walk), v_(v), stored_(stored) {}
    Walk walk_;
    float* v_;
    Index stored_;
  };

  explicit Ahead(const Walk& walk) : walk_(walk) {}
  Cursor cursor() { return Cursor(walk_, v_.data(), stored_); }
  void keep(const Cursor& c) {
    walk_ = c.walk_;
    stored_ = c.stored_;
  }
  Index stored() const { return stored_; }
  const float* values() const { return v_.data(); }
  // The walk where the stored values end.
  const Walk& rest() const { return walk_; }

 private:
  Walk walk_;
  Index stored_ = 0;
  std::array<float, 2 * kCapacity> v_;
};

// Nothing to advance alongside.
struct NoHost {
  void advance() {}
};

// The values of a walk in order: those stored ahead, then the walk's own.
template <class Walk>
class WalkReader {
 public:
  explicit WalkReader(const Walk& walk) : walk_(walk) {}
  explicit WalkReader(const Ahead<Walk>& ahead) : walk_(ahead.rest()), v_(ahead.values()), stored_(ahead.stored()) {}
  // Passes over COUNT stored values.
  void skip(Index count) { i_ += count; }
  void next(float& wr, float& wi) {
    if (i_ < stored_) {
      wr = v_[2 * i_];
      wi = v_[2 * i_ + 1];
      ++i_;
    } else {
      walk_.next(wr, wi);
    }
  }

 private:
  Walk walk_;
  const float* v_ = nullptr;
  Index stored_ = 0, i_ = 0;
};

// The factor runs of the radix-4 passes, one after the other in the order
// the passes use them.  A run is filled step by step, so that the
// recurrence, a chain of dependent operations, can proceed while the
// butterflies of the run before are done; each step also advances the
// HOST walk by one step.
template <class Host>
class FactorRuns {
 public:
  FactorRuns(Index nc, Index el, const WalkReader<PassWalk>& values, const Host& host)
      : nc_(nc), el_(el), values_(values), host_(host) {}

  // Starts the next run into TAB; false when the passes are done.
  bool start(FactorTable& tab) {
    if (m_ == el_) {
      el_ *= 4;
      m_ = 0;
    }
    if (4 * el_ > nc_) return false;
    tab_ = &tab;
    run_ = {el_, m_, std::min(FactorTable::kCapacity, el_ - m_)};
    t_ = 0;
    return true;
  }
  // One more factor of the run being filled, if any is left.
  void step() {
    if (t_ == run_.count) return;
    float wr = 1.0f, wi = 0.0f;
    values_.next(wr, wi);
    tab_->set(t_, factors_of(wr, wi));
    ++t_;
    ++m_;
    host_.advance();
  }
  // The rest of the run; returns it.
  Run finish() {
    while (t_ < run_.count) step();
    return run_;
  }
  Index count() const { return run_.count; }
  const Host& host() const { return host_; }
  void advance_host() { host_.advance(); }

 private:
  Index nc_, el_, m_ = 0;
  WalkReader<PassWalk> values_;
  Host host_;
  FactorTable* tab_ = nullptr;
  Run run_{0, 0, 0};
  Index t_ = 0;
};

// Butterflies m, m+1, m+2, m+3 of a row of single values, A(m) at PA, with
// the factor record R; FIRST when m = 0, whose lane takes B, C, D as they
// are.
template <bool FIRST>
inline void butterfly_x4(float* pa, Index q, const float* r, V4 sg, V4 nsg) {
  C4 a = load_c4(pa), b = load_c4(pa + q), c = load_c4(pa + 2 * q), d = load_c4(pa + 3 * q);
  C4 bw = times(load(r + 8), load(r + 12), b);
  C4 cw = times(load(r), load(r + 4), c);
  C4 dw = times(load(r + 16), load(r + 20), d);
  if constexpr (FIRST) {
    const Mask4 k = mask(true, false, false, false);
    bw = {select(k, b.re, bw.re), select(k, b.im, bw.im)};
    cw = {select(k, c.re, cw.re), select(k, c.im, cw.im)};
    dw = {select(k, d.re, dw.re), select(k, d.im, dw.im)};
  }
  combine4(a, bw, cw, dw, sg, nsg);
  store_c4(pa, a);
  store_c4(pa + q, bw);
  store_c4(pa + 2 * q, cw);
  store_c4(pa + 3 * q, dw);
}

// Four butterflies at a time on rows of single values.
bool in_lanes(Index nb, Index count) { return nb == 1 && count % 4 == 0; }

// The butterflies of RUN in every block, with its factors in TAB, and
// STEPS steps of RUNS spread evenly over them: a tick per four butterflies
// in lanes, else per m.  RUNS is worked on in a copy of its own, which the
// compiler can keep in registers.
template <class Host>
void butterfly_run(float* d, Index nb, Index nc, Index na, const Run& run, const FactorTable& tab, float sg,
                   FactorRuns<Host>& runs, Index steps) {
  FactorRuns<Host> r = runs;
  const Index blocks = na * (nc / (4 * run.el));
  const Index ticks = blocks * (in_lanes(nb, run.count) ? run.count / 4 : run.count);
  Index acc = 0;
  const auto tick = [&] {
    r.advance_host();
    acc += steps;
    while (acc >= ticks) {
      r.step();
      acc -= ticks;
    }
  };
  const Index slab = nb * nc;
  const Index q = 2 * nb * run.el;  // reals between two quarters
  const V4 vsg = splat(sg), vnsg = splat(-sg);
  for (Index a = 0; a < na; ++a) {
    for (Index s = 0; s < nc; s += 4 * run.el) {
      float* pa = d + 2 * (nb * (s + run.m0) + slab * a);
      Index t = 0;
      if (in_lanes(nb, run.count)) {
        if (run.m0 == 0) {
          butterfly_x4<true>(pa, q, tab.record(0), vsg, vnsg);
          tick();
          t = 4;
        }
        for (; t < run.count; t += 4) {
          butterfly_x4<false>(pa + 2 * t, q, tab.record(t), vsg, vnsg);
          tick();
        }
        continue;
      }
      for (; t < run.count; ++t) {
        float* p = pa + 2 * nb * t;
        const Factors w = tab.at(t);
        if (run.m0 + t == 0) {
          for (Index b = 0; b < nb; ++b) butterfly<false>(p + 2 * b, q, w, sg);
        } else {
          for (Index b = 0; b < nb; ++b) butterfly<true>(p + 2 * b, q, w, sg);
        }
        tick();
      }
    }
  }
  runs = r;
}

// The radix-2 pass: each pair of neighbouring values (a, b) of the middle
// subscript becomes (a + b, a - b).
void radix2_pass(float* d, Index nb, Index nc, Index na) {
  const Index slab = nb * nc;
  for (Index a = 0; a < na; ++a) {
    for (Index j = 0; j < nc; j += 2) {
      for (Index b = 0; b < nb; ++b) {
        float* p = d + 2 * (b + nb * j + slab * a);
        float* q = p + 2 * nb;
        const float ar = p[0], ai = p[1];
        p[0] = ar + q[0];
        p[1] = ai + q[1];
        q[0] = ar - q[0];
        q[1] = ai - q[1];
      }
    }
  }
}

// The radix-4 passes from quarter length EL on (EL = 1, or 2 after the
// radix-2 pass, or where the first passes were done already), run after
// run, the factors of the next run filled while the butterflies of one
// run are done.  PRE: their factors computed ahead (or null); HOST: a walk
// to advance alongside.
template <class Host>
void radix4_passes(float* d, Index nb, Index nc, Index na, Index el, float sg, const Ahead<PassWalk>* pre,
                   Host& host) {
  FactorTable tab[2];
  const WalkReader<PassWalk> values =
      pre != nullptr ? WalkReader<PassWalk>(*pre) : WalkReader<PassWalk>(PassWalk(nc, el, sg));
  FactorRuns<Host> runs(nc, el, values, host);
  if (runs.start(tab[0])) {
    Run run = runs.finish();
    for (int cur = 0;; cur = 1 - cur) {
      const bool more = runs.start(tab[1 - cur]);
      butterfly_run(d, nb, nc, na, run, tab[cur], sg, runs, more ? runs.count() : 0);
      if (!more) break;
      run = runs.finish();
    }
  }
  host = runs.host();
}

// ---------------------------------------------------------------------------
// Bit reversal.

// The plain bit reversal: positions in increasing order, each exchanged
// with its bit-reversed partner when not above it.
void bit_reverse_plain(float* d, Index nb, Index nc, Index na, float scale) {
  const Index slab = nb * nc;
  Index rev = 0;
  for (Index j = 0; j < nc; ++j) {
    if (j <= rev) {
      for (Index a = 0; a < na; ++a) {
        for (Index b = 0; b < nb; ++b) {
          float* p = d + 2 * (b + nb * j + slab * a);
          if (j < rev) {
            float* q = d + 2 * (b + nb * rev + slab * a);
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
    Index m = nc >> 1;
    while (m >= 1 && (rev & m) != 0) {
      rev ^= m;
      m >>= 1;
    }
    rev |= m;
  }
}

// Rows of 2^n single values (NB = 1), n >= 8, in tiles: with n = 4 + k + 4
// bits, position (h, t, l) goes to (rev l, rev t, rev h), so tile t (the
// 16 x 16 values of all h and l) and tile rev t exchange their values as
// a whole.  The 16 values of a row of a tile are neighbours in the data;
// each stored group of 16 is an aligned block of the first passes.
//
// What runs on a group of 16 after the division, with the order in which
// the group's values sit in the lanes:
//  - kNone: nothing, lanes in the order of the positions;
//  - kOdd (n odd): the radix-2 pass and the radix-4 pass with L = 2;
//  - kEven (n even): the radix-4 passes with L = 1 and L = 4.
enum class FirstPasses { kNone, kOdd, kEven };

constexpr std::array<int, 16> kReverse4 = {0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15};

// Lane of position p within a group, per arrangement.
constexpr std::array<int, 16> lane_order(FirstPasses kind) {
  std::array<int, 16> lane{};
  // kOdd lanes hold positions 0 8 2 10 | 1 9 3 11 | 4 12 6 14 | 5 13 7 15,
  // kEven lanes 0 4 8 12 | 1 5 9 13 | 2 6 10 14 | 3 7 11 15.
  constexpr std::array<int, 16> odd = {0, 8, 2, 10, 1, 9, 3, 11, 4, 12, 6, 14, 5, 13, 7, 15};
  for (int k = 0; k < 16; ++k) {
    if (kind == FirstPasses::kOdd) lane[static_cast<std::size_t>(odd[static_cast<std::size_t>(k)])] = k;
    else if (kind == FirstPasses::kEven) lane[static_cast<std::size_t>(4 * (k % 4) + k / 4)] = k;
    else lane[static_cast<std::size_t>(k)] = k;
  }
  return lane;
}

struct FirstFactors {
  V4 w1r, w1i, w2r, w2i, w3r, w3i;
};

// Factors of the first passes done on the groups: kOdd the radix-4 pass
// with L = 2 (lanes m = 0, 1, 0, 1), kEven the one with L = 4 (m = 0..3).
FirstFactors first_factors(FirstPasses kind, float sg) {
  FirstFactors f{splat(1.0f), splat(0.0f), splat(1.0f), splat(0.0f), splat(1.0f), splat(0.0f)};
  if (kind == FirstPasses::kOdd) {
    Twiddle w(sg * TWO_PI_F / 8.0f);
    w.next();
    const Factors m1 = factors_of(w.wr, w.wi);
    f = {lanes(1.0f, m1.w1r, 1.0f, m1.w1r), lanes(0.0f, m1.w1i, 0.0f, m1.w1i), lanes(1.0f, m1.w2r, 1.0f, m1.w2r),
         lanes(0.0f, m1.w2i, 0.0f, m1.w2i), lanes(1.0f, m1.w3r, 1.0f, m1.w3r), lanes(0.0f, m1.w3i, 0.0f, m1.w3i)};
  } else if (kind == FirstPasses::kEven) {
    Twiddle w(sg * TWO_PI_F / 16.0f);
    Factors m[4];
    for (int k = 0; k < 4; ++k) {
      if (k > 0) w.next();
      m[k] = factors_of(w.wr, w.wi);
    }
    f = {lanes(m[0].w1r, m[1].w1r, m[2].w1r, m[3].w1r), lanes(m[0].w1i, m[1].w1i, m[2].w1i, m[3].w1i),
         lanes(m[0].w2r, m[1].w2r, m[2].w2r, m[3].w2r), lanes(m[0].w2i, m[1].w2i, m[2].w2i, m[3].w2i),
         lanes(m[0].w3r, m[1].w3r, m[2].w3r, m[3].w3r), lanes(m[0].w3i, m[1].w3i, m[2].w3i, m[3].w3i)};
  }
  return f;
}

// B, C, D multiplied by their factors, except in the lanes of m = 0.
inline void factor_lanes(C4& b, C4& c, C4& d, const FirstFactors& f, Mask4 plain) {
  const C4 bw = times(f.w2r, f.w2i, b), cw = times(f.w1r, f.w1i, c), dw = times(f.w3r, f.w3i, d);
  b = {select(plain, b.re, bw.re), select(plain, b.im, bw.im)};
  c = {select(plain, c.re, cw.re), select(plain, c.im, cw.im)};
  d = {select(plain, d.re, dw.re), select(plain, d.im, dw.im)};
}

// Divide a group of 16 (complex values as (r, i) pairs in the lane order
// of KIND at G) by the scale, run its first passes and store it at DST in
// (r, i) pairs.
template <FirstPasses KIND>
inline void emit_group(const float* g, float* dst, V4 scale, const FirstFactors& f, V4 sg, V4 nsg) {
  C4 v[4];
  for (int k = 0; k < 4; ++k) {
    const C4 z = load_c4(g + 8 * k);
    v[k] = {z.re / scale, z.im / scale};
  }
  if constexpr (KIND == FirstPasses::kNone) {
    for (int k = 0; k < 4; ++k) store_c4(dst + 8 * k, v[k]);
  } else if constexpr (KIND == FirstPasses::kOdd) {
    // Radix 2 on the pairs (0 1) (8 9) (2 3) (10 11) and (4 5) (12 13) (6 7) (14 15).
    const C4 s = {v[0].re + v[1].re, v[0].im + v[1].im}, e = {v[0].re - v[1].re, v[0].im - v[1].im};
    const C4 s2 = {v[2].re + v[3].re, v[2].im + v[3].im}, e2 = {v[2].re - v[3].re, v[2].im - v[3].im};
    // Quarters of the two blocks of 8 with L = 2, lanes (block, m) = (0,0) (0,1) (1,0) (1,1).
    C4 a = {low_pairs(s.re, e.re), low_pairs(s.im, e.im)};      // positions 0 1 8 9
    C4 b = {high_pairs(s.re, e.re), high_pairs(s.im, e.im)};    // 2 3 10 11
    C4 c = {low_pairs(s2.re, e2.re), low_pairs(s2.im, e2.im)};  // 4 5 12 13
    C4 d = {high_pairs(s2.re, e2.re), high_pairs(s2.im, e2.im)};  // 6 7 14 15
    factor_lanes(b, c, d, f, mask(true, false, true, false));
    combine4(a, b, c, d, sg, nsg);
    store(dst, low_pairs(a.re, a.im));
    store(dst + 4, low_pairs(b.re, b.im));
    store(dst + 8, low_pairs(c.re, c.im));
    store(dst + 12, low_pairs(d.re, d.im));
    store(dst + 16, high_pairs(a.re, a.im));
    store(dst + 20, high_pairs(b.re, b.im));
    store(dst + 24, high_pairs(c.re, c.im));
    store(dst + 28, high_pairs(d.re, d.im));
  } else {
    // L = 1 on the blocks (0 1 2 3) ... (12 13 14 15), one per lane.
    combine4(v[0], v[1], v[2], v[3], sg, nsg);
    // L = 4 on the block of 16, lanes m = 0..3.
    transpose(v[0].re, v[1].re, v[2].re, v[3].re);
    transpose(v[0].im, v[1].im, v[2].im, v[3].im);
    factor_lanes(v[1], v[2], v[3], f, mask(true, false, false, false));
    combine4(v[0], v[1], v[2], v[3], sg, nsg);
    for (int k = 0; k < 4; ++k) store_c4(dst + 8 * k, v[k]);
  }
}

// Tile T of the row X into the buffer G: row h' of the buffer is the group
// that tile rev T receives at its row h', in the lane order of KIND.
template <FirstPasses KIND>
inline void gather_tile(const float* x, Index hs, Index t, float* g) {
  static constexpr std::array<int, 16> lane = lane_order(KIND);
  for (int h = 0; h < 16; ++h) {
    const float* src = x + 2 * (h * hs + 16 * t);
    const int col = lane[static_cast<std::size_t>(kReverse4[static_cast<std::size_t>(h)])];
    for (int l = 0; l < 16; ++l) {
      float* row = g + 32 * kReverse4[static_cast<std::size_t>(l)];
      std::memcpy(row + 2 * col, src + 2 * l, 2 * sizeof(float));
    }
  }
}

// The groups of a tile from G, the HOST walk advanced twice per group.
template <FirstPasses KIND, class Host>
inline void emit_tile(const float* g, float* x, Index hs, Index t, V4 scale, const FirstFactors& f, V4 sg, V4 nsg,
                      Host& host) {
  for (int h = 0; h < 16; ++h) {
    emit_group<KIND>(g + 32 * h, x + 2 * (h * hs + 16 * t), scale, f, sg, nsg);
    host.advance();
    host.advance();
  }
}

template <FirstPasses KIND, class Host>
void bit_reverse_tiles(float* x, int n, float scale, float sg, Host& host) {
  Host h = host;
  const Index hs = Index{1} << (n - 4);  // values between the rows of a tile
  const Index tiles = Index{1} << (n - 8);
  const FirstFactors f = first_factors(KIND, sg);
  const V4 vscale = splat(scale), vsg = splat(sg), vnsg = splat(-sg);
  alignas(16) float ga[512], gb[512];
  Index rt = 0;
  for (Index t = 0; t < tiles; ++t) {
    if (t < rt) {
      gather_tile<KIND>(x, hs, t, ga);
      gather_tile<KIND>(x, hs, rt, gb);
      emit_tile<KIND>(ga, x, hs, rt, vscale, f, vsg, vnsg, h);
      emit_tile<KIND>(gb, x, hs, t, vscale, f, vsg, vnsg, h);
    } else if (t == rt) {
      gather_tile<KIND>(x, hs, t, ga);
      emit_tile<KIND>(ga, x, hs, t, vscale, f, vsg, vnsg, h);
    }
    Index m = tiles >> 1;
    while (m >= 1 && (rt & m) != 0) {
      rt ^= m;
      m >>= 1;
    }
    rt |= m;
  }
  host = h;
}

// Rows of single values are long enough for the tiles from 256 values on.
bool tiled(Index nb, Index nc) { return nb == 1 && nc >= 256; }

// The bit reversal with every value divided by sqrt(NSCALE); with FIRST the
// first passes run as well where the tiles allow it (see first_pass_el).
// The tiled reversal advances the HOST walk alongside.
template <class Host>
void bit_reverse(float* d, Index nb, Index nc, Index na, int nscale, bool first, float sg, Host& host) {
  const float scale = std::sqrt(static_cast<float>(nscale));
  if (!tiled(nb, nc)) {
    bit_reverse_plain(d, nb, nc, na, scale);
    return;
  }
  const int n = log2_of(nc);
  for (Index a = 0; a < na; ++a) {
    float* x = d + 2 * nc * a;
    if (!first) bit_reverse_tiles<FirstPasses::kNone>(x, n, scale, sg, host);
    else if (n % 2 == 1) bit_reverse_tiles<FirstPasses::kOdd>(x, n, scale, sg, host);
    else bit_reverse_tiles<FirstPasses::kEven>(x, n, scale, sg, host);
  }
}

// Quarter length of the first radix-4 pass that transform_dimension runs
// as a pass of its own.
Index first_pass_el(Index nb, Index nc) {
  const bool odd = log2_of(nc) % 2 == 1;
  if (tiled(nb, nc)) return odd ? 8 : 16;
  return odd ? 2 : 1;
}

// The bit reversal and the butterfly passes of one dimension; PRE and HOST
// as for radix4_passes.
template <class Host>
void transform_dimension(float* d, Index nb, Index nc, Index na, int nscale, float sg,
                         const Ahead<PassWalk>* pre, Host& host) {
  bit_reverse(d, nb, nc, na, nscale, true, sg, host);
  if (nc < 2) return;
  const Index el = first_pass_el(nb, nc);
  if (el == 2) radix2_pass(d, nb, nc, na);
  radix4_passes(d, nb, nc, na, el, sg, pre, host);
}

}  // namespace

void FFT_BIT_REVERSE(std::span<float> data, int nb, int nc, int na, int nscale) {
  if (nscale < 1 || !fits(data, nb, nc, na)) return;
  NoHost none;
  bit_reverse(data.data(), nb, nc, na, nscale, false, 1.0f, none);
}

void FFT_BUTTERFLY(std::span<float> data, int nb, int nc, int na, int isign) {
  if (nc < 2 || !fits(data, nb, nc, na)) return;
  float* const d = data.data();
  // NC = 2 * 4^m: one radix-2 pass first.
  Index el = 1;
  if (log2_of(nc) % 2 == 1) {
    radix2_pass(d, nb, nc, na);
    el = 2;
  }
  NoHost none;
  radix4_passes(d, nb, nc, na, el, static_cast<float>(isign), nullptr, none);
}

namespace {

// The real-data pass on NA rows of N reals (see FFT_REAL_FIXUP).  PRE: the
// factors computed ahead (IFORM 0, or null); HOST: a walk advanced by one
// step per factor (IFORM -1, or null).
template <class Host>
void real_fixup(float* d, int n, Index na, float sg, int iform, const Ahead<FixupWalk>* pre, Host& host) {
  const int half = n / 2;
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
      WalkReader<FixupWalk> w = pre != nullptr ? WalkReader<FixupWalk>(*pre) : WalkReader<FixupWalk>(FixupWalk(n, sg));
      int k = 1;
      if (pre != nullptr) {
        // Four k at a time while their factors are stored and the values at
        // k .. k+3 and at N/2-k-3 .. N/2-k lie apart.
        const float* wv = pre->values();
        const V4 plus_half = splat(0.5f), minus_half = splat(-0.5f);
        for (; k + 3 <= pre->stored() && 2 * (k + 3) < half; k += 4) {
          const int m = half - k - 3;
          C4 zk = load_c4(x + 2 * k), zm = load_c4(x + 2 * m);
          zm = {reversed(zm.re), reversed(zm.im)};
          const C4 wk = load_c4(wv + 2 * (k - 1));
          real_step_forward(zk, zm, wk.re, wk.im, plus_half, minus_half);
          store_c4(x + 2 * k, zk);
          store_c4(x + 2 * m, {reversed(zm.re), reversed(zm.im)});
        }
        w.skip(k - 1);
      }
      for (; 2 * k <= half; ++k) {
        float wr = 1.0f, wi = 0.0f;
        w.next(wr, wi);
        const int m = half - k;
        float* pk = x + 2 * k;
        float* pm = x + 2 * m;
        Cx<float> zk = get(pk), zm = get(pm);
        real_step_forward(zk, zm, wr, wi, 0.5f, -0.5f);
        put(pk, zk);
        if (m != k) put(pm, zm);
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
      WalkReader<FixupWalk> w{FixupWalk(n, sg)};
      Host h = host;
      for (int k = 1; 2 * k <= half; ++k) {
        float wr = 1.0f, wi = 0.0f;
        w.next(wr, wi);
        h.advance();
        const int m = half - k;
        float* xk = x + 2 * k;
        float* xm = x + 2 * m;
        // S = X(k) + conj X(m), D = X(k) - conj X(m), V = W D:
        // Z(k) = S + i V, Z(m) = conj S + i conj V.
        const float sr = xk[0] + xm[0], si = xk[1] - xm[1];
        const float dr = xk[0] - xm[0], di = xk[1] + xm[1];
        const float vr = wr * dr - wi * di, vi = wr * di + wi * dr;
        xk[0] = sr - vi;
        xk[1] = si + vr;
        if (m != k) {
          xm[0] = sr + vi;
          xm[1] = vr - si;
        }
      }
      host = h;
      if (r > 0) std::memmove(d + r * n, x, sizeof(float) * static_cast<std::size_t>(n));
    }
  }
}

// The first dimension of real data, rows of N1 reals taken as NC = N1/2
// complex values.  Forward: the bit reversal, the passes and the real-data
// pass, the passes computing the first factors of the real-data pass on
// the way.  Inverse: the real-data pass, computing the first factors of
// the passes on the way, then the bit reversal and the passes.
void real_first_dimension(float* d, int n1, Index na, float sg, int iform) {
  const Index nc = n1 / 2;
  NoHost none;
  if (iform == 0) {
    Ahead<FixupWalk> ahead{FixupWalk(n1, sg)};
    auto cursor = ahead.cursor();
    transform_dimension(d, 1, nc, na, n1, sg, nullptr, cursor);
    ahead.keep(cursor);
    real_fixup(d, n1, na, sg, 0, &ahead, none);
  } else {
    Ahead<PassWalk> ahead{PassWalk(nc, first_pass_el(1, nc), sg)};
    auto cursor = ahead.cursor();
    real_fixup(d, n1, na, sg, -1, nullptr, cursor);
    ahead.keep(cursor);
    transform_dimension(d, 1, nc, na, n1, sg, &ahead, none);
  }
}

}  // namespace

void FFT_REAL_FIXUP(std::span<float> data, std::span<const int> nn, int na, int isign, int iform) {
  if (nn.empty()) return;
  const int n = nn[0];
  if (n < 2 || n % 2 != 0 || na < 1 || static_cast<long long>(n + 2) * na > static_cast<long long>(data.size())) return;
  NoHost none;
  real_fixup(data.data(), n, na, static_cast<float>(isign), iform, nullptr, none);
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
      if (d == 1 && iform == 0) {
        real_first_dimension(data.data(), n1, na, static_cast<float>(isign), 0);
        t = t / n1 * (n1 / 2 + 1);
      } else {
        const long long nb = t / (static_cast<long long>(nn(d)) * na);
        NoHost none;
        transform_dimension(data.data(), nb, nn(d), na, nn(d), static_cast<float>(isign), nullptr, none);
      }
    }
  } else {
    t = t / n1 * (n1 / 2 + 1);
    long long na = 1;
    for (int d = ndim; d >= 1; --d) {
      if (d == 1) {
        real_first_dimension(data.data(), n1, na, static_cast<float>(isign), -1);
        t = t / (n1 / 2 + 1) * n1;
      } else {
        const long long nb = t / (static_cast<long long>(nn(d)) * na);
        NoHost none;
        transform_dimension(data.data(), nb, nn(d), na, nn(d), static_cast<float>(isign), nullptr, none);
      }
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
