// axsy_resolution.cpp - AXSYRESP, AXSYRESP_FILE and AXSYRESP_PRESSURE_FILE:
// the stored axisymmetric system solved again for other loads, into the
// caller's arrays or level by level into the response file (see
// axsy_resolution.h).
#include "crosssection/axsy_resolution.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "crosssection/axsy_solution.h"
#include "crosssection/axsy_store.h"
#include "crosssection/axsy_unknowns.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/kernel_math.h"
#include "crosssection/layer_kinds.h"
#include "frame/listing_lines.h"
#include "numerics/pi_constants.h"
#include "numerics/ql_solver.h"
#include "runtime/runtime.h"

namespace {

constexpr std::string_view kAxsyresp = "AXSYRESP";
constexpr std::string_view kFile = "AXSYRESP_FILE";
constexpr int kQlPrintLevel = 10;

std::size_t sz(int n) { return static_cast<std::size_t>(std::max(n, 0)); }

// The error header of ROUTINE after an empty line, then the detail lines.
void report(int iprint, std::string_view routine, std::initializer_list<std::string_view> details = {}) {
  error_header(iprint, routine);
  for (std::string_view line : details) rt::write(iprint, "(5X,A)", line);
}

// The report of a re-solution that QL could not make: its completion code
// and the effective tension of the load case (a tension that is no number
// is said to be so).
void no_solution(int iprint, std::string_view routine, int ifail, double tension) {
  const std::string code = rt::format("(A,I5)", "QL error code.....: ", ifail);
  const std::string load = std::isfinite(tension) ? rt::format("(A,E12.6)", "Effective tension.: ", tension)
                                                  : std::string("Effective tension.: not a finite number");
  report(iprint, routine, {"No solution of the stored axi-symmetrical system found by QL", code, load});
  CROSS_SECTION_INPUT_LINES(iprint, "The stored system comes from:", {});
}

// The report of a re-solution that runs a dof out to its bound or leaves
// the layers out of balance with the loads: a cross section that is a
// mechanism, refused as the solvers refuse it, with the effective tension
// of the load case.
void mechanism(int iprint, std::string_view routine, double tension) {
  const std::string load = std::isfinite(tension) ? rt::format("(A,E12.6)", "Effective tension.: ", tension)
                                                  : std::string("Effective tension.: not a finite number");
  report(iprint, routine, {AXSY_MECHANISM_TEXT, load});
  CROSS_SECTION_INPUT_LINES(iprint, "The stored system comes from:", {});
}

// What Resolver::solve returns for a solution that fails AXSY_RESTRAINED
// (QL's completion codes are 0 and above).
constexpr int kMechanism = -1;

// The report of a failed re-solution: a mechanism, or QL's failure IFAIL.
void failed(int iprint, std::string_view routine, int ifail, double tension) {
  if (ifail == kMechanism)
    mechanism(iprint, routine, tension);
  else
    no_solution(iprint, routine, ifail, tension);
}

// True when a boundary row of the stored system holds dof I.
bool held(int i) {
  const AxsySolution& s = AXSY_SOLUTION;
  for (int r = 1; r <= s.NBC; ++r)
    if (s.A(r, i) != 0.0) return true;
  return false;
}

// The layers of the cross section, as the interface rows count them.
int layer_count() { return CROSS_SECTION_MODEL.NLAYER; }

// True when the store's arrays have the sizes its counts give and the
// cross section's layers fit its interface rows, so that no index of a
// re-solution can leave an array.
bool store_consistent(int nl) {
  const AxsySolution& s = AXSY_SOLUTION;
  const int n = s.NDOF;
  if (n < 1 || nl < 1 || nl > MAX_LAYERS) return false;
  if (s.KSYS.rows() != sz(n) || s.KSYS.cols() != sz(n) || s.Q0.size() != sz(n)) return false;
  if (s.M < 0 || s.NBC < 0 || s.ME < s.NBC || s.ME > s.M) return false;
  if (s.M > 0 && (s.A.rows() != sz(s.M) || s.A.cols() != sz(n) || s.B.size() != sz(s.M))) return false;
  if (s.IAXIAL < 1 || s.IAXIAL > n || s.ITORS < 1 || s.ITORS > n) return false;
  if (nl - 1 > s.M - s.NBC) return false;
  return s.MRDOF.size() >= sz(nl) && s.NLDOF.size() >= sz(nl);
}

// ROW(k), k = 1 .. NL - 1: the constraint row of interface k. Without
// bonded interfaces that is row NBC + k; otherwise the bonded interfaces
// (consecutive plies of a composite pipe) take the rows right after the
// boundary rows in ascending order and the other interfaces the rows after
// them. BONDED is work space. False when the model's bonded interfaces do
// not match the number of equality rows of the store.
bool interface_rows(int nl, std::vector<int>& row, std::vector<char>& bonded) {
  const AxsySolution& s = AXSY_SOLUTION;
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  row.assign(sz(nl), 0);
  const int bonded_rows = s.ME - s.NBC;
  if (bonded_rows == 0) {
    for (int k = 1; k <= nl - 1; ++k) row[sz(k)] = s.NBC + k;
    return true;
  }
  bonded.assign(sz(nl), 0);
  const int npipe = std::min(cs.NCOMPOSITE_PIPE, MAX_COMPOSITE_PIPES);
  for (int p = 1; p <= npipe; ++p) {
    const int first = std::max(cs.COMPOSITE_PIPE_PLIES(1, p), 1);
    const int last = std::min(cs.COMPOSITE_PIPE_PLIES(2, p), nl);
    for (int k = first; k <= last - 1; ++k) bonded[sz(k)] = 1;
  }
  int ed = 0;
  for (int k = 1; k <= nl - 1; ++k) ed += bonded[sz(k)];
  if (ed != bonded_rows) return false;
  int nb = 0, no = 0;
  for (int k = 1; k <= nl - 1; ++k) row[sz(k)] = bonded[sz(k)] ? s.NBC + ++nb : s.NBC + ed + ++no;
  return true;
}

// The work arrays of the QL solutions, the interface rows and one record
// of the response file. One instance serves every call: each call sets
// them up afresh for the stored system (the values as new arrays would
// hold them), and their memory, once it has the size of the system, is
// reused, so that a caller that solves a series level by level or in
// blocks of levels allocates nothing per level or block.
struct Resolver {
  int n = 0, m = 0, mnn = 0, lwar = 0;
  std::vector<double> xl, xu, p, d, u, war, record;
  std::vector<int> iwar, row;
  std::vector<char> bonded;
  // QL's preparation of the stored system (its factor, the checks of its
  // data): made at the first solution of a system and kept while the
  // store holds that system (AXSY_STORE_GENERATION).
  QlPrepared ql;
  bool ql_prepared = false;
  unsigned ql_generation = 0;
  std::vector<double> unbounded, unbounded_above;  // its bounds: none
  // The verdict on each solution: the held directions of the stored
  // system and the work space of AXSY_RESTRAINED, which keeps the layers
  // of the stored system from solution to solution.
  bool axial_held = false, twist_held = false;
  AxsyRestraintWork restraint;
  // The scales of the bounds of the stored system, kept likewise.
  AxsyBoundScales bound_scales;

