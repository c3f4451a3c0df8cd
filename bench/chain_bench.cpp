// The time from a chain step to the next program's first key read, on the headless
// platform: the cost of one hand-over in the resident run-time.
#include <benchmark/benchmark.h>

#include "common/chain.h"
#include "common/console.h"
#include "common/runtime.h"
#include "platform/core/headless.h"

namespace tx {
namespace {

// Starts the next program by name, as a chain step does.
class Chaining final : public Program {
 public:
  void run(Common& common, Platform& platform) override {
    Console con(common, platform, HandlerKind::Standard);
    startProgram(con, "TX_NEXT");
  }
};

// Begins as every program does and waits for its first key.
class Reading final : public Program {
 public:
  void run(Common& common, Platform& platform) override {
    Console con(common, platform, HandlerKind::Standard);
    offerHelpFrom(con, ProgramName::atRunTime("TX_NEXT"));  // a program of the bench alone
    con.key();
  }
};

void ChainToFirstKeyRead(benchmark::State& state) {
  ProgramTable programs;
  programs.add("TX_FIRST", [] { return std::make_unique<Chaining>(); });
  programs.add("TX_NEXT", [] { return std::make_unique<Reading>(); });
  HeadlessPlatform platform;
  platform.drive_a = {"TX_FIRST", "TX_NEXT"};
  Common common;
  for (auto _ : state) {
    try {
      runSystem(programs, common, platform, "TX_FIRST");
      state.SkipWithError("the second program did not wait for a key");
      break;
    } catch (const ScriptExhausted&) {
      // The second program has reached its first key read.
    }
  }
}
BENCHMARK(ChainToFirstKeyRead);

}  // namespace
}  // namespace tx

BENCHMARK_MAIN();
