// held_end_run_test.cpp - whole runs of tavrin on cross sections whose
// axial end is held (main input and cross-section file in a scratch folder,
// both solvers): solutions that are degenerate, with contacts just touching
// (an active interface that carries no force) and displacements that are
// zero up to rounding, must run to a normal end with the right values:
// two plain cylinders whose end-cap force the held end takes, in m and Pa
// and in mm and MPa, and the tendon pipe without pressure under a torque.
// A sweep through random sections of a liner, helix layers, tapes and a
// sheath under a torque or an end-cap force, in both unit systems and with
// both solvers, compares the runs with each other; it takes too long for
// every run (see the test).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "crosssection/axsy_store.h"
#include "crosssection/axsy_test_support.h"
#include "crosssection/run_comparison_test_support.h"
#include "frame/case_printing.h"
#include "frame/tavrin_process.h"

namespace {

using test_cases::PrintTo;

// The runs, their printed results and the comparison of two runs.
using namespace rcmp;

// ---- two plain cylinders, end held, an end-cap force ----------------------

struct CylinderCase {
  const char* name;
  const char* csd;
  int solver;
  double radius;  // the outer radius in the unit of length
};

class HeldEndCylinders : public ::testing::TestWithParam<CylinderCase> {};

// A thick liner (ri 280 mm, t 13.5 mm) in a thin sheath (ri 293.5 mm,
// t 12.6 mm), E 1500 MPa, nu 0.36, no pressure, an additional end-cap
// force of 1 N and the axial end held: the held end takes the whole force
// (axial reaction -1), nothing moves and the interface, touching, carries
// nothing.  The same in m and Pa.
TEST_P(HeldEndCylinders, HeldEndTakesTheEndCapForce) {
  const CylinderCase& c = GetParam();
  const RunOutput r = run(c.csd, c.solver, "");
  EXPECT_EQ(r.status, kNormal);
  EXPECT_TRUE(axt::close_rel(axt::value_after(r.listing, "Axial reaction force ......: "), -1.0));
  // Zero to rounding: the displacements against the strain the force would
  // give the free pipe, F / (E 2 pi r t) of the order of 1e-8, times the
  // radius; the contact force against the force per unit length of the
  // circumference, F / (2 pi r), and the pressure against it divided by
  // the wall.
  const std::vector<std::vector<double>> displacements = table(r.listing, "Resulting loads and displacements", 2);
  ASSERT_EQ(displacements.size(), 3u);
  for (const std::vector<double>& row : displacements) {
    EXPECT_LE(std::fabs(row[0]), 1e-20 * c.radius);
    EXPECT_EQ(row[1], 0.0);
  }
  const std::vector<std::vector<double>> contact = table(r.listing, "Constraints and internal reaction forces", 2);
  ASSERT_EQ(contact.size(), 1u);
  EXPECT_LE(std::fabs(contact[0][0]), 1e-20 / c.radius);
  EXPECT_LE(std::fabs(contact[0][1]), 1e-20 / (c.radius * c.radius));
}

constexpr const char* kCylindersMm =
    "THICK CYLINDER LAYER\nLiner\n280.0  13.5  1500.0  0.36\n0  0\n"
    "THIN CYLINDER LAYER\nSheath\n293.5  12.6  1500.0  0.36\n0  0\n"
    "ADDITIONAL ENDCAP FORCE\n1.0\nEND\n";
constexpr const char* kCylindersSi =
    "THICK CYLINDER LAYER\nLiner\n0.280  0.0135  1.5E9  0.36\n0  0\n"
    "THIN CYLINDER LAYER\nSheath\n0.2935  0.0126  1.5E9  0.36\n0  0\n"
    "ADDITIONAL ENDCAP FORCE\n1.0\nEND\n";

INSTANTIATE_TEST_SUITE_P(HeldEndRun, HeldEndCylinders,
                         ::testing::Values(CylinderCase{"MmStandardSolver", kCylindersMm, 2, 306.1},
                                           CylinderCase{"MmExtendedSolver", kCylindersMm, 3, 306.1},
                                           CylinderCase{"SiStandardSolver", kCylindersSi, 2, 0.3061},
                                           CylinderCase{"SiExtendedSolver", kCylindersSi, 3, 0.3061}),
                         [](const ::testing::TestParamInfo<CylinderCase>& info) {
                           return std::string(info.param.name);
                         });

// ---- the tendon pipe without pressure under a torque ----------------------

class HeldEndTendonPipe : public ::testing::TestWithParam<int> {};

// examples/tendon_pipe.csd with the steel pipe's internal pressure set to
// 0, the axial end held and a torque of -1e4 N m: the inner tendon layer is
// compressed and presses on the outer one, while the steel pipe and the
// sheath touch their neighbours without force.  The values are those of
// the same case with 1 Pa of internal pressure, where no contact is
// degenerate, and the two solvers agree on them; the layer moments add up
// to the torque and the layer axial forces to the reaction.
TEST_P(HeldEndTendonPipe, TorqueWithoutPressure) {
  std::string csd = read_file(std::string(TAVRIN_SOURCE_DIR) + "/examples/tendon_pipe.csd");
  const std::size_t at = csd.find("  10.0E6  0.0\n");
  ASSERT_NE(at, std::string::npos);
  csd.replace(at, 14, "  0.0  0.0\n");
  const RunOutput r = run(csd, GetParam(), "AXI-SYMMETRICAL LOADS\n 0.0  -1.0E4\n");
  EXPECT_EQ(r.status, kNormal);
  const std::vector<std::string>& l = r.listing;
  EXPECT_TRUE(axt::close_rel(axt::value_after(l, "Torsional stiffness .."), 0.886175e7));
  EXPECT_TRUE(axt::close_rel(axt::value_after(l, "Axial reaction force ......: "), 0.895406e3));
  const std::vector<std::vector<double>> contact = table(l, "Constraints and internal reaction forces", 2);
  ASSERT_EQ(contact.size(), 3u);
  EXPECT_TRUE(axt::close_rel(contact[1][0], 0.878018e5));
  EXPECT_LE(std::fabs(contact[0][0]), 1e-12 * contact[1][0]);
  EXPECT_LE(std::fabs(contact[2][0]), 1e-12 * contact[1][0]);
  const std::vector<double> sums = axt::numbers(l[static_cast<std::size_t>(axt::find_line(l, "Sum of all layers"))]);
  ASSERT_EQ(sums.size(), 3u);
  EXPECT_TRUE(axt::close_rel(sums[0], 0.895406e3));
  EXPECT_TRUE(axt::close_rel(sums[1], -1e4));
}

INSTANTIATE_TEST_SUITE_P(HeldEndRun, HeldEndTendonPipe, ::testing::Values(2, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Solver" + std::to_string(info.param);
                         });

// ---- a film that carries the load alone ------------------------------------

// A film of 0.1 mm (E = 1679.6 Pa, nu = 0.0457) inside 82 round wires of
// 2.574 mm at 16.23 degrees (E = 1.68e10 Pa), twist held, compressed by
// Te = -1.7326 MN.  The wire layer alone is a mechanism here (no radial
// support); the film restrains the section and carries the whole load, so
// the axial strain is Te / (E A) with A = 2 pi (r + t/2) t: 2.29976e7.  The
// system spans 17 orders of magnitude, and the verdict once depended on its
// scale (an error at the given moduli and load, normal runs with both
// times 0.5 .. 100).  Every scale runs normally and gives that strain.
TEST(HeldEndRun, FilmCarryingTheLoadAtEveryScale) {
  for (const double c : {1.0, 0.5, 1.3, 2.0, 5.0, 10.0, 100.0}) {
    char csd[512], loads[96];
    std::snprintf(csd, sizeof csd,
                  "HELIX COMPONENT\nWire\nCIRCULAR  0.002574  %.17g  %.17g\nTHIN CYLINDER LAYER\nFilm\n"
                  "  0.0713389  0.0001  %.17g  0.0457\n  0.0  0.0\nHELIX TENDON LAYER\n  0.0714389  16.23\n"
                  "  1\n  82  Wire\n  0.1  0.1\nEND\n",
                  1.68e10 * c, 1.68e10 / 2.6 * c, 1679.6 * c);
    std::snprintf(loads, sizeof loads, "AXI-SYMMETRICAL LOADS\n %.17g  0.0\n", -1.7326e6 * c);
    const RunOutput r = run(csd, 3, loads, "0 1");
    ASSERT_EQ(r.status, kNormal) << "moduli and load times " << c;
    const double area = 2.0 * 3.14159265358979 * (0.0713389 + 0.00005) * 0.0001;
    EXPECT_TRUE(axt::close_rel(axt::value_after(r.listing, "Axial displacement........"), -1.7326e6 / (1679.6 * area)))
        << "moduli and load times " << c;
  }
}

// ---- sweep through random sections ----------------------------------------

// A value written exactly in either unit system: an integer count of a
// unit, and the powers of ten that make it a value in m, N and Pa and in
// mm, N and MPa (a length in tenths of a millimetre is "<n>E-4" in metres
// and "<n>E-1" in millimetres).
struct Exact {
  long long count;
  int si, mm;
  std::string text(bool in_mm) const { return std::to_string(count) + "E" + std::to_string(in_mm ? mm : si); }
};
Exact tenth_mm(long long n) { return {n, -4, -1}; }
Exact megapascal(long long n) { return {n, 6, 0}; }

// A restrained section, in both unit systems, without its load.
struct Section {
  std::string layers[2];  // m, N, Pa; mm, N, MPa
  double radius_m = 0.0;  // the outer radius
  double liner_ea = 0.0;  // E A of the liner, N
};

// A liner (thick cylinder, steel or polymer), 2 to 8 tendon or beam layers
// of round or flat steel wires at 15 to 80 degrees of either sense, thin
// tapes after some of them, and a sheath (thick or thin); no pressure;
// every layer touches the one inside it.
Section random_section(Random& rnd) {
  Section s;
  std::string* text = s.layers;
  const auto add = [&](const std::string& a, const std::string& b) {
    text[0] += a;
    text[1] += b;
  };
  const auto both = [&](const std::string& line) { add(line, line); };
  const auto value = [&](const Exact& e) { add(" " + e.text(false), " " + e.text(true)); };
  const auto cylinder = [&](const char* keyword, const char* name, long long ri, long long t, long long e,
                            const std::string& nu) {
    both(std::string(keyword) + "\n" + name + "\n");
    value(tenth_mm(ri));
    value(tenth_mm(t));
    value(megapascal(e));
    both(" " + nu + "\n 0.0 0.0\n");
  };
  long long r = rnd.between(500, 3000);  // inner radius, tenths of a millimetre
  const long long liner = rnd.between(50, 250);
  const long long liner_e = rnd.chance(0.5) ? 210000 : rnd.between(500, 3000);
  cylinder("THICK CYLINDER LAYER", "Liner", r, liner, liner_e, "0.3");
  s.liner_ea = static_cast<double>(liner_e) * 1e6 * 2.0 * 3.14159265358979 * static_cast<double>(r) * 1e-4 *
               static_cast<double>(liner) * 1e-4;
  r += liner;
  const int helix_layers = rnd.between(2, 8);
  for (int k = 1; k <= helix_layers; ++k) {
    const std::string id = "Wire " + std::to_string(k);
    const bool round = rnd.chance(0.5);
    const long long t = round ? rnd.between(30, 120) : rnd.between(20, 60);
    const long long w = round ? t : rnd.between(60, 150);
    both("HELIX COMPONENT\n" + id + "\n" + (round ? "CIRCULAR" : "RECTANGULAR"));
    if (!round) value(tenth_mm(w));
    value(tenth_mm(t));
    value(megapascal(210000));
    value(megapascal(81000));
    both("\n");
    const double angle = (rnd.chance(0.5) ? 1.0 : -1.0) * rnd.between(150, 800) / 10.0;
    const double pitch_radius = (static_cast<double>(r) + 0.5 * static_cast<double>(t)) * 1e-4;
    const double room = 2.0 * 3.14159265358979 * pitch_radius * std::cos(angle * 3.14159265358979 / 180.0);
    const int elements =
        std::max(3, static_cast<int>(rnd.uniform(0.6, 0.95) * room / (static_cast<double>(w) * 1e-4)));
    both(std::string(rnd.chance(0.5) ? "HELIX TENDON LAYER" : "HELIX BEAM LAYER") + "\n");
    value(tenth_mm(r));
    char line[64];
    std::snprintf(line, sizeof line, " %.1f\n 1\n %d %s\n 0.1 0.1\n", angle, elements, id.c_str());
    both(line);
    r += t;
    if (k < helix_layers && rnd.chance(0.3)) {
      const long long tape = rnd.between(5, 20);
      cylinder("THIN CYLINDER LAYER", "Tape", r, tape, rnd.between(1000, 5000), "0.4");
      r += tape;
    }
  }
  const long long sheath = rnd.between(50, 150);
  cylinder(rnd.chance(0.5) ? "THICK CYLINDER LAYER" : "THIN CYLINDER LAYER", "Sheath", r, sheath,
           rnd.between(300, 1500), "0.45");
  r += sheath;
  s.radius_m = static_cast<double>(r) * 1e-4;
  return s;
}

// A section under its load, in both unit systems.
struct LoadedSection {
  std::string csd[2];    // m, N, Pa; mm, N, MPa
  std::string loads[2];  // the main input's load groups
  double strain = 0.0;   // the size of the strain of the load: the force (or torque / radius) over E A of the liner
};

// Section S under a torque of 1e3 to 1e5 N m of either sense, or an
// additional end-cap force of 1 N to 1 MN of either sense.
LoadedSection loaded(const Section& s, Random& rnd, bool torque) {
  LoadedSection l;
  const double magnitude = std::pow(10.0, torque ? rnd.uniform(3.0, 5.0) : rnd.uniform(0.0, 6.0));
  const long long load = (rnd.chance(0.5) ? 1 : -1) * static_cast<long long>(magnitude);
  l.strain = std::fabs(static_cast<double>(load)) / (torque ? s.radius_m : 1.0) / s.liner_ea;
  for (int u = 0; u < 2; ++u) {
    l.csd[u] = s.layers[u];
    if (torque) {
      const Exact moment{load, 0, 3};  // N m; N mm
      l.loads[u] = "AXI-SYMMETRICAL LOADS\n 0.0 " + moment.text(u == 1) + "\n";
    } else {
      l.csd[u] += "ADDITIONAL ENDCAP FORCE\n " + std::to_string(load) + "\n";
    }
    l.csd[u] += "END\n";
  }
  return l;
}

// ---- a wire layer laid almost straight under an outside pressure ----------

// The tendon pipe (examples/tendon_pipe.csd) without inside pressure, 10 MPa
// outside, its inner wire layer laid at ANGLE degrees and its outer one at
// OUTER_ANGLE, in m and Pa or in mm and MPa.  The nearly straight wires are
// almost without radial stiffness of their own, and the outside pressure is
// carried through them by the contacts on both sides; measured in their own
// stiffness, the contact forces grew as the square of the inverse angle and
// came within two orders of the forces that mark an active set that lost
// rank.  Wires laid straight have no radial stiffness at all: in m and Pa
// the diagonal shift alone, tiny beside the contacts, made the rows through
// them look dependent; below 0.003 degrees one pass of refinement left
// their rows unmet by up to 4e-9 of their rounding scale.
std::string straight_wire_pipe(const std::string& angle, const std::string& outer_angle, bool in_mm) {
  const auto len = [&](const char* m, const char* mm) { return std::string(in_mm ? mm : m); };
  const auto pa = [&](const char* si, const char* mpa) { return std::string(in_mm ? mpa : si); };
  return "HELIX COMPONENT\nTendon wire 5 mm\nCIRCULAR  " + len("0.005", "5.0") + "  " + pa("2.1E11", "2.1E5") + "  " +
         pa("8.1E10", "8.1E4") + "\nTHICK CYLINDER LAYER\n" +
         "Steel pipe\n  " + len("0.100", "100.0") + "  " + len("0.010", "10.0") + "  " + pa("2.1E11", "2.1E5") +
         "  0.3\n  0.0  0.0\nHELIX TENDON LAYER\n  " + len("0.110", "110.0") + "  " + angle +
         "\n  1\n  100  Tendon wire 5 mm\n  0.15  0.15\nHELIX TENDON LAYER\n  " + len("0.115", "115.0") +
         "  " + outer_angle + "\n  1\n  100  Tendon wire 5 mm\n  0.15  0.15\nTHICK CYLINDER LAYER\nOuter sheath PE\n  " +
         len("0.120", "120.0") + "  " + len("0.008", "8.0") + "  " + pa("1.0E9", "1.0E3") + "  0.45\n  0.0  " +
         pa("10.0E6", "10.0") + "\nEND\n";
}

// Values below this fraction of the largest of their kind are zero to
// rounding (as in the sweep below).
constexpr double kStraightWireZero = 1e-11;

class StraightWirePipe : public ::testing::TestWithParam<const char*> {};

// Every run ends normally, with ends free, with the axial end held and with
// both held, unloaded and under a tension and a torque, the outer wire
// layer at -35 degrees or laid against the inner one, and the two solvers
// and the two unit systems give the same results.
TEST_P(StraightWirePipe, OutsidePressureBothSolversBothUnitSystems) {
  const std::string angle = GetParam();
  for (const std::string& outer : {std::string("-35.0"), "-" + angle})
    for (const char* bc : {"0 0", "1 0", "1 1"})
      for (const bool loaded : {false, true}) {
        SCOPED_TRACE("outer layer at " + outer + ", boundary conditions " + bc + (loaded ? ", loaded" : ""));
        std::vector<Value> values[2][2];  // [unit][solver]
        for (int u = 0; u < 2; ++u)
          for (int solver = 2; solver <= 3; ++solver) {
            const std::string loads =
                loaded ? std::string("AXI-SYMMETRICAL LOADS\n 1.0E6  ") + (u == 1 ? "1.0E7" : "1.0E4") + "\n" : "";
            const RunOutput r = run(straight_wire_pipe(angle, outer, u == 1), solver, loads, bc);
            ASSERT_EQ(r.status, kNormal) << (u == 1 ? "mm" : "m") << ", solver " << solver;
            values[u][solver - 2] = results(r.listing);
          }
        for (int u = 0; u < 2; ++u)
          EXPECT_TRUE(same_results(values[u][0], values[u][1], kSameUnits, 0.128, 1e-4, kStraightWireZero))
              << (u == 1 ? "mm" : "m") << ": solver 2 against solver 3";
        for (int solver = 0; solver < 2; ++solver)
          EXPECT_TRUE(same_results(values[0][solver], values[1][solver], kToMm, 0.128, 1e-4, kStraightWireZero))
              << "solver " << solver + 2 << ": m against mm";
      }
}

INSTANTIATE_TEST_SUITE_P(HeldEndRun, StraightWirePipe,
                         ::testing::Values("1.0", "0.3", "0.1", "0.03", "0.01", "3.0E-3", "1.0E-3", "3.0E-4", "1.0E-4", "0.0"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = std::string("Degrees") + info.param;
                           for (char& ch : name)
                             if (ch == '.' || ch == '-') ch = '_';
                           return name;
                         });

// 200 random sections, each under a torque and under an end-cap force, in
// m and Pa and in mm and MPa, with both solvers: every run ends normally,
// the two solvers give the same results, and so do the two unit systems.
// Too long for every run: run with --gtest_also_run_disabled_tests
// --gtest_filter='*HeldEndSweep*'.
TEST(HeldEndSweep, DISABLED_RandomRestrainedSections) {
  Random rnd(20241111);
  int runs = 0, errors = 0, solvers_differ = 0, units_differ = 0;
  for (int section = 0; section < 200; ++section) {
    const Section s = random_section(rnd);
    for (const bool torque : {true, false}) {
      const LoadedSection l = loaded(s, rnd, torque);
      SCOPED_TRACE(testing::Message() << "section " << section << (torque ? " torque" : " end-cap force") << "\n"
                                      << l.csd[1] << l.loads[1]);
      std::vector<Value> values[2][2];  // [unit][solver]
      for (int u = 0; u < 2; ++u)
        for (int solver = 2; solver <= 3; ++solver) {
          const RunOutput r = run(l.csd[u], solver, l.loads[u]);
          ++runs;
          const bool normal = r.status == kNormal;
          EXPECT_TRUE(normal) << (u == 1 ? "mm" : "m") << ", solver " << solver;
          if (!normal) ++errors;
          values[u][solver - 2] = results(r.listing);
        }
      for (int u = 0; u < 2; ++u) {
        const testing::AssertionResult same =
            same_results(values[u][0], values[u][1], kSameUnits, s.radius_m, l.strain);
        EXPECT_TRUE(same) << (u == 1 ? "mm" : "m") << ": solver 2 against solver 3";
        if (!same) ++solvers_differ;
      }
      for (int solver = 0; solver < 2; ++solver) {
        const testing::AssertionResult same =
            same_results(values[0][solver], values[1][solver], kToMm, s.radius_m, l.strain);
        EXPECT_TRUE(same) << "solver " << solver + 2 << ": m against mm";
        if (!same) ++units_differ;
      }
    }
  }
  std::printf("%d runs, %d not normal; solver 2 against 3: %d of 800 pairs differ; m against mm: %d of 800 "
              "pairs differ\n",
              runs, errors, solvers_differ, units_differ);
}

// ---- orthotropic layers given isotropic data, an end held -----------------

// A section in m, N, Pa and in mm, N, MPa, with its boundary conditions and
// loads: an orthotropic layer given isotropic data couples the twist with
// the axial strain and the radial displacements only by the rounding of
// its formulas, so that a held end is met at a point whose size is set by
// the other loads.
struct HeldOrthotropicCase {
  const char* name;
  const char* csd[2];
  const char* bc;
  const char* loads[2];
  double radius_m;  // the outer radius
};

class HeldEndOrthotropic : public ::testing::TestWithParam<HeldOrthotropicCase> {};

// Every run ends normally; the two solvers agree, and so do the two unit
// systems.
TEST_P(HeldEndOrthotropic, BothSolversInBothUnitSystems) {
  const HeldOrthotropicCase& c = GetParam();
  std::vector<Value> values[2][2];  // [unit][solver]
  for (int u = 0; u < 2; ++u)
    for (int solver = 2; solver <= 3; ++solver) {
      const RunOutput r = run(c.csd[u], solver, c.loads[u], c.bc);
      EXPECT_EQ(r.status, kNormal) << (u == 1 ? "mm" : "m") << ", solver " << solver;
      values[u][solver - 2] = results(r.listing);
    }
  for (int u = 0; u < 2; ++u)
    EXPECT_TRUE(same_results(values[u][0], values[u][1], kSameUnits, c.radius_m, 0.0)) << (u == 1 ? "mm" : "m");
  for (int solver = 0; solver < 2; ++solver)
    EXPECT_TRUE(same_results(values[0][solver], values[1][solver], kToMm, c.radius_m, 0.0)) << "solver " << solver + 2;
}

INSTANTIATE_TEST_SUITE_P(
    HeldEndRun, HeldEndOrthotropic,
    ::testing::Values(
        // One layer (E 2.1e11, nu 0.3241, G = E / 2 (1 + nu), at 60
        // degrees), the axial end held, a torque of 1000 N m.
        HeldOrthotropicCase{
            "OneLayerTorque",
            {"ORTHOTROPIC CYLINDER LAYER\nOrth A\n0.279778417  0.02673559761  60.0  2.1e+11  2.1e+11  2.1e+11  "
             "7.929660977e+10  0.3241423599  0.3241423599  0.3241423599\n0  0\nEND\n",
             "ORTHOTROPIC CYLINDER LAYER\nOrth A\n279.778417  26.73559761  60.0  2.1e+05  2.1e+05  2.1e+05  "
             "7.929660977e+04  0.3241423599  0.3241423599  0.3241423599\n0  0\nEND\n"},
            "1 0",
            {"AXI-SYMMETRICAL LOADS\n 0.0  1000.0\n", "AXI-SYMMETRICAL LOADS\n 0.0  1.0E6\n"},
            0.30651401461},
        // A steel pipe under 20 MPa inside, a tape given as an orthotropic
        // layer with isotropic data, an insulation and a sheath under
        // 11.8 MPa outside; both ends held, 1.93 MN tension and a torque of
        // -49 kN m given (a held direction carries no applied load).
        HeldOrthotropicCase{
            "SteelPipeTapeBothEndsHeld",
            {"THICK CYLINDER LAYER\nSteel pipe\n0.273815793 0.015725525 2.07E11 0.3\n2.0E7 0.0\n"
             "ORTHOTROPIC CYLINDER LAYER\nTape\n0.289541318 0.003945431 29.38 7.5745E9 7.5745E9 7.5745E9 "
             "2.878207373E9 0.3158363901 0.3158363901 0.3158363901\n0.0 0.0\n"
             "THICK CYLINDER LAYER\nInsulation\n0.293486749 0.011857043 2.0E9 0.4\n0.0 1.18E7\n"
             "THICK CYLINDER LAYER\nSheath\n0.305343792 0.019796173 1.0E9 0.4\n0.0 1.18E7\nEND\n",
             "THICK CYLINDER LAYER\nSteel pipe\n273.815793 15.725525 2.07E5 0.3\n20.0 0.0\n"
             "ORTHOTROPIC CYLINDER LAYER\nTape\n289.541318 3.945431 29.38 7574.5 7574.5 7574.5 "
             "2878.207373 0.3158363901 0.3158363901 0.3158363901\n0.0 0.0\n"
             "THICK CYLINDER LAYER\nInsulation\n293.486749 11.857043 2.0E3 0.4\n0.0 11.8\n"
             "THICK CYLINDER LAYER\nSheath\n305.343792 19.796173 1.0E3 0.4\n0.0 11.8\nEND\n"},
            "1 1",
            {"AXI-SYMMETRICAL LOADS\n 1.93E6  -4.9E4\n", "AXI-SYMMETRICAL LOADS\n 1.93E6  -4.9E7\n"},
            0.325139965}),
    [](const ::testing::TestParamInfo<HeldOrthotropicCase>& info) { return std::string(info.param.name); });

// ---- sweep through sections of every layer kind ---------------------------

// A value of N/m^power given to DIGITS significant digits, exact in both
// unit systems (1 N/m^q = 1e-3q N/mm^q).
Exact significant(double v, int digits, int power) {
  const int e = static_cast<int>(std::floor(std::log10(std::fabs(v)))) - digits + 1;
  return {std::llround(v / std::pow(10.0, e)), e, e - 3 * power};
}
double in_si(const Exact& e) { return static_cast<double>(e.count) * std::pow(10.0, e.si); }
Exact micrometre(long long n) { return {n, -6, -3}; }

// A section of random layers of every kind, written in both unit systems,
// with its boundary conditions and loads.
struct SweepSection {
  std::string csd[2], loads[2];
  std::string bc, kinds;
  double radius_m = 0.0;  // the outer radius
  double strain = 0.0;    // the size of the strain of the loads
  bool refused_by_standard = false;  // a contact or ring stiffness layer
  bool plies = false;                // a composite pipe (bonded plies with solver 3 only)
};

class SectionWriter {
 public:
  std::string components[2], layers[2];
  void both(std::string* t, const std::string& line) {
    t[0] += line;
    t[1] += line;
  }
  void value(std::string* t, const Exact& e) {
    t[0] += " " + e.text(false);
    t[1] += " " + e.text(true);
  }
};

// The kinds of layer the sweep draws from.
enum class SweepKind {
  Thick, Thin, ThinBeam, OrthoIsotropic, OrthoNearIsotropic, OrthoFibre, General3, General4, Composite,
  Tendon, Beam, Pitch, Contact, Ring
};
constexpr const char* kSweepKindNames[] = {"thick", "thin", "thin beam", "ortho isotropic", "ortho near-isotropic",
                                           "ortho fibre", "general 3-dof", "general 4-dof", "composite pipe",
                                           "tendon", "beam", "pitch", "contact", "ring"};

class SweepGenerator {
 public:
  explicit SweepGenerator(Random& rnd) : rnd_(rnd) {}

