// Numbers written and read the way the era's BASIC did, in single precision. Output first
// rounds a value to seven significant digits on its exact decimal expansion and then works
// on that digit string only, so a float such as 44.7f (44.70000076...) prints as 44.7 and
// every further rounding is half away from zero on decimal digits, never binary.
#include "common/basic_number.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace tx {
namespace {

constexpr int kSignificant = 7;

// A value rounded to seven significant digits: d.dddddd x 10^exponent.
struct Decimal {
  bool zero = true;
  bool negative = false;
  std::string digits = std::string(kSignificant, '0');
  int exponent = 0;
};

// The first `keep` digits, rounded half away from zero on the digit after them; missing
// digits count as zeros. A carry out of the top gives one digit more ("995" to 2 is "100").
std::string roundDigits(const std::string& digits, int keep) {
  const auto count = static_cast<std::size_t>(keep);
  std::string kept = digits.substr(0, count);
  kept.resize(count, '0');
  const char next = count < digits.size() ? digits[count] : '0';
  if (next < '5') {
    return kept;
  }
  for (std::size_t i = count; i-- > 0;) {
    if (kept[i] != '9') {
      ++kept[i];
      return kept;
    }
    kept[i] = '0';
  }
  return "1" + kept;
}

Decimal toDecimal(float value) {
  Decimal d;
  if (value == 0) {
    return d;
  }
  d.zero = false;
  d.negative = std::signbit(value);
  // An overflowed value shows as the largest one, as the era's machine infinity did.
  const double magnitude = std::isinf(value) ? FLT_MAX : std::fabs(static_cast<double>(value));
  // A float's exact decimal expansion has at most 112 significant digits, so 121 carry it
  // whole and the rounding below sees true ties (1234568.5f is 1234569, not 1234568).
  char buf[160];
  std::snprintf(buf, sizeof buf, "%.120e", magnitude);
  const char* e = std::strchr(buf, 'e');
  std::string all(1, buf[0]);
  all.append(buf + 2, static_cast<std::size_t>(e - (buf + 2)));
  d.exponent = std::atoi(e + 1);
  d.digits = roundDigits(all, kSignificant);
  if (d.digits.size() > kSignificant) {
    d.digits.pop_back();
    ++d.exponent;
  }
  return d;
}

// "E+07", "E-10": a sign and at least two digits.
std::string exponentText(int exponent) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return buf;
}

// The numeric field of a PRINT USING pattern: '#'s with at most one '.', then maybe "^^^^".
struct Field {
  bool found = false;
  std::size_t start = 0;
  std::size_t end = 0;
  int before = 0;  // '#' positions left of the point
  int after = 0;   // '#' positions right of the point
  bool point = false;
  bool exponent = false;
};

Field findField(std::string_view pattern) {
  Field f;
  const std::size_t n = pattern.size();
  std::size_t i = 0;
  while (i < n &&
         !(pattern[i] == '#' || (pattern[i] == '.' && i + 1 < n && pattern[i + 1] == '#'))) {
    ++i;
  }
  if (i == n) {
    return f;
  }
  f.found = true;
  f.start = i;
  for (; i < n; ++i) {
    if (pattern[i] == '#') {
      ++(f.point ? f.after : f.before);
    } else if (pattern[i] == '.' && !f.point) {
      f.point = true;
    } else {
      break;
    }
  }
  if (pattern.substr(i, 4) == "^^^^") {
    f.exponent = true;
    i += 4;
  }
  f.end = i;
  return f;
}

// Fixed field: right-aligned, a '-' takes a position, one digit before the point when there
// is room for it, and a number too wide printed whole behind "%".
std::string fixedField(const Field& f, float value) {
  const Decimal d = toDecimal(value);
  // |value| x 10^after as a whole number; nothing left when every digit is below the field.
  const int keep = d.zero ? -1 : d.exponent + 1 + f.after;
  std::string scaled = keep < 0 ? std::string() : roundDigits(d.digits, keep);
  const auto after = static_cast<std::size_t>(f.after);
  if (scaled.size() < after + 1) {
    scaled.insert(0, after + 1 - scaled.size(), '0');
  }
  std::string whole = scaled.substr(0, scaled.size() - after);
  const std::string fraction = scaled.substr(scaled.size() - after);
  whole.erase(0, whole.find_first_not_of('0'));
  // A value shown as nothing but zeros carries no sign.
  const bool shownZero = whole.empty() && fraction.find_first_not_of('0') == std::string::npos;
  const std::string sign = d.negative && !shownZero ? "-" : "";
  const std::string tail = f.point ? "." + fraction : "";
  const auto width = static_cast<std::size_t>(f.before + (f.point ? 1 : 0) + f.after);
  std::string text = sign + whole + tail;
  if (whole.empty() && (!f.point || text.size() < width)) {
    text = sign + "0" + tail;
  }
  if (text.size() > width) {
    return "%" + text;
  }
  return std::string(width - text.size(), ' ') + text;
}

