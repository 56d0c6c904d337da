// dual_active_set.h - a textbook dual active-set solver of Goldfarb and
// Idnani, written for the benchmarks only (it is no part of tavrin): the
// reference against which bench/ql_solve.cpp times QL on the same problems.
//
//   minimise 1/2 x'Gx + g'x
//   subject to n_k'x + b_k  = 0, k < ME
//              n_k'x + b_k >= 0, k >= ME
//
// G symmetric positive definite (N x N, by columns), the M constraint
// normals as rows of an M x N array stored by rows, so that each test of a
// constraint is one contiguous inner product.  The method as the textbook
// gives it: G = LL' by Cholesky, J = L^-T; the unconstrained minimiser;
// the equalities added one by one; then, while a constraint is violated,
// the most violated one is added, with partial (dual) steps that drop an
// active inequality whose multiplier would turn negative. J and the upper
// triangular R with J'[active normals] = [R; 0] are kept up to date by
// plane rotations when a constraint is added or dropped.  A constraint
// counts as violated when n_k'x + b_k < -1e-12 (|b_k| + sum |n_kj x_j|),
// the tolerance QL leaves rows outside its active set with.
//
// The work arrays are sized once per problem size (prepare); a solve
// allocates nothing, as QL does not.  A problem solved for many linear
// terms g with one G is factorised once (factor) and each g solved from
// that factor (solve_factored): the solve starts from a copy of the kept
// J, since adding and dropping constraints rotates it, and gives what the
// cold solve gives, bit for bit.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

class DualActiveSet {
 public:
  // Sizes the work arrays for N unknowns and M constraint rows.
  void prepare(int n, int m) {
    n_ = n;
    m_ = m;
    const auto nn = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
    j_.assign(nn, 0.0);
    j0_.assign(nn, 0.0);
    factored_ = false;
    r_.assign(nn, 0.0);
    d_.assign(static_cast<std::size_t>(n), 0.0);
    z_.assign(static_cast<std::size_t>(n), 0.0);
    rv_.assign(static_cast<std::size_t>(n), 0.0);
    u_.assign(static_cast<std::size_t>(n) + 1, 0.0);
    active_.assign(static_cast<std::size_t>(n), 0);
    in_active_.assign(static_cast<std::size_t>(m), 0);
  }

  // Solves the problem into X (N values); the status: 0 solved, 1 G not
  // positive definite, 2 infeasible (or linearly dependent equalities),
  // 3 iteration limit.  ROWS is M x N by rows, B (M), G (N x N by columns),
  // GV the linear term (N).  The multipliers of the active constraints are
  // then in multiplier(0 .. active_count() - 1).
  int solve(const double* g, const double* gv, const double* rows, const double* b, int me, double* x) {
    if (!factor_into_j(g)) return 1;
    return solve_from_j(gv, rows, b, me, x);
  }

  // Factorises G (as solve does) and keeps J for solve_factored; false when
  // G is not positive definite.
  bool factor(const double* g) {
    factored_ = factor_into_j(g);
    if (factored_) j0_ = j_;
    return factored_;
  }

  // Solves for the linear term GV with the G given to factor: as solve,
  // with the same status and the same X.
  int solve_factored(const double* gv, const double* rows, const double* b, int me, double* x) {
    if (!factored_) return 1;
    std::copy(j0_.begin(), j0_.end(), j_.begin());
    return solve_from_j(gv, rows, b, me, x);
  }

  int active_count() const { return q_; }
  int active(int i) const { return active_[ix(i)]; }
  double multiplier(int i) const { return u_[ix(i)]; }

