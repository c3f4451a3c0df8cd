// TX_START: the operator's entry to the system. One process runs the eight programs.
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <exception>
#include <memory>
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

}  // namespace

int main(int argc, char** argv) {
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

  // The settings, the terminal and the state folder before the screen starts: a bad line,
  // no terminal or a folder that cannot be made stops the run with its message, nothing
  // started, and nothing made for a run that cannot start.
  tx::Settings user_settings;
  tx::UserFolders folders;
  try {
    const tx::EnvironmentLookup environment = tx::processEnvironment();
    folders = tx::userFolders(environment);
    user_settings = tx::loadSettings(tx::settingsFiles(folders), environment);
    tx::requireUsableTerminal();
    tx::makeFolder(folders.state);
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "TX_START: %s\n", e.what());
    return 2;
  }

  tx::TerminalSettings settings;
  settings.drive_dir = executableDir();
  auto slash = settings.drive_dir.rfind('/');
  settings.drive_b_dir =
      (slash == std::string::npos ? std::string(".") : settings.drive_dir.substr(0, slash)) + "/B";
  // The installation is never written to: the printer file is the user's own.
  settings.files_dir = folders.state;
  settings.printer = user_settings.printer;
  settings.sound = user_settings.sound;
  if (user_settings.printer_wait_ms > 0) {
    settings.printer_answer_ms = user_settings.printer_wait_ms;
  }

  // The record of every result shown, and the key log beside it; a relative record is
  // taken from the state folder, as the printer's paths are. Both are checked before the
  // screen starts: a record that is a link or a named pipe, or a folder that cannot be
  // written in, stops the run with its message.
  const std::string record_path = user_settings.record.empty() ? folders.state + "/record.jsonl"
                                  : user_settings.record[0] == '/'
                                      ? user_settings.record
                                      : folders.state + "/" + user_settings.record;
  try {
    tx::record::checkRunFiles(record_path);
  } catch (const tx::FileError& e) {
    std::fprintf(stderr, "TX_START: %s\n", e.what());
    return 2;
  }
  tx::record::RunFacts facts{record_path,
                             tx::record::newRunId(),
                             std::string(tx::versionNumber()),
                             std::string(tx::buildCommit()),
                             settings.printer,
                             settings.files_dir,
                             {}};
  facts.settings = user_settings;
  // The form viewer beside the programs draws the summary sheets, as it saves the forms.
  facts.forms_viewer = settings.drive_dir + "/txforms";

  std::unique_ptr<tx::TerminalPlatform> platform;
  try {
    platform = std::make_unique<tx::TerminalPlatform>(settings);
  } catch (const std::exception& e) {
    // A printer setting or a terminal that cannot be used.
    std::fprintf(stderr, "TX_START: %s\n", e.what());
    return 2;
  }
  int status = 0;
  std::string message;
  std::string record_failure;
  tx::Common common;
  std::size_t entries = 0;
  std::string key_log;
  try {
    tx::record::RunFiles files(std::move(facts), common, *platform, wallMicrosNow());
    const auto finish = [&](const std::string& ending) {
      record_failure = files.finish(ending);
      entries = files.recorder().ids().size();
      key_log = files.keyLogPath();
    };
    try {
      tx::RunResult result = tx::runSystem(tx::allPrograms(), common, *platform);
      status = result.status;
      message = result.message;
      finish("status " + std::to_string(result.status));
    } catch (const tx::EndedBySignal& ended) {
      finish("signal " + std::to_string(ended.signal));
      throw;
    }
  } catch (const tx::EndedBySignal& ended) {
    // Ctrl+C (the operator's Ctrl+Break), Ctrl+\, SIGTERM or SIGHUP.
    status = 128 + ended.signal;
    message = "ended by signal " + std::to_string(ended.signal);
  } catch (const std::exception& e) {
    // A fault of the run-time or of the record.
    status = 2;
    message = e.what();
  }
  // The terminal is given back before the messages, which then stay on the shell's screen.
  const std::vector<std::string> printer_faults = platform->endRun();
  platform.reset();
  // The record's failures, a line each: entries not written, summary sheets not drawn.
  std::istringstream record_failures(record_failure);
  for (std::string line; std::getline(record_failures, line);) {
    std::fprintf(stderr, "TX_START: %s\n", line.c_str());
  }
  if (!message.empty()) {
    std::fprintf(stderr, "TX_START: %s\n", message.c_str());
  }
  // Whoever set the printer up learns why it did not print.
  for (const std::string& reason : printer_faults) {
    std::fprintf(stderr, "TX_START: printer fault: %s\n", reason.c_str());
  }
  // Where the run's outputs went, a line each.
  const std::string printed = common.printing()
                                  ? tx::printerDestinationText(settings.printer, settings.files_dir)
                                  : "none (no printer connected)";
  std::fprintf(stderr, "TX_START: printer output: %s\n", printed.c_str());
  std::fprintf(stderr, "TX_START: record: %s (%zu %s)\n", record_path.c_str(), entries,
               entries == 1 ? "entry" : "entries");
  std::fprintf(stderr, "TX_START: key log: %s\n", key_log.empty() ? "none" : key_log.c_str());
  return status;
}
