// file_library.h - the general file library of the start-up: opening a
// sequential file by status and form words (with a backup of a file that is
// about to be recreated), file names from prefix, name and extension, the
// text of an I/O status code, and the orderly end of the run.
#pragma once

#include <string>
#include <string_view>

// Opens file PREFIX+NAME+EXT (CONCAT3, 255 characters) on IUNIT, sequential.
// STATUS: "OLD", "READ" (old, read only), "APPEND" (old, at its end), "NEW"
// and "PRINT" (backup NAME.bak of an existing file, then a new file),
// "SCRATCH" (unnamed), "UNKNOWN".  FORM: "FORMATTED", "UNFORMATTED" or
// "IEEE-UNFORMATTED", optionally followed by "=n" (n in the four characters
// after "=", the record length).  ISTAT 0 when open, else the I/O code of
// the failed open; an unknown status or form word, or an unreadable "=n",
// gives 45 (KEYWORD VALUE ERROR IN OPEN STATEMENT) and opens nothing.
void OPEN_FILE(int iunit, std::string_view prefix, std::string_view name, std::string_view ext,
               std::string_view status, std::string_view form, int& istat);

// The system's reason of the last OPEN_FILE that failed ("Permission
// denied", "Is a directory"): for "NEW" and "PRINT" whose backup failed
// (the old file then stands in the way of the new one), the reason the
// backup failed; otherwise that of the open.  Empty after one that
// succeeded.
std::string OPEN_FILE_FAILURE_REASON();

// OPEN_FILE with the form "FORMATTED" and the status "PRINT" in place of
// "NEW" (any other status word passes unchanged).
void OPEN_PRINT_FILE(int iunit, std::string_view prefix, std::string_view name, std::string_view ext,
                     std::string_view status, int& istat);

// TARGET (size kept) = A, B and C each without trailing blanks and NULs,
// joined; cut at TARGET's end.
void CONCAT3(std::string_view a, std::string_view b, std::string_view c, std::string& target);

// Length of TEXT without trailing blanks and NUL characters.
int TRIMMED_LENGTH(std::string_view text);

// Removes an existing file BACKUP and renames file NAME to BACKUP.  ISTAT 0
// done, -1 the rename failed, 1 NAME does not exist, 0 NAME cannot be tested,
// -2 a name longer than 255 characters (nothing done).  Whatever the names
// hold is moved or removed itself: a link at NAME (also one that leads
// nowhere) is renamed, not the file it leads to.
void BACKUP_FILE(std::string_view name, std::string_view backup, int& istat);

// The file operations of BACKUP_FILE on NAME(1:LNAME) and BACKUP(1:LBACKUP)
// (a "\" in a name taken as "/").
void RENAME_TO_BACKUP(std::string_view name, int lname, std::string_view backup, int lbackup, int& istat);

// TEXT (size kept) = the I/O error table line of ICODE ("    29:FILE NOT
// FOUND"); for a code without entry "OPERATING SYSTEM MESSAGE NO.:" and, when
// TEXT has 36 characters or more, the code right-justified in characters
// 31 to 36.
void IO_ERROR_TEXT(int icode, std::string& text);

// Closes every unit (flushing output) and ends the process with exit status
// ICODE, or 1 in place of 0 when output of the run did not reach its file
// (rt::take_write_failures).  EXIT_PROGRAM closes and exits with ICODE as
// it is.
[[noreturn]] void STOP_RUN(int icode);
[[noreturn]] void EXIT_PROGRAM(int icode);
