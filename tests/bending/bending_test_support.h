// bending_test_support.h - the small cross section on which the helix
// element stress kernels are tested, and the capture of their error lines.
//
// Layers: 1 veduvil beam layer of 40 round wires (d 6 mm, E 2.07e11) at
// inner radius 0.1 and lay angle 35 degrees; 2 veduvil pitch layer whose
// two slots have their own radii and lay angles (slot 1 the round wire at
// 0.1062 and -30 degrees, slot 2 a flat element t 4 mm, A 4.8e-5, E 1.9e11
// at 0.1063 and -0.55 rad) while the layer's own values (0.2, 0.7 rad) are
// decoys; 3 a thick cylinder; 4 a veduvil contact layer; 5 a beam layer
// laid at angle 0.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "crosssection/axsy_test_support.h"
#include "crosssection/cross_section_model.h"

namespace bkt {

inline constexpr double BEAM_ALPHA = 0.6108652381980153;  // 35 degrees
inline constexpr double WIRE_D = 0.006;
inline constexpr double WIRE_E = 2.07e11;
inline constexpr double WIRE_A = 0.7853981852531433 * WIRE_D * WIRE_D;
inline constexpr double FLAT_T = 0.004;
inline constexpr double FLAT_A = 4.8e-5;
inline constexpr double FLAT_E = 1.9e11;

inline void build_model() {
  axt::reset();
  CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const int wire = axt::round_wire("Round wire 6 mm", WIRE_D, WIRE_E, 8.0e10);
  const int flat = axt::component(3, "Flat 4 x 12", FLAT_T, 0.012, FLAT_A, 6.4e-11, 2.0e-10, FLAT_E, 7.3e10);
  axt::helix(2, 0.1, BEAM_ALPHA, {{40, wire}});
  const int pitch = axt::helix(3, 0.2, 0.7, {{20, wire}, {10, flat}});
  cs.SLOT_INNER_RADIUS(1, pitch) = 0.1062;
  cs.SLOT_LAY_ANGLE(1, pitch) = -0.5235987755982988;
  cs.SLOT_INNER_RADIUS(2, pitch) = 0.1063;
  cs.SLOT_LAY_ANGLE(2, pitch) = -0.55;
  axt::cylinder(12, 0.12, 0.01, 2.0e11, 0.3);
  const int contact = axt::next_layer(4);
  cs.LAYER_NSLOT(contact) = 1;
  cs.SLOT_COMP(1, contact) = wire;
  axt::helix(2, 0.14, 0.0, {{30, wire}});
}

// The lines a call writes to a listing unit.
template <class Body>
std::vector<std::string> listing(Body&& body) {
  return test_support::unit_lines(body);
}

// One curvature component at a position, for the stick/slip rules worked
// by hand: component 1 is K1 (about pipe axis 2), 2 is K2 (about axis 3),
// the other 0. The element at PHI sees K1 from the relative angle PHI and
// K2 from PHI - pi/2, so that its sine is sin PHI or -cos PHI; the friction
// limit takes that angle folded to acos|cos| of it.
struct Bending {
  int component = 1;
  double phi = 1.0;
  double relative() const { return component == 1 ? phi : phi - 1.5707963267948966; }
  double folded() const { return std::acos(std::fabs(std::cos(relative()))); }
};

// The same bending as K2 at position 0 and as K1 at 3 pi/2 (the pipe turned
// a quarter), and as K2 at pi/3 and as K1 at 11 pi/6 (60 degrees from the
// direction); the positions from the single-precision pi, as the analyses
// pass them.
inline const Bending MIRRORED_BENDINGS[] = {{2, 0.0},
                                            {1, 1.5 * 3.1415927410125732},
                                            {2, 3.1415927410125732 / 3.0},
                                            {1, 11.0 * 3.1415927410125732 / 6.0}};

// Relative closeness with an absolute floor.
inline ::testing::AssertionResult near(double actual, double expected, double rel = 1e-12, double abs = 0.0) {
  const double tol = rel * std::fabs(expected) + abs;
  if (std::fabs(actual - expected) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " differs from " << expected << " by "
                                       << std::fabs(actual - expected) << " (tolerance " << tol << ")";
}

}  // namespace bkt
