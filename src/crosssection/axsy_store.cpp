// axsy_store.cpp - operations on the stored axisymmetric system (see
// axsy_store.h).
#include "crosssection/axsy_store.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "crosssection/assembly_helpers.h"
#include "crosssection/axsy_solution.h"
#include "crosssection/axsy_unknowns.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/layer_kinds.h"
#include "numerics/matrix_helpers.h"
#include "runtime/runtime.h"

namespace {

// The layer forces of a solution must add up to the load within this part
// of the size of the forces of the solution.
constexpr double kEquilibriumTolerance = 1e-6;

}  // namespace

namespace {
unsigned generation = 0;
}  // namespace

unsigned AXSY_STORE_GENERATION() { return generation; }

void AXSY_STORE_CLEAR() {
  AXSY_SOLUTION = AxsySolution();
  ++generation;
}

int AXSY_HELIX_ENTRY_ROOM() {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  int room = 1;
  const int nl = std::min(cs.NLAYER, MAX_LAYERS);
  for (int L = 1; L <= nl; ++L) {
    const LayerKindRow& kind = layer_kind(cs.LAYER_TYPE(L));
    if (!kind.helix_layer || kind.contact) continue;
    room = std::max(room, cs.LAYER_FIRST_ENTRY(L) + cs.LAYER_NSLOT(L) - 1);
  }
  return room;
}

void AXSY_STORE_ALLOCATE(int NL, int NDOF, int M, int NHEL) {
  ++generation;
  AxsySolution& s = AXSY_SOLUTION;
  const auto nl = static_cast<std::size_t>(std::max(NL, 0));
  const auto ndof = static_cast<std::size_t>(std::max(NDOF, 0));
  const auto m = static_cast<std::size_t>(std::max(M, 0));
  const auto nhel = static_cast<std::size_t>(std::max(NHEL, 1));
  s.MRDOF.resize(nl + 1, 0);
  s.NLDOF.resize(nl, 0);
  s.LDOF.resize(4, nl, 0);
  s.KLAY.resize(16, nl, 0.0);
  s.KHEL.resize(9, nhel, 0.0);
  s.KSYS.resize(ndof, ndof, 0.0);
  s.Q0.resize(ndof, 0.0);
  s.A.resize(m, ndof, 0.0);
  s.B.resize(m, 0.0);
  s.X.resize(ndof, 0.0);
  s.FCONT.resize(nl, 0.0);
}

int AXSY_LAYER_MATRIX(int L, std::span<double> K, std::span<int> DOF) {
  const AxsySolution& s = AXSY_SOLUTION;
  const int n = s.NLDOF(L);
  if (layer_kind(CROSS_SECTION_MODEL.LAYER_TYPE(L)).contact) {
    CONTACT_LAYER_STIFFNESS(L, K, DOF);
    return n;
  }
  for (int a = 1; a <= n; ++a) DOF[static_cast<std::size_t>(a - 1)] = s.LDOF(a, L);
  for (int v = 1; v <= n * n; ++v) K[static_cast<std::size_t>(v - 1)] = s.KLAY(v, L);
  return n;
}

int AXSY_LAYER_ROOM() {
  const AxsySolution& s = AXSY_SOLUTION;
  int room = 4;
  for (std::size_t L = 1; L <= s.NLDOF.size(); ++L) room = std::max(room, s.NLDOF(static_cast<int>(L)));
  return room;
}

void AXSY_DOF_BOUNDS(std::span<const double> Q, std::span<double> BOUND) {
  const AxsySolution& s = AXSY_SOLUTION;
  const auto stiffness = [&s](int i) { return s.KSYS(i, i) > 0.0 ? std::sqrt(s.KSYS(i, i)) : 0.0; };
  double y = 0.0;
  for (int j = 1; j <= s.NDOF; ++j)
    if (stiffness(j) > 0.0) y = std::max(y, std::fabs(Q[static_cast<std::size_t>(j - 1)]) / stiffness(j));
  for (int k = 1; k <= s.M; ++k) {
    double reach = 0.0;  // the largest |A(k,i)| / sqrt(K(i,i))
    for (int i = 1; i <= s.NDOF; ++i)
      if (s.A(k, i) != 0.0 && stiffness(i) > 0.0) reach = std::max(reach, std::fabs(s.A(k, i)) / stiffness(i));
    if (reach > 0.0) y = std::max(y, std::fabs(s.B(k)) / reach);
  }
  constexpr double kNone = std::numeric_limits<double>::infinity();
  for (int i = 1; i <= s.NDOF; ++i) {
    const double bound = y > 0.0 && stiffness(i) > 0.0 ? AXSY_DOF_BOUND * y / stiffness(i) : kNone;
    BOUND[static_cast<std::size_t>(i - 1)] = std::isfinite(bound) ? bound : kNone;
  }
}

