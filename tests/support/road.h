// A road through the system on the headless platform: script keys, run, look at the screen,
// the common block, the printer bytes and the programs started.
#pragma once

#include <string>
#include <vector>

#include "common/common_block.h"
#include "platform/core/headless.h"
#include "programs/program_table.h"

namespace tx::test {

struct Road {
  HeadlessPlatform platform;
  Common common;
  std::vector<std::string> started;
  RunResult result;
  bool ended = false;  // the system ended by itself (not by the end of the script)

  // Runs from `first` until the script has no key left for a read, or the system ends.
  Road& run(const std::string& first = "TX_START");

  std::string text(int row, int col, int n) const { return platform.screen().text(row, col, n); }
  std::string line(int row) const { return platform.screen().line(row); }
  std::string screen() const { return platform.screen().dump(); }
  // The program running when the script ran out (the last one started).
  std::string current() const { return started.empty() ? "" : started.back(); }
};

}  // namespace tx::test
