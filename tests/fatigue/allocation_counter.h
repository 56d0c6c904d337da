// allocation_counter.h - the number of allocations through the global
// operator new of this test program (allocation_counter.cpp replaces it),
// so that a test can show that a routine's allocations do not grow with
// the length of its series, or that memory is kept for reuse.
#pragma once

#include <cstddef>

namespace test_support {

// Allocations made since the start of the program.
std::size_t allocation_count();
// Bytes asked for by those allocations.
std::size_t allocation_bytes();

}  // namespace test_support
