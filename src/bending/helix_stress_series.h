// helix_stress_series.h - HELIX_STRESS_SERIES, the seven per-time-step
// series of one helix element analysis, through which a producer (the
// short-term helix fatigue analysis, the helix element bending analysis,
// its time-series analysis and the bitumen bending analysis) hands the
// stress history of one element to the routines it calls.
//
// Lifetime: a producer allocates the series at the start of its work, one
// entry per time step (HELIX_STRESS_SERIES_ALLOCATE all seven, or
// HELIX_STRESS_SERIES_ALLOCATE_ONLY those that its run writes and reads),
// and frees them before it returns, on every path
// (HELIX_STRESS_SERIES_FREE). Between analyses nothing is allocated, so a
// reader may use the series only from within a call that the producer
// makes.
//
// Who writes what (the kernels take the series as span arguments, so a
// producer passes e.g. HELIX_STRESS_SERIES.SB.span()):
//   FRIC  HELIX_ASTRESS or HELIX_TAB_ASTRESS; read by HELIX_BSTRESS and
//         HELIX_BSTRESS2
//   SAX   HELIX_ASTRESS, HELIX_TAB_ASTRESS or CYLINDER_ASTRESS
//   SBA   HELIX_ASTRESS or HELIX_TAB_ASTRESS (per unit distance), or the
//         producer at a hot spot
//   SB, SF, KR, KDIR   HELIX_BSTRESS or HELIX_BSTRESS2
#pragma once

#include "runtime/runtime.h"

struct HelixStressSeries {
  int N = 0;                   // entries of each series (0 when not allocated)
  rt::Array1<double> FRIC;     // available friction per unit length of the element
  rt::Array1<double> SAX;      // axial stress from the axisymmetric loading
  rt::Array1<double> SBA;      // bending stress from the axisymmetric loading
  rt::Array1<double> SB;       // local bending stress from the pipe curvature
  rt::Array1<double> SF;       // friction (axial) stress from the pipe curvature
  rt::Array1<double> KR;       // signed resultant curvature
  rt::Array1<double> KDIR;     // curvature direction (radians)
};

extern HelixStressSeries HELIX_STRESS_SERIES;

// Allocates all seven series with N entries each (none for N <= 0), every
// value 0, replacing whatever was allocated before; N is kept in
// HELIX_STRESS_SERIES.N. ISTAT 0, or -1 when the memory cannot be had (the
// series are then left freed).
void HELIX_STRESS_SERIES_ALLOCATE(int N, int& ISTAT);

// The series as bits of a selection.
inline constexpr unsigned HSS_FRIC = 1u, HSS_SAX = 2u, HSS_SBA = 4u, HSS_SB = 8u, HSS_SF = 16u, HSS_KR = 32u,
                          HSS_KDIR = 64u;

// Allocates the series of WHICH (a sum of HSS_ bits) with N entries each
// and their values unset, for a producer that writes every entry before
// anything reads it; the others are left empty (size 0), so that a run
// whose options read a series only in part of its configurations holds no
// memory for it in the others. N is kept in HELIX_STRESS_SERIES.N. ISTAT as
// HELIX_STRESS_SERIES_ALLOCATE.
void HELIX_STRESS_SERIES_ALLOCATE_ONLY(int N, unsigned WHICH, int& ISTAT);

// Frees all seven series; N becomes 0. Harmless when nothing is allocated.
void HELIX_STRESS_SERIES_FREE();

// True while the seven series are allocated with at least one entry.
bool HELIX_STRESS_SERIES_ALLOCATED();
