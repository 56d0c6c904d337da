// ql_solve.cpp - time of one QL solve on dense, well-conditioned problems
// shaped like the axisymmetric systems: one radial unknown per layer plus
// the shared axial strain and twist, every layer matrix coupling its radial
// unknown with both shared ones, one non-penetration row per layer
// interface (u(l+1) - u(l) >= 0), every unknown bounded by -1e10 .. 1e10.
// Half of the interfaces are pressed together by the loads.  For N = 10,
// 30, 100 and 400 unknowns it prints the microseconds per solve and their
// ratio to two references run in the same process: the Cholesky
// factorisation of the same C with one forward and one back substitution,
// and a textbook dual active-set solver of Goldfarb and Idnani
// (dual_active_set.h, written for the benchmarks) on the same problem, the
// bounds given to it as constraint rows.
//
// Then the program's own systems: the axisymmetric system that the solver
// of each example builds (the cross sections of examples/, solved as the
// examples solve them) with the load vector a fatigue step hands to QL,
// against the textbook solver on the same problem.
//
// Each problem is timed both ways: cold, QL factorising C at every call
// and the textbook solver factorising G at every call; and prepared, as
// the re-solution of a fatigue or long-term step solves it: QL_PREPARE
// once per stored system (outside the timing), QL_SOLVE_PREPARED per step,
// against the textbook solver's factor of G made once and its solve from
// that factor per step.  The prepared QL solution and multipliers must
// equal the cold ones bit for bit, the textbook solver's from its factor
// its cold one; each textbook solution is compared with QL's: a relative
// difference above 1e-8 is printed as a failure.
//
// Solves and reference runs alternate in rounds and the fastest round of
// each counts, so that the ratio holds on a loaded machine.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "crosssection/axsy_solution.h"
#include "crosssection/axsy_store.h"
#include "dual_active_set.h"
#include "frame/analysis_entries.h"
#include "frame/run_control.h"
#include "numerics/ql_active_set.h"
#include "numerics/ql_solver.h"
#include "runtime/runtime.h"

#ifndef TAVRIN_SOURCE_DIR
#error "TAVRIN_SOURCE_DIR must name the source folder"
#endif

