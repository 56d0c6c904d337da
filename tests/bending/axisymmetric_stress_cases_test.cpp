// axisymmetric_stress_cases_test.cpp - per-load-case axisymmetric stresses
// of a helix element and of cylinder layers read back from stored
// solutions, and the interpolation of the tabulated response.
//
// The stored solutions are those of the standard solver run once per
// tension on small cross sections, written record by record as the
// response file holds them. Expected values: the element's axial and
// bending stress and its contact and friction forces from the stored
// displacements and interface forces by their closed forms; the axial
// equilibrium of the whole section (element forces plus cylinder forces
// equal tension plus end cap); the thin-wall and Lame axial stress of
// single cylinders, (T + end cap) / wall area; hand-interpolated tables.
#include "bending/axisymmetric_stress_cases.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "bending/bending_test_support.h"
#include "crosssection/axsy_resolution.h"
#include "crosssection/axsy_response_table.h"
#include "crosssection/axsy_solution.h"
#include "crosssection/standard_solver.h"
#include "frame/run_control.h"
#include "frame/scratch_folder.h"

namespace {

using bkt::near;

constexpr double PI_F = 3.1415927410125732;
constexpr int kList = 71;     // listing of the solver runs
constexpr int kRecords = 80;  // the response file

// One stored solution: the interface contact forces (one 0 for a single
// layer) and the solution vector.
struct Stored {
  std::vector<double> fc, x;
};

// Solves the cross section in CROSS_SECTION_MODEL for the effective
// tension T with the standard solver.
Stored solve(double t) {
  int istat = 5;
  const std::array<int, 3> ibc = {0, 0, 0};
  TORVEX2(1, t, 0.0, ibc, 0, 0, 0, istat, kList);
  EXPECT_EQ(istat, 0);
  const AxsySolution& s = AXSY_SOLUTION;
  const int nl = CROSS_SECTION_MODEL.NLAYER;
  Stored r;
  r.fc.assign(static_cast<std::size_t>(std::max(nl - 1, 1)), 0.0);
  for (int k = 1; k <= nl - 1; ++k) r.fc[static_cast<std::size_t>(k - 1)] = s.FCONT(k);
  r.x.assign(s.X.span().begin(), s.X.span().end());
  return r;
}

// A scratch folder with the listing open and a response file holding the
// given records.
class ResponseFile {
 public:
  explicit ResponseFile(const std::vector<Stored>& records) {
    rt::OpenOptions replace;
    replace.status = rt::OpenStatus::Replace;
    EXPECT_EQ(rt::open(kList, dir_.file("listing.txt"), replace), 0);
    open_records(records.empty() ? 1 : static_cast<int>(records[0].fc.size() + records[0].x.size()));
    for (std::size_t r = 0; r < records.size(); ++r) {
      std::vector<double> v = records[r].fc;
      v.insert(v.end(), records[r].x.begin(), records[r].x.end());
      EXPECT_EQ(rt::write_record(kRecords, static_cast<int>(r) + 1, std::span<const double>(v)), 0);
    }
  }
  ~ResponseFile() {
    rt::close(kRecords, true);
    rt::close(kList);
  }
  void open_records(int values) {
    rt::OpenOptions direct;
    direct.status = rt::OpenStatus::Replace;
    direct.access = rt::Access::Direct;
    direct.form = rt::Form::Unformatted;
    direct.recl_bytes = 8 * values;
    EXPECT_EQ(rt::open(kRecords, dir_.file("axisymmetrical_response.dat"), direct), 0);
  }

