// Square waves for the speaker's notes.
#include "platform/core/square_wave.h"

#include <algorithm>
#include <cmath>

namespace tx {

void SquareWave::render(const Note& note, std::vector<std::int16_t>& out) {
  const double exact = std::max(0.0, note.seconds) * rate_ + sample_debt_;
  const auto count = static_cast<long>(std::floor(exact));
  sample_debt_ = exact - static_cast<double>(count);
  // A frequency the sample rate cannot carry sounds as silence rather than as a false pitch.
  const bool audible = note.hz > 0 && note.hz < rate_ / 2.0;
  const double step = audible ? note.hz / rate_ : 0;
  for (long i = 0; i < count; ++i) {
    if (!audible) {
      out.push_back(0);
      continue;
    }
    out.push_back(phase_ < 0.5 ? amplitude_ : static_cast<std::int16_t>(-amplitude_));
    phase_ += step;
    if (phase_ >= 1.0) {
      phase_ -= 1.0;
    }
  }
}

}  // namespace tx
