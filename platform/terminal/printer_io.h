// The waits of the printer destinations: writes with a time limit that an ending signal
// breaks into, file descriptors that close themselves, and signals held at "ignore".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/files/ignored_signal.h"

namespace tx {

// What every printer wait listens to besides its own file: `wake_fd` becomes readable when
// a signal arrives, and `check` then throws to end the run (it returns when the signal does
// not end it). Without a wake_fd a wait hears only its time limit.
struct PrinterWake {
  int wake_fd = -1;
  std::function<void()> check;
};

// Waits up to `limit_ms` for `fd` to be ready for `events` (POLLIN, POLLOUT); true when it
// is, false at the limit. An ending signal leaves through `wake.check`.
bool waitReady(int fd, short events, int limit_ms, const PrinterWake& wake);

// Writes `bytes` to a descriptor opened without blocking; the destination must take some
// of them within `limit_ms` each time. Returns 0 or the errno of the failure (ETIMEDOUT
// when it stopped taking bytes); `sent` tells how many bytes it did take. SIGPIPE and
// SIGXFSZ are held at "ignore" meanwhile, so that a reader that left or a file at its size
// limit is an error code rather than the end of the system.
int writeAll(int fd, std::string_view bytes, int limit_ms, const PrinterWake& wake,
             std::size_t& sent);

// The text of an errno value.
std::string errorText(int error_number);

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  ~FileDescriptor() { reset(); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  bool open() const { return fd_ >= 0; }
  // Closes the one held (if any) and holds `fd`.
  void reset(int fd = -1);
  // Closes now and reports the close's own failure (a delayed write error shows here).
  int close();

 private:
  int fd_;
};

}  // namespace tx
