// The headless platform: scripted keys, virtual time, the printer as a byte buffer and the
// speaker as a list of notes. Tests and scripted runs use it; nothing in it sleeps.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/platform.h"

namespace tx {

// Thrown when a program waits for a key and the script has none left: the run stops there
// and the test looks at what it left behind.
struct ScriptExhausted {};

class HeadlessPlatform : public Platform {
 public:
  HeadlessPlatform();

  // --- The script of keystrokes ----------------------------------------------------------
  // Each character of the UTF-8 text is one keystroke (converted to code page 437).
  HeadlessPlatform& keys(std::string_view utf8);
  // A typed line: the text, then Enter.
  HeadlessPlatform& line(std::string_view utf8);
  HeadlessPlatform& fkey(int n);
  HeadlessPlatform& key(const Key& k);
  // The operator does nothing for this long (timers run, pauses pass).
  HeadlessPlatform& wait(double seconds);
  // The same to the microsecond (a key log's gaps); nothing for a gap of 0.
  HeadlessPlatform& waitMicros(std::int64_t micros);
  bool scriptEmpty() const { return script_.empty(); }
  // Called when the script runs dry; it may add more keys (a random operator does) and
  // returns false when there are to be no more.
  std::function<bool(HeadlessPlatform&)> refill;
  long keysRead() const { return keys_read_; }
  // Whether the program waits to read a key now (not only idling through a pause), as
  // `refill` sees it.
  bool readingKey() const { return reading_; }

  // --- What came out -----------------------------------------------------------------------
  std::string printed;       // every byte sent to the printer
  std::vector<Note> sounds;  // every note handed to the speaker
  int beeps() const;
  // Printer faults to raise on the next print calls, in order (0: that call succeeds).
  std::deque<int> printer_faults;

  // --- Drives ------------------------------------------------------------------------------
  std::set<std::string> drive_a;             // program files on the current drive
  std::set<std::string> drive_b;             // program files on drive B:
  std::map<std::string, std::string> files;  // data files on the current drive by name
  std::string why_not_read;                  // what whyNotRead tells of a file not read

  void setWallClock(std::time_t t) { wall_start_us_ = static_cast<std::int64_t>(t) * 1000000; }
  // The machine's clock at virtual time 0 to the microsecond, as a key log has it.
  void setWallClockMicros(std::int64_t us) { wall_start_us_ = us; }
  std::int64_t renders = 0;

  void print(std::string_view bytes) override;
  Drives& drives() override { return drives_; }
  std::int64_t nowMicros() override { return now_us_; }

 protected:
  std::optional<Key> waitRawKey(std::int64_t timeout_us, bool reading) override;
  void render() override { ++renders; }
  std::time_t wallClock() override;
  std::int64_t quietMicros() override;
  void passQuietly(std::int64_t micros) override;
  void sound(const std::vector<Note>& notes) override;

 private:
  struct Idle {
    std::int64_t micros;
  };
  std::deque<std::variant<Key, Idle>> script_;
  std::int64_t now_us_ = 0;
  std::int64_t wall_start_us_;
  long keys_read_ = 0;
  bool reading_ = false;

  // The drives as the sets and files above give them.
  class ScriptedDrives final : public Drives {
   public:
    explicit ScriptedDrives(const HeadlessPlatform& platform) : platform_(platform) {}
    std::string whyNotRead() const override { return platform_.why_not_read; }

   protected:
    bool holdsProgramFile(Drive drive, std::string_view file) const override;
    std::optional<std::string> readPlainRecord(std::string_view file, int record_length,
                                               int record) override;

   private:
    const HeadlessPlatform& platform_;
  };
  ScriptedDrives drives_{*this};
};

// A DRIVE.TXC record 1 with the given code byte.
std::string driveConfigRecord(char code);

}  // namespace tx
