// Parsing and formatting of the clock's date and time texts.
#include "platform/core/clock.h"

#include <cstdio>
#include <vector>

namespace tx {
namespace {

// Splits `text` at any of `seps` into runs of digits; fails on any other character.
std::optional<std::vector<int>> numberFields(std::string_view text, std::string_view seps) {
  std::vector<int> fields;
  std::string digits;
  auto flush = [&]() -> bool {
    // An empty run comes from a leading, trailing or doubled separator, so "6--15" fails. At most
    // four digits keeps std::stoi far from overflow.
    if (digits.empty() || digits.size() > 4) {
      return false;
    }
    fields.push_back(std::stoi(digits));
    digits.clear();
    return true;
  };
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      digits += c;
    } else if (seps.find(c) != std::string_view::npos) {
      if (!flush()) {
        return std::nullopt;
      }
    } else {
      return std::nullopt;
    }
  }
  // No separator follows the last run, so it is stored here. Empty text fails here too, so a
  // returned list holds at least one field.
  if (!flush()) {
    return std::nullopt;
  }
  return fields;
}

bool leapYear(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month indexes the table, so the caller must have checked 1 to 12.
  return m == 2 && leapYear(y) ? 29 : days[m - 1];
}

}  // namespace

std::optional<CalendarDate> parseDateText(std::string_view text) {
  auto f = numberFields(text, "-/");
  if (!f || f->size() != 3) {
    return std::nullopt;
  }
  int m = (*f)[0], d = (*f)[1], y = (*f)[2];
  // The typed width of the year is lost in the int, so it is measured in the text: "90" and "0090"
  // differ here.
  std::size_t last_sep = text.find_last_of("-/");
  std::size_t year_digits = text.size() - last_sep - 1;
  if (year_digits <= 2) {
    y += y >= 78 ? 1900 : 2000;
  } else if (year_digits != 4 || y < 1980 || y > 2099) {
    return std::nullopt;
  }
  // The century is settled by now, so 2-29-00 is tested against 2000, a leap year. The month test
  // must precede daysInMonth, which || ensures.
  if (m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m)) {
    return std::nullopt;
  }
  return CalendarDate{y, m, d};
}

std::optional<TimeOfDay> parseTimeText(std::string_view text) {
  auto f = numberFields(text, ":");
  if (!f || f->empty() || f->size() > 3) {
    return std::nullopt;
  }
  // Parts left out count as 0: "9" gives 09:00:00.
  TimeOfDay t{(*f)[0], f->size() > 1 ? (*f)[1] : 0, f->size() > 2 ? (*f)[2] : 0};
  if (t.hour > 23 || t.minute > 59 || t.second > 59) {
    return std::nullopt;
  }
  return t;
}

std::string formatDate(const CalendarDate& d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", d.month, d.day, d.year);
  return buf;
}

std::string formatTime(const TimeOfDay& t) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return buf;
}

}  // namespace tx
