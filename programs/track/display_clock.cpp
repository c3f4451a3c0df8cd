// The display time.
#include "programs/track/display_clock.h"

namespace tx {

// One step from 23:55 makes 60 minutes, which hour() carries to 24:00.
void DisplayClock::advanceSteps(std::int64_t steps) {
  offset_minutes_ += 5 * steps;
}

float DisplayClock::hours() const {
  return static_cast<float>(hour()) + static_cast<float>(minute()) / 60.0f;
}

}  // namespace tx
