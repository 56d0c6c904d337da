// Tests of the FOLDER prefix, the table interval search, the degree
// conversions and equally spaced values.
#include "frame/shared_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "frame/run_control.h"
#include "runtime/runtime.h"

namespace {

TEST(AddFolderPath, ExactlyOneSeparatorBetweenFolderAndName) {
  struct Case {
    const char* folder;
    const char* file;
    std::string expected;
  };
  const std::string long_folder(150, 'd');
  const Case cases[] = {
      {"data", "cross.inp", "data/cross.inp"},
      {"data/", "cross.inp", "data/cross.inp"},
      {"data", "/cross.inp", "data/cross.inp"},
      {"data/", "/cross.inp", "data/cross.inp"},
      {"C:\\data\\", "cross.inp", "C:\\data\\cross.inp"},  // a closing backslash counts as separator
      {"C:\\data", "\\cross.inp", "C:\\data\\cross.inp"},
      {"C:\\data\\", "\\cross.inp", "C:\\data\\cross.inp"},
      {"data/", "\\cross.inp", "data/cross.inp"},
      {"  data  ", "cross.inp   ", "  data/cross.inp"},  // trailing blanks do not count
      {"", "cross.inp", "cross.inp"},                    // blank FOLDER: unchanged
      {"data", "", ""},                                  // blank FILE: unchanged
      // A joined name longer than the field is kept whole, never cut.
      {long_folder.c_str(), "f123456789f123456789f123456789f123456789f123456789f123456789",
       (long_folder + "/f123456789f123456789f123456789f123456789f123456789f123456789")},
  };
  const std::string saved = RUN_CONTROL.FOLDER;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " + " + c.file);
    RUN_CONTROL.FOLDER = rt::fit(c.folder, 200);
    std::string file = rt::fit(c.file, 200);
    ADD_FOLDER_PATH(file);
    EXPECT_EQ(file, c.expected.size() > 200 ? c.expected : rt::fit(c.expected, 200));
  }
  RUN_CONTROL.FOLDER = saved;
}

// A FOLDER and a name each longer than the 200-character field: both kept
// whole, joined by one separator.
TEST(AddFolderPath, FolderAndNameLongerThanTheFieldAreKeptWhole) {
  const std::string saved = RUN_CONTROL.FOLDER;
  const std::string folder = "/" + std::string(240, 'f');
  const std::string name = std::string(230, 'n') + ".csd";
  RUN_CONTROL.FOLDER = NAME_FIELD(folder);
  std::string file = NAME_FIELD(name);
  ADD_FOLDER_PATH(file);
  EXPECT_EQ(file, folder + "/" + name);
  RUN_CONTROL.FOLDER = saved;
}

TEST(NameField, PaddedToTheFieldNeverCut) {
  struct Case {
    std::string name;
    std::size_t width;
    std::string expected;
  };
  const Case cases[] = {
      {"run.inp  ", 10, "run.inp   "},
      {"", 4, "    "},
      {"exactly10c", 10, "exactly10c"},
      {"longer than ten  ", 10, "longer than ten"},  // whole, trailing blanks dropped
      {"  lead", 8, "  lead  "},                     // leading blanks are part of the name
  };
  for (const Case& c : cases) EXPECT_EQ(NAME_FIELD(c.name, c.width), c.expected) << c.name;
  EXPECT_EQ(NAME_FIELD("a.dat"), rt::fit("a.dat", 200));
}