  void prepare() {
    const AxsySolution& s = AXSY_SOLUTION;
    n = s.NDOF;
    m = s.M;
    mnn = m + 2 * n;
    lwar = (3 * n * n) / 2 + 2 * m + 10 * n + 1;
    // The bounds of each solution are those of its own loads (solve).
    xl.assign(sz(n), 0.0);
    xu.assign(sz(n), 0.0);
    unbounded.assign(sz(n), -std::numeric_limits<double>::infinity());
    unbounded_above.assign(sz(n), std::numeric_limits<double>::infinity());
    axial_held = held(s.IAXIAL);
    twist_held = held(s.ITORS);
    p.assign(s.Q0.span().begin(), s.Q0.span().end());
    d.assign(sz(n), 0.0);
    u.assign(sz(mnn), 0.0);
    war.assign(sz(lwar), 0.0);
    iwar.assign(sz(n), 0);
  }

  // Solves with the load vector P and the stored constraint rows and
  // constants into X (at least N values); the QL completion code, or
  // kMechanism. QL's messages go to IPRINT.
  //
  // Each solution is that of the problem the solvers solve: every dof
  // bounded by 1e10 times its natural displacement under this solution's
  // own loads P (AXSY_DOF_BOUNDS, so that no genuine displacement is
  // clipped however large a level's loads are), and judged as they judge
  // theirs (AXSY_RESTRAINED): a solution at a bound or out of balance with
  // its loads belongs to a cross section that is a mechanism. The solver's
  // own loads may leave a mechanism unmoved (no load, or loads its layers
  // happen to carry), so its verdict does not stand for the other loads.
  //
  // The bounds change with the loads, while QL's preparation of the stored
  // system is kept for all of them; so each level is first solved by the
  // prepared QL without bounds, silently. A solution of that problem that
  // lies inside the level's bounds is the solution of the bounded problem
  // too (a convex problem, the bounds inactive). Only where it does not, or
  // where QL could not solve it (a mechanism: the problem without bounds
  // has no minimum), is the bounded problem solved, with QL's messages.
  int solve(std::span<double> x, int iprint) {
    AxsySolution& s = AXSY_SOLUTION;
    for (std::size_t i = 0; i < sz(n); ++i) d[i] = -p[i];
    if (!ql_prepared || ql_generation != AXSY_STORE_GENERATION() || ql.N != n || ql.M != m) {
      QL_PREPARE(m, s.ME, m, n, n, mnn, s.KSYS.span(), s.A.span(), s.B.span(), unbounded, unbounded_above, true,
                 lwar, n, ql);
      ql_prepared = true;
      ql_generation = AXSY_STORE_GENERATION();
    }
    AXSY_DOF_BOUNDS(p, xu, bound_scales);
    int ifail = 0;
    QL_SOLVE_PREPARED(ql, d, x, u, iprint, ifail, 0, war, iwar);
    const bool unbounded_inside = ifail == 0 && inside(x);
    if (!unbounded_inside) {
      for (std::size_t i = 0; i < sz(n); ++i) xl[i] = -xu[i];
      iwar[0] = 1;
      QL(m, s.ME, m, n, n, mnn, s.KSYS.span(), d, s.A.span(), s.B.span(), xl, xu, x, u, iprint, ifail, kQlPrintLevel,
         war, lwar, iwar, n);
      // No stiffness along the solution: the mechanism the solvers refuse.
      if (ifail == QL_NO_MINIMUM) return kMechanism;
      if (ifail != 0) return ifail;
    }
    // QL tests its own solution; the multipliers that become contact
    // forces are tested here as well, so that no NaN ever leaves as a force.
    for (int r = 0; r < m; ++r)
      if (!std::isfinite(u[sz(r)])) return QL_NOT_FINITE;
    // A solution found inside its bounds has passed AXSY_RESTRAINED's test
    // of the bounds already (inside); only the equilibrium remains.
    const bool restrained = unbounded_inside ? AXSY_BALANCED(x, p, axial_held, twist_held, restraint)
                                             : AXSY_RESTRAINED(x, p, xu, axial_held, twist_held, restraint);
    return restrained ? 0 : kMechanism;
  }

