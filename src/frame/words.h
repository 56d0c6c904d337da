// words.h - word and text utilities on fixed-length texts (character*n =
// std::string of size n, blank padded): upper-casing, word splitting,
// number-to-text conversion, list search, clock text to seconds, bounds and
// positions of texts.  None of them fails; blank texts give no words.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "runtime/runtime.h"

// The letters a to z among the first N characters of TEXT become A to Z
// (N beyond the size of TEXT stops at its end; nothing for N <= 0).
void UPPER_CASE(std::string& text, int n);

// Splits TEXT into blank-separated words, in order, into WORDS(1..); each
// word is cut or blank-padded to the size of its element (an empty element
// takes the whole word).  TEXT is blank on
// return.  NWORDS is the number of words TEXT held: when it exceeds
// WORDS.size() the words beyond the room were not stored (the caller tests
// NWORDS > WORDS.size()).
void SPLIT_WORDS(std::string& text, std::span<std::string> words, int& nwords);

// Moves the first word of TEXT to WORD (cut or blank-padded to WORD's size;
// an empty WORD takes the whole word) and left-adjusts the rest of TEXT;
// WORD blank when TEXT is blank.
void TAKE_FIRST_WORD(std::string& text, std::string& word);

// Blanks the first word of TEXT and left-adjusts the rest.
void DROP_FIRST_WORD(std::string& text);

// The decimal digits of IVAL (minus sign when negative), left-adjusted in
// TEXT (size kept); NTEXT their count.  A TEXT too short for the digits is
// filled with asterisks and NTEXT = its size (a cut number would be wrong).
void INT_TO_TEXT(int ival, std::string& text, int& ntext);

// As INT_TO_TEXT for a real*4: the free-format (list-directed) text of the
// value, left-adjusted, and its trimmed length; asterisks when too long.
void REAL_TO_TEXT(float val, std::string& text, int& ntext);

// INDEX = the first k in 1..N with LIST(k) equal to TEXT (trailing blanks not
// counting, case counting); 0 when none.  N beyond LIST.size() stops at its end.
void FIND_IN_LIST(std::span<const std::string> list, int n, std::string_view text, int& index);

// CLOCK (the form hhmmss.sss, 10 significant characters) is left-adjusted in
// place (its first 10 characters); the result is
// (hours * 3600 + minutes * 60) + seconds in single precision.  A clock text
// whose fields cannot be read as numbers gives -1.
float CLOCK_TO_SECONDS(std::string& clock);

// The detail line of a read error whose list-directed read refused a value
// for its range (rt::ListRead::beyond_range, reads in RealRange::Single):
// "Value not accepted: " followed by the value as written and " is beyond
// single precision", or " is not a finite number" for a NaN or an infinity
// written as a word; empty when the read refused no value for its range.
std::string RANGE_ERROR_TEXT(const rt::ListRead& read);

// A count, a line or a record number as the words of a message give it:
// its digits, without blanks.
std::string COUNT_TEXT(int value);

// The detail line of a read error of a value line read in free format into
// NEED values, saying which value was wrong and why: RANGE_ERROR_TEXT for
// a value beyond its range; "Value not accepted: " followed by the value
// as written (its first 60 characters), " (value K of the line)" and " is
// not a number" (" is not an integer" for an integer, " cannot be read"
// for an item of no form of the list, such as an unclosed quote) when a
// value could not be read; "Value not accepted: N values expected, M
// found" when the line holds fewer than NEED values.  Empty when the read
// went well and found NEED values or more.  FIRST is the position on the
// line of the first value read (a read of the rest of a line after its
// first words).
std::string VALUE_FAULT_TEXT(const rt::ListRead& read, std::size_t need, int first = 1);

// "Value not accepted: N values expected, M found" (N value for N = 1):
// the detail line of a value line that holds too few values.
std::string FEW_VALUES_TEXT(std::size_t need, std::size_t found);

// The text of a limit that a message gives the user to type back: LIMIT
// written with the edit list EDIT of one real in an exponent form
// ("(E10.4)"), moved to the side that the check of the limit takes.
// ACCEPTED(x) says whether the check takes the value x; TOWARD is +1 when
// it takes the values above the limit (a shortest length), -1 when it
// takes those below it (a largest one).  While the number as written,
// read back, is refused (LIMIT rounded to the refused side at the printed
// digits), the text steps by one unit of its last digit in the direction
// TOWARD, a few steps at most; a text that cannot be read back, or the
// last step, is returned as it stands.
std::string LIMIT_TEXT(double LIMIT, std::string_view EDIT, int TOWARD, const std::function<bool(double)>& ACCEPTED);

// Positions (1-based) of the first and last non-blank characters of TEXT;
// both 0 for a blank text.
void NONBLANK_BOUNDS(std::string_view text, int& ifirst, int& ilast);

// Position (1-based) in TEXT of the first occurrence of the non-blank part
// of PATTERN (its leading and trailing blanks removed); 0 when absent or
// when PATTERN is blank.
int SUBSTRING_POSITION(std::string_view text, std::string_view pattern);
