// txforms: the form viewer. Reads the system's ESC/P printer stream (a file or standard
// input) and writes it as PDF and plain text, or, in spool mode, saves each form the
// printer destination hands over as a PDF in a folder.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "forms/escp_stream.h"
#include "forms/form_name.h"
#include "forms/pdf_render.h"
#include "forms/spool.h"
#include "forms/text_render.h"

namespace {

using namespace tx::forms;

constexpr const char* kUsage =
    "usage: txforms [--pdf FILE] [--text FILE] [--paper letter|a4] [--black] [INPUT]\n"
    "       txforms --spool DIR [--lp | --lp-raw] [--queue NAME] [--paper letter|a4] [--black]\n"
    "               [--clock \"MM-DD-YYYY HH:MM:SS\"] [--retry] [--check]\n"
    "Reads the printer stream from INPUT (standard input when absent or \"-\").\n"
    "Without --pdf or --text the text goes to standard output; FILE \"-\" is standard output.\n"
    "--spool saves the form read from standard input as DIR/<date>_<time>_<form>.pdf;\n"
    "--lp also prints that PDF with lp, --lp-raw gives lp the raw bytes (lp -o raw).\n"
    "--clock is the operator's clock, naming a form that has no date or time of its own;\n"
    "--retry replaces the newest file of the form's name (a resend after a fault);\n"
    "--check only checks the options and the folder, writes nothing and reads no input:\n"
    "status 0 when they can work, 2 with the reason otherwise.\n";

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
};

struct UsageError {
  std::string what;
};

struct Option {
  const char* name;
  bool takes_value;
  bool spool_only;
  void (*apply)(Arguments& a, const std::string& value);
};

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
    {"--spool", true, false, [](Arguments& a, const std::string& v) { a.spool_folder = v; }},
    {"--lp", false, true,
     [](Arguments& a, const std::string&) { a.spool.queue = QueueHandOff::Pdf; }},
    {"--lp-raw", false, true,
     [](Arguments& a, const std::string&) { a.spool.queue = QueueHandOff::RawBytes; }},
    {"--queue", true, true, [](Arguments& a, const std::string& v) { a.spool.queue_name = v; }},
    {"--clock", true, true,
     [](Arguments& a, const std::string& v) {
       a.clock = parseOperatorClock(v);
       if (!a.clock) {
         throw UsageError{"the clock " + v + " is not a date and time MM-DD-YYYY HH:MM:SS"};
       }
     }},
    {"--retry", false, true, [](Arguments& a, const std::string&) { a.spool.retry = true; }},
    {"--check", false, true, [](Arguments& a, const std::string&) { a.check = true; }},
};

Arguments parse(int argc, char** argv) {
  Arguments a;
  std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      std::exit(0);
    }
    const auto option = std::find_if(std::begin(kOptions), std::end(kOptions),
                                     [&](const Option& o) { return arg == o.name; });
    if (option != std::end(kOptions)) {
      if (option->takes_value && i + 1 >= args.size()) {
        throw UsageError{arg + " needs a value"};
      }
      option->apply(a, option->takes_value ? args[++i] : std::string());
      a.spool_only_given = a.spool_only_given || option->spool_only;
    } else if ((arg.empty() || arg[0] != '-' || arg == "-") && !a.input_given) {
      a.input = arg;
      a.input_given = true;
    } else {
      throw UsageError{"unexpected argument " + arg};
    }
  }
  if (a.spool_folder) {
    if (a.pdf_file || a.text_file || a.input_given) {
      throw UsageError{"--spool reads standard input and writes only into its folder"};
    }
    a.spool.folder = *a.spool_folder;
  } else if (a.spool_only_given) {
    throw UsageError{"--lp, --lp-raw, --queue, --clock, --retry and --check go with --spool"};
  }
  return a;
}

std::string readAll(const std::string& input) {
  if (input == "-") {
    return std::string(std::istreambuf_iterator<char>(std::cin), {});
  }
  std::ifstream in(input, std::ios::binary);
  if (!in) {
    throw FormsError(input + " cannot be read");
  }
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeOut(const std::string& file, const std::string& bytes) {
  if (file == "-") {
    std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::cout.flush();
    if (!std::cout) {
      throw FormsError("standard output cannot be written");
    }
    return;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    throw FormsError(file + " cannot be written");
  }
}

int view(const Arguments& a) {
  const PrinterStream stream = readPrinterStream(readAll(a.input));
  if (stream.pages.empty()) {
    std::cerr << "txforms: the input holds no form\n";
    return 1;
  }
  if (a.pdf_file) {
    writeOut(*a.pdf_file, renderPdf(stream, a.spool.pdf));
  }
  if (a.text_file || !a.pdf_file) {
    writeOut(a.text_file.value_or("-"), renderText(stream));
  }
  if (stream.unknown_bytes > 0) {
    std::cerr << "txforms: skipped " << stream.unknown_bytes << " unknown byte"
              << (stream.unknown_bytes == 1 ? "" : "s") << "\n";
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const Arguments a = parse(argc, argv);
    if (a.spool_folder && a.check) {
      try {
        checkSpool(a.spool);
      } catch (const FormsError& e) {
        std::cerr << "txforms: " << e.what() << "\n";
        return 2;
      }
      return 0;
    }
    if (a.spool_folder) {
      spoolForm(readAll("-"), a.spool, a.clock.value_or(localClock(std::time(nullptr))));
      return 0;
    }
    return view(a);
  } catch (const UsageError& e) {
    std::cerr << "txforms: " << e.what << "\n" << kUsage;
    return 2;
  } catch (const FormsError& e) {
    std::cerr << "txforms: " << e.what() << "\n";
    return 1;
  }
}
