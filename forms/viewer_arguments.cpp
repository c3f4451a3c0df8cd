// The form viewer's command line.
#include "forms/viewer_arguments.h"

#include <algorithm>
#include <iterator>

namespace tx::forms {
namespace {

// One row of the option table. The parser finds a row by its exact name, hands the value to apply,
// which writes straight into the arguments, and remembers in spool_only_given that a spool_only
// row was met.
struct Option {
  const char* name;
  bool takes_value;
  bool spool_only;
  // A plain function pointer, so the table's lambdas can capture nothing. An option without a
  // value gets an empty string here.
  void (*apply)(ViewerArguments& a, const std::string& value);
};

// Each row overwrites its field, so the last of several repeated or opposed options wins: "--black
// --colour" leaves black false. The usage text and the message listing the spool-only options are
// written by hand and have to follow a change here.
constexpr Option kOptions[] = {
    {"--pdf", true, false, [](ViewerArguments& a, const std::string& v) { a.pdf_file = v; }},
    {"--text", true, false, [](ViewerArguments& a, const std::string& v) { a.text_file = v; }},
    {"--paper", true, false,
     [](ViewerArguments& a, const std::string& v) {
       // The comparison is exact: "A4" and "a4" both pass, but "Letter" with a capital is refused.
       if (v == "a4" || v == "A4") {
         a.spool.pdf.paper = Paper::A4;
       } else if (v == "letter") {
         a.spool.pdf.paper = Paper::Letter;
       } else {
         throw UsageError{"unknown paper " + v + " (letter or a4)"};
       }
     }},
    {"--black", false, false,
     [](ViewerArguments& a, const std::string&) { a.spool.pdf.black = true; }},
    {"--colour", false, false,
     [](ViewerArguments& a, const std::string&) { a.spool.pdf.black = false; }},
    {"--drill-text", true, false,
     [](ViewerArguments& a, const std::string& v) { a.spool.pdf.drill_text = v; }},
    {"--spool", true, false, [](ViewerArguments& a, const std::string& v) { a.spool_folder = v; }},
    {"--summary", true, false,
     [](ViewerArguments& a, const std::string& v) { a.summary_record = v; }},
    {"--id", true, false, [](ViewerArguments& a, const std::string& v) { a.summary_id = v; }},
    {"--plant-name", true, false,
     [](ViewerArguments& a, const std::string& v) { a.plant_name = v; }},
    {"--lp", false, true,
     [](ViewerArguments& a, const std::string&) { a.spool.queue = QueueHandOff::Pdf; }},
    {"--lp-raw", false, true,
     [](ViewerArguments& a, const std::string&) { a.spool.queue = QueueHandOff::RawBytes; }},
    {"--queue", true, true,
     [](ViewerArguments& a, const std::string& v) { a.spool.queue_name = v; }},
    {"--clock", true, true,
     [](ViewerArguments& a, const std::string& v) {
       a.clock = parseOperatorClock(v);
       if (!a.clock) {
         throw UsageError{"the clock " + v + " is not a date and time MM-DD-YYYY HH:MM:SS"};
       }
     }},
    {"--retry", false, true, [](ViewerArguments& a, const std::string&) { a.spool.retry = true; }},
    {"--check", false, true, [](ViewerArguments& a, const std::string&) { a.check = true; }},
};

}  // namespace

const char* const kViewerUsage =
    "usage: txforms [--pdf FILE] [--text FILE] [PDF OPTIONS] [INPUT]\n"
    "       txforms --spool DIR [--lp | --lp-raw] [--queue NAME] [PDF OPTIONS]\n"
    "               [--clock \"MM-DD-YYYY HH:MM:SS\"] [--retry] [--check]\n"
    "       txforms --summary RECORD [--id ID] [--plant-name TEXT] [--pdf FILE] [PDF OPTIONS]\n"
    "       txforms --version\n"
    "PDF OPTIONS: [--paper letter|a4] [--black | --colour] [--drill-text TEXT]\n"
    "Reads the printer stream from INPUT (standard input when absent or \"-\").\n"
    "Without --pdf or --text the text goes to standard output; FILE \"-\" is standard output.\n"
    "--spool saves the form read from standard input as DIR/<date>_<time>_<form>.pdf;\n"
    "--lp also prints that PDF with lp, --lp-raw gives lp the raw bytes (lp -o raw).\n"
    "--clock is the operator's clock, naming a form that has no date or time of its own;\n"
    "--retry replaces the user's own newest file of the form's name (a resend);\n"
    "--check only checks the options and the folder, writes nothing and reads no input:\n"
    "status 0 when they can work, 2 with the reason otherwise.\n"
    "--drill-text TEXT stamps TEXT on every sheet of the PDF (\"\" for none); --colour undoes\n"
    "--black. The paper, colour and drill_text settings (see txforms(1)) are the defaults.\n"
    "--summary draws the Emergency Director's summary sheet of the projection ID of the\n"
    "record file RECORD (without --id its last projection) into FILE, by default\n"
    "ID_summary.pdf; --plant-name TEXT heads it, by default the plant_name setting.\n"
    "--version gives the version, the commit and its date.\n";

// The PDF defaults of the settings files and the environment, as TX_START reads them.
PdfOptions pdfDefaults(const tx::Settings& settings) {
  PdfOptions pdf;
  pdf.paper = settings.paper == tx::PaperSize::A4 ? Paper::A4 : Paper::Letter;
  // The setting says colour and the option says black, so the value is inverted.
  pdf.black = !settings.colour;
  pdf.drill_text = settings.drill_text;
  return pdf;
}

// Works in two steps: the loop applies the options from left to right, then the checks below judge
// the combination. Because they wait for the last argument, "--id 5 --summary R" is as good as the
// reverse order.
ViewerArguments parseViewerArguments(const std::vector<std::string>& args,
                                     const PdfOptions& defaults) {
  ViewerArguments a;
  // Must come before the loop, or the defaults would overwrite what --paper, --black, --colour and
  // --drill-text set.
  a.spool.pdf = defaults;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Returns before the combination checks, so "--id 5 --help" still asks for help. An error
    // earlier on the line is thrown first, and in "--pdf --help" the word is the file name.
    if (arg == "--help" || arg == "-h") {
      a.asked = ViewerArguments::Asked::Help;
      return a;
    }
    if (arg == "--version") {
      a.asked = ViewerArguments::Asked::Version;
      return a;
    }
    // Only whole names match: "--pdf=x" finds no row and, beginning with '-', ends as an
    // unexpected argument.
    const auto option = std::find_if(std::begin(kOptions), std::end(kOptions),
                                     [&](const Option& o) { return arg == o.name; });
    if (option != std::end(kOptions)) {
      // Only the presence of a next argument is tested, not its look: "--pdf --text" names a file
      // "--text", and an empty value such as --drill-text "" is accepted.
      if (option->takes_value && i + 1 >= args.size()) {
        throw UsageError{arg + " needs a value"};
      }
      // Stepping i here keeps the loop from reading the value again as an argument of its own.
      option->apply(a, option->takes_value ? args[++i] : std::string());
      a.spool_only_given = a.spool_only_given || option->spool_only;
    } else if ((arg.empty() || arg[0] != '-' || arg == "-") && !a.input_given) {
      a.input = arg;
      a.input_given = true;
    } else {
      throw UsageError{"unexpected argument " + arg};
    }
  }
  if (a.summary_id && !a.summary_record) {
    throw UsageError{"--id goes with --summary"};
  }
  if (a.plant_name && !a.summary_record) {
    throw UsageError{"--plant-name goes with --summary"};
  }
  if (a.summary_record) {
    // --pdf is missing from this test because it names the summary's output.
    if (a.spool_folder || a.text_file || a.input_given || a.spool_only_given) {
      throw UsageError{"--summary reads its record and writes one PDF (--pdf)"};
    }
  } else if (a.spool_folder) {
    // input_given rather than the text of input is tested, so even an explicit "-" is refused
    // beside --spool.
    if (a.pdf_file || a.text_file || a.input_given) {
      throw UsageError{"--spool reads standard input and writes only into its folder"};
    }
    a.spool.folder = *a.spool_folder;
  } else if (a.pdf_file == "-" && a.text_file == "-") {
    throw UsageError{"--pdf and --text cannot both be standard output"};
  } else if (a.spool_only_given) {
    // Reached only when neither --summary nor --spool was given.
    throw UsageError{"--lp, --lp-raw, --queue, --clock, --retry and --check go with --spool"};
  }
  return a;
}

}  // namespace tx::forms
