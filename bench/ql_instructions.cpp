// ql_instructions.cpp - the solves whose instructions bench/ql_instructions.py
// counts under callgrind: QL on the layered problems of bench/ql_solve.cpp
// (one radial unknown per layer, the shared axial strain and twist, one
// non-penetration row per interface, bounds -1e10 .. 1e10) and on the
// axisymmetric systems the examples' solvers build, cold (QL factorising
// C at every call) or prepared (QL_PREPARE once, QL_SOLVE_PREPARED per
// solve).  It uses only QL's interface and the readers and solvers the
// program has long had, so that the script can build it against an older
// version of the program too.
//
// And a short-term helix fatigue analysis whose tension changes at every
// time step, so that every step re-solves the stored system: the set-up of
// bench/helix_fatigue_resolution.cpp (the tendon pipe solved under 1 MN,
// its SN curves, the example's fatigue input or its single-location form).
//
//   bench_ql_instructions layered N cold|prepared COUNT
//   bench_ql_instructions example LABEL cold|prepared COUNT FOLDER
//   bench_ql_instructions fatigue example|single STEPS FOLDER
//
// The COUNT solves run inside ql_measured_solves, the analysis inside
// ql_measured_fatigue, which the script names to callgrind
// (--toggle-collect); the instructions counted there over COUNT (STEPS)
// are the instructions per solve (time step).  FOLDER holds the example's
// files and receives the scratch files.  The exit status is 1 when a
// solve or the analysis fails.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "distinct_levels.h"

#include "crosssection/axsy_solution.h"
#include "crosssection/axsy_store.h"
#include "frame/analysis_entries.h"
#include "frame/record_files.h"
#include "frame/run_control.h"
#include "numerics/ql_solver.h"
#include "runtime/runtime.h"

