// unit_numbers.h - every file unit of the program, who uses it, and the
// steps of a run during which it may be open: one place for the numbers.
//
// A unit joins one file at a time; opening a unit that is already joined
// closes the file before.  So two files that may be open at the same time
// must have units of their own: UNIT_REGISTRY lists every unit with the
// steps in which its file may be open (a set of UnitStep bits), and the
// static_assert below fails when two entries with overlapping steps share
// a number.  A unit used for several files in turn is one entry.
//
// Several numbers appear in error reports ("File unit.....: ") and so keep
// their values.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "runtime/runtime.h"

// Steps of a run, as sets of files that may be open together.  A unit of a
// routine that runs inside another step carries the bits of both.
enum UnitStep : unsigned {
  STEP_READING = 1u << 0,              // the main input and the topic-file readers, one file after another
  STEP_RESPONSE_TABULATION = 1u << 1,  // the axisymmetric response tabulation
  STEP_HELIX_BENDING = 1u << 2,        // the helix bending analysis
  STEP_BITUMEN_BENDING = 1u << 3,      // the bitumen helix bending analysis
  STEP_BENDING_SERIES = 1u << 4,       // the helix bending of a curvature series
  STEP_MODAL_DAMPING = 1u << 5,        // the modal damping analysis
  STEP_STRESS_TABULATION = 1u << 6,    // the stress tabulation and its result database
  STEP_HISTOGRAM = 1u << 7,            // the conversion of a histogram to time series
  STEP_HELIX_FATIGUE = 1u << 8,        // one short-term helix fatigue analysis
  STEP_LONG_TERM = 1u << 9,            // the conditions of a long-term analysis (each a short-term one)
  STEP_LONG_TERM_RESULTS = 1u << 10,   // the accumulated long-term results
  STEP_CAPACITY_CHECK = 1u << 11,      // the extreme analysis's capacity check of each condition
  STEP_LOAD_COMBINATION = 1u << 12,    // the extreme analysis's load combination
  STEP_WHOLE_RUN = ~0u,                // open from start-up to the end of the run
};

// The run.
inline constexpr int STDERR_UNIT = rt::STDERR_UNIT;  // error lines of the runtime and message boxes
inline constexpr int KEYBOARD_UNIT = rt::STDIN_UNIT;  // the keyboard
inline constexpr int CONSOLE_UNIT = rt::STDOUT_UNIT;  // the console
inline constexpr int LISTING_UNIT = 16;               // the listing (main program)
inline constexpr int MAIN_PLOT_UNIT = 47;             // the main plot file (main program, plot file)
inline constexpr int STATUS_FILE_UNIT = 57;           // the manager status file (run control)
inline constexpr int RESULT_FILE_UNIT = 58;           // the manager result-interface file (run control)
inline constexpr int MESSAGE_LOG_UNIT = 102;          // the message log (start-up)

// Reading.
inline constexpr int MAIN_INPUT_UNIT = 12;     // the main input file, then the topic files read before the cross section
inline constexpr int CROSS_SECTION_UNIT = 90;  // the cross-section file, then the topic files read after it
inline constexpr int CAPACITY_CURVE_UNIT = 111;  // a capacity-curve file of the extreme input

// Cross section and bending.
inline constexpr int RESPONSE_TABULATION_PLOT_UNIT = 99;  // response tabulation plot file
inline constexpr int HELIX_RESPONSE_UNIT = 50;            // the scratch file of re-solved states (helix analyses)
inline constexpr int HYSTERESIS_PLOT_UNIT = 48;           // hysteresis plot (helix and bitumen bending)
inline constexpr int HELIX_STRESS_PLOT_UNIT = 49;         // stress plot (helix, bitumen and series bending)
inline constexpr int BITUMEN_COMPARISON_UNIT = 54;        // comparison plot (bitumen bending)
inline constexpr int MAX_FRICTION_PLOT_UNIT = 56;         // maximum friction stress plot (helix bending)
inline constexpr int CURVATURE_SERIES_UNIT = 53;          // curvature series read (series bending)
inline constexpr int BENDING_SERIES_DATA_UNIT = 52;       // stress series written (series bending)
inline constexpr int EIGENMODE_UNIT = 121;                // the eigenmode file (modal damping)
inline constexpr int MODE_SCRATCH_UNIT = 122;             // "temp_modes.dat" (modal damping)
inline constexpr int MODAL_DAMPING_LIST_UNIT = 123;       // "modal_damping.lis"
inline constexpr int MODAL_DAMPING_PLOT_UNIT = 124;       // "modal_damping.plo"
inline constexpr int MODE_LIST_UNIT = 125;                // "modes.lis" and the three mode plot files, in turn

