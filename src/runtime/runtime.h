// runtime.h - the Fortran-style I/O runtime that every part of Tavrin uses.
//
// Tavrin's listings, plot files, time-series files and input readers follow
// the conventions of a Fortran program: files are addressed by integer unit
// numbers, lines are written through edit lists such as "(5X,A,I8)" or
// "10(5X,E12.6,2X)", value lines are read list-directed ("free format"),
// binary files are direct-access files of fixed-length records counted in
// 4-byte words, character variables have a fixed length, and arrays are
// 1-based and stored column by column.  All of that lives here, once; no
// analysis formats a number or touches a file in any other way.
//
//   units       open/close/rewind of numbered connections (5 = stdin,
//               6 = stdout, 0 = stderr are always connected)
//   write       edit-list (FORMAT) output to a unit, or to a string
//   write_list  list-directed output, laid out exactly as gfortran does
//   read_line   one record of a formatted unit
//   read_list   list-directed input from a text or from a unit
//   records     direct-access record read/write, little-endian 4-byte words
//   texts       fixed-length character helpers (fit, len_trim, adjustl, ...)
//   arrays      1-based, column-major views and owning arrays
//
// I/O status values (iostat) follow Fortran: 0 success, -1 end of file,
// a positive value an error; the positive values are the codes of the
// program's I/O error table (IOERR_* below), so their text can be shown.
//
// Program errors (a write to a unit that is not open, an edit list that
// does not parse, an item whose type does not match its edit descriptor)
// are bugs, not input errors: they are reported on standard error and
// abort the process, so that no listing silently loses or garbles a line.
//
// Output that cannot be written (a full disk, a device that takes no data,
// a file-size limit, an old file that may only be read) is no program
// error: the unit notes its first failure, drops its later output, reports
// it on standard error and lists it for the run (take_write_failures),
// which ends the step as failed.  The runtime ignores the signal of the
// file-size limit (SIGXFSZ), so that such a write fails instead of ending
// the process.
//
// Inputs are bounded: an input is a regular file (anything else is refused
// at the open, see Action::Read), and a read keeps at most the columns its
// caller asks for and reads no further than them (read_line), whatever the
// length of the line and whatever it holds.  An output is a regular file,
// /dev/null or /dev/full: a FIFO or any other special file at its name is
// refused at the open (see Action::ReadWrite), so that no write waits on a
// reader that never comes.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace rt {

// ---------------------------------------------------------------------------
// I/O status codes
// ---------------------------------------------------------------------------
inline constexpr int IOSTAT_OK = 0;
inline constexpr int IOSTAT_END = -1;  // end of file during a read

// Positive codes are those of the program's I/O error table.
inline constexpr int IOERR_OPEN_REQUIRED = 26;      // unit not open
inline constexpr int IOERR_RECORD_TOO_LONG = 22;    // a record longer than the read takes
inline constexpr int IOERR_FILE_NOT_FOUND = 29;
inline constexpr int IOERR_OPEN_FAILURE = 30;
inline constexpr int IOERR_MIXED_ACCESS = 31;       // e.g. record read on a sequential unit
inline constexpr int IOERR_INVALID_UNIT = 32;
inline constexpr int IOERR_NONEXISTENT_RECORD = 36; // record beyond the end of the file
inline constexpr int IOERR_RECORD_LENGTH = 37;      // more data than the record holds
inline constexpr int IOERR_WRITE = 38;
inline constexpr int IOERR_READ = 39;
inline constexpr int IOERR_INVALID_ARGUMENT = 48;
inline constexpr int IOERR_LIST_SYNTAX = 59;
inline constexpr int IOERR_INPUT_CONVERSION = 64;
inline constexpr int IOERR_ACCESS = 600;            // permission denied
inline constexpr int IOERR_FILE_EXISTS = 601;
inline constexpr int IOERR_NO_SPACE = 608;

// ---------------------------------------------------------------------------
// Units
// ---------------------------------------------------------------------------
inline constexpr int STDERR_UNIT = 0;
inline constexpr int STDIN_UNIT = 5;
inline constexpr int STDOUT_UNIT = 6;

