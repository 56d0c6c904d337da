// axsy_store.h - the operations on the stored axisymmetric system
// AXSY_SOLUTION (axsy_solution.h) that both axisymmetric solvers and the
// later readers share: emptying it, sizing its common arrays, the room of
// its per-helix-entry table, the matrix of one layer, the test that a solution
// belongs to a restrained cross section, and the test that a system was
// built in this run.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "crosssection/axsy_unknowns.h"

// The artificial bound of the dofs in a solver's solution of the stored
// system, in multiples of each dof's natural displacement
// (AXSY_DOF_BOUNDS).
inline constexpr double AXSY_DOF_BOUND = 10000000000.0;

// A dof this close to its bound (relatively) lies at it (AXSY_RESTRAINED).
inline constexpr double AXSY_AT_BOUND = 1.0 - 1e-9;

// Empties the store as at program start: SYSTEM_BUILT false, every count 0,
// every array released.
void AXSY_STORE_CLEAR();

// A number that changes whenever the store is emptied or sized for a
// system (AXSY_STORE_CLEAR, AXSY_STORE_ALLOCATE): what a reader keeps of
// the stored system beyond one call (a re-solution's memory of solved
// levels) belongs to the system of one such number.
unsigned AXSY_STORE_GENERATION();

// The number of columns KHEL needs for the cross section in
// CROSS_SECTION_MODEL: the highest helix entry number that a layer of code
// 1, 2, 3 or 5 uses (LAYER_FIRST_ENTRY(L) + LAYER_NSLOT(L) - 1), at least 1.
int AXSY_HELIX_ENTRY_ROOM();

// Sizes the arrays that both solvers fill for NL layers, NDOF dofs, M
// constraint rows and NHEL helix entries, every value zero: MRDOF(NL + 1),
// NLDOF(NL), LDOF(4, NL), KLAY(16, NL), KHEL(9, max(1, NHEL)),
// KSYS(NDOF, NDOF), Q0(NDOF), A(M, NDOF), B(M), X(NDOF), FCONT(NL). Every array
// gets exactly the size of this system, so a second build in one process
// never writes past a smaller first one. The fields that only the extended
// solver fills (MCDOF, KCON, CCFORC) are not touched.
void AXSY_STORE_ALLOCATE(int NL, int NDOF, int M, int NHEL);

// The matrix of layer L of the stored system and its global dofs: for a
// veduvil contact layer rebuilt by CONTACT_LAYER_STIFFNESS, for any other
// layer KLAY and LDOF. K needs room for AXSY_LAYER_ROOM()^2 values and DOF
// for AXSY_LAYER_ROOM(); returns the number of local dofs, NLDOF(L).
int AXSY_LAYER_MATRIX(int L, std::span<double> K, std::span<int> DOF);

// The largest number of local dofs of a layer of the stored system.
int AXSY_LAYER_ROOM();

// The artificial bounds of the dofs of the stored system solved under the
// load vector Q: BOUND(i) = AXSY_DOF_BOUND times the natural displacement
// Y / sqrt(KSYS(i,i)) of dof i, where Y is the largest of the loads
// |Q(j)| / sqrt(KSYS(j,j)) and of the constants |B(k)| of the rows over
// the largest |A(k,i)| / sqrt(KSYS(i,i)) of their dofs (the scaled
// displacement that closes the row's gap); infinite for a dof without
// stiffness of its own, or when there is neither load nor gap.  Every
// quantity scales alike under a change of units, of the moduli or of the
// loads, so a bound binds on the same sections in m and in mm: a
// restrained section's dofs stay within a few orders of their natural
// displacement, while a mechanism, held by nothing but the diagonal shift
// of QL (about 1e-15 of the stiffness), runs out to about 1e15 of it.
void AXSY_DOF_BOUNDS(std::span<const double> Q, std::span<double> BOUND);

// What AXSY_DOF_BOUNDS reads of the stored system: the square root of each
// dof's stiffness KSYS(i,i) (0 where it is not positive) and the largest
// scaled displacement that closes the gap of a row, taken at the first call
// on a system and kept for every later call on the same one
// (AXSY_STORE_GENERATION). Once it has the size of the stored system, a
// call allocates nothing.
struct AxsyBoundScales {
  bool taken = false;
  unsigned generation = 0;  // AXSY_STORE_GENERATION of the system taken
  double gap = 0.0;         // the largest |B(k)| over the row's reach
  std::vector<double> stiffness;
};

