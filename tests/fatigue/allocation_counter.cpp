// allocation_counter.cpp - the global operator new and delete of this test
// program: malloc and free, with a count of the allocations and their bytes (see
// allocation_counter.h).  Every form that allocates is replaced, together
// with every form that frees, so that the pairs stay matched.
#include "allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {
std::size_t allocations = 0, bytes = 0;

void* counted(std::size_t n) noexcept {
  ++allocations;
  bytes += n;
  return std::malloc(n == 0 ? 1 : n);
}
}  // namespace

std::size_t test_support::allocation_count() { return allocations; }
std::size_t test_support::allocation_bytes() { return bytes; }

void* operator new(std::size_t n) {
  if (void* p = counted(n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  if (void* p = counted(n)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
