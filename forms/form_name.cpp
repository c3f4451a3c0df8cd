// Naming spooled forms by their own date, time and title.
#include "forms/form_name.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

namespace tx::forms {
namespace {

// Builds a form's file name from its printed text and finds such files again in a folder. The
// pages are flattened to plain lines, which are searched for a known title and for the date and
// time labels; a given clock fills in whichever of the two is absent or malformed. The stamp and
// the kind's text make the base name, and a copy number and extension complete it. The search for
// an earlier copy builds its candidates with the same function, so both sides agree on the names.
struct KindByTitle {
  std::string_view title;
  FormKind kind;
};

// Checked in this order; the first title found names the form. Both Emergency Director
// forms carry "EMERGENCY DIRECTOR", so the second title line decides.
constexpr std::array<KindByTitle, 11> kKinds = {{
    {"METEOROLOGICAL INFORMATION", FormKind::Meteorological},
    {"DOSE CALCULATION INFORMATION", FormKind::EmergencyDirector},
    {"MANUAL INPUT OF ISOTOPIC MIX", FormKind::IsotopicMix},
    {"FIELD MONITORING AIR SAMPLE DATA", FormKind::FieldAirSample},
    {"FIELD MONITORING GENERAL AREA SURVEY DATA", FormKind::FieldAreaSurvey},
    {"WHOLE BODY INTEGRATED DOSES", FormKind::OffCenterlineWholeBody},
    {"CHILD THYROID INTEGRATED DOSES", FormKind::OffCenterlineChildThyroid},
    {"GROUND RELEASE", FormKind::PlumeLocationGround},
    {"ELEVATED RELEASE", FormKind::PlumeLocationElevated},
    {"PLUME LOCATION", FormKind::PlumeLocation},
    {"Time Release Started:", FormKind::PlumeLocation},
}};

std::vector<std::string> allLines(const PrinterStream& stream) {
  std::vector<std::string> lines;
  for (const auto& page : stream.pages) {
    for (const auto& line : page.lines) {
      lines.push_back(plainText(line));
    }
  }
  return lines;
}

// The text after `label` and its blanks, in the first line that has the label.
std::optional<std::string> valueAfter(const std::vector<std::string>& lines, std::string_view label,
                                      std::size_t length) {
  for (const auto& line : lines) {
    const auto at = line.find(label);
    if (at == std::string::npos) {
      continue;
    }
    // A label with nothing but blanks after it does not end the search; a later line may still
    // hold the value. Near the end of a line substr returns fewer than `length` characters, which
    // the callers' size checks then refuse.
    auto from = line.find_first_not_of(' ', at + label.size());
    if (from == std::string::npos) {
      continue;
    }
    return line.substr(from, length);
  }
  return std::nullopt;
}

bool digitsAt(std::string_view s, std::initializer_list<std::size_t> places) {
  for (auto p : places) {
    // The cast is needed because code page 437 bytes above 127 can be negative as char, which
    // isdigit does not accept.
    if (p >= s.size() || !std::isdigit(static_cast<unsigned char>(s[p]))) {
      return false;
    }
  }
  return true;
}

// "MM-DD-YYYY" (or with "/") as "YYYY-MM-DD".
std::optional<std::string> isoDate(std::string_view d) {
  // The separators are not compared, which is what admits both forms: "06-15-1990" and
  // "06/15/1990" both give "1990-06-15". Only the digits are copied, so a "/" never reaches the
  // file name.
  if (d.size() != 10 || !digitsAt(d, {0, 1, 3, 4, 6, 7, 8, 9})) {
    return std::nullopt;
  }
  return std::string(d.substr(6, 4)) + "-" + std::string(d.substr(0, 2)) + "-" +
         std::string(d.substr(3, 2));
}

// "HH:MM" as "HHMM".
std::optional<std::string> compactTime(std::string_view t) {
  if (t.size() != 5 || t[2] != ':' || !digitsAt(t, {0, 1, 3, 4})) {
    return std::nullopt;
  }
  return std::string(t.substr(0, 2)) + std::string(t.substr(3, 2));
}

bool isLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must already be 1 to 12, since it indexes the table.
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// The caller must have checked that these places hold digits: "1990" is built up as 1, 19, 199,
// 1990.
int number(std::string_view s, std::size_t at, std::size_t length) {
  int n = 0;
  for (std::size_t i = at; i < at + length; ++i) {
    n = n * 10 + (s[i] - '0');
  }
  return n;
}

}  // namespace

FormClock localClock(std::time_t now) {
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, so 90 and 5 become 1990 and 6.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

std::optional<FormClock> parseOperatorClock(std::string_view text) {
  // MM-DD-YYYY HH:MM:SS
  if (text.size() != 19 || text[2] != '-' || text[5] != '-' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':' || !digitsAt(text, {0, 1, 3, 4, 6, 7, 8, 9, 11, 12, 14, 15, 17, 18})) {
    return std::nullopt;
  }
  const FormClock clock{number(text, 6, 4), number(text, 0, 2), number(text, 3, 2),
                        number(text, 11, 2), number(text, 14, 2)};
  // The seconds are checked but not kept, as names go only to the minute.
  const int second = number(text, 17, 2);
  // The month is tested first, so that daysInMonth is never called with one outside its table.
  if (clock.month < 1 || clock.month > 12 || clock.day < 1 ||
      clock.day > daysInMonth(clock.year, clock.month) || clock.hour > 23 || clock.minute > 59 ||
      second > 59) {
    return std::nullopt;
  }
  return clock;
}

FormKind formKind(const PrinterStream& stream) {
  const auto lines = allLines(stream);
  // Titles are the outer loop, so the order of the table decides and not the order on the page: a
  // form with "PLUME LOCATION" above "GROUND RELEASE" is still PlumeLocationGround.
  for (const auto& k : kKinds) {
    for (const auto& line : lines) {
      if (line.find(k.title) != std::string::npos) {
        return k.kind;
      }
    }
  }
  return FormKind::Other;
}

std::string formStamp(const PrinterStream& stream, const FormClock& clock) {
  const auto lines = allLines(stream);
  char clock_date[32];
  char clock_time[32];
  std::snprintf(clock_date, sizeof clock_date, "%04d-%02d-%02d", clock.year, clock.month,
                clock.day);
  std::snprintf(clock_time, sizeof clock_time, "%02d%02d", clock.hour, clock.minute);
  std::optional<std::string> date;
  if (auto text = valueAfter(lines, "Date:", 10)) {
    date = isoDate(*text);
  }
  std::optional<std::string> time;
  if (auto text = valueAfter(lines, "Time:", 5)) {
    time = compactTime(*text);
  }
  // Date and time fall back separately, so a form with a good date but no time keeps its date and
  // takes only "HHMM" from the clock.
  return date.value_or(clock_date) + "_" + time.value_or(clock_time);
}

std::string formBaseName(const PrinterStream& stream, const FormClock& clock) {
  return formStamp(stream, clock) + "_" + std::string(recordText(formKind(stream)));
}

std::string copyFileName(std::string_view base, int copy, std::string_view extension) {
  std::string name(base);
  if (copy > 1) {
    name += "-" + std::to_string(copy);
  }
  return name.append(extension);
}

std::string formFileName(const PrinterStream& stream, const FormClock& clock, int copy) {
  return copyFileName(formBaseName(stream, clock), copy);
}

std::optional<std::filesystem::path> newestOwnCopy(const std::string& base,
                                                   const std::filesystem::path& folder) {
  std::optional<std::filesystem::path> newest;
  timespec newest_time{};
  for (int copy = 1; copy <= kMostCopies; ++copy) {
    const auto path = folder / copyFileName(base, copy);
    struct stat there {};
    // lstat looks at a link itself and not at its target, so a link fails the regular file test.
    if (::lstat(path.c_str(), &there) != 0 || !S_ISREG(there.st_mode) ||
        there.st_uid != ::geteuid()) {
      // A gap in the numbering does not end the search, so copy 3 is still found after copy 2 was
      // deleted.
      continue;
    }
    const timespec t = there.st_mtim;
    // On equal times the later copy number wins because of ">=": if base and base-2 carry the same
    // time, base-2 is returned.
    if (!newest || t.tv_sec > newest_time.tv_sec ||
        (t.tv_sec == newest_time.tv_sec && t.tv_nsec >= newest_time.tv_nsec)) {
      newest = path;
      newest_time = t;
    }
  }
  return newest;
}

}  // namespace tx::forms