// Stress tabulation.
inline constexpr int RESULT_KEY_UNIT = 100;              // "result_database.key"
inline constexpr int RESULT_DATABASE_UNIT = 101;         // "result_database.db"
inline constexpr int ELEMENT_CURVE_UNIT = 99;            // the scratch file of component curves
inline constexpr int CROSS_SECTION_CURVE_UNIT = 103;     // "cross_section_capacity_curve.dat"
inline constexpr int CAPACITY_CURVE_PLOT_UNIT = 98;      // "capacity_curve.plo"
inline constexpr int HELIX_TABULATION_PLOT_UNIT = 90;    // plot of the helix stress tabulation

// Fatigue.
inline constexpr int HELIX_FATIGUE_SCRATCH_UNIT = 80;  // the scratch file of solved states
inline constexpr int HELIX_FATIGUE_SERIES_UNIT = 81;   // the global response series file
inline constexpr int HELIX_FATIGUE_KEY_UNIT = 82;      // the global response key file
inline constexpr int ST_STRESS_DATA_UNIT = 91;         // short-term output files
inline constexpr int ST_STRESS_KEY_UNIT = 92;
inline constexpr int ST_LIFE_LISTING_UNIT = 93;
inline constexpr int ST_DEBUG_PLOT_UNIT = 94;
inline constexpr int ST_DAMAGE_FILE_UNIT = 95;
inline constexpr int ST_DISTRIBUTION_UNIT = 96;
inline constexpr int ST_HELIX_DATA_UNIT = 97;
inline constexpr int ST_HELIX_KEY_UNIT = 98;
inline constexpr int HISTOGRAM_SERIES_UNIT = 36;        // histogram conversion: the series written
inline constexpr int HISTOGRAM_KEY_UNIT = 24;           // histogram conversion: the key written
inline constexpr int HISTOGRAM_CONDITIONS_UNIT = 48;    // histogram conversion: the conditions written
inline constexpr int LT_RESULTS_UNIT = 106;             // "fatigue_analysis_results.lis"
inline constexpr int UNCERTAINTY_FILE_UNIT = 107;       // "fatigue_damage_uncertainty.dat"
inline constexpr int CONDITION_UNIT = 108;              // condition logs and short-term damage files, in turn
inline constexpr int LT_DAMAGE_FILE_UNIT = 108;         // "accumulated_fatigue_damage.sfd", after the conditions
inline constexpr int CONTRIBUTIONS_FILE_UNIT = 109;     // "fatigue_damage_contributions.dat"
inline constexpr int LT_DISTRIBUTION_UNIT = 110;        // "accumulated_distributions.dis" read back
inline constexpr int LT_HISTOGRAM_UNIT = 111;           // "fatigue_histograms.plo"
inline constexpr int DISTRIBUTION_IN_UNIT = 98;         // distribution accumulation: a short-term distribution read
inline constexpr int DISTRIBUTION_OUT_UNIT = 99;        // distribution accumulation: the accumulated one written

// Extreme analysis.
inline constexpr int UTILISATION_KEY_UNIT = 80;       // utilisation key file
inline constexpr int EXTREME_SERIES_UNIT = 81;        // global response series file
inline constexpr int EXTREME_KEY_UNIT = 82;           // global response key file
inline constexpr int UTILISATION_SERIES_UNIT = 83;    // utilisation series file
inline constexpr int EXTREME_LOADING_PLOT_UNIT = 83;  // "extreme_loading.plo", after the capacity checks

struct UnitEntry {
  int number;
  std::string_view name;
  unsigned steps;  // UnitStep bits: when the unit's file may be open
};