enum class OpenStatus {
  Old,      // the file must exist
  New,      // the file must not exist
  Unknown,  // use an existing file, create a missing one (not emptied)
  Replace,  // create, or empty an existing file
  Scratch   // an unnamed file deleted when closed
};
enum class Access { Sequential, Direct };
enum class Form { Formatted, Unformatted };
// Read: an input.  Anything but a regular file (a FIFO, a device, a
// folder, a socket) is refused with IOERR_OPEN_FAILURE, without waiting on
// a FIFO, and listed with the reason (take_refused_files).  ReadWrite: an
// output (or a file read and written).  It must be a regular file, or one
// of the two devices that take output as a file of their own: /dev/null
// (which keeps nothing) and /dev/full (which takes nothing, so every write
// is lost output), also through a link.  Anything else (a FIFO, whose
// output would wait for a reader that never comes, a socket, any other
// device) is refused in the same way as an input, before it is opened; a
// folder fails the open with the system's reason ("Is a directory").  A
// file that the system lets the program read but not write (an old output
// file made read-only or immutable) is opened for reading all the same
// when its status is Old or Unknown; what is then written to the unit is
// lost output (take_write_failures), with the reason of the refusal.
enum class Action { ReadWrite, Read };
enum class Position { Rewind, Append };
// How a formatted unit that people, the manager program or the readers of
// a data file read (a listing, the console, the status and
// result-interface files, a data file read line by line) shows the bytes
// of its texts that are no printable ASCII: the control bytes but the tab
// (0 to 8 and 10 to 31), DEL (127) and every byte above 127.  They reach an
// output only in texts taken from the inputs (a value, an identifier, a
// file name).  Shown in ASCII, they leave the file plain text whatever the
// inputs held (a byte above 127 that is no valid UTF-8 makes tools such as
// grep take the whole file for binary data, and a control byte can break
// or overwrite a line).  The tab, the blank and the printable characters
// 33 to 126 are written as they are.  Only what is written changes: the
// texts themselves keep their bytes.  The program's own texts (the quoted
// texts of an edit list) and the numbers are written as they are.
enum class AsciiText : std::uint8_t {
  // Every byte as it is: the files that hold no input texts (the plot
  // files but one, the data files), and those whose texts a run reads
  // back byte for byte (the time-series keys, the scratch file of the
  // component capacity curves).
  Off,
  // A text written at its own length (the edit descriptor A, a
  // list-directed text) shows each such byte as "<", its two upper-case
  // hex digits and ">" (E9 as "<E9>"), so that a message that quotes an
  // input lets the user find the byte.  A text in a field of fixed width
  // (Aw) shows each as one "?", so that the field keeps its width and the
  // columns after it stay where an ASCII text of as many bytes puts them
  // (the identifiers of a table).  A listing and the console.
  Visible,
  // Each such byte as one "?" in every text: every field and every line
  // keeps the width that an ASCII text of the same length gives.  The
  // files that the manager program reads by their fixed line forms.
  StandIn,
  // Each control byte and DEL as one "?", so that no line is split or
  // overwritten; a valid UTF-8 character (2 to 4 bytes, no overlong form,
  // no surrogate, nothing above U+10FFFF) as it is, and each byte that is
  // part of none as one "?", so that the file decodes as UTF-8.  A field
  // of fixed width (Aw) that would end inside a character ends before it
  // and is filled with blanks to its width (whole_characters): the field
  // keeps its width in bytes.  Data files that other programs read line by
  // line and that echo identifiers (the result database key, the capacity
  // curve plot).
  Utf8,
};

struct OpenOptions {
  OpenStatus status = OpenStatus::Unknown;
  Access access = Access::Sequential;
  Form form = Form::Formatted;          // Direct access is always unformatted
  int recl_bytes = 0;                   // record length of a direct-access file, in bytes
  Action action = Action::ReadWrite;
  Position position = Position::Rewind;
  // A file of the program's own under a fixed name (a scratch file that is
  // closed with delete): with Replace, whatever the name holds is removed
  // and a new file created, so that a link left at the name is replaced,
  // and the file it leads to is neither emptied, written nor deleted.
  bool own_file = false;
  // A file for people, for the manager program or for the readers of a
  // data file (the listings, the status and result files, the result
  // database key), into which the program echoes input texts.
  AsciiText ascii_text = AsciiText::Off;
};

// Connects `unit` to `file`.  A unit that is already connected is closed
// first (its file kept).  Why an open failed is kept until the next open
// (open_failure_reason).  A "\" in the name is taken as "/".  A sequential
// formatted file opened with Unknown status keeps its content and is
// positioned at its start (writes then overwrite from the start: callers
// that want an empty file use Replace).  Returns an iostat.
int open(int unit, std::string_view file, const OpenOptions& options = {});
// The system's reason of the last open that failed, e.g. "Permission
// denied", "No such file or directory", "a folder" or "not a regular file
// but a FIFO"; empty when the last open succeeded.
std::string open_failure_reason();
// Text written to the formatted unit `unit` from now on (until it is
// closed) is shown as AsciiText::Visible shows it: the same as that option
// of an open, for the console streams, which are never opened.
void show_ascii_text(int unit);

