// The terminal implementation of the platform: ncursesw screen and keys, the real clock,
// the printer destination of the settings, and sound where the machine has an output.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/printer_sink.h"
#include "platform/settings.h"

namespace tx {

// A terminal other than the operator's, such as a pseudo-terminal of a test: the
// descriptors of its input and output, which stay the caller's, and its terminfo type.
struct TerminalEnds {
  int in_fd = -1;
  int out_fd = -1;
  std::string term = "xterm-256color";
};

struct TerminalSettings {
  std::string drive_dir;    // the current drive: program files and DRIVE.TXC
  std::string drive_b_dir;  // drive B:
  std::string files_dir;    // where a run writes: the default printer file, relative paths
  std::string printer;      // printer destination setting (see printer_sink.h)
  SoundOutput sound = SoundOutput::Speaker;  // where beeps, tones and music go
  int printer_answer_ms = kPrinterAnswerMs;  // the time limit of every printer wait
  // Unset: the operator's terminal on standard input and output.
  std::optional<TerminalEnds> terminal;
};

// Thrown out of a platform call (or a printer wait) once Ctrl+C (SIGINT), Ctrl+\ (SIGQUIT),
// SIGTERM or SIGHUP has ended the run.
struct EndedBySignal {
  int signal;
};

class TerminalPlatform : public Platform {
 public:
  // Takes over the terminal; the destructor (and every signal or crash) restores it.
  // Throws std::runtime_error for a bad printer setting or a terminal it cannot use.
  explicit TerminalPlatform(const TerminalSettings& settings);
  ~TerminalPlatform() override;

  void print(std::string_view bytes) override;
  // The last call of a run: gives the terminal back, then hands the printer what it holds
  // back (a form cut short by the end of the run) within the time limit, and returns the
  // reasons of the run's printer faults (see PrinterSink::faultReport).
  std::vector<std::string> endRun();
  Drives& drives() override { return drives_; }
  std::int64_t nowMicros() override;

  // Sends what has been drawn and not yet sent. The writes of one step go out together
  // when the program waits, or at the latest a moment after the first of them.
  void flush();
  // What the terminal's function key `n` sends, as its terminfo entry gives it.
  std::string functionKeyBytes(int n) const;

 protected:
  std::optional<Key> waitRawKey(std::int64_t timeout_us, bool reading) override;
  void render() override;
  std::time_t wallClock() override;
  void sound(const std::vector<Note>& notes) override;
  void flushRawInput() override;

 private:
  struct Impl;
  std::unique_ptr<PrinterSink> printer_;
  std::unique_ptr<Impl> impl_;
  TerminalSettings settings_;
  FolderDrives drives_;
};

// Set by the signal handlers: the signal that ended the run (0 if none).
int terminationSignal();

}  // namespace tx
