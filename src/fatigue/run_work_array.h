// run_work_array.h - a work array that lives for the run: the cycle
// counting keeps its turning points, stacks and index lists in such
// arrays, so that the hot spots of an analysis, which all count series of
// the same length, reuse the storage that the first one reserved instead of
// allocating and clearing a series-sized array per call.  The array grows,
// uninitialised, when a call asks for more than it holds, and never
// shrinks; each user owns one static instance, so the routines that use one
// are not reentrant (the program calls them from one thread).
#pragma once

#include <cstddef>
#include <memory>
#include <span>

template <class T>
class RunWorkArray {
 public:
  // Room for at least n values; the content is undefined.
  T* reserve(std::size_t n) {
    if (n > size_) {
      data_ = std::make_unique_for_overwrite<T[]>(n);
      size_ = n;
    }
    return data_.get();
  }
  // The first n values of that room.
  std::span<T> span(std::size_t n) { return {reserve(n), n}; }
  // The room reserved so far.
  std::size_t size() const { return size_; }

 private:
  std::unique_ptr<T[]> data_;
  std::size_t size_ = 0;
};
