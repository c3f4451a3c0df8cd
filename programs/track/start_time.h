// The release start time: the operator's text as decimal hours, and the day it falls on
// against the clock.
#pragma once

#include <string_view>

namespace tx {

// The number at the front of the first two characters, rounded to a whole hour, plus the
// number at the front of the last two characters as minutes: "14:00" is 14, "14:5" is 14
// (":5" gives no number), "930" is 93.5. The text is not checked.
float startTimeHours(std::string_view start_text);

// A start more than 12 hours later than the clock began the day before: 23:30 seen at 00:30
// is an hour ago. A start more than 12 hours earlier than the clock is the next day: 00:30
// seen at 23:30 is an hour ahead. Within 12 hours the start stands, in the past or in the
// future.
float startOnClockDay(float start_h, float clock_h);

// Decimal hours of a clock text "HH:MM:SS" (hours + minutes / 60).
float clockHours(std::string_view time_text);

}  // namespace tx
