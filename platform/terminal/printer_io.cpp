// The printer destinations' waits and writes.
#include "platform/terminal/printer_io.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace tx {

bool waitReady(int fd, short events, int limit_ms, const PrinterWake& wake) {
  using namespace std::chrono;
  // The end is fixed once, so a poll cut short by a signal, or a `wake.check` that returns, does
  // not lengthen the wait.
  const auto end = steady_clock::now() + milliseconds(limit_ms);
  for (;;) {
    const auto left_ms = duration_cast<milliseconds>(end - steady_clock::now()).count();
    // Zero still polls: a limit of 0 ms looks at `fd` once without waiting.
    if (left_ms < 0) {
      return false;
    }
    pollfd fds[2] = {{fd, events, 0}, {wake.wake_fd, POLLIN, 0}};
    const int ready = ::poll(fds, wake.wake_fd >= 0 ? 2 : 1, static_cast<int>(left_ms));
    if (ready < 0 && errno != EINTR) {
      return false;
    }
    // Looked at before `fd`, so an ending signal wins when both are ready.
    if (ready > 0 && (fds[1].revents & POLLIN) && wake.check) {
      wake.check();
    }
    // An error or hang-up counts as ready too; in `writeAll` the next write then returns its
    // errno.
    if (ready > 0 && fds[0].revents != 0) {
      return true;
    }
  }
}

int writeAll(int fd, std::string_view bytes, int limit_ms, const PrinterWake& wake,
             std::size_t& sent) {
  const IgnoredSignal no_broken_pipe_signal(SIGPIPE);
  const IgnoredSignal no_file_size_signal(SIGXFSZ);
  sent = 0;
  while (sent < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + sent, bytes.size() - sent);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!waitReady(fd, POLLOUT, limit_ms, wake)) {
        return ETIMEDOUT;
      }
      continue;
    }
    // A write that returns 0 sets no errno, so EIO stands in for it.
    return n < 0 ? errno : EIO;
  }
  return 0;
}

std::string errorText(int error_number) {
  return std::strerror(error_number);
}

void FileDescriptor::reset(int fd) {
  if (fd_ >= 0) {
    ::close(fd_);
  }
  fd_ = fd;
}

int FileDescriptor::close() {
  int fd = fd_;
  // Cleared before the close, so that the destructor cannot close the same number again, even
  // after a failure.
  fd_ = -1;
  return ::close(fd) == 0 ? 0 : errno;
}

}  // namespace tx
