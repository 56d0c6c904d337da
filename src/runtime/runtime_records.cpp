// runtime_records.cpp - direct-access files: records of a fixed length in
// bytes, read and written as little-endian 4-byte (or 8-byte) values at
// the offset (rec - 1) * recl; a write fills the rest of its record with
// zeros, and records beyond the old end of the file read as zeros.
//
// Small records go through the unit's window, a run of records held in
// memory (runtime_internal.h), so that the records the analyses write and
// read back step by step cost a copy, not a system call: a write lands in
// the window when its record lies in it or follows it without a gap and
// the window has room, otherwise the window is written to the file and
// starts again at that record; a read that the window does not hold writes
// the window out and fills it from the file (with one record, or as much
// as the window holds when the read follows on from the window).  The
// file's length is kept by the unit, so a read needs no inquiry of the
// file.  Larger records, and units that share their file with another
// unit, go straight to the file.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

#include "runtime/runtime.h"
#include "runtime/runtime_internal.h"

namespace rt {
namespace detail {
namespace {

// A window holds up to 4 MiB of records of up to 256 KiB each.  It starts
// with room for the records the file holds (64 KiB of records for an empty
// file) and grows as records are appended (doubling) or read in order
// beyond it (to the rest of the file), so a unit that reads a short file
// takes no more memory than the file.
constexpr long long kWindowBytes = 4 * 1024 * 1024;
constexpr long long kFirstWindowBytes = 64 * 1024;
constexpr long long kLargestWindowRecord = 256 * 1024;

// The memory of the windows of closed units, kept for the windows of units
// opened later (up to kSpareWindows of them, kWindowBytes in all): a run
// that opens and closes direct-access files in turn, such as the
// conditions of a long-term fatigue analysis each with its scratch file
// and distribution file, neither gives that memory back to the system at
// every close nor faults it in again, page by page, at every open.
constexpr std::size_t kSpareWindows = 8;
struct Spare {
  std::unique_ptr<unsigned char[]> data;
  std::size_t room = 0;
};
std::vector<Spare>& spares() {
  static std::vector<Spare>* s = new std::vector<Spare>;
  return *s;
}

// Memory for a window of at least `bytes`: the smallest kept one that is
// large enough, else new memory (std::bad_alloc when there is none).
Spare window_memory(std::size_t bytes) {
  std::vector<Spare>& kept = spares();
  std::size_t best = kept.size();
  for (std::size_t k = 0; k < kept.size(); ++k)
    if (kept[k].room >= bytes && (best == kept.size() || kept[k].room < kept[best].room)) best = k;
  if (best == kept.size()) return Spare{std::make_unique_for_overwrite<unsigned char[]>(bytes), bytes};
  Spare s = std::move(kept[best]);
  kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(best));
  return s;
}

// Keeps S for a later window, the smallest kept ones given up for it when
// the spares would hold too much.
void keep(Spare s) {
  if (!s.data || s.room == 0 || s.room > static_cast<std::size_t>(kWindowBytes)) return;
  std::vector<Spare>& kept = spares();
  std::size_t held = s.room;
  for (const Spare& k : kept) held += k.room;
  while (!kept.empty() && (kept.size() >= kSpareWindows || held > static_cast<std::size_t>(kWindowBytes))) {
    auto smallest = std::min_element(kept.begin(), kept.end(), [](const Spare& a, const Spare& b) { return a.room < b.room; });
    if (smallest->room > s.room) return;  // the new one is the one to give up
    held -= smallest->room;
    kept.erase(smallest);
  }
  if (held > static_cast<std::size_t>(kWindowBytes)) return;
  try {
    kept.push_back(std::move(s));
  } catch (const std::bad_alloc&) {
    // Given back to the system after all.
  }
}

// Writes n bytes at `offset`; 0 or the errno of the failure.
int pwrite_all(int fd, const unsigned char* p, std::size_t n, long long offset) {
  std::size_t done = 0;
  while (done < n) {
    const ssize_t k = ::pwrite(fd, p + done, n - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) return k < 0 ? errno : EIO;
    done += static_cast<std::size_t>(k);
  }
  return 0;
}

// Reads up to n bytes at `offset` into p, stopping at the end of the file;
// `got` the bytes read.  Returns 0 or IOERR_READ.
int pread_upto(int fd, unsigned char* p, std::size_t n, long long offset, std::size_t& got) {
  got = 0;
  while (got < n) {
    const ssize_t k = ::pread(fd, p + got, n - got, static_cast<off_t>(offset) + static_cast<off_t>(got));
    if (k < 0 && errno == EINTR) continue;
    if (k < 0) return IOERR_READ;
    if (k == 0) break;
    got += static_cast<std::size_t>(k);
  }
  return IOSTAT_OK;
}

}  // namespace

int flush_records(Unit& u) {
  Unit::Window& w = u.window;
  if (w.dirty_hi <= w.dirty_lo) return IOSTAT_OK;
  const int err =
      pwrite_all(u.fd, w.data.get() + w.dirty_lo, w.dirty_hi - w.dirty_lo, w.base + static_cast<long long>(w.dirty_lo));
  w.dirty_lo = w.dirty_hi = 0;
  if (err == 0) return IOSTAT_OK;
  // The window no longer shows the file, and the unit cannot be trusted.
  w.len = 0;
  return note_write_failure(u, err);
}

void stop_buffering(Unit& u) {
  flush_records(u);
  keep_window_memory(u);
  u.unbuffered = true;
}

void keep_window_memory(Unit& u) {
  keep(Spare{std::move(u.window.data), u.window.room});
  u.window = Unit::Window{};
}

}  // namespace detail

