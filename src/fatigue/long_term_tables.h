// long_term_tables.h - the paged tables of the long-term fatigue results:
// one column per load case, labelled "case" and the case number, in blocks
// of a fixed number of columns, each block with its own heading.
//
//   PRINT_HOTSPOT_CASE_TABLE   one row per hot spot: the values (damage) or
//                              their reciprocals (life), blocks of 5 columns
//   PRINT_CASE_TABLE           one row per short-term condition
//   PRINT_CASE_TABLE_SELECTED  the same with the columns of a list of cases
//
// Tables are single precision, stored column by column (row index fastest).
// A block: a line of two blanks, the heading line, a line of two blanks,
// one value row per table row; values as E10.4.
#pragma once

#include <span>

inline constexpr int HOTSPOT_CASE_VALUES = 1;
inline constexpr int HOTSPOT_CASE_RECIPROCALS = 2;

// TABLE(NH, NC); MODE HOTSPOT_CASE_VALUES prints the values (damage), any
// other MODE (HOTSPOT_CASE_RECIPROCALS) their reciprocals (life; 1e32 where
// a value is at most 1e-32).  Nothing when NC < 1 or
// NH < 1.
void PRINT_HOTSPOT_CASE_TABLE(std::span<const float> TABLE, int MODE, int NC, int NH, int IUNIT);

// TABLE(LD, NCOL): rows 1 .. NROW, columns (load cases) 1 .. NCOL.  NBLOCK
// (in/out) columns per block: below 1 becomes 5, above 100 becomes 100, and
// the value used is stored back.  Nothing when NCOL < 1 or NROW < 1.
void PRINT_CASE_TABLE(std::span<const float> TABLE, int LD, int NCOL, int NROW, int& NBLOCK, int IUNIT);

// As PRINT_CASE_TABLE with the columns LIST(1 .. NSEL) (case numbers), in
// that order.  Nothing when NSEL < 1 or NROW < 1.
void PRINT_CASE_TABLE_SELECTED(std::span<const float> TABLE, int LD, int NSEL, int NROW, std::span<const int> LIST,
                               int& NBLOCK, int IUNIT);
