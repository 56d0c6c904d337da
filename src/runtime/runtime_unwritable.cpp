// runtime_unwritable.cpp - the count of numbers that an output could not
// show as numbers (NaN, infinities, fields of asterisks, non-finite reals
// in records), with the file the first of them went to, for the program to
// ask after each step (rt::take_unwritable_numbers).
#include <string>

#include "runtime/runtime.h"
#include "runtime/runtime_internal.h"

namespace rt {
namespace detail {
namespace {

UnwritableNumbers& tally() {
  static UnwritableNumbers* t = new UnwritableNumbers;
  return *t;
}

}  // namespace

void count_unwritable(long long n) { tally().count += n; }

void name_unwritable_file(const std::string& name) {
  UnwritableNumbers& t = tally();
  if (t.count > 0 && t.file.empty()) t.file = name;
}

}  // namespace detail

UnwritableNumbers take_unwritable_numbers() {
  UnwritableNumbers taken = std::move(detail::tally());
  detail::tally() = UnwritableNumbers{};
  return taken;
}

}  // namespace rt
