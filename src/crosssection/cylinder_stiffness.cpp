// cylinder_stiffness.cpp - stiffness of isotropic thin, thick and beam
// cylinder layers (see cylinder_stiffness.h).
#include "crosssection/cylinder_stiffness.h"

#include <array>
#include <cstddef>

#include "numerics/pi_constants.h"
#include "runtime/runtime.h"

namespace {

// check_extent first makes sure K can hold n entries; only the first n entries are cleared.
void zero(std::span<double> k, std::size_t n) {
  rt::check_extent("zero k", k.size(), n);
  for (std::size_t i = 0; i < n; ++i) k[i] = 0.0;
}

// Torsional stiffness G*J of a tube, pi E (RO^4 - RI^4) / (4 (1 + PNU)).
double tube_gj(double RI, double RO, double E, double PNU) {
  // Each radius is squared once and then squared again, which forms RO^4 - RI^4.
  const double ri2 = RI * RI;
  const double ro2 = RO * RO;
  return PI_R4 * E * (ro2 * ro2 - ri2 * ri2) / (4.0 * (1.0 + PNU));
}

// The distinct entries of the thick cylinder element, formed with the
// factor dn = (2 PNU - 1)(1 + PNU) = -D and the difference
// dd = (RI - RO)(RI + RO) = -(RO^2 - RI^2).
struct ThickEntries {
  double k11, k22, k12;  // radial block
  double k13, k14;       // inner radial against w1, w2
  double k23, k24;       // outer radial against w1, w2
  double k33;            // axial: pi E (1 - PNU)(RO^2 - RI^2)/D
  double gj;
};

ThickEntries thick_entries(double RI, double RO, double E, double PNU) {
  // For RI < RO and PNU < 0.5, both dn and dd are negative. Example: RI = 1, RO = 2, PNU = 0.3
  // gives dn = -0.52 and dd = -3, so dd*dn = 1.56. Entries divided by dn alone take its sign.
  const double dn = (2.0 * PNU - 1.0) * (1.0 + PNU);
  const double dd = (RI - RO) * (RI + RO);
  const double twopie = 2.0 * PI_R4 * E;
  ThickEntries t{};
  t.k11 = twopie * (RI * RI + (1.0 - 2.0 * PNU) * RO * RO) / (dd * dn);
  t.k22 = twopie * ((1.0 - 2.0 * PNU) * RI * RI + RO * RO) / (dd * dn);
  t.k12 = -4.0 * PI_R4 * E * (1.0 - PNU) * RI * RO / (dd * dn);
  t.k13 = -twopie * PNU * RI / dn;
  t.k14 = twopie * PNU * RI / dn;
  t.k23 = twopie * PNU * RO / dn;
  t.k24 = -twopie * PNU * RO / dn;
  t.k33 = PI_R4 * E * (1.0 - PNU) * dd / dn;
  t.gj = tube_gj(RI, RO, E, PNU);
  return t;
}

}  // namespace

// c equals E*A/(1 - PNU^2). Example: RI = 1, RO = 2, PNU = 0.3 gives c = pi E (-3)/(-0.91), about
// 3.297 pi E, and rm = 1.5. The radial dof couples to w1 with -PNU c/rm and to w2 with +PNU c/rm.
// Axial and torsion each form a [[1,-1],[-1,1]] block, scaled by c and gj. The gj factor is RO^4 -
// RI^4, as in tube_gj.
void CYLINDER_MATRIX_5(double RI, double RO, double E, double PNU, std::span<double> K5) {
  zero(K5, 25);
  rt::Mat<double> k(K5, 5);
  const double rm = 0.5 * (RI + RO);
  // E*A/(1 - PNU^2), formed as (-E*A)/(PNU^2 - 1).
  const double c = PI_R4 * E * (RI - RO) * (RI + RO) / (PNU * PNU - 1.0);
  const double gj = PI_R4 * E * (RO * RO - RI * RI) * (RI * RI + RO * RO) / (4.0 * (1.0 + PNU));
  k(1, 1) = c / (rm * rm);
  k(1, 2) = -PNU * c / rm;
  k(2, 1) = k(1, 2);
  k(1, 3) = PNU * c / rm;
  k(3, 1) = k(1, 3);
  k(2, 2) = c;
  k(3, 3) = c;
  k(2, 3) = -c;
  k(3, 2) = -c;
  k(4, 4) = gj;
  k(5, 5) = gj;
  k(4, 5) = -gj;
  k(5, 4) = -gj;
}

// Taking u, w2 and phi2 keeps the free end of the unit-length element with end 1 held. This leaves
// K = [[c/rm^2, PNU c/rm, 0], [PNU c/rm, c, 0], [0, 0, gj]].
void CYLINDER_LAYER_MATRIX(double RI, double RO, double E, double PNU, std::span<double> K) {
  std::array<double, 25> k5{};
  CYLINDER_MATRIX_5(RI, RO, E, PNU, k5);
  const rt::Mat<double> f(k5.data(), 5, 5);
  zero(K, 9);
  rt::Mat<double> k(K, 3);
  const int pick[3] = {1, 3, 5};
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 3; ++i) k(i, j) = f(pick[i - 1], pick[j - 1]);
}

