// keyword_tables.cpp - the lookup of an identifier line in a reader's
// keyword table.
#include "frame/keyword_tables.h"

#include "runtime/runtime.h"

int KEYWORD_GROUP(std::string_view line, std::span<const KeywordEntry> table) {
  for (const KeywordEntry& e : table)
    if (rt::text_eq(line, e.keyword)) return e.group;
  return NO_KEYWORD;
}
