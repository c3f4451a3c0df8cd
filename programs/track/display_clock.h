// The display time: the clock hour and minute when the display was first drawn, moved 5
// minutes ahead per time step. The hour is not wrapped at midnight (23, 24, 25, ...).
#pragma once

#include <cstdint>

namespace tx {

class DisplayClock {
 public:
  DisplayClock() = default;
  DisplayClock(int clock_hour, int clock_minute)
      : clock_hour_(clock_hour), clock_minute_(clock_minute) {}

  void advanceFiveMinutes() { advanceSteps(1); }
  // `steps` time steps of 5 minutes at once.
  void advanceSteps(std::int64_t steps);

  std::int64_t hour() const { return clock_hour_ + (clock_minute_ + offset_minutes_) / 60; }
  int minute() const { return static_cast<int>((clock_minute_ + offset_minutes_) % 60); }
  // Decimal hours of the display time.
  float hours() const;

 private:
  int clock_hour_ = 0;
  int clock_minute_ = 0;
  std::int64_t offset_minutes_ = 0;  // 5 a step
};

}  // namespace tx
