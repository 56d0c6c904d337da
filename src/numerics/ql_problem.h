// ql_problem.h - QL's problem as its iteration, polish and check read it:
// the caller's problem equilibrated (ql_equilibrate.h).
//
// In the unknowns x~ = x / p (p(i) the scale of unknown i) and with the
// objective times w, the problem reads
//   minimise 1/2 x~' C~ x~ + D~' x~,  C~ = w P C P,  D~ = w P D,
//   A~ x~ + B >= 0 (= 0 for the first ME rows),  A~ = A P,
//   XL / p <= x~ <= XU / p.
// C~ is held equilibrated (scaled in the caller's array for the call, or in
// a prepared copy); A, the rows' constants, D and the bounds are the
// caller's, read through the scales.  Every scale is a power of two, so each
// value read is the equilibrated datum exactly.  The scales of the unknowns
// live with the flags of their bounds in the iteration's work space (their
// sign marks an active bound, so the scale is the flag's magnitude).
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <span>

#include "runtime/runtime.h"

class QlProblem {
 public:
  // M, ME, MMAX, N, NMAX as in QL; FACTORISE false: C holds the factor R of
  // C = R'R in its upper triangle.  CB(M) the rows' constants, -B.  SCALE
  // points so that SCALE[i] is +-p(i) (i = 1 .. N); OBJECTIVE is w.
  QlProblem(int M, int ME, int MMAX, int N, int NMAX, bool FACTORISE, std::span<const double> C,
            std::span<const double> A, std::span<const double> CB, std::span<const double> D,
            std::span<const double> XL, std::span<const double> XU, const double* SCALE, double OBJECTIVE)
      : M(M), ME(ME), MMAX(MMAX), N(N), NMAX(NMAX), FACTORISE(FACTORISE), C_(C, static_cast<std::size_t>(NMAX)),
        A_(A, static_cast<std::size_t>(MMAX)), CB_(CB), D_(D), XL_(XL), XU_(XU), p_(SCALE), w_(OBJECTIVE) {}

  int M, ME, MMAX, N, NMAX;
  bool FACTORISE;

  double c(int i, int j) const { return C_(i, j); }
  double a(int k, int i) const { return A_(k, i) * scale(i); }
  // The constant of general row k in the form a~'x~ >= cb(k), and B(k).
  double cb(int k) const { return CB_(k); }
  double b(int k) const { return -CB_(k); }
  double d(int i) const { return D_(i) * (w_ * scale(i)); }
  double xl(int i) const { return XL_(i) / scale(i); }
  double xu(int i) const { return XU_(i) / scale(i); }
  // The constant of constraint k (numbered as U of QL) in n_k'x~ >= c_k.
  double constant(int k) const {
    if (k <= M) return CB_(k);
    if (k <= M + N) return xl(k - M);
    return -xu(k - M - N);
  }
  // The unknown of bound constraint k and its limit.
  int bound_unknown(int k) const { return k <= M + N ? k - M : k - M - N; }
  double limit(int k) const { return k <= M + N ? xl(k - M) : xu(k - M - N); }

  double scale(int i) const { return std::fabs(p_[i]); }
  // The first and the last unknown on which general row k has a
  // coefficient that is not zero, where the rows' extents are known
  // (set_extents): every term of the row lies between them.
  int first(int k) const { return ext_ ? static_cast<int>(bits(k) & 0xffffffffu) : 1; }
  int last(int k) const { return ext_ ? static_cast<int>(bits(k) >> 32) : N; }
  // EXTENTS(k - 1) holds row k's first unknown in its low 32 bits and its
  // last in the high ones (as the bits of a double), or is null.
  void set_extents(const double* EXTENTS) { ext_ = EXTENTS; }
  // The unknowns j on which row i of C has a coefficient that is not zero,
  // in ascending order, where they are known (set_pattern; every term
  // C(i,j) x(j) of the row is among them): PATTERN(1 .. N + 1) are the
  // offsets of the rows' lists in the unknowns that follow them.
  bool has_pattern() const { return pattern_ != nullptr; }
  std::span<const int> pattern(int i) const {
    const int* const starts = pattern_;
    return {pattern_ + N + 1 + starts[i - 1], static_cast<std::size_t>(starts[i] - starts[i - 1])};
  }
  void set_pattern(const int* PATTERN) { pattern_ = PATTERN; }
  // The caller's D, A (and A(k,i)), the rows' constants and the bounds;
  // column j of C.
  std::span<const double> d_raw() const { return D_.span(); }
  std::span<const double> a_raw() const { return A_.span(); }
  double a_raw(int k, int i) const { return A_(k, i); }
  std::span<const double> cb_raw() const { return CB_.span(); }
  std::span<const double> xl_raw() const { return XL_.span(); }
  std::span<const double> xu_raw() const { return XU_.span(); }
  const double* column(int j) const { return &C_(1, j); }
  // The same problem with the matrix MATRIX (the iteration's C raised by
  // the shift, or the equilibrated C alone).
  QlProblem with_matrix(std::span<const double> MATRIX) const {
    QlProblem p = *this;
    p.C_ = rt::Mat<const double, kOff>(MATRIX, static_cast<std::size_t>(NMAX));
    return p;
  }
  double objective() const { return w_; }
  void set_objective(double w) { w_ = w; }
  std::span<const double> matrix() const { return C_.span(); }

 private:
  static constexpr rt::IndexCheck kOff = rt::IndexCheck::Off;
  rt::Mat<const double, kOff> C_, A_;
  rt::Vec<const double, kOff> CB_, D_, XL_, XU_;
  std::uint64_t bits(int k) const { return std::bit_cast<std::uint64_t>(ext_[k - 1]); }

  const double* p_;
  double w_;
  const double* ext_ = nullptr;
  const int* pattern_ = nullptr;
};
