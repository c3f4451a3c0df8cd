// txcase: runs case files through the programs, headless, in virtual time, one line each,
// and writes what their screens and forms showed.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "case/case_run.h"
#include "common/input_error.h"
#include "common/output_text.h"
#include "common/version.h"

namespace {

using tx::record::Json;

// Each path on the command line goes through runOne, which reads, checks and runs the case and
// packs the result into an Outcome. main prints the report line as soon as a case is done, but
// holds the JSON, CSV, printer and record texts until the last case has run, and then writes the
// ones asked for. The CSV is made from the JSON lines, so the two tell the same. A bad command
// line or a failed write gives exit status 2, a failed case 1.
constexpr const char* kUsage =
    "usage: txcase CASE.toml [CASE.toml ...] [--json FILE] [--csv FILE] [--printer FILE]\n"
    "              [--record FILE] [--shown-basis]\n"
    "       txcase --help | --version\n"
    "Checks each case file whole, refuses one with an answer the screens would refuse (naming\n"
    "the field and the screen's range), and runs the others through the programs headless,\n"
    "in order, one line each. --json writes the shown strings of each case as a JSON line\n"
    "({\"case\":..., \"shown\":{...}} or {\"case\":..., \"refused\":{...}}), --csv the same as\n"
    "rows of case, key and string, --printer the forms of all runs, --record their record\n"
    "entries (JSON Lines, as a run's record holds them). \"-\" is standard output.\n"
    "--shown-basis adds the design-basis accident screen's strings (basis.P.*).\n"
    "Exit status 0 when every case ran as its road says or was refused as its [expect] says.\n";

// `passed` starts false, so an early return from runOne counts as a failure unless it was set.
// `line` holds "case" and one of "shown", "refused" or "failed"; csvOf relies on that.
struct Outcome {
  Json line;         // the JSON line of the case
  std::string said;  // its report line
  bool passed = false;
  std::string printed;
  std::vector<Json> entries;
};

// A path without a slash works too: rfind gives npos, and npos + 1 wraps to 0. "cases/a.toml"
// gives "a", while a file named just ".toml" keeps its name, as the size must exceed 5.
std::string stemOf(const std::string& path) {
  std::string name = path.substr(path.rfind('/') + 1);
  if (name.size() > 5 && name.compare(name.size() - 5, 5, ".toml") == 0) {
    name.resize(name.size() - 5);
  }
  return name;
}

// An unreadable file or an InputError becomes a failed Outcome, so the cases after it still run.
// Until readCase has succeeded the case goes by its file's stem, afterwards by `c.name`.
Outcome runOne(const std::string& path, const tx::cases::CaseRunOptions& options) {
  Outcome o;
  std::error_code error;
  std::ifstream in;
  // A folder or a named pipe is not opened; the stream stays closed and the test below reports it.
  if (std::filesystem::is_regular_file(path, error)) {
    in.open(path, std::ios::binary);
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (!in.is_open() || !in) {
    o.line = {{"case", stemOf(path)}, {"failed", "cannot be read"}};
    o.said = path + ": cannot be read";
    return o;
  }
  tx::cases::CheckedCase c;
  try {
    c = tx::cases::readCase(text.str(), stemOf(path));
  } catch (const tx::InputError& e) {
    o.line = {{"case", stemOf(path)}, {"failed", e.what()}};
    o.said = path + ": " + e.what();
    return o;
  }
  if (c.refused) {
    o.line = {{"case", c.name},
              {"refused", {{"field", c.refused->field}, {"range", c.refused->range}}}};
    o.said = c.name + ": refused: " + c.refused->field + " (" + c.refused->range + ")";
    // A refusal that the case file does not expect leaves `passed` false. An expected one must
    // agree in both field and range.
    if (!c.expected) {
      return o;
    }
    o.passed = c.expected->field == c.refused->field && c.expected->range == c.refused->range;
    o.said += o.passed ? ", as expected"
                       : ", expected " + c.expected->field + " (" + c.expected->range + ")";
    return o;
  }
  const tx::cases::CaseRun run = tx::cases::runCase(c, options);
  o.line = {{"case", c.name}, {"shown", run.shown}};
  // Forms and entries are taken before the failure is looked at, so a run that failed midway still
  // adds them to --printer and --record; only its JSON line is replaced.
  o.printed = run.printed;
  o.entries = run.entries;
  if (!run.failure.empty()) {
    o.said = path + ": " +
             (run.failure_line > 0 ? "line " + std::to_string(run.failure_line) + ": " : "") +
             run.failure;
    o.line = {{"case", c.name}, {"failed", o.said}};
    return o;
  }
  o.said = c.name + ": ran, " + std::to_string(run.shown.size()) + " shown strings, " +
           std::to_string(run.entries.size()) + " record entries, " +
           std::to_string(run.printed.size()) + " printer bytes";
  // A run that ended with an error message can still pass: the message only joins the report line.
  if (run.shown.contains("error.message")) {
    o.said += ", ended by \"" + run.shown["error.message"].get<std::string>() + "\" in " +
              run.shown["error.program"].get<std::string>();
  }
  // Running at all is the failure where a refusal was expected; the JSON line keeps the shown
  // strings.
  if (c.expected) {
    o.said += ", but [expect] has it refused with " + c.expected->field;
    return o;
  }
  o.passed = true;
  return o;
}

// The whole field is quoted, so commas and line breaks inside need no care; a quote inside is
// doubled, so a"b becomes "a""b".
std::string csvField(const std::string& s) {
  std::string q = "\"";
  for (char ch : s) {
    q += ch == '"' ? std::string("\"\"") : std::string(1, ch);
  }
  return q + "\"";
}

// A case that ran gives a row for each shown string, a refused one two rows, a failed one a single
// row. The fixed keys are written with their quotes; the other fields get theirs from csvField.
std::string csvOf(const std::vector<Outcome>& outcomes) {
  std::string csv = "case,key,string\n";
  for (const Outcome& o : outcomes) {
    const std::string name = csvField(o.line["case"].get<std::string>());
    if (o.line.contains("shown")) {
      for (const auto& [key, value] : o.line["shown"].items()) {
        csv += name + "," + csvField(key) + "," + csvField(value.get<std::string>()) + "\n";
      }
    } else if (o.line.contains("refused")) {
      csv += name + ",\"refused.field\"," +
             csvField(o.line["refused"]["field"].get<std::string>()) + "\n";
      csv += name + ",\"refused.range\"," +
             csvField(o.line["refused"]["range"].get<std::string>()) + "\n";
    } else {
      csv += name + ",\"failed\"," + csvField(o.line["failed"].get<std::string>()) + "\n";
    }
  }
  return csv;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> cases;
  std::string json, csv, printer, record;
  tx::cases::CaseRunOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    std::string* target = arg == "--json"      ? &json
                          : arg == "--csv"     ? &csv
                          : arg == "--printer" ? &printer
                          : arg == "--record"  ? &record
                                               : nullptr;
    // Arguments are taken in order, and a file option swallows the one after it: in "--json
    // --help" the file is named "--help" and no usage is shown.
    if (arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--version") {
      std::printf("%s\n", tx::versionText().c_str());
      return 0;
    }
    if (arg == "--shown-basis") {
      options.design_basis_values = true;
    } else if (target) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "txcase: %s needs a file\n%s", tx::terminalText(arg).c_str(), kUsage);
        return 2;
      }
      *target = argv[++i];
    } else if (!arg.empty() && arg[0] != '-') {
      // A lone "-" or an empty argument does not count as a case path and falls to the error
      // below.
      cases.push_back(arg);
    } else {
      std::fprintf(stderr, "txcase: unexpected argument %s\n%s", tx::terminalText(arg).c_str(),
                   kUsage);
      return 2;
    }
  }
  if (cases.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  // With the strings or forms on standard output, the report lines go to standard error.
  std::FILE* report =
      json == "-" || csv == "-" || printer == "-" || record == "-" ? stderr : stdout;
  std::vector<Outcome> outcomes;
  bool all_passed = true;
  for (const std::string& path : cases) {
    outcomes.push_back(runOne(path, options));
    // A case name or path may hold anything: shown escaped, it cannot forge a line.
    std::fprintf(report, "%s %s\n", outcomes.back().passed ? "ok  " : "FAIL",
                 tx::terminalText(outcomes.back().said).c_str());
    all_passed = all_passed && outcomes.back().passed;
  }
  std::string lines, printed, entries;
  for (const Outcome& o : outcomes) {
    lines += o.line.dump() + "\n";
    printed += o.printed;
    for (const Json& e : o.entries) {
      entries += e.dump() + "\n";
    }
  }
  // An output not asked for has an empty path and is skipped, and the CSV is not even built then.
  // After a failed write the remaining outputs are still tried.
  bool written = true;
  for (const auto& [path, text] :
       {std::pair{json, lines}, std::pair{printer, printed}, std::pair{record, entries},
        std::pair{csv, csv.empty() ? std::string() : csvOf(outcomes)}}) {
    if (!path.empty() && !tx::writeOutput(path, text)) {
      std::fprintf(stderr, "txcase: %s: cannot be written\n", tx::terminalText(path).c_str());
      written = false;
    }
  }
  // A failed write outranks a failed case, so status 1 means that the outputs asked for were
  // written.
  if (!written) {
    return 2;
  }
  return all_passed ? 0 : 1;
}
