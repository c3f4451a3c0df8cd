// TX_START: the operator's entry to the system. One process runs the eight programs.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "app/program_table.h"
#include "platform/terminal.h"

namespace {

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

}  // namespace

int main(int argc, char** argv) {
  (void)argc;
  const std::string self = baseName(argv[0]);
  if (self != "TX_START") {
    std::fprintf(stderr, "%s is started by the system; start TX_START.\n", self.c_str());
    return 2;
  }
  tx::TerminalSettings settings;
  settings.drive_dir = executableDir();
  auto slash = settings.drive_dir.rfind('/');
  settings.drive_b_dir =
      (slash == std::string::npos ? std::string(".") : settings.drive_dir.substr(0, slash)) + "/B";
  if (const char* p = std::getenv("TORVEX_PRINTER")) {
    settings.printer = p;
  }

  tx::RunResult result;
  try {
    tx::TerminalPlatform platform(settings);
    tx::Common common;
    result = tx::runSystem(tx::allPrograms(), common, platform);
  } catch (const tx::EndedBySignal& ended) {
    // Ctrl+C (the operator's Ctrl+Break), SIGTERM or SIGHUP; the terminal is given back.
    std::fprintf(stderr, "TX_START: ended by signal %d\n", ended.signal);
    return 128 + ended.signal;
  } catch (const std::exception& e) {
    // A printer setting or a terminal that cannot be used, or a fault of the run-time.
    std::fprintf(stderr, "TX_START: %s\n", e.what());
    return 2;
  }
  if (!result.message.empty()) {
    std::fprintf(stderr, "TX_START: %s\n", result.message.c_str());
  }
  return result.status;
}