namespace {

struct System {
  int n = 0, m = 0, me = 0;
  std::vector<double> c, d, a, b, xl, xu;
};

constexpr int kRounds = 5;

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

double cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// CPU seconds per call of WORK, run for at least 0.1 s.  The clock (a
// system call) is read after batches of calls that double in length, so
// that reading it costs nothing against a solve of a few microseconds.
template <class Work>
double seconds_per_call(Work work) {
  long calls = 0, batch = 1;
  double seconds = 0.0;
  const double start = cpu_seconds();
  do {
    for (long k = 0; k < batch; ++k) work();
    calls += batch;
    batch *= 2;
    seconds = cpu_seconds() - start;
  } while (seconds < 0.1 || calls < 3);
  return seconds / static_cast<double>(calls);
}

// The textbook solver's form of S: the general rows and the bounds as rows
// of an array by rows, n'x + b >= 0 (= 0 for the first ME).
struct RowForm {
  int rows = 0;
  std::vector<double> n, b;
};
RowForm row_form(const System& s) {
  RowForm f;
  f.rows = s.m + 2 * s.n;
  const auto nz = static_cast<std::size_t>(s.n);
  f.n.assign(static_cast<std::size_t>(f.rows) * nz, 0.0);
  f.b.assign(static_cast<std::size_t>(f.rows), 0.0);
  for (int j = 0; j < s.m; ++j) {
    for (int i = 0; i < s.n; ++i)
      f.n[static_cast<std::size_t>(j) * nz + static_cast<std::size_t>(i)] =
          s.a[static_cast<std::size_t>(j) + static_cast<std::size_t>(i) * static_cast<std::size_t>(s.m)];
    f.b[static_cast<std::size_t>(j)] = s.b[static_cast<std::size_t>(j)];
  }
  for (int i = 0; i < s.n; ++i) {
    const auto lo = static_cast<std::size_t>(s.m + i), hi = static_cast<std::size_t>(s.m + s.n + i);
    f.n[lo * nz + static_cast<std::size_t>(i)] = 1.0;
    f.b[lo] = -s.xl[static_cast<std::size_t>(i)];
    f.n[hi * nz + static_cast<std::size_t>(i)] = -1.0;
    f.b[hi] = s.xu[static_cast<std::size_t>(i)];
  }
  return f;
}

// The multiple of the identity that QL adds to the diagonal of S's C when
// it factorises it (0 when C is safely positive definite): its core's own
// report.
double ql_shift(const System& s) {
  const int n = s.n, mnn = s.m + 2 * n;
  const int lw = (3 * n * n) / 2 + 10 * n + s.m;
  const auto nz = static_cast<std::size_t>(n);
  std::vector<double> c = s.c, cb(static_cast<std::size_t>(s.m)), x(nz), w(static_cast<std::size_t>(lw));
  for (std::size_t j = 0; j < cb.size(); ++j) cb[j] = -s.b[j];
  std::vector<int> iact(static_cast<std::size_t>(mnn));
  int nact = 0, info = 0;
  double diag = 0.0;
  QL_CORE(n, s.m, s.me, s.m, s.m + n, mnn, n, true, s.a, cb, s.d, c, s.xl, s.xu, x, nact, iact, 40 * (s.m + n),
          1e-15, info, diag, w, lw);
  return diag;
}

// QL and the textbook solver on S in alternating rounds, cold and
// prepared: the fastest microseconds per solve of each; DIFF the largest
// difference of a textbook solution from QL's relative to the largest
// value of QL's (the larger of the cold and the prepared one); SAME that
// the prepared solves gave the cold ones' solutions bit for bit; IFAIL
// and STATUS the completion codes (the first that is not 0).  QL solves
// with C raised by its diagonal shift where it adds one (the standard
// solver's systems are only semi-definite): the textbook solver, which has
// no such rule, is given the same shifted C, so that both solve one
// problem.
struct Timing {
  double ql = 0.0, ql_prepared = 0.0, textbook = 0.0, textbook_prepared = 0.0, diff = 0.0, shift = 0.0;
  int ifail = 0, status = 0;
  bool same = true;
};

double relative_difference(const std::vector<double>& x, const std::vector<double>& y) {
  double big = 0.0, diff = 0.0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    big = std::max(big, std::abs(x[i]));
    diff = std::max(diff, std::abs(x[i] - y[i]));
  }
  return big > 0.0 ? diff / big : diff;
}

bool bitwise_equal(const std::vector<double>& x, const std::vector<double>& y) {
  return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof(double)) == 0;
}

Timing time_against_textbook(const System& s) {
  const int n = s.n, mnn = s.m + 2 * n;
  const int lwar = (3 * n * n) / 2 + 10 * n + 2 * s.m + 1;
  const auto nz = static_cast<std::size_t>(n), mnnz = static_cast<std::size_t>(mnn);
  std::vector<double> c = s.c, x(nz), u(mnnz), war(static_cast<std::size_t>(lwar)), y(nz);
  std::vector<double> xp(nz), up(mnnz), yp(nz);
  std::vector<int> iwar(nz);
  const RowForm f = row_form(s);
  DualActiveSet gi;
  gi.prepare(n, f.rows);
  Timing t;
  t.shift = ql_shift(s);
  std::vector<double> g = s.c;
  for (int i = 0; i < n; ++i) g[static_cast<std::size_t>(i) * (nz + 1)] += t.shift;
  // Once per system, as the program prepares a stored system.
  std::vector<double> cp = s.c;
  QlPrepared prepared;
  QL_PREPARE(s.m, s.me, s.m, n, n, mnn, cp, s.a, s.b, s.xl, s.xu, true, lwar, n, prepared);
  const bool factored = gi.factor(g.data());
  int ifail = 0, ifail_prepared = 0, status = 0, status_prepared = factored ? 0 : 1;
  for (int round = 0; round < kRounds; ++round) {
    const double a = seconds_per_call([&] {
      iwar[0] = 1;
      QL(s.m, s.me, s.m, n, n, mnn, c, s.d, s.a, s.b, s.xl, s.xu, x, u, rt::STDOUT_UNIT, ifail, 10, war, lwar, iwar,
         n);
    });
    const double ap = seconds_per_call(
        [&] { QL_SOLVE_PREPARED(prepared, s.d, xp, up, rt::STDOUT_UNIT, ifail_prepared, 10, war, iwar); });
    const double b = seconds_per_call([&] { status = gi.solve(g.data(), s.d.data(), f.n.data(), f.b.data(), s.me, y.data()); });
    const double bp = seconds_per_call(
        [&] { status_prepared = gi.solve_factored(s.d.data(), f.n.data(), f.b.data(), s.me, yp.data()); });
    t.ql = round == 0 ? a : std::min(t.ql, a);
    t.ql_prepared = round == 0 ? ap : std::min(t.ql_prepared, ap);
    t.textbook = round == 0 ? b : std::min(t.textbook, b);
    t.textbook_prepared = round == 0 ? bp : std::min(t.textbook_prepared, bp);
  }
  t.ifail = ifail != 0 ? ifail : ifail_prepared;
  t.status = status != 0 ? status : status_prepared;
  t.diff = std::max(relative_difference(x, y), relative_difference(x, yp));
  t.same = bitwise_equal(x, xp) && bitwise_equal(u, up) && bitwise_equal(y, yp);
  t.ql *= 1e6;
  t.ql_prepared *= 1e6;
  t.textbook *= 1e6;
  t.textbook_prepared *= 1e6;
  return t;
}

