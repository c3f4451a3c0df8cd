// The terminal platform: its parts put together, and the wait for keys, which serves the
// signals, the bells of the music and the window's changes while it waits.
#include "platform/terminal/terminal.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "platform/terminal/curses_display.h"

namespace tx {

TerminalPlatform::TerminalPlatform(const TerminalSettings& settings)
    : printer_(makePrinterSink(settings.printer, settings.drive_dir, settings.files_dir,
                               settings.printer_answer_ms)),
      signals_(std::make_unique<TerminalSignals>()),
      speaker_(std::make_unique<SpeakerOut>(settings.sound, [this] { display_->ringBell(); })),
      display_(openCursesDisplay(settings.terminal, *signals_)),
      drives_(settings.drive_dir, settings.drive_b_dir) {
  // A printer wait ends as a key wait does when an ending signal arrives.
  printer_->setWake({signals_->wakeFd(), [this] {
                       signals_->drainWake();
                       if (int sig = signals_->endSignal()) {
                         throw EndedBySignal{sig};
                       }
                     }});
  printer_->setClock([this] { return dateText() + " " + timeText(); });
}

TerminalPlatform::~TerminalPlatform() {
  endRun();
}

std::vector<std::string> TerminalPlatform::endRun() {
  display_.reset();
  speaker_.reset();
  signals_.reset();
  printer_->setWake({});
  printer_->finish();
  return printer_->faultReport();
}

int terminationSignal() {
  return lastEndSignal();
}

// --- Drawing and keys ----------------------------------------------------------------------

void TerminalPlatform::render() {
  display_->render(screen(), takeWrittenRows(), nowMicros());
}

void TerminalPlatform::flush() {
  if (display_) {
    display_->flush();
  }
}

std::string TerminalPlatform::functionKeyBytes(int n) const {
  return display_->functionKeyBytes(n);
}

void TerminalPlatform::waitForInput(std::int64_t timeout_us) {
  pollfd fds[2] = {{display_->inputFd(), POLLIN, 0}, {signals_->wakeFd(), POLLIN, 0}};
  timespec limit{static_cast<time_t>(timeout_us / 1000000),
                 static_cast<long>(timeout_us % 1000000 * 1000)};
  ::ppoll(fds, 2, timeout_us < 0 ? nullptr : &limit, nullptr);
  signals_->drainWake();
  // A terminal that has gone (the window closed, the connection lost) ends the run as its
  // hangup signal does, also where that signal went only to the shell.
  if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
    signals_->noteHangup();
  }
}

std::optional<Key> TerminalPlatform::waitRawKey(std::int64_t timeout_us, bool reading) {
  if (timeout_us != 0) {
    display_->waiting(reading);
  }
  const std::int64_t end = nowMicros() + timeout_us;
  for (;;) {
    if (int sig = signals_->endSignal()) {
      throw EndedBySignal{sig};
    }
    speaker_->ringDue(nowMicros());
    if (signals_->takeWindowChange()) {
      display_->windowChanged();
      return Key::resize();
    }
    if (auto key = display_->nextKey(nowMicros())) {
      return key;
    }
    const std::int64_t now = nowMicros();
    std::int64_t left = timeout_us < 0 ? -1 : end - now;
    if (timeout_us >= 0 && left <= 0) {
      return std::nullopt;
    }
    // Awake for the next bell of the music.
    const std::int64_t bell = speaker_->untilNextRing(now);
    if (bell >= 0 && (left < 0 || bell < left)) {
      left = bell;
    }
    // A held Esc or an unfinished sequence is decided at its deadline.
    if (auto until = display_->untilKeyDecided(now)) {
      left = left < 0 ? *until : std::min(left, *until);
    }
    waitForInput(left);
  }
}

void TerminalPlatform::flushRawInput() {
  display_->discardInput();
}

// --- Clock, speaker and printer ------------------------------------------------------------

std::int64_t TerminalPlatform::nowMicros() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

std::time_t TerminalPlatform::wallClock() {
  return std::time(nullptr);
}

void TerminalPlatform::sound(const std::vector<Note>& notes) {
  speaker_->play(notes, nowMicros());
}

void TerminalPlatform::print(std::string_view bytes) {
  printer_->write(bytes);
}

}  // namespace tx
