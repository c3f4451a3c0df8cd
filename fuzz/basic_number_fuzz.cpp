// Fuzz target for numbers typed and printed the way the era's BASIC did. The input is a typed
// line; its first bytes are also read as a float to print, the shape of a PRINT USING field,
// a double to round and a number of eighths.
//  - Any line is a finite typed number or refused; VAL always gives a finite value.
//  - Blanks never change a typed number, a plain decimal types as the C library reads it,
//    "&H" and "&O" numbers as their digits say, and every other text is refused.
//  - A value printed plainly has at most 15 characters and types back as the number it shows;
//    a PRINT USING field shows the value to its last place and types back as that.
//  - Eighths, exact in binary and in three decimals, print exactly as whole-number arithmetic
//    says, halves rounded away from zero.
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "common/basic_number.h"
#include "fuzz/fuzz_check.h"

namespace {

using tx::fuzz::check;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// What the grammar of a typed number says of a text without blanks.
struct Expected {
  enum Kind { NotANumber, Number, Unchecked } kind = NotANumber;
  double value = 0;
};

// "[+-]digits[.digits][E|D[+-]digits][!|#]": the C library reads the same digits.
Expected plainDecimal(std::string_view text) {
  std::string number;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    number += text[i++];
  }
  int mantissa_digits = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (isDigit(text[i])) {
      number += text[i];
      ++mantissa_digits;
    } else if (text[i] == '.' && !point) {
      number += '.';
      point = true;
    } else {
      break;
    }
  }
  if (mantissa_digits == 0) {
    return {};
  }
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    number += 'e';
    std::size_t k = i + 1;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) {
      number += text[k++];
    }
    const std::size_t first_digit = k;
    while (k < text.size() && isDigit(text[k])) {
      number += text[k++];
    }
    if (k == first_digit) {
      return {};  // a letter with no exponent digits is left over
    }
    i = k;
  }
  if (i < text.size() && (text[i] == '!' || text[i] == '#')) {
    ++i;
  }
  if (i != text.size()) {
    return {};
  }
  return {Expected::Number, std::strtod(number.c_str(), nullptr)};
}

// "&H1F", "&O17", "&17": the digits in their base, exact while a double holds them.
Expected radixNumber(std::string_view text) {
  if (text.empty() || text[0] != '&') {
    return {};
  }
  std::size_t i = 1;
  int base = 8;
  if (i < text.size() && (text[i] == 'H' || text[i] == 'h')) {
    base = 16;
    ++i;
  } else if (i < text.size() && (text[i] == 'O' || text[i] == 'o')) {
    ++i;
  }
  if (i == text.size()) {
    return {};
  }
  std::uint64_t value = 0;
  const std::size_t digits = text.size() - i;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    int v = -1;
    if (isDigit(c)) {
      v = c - '0';
    } else if (c >= 'A' && c <= 'F') {
      v = c - 'A' + 10;
    } else if (c >= 'a' && c <= 'f') {
      v = c - 'a' + 10;
    }
    if (v < 0 || v >= base) {
      return {};
    }
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(v);
  }
  if (digits > 12) {
    return {Expected::Unchecked};
  }
  return {Expected::Number, static_cast<double>(value)};
}

Expected expectedTyped(std::string_view without_blanks) {
  if (without_blanks.empty()) {
    return {Expected::Number, 0};  // an empty line
  }
  if (without_blanks[0] == '&') {
    return radixNumber(without_blanks);
  }
  return plainDecimal(without_blanks);
}

bool sameTyped(const std::optional<float>& a, const std::optional<float>& b) {
  return a.has_value() == b.has_value() && (!a || *a == *b);
}

void typedLine(std::string_view text) {
  const std::optional<float> typed = tx::parseTypedNumber(text);
  check(std::isfinite(tx::valOf(text)), "VAL gives a finite value");
  if (typed) {
    check(std::isfinite(*typed), "a typed number is finite");
    check(tx::valOf(text) == *typed, "VAL of a typed number is that number");
    check(tx::valOf(std::string(text) + ":5") == *typed, "VAL stops at the end of the number");
  }

  std::string without_blanks;
  for (char c : text) {
    if (c != ' ') {
      without_blanks += c;
    }
  }
  check(sameTyped(typed, tx::parseTypedNumber(without_blanks)),
        "blanks do not change a typed number");

  const Expected expected = expectedTyped(without_blanks);
  switch (expected.kind) {
    case Expected::NotANumber:
      check(!typed, "a text that is no number is refused");
      break;
    case Expected::Number:
      if (!(std::fabs(expected.value) <= FLT_MAX)) {
        check(!typed, "a number beyond single precision is refused");
      } else {
        check(typed && *typed == static_cast<float>(expected.value),
              "a typed number is the nearest float to its digits");
      }
      break;
    case Expected::Unchecked:
      break;
  }
}

