// axsy_unknowns.h - the map of the unknowns of the axisymmetric system:
// where each unknown of a layer stands among the layer's own unknowns (the
// order of its layer matrix, which the element kernels fix), and which
// unknown of the whole system it is (the numbering of AXSY_SOLUTION, which
// the solvers choose). The assembly, the store, the re-solutions and the
// stress tables take every position from here.
//
// A layer's own unknowns, in the order of its matrix: its radial
// displacements (one, or the inner and the outer one), the axial strain, the
// twist, then for a veduvil contact layer one circumferential strain per
// slot. Of the system: the radial unknowns layer by layer from the inside
// out (MRDOF the first of a layer), the axial and twist unknowns shared by
// every layer (IAXIAL, ITORS), then the contact layers' own unknowns (MCDOF
// the first of a layer).
#pragma once

#include <span>

// The positions (from 1) of a layer's unknowns among its own.
struct AxsyLocalUnknowns {
  int radial = 0;  // radial unknowns: 1, or 2 (inner, outer)
  int slots = 0;   // circumferential strains of a contact layer's slots

  constexpr int inner_radial() const { return 1; }
  constexpr int outer_radial() const { return radial; }
  constexpr int axial() const { return radial + 1; }
  constexpr int twist() const { return radial + 2; }
  constexpr int slot(int S) const { return radial + 2 + S; }
  constexpr int count() const { return radial + 2 + slots; }
};

// The own unknowns of layer L of CROSS_SECTION_MODEL by its layer kind (and
// slot count); radial 0 for a code that is no layer kind.
AxsyLocalUnknowns AXSY_LOCAL_UNKNOWNS(int L);

// The system's unknown of own unknown I (1 .. count) of layer L, by the
// numbering kept in AXSY_SOLUTION.
int AXSY_LAYER_DOF(int L, int I);

// All own unknowns of layer L as system unknowns into DOF(1 .. count), in
// the order of the layer's matrix; returns their count. DOF must hold them.
int AXSY_LAYER_DOFS(int L, std::span<int> DOF);

// The inner and the outer radial unknown of layer L in the system (the same
// one for a layer with one radial unknown). The interface between layers k
// and k + 1 joins AXSY_OUTER_RADIAL_DOF(k) and AXSY_INNER_RADIAL_DOF(k + 1).
int AXSY_INNER_RADIAL_DOF(int L);
int AXSY_OUTER_RADIAL_DOF(int L);
