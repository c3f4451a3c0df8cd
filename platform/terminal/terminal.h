// The terminal implementation of the platform, a composition of parts: the display and
// keys (curses_display.h), the signals (terminal_signals.h), the drives (drives.h), the
// printer destination of the settings (printer_sink.h) and the speaker's output
// (speaker_out.h), with the real clock.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/platform.h"
#include "platform/settings/settings.h"
#include "platform/terminal/display_keys.h"
#include "platform/terminal/printer_sink.h"
#include "platform/terminal/speaker_out.h"
#include "platform/terminal/terminal_signals.h"

namespace tx {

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
  // Waits until input or a signal arrives, or `timeout_us` passes (negative: for ever).
  void waitForInput(std::int64_t timeout_us);

  // In the order they are made: a bad printer setting stops before the terminal is
  // taken, and the signal handlers are there before curses starts, so that it keeps off
  // them. endRun ends the display, the speaker and the signals, then the printer.
  std::unique_ptr<PrinterSink> printer_;
  std::unique_ptr<TerminalSignals> signals_;
  std::unique_ptr<SpeakerOut> speaker_;
  std::unique_ptr<DisplayAndKeys> display_;
  FolderDrives drives_;
};

// Set by the signal handlers: the signal that ended the run (0 if none).
int terminationSignal();

}  // namespace tx
