// The spool mode: each finished form, as the printer destination hands it over, saved as a
// PDF in a folder and, if asked, given to the system's print queue.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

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

// Saves each form of a printer stream (each page up to its form feed) as
// folder/<date>_<time>_<kind>.pdf (the folder made if missing, never overwriting: "-2",
// "-3" are added) and hands it to lp when asked; a page with nothing printed on it is no
// form and leaves no file. With `retry` the first form of each name replaces the newest
// file of that name instead. `clock` names a form that has no date or time of its own.
// Pages are read and saved one at a time, at most kMostPagesPerRun. Throws FormsError
// when a file cannot be written or lp fails (the PDF then stays in the folder).
class FormSpool {
 public:
  FormSpool(SpoolOptions options, const FormClock& clock);
  ~FormSpool();
  FormSpool(const FormSpool&) = delete;
  FormSpool& operator=(const FormSpool&) = delete;

  void read(std::string_view bytes);
  void finish();

  // The files saved so far, in the order of their forms.
  const std::vector<std::filesystem::path>& saved() const { return saved_; }

 private:
  void save(FormPage&& page);

  SpoolOptions options_;
  FormClock clock_;
  PrinterStreamReader reader_;
  std::vector<std::filesystem::path> saved_;
  std::set<std::string> retried_;       // names already replaced by this retry
  std::string raw_;                     // for lp -o raw: the bytes of the form being read
  std::uint64_t raw_start_offset_ = 0;  // where raw_ starts in the stream
};

// A whole stream spooled at once; the files saved.
std::vector<std::filesystem::path> spoolForms(std::string_view bytes, const SpoolOptions& options,
                                              const FormClock& clock);

// Whether the spool could work with these options, writing nothing: the folder is one or
// can be made, and lp is there when it is asked for. Throws FormsError saying why not.
void checkSpool(const SpoolOptions& options);

}  // namespace tx::forms
