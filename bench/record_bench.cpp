// The record's costs: one entry appended to a record file on disk, with the wait until it
// is there (the median of many, and the slowest tenth), the replay of a whole run from its
// key log, in the process and as the txreplay command, and txreplay on a log that idles on
// the plume display for seven days and for the longest time a log holds.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/headless.h"
#include "programs/program_table.h"
#include "record/record_file.h"
#include "record/replay.h"
#include "record/run_files.h"

extern char** environ;

namespace tx {
namespace {

namespace fs = std::filesystem;

// A folder of its own under the temporary folder ($TMPDIR, else /tmp), gone afterwards.
struct TempFolder {
  fs::path path;
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "tx_record_bench_XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~TempFolder() { fs::remove_all(path); }
};

// The keys of the worked example from TX_START to its result screen, the printer on.
void workedExampleToItsResult(HeadlessPlatform& p) {
  p.keys(" N").line("06/15/90").line("21:15").keys("x1Y").wait(2).keys(" ");
  p.keys(" ").line("90").line("45").line("10").line("5").keys("1DYY");
  p.keys(" N1").keys("1").line("1000").keys("Y").line("100000").line("150").line("1");
  p.keys("N");
}

// The worked example to the stop, recorded as TX_START records a run: the result, both
// off-centerline grids, the plume display with F2, a recalculation with new meteorology.
// Returns the key log's path and leaves the record file beside it.
fs::path recordWorkedRun(const fs::path& folder) {
  HeadlessPlatform p;
  workedExampleToItsResult(p);
  p.keys(" Y Y Y Y ").line("21:00").wait(1).fkey(2).wait(1).keys("  R");
  p.keys("2").line("90").line("270").line("10").line("5").keys("2").line("-2.9").line("-0.97");
  p.keys("Y").wait(3).keys(" NNS");
  const std::int64_t wall_start_us = 645484500000000;
  p.setWallClockMicros(wall_start_us);
  Common common;
  record::RunFiles files(
      record::RunFacts{
          (folder / "record.jsonl").string(), "bench", "1.0.0", "bench", "", folder.string(), {}},
      common, p, wall_start_us);
  const RunResult run = runSystem(allPrograms(), common, p);
  files.finish("status " + std::to_string(run.status));
  for (const auto& f : fs::directory_iterator(folder)) {
    if (f.path().string().ends_with(".keys.jsonl")) {
      return f.path();
    }
  }
  return {};
}

std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// One record entry of the worked example (a projection, about 4 KB) appended to a file of
// its own, each append with its fdatasync; the median and the 90th percentile of the
// single appends are the counters.
void RecordAppend(benchmark::State& state) {
  TempFolder dir;
  recordWorkedRun(dir.path);
  const std::string record = fileText(dir.path / "record.jsonl");
  const std::string entry = record.substr(0, record.find('\n'));
  record::RecordFile file((dir.path / "bench.jsonl").string());
  std::vector<double> micros;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!file.append(entry)) {
      state.SkipWithError(file.firstFailure().c_str());
      break;
    }
    micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
  }
  if (micros.empty()) {
    return;
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p90_us"] = micros[micros.size() * 9 / 10];
  state.counters["entry_bytes"] = static_cast<double>(entry.size() + 1);
  struct statfs fs_info {};
  if (::statfs(dir.path.c_str(), &fs_info) == 0) {
    state.counters["on_tmpfs"] = fs_info.f_type == 0x01021994 ? 1 : 0;  // no disk under it
  }
}
BENCHMARK(RecordAppend)->Iterations(500)->Unit(benchmark::kMicrosecond);

// The whole run replayed from its key log: read, run headless in virtual time, the
// entries and printer bytes collected.
void ReplayWholeRun(benchmark::State& state) {
  TempFolder dir;
  const std::string log_text = fileText(recordWorkedRun(dir.path));
  std::size_t entries = 0;
  for (auto _ : state) {
    std::istringstream in(log_text);
    const record::ReplayResult r = record::replayKeyLog(record::readKeyLog(in), {"1.0.0", "bench"});
    entries = r.entries.size();
    benchmark::DoNotOptimize(r.printed.data());
  }
  state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(ReplayWholeRun)->Unit(benchmark::kMillisecond);

// The same as the command: txreplay started on the key log, the printer bytes and the
// entries written to files, until it has ended.
void TxreplayCommand(benchmark::State& state) {
  TempFolder dir;
  const std::string log = recordWorkedRun(dir.path).string();
  const std::string printer = (dir.path / "replay.prn").string();
  const std::string record = (dir.path / "replay.jsonl").string();
  std::vector<std::string> args = {TXREPLAY_EXE, log, "--printer", printer, "--record", record};
  std::vector<char*> argv;
  for (auto& a : args) {
    argv.push_back(a.data());
  }
  argv.push_back(nullptr);
  for (auto _ : state) {
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0 ||
        waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("txreplay failed");
      break;
    }
    fs::remove(record);
  }
}
BENCHMARK(TxreplayCommand)->Iterations(50)->Unit(benchmark::kMillisecond);

// A run that idles on the plume display until a signal ends it: the worked example to the
// display, then nothing, for `idle_us` after the display came up. Returns the key log's
// path.
fs::path recordIdleRun(const fs::path& folder, std::int64_t idle_us) {
  HeadlessPlatform p;
  workedExampleToItsResult(p);
  p.keys(" NY").line("21:00").wait(30);
  const std::int64_t wall_start_us = 645484500000000;
  p.setWallClockMicros(wall_start_us);
  Common common;
  const fs::path log = folder / "idle.keys.jsonl";
  {
    record::RunFiles files(
        record::RunFacts{
            (folder / "record.jsonl").string(), "idle", "1.0.0", "bench", "", folder.string(), {}},
        common, p, wall_start_us);
    try {
      runSystem(allPrograms(), common, p);
    } catch (const ScriptExhausted&) {
      // the display waits for its keys: the run is ended by a signal after the idle time
    }
    files.finish("signal 15");
  }
  // The end line moved on by the idle time; the digests are left as they are (a replay
  // does not check them).
  for (const auto& f : fs::directory_iterator(folder)) {
    if (f.path().string().ends_with(".keys.jsonl")) {
      std::string text = fileText(f.path());
      const std::size_t end = text.rfind("{\"t\":");
      const std::int64_t t = std::stoll(text.substr(end + 5));
      text.replace(end + 5, std::to_string(t).size(), std::to_string(t + idle_us));
      std::ofstream(log) << text;
    }
  }
  return log;
}

// txreplay on a key log that idles on the plume display: its time, and its largest
// resident size as the counter. Seven days (120,960 time steps of 5 s) took 0.98 s and
// 72.7 MB before the steps between two keys were taken at once and the entry's steps
// capped; the longest time a log holds (the year 9999) took beyond 60 s and 2 GB.
void TxreplayIdleOnThePlumeDisplay(benchmark::State& state) {
  TempFolder dir;
  const std::int64_t idle_us = state.range(0) == 0 ? std::int64_t{7} * 86400 * 1000000
                                                   : std::int64_t{253402300799999999} -
                                                         std::int64_t{645484500000000} -
                                                         std::int64_t{100} * 1000000;
  std::string log = recordIdleRun(dir.path, idle_us).string();
  const std::string record = (dir.path / "replay.jsonl").string();
  std::vector<std::string> args = {TXREPLAY_EXE, log, "--record", record};
  std::vector<char*> argv;
  for (auto& a : args) {
    argv.push_back(a.data());
  }
  argv.push_back(nullptr);
  // Its notes (the end line moved on, the build of the run) are not measured.
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  long max_rss_kb = 0;
  for (auto _ : state) {
    pid_t pid = 0;
    int status = 0;
    struct rusage usage {};
    if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) != 0 ||
        wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("txreplay failed");
      break;
    }
    max_rss_kb = std::max(max_rss_kb, usage.ru_maxrss);
    fs::remove(record);
  }
  posix_spawn_file_actions_destroy(&quiet);
  state.counters["max_rss_mb"] = static_cast<double>(max_rss_kb) / 1024;
  state.SetLabel(state.range(0) == 0 ? "seven idle days" : "idle to the year 9999");
}
BENCHMARK(TxreplayIdleOnThePlumeDisplay)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tx

BENCHMARK_MAIN();