namespace {

struct System {
  int n = 0, m = 0, me = 0;
  std::vector<double> c, d, a, b, xl, xu;
};

// The layered problem of bench/ql_solve.cpp.
System layered_system(int n) {
  System s;
  const int nl = n - 2;
  s.n = n;
  s.m = nl - 1;
  const auto nz = static_cast<std::size_t>(n);
  s.c.assign(nz * nz, 0.0);
  auto c = [&](int i, int j) -> double& { return s.c[static_cast<std::size_t>((i - 1) + (j - 1) * n)]; };
  const int ax = nl + 1, tw = nl + 2;
  for (int l = 1; l <= nl; ++l) {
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

// The stored system of the example as a fatigue step hands it to QL: the
// solver's load vector, its negation as the linear term, the bounds of the
// stored system.
bool example_system(const char* label, const std::string& folder, System& s) {
  const Example* e = nullptr;
  for (const Example& x : kExamples)
    if (std::strcmp(x.label, label) == 0) e = &x;
  if (e == nullptr) return false;
  constexpr int kListing = 16;
  RUN_CONTROL.RECORD_UNIT = 4;
  RUN_CONTROL.FOLDER = rt::fit(folder + "/", 200);
  RUN_CONTROL.STATUS_UNIT = 0;
  RUN_CONTROL.RESULT_UNIT = 0;
  RUN_CONTROL.PROGRESS_LEVEL = 0;
  rt::OpenOptions o;
  o.status = rt::OpenStatus::Replace;
  if (rt::open(kListing, folder + "/bench.log", o) != 0) return false;
  int unit = 12, istat = 0;
  READ_CROSS_SECTION(unit, kListing, rt::fit(e->csd, 200), 1, rt::STDOUT_UNIT, istat);
  rt::close(unit);
  if (istat != 0) return false;
  const std::array<int, 3> ibc{0, e->held_twist, 0};
  if (e->solver == 2) {
    TORVEX2(1, e->tension, e->torque, ibc, 0, 0, 0, istat, kListing);
  } else {
    TORVEX3(1, e->tension, e->torque, ibc, 0, 0, 0, istat, kListing);
  }
  rt::close(kListing);
  if (istat != 0 || !AXSY_SOLUTION.SYSTEM_BUILT) return false;
  const AxsySolution& a = AXSY_SOLUTION;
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
  return true;
}

// The fatigue set-up of bench/helix_fatigue_resolution.cpp.
constexpr float kDt = 0.25f;

float tension(int i) {
  const double t = static_cast<double>(static_cast<float>(i) * kDt);
  return static_cast<float>(1.0e6 + 2.0e5 * std::sin(2.0 * std::numbers::pi * t / 11.1) +
                            5.0e4 * std::sin(2.0 * std::numbers::pi * t / 2.9));
}

bool write_response(const std::string& folder, int steps) {
  const auto n = static_cast<std::size_t>(steps);
  std::vector<float> t(n), x(3 * n);
  for (std::size_t i = 0; i < n; ++i) {
    t[i] = static_cast<float>(i) * kDt;
    const double s = static_cast<double>(t[i]);
    x[i] = static_cast<float>(0.02 * std::sin(2.0 * std::numbers::pi * s / 10.0) +
                              0.005 * std::sin(2.0 * std::numbers::pi * s / 3.7));
    x[n + i] = static_cast<float>(0.01 * std::sin(2.0 * std::numbers::pi * s / 13.3));
    x[2 * n + i] = tension(static_cast<int>(i));
  }
  distinct(std::span<float>(x).subspan(2 * n, n));
  const std::vector<std::string> ids = {"curvature_y", "curvature_z", "tension"};
  int istat = 0;
  WRITE_TIME_SERIES_PAIR(folder + "/response.key", folder + "/response.ts", 83, 84, ids, 3, t, x, steps,
                         rt::STDOUT_UNIT, istat);
  return istat == 0;
}

std::string fatigue_input(const std::string& config) {
  std::ifstream in(std::string(TAVRIN_SOURCE_DIR) + "/examples/tendon_pipe_fatigue.dat");
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string text = buffer.str();
  if (config != "single") return text;
  const auto replace = [&text](const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
  };
  replace("HELIX ELEMENT POSITIONS\n4\n", "HELIX ELEMENT POSITIONS\n1\n");
  replace("CIRCULAR ELEMENT HOTSPOTS\n2\n", "CIRCULAR ELEMENT HOTSPOTS\n1\n");
  replace("CYCLE DISTRIBUTION\n20  200.0\n", "");
  replace("FATIGUE STRESS EXPORT\n", "");
  return text;
}

struct Work {
  int mnn = 0, lwar = 0;
  std::vector<double> c, x, u, war;
  std::vector<int> iwar;
  QlPrepared prepared;
  int failures = 0;
};

}  // namespace

// The measured solves: COUNT of them, cold or prepared.
extern "C" __attribute__((noinline)) void ql_measured_solves(const System* s, Work* w, bool prepared, int count) {
  for (int k = 0; k < count; ++k) {
    int ifail = 0;
    if (prepared) {
      QL_SOLVE_PREPARED(w->prepared, s->d, w->x, w->u, rt::STDOUT_UNIT, ifail, 10, w->war, w->iwar);
    } else {
      w->iwar[0] = 1;
      QL(s->m, s->me, s->m, s->n, s->n, w->mnn, w->c, s->d, s->a, s->b, s->xl, s->xu, w->x, w->u, rt::STDOUT_UNIT,
         ifail, 10, w->war, w->lwar, w->iwar, s->n);
    }
    if (ifail != 0) ++w->failures;
  }
}

// The measured analysis.
extern "C" __attribute__((noinline)) int ql_measured_fatigue() {
  std::string name = rt::fit("response", 200);
  int istat = 0;
  HELIX_FATIGUE(rt::fit("response", 200), name, 16, istat);
  return istat;
}

namespace {

int fatigue(const std::string& config, int steps, const std::string& folder) {
  namespace fs = std::filesystem;
  const fs::path examples = fs::path(TAVRIN_SOURCE_DIR) / "examples";
  for (const char* f : {"tendon_pipe.csd", "tendon_pipe_sn_curves.dat"})
    fs::copy_file(examples / f, fs::path(folder) / f, fs::copy_options::overwrite_existing);
  std::ofstream(fs::path(folder) / (config + ".dat")) << fatigue_input(config);
  if (!write_response(folder, steps)) return 1;
  fs::current_path(folder);
  RUN_CONTROL.RECORD_UNIT = 4;
  RUN_CONTROL.FOLDER = rt::fit(folder + "/", 200);
  RUN_CONTROL.STATUS_UNIT = 0;
  RUN_CONTROL.RESULT_UNIT = 0;
  RUN_CONTROL.PROGRESS_LEVEL = 0;
  rt::OpenOptions o;
  o.status = rt::OpenStatus::Replace;
  if (rt::open(16, folder + "/bench.log", o) != 0) return 1;
  int unit = 12, istat = 0;
  READ_CROSS_SECTION(unit, 16, rt::fit("tendon_pipe.csd", 200), 1, rt::STDOUT_UNIT, istat);
  rt::close(unit);
  if (istat != 0) return 1;
  const std::array<int, 3> ibc{0, 0, 0};
  TORVEX3(1, 1.0e6, 0.0, ibc, 0, 0, 0, istat, 16);
  if (istat != 0) return 1;
  unit = 12;
  READ_SN_LIBRARY(unit, 16, 1, rt::fit("tendon_pipe_sn_curves.dat", 200), 0, istat);
  rt::close(unit);
  if (istat != 0) return 1;
  unit = 12;
  READ_FATIGUE_INPUT(unit, 16, 1, rt::fit(config + ".dat", 200), rt::STDOUT_UNIT, istat);
  rt::close(unit);
  if (istat != 0) return 1;
  istat = ql_measured_fatigue();
  rt::close_all();
  return istat == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  rt::flush_denormals_to_zero();
  if (argc < 5) return 2;
  const std::string kind = argv[1];
  if (kind == "fatigue") return fatigue(argv[2], std::atoi(argv[3]), argv[4]);
  System s;
  if (kind == "layered") {
    s = layered_system(std::atoi(argv[2]));
  } else if (kind != "example" || argc < 6 || !example_system(argv[2], argv[5], s)) {
    return 2;
  }
  const bool prepared = std::string(argv[3]) == "prepared";
  const int count = std::atoi(argv[4]);
  Work w;
  const auto nz = static_cast<std::size_t>(s.n);
  w.mnn = s.m + 2 * s.n;
  w.lwar = (3 * s.n * s.n) / 2 + 10 * s.n + 2 * s.m + 1;
  w.c = s.c;
  w.x.assign(nz, 0.0);
  w.u.assign(static_cast<std::size_t>(w.mnn), 0.0);
  w.war.assign(static_cast<std::size_t>(w.lwar), 0.0);
  w.iwar.assign(nz, 0);
  if (prepared) {
    std::vector<double> cp = s.c;
    QL_PREPARE(s.m, s.me, s.m, s.n, s.n, w.mnn, cp, s.a, s.b, s.xl, s.xu, true, w.lwar, s.n, w.prepared);
  }
  ql_measured_solves(&s, &w, prepared, count);
  rt::close_all();
  return w.failures == 0 ? 0 : 1;
}
