// shared_helpers.cpp - FOLDER prefix, table interval search, degree
// conversions and equally spaced values.
#include "frame/shared_helpers.h"

#include <algorithm>
#include <string_view>

#include "frame/run_control.h"
#include "runtime/runtime.h"

namespace {

bool is_separator(char c) { return c == '/' || c == '\\'; }

}  // namespace

std::string NAME_FIELD(std::string_view name, std::size_t width) {
  std::string field(rt::trim(name));
  if (field.size() < width) field.resize(width, ' ');
  return field;
}

// Returns early when either part is blank, so below the folder and the name are non-empty and
// back() and front() can be read. For example, "data/" and "/a.dat" give "data/a.dat", and "data"
// and "a.dat" give "data/a.dat".
void ADD_FOLDER_PATH(std::string& file) {
  if (rt::is_blank(RUN_CONTROL.FOLDER) || rt::is_blank(file)) return;
  const std::string_view folder = rt::trim(RUN_CONTROL.FOLDER);
  const std::string name(rt::trim(file));
  const bool folder_sep = is_separator(folder.back());
  const bool name_sep = is_separator(name.front());
  std::string joined(folder);
  if (folder_sep && name_sep) {
    // Both sides carry a separator, so the name's first character is dropped and only one
    // separator remains.
    joined.append(name, 1, std::string::npos);
  } else if (folder_sep || name_sep) {
    joined.append(name);
  } else {
    joined.push_back('/');
    joined.append(name);
  }
  // The joined name is padded back to the caller's field width; a longer result is kept whole,
  // never cut.
  file = NAME_FIELD(joined, file.size());
}

void TABLE_LOCATE(std::span<const float> xx, int n, float x, int& j) { j = table_locate(xx, n, x); }

double DEG_TO_RAD_R8(double a) { return a * 0.017453293005625408; }

double RAD_TO_DEG_R8(double a) { return a * 57.29577791868205; }

void LINSPACE_R8(double a, double b, int n, std::span<double> x) {
  if (n < 2) return;
  // N - 1 passes through single precision before dividing; for N = 5, H = (B - A) / 4.
  const double h = (b - a) / static_cast<double>(static_cast<float>(n - 1));
  // The count is capped at the span's size, so a short X is not overrun.
  const std::size_t m = std::min(static_cast<std::size_t>(n), x.size());
  for (std::size_t i = 0; i < m; ++i) {
    x[i] = static_cast<double>(static_cast<float>(i)) * h + a;
  }
}
