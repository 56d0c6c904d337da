// rainflow.cpp - rainflow counting of turning points into full cycles: the
// three-point rule from the largest point (method 1), the three-point rule
// with a moving start point (method 2), the four-point rule with the doubled
// residue (method 3) and its range-and-mean form (see rainflow.h).
#include "fatigue/rainflow.h"

#include <cmath>
#include <cstddef>
#include <limits>

#include "fatigue/fatigue_settings.h"
#include "fatigue/run_work_array.h"
#include "runtime/runtime.h"

namespace {

// A count cut to the size of the array it describes.
int usable(int n, std::size_t size) {
  if (n <= 0) return n;
  return static_cast<std::size_t>(n) > size ? static_cast<int>(size) : n;
}

// The stacks and the work copies of the counting live for the run and grow
// to what a call needs before the call starts, so no count overruns them
// and the counting loops allocate nothing; their content does not carry
// from one call to the next.
float* three_point_stack(std::size_t points) {
  static RunWorkArray<float> stack;
  return stack.reserve(points < 1152 ? 1152 : points);
}
float* start_mark_stack(std::size_t points) {
  static RunWorkArray<float> stack;
  return stack.reserve(points < 1000 ? 1000 : points);
}
// The live sequence of the first four-point pass and the doubled residue.
float* four_point_work(std::size_t points) {
  static RunWorkArray<float> work;
  return work.reserve(points);
}
float* doubled_residue_work(std::size_t points) {
  static RunWorkArray<float> work;
  return work.reserve(points);
}

// The cycles found so far: ranges and, when asked, means.
struct CycleList {
  rt::Vec<float> sr;
  rt::Vec<float> sm;  // empty when no means are recorded
  bool with_means = false;
  int nr = 0;
  void add(float range, float mean) {
    ++nr;
    sr(nr) = range;
    if (with_means) sm(nr) = mean;
  }
};

// Three-point pass over a stack S (0-based store, depth k): after each push
// the older range Y = |S(k-1) - S(k-2)| is recorded as a cycle when it does
// not exceed the newest range Z = |S(k) - S(k-1)|, and its two points are
// removed.  What stays on the stack is dropped.
class ThreePointPass {
 public:
  ThreePointPass(float* stack, CycleList& cycles) : s_(stack), cycles_(cycles) {}
  void push(float p) {
    s_[k_++] = p;
    while (k_ >= 3) {
      const float y = std::fabs(at(k_ - 1) - at(k_ - 2));
      const float z = std::fabs(at(k_) - at(k_ - 1));
      if (y > z) return;
      cycles_.add(y, 0.0f);
      at(k_ - 2) = at(k_);
      k_ -= 2;
    }
  }

