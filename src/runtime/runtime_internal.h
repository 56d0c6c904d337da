// runtime_internal.h - what the files of the I/O runtime share among
// themselves (not for the rest of the program): the table of connected
// units, the way a finished line reaches a unit, and the stop on a
// program error.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/runtime.h"

namespace rt::detail {

// One connection of a unit number to a file or a standard stream.
struct Unit {
  int number = -1;
  bool standard = false;  // stdin, stdout or stderr: never closed, only flushed
  std::string name;       // as given to open (after "\" -> "/")
  std::string path;       // the name made absolute without resolving links: what a close with delete removes
  std::string full_name;  // absolute name, links resolved (for messages and the folder of the main input)
  // The file itself (device and inode): two units on one file are
  // recognised by it, whatever names or links lead to the file.
  dev_t dev = 0;
  ino_t ino = 0;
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
  // The next record read is the first of the file (after an open at its
  // start or a rewind): a UTF-8 byte-order mark at its head is skipped.
  bool at_start = false;
  // A read stopped inside a record (text beyond the columns it keeps): the
  // next read first passes over the rest of that record.
  bool in_record = false;
  // The errno of an open for writing that the file refused (read-only, or
  // immutable): the file was opened for reading only, and what is written
  // to the unit is lost output.
  int write_denied = 0;
  // How the unit's texts show the bytes that are no printable ASCII.
  AsciiText ascii_text = AsciiText::Off;

