// record_files.h - direct-access record files and time-series files.
//
// Direct-access files hold fixed-length records of L 4-byte words (every
// open passes L * RUN_CONTROL.RECORD_UNIT bytes).  Files with a header record
// keep L in word 1 of record 1 and the number of the last record written in
// word 2; data records hold real*4 values from their first word.
//
// A time-series pair: "<name>.ts" (record 1 header, record 2 the L times,
// record k+1 the series named by line k of the key file) and "<name>.key"
// (one identifier per non-comment line, line 1 "time", ended by a line that
// reads END after upper-casing, or by the end of the file).
//
// Error lines go to IPRINT: an empty line, the routine's header after five
// blanks, then the detail lines; a caller that passes a failure on adds its
// header after them.  Status arguments are 0 on success, -1 (or minus the
// I/O code, RRAREC/RDAREC/WRAREC) on failure.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Opens the existing direct-access file FILE on IUNIT with the record length
// LREC (words) stored in word 1 of record 1.  A stored length below 1, or
// one whose first record would run past the end of the file, is refused like
// a failed open (the error lines show the stored length and the code 37).
// On failure the unit is closed, the error lines are written to IPRINT
// (none when IPRINT is negative) and ISTAT = -1.
void OPEN_EXDAF2(std::string_view file, int iunit, int& lrec, int iprint, int& istat);

// Reads the first N real*4 values of record IREC of IUNIT into X (N < 0:
// nothing).  ISTAT 0, or minus the I/O code (record beyond the end of the
// file, N beyond the record length, X shorter than N: code 48) with the
// error lines when IPRINT >= 0; a record beyond the end of the file adds
// the reason line with the number of records the file holds.
void RRAREC(int irec, int iunit, std::span<float> x, int n, int iprint, int& istat);

// Reads the N values of the series named ID (exact comparison, trailing
// blanks ignored, first occurrence k in IDLIST(1..NID)) from record k + 1.
void RTSDAF(std::span<const std::string> idlist, int nid, std::string_view id, int n, int iunit,
            std::span<float> x, int& istat, int iprint);

// As RTSDAF, but the identifier "ZERO" (any case, no leading blanks) gives N
// zeros without reading the file.
void ZRTSDAF(std::span<const std::string> idlist, int nid, std::string_view id, int n, int iunit,
             std::span<float> x, int& istat, int iprint);

// Distribution file: for ID at position k of IDLIST the N + 1 class values
// from record 2k into XC and the N distribution values from record 2k + 1
// into DIST.
void READ_DIST(std::span<const std::string> idlist, int nid, std::string_view id, int n, int iunit,
               std::span<float> xc, std::span<float> dist, int& istat, int iprint);

// The index range I1..I2 (NW = I2 - I1 + 1) of the ascending times T(1..N)
// that the window TSTART..TEND covers when IWIN = 1 and TEND > TSTART; the
// whole series otherwise.  Single-precision comparisons.
void TIME_WINDOW_RANGE(std::span<const float> t, int n, float tstart, float tend, int iwin, int& i1, int& i2,
                       int& nw);

// The most time steps (the record length) a time-series file may hold: far
// beyond engineering use (a three-hour record sampled every 0.01 s has about
// a million), and within what the listings print (8 digits).
inline constexpr int TIME_SERIES_MAX_STEPS = 10000000;

// Checks the header record of the time-series file FILE, open on IUNIT with
// the record length LREC words taken from its word 1, against the file: at
// most TIME_SERIES_MAX_STEPS time steps; word 2, the number of the last
// record, at least 2; and the file exactly that many records of LREC words
// (or one more, as the utilisation series count in word 2 their data
// records, the time record and one per load case).  ISTAT 0, or -1 with
// "** Error in routine CHECK_TIME_SERIES_HEADER **" and the lines naming the
// file and what disagrees on IPRINT (none when IPRINT is negative), then
// that the series are 4-byte reals, and, when the file's size is that of
// data records of 8-byte reals after the header, that it was written so.
void CHECK_TIME_SERIES_HEADER(std::string_view file, int iunit, int lrec, int iprint, int& istat);

// The position (1-based) of the first of the N values of X that is not a
// finite number; 0 when all of them are finite.
int FIRST_NON_FINITE(std::span<const float> x, int n);

// The lines that place a series value that is not a finite number after
// the report that says so: "File name.....: " FILE and "Time step.....: "
// STEP, the time step (record position) of the value in the file.
void NON_FINITE_VALUE_LINES(int iprint, std::string_view file, int step);