// The prepared line under a problem's line and the failure line, if any;
// false on a failure.
bool report_prepared(const Timing& t) {
  rt::write(rt::STDOUT_UNIT, "(1X,A,F12.3,A,F12.3,A,F7.3,A,F7.3)", "  prepared: QL microseconds =", t.ql_prepared,
            "  textbook =", t.textbook_prepared, "  QL / textbook =", t.ql_prepared / t.textbook_prepared,
            "  cold QL / cold textbook =", t.ql / t.textbook);
  if (t.ifail != 0 || t.status != 0 || !(t.diff <= 1e-8) || !t.same) {
    rt::write(rt::STDOUT_UNIT, "(1X,A,I4,A,I4,A,E10.3,A)", "  failure: IFAIL =", t.ifail, "  textbook status =",
              t.status, "  relative difference =", t.diff,
              t.same ? "" : "  (a prepared solve differs from the cold one)");
    return false;
  }
  return true;
}

// The stored system of the run as the re-solution of a fatigue step hands
// it to QL: load vector Q0 (the solver's own tension on the axial entry),
// its negation as the linear term.
System stored_system() {
  const AxsySolution& a = AXSY_SOLUTION;
  System s;
  s.n = a.NDOF;
  s.m = a.M;
  s.me = a.ME;
  s.c.assign(a.KSYS.span().begin(), a.KSYS.span().end());
  s.d.assign(a.Q0.span().begin(), a.Q0.span().end());
  for (double& v : s.d) v = -v;
  if (s.m > 0) {
    s.a.assign(a.A.span().begin(), a.A.span().end());
    s.b.assign(a.B.span().begin(), a.B.span().end());
  }
  s.xl.assign(static_cast<std::size_t>(s.n), -AXSY_DOF_BOUND);
  s.xu.assign(static_cast<std::size_t>(s.n), AXSY_DOF_BOUND);
  return s;
}

// The examples' own systems: cross-section file, solver, tension, torque
// and the held torsion of tendon_pair_twist_held.inp.
struct Example {
  const char* label;
  const char* csd;
  int solver;
  double tension, torque;
  int held_twist;
};
constexpr std::array<Example, 12> kExamples = {{
    {"composite_pipe_solver2", "composite_pipe.csd", 2, 0.2e6, 0.0, 0},
    {"composite_pipe_solver3", "composite_pipe.csd", 3, 0.2e6, 1.0e3, 0},
    {"contact_ring_pipe_solver3", "contact_ring_pipe.csd", 3, 1.0e5, 0.0, 0},
    {"flexible_pipe_solver3", "flexible_pipe.csd", 3, 0.5e6, 0.0, 0},
    {"tendon_pair_twist_free", "tendon_pair.csd", 3, 1.0e6, 0.0, 0},
    {"tendon_pair_twist_held", "tendon_pair.csd", 3, 1.0e6, 0.0, 1},
    {"tendon_pipe_solver2", "tendon_pipe.csd", 2, 1.0e6, 0.0, 0},
    {"tendon_pipe_solver3", "tendon_pipe.csd", 3, 1.0e6, 0.0, 0},
    {"tendon_pipe_capacity_solver3", "tendon_pipe_capacity.csd", 3, 1.0e6, 0.0, 0},
    {"thick_pipe_solver2", "thick_steel_pipe.csd", 2, 0.0, 0.0, 0},
    {"thick_pipe_solver3", "thick_steel_pipe.csd", 3, 0.0, 0.0, 0},
    {"flexible_pipe_solver2", "flexible_pipe.csd", 2, 0.5e6, 0.0, 0},
}};