 private:
  ScratchFolder dir_;
};

// ---- Helix element -------------------------------------------------------------

// Thick core under internal pressure, a tendon layer of 30 wires, a thin
// outer sheath under external pressure.
constexpr double ALPHA = 0.6;
constexpr double WIRE_D = 0.005, WIRE_E = 2.07e11, MU_IN = 0.15, MU_OUT = 0.2;
constexpr int NWIRE = 30;
constexpr double P_IN = 1.0e7, P_OUT = 2.0e6;
constexpr double CORE_RI = 0.08, CORE_RO = 0.092, SHEATH_RI = 0.097, SHEATH_RO = 0.101;

void build_tendon_section() {
  axt::reset();
  const int wire = axt::round_wire("Tendon wire 5 mm", WIRE_D, WIRE_E, 8.0e10);
  axt::cylinder(12, CORE_RI, CORE_RO - CORE_RI, 2.1e11, 0.3, P_IN, 0.0);
  axt::helix(1, CORE_RO, ALPHA, {{NWIRE, wire}}, MU_IN, MU_OUT);
  axt::cylinder(11, SHEATH_RI, SHEATH_RO - SHEATH_RI, 3.0e9, 0.4, 0.0, P_OUT);
}

// The element's stresses and forces from one stored solution, by the
// closed forms of a helix wire of the layer (contact model 1, one slot:
// each wire takes cos(alpha)/n of each interface force).
struct HelixExpected {
  double sax, sba, fric, fcon;
};
HelixExpected helix_expected(const Stored& s, double d) {
  const AxsySolution& a = AXSY_SOLUTION;
  const double u1 = s.x[static_cast<std::size_t>(a.LDOF(1, 2) - 1)];
  const double u2 = s.x[static_cast<std::size_t>(a.LDOF(2, 2) - 1)];
  const double u3 = s.x[static_cast<std::size_t>(a.LDOF(3, 2) - 1)];
  const double r = (2.0 * CORE_RO + WIRE_D) * 0.5, sa = std::sin(ALPHA), ca = std::cos(ALPHA);
  HelixExpected e{};
  e.sax = WIRE_E * (u1 * sa * sa / r + u2 * ca * ca + u3 * r * sa * ca);
  e.sba = WIRE_E * d *
          (u1 * sa * sa * std::cos(2 * ALPHA) - 2 * r * u2 * sa * sa * ca * ca + 2 * r * r * u3 * sa * ca * ca * ca) /
          (r * r);
  const double fin = ca * std::fabs(s.fc[0]) / NWIRE, fout = ca * std::fabs(s.fc[1]) / NWIRE;
  e.fric = MU_IN * fin + MU_OUT * fout;
  e.fcon = fin + fout;
  return e;
}

const std::vector<double> TENSIONS = {0.0, 1.0e5, 3.0e5, 6.0e5};  // reference, then the cases

TEST(HelixAstress, StressesAndFrictionPerCaseFromStoredSolutions) {
  build_tendon_section();
  std::vector<Stored> records;
  ScratchFolder listing_dir;
  {
    rt::OpenOptions replace;
    replace.status = rt::OpenStatus::Replace;
    ASSERT_EQ(rt::open(kList, listing_dir.file("solver.txt"), replace), 0);
    for (double t : TENSIONS) records.push_back(solve(t));
    rt::close(kList);
  }
  // The interfaces are in contact in every case, so friction is not trivial.
  for (const Stored& s : records) {
    EXPECT_GT(std::fabs(s.fc[0]), 1.0);
    EXPECT_GT(std::fabs(s.fc[1]), 1.0);
  }
  ResponseFile file(records);
  const int n = 3;
  const double d = 0.0025;
  for (int mode : {0, 1, 2, 3}) {
    SCOPED_TRACE(testing::Message() << "IFMODE " << mode);
    std::vector<double> sax(n), sba(n), fric(n, 7.0), fcon(n, 7.0);
    int istat = 5;
    const std::vector<std::string> lines = bkt::listing([&](int u) {
      HELIX_ASTRESS(n, d, 2, 1, mode, sax, sba, fric, fcon, kRecords, u, istat);
    });
    EXPECT_TRUE(lines.empty());
    ASSERT_EQ(istat, 0);
    const HelixExpected ref = helix_expected(records[0], d);
    for (int h = 1; h <= n; ++h) {
      SCOPED_TRACE(testing::Message() << "case " << h);
      const auto k = static_cast<std::size_t>(h - 1);
      const HelixExpected e = helix_expected(records[static_cast<std::size_t>(h)], d);
      EXPECT_TRUE(near(sax[k], e.sax, 1e-12, 1e-3));
      EXPECT_TRUE(near(sba[k], e.sba, 1e-12, 1e-3));
      if (mode == 1) {
        EXPECT_TRUE(near(fric[k], ref.fric, 1e-12));
        EXPECT_TRUE(near(fcon[k], ref.fcon, 1e-12));
      } else if (mode == 2) {
        EXPECT_TRUE(near(fric[k], e.fric, 1e-12));
        EXPECT_TRUE(near(fcon[k], e.fcon, 1e-12));
      } else {
        EXPECT_EQ(fric[k], 0.0);
        EXPECT_EQ(fcon[k], 0.0);
      }
    }
    // The tension changes the friction from case to case.
    if (mode == 2) {
      EXPECT_GT(std::fabs(fric[2] - fric[0]), 1e-3 * std::fabs(fric[0]));
    }
  }
}

TEST(HelixAstress, SectionIsInAxialEquilibrium) {
  // Wire forces along the pipe (n A SAX cos alpha) plus the axial forces of
  // the two cylinders carry the tension plus the end cap of the pressures.
  build_tendon_section();
  std::vector<Stored> records;
  ScratchFolder listing_dir;
  {
    rt::OpenOptions replace;
    replace.status = rt::OpenStatus::Replace;
    ASSERT_EQ(rt::open(kList, listing_dir.file("solver.txt"), replace), 0);
    for (double t : TENSIONS) records.push_back(solve(t));
    rt::close(kList);
  }
  ResponseFile file(records);
  const int n = 3;
  std::vector<double> sax(n), sba(n), fric(n), fcon(n), core(n), sheath(n);
  int istat = 5;
  HELIX_ASTRESS(n, 1.0, 2, 1, 0, sax, sba, fric, fcon, kRecords, 6, istat);
  ASSERT_EQ(istat, 0);
  CYLINDER_ASTRESS(n, 1, core, kRecords, 6, istat);
  ASSERT_EQ(istat, 0);
  CYLINDER_ASTRESS(n, 3, sheath, kRecords, 6, istat);
  ASSERT_EQ(istat, 0);
  const double wire_area = 0.7853981852531433 * WIRE_D * WIRE_D;
  const double endcap = PI_F * (P_IN * CORE_RI * CORE_RI - P_OUT * SHEATH_RO * SHEATH_RO);
  for (int h = 1; h <= n; ++h) {
    const auto k = static_cast<std::size_t>(h - 1);
    const double wires = NWIRE * wire_area * sax[k] * std::cos(ALPHA);
    const double cylinders = core[k] * PI_F * (CORE_RO * CORE_RO - CORE_RI * CORE_RI) +
                             sheath[k] * PI_F * (SHEATH_RO * SHEATH_RO - SHEATH_RI * SHEATH_RI);
    EXPECT_TRUE(near(wires + cylinders, TENSIONS[static_cast<std::size_t>(h)] + endcap, 1e-7)) << "case " << h;
  }
}

TEST(HelixAstress, ResponseFileOfTheResolverGivesTheSameStresses) {
  build_tendon_section();
  std::vector<Stored> records;
  ScratchFolder listing_dir;
  rt::OpenOptions replace;
  replace.status = rt::OpenStatus::Replace;
  ASSERT_EQ(rt::open(kList, listing_dir.file("solver.txt"), replace), 0);
  for (double t : TENSIONS) records.push_back(solve(t));
  // The last solve leaves the stored system; its re-solution writes the
  // same levels into a response file of its own.
  ResponseFile own(records);
  std::vector<double> sax_own(3), sba_own(3), fric_own(3), fcon_own(3);
  int istat = 5;
  HELIX_ASTRESS(3, 0.002, 2, 1, 2, sax_own, sba_own, fric_own, fcon_own, kRecords, 6, istat);
  ASSERT_EQ(istat, 0);
  rt::close(kRecords, true);
  own.open_records(AXSYRESP_RECORD_LENGTH() / 2);
  int irec = 0;
  AXSYRESP_FILE(static_cast<int>(TENSIONS.size()), TENSIONS, kRecords, irec, istat, kList);
  ASSERT_EQ(istat, 0);
  ASSERT_EQ(irec, 4);
  std::vector<double> sax(3), sba(3), fric(3), fcon(3);
  HELIX_ASTRESS(3, 0.002, 2, 1, 2, sax, sba, fric, fcon, kRecords, 6, istat);
  ASSERT_EQ(istat, 0);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_TRUE(near(sax[k], sax_own[k], 1e-8));
    EXPECT_TRUE(near(sba[k], sba_own[k], 1e-8));
    EXPECT_TRUE(near(fric[k], fric_own[k], 1e-8));
    EXPECT_TRUE(near(fcon[k], fcon_own[k], 1e-8));
  }
}

