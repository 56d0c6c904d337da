// extended_solver_layers.h - the layers of the system the extended solver
// TORVEX3 stored, as its results and printouts read them back: which layers
// carry a ring stiffness (the matrix and global dofs of one layer are
// AXSY_LAYER_MATRIX of axsy_store.h).
#pragma once

// True for a veduvil tendon, beam, pitch or ring-stiffness layer (types 1,
// 2, 3, 5) whose ring-stiffness flag is 1: TORVEX3 adds its ring stiffness
// to the layer's radial diagonal.
bool TORVEX3_RING_LAYER(int L);