namespace {

using detail::Unit;

// The direct-access unit, or the iostat why there is none.
int direct_unit(int unit, Unit*& u) {
  u = detail::find_unit(unit);
  if (u == nullptr) return IOERR_OPEN_REQUIRED;
  if (u->access != Access::Direct || u->fd < 0) return IOERR_MIXED_ACCESS;
  return IOSTAT_OK;
}

template <class T>
void from_little_endian(const unsigned char* p, std::span<T> x) {
  if constexpr (std::endian::native == std::endian::little) {
    if (!x.empty()) std::memcpy(x.data(), p, x.size_bytes());
  } else {
    for (std::size_t i = 0; i < x.size(); ++i) {
      unsigned char r[sizeof(T)];
      for (std::size_t b = 0; b < sizeof(T); ++b) r[b] = p[i * sizeof(T) + sizeof(T) - 1 - b];
      std::memcpy(&x[i], r, sizeof(T));
    }
  }
}

template <class T>
void to_little_endian(std::span<const T> x, unsigned char* p) {
  if (!x.empty()) std::memcpy(p, x.data(), x.size_bytes());
  if constexpr (std::endian::native != std::endian::little) {
    for (std::size_t i = 0; i < x.size(); ++i) std::reverse(p + i * sizeof(T), p + (i + 1) * sizeof(T));
  }
}

std::vector<unsigned char>& record_buffer() {
  static std::vector<unsigned char>* b = new std::vector<unsigned char>;
  return *b;
}

// The largest window of the unit: the whole records that fit 4 MiB.
std::size_t largest_window(const Unit& u) {
  return static_cast<std::size_t>(std::max<long long>(1, detail::kWindowBytes / u.recl) * u.recl);
}

// True when the unit's records go through its window; makes the window on
// first use (a unit whose window cannot be had goes straight to the file).
bool windowed(Unit& u) {
  if (u.unbuffered || u.recl > detail::kLargestWindowRecord) return false;
  Unit::Window& w = u.window;
  if (w.capacity == 0) {
    const std::size_t recl = static_cast<std::size_t>(u.recl);
    // A file that holds records gets room for all of them (up to the
    // largest window), so that reading it never has to grow the window; an
    // empty one room for 64 KiB of records.
    const long long held = (u.file_end + u.recl - 1) / u.recl * u.recl;
    const std::size_t capacity =
        held > 0 ? std::min(static_cast<std::size_t>(held), largest_window(u))
                 : static_cast<std::size_t>(std::max<long long>(1, detail::kFirstWindowBytes / u.recl)) * recl;
    try {
      detail::Spare memory = detail::window_memory(capacity);
      w.data = std::move(memory.data);
      w.room = memory.room;
    } catch (const std::bad_alloc&) {
      u.unbuffered = true;
      return false;
    }
    w.capacity = capacity;
    w.base = 0;
    w.len = 0;
  }
  return true;
}

// Makes the window hold at least `need` bytes (a whole number of records),
// doubling it, up to its largest size; the bytes it holds stay.  False when
// it cannot grow that far (the caller then moves the window instead).
bool grow_window(Unit& u, std::size_t need) {
  Unit::Window& w = u.window;
  const std::size_t recl = static_cast<std::size_t>(u.recl);
  const std::size_t largest = largest_window(u);
  if (need > largest) return false;
  std::size_t capacity = w.capacity;
  while (capacity < need) capacity = std::min(largest, 2 * capacity / recl * recl);
  if (capacity <= w.room) {
    // Kept memory that the window was given has the room already.
    w.capacity = capacity;
    return true;
  }
  try {
    detail::Spare memory = detail::window_memory(capacity);
    if (w.len > 0) std::memcpy(memory.data.get(), w.data.get(), w.len);
    detail::keep(detail::Spare{std::move(w.data), w.room});
    w.data = std::move(memory.data);
    w.room = memory.room;
  } catch (const std::bad_alloc&) {
    return false;
  }
  w.capacity = capacity;
  return true;
}

// The bytes offset .. offset + bytes - 1 of the record at rec_start, from
// the window, which is filled from the file when it does not hold them.
int window_bytes(Unit& u, long long rec_start, long long offset, long long bytes, const unsigned char*& p) {
  Unit::Window& w = u.window;
  const long long end = w.base + static_cast<long long>(w.len);
  if (offset < w.base || offset + bytes > end) {
    // A read that goes on where the window ends reads ahead a whole
    // window; any other only its record.
    const bool ahead = w.len > 0 && rec_start == end;
    if (int st = detail::flush_records(u); st != IOSTAT_OK) return st;
    w.len = 0;
    // It grows, at once, to hold the rest of the file when records written
    // since the unit was opened do not fit (up to its largest size).
    const long long rest = u.file_end - rec_start;
    if (ahead && rest > static_cast<long long>(w.capacity))
      grow_window(u, std::min(static_cast<std::size_t>(rest), largest_window(u)));
    const long long room = ahead ? static_cast<long long>(w.capacity) : u.recl;
    const long long want = std::min(room, rest);
    w.base = rec_start;
    std::size_t got = 0;
    if (detail::pread_upto(u.fd, w.data.get(), static_cast<std::size_t>(want), rec_start, got) != IOSTAT_OK)
      return IOERR_READ;
    w.len = got;
    if (offset + bytes > w.base + static_cast<long long>(got)) return IOERR_NONEXISTENT_RECORD;
  }
  p = w.data.get() + (offset - w.base);
  return IOSTAT_OK;
}

template <class T>
int read_values(int unit, int rec, std::span<T> x, int first_word) {
  Unit* u;
  if (int st = direct_unit(unit, u); st != IOSTAT_OK) return st;
  if (rec < 1) return IOERR_NONEXISTENT_RECORD;
  if (first_word < 0) return IOERR_INVALID_ARGUMENT;
  const long long start = static_cast<long long>(first_word) * 4;
  const long long bytes = static_cast<long long>(x.size_bytes());
  if (start + bytes > u->recl) return IOERR_RECORD_LENGTH;
  if (u->lost_write != IOSTAT_OK) return u->lost_write;
  const long long rec_start = static_cast<long long>(rec - 1) * u->recl;
  const long long offset = rec_start + start;
  long long file_end = u->file_end;
  if (u->unbuffered) {
    // Another unit may have written to the file since.
    struct stat st;
    if (::fstat(u->fd, &st) != 0) return IOERR_READ;
    file_end = st.st_size;
  }
  // The record, or the part of it that is read, lies beyond the end.
  if (rec_start >= file_end || offset + bytes > file_end) return IOERR_NONEXISTENT_RECORD;
  if (bytes == 0) return IOSTAT_OK;

  if (windowed(*u)) {
    const unsigned char* p = nullptr;
    if (int st = window_bytes(*u, rec_start, offset, bytes, p); st != IOSTAT_OK) return st;
    from_little_endian(p, x);
    return IOSTAT_OK;
  }
  unsigned char* into = reinterpret_cast<unsigned char*>(x.data());
  if constexpr (std::endian::native != std::endian::little) {
    record_buffer().resize(static_cast<std::size_t>(bytes));
    into = record_buffer().data();
  }
  std::size_t got = 0;
  if (detail::pread_upto(u->fd, into, static_cast<std::size_t>(bytes), offset, got) != IOSTAT_OK) return IOERR_READ;
  if (got < static_cast<std::size_t>(bytes)) return IOERR_NONEXISTENT_RECORD;
  if constexpr (std::endian::native != std::endian::little) from_little_endian(into, x);
  return IOSTAT_OK;
}

// Writes record `rec`: `put` places its `size` bytes, the rest is zeros.
template <class Put>
int write_bytes(int unit, int rec, std::size_t size, Put put) {
  Unit* u;
  if (int st = direct_unit(unit, u); st != IOSTAT_OK) return st;
  if (rec < 1) return IOERR_NONEXISTENT_RECORD;
  if (static_cast<long long>(size) > u->recl) return IOERR_RECORD_LENGTH;
  // An old file that could only be opened for reading: lost output.
  if (!u->writable) return u->write_denied != 0 ? detail::note_write_failure(*u, u->write_denied) : IOERR_WRITE;
  if (u->lost_write != IOSTAT_OK) return u->lost_write;
  const std::size_t recl = static_cast<std::size_t>(u->recl);
  const long long offset = static_cast<long long>(rec - 1) * u->recl;

  if (windowed(*u)) {
    Unit::Window& w = u->window;
    const long long end = w.base + static_cast<long long>(w.len);
    const bool inside = offset >= w.base && offset <= end;
    if (!inside || (offset + u->recl > w.base + static_cast<long long>(w.capacity) &&
                    !grow_window(*u, static_cast<std::size_t>(offset + u->recl - w.base)))) {
      if (int st = detail::flush_records(*u); st != IOSTAT_OK) return st;
      w.base = offset;
      w.len = 0;
    }
    const std::size_t pos = static_cast<std::size_t>(offset - w.base);
    unsigned char* p = w.data.get() + pos;
    put(p);
    std::memset(p + size, 0, recl - size);
    w.len = std::max(w.len, pos + recl);
    if (w.dirty_hi <= w.dirty_lo) {
      w.dirty_lo = pos;
      w.dirty_hi = pos + recl;
    } else {
      w.dirty_lo = std::min(w.dirty_lo, pos);
      w.dirty_hi = std::max(w.dirty_hi, pos + recl);
    }
  } else {
    auto& buf = record_buffer();
    buf.assign(recl, 0);
    put(buf.data());
    if (int err = detail::pwrite_all(u->fd, buf.data(), recl, offset); err != 0)
      return detail::note_write_failure(*u, err);
  }
  u->file_end = std::max(u->file_end, offset + u->recl);
  return IOSTAT_OK;
}

template <class T>
int write_values(int unit, int rec, std::span<const T> x) {
  if constexpr (std::is_floating_point_v<T>) {
    long long bad = 0;
    for (const T v : x) bad += std::isfinite(v) ? 0 : 1;
    if (bad > 0) {
      detail::count_unwritable(bad);
      if (const Unit* u = detail::find_unit(unit)) detail::name_unwritable_file(u->name);
    }
  }
  return write_bytes(unit, rec, x.size_bytes(), [x](unsigned char* p) { to_little_endian(x, p); });
}

}  // namespace

