// The machine's audio output for the speaker's notes. Chosen at run time: with no audio
// device the output is silent (the platform keeps the notes' timing either way).
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/core/platform.h"

namespace tx {

class AudioOut {
 public:
  virtual ~AudioOut() = default;
  // Queues notes to sound in order; returns at once.
  virtual void play(const std::vector<Note>& notes) = 0;
};

std::unique_ptr<AudioOut> openAudio();

// The terminal's bell in place of the speaker (the "bell" sound setting): a ring when an
// audible note starts, its notes timed as the speaker's would be. Rings closer together
// than kBellGapUs are one ring, so that a siren of short tones does not flood the
// terminal. The caller rings the bell when one is due.
class BellSchedule {
 public:
  static constexpr std::int64_t kBellGapUs = 250000;

  // A note handed to the output at `now_us`; it starts when the ones before have ended.
  void add(const Note& note, std::int64_t now_us);
  // True once for each ring that is due at `now_us`.
  bool takeDue(std::int64_t now_us);
  // Microseconds from `now_us` to the next ring (0 when one is due), -1 when none.
  std::int64_t untilNext(std::int64_t now_us) const;

 private:
  std::deque<std::int64_t> rings_us_;
  std::int64_t busy_until_us_ = 0;
  std::int64_t last_ring_us_ = -kBellGapUs;
};

}  // namespace tx