 private:
  float& at(int i) { return s_[i - 1]; }
  float* s_;
  CycleList& cycles_;
  int k_ = 0;
};

// Four-point pass over the points P(1..n).  A window of four consecutive
// points a, b, c, d of the live sequence whose inner range I = |c - b| is
// covered by both outer ranges (|b - a| >= I and |d - c| >= I) is a cycle:
// I is recorded (with the mean (b + c) / 2) and b, c are removed, and the
// scan starts again at the first window of the shortened sequence.
// Windows that lie wholly before a removed pair are unchanged by the
// removal and had failed already, so the first window that can qualify
// after a removal is the one that ends at the point following the pair:
// the pass keeps the checked part as a stack A and tests only the window at
// its top, which extracts the same cycles in the same order in linear
// time.  A needs room for n points and may be P itself (the stack never
// passes the point being read).  Returns the residue length; the residue
// is A(1..length) in order.
//
// The window is kept in registers: a push moves it up one point; a removal
// makes it the two points below the removed pair, the point before the
// pair and the top.  Places below the bottom of the stack read as NaN,
// which fails every comparison, so a window of fewer than four points
// never qualifies, as a window with a NaN point never does.
template <bool kMeans>
int four_point_pass(const float* p, int n, float* a, CycleList& cycles) {
  constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
  float* const sr = cycles.sr.data();
  float* const sm = cycles.sm.data();
  int nr = cycles.nr;
  int k = 0;
  float w0 = kNone, w1 = kNone, w2 = kNone, w3 = kNone;  // A(k-3) .. A(k)
  for (int i = 0; i < n; ++i) {
    const float v = p[i];
    a[k++] = v;
    w0 = w1;
    w1 = w2;
    w2 = w3;
    w3 = v;
    for (;;) {
      const float inner = std::fabs(w2 - w1);
      // Both tests at once: one branch to mispredict, not two.
      const bool covered = (std::fabs(w1 - w0) >= inner) & (std::fabs(w3 - w2) >= inner);
      if (!covered) break;
      // One comparison per cycle found, not per point read.
      rt::check_index("rainflow cycle ranges", nr + 1, cycles.sr.size());
      sr[nr] = inner;
      if constexpr (kMeans) sm[nr] = (w1 + w2) * 0.5f;
      ++nr;
      k -= 2;
      a[k - 1] = w3;
      w2 = w0;
      w1 = k >= 3 ? a[k - 3] : kNone;
      w0 = k >= 4 ? a[k - 4] : kNone;
    }
  }
  cycles.nr = nr;
  return k;
}

int four_point_pass(const float* p, int n, float* a, CycleList& cycles) {
  return cycles.with_means ? four_point_pass<true>(p, n, a, cycles) : four_point_pass<false>(p, n, a, cycles);
}

// How a residue R(1..l), l >= 2, closes on itself, its last point followed
// by its first again: two extremes of the same kind give way to the more
// extreme one (the last point when they are equal), and a peak and a
// valley that would not alternate are both dropped.
struct Joint {
  bool drop_first = false;
  bool drop_last = false;
};
Joint closing_joint(const rt::Vec<const float>& r, int l) {
  const float s1 = r(2) - r(1);
  const float sl = r(l) - r(l - 1);
  const bool same_kind = (s1 > 0.0f && sl < 0.0f) || (s1 < 0.0f && sl > 0.0f);
  const bool first_more_extreme = (s1 > 0.0f && r(1) < r(l)) || (s1 < 0.0f && r(1) > r(l));
  Joint j;
  if (same_kind) {
    j.drop_last = first_more_extreme;
    j.drop_first = !first_more_extreme;
  } else if (!first_more_extreme) {
    j.drop_first = true;
    j.drop_last = true;
  }
  return j;
}

// Method 3: the four-point pass, then the residue joined to its repetition
// and passed again (that pass's residue is dropped).  A residue of two
// points is one more cycle.
void four_point_method(std::span<const float> x, int n, CycleList& cycles) {
  float* a = four_point_work(static_cast<std::size_t>(n));
  const int l = four_point_pass(x.data(), n, a, cycles);
  const rt::Vec<const float> r(a, static_cast<std::size_t>(l));
  if (l == 2) {
    cycles.add(std::fabs(r(1) - r(2)), (r(1) + r(2)) * 0.5f);
    return;
  }
  if (l < 2) return;

  // The residue up to the joint, then the residue again from the joint on.
  const Joint j = closing_joint(r, l);
  float* d = doubled_residue_work(2 * static_cast<std::size_t>(l));
  int nd = 0;
  const auto append = [&](int from, int to) {
    for (int i = from; i <= to; ++i) d[nd++] = r(i);
  };
  append(1, j.drop_last ? l - 1 : l);
  append(j.drop_first ? 2 : 1, l);
  four_point_pass(d, nd, d, cycles);
}

// Method 1 on X(1..n), n >= 3: the sequence closed on itself as the
// residue of method 3 is, then counted from its largest point (the first
// of equal ones) to its end and on from its start back to the largest
// point by the three-point pass.
void from_max_method(std::span<const float> x_, int n, CycleList& cycles) {
  const rt::Vec<const float> x(x_);
  const Joint j = closing_joint(x, n);
  const int first = j.drop_first ? 2 : 1;
  const int last = j.drop_last ? n - 1 : n;
  int m = first;
  for (int i = first + 1; i <= last; ++i) {
    if (x(i) > x(m)) m = i;
  }
  ThreePointPass pass(three_point_stack(static_cast<std::size_t>(n) + 1), cycles);
  for (int i = m; i <= last; ++i) pass.push(x(i));
  for (int i = first; i <= m; ++i) pass.push(x(i));
}

// Method 2 on X(1..n): the three-point rule on a stack S whose start mark v
// moves up when the range from the start point is smaller than the range
// after it (that range is a half cycle and is not recorded); after the last
// point the points S(1..v) are pushed again and counted without the start
// mark rules, which closes the history on itself.
void start_mark_method(std::span<const float> x_, int n, CycleList& cycles) {
  const rt::Vec<const float> x(x_);
  // S(1) and the first point that differs from it.
  int j = 2;
  while (j <= n && x(j) == x(1)) ++j;
  if (j > n) return;
  const std::size_t room = 2 * static_cast<std::size_t>(n) + 2;
  const rt::Vec<float> s(start_mark_stack(room), room);
  s(1) = x(1);
  s(2) = x(j);
  float g = x(1) > s(2) ? -1.0f : 1.0f;  // direction the newest segment should have
  int v = 1;                             // start mark
  int w = 2;                             // stack depth

  // The tests after a push; `closing` leaves out the start-mark rules.
  const auto settle = [&](bool closing) {
    while (w > v) {
      const float z = (s(w) - s(w - 1)) * g;  // newest range
      if (z <= 0.0f) {
        // The newest point continues the previous segment (or repeats its
        // end): it replaces that end.
        s(w - 1) = s(w);
        --w;
        g = -g;
        continue;
      }
      if (w < v + 2) return;
      const float y = (s(w - 2) - s(w - 1)) * g;  // older range
      if (y > z) return;
      if (!closing && w - 2 == v) {
        if (y < z) ++v;  // the range from the start point is a half cycle
        return;
      }
      cycles.add(y, 0.0f);
      s(w - 2) = s(w);
      w -= 2;
    }
  };
  for (int i = j + 1; i <= n; ++i) {
    s(++w) = x(i);
    g = -g;
    settle(false);
  }
  const int v_end = v;
  for (int i = 1; i <= v_end; ++i) {
    const float p = s(i);
    s(++w) = p;
    g = -g;
    settle(true);
  }
}

CycleList ranges_only(std::span<float> sr) {
  CycleList c;
  c.sr = rt::Vec<float>(sr);
  return c;
}
CycleList ranges_and_means(std::span<float> sr, std::span<float> sm) {
  CycleList c;
  c.sr = rt::Vec<float>(sr);
  c.sm = rt::Vec<float>(sm);
  c.with_means = true;
  return c;
}

}  // namespace