// Below the smallest normal float the spacing of floats is this absolute step.
constexpr double kSubnormalStep = 1.5e-45;
// Seven significant digits, then the nearest float: the relative error of a printed value.
constexpr double kSevenDigits = 6e-7;

// The value that output shows for a float: an overflowed one shows as the largest.
double shownTarget(float value) {
  return std::isinf(value) ? std::copysign(static_cast<double>(FLT_MAX), value) : value;
}

// The digits of a plain number without its sign and blanks: fixed notation has no "0" before
// the point and at most seven digits before and after it; exponent notation is used only
// where fixed notation would need an eighth.
void plainNotation(const std::string& digits) {
  const std::size_t e = digits.find('E');
  if (e == std::string::npos) {
    const std::size_t point = digits.find('.');
    const std::size_t whole = point == std::string::npos ? digits.size() : point;
    const std::size_t places = point == std::string::npos ? 0 : digits.size() - point - 1;
    check(whole <= 7 && places <= 7, "fixed notation has at most seven digits either side");
    check(digits == "0" || digits[0] != '0', "fixed notation has no 0 before the point");
    return;
  }
  int mantissa_digits = 0;
  for (std::size_t i = 0; i < e; ++i) {
    mantissa_digits += isDigit(digits[i]) ? 1 : 0;
  }
  const int exponent = std::atoi(digits.c_str() + e + 1);
  check(exponent >= 7 || mantissa_digits - 1 - exponent > 7,
        "exponent notation only where fixed notation would need an eighth digit");
}

void plainOutput(float value) {
  const std::string shown = tx::plainNumber(value);
  check(shown.size() <= 15, "plain output is at most 15 characters");
  if (std::isnan(value)) {
    return;
  }
  check(shown.back() == ' ', "plain output ends with a blank");
  check(shown.front() == (value < 0 ? '-' : ' '), "plain output leads with its sign or a blank");
  plainNotation(shown.substr(1, shown.size() - 2));
  const std::optional<float> typed = tx::parseTypedNumber(shown);
  check(typed.has_value(), "a printed value types back");
  check(tx::plainNumber(*typed) == shown, "a printed value types back as the number it shows");
  const double target = shownTarget(value);
  check(std::fabs(*typed - target) <= kSevenDigits * std::fabs(target) + kSubnormalStep,
        "a printed value keeps seven significant digits");
}

// A field "##.##", "#.##^^^^": `before` and `after` places, the point, the exponent.
struct FieldShape {
  int before = 0;
  int after = 0;
  bool point = false;
  bool exponent = false;
};

std::string patternOf(const FieldShape& f) {
  std::string pattern(static_cast<std::size_t>(f.before), '#');
  if (f.point) {
    pattern += '.' + std::string(static_cast<std::size_t>(f.after), '#');
  }
  if (f.exponent) {
    pattern += "^^^^";
  }
  return pattern;
}

void fixedField(const FieldShape& f, float value) {
  const std::string pattern = patternOf(f);
  const std::string out = tx::usingNumber(pattern, value);
  if (std::isnan(value)) {
    return;
  }
  const bool too_wide = out.front() == '%';
  check(too_wide ? out.size() > pattern.size() : out.size() == pattern.size(),
        "a fixed field is filled exactly, or the whole number follows \"%\"");
  const std::string shown = too_wide ? out.substr(1) : out;
  if (f.point) {
    const auto point_at = shown.size() - static_cast<std::size_t>(f.after) - 1;
    check(shown.find('.') == point_at, "a fixed field shows all its decimal places");
  }
  const std::optional<float> typed = tx::parseTypedNumber(shown);
  check(typed.has_value(), "a fixed field types back");
  if (*typed == 0) {
    check(shown.find('-') == std::string::npos, "a value shown as zeros carries no sign");
  }
  const double target = shownTarget(value);
  const double last_place = std::pow(10.0, -f.after);
  check(std::fabs(*typed - target) <=
            0.5 * last_place * (1 + 1e-9) + kSevenDigits * std::fabs(target) + kSubnormalStep,
        "a fixed field shows the value rounded to its last place");
}

