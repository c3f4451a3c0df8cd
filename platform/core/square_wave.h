// The speaker's sound as samples: square waves of the notes' frequencies, rests as silence.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/music.h"

namespace tx {

class SquareWave {
 public:
  explicit SquareWave(int sample_rate, std::int16_t amplitude = 6000)
      : rate_(sample_rate), amplitude_(amplitude) {}

  // Appends the samples of `note` (mono, signed 16 bits) to `out`. The wave's phase and the
  // fraction of a sample left over run on from note to note, so that a long series of short
  // notes keeps its total length and joins without clicks.
  void render(const Note& note, std::vector<std::int16_t>& out);

  int sampleRate() const { return rate_; }

 private:
  int rate_;
  std::int16_t amplitude_;
  double phase_ = 0;        // in cycles, 0 to 1
  double sample_debt_ = 0;  // fraction of a sample owed by the notes so far
};

}  // namespace tx
