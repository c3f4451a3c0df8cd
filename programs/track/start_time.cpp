// The release start time.
#include "programs/track/start_time.h"

#include "common/basic_number.h"

namespace tx {

// Turns the operator's start text and the clock's text into decimal hours, and moves the start by
// one day at most so that the two can be subtracted.
float startTimeHours(std::string_view start_text) {
  const std::string_view first_two = start_text.substr(0, 2);
  // A text of one or two characters serves twice: "14" gives 14 + 14/60, about 14.23.
  const std::string_view last_two =
      start_text.size() > 2 ? start_text.substr(start_text.size() - 2) : start_text;
  const auto start_hour = static_cast<float>(roundHalfAway(valOf(first_two)));
  const float minutes = valOf(last_two);
  return start_hour + minutes / 60.0f;
}

float startOnClockDay(float start_h, float clock_h) {
  if (start_h - clock_h > 12.0f) {
    return start_h - 24.0f;
  }
  if (clock_h - start_h > 12.0f) {
    return start_h + 24.0f;
  }
  return start_h;
}

float clockHours(std::string_view time_text) {
  return valOf(time_text.substr(0, 2)) + valOf(time_text.substr(3, 2)) / 60.0f;
}

}  // namespace tx
