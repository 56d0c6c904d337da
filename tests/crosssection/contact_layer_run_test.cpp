// contact_layer_run_test.cpp - whole runs of tavrin on a ring of contact
// rods (a veduvil contact layer) between a stiff core and a soft sheath
// under external pressure, checked against values that do not come from
// the program: the squeeze of free rods against the plane estimate, the
// rods held side by side against a model of N rods each with its own
// strain across the rod (tests/crosssection/oracle/contact_layer_oracle.py)
// and against the elastic estimate of a rod held at its sides, and the
// same rods written as one slot, as two even or uneven slots (in both
// orders) or as one slot per rod, which must print the same results.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "crosssection/axsy_solver_test_support.h"
#include "crosssection/axsy_test_support.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kD = 0.01, kE = 2.0e9, kNu = 0.4;  // the rods
constexpr double kArea = kPi * kD * kD / 4;

std::string number(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

// The section: a core (wall 2.2 mm, E 2.1e13, nu 0.3) whose outer wall
// touches the rods, rods of 10 mm (E 2 GPa, nu 0.4) at pitch radius RP
// and a pitch of 100 m (laid almost straight), written as one slot per
// count of SLOTS (in that order), and a sheath (wall 2 mm, E 1e8, nu 0.45)
// on the rods under 1 MPa outside.
std::string section(const std::vector<int>& slots, double rp) {
  std::string s =
      "HELIX CONTACT COMPONENT\nRod\nISOTROPIC  0.01  2000000000.0  0.4\n"
      "THICK CYLINDER LAYER\nCore\n  " +
      number(rp - kD / 2 - 0.0022) + "  0.0022  2.1E13  0.3\n  0.0  0.0\n" + "HELIX CONTACT LAYER\n  " + number(rp) +
      "  100.0\n  " + std::to_string(slots.size()) + "\n";
  for (int n : slots) s += "  " + std::to_string(n) + "  Rod\n";
  s += "  0.1  0.1  0.1\nTHICK CYLINDER LAYER\nSheath\n  " + number(rp + kD / 2) +
       "  0.002  1.0E8  0.45\n  0.0  1.0E6\nEND\n";
  return s;
}

axs::RunOutput run(const std::vector<int>& slots, double rp) {
  return axs::run_files({{"case.csd", section(slots, rp)},
                         {"run.inp", "CROSS SECTION DATA\ncase.csd\nAXI-SYMMETRICAL LOADS\n0.0  0.0\nEND\n"}},
                        "run.inp");
}

// N rods in one slot.
axs::RunOutput run(int n, double rp) { return run(std::vector<int>{n}, rp); }

// What the tests read from a listing.
struct Printed {
  double u_in = 0.0, u_out = 0.0;  // the contact layer's radial displacements
  double eps = 0.0, twist = 0.0;
  double f23 = 0.0;   // contact force between the rods and the sheath
  double circ = 0.0;  // the contact layer's "Circumferens" reaction
  double ring = 0.0;  // " icons= ... ccforc(i)="
};

Printed printed(const axs::RunOutput& r) {
  const std::vector<std::string>& l = r.listing;
  Printed p;
  const int disp = axt::find_line(l, "Resulting loads and displacements");
  const int layer2 = axt::find_line(l, "Veduvil contact", disp);
  EXPECT_GE(disp, 0);
  EXPECT_GE(layer2, 0);
  p.u_in = axt::numbers(l[static_cast<std::size_t>(layer2)]).at(1);
  p.u_out = axt::numbers(l[static_cast<std::size_t>(layer2 + 1)]).at(0);
  p.eps = axt::value_after(l, "Axial displacement.................: ");
  p.twist = axt::value_after(l, "Torsional displacement.............: ");
  const int iface = axt::find_line(l, "  2  -  3  ");
  EXPECT_GE(iface, 0);
  p.f23 = axt::numbers(l[static_cast<std::size_t>(iface)]).at(2);
  const int reactions = axt::find_line(l, "Veduvil contact", axt::find_line(l, "Layer reaction forces"));
  EXPECT_GE(reactions, 0);
  p.circ = axt::numbers(l[static_cast<std::size_t>(reactions)]).at(4);
  const int icons = axt::find_line(l, " icons=");
  EXPECT_GE(icons, 0);
  p.ring = axt::numbers(l[static_cast<std::size_t>(icons)]).at(1);
  return p;
}

// The lines of the listing from the ring force line on, and of the
// result-interface file from its main results on: everything the analysis
// prints after the echo of the input (which lists the slots).
std::vector<std::string> results_lines(const axs::RunOutput& r) {
  const std::size_t a = r.listing_text.find(" icons=");
  const std::size_t b = r.result_text.find("Main results");
  EXPECT_NE(a, std::string::npos);
  EXPECT_NE(b, std::string::npos);
  if (a == std::string::npos || b == std::string::npos) return {};
  return axt::split_lines(r.listing_text.substr(a) + r.result_text.substr(b));
}

// Two printouts of results are the same: every line the same text, but for
// numbers that are zero to rounding in both (below 1e-12 of the largest
// number on their line: a torque sum of 1e-18 N m beside forces of 1e5 N,
// the reaction at the rods' own unknowns while nothing holds them), which
// the rounding of a system written with other slots changes.
testing::AssertionResult same_printout(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  if (a.size() != b.size())
    return testing::AssertionFailure() << a.size() << " lines against " << b.size();
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    const std::vector<double> x = axt::numbers(a[i]), y = axt::numbers(b[i]);
    bool same = x.size() == y.size() && !x.empty();
    double scale = 0.0;
    for (std::size_t k = 0; same && k < x.size(); ++k) scale = std::max({scale, std::fabs(x[k]), std::fabs(y[k])});
    for (std::size_t k = 0; same && k < x.size(); ++k)
      same = x[k] == y[k] || (std::fabs(x[k]) <= 1e-12 * scale && std::fabs(y[k]) <= 1e-12 * scale);
    if (!same) return testing::AssertionFailure() << "line " << i << ":\n" << a[i] << "\n" << b[i];
  }
  return testing::AssertionSuccess();
}

