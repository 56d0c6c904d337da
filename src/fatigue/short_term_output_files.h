// short_term_output_files.h - the output files of one short-term fatigue
// analysis as ST_FPROS and its writers share them: their units, the state
// kept from the first to the last ST_FPROS call, and the opening of an
// output file with its error lines.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "frame/unit_numbers.h"
#include "runtime/runtime.h"

// The state that lives from the first to the last ST_FPROS call of one
// short-term analysis: the last record written to each direct-access
// output file, and whether an output file could not be opened or written.
// ST_FPROS has no status: its caller tests OUTPUT_ERROR after each call and
// ends the analysis with a failure when it is 1 (the error lines are on the
// listing).  The first call sets it back to 0.
struct ShortTermFileState {
  int STRESS_FILE_RECORD = 0;          // stress series file (unit 91)
  int DISTRIBUTION_FILE_RECORD = 0;    // cycle distribution file (unit 96)
  int HELIX_RESPONSE_FILE_RECORD = 0;  // helix response file (unit 97)
  int OUTPUT_ERROR = 0;                // 1: an output file could not be opened or written,
                                       // or a damage could not be represented
};
extern ShortTermFileState SHORT_TERM_FILE_STATE;

// Opens FILE (trimmed) on UNIT; on failure writes an empty line,
// "** Error in ST_FPROS **", "Open error of output file", the file name and
// the I/O code to IPRINT, sets OUTPUT_ERROR and returns false.
bool ST_FPROS_OPEN(int UNIT, std::string_view FILE, const rt::OpenOptions& OPTIONS, int IPRINT);

// Writes X as record REC of the direct-access output file on UNIT; on
// failure writes an empty line, "** Error in ST_FPROS **", "Write error of
// output file", the file name and the I/O code to IPRINT, sets
// OUTPUT_ERROR and returns false.  Once OUTPUT_ERROR is set nothing more
// is written (false at once, no further lines).
bool ST_FPROS_WRITE_RECORD(int UNIT, int REC, std::span<const float> X, int IPRINT);
bool ST_FPROS_WRITE_RECORD(int UNIT, int REC, std::span<const std::int32_t> X, int IPRINT);

// Closes the output file on UNIT (nothing when it is not open).  Records
// of a direct-access file reach the disk when it is closed at the latest,
// so a record that could not be written may show only here: the failure is
// reported as ST_FPROS_WRITE_RECORD reports it (once, OUTPUT_ERROR set) and
// false is returned.  The unit is closed in every case.
bool ST_FPROS_CLOSE(int UNIT, int IPRINT);

