// extreme_analysis.h - the extreme response analysis driver
// EXTREME_ANALYSIS (declared with the other entries in
// frame/analysis_entries.h): the capacity check of every extreme condition,
// the result summary (deterministic and, in statistical mode, statistical
// extreme utilisation per load case and condition, and the largest per load
// case) on the listing and the result-interface file, and the extreme load
// combination of the load cases with the largest deterministic
// utilisation; and its two table helpers.
//
// Table layouts: a cell is 10 characters, E10.4 or "  ---     "; the cell
// table comes in blocks of 5 conditions: an empty line,
// "Load case/Load condition   " after 5 blanks, an empty line, the column
// line 7X,(4X,I4,4X) per condition, a blank list-directed line, then per
// load case 3X,I4 and 2X,A10 per condition.
#pragma once

#include <span>
#include <string>

// CELL (10 characters) = "  ---     " when FLAG is not 0, else VALUE as
// E10.4.
void FORMAT_INTEGER_CELL(int FLAG, float VALUE, std::string& CELL);

// The cell table CELL(NLC, NCOND) (by columns) on IUNIT in blocks of 5
// conditions; nothing when NLC or NCOND is below 1.
void PRINT_LOAD_CASE_TABLE(int NLC, int NCOND, std::span<const std::string> CELL, int IUNIT);