  SweepSection make() {
    SweepSection out;
    SectionWriter w;
    r_ = rnd_.between(50000, 300000);  // the inner radius in micrometres
    ea_ = 0.0;
    const int count = rnd_.between(1, 5);
    for (int k = 0; k < count; ++k) {
      // The first layer is a cylinder or a composite pipe, so that the
      // helix layers have something to lie on.
      const int kind = k == 0 ? rnd_.between(0, 8) : rnd_.between(0, 13);
      const auto sk = static_cast<SweepKind>(kind);
      pressure_in_ = k == 0 && rnd_.chance(0.5) ? megapascal_tenths(rnd_.between(1, 300)) : zero();
      pressure_out_ = k == count - 1 && rnd_.chance(0.5) ? megapascal_tenths(rnd_.between(1, 150)) : zero();
      layer(w, sk, k);
      out.kinds += std::string(k > 0 ? ", " : "") + kSweepKindNames[kind];
      if (sk == SweepKind::Contact || sk == SweepKind::Ring) out.refused_by_standard = true;
      if (sk == SweepKind::Composite) out.plies = true;
      if (k == 0) first_thick_ = sk == SweepKind::Thick;
    }
    for (int u = 0; u < 2; ++u) out.csd[u] = w.components[u] + w.layers[u] + "END\n";
    out.radius_m = static_cast<double>(r_) * 1e-6;
    static const char* const kBc[] = {"0 0", "1 0", "0 1", "1 1"};
    out.bc = kBc[rnd_.between(0, 3)];
    if (first_thick_ && rnd_.chance(0.25)) out.bc += " 1";
    const long long tension = rnd_.chance(0.7) ? (rnd_.chance(0.5) ? 1 : -1) * rnd_.between(1, 2000) * 1000LL : 0;
    const long long torque = rnd_.chance(0.7) ? (rnd_.chance(0.5) ? 1 : -1) * rnd_.between(1, 1000) * 100LL : 0;
    for (int u = 0; u < 2; ++u)
      out.loads[u] = "AXI-SYMMETRICAL LOADS\n " + Exact{tension, 0, 0}.text(u == 1) + " " +
                     Exact{torque, 0, 3}.text(u == 1) + "\n";
    out.strain =
        load_strain(static_cast<double>(tension), static_cast<double>(torque), max_pressure_, out.radius_m, ea_);
    return out;
  }