// Closes `unit` (no effect when it is not open); `delete_file` removes the
// name the file was opened by (a link there is removed, not the file it
// leads to).  Returns 0, or the iostat of output of the unit that did not
// reach its file, at the close or before.
int close(int unit, bool delete_file = false);
int rewind(int unit);
bool is_open(int unit);
// The name the unit was opened with, and its full (absolute) name.
std::string file_name(int unit);
std::string full_file_name(int unit);
// Writes what the unit holds in memory (buffered lines, the records of a
// direct-access unit) to its file; returns an iostat (0 for a unit that is
// not open), that of the unit's lost output once any of it was lost.
int flush(int unit);
// flush() of every open unit; the first iostat of a failure, or 0.
int flush_all();

// Output lost.  A unit whose output did not all reach its file (a write,
// flush or close that failed) keeps the first failure until it is closed,
// drops its later output and is listed once, with the name it was opened
// by, until take_write_failures hands the list out.  A unit closed in the
// meantime stays listed, so a caller that checks after a stretch of work
// learns of every file the work lost, whether or not the code that wrote
// the files looked at the statuses.  The console (units 0 and 6 on their
// standard streams) is not listed.
struct WriteFailure {
  int unit = 0;
  std::string file;    // the name the unit was opened by
  int error = 0;       // the errno of the failure
  std::string reason;  // its text, e.g. "No space left on device"
};
// The failures listed since the last call, in the order they happened; the
// list is emptied.
std::vector<WriteFailure> take_write_failures();
// The errno of the lost output of an open unit; 0 while all of its output
// reached the file so far (and for a unit that is not open).
int write_error(int unit);
// Closes every unit in order (flushing output); the end of a run.  The
// runtime calls it when the program ends through exit() as well.
void close_all();

// Files refused (opens of anything but a regular file, see Action), in
// the order of the opens, since the last call; the list is emptied.
struct RefusedFile {
  std::string file;     // the name given to open
  std::string reason;   // e.g. "not a regular file but a FIFO"
  bool output = false;  // refused as an output (Action::ReadWrite)
};
std::vector<RefusedFile> take_refused_files();
// The reason a file of `mode` (st_mode) is refused where a regular file is
// needed: "not a regular file but a FIFO" ("a folder", "a character
// device", "a block device", "a socket", "a special file").
std::string not_regular_file_reason(unsigned mode);

// Descriptors 0, 1 and 2 that the process was started without (as by
// "tavrin -b run.inp >&-") are opened on /dev/null, so that no file opened
// later takes the number of a standard stream and receives what is meant
// for the console.  Called before the program opens any file.
void keep_standard_descriptors();

// ---------------------------------------------------------------------------
// I/O list items
// ---------------------------------------------------------------------------
// One item of an output list: an integer, a real*4, a real*8, a text, or a
// 1-D array of one of these (its elements are items in order).
class Arg {
 public:
  enum class Kind : std::uint8_t { Int, Real4, Real8, Text, IntArray, Int64Array, Real4Array, Real8Array, TextArray };

  Arg(int v) : kind_(Kind::Int), i_(v) {}
  Arg(long v) : kind_(Kind::Int), i_(v) {}
  Arg(long long v) : kind_(Kind::Int), i_(v) {}
  Arg(float v) : kind_(Kind::Real4), f_(v) {}
  Arg(double v) : kind_(Kind::Real8), d_(v) {}
  Arg(const char* s) : kind_(Kind::Text), s_(s) {}
  Arg(const std::string& s) : kind_(Kind::Text), s_(s) {}
  Arg(std::string_view s) : kind_(Kind::Text), s_(s) {}
  Arg(std::span<const int> a) : kind_(Kind::IntArray), p_(a.data()), n_(a.size()) {}
  Arg(std::span<const std::int64_t> a) : kind_(Kind::Int64Array), p_(a.data()), n_(a.size()) {}
  Arg(std::span<const float> a) : kind_(Kind::Real4Array), p_(a.data()), n_(a.size()) {}
  Arg(std::span<const double> a) : kind_(Kind::Real8Array), p_(a.data()), n_(a.size()) {}
  Arg(std::span<const std::string> a) : kind_(Kind::TextArray), p_(a.data()), n_(a.size()) {}
  Arg(const std::vector<int>& a) : Arg(std::span<const int>(a)) {}
  Arg(const std::vector<float>& a) : Arg(std::span<const float>(a)) {}
  Arg(const std::vector<double>& a) : Arg(std::span<const double>(a)) {}
  Arg(const std::vector<std::string>& a) : Arg(std::span<const std::string>(a)) {}
  Arg(bool) = delete;  // no logical items in this program
  Arg(char) = delete;  // a single character is a text: pass std::string(1, c)

