// What a spooled form's file is called: its date and time, then its kind.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "forms/escp_stream.h"

namespace tx::forms {

// The clock a form is named by where it carries no date or time of its own.
struct FormClock {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;
  int hour = 0;
  int minute = 0;
};

// The machine's local time.
FormClock localClock(std::time_t now);

// The operator's clock as the system keeps it, "MM-DD-YYYY HH:MM:SS"; nothing when the
// text is not such a date and time.
std::optional<FormClock> parseOperatorClock(std::string_view text);

// The kind of form, from its title: "meteorological", "emergency-director",
// "off-centerline-whole-body", "plume-location-ground", ... or "form".
std::string formKind(const PrinterStream& stream);

// "YYYY-MM-DD_HHMM" from the form's own "Date:" and "Time:" lines, each taken from
// `clock` when the form has none.
std::string formStamp(const PrinterStream& stream, const FormClock& clock);

// The form's name, "1990-06-15_2115_emergency-director": its stamp, then its kind. It is
// made only of digits, lower-case letters, "-" and "_", so never holds "/" or "..".
std::string formBaseName(const PrinterStream& stream, const FormClock& clock);

// The file of one copy of a name, without a folder: base + suffix + extension, the suffix
// being "" for copy 1 and "-2", "-3", ... after it.
std::string copyFileName(std::string_view base, int copy, std::string_view extension = ".pdf");

// The PDF file of one copy of the form: copyFileName(formBaseName(stream, clock), copy).
std::string formFileName(const PrinterStream& stream, const FormClock& clock, int copy);

}  // namespace tx::forms
