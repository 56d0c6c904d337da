// extended_solver_run_test.cpp - whole runs of tavrin with the default
// axisymmetric solver (main input and cross-section file in a scratch
// folder, the reader, the kernels, QL, TORVEX3 and its listing): the
// shipped examples, the same results as the standard solver where both
// apply, and the response tabulation of a section whose contact rods stand
// apart from each other giving back the solver's results, and the units of
// the circumferential columns of contact and ring stiffness layers, from a
// run in metres against the same run in millimetres. The runs both
// solvers share (Lame, free tubes, tendon layers, layouts, failures) are in
// axsy_solvers_run_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "crosssection/axsy_solver_test_support.h"
#include "crosssection/axsy_test_support.h"
#include "frame/case_printing.h"
#include "frame/tavrin_process.h"

namespace {

using axs::RunOutput;
using axs::run_files;
using axt::close_rel;
using axt::numbers;
using axt::value_after;

using axs::example;
using axs::kNormal;

// Runs `tavrin -b run.inp` with the cross-section file `xs.csd`; the main
// input names no solver.
RunOutput run(const std::string& csd, const std::string& extra) { return axs::run(axs::kExtended, csd, extra); }

// Every example main input of the default solver runs to a normal end and
// says so in its header.
TEST(ExtendedSolverRun, ExamplesRunWithTheDefaultSolver) {
  for (const char* name : {"thick_pipe_solver3", "tendon_pipe_solver3", "composite_pipe_solver3",
                           "flexible_pipe_solver3", "contact_ring_pipe_solver3"}) {
    SCOPED_TRACE(name);
    const std::string inp = example(std::string(name) + ".inp");
    EXPECT_EQ(inp.find("AXI-SYMMETRICAL SOLVER"), std::string::npos);
    EXPECT_NE(inp.find("** Run:   scripts/run_example.sh examples/" + std::string(name) + ".inp"),
              std::string::npos);
    const RunOutput r =
        run_files({{"thick_steel_pipe.csd", example("thick_steel_pipe.csd")},
                   {"tendon_pipe.csd", example("tendon_pipe.csd")},
                   {"composite_pipe.csd", example("composite_pipe.csd")},
                   {"flexible_pipe.csd", example("flexible_pipe.csd")},
                   {"contact_ring_pipe.csd", example("contact_ring_pipe.csd")},
                   {"run.inp", inp}},
                  "run.inp");
    EXPECT_EQ(r.status, kNormal);
    EXPECT_NE(axt::find_line(r.listing, "     Solver ......: Torvex3 (Extended solver)"), -1);
  }
}

// The tendon pipe and the flexible riser (pitch layer included) give the
// same tables with either solver: every number of the interface table,
// the layer reaction forces and the helix element response agrees to the
// printed digits but the last.
TEST(ExtendedSolverRun, SameTablesAsTheStandardSolver) {
  for (const char* csd : {"tendon_pipe.csd", "flexible_pipe.csd"}) {
    SCOPED_TRACE(csd);
    const std::string loads = "AXI-SYMMETRICAL LOADS\n 0.8E6  4.0E3\n";
    const RunOutput three = run(example(csd), loads);
    const RunOutput two = run(example(csd), "AXI-SYMMETRICAL SOLVER\n 2\n" + loads);
    EXPECT_EQ(three.status, kNormal);
    EXPECT_EQ(two.status, kNormal);
    for (const char* title : {"Constraints and internal reaction forces", "Layer reaction forces",
                              "Helix component forces", "Helix axial stress", "Stress/strain 23"}) {
      const int a3 = axt::find_line(three.listing, title), a2 = axt::find_line(two.listing, title);
      ASSERT_NE(a3, -1) << title;
      ASSERT_NE(a2, -1) << title;
      for (int i = 0; i < 14; ++i) {
        const std::vector<double> v3 = numbers(three.listing[static_cast<std::size_t>(a3 + i)]);
        const std::vector<double> v2 = numbers(two.listing[static_cast<std::size_t>(a2 + i)]);
        ASSERT_EQ(v3.size(), v2.size()) << title << " line " << i;
        for (std::size_t k = 0; k < v3.size(); ++k)
          EXPECT_NEAR(v3[k], v2[k], 2e-6 * std::fabs(v2[k]) + 1e-6) << title << " line " << i;
      }
    }
    for (const char* label : {"Axial displacement.................: ", "Torsional displacement.............: ",
                              "True axial force (Tt)..............: "})
      EXPECT_TRUE(close_rel(value_after(three.listing, label), value_after(two.listing, label), 2e-6)) << label;
  }
}

// A steel pipe, a contact layer of 40 polymer rods at the pitch radius
// 0.117 m, far outside their locking pitch radius (the rods stand apart),
// and 100 tendons around them, under 1 MN. The response tabulation of the
// tendons re-solves the stored system at 1 MN and 2 MN: the first level
// gives back the solver's helix element response to the printed digits
// (the contact forces on both sides, the available friction and the axial
// stress), as the same problem must; and with no contact opening and the
// rods locking at neither level, the response is linear: the second level
// is twice the first.
TEST(ExtendedSolverRun, ResponseTabulationReproducesTheSolverWithRodsApart) {
  const std::string csd =
      "HELIX CONTACT COMPONENT\nRod\nISOTROPIC 0.010 2.0E9 0.40\n"
      "HELIX COMPONENT\nWire\nCIRCULAR 0.005 2.1E11 8.1E10\n"
      "THICK CYLINDER LAYER\nPipe\n 0.100 0.010 2.1E11 0.3\n 0.0 0.0\n"
      "HELIX CONTACT LAYER\n 0.117 1.0\n 1\n 40 Rod\n 0.1 0.1 0.1\n"
      "HELIX TENDON LAYER\n 0.122 35.0\n 1\n 100 Wire\n 0.1 0.1\nEND\n";
  const RunOutput r = run(csd,
                          "AXI-SYMMETRICAL LOADS\n 1.0E6  0.0\n"
                          "AXI-SYMMETRICAL RESPONSE TABULATION\n 3  1\n 1.0E6  2.0E6  2\n");
  std::vector<std::string> status = kNormal;
  status.push_back("NORMAL  :   Helix axi-symmetrical response tabulation");
  EXPECT_EQ(r.status, status);
  const auto line = [&](const std::string& text, const std::string& after) {
    const int from = axt::find_line(r.listing, after);
    EXPECT_NE(from, -1) << after;
    const int at = axt::find_line(r.listing, text, std::max(from, 0));
    EXPECT_NE(at, -1) << text;
    return at < 0 ? std::vector<double>{} : numbers(r.listing[static_cast<std::size_t>(at)]);
  };
  // The rods stand apart: the locking pitch radius lies inside the pitch
  // radius, and the locking row carries nothing.
  EXPECT_LT(value_after(r.listing, "Helix locking pitch radius ...............: "), 0.117);
  EXPECT_EQ(value_after(r.listing, " icons=           1  ccforc(i)="), 0.0);

  const std::vector<double> forces = line("         3      Wire", "Helix component forces");
  const std::vector<double> stress = line("         3      Wire", "Helix axial stress");
  const std::vector<double> contact1 = line("     0.100000E+07", "Cont. force ");
  const std::vector<double> contact2 = line("     0.200000E+07", "Cont. force ");
  const std::vector<double> axial1 = line("     0.100000E+07", "Stress from ");
  const std::vector<double> axial2 = line("     0.200000E+07", "Stress from ");
  ASSERT_EQ(forces.size(), 5u);  // layer, axial force, inner, outer, friction
  ASSERT_EQ(stress.size(), 3u);  // layer, axial stress, ratio
  ASSERT_EQ(contact1.size(), 3u);
  ASSERT_EQ(axial1.size(), 4u);  // tension, friction, axial stress, bending stress
  EXPECT_GT(forces[2], 0.0);     // the tendons press on the rods
  EXPECT_EQ(contact1[1], forces[2]);
  EXPECT_EQ(contact1[2], forces[3]);
  EXPECT_EQ(axial1[1], forces[4]);
  EXPECT_EQ(axial1[2], stress[1]);
  ASSERT_EQ(contact2.size(), 3u);
  ASSERT_EQ(axial2.size(), 4u);
  for (std::size_t k = 1; k < 3; ++k) EXPECT_TRUE(close_rel(contact2[k], 2 * contact1[k], 1e-5)) << k;
  for (std::size_t k = 1; k < 4; ++k) EXPECT_TRUE(close_rel(axial2[k], 2 * axial1[k], 1e-5)) << k;
}

// The steel pipe, sixty touching polymer rods, the ring stiffness layer and
// the sheath of contact_ring_pipe.csd, with 70 ring wires in place of its
// 60, with lengths in metres (LENGTH 1) or in millimetres (LENGTH 1000):
// every length times LENGTH, every modulus, pressure and ring stiffness
// (force per length per length of circumference) over LENGTH squared;
// forces stay as they are.
std::string contact_ring_section(double LENGTH) {
  const auto v = [&](double value, int power) {
    char text[32];
    std::snprintf(text, sizeof text, " %.9g", value * std::pow(LENGTH, power));
    return std::string(text);
  };
  return "HELIX CONTACT COMPONENT\nPolymer rod\nISOTROPIC" + v(0.010, 1) + v(2.0e9, -2) + " 0.40\n" +
         "HELIX COMPONENT\nRing wire\nRECTANGULAR" + v(0.010, 1) + v(0.004, 1) + v(2.07e11, -2) +
         v(7.96e10, -2) + "\n" +
         "THICK CYLINDER LAYER\nSteel pipe\n" + v(0.100, 1) + v(0.010, 1) + v(2.1e11, -2) + " 0.3\n 0.0 0.0\n" +
         "HELIX CONTACT LAYER\n" + v(0.115, 1) + v(1.0, 1) + "\n 1\n 60 Polymer rod\n 0.1 0.1 0.1\n" +
         "HELIX RING STIFFNESS LAYER\n" + v(0.122, 1) + v(-1.0, 1) + "\n 1\n 70 Ring wire\n 0.1 0.1 0.1\n" +
         v(1.0e7, -2) + "\n" +
         "THICK CYLINDER LAYER\nOuter sheath\n" + v(0.124, 1) + v(0.006, 1) + v(1.0e9, -2) + " 0.45\n 0.0" +
         v(5.0e6, -2) + "\nEND\n";
}

// The circumferential columns keep their units when the section is given in
// millimetres instead of metres. The contact layer's "Circumferens force" is
// the reaction at its rods' circumferential-strain unknown, minus the
// multiplier of its locking row: a force (N in both runs), the side contact
// force between the rods per unit length times the circumference of their
// centres. The ring layer's is its hoop force per unit length (N/m, then
// N/mm), as is the side contact force of the test printout; the radial
// forces are per unit length too, the torsional moments force times length.
// The 70 flat ring wires, 10 mm wide at a pitch radius of 0.122 m and a lay
// angle of 37.47 degrees (pitch 1 m), need 115.1 % of the circumference
// (70 x 0.010 / (2 pi 0.122 cos 37.47 degrees), by hand) in either unit:
// the reader warns about layer 3, and the analysis runs on.
TEST(ExtendedSolverRun, CircumferentialColumnsKeepTheirUnitsFromMetresToMillimetres) {
  struct Columns {
    std::vector<double> contact, ring, multiplier;
    double icons = 0.0;
  };
  const auto columns = [](double length) {
    SCOPED_TRACE(length);
    const RunOutput r = run(contact_ring_section(length), "AXI-SYMMETRICAL LOADS\n 1.0E5  0.0\nTEST PRINT\n");
    EXPECT_EQ(r.status, (std::vector<std::string>{"NORMAL  :   Read main input file",
                                                  "WARNING :   Read cross-section data from file",
                                                  "NORMAL  :   Axis-symmetrical analysis"}));
    const int warning = axt::find_line(r.listing, "     Helix elements need more than the circumference of their layer");
    EXPECT_NE(warning, -1);
    if (warning >= 0 && static_cast<std::size_t>(warning) + 2 < r.listing.size()) {
      EXPECT_EQ(r.listing[static_cast<std::size_t>(warning) + 1], "     Layer number.................:     3");
      EXPECT_EQ(r.listing[static_cast<std::size_t>(warning) + 2], "     Circumference covered (%)....:      115.1");
    }
    const int reactions = axt::find_line(r.listing, "     Layer reaction forces");
    const int table = axt::find_line(r.listing, "     number  multiplier    force         contact forc");
    EXPECT_NE(reactions, -1);
    EXPECT_NE(table, -1);
    Columns c;
    if (reactions < 0 || table < 0) return c;
    const auto row = [&](const std::string& start) {
      const int at = axt::find_line(r.listing, start, reactions);
      return at < 0 ? std::vector<double>{} : numbers(r.listing[static_cast<std::size_t>(at)]);
    };
    c.contact = row("         2      Veduvil contact");
    c.ring = row("         3      Veduvil ring");
    c.multiplier = numbers(r.listing[static_cast<std::size_t>(table + 2)]);
    c.icons = value_after(r.listing, " icons=           1  ccforc(i)=");
    return c;
  };
  const Columns m = columns(1.0), mm = columns(1000.0);
  ASSERT_EQ(m.contact.size(), 5u);  // layer, axial, torsional, radial, circumferential
  ASSERT_EQ(mm.contact.size(), 5u);
  ASSERT_EQ(m.ring.size(), 5u);
  ASSERT_EQ(mm.ring.size(), 5u);
  ASSERT_EQ(m.multiplier.size(), 4u);  // layer, multiplier, radial contact force, side contact force
  ASSERT_EQ(mm.multiplier.size(), 4u);
  // The rods are locked: their column is minus the locking row's multiplier.
  EXPECT_LT(m.contact[4], 0.0);
  EXPECT_TRUE(close_rel(m.contact[4], -m.multiplier[1], 5e-6));
  EXPECT_TRUE(close_rel(mm.contact[4], -mm.multiplier[1], 5e-6));
  struct Ratio {
    const char* what;
    double metres, millimetres, factor;
  };
  for (const Ratio& q : {Ratio{"contact layer axial force", m.contact[1], mm.contact[1], 1.0},
                         Ratio{"contact layer torsional moment", m.contact[2], mm.contact[2], 1e3},
                         Ratio{"contact layer radial force", m.contact[3], mm.contact[3], 1e-3},
                         Ratio{"contact layer circumferential force", m.contact[4], mm.contact[4], 1.0},
                         Ratio{"ring layer radial force", m.ring[3], mm.ring[3], 1e-3},
                         Ratio{"ring layer circumferential force", m.ring[4], mm.ring[4], 1e-3},
                         Ratio{"locking row multiplier", m.multiplier[1], mm.multiplier[1], 1.0},
                         Ratio{"radial contact force of the rods", m.multiplier[2], mm.multiplier[2], 1e-3},
                         Ratio{"side contact force of the rods", m.multiplier[3], mm.multiplier[3], 1e-3},
                         Ratio{"ring force line", m.icons, mm.icons, 1e-3}}) {
    EXPECT_NE(q.metres, 0.0) << q.what;
    EXPECT_TRUE(close_rel(q.millimetres, q.factor * q.metres, 5e-6)) << q.what;
  }
}

}  // namespace
