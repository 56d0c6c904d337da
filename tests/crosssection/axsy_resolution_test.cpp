// axsy_resolution_test.cpp - AXSYRESP, AXSYRESP_FILE and
// AXSYRESP_PRESSURE_FILE: the solver's own load gives back its stored
// solution, also with the constant of a contact layer's locking row;
// other tensions, torques and external pressures against closed
// forms (free tubes, tendons on a stiff core, Lame); the record layout of
// the response file read back; interface forces of bonded plies from their
// own rows; the failures (no system built, QL failure, a mechanism that the
// solver's load did not move, a record that cannot be written) with their
// exact lines.
#include "crosssection/axsy_resolution.h"
#include "frame/case_printing.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "crosssection/axsy_solution.h"
#include "crosssection/axsy_test_support.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/extended_solver_test_support.h"
#include "crosssection/resolution_test_support.h"
#include "frame/captured_output.h"
#include "frame/scratch_folder.h"
#include "numerics/ql_solver.h"
#include "runtime/runtime.h"

namespace {

using test_cases::PrintTo;

using test_support::unit_lines;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::vector<double> stored_x() {
  const AxsySolution& s = AXSY_SOLUTION;
  return std::vector<double>(s.X.span().begin(), s.X.span().end());
}

// AXSYRESP into fresh arrays; the status.
struct Resolved {
  std::vector<double> x, fcont;
  int istat = 99;
  std::vector<std::string> lines;
};

Resolved resolve(double t, double torq) {
  Resolved r;
  r.x.assign(static_cast<std::size_t>(AXSY_SOLUTION.NDOF), -7.0);
  r.fcont.assign(static_cast<std::size_t>(std::max(CROSS_SECTION_MODEL.NLAYER - 1, 1)), -7.0);
  r.lines = unit_lines([&](int unit) { AXSYRESP(t, torq, r.x, r.fcont, r.istat, unit); });
  return r;
}

// ---- the solver's own load --------------------------------------------------

struct OwnLoadCase {
  const char* name;
  void (*model)();
  double teff, torq;
  std::array<int, 3> ibc;
};

class SolverOwnLoad : public ::testing::TestWithParam<OwnLoadCase> {};

// The solver solves Q0 plus its own tension and torque: a re-solution at
// that load is the same quadratic program and gives back X and FCONT.
TEST_P(SolverOwnLoad, GivesBackStoredSolution) {
  const OwnLoadCase& c = GetParam();
  c.model();
  ASSERT_EQ(rst::solve(1, c.teff, c.torq, c.ibc), 0);
  const AxsySolution& s = AXSY_SOLUTION;
  // A held direction carries no applied load in the solver.
  const double t = c.ibc[0] == 1 ? 0.0 : c.teff;
  const double torq = c.ibc[1] == 1 ? 0.0 : c.torq;
  const std::vector<double> x0 = stored_x();
  const std::vector<double> f0(s.FCONT.span().begin(), s.FCONT.span().end());
  const std::vector<double> q0(s.Q0.span().begin(), s.Q0.span().end());
  const Resolved r = resolve(t, torq);
  ASSERT_EQ(r.istat, 0);
  EXPECT_TRUE(r.lines.empty());
  for (int i = 1; i <= s.NDOF; ++i) EXPECT_DOUBLE_EQ(r.x[static_cast<std::size_t>(i - 1)], s.X(i)) << "dof " << i;
  const int nl = CROSS_SECTION_MODEL.NLAYER;
  for (int k = 1; k <= nl - 1; ++k)
    EXPECT_DOUBLE_EQ(r.fcont[static_cast<std::size_t>(k - 1)], s.FCONT(k)) << "interface " << k;
  // Nothing of the store changes.
  EXPECT_EQ(stored_x(), x0);
  EXPECT_EQ(std::vector<double>(s.FCONT.span().begin(), s.FCONT.span().end()), f0);
  EXPECT_EQ(std::vector<double>(s.Q0.span().begin(), s.Q0.span().end()), q0);
}

INSTANTIATE_TEST_SUITE_P(
    AxsyResolution, SolverOwnLoad,
    ::testing::Values(OwnLoadCase{"TendonPipe", rst::tendon_pipe, 1.0e6, 0.0, {0, 0, 0}},
                      OwnLoadCase{"TendonPipeWithTorque", rst::tendon_pipe, 1.5e6, 3.0e4, {0, 0, 0}},
                      OwnLoadCase{"TendonPipeAxialHeld", rst::tendon_pipe, 1.5e6, 3.0e4, {1, 0, 0}},
                      OwnLoadCase{"TendonPipeTwistHeld", rst::tendon_pipe, 1.5e6, 3.0e4, {0, 1, 0}},
                      OwnLoadCase{"OneThickTube", [] { rst::free_tube(12); }, 2.0e6, 5.0e4, {0, 0, 0}}),
    [](const ::testing::TestParamInfo<OwnLoadCase>& info) { return std::string(info.param.name); });

// A held axial dof: the tension changes only the reaction, never the
// solution.
TEST(AxsyResolution, HeldAxialDofIgnoresTheTension) {
  rst::tendon_pipe();
  ASSERT_EQ(rst::solve(0, 0.0, 0.0, {1, 0, 0}), 0);
  const Resolved a = resolve(0.0, 0.0), b = resolve(3.0e6, 0.0);
  ASSERT_EQ(a.istat, 0);
  ASSERT_EQ(b.istat, 0);
  for (std::size_t i = 0; i < a.x.size(); ++i) EXPECT_NEAR(b.x[i], a.x[i], 1e-12) << "dof " << i + 1;
  EXPECT_EQ(b.x[static_cast<std::size_t>(AXSY_SOLUTION.IAXIAL - 1)], 0.0);
}

// ---- systems of the extended solver ---------------------------------------------

// The tendon pipe, two plain cylinders under three bonded plies (interfaces
// 3 and 4 bonded: their equality rows come first), and a contact layer of
// touching rods (a locking row whose constant is 0) in a cylinder under
// external pressure, each built by TORVEX3 with its own tension and torque:
// a re-solution at that load gives back the stored solution and interface
// forces, each interface from its own row.
struct ExtendedOwnLoadCase {
  const char* name;
  void (*model)();
  double teff, torq;
  std::array<int, 3> ibc;
};

void bonded_plies_extended() {
  axt::reset();
  axt::cylinder(11, 0.08, 0.004, 2e11, 0.3, 5e6, 0.0);
  axt::cylinder(11, 0.084, 0.004, 2e11, 0.3);
  t3::iso_ply(0.1, 0.004, 2e10, 0.45);
  t3::iso_ply(0.104, 0.004, 5e10, 0.2);
  t3::iso_ply(0.108, 0.004, 2e10, 0.45);
  t3::composite_pipe(3, 5);
}

void touching_rods_extended() {
  axt::reset();
  const int rod = t3::contact_rod("Rod", 0.01, 2e9, 0.0);
  t3::contact_layer(0.105, 0.105, 0.0, {{60, rod}});
  axt::cylinder(11, 0.11, 0.004, 2e11, 0.3, 0.0, 5e6);
}

class ExtendedSolverOwnLoad : public ::testing::TestWithParam<ExtendedOwnLoadCase> {};

TEST_P(ExtendedSolverOwnLoad, GivesBackStoredSolution) {
  const ExtendedOwnLoadCase& c = GetParam();
  c.model();
  int istat = 99;
  t3::solve(1, c.teff, c.torq, c.ibc, istat);
  ASSERT_EQ(istat, 0);
  const AxsySolution& s = AXSY_SOLUTION;
  const double t = c.ibc[0] == 1 ? 0.0 : c.teff;
  const double torq = c.ibc[1] == 1 ? 0.0 : c.torq;
  const Resolved r = resolve(t, torq);
  ASSERT_EQ(r.istat, 0);
  EXPECT_TRUE(r.lines.empty());
  for (int i = 1; i <= s.NDOF; ++i) {
    const double tol = 1e-9 * std::fabs(s.X(i)) + 1e-18;
    EXPECT_NEAR(r.x[static_cast<std::size_t>(i - 1)], s.X(i), tol) << "dof " << i;
  }
  for (int k = 1; k <= CROSS_SECTION_MODEL.NLAYER - 1; ++k) {
    const double tol = 1e-9 * std::fabs(s.FCONT(k)) + 1e-9;
    EXPECT_NEAR(r.fcont[static_cast<std::size_t>(k - 1)], s.FCONT(k), tol) << "interface " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    AxsyResolution, ExtendedSolverOwnLoad,
    ::testing::Values(ExtendedOwnLoadCase{"TendonPipe", rst::tendon_pipe, 1.5e6, 3.0e4, {0, 0, 0}},
                      ExtendedOwnLoadCase{"BondedPlies", bonded_plies_extended, 2.0e5, 0.0, {0, 1, 0}},
                      ExtendedOwnLoadCase{"TouchingRods", touching_rods_extended, 0.0, 0.0, {1, 1, 0}}),
    [](const ::testing::TestParamInfo<ExtendedOwnLoadCase>& info) { return std::string(info.param.name); });

// A contact layer of axial rods whose locking pitch radius lies a little
// inside the pitch radius, in a thin cylinder under external pressure,
// axial strain and twist held: a small pressure leaves the locking gap
// open (the cylinder alone carries it, nothing presses on the rods), a
// large one closes it and the rods take part. The re-solution at the
// solver's load keeps the constant (RP - RLOCK)/RP of the locking row: it
// gives the hand solution (t3::contact_hand_solution) and the solver's own
// solution, where a constant of 0 would lock the rods at once.
struct GapCase {
  const char* name;
  double p;
  bool locked;
};

class ContactGapResolution : public ::testing::TestWithParam<GapCase> {};

// The rods (d 0.01, E 2e9, 60 of them at RP 0.105) and the cylinder (ri
// 0.11, ro 0.114, E 2e11, nu 0.3) under the external pressure P, solved by
// TORVEX3 with the axial strain and the twist held; the rod component.
int contact_gap_model(double p) {
  axt::reset();
  const int rod = t3::contact_rod("Rod", 0.01, 2e9, 0.0);
  t3::contact_layer(0.105, 0.105 * (1.0 - 1e-4), 0.0, {{60, rod}});
  axt::cylinder(11, 0.11, 0.004, 2e11, 0.3, 0.0, p);
  int istat = 99;
  t3::solve(0, 0.0, 0.0, t3::kHeld, istat);
  EXPECT_EQ(istat, 0);
  return rod;
}

TEST_P(ContactGapResolution, KeepsTheLockingConstant) {
  const GapCase& c = GetParam();
  const int rod = contact_gap_model(c.p);
  const AxsySolution& s = AXSY_SOLUTION;
  ASSERT_TRUE(s.SYSTEM_BUILT);
  const double d = 0.01, rp = 0.105, n = 60, ri = 0.11, ro = 0.114, ec = 2e11, nuc = 0.3;
  const double ea = CROSS_SECTION_MODEL.COMP_RECORD(HC_EA, rod);
  const double area = t3::PI_SP * (ro * ro - ri * ri), rm = 0.5 * (ri + ro);
  const double kc = ec * area / ((1 - nuc * nuc) * rm * rm);
  const double f = -t3::TWO_PI_SP * ro * c.p;
  const double b = (rp - rp * (1.0 - 1e-4)) / rp;
  const t3::ContactHand h = t3::contact_hand_solution(c.locked, n, d, ea, rp, b, kc, f);
  const Resolved r = resolve(0.0, 0.0);
  ASSERT_EQ(r.istat, 0);
  EXPECT_TRUE(r.lines.empty());
  EXPECT_TRUE(axt::close_rel(r.x[2], h.u, 1e-8));  // the cylinder
  EXPECT_NEAR(r.fcont[0], h.fcont, 1e-8 * std::fabs(f));
  if (c.locked) {
    EXPECT_TRUE(axt::close_rel(r.x[0], h.u1, 1e-8));
    EXPECT_TRUE(axt::close_rel(r.x[1], h.u, 1e-8));
    // The rods' own strain sits on the locking row, constant included.
    EXPECT_TRUE(axt::close_rel(r.x[5], (h.u1 + h.u) / (2 * rp) + b, 1e-7));
  }
  // The same problem as the solver's: its solution, dof by dof.
  for (int i = 1; i <= s.NDOF; ++i) EXPECT_EQ(r.x[static_cast<std::size_t>(i - 1)], s.X(i)) << "dof " << i;
  EXPECT_EQ(r.fcont[0], s.FCONT(1));
}

INSTANTIATE_TEST_SUITE_P(AxsyResolution, ContactGapResolution,
                         ::testing::Values(GapCase{"GapOpen", 2e5, false}, GapCase{"GapClosed", 5e6, true}),
                         [](const ::testing::TestParamInfo<GapCase>& info) { return std::string(info.param.name); });

// ---- closed forms -------------------------------------------------------------

struct TubeLoad {
  const char* name;
  int type;
  double t, torq;
};

class FreeTubeLoads : public ::testing::TestWithParam<TubeLoad> {};

// A free tube (E 2e11, nu 0.25, ri 0.2, ro 0.21) built without loads: at
// any tension and torque the axial strain is T/(E A), the twist TORQ/(G J)
// with G = E/(2 (1 + nu)), and the wall moves in by nu r T/(E A).
TEST_P(FreeTubeLoads, StrainAndTwistAreTOverEAandTorqueOverGJ) {
  const TubeLoad& c = GetParam();
  rst::free_tube(c.type);
  ASSERT_EQ(rst::solve(), 0);
  const double e = 2e11, nu = 0.25, g = e / (2 * (1 + nu)), ri = 0.2, ro = 0.21;
  // The layer matrices take pi at single precision.
  const double area = axt::PI_SP * (ro * ro - ri * ri);
  const double polar = 0.5 * axt::PI_SP * (ro * ro * ro * ro - ri * ri * ri * ri);
  const double eps = c.t / (e * area);
  const Resolved r = resolve(c.t, c.torq);
  ASSERT_EQ(r.istat, 0);
  const AxsySolution& s = AXSY_SOLUTION;
  const auto x = [&](int i) { return r.x[static_cast<std::size_t>(i - 1)]; };
  EXPECT_TRUE(axt::close_rel(x(s.IAXIAL), eps, 1e-9));
  EXPECT_TRUE(axt::close_rel(x(s.ITORS), c.torq / (g * polar), 1e-9));
  if (c.type == 12) {
    EXPECT_TRUE(axt::close_rel(x(s.LDOF(1, 1)), -nu * ri * eps, 1e-8));
    EXPECT_TRUE(axt::close_rel(x(s.LDOF(2, 1)), -nu * ro * eps, 1e-8));
  } else if (c.type == 11) {
    EXPECT_TRUE(axt::close_rel(x(s.LDOF(1, 1)), -nu * 0.5 * (ri + ro) * eps, 1e-8));
  }
}

INSTANTIATE_TEST_SUITE_P(AxsyResolution, FreeTubeLoads,
                         ::testing::Values(TubeLoad{"ThickTension", 12, 2.0e6, 5.0e4},
                                           TubeLoad{"ThickCompression", 12, -7.5e5, -1.0e3},
                                           TubeLoad{"ThinTension", 11, 2.0e6, 5.0e4},
                                           TubeLoad{"ThinTorque", 11, 1.0e3, 2.5e5},
                                           TubeLoad{"BeamTensionNegativeTorque", 13, 3.0e6, -4.0e4}),
                         [](const ::testing::TestParamInfo<TubeLoad>& info) { return std::string(info.param.name); });

// The verdicts on the solution of the section that SECTION builds, solved
// under a tension of 1 MN and a torque of 10 kN m times MM (the length
// unit in m), and then put out of torsional balance by each fraction of
// FRACTIONS of its torque, appended to VERDICTS.  The solver's own
// solution must be balanced.
void torsional_verdicts(const std::function<void()>& section, double mm, std::span<const double> fractions,
                        std::vector<bool>& verdicts) {
  axt::reset();
  section();
  const double tension = 1e6, torque = 1e4 * mm;
  ASSERT_EQ(rst::solve(1, tension, torque), 0);
  const AxsySolution& s = AXSY_SOLUTION;
  const std::vector<double> x = stored_x();
  std::vector<double> q(s.Q0.span().begin(), s.Q0.span().end());
  q[static_cast<std::size_t>(s.IAXIAL - 1)] += tension;
  q[static_cast<std::size_t>(s.ITORS - 1)] = torque;
  AxsyRestraintWork work;
  ASSERT_TRUE(AXSY_BALANCED(x, q, false, false, work)) << "the solver's own solution";
  for (const double f : fractions) {
    std::vector<double> off = q;
    off[static_cast<std::size_t>(s.ITORS - 1)] = torque * (1.0 + f);
    verdicts.push_back(AXSY_BALANCED(x, off, false, false, work));
  }
}

// The same verdict for both sections at every fraction: balanced at the
// smallest, out of balance at the largest.
void expect_same_verdicts(std::span<const double> fractions, const std::vector<bool> (&verdicts)[2]) {
  ASSERT_EQ(verdicts[0].size(), fractions.size());
  ASSERT_EQ(verdicts[1].size(), fractions.size());
  for (std::size_t k = 0; k < fractions.size(); ++k)
    EXPECT_EQ(verdicts[0][k], verdicts[1][k]) << "out of balance by " << fractions[k] << " of the torque";
  EXPECT_TRUE(verdicts[0].front());
  EXPECT_FALSE(verdicts[0].back());
}

// The verdict on a solution out of torsional balance by a fraction F of
// its torque, for the same free tube in m and N (ri 0.2, t 0.01, E 2e11,
// nu 0.25) and in mm and N (ri 200, t 10, E 2e5), under a tension of 1 MN
// and a torque of 10 kN m: a moment is measured against the forces
// through the tube's outer radius, so the verdict is the same in both
// unit systems at every F (the radius taken as 1 instead: balanced up to
// 1e-4 in m, only up to 2e-6 in mm).
TEST(AxsyRestraint, TorsionalBalanceIsJudgedAlikeInMetresAndMillimetres) {
  const double fractions[] = {1e-9, 1e-7, 1e-6, 1e-5, 3e-5, 1e-4, 1e-3};
  std::vector<bool> verdicts[2];
  for (int unit = 0; unit < 2; ++unit) {
    const double mm = unit == 1 ? 1000.0 : 1.0;
    ASSERT_NO_FATAL_FAILURE(torsional_verdicts(
        [&] { axt::cylinder(11, 0.2 * mm, 0.01 * mm, 2e11 / (mm * mm), 0.25); }, mm, fractions, verdicts[unit]));
  }
  expect_same_verdicts(fractions, verdicts);
}

// The torsional balance is measured through the largest outer radius of
// the layers, not that of the last one: a free tube (ri 0.2, t 0.01,
// E 2e11, nu 0.25) under 1 MN and 10 kN m, and the same tube with a thin
// soft layer (ri 0.02, t 0.001, E 1 kPa) listed after it that lies inside
// it (a layer the reader warns of and runs), which carries nothing: the
// verdict on a solution out of balance by a fraction F of its torque is
// the same for both at every F (the last layer's radius taken, ten times
// smaller, the second is refused from 3e-6 where the first passes).
TEST(AxsyRestraint, ALastLayerInsideTheOthersLeavesTheTorsionalVerdict) {
  const double fractions[] = {1e-9, 1e-7, 1e-6, 3e-6, 1e-5, 3e-5, 1e-4, 3e-4, 1e-3};
  std::vector<bool> verdicts[2];
  for (int inner = 0; inner < 2; ++inner) {
    ASSERT_NO_FATAL_FAILURE(torsional_verdicts(
        [&] {
          axt::cylinder(11, 0.2, 0.01, 2e11, 0.25);
          if (inner == 1) axt::cylinder(11, 0.02, 0.001, 1e3, 0.25);
        },
        1.0, fractions, verdicts[inner]));
  }
  expect_same_verdicts(fractions, verdicts);
}

// One layer of 100 round tendons (d 5 mm, E 2.1e11, 35 degrees) on a core
// that is rigid radially and in torsion with axial stiffness 2e9. The
// tendons cannot move in, so eps = T / (2e9 + n E A cos^3 a) and the core
// carries the tendons' radial force n E A eps cos a sin^2 a / R (R the
// pitch radius) across the interface.
TEST(AxsyResolution, TendonsOnAStiffCore) {
  axt::reset();
  const int wire = axt::round_wire("Wire", 0.005, 2.1e11, 8.1e10);
  axt::general(0.1, 0.01, {1.0e16, 0, 0, 0, 2.0e9, 0, 0, 0, 1.0e14});
  const double alpha = 35.0 * axt::DEG;
  axt::helix(1, 0.11, alpha, {{100, wire}});
  ASSERT_EQ(rst::solve(), 0);
  const double area = static_cast<double>(0.785398163397448f) * 0.005 * 0.005;
  const double ea = 2.1e11 * area, c = std::cos(alpha), s = std::sin(alpha), rp = 0.11 + 0.0025;
  for (double t : {5.0e5, 1.0e6, 4.0e6}) {
    const double eps = t / (2.0e9 + 100 * ea * c * c * c);
    const Resolved r = resolve(t, 0.0);
    ASSERT_EQ(r.istat, 0);
    EXPECT_TRUE(axt::close_rel(r.x[static_cast<std::size_t>(AXSY_SOLUTION.IAXIAL - 1)], eps, 1e-6)) << t;
    EXPECT_TRUE(axt::close_rel(r.fcont[0], 100 * ea * eps * c * s * s / rp, 1e-6)) << t;
  }
}

// ---- the response file ---------------------------------------------------------

constexpr int kFileUnit = 31;

// The response file opened as its users open it: direct access, records
// of LREC words.
struct ResponseFile {
  ScratchFolder dir;
  std::string name = dir.file("axisymmetrical_response.dat");
  explicit ResponseFile(int lrec) {
    rt::OpenOptions o;
    o.status = rt::OpenStatus::Replace;
    o.access = rt::Access::Direct;
    o.form = rt::Form::Unformatted;
    o.recl_bytes = 4 * lrec;
    EXPECT_EQ(rt::open(kFileUnit, name, o), 0);
  }
  ~ResponseFile() { rt::close(kFileUnit, true); }
  std::vector<double> record(int rec, int values) const {
    std::vector<double> v(static_cast<std::size_t>(values));
    EXPECT_EQ(rt::read_record(kFileUnit, rec, v), 0) << "record " << rec;
    return v;
  }
  std::string bytes() const {
    rt::flush(kFileUnit);
    return read_file(name);
  }
};

// Record r: the interface forces, then the solution, both as AXSYRESP
// gives them at the level's tension; the record is 2 (NC + N) words and
// holds little-endian REAL*8 values; a second call continues after the
// records of the first; equal tensions give equal records.
TEST(AxsyResponseFile, RecordsHoldContactForcesThenSolution) {
  rst::tendon_pipe();
  ASSERT_EQ(rst::solve(1, 1.0e6, 0.0), 0);
  const int n = AXSY_SOLUTION.NDOF, nc = 3;
  ASSERT_EQ(AXSYRESP_RECORD_LENGTH(), 2 * (nc + n));
  ResponseFile f(AXSYRESP_RECORD_LENGTH());
  int irec = 0, istat = 99;
  const std::vector<double> first{1.0e6}, more{0.0, 2.5e6, 2.5e6};
  std::vector<std::string> lines = unit_lines([&](int u) { AXSYRESP_FILE(1, first, kFileUnit, irec, istat, u); });
  EXPECT_EQ(istat, 0);
  EXPECT_EQ(irec, 1);
  lines = unit_lines([&](int u) { AXSYRESP_FILE(3, more, kFileUnit, irec, istat, u); });
  EXPECT_EQ(istat, 0);
  EXPECT_EQ(irec, 4);
  EXPECT_TRUE(lines.empty());

  const std::string raw = f.bytes();
  ASSERT_EQ(raw.size(), static_cast<std::size_t>(4 * 8 * (nc + n)));
  const double tension[] = {1.0e6, 0.0, 2.5e6, 2.5e6};
  for (int rec = 1; rec <= 4; ++rec) {
    const Resolved r = resolve(tension[rec - 1], 0.0);
    ASSERT_EQ(r.istat, 0);
    const std::vector<double> v = f.record(rec, nc + n);
    for (int j = 0; j < nc; ++j) EXPECT_EQ(v[static_cast<std::size_t>(j)], r.fcont[static_cast<std::size_t>(j)]);
    for (int i = 0; i < n; ++i) EXPECT_EQ(v[static_cast<std::size_t>(nc + i)], r.x[static_cast<std::size_t>(i)]);
    // The bytes are the values, little-endian, record after record.
    for (int k = 0; k < nc + n; ++k) {
      std::uint64_t bits = 0;
      for (int b = 7; b >= 0; --b)
        bits = (bits << 8) |
               static_cast<unsigned char>(raw[static_cast<std::size_t>((rec - 1) * 8 * (nc + n) + 8 * k + b)]);
      double d = 0;
      std::memcpy(&d, &bits, 8);
      EXPECT_EQ(d, v[static_cast<std::size_t>(k)]);
    }
  }
  // Record 1 holds the solver's own solution.
  const std::vector<double> v1 = f.record(1, nc + n);
  for (int i = 1; i <= n; ++i) EXPECT_DOUBLE_EQ(v1[static_cast<std::size_t>(nc + i - 1)], AXSY_SOLUTION.X(i));
  EXPECT_EQ(f.record(3, nc + n), f.record(4, nc + n));
}

// No level: no record, IREC unchanged, status 0.
TEST(AxsyResponseFile, NoLevelWritesNothing) {
  rst::tendon_pipe();
  ASSERT_EQ(rst::solve(), 0);
  ResponseFile f(AXSYRESP_RECORD_LENGTH());
  for (int nt : {0, -3}) {
    int irec = 5, istat = 99;
    AXSYRESP_FILE(nt, {}, kFileUnit, irec, istat, axt::kListing);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(irec, 5);
    AXSYRESP_PRESSURE_FILE(nt, {}, {}, kFileUnit, irec, istat, axt::kListing);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(irec, 5);
  }
  EXPECT_EQ(f.bytes(), "");
}

// A memory of solved levels: a level that comes again, in the same call or
// a later one, is written from the memory, and the file holds, byte for
// byte, what solving every level in turn writes (where the work space of
// QL holds the leftovers of other levels at every solve); the memory holds
// each distinct level once, a level with a contact pressure apart from the
// same tension without one, for the tendon pipe of the standard solver and
// the bonded plies of the extended solver.  Handed on to another system,
// a memory starts empty; emptied, it holds nothing until it solves again.
TEST(AxsyResponseFile, KnownLevelsAreWrittenAsSolvingThemWrites) {
  struct Call {
    std::vector<double> t, pc;  // pc empty: the plain writer
  };
  const std::vector<Call> calls = {{{1.0e6, 2.0e6, 1.0e6}, {}},
                                   {{3.0e6, 2.0e6, 1.0e6, 1.0e6}, {}},
                                   {{1.0e6, 2.0e6, 1.0e6}, {5.0e4, 5.0e4, 1.0e5}},
                                   {{2.0e6, 1.0e6}, {5.0e4, 1.0e5}}};
  // Records the calls write, with the memory KNOWN or without one.
  const auto write = [&calls](AxsyLevelMemory* known) {
    ResponseFile f(AXSYRESP_RECORD_LENGTH());
    int irec = 0;
    for (const Call& c : calls) {
      int istat = 99;
      const int nt = static_cast<int>(c.t.size());
      const std::vector<std::string> lines = unit_lines([&](int u) {
        if (c.pc.empty() && known == nullptr) AXSYRESP_FILE(nt, c.t, kFileUnit, irec, istat, u);
        if (c.pc.empty() && known != nullptr) AXSYRESP_FILE(nt, c.t, kFileUnit, irec, istat, u, *known);
        if (!c.pc.empty() && known == nullptr) AXSYRESP_PRESSURE_FILE(nt, c.t, c.pc, kFileUnit, irec, istat, u);
        if (!c.pc.empty() && known != nullptr)
          AXSYRESP_PRESSURE_FILE(nt, c.t, c.pc, kFileUnit, irec, istat, u, *known);
      });
      EXPECT_EQ(istat, 0);
      EXPECT_TRUE(lines.empty());
    }
    EXPECT_EQ(irec, 12);
    return f.bytes();
  };
  AxsyLevelMemory known;
  for (int model = 0; model < 2; ++model) {
    SCOPED_TRACE(model == 0 ? "tendon pipe, standard solver" : "bonded plies, extended solver");
    if (model == 0) {
      rst::tendon_pipe();
      ASSERT_EQ(rst::solve(1, 1.0e6, 0.0), 0);
    } else {
      bonded_plies_extended();
      int istat = 99;
      t3::solve(1, 2.0e5, 0.0, {0, 1, 0}, istat);
      ASSERT_EQ(istat, 0);
    }
    const std::string solved = write(nullptr);
    ASSERT_EQ(solved.size(), static_cast<std::size_t>(12 * 4 * AXSYRESP_RECORD_LENGTH()));
    EXPECT_EQ(write(&known), solved);
    // 1, 2 and 3 MN plain, (1 MN, 50 kPa), (2 MN, 50 kPa), (1 MN, 100 kPa).
    EXPECT_EQ(known.levels.size(), 6u);
    // Emptied for the next analysis, it solves and holds them anew.
    AXSY_LEVEL_MEMORY_CLEAR(known);
    EXPECT_TRUE(known.levels.empty());
    EXPECT_EQ(write(&known), solved);
    EXPECT_EQ(known.levels.size(), 6u);
  }
}

// A cross section of one layer: each record is one 0 and the solution, the
// record length 2 (1 + N) words.
TEST(AxsyResponseFile, OneLayerRecordStartsWithOneZero) {
  rst::free_tube(12);
  ASSERT_EQ(rst::solve(), 0);
  const int n = AXSY_SOLUTION.NDOF;
  EXPECT_EQ(n, 5);
  ASSERT_EQ(AXSYRESP_RECORD_LENGTH(), 2 * (1 + n));
  ResponseFile f(AXSYRESP_RECORD_LENGTH());
  int irec = 0, istat = 99;
  const std::vector<double> t{2.0e6};
  AXSYRESP_FILE(1, t, kFileUnit, irec, istat, axt::kListing);
  ASSERT_EQ(istat, 0);
  EXPECT_EQ(f.bytes().size(), static_cast<std::size_t>(8 * (1 + n)));
  const std::vector<double> v = f.record(1, 1 + n);
  EXPECT_EQ(v[0], 0.0);
  const double eps = 2.0e6 / (2e11 * axt::PI_SP * (0.21 * 0.21 - 0.2 * 0.2));
  EXPECT_TRUE(axt::close_rel(v[static_cast<std::size_t>(AXSY_SOLUTION.IAXIAL)], eps, 1e-9));
}

// With no pressure the pressure file writes the very records of the plain
// one.
TEST(AxsyResponseFile, ZeroPressureGivesThePlainRecords) {
  rst::tendon_pipe();
  ASSERT_EQ(rst::solve(), 0);
  const int words = AXSYRESP_RECORD_LENGTH();
  const std::vector<double> t{0.0, 1.0e6, 3.0e6}, pc{0.0, 0.0, 0.0};
  std::string plain, pressure;
  {
    ResponseFile f(words);
    int irec = 0, istat = 99;
    AXSYRESP_FILE(3, t, kFileUnit, irec, istat, axt::kListing);
    EXPECT_EQ(istat, 0);
    plain = f.bytes();
  }
  {
    ResponseFile f(words);
    int irec = 0, istat = 99;
    AXSYRESP_PRESSURE_FILE(3, t, pc, kFileUnit, irec, istat, axt::kListing);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(irec, 3);
    pressure = f.bytes();
  }
  EXPECT_EQ(plain.size(), static_cast<std::size_t>(3 * 4 * words));
  EXPECT_EQ(plain, pressure);
}

// The response files of a contact layer standing off its locking radius
// (ContactGapResolution's open gap): at the solver's own load both writers
// give back its interface force and solution.
TEST(AxsyResponseFile, ContactGapRecordsAreTheSolversOwn) {
  contact_gap_model(2e5);
  const AxsySolution& s = AXSY_SOLUTION;
  ASSERT_TRUE(s.SYSTEM_BUILT);
  const int n = s.NDOF;
  const std::vector<double> t{0.0}, pc{0.0};
  ResponseFile f(AXSYRESP_RECORD_LENGTH());
  int irec = 0, istat = 99;
  AXSYRESP_FILE(1, t, kFileUnit, irec, istat, axt::kListing);
  ASSERT_EQ(istat, 0);
  AXSYRESP_PRESSURE_FILE(1, t, pc, kFileUnit, irec, istat, axt::kListing);
  ASSERT_EQ(istat, 0);
  ASSERT_EQ(irec, 2);
  for (int rec = 1; rec <= 2; ++rec) {
    const std::vector<double> v = f.record(rec, 1 + n);
    EXPECT_EQ(v[0], s.FCONT(1)) << "record " << rec;
    for (int i = 1; i <= n; ++i) EXPECT_EQ(v[static_cast<std::size_t>(i)], s.X(i)) << "record " << rec << ", dof " << i;
  }
}

// A free thick tube (ri 0.2, ro 0.21, E 2e11, nu 0.25) under an external
// pressure p and a tension T: Lame with open ends, sigma_z = T / A (the
// pressure of the file brings no end-cap force), u(r) = r (sigma_t -
// nu (sigma_r + sigma_z)) / E, eps = (sigma_z - 2 nu a) / E. The load
// p 2 pi RO and the layer matrix both take pi at single precision, so the
// pressure acts in full and the area is pi_sp (ro^2 - ri^2).
TEST(AxsyResponseFile, ExternalPressureOnTheOutermostLayerAgainstLame) {
  rst::free_tube(12);
  ASSERT_EQ(rst::solve(), 0);
  const double ri = 0.2, ro = 0.21, e = 2e11, nu = 0.25;
  const std::vector<double> t{1.0e6, 0.0}, pc{5.0e6, -2.0e6};
  ResponseFile f(AXSYRESP_RECORD_LENGTH());
  int irec = 0, istat = 99;
  AXSYRESP_PRESSURE_FILE(2, t, pc, kFileUnit, irec, istat, axt::kListing);
  ASSERT_EQ(istat, 0);
  const AxsySolution& s = AXSY_SOLUTION;
  for (int level = 1; level <= 2; ++level) {
    const double p = pc[static_cast<std::size_t>(level - 1)];
    const double dd = ro * ro - ri * ri;
    const double a = -p * ro * ro / dd, b = -p * ri * ri * ro * ro / dd;
    const double sz = t[static_cast<std::size_t>(level - 1)] / (axt::PI_SP * dd);
    const auto u = [&](double r) { return r * ((a + b / (r * r)) - nu * ((a - b / (r * r)) + sz)) / e; };
    const std::vector<double> v = f.record(level, 1 + s.NDOF);
    const auto x = [&](int i) { return v[static_cast<std::size_t>(i)]; };  // after the one contact value
    EXPECT_TRUE(axt::close_rel(x(s.LDOF(1, 1)), u(ri), 1e-9)) << level;
    EXPECT_TRUE(axt::close_rel(x(s.LDOF(2, 1)), u(ro), 1e-9)) << level;
    EXPECT_TRUE(axt::close_rel(x(s.IAXIAL), (sz - 2 * nu * a) / e, 1e-9)) << level;
  }
}

struct OuterRadiusCase {
  const char* name;
  int type;
  double cylinder_ro, geometry_ro, used_ro;
};

class PressureRadius : public ::testing::TestWithParam<OuterRadiusCase> {};

// The pressure acts on 2 pi RO: RO of the cylinder record, or, for a
// contact or ring-stiffness layer, which has none, of the layer geometry.
// One radial spring k: u = -p 2 pi RO / k.
TEST_P(PressureRadius, PressureActsOnTheOuterRadius) {
  const OuterRadiusCase& c = GetParam();
  rst::hand_store({4.0e8}, {0.0}, 1.0e9, 1.0e7, c.type);
  CROSS_SECTION_MODEL.CYLINDER_DATA(CY_OUTER_RADIUS, 1) = c.cylinder_ro;
  CROSS_SECTION_MODEL.LAYER_GEOMETRY(LG_OUTER_RADIUS, 1) = c.geometry_ro;
  ResponseFile f(AXSYRESP_RECORD_LENGTH());
  int irec = 0, istat = 99;
  const std::vector<double> t{2.0e6}, pc{1.0e5};
  AXSYRESP_PRESSURE_FILE(1, t, pc, kFileUnit, irec, istat, axt::kListing);
  ASSERT_EQ(istat, 0);
  const std::vector<double> v = f.record(1, 4);
  EXPECT_EQ(v[0], 0.0);
  EXPECT_TRUE(axt::close_rel(v[1], -1.0e5 * rst::kTwoPiSingle * c.used_ro / 4.0e8, 1e-12));
  EXPECT_TRUE(axt::close_rel(v[2], 2.0e6 / 1.0e9, 1e-12));
}

INSTANTIATE_TEST_SUITE_P(AxsyResponseFile, PressureRadius,
                         ::testing::Values(OuterRadiusCase{"ThinCylinder", 11, 0.25, 0.0, 0.25},
                                           OuterRadiusCase{"TendonLayer", 1, 0.25, 0.26, 0.25},
                                           OuterRadiusCase{"RingStiffnessLayer", 5, 0.0, 0.3, 0.3}),
                         [](const ::testing::TestParamInfo<OuterRadiusCase>& info) {
                           return std::string(info.param.name);
                         });

// ---- interface forces of bonded plies -------------------------------------------

// Three layers of one radial spring (k = 1) with loads 1, 0, -2; interface
// 2 is bonded (plies 2 and 3 of a composite pipe), so its equality row comes
// first and interface 1 has row 2. Both interfaces close: x = -1/3 on all
// three, and K x - f = A' U gives 4/3 across interface 1 and 5/3 across
// interface 2.
void bonded_store() {
  rst::hand_store({1.0, 1.0, 1.0}, {1.0, 0.0, -2.0}, 1.0e9, 1.0e7);
  AxsySolution& s = AXSY_SOLUTION;
  s.ME = 1;
  s.A.resize(2, 5, 0.0);
  s.A(1, 2) = -1.0;
  s.A(1, 3) = 1.0;
  s.A(2, 1) = -1.0;
  s.A(2, 2) = 1.0;
  CrossSectionModel& cs = CROSS_SECTION_MODEL;
  cs.NCOMPOSITE_PIPE = 1;
  cs.COMPOSITE_PIPE_PLIES(1, 1) = 2;
  cs.COMPOSITE_PIPE_PLIES(2, 1) = 3;
}

TEST(AxsyResolution, BondedInterfaceForcesComeFromTheirOwnRows) {
  bonded_store();
  const Resolved r = resolve(3.0e6, 2.0e4);
  ASSERT_EQ(r.istat, 0);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(r.x[static_cast<std::size_t>(i)], -1.0 / 3.0, 1e-12);
  EXPECT_NEAR(r.x[3], 3.0e6 / 1.0e9, 1e-15);
  EXPECT_NEAR(r.x[4], 2.0e4 / 1.0e7, 1e-15);
  EXPECT_NEAR(r.fcont[0], 4.0 / 3.0, 1e-12);
  EXPECT_NEAR(r.fcont[1], 5.0 / 3.0, 1e-12);

  ResponseFile f(AXSYRESP_RECORD_LENGTH());
  int irec = 0, istat = 99;
  const std::vector<double> t{3.0e6};
  AXSYRESP_FILE(1, t, kFileUnit, irec, istat, axt::kListing);
  ASSERT_EQ(istat, 0);
  const std::vector<double> v = f.record(1, 7);
  EXPECT_NEAR(v[0], 4.0 / 3.0, 1e-12);
  EXPECT_NEAR(v[1], 5.0 / 3.0, 1e-12);
}

// ---- failures --------------------------------------------------------------------

const std::string kNoSystem = "     No axi-symmetrical system has been built in this run";

struct Refusal {
  const char* name;
  const char* routine;
  void (*call)(int unit, int& istat, int& irec, std::vector<double>& x);
};

class RefusedWithoutSystem : public ::testing::TestWithParam<Refusal> {};

// Without a built system every re-solution fails with its lines and
// solves nothing.
TEST_P(RefusedWithoutSystem, FailsWithItsLines) {
  const Refusal& c = GetParam();
  axt::reset();
  rst::tendon_pipe();  // a model, but no solver ran
  AXSY_STORE_CLEAR();
  EXPECT_EQ(AXSYRESP_RECORD_LENGTH(), 0);
  int istat = 99, irec = 3;
  std::vector<double> x(8, -7.0);
  const std::vector<std::string> lines = unit_lines([&](int u) { c.call(u, istat, irec, x); });
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(irec, 3);
  EXPECT_EQ(x, std::vector<double>(8, -7.0));
  EXPECT_EQ(lines,
            (std::vector<std::string>{"", "     ** Error in routine " + std::string(c.routine) + " **", kNoSystem}));
}

INSTANTIATE_TEST_SUITE_P(AxsyResolution, RefusedWithoutSystem,
                         ::testing::Values(Refusal{"Axsyresp", "AXSYRESP",
                                                   [](int u, int& istat, int&, std::vector<double>& x) {
                                                     std::vector<double> f(3, 0.0);
                                                     AXSYRESP(1.0e6, 0.0, x, f, istat, u);
                                                   }},
                                           Refusal{"File", "AXSYRESP_FILE",
                                                   [](int u, int& istat, int& irec, std::vector<double>&) {
                                                     const std::vector<double> t{1.0e6};
                                                     AXSYRESP_FILE(1, t, kFileUnit, irec, istat, u);
                                                   }},
                                           Refusal{"PressureFile", "AXSYRESP_FILE",
                                                   [](int u, int& istat, int& irec, std::vector<double>&) {
                                                     const std::vector<double> t{1.0e6}, pc{1.0e5};
                                                     AXSYRESP_PRESSURE_FILE(1, t, pc, kFileUnit, irec, istat, u);
                                                   }}),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// A QL failure (here a tension that is not a number): QL's message, then
// the routine's with QL's code and the tension; FCONT keeps its values.
TEST(AxsyResolution, QlFailureIsReported) {
  rst::tendon_pipe();
  ASSERT_EQ(rst::solve(), 0);
  const Resolved r = resolve(kNaN, 0.0);
  EXPECT_EQ(r.istat, -1);
  EXPECT_EQ(r.fcont, std::vector<double>(3, -7.0));
  EXPECT_EQ(r.lines, (std::vector<std::string>{"", "        ***QL: NAN OR INFINITY IN PROBLEM DATA", "",
                                               "     ** Error in routine AXSYRESP **",
                                               "     No solution of the stored axi-symmetrical system found by QL",
                                               "     QL error code.....:     3",
                                               "     Effective tension.: not a finite number"}));
}

// A solution beyond the range of the numbers is a failure, not a result.
TEST(AxsyResolution, SolutionBeyondRangeIsAFailure) {
  rst::hand_store({1.0e-300}, {1.0e300}, 1.0, 1.0);
  const Resolved r = resolve(0.0, 0.0);
  EXPECT_EQ(r.istat, -1);
  ASSERT_GE(r.lines.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(r.lines.end() - 5, r.lines.end()),
            (std::vector<std::string>{"", "     ** Error in routine AXSYRESP **",
                                      "     No solution of the stored axi-symmetrical system found by QL",
                                      "     QL error code.....:     3", "     Effective tension.: 0.000000E+00"}));
  EXPECT_NE(axt::find_line(r.lines, "***QL:"), -1);
}

// Tendons with nothing inside them: the solver, without load, leaves them
// where they are and passes; a tension (or a torque) draws them in without
// end. Every re-solution that moves them is refused as a mechanism, with
// the tension of its level: by QL, after its message that C has no
// stiffness along the solution, or by the restraint check where QL's
// bounded problem is solved at a bound; one that does not move them (no
// load) solves.
TEST(AxsyResolution, MechanismThatTheSolverDidNotMoveIsRefusedUnderLoad) {
  for (bool pair : {false, true}) {
    SCOPED_TRACE(pair ? "a +35/-35 pair" : "one layer at 35 degrees");
    axt::reset();
    const int wire = axt::round_wire("Wire", 0.005, 2.1e11, 8.1e10);
    axt::helix(1, 0.110, 35.0 * axt::DEG, {{100, wire}});
    if (pair) axt::helix(1, 0.115, -35.0 * axt::DEG, {{100, wire}});
    ASSERT_EQ(rst::solve(), 0);
    const Resolved unloaded = resolve(0.0, 0.0);
    EXPECT_EQ(unloaded.istat, 0);
    EXPECT_EQ(unloaded.x, std::vector<double>(unloaded.x.size(), 0.0));
    struct Load {
      double t, torq;
      const char* printed;
    };
    for (const Load& l : {Load{1.0e6, 0.0, "0.100000E+07"}, Load{-2.5e3, 0.0, "-.250000E+04"},
                          Load{0.0, 1.0e3, "0.000000E+00"}}) {
      const Resolved r = resolve(l.t, l.torq);
      EXPECT_EQ(r.istat, -1) << l.t << " " << l.torq;
      EXPECT_EQ(r.fcont, std::vector<double>(r.fcont.size(), -7.0));
      ASSERT_TRUE(r.lines.size() == 4u || r.lines.size() == 7u) << r.lines.size();
      if (r.lines.size() == 7u) {
        EXPECT_EQ(r.lines[1], "        ***QL: NO MINIMUM: THE OBJECTIVE IS NOT BOUNDED BELOW");
      }
      EXPECT_EQ(std::vector<std::string>(r.lines.end() - 4, r.lines.end()),
                (std::vector<std::string>{"", "     ** Error in routine AXSYRESP **",
                                          "     The cross section is not restrained (a mechanism)",
                                          std::string("     Effective tension.: ") + l.printed}));
    }
    // The response file: the unloaded level is written, the next refused.
    ResponseFile f(AXSYRESP_RECORD_LENGTH());
    int irec = 0, istat = 99;
    const std::vector<std::string> lines = unit_lines(
        [&](int u) { AXSYRESP_FILE(3, std::vector<double>{0.0, 1.0e6, 2.0e6}, kFileUnit, irec, istat, u); });
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(irec, 1);
    ASSERT_TRUE(lines.size() == 4u || lines.size() == 7u) << lines.size();
    EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
              (std::vector<std::string>{"", "     ** Error in routine AXSYRESP_FILE **",
                                        "     The cross section is not restrained (a mechanism)",
                                        "     Effective tension.: 0.100000E+07"}));
  }
}

// A re-solution keeps what it reads of the stored system (the layers that
// its verdict sums, the scales of its bounds) from solution to solution;
// each system built since, of the same size, is solved and judged by its
// own. One tube of one radial spring k under the load q: after a spring of
// 1e24, one of 1 under q = 1e6 (u = q / k = 1e6, which the bound by the
// spring before, 1e10 times T / sqrt(EA) / sqrt(1e24), would clip); then
// one axially twice as stiff as the one before, and one half as stiff
// (u = T / EA: its layer carries T, where the layer before would carry 2 T
// or T / 2 and refuse it as a mechanism).
TEST(AxsyResolution, SystemBuiltSinceIsSolvedAndJudgedByItsOwn) {
  struct Tube {
    double k, q, ea;
  };
  for (const Tube& tube : {Tube{1.0e24, 0.0, 1.0e9}, Tube{1.0, 1.0e6, 1.0e9}, Tube{4.0e8, 0.0, 2.0e9},
                           Tube{4.0e8, 0.0, 1.0e9}}) {
    SCOPED_TRACE(::testing::Message() << "k " << tube.k << " EA " << tube.ea);
    rst::hand_store({tube.k}, {tube.q}, tube.ea, 1.0e7);
    for (const double t : {2.0e6, -5.0e5}) {
      const Resolved r = resolve(t, 0.0);
      ASSERT_EQ(r.istat, 0) << t;
      EXPECT_TRUE(r.lines.empty());
      EXPECT_DOUBLE_EQ(r.x[0], tube.q / tube.k);
      EXPECT_DOUBLE_EQ(r.x[static_cast<std::size_t>(AXSY_SOLUTION.IAXIAL - 1)], t / tube.ea);
    }
  }
}

// A failure at level 3 of 5: records of levels 1 and 2 written, IREC up by
// 2, the later levels not solved; the pressure file names AXSYRESP_FILE.
TEST(AxsyResponseFile, FailureAtLevelThreeKeepsTwoRecords) {
  rst::tendon_pipe();
  ASSERT_EQ(rst::solve(), 0);
  const int words = AXSYRESP_RECORD_LENGTH();
  const std::vector<double> t{1.0e6, 2.0e6, kNaN, 4.0e6, 5.0e6}, pc(5, 1.0e5);
  const std::vector<std::string> expected{"",
                                          "        ***QL: NAN OR INFINITY IN PROBLEM DATA",
                                          "",
                                          "     ** Error in routine AXSYRESP_FILE **",
                                          "     No solution of the stored axi-symmetrical system found by QL",
                                          "     QL error code.....:     3",
                                          "     Effective tension.: not a finite number"};
  // A memory of solved levels changes nothing of this, also when it
  // holds level 1 and sees the failed level a second time.
  for (int memory = 0; memory <= 2; ++memory) {
    for (bool pressure : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "memory " << memory << (pressure ? ", pressure" : ""));
      AxsyLevelMemory known;
      if (memory == 2) {
        ResponseFile f(words);
        int irec = 0, istat = 99;
        const std::vector<std::string> lines = unit_lines([&](int u) {
          if (pressure)
            AXSYRESP_PRESSURE_FILE(3, t, pc, kFileUnit, irec, istat, u, known);
          else
            AXSYRESP_FILE(3, t, kFileUnit, irec, istat, u, known);
        });
        EXPECT_EQ(lines, expected);
        EXPECT_EQ(known.levels.size(), 2u);
      }
      ResponseFile f(words);
      int irec = 0, istat = 99;
      const std::vector<std::string> lines = unit_lines([&](int u) {
        if (pressure && memory > 0)
          AXSYRESP_PRESSURE_FILE(5, t, pc, kFileUnit, irec, istat, u, known);
        else if (pressure)
          AXSYRESP_PRESSURE_FILE(5, t, pc, kFileUnit, irec, istat, u);
        else if (memory > 0)
          AXSYRESP_FILE(5, t, kFileUnit, irec, istat, u, known);
        else
          AXSYRESP_FILE(5, t, kFileUnit, irec, istat, u);
      });
      EXPECT_EQ(istat, -1);
      EXPECT_EQ(irec, 2);
      EXPECT_EQ(lines, expected);
      EXPECT_EQ(f.bytes().size(), static_cast<std::size_t>(2 * 4 * words));
    }
  }
}

// A record that cannot be written (the file opened with too short a record
// length) is a failure: no record counted.
TEST(AxsyResponseFile, RecordThatCannotBeWrittenIsAFailure) {
  rst::tendon_pipe();
  ASSERT_EQ(rst::solve(), 0);
  ResponseFile f(AXSYRESP_RECORD_LENGTH() - 2);
  int irec = 6, istat = 99;
  const std::vector<double> t{1.0e6};
  const std::vector<std::string> lines = unit_lines([&](int u) { AXSYRESP_FILE(1, t, kFileUnit, irec, istat, u); });
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(irec, 6);
  EXPECT_EQ(lines, (std::vector<std::string>{"", "     ** Error in routine AXSYRESP_FILE **",
                                             "     Write error to the axi-symmetrical response file",
                                             "     File unit.....:    31", "     Record number.:        7",
                                             "     Error code....:    37"}));
}

// A store whose equality rows do not match the composite pipes of the
// model cannot tell its interface forces apart: refused.
TEST(AxsyResolution, StoreNotMatchingTheCrossSectionIsRefused) {
  bonded_store();
  CROSS_SECTION_MODEL.NCOMPOSITE_PIPE = 0;
  const Resolved r = resolve(1.0e6, 0.0);
  EXPECT_EQ(r.istat, -1);
  EXPECT_EQ(r.lines,
            (std::vector<std::string>{"", "     ** Error in routine AXSYRESP **",
                                      "     The stored axi-symmetrical system does not match the cross section"}));
}

// ---- QL prepared once against QL solved cold ----------------------------------

// The stored system of a section as QL takes it, bounded as a re-solution
// bounds it, and changed by one of the variants below.
struct QlSystem {
  int n = 0, m = 0, me = 0;
  std::vector<double> c, a, b, xl, xu, q0;
};

enum class Variant { AsStored, ContradictingRow, CrossedBounds, NaNInRows };

QlSystem stored_system(Variant v) {
  const AxsySolution& s = AXSY_SOLUTION;
  QlSystem q;
  q.n = s.NDOF;
  q.m = s.M;
  q.me = s.ME;
  q.c.assign(s.KSYS.span().begin(), s.KSYS.span().end());
  q.q0.assign(s.Q0.span().begin(), s.Q0.span().end());
  q.xl.assign(static_cast<std::size_t>(q.n), -1e10);
  q.xu.assign(static_cast<std::size_t>(q.n), 1e10);
  const rt::Mat<const double> a(s.A.span(), static_cast<std::size_t>(q.m));
  const int rows = q.m + (v == Variant::ContradictingRow ? 1 : 0);
  q.a.assign(static_cast<std::size_t>(rows * q.n), 0.0);
  for (int j = 1; j <= q.m; ++j)
    for (int i = 1; i <= q.n; ++i) q.a[static_cast<std::size_t>((j - 1) + (i - 1) * rows)] = a(j, i);
  q.b.assign(s.B.span().begin(), s.B.span().end());
  switch (v) {
    case Variant::AsStored: break;
    case Variant::ContradictingRow:
      // x(1) - 2e10 >= 0 cannot hold within the bound 1e10.
      q.a[static_cast<std::size_t>(rows - 1)] = 1.0;
      q.b.push_back(-2e10);
      q.m = rows;
      break;
    case Variant::CrossedBounds: q.xl[1] = 1.0, q.xu[1] = 0.0; break;
    case Variant::NaNInRows: q.a[0] = kNaN; break;
  }
  return q;
}

std::vector<std::uint64_t> bit_patterns(const std::vector<double>& v) {
  std::vector<std::uint64_t> bits;
  for (double x : v) bits.push_back(std::bit_cast<std::uint64_t>(x));
  return bits;
}

// One solve: its solution, multipliers, completion code and messages.
struct QlOutcome {
  std::vector<std::uint64_t> x, u;
  int ifail = 99;
  std::vector<std::string> lines;
};

struct PreparedCase {
  const char* name;
  void (*model)();
  Variant variant;
};

class QlPreparedSolve : public ::testing::TestWithParam<PreparedCase> {};

// The steps of a series solved from one preparation of the stored system
// (one work space, left as the step before left it) give what QL gives
// solving each step cold: every bit of X and U, the code and the messages,
// for steps that solve, loads that are not numbers, systems that cannot be
// met and data that QL refuses.
TEST_P(QlPreparedSolve, StepsAreTheColdSolvesBitForBit) {
  const PreparedCase& pc = GetParam();
  pc.model();
  const QlSystem q = stored_system(pc.variant);
  const AxsySolution& s = AXSY_SOLUTION;
  const int n = q.n, m = q.m, mnn = m + 2 * n, lwar = (3 * n * n) / 2 + 2 * m + 10 * n + 1;
  std::vector<double> c_prepared = q.c;
  QlPrepared prepared;
  QL_PREPARE(m, q.me, m, n, n, mnn, c_prepared, q.a, q.b, q.xl, q.xu, true, lwar, n, prepared);
  std::vector<double> war(static_cast<std::size_t>(lwar), 0.0);
  std::vector<int> iwar(static_cast<std::size_t>(n), 0);

  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<std::pair<double, double>> loads{{0.0, 0.0},   {1.0e6, 0.0}, {-3.0e6, 2.0e4},
                                                     {kNaN, 0.0},  {2.5e5, 0.0}, {inf, 0.0},
                                                     {1.0e6, 0.0}, {1e300, 0.0}, {-7.5e5, -1.0e4}};
  int solved = 0;
  for (const auto& [t, torq] : loads) {
    std::vector<double> d(q.q0);
    for (double& v : d) v = -v;
    d[static_cast<std::size_t>(s.IAXIAL - 1)] = -(t + q.q0[static_cast<std::size_t>(s.IAXIAL - 1)]);
    d[static_cast<std::size_t>(s.ITORS - 1)] = -torq;

    QlOutcome cold, warm;
    {
      std::vector<double> c = q.c, x(static_cast<std::size_t>(n), -7.0), u(static_cast<std::size_t>(mnn), -7.0);
      std::vector<double> w(static_cast<std::size_t>(lwar), 0.0);
      std::vector<int> iw(static_cast<std::size_t>(n), 0);
      iw[0] = 1;
      cold.lines = unit_lines([&](int unit) {
        QL(m, q.me, m, n, n, mnn, c, d, q.a, q.b, q.xl, q.xu, x, u, unit, cold.ifail, 10, w, lwar, iw, n);
      });
      cold.x = bit_patterns(x);
      cold.u = bit_patterns(u);
    }
    {
      std::vector<double> x(static_cast<std::size_t>(n), -7.0), u(static_cast<std::size_t>(mnn), -7.0);
      warm.lines = unit_lines([&](int unit) { QL_SOLVE_PREPARED(prepared, d, x, u, unit, warm.ifail, 10, war, iwar); });
      warm.x = bit_patterns(x);
      warm.u = bit_patterns(u);
    }
    const std::string load = "tension " + std::to_string(t) + ", torque " + std::to_string(torq);
    EXPECT_EQ(warm.ifail, cold.ifail) << load;
    EXPECT_EQ(warm.x, cold.x) << load;
    EXPECT_EQ(warm.u, cold.u) << load;
    EXPECT_EQ(warm.lines, cold.lines) << load;
    // (Against a load of 1e300 a row missed by 1e10 is rounding.)
    if (cold.ifail == QL_SOLVED && std::fabs(t) < 1e100) ++solved;
  }
  // The cases do what they are for: the stored system solves its finite
  // loads, each variant fails every step of an ordinary load.
  if (pc.variant == Variant::AsStored)
    EXPECT_GE(solved, 5);
  else
    EXPECT_EQ(solved, 0);
}

INSTANTIATE_TEST_SUITE_P(
    AxsyResolution, QlPreparedSolve,
    ::testing::Values(PreparedCase{"TendonPipe", [] { rst::tendon_pipe(), (void)rst::solve(); }, Variant::AsStored},
                      PreparedCase{"ThickTube", [] { rst::free_tube(12), (void)rst::solve(); }, Variant::AsStored},
                      PreparedCase{"BondedPlies",
                                   [] {
                                     bonded_plies_extended();
                                     int istat = 0;
                                     t3::solve(1, 1e6, 0.0, {0, 0, 0}, istat);
                                   },
                                   Variant::AsStored},
                      PreparedCase{"RodsAtTheirGap", [] { (void)contact_gap_model(5e6); }, Variant::AsStored},
                      // The wires of the tendon pipe laid almost straight
                      // under an outside pressure: unknowns with almost
                      // no stiffness of their own, scaled by the contacts
                      // that tie them.
                      PreparedCase{"WiresLaidAlmostStraight",
                                   [] {
                                     axt::reset();
                                     const int wire = axt::round_wire("Tendon wire 5 mm", 0.005, 2.1e11, 8.1e10);
                                     axt::cylinder(12, 0.100, 0.010, 2.1e11, 0.3);
                                     axt::helix(1, 0.110, 1e-3 * axt::DEG, {{100, wire}}, 0.15, 0.15);
                                     axt::helix(1, 0.115, -1e-3 * axt::DEG, {{100, wire}}, 0.15, 0.15);
                                     axt::cylinder(12, 0.120, 0.008, 1.0e9, 0.45, 0.0, 10.0e6);
                                     int istat = 0;
                                     t3::solve(0, 0.0, 0.0, {0, 0, 0}, istat);
                                   },
                                   Variant::AsStored},
                      PreparedCase{"TendonPipeContradictingRow",
                                   [] { rst::tendon_pipe(), (void)rst::solve(); }, Variant::ContradictingRow},
                      PreparedCase{"TendonPipeCrossedBounds", [] { rst::tendon_pipe(), (void)rst::solve(); },
                                   Variant::CrossedBounds},
                      PreparedCase{"TendonPipeNaNInRows", [] { rst::tendon_pipe(), (void)rst::solve(); },
                                   Variant::NaNInRows}),
    [](const ::testing::TestParamInfo<PreparedCase>& info) { return std::string(info.param.name); });

}  // namespace
