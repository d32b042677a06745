#pragma once

// A disk that takes no more bytes, for this process, while the object lives: every write past the first
// byte of any file fails as on a full disk (the file-size limit, RLIMIT_FSIZE, with SIGXFSZ ignored so the
// write returns EFBIG instead of ending the process). Reads and files already written stay as they are.
// Header-only, for the store's fault tests.

#include <sys/resource.h>

#include <csignal>

class FailingDisk {
 public:
  FailingDisk() {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = saved_;
    full.rlim_cur = 1;
    setrlimit(RLIMIT_FSIZE, &full);
  }
  ~FailingDisk() { Room(); }
  FailingDisk(const FailingDisk&) = delete;
  FailingDisk& operator=(const FailingDisk&) = delete;

  // The disk has room again.
  void Room() {
    if (restored_) return;
    restored_ = true;
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = SIG_DFL;
  bool restored_ = false;
};
