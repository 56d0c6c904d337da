// unwritable_file.h - a file or folder that the test process and the
// programs it starts cannot write, for tests of old output files and
// working folders that may only be read.
#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace test_support {

// For the life of the object, PATH cannot be written (nor, a folder, get
// new names): its mode loses its write bits, and where the mode does not
// stop the user (a privileged one), it gets the immutable attribute.  The
// file's mode and attributes are restored at the end.  ok() is false when
// neither works on this system (the test then has nothing to test).
class Unwritable {
 public:
  explicit Unwritable(std::string path) : path_(std::move(path)) {
    struct stat st;
    if (::stat(path_.c_str(), &st) != 0) return;
    mode_ = st.st_mode & 07777;
    if (::chmod(path_.c_str(), mode_ & ~0222) != 0) return;
    moded_ = true;
    if (::access(path_.c_str(), W_OK) != 0) {
      ok_ = true;
      return;
    }
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
    int flags = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags |= FS_IMMUTABLE_FL;
      immutable_ = ok_ = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    if (fd >= 0) ::close(fd);
  }
  ~Unwritable() {
    if (immutable_) {
      const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
      int flags = 0;
      if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags &= ~FS_IMMUTABLE_FL;
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
      }
      if (fd >= 0) ::close(fd);
    }
    if (moded_) ::chmod(path_.c_str(), mode_);
  }
  Unwritable(const Unwritable&) = delete;
  Unwritable& operator=(const Unwritable&) = delete;

  bool ok() const { return ok_; }
  // The reason the system gives for a refused write: EACCES for a mode,
  // EPERM for the attribute.
  std::string reason() const { return immutable_ ? "Operation not permitted" : "Permission denied"; }

 private:
  std::string path_;
  mode_t mode_ = 0;
  bool moded_ = false, immutable_ = false, ok_ = false;
};

}  // namespace test_support
