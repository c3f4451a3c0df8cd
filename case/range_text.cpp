// The ranges a case check names, from the screens' own bounds and keys.
#include "case/range_text.h"

#include <charconv>
#include <cmath>

namespace tx::cases {
namespace {

// 400, -6, 0, 1E6, 1E-20.
std::string boundText(float v) {
  // Whole values under a million in size print as integers, 400 as "400"; 1000000 and fractions go
  // on to the scientific form.
  if (std::floor(v) == v && std::fabs(v) < 1E6f) {
    return std::to_string(static_cast<long>(v));
  }
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  const std::string s(buf, ec == std::errc{} ? end : buf);
  const std::size_t e = s.find('e');
  if (e == std::string::npos) {
    return s;
  }
  // Going through stoi drops the plus sign and leading zeros of the exponent: "1e+06" becomes
  // "1E6" and "1e-20" becomes "1E-20".
  return s.substr(0, e) + "E" + std::to_string(std::stoi(s.substr(e + 1)));
}

}  // namespace

std::string rangeText(const NumberBounds& b) {
  // An open side is marked by a fixed value in the bounds, so it is found by exact comparison.
  const bool no_low = b.low == accepted::kNoLowerBound;
  const bool no_high = b.high == accepted::kNoUpperBound;
  if (no_low && no_high) {
    return kAnyNumber;
  }
  if (no_low) {
    return "at most " + boundText(b.high);
  }
  if (no_high) {
    return (b.above_low ? "greater than " : "at least ") + boundText(b.low);
  }
  return boundText(b.low) + " to " + boundText(b.high);
}

std::string keysText(std::string_view keys, bool quoted) {
  const auto one = [&](char c) {
    return quoted ? "\"" + std::string(1, c) + "\"" : std::string(1, c);
  };
  // Three or more keys form a run when each follows the one before by one: "1234" gives "1 to 4".
  // Two neighbours are caught by the second test below. An empty list is no run, so front() and
  // back() are not reached.
  bool run = keys.size() > 2;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    run = run && keys[i] == keys[i - 1] + 1;
  }
  if (run || (keys.size() == 2 && keys[1] == keys[0] + 1)) {
    return one(keys.front()) + " to " + one(keys.back());
  }
  std::string text;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // The last key is joined with "or", the others with commas: "ABD" gives "A, B or D" and "PB"
    // gives "P or B".
    text += (i == 0 ? "" : i + 1 == keys.size() ? " or " : ", ") + one(keys[i]);
  }
  return text;
}

}  // namespace tx::cases
