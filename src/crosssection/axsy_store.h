// axsy_store.h - the operations on the stored axisymmetric system
// AXSY_SOLUTION (axsy_solution.h) that both axisymmetric solvers and the
// later readers share: emptying it, sizing its common arrays, the room of
// its per-helix-entry table, the outer radial dof of a layer by the
// numbering contract, and the test that a system was built in this run.
#pragma once

#include <string_view>

// Empties the store as at program start: SYSTEM_BUILT false, every count 0,
// every array released.
void AXSY_STORE_CLEAR();

// The number of columns KHEL needs for the cross section in
// CROSS_SECTION_MODEL: the highest helix entry number that a layer of code
// 1, 2, 3 or 5 uses (LAYER_FIRST_ENTRY(L) + LAYER_NSLOT(L) - 1), at least 1.
int AXSY_HELIX_ENTRY_ROOM();

// Sizes the arrays that both solvers fill for NL layers, NDOF dofs, M
// constraint rows and NHEL helix entries, every value zero: MRDOF(NL + 1),
// NLDOF(NL), LDOF(4, NL), KLAY(16, NL), KHEL(9, max(1, NHEL)),
// KSYS(NDOF, NDOF), Q0(NDOF), A(M, NDOF), X(NDOF), FCONT(NL). Every array
// gets exactly the size of this system, so a second build in one process
// never writes past a smaller first one. The fields that only the extended
// solver fills (MCDOF, KCON, CCFORC) are not touched.
void AXSY_STORE_ALLOCATE(int NL, int NDOF, int M, int NHEL);

// The outer radial dof of layer L: MRDOF(L) + 1 when the layer has 4 or
// more local dofs (two radial ones), else MRDOF(L).
int AXSY_OUTER_RADIAL_DOF(int L);

// A reader of the store calls this before it touches the store: when no
// solver has built a system in this run it writes an empty line, "** Error
// in routine " ROUTINE " **" and "No axi-symmetrical system has been built
// in this run" (after five blanks) to IPRINT and sets ISTAT = -1; otherwise
// ISTAT = 0.
void AXSY_STORE_REQUIRE(std::string_view ROUTINE, int IPRINT, int& ISTAT);
