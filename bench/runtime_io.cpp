// runtime_io.cpp - benchmark of the I/O runtime: the time per value of a
// listing line "10(5X,E12.6,2X)" written to a file and formatted to a
// string, of list-directed lines written, and of list-directed values read
// from a text and from a file; and the time per line of a line of texts
// ("(5X,A,A)": a label and an identifier of 40 characters, as the listings
// quote the identifiers of the inputs) written to a file of each form of
// showing the bytes of input texts (rt::AsciiText), all of the texts plain
// ASCII as nearly every text of a run is.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/runtime.h"

namespace {

double seconds_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main() {
  constexpr int kLines = 200000;
  constexpr int kPerLine = 10;
  constexpr int kUnit = 90;
  constexpr int kOut = rt::STDOUT_UNIT;
  const double per_value = 1e9 / (static_cast<double>(kLines) * kPerLine);

  std::string templ = (std::filesystem::temp_directory_path() / "tavrin_bench_XXXXXX").string();
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  if (::mkdtemp(buf.data()) == nullptr) return 1;
  const std::string dir = buf.data();
  const std::string file = dir + "/listing.txt";

  // Values of assorted magnitudes, as a stress table holds them.
  std::vector<double> values(static_cast<std::size_t>(kLines) * kPerLine);
  double x = 0.7390851332151607;
  for (double& v : values) {
    x = 3.9 * x * (1.0 - x);
    v = (x - 0.5) * 1e6 * x * x * x;
  }
  std::vector<float> values4(values.begin(), values.end());

  if (rt::open(kUnit, file, {.status = rt::OpenStatus::Replace}) != 0) return 1;
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kLines; ++i)
    rt::write(kUnit, "10(5X,E12.6,2X)",
              std::span<const double>(values.data() + static_cast<std::ptrdiff_t>(i) * kPerLine, kPerLine));
  rt::close(kUnit);
  const double t_write = seconds_since(t0);

  std::size_t total = 0;
  t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kLines; ++i)
    total += rt::format("10(5X,E12.6,2X)",
                        std::span<const double>(values.data() + static_cast<std::ptrdiff_t>(i) * kPerLine, kPerLine))
                 .size();
  const double t_format = seconds_since(t0);

  if (rt::open(kUnit, file, {.status = rt::OpenStatus::Replace}) != 0) return 1;
  t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kLines; ++i)
    rt::write_list(kUnit,
                   std::span<const float>(values4.data() + static_cast<std::ptrdiff_t>(i) * kPerLine, kPerLine));
  rt::close(kUnit);
  const double t_list_write = seconds_since(t0);

  // List-directed reading back of the file just written, line by line.
  std::vector<float> row(kPerLine);
  if (rt::open(kUnit, file, {.status = rt::OpenStatus::Old, .action = rt::Action::Read}) != 0) return 1;
  int read_values = 0;
  t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kLines; ++i) read_values += rt::read_list(kUnit, row).values;
  const double t_list_read_unit = seconds_since(t0);
  rt::close(kUnit, true);

  const std::string line = rt::format_list(std::span<const double>(values.data(), kPerLine));
  std::vector<double> drow(kPerLine);
  t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kLines; ++i) read_values += rt::read_list(line, drow).values;
  const double t_list_read_text = seconds_since(t0);

  // Lines of texts, to a file of each form.
  struct TextForm {
    rt::AsciiText form;
    const char* label;
  };
  const TextForm forms[] = {{rt::AsciiText::Off, "A texts, bytes as they are ..... "},
                            {rt::AsciiText::Visible, "A texts, listing form .......... "},
                            {rt::AsciiText::StandIn, "A texts, manager form .......... "},
                            {rt::AsciiText::Utf8, "A texts, UTF-8 data form ....... "}};
  const std::string identifier = "Tendon wire 5 mm, outer armour layer 2  ";
  double t_texts[std::size(forms)];
  for (std::size_t f = 0; f < std::size(forms); ++f) {
    if (rt::open(kUnit, file, {.status = rt::OpenStatus::Replace, .ascii_text = forms[f].form}) != 0) return 1;
    t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kLines; ++i) rt::write(kUnit, "(5X,A,A)", "Component identifier....: ", identifier);
    rt::close(kUnit);
    t_texts[f] = seconds_since(t0);
  }
  const double per_line = 1e9 / static_cast<double>(kLines);

  std::filesystem::remove_all(dir);

  rt::write(kOut, "(1X,A,I9,A,I3,A)", "Runtime I/O benchmark:", kLines, " lines of", kPerLine, " values");
  rt::write(kOut, "(1X,A,F8.1,A)", "E12.6 write to a file ......... ", t_write * per_value, " ns per value");
  rt::write(kOut, "(1X,A,F8.1,A)", "E12.6 format to a string ...... ", t_format * per_value, " ns per value");
  rt::write(kOut, "(1X,A,F8.1,A)", "list-directed write, real*4 ... ", t_list_write * per_value, " ns per value");
  rt::write(kOut, "(1X,A,F8.1,A)", "list-directed read from a file  ", t_list_read_unit * per_value,
            " ns per value");
  rt::write(kOut, "(1X,A,F8.1,A)", "list-directed read, real*8 text ", t_list_read_text * per_value,
            " ns per value");
  for (std::size_t f = 0; f < std::size(forms); ++f)
    rt::write(kOut, "(1X,A,F8.1,A)", forms[f].label, t_texts[f] * per_line, " ns per text line");
  rt::write(kOut, "(1X,A,I12,A,I12)", "checks:", static_cast<int>(total), " characters,", read_values);
  rt::close_all();
  return 0;
}
