// runtime_unwritable_test.cpp - the count of numbers that a write could not
// show as numbers: NaN and infinities, reals and integers too large for
// their field, in edit-list and list-directed writes, and non-finite reals
// in direct-access records; the file the first of them went to; the count
// starting again after each question.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "frame/scratch_folder.h"
#include "runtime/runtime.h"

namespace {

// Two units let one test write to two files at once, to see which file the count names.
constexpr int kUnit = 10, kOther = 11;
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

class UnwritableNumbers : public ::testing::Test {
 protected:
  // Taking the count before each test clears whatever earlier tests left, so each test sees only
  // its own writes.
  void SetUp() override { rt::take_unwritable_numbers(); }
  // Closing both units and taking the count again keeps open files and counts from carrying into
  // the next test.
  void TearDown() override {
    rt::close(kUnit);
    rt::close(kOther);
    rt::take_unwritable_numbers();
  }
  // Opens UNIT on a new formatted file NAME of the folder; returns its name.
  std::string open_text(int unit, const std::string& name) {
    rt::OpenOptions o;
    // Replace lets every case reopen the same file name and start it empty.
    o.status = rt::OpenStatus::Replace;
    EXPECT_EQ(rt::open(unit, dir_.file(name), o), 0);
    return dir_.file(name);
  }
  ScratchFolder dir_;
};

TEST_F(UnwritableNumbers, CountedForEveryFieldThatHoldsNoNumber) {
  struct Case {
    const char* what;
    std::function<void(int)> write;
    long long count;
    const char* line;  // what the file holds: the field as it is written
  };
  // The first element, 1.0, is finite and fits E10.3, so this array counts 2 of its 3 values.
  const std::vector<double> two_nan = {1.0, kNaN, kNaN};
  const Case cases[] = {
      {"finite numbers that fit", [](int u) { rt::write(u, "(E12.4,F8.2,I5)", 1.5e30, -12.5, 99999); }, 0,
       "  0.1500E+31  -12.5099999"},
      {"three-digit exponent", [](int u) { rt::write(u, "(E11.4)", 4.2e-293); }, 0, " 0.4200-292"},
      {"NaN in an exponent field", [](int u) { rt::write(u, "(E12.4)", kNaN); }, 1, "         NaN"},
      {"infinity in a fixed field", [](int u) { rt::write(u, "(F10.2)", -kInf); }, 1, " -Infinity"},
      {"infinity in a field too narrow for its word", [](int u) { rt::write(u, "(E2.1)", kInf); }, 1, "**"},
      {"real too large for its fixed field", [](int u) { rt::write(u, "(F5.1)", 12345.0); }, 1, "*****"},
      {"real too large for its exponent field", [](int u) { rt::write(u, "(E6.4)", 1.0); }, 1, "******"},
      {"integer too large for its field", [](int u) { rt::write(u, "(I3)", 1000); }, 1, "***"},
      {"two NaN of an array", [&](int u) { rt::write(u, "(3E10.3)", two_nan); }, 2, " 0.100E+01       NaN       NaN"},
      {"single-precision infinity written list-directed", [](int u) { rt::write_list(u, std::numeric_limits<float>::infinity()); },
       1, "         Infinity"},
      {"NaN formatted into a text, then written", [](int u) { rt::write(u, "(A)", rt::format("(F6.1)", kNaN)); }, 1,
       "   NaN"},
  };
  // Each case opens case.txt anew and closes it before reading, so the file holds exactly the one
  // line written, then takes the count.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = open_text(kUnit, "case.txt");
    c.write(kUnit);
    rt::close(kUnit);
    EXPECT_EQ(read_file(name), std::string(c.line) + "\n");
    const rt::UnwritableNumbers u = rt::take_unwritable_numbers();
    EXPECT_EQ(u.count, c.count);
    // A name is expected only when something was counted; a zero count comes with an empty file
    // name.
    EXPECT_EQ(u.file, c.count > 0 ? name : "");
  }
}

TEST_F(UnwritableNumbers, FirstFileKeptAndCountStartsAgain) {
  const std::string first = open_text(kUnit, "first.txt");
  const std::string second = open_text(kOther, "second.txt");
  rt::write(kUnit, "(F6.2)", 1.0);
  // This NaN is the first unwritable number of the run, so second.txt is the file kept, though the
  // infinity to first.txt follows.
  rt::write(kOther, "(E12.4)", kNaN);
  rt::write(kUnit, "(E12.4)", kInf);
  rt::UnwritableNumbers u = rt::take_unwritable_numbers();
  EXPECT_EQ(u.count, 2);
  EXPECT_EQ(u.file, second);
  // Taking again at once gives 0 and an empty name, so each take starts the count again.
  u = rt::take_unwritable_numbers();
  EXPECT_EQ(u.count, 0);
  EXPECT_EQ(u.file, "");
  // -10 needs three characters, so I2 cannot hold it; it counts 1 and names first.txt, as the
  // count restarted.
  rt::write(kUnit, "(I2)", -10);
  u = rt::take_unwritable_numbers();
  EXPECT_EQ(u.count, 1);
  EXPECT_EQ(u.file, first);
}

TEST_F(UnwritableNumbers, NonFiniteRealsOfRecords) {
  rt::OpenOptions o;
  o.status = rt::OpenStatus::Replace;
  o.access = rt::Access::Direct;
  // Sixteen bytes hold the three 4-byte floats or the two 8-byte doubles of one record.
  o.recl_bytes = 16;
  const std::string name = dir_.file("records.bin");
  ASSERT_EQ(rt::open(kUnit, name, o), 0);
  const std::vector<float> finite = {1.0f, -3.4e38f, 0.0f};
  const std::vector<float> singles = {1.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
  const std::vector<double> doubles = {kNaN, 2.0};
  // An integer holding a NaN's bit pattern is still an integer and is not counted.
  const std::vector<std::int32_t> words = {-1, 0x7fc00000};  // the bits of a NaN, as an integer
  EXPECT_EQ(rt::write_record(kUnit, 1, std::span<const float>(finite)), 0);
  EXPECT_EQ(rt::write_record(kUnit, 2, std::span<const std::int32_t>(words)), 0);
  // Zero shows that finite floats, even -3.4e38 near the single-precision limit, and integer words
  // add nothing.
  EXPECT_EQ(rt::take_unwritable_numbers().count, 0);
  // Written as they are, and counted.
  EXPECT_EQ(rt::write_record(kUnit, 3, std::span<const float>(singles)), 0);
  EXPECT_EQ(rt::write_record(kUnit, 4, std::span<const double>(doubles)), 0);
  const rt::UnwritableNumbers u = rt::take_unwritable_numbers();
  // Three: the infinity and NaN of the singles plus the NaN of the doubles, while 1.0 and 2.0 are
  // finite.
  EXPECT_EQ(u.count, 3);
  EXPECT_EQ(u.file, name);
  std::vector<float> back(3);
  ASSERT_EQ(rt::read_record(kUnit, 3, std::span<float>(back)), 0);
  // Reading the record back gives the infinity unchanged, so counting does not alter what is
  // written.
  EXPECT_EQ(back[1], std::numeric_limits<float>::infinity());
}

}  // namespace
