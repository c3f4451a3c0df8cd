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
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/version.h"
#include "forms/escp_stream.h"
#include "forms/file_io.h"
#include "forms/form_name.h"
#include "forms/pdf_render.h"
#include "forms/spool.h"
#include "forms/summary_record.h"
#include "forms/summary_sheet.h"
#include "forms/text_render.h"
#include "platform/settings.h"
#include "record/record_reader.h"

namespace {

using namespace tx::forms;

// Printed to standard output for --help and to standard error after a wrong command line. It
// repeats the options of kOptions by hand, so a change there needs one here.
constexpr const char* kUsage =
    "usage: txforms [--pdf FILE] [--text FILE] [PDF OPTIONS] [INPUT]\n"
    "       txforms --spool DIR [--lp | --lp-raw] [--queue NAME] [PDF OPTIONS]\n"
    "               [--clock \"MM-DD-YYYY HH:MM:SS\"] [--retry] [--check]\n"
    "       txforms --summary RECORD [--id ID] [--pdf FILE] [PDF OPTIONS]\n"
    "       txforms --version\n"
    "PDF OPTIONS: [--paper letter|a4] [--black | --colour] [--drill-text TEXT]\n"
    "Reads the printer stream from INPUT (standard input when absent or \"-\").\n"
    "Without --pdf or --text the text goes to standard output; FILE \"-\" is standard output.\n"
    "--spool saves the form read from standard input as DIR/<date>_<time>_<form>.pdf;\n"
    "--lp also prints that PDF with lp, --lp-raw gives lp the raw bytes (lp -o raw).\n"
    "--clock is the operator's clock, naming a form that has no date or time of its own;\n"
    "--retry replaces the newest file of the form's name (a resend after a fault);\n"
    "--check only checks the options and the folder, writes nothing and reads no input:\n"
    "status 0 when they can work, 2 with the reason otherwise.\n"
    "--drill-text TEXT stamps TEXT on every sheet of the PDF (\"\" for none); --colour undoes\n"
    "--black. The paper, colour and drill_text settings (see txforms(1)) are the defaults.\n"
    "--summary draws the Emergency Director's summary sheet of the projection ID of the\n"
    "record file RECORD (without --id its last projection) into FILE, by default\n"
    "ID_summary.pdf; the plant_name setting heads it.\n"
    "--version gives the version, the commit and the build day.\n";

// What parse makes of the command line and the three modes read. The paper, colour and drill text
// sit in spool.pdf for each mode, not just for --spool.
struct Arguments {
  std::optional<std::string> pdf_file;
  std::optional<std::string> text_file;
  std::string input = "-";
  std::optional<std::string> spool_folder;
  SpoolOptions spool;
  std::optional<FormClock> clock;
  bool check = false;
  bool input_given = false;
  bool spool_only_given = false;  // an option that means something only with --spool
  std::optional<std::string> summary_record;
  std::optional<std::string> summary_id;
  std::string plant_name;  // the setting
};

// Thrown for a wrong command line. It does not derive from std::exception, so main has a separate
// handler for it, which adds the usage text and returns 2.
struct UsageError {
  std::string what;
};

// One row of kOptions. `apply` is a plain function pointer, so the lambdas of the table can
// capture nothing and reach the arguments through `a`. An option without a value is handed an
// empty string.
struct Option {
  const char* name;
  bool takes_value;
  bool spool_only;
  void (*apply)(Arguments& a, const std::string& value);
};

// Options are applied in the order given, so a later one overrides an earlier one and the
// settings: --lp --lp-raw ends with RawBytes. The second column says whether a value follows, the
// third whether the option is refused without --spool.
constexpr Option kOptions[] = {
    {"--pdf", true, false, [](Arguments& a, const std::string& v) { a.pdf_file = v; }},
    {"--text", true, false, [](Arguments& a, const std::string& v) { a.text_file = v; }},
    {"--paper", true, false,
     [](Arguments& a, const std::string& v) {
       if (v == "a4" || v == "A4") {
         a.spool.pdf.paper = Paper::A4;
       } else if (v == "letter") {
         a.spool.pdf.paper = Paper::Letter;
       } else {
         throw UsageError{"unknown paper " + v + " (letter or a4)"};
       }
     }},
    {"--black", false, false, [](Arguments& a, const std::string&) { a.spool.pdf.black = true; }},
    {"--colour", false, false, [](Arguments& a, const std::string&) { a.spool.pdf.black = false; }},
    {"--drill-text", true, false,
     [](Arguments& a, const std::string& v) { a.spool.pdf.drill_text = v; }},
    {"--spool", true, false, [](Arguments& a, const std::string& v) { a.spool_folder = v; }},
    {"--summary", true, false, [](Arguments& a, const std::string& v) { a.summary_record = v; }},
    {"--id", true, false, [](Arguments& a, const std::string& v) { a.summary_id = v; }},
    {"--lp", false, true,
     [](Arguments& a, const std::string&) { a.spool.queue = QueueHandOff::Pdf; }},
    {"--lp-raw", false, true,
     [](Arguments& a, const std::string&) { a.spool.queue = QueueHandOff::RawBytes; }},
    {"--queue", true, true, [](Arguments& a, const std::string& v) { a.spool.queue_name = v; }},
    {"--clock", true, true,
     [](Arguments& a, const std::string& v) {
       // Checked while parsing, so a clock that cannot be read stops the program before any input
       // is taken.
       a.clock = parseOperatorClock(v);
       if (!a.clock) {
         throw UsageError{"the clock " + v + " is not a date and time MM-DD-YYYY HH:MM:SS"};
       }
     }},
    {"--retry", false, true, [](Arguments& a, const std::string&) { a.spool.retry = true; }},
    {"--check", false, true, [](Arguments& a, const std::string&) { a.check = true; }},
};

// The PDF defaults of the settings files and the environment, as TX_START reads them.
PdfOptions pdfDefaults(const tx::Settings& settings) {
  PdfOptions pdf;
  pdf.paper = settings.paper == tx::PaperSize::A4 ? Paper::A4 : Paper::Letter;
  // The setting speaks of colour and the option of black, hence the negation.
  pdf.black = !settings.colour;
  pdf.drill_text = settings.drill_text;
  return pdf;
}

// Starts from the settings' defaults, lets each option change them, and checks the combinations
// last, because the options may come in any order. On success at most one of the summary and spool
// modes is chosen; with neither, the arguments are for view.
Arguments parse(int argc, char** argv, const PdfOptions& defaults) {
  Arguments a;
  a.spool.pdf = defaults;
  std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Answered where it is met: a wrong argument before it is reported instead, and directly after
    // --pdf it would be taken as the file's name.
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      std::exit(0);
    }
    if (arg == "--version") {
      std::cout << tx::versionText() << "\n";
      std::exit(0);
    }
    const auto option = std::find_if(std::begin(kOptions), std::end(kOptions),
                                     [&](const Option& o) { return arg == o.name; });
    if (option != std::end(kOptions)) {
      // With the two arguments "x.prn --pdf", --pdf is at i = 1 and 1 + 1 >= 2, so its value is
      // missing.
      if (option->takes_value && i + 1 >= args.size()) {
        throw UsageError{arg + " needs a value"};
      }
      // The ++i steps over the value, which is taken whatever it looks like, so "--pdf -" works.
      // `arg` still refers to the option's name, as `args` itself does not change.
      option->apply(a, option->takes_value ? args[++i] : std::string());
      a.spool_only_given = a.spool_only_given || option->spool_only;
    } else if ((arg.empty() || arg[0] != '-' || arg == "-") && !a.input_given) {
      // A lone "-" and an empty argument count as an input too; an unknown option or a second
      // input ends in the error below.
      a.input = arg;
      a.input_given = true;
    } else {
      throw UsageError{"unexpected argument " + arg};
    }
  }
  if (a.summary_id && !a.summary_record) {
    throw UsageError{"--id goes with --summary"};
  }
  if (a.summary_record) {
    if (a.spool_folder || a.text_file || a.input_given || a.spool_only_given) {
      throw UsageError{"--summary reads its record and writes one PDF (--pdf)"};
    }
  } else if (a.spool_folder) {
    if (a.pdf_file || a.text_file || a.input_given) {
      throw UsageError{"--spool reads standard input and writes only into its folder"};
    }
    // The folder is filled in only here, after the checks, so spool depends on parse having seen
    // --spool.
    a.spool.folder = *a.spool_folder;
  } else if (a.pdf_file == "-" && a.text_file == "-") {
    // The two would be mixed page by page in one stream. An option that was not given is an empty
    // optional and never equals "-".
    throw UsageError{"--pdf and --text cannot both be standard output"};
  } else if (a.spool_only_given) {
    throw UsageError{"--lp, --lp-raw, --queue, --clock, --retry and --check go with --spool"};
  }
  return a;
}

