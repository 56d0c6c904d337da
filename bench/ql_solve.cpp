// ql_solve.cpp - time of one QL solve on dense, well-conditioned problems
// shaped like the axisymmetric systems: one radial unknown per layer plus
// the shared axial strain and twist, every layer matrix coupling its radial
// unknown with both shared ones, one non-penetration row per layer
// interface (u(l+1) - u(l) >= 0), every unknown bounded by -1e10 .. 1e10.
// Half of the interfaces are pressed together by the loads.  For N = 10,
// 30, 100 and 400 unknowns it prints the microseconds per solve and their
// ratio to a reference run in the same process: the Cholesky factorisation
// of the same C with one forward and one back substitution.  Solves and
// reference runs alternate in rounds and the fastest round of each counts,
// so that the ratio holds on a loaded machine.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <vector>

#include "numerics/ql_solver.h"
#include "runtime/runtime.h"

namespace {

struct System {
  int n = 0, m = 0;
  std::vector<double> c, d, a, b, xl, xu;
};

System layered_system(int n) {
  System s;
  const int nl = n - 2;  // layers; unknowns nl+1 (axial strain) and nl+2 (twist)
  s.n = n;
  s.m = nl - 1;
  const auto nz = static_cast<std::size_t>(n);
  s.c.assign(nz * nz, 0.0);
  auto c = [&](int i, int j) -> double& { return s.c[static_cast<std::size_t>((i - 1) + (j - 1) * n)]; };
  const int ax = nl + 1, tw = nl + 2;
  for (int l = 1; l <= nl; ++l) {
    // Layer matrix on (u_l, axial strain, twist), positive definite.
    const double kr = 2.0 + 0.5 * (l % 7), ka = 1.0 + 0.1 * (l % 5), kt = 0.8 + 0.1 * (l % 3);
    const double kra = 0.3, krt = 0.1, kat = 0.05;
    c(l, l) += kr;
    c(ax, ax) += ka;
    c(tw, tw) += kt;
    c(l, ax) += kra;
    c(ax, l) += kra;
    c(l, tw) += krt;
    c(tw, l) += krt;
    c(ax, tw) += kat;
    c(tw, ax) += kat;
  }
  // Loads: the inner half pushed outwards by loads that fall with the layer
  // number, so that its interfaces close, the outer half by loads that rise
  // faster than the inner block moves, so that they open; an axial tension
  // and a torque.
  s.d.assign(nz, 0.0);
  for (int l = 1; l <= nl; ++l) s.d[static_cast<std::size_t>(l - 1)] = l <= nl / 2 ? -1.0 * (nl - l) : -2.0 * l;
  s.d[static_cast<std::size_t>(ax - 1)] = -10.0;
  s.d[static_cast<std::size_t>(tw - 1)] = -1.0;
  const auto mz = static_cast<std::size_t>(s.m);
  s.a.assign(mz * nz, 0.0);
  for (int j = 1; j <= s.m; ++j) {
    s.a[static_cast<std::size_t>((j - 1) + (j - 1) * s.m)] = -1.0;
    s.a[static_cast<std::size_t>((j - 1) + j * s.m)] = 1.0;
  }
  s.b.assign(mz, 0.0);
  s.xl.assign(nz, -1e10);
  s.xu.assign(nz, 1e10);
  return s;
}

// The reference work: C = R'R by columns and the solution of C y = -D.
double cholesky_solve(const System& s, std::vector<double>& r, std::vector<double>& y) {
  const int n = s.n;
  auto at = [n](int i, int j) { return static_cast<std::size_t>((i - 1) + (j - 1) * n); };
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= j; ++i) {
      double t = s.c[at(i, j)];
      for (int k = 1; k < i; ++k) t -= r[at(k, i)] * r[at(k, j)];
      r[at(i, j)] = i < j ? t / r[at(i, i)] : std::sqrt(t);
    }
  for (int i = 1; i <= n; ++i) {
    double t = -s.d[static_cast<std::size_t>(i - 1)];
    for (int k = 1; k < i; ++k) t -= r[at(k, i)] * y[static_cast<std::size_t>(k - 1)];
    y[static_cast<std::size_t>(i - 1)] = t / r[at(i, i)];
  }
  for (int i = n; i >= 1; --i) {
    double t = y[static_cast<std::size_t>(i - 1)];
    for (int k = i + 1; k <= n; ++k) t -= r[at(i, k)] * y[static_cast<std::size_t>(k - 1)];
    y[static_cast<std::size_t>(i - 1)] = t / r[at(i, i)];
  }
  return y[0];
}

// Seconds per call of WORK, run for at least 0.1 s.
template <class Work>
double seconds_per_call(Work work) {
  int calls = 0;
  double seconds = 0.0;
  const auto start = std::chrono::steady_clock::now();
  do {
    work();
    ++calls;
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  } while (seconds < 0.1 || calls < 3);
  return seconds / calls;
}

}  // namespace

int main() {
  constexpr int kRounds = 5;
  for (int n : {10, 30, 100, 400}) {
    System s = layered_system(n);
    const int mnn = s.m + 2 * n;
    const int lwar = (3 * n * n) / 2 + 10 * n + 2 * s.m + 1;
    const auto nz = static_cast<std::size_t>(n);
    std::vector<double> x(nz), u(static_cast<std::size_t>(mnn)), war(static_cast<std::size_t>(lwar));
    std::vector<int> iwar(nz);
    std::vector<double> r(nz * nz), y(nz);
    int ifail = 0;
    double sink = 0.0;
    double solve = 0.0, reference = 0.0;
    for (int round = 0; round < kRounds; ++round) {
      const double t_solve = seconds_per_call([&] {
        iwar[0] = 1;
        QL(s.m, 0, s.m, n, n, mnn, s.c, s.d, s.a, s.b, s.xl, s.xu, x, u, rt::STDOUT_UNIT, ifail, 10, war, lwar, iwar,
           n);
      });
      const double t_reference = seconds_per_call([&] { sink += cholesky_solve(s, r, y); });
      solve = round == 0 ? t_solve : std::min(solve, t_solve);
      reference = round == 0 ? t_reference : std::min(reference, t_reference);
    }
    int closed = 0;
    for (int j = 0; j < s.m; ++j) closed += u[static_cast<std::size_t>(j)] > 0.0 ? 1 : 0;
    rt::write(rt::STDOUT_UNIT, "(1X,A,I4,A,I4,A,I3,A,F12.2,A,F8.2)", "N =", n, "  closed =", closed, "  IFAIL =", ifail,
              "  microseconds per solve =", 1e6 * solve, "  ratio to Cholesky =", solve / reference);
    if (!(sink == sink)) return 1;  // keeps the reference work
  }
  rt::close_all();
  return 0;
}