  Kind kind() const { return kind_; }
  long long int_value() const { return i_; }
  float real4_value() const { return f_; }
  double real8_value() const { return d_; }
  std::string_view text_value() const { return s_; }
  std::size_t size() const { return n_; }  // element count of an array item
  const void* data() const { return p_; }

 private:
  Kind kind_;
  long long i_ = 0;
  float f_ = 0;
  double d_ = 0;
  std::string_view s_;
  const void* p_ = nullptr;
  std::size_t n_ = 0;
};

// ---------------------------------------------------------------------------
// Edit-list (FORMAT) output
// ---------------------------------------------------------------------------
// The edit list is written as in the program's layouts, with or without the
// enclosing parentheses: nX, 'text' or "text", Iw, Iw.m, A, Aw, Fw.d, Ew.d,
// k(...) groups, a bare k before a descriptor as its repeat count, "/" to end
// a line.  When the items outlast the list, a new line starts and the list
// continues from the last outermost group (or from its start when it has no
// group).  Output stops at the first data descriptor that has no item left
// (texts and X before it are still written).  Ew.d writes a 0.ddd mantissa.
// As in gfortran, the blanks of an nX appear only when something follows
// them on the line: a line never ends in the blanks of an X.
void write_items(int unit, std::string_view fmt, std::span<const Arg> items);
std::string format_items(std::string_view fmt, std::span<const Arg> items);

template <class... Ts>
void write(int unit, std::string_view fmt, const Ts&... items) {
  const Arg args[sizeof...(Ts) + 1] = {Arg(items)..., Arg(0)};
  write_items(unit, fmt, std::span<const Arg>(args, sizeof...(Ts)));
}
// A write that leaves the line open (Fortran's ADVANCE='NO'): the text is
// written and flushed without a line end, so a prompt stays on the line of
// the answer.  The edit list must not hold a "/".
void write_items_no_advance(int unit, std::string_view fmt, std::span<const Arg> items);
template <class... Ts>
void write_no_advance(int unit, std::string_view fmt, const Ts&... items) {
  const Arg args[sizeof...(Ts) + 1] = {Arg(items)..., Arg(0)};
  write_items_no_advance(unit, fmt, std::span<const Arg>(args, sizeof...(Ts)));
}
// The lines the write would produce, joined by '\n' (no final newline).
template <class... Ts>
std::string format(std::string_view fmt, const Ts&... items) {
  const Arg args[sizeof...(Ts) + 1] = {Arg(items)..., Arg(0)};
  return format_items(fmt, std::span<const Arg>(args, sizeof...(Ts)));
}

// The edit descriptor "Iw" of an integer field of at least `width` columns,
// widened to the digits (and sign) of `value`: a count larger than its
// layout's field shows whole instead of as asterisks, and every value that
// fits prints exactly as with I`width`.
std::string int_edit(int width, long long value);

// ---------------------------------------------------------------------------
// List-directed ("free format") output
// ---------------------------------------------------------------------------
// One record (line) per call, laid out item for item as gfortran's
// list-directed write lays it out: a leading blank, integers, real*4 and
// real*8 values in gfortran's widths and digits, texts as they stand.
void write_list_items(int unit, std::span<const Arg> items);
std::string format_list_items(std::span<const Arg> items);

template <class... Ts>
void write_list(int unit, const Ts&... items) {
  const Arg args[sizeof...(Ts) + 1] = {Arg(items)..., Arg(0)};
  write_list_items(unit, std::span<const Arg>(args, sizeof...(Ts)));
}
template <class... Ts>
std::string format_list(const Ts&... items) {
  const Arg args[sizeof...(Ts) + 1] = {Arg(items)..., Arg(0)};
  return format_list_items(std::span<const Arg>(args, sizeof...(Ts)));
}

// ---------------------------------------------------------------------------
// Numbers that could not be written as numbers
// ---------------------------------------------------------------------------
// A real that is NaN or an infinity, or a real or integer too large for
// its field, is written as Fortran writes it ("NaN", "Infinity", a field of
// asterisks) by the edit-list and list-directed writes, and a non-finite
// real goes into a direct-access record as it is; either way the runtime
// counts it, with the name of the file it went to (the first such file;
// a text formatted into a string counts when it is made and is named
// after the unit written next).  The program asks after each step of a run.
struct UnwritableNumbers {
  long long count = 0;
  std::string file;  // as the unit was opened ("/dev/stdout" for the console)
};
// The numbers counted since the last call; the count starts again at 0.
UnwritableNumbers take_unwritable_numbers();