TEST(TableLocate, IntervalOfAscendingDescendingAndDegenerateTables) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    std::vector<float> table;
    int n;
    float x;
    int j;
  };
  const Case cases[] = {
      // ascending 1, 2, 3
      {{1, 2, 3}, 3, 2.0f, 2}, {{1, 2, 3}, 3, 0.5f, 0}, {{1, 2, 3}, 3, 3.0f, 3}, {{1, 2, 3}, 3, 4.0f, 3},
      {{1, 2, 3}, 3, 1.0f, 1}, {{1, 2, 3}, 3, 2.5f, 2}, {{1, 2, 3}, 3, nan, 3},
      // equal entries: the last of them
      {{1, 2, 2, 3}, 4, 2.0f, 3},
      // descending 3, 2, 1
      {{3, 2, 1}, 3, 2.0f, 2}, {{3, 2, 1}, 3, 4.0f, 0}, {{3, 2, 1}, 3, 1.0f, 3}, {{3, 2, 1}, 3, 0.0f, 3},
      {{3, 2, 1}, 3, 2.5f, 1}, {{3, 2, 1}, 3, nan, 3},
      // one entry: 1 at or below it, else 0
      {{5}, 1, 5.0f, 1}, {{5}, 1, 4.0f, 1}, {{5}, 1, 6.0f, 0},
      // a constant table counts as descending
      {{2, 2, 2}, 3, 2.0f, 3}, {{2, 2, 2}, 3, 3.0f, 0}, {{2, 2, 2}, 3, 1.0f, 3},
      // N below 1 looks at nothing; N beyond the table stops at its end
      {{1, 2, 3}, 0, 2.0f, 0}, {{}, -4, 2.0f, 0}, {{1, 2, 3}, 9, 9.0f, 3},
      // N smaller than the array: only XX(1..N) counts
      {{1, 2, 3, 0}, 3, 2.5f, 2},
  };
  for (const Case& c : cases) {
    int j = -99;
    TABLE_LOCATE(c.table, c.n, c.x, j);
    EXPECT_EQ(j, c.j) << "n=" << c.n << " x=" << c.x << " first=" << (c.table.empty() ? 0.0f : c.table[0]);
  }
}

TEST(DegreeConversion, FactorsOfTheSinglePrecisionPi) {
  EXPECT_EQ(DEG_TO_RAD_R8(180.0), 3.1415927410125732);  // not the double-precision pi
  EXPECT_EQ(DEG_TO_RAD_R8(90.0), 1.5707963705062866);
  EXPECT_EQ(DEG_TO_RAD_R8(1.0), 0.017453293005625408);
  EXPECT_EQ(RAD_TO_DEG_R8(1.0), 57.29577791868205);
  EXPECT_EQ(RAD_TO_DEG_R8(3.1415927410125732), 180.0);
}

TEST(Linspace, EquallySpacedValues) {
  struct Case {
    double a, b;
    int n;
    std::vector<double> x;
  };
  const Case cases[] = {
      {0.0, 1.0, 5, {0.0, 0.25, 0.5, 0.75, 1.0}},
      {2.0, 2.0, 3, {2.0, 2.0, 2.0}},
      {1.0, -1.0, 3, {1.0, 0.0, -1.0}},
      // (i - 1) * H + A: the last value need not be B
      {-1.1, 2.3, 6, {-1.1, -0.42000000000000015, 0.2599999999999998, 0.94, 1.6199999999999997, 2.2999999999999994}},
  };
  for (const Case& c : cases) {
    std::vector<double> x(c.x.size() + 1, -7.0);
    LINSPACE_R8(c.a, c.b, c.n, x);
    for (std::size_t i = 0; i < c.x.size(); ++i) EXPECT_EQ(x[i], c.x[i]) << "a=" << c.a << " i=" << i;
    EXPECT_EQ(x.back(), -7.0);
  }
  // N - 1 is taken in single precision: 16777219 becomes 16777220, so the
  // step from 0 to 16777220 is exactly 1 (in double precision it would be
  // 1.0000000596...).  Only the first three values are asked for.
  std::vector<double> head(3, -7.0);
  LINSPACE_R8(0.0, 16777220.0, 16777220, head);
  EXPECT_EQ(head, (std::vector<double>{0.0, 1.0, 2.0}));
  // N below 2 writes nothing; a short array is not written past.
  std::vector<double> x = {-7.0, -7.0};
  LINSPACE_R8(0.0, 1.0, 1, x);
  LINSPACE_R8(0.0, 1.0, 0, x);
  EXPECT_EQ(x, (std::vector<double>{-7.0, -7.0}));
  LINSPACE_R8(0.0, 1.0, 5, std::span<double>(x).first(1));
  EXPECT_EQ(x, (std::vector<double>{0.0, -7.0}));
}

}  // namespace
