// Date and time texts as the system clock reads and takes them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tx {

struct CalendarDate {
  int year, month, day;
};
struct TimeOfDay {
  int hour, minute, second;
};

// "m-d-y" or "m/d/y" (separators may be mixed, leading zeros optional); two-digit years
// 78-99 are 1978-1999 and 00-77 are 2000-2077; four-digit years 1980-2099; real days only.
std::optional<CalendarDate> parseDateText(std::string_view text);
// "h", "h:m" or "h:m:s", hours 0-23, minutes and seconds 0-59.
std::optional<TimeOfDay> parseTimeText(std::string_view text);

std::string formatDate(const CalendarDate& d);  // "MM-DD-YYYY"
std::string formatTime(const TimeOfDay& t);     // "HH:MM:SS"

}  // namespace tx