  // True when every dof of X lies inside its bound XU by more than the
  // margin at which AXSY_RESTRAINED takes it to lie at the bound.
  bool inside(std::span<const double> x) const {
    for (std::size_t i = 0; i < sz(n); ++i)
      if (!(std::fabs(x[i]) < AXSY_AT_BOUND * xu[i])) return false;
    return true;
  }
};

Resolver& resolver() {
  static Resolver w;
  return w;
}

const char* const kMismatch = "The stored axi-symmetrical system does not match the cross section";

// The slots of a level memory: twice the levels it holds, so that a search
// ends after a few probes.
constexpr std::size_t kLevelSlots = 2 * AXSY_LEVELS_KEPT;

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

std::size_t slot_of(const AxsyLevelMemory::Level& l) {
  // A 64-bit mix of the two values (the finaliser of splitmix64).
  std::uint64_t h = l.tension ^ (l.pressure * 0x9E3779B97F4A7C15ull) ^ (l.with_pressure ? 0xD1B54A32D192ED03ull : 0);
  h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
  h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
  return static_cast<std::size_t>(h ^ (h >> 31)) & (kLevelSlots - 1);
}

bool same(const AxsyLevelMemory::Level& a, const AxsyLevelMemory::Level& b) {
  return a.tension == b.tension && a.pressure == b.pressure && a.with_pressure == b.with_pressure;
}

// The record of level L in K (WORDS doubles), or nullptr; SLOT receives
// the free slot where L would go.
const double* find_level(const AxsyLevelMemory& k, const AxsyLevelMemory::Level& l, std::size_t& slot) {
  slot = slot_of(l);
  if (k.slots.empty()) return nullptr;
  while (k.slots[slot] != 0) {
    const std::size_t i = k.slots[slot] - 1;
    if (same(k.levels[i], l)) return k.records.data() + i * k.record_words;
    slot = (slot + 1) & (kLevelSlots - 1);
  }
  return nullptr;
}

// Readies K for the records (WORDS doubles) of the stored system: a memory
// that held the records of another system starts empty.
void adopt_memory(AxsyLevelMemory& k, std::size_t words) {
  if (k.record_words == words && k.generation == AXSY_STORE_GENERATION()) return;
  AXSY_LEVEL_MEMORY_CLEAR(k);
  k.generation = AXSY_STORE_GENERATION();
  k.record_words = words;
}

// Adds level L with RECORD to K in SLOT (from find_level), unless K is
// full; the room for all its levels is taken with the first.
void remember_level(AxsyLevelMemory& k, const AxsyLevelMemory::Level& l, std::size_t slot,
                    std::span<const double> record) {
  if (k.slots.empty()) k.slots.assign(kLevelSlots, 0);
  if (k.levels.capacity() < sz(AXSY_LEVELS_KEPT)) k.levels.reserve(sz(AXSY_LEVELS_KEPT));
  if (k.records.capacity() < sz(AXSY_LEVELS_KEPT) * k.record_words)
    k.records.reserve(sz(AXSY_LEVELS_KEPT) * k.record_words);
  if (k.levels.size() >= sz(AXSY_LEVELS_KEPT)) return;
  k.slots[slot] = static_cast<std::uint32_t>(k.levels.size() + 1);
  k.levels.push_back(l);
  k.records.insert(k.records.end(), record.begin(), record.end());
}

// The checks every re-solution makes before it touches the store: a
// system was built, it fits the cross section, and the interface rows are
// known (in W.ROW). False after the error lines of ROUTINE.
bool ready(std::string_view routine, int nl, Resolver& w, int iprint) {
  int istat = 0;
  AXSY_STORE_REQUIRE(routine, iprint, istat);
  if (istat != 0) return false;
  if (!store_consistent(nl) || !interface_rows(nl, w.row, w.bonded)) {
    report(iprint, routine, {kMismatch});
    return false;
  }
  return true;
}

// The common loop of the two file writers; PC empty for AXSYRESP_FILE;
// KNOWN the caller's memory of solved levels, or nullptr.
void solve_into_file(int NT, std::span<const double> T, std::span<const double> PC, bool pressure, int IUNIT, int& IREC,
                     int& ISTAT, int IPRINT, AxsyLevelMemory* KNOWN) {
  const int nl = layer_count();
  Resolver& w = resolver();
  if (!ready(kFile, nl, w, IPRINT)) {
    ISTAT = -1;
    return;
  }
  if (NT <= 0) {
    ISTAT = 0;
    return;
  }
  if (T.size() < sz(NT) || (pressure && PC.size() < sz(NT))) {
    report(IPRINT, kFile, {"Fewer load values given than levels to solve"});
    ISTAT = -1;
    return;
  }
  const AxsySolution& s = AXSY_SOLUTION;
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  w.prepare();
  const int n = w.n;
  const int nc = nl >= 2 ? nl - 1 : 1;
  // One record: FC(1 .. NC), then X(1 .. N).
  w.record.assign(sz(nc + n), 0.0);
  const std::span<const double> record(w.record);
  const std::span<double> fc(w.record.data(), sz(nc));
  const std::span<double> x(w.record.data() + nc, sz(n));
  if (KNOWN != nullptr) adopt_memory(*KNOWN, w.record.size());

  int kout = 0;
  double surface = 0.0;
  if (pressure) {
    kout = AXSY_OUTER_RADIAL_DOF(nl);
    // A contact or ring-stiffness layer keeps its outer radius in the
    // layer geometry only.
    const LayerKindRow& kind = layer_kind(cs.LAYER_TYPE(nl));
    const double ro =
        kind.contact || kind.ring ? cs.LAYER_GEOMETRY(LG_OUTER_RADIUS, nl) : cs.CYLINDER_DATA(CY_OUTER_RADIUS, nl);
    surface = TWO_PI_R4 * ro;  // 2 pi of single precision
    if (kout < 1 || kout > n) {
      report(IPRINT, kFile, {kMismatch});
      ISTAT = -1;
      return;
    }
  }

  for (int i = 1; i <= NT; ++i) {
    const AxsyLevelMemory::Level level{bits(T[sz(i - 1)]), pressure ? bits(PC[sz(i - 1)]) : 0, pressure};
    std::size_t slot = 0;
    const double* held = KNOWN != nullptr ? find_level(*KNOWN, level, slot) : nullptr;
    if (held != nullptr) {
      std::copy(held, held + w.record.size(), w.record.begin());
    } else {
      w.p[sz(s.IAXIAL - 1)] = T[sz(i - 1)] + s.Q0(s.IAXIAL);
      if (pressure) w.p[sz(kout - 1)] = s.Q0(kout) - PC[sz(i - 1)] * surface;
      if (const int ifail = w.solve(x, IPRINT); ifail != 0) {
        failed(IPRINT, kFile, ifail, T[sz(i - 1)]);
        ISTAT = -1;
        return;
      }
      for (int j = 1; j <= nl - 1; ++j) fc[sz(j - 1)] = w.u[sz(w.row[sz(j)] - 1)];
      if (nl == 1) fc[0] = 0.0;
      if (KNOWN != nullptr) remember_level(*KNOWN, level, slot, record);
    }
    const int ios = rt::write_record(IUNIT, IREC + 1, record);
    if (ios != 0) {
      report(IPRINT, kFile,
             {"Write error to the axi-symmetrical response file", rt::format("(A,I5)", "File unit.....: ", IUNIT),
              rt::format("(A,I8)", "Record number.: ", IREC + 1), rt::format("(A,I5)", "Error code....: ", ios)});
      ISTAT = -1;
      return;
    }
    IREC = IREC + 1;
  }
  ISTAT = 0;
}

}  // namespace

