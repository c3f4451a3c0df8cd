// The terminal platform on a pseudo-terminal of a test or a measurement: bytes typed on the
// terminal's keyboard, what the terminal received, and changes of its window's size.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/terminal/terminal.h"

namespace tx {

// The window of a pseudo-terminal and its terminal type.
struct PseudoTerminal {
  int rows = 25;
  int cols = 80;
  std::string term = "xterm-256color";
};

// A pseudo-terminal pair. Everything the terminal receives is read as it comes (a reader of
// its own), so that a writer never waits on a full terminal.
class PseudoTerminalEnds {
 public:
  explicit PseudoTerminalEnds(const PseudoTerminal& shape);
  ~PseudoTerminalEnds();
  PseudoTerminalEnds(const PseudoTerminalEnds&) = delete;
  PseudoTerminalEnds& operator=(const PseudoTerminalEnds&) = delete;

  // The terminal side, for TerminalSettings::terminal.
  TerminalEnds ends() const { return {terminal_, terminal_, term_}; }
  // Bytes as if typed on the terminal's keyboard.
  void typeBytes(std::string_view bytes);
  // The window takes a new size, and the window-change signal says so, as the kernel says
  // it to a terminal's own foreground processes.
  void resizeTerminal(int rows, int cols);
  // What the terminal received since the last call, once nothing more has come for a
  // moment.
  std::string takeReceived();
  // Every byte the terminal received, once nothing more has come for a moment.
  std::int64_t bytesReceived();
  // What the terminal received up to now, without a quiet wait: a mark written on the
  // terminal comes back behind every byte written there before it.
  std::string takeReceivedNow();

 private:
  void readUntilStopped();
  void waitQuiet();

  int keyboard_ = -1;  // the other end: what is written there is typed, what is read shown
  int terminal_ = -1;
  std::string term_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::string received_;
  std::int64_t received_bytes_ = 0;
  std::chrono::steady_clock::time_point last_received_;
  std::atomic<bool> stop_{false};
  std::thread reader_;
};

// The terminal platform on a pseudo-terminal that lives as long as it does.
class PseudoTerminalPlatform : private PseudoTerminalEnds, public TerminalPlatform {
 public:
  explicit PseudoTerminalPlatform(TerminalSettings settings, const PseudoTerminal& shape = {});

  using PseudoTerminalEnds::resizeTerminal;
  using PseudoTerminalEnds::typeBytes;
  // What the terminal received since the last call, the drawing not yet sent included.
  std::string takeOutput();
  // The same at once, for tests that look at every update (see takeReceivedNow).
  std::string takeOutputNow();
  // Bytes the terminal received so far, the drawing not yet sent included.
  std::int64_t bytesSent();
};

}  // namespace tx
