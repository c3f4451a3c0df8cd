// Summary sheets beside the spooled forms.
#include "record/spool_sheets.h"

#include <pthread.h>
#include <signal.h>

#include <exception>
#include <optional>

#include "common/vocabulary.h"
#include "platform/files/owned_files.h"
#include "platform/terminal/print_command.h"
#include "record/name_text.h"

namespace tx::record {
namespace {

std::string textOf(const Json& j, const char* name) {
  const auto it = j.find(name);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The Emergency Director form's PDF among the entry's forms, "" when it was not spooled.
std::string directorForm(const Json& entry) {
  const auto forms = entry.find("forms");
  if (forms == entry.end() || !forms->is_array()) {
    return "";
  }
  for (const Json& form : *forms) {
    if (textOf(form, "kind") == recordText(FormKind::EmergencyDirector) &&
        !textOf(form, "file").empty()) {
      return unescapedName(textOf(form, "file"));
    }
  }
  return "";
}

std::string resultKind(const Json& entry) {
  const auto result = entry.find("result");
  return result != entry.end() && result->is_object() ? textOf(*result, "kind") : std::string();
}

// How long the viewer has to draw one sheet.
constexpr int kSheetLimitMs = 60000;

// The viewer's command line for the sheet of projection `id`, the PDF on its standard
// output.
std::vector<std::string> viewerArguments(const SheetStyle& style, const std::string& id) {
  return {style.forms_viewer,
          "--summary",
          "-",
          "--id",
          id,
          "--pdf",
          "-",
          "--paper",
          style.a4 ? "a4" : "letter",
          style.black ? "--black" : "--colour",
          "--drill-text",
          style.drill_text,
          "--plant-name",
          style.plant_name};
}

// Has the viewer draw the sheet and puts it in its file, replacing the one drawn before only
// once the new one is whole. "" when drawn, else why not.
std::string drawn(const std::vector<Json>& entries, const std::string& id, const std::string& file,
                  const SheetStyle& style) {
  std::string lines;
  for (const Json& entry : entries) {
    lines += entry.dump() + "\n";
  }
  std::string pdf;
  const PrintCommand viewer{style.forms_viewer, viewerArguments(style, id)};
  if (std::string why = runPrintCommand(viewer, lines, kSheetLimitMs, PrinterWake{}, &pdf);
      !why.empty()) {
    return why;
  }
  try {
    if (!writeWholeFile(file, pdf, Placing::ReplaceOwn)) {
      return file + " is taken by a file that is not the user's own";
    }
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

}  // namespace

std::string SpoolSheets::sheetFile(const std::string& form_pdf) {
  const std::size_t dot = form_pdf.rfind(".pdf");
  return (dot == std::string::npos ? form_pdf : form_pdf.substr(0, dot)) + "_summary.pdf";
}

SpoolSheets::SpoolSheets(SheetStyle style) : style_(std::move(style)) {}

SpoolSheets::~SpoolSheets() {
  stop();
}

void SpoolSheets::entry(const Json& entry) {
  const std::optional<ShownKind> kind = fromRecordText<ShownKind>(resultKind(entry));
  if (kind == ShownKind::Projection) {
    current_.reset();
    if (const std::string form = directorForm(entry); !form.empty()) {
      current_ = Sheet{sheetFile(form), textOf(entry, "id"), {entry}};
      ++sheets_;
      draw(*current_);
    }
  } else if (current_ && kind && isOffCenterline(*kind)) {
    current_->entries.push_back(entry);
    draw(*current_);
  } else {
    current_.reset();
  }
}

void SpoolSheets::draw(Sheet sheet) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A drawing of the same sheet still waiting is passed over: this one has all of it.
  for (Sheet& w : waiting_) {
    if (w.file == sheet.file) {
      w = std::move(sheet);
      return;
    }
  }
  waiting_.push_back(std::move(sheet));
  if (!worker_.joinable()) {
    // The sheets' thread takes none of the run's signals, which stay the main thread's,
    // and a sheet past the file-size limit fails its write instead of ending the run; a
    // fault of its own still ends the run as any fault does.
    sigset_t others, before;
    sigfillset(&others);
    for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT, SIGSYS}) {
      sigdelset(&others, fault);
    }
    pthread_sigmask(SIG_BLOCK, &others, &before);
    worker_ = std::thread([this] { work(); });
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
  }
  wake_.notify_one();
}

void SpoolSheets::work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    if (waiting_.empty()) {
      return;
    }
    Sheet sheet = std::move(waiting_.front());
    waiting_.pop_front();
    lock.unlock();
    const std::string why = drawn(sheet.entries, sheet.id, sheet.file, style_);
    lock.lock();
    if (why.empty()) {
      failures_.erase(sheet.file);
    } else {
      failures_[sheet.file] = why;
    }
  }
}

void SpoolSheets::stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (worker_.joinable()) {
    worker_.join();
  }
}

std::string SpoolSheets::finish() {
  stop();
  std::lock_guard<std::mutex> lock(mutex_);
  if (failures_.empty()) {
    return "";
  }
  return "summary sheets: " + std::to_string(failures_.size()) + " of " + std::to_string(sheets_) +
         " not drawn (" + failures_.begin()->second + ")";
}

}  // namespace tx::record