 private:
  // The solve from J = L^-T as the factorisation left it in j_.  R's
  // storage held L during the factorisation; the solve reads only the
  // columns of R that adding a constraint writes.
  int solve_from_j(const double* gv, const double* rows, const double* b, int me, double* x) {
    const int n = n_;
    // x = -G^-1 g = -J J' g.
    for (int i = 0; i < n; ++i) {
      double s = 0.0;
      for (int k = 0; k <= i; ++k) s += jat(k, i) * gv[k];  // (J'g)_i, J upper triangular
      d_[ix(i)] = s;
    }
    for (int i = 0; i < n; ++i) {
      double s = 0.0;
      for (int k = i; k < n; ++k) s += jat(i, k) * d_[ix(k)];
      x[i] = -s;
    }
    q_ = 0;
    for (int k = 0; k < m_; ++k) in_active_[ix(k)] = 0;
    // The equalities, each with a full step.
    for (int k = 0; k < me; ++k) {
      const double* nk = rows + static_cast<std::size_t>(k) * static_cast<std::size_t>(n);
      directions(nk);
      const double zn = dot(z_.data(), nk);
      if (!(std::abs(zn) > 0.0)) return 2;
      const double t = -(dot(nk, x) + b[k]) / zn;
      for (int i = 0; i < n; ++i) x[i] += t * z_[ix(i)];
      for (int i = 0; i < q_; ++i) u_[ix(i)] -= t * rv_[ix(i)];
      if (!add(k, t)) return 2;
    }
    const int limit = 50 * (m_ + n);
    for (int iteration = 0; iteration < limit; ++iteration) {
      // The most violated inequality, by its residual relative to its terms.
      int p = -1;
      double worst = 0.0;
      for (int k = me; k < m_; ++k) {
        if (in_active_[ix(k)] != 0) continue;
        const double* nk = rows + static_cast<std::size_t>(k) * static_cast<std::size_t>(n);
        double s = b[k], scale = std::abs(b[k]);
        for (int i = 0; i < n; ++i) {
          const double t = nk[i] * x[i];
          s += t;
          scale += std::abs(t);
        }
        if (s < -1e-12 * scale && s < worst) {
          worst = s;
          p = k;
        }
      }
      if (p < 0) return 0;
      const double* np = rows + static_cast<std::size_t>(p) * static_cast<std::size_t>(n);
      double up = 0.0;  // the multiplier of P while it is being added
      for (;;) {
        directions(np);
        // Partial step: the largest dual step that keeps the multipliers of
        // the active inequalities non-negative.
        int l = -1;
        double t1 = std::numeric_limits<double>::infinity();
        for (int i = 0; i < q_; ++i) {
          if (active_[ix(i)] < me || !(rv_[ix(i)] > 0.0)) continue;
          const double t = u_[ix(i)] / rv_[ix(i)];
          if (t < t1) {
            t1 = t;
            l = i;
          }
        }
        // Full step: the primal step that makes P hold as an equality.
        const double zn = dot(z_.data(), np);
        const double norm = std::sqrt(dot(z_.data(), z_.data()));
        const double t2 = norm > 1e-14 && zn > 0.0 ? -(dot(np, x) + b[p]) / zn : std::numeric_limits<double>::infinity();
        if (std::isinf(t1) && std::isinf(t2)) return 2;
        const double t = std::min(t1, t2);
        if (!std::isinf(t2)) {
          for (int i = 0; i < n; ++i) x[i] += t * z_[ix(i)];
        }
        for (int i = 0; i < q_; ++i) u_[ix(i)] -= t * rv_[ix(i)];
        up += t;
        if (t == t2) {
          if (!add(p, up)) return 2;
          break;
        }
        drop(l);
      }
    }
    return 3;
  }

  static std::size_t ix(int i) { return static_cast<std::size_t>(i); }
  std::size_t at(int i, int j) const { return ix(i) + ix(j) * ix(n_); }
  double& jat(int i, int j) { return j_[at(i, j)]; }
  double& rat(int i, int j) { return r_[at(i, j)]; }

  double dot(const double* a, const double* b) const {
    double s = 0.0;
    for (int i = 0; i < n_; ++i) s += a[i] * b[i];
    return s;
  }

