// run_lock.cpp - the advisory lock that keeps a second run out of a working
// folder in use.
#include "program/run_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

int lock_fd = -1;  // the open lock file while the run holds the lock

}  // namespace

int LOCK_WORKING_FOLDER(std::string_view NAME, std::string& REASON) {
  UNLOCK_WORKING_FOLDER();
  const std::string name(NAME);
  // Not through a link: the lock file is the program's own.
  int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
    fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    REASON = std::strerror(errno);
    return -1;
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
  lock_fd = fd;
  return 0;
}

void UNLOCK_WORKING_FOLDER() {
  if (lock_fd < 0) return;
  ::close(lock_fd);  // closing the only descriptor gives the lock up
  lock_fd = -1;
}