// Hands every piece of the input to `read`, then ends the stream with `finish`.
template <typename Read, typename Finish>
void readInput(const std::string& input, Read read, Finish finish) {
  InputFile in(input);
  // An empty piece marks the end of the input. When reading or `read` throws, `finish` is not
  // called, so a stream that broke off is not ended as if it were whole.
  for (auto piece = in.read(); !piece.empty(); piece = in.read()) {
    read(piece);
  }
  finish();
}

// A count of 0 says nothing, 1 gives "skipped 1 unknown byte" and 3 gives "skipped 3 unknown
// bytes". It goes to standard error, as the forms themselves may be on standard output.
void sayCount(long count, const char* what, const char* where = "") {
  if (count > 0) {
    std::cerr << "txforms: skipped " << count << " " << what << (count == 1 ? "" : "s") << where
              << "\n";
  }
}

// The pages as PDF and text, each written out as soon as it is read.
int view(const Arguments& a) {
  // Declared before `pdf`, whose callback writes to it: locals are destroyed in reverse order, so
  // the writer goes before its file.
  std::optional<OutputFile> pdf_file;
  std::optional<PdfWriter> pdf;
  std::optional<OutputFile> text_file;
  // Text is made when it is asked for and also when nothing is; --pdf alone gives no text.
  const bool text = a.text_file || !a.pdf_file;
  long pages = 0;
  PrinterStreamReader reader([&](FormPage&& page) {
    // The outputs are opened at the first page and not before, so an input without a form does not
    // touch the files named.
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
      // The form feed after each page gives the same text as renderText, without holding all the
      // pages.
      text_file->write(pageText(page) + "\f");
    }
  });
  std::optional<std::string> stopped;
  try {
    readInput(
        a.input, [&](std::string_view piece) { reader.read(piece); }, [&] { reader.finish(); });
  } catch (const TooManyPages& e) {
    // Too many pages does not throw away those already read: the outputs are still completed
    // below, and then the reason is printed and the status is 1. The text is copied because `e`
    // ends with the handler.
    stopped = e.what();
  }
  if (pages == 0) {
    std::cerr << "txforms: the input holds no form\n";
    return 1;
  }
  if (pdf) {
    // The writer must end the document before the file is closed, since its output goes through
    // the callback into that file.
    pdf->finish();
    pdf_file->close();
  }
  if (text_file) {
    text_file->close();
  }
  sayCount(reader.unknownBytes(), "unknown byte");
  // The temporary string behind c_str() lives until the whole call is over, so the pointer is good
  // inside sayCount.
  sayCount(reader.unprintedCharacters(), "character",
           (" past column " + std::to_string(kLineColumns)).c_str());
  if (stopped) {
    std::cerr << "txforms: " << *stopped << "\n";
    return 1;
  }
  return 0;
}