void AXSYRESP(double T, double TORQ, std::span<double> X, std::span<double> FCONT, int& ISTAT, int IPRINT) {
  const int nl = layer_count();
  Resolver& w = resolver();
  if (!ready(kAxsyresp, nl, w, IPRINT)) {
    ISTAT = -1;
    return;
  }
  const AxsySolution& s = AXSY_SOLUTION;
  if (X.size() < sz(s.NDOF) || FCONT.size() < sz(nl - 1)) {
    report(IPRINT, kAxsyresp, {"The result arrays are too short for the stored axi-symmetrical system"});
    ISTAT = -1;
    return;
  }
  w.prepare();
  w.p[sz(s.IAXIAL - 1)] = T + s.Q0(s.IAXIAL);
  w.p[sz(s.ITORS - 1)] = TORQ;
  if (const int ifail = w.solve(X, IPRINT); ifail != 0) {
    failed(IPRINT, kAxsyresp, ifail, T);
    ISTAT = -1;
    return;
  }
  for (int k = 1; k <= nl - 1; ++k) FCONT[sz(k - 1)] = w.u[sz(w.row[sz(k)] - 1)];
  ISTAT = 0;
}

void AXSYRESP_FILE(int NT, std::span<const double> T, int IUNIT, int& IREC, int& ISTAT, int IPRINT) {
  solve_into_file(NT, T, {}, false, IUNIT, IREC, ISTAT, IPRINT, nullptr);
}

