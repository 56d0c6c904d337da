// helix_contact_force.cpp - contact and friction forces of one helix
// element in a solved axisymmetric state (see helix_contact_force.h).
#include "crosssection/helix_contact_force.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "crosssection/axsy_solution.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/layer_kinds.h"
#include "frame/run_control.h"
#include "numerics/matrix_helpers.h"

namespace {

// One-based access, so at(FCONT, j) reads the header's FCONT(j), the force across layers j and j +
// 1; at(v, 1) is v[0].
double at(std::span<const double> v, int i) { return v[static_cast<std::size_t>(i - 1)]; }

// The element's own radial force per unit pipe length, (K U)(1).
double own_radial_force(std::span<const double> U, std::span<const double> K) {
  // MATRIX_PRODUCT_R8 with sizes 3, 3, 1 forms K U as a 3 by 1 column, with K stored by columns.
  // Only the first entry, the radial row, is returned for the inner and outer methods.
  std::array<double, 3> f{};
  MATRIX_PRODUCT_R8(K, U, f, 3, 3, 1);
  return f[0];
}

}  // namespace

void HELIX_CONTACT_FORCES_LAYER(int L, int NL, double ALPHA, double FMI, double FMO, double P0, double W, double WS,
                                std::span<const double> FCONT, double& FRIC, double& FIN, double& FOUT) {
  // Layer 1 has no inner interface, so its inner side gets only the WS*P0 term. Any other layer
  // reads interface L - 1, which lies across layers L - 1 and L.
  const double fi = L == 1 ? 0.0 : at(FCONT, L - 1);
  // fo stays 0 only for the outermost layer of a section with more than one layer. Layer 1 always
  // reads FCONT(1), even when it is the only layer.
  double fo = 0.0;
  if (L == 1)
    fo = at(FCONT, L);
  else if (L != NL)
    fo = at(FCONT, L);
  // a is one element's share of an interface force, and the sign of the force is dropped. Example:
  // alpha = 0, WS = 0.01, W = 0.1 gives a = 0.1, so an FCONT value of -500 gives 50 on that side,
  // before WS*P0 is added.
  const double a = std::cos(ALPHA) * (WS / W);
  FIN = std::fabs(fi) * a + WS * P0;
  FOUT = WS * P0 + std::fabs(fo) * a;
  // The available friction is each side's coefficient times that side's contact force, summed.
  // With FMI = 0.2, FIN = 60, FMO = 0.1, FOUT = 40 it is 16.
  FRIC = FMI * FIN + FMO * FOUT;
}

void HELIX_CONTACT_FORCES_INNER(int L, int NL, double ALPHA, double FMI, double FMO, double P0, double W, double WS,
                                std::span<const double> FCONT, std::span<const double> U, std::span<const double> K,
                                double& FRIC, double& FIN, double& FOUT) {
  (void)NL;
  const double fi = L == 1 ? 0.0 : at(FCONT, L - 1);
  const double c = std::cos(ALPHA);
  const double f = c * (WS / W) * std::fabs(fi);
  const double fr = own_radial_force(U, K);
  FIN = f + WS * P0;
  // FOUT is built from FIN less cos(alpha) fr, so FIN - FOUT = cos(alpha) fr. A positive fr leaves
  // the outer side with less than the inner side.
  FOUT = f - c * fr + WS * P0;
  FRIC = FMI * FIN + FMO * FOUT;
}

void HELIX_CONTACT_FORCES_OUTER(int L, int NL, double ALPHA, double FMI, double FMO, double P0, double W, double WS,
                                std::span<const double> FCONT, std::span<const double> U, std::span<const double> K,
                                double& FRIC, double& FIN, double& FOUT) {
  // The outermost layer has no outer interface, so its outer side gets only WS*P0.
  const double fo = L == NL ? 0.0 : at(FCONT, L);
  const double c = std::cos(ALPHA);
  const double f = c * (WS / W) * std::fabs(fo);
  const double fr = own_radial_force(U, K);
  FOUT = f + WS * P0;
  // This mirrors the inner method: here FIN - FOUT = cos(alpha) fr, with the outer side taken from
  // the outer interface.
  FIN = c * fr + f + WS * P0;
  FRIC = FMI * FIN + FMO * FOUT;
}

void HELIX_CONTACT_FORCE(int LAYER, int ISLOT, std::span<const double> FCONT, std::span<const double> X,
                         double& FRIC, double& FIN, double& FOUT) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const AxsySolution& s = AXSY_SOLUTION;
  // Outputs are zeroed first, so every early return below leaves all three at 0.
  FRIC = FIN = FOUT = 0.0;
  const int nl = cs.NLAYER;
  const int L = LAYER;
  if (L < 1 || L > nl || L > MAX_LAYERS) return;
  const LayerKindRow& kind = layer_kind(cs.LAYER_TYPE(L));
  // Layer kinds without helix entries have no KHEL matrices and get zero forces.
  if (!kind.helix_entries) return;
  if (ISLOT < 1 || ISLOT > cs.LAYER_NSLOT(L) || ISLOT > MAX_SLOTS) return;

  const double fmi = cs.LAYER_FRICTION(1, L), fmo = cs.LAYER_FRICTION(2, L);
  const double w = cs.LAYER_GEOMETRY(LG_CP_WIDTH, L);
  const double p0 = cs.HELIX_CONTACT_PRESSURE_INIT;
  double alpha = 0.0, ws = 0.0;
  // Slot-pitch layers keep a lay angle and contact width per slot. Other layers use the layer's
  // lay angle, and the tangential dimension of the slot's component as the element width.
  if (kind.geometry == HelixGeometry::SlotPitch) {
    alpha = cs.SLOT_LAY_ANGLE(ISLOT, L);
    ws = cs.SLOT_CP_WIDTH(ISLOT, L);
  } else {
    alpha = cs.LAYER_GEOMETRY(LG_LAY_ANGLE, L);
    ws = cs.COMP_RECORD(HC_TANGENTIAL_DIM, cs.SLOT_COMP(ISLOT, L));
  }

  const int model = RUN_CONTROL.CONTACT_FORCE_MODEL;
  // The layer method needs no element matrix, so it returns before the unknowns and KHEL are read.
  if ((model == 1 && cs.LAYER_NSLOT(L) == 1) || model == -1) {
    HELIX_CONTACT_FORCES_LAYER(L, nl, alpha, fmi, fmo, p0, w, ws, FCONT, FRIC, FIN, FOUT);
    return;
  }
  std::array<double, 3> u{};
  gather_layer_unknowns(X, L, 3, u);
  // The slot's element is entry LAYER_FIRST_ENTRY(L) + ISLOT - 1. The view takes the nine values
  // from KHEL(1, e) on, which is that element's 3 by 3 matrix by columns.
  const std::span<const double> ke(&s.KHEL(1, cs.LAYER_FIRST_ENTRY(L) + ISLOT - 1), 9);
  // A radial displacement of exactly 0 takes the outer method, as does model -2.
  if (model != -2 && u[0] > 0.0)
    HELIX_CONTACT_FORCES_INNER(L, nl, alpha, fmi, fmo, p0, w, ws, FCONT, u, ke, FRIC, FIN, FOUT);
  else
    HELIX_CONTACT_FORCES_OUTER(L, nl, alpha, fmi, fmo, p0, w, ws, FCONT, u, ke, FRIC, FIN, FOUT);
}