void exponentField(const FieldShape& f, float value) {
  const std::string out = tx::usingNumber(patternOf(f), value);
  if (std::isnan(value)) {
    return;
  }
  const std::size_t e = out.rfind('E');
  check(e != std::string::npos && e + 4 <= out.size() && (out[e + 1] == '+' || out[e + 1] == '-'),
        "an exponent field ends with E, a sign and digits");
  for (std::size_t i = e + 2; i < out.size(); ++i) {
    check(isDigit(out[i]), "an exponent field ends with E, a sign and digits");
  }
  int mantissa_digits = 0;
  for (std::size_t i = 0; i < e; ++i) {
    mantissa_digits += isDigit(out[i]) ? 1 : 0;
  }
  check(mantissa_digits >= 1, "an exponent field shows a digit");
  const double target = shownTarget(value);
  const std::optional<float> typed = tx::parseTypedNumber(out);
  if (!typed) {
    // Rounded up, the largest values lie beyond single precision.
    check(std::fabs(target) >= 3.39e38, "an exponent field types back");
    return;
  }
  const double relative = 0.5 * std::pow(10.0, 1 - mantissa_digits) * (1 + 1e-9) + kSevenDigits;
  check(std::fabs(*typed - target) <= relative * std::fabs(target) + kSubnormalStep,
        "an exponent field shows the value to its last digit");
}

// The field shape that two bytes of the input choose; nothing when it has no '#'.
std::optional<FieldShape> fieldShape(std::uint8_t shape, std::uint8_t places) {
  FieldShape f;
  f.before = shape % 16;
  f.point = (shape & 0x10) != 0;
  f.exponent = (shape & 0x20) != 0;
  f.after = f.point ? places % 12 : 0;
  if (f.before + f.after == 0) {
    return std::nullopt;
  }
  return f;
}

void usingOutput(std::string_view text, const FieldShape& f, float value) {
  // A pattern without a numeric field prints the value plainly after its text.
  if (text.find('#') == std::string_view::npos) {
    check(tx::usingNumber(text, value) == std::string(text) + tx::plainNumber(value),
          "a pattern without a field is followed by the plain value");
  } else {
    tx::usingNumber(text, value);
  }
  if (f.exponent) {
    exponentField(f, value);
  } else {
    fixedField(f, value);
  }
}

// Eighths below 10000 have at most seven significant digits and a decimal expansion of three
// places, so their output is worked out exactly in whole numbers, halves included.
struct Eighths {
  bool negative = false;
  std::int64_t thousandths = 0;  // |value| x 1000
};

std::int64_t powerOfTen(int n) {
  std::int64_t p = 1;
  for (int i = 0; i < n; ++i) {
    p *= 10;
  }
  return p;
}

// The digits of `x` / 10^places rounded half away from zero; for negative places, zeros added.
std::string shiftedDigits(std::int64_t x, int places) {
  if (places <= 0) {
    return std::to_string(x) + std::string(static_cast<std::size_t>(-places), '0');
  }
  const std::int64_t unit = powerOfTen(places);
  return std::to_string((x + unit / 2) / unit);
}

// At least `width` digits.
std::string zeroPadded(std::int64_t x, int width) {
  std::string digits = std::to_string(x);
  return std::string(static_cast<std::size_t>(std::max(0, width - static_cast<int>(digits.size()))),
                     '0') +
         digits;
}

std::string plainEighths(const Eighths& e) {
  if (e.thousandths == 0) {
    return " 0 ";
  }
  std::string out(1, e.negative ? '-' : ' ');
  const std::int64_t whole = e.thousandths / 1000;
  std::string fraction = zeroPadded(e.thousandths % 1000, 3);
  while (!fraction.empty() && fraction.back() == '0') {
    fraction.pop_back();
  }
  if (whole > 0) {
    out += std::to_string(whole);
  }
  if (!fraction.empty()) {
    out += "." + fraction;
  }
  return out + " ";
}

