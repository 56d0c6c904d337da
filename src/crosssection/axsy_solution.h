// axsy_solution.h - AXSY_SOLUTION, the stored axisymmetric system of the
// cross section: numbering of the degrees of freedom (dofs), element and
// layer stiffness matrices, system matrix, pressure and end-cap load vector,
// constraint matrix, solution and layer-interface contact forces.
//
// Whichever axisymmetric solver runs (TORVEX3, the default, or TORVEX2)
// allocates and fills it once per run; it then stays unchanged to the end of
// the run. The re-solvers (AXSYRESP and the response-file writers) solve it
// again for other loads into their callers' arrays and never write into it.
//
// Empty at program start: SYSTEM_BUILT false, every count 0, no array
// allocated (size 0). Each solver allocates an array only when it is not yet
// allocated (a later call reuses the first size). A reader that may run
// without an axisymmetric step tests SYSTEM_BUILT first.
//
// Numbering contract. Both solvers number the radial dofs layer by layer
// from the inside out (two, inner and outer, for layer types 12, 14, 22 and,
// with TORVEX3, 4; one for every other layer) and put the axial and the
// rotation dof after them, at different places:
//                 TORVEX3                          TORVEX2
//   NRAD          R, the last radial dof           R + 1 (a dof that carries nothing)
//   IAXIAL        NRAD + 1                         R + 2
//   ITORS         NRAD + 2                         R + 3
//   NDOF          NRAD + 2 + contact dofs          R + 3
//   MRDOF(NL+1)   NRAD                             R + 1
// (R the number of radial dofs.) Every reader therefore takes positions from
// MRDOF, NLDOF, LDOF, IAXIAL, ITORS and NDOF, never from a formula: a layer's
// local displacements are X(LDOF(1 .. NLDOF(i), i)); the interface between
// layers k and k + 1 joins the outer radial dof of layer k (MRDOF(k) + 1 when
// NLDOF(k) >= 4, else MRDOF(k)) and the inner radial dof MRDOF(k + 1).
//
// Constraint rows of A: row r stands for A(r,:)·x + B(r) = 0 when r <= ME
// and A(r,:)·x + B(r) >= 0 otherwise; the constants B are kept with the rows
// and every re-solution uses them. In this order:
//   1. rows 1 .. NBC: one per fixed dof (rotation, then axial displacement,
//      then the inner radial dof of a thick first layer), coefficient 1.0;
//   2. (TORVEX3) one equality row per bonded interface (consecutive plies of
//      one composite pipe), ascending;
//   3. one inequality row per other interface, ascending: -1.0 at the outer
//      radial dof of layer k, +1.0 at the inner radial dof of layer k + 1;
//   4. (TORVEX3) one inequality row per veduvil contact layer, in the order
//      of the model's contact-layer list: 1/(2 RP) at both radial dofs of the
//      layer, -1.0 at each of its circumferential-strain dofs, and the
//      constant (RP - RLOCK)/RP (RLOCK the locking pitch radius); every
//      other row has the constant 0.
// The multiplier of an interface row is the contact force per unit pipe
// length across it: without bonded interfaces interface k is row NBC + k;
// with ed = ME - NBC bonded interfaces a bonded one is row NBC + (its place
// among the bonded ones) and another one row NBC + ed + (its place among the
// others). The multiplier of the row of veduvil contact layer c is
// U(NBC + NL - 1 + c).
//
// Other names of the same fields in the standard solver's description:
// NDOFLAY = NLDOF, LAYDOF = LDOF, Q = Q0, KCONT = KCON, ccforc = CCFORC.
#pragma once

#include <span>

#include "runtime/runtime.h"

struct AxsySolution {
  // True once a solver has built the system in this run and solved it
  // (status 0); false again from the start of a solver call until its
  // solution has passed, so that no later analysis re-solves a system whose
  // solver failed.
  bool SYSTEM_BUILT = false;

