// The terminal implementation of the platform: ncursesw screen and keys, the real clock,
// the printer destination of the settings, and sound where the machine has an output.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/printer_sink.h"

namespace tx {

struct TerminalSettings {
  std::string drive_dir;    // the current drive: program files and DRIVE.TXC
  std::string drive_b_dir;  // drive B:
  std::string printer;      // printer destination setting (see printer_sink.h)
};

class TerminalPlatform : public Platform {
 public:
  // Takes over the terminal; the destructor (and every signal or crash) restores it.
  explicit TerminalPlatform(const TerminalSettings& settings);
  ~TerminalPlatform() override;

  void print(std::string_view bytes) override;
  bool programFileExists(std::string_view name) override;
  std::optional<std::string> readRecord(std::string_view file, int record_length,
                                        int record) override;
  std::int64_t nowMicros() override;

  // Bytes written to the terminal so far (for measurements).
  std::int64_t bytesSent() const;

 protected:
  std::optional<Key> waitRawKey(std::int64_t timeout_us, bool reading) override;
  void render() override;
  std::time_t wallClock() override;
  void sound(const std::vector<Note>& notes) override;
  void flushRawInput() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  TerminalSettings settings_;
  std::unique_ptr<PrinterSink> printer_;
};

// Set by the signal handlers: the signal that ended the run (0 if none).
int terminationSignal();

}  // namespace tx
