// axsy_response_table.h - AXSY_RESPONSE_TABLE, the tabulated axisymmetric
// response of one helix component over effective tension levels: the
// available friction, the stress from the axial force and the bending
// stress per unit distance from the component's axis at each level.
//
// Filled by ARETAB (response_tabulation.h) or by the fatigue input reader
// from a table in its input; each fill replaces the arrays of the one
// before (AXSY_RESPONSE_TABLE_REPLACE), and they stay allocated until the
// next fill. The helix stress routines of the fatigue analysis interpolate
// it by effective tension.
//
// BENDING_STRESS is a stress per unit distance: the bending stress computed
// at some distance from the component's axis divided by that distance, so
// a user multiplies it by the distance of its own point.
//
// ARETAB stores its number of levels in NLEVEL before it checks its request
// and leaves the arrays alone for fewer than two levels or a refused
// request, so NLEVEL may disagree with the arrays: a user tests
// AXSY_RESPONSE_TABLE_USABLE() before it reads the table.
#pragma once

#include "runtime/runtime.h"

struct AxsyResponseTable {
  int NLEVEL = 0;                     // number of tension levels
  rt::Array1<double> TENSION;         // (NLEVEL) effective tension of each level
  rt::Array1<double> FRICTION;        // (NLEVEL) available friction per unit length
  rt::Array1<double> AXIAL_STRESS;    // (NLEVEL) stress from the axial force
  rt::Array1<double> BENDING_STRESS;  // (NLEVEL) bending stress per unit distance
};

extern AxsyResponseTable AXSY_RESPONSE_TABLE;

// Releases the four arrays and allocates them anew with N elements each
// (none for N <= 0), every value 0; NLEVEL = N.
void AXSY_RESPONSE_TABLE_REPLACE(int N);

// True when the table can be interpolated: NLEVEL >= 2 and every array
// holds exactly NLEVEL values.
bool AXSY_RESPONSE_TABLE_USABLE();