bool AXSY_RESTRAINED(std::span<const double> Q, std::span<const double> BOUND, bool AXIAL_HELD, bool TWIST_HELD) {
  AxsyRestraintWork work;
  return AXSY_RESTRAINED(AXSY_SOLUTION.X.span(), Q, BOUND, AXIAL_HELD, TWIST_HELD, work);
}

bool AXSY_RESTRAINED(std::span<const double> X, std::span<const double> Q, std::span<const double> BOUND,
                     bool AXIAL_HELD, bool TWIST_HELD, AxsyRestraintWork& WORK) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const AxsySolution& s = AXSY_SOLUTION;
  const auto xi = [X](int i) { return X[static_cast<std::size_t>(i - 1)]; };
  for (int i = 1; i <= s.NDOF; ++i)
    if (std::fabs(xi(i)) >= AXSY_AT_BOUND * BOUND[static_cast<std::size_t>(i - 1)]) return false;

  // The forces of the layers, f = K x of each layer: the sums of the axial
  // forces and of the torsional moments, and the sums of the magnitudes of
  // the axial, torsional and radial ones.
  const auto room = static_cast<std::size_t>(AXSY_LAYER_ROOM());
  std::vector<double>& k = WORK.k;
  std::vector<double>& x = WORK.x;
  std::vector<double>& f = WORK.f;
  std::vector<int>& dof = WORK.dof;
  k.resize(room * room);
  x.resize(room);
  f.resize(room);
  dof.resize(room);
  double axial = 0.0, torsion = 0.0, axial_size = 0.0, torsion_size = 0.0, radial_size = 0.0;
  double radius = 0.0;  // the largest outer radius of a layer
  for (int L = 1; L <= cs.NLAYER; ++L) {
    const int n = AXSY_LAYER_MATRIX(L, k, dof);
    for (int a = 1; a <= n; ++a) x[static_cast<std::size_t>(a - 1)] = xi(dof[static_cast<std::size_t>(a - 1)]);
    MATRIX_PRODUCT_R8(k, x, f, n, n, 1);
    const AxsyLocalUnknowns u = AXSY_LOCAL_UNKNOWNS(L);
    const double fa = f[static_cast<std::size_t>(u.axial() - 1)], ft = f[static_cast<std::size_t>(u.twist() - 1)];
    axial += fa;
    torsion += ft;
    axial_size += std::fabs(fa);
    torsion_size += std::fabs(ft);
    double radial = 0.0;
    for (int i = u.inner_radial(); i <= u.outer_radial(); ++i) radial += std::fabs(f[static_cast<std::size_t>(i - 1)]);
    radial_size += radial;
    const LayerKindRow& kind = layer_kind(cs.LAYER_TYPE(L));
    const double ro =
        kind.contact || kind.ring ? cs.LAYER_GEOMETRY(LG_OUTER_RADIUS, L) : cs.CYLINDER_DATA(CY_OUTER_RADIUS, L);
    radius = std::max(radius, ro);
  }
  if (!(radius > 0.0)) radius = 1.0;

  // One size of the forces of this solution, in the unit of an axial force:
  // a moment counts divided by the outer radius, a radial force per unit
  // length times it. A direction without applied load (a torque of 0)
  // compares with it, not with layer forces that are only rounding.
  const double qa = Q[static_cast<std::size_t>(s.IAXIAL - 1)];
  const double qt = Q[static_cast<std::size_t>(s.ITORS - 1)];
  const double size =
      std::max({std::fabs(qa), axial_size, (std::fabs(qt) + torsion_size) / radius, radial_size * radius});
  if (!AXIAL_HELD && std::fabs(axial - qa) > kEquilibriumTolerance * size) return false;
  if (!TWIST_HELD && std::fabs(torsion - qt) > kEquilibriumTolerance * size * radius) return false;
  return true;
}

void AXSY_STORE_REQUIRE(std::string_view ROUTINE, int IPRINT, int& ISTAT) {
  if (AXSY_SOLUTION.SYSTEM_BUILT) {
    ISTAT = 0;
    return;
  }
  const std::string header = "** Error in routine " + std::string(ROUTINE) + " **";
  rt::write(IPRINT, "(/5X,A/5X,A)", header, "No axi-symmetrical system has been built in this run");
  ISTAT = -1;
}
