// The signal handlers of the terminal implementation. Everything a handler touches is a
// plain global set up beforehand, and a handler calls only async-signal-safe functions.
#include "platform/terminal/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <stdexcept>

namespace tx {
namespace {

// Ctrl+\ (SIGQUIT) ends the run as Ctrl+C does: it is the keyboard's other way out, and a
// form held by the printer is handed over the same way.
constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// Every other signal whose default ends the process: the terminal is given back first.
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS,  SIGFPE,  SIGILL,    SIGABRT, SIGUSR1,
                                 SIGUSR2, SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF, SIGSYS,
                                 SIGTRAP, SIGXFSZ, SIGPIPE, SIGSTKFLT, SIGPWR};
constexpr int kSignalCount =
    static_cast<int>(std::size(kEndSignals) + std::size(kCrashSignals)) + 1;

volatile sig_atomic_t g_end_signal = 0;
volatile sig_atomic_t g_window_changed = 0;
int g_wake_read = -1;
int g_wake_write = -1;
bool g_installed = false;

// What the handlers write and set to give the terminal back.
volatile sig_atomic_t g_restore_ready = 0;
int g_tty_fd = -1;
termios g_shell_modes{};
char g_restore_bytes[256];
std::size_t g_restore_length = 0;

struct Saved {
  int signal;
  struct sigaction action;
};
Saved g_previous[kSignalCount];

void wake() {
  if (g_wake_write >= 0) {
    char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(g_wake_write, &byte, 1);
  }
}

void restoreTerminal() {
  if (!g_restore_ready) {
    return;
  }
  g_restore_ready = 0;
  [[maybe_unused]] ssize_t n = ::write(g_tty_fd, g_restore_bytes, g_restore_length);
  ::tcsetattr(g_tty_fd, TCSANOW, &g_shell_modes);
}

void onEndSignal(int sig) {
  const int saved_errno = errno;
  if (g_end_signal != 0) {
    // The run is ending already. A second Ctrl+C (or Ctrl+\) means it did not reach a
    // platform call to end itself: end it here. Another signal (a closing window sends
    // SIGHUP twice, once from the shell and once from the kernel) leaves the first one to
    // end the run.
    if (sig == SIGINT || sig == SIGQUIT) {
      restoreTerminal();
      ::_exit(128 + sig);
    }
    errno = saved_errno;
    return;
  }
  g_end_signal = sig;
  wake();
  errno = saved_errno;
}

void onWindowChange(int) {
  const int saved_errno = errno;
  g_window_changed = 1;
  wake();
  errno = saved_errno;
}

// Installed with SA_RESETHAND: after the terminal is given back, the signal is raised
// again and takes its default action (a core dump where that is set up).
void onCrash(int sig) {
  restoreTerminal();
  ::raise(sig);
}

void install(int index, int sig, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  g_previous[index].signal = sig;
  ::sigaction(sig, &action, &g_previous[index].action);
}

}  // namespace

TerminalSignals::TerminalSignals() {
  if (g_installed) {
    throw std::logic_error("only one terminal platform may run at a time");
  }
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::runtime_error(std::string("cannot make a wake-up pipe: ") + std::strerror(errno));
  }
  g_wake_read = fds[0];
  g_wake_write = fds[1];
  g_end_signal = 0;
  g_window_changed = 0;
  int index = 0;
  for (int sig : kEndSignals) {
    install(index++, sig, onEndSignal, SA_RESTART);
  }
  for (int sig : kCrashSignals) {
    install(index++, sig, onCrash, SA_RESETHAND | SA_NODEFER);
  }
  install(index, SIGWINCH, onWindowChange, SA_RESTART);
  g_installed = true;
}

TerminalSignals::~TerminalSignals() {
  for (const Saved& s : g_previous) {
    ::sigaction(s.signal, &s.action, nullptr);
  }
  clearRestore();
  ::close(g_wake_read);
  ::close(g_wake_write);
  g_wake_read = g_wake_write = -1;
  g_installed = false;
}

void TerminalSignals::setRestore(int tty_fd, const termios& shell_modes, std::string bytes) {
  g_restore_ready = 0;
  g_tty_fd = tty_fd;
  g_shell_modes = shell_modes;
  g_restore_length = std::min(bytes.size(), sizeof g_restore_bytes);
  std::memcpy(g_restore_bytes, bytes.data(), g_restore_length);
  g_restore_ready = 1;
}

void TerminalSignals::clearRestore() {
  g_restore_ready = 0;
}

int TerminalSignals::wakeFd() const {
  return g_wake_read;
}

void TerminalSignals::drainWake() {
  char buf[64];
  while (::read(g_wake_read, buf, sizeof buf) > 0) {
  }
}

int TerminalSignals::endSignal() const {
  return g_end_signal;
}

bool TerminalSignals::takeWindowChange() {
  if (!g_window_changed) {
    return false;
  }
  g_window_changed = 0;
  return true;
}

void TerminalSignals::noteHangup() {
  if (g_end_signal == 0) {
    g_end_signal = SIGHUP;
  }
}

int lastEndSignal() {
  return g_end_signal;
}

}  // namespace tx
