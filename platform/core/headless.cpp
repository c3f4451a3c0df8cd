// The headless platform.
#include "platform/core/headless.h"

#include <limits>

#include "platform/core/cp437.h"

namespace tx {

std::string driveConfigRecord(char code) {
  std::string rec(50, ' ');
  rec[0] = 'T';
  rec[1] = 'X';
  rec[2] = ' ';
  rec[3] = code;
  return rec;
}

HeadlessPlatform::HeadlessPlatform() {
  // Every program file of the system on the current drive, as on a hard disk.
#define TX_PROGRAM(name, folder, disk, offers_help, factory) drive_a.insert(#name);
#include "programs.def"
#undef TX_PROGRAM
  files["DRIVE.TXC"] = driveConfigRecord('3');
  // 06-15-1990 21:15:00 local time, a fixed start for repeatable screens.
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0, so 90 and 5 mean June 1990.
  tm.tm_year = 90;
  tm.tm_mon = 5;
  tm.tm_mday = 15;
  tm.tm_hour = 21;
  tm.tm_min = 15;
  // A negative value lets mktime work out whether daylight saving applies, so the local hour stays
  // 21 in any time zone.
  tm.tm_isdst = -1;
  setWallClock(std::mktime(&tm));
}

HeadlessPlatform& HeadlessPlatform::keys(std::string_view utf8) {
  // Converting first makes one keystroke of a character that takes several bytes in UTF-8.
  for (char c : toCp437(utf8)) {
    script_.push_back(Key::character(static_cast<std::uint8_t>(c)));
  }
  return *this;
}

HeadlessPlatform& HeadlessPlatform::line(std::string_view utf8) {
  keys(utf8);
  script_.push_back(Key::character(kEnter));
  return *this;
}

HeadlessPlatform& HeadlessPlatform::fkey(int n) {
  script_.push_back(Key::function(n));
  return *this;
}

HeadlessPlatform& HeadlessPlatform::key(const Key& k) {
  script_.push_back(k);
  return *this;
}

HeadlessPlatform& HeadlessPlatform::wait(double seconds) {
  script_.push_back(Idle{static_cast<std::int64_t>(seconds * 1e6)});
  return *this;
}

HeadlessPlatform& HeadlessPlatform::waitMicros(std::int64_t micros) {
  if (micros > 0) {
    script_.push_back(Idle{micros});
  }
  return *this;
}

std::optional<Key> HeadlessPlatform::waitRawKey(std::int64_t timeout_us, bool reading) {
  reading_ = reading;
  for (;;) {
    // A mere poll (timeout 0, not reading) does not call for more keys. A refill that returns
    // false is dropped, but keys it added in that last call are still played.
    if (script_.empty() && refill && (timeout_us != 0 || reading)) {
      if (!refill(*this)) {
        refill = nullptr;
      }
    }
    if (script_.empty()) {
      // With no script left, an endless wait or a read could not finish, so the run ends by
      // exception; a timed pause just moves the clock on.
      if (timeout_us < 0 || reading) {
        throw ScriptExhausted{};
      }
      now_us_ += timeout_us;
      return std::nullopt;
    }
    if (auto* k = std::get_if<Key>(&script_.front())) {
      Key key = *k;
      script_.pop_front();
      ++keys_read_;
      return key;
    }
    auto& idle = std::get<Idle>(script_.front());
    // A poll lets no time pass, so a key behind an idle stretch stays out of sight until that
    // stretch is used up.
    if (timeout_us == 0) {
      return std::nullopt;
    }
    // A negative timeout waits without limit: the idle time passes and the loop goes on to the
    // next entry. With a positive timeout the call returns once the idle is spent, perhaps early:
    // 300 idle against 500 moves the clock by 300 only.
    if (timeout_us < 0 || idle.micros <= timeout_us) {
      now_us_ += idle.micros;
      script_.pop_front();
      if (timeout_us > 0) {
        return std::nullopt;
      }
      continue;
    }
    // The idle outlasts the timeout: 500 against 200 leaves 300 for the next call.
    idle.micros -= timeout_us;
    now_us_ += timeout_us;
    return std::nullopt;
  }
}

std::time_t HeadlessPlatform::wallClock() {
  // A clock past what 64 bits of microseconds hold stays at their end.
  std::int64_t us = 0;
  if (__builtin_add_overflow(wall_start_us_, now_us_, &us)) {
    us = std::numeric_limits<std::int64_t>::max();
  }
  // Division cuts toward zero, so times before 1970 are shifted to round down: -1 microsecond
  // gives second -1, not 0.
  return static_cast<std::time_t>(us >= 0 ? us / 1000000 : (us - 999999) / 1000000);
}

std::int64_t HeadlessPlatform::quietMicros() {
  const auto* idle = script_.empty() ? nullptr : std::get_if<Idle>(&script_.front());
  return idle ? idle->micros : 0;
}

void HeadlessPlatform::passQuietly(std::int64_t micros) {
  // The front entry must be an idle stretch of at least this length, as quietMicros reports it;
  // std::get throws if a key is there.
  auto& idle = std::get<Idle>(script_.front());
  idle.micros -= micros;
  now_us_ += micros;
  // A spent stretch is removed, so that the entry behind it comes to the front.
  if (idle.micros == 0) {
    script_.pop_front();
  }
}

void HeadlessPlatform::sound(const std::vector<Note>& notes) {
  sounds.insert(sounds.end(), notes.begin(), notes.end());
}

int HeadlessPlatform::beeps() const {
  int n = 0;
  for (const auto& s : sounds) {
    n += s.kind == Note::Kind::Beep;
  }
  return n;
}

void HeadlessPlatform::print(std::string_view bytes) {
  if (!printer_faults.empty()) {
    int code = printer_faults.front();
    // Taken off before the throw, so a retried print meets the next entry. A failing call adds
    // nothing to the printed bytes.
    printer_faults.pop_front();
    if (code != 0) {
      throw RunError{code};
    }
  }
  printed.append(bytes);
}

bool HeadlessPlatform::ScriptedDrives::holdsProgramFile(Drive drive, std::string_view file) const {
  return (drive == Drive::B ? platform_.drive_b : platform_.drive_a).count(std::string(file)) > 0;
}

std::optional<std::string> HeadlessPlatform::ScriptedDrives::readPlainRecord(std::string_view file,
                                                                             int record_length,
                                                                             int record) {
  auto it = platform_.files.find(std::string(file));
  if (it == platform_.files.end()) {
    return std::nullopt;
  }
  const std::size_t start = static_cast<std::size_t>(record - 1) * record_length;
  // Checked before substr, which would return a short record or throw when the start lies past the
  // end.
  if (it->second.size() < start + record_length) {
    return std::nullopt;
  }
  return it->second.substr(start, record_length);
}

}  // namespace tx
