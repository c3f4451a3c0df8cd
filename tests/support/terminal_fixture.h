// What the tests and measurements of the terminal platform share: fresh folders for its
// drives, an environment variable set for one test, and a text written at a place.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal/terminal.h"

namespace tx {

// A fresh folder for the current drive, with B beside it, and the run's own files.
struct DriveFolders {
  DriveFolders() {
    char pattern[] = "/tmp/terminal_test.XXXXXX";
    root = ::mkdtemp(pattern);
    std::filesystem::create_directories(root / "A");
    std::filesystem::create_directories(root / "B");
    std::filesystem::create_directories(root / "state");
  }
  ~DriveFolders() { std::filesystem::remove_all(root); }
  DriveFolders(const DriveFolders&) = delete;
  DriveFolders& operator=(const DriveFolders&) = delete;
  TerminalSettings settings() const {
    TerminalSettings s;
    s.drive_dir = root / "A";
    s.drive_b_dir = root / "B";
    s.files_dir = root / "state";
    return s;
  }
  std::filesystem::path root;
};

// Sets an environment variable (nullptr: unsets it) for one test, then puts it back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      old_ = old;
    }
    value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

inline void writeAt(TerminalPlatform& p, int row, int col, std::string_view text) {
  p.locate(row, col);
  p.write(text, false);
}

}  // namespace tx
