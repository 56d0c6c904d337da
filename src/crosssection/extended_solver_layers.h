// extended_solver_layers.h - the layers of the system the extended solver
// TORVEX3 stored, as its results and printouts read them back: which layers
// carry a ring stiffness, and the matrix and global dofs of one layer.
#pragma once

#include <span>

// True for a veduvil tendon, beam, pitch or ring-stiffness layer (types 1,
// 2, 3, 5) whose ring-stiffness flag is 1: TORVEX3 adds its ring stiffness
// to the layer's radial diagonal.
bool TORVEX3_RING_LAYER(int L);

// The matrix of layer L of the system TORVEX3 stored and its global dofs:
// for a veduvil contact layer rebuilt by CONTACT_LAYER_STIFFNESS, for any
// other layer KLAY and LDOF. K needs room for MAXLDOF^2 values and DOF for
// MAXLDOF; returns the number of local dofs, NLDOF(L).
int TORVEX3_LAYER_MATRIX(int L, std::span<double> K, std::span<int> DOF);
