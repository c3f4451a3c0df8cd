// A drill's preparation: the data sheets and the answer key of the eight-step example
// scenario (every road of every step pressed through the programs headless).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "drill/answer_key.h"
#include "drill/readings.h"
#include "drill/scenario.h"

namespace tx::drill {
namespace {

Scenario example() {
  std::ifstream in(std::string(TX_SCENARIOS) + "/two-hour-drill.toml");
  std::ostringstream s;
  s << in.rdbuf();
  return readScenario(s.str(), "two-hour-drill");
}

void DataSheets(benchmark::State& state) {
  const Scenario scenario = example();
  for (auto _ : state) {
    benchmark::DoNotOptimize(drillData(scenario).size());
  }
}
BENCHMARK(DataSheets)->Unit(benchmark::kMicrosecond);

void AnswerKey(benchmark::State& state) {
  const Scenario scenario = example();
  const std::vector<StepData> data = drillData(scenario);
  std::size_t roads = 0;
  for (auto _ : state) {
    roads = 0;
    for (const KeyStep& s : answerKey(scenario, data)) {
      roads += s.roads.size();
    }
  }
  state.counters["roads"] = static_cast<double>(roads);
}
BENCHMARK(AnswerKey)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tx::drill

BENCHMARK_MAIN();