void AXSYRESP_FILE(int NT, std::span<const double> T, int IUNIT, int& IREC, int& ISTAT, int IPRINT,
                   AxsyLevelMemory& KNOWN) {
  solve_into_file(NT, T, {}, false, IUNIT, IREC, ISTAT, IPRINT, &KNOWN);
}

void AXSYRESP_PRESSURE_FILE(int NT, std::span<const double> T, std::span<const double> PC, int IUNIT, int& IREC,
                            int& ISTAT, int IPRINT) {
  solve_into_file(NT, T, PC, true, IUNIT, IREC, ISTAT, IPRINT, nullptr);
}

void AXSYRESP_PRESSURE_FILE(int NT, std::span<const double> T, std::span<const double> PC, int IUNIT, int& IREC,
                            int& ISTAT, int IPRINT, AxsyLevelMemory& KNOWN) {
  solve_into_file(NT, T, PC, true, IUNIT, IREC, ISTAT, IPRINT, &KNOWN);
}

void AXSY_LEVEL_MEMORY_CLEAR(AxsyLevelMemory& KNOWN) {
  KNOWN.levels.clear();
  KNOWN.records.clear();
  std::fill(KNOWN.slots.begin(), KNOWN.slots.end(), 0u);
}

int AXSYRESP_RECORD_LENGTH() {
  if (!AXSY_SOLUTION.SYSTEM_BUILT) return 0;
  const int nl = layer_count();
  const int nc = nl >= 2 ? nl - 1 : 1;
  return 2 * (nc + AXSY_SOLUTION.NDOF);
}
