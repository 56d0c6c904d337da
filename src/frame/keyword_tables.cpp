// keyword_tables.cpp - the lookup of an identifier line in a reader's
// keyword table.
#include "frame/keyword_tables.h"

#include "runtime/runtime.h"

int KEYWORD_GROUP(std::string_view line, std::span<const KeywordEntry> table) {
  // The line (up to 1000 columns, blank padded) is trimmed once, not once
  // per keyword of the table.
  const std::string_view text = rt::trim(line);
  for (const KeywordEntry& e : table)
    if (rt::text_eq(text, e.keyword)) return e.group;
  return NO_KEYWORD;
}
