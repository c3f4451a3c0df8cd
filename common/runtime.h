// The resident run-time: runs one program at a time and hands the common block on.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/common_block.h"
#include "platform/core/platform.h"

namespace tx {

// One of the eight programs. A fresh object is made for every start, so every variable of
// the program starts at zero or empty.
class Program {
 public:
  virtual ~Program() = default;
  virtual void run(Common& common, Platform& platform) = 0;
};

// Thrown to end the running program and start `name` ("TX_PROJ" or "B:TX_PROJ").
struct ChainTo {
  std::string name;
};
// Thrown to end the running program without starting another.
struct EndProgram {};
// Thrown to stop the whole system with a message for the shell and an exit status.
struct ExitRun {
  int status;
  std::string message;
};

using ProgramFactory = std::function<std::unique_ptr<Program>()>;

class ProgramTable {
 public:
  void add(std::string name, ProgramFactory make);
  bool has(std::string_view name) const;
  std::unique_ptr<Program> make(std::string_view name) const;

 private:
  std::map<std::string, ProgramFactory, std::less<>> factories_;
};

// The name without a drive prefix: "B:TX_PROJ" gives "TX_PROJ".
std::string_view programName(std::string_view name);

struct RunResult {
  int status = 0;
  std::string message;
  std::vector<std::string> started;  // every program name started, drive prefix kept
};

// Starts `first` and follows the chain until a program ends. The common block lives for
// the whole run; the screen carries over from program to program. `on_start` hears every
// program name as it is started.
RunResult runSystem(const ProgramTable& programs, Common& common, Platform& platform,
                    std::string first = "TX_START",
                    const std::function<void(const std::string&)>& on_start = {});

}  // namespace tx