// ---- rods apart: the plane estimate of their squeeze -----------------------

// The rods stand apart (pitch radius 10 % above the radius at which they
// touch: 0.0105 m for 6 rods), so nothing holds them at their sides: each is
// squeezed by its share f23/N of the sheath's push, a mean radial stress
// sigma_r = (f23/N) d/A, by d (1 - nu^2) sigma_r/E (free across the rod, its
// axial strain small). Before the rods' own strain across the rod counted
// once for the whole layer, the rods came out too stiff by up to
// (1 - nu)^2/(1 - 2 nu): -5.29e-6 m for 6 rods against the estimate -8.81e-6.
TEST(ContactLayerRun, FreeRodsAreSqueezedAsThePlaneEstimate) {
  for (int n : {6, 12, 24, 48}) {
    SCOPED_TRACE("rods " + std::to_string(n));
    const axs::RunOutput r = run(n, 0.0105 * n / 6);
    ASSERT_EQ(r.status, axs::kNormal);
    const Printed p = printed(r);
    EXPECT_EQ(p.ring, 0.0);  // the locking row carries nothing
    EXPECT_LT(std::fabs(p.circ), 1e-9 * p.f23 * kD);
    const double sigma_r = (p.f23 / n) * kD / kArea;
    const double estimate = -kD * (1 - kNu * kNu) * sigma_r / kE;
    EXPECT_NEAR(p.u_out - p.u_in, estimate, 0.02 * std::fabs(estimate));
  }
}

// ---- rods side by side: a model of N rods ----------------------------------

// The oracle's values for N rods whose centres lie on the circumference N d
// filled side by side (pitch radius N d/(2 pi)): the multiplier of the
// locking row (N), the side force between neighbouring rods per unit length
// (N/m), the rods' push on the sheath (N/m), the squeeze of the rods (m),
// the axial strain, and the elastic estimate nu/(1 - nu) f23/N (N/m).
struct LockedCase {
  int n;
  double rp, core_inner;
  double lambda, side, f23, squeeze, eps, estimate;
};

// python3 tests/crosssection/oracle/contact_layer_oracle.py
constexpr LockedCase kLocked[] = {
    {12, 0.019098593171027439, 0.011898593171027438, 1.004474988e+03, 8.370624898e+03, 1.533146092e+05,
     -2.675570430e-06, -1.432299886e-07, 8.517478290e+03},
    {24, 0.038197186342054879, 0.03099718634205488, 1.832539484e+03, 7.635581184e+03, 2.734699619e+05,
     -2.835893981e-06, -2.125279570e-07, 7.596387830e+03},
    {48, 0.076394372684109757, 0.069194372684109759, 3.455844030e+03, 7.199675063e+03, 5.135723044e+05,
     -2.901413355e-06, -3.732247166e-07, 7.132948672e+03},
};