std::string fixedEighths(const Eighths& e, const FieldShape& f) {
  const std::string scaled = shiftedDigits(e.thousandths, 3 - f.after);
  const std::int64_t units = std::stoll(scaled);
  const std::int64_t per_whole = powerOfTen(f.after);
  const std::int64_t whole = units / per_whole;
  const std::string sign = e.negative && units != 0 ? "-" : "";
  const std::string fraction = f.after > 0 ? zeroPadded(units % per_whole, f.after) : "";
  const std::string tail = f.point ? "." + fraction : "";
  const std::size_t width = static_cast<std::size_t>(f.before + (f.point ? 1 : 0) + f.after);
  std::string text = sign + (whole > 0 ? std::to_string(whole) : "") + tail;
  // One digit before the point where there is room for it.
  if (whole == 0 && (!f.point || text.size() < width)) {
    text = sign + "0" + tail;
  }
  if (text.size() > width) {
    return "%" + text;
  }
  return std::string(width - text.size(), ' ') + text;
}

std::string exponentEighths(const Eighths& e, const FieldShape& f) {
  // The leftmost '#' holds the sign; the other places hold digits.
  int int_digits = f.before > 0 ? f.before - 1 : 0;
  if (int_digits + f.after == 0) {
    int_digits = 1;
  }
  const int shown = int_digits + f.after;
  std::string digits;
  int exponent = 0;
  if (e.thousandths == 0) {
    const int blanks = std::max(0, int_digits - 1);
    digits = std::string(static_cast<std::size_t>(blanks), ' ') +
             std::string(static_cast<std::size_t>(shown - blanks), '0');
  } else {
    const int length = static_cast<int>(std::to_string(e.thousandths).size());
    digits = shiftedDigits(e.thousandths, length - shown);
    int carry = 0;
    if (static_cast<int>(digits.size()) > shown) {
      digits.pop_back();
      carry = 1;
    }
    exponent = length - 3 + carry - int_digits;
  }
  std::string out = e.negative ? "-" : f.before > 0 ? " " : "";
  const auto split = static_cast<std::size_t>(int_digits);
  out += digits.substr(0, split);
  if (f.point) {
    out += "." + digits.substr(split);
  }
  return out + "E" + (exponent < 0 ? "-" : "+") + zeroPadded(std::abs(exponent), 2);
}

void eighthsOutput(std::int32_t n, const std::optional<FieldShape>& f) {
  const std::int32_t eighths = n % 80000;  // below 10000 either way
  const float value = static_cast<float>(eighths) / 8.0f;
  const Eighths e{eighths < 0, std::abs(static_cast<std::int64_t>(eighths)) * 125};
  check(tx::plainNumber(value) == plainEighths(e), "plain output of an eighth is exact");
  if (!f) {
    return;
  }
  const std::string pattern = patternOf(*f);
  if (f->exponent) {
    check(tx::usingNumber(pattern, value) == exponentEighths(e, *f),
          "an exponent field of an eighth is rounded half away from zero");
  } else {
    check(tx::usingNumber(pattern, value) == fixedEighths(e, *f),
          "a fixed field of an eighth is rounded half away from zero");
  }
}

void wholeNumber(double x) {
  const long r = tx::roundHalfAway(x);
  if (std::isnan(x)) {
    check(r == 0, "CINT of NaN is 0");
    return;
  }
  constexpr double kTwo52 = 4503599627370496.0;
  constexpr double kTwo63 = 9223372036854775808.0;
  if (std::fabs(x) < kTwo52) {
    const double off = static_cast<double>(r) - x;
    check(std::fabs(off) <= 0.5, "CINT rounds to the nearest whole number");
    if (std::fabs(off) == 0.5) {
      check(std::fabs(static_cast<double>(r)) > std::fabs(x), "CINT rounds halves away from zero");
    }
  } else if (x >= kTwo63) {
    check(r == LONG_MAX, "CINT of a huge value is the largest whole number");
  } else if (x < -kTwo63) {
    check(r == LONG_MIN, "CINT of a huge negative value is the smallest whole number");
  } else {
    check(static_cast<double>(r) == x, "CINT keeps a large whole number");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  typedLine(text);
  if (size < 6) {
    return 0;
  }
  float value;
  std::memcpy(&value, data, sizeof value);
  plainOutput(value);
  const std::optional<FieldShape> shape = fieldShape(data[4], data[5]);
  if (shape) {
    usingOutput(text, *shape, value);
  }
  if (size >= 8) {
    double x;
    std::memcpy(&x, data, sizeof x);
    wholeNumber(x);
  }
  if (size >= 10) {
    std::int32_t n;
    std::memcpy(&n, data + 6, sizeof n);
    eighthsOutput(n, shape);
  }
  return 0;
}
