// What a spooled form's file is called: its date and time, then its kind.
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/vocabulary.h"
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

// The kind of form, from its title, for the spool, which has only the printed bytes (the
// programs hand the record each form's kind themselves); FormKind::Other for a form of no
// known title.
FormKind formKind(const PrinterStream& stream);

// "YYYY-MM-DD_HHMM" from the form's own "Date:" and "Time:" lines, each taken from
// `clock` when the form has none.
std::string formStamp(const PrinterStream& stream, const FormClock& clock);

// The form's name, "1990-06-15_2115_emergency-director": its stamp, then its kind's text. It is
// made only of digits, lower-case letters, "-" and "_", so never holds "/" or "..".
std::string formBaseName(const PrinterStream& stream, const FormClock& clock);

// The file of one copy of a name, without a folder: base + suffix + extension, the suffix
// being "" for copy 1 and "-2", "-3", ... after it.
std::string copyFileName(std::string_view base, int copy, std::string_view extension = ".pdf");

// The PDF file of one copy of the form: copyFileName(formBaseName(stream, clock), copy).
std::string formFileName(const PrinterStream& stream, const FormClock& clock, int copy);

// A name that is taken is never reused: a second form of the same minute gets "-2", up to
// this many copies.
constexpr int kMostCopies = 1000;

// The copy of the name (base, base-2, ...) written last among the user's own regular files
// in the folder, if there is one: a link, or a file of another user sharing the folder, is
// never taken for the spool's own.
std::optional<std::filesystem::path> newestOwnCopy(const std::string& base,
                                                   const std::filesystem::path& folder);

}  // namespace tx::forms