 private:
  Random& rnd_;
  long long r_ = 0;  // the current radius, micrometres
  double ea_ = 0.0;  // the sum of E A of the cylinder layers, N
  double max_pressure_ = 0.0;
  bool first_thick_ = false;
  int component_ = 0;
  Exact pressure_in_{0, 0, 0}, pressure_out_{0, 0, 0};

  static Exact zero() { return {0, 0, 0}; }
  Exact megapascal_tenths(long long n) {
    max_pressure_ = std::max(max_pressure_, static_cast<double>(n) * 1e5);
    return {n, 5, -1};
  }
  std::string poisson() { return "0." + std::to_string(rnd_.between(2000, 4500)); }
  void add_ea(double e, long long t) {
    ea_ += e * 2.0 * 3.14159265358979 * static_cast<double>(r_) * 1e-6 * static_cast<double>(t) * 1e-6;
  }
  void pressures(SectionWriter& w) {
    w.value(w.layers, pressure_in_);
    w.value(w.layers, pressure_out_);
    w.both(w.layers, "\n");
  }
  std::string angle() {
    char text[16];
    std::snprintf(text, sizeof text, " %.2f", rnd_.uniform(-89.0, 89.0));
    return text;
  }

  // An orthotropic material line after the angle: E11 E22 E33 G23 P12 P13
  // P23, isotropic, near-isotropic or with fibre data; returns E33.
  double material(SectionWriter& w, SweepKind kind) {
    if (kind == SweepKind::OrthoFibre) {
      const Exact e1 = significant(1.0e10 * rnd_.uniform(0.8, 1.2), 4, 2);
      const Exact e3 = significant(1.35e11 * rnd_.uniform(0.8, 1.2), 4, 2);
      w.value(w.layers, e1);
      w.value(w.layers, e1);
      w.value(w.layers, e3);
      w.value(w.layers, significant(3.5e9 * rnd_.uniform(0.8, 1.2), 4, 2));
      w.both(w.layers, " 0.45 0.022 0.022\n");
      return in_si(e3);
    }
    const Exact e = significant(std::pow(10.0, rnd_.uniform(9.0, 11.4)), 6, 2);
    const std::string nu = poisson();
    const double g = in_si(e) / (2.0 * (1.0 + std::stod(nu)));
    w.value(w.layers, e);
    if (kind == SweepKind::OrthoNearIsotropic) {
      const double delta = (rnd_.chance(0.5) ? 1.0 : -1.0) * std::pow(10.0, rnd_.uniform(-9.0, -3.0));
      w.value(w.layers, significant(in_si(e) * (1.0 + delta), 15, 2));
    } else {
      w.value(w.layers, e);
    }
    w.value(w.layers, e);
    w.value(w.layers, significant(g, 10, 2));
    w.both(w.layers, " " + nu + " " + nu + " " + nu + "\n");
    return in_si(e);
  }

