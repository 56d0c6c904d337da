// fatigue_input_state.h - what READ_FATIGUE_INPUT keeps for its own use
// while it reads the fatigue input and hands to its end-of-data processing:
// the element's helix component and SN-curve identifiers, the counters of
// hot-spot and position definitions, the switches of what was given, and
// the generation values of an axisymmetric response table.
#pragma once

#include <string>
#include <vector>

#include "frame/text_lines.h"
#include "frame/unit_numbers.h"

inline constexpr int FATIGUE_LINE_LENGTH = 80;  // identifier lines and identifiers

struct FatigueInputState {
  int iunit = MAIN_INPUT_UNIT;  // unit of the file
  int iprint = LISTING_UNIT;    // listing
  int isep = 1;     // 1 separate file: unrecognised lines warned and counted
  int nline = 0;    // physical lines read, comments included
  int line_status = 0;  // of the last line read: 0, -1 a read error, -2 the end of the file
  std::string file = std::string(200, ' ');                  // FOLDER-prefixed name, whole
  std::string line = std::string(RECOLINE_COLUMNS, ' ');     // the whole line last read
  std::string component_id = std::string(FATIGUE_LINE_LENGTH, ' ');  // helix component of the element
  std::string sn_curve_id = std::string(FATIGUE_LINE_LENGTH, ' ');   // SN curve of the element
  std::string generic_name = std::string(FATIGUE_LINE_LENGTH, ' ');  // generic output name, whole
  int hotspot_definitions = 0;   // hot-spot groups given
  int position_definitions = 0;  // position groups given
  int hotspots_specified = 0;    // 1: hot spots from "HOTSPOT SPECIFICATION"
  int hotspot_angles_given = 0;
  int position_angles_given = 0;
  int helix_element_given = 0;
  int table_generation = 0;      // 1: generate AXSY_RESPONSE_TABLE at end of data
  double table_first = 0.0;      // first and last effective tension of the generation
  double table_last = 0.0;
  int table_levels = 0;          // number of tension levels of the generation
  int unknown = 0;               // unrecognised lines reported
  // The lines the end-of-data checks name, 0 while the item was not given
  // (the element's layer and SCF lines are FATIGUE_LOAD_CASES's): the
  // element's SN-curve line, the group lines of the last helix element and
  // cylinder, of the last hot-spot and position definition, and the values
  // of the response-table generation.
  int sn_curve_line = 0;
  int helix_element_line = 0;
  int cylinder_line = 0;
  int hotspot_line = 0;
  int position_line = 0;
  int table_line = 0;
  // The line of each location of "DEBUG FATIGUE STRESS PLOT FILE", in the
  // order of the list (the last group read).
  std::vector<int> debug_plot_lines;
};

// The end-of-data processing of the fatigue input: checks, derived values,
// the print-out of the input, hot spots and load cases, the generation of
// the response table and the allocation of FATIGUE_RESULTS.  ISTAT 0, -1
// (after "** Error in READ_FATIGUE_INPUT **", the lines of the failed
// check, the file's name and the line the check is about on the listing:
// the line that gave the value, or "END" for an item never given), or the
// number of warnings written after "** Warning in READ_FATIGUE_INPUT **"
// (debug plot locations that name no response: the input is read, the
// values are not used).
void FATIGUE_INPUT_END_OF_DATA(FatigueInputState& s, int& ISTAT);