TEST(HelixAstress, Failures) {
  build_tendon_section();
  ScratchFolder listing_dir;
  rt::OpenOptions replace;
  replace.status = rt::OpenStatus::Replace;
  ASSERT_EQ(rt::open(kList, listing_dir.file("solver.txt"), replace), 0);
  std::vector<Stored> records = {solve(0.0), solve(1.0e5), solve(2.0e5)};
  ResponseFile file(records);  // the reference and two cases
  const std::string head = "     ** Error in routine HELIX_ASTRESS **";
  const std::vector<std::string> read_error = {"", head, "", "     Error reading Axi-symmetric solution from file", ""};
  struct Case {
    const char* what;
    int n, layer, slot, mode;
    std::vector<std::string> lines;
    int written;  // cases written before the failure
  };
  const Case cases[] = {
      {"cylinder layer", 2, 1, 1, 2,
       {"", head, "", "     Impossible Helix component specification ", "",
        "     Layer number.............:        1", "     Helix component number...:        1",
        "     Type of layer............: thick cylinder"},
       0},
      {"slot beyond the layer", 2, 2, 2, 2,
       {"", head, "", "     Impossible Helix component specification ", "",
        "     Layer number.............:        2", "     Helix component number...:        2",
        "     Helix components in layer:        1"},
       0},
      {"no case", 0, 2, 1, 2,
       {"", head, "", "     Impossible load case specification ", "", "     Number of load cases ..............:        0"},
       0},
      {"fewer records than cases", 4, 2, 1, 2, read_error, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<double> sax(4, 7.0), sba(4, 7.0), fric(4, 7.0), fcon(4, 7.0);
    int istat = 5;
    const std::vector<std::string> lines = bkt::listing([&](int u) {
      HELIX_ASTRESS(c.n, 1.0, c.layer, c.slot, c.mode, sax, sba, fric, fcon, kRecords, u, istat);
    });
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(lines, c.lines);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(sax[static_cast<std::size_t>(k)] != 7.0, k < c.written) << k;
  }
  // The reference record itself missing: mode 1 on an empty file.
  rt::close(kRecords, true);
  file.open_records(static_cast<int>(records[0].fc.size() + records[0].x.size()));
  std::vector<double> sax(2, 7.0), sba(2), fric(2), fcon(2);
  int istat = 5;
  const std::vector<std::string> lines = bkt::listing(
      [&](int u) { HELIX_ASTRESS(2, 1.0, 2, 1, 1, sax, sba, fric, fcon, kRecords, u, istat); });
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(lines, read_error);
  EXPECT_EQ(sax[0], 7.0);
}

TEST(HelixAstress, WithoutStoredSystem) {
  bkt::build_model();  // a model, but no solver ran
  std::vector<double> v(2);
  int istat = 5;
  const std::vector<std::string> lines =
      bkt::listing([&](int u) { HELIX_ASTRESS(2, 1.0, 1, 1, 2, v, v, v, v, kRecords, u, istat); });
  EXPECT_EQ(istat, -1);
  const std::vector<std::string> expected = {"", "     ** Error in routine HELIX_ASTRESS **",
                                             "     No axi-symmetrical system has been built in this run"};
  EXPECT_EQ(lines, expected);
}

// ---- Cylinder layers -------------------------------------------------------------

TEST(CylinderAstress, AxialStressOfSingleCylindersIsForceOverWallArea) {
  // A single closed cylinder under tension and pressure: the axial stress
  // is uniform through the wall (thin wall, Lame thick wall, beam layer)
  // and equals (T + pi (p1 ri^2 - p2 ro^2)) / (pi (ro^2 - ri^2)).
  struct Case {
    int type;
    double ri, t, e, nu, p1, p2;
  };
  const Case cases[] = {{11, 0.2, 0.01, 7.0e10, 0.33, 5.0e6, 0.0},
                        {12, 0.1, 0.03, 2.1e11, 0.3, 2.0e7, 1.0e6},
                        {12, 0.05, 0.05, 2.1e11, 0.25, 0.0, 3.0e6},
                        {13, 0.15, 0.008, 1.5e11, 0.3, 4.0e6, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " ri " << c.ri);
    axt::reset();
    axt::cylinder(c.type, c.ri, c.t, c.e, c.nu, c.p1, c.p2);
    ScratchFolder listing_dir;
    rt::OpenOptions replace;
    replace.status = rt::OpenStatus::Replace;
    ASSERT_EQ(rt::open(kList, listing_dir.file("solver.txt"), replace), 0);
    std::vector<Stored> records;
    for (double t : TENSIONS) records.push_back(solve(t));
    ASSERT_EQ(records[0].fc.size(), 1u);  // one layer: one contact value, 0
    ResponseFile file(records);
    std::vector<double> sax(3);
    int istat = 5;
    CYLINDER_ASTRESS(3, 1, sax, kRecords, 6, istat);
    ASSERT_EQ(istat, 0);
    const double ro = c.ri + c.t;
    const double area = PI_F * (ro * ro - c.ri * c.ri);
    const double endcap = PI_F * (c.p1 * c.ri * c.ri - c.p2 * ro * ro);
    for (int h = 1; h <= 3; ++h)
      EXPECT_TRUE(near(sax[static_cast<std::size_t>(h - 1)], (TENSIONS[static_cast<std::size_t>(h)] + endcap) / area,
                       1e-9))
          << "case " << h;
  }
}

TEST(CylinderAstress, Failures) {
  build_tendon_section();
  ScratchFolder listing_dir;
  rt::OpenOptions replace;
  replace.status = rt::OpenStatus::Replace;
  ASSERT_EQ(rt::open(kList, listing_dir.file("solver.txt"), replace), 0);
  std::vector<Stored> records = {solve(0.0), solve(1.0e5)};
  ResponseFile file(records);
  const std::string head = "     ** Error in routine CYLINDER_ASTRESS **";
  const std::vector<std::string> read_error = {"", head, "", "     Error reading Axi-symmetric solution from file", ""};
  struct Case {
    int n, layer;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {1, 2, {"", head, "", "     Impossible cylinder layer specification ", "", "     Layer number.............:        2"}},
      {1, 9, {"", head, "", "     Impossible cylinder layer specification ", "", "     Layer number.............:        9"}},
      {0, 1, read_error},
      {2, 3, read_error},  // one case record only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "layer " << c.layer << " N " << c.n);
    std::vector<double> sax(2, 7.0);
    int istat = 5;
    const std::vector<std::string> lines =
        bkt::listing([&](int u) { CYLINDER_ASTRESS(c.n, c.layer, sax, kRecords, u, istat); });
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(lines, c.lines);
  }
}

// ---- Tabulated response ------------------------------------------------------------

void fill_table(const std::vector<std::array<double, 4>>& rows) {
  AXSY_RESPONSE_TABLE_REPLACE(static_cast<int>(rows.size()));
  AxsyResponseTable& t = AXSY_RESPONSE_TABLE;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int k = static_cast<int>(i) + 1;
    t.TENSION(k) = rows[i][0];
    t.FRICTION(k) = rows[i][1];
    t.AXIAL_STRESS(k) = rows[i][2];
    t.BENDING_STRESS(k) = rows[i][3];
  }
}