  // A helix component of wires of diameter or thickness T micrometres;
  // returns its name.
  std::string helix_component(SectionWriter& w, long long t, bool contact) {
    const std::string name = (contact ? "Rod " : "Wire ") + std::to_string(++component_);
    if (contact) {
      w.both(w.components, "HELIX CONTACT COMPONENT\n" + name + "\nISOTROPIC");
      w.value(w.components, micrometre(t));
      w.value(w.components, significant(2.0e9 * rnd_.uniform(0.5, 2.0), 4, 2));
      w.both(w.components, " 0.4\n");
      return name;
    }
    const bool round = rnd_.chance(0.5);
    w.both(w.components, "HELIX COMPONENT\n" + name + "\n" + (round ? "CIRCULAR" : "RECTANGULAR"));
    if (!round) w.value(w.components, micrometre(t * 2));
    w.value(w.components, micrometre(t));
    w.value(w.components, {207000, 6, 0});
    w.value(w.components, {79600, 6, 0});
    w.both(w.components, "\n");
    return name;
  }

  // The number of elements of width W micrometres that fill 60 to 95 % of
  // the circumference at pitch radius RP at lay angle ALPHA (degrees).
  int elements(double rp, double alpha, long long w) {
    const double room = 2.0 * 3.14159265358979 * rp * std::cos(alpha * 3.14159265358979 / 180.0);
    return std::max(3, static_cast<int>(rnd_.uniform(0.6, 0.95) * room / static_cast<double>(w)));
  }

