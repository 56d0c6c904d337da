// runtime_internal.h - what the files of the I/O runtime share among
// themselves (not for the rest of the program): the table of connected
// units, the way a finished line reaches a unit, and the stop on a
// program error.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "runtime/runtime.h"

namespace rt::detail {

// One connection of a unit number to a file or a standard stream.
struct Unit {
  int number = -1;
  bool standard = false;  // stdin, stdout or stderr: never closed, only flushed
  std::string name;       // as given to open (after "\" -> "/")
  std::string full_name;  // absolute name
  Access access = Access::Sequential;
  bool scratch = false;
  bool readable = false;
  bool writable = false;
  int recl = 0;               // bytes per record of a direct-access unit
  std::FILE* fp = nullptr;    // formatted sequential connection
  int fd = -1;                // direct-access connection
  enum class LastOp { None, Read, Write } last = LastOp::None;
  // A sequential write makes its record the last of the file: the first
  // write after an open, a rewind or a read cuts the file at that point.
  bool cut_on_write = false;
  char* getline_buf = nullptr;  // buffer of getline(), kept between reads
  std::size_t getline_cap = 0;
};

// The connection of `unit`, or nullptr when it is not open.
Unit* find_unit(int unit);
// The connection of `unit` for a formatted write; a unit that is not open,
// not sequential or not writable is a program error.
Unit& output_unit(int unit);
// Writes `text` (complete lines, each ending in '\n') to the unit.
void put_text(Unit& u, std::string_view text);
// Reads the next record of a formatted sequential unit (no line end, no
// trailing carriage return, tabs as blanks).
int get_line(Unit& u, std::string& line);

// The d significant decimal digits (1 <= d <= 50) of |v| (finite, not
// zero), correctly rounded from the exact binary value with ties to even,
// into digits[0..d-1]; returns the exponent e of the form 0.ddd x 10^e.
int decimal_digits(double v, int d, char* digits);

// Appends NaN or an infinity right-aligned in w columns as gfortran does:
// "NaN", "Infinity" / "-Infinity", "Inf" / "-Inf" when the field is too
// narrow for the word, asterisks when it is too narrow for those.
void put_nonfinite(std::string& out, double v, int w);

// Reports a program error (a bug of the caller) on standard error, flushes
// every unit and aborts.
[[noreturn]] void program_error(std::string_view what);

}  // namespace rt::detail
