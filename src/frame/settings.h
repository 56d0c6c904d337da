// settings.h - run settings of the general library, apart from the
// analyses' own run control: a store of named settings, the pair of
// standard input and output units of the message services, the batch or
// interactive decision, a table of named run parameters and a site
// configuration table.  Only the start-up gives them values (BATCH = ON and
// the unit pair 5, 101); the run-parameter table and the site configuration
// are empty, and their readers answer as for an empty table.
#pragma once

#include <span>
#include <string>
#include <string_view>

inline constexpr int SETTINGS_MAX = 100;   // entries of the settings store
inline constexpr int SETTING_LENGTH = 90;  // characters of a name and of a value

// OP "PUT": the value of entry SNAME becomes SVALUE (a new entry while
// there is room for one; with 100 entries a new name is ignored).  OP "GET":
// SVALUE = the stored value, blank when SNAME is not stored.  Names compare
// exactly (case counts, trailing blanks do not).
void PUT_GET_SETTING(std::string_view OP, std::string_view SNAME, std::string& SVALUE);

// MODE of SET_GET_IO_UNITS.
struct IoUnitsAccess {
  enum : int { SET = 1, GET = 2 };
};
// MODE SET stores IN and OUT as the standard input and output units of the
// message services; MODE GET returns them (5 and 6 at program start); any
// other MODE does nothing.
void SET_GET_IO_UNITS(int MODE, int& IN, int& OUT);

// True for a batch run: a run parameter RUN-MODE = BATCH, BATCH = ON,
// INTERFACE or INTER = LINE, or the setting BATCH = ON.  The first answer
// is kept for the rest of the run.
bool RUN_MODE();

// The value of run parameter PNAME.  PSTAT 0 found with a value, 1 not
// found or without value, 2 an ambiguous abbreviation, -4 value longer than
// PVALUE.  The table is empty: PSTAT 1 and PVALUE blank.
void GET_PARAMETER(std::string_view PNAME, std::string& PVALUE, int& PSTAT);

// Values of the site configuration line of KEY (OP "GET", "GET-TAIL" or
// "IDENTS").  The table is empty: NFOUND = 0 and each of the NMAX values
// becomes "," followed by blanks.
void CONFIG_GET(std::string_view OP, std::string_view KEY, std::span<std::string> VALUES, int NMAX, int& NFOUND);

// True when the site configuration key LETTER-CASE has the value UPPER.
bool LETTER_CASE();

// Opens the file named by the setting INPNAME for reading on IUNIT; nothing
// when the setting is blank.  A failed open shows "Error opening " and the
// name and ends the run with exit status 1.  TEXT is not used.
void OPEN_INPUT_FILE(std::string_view TEXT, int IUNIT);

// Upper-cases the letters a to z of TEXT(1:N) in place; returns N + 1.
int UPCASE_FIELD(std::string& TEXT, int N);

// OP "GET": ITEM = the K-th blank-separated item of the configuration LINE
// (blank when there are fewer items).  Other OP: nothing.
void SPLIT_LIST(std::string_view OP, std::string_view LINE, int K, std::string& ITEM);

// Index (1-based) of the one keyword of KEYWORDS that NAME matches: an exact
// match wins; two exact matches or two abbreviation matches are ambiguous
// (-1); no match -2.
int FIND_KEYWORD(std::string_view NAME, std::span<const std::string> KEYWORDS);

// Case-insensitive match of NAME against KEYWORD whose parts are joined by
// "-": NAME has as many parts, each a non-empty beginning of the keyword's
// part (AB-C matches ABCD-COLOUR).  -1 exact, the keyword's length for an
// abbreviation, 0 no match.  The keyword EXIT cannot be abbreviated.
int MATCH_KEYWORD(std::string_view NAME, std::string_view KEYWORD);

// Copies TEXT into FIELD, blank-filled; 1 when it did not fit (FIELD then
// holds its first characters), 0 otherwise.
int TO_BLANK_PADDED(std::string_view TEXT, std::string& FIELD);

// Forgets every setting, the unit pair and the run-mode answer: the state
// at program start (for tests that run the start-up more than once).
void RESET_SETTINGS();
