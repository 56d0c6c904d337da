// resolution_test_support.h - fixtures of the re-solution and response
// tabulation tests: cross sections built with the model builder and solved
// by the standard solver, small stores assembled by hand whose solution is
// known exactly, and a working directory of its own for routines that
// write fixed file names.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "crosssection/axsy_solution.h"
#include "crosssection/axsy_store.h"
#include "crosssection/axsy_test_support.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/standard_solver.h"
#include "frame/scratch_folder.h"
#include "runtime/runtime.h"

namespace rst {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPiSingle = 6.2831854820251465;  // 2 pi of single precision
inline const std::array<int, 3> kFree{0, 0, 0};

// The tendon pipe of the examples (tendon_pipe.csd): a thick steel pipe
// (ri 0.1, t 0.01, E 2.1e11, nu 0.3, 10 MPa inside), two layers of 100 round
// 5 mm steel tendons at +35 and -35 degrees (friction 0.15 both sides) and a
// thick PE sheath (ri 0.12, t 0.008, E 1e9, nu 0.45).
inline void tendon_pipe() {
  axt::reset();
  const int wire = axt::round_wire("Tendon wire 5 mm", 0.005, 2.1e11, 8.1e10);
  axt::cylinder(12, 0.100, 0.010, 2.1e11, 0.3, 10.0e6, 0.0);
  axt::helix(1, 0.110, 35.0 * axt::DEG, {{100, wire}}, 0.15, 0.15);
  axt::helix(1, 0.115, -35.0 * axt::DEG, {{100, wire}}, 0.15, 0.15);
  axt::cylinder(12, 0.120, 0.008, 1.0e9, 0.45);
}

// One free tube of layer type TYPE (11, 12 or 13): ri 0.2, t 0.01,
// E 2e11, nu 0.25, no pressure.
inline void free_tube(int type) {
  axt::reset();
  axt::cylinder(type, 0.2, 0.01, 2.0e11, 0.25);
}

// Solves the model with the standard solver; the listing goes to a scratch
// file. The solver's status.
inline int solve(int iload = 0, double teff = 0.0, double torq = 0.0, std::array<int, 3> ibc = kFree) {
  int istat = 99;
  axt::capture([&] { TORVEX2(iload, teff, torq, ibc, 0, 0, 0, istat, axt::kListing); });
  return istat;
}

// A store assembled by hand: NL layers of one radial dof each (dofs 1 ..
// NL), the axial dof NL + 1 and the twist dof NL + 2, radial springs KR,
// axial stiffness KA, torsional stiffness KT, loads Q0 on the radial dofs,
// and one inequality row per interface in interface order (no boundary
// rows). The model gets NL layers of type TYPE. The layer matrices add up
// to the system matrix, as a solver's do: each layer has its radial spring,
// the first also the axial and torsional stiffness.
inline void hand_store(const std::vector<double>& kr, const std::vector<double>& q0, double ka, double kt,
                       int type = 11) {
  axt::reset();
  CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const int nl = static_cast<int>(kr.size());
  cs.NLAYER = nl;
  for (int L = 1; L <= nl; ++L) cs.LAYER_TYPE(L) = type;
  const int n = nl + 2;
  AxsySolution& s = AXSY_SOLUTION;
  AXSY_STORE_ALLOCATE(nl, n, nl - 1, 1);
  s.NDOF = n;
  s.IAXIAL = nl + 1;
  s.ITORS = nl + 2;
  s.NRAD = nl;
  s.NBC = 0;
  s.ME = 0;
  s.M = nl - 1;
  for (int L = 1; L <= nl; ++L) {
    s.MRDOF(L) = L;
    s.NLDOF(L) = 3;
    s.LDOF(1, L) = L;
    s.LDOF(2, L) = s.IAXIAL;
    s.LDOF(3, L) = s.ITORS;
    s.KSYS(L, L) = kr[static_cast<std::size_t>(L - 1)];
    s.KLAY(1, L) = kr[static_cast<std::size_t>(L - 1)];
    s.Q0(L) = q0[static_cast<std::size_t>(L - 1)];
  }
  s.KLAY(5, 1) = ka;  // the 3 by 3 matrix of layer 1 by columns: (2,2), (3,3)
  s.KLAY(9, 1) = kt;
  s.MRDOF(nl + 1) = nl;
  s.KSYS(s.IAXIAL, s.IAXIAL) = ka;
  s.KSYS(s.ITORS, s.ITORS) = kt;
  for (int k = 1; k <= nl - 1; ++k) {
    s.A(k, k) = -1.0;
    s.A(k, k + 1) = 1.0;
  }
  s.SYSTEM_BUILT = true;
}

// Runs the test body in a scratch folder as working directory, for the
// routines that write files under fixed names.
class InScratchFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
  }
  void TearDown() override { std::filesystem::current_path(home_); }
  std::string file(const std::string& name) const { return dir_.file(name); }

 private:
  ScratchFolder dir_;
  std::filesystem::path home_;
};

}  // namespace rst