// ---------------------------------------------------------------------------
// Record input
// ---------------------------------------------------------------------------
// Reads the next record of a formatted sequential unit into `line`, at
// most `columns` characters of it (without its line end; a trailing
// carriage return is dropped and tabs become blanks; a UTF-8 byte-order
// mark at the head of the file's first record is dropped too).
// `text_beyond` tells whether the record goes on beyond `columns`: any
// character there but the line end (a blank, a tab or a NUL as much as a
// letter) ends the read at once, so that an endless line costs neither
// time nor memory whatever it holds, and the next read of the unit passes
// over the rest of the record.  Returns 0, IOSTAT_END at the end of the
// file, or an error code.
int read_line(int unit, std::string& line, std::size_t columns, bool& text_beyond);
// The longest record the runtime reads whole (a command answer, a file of
// the program's own): a record with anything beyond it is an error.
inline constexpr std::size_t MAX_RECORD_COLUMNS = 65536;
// read_line with MAX_RECORD_COLUMNS: a longer record gives
// IOERR_RECORD_TOO_LONG.  List-directed reads from a unit read their
// records the same way.
int read_line(int unit, std::string& line);

// ---------------------------------------------------------------------------
// List-directed input
// ---------------------------------------------------------------------------
// A target of a list-directed read: an integer*4, a real*4, a real*8, a
// text, or an array of integers or reals (filled element by element).
class Target {
 public:
  enum class Kind : std::uint8_t { Int, Real4, Real8, Text, IntArray, Real4Array, Real8Array };
  Target(int& v) : kind_(Kind::Int), p_(&v), n_(1) {}
  Target(float& v) : kind_(Kind::Real4), p_(&v), n_(1) {}
  Target(double& v) : kind_(Kind::Real8), p_(&v), n_(1) {}
  Target(std::string& v) : kind_(Kind::Text), p_(&v), n_(1) {}
  Target(std::span<int> a) : kind_(Kind::IntArray), p_(a.data()), n_(a.size()) {}
  Target(std::span<float> a) : kind_(Kind::Real4Array), p_(a.data()), n_(a.size()) {}
  Target(std::span<double> a) : kind_(Kind::Real8Array), p_(a.data()), n_(a.size()) {}
  Target(std::vector<int>& a) : Target(std::span<int>(a)) {}
  Target(std::vector<float>& a) : Target(std::span<float>(a)) {}
  Target(std::vector<double>& a) : Target(std::span<double>(a)) {}
  Kind kind() const { return kind_; }
  void* data() const { return p_; }
  std::size_t size() const { return n_; }

 private:
  Kind kind_;
  void* p_;
  std::size_t n_;
};

// Outcome of a list-directed read: `iostat` 0, IOSTAT_END, or an error code;
// `values` the number of scalar targets that received a value (null values,
// targets after a "/" and targets after the end of the data do not count).
// After an input conversion error of a real target, `beyond_range` holds
// the value as it stands in the input when it is a number beyond the range
// of the read (see RealRange) or a NaN or an infinity written as a word
// ("nan", "Inf", "-Infinity", any case); it is empty for any other error.
//
// After an input conversion or list syntax error, `fault_position` holds
// the position of the value that was refused among the values of the read
// (1 for the first; a null value counts, each value a repeat count stands
// for counts), `fault_text` the value as it stands in the input (the text
// of a quoted one without its quotes; for a syntax error the item that
// could not be read) and `fault_integer` whether its target was an
// integer.  All three stay empty (0, "", false) for any other outcome.
struct ListRead {
  int iostat = 0;
  int values = 0;
  std::string beyond_range;
  int fault_position = 0;
  std::string fault_text;
  bool fault_integer = false;
  bool ok() const { return iostat == 0; }
};

// The reals a list-directed read accepts.  Own: those of the target's type
// (a real*4 or real*8 overflow is an input conversion error, an underflow
// reads as zero or as a subnormal number).  Single: those of single
// precision for targets of either type: zero, or a number that rounds to a
// normal single-precision number (magnitude 1.17549435E-38 to
// 3.40282347E+38); any other number is an input conversion error (an input
// that later steps take in single precision, or write to single-precision
// files, is refused when it is read).
enum class RealRange { Own, Single };

// Reads from one text.  Separators are blanks, commas and tabs; "r*v" repeats
// v r times, "r*" gives r null values; a null value ("1,,3") and every target
// after a "/" keep their values; so do the targets after the end of the
// text (no error).  Reals take E or D exponents in either case; an integer
// target given a point, an exponent, "nan", "inf" or a hex number is an
// input conversion error, and so is a real target given "nan", "inf" or a
// hex number.  A text target takes one word, ended like any value by a
// blank, comma or "/" (or a quoted string), and is assigned as it stands
// (the string takes the word's length).  A real beyond the range of its
// type is an input conversion error; one below it reads as zero.
ListRead read_list_targets(std::string_view text, std::span<const Target> targets,
                           RealRange range = RealRange::Own);
