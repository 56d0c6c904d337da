// helix_bending_time_series.h - HELIX_TS_BENDING, the stress history of one
// helix element at one section point and one position angle over a time
// series of effective tension and pipe curvature read from a text file;
// declared with the other analysis entries in frame/analysis_entries.h.
//
// The time-series file (FILE, opened by its name as given, without the
// FOLDER prefix) holds one step per line: time, effective tension,
// curvature about axis 2, curvature about axis 3, in free form. Lines whose
// first non-blank characters are "**", "'" or "!" are comments; the data
// end at a line "END" or at the end of the file; a data line is read whole
// (a line longer than 1000 columns is a read error). A data line with fewer
// than four numbers (a blank line too) is a read error.
//
// The stored axisymmetric system is re-solved for every step's tension
// (record 1 of the scratch file "axisymmetrical_response.dat" at the
// reference tension TEFF); HELIX_ASTRESS gives each step's axial and
// axisymmetric bending stress and its own available friction, and the
// kernel of METHOD (2 HELIX_BSTRESS2, the force method; any other value
// HELIX_BSTRESS, the curvature method) the bending and friction stresses.
// PHI comes back wrapped into [0, 2pi).
//
// Output: listing (banner, method, element and position blocks and the
// minimum/maximum table), the result-interface file when
// RUN_CONTROL.RESULT_UNIT > 0 (banner, position block, table),
// "ts_bending_stress.plo" (every block of HELIX_STRESS_TS_OUTPUT) and the
// column file "ts_bending_stress.dat".
//
// Failures (ISTAT = -1; messages on IPRINT, each block after an empty
// line): a LAYER that is not a veduvil tendon, beam or pitch layer of the
// model or an ISLOT that is not one of its slots gives "** Error in routine
// HELIX_TS_BENDING **" alone; a file that cannot be opened gives the
// header, an empty line, "** Error opening formatted ts input file **", an
// empty line and "File name: " with the trimmed name; a file without data
// lines or with a line that cannot be read gives the same with "** Error
// reading formatted ts input file **"; no stored system, a failed
// re-solution, stress routine or kernel gives the header after the failing
// routine's own lines. The series are freed and the scratch file deleted
// on every way out.
#pragma once

#include "frame/analysis_entries.h"