inline constexpr UnitEntry UNIT_REGISTRY[] = {
    {STDERR_UNIT, "STDERR_UNIT", STEP_WHOLE_RUN},
    {KEYBOARD_UNIT, "KEYBOARD_UNIT", STEP_WHOLE_RUN},
    {CONSOLE_UNIT, "CONSOLE_UNIT", STEP_WHOLE_RUN},
    {LISTING_UNIT, "LISTING_UNIT", STEP_WHOLE_RUN},
    {MAIN_PLOT_UNIT, "MAIN_PLOT_UNIT", STEP_WHOLE_RUN},
    {STATUS_FILE_UNIT, "STATUS_FILE_UNIT", STEP_WHOLE_RUN},
    {RESULT_FILE_UNIT, "RESULT_FILE_UNIT", STEP_WHOLE_RUN},
    {MESSAGE_LOG_UNIT, "MESSAGE_LOG_UNIT", STEP_WHOLE_RUN},
    {MAIN_INPUT_UNIT, "MAIN_INPUT_UNIT", STEP_READING},
    {CROSS_SECTION_UNIT, "CROSS_SECTION_UNIT", STEP_READING},
    {CAPACITY_CURVE_UNIT, "CAPACITY_CURVE_UNIT", STEP_READING},
    {RESPONSE_TABULATION_PLOT_UNIT, "RESPONSE_TABULATION_PLOT_UNIT", STEP_RESPONSE_TABULATION},
    {HELIX_RESPONSE_UNIT, "HELIX_RESPONSE_UNIT", STEP_HELIX_BENDING | STEP_BITUMEN_BENDING},
    {HYSTERESIS_PLOT_UNIT, "HYSTERESIS_PLOT_UNIT", STEP_HELIX_BENDING | STEP_BITUMEN_BENDING},
    {HELIX_STRESS_PLOT_UNIT, "HELIX_STRESS_PLOT_UNIT", STEP_HELIX_BENDING | STEP_BITUMEN_BENDING | STEP_BENDING_SERIES},
    {BITUMEN_COMPARISON_UNIT, "BITUMEN_COMPARISON_UNIT", STEP_BITUMEN_BENDING},
    {MAX_FRICTION_PLOT_UNIT, "MAX_FRICTION_PLOT_UNIT", STEP_HELIX_BENDING},
    {CURVATURE_SERIES_UNIT, "CURVATURE_SERIES_UNIT", STEP_BENDING_SERIES},
    {BENDING_SERIES_DATA_UNIT, "BENDING_SERIES_DATA_UNIT", STEP_BENDING_SERIES},
    {EIGENMODE_UNIT, "EIGENMODE_UNIT", STEP_MODAL_DAMPING},
    {MODE_SCRATCH_UNIT, "MODE_SCRATCH_UNIT", STEP_MODAL_DAMPING},
    {MODAL_DAMPING_LIST_UNIT, "MODAL_DAMPING_LIST_UNIT", STEP_MODAL_DAMPING},
    {MODAL_DAMPING_PLOT_UNIT, "MODAL_DAMPING_PLOT_UNIT", STEP_MODAL_DAMPING},
    {MODE_LIST_UNIT, "MODE_LIST_UNIT", STEP_MODAL_DAMPING},
    {RESULT_KEY_UNIT, "RESULT_KEY_UNIT", STEP_STRESS_TABULATION},
    {RESULT_DATABASE_UNIT, "RESULT_DATABASE_UNIT", STEP_STRESS_TABULATION},
    {ELEMENT_CURVE_UNIT, "ELEMENT_CURVE_UNIT", STEP_STRESS_TABULATION},
    {CROSS_SECTION_CURVE_UNIT, "CROSS_SECTION_CURVE_UNIT", STEP_STRESS_TABULATION},
    {CAPACITY_CURVE_PLOT_UNIT, "CAPACITY_CURVE_PLOT_UNIT", STEP_STRESS_TABULATION},
    {HELIX_TABULATION_PLOT_UNIT, "HELIX_TABULATION_PLOT_UNIT", STEP_STRESS_TABULATION},
    {HELIX_FATIGUE_SCRATCH_UNIT, "HELIX_FATIGUE_SCRATCH_UNIT", STEP_HELIX_FATIGUE},
    {HELIX_FATIGUE_SERIES_UNIT, "HELIX_FATIGUE_SERIES_UNIT", STEP_HELIX_FATIGUE},
    {HELIX_FATIGUE_KEY_UNIT, "HELIX_FATIGUE_KEY_UNIT", STEP_HELIX_FATIGUE},
    {ST_STRESS_DATA_UNIT, "ST_STRESS_DATA_UNIT", STEP_HELIX_FATIGUE},
    {ST_STRESS_KEY_UNIT, "ST_STRESS_KEY_UNIT", STEP_HELIX_FATIGUE},
    {ST_LIFE_LISTING_UNIT, "ST_LIFE_LISTING_UNIT", STEP_HELIX_FATIGUE},
    {ST_DEBUG_PLOT_UNIT, "ST_DEBUG_PLOT_UNIT", STEP_HELIX_FATIGUE},
    {ST_DAMAGE_FILE_UNIT, "ST_DAMAGE_FILE_UNIT", STEP_HELIX_FATIGUE},
    {ST_DISTRIBUTION_UNIT, "ST_DISTRIBUTION_UNIT", STEP_HELIX_FATIGUE},
    {ST_HELIX_DATA_UNIT, "ST_HELIX_DATA_UNIT", STEP_HELIX_FATIGUE},
    {ST_HELIX_KEY_UNIT, "ST_HELIX_KEY_UNIT", STEP_HELIX_FATIGUE},
    {HISTOGRAM_SERIES_UNIT, "HISTOGRAM_SERIES_UNIT", STEP_HISTOGRAM},
    {HISTOGRAM_KEY_UNIT, "HISTOGRAM_KEY_UNIT", STEP_HISTOGRAM},
    {HISTOGRAM_CONDITIONS_UNIT, "HISTOGRAM_CONDITIONS_UNIT", STEP_HISTOGRAM},
    {LT_RESULTS_UNIT, "LT_RESULTS_UNIT", STEP_LONG_TERM | STEP_HELIX_FATIGUE | STEP_LONG_TERM_RESULTS},
    {UNCERTAINTY_FILE_UNIT, "UNCERTAINTY_FILE_UNIT", STEP_LONG_TERM | STEP_HELIX_FATIGUE | STEP_LONG_TERM_RESULTS},
    {CONDITION_UNIT, "CONDITION_UNIT", STEP_LONG_TERM | STEP_HELIX_FATIGUE},
    {LT_DAMAGE_FILE_UNIT, "LT_DAMAGE_FILE_UNIT", STEP_LONG_TERM_RESULTS},
    {CONTRIBUTIONS_FILE_UNIT, "CONTRIBUTIONS_FILE_UNIT", STEP_LONG_TERM | STEP_HELIX_FATIGUE | STEP_LONG_TERM_RESULTS},
    {LT_DISTRIBUTION_UNIT, "LT_DISTRIBUTION_UNIT", STEP_LONG_TERM_RESULTS},
    {LT_HISTOGRAM_UNIT, "LT_HISTOGRAM_UNIT", STEP_LONG_TERM_RESULTS},
    {DISTRIBUTION_IN_UNIT, "DISTRIBUTION_IN_UNIT", STEP_LONG_TERM_RESULTS},
    {DISTRIBUTION_OUT_UNIT, "DISTRIBUTION_OUT_UNIT", STEP_LONG_TERM_RESULTS},
    {UTILISATION_KEY_UNIT, "UTILISATION_KEY_UNIT", STEP_CAPACITY_CHECK},
    {EXTREME_SERIES_UNIT, "EXTREME_SERIES_UNIT", STEP_CAPACITY_CHECK | STEP_LOAD_COMBINATION},
    {EXTREME_KEY_UNIT, "EXTREME_KEY_UNIT", STEP_CAPACITY_CHECK | STEP_LOAD_COMBINATION},
    {UTILISATION_SERIES_UNIT, "UTILISATION_SERIES_UNIT", STEP_CAPACITY_CHECK},
    {EXTREME_LOADING_PLOT_UNIT, "EXTREME_LOADING_PLOT_UNIT", STEP_LOAD_COMBINATION},
};

// The index of the second of the first two entries whose files may be open
// together on one number, or ENTRIES.size() when there are none.
constexpr std::size_t first_shared_unit(std::span<const UnitEntry> ENTRIES) {
  for (std::size_t j = 1; j < ENTRIES.size(); ++j)
    for (std::size_t i = 0; i < j; ++i)
      if (ENTRIES[i].number == ENTRIES[j].number && (ENTRIES[i].steps & ENTRIES[j].steps) != 0) return j;
  return ENTRIES.size();
}

static_assert(first_shared_unit(UNIT_REGISTRY) == std::size(UNIT_REGISTRY),
              "two files that may be open together share a unit number");
