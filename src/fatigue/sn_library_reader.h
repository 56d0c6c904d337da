// sn_library_reader.h - READ_SN_LIBRARY reads the SN-curve library file into
// SN_LIBRARY (declared with the other analysis entries in
// frame/analysis_entries.h):
//
//   void READ_SN_LIBRARY(int IUNIT, int IPRINT, int ISEP, const std::string& FILE, int IPRT, int& ISTAT);
//
// IUNIT the unit to open the file on; IPRINT the listing; ISEP 1: lines that
// name no group are warned, counted and fail the read at "END", any other
// value: skipped in silence; FILE (200 characters) the file name, given the
// FOLDER prefix in a copy; IPRT SN_LIBRARY_LISTED (1) lists the library
// after "END"; ISTAT 0 or -1.  Curves are appended to what SN_LIBRARY holds.
//
// File form: lines read whole with RECOLINE (up to 1000 columns, comments
// skipped; a longer line is a read error); curve identifiers keep 80
// columns; outside a group each line is upper-cased and compared whole (80
// columns) with
//   "FATIGUE CAPACITY DATA"     identifier line; log10(a1) m1 N1 m2; Tref k
//   "GENERAL SN FATIGUE CURVE"  identifier line; KSN; log10(a1) m1 N1 .. mKSN NKSN; Tref k
//   "END"                       end of the library
#pragma once

#include <span>
#include <string>

#include "frame/analysis_entries.h"
#include "frame/keyword_tables.h"

inline constexpr int SN_LIBRARY_LISTED = 1;

// Reads one curve group whose upper-cased identifier line IDLINE has just
// been read, as curve NSN + 1 (NSN is incremented).  NLINE counts the
// physical lines of the file.  The tables are those of SN_LIBRARY: ICUT,
// IDS, KSN, ITHICK one entry per curve, P NPAR values per curve (column
// major), TREFK two per curve; their size is the room (a curve beyond it is
// an error).  For any IDLINE other than the two group identifiers nothing
// is read or changed and ISTAT is 0.  Failures write
// "** Error in Routine READ_SN_CURVE **" and their detail lines to IPRINT
// and give ISTAT -1.  LINES, when it has room for the curve, receives the
// line of its log10(a), slopes and cycles.
void READ_SN_CURVE(int IUNIT, int IPRINT, int& NSN, int& NLINE, int NPAR, std::span<int> ICUT, std::span<float> P,
                   std::span<float> TREFK, const std::string& IDLINE, std::span<std::string> IDS,
                   std::span<int> KSN, std::span<int> ITHICK, int& ISTAT, std::span<int> LINES = {});

// The identifiers of the library file, in the order the reader compares
// them.
std::span<const KeywordEntry> SN_LIBRARY_KEYWORDS();
