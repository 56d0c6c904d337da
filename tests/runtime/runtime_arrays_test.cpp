// runtime_arrays_test.cpp - the 1-based tables of the runtime: element
// (i, j) of a column-major table with its leading dimension, the sections a
// routine passes on, and the stop with the table's name for an index
// outside a table, which holds in the optimised build as in every other.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/runtime.h"
#include "runtime/static_arrays.h"

namespace {

// Storage 1 .. 12 seen as 3 x 4 (leading dimension 3): m(i, j) is the
// value (i - 1) + 3 (j - 1) + 1.
TEST(Arrays, ColumnMajorAddressingAndSections) {
  std::vector<double> store(12);
  for (std::size_t k = 0; k < store.size(); ++k) store[k] = static_cast<double>(k + 1);
  const rt::Mat<double> m(std::span<double>(store), 3);
  EXPECT_EQ(m.cols(), 4u);
  EXPECT_EQ(m(1, 1), 1.0);
  EXPECT_EQ(m(3, 1), 3.0);
  EXPECT_EQ(m(1, 2), 4.0);
  EXPECT_EQ(m(3, 4), 12.0);
  EXPECT_EQ(m.column(4).size(), 3u);
  EXPECT_EQ(m.column(2).front(), 4.0);

  const rt::Vec<double> v(store);
  EXPECT_EQ(v(12), 12.0);
  EXPECT_EQ(v.from(12).size(), 1u);
  EXPECT_TRUE(v.from(13).empty());  // a(n + 1:), an empty section

  rt::Array2<int> a(2, 3);
  a(2, 3) = 7;
  EXPECT_EQ(a.span()[5], 7);
  EXPECT_EQ(a.column(3).size(), 2u);

  rt::StaticArray2<int, 2, 3> s;
  s.fill(0);
  s(2, 1) = 5;
  s(1, 3) = 6;
  EXPECT_EQ(s.span()[1], 5);
  EXPECT_EQ(s.span()[4], 6);
  EXPECT_EQ(s.column(3).front(), 6);
}

struct OutsideCase {
  const char* what;
  std::function<void()> access;
  const char* message;  // regular expression of the report
};

// Every table stops at an index just outside it, either side, and names
// the table, the index and its extent; never reads the memory beside it.
TEST(ArraysDeathTest, IndexOutsideTheTableStopsWithTheTablesName) {
  static std::vector<double> store(6, 1.0);
  static rt::Array1<int> a1(4);
  static rt::Array2<double> a2(2, 3);
  static rt::StaticArray1<int, 5, "layer table"> s1;
  static rt::StaticArray2<double, 2, 4, "layer records"> s2;
  volatile double sink = 0;
  const std::vector<OutsideCase> cases{
      {"Vec below", [&] { sink = rt::Vec<double>(store)(0); }, "rt::Vec index 0 outside 1\\.\\.6"},
      {"Vec above", [&] { sink = rt::Vec<double>(store)(7); }, "rt::Vec index 7 outside 1\\.\\.6"},
      {"Vec section", [&] { sink = static_cast<double>(rt::Vec<double>(store).from(8).size()); },
       "rt::Vec section from index 8 outside 1\\.\\.7"},
      {"Mat row", [&] { sink = rt::Mat<double>(std::span<double>(store), 3)(4, 1); },
       "rt::Mat row index 4 outside 1\\.\\.3"},
      {"Mat column", [&] { sink = rt::Mat<double>(std::span<double>(store), 3)(1, 3); },
       "rt::Mat column index 3 outside 1\\.\\.2"},
      {"Mat negative", [&] { sink = rt::Mat<double>(std::span<double>(store), 3)(-1, 1); },
       "rt::Mat row index -1 outside 1\\.\\.3"},
      {"Array1", [&] { sink = a1(5); }, "rt::Array1 index 5 outside 1\\.\\.4"},
      {"Array1 empty", [&] { sink = rt::Array1<int>()(1); }, "rt::Array1 index 1 outside 1\\.\\.0"},
      {"Array2 row", [&] { sink = a2(0, 1); }, "rt::Array2 row index 0 outside 1\\.\\.2"},
      {"Array2 column", [&] { sink = a2(2, 4); }, "rt::Array2 column index 4 outside 1\\.\\.3"},
      {"StaticArray1", [&] { sink = s1(6); }, "layer table index 6 outside 1\\.\\.5"},
      {"StaticArray2", [&] { sink = s2(3, 1); }, "layer records row index 3 outside 1\\.\\.2"},
      {"StaticArray2 column", [&] { sink = static_cast<double>(s2.column(5).size()); },
       "layer records column index 5 outside 1\\.\\.4"},
  };
  for (const OutsideCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DEATH(c.access(), std::string("Tavrin runtime error: ") + c.message);
  }
  (void)sink;
}

}  // namespace
