// run_status.h - the status lines of the manager status file
// ("Tavrin_Manager_status.txt"): one line per step of the run, its outcome
// as a 9-character prefix ("NORMAL  :", "WARNING :" or "ERROR    "), three
// blanks and the step title.  A separate manager program reads these lines.
#pragma once

#include <string_view>

// The fixed names of the two manager files, in the working directory.
inline constexpr std::string_view MANAGER_STATUS_FILE = "Tavrin_Manager_status.txt";
inline constexpr std::string_view MANAGER_RESULT_FILE = "Tavrin_Manager_result_interface.txt";

// Writes one status line to IUNIT: prefix by the sign of ISTAT (> 0 warning,
// 0 normal, < 0 error), three blanks, TEXT without trailing blanks.  Nothing
// when IUNIT <= 0.
void RUN_MESSAGE(int ISTAT, int IUNIT, std::string_view TEXT);

// The status of a step whose outputs must hold numbers only.  When the step
// wrote a number that could not be written as one (a NaN or an infinity,
// a value too large for its field, a non-finite real in a record file)
// since the last call, a step that succeeded fails: its result would be
// unreadable or wrong.  IPRINT then gets an empty line,
// "** Error in routine CHECK_STEP_OUTPUT **", "Result that is no finite
// number or does not fit its field", "File name.....: " with the first file
// that got one and "Numbers.......: " with their count; the result is -1.
// Otherwise (and for a step that failed already) ISTAT is returned.
int CHECK_STEP_OUTPUT(int ISTAT, int IPRINT);
