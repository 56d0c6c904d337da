// file_size_limit.h - a limit on the size of the files the test process
// writes, for tests of output that cannot be written.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace test_support {

// A limit on the size of the files the process writes (RLIMIT_FSIZE, the
// signal it raises ignored) for the life of the object: a write past it
// fails.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, handler_);
  }

 private:
  rlimit old_{};
  void (*handler_)(int) = nullptr;
};

}  // namespace test_support