// The lines that say what to fix after a reader's "Empty global response
// data file" (each after five blanks):
// - for a key file KEY_FILE whose list ended at line NLINE before it named
//   a record: "File name.....: ", "Line number...: " and what a key file
//   holds;
// - for a series file FILE of LREC (2 or fewer) time steps: "File
//   name.....: ", "Time steps....: " LREC and what a series file needs.
void EMPTY_KEY_FILE_LINES(std::string_view key_file, int nline, int iprint);
void SHORT_SERIES_FILE_LINES(std::string_view file, int lrec, int iprint);

// After a reader's report that the series ID of a time-series pair could
// not be read: when the identifier stands at position K of IDLIST(1..NID)
// and record K + 1 lies beyond the end of the series file open on
// SERIES_UNIT (the key file lists more lines than the series file holds
// records), "File name.....: " KEY_FILE, "Line number...: " with the line
// of the key file that names the record (the key file is read again on
// KEY_UNIT, which must be free, and closed), the record and the file's
// record count, and what to fix: the first blank key line before it, which
// names a record as any line does, or else the lines that name no series.
// Nothing for an identifier not in the list or a record within the file.
void KEY_LINE_BEYOND_SERIES_LINES(std::string_view key_file, int key_unit, std::span<const std::string> idlist,
                                  int nid, std::string_view id, int series_unit, int iprint);

// Checks that the N times T(1..N) read from the time-series file FILE
// ascend strictly.  ISTAT 0, or -1 with "** Error in routine
// CHECK_TIME_SERIES_TIMES **", "Times do not ascend strictly", the file, the
// first time step whose time is not above the one before, and both times
// on IPRINT (none when IPRINT is negative).
void CHECK_TIME_SERIES_TIMES(std::string_view file, std::span<const float> t, int n, int iprint, int& istat);

// Reads N values of record IREC starting at word IPREC (1 = first word).
void RDAREC(int irec, int iunit, int iprec, std::span<float> x, int n, int iprint, int& istat);

// Writes the N values X(1..N) to record IREC (N < 0 as 0); the rest of the
// record is written as zeros.  ISTAT 0 or minus the I/O code.
void WRAREC(int irec, int iunit, std::span<const float> x, int n, int iprint, int& istat);

// ---------------------------------------------------------------------------
// Writers of direct-access files with a header record
// ---------------------------------------------------------------------------
// Creates FILE anew (an existing file is replaced) on IUNIT as a
// direct-access file of LREC words per record.  LREC (in/out) is raised to 2
// when below, so that the header record holds its two integers.  ISTAT 0, or
// -1 with "** Error in routine CREATE_DAF **", "File open Error",
// "File Unit.....: ", "File name.....: ", "Record length.: ",
// "Error code....: " on IPRINT (when IPRINT >= 0).
void CREATE_DAF(std::string_view file, int iunit, int& lrec, int iprint, int& istat);
// CREATE_DAF for a scratch file of the program's own, deleted when it is
// closed: whatever FILE holds is removed and a new file created, so that a
// link left at the name is replaced and the file it led to is untouched.
void CREATE_SCRATCH_DAF(std::string_view file, int iunit, int& lrec, int iprint, int& istat);

// Writes record 1 of IUNIT: the integers WORDS (e.g. the record length and
// the number of the last record) from word 1 on, zeros after them.  More
// words than the record holds: ISTAT = -37, nothing written.  Errors as
// WRAREC, header "** Error in routine WRITE_HEADER_RECORD **".
void WRITE_HEADER_RECORD(int iunit, std::span<const std::int32_t> words, int iprint, int& istat);

// Writes one line of a key file: ID without its trailing blanks, cut to 80
// characters, from column 1.
void WRITE_KEY_LINE(int ikey, std::string_view id);

// Writes a whole time-series pair: the key file KEYFILE (formatted, replaced)
// on IKEY with "time", the NID identifiers IDS(1..NID) (trimmed, cut to 80
// characters) from column 1 and "END"; the series file TSFILE on ITS with
// record length max(N, 2), record 1 (N, NID + 2), record 2 the N times T,
// record k + 2 the series k, X(1..N, k) of the column-major N x NID array X.
// Both units are closed on return.  ISTAT 0 or -1 (with the lines of the
// failing routine and "** Error in routine WRITE_TIME_SERIES_PAIR **"; the
// series records that cannot be stored when the series file is closed give
// that header with "Write error to Direct access ,unformatted file",
// "File name.....: " and "Error code....: ").
void WRITE_TIME_SERIES_PAIR(std::string_view keyfile, std::string_view tsfile, int ikey, int its,
                            std::span<const std::string> ids, int nid, std::span<const float> t,
                            std::span<const float> x, int n, int iprint, int& istat);
