// A drill's preparation: the data sheets and the answer key of the eight-step example
// scenario (every road of every step pressed through the programs headless).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "case/case_run.h"
#include "common/vocabulary.h"
#include "drill/answer_key.h"
#include "drill/marking.h"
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

// Marking a record of 100 projections: the key roads of the example played over and over.
void MarkHundredProjections(benchmark::State& state) {
  const Scenario scenario = example();
  const std::vector<KeyStep> key = answerKey(scenario, drillData(scenario));
  record::RecordContents record;
  while (record.entries.size() < 100) {
    for (const KeyStep& k : key) {
      for (const KeyRoad& r : k.roads) {
        for (record::Json& e : cases::runCase(cases::readCase(r.case_text, r.name)).entries) {
          if (e["result"]["kind"] == recordText(ShownKind::Projection) &&
              record.entries.size() < 100) {
            record.entries.push_back({static_cast<int>(record.entries.size() + 1), std::move(e)});
          }
        }
      }
    }
  }
  for (auto _ : state) {
    // The key is part of marking: the command works it out from the scenario each time.
    const Marking m = markRecord(scenario, answerKey(scenario, drillData(scenario)), record);
    benchmark::DoNotOptimize(m.projections.size());
  }
}
BENCHMARK(MarkHundredProjections)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tx::drill

BENCHMARK_MAIN();
