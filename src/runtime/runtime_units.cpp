// runtime_units.cpp - the table of units: open, close, rewind and flush of
// numbered connections, the standard streams on units 5, 6 and 0, the
// reading of one record of a formatted file and the stop on a program
// error.
#include <fcntl.h>
#include <stdio_ext.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/runtime.h"
#include "runtime/runtime_internal.h"

namespace rt {
namespace detail {
namespace {

struct Registry {
  std::map<int, std::unique_ptr<Unit>> units;
  bool exit_hook = false;
  // Output lost since rt::take_write_failures last looked (closed units
  // included).
  std::vector<WriteFailure> failures;
  // Files refused since rt::take_refused_files last looked.
  std::vector<RefusedFile> refused;
  // Why the last open failed (rt::open_failure_reason).
  std::string open_reason;
};

// Created once and never destroyed, so that units stay usable while
// static objects are destroyed at the end of the run.
Registry& registry() {
  static Registry* r = new Registry;
  return *r;
}

std::unique_ptr<Unit> standard_unit(int number) {
  auto u = std::make_unique<Unit>();
  u->number = number;
  u->standard = true;
  if (number == STDIN_UNIT) {
    u->fp = stdin;
    u->readable = true;
    u->name = u->full_name = "/dev/stdin";
  } else if (number == STDOUT_UNIT) {
    u->fp = stdout;
    u->writable = true;
    u->name = u->full_name = "/dev/stdout";
  } else {
    u->fp = stderr;
    u->writable = true;
    u->name = u->full_name = "/dev/stderr";
  }
  return u;
}

bool is_standard_number(int unit) { return unit == STDIN_UNIT || unit == STDOUT_UNIT || unit == STDERR_UNIT; }

// Units 0, 5 and 6 are connected to the standard streams until the
// program opens a file on them, and again after that file is closed.
void connect_standard_units() {
  static bool done = false;
  if (done) return;
  done = true;
  // A write beyond the limit on the size of files (RLIMIT_FSIZE) fails
  // with EFBIG and is lost output like any other, instead of the signal
  // ending the process with a file cut short and no report.
  std::signal(SIGXFSZ, SIG_IGN);
  // A console that went away (standard output a pipe whose reader ended)
  // is no reason to end the analysis: the write fails instead of the
  // signal ending the process, and the run's record, its listing and
  // status files, is written to the end.
  std::signal(SIGPIPE, SIG_IGN);
  for (int n : {STDERR_UNIT, STDIN_UNIT, STDOUT_UNIT}) {
    auto& slot = registry().units[n];
    if (!slot) slot = standard_unit(n);
  }
}

void flush_and_exit_hook() {
  // Output files stay complete and scratch files disappear when the
  // program ends without close_all.
  close_all();
}

int map_open_errno(int err) {
  registry().open_reason = std::strerror(err);
  switch (err) {
    case ENOENT:
    case ENOTDIR:
      return IOERR_FILE_NOT_FOUND;
    case EEXIST:
      return IOERR_FILE_EXISTS;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return IOERR_ACCESS;
    case ENOSPC:
    case EDQUOT:
      return IOERR_NO_SPACE;
    default:
      return IOERR_OPEN_FAILURE;
  }
}

std::string absolute_name(const std::string& name) {
  char buf[PATH_MAX];
  if (::realpath(name.c_str(), buf) != nullptr) return buf;
  std::error_code ec;
  auto p = std::filesystem::absolute(name, ec);
  return ec ? name : p.lexically_normal().string();
}

// The name as opened, made absolute against the working folder of the
// open without resolving links: the name a close with delete removes.  A
// link there is removed itself, never the file it leads to.
std::string opened_path(const std::string& name) {
  if (!name.empty() && name.front() == '/') return name;
  std::error_code ec;
  const std::filesystem::path cwd = std::filesystem::current_path(ec);
  return ec ? name : (cwd / name).string();
}

// Drops the unit from the table and releases its file; returns an iostat:
// that of output lost at the close or before it (noted with
// note_write_failure), 0 when all of it reached the file.
int release(Unit& u, bool delete_file) {
  if (u.fp != nullptr) {
    if (u.writable) flush_stream(u);
    // What the stream still holds of a unit whose output was lost is
    // dropped, not written after the gap by the close.
    if (u.lost_write != IOSTAT_OK) ::__fpurge(u.fp);
    if (u.standard) {
      // Never closed.
    } else if (std::fclose(u.fp) != 0 && u.writable) {
      note_write_failure(u, errno);
    }
    u.fp = nullptr;
  }
  // Records still in the window of a direct-access unit go to the file,
  // unless the file goes away.
  if (u.fd >= 0) {
    if (!delete_file && !u.scratch && u.lost_write == IOSTAT_OK) flush_records(u);
    if (::close(u.fd) != 0 && u.writable) note_write_failure(u, errno);
    u.fd = -1;
    keep_window_memory(u);
  }
  if ((delete_file || u.scratch) && !u.standard) ::unlink(u.path.c_str());
  return u.lost_write;
}

// Opens a file of the program's own under NAME (a scratch file with a
// fixed name): whatever the name holds is removed first and a new file is
// created there, not following a link, so that a link someone left at the
// name is replaced and the file it leads to is neither written nor
// deleted.  Returns the descriptor, or -1 with errno set.
int create_own_file(const std::string& name, int flags) {
  if (::unlink(name.c_str()) != 0 && errno != ENOENT) return -1;
  return ::open(name.c_str(), flags | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
}

// The devices that an output may be (through a link at its name): /dev/null
// keeps nothing of what is written, /dev/full takes nothing (each write
// fails as on a full disk, which the run reports as lost output).  Known
// by their device numbers, whatever the name that leads to them.
bool sink_device(const struct stat& st) {
  if (!S_ISCHR(st.st_mode)) return false;
  for (const char* device : {"/dev/null", "/dev/full"}) {
    struct stat d;
    if (::stat(device, &d) == 0 && S_ISCHR(d.st_mode) && d.st_rdev == st.st_rdev) return true;
  }
  return false;
}

// What an output may be: a regular file or a sink device.  A folder is
// left to the open, which fails with the system's reason.
bool output_kind(const struct stat& st) { return S_ISREG(st.st_mode) || S_ISDIR(st.st_mode) || sink_device(st); }

}  // namespace

int refuse_file(const std::string& name, mode_t mode, bool output) {
  registry().refused.push_back({name, not_regular_file_reason(mode), output});
  registry().open_reason = registry().refused.back().reason;
  return IOERR_OPEN_FAILURE;
}

// Buffered lines or records that did not reach the file (a full disk) are
// reported on standard error, whether or not the caller looks at the
// status, and listed for the run to report (rt::take_write_failures).
// Output lost on the console (units 0 and 6 on their standard streams) is
// no file of the run: it is neither kept nor listed.
int note_write_failure(Unit& u, int err) {
  if (err == 0) err = EIO;
  if (u.standard) return write_error_status(err);
  if (u.lost_write != IOSTAT_OK) return u.lost_write;
  u.lost_write = write_error_status(err);
  u.write_errno = err;
  // The file by the name the program gave it; the file written, when a
  // link there leads elsewhere.
  const std::string where =
      u.full_name == u.path ? std::string() : ", written to " + u.full_name;
  std::fprintf(stderr, "\n *** Tavrin runtime error: output to file %s (unit %d%s) is incomplete: %s\n",
               u.name.c_str(), u.number, where.c_str(), std::strerror(err));
  registry().failures.push_back({u.number, u.name, err, std::strerror(err)});
  return u.lost_write;
}

bool flush_stream(Unit& u) {
  if (u.fp == nullptr || !u.writable) return true;
  if (u.lost_write != IOSTAT_OK) return false;
  if (std::fflush(u.fp) == 0) return true;
  const int err = errno;
  std::clearerr(u.fp);
  note_write_failure(u, err);
  return u.standard;
}

int write_error_status(int err) { return err == ENOSPC || err == EDQUOT ? IOERR_NO_SPACE : IOERR_WRITE; }

Unit* find_unit(int unit) {
  connect_standard_units();
  auto& units = registry().units;
  auto it = units.find(unit);
  return it == units.end() ? nullptr : it->second.get();
}

[[noreturn]] void program_error(std::string_view what) {
  for (auto& [n, u] : registry().units)
    if (u && u->fd >= 0) flush_records(*u);
  std::fflush(nullptr);
  std::fprintf(stderr, "\n *** Tavrin runtime error: %.*s\n", static_cast<int>(what.size()), what.data());
  std::fflush(stderr);
  std::abort();
}


Unit& output_unit(int unit) {
  Unit* u = find_unit(unit);
  if (u == nullptr) program_error("write to unit " + std::to_string(unit) + ", which is not open");
  if (u->access != Access::Sequential)
    program_error("formatted write to unit " + std::to_string(unit) + ", a direct-access unit");
  if (!u->writable) {
    // An old output file that could only be opened for reading: its output
    // is lost like that of a full disk (the write itself is dropped).
    if (u->write_denied != 0) {
      note_write_failure(*u, u->write_denied);
      return *u;
    }
    program_error("write to unit " + std::to_string(unit) + ", which is open for reading only");
  }
  return *u;
}

void put_text(Unit& u, std::string_view text) {
  // Messages on standard error come after the output written before them.
  if (u.fp == stderr) std::fflush(stdout);
  // A unit whose output was lost takes no more: its file is incomplete
  // already, and a line written after the gap would hide it.
  if (u.lost_write != IOSTAT_OK) return;
  if (u.last == Unit::LastOp::Read && !u.standard) std::fseek(u.fp, 0, SEEK_CUR);
  if (u.cut_on_write) {
    if (!flush_stream(u)) return;
    off_t pos = ::ftello(u.fp);
    if (pos >= 0) {
      struct stat st;
      if (::fstat(::fileno(u.fp), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > pos &&
          ::ftruncate(::fileno(u.fp), pos) != 0) {
        // The old end of the file would stay behind the new lines.
        note_write_failure(u, errno);
        return;
      }
    }
    u.cut_on_write = false;
  }
  u.last = Unit::LastOp::Write;
  u.at_start = false;
  if (text.empty()) return;
  if (std::fwrite(text.data(), 1, text.size(), u.fp) != text.size()) {
    const int err = errno;
    std::clearerr(u.fp);
    note_write_failure(u, err);
  }
}

int get_line(Unit& u, std::string& line, std::size_t columns, bool& beyond) {
  line.clear();
  beyond = false;
  if (!u.readable) return IOERR_READ;
  if (u.fp == stdin) std::fflush(stdout);  // a prompt appears before the answer is read
  if (u.last == Unit::LastOp::Write && !u.standard) {
    flush_stream(u);
    std::fseek(u.fp, 0, SEEK_CUR);
  }
  u.last = Unit::LastOp::Read;
  u.cut_on_write = !u.standard;
  std::FILE* fp = u.fp;
  // The rest of a record that the last read left unread.
  if (u.in_record) {
    int c;
    do {
      c = getc_unlocked(fp);
    } while (c != EOF && c != '\n');
    if (c == EOF && std::ferror(fp) != 0) {
      std::clearerr(fp);
      return IOERR_READ;
    }
    u.in_record = false;
  }
  // Editors that write UTF-8 may put a byte-order mark before the first
  // line; it is no part of the text.  Up to three bytes read in looking
  // for it are taken first.
  int head[3];
  int nhead = 0, ihead = 0;
  if (u.at_start) {
    u.at_start = false;
    static constexpr int kMark[3] = {0xEF, 0xBB, 0xBF};
    while (nhead < 3) {
      const int c = getc_unlocked(fp);
      head[nhead++] = c;
      if (c != kMark[nhead - 1]) break;
    }
    if (nhead == 3 && head[2] == kMark[2]) nhead = 0;
  }
  bool any = false;  // a character (or the line end) was read
  bool tail = false; // a carriage return beyond COLUMNS ended the line
  for (;;) {
    const int c = ihead < nhead ? head[ihead++] : getc_unlocked(fp);
    if (c == EOF) {
      if (std::ferror(fp) != 0) {
        std::clearerr(fp);
        return IOERR_READ;
      }
      std::clearerr(fp);
      if (!any) return IOSTAT_END;
      break;
    }
    any = true;
    if (c == '\n') break;
    if (line.size() < columns) {
      line.push_back(c == '\t' ? ' ' : static_cast<char>(c));
      continue;
    }
    // Beyond the columns kept only the line end may come (a carriage
    // return right before it included).  Any other character, a blank, a
    // tab or a NUL as well as a letter, stops the read there: at most
    // COLUMNS + 2 characters of a record are read, however long it is,
    // and the rest of it is not read now.
    if (c == '\r') {
      const int d = getc_unlocked(fp);
      if (d == '\n' || (d == EOF && std::ferror(fp) == 0)) {
        std::clearerr(fp);
        tail = true;
        break;
      }
      if (d == EOF) {
        std::clearerr(fp);
        return IOERR_READ;
      }
    }
    beyond = true;
    u.in_record = true;
    return IOSTAT_OK;
  }
  if (!tail && !line.empty() && line.back() == '\r') line.pop_back();
  return IOSTAT_OK;
}

int get_line(Unit& u, std::string& line) {
  bool beyond = false;
  const int st = get_line(u, line, MAX_RECORD_COLUMNS, beyond);
  return st == IOSTAT_OK && beyond ? IOERR_RECORD_TOO_LONG : st;
}

}  // namespace detail

using detail::Unit;

void index_error(std::string_view table, std::ptrdiff_t index, std::size_t extent) {
  detail::program_error(std::string(table) + " index " + std::to_string(index) + " outside 1.." + std::to_string(extent));
}

void index_error(std::string_view table, std::ptrdiff_t i, std::size_t rows, std::ptrdiff_t j, std::size_t cols) {
  if (i < 1 || static_cast<std::size_t>(i) > rows) index_error(std::string(table) + " row", i, rows);
  index_error(std::string(table) + " column", j, cols);
}

int open(int unit, std::string_view file, const OpenOptions& options) {
  detail::connect_standard_units();
  auto& reg = detail::registry();
  reg.open_reason.clear();
  if (unit < 0) {
    reg.open_reason = "no such unit";
    return IOERR_INVALID_UNIT;
  }
  if (!reg.exit_hook) {
    reg.exit_hook = true;
    std::atexit(detail::flush_and_exit_hook);
  }
  // A file replaces the standard stream of units 0, 5 and 6 until it is
  // closed; the stream stays connected when the open fails.
  close(unit);

  std::string name(file);
  while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.pop_back();
  for (char& c : name)
    if (c == '\\') c = '/';

  const bool direct = options.access == Access::Direct;
  if (direct && options.recl_bytes <= 0) {
    reg.open_reason = "a record length below 1 byte";
    return IOERR_RECORD_LENGTH;
  }
  if (!direct && options.form == Form::Unformatted) {
    reg.open_reason = "an unformatted file without direct access";
    return IOERR_INVALID_ARGUMENT;
  }

  auto u = std::make_unique<Unit>();
  u->number = unit;
  u->access = options.access;
  u->recl = direct ? options.recl_bytes : 0;
  const bool read_only = options.action == Action::Read;
  int fd = -1;

  if (options.status == OpenStatus::Scratch) {
    std::error_code ec;
    std::string dir = std::filesystem::temp_directory_path(ec).string();
    if (ec || dir.empty()) dir = "/tmp";
    std::string templ = dir + "/tavrin_scratch_XXXXXX";
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    fd = ::mkstemp(buf.data());
    if (fd < 0) return detail::map_open_errno(errno);
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    name.assign(buf.data());
    u->scratch = true;
  } else {
    if (name.empty()) {
      reg.open_reason = "no file name";
      return IOERR_OPEN_FAILURE;
    }
    // Records another unit holds for this file reach it before the open
    // (which may empty the file).
    struct stat before;
    if (::stat(name.c_str(), &before) == 0)
      for (auto& [n, other] : reg.units)
        if (other && other->fd >= 0 && other->dev == before.st_dev && other->ino == before.st_ino)
          detail::flush_records(*other);
    // An input must be a regular file: a FIFO, a device or a folder would
    // block the open or the reads, or never end.  It is refused before it
    // is opened, and the open never waits on a FIFO put there meanwhile.
    if (read_only && ::stat(name.c_str(), &before) == 0 && !S_ISREG(before.st_mode))
      return detail::refuse_file(name, before.st_mode, false);
    // An output must be a file that takes what is written: a FIFO would
    // hold it for a reader (the program itself, as it opens the FIFO for
    // reading and writing, so that the output is lost) and stop the run
    // for good once its buffer is full; a socket or another device is no
    // file of a run.  Refused before it is opened.  A file of the
    // program's own replaces whatever is at its name.
    const bool own_name = options.own_file && options.status == OpenStatus::Replace;
    if (!read_only && !own_name && ::stat(name.c_str(), &before) == 0 && !detail::output_kind(before))
      return detail::refuse_file(name, before.st_mode, true);
    int flags = O_CLOEXEC | (read_only ? O_RDONLY | O_NONBLOCK : O_RDWR);
    switch (options.status) {
      case OpenStatus::Old:
        break;
      case OpenStatus::New:
        flags |= O_CREAT | O_EXCL;
        break;
      case OpenStatus::Unknown:
        flags |= O_CREAT;
        break;
      case OpenStatus::Replace:
        flags |= O_CREAT | O_TRUNC;
        break;
      case OpenStatus::Scratch:
        break;
    }
    const bool own = own_name && !read_only;
    fd = own ? detail::create_own_file(name, flags & ~O_TRUNC) : ::open(name.c_str(), flags, 0666);
    // A regular file that someone holds a lease on: the open waits for the
    // holder, as it would for a slow disk.
    if (fd < 0 && read_only && errno == EWOULDBLOCK) fd = ::open(name.c_str(), flags & ~O_NONBLOCK);
    bool writable = !read_only;
    if (fd < 0 && !read_only && (errno == EACCES || errno == EROFS || errno == EPERM) &&
        (options.status == OpenStatus::Old || options.status == OpenStatus::Unknown)) {
      // A file the program may only read is still opened, for reading: an
      // input needs no more, and what is written to an old output file
      // that cannot be replaced is lost output (the step that writes it
      // fails), not a program error.
      const int denied = errno;
      fd = ::open(name.c_str(), O_CLOEXEC | O_RDONLY | O_NONBLOCK);
      if (fd < 0) errno = denied;  // the cause is the refusal, not a missing file
      writable = false;
      u->write_denied = denied;
    }
    if (fd < 0) return detail::map_open_errno(errno);
    u->writable = writable;
  }
  u->readable = true;
  if (u->scratch) u->writable = !read_only;

  struct stat st;
  if (::fstat(fd, &st) != 0) {
    reg.open_reason = std::strerror(errno);
    ::close(fd);
    return IOERR_OPEN_FAILURE;
  }
  if ((read_only || !u->writable) && !S_ISREG(st.st_mode)) {
    ::close(fd);
    return detail::refuse_file(name, st.st_mode, !read_only);
  }
  // What the name held when it was opened (a FIFO put there since it was
  // looked at): refused as before the open.
  if (!u->scratch && u->writable && !S_ISREG(st.st_mode) && !detail::sink_device(st)) {
    ::close(fd);
    return detail::refuse_file(name, st.st_mode, true);
  }
  if (S_ISDIR(st.st_mode)) {
    reg.open_reason = "a folder";
    ::close(fd);
    return IOERR_OPEN_FAILURE;
  }
  // Reads of a regular file do not take O_NONBLOCK into account; it is
  // dropped so that the stream behaves as an ordinary one.
  if (read_only || !u->writable) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  u->name = name;
  u->ascii_text = options.ascii_text;
  u->path = detail::opened_path(name);
  u->full_name = detail::absolute_name(name);
  u->dev = st.st_dev;
  u->ino = st.st_ino;
  // Another unit connected to the same file hands over what it has written;
  // direct-access units that share a file read and write it unbuffered, so
  // that each sees the other's records at once.  The file is known by its
  // device and inode, so that a link or another spelling of the name is
  // the same file.
  for (auto& [n, other] : reg.units) {
    if (!other || other->standard || other->dev != u->dev || other->ino != u->ino) continue;
    if (other->fp != nullptr) detail::flush_stream(*other);
    if (other->fd >= 0) detail::stop_buffering(*other);
    if (direct) u->unbuffered = true;
  }

  if (direct) {
    u->fd = fd;
    u->file_end = st.st_size;
  } else {
    u->fp = ::fdopen(fd, u->writable ? "r+" : "r");
    if (u->fp == nullptr) {
      int err = errno;
      ::close(fd);
      if (u->scratch) ::unlink(u->path.c_str());
      return detail::map_open_errno(err);
    }
    std::setvbuf(u->fp, nullptr, _IOFBF, 1 << 16);
    if (options.position == Position::Append) {
      std::fseek(u->fp, 0, SEEK_END);
      u->cut_on_write = false;
    } else {
      u->cut_on_write = true;
      u->at_start = true;
    }
  }
  reg.units[unit] = std::move(u);
  return IOSTAT_OK;
}

int close(int unit, bool delete_file) {
  Unit* u = detail::find_unit(unit);
  if (u == nullptr) return IOSTAT_OK;
  if (u->standard) {
    if (u->writable) std::fflush(u->fp);
    return IOSTAT_OK;
  }
  int status = detail::release(*u, delete_file);
  auto& units = detail::registry().units;
  units.erase(unit);
  if (detail::is_standard_number(unit)) units[unit] = detail::standard_unit(unit);
  return status;
}

int rewind(int unit) {
  Unit* u = detail::find_unit(unit);
  if (u == nullptr) return IOERR_OPEN_REQUIRED;
  if (u->fp != nullptr) {
    if (u->standard) {
      if (u->writable) std::fflush(u->fp);
      return IOSTAT_OK;
    }
    if (u->writable && !detail::flush_stream(*u)) return u->lost_write;
    if (std::fseek(u->fp, 0, SEEK_SET) != 0) return IOERR_WRITE;
    std::clearerr(u->fp);
    u->in_record = false;
    u->last = Unit::LastOp::None;
    u->cut_on_write = true;
    u->at_start = true;
  }
  return IOSTAT_OK;
}

bool is_open(int unit) { return detail::find_unit(unit) != nullptr; }

void show_ascii_text(int unit) {
  detail::connect_standard_units();
  if (detail::Unit* u = detail::find_unit(unit)) u->ascii_text = AsciiText::Visible;
}

std::string file_name(int unit) {
  Unit* u = detail::find_unit(unit);
  return u == nullptr ? std::string() : u->name;
}

std::string full_file_name(int unit) {
  Unit* u = detail::find_unit(unit);
  return u == nullptr ? std::string() : u->full_name;
}

int flush(int unit) {
  Unit* u = detail::find_unit(unit);
  if (u == nullptr) return IOSTAT_OK;
  if (u->fd >= 0) {
    if (u->lost_write != IOSTAT_OK) return u->lost_write;
    return detail::flush_records(*u);
  }
  if (u->fp != nullptr && u->writable && !detail::flush_stream(*u)) return u->lost_write;
  return IOSTAT_OK;
}

int flush_all() {
  detail::connect_standard_units();
  int status = IOSTAT_OK;
  for (auto& [n, u] : detail::registry().units) {
    const int st = flush(n);
    if (status == IOSTAT_OK) status = st;
  }
  return status;
}

int write_error(int unit) {
  Unit* u = detail::find_unit(unit);
  return u == nullptr ? 0 : u->write_errno;
}

std::vector<WriteFailure> take_write_failures() {
  std::vector<WriteFailure> taken;
  taken.swap(detail::registry().failures);
  return taken;
}

void close_all() {
  detail::connect_standard_units();
  std::vector<int> numbers;
  for (auto& [n, u] : detail::registry().units) numbers.push_back(n);
  for (int n : numbers) close(n);
  std::fflush(stdout);
  std::fflush(stderr);
}

int read_line(int unit, std::string& line, std::size_t columns, bool& text_beyond) {
  text_beyond = false;
  Unit* u = detail::find_unit(unit);
  if (u == nullptr) {
    line.clear();
    return IOERR_OPEN_REQUIRED;
  }
  if (u->access != Access::Sequential) {
    line.clear();
    return IOERR_MIXED_ACCESS;
  }
  return detail::get_line(*u, line, columns, text_beyond);
}

int read_line(int unit, std::string& line) {
  bool beyond = false;
  const int st = read_line(unit, line, MAX_RECORD_COLUMNS, beyond);
  return st == IOSTAT_OK && beyond ? IOERR_RECORD_TOO_LONG : st;
}

std::string open_failure_reason() { return detail::registry().open_reason; }

std::string not_regular_file_reason(unsigned mode) {
  const mode_t m = static_cast<mode_t>(mode);
  const char* kind = S_ISDIR(m)    ? "a folder"
                     : S_ISFIFO(m) ? "a FIFO"
                     : S_ISCHR(m)  ? "a character device"
                     : S_ISBLK(m)  ? "a block device"
                     : S_ISSOCK(m) ? "a socket"
                                   : "a special file";
  return std::string("not a regular file but ") + kind;
}

void keep_standard_descriptors() {
  for (int fd : {0, 1, 2}) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number is FD itself, as the lower ones are open.
    const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
}

std::vector<RefusedFile> take_refused_files() {
  std::vector<RefusedFile> taken;
  taken.swap(detail::registry().refused);
  return taken;
}

}  // namespace rt