TEST(HelixTabAstress, InterpolatesAndExtendsTheTable) {
  fill_table({{1e5, 1000, 1e8, 2e9}, {2e5, 1500, 1.8e8, 2.5e9}, {4e5, 2500, 3.4e8, 3.5e9}});
  const std::vector<double> t = {5e4, 1.5e5, 3e5, 5e5};
  // By hand: below the table the first segment, beyond it the last one.
  const std::vector<double> axial = {6e7, 1.4e8, 2.6e8, 4.2e8};
  const std::vector<double> bending = {1.75e9, 2.25e9, 3.0e9, 4.0e9};
  const std::vector<double> friction = {750, 1250, 2000, 3000};
  const double d = 0.003;
  struct Case {
    int mode;
    double t0;
    std::vector<double> fric;
  };
  const Case cases[] = {{0, 2e5, {0, 0, 0, 0}},
                        {1, 2e5, {1500, 1500, 1500, 1500}},
                        {1, 3e5, {2000, 2000, 2000, 2000}},
                        {2, 2e5, friction},
                        {5, 2e5, friction}};  // any other mode: per case
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "IFMODE " << c.mode << " T0 " << c.t0);
    std::vector<double> sax(4), sba(4), fric(4, 7.0);
    int istat = 5;
    HELIX_TAB_ASTRESS(4, d, c.mode, c.t0, t, sax, sba, fric, 6, istat);
    ASSERT_EQ(istat, 0);
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_TRUE(near(sax[i], axial[i], 1e-14));
      EXPECT_TRUE(near(sba[i], d * bending[i], 1e-14));
      EXPECT_TRUE(near(fric[i], c.fric[i], 1e-14));
    }
  }
}

