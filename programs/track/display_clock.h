// The display time: the clock hour and minute when the display was first drawn, moved 5
// minutes ahead per time step. The hour is not wrapped at midnight (23, 24, 25, ...).
#pragma once

namespace tx {

class DisplayClock {
 public:
  DisplayClock() = default;
  DisplayClock(int clock_hour, int clock_minute)
      : clock_hour_(clock_hour), clock_minute_(clock_minute) {}

  void advanceFiveMinutes();

  int hour() const { return clock_hour_ + hour_offset_; }
  int minute() const { return clock_minute_ + minute_offset_; }
  // Decimal hours of the display time.
  float hours() const;

 private:
  int clock_hour_ = 0;
  int clock_minute_ = 0;
  int hour_offset_ = 0;
  int minute_offset_ = 0;
};

}  // namespace tx
