// TX_START: the operator's entry to the system. One process runs the eight programs.
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/version.h"
#include "platform/files/owned_files.h"
#include "platform/settings/settings.h"
#include "platform/settings/user_paths.h"
#include "platform/terminal/curses_display.h"
#include "platform/terminal/printer_sink.h"
#include "platform/terminal/terminal.h"
#include "programs/program_table.h"
#include "record/run_files.h"

namespace {

constexpr const char* kUsage =
    "usage: TX_START [--help | --version]\n"
    "Starts Personal TORVEX, the emergency dose projection, on the terminal of its standard\n"
    "input and output. The settings are read from /etc/torvex/torvex.conf,\n"
    "$XDG_CONFIG_DIRS/torvex/torvex.conf, $XDG_CONFIG_HOME/torvex/torvex.conf and the\n"
    "TORVEX_* variables; forms and files of a run go to $XDG_STATE_HOME/torvex/.\n"
    "See TX_START(1).\n";

std::string executableDir() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) {
    return ".";
  }
  std::string path(buf, static_cast<std::size_t>(n));
  auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string baseName(const char* path) {
  std::string s(path);
  auto slash = s.rfind('/');
  return slash == std::string::npos ? s : s.substr(slash + 1);
}

std::int64_t wallMicrosNow() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The answer to the command line where it has one: the exit status of a wrong start name,
// a --help or --version answered without a terminal, or an argument the program does not
// take. Nothing for a plain start.
std::optional<int> commandLineAnswer(int argc, char** argv) {
  const std::string self = baseName(argv[0]);
  if (self != "TX_START") {
    std::fprintf(stderr, "%s is started by the system; start TX_START.\n", self.c_str());
    return 2;
  }
  // The program takes no options of its own; these answer without a terminal.
  if (argc == 2 && std::string(argv[1]) == "--help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc == 2 && std::string(argv[1]) == "--version") {
    std::printf("%s\n", tx::versionText().c_str());
    return 0;
  }
  if (argc > 1) {
    std::fprintf(stderr, "TX_START: unexpected argument %s\n%s", argv[1], kUsage);
    return 2;
  }
  return std::nullopt;
}

// The user's settings and folders, read before the screen starts.
struct UserSetup {
  tx::Settings settings;
  tx::UserFolders folders;
};

// The settings, the terminal and the state folder before the screen starts: a bad line,
// no terminal or a folder that cannot be made stops the run with its message (thrown),
// nothing started, and nothing made for a run that cannot start.
UserSetup setUpBeforeTheScreen() {
  UserSetup setup;
  const tx::EnvironmentLookup environment = tx::processEnvironment();
  setup.folders = tx::userFolders(environment);
  setup.settings = tx::loadSettings(tx::settingsFiles(setup.folders), environment);
  tx::requireUsableTerminal();
  tx::makeFolder(setup.folders.state);
  return setup;
}

// The drives beside the installed programs, the printer and the sound as the user set them.
tx::TerminalSettings terminalSettings(const UserSetup& setup) {
  tx::TerminalSettings settings;
  settings.drive_dir = executableDir();
  auto slash = settings.drive_dir.rfind('/');
  settings.drive_b_dir =
      (slash == std::string::npos ? std::string(".") : settings.drive_dir.substr(0, slash)) + "/B";
  // The installation is never written to: the printer file is the user's own.
  settings.files_dir = setup.folders.state;
  settings.printer = setup.settings.printer;
  settings.sound = setup.settings.sound;
  if (setup.settings.printer_wait_ms > 0) {
    settings.printer_answer_ms = setup.settings.printer_wait_ms;
  }
  return settings;
}

// The record of every result shown; a relative record is taken from the state folder, as
// the printer's paths are.
std::string recordPath(const UserSetup& setup) {
  const std::string& record = setup.settings.record;
  if (record.empty()) {
    return setup.folders.state + "/record.jsonl";
  }
  return record[0] == '/' ? record : setup.folders.state + "/" + record;
}

tx::record::RunFacts runFacts(const UserSetup& setup, const tx::TerminalSettings& settings,
                              const std::string& record_path) {
  tx::record::RunFacts facts;
  facts.record_path = record_path;
  facts.run_id = tx::record::newRunId();
  facts.version = tx::versionNumber();
  facts.commit = tx::buildCommit();
  facts.printer_setting = settings.printer;
  facts.files_dir = settings.files_dir;
  facts.settings = setup.settings;
  // The form viewer beside the programs draws the summary sheets, as it saves the forms.
  facts.forms_viewer = settings.drive_dir + "/txforms";
  return facts;
}

