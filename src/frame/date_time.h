// date_time.h - date and time of the system clock and the small date
// routines of the general library: today's date as YYYYMMDD and as
// DD-MON-YYYY, the time of day as HH:MM:SS, the conversion between compact
// (YYYYMMDD, YYMMDD) and display (DD-MON-YYYY, DD-MON-YY) dates, a date
// calculator on Julian day numbers, and the process CPU time.
//
// Texts are fixed-length fields (std::string whose size is the field
// length); a routine writes only the characters it names.
#pragma once

#include <string>
#include <string_view>

// One reading of the local system clock.
struct ClockReading {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};

// The local date and time now (or the fixed reading set for a test).
ClockReading READ_SYSTEM_CLOCK();
// Fixes the clock at *fixed (a copy is kept) for tests; nullptr returns to
// the system clock.
void SET_CLOCK_FOR_TEST(const ClockReading* fixed);

// One clock reading as the date CCYYMMDD and the time hhmmss.sss; each is
// written into the first 8 and 10 characters of its text (cut to a shorter
// text).
void SYSTEM_DATE_TIME(std::string& date, std::string& time);

// Process CPU time in seconds (single precision).
float PROCESS_CPU_SECONDS();

// Today's date YYYYMMDD in TEXT(1:8).  DATE_STRING_ENTRY is a second name.
void DATE_STRING(std::string& TEXT);
void DATE_STRING_ENTRY(std::string& TEXT);

// TEXT blanked, then today's date as DD-MON-YYYY when TEXT has room for
// 11 characters (else it stays blank).
void TODAYS_DATE(std::string& TEXT);

// The time of day HH:MM:SS in TEXT(1:8).
void TIME_OF_DAY(std::string& TEXT);

// Converts DIN between the compact and display forms by its length:
// YYYYMMDD -> DD-MON-YYYY (DOUT of 11 or more), YYMMDD -> DD-MON-YY (9),
// DD-MON-YYYY -> YYYYMMDD (8), DD-MON-YY -> YYMMDD (6).  Any other form, or a
// DOUT too short, leaves DOUT unchanged.  A compact date whose month is not
// 01 to 12 gets "???" as its month abbreviation.
void CONVERT_DATE(std::string_view DIN, std::string& DOUT);

// The date function FUNC on DATE1 (and DATE2): "FORMAT" 1 for YYYYMMDD, 2 for
// DD-MON-YYYY; "LONG" DATE2 = DATE1 as DD-MON-YYYY; "SHORT" DATE2 = DATE1 as
// YYYYMMDD; "DIF" the days from DATE2 to DATE1; "JULIAN" the Julian day
// number of DATE1.  RESULT -1 for a date of another form, a day or month out
// of range, a DATE2 too short for "LONG"/"SHORT", or another FUNC.
void DATE_UTILITY(std::string_view FUNC, std::string_view DATE1, std::string& DATE2, int& RESULT);

// Julian day number of year Y, month M, day D (integer arithmetic).
int JULIAN_DAY(int Y, int M, int D);
