// keyword_tables.h - the keyword tables of the data-group readers.  Each
// reader keeps one table of the identifier lines it accepts, every keyword
// with the reader's code of the data group it opens, and dispatches on the
// code that KEYWORD_GROUP finds for an identifier line: a line that is in
// no table is no data group of that reader, and every keyword of a table
// is handled by it.  The tables are also read by the documentation checks.
#pragma once

#include <span>
#include <string_view>

// One keyword of a reader: the identifier as the reader compares it (upper
// case, no leading or trailing blanks) and the code of its data group.
struct KeywordEntry {
  std::string_view keyword;
  int group;
};

// The code of a line that equals no keyword of a table.
inline constexpr int NO_KEYWORD = 0;

// The group of the first entry of TABLE whose keyword equals LINE (an
// identifier line, already upper-cased as the reader compares it),
// trailing blanks not counting; NO_KEYWORD when none does.
int KEYWORD_GROUP(std::string_view line, std::span<const KeywordEntry> table);
