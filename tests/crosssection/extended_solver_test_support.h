// extended_solver_test_support.h - model builders for the extended
// solver's tests, on top of axsy_test_support.h: isotropic contact rods,
// veduvil contact layers, ring-stiffness layers and composite pipes, filled
// in CROSS_SECTION_MODEL as the cross-section reader leaves them; and
// TORVEX3 run with its output captured.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "crosssection/axsy_test_support.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/extended_solver.h"

namespace t3 {

inline constexpr std::array<int, 3> kFree{0, 0, 0};
inline constexpr std::array<int, 3> kHeld{1, 1, 0};  // axial displacement and twist held
inline constexpr double PI_SP = axt::PI_SP;
inline constexpr double TWO_PI_SP = static_cast<double>(6.28318530717959f);

// TORVEX3 with the listing, the result interface and the plot file on the
// capture units (the result interface only when RESULT is true).
inline axt::Captured solve(int iload, double teff, double torq, std::array<int, 3> ibc, int& istat, int itest = 0,
                           int istif = 0, bool result = false, bool plot = false) {
  RUN_CONTROL.RESULT_UNIT = result ? axt::kResult : 0;
  axt::Captured c = axt::capture([&] {
    TORVEX3(iload, teff, torq, ibc, itest, istif, plot ? axt::kPlot : 0, istat, axt::kListing);
  });
  RUN_CONTROL.RESULT_UNIT = 0;
  return c;
}

// Isotropic contact rod (component type 6) of diameter D, modulus E and
// Poisson ratio NU, with the record values the reader derives.
inline int contact_rod(const std::string& id, double d, double e, double nu) {
  CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const int c = ++cs.NCOMP;
  cs.COMP_TYPE(c) = 6;
  cs.COMP_ID(c) = rt::fit(id, ID_LENGTH);
  const double area = static_cast<double>(0.785398163397448f) * d * d;
  const double inertia = static_cast<double>(0.0490873852123405f) * d * d * d * d;
  const double g = e / (nu + 1.0) * 0.5;
  const double v[] = {d, d, area, inertia, inertia, 2.0 * inertia, e, g};
  for (int i = 1; i <= 8; ++i) cs.COMP_RECORD(i, c) = v[i - 1];
  cs.COMP_RECORD(HC_STRESS_CAPACITY, c) = -1.0;
  cs.COMP_RECORD(HC_EA, c) = area * e;
  cs.COMP_RECORD(HC_EI_TANGENTIAL, c) = inertia * e;
  cs.COMP_RECORD(HC_EI_RADIAL, c) = inertia * e;
  cs.COMP_RECORD(HC_GJ, c) = 2.0 * inertia * g;
  cs.COMP_RECORD(HC_POISSON, c) = nu;
  return c;
}

// Veduvil contact layer at pitch radius RP with locking pitch radius
// RLOCK and lay angle ALPHA; slots (element count, contact component).
inline int contact_layer(double rp, double rlock, double alpha, const std::vector<std::pair<int, int>>& slots) {
  CrossSectionModel& cs = CROSS_SECTION_MODEL;
  int used = 0;
  for (int L = 1; L <= cs.NLAYER; ++L)
    if (cs.LAYER_TYPE(L) == 4) used = std::max(used, cs.CONTACT_FIRST_ENTRY(L) + cs.LAYER_NSLOT(L) - 1);
  const int L = axt::next_layer(4);
  cs.LAYER_NSLOT(L) = static_cast<int>(slots.size());
  cs.CONTACT_FIRST_ENTRY(L) = used + 1;
  int n = 0;
  double inner = 0.0, outer = 0.0, dims = 0.0, width = 0.0;
  for (std::size_t k = 0; k < slots.size(); ++k) {
    const int s = static_cast<int>(k) + 1;
    const double d = cs.COMP_RECORD(HC_RADIAL_DIM, slots[k].second);
    cs.SLOT_NELEM(s, L) = slots[k].first;
    cs.SLOT_COMP(s, L) = slots[k].second;
    cs.SLOT_INNER_RADIUS(s, L) = rp - d / 2.0;
    cs.SLOT_PITCH_RADIUS(s, L) = rp;
    cs.SLOT_LAY_ANGLE(s, L) = alpha;
    cs.SLOT_CP_WIDTH(s, L) = d;
    n += slots[k].first;
    inner += slots[k].first * (rp - d / 2.0);
    outer += slots[k].first * (rp + d / 2.0);
    dims += slots[k].first * d;
    width += slots[k].first * d;
  }
  cs.LAYER_NELEM(L) = n;
  cs.LAYER_GEOMETRY(LG_LAY_ANGLE, L) = alpha;
  cs.LAYER_GEOMETRY(LG_INNER_RADIUS, L) = inner / n;
  cs.LAYER_GEOMETRY(LG_CP_WIDTH, L) = width;
  cs.LAYER_GEOMETRY(LG_OUTER_RADIUS, L) = outer / n;
  cs.LAYER_GEOMETRY(LG_PITCH_RADIUS, L) = rp;
  cs.LAYER_GEOMETRY(LG_RADIAL_DIM, L) = dims / n;
  cs.LAYER_GEOMETRY(LG_LOCKING_RADIUS, L) = rlock;
  cs.LAYER_FRICTION(1, L) = 0.1;
  cs.LAYER_FRICTION(2, L) = 0.1;
  ++cs.NHELIX_LAYER;
  ++cs.NCONTACT_LAYER;
  cs.CONTACT_LAYER(cs.NCONTACT_LAYER) = L;
  cs.LAYER_CONTACT_NO(L) = cs.NCONTACT_LAYER;
  cs.NCONTACT_ENTRY += static_cast<int>(slots.size());
  return L;
}

// Veduvil ring-stiffness layer (type 5) with ring stiffness K.
inline int ring_layer(double ri, double alpha, const std::vector<std::pair<int, int>>& slots, double k) {
  CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const int L = axt::helix(5, ri, alpha, slots);
  cs.LAYER_RING_FLAG(L) = 1;
  cs.LAYER_GEOMETRY(LG_RING_STIFFNESS, L) = k;
  ++cs.NRING_LAYER;
  return L;
}

// Layers FIRST .. LAST become the plies of the next composite pipe.
inline void composite_pipe(int first, int last) {
  CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const int p = ++cs.NCOMPOSITE_PIPE;
  cs.COMPOSITE_PIPE_PLIES(1, p) = first;
  cs.COMPOSITE_PIPE_PLIES(2, p) = last;
  for (int L = first; L <= last; ++L) cs.LAYER_COMPOSITE_PIPE(L) = p;
}

// An isotropic ply (type 14) of modulus E and Poisson ratio NU.
inline int iso_ply(double ri, double t, double e, double nu, double p1 = 0.0, double p2 = 0.0) {
  const double g = e / (2.0 * (1.0 + nu));
  return axt::ortho(ri, t, 0.0, e, e, e, g, nu, nu, nu, p1, p2);
}

// The hand solution of a contact layer of N axial rods (lay angle 0,
// Poisson ratio 0; diameter D, axial stiffness EA each) at pitch radius RP
// inside a thin cylinder of radial stiffness KC loaded radially by F
// (negative: inward), axial strain and twist held. With a Poisson ratio of
// 0 a rod's normal strains do not couple: with the axial strain held, each
// rod stores EA/2 ((u2 - u1)/D)^2 through the layer and EA/2 q^2 across
// the rod per unit length, q its strain across; the N rods N times that.
// LOCKED: the rods fill the circumference side by side, so each widens
// with the hoop strain at the pitch radius plus the room B = (RP - RLOCK)/RP
// left there, q = (u1 + u2)/(2 RP) + B, and the layer's inner and outer
// radial displacements U1, U follow from minimising
// N EA/D^2 (u2 - u1)^2/2 + N EA q^2/2 + KC u2^2/2 - F u2. LAMBDA = -N EA q
// is the force with which the N rods resist the widening (the energy's
// derivative by the hoop strain they follow, with its sign turned) and
// FCONT = KC U - F the cylinder's push. Not locked: nothing holds the rods
// at their sides (q free, 0), the cylinder alone carries F (U = F/KC), the
// layer floats (U1 = U is one of its places) and nothing presses across.
struct ContactHand {
  double u1 = 0.0, u = 0.0, lambda = 0.0, fcont = 0.0;
};

inline ContactHand contact_hand_solution(bool locked, double n, double d, double ea, double rp, double b, double kc,
                                         double f) {
  ContactHand h;
  if (!locked) {
    h.u = f / kc;
    h.u1 = h.u;
    return h;
  }
  const double a = n * ea / (d * d), g = n * ea / (2 * rp), k = g / (2 * rp);
  const double m11 = a + k, m12 = -a + k, m22 = a + k + kc;
  const double det = m11 * m22 - m12 * m12;
  h.u1 = (-g * b * m22 - m12 * (f - g * b)) / det;
  h.u = (m11 * (f - g * b) + m12 * g * b) / det;
  h.lambda = -n * ea * ((h.u1 + h.u) / (2 * rp) + b);
  h.fcont = kc * h.u - f;
  return h;
}

}  // namespace t3
