// The time to draw one Emergency Director summary sheet as a PDF: the worked example, and
// a ground design-basis sheet with every part (plant name, drill text, both off-centerline
// grids), on Letter in colour and on A4 in black and white; and the worked example's sheet
// as the spool draws it, from its record entries (the projection and its grid) read back.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "record/record_reader.h"
#include "summary/summary_record.h"
#include "summary/summary_sheet.h"
#include "tests/forms_summary_cases.h"

namespace tx::forms {
namespace {

namespace f = tx::test::forms;

SummaryProjection everyPart() {
  SummaryProjection p = f::groundDesignBasis();
  p.plant_name = "Riverbend Station Unit 1";
  p.drill_text = "DRILL - THIS IS AN EXERCISE";
  OffCenterlineGrid grid;
  for (int offset = 0; offset <= 12; ++offset) {
    grid.offsets_miles.push_back(std::to_string(offset * 0.25));
    std::array<ShownValue, kSummaryDistances> row;
    for (std::size_t d = 0; d < kSummaryDistances; ++d) {
      row[d] = f::rate(8000.0f / static_cast<float>((1 + offset) * (1 + d)));
    }
    grid.doses_mrem.push_back(row);
  }
  p.whole_body_grid = grid;
  p.thyroid_grid = grid;
  return p;
}

void drawSheet(benchmark::State& state, const SummaryProjection& p, SummaryOptions options) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string pdf = renderSummaryPdf(p, options);
    bytes = pdf.size();
    benchmark::DoNotOptimize(pdf.data());
  }
  state.counters["pdf_bytes"] = static_cast<double>(bytes);
}

void workedExampleLetterColour(benchmark::State& state) {
  drawSheet(state, f::workedExample(), {Paper::Letter, false});
}
void everyPartA4Black(benchmark::State& state) {
  drawSheet(state, everyPart(), {Paper::A4, true});
}

void workedExampleFromItsRecordEntries(benchmark::State& state) {
  std::ifstream file(std::string(TX_FIXTURES) + "/forms/record_worked_example.jsonl");
  std::stringstream text;
  text << file.rdbuf();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::istringstream lines(text.str());
    std::vector<record::Json> entries;
    for (record::RecordEntry& e : record::readRecord(lines, "record", "bench").entries) {
      entries.push_back(std::move(e.entry));
    }
    const std::string pdf =
        renderSummaryPdf(projectionFromEntries(entries, "record", std::nullopt), {});
    bytes = pdf.size();
    benchmark::DoNotOptimize(pdf.data());
  }
  state.counters["pdf_bytes"] = static_cast<double>(bytes);
}

BENCHMARK(workedExampleLetterColour)->Unit(benchmark::kMillisecond);
BENCHMARK(workedExampleFromItsRecordEntries)->Unit(benchmark::kMillisecond);
BENCHMARK(everyPartA4Black)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tx::forms

BENCHMARK_MAIN();