  // G = LL' (L in the lower triangle of R's storage as work), J = L^-T.
  bool factor_into_j(const double* g) {
    const int n = n_;
    for (int j = 0; j < n; ++j) {
      for (int i = j; i < n; ++i) {
        double s = g[at(i, j)];
        for (int k = 0; k < j; ++k) s -= rat(i, k) * rat(j, k);
        if (i == j) {
          if (!(s > 0.0)) return false;
          rat(j, j) = std::sqrt(s);
        } else {
          rat(i, j) = s / rat(j, j);
        }
      }
    }
    // L^-1 by forward substitution, column by column; J = (L^-1)'.
    for (int c = 0; c < n; ++c) {
      for (int i = 0; i < n; ++i) jat(c, i) = 0.0;
      for (int i = c; i < n; ++i) {
        double s = i == c ? 1.0 : 0.0;
        for (int k = c; k < i; ++k) s -= rat(i, k) * jat(c, k);
        jat(c, i) = s / rat(i, i);  // (L^-1)(i, c) stored at J(c, i)
      }
    }
    return true;
  }

  // d = J'n, the primal direction z = J2 d2 and r = R^-1 d1.
  void directions(const double* nv) {
    const int n = n_;
    for (int j = 0; j < n; ++j) {
      double s = 0.0;
      for (int i = 0; i < n; ++i) s += jat(i, j) * nv[i];
      d_[ix(j)] = s;
    }
    for (int i = 0; i < n; ++i) z_[ix(i)] = 0.0;
    for (int j = q_; j < n; ++j) {
      const double dj = d_[ix(j)];
      for (int i = 0; i < n; ++i) z_[ix(i)] += jat(i, j) * dj;
    }
    for (int i = q_ - 1; i >= 0; --i) {
      double s = d_[ix(i)];
      for (int k = i + 1; k < q_; ++k) s -= rat(i, k) * rv_[ix(k)];
      rv_[ix(i)] = s / rat(i, i);
    }
  }

  // Adds constraint K (d = J'n_K as directions left it) with multiplier U.
  bool add(int k, double u) {
    const int n = n_;
    for (int j = n - 1; j > q_; --j) {
      const double a = d_[ix(j - 1)], bb = d_[ix(j)];
      if (bb == 0.0) continue;
      const double h = std::hypot(a, bb), c = a / h, s = bb / h;
      d_[ix(j - 1)] = h;
      d_[ix(j)] = 0.0;
      for (int i = 0; i < n; ++i) {
        const double x0 = jat(i, j - 1), x1 = jat(i, j);
        jat(i, j - 1) = c * x0 + s * x1;
        jat(i, j) = -s * x0 + c * x1;
      }
    }
    if (!(std::abs(d_[ix(q_)]) > 1e-14)) return false;
    for (int i = 0; i <= q_; ++i) rat(i, q_) = d_[ix(i)];
    for (int i = q_ + 1; i < n; ++i) rat(i, q_) = 0.0;
    active_[ix(q_)] = k;
    u_[ix(q_)] = u;
    in_active_[ix(k)] = 1;
    ++q_;
    return true;
  }

  // Drops the active constraint in position L.
  void drop(int l) {
    const int n = n_;
    in_active_[ix(active_[ix(l)])] = 0;
    for (int c = l; c < q_ - 1; ++c) {
      for (int i = 0; i < n; ++i) rat(i, c) = rat(i, c + 1);
      active_[ix(c)] = active_[ix(c + 1)];
      u_[ix(c)] = u_[ix(c + 1)];
    }
    --q_;
    // R is upper Hessenberg from column L on: rotations of rows j, j + 1
    // (and of the columns j, j + 1 of J) make it triangular again.
    for (int j = l; j < q_; ++j) {
      const double a = rat(j, j), bb = rat(j + 1, j);
      if (bb == 0.0) continue;
      const double h = std::hypot(a, bb), c = a / h, s = bb / h;
      for (int k = j; k < q_; ++k) {
        const double x0 = rat(j, k), x1 = rat(j + 1, k);
        rat(j, k) = c * x0 + s * x1;
        rat(j + 1, k) = -s * x0 + c * x1;
      }
      for (int i = 0; i < n; ++i) {
        const double x0 = jat(i, j), x1 = jat(i, j + 1);
        jat(i, j) = c * x0 + s * x1;
        jat(i, j + 1) = -s * x0 + c * x1;
      }
    }
  }

  int n_ = 0, m_ = 0, q_ = 0;
  bool factored_ = false;
  std::vector<double> j_, j0_, r_, d_, z_, rv_, u_;
  std::vector<int> active_;
  std::vector<char> in_active_;
};