  // ---- Counts --------------------------------------------------------------
  int NDOF = 0;     // number of dofs
  int IAXIAL = 0;   // axial dof: where an applied effective tension acts
  int ITORS = 0;    // rotation (twist) dof: where an applied torque acts
  int NRAD = 0;     // radial dof bound (see the numbering table above)
  int MAXLDOF = 0;  // (TORVEX3) largest local dof count of a layer: 4, or
                    // 4 + the largest slot count of a veduvil contact layer
  int NBC = 0;      // boundary-condition rows, rows 1 .. NBC of A (0 to 3)
  int ME = 0;       // equality rows (NBC + bonded ply interfaces)
  int M = 0;        // constraint rows: NL - 1 + NBC (+ veduvil contact layers)

  // ---- Numbering -----------------------------------------------------------
  // (NL + 1) first radial dof of layer i; entry NL + 1 as in the table above.
  rt::Array1<int> MRDOF;
  // (NL + 1) (TORVEX3) first circumferential-strain dof of a veduvil contact
  // layer, 0 for other layers; entry NL + 1 = NDOF.
  rt::Array1<int> MCDOF;
  // (NL) local dofs of layer i: 3 or 4; slots + 4 for a veduvil contact layer.
  rt::Array1<int> NLDOF;
  // (4, NL) global dof of each local dof of a non-contact layer, in the order
  // of its layer matrix: (radial, axial, rotation) or (inner radial, outer
  // radial, axial, rotation); for a helix layer entries 1, 2, 3 are its
  // radial, axial and twist dofs. Not set for veduvil contact layers.
  rt::Array2<int> LDOF;

  // ---- Matrices and vectors (real*8, by columns) ---------------------------
  // (16, NL) the matrix of a non-contact layer, NLDOF(i)^2 values by columns
  // at the start of column i. Not set for veduvil contact layers (their
  // matrix is rebuilt by CONTACT_LAYER_STIFFNESS).
  rt::Array2<double> KLAY;
  // (9, max(1, E)) the 3 by 3 matrix of ONE element of each helix entry, by
  // columns; entry LAYER_FIRST_ENTRY(L) + s - 1 for slot s of layer L (the
  // entries number the slots of the layers of types 1, 2, 3 and 5).
  rt::Array2<double> KHEL;
  // (25, max(1, contact entries)) (TORVEX3) the unscaled 5 by 5 matrix of one
  // helix contact element of each contact entry, by columns, as
  // HELIX_CONTACT_ELEMENT_ISO or HELIX_CONTACT_ELEMENT_ORTHO gave it; entry
  // CONTACT_FIRST_ENTRY(L) + s - 1 for slot s of contact layer L.
  rt::Array2<double> KCON;
  // (NDOF, NDOF) the assembled system matrix.
  rt::Array2<double> KSYS;
  // (NDOF) load vector of hydrostatic pressures, initial contact pressures
  // and end-cap forces, without the applied tension and torque; Q0(IAXIAL)
  // is the total end-cap force. A re-solution adds its tension to entry
  // IAXIAL and sets entry ITORS to its torque.
  rt::Array1<double> Q0;
  // (M, NDOF) the constraint matrix, rows as described above.
  rt::Array2<double> A;
  // (M) the constants of the constraint rows (0 but for the locking rows
  // of the veduvil contact layers).
  rt::Array1<double> B;

  // ---- Solution ------------------------------------------------------------
  // (NDOF) the solution of the solver's own load case.
  rt::Array1<double> X;
  // (NL) contact force per unit length of interface k (layers k and k + 1),
  // k = 1 .. NL - 1; entry NL is 0. All 0 after a failed solution.
  rt::Array1<double> FCONT;
  // (max(1, veduvil contact layers)) (TORVEX3) ring force of each veduvil
  // contact layer, from CONTACT_LAYER_RING_FORCES.
  rt::Array1<double> CCFORC;
};

extern AxsySolution AXSY_SOLUTION;

// True when the first N local unknowns of layer L (in the order of its layer
// matrix: the radial dof or dofs, the axial strain, the twist) all lie in the
// solution vector X: N is 1 .. NLDOF(L) and each of their dofs within X.
bool layer_unknowns_available(std::span<const double> X, int L, int N);

// Gathers those N unknowns of layer L from X into U(1 .. N). Unknowns that are
// not available, or more than U holds, are a program fault (rt::index_error):
// the store and the solution vector do not belong together.
void gather_layer_unknowns(std::span<const double> X, int L, int N, std::span<double> U);