// Reads from a formatted unit, going on to further records until every
// target is satisfied or a "/" ends the list; the rest of the last record
// read is skipped.  The end of the file before the first value gives
// IOSTAT_END; after it, iostat 0 and `values` tell how far the data went.
ListRead read_list_targets(int unit, std::span<const Target> targets, RealRange range = RealRange::Own);

template <class... Ts>
ListRead read_list(std::string_view text, Ts&&... targets) {
  const Target t[] = {Target(targets)...};
  return read_list_targets(text, std::span<const Target>(t, sizeof...(Ts)));
}
template <class... Ts>
ListRead read_list(int unit, Ts&&... targets) {
  const Target t[] = {Target(targets)...};
  return read_list_targets(unit, std::span<const Target>(t, sizeof...(Ts)));
}
// The same with the range of the reals given: read_list(RealRange::Single,
// line, a, b).
template <class... Ts>
ListRead read_list(RealRange range, std::string_view text, Ts&&... targets) {
  const Target t[] = {Target(targets)...};
  return read_list_targets(text, std::span<const Target>(t, sizeof...(Ts)), range);
}
template <class... Ts>
ListRead read_list(RealRange range, int unit, Ts&&... targets) {
  const Target t[] = {Target(targets)...};
  return read_list_targets(unit, std::span<const Target>(t, sizeof...(Ts)), range);
}

// ---------------------------------------------------------------------------
// Direct-access records
// ---------------------------------------------------------------------------
// Record r of a direct-access unit occupies bytes (r-1)*recl .. r*recl-1.
// Values are stored little-endian.  A read starting `first_word` words into
// the record (0 = its start) fails with IOERR_RECORD_LENGTH when it runs
// past the record, with IOERR_NONEXISTENT_RECORD when the record lies
// beyond the end of the file (or rec < 1).  A write fills the rest of the
// record with zeros; a record never written inside the file reads as zeros.
//
// Buffering.  A unit whose records are small (up to 256 KiB each) keeps a
// run of records (up to 4 MiB) in memory and reads and writes them there.
// The memory of that run outlives the unit: it is kept (up to 4 MiB in
// all) for the units opened later, so that a run that opens and closes such
// files in turn does not hand it back to the system and fault it in again
// each time.
// The records reach the file when the unit is flushed (rt::flush) or closed
// (rt::close, rt::close_all, which also run when the program ends through
// exit() or STOP_RUN, and on a program error), when the run must move to
// other records, and when another unit is opened on the same file.  Reads
// see every record written before them.  A file that a second unit (or a
// sequential unit) is connected to at the same time is read and written
// unbuffered by both, so each sees the other's records at once.  Outside
// the runtime (another program, a plain stream) the file is complete only
// after rt::flush or rt::close of the unit.  A process that dies (a crash,
// a signal) loses the records still in memory; those of a file closed with
// deletion are dropped, not written.
//
// Write errors.  A record that cannot be written when the run is written
// out is lost: the failure (IOERR_WRITE or IOERR_NO_SPACE) is reported on
// standard error and listed (take_write_failures) at once, returned by the
// operation that wrote the run out
// (a write_record or read_record of the unit, rt::flush or rt::close), and
// from then on returned by every record read and write of the unit and by
// its rt::close, since its file no longer holds what was written.  A caller
// that checks its writes must therefore also check rt::close (or flush) of
// the unit: the failure of the last records written may surface only
// there.
int record_length_bytes(int unit);  // 0 when the unit is not a direct-access unit
// The length in bytes of the file of a direct-access unit, records still in
// its window included (Fortran's INQUIRE SIZE=); -1 when the unit is not a
// direct-access unit.
long long file_size_bytes(int unit);
int read_record(int unit, int rec, std::span<float> x, int first_word = 0);
int read_record(int unit, int rec, std::span<double> x, int first_word = 0);
int read_record(int unit, int rec, std::span<std::int32_t> x, int first_word = 0);
int write_record(int unit, int rec, std::span<const float> x);
int write_record(int unit, int rec, std::span<const double> x);
int write_record(int unit, int rec, std::span<const std::int32_t> x);
// A record made of raw 4-byte words (e.g. two integers then reals).
int write_record_bytes(int unit, int rec, std::span<const std::byte> bytes);