void RAINFLOW_COUNT(int METHOD, std::span<const float> TP, int NTP, std::span<float> SR, int& NR) {
  NR = 0;
  NTP = usable(NTP, TP.size());
  if (NTP <= 3) return;
  if (METHOD == FatigueParameters::THREE_POINT_RAINFLOW_1) {
    RAINFLOW_COUNT_FROM_MAX(TP, NTP, SR, NR);
  } else if (METHOD == FatigueParameters::THREE_POINT_RAINFLOW_2) {
    RAINFLOW_RESIDUE(TP, NTP, SR, NR);
  } else {
    RAINFLOW_COUNT_4POINT(TP, NTP, SR, NR);
  }
}

void RAINFLOW_4POINT(std::span<const float> TP, int NTP, std::span<float> SR, std::span<float> SM, int& NR) {
  NR = 0;
  NTP = usable(NTP, TP.size());
  if (NTP <= 3) return;
  CycleList cycles = ranges_and_means(SR, SM);
  four_point_method(TP, NTP, cycles);
  NR = cycles.nr;
}

void RAINFLOW_COUNT_4POINT(std::span<const float> X, int N, std::span<float> SR, int& NR) {
  NR = 0;
  N = usable(N, X.size());
  if (N <= 3) return;
  CycleList cycles = ranges_only(SR);
  four_point_method(X, N, cycles);
  NR = cycles.nr;
}

void RAINFLOW_RESIDUE(std::span<const float> X, int N, std::span<float> SR, int& NR) {
  NR = 0;
  N = usable(N, X.size());
  if (N <= 2) return;
  CycleList cycles = ranges_only(SR);
  start_mark_method(X, N, cycles);
  NR = cycles.nr;
}

void RAINFLOW_COUNT_FROM_MAX(std::span<const float> X, int N, std::span<float> SR, int& NR) {
  NR = 0;
  N = usable(N, X.size());
  if (N <= 2) return;
  CycleList cycles = ranges_only(SR);
  from_max_method(X, N, cycles);
  NR = cycles.nr;
}

void RANGE_PAIR_3POINT(std::span<const float> X, int N, std::span<float> SR, int& NR) {
  NR = 0;
  N = usable(N, X.size());
  if (N <= 0) return;
  const rt::Vec<const float> x(X);
  CycleList cycles = ranges_only(SR);
  ThreePointPass pass(three_point_stack(static_cast<std::size_t>(N)), cycles);
  for (int i = 1; i <= N; ++i) pass.push(x(i));
  NR = cycles.nr;
}

void RANGE_PAIR_4POINT(std::span<float> X, int& N, std::span<float> SR, int& NR) {
  NR = 0;
  const int n = usable(N, X.size());
  if (n <= 0) return;
  CycleList cycles = ranges_only(SR);
  N = four_point_pass(X.data(), n, X.data(), cycles);
  NR = cycles.nr;
}

void RAINFLOW_4POINT_SIMPLE(std::span<float> X, int& N, std::span<float> SR, std::span<float> SM, int& NR) {
  NR = 0;
  const int n = usable(N, X.size());
  if (n <= 0) return;
  CycleList cycles = ranges_and_means(SR, SM);
  N = four_point_pass(X.data(), n, X.data(), cycles);
  NR = cycles.nr;
}
