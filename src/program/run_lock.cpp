// run_lock.cpp - the advisory locks that keep a second run out of the
// folders a run writes to.
#include "program/run_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "runtime/runtime.h"

namespace {

std::vector<int> lock_fds;  // the open lock files while the run holds their locks

// Opens the lock file NAME, created when missing; -1 with errno set.  No
// open waits: a FIFO at the name (which an open for reading alone would
// hold until a writer came) is opened at once, and refused once it is
// looked at through its descriptor.
int open_lock_file(const std::string& name) {
  // Not through a link: the lock file is the program's own.
  const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  int fd = ::open(name.c_str(), flags | O_RDWR | O_CREAT, 0666);
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    // A folder that cannot be written: an existing lock file locks all the
    // same when opened for reading.  Without one, the reason is the
    // refusal of the folder, not the missing file.
    const int refused = errno;
    fd = ::open(name.c_str(), flags | O_RDONLY);
    if (fd < 0) errno = refused;
  }
  return fd;
}

// True when FD is the same file as a lock file the run holds already.
bool held_already(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return false;
  for (int held : lock_fds) {
    struct stat h;
    if (::fstat(held, &h) == 0 && h.st_dev == st.st_dev && h.st_ino == st.st_ino) return true;
  }
  return false;
}

int take_lock(std::string_view NAME, std::string& REASON) {
  const std::string name(NAME);
  const int fd = open_lock_file(name);
  struct stat st;
  if (fd < 0) {
    const int err = errno;
    // What the name holds, to say why: a link is not followed (a lock on
    // the file it leads to would not keep out a run that locks the name
    // itself); a folder or a socket is no lock file.
    if (::lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
      REASON = "a symbolic link, which is not used as the lock file";
      return 2;
    }
    if (::lstat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
      REASON = rt::not_regular_file_reason(st.st_mode);
      return 3;
    }
    REASON = std::strerror(err);
    return -1;
  }
  // Only a regular file is a lock file: what was opened is looked at
  // through its descriptor, so that nothing put at the name meanwhile
  // passes.
  if (::fstat(fd, &st) != 0) {
    REASON = std::strerror(errno);
    ::close(fd);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    REASON = rt::not_regular_file_reason(st.st_mode);
    ::close(fd);
    return 3;
  }
  // A second lock of the same file from this process would find the first
  // one in its way.
  if (held_already(fd)) {
    ::close(fd);
    return 0;
  }
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return 1;
    REASON = std::strerror(err);
    return -1;
  }
  lock_fds.push_back(fd);
  return 0;
}

}  // namespace

int LOCK_WORKING_FOLDER(std::string_view NAME, std::string& REASON) {
  UNLOCK_WORKING_FOLDER();
  return take_lock(NAME, REASON);
}

int LOCK_FURTHER_FOLDER(std::string_view NAME, std::string& REASON) { return take_lock(NAME, REASON); }

void UNLOCK_WORKING_FOLDER() {
  // Closing the only descriptor of a lock file gives its lock up.
  for (int fd : lock_fds) ::close(fd);
  lock_fds.clear();
}
