// text_lines.h - the line readers of every text input: the next line that is
// not a comment (RECOLIN for 80 columns, RECOLINE for up to 1000), and the
// block readers that count (NATLIN) or collect (RATLIN, RATLINE) the lines of
// a block up to its "END" line.
//
// Common form of the data files read here: every line is left-adjusted
// before anything else is done with it; a line whose first two characters
// are then "**", or whose first character is "'" or "!", is a comment and is
// skipped (but counted); blank lines are handed to the caller.  NLINE counts
// every physical line read, comments and the line that failed included.
//
// Status values: 0 a line was found, -1 read error, -2 end of file (RECOLIN,
// RECOLINE).  Messages go to IPRINT when IPRINT >= 0 (line readers) or
// IPRINT >= 1 (block readers, whose report names the file and says why).
#pragma once

#include <cstddef>
#include <span>
#include <string>

// The columns of a record that every line reader reads: a line that
// carries anything beyond them (a blank, a tab or a NUL as well as text)
// is a read error, a comment line too, found as soon as column 1001 is
// read, so that no line costs more than these columns however long it is.
// A caller that reads a value line whole gives RECOLINE a line variable of
// this size.
inline constexpr std::size_t RECOLINE_COLUMNS = 1000;

// Next non-comment line of IUNIT, left-adjusted, in LINE.  LINE becomes an
// 80-character text: the first 80 columns of the record, left-adjusted.  A
// record longer than 1000 columns is a read error as for RECOLINE.
void RECOLIN(std::string& line, int& nline, int iunit, int& istat, int iprint);

// Next non-comment line of IUNIT (records of up to 1000 columns),
// left-adjusted, in LINE: LINE keeps its size L, receives at most L
// characters of the trimmed line and is blank after them.  A record with
// anything beyond column 1000 is a read error (ISTAT -1, error code 22,
// "INPUT RECORD TOO LONG"): its report says so.  Every report of the line
// readers (end of file, read error) also names the file
// ("File name.....: ").
void RECOLINE(std::string& line, int& nline, int iunit, int& istat, int iprint);

// Counts in NLINES the non-comment lines (blank lines included) from the
// current position of IUNIT up to a line that reads "END" after upper-casing,
// or up to the end of the file.  NLINE = physical lines read.  ISTAT 0, or -1
// on a read error (message when IPRINT >= 1).  The unit is left where the
// reading stopped; callers rewind it.
void NATLIN(int iunit, int& nlines, int& nline, int iprint, int& istat);

// As NATLIN, storing each line of the block in its own letter case in
// LINES(1), LINES(2), ... (each element becomes an 80-character text).
// Room: LINES.size() elements.  A block with more lines than room is an
// error: nothing is written past the span, NLINES = the lines stored
// (= LINES.size()), NLINE = the physical number of the line that found no
// room, ISTAT = -1 and, when IPRINT >= 1, the lines
// "** Error in RATLIN **" and "Too many lines, room for " with the room.
void RATLIN(int iunit, std::span<std::string> lines, int& nlines, int& nline, int iprint, int& istat);

// As RATLIN, built on RECOLINE: lines of up to 1000 columns (a longer one
// is a read error), each stored cut or blank-padded to the size of its
// element of LINES (an empty element takes the whole trimmed line).
// Messages name "RATLINE".
void RATLINE(int iunit, std::span<std::string> lines, int& nlines, int& nline, int iprint, int& istat);
