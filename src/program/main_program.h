// main_program.h - the main program TAVRIN: start-up, the main input file,
// the analyses in their fixed order with one status line each, the fatigue
// runtime statistics.
#pragma once

// Runs the program on the command line stored with SET_COMMAND_ARGUMENTS.
// Returns the exit status: 0 whenever the run sequence ends (failed steps
// and an unreadable main input included), except 1 when another run holds
// the working folder's lock, and 1 when the listing or the status file
// lost output (or a file lost output after the last status line).  Every
// file is closed on return.  Options that only show a text, and a main
// input that cannot be opened, end the process during the start-up with
// exit status 0; a listing, message log, plot or manager file that cannot
// be opened with exit status 1.
int TAVRIN();

// Writes the fatigue runtime statistics to IUNIT: the counts of the fatigue
// tables (conditions, load cases, hot spots, helix positions, their product
// and the time steps of the last analysed series) and the run and CPU times
// of the fatigue step in seconds.
void WRITE_FATIGUE_STATISTICS(int IUNIT, float RUN_TIME, float CPU_TIME);