  // Direct-access units hold a window of their file in memory: a run of
  // whole records starting at `base`, data[0..len) being what the file
  // holds there once the bytes data[dirty_lo..dirty_hi) are written.
  // Records are written into it and read from it; the window is written to
  // the file when it must move elsewhere, at flush and at close.
  struct Window {
    std::unique_ptr<unsigned char[]> data;
    std::size_t room = 0;      // bytes that data holds (at least capacity)
    std::size_t capacity = 0;  // bytes, a whole number of records; 0 until first used
    long long base = 0;        // file offset of data[0], the start of a record
    std::size_t len = 0;
    std::size_t dirty_lo = 0, dirty_hi = 0;  // empty when dirty_lo == dirty_hi
  } window;
  long long file_end = 0;   // length of the file, records in the window included
  bool unbuffered = false;  // reads and writes go straight to the file (another unit shares it)
  // Output that never reached the file (a failed write, flush or close):
  // the iostat and the errno of the first failure, kept until close.  The
  // unit's later output is dropped (its file is incomplete already).
  int lost_write = 0;
  int write_errno = 0;
};

// The connection of `unit`, or nullptr when it is not open.
Unit* find_unit(int unit);
// The connection of `unit` for a formatted write; a unit that is not open,
// not sequential or not writable is a program error.
Unit& output_unit(int unit);
// Writes `text` (complete lines, each ending in '\n') to the unit.
void put_text(Unit& u, std::string_view text);
// Whether TEXT holds a byte that is no printable ASCII (rt::AsciiText): a
// control byte but the tab, DEL, or a byte above 127.  Eight bytes are
// tested at a time by a few word operations, without a branch per byte,
// since nearly every text that a write shows holds none and is then
// copied as it is.
inline bool has_unprintable(std::string_view text) {
  constexpr std::uint64_t ones = 0x0101010101010101u, high = 0x8080808080808080u;
  // Bit 7 of each byte set where the byte is no printable ASCII.  The sums
  // are taken of the low 7 bits of each byte, so that none carries into
  // the next byte.
  const auto unprintable = [](std::uint64_t x) {
    const std::uint64_t low = x & ~high;
    const std::uint64_t del = low + ones;                        // bit 7: low bits 127
    const std::uint64_t from_blank = low + 0x60 * ones;          // bit 7: low bits 32 or more
    const std::uint64_t no_tab = (low ^ 0x09 * ones) + 0x7F * ones;  // bit 7: low bits other than 9
    return (x | del | (~from_blank & no_tab)) & high;
  };
  const auto word = [](const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
  };
  const char* p = text.data();
  const std::size_t n = text.size();
  std::uint64_t found = 0;
  if (n >= 8) {
    // Whole words, then the last eight bytes (which may overlap the words
    // before them).
    const char* last = p + (n - 8);
    for (; p < last; p += 8) found |= unprintable(word(p));
    found |= unprintable(word(last));
  } else if (n >= 4) {
    // Two halves, which may overlap.
    std::uint32_t a, b;
    std::memcpy(&a, p, 4);
    std::memcpy(&b, p + (n - 4), 4);
    found = unprintable(a | (static_cast<std::uint64_t>(b) << 32));
  } else if (n > 0) {
    // The first, middle and last byte, among blanks.
    found = unprintable(0x2020202020000000u | static_cast<unsigned char>(p[0]) |
                        static_cast<std::uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8 |
                        static_cast<std::uint64_t>(static_cast<unsigned char>(p[n - 1])) << 16);
  }
  return found != 0;
}
// Appends TEXT, which holds bytes that are no printable ASCII, to OUT as a
// unit of form FORM (not Off) shows it; FIELD tells that the text fills a
// field of fixed width (Aw).
void append_shown(std::string& out, std::string_view text, AsciiText form, bool field);
// Appends TEXT to OUT as a unit of form FORM shows it (rt::AsciiText);
// FIELD tells that the text fills a field of fixed width (Aw).  A text
// with nothing to show otherwise is copied in one piece.
inline void append_text(std::string& out, std::string_view text, AsciiText form, bool field) {
  if (form == AsciiText::Off || !has_unprintable(text)) [[likely]] {
    out.append(text);
    return;
  }
  append_shown(out, text, form, field);
}
// The number of bytes of the UTF-8 character that S begins with: 1 for an
// ASCII byte, 2 to 4 for a valid multi-byte character (no overlong form,
// no surrogate, nothing above U+10FFFF, all its bytes in S); 0 when S
// is empty or does not begin with a valid character.
std::size_t utf8_length(std::string_view s);
// Reads the next record of a formatted sequential unit (no line end, no
// trailing carriage return, tabs as blanks, no byte-order mark at the head
// of the file), at most COLUMNS characters of it, as rt::read_line.
int get_line(Unit& u, std::string& line, std::size_t columns, bool& beyond);
// The same with the longest record the runtime reads: a record with text
// beyond MAX_RECORD_COLUMNS is IOERR_RECORD_TOO_LONG.
int get_line(Unit& u, std::string& line);

// The d significant decimal digits (1 <= d <= 50) of |v| (finite, not
// zero), correctly rounded from the exact binary value with ties to even,
// into digits[0..d-1]; returns the exponent e of the form 0.ddd x 10^e.
int decimal_digits(double v, int d, char* digits);

// Appends NaN or an infinity right-aligned in w columns as gfortran does:
// "NaN", "Infinity" / "-Infinity", "Inf" / "-Inf" when the field is too
// narrow for the word, asterisks when it is too narrow for those.
void put_nonfinite(std::string& out, double v, int w);

// Writes the records in the window of a direct-access unit to its file.
// Returns 0, or the iostat of the failure: the records are then lost, the
// failure is reported on standard error and kept in `lost_write`.
int flush_records(Unit& u);
// From now on the reads and writes of direct-access unit `u` go straight
// to its file (its window is written first): another unit is connected to
// the same file and must see every record at once.
void stop_buffering(Unit& u);
// Takes the memory of the window of `u` (whose records are written or
// dropped) and keeps it for the window of a unit opened later; the unit
// is left without a window.
void keep_window_memory(Unit& u);
// The iostat of a write that failed with errno `err`.
int write_error_status(int err);
// Lists NAME, whose file type MODE is not that of a regular file, among
// the refused files (rt::take_refused_files), as an input or as an OUTPUT;
// returns the iostat of the refused open.
int refuse_file(const std::string& name, mode_t mode, bool output);
// Notes that output of `u` did not reach its file (errno `err`): the first
// failure of the unit is kept in the unit (lost_write, write_errno),
// reported on standard error and added to the list of lost output that
// rt::take_write_failures hands out; later failures of the unit add
// nothing.  The standard streams only get the unit's state.  Returns the
// iostat of the unit's failure.
int note_write_failure(Unit& u, int err);
// Writes the stdio buffer of a formatted unit to its file; a failure is
// noted (note_write_failure).  False when the unit's output is lost.
bool flush_stream(Unit& u);

// Numbers that an output could not show as numbers
// (rt::take_unwritable_numbers): the value editors and the record writes
// count them; a write to a unit then names its file, when it is the first
// file to get one since the count started.
void count_unwritable(long long n = 1);
void name_unwritable_file(const std::string& name);

// Reports a program error (a bug of the caller) on standard error, flushes
// every unit and aborts.
[[noreturn]] void program_error(std::string_view what);

}  // namespace rt::detail