// Reads the cross section of E and solves it with its solver, the listing
// on unit 16 in FOLDER; false on a failure.
bool solve_example(const std::filesystem::path& folder, const Example& e) {
  constexpr int kListing = 16;
  RUN_CONTROL.RECORD_UNIT = 4;
  RUN_CONTROL.FOLDER = rt::fit(folder.string() + "/", 200);
  RUN_CONTROL.STATUS_UNIT = 0;
  RUN_CONTROL.RESULT_UNIT = 0;
  RUN_CONTROL.PROGRESS_LEVEL = 0;
  rt::OpenOptions o;
  o.status = rt::OpenStatus::Replace;
  if (rt::open(kListing, (folder / "bench.log").string(), o) != 0) return false;
  int unit = 12, istat = 0;
  READ_CROSS_SECTION(unit, kListing, rt::fit(e.csd, 200), 1, rt::STDOUT_UNIT, istat);
  rt::close(unit);
  if (istat != 0) return false;
  const std::array<int, 3> ibc{0, e.held_twist, 0};
  if (e.solver == 2) {
    TORVEX2(1, e.tension, e.torque, ibc, 0, 0, 0, istat, kListing);
  } else {
    TORVEX3(1, e.tension, e.torque, ibc, 0, 0, 0, istat, kListing);
  }
  rt::close(kListing);
  return istat == 0 && AXSY_SOLUTION.SYSTEM_BUILT;
}

// One line per example system; false when a solve failed or the two
// solutions differ.
bool real_systems() {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "tavrin_bench_ql_XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return false;
  const fs::path folder = pattern;
  for (const Example& e : kExamples) {
    fs::copy_file(fs::path(TAVRIN_SOURCE_DIR) / "examples" / e.csd, folder / e.csd, fs::copy_options::skip_existing);
  }
  rt::write(rt::STDOUT_UNIT, "(/1X,A)", "The examples' own systems, with the load vector a fatigue step gives QL:");
  bool ok = true;
  for (const Example& e : kExamples) {
    if (!solve_example(folder, e)) {
      rt::write(rt::STDOUT_UNIT, "(1X,A,A)", "solver failed: ", e.label);
      ok = false;
      continue;
    }
    const System s = stored_system();
    const Timing t = time_against_textbook(s);
    rt::write(rt::STDOUT_UNIT, "(1X,A30,A,I3,A,I3,A,F9.3,A,F9.3,A,F7.3,A)", e.label, " N =", s.n, " M =", s.m,
              "  QL microseconds =", t.ql, "  textbook =", t.textbook, "  QL / textbook =", t.ql / t.textbook,
              t.shift > 0.0 ? "  (C shifted)" : "");
    if (!report_prepared(t)) ok = false;
  }
  fs::remove_all(folder);
  return ok;
}

}  // namespace

int main() {
  rt::flush_denormals_to_zero();
  int status = 0;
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
    const Timing t = time_against_textbook(s);
    rt::write(rt::STDOUT_UNIT, "(1X,A,I4,A,F12.2,A,F12.2,A,F7.3)", "N =", n, "  QL microseconds =", t.ql,
              "  textbook =", t.textbook, "  QL / textbook =", t.ql / t.textbook);
    if (!report_prepared(t)) status = 1;
  }
  if (!real_systems()) status = 1;
  rt::close_all();
  return status;
}
