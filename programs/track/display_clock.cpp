// The display time.
#include "programs/track/display_clock.h"

namespace tx {

void DisplayClock::advanceFiveMinutes() {
  int minute_offset = minute_offset_ + 5;
  if (clock_minute_ + minute_offset >= 60) {
    ++hour_offset_;
    minute_offset -= 60;
  }
  minute_offset_ = minute_offset;
}

float DisplayClock::hours() const {
  return static_cast<float>(hour()) + static_cast<float>(minute()) / 60.0f;
}

}  // namespace tx