// The summary sheet of one projection of the record file.
int summary(const Arguments& a) {
  std::string record;
  // The record is gathered whole before it is read, because the lines are parsed from one string
  // stream; there is nothing to do at the end, hence the empty `finish`.
  readInput(
      *a.summary_record, [&](std::string_view piece) { record.append(piece); }, [] {});
  std::istringstream lines(record);
  tx::record::RecordContents read = tx::record::readRecord(lines, *a.summary_record, "txforms");
  for (const std::string& warning : read.warnings) {
    std::cerr << "txforms: " << warning << "\n";
  }
  std::vector<tx::record::Json> entries;
  for (tx::record::RecordEntry& e : read.entries) {
    // Moves the JSON out, so the entries left in `read` must not be used after this loop.
    entries.push_back(std::move(e.entry));
  }
  SummaryProjection p = projectionFromEntries(entries, *a.summary_record, a.summary_id);
  p.plant_name = a.plant_name;
  // The drill text travels in the projection; the call below passes only the paper and the colour
  // choice.
  p.drill_text = a.spool.pdf.drill_text;
  // Drawn before the output is opened, so a failure here leaves a file of that name untouched.
  const std::string pdf = renderSummaryPdf(p, {a.spool.pdf.paper, a.spool.pdf.black});
  // The id comes from the record file: it names a file in this folder only when it is
  // letters, digits and dashes, as the record writes it.
  const bool plain_id =
      !p.record_id.empty() &&
      p.record_id.find_first_not_of(
          "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-") == std::string::npos;
  // With --pdf the id names no file and may be anything. Without it "0703-4" gives
  // "0703-4_summary.pdf", while "../x" is refused for its dots and slash.
  if (!a.pdf_file && !plain_id) {
    throw FormsError("the entry's id \"" + p.record_id + "\" cannot name a file: give --pdf FILE");
  }
  const std::string name = a.pdf_file.value_or(p.record_id + "_summary.pdf");
  OutputFile out(name);
  out.write(pdf);
  out.close();
  // Tells the caller which file was written, except when the PDF itself went to standard output,
  // where the name would end up behind its bytes.
  if (name != "-") {
    std::cout << name << "\n";
  }
  return 0;
}

