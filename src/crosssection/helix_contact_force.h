// helix_contact_force.h - HELIX_CONTACT_FORCE, the contact forces on the
// inner and outer side of one helix element of a veduvil tendon, beam or
// pitch layer in a solved axisymmetric state, and the friction force the
// element can take before it slips, all per unit length of the element.
//
// The method follows the HELIX CONTACT FORCE MODEL of RUN_CONTROL (m):
//   m = 1 and a layer of one slot, or m = -1: HELIX_CONTACT_FORCES_LAYER,
//     both sides from the two interface forces of the layer;
//   m = -2: HELIX_CONTACT_FORCES_OUTER;
//   any other m: HELIX_CONTACT_FORCES_INNER when the layer's radial
//     displacement is above 0, else HELIX_CONTACT_FORCES_OUTER.
// The inner method takes the inner side from the inner interface and the
// outer side from it and the element's own radial force fr (first
// component of KHEL times the layer's (u, eps, theta)): FIN - FOUT =
// cos(alpha) fr; the outer method the other way round. An interface force
// F enters as the element's share cos(alpha) (w/W) |F|, w the contact width
// of one element, W the layer's total contact width (LAYER_GEOMETRY value
// 3); the initial helix contact pressure P0 adds w P0 to both sides.
// FRIC = inner friction coefficient FIN + outer friction coefficient FOUT.
#pragma once

#include <span>

// LAYER, ISLOT  layer and component slot; a layer outside 1 .. NLAYER, of a
//               type above 3, or a slot outside 1 .. LAYER_NSLOT gives
//               FRIC = FIN = FOUT = 0
// FCONT         interface contact forces, FCONT(j) across layers j, j + 1
//               (at least max(NLAYER - 1, 1) values)
// X             solution vector in the numbering of AXSY_SOLUTION
void HELIX_CONTACT_FORCE(int LAYER, int ISLOT, std::span<const double> FCONT, std::span<const double> X,
                         double& FRIC, double& FIN, double& FOUT);

// The three methods. NL the number of layers, ALPHA the lay angle, FMI and
// FMO the inner and outer friction coefficients, P0 the initial helix
// contact pressure, W the layer's total contact width, WS the width of one
// element; U the layer's (u, eps, theta) and K one element's 3 by 3 matrix
// (by columns), not used by the layer method.
void HELIX_CONTACT_FORCES_LAYER(int L, int NL, double ALPHA, double FMI, double FMO, double P0, double W, double WS,
                                std::span<const double> FCONT, double& FRIC, double& FIN, double& FOUT);
void HELIX_CONTACT_FORCES_INNER(int L, int NL, double ALPHA, double FMI, double FMO, double P0, double W, double WS,
                                std::span<const double> FCONT, std::span<const double> U, std::span<const double> K,
                                double& FRIC, double& FIN, double& FOUT);
void HELIX_CONTACT_FORCES_OUTER(int L, int NL, double ALPHA, double FMI, double FMO, double P0, double W, double WS,
                                std::span<const double> FCONT, std::span<const double> U, std::span<const double> K,
                                double& FRIC, double& FIN, double& FOUT);
