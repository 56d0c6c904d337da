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
  AxsyBoundScales kept;
  AXSY_DOF_BOUNDS(Q, BOUND, kept);
}

namespace {

// Takes into W what the bounds read of the stored system (AxsyBoundScales).
void take_bound_scales(AxsyBoundScales& w) {
  const AxsySolution& s = AXSY_SOLUTION;
  w.stiffness.resize(static_cast<std::size_t>(std::max(s.NDOF, 0)));
  for (int i = 1; i <= s.NDOF; ++i)
    w.stiffness[static_cast<std::size_t>(i - 1)] = s.KSYS(i, i) > 0.0 ? std::sqrt(s.KSYS(i, i)) : 0.0;
  const auto stiffness = [&w](int i) { return w.stiffness[static_cast<std::size_t>(i - 1)]; };
  double y = 0.0;
  for (int k = 1; k <= s.M; ++k) {
    double reach = 0.0;  // the largest |A(k,i)| / sqrt(K(i,i))
    for (int i = 1; i <= s.NDOF; ++i)
      if (s.A(k, i) != 0.0 && stiffness(i) > 0.0) reach = std::max(reach, std::fabs(s.A(k, i)) / stiffness(i));
    if (reach > 0.0) y = std::max(y, std::fabs(s.B(k)) / reach);
  }
  w.gap = y;
  w.generation = AXSY_STORE_GENERATION();
  w.taken = true;
}

}  // namespace

void AXSY_DOF_BOUNDS(std::span<const double> Q, std::span<double> BOUND, AxsyBoundScales& KEPT) {
  const AxsySolution& s = AXSY_SOLUTION;
  if (!KEPT.taken || KEPT.generation != AXSY_STORE_GENERATION() ||
      KEPT.stiffness.size() != static_cast<std::size_t>(std::max(s.NDOF, 0)))
    take_bound_scales(KEPT);
  const auto stiffness = [&KEPT](int i) { return KEPT.stiffness[static_cast<std::size_t>(i - 1)]; };
  double y = 0.0;
  for (int j = 1; j <= s.NDOF; ++j)
    if (stiffness(j) > 0.0) y = std::max(y, std::fabs(Q[static_cast<std::size_t>(j - 1)]) / stiffness(j));
  y = std::max(y, KEPT.gap);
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

namespace {

// Takes into W what the verdict reads of the layers of the stored system:
// each layer's matrix (AXSY_LAYER_MATRIX) and global dofs, the positions
// of its own unknowns, and the largest outer radius of a layer.
void take_layers(AxsyRestraintWork& w) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const auto room = static_cast<std::size_t>(AXSY_LAYER_ROOM());
  const auto nl = static_cast<std::size_t>(std::max(cs.NLAYER, 0));
  w.layers.resize(nl);
  w.k.resize(nl * room * room);
  w.dof.resize(nl * room);
  w.x.resize(room);
  w.f.resize(room);
  std::size_t matrix = 0, dofs = 0;
  double radius = 0.0;
  for (int L = 1; L <= cs.NLAYER; ++L) {
    AxsyRestraintWork::Layer& layer = w.layers[static_cast<std::size_t>(L - 1)];
    const std::span<double> k(w.k.data() + matrix, room * room);
    const std::span<int> dof(w.dof.data() + dofs, room);
    layer.order = AXSY_LAYER_MATRIX(L, k, dof);
    layer.matrix = matrix;
    layer.dofs = dofs;
    layer.unknowns = AXSY_LOCAL_UNKNOWNS(L);
    const auto n = static_cast<std::size_t>(layer.order);
    matrix += n * n;
    dofs += n;
    const LayerKindRow& kind = layer_kind(cs.LAYER_TYPE(L));
    const double ro =
        kind.contact || kind.ring ? cs.LAYER_GEOMETRY(LG_OUTER_RADIUS, L) : cs.CYLINDER_DATA(CY_OUTER_RADIUS, L);
    radius = std::max(radius, ro);
  }
  w.radius = radius > 0.0 ? radius : 1.0;
  w.generation = AXSY_STORE_GENERATION();
  w.taken = true;
}

// F(1 .. n) = K X of one layer: K its matrix of order n by columns, DOF its
// global dofs, X the solution of the system; each sum in ascending order of
// the layer's dofs. ORDER is n where it is known at compile time (the
// orders of the common layers, whose loops the compiler then unrolls), 0
// where it is not.
template <std::size_t ORDER>
void layer_forces(std::size_t n, const double* k, const int* dof, std::span<const double> X, double* x, double* f) {
  if constexpr (ORDER > 0) n = ORDER;
  for (std::size_t a = 0; a < n; ++a) x[a] = X[static_cast<std::size_t>(dof[a] - 1)];
  for (std::size_t i = 0; i < n; ++i) {
    double sum = 0.0;
    for (std::size_t j = 0; j < n; ++j) sum += k[i + j * n] * x[j];
    f[i] = sum;
  }
}

}  // namespace

bool AXSY_RESTRAINED(std::span<const double> X, std::span<const double> Q, std::span<const double> BOUND,
                     bool AXIAL_HELD, bool TWIST_HELD, AxsyRestraintWork& WORK) {
  for (int i = 1; i <= AXSY_SOLUTION.NDOF; ++i) {
    const auto at = static_cast<std::size_t>(i - 1);
    if (std::fabs(X[at]) >= AXSY_AT_BOUND * BOUND[at]) return false;
  }
  return AXSY_BALANCED(X, Q, AXIAL_HELD, TWIST_HELD, WORK);
}

bool AXSY_BALANCED(std::span<const double> X, std::span<const double> Q, bool AXIAL_HELD, bool TWIST_HELD,
                   AxsyRestraintWork& WORK) {
  const AxsySolution& s = AXSY_SOLUTION;

  // The layers are taken once per stored system, not at every solution:
  // a series re-solved level by level is judged at every level.
  if (!WORK.taken || WORK.generation != AXSY_STORE_GENERATION() ||
      WORK.layers.size() != static_cast<std::size_t>(std::max(CROSS_SECTION_MODEL.NLAYER, 0)))
    take_layers(WORK);

  // The forces of the layers, f = K x of each layer: the sums of the axial
  // forces and of the torsional moments, and the sums of the magnitudes of
  // the axial, torsional and radial ones.
  double* const x = WORK.x.data();
  double* const f = WORK.f.data();
  double axial = 0.0, torsion = 0.0, axial_size = 0.0, torsion_size = 0.0, radial_size = 0.0;
  for (const AxsyRestraintWork::Layer& layer : WORK.layers) {
    const auto n = static_cast<std::size_t>(layer.order);
    const double* const k = WORK.k.data() + layer.matrix;
    const int* const dof = WORK.dof.data() + layer.dofs;
    if (n == 3)
      layer_forces<3>(n, k, dof, X, x, f);  // one radial unknown
    else if (n == 4)
      layer_forces<4>(n, k, dof, X, x, f);  // two radial unknowns
    else
      layer_forces<0>(n, k, dof, X, x, f);
    const AxsyLocalUnknowns u = layer.unknowns;
    const double fa = f[static_cast<std::size_t>(u.axial() - 1)], ft = f[static_cast<std::size_t>(u.twist() - 1)];
    axial += fa;
    torsion += ft;
    axial_size += std::fabs(fa);
    torsion_size += std::fabs(ft);
    double radial = 0.0;
    for (int i = u.inner_radial(); i <= u.outer_radial(); ++i) radial += std::fabs(f[static_cast<std::size_t>(i - 1)]);
    radial_size += radial;
  }
  const double radius = WORK.radius;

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
