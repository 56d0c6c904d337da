// fatigue_life_listing.h - the fatigue life tables of a short-term fatigue
// analysis: the life listing "<NAME>_fatigue_life.lis" that the last
// ST_FPROS call writes from FATIGUE_RESULTS (per load case and helix
// position the up-crossing period Tz, the peak period Tc, the stress
// standard deviation and the life of every hot spot, and with several
// positions the position of each hot spot's smallest life), the console
// summary line of each result location, and PRINT_MIN_FATIGUE_LIFE, a
// reduced form of the tables (lives only) for one case.
//
// Table rows: 5 blanks, the hot-spot number (I3), 7 blanks, then per value
// 2 blanks and E10.4; headings: 3 blanks, then per text 2 blanks and the
// text in 10 characters.
#pragma once

#include <span>
#include <string>

// Writes the listing of the whole analysis to NAME, trimmed, followed by
// "_fatigue_life.lis" (FOLDER prefixed), on unit 93; the file is replaced
// and closed at the end.  A file that cannot be opened is reported on
// IPRINT (ST_FPROS_OPEN).
void WRITE_FATIGUE_LIFE_LISTING(const std::string& NAME, int IPRINT);

// The console lines of location (ICASE, IPOS, IHS) on unit 6: at hot spot 1
// the case and position heading and the table heading, then the location's
// result row.
void WRITE_FATIGUE_SUMMARY_LINE(int ICASE, int IPOS, int IHS);

// LIFE (NHS, NPOS, NCASES) the lives, column-major; ANGLES (NPOS) radians;
// the tables of case ICASE to IUNIT.  Nothing when a count is below 1 or
// ICASE above NCASES.
void PRINT_MIN_FATIGUE_LIFE(std::span<const float> LIFE, int NPOS, int NHS, int NCASES, std::span<const float> ANGLES,
                            int ICASE, int IUNIT);
