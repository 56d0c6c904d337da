// golden_files.h - the golden files the tests compare outputs with
// (tests/<folder>/golden/<name>).
//
// golden_file and golden_file_lines read a golden file as a text or as its
// lines; the value compares with an output like the text (lines) it holds
// and converts to it. When the environment variable TAVRIN_GOLDEN_OUTPUT
// names a folder, every comparison of an output with a golden file also
// writes that output into the folder, under the golden file's path below
// the source folder (tests/<folder>/golden/<name>); an output that differs
// from one written there before for the same golden file goes to
// <name>.differs beside it. scripts/regenerate_goldens.sh runs the tests so
// and copies the outputs of the goldens that are the program's own output
// over them; the tests themselves never write there otherwise.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "frame/captured_output.h"
#include "frame/scratch_folder.h"

namespace test_support {

namespace golden_detail {

// Writes TEXT as the output compared with golden file RELATIVE, when asked.
inline void record(const std::string& relative, const std::string& text) {
  const char* folder = std::getenv("TAVRIN_GOLDEN_OUTPUT");
  if (folder == nullptr || *folder == '\0') return;
  const std::filesystem::path path = std::filesystem::path(folder) / relative;
  std::filesystem::create_directories(path.parent_path());
  if (std::filesystem::exists(path) && read_file(path.string()) != text) {
    write_file(path.string() + ".differs", text);
    return;
  }
  write_file(path.string(), text);
}

inline std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace golden_detail

// A golden file as a text.
class GoldenText {
 public:
  explicit GoldenText(std::string relative)
      : relative_(std::move(relative)), text_(read_file(std::string(TAVRIN_SOURCE_DIR) + "/" + relative_)) {}
  operator const std::string&() const { return text_; }
  const std::string& text() const { return text_; }

  friend bool operator==(const std::string& output, const GoldenText& golden) {
    golden_detail::record(golden.relative_, output);
    return output == golden.text_;
  }
  friend void PrintTo(const GoldenText& golden, std::ostream* os) { ::testing::internal::UniversalPrint(golden.text_, os); }

 private:
  std::string relative_, text_;
};

// A golden file as its lines (each written back with its line end).
class GoldenLines {
 public:
  explicit GoldenLines(std::string relative)
      : relative_(std::move(relative)),
        lines_(split_lines(read_file(std::string(TAVRIN_SOURCE_DIR) + "/" + relative_))) {}
  operator const std::vector<std::string>&() const { return lines_; }
  const std::vector<std::string>& lines() const { return lines_; }

  friend bool operator==(const std::vector<std::string>& output, const GoldenLines& golden) {
    golden_detail::record(golden.relative_, golden_detail::joined(output));
    return output == golden.lines_;
  }
  friend void PrintTo(const GoldenLines& golden, std::ostream* os) { ::testing::internal::UniversalPrint(golden.lines_, os); }

 private:
  std::string relative_;
  std::vector<std::string> lines_;
};

// Golden file NAME of the tests of FOLDER (tests/FOLDER/golden/NAME).
inline GoldenText golden_file(const std::string& folder, const std::string& name) {
  return GoldenText("tests/" + folder + "/golden/" + name);
}
inline GoldenLines golden_file_lines(const std::string& folder, const std::string& name) {
  return GoldenLines("tests/" + folder + "/golden/" + name);
}

}  // namespace test_support
