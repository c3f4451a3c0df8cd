// txdrill: the controllers' data of a drill scenario and the answer key the players'
// projections are marked against.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/output_text.h"
#include "common/version.h"
#include "drill/answer_key.h"
#include "drill/drill_sheets.h"
#include "drill/drill_tables.h"
#include "drill/marking.h"
#include "drill/readings.h"
#include "drill/scenario.h"
#include "forms/viewer_arguments.h"
#include "platform/settings/settings.h"
#include "record/record_reader.h"

namespace {

// The three commands share one path: main checks the arguments, reads the scenario, settles the
// look of the sheets and works out the readings with drillData. From there "data" writes the
// readings, "key" passes them through answerKey and writes projections and case files, and "mark"
// sets a record against that same key. Output files go through write, which names each finished
// one on standard output, while complaints go to standard error. For "data" and "key" the refused
// readings are listed last, once the files are written.
constexpr const char* kUsage =
    "usage: txdrill data SCENARIO.toml [--out DIR]\n"
    "       txdrill key SCENARIO.toml [--out DIR]\n"
    "       txdrill mark SCENARIO.toml RECORD [--out DIR]\n"
    "       txdrill --help | --version\n"
    "data: the readings of every step worked backwards from the scenario's release, as the\n"
    "players would read them (NAME-data.pdf, .csv, .json). key: the projection each source\n"
    "method gives from those readings, run through the programs, beside the scenario's truth\n"
    "(NAME-key.pdf, .csv, .json, and each road as a case file in NAME-cases/ for txcase).\n"
    "mark: every projection of the players' record matched to its step by the operator's\n"
    "clock and set beside the key, flagged where it departs by more than the scenario's factor\n"
    "(NAME-mark.pdf, .csv, .json, with the drill's time line).\n"
    "The sheets take their paper, ink and drill text from the settings, as txforms does; the\n"
    "scenario's drill text and plant come first.\n"
    "DIR is the current folder by default. Exit status 0; 1 when a reading is one the screens\n"
    "would refuse (listed on standard error; the sheets mark it); 2 for a scenario that cannot\n"
    "be drilled, named by its field, step and the allowed range.\n";

// Folders and a trailing ".toml" fall away: "drills/north.toml" gives "north". A file named just
// ".toml" keeps its name, as the size must exceed 5.
std::string stemOf(const std::string& path) {
  std::string name = std::filesystem::path(path).filename().string();
  if (name.size() > 5 && name.compare(name.size() - 5, 5, ".toml") == 0) {
    name.resize(name.size() - 5);
  }
  return name;
}

// A name safe as a part of a file name: letters, digits, "-" and "_" kept, the rest "-".
std::string fileNamePart(const std::string& name) {
  std::string out;
  for (const char c : name) {
    const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_';
    // This goes byte by byte, so a character of several bytes gives a dash for each of them: "Unit
    // 2/é" in UTF-8 becomes "Unit-2---".
    out += keep ? c : '-';
  }
  return out.empty() ? "drill" : out;
}

// The result lets callers chain writes with &&: the first failure stops the chain, and the files
// written before it stay.
bool write(const std::filesystem::path& path, const std::string& text) {
  if (tx::writeOutput(path.string(), text)) {
    std::cout << path.string() << "\n";
    return true;
  }
  std::cerr << "txdrill: " << path.string() << ": cannot be written\n";
  return false;
}

// The readings the screens would refuse, each said once; their count.
int sayRefused(const std::vector<tx::drill::StepData>& data) {
  // main turns a count above zero into exit status 1.
  int refused = 0;
  for (const tx::drill::StepData& d : data) {
    for (const tx::drill::Reading& r : d.readings) {
      if (r.refused) {
        std::cerr << "txdrill: step " << d.step << ": " << r.field << " "
                  << (r.text.empty() ? std::string("(no number)") : r.text) << ": " << r.note
                  << "\n";
        ++refused;
      }
    }
  }
  return refused;
}

// Marks the record at `record_path`; the files are `stem`-mark.csv and .json.
bool mark(const tx::drill::Scenario& scenario, const std::vector<tx::drill::StepData>& data,
          const std::string& record_path, const std::filesystem::path& stem,
          const tx::drill::SheetLook& look) {
  std::error_code error;
  std::ifstream in;
  // A folder or a named pipe is not opened and ends in the message below.
  if (std::filesystem::is_regular_file(record_path, error)) {
    in.open(record_path, std::ios::binary);
  }
  if (!in.is_open()) {
    std::cerr << "txdrill: " << record_path << ": cannot be read\n";
    return false;
  }
  const tx::record::RecordContents record = tx::record::readRecord(in, record_path, "txdrill");
  // Warnings do not stop the marking, which goes on with what the reader returned.
  for (const std::string& warning : record.warnings) {
    std::cerr << "txdrill: " << tx::terminalText(warning) << "\n";
  }
  // The key is worked out afresh from the scenario and its readings; files written earlier by the
  // "key" command are not read.
  const tx::drill::Marking marking =
      tx::drill::markRecord(scenario, tx::drill::answerKey(scenario, data), record);
  int departs = 0;
  int outside = 0;
  for (const tx::drill::MarkedProjection& p : marking.projections) {
    departs += p.departs;
    // Step 0 stands for a projection outside the time line, so a real step must not carry that
    // number.
    outside += p.step == 0;
  }
  const std::size_t marked = marking.projections.size();
  std::cerr << "txdrill: " << marked << (marked == 1 ? " projection" : " projections")
            << " marked, " << departs << " depart from the key, " << outside
            << " outside the time line\n";
  // `stem` holds the folder and the start of the file name, so the ending is added to its string:
  // "out/north" gives "out/north-mark.pdf", where the path operator "/" would make a folder of it.
  return write(stem.string() + "-mark.pdf", tx::drill::markingPdf(scenario, marking, look)) &&
         write(stem.string() + "-mark.csv", tx::drill::markCsv(marking)) &&
         write(stem.string() + "-mark.json", tx::drill::markJson(scenario, marking).dump(2) + "\n");
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--help") {
    std::cout << kUsage;
    return 0;
  }
  if (args.size() == 1 && args[0] == "--version") {
    std::cout << tx::versionText() << "\n";
    return 0;
  }
  // The command itself counts as an operand: "mark S.toml R --out D" has five arguments, three
  // operands, and "--out" at index 3.
  const std::size_t operands = !args.empty() && args[0] == "mark" ? 3 : 2;
  const bool sizes =
      args.size() == operands || (args.size() == operands + 2 && args[operands] == "--out");
  // `sizes` is tested first: it is false for an empty command line, so `args[0]` is not touched
  // then.
  if (!sizes || (args[0] != "data" && args[0] != "key" && args[0] != "mark")) {
    std::cerr << kUsage;
    return 2;
  }
  const std::string& path = args[1];
  const std::filesystem::path out = args.size() > operands ? args[operands + 1] : ".";
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::error_code error;
  if (!in.is_open() || !in || !std::filesystem::is_regular_file(path, error)) {
    std::cerr << "txdrill: " << path << ": cannot be read\n";
    return 2;
  }
  tx::drill::Scenario scenario;
  try {
    scenario = tx::drill::readScenario(text.str(), stemOf(path));
  } catch (const tx::drill::ScenarioError& e) {
    std::cerr << "txdrill: " << tx::terminalText(path + ": " + e.message()) << "\n";
    return 2;
  }
  // The settings are loaded only now, so a scenario error is reported before a bad setting. Paper
  // and ink come from the settings; drill text and plant do so only where the scenario leaves them
  // empty.
  tx::drill::SheetLook look;
  try {
    const tx::Settings settings = tx::loadSettings();
    const tx::forms::PdfOptions pdf = tx::forms::pdfDefaults(settings);
    look = {{pdf.paper, pdf.black},
            scenario.drill_text.empty() ? pdf.drill_text : scenario.drill_text,
            scenario.plant.empty() ? settings.plant_name : scenario.plant};
  } catch (const tx::SettingsError& e) {
    std::cerr << "txdrill: " << tx::terminalText(e.what()) << "\n";
    return 2;
  }
  // One set of readings feeds all three commands, so the key and the marking rest on the same
  // numbers as the data sheets.
  const std::vector<tx::drill::StepData> data = tx::drill::drillData(scenario);
  // Output files are named after the scenario's name, made fit for a file name, and not directly
  // after the path given.
  const std::string stem = fileNamePart(scenario.name);
  bool written = true;
  if (args[0] == "data") {
    written =
        write(out / (stem + "-data.pdf"), tx::drill::dataSheetsPdf(scenario, data, look)) &&
        write(out / (stem + "-data.csv"), tx::drill::dataCsv(data)) &&
        write(out / (stem + "-data.json"), tx::drill::dataJson(scenario, data).dump(2) + "\n");
  } else if (args[0] == "mark") {
    // Projections that depart from the key do not change the exit status; only a record that
    // cannot be read or a file that cannot be written does.
    return mark(scenario, data, args[2], out / stem, look) ? 0 : 2;
  } else {
    const std::vector<tx::drill::KeyStep> key = tx::drill::answerKey(scenario, data);
    written =
        write(out / (stem + "-key.pdf"), tx::drill::answerKeyPdf(scenario, data, key, look)) &&
        write(out / (stem + "-key.csv"), tx::drill::keyCsv(key)) &&
        write(out / (stem + "-key.json"), tx::drill::keyJson(scenario, key).dump(2) + "\n");
    const std::filesystem::path cases = out / (stem + "-cases");
    // With an error code given, a failure here does not throw; it shows when the first case file
    // cannot be written.
    std::filesystem::create_directories(cases, error);
    for (const tx::drill::KeyStep& s : key) {
      for (const tx::drill::KeyRoad& r : s.roads) {
        // `written` is tested first, so after one failure, also one among the sheets above, no
        // further case file is tried.
        written = written && write(cases / (fileNamePart(r.name) + ".toml"), r.case_text);
      }
    }
  }
  if (!written) {
    return 2;
  }
  // Refused readings do not hold back the files: status 1 comes with a full set of them.
  return sayRefused(data) > 0 ? 1 : 0;
}