int record_length_bytes(int unit) {
  Unit* u;
  return direct_unit(unit, u) == IOSTAT_OK ? u->recl : 0;
}

long long file_size_bytes(int unit) {
  Unit* u;
  if (direct_unit(unit, u) != IOSTAT_OK) return -1;
  if (u->unbuffered) {
    // Another unit may have written to the file since.
    struct stat st;
    return ::fstat(u->fd, &st) == 0 ? static_cast<long long>(st.st_size) : -1;
  }
  return u->file_end;
}

int read_record(int unit, int rec, std::span<float> x, int first_word) { return read_values(unit, rec, x, first_word); }
int read_record(int unit, int rec, std::span<double> x, int first_word) {
  return read_values(unit, rec, x, first_word);
}
int read_record(int unit, int rec, std::span<std::int32_t> x, int first_word) {
  return read_values(unit, rec, x, first_word);
}
int write_record(int unit, int rec, std::span<const float> x) { return write_values(unit, rec, x); }
int write_record(int unit, int rec, std::span<const double> x) { return write_values(unit, rec, x); }
int write_record(int unit, int rec, std::span<const std::int32_t> x) { return write_values(unit, rec, x); }
int write_record_bytes(int unit, int rec, std::span<const std::byte> bytes) {
  return write_bytes(unit, rec, bytes.size(), [bytes](unsigned char* p) {
    if (!bytes.empty()) std::memcpy(p, bytes.data(), bytes.size());
  });
}

}  // namespace rt
