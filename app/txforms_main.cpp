// txforms: the form viewer. Reads the system's ESC/P printer stream (a file or standard
// input) and writes it as PDF and plain text, or, in spool mode, saves each form the
// printer destination hands over as a PDF in a folder.
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <iostream>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/output_text.h"
#include "common/version.h"
#include "forms/escp_stream.h"
#include "forms/file_io.h"
#include "forms/form_name.h"
#include "forms/pdf_render.h"
#include "forms/spool.h"
#include "forms/text_render.h"
#include "forms/viewer_arguments.h"
#include "platform/settings/settings.h"
#include "record/record_reader.h"
#include "summary/summary_record.h"
#include "summary/summary_sheet.h"

namespace {

using namespace tx::forms;

// Hands every piece of the input to `read`, then ends the stream with `finish`.
template <typename Read, typename Finish>
void readInput(const std::string& input, Read read, Finish finish) {
  InputFile in(input);
  for (auto piece = in.read(); !piece.empty(); piece = in.read()) {
    read(piece);
  }
  finish();
}

void sayCount(long count, const char* what, const char* where = "") {
  if (count > 0) {
    std::cerr << "txforms: skipped " << count << " " << what << (count == 1 ? "" : "s") << where
              << "\n";
  }
}

// The pages as PDF and text, each written out as soon as it is read.
int view(const ViewerArguments& a) {
  std::optional<OutputFile> pdf_file;
  std::optional<PdfWriter> pdf;
  std::optional<OutputFile> text_file;
  const bool text = a.text_file || !a.pdf_file;
  long pages = 0;
  PrinterStreamReader reader([&](FormPage&& page) {
    if (pages++ == 0) {
      if (a.pdf_file) {
        pdf_file.emplace(*a.pdf_file);
        pdf.emplace(a.spool.pdf, [&](std::string_view bytes) { pdf_file->write(bytes); });
      }
      if (text) {
        text_file.emplace(a.text_file.value_or("-"));
      }
    }
    if (pdf) {
      pdf->addPage(page);
    }
    if (text_file) {
      text_file->write(pageText(page) + "\f");
    }
  });
  std::optional<std::string> stopped;
  try {
    readInput(
        a.input, [&](std::string_view piece) { reader.read(piece); }, [&] { reader.finish(); });
  } catch (const TooManyPages& e) {
    stopped = e.what();
  }
  if (pages == 0) {
    std::cerr << "txforms: the input holds no form\n";
    return 1;
  }
  if (pdf) {
    pdf->finish();
    pdf_file->close();
  }
  if (text_file) {
    text_file->close();
  }
  sayCount(reader.unknownBytes(), "unknown byte");
  sayCount(reader.unprintedCharacters(), "character",
           (" past column " + std::to_string(kLineColumns)).c_str());
  if (stopped) {
    std::cerr << "txforms: " << tx::terminalText(*stopped) << "\n";
    return 1;
  }
  return 0;
}

// The record read line by line, each entry handed to `take` as soon as its line is whole,
// until `take` says it needs no more: only what the sheet keeps stays in memory, whatever
// the file's size.
template <typename Take>
void readRecordEntries(const std::string& record_file, Take take) {
  std::string pending;
  int number = 0;
  bool more = true;
  const auto line = [&](const std::string& text, bool unended) {
    tx::record::RecordLine read =
        tx::record::readRecordLine(text, ++number, unended, record_file, "txforms");
    if (read.entry) {
      more = take(std::move(*read.entry));
    } else if (!read.warning.empty()) {
      std::cerr << "txforms: " << tx::terminalText(read.warning) << "\n";
    }
  };
  readInput(
      record_file,
      [&](std::string_view piece) {
        if (!more) {
          return;
        }
        pending.append(piece);
        std::size_t start = 0;
        for (std::size_t end; more && (end = pending.find('\n', start)) != std::string::npos;
             start = end + 1) {
          line(pending.substr(start, end - start), false);
        }
        pending.erase(0, start);
      },
      [&] {
        if (more && !pending.empty()) {
          line(pending, true);
        }
      });
}

// The summary sheet of one projection of the record file.
int summary(const ViewerArguments& a) {
  ProjectionEntries chosen(a.summary_id);
  readRecordEntries(*a.summary_record, [&](tx::record::Json entry) {
    chosen.add(std::move(entry));
    return !chosen.complete();
  });
  SummaryProjection p = chosen.projection(*a.summary_record);
  p.drawn = sheetDrawnAt(std::time(nullptr));
  p.plant_name = a.plant_name.value_or("");
  p.drill_text = a.spool.pdf.drill_text;
  const std::string pdf = renderSummaryPdf(p, {a.spool.pdf.paper, a.spool.pdf.black});
  // The id comes from the record file: it names a file in this folder only when it is
  // letters, digits and dashes, as the record writes it.
  const bool plain_id =
      !p.record_id.empty() &&
      p.record_id.find_first_not_of(
          "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-") == std::string::npos;
  if (!a.pdf_file && !plain_id) {
    throw FormsError("the entry's id \"" + p.record_id + "\" cannot name a file: give --pdf FILE");
  }
  const std::string name = a.pdf_file.value_or(p.record_id + "_summary.pdf");
  OutputFile out(name);
  out.write(pdf);
  out.close();
  if (name != "-") {
    std::cout << name << "\n";
  }
  return 0;
}

int spool(const ViewerArguments& a) {
  if (a.check) {
    try {
      checkSpool(a.spool);
    } catch (const FormsError& e) {
      std::cerr << "txforms: " << tx::terminalText(e.what()) << "\n";
      return 2;
    }
    return 0;
  }
  FormSpool forms(a.spool, a.clock.value_or(localClock(std::time(nullptr))));
  readInput(
      "-", [&](std::string_view piece) { forms.read(piece); }, [&] { forms.finish(); });
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    // A bad setting is said only after the options, so that --help and --version answer
    // whatever the settings files hold.
    PdfOptions defaults;
    std::string plant_name;
    std::exception_ptr bad_settings;
    try {
      const tx::Settings settings = tx::loadSettings();
      defaults = pdfDefaults(settings);
      plant_name = settings.plant_name;
    } catch (const std::runtime_error&) {
      bad_settings = std::current_exception();
    }
    ViewerArguments a = parseViewerArguments({argv + 1, argv + argc}, defaults);
    if (a.asked == ViewerArguments::Asked::Help) {
      std::cout << kViewerUsage;
      return 0;
    }
    if (a.asked == ViewerArguments::Asked::Version) {
      std::cout << tx::versionText() << "\n";
      return 0;
    }
    if (bad_settings) {
      std::rethrow_exception(bad_settings);
    }
    if (!a.plant_name) {
      a.plant_name = plant_name;
    }
    if (a.summary_record) {
      return summary(a);
    }
    return a.spool_folder ? spool(a) : view(a);
  } catch (const tx::SettingsError& e) {
    std::cerr << "txforms: " << tx::terminalText(e.what()) << "\n";
    return 2;
  } catch (const tx::FolderError& e) {
    std::cerr << "txforms: " << tx::terminalText(e.what()) << "\n";
    return 2;
  } catch (const UsageError& e) {
    std::cerr << "txforms: " << tx::terminalText(e.what) << "\n" << kViewerUsage;
    return 2;
  } catch (const std::bad_alloc&) {
    std::cerr << "txforms: out of memory\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "txforms: " << tx::terminalText(e.what()) << "\n";
    return 1;
  } catch (...) {
    std::cerr << "txforms: an unexpected failure\n";
    return 1;
  }
}