// How a run ended, and what its record and key log kept.
struct RunEnding {
  int status = 0;
  std::string message;
  std::string record_failure;
  std::size_t entries = 0;
  std::string key_log;
};

// The eight programs run on the terminal, with the record and the key log beside them.
RunEnding runRecorded(tx::record::RunFacts facts, tx::Common& common,
                      tx::TerminalPlatform& platform) {
  RunEnding ending;
  try {
    tx::record::RunFiles files(std::move(facts), common, platform, wallMicrosNow());
    const auto finish = [&](const std::string& how) {
      ending.record_failure = files.finish(how);
      ending.entries = files.recorder().ids().size();
      ending.key_log = files.keyLogPath();
    };
    try {
      tx::RunResult result = tx::runSystem(tx::allPrograms(), common, platform);
      ending.status = result.status;
      ending.message = result.message;
      finish("status " + std::to_string(result.status));
    } catch (const tx::EndedBySignal& ended) {
      finish("signal " + std::to_string(ended.signal));
      throw;
    }
  } catch (const tx::EndedBySignal& ended) {
    // Ctrl+C (the operator's Ctrl+Break), Ctrl+\, SIGTERM or SIGHUP.
    ending.status = 128 + ended.signal;
    ending.message = "ended by signal " + std::to_string(ended.signal);
  } catch (const std::exception& e) {
    // A fault of the run-time or of the record.
    ending.status = 2;
    ending.message = e.what();
  }
  return ending;
}

// What the run leaves on the shell's screen once the terminal is given back: its failures,
// then where its outputs went, a line each.
void sayTheEnd(const RunEnding& ending, const std::vector<std::string>& printer_faults,
               const std::string& printed, const std::string& record_path) {
  // The record's failures, a line each: entries not written, summary sheets not drawn.
  std::istringstream record_failures(ending.record_failure);
  for (std::string line; std::getline(record_failures, line);) {
    std::fprintf(stderr, "TX_START: %s\n", line.c_str());
  }
  if (!ending.message.empty()) {
    std::fprintf(stderr, "TX_START: %s\n", ending.message.c_str());
  }
  // Whoever set the printer up learns why it did not print.
  for (const std::string& reason : printer_faults) {
    std::fprintf(stderr, "TX_START: printer fault: %s\n", reason.c_str());
  }
  std::fprintf(stderr, "TX_START: printer output: %s\n", printed.c_str());
  std::fprintf(stderr, "TX_START: record: %s (%zu %s)\n", record_path.c_str(), ending.entries,
               ending.entries == 1 ? "entry" : "entries");
  std::fprintf(stderr, "TX_START: key log: %s\n",
               ending.key_log.empty() ? "none" : ending.key_log.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (const std::optional<int> answered = commandLineAnswer(argc, argv)) {
    return *answered;
  }
  UserSetup setup;
  try {
    setup = setUpBeforeTheScreen();
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "TX_START: %s\n", e.what());
    return 2;
  }
  const tx::TerminalSettings settings = terminalSettings(setup);

  // The record and the key log beside it are checked before the screen starts: a record
  // that is a link or a named pipe, or a folder that cannot be written in, stops the run
  // with its message.
  const std::string record_path = recordPath(setup);
  try {
    tx::record::checkRunFiles(record_path);
  } catch (const tx::FileError& e) {
    std::fprintf(stderr, "TX_START: %s\n", e.what());
    return 2;
  }

  std::unique_ptr<tx::TerminalPlatform> platform;
  try {
    platform = std::make_unique<tx::TerminalPlatform>(settings);
  } catch (const std::exception& e) {
    // A printer setting or a terminal that cannot be used.
    std::fprintf(stderr, "TX_START: %s\n", e.what());
    return 2;
  }
  tx::Common common;
  const RunEnding ending = runRecorded(runFacts(setup, settings, record_path), common, *platform);
  // The terminal is given back before the messages, which then stay on the shell's screen.
  const std::vector<std::string> printer_faults = platform->endRun();
  platform.reset();
  const std::string printed = common.printing()
                                  ? tx::printerDestinationText(settings.printer, settings.files_dir)
                                  : "none (no printer connected)";
  sayTheEnd(ending, printer_faults, printed, record_path);
  return ending.status;
}