// ---------------------------------------------------------------------------
// Fixed-length texts (character*n)
// ---------------------------------------------------------------------------
// A character*n variable is a std::string of size n, blank padded.
std::string fit(std::string_view s, std::size_t n);       // cut or blank-pad to n
void assign(std::string& var, std::string_view value);     // var = value, fitted to var.size()
std::size_t len_trim(std::string_view s);                  // length without trailing blanks
std::string_view trim(std::string_view s);                 // s without trailing blanks
std::string adjustl(std::string_view s);                   // leading blanks moved to the end
bool is_blank(std::string_view s);
// Fortran comparison: the shorter text is taken as padded with blanks.
bool text_eq(std::string_view a, std::string_view b);
// The first n bytes of s, or fewer, so that they do not end inside a UTF-8
// character: a valid character that would not fit whole is left out
// (the room of n bytes ends before it).  A byte that belongs to no valid
// character counts as one of its own.  All of s when it has n bytes or
// fewer.
std::string_view whole_characters(std::string_view s, std::size_t n);

// An index outside its table is a bug of the caller: reports the table, the
// index and the table's extent on standard error, flushes every unit and
// aborts (as every program error does), so that no result is computed from
// memory outside the table.
[[noreturn, gnu::cold, gnu::noinline]] void index_error(std::string_view table, std::ptrdiff_t index,
                                                        std::size_t extent);
// The same for element (i, j) of a table of rows x cols: names the first
// index that is outside.
[[noreturn, gnu::cold, gnu::noinline]] void index_error(std::string_view table, std::ptrdiff_t i, std::size_t rows,
                                                        std::ptrdiff_t j, std::size_t cols);

// The index checks of the 1-based tables, in every build: one unsigned
// comparison per index inline (i - 1 taken as unsigned is below n exactly
// when 1 <= i <= n), the report out of line.
inline void check_index(std::string_view table, std::ptrdiff_t i, std::size_t n) {
  if (static_cast<std::size_t>(i - 1) >= n) [[unlikely]]
    index_error(table, i, n);
}
inline void check_index(std::string_view table, std::ptrdiff_t i, std::size_t rows, std::ptrdiff_t j,
                        std::size_t cols) {
  if ((static_cast<std::size_t>(i - 1) >= rows) | (static_cast<std::size_t>(j - 1) >= cols)) [[unlikely]]
    index_error(table, i, rows, j, cols);
}

// The check of a span that a routine reads or writes through raw indices:
// fewer than `needed` elements stop the run as an index outside the table
// does (element `needed` reported against the span's size).  One comparison
// at the routine's entry, in every build.
inline void check_extent(std::string_view table, std::size_t size, std::size_t needed) {
  if (size < needed) [[unlikely]]
    index_error(table, static_cast<std::ptrdiff_t>(needed), size);
}

// ---------------------------------------------------------------------------
// 1-based, column-major arrays
// ---------------------------------------------------------------------------
// Every element access checks its index (check_index) unless a view is
// declared IndexCheck::Off: only for an inner loop where the benchmarks
// measured the checks costing more than 5 %, with a comment there saying so.
enum class IndexCheck { On, Off };

// A view of n elements addressed v(1) .. v(n).
template <class T, IndexCheck Check = IndexCheck::On>
class Vec {
 public:
  Vec() = default;
  Vec(T* p, std::size_t n) : p_(p), n_(n) {}
  template <class U>
  Vec(std::span<U> s) : p_(s.data()), n_(s.size()) {}
  template <class U>
  Vec(std::vector<U>& v) : p_(v.data()), n_(v.size()) {}
  T& operator()(std::ptrdiff_t i) const {
    if constexpr (Check == IndexCheck::On) check_index("rt::Vec", i, n_);
    return p_[i - 1];
  }
  std::size_t size() const { return n_; }
  T* data() const { return p_; }
  std::span<T> span() const { return {p_, n_}; }
  // The elements from i on (an array section a(i:)), as Fortran passes them.
  std::span<T> from(std::ptrdiff_t i) const {
    check_index("rt::Vec section from", i, n_ + 1);
    return {p_ + (i - 1), n_ - static_cast<std::size_t>(i - 1)};
  }

 private:
  T* p_ = nullptr;
  std::size_t n_ = 0;
};