int spool(const Arguments& a) {
  if (a.check) {
    // Caught here to return the 2 that the usage text promises; in main the handler for
    // std::exception would return 1.
    try {
      checkSpool(a.spool);
    } catch (const FormsError& e) {
      std::cerr << "txforms: " << e.what() << "\n";
      return 2;
    }
    return 0;
  }
  // Without --clock the local time at the start of the run names every form that has no date or
  // time of its own, however long the input takes.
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
      // When loadSettings throws, `defaults` and `plant_name` keep their initial values, which is
      // enough for parse to run.
      defaults = pdfDefaults(settings);
      plant_name = settings.plant_name;
    } catch (const std::runtime_error&) {
      bad_settings = std::current_exception();
    }
    Arguments a = parse(argc, argv, defaults);
    // Rethrown inside the outer try, so the handlers below report it. A wrong command line has
    // already thrown in parse and is reported first.
    if (bad_settings) {
      std::rethrow_exception(bad_settings);
    }
    a.plant_name = plant_name;
    if (a.summary_record) {
      // Asked before the spool folder, but the order does not matter: parse refuses --summary
      // together with --spool.
      return summary(a);
    }
    return a.spool_folder ? spool(a) : view(a);
  } catch (const tx::SettingsError& e) {
    // Handlers are tried from top to bottom, so the ones with a status or text of their own stand
    // before std::exception. Settings and folder errors return 2 without the usage text, as the
    // command line is not at fault.
    std::cerr << "txforms: " << e.what() << "\n";
    return 2;
  } catch (const tx::FolderError& e) {
    std::cerr << "txforms: " << e.what() << "\n";
    return 2;
  } catch (const UsageError& e) {
    std::cerr << "txforms: " << e.what << "\n" << kUsage;
    return 2;
  } catch (const std::bad_alloc&) {
    // bad_alloc derives from std::exception and would be taken by that handler if it came first.
    std::cerr << "txforms: out of memory\n";
    return 1;
  } catch (const std::exception& e) {
    // Failures while reading, drawing, writing or printing end here with 1; a wrong command line
    // or setting gives 2.
    std::cerr << "txforms: " << e.what() << "\n";
    return 1;
  } catch (...) {
    std::cerr << "txforms: an unexpected failure\n";
    return 1;
  }
}
