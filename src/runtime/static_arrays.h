// static_arrays.h - 1-based tables of a fixed room held inside their owner,
// for the shared records that keep a fixed room for the whole run: element
// (i) of StaticArray1 and element (i, j) of StaticArray2 (column-major, the
// number of rows as leading dimension), as rt::Array1 and rt::Array2 address
// theirs.
//
// A table of numbers has no initialisation of its own: one in static
// storage starts as zeros, and the pages of memory it occupies are only
// taken when first used, so a large table costs the program nothing at
// start-up; one elsewhere must be filled (fill) before it is read.  The
// elements of a class type are default-constructed (a std::string empty).
//
// Every index is checked (rt::check_index); an index outside the table stops
// the program with the table's name, given as the last template argument
// (StaticArray1<int, 200, "layer table">).
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "runtime/runtime.h"

namespace rt {

// A text as a template argument: the name of a table.
template <std::size_t K>
struct TableName {
  constexpr TableName(const char (&s)[K]) {
    for (std::size_t k = 0; k < K; ++k) text[k] = s[k];
  }
  constexpr std::string_view view() const { return {text, K - 1}; }
  char text[K]{};
};

template <class T, std::size_t N, TableName Name = "rt::StaticArray1">
class StaticArray1 {
 public:
  T& operator()(std::ptrdiff_t i) {
    check_index(Name.view(), i, N);
    return v_[static_cast<std::size_t>(i - 1)];
  }
  const T& operator()(std::ptrdiff_t i) const {
    check_index(Name.view(), i, N);
    return v_[static_cast<std::size_t>(i - 1)];
  }
  static constexpr std::size_t size() { return N; }
  T* data() { return v_.data(); }
  const T* data() const { return v_.data(); }
  std::span<T> span() { return v_; }
  std::span<const T> span() const { return v_; }
  void fill(const T& value) { v_.fill(value); }

 private:
  std::array<T, N> v_;  // no initialiser: see above
};

template <class T, std::size_t R, std::size_t C, TableName Name = "rt::StaticArray2">
class StaticArray2 {
 public:
  T& operator()(std::ptrdiff_t i, std::ptrdiff_t j) {
    check_index(Name.view(), i, R, j, C);
    return v_[static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(j - 1) * R];
  }
  const T& operator()(std::ptrdiff_t i, std::ptrdiff_t j) const {
    check_index(Name.view(), i, R, j, C);
    return v_[static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(j - 1) * R];
  }
  static constexpr std::size_t rows() { return R; }
  static constexpr std::size_t cols() { return C; }
  T* data() { return v_.data(); }
  const T* data() const { return v_.data(); }
  std::span<T> span() { return v_; }
  std::span<const T> span() const { return v_; }
  // Column j and everything after it, as Fortran passes m(1, j).
  std::span<T> column(std::ptrdiff_t j) {
    check_index(Name.view(), 1, R, j, C);
    return std::span<T>(v_).subspan(static_cast<std::size_t>(j - 1) * R);
  }
  void fill(const T& value) { v_.fill(value); }

 private:
  std::array<T, R * C> v_;  // no initialiser: see above
};

}  // namespace rt
