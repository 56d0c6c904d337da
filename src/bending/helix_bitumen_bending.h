// helix_bitumen_bending.h - HELIX_BITUMEN_BENDING, the bitumen bending
// analysis of one helix element of a veduvil tendon or beam layer, declared
// with the other analysis entries in frame/analysis_entries.h.
//
// The pipe is bent in a sine of amplitude KAMP and direction KDIR with the
// period TPER, NTPER steps per period over NPER periods (NS = NTPER NPER
// steps, DT = TPER/NTPER, TIME(i) = (i - 1) DT, K1 = KAMP cos KDIR sin(OMEGA
// TIME), K2 = KAMP sin KDIR sin(OMEGA TIME), OMEGA = 2pi/TPER with the
// single-precision 2pi), at the effective tension TEFF. At NPOS positions
// spread over PRANGE the element's friction stress of the bitumen model
// (HELIX_BITUMEN_BSTRESS, stiffness BK, damping BC) is compared with full
// stick and with the stick/slip model (HELIX_BSTRESS, curvature method).
//
// Output: listing (banner, element block, per position the position block
// and the minimum/maximum table of HELIX_STRESS_TS_OUTPUT, then the
// summary); the summary also on standard output; "bitumen_hysteresis.plo"
// (one curve per position: SAX + SF, and SBA + SB as well for a veduvil
// beam layer, against the resultant curvature), "bitumen_bending_stress.plo"
// (the blocks of HELIX_STRESS_TS_OUTPUT per position) and
// "bitumen_bending_stress2.plo" (per position full stick against the
// bitumen model and full stick against the stick/slip model, over time);
// "axisymmetrical_response.dat" scratch, deleted on return.
//
// Summary per position: APOS (the wrapped position, degrees), SSMAX and
// SFMAX the largest full-stick and bitumen friction stresses (largest
// value, not magnitude), and SFMAX/SSMAX (0 when SSMAX <= 0); ahead of it
// the element block and the parameter block (C, K, the largest resultant
// curvature at the first position, T, NTPER, DT, EA, R, the lay angle,
// C/T and (C/T)(R^2/EA)).
//
// Failures (ISTAT = -1; after the failing routine's own lines the listing
// gets an empty line and "** Error in routine HELIX_BITUMEN_BENDING **"):
// LAYER not a veduvil tendon or beam layer of the model, ISLOT not one of
// its slots, NPOS < 2 or above 100 (the banner and the header, then the
// main input's line of the value); more steps NTPER NPER than an integer
// holds; NTPER or NPER below 1, a lay angle of 0, a period TPER not
// greater than 0 or a negative K or C (the header and a line naming the
// value, then the file and the line that gave it: the main input's third
// line of the data group, or the cross-section data's line of the layer's
// lay angle, and "Value not accepted: " naming the value); no stored
// system, a failed re-solution, stress routine or kernel; an output file
// that cannot be opened. Every series is freed and the scratch file
// deleted on every way out; plot files keep what was written.
#pragma once

#include "frame/analysis_entries.h"
