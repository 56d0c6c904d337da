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
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <span>

namespace rt {

template <class T, std::size_t N>
class StaticArray1 {
 public:
  T& operator()(std::ptrdiff_t i) {
    assert(i >= 1 && static_cast<std::size_t>(i) <= N);
    return v_[static_cast<std::size_t>(i - 1)];
  }
  const T& operator()(std::ptrdiff_t i) const {
    assert(i >= 1 && static_cast<std::size_t>(i) <= N);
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

template <class T, std::size_t R, std::size_t C>
class StaticArray2 {
 public:
  T& operator()(std::ptrdiff_t i, std::ptrdiff_t j) {
    assert(i >= 1 && static_cast<std::size_t>(i) <= R && j >= 1 && static_cast<std::size_t>(j) <= C);
    return v_[static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(j - 1) * R];
  }
  const T& operator()(std::ptrdiff_t i, std::ptrdiff_t j) const {
    assert(i >= 1 && static_cast<std::size_t>(i) <= R && j >= 1 && static_cast<std::size_t>(j) <= C);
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
    assert(j >= 1 && static_cast<std::size_t>(j) <= C);
    return std::span<T>(v_).subspan(static_cast<std::size_t>(j - 1) * R);
  }
  void fill(const T& value) { v_.fill(value); }

 private:
  std::array<T, R * C> v_;  // no initialiser: see above
};

}  // namespace rt
