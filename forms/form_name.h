// What a spooled form's file is called: its date and time, then its kind.
#pragma once

#include <ctime>
#include <string>

#include "forms/escp_stream.h"

namespace tx::forms {

// The kind of form, from its title: "meteorological", "emergency-director",
// "off-centerline-whole-body", "plume-location-ground", ... or "form".
std::string formKind(const PrinterStream& stream);

// "YYYY-MM-DD_HHMM" from the form's own "Date:" and "Time:" lines, each taken from the
// local time `now` when the form has none.
std::string formStamp(const PrinterStream& stream, std::time_t now);

// The file name without a folder: "1990-06-15_2115_emergency-director" + suffix + ".pdf",
// the suffix being "" for copy 1 and "-2", "-3", ... after it.
std::string formFileName(const PrinterStream& stream, std::time_t now, int copy);

}  // namespace tx::forms
