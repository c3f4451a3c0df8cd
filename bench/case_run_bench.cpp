// One case run: a case file read, checked whole and pressed through the programs headless,
// for the worked example (one projection) and for a long road (a projection and four
// recalculations, one of each kind).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "case/case_run.h"

namespace tx {
namespace {

std::string caseText(const char* name) {
  std::ifstream in(std::string(TX_VERIFY_CASES) + "/" + name);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void runCaseFile(benchmark::State& state, const char* name) {
  const std::string text = caseText(name);
  for (auto _ : state) {
    const cases::CheckedCase c = cases::readCase(text, name);
    const cases::CaseRun run = cases::runCase(c);
    if (!run.failure.empty() || run.shown.empty()) {
      state.SkipWithError(("the case did not run: " + run.failure).c_str());
      break;
    }
    benchmark::DoNotOptimize(run.shown.size());
  }
}

void WorkedExampleCase(benchmark::State& state) {
  runCaseFile(state, "worked-example.toml");
}
BENCHMARK(WorkedExampleCase)->Unit(benchmark::kMillisecond);

void RecalculatingCase(benchmark::State& state) {
  runCaseFile(state, "recalc-all-four.toml");
}
BENCHMARK(RecalculatingCase)->Unit(benchmark::kMillisecond);

// Reading and checking alone, with no run.
void CheckOnly(benchmark::State& state) {
  const std::string text = caseText("worked-example.toml");
  for (auto _ : state) {
    benchmark::DoNotOptimize(cases::readCase(text, "worked-example").road.size());
  }
}
BENCHMARK(CheckOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tx

BENCHMARK_MAIN();
