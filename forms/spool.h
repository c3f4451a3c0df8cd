// The spool mode: each finished form, as the printer destination hands it over, saved as a
// PDF in a folder and, if asked, given to the system's print queue.
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "forms/form_name.h"
#include "forms/pdf_render.h"

namespace tx::forms {

enum class QueueHandOff { None, Pdf, RawBytes };

struct SpoolOptions {
  std::filesystem::path folder;
  PdfOptions pdf;
  QueueHandOff queue = QueueHandOff::None;
  std::string queue_name;  // lp -d; empty: the system's default printer
  bool retry = false;      // a resend of the last form after a fault: it replaces its file
};

// Saves the form as folder/<date>_<time>_<kind>.pdf (made if missing, never overwriting:
// "-2", "-3" are added; with `retry` the newest file of the name is replaced instead) and
// hands it to lp when asked. `clock` names a form that has no date or time of its own.
// Returns the file, or nothing when the bytes print nothing. Throws FormsError when the
// file cannot be written or lp fails (the PDF then stays in the folder).
std::optional<std::filesystem::path> spoolForm(std::string_view bytes, const SpoolOptions& options,
                                               const FormClock& clock);

// Whether spoolForm could work with these options, writing nothing: the folder is one or
// can be made, and lp is there when it is asked for. Throws FormsError saying why not.
void checkSpool(const SpoolOptions& options);

}  // namespace tx::forms
