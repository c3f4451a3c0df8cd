// The pseudo-terminal of tests and measurements.
#include "tests/support/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace tx {
namespace {

// The terminal's output counts as complete once it has been quiet this long.
constexpr std::chrono::milliseconds kOutputQuiet{30};
// How often the reader looks whether it is to stop.
constexpr int kReaderPollMs = 10;
// The mark of takeReceivedNow: an application program command, which nothing the platform
// sends contains and which a terminal ignores.
constexpr std::string_view kReceivedMark = "\x1b_torvex-received\x1b\\";
// How long the mark may take to come back before the terminal counts as stuck.
constexpr std::chrono::seconds kMarkWait{10};

winsize windowOf(int rows, int cols) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);
  return size;
}

[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

// Lets the platform's constructor get the finished settings within an initializer list, where no
// statement could set the field.
TerminalSettings onTerminal(TerminalSettings settings, const TerminalEnds& ends) {
  settings.terminal = ends;
  return settings;
}

}  // namespace

PseudoTerminalEnds::PseudoTerminalEnds(const PseudoTerminal& shape) : term_(shape.term) {
  winsize size = windowOf(shape.rows, shape.cols);
  if (::openpty(&keyboard_, &terminal_, nullptr, nullptr, &size) != 0) {
    fail("cannot open a pseudo-terminal");
  }
  ::fcntl(keyboard_, F_SETFL, ::fcntl(keyboard_, F_GETFL) | O_NONBLOCK);
  ::fcntl(keyboard_, F_SETFD, FD_CLOEXEC);
  ::fcntl(terminal_, F_SETFD, FD_CLOEXEC);
  // The reader starts last, since it uses keyboard_ at once; a failed openpty throws before there
  // is a thread to join.
  reader_ = std::thread([this] { readUntilStopped(); });
}

PseudoTerminalEnds::~PseudoTerminalEnds() {
  // The reader sees the stop after at most about one poll. It must be joined before the
  // descriptors it polls are closed.
  stop_ = true;
  reader_.join();
  ::close(terminal_);
  ::close(keyboard_);
}

void PseudoTerminalEnds::readUntilStopped() {
  // The signals are the platform's, on the threads of the test.
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, nullptr);
  char buf[4096];
  while (!stop_) {
    pollfd p{keyboard_, POLLIN, 0};
    // A timeout or an interrupted poll only leads back to the look at stop_.
    if (::poll(&p, 1, kReaderPollMs) <= 0) {
      continue;
    }
    const ssize_t n = ::read(keyboard_, buf, sizeof buf);
    if (n > 0) {
      // Text, count and time change under one lock, so that the other threads see them agree.
      std::lock_guard lock(mutex_);
      received_.append(buf, static_cast<std::size_t>(n));
      received_bytes_ += n;
      last_received_ = std::chrono::steady_clock::now();
      arrived_.notify_all();
    }
  }
}

// The quiet time runs from the call or the last byte, whichever is later. Called at 100 ms with a
// byte at 120 ms, it looks again at 130 ms and returns at 150 ms. The lock is not held while
// sleeping, so the reader can go on.
void PseudoTerminalEnds::waitQuiet() {
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    std::chrono::steady_clock::time_point quiet_until;
    {
      std::lock_guard lock(mutex_);
      quiet_until = std::max(start, last_received_) + kOutputQuiet;
    }
    if (std::chrono::steady_clock::now() >= quiet_until) {
      return;
    }
    std::this_thread::sleep_until(quiet_until);
  }
}

std::string PseudoTerminalEnds::takeReceived() {
  waitQuiet();
  std::lock_guard lock(mutex_);
  return std::exchange(received_, {});
}

// The total since the start: takeReceived empties the text but leaves this count alone.
std::int64_t PseudoTerminalEnds::bytesReceived() {
  waitQuiet();
  std::lock_guard lock(mutex_);
  return received_bytes_;
}

std::string PseudoTerminalEnds::takeReceivedNow() {
  for (std::string_view mark = kReceivedMark; !mark.empty();) {
    const ssize_t n = ::write(terminal_, mark.data(), mark.size());
    if (n > 0) {
      mark.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno != EINTR) {
      fail("writing the mark to the pseudo-terminal");
    }
  }
  std::unique_lock lock(mutex_);
  std::size_t at = std::string::npos;
  // The wait gives up the lock so that the reader can append. The whole text is searched each
  // time, because the mark may arrive in pieces over several reads.
  if (!arrived_.wait_for(lock, kMarkWait, [&] {
        return (at = received_.find(kReceivedMark)) != std::string::npos;
      })) {
    throw std::runtime_error("the pseudo-terminal's mark did not come back");
  }
  // What came behind the mark stays for the next call: from "ab", mark, "cd" this returns "ab" and
  // leaves "cd".
  std::string before = received_.substr(0, at);
  received_.erase(0, at + kReceivedMark.size());
  // The mark is the test's own, so bytesReceived must not count it.
  received_bytes_ -= static_cast<std::int64_t>(kReceivedMark.size());
  return before;
}

// The keyboard end does not block. While it takes nothing (EAGAIN) the write is tried again at
// once, so the call returns only when every byte is taken.
void PseudoTerminalEnds::typeBytes(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(keyboard_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
      fail("typing into the pseudo-terminal");
    }
  }
}

// The size is set before the signal, so that a handler asking for it gets the new one. raise
// signals the calling thread and returns after a handler has run.
void PseudoTerminalEnds::resizeTerminal(int rows, int cols) {
  winsize size = windowOf(rows, cols);
  ::ioctl(keyboard_, TIOCSWINSZ, &size);
  // The kernel signals only the terminal's own foreground processes, which we are not.
  ::raise(SIGWINCH);
}

// The ends are the first base: they are open before the platform is built on them, and close only
// after it is destroyed.
PseudoTerminalPlatform::PseudoTerminalPlatform(TerminalSettings settings,
                                               const PseudoTerminal& shape)
    : PseudoTerminalEnds(shape), TerminalPlatform(onTerminal(std::move(settings), ends())) {}

std::string PseudoTerminalPlatform::takeOutput() {
  flush();
  return takeReceived();
}

// The flush comes first so that the mark is written behind the drawing, which is then part of the
// text returned.
std::string PseudoTerminalPlatform::takeOutputNow() {
  flush();
  return takeReceivedNow();
}

std::int64_t PseudoTerminalPlatform::bytesSent() {
  flush();
  return bytesReceived();
}

}  // namespace tx