// Both radial dofs couple to w1 and w2 with opposite signs. The axial pair uses plus and minus
// k33, and the torsion pair uses plus and minus gj.
void THICK_CYLINDER_6X6(double RI, double RO, double E, double PNU, std::span<double> K6) {
  zero(K6, 36);
  rt::Mat<double> k(K6, 6);
  const ThickEntries t = thick_entries(RI, RO, E, PNU);
  k(1, 1) = t.k11;
  k(2, 2) = t.k22;
  k(1, 2) = t.k12;
  k(2, 1) = t.k12;
  k(1, 3) = t.k13;
  k(3, 1) = t.k13;
  k(1, 4) = t.k14;
  k(4, 1) = t.k14;
  k(2, 3) = t.k23;
  k(3, 2) = t.k23;
  k(2, 4) = t.k24;
  k(4, 2) = t.k24;
  k(3, 3) = t.k33;
  k(4, 4) = t.k33;
  k(3, 4) = -t.k33;
  k(4, 3) = -t.k33;
  k(5, 5) = t.gj;
  k(6, 6) = t.gj;
  k(5, 6) = -t.gj;
  k(6, 5) = -t.gj;
}

// Indices 1, 2, 4 and 6 are ui, uo, w2 and phi2, the free-end dofs with end 1 held.
void THICK_CYLINDER_MATRIX(double RI, double RO, double E, double PNU, std::span<double> K) {
  std::array<double, 36> k6{};
  THICK_CYLINDER_6X6(RI, RO, E, PNU, k6);
  const rt::Mat<double> f(k6.data(), 6, 6);
  zero(K, 16);
  rt::Mat<double> k(K, 4);
  const int pick[4] = {1, 2, 4, 6};
  for (int j = 1; j <= 4; ++j)
    for (int i = 1; i <= 4; ++i) k(i, j) = f(pick[i - 1], pick[j - 1]);
}

// k14 and k24 are the w2 couplings, which is why they land in column 3. k33 and gj are copied
// without the two-end pattern.
void THICK_CYLINDER_MATRIX_4X4(double RI, double RO, double E, double PNU, std::span<double> K) {
  zero(K, 16);
  rt::Mat<double> k(K, 4);
  const ThickEntries t = thick_entries(RI, RO, E, PNU);
  k(1, 1) = t.k11;
  k(2, 2) = t.k22;
  k(1, 2) = t.k12;
  k(2, 1) = t.k12;
  k(1, 3) = t.k14;
  k(3, 1) = t.k14;
  k(2, 3) = t.k24;
  k(3, 2) = t.k24;
  k(3, 3) = t.k33;
  k(4, 4) = t.gj;
}

// The argument order is not the storage order: C goes to (1,1), A to (2,2) and B to (3,3). For
// that reason THIN_CYLINDER_BEAM_MATRIX passes (ea, gj, radial).
void DIAGONAL_MATRIX_3(double A, double B, double C, std::span<double> K) {
  zero(K, 9);
  rt::Mat<double> k(K, 3);
  k(1, 1) = C;
  k(2, 2) = A;
  k(3, 3) = B;
}

// The diagonal entries are radial, EA, then GJ. Only the radial term is divided by (1 - PNU^2);
// the axial term EA is not.
void THIN_CYLINDER_BEAM_MATRIX(double RI, double RO, double E, double PNU, std::span<double> K) {
  const double rm = 0.5 * (RI + RO);
  const double ea = (RO * RO - RI * RI) * PI_R4 * E;
  const double radial = ea / ((1.0 - PNU * PNU) * (rm * rm));
  const double ro2 = RO * RO;
  const double ri2 = RI * RI;
  const double gj = E * PI_R4 * (ro2 * ro2 - ri2 * ri2) / ((1.0 + PNU) * 4.0);
  DIAGONAL_MATRIX_3(ea, gj, radial, K);
}

// f*rm^2 is the c of CYLINDER_MATRIX_5. So PNU*f*rm equals PNU*c/rm and rm^2*f equals c, the same
// entries CYLINDER_LAYER_MATRIX picks, formed in a different order.
void THIN_CYLINDER_BEAM_MATRIX_COUPLED(double RI, double RO, double E, double PNU, std::span<double> K) {
  zero(K, 9);
  rt::Mat<double> k(K, 3);
  const double rm = 0.5 * (RI + RO);
  const double f = (RO * RO - RI * RI) * PI_R4 * E / ((1.0 - PNU * PNU) * (rm * rm));
  k(1, 1) = f;
  k(1, 2) = PNU * f * rm;
  k(2, 1) = k(1, 2);
  k(2, 2) = rm * rm * f;
  k(3, 3) = tube_gj(RI, RO, E, PNU);
}
