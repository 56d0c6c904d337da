// scratch_file_memory_test.cpp - the memory of a direct-access unit's
// window is kept when the unit closes and serves the next unit: the
// conditions of a long-term fatigue analysis open, fill and delete a
// scratch file of solutions one after the other (and a distribution file
// each), and none of them after the first asks for the window's memory
// again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "runtime/runtime.h"

namespace {

namespace fs = std::filesystem;

// One condition's scratch file: records of 96 bytes, 3000 of them (about
// 280 KiB, so that the window grows from its first 64 KiB to 512 KiB),
// written, read back and deleted.  The bytes allocated meanwhile.
std::size_t scratch_cycle(const fs::path& file) {
  const std::size_t before = test_support::allocation_bytes();
  rt::OpenOptions o;
  o.status = rt::OpenStatus::Replace;
  o.access = rt::Access::Direct;
  o.form = rt::Form::Unformatted;
  o.recl_bytes = 96;
  o.own_file = true;
  EXPECT_EQ(rt::open(80, file.string(), o), 0);
  std::vector<double> record(12, 0.0), back(12);
  for (int r = 1; r <= 3000; ++r) {
    record[0] = r;
    EXPECT_EQ(rt::write_record(80, r, record), 0);
  }
  EXPECT_EQ(rt::read_record(80, 2999, back), 0);
  EXPECT_EQ(back[0], 2999.0);
  EXPECT_EQ(rt::close(80, true), 0);
  return test_support::allocation_bytes() - before;
}

TEST(ScratchFileMemory, LaterFilesTakeTheKeptWindowMemory) {
  const fs::path dir = fs::temp_directory_path() / ("tavrin_scratch_memory_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::size_t first = scratch_cycle(dir / "axisymmetrical_response.dat");
  const std::size_t second = scratch_cycle(dir / "axisymmetrical_response.dat");
  const std::size_t third = scratch_cycle(dir / "axisymmetrical_response.dat");
  fs::remove_all(dir);
  // The unit, its names and the like: far less than the first window.
  EXPECT_LT(second, 16u * 1024u) << "first " << first;
  EXPECT_LT(third, 16u * 1024u);
  EXPECT_FALSE(fs::exists(dir / "axisymmetrical_response.dat"));
}

}  // namespace
