// Fuzz target for the release start time of the plume display. The input is the operator's
// answer to the start-time question, which is not checked.
//  - Any answer gives a finite time: a start hour of -9 to 99 plus -9 to 99 minutes.
//  - An answer of digits, blanks, points and colons gives the number at the front of its first
//    two characters, rounded, plus the number at the front of its last two as minutes.
//  - Against clocks all round the day, a start from 0 to 24 hours lands at most 12 hours
//    ahead of the clock and at most a day behind it, and the plume it places fits between
//    columns 2 and 79 of its row.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "programs/track/plume.h"
#include "programs/track/start_time.h"

namespace {

using tx::fuzz::check;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The number at the front of a text of digits, blanks, points and colons, blanks skipped.
double frontNumber(std::string_view text) {
  double value = 0;
  double place = 1;
  bool point = false;
  for (char c : text) {
    if (c == ' ') {
      continue;
    }
    if (isDigit(c)) {
      if (point) {
        place /= 10;
        value += (c - '0') * place;
      } else {
        value = value * 10 + (c - '0');
      }
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  return value;
}

bool clockLike(std::string_view text) {
  for (char c : text) {
    if (!isDigit(c) && c != ' ' && c != '.' && c != ':') {
      return false;
    }
  }
  return true;
}

void startText(std::string_view text, float start_h) {
  check(std::isfinite(start_h), "a start time is finite");
  check(start_h >= -9.0f - 9.0f / 60.0f && start_h <= 99.0f + 99.0f / 60.0f,
        "a start time is at most 99 hours and 99 minutes either way");
  if (!clockLike(text)) {
    return;
  }
  const std::string_view first_two = text.substr(0, 2);
  const std::string_view last_two = text.size() > 2 ? text.substr(text.size() - 2) : text;
  const auto hour = static_cast<float>(std::round(frontNumber(first_two)));
  const auto minutes = static_cast<float>(frontNumber(last_two));
  check(start_h == hour + minutes / 60.0f,
        "a start time is the rounded hour of its first two characters and the minutes of its "
        "last two");
}

struct Clock {
  const char* text;
  float hours;
};

constexpr Clock kClocks[] = {
    {"00:00:00", 0.0f},
    {"00:30:00", 0.5f},
    {"06:15:30", 6.25f},
    {"11:59:59", 11.0f + 59.0f / 60.0f},
    {"12:00:00", 12.0f},
    {"23:30:00", 23.5f},
    {"23:59:59", 23.0f + 59.0f / 60.0f},
};

// Releases of the display: hours and wind speed in miles per hour.
struct Release {
  float duration_h;
  float wind_mph;
};

constexpr Release kReleases[] = {{2.0f, 4.0f}, {0.5f, 0.1f}, {10.0f, 60.0f}, {0.0f, 4.0f}};

// Code points of UTF-8 text.
std::size_t characters(const std::string& utf8) {
  std::size_t n = 0;
  for (char c : utf8) {
    n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  }
  return n;
}

void againstTheClock(float start_h) {
  for (const Clock& clock : kClocks) {
    const float clock_h = tx::clockHours(clock.text);
    check(clock_h == clock.hours, "a clock text is its hours and minutes");
    const float on_day = tx::startOnClockDay(start_h, clock_h);
    check(on_day == start_h || on_day == start_h - 24.0f || on_day == start_h + 24.0f,
          "a start moves by a whole day or not");
    if (start_h >= 0.0f && start_h < 24.0f) {
      check(on_day - clock_h <= 12.0f && on_day - clock_h >= -12.0f,
            "a start lies at most 12 hours ahead of the clock or behind it");
    }
    for (const Release& r : kReleases) {
      const tx::PlumeSpan span = tx::placePlume(clock_h, on_day, r.duration_h, r.wind_mph);
      check(span.back_column >= 2 && span.dots >= 0 && span.back_column + span.dots - 1 <= 79,
            "the plume fits between columns 2 and 79");
      check(characters(tx::plumeRowText(span)) == 78, "the plume row covers columns 2 to 79");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const float start_h = tx::startTimeHours(text);
  startText(text, start_h);
  againstTheClock(start_h);
  return 0;
}
