// Signals while the terminal implementation holds the terminal: Ctrl+C (the operator's
// Ctrl+Break), Ctrl+\, SIGTERM and SIGHUP end the run at the next platform call (or printer
// wait); a crash or any other fatal signal gives the terminal back and then takes its
// default course; a window change is noted.
#pragma once

#include <termios.h>

#include <string>

namespace tx {

class TerminalSignals {
 public:
  // Installs the handlers. Done before curses starts, so that curses leaves them alone.
  // Only one may exist at a time (the handlers are the process's).
  TerminalSignals();
  // Puts back the handlers that were there before.
  ~TerminalSignals();
  TerminalSignals(const TerminalSignals&) = delete;
  TerminalSignals& operator=(const TerminalSignals&) = delete;

  // How to give the terminal back from inside a signal handler, where curses cannot be
  // called: the bytes to write (attributes off, cursor on, keypad and alternate screen
  // off) and the modes the shell had.
  void setRestore(int tty_fd, const termios& shell_modes, std::string bytes);
  void clearRestore();

  // Readable after any of the signals arrived; wakes a wait for keys.
  int wakeFd() const;
  void drainWake();

  // The ending signal that arrived (SIGINT, SIGTERM, SIGHUP, SIGQUIT), or 0.
  int endSignal() const;
  // Whether the window changed size since the last call.
  bool takeWindowChange();
  // The terminal hung up without a SIGHUP reaching us: the run ends as if one had.
  void noteHangup();
};

// The ending signal of the last run (0 if none).
int lastEndSignal();

}  // namespace tx
