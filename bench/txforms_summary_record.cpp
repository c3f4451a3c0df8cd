// The time and memory `txforms --summary` takes on a large record: 10,000 entries, 5,000
// runs of the worked example's projection and its off-centerline grid, asked for the first
// projection and for the last one. The largest resident size is the child's (getrusage).
// Run: build/bench/bench_txforms_summary_record [FOLDER]  (FOLDER for the files, default /tmp).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/child_run.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRuns = 5000;  // two entries each
constexpr const char* kFixtureRun = "20261223T170000Z-4242-";

// The fixture's projection and grid lines, each run with an id of its own.
void writeRecord(const fs::path& path) {
  std::ifstream fixture(std::string(TX_FIXTURES) + "/forms/record_worked_example.jsonl");
  std::vector<std::string> lines;
  for (std::string line; std::getline(fixture, line) && lines.size() < 2;) {
    lines.push_back(line);
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (int run = 1; run <= kRuns; ++run) {
    const std::string id = "20261223T170000Z-" + std::to_string(run) + "-";
    for (std::string line : lines) {
      const std::size_t at = line.find(kFixtureRun);
      line.replace(at, std::string(kFixtureRun).size(), id);
      out << line << "\n";
    }
  }
}

void measure(const fs::path& record, const std::string& id, const fs::path& pdf,
             const fs::path& err) {
  const auto run = tx::bench::runChild(
      {TXFORMS_EXE, "--summary", record.string(), "--id", id, "--pdf", pdf.string()}, "/dev/null",
      err);
  if (run) {
    std::printf("%-28s %8.1f MB %7.3f s  status %d\n", id.c_str(), run->max_rss_mb, run->seconds,
                run->status);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path folder = argc > 1 ? argv[1] : "/tmp";
  const fs::path record = folder / "txforms-summary-bench.jsonl";
  const fs::path pdf = folder / "txforms-summary-bench.pdf";
  const fs::path err = folder / "txforms-summary-bench.err";
  writeRecord(record);
  std::printf("record of %d entries, %.1f MB\n", 2 * kRuns,
              static_cast<double>(fs::file_size(record)) / (1 << 20));
  std::printf("%-28s %11s %9s\n", "projection asked for", "max RSS", "time");
  measure(record, "20261223T170000Z-1-1", pdf, err);
  measure(record, "20261223T170000Z-" + std::to_string(kRuns) + "-1", pdf, err);
  for (const auto& f : {record, pdf, err}) {
    fs::remove(f);
  }
}
