// message_log.h - the message log of the run (program name in upper case
// with ".MLG", an existing log kept as ".MLG.bak") and its only content,
// the header page: the family name in block letters, the program name in a
// big-letter font inside a box of asterisks, the title and the
// identification lines (program id, release date, access time, user,
// computer, operating system, installation).  Also the identification
// helpers that ask the operating system and the line writer of the message
// services.
#pragma once

#include <span>
#include <string>
#include <string_view>

// The name of the message log of the program NAME: NAME + ".MLG".
std::string MESSAGE_LOG_NAME(std::string_view NAME);

// Opens NAME + ".MLG" on IUNIT as a new print file (whatever is at that
// name is first moved to NAME + ".MLG.bak").  On failure: an error message
// naming the file and the system's reason (that of the move when the old
// log could not be moved) on standard error and the end of the run with
// exit status 1.
void OPEN_MESSAGE_LOG(std::string_view NAME, int IUNIT);

// Writes the header page to IUNIT; nothing when LAYOUT is "NONE".  LAYOUT
// "SHORT", "SHORT/SMALL", "NARROW", "NARROW/SMALL" give the 79-column page,
// "LONG", "WIDE" (and any other word in a batch run) the 131-column page.
void PRINT_HEADER_PAGE(int IUNIT, std::string_view PROGRAM, std::string_view TITLE, std::string_view PROGRAM_ID,
                       std::string_view IMPL_UPDATE, std::string_view NOTES, std::string_view RELEASE_DATE,
                       std::string_view LAYOUT);

// Draws TEXT in the big-letter font into the 7 ROWS (each of the row length
// LW = ROWS[0].size()), drawn cells as FILL; two blank columns between
// glyphs; characters without a glyph are skipped.  WIDTH = columns used.
void BIG_LETTERS(std::string_view TEXT, char FILL, std::span<std::string> ROWS, int& WIDTH);

// USER (20 characters) = the user name; MODE = RUN_MODE().
void GET_USER_IDENT(std::string& USER, bool& MODE);

// Installation text (", " and the computer name with the empty site
// configuration), processor type text, operating-system text and the
// letter-case flag; fetched once, each cut to the caller's field.
void SYSTEM_IDENT(std::string& INSTALL, std::string& PROC, std::string& OSTEXT, bool& LCASE);

// The kept identification texts, fetched on the first call.
void GET_USER_NAME(std::string& TEXT);
void GET_COMPUTER_NAME(std::string& TEXT);
void GET_PROCESSOR_TYPE(std::string& TEXT);
void GET_OS_VERSION(std::string& TEXT);

// FLAG 0: TEXT(1:N) as one line to the output unit of the unit pair of the
// message services; any other FLAG: nothing.
void PRINT_TEXT_LINE(int FLAG, std::string_view TEXT, int N);