TEST(HelixTabAstress, OneLevelTableServesEveryTension) {
  fill_table({{2e5, 1500, 1.8e8, 2.5e9}});
  const std::vector<double> t = {0.0, 2e5, 9e5};
  std::vector<double> sax(3), sba(3), fric(3);
  int istat = 5;
  HELIX_TAB_ASTRESS(3, 2.0, 2, 0.0, t, sax, sba, fric, 6, istat);
  ASSERT_EQ(istat, 0);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(sax[i], 1.8e8);
    EXPECT_EQ(sba[i], 5.0e9);
    EXPECT_EQ(fric[i], 1500.0);
  }
}

TEST(HelixTabAstress, Failures) {
  const std::string head = "     ** Error in routine HELIX_TAB_ASTRESS **";
  std::vector<double> t(1, 1e5), out(1, 7.0);
  int istat = 5;
  fill_table({{1e5, 1000, 1e8, 2e9}, {2e5, 1500, 1.8e8, 2.5e9}});
  std::vector<std::string> lines =
      bkt::listing([&](int u) { HELIX_TAB_ASTRESS(0, 1.0, 2, 0.0, t, out, out, out, u, istat); });
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(lines, (std::vector<std::string>{"", head, "", "     Impossible load case specification ", "",
                                             "     Number of load cases ..............:        0"}));
  fill_table({});
  istat = 5;
  lines = bkt::listing([&](int u) { HELIX_TAB_ASTRESS(1, 1.0, 2, 0.0, t, out, out, out, u, istat); });
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(lines, (std::vector<std::string>{"", head, "", "     No axi-symmetric response table is available"}));
  EXPECT_EQ(out[0], 7.0);
}

}  // namespace