// The layer's "Circumferens" reaction is minus the multiplier of its
// locking row, the oracle's multiplier; the printed ring force is that
// multiplier over the perimeter of the polygon through the rod centres,
// 2 RP N sin(pi/N), where the oracle's side force divides it by the rods'
// widths N d = 2 pi RP: the two differ by (pi/N)/sin(pi/N) (1.2 % for 12
// rods, 0.07 % for 48), and both lie within a few per cent of the elastic
// estimate. Before, the multiplier was one rod's and the ring force about
// 1/N of the force between neighbouring rods (961 and 163 N/m for 12 and
// 48 rods).
TEST(ContactLayerRun, RodsSideBySideAsAModelOfNRods) {
  for (const LockedCase& c : kLocked) {
    SCOPED_TRACE("rods " + std::to_string(c.n));
    const axs::RunOutput r = run(c.n, c.rp);
    ASSERT_EQ(r.status, axs::kNormal);
    const Printed p = printed(r);
    EXPECT_NEAR(-p.circ, c.lambda, 1e-4 * c.lambda);
    EXPECT_NEAR(p.f23, c.f23, 1e-4 * c.f23);
    EXPECT_NEAR(p.u_out - p.u_in, c.squeeze, 1e-4 * std::fabs(c.squeeze));
    EXPECT_NEAR(p.eps, c.eps, 1e-3 * std::fabs(c.eps));
    const double polygon = (kPi / c.n) / std::sin(kPi / c.n);
    EXPECT_NEAR(p.ring, c.side * polygon, 1e-4 * c.side);
    EXPECT_NEAR(p.ring, c.side, 0.02 * c.side);
    EXPECT_NEAR(p.ring, c.estimate, 0.03 * c.estimate);
  }
}

// ---- one slot, two slots, one slot per rod ---------------------------------

// The same N rods written as 1 slot of N, 2 slots of N/2, N slots of 1 and
// two slots of N/3 and 2N/3 in both orders, standing apart and side by
// side: every printed result after the input echo is the same to the last
// digit (numbers zero to rounding aside), and so is the lock. Before, the
// locking row added the slots' strains unweighed and the slot matrix held
// one rod's strain across the rod: 60 rods gave ring forces of 450, 415
// and 382 N/m as 1 x 60, 2 x 30 and 30 x 2. Only uneven slots show a row
// that weighs every slot by the first slot's share: 12 rods side by side
// then print 11757.85 N/m as 4 + 8 and 6107.53 N/m as 8 + 4, where one
// slot of 12 prints 8467.00 N/m.
TEST(ContactLayerRun, SlotsOfTheSameRodsPrintTheSameResults) {
  for (int n : {6, 12, 24, 48}) {
    for (bool locked : {false, true}) {
      SCOPED_TRACE("rods " + std::to_string(n) + (locked ? ", side by side" : ", apart"));
      const double rp = locked ? n * kD / (2 * kPi) : 0.0105 * n / 6;
      const axs::RunOutput one = run(n, rp);
      ASSERT_EQ(one.status, axs::kNormal);
      EXPECT_EQ(printed(one).ring != 0.0, locked);
      const std::vector<std::string> want = results_lines(one);
      const std::vector<std::vector<int>> splits = {
          {n / 2, n / 2}, std::vector<int>(static_cast<std::size_t>(n), 1), {n / 3, n - n / 3}, {n - n / 3, n / 3}};
      for (const std::vector<int>& slots : splits) {
        std::string name;
        for (int k : slots) name += (name.empty() ? "" : " + ") + std::to_string(k);
        SCOPED_TRACE("slots of " + name);
        const axs::RunOutput split = run(slots, rp);
        ASSERT_EQ(split.status, axs::kNormal);
        EXPECT_EQ(printed(split).ring != 0.0, locked);
        EXPECT_TRUE(same_printout(results_lines(split), want));
      }
    }
  }
}

}  // namespace