// A view of a matrix with leading dimension ld, addressed m(i, j), i = 1 ..
// ld, stored column by column.
template <class T, IndexCheck Check = IndexCheck::On>
class Mat {
 public:
  Mat() = default;
  Mat(T* p, std::size_t ld, std::size_t ncol) : p_(p), ld_(ld), nc_(ncol) {}
  template <class U>
  Mat(std::span<U> s, std::size_t ld) : p_(s.data()), ld_(ld), nc_(ld ? s.size() / ld : 0) {}
  T& operator()(std::ptrdiff_t i, std::ptrdiff_t j) const {
    if constexpr (Check == IndexCheck::On) check_index("rt::Mat", i, ld_, j, nc_);
    return p_[(i - 1) + (j - 1) * static_cast<std::ptrdiff_t>(ld_)];
  }
  std::size_t rows() const { return ld_; }
  std::size_t cols() const { return nc_; }
  T* data() const { return p_; }
  std::span<T> span() const { return {p_, ld_ * nc_}; }
  // Column j and everything after it, as Fortran passes m(1, j).
  std::span<T> column(std::ptrdiff_t j) const {
    check_index("rt::Mat column", j, nc_);
    return {p_ + (j - 1) * static_cast<std::ptrdiff_t>(ld_), ld_ * (nc_ - static_cast<std::size_t>(j - 1))};
  }

 private:
  T* p_ = nullptr;
  std::size_t ld_ = 0, nc_ = 0;
};

// The allocator of the owning arrays: an element that is given no value is
// default-initialised (a number is left unset), so that
// Array1::resize_for_overwrite does not clear an array that its producer
// writes in full before anything reads it.  Every other way of sizing an
// array gives each element its value as std::vector does.
template <class T>
struct DefaultInitAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = DefaultInitAllocator<U>;
  };
  DefaultInitAllocator() = default;
  template <class U>
  DefaultInitAllocator(const DefaultInitAllocator<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... A>
  void construct(U* p, A&&... a) {
    ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
  }
};

// Owning 1-based array.
template <class T>
class Array1 {
 public:
  Array1() = default;
  explicit Array1(std::size_t n, T value = T()) : v_(n, value) {}
  void resize(std::size_t n, T value = T()) { v_.assign(n, value); }
  // N elements whose values are left unset: for an array that is written
  // in full before it is read.
  void resize_for_overwrite(std::size_t n) {
    v_.clear();
    v_.resize(n);
  }
  // One more element, addressed size() after the call: a table that grows
  // entry by entry as its entries are read.
  void push_back(T value) { v_.push_back(std::move(value)); }
  T& operator()(std::ptrdiff_t i) {
    check_index("rt::Array1", i, v_.size());
    return v_[i - 1];
  }
  const T& operator()(std::ptrdiff_t i) const {
    check_index("rt::Array1", i, v_.size());
    return v_[i - 1];
  }
  std::size_t size() const { return v_.size(); }
  T* data() { return v_.data(); }
  const T* data() const { return v_.data(); }
  std::span<T> span() { return v_; }
  std::span<const T> span() const { return v_; }
  Vec<T> vec() { return Vec<T>(v_.data(), v_.size()); }
  void clear() { v_.clear(); v_.shrink_to_fit(); }

 private:
  std::vector<T, DefaultInitAllocator<T>> v_;
};

// Owning 1-based, column-major matrix of rows x cols.
template <class T>
class Array2 {
 public:
  Array2() = default;
  Array2(std::size_t rows, std::size_t cols, T value = T()) : v_(rows * cols, value), r_(rows), c_(cols) {}
  void resize(std::size_t rows, std::size_t cols, T value = T()) {
    v_.assign(rows * cols, value);
    r_ = rows;
    c_ = cols;
  }
  T& operator()(std::ptrdiff_t i, std::ptrdiff_t j) {
    check_index("rt::Array2", i, r_, j, c_);
    return v_[(i - 1) + (j - 1) * static_cast<std::ptrdiff_t>(r_)];
  }
  const T& operator()(std::ptrdiff_t i, std::ptrdiff_t j) const {
    check_index("rt::Array2", i, r_, j, c_);
    return v_[(i - 1) + (j - 1) * static_cast<std::ptrdiff_t>(r_)];
  }
  std::size_t rows() const { return r_; }
  std::size_t cols() const { return c_; }
  T* data() { return v_.data(); }
  const T* data() const { return v_.data(); }
  std::span<T> span() { return v_; }
  std::span<const T> span() const { return v_; }
  Mat<T> mat() { return Mat<T>(v_.data(), r_, c_); }
  // Column j and everything after it, as Fortran passes m(1, j).
  std::span<T> column(std::ptrdiff_t j) { return mat().column(j); }
  void clear() {
    v_.clear();
    v_.shrink_to_fit();
    r_ = c_ = 0;
  }

 private:
  std::vector<T> v_;
  std::size_t r_ = 0, c_ = 0;
};

// ---------------------------------------------------------------------------
// Floating point environment
// ---------------------------------------------------------------------------
// Denormal results flush to zero for the rest of the run, as the program's
// numbers require (denormal operands are still used as they are).
void flush_denormals_to_zero();

}  // namespace rt
