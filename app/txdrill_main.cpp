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
#include "drill/readings.h"
#include "drill/scenario.h"
#include "forms/viewer_arguments.h"
#include "platform/settings/settings.h"

namespace {

constexpr const char* kUsage =
    "usage: txdrill data SCENARIO.toml [--out DIR]\n"
    "       txdrill key SCENARIO.toml [--out DIR]\n"
    "       txdrill --help | --version\n"
    "data: the readings of every step worked backwards from the scenario's release, as the\n"
    "players would read them (NAME-data.pdf, .csv, .json). key: the projection each source\n"
    "method gives from those readings, run through the programs, beside the scenario's truth\n"
    "(NAME-key.pdf, .csv, .json, and each road as a case file in NAME-cases/ for txcase).\n"
    "The sheets take their paper, ink and drill text from the settings, as txforms does; the\n"
    "scenario's drill text and plant come first.\n"
    "DIR is the current folder by default. Exit status 0; 1 when a reading is one the screens\n"
    "would refuse (listed on standard error; the sheets mark it); 2 for a scenario that cannot\n"
    "be drilled, named by its field, step and the allowed range.\n";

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
    out += keep ? c : '-';
  }
  return out.empty() ? "drill" : out;
}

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
  const bool sizes = args.size() == 2 || (args.size() == 4 && args[2] == "--out");
  if (!sizes || (args[0] != "data" && args[0] != "key")) {
    std::cerr << kUsage;
    return 2;
  }
  const std::string& path = args[1];
  const std::filesystem::path out = args.size() == 4 ? args[3] : ".";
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
    std::cerr << "txdrill: " << path << ": " << e.message() << "\n";
    return 2;
  }
  tx::drill::SheetLook look;
  try {
    const tx::Settings settings = tx::loadSettings();
    const tx::forms::PdfOptions pdf = tx::forms::pdfDefaults(settings);
    look = {{pdf.paper, pdf.black},
            scenario.drill_text.empty() ? pdf.drill_text : scenario.drill_text,
            scenario.plant.empty() ? settings.plant_name : scenario.plant};
  } catch (const tx::SettingsError& e) {
    std::cerr << "txdrill: " << e.what() << "\n";
    return 2;
  }
  const std::vector<tx::drill::StepData> data = tx::drill::drillData(scenario);
  const std::string stem = fileNamePart(scenario.name);
  bool written = true;
  if (args[0] == "data") {
    written =
        write(out / (stem + "-data.pdf"), tx::drill::dataSheetsPdf(scenario, data, look)) &&
        write(out / (stem + "-data.csv"), tx::drill::dataCsv(data)) &&
        write(out / (stem + "-data.json"), tx::drill::dataJson(scenario, data).dump(2) + "\n");
  } else {
    const std::vector<tx::drill::KeyStep> key = tx::drill::answerKey(scenario, data);
    written =
        write(out / (stem + "-key.pdf"), tx::drill::answerKeyPdf(scenario, data, key, look)) &&
        write(out / (stem + "-key.csv"), tx::drill::keyCsv(key)) &&
        write(out / (stem + "-key.json"), tx::drill::keyJson(scenario, key).dump(2) + "\n");
    const std::filesystem::path cases = out / (stem + "-cases");
    std::filesystem::create_directories(cases, error);
    for (const tx::drill::KeyStep& s : key) {
      for (const tx::drill::KeyRoad& r : s.roads) {
        written = written && write(cases / (fileNamePart(r.name) + ".toml"), r.case_text);
      }
    }
  }
  if (!written) {
    return 2;
  }
  return sayRefused(data) > 0 ? 1 : 0;
}