// As AXSY_DOF_BOUNDS, with the scales of the stored system kept in KEPT
// from an earlier call (a re-solution bounds every level by its own loads).
void AXSY_DOF_BOUNDS(std::span<const double> Q, std::span<double> BOUND, AxsyBoundScales& KEPT);

// True when the solution X of the stored system, solved under the load
// vector Q (the pressure and end-cap loads with the applied tension and
// torque) with the bounds BOUND (AXSY_DOF_BOUNDS), belongs to a restrained
// cross section. A cross section that is a mechanism lets QL run a dof out
// to its artificial bound, or leaves the layers out of equilibrium with the
// loads; so the solution fails when a dof lies at its bound, or, for a
// direction that is not held
// (AXIAL_HELD, TWIST_HELD), when the axial forces of the layers do not add
// up to the true axial force Q(IAXIAL), or their torsional moments to the
// torque Q(ITORS), within 1e-6 of the size of the forces of the solution:
// the largest of the true axial force, the sum of the magnitudes of the
// layers' axial forces, the torque and the layers' torsional moments
// divided by the largest outer radius R of the layers, and their radial
// forces times R (moments are compared with that size times R). A held
// direction has no applied load to compare with: its reaction takes what
// the layers carry.
bool AXSY_RESTRAINED(std::span<const double> Q, std::span<const double> BOUND, bool AXIAL_HELD, bool TWIST_HELD);

// The work space of AXSY_RESTRAINED: what the verdict reads of the layers
// of the stored system (each layer's matrix, its global dofs and the
// positions of its own unknowns, and the largest outer radius), taken at
// the first call on a system and kept for every later call on the same
// one (AXSY_STORE_GENERATION), and the displacements and forces of one
// layer. Once it has the size of the stored system, a call allocates
// nothing.
struct AxsyRestraintWork {
  struct Layer {
    int order = 0;                // local dofs, NLDOF(L)
    std::size_t matrix = 0;       // its first value in K
    std::size_t dofs = 0;         // its first value in DOF
    AxsyLocalUnknowns unknowns;
  };
  bool taken = false;
  unsigned generation = 0;  // AXSY_STORE_GENERATION of the system taken
  double radius = 1.0;      // the largest outer radius of a layer (1 where none is positive)
  std::vector<Layer> layers;
  std::vector<double> k, x, f;  // the layers' matrices one after the other, by columns
  std::vector<int> dof;         // the layers' global dofs one after the other
};

// As AXSY_RESTRAINED, for a solution X of the stored system other than the
// stored one (a re-solution under other loads Q), in the caller's work
// space WORK, which may hold the layers of the stored system from an
// earlier call.
bool AXSY_RESTRAINED(std::span<const double> X, std::span<const double> Q, std::span<const double> BOUND,
                     bool AXIAL_HELD, bool TWIST_HELD, AxsyRestraintWork& WORK);

// The equilibrium part of that verdict alone, for a solution X that lies
// inside its bounds (every |X(i)| below AXSY_AT_BOUND times its bound, as
// the caller has tested): true when the layers' forces balance the loads
// Q as AXSY_RESTRAINED requires.
bool AXSY_BALANCED(std::span<const double> X, std::span<const double> Q, bool AXIAL_HELD, bool TWIST_HELD,
                   AxsyRestraintWork& WORK);

// The line of the solvers' report on a solution that fails AXSY_RESTRAINED.
inline constexpr std::string_view AXSY_MECHANISM_TEXT = "The cross section is not restrained (a mechanism)";

// A reader of the store calls this before it touches the store: when no
// solver has built a system in this run it writes an empty line, "** Error
// in routine " ROUTINE " **" and "No axi-symmetrical system has been built
// in this run" (after five blanks) to IPRINT and sets ISTAT = -1; otherwise
// ISTAT = 0.
void AXSY_STORE_REQUIRE(std::string_view ROUTINE, int IPRINT, int& ISTAT);