// Exponent field: the leftmost '#' holds the sign, the mantissa fills every other digit
// position (3E-9 in "###.##^^^^" is 30.00E-10) and a carry raises the exponent.
std::string exponentField(const Field& f, float value) {
  int intDigits = f.before > 0 ? f.before - 1 : 0;
  if (intDigits + f.after == 0) {
    intDigits = 1;
  }
  const int shown = intDigits + f.after;
  const Decimal d = toDecimal(value);
  std::string digits;
  int exponent = 0;
  if (d.zero) {
    digits.assign(static_cast<std::size_t>(shown), '0');
    // Zero shows a single 0 before the point; the other leading positions are blank.
    for (int i = 0; i + 1 < intDigits; ++i) {
      digits[static_cast<std::size_t>(i)] = ' ';
    }
  } else {
    digits = roundDigits(d.digits, shown);
    exponent = d.exponent;
    if (digits.size() > static_cast<std::size_t>(shown)) {
      digits.pop_back();
      ++exponent;
    }
    exponent -= intDigits - 1;
  }
  std::string out;
  if (d.negative) {
    out += '-';
  } else if (f.before > 0) {
    out += ' ';
  }
  const auto split = static_cast<std::size_t>(intDigits);
  out += digits.substr(0, split);
  if (f.point) {
    out += "." + digits.substr(split);
  }
  return out + exponentText(exponent);
}

bool isBlank(char c) {
  return c == ' ';
}

std::size_t skipBlanks(std::string_view text, std::size_t i) {
  while (i < text.size() && isBlank(text[i])) {
    ++i;
  }
  return i;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

int radixDigit(char c, int base) {
  int v = -1;
  if (isDigit(c)) {
    v = c - '0';
  } else if (c >= 'A' && c <= 'F') {
    v = c - 'A' + 10;
  } else if (c >= 'a' && c <= 'f') {
    v = c - 'a' + 10;
  }
  return v < base ? v : -1;
}

// A number found at the front of some text. Blanks before and inside it are skipped.
struct Scanned {
  bool found = false;     // at least one digit made a number
  std::size_t end = 0;    // just past its last character
  bool overflow = false;  // beyond single precision
  bool negative = false;
  double value = 0;
};

// "&H1F", "&O17", "&17": hexadecimal and octal whole numbers.
Scanned scanRadix(std::string_view text, std::size_t i) {
  Scanned s;
  auto at = [&](std::size_t k) { return k < text.size() ? text[k] : '\0'; };
  i = skipBlanks(text, i + 1);
  int base = 8;
  if (at(i) == 'H' || at(i) == 'h') {
    base = 16;
    i = skipBlanks(text, i + 1);
  } else if (at(i) == 'O' || at(i) == 'o') {
    i = skipBlanks(text, i + 1);
  }
  for (int v = radixDigit(at(i), base); v >= 0; v = radixDigit(at(i), base)) {
    s.value = s.value * base + v;
    s.found = true;
    s.end = i + 1;
    i = skipBlanks(text, i + 1);
  }
  s.overflow = !(s.value <= FLT_MAX);
  return s;
}

// The value of digits with the point after `intDigits` of them, times 10^exponent.
void convertDecimal(Scanned& s, const std::string& digits, long intDigits, long exponent) {
  const std::size_t lead = digits.find_first_not_of('0');
  if (lead == std::string::npos) {
    return;  // all zeros
  }
  // value = 0.<significant digits> x 10^scale
  const long scale = intDigits - static_cast<long>(lead) + exponent;
  if (scale > 40) {
    s.overflow = true;
    return;
  }
  if (scale < -400) {
    return;  // far below the smallest float: zero
  }
  const std::string text = "0." + digits.substr(lead) + "e" + std::to_string(scale);
  double v = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  (void)ptr;
  if (ec == std::errc::result_out_of_range) {
    s.overflow = scale > 0;
    return;  // an underflow leaves zero
  }
  if (v > FLT_MAX) {
    s.overflow = true;
    return;
  }
  s.value = s.negative ? -v : v;
}

Scanned scanNumber(std::string_view text) {
  auto at = [&](std::size_t k) { return k < text.size() ? text[k] : '\0'; };
  std::size_t i = skipBlanks(text, 0);
  if (at(i) == '&') {
    return scanRadix(text, i);
  }
  Scanned s;
  if (at(i) == '+' || at(i) == '-') {
    s.negative = at(i) == '-';
    i = skipBlanks(text, i + 1);
  }
  std::string digits;
  bool point = false;
  std::size_t intDigits = 0;
  for (;; i = skipBlanks(text, i + 1)) {
    const char c = at(i);
    if (isDigit(c)) {
      digits += c;
      s.end = i + 1;
    } else if (c == '.' && !point) {
      point = true;
      intDigits = digits.size();
      s.end = i + 1;  // "5." is 5; without a digit it is no number at all
    } else {
      break;
    }
  }
  if (digits.empty()) {
    return Scanned{};
  }
  s.found = true;
  if (!point) {
    intDigits = digits.size();
  }
  // Exponent: E for single, D for double precision; taken only when digits follow it.
  long exponent = 0;
  const char letter = at(i);
  if (letter == 'E' || letter == 'e' || letter == 'D' || letter == 'd') {
    std::size_t k = skipBlanks(text, i + 1);
    bool negativeExponent = false;
    if (at(k) == '+' || at(k) == '-') {
      negativeExponent = at(k) == '-';
      k = skipBlanks(text, k + 1);
    }
    bool any = false;
    long e = 0;
    for (; isDigit(at(k)); k = skipBlanks(text, k + 1)) {
      if (e < 100000) {
        e = e * 10 + (at(k) - '0');
      }
      any = true;
      s.end = k + 1;
    }
    if (any) {
      exponent = negativeExponent ? -e : e;
      i = k;
    }
  }
  // A type suffix: '!' single, '#' double.
  if (at(i) == '!' || at(i) == '#') {
    s.end = i + 1;
  }
  convertDecimal(s, digits, static_cast<long>(intDigits), exponent);
  return s;
}

float toFloat(double v) {
  return v == 0 ? 0.0f : static_cast<float>(v);
}

}  // namespace

