// The machine's audio output for the speaker's notes. Chosen at run time: with no audio
// device the output is silent (the platform keeps the notes' timing either way).
#pragma once

#include <memory>
#include <vector>

#include "platform/platform.h"

namespace tx {

class AudioOut {
 public:
  virtual ~AudioOut() = default;
  // Queues notes to sound in order; returns at once.
  virtual void play(const std::vector<Note>& notes) = 0;
};

std::unique_ptr<AudioOut> openAudio();

}  // namespace tx
