// The spool mode: each finished form, as the printer destination hands it over, saved as a
// PDF in a folder and, if asked, given to the system's print queue.
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "forms/pdf_render.h"

namespace tx::forms {

enum class QueueHandOff { None, Pdf, RawBytes };

struct SpoolOptions {
  std::filesystem::path folder;
  PdfOptions pdf;
  QueueHandOff queue = QueueHandOff::None;
  std::string queue_name;  // lp -d; empty: the system's default printer
};

// Saves the form as folder/<date>_<time>_<kind>.pdf (made if missing, never overwriting:
// "-2", "-3" are added) and hands it to lp when asked. Returns the file, or nothing when
// the bytes print nothing. Throws FormsError when the file cannot be written or lp fails
// (the PDF then stays in the folder).
std::optional<std::filesystem::path> spoolForm(std::string_view bytes, const SpoolOptions& options,
                                               std::time_t now);

}  // namespace tx::forms