  void layer(SectionWriter& w, SweepKind kind, int k) {
    const std::string name = "Layer " + std::to_string(k + 1);
    switch (kind) {
      case SweepKind::Thick:
      case SweepKind::Thin:
      case SweepKind::ThinBeam: {
        const long long t = kind == SweepKind::Thick ? rnd_.between(3000, 30000) : rnd_.between(500, 3000);
        const Exact e = significant(std::pow(10.0, rnd_.uniform(8.7, 11.4)), 4, 2);
        w.both(w.layers, std::string(kind == SweepKind::Thick  ? "THICK CYLINDER LAYER"
                                     : kind == SweepKind::Thin ? "THIN CYLINDER LAYER"
                                                               : "THIN CYLINDER BEAM LAYER") +
                             "\n" + name + "\n");
        w.value(w.layers, micrometre(r_));
        w.value(w.layers, micrometre(t));
        w.value(w.layers, e);
        w.both(w.layers, " " + poisson() + "\n");
        pressures(w);
        add_ea(in_si(e), t);
        r_ += t;
        return;
      }
      case SweepKind::OrthoIsotropic:
      case SweepKind::OrthoNearIsotropic:
      case SweepKind::OrthoFibre: {
        const long long t = rnd_.between(1000, 30000);
        w.both(w.layers, "ORTHOTROPIC CYLINDER LAYER\n" + name + "\n");
        w.value(w.layers, micrometre(r_));
        w.value(w.layers, micrometre(t));
        w.both(w.layers, angle());
        add_ea(material(w, kind), t);
        pressures(w);
        r_ += t;
        return;
      }
      case SweepKind::General3:
      case SweepKind::General4: {
        // K = k0 S M S: M = L L' + I/2 with L uniform in -1 .. 1, S the
        // scale of each dof (1/r for a radial displacement, 1 for the
        // axial strain, r for the twist), k0 = E 2 pi r t.
        const int n = kind == SweepKind::General3 ? 3 : 4;
        const long long t = rnd_.between(2000, 20000);
        const double r = static_cast<double>(r_) * 1e-6;
        const double e = std::pow(10.0, rnd_.uniform(9.0, 11.0));
        const double k0 = e * 2.0 * 3.14159265358979 * r * static_cast<double>(t) * 1e-6;
        std::vector<double> l(static_cast<std::size_t>(n * n));
        for (double& v : l) v = rnd_.uniform(-1.0, 1.0);
        std::vector<int> power(static_cast<std::size_t>(n), 1);  // the power of length of each dof
        power[static_cast<std::size_t>(n - 2)] = 0;
        power[static_cast<std::size_t>(n - 1)] = -1;
        w.both(w.layers, "GENERAL CYLINDER LAYER\n" + name + "\n " + std::to_string(n));
        w.value(w.layers, micrometre(r_));
        w.value(w.layers, micrometre(t));
        w.both(w.layers, "\n");
        for (int i = 0; i < n; ++i) {
          for (int j = i; j < n; ++j) {
            double m = i == j ? 0.5 : 0.0;
            for (int q = 0; q < n; ++q) m += l[static_cast<std::size_t>(i * n + q)] * l[static_cast<std::size_t>(j * n + q)];
            const int p = power[static_cast<std::size_t>(i)] + power[static_cast<std::size_t>(j)];
            w.value(w.layers, significant(k0 * m * std::pow(r, -p), 8, p));
          }
          w.both(w.layers, "\n");
        }
        pressures(w);
        ea_ += k0;
        r_ += t;
        return;
      }
      case SweepKind::Composite: {
        const int specs = rnd_.between(1, 3);
        w.both(w.layers, "COMPOSITE PIPE\n");
        w.value(w.layers, micrometre(r_));
        w.both(w.layers, " " + std::to_string(specs) + "\n");
        for (int q = 0; q < specs; ++q) {
          const bool crosswound = rnd_.chance(0.5);
          const long long t = rnd_.between(500, 5000);
          w.both(w.layers, crosswound ? "DOUBLE CROSSWOUND PLIES\n" : "SINGLE PLY\n");
          w.value(w.layers, micrometre(t));
          w.both(w.layers, angle());
          const SweepKind data = rnd_.chance(0.5) ? SweepKind::OrthoFibre : SweepKind::OrthoIsotropic;
          const double e = material(w, data);
          const int pairs = crosswound ? rnd_.between(1, 2) : 0;
          if (crosswound) w.both(w.layers, " " + std::to_string(pairs) + "\n");
          const long long total = crosswound ? 2 * pairs * t : t;
          add_ea(e, total);
          r_ += total;
        }
        pressures(w);
        return;
      }
      case SweepKind::Tendon:
      case SweepKind::Beam:
      case SweepKind::Pitch: {
        // An even size, so that the pitch radius r + t / 2 puts the element
        // on the layer below, not half a micrometre into it.
        long long t = rnd_.between(2000, 10000);
        t -= t % 2;
        const std::string id = helix_component(w, t, false);
        const double alpha = (rnd_.chance(0.5) ? 1.0 : -1.0) * rnd_.uniform(15.0, 80.0);
        const double rp = (static_cast<double>(r_) + 0.5 * static_cast<double>(t)) * 1e-6;
        const int n = elements(rp, alpha, t * 2) / 2 + 1;
        char text[96];
        if (kind == SweepKind::Pitch) {
          // The pitch of the lay angle at the pitch radius, in micrometres.
          const auto pitch = static_cast<long long>(2.0 * 3.14159265358979 * rp * 1e6 /
                                                    std::tan(alpha * 3.14159265358979 / 180.0));
          w.both(w.layers, "HELIX PITCH LAYER\n");
          w.value(w.layers, micrometre(pitch));
          w.both(w.layers, "\n 1\n " + std::to_string(n));
          w.value(w.layers, micrometre(r_ + t / 2));
          w.both(w.layers, " STRUCTURAL " + id + "\n 0.1 0.1\n");
        } else {
          w.both(w.layers, kind == SweepKind::Tendon ? "HELIX TENDON LAYER\n" : "HELIX BEAM LAYER\n");
          w.value(w.layers, micrometre(r_));
          std::snprintf(text, sizeof text, " %.2f\n 1\n %d %s\n 0.1 0.1\n", alpha, n, id.c_str());
          w.both(w.layers, text);
        }
        r_ += t;
        return;
      }
      case SweepKind::Contact:
      case SweepKind::Ring: {
        const bool contact = kind == SweepKind::Contact;
        long long t = rnd_.between(3000, 12000);
        t -= t % 2;
        const std::string id = helix_component(w, t, contact);
        const double alpha = (rnd_.chance(0.5) ? 1.0 : -1.0) * rnd_.uniform(20.0, 70.0);
        const long long rp = r_ + t / 2;
        const auto pitch = static_cast<long long>(2.0 * 3.14159265358979 * static_cast<double>(rp) /
                                                  std::tan(alpha * 3.14159265358979 / 180.0));
        w.both(w.layers, contact ? "HELIX CONTACT LAYER\n" : "HELIX RING STIFFNESS LAYER\n");
        w.value(w.layers, micrometre(rp));
        w.value(w.layers, micrometre(pitch));
        const int n = elements(static_cast<double>(rp) * 1e-6, alpha, contact ? t : 2 * t);
        w.both(w.layers, "\n 1\n " + std::to_string(n) + " " + id + "\n 0.1 0.1 0.1\n");
        if (!contact) {
          w.value(w.layers, significant(std::pow(10.0, rnd_.uniform(5.0, 8.0)), 4, 2));
          w.both(w.layers, "\n");
        }
        r_ += t;
        return;
      }
    }
  }
};

// Counts of a sweep.
struct SweepCounts {
  int sections = 0, runs = 0, errors = 0, mechanisms = 0, standard_refusals = 0;
  int solver_pairs = 0, solvers_differ = 0, bonded_plies_in_tension = 0;
  int unit_pairs = 0, units_differ = 0;
};

// SECTIONS random sections from SEED, each in m and in mm with both
// solvers: every run of a valid section ends normally, except the refusal
// of contact and ring stiffness layers by the standard solver and a section
// that is a mechanism, each counted; the solvers agree where both apply,
// and the unit systems agree.
SweepCounts sweep_sections(std::uint64_t seed, int sections) {
  Random rnd(seed);
  SweepGenerator generator(rnd);
  SweepCounts c;
  for (int k = 0; k < sections; ++k) {
    const SweepSection s = generator.make();
    ++c.sections;
    SCOPED_TRACE(testing::Message() << "section " << k << " (" << s.kinds << "), boundary conditions " << s.bc
                                    << "\n" << s.csd[1] << s.loads[1]);
    std::vector<Value> values[2][2];  // [unit][solver]
    bool normal[2][2] = {}, tension = false;
    for (int u = 0; u < 2; ++u)
      for (int solver = 2; solver <= 3; ++solver) {
        const RunOutput r = run(s.csd[u], solver, s.loads[u], s.bc);
        ++c.runs;
        const bool ok = r.status == kNormal;
        normal[u][solver - 2] = ok;
        if (ok) {
          values[u][solver - 2] = results(r.listing);
          if (solver == 3 && s.plies) tension = tension || interface_in_tension(r.listing);
        } else if (axt::find_line(r.listing, std::string(AXSY_MECHANISM_TEXT)) >= 0) {
          ++c.mechanisms;
        } else if (solver == 2 && s.refused_by_standard &&
                   axt::find_line(r.listing, "which AXI-SYMMETRICAL SOLVER 3 handles") >= 0) {
          ++c.standard_refusals;
        } else {
          ++c.errors;
          ADD_FAILURE() << (u == 1 ? "mm" : "m") << ", solver " << solver << ": not normal";
        }
      }
    for (int u = 0; u < 2; ++u) {
      if (!normal[u][0] || !normal[u][1]) continue;
      if (tension) {
        ++c.bonded_plies_in_tension;
        continue;
      }
      ++c.solver_pairs;
      const testing::AssertionResult same =
          same_results(values[u][0], values[u][1], kSameUnits, s.radius_m, s.strain, kSweepZero);
      EXPECT_TRUE(same) << (u == 1 ? "mm" : "m") << ": solver 2 against solver 3";
      if (!same) ++c.solvers_differ;
    }
    for (int solver = 0; solver < 2; ++solver) {
      if (!normal[0][solver] || !normal[1][solver]) continue;
      ++c.unit_pairs;
      const testing::AssertionResult same =
          same_results(values[0][solver], values[1][solver], kToMm, s.radius_m, s.strain, kSweepZero);
      EXPECT_TRUE(same) << "solver " << solver + 2 << ": m against mm";
      if (!same) ++c.units_differ;
    }
  }
  std::printf("%d sections, %d runs: %d not normal, %d mechanisms, %d refused by the standard solver; solver 2 "
              "against 3: %d of %d pairs differ (%d pairs with bonded plies in tension left out); m against mm: %d "
              "of %d pairs differ\n",
              c.sections, c.runs, c.errors, c.mechanisms, c.standard_refusals, c.solvers_differ, c.solver_pairs,
              c.bonded_plies_in_tension, c.units_differ, c.unit_pairs);
  return c;
}

// Sections of one to five layers of every kind (isotropic, thin, thin beam,
// orthotropic with isotropic, near-isotropic and fibre data, general 3- and
// 4-dof cylinders, composite pipes, tendon, beam, pitch, contact and ring
// stiffness layers), the first a cylinder or a composite pipe; every
// boundary condition (the inner radial displacement of a thick first layer
// held too, now and then); tension, torque and pressure inside the first
// and outside the last layer, each present or not, of either sense.
TEST(LayerKindSweep, EveryKindBothSolversBothUnitSystems) {
  const SweepCounts c = sweep_sections(20250301, 40);
  EXPECT_EQ(c.errors, 0);
  EXPECT_EQ(c.solvers_differ, 0);
  EXPECT_EQ(c.units_differ, 0);
}

// The same, longer: run with --gtest_also_run_disabled_tests
// --gtest_filter='*LayerKindSweep*'.
TEST(LayerKindSweep, DISABLED_LongRun) {
  const SweepCounts c = sweep_sections(20250302, 1000);
  EXPECT_EQ(c.errors, 0);
  EXPECT_EQ(c.solvers_differ, 0);
  EXPECT_EQ(c.units_differ, 0);
}

}  // namespace
