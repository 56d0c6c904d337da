// runtime_records.cpp - direct-access files: records of a fixed length in
// bytes, read and written as little-endian 4-byte (or 8-byte) values at
// the offset (rec - 1) * recl; a write fills the rest of its record with
// zeros, and records beyond the old end of the file read as zeros.
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <vector>

#include "runtime/runtime.h"
#include "runtime/runtime_internal.h"

namespace rt {
namespace {

// The direct-access unit, or the iostat why there is none.
int direct_unit(int unit, detail::Unit*& u) {
  u = detail::find_unit(unit);
  if (u == nullptr) return IOERR_OPEN_REQUIRED;
  if (u->access != Access::Direct || u->fd < 0) return IOERR_MIXED_ACCESS;
  return IOSTAT_OK;
}

template <class T>
T from_little_endian(const unsigned char* p) {
  T v;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&v, p, sizeof v);
  } else {
    unsigned char r[sizeof(T)];
    for (std::size_t i = 0; i < sizeof(T); ++i) r[i] = p[sizeof(T) - 1 - i];
    std::memcpy(&v, r, sizeof v);
  }
  return v;
}

template <class T>
void to_little_endian(T v, unsigned char* p) {
  std::memcpy(p, &v, sizeof v);
  if constexpr (std::endian::native != std::endian::little) {
    for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(p[i], p[sizeof(T) - 1 - i]);
  }
}

std::vector<unsigned char>& record_buffer() {
  static std::vector<unsigned char>* b = new std::vector<unsigned char>;
  return *b;
}

template <class T>
int read_values(int unit, int rec, std::span<T> x, int first_word) {
  detail::Unit* u;
  if (int st = direct_unit(unit, u); st != IOSTAT_OK) return st;
  if (rec < 1) return IOERR_NONEXISTENT_RECORD;
  if (first_word < 0) return IOERR_INVALID_ARGUMENT;
  const long long start = static_cast<long long>(first_word) * 4;
  const long long bytes = static_cast<long long>(x.size()) * static_cast<long long>(sizeof(T));
  if (start + bytes > u->recl) return IOERR_RECORD_LENGTH;
  const long long rec_start = static_cast<long long>(rec - 1) * u->recl;
  const long long offset = rec_start + start;
  struct stat st;
  if (::fstat(u->fd, &st) != 0) return IOERR_READ;
  // The record, or the part of it that is read, lies beyond the end.
  if (rec_start >= st.st_size || offset + bytes > st.st_size) return IOERR_NONEXISTENT_RECORD;
  if (bytes == 0) return IOSTAT_OK;
  auto& buf = record_buffer();
  buf.resize(static_cast<std::size_t>(bytes));
  std::size_t done = 0;
  while (done < buf.size()) {
    ssize_t n = ::pread(u->fd, buf.data() + done, buf.size() - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return IOERR_READ;
    if (n == 0) return IOERR_NONEXISTENT_RECORD;
    done += static_cast<std::size_t>(n);
  }
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = from_little_endian<T>(buf.data() + i * sizeof(T));
  return IOSTAT_OK;
}

int write_raw(int unit, int rec, const unsigned char* data, std::size_t size) {
  detail::Unit* u;
  if (int st = direct_unit(unit, u); st != IOSTAT_OK) return st;
  if (rec < 1) return IOERR_NONEXISTENT_RECORD;
  if (static_cast<long long>(size) > u->recl) return IOERR_RECORD_LENGTH;
  if (!u->writable) return IOERR_WRITE;
  auto& buf = record_buffer();
  buf.assign(static_cast<std::size_t>(u->recl), 0);
  if (size > 0) std::memcpy(buf.data(), data, size);
  const off_t offset = static_cast<off_t>(rec - 1) * u->recl;
  std::size_t done = 0;
  while (done < buf.size()) {
    ssize_t n = ::pwrite(u->fd, buf.data() + done, buf.size() - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return errno == ENOSPC || errno == EDQUOT ? IOERR_NO_SPACE : IOERR_WRITE;
    done += static_cast<std::size_t>(n);
  }
  return IOSTAT_OK;
}

template <class T>
int write_values(int unit, int rec, std::span<const T> x) {
  static std::vector<unsigned char>* tmp = new std::vector<unsigned char>;
  tmp->resize(x.size() * sizeof(T));
  for (std::size_t i = 0; i < x.size(); ++i) to_little_endian<T>(x[i], tmp->data() + i * sizeof(T));
  return write_raw(unit, rec, tmp->data(), tmp->size());
}

}  // namespace

int record_length_bytes(int unit) {
  detail::Unit* u;
  return direct_unit(unit, u) == IOSTAT_OK ? u->recl : 0;
}

int read_record(int unit, int rec, std::span<float> x, int first_word) { return read_values(unit, rec, x, first_word); }
int read_record(int unit, int rec, std::span<double> x, int first_word) { return read_values(unit, rec, x, first_word); }
int read_record(int unit, int rec, std::span<std::int32_t> x, int first_word) {
  return read_values(unit, rec, x, first_word);
}
int write_record(int unit, int rec, std::span<const float> x) { return write_values(unit, rec, x); }
int write_record(int unit, int rec, std::span<const double> x) { return write_values(unit, rec, x); }
int write_record(int unit, int rec, std::span<const std::int32_t> x) { return write_values(unit, rec, x); }
int write_record_bytes(int unit, int rec, std::span<const std::byte> bytes) {
  return write_raw(unit, rec, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

}  // namespace rt
