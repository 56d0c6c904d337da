// case_printing.h - how the cases of a parameterised test show themselves in
// test listings and failure reports: by their name, not as a dump of their
// bytes.  A test file brings the printer into the namespace of its case
// structs with `using test_cases::PrintTo;`, where GoogleTest finds it.
#pragma once

#include <ostream>

namespace test_cases {

template <class Case>
  requires requires(const Case& c) { *static_cast<std::ostream*>(nullptr) << c.name; }
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

}  // namespace test_cases