std::string plainNumber(float value) {
  if (std::isnan(value)) {
    return " NaN ";
  }
  const Decimal d = toDecimal(value);
  if (d.zero) {
    return " 0 ";
  }
  std::string digits = d.digits;
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
  }
  const int n = static_cast<int>(digits.size());
  const int e = d.exponent;
  std::string out(1, d.negative ? '-' : ' ');
  if (e >= kSignificant || n - 1 - e > kSignificant) {
    // Fixed notation would need an eighth digit before the point or after it.
    out += digits[0];
    if (n > 1) {
      out += "." + digits.substr(1);
    }
    out += exponentText(e);
  } else if (e < 0) {
    out += "." + std::string(static_cast<std::size_t>(-e - 1), '0') + digits;
  } else if (n <= e + 1) {
    out += digits + std::string(static_cast<std::size_t>(e + 1 - n), '0');
  } else {
    const auto split = static_cast<std::size_t>(e + 1);
    out += digits.substr(0, split) + "." + digits.substr(split);
  }
  return out + " ";
}

std::string usingNumber(std::string_view pattern, float value) {
  const Field f = findField(pattern);
  if (!f.found) {
    return std::string(pattern) + plainNumber(value);
  }
  std::string out(pattern.substr(0, f.start));
  if (std::isnan(value)) {
    out += "%NaN";
  } else {
    out += f.exponent ? exponentField(f, value) : fixedField(f, value);
  }
  out += pattern.substr(f.end);
  return out;
}

std::optional<float> parseTypedNumber(std::string_view text) {
  const Scanned s = scanNumber(text);
  if (!s.found) {
    if (skipBlanks(text, 0) == text.size()) {
      return 0.0f;  // an empty line
    }
    return std::nullopt;
  }
  if (skipBlanks(text, s.end) != text.size() || s.overflow) {
    return std::nullopt;
  }
  return toFloat(s.value);
}

float valOf(std::string_view text) {
  const Scanned s = scanNumber(text);
  if (!s.found) {
    return 0.0f;
  }
  if (s.overflow) {
    return s.negative ? -FLT_MAX : FLT_MAX;
  }
  return toFloat(s.value);
}

long roundHalfAway(double value) {
  if (std::isnan(value)) {
    return 0;
  }
  const double r = std::round(value);
  constexpr double kMax = static_cast<double>(std::numeric_limits<long>::max());
  if (r >= kMax) {
    return std::numeric_limits<long>::max();
  }
  if (r <= static_cast<double>(std::numeric_limits<long>::min())) {
    return std::numeric_limits<long>::min();
  }
  return static_cast<long>(r);
}

}  // namespace tx
