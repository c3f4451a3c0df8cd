// Where the speaker's notes go on a terminal, by the sound setting: the machine's audio
// output (a beep rings the terminal's bell as well), the terminal's bell in the notes'
// time, or nowhere. The platform keeps the notes' timing whatever the output.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/settings/settings.h"
#include "platform/terminal/audio.h"

namespace tx {

class SpeakerOut {
 public:
  // `ring_bell` rings the terminal's bell.
  SpeakerOut(SoundOutput output, std::function<void()> ring_bell);

  // Hands notes to the output at `now_us`.
  void play(const std::vector<Note>& notes, std::int64_t now_us);
  // Rings the bell where a ring of the notes is due.
  void ringDue(std::int64_t now_us);
  // Microseconds from `now_us` to the next ring (0 when one is due), -1 when none.
  std::int64_t untilNextRing(std::int64_t now_us) const;

 private:
  SoundOutput output_;
  std::function<void()> ring_bell_;
  std::unique_ptr<AudioOut> audio_;  // for the "speaker" setting
  BellSchedule bells_;               // for the "bell" setting
};

}  // namespace tx
